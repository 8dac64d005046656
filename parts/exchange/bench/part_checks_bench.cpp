// The whole import (CmnEsfParse: reader, lexer, parse driver, actions, the data
// item, record and application checks and the member store) over a generated
// 64 MB file of data item, record and application members, and the record
// reader alone (VALPEREA) over the same file, in one run: the ratio of the two
// is the import's cost over reading. Then the range check against snprintf
// writing the same canonical bounds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

#include "exchange_bench_support.h"
#include "fuzz/check_fuzz_run.h"
#include "part_checks.h"
#include "zvqcmn40.h"

namespace {

constexpr size_t kFileBytes = 64u << 20;

// One block of members, each record a line of at most 72 columns.
constexpr const char* kBlock[] = {
    ":ITEM     NAME      = CUSTNO",
    "          DATE      = '01/02/2024'  TIME = '10:11:12'",
    "          TYPE      = NUM   BYTES = 7   DECIMALS = 2",
    ":MAPEDITS MININPUT  = 05    SIGN  = LEA  NUMSEP = Y",
    ":EITEM.",
    ":RECORD   NAME      = CUSTREC   ORG = WORKSTOR",
    "          DATE      = '01/02/2024'  TIME = '10:11:12'",
    ":RECDITEM NAME      = CUSTNO  LEVEL = 10  USAGE = NONSHARED",
    "          TYPE      = NUM  BYTES = 7",
    ":RECDITEM NAME      = CUSTNAME  LEVEL = 10  USAGE = NONSHARED",
    "          TYPE      = CHA  BYTES = 30",
    ":ERECORD.",
    ":APPL     NAME      = APP1    TYPE = CALLED  MAPGROUP = MG1",
    "          DATE      = '01/02/2024'  TIME = '10:11:12'",
    "          EXECMODE  = NONSEGMENTED",
    ":CALLPARM NAME      = CUSTREC   TYPE = RECORD.",
    ":CALLPARM NAME      = QYWDLPCB(1)  TYPE = ITEM.",
    ":GENOPTS.",
    ":GENFILE  FILENAME  = F1  SYSTEM = KROBATCH  FILETYPE = SEQ.",
    ":EAPPL.",
};

struct BenchFile {
  std::string path;
  size_t bytes = 0;
  BenchFile() {
    std::FILE* f = makeExchangeFile(
        ":QYWE 440", {kBlock[0],  kBlock[1],  kBlock[2],  kBlock[3],  kBlock[4],  kBlock[5],  kBlock[6],
                      kBlock[7],  kBlock[8],  kBlock[9],  kBlock[10], kBlock[11], kBlock[12], kBlock[13],
                      kBlock[14], kBlock[15], kBlock[16], kBlock[17], kBlock[18], kBlock[19]},
        kFileBytes);
    char name[] = "/tmp/partchecksXXXXXX";
    const int fd = mkstemp(name);
    if (f == nullptr || fd < 0) return;
    path = name;
    std::rewind(f);
    char buffer[1 << 16];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes += static_cast<size_t>(write(fd, buffer, n));
    close(fd);
    std::fclose(f);
  }
  ~BenchFile() {
    if (!path.empty()) std::remove(path.c_str());
  }
};

const BenchFile& benchFile() {
  static const BenchFile file;
  return file;
}

void BM_ImportFile(benchmark::State& state) {
  initialiseExchangeBench();
  const BenchFile& file = benchFile();
  const std::string out = file.path + ".members";
  for (auto _ : state) {
    EsfControlBlock* block = nullptr;
    const uint32_t rc = CmnEsfParse(&block, file.path.c_str(), out.c_str());
    if (rc != 0) importFailed("the import of data items, records and applications answered " + std::to_string(rc));
    CmnEsfParseFree(&block);
  }
  std::remove(out.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

void BM_ReadFloor(benchmark::State& state) {
  initialiseExchangeBench();
  const BenchFile& file = benchFile();
  for (auto _ : state) {
    std::FILE* in = std::fopen(file.path.c_str(), "rb");
    readAllRecords(in);
    std::fclose(in);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

void BM_RangeCheck(benchmark::State& state) {
  initialiseExchangeBench();
  check_fuzz::OpenRun run;  // the range check files no message for these bounds
  const uint8_t rule = 'L', decimals = 2;
  const uint16_t length = 7;
  char range[42];
  for (auto _ : state) {
    std::memcpy(range, "3.5\0                 12.25\0", 28);
    benchmark::DoNotOptimize(VALRANGE(run.env(), range, &rule, &decimals, &length));
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

// snprintf writing the same two canonical texts ("+00003.50", "+00012.25").
void BM_SnprintfBounds(benchmark::State& state) {
  char range[42];
  double low = 3.5, high = 12.25;
  for (auto _ : state) {
    benchmark::DoNotOptimize(low);
    benchmark::DoNotOptimize(high);
    std::snprintf(range, 21, "%+09.2f", low);
    std::snprintf(range + 21, 21, "%+09.2f", high);
    benchmark::DoNotOptimize(range);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

BENCHMARK(BM_ImportFile)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RangeCheck);
BENCHMARK(BM_SnprintfBounds);

}  // namespace

BENCHMARK_MAIN();
