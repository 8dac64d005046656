// The older statement language: QYWSMMS on 10,000 statements and on 50 (where the
// set-up of each call weighs in).
#include <benchmark/benchmark.h>

#include <string>

#include "zvqcmn40.h"

namespace {

// Statements that stay clear of the six places where the grammar looks further ahead.
std::string plainStatements(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    switch (i % 6) {
      case 0: text += "TOTAL-" + std::to_string(i % 97) + " = TOTAL-" + std::to_string(i % 89) + " + 12 * RATE;\r\n"; break;
      case 1: text += "MOVE 'SOME TEXT' TO NAME-FIELD;\r\n"; break;
      // No END: "END;" is also a branch to a statement group named END, which a
      // generalized parser reports as an ambiguity.
      case 2: text += "IF COUNTER > 10 AND FLAG = 'Y';\r\nCOUNTER = 0;\r\n"; break;
      case 3: text += "SET MAP1 PAGE, ALARM;\r\n"; break;
      case 4: text += "PERFORM PROC1;\r\n"; break;
      default: text += "CALL PROG1 ARG-1, ARG-2;\r\n"; break;
    }
  }
  return text;
}

void olderParse(benchmark::State& state, int statements) {
  std::string text = plainStatements(statements);
  for (auto _ : state) {
    ParseTextsMode1 d{};
    d.first = text.data();
    auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
    void* list = nullptr;
    CommentCell* comments = nullptr;
    ArenaBlock* arena = nullptr;
    ArenaBlock* messageArena = nullptr;
    MessageRecord* messages = nullptr;
    uint8_t notSign = 0;
    uint32_t code = 0;
    QYWSMMS(1, &d, 0, 1, 2000, 0, 0, nullptr, &notSign, &list, &comments, &arena, &messageArena, &messages,
            result, &code);
    benchmark::DoNotOptimize(list);
    if (arena != nullptr) KmxFreeMem(&arena);
    if (messageArena != nullptr) KmxFreeMem(&messageArena);
    CmnFree(result);
    if (code != 0) state.SkipWithError("the text does not parse cleanly");
  }
  state.SetItemsProcessed(state.iterations() * statements);
}

void BM_OlderParse(benchmark::State& state) { olderParse(state, 10000); }
BENCHMARK(BM_OlderParse)->Unit(benchmark::kMillisecond);

// 50 statements: the set-up of each call weighs in.
void BM_OlderParseSmall(benchmark::State& state) { olderParse(state, 50); }
BENCHMARK(BM_OlderParseSmall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
