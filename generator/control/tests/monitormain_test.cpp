// The main line of monitor programs by target and program type: the control
// section, the gathering of input, the start data, the output dispatch and the
// transfer of control; and whole programs of each main type through the
// structure check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "cobc.h"
#include "goldens.h"
#include "modelbuilder.h"
#include "parts.h"
#include "records.h"
#include "sections.h"
#include "structure.h"
#include "unitwriter.h"

using testkit::atColumn;
using testkit::findLine;
using testkit::hasLine;
using testkit::sectionLines;

namespace {

using Lines = std::vector<std::string>;
// Program type codes, given to mainLine or stored in a model's appl.type. They are uint8_t, which
// a stream prints as a character, so the failure messages below write int(c.type) or go through
// std::to_string.
constexpr uint8_t kMain = 0, kMainBatch = 1, kWebTrans = 4;

// The flags of the application that the main line reads.
struct Flags {
  // Everything defaults to off, so a case sets only the flags it is about. workStor, firstMap and
  // firstUIR stand for objects: mainLine turns them into a pointer to a new record or map, or into
  // null.
  bool workStor = false, firstMap = false, converseSeg = false, firstUIR = false, dxfr = false;
  bool xferWithMap = false, xferRecordOnly = false, xferWithUIR = false;
  // Size written into the communication area statements. Zero means that no GETMAIN is generated.
  uint32_t commArea = 0;
};

// Runs the generator's main line writer on its own and looks at the lines it produced. A test
// fills a Flags, calls mainLine, cuts one section out with sectionLines and compares whole lines.
// Since atColumn puts the indentation into the expected text, a statement in the wrong column
// counts as missing.
class MonitorMain : public UnitWriter {
 protected:
  // Assigns all the application fields that Flags covers on each call, so a test can call it
  // repeatedly without one case's flags leaking into the next. The options in control_ and taskSet
  // are not covered: a test that changes one has to put it back itself.
  Lines mainLine(int target, uint8_t type, const Flags& f = Flags()) {
    appl_->workStorRecord = f.workStor ? new Tvl_Record(AString("WSR")) : nullptr;
    appl_->firstMap = f.firstMap ? new Tvl_Map(AString("MAP1")) : nullptr;
    appl_->hasConverse = f.converseSeg;
    // The execution mode follows the same flag as hasConverse, so a case with converse segments
    // always runs with mode 1 and the others with mode 0.
    appl_->execMode = f.converseSeg ? 1 : 0;
    appl_->firstUIRecord = f.firstUIR ? new Tvl_Record(AString("UIR")) : nullptr;
    appl_->hasDXFRWithNoParms = f.dxfr;
    appl_->hasXFERWithMapOnly = f.xferWithMap;
    appl_->hasXFERWithRecordOnly = f.xferRecordOnly;
    appl_->hasXFERWithUIROnly = f.xferWithUIR;
    appl_->maxCommArea = f.commArea;
    // The writer is handed over as a member pointer; target and type select the variant that it
    // writes.
    return sunkFor(&Task_GenAppl::yrbapcix, target, type);
  }
  static std::string context(int target, uint8_t type) {
    return "target " + std::to_string(target) + " type " + std::to_string(type);
  }
  // The lines of `all` from the first equal to `from` on, `count` of them.
  static Lines slice(const Lines& all, const std::string& from, size_t count) {
    // The result has exactly `count` lines or none. When fewer lines follow the match, an empty
    // list comes back instead of a shorter one, so a comparison with the expected lines fails
    // cleanly and no iterator runs past the end. Only the first match is used, which matters for
    // lines such as ELSE that can occur more than once.
    const size_t at = findLine(all, from);
    if (at + count > all.size()) return Lines();
    return Lines(all.begin() + static_cast<long>(at), all.begin() + static_cast<long>(at + count));
  }
  // Counts lines, not occurrences: a line that holds the piece twice adds one.
  static size_t countHolding(const Lines& lines, const std::string& piece) { return holding(lines, piece).size(); }
};

// The two expectations vary independently: the abend handler depends on the target (3 and 8 have
// it, 5 does not), the move of the length on the type (web transactions only). The row {5,
// kWebTrans, false, true} shows both at once.
TEST_F(MonitorMain, ControlSectionByTargetAndType) {
  struct Case {
    int target;
    uint8_t type;
    bool abendHandler, movesCommLength;
  } cases[] = {
      {3, kMain, true, false},      {5, kMain, false, false},     {8, kMain, true, false},
      {3, kMainBatch, true, false}, {5, kMainBatch, false, false}, {8, kWebTrans, true, true},
      {5, kWebTrans, false, true},
  };
  for (const Case& c : cases) {
    const Lines l = mainLine(c.target, c.type);
    const Lines control = sectionLines(l, "QYWCONTROL");
    ASSERT_FALSE(control.empty()) << context(c.target, c.type);
    EXPECT_EQ(hasLine(control, atColumn(14, "PROGRAM(\"UQKESABD\")")), c.abendHandler) << context(c.target, c.type);
    EXPECT_EQ(hasLine(control, atColumn(12, "MOVE ZUVCALEN TO QYWTOVA-TMP-2BYTE-COMP")), c.movesCommLength)
        << context(c.target, c.type);
    // Each section is checked at both ends: the control section has to perform it and the main
    // line has to contain it. A PERFORM without its section would not compile.
    for (const char* section : {"QYWTRANSFER-OF-CONTROL", "QYWREPORT-ERRS-ON-TERMINATN"}) {
      EXPECT_TRUE(hasLine(control, atColumn(14, std::string("PERFORM ") + section))) << section;
      // An empty result from sectionLines stands for a section that was not written, so this
      // compares absence with the type being web.
      EXPECT_FALSE(sectionLines(l, section).empty()) << section << " " << context(c.target, c.type);
    }
    // The web transaction takes no start data.
    EXPECT_EQ(sectionLines(l, "QYWRETRIEVE-SD-DATA").empty(), c.type == kWebTrans) << context(c.target, c.type);
    // Every monitor program names the one exec interface block.
    EXPECT_TRUE(holding(l, "JNBRESP").empty());
    EXPECT_TRUE(holding(l, "XIBRESP").empty());
  }
}

// Compares the complete section, so an added, dropped or moved line fails here even when the
// piecewise checks of the other tests still pass.
TEST_F(MonitorMain, ControlSectionOnTarget5) {
  const Lines control = sectionLines(mainLine(5, kMain), "QYWCONTROL");
  // The order carries the logic. The run-time control block is addressed before any of its
  // conditions is tested, and each processing step is guarded by its own error test because the
  // step before it may have raised the error. The error report comes after all of them, and then
  // the terminate. The abend behind EXEC TOVA RETURN is reached only if that RETURN comes back.
  // Within the section body only the last END-EXEC has a period, since an earlier one would end
  // the sentence.
  const Lines expected = {
      atColumn(8, "QYWCONTROL SECTION."),
      atColumn(12, "MOVE ZUVFN TO QYWAPP-ENTRY-FUNCTION"),
      atColumn(12, "EXEC TOVA IGNORE CONDITION ERROR"),
      atColumn(12, "END-EXEC"),
      atColumn(12, "CALL \"UQKRSTWA\" USING KZBZUVLK"),
      atColumn(34, "KZBCOMMAREA"),
      atColumn(34, "QYWAPP-PROFILE"),
      atColumn(12, "SET ADDRESS OF QYWRTS-CONTROL-BLOCK"),
      atColumn(14, "TO QYWAPP-RTS-PTR"),
      atColumn(12, "IF NOT QYWRTS-SET"),
      atColumn(14, "SET QYWRTS-IN-NO-INPUT-YET TO TRUE"),
      atColumn(14, "PERFORM QYWAPPL-IDENTIFY"),
      atColumn(14, "SET QYWRTS-INIT-PROFILE TO QYWRTS-CURR-PROFILE"),
      atColumn(12, "ELSE"),
      atColumn(14, "SET QYWAPP-CALLER-PROFILE TO NULL"),
      atColumn(14, "PERFORM QYWAPPL-IDENTIFY"),
      atColumn(12, "END-IF"),
      atColumn(12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"),
      atColumn(14, "PERFORM QYWEXTERNAL-INITIALIZATION"),
      atColumn(12, "END-IF"),
      atColumn(12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"),
      atColumn(14, "PERFORM QYWAPPLC-SEGMENT-PROCESSING"),
      atColumn(12, "END-IF"),
      atColumn(12, "IF NOT QYWRTS-TERMINATE-ON-ERROR"),
      atColumn(14, "PERFORM QYWTRANSFER-OF-CONTROL"),
      atColumn(12, "END-IF"),
      atColumn(12, "IF QYWRTS-TERMINATE-ON-ERROR"),
      atColumn(14, "PERFORM QYWREPORT-ERRS-ON-TERMINATN"),
      atColumn(12, "END-IF"),
      atColumn(12, "PERFORM QYWTOVA-RTS-TERMINATE"),
      atColumn(12, "EXEC TOVA RETURN"),
      atColumn(12, "END-EXEC"),
      atColumn(12, "EXEC TOVA ABEND"),
      atColumn(14, "ABCODE(\"UQKA\")"),
      atColumn(12, "END-EXEC."),
      atColumn(8, "QYWCONTROL-X."),
      atColumn(12, "EXIT."),
  };
  EXPECT_EQ(control, expected);
}

TEST_F(MonitorMain, NationalLanguageCallStandsTwoColumnsRight) {
  // mainLine does not touch this switch, so it is on for one call only. It is cleared before the
  // first assertion, because a failing ASSERT leaves the test at once and would otherwise skip the
  // reset.
  taskSet.isNLSEnabled = 1;
  const Lines control = sectionLines(mainLine(3, kMain), "QYWCONTROL");
  taskSet.isNLSEnabled = 0;
  // The call is expected at column 14 because it is nested in the IF at column 12 that the next
  // check finds directly above it.
  const size_t call = findLine(control, atColumn(14, "EXEC TOVA LINK PROGRAM(\"UQKRSNLC\")"));
  ASSERT_LT(call, control.size());
  EXPECT_EQ(control[call - 1], atColumn(12, "IF NOT QYWRTS-SET"));
  EXPECT_TRUE(hasLine(control, atColumn(14, "IF ZUVRESP NOT = KZBRESP(NORMAL)")));
  EXPECT_TRUE(holding(control, "XIBRESP").empty());
}

// For these tests "host" means the targets 3 and 8. Target 5 still has the retrieve section, but
// without the terminal id, the ENVDEFERR exception and the jumps to the exit.
TEST_F(MonitorMain, StartDataOnTheHostTargetsOnly) {
  for (int target : {3, 5, 8}) {
    const Lines retrieve = sectionLines(mainLine(target, kMain), "QYWRETRIEVE-SD-DATA");
    const bool host = target != 5;
    EXPECT_EQ(hasLine(retrieve, atColumn(14, "RTERMID(QYWCHRWK8)")), host) << target;
    EXPECT_EQ(hasLine(retrieve, atColumn(14, "AND ZUVRESP NOT = KZBRESP(ENVDEFERR)")), host) << target;
    EXPECT_EQ(hasLine(retrieve, atColumn(14, "GO TO QYWRETRIEVE-SD-DATA-X")), host) << target;
    EXPECT_EQ(hasLine(retrieve, atColumn(14, "MOVE QYWCHRWK8 TO QYWDESTP")), host) << target;
    // The 231 error call ends the test at once on the target 5.
    const size_t call = findLine(retrieve, atColumn(36, "QYWRTS-ERROR-REQUEST-BLOCK"));
    // The error call is found through one of its argument lines; the number is moved two lines
    // above it. This bound keeps the look at the following line inside the section. After that
    // line the host targets jump to the exit, while target 5 closes its IF.
    ASSERT_LT(call + 1, retrieve.size());
    EXPECT_EQ(retrieve[call - 2], atColumn(14, "MOVE 231 TO QYWRTS-ERROR-NUM"));
    EXPECT_EQ(retrieve[call + 1], host ? atColumn(14, "GO TO QYWRETRIEVE-SD-DATA-X") : atColumn(12, "END-IF"));
    // The same target split shows up in the gathering of input: a start without data is a separate
    // condition on 3 and 8 only.
    const Lines gather = sectionLines(mainLine(target, kMain), "QYWGATHER-INPUT");
    EXPECT_EQ(hasLine(gather, atColumn(16, "OR QYWRTS-IN-START-NO-DATA")), host) << target;
  }
}

// A main batch program locates the record only when it has a DXFR without parameters; the main and
// web types do so without one. The inbound map follows the same rule except for web, which locates
// the record but takes no map name.
TEST_F(MonitorMain, WhoLocatesTheSegmentRecord) {
  struct Case {
    uint8_t type;
    bool dxfr, locates, inboundMap;
  } cases[] = {
      {kMain, false, true, true},
      {kMainBatch, false, false, false},
      {kMainBatch, true, true, true},
      {kWebTrans, false, true, false},
  };
  for (const Case& c : cases) {
    Flags f;
    f.dxfr = c.dxfr;
    // Set in every case, so that a missing map move is due to the program type and not to an
    // application without a map.
    f.firstMap = true;
    const Lines gather = sectionLines(mainLine(3, c.type, f), "QYWGATHER-INPUT");
    EXPECT_EQ(hasLine(gather, atColumn(12, "PERFORM QYWLOCATE-SSM-CONTROL-RECORD")), c.locates) << int(c.type);
    EXPECT_EQ(hasLine(gather, atColumn(14, "MOVE QYWCOMMAREA-MAP-NAME TO QYWCTL-INBOUND-MAP")), c.inboundMap)
        << int(c.type);
    EXPECT_EQ(hasLine(gather, atColumn(14, "MOVE QYWCOMMAREA-MAP-NAME TO QYWAPP-CURRENT-HELP-MAP")), c.inboundMap)
        << int(c.type);
  }
}

TEST_F(MonitorMain, WebTransactionTakesTheRecordAfterADxfrOnly) {
  for (bool workStor : {false, true}) {
    Flags f;
    f.workStor = workStor;
    const Lines gather = sectionLines(mainLine(8, kWebTrans, f), "QYWGATHER-INPUT");
    // The web transaction does not test the length of the communication area at all; its record
    // arrives through the DXFR branch checked below.
    EXPECT_TRUE(holding(gather, "IF ZUVCALEN").empty());
    // The block runs from the buffer clear to the END-IF of the DXFR test: five lines when the
    // record pointer is just set to null, nine when a working storage record is moved. The check
    // on block.back() confirms the count, as a longer or shorter branch would put another line
    // there.
    const Lines block = slice(gather, atColumn(12, "PERFORM QYW-CLEAR-WEB-OUTPUT-BUFFER"), workStor ? 9 : 5);
    ASSERT_FALSE(block.empty());
    EXPECT_EQ(block[1], atColumn(12, "IF QYWRTS-IN-DXFR"));
    EXPECT_EQ(block.back(), atColumn(12, "END-IF"));
    EXPECT_EQ(hasLine(block, atColumn(16, "PERFORM QYWMOVE-TO-PWSR")), workStor);
    // This clear and the move above exclude each other: without a record to fill, the pointer is
    // nulled so that it does not keep an old address.
    EXPECT_EQ(hasLine(block, atColumn(14, "SET QYWRTS-IN-WSR-REC-PTR TO NULL")), !workStor);
  }
}

TEST_F(MonitorMain, CommunicationAreaByRecordOptionAndSize) {
  struct Case {
    bool workStor, returnOption;
    uint32_t commArea;
  } cases[] = {{false, false, 0}, {true, false, 300}, {true, true, 0}, {false, true, 300}, {true, false, 4294967295u}};
  // The rows separate three influences: the record, the return option and the size. The last size
  // is the largest uint32_t; written as a signed number it would come out as -1, which the
  // unsigned check below would catch.
  for (const Case& c : cases) {
    Flags f;
    f.workStor = c.workStor;
    f.commArea = c.commArea;
    // Reset right after the call, as mainLine leaves the control options alone.
    control_.returnOption = c.returnOption;
    const Lines gather = sectionLines(mainLine(3, kMain, f), "QYWGATHER-INPUT");
    control_.returnOption = 0;
    // The three values run together: a record without the return option and with size 300 reads
    // "10300".
    const std::string what = std::to_string(c.workStor) + std::to_string(c.returnOption) + std::to_string(c.commArea);
    // The user's record starts at byte 11, behind the ten bytes of the status area, and so its
    // length is the received length less 10. With 310 bytes received, the record has 300.
    EXPECT_EQ(hasLine(gather, atColumn(19, "TO ADDRESS OF KZBCOMMAREA(11:1)")), c.workStor) << what;
    EXPECT_EQ(hasLine(gather, atColumn(26, "= ZUVCALEN - 10")), c.workStor) << what;
    // Needs both the record and the return option; the rows {true, false, 300} and {false, true,
    // 300} show that neither is enough alone.
    EXPECT_EQ(hasLine(gather, atColumn(18, "IF QYWCOMMAREA-MAP-NAME = LOW-VALUES")), c.workStor && c.returnOption)
        << what;
    // The allocation depends on the size alone, with or without a record.
    EXPECT_EQ(hasLine(gather, atColumn(14, "EXEC TOVA GETMAIN")), c.commArea != 0) << what;
    EXPECT_EQ(hasLine(gather, atColumn(16, "FLENGTH(300)")), c.commArea == 300) << what;
    EXPECT_EQ(hasLine(gather, atColumn(12, "IF ZUVCALEN < 300")), c.commArea == 300) << what;
    if (c.commArea) {
      // Any size is written as an unsigned decimal.
      EXPECT_TRUE(hasLine(gather, atColumn(16, "FLENGTH(" + std::to_string(c.commArea) + ")"))) << what;
      EXPECT_TRUE(hasLine(gather, atColumn(18, "ABCODE(\"UQK7\")"))) << what;
    }
    if (!c.workStor) {
      // The start-data test closes at 14 and 12; the clears follow at 12.
      const Lines tail = slice(gather, atColumn(18, "GO TO QYWGATHER-INPUT-X"), 6);
      EXPECT_EQ(tail, (Lines{atColumn(18, "GO TO QYWGATHER-INPUT-X"), atColumn(16, "END-IF"), atColumn(14, "END-IF"),
                             atColumn(12, "END-IF"), atColumn(12, "SET QYWRTS-IN-WSR-REC-PTR TO NULL"),
                             atColumn(12, "MOVE 0 TO QYWRTS-IN-WSR-REC-LEN")}))
          << what;
    }
  }
}

TEST_F(MonitorMain, ContextRestore) {
  struct Case {
    const char* what;
    Flags f;
    // restoresWs also decides where the refresh stands. When there is a restore, the refresh
    // belongs to the ELSE at column 14; when there is none, it is unconditional at column 12. As
    // hasLine compares the column too, the two checks on QYWREFRESH-STORAGE exclude each other.
    bool restoresWs, restoresMap;
  };
  Flags firstMap, converse, none;
  firstMap.firstMap = true;
  converse.converseSeg = true;
  // Converse segments restore the working storage but no saved map; only a first map brings in the
  // QYWRESTORE-STORAGE branch.
  const Case cases[] = {{"first map alone", firstMap, true, true},
                        {"converse segments", converse, true, false},
                        {"neither", none, false, false}};
  for (const Case& c : cases) {
    const Lines gather = sectionLines(mainLine(3, kMain, c.f), "QYWGATHER-INPUT");
    EXPECT_EQ(hasLine(gather, atColumn(14, "PERFORM QYWRESTORE-WS")), c.restoresWs) << c.what;
    EXPECT_EQ(hasLine(gather, atColumn(16, "PERFORM QYWRESTORE-STORAGE")), c.restoresMap) << c.what;
    EXPECT_EQ(hasLine(gather, atColumn(14, "PERFORM QYWREFRESH-STORAGE")), c.restoresWs) << c.what;
    EXPECT_EQ(hasLine(gather, atColumn(12, "PERFORM QYWREFRESH-STORAGE")), !c.restoresWs) << c.what;
  }
  // The ELSE of a first map holds the saved-map restore and the refresh.
  const Lines gather = sectionLines(mainLine(3, kMain, firstMap), "QYWGATHER-INPUT");
  EXPECT_EQ(slice(gather, atColumn(12, "IF QYWRTS-IN-CONTEXT-SAVED"), 8),
            (Lines{atColumn(12, "IF QYWRTS-IN-CONTEXT-SAVED"), atColumn(14, "PERFORM QYWRESTORE-WS"),
                   atColumn(12, "ELSE"), atColumn(14, "IF QYWRTS-IN-XFER-MAP-SAVED"),
                   atColumn(16, "PERFORM QYWRESTORE-STORAGE"), atColumn(14, "END-IF"),
                   atColumn(14, "PERFORM QYWREFRESH-STORAGE"), atColumn(12, "END-IF")}));
}

// The exit is a section of its own here, unlike QYWCONTROL-X, which is a paragraph. The five lines
// are therefore taken by count from the whole main line, across the second section header.
TEST_F(MonitorMain, ProcessInputExitIsASectionHeader) {
  const Lines l = mainLine(8, kMain);
  const Lines process = slice(l, atColumn(8, "QYWPROCESS-INPUT-MESSAGE SECTION."), 5);
  EXPECT_EQ(process, (Lines{atColumn(8, "QYWPROCESS-INPUT-MESSAGE SECTION."),
                            atColumn(12, "MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME"),
                            atColumn(12, "PERFORM QYWPERFORM-APPLICATION."),
                            atColumn(8, "QYWPROCESS-INPUT-MESSAGE-X SECTION."), atColumn(12, "EXIT.")}));
}

// ---- output dispatch and transfer of control ------------------------------------

TEST_F(MonitorMain, NoInquireOnTarget3WithoutTheOption) {
  Flags all;
  // Switches on the features together, so that the search for INQUIRE covers as many branches as
  // possible. The UI record transfer is added for the web type only.
  all.firstMap = all.converseSeg = all.xferWithMap = all.dxfr = all.workStor = true;
  for (bool returnOption : {false, true})
    for (uint8_t type : {kMain, kWebTrans}) {
      Flags f = all;
      if (type == kWebTrans) f.xferWithUIR = true;
      control_.returnOption = returnOption;
      const Lines l = mainLine(3, type, f);
      EXPECT_TRUE(holding(l, "INQUIRE").empty()) << returnOption << " " << int(type);
      // The counter-check: with the option on, the same flags do produce the INQUIRE. Without it,
      // the check above could pass merely because the searched text had changed.
      control_.useSPOption = 1;
      EXPECT_FALSE(holding(mainLine(3, type, f), "INQUIRE TRANSACTION").empty()) << returnOption << " " << int(type);
      control_.useSPOption = 0;
      control_.returnOption = 0;
    }
  // Under the return option the XFER block has only the terminate before the record test.
  Flags record;
  record.xferRecordOnly = true;
  // Only this one call runs with the option, and the reset precedes the comparisons.
  control_.returnOption = 1;
  const Lines transfer = sectionLines(mainLine(3, kMain, record), "QYWTRANSFER-OF-CONTROL");
  control_.returnOption = 0;
  EXPECT_EQ(slice(transfer, atColumn(12, "IF QYWRTS-XFER"), 3),
            (Lines{atColumn(12, "IF QYWRTS-XFER"), atColumn(14, "PERFORM QYWTOVA-RTS-TERMINATE"),
                   atColumn(14, "IF QYWRTS-DXFR-XFER-REC-LEN > 0")}));
  // The return without data stands 2 columns right, in the ELSE of the record test.
  EXPECT_EQ(slice(transfer, atColumn(14, "ELSE"), 3),
            (Lines{atColumn(14, "ELSE"), atColumn(16, "EXEC TOVA RETURN TRANSID(QYWRTS-TGT-TRANSACTION)"),
                   atColumn(18, "IMMEDIATE")}));
}

// On 5 and 8 an XFER starts the target transaction with the user's terminal id, where target 3
// returns with IMMEDIATE. The return option makes no difference to these lines, hence the inner
// loop over both values.
TEST_F(MonitorMain, XferStartsTheTargetOnTheTerminal) {
  for (int target : {5, 8})
    for (bool returnOption : {false, true}) {
      control_.returnOption = returnOption;
      const Lines transfer = sectionLines(mainLine(target, kMain), "QYWTRANSFER-OF-CONTROL");
      control_.returnOption = 0;
      EXPECT_EQ(slice(transfer, atColumn(12, "IF QYWRTS-XFER"), 3),
                (Lines{atColumn(12, "IF QYWRTS-XFER"), atColumn(14, "EXEC TOVA START TRANSID(QYWRTS-TGT-TRANSACTION)"),
                       atColumn(16, "TERMID(ZUVTRMID)")}))
          << target << returnOption;
      EXPECT_TRUE(holding(transfer, "IMMEDIATE").empty()) << target;
    }
}

TEST_F(MonitorMain, SegmentReturnPassesTheStatusAreaOnly) {
  Flags f;
  f.converseSeg = true;
  for (int target : {3, 5, 8}) {
    const Lines transfer = sectionLines(mainLine(target, kMain, f), "QYWTRANSFER-OF-CONTROL");
    // The segment return names its own transaction field and passes ten bytes, the same ten that
    // the gathering of input subtracts from the received length.
    const size_t ret = findLine(transfer, atColumn(14, "EXEC TOVA RETURN TRANSID(QYWSEGTR)"));
    ASSERT_LT(ret + 2, transfer.size()) << target;
    EXPECT_EQ(transfer[ret + 1], atColumn(16, "COMMAREA(KZBCOMMAREA)"));
    EXPECT_EQ(transfer[ret + 2], atColumn(16, "LENGTH(10)"));
    // Every RETURN is followed by the abend of an unexpected return.
    EXPECT_EQ(countHolding(transfer, "EXEC TOVA RETURN"), countHolding(transfer, "ABCODE(\"UQKA\")")) << target;
    // The status field differs by target: QYWQL5-STATUS on 5, QYWBINWK on 8, and neither of them
    // on 3.
    EXPECT_EQ(hasLine(transfer, atColumn(16, "STATUS(QYWQL5-STATUS)")), target == 5);
    EXPECT_EQ(hasLine(transfer, atColumn(16, "STATUS(QYWBINWK)")), target == 8);
  }
}

TEST_F(MonitorMain, StatusBranchAtTheEndOfTheDispatch) {
  struct Case {
    uint8_t type;
    Flags f;
    bool statusBranch;
  };
  Flags firstMap, uir, converse, none;
  firstMap.firstMap = true;
  uir.xferWithUIR = true;
  converse.converseSeg = true;
  // Batch has no status branch, even with a map or converse segments. A web transaction gets it
  // from a first map or a transfer with a UI record, a main transaction here from converse
  // segments. The rows with no flags show that the type alone is not enough.
  const Case cases[] = {
      {kMainBatch, firstMap, false}, {kMainBatch, converse, false}, {kWebTrans, firstMap, true},
      {kWebTrans, uir, true},        {kWebTrans, none, false},      {kMain, converse, true},
      {kMain, none, false},
  };
  for (const Case& c : cases) {
    const Lines dispatch = sectionLines(mainLine(8, c.type, c.f), "QYWDISPATCH-OUTPUT");
    // The END-IF with a period is the last one of the dispatch, so the branch is looked for at a
    // fixed distance above it.
    const size_t last = findLine(dispatch, atColumn(12, "END-IF."));
    ASSERT_LT(last, dispatch.size());
    const bool branch = last >= 3 && dispatch[last - (c.type == kWebTrans ? 6 : 2)] ==
                                          atColumn(16, "PERFORM QYWESTABLISH-SSM-STATUS");
    EXPECT_EQ(branch, c.statusBranch) << int(c.type);
  }
}

TEST_F(MonitorMain, TransferRecordMovesStandInTheirBranch) {
  // With a map the record moves stand 4 columns right, in the record test.
  Flags map;
  map.xferWithMap = true;
  // A size is needed for the LOW-VALUES clear checked below: 40 gives KZBCOMMAREA(1:40). The plain
  // run leaves the size at zero and has no clear.
  map.commArea = 40;
  const Lines withMap = sectionLines(mainLine(3, kMain, map), "QYWDISPATCH-OUTPUT");
  EXPECT_EQ(slice(withMap, atColumn(14, "ELSE"), 8),
            (Lines{atColumn(14, "ELSE"), atColumn(16, "IF QYWRTS-DXFR-XFER-REC-LEN > 0"),
                   atColumn(18, "SET ADDRESS OF QYWCTL-IO-AREA"), atColumn(19, "TO QYWRTS-DXFR-XFER-REC-PTR"),
                   atColumn(18, "MOVE QYWCTL-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)"),
                   atColumn(20, "TO QYWCOMMAREA(1:QYWRTS-DXFR-XFER-REC-LEN)"), atColumn(16, "END-IF"),
                   atColumn(14, "END-IF")}));
  EXPECT_TRUE(hasLine(withMap, atColumn(14, "MOVE LOW-VALUES TO KZBCOMMAREA(1:40)")));
  // Without one the test joins the XFER condition.
  const Lines plain = sectionLines(mainLine(3, kMain), "QYWDISPATCH-OUTPUT");
  EXPECT_EQ(slice(plain, atColumn(12, "IF QYWRTS-XFER"), 2),
            (Lines{atColumn(12, "IF QYWRTS-XFER"), atColumn(14, "AND QYWRTS-DXFR-XFER-REC-LEN > 0")}));
  EXPECT_TRUE(holding(plain, "KZBCOMMAREA(1:").empty());
  // The return option keeps the status area for an XFER on the target 3 only.
  control_.returnOption = 1;
  const Lines ret3 = sectionLines(mainLine(3, kMain), "QYWDISPATCH-OUTPUT");
  const Lines ret8 = sectionLines(mainLine(8, kMain), "QYWDISPATCH-OUTPUT");
  control_.returnOption = 0;
  EXPECT_TRUE(hasLine(ret3, atColumn(18, "TO QYWCOMMAREA-USER-AREA(1:QYWRTS-DXFR-XFER-REC-LEN)")));
  // Ten more than the record length, because the status area is kept in front of the record: a
  // record of 40 bytes makes 50.
  EXPECT_TRUE(hasLine(ret3, atColumn(21, "= QYWRTS-DXFR-XFER-REC-LEN + 10")));
  // `plain` was generated for target 3 without the option. Equality therefore says two things: the
  // option changes nothing on target 8, and the two targets write the same dispatch for these
  // flags.
  EXPECT_EQ(ret8, plain);
  // A record-only XFER starts the target without data 2 columns right, in the ELSE.
  Flags record;
  record.xferRecordOnly = true;
  const Lines transfer = sectionLines(mainLine(8, kMain, record), "QYWTRANSFER-OF-CONTROL");
  // The first ELSE at this column is that of the record test; the start without data has to follow
  // it directly.
  const size_t otherwise = findLine(transfer, atColumn(14, "ELSE"));
  ASSERT_LT(otherwise + 2, transfer.size());
  EXPECT_EQ(transfer[otherwise + 1], atColumn(16, "EXEC TOVA START TRANSID(QYWRTS-TGT-TRANSACTION)"));
  EXPECT_EQ(transfer[otherwise + 2], atColumn(18, "TERMID(ZUVTRMID)"));
  EXPECT_TRUE(hasLine(transfer, atColumn(18, "FROM(KZBCOMMAREA)")));
}

// The error number of each failing check, by the lines that lead to the call.
TEST_F(MonitorMain, ErrorNumbersOfTheTransferChecks) {
  struct Case {
    const char* what;
    int target;
    uint8_t type;
    Flags f;
    const char* third;                     // the third argument of the call
    std::vector<const char*> numbers;      // the error numbers before that call, in order
  };
  Flags converse, map, record, dxfr, webConverse;
  converse.converseSeg = true;
  map.xferWithMap = true;
  record.xferRecordOnly = true;
  dxfr.dxfr = true;
  webConverse.firstUIR = true;
  const Case cases[] = {
      {"segment return", 8, kMain, converse, "QYWSEGTR", {"9179", "9179", "8179"}},
      {"web conversation", 5, kWebTrans, webConverse, "QYWSEGTR", {"9179", "8179"}},
      {"transfer with map", 8, kMain, map, "QYWRTS-TGT-TRANSACTION", {"9179", "8179", "9179", "8179"}},
      {"record-only start", 5, kMain, record, "QYWRTS-TGT-TRANSACTION", {"8179", "9179", "8179"}},
      {"main dxfr", 3, kMainBatch, dxfr, "QYWRTS-DXFR-APPLID", {"9179", "8179", "9029"}},
      {"web dxfr", 8, kWebTrans, dxfr, "QYWRTS-DXFR-APPLID", {"9029"}},
  };
  for (const Case& c : cases) {
    const Lines transfer = sectionLines(mainLine(c.target, c.type, c.f), "QYWTRANSFER-OF-CONTROL");
    std::vector<std::string> numbers, expected;
    // Gathers the numbers of the whole section from top to bottom, not only those in front of one
    // call.
    for (const std::string& line : transfer)
      if (line.find(" TO QYWRTS-ERROR-NUM") != std::string::npos) {
        // Takes the four characters behind "MOVE ", so "MOVE 9179 TO QYWRTS-ERROR-NUM" gives
        // "9179". A three-digit number would bring the following blank along and would have to be
        // listed that way.
        const size_t move = line.find("MOVE ");
        numbers.push_back(line.substr(move + 5, 4));
      }
    // Converted to std::string so that the comparison is by text and not by pointer.
    for (const char* n : c.numbers) expected.push_back(n);
    EXPECT_EQ(numbers, expected) << c.what;
    // Checks only that the argument occurs somewhere in the section; it is not tied to a
    // particular number.
    EXPECT_FALSE(holding(transfer, c.third).empty()) << c.what;
  }
}

TEST_F(MonitorMain, DxfrCommitsOnTheHostTargets) {
  Flags f;
  f.dxfr = true;
  for (int target : {3, 5, 8})
    for (bool sync : {false, true}) {
      // With the sync option the commit is still written on the host targets, but it loses the
      // condition that limits it to a transfer to a non-TVL program. Target 5 has neither line,
      // whatever the option.
      control_.useSyncOnDXFR = sync;
      const Lines transfer = sectionLines(mainLine(target, kMain, f), "QYWTRANSFER-OF-CONTROL");
      control_.useSyncOnDXFR = 0;
      const bool host = target != 5;
      EXPECT_EQ(hasLine(transfer, atColumn(16, "MOVE QYWRTS-COMMIT TO QYWRTS-SVCS-NUM")), host) << target;
      EXPECT_EQ(hasLine(transfer, atColumn(16, "AND QYWRTS-XFER-DXFR-TO-NON-TVL")), host && !sync) << target;
      // Two XCTL commands are expected on each target and with either setting, so the commit logic
      // must not add or remove a transfer.
      EXPECT_EQ(countHolding(transfer, "EXEC TOVA XCTL"), 2u);
    }
}

// ---- whole programs ------------------------------------------------------------

TEST(MonitorPrograms, EveryMainTypeHoldsItsStructure) {
  struct Case {
    int target;
    uint8_t type;
  } cases[] = {{3, kMain}, {5, kMainBatch}, {8, kWebTrans}, {5, kMain}, {8, kMainBatch}, {3, kWebTrans}};
  for (const Case& c : cases) {
    testkit::ModelSpec spec;
    spec.appl.type = c.type;
    testkit::MemberSet members;
    testkit::ControlData control;
    ASSERT_TRUE(testkit::buildModel(spec, members, &control));
    control.setTarget(c.target);
    const testkit::GenerationRun run = testkit::generate(members, control, YRB_TASK_GENAPPL, "APP1");
    ASSERT_EQ(run.rc, 0) << run.messages;
    std::string text;
    // The extension of the program file depends on the target, so whichever of the two names
    // exists is taken. The count comes first because at() throws for a missing key.
    for (const char* name : {"APP1.CBL", "APP1.TVX"})
      if (run.files.count(name)) text = run.files.at(name);
    ASSERT_FALSE(text.empty()) << c.target << " " << int(c.type);
    // The seven blanks put the header at column 8, where COBOL's area A begins, and the newline
    // rules out further text behind it.
    EXPECT_NE(text.find("       QYWTRANSFER-OF-CONTROL SECTION.\n"), std::string::npos);
    const testkit::StructureReport r = testkit::checkStructure(testkit::addOwed(text));
    EXPECT_TRUE(r.ok()) << c.target << " " << int(c.type) << "\n" << r.text();
  }
}

// In fixed-format COBOL the compiler ignores what stands from column 73 on, so a longer line would
// lose its end without notice.
TEST_F(MonitorMain, EveryLineEndsByColumn72) {
  Flags all;
  all.firstMap = all.converseSeg = all.xferWithMap = all.xferRecordOnly = all.dxfr = all.workStor = true;
  // The largest value has ten digits and so gives the longest size that can be written into a
  // statement.
  all.commArea = 4294967295u;
  control_.returnOption = 1;
  control_.useSPOption = 1;
  for (uint8_t type : {kMain, kMainBatch, kWebTrans})
    for (int target : {3, 5, 8})
      for (const std::string& line : mainLine(target, type, all)) {
        // EXPECT, not ASSERT, so that one run lists every line that is too long and still reaches
        // the resets below.
        EXPECT_LE(line.size(), 72u) << target << " " << int(type) << ": " << line;
      }
  control_.returnOption = 0;
  control_.useSPOption = 0;
}

}  // namespace
