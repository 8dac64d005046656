// The exchange import's reader, keyword table, lexer, member clean-up and member
// result list, over fixtures made by code in CR LF and LF-only form.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "cmn_internal.h"
#include "exchange_fixture.h"
#include "zvqcmn40.h"
#include "esf_actions.h"

using esf_test::dump;
using esf_test::numbered;

using esf_test::text;

namespace {

// Starts the common services before each test and ends them afterwards. Tests install scanners and
// action services that are local variables of theirs, so both settings are withdrawn here and no
// test meets those of an earlier one.
class Exchange : public ::testing::Test {
 protected:
  void SetUp() override {
    // The empty braces leave dbcs at 0, so these tests run in single-byte mode; ExchangeDbcs sets
    // it to 1.
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    EsfSetScanners(nullptr);
  }
  void TearDown() override {
    EsfSetScanners(nullptr);
    EsfSetActionServices(nullptr);
    CmnTerminate();
  }
};

// Tests that loop over this run the same input once per line end and expect the same result, so a
// carriage return must not reach a record or a token.
const char* const kEnds[] = {"\r\n", "\n"};

// Token lines of a dump without the END line.
std::vector<std::string> lines(const std::string& out) {
  // Each line is kept without its line feed, and the END line stays as the last element, which is
  // why the wanted lists finish with it. The last line has to end in a line feed too, since the
  // next start is taken as one past it.
  std::vector<std::string> v;
  size_t at = 0;
  while (at < out.size()) {
    size_t nl = out.find('\n', at);
    v.push_back(out.substr(at, nl - at));
    at = nl + 1;
  }
  return v;
}

// --- Reader -----------------------------------------------------------------

TEST_F(Exchange, EmptyFileEndsWithoutHeader) {
  // The same failure shows under two numbers: the dump and the return area give 1282, while
  // lastResult holds 1297. Code that looks at one of them must not expect the value of the other.
  EXPECT_EQ(dump(""), "END 20 1282\n");
  esf_test::Run run("");
  EXPECT_EQ(run.openCode, 20u);
  EXPECT_EQ(run.env->lastResult, 1297u);
  EXPECT_EQ(run.area.number, 1282);
  EXPECT_EQ(std::memcmp(run.area.tag, "CM", 2), 0);
}

// The case of the header does not matter, but its leading colon does: without it the open ends
// with 20 and message 1282.
TEST_F(Exchange, HeaderInAnyCaseIsAccepted) {
  for (const char* end : kEnds) {
    esf_test::Run run(text({":qywe 440"}, end));
    EXPECT_EQ(run.openCode, 0u);
    esf_test::Run bad(text({"QYWE 440"}, end));
    EXPECT_EQ(bad.openCode, 20u);
    EXPECT_EQ(bad.area.number, 1282);
  }
}

// One line to be read between the header and NEXT. The record and the work buffer are checked
// apart because they can keep different amounts: 1500 characters at level 431 leave 80 in the
// record and all 1500 in the buffer.
struct ReadCase {
  const char* name;
  const char* level;        // member level before the read
  std::string line;
  uint32_t code;            // VALPEREA's return code
  std::string record;       // expected 80 columns (blank-padded here)
  size_t workKept;          // columns of the line expected in the work buffer
};

// Code 34 reports a cut line. Whether a long line is kept whole depends on its tag, its length and
// the member level together, so the cases change one of these at a time.
TEST_F(Exchange, ReaderKeepsWhatTheLineHolds) {
  // The 81st character differs from the 80 before it, so it would show up if the reader let it
  // through.
  const std::string s80(80, 'A'), s81 = std::string(80, 'B') + "C";
  // The tag has 7 characters, so this line has 7 + 1493 = 1500 and the next one 7 + 2493 = 2500.
  // They lie on either side of the 2000 columns compared in the work buffer. The longer one is cut
  // back to 80 columns, not to 2000.
  const std::string stmts = ":stmts." + std::string(1493, 'x');
  const std::string longTag = ":STMTS." + std::string(2493, 'y');
  const std::string text1 = ":TEXT." + std::string(100, 'z');
  const std::vector<ReadCase> cases = {
      {"80 columns", "440", s80, 0, s80, 80},
      {"81 columns", "440", s81, 34, s81.substr(0, 80), 80},
      {"one character", "440", "X", 0, "X", 1},
      {"bare line end", "440", "", 0, "", 0},
      {"1500 :stmts at 431", "431", stmts, 0, stmts.substr(0, 80), 1500},
      {"1500 :stmts at 430", "430", stmts, 34, stmts.substr(0, 80), 80},
      {"2500 at 431", "431", longTag, 34, longTag.substr(0, 80), 80},
      {":TEXT. is not a long tag", "440", text1, 34, text1.substr(0, 80), 80},
      {"lone CR inside", "440", "A\rB", 0, "A\rB", 3},
  };
  for (const char* end : kEnds) {
    for (const ReadCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (end[0] == '\r' ? " CRLF" : " LF"));
      esf_test::Run run(text({":QYWE 440", c.line, "NEXT"}, end));
      ASSERT_EQ(run.openCode, 0u);
      // The header always says 440, so the level under test is written over it after the open and
      // before the read that depends on it.
      std::memcpy(run.state()->level, c.level, 3);
      // The reader fills exactly 80 columns and no terminator is counted on, so the strings below
      // are built with an explicit length.
      char record[80];
      uint32_t rc = 0, error = 0;
      VALPEREA(run.env, run.file, record, &run.work()->readFlags, &rc, &error);
      EXPECT_EQ(rc, c.code);
      std::string want = c.record;
      want.resize(80, ' ');
      EXPECT_EQ(std::string(record, 80), want);
      // The whole buffer is compared, so characters left over from the header line would fail the
      // test as well.
      std::string work(run.env->textBuffer, 2000);
      std::string kept = c.line.substr(0, c.workKept);
      kept.resize(2000, ' ');
      EXPECT_EQ(work, kept);
      // The rest of a cut line is skipped: the next read gives the next line.
      VALPEREA(run.env, run.file, record, &run.work()->readFlags, &rc, &error);
      EXPECT_EQ(rc, 0u);
      EXPECT_EQ(std::string(record, 4), "NEXT");
    }
  }
}

// The last line is delivered in full although no line end follows it. The end-of-file flag is
// looked for after the second read, the one that finds no more data.
TEST_F(Exchange, LastLineWithoutLineEndKeepsAllOfIt) {
  esf_test::Run run(":QYWE 440\nABC");
  char record[80];
  uint32_t rc = 0, error = 0;
  VALPEREA(run.env, run.file, record, &run.work()->readFlags, &rc, &error);
  EXPECT_EQ(std::string(record, 4), "ABC ");
  VALPEREA(run.env, run.file, record, &run.work()->readFlags, &rc, &error);
  EXPECT_TRUE(run.work()->readFlags & kEsfInputEndOfFile);
}

// Of the 81 characters the record keeps 80 and the token 71, because column 72 is the continuation
// column and columns 73 to 80 hold the sequence number. The message does not stop the run.
TEST_F(Exchange, OverLongLineGives105AtItsLine) {
  for (const char* end : kEnds) {
    std::string out = dump(text({":QYWE 440", std::string(81, 'A')}, end));
    EXPECT_NE(out.find("M 105 2\n"), std::string::npos) << out;
    EXPECT_NE(out.find("T 40 2 0 71 " + std::string(71, 'A')), std::string::npos) << out;
  }
}

TEST_F(Exchange, BlankRecordKeepsThePreviousRecord) {
  esf_test::Run run(text({":QYWE 440", "AAA", "", "BBB"}, "\n"));
  EsfToken token{};
  run.lex(token);
  EXPECT_EQ(std::string(token.text, 3), "AAA");
  run.lex(token);
  EXPECT_EQ(std::string(token.text, 3), "BBB");
  EXPECT_EQ(token.line, 4u);
  EXPECT_EQ(std::string(run.work()->previousRecord, 3), "AAA");
  EXPECT_EQ(run.work()->previousLine, 2u);
}

// --- Records: sequence columns, continuation, double-byte joins ----------------

class ExchangeDbcs : public Exchange {
 protected:
  // Replaces the base SetUp and does not call it, so the services are started once, with
  // double-byte handling on. The inherited TearDown still ends them.
  void SetUp() override {
    NlsSettings s{};
    s.dbcs = 1;
    const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
    std::memcpy(s.leadByteRanges, lead, sizeof(lead));
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
};

TEST_F(Exchange, SequenceColumnsAreNeverContent) {
  for (const char* end : kEnds) {
    std::string out = dump(text({numbered(":QYWE 440", 100), numbered("NAME = X.", 200)}, end));
    EXPECT_EQ(out, "T 4 2 0 4 NAME\nT 35 2 0 1 =\nT 40 2 0 1 X\nT 3 2 0 1 .\nT 512 2 0 1  \nEND 0 0\n");
  }
}

TEST_F(Exchange, LetterInColumn72JoinsTheNextRecord) {
  // Index 0 is column 1, so the B at index 70 stands in column 71 and the Q at index 71 in column
  // 72.
  std::string first = std::string(71, ' ') + "Q";
  first[0] = 'A';
  first[70] = 'B';
  std::string out = dump(text({":QYWE 440", numbered(first, 200), "CD"}, "\n"));
  // "B" in column 71 runs on into "CD"; the "Q" of column 72 is not delivered.
  EXPECT_NE(out.find(" 0 3 BCD\n"), std::string::npos) << out;
  EXPECT_EQ(out.find('Q'), std::string::npos) << out;
}

TEST_F(ExchangeDbcs, ShiftsAcrossTheContinuationColumn) {
  // A run closed by a shift-in in column 72 and reopened by a shift-out.
  std::string a = std::string(69, ' ') + "\x0E\x82\x60" "\x0F";  // 73 columns: SO in 70, SI... adjusted below
  // 68 blanks and 4 bytes make 72 columns: the shift-out in 69, the double-byte character in 70
  // and 71, the shift-in in 72. numbered() therefore adds no padding, and the shift-in stands
  // right before the sequence number.
  a = std::string(68, ' ') + "\x0E\x82\x60\x0F";  // SO at 69, SI at column 72
  ASSERT_EQ(a.size(), 72u);
  std::string joined = dump(text({":QYWE 440", numbered(a, 200), "\x0E\x82\x61\x0F"}, "\r\n"));
  // The shift-in and the shift-out that reopens the run cancel out across the records, so no
  // message may be filed.
  EXPECT_EQ(joined.find("M "), std::string::npos) << joined;
  // Without the shift-out the shift-in comes on the old line, so the passed-over
  // double-byte string ends there and the next record's text follows.
  std::string alone = dump(text({":QYWE 440", numbered(a, 200), "B"}, "\r\n"));
  EXPECT_NE(alone.find("T 0 2 1296 1 \\x0E\nT 40 3 0 1 B\n"), std::string::npos) << alone;
}

TEST_F(ExchangeDbcs, HalfDoubleByteInColumn72AndUnpairedShifts) {
  // The first half of a double-byte character falls in column 72, and its second half would lie in
  // the sequence columns. That gives message 104 at the line of the half character.
  std::string half = std::string(71, ' ') + "\x82";
  std::string out = dump(text({":QYWE 440", numbered(half, 200), "A"}, "\r\n"));
  EXPECT_NE(out.find("M 104 2\n"), std::string::npos) << out;
  // The literal is in two pieces because \x takes all the hex digits that follow it, and C and D
  // are hex digits.
  std::string unpaired = "AB\x0F" "CD";
  esf_test::Run run(text({":QYWE 440", unpaired}, "\n"));
  EsfToken token{};
  run.lex(token);
  auto messages = run.messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].first, 112u);
  EXPECT_EQ(messages[0].second, 2u);
  // The unpaired shift-in and the two letters behind it are overwritten with question marks, so
  // the five bytes stay five and no column moves.
  EXPECT_EQ(std::string(run.env->textBuffer, 5), "AB??\?");
  // Besides filing the message, the error marks the input as reported and the member as faulty.
  EXPECT_TRUE(run.work()->readFlags & kEsfInputReported);
  EXPECT_TRUE(run.work()->flags & kEsfParseMemberError);
}

// --- Keyword table -------------------------------------------------------------

TEST_F(Exchange, KeywordTableHoldsEachWordOnce) {
  // The table has 15 groups, and group g holds the words of g + 1 letters. Each entry is a
  // two-byte number, low byte first, followed by the word in a field of the group's width.
  const EsfKeywordGroup* const* groups = EsfKeywordTable();
  std::set<uint16_t> numbers;
  std::set<std::string> words;
  int total = 0;
  for (int g = 0; g < 15; ++g) {
    const EsfKeywordGroup* group = groups[g];
    // The width is the word length rounded up to an even number: words of 1 and 2 letters take 2
    // bytes, words of 3 and 4 letters take 4.
    EXPECT_EQ(group->width, (g + 2) & ~1);
    uint16_t previous = 0;
    for (int i = 0; i < group->count; ++i) {
      const unsigned char* e = group->entries + i * (2 + group->width);
      uint16_t number = static_cast<uint16_t>(e[0] | (e[1] << 8));
      // Numbers must rise within a group; a new keyword has to go in at the place its number calls
      // for.
      EXPECT_GT(number, previous);
      previous = number;
      EXPECT_TRUE(numbers.insert(number).second) << number;
      EXPECT_TRUE(words.insert(std::string(reinterpret_cast<const char*>(e + 2), g + 1)).second);
      ++total;
    }
  }
  // 3 to 511 are 509 numbers, and without 40 and 427 they are 507. With this total and the loop
  // below, no entry can have a number outside that set. The lexer gives 40 to words it finds no
  // keyword for and 427 to range numbers, so neither may belong to a keyword.
  EXPECT_EQ(total, 507);
  for (uint16_t n = 3; n <= 511; ++n)
    if (n != 40 && n != 427) {
      EXPECT_TRUE(numbers.count(n)) << n;
    }
  // Each device word is the name of a device.
  for (uint16_t n = 43; n <= 61; ++n) EXPECT_TRUE(numbers.count(n));
}

// The look-up takes words exactly as they stand: "ne" is not found although "NE" is. Lower-case
// input still works in the lexer because words are folded to upper case there.
TEST_F(Exchange, KeywordLookUp) {
  struct Case {
    const char* word;
    uint16_t number;  // 0: not found
  } cases[] = {{"NE", 394}, {"NEXT", 395}, {"N", 20}, {"Y", 149}, {"RELATIONALTABLE", 429},
               {"RELATIONALTABLES", 0}, {"ne", 0}, {"=\xAA", 158}, {"\xAA=", 160}, {":RECORD", 237}};
  // On a miss the number must still be 0, the value it was given before the call. RELATIONALTABLES
  // has 16 letters, one more than the longest group holds. The entries with 0xAA give 158 and 160,
  // the numbers the lexer test gets for =~ and ~=.
  for (const Case& c : cases) {
    uint16_t number = 0;
    bool hit = EsfKeywordLookup(c.word, static_cast<uint16_t>(std::strlen(c.word)), &number);
    EXPECT_EQ(hit, c.number != 0) << c.word;
    EXPECT_EQ(number, c.number) << c.word;
  }
  // Device names come from the device table, not from literals, so this ties the two tables
  // together: a device whose name is missing among the keywords would fail here.
  for (uint32_t code : {0u, 8u, 22u, 23u, 251u}) {
    const CmnDeviceRow* row = CmnDeviceQueryRow(code);
    uint16_t number = 0;
    ASSERT_TRUE(EsfKeywordLookup(row->name, static_cast<uint16_t>(std::strlen(row->name)), &number)) << row->name;
    EXPECT_TRUE(number >= 43 && number <= 61) << row->name;
  }
  // Sixteen letters are more than any group holds, so the word comes out as token 40 at its full
  // length.
  std::string out = dump(text({":QYWE 440", "ABCDEFGHIJKLMNOP"}, "\n"));
  EXPECT_NE(out.find("T 40 2 0 16 ABCDEFGHIJKLMNOP\n"), std::string::npos);
}

// --- Lexer ---------------------------------------------------------------------

struct LexCase {
  const char* name;
  std::vector<std::string> lines;  // after the header
  std::vector<std::string> want;   // dump lines, END included
};

// Covers the choices the lexer makes on single records. 4294967295 is the largest number it takes,
// one more gives message 1304, and eleven digits are refused even when the value is 1. A colon
// starts a tag only in column 1 and only outside quotes. Empty quotes give one blank, and a
// doubled quote gives a single one.
TEST_F(Exchange, LexerTokens) {
  const std::vector<LexCase> cases = {
      {"name = x", {"NAME=X."}, {"T 4 2 0 4 NAME", "T 35 2 0 1 =", "T 40 2 0 1 X", "T 3 2 0 1 .", "T 512 2 0 1  ", "END 0 0"}},
      {"largest number", {"4294967295"}, {"T 2 2 0 10 4294967295", "T 512 2 0 1  ", "END 0 0"}},
      {"too large", {"4294967296"}, {"T 2 2 1304 10 4294967296", "T 512 2 0 1  ", "M 1304 2", "END 0 0"}},
      {"eleven digits", {"00000000001"}, {"T 2 2 1304 11 00000000001", "T 512 2 0 1  ", "M 1304 2", "END 0 0"}},
      {"operators", {"<= =< => >= =~ ~="},
       {"T 155 2 0 2 <=", "T 156 2 0 2 =<", "T 157 2 0 2 =>", "T 159 2 0 2 >=", "T 158 2 0 2 =~",
        "T 160 2 0 2 ~=", "T 512 2 0 1  ", "END 0 0"}},
      {"not equal unknown", {"<>"}, {"T 0 2 1296 2 <>", "T 512 2 0 1  ", "END 0 0"}},
      {"tag in column 1", {":RECORD"}, {"T 237 2 0 7 :RECORD", "T 512 2 0 1  ", "END 0 0"}},
      {"tag in column 2", {" :RECORD"}, {"T 62 2 0 1 :", "T 30 2 0 6 RECORD", "T 512 2 0 1  ", "END 0 0"}},
      {"quoted tag", {"':X'"}, {"T 1 2 0 2 :X", "T 512 2 0 1  ", "END 0 0"}},
      {"empty and doubled quotes", {"'' 'it''s'"}, {"T 1 2 0 1  ", "T 1 2 0 4 it's", "T 512 2 0 1  ", "END 0 0"}},
      {"device word after digits", {"12AB"}, {"T 0 2 0 4 12AB", "T 512 2 0 1  ", "END 0 0"}},
      {"header between members", {":QYWE 431", "A"}, {"T 40 3 0 1 A", "T 512 3 0 1  ", "END 0 0"}},
  };
  // In these cases a refused number is still delivered as a token, its M line follows after the
  // last token, and END stays at 0 0.
  for (const char* end : kEnds) {
    for (const LexCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (end[0] == '\r' ? " CRLF" : " LF"));
      std::vector<std::string> input = {":QYWE 440"};
      input.insert(input.end(), c.lines.begin(), c.lines.end());
      EXPECT_EQ(lines(dump(text(input, end))), c.want);
    }
  }
}

// What the character step hands the lexer within a record and across records:
// the shift state inside a record, words and numbers running on through column
// 71, line numbers of tokens and messages, and words in any case.
TEST_F(Exchange, StepWithinAndAcrossRecords) {
  // The 1 stands in column 71. numbered() fills column 72 with a blank, so the number is complete
  // there and the 20 digits of the next record are a token of their own.
  const std::string column71 = std::string(70, ' ') + "1";         // column 72 blank: the record ends the number
  // With column 72 taken, the 1 joins the 19 digits of the next record to make 20, too many for a
  // number. The Q only marks the continuation and is not delivered.
  const std::string column72 = std::string(70, ' ') + "1" + "Q";   // column 72 taken: it runs on
  // Inside a shift run two quotes are two bytes of text, where outside they would become one: A,
  // the shift-out, both quotes and the shift-in make the length 5. Blanks before a shift run that
  // opens a quoted string are dropped, which leaves 4. The B is written as \x42 because a plain B
  // after \x0E would be read as part of the escape.
  const std::vector<LexCase> cases = {
      // A quote after a shift-out is part of a double-byte character.
      {"quote inside a shift run", {"'A\x0E''\x0F' B"},
       {"T 1 2 0 5 A\\x0E''\\x0F", "T 40 2 0 1 B", "T 512 2 0 1  ", "END 0 0"}},
      {"blanks, then a shift run opening a quoted string", {"'  \x0E''\x0F' B"},
       {"T 1 2 0 4 \\x0E''\\x0F", "T 40 2 0 1 B", "T 512 2 0 1  ", "END 0 0"}},
      {"shift run in a word, then blanks", {"AB\x0E\x42\x42\x0F   C"},
       {"T 40 2 0 6 AB\\x0EBB\\x0F", "T 40 2 0 1 C", "T 512 2 0 1  ", "END 0 0"}},
      {"shift run in a word", {"AB\x0E\x42\x7E\x0F=C"},
       {"T 40 2 0 6 AB\\x0EB~\\x0F", "T 35 2 0 1 =", "T 40 2 0 1 C", "T 512 2 0 1  ", "END 0 0"}},
      {"number ends with its record", {"A", numbered(column71, 300), "23456789012345678901 B"},
       {"T 40 2 0 1 A", "T 2 3 0 1 1", "T 2 4 1304 20 23456789012345678901", "T 40 4 0 1 B", "T 512 4 0 1  ",
        "M 1304 4", "END 0 0"}},
      // The look-ahead has read the next record before the number begins, so
      // the token and its message carry that record's line.
      {"number runs on into the next record", {"A", numbered(column72, 300), "2345678901234567890 B"},
       {"T 40 2 0 1 A", "T 2 4 1304 20 12345678901234567890", "T 40 4 0 1 B", "T 512 4 0 1  ", "M 1304 4",
        "END 0 0"}},
      {"blank records between tokens", {"A", "", "   ", "B."},
       {"T 40 2 0 1 A", "T 40 5 0 1 B", "T 3 5 0 1 .", "T 512 5 0 1  ", "END 0 0"}},
      {"lower-case and mixed words", {"name=x. Psb aBc9"},
       {"T 4 2 0 4 NAME", "T 35 2 0 1 =", "T 40 2 0 1 X", "T 3 2 0 1 .", "T 122 2 0 3 PSB", "T 40 2 0 4 ABC9",
        "T 512 2 0 1  ", "END 0 0"}},
  };
  for (const char* end : kEnds) {
    for (const LexCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (end[0] == '\r' ? " CRLF" : " LF"));
      std::vector<std::string> input = {":QYWE 440"};
      input.insert(input.end(), c.lines.begin(), c.lines.end());
      EXPECT_EQ(lines(dump(text(input, end))), c.want);
    }
  }
}

// Token 512 marks the end. A further call returns 0 and leaves the token as it was, so a caller
// has to stop on the number 512 and cannot wait for an error code.
TEST_F(Exchange, EndOfInputTokenThenNothing) {
  esf_test::Run run(text({":QYWE 440", "X"}, "\n", false));
  EsfToken token{};
  run.lex(token);
  EXPECT_EQ(run.lex(token), 0u);
  EXPECT_EQ(token.number, 512);
  EXPECT_EQ(token.length, 1);
  EsfToken before = token;
  EXPECT_EQ(run.lex(token), 0u);
  EXPECT_EQ(std::memcmp(&before, &token, sizeof token), 0);
}

// In range mode the lexer takes the sign from stack[0] while the nesting depth is still 0, that
// is, from the entry just above the top. Code that takes an entry off the stack must therefore
// leave its text in place until the next token is read.
TEST_F(Exchange, RangeNumbersReadTheEntryAboveTheTop) {
  esf_test::Run run(text({":QYWE 440", "12.5 12."}, "\n"));
  std::memcpy(run.work()->keyword, "RANGE   ", 8);
  EsfNestEntry* stack = esfNestingStack(run.env);
  stack[0].text[0] = '-';  // the sign entry just taken off the (empty) stack
  EsfToken token{};
  run.lex(token);
  // With a digit behind the point the text becomes one token of number 427, with the sign put in
  // front.
  EXPECT_EQ(token.number, 427);
  EXPECT_EQ(std::string(token.text, token.length), "-12.5");
  std::memcpy(run.work()->keyword, "RANGE   ", 8);
  // A blank in the sign's place means no sign. In "12." no digit follows the point, so the token
  // is the plain number 12.
  stack[0].text[0] = ' ';
  run.lex(token);
  EXPECT_EQ(token.number, 2);
  EXPECT_EQ(std::string(token.text, token.length), "12");
}

// With the keyword NAME set and keyword recognition off, a percent sign in a word gives 1309, yet
// the word is still delivered as token 40. Hyphen and underscore are accepted.
TEST_F(Exchange, NameModeRejectsPercent) {
  esf_test::Run run(text({":QYWE 440", "AB%C A-B_C"}, "\n"));
  std::memcpy(run.work()->keyword, "NAME    ", 8);
  EsfToken token{};
  run.work()->flags &= static_cast<uint8_t>(~kEsfParseKeywords);
  EXPECT_EQ(run.lex(token), 1309u);
  EXPECT_EQ(token.number, 40);
  EXPECT_TRUE(run.work()->flags & kEsfParseReported1309);
  // The flag is cleared again so that both words are read under the same setting.
  run.work()->flags &= static_cast<uint8_t>(~kEsfParseKeywords);
  EXPECT_EQ(run.lex(token), 0u);
  EXPECT_EQ(std::string(token.text, token.length), "A-B_C");
}

// Whether a header line is skipped depends on the top of the nesting stack. With the start tag of
// the entity open it is delivered as a token; with the matching end tag on top it is taken as the
// header of what follows.
TEST_F(Exchange, HeaderInsideAnEntityIsScanned) {
  esf_test::Run run(text({":QYWE 440", "A", ":QYWE 431", "B"}, "\n"));
  EsfToken token{};
  run.lex(token);
  EsfNestEntry* stack = esfNestingStack(run.env);
  // Entry texts are filled with blanks, not ended by a zero byte, so the field is blanked before
  // the tag is copied in.
  std::memset(stack[0].text, ' ', sizeof stack[0].text);
  std::memcpy(stack[0].text, ":RECORD", 7);
  stack[0].number = 237;
  run.work()->nestingDepth = 1;
  std::memcpy(run.work()->partTag, ":RECORD  ", 9);
  run.lex(token);
  EXPECT_EQ(std::string(token.text, token.length), ":QYWE");
  // After the entity's end tag the header is skipped and its level taken.
  esf_test::Run after(text({":QYWE 440", "A", ":QYWE 431", "B"}, "\n"));
  // The same input with :ERECORD on top of the stack, so the entity counts as finished.
  EsfNestEntry* s2 = esfNestingStack(after.env);
  after.lex(token);
  std::memset(s2[0].text, ' ', sizeof s2[0].text);
  std::memcpy(s2[0].text, ":ERECORD", 8);
  s2[0].number = 198;
  after.work()->nestingDepth = 1;
  std::memcpy(after.work()->partTag, ":RECORD  ", 9);
  after.lex(token);
  EXPECT_EQ(std::string(token.text, token.length), "B");
  // The new level waits in headerLevel while the state keeps 440 for the member still in hand.
  // QYWPEFCL moves it over when that member is cleaned up.
  EXPECT_EQ(std::string(after.work()->headerLevel, 3), "431");
  EXPECT_EQ(std::string(after.state()->level, 3), "440");
}

// --- Hand-off --------------------------------------------------------------------

struct TextBlockCall {
  // Keeps the addresses the reader was handed, not the values behind them, so a test can check
  // where the text would have gone. It is a global because the reader is a plain function with no
  // argument for test data.
  std::string endTag;
  Link32<char>* text = nullptr;
  uint32_t* firstLine = nullptr;
  uint32_t* lineGap = nullptr;
  int calls = 0;
} g_call;

uint32_t recordTextBlock(ProcedureContext*, ValStream*, char* work, uint16_t* column, uint32_t*, const char* endTag,
                         const char*, Link32<char>* text, uint32_t*, uint32_t* firstLine, uint32_t* lineGap,
                         uint32_t*) {
  ++g_call.calls;
  g_call.endTag = endTag;
  g_call.text = text;
  g_call.firstLine = firstLine;
  g_call.lineGap = lineGap;
  *firstLine = 7;
  *lineGap = 3;
  // The work buffer is left as if the body had been read up to its end tag, with the column at 0,
  // so the lexer carries on with :ESTMTS. It is that tag whichever body was asked for.
  std::memset(work, ' ', 2000);
  std::memcpy(work, ":ESTMTS.", 8);
  *column = 0;
  return 0;
}

// The body is handed over only when the period of the tag is on the stack and currentTag names the
// tag. The test does both between its calls to the lexer, as the parser would.
TEST_F(Exchange, StatementsBodyGoesToTheTextBlockReader) {
  EsfScanners scanners;
  scanners.textBlock = recordTextBlock;
  EsfSetScanners(&scanners);
  g_call = TextBlockCall{};
  esf_test::Run run(text({":QYWE 440", ":STMTS."}, "\n"));
  ExpandedFun* fun = static_cast<ExpandedFun*>(CmnMalloc(sizeof(ExpandedFun)));
  // The destination is found through the root record in slot 0, and partKind says how that record
  // is to be read, so the two have to be set together.
  run.state()->memberRecords[0] = fun;
  run.state()->partKind = 9;
  EsfToken token{};
  run.lex(token);
  std::memcpy(run.work()->currentTag, ":STMTS   ", 9);
  run.lex(token);
  ASSERT_EQ(token.number, 3);
  EsfNestEntry* stack = esfNestingStack(run.env);
  // The period just read becomes the top of the stack, and the next call of the lexer then runs
  // the text block reader.
  stack[0] = token;
  run.work()->nestingDepth = 1;
  run.lex(token);
  EXPECT_EQ(g_call.calls, 1);
  EXPECT_EQ(g_call.endTag, ":ESTMTS  ");
  // The text belongs in the process record's before field. The first line and the gap go to two
  // separate words of the state, 2 and 0.
  EXPECT_EQ(g_call.text, &fun->before);
  EXPECT_EQ(g_call.firstLine, &run.state()->textLineWords[2]);
  EXPECT_EQ(g_call.lineGap, &run.state()->textLineWords[0]);
  EXPECT_EQ(token.number, 202);
  EXPECT_EQ(std::string(token.text, token.length), ":ESTMTS");
  CmnFree(fun);
}

// A record from the member memory, as the start-of-entity step makes them.
template <typename T>
T* memberRecord(ProcedureContext* env) {
  // The record lies in the member arena and goes away with it at the clean-up, so it must not be
  // given to CmnFree. Its size is passed in 16 bits, so T has to stay below 65536 bytes.
  void* out = nullptr;
  uint32_t code = 0;
  uint16_t size = sizeof(T);
  QYWPLMAL(&env->partArena, &size, &out, &code);
  return static_cast<T*>(out);
}

// Lexes up to the period after the tag, pushes it as the parser would and lexes
// on, so that the tag's body is handed over.
void lexBody(esf_test::Run& run, const char* tag9, EsfToken& token) {
  // tag9 must supply nine characters, padded with blanks, because nine bytes are copied whatever
  // its length.
  run.lex(token);
  std::memcpy(run.work()->currentTag, tag9, 9);
  run.lex(token);
  // A failed ASSERT leaves only this helper, and the calling test goes on.
  ASSERT_EQ(token.number, kEsfTokPeriod);
  esfNestingStack(run.env)[0] = token;
  run.work()->nestingDepth = 1;
  run.lex(token);
}

struct CreateCall {
  // Collects the kinds asked for and steers the answer: a code other than 0 makes createInitial
  // fail without making a record.
  std::vector<uint16_t> kinds;
  uint32_t answer = 0;
  bool make = true;
} g_create;

// On failure it raises the run's severity as well as returning the code. On success the new record
// goes both to the caller and into slot 14, the fifteenth, where the lexer looks for the
// destination of the text.
uint32_t createInitial(ProcedureContext* env, uint16_t kind, void** record) {
  g_create.kinds.push_back(kind);
  if (g_create.answer != 0) {
    esfParseState(env)->highestSeverity = kEsfStop;
    return g_create.answer;
  }
  if (g_create.make) {
    auto* initial = memberRecord<UIInitial>(env);
    esfParseState(env)->recordPointers[14] = initial;
    *record = initial;
  }
  return 0;
}

// The record has to be made before the body is read. Without a service the step counts as done and
// the reader runs with no destination; if the service fails, the bit stays off and the reader is
// not called.
TEST_F(Exchange, InitialValueBodyFirstCreatesItsRecord) {
  struct Case {
    const char* what;
    bool service;
    uint32_t answer;
    bool created;   // action byte 3 bit 2
    bool read;      // the reader was called
    bool destined;  // the reader got record 15's text
  } cases[] = {
      {"least default", false, 0, true, true, false},
      {"record made", true, 0, true, true, true},
      {"no memory", true, 20, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EsfScanners scanners;
    scanners.textBlock = recordTextBlock;
    EsfSetScanners(&scanners);
    EsfActionServices services;
    if (c.service) services.createRecord = createInitial;
    EsfSetActionServices(&services);
    g_call = TextBlockCall{};
    g_create = CreateCall{};
    g_create.answer = c.answer;
    esf_test::Run run(text({":QYWE 440", ":INITIAL."}, "\n"));
    EsfToken token{};
    lexBody(run, ":INITIAL ", token);
    if (c.service) {
      // Exactly one request is expected, for kind 52, so asking twice would fail.
      EXPECT_EQ(g_create.kinds, std::vector<uint16_t>{52});
    }
    EXPECT_EQ((run.work()->actionBytes[2] & 0x04) != 0, c.created);
    EXPECT_EQ(run.work()->highestSeverity, c.answer);
    EXPECT_EQ(g_call.calls, c.read ? 1 : 0);
    auto* initial = static_cast<UIInitial*>(run.work()->recordPointers[14]);
    EXPECT_EQ(g_call.text != nullptr, c.destined);
    if (c.destined) {
      EXPECT_EQ(g_call.text, &initial->text);
    }
    // The services object ends with this pass of the loop, so it is withdrawn first.
    EsfSetActionServices(nullptr);
  }
}

// An earlier clause counts only if it has the same code as the last one and both were given with
// CLAUSE. In the first case the last is 3, and of the earlier 3, 1 and 3 two match, so two
// messages are filed.
TEST_F(Exchange, SqlClauseGivenTwiceIsReportedPerEarlierClause) {
  // Clause codes and whether CLAUSE was given, in input order; the last one is
  // the clause whose text is about to be read.
  struct Case {
    const char* what;
    std::vector<std::pair<uint8_t, bool>> clauses;
    size_t messages;
  } cases[] = {
      {"two earlier WHERE", {{3, true}, {1, true}, {3, true}, {3, true}}, 2},
      {"last without CLAUSE", {{3, true}, {3, false}}, 0},
      {"earlier without CLAUSE", {{0, false}, {0, true}}, 0},
      {"different codes", {{1, true}, {2, true}, {3, true}}, 0},
      {"only one clause", {{3, true}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EsfScanners scanners;
    scanners.textBlock = recordTextBlock;
    EsfSetScanners(&scanners);
    g_call = TextBlockCall{};
    esf_test::Run run(text({":QYWE 440", "", "", ":SQL."}, "\n"));
    auto* fun = memberRecord<ExpandedFun>(run.env);
    run.state()->memberRecords[0] = fun;
    run.state()->partKind = 9;
    FunSqlClause* last = nullptr;
    // Builds the chain in input order: the first clause hangs on the process record and each later
    // one on the clause before it. The last one is kept for the checks below.
    for (auto [code, given] : c.clauses) {
      auto* clause = memberRecord<FunSqlClause>(run.env);
      clause->clause = code;
      clause->workingSpace[kEsfClauseFlags] = given ? kEsfClauseGiven : 0;
      if (last == nullptr)
        fun->sqlClauses.set(clause);
      else
        last->next.set(clause);
      last = clause;
    }
    run.work()->entityLine = 2;
    EsfToken token{};
    lexBody(run, ":SQL     ", token);
    std::vector<std::pair<unsigned, unsigned>> expected(c.messages, {1099u, 2u});
    EXPECT_EQ(run.messages(), expected);
    EXPECT_EQ((run.work()->flags & (kEsfParseMemberError | kEsfParseIssued)) != 0, c.messages > 0);
    // The text is read in any case, into the last clause.
    EXPECT_EQ(g_call.calls, 1);
    EXPECT_EQ(g_call.text, &last->clauseText);
    EXPECT_EQ(bytes::rd32(last->workingSpace + kEsfClauseFirstLine), 7u);
    EXPECT_EQ(bytes::rd32(last->workingSpace + kEsfClauseLineGap), 3u);
  }
}

// --- Clean-up and result list -----------------------------------------------------------

TEST_F(Exchange, CleanUpWritesTheHeaderLineAndResetsTheMember) {
  // The wanted header depends on the tag: :MAP shows both names, :MAPG leaves out the map name
  // although one is set, and an empty name is shown as eight question marks.
  struct Case {
    const char* tag;
    const char* name;
    const char* map;
    const char* header;
  } cases[] = {
      {":MAP     ", "GRP1", "MAP1", ":MAP GRPNAME = GRP1 MAPNAME = MAP1"},
      {":MAPG    ", "GRP1", "MAP1", ":MAPG GRPNAME = GRP1"},
      {":RECORD  ", "", "", ":RECORD NAME = ????????"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    esf_test::Run run(text({":QYWE 440", ":RECORD NAME = X"}, "\n"));
    EsfToken token{};
    // Four calls take :RECORD, NAME, the equal sign and X, so the clean-up starts with a record
    // already read.
    for (int i = 0; i < 4; ++i) run.lex(token);
    std::memcpy(run.work()->partTag, c.tag, 9);
    std::memset(run.env->status->partName, ' ', 32);
    std::memcpy(run.env->status->partName, c.name, std::strlen(c.name));
    std::memset(run.env->status->mapName, ' ', 18);
    std::memcpy(run.env->status->mapName, c.map, std::strlen(c.map));
    MessageBlock block{{'C', 'M'}, 999, 2, 0, 0, nullptr};
    // The header text is written into the part that collects messages, and filing one here makes
    // sure there is such a part.
    ASSERT_EQ(QYWUTY4M(run.env, nullptr, nullptr, &block, "1"), 0u);
    // Bits are set beforehand so that the checks show which ones the clean-up turns off. The
    // state's flags go from 0x39 to 0x41: 0x01 is still on, 0x38 is off and 0x40 is newly on.
    run.work()->flags = 0xFF;
    run.state()->memberFlags2 = 0xFF;
    run.state()->memberFlags3 = 0xFF;
    run.state()->flags = 0x39;
    run.work()->nestingDepth = 3;
    // run.env serves only as a pointer that is not null. Slots 0 and 13 must survive the clean-up,
    // while slot 1 must be cleared.
    run.work()->recordPointers[0] = run.env;
    run.work()->recordPointers[1] = run.env;
    run.work()->recordPointers[13] = run.env;
    std::memcpy(run.work()->headerLevel, "431", 3);
    // The clean-up sets currentPart to null, so the pointer is taken before the call.
    MessageRecord* part = run.state()->currentPart;
    ASSERT_EQ(QYWPEFCL(run.env), 0u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(part) + sizeof(MessageRecord), part->length), c.header);
    EXPECT_EQ(run.state()->currentPart, nullptr);
    EXPECT_EQ(run.work()->flags, kEsfParseKeywords);
    EXPECT_EQ(run.state()->memberFlags2, 0x22);
    EXPECT_EQ(run.state()->memberFlags3, 0x1F);
    EXPECT_EQ(run.state()->flags, 0x41);
    EXPECT_EQ(run.work()->nestingDepth, 0u);
    EXPECT_EQ(std::string(run.work()->partTag, 9), "???????? ");
    EXPECT_EQ(run.work()->recordPointers[0], run.env);
    EXPECT_EQ(run.work()->recordPointers[1], nullptr);
    EXPECT_EQ(run.work()->recordPointers[13], run.env);
    EXPECT_EQ(std::string(run.state()->level, 3), "431");
    EXPECT_EQ(std::string(run.work()->organisation, 13), "INDEXED      ");
    EXPECT_EQ(std::string(run.env->status->partName, 32), std::string(32, ' '));
    // Only a member that had a name is remembered as the last one; a blank name does not count.
    bool remembered = c.name[0] != 0;
    EXPECT_EQ(std::string(run.work()->lastPartName, 4) == "GRP1", remembered);
    // A second call finds nothing to do.
    MessageRecord* head = run.state()->messageListHead;
    ASSERT_EQ(QYWPEFCL(run.env), 0u);
    EXPECT_EQ(run.state()->messageListHead, head);
    // The list must not have grown: with no current part, a second call files no second header.
    EXPECT_EQ(part->sibling.get(), nullptr);
  }
}

// Texts are allocated on their own with CmnMalloc while most records lie in the member arena, so
// the clean-up has to walk the records and free the texts before it empties the arena. The member
// kind decides which fields it follows. Each case builds one such tree and sorts its blocks into
// those that must go and those that must stay.
TEST_F(Exchange, CleanUpReleasesTheTextsOfItsMemberKind) {
  struct Case {
    const char* what;
    uint8_t kind;
  } cases[] = {{"data item", 3}, {"record", 4},      {"application", 5}, {"table", 8},
               {"process", 9},   {"first text", 10}, {"last text", 14},  {"other", 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    esf_test::Run run(text({":QYWE 440"}, "\n"));
    ProcedureContext* env = run.env;
    std::vector<void*> released;  // must be gone after the clean-up
    std::vector<void*> kept;      // belongs to no text the kind releases
    // Each block is noted in the list it is made for, so the checks at the end need not know the
    // tree.
    auto block = [&](std::vector<void*>& into) {
      void* b = CmnMalloc(16);
      into.push_back(b);
      return static_cast<char*>(b);
    };
    auto text = [&](Link32<char>& field, std::vector<void*>& into) { field.set(block(into)); };
    // Puts the new node at the head of the chain: it takes over the old first link before the
    // chain is pointed at it.
    auto node = [&](Link32<ModelInfoNode>& chain, uint16_t kind, void* data) {
      auto* n = memberRecord<ModelInfoNode>(env);
      n->kind = kind;
      n->data.set(static_cast<char*>(data));
      n->next = chain;
      chain.set(n);
    };
    auto properties = [&](std::vector<void*>& into) {
      auto* p = memberRecord<UIProperties>(env);
      text(p->fieldHelp, into);
      text(p->label, into);
      return p;
    };
    // Every kind releases the trace bag of its model information.
    auto modelInfo = [&](Link32<ModelInfoNode>& chain) {
      auto* info = memberRecord<ModelInfoRecord>(env);
      text(info->traceBag, released);
      node(chain, 6, info);
    };
    void* root = nullptr;
    switch (c.kind) {
      case 3: {
        auto* dte = memberRecord<ExpandedDte>(env);
        // The nodes of one chain differ in kind, and the kind says what the data pointer leads to:
        // here 2 for properties and 6 for model information.
        node(dte->nodes, 2, properties(released));
        modelInfo(dte->nodes);
        root = dte;
        break;
      }
      case 4: {
        auto* rcd = memberRecord<ExpandedRcd>(env);
        text(rcd->prolog, released);
        text(rcd->join, released);
        auto* ui = memberRecord<RecordUIData>(env);
        text(ui->recordHelp, released);
        text(ui->title, released);
        node(rcd->nodes, 0, ui);
        node(rcd->nodes, 2, properties(kept));  // not a node kind of records
        modelInfo(rcd->nodes);
        // Two items, so that a walk that stops after the first leaves texts behind and fails.
        for (int i = 0; i < 2; ++i) {
          auto* item = memberRecord<RecordItem>(env);
          auto* uiItem = memberRecord<UIItem>(env);
          uiItem->properties.set(properties(released));
          auto* initial = memberRecord<UIInitial>(env);
          text(initial->text, released);
          node(uiItem->nodes, 7, initial);
          node(item->uiNode, 1, uiItem);
          item->next = rcd->items;
          rcd->items.set(item);
        }
        root = rcd;
        break;
      }
      case 5: {
        auto* app = memberRecord<ExpandedApp>(env);
        text(app->prolog, released);
        for (int i = 0; i < 2; ++i) {
          auto* main = memberRecord<AppMainFun>(env);
          text(main->statements, released);
          main->next = app->mainFuns;
          app->mainFuns.set(main);
        }
        modelInfo(app->nodes);
        root = app;
        break;
      }
      case 8: {
        auto* tbl = memberRecord<ExpandedTbl>(env);
        text(tbl->prolog, released);
        root = tbl;
        break;
      }
      case 9: {
        auto* fun = memberRecord<ExpandedFun>(env);
        text(fun->before, released);
        text(fun->after, released);
        for (int i = 0; i < 2; ++i) {
          // These entries are allocations of their own, so the clean-up has to read the link to
          // the next entry before it frees one.
          auto* entry = static_cast<FunExtra*>(CmnMalloc(sizeof(FunExtra)));
          released.push_back(entry);
          entry->next = fun->extras;
          fun->extras.set(entry);
        }
        // One clause from the member memory, one of its own.
        auto* inArena = memberRecord<FunSqlClause>(env);
        text(inArena->clauseText, released);
        auto* own = static_cast<FunSqlClause*>(CmnMalloc(sizeof(FunSqlClause)));
        released.push_back(own);
        // This mark sets the clause apart from one in the arena: the clause itself must be freed
        // along with its text, whereas inArena may lose only its text.
        own->workingSpace[kEsfClauseOwnAllocation] = 1;
        text(own->clauseText, released);
        inArena->next.set(own);
        fun->sqlClauses.set(inArena);
        root = fun;
        break;
      }
      // 10 and 14 are the two ends of the range of text kinds, and both are built alike.
      case 10:
      case 14: {
        auto* txt = memberRecord<ExpandedTxt>(env);
        text(txt->text, released);
        root = txt;
        break;
      }
      default: {
        // A kind without texts of its own keeps what its head points at.
        auto* txt = memberRecord<ExpandedTxt>(env);
        text(txt->text, kept);
        root = txt;
        break;
      }
    }
    // The kind tells the clean-up what type the root record has, so it must match the tree built
    // above.
    run.state()->memberRecords[0] = root;
    run.state()->partKind = c.kind;
    ASSERT_EQ(QYWPEFCL(env), 0u);
    // flatBound answers kUnknownBound for an address that is no longer a live block, so the test
    // can tell what was freed without reading the memory.
    for (void* b : released) EXPECT_EQ(cmn::flatBound(b), cmn::kUnknownBound);
    for (void* b : kept) {
      EXPECT_NE(cmn::flatBound(b), cmn::kUnknownBound);
      // The clean-up left these alone, so the test has to free them.
      CmnFree(b);
    }
    EXPECT_EQ(run.state()->memberRecords[0], nullptr);
    // The member memory is empty again: what stays is kept for the next member.
    for (const ArenaBlock* b = run.env->partArena.first; b != nullptr; b = b->next.get())
      EXPECT_EQ(b->used, sizeof(ArenaBlock));
    // The arena keeps its blocks but starts again at the first, so pointers to the old member's
    // records must not be used any more.
    EXPECT_EQ(run.env->partArena.current, run.env->partArena.first);
    // A second call finds no root record and releases nothing twice.
    ASSERT_EQ(QYWPEFCL(env), 0u);
  }
}

// The header line is filed only for a member that has messages; one without leaves the list empty.
TEST_F(Exchange, CleanUpWithoutMessagesFilesNothing) {
  esf_test::Run run(text({":QYWE 440"}, "\n"));
  ASSERT_EQ(QYWPEFCL(run.env), 0u);
  EXPECT_EQ(run.state()->messageListHead, nullptr);
}

TEST_F(Exchange, ResultListBlocksAndEntries) {
  esf_test::Run run(text({":QYWE 440"}, "\n"));
  std::memset(run.env->status->partName, ' ', 32);
  std::memcpy(run.env->status->partName, "MEMBER", 6);
  std::vector<EsfMemberListEntry*> entries;
  for (int i = 0; i < 10; ++i) {
    // The flag says that the current member is already listed. It is cleared before each call so
    // that every call adds an entry.
    run.env->flags &= static_cast<uint8_t>(~kEsfRunListed);
    ASSERT_EQ(QYWPEFVI(run.env, 0x10000u + static_cast<uint32_t>(i), '1'), 0u);
  }
  auto* first = static_cast<EsfMemberListEntry*>(run.env->partIndex);
  // partIndex points at the first entry, not at its block, which starts 8 bytes earlier with the
  // link to the next block.
  auto* block = reinterpret_cast<char*>(first) - 8;
  for (EsfMemberListEntry* e = first; e != nullptr; e = e->next.get()) entries.push_back(e);
  ASSERT_EQ(entries.size(), 10u);
  // Entry n, counted from 0, lies at 8 + 60n: 8, 68, 128 and, for the ninth, 488. A tenth would
  // end at 8 + 600 = 608, past the 598 bytes of a block, so it opens a second one.
  EXPECT_EQ(reinterpret_cast<char*>(entries[0]) - block, 8);
  EXPECT_EQ(reinterpret_cast<char*>(entries[1]) - block, 68);
  EXPECT_EQ(reinterpret_cast<char*>(entries[2]) - block, 128);
  EXPECT_EQ(reinterpret_cast<char*>(entries[8]) - block, 488);
  auto* second = reinterpret_cast<EsfMemberListBlock*>(block)->next.get();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(reinterpret_cast<char*>(entries[9]) - reinterpret_cast<char*>(second), 8);
  EXPECT_EQ(entries[9]->memberType, 0x10009u);
  EXPECT_EQ(std::string(entries[9]->memberName, 6), "MEMBER");
}

// The listed flag is not cleared here, so the three calls share one entry. The 0 from the second
// call stays although the third passes 1 again. Names that are not known are filled with question
// marks over their full length.
TEST_F(Exchange, ResultListNamelessAndRestored) {
  esf_test::Run run(text({":QYWE 440"}, "\n"));
  ASSERT_EQ(QYWPEFVI(run.env, 0, '1'), 0u);
  ASSERT_EQ(QYWPEFVI(run.env, 0, '0'), 0u);
  ASSERT_EQ(QYWPEFVI(run.env, 0, '1'), 0u);
  auto* e = static_cast<EsfMemberListEntry*>(run.env->partIndex);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->next.get(), nullptr);
  EXPECT_EQ(e->stored, '0');
  EXPECT_EQ(std::string(e->memberName, 32), std::string(32, '?'));
  EXPECT_EQ(std::string(e->mapName, 18), std::string(18, '?'));
}

// When memory runs out the call must leave the list and the listed flag as they were, so that no
// half-made entry is linked in and the member does not count as listed.
TEST_F(Exchange, ResultListWithoutMemoryGives102AndNoEntry) {
  esf_test::Run run(text({":QYWE 440"}, "\n"));
  // The first block cannot be had.
  cmn::allocationLimit().remaining = 0;
  uint32_t rc = QYWPEFVI(run.env, 0x10000u, '1');
  // The limit is lifted before the checks, so that later allocations in the test succeed.
  cmn::allocationLimit().reset();
  EXPECT_EQ(rc, 102u);
  EXPECT_EQ(run.env->lastResult, 102u);
  EXPECT_EQ(run.env->partIndex, nullptr);
  EXPECT_EQ(run.env->flags & kEsfRunListed, 0);
  // A full block and no memory for the next one: the nine entries stay as they are.
  for (int i = 0; i < 9; ++i) {
    run.env->flags &= static_cast<uint8_t>(~kEsfRunListed);
    ASSERT_EQ(QYWPEFVI(run.env, 0x10000u, '1'), 0u);
  }
  run.env->flags &= static_cast<uint8_t>(~kEsfRunListed);
  // Use up the run memory's current block, so that the next list block (598 bytes,
  // rounded up to 600) needs a new one.
  ParserArena& arena = run.env->importArena;
  // Takes small pieces until the current block has fewer than 598 + 2 bytes left. The list block
  // then cannot be served from it, and the limit of 0 makes the request for a new one fail.
  while (arena.current != nullptr && arena.current->used + kEsfMemberBlockBytes + 2u <= kArenaBlockBytes) {
    void* out = nullptr;
    uint32_t code = 0;
    // The size is passed by address, so it is set anew in each pass.
    uint16_t size = 4;
    QYWPLMAL(&arena, &size, &out, &code);
    ASSERT_EQ(code, 0u);
  }
  cmn::allocationLimit().remaining = 0;
  rc = QYWPEFVI(run.env, 0x20000u, '1');
  cmn::allocationLimit().reset();
  EXPECT_EQ(rc, 102u);
  EXPECT_EQ(run.env->flags & kEsfRunListed, 0);
  int count = 0;
  for (auto* e = static_cast<EsfMemberListEntry*>(run.env->partIndex); e != nullptr; e = e->next.get()) {
    // The failed call used type 0x20000, so finding only 0x10000 shows that nothing of it got into
    // the list.
    EXPECT_EQ(e->memberType, 0x10000u);
    ++count;
  }
  EXPECT_EQ(count, 9);
  auto* block = reinterpret_cast<EsfMemberListBlock*>(static_cast<char*>(run.env->partIndex) - 8);
  // The full block must not point to a next one, since a link set before the allocation failed
  // would lead nowhere.
  EXPECT_FALSE(block->next);
}

TEST_F(Exchange, ClassTableKeepsNationalLetters) {
  esf_test::Run run(text({":QYWE 440"}, "\n"));
  // The table is indexed by byte value, so a character is cast to unsigned char first; where char
  // is signed, one above 0x7F would give a negative index. The # is among the national characters
  // given in SetUp and has class 6, while the underscore, which is not, has class 3.
  EXPECT_EQ(ALPEXCT[static_cast<unsigned char>('#')], 6);
  EXPECT_EQ(ALPEXCT[0xAA], 3);
  EXPECT_EQ(ALPEXCT[0x0E], 0);
  EXPECT_EQ(ALPEXCT[static_cast<unsigned char>('_')], 3);
}

}  // namespace
