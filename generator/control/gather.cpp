// The input-gathering sections of a message-driven program: the scratch-pad
// area of a conversation and the input message read from the I/O PCB (or, for
// a web transaction, the gateway block), and whether the message carries a map.
#include <cstdint>
#include <string>

#include "appl.h"
#include "skeletonlines.h"
#include "taskset.h"

// Writes the three COBOL sections that bring one input message into a generated program. At run
// time they form a chain: the gather section performs the get-message section, which performs the
// I/O PCB section once, or up to twice when a scratch-pad area is in use, and flags in the QYWRTS
// fields carry the outcome back. Two choices shape the text during generation: whether the
// application is a web transaction, and what taskSet says about the scratch-pad area.
ModuleSlot modYRBAPIIP("YRBAPIIP", "J1");

namespace {

// Has to stay equal to WEBTRANS in the program assembly driver, whose enum is local to that file.
constexpr uint8_t kWebTrans = 4;

void gatherInput(SkeletonLines& w, const Tvl_Appl& a) {
  const bool web = a.appType == kWebTrans;
  w.commentBlock(46);
  w.open("QYWGATHER-INPUT");
  w.all({{12, "SET QYWRTS-IN-NO-INPUT-YET TO TRUE"},
         {12, "MOVE ALL \"N\" TO QYWRTS-SSM-IN-STATUS"},
         {12, "SET QYWRTS-IN-WSR-REC-PTR TO NULL"},
         {12, "MOVE ZERO TO QYWRTS-IN-WSR-REC-LEN"}});
  // Both views, map and plain text, are laid over the same buffer, because the kind of message is
  // known only after the read. A web transaction takes its application name from the gateway
  // header further down instead.
  if (!web)
    w.all({{12, "MOVE QYWAPP-APPL-NAME TO QYWRTS-SSM-APPL-NAME"},
           {12, "SET ADDRESS OF QYWMAP-IO-AREA TO QYWRTS-MS-IO-PTR"},
           {12, "SET ADDRESS OF QYWNOMAP-IO-AREA TO QYWRTS-MS-IO-PTR"},
           {12, "MOVE SPACES TO QYWMAP-HEADER"}});
  w.all({{12, "SET QYWRTS-CTL-REQUEST-NULL TO TRUE"},
         {12, "PERFORM QYWGET-INPUT-MESSAGE"},
         {12, "IF QYWRTS-IN-NO-MORE-MSG OR QYWRTS-TERMINATE-ON-ERROR"},
         {14, "GO TO QYWGATHER-INPUT-X"},
         {12, "END-IF"}});
  if (web) {
    // These moves must follow the read: a successful QYWHQU-GU fills QYWLTERM and QYWUSR from the
    // PCB, and here the session id and user key of the gateway header replace them.
    w.all({{12, "SET ADDRESS OF QYWWNQ-GWS-IN-BLOCK TO"},
           {14, "ADDRESS OF QYWWNQ-GWS-INPUT-IO-MSG"},
           {12, "MOVE QYWWNQ-GWS-IN-HEADER TO QYWWNQ-GWS-OUT-HEADER"},
           {12, "MOVE QYWWNQ-GWS-IN-PROG-NAME TO QYWRTS-SSM-APPL-NAME"},
           {12, "MOVE QYWWNQ-GWS-IN-SESSION-ID TO QYWLTERM"},
           {12, "MOVE QYWWNQ-GWS-IN-USER-KEY   TO QYWUSR"}});
    if (a.hasConverse || a.hasFirstUIR()) w(12, "PERFORM QYWLOCATE-SSM-CONTROL-RECORD");
    // The closing CONTINUE carries the period, so the optional PERFORM before it can come or go
    // without breaking the sentence.
    w.all({{12, "PERFORM QYW-CLEAR-WEB-OUTPUT-BUFFER"}, {12, "CONTINUE."}});
  } else {
    w.all({{12, "IF QYWMAP-IS-A-MAP AND"},
           {15, "QYWMAP-Z2 NOT = X\"00\""},
           {14, "SET QYWRTS-IN-MAP TO TRUE"},
           {14, "PERFORM QYWLOCATE-SSM-CONTROL-RECORD"},
           {12, "ELSE"},
           {14, "SET QYWRTS-IN-MSG TO TRUE"}});
    // Written after the ELSE lines and before END-IF, so this flag belongs to the branch for
    // messages without a map.
    if (taskSet.spaPosition() != 0) w(14, "SET QYWCTL-SPABYTE-MAP-HAS-SSM TO TRUE");
    w(12, "END-IF.");
  }
  w.exit("QYWGATHER-INPUT");
}

// One read through QYWGET-FROM-IO-PCB with the given function into the area
// the pointer names; the section is left when the read ended the run.
void readInto(SkeletonLines& w, const char* pointer, const char* function) {
  // The address is set first, since the read delivers into QYWCTL-IO-AREA. On error the text jumps
  // to QYWGET-INPUT-MESSAGE-X, so this helper fits that section alone.
  w(12, std::string("SET ADDRESS OF QYWCTL-IO-AREA TO ") + pointer);
  w(12, std::string("MOVE ") + function + " TO QYWCTL-GET-FUNC");
  w.all({{12, "PERFORM QYWGET-FROM-IO-PCB"},
         {12, "IF QYWRTS-TERMINATE-ON-ERROR"},
         {14, "GO TO QYWGET-INPUT-MESSAGE-X"},
         {12, "END-IF"}});
}

// The first step of a conversation carries no transaction code in the
// message: the code of the scratch-pad area is put in front of the text.
void insertTransactionCode(SkeletonLines& w) {
  // The text is shifted right from its last byte backwards, because source and target overlap;
  // positions 1 to 4 stay in place. With a length of 10 and an insert of 5, bytes 10 to 5 move to
  // 15 to 10, the code fills 5 to 9 and the length becomes 15.
  w.all({{14, "IF QYWCTL-SPA-1ST-TIME"},
         {16, "MOVE QYWCTL-SPA-IO-TRANCODE TO QYWCTL-TRAN-TST-FIELD"},
         // INSPECT TALLYING adds to the item: a program that serves many
         // messages must count each one from zero.
         {16, "MOVE ZERO TO QYWCTL-ADJUST-LEN"},
         {16, "INSPECT QYWCTL-TRAN-TST-FIELD"},
         {20, "TALLYING QYWCTL-ADJUST-LEN"},
         {20, "FOR ALL SPACE AFTER SPACE"},
         {16, "COMPUTE QYWCTL-ADJUST-LEN = 9 - QYWCTL-ADJUST-LEN"},
         {16, "MOVE QYWCTL-MSG-IO-LL TO QYWCTL-FROM-POS"},
         {16, "COMPUTE QYWCTL-TO-POS ="},
         {18, "QYWCTL-FROM-POS + QYWCTL-ADJUST-LEN"},
         {16, "PERFORM UNTIL QYWCTL-FROM-POS < 5"},
         {18, "MOVE QYWCTL-MSG-IO-AREA(QYWCTL-FROM-POS:1)"},
         {20, "TO QYWCTL-MSG-IO-AREA(QYWCTL-TO-POS:1)"},
         {18, "SUBTRACT 1 FROM QYWCTL-FROM-POS"},
         {18, "SUBTRACT 1 FROM QYWCTL-TO-POS"},
         {16, "END-PERFORM"},
         {16, "MOVE QYWCTL-TRAN-TST-FIELD(1:QYWCTL-ADJUST-LEN)"},
         {18, "TO QYWCTL-MSG-IO-AREA(5:QYWCTL-ADJUST-LEN)"},
         {16, "COMPUTE QYWCTL-MSG-IO-LL ="},
         {18, "QYWCTL-MSG-IO-LL + QYWCTL-ADJUST-LEN"},
         {14, "END-IF"}});
}

void getInputMessage(SkeletonLines& w) {
  w.commentBlock(47);
  w.open("QYWGET-INPUT-MESSAGE");
  if (taskSet.usesSPA()) {
    readInto(w, "QYWRTS-SPA-PTR", "QYWHQU-GU");
    // Data of LOW-VALUES marks the first step of a conversation. The status test catches "QC",
    // which the read section does not treat as an error, and leaves before the transaction code is
    // stored.
    w.all({{12, "COMPUTE QYWCTL-SPA-IO-LEN ="},
           {14, "QYWCTL-SPA-IO-LL - LENGTH OF QYWCTL-SPA-IO-HEADER"},
           {12, "IF QYWCTL-SPA-IO-DATA = LOW-VALUES"},
           {14, "SET QYWCTL-SPA-1ST-TIME TO TRUE"},
           {14, "MOVE SPACES TO QYWCTL-SPA-IO-DATA"},
           {12, "ELSE"},
           {14, "SET QYWCTL-SPA-NOT-1ST-TIME TO TRUE"},
           {12, "END-IF"},
           {12, "IF QYWPCB-STC-0 NOT = SPACES"},
           {14, "GO TO QYWGET-INPUT-MESSAGE-X"},
           {12, "END-IF"},
           {12, "MOVE QYWCTL-SPA-IO-TRANCODE TO QYWSEGTR QYWRTS-TRANSACTION"}});
    readInto(w, "QYWRTS-MS-IO-PTR", "QYWHQU-GN");
    // "QD" means that no text segment followed the scratch-pad area, so a message of just a header
    // is built. Otherwise the lines of insertTransactionCode fall into the ELSE branch that the
    // next END-IF closes.
    w.all({{12, "IF QYWPCB-STC-0 = \"QD\""},
           {14, "MOVE LENGTH OF QYWNOMAP-HEADER TO QYWNOMAP-LL"},
           {14, "MOVE ZERO TO QYWNOMAP-ZZ-BIN"},
           {14, "MOVE QYWCTL-SPA-IO-TRANCODE TO QYWNOMAP-TRANCODE"},
           {12, "ELSE"}});
    insertTransactionCode(w);
    w(12, "END-IF.");
  } else {
    readInto(w, "QYWRTS-MS-IO-PTR", "QYWHQU-GU");
    w.all({{12, "IF QYWPCB-STC-0 = SPACES"},
           {14, "MOVE QYWCTL-MSG-IO-TRANCODE TO QYWSEGTR QYWRTS-TRANSACTION"},
           {12, "END-IF."}});
  }
  w.exit("QYWGET-INPUT-MESSAGE");
}

void getFromIoPcb(SkeletonLines& w) {
  w.commentBlock(48);
  w.open("QYWGET-FROM-IO-PCB");
  // Blank, "QC" and "QD" are normal outcomes; other status codes are reported as error 9003.
  w.all({{12, "CALL \"CBLTHQU\" USING QYWCTL-GET-FUNC"},
         {33, "QYWPCB-IO-0"},
         {33, "QYWCTL-IO-AREA"},
         {12, "IF QYWPCB-STC-0 NOT = SPACES AND"},
         {15, "QYWPCB-STC-0 NOT = \"QC\" AND"},
         {15, "QYWPCB-STC-0 NOT = \"QD\""},
         {14, "MOVE 0 TO QYWCTL-WORK-PCB-NUM"},
         {14, "MOVE 9003 TO QYWRTS-ERROR-NUM"}});
  w(14, named("CALL \"", taskSet.uqkSVC, "\" USING QYWRTS-CONTROL-BLOCK"));
  // BY CONTENT hands over a copy of the PCB. The phrase holds for later arguments too, hence the
  // explicit BY REFERENCE. Task, terminal and user are taken on a QYWHQU-GU alone, as a QYWHQU-GN
  // continues the same message.
  w.all({{36, "QYWRTS-ERROR-REQUEST-BLOCK"},
         {36, "QYWCTL-GET-FUNC"},
         {36, "BY CONTENT QYWPCB-IO-0"},
         {36, "BY REFERENCE QYWCTL-WORK-PCB-NUM"},
         {14, "GO TO QYWGET-FROM-IO-PCB-X"},
         {12, "END-IF"},
         {12, "IF QYWPCB-STC-0 = \"QC\""},
         {14, "SET QYWRTS-IN-NO-MORE-MSG TO TRUE"},
         {12, "END-IF"},
         {12, "IF QYWPCB-STC-0 = SPACES AND"},
         {15, "QYWCTL-GET-FUNC = QYWHQU-GU"},
         {14, "MOVE QYWPCB-MSGNO-0 TO QYWRTS-TASKID"},
         {14, "MOVE QYWPCB-LTERM-0 TO QYWLTERM"},
         {14, "MOVE QYWPCB-USER-0  TO QYWUSR"},
         {37, "QYWUSRID"},
         {12, "END-IF."}});
  w.exit("QYWGET-FROM-IO-PCB");
}

}  // namespace

void Task_GenAppl::yrbapiip() {
  SkeletonLines w{modYRBAPIIP.get()};
  gatherInput(w, *appl);
  getInputMessage(w);
  getFromIoPcb(w);
}
