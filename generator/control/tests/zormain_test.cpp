// The message-driven main line, its message switch and output sections, and
// its close and error handling.
#include <gtest/gtest.h>

#include "condition.h"
#include "records.h"
#include "sections.h"
#include "unitwriter.h"

using testkit::atColumn;
using testkit::findLine;
using testkit::hasLine;
using testkit::sectionLines;

namespace {

using Lines = std::vector<std::string>;
// Values for `appType`, which the wrappers below hand on through `sunkFor`. A bare type 1 also
// turns up in the settings test, where it keeps its scratch pad just as `kMain` does.
constexpr uint8_t kMain = 0, kWebTrans = 4;

// The section headers of `l`, in order.
Lines headers(const Lines& l) {
  Lines out;
  // A header has seven leading blanks, a name from column 8 on and " SECTION." as its last nine
  // characters. The 16 is those 7 plus 9, so the size test demands at least one character of name.
  // "       QYWMASTER SECTION." has 25 characters, and 25 - 16 = 9 gives "QYWMASTER". The test on
  // `line[7]` rejects text that starts further right.
  for (const auto& line : l)
    if (line.size() > 16 && line.compare(line.size() - 9, 9, " SECTION.") == 0 && line.compare(0, 7, "       ") == 0 &&
        line[7] != ' ')
      out.push_back(line.substr(7, line.size() - 16));
  return out;
}

// Each wrapper runs one writer for target system 2 into a fresh sink and returns what it wrote.
// The settings in `control_`, `taskSet` and `appl_` are read during that run, so a test must set
// them before the call, and must call again after changing one.
class ZorMain : public UnitWriter {
 protected:
  Lines main(uint8_t type) { return sunkFor(&Task_GenAppl::yrbapzor, 2, type); }
  Lines output(uint8_t type) { return sunkFor(&Task_GenAppl::yrbapiop, 2, type); }
  // The type is fixed here because the writer depends on it only through `usesSPA()`. With
  // `kMain`, the scratch pad size alone then decides whether that answers true.
  Lines errors() { return sunkFor(&Task_GenAppl::yrbapier, 2, kMain); }
};

// A web transaction has no scratch pad: the settings answer 0 or false.
TEST_F(ZorMain, ScratchPadSettingsPerType) {
  control_.spaSize = 100;
  control_.useSpaAdf = 1;
  control_.spaPosition = 20;
  // `sunk` normally makes this link. This test asks `taskSet` directly without running a writer,
  // so it has to connect the application itself.
  taskSet.appl = appl_;
  struct Case {
    uint8_t type;
    int32_t size, position;
    bool adf, uses;
  } cases[] = {{kMain, 100, 20, true, true}, {kWebTrans, 0, 0, false, false}, {1, 100, 20, true, true}};
  // The three scratch pad settings stay the same for all rows and only the type changes, so a 0 or
  // false in the web row comes from the type and not from a missing setting.
  for (const Case& c : cases) {
    appl_->appType = c.type;
    EXPECT_EQ(taskSet.spaSize(), c.size) << int(c.type);
    EXPECT_EQ(taskSet.spaPosition(), c.position) << int(c.type);
    EXPECT_EQ(bool(taskSet.useSpaAdf()), c.adf) << int(c.type);
    EXPECT_EQ(bool(taskSet.usesSPA()), c.uses) << int(c.type);
  }
  // The type is not the only condition: a main program whose scratch pad size is 0 does not use
  // one either.
  control_.spaSize = 0;
  appl_->appType = kMain;
  EXPECT_FALSE(taskSet.usesSPA());
}

TEST_F(ZorMain, ControlMovesNoReturnCode) {
  const Lines control = sectionLines(main(kMain), "QYWCONTROL");
  ASSERT_FALSE(control.empty());
  // A section ends with its exit paragraph name and EXIT, so the third line from the end is the
  // last real statement. Its period closes the sentence before the exit paragraph begins.
  EXPECT_EQ(control[control.size() - 3], atColumn(12, "END-IF."));
  for (const auto& l : control) EXPECT_EQ(l.find("RETURN-CODE"), std::string::npos) << l;
}

TEST_F(ZorMain, DependentKeepsTheStoragePerformsWhateverTheApplication) {
  // The two switches are tried in all four combinations to show that they act independently: map
  // input/output adds the map initialization and the early GO TO, the working storage record adds
  // the move to it.
  struct Case {
    bool mapIO, workStor;
  } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
  for (const Case& c : cases) {
    appl_->hasTerminalMapIO = c.mapIO;
    // Whether the pointer is null is the switch here; the record needs no further content for the
    // line to appear.
    appl_->workStorRecord = c.workStor ? new Tvl_Record(AString("WSR1")) : nullptr;
    const Lines dep = sectionLines(main(kMain), "QYWDEPENDENT");
    const size_t ctx = findLine(dep, atColumn(12, "IF QYWRTS-IN-CONTEXT-NOT-SAVED"));
    // Keeps the two reads that follow inside the section. They check that the storage performs
    // come directly after the IF, in this order, in all four rounds.
    ASSERT_LT(ctx + 2, dep.size());
    EXPECT_EQ(dep[ctx + 1], atColumn(14, "PERFORM QYWINITIALIZE-STORAGE"));
    EXPECT_EQ(dep[ctx + 2], atColumn(14, "PERFORM QYWREFRESH-STORAGE"));
    EXPECT_EQ(hasLine(dep, atColumn(14, "PERFORM QYWINITIALIZE-MAPS")), c.mapIO);
    EXPECT_EQ(hasLine(dep, atColumn(16, "GO TO QYWDEPENDENT-X")), c.mapIO);
    EXPECT_EQ(hasLine(dep, atColumn(16, "PERFORM QYWMOVE-TO-PWSR")), c.workStor);
    EXPECT_EQ(dep[dep.size() - 3], atColumn(12, "PERFORM QYWRUN-PROCESSES."));
    appl_->workStorRecord = nullptr;
  }
}

TEST_F(ZorMain, MasterPerTypeAndScratchPad) {
  const std::string spaLen = atColumn(12, "MOVE 100 TO QYWRTS-SPA-LEN");
  const std::string spaCall = atColumn(12, "CALL \"UQKASADR\" USING QYWCTL-SPA-IO-AREA");
  const std::string msgCall = atColumn(12, "CALL \"UQKASADR\" USING QYWCTL-MSG-IO-AREA");
  const std::string mapAddr = atColumn(12, "SET ADDRESS OF QYWMAP-IO-AREA TO QYWRTS-MS-IO-PTR");
  const std::string noMapAddr = atColumn(12, "SET ADDRESS OF QYWNOMAP-IO-AREA TO QYWRTS-MS-IO-PTR");
  struct Case {
    uint8_t type;
    bool msgq;
    // `spa` follows the type alone and `addresses` needs both a main program and the message
    // queue. The message area call follows `msgq` for either type.
    bool spa, addresses;
  } cases[] = {{kMain, true, true, true}, {kMain, false, true, false}, {kWebTrans, true, false, false},
               {kWebTrans, false, false, false}};
  // This size comes back as the literal in `spaLen`, so the two numbers must be changed together.
  control_.spaSize = 100;
  for (const Case& c : cases) {
    appl_->usesMSGQ = c.msgq;
    const Lines master = sectionLines(main(c.type), "QYWMASTER");
    const std::string what = std::to_string(c.type) + (c.msgq ? " msgq" : "");
    EXPECT_EQ(hasLine(master, spaLen), c.spa) << what;
    EXPECT_EQ(hasLine(master, spaCall), c.spa) << what;
    EXPECT_EQ(hasLine(master, msgCall), c.msgq) << what;
    EXPECT_EQ(hasLine(master, atColumn(12, "MOVE +32767  TO QYWRTS-MS-IO-LEN")), c.msgq) << what;
    EXPECT_EQ(hasLine(master, mapAddr), c.addresses) << what;
    EXPECT_EQ(hasLine(master, noMapAddr), c.addresses) << what;
    const size_t loop = findLine(master, atColumn(14, "PERFORM QYWAPPLC-SEGMENT-PROCESSING"));
    ASSERT_LT(loop + 3, master.size()) << what;
    // The loop condition is checked by its distance from the PERFORM, which proves that both UNTIL
    // lines belong to this statement and not merely that they occur somewhere in the section.
    EXPECT_EQ(master[loop + 1], atColumn(16, "UNTIL QYWRTS-IN-NO-MORE-MSG"));
    EXPECT_EQ(master[loop + 2], atColumn(19, "OR QYWRTS-TERMINATE-ON-ERROR"));
    EXPECT_EQ(master[loop + 4], atColumn(12, "CALL \"UQKRSTRM\" USING QYWRTS-CONTROL-BLOCK"));
  }
}

TEST_F(ZorMain, MasterCommentAndWriterOrder) {
  // The fixture sets the comment level to 0, which the position checks in other tests count on.
  // This test raises it to see the comment block above a section header.
  taskSet.commentLvl = 1;
  control_.spaSize = 100;
  control_.spaPosition = 20;
  const Lines l = main(kMain);
  const size_t master = findLine(l, atColumn(8, "QYWMASTER SECTION."));
  ASSERT_GE(master, 3u);
  // The descriptive text stands two lines above the SECTION line, so the header's index has to
  // leave room for it.
  const std::string comment = l[master - 2];
  EXPECT_NE(comment.find("Serve the input messages until none is left"), std::string::npos) << comment;
  const Lines order = headers(l);
  // Hides the fixture's `at(column, text)` within this test. A name that is not found records a
  // failure and yields the header count, so the comparisons below can carry on without reading
  // outside the list.
  auto at = [&](const char* name) {
    for (size_t i = 0; i < order.size(); ++i)
      if (order[i] == name) return i;
    ADD_FAILURE() << name;
    return order.size();
  };
  // identification, storage, segment control, status, output, errors.
  const char* sequence[] = {"QYWCONTROL",         "QYWDEPENDENT",       "QYWMASTER",
                            "QYWAPPL-IDENTIFY",   "QYWINITIALIZE-STORAGE", "QYWAPPLC-SEGMENT-PROCESSING",
                            "QYWLOCATE-SSM-CONTROL-RECORD", "QYWDISPATCH-OUTPUT", "QYWSEND-QYWCLOSE-MESSAGE",
                            "QYWREPORT-ERRS-ON-TERMINATN"};
  // Each name is compared with its predecessor, so nine strict comparisons put the ten sections in
  // one order. Other sections may stand between them.
  for (size_t i = 1; i < std::size(sequence); ++i) EXPECT_LT(at(sequence[i - 1]), at(sequence[i])) << sequence[i];
}

// The derived limits and choices of the output sections.
TEST_F(ZorMain, OutputTable) {
  // Each row gives the settings for one run, then the texts that must and must not appear. The
  // first six rows are main programs and the last is a web transaction, which keeps the deferred
  // switch but mentions no scratch pad area, although its size and position are set.
  struct Case {
    uint8_t type;
    // The expected limits follow from these two. A size of 100 loses 14 bytes of header, which
    // leaves 86, and one more for the status byte when a position is set, which leaves 85. A size
    // of 40000 is capped at 32753. Position 20 is data byte 20 - 14 = 6. Position 15 is data byte
    // 1, so the transferred record then starts at byte 2 instead of 1.
    int32_t spa, position;
    // With this set, the record length is moved as the constant 32753, the no-map length becomes
    // zero and the scratch pad data is not blanked.
    bool adf;
    // Without `dxfr` the immediate switch section is left out. With neither flag, a main program
    // also loses the deferred switch section and the PERFORM of it.
    bool dxfr, xferMap;
    const char* returnTrans;
    std::vector<std::string> present, absent;
  } cases[] = {
      {kMain, 100, 20, false, true, false, "",
       {"IF QYWRTS-DXFR-XFER-REC-LEN > 85", "TO QYWCTL-SPA-IO-BYTE (6)", "TO QYWCTL-SPA-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)"},
       {}},
      {kMain, 100, 0, false, true, false, "", {"IF QYWRTS-DXFR-XFER-REC-LEN > 86"}, {"QYWCTL-SPABYTE-MAP-HAS-SSM"}},
      {kMain, 40000, 0, false, true, false, "", {"IF QYWRTS-DXFR-XFER-REC-LEN > 32753"}, {}},
      {kMain, 100, 15, false, false, true, "",
       {"TO QYWCTL-SPA-IO-DATA(2:QYWRTS-DXFR-XFER-REC-LEN)", "TO QYWCTL-SPA-IO-BYTE (1)"},
       {"QYWIMMEDIATE-MESSAGE-SWITCH SECTION."}},
      {kMain, 100, 20, true, true, false, "",
       {"MOVE ZERO TO QYWNOMAP-LL", "MOVE 32753 TO QYWRTS-DXFR-XFER-REC-LEN", "SET QYWRTS-WSR-SAVED TO TRUE"},
       {"MOVE SPACES TO QYWCTL-SPA-IO-DATA"}},
      {kMain, 0, 0, false, false, false, "RT01",
       {"MOVE LENGTH OF QYWNOMAP-HEADER  TO QYWNOMAP-LL", "QYWSETUP-ALTERNATE-PCB SECTION.", "MOVE 7179 TO QYWRTS-ERROR-NUM"},
       {"QYWDEFERRED-MESSAGE-SWITCH SECTION.", "PERFORM QYWDEFERRED-MESSAGE-SWITCH"}},
      {kWebTrans, 100, 20, false, true, true, "RT01",
       {"PERFORM QYWDEFERRED-MESSAGE-SWITCH", "MOVE QYWRTS-TGT-TRANSACTION TO QYWWNQ-GWS-OUT-TRANS-NAME",
        "CALL \"CBLTHQU\" USING QYWHQU-ISRT", "QYWWNQ-GWS-OUTPUT-IO-AREA"},
       {"QYWCNTL-MAP-SWITCH-SAVE SECTION.", "QYWDISPLAY-QYWMSG-SCREEN SECTION.", "QYWIMMEDIATE-MESSAGE-SWITCH SECTION.",
        "MOVE QYWRTS-TGT-TRANSACTION TO QYWMAP-MOD-TRANCODE", "QYWCTL-SPA-IO-AREA", "MOVE SPACES TO QYWCTL-WYP-MOD-NAME"}},
  };
  // Every input of the row is assigned anew, because the settings outlive a round and a value left
  // from the previous row would change the result.
  for (const Case& c : cases) {
    control_.spaSize = c.spa;
    control_.spaPosition = c.position;
    control_.useSpaAdf = c.adf;
    appl_->hasDXFRWithNoParms = c.dxfr;
    appl_->hasXFERWithMapOnly = c.xferMap;
    taskSet.returnTransID = c.returnTrans;
    Lines l = output(c.type);
    // The comma keeps both assignments in the loop body. Leading blanks are removed so that the
    // table can give statements without their columns. On a blank line the search finds nothing,
    // and the erase then empties the string.
    for (auto& line : l) line = testkit::programText(line), line.erase(0, line.find_first_not_of(' '));
    const std::string what = std::to_string(c.spa) + "/" + std::to_string(c.position) + " type " + std::to_string(c.type);
    for (const auto& p : c.present) EXPECT_TRUE(hasLine(l, p)) << what << ": " << p;
    for (const auto& a : c.absent) EXPECT_FALSE(hasLine(l, a)) << what << ": " << a;
  }
}

TEST_F(ZorMain, WebDispatchAndDeferredSwitch) {
  control_.spaSize = 100;
  control_.spaPosition = 20;
  // No transfer flag is set here, yet the ELSE branch with the deferred switch appears: the web
  // type brings it by itself. The next test runs a main program without transfers and gets no
  // ELSE.
  const Lines l = output(kWebTrans);
  EXPECT_EQ(sectionLines(l, "QYWDISPATCH-OUTPUT"),
            (Lines{atColumn(8, "QYWDISPATCH-OUTPUT SECTION."), atColumn(12, "IF QYWRTS-QYWCLOS"),
                   atColumn(14, "PERFORM QYWSEND-QYWCLOSE-MESSAGE"), atColumn(12, "ELSE"),
                   atColumn(14, "PERFORM QYWDEFERRED-MESSAGE-SWITCH"), atColumn(12, "END-IF."),
                   atColumn(8, "QYWDISPATCH-OUTPUT-X."), atColumn(12, "EXIT.")}));
  // The complete section is compared, so any scratch pad statement slipping in would fail the
  // test, even though a size and a status byte position are set.
  EXPECT_EQ(sectionLines(l, "QYWDEFERRED-MESSAGE-SWITCH"),
            (Lines{atColumn(8, "QYWDEFERRED-MESSAGE-SWITCH SECTION."), atColumn(12, "PERFORM QYWESTABLISH-SSM-STATUS"),
                   atColumn(12, "SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0"),
                   atColumn(12, "MOVE 0 TO QYWCTL-WORK-PCB-NUM"),
                   atColumn(12, "MOVE QYWRTS-TGT-TRANSACTION TO QYWWNQ-GWS-OUT-TRANS-NAME"),
                   atColumn(12, "PERFORM QYWINSERT-MESSAGE."), atColumn(8, "QYWDEFERRED-MESSAGE-SWITCH-X."),
                   atColumn(12, "EXIT.")}));
}

TEST_F(ZorMain, NoTransferWritesDispatchWithoutElseAndInsertOnly) {
  const Lines l = output(kMain);
  // The dispatch still performs the close message, whose section is missing from this list because
  // `yrbapier` writes it, not `yrbapiop`.
  EXPECT_EQ(headers(l), (Lines{"QYWDISPATCH-OUTPUT", "QYWINSERT-MESSAGE"}));
  EXPECT_EQ(sectionLines(l, "QYWDISPATCH-OUTPUT"),
            (Lines{atColumn(8, "QYWDISPATCH-OUTPUT SECTION."), atColumn(12, "IF QYWRTS-QYWCLOS"),
                   atColumn(14, "PERFORM QYWSEND-QYWCLOSE-MESSAGE"), atColumn(12, "END-IF."),
                   atColumn(8, "QYWDISPATCH-OUTPUT-X."), atColumn(12, "EXIT.")}));
}

// The message screen shifts the map-module lines by two; the status-byte map
// is saved through the fixed services program.
TEST_F(ZorMain, MessageScreenNestsTheMapModuleName) {
  // Gives the configurable services program another name. The call to "UQKRSVCS" checked below can
  // then only come from fixed text in the writer.
  taskSet.uqkSVC = "UQKXSVCS";
  control_.spaSize = 100;
  control_.spaPosition = 20;
  // This flag brings in the message screen, and with it the IF whose ELSE branch holds the map
  // module lines.
  appl_->hasConverse = true;
  const Lines l = sectionLines(output(kMain), "QYWDEFERRED-MESSAGE-SWITCH");
  const size_t screen = findLine(l, atColumn(14, "PERFORM QYWDISPLAY-QYWMSG-SCREEN"));
  ASSERT_LT(screen, l.size());
  // The offsets count from the PERFORM of the message screen, so a line added or removed in
  // between moves every check after it. The ELSE stands at column 12 and its statements at 14, two
  // further right than without the nesting.
  EXPECT_EQ(l[screen + 4], atColumn(12, "ELSE"));
  EXPECT_EQ(l[screen + 5], atColumn(14, "MOVE SPACES TO QYWCTL-WYP-MOD-NAME"));
  EXPECT_EQ(l[screen + 7], atColumn(17, "QYWRTS-HELP-MAP-GROUP NOT = SPACES"));
  EXPECT_EQ(l[screen + 9], atColumn(23, "\"O\" DELIMITED BY SIZE"));
  EXPECT_TRUE(hasLine(l, atColumn(14, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK")));
  const Lines msg = sectionLines(output(kMain), "QYWDISPLAY-QYWMSG-SCREEN");
  EXPECT_TRUE(hasLine(msg, atColumn(12, "IF QYWCTL-SPABYTE-MAP-HAS-SSM")));
  // Here the STRING statement ends its sentence, hence the period after the receiving field.
  EXPECT_TRUE(hasLine(msg, atColumn(23, "INTO QYWCTL-WYP-MOD-NAME.")));
}

TEST_F(ZorMain, StatusBytePositionInsideTheHeaderEndsTheRun) {
  control_.spaSize = 100;
  // The header takes bytes 1 to 14, so a status byte there would overwrite it. The values are both
  // ends of that range and one inside.
  for (int32_t position : {1, 5, 14}) {
    control_.spaPosition = position;
    EXPECT_THROW(output(kMain), CndSevereError) << position;
  }
  // Zero means no status byte, and 15 is the first position behind the header; both must be
  // accepted.
  for (int32_t position : {0, 15}) {
    control_.spaPosition = position;
    EXPECT_NO_THROW(output(kMain)) << position;
  }
  // A web transaction has no scratch pad, whatever the setting.
  control_.spaPosition = 5;
  EXPECT_NO_THROW(output(kWebTrans));
}

TEST_F(ZorMain, ErrorSectionsWithAndWithoutFastPath) {
  struct Case {
    bool quickway;
    int32_t spa;
    bool ioPcb, spaInsert;
  } cases[] = {{false, 100, true, true}, {false, 0, true, false}, {true, 100, false, false}};
  for (const Case& c : cases) {
    control_.useQuickway = c.quickway;
    control_.spaSize = c.spa;
    const Lines l = errors();
    const std::string what = std::string(c.quickway ? "fast " : "") + std::to_string(c.spa);
    // The seven sections are the close message, the report, the two senders, the alternate PCB
    // setup and the two screens. The fast path drops the sender to the I/O PCB, which leaves six.
    EXPECT_EQ(headers(l).size(), c.ioPcb ? 7u : 6u) << what;
    const Lines report = sectionLines(l, "QYWREPORT-ERRS-ON-TERMINATN");
    EXPECT_EQ(hasLine(report, atColumn(14, "PERFORM QYWSEND-ERROR-MSGS-TO-IO-PCB")), c.ioPcb) << what;
    EXPECT_EQ(hasLine(report, atColumn(14, "MOVE 5502 TO QYWRTS-ERROR-NUM")), c.quickway) << what;
    EXPECT_EQ(hasLine(report, atColumn(14, "CALL \"CBLTHQU\" USING QYWHQU-ROLL")), !c.quickway) << what;
    const Lines io = sectionLines(l, "QYWSEND-ERROR-MSGS-TO-IO-PCB");
    // The fast path row has a scratch pad size, but its `spaInsert` is false because the section
    // that would do the insert is not written at all.
    EXPECT_EQ(io.empty(), !c.ioPcb) << what;
    if (c.ioPcb) {
      ASSERT_GT(io.size(), 4u);
      EXPECT_EQ(io[4], atColumn(12, c.spaInsert ? "MOVE SPACES TO QYWCTL-SPA-IO-TRANCODE"
                                                : "SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0"))
          << what;
    }
  }
}

// After each call: IF on the status, the report with the terminal, the
// function, the status and the PCB, and the END-IF form of the instance.
TEST_F(ZorMain, StatusChecksNameTheirFunction) {
  // Without a scratch pad the second row's insert, and so its status check, would not be written.
  control_.spaSize = 100;
  struct Case {
    const char* section;
    size_t column;
    const char* function;
    const char* status;
    const char* pcb;
    const char* end;
  } cases[] = {
      {"QYWREPORT-ERRS-ON-TERMINATN", 14, "QYWHQU-ROLB", "QYWPCB-STC-0", "QYWPCB-IO-0", "END-IF"},
      {"QYWSEND-ERROR-MSGS-TO-IO-PCB", 12, "QYWHQU-ISRT", "QYWPCB-STC-0", "QYWPCB-IO-0", "END-IF"},
      {"QYWSEND-ERR-MSGS-TO-EXP-PCB", 12, "QYWHQU-PURG", "QYWCTL-PCB-STC", "QYWCTL-PCB", "END-IF."},
      {"QYWSETUP-ALTERNATE-EXP-PCB", 14, "QYWHQU-PURG", "QYWCTL-PCB-STC", "QYWCTL-PCB", "END-IF"},
      {"QYWSETUP-ALTERNATE-EXP-PCB", 12, "QYWHQU-CHNG", "QYWCTL-PCB-STC", "QYWCTL-PCB", "END-IF."},
      {"QYWOUTPUT-UQKM02", 12, "QYWHQU-ISRT", "QYWCTL-PCB-STC", "QYWCTL-PCB", "END-IF."},
      {"QYWOUTPUT-UQKM03", 12, "QYWHQU-ISRT", "QYWCTL-PCB-STC", "QYWCTL-PCB", "END-IF."},
  };
  const Lines all = errors();
  for (const Case& c : cases) {
    const Lines l = sectionLines(all, c.section);
    const Lines expected{atColumn(c.column, std::string("IF ") + c.status + " NOT = SPACES"),
                         atColumn(c.column + 2, "MOVE 164 TO QYWRTS-ERROR-NUM"),
                         atColumn(c.column + 2, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
                         atColumn(c.column + 24, "QYWRTS-ERROR-REQUEST-BLOCK"),
                         atColumn(c.column + 24, "QYWPCB-LTERM-0"),
                         atColumn(c.column + 24, c.function),
                         atColumn(c.column + 24, c.status),
                         atColumn(c.column + 24, c.pcb),
                         atColumn(c.column, c.end)};
    // The block is searched for at every offset, because a section can hold several checks, as the
    // alternate PCB setup does for PURG and CHNG. The bound on `i` keeps the comparison inside the
    // section and makes a missing section end as not found.
    bool found = false;
    for (size_t i = 0; i + expected.size() <= l.size() && !found; ++i)
      found = std::equal(expected.begin(), expected.end(), l.begin() + i);
    EXPECT_TRUE(found) << c.section << " " << c.function;
  }
}

TEST_F(ZorMain, ErrorScreensOfNineAndNineteenRows) {
  const Lines all = errors();
  struct Case {
    const char* section;
    const char* rows;
    // The two screens differ in the blank before the subscript, and the comparison is exact.
    const char* blankRow;
    bool formats3006;
  } cases[] = {{"QYWOUTPUT-UQKM02", "9", "TO QYWDATA OF MSGERROR OF QYWWYP-UQKM02(QYWCTL-INDEX)", true},
               {"QYWOUTPUT-UQKM03", "19", "TO QYWDATA OF MSGERROR OF QYWWYP-UQKM03 (QYWCTL-INDEX)", false}};
  for (const Case& c : cases) {
    const Lines l = sectionLines(all, c.section);
    const std::string rows(c.rows);
    EXPECT_TRUE(hasLine(l, atColumn(14, "UNTIL QYWCTL-INDEX > " + rows + " OR QYWCTL-ERR-BLANK-FILL OR"))) << c.section;
    EXPECT_TRUE(hasLine(l, atColumn(14, "IF (" + rows + " - QYWCTL-INDEX + 1) >= QYWCTL-ERR-MSG-CNT OR")));
    EXPECT_TRUE(hasLine(l, atColumn(18, "MOVE " + rows + " TO QYWCTL-ERR-MSG-CNT")));
    EXPECT_TRUE(hasLine(l, atColumn(14, "UNTIL QYWCTL-INDEX > " + rows)));
    // This is the bare UNTIL of the blanking loop; the UNTIL of the message loop continues with OR
    // on the same line. Two lines further comes the target of the first blanking MOVE.
    const size_t blank = findLine(l, atColumn(14, "UNTIL QYWCTL-INDEX > " + rows));
    ASSERT_LT(blank + 2, l.size());
    EXPECT_EQ(l[blank + 2], atColumn(16, c.blankRow)) << c.section;
    EXPECT_EQ(hasLine(l, atColumn(14, "MOVE +3006 TO QYWRTS-MSG-NUM")), c.formats3006) << c.section;
    EXPECT_TRUE(hasLine(l, atColumn(14, "MOVE +3003 TO QYWRTS-MSG-NUM"))) << c.section;
    EXPECT_EQ(hasLine(l, atColumn(12, "MOVE QYWRTS-LAST-ERR-PGM")), c.formats3006) << c.section;
  }
  const Lines m3 = sectionLines(all, "QYWOUTPUT-UQKM03");
  // The continuation screen shows no program, time or date of the last error, so its body starts
  // directly with the fill switch.
  EXPECT_EQ(m3[1], atColumn(12, "SET QYWCTL-ERR-NO-BLANK-FILL TO TRUE"));
  EXPECT_TRUE(hasLine(m3, atColumn(37, "QYWRTS-MSG-REQUEST-BLOCK")));
  EXPECT_FALSE(hasLine(m3, atColumn(33, "QYWCTL-WYP-MOD-NAME")));
  EXPECT_TRUE(hasLine(m3, atColumn(12, "MOVE ZEROS TO QYWMAP-ZZ-BIN QYWMAP-SCA-BIN")));
}

}  // namespace
