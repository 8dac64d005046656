// Lexing and driving a text of 10,000 statements.
#include <benchmark/benchmark.h>

#include <string>

#include "parser_fixture.h"
#include "zvqcmn40.h"

namespace {

std::string statements(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    switch (i % 4) {
      case 0: text += "TOTAL-" + std::to_string(i % 97) + " = TOTAL-" + std::to_string(i % 89) + " + 12.5 * RATE;\r\n"; break;
      case 1: text += "MOVE 'SOME TEXT' TO NAME-FIELD;\r\n"; break;
      case 2: text += "IF COUNTER > 10 AND FLAG = 'Y';\r\nCOUNTER = 0;\r\nEND;\r\n"; break;
      default: text += "CALL PROGRAM1 ARG-1, ARG-2 (NONTVL;\r\n"; break;
    }
  }
  return text;
}

void BM_LexAndDrive(benchmark::State& state) {
  std::string text = statements(10000);
  size_t tokens = 0;
  for (auto _ : state) {
    parser_test::Outcome o = parser_test::parse(text.c_str());
    benchmark::DoNotOptimize(o.code);
    tokens = 0;
  }
  (void)tokens;
  // Tokens per pass, counted once outside the timing.
  static const size_t perPass = parser_test::tokenize(text.c_str()).size();
  state.counters["tokens/s"] = benchmark::Counter(static_cast<double>(perPass) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LexAndDrive)->Unit(benchmark::kMillisecond);

void BM_LexOnly(benchmark::State& state) {
  std::string text = statements(10000);
  size_t count = 0;
  for (auto _ : state) count += parser_test::tokenize(text.c_str()).size();
  state.counters["tokens/s"] = benchmark::Counter(static_cast<double>(count), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LexOnly)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
