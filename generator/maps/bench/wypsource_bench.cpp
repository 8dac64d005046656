// The message-format source of fixture F6's map group on ZOR/VS through the
// entry (Control, Define, the generate-map-group task), and the same with ten
// times its maps and so its fields: the closing line gives the ratio.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "fixtures.h"
#include "goldens.h"

namespace {

namespace fs = std::filesystem;
// Set by main before the benchmarks run. Each size generates into its own subdirectory here, and
// main deletes the whole tree at the end.
std::string workDir;

// F6's exchange text with every map defined `copies` times (the copies named
// with the suffix "X2", "X3", ...).
std::string groupText(int copies) {
  const std::string text = testkit::readText(testkit::fixtureRoot() + "/F6/parts.esf");
  const size_t first = text.find(":MAP ");
  // Everything from the first map to the end of the text is repeated, while what stands before it
  // stays single. A text with no ":MAP " makes substr throw.
  std::string maps = text.substr(first), out = text;
  for (int copy = 2; copy <= copies; ++copy) {
    std::string renamed = maps;
    for (size_t at = 0; (at = renamed.find("MAPNAME=", at)) != std::string::npos;) {
      // Moves to the end of the name, so for copy 2 "MAPNAME=ABC " becomes "MAPNAME=ABCX2 ". Each
      // name must be followed by a blank or a newline, or insert throws.
      at = renamed.find_first_of(" \n", at);
      renamed.insert(at, "X" + std::to_string(copy));
    }
    out += renamed;
  }
  return out;
}

void BM_GenerateWypSource(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const std::string dir = workDir + "/gen" + std::to_string(copies);
  fs::create_directories(dir);
  const std::string text = groupText(copies);
  for (auto _ : state) {
    state.PauseTiming();
    // On the heap, so that its release can be placed in the paused span below and stays out of the
    // measured time.
    auto* members = new testkit::MemberSet;
    testkit::ControlData control;
    // Imported afresh in each iteration, so no run sees parts that an earlier generation has
    // changed. A failure here gives rc -1 and ends the benchmark below.
    const bool ok = testkit::importExchange(text, *members, 1).clean() &&
                    control.load(testkit::fixtureRoot() + "/F6/control.txt").empty();
    control.setTarget(2);
    state.ResumeTiming();
    const int fd = ::open("/dev/null", O_WRONLY);
    const int rc = ok ? testkit::runGeneration(*members, control, YRB_TASK_GENMAPGROUP, "GRP", dir, fd) : -1;
    ::close(fd);
    state.PauseTiming();
    delete members;
    state.ResumeTiming();
    if (rc != 0) {
      state.SkipWithError("the map group was not generated");
      break;
    }
  }
}

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!r.error_occurred && r.run_type == Run::RT_Iteration) times[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // The keys are the library's names, function and argument, and must follow the registration
    // below. The ratio is printed only when both sizes ran without error: 50 ms and 550 ms give
    // 11.00.
    const auto one = times.find("BM_GenerateWypSource/1"), ten = times.find("BM_GenerateWypSource/10");
    if (one != times.end() && ten != times.end() && one->second > 0)
      std::printf("10x F6 / F6: %.2f (target under 12)\n", ten->second / one->second);
  }
  std::map<std::string, double> times;
};

}  // namespace

BENCHMARK(BM_GenerateWypSource)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // A writable array, because mkdtemp replaces the X characters in place.
  char pattern[] = "/tmp/wypsourcebenchXXXXXX";
  workDir = mkdtemp(pattern);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  fs::remove_all(workDir);
  return 0;
}
