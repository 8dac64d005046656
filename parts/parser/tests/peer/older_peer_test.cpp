// QYWSMMS against bison's generalized parser of the older statement grammar:
// generated sentences and their one-token mutations, read by the older lexer,
// go to both; bison accepts exactly when QYWSMMS files no repair message.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "grammar.h"
#include "parser_fixture.h"
#include "parser_internal.h"
#include "sentences.h"
#include "zvqcmn40.h"

extern "C" {
#include "older_peer.h"

void lalr_trace(int production);
int yylex(void);
void yyerror(const char* message);
}

namespace {

constexpr int kEof = 209;
constexpr int kIdentifier = 131, kInteger = 134, kReal = 137, kString = 138, kDbcs = 139, kError = 207,
              kOption = 208;

// yylex takes no arguments, so the token stream and the read position reach it through these
// globals. bisonRun resets all three before each parse.
std::vector<int> gStream;
size_t gNext = 0;
bool gAmbiguous = false;

static_assert(t208 - t1 == 207, "the export declares every terminal but the end of input, in order");

}  // namespace

extern "C" {
// This test compares acceptance alone, so the productions bison reports are dropped.
void lalr_trace(int /*production*/) {}
// Grammar terminals count from 1 and bison's codes from t1, so terminal 1 becomes t1 and 131
// becomes t131. Once the stream is used up, 0 tells bison that the input has ended.
int yylex(void) { return gNext < gStream.size() ? t1 + gStream[gNext++] - 1 : 0; }
void yyerror(const char* message) {
  // Other messages can be ignored, since a plain syntax error already shows in the result of
  // yyparse.
  if (std::strstr(message, "ambiguous") != nullptr) gAmbiguous = true;
}
}

namespace {

// bison's verdict; an ambiguity it reports counts as acceptance.
struct BisonRun {
  bool accepted = false;
  bool ambiguous = false;
};

BisonRun bisonRun(const std::vector<int>& tokens) {
  gStream = tokens;
  gNext = 0;
  gAmbiguous = false;
  BisonRun r;
  // yyparse returns nonzero for an unresolved ambiguity as well as for a syntax error; the flag
  // tells the two apart.
  r.accepted = yyparse() == 0 || gAmbiguous;
  r.ambiguous = gAmbiguous;
  return r;
}

// The token numbers of the older lexer, or nothing when the lexer files a message.
bool olderTokens(const std::string& text, std::vector<int>* out) {
  ParserTexts texts;
  texts.mode = 1;
  texts.text = text.c_str();
  auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  std::memset(result, 0, sizeof *result);
  ParserSetup setup;
  setup.texts = &texts;
  setup.result = result;
  setup.dialect = &kOlderDialect;
  ParserControl* control = nullptr;
  LexerState* lexer = nullptr;
  uint32_t rc = parserOpen(setup, &control, &lexer);
  TokenRecord t{};
  if (rc == 0) rc = QYWSMTKN(control, lexer, &t);  // the driver's first read: the start of the text
  // The end token is not stored, because yylex reports the end of the stream by itself.
  while (rc == 0) {
    rc = QYWSMTKN(control, lexer, &t);
    if (rc != 0 || t.number == kEof) break;
    out->push_back(t.number);
  }
  ParserOutputs o = parserClose(control, lexer);
  // Any filed message makes the text unfit for comparison, whatever its number. The list is tested
  // before its arena is freed, and after a false result out may hold the tokens read so far.
  bool clean = rc == 0 && o.messageList == nullptr;
  CmnFree(result);
  KmxFreeMem(&o.arenaFirst);
  KmxFreeMem(&o.messageArena);
  return clean;
}

// Runs the whole older parser on the text and decides from two things, the return code and the
// filed messages. Code 8 alone still counts as accepted, but code 8 together with message 2005
// does not, and a code such as 12 is refused whatever the messages say.
bool olderAccepts(const std::string& text) {
  // The descriptor is given a pointer to writable characters, so it gets a copy and the caller's
  // text stays as it was.
  std::string copy = text;
  ParseTextsMode1 d{};
  d.first = copy.data();
  uint8_t notSign = 0;
  void* list = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  MessageRecord* messages = nullptr;
  auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  uint32_t code = 0;
  QYWSMMS(0, &d, 3, 1, 2000, 0, 0, "#@$^~.", &notSign, &list, &comments, &arena, &messageArena, &messages,
          result, &code);
  bool accepted = code == 0 || code == 8;
  for (const parser_test::Message& m : parser_test::collectMessages(messages))
    if (m.number == 2004 || m.number == 2005 || m.number == 2006) accepted = false;
  CmnFree(result);
  // The arena pointers start as null and are filled through the call, so each is freed only if it
  // was set. The messages were copied and examined above, before this point.
  if (arena != nullptr) KmxFreeMem(&arena);
  if (messageArena != nullptr) KmxFreeMem(&messageArena);
  return accepted;
}

TEST(OlderPeer, GeneratedSentencesAndMutations) {
  lalr::Grammar g = lalr::readGrammarFile(OLDER_GRAMMAR);
  parser_peer::Sentences sentences(
      g, parser_peer::Vocabulary{kIdentifier, kInteger, kReal, kString, {kEof, kError, kOption, kDbcs}});
  // The fixed seed makes every run produce the same sentences, so a reported difference can be
  // reproduced. Adding or removing a draw anywhere shifts all later texts.
  std::mt19937 random(31);
  std::vector<int> terminals;
  for (int t = 1; t <= g.terminalCount; ++t)
    if (sentences.usable(t)) terminals.push_back(t);
  int compared = 0, accepted = 0;
  std::vector<std::string> ambiguous;
  for (int i = 0; i < 600; ++i) {
    std::vector<std::string> words = sentences.make(random, 1 + static_cast<int>(random() % 3));
    std::vector<std::vector<std::string>> texts = {words};
    for (int m = 0; m < 3 && !words.empty(); ++m) {
      // Each mutation starts again from the original words, so it is one change away from the
      // sentence and not from the previous mutation.
      std::vector<std::string> mutated = words;
      size_t at = random() % mutated.size();
      // For the words A = B ; and position 1, the cases give A B ; or A = = B ; or a random
      // terminal in place of the equals sign. That terminal can happen to be the same word, which
      // leaves the text unchanged.
      switch (random() % 3) {
        case 0: mutated.erase(mutated.begin() + static_cast<long>(at)); break;
        case 1: mutated.insert(mutated.begin() + static_cast<long>(at), mutated[at]); break;
        default: mutated[at] = sentences.spelling(terminals[random() % terminals.size()], random); break;
      }
      texts.push_back(mutated);
    }
    for (const auto& w : texts) {
      std::string text = parser_peer::join(w);
      std::vector<int> numbers;
      // Both parsers are compared on token sequences, so a text the lexer complains about is left
      // out and not counted.
      if (!olderTokens(text, &numbers)) continue;
      BisonRun theirs = bisonRun(numbers);
      bool ours = olderAccepts(text);
      ++compared;
      accepted += theirs.accepted;
      if (theirs.ambiguous) ambiguous.push_back(text);
      if (theirs.accepted != ours)
        ADD_FAILURE() << "\"" << text << "\": bison " << (theirs.accepted ? "accepts" : "rejects") << ", ours "
                      << (ours ? "accepts" : "rejects");
    }
  }
  for (const std::string& text : ambiguous) std::printf("ambiguous for bison: %s\n", text.c_str());
  std::printf("compared %d, bison accepted %d, ambiguous %zu\n", compared, accepted, ambiguous.size());
  // The 600 rounds give at most 2400 texts. These bounds make the test fail if the lexer filter or
  // the generator leaves too little to compare, when agreement would mean little.
  EXPECT_GT(compared, 1500);
  EXPECT_GT(accepted, 500);
}

// The places where the older grammar needs a decision: both parsers accept each
// text (our parser takes one reading; bison may report the ambiguity).
TEST(OlderPeer, DecisionPlacesAreAccepted) {
  const char* texts[] = {
      "IF (A = B);",       "IF(1) = 2;",         "WHILE (A) = 1;",  "IF F IS EOF;",      "IF QYWAID IS PF3;",
      "IF QYWAID IS NUMERIC;", "SET M EMPTY, SCAN;", "SET M EMPTY, PAGE;", "MOVEA A TO FOR 5;", "MOVEA A TO FOR;",
      "A = B (R;",         "A = B(R);",
  };
  for (const char* text : texts) {
    std::vector<int> numbers;
    // These texts are fixed, so a lexer message is a failure here and not a reason to skip. ASSERT
    // ends the test at that text, while the EXPECT checks below let the remaining texts run.
    ASSERT_TRUE(olderTokens(text, &numbers)) << text;
    BisonRun theirs = bisonRun(numbers);
    EXPECT_TRUE(theirs.accepted) << text;
    EXPECT_TRUE(olderAccepts(text)) << text;
    if (theirs.ambiguous) std::printf("ambiguous for bison: %s\n", text);
  }
}

}  // namespace
