// Map group generation through the entry: fixture F6's group on a deck target
// (1) and the PC target (5), and the same group with ten times its maps and
// fields. The format module is the part of the run that grows with the maps;
// the closing lines give the 10x / 1x ratio per target (target under 12).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "fixtures.h"
#include "goldens.h"

namespace {

namespace fs = std::filesystem;

struct Loaded {
  testkit::MemberSet members;
  testkit::ControlData control;
  bool ok = false;
  Loaded(int target, int copies) {
    ok = testkit::loadFixture("F6", members, control, copies).clean();
    control.setTarget(target);
    control.data().commentLvl = 0;
    control.data().useLineTrace = 0;
  }
};

void BM_GenerateMapGroup(benchmark::State& state) {
  const int target = static_cast<int>(state.range(0)), copies = static_cast<int>(state.range(1));
  const std::string dir = fs::temp_directory_path().string() + "/fmbench" + std::to_string(::getpid()) + "_" +
                          std::to_string(target) + "_" + std::to_string(copies);
  fs::create_directories(dir);
  for (auto _ : state) {
    state.PauseTiming();
    auto* f = new Loaded(target, copies);
    if (!f->ok) {
      state.SkipWithError("F6 does not import cleanly");
      delete f;
      break;
    }
    const int fd = ::open("/dev/null", O_WRONLY);
    state.ResumeTiming();
    const int rc = testkit::runGeneration(f->members, f->control, YRB_TASK_GENMAPGROUP, "GRP", dir, fd);
    state.PauseTiming();
    ::close(fd);
    delete f;
    state.ResumeTiming();
    if (rc != 0) {
      state.SkipWithError("the generation ended with a severe condition");
      break;
    }
  }
  fs::remove_all(dir);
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
    for (int target : {1, 5}) {
      const std::string base = "BM_GenerateMapGroup/" + std::to_string(target);
      const auto one = times.find(base + "/1"), ten = times.find(base + "/10");
      if (one != times.end() && ten != times.end() && one->second > 0)
        std::printf("target %d: 10x F6 / F6: %.2f (target under 12)\n", target, ten->second / one->second);
    }
  }
  std::map<std::string, double> times;
};

}  // namespace

BENCHMARK(BM_GenerateMapGroup)->Args({1, 1})->Args({1, 10})->Args({5, 1})->Args({5, 10})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
