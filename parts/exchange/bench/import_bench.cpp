// The whole import (CmnEsfParseString: lexer, parse driver, actions, end
// checks and member store) over a generated 20 MB text of PSB shells and
// ":OPTIONS" members in 20-line blocks, and the record reader alone (VALPEREA)
// over the same text, in one run: the ratio of the two is the import's cost
// over reading.
//
// BM_ImportMessages: one member that draws a message from each of N stray end
// tags; its time per message must stay flat from 10,000 to 100,000 messages.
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

// An options member whose text is followed by `messages` stray ":EITEM."
// lines: each is a syntax error of the member, filed at its own line.
std::string messagesText(int64_t messages) {
  std::string text = ":OPTIONS   NAME      = 'MANY MESSAGES'\r\n:TEXT.\r\nOPTION LINE\r\n:ETEXT.\r\n";
  text.reserve(text.size() + static_cast<size_t>(messages) * 9 + 12);
  for (int64_t i = 0; i < messages; ++i) text += ":EITEM.\r\n";
  return text + ":EOPTIONS.\r\n";
}

void BM_ImportMessages(benchmark::State& state) {
  initialiseExchangeBench();
  const int64_t wanted = state.range(0);
  const std::string text = messagesText(wanted);
  for (auto _ : state) {
    char* buffer = nullptr;
    uint32_t length = 0;
    EsfControlBlock* block = nullptr;
    const uint32_t rc = CmnEsfParseString(text.c_str(), &buffer, &length, &block);
    int64_t filed = 0;
    for (const MessageRecord* r = block != nullptr ? block->messageList : nullptr; r != nullptr; r = r->next.get())
      filed += r->type == '4' ? 1 : 0;
    CmnEsfParseStringFree(&buffer, &block);
    // The member fails (8) with one message per stray tag, or the run measured
    // something else.
    if (rc != 8 || filed != wanted)
      importFailed("the import filed " + std::to_string(filed) + " messages for " + std::to_string(wanted) +
                   " stray tags (run code " + std::to_string(rc) + ")");
  }
  state.counters["messages"] =
      benchmark::Counter(static_cast<double>(wanted), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_ReadFloor(benchmark::State& state) { benchReadFloor(state, benchText()); }

BENCHMARK(BM_ImportString)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ImportMessages)->Arg(10000)->Arg(20000)->Arg(40000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
