// The formatter against the parse of the same text, and folding against a
// plain upper-casing loop over the same bytes.
#include <benchmark/benchmark.h>

#include <cctype>
#include <cstring>
#include <string>

#include "zvqcmn40.h"

namespace {

// These settings are made once per process. BM_FoldDoubleByte installs others, and a later call
// here would not put these back because the flag is already set.
void setUp() {
  static bool done = false;
  if (done) return;
  NlsSettings s{};
  std::memcpy(s.nationalChars, "#@$^~.", 6);
  CmnInitialize(&s);
  done = true;
}

// 10,000 statements with comments, nested IF and WHILE blocks.
std::string logic() {
  std::string text;
  // i grows by 4, giving 2,500 rounds and the names A0, A4 up to A9996.
  for (int i = 0; i < 10000; i += 4) {  // four statements a round
    text += "IF A" + std::to_string(i) + " = B; /* test " + std::to_string(i) + " */\r\n";
    text += "  MOVE X TO Y;\r\n";
    text += "  WHILE C < 3;\r\n    C = C + 1 * (D - E);\r\n  END;\r\n";
    text += "END;\r\n";
  }
  return text;
}

// Owns one parse: the constructor fills the pointers through CmnParse, and the destructor hands
// the arenas and the result to CmnParseFree. Do not copy an object, or the same pointers would be
// released twice.
struct Parsed {
  void* list = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  MessageRecord* messages = nullptr;
  ParseResult* result = nullptr;
  explicit Parsed(std::string& text) {
    CmnParse(text.data(), 0xFFFFFFFFu, 0xFFFFFFFFu, 2, 0, 1, nullptr, &list, &comments, &arena, &messageArena,
             &messages, &result);
  }
  ~Parsed() { CmnParseFree(&arena, &messageArena, &result); }
};

void BM_Parse(benchmark::State& state) {
  setUp();
  const std::string source = logic();
  for (auto _ : state) {
    // CmnParse takes a writable pointer, so each round parses its own copy. That copy and the
    // release in ~Parsed count towards the measured time.
    std::string text = source;
    Parsed p(text);
    benchmark::DoNotOptimize(p.list);
  }
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_Format(benchmark::State& state) {
  setUp();
  std::string text = logic();
  // One parse serves all rounds and must outlive the loop, as r points to its trees and comments;
  // the formatted text belongs to its round and is freed there.
  Parsed p(text);
  for (auto _ : state) {
    FormatRequest r{};
    r.trees = p.list;
    r.comments = p.comments;
    r.objectName = "";
    r.delimiter = "\r\n";
    r.levelMode = 1;
    CmnFormatStmtsFromTrees(&r);
    benchmark::DoNotOptimize(r.text);
    CmnFree(r.text);
  }
}
BENCHMARK(BM_Format)->Unit(benchmark::kMillisecond);

std::string megabyte() {
  std::string text;
  while (text.size() < (1u << 20)) text += "move 'ab' to x; rest of the line\r\nmove \"cd\" y /* c */\r\na = b + c;\r\n";
  return text;
}

void BM_Fold(benchmark::State& state) {
  setUp();
  const std::string source = megabyte();
  std::string text = source;
  for (auto _ : state) {
    // Folding works in place, so without this copy the second round would get text that is already
    // folded. BM_ToUpper makes the same copy, which keeps the two times comparable.
    std::memcpy(text.data(), source.data(), source.size());
    CmnFoldStmtText(text.data(), static_cast<uint32_t>(text.size()));
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_Fold)->Unit(benchmark::kMillisecond);

// The same megabyte with full-width letters in it, under double-byte settings.
void BM_FoldDoubleByte(benchmark::State& state) {
  setUp();
  NlsSettings s{};
  s.dbcs = 1;
  const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
  const uint8_t upper[] = {0x82, 0x60, 0x82, 0x79}, lower[] = {0x82, 0x81, 0x82, 0x9A};
  std::memcpy(s.leadByteRanges, lead, sizeof lead);
  std::memcpy(s.upperRanges, upper, sizeof upper);
  std::memcpy(s.lowerRanges, lower, sizeof lower);
  std::memcpy(s.nationalChars, "#@$^~.", 6);
  CmnInitialize(&s);
  std::string source;
  while (source.size() < (1u << 20))
    source += "move '\x82\x81\x82\x82' to x\x82\x83; rest\r\nmove \"\x82\x84\" y /* \x82\x85 */\r\na\x82\x86 = b + c;\r\n";
  std::string text = source;
  for (auto _ : state) {
    std::memcpy(text.data(), source.data(), source.size());
    CmnFoldStmtText(text.data(), static_cast<uint32_t>(text.size()));
    benchmark::DoNotOptimize(text.data());
  }
  // The single-byte settings are put back by hand, since setUp would return at its flag and
  // benchmarks run after this one would work under double-byte settings.
  NlsSettings single{};
  std::memcpy(single.nationalChars, "#@$^~.", 6);
  CmnInitialize(&single);
}
BENCHMARK(BM_FoldDoubleByte)->Unit(benchmark::kMillisecond);

void BM_ToUpper(benchmark::State& state) {
  const std::string source = megabyte();
  std::string text = source;
  for (auto _ : state) {
    std::memcpy(text.data(), source.data(), source.size());
    // Double-quoted text and comments are upper-cased too, which CmnFoldStmtText leaves alone. The
    // cast to unsigned char is needed because toupper is undefined for negative values other than
    // EOF.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ToUpper)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
