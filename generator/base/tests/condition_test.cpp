/*
 * Checks how a condition turns its number and inserts into one message line, and what trapping it
 * does to the run. A condition is built, given inserts and then trapped: trap writes the line to
 * the handle given to Condition::setup and sets the shared returnCode, and a severe one then
 * throws CndSevereError.
 */
#include <gtest/gtest.h>

#include "condition.h"
#include "support.h"

extern ModuleSlot modYRBSVCND;

using Conditions = RunFixture;

TEST_F(Conditions, FallbackTextWithoutMessageTexts) {
  struct Case {
    int number;
    std::vector<std::string> inserts;
    std::string line;
  } cases[] = {
      {58, {"a.txt"}, "0ZVQ.CG.000.e 58, a.txt\r\n"},
      {7, {}, "0ZVQ.CG.000.e 7,\r\n"},
      {62, {"YRBSVGEN", "two words"}, "0ZVQ.CG.000.e 62, YRBSVGEN two words\r\n"},
  };
  for (auto& c : cases) {
    clearMessages();
    Condition cond(modYRBSVCND, 1, c.number, sevPlain);
    for (auto& i : c.inserts) cond.addInsert(AString(i));
    EXPECT_EQ(cond.trap(), 0);
    EXPECT_EQ(messages(), c.line);
  }
}

TEST_F(Conditions, ShiftBytesAreRemovedFromTheLine) {
  Condition c(modYRBSVCND, 1, 58, sevPlain);
  // The literal is split before B because B is a hexadecimal digit and would otherwise be read as
  // part of the escape.
  c.addInsert(AString("A\x0E\x81\x41\x0F" "B"));
  c.trap();
  EXPECT_EQ(messages(), "0ZVQ.CG.000.e 58, A\x81\x41" "B\r\n");
}

// The return code follows the latest trap, not the worst one: 12 after the severe condition, back
// to 0 after the plain one.
TEST_F(Conditions, LastTrappedSeverityIsTheReturnCode) {
  Cnd_Severe severe(modYRBSVCND, 1, 60);
  EXPECT_THROW(severe.trap(), CndSevereError);
  EXPECT_EQ(Condition::returnCode, 12);
  EXPECT_EQ(messages(), "0ZVQ.CG.000.e 60,\r\n");  // written before the unwinding
  Condition plain(modYRBSVCND, 1, 61, sevPlain);
  plain.trap();
  EXPECT_EQ(Condition::returnCode, 0);
}

TEST_F(Conditions, TrapIsVirtual) {
  Cnd_Severe severe(modYRBSVCND, 1, 62);
  Condition& asBase = severe;
  EXPECT_THROW(asBase.trap(), CndSevereError);
}

TEST_F(Conditions, MessageServiceTextsAndTheirLineEnds) {
  // Each entry is a number and its text; the first ends in CR LF, yet the finished message has a
  // single line end.
  std::ofstream(dir_ + "/YRBMSTST40.msg") << "# test texts\n"
                                           << "58 File %1 is gone.\r\n"
                                           << "100 Two %2 then %1\n";
  setenv("YRBMSG40_PATH", dir_.c_str(), 1);
  taskSet.msgFileName = "YRBMSTST40";
  Condition c(modYRBSVCND, 1, 58, sevPlain);
  c.addInsert("a.txt");
  c.trap();
  EXPECT_EQ(messages(), "0File a.txt is gone.\r\n");
  // Inserts are placed by number, not by order in the text, and the list must end with nullptr.
  EXPECT_EQ(GetMessageText(100, "one", "two", nullptr), "Two two then one");
  EXPECT_EQ(GetMessageText(101, nullptr), "ZVQ.CG.000.e 101,");
  unsetenv("YRBMSG40_PATH");
  EXPECT_EQ(Condition::returnCode, 0);
}

TEST_F(Conditions, FileErrorsWriteTwoMessages) {
  try {
    raiseFileError(59, "in.dat", ENOENT);
    FAIL() << "no unwinding";
  } catch (const CndSevereError&) {
  }
  EXPECT_EQ(messages(), std::string("0ZVQ.CG.000.e 64, 2 ") + strerror(ENOENT) +
                            "\r\n0ZVQ.CG.000.e 59, in.dat\r\n");
  EXPECT_EQ(Condition::returnCode, 12);
}

TEST_F(Conditions, NoHandleAndBrokenHandlesLoseTheLineQuietly) {
  for (int handle : {0, -1, 9999}) {
    Condition::setup(handle);
    Condition c(modYRBSVCND, 1, 58, sevPlain);
    EXPECT_EQ(c.trap(), 0);
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ::close(fds[0]);  // nobody reads: the write must not end the process
  Condition::setup(fds[1]);
  // Losing the line changes nothing else: the severe condition still throws and sets 12.
  Cnd_Severe s(modYRBSVCND, 1, 58);
  EXPECT_THROW(s.trap(), CndSevereError);
  EXPECT_EQ(Condition::returnCode, 12);
  ::close(fds[1]);
}

TEST_F(Conditions, InsertsBeyondTenAreDropped) {
  Condition c(modYRBSVCND, 1, 5, sevPlain);
  // Twelve inserts are offered; 11 and 12 disappear without an error.
  for (int i = 1; i <= 12; ++i) c.addInsert(AString(i));
  c.trap();
  EXPECT_EQ(messages(), "0ZVQ.CG.000.e 5, 1 2 3 4 5 6 7 8 9 10\r\n");
}
