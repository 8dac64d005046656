// The exchange lexer loop over a generated 50 MB exchange file, and the record
// reader alone over the same file (the read floor), in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "esf_token_dump.h"
#include "zvqcmn40.h"

namespace {

constexpr size_t kFileBytes = 50u << 20;

std::FILE* benchFile() {
  static std::FILE* file = [] {
    std::FILE* f = std::tmpfile();
    std::fputs(":QYWE 440                                                               00000100\r\n", f);
    const char* lines[] = {
        ":RECORD  NAME = CUSTOMER  DATE = '01/02/2024'  TIME = '10:11:12'.",
        "  DESC = 'Customer master record with a description of some length'",
        "  ORG = INDEXED  KEY = CUSTNO  FILENAME = CUSTFILE.",
        ":RECDITEM NAME = CUSTNO LEVEL = 3 OCCURS = 1 BYTES = 8 TYPE = NUM.",
        ":ERECORD.",
    };
    size_t written = 0;
    unsigned sequence = 200;
    char line[100];
    while (written < kFileBytes) {
      for (const char* text : lines) {
        int n = std::snprintf(line, sizeof line, "%-72s%08u\r\n", text, sequence);
        sequence += 100;
        std::fwrite(line, 1, static_cast<size_t>(n), f);
        written += static_cast<size_t>(n);
      }
    }
    std::fflush(f);
    return f;
  }();
  std::rewind(file);
  return file;
}

void initialise() {
  static bool done = [] {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    CmnInitialize(&s);
    return true;
  }();
  (void)done;
}

void BM_LexerLoop(benchmark::State& state) {
  initialise();
  for (auto _ : state) benchmark::DoNotOptimize(esfTokenDump(benchFile(), nullptr));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileBytes));
}

void BM_ReadFloor(benchmark::State& state) {
  initialise();
  for (auto _ : state) {
    ValStream* file = valfdopen(benchFile(), 0);
    ParseResult area{};
    EsfRunSetup setup;
    setup.file = file;
    setup.returnArea = &area;
    ProcedureContext* env = nullptr;
    EsfRunOpen(setup, &env);
    ImportWork* work = esfParseState(env);
    char* record = contextState(env)->currentRecord;
    uint32_t rc = 0, error = 0;
    do {
      VALPEREA(env, file, record, &work->readFlags, &rc, &error);
    } while (rc != kEsfReadFailed && !(work->readFlags & kEsfInputEndOfFile));
    EsfRunClose(env, nullptr, nullptr);
    valfdclose(file);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileBytes));
}

BENCHMARK(BM_LexerLoop)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
