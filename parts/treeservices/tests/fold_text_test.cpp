// Folding gives what the straightforward fold gives (each stretch between stops
// upper-cased through NLS_StrUpper on a copy of its own), byte for byte, in
// every locale the machine has and under single- and double-byte settings.
#include <gtest/gtest.h>
#include <locale.h>

#include <cctype>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "fold_reference.h"
#include "zvqcmn40.h"

namespace {

// --- settings and text -------------------------------------------------------

struct Record {
  const char* name;
  uint32_t dbcs;
  uint8_t lead[20];
  uint8_t upper[20];
  uint8_t lower[20];
};

const Record kRecords[] = {
    {"single-byte", 0, {}, {}, {}},
    // Full-width letters as the double-byte case pairs.
    {"double-byte", 1, {0x81, 0x9F, 0xE0, 0xFC}, {0x82, 0x60, 0x82, 0x79}, {0x82, 0x81, 0x82, 0x9A}},
    // Case pairs whose upper letter is again a lower one: the table step must
    // be taken once.
    {"double-byte, upper letters lower again", 1, {0x81, 0x9F, 0xE0, 0xFC}, {0x82, 0x82, 0x82, 0x9B},
     {0x82, 0x81, 0x82, 0x9A}},
    // Lead bytes that the single-byte step makes (upper-case letters) and
    // quotes and the slash as lead bytes.
    {"lead bytes made by the case step", 1, {0x22, 0x2F, 0x41, 0x4A}, {0x41, 0x31, 0x41, 0x3A},
     {0x41, 0x30, 0x41, 0x39}},
    // Lead ranges while double-byte support is off: only the stop search pairs them.
    {"lead bytes, double-byte off", 0, {0x81, 0x9F, 0xE0, 0xFC}, {}, {}},
};

void setRecord(const Record& r) {
  NlsSettings s{};
  s.dbcs = r.dbcs;
  std::memcpy(s.leadByteRanges, r.lead, sizeof r.lead);
  std::memcpy(s.upperRanges, r.upper, sizeof r.upper);
  std::memcpy(s.lowerRanges, r.lower, sizeof r.lower);
  std::memcpy(s.nationalChars, "#@$^~.", 6);
  ASSERT_EQ(CmnInitialize(&s), 0u);
}

void setSingleByte() { setRecord(kRecords[0]); }

// Text made of statement pieces, quotes, comment starts, line ends, letters of
// several scripts in UTF-8, double-byte pairs (with quote, ";" and CR values as
// second bytes) and arbitrary bytes.
std::string generated(std::mt19937& rng) {
  static const char* const kPieces[] = {
      "move ", "if a = b", "i", "I", "x", "z", " ", " ", "'", "'", "\"", "\"", "''", "\"\"", "/*", "/",
      ";", "\r\n", "\r", "\n", "*/", "\xC4\xB1" /* dotless i */, "\xC4\xB0" /* dotted capital I */,
      "\xC5\x9F", "\xC3\xA9", "\xC3\x9F", "\xC5\xBF" /* long s */, "\xC7\x86", "\xE2\x82\xAC",
      "\xE1\xBC\x80" /* a lower-case letter of three bytes */, "\xF0\x9F\x98\x80",
      "\x82\x81", "\x82\x82", "\x82\x9A", "a1", "A0", "\x81\x22", "\x81\x27", "\x81;", "\x81\r", "\x82\x60",
      "\xE0\x61", "\x8E\xB1", "\xA4\xA2", "\xDD", "\xFD", "\xFF", "\x80"};
  std::uniform_int_distribution<size_t> piece(0, std::size(kPieces) - 1);
  std::uniform_int_distribution<int> count(0, 40), byte(1, 255), coin(0, 7);
  std::string text;
  for (int n = count(rng); n > 0; --n) {
    if (coin(rng) == 0)
      text += static_cast<char>(byte(rng));
    else
      text += kPieces[piece(rng)];
  }
  if (coin(rng) == 0 && !text.empty()) text[rng() % text.size()] = 0;  // a NUL ends the text early
  return text;
}

// Compares the fold with the straightforward one on generated text under each
// record; the fold works on an exact-size buffer, so a read past it is caught.
void compareOnGeneratedText(uint32_t seed) {
  std::mt19937 rng(seed);
  for (const Record& r : kRecords) {
    SCOPED_TRACE(r.name);
    setRecord(r);
    for (int i = 0; i < 600; ++i) {
      const std::string source = generated(rng);
      const uint32_t length = source.empty() ? 0 : static_cast<uint32_t>(source.size() - rng() % 3 % source.size());
      std::string expected = source;
      fold_reference::referenceFold(expected.data(), length);
      std::vector<char> actual(source.begin(), source.end());
      CmnFoldStmtText(actual.data(), length);
      ASSERT_EQ(std::string(actual.begin(), actual.end()), expected)
          << "text " << i << ": " << ::testing::PrintToString(source);
    }
  }
  setSingleByte();
}

// Sets the C library's character type for one test and puts the old one back.
class InLocale : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_CTYPE, nullptr);
    if (std::setlocale(LC_CTYPE, GetParam()) == nullptr) GTEST_SKIP() << "locale " << GetParam() << " is not installed";
  }
  void TearDown() override {
    std::setlocale(LC_CTYPE, saved_.c_str());
    setSingleByte();
  }
  std::string saved_;
};

TEST_P(InLocale, FoldEqualsTheStraightforwardFold) { compareOnGeneratedText(45); }

// A Turkish locale (its dotted and dotless i), UTF-8, single-byte and
// double-byte encodings whose second bytes can look like letters or quotes.
INSTANTIATE_TEST_SUITE_P(Locales, InLocale,
                         ::testing::Values("C", "C.UTF-8", "tr_TR.UTF-8", "tr_TR.ISO-8859-9", "tr_TR",
                                           "de_DE.ISO-8859-1", "ja_JP.SJIS", "ja_JP.EUC-JP", "zh_CN.GB18030",
                                           "zh_TW.BIG5"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// The fold follows a change of locale between calls, of the program's
// (setlocale) and of the thread's (uselocale).
TEST(FoldText, FollowsTheLocale) {
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8 == static_cast<locale_t>(0)) GTEST_SKIP() << "locale C.UTF-8 is not installed";
  setSingleByte();
  const std::string source = "caf\xC3\xA9 = 'caf\xC3\xA9';";
  const std::string inC = "CAF\xC3\xA9 = 'CAF\xC3\xA9';";  // no letters beyond ASCII in C
  const std::string inUtf8 = "CAF\xC3\x89 = 'CAF\xC3\x89';";
  auto fold = [&] {
    std::string text = source;
    CmnFoldStmtText(text.data(), static_cast<uint32_t>(text.size()));
    return text;
  };
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  std::setlocale(LC_CTYPE, "C");
  EXPECT_EQ(fold(), inC);
  locale_t before = uselocale(utf8);
  EXPECT_EQ(fold(), inUtf8);
  uselocale(before);
  EXPECT_EQ(fold(), inC);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") != nullptr) {
    EXPECT_EQ(fold(), inUtf8);
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(fold(), inC);
  }
  std::setlocale(LC_CTYPE, saved.c_str());
  freelocale(utf8);
}

// The fold follows a change of the double-byte settings between calls.
TEST(FoldText, FollowsTheSettings) {
  const Record otherRow = {"letters in another row", 1, {0x81, 0x9F, 0xE0, 0xFC}, {0x88, 0x60, 0x88, 0x79},
                           {0x88, 0x81, 0x88, 0x9A}};
  struct {
    const Record& record;
    std::string in, out;
  } cases[] = {
      {kRecords[0], "\x82\x81\x88\x81 x", "\x82\x81\x88\x81 X"},
      {kRecords[1], "\x82\x81\x88\x81 x", "\x82\x60\x88\x81 X"},  // the full-width a becomes A
      {otherRow, "\x82\x81\x88\x81 x", "\x82\x81\x88\x60 X"},
      {kRecords[0], "\x82\x81\x88\x81 x", "\x82\x81\x88\x81 X"},
  };
  for (const auto& c : cases) {
    setRecord(c.record);
    std::string text = c.in;
    CmnFoldStmtText(text.data(), static_cast<uint32_t>(text.size()));
    EXPECT_EQ(text, c.out) << c.record.name;
  }
  setSingleByte();
}

}  // namespace
