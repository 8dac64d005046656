// Double-byte aware string operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <random>
#include <string>
#include <vector>

#include "cmn_internal.h"
#include "nls_fixture.h"
#include "zvqcmn40.h"

namespace {

// Two double-byte capitals, the small letter a, the double-byte blank.
const char kA[] = "\x82\x60";
const char kB[] = "\x82\x61";
const char kSmallA[] = "\x82\x81";
const char kBlank[] = "\x81\x40";

// Joining the pieces at run time keeps hex escapes apart from the text after them: an escape takes
// every hex digit that follows, so "\x0F" and "b" written as one literal would be read as the
// single value 0xFB.
std::string cat(std::initializer_list<std::string> parts) {
  std::string s;
  for (const auto& p : parts) s += p;
  return s;
}

using Nls = DoubleByteNls;

// In host form each double-byte run costs two shift bytes: kA kB takes 4 + 2 = 6. The fit is
// counted in text bytes without them and in whole characters: a room of 5 leaves 3 after the
// shifts, so one character, 2 bytes, fits. "ab" with kA needs 6, so a room of 5 takes only ab.
TEST_F(Nls, HostFormLengthAndFit) {
  EXPECT_EQ(NLS_StrLenSOSI(cat({kA, kB}).c_str()), 6u);
  EXPECT_EQ(NLS_StrLenSOSI(cat({"x", kA, "y"}).c_str()), 6u);
  EXPECT_EQ(NLS_StrLenSOSI(""), 0u);
  struct Case {
    std::string text;
    uint32_t room, fit;
  } cases[] = {
      {cat({kA, kB}), 3, 0}, {cat({kA, kB}), 4, 2}, {cat({kA, kB}), 5, 2}, {cat({kA, kB}), 6, 4},
      {cat({"ab", kA}), 5, 2}, {cat({"ab", kA}), 6, 4}, {"abc", 2, 2},     {"abc", 9, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(NLS_QueryStrNFit(c.text.c_str(), c.room), c.fit) << c.room;
  EXPECT_EQ(MIG_NLS_QueryStrNFit(cat({kA, kB}).c_str(), 4), 2u);
  EXPECT_EQ(MIG_NLS_StrLenSOSI(cat({kA, kB}).c_str()), 6u);
}

// With flag 0 only single-byte letters change; flag 1 also maps double-byte small letters through
// ausDbcsUpper.
TEST_F(Nls, UpperCasingNeverBreaksADoubleByteCharacter) {
  // kB's second byte is the single-byte "a": the C-library step must not touch it.
  std::string s = cat({"ab", kB, kSmallA, "z"});
  NLS_StrUpper(s.data(), 0);
  EXPECT_EQ(s, cat({"AB", kB, kSmallA, "Z"}));
  NLS_StrUpper(s.data(), 1);
  EXPECT_EQ(s, cat({"AB", kB, kA, "Z"}));
  // A small letter whose capital entry is 0 stays.
  pNlsVars->ausDbcsUpper[1] = 0;
  // Entry 1 belongs to 0x8282; kSmallA, 0x8281, uses entry 0 and so still becomes kA below.
  std::string b = cat({"\x82\x82"});
  NLS_StrUpper(b.data(), 1);
  EXPECT_EQ(b, "\x82\x82");
  std::string c = cat({kSmallA});
  NLS_ChrUpper(c.data(), 1);
  EXPECT_EQ(c, kA);
  std::string d = "q";
  NLS_ChrUpper(d.data(), 1);
  EXPECT_EQ(d, "Q");
  EXPECT_EQ(NLS_IsChrDBCSLower(pNlsVars, kSmallA), 1u);
  EXPECT_EQ(NLS_IsChrDBCSUpper(pNlsVars, kA), 1u);
  EXPECT_EQ(MIG_NLS_IsChrDBCSLower(pNlsVars, kA), 0u);
}

// The kinds seen here are 1 for single-byte or empty text, 2 double-byte, 3 mixed and 4 faulty. A
// lead byte with nothing after it is a fault and not a character, so both searches return null
// although it isn't a blank.
TEST_F(Nls, LoneLeadByteAtTheEnd) {
  std::string s = "  \x82";
  char* fault = nullptr;
  EXPECT_EQ(NLS_QueryStr(s.c_str(), &fault), 4u);
  EXPECT_EQ(fault, s.c_str() + 2);
  EXPECT_EQ(NLS_StrFirstDBCS(s.c_str()), nullptr);
  EXPECT_EQ(NLS_StrFirstNonBlank(s.c_str()), nullptr);
  EXPECT_EQ(NLS_QueryStr(cat({"a", kA}).c_str(), nullptr), 3u);
  EXPECT_EQ(NLS_QueryStr(kA, nullptr), 2u);
  EXPECT_EQ(NLS_QueryStr("", nullptr), 1u);
}

// The text is the bytes x, 82, 61, a: a bytewise search for a would stop at offset 2, inside kB,
// instead of at 3.
TEST_F(Nls, SearchesCompareOnlyAtCharacterPositions) {
  std::string s = cat({"x", kB, "a"});  // kB's second byte is "a"
  EXPECT_EQ(NLS_StrChr(s.c_str(), 'a'), s.c_str() + 3);
  EXPECT_EQ(NLS_StrRChr(s.c_str(), 'a'), s.c_str() + 3);
  EXPECT_EQ(NLS_StrChr(s.c_str(), 0), s.c_str() + 4);
  uint16_t unit;
  // memcpy gives the unit the byte order it has in the text; the constant 0x8261 would hold the
  // two bytes reversed on a little-endian machine.
  std::memcpy(&unit, kB, 2);
  EXPECT_EQ(NLS_StrChr(s.c_str(), unit), s.c_str() + 1);
  EXPECT_EQ(NLS_StrRChr("", 'a'), nullptr);
  EXPECT_EQ(NLS_StrStr(s.c_str(), "a"), s.c_str() + 3);
  EXPECT_EQ(NLS_StrStr(s.c_str(), ""), s.c_str());
  // Unlike strstr, an empty search text finds nothing in an empty string, though it matches the
  // start of a filled one.
  EXPECT_EQ(NLS_StrStr("", ""), nullptr);
  EXPECT_EQ(NLS_StrPBrk(s.c_str(), "qa"), s.c_str() + 3);
  EXPECT_EQ(NLS_StrPBrk(s.c_str(), kB), s.c_str() + 1);
  std::string blanks = cat({"ab", kBlank, "c d"});
  EXPECT_EQ(NLS_StrFirstBlank(blanks.c_str()), blanks.c_str() + 2);
  EXPECT_EQ(NLS_StrFirstNonBlank(cat({kBlank, " x"}).c_str())[0], 'x');
  EXPECT_EQ(NLS_IsStrBlank2(pNlsVars, cat({" ", kBlank, " "}).c_str()), 1u);
  EXPECT_EQ(NLS_IsStrBlank2(pNlsVars, ""), 1u);
  EXPECT_EQ(NLS_IsChrBlank(kBlank), 1u);
  EXPECT_EQ(MIG_NLS_StrStr(s.c_str(), "a"), s.c_str() + 3);
}

// 1 is a single byte, 2 the first half of a character and 3 the second. Only a walk from the start
// can tell: offsets 1 and 2 both follow an 0x82, yet 1 is a second half and 2 a first, which makes
// the Z at offset 3 a second half.
TEST_F(Nls, PositionKinds) {
  const char* s = "\x82\x82\x82Z";  // three lead-range bytes, then a single byte
  EXPECT_EQ(NLS_QueryStrChar(s, s + 3), 3u);
  EXPECT_EQ(NLS_QueryStrChar(s, s), 2u);
  EXPECT_EQ(NLS_QueryStrChar(s, s + 1), 3u);
  EXPECT_EQ(NLS_QueryStrChar(s, s + 2), 2u);
  const char* t = "ab";
  EXPECT_EQ(NLS_QueryStrChar(t, t + 1), 1u);
  EXPECT_EQ(MIG_NLS_QueryStrChar(s, s + 3), 3u);
}

TEST_F(Nls, ShiftByteCheck) {
  struct Case {
    const char* name;
    std::string text;
    uint32_t form;
    int faultAt;  // -1: none
  } cases[] = {
      {"second shift-out", cat({"a\x0E", kA, "\x0E", kB, "\x0F"}), 4, 1},
      {"shift-in without run", "ab\x0F" "c", 4, 2},
      {"double-byte outside a run", cat({"ab", kA}), 4, 2},
      {"single byte inside a run", cat({"\x0E", kA, "x\x0F"}), 4, 0},
      {"open run at the end", cat({"ab\x0E", kA}), 3, -1},
      {"double-byte only", cat({"\x0E", kA, kB, "\x0F"}), 2, -1},
      {"single-byte only", "abc", 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string s = c.text;
    char* fault = nullptr;
    EXPECT_EQ(NLS_QueryStrSOSI(s.data(), &fault), c.form);
    if (c.faultAt < 0) {
      EXPECT_EQ(fault, nullptr);
      EXPECT_EQ(s, c.text);
    } else {
      EXPECT_EQ(fault, s.data() + c.faultAt);
      EXPECT_EQ(s.substr(0, c.faultAt), c.text.substr(0, c.faultAt));
      EXPECT_EQ(s.substr(c.faultAt), std::string(c.text.size() - c.faultAt, '?'));
    }
  }
}

// One pair of shift bytes encloses a whole run, not each character. Removal works in place and
// shortens only the C string, so the result is read through c_str and not by the old size.
TEST_F(Nls, ShiftBytesAreInsertedAndRemoved) {
  char out[32];
  NLS_StrCpySOSI(out, cat({"a", kA, kB, "b", kA}).c_str(), 0x0E, 0x0F);
  EXPECT_EQ(std::string(out), cat({"a\x0E", kA, kB, "\x0F" "b\x0E", kA, "\x0F"}));
  std::string s = cat({"a\x0E", kA, "\x0F", "\x82\x0E"});  // the last 0x0E is a second byte
  NLS_StrRemoveSOSI(s.data());
  EXPECT_EQ(std::string(s.c_str()), cat({"a", kA, "\x82\x0E"}));
}

TEST_F(Nls, CopiesKeepWholeCharacters) {
  char out[16];
  std::memset(out, 'Z', sizeof(out));
  // A count of 0 writes nothing, not even a terminator.
  EXPECT_EQ(NLS_StrNCpy(out, "abc", 0), out);
  EXPECT_EQ(out[0], 'Z');
  std::string s = cat({"ab", kA});
  // Three bytes would split kA, so its half is replaced by a blank.
  NLS_StrNCpy(out, s.c_str(), 3);
  EXPECT_EQ(std::string(out, 3), "ab ");

  std::memset(out, 0, sizeof(out));
  NLS_StrNCpySOSI(out, cat({"a", kA, kB}).c_str(), 5, 5);  // room for a, SO, one char, SI
  EXPECT_EQ(std::string(out), cat({"a", kA}));

  uint32_t flags = 99;
  std::memset(out, 0, sizeof(out));
  // Copies only the first double-byte run, skipping ab before it and stopping at c; without a run
  // it returns null.
  EXPECT_EQ(NLS_StrNCpyDBCS(out, cat({"ab", kA, kB, "c"}).c_str(), 10, 10, &flags), out);
  EXPECT_EQ(std::string(out), cat({kA, kB}));
  EXPECT_EQ(flags, 2u - 1u + 1u);  // text before the run (1) and after it (1)
  std::memset(out, 0, sizeof(out));
  // The limit counts bytes here: 3 takes kA and the lead byte of kB.
  NLS_StrNCpyDBCS(out, cat({kA, kB}).c_str(), 10, 3, &flags);
  EXPECT_EQ(std::string(out), cat({kA, "\x82"}));
  EXPECT_EQ(flags, 2u);  // ended inside a character
  EXPECT_EQ(NLS_StrNCpyDBCS(out, "abc", 3, 3, &flags), nullptr);
}

TEST_F(Nls, LineSplitAndNextLine) {
  char out[64];
  EXPECT_EQ(NLS_StrSplitLine("short", out, 10), nullptr);
  EXPECT_STREQ(out, "short");
  std::string s = "one two three";
  // Nine bytes end inside the word three, so the cut moves back to the last blank. The rest starts
  // at that blank, not after it.
  char* rest = NLS_StrSplitLine(s.c_str(), out, 9);
  EXPECT_STREQ(out, "one two");
  EXPECT_EQ(rest, s.c_str() + 7);
  // Judged by the last byte that fits: a line never ends inside a character.
  std::string d = cat({"ab", kA, kB});
  rest = NLS_StrSplitLine(d.c_str(), out, 3);
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(rest, d.c_str() + 2);
  // kA would end exactly at byte 4, yet the line still stops before it.
  rest = NLS_StrSplitLine(d.c_str(), out, 4);
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(rest, d.c_str() + 2);
  std::string blank = cat({"ab", kBlank, "cd e"});
  rest = NLS_StrSplitLine(blank.c_str(), out, 6);
  EXPECT_STREQ(out, "ab");
  EXPECT_EQ(rest, blank.c_str() + 2);

  uint32_t last = 7;
  const char* text = "a\r\nb";
  EXPECT_EQ(NLS_StrGetNextLine(text, out, &last), text + 3);
  EXPECT_STREQ(out, "a");
  EXPECT_EQ(last, 0u);
  // Null alone doesn't tell whether the text ended with a line break: last is 1 here and 0 for
  // plain.
  EXPECT_EQ(NLS_StrGetNextLine("a\n", out, &last), nullptr);
  EXPECT_EQ(last, 1u);
  const char* tab = "x\ty";
  EXPECT_EQ(NLS_StrGetNextLine(tab, out, nullptr), tab + 2);
  EXPECT_STREQ(out, "x");
  EXPECT_EQ(NLS_StrGetNextLine("plain", out, &last), nullptr);
  EXPECT_EQ(last, 0u);
  EXPECT_STREQ(out, "plain");
}

// Flag 3 trims both ends, flag 2 only the front.
TEST_F(Nls, BlankRemovalAndFill) {
  std::string s = cat({"  ", kBlank, "ab ", kBlank, " "});
  NLS_StrRemoveBlanks(s.data(), 3);
  EXPECT_STREQ(s.c_str(), "ab");
  std::string blanks = cat({" ", kBlank, " "});
  NLS_StrRemoveBlanks(blanks.data(), 3);
  EXPECT_STREQ(blanks.c_str(), "");
  std::string lead = "  x ";
  MIG_NLS_StrRemoveBlanks(lead.data(), 2);
  EXPECT_STREQ(lead.c_str(), "x ");

  unsigned char buf[8] = {};
  uint16_t unit;
  std::memcpy(&unit, kBlank, 2);
  // The count is in units: 3 double-byte units fill 6 bytes and leave the seventh 0, while 3
  // single bytes leave the old 0x40 at offset 3.
  NLS_MemSet(buf, unit, 3);
  EXPECT_EQ(std::memcmp(buf, "\x81\x40\x81\x40\x81\x40\x00", 7), 0);
  NLS_MemSet(buf, 'x', 3);
  EXPECT_EQ(std::memcmp(buf, "xxx\x40", 4), 0);
  NLS_MemSetUnicode(buf, 0x0041, 2);
  EXPECT_EQ(std::memcmp(buf, "A\0A\0", 4), 0);
}

// With the switch off, kB's second byte is found as the letter a at offset 2, shift bytes are
// neither counted nor inserted, and a limit may fall inside a character.
TEST(NlsSingleByte, OperationsFallBackToTheCLibrary) {
  NlsSettings s = DoubleByteNls::settings(false);
  ASSERT_EQ(CmnInitialize(&s), 0u);
  std::string d = cat({"x", kB, "a"});
  EXPECT_EQ(NLS_StrChr(d.c_str(), 'a'), std::strchr(d.c_str(), 'a'));
  EXPECT_EQ(NLS_StrLenSOSI(d.c_str()), d.size());
  EXPECT_EQ(NLS_QueryStrNFit(d.c_str(), 2), 2u);
  EXPECT_EQ(NLS_QueryStr(d.c_str(), nullptr), 1u);
  EXPECT_EQ(NLS_StrFirstDBCS(d.c_str()), nullptr);
  EXPECT_EQ(NLS_IsChrDBCS1(kB), 1u);  // the lead-byte test ignores the switch
  EXPECT_EQ(NLS_IsChrBlank(kBlank), 0u);
  char out[32];
  NLS_StrCpySOSI(out, d.c_str(), 0x0E, 0x0F);
  EXPECT_EQ(std::string(out), d);
  CmnTerminate();
}

// The straightforward single-byte case step: every character through the C
// library's multibyte conversion, written back when its capital takes the same room.
std::string upperByConversion(std::string s) {
  for (size_t i = 0; i < s.size();) {
    std::mbstate_t state{};
    wchar_t wc = 0;
    size_t n = std::mbrtowc(&wc, s.data() + i, std::min<size_t>(s.size() - i, MB_LEN_MAX), &state);
    if (n == 0 || n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2)) {
      ++i;
      continue;
    }
    std::wint_t up = std::towupper(static_cast<std::wint_t>(wc));
    char out[MB_LEN_MAX];
    std::mbstate_t outState{};
    if (up != static_cast<std::wint_t>(wc) && std::wcrtomb(out, static_cast<wchar_t>(up), &outState) == n)
      std::memcpy(s.data() + i, out, n);
    i += n;
  }
  return s;
}

TEST(NlsSingleByte, UpperCasingMatchesTheConversionInEveryLocale) {
  // Copied into a string because later setlocale calls may overwrite the buffer returned.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  const char* locales[] = {"C", "POSIX", "C.UTF-8", "C.utf8", "en_US.UTF-8", "tr_TR.UTF-8", "tr_TR.ISO-8859-9",
                           "de_DE.ISO-8859-1", "ja_JP.EUC-JP", "zh_CN.GBK"};
  const NlsVars single{};
  std::mt19937 random(46);
  std::string every;
  for (int c = 1; c < 256; ++c) every += static_cast<char>(c);
  for (const char* name : locales) {
    // Locales that aren't installed are passed over, so the coverage depends on the machine.
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    std::vector<std::string> texts = {every, "abc.DEF[ghi]", "CUST.NO12", "i\xc3\xa9z\xc4\xb1"};
    for (int n = 0; n < 200; ++n) {
      std::string t(1 + random() % 24, ' ');
      // Gives 1 to 255; a zero would end the text early for a function that reads a C string.
      for (char& ch : t) ch = static_cast<char>(1 + random() % 255);
      texts.push_back(t);
    }
    for (const std::string& t : texts) {
      std::string fast = t;
      NLS_StrUpper2(&single, fast.data(), 1);
      EXPECT_EQ(fast, upperByConversion(t)) << name;
    }
  }
  std::setlocale(LC_ALL, saved.c_str());
}

// The small form of a national letter: the first other code that upper-cases to
// it and leads no double-byte character, in the locale and settings in force
// at the call. Checked against toupper itself, through changes of both.
TEST(NlsSingleByte, LowerCaseEquivalentFollowsTheLocaleAndTheLeadBytes) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // Works out the answer afresh from toupper and the lead-byte test at each call, so it follows
  // the locale and settings in force.
  auto expected = [](int given) -> uint32_t {
    for (int code = 1; code <= 255; ++code) {
      const char c = static_cast<char>(code);
      if (code != given && std::toupper(code) == given && NLS_IsChrDBCS1(&c) == 0) return static_cast<uint32_t>(code);
    }
    return 0;
  };
  NlsSettings single{};
  // The range a to z makes the small letters lead bytes, so none of them may be returned: A then
  // has no small form and gives 0.
  NlsSettings smallLettersLead{};
  const uint8_t lead[] = {'a', 'z', 0};
  std::memcpy(smallLettersLead.leadByteRanges, lead, sizeof lead);
  // The plain settings stand first and last, so a result kept from other settings would show on
  // the way back.
  const NlsSettings settings[] = {single, smallLettersLead, DoubleByteNls::settings(true), single};
  const char* locales[] = {"C", "C.UTF-8", "de_DE.ISO-8859-1", "tr_TR.ISO-8859-9", "en_US.ISO-8859-15", "POSIX"};
  for (const char* name : locales) {
    if (std::setlocale(LC_ALL, name) == nullptr) continue;
    for (const NlsSettings& s : settings) {
      ASSERT_EQ(CmnInitialize(&s), 0u);
      for (int given = 0; given < 256; ++given) {
        const char c = static_cast<char>(given);
        EXPECT_EQ(CmnFindLowerCaseEquivalent(&c), expected(given)) << name << " " << given;
      }
    }
    ASSERT_EQ(CmnInitialize(&smallLettersLead), 0u);
    EXPECT_EQ(CmnFindLowerCaseEquivalent("A"), 0u) << name;
    ASSERT_EQ(CmnInitialize(&single), 0u);
    EXPECT_EQ(CmnFindLowerCaseEquivalent("A"), static_cast<uint32_t>('a')) << name;
  }
  CmnTerminate();
  std::setlocale(LC_ALL, saved.c_str());
}

// The whole lead-byte table at once says of every byte what the per-byte test
// says, for ranges as the settings may hold them.
TEST(NlsSingleByte, LeadByteTableAgreesWithTheByteTest) {
  const std::vector<std::vector<uint8_t>> rangeSets = {
      {},
      {0x81, 0x9F, 0xE0, 0xFC},
      {0x81, 0x81},
      {0xA0, 0x90, 0xB0, 0xB8},            // a pair the wrong way round holds nothing
      {0x81, 0x9F, 0x00, 0xE0, 0xFC},      // a zero ends the list
      {0x81, 0x00, 0xE0, 0xFC},            // so does a pair without its end
      {0x01, 0xFF},
      {1, 2, 5, 6, 9, 10, 13, 14, 17, 18, 21, 22, 25, 26, 29, 30, 33, 34, 37},  // the longest list
  };
  for (const std::vector<uint8_t>& ranges : rangeSets) {
    NlsSettings s{};
    // An empty vector may hand out a null pointer, which memcpy must not get even for 0 bytes.
    if (!ranges.empty()) std::memcpy(s.leadByteRanges, ranges.data(), ranges.size());
    ASSERT_EQ(CmnInitialize(&s), 0u);
    unsigned char table[256];
    // An entry that leadByteTable doesn't write keeps 0xEE and fails the comparison.
    std::memset(table, 0xEE, sizeof table);
    cmn::leadByteTable(table);
    for (int b = 0; b < 256; ++b) {
      const char c = static_cast<char>(b);
      EXPECT_EQ(table[b], NLS_IsChrDBCS1(&c)) << b << " of a set of " << ranges.size();
    }
  }
  CmnTerminate();
}

TEST(NlsSingleByte, SplitCutsAtTheLastBlankOrHard) {
  NlsSettings s = DoubleByteNls::settings(false);
  ASSERT_EQ(CmnInitialize(&s), 0u);
  char out[32];
  // There is no blank among the first four bytes, so the cut is at the limit and the rest goes on
  // at offset 4; "ab cdefgh" goes back to its blank at offset 2.
  const char* hard = "abcdefgh";
  EXPECT_EQ(NLS_StrSplitLine(hard, out, 4), hard + 4);
  EXPECT_STREQ(out, "abcd");
  const char* soft = "ab cdefgh";
  EXPECT_EQ(NLS_StrSplitLine(soft, out, 5), soft + 2);
  EXPECT_STREQ(out, "ab");
  // A shift pair inside a run is taken blindly as one character.
  std::string sosi = "\x0E" "ab\x0F";
  EXPECT_EQ(NLS_QueryStrSOSI(sosi.data(), nullptr), 2u);
  CmnTerminate();
}

TEST(NlsLowerCase, FindsTheSmallLetterOfACapital) {
  CmnTerminate();
  EXPECT_EQ(MigFindLowerCaseEquivalent("A"), static_cast<uint32_t>('a'));
  EXPECT_EQ(MigFindLowerCaseEquivalent("1"), 0u);
}

}  // namespace
