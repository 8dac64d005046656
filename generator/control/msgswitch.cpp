// The output of one step of a message-driven program: the output message,
// the switch of the conversation to another transaction at once (the
// transfer record inserted for the target transaction through an alternate
// PCB) or after the screen output, and the message screen.
#include <cstdint>
#include <string>

#include "appl.h"
#include "condition.h"
#include "skeletonlines.h"
#include "taskset.h"

// Writes the COBOL sections that end a program step, choosing them from flags worked out once in a
// Switch. yrbapiop checks the scratch-pad position, calls decide, then passes one Indented writer
// and the Switch to a function per group of sections. The generated dispatch section performs the
// immediate switch, the close message or the deferred switch, and both switches end by performing
// the insert section. The C++ conditions that write a PERFORM must therefore agree with those that
// write the section it names. Generated sections report failure through QYWRTS-TERMINATE-ON-ERROR,
// which the performing section tests again after the PERFORM where it has more work to do.
ModuleSlot modYRBAPIOP("YRBAPIOP", "J1");

namespace {

constexpr uint8_t kWebTrans = 4;
constexpr int32_t kSpaHeader = 14;  // bytes of the scratch-pad header
constexpr int32_t kLargestTransfer = 32753;
constexpr int kInternalError = 62;

// What the sections depend on, decided once per program.
struct Switch {
  bool web = false;
  bool usesSpa = false;
  bool spaTransfer = false;     // the transfer record travels in the scratch pad
  bool immediate = false;       // immediate message switch
  bool deferredOnClose = false;
  bool deferred = false;        // deferred message switch
  bool mapSave = false;
  bool messageScreen = false;
  int32_t position = 0;         // status byte in the scratch pad; 0 none
  int32_t maxTransfer = kLargestTransfer;
};

// The argument is 64-bit so that subtracting the header from a 32-bit size cannot overflow before
// the range is tested. The highest value accepted is 32752; 32753 is already the default of
// maxTransfer.
bool within(int64_t v) { return v >= 0 && v <= kLargestTransfer - 1; }

Switch decide(const Tvl_Appl& a) {
  Switch s;
  s.web = a.appType == kWebTrans;
  const int32_t size = taskSet.spaSize();
  s.position = taskSet.spaPosition();
  s.usesSpa = size != 0;
  // A program can have a scratch pad and still send the transfer record in the message: with
  // useSpaAdf set, usesSpa stays true while spaTransfer is false.
  s.spaTransfer = s.usesSpa && !taskSet.useSpaAdf();
  if (s.web) {
    // A web transaction leaves immediate, mapSave and messageScreen false, so it gets the deferred
    // section without the map save and the message screen.
    s.deferredOnClose = s.deferred = true;
  } else {
    s.immediate = a.hasDXFRWithNoParms || a.hasXFERWithNoParms || a.hasXFERWithRecordOnly || !taskSet.returnTransID.empty();
    s.deferredOnClose = a.hasConverse || a.hasXFERWithMapOnly || a.hasXFERWithMapAndRecord;
    // The two deferred flags differ just for a DXFR without parameters, which also sets immediate.
    // When immediate is false they are equal, so the two arms of dispatch agree although each
    // reads a different flag.
    s.deferred = s.deferredOnClose || a.hasDXFRWithNoParms;
    s.mapSave = a.hasDXFRWithNoParms || a.hasXFERWithMapOnly || a.hasXFERWithMapAndRecord;
    s.messageScreen = a.hasDXFRWithNoParms || s.position != 0 || (a.mapGroup && a.mapGroup->flags[6]);
  }
  // A status byte takes one byte of the data behind the 14-byte header. With a size of 100 the
  // record may fill 85 bytes when there is a status byte and 86 when there is none.
  if (s.spaTransfer && s.position != 0 && within(int64_t{size} - 15)) s.maxTransfer = size - 15;
  else if (s.spaTransfer && within(int64_t{size} - 14)) s.maxTransfer = size - 14;
  return s;
}

// Lines by their indentation (blanks before the text), with a relative
// indentation that nested blocks push.
struct Indented {
  SkeletonLines& w;
  // Whoever raises this must lower it again, because the same writer goes on to the later
  // sections. It shifts statement lines, but not the section frames that open and exit write.
  size_t extra = 0;
  // With extra at 2, an indent of 11 reaches the writer as 14; the added 1 turns a count of blanks
  // into a column.
  void operator()(size_t indent, const std::string& text) { w(indent + extra + 1, text); }
  void each(size_t indent, std::initializer_list<const char*> texts) {
    for (const char* t : texts) (*this)(indent, t);
  }
  void services(size_t indent) { (*this)(indent, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK")); }
  void open(unsigned long comment, const std::string& name) {
    w.commentBlock(comment);
    w.open(name);
  }
  void exit(const std::string& name) { w.exit(name); }
  // Writes the test that leaves a section early. The GO TO reaches just the end of the current
  // section, so a section that performed it has to make the test again. Callers pass their own
  // section name followed by -X.
  void terminateTest(size_t indent, const std::string& exitName) {
    (*this)(indent, "IF QYWRTS-TERMINATE-ON-ERROR");
    (*this)(indent + 2, "GO TO " + exitName);
    (*this)(indent, "END-IF");
  }
};

void dispatch(Indented& l, const Switch& s) {
  l.open(7, "QYWDISPATCH-OUTPUT");
  if (s.immediate) {
    l.each(11, {"IF QYWRTS-XFER"});
    l(13, "PERFORM QYWIMMEDIATE-MESSAGE-SWITCH");
    l(11, "ELSE");
    l(13, "IF QYWRTS-QYWCLOS");
    l(15, "PERFORM QYWSEND-QYWCLOSE-MESSAGE");
    if (s.deferred) {
      l(13, "ELSE");
      l(15, "PERFORM QYWDEFERRED-MESSAGE-SWITCH");
    }
    // No period here: in COBOL it would end the sentence and with it the outer IF, which the
    // END-IF after both arms still has to close.
    l(13, "END-IF");
  } else {
    l(11, "IF QYWRTS-QYWCLOS");
    l(13, "PERFORM QYWSEND-QYWCLOSE-MESSAGE");
    if (s.deferredOnClose) {
      l(11, "ELSE");
      l(13, "PERFORM QYWDEFERRED-MESSAGE-SWITCH");
    }
  }
  l(11, "END-IF.");
  l.exit("QYWDISPATCH-OUTPUT");
}

// The transfer record moved into the scratch pad, at most maxTransfer bytes,
// from `start` on; the immediate switch also empties the no-map message.
void transferToSpa(Indented& l, const Switch& s, const char* start, bool clearNoMap) {
  const std::string max = std::to_string(s.maxTransfer);
  // The blanks come first because the record may be shorter than the area, or absent, and bytes of
  // an earlier transfer would otherwise stay behind it.
  l(11, "MOVE SPACES TO QYWCTL-SPA-IO-DATA");
  if (clearNoMap) l(11, "MOVE ZERO TO QYWNOMAP-LL");
  l(11, "IF QYWRTS-DXFR-XFER-REC-LEN > 0");
  l(13, "IF QYWRTS-DXFR-XFER-REC-LEN > " + max);
  // The clipped length is stored back in the request field, so the reference modifications that
  // follow use it too. With a limit of 85, a record of 200 bytes is cut to 85.
  l(15, "MOVE " + max + " TO QYWRTS-DXFR-XFER-REC-LEN");
  l(13, "END-IF");
  l(13, "SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-DXFR-XFER-REC-PTR");
  l(13, "MOVE QYWCTL-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)");
  l(15, std::string("TO QYWCTL-SPA-IO-DATA(") + start + ":QYWRTS-DXFR-XFER-REC-LEN)");
  l(11, "END-IF");
}

void immediateSwitch(Indented& l, const Switch& s) {
  l.open(58, "QYWIMMEDIATE-MESSAGE-SWITCH");
  // The PCB is addressed before the insert section runs, since that section works on whichever PCB
  // is current. The number stored beside it goes into the error reports.
  l.each(11, {"SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-1", "MOVE 1 TO QYWCTL-WORK-PCB-NUM",
              "PERFORM QYWSETUP-ALTERNATE-PCB"});
  l.terminateTest(11, "QYWIMMEDIATE-MESSAGE-SWITCH-X");
  if (s.spaTransfer) {
    transferToSpa(l, s, "1", true);
  } else {
    l(11, "IF QYWRTS-DXFR-XFER-REC-LEN > 0");
    // The literal repeats kLargestTransfer. This branch runs when spaTransfer is false, where
    // maxTransfer still has that default, so a change to the constant has to be made here as well.
    l(13, "IF QYWRTS-DXFR-XFER-REC-LEN > 32753");
    l(15, "MOVE 32753 TO QYWRTS-DXFR-XFER-REC-LEN");
    l(13, "END-IF");
    l(13, "SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-DXFR-XFER-REC-PTR");
    l(13, "MOVE QYWCTL-IO-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)");
    l(15, "TO QYWNOMAP-DATA(1:QYWRTS-DXFR-XFER-REC-LEN)");
    l(13, "COMPUTE QYWNOMAP-LL =");
    l(15, "LENGTH OF QYWNOMAP-HEADER + QYWRTS-DXFR-XFER-REC-LEN");
    l(11, "ELSE");
    // Without a record, a scratch-pad program can leave the message empty because the pad itself
    // is inserted. Without a scratch pad the message is all that is sent, so its header still
    // counts as length.
    l(13, s.usesSpa ? "MOVE ZERO TO QYWNOMAP-LL" : "MOVE LENGTH OF QYWNOMAP-HEADER  TO QYWNOMAP-LL");
    l(11, "END-IF");
    l(11, "MOVE ZERO TO QYWNOMAP-ZZ-BIN");
    l(11, "MOVE QYWRTS-TGT-TRANSACTION TO QYWNOMAP-TRANCODE");
  }
  l(11, "PERFORM QYWINSERT-MESSAGE.");
  l.w.blank();
  l.exit("QYWIMMEDIATE-MESSAGE-SWITCH");

  l.open(59, "QYWSETUP-ALTERNATE-PCB");
  l.each(11, {"MOVE QYWRTS-TGT-TRANSACTION TO QYWCTL-DUMMY-DEST", "MOVE QYWRTS-MSGQ-PREP TO QYWRTS-MSGQ-SVCS-NUM"});
  l.services(11);
  l.each(33, {"QYWRTS-MSGQ-REQUEST-BLOCK", "QYWCTL-DUMMY-FILE-CONTROL", "QYWCTL-PCB"});
  l.terminateTest(11, "QYWSETUP-ALTERNATE-PCB-X");
  // The purge, when requested, precedes the change of destination. If it fails, error 9003 is
  // reported and the section is left, so the destination is not changed.
  l(11, "IF QYWRTS-MSGQ-PURG");
  l(13, "CALL \"CBLTHQU\" USING QYWHQU-PURG");
  l(34, "QYWCTL-PCB");
  l(13, "IF QYWCTL-PCB-STC NOT = SPACES");
  l(15, "MOVE 9003 TO QYWRTS-ERROR-NUM");
  l.services(15);
  // BY CONTENT hands over a copy of the PCB, so the called program cannot alter it. The phrase
  // holds for the operands after it too, hence the explicit BY REFERENCE on the next one.
  l.each(37, {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWHQU-PURG", "BY CONTENT QYWCTL-PCB", "BY REFERENCE QYWCTL-WORK-PCB-NUM"});
  l(15, "GO TO QYWSETUP-ALTERNATE-PCB-X");
  l(13, "END-IF");
  l(11, "END-IF");
  l(11, "CALL \"CBLTHQU\" USING QYWHQU-CHNG");
  l.each(32, {"QYWCTL-PCB", "QYWRTS-TGT-TRANSACTION"});
  l(11, "IF QYWCTL-PCB-STC NOT = SPACES");
  // The same failure is reported under two numbers: 7179 when QYWRTS-PRC-NUM is 0, otherwise 179.
  // No GO TO is needed as the section ends here; the immediate switch tests for termination after
  // its PERFORM.
  l(13, "IF QYWRTS-PRC-NUM = 0");
  l(15, "MOVE 7179 TO QYWRTS-ERROR-NUM");
  l(13, "ELSE");
  l(15, "MOVE 179 TO QYWRTS-ERROR-NUM");
  l(13, "END-IF");
  l.services(13);
  l.each(35, {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWRTS-TGT-TRANSACTION", "QYWHQU-CHNG", "BY CONTENT QYWCTL-PCB",
              "BY REFERENCE QYWCTL-WORK-PCB-NUM"});
  l(11, "END-IF.");
  l.exit("QYWSETUP-ALTERNATE-PCB");
}

// The save of the status-byte map through the fixed services program; the
// runtime owns that program whatever the generation named.
void saveStatusMap(Indented& l, size_t indent, const std::string& exitName) {
  l(indent, "MOVE QYWRTS-SSM-SAVE-MSG TO QYWRTS-SSM-SVCS-NUM");
  l(indent, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK");
  // CALL, the quoted eight-character name and USING take 22 characters, so the operands line up
  // under the first one: an indent of 13 puts them at 35.
  l.each(indent + 22, {"QYWRTS-SSM-REQUEST-BLOCK", "QYWMAP-IO-AREA"});
  l.terminateTest(indent, exitName);
}

void mapModuleName(Indented& l) {
  // STRING does not pad its target, so the name is blanked first. Copying stops at the first blank
  // of the group name: a group ABC gives the module name ABCO.
  l(11, "MOVE SPACES TO QYWCTL-WYP-MOD-NAME");
  l(11, "IF QYWRTS-HELP-MAP AND");
  l(14, "QYWRTS-HELP-MAP-GROUP NOT = SPACES");
  l(13, "STRING QYWRTS-HELP-MAP-GROUP DELIMITED BY SPACE");
  l(20, "\"O\" DELIMITED BY SIZE");
  l(20, "INTO QYWCTL-WYP-MOD-NAME");
  l(11, "ELSE");
  l(13, "STRING QYWRTS-MAP-GROUP DELIMITED BY SPACE");
  l(20, "\"O\" DELIMITED BY SIZE");
  l(20, "INTO QYWCTL-WYP-MOD-NAME");
  l(11, "END-IF");
}

void deferredSwitch(Indented& l, const Switch& s) {
  const std::string exitName = "QYWDEFERRED-MESSAGE-SWITCH-X";
  l.open(60, "QYWDEFERRED-MESSAGE-SWITCH");
  if (s.mapSave) {
    // The map is saved unless one of these states holds. The condition is spread over several
    // writer calls, and the last operand is written unconditionally because it carries the closing
    // parenthesis.
    l(11, "IF NOT (QYWRTS-CONTEXT-SAVED OR");
    if (s.position != 0) l(19, "QYWCTL-SPABYTE-MAP-LOST-SSM OR");
    if (!s.web) l.each(19, {"QYWRTS-HELP-MAP OR", "QYWRTS-HELP-REDISPLAY OR", "QYWRTS-ERR-REDISPLAY OR"});
    l(19, "QYWRTS-1ST-MAP-EDIT-ERROR)");
    l(13, "PERFORM QYWCNTL-MAP-SWITCH-SAVE");
    l.terminateTest(13, exitName);
    l(11, "END-IF");
  }
  if (s.messageScreen) {
    l(11, "IF QYWRTS-QYWMSG NOT = SPACES");
    l(13, "PERFORM QYWDISPLAY-QYWMSG-SCREEN");
    l.terminateTest(13, exitName);
    // The message screen section sets its own module name, so the name of the application's map is
    // built just in the ELSE arm. The raised indentation nests those lines and is taken back at
    // once.
    l(11, "ELSE");
    l.extra += 2;
    if (!s.web) mapModuleName(l);
    l.extra -= 2;
    l(11, "END-IF");
  } else if (!s.web) {
    mapModuleName(l);
  }
  l(11, "PERFORM QYWESTABLISH-SSM-STATUS");
  if (s.position != 0) {
    l(11, "MOVE QYWCTL-SPABYTE-STATUS-ENTRY (QYWCTL-SSM-SUB)");
    // The subscript counts from the first byte after the header: position 15 becomes 1.
    // checkSpaStatusPosition has already stopped positions 1 to 14, which would give 0 or less.
    l(13, "TO QYWCTL-SPA-IO-BYTE (" + std::to_string(s.position - kSpaHeader) + ")");
    l(11, "IF QYWRTS-HELP-INACTIVE AND");
    l(14, "QYWRTS-OUTPUT-MSG-NOT-SAVED AND");
    l(14, "NOT QYWRTS-ERR-REDISPLAY");
    l(13, "IF QYWRTS-HELP-REDISPLAY");
    l(15, "MOVE QYWCTL-SPABYTE-SAVED-CTL-REQ");
    l(17, "TO QYWRTS-CTL-REQUEST");
    l(13, "END-IF");
    saveStatusMap(l, 13, exitName);
    l(11, "END-IF");
  }
  // The deferred switch goes out through PCB 0, where the immediate one uses PCB 1. Both address
  // and number must be set before the insert is performed.
  l.each(11, {"SET ADDRESS OF QYWCTL-PCB TO QYWPSB-ADDRESS-0", "MOVE 0 TO QYWCTL-WORK-PCB-NUM"});
  l(11, s.web ? "MOVE QYWRTS-TGT-TRANSACTION TO QYWWNQ-GWS-OUT-TRANS-NAME"
              : "MOVE QYWRTS-TGT-TRANSACTION TO QYWMAP-MOD-TRANCODE");
  l(11, "PERFORM QYWINSERT-MESSAGE.");
  l.exit("QYWDEFERRED-MESSAGE-SWITCH");
}

// Leaves its IF open on purpose: the caller adds statements for the case that a map is present and
// must write the END-IF. The length is the map length plus 8, so 100 gives 108.
void mapAreaAddress(Indented& l) {
  l(11, "IF QYWRTS-XFER-MAP-PTR NOT = NULL AND");
  l(14, "(QYWRTS-MAP-NOT-SET-DEF OR");
  l(15, "QYWRTS-MAP-NOT-SET-MOD)");
  l(13, "SET ADDRESS OF QYWCTL-MAP-AREA TO QYWRTS-XFER-MAP-PTR");
  l(13, "COMPUTE QYWCTL-MAP-AREA-LEN = QYWCTL-MAP-LEN + 8");
}

void mapSwitchSave(Indented& l, const Switch& s) {
  l.open(61, "QYWCNTL-MAP-SWITCH-SAVE");
  if (!s.web && s.spaTransfer) {
    // When the status byte is the first data byte, at position 15, the record starts at byte 2 so
    // that it does not cover it. The limit is already one byte lower for this.
    transferToSpa(l, s, s.position == 15 ? "2" : "1", false);
    mapAreaAddress(l);
    l(13, "MOVE QYWRTS-SSM-SAVE-WS-SEP-LEN TO QYWRTS-SSM-SVCS-NUM");
    l.services(13);
    l.each(35, {"QYWRTS-SSM-REQUEST-BLOCK", "QYWCTL-MAP-AREA-LEN", "QYWCTL-MAP-AREA"});
    l(13, "SET QYWRTS-XFER-MAP-SAVED TO TRUE");
    l(11, "END-IF.");
  } else if (!s.web) {
    // The service number is set ahead of the IF because both arms use it. Map and record, map
    // alone, or record alone each get a call with a matching operand list; with neither, no call
    // is made.
    l(11, "MOVE QYWRTS-SSM-SAVE-WS-SEP-LEN TO QYWRTS-SSM-SVCS-NUM");
    mapAreaAddress(l);
    l(13, "SET QYWRTS-XFER-MAP-SAVED TO TRUE");
    l(13, "IF QYWRTS-DXFR-XFER-REC-LEN > 0");
    l(15, "SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-DXFR-XFER-REC-PTR");
    l.services(15);
    l.each(37, {"QYWRTS-SSM-REQUEST-BLOCK", "QYWRTS-DXFR-XFER-REC-LEN", "QYWCTL-IO-AREA", "QYWCTL-MAP-AREA-LEN",
                "QYWCTL-MAP-AREA"});
    l(15, "SET QYWRTS-WSR-SAVED TO TRUE");
    l(13, "ELSE");
    l.services(15);
    l.each(37, {"QYWRTS-SSM-REQUEST-BLOCK", "QYWCTL-MAP-AREA-LEN", "QYWCTL-MAP-AREA"});
    l(13, "END-IF");
    l(11, "ELSE");
    l(13, "IF QYWRTS-DXFR-XFER-REC-LEN > 0");
    l(15, "SET ADDRESS OF QYWCTL-IO-AREA TO QYWRTS-DXFR-XFER-REC-PTR");
    l.services(15);
    l.each(37, {"QYWRTS-SSM-REQUEST-BLOCK", "QYWRTS-DXFR-XFER-REC-LEN", "QYWCTL-IO-AREA"});
    l(15, "SET QYWRTS-WSR-SAVED TO TRUE");
    l(13, "END-IF");
    l(11, "END-IF.");
  }
  l.exit("QYWCNTL-MAP-SWITCH-SAVE");
}

void messageScreen(Indented& l, const Switch& s) {
  const std::string exitName = "QYWDISPLAY-QYWMSG-SCREEN-X";
  l.open(62, "QYWDISPLAY-QYWMSG-SCREEN");
  // The save comes before the moves further down, which put the message text, length and map name
  // into the QYWMAP fields. With a status byte it is made just when the current map has one.
  if (s.position != 0) {
    l(11, "IF QYWCTL-SPABYTE-MAP-HAS-SSM");
    saveStatusMap(l, 13, exitName);
    l(11, "END-IF");
  } else {
    l(11, "MOVE QYWRTS-SSM-SAVE-MSG TO QYWRTS-SSM-SVCS-NUM");
    l.services(11);
    l.each(33, {"QYWRTS-SSM-REQUEST-BLOCK", "QYWMAP-IO-AREA"});
    l.terminateTest(11, exitName);
  }
  l.each(11, {"SET QYWRTS-OUTPUT-MSG-SAVED TO TRUE", "MOVE ZEROES TO QYWMAP-ZZ-BIN QYWMAP-SCA-BIN",
              "MOVE LENGTH OF QYWWYP-UQKM01 TO QYWMAP-LL", "MOVE QYWRTS-QYWMSG TO QYWDATA OF QYWWYP-UQKM01",
              "MOVE SPACES TO QYWATTR OF QYWWYP-UQKM01", "MOVE \"UQKM01\" TO QYWMAP-MOD-MAP", "MOVE 1 TO QYWMAP-ROW",
              "MOVE 1 TO QYWMAP-COL", "MOVE SPACES TO QYWCTL-WYP-MOD-NAME", "STRING \"UQK\" DELIMITED BY SIZE"});
  l.each(18, {"QYWAPP-NLS-CODE DELIMITED BY SPACE", "\"O\" DELIMITED BY SIZE"});
  l(22, "INTO QYWCTL-WYP-MOD-NAME.");
  l.exit("QYWDISPLAY-QYWMSG-SCREEN");
}

// A failed insert: at most 255 bytes of the message go to the runtime's
// report with error 3.
void insertFailed(Indented& l, size_t indent, const char* length, const char* area) {
  // The length has to be clipped before the MOVE that uses it in its reference modification: a
  // 300-byte message passes 255 bytes, an 80-byte one passes 80.
  const std::string len(length);
  l(indent, "IF " + len + " > 255");
  l(indent + 2, "MOVE 255 TO QYWCTL-MSG-PASS-LL");
  l(indent, "ELSE");
  l(indent + 2, "MOVE " + len + " TO QYWCTL-MSG-PASS-LL");
  l(indent, "END-IF");
  l(indent, std::string("MOVE ") + area + "(1:QYWCTL-MSG-PASS-LL)");
  l(indent + 2, "TO QYWCTL-MSG-PASS-DATA");
  l(indent, "MOVE 3 TO QYWRTS-ERROR-NUM");
  l.services(indent);
  l.each(indent + 22, {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWHQU-ISRT", "BY CONTENT QYWCTL-PCB",
                       "BY REFERENCE QYWCTL-MSG-PASS-CALL", "QYWCTL-WORK-PCB-NUM"});
}

void insertMessage(Indented& l, const Switch& s) {
  l.open(63, "QYWINSERT-MESSAGE");
  // The scratch pad is inserted ahead of the message. If that fails, the GO TO skips the message,
  // and a message of length zero is not inserted at all.
  if (s.usesSpa) {
    l(11, "MOVE QYWRTS-TGT-TRANSACTION TO QYWCTL-SPA-IO-TRANCODE");
    l(11, "CALL \"CBLTHQU\" USING QYWHQU-ISRT");
    l.each(32, {"QYWCTL-PCB", "QYWCTL-SPA-IO-AREA"});
    l(11, "IF QYWCTL-PCB-STC NOT = SPACES");
    insertFailed(l, 13, "QYWCTL-SPA-IO-LL", "QYWCTL-SPA-IO-AREA");
    l(13, "GO TO QYWINSERT-MESSAGE-X");
    l(11, "END-IF");
    l(11, "IF QYWMAP-LL NOT = ZERO");
    l(13, "CALL \"CBLTHQU\" USING QYWHQU-ISRT");
    l.each(34, {"QYWCTL-PCB", "QYWMAP-IO-AREA", "QYWCTL-WYP-MOD-NAME"});
    l(13, "IF QYWCTL-PCB-STC NOT = SPACES");
    insertFailed(l, 15, "QYWMAP-LL", "QYWMAP-IO-AREA");
    l(13, "END-IF");
    l(11, "END-IF.");
  } else {
    // Each arm leaves its status test open after the failure report, and the shared END-IF with
    // its period closes whichever was written.
    if (s.web) {
      l(11, "COMPUTE QYWWNQ-GWS-OUTPUT-IO-LL =");
      l.each(13, {"QYWWNQ-GWS-OUT-BLOCK-LENGTH +", "QYWWNQ-GWS-OUT-DATA-AREA-LN + 4 ;"});
      l.each(11, {"END-COMPUTE", "MOVE 0 TO QYWWNQ-GWS-OUTPUT-IO-ZZ", "CALL \"CBLTHQU\" USING QYWHQU-ISRT"});
      l.each(32, {"QYWCTL-PCB", "QYWWNQ-GWS-OUTPUT-IO-AREA"});
      l(11, "IF QYWCTL-PCB-STC NOT = SPACES");
      insertFailed(l, 13, "QYWWNQ-GWS-OUTPUT-IO-LL", "QYWWNQ-GWS-OUTPUT-IO-MSG");
    } else {
      l(11, "CALL \"CBLTHQU\" USING QYWHQU-ISRT");
      l.each(32, {"QYWCTL-PCB", "QYWMAP-IO-AREA", "QYWCTL-WYP-MOD-NAME"});
      l(11, "IF QYWCTL-PCB-STC NOT = SPACES");
      insertFailed(l, 13, "QYWMAP-LL", "QYWMAP-IO-AREA");
    }
    l(11, "END-IF.");
  }
  l.exit("QYWINSERT-MESSAGE");
}

}  // namespace

// The status byte's subscript in the scratch-pad data is its position less
// the header, so a position inside the header would address no byte of the
// data: the run ends before the program gets a line.
void Task_GenAppl::checkSpaStatusPosition() {
  const int32_t position = taskSet.spaPosition();
  // Zero means no status byte and passes. Position 14 would give subscript 0 and is refused; 15 is
  // the first one that addresses data.
  if (position < 1 || position > kSpaHeader) return;
  Cnd_Severe c(modYRBAPIOP, 1, kInternalError);
  c.addInsert("YRBAPIOP");
  c.addInsert("Scratch-pad status byte position inside the header");
  c.trap();
}

void Task_GenAppl::yrbapiop() {
  checkSpaStatusPosition();
  const Switch s = decide(*appl);
  SkeletonLines w{modYRBAPIOP.get()};
  // The writer keeps a reference to w, so w has to be declared first and outlive it.
  Indented l{w};
  dispatch(l, s);
  if (s.immediate) immediateSwitch(l, s);
  if (s.deferred) {
    deferredSwitch(l, s);
    // These sections are performed from the deferred switch alone, so their flags count just when
    // that section is written. messageScreen, for one, can be true in a program without a deferred
    // switch.
    if (s.mapSave) mapSwitchSave(l, s);
    if (s.messageScreen) messageScreen(l, s);
  }
  // Written without a condition, after the sections that may perform it.
  insertMessage(l, s);
}
