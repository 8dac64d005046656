// The whole import (CmnEsfParseString: lexer, parse driver, actions, end
// checks and member store) over a generated 20 MB text of PSB shells and
// ":OPTIONS" members in 20-line blocks, and the record reader alone (VALPEREA)
// over the same text, in one run: the ratio of the two is the import's cost
// over reading.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "exchange_bench_support.h"
#include "zvqcmn40.h"

namespace {

constexpr size_t kTextBytes = 20u << 20;

// One block: a PSB shell (3 lines) and a text member (17 lines).
const std::string& benchText() {
  static const std::string text = [] {
    std::string block = ":PSB       NAME      = PSBONE\r\n"
                        "           DATE      = '01/02/2024'    TIME = '10:11:12'\r\n"
                        ":EPSB.\r\n"
                        ":OPTIONS   NAME      = 'OPTIONS MEMBER'\r\n"
                        "           DATE      = '01/02/2024'        TIME = '10:11:12'\r\n"
                        ":TEXT.\r\n";
    for (int i = 0; i < 12; ++i) block += "OPTION LINE " + std::to_string(i) + " = VALUE, MORE TEXT ON THE LINE\r\n";
    block += ":ETEXT.\r\n:EOPTIONS.\r\n";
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
