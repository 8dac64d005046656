/*
 * Checks how source text becomes numbered tokens, which messages bad text files, and how the two
 * number conversions behave. Most tests pass a text through tokenize and compare token numbers,
 * texts and positions; messages, the result record and the return code come back through optional
 * pointers. Options set the line limit, the caller and parse kinds and the text segments. The
 * double-byte tests also depend on the language settings in force when the text is opened, which
 * are shared state outside the lexer.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "nls_double_byte.h"
#include "parser_fixture.h"
#include "zvqcmn40.h"

using parser_test::Message;
using parser_test::Options;
using parser_test::Token;
using parser_test::tokenize;

namespace {

// Reduces tokens to their numbers so that a whole text compares in one line. Every expected list
// ends with 163, the end of input.
std::vector<uint16_t> numbersOf(const std::vector<Token>& tokens) {
  std::vector<uint16_t> out;
  for (const Token& t : tokens) out.push_back(t.number);
  return out;
}

TEST(StatementLexer, AssignmentTokens) {
  std::vector<Token> t = tokenize("A = 'ab' ; B");
  // B gives no token, because the rest of a line after a semicolon is not read as program text.
  ASSERT_EQ(numbersOf(t), (std::vector<uint16_t>{131, 147, 138, 1, 163}));
  EXPECT_EQ(t[2].text, "'AB'");
  EXPECT_EQ(t[2].column, 5);
  EXPECT_EQ(t[3].column, 10);
  // The end of input stands just behind the last token.
  EXPECT_EQ(t[4].line, 1u);
  EXPECT_EQ(t[4].column, 11);
  EXPECT_EQ(t[4].text, "");
}

TEST(StatementLexer, TokenTable) {
  struct Case {
    const char* text;
    std::vector<uint16_t> numbers;
  } cases[] = {
      {"while WhIlE", {160, 160, 163}},          // keywords after upper-casing
      {"WHILEX ABCDEFGHI", {131, 131, 163}},     // not keywords
      {"A-B_C", {131, 163}},                      // "-" and "_" continue a name
      {"<= >= =< => ^= =^ //", {151, 154, 155, 156, 158, 157, 143, 163}},
      {"( ) [ ] , . + - * / < > =", {133, 140, 145, 152, 132, 139, 135, 136, 142, 144, 150, 153, 147, 163}},
      {"12 .5 1.5", {134, 137, 137, 163}},
      {"A //* comment", {131, 144, 163}},        // "//*" gives "/" first, then a comment
      {"A /* comment\r\nB", {131, 131, 163}},
      {"\"mixed Case\"", {138, 163}},
      {"\"\"", {138, 163}},
  };
  // Blanks matter only between tokens: "A-B_C" is one name, while "=<" and "=>" are operators of
  // their own, with numbers different from "<=" and ">=".
  for (const Case& c : cases) EXPECT_EQ(numbersOf(tokenize(c.text)), c.numbers) << c.text;
}

TEST(StatementLexer, StringLiteralCase) {
  EXPECT_EQ(tokenize("'abc'")[0].text, "'ABC'");
  EXPECT_EQ(tokenize("\"abc\"")[0].text, "\"abc\"");
  // A doubled quote stays doubled in the token text and does not end the literal.
  EXPECT_EQ(tokenize("'it''s'")[0].text, "'IT''S'");
}

TEST(StatementLexer, GraphicLiteralMerge) {
  std::vector<Token> t = tokenize("G'...' g\"x\" G 'y'");
  // The G must touch the quote. With a blank between them it is an ordinary name (131) followed by
  // a string (138).
  ASSERT_EQ(numbersOf(t), (std::vector<uint16_t>{141, 141, 131, 138, 163}));
  EXPECT_EQ(t[0].text, "G'...'");
  EXPECT_EQ(t[1].text, "G\"x\"");
}

TEST(StatementLexer, SemicolonEndsTheLine) {
  Options o;
  o.keepComments = true;
  parser_test::Outcome out = parser_test::parse("A = 1; B = 2  \r\nC = 3; /* note */\r\n/* whole line */\r\n", o);
  ASSERT_EQ(out.comments_text.size(), 3u);
  // What follows the semicolon is kept as a comment without its trailing blanks, even when it
  // looks like a statement. That is why only A = 1 and C = 3 reach the statement list.
  EXPECT_EQ(out.comments_text[0], "B = 2");
  EXPECT_EQ(out.comments_text[1], "/* note */");
  EXPECT_EQ(out.comments_text[2], "/* whole line */");
  EXPECT_EQ(out.listCells, 2u);
}

// A text with the one message it must file; inserts holds the numbers the message carries.
struct MessageCase {
  const char* text;
  uint16_t number;
  uint32_t line;
  uint16_t column;
  std::vector<uint32_t> inserts;
};

TEST(StatementLexer, BadTokensFileMessages) {
  std::string name2001(2001, 'N');
  std::string digits19(19, '9');
  // The column points at the place of the error, not always at the start of the token: in "1.2.3"
  // it is the second point, column 4. Where a message has an insert, the insert repeats that
  // column. The last two texts begin with the special word QYWABS but run on past it.
  MessageCase cases[] = {
      {"A ? B", 2008, 1, 3, {3}},
      {"'open", 2007, 1, 1, {}},
      {"A = ''", 2016, 1, 5, {5}},
      {"1.", 2020, 1, 2, {2}},
      {"1.2.3", 2020, 1, 4, {4}},
      {"  12345678901234567890.5", 2020, 1, 22, {22}},
      {"QYWABSX", 2033, 1, 1, {1}},
      {"QYWABSOLUTE", 2033, 1, 1, {1}},
  };
  for (const MessageCase& c : cases) {
    std::vector<Message> messages;
    tokenize(c.text, {}, &messages);
    // Exactly one message: a bad token must not set off others.
    ASSERT_EQ(messages.size(), 1u) << c.text;
    EXPECT_EQ(messages[0].number, c.number) << c.text;
    EXPECT_EQ(messages[0].line, c.line) << c.text;
    EXPECT_EQ(messages[0].column, c.column) << c.text;
    EXPECT_EQ(messages[0].numbers, c.inserts) << c.text;
  }
}

TEST(StatementLexer, NineteenDigitInteger) {
  std::vector<Message> messages;
  std::vector<Token> t = tokenize(("X = " + std::string(19, '9')).c_str(), {}, &messages);
  // The number is reported but not shortened: the token keeps all 19 digits. The message column is
  // that of the last digit, 5 + 18 = 23.
  EXPECT_EQ(t[2].number, 134);
  EXPECT_EQ(t[2].text.size(), 19u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].number, 2020);
  EXPECT_EQ(messages[0].column, 5 + 18);
  // 18 digits are fine.
  tokenize(std::string(18, '9').c_str(), {}, &messages);
  // The list still held the message from the first call, so this also shows that tokenize replaces
  // its contents.
  EXPECT_TRUE(messages.empty());
}

TEST(StatementLexer, QuestionMarkIsSkipped) {
  std::vector<Message> messages;
  std::vector<Token> t = tokenize("?", {}, &messages);
  // The bad character yields a message but no token, so only the end of input is left.
  EXPECT_EQ(numbersOf(t), (std::vector<uint16_t>{163}));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].number, 2008);
}

TEST(StatementLexer, LongNameIsCutOnce) {
  std::vector<Message> messages;
  Options o;
  // Raised above the name's 2001 characters; otherwise the line limit of 2000 would cut the text
  // before the name limit could.
  o.longestLine = 3000;
  std::vector<Token> t = tokenize(std::string(2001, 'N').c_str(), o, &messages);
  // One name and the end of input: the character cut off does not come back as a second name.
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].text.size(), 2000u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].number, 2010);
}

TEST(StatementLexer, LongLineIsCut) {
  std::vector<Message> messages;
  // The second line has 2001 characters, one over the default limit, and B is the last of them.
  std::string text = "A = 1;\r\n" + std::string(2000, ' ') + "B";
  std::vector<Token> t = tokenize(text.c_str(), {}, &messages);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].number, 111);
  EXPECT_EQ(messages[0].line, 2u);
  EXPECT_EQ(messages[0].column, 1);
  EXPECT_EQ(messages[0].numbers, (std::vector<uint32_t>{2000, 2}));
  EXPECT_EQ(messages[0].widths, (std::vector<uint16_t>{2, 4}));
  // The last character was dropped.
  EXPECT_EQ(numbersOf(t), (std::vector<uint16_t>{131, 147, 134, 1, 163}));
}

TEST(StatementLexer, LiteralLongerThanATokenEndsTheParse) {
  Options o;
  // The line limit must let the 2502 characters through, so that the token limit is what fails. A
  // name that is too long is cut with a message, but a literal ends the parse with a code and a
  // filled result record.
  o.longestLine = 3000;
  std::string text = "'" + std::string(2500, 'x') + "'";
  ParseResult result{};
  uint32_t code = 0;
  tokenize(text.c_str(), o, nullptr, &result, &code);
  EXPECT_EQ(code, 38u);
  EXPECT_EQ(result.number, 2001);
  EXPECT_EQ(std::string(result.text1), "QYWPLTKN");
}

TEST(StatementLexer, SpecialWords) {
  std::vector<Token> t = tokenize("QYWABS QYWWAIT QYWRTN QYWSYS QY ABC");
  // Bit 0x80 marks a special word, and specialIndex is then its row in kSpecialWords, counted from
  // 0.
  EXPECT_EQ(t[0].flags & 0x80, 0x80);
  EXPECT_EQ(t[0].specialIndex, 0);
  EXPECT_EQ(t[1].specialIndex, 110);
  EXPECT_EQ(t[2].number, 146);  // a keyword that is a special word too
  EXPECT_EQ(t[2].specialIndex, 77);
  EXPECT_EQ(t[3].specialIndex, 101);
  EXPECT_EQ(t[4].flags & 0x80, 0);
  EXPECT_EQ(t[5].flags & 0x80, 0);
}

TEST(StatementLexer, EverySpecialWordHasItsRow) {
  std::string text;
  for (int i = 0; i < 111; ++i) text += std::string(kSpecialWords[i]) + " ";
  std::vector<Token> t = tokenize(text.c_str());
  // 111 words and the end of input.
  ASSERT_EQ(t.size(), 112u);
  for (uint16_t i = 0; i < 111; ++i) {
    EXPECT_EQ(t[i].flags & 0x80, 0x80) << kSpecialWords[i];
    EXPECT_EQ(t[i].specialIndex, i) << kSpecialWords[i];
  }
}

TEST(StatementLexer, ProcessOptionSegment) {
  const char* text = "A = 1;\r\nOPTIONS HERE\r\nB = 2;\r\n";
  Options o;
  // Both offsets count from 0 and the end is inclusive: byte 8 is the O of OPTIONS and byte 21 the
  // line feed that closes the line.
  o.texts.optionStart = 8;
  o.texts.optionEnd = 21;
  std::vector<Token> t = tokenize(text, o);
  // The whole segment becomes the single token 162, whose fixed text replaces the source.
  ASSERT_EQ(numbersOf(t), (std::vector<uint16_t>{131, 147, 134, 1, 162, 131, 147, 134, 1, 163}));
  EXPECT_EQ(t[4].text, "--- Process Option ---");
  // Caller kind 1 parses the segment as text.
  o.callerKind = 1;
  EXPECT_EQ(tokenize(text, o)[4].number, 131);
  // A segment that lies outside the text is ignored.
  o.callerKind = 0;
  o.texts.optionStart = 5000;
  o.texts.optionEnd = 6000;
  // Four tokens for each assignment, two names from the option line and the end of input.
  EXPECT_EQ(tokenize(text, o).size(), 11u);
}

TEST(StatementLexer, SecondNotSignIsReadAsNotSign) {
  std::string text = "A ~= B";
  // Points into the string's own buffer, so a lexer that replaced "~" in place would change text
  // and fail the last check.
  const char* before = text.c_str();
  std::vector<Token> t = tokenize(before);
  EXPECT_EQ(numbersOf(t), (std::vector<uint16_t>{131, 158, 131, 163}));
  EXPECT_EQ(t[1].text, "^=");
  // The caller's text stays as it was.
  EXPECT_EQ(text, "A ~= B");
}

TEST(StatementLexer, NationalLettersInNames) {
  std::vector<Token> t = tokenize("#A @B $C");
  EXPECT_EQ(numbersOf(t), (std::vector<uint16_t>{131, 131, 131, 163}));
  EXPECT_EQ(t[1].text, "@B");
}

TEST(StatementLexer, SecondTextInModeOne) {
  Options o;
  o.texts.mode = 1;
  o.texts.text = "A = 1;\r\n";
  o.texts.secondText = "OPT;\r\n";
  o.texts.secondFirstLine = 20;
  // The texts come from the options here, hence the null argument.
  std::vector<Token> t = tokenize(nullptr, o);
  ASSERT_EQ(numbersOf(t), (std::vector<uint16_t>{131, 147, 134, 1, 162, 131, 1, 163}));
  // The separating token takes the line just before the second text's first line, 20 - 1 = 19.
  EXPECT_EQ(t[4].line, 19u);
  EXPECT_EQ(t[5].line, 20u);
}

// Each open takes the lead bytes of the settings in force then, so a parse after
// a change of settings reads the same bytes differently.
TEST(StatementLexer, EachOpenTakesTheLeadBytesInForce) {
  const char* text = "\x82\x60\x82\x61 = 1";
  NlsSettings dbcs{};
  dbcs.dbcs = 1;
  // One range of lead bytes from 0x81 to 0x9F, closed by a zero; 0x82 falls inside it.
  const uint8_t lead[] = {0x81, 0x9F, 0};
  std::memcpy(dbcs.leadByteRanges, lead, sizeof lead);
  NlsSettings single{};
  // The second round checks the change back from single-byte to double-byte settings as well.
  for (int round = 0; round < 2; ++round) {
    ASSERT_EQ(CmnInitialize(&dbcs), 0u);
    std::vector<Token> t = tokenize(text);
    ASSERT_EQ(numbersOf(t), (std::vector<uint16_t>{131, 147, 134, 163}));
    EXPECT_EQ(t[0].text.size(), 4u);
    ASSERT_EQ(CmnInitialize(&single), 0u);
    // Without lead bytes only the "a" is a name character.
    t = tokenize(text);
    ASSERT_FALSE(t.empty());
    EXPECT_EQ(t[0].text, "A");
  }
  CmnTerminate();
}

// Adds nothing to the fixture. It gives these tests a suite name of their own, since GoogleTest
// does not allow TEST and TEST_F in one suite.
class DoubleByteStatementLexer : public DoubleByteNls {};

TEST_F(DoubleByteStatementLexer, DoubleByteNamesAndGraphicLiterals) {
  // A name made of two double-byte characters, and a graphic literal.
  std::vector<Token> t = tokenize("\x82\x60\x82\x61 = G'\x82\x60'");
  ASSERT_EQ(numbersOf(t), (std::vector<uint16_t>{131, 147, 141, 163}));
  // Sizes count bytes, so two double-byte characters give 4.
  EXPECT_EQ(t[0].text.size(), 4u);
  EXPECT_EQ(t[2].text, "G'\x82\x60'");
}

TEST_F(DoubleByteStatementLexer, SecondBytesThatLookLikeLettersStayAsTheyAre) {
  // 82 61 is one double-byte character whose second byte reads as "a".
  std::vector<Token> t = tokenize("'a\x82\x61" "b' x\x82\x61");
  ASSERT_EQ(t.size(), 3u);
  // The quoted b and x are upper-cased, but the second byte 61 must not become 41. The string is
  // split because b is a hex digit and would otherwise be read as part of the escape.
  EXPECT_EQ(t[0].text, "'A\x82\x61" "B'");
  EXPECT_EQ(t[1].text.substr(0, 1), "X");
  EXPECT_EQ(t[1].text.substr(1, 1), "\x82");
}

TEST_F(DoubleByteStatementLexer, GraphicLiteralWithSingleBytesIsReported) {
  std::vector<Message> messages;
  tokenize("A = G'ab'", {}, &messages);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].number, 112);
  // Without semantic checks the literal is not checked.
  Options o;
  o.parseKind = 2;
  tokenize("A = G'ab'", o, &messages);
  EXPECT_TRUE(messages.empty());
}

TEST_F(DoubleByteStatementLexer, LeadByteAtTheEndOfTheText) {
  std::vector<Message> messages;
  tokenize("A = 1;\r\nB\x82", {}, &messages);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].number, 112);
  EXPECT_EQ(messages[0].line, 2u);
  // Column 2 is the lead byte itself, which has no second byte after it.
  EXPECT_EQ(messages[0].column, 2);
}

TEST_F(DoubleByteStatementLexer, ShiftCharactersMakeTheLineTooLong) {
  std::vector<Message> messages;
  // 1997 + 2 = 1999 bytes would fit in 2000, but the shift characters around the double-byte part
  // add two and bring the line to 2001.
  std::string text = std::string(1997, 'A') + "\x82\x60";
  tokenize(text.c_str(), {}, &messages);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].number, 2048);
  EXPECT_EQ(messages[0].numbers, (std::vector<uint32_t>{1, 2000}));
}

// The flags are on at 0x80. The field always has 11 characters, enough for a sign and ten digits,
// while length is the returned count: all 11 when right-aligned, only the characters in use when
// left-aligned.
struct D2CCase {
  uint32_t value;
  uint8_t signedFlag, zeroFill, left;
  const char* field;
  uint16_t length;
};

TEST(ParserConversions, DecimalToCharacters) {
  D2CCase cases[] = {
      {42, 0, 0, 0, "         42", 11},
      {42, 0, 0x80, 0, "00000000042", 11},
      {42, 0, 0, 0x80, "42         ", 2},
      {static_cast<uint32_t>(-42), 0x80, 0, 0, "        -42", 11},
      {static_cast<uint32_t>(-42), 0x80, 0x80, 0, "-0000000042", 11},
      {static_cast<uint32_t>(-42), 0x80, 0, 0x80, "-42        ", 3},
      {0, 0, 0, 0x80, "0          ", 1},
      {4294967295u, 0, 0, 0x80, "4294967295 ", 10},
  };
  for (const D2CCase& c : cases) {
    // The twelfth byte is not compared; the check reads exactly 11 characters.
    char field[12] = {};
    EXPECT_EQ(QYWPLD2C(c.value, c.signedFlag, c.zeroFill, c.left, field), c.length) << c.field;
    EXPECT_EQ(std::string(field, 11), c.field);
  }
}

TEST(ParserConversions, CharactersToDecimal) {
  struct Case {
    const char* text;
    uint32_t value, code;
  } cases[] = {{"0", 0, 0},           {"123", 123, 0},   {"4294967295", 4294967295u, 0},
               {"4294967296", 0, 25}, {"12345678901", 0, 25}, {"", 0, 25}, {"12a", 12, 25}};
  for (const Case& c : cases) {
    // Neither 7 is an expected result, so both outputs must have been written. A value over
    // 4294967295 and an empty text give 0 with code 25, whereas "12a" gives the same code but
    // keeps the 12 read before the bad character.
    uint32_t value = 7, code = 7;
    QYWPLC2D(c.text, static_cast<uint16_t>(std::strlen(c.text)), &value, &code);
    EXPECT_EQ(code, c.code) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

}  // namespace
