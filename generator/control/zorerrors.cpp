// The close and error handling of a message-driven main program: the close
// message, the rollback and report at termination, and the two error screens
// that list the runtime's error messages on the terminal page by page. Every
// terminal output goes through the hierarchical database's call interface;
// a failed call is reported to the runtime services program.
#include <cstdint>
#include <string>

#include "environment.h"
#include "skeletonlines.h"
#include "taskset.h"

ModuleSlot modYRBAPIER("YRBAPIER", "A0");

namespace {

// The report of a failed call (error 164) at base column `c`: the terminal,
// the function, the status and the PCB.
struct StatusCheck {
  // These point to string literals and own nothing. The initializer order is status, function,
  // PCB, but the generated call passes the function before the status.
  const char* status;
  const char* function;
  const char* pcb;
};
// `endsSentence` may be true only where the check is the section's last statement at the outer
// level. A period ends every open IF in COBOL: after the rollback check in the termination report,
// it would close the surrounding IF and leave that one's END-IF without a partner.
void statusCheck(SkeletonLines& w, size_t c, const StatusCheck& s, bool endsSentence) {
  w(c, std::string("IF ") + s.status + " NOT = SPACES");
  w(c + 2, "MOVE 164 TO QYWRTS-ERROR-NUM");
  w(c + 2, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
  // Column `c` + 24 lines the arguments up under the first one: the CALL starts at `c` + 2, and
  // with an eight-character program name 22 characters precede its first argument.
  for (const char* arg : {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWPCB-LTERM-0", s.function, s.status, s.pcb}) w(c + 24, arg);
  w(c, endsSentence ? "END-IF." : "END-IF");
}
// `ioPcb` names the fixed fields of PCB 0. `workPcb` names whichever PCB the generated code has
// last addressed through QYWCTL-PCB, so a SET ADDRESS must have run before its check.
constexpr StatusCheck ioPcb(const char* function) { return {"QYWPCB-STC-0", function, "QYWPCB-IO-0"}; }
constexpr StatusCheck workPcb(const char* function) { return {"QYWCTL-PCB-STC", function, "QYWCTL-PCB"}; }

void closeMessage(SkeletonLines& w) {
  w.commentBlock(25);
  w.open("QYWSEND-QYWCLOSE-MESSAGE");
  // The PCB address and the PCB number are set as a pair, here both for PCB 0, before the insert
  // section is performed. That section is written by `yrbapiop`, so this one depends on its
  // output.
  w.all({{12, "MOVE SPACES TO QYWRTS-TGT-TRANSACTION QYWMAP-MOD-TRANCODE"},
         {12, "MOVE +10 TO QYWMAP-LL"},
         {12, "MOVE LOW-VALUES TO QYWMAP-ZZ"},
         {12, "MOVE QYWCTL-BYPASS-DATA TO QYWMAP-MOD-MAP"},
         {12, "MOVE \"XVD.EDT\" TO QYWCTL-WYP-MOD-NAME"},
         {12, "SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0"},
         {12, "MOVE 0 TO QYWCTL-WORK-PCB-NUM"},
         {12, "PERFORM QYWINSERT-MESSAGE."}});
  w.exit("QYWSEND-QYWCLOSE-MESSAGE");
}

void reportErrors(SkeletonLines& w, bool quickway) {
  w.commentBlock(26);
  w.open("QYWREPORT-ERRS-ON-TERMINATN");
  w.all({{12, "IF QYWRTS-TERM-LUW"}, {14, "CALL \"CBLTHQU\" USING QYWHQU-ROLB"}, {35, "QYWPCB-IO-0"}});
  statusCheck(w, 14, ioPcb("QYWHQU-ROLB"), false);
  w.all({{12, "END-IF"}, {12, "IF NOT QYWRTS-TERM-RUN-UNIT"}});
  // The choice has to match `yrbapier()`, which leaves out the I/O PCB section on the fast path. A
  // PERFORM of it there would name a section that does not exist.
  w(14, quickway ? "PERFORM QYWSEND-ERR-MSGS-TO-EXP-PCB" : "PERFORM QYWSEND-ERROR-MSGS-TO-IO-PCB");
  w.all({{14, "SET QYWRTS-CTL-MODE-NULL TO TRUE"},
         {14, "SET QYWRTS-CTL-REQUEST-NULL TO TRUE"},
         {12, "ELSE"},
         {14, "IF QYWRTS-ERR-DATA-PTR NOT = NULL"},
         {16, "PERFORM QYWSEND-ERR-MSGS-TO-EXP-PCB"},
         {14, "END-IF"}});
  w.blank();
  // Both forms end the run unit inside the ELSE branch, after the messages have been sent: the
  // fast path by reporting an error number to the services program, the other by a ROLL call and
  // GOBACK.
  if (quickway) {
    w(14, "MOVE " + uqkAbendQuickway->str() + " TO QYWRTS-ERROR-NUM");
    w(14, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
    w(36, "QYWRTS-ERROR-REQUEST-BLOCK");
  } else {
    w.all({{14, "CALL \"CBLTHQU\" USING QYWHQU-ROLL"}, {14, "GOBACK"}});
  }
  w(12, "END-IF.");
  w.exit("QYWREPORT-ERRS-ON-TERMINATN");
}

// The error screens from the chain's current entry on, the first screen once
// and continuation screens while entries remain.
void errorScreens(SkeletonLines& w) {
  // QYWCTL-ERR-PTR is the cursor that both screens advance, which is why it is tested again after
  // the first. Thirty one-line messages give screens of 9, 19 and 2. The loop ends because each
  // screen places at least its first message and so moves the cursor. QYWRTS-ERR-DATA-PTR keeps
  // the head of the chain.
  w.all({{12, "SET QYWCTL-ERR-PTR TO QYWRTS-ERR-DATA-PTR"},
         {12, "IF QYWCTL-ERR-PTR NOT = NULL"},
         {14, "PERFORM QYWOUTPUT-UQKM02"},
         {12, "END-IF"},
         {12, "IF QYWCTL-ERR-PTR NOT = NULL"},
         {14, "PERFORM QYWOUTPUT-UQKM03"},
         {16, "UNTIL QYWCTL-ERR-PTR = NULL"},
         {12, "END-IF"}});
}

void errorsToIoPcb(SkeletonLines& w) {
  w.commentBlock(41);
  w.open("QYWSEND-ERROR-MSGS-TO-IO-PCB");
  // With no messages the section leaves before anything is inserted, including the scratch pad.
  w.all({{12, "IF QYWRTS-ERR-DATA-PTR = NULL"}, {14, "GO TO QYWSEND-ERROR-MSGS-TO-IO-PCB-X"}, {12, "END-IF"}});
  // The scratch pad goes out ahead of the screens, with its transaction code blanked. It is
  // written to PCB 0 directly, so it can precede the SET ADDRESS below.
  if (taskSet.usesSPA()) {
    w.all({{12, "MOVE SPACES TO QYWCTL-SPA-IO-TRANCODE"},
           {12, "CALL \"CBLTHQU\" USING QYWHQU-ISRT"},
           {33, "QYWPCB-IO-0"},
           {33, "QYWCTL-SPA-IO-AREA"}});
    statusCheck(w, 12, ioPcb("QYWHQU-ISRT"), false);
  }
  w.all({{12, "SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0"}, {12, "MOVE 0 TO QYWCTL-WORK-PCB-NUM"}});
  errorScreens(w);
  // The head pointer is still unchanged here, so the request block gets the start of the chain and
  // not the place where the screens stopped.
  w.all({{12, "SET QYWRTS-MSGQ-IO-ADDRESS TO QYWRTS-ERR-DATA-PTR"}, {12, "MOVE 8128 TO QYWRTS-MSGQ-IO-LENGTH."}});
  w.exit("QYWSEND-ERROR-MSGS-TO-IO-PCB");
}

void errorsToExpressPcb(SkeletonLines& w) {
  w.commentBlock(42);
  w.open("QYWSEND-ERR-MSGS-TO-EXP-PCB");
  // The PCB must be addressed before the setup section is performed, since that section and the
  // screens reach it only through QYWCTL-PCB. The purge follows once the last screen has been
  // inserted.
  w.all({{12, "SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-2"},
         {12, "MOVE 2 TO QYWCTL-WORK-PCB-NUM"},
         {12, "PERFORM QYWSETUP-ALTERNATE-EXP-PCB"}});
  errorScreens(w);
  w.all({{12, "CALL \"CBLTHQU\" USING QYWHQU-PURG"}, {33, "QYWCTL-PCB"}});
  statusCheck(w, 12, workPcb("QYWHQU-PURG"), true);
  w.exit("QYWSEND-ERR-MSGS-TO-EXP-PCB");
}

void alternateExpressPcb(SkeletonLines& w) {
  w.commentBlock(43);
  w.open("QYWSETUP-ALTERNATE-EXP-PCB");
  w.all({{12, "MOVE QYWPCB-LTERM-0 TO QYWCTL-DUMMY-DEST"}, {12, "MOVE QYWRTS-MSGQ-PREP TO QYWRTS-MSGQ-SVCS-NUM"}});
  w(12, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
  // The purge flag is tested after the services call, and a purge it asks for comes before the
  // CHNG that sets the terminal as destination.
  w.all({{34, "QYWRTS-MSGQ-REQUEST-BLOCK"},
         {34, "QYWCTL-DUMMY-FILE-CONTROL"},
         {34, "QYWCTL-PCB"},
         {12, "IF QYWRTS-MSGQ-PURG"},
         {14, "CALL \"CBLTHQU\" USING QYWHQU-PURG"},
         {35, "QYWCTL-PCB"}});
  statusCheck(w, 14, workPcb("QYWHQU-PURG"), false);
  w.all({{12, "END-IF"}, {12, "CALL \"CBLTHQU\" USING QYWHQU-CHNG"}, {33, "QYWCTL-PCB"}, {33, "QYWCTL-DUMMY-DEST"}});
  statusCheck(w, 12, workPcb("QYWHQU-CHNG"), true);
  w.exit("QYWSETUP-ALTERNATE-EXP-PCB");
}

// The formatting of the continuation line by runtime message `number`, the
// request block's two arguments at `argColumn`.
void continuationMessage(SkeletonLines& w, const std::string& screen, const char* number, size_t argColumn) {
  w.all({{14, "MOVE QYWRTS-FORMAT-MSG TO QYWRTS-MSG-SVCS-NUM"}, {14, "MOVE LOW-VALUES TO QYWRTS-MSG-FILE-ID"}});
  w(14, std::string("MOVE +") + number + " TO QYWRTS-MSG-NUM");
  // One MOVE with two receiving fields: the second stands at column 26, under the first, so that
  // width and buffer length are both 78.
  w.all({{14, "MOVE +78 TO QYWRTS-MSG-WIDTH"},
         {26, "QYWRTS-MSG-BUF-LENGTH"},
         {14, "SET QYWRTS-MSG-OMIT-ID TO TRUE"},
         {14, "SET QYWRTS-MSG-TERM-ON-ERROR TO TRUE"}});
  w(14, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
  w(argColumn, "QYWRTS-MSG-REQUEST-BLOCK");
  w(argColumn, "QYWCTL-CONTINUE-MESSAGE");
  w(14, "MOVE QYWCTL-CONTINUE-MESSAGE");
  w(16, "TO QYWDATA OF MSGCONTN OF " + screen);
}

// One error screen: the first (UQKM02, 9 message rows, with the last error's
// program, time and date) or a continuation screen (UQKM03, 19 rows). A
// message is placed only when all its lines fit, or when it is the first of
// the screen (then cut to the screen's rows).
void errorScreen(SkeletonLines& w, bool first) {
  const std::string name = first ? "UQKM02" : "UQKM03";
  const std::string screen = "QYWWYP-" + name;
  const std::string rows = first ? "9" : "19";
  w.commentBlock(first ? 44 : 45);
  w.open("QYWOUTPUT-" + name);
  if (first) {
    for (const char* what : {"PGM", "TIM", "DAT"}) {
      const std::string item = std::string(what) + "ERROR OF " + screen;
      // The screen fields use three-letter prefixes while the runtime fields spell out TIME and
      // DATE. Comparing with a `std::string` compares the text and not the pointers.
      const std::string source = what == std::string("PGM") ? "PGM" : what == std::string("TIM") ? "TIME" : "DATE";
      w(12, "MOVE QYWRTS-LAST-ERR-" + source);
      w(14, "TO QYWDATA OF " + item);
      w(12, "MOVE SPACES TO QYWATTR OF " + item);
    }
  }
  const std::string row = "MSGERROR OF " + screen + "(QYWCTL-INDEX)";
  // The cursor is deliberately not set here: the screen continues where the one before it stopped.
  w.all({{12, "SET QYWCTL-ERR-NO-BLANK-FILL TO TRUE"}, {12, "MOVE 1 TO QYWCTL-INDEX"}, {12, "PERFORM"}});
  w(14, "UNTIL QYWCTL-INDEX > " + rows + " OR QYWCTL-ERR-BLANK-FILL OR");
  // Counts the lines of the current message by looking ahead with a second pointer. An entry whose
  // first nine characters are blank continues the message; other text there starts a new one. An
  // entirely blank last entry is not counted. A message followed by two continuation entries and
  // then a new message gives 3.
  w.all({{20, "QYWCTL-ERR-PTR = NULL"},
         {14, "SET ADDRESS OF QYWCTL-ERR-DATA-STRUCT TO QYWCTL-ERR-PTR"},
         {14, "MOVE 1 TO QYWCTL-ERR-MSG-CNT"},
         {14, "SET QYWCTL-ERR-TEST-PTR TO QYWCTL-ERR-DATA-NEXT"},
         {14, "PERFORM"},
         {16, "UNTIL QYWCTL-ERR-TEST-PTR = NULL"},
         {16, "SET ADDRESS OF QYWCTL-ERR-TEST-STRUCT"},
         {18, "TO QYWCTL-ERR-TEST-PTR"},
         {16, "IF QYWCTL-ERR-TEST-MSG(1:9) NOT = SPACES OR"},
         {18, "(QYWCTL-ERR-TEST-MSG = SPACES AND"},
         {18, "QYWCTL-ERR-TEST-NEXT = NULL)"},
         {18, "SET QYWCTL-ERR-TEST-PTR TO NULL"},
         {16, "ELSE"},
         {18, "ADD 1 TO QYWCTL-ERR-MSG-CNT"},
         {18, "SET QYWCTL-ERR-TEST-PTR TO QYWCTL-ERR-TEST-NEXT"},
         {16, "END-IF"},
         {14, "END-PERFORM"}});
  // The first screen at row 8 has 9 - 8 + 1 = 2 rows free, so a message of three lines does not
  // fit. The fill switch then ends the loop and the message starts the next screen undivided.
  w(14, "IF (" + rows + " - QYWCTL-INDEX + 1) >= QYWCTL-ERR-MSG-CNT OR");
  w(16, "QYWCTL-INDEX = 1");
  // Reached with too large a count only at row 1. A message of 12 lines fills the 9 rows of the
  // first screen, and the cursor stays on its tenth line, which opens the continuation screen.
  w(16, "IF QYWCTL-ERR-MSG-CNT > " + rows);
  w(18, "MOVE " + rows + " TO QYWCTL-ERR-MSG-CNT");
  // The count came from entries found in the chain, so the cursor is not null in any of these
  // rounds.
  w.all({{16, "END-IF"},
         {16, "PERFORM QYWCTL-ERR-MSG-CNT TIMES"},
         {18, "SET ADDRESS OF QYWCTL-ERR-DATA-STRUCT TO QYWCTL-ERR-PTR"},
         {18, "MOVE QYWCTL-ERR-DATA-MSG"}});
  w(20, "TO QYWDATA OF " + row);
  w(18, "MOVE SPACES");
  w(20, "TO QYWATTR OF " + row);
  w.all({{18, "ADD 1 TO QYWCTL-INDEX"},
         {18, "SET QYWCTL-ERR-PTR TO QYWCTL-ERR-DATA-NEXT"},
         {16, "END-PERFORM"},
         {14, "ELSE"},
         {16, "SET QYWCTL-ERR-BLANK-FILL TO TRUE"},
         {14, "END-IF"},
         {12, "END-PERFORM"},
         {12, "PERFORM"}});
  // Continues from the row the message loop reached and clears the rest. The same screen area
  // serves one continuation screen after another, and without this a short page would still show
  // rows of the one before.
  w(14, "UNTIL QYWCTL-INDEX > " + rows);
  // The continuation screen's blanking lines keep a blank before the subscript.
  const std::string blankRow = first ? row : "MSGERROR OF " + screen + " (QYWCTL-INDEX)";
  w(14, "MOVE SPACES");
  w(16, "TO QYWDATA OF " + blankRow);
  w(14, "MOVE SPACES");
  w(16, "TO QYWATTR OF " + blankRow);
  // A completely blank last entry is dropped here, before the continuation line is chosen;
  // otherwise it would call for another screen with nothing on it.
  w.all({{14, "ADD 1 TO QYWCTL-INDEX"},
         {12, "END-PERFORM"},
         {12, "IF QYWCTL-ERR-PTR NOT = NULL"},
         {14, "SET ADDRESS OF QYWCTL-ERR-TEST-STRUCT TO QYWCTL-ERR-PTR"},
         {14, "IF QYWCTL-ERR-TEST-MSG = SPACES AND"},
         {17, "QYWCTL-ERR-TEST-NEXT = NULL"},
         {16, "SET QYWCTL-ERR-PTR TO NULL"},
         {14, "END-IF"},
         {12, "END-IF"},
         {12, "IF QYWCTL-ERR-PTR NOT = NULL"}});
  // The first screen formats message 3006 if entries remain. A continuation screen runs only after
  // such a screen, so the text is still in QYWCTL-CONTINUE-MESSAGE and is just moved again.
  // Message 3003 replaces it on the last screen only.
  if (first) {
    continuationMessage(w, screen, "3006", 36);
  } else {
    w(14, "MOVE QYWCTL-CONTINUE-MESSAGE");
    w(16, "TO QYWDATA OF MSGCONTN OF " + screen);
  }
  w(12, "ELSE");
  continuationMessage(w, screen, "3003", first ? 36 : 37);
  w(12, "END-IF");
  w(12, "MOVE SPACES TO QYWATTR OF MSGCONTN OF " + screen);
  w(12, first ? "MOVE LOW-VALUES TO QYWWYP-UQKM02-HEADER OF QYWWYP-UQKM02" : "MOVE ZEROS TO QYWMAP-ZZ-BIN QYWMAP-SCA-BIN");
  w(12, "MOVE LENGTH OF " + screen + " TO QYWMAP-LL");
  w(12, "MOVE \"" + name + "\" TO QYWMAP-MOD-MAP");
  // The module name is blanked first because STRING leaves the positions it does not fill
  // unchanged.
  w.all({{12, "MOVE SPACES TO QYWCTL-WYP-MOD-NAME"}, {12, "MOVE 1 TO QYWMAP-ROW"}, {12, "MOVE 1 TO QYWMAP-COL"}});
  if (first)
    w.all({{12, "STRING \"UQK\" DELIMITED BY SIZE"},
           {19, "QYWAPP-NLS-CODE DELIMITED BY SPACE"},
           {19, "\"O\" DELIMITED BY SIZE"},
           {23, "INTO QYWCTL-WYP-MOD-NAME"}});
  w.all({{12, "CALL \"CBLTHQU\" USING QYWHQU-ISRT"}, {33, "QYWCTL-PCB"}});
  w(33, screen);
  // Only the first screen passes the module name built above; continuation screens are inserted
  // without this argument.
  if (first) w(33, "QYWCTL-WYP-MOD-NAME");
  statusCheck(w, 12, workPcb("QYWHQU-ISRT"), true);
  w.exit("QYWOUTPUT-" + name);
}

}  // namespace

void Task_GenAppl::yrbapier() {
  const bool quickway = taskSet.useQuickway();
  SkeletonLines w{modYRBAPIER.get()};
  closeMessage(w);
  reportErrors(w, quickway);
  // The test on the fast path mirrors the one in `reportErrors`; both use the same `quickway`
  // value so that the PERFORM and the section appear together.
  if (!quickway) errorsToIoPcb(w);
  errorsToExpressPcb(w);
  alternateExpressPcb(w);
  errorScreen(w, true);
  errorScreen(w, false);
}
