/*
 * Feeds short blocks of statement text to mn::parseBlock and checks the tree of mn::Stmt it fills,
 * or the text of the error it gives. Each call passes the lines, the number the first of them
 * counts as, an output vector and an error string. An ASSERT on the result or on the number of
 * statements stands ahead of the indexing, so that a failed parse ends the test before out is
 * read.
 */
#include "statements.h"

#include <gtest/gtest.h>

namespace mn = testkit::meaning;

// One block mixes nested blocks, a continued statement and the statement kinds, so that the
// nesting, the kinds and the line kept in each node are checked on the same tree.
TEST(MeaningStatements, BlocksNestAndKeepTheirLines) {
  const std::vector<std::string> lines = {
      "A-N = 1;",
      "WHILE A-N < 4 AND NOT (A-C = 'X;Y');",
      "  IF REC IS EOF OR A-K IN T1-CODE;",
      "    MOVE A-C TO REC.B-C;",
      "  ELSE;",
      "    A-N = (A-N + 1) * -2",
      "          / 3 (R;",
      "  END;",
      "END;",
      "X = F(A-N, 'L', 1.5);",
      "P();",
      "CALL SUB REC, A-N;",
      "RETR A-K T1 A-C T1-TEXT;",
      "QYWRTN(A-N);",
  };
  std::vector<mn::Stmt> out;
  std::string error;
  ASSERT_TRUE(mn::parseBlock(lines, 10, out, error)) << error;
  // The fourteen lines give seven top statements: what stands between WHILE and its END hangs
  // under out[1], not beside it.
  ASSERT_EQ(out.size(), 7u);
  EXPECT_TRUE(out[0].simple);
  const mn::Stmt& w = out[1];
  EXPECT_EQ(w.kind, mn::Stmt::While);
  // The block is numbered from 10, so the WHILE, its second line, is 11.
  EXPECT_EQ(w.line, 11u);
  EXPECT_EQ(w.cond.kind, mn::Cond::And);
  EXPECT_EQ(w.cond.operands[1].kind, mn::Cond::Not);
  // The semicolon inside the literal must not end the WHILE condition.
  EXPECT_EQ(w.cond.operands[1].operands[0].right.text, "X;Y");
  ASSERT_EQ(w.body.size(), 1u);
  const mn::Stmt& i = w.body[0];
  EXPECT_EQ(i.cond.kind, mn::Cond::Or);
  EXPECT_EQ(i.cond.operands[0].kind, mn::Cond::Is);
  EXPECT_EQ(i.cond.operands[1].kind, mn::Cond::In);
  EXPECT_EQ(i.body[0].target.qualifier, "REC");
  ASSERT_EQ(i.otherwise.size(), 1u);
  EXPECT_TRUE(i.otherwise[0].rounded);
  EXPECT_FALSE(i.otherwise[0].simple);
  // The assignment runs over two lines; it keeps the one it starts on, 10 + 5.
  EXPECT_EQ(i.otherwise[0].line, 15u);
  // Operators of one rank group from the left, so the division is the root and the product its
  // left side.
  EXPECT_EQ(i.otherwise[0].source.text, "/");
  EXPECT_EQ(out[2].source.kind, mn::Expr::Invoke);
  EXPECT_EQ(out[2].source.operands.size(), 3u);
  EXPECT_EQ(out[3].kind, mn::Stmt::Invoke);
  EXPECT_EQ(out[4].kind, mn::Stmt::Call);
  EXPECT_EQ(out[4].args.size(), 2u);
  EXPECT_EQ(out[5].kind, mn::Stmt::Retr);
  EXPECT_EQ(out[5].column, "T1-TEXT");
  EXPECT_EQ(out[6].kind, mn::Stmt::Return);
}

// A statement ends at its ";" and the rest of its line is a comment, as is
// the rest of a line from "/*": nothing written there runs, a second
// statement included; a ";" inside a literal ends nothing.
TEST(MeaningStatements, TextAfterAStatementsSemicolonIsAComment) {
  const std::vector<std::string> lines = {
      "A-N = 1; A-N = 2;",
      "B-C = 'X;Y'; B-C = 'Z';",
      "IF A-N = 1; A-N = 3; END;",
      "  A-N = 4;  /* A-N = 5; */",
      "END; ELSE;",
      "C-N = 6 /* ; C-N = 7; */",
      "  + 1;",
  };
  std::vector<mn::Stmt> out;
  std::string error;
  ASSERT_TRUE(mn::parseBlock(lines, 1, out, error)) << error;
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].target.text, "A-N");
  EXPECT_EQ(out[0].source.text, "1");
  EXPECT_EQ(out[1].source.text, "X;Y");
  ASSERT_EQ(out[2].kind, mn::Stmt::If);
  ASSERT_EQ(out[2].body.size(), 1u);
  EXPECT_EQ(out[2].body[0].source.text, "4");
  EXPECT_EQ(out[2].body[0].line, 4u);
  // The ELSE shares its line with END; and is therefore comment, which leaves the IF without a
  // second branch.
  EXPECT_TRUE(out[2].otherwise.empty());
  EXPECT_EQ(out[3].target.text, "C-N");
  EXPECT_EQ(out[3].source.text, "+");
  EXPECT_EQ(out[3].line, 6u);
}

TEST(MeaningStatements, FormsNotReadAreNamedWithTheirLine) {
  const struct {
    std::vector<std::string> lines;
    const char* error;
  } cases[] = {
      {{"IF A = 1;", "B = 2;"}, "line 1: no END"},
      {{"END;"}, "line 1: END without IF"},
      {{"A = ;"}, "line 1: a statement the model does not read: A ="},
      {{"CONVERSE M1;"}, "line 1: a statement the model does not read"},
      {{"IF A ? 1;", "END;"}, "line 1: characters the model does not read"},
  };
  for (const auto& c : cases) {
    std::vector<mn::Stmt> out;
    std::string error;
    // The error is searched for the expected text rather than compared, since a message may go on
    // after it.
    EXPECT_FALSE(mn::parseBlock(c.lines, 1, out, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

// The program holds a single-quoted literal in capitals, whatever case it
// is written in: a key compared or stored from 'abc' is ABC.
TEST(MeaningStatements, ASingleQuotedLiteralIsReadInCapitals) {
  std::vector<mn::Stmt> out;
  std::string error;
  ASSERT_TRUE(mn::parseBlock({"A-C = 'ab''c9-~';", "IF A-C = 'Xy';", "END;"}, 1, out, error)) << error;
  ASSERT_EQ(out.size(), 2u);
  // The doubled quote stands for one apostrophe, and the signs pass through unchanged.
  EXPECT_EQ(out[0].source.text, "AB'C9-~");
  EXPECT_EQ(out[1].cond.right.text, "XY");
}
