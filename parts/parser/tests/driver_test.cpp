// The driver and the error recovery on the real statement tables, with a
// reduction procedure that only builds the statement list and records.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "parser_fixture.h"
#include "zvqcmn40.h"

using parser_test::Outcome;
using parser_test::parse;

namespace {

int count(const std::vector<uint16_t>& v, uint16_t x) { return static_cast<int>(std::count(v.begin(), v.end(), x)); }

std::string numbers(const Outcome& o) {
  std::string s;
  for (const auto& m : o.messages) s += std::to_string(m.number) + "@" + std::to_string(m.line) + ":" +
                                       std::to_string(m.column) + " ";
  return s;
}

TEST(StatementDriver, CorrectTextsParseWithoutMessages) {
  const char* texts[] = {
      "A = 1;\r\n",
      "A = B + C * (D - 2);\r\nMOVE X TO Y;\r\n",
      "IF A > B;\r\nC = 1;\r\nELSE;\r\nC = 2;\r\nEND;\r\n",
      "WHILE I < 10;\r\nI = I + 1;\r\nEND;\r\n",
      "CALL PROG1 A, B (NONTVL;\r\n",
      "A = 1;\nB = 2;\n",  // lines ended by LF alone
  };
  for (const char* text : texts) {
    Outcome o = parse(text);
    EXPECT_EQ(o.code, 0u) << text;
    EXPECT_EQ(o.severity, 0) << text << numbers(o);
    EXPECT_TRUE(o.messages.empty()) << text << numbers(o);
    EXPECT_GE(o.listCells, 1u) << text;
  }
}

TEST(StatementDriver, LookaheadStatesDecideConflicts) {
  // IS and NOT after a name, TO before FOR in MOVEA: decided on the tokens after
  // the current one, also when the text ends right behind them.
  const char* texts[] = {
      "IF A IS NUMERIC;\r\nEND;\r\n",
      "IF A NOT MODIFIED;\r\nEND;\r\n",
      "MOVEA A TO B FOR 3;\r\n",
      "MOVEA A TO FOR 3;\r\n",
      "A = B(R;\r\n",
  };
  for (const char* text : texts) {
    Outcome o = parse(text);
    EXPECT_EQ(o.code, 0u) << text;
    EXPECT_TRUE(o.messages.empty()) << text << numbers(o);
  }
  for (const char* text : {"IF A IS", "IF A NOT", "MOVEA A TO"}) {
    Outcome o = parse(text);
    EXPECT_EQ(o.code, 0u) << text;
    ASSERT_FALSE(o.messages.empty()) << text;
  }
}

TEST(StatementDriver, ParsesOnTwoThreads) {
  std::string text;
  for (int i = 0; i < 500; ++i) text += "A = B + " + std::to_string(i) + ";\r\n";
  Outcome results[2];
  std::thread first([&] { results[0] = parse(text.c_str()); });
  std::thread second([&] { results[1] = parse(text.c_str()); });
  first.join();
  second.join();
  for (const Outcome& o : results) {
    EXPECT_EQ(o.code, 0u);
    EXPECT_EQ(o.listCells, 500u);
  }
}

TEST(StatementDriver, EveryBlockIsReleased) {
  // Part memory is not watched by the leak checker: count its live blocks.
  const char* texts[] = {"A = 1;\r\nB = C;\r\n", "A = = ;\r\n?\r\nIF ;\r\nEND;\r\n", "'open\r\nA = 1"};
  for (const char* text : texts) {
    parse(text);  // warm-up: first-use allocations of the library
    uint64_t before = partmem::stats().liveBlocks;
    parse(text);
    EXPECT_EQ(partmem::stats().liveBlocks, before) << text;
  }
}

TEST(StatementDriver, EmptyTextGivesNoStatementList) {
  for (const char* text : {"", "   \r\n", "/* only a comment */\r\n"}) {
    Outcome o = parse(text);
    EXPECT_EQ(o.code, 0u);
    EXPECT_EQ(o.listCells, 0u) << text;
    EXPECT_TRUE(o.messages.empty()) << numbers(o);
  }
}

TEST(StatementDriver, StatementsReducedIntoTheList) {
  Outcome o = parse("A = 1;\r\nB = 'X';\r\nC = D;\r\n");
  EXPECT_EQ(o.listCells, 3u);
  EXPECT_EQ(count(o.reductions, 487), 3);
  EXPECT_EQ(count(o.reductions, 20), 2);  // literal sources
  EXPECT_EQ(count(o.reductions, 21), 1);  // data-item source
}

TEST(StatementRecovery, MissingSemicolonAtLineEndIsInserted) {
  Outcome o = parse("A = 1\r\nB = 2;\r\n");
  EXPECT_EQ(o.code, 0u);
  ASSERT_EQ(o.messages.size(), 1u) << numbers(o);
  const auto& m = o.messages[0];
  EXPECT_EQ(m.number, 2004);
  EXPECT_EQ(m.line, 1u);
  EXPECT_EQ(m.column, 5);
  ASSERT_EQ(m.texts.size(), 1u);
  EXPECT_EQ(m.texts[0], ";");
  ASSERT_EQ(m.numbers.size(), 1u);
  EXPECT_EQ(m.numbers[0], 5u);
  // Both statements survive as assignments.
  EXPECT_EQ(o.listCells, 2u);
  EXPECT_EQ(count(o.reductions, 20), 2);
  EXPECT_EQ(count(o.reductions, 17), 0);
  EXPECT_EQ(o.severity, 8);
}

TEST(StatementRecovery, MissingSemicolonInsideOneLineResynchronises) {
  Outcome o = parse("A = 1 B = 2;\r\nC = 3;\r\n");
  ASSERT_FALSE(o.messages.empty());
  EXPECT_EQ(o.messages[0].number, 2006) << numbers(o);
  EXPECT_EQ(o.messages[0].column, 7);
  EXPECT_EQ(count(o.reductions, 17), 1);  // the error statement
  EXPECT_GE(count(o.reductions, 20), 1);  // C = 3 parsed normally
}

TEST(StatementRecovery, GarbageThenAssignmentResynchronises) {
  Outcome o = parse("MOVE ) ) ( + + TO\r\nB = 2;\r\nC = 3;\r\n");
  ASSERT_EQ(o.messages.size(), 1u) << numbers(o);
  EXPECT_EQ(o.messages[0].number, 2006);
  EXPECT_EQ(o.messages[0].line, 1u);
  EXPECT_EQ(o.messages[0].column, 6);
  ASSERT_EQ(o.messages[0].numbers.size(), 1u);
  EXPECT_EQ(o.messages[0].numbers[0], 6u);
  EXPECT_EQ(count(o.reductions, 17), 1);
  EXPECT_EQ(count(o.reductions, 20), 2);  // both assignments after the garbage
  EXPECT_EQ(o.listCells, 3u);
}

TEST(StatementRecovery, TextEndingInsideAStatement) {
  Outcome o = parse("A = 1;\r\nB = ");
  ASSERT_FALSE(o.messages.empty());
  EXPECT_EQ(o.messages[0].number, 2005) << numbers(o);
  EXPECT_EQ(o.messages[0].line, 2u);
  EXPECT_EQ(o.code, 0u);
}

TEST(StatementRecovery, MissingSemicolonAtTheEndOfTheText) {
  Outcome o = parse("A = 1;\r\nB = 2");
  ASSERT_EQ(o.messages.size(), 1u) << numbers(o);
  EXPECT_EQ(o.messages[0].number, 2004);
  EXPECT_EQ(o.listCells, 2u);
}

TEST(StatementRecovery, ErrorInAnIfConditionKeepsTheBlock) {
  Outcome o = parse("IF ;\r\nA = 1;\r\nEND;\r\n");
  ASSERT_FALSE(o.messages.empty());
  EXPECT_EQ(o.messages[0].number, 2006) << numbers(o);
  EXPECT_EQ(o.messages.size(), 1u) << numbers(o);
  // The IF statement was read again with a dummy condition: IF, the assignment,
  // END and the lone ";" after END are the four statements.
  EXPECT_EQ(count(o.reductions, 17), 0);
  EXPECT_EQ(count(o.reductions, 86), 1);
  EXPECT_EQ(o.listCells, 4u);
}

TEST(StatementRecovery, ErrorInAWhileConditionKeepsTheBlock) {
  Outcome o = parse("WHILE A = ;\r\nA = 1;\r\nEND;\r\n");
  ASSERT_EQ(o.messages.size(), 1u) << numbers(o);
  EXPECT_EQ(o.messages[0].number, 2006);
  EXPECT_EQ(count(o.reductions, 17), 0);
  EXPECT_EQ(o.listCells, 4u);
}

TEST(StatementRecovery, ErrorTokenNeverTriggersAReduction) {
  // After "A = B + C" a ";" reduces C to a single operand (28) and the sum (37).
  // A ")" would trigger the same reductions before it turns out to be an error;
  // they are tried first, so none of them runs and the error statement follows.
  Outcome good = parse("A = B + C;\r\n");
  Outcome bad = parse("A = B + C )\r\n");
  EXPECT_EQ(good.reductions, (std::vector<uint16_t>{305, 305, 28, 305, 28, 37, 26, 2, 487}));
  EXPECT_EQ(bad.reductions, (std::vector<uint16_t>{305, 305, 28, 305, 17, 487}));
  ASSERT_EQ(bad.messages.size(), 1u);
  EXPECT_EQ(bad.messages[0].number, 2006);
  EXPECT_EQ(bad.messages[0].column, 11);
}

TEST(StatementRecovery, ManyErrorsStopAtTheMessageLimit) {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "A = = ;\r\n";
  Outcome o = parse(text.c_str());
  EXPECT_EQ(o.code, 40u);
  ASSERT_EQ(o.messages.size(), 256u);
  // The message without a line comes first in the finished list.
  EXPECT_EQ(o.messages.front().number, 2003);
  EXPECT_EQ(o.messages.front().line, 0u);
  EXPECT_EQ(o.messages.back().number, 2006);
  EXPECT_EQ(o.listCells, 0u);
  EXPECT_EQ(o.severity, 8);
}

TEST(StatementDriver, DeepNestingStopsWithTheStackLimit) {
  // 10,000 nested parentheses over lines of 100.
  std::string text = "A = ";
  for (int i = 0; i < 100; ++i) text += std::string(100, '(') + "\r\n";
  text += "1";
  for (int i = 0; i < 100; ++i) text += std::string(100, ')') + "\r\n";
  text += ";\r\n";
  Outcome o = parse(text.c_str());
  EXPECT_TRUE(o.code == 27 || o.code == 30) << o.code;
  EXPECT_EQ(o.listCells, 0u);
  EXPECT_EQ(o.result.number, 2001);
  EXPECT_EQ(std::string(o.result.text1), "QYWPLSKI");
  EXPECT_TRUE(o.messages.empty());
}

}  // namespace
