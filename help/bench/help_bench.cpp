// Look-ups of the help library against the obvious alternatives:
//  - findByName on a 10,000-entry navigation file (read from the file and from
//    a buffered copy) against an unordered_map of the same lower-cased keys;
//  - ZipArchive::contains of the last member of a 5,000-member stored archive
//    against one run of "unzip -l" over that archive.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "nav_db.h"
#include "zip_archive.h"

namespace {

// One Fixture, built on first use, writes the navigation file and the archive into a temporary
// folder, and the benchmark functions then only read them. The look-up benchmarks fetch the path
// or map and open the database or archive before their loop, so building and opening stay out of
// the figures. The unzip run differs: it opens the archive anew in every pass. The folder is
// removed when the static fixture is destroyed at exit.
const RecordLayout kNav = RecordLayout::navigationFile();

struct Fixture {
  std::string dir;
  std::string navPath;
  std::string zipPath;
  std::unordered_map<std::string, uint32_t> keys;

  Fixture() {
    // mkdtemp overwrites the six X's in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/helpbench_XXXXXX";
    dir = mkdtemp(pattern);
    navPath = dir + "/nav.toc";
    zipPath = dir + "/big.zip";
    buildNavigation();
    buildArchive();
  }
  ~Fixture() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  void buildNavigation() {
    // 100 top-level entries of 99 children each: 10,000 entries.
    BufferedRootNode db(navPath.c_str(), &kNav, RootNode::Create);
    for (int t = 0; t < 100; ++t) {
      Node top(&db, 0);
      std::string file = "Topic" + std::to_string(t) + "/Index.htm";
      top.setFile(file.c_str());
      top.setTitle(("Topic " + std::to_string(t)).c_str());
      Node::addChild(db, top);
      keys[lower(file)] = top.recordNumber;
      for (int c = 0; c < 99; ++c) {
        Node child(&db, 0);
        std::string f = "Topic" + std::to_string(t) + "/Page" + std::to_string(c) + ".htm";
        child.setFile(f.c_str());
        child.setTitle(("Page " + std::to_string(c)).c_str());
        Node::addChild(top, child);
        keys[lower(f)] = child.recordNumber;
      }
    }
    db.close();
  }

  void buildArchive() {
    std::string script = dir + "/make.py";
    FILE* f = std::fopen(script.c_str(), "w");
    std::fputs(
        "import sys, zipfile\n"
        "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
        "    for i in range(5000):\n"
        "        z.writestr('idx/member%04d.htm' % i, 'content of member %d' % i)\n",
        f);
    // Closing flushes the script to disk before python3 opens it.
    std::fclose(f);
    if (std::system(("python3 " + script + " " + zipPath).c_str()) != 0) std::abort();
  }

  static std::string lower(std::string s) {
    for (char& c : s) c = (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
    return s;
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// An entry that exists: t = 73, c = 41. It is the 7,343rd one added, after 7,300 entries of
// earlier topics, its own topic and 41 pages.
const char* const kKey = "Topic73/Page41.htm";

void BM_FindByName_File(benchmark::State& state) {
  RootNode db(fixture().navPath.c_str(), &kNav, RootNode::Read);
  for (auto _ : state) benchmark::DoNotOptimize(db.findByName(kKey, -1));
}
BENCHMARK(BM_FindByName_File);

void BM_FindByName_Buffered(benchmark::State& state) {
  BufferedRootNode db(fixture().navPath.c_str(), &kNav, RootNode::Read);
  for (auto _ : state) benchmark::DoNotOptimize(db.findByName(kKey, -1));
}
BENCHMARK(BM_FindByName_Buffered);

void BM_FindByName_UnorderedMap(benchmark::State& state) {
  const auto& keys = fixture().keys;
  // Building and lower-casing the key happens inside the loop, so the figure covers it as well as
  // the hash look-up.
  for (auto _ : state) benchmark::DoNotOptimize(keys.find(Fixture::lower(kKey)));
}
BENCHMARK(BM_FindByName_UnorderedMap);

void BM_ZipContains_LastMember(benchmark::State& state) {
  // The members were written in lower case and are asked for in upper case, so the look-up can
  // only succeed if contains ignores case.
  ZipArchive zip(fixture().zipPath.c_str());
  for (auto _ : state)
    if (zip.contains("IDX/MEMBER4999.HTM") != 213) state.SkipWithError("member not found");
}
BENCHMARK(BM_ZipContains_LastMember)->Unit(benchmark::kMicrosecond);

void BM_UnzipListRun(benchmark::State& state) {
  // std::system goes through a shell, so a pass pays for starting the shell as well as unzip.
  std::string command = "unzip -l " + fixture().zipPath + " > /dev/null";
  for (auto _ : state)
    if (std::system(command.c_str()) != 0) state.SkipWithError("unzip failed");
}
BENCHMARK(BM_UnzipListRun)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
