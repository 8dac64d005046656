// The converse of terminal maps and user-interface records, and the
// first-map sections, by target and conversation mode.
#include "mapiofixture.h"

namespace {

// Builds small models in a fixture, runs the generators for converses and first maps, and compares
// the COBOL lines they return. Most tests look for texts that must or must not occur, while others
// check order by comparing line indexes. Texts are trimmed where only the statement counts and
// compared whole where the column matters. Generating also moves the traceback counter of the
// application, which numbers the labels, so tables rebuild the fixture for each case and other
// tests rely on the count going on.
constexpr uint8_t kGroupEdit = 4;

class Converse : public MapIoFixture {};

// One row of the table: the settings, then texts that must occur and texts that must not. An empty
// list checks nothing.
struct ConverseCase {
  const char* name;
  int target;
  uint8_t execMode;
  bool qywsegm;
  uint32_t parmStack;
  bool messageField;
  std::vector<std::string> present, absent;
};

TEST_F(Converse, ByModeAndTarget) {
  // Target 3 is a monitor target, where a segmented converse saves, ends the task and resumes at a
  // label. Targets 6 and 11 are dialog targets, where it stays in a loop and commits. The run-time
  // case expects both shapes in one output, since QYWSEGM decides only when the program runs. The
  // parameter stack guard belongs to segmented running: a stack of 4 with a single segment must
  // not produce it, a stack of 2 with segments must.
  const std::vector<ConverseCase> cases = {
      {"segmented on a monitor target",
       3,
       kSegmented,
       false,
       0,
       true,
       {"MOVE \"MENU\" TO QYWCTL-OUTBOUND-MAP", "PERFORM QYWINCR-TRACEBACK-PTR",
        "MOVE 1 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)", "PERFORM QYWSAVE-WS", "GO TO QYWTERMINATE.",
        "QYWLABEL-1.", "WHEN QYWAID-CLEAR"},
       {"PERFORM UNTIL QYWRTS-EXECUTE", "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM", "IF NOT QYWPARM-EMPTY"}},
      {"segmented on KS700",
       11,
       kSegmented,
       false,
       0,
       true,
       {"PERFORM UNTIL QYWRTS-EXECUTE", "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM", "PERFORM QYWREFRESH-STORAGE"},
       {"QYWLABEL-1.", "PERFORM QYWSAVE-WS", "WHEN QYWAID-CLEAR", "PERFORM QYWINCR-TRACEBACK-PTR"}},
      {"single segment on a monitor target",
       3,
       kSingleSegment,
       false,
       4,
       true,
       {},
       {"PERFORM UNTIL QYWRTS-EXECUTE", "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM", "IF NOT QYWPARM-EMPTY",
        "PERFORM QYWREFRESH-STORAGE", "QYWLABEL-1."}},
      {"single segment on a dialog target",
       6,
       kSingleSegment,
       false,
       0,
       true,
       {"PERFORM UNTIL QYWRTS-EXECUTE"},
       {"MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM", "PERFORM QYWREFRESH-STORAGE"}},
      {"non-segmented commits when asked",
       6,
       kNonSegmented,
       false,
       0,
       true,
       {"PERFORM UNTIL QYWRTS-EXECUTE", "IF QYWCNVCM-COMMIT"},
       {"PERFORM QYWREFRESH-STORAGE"}},
      {"segmented with a parameter stack",
       6,
       kSegmented,
       false,
       2,
       true,
       {"IF NOT QYWPARM-EMPTY", "MOVE 0265 TO QYWRTS-ERROR-NUM", "QYWRTS-ERROR-REQUEST-BLOCK"},
       {}},
      {"run-time mode on a monitor target",
       3,
       kNonSegmented,
       true,
       2,
       true,
       {"IF QYWSEGM-SEGMENTED AND NOT QYWPARM-EMPTY", "IF QYWSEGM-NONSEGMENT", "GO TO QYWCONV-MENU-LBL",
        "QYWCONV-MENU-LBL.", "QYWLABEL-1.", "PERFORM UNTIL QYWRTS-EXECUTE", "IF QYWSEGM-SEGMENTED"},
       {}},
      {"without a message field on a monitor target",
       3,
       kSegmented,
       false,
       0,
       false,
       {"MOVE QYWRTS-SEND-UQKM01 TO QYWMSR-FUNCTION-ID", "PERFORM QYWSAVE-MSG-AREA",
        "AND NOT QYWRTS-IN-OUTPUT-MSG-SAVED", "WHEN QYWRTS-IN-OUTPUT-MSG-SAVED"},
       {}},
      {"with a message field", 3, kSegmented, false, 0, true, {}, {"QYWRTS-SEND-UQKM01", "QYWSAVE-MSG-AREA"}},
  };
  for (const ConverseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts each case on a fresh model. Otherwise the traceback count would carry over, and a
    // later case would get a higher label than the QYWLABEL-1 it expects.
    TearDown();
    SetUp();
    target(c.target);
    appl_->execMode = c.execMode;
    appl_->usesQYWSEGM = c.qywsegm;
    appl_->parmStackSize = c.parmStack;
    std::vector<MapFieldSpec> fields = {variable("CUSTNO", 3)};
    // The table sets this field against the separate message request: without it SEND-UQKM01 and
    // the save of the message area must appear, with it both must be gone.
    if (c.messageField) fields.push_back(variable("QYWMSG", 23, 70));
    Tvl_Map* m = addMap("MENU", fields);
    const Lines l = converse(m);
    for (const std::string& s : c.present) EXPECT_TRUE(has(l, s)) << s << listing(l);
    for (const std::string& s : c.absent) EXPECT_FALSE(has(l, s)) << s << listing(l);
    // Every request to the runtime but the error report ends the task when
    // the runtime says so.
    EXPECT_EQ(countOf(l, "CALL \"UQKRSVCS\"") - countOf(l, "QYWRTS-ERROR-REQUEST-BLOCK"),
              countOf(l, "IF QYWRTS-TERMINATE"))
        << listing(l);
    // Holds for every row, whatever the mode or target: a converse finishes by clearing the
    // saved-context flag.
    EXPECT_EQ(trimmed(l.back()), "SET QYWRTS-CONTEXT-NOT-SAVED TO TRUE");
  }
}

TEST_F(Converse, SegmentedOnAMonitorTargetEndsTheTaskAndResumesAtItsLabel) {
  target(3);
  appl_->execMode = kSegmented;
  Tvl_Map* m = addMap("MENU", {variable("CUSTNO", 3), variable("QYWMSG", 23, 70)});
  const Lines l = converse(m);
  const size_t save = indexOf(l, "PERFORM QYWSAVE-WS"), label = indexOf(l, "QYWLABEL-1.");
  // Checked with ASSERT because the index is used to read the line right after; going on with npos
  // would read outside the list.
  ASSERT_NE(label, std::string::npos) << listing(l);
  EXPECT_EQ(l[label], "QYWLABEL-1.");  // at column 8
  EXPECT_EQ(trimmed(l[save + 1]), "GO TO QYWTERMINATE.");
  // Save, GO TO and label must be neighbours. A statement between the GO TO and the label could
  // not be reached.
  EXPECT_EQ(save + 2, label);
  EXPECT_EQ(l[save], "    PERFORM QYWSAVE-WS");
  // The error re-send goes out under the same entry.
  EXPECT_EQ(countOf(l, "MOVE 1 TO"), 2) << listing(l);
  // Although the entry number is moved twice, only one entry is counted, because the re-send
  // reuses the number and takes no new one.
  EXPECT_EQ(appl_->tracebackEntryCount, 1);
}

TEST_F(Converse, TwoConversesTakeConsecutiveEntries) {
  target(5);
  appl_->execMode = kSegmented;
  Tvl_Map* m = addMap("MENU", {variable("CUSTNO", 3)});
  // Both run on the same application without a reset, so the count goes from 0 to 1 and then to 2,
  // and the second converse must use 2 in its label and in its table entry alike.
  const Lines first = converse(m), second = converse(m);
  EXPECT_TRUE(has(first, "QYWLABEL-1."));
  EXPECT_TRUE(has(second, "QYWLABEL-2."));
  EXPECT_TRUE(has(second, "MOVE 2 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)"));
  EXPECT_FALSE(has(second, "QYWLABEL-1."));
  EXPECT_EQ(appl_->tracebackEntryCount, 2);
}

TEST_F(Converse, DialogSegmentedCommitsBeforeEachReadInsideTheLoop) {
  target(11);
  appl_->execMode = kSegmented;
  Tvl_Map* m = addMap("MENU", {variable("CUSTNO", 3)});
  const Lines l = converse(m);
  const size_t loop = indexOf(l, "PERFORM UNTIL QYWRTS-EXECUTE"), commit = indexOf(l, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM"),
               read = indexOf(l, "PERFORM QYWHANDLE-MSRREAD-REQUEST"), end = indexOf(l, "END-PERFORM");
  // Four indexes must rise: loop, commit, read, end. A loop that was not found has the index npos,
  // the largest value there is, and so fails this first comparison.
  ASSERT_LT(loop, commit) << listing(l);
  EXPECT_LT(commit, read);
  EXPECT_LT(read, end);
  // The loop's body stands two columns further right.
  EXPECT_EQ(l[read], "      PERFORM QYWHANDLE-MSRREAD-REQUEST");
  // Nothing resumes at a label on this target, so no entry may be used up.
  EXPECT_EQ(appl_->tracebackEntryCount, 0);
}

TEST_F(Converse, ParameterStackGuardStandsFirst) {
  target(6);
  appl_->execMode = kSegmented;
  appl_->parmStackSize = 3;
  Tvl_Map* m = addMap("MENU", {variable("CUSTNO", 3)});
  const Lines l = converse(m);
  ASSERT_GE(l.size(), 7u);
  EXPECT_EQ(trimmed(l[0]), "IF NOT QYWPARM-EMPTY");
  EXPECT_EQ(trimmed(l[5]), "GO TO QYWTERMINATE");
  EXPECT_EQ(trimmed(l[6]), "END-IF");
  EXPECT_EQ(trimmed(l[7]), "SET QYWRTS-CONVERSE TO TRUE");
}

TEST_F(Converse, GroupEditsAndVariables) {
  struct Case {
    const char* name;
    std::vector<MapFieldSpec> fields;
    std::vector<std::string> present, absent;
  };
  // The first row differs from the second only in the group edit on CUSTNO, so the edit call, the
  // exit through the label and the error test must come from that edit alone. With no variables
  // there is nothing to check, and the converse is marked as done at once.
  const std::vector<Case> cases = {
      {"group edits leave through the label",
       {variable("CUSTNO", 3, 10, kGroupEdit, "EDR1"), variable("QYWMSG", 23, 70)},
       {"PERFORM QYWEDIT-MENU", "IF QYWFLO-YES", "GO TO QYWCONV-P1-X", "IF QYWMNO-NO-ERROR"},
       {}},
      {"no group edits",
       {variable("CUSTNO", 3), variable("QYWMSG", 23, 70)},
       {"SET QYWMAP-NOT-SET-CLEARED OF MENU", "MOVE QYWRTS-REBUILD-MAP TO QYWMSR-FUNCTION-ID"},
       {"PERFORM QYWEDIT-MENU", "GO TO QYWCONV-P1-X", "IF QYWMNO-NO-ERROR"}},
      {"no variables", {}, {"SET QYWRTS-EXECUTE TO TRUE", "SET QYWMAP-EDIT-DONE OF MENU"}, {"IF QYWAID-NO-BYPASS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    target(6);
    // Registered anew after each SetUp and before the map is built, since the field of the first
    // case names this routine. The other cases do not use it.
    routine("EDR1");
    Tvl_Map* m = addMap("MENU", c.fields);
    const Lines l = converse(m);
    for (const std::string& s : c.present) EXPECT_TRUE(has(l, s)) << s << listing(l);
    for (const std::string& s : c.absent) EXPECT_FALSE(has(l, s)) << s << listing(l);
  }
}

TEST_F(Converse, UiRecordFailingItsEditsIsResentUnderTheSameEntry) {
  target(3);
  // Starting at 4 shows that the next number comes from the counter: the converse must take entry
  // 5 and write label 5.
  appl_->tracebackEntryCount = 4;
  auto* r = new Tvl_Record(AString("UIR1"));
  r->setGenName("UIR1");
  r->hasGroupEdit = 1;
  const Lines l = texts([&] { genUIRConverseOption(*r, AString("QYWCONV-P2-X"), *appl_); });
  EXPECT_EQ(appl_->tracebackEntryCount, 5);
  // Once for the first send and once for the resend after an error. There is still a single label,
  // so both answers come back to the same place.
  EXPECT_EQ(countOf(l, "MOVE 5 TO QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR)"), 2) << listing(l);
  EXPECT_EQ(countOf(l, "QYWLABEL-"), 1);
  EXPECT_EQ(l[indexOf(l, "QYWLABEL-5.")], "QYWLABEL-5.");
  const size_t error = indexOf(l, "IF QYWUIR-ERROR");
  ASSERT_NE(error, std::string::npos);
  // Two lines below the error test the record is marshalled out again, before the resend.
  EXPECT_EQ(trimmed(l[error + 2]), "PERFORM QYW-MARSHALL-OUT-UIR1");
  EXPECT_TRUE(has(l, "GO TO QYWCONV-P2-X"));
  EXPECT_TRUE(has(l, "PERFORM QYW-MARSHALL-IN-UIR1"));
  // A user-interface record converse must not call the runtime directly at all.
  EXPECT_EQ(countOf(l, "CALL"), 0);

  // Without edits the answer is taken as it comes.
  r->hasGroupEdit = 0;
  const Lines plain = texts([&] { genUIRConverseOption(*r, AString("QYWCONV-P2-X"), *appl_); });
  EXPECT_FALSE(has(plain, "IF QYWUIR-ERROR"));
  // The count stood at 5 after the first run, so this one takes 6.
  EXPECT_TRUE(has(plain, "QYWLABEL-6."));
}

// ---- first map --------------------------------------------------------------------

class FirstMap : public MapIoFixture {
 protected:
  // Sets the target, map and optional working-storage record first, because generation reads them
  // all from the application. The execution mode is left as the fixture has it, and the default
  // field list has no message field.
  Lines firstMap(int t, bool workStorage = true, std::vector<MapFieldSpec> fields = {variable("CUSTNO", 3)}) {
    target(t);
    Tvl_Map* m = addMap("MENU", fields);
    appl_->firstMap = m;
    if (workStorage) {
      appl_->workStorRecord = new Tvl_Record(AString("WS1"));
      appl_->workStorRecord->setGenName("WS1");
    }
    return texts([&] { task_.genFirstMapProcessing(); });
  }
};

TEST_F(FirstMap, OnKS700IsTheCommonConverse) {
  routine("EDR1");
  const Lines l = firstMap(11, true, {variable("CUSTNO", 3, 10, kGroupEdit, "EDR1")});
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[0], "QYWPROCESS-FIRST-MAP SECTION.");
  // A converse of its own leaves through the label it is given; here the exit of the section takes
  // that part.
  EXPECT_TRUE(has(l, "GO TO QYWPROCESS-FIRST-MAP-X")) << listing(l);
  EXPECT_TRUE(has(l, "PERFORM UNTIL QYWRTS-EXECUTE"));
  // Compared whole, with indentation, since the exit paragraph must start further left than the
  // statements around it.
  const Lines tail(l.end() - 3, l.end());
  EXPECT_EQ(tail, (Lines{"    CONTINUE.", "QYWPROCESS-FIRST-MAP-X.", "    CONTINUE."}));
}

TEST_F(FirstMap, ByTarget) {
  struct Case {
    int target;
    std::vector<std::string> present, absent;
  };
  // The two rows are near opposites: the monitor target saves storage and has no loop, the dialog
  // target loops with a commit and does not save. Both must end by marking QYWSEGM as defined.
  const std::vector<Case> cases = {
      {3,
       {"PERFORM QYWSAVE-STORAGE", "MOVE \"MENU\" TO QYWCTL-OUTBOUND-MAP", "WHEN QYWAID-CLEAR",
        "PERFORM QYWSET-OUTBOUND-SSM", "SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE", "SET QYWSEGM-DEFINED TO TRUE."},
       {"PERFORM UNTIL QYWRTS-EXECUTE", "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM", "END-PERFORM"}},
      {6,
       {"PERFORM UNTIL QYWRTS-EXECUTE", "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM", "END-PERFORM",
        "PERFORM QYWREFRESH-STORAGE", "SET QYWSEGM-DEFINED TO TRUE."},
       {"PERFORM QYWSAVE-STORAGE", "WHEN QYWAID-CLEAR", "QYWLABEL-1."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    TearDown();
    SetUp();
    const Lines l = firstMap(c.target);
    EXPECT_EQ(l.front(), "QYWPROCESS-FIRST-MAP SECTION.");
    for (const std::string& s : c.present) EXPECT_TRUE(has(l, s)) << s << listing(l);
    for (const std::string& s : c.absent) EXPECT_FALSE(has(l, s)) << s << listing(l);
    EXPECT_EQ(trimmed(l.back()), "SET QYWSEGM-DEFINED TO TRUE.");
    // The first map takes no traceback entry.
    EXPECT_EQ(appl_->tracebackEntryCount, 0);
  }
}

TEST_F(FirstMap, TheLoopStartsWithACommit) {
  const Lines l = firstMap(16);
  const size_t loop = indexOf(l, "PERFORM UNTIL QYWRTS-EXECUTE");
  ASSERT_NE(loop, std::string::npos) << listing(l);
  // Offsets count from the loop line: the commit request starts at the third line and the read
  // follows at the ninth, indented two columns more than a statement outside the loop.
  EXPECT_EQ(trimmed(l[loop + 3]), "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM");
  EXPECT_EQ(l[loop + 9], "      PERFORM QYWHANDLE-MSRREAD-REQUEST");
}

TEST_F(FirstMap, WorkingStorageRecordIsPassedOrNull) {
  const Lines with = firstMap(3);
  EXPECT_TRUE(has(with, "IF QYWRTS-IN-WSR-SAVED")) << listing(with);
  EXPECT_TRUE(has(with, "MOVE LENGTH OF WS1"));
  // The second half needs a model without the record, which the first call has already put into
  // this one.
  TearDown();
  SetUp();
  const Lines without = firstMap(3, false);
  EXPECT_FALSE(has(without, "IF QYWRTS-IN-WSR-SAVED"));
  const size_t null = indexOf(without, "SET QYWRTS-DXFR-XFER-REC-PTR TO NULL");
  ASSERT_NE(null, std::string::npos) << listing(without);
  // The null pointer and the zero length must stand together, so that a length is never passed on
  // without a record.
  EXPECT_EQ(trimmed(without[null + 1]), "MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN");
  EXPECT_EQ(without[null], "      SET QYWRTS-DXFR-XFER-REC-PTR TO NULL");
}

TEST_F(FirstMap, FirstUiRecordCallsTheRuntimeByItsOwnName) {
  target(6);
  // Gives the services program another name on purpose: this section must keep calling UQKRSVCS
  // and ignore the setting.
  taskSet.uqkSVC = "MYSVCS";
  appl_->appType = 4;
  auto* r = new Tvl_Record(AString("UIR1"));
  r->setGenName("UIR1");
  r->hasGroupEdit = 1;
  appl_->firstUIRecord = r;
  const Lines l = texts([&] { task_.genFirstUIRProcessing(); });
  EXPECT_EQ(l.front(), "QYWPROCESS-FIRST-UI-RECORD SECTION.");
  EXPECT_EQ(countOf(l, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), 1) << listing(l);
  EXPECT_EQ(countOf(l, "MYSVCS"), 0);
  EXPECT_TRUE(has(l, "PERFORM QYWEDIT-UIR1"));
  EXPECT_EQ(trimmed(l.back()), "CONTINUE.");

  appl_->workStorRecord = new Tvl_Record(AString("WS1"));
  appl_->workStorRecord->setGenName("WS1");
  const Lines both = texts([&] { task_.genFirstUIRProcessing(); });
  // With a working-storage record one more runtime call is expected, so the count rises from 1 to
  // 2, and the record's length is set for it.
  EXPECT_EQ(countOf(both, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), 2) << listing(both);
  EXPECT_TRUE(has(both, "MOVE LENGTH OF WS1 TO QYWCTL-WSR-LENGTH"));
}

}  // namespace
