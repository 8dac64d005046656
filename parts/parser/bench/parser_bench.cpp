// Lexing and driving a text of 10,000 statements.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "parser_fixture.h"
#include "zvqcmn40.h"

extern "C" {
#include "current_lalr.h"
int yylex(void);
void yyerror(const char* message);
}

namespace {

// The lexer session that feeds the bison parser.
ParserControl* gControl = nullptr;
// Both are set by parserOpen in each pass of bisonParse, because yylex takes no arguments; they
// are usable only until parserClose.
LexerState* gLexer = nullptr;

}  // namespace

extern "C" {
// Bison takes 0 as the end of the input, so a lexer failure ends the text just as the end token
// does. Other numbers shift onto bison's codes, which start at t1: number 1 gives t1 and number 5
// gives t1 + 4. This needs the grammar's tokens numbered without gaps, in the order of the lexer's
// numbers.
int yylex(void) {
  TokenRecord t{};
  if (QYWPLTKN(gControl, gLexer, &t) != 0 || t.number == kTokEof) return 0;
  return t1 + t.number - 1;
}
// Prints nothing; a syntax error still shows in the nonzero result of yyparse, which bisonParse
// tests.
void yyerror(const char* /*message*/) {}
}

namespace {

// Each step adds one of four forms, so 10,000 steps give 2,500 of each. The remainders vary the
// names but keep them a small set: step 100 writes TOTAL-3 = TOTAL-11, from 100 % 97 and 100 % 89.
// The IF form holds three statements, so the text has more statements than count.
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
    // The outcome is built and destroyed inside the loop, so its release is timed along with the
    // parse.
    parser_test::Outcome o = parser_test::parse(text.c_str());
    benchmark::DoNotOptimize(o.code);
    tokens = 0;
  }
  (void)tokens;
  // Tokens per pass, counted once outside the timing.
  static const size_t perPass = parser_test::tokenize(text.c_str()).size();
  // The rate divides by the measured time, so the count has to cover the whole run: the tokens of
  // one pass times the number of passes.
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

// Statements that stay clear of the places where the grammar looks further ahead.
std::string plainStatements(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    switch (i % 5) {
      case 0: text += "TOTAL-" + std::to_string(i % 97) + " = TOTAL-" + std::to_string(i % 89) + " + 12 * RATE;\r\n"; break;
      case 1: text += "MOVE 'SOME TEXT' TO NAME-FIELD;\r\n"; break;
      case 2: text += "IF COUNTER > 10 AND FLAG = 'Y';\r\nCOUNTER = 0;\r\nEND;\r\n"; break;
      case 3: text += "SET MAP1 PAGE, ALARM;\r\n"; break;
      default: text += "CALL PROG1 ARG-1, ARG-2 (NONTVL;\r\n"; break;
    }
  }
  return text;
}

void cmnParse(benchmark::State& state, uint8_t kind, int statements) {
  std::string text = plainStatements(statements);
  // The text is built before the loop; the parse and the release of what it hands back are both
  // timed.
  for (auto _ : state) {
    void* list = nullptr;
    CommentCell* comments = nullptr;
    ArenaBlock* arena = nullptr;
    ArenaBlock* messageArena = nullptr;
    MessageRecord* messages = nullptr;
    ParseResult* result = nullptr;
    uint32_t code = CmnParse(text.data(), 0xFFFFFFFFu, 0xFFFFFFFFu, kind, 0, 0, nullptr, &list, &comments, &arena,
                             &messageArena, &messages, &result);
    // Read-only: the read-write form lets GCC place the value in a stack slot of its
    // own under the address sanitizer, and the check below then reads a stale one.
    benchmark::DoNotOptimize(std::as_const(code));
    // Released before the code is tested, so a failed pass gives back its memory as well.
    CmnParseFree(&arena, &messageArena, &result);
    if (code != 0) state.SkipWithError("the text does not parse cleanly");
  }
  state.SetItemsProcessed(state.iterations() * statements);
}

void bisonParse(benchmark::State& state, int statements) {
  std::string text = plainStatements(statements);
  for (auto _ : state) {
    ParserTexts texts;
    texts.text = text.c_str();
    auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
    ParserSetup setup;
    setup.texts = &texts;
    setup.result = result;
    uint32_t rc = parserOpen(setup, &gControl, &gLexer);
    TokenRecord first{};
    // The first token is read and dropped here, so yyparse starts after it. It runs only when both
    // the opening and this read succeed; otherwise r is -1 and the pass is reported as rejected.
    if (rc == 0) rc = QYWPLTKN(gControl, gLexer, &first);
    int r = rc == 0 ? yyparse() : -1;
    benchmark::DoNotOptimize(std::as_const(r));
    // Closing hands the two arenas to the caller, who frees them together with the result
    // allocated above.
    ParserOutputs out = parserClose(gControl, gLexer);
    KmxFreeMem(&out.arenaFirst);
    KmxFreeMem(&out.messageArena);
    CmnFree(result);
    if (r != 0) state.SkipWithError("bison rejects the text");
  }
  state.SetItemsProcessed(state.iterations() * statements);
}

// 10,000 statements: CmnParse without checks, with checks, and bison over the same lexer.
void BM_CmnParseKind2(benchmark::State& state) { cmnParse(state, 2, 10000); }
void BM_CmnParseKind0(benchmark::State& state) { cmnParse(state, 0, 10000); }
void BM_BisonSameLexer(benchmark::State& state) { bisonParse(state, 10000); }
BENCHMARK(BM_CmnParseKind2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CmnParseKind0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BisonSameLexer)->Unit(benchmark::kMillisecond);

// 50 statements: the set-up of each call weighs in.
void BM_CmnParseKind2Small(benchmark::State& state) { cmnParse(state, 2, 50); }
void BM_CmnParseKind0Small(benchmark::State& state) { cmnParse(state, 0, 50); }
void BM_BisonSameLexerSmall(benchmark::State& state) { bisonParse(state, 50); }
BENCHMARK(BM_CmnParseKind2Small)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CmnParseKind0Small)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BisonSameLexerSmall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
