// Whole-program generation through the entry: fixture F1's batch program, with
// its main line and skeleton sections, on the batch targets 4, 7 and 17
// (Control, Define with its common analysis, the application's analysis and
// the program), against GnuCOBOL's syntax check of the text the run wrote,
// timed in the same run; and the same generation over F1 with ten times its
// records, processes and files, each copy of a record in its own copy of its
// file. The closing lines give both ratios per target.
//
// The copy members the program names are empty stand-ins, so cobc reports the
// names they would define; its diagnostics are ignored (it is a time anchor).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "fixtures.h"
#include "goldens.h"

namespace {

namespace fs = std::filesystem;

std::string workDir;

constexpr int kTargets[] = {4, 7, 17};

// Loads F1 (`copies` times its records, processes and files) and sets it up
// for `target`.
struct Loaded {
  testkit::MemberSet members;
  testkit::ControlData control;
  bool ok = false;
  Loaded(int copies, int target) {
    ok = testkit::loadFixture("F1", members, control, copies).clean();
    control.setTarget(target);
    control.data().commentLvl = 0;
    control.data().useLineTrace = 0;
  }
};

int generateInto(Loaded& f, const std::string& dir) {
  const int fd = ::open("/dev/null", O_WRONLY);
  const int rc = testkit::runGeneration(f.members, f.control, YRB_TASK_GENAPPL, "APP1", dir, fd);
  ::close(fd);
  return rc;
}

void BM_GenerateProgram(benchmark::State& state) {
  const int copies = static_cast<int>(state.range(0));
  const int target = static_cast<int>(state.range(1));
  const std::string dir = workDir + "/gen" + std::to_string(copies) + "-" + std::to_string(target);
  fs::create_directories(dir);
  for (auto _ : state) {
    state.PauseTiming();
    auto* f = new Loaded(copies, target);
    if (!f->ok) {
      state.SkipWithError("F1 does not import cleanly");
      delete f;
      break;
    }
    state.ResumeTiming();
    const int rc = generateInto(*f, dir);
    state.PauseTiming();
    delete f;
    state.ResumeTiming();
    if (rc != 0) {
      state.SkipWithError("the generation ended with a severe condition");
      break;
    }
  }
}

// The program written once, with an empty copy member for each COPY it names.
std::string writeProgram(int target) {
  const std::string dir = workDir + "/cobc" + std::to_string(target);
  fs::create_directories(dir + "/copy");
  Loaded f(1, target);
  if (!f.ok || generateInto(f, dir) != 0) return "";
  const std::string path = dir + "/APP1.CBL";
  const std::string text = testkit::readText(path);
  static const std::regex copy(R"(COPY\s+([A-Z0-9-]+))");
  for (std::sregex_iterator i(text.begin(), text.end(), copy), end; i != end; ++i)
    std::ofstream(dir + "/copy/" + (*i)[1].str() + ".cpy");
  return path;
}

void BM_CobcSyntaxCheck(benchmark::State& state) {
  const int target = static_cast<int>(state.range(0));
  const std::string path = writeProgram(target);
  if (path.empty()) {
    state.SkipWithError("the program was not written");
    return;
  }
  const std::string dir = workDir + "/cobc" + std::to_string(target);
  const std::string command = "cobc -fsyntax-only -std=default -fword-length=30 -Wcolumn-overflow -I " + dir +
                              "/copy " + path + " >" + dir + ".log 2>&1";
  // cobc's own processor time, which the benchmark's clock (this process
  // only) does not see: the children's time over the iterations.
  auto childSeconds = [] {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
  };
  const double before = childSeconds();
  for (auto _ : state)
    if (std::system(command.c_str()) == -1) {
      state.SkipWithError("cobc could not be started");
      break;
    }
  if (state.iterations() > 0)
    state.counters["cobc_cpu_ms"] = (childSeconds() - before) * 1000.0 / static_cast<double>(state.iterations());
}

// Keeps each benchmark's time per iteration and prints the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
      times[r.benchmark_name()] = r.GetAdjustedRealTime();
      cpu[r.benchmark_name()] = r.GetAdjustedCPUTime();
      auto c = r.counters.find("cobc_cpu_ms");
      if (c != r.counters.end()) cobcCpuMs[r.benchmark_name()] = c->second;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (int target : kTargets) {
      const std::string t = std::to_string(target);
      const std::string one = "BM_GenerateProgram/1/" + t, ten = "BM_GenerateProgram/10/" + t,
                        cobc = "BM_CobcSyntaxCheck/" + t;
      if (times.count(one) && times.count(cobc) && times[cobc] > 0)
        std::printf("target %d: generation / cobc, elapsed: %.1f%% (target under 5%%)\n", target,
                    100.0 * times[one] / times[cobc]);
      // Processor time does not count the waits of a loaded machine.
      if (cpu.count(one) && cobcCpuMs[cobc] > 0)
        std::printf("target %d: generation / cobc, processor time: %.1f%%\n", target,
                    100.0 * cpu[one] / cobcCpuMs[cobc]);
      if (times.count(one) && times.count(ten) && times[one] > 0)
        std::printf("target %d: 10x F1 / F1: %.2f (target under 12)\n", target, times[ten] / times[one]);
    }
  }
  std::map<std::string, double> times, cpu;  // milliseconds per iteration
  std::map<std::string, double> cobcCpuMs;   // cobc's processor time per run, by benchmark
};

}  // namespace

BENCHMARK(BM_GenerateProgram)->ArgsProduct({{1, 10}, {4, 7, 17}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CobcSyntaxCheck)->Arg(4)->Arg(7)->Arg(17)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  char pattern[] = "/tmp/genprogrambenchXXXXXX";
  workDir = mkdtemp(pattern);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  fs::remove_all(workDir);
  return 0;
}
