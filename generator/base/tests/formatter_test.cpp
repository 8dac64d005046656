/*
 * Checks the line formatters directly, without opening a member: how a long logical line is cut
 * into physical ones, how a finished line gets its identification field, and how text is split
 * into tokens. A formatter's splitLine takes pieces off the front of a line until the rest fits,
 * and finishLine then completes a single piece. Results depend on the target, the trace option and
 * the lead byte table in control_, so the fixture sets up the table and tests change the other two
 * before a call.
 */
#include <gtest/gtest.h>

#include "codegen.h"
#include "formatters.h"
#include "support.h"

namespace {
std::string rep(char c, size_t n) { return std::string(n, c); }
const std::string SO = "\x0E", SI = "\x0F";

// Repeats splitLine as long as it reports a further piece; what is left in l afterwards is the
// last physical line, so there is always at least one. The guard ends the loop if a formatter
// stops making progress.
std::vector<std::string> layout(const LineScanner& f, const std::string& line) {
  AString l(line), piece;
  std::vector<std::string> out;
  int guard = 0;
  while (f.splitLine(l, piece)) {
    out.push_back(piece.str());
    if (++guard > 100) break;
  }
  out.push_back(l.str());
  return out;
}
}  // namespace

class Formatters : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    std::memset(codePage_, 0, sizeof codePage_);
    // Makes 0x81 to 0x9F lead bytes, so that 0x81 0x41 in the cases below is one character that
    // must not be cut.
    codePage_[10] = 0x81;
    codePage_[11] = 0x9F;
    control_.nlsSettings = codePage_;
  }
  unsigned char codePage_[128];
};

// No physical line may pass column 72. A line is first moved left to column 12 if that makes it
// fit: 19 blanks and 56 characters become 11 + 56 = 67. Otherwise it is cut at a blank where
// possible, and only a word or literal too long for that is continued with a hyphen in column 7.
TEST_F(Formatters, CobolLineLayout) {
  // 35 characters in 70 bytes. Behind 11 blanks, one more column and a shift-out there is room for
  // 58 bytes and the shift-in, 11 + 1 + 1 + 58 + 1 = 72. The extra column is a blank put in by the
  // formatter, or the A of the next case; without it 59 bytes would be left and a character would
  // be halved. Each piece carries its own pair of shift bytes.
  const std::string dbcs35 = [] {
    std::string s;
    for (int i = 0; i < 35; ++i) s += "\x81\x41";
    return s;
  }();
  std::string tailDbcs;
  for (int i = 0; i < 6; ++i) tailDbcs += "\x81\x41";
  // The doubled quote case works the same way: the pair would fall on columns 72 and 73, so a
  // blank is put before the literal, the last A ends at 72 and the pair moves whole to the next
  // line.
  struct Case {
    const char* what;
    std::string line;
    std::vector<std::string> physical;
  } cases[] = {
      {"exactly 72 columns", rep(' ', 11) + rep('X', 61), {rep(' ', 11) + rep('X', 61)}},
      {"73 columns ending in a blank", rep(' ', 11) + rep('X', 61) + " ", {rep(' ', 11) + rep('X', 61)}},
      {"cut at the last blank",
       rep(' ', 7) + rep('A', 52) + " " + rep('B', 20),
       {rep(' ', 7) + rep('A', 52), rep(' ', 11) + " " + rep('B', 20)}},
      {"text moved left to area B",
       rep(' ', 19) + rep('X', 56),
       {rep(' ', 11) + rep('X', 56)}},
      {"word without blanks",
       rep(' ', 11) + rep('X', 70),
       {rep(' ', 11) + rep('X', 61), "      -    " + rep('X', 9)}},
      {"long literal",
       rep(' ', 11) + "MOVE \"" + rep('L', 70) + "\" TO X",
       {rep(' ', 11) + "MOVE",
        rep(' ', 11) + "\"" + rep('L', 60),
        "      -    \"" + rep('L', 10) + "\" TO X"}},
      {"doubled quote astride column 72",
       rep(' ', 11) + "\"" + rep('A', 59) + "\"\"B\"",
       {rep(' ', 11) + " \"" + rep('A', 59), "      -    \"\"\"B\""}},
      {"parenthesis in column 72",
       rep(' ', 11) + rep('X', 60) + "(Y)",
       {rep(' ', 11) + rep('X', 60) + "(", rep(' ', 11) + "Y)"}},
      {"double-byte run ending at column 72",
       rep(' ', 11) + SO + dbcs35 + SI,
       {rep(' ', 11) + " " + SO + dbcs35.substr(0, 58) + SI,
        "      -    " + SO + dbcs35.substr(58) + SI}},
      {"double-byte character astride column 72",
       rep(' ', 11) + "A" + SO + dbcs35 + SI,
       {rep(' ', 11) + "A" + SO + dbcs35.substr(0, 58) + SI,
        "      -    " + SO + dbcs35.substr(58) + SI}},
      // A comment line is cut after column 72 and goes on behind its indicator.
      {"comment line",
       "      * " + rep('W', 60) + " " + rep('V', 20),
       {"      * " + rep('W', 60) + " VVV", "      * " + rep('V', 17)}},
      {"comment line with a blank in column 73",
       "      * " + rep('W', 64) + " " + rep('V', 20),
       {"      * " + rep('W', 64), "      *  " + rep('V', 20)}},
      {"shift-out in column 72",
       rep(' ', 11) + rep('X', 60) + SO + tailDbcs + SI,
       {rep(' ', 11) + " " + rep('X', 60), "      -    " + SO + tailDbcs + SI}},
      {"double-byte run moved whole behind the last blank",
       rep(' ', 11) + rep('X', 48) + " " + SO + tailDbcs + SI,
       {rep(' ', 11) + rep('X', 48), rep(' ', 11) + " " + SO + tailDbcs + SI}},
      {"pseudo-text closed before the cut",
       rep(' ', 11) + "COPY X REPLACING ==A== BY ==B== " + rep('Z', 25) + " " + rep('Q', 10),
       {rep(' ', 11) + "COPY X REPLACING ==A== BY ==B== " + rep('Z', 25),
        rep(' ', 11) + " " + rep('Q', 10)}},
  };
  for (auto& c : cases) {
    auto got = layout(*cobolFormatter, c.line);
    EXPECT_EQ(got, c.physical) << c.what;
    for (auto& l : got) EXPECT_LE(l.size(), 72u) << c.what;
  }
}

// The prefix calls replace whatever the string held. A COBOL comment needs its star in column 7,
// so one in column 6 does not count; the source formatter looks in column 1, and the plain one
// knows no comments.
TEST_F(Formatters, CobolPrefixesAndCommentTest) {
  AString l("XXXX");
  cobolFormatter->codeLinePrefix(l);
  EXPECT_EQ(l, rep(' ', 11));
  cobolFormatter->commentLinePrefix(l);
  EXPECT_EQ(l, "      *");
  EXPECT_TRUE(cobolFormatter->isComment(AString("      *X")));
  EXPECT_FALSE(cobolFormatter->isComment(AString("     *")));
  EXPECT_TRUE(sourceFormatter->isComment(AString("*X")));
  EXPECT_FALSE(plainFormatter->isComment(AString("      *")));
}

// The number is the line modulo 4095, not 4096, in three hexadecimal digits: 4095 gives 000 and
// 4096 gives 001. A name too short for five letters is replaced by five blanks.
TEST_F(Formatters, IdentificationField) {
  struct Case {
    unsigned long line;
    const char* ident;
  } cases[] = {{10, "SVGEN00A"}, {4095, "SVGEN000"}, {0, "SVGEN000"}, {4096, "SVGEN001"}, {4094, "SVGENFFE"}};
  for (auto& c : cases) EXPECT_EQ(CodeGenerator::identification("YRBSVGEN", c.line), c.ident) << c.line;
  EXPECT_EQ(CodeGenerator::identification("AB", 1), "     001");
}

TEST_F(Formatters, CommonFinish) {
  AString line("       MOVE A TO B.");
  EXPECT_EQ(cobolFormatter->finishLine(line, "SVGEN00A"), "       MOVE A TO B.");
  control_.useLineTrace = 1;
  AString seq("       MOVE A TO B.");
  EXPECT_EQ(cobolFormatter->finishLine(seq, "SVGEN00A").str(),
            "       MOVE A TO B." + rep(' ', 53) + "SVGEN00A");
  control_.useLineTrace = 0;
  control_.targSys = 5;
  AString shifted("A" + SO + "\x81\x41" + SI);
  EXPECT_EQ(cobolFormatter->finishLine(shifted, "X").str(), "A\x81\x41");
  // The plain formatter neither removes shift bytes nor cuts, even on target 5: 4 + 90 = 94 bytes
  // remain.
  AString plain("A" + SO + "B" + SI + rep('Z', 90));
  EXPECT_EQ(plainFormatter->finishLine(plain, "X").length(), 94u);
}

TEST_F(Formatters, SourceRecords) {
  auto one = layout(*sourceFormatter, rep('A', 71));
  ASSERT_EQ(one.size(), 1u);
  auto two = layout(*sourceFormatter, rep('A', 72));
  ASSERT_EQ(two.size(), 2u);
  // The text itself is still unconverted at this stage, but the continuation mark and the fill
  // blanks are already in the target code page.
  EXPECT_EQ(two[0], rep('A', 71) + "\xE7");
  EXPECT_EQ(two[1], rep('\x40', 15) + "A");
  control_.useLineTrace = 1;
  AString rec(rep('A', 10));
  std::string r = sourceFormatter->finishLine(rec, "SVGEN00A").str();
  // The identification field is converted to the target code page (037 here).
  EXPECT_EQ(r, rep('A', 10) + rep('\x40', 62) + "\xE2\xE5\xC7\xC5\xD5\xF0\xF0\xC1");
}

// Blanks and commas separate tokens, except inside quotes or nested parentheses. A backslash keeps
// the quote after it from closing the string, and runs of separators give no empty tokens.
TEST_F(Formatters, TokenScanner) {
  struct Case {
    const char* text;
    std::vector<std::string> tokens;
  } cases[] = {
      {"A B,C", {"A", "B", "C"}},
      {"  CALL 'X Y' (A, B)  ", {"CALL", "'X Y'", "(A, B)"}},
      {"\"a\\\" b\" c", {"\"a\\\" b\"", "c"}},
      {"F(G(H, I), J) K", {"F(G(H, I), J)", "K"}},
      {"", {}},
      {" , ", {}},
  };
  for (auto& c : cases) {
    sequence list;
    cobolFormatter->listTokensX(list, AString(c.text), cobolFormatter->delimiters, 1);
    std::vector<std::string> got;
    for (auto* n = seqFirst<AString>(list); n; n = n->nextNode()) got.push_back(n->element.str());
    seqFreeAll<AString>(list);
    EXPECT_EQ(got, c.tokens) << c.text;
  }
  AString token;
  size_t next = 0;
  // Positions count from 1. The scan starts on the blank at 3, skips it, takes CD and leaves next
  // at 6, one past the end.
  cobolFormatter->nextTokenX(token, AString("AB CD"), 3, next, AString(" "));
  EXPECT_EQ(token, "CD");
  EXPECT_EQ(next, 6u);
  // Returns the position of the delimiter that ends AB.
  EXPECT_EQ(cobolFormatter->scanTokenX(AString("AB CD"), 1, AString(" ")), 3u);
}
