// FMTPRS on a generated source (constants, CASE, arrays, two plans) in source
// lines per second, against byacc's parser of the same grammar with empty
// actions reading the same source through the same scanner. Also the whole
// compile of a source ten times larger, which shows whether name look-ups grow
// faster than the source.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "adl_tree.h"

extern "C" {
int adlbareparse(void);
// The value slot is a throwaway local, so the bare parser sees the token code alone and the
// semantic value is dropped with each call.
int adlbarelex(void) {
  void* value = nullptr;
  return adl::scanToken(&value);
}
// A syntax error stays silent here and shows only as a nonzero result of adlbareparse, which
// BM_BareByaccParse tests.
void adlbareerror(const char*) {}
}

namespace {

struct Source {
  std::string path;
  int64_t lines = 0;
};

// The five field kinds repeat in turn, and the line count is kept by hand beside the text because
// it feeds the lines/s counters. For 10000 fields it is 4 + 8000 + 2000 * 4 + 9 = 16013. Whoever
// changes the text must change the matching increment.
Source generate(int fields) {
  std::string text = "D: DECLARE BEGIN;\n  N: CONSTANT 4;\n  T: CONSTANT 'text';\n  R: SEQUENCE BEGIN;\n";
  int64_t lines = 4;
  for (int i = 0; i < fields; ++i) {
    std::string n = std::to_string(i);
    switch (i % 5) {
      case 0: text += "    C" + n + ": CHAR LENGTH(N);\n"; ++lines; break;
      case 1: text += "    B" + n + ": BINARY PRECISION(15);\n"; ++lines; break;
      case 2: text += "    P" + n + ": PACKED PRECISION(7);\n"; ++lines; break;
      case 3:
        text += "    A" + n + ": ARRAY DMNLST(DMNSIZE(3)) OF CHAR LENGTH(2);\n";
        ++lines;
        break;
      default:
        // Here i % 5 is 4, so i - 3 is always a BINARY field declared earlier: K4 tests B1, K9
        // tests B6.
        text += "    K" + n + ": CASE BEGIN;\n      WHEN B" + std::to_string(i - 3) +
                " = 1 THEN X" + n + ": CHAR LENGTH(4);\n      OTHERWISE Y" + n + ": BINARY;\n    END;\n";
        lines += 4;
        break;
    }
  }
  text += "  END;\nEND;\n";
  text += "P1: PLAN (I: INPUT LENGTH(10), O: OUTPUT MAXLEN(10)) BEGIN;\n  O <- I;\nEND;\n";
  text += "P2: PLAN (I: INPUT, O: OUTPUT) BEGIN;\n  O <- 'x';\n  CALL '<exit>' (I, O);\nEND;\n";
  lines += 9;
  Source s;
  // The process id and field count in the name keep the two sizes, and runs going on at once, from
  // overwriting each other's file.
  s.path = (std::filesystem::temp_directory_path() / ("bench_adl_" + std::to_string(::getpid()) + "_" +
                                                       std::to_string(fields) + ".adl")).string();
  // The stream is a temporary that dies at the end of this statement, so the text is flushed and
  // closed before a benchmark opens the file.
  std::ofstream(s.path) << text;
  s.lines = lines;
  return s;
}

const Source& source(int fields) {
  // The first call builds both sources, whichever size it asks for; the benchmarks call this
  // before their loops, so generation is not timed.
  static Source small = generate(10000), large = generate(100000);
  return fields == 10000 ? small : large;
}

void compile(const Source& s, std::vector<uint8_t>& dcl, std::vector<uint8_t>& pln, benchmark::State& state) {
  uint8_t token[FMT_CTOK_SIZE] = {};
  FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(s.path.size()), s.path.data(), nullptr, 8,
         "AUTOSKIP", 0, nullptr, 0, nullptr, static_cast<int32_t>(dcl.size()), dcl.data(), nullptr, nullptr,
         static_cast<int32_t>(pln.size()), pln.data(), token);
  if (bytes::rd16(token + 2) != 0) state.SkipWithError("the generated source did not compile");
}

void BM_FMTPRS(benchmark::State& state) {
  const Source& s = source(static_cast<int>(state.range(0)));
  // The output buffers are allocated once, outside the timed loop, and reused by each compile.
  std::vector<uint8_t> dcl(64u << 20), pln(1 << 16);
  for (auto _ : state) compile(s, dcl, pln, state);
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(s.lines), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BareByaccParse(benchmark::State& state) {
  const Source& s = source(10000);
  for (auto _ : state) {
    // The parser is called directly rather than through FMTPRS, so the arena and the terminate
    // flag are set up here for each run, and that work is part of the measured time.
    FmtInitMemHandler();
    fTerminate = 0;
    FILE* f = std::fopen(s.path.c_str(), "r");
    adl::resetScanner(f, s.path.c_str());
    int r = adlbareparse();
    adl::closeScanner();
    std::fclose(f);
    FmtFreeMem();
    if (r != 0) state.SkipWithError("the bare parser rejected the source");
  }
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(s.lines), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_FMTPRS)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareByaccParse)->Unit(benchmark::kMillisecond);
// The iteration count is fixed at two instead of being chosen by the library.
BENCHMARK(BM_FMTPRS)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_MAIN();
