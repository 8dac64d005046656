// The entry logic of called programs and of every program on the midrange
// target.
#include <gtest/gtest.h>

#include <deque>

#include "items.h"
#include "links.h"
#include "sections.h"
#include "unitwriter.h"

using testkit::atColumn;
using testkit::findLine;
using testkit::hasLine;
using testkit::sectionLines;

namespace {

using Lines = std::vector<std::string>;
constexpr uint8_t kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3;
constexpr uint8_t kItemParm = 3;

class CalledEntry : public UnitWriter {
 protected:
  void SetUp() override {
    UnitWriter::SetUp();
    taskSet.opmComputed = 1;
  }
  Lines written(int system, uint8_t type) {
    all_ = sunkFor(&Task_GenAppl::yrbapcld, system, type);
    return sectionLines(all_, "QYWCONTROL");
  }
  Lines receipt() const { return sectionLines(all_, "QYWRECEIVE-COMMAREA-PARMS"); }
  // The program's own entry of the call-link table.
  void linkEntry(int parmForm, int linkage) {
    nodes_.push_back(YrbCallLinkNode{"APP1", nullptr, linkage, 0, parmForm, nullptr, nullptr, nullptr, 0, 0});
    appl_->callLink = new CallLink(&nodes_.back());
  }
  void parameter(const char* name, uint32_t bytes, uint8_t kind = kItemParm) {
    auto* ref = new Tvl_NameRef(AString(name), kind);
    ref->symbol = new Tvl_SpecialItem(AString(name), dt_CHA, bytes, 0);
    seqAppend<Tvl_NameRef*>(appl_->callParms, ref);
  }
  void TearDown() override {
    seqFreeAll<Tvl_NameRef*>(appl_->callParms);
    UnitWriter::TearDown();
  }
  std::deque<YrbCallLinkNode> nodes_;
  Lines all_;
};

TEST_F(CalledEntry, RemoteDataAreaOfTwoParameters) {
  linkEntry(2, 4);
  parameter("P1", 10);
  parameter("P2", 20);
  const Lines control = written(3, kCalled);
  EXPECT_TRUE(hasLine(control, atColumn(14, "PERFORM QYWRECEIVE-COMMAREA-PARMS")));
  const Lines r = receipt();
  ASSERT_GE(r.size(), 4u);
  EXPECT_EQ(Lines(r.begin() + 1, r.begin() + 4),
            (Lines{atColumn(12, "SET ADDRESS OF QYWCOMMAREA-REMOTE-RETURN"),
                   atColumn(13, "TO ADDRESS OF KZBCOMMAREA(31:1)"), atColumn(12, "IF ZUVCALEN NOT = 42")}));
  // Remote: 9032 for a caller outside the generated programs.
  EXPECT_TRUE(hasLine(r, atColumn(18, "MOVE 9032 TO QYWRTS-ERROR-NUM")));
  const size_t p1 = findLine(r, atColumn(12, "SET ADDRESS OF P1"));
  ASSERT_LT(p1 + 3, r.size());
  EXPECT_EQ(r[p1 + 1], atColumn(13, "TO ADDRESS OF QYWCOMMAREA(1:1)"));
  EXPECT_EQ(r[p1 + 2], atColumn(12, "SET ADDRESS OF P2"));
  EXPECT_EQ(r[p1 + 3], atColumn(13, "TO ADDRESS OF QYWCOMMAREA(11:1)"));
  // The remote return area is filled for a caller outside; no return-code lines.
  EXPECT_TRUE(hasLine(control, atColumn(14, "MOVE 693 TO QYWCOMMAREA-REMOTE-RETURN-CODE")));
  EXPECT_FALSE(hasLine(control, atColumn(14, "MOVE 693 TO QYWCTL-RETURN-CODE")));
  EXPECT_EQ(control[control.size() - 3], atColumn(12, "END-IF."));
}

TEST_F(CalledEntry, PointerAreaOfThreeParameters) {
  linkEntry(3, 1);
  parameter("P1", 10);
  parameter("P2", 20);
  parameter("P3", 5);
  written(4, kCalled);
  const Lines r = receipt();
  EXPECT_TRUE(hasLine(r, atColumn(16, "ZUVCALEN NOT = 16) OR")));
  EXPECT_TRUE(hasLine(r, atColumn(16, "ZUVCALEN NOT = 12)")));
  for (int i = 1; i <= 3; ++i)
    EXPECT_TRUE(hasLine(r, atColumn(13, "TO QYWCOMMAREA-PTR(" + std::to_string(i) + ")"))) << i;
  EXPECT_TRUE(hasLine(r, atColumn(16, "MOVE 32 TO QYWRTS-ERROR-NUM")));
  EXPECT_FALSE(hasLine(r, atColumn(18, "MOVE 9032 TO QYWRTS-ERROR-NUM")));
}

// A data area without parameters is only checked to be empty.
TEST_F(CalledEntry, EmptyAreaCheckWithoutParameters) {
  struct Case {
    int parmForm, linkage;
    const char* check;  // null: no check
  } cases[] = {{2, 1, "IF ZUVCALEN > ZERO"}, {2, 4, "IF ZUVCALEN > 12"}, {2, 2, nullptr},
               {3, 1, "IF ZUVCALEN > ZERO"}, {1, 1, nullptr}};
  for (const Case& c : cases) {
    linkEntry(c.parmForm, c.linkage);
    const Lines control = written(3, kCalled);
    EXPECT_TRUE(receipt().empty());
    for (const char* check : {"IF ZUVCALEN > ZERO", "IF ZUVCALEN > 12"})
      EXPECT_EQ(hasLine(control, atColumn(12, check)), c.check && std::string(c.check) == check)
          << c.parmForm << "/" << c.linkage;
  }
}

// A program the call-link table does not name: no communication area.
TEST_F(CalledEntry, NoLinkEntry) {
  parameter("P1", 10);
  appl_->callLink = CallLink::find(AString("APP1"));  // the default of the target
  const Lines control = written(3, kCalled);
  EXPECT_TRUE(receipt().empty());
  EXPECT_FALSE(hasLine(control, atColumn(14, "PERFORM QYWRECEIVE-COMMAREA-PARMS")));
  EXPECT_FALSE(hasLine(control, atColumn(12, "IF ZUVCALEN > ZERO")));
  EXPECT_FALSE(hasLine(control, atColumn(14, "MOVE 693 TO QYWCOMMAREA-REMOTE-RETURN-CODE")));
  EXPECT_EQ(control[control.size() - 3], atColumn(12, "MOVE QYWCTL-RETURN-CODE TO RETURN-CODE."));
}

TEST_F(CalledEntry, MainProgramOnTheMidrangeTarget) {
  taskSet.opmValue = 0;
  control_.commentLvl = 1;
  taskSet.commentLvl = 1;
  const Lines l = written(11, kMain);
  ASSERT_GE(l.size(), 3u);
  // No comment block before the section.
  const size_t header = findLine(all_, atColumn(8, "QYWCONTROL SECTION."));
  EXPECT_EQ(header, 0u);
  EXPECT_TRUE(hasLine(l, atColumn(12, "SET QYWAPP-RTS-PTR TO QYWMAIN-RTS-PARM")));
  EXPECT_TRUE(hasLine(l, atColumn(12, "CALL \"WPXSETCE\"")));
  EXPECT_EQ(l[l.size() - 3], atColumn(12, "END-IF."));
  EXPECT_FALSE(hasLine(l, atColumn(12, "MOVE QYWCTL-RETURN-CODE TO RETURN-CODE.")));
  EXPECT_FALSE(hasLine(l, atColumn(14, "MOVE QYWCTL-HOLD-QYWDLPSB TO QYWDLPSB")));
  // A called program gets the comment block and takes its runtime address.
  written(11, kCalled);
  EXPECT_GT(findLine(all_, atColumn(8, "QYWCONTROL SECTION.")), 0u);
  // With the older program model the error handler is registered instead.
  taskSet.opmValue = 1;
  const Lines opm = written(11, kMain);
  EXPECT_FALSE(hasLine(opm, atColumn(12, "CALL \"WPXSETCE\"")));
  EXPECT_TRUE(hasLine(opm, atColumn(12, "CALL \"QKVSETCE\" USING QYWABD-ERR-HNDL-PGM-NAME")));
}

TEST_F(CalledEntry, MidrangeErrorsGoToTheErrorProgram) {
  taskSet.opmValue = 0;
  linkEntry(2, 1);
  parameter("P1", 10);
  written(11, kCalled);
  const Lines r = receipt();
  EXPECT_TRUE(hasLine(r, atColumn(16, "CALL \"WPXRSERR\" USING")));
  EXPECT_TRUE(hasLine(r, atColumn(27, "BY CONTENT \"C0x00, M0032:1;\"")));
  EXPECT_FALSE(hasLine(r, atColumn(16, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK")));
  // The empty-area check in QYWCONTROL writes its content three blanks wide.
  seqFreeAll<Tvl_NameRef*>(appl_->callParms);
  written(11, kCalled);
  EXPECT_TRUE(hasLine(sectionLines(all_, "QYWCONTROL"), atColumn(25, "BY CONTENT   \"C0x00, M0032:1;\"")));
}

TEST_F(CalledEntry, PsbScheduleAndPcbAddresses) {
  appl_->requiresPSB = 1;
  appl_->hasQYWDLPCBAsInputParm = 1;
  parameter("QYWPCB-0", 4);
  parameter("QYWPCB-2", 4);
  struct Case {
    int target;
    std::vector<std::string> entries;
    bool lterm;
  } cases[] = {{2, {"SET QYWPSB-ADDRESS(1)", "SET QYWPSB-ADDRESS(3)"}, true},
               {7, {"SET QYWPSB-ADDRESS(0)", "SET QYWPSB-ADDRESS(2)"}, false}};
  for (const Case& c : cases) {
    const Lines l = written(c.target, kCalledBatch);
    for (const auto& e : c.entries) EXPECT_TRUE(hasLine(l, atColumn(14, e))) << c.target << e;
    EXPECT_EQ(hasLine(l, atColumn(14, "MOVE QYWPCB-LTERM-0 TO QYWLTERM")), c.lterm) << c.target;
    EXPECT_TRUE(hasLine(l, atColumn(12, "COMPUTE QYWRTS-PCB-PASS-LVL-CNT = QYWRTS-PCB-PASS-LVL-CNT + 1")));
  }
  // With the PSB as a parameter no hold moves of it are written.
  appl_->hasQYWDLPSBAsInputParm = 1;
  const Lines l = written(4, kCalled);
  EXPECT_FALSE(hasLine(l, atColumn(14, "MOVE QYWDLPSB TO QYWCTL-HOLD-QYWDLPSB")));
  EXPECT_FALSE(hasLine(l, atColumn(14, "MOVE QYWCTL-HOLD-QYWDLPSB TO QYWDLPSB")));
  EXPECT_TRUE(hasLine(l, atColumn(14, "PERFORM QYWSCHEDULE-PSB")));
}

TEST_F(CalledEntry, ClosingPerTargetAndType) {
  const std::string report = atColumn(16, "PERFORM QYWREPORT-ERRS-ON-TERMINATN");
  const std::string close = atColumn(16, "PERFORM QYWSEND-QYWCLOSE-MESSAGE");
  const std::string monitorEnd = atColumn(14, "PERFORM QYWTOVA-RTS-TERMINATE");
  struct Case {
    int target;
    uint8_t type;
    bool report, close, monitorEnd;
  } cases[] = {{6, kCalledBatch, true, false, false}, {6, kCalled, true, true, false},
               {3, kCalled, true, true, true},        {4, kCalled, true, false, false},
               {11, kCalled, false, false, false}};
  for (const Case& c : cases) {
    const Lines l = written(c.target, c.type);
    EXPECT_EQ(hasLine(l, report), c.report) << c.target;
    EXPECT_EQ(hasLine(l, close), c.close) << c.target;
    EXPECT_EQ(hasLine(l, monitorEnd), c.monitorEnd) << c.target;
    EXPECT_EQ(hasLine(l, atColumn(14, "CALL \"UQKRSTRM\" USING QYWRTS-CONTROL-BLOCK")), !c.monitorEnd);
  }
}

TEST_F(CalledEntry, LargerCommunicationArea) {
  appl_->hasCallAppl = 1;
  appl_->maxCommArea = 500;
  linkEntry(2, 1);
  const Lines l = written(3, kCalled);
  EXPECT_TRUE(hasLine(l, atColumn(16, "FLENGTH(500)")));
  EXPECT_TRUE(hasLine(l, atColumn(14, "EXEC TOVA FREEMAIN")));
  // A pointer area needs more than its own length first.
  nodes_.clear();
  parameter("P1", 10);
  linkEntry(3, 1);
  appl_->maxCommArea = 4;
  EXPECT_FALSE(hasLine(written(3, kCalled), atColumn(14, "EXEC TOVA GETMAIN")));
}

}  // namespace
