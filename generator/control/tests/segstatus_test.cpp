// The segmentation status sections: which of the two each target and program
// type gets, where the status byte comes from, and the checks of the
// received screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "parts.h"
#include "sections.h"
#include "sink.h"
#include "support.h"

namespace {

using Strings = std::vector<std::string>;
using testkit::atColumn;

// Program types as appl() stores them in appType. The numbers are not consecutive: 3 is not used
// by these tests.
enum : uint8_t { kMain = 0, kMainBatch = 1, kCalled = 2, kWebTrans = 4 };
const char* const kLocate = "QYWLOCATE-SSM-CONTROL-RECORD";
const char* const kEstablish = "QYWESTABLISH-SSM-STATUS";

// A test builds a program with appl(), adds flags or a first map to it, and calls run() for the
// lines. Table tests call fresh() at the start of each row, before they touch control_ or call
// appl(), because it tears the run down and sets it up again.
class SegmentStatus : public RunFixture {
 protected:
  // The banners' comment texts come from the run's library.
  void SetUp() override {
    RunFixture::SetUp();
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
  }
  // Makes APP1 with the given type and also sets the target and the comment level in the shared
  // run settings, so the latest call decides the target for the next run(). Flags are set on the
  // returned program afterwards.
  Tvl_Appl* appl(uint8_t type, int target) {
    control_.targSys = target;
    taskSet.commentLvl = 0;
    taskSet.uqkSVC = "UQKRSVCS";
    auto* a = new Tvl_Appl("APP1");
    a->appType = type;
    return a;
  }
  // Generates the status sections and returns the lines written. A severe error is caught and
  // recorded in stopped_, and whatever was written before it is still returned; an exception of
  // another type passes through and fails the test.
  Strings run(Tvl_Appl* a) {
    Task_GenAppl task("APP1");
    task.appl = a;
    // The sink is not passed to the task, yet collects its lines, so it has to exist before
    // yrbapseg() is called.
    testkit::GenSink sink;
    // Cleared for each run, so that a stop in an earlier row does not show up in a later one.
    stopped_ = false;
    try {
      task.yrbapseg();
    } catch (const CndSevereError&) {
      stopped_ = true;
    }
    return sink.lines();
  }
  // Calls the base TearDown and then this class's own SetUp, so the comment texts are loaded
  // again. Set-ups and tear-downs stay paired, because the framework's final TearDown answers the
  // last SetUp made here. Programs from before the call should not be used after it.
  void fresh() {
    RunFixture::TearDown();
    SetUp();
  }
  bool stopped_ = false;
};

// The rows show that the two sections are chosen separately. On target 6 a first map brings both,
// while a called program with a parameterless transfer gets the establish section alone. Target 4
// gets neither although converse, first map and transfer are all set, so the target outweighs the
// flags.
TEST_F(SegmentStatus, SectionsByTargetAndType) {
  struct Case {
    const char* what;
    int target;
    uint8_t type;
    bool converse, firstMap, dxfr;
    bool locate, establish;
  } cases[] = {
      {"called on a TOVA target", 3, kCalled, true, false, false, true, false},
      {"main batch on a TOVA target", 8, kMainBatch, true, false, false, true, false},
      {"main on a TOVA target, segmented converse", 5, kMain, true, false, false, true, true},
      {"main on a TOVA target, nothing saved", 3, kMain, false, false, false, true, false},
      {"ZOR/VS main, plain", 2, kMain, false, false, false, true, false},
      {"ZOR/VS main, converse", 2, kMain, true, false, false, true, true},
      {"ZOR/VS web transaction without converse", 2, kWebTrans, false, false, false, false, false},
      {"ZOR/VS called", 2, kCalled, true, false, false, false, false},
      {"dialog main with a first map", 6, kMain, false, true, false, true, true},
      {"dialog main, converse only", 16, kMain, true, false, false, true, false},
      {"dialog called with a transfer without parameters", 6, kCalled, false, false, true, false, true},
      {"batch target", 4, kMain, true, true, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    Tvl_Appl* a = appl(c.type, c.target);
    a->hasConverse = c.converse;
    // Fixed for every row, so the difference between the plain and the converse rows comes from
    // hasConverse and not from the execution mode.
    a->execMode = 1;
    a->hasDXFRWithNoParms = c.dxfr;
    if (c.firstMap) {
      a->firstMap = new Tvl_Map("ABC", "GRP");
      a->firstMap->setGenName("ABC");
    }
    const Strings lines = run(a);
    // An absent section comes back as an empty list, which makes emptiness the test for presence.
    EXPECT_EQ(!testkit::sectionLines(lines, kLocate).empty(), c.locate);
    EXPECT_EQ(!testkit::sectionLines(lines, kEstablish).empty(), c.establish);
  }
}

// The scratch-pad position is turned into a subscript by subtracting 14: position 20 gives
// QYWCTL-SPA-IO-BYTE (6). A pad with size 40 but position 0 generates error 146 instead, and size
// 0 means no pad. The web transaction has the same pad as the second row but takes its status byte
// from the web input fields.
TEST_F(SegmentStatus, StatusByteSources) {
  struct Case {
    const char* what;
    int target;
    uint8_t type;
    int32_t spaPosition, spaSize;
    Strings present, absent;
  } cases[] = {
      {"ZOR/VS main without a scratch pad", 2, kMain, 0, 0,
       {atColumn(12, "MOVE QYWMAP-SSM-STATUS TO QYWRTS-SSM-STATUS-BYTE")},
       {atColumn(12, "IF NOT QYWCTL-SPA-1ST-TIME AND QYWMAP-SSM-FILL-CHAR")}},
      {"ZOR/VS main, scratch-pad position 20", 2, kMain, 20, 40,
       {atColumn(14, "MOVE QYWCTL-SPA-IO-BYTE (6)"), atColumn(16, "TO QYWMAP-SSM-STATUS"),
        atColumn(12, "MOVE QYWMAP-SSM-STATUS TO QYWRTS-SSM-STATUS-BYTE"),
        atColumn(16, "SET QYWCTL-SPABYTE-MSG-NOT-SAVED TO TRUE")},
       {atColumn(14, "MOVE 146 TO QYWRTS-ERROR-NUM")}},
      {"ZOR/VS main, scratch pad without a position", 2, kMain, 0, 40,
       {atColumn(14, "MOVE 146 TO QYWRTS-ERROR-NUM"), atColumn(14, "GO TO QYWLOCATE-SSM-CONTROL-RECORD-X")},
       {atColumn(14, "MOVE QYWCTL-SPA-IO-BYTE (6)")}},
      {"web transaction on ZOR/VS", 2, kWebTrans, 20, 40,
       {atColumn(12, "MOVE QYWWNQ-GWS-IN-PROG-NAME TO QYWRTS-SSM-APPL-NAME"),
        atColumn(12, "MOVE QYWWNQ-GWS-IN-SSM-BYTE TO QYWRTS-SSM-STATUS-BYTE")},
       {atColumn(14, "MOVE QYWCTL-SPA-IO-BYTE (6)")}},
      {"web transaction on a TOVA target", 3, kWebTrans, 0, 0,
       {atColumn(12, "MOVE QYWWNQ-GWS-IN-SSM-BYTE TO QYWRTS-SSM-STATUS-BYTE")},
       {atColumn(12, "MOVE QYWWNQ-GWS-IN-PROG-NAME TO QYWRTS-SSM-APPL-NAME")}},
      {"called on a TOVA target", 8, kCalled, 0, 0,
       {atColumn(12, "IF QYWRTS-IN-TERMINAL-DISPLAY AND ZUVCALEN >= 10")}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh();
    // Set after fresh() and before run(), which is when the generator reads them.
    control_.spaPosition = c.spaPosition;
    control_.spaSize = c.spaSize;
    Tvl_Appl* a = appl(c.type, c.target);
    a->hasConverse = 1;
    const Strings s = testkit::sectionLines(run(a), kLocate);
    // Without this the checks for absent lines would pass on a section that was not written at
    // all.
    ASSERT_FALSE(s.empty());
    for (const auto& l : c.present) EXPECT_TRUE(testkit::hasLine(s, l)) << l;
    for (const auto& l : c.absent) EXPECT_FALSE(testkit::hasLine(s, l)) << l;
  }
}

// The map name is compared unpadded, since COBOL extends the shorter operand with blanks. As a BY
// CONTENT argument it is passed with the literal's own length, so "ABC" is filled up with five
// blanks to eight characters.
TEST_F(SegmentStatus, FirstMapComparedAndPassedPadded) {
  Tvl_Appl* a = appl(kMain, 3);
  a->firstMap = new Tvl_Map("ABC", "GRP");
  a->firstMap->setGenName("ABC");
  const Strings s = testkit::sectionLines(run(a), kLocate);
  EXPECT_TRUE(testkit::hasLine(s, atColumn(15, "AND QYWCOMMAREA-MAP-NAME NOT = \"ABC\"")));
  EXPECT_TRUE(testkit::hasLine(s, atColumn(36, "BY CONTENT \"ABC     \"")));
  EXPECT_TRUE(testkit::hasLine(s, atColumn(14, "MOVE 109 TO QYWRTS-ERROR-NUM")));

  // The second half needs a new run, as it builds another APP1. Target 6 compares the name inside
  // the map record, and there the condition takes two lines.
  fresh();
  Tvl_Appl* b = appl(kMain, 6);
  b->firstMap = new Tvl_Map("ABC", "GRP");
  b->firstMap->setGenName("ABC");
  const Strings d = testkit::sectionLines(run(b), kLocate);
  EXPECT_TRUE(testkit::hasLine(d, atColumn(15, "AND QYWMAP-NAME OF QYWMP-ABC")));
  EXPECT_TRUE(testkit::hasLine(d, atColumn(19, "NOT = \"ABC\"")));
  EXPECT_TRUE(testkit::hasLine(d, atColumn(32, "BY CONTENT \"ABC     \"")));
}

TEST_F(SegmentStatus, TransferToTheSavedProgramUsesTheExecInterfaceBlock) {
  Tvl_Appl* a = appl(kMain, 3);
  a->hasDXFRWithNoParms = 1;
  const Strings s = testkit::sectionLines(run(a), kLocate);
  EXPECT_TRUE(testkit::hasLine(s, atColumn(18, "LENGTH(ZUVCALEN)")));
  EXPECT_TRUE(testkit::hasLine(s, atColumn(16, "IF ZUVRESP NOT = KZBRESP(NORMAL)")));
  // Searches for the bare letters, so a name that merely contains them also fails the test.
  for (const std::string& l : s) EXPECT_EQ(l.find("XIB"), std::string::npos) << l;
}

TEST_F(SegmentStatus, StatusEncodedForTheOutput) {
  Tvl_Appl* a = appl(kMain, 3);
  // Converse and execution mode 1 together bring about the establish section for a main program on
  // this kind of target.
  a->hasConverse = 1;
  a->execMode = 1;
  const Strings s = testkit::sectionLines(run(a), kEstablish);
  Strings flags;
  // Collects the conditions of the outer IF lines. The prefix is 11 blanks plus "IF ", 14
  // characters, so substr(14) leaves the condition; nested IF lines start further right and do not
  // match. The order of the flags is compared as well.
  for (const std::string& l : s)
    if (l.rfind(atColumn(12, "IF "), 0) == 0) flags.push_back(l.substr(14));
  EXPECT_EQ(flags, (Strings{"QYWRTS-XFER-MAP-SAVED", "QYWRTS-WSR-SAVED", "QYWRTS-HELP-ACTIVE",
                            "QYWRTS-OUTPUT-MSG-SAVED", "QYWRTS-CONTEXT-SAVED"}));
  EXPECT_TRUE(testkit::hasLine(s, atColumn(12, "MOVE QYWRTS-SSM-STATUS-BYTE TO QYWCOMMAREA-SSM-STATUS")));
}

// Positions up to 14 lie in the header, and a negative one is rejected in the same way. Zero is
// not in the list because it stands for a missing position, which is reported by the generated
// program, not by the generator.
TEST_F(SegmentStatus, ScratchPadPositionInsideItsHeaderStops) {
  for (int32_t position : {1, 14, -3}) {
    SCOPED_TRACE(position);
    fresh();
    control_.spaPosition = position;
    control_.spaSize = 40;
    Tvl_Appl* a = appl(kMain, 2);
    const Strings lines = run(a);
    EXPECT_TRUE(stopped_);
    // The position is checked before anything is written, so a stopped run leaves no partial
    // section.
    EXPECT_TRUE(lines.empty());
    EXPECT_NE(messages().find("Invalid SPA position : " + std::to_string(position)), std::string::npos) << messages();
    EXPECT_EQ(Condition::returnCode, 12);
  }
  fresh();
  // The smallest position accepted: 15 - 14 gives subscript 1, the first byte after the header.
  control_.spaPosition = 15;
  control_.spaSize = 40;
  const Strings lines = run(appl(kMain, 2));
  EXPECT_FALSE(stopped_);
  EXPECT_TRUE(testkit::hasLine(lines, atColumn(14, "MOVE QYWCTL-SPA-IO-BYTE (1)")));
}

}  // namespace
