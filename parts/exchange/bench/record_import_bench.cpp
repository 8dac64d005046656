// The whole import (CmnEsfParseString) over a generated 20 MB text of data
// items and USERINTERFACE records of 50 items, every item with a full :UIPROP
// block, and the record reader alone (VALPEREA) over the same text, in one
// run: the ratio of the two is what the data item and record actions, their
// end checks and the member store cost over reading.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "exchange_bench_support.h"
#include "zvqcmn40.h"

namespace {

constexpr size_t kTextBytes = 20u << 20;
constexpr int kItemsPerRecord = 50;

const char kProperties[] =
    ":GENEDITS  EDITTYPE  = NONE       FILLCHAR  = '*'\r\n"
    "           FLDFOLD   = N          INPUTREQ  = Y\r\n"
    "           MININPUT  = 01         RUNATWEB  = N\r\n"
    ":UIMSGS    TBLEKEY   = 'VALUE NOT IN TABLE'\r\n"
    "           REQKEY    = 'VALUE REQUIRED'\r\n"
    "           TYPEKEY   = 'NUMBERS ONLY'\r\n"
    ":NUMEDITS  CURRENCY  = Y    SIGN = LEA     NUMSEP = Y\r\n"
    "           CURRSYMB  = '$  '\r\n"
    "           RANGE     = 1                      99999\r\n"
    "           ZEROEDIT  = N\r\n"
    ":FLDHELP.\r\n"
    "Type the amount of the order line.\r\n"
    ":EFLDHELP.\r\n"
    ":LABEL.\r\n"
    "Amount\r\n"
    ":ELABEL.\r\n";

// One block: a data item and a record, each a member of its own.
const std::string& benchText() {
  static const std::string text = [] {
    std::string block = ":ITEM      NAME      = AMOUNT\r\n"
                        "           DATE      = '01/02/2024' TIME = '10:11:12' TYPE = NUM\r\n"
                        "           BYTES     = 00007      DECIMALS = 02     EVENSQL = N\r\n"
                        "           DESC      = 'Amount of an order line'\r\n"
                        ":UIPROP.\r\n" +
                        std::string(kProperties) +
                        ":EUIPROP.\r\n"
                        ":EITEM.\r\n"
                        ":RECORD    NAME      = ORDERUI\r\n"
                        "           DATE      = '01/02/2024'        TIME = '10:11:12'\r\n"
                        "           ORG       = USERINTERFACE     USAGE = NONSHARED\r\n"
                        ":TITLE.\r\n"
                        "Orders\r\n"
                        ":ETITLE.\r\n";
    for (int i = 0; i < kItemsPerRecord; ++i) {
      block += ":RECDITEM  NAME      = AMOUNT" + std::to_string(i) + "     LEVEL = 05\r\n";
      block += "           TYPE      = NUM        BYTES = 00007      DECIMALS = 02\r\n";
      block += ":UIPROP    UITYPE    = INPUT\r\n";
      block += kProperties;
      block += ":EUIPROP.\r\n";
    }
    block += ":ERECORD.\r\n";
    std::string all;
    all.reserve(kTextBytes + block.size());
    while (all.size() < kTextBytes) all += block;
    return all;
  }();
  return text;
}

void BM_ImportRecords(benchmark::State& state) { benchImportString(state, benchText(), "the import reported messages"); }

void BM_ReadFloor(benchmark::State& state) { benchReadFloor(state, benchText()); }

BENCHMARK(BM_ImportRecords)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
