// The batch main line: its sections, the commit before an XFER and the
// terminal sections of the time-sharing targets.
#include <gtest/gtest.h>

#include "records.h"
#include "sections.h"
#include "sink.h"
#include "unitwriter.h"

using testkit::atColumn;
using testkit::findLine;
using testkit::GenSink;
using testkit::hasLine;
using testkit::sectionLines;

namespace {

using Lines = std::vector<std::string>;
constexpr uint8_t kMain = 0, kMainBatch = 1;

class BatchMain : public UnitWriter {
 protected:
  // The name put in uqkTRM comes back as the literal of the terminating CALL in QYWMASTER. The
  // batch type is only a default, which some tests replace.
  void SetUp() override {
    UnitWriter::SetUp();
    taskSet.uqkTRM = "UQKASTRM";
    appl_->appType = kMainBatch;
  }
  // Generates the main line for one target into a sink of its own, so a test can change switches
  // and call it again. The sink must exist before openGen, and the lines are read only after
  // closeGen.
  Lines mainLine(int system) {
    target(system);
    taskSet.appl = appl_;
    GenSink sink;
    gen.openGen("MEMBER", part_Cobol11);
    task_.yrbapbcl();
    gen.closeGen();
    return sink.lines();
  }
  // Cuts out the commit block, from its IF through the END-IF. When the IF is missing, the result
  // is empty only if findLine gives an index at or past the end; the cases without a commit rely
  // on that.
  static Lines commitLines(const Lines& master) {
    Lines out;
    const size_t at = findLine(master, atColumn(12, "IF NOT QYWRTS-TERMINATE-ON-ERROR AND QYWRTS-XFER"));
    for (size_t i = at; i < master.size(); ++i) {
      out.push_back(master[i]);
      // The column matters: an END-IF nested deeper would not end the block.
      if (master[i] == atColumn(12, "END-IF")) break;
    }
    return out;
  }
};

TEST_F(BatchMain, SectionsOnTheBatchTarget) {
  const Lines l = mainLine(4);
  const Lines control = sectionLines(l, "QYWCONTROL");
  // Compared as a whole, since order counts: the program name is saved in QYWCALLER before
  // QYWDEPENDENT and put back after it, and both branches then reach the move to RETURN-CODE.
  EXPECT_EQ(control, (Lines{atColumn(8, "QYWCONTROL SECTION."), atColumn(12, "IF NOT QYWRTS-SET"),
                            atColumn(14, "PERFORM QYWMASTER"), atColumn(12, "ELSE"),
                            atColumn(14, "MOVE QYWRTS-PGM-NAME TO QYWCALLER"), atColumn(14, "PERFORM QYWDEPENDENT"),
                            atColumn(14, "MOVE QYWCALLER TO QYWRTS-PGM-NAME"), atColumn(12, "END-IF"),
                            atColumn(12, "MOVE QYWCTL-RETURN-CODE TO RETURN-CODE."), atColumn(8, "QYWCONTROL-X."),
                            atColumn(12, "EXIT.")}));
  const Lines master = sectionLines(l, "QYWMASTER");
  EXPECT_TRUE(hasLine(master, atColumn(14, "PERFORM QYWPERFORM-APPLICATION")));
  EXPECT_TRUE(hasLine(master, atColumn(12, "CALL \"UQKASTRM\" USING QYWRTS-CONTROL-BLOCK")));
  // This line and the two denied for QYWDEPENDENT are optional; the next test sets the switches
  // that bring them out.
  EXPECT_FALSE(hasLine(master, atColumn(14, "PERFORM QYWINITIALIZE-MAPS")));
  const Lines dependent = sectionLines(l, "QYWDEPENDENT");
  EXPECT_FALSE(hasLine(dependent, atColumn(14, "PERFORM QYWMOVE-TO-PWSR")));
  EXPECT_FALSE(hasLine(dependent, atColumn(14, "PERFORM QYWSETUP-RETURN-TRANS")));
  // These sections do appear on targets 6 and 16, as the terminal test shows. A section that is
  // not there yields no lines.
  for (const char* absent : {"QYWGATHER-INPUT", "QYWPROCESS-INPUT-MESSAGE", "QYWDISPATCH-OUTPUT"})
    EXPECT_TRUE(sectionLines(l, absent).empty()) << absent;
}

TEST_F(BatchMain, OptionalLinesOfDependentAndMaster) {
  // The switches are all set together, so this test proves that the lines can appear side by side,
  // not which switch brings which line.
  appl_->hasPrintMapIO = 1;
  appl_->workStorRecord = new Tvl_Record(AString("WSR"));
  appl_->hasDXFRWithNoParms = 1;
  appl_->usesMSGQ = 1;
  taskSet.uqkADR = "UQKRSADR";
  taskSet.returnTransID = "RTRN";
  taskSet.qywTrace = 2;
  const Lines l = mainLine(4);
  const Lines dependent = sectionLines(l, "QYWDEPENDENT");
  EXPECT_TRUE(hasLine(dependent, atColumn(12, "PERFORM QYWINITIALIZE-MAPS")));
  EXPECT_TRUE(hasLine(dependent, atColumn(14, "PERFORM QYWMOVE-TO-PWSR")));
  EXPECT_TRUE(hasLine(dependent, atColumn(14, "PERFORM QYWSETUP-RETURN-TRANS")));
  const Lines master = sectionLines(l, "QYWMASTER");
  EXPECT_TRUE(hasLine(master, atColumn(14, "PERFORM QYWINITIALIZE-MAPS")));
  EXPECT_TRUE(hasLine(master, atColumn(14, "PERFORM QYWPROCESS-TIL-CONV-XFER-CLS")));
  EXPECT_TRUE(hasLine(master, atColumn(12, "CALL \"UQKRSADR\" USING QYWCTL-MSG-IO-AREA")));
  // Further operands line up under the first: CALL "UQKRSADR" USING and its blank take 22 columns
  // from column 12, which gives 34.
  EXPECT_TRUE(hasLine(master, atColumn(34, "QYWRTS-MS-IO-PTR")));
  EXPECT_TRUE(hasLine(master, atColumn(14, "CALL \"QYWSQLTR\" USING BY CONTENT \"INIT\"")));
  // The INIT call comes with trace value 2 but not with 4, so a nonzero trace is not enough.
  taskSet.qywTrace = 4;
  EXPECT_FALSE(hasLine(mainLine(4), atColumn(14, "CALL \"QYWSQLTR\" USING BY CONTENT \"INIT\"")));
}

TEST_F(BatchMain, CommitBeforeXfer) {
  const Lines plain = {atColumn(12, "IF NOT QYWRTS-TERMINATE-ON-ERROR AND QYWRTS-XFER"),
                       atColumn(14, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM"),
                       atColumn(14, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
                       atColumn(36, "QYWRTS-REQUEST-BLOCK"), atColumn(12, "END-IF")};
  // The extra condition goes in at index 1, straight after the IF, where it continues that test
  // before the first MOVE.
  Lines segmented = plain;
  segmented.insert(segmented.begin() + 1, atColumn(12, "AND QYWSEGM-SEGMENTED"));
  // The rows pair up to isolate one input. Scanning stops the commit on target 1 but not on 4.
  // Without sync, target 4 commits in mode 1 but not in mode 0. On target 6 sync removes the
  // segmented condition. Targets 2 and 7 get no commit even with sync and mode 1.
  struct Case {
    int target;
    bool xfer, scans, sync, segm;
    uint8_t mode;
    const Lines* expected;  // null: no commit lines
  } cases[] = {
      {1, true, true, true, false, 0, nullptr},     {4, true, true, true, false, 0, &plain},
      {1, true, false, true, false, 0, &plain},     {4, false, false, true, false, 1, nullptr},
      {4, true, false, false, false, 1, &plain},    {4, true, false, false, false, 0, nullptr},
      {17, true, false, false, false, 3, &plain},   {7, true, false, true, false, 1, nullptr},
      {6, true, false, false, true, 0, &segmented}, {6, true, false, true, true, 0, &plain},
      {16, true, false, false, false, 1, &plain},   {2, true, false, true, false, 1, nullptr},
  };
  // Every switch is assigned on every pass because the objects outlive the case; one left out
  // would keep the value of the row before.
  for (const Case& c : cases) {
    appl_->hasXFERWithRecordOnly = c.xfer;
    appl_->scansIOPCB = c.scans;
    appl_->usesQYWSEGM = c.segm;
    appl_->execMode = c.mode;
    control_.useSyncOnXFER = c.sync;
    const Lines got = commitLines(sectionLines(mainLine(c.target), "QYWMASTER"));
    // A null expectation becomes an empty list, so the block must be wholly absent.
    EXPECT_EQ(got, c.expected ? *c.expected : Lines{}) << "target " << c.target << " xfer " << c.xfer;
  }
}

TEST_F(BatchMain, TerminalSectionsOnTheTimeSharingTargets) {
  // The four rows cross both program types with both settings of dxfr. The end of the gather
  // section follows the type, while the start of the dispatch section follows dxfr.
  struct Case {
    int target;
    uint8_t type;
    bool dxfr;
    const char* gatherLast;
    const char* dispatchFirst;
  } cases[] = {
      {6, kMainBatch, false, "MOVE ALL \"N\" TO QYWRTS-SSM-IN-STATUS.", "IF QYWRTS-QYWCLOS AND"},
      {16, kMain, false, "MOVE ZERO TO QYWRTS-IN-WSR-REC-LEN.", "IF QYWRTS-QYWCLOS AND"},
      {6, kMain, true, "MOVE ZERO TO QYWRTS-IN-WSR-REC-LEN.", "IF QYWRTS-XFER-WITH-MAP"},
      {16, kMainBatch, true, "MOVE ALL \"N\" TO QYWRTS-SSM-IN-STATUS.", "IF QYWRTS-XFER-WITH-MAP"},
  };
  for (const Case& c : cases) {
    appl_->appType = c.type;
    appl_->hasDXFRWithNoParms = c.dxfr;
    const Lines l = mainLine(c.target);
    const Lines gather = sectionLines(l, "QYWGATHER-INPUT");
    // ASSERT rather than EXPECT, because with fewer than three lines the unsigned index below
    // would wrap.
    ASSERT_GE(gather.size(), 3u) << c.target;
    // The last two lines are the exit paragraph and its EXIT, so the last working statement is
    // third from the end.
    EXPECT_EQ(gather[gather.size() - 3], atColumn(12, c.gatherLast)) << c.target;
    const Lines dispatch = sectionLines(l, "QYWDISPATCH-OUTPUT");
    ASSERT_GE(dispatch.size(), 2u);
    // Index 0 is the section heading, so index 1 is the first statement.
    EXPECT_EQ(dispatch[1], atColumn(12, c.dispatchFirst)) << c.target;
    EXPECT_TRUE(hasLine(sectionLines(l, "QYWMASTER"), atColumn(14, "PERFORM QYWAPPLC-SEGMENT-PROCESSING")));
    // Comparing the two truth values checks both directions: the line must be there for kMain and
    // must be missing for kMainBatch.
    EXPECT_EQ(hasLine(gather, atColumn(12, "PERFORM QYWLOCATE-SSM-CONTROL-RECORD")), c.type == kMain);
    EXPECT_TRUE(hasLine(sectionLines(l, "QYWPROCESS-INPUT-MESSAGE"),
                        atColumn(12, c.dxfr ? "PERFORM QYWPROCESS-TIL-CONV-XFER-CLS." : "PERFORM QYWPERFORM-APPLICATION.")));
  }
}

// Every program of the midrange target carries the called-program entry: the
// output is exactly the called entry's for the same application.
TEST_F(BatchMain, MidrangeTakesTheCalledEntry) {
  for (uint8_t type : {kMain, kMainBatch}) {
    appl_->appType = type;
    // Runs first, because the direct run below uses the target and application that mainLine() has
    // set. The member name and part must match too for the outputs to be equal.
    const Lines batch = mainLine(11);
    GenSink sink;
    gen.openGen("MEMBER", part_Cobol11);
    task_.yrbapcld();
    gen.closeGen();
    EXPECT_EQ(batch, sink.lines());
    EXPECT_TRUE(sectionLines(batch, "QYWMASTER").empty());
    // Keeps the comparison from passing on two empty outputs.
    EXPECT_FALSE(sectionLines(batch, "QYWCONTROL").empty());
  }
}

TEST_F(BatchMain, MainBatchOnTheMessageTargetTakesThisLine) {
  // Relies on the batch type from SetUp. QYWMASTER is the telling section, since the called entry
  // checked above on target 11 has none.
  EXPECT_FALSE(sectionLines(mainLine(2), "QYWMASTER").empty());
}

}  // namespace
