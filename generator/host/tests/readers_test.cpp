// The readers of the user's files: the control data's names and targets, the
// structure lists; every fault names its line.
#include <gtest/gtest.h>

#include "esfhost.h"

using namespace esfhost;

namespace {

TEST(ControlData, NamesLongerThanTheirFieldAreRefused) {
  struct Case {
    std::string text, error;
  } const cases[] = {
      {"mbrName = ABCDEFGH\n", ""},
      {"mbrName = ABCDEFGHI\n", "line 1: mbrName \"ABCDEFGHI\" is longer than 8 characters"},
      {"# files\nfileDescriptions\n  - fileName = CUSTFILE9\n",
       "line 3: fileName \"CUSTFILE9\" is longer than 8 characters"},
      {"fileDescriptions\n  - fileName = F\n    systemName = " + std::string(45, 'S') + "\n",
       "line 3: systemName \"" + std::string(45, 'S') + "\" is longer than 44 characters"},
      {"callLinks\n  - callName = PROGRAM12\n", "line 2: callName \"PROGRAM12\" is longer than 8 characters"},
      {"templateDir = " + std::string(300, 'd') + "\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ControlData control;
    EXPECT_EQ(control.parse(c.text), c.error);
  }
}

TEST(ControlData, TargetsByNumberOrClass) {
  struct Case {
    const char* text;
    int target;
  } const cases[] = {
      {"4", 4}, {"KROBATCH", 4}, {"krobatch", 4}, {"17", 17}, {"JWBATCH", 17}, {"ZORVS", 2}, {"2", 2},
      {"0", -1}, {"9", -1}, {"256", -1}, {"-4", -1}, {"", -1}, {"KRO", -1}, {"0004", -1}, {"4 ", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(targetNumber(c.text), c.target);
  }
}

TEST(StructureList, LinesAndTheirFaults) {
  struct Case {
    std::string text, error;
    size_t lines;
  } const cases[] = {
      {"# comment\n\nAPP1 1 Function MAINLINE\r\nAPP1 2 Process CUST-INQ\n", "", 2},
      {"APP1 1 Function A\nAPP1 0 Function B\n", "line 2: want application, level, type and name", 1},
      {"APP1 1 Function\n", "line 1: want application, level, type and name", 0},
      {"APP1 10000 Function A\n", "line 1: want application, level, type and name", 0},
      {"APP1 1 Function A B\n", "line 1: want application, level, type and name", 0},
      {"APPLICATN 1 Function A\n", "line 1: application \"APPLICATN\" is longer than 8 characters", 0},
      {"APP1 1 Function ABCDEFGHIJKLMNOPQRS\n", "line 1: name \"ABCDEFGHIJKLMNOPQRS\" is longer than 18 characters", 0},
      {"APP1 1 Functional A\n", "line 1: type \"Functional\" is longer than 8 characters", 0},
      {std::string("APP1 1 Function A\0B\n", 20), "line 1: a NUL byte in the line", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<StructureLine> lines;
    EXPECT_EQ(parseStructure(c.text, lines), c.error);
    EXPECT_EQ(lines.size(), c.lines);
  }
}

TEST(StructureList, AnApplicationNotInTheSetIsNamed) {
  MemberSet members;
  std::vector<StructureLine> lines;
  ASSERT_EQ(parseStructure("NOAPPL 1 Function A\n", lines), "");
  EXPECT_EQ(applyStructure(lines, members), "no application NOAPPL for its structure list");
  EXPECT_EQ(applyStructure({}, members), "");
}

}  // namespace
