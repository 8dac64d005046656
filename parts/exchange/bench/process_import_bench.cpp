// The whole import through CmnEsfParse (a file in, a member file out) over a
// generated 20 MB exchange file of ":FUNC" members with every sub-entity (no
// statement blocks) and of ":PSB" members with PCBs and sensitive segments, and
// the record reader alone (VALPEREA) over the same file, in one run: MB/s,
// members/s and, from the two, the import's cost over reading.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "exchange_bench_support.h"
#include "zvqcmn40.h"

namespace {

constexpr size_t kTextBytes = 20u << 20;
constexpr int kMembersPerBlock = 3;

// One block: a process with a database call, a process with SQL clauses, a PSB
// (its TP PCB first, as the PSB check asks). Every member is stored: the
// qualification that joins the next one carries the operator, the last SSA
// names the process's object, and the SQL process's option takes its clauses.
std::string block() {
  return ":FUNC      NAME      = GETCUST     OPTION = INQUIRY  OBJECT = CUSTREC\r\n"
         "           DESC      = 'READ A CUSTOMER'             REFINE = Y\r\n"
         "           DATE      = '01/02/2024'    TIME = '10:11:12'.\r\n"
         ":PARM      NAME      = CUSTNO      TYPE   = NUM      BYTES = 6\r\n"
         "           DECIMALS  = 0.\r\n"
         ":PARM      NAME      = CUSTREC     PARMTYPE = RECORD.\r\n"
         ":STORAGE   NAME      = COUNTER     TYPE   = BIN      DESC = 'A COUNTER'.\r\n"
         ":RETURN    TYPE      = CHA         BYTES  = 1.\r\n"
         ":HQUCALL   DBDNAME   = DBDONE      PSB    = PSBONE   MODIFIED = N.\r\n"
         ":SSA       SEGNAME   = ROOT        CMDCODES = 'D'.\r\n"
         ":QUAL      SEGFIELD  = ROOTKEY     RELOP  = EQ       COMPVAL = 'CUSTNO'\r\n"
         "           BOOLOP    = AND.\r\n"
         ":QUAL      SEGFIELD  = ROOTKEY2    RELOP  = GE       COMPVAL = 'CUSTNO'.\r\n"
         ":SSA       SEGNAME   = CUSTREC.\r\n"
         ":EFUNC.\r\n"
         ":FUNC      NAME      = LISTCUST    OPTION = INQUIRY  OBJECT = CUSTREC\r\n"
         "           DATE      = '01/02/2024'    TIME = '10:11:12'.\r\n"
         ":PARM      NAME      = CITY        PARMTYPE = SQLITEM\r\n"
         "           TYPE      = CHA         BYTES  = 20.\r\n"
         ":SQL       CLAUSE    = SELECT.\r\n"
         "  NAME, CITY\r\n"
         ":ESQL.\r\n"
         ":SQL       CLAUSE    = WHERE       HOSTVAR = '?'.\r\n"
         "  CITY = ?CITY\r\n"
         ":ESQL.\r\n"
         ":EFUNC.\r\n"
         ":PSB       NAME      = PSBONE\r\n"
         "           DATE      = '01/02/2024'    TIME = '10:11:12'.\r\n"
         ":PCB       TYPE      = TP.\r\n"
         ":PCB       TYPE      = DB          DBNAME = DBDONE.\r\n"
         ":SENSEG    SEGMENT   = ROOT        PARENT = 0        IKEY = ROOTKEY.\r\n"
         ":SENSEG    SEGMENT   = CHILD       PARENT = ROOT.\r\n"
         ":EPSB.\r\n";
}

struct BenchFile {
  std::string path;
  size_t textBytes = 0;
  int64_t members = 0;
  BenchFile() {
    char name[] = "/tmp/process_import_benchXXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    path = name;
    const std::string one = block();
    std::string all = ":QYWE 440\r\n";
    all.reserve(kTextBytes + one.size());
    while (textBytes < kTextBytes) {
      all += one;
      textBytes += one.size();
      members += kMembersPerBlock;
    }
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr || std::fwrite(all.data(), 1, all.size(), out) != all.size()) std::abort();
    std::fclose(out);
  }
  ~BenchFile() { std::remove(path.c_str()); }
};

const BenchFile& benchFile() {
  static const BenchFile file;
  return file;
}

void report(benchmark::State& state, int64_t members) {
  const BenchFile& f = benchFile();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(f.textBytes));
  state.counters["members"] =
      benchmark::Counter(static_cast<double>(state.iterations() * members), benchmark::Counter::kIsRate);
}

void BM_ImportProcessesAndPsbs(benchmark::State& state) {
  initialiseExchangeBench();
  const BenchFile& f = benchFile();
  const std::string output = f.path + ".members";
  for (auto _ : state) {
    EsfControlBlock* block = nullptr;
    const uint32_t rc = CmnEsfParse(&block, f.path.c_str(), output.c_str());
    const int64_t stored = block != nullptr ? block->memberCount : 0;
    CmnEsfParseFree(&block);
    if (rc != 0 || stored != f.members)
      importFailed("the import of processes and PSBs stored " + std::to_string(stored) + " of " +
                   std::to_string(f.members) + " members (run code " + std::to_string(rc) + ")");
  }
  std::remove(output.c_str());
  report(state, f.members);
}

void BM_ReadFloor(benchmark::State& state) {
  initialiseExchangeBench();
  const BenchFile& f = benchFile();
  for (auto _ : state) {
    std::FILE* in = std::fopen(f.path.c_str(), "rb");
    readAllRecords(in);
    std::fclose(in);
  }
  report(state, f.members);
}

BENCHMARK(BM_ImportProcessesAndPsbs)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
