/*
 * Pins down the behaviour of TextString: how its buffer grows, how it searches, cuts, replaces and
 * compares, and how it reads from streams and files. Positions count from 1, so a search can
 * return 0 for "not found" and index 0 lies outside the string. Several tests run a small table of
 * inputs and expected results through one loop and print the failing row. The tests share no
 * state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "stdio_file.h"
#include "test_util.h"
#include "text_string.h"

// The buffer size is the next multiple of 16 that also holds the terminator: 15 characters fit in
// 16 bytes, 16 characters need 32. The char, int and two-argument constructors have sizes of their
// own; for the last, both rows give the text length plus one, 3 + 1 = 4 and 6 + 1 = 7.
TEST(TextString, CapacityFollowsTheSixteenByteRule) {
  struct Case {
    const char* text;
    unsigned capacity;
  } cases[] = {{"", 16}, {"123456789012345", 16}, {"1234567890123456", 32}, {"a", 16}};
  for (const Case& c : cases) EXPECT_EQ(TextString(c.text).capacity(), c.capacity) << c.text;
  EXPECT_EQ(TextString(static_cast<const char*>(nullptr)).capacity(), 16u);
  EXPECT_EQ(TextString('x').capacity(), 2u);
  EXPECT_EQ(TextString(42).capacity(), 64u);
  EXPECT_EQ(TextString("abc", 4).capacity(), 4u);
  EXPECT_EQ(TextString("abcdef", 3).capacity(), 7u);
  TextString big("1234567890123456");
  EXPECT_EQ(TextString(big).capacity(), 32u);
  // 17 characters and a terminator still fit in 32 bytes.
  EXPECT_EQ(TextString::concat(big, "x").capacity(), 32u);
}

TEST(TextString, AppendGrowsOnlyWhenNeeded) {
  TextString s("a");
  // Comparing the buffer address before and after shows that the short append reused the buffer;
  // equal text alone would not prove it.
  const char* before = s.c_str();
  s.append("b");
  EXPECT_EQ(s.c_str(), before);
  EXPECT_EQ(s.capacity(), 16u);
  s.append("cdefghijklmnop");  // 16 characters now
  EXPECT_EQ(s.capacity(), 32u);
  EXPECT_STREQ(s.c_str(), "abcdefghijklmnop");
  // The result has 32 characters and needs a 33rd byte, so the buffer must grow while the text
  // being appended lies in that same buffer.
  s.append(s);  // appending itself
  EXPECT_STREQ(s.c_str(), "abcdefghijklmnopabcdefghijklmnop");
}

TEST(TextString, FindAndFindLast) {
  struct Case {
    const char* text;
    const char* needle;
    // For find, arg is the first position tried, and 0 acts like 1. For findLast it is the last
    // position at which a match may start, and -1 stands for no given limit. With -1 a match
    // touching the final character is not reported: "c" in "abc" gives 0, while "/" in "a/b/c"
    // gives 4.
    long arg;
    bool last;
    long expected;
  } cases[] = {
      {"abc", "c", 1, false, 3},     {"abc", "c", -1, true, 0},   {"a/b/c", "/", -1, true, 4},
      {"abc", "abcd", 1, false, 0},  {"abc", "c", 4, false, 0},   {"abcabc", "bc", 3, false, 5},
      {"abcabc", "bc", 0, false, 2}, {"abcabc", "bc", 4, true, 2}, {"abcabc", "bc", 5, true, 5},
      {"abc", "abc", -1, true, 0},   {"abc", "b", 1, true, 0},    {"", "a", 1, false, 0},
  };
  for (const Case& c : cases) {
    TextString s(c.text);
    long got = c.last ? s.findLast(c.needle, c.arg) : s.find(c.needle, c.arg);
    EXPECT_EQ(got, c.expected) << c.text << " " << c.needle << " " << c.arg << " " << c.last;
  }
}

TEST(TextString, SubstringResizeAndPadding) {
  // One object serves all the checks, which also shows that these calls return new strings: had
  // resize changed abc, padLeft would not give "00abc".
  TextString abc("abc");
  EXPECT_STREQ(abc.substring(2, 5, '*').c_str(), "bc***");
  EXPECT_STREQ(abc.substring(0, 2, '*').c_str(), "ab");
  // A start beyond the last character gives an empty result, without padding.
  EXPECT_STREQ(abc.substring(4, 2, '*').c_str(), "");
  EXPECT_STREQ(abc.substring(2).c_str(), "bc");
  EXPECT_STREQ(abc.resize(5, '.').c_str(), "abc..");
  EXPECT_STREQ(abc.resize(2, '.').c_str(), "ab");
  EXPECT_STREQ(abc.padLeft(5, '0').c_str(), "00abc");
  EXPECT_STREQ(abc.center(7, '-').c_str(), "--abc--");
}

TEST(TextString, ReplaceNeverRereplacesInsertedText) {
  TextString s("x %1 y %1");
  // The new text contains the pattern, so the search has to go on behind what was inserted;
  // starting over from the front would never end.
  s.replace("%1", "a%1");
  EXPECT_STREQ(s.c_str(), "x a%1 y a%1");
  TextString same("%1 and %1");
  same.replace("%1", "ab");
  EXPECT_STREQ(same.c_str(), "ab and ab");
  TextString longer("%1-%1");
  longer.replace("%1", "xyz");
  EXPECT_STREQ(longer.c_str(), "xyz-xyz");
  TextString counted("aaaa");
  // Starts at position 2 and replaces at most two matches: a, bb, bb, a.
  counted.replace("a", "bb", 2, 2);
  EXPECT_STREQ(counted.c_str(), "abbbba");
  TextString shorter("%%a%%");
  shorter.replace("%%", "%");
  EXPECT_STREQ(shorter.c_str(), "%a%");
}

TEST(TextString, ComparisonsTreatMissingAsEmpty) {
  TextString empty;
  EXPECT_TRUE(empty.equals(static_cast<const char*>(nullptr)));
  EXPECT_TRUE(static_cast<const char*>(nullptr) == empty);
  EXPECT_TRUE(TextString("ab").equals("ab"));
  // differs answers 1 or 0; it gives no ordering.
  EXPECT_EQ(TextString("ab").differs(TextString("ac")), 1);
  EXPECT_EQ(TextString("ab").differs(TextString("ab")), 0);
  EXPECT_TRUE(TextString("abc").contains("bc"));
  // An empty needle counts as not contained, unlike std::string::find, which finds it at once.
  EXPECT_FALSE(TextString("abc").contains(""));
  EXPECT_FALSE(empty.contains("a"));
}

TEST(TextString, WordsAndTrimming) {
  TextString s("  two words ");
  EXPECT_EQ(s.wordCount(), 2);
  EXPECT_STREQ(s.word(2).c_str(), "words");
  EXPECT_STREQ(s.word(3).c_str(), "");
  EXPECT_EQ(s.wordPosition(1), 3);
  // Blanks alone count as one word, while the empty string has none.
  EXPECT_EQ(TextString("   ").wordCount(), 1);
  EXPECT_EQ(TextString("").wordCount(), 0);
  EXPECT_STREQ(s.normalizeBlanks().c_str(), "two words");
  TextString blanks(" \r\n ");
  blanks.trim();
  EXPECT_STREQ(blanks.c_str(), "");
  TextString tabs("\tx\t ");
  tabs.trim();
  // trim takes blanks, carriage returns and line feeds but stops at a tab, although isBlank
  // accepts tabs.
  EXPECT_STREQ(tabs.c_str(), "\tx\t");
  TextString stars("**a*b**");
  stars.strip('*');
  EXPECT_STREQ(stars.c_str(), "a*b");
}

TEST(TextString, CaseClassesAndNumbers) {
  TextString s("Ab1");
  EXPECT_STREQ(s.upperCopy().c_str(), "AB1");
  s.toLower();
  EXPECT_STREQ(s.c_str(), "ab1");
  // With no character to fail the test, the empty string passes.
  EXPECT_TRUE(TextString("").isAlphabetic());
  EXPECT_TRUE(TextString("abZ").isAlphabetic());
  EXPECT_FALSE(TextString("ab1").isAlphabetic());
  EXPECT_TRUE(TextString("ab1").isAlphanumeric());
  EXPECT_TRUE(TextString("0129").isNumeric());
  EXPECT_TRUE(TextString("0aF").isHex());
  EXPECT_FALSE(TextString("g").isHex());
  EXPECT_TRUE(TextString(" \t\r\n").isBlank());
  EXPECT_STREQ(TextString(0).c_str(), "0");
  EXPECT_STREQ(TextString(-12).c_str(), "-12");
  EXPECT_EQ(TextString("123x").toInteger(), 123);
  char* text = intToString(2026);
  EXPECT_STREQ(text, "2026");
  // The buffer from intToString belongs to the caller and is released with free.
  std::free(text);
  EXPECT_EQ(countOccurrences("a%1b%1", "%1"), 2);
  EXPECT_STREQ(TextString("x").dump().c_str(), "len=1\nsize=16\nbuffer is nonnull");
}

TEST(TextString, FromHex) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"0x4142", "AB"}, {"414", "A"}, {"0X61", "a"}, {"0x", ""}, {"zz41", "\0A"}};
  for (const Case& c : cases) {
    TextString s(c.in);
    s.fromHex();
    // A C string comparison would stop at the leading zero byte, so this row checks the length and
    // the characters one by one.
    if (c.in[0] == 'z') {
      ASSERT_EQ(s.length(), 2u);
      EXPECT_EQ(s.at(1), 0);
      EXPECT_EQ(s.at(2), 'A');
    } else {
      EXPECT_STREQ(s.c_str(), c.out) << c.in;
    }
  }
}

TEST(TextString, CharacterAccessOutsideGivesZero) {
  TextString s("ab");
  EXPECT_EQ(s[1], 'a');
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(s[3], 0);
  // The write goes to a place that is not part of the text, and the next outside read must give 0
  // again, not the x left there.
  s[3] = 'x';  // lands outside the string
  EXPECT_STREQ(s.c_str(), "ab");
  EXPECT_EQ(s[3], 0);
}

TEST(TextString, ReadingLinesAndFiles) {
  std::istringstream in("one\ntwo");
  TextString line;
  line.readLine(in, '\n');
  EXPECT_STREQ(line.c_str(), "one");
  line.readLine(in, '\n');
  EXPECT_STREQ(line.c_str(), "two");

  TempDir dir;
  writeFile(dir.file("f.txt"), "first  \r\nsecond;third");
  StdioFile file(dir.file("f.txt").c_str(), "rb", -1);
  TextString t;
  t.readFrom(file, '\n', 0);
  // With a last argument of 0 the delimiter is dropped together with the blanks and carriage
  // return before it; with 1 the delimiter stays. A delimiter of -1 matches no character, so the
  // read runs to the end of the file.
  EXPECT_STREQ(t.c_str(), "first");
  t.readFrom(file, ';', 1);
  EXPECT_STREQ(t.c_str(), "second;");
  t.readFrom(file, -1, 0);
  EXPECT_STREQ(t.c_str(), "third");
  std::ostringstream out;
  TextString("xy").writeTo(out);
  EXPECT_EQ(out.str(), "xy");
}
