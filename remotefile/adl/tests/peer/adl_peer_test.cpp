// Our grammar driver against byacc's parser of the same grammar file: on the
// sample corpus (tokens from our scanner), on generated sentences and on their
// one-token mutations, both accept or reject alike, reduce the same rules in the
// same order and report syntax errors at the same points.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "adl_tree.h"
#include "sentences.h"

extern "C" {
// Feeds one token vector to two parsers in turn and compares the two Outcome records. Both read
// g_tokens through g_next and append to the vector behind g_trace, so parses run one after the
// other and each runner resets all three first. Reductions and syntax errors go into the same
// trace, so an error is compared by its place among the reductions. The corpus test gets its
// tokens from scanFile, the other from a sentence generator.
int adlpeerparse(void);
int adlpeerlex(void);
void adlpeererror(const char*);
void lalr_trace(int production);
}

namespace {

// Shares the trace with production numbers, so it must stay a value that no production has.
constexpr int kSyntaxError = -1;
std::vector<int> g_tokens;
size_t g_next = 0;
// Points at the trace of the Outcome local to the running runOurs or runPeer, and is meaningful
// only during that parse.
std::vector<int>* g_trace = nullptr;

struct Outcome {
  // Neither runner stores -2, so an Outcome that was not run cannot equal one that was.
  int result = -2;
  std::vector<int> trace;
  bool operator==(const Outcome& o) const { return result == o.result && trace == o.trace; }
};

Outcome runPeer(const std::vector<int>& tokens) {
  Outcome o;
  g_tokens = tokens;
  g_next = 0;
  g_trace = &o.trace;
  // Any nonzero return becomes 1, so the parsers are compared by accept or reject and not by their
  // particular failure codes.
  o.result = adlpeerparse() == 0 ? 0 : 1;
  return o;
}

Outcome runOurs(const std::vector<int>& tokens) {
  Outcome o;
  g_tokens = tokens;
  g_next = 0;
  g_trace = &o.trace;
  adl::ParserHooks& h = adl::parserHooks();
  h.next = [](void** value) {
    *value = nullptr;
    // 0 is the end of input. It is returned again on every further call without moving g_next, so
    // a parser may ask past the end.
    return g_next < g_tokens.size() ? g_tokens[g_next++] : 0;
  };
  h.reduced = [](int p) { g_trace->push_back(p); };
  h.syntaxError = [] { g_trace->push_back(kSyntaxError); };
  h.skipActions = true;
  o.result = adl::runParser() == 0 ? 0 : 1;
  // Puts the default hooks back, so a later parse in this process does not write through g_trace.
  h = adl::ParserHooks{};
  return o;
}

std::string show(const std::vector<int>& tokens) {
  std::string s;
  for (int t : tokens) s += std::to_string(t) + " ";
  return s;
}

// Tokens of a source file from our scanner.
std::vector<int> scanFile(const std::string& path) {
  std::vector<int> out;
  FmtInitMemHandler();
  fTerminate = 0;
  lLstOpt = 0;
  FILE* f = std::fopen(path.c_str(), "r");
  // The empty result is what the corpus test's ASSERT_FALSE turns into a failure that names the
  // file.
  if (!f) return out;
  adl::resetScanner(f, path.c_str());
  void* value = nullptr;
  for (int t; (t = adl::scanToken(&value)) != 0;) out.push_back(t);
  adl::closeScanner();
  std::fclose(f);
  FmtFreeMem();
  return out;
}

TEST(AdlPeer, CorpusParsesAlike) {
  ::setenv("ADLINC", TEST_DATA_DIR, 1);
  for (const char* name : {"types.adl", "struct.adl", "plans.adl", "include_main.adl"}) {
    std::vector<int> tokens = scanFile(std::string(TEST_DATA_DIR) + "/" + name);
    ASSERT_FALSE(tokens.empty()) << name;
    Outcome ours = runOurs(tokens), peer = runPeer(tokens);
    EXPECT_EQ(ours.result, 0) << name;
    EXPECT_TRUE(ours == peer) << name;
  }
}

TEST(AdlPeer, SentencesAndMutationsParseAlike) {
  lalr::SentenceMaker gen(ADL_GRAMMAR_PATH);
  // The fixed seed gives the same random sequence on each run, so a failing sentence can be
  // reproduced.
  std::mt19937 rng(20261217);
  int accepted = 0, rejected = 0;
  for (int i = 0; i < 400; ++i) {
    std::vector<int> s = gen.make(rng);
    if (s.size() > 400) continue;
    Outcome ours = runOurs(s), peer = runPeer(s);
    ASSERT_TRUE(ours == peer) << show(s);
    ASSERT_EQ(ours.result, 0) << show(s);
    ++accepted;
    for (int m = 0; m < 3; ++m) {
      std::vector<int> t = s;
      size_t at = rng() % t.size();
      // Draws a token from 257 to 377 (257 + 0..120), the span that inserted and replacing tokens
      // come from.
      int token = 257 + static_cast<int>(rng() % 121);
      if (m == 0) t.erase(t.begin() + static_cast<long>(at));
      if (m == 1) t.insert(t.begin() + static_cast<long>(at), token);
      if (m == 2) t[at] = token;
      Outcome a = runOurs(t), b = runPeer(t);
      ASSERT_TRUE(a == b) << show(t);
      // A mutant can still be a valid sentence, for example when the replacement equals the old
      // token, so rejections are counted and not asserted one by one.
      rejected += a.result != 0;
    }
  }
  // Sentences over 400 tokens are skipped without counting, so these floors stop the test from
  // passing on too few real comparisons.
  EXPECT_GT(accepted, 100);
  EXPECT_GT(rejected, 100);
}

}  // namespace

extern "C" {
int adlpeerlex(void) { return g_next < g_tokens.size() ? g_tokens[g_next++] : 0; }
void adlpeererror(const char*) { g_trace->push_back(kSyntaxError); }
void lalr_trace(int production) { g_trace->push_back(production); }
}
