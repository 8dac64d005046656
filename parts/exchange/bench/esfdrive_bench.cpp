// esfdrive's parse (lexer, driver, the actions that exist and recording
// stand-ins) over a generated 20 MB file of PSB members with PCB and segment
// records, and the record reader alone over the same file, in one run.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "esf_drive.h"
#include "exchange_bench_support.h"

namespace {

constexpr size_t kFileBytes = 20u << 20;

// The file is made once, before the first timed loop, and rewound for each pass.
std::FILE* madeFile() {
  static std::FILE* file = makeExchangeFile(":QYWE 441",
                                            {
                                                ":PSB NAME=PSBONE DATE=01/02/2024.",
                                                ":PCB TYPE=DB DBNAME=DBDONE.",
                                                ":SENSEG SEGMENT=ROOT PARENT=0.",
                                                ":SENSEG SEGMENT=CHILD PARENT=ROOT IKEY=KEYONE.",
                                                ":PCB TYPE=TP.",
                                                ":SENSEG SEGMENT=OTHER PARENT=0.",
                                                ":EPSB.",
                                            },
                                            kFileBytes);
  return file;
}

std::FILE* benchFile() {
  std::FILE* file = madeFile();
  std::rewind(file);
  return file;
}

void BM_DriveParse(benchmark::State& state) {
  initialiseExchangeBench();
  madeFile();
  for (auto _ : state) benchmark::DoNotOptimize(esfDrive(benchFile(), nullptr));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileBytes));
}

void BM_ReadFloor(benchmark::State& state) {
  initialiseExchangeBench();
  madeFile();
  for (auto _ : state) readAllRecords(benchFile());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFileBytes));
}

BENCHMARK(BM_DriveParse)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
