// The exchange lexer loop over a generated 50 MB exchange file, and the record
// reader alone over the same file (the read floor), in one run.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "esf_token_dump.h"
#include "exchange_bench_support.h"

namespace {

// The generator stops only after a whole pass over its records: five records of 82 bytes make 410,
// so this size gives 127,876 passes, 52,429,160 bytes plus the header.
constexpr size_t kFileBytes = 50u << 20;

// Both benchmarks read this one file, which is made on the first call and kept open for later
// ones.
std::FILE* benchFile() {
  static std::FILE* file = makeExchangeFile(":QYWE 440",
                                            {
                                                ":RECORD  NAME = CUSTOMER  DATE = '01/02/2024'  TIME = '10:11:12'.",
                                                "  DESC = 'Customer master record with a description of some length'",
                                                "  ORG = INDEXED  KEY = CUSTNO  FILENAME = CUSTFILE.",
                                                ":RECDITEM NAME = CUSTNO LEVEL = 3 OCCURS = 1 BYTES = 8 TYPE = NUM.",
                                                ":ERECORD.",
                                            },
                                            kFileBytes);
  // A pass leaves the stream at its end; without the rewind the next one would find nothing to
  // read.
  std::rewind(file);
  return file;
}

void BM_LexerLoop(benchmark::State& state) {
  initialiseExchangeBench();
  for (auto _ : state) benchmark::DoNotOptimize(esfTokenDump(benchFile(), nullptr));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileBytes));
}

void BM_ReadFloor(benchmark::State& state) {
  initialiseExchangeBench();
  for (auto _ : state) readAllRecords(benchFile());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileBytes));
}

// The number of passes is fixed at two, so the library does not repeat the loop to reach its
// minimum time.
BENCHMARK(BM_LexerLoop)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
