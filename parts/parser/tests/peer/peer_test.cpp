// Our parser against bison's generalized parser of the same grammar: generated
// sentences and their one-token mutations, read by our lexer, go to both; bison
// accepts exactly when our parse (kind 3) needs no repair, and accepted texts reduce
// the same productions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "grammar.h"
#include "parser_fixture.h"
#include "sentences.h"
#include "ywtabl1.h"
#include "zvqcmn40.h"

extern "C" {
#include "current_peer.h"

void lalr_trace(int production);
int yylex(void);
void yyerror(const char* message);
}

namespace {

constexpr int kEof = 163;
constexpr int kIdentifier = 131, kInteger = 134, kReal = 137, kString = 138, kDbcs = 141, kError = 161,
              kOption = 162;

// Input and output of one bison parse: yylex reads the stream, lalr_trace appends to the trace.
// bisonRun clears them first, so a trace never mixes two texts.
std::vector<int> gStream;
size_t gNext = 0;
std::vector<int> gTrace;

// bison numbers the tokens t1 to t162 in their declaration order.
static_assert(t162 - t1 == 161, "the export declares every terminal but the end of input, in order");

}  // namespace

extern "C" {
void lalr_trace(int production) { gTrace.push_back(production); }
// Maps terminal n to t1 + n - 1, which relies on the unbroken numbering asserted above; 0 marks
// the end of input.
int yylex(void) { return gNext < gStream.size() ? t1 + gStream[gNext++] - 1 : 0; }
void yyerror(const char* /*message*/) {}
}

namespace {

struct PeerRun {
  bool accepted = false;
  std::vector<int> reductions;  // of the productions with an action
};

PeerRun bisonRun(const std::vector<int>& tokens) {
  gStream = tokens;
  gNext = 0;
  gTrace.clear();
  PeerRun r;
  // Unlike the test of the older grammar, an ambiguity gets no special treatment here: a nonzero
  // result counts as rejection.
  r.accepted = yyparse() == 0;
  // bison's trace can name productions without an action, which our recording does not hold, so
  // they are filtered out before comparing. Productions count from 1 and the flag table from 0,
  // hence p - 1.
  for (int p : gTrace)
    if (YWTABL1_REDUCTION_FLAGS[p - 1]) r.reductions.push_back(p);
  return r;
}

PeerRun ourRun(const std::string& text) {
  parser_test::Options options;
  options.parseKind = 3;
  parser_test::Outcome o = parser_test::parse(text.c_str(), options);
  PeerRun r;
  r.accepted = o.code == 0;
  // A zero code is not enough, as a repaired parse is recognised by these message numbers.
  for (const parser_test::Message& m : o.messages)
    if (m.number == 2004 || m.number == 2005 || m.number == 2006) r.accepted = false;
  // The recorded 16-bit numbers are widened to int so that both runs hold the same vector type and
  // can be compared directly.
  r.reductions.assign(o.reductions.begin(), o.reductions.end());
  return r;
}

TEST(ParserPeer, GeneratedSentencesAndMutations) {
  lalr::Grammar g = lalr::readGrammarFile(PARSER_GRAMMAR);
  parser_peer::Sentences sentences(
      g, parser_peer::Vocabulary{kIdentifier, kInteger, kReal, kString, {kEof, kError, kOption, kDbcs}});
  std::mt19937 random(28);
  std::vector<int> terminals;
  for (int t = 1; t <= g.terminalCount; ++t)
    if (sentences.usable(t)) terminals.push_back(t);
  int compared = 0, accepted = 0;
  std::map<std::string, int> differences;
  for (int i = 0; i < 600; ++i) {
    std::vector<std::string> words = sentences.make(random, 1 + static_cast<int>(random() % 3));
    std::vector<std::vector<std::string>> texts = {words};
    for (int m = 0; m < 3 && !words.empty(); ++m) {
      // A fresh copy of the sentence each time keeps every mutated text to a single change.
      std::vector<std::string> mutated = words;
      size_t at = random() % mutated.size();
      switch (random() % 3) {
        case 0: mutated.erase(mutated.begin() + static_cast<long>(at)); break;
        case 1: mutated.insert(mutated.begin() + static_cast<long>(at), mutated[at]); break;
        default: mutated[at] = sentences.spelling(terminals[random() % terminals.size()], random); break;
      }
      texts.push_back(mutated);
    }
    for (const auto& w : texts) {
      std::string text = parser_peer::join(w);
      std::vector<parser_test::Message> lexerMessages;
      std::vector<parser_test::Token> tokens = parser_test::tokenize(text.c_str(), {}, &lexerMessages);
      if (!lexerMessages.empty()) continue;
      std::vector<int> numbers;
      for (const parser_test::Token& t : tokens)
        if (t.number != kEof) numbers.push_back(t.number);
      PeerRun theirs = bisonRun(numbers);
      PeerRun ours = ourRun(text);
      ++compared;
      accepted += theirs.accepted;
      // Reductions are compared only for texts bison accepts, since a rejected parse stops partway
      // and its trace has no fixed counterpart. If both sides accept but one reduced 12, 40 and
      // the other 12, 41, the failure text says "accepts" twice; that means the reductions differ.
      if (theirs.accepted != ours.accepted || (theirs.accepted && theirs.reductions != ours.reductions)) {
        ++differences[text];
        ADD_FAILURE() << "\"" << text << "\": bison " << (theirs.accepted ? "accepts" : "rejects") << ", ours "
                      << (ours.accepted ? "accepts" : "rejects");
      }
    }
  }
  // Guards against a run that passes because nearly every text was skipped or rejected.
  EXPECT_GT(compared, 1500);
  EXPECT_GT(accepted, 500);
}

}  // namespace
