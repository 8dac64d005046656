// The national-language profile call and the overflow routines, written by
// their units directly.
#include <gtest/gtest.h>

#include "unitoutput.h"

namespace {

class NlsAndOverflow : public UnitWriterRun {};

using Lines = std::vector<std::string>;

TEST_F(NlsAndOverflow, ProfileCallFormPerTarget) {
  const Lines monitorLink = {
      at(12, "EXEC TOVA LINK PROGRAM(\"UQKRSNLC\")"),
      at(17, "COMMAREA(QYWAPP-PROFILE)"),
      at(12, "END-EXEC"),
      at(12, "IF ZUVRESP NOT = KZBRESP(NORMAL)"),
      at(14, "EXEC TOVA ABEND"),
      at(16, "ABCODE(\"UQK9\")"),
      at(14, "END-EXEC"),
      at(12, "END-IF"),
  };
  const Lines dynamicCall = {
      at(12, "MOVE \"UQKRSNLS\" TO QYWPROGM"),
      at(12, "CALL QYWPROGM USING QYWRTS-CONTROL-BLOCK"),
      at(32, "QYWAPP-PROFILE"),
      at(12, "CANCEL QYWPROGM"),
  };
  const Lines staticCall = {at(12, "CALL \"UQKRSNLS\" USING QYWRTS-CONTROL-BLOCK"), at(34, "QYWAPP-PROFILE")};
  const Lines staticCallMf = {at(12, "CALL \"_UQKRSNLS\" USING QYWRTS-CONTROL-BLOCK"), at(35, "QYWAPP-PROFILE")};
  struct Case {
    int target;
    int cobolType;
    const Lines& expected;
  } cases[] = {
      {3, 0, monitorLink},  {8, 0, monitorLink},  {5, 1, staticCall},   {5, 0, staticCall},
      {5, 2, staticCallMf}, {3, 2, monitorLink},  {4, 2, dynamicCall},  {1, 0, dynamicCall},
      {2, 0, dynamicCall},  {6, 0, dynamicCall},  {7, 0, dynamicCall},  {11, 0, dynamicCall},
      {16, 0, dynamicCall}, {17, 0, dynamicCall},
  };
  taskSet.commentLvl = 4;  // the call has no comment lines at any level
  for (const Case& c : cases) {
    control_.targSys = c.target;
    control_.cobolType = c.cobolType;
    EXPECT_EQ(written([&] { task_.yrbapnls(); }), c.expected) << "target " << c.target << " option " << c.cobolType;
  }
}

TEST_F(NlsAndOverflow, NoOverflowRoutinesWithoutTheOption) {
  taskSet.commentLvl = 4;
  for (int target : {4, 5, 11}) {
    control_.targSys = target;
    control_.useNumOverflow = 0;
    EXPECT_TRUE(written([&] { task_.yrbapovf(); }).empty()) << target;
  }
}

TEST_F(NlsAndOverflow, OverflowRoutinesCallTheServiceProgram) {
  control_.targSys = 4;
  control_.useNumOverflow = 1;
  taskSet.commentLvl = 1;
  const Lines expected = {
      at(8, "QYWOVER-ROUTINE SECTION."),
      at(12, "MOVE 1 TO QYWOVERS"),
      at(12, "IF QYWOVER-TERMINATE"),
      at(14, "MOVE 0009 TO QYWRTS-ERROR-NUM"),
      at(14, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
      at(36, "QYWRTS-ERROR-REQUEST-BLOCK"),
      at(14, "GO TO QYWTERMINATE"),
      at(12, "END-IF."),
      at(8, "QYWOVER-ROUTINE-X."),
      at(12, "EXIT."),
      "",
      at(8, "QYWOVER-MAX-VALUE-ROUTINE SECTION."),
      at(12, "MOVE 1 TO QYWOVERS"),
      at(12, "IF QYWOVER-DEFAULT"),
      at(14, "OR QYWOVER-TERMINATE"),
      at(14, "MOVE 0026 TO QYWRTS-ERROR-NUM"),
      at(14, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
      at(36, "QYWRTS-ERROR-REQUEST-BLOCK"),
      at(14, "GO TO QYWTERMINATE"),
      at(12, "END-IF."),
      at(8, "QYWOVER-MAX-VALUE-ROUTINE-X."),
      at(12, "EXIT."),
      "",
  };
  Lines all = written([&] { task_.yrbapovf(); });
  EXPECT_EQ(code(all), expected);
  // Each section is preceded by separator, its comment and separator.
  ASSERT_EQ(all.size(), expected.size() + 6);
  EXPECT_EQ(all[3], expected[0]);
  EXPECT_NE(all[1].find("Numeric overflow routine"), std::string::npos) << all[1];
  EXPECT_EQ(all[14 + 3], expected[11]);
  EXPECT_NE(all[15].find("Numeric overflow maximum value routine"), std::string::npos) << all[15];
}

TEST_F(NlsAndOverflow, MidrangeOverflowRoutinesUseTheErrorService) {
  control_.targSys = 11;
  control_.useNumOverflow = 1;
  Lines lines = code(written([&] { task_.yrbapovf(); }));
  const Lines routineCall = {
      at(14, "MOVE 0009 TO QYWRTS-ERROR-NUM"),
      at(14, "CALL \"WPXRSERR\" USING"),
      at(36, "QYWRTS-CONTROL-BLOCK"),
      at(25, "BY CONTENT \"C0x01, M0009;\""),
      at(14, "GO TO QYWTERMINATE"),
  };
  const Lines maxValueCall = {
      at(14, "MOVE 0026 TO QYWRTS-ERROR-NUM"),
      at(14, "CALL \"WPXRSERR\" USING"),
      at(36, "QYWRTS-CONTROL-BLOCK"),
      at(25, "BY CONTENT \"C0x01, M0026;\""),
      at(14, "GO TO QYWTERMINATE"),
  };
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(Lines(lines.begin() + 3, lines.begin() + 8), routineCall);
  EXPECT_EQ(Lines(lines.begin() + 16, lines.begin() + 21), maxValueCall);
  for (const std::string& l : lines) EXPECT_EQ(l.find("UQKRSVCS"), std::string::npos) << l;
}

}  // namespace
