// Whole-program generation through the entry: fixture F1's batch program, with
// its main line and skeleton sections, its processes and statement groups (the
// statement trees, their analysis and the IF, WHILE, branch and empty
// statements written), on the batch targets 4, 7 and 17 (Control, Define with
// its common analysis, the application's analysis and the program), against GnuCOBOL's syntax check of the text the run wrote,
// timed in the same run; and the same generation over F1 with ten times its
// records, processes and files, each copy of a record in its own copy of its
// file; and a hundred times, so that a cost that grows faster than the
// application shows between ten and a hundred copies as well. The closing
// lines give the ratios per target. The same for fixture
// F2, the SQL application (every SQL option of its processes, the SQL trace
// on), and ten times its SQL row records and processes; its text is checked
// with the EXEC blocks filtered as the cobc check filters them, and
// a hundred times. And
// F3, the hierarchical-database program, on target 1. And F4, the online
// program with its segmented converse, first map, edits and print map, on the
// dialog target 6 and, with its EXEC blocks filtered for cobc, on the monitor
// target 8; and ten times its maps, records and processes. And F7, the table
// application with its four table programs, on target 4 (ten times: its
// records and processes, and every table's rows). And F5's message-driven
// main program on target 2 (ten times: its records and processes). And F6's
// map group: its print-file mapping services program on target 4, once with
// the sequential print file on and once with the sequential and the PLUD print
// files on (ten times: its maps, each with its variable fields and their
// occurrences, in the one group).
//
// The copy members the program names are empty stand-ins, so cobc reports the
// names they would define; its diagnostics are ignored (it is a time anchor).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "cobc.h"
#include "fixtures.h"
#include "goldens.h"

namespace {

namespace fs = std::filesystem;

std::string workDir;

constexpr int kTargets[] = {4, 7, 17};

// The fixtures timed: F1's batch program, F2's SQL program, F3's
// hierarchical-database program (on target 1) and F7's table application with
// its table programs (on target 4).
struct Fixture {
  const char* name;
  const char* program;
  const char* prefix;  // of the benchmarks' names
  std::vector<const char*> tables = {};  // table programs written with the program
  uint8_t task = YRB_TASK_GENAPPL;
  const char* file = nullptr;  // the member checked by cobc, when not the program's name
  // The option sets the program is timed with (the benchmarks' last argument
  // is the index), when more than the one it is set up with.
  std::vector<const char*> variants = {};
};
const Fixture kF1{"F1", "APP1", ""}, kF2{"F2", "SQLAPP", "Sql"}, kF3{"F3", "HDB1", "Hdb"},
    kF4{"F4", "ONL1", "Onl"}, kF5{"F5", "MAIN", "Msg"}, kF7{"F7", "TABAPP", "Tab", {"STATES", "CODES", "RANGES", "MSGENU"}},
    kF6{"F6", "GRP", "Map", {}, YRB_TASK_GENMAPGROUP, "GRPP1", {"SEQ", "SEQ and PLUD"}};

// Loads a fixture (`copies` times its records, processes and files) and sets
// it up for `target` and its option set `variant`.
struct Loaded {
  testkit::MemberSet members;
  testkit::ControlData control;
  bool ok = false;
  const Fixture& fixture;
  Loaded(const Fixture& which, int copies, int target, int variant) : fixture(which) {
    ok = testkit::loadFixture(which.name, members, control, copies).clean();
    control.setTarget(target);
    control.data().commentLvl = 0;
    control.data().useLineTrace = 0;
    // The batch target's mapping services program is its sequential print
    // variant; the second option set adds the PLUD print file.
    if (which.task == YRB_TASK_GENMAPGROUP) {
      control.data().genMspSeq = 1;
      control.data().genMspPlud = variant == 1;
    }
  }
};

// The program and, in the same run of the entry, the fixture's table programs.
int generateInto(Loaded& f, const std::string& dir) {
  const int fd = ::open("/dev/null", O_WRONLY);
  const int rc = testkit::runGeneration(f.members, f.control, f.fixture.task, f.fixture.program, dir, fd,
                                        std::vector<std::string>(f.fixture.tables.begin(), f.fixture.tables.end()));
  ::close(fd);
  return rc;
}

// Each timed run writes its programs as new files, as a run into a fresh
// output folder does: what the previous iteration wrote is removed here,
// untimed. Rewriting those files a moment after they were written times the
// disk instead: ext4 starts writing a file out when it is closed after being
// truncated, and truncating it again while that write is under way waits for
// it (milliseconds in every iteration).
void clearOutputs(const std::string& dir) {
  for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
}

void generateProgram(benchmark::State& state, const Fixture& fixture) {
  const int copies = static_cast<int>(state.range(0));
  const int target = static_cast<int>(state.range(1));
  const int variant = fixture.variants.empty() ? 0 : static_cast<int>(state.range(2));
  const std::string dir = workDir + "/gen" + fixture.name + "-" + std::to_string(copies) + "-" +
                          std::to_string(target) + "-" + std::to_string(variant);
  fs::create_directories(dir);
  for (auto _ : state) {
    state.PauseTiming();
    clearOutputs(dir);
    auto* f = new Loaded(fixture, copies, target, variant);
    if (!f->ok) {
      state.SkipWithError("the fixture does not import cleanly");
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

void BM_GenerateProgram(benchmark::State& state) { generateProgram(state, kF1); }
void BM_GenerateSqlProgram(benchmark::State& state) { generateProgram(state, kF2); }
void BM_GenerateHdbProgram(benchmark::State& state) { generateProgram(state, kF3); }
void BM_GenerateOnlProgram(benchmark::State& state) { generateProgram(state, kF4); }
void BM_GenerateTabProgram(benchmark::State& state) { generateProgram(state, kF7); }
void BM_GenerateMsgProgram(benchmark::State& state) { generateProgram(state, kF5); }
void BM_GenerateMapProgram(benchmark::State& state) { generateProgram(state, kF6); }

std::string cobcDir(const Fixture& fixture, int target, int variant) {
  return workDir + "/cobc" + fixture.name + "-" + std::to_string(target) + "-" + std::to_string(variant);
}

// The program written once, with an empty copy member for each COPY it names;
// the SQL program as the cobc helper gives it to cobc. Answers the paths of
// the program and of the fixture's table programs, blank-separated.
std::string writeProgram(const Fixture& fixture, int target, int variant) {
  const std::string dir = cobcDir(fixture, target, variant);
  fs::create_directories(dir + "/copy");
  Loaded f(fixture, 1, target, variant);
  if (!f.ok || generateInto(f, dir) != 0) return "";
  std::string path = dir + "/" + (fixture.file ? fixture.file : fixture.program) + ".CBL";
  std::string text = testkit::readText(path);
  // The SQL and monitor dialects' EXEC blocks are filtered as the check filters them.
  if (&fixture == &kF2 || (&fixture == &kF4 && target == 8)) {
    text = testkit::filterExec(text);
    path = dir + "/" + fixture.program + ".filtered.cbl";
    std::ofstream(path) << text;
  }
  static const std::regex copy(R"(COPY\s+([A-Z0-9-]+))");
  for (std::sregex_iterator i(text.begin(), text.end(), copy), end; i != end; ++i)
    std::ofstream(dir + "/copy/" + (*i)[1].str() + ".cpy");
  for (const char* table : fixture.tables) path += " " + dir + "/" + table + ".CBL";
  return path;
}

void cobcSyntaxCheck(benchmark::State& state, const Fixture& fixture) {
  const int target = static_cast<int>(state.range(0));
  const int variant = fixture.variants.empty() ? 0 : static_cast<int>(state.range(1));
  const std::string path = writeProgram(fixture, target, variant);
  if (path.empty()) {
    state.SkipWithError("the program was not written");
    return;
  }
  const std::string dir = cobcDir(fixture, target, variant);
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
void BM_CobcSyntaxCheck(benchmark::State& state) { cobcSyntaxCheck(state, kF1); }
void BM_CobcSqlSyntaxCheck(benchmark::State& state) { cobcSyntaxCheck(state, kF2); }
void BM_CobcHdbSyntaxCheck(benchmark::State& state) { cobcSyntaxCheck(state, kF3); }
void BM_CobcOnlSyntaxCheck(benchmark::State& state) { cobcSyntaxCheck(state, kF4); }
void BM_CobcTabSyntaxCheck(benchmark::State& state) { cobcSyntaxCheck(state, kF7); }
void BM_CobcMsgSyntaxCheck(benchmark::State& state) { cobcSyntaxCheck(state, kF5); }
void BM_CobcMapSyntaxCheck(benchmark::State& state) { cobcSyntaxCheck(state, kF6); }

// Keeps each benchmark's time per iteration and prints the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      failed = failed || r.error_occurred;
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
    for (const Fixture* f : {&kF1, &kF2, &kF3, &kF4, &kF5, &kF7, &kF6})
      for (int target : f == &kF3   ? std::vector<int>{1}
                        : f == &kF6 ? std::vector<int>{4}
                        : f == &kF5 ? std::vector<int>{2}
                        : f == &kF4 ? std::vector<int>{6, 8}
                        : f == &kF7 ? std::vector<int>{4}
                                    : std::vector<int>(std::begin(kTargets), std::end(kTargets))) {
        for (size_t v = 0; v < std::max<size_t>(1, f->variants.size()); ++v) {
          const std::string t = std::to_string(target), p = f->prefix;
          const std::string suffix = f->variants.empty() ? "" : "/" + std::to_string(v);
          const std::string label = f->variants.empty() ? "" : std::string(" (") + f->variants[v] + ")";
          const std::string one = "BM_Generate" + p + "Program/1/" + t + suffix,
                            ten = "BM_Generate" + p + "Program/10/" + t + suffix,
                            hundred = "BM_Generate" + p + "Program/100/" + t + suffix,
                            cobc = "BM_Cobc" + p + "SyntaxCheck/" + t + suffix;
          if (times.count(one) && times.count(cobc) && times[cobc] > 0)
            std::printf("%s target %d%s: generation / cobc, elapsed: %.1f%% (target under 5%%)\n", f->name, target,
                        label.c_str(), 100.0 * times[one] / times[cobc]);
          // Processor time does not count the waits of a loaded machine.
          if (cpu.count(one) && cobcCpuMs[cobc] > 0)
            std::printf("%s target %d%s: generation / cobc, processor time: %.1f%%\n", f->name, target, label.c_str(),
                        100.0 * cpu[one] / cobcCpuMs[cobc]);
          if (times.count(one) && times.count(ten) && times[one] > 0)
            std::printf("%s target %d%s: 10x / 1x: %.2f (target under 12)\n", f->name, target, label.c_str(),
                        times[ten] / times[one]);
          if (times.count(ten) && times.count(hundred) && times[ten] > 0)
            std::printf("%s target %d%s: 100x / 10x: %.2f (target under 12)\n", f->name, target, label.c_str(),
                        times[hundred] / times[ten]);
        }
      }
  }
  std::map<std::string, double> times, cpu;  // milliseconds per iteration
  std::map<std::string, double> cobcCpuMs;   // cobc's processor time per run, by benchmark
  bool failed = false;                       // a benchmark ended with an error
};

}  // namespace

BENCHMARK(BM_GenerateProgram)->ArgsProduct({{1, 10, 100}, {4, 7, 17}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CobcSyntaxCheck)->Arg(4)->Arg(7)->Arg(17)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateSqlProgram)->ArgsProduct({{1, 10, 100}, {4, 7, 17}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CobcSqlSyntaxCheck)->Arg(4)->Arg(7)->Arg(17)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateHdbProgram)->ArgsProduct({{1, 10}, {1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CobcHdbSyntaxCheck)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateOnlProgram)->ArgsProduct({{1, 10}, {6, 8}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CobcOnlSyntaxCheck)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateTabProgram)->ArgsProduct({{1, 10}, {4}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CobcTabSyntaxCheck)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateMsgProgram)->ArgsProduct({{1, 10}, {2}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CobcMsgSyntaxCheck)->Arg(2)->Unit(benchmark::kMillisecond);
// The last argument: the map group's option set (kF6.variants).
BENCHMARK(BM_GenerateMapProgram)->ArgsProduct({{1, 10}, {4}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CobcMapSyntaxCheck)->ArgsProduct({{4}, {0, 1}})->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  char pattern[] = "/tmp/genprogrambenchXXXXXX";
  workDir = mkdtemp(pattern);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  fs::remove_all(workDir);
  return reporter.failed ? 1 : 0;
}
