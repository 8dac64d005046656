// The print sections of the message-format variant: a map goes out as one
// message on the destination's alternate output PCB, and the printer is
// positioned with bypass records (a form feed, or a run of new lines).
#include <initializer_list>
#include <string>

#include "codegen.h"
#include "module.h"
#include "printrows.h"
#include "taskset.h"

extern ModuleSlot modYRBMPLPR;

namespace {

constexpr unsigned long kOnlineComment = 235, kPrepComment = 236, kFloatComment = 237, kFixedComment = 238,
                        kFormFeedComment = 239, kSkipComment = 240, kCloseComment = 241, kPurgeComment = 242;

using printrows::Writer;

// CALL "CBLTHQU" with the function on the CALL's line and each argument on a
// line of its own, 21 blanks further.
void databaseCall(Writer& l, size_t blanks, const std::string& function, std::initializer_list<const char*> args) {
  l(blanks, "CALL \"CBLTHQU\" USING " + function);
  for (const char* a : args) l(blanks + 21, a);
}

// The runtime's check of the call just made: it reads the PCB's status and
// reports a failure; the program goes to its termination when asked to.
// `ioArea` empty: the call had none. `before` runs ahead of the jump.
void statusCheck(Writer& l, size_t blanks, const std::string& function, const std::string& ioArea,
                 const char* before = nullptr, bool endSentence = false) {
  l(blanks, "MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM");
  if (ioArea.empty())
    l.runtimeCall(blanks, {"QYWRTS-REQUEST-BLOCK", "QYWMSGQ-QYWPRINT-CONTROL", function, "QYWPCB-TP-ALT"});
  else
    l.runtimeCall(blanks, {"QYWRTS-REQUEST-BLOCK", "QYWMSGQ-QYWPRINT-CONTROL", function, "QYWPCB-TP-ALT", ioArea});
  l.terminateTest(blanks, before, endSentence);
}

// The bypass record through the map group's bypass descriptor.
void insertBypass(Writer& l, size_t blanks) {
  databaseCall(l, blanks, "QYWHQU-ISRT", {"QYWPCB-TP-ALT", "QYWWYP-BYPASS-IO-AREA", "QYWWYP-BYPASS-MODNAME"});
  statusCheck(l, blanks, "QYWHQU-ISRT", "QYWPRTMAP-HEADER");
}

// Points the alternate PCB at the requested destination and finds its line count.
void takeDestination(Writer& l) {
  l(11, "SET ADDRESS OF QYWPCB-TP-ALT TO QYWMSR-DEST-PCB");
  l(11, "MOVE QYWMSR-DEST-NAME TO QYWMSGQ-QYWPRINT-QYWDESTP");
  l(36, "QYWCURRENT-DEST");
  l(11, "PERFORM QYWSET-LINECNT-DEST");
}

}  // namespace

void Task_GenMapGroup::genMspWypPrintLogic() {
  Writer l(modYRBMPLPR);

  l.section(kOnlineComment, "QYWPRINT-ONLINE", [&] {
    takeDestination(l);
    l(11, "PERFORM QYWPRINT-PREP-MSGQ");
    l(11, "IF QYWMSR-SET-PAGE");
    l(13, "SET QYWMSR-NO-SET-PAGE TO TRUE");
    l(13, "PERFORM QYWPRINT-WYP-FORM-FEED");
    l(11, "END-IF");
    l(11, "IF QYWMPC-FLOATING");
    l(13, "PERFORM QYWPOSITION-WYP-FLOAT-MAP");
    l(11, "ELSE");
    l(13, "PERFORM QYWPOSITION-WYP-FIXED-MAP");
    l(11, "END-IF");
    databaseCall(l, 11, "QYWHQU-ISRT", {"QYWPCB-TP-ALT", "QYWPRTMAP-IO-AREA", "QYWMAP-MODNAME"});
    statusCheck(l, 11, "QYWHQU-ISRT", "QYWPRTMAP-IO-AREA");
    l(11, "PERFORM QYWPURGE-MSGQ-QYWPRINT");
    l(11, "COMPUTE QYWPRINT-LAST-LINE-PRINTED  =");
    l(19, "QYWMPC-ROWS + QYWPRINT-LAST-LINE-PRINTED");
    l(11, "PERFORM QYWADJUST-CURRENT-ROW-COUNT.");
  });

  l.section(kPrepComment, "QYWPRINT-PREP-MSGQ", [&] {
    l(11, "MOVE QYWRTS-MSGQ-PREP TO QYWRTS-MSGQ-SVCS-NUM");
    l.runtimeCall(11, {"QYWRTS-MSGQ-REQUEST-BLOCK", "QYWMSGQ-QYWPRINT-CONTROL", "QYWPCB-TP-ALT"});
    l.terminateTest(11);
    l(11, "IF QYWRTS-MSGQ-PURG");
    l(13, "PERFORM QYWPURGE-MSGQ-QYWPRINT");
    l(11, "END-IF");
    l(11, "IF QYWRTS-MSGQ-CHNG");
    databaseCall(l, 13, "QYWHQU-CHNG", {"QYWPCB-TP-ALT", "QYWMSGQ-QYWPRINT-QYWDESTP"});
    // A destination the change failed for leaves the table again: it is the
    // entry the line-count search has just added.
    statusCheck(l, 13, "QYWHQU-CHNG", "QYWMSGQ-QYWPRINT-QYWDESTP", "SUBTRACT 1 FROM QYWLINECNT-CURRENT-SIZE");
    l(11, "END-IF.");
  });

  l.section(kFloatComment, "QYWPOSITION-WYP-FLOAT-MAP", [&] {
    l(11, "PERFORM QYWCALC-SKIP-TO-FLOAT-START");
    l(11, "IF QYWPRINT-SKIP-COUNT < ZERO");
    l(13, "EVALUATE TRUE");
    l(15, "WHEN QYWLAST-MAP-WAS-FIXED");
    l(17, "PERFORM QYWPRINT-WYP-FORM-FEED");
    l(17, "PERFORM QYWCALC-SKIP-TO-FLOAT-START");
    l(15, "WHEN OTHER");
    l(17, "PERFORM QYWCOMPUTE-REMAINING-FLOAT");
    l(17, "IF QYWMPC-ROWS > QYWFLOAT-AREA-REMAINING");
    l(19, "PERFORM QYWPRINT-WYP-FORM-FEED");
    l(19, "PERFORM QYWCALC-SKIP-TO-FLOAT-START");
    l(17, "ELSE");
    l(19, "MOVE ZERO TO QYWPRINT-SKIP-COUNT");
    l(17, "END-IF");
    l(13, "END-EVALUATE");
    l(11, "END-IF");
    l(11, "PERFORM QYWPRINT-WYP-SKIP-LINES");
    l(11, "SET QYWLAST-MAP-WAS-NOT-FIXED TO TRUE.");
  });

  l.section(kFixedComment, "QYWPOSITION-WYP-FIXED-MAP", [&] {
    l(11, "PERFORM QYWCALC-SKIP-TO-MAP-START");
    l(11, "IF QYWPRINT-SKIP-COUNT < ZERO");
    l(13, "PERFORM QYWPRINT-WYP-FORM-FEED");
    l(13, "PERFORM QYWCALC-SKIP-TO-MAP-START");
    l(11, "END-IF");
    l(11, "PERFORM QYWPRINT-WYP-SKIP-LINES");
    l(11, "SET QYWLAST-MAP-WAS-FIXED TO TRUE.");
  });

  l.section(kFormFeedComment, "QYWPRINT-WYP-FORM-FEED", [&] {
    l(11, "SET QYWWYP-BYPASS-FORM-FEED TO TRUE");
    l(11, "MOVE +5 TO QYWWYP-BYPASS-LL");
    l(11, "MOVE LOW-VALUES TO QYWWYP-BYPASS-ZZ");
    insertBypass(l, 11);
    l(11, "PERFORM QYWPURGE-MSGQ-QYWPRINT");
    l(11, "SET QYWPRINT-TOP-OF-PAGE TO TRUE.");
  });

  l.section(kSkipComment, "QYWPRINT-WYP-SKIP-LINES", [&] {
    l(11, "IF QYWPRINT-SKIP-COUNT > ZERO");
    l(13, "COMPUTE QYWWYP-BYPASS-LL");
    l(19, "= LENGTH OF QYWWYP-BYPASS-HEADER");
    l(19, "+ QYWPRINT-SKIP-COUNT");
    l(13, "SET QYWWYP-BYPASS-NEW-LINE TO TRUE");
    l(13, "MOVE LOW-VALUES TO QYWWYP-BYPASS-ZZ");
    insertBypass(l, 13);
    l(13, "PERFORM QYWPURGE-MSGQ-QYWPRINT");
    l(13, "ADD QYWPRINT-SKIP-COUNT TO QYWPRINT-LAST-LINE-PRINTED");
    l(13, "PERFORM QYWADJUST-CURRENT-ROW-COUNT");
    l(11, "END-IF.");
  });

  l.section(kCloseComment, "QYWCLOSE-MSGQ-QYWPRINT", [&] {
    takeDestination(l);
    l(11, "PERFORM QYWPRINT-WYP-FORM-FEED");
    l(11, "PERFORM QYWPURGE-MSGQ-QYWPRINT");
    l(11, "SET QYWLINECNT-CLOSED(QYWLINECNT-CURRENT-INDEX) TO TRUE.");
  });

  l.section(kPurgeComment, "QYWPURGE-MSGQ-QYWPRINT", [&] {
    databaseCall(l, 11, "QYWHQU-PURG", {"QYWPCB-TP-ALT"});
    statusCheck(l, 11, "QYWHQU-PURG", "", nullptr, true);
  });
}
