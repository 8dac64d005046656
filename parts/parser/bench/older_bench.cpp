// The older statement language: QYWSMMS on 10,000 statements and on 50 (where the
// set-up of each call weighs in), against bison's generalized parser of the same
// grammar in the same run: once reading the older lexer as it goes (what QYWSMMS
// does too) and once reading the tokens that lexer produced before the timing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "zvqcmn40.h"

#ifdef OLDER_BENCH_BISON
#include "parser_internal.h"

extern "C" {
#include "older_peer.h"
void lalr_trace(int production);
int yylex(void);
void yyerror(const char* message);
}

namespace {

constexpr int kOlderEof = 209;

// What bison's yylex reads: the live lexer session, or a token list when it is null.
ParserControl* gControl = nullptr;
LexerState* gLexer = nullptr;
const std::vector<int>* gTokens = nullptr;
size_t gNext = 0;

}  // namespace

extern "C" {
void lalr_trace(int /*production*/) {}
int yylex(void) {
  if (gControl == nullptr) return gNext < gTokens->size() ? t1 + (*gTokens)[gNext++] - 1 : 0;
  TokenRecord t{};
  if (QYWSMTKN(gControl, gLexer, &t) != 0 || t.number == kOlderEof) return 0;
  return t1 + t.number - 1;
}
void yyerror(const char* /*message*/) {}
}
#endif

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

#ifdef OLDER_BENCH_BISON
// A lexer session over the text as the main procedure opens it, past the start of
// the text (the driver's first read).
struct OlderLexer {
  ParserTexts texts;
  ParseResult* result = nullptr;
  ParserControl* control = nullptr;
  LexerState* lexer = nullptr;
  uint32_t rc = 0;

  explicit OlderLexer(const std::string& text) {
    texts.mode = 1;
    texts.text = text.c_str();
    result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
    std::memset(result, 0, sizeof *result);
    ParserSetup setup;
    setup.texts = &texts;
    setup.result = result;
    setup.dialect = &kOlderDialect;
    rc = parserOpen(setup, &control, &lexer);
    TokenRecord first{};
    if (rc == 0) rc = QYWSMTKN(control, lexer, &first);
  }
  ~OlderLexer() {
    ParserOutputs out = parserClose(control, lexer);
    KmxFreeMem(&out.arenaFirst);
    KmxFreeMem(&out.messageArena);
    CmnFree(result);
  }
  OlderLexer(const OlderLexer&) = delete;
  OlderLexer& operator=(const OlderLexer&) = delete;
};

// bison reading the older lexer as it goes.
void bisonSameLexer(benchmark::State& state, int statements) {
  std::string text = plainStatements(statements);
  for (auto _ : state) {
    OlderLexer session(text);
    gControl = session.control;
    gLexer = session.lexer;
    int r = session.rc == 0 ? yyparse() : -1;
    gControl = nullptr;
    gLexer = nullptr;
    // Read-only: the read-write form lets GCC place the value in a stack slot of its
    // own under the address sanitizer, and the check below then reads a stale one.
    benchmark::DoNotOptimize(std::as_const(r));
    if (r != 0) state.SkipWithError("bison rejects the text");
  }
  state.SetItemsProcessed(state.iterations() * statements);
}

// bison reading the token numbers the older lexer produced before the timing.
void bisonPreLexed(benchmark::State& state, int statements) {
  std::string text = plainStatements(statements);
  std::vector<int> tokens;
  {
    OlderLexer session(text);
    TokenRecord t{};
    uint32_t rc = session.rc;
    while (rc == 0 && (rc = QYWSMTKN(session.control, session.lexer, &t)) == 0 && t.number != kOlderEof)
      tokens.push_back(t.number);
    if (rc != 0) {
      state.SkipWithError("the lexer rejects the text");
      return;
    }
  }
  gTokens = &tokens;
  for (auto _ : state) {
    gNext = 0;
    int r = yyparse();
    benchmark::DoNotOptimize(std::as_const(r));
    if (r != 0) state.SkipWithError("bison rejects the text");
  }
  gTokens = nullptr;
  state.SetItemsProcessed(state.iterations() * statements);
}

void BM_OlderBisonSameLexer(benchmark::State& state) { bisonSameLexer(state, 10000); }
void BM_OlderBisonPreLexed(benchmark::State& state) { bisonPreLexed(state, 10000); }
BENCHMARK(BM_OlderBisonSameLexer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OlderBisonPreLexed)->Unit(benchmark::kMillisecond);

void BM_OlderBisonSameLexerSmall(benchmark::State& state) { bisonSameLexer(state, 50); }
void BM_OlderBisonPreLexedSmall(benchmark::State& state) { bisonPreLexed(state, 50); }
BENCHMARK(BM_OlderBisonSameLexerSmall)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OlderBisonPreLexedSmall)->Unit(benchmark::kMicrosecond);
#endif

}  // namespace

BENCHMARK_MAIN();
