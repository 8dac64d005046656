// The closing sections every main line performs: the return-transaction set-up,
// the last output of a program that ends with a close, and the report of an
// error that ends the run (roll back once, show or send the error, set the
// return code).
#include <cstdint>
#include <string>

#include "appl.h"
#include "environment.h"
#include "skeletonlines.h"
#include "taskset.h"

// Writes the COBOL sections that close a generated program; program type, target system and a few
// options decide which appear and what they contain. yrbaperr drives the helpers in a fixed order:
// return-transaction set-up, closing message, then error report. They share one SkeletonLines
// writer, so the order of calls is the order of the text. Helpers that write only statements leave
// the COBOL sentence open, and the section calling them must end it with a period before its exit.
ModuleSlot modYRBAPERR("YRBAPERR", "J3");

namespace {

// Values of appType. Types 0 and 1 can get the return-transaction section; 0, 1 and 4 set a return
// code in reportErrors, while the called types leave it alone.
constexpr uint8_t kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3, kWebTrans = 4;


void returnTrans(SkeletonLines& w) {
  w.commentBlock(24);
  w.open("QYWSETUP-RETURN-TRANS");
  // Tested when the generated program runs: a blank or low-value option leaves the transfer fields
  // as they were. Otherwise the record length becomes zero and its pointer null, so the transfer
  // carries no record.
  w.all({{12, "IF QYWRTS-OPTION-RT NOT = LOW-VALUES AND"},
         {16, "QYWRTS-OPTION-RT NOT = SPACES"},
         {14, "MOVE ZERO TO QYWRTS-DXFR-XFER-REC-LEN"},
         {14, "SET QYWRTS-DXFR-XFER-REC-PTR TO NULL"},
         {14, "SET QYWRTS-XFER TO TRUE"},
         {14, "MOVE QYWRTS-OPTION-RT TO QYWRTS-TGT-TRANSACTION"},
         {14, "MOVE 0 TO QYWRTS-PRC-NUM"},
         {12, "END-IF."}});
  w.exit("QYWSETUP-RETURN-TRANS");
}

// The end of the user interface of a web transaction: the output block goes
// back through the runtime services.
void sendEndUi(SkeletonLines& w, size_t column, const std::string& services) {
  // No line here ends with a period, so more statements can follow in the same sentence.
  w(column, "MOVE QYWRTS-SEND-END-UI TO QYWRTS-SVCS-NUM");
  w(column, "CALL \"" + services + "\" USING QYWRTS-CONTROL-BLOCK");
  // The offset 22 is the width of CALL "xxxxxxxx" USING with an eight-character service name, so
  // the operands line up: column 12 gives 34.
  w(column + 22, "QYWRTS-REQUEST-BLOCK");
  w(column + 22, "QYWWNQ-GWS-OUT-BLOCK");
}

void insertMessage(SkeletonLines& w) {
  w.all({{12, "SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0"},
         {12, "MOVE 0 TO QYWCTL-WORK-PCB-NUM"},
         {12, "PERFORM QYWINSERT-MESSAGE"}});
}

// A web transaction gets the section on every target. Other types get it only on terminal targets,
// and called batch programs never do.
void closeMessage(SkeletonLines& w, int target, uint8_t type) {
  const std::string svc = taskSet.uqkSVC.str();
  if (type == kWebTrans) {
    w.commentBlock(25);
    w.open("QYWSEND-QYWCLOSE-MESSAGE");
    sendEndUi(w, 12, svc);
    if (target == 2) insertMessage(w);
    // Supplies the period that ends the sentence, whether or not insertMessage added statements.
    w(12, "CONTINUE.");
    w.exit("QYWSEND-QYWCLOSE-MESSAGE");
    return;
  }
  const bool terminalTarget = monitorTarget(target) || target == 6 || target == 16;
  if (!terminalTarget || type == kCalledBatch) return;
  w.commentBlock(25);
  w.open("QYWSEND-QYWCLOSE-MESSAGE");
  w.all({{12, "SET QYWRTS-FMR-SEND-ERASE TO TRUE"}, {12, "MOVE QYWRTS-DISPLAY-SVC-SEND TO QYWRTS-FMR-SVCS-NUM"}});
  w(12, "CALL \"" + svc + "\" USING QYWRTS-CONTROL-BLOCK");
  w.all({{34, "QYWRTS-FMR-REQUEST-BLOCK"},
         {34, "QYWDUMMY-ARGUMENT"},
         {34, "QYWDUMMY-ARGUMENT"},
         {34, "QYWDUMMY-ARGUMENT."}});
  w.exit("QYWSEND-QYWCLOSE-MESSAGE");
}

// The hierarchical-database form of a web transaction on target 2: the
// runtime programs are named as literals there.
void webErrorsOnTarget2(SkeletonLines& w) {
  w.open("QYWREPORT-ERRS-ON-TERMINATN");
  // The rollback comes before the output is sent, because ROLB also backs out messages inserted
  // since the last commit point. A nonblank status is reported as error 164, and the output is
  // still sent afterwards.
  w.all({{12, "CALL \"CBLTHQU\" USING QYWHQU-ROLB"},
         {33, "QYWPCB-IO-0"},
         {12, "IF QYWPCB-STC-0 NOT = SPACES"},
         {14, "MOVE 164 TO QYWRTS-ERROR-NUM"},
         {14, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"},
         {36, "QYWRTS-ERROR-REQUEST-BLOCK"},
         {36, "QYWPCB-LTERM-0"},
         {36, "QYWHQU-ROLB"},
         {36, "QYWPCB-STC-0"},
         {36, "QYWPCB-IO-0"},
         {12, "END-IF"}});
  sendEndUi(w, 12, "UQKRSVCS");
  insertMessage(w);
  // If the run unit is not ending, the control mode and request are cleared and control reaches
  // the section's exit. Otherwise the termination program is called and GOBACK leaves at once.
  w.all({{12, "IF NOT QYWRTS-TERM-RUN-UNIT"},
         {14, "SET QYWRTS-CTL-MODE-NULL TO TRUE"},
         {14, "SET QYWRTS-CTL-REQUEST-NULL TO TRUE"},
         {12, "ELSE"},
         {14, "CALL \"UQKASTRM\" USING QYWRTS-CONTROL-BLOCK"},
         {14, "MOVE SPACES TO QYWRTS-LITERAL"},
         {14, "SET QYWRTS-RTS-ADDR TO NULL"},
         {14, "GOBACK"},
         {12, "END-IF."}});
  w.exit("QYWREPORT-ERRS-ON-TERMINATN");
}

// The rollback of a target-1 program through the message queue: the input
// message and every further segment go to the express PCB, then it is purged.
void requeueOnTarget1(SkeletonLines& w) {
  // The I/O area must be addressed before the calls use it. ROLB names that area, and the first
  // ISRT sends it before any GN, so the loop fetches only the later segments. CHNG has to precede
  // the inserts because it sets their destination from the transaction code. The loop stops at
  // status QD or at a failed insert.
  w.all({{16, "SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-MS-IO-PTR"},
         {16, "CALL \"CBLTHQU\" USING QYWHQU-ROLB"},
         {37, "QYWPCB-IO-0"},
         {37, "QYWCTL-IO-AREA"},
         {16, "IF QYWPCB-STC-0 = SPACES"},
         {18, "CALL \"CBLTHQU\" USING QYWHQU-CHNG"},
         {39, "QYWPCB-MOD-EXPRESS-2"},
         {39, "QYWCTL-IO-TRANCODE"},
         {18, "IF QYWPCB-STC-2 = SPACES"},
         {20, "CALL \"CBLTHQU\" USING QYWHQU-ISRT"},
         {41, "QYWPCB-MOD-EXPRESS-2"},
         {41, "QYWCTL-IO-AREA"},
         {20, "PERFORM WITH TEST BEFORE"},
         {22, "UNTIL QYWPCB-STC-0 = \"QD\" OR"},
         {28, "QYWPCB-STC-2 NOT = SPACES"},
         {22, "CALL \"CBLTHQU\" USING QYWHQU-GN"},
         {43, "QYWPCB-IO-0"},
         {43, "QYWCTL-IO-AREA"},
         {22, "IF QYWPCB-STC-0 = SPACES"},
         {24, "CALL \"CBLTHQU\" USING QYWHQU-ISRT"},
         {45, "QYWPCB-MOD-EXPRESS-2"},
         {45, "QYWCTL-IO-AREA"},
         {22, "END-IF"},
         {20, "END-PERFORM"},
         {20, "CALL \"CBLTHQU\" USING QYWHQU-PURG"},
         {41, "QYWPCB-MOD-EXPRESS-2"},
         {18, "END-IF"},
         {16, "END-IF"}});
}

void reportErrors(SkeletonLines& w, const Tvl_Appl& a, int target) {
  const std::string svc = taskSet.uqkSVC.str();
  // Target 1 rolls back through its PCBs only when the program scans the I/O PCB and recovery is
  // switched on; otherwise it uses the runtime service like the remaining targets.
  const bool psbRollback = target == 2 || (target == 1 && a.scansIOPCB && taskSet.useZorRecovery());
  const bool fastPath = target == 2 && taskSet.useQuickway();
  const bool web = a.appType == kWebTrans;
  w.open("QYWREPORT-ERRS-ON-TERMINATN");
  // The switch is set before the rollback is attempted, so performing the section again skips
  // straight to the reporting part.
  w.all({{12, "IF NOT QYWRTS-ROLLBACK-TAKEN"}, {14, "SET QYWRTS-ROLLBACK-TAKEN TO TRUE"}});
  if (psbRollback) {
    // With a null PSB pointer there are no PCBs to call with, and the generated program skips the
    // rollback.
    w(14, "IF QYWRTS-PSB-PTR NOT = NULL");
    if (fastPath) {
      w(16, "MOVE " + uqkAbendQuickway->str() + " TO QYWRTS-ERROR-NUM");
      w(16, "CALL \"" + svc + "\" USING QYWRTS-CONTROL-BLOCK");
      w(38, "QYWRTS-ERROR-REQUEST-BLOCK");
    } else if (target == 2) {
      w(16, "CALL \"CBLTHQU\" USING QYWHQU-ROLL");
    }
    if (target == 1) requeueOnTarget1(w);
    w(14, "END-IF");
  } else {
    w(14, "MOVE QYWRTS-ROLLBACK TO QYWRTS-SVCS-NUM");
    w(14, "CALL \"" + svc + "\" USING QYWRTS-CONTROL-BLOCK");
    w(36, "QYWRTS-REQUEST-BLOCK");
  }
  w(12, "END-IF");
  if (web) {
    sendEndUi(w, 12, svc);
    // On these targets the output block is also copied into the communication area, for the length
    // the block itself gives.
    if (monitorTarget(target))
      w.all({{12, "SET ADDRESS OF QYWCTL-IO-AREA"},
             {13, "TO ADDRESS OF QYWWNQ-GWS-OUT-BLOCK"},
             {12, "MOVE QYWCTL-IO-DATA(1:QYWWNQ-GWS-OUT-COMMAREA-LN)"},
             {14, "TO QYWCOMMAREA(1:QYWWNQ-GWS-OUT-COMMAREA-LN)"}});
  } else if (monitorTarget(target) || target == 6 || target == 16) {
    // Called batch programs are not excluded here as they are in closeMessage; the terminal test
    // at run time decides instead.
    w.all({{12, "IF QYWRTS-TERMINAL-ATTACHED"}, {14, "MOVE QYWRTS-DISPLAY-ERROR-MAP TO QYWRTS-SVCS-NUM"}});
    w(14, "CALL \"" + svc + "\" USING QYWRTS-CONTROL-BLOCK");
    w.all({{36, "QYWRTS-REQUEST-BLOCK"}, {12, "END-IF"}});
  }
  if (a.appType == kMain || a.appType == kMainBatch || web)
    w(12, "MOVE " + uqkAbendStandard->str() + " TO QYWCTL-RETURN-CODE.");
  else
    w(12, "CONTINUE.");
  w.exit("QYWREPORT-ERRS-ON-TERMINATN");
}

}  // namespace

// Needs appl set. The early returns come after the first two sections, so those are written even
// when the error report is left to yrbapier or omitted.
void Task_GenAppl::yrbaperr() {
  const Tvl_Appl& a = *appl;
  const int target = static_cast<int>(taskSet.targSys());
  SkeletonLines w{modYRBAPERR.get()};
  if ((a.appType == kMain || a.appType == kMainBatch) && (!taskSet.returnTransID.empty() || monitorTarget(target)))
    returnTrans(w);
  closeMessage(w, target, a.appType);
  // The message-driven programs of target 2 report errors through the
  // hierarchical-database writer; the midrange target has no error section.
  if (target == 2 && a.appType == kMain) {
    yrbapier();
    return;
  }
  if (target == 11) return;
  // Heads either form of the report, which is why neither helper writes a comment block of its
  // own.
  w.commentBlock(26);
  if (target == 2 && a.appType == kWebTrans) webErrorsOnTarget2(w);
  else reportErrors(w, a, target);
}
