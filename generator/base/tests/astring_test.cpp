/*
 * Pins down the conventions that callers of the string class rely on: positions that count from 1,
 * 0 for not found, and the padding and cutting of texts. The plain tests need no run. The
 * DbcsStrings tests derive from RunFixture and point the run's control data at a code-page record
 * in the fixture, from which env learns the lead bytes. Some of them change or detach that record
 * halfway, so the order of their statements matters.
 */
#include <gtest/gtest.h>

#include "astring.h"
#include "environment.h"
#include "support.h"

TEST(AString, ComparisonAnswersZeroOneTwo) {
  EXPECT_EQ(AString("ABC").compare(AString("ABC")), 0);
  EXPECT_EQ(AString("ABD").compare(AString("ABC")), 1);
  // 1 stands for greater and 2 for less, so the result must not be tested for a negative value. A
  // text that is a prefix of the other counts as less.
  EXPECT_EQ(AString("AB").compare(AString("ABC")), 2);
  // Only the given two bytes of "ABX" take part, so the X is not compared.
  EXPECT_EQ(AString("AB").compare("ABX", 2), 0);
  EXPECT_EQ(AString("").compare(nullptr, 0), 0);
}

TEST(AString, SearchesAreOneBasedAndZeroWhenMissing) {
  AString s("A,B,C");
  EXPECT_EQ(s.indexOf(','), 2u);
  EXPECT_EQ(s.indexOf(',', 3), 4u);
  EXPECT_EQ(s.indexOf('X'), 0u);
  EXPECT_EQ(s.indexOf("B,C"), 3u);
  EXPECT_EQ(s.lastIndexOf(','), 4u);
  // The start position bounds the search from the right: from 3 backwards the comma at 4 is out of
  // reach and the one at 2 is found.
  EXPECT_EQ(s.lastIndexOf(',', 3), 2u);
  EXPECT_EQ(AString("   X").indexOfAnyBut(" "), 4u);
  EXPECT_EQ(AString("   ").indexOfAnyBut(" "), 0u);
  EXPECT_EQ(AString("").lastIndexOf('x'), 0u);
}

TEST(AString, EditsInPlace) {
  struct Case {
    AString got;
    const char* want;
  } cases[] = {
      {AString("ABCDEF").remove(2, 3), "AEF"},
      {AString("ABCDEF").remove(4), "ABC"},
      {AString("ABCDEF").remove(9, 2), "ABCDEF"},
      {AString("AB").insert("XY", 1), "AXYB"},
      {AString("AB").insert("XY", 4, '.'), "AB..XY"},
      {AString("ABCD").overlay("XY", 2), "AXYD"},
      {AString("AB").overlay("XY", 5, '-'), "AB--XY"},
      {AString("a==b==c").change("==", "="), "a=b=c"},
      {AString("AB \t ").stripTrailingWhite(), "AB"},
      {AString(",,A,B,,").strip(","), "A,B"},
      {AString("mixed Case1").upperCase(), "MIXED CASE1"},
      {AString("ABCD").rightJustify(3), "BCD"},
      {AString("AB").rightJustify(4), "  AB"},
      {AString("AB").leftJustify(4), "AB  "},
      {AString("ABCD").leftJustify(2), "AB"},
  };
  for (auto& c : cases) EXPECT_EQ(c.got, c.want) << c.want;
}

TEST(AString, SubstringsPadWithTheGivenCharacter) {
  EXPECT_EQ(AString("ABCDEF").subString(3), "CDEF");
  EXPECT_EQ(AString("ABC").subString(5), "");
  // Two characters remain from position 2, so two of the four asked for are padding. Without a
  // length, as above, nothing is padded.
  EXPECT_EQ(AString("ABC").subString(2, 4, '*'), "BC**");
  EXPECT_EQ(AString("ABC").subString(2, 1), "B");
  EXPECT_EQ(AString("AB", 4, '.'), "AB..");
  EXPECT_EQ(AString("ABCDEF", 3, '.'), "ABC");
}

TEST(AString, NumbersAndHexadecimal) {
  EXPECT_EQ(AString(-42), "-42");
  EXPECT_EQ(AString(4294967295ul), "4294967295");
  EXPECT_EQ(AString("10").d2c().c2x(), "0A");
  // 256 needs two bytes, 01 and 00, with the high byte first; 10 fits in one.
  EXPECT_EQ(AString("256").d2c().c2x(), "0100");
  EXPECT_EQ(AString("0").d2c().c2x(), "00");
  // One character that is not a digit makes the whole result empty; the leading 1 is not converted
  // alone.
  EXPECT_EQ(AString("1x").d2c(), "");
  EXPECT_EQ(AString("\x0E\xff").c2x(), "0EFF");
}

TEST(AString, PatternMatch) {
  struct Case {
    const char* text;
    const char* pattern;
    bool match;
  } cases[] = {
      {"PAYROLL", "PAY*", true},   {"PAYROLL", "P?YROLL", true}, {"PAYROLL", "*ROLL", true},
      {"PAYROLL", "*X*", false},   {"", "*", true},              {"AB", "A?B", false},
      {"ABAB", "*AB", true},       {"ABC", "ABC", true},
  };
  for (auto& c : cases) EXPECT_EQ(AString(c.text).isLike(c.pattern), c.match) << c.text << " " << c.pattern;
  // The wildcards can be replaced: here % matches nothing, _ takes the 0, and the 1 matches
  // itself.
  EXPECT_TRUE(AString("PAY01").isLike("PAY%_1", '%', '_'));
}

// Double-byte behaviour needs the run's code-page record.
class DbcsStrings : public RunFixture {
 protected:
  // The base fixture is set up first, and the record is attached last, once it is filled. The run
  // holds a pointer to it, so later changes to codePage_ are seen.
  void SetUp() override {
    RunFixture::SetUp();
    std::memset(codePage_, 0, sizeof codePage_);
    codePage_[8] = 0x81;  // double-byte blank 0x81 0x40 in storage order
    codePage_[9] = 0x40;
    codePage_[10] = 0x81;  // lead bytes 0x81..0x9F
    codePage_[11] = 0x9F;
    codePage_[100] = 0x81;
    codePage_[101] = 0x96;
    control_.nlsSettings = codePage_;
  }
  unsigned char codePage_[128];
};

TEST_F(DbcsStrings, LeadByteRangesAreInclusive) {
  EXPECT_TRUE(env.isDBCSEnvironment());
  EXPECT_TRUE(env.isDBCSChar(0x81));
  EXPECT_TRUE(env.isDBCSChar(0x9F));
  EXPECT_FALSE(env.isDBCSChar(0x80));
  EXPECT_FALSE(env.isDBCSChar(0xA0));
  // The two bytes are loaded as one 16-bit number in storage order, so 0x81 0x40 reads as 0x4081
  // on a little-endian machine.
  EXPECT_EQ(env.DbcsBlank(), 0x4081);
  EXPECT_EQ(env.DbcsAsterik(), 0x9681);
  // A zero low bound switches double-byte handling off altogether. The high bound is still 0x9F,
  // and the loop shows that 0 to 0x9F is not taken as a range.
  codePage_[10] = 0;
  EXPECT_FALSE(env.isDBCSEnvironment());
  for (int c = 0; c < 256; ++c) EXPECT_FALSE(env.isDBCSChar(static_cast<unsigned char>(c)));
}

TEST_F(DbcsStrings, DoubleByteTestFollowsCharacterBoundaries) {
  // The literal is split because a hexadecimal escape takes in every hex digit that follows, and B
  // is one.
  AString s("A\x81\x81" "B");
  EXPECT_FALSE(s.isDBCSAt(1));
  EXPECT_TRUE(s.isDBCSAt(2));
  EXPECT_FALSE(s.isDBCSAt(3));  // second byte, although its value is a lead byte
  EXPECT_FALSE(s.isDBCSAt(4));
  EXPECT_TRUE(s.includesDBCS());
  EXPECT_FALSE(s.isDBCS());
  EXPECT_TRUE(AString("\x81\x41\x82\x42").isDBCS());
}

TEST_F(DbcsStrings, SubStringPadsDoubleByteTextWithDoubleByteBlanks) {
  AString four("\x81\x41\x82\x42");
  // One character, two bytes long, remains from position 3; the four missing bytes are filled by
  // two double-byte blanks.
  EXPECT_EQ(four.subString(3, 6), AString("\x82\x42\x81\x40\x81\x40"));
  EXPECT_EQ(four.subString(3, 6, '*'), AString("\x82\x42****"));
  EXPECT_EQ(four.subString(3, 5), AString("\x82\x42\x81\x40\x81"));  // odd shortfall
  EXPECT_EQ(four.subString(1, 2), AString("\x81\x41"));              // inside: no padding
}

TEST_F(DbcsStrings, UpperCaseKeepsDoubleByteCharacters) {
  AString s("a\x81" "ab");
  env.upperCase(s);
  // The byte after 0x81 has the value of a small a but belongs to the double-byte character, so it
  // stays. With the lead range switched off below, the same byte becomes a capital A.
  EXPECT_EQ(s, AString("A\x81" "aB"));
  codePage_[10] = 0;
  AString t("a\x81" "ab");
  env.upperCase(t);
  EXPECT_EQ(t, AString("A\x81" "AB"));
}

TEST_F(DbcsStrings, HostCharactersAreConvertedOnceAndKept) {
  // These calls fill the cache, so they have to come before the settings are detached below.
  uint16_t y = env.DbcsY(), dash = env.DbcsDash();
  unsigned char yb[2], db[2];
  std::memcpy(yb, &y, 2);
  std::memcpy(db, &dash, 2);
  // Without a configured conversion the host codes pass unchanged.
  EXPECT_EQ(yb[0], 0x42);
  EXPECT_EQ(yb[1], 0xE8);
  EXPECT_EQ(db[1], 0x60);
  control_.nlsSettings = nullptr;
  EXPECT_EQ(env.DbcsY(), y);  // from the cache
}
