// Name rules: part names, generator-language names, double-byte names through the
// call library's conversion, and the small text checks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "nls_fixture.h"
#include "wnq40api.h"
#include "zvqcmn40.h"

namespace {

class Names : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
};

struct NameCase {
  const char* in;
  uint32_t kinds, options, code;
  const char* out;  // the name afterwards; null: not checked
};

// Each name is copied first because the checks trim and upper-case it in place, while the rows
// point at string literals. A name has to fit name[80] with its terminator; the longest here has
// 33 letters.
template <typename Check>
void expectNames(const NameCase* cases, size_t count, Check check) {
  for (size_t i = 0; i < count; ++i) {
    const NameCase& c = cases[i];
    SCOPED_TRACE(std::string("'") + c.in + "' kinds " + std::to_string(c.kinds) + " options " +
                 std::to_string(c.options));
    char name[80];
    std::strcpy(name, c.in);
    EXPECT_EQ(check(name, c.kinds, c.options), c.code);
    if (c.out != nullptr) {
      EXPECT_STREQ(name, c.out);
    }
  }
}

constexpr uint32_t kApp = 0x80000000u, kDte = 0x40000000u, kGrp = 0x20000000u, kMap = 0x10000000u,
                   kRcd = 0x02000000u, kTbl = 0x800000u, kPsb = 0x4000000u;

// Code 0 accepts. In these rows 1 is a blank name, 2 one too long, 3 a QYW name under option 0x80,
// 4 a map name of one word, 6 a wrong character or form, and 7 two words under option 0x4. Options
// also move limits: TABLE012 gets 2, but passes with 0x20000.
TEST_F(Names, PartNames) {
  // The two sides of the length limit: 32 letters pass as kDte, 33 get code 2. Both strings must
  // outlive cases, which keeps only their c_str pointers.
  const std::string item32(32, 'A'), item33(33, 'A');
  const NameCase cases[] = {
      {"abc", kDte, 0, 0, "ABC"},
      {"  A1  ", kDte, 0, 0, "A1"},
      {"    ", kDte, 0, 1, ""},
      {"    ", kDte, 0x400, 0, ""},
      {"QYWX", kDte, 0x80, 3, nullptr},
      {"QYWX", 0x8000, 0x80, 0, "QYWX"},
      {" qywx ", 0x4000, 0x80, 0, " qywx "},
      {"A B", kDte, 0x8000, 0, "A B"},
      {"TAB0", kTbl, 0, 6, nullptr},
      {"TAB01X0", kTbl, 0, 6, nullptr},
      {"TABLE01", kTbl, 0, 0, nullptr},
      {"TABLE012", kTbl, 0, 2, nullptr},
      {"TABLE012", kTbl, 0x20000, 0, nullptr},
      {"GRP1 MAP1", kMap, 0, 0, "GRP1 MAP1"},
      {"GRP1", kMap, 0, 4, nullptr},
      {"GRP1", kMap, 0x4, 0, nullptr},
      {"GRP1 MAP1", kMap, 0x4, 7, nullptr},
      {"GRP1 GRP1", kMap, 0, 6, nullptr},
      {"GROUP12 MAP1", kMap, 0, 2, nullptr},
      {"GRP1    MAP1", kMap, 0, 0, "GRP1 MAP1"},
      {"GRP1 QYWM", kMap, 0x80, 3, nullptr},
      {"GRP1 MAP1", kMap | kRcd, 0, 6, nullptr},
      {"GRP1 MAP123456", kMap | kDte, 0, 2, nullptr},  // the map word's fault lets the next kind decide
      {item32.c_str(), kDte, 0, 0, nullptr},
      {item33.c_str(), kDte, 0, 2, nullptr},
      {"ABCDEFGHI", kDte, 0x10000, 2, nullptr},
      {"A_B", kDte, 0x10000, 6, nullptr},
      {"A_B-C", kDte, 0, 0, nullptr},
      {"1AB", kDte, 0, 6, nullptr},
      {"#AB", kDte, 0, 0, nullptr},
      {"APP1234", kApp, 0, 0, nullptr},
      {"APP12345", kApp, 0, 2, nullptr},
      {"#APP1234", kApp, 0x20000, 0, nullptr},
      {"#APP", kApp, 0, 6, nullptr},
      {"GRP123", kGrp, 0, 0, nullptr},
      {"#GRP", kGrp, 0x8, 0, nullptr},
      {"PSB1#", kPsb, 0, 0, nullptr},
      {"ANY NAME", 0, 0, 0, nullptr},
      {"ANY", 0x00200000u, 0, 0, nullptr},
      {"A-B", kDte | kRcd, 0, 0, nullptr},
      {"A/B", kDte | kRcd, 0, 6, nullptr},
  };
  expectNames(cases, sizeof cases / sizeof cases[0], CmnValidateMemberName);
}

// One accepting kind is enough: A_1 gets 6 under 0x01 alone but passes under 0x03, because 0x02
// allows an underscore after the first character. With kind 0, ANY passes.
TEST_F(Names, GeneratorLanguageNames) {
  const NameCase cases[] = {
      {" ab_1 ", 0x02, 0, 0, "AB_1"},
      {"#A", 0x02, 0, 0, nullptr},
      {"_A", 0x02, 0, 6, nullptr},
      {"ABCDEFGHI", 0x02, 0, 2, nullptr},
      {"#A1", 0x01, 0, 0, nullptr},
      {"A_1", 0x01, 0, 6, nullptr},
      {"A_1", 0x03, 0, 0, nullptr},
      {"A-1", 0x03, 0, 6, nullptr},
      {"  ", 0x03, 0, 1, nullptr},
      {"QYWA", 0x03, 0x80, 3, nullptr},
      {"ANY", 0, 0, 0, nullptr},
  };
  expectNames(cases, sizeof cases / sizeof cases[0], CmnValidateTvlName);
}

// Letters pass with mask 0 and mask bits add further classes, such as 0x04 for digits. The code is
// a 32-bit value: 256 + 'A' must not be cut to its low byte, which would make it a valid 'A'.
TEST_F(Names, CharacterClasses) {
  struct Case {
    uint32_t c, mask, valid;
  } const cases[] = {
      {'a', 0, 1},    {'Z', 0, 1},    {'_', 0, 0},   {'_', 0x01, 1}, {'$', 0x02, 1}, {'5', 0x02, 0},
      {'5', 0x04, 1}, {'#', 0x08, 1}, {'.', 0x08, 0}, {'-', 0x10, 1}, {'?', 0x20, 1}, {0xC1, 0x3F, 0},
      {0, 0x08, 0},   {256 + 'A', 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.c);
    EXPECT_EQ(CmnIsCharValid(pNlsVars, c.c, c.mask), c.valid);
  }
  // An empty string is refused even with all these classes allowed. The first mask holds for the
  // first character and the second for the rest: with 0 and 4, A1 passes, but 1A fails on its
  // leading digit.
  EXPECT_EQ(CmnIsStrValid(pNlsVars, "", 0x3F, 0x3F), 0u);
  EXPECT_EQ(CmnIsStrValid(pNlsVars, "A1", 0, 4), 1u);
  EXPECT_EQ(CmnIsStrValid(pNlsVars, "1A", 0, 4), 0u);
}

// The numeric check trims outer blanks in place and returns 1 if anything but digits is left: " 1
// 2 " becomes "1 2" and its inner blank counts, while an all-blank text ends empty with 0.
TEST(SmallTextChecks, NumericStringsAndSuffixes) {
  struct Numeric {
    const char* in;
    uint32_t result;
    const char* out;
  } const numbers[] = {{"  123 ", 0, "123"}, {"", 0, ""}, {"  ", 0, ""}, {"12a", 1, "12a"}, {" 1 2 ", 1, "1 2"}};
  for (const Numeric& n : numbers) {
    SCOPED_TRACE(n.in);
    char text[16];
    std::strcpy(text, n.in);
    EXPECT_EQ(CmnAlphasInNumericString(text), n.result);
    EXPECT_STREQ(text, n.out);
  }
  // The last three characters decide, in capitals only: HELPENU ends in ENU and XPTB in PTB, while
  // EN is too short and XNUE ends in NUE.
  struct Suffix {
    const char* in;
    uint32_t result;
  } const suffixes[] = {{"HELPENU", 1}, {"helpenu", 0}, {"EN", 0}, {"ENU", 1}, {"XPTB", 1},
                        {"XNUE", 0},    {"SCH", 0},     {"HELPCHT", 1}, {"", 0}};
  for (const Suffix& s : suffixes) {
    SCOPED_TRACE(s.in);
    EXPECT_EQ(CmnIsValidNlsSuffix(s.in), s.result);
  }
}

// Double-byte names, converted through the Japanese stand-in exit: a full-width
// letter (code page 943 0x8260) is 0x42C1 on the host, a hiragana (0x82A0) is
// not a single-byte character's double-byte form.
class DoubleByteNames : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s = DoubleByteNls::settings(true);
    s.convTableName = table_;
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
  // Changes the live settings after SetUp, so a test can make the conversion fail with an unknown
  // table.
  void useTable(const char* name) { pNlsVars->pszConvTableName = name; }

  const char* table_ = "UQKDBJPN";
};

// Direction 1 goes to the host form and 0 comes back; a return of 1 is success here, the reverse
// of CmnInitialize. The result carries no shift bytes, so four bytes stay four.
TEST_F(DoubleByteNames, TranslateBothWays) {
  char name[8] = "\x82\x60\x82\xA0";
  ASSERT_EQ(CmnTranslateName(name, 1), 1u);
  EXPECT_EQ(std::string(name), "\x42\xC1\x44\x81");
  char back[8] = "\xC1\xC2";
  ASSERT_EQ(CmnTranslateName(back, 0), 1u);
  EXPECT_STREQ(back, "AB");
}

// A refused name keeps its text, so a caller can go on using it after a 0. With an unknown table
// CmnIsStrDBCSValid answers 6 for a name that passes when the conversion works, so 6 can also mean
// that the conversion failed.
TEST_F(DoubleByteNames, FailuresAndLongNamesLeaveTheNameAsItWas) {
  std::string longName(36, 'A');
  EXPECT_EQ(CmnTranslateName(longName.data(), 1), 0u);
  EXPECT_EQ(longName, std::string(36, 'A'));
  EXPECT_EQ(CmnIsStrDBCSValid(pNlsVars, longName.c_str(), 29), 6u);
  useTable("NOSUCHTB");
  char name[8] = "\x82\x60\x82\xA0";
  EXPECT_EQ(CmnTranslateName(name, 1), 0u);
  EXPECT_EQ(std::string(name), "\x82\x60\x82\xA0");
  EXPECT_EQ(CmnIsStrDBCSValid(pNlsVars, name, 29), 6u);
}

// A translation must leave the current session as it found it, on success and on failure alike.
// The second CMINIT shows both: it returns the same pointer, and useCount has grown by its own use
// alone, so neither translation left a use behind or gave one up.
TEST_F(DoubleByteNames, TheHostsCurrentSessionStaysCurrent) {
  Cmcomp comp{};
  CmSession* host = nullptr;
  uint32_t fresh = 1;
  ASSERT_EQ(CMINIT(&host, &comp, 0, &fresh), 0);
  const uint32_t uses = host->useCount;
  char name[8] = "\x82\x60";
  ASSERT_EQ(CmnTranslateName(name, 1), 1u);
  useTable("NOSUCHTB");
  EXPECT_EQ(CmnTranslateName(name, 1), 0u);
  CmSession* current = nullptr;
  uint32_t same = 0;
  ASSERT_EQ(CMINIT(&current, &comp, 0, &same), 0);
  EXPECT_EQ(current, host);
  EXPECT_EQ(host->useCount, uses + 1);
  CMCLOSE(current, &comp);
  CMCLOSE(host, &comp);
}

// Mask 29 is 0x01 + 0x04 + 0x08 + 0x10. The digit rows show bit 4 working as it does in
// CmnIsCharValid: the same full-width digit is refused under mask 0 and passes under mask 4.
TEST_F(DoubleByteNames, DoubleByteNameChecks) {
  struct Case {
    const char* name;
    uint32_t mask, code;
  } const cases[] = {
      {"\x82\xA0\x82\xA2", 29, 0},          // no single-byte character in double-byte form
      {"\x82\x60\x82\x61", 29, 6},          // only full-width letters: to be written single-byte
      {"\x82\x60\x82\xA0", 29, 0},          // a full-width letter beside a hiragana
      {"\x82\x4F\x82\xA0", 0, 6},           // a full-width digit where only letters pass
      {"\x82\x4F\x82\xA0", 4, 0},           // ... and where digits pass
      {"", 29, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string before = c.name;
    EXPECT_EQ(CmnIsStrDBCSValid(pNlsVars, c.name, c.mask), c.code);
    EXPECT_EQ(std::string(c.name), before);
  }
  // Part names of double-byte form go through the same check, with their own limits.
  const NameCase names[] = {
      {"\x82\xA0\x82\xA2", kDte, 0, 0, nullptr},
      {"\x82\xA0\x82\xA2", kDte, 0x10000, 6, nullptr},
      {"\x82\xA0\x82\xA2", kApp, 0, 6, nullptr},
      {"\x82\x60\x82\x61", kRcd, 0, 6, nullptr},
      {"\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0", kRcd, 0, 2, nullptr},
      {"\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0\x82\xA0", kRcd, 0, 0, nullptr},
      {"\x82\x81\x82\xA0", kDte, 0, 0, "\x82\x60\x82\xA0"},  // double-byte letters are upper-cased too
      {"\x81\x40 AB \x81\x40", kDte, 0, 0, "AB"},             // and double-byte blanks trimmed
      {"A\x82\xA0", kDte, 0, 6, nullptr},                      // mixed form
  };
  // For kRcd nine hiragana, 18 bytes, are too long and eight, 16 bytes, pass. Double-byte form
  // itself is refused with 6 for kApp, and for kDte under option 0x10000.
  expectNames(names, sizeof names / sizeof names[0], CmnValidateMemberName);
}

}  // namespace
