// One run of the navigation CGI (fork, exec, request, exit) against one run of
// a trivial CGI program, in the same process:
//  - Extract of the last member of a 5,000-member stored archive;
//  - Expand of a navigation file with 300 entries under its root.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "nav_db.h"

extern char** environ;

namespace {

struct Site {
  std::string dir;

  Site() {
    char pattern[] = "/tmp/navbench_XXXXXX";
    dir = mkdtemp(pattern);
    static const RecordLayout help = RecordLayout::helpDatabase();
    static const RecordLayout nav = RecordLayout::navigationFile();
    {
      RootNode db((dir + "/zvqelp.cfg").c_str(), &help, RootNode::Create);
      ProductNode product(&db, "prod", "Product", dir.c_str(), false);
      Node::addChild(db, product);
      ComponentNode comp(&db, "big", "Big", dir.c_str(), false);
      Node::addChild(product, comp);
      db.close();
    }
    {
      RootNode toc((dir + "/prod.toc").c_str(), &nav, RootNode::Create);
      for (int i = 0; i < 300; ++i) {
        Node entry(&toc, 0);
        entry.setFile(("big/page" + std::to_string(i) + ".htm").c_str());
        entry.setTitle(("Page " + std::to_string(i)).c_str());
        Node::addChild(toc, entry);
      }
      toc.close();
    }
    std::string script = dir + "/make.py";
    FILE* f = std::fopen(script.c_str(), "w");
    std::fputs(
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for i in range(5000):\n"
        "        z.writestr('idx/member%04d.htm' % i, '<html><head></head><body>member %d</body></html>' % i)\n",
        f);
    std::fclose(f);
    if (std::system(("python3 " + script + " " + dir + "/big.zip").c_str()) != 0) std::abort();
  }
  ~Site() {
    // NAVBENCH_KEEP keeps the site for profiling a single run by hand.
    if (std::getenv("NAVBENCH_KEEP")) {
      std::fprintf(stderr, "site kept in %s\n", dir.c_str());
      return;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

Site& site() {
  static Site s;
  return s;
}

// Runs a program in the site's folder with PATH_INFO, output to /dev/null.
void runCgi(const std::string& program, const std::string& pathInfo) {
  std::string info = "PATH_INFO=" + pathInfo;
  std::vector<char*> env = {const_cast<char*>(info.c_str()), nullptr};
  char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, site().dir.c_str());
  pid_t pid;
  if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, env.data()) != 0) std::abort();
  posix_spawn_file_actions_destroy(&actions);
  int status;
  waitpid(pid, &status, 0);
}

const std::string kCgi = std::string(OUTPUT_DIR) + "/zvqwebx";
const std::string kTrivial = std::string(BENCH_DIR) + "/bench_trivial_cgi";

void TrivialCgi(benchmark::State& state) {
  site();
  for (auto _ : state) runCgi(kTrivial, "/x");
}
BENCHMARK(TrivialCgi)->Unit(benchmark::kMillisecond);

void ExtractFromBigArchive(benchmark::State& state) {
  site();
  for (auto _ : state) runCgi(kCgi, "/en_us/prod/Extract/0/big/idx/member4999.htm");
}
BENCHMARK(ExtractFromBigArchive)->Unit(benchmark::kMillisecond);

void Expand300Entries(benchmark::State& state) {
  site();
  for (auto _ : state) runCgi(kCgi, "/en_us/prod/Expand/0/0");
}
BENCHMARK(Expand300Entries)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
