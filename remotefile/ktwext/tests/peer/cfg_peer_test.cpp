// The configuration parser against byacc's parser of the same grammar file: on
// the corpus (tokens from our scanner), on generated sentences and on their
// one-token mutations, both accept or reject alike, reduce the same rules in the
// same order and report syntax errors at the same points. Both raise a syntax
// error from the actions that find a required keyword missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "cfglang.h"
#include "sentences.h"

extern "C" {
int ktwpeerparse(void);
int ktwpeerlex(void);
void ktwpeererror(const char*);
int lalr_trace(int production);
}

namespace {

namespace fs = std::filesystem;
using namespace ktwext::cfg;

constexpr int kSyntaxError = -1;
constexpr int kStackOverflow = -2;
constexpr int kOtherTerminal = 36;

// Sentences hold terminal numbers plus 256, as the peer's tokens are numbered.
std::vector<int> g_tokens;
size_t g_next = 0;
std::vector<int>* g_trace = nullptr;

struct Outcome {
  int result = -2;
  std::vector<int> trace;
  bool operator==(const Outcome& o) const { return result == o.result && trace == o.trace; }
};

// The scanner token our driver is given for a terminal.
int scannerToken(int terminal) {
  static const char kCharacters[] = "();,.";
  if (terminal >= 31 && terminal <= 35) return kCharacters[terminal - 31];
  if (terminal == kOtherTerminal) return '!';
  return terminal + 256;
}

Outcome runPeer(const std::vector<int>& tokens) {
  Outcome o;
  g_tokens = tokens;
  g_next = 0;
  g_trace = &o.trace;
  o.result = ktwpeerparse() == 0 ? 0 : 1;
  return o;
}

Outcome runOurs(const std::vector<int>& tokens) {
  Outcome o;
  g_tokens = tokens;
  g_next = 0;
  g_trace = &o.trace;
  ParserHooks& h = parserHooks();
  h.next = [] { return g_next < g_tokens.size() ? scannerToken(g_tokens[g_next++] - 256) : 0; };
  h.reduced = [](int p) {
    g_trace->push_back(p);
    return reportsMissingKeyword(p);
  };
  h.syntaxError = [](const char* text) {
    g_trace->push_back(std::string(text) == "syntax error" ? kSyntaxError : kStackOverflow);
  };
  h.skipActions = true;
  o.result = runParser() == 0 ? 0 : 1;
  h = ParserHooks{};
  return o;
}

std::string show(const std::vector<int>& tokens) {
  std::string s;
  for (int t : tokens) s += std::to_string(t) + " ";
  return s;
}

// The tokens of a source file from our scanner, as terminals plus 256.
std::vector<int> scanFile(const fs::path& path) {
  std::vector<int> out;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return out;
  ktwyyin = f;
  ktwInitParse(path.c_str());
  TokenValue value;
  ::testing::internal::CaptureStdout();
  for (int t; (t = scanToken(&value)) != 0;) out.push_back(terminalOf(t) + 256);
  ::testing::internal::GetCapturedStdout();
  std::fclose(f);
  ktwyyin = nullptr;
  return out;
}

TEST(CfgPeer, CorpusParsesAlike) {
  setenv("KTWTEST", "1", 1);
  int files = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(TEST_DATA_DIR) / "cfg")) {
    SCOPED_TRACE(entry.path().string());
    std::vector<int> tokens = scanFile(entry.path());
    Outcome ours = runOurs(tokens), peer = runPeer(tokens);
    EXPECT_TRUE(ours == peer) << show(tokens);
    if (entry.path().filename() == "full.cfg") {
      EXPECT_EQ(ours.result, 0);
      for (int step : ours.trace) EXPECT_NE(step, kSyntaxError);
    }
    ++files;
  }
  EXPECT_GE(files, 4);
}

TEST(CfgPeer, SentencesAndMutationsParseAlike) {
  lalr::SentenceMaker gen(KTWCFG_GRAMMAR_PATH);
  std::mt19937 rng(20261217);
  int accepted = 0, rejected = 0, missing = 0;
  for (int i = 0; i < 600; ++i) {
    std::vector<int> s = gen.make(rng);
    if (s.size() > 400) continue;
    Outcome ours = runOurs(s), peer = runPeer(s);
    ASSERT_TRUE(ours == peer) << show(s);
    ++accepted;
    for (int step : ours.trace) missing += reportsMissingKeyword(step) ? 1 : 0;
    for (int m = 0; m < 4; ++m) {
      std::vector<int> t = s;
      if (t.empty()) break;
      size_t at = rng() % t.size();
      int token = 257 + static_cast<int>(rng() % kOtherTerminal);
      if (m == 0) t.erase(t.begin() + static_cast<long>(at));
      if (m == 1) t.insert(t.begin() + static_cast<long>(at), token);
      if (m >= 2) t[at] = token;
      Outcome a = runOurs(t), b = runPeer(t);
      ASSERT_TRUE(a == b) << show(t);
      rejected += a.result != 0 ? 1 : 0;
    }
  }
  EXPECT_GT(accepted, 300);
  EXPECT_GT(rejected, 50);
  EXPECT_GT(missing, 50);
}

}  // namespace

extern "C" {
int ktwpeerlex(void) { return g_next < g_tokens.size() ? g_tokens[g_next++] : 0; }
void ktwpeererror(const char* text) {
  g_trace->push_back(std::string(text) == "syntax error" ? kSyntaxError : kStackOverflow);
}
int lalr_trace(int production) {
  g_trace->push_back(production);
  return reportsMissingKeyword(production) ? 1 : 0;
}
}
