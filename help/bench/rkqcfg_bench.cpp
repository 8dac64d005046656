// rkqcfg install of a product with 50 stored component archives (the search
// tool stand-ins registering 50 indexes) against "unzip -o" of the same 50
// archives into a folder, both as child processes in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The fixture generates the component folders and zips each of them once; both benchmarks then
// work on fresh copies of those archives. Copying happens with the timer paused, and because the
// first freshCopy call also constructs the fixture, building it stays untimed too. What is timed
// is one shell command per pass, whose exit status tells whether the pass failed.
constexpr int kComponents = 50;

struct Fixture {
  std::string dir;
  Fixture() {
    char pattern[] = "/tmp/rkqcfgbench_XXXXXX";
    dir = mkdtemp(pattern);
    for (int i = 0; i < kComponents; ++i) {
      std::string name = "c" + std::to_string(i);
      std::string src = dir + "/src/" + name;
      fs::create_directories(src + "/control");
      char index[16];
      // For example, i = 7 gives idxa0007, used both as the folder name and as the IndexName in
      // nav.htm.
      std::snprintf(index, sizeof index, "idxa%04d", i);
      fs::create_directories(src + "/" + index);
      std::ofstream(src + "/" + index + "/words.idx") << std::string(4096, 'w');
      std::ofstream nav(src + "/control/nav.htm");
      nav << "<html><head><title>n</title><meta name=IndexName content=\"" << index
          << "\"></head><body><h1>Component " << i << "</h1><ul>";
      for (int e = 0; e < 40; ++e)
        nav << "<li><a href=\"p" << e << ".htm\">Page " << e << "</a></li>";
      nav << "</ul></body></html>\n";
      // Closed by hand because zip runs before nav goes out of scope; the unnamed streams close at
      // the end of their own statement.
      nav.close();
      for (int p = 0; p < 20; ++p) std::ofstream(src + "/p" + std::to_string(p) + ".htm") << std::string(2048, 'x');
      if (i == 0)
        std::ofstream(src + "/control/helpcfg.htm")
            << "<html><head><title>c</title></head><body><h1>p: Bench Product</h1><ul></ul></body></html>\n";
      // The cd makes member names relative to the component folder, so control/ sits at the top of
      // the archive.
      std::string cmd = "cd " + src + " && zip -q -0 -r " + dir + "/zips/" + name + ".zip .";
      fs::create_directories(dir + "/zips");
      if (std::system(cmd.c_str()) != 0) std::abort();
    }
  }
  ~Fixture() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// A fresh folder holding the 50 archives (not timed).
std::string freshCopy(const std::string& name) {
  std::string target = fixture().dir + "/" + name;
  std::error_code ec;
  // Without this, a pass would run over the output of the one before it.
  fs::remove_all(target, ec);
  fs::create_directories(target + "/d");
  for (const auto& e : fs::directory_iterator(fixture().dir + "/zips"))
    fs::copy_file(e.path(), target + "/d/" + e.path().filename().string());
  return target;
}

void BM_RkqcfgInstall(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::string base = freshCopy("install");
    // Puts QJBTOOLS_DIR ahead of the normal PATH and drops QJBINSTSRV, so the caller's setting
    // does not reach the install.
    std::string cmd = "cd " + base + " && env -u QJBINSTSRV PATH=" QJBTOOLS_DIR ":$PATH " OUTPUT_DIR
                      "/rkqcfg install /wdir d /quiet >/dev/null";
    state.ResumeTiming();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("install failed");
  }
}
BENCHMARK(BM_RkqcfgInstall)->Unit(benchmark::kMillisecond);

void BM_UnzipArchives(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::string base = freshCopy("unzip");
    // The exit passes on a failure of any archive; a plain loop would return only the status of
    // the last unzip.
    std::string cmd = "cd " + base + " && for f in d/*.zip; do unzip -o -q \"$f\" -d out || exit 1; done";
    state.ResumeTiming();
    if (std::system(cmd.c_str()) != 0) state.SkipWithError("unzip failed");
  }
}
BENCHMARK(BM_UnzipArchives)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
