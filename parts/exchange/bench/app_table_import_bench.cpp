// The whole import (CmnEsfParseString) over a generated 20 MB text of
// applications (50 main functions, 30 call parameters and 20 generated files
// each, with generation options, table uses and generated tables) and tables of
// 100 columns, and the record reader alone (VALPEREA) over the same text, in
// one run: the ratio of the two is what the application and table actions,
// their end checks and the member store cost over reading. The application
// passes every check (a called application runs non-segmented and has no
// first map; spool files are what its target system supports), so each
// member is stored.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "exchange_bench_support.h"
#include "zvqcmn40.h"

namespace {

constexpr size_t kTextBytes = 20u << 20;
constexpr int kMainFunctions = 50, kCallParameters = 30, kGeneratedFiles = 20, kColumns = 100;

std::string numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

std::string application() {
  std::string a =
      ":APPL      NAME      = ORDERS\r\n"
      "           DATE      = '01/02/2024'        TIME = '10:11:12'\r\n"
      "           TYPE      = CALLED   EXECMODE = NONSEGMENTED\r\n"
      "           MAPGROUP  = ORDGRP   HELPGRP  = ORDHLP   HELPKEY = 01\r\n"
      "           BYPKEY    = 03 05 12  PFEQUATE = Y  IMPLICIT = N\r\n"
      "           PSB       = ORDPSB\r\n";
  for (int i = 1; i <= kMainFunctions; ++i)
    a += ":MAINPRC   NAME      = " + numbered("ORDERSTEP", i) +
         ".\r\n"
         "MOVE ORDER-AMOUNT TO TOTAL-AMOUNT;\r\n"
         ":EMAINPRC.\r\n";
  a += ":TABREC    NAME      = ORDTAB   TYPE = TABLE\r\n";
  for (int i = 1; i <= kCallParameters; ++i)
    a += ":CALLPARM  NAME      = " + numbered("PARM", i) + "   TYPE = ITEM\r\n";
  a +=
      ":GENOPTS   PRINT     = Y     FOLD     = N     LINES   = 060\r\n"
      "           JOBNAME   = ORDJOB   LINKAGE = 'LIB.ORDLINK'\r\n"
      ":GENTABLE  NAME      = ORDTAB   TABLEGEN = Y  KEEP = N\r\n"
      ":TARGSYS   SYSTEM    = KROTOVA\r\n";
  for (int i = 1; i <= kGeneratedFiles; ++i)
    a += ":GENFILE   FILENAME  = " + numbered("FILE", i) +
         "   SYSTEM = KROTOVA\r\n"
         "           FILETYPE  = SPOOL\r\n"
         "           SYSNAME   = 'ORDERS.DATA.FILE'\r\n";
  return a + ":EAPPL.\r\n";
}

std::string table() {
  std::string t =
      ":TBLE      NAME      = ORDTAB\r\n"
      "           DATE      = '01/02/2024'        TIME = '10:11:12'\r\n"
      "           TABTYPE   = MATCHVALID   FOLD = Y   USAGE = NONSHARED\r\n"
      ":GENOPTS   PRINT     = Y     FOLD = N     LINES = 060\r\n"
      "           TYPEUSE   = SHARED   JOBNAME = TABJOB\r\n";
  for (int i = 1; i <= kColumns; ++i)
    t += ":DEFITEM   NAME      = " + numbered("COLUMN", i) +
         "   LEVEL = 05\r\n"
         "           TYPE      = " +
         (i % 2 == 0 ? "PACK       BYTES = 00005  DECIMALS = 02\r\n" : "CHA        BYTES = 00012\r\n");
  return t + ":ETBLE.\r\n";
}

// One block: an application and a table, each a member of its own.
const std::string& benchText() {
  static const std::string text = [] {
    const std::string block = application() + table();
    std::string all;
    all.reserve(kTextBytes + block.size());
    while (all.size() < kTextBytes) all += block;
    return all;
  }();
  return text;
}

void BM_ImportString(benchmark::State& state) { benchImportString(state, benchText(), "the import failed"); }

void BM_ReadFloor(benchmark::State& state) { benchReadFloor(state, benchText()); }

BENCHMARK(BM_ImportString)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
