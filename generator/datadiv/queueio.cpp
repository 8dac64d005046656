// The procedure part of sequential-database files and message queues: every
// request is a call of the database interface through the file's PCB,
// followed by a call of the runtime services that checks its result. The
// message queues get a close section per file and their ADD, CLOSE and SCAN
// bodies; the sequential-database files their open sections per direction,
// their soft and hard close sections and the same three bodies.
#include <string>

#include "appl.h"
#include "fileio.h"
#include "module.h"
#include "parts.h"
#include "queueblocks.h"
#include "records.h"
#include "taskset.h"

// Generates the COBOL statements that read, write, open and close message queues and
// sequential-database files. The option functions choose a body by the process's option, while the
// Close and Open methods emit the sections that those bodies PERFORM. A body makes the database
// call, then hands the same function code, PCB and area to the runtime services for checking. For
// sequential-database files, programs coordinate through the shared block of a PCB: its open id
// shows whether a file's opening is still current, and its use count decides whether a soft close
// really closes.
extern ModuleSlot modYRBRCMCL, modYRBRCMPR, modYRBRCGOP, modYRBRCGCL, modYRBRCGPR;

using fileio::genName;
using fileio::Lines;
using std::string;

namespace {

// The text is 21 characters long with its closing blank. Further arguments therefore stand 21
// columns right of the CALL, 32 for a call at 11 and 34 for one at 13, and line up under the
// first.
const string kThqu = "CALL \"CBLTHQU\" USING ";

// ---- message queues ----

// The PCB mask a queue sends through. A queue without a PCB number uses the
// I/O PCB: the linkage defines no terminal mask numbered 0.
string queuePcb(const Tvl_File& f) {
  // Numbers 1 and 2 have masks with names of their own; from 3 on the number goes into the name,
  // so 5 gives QYWPCB-TP-5.
  const int32_t n = f.pcbNumber;
  if (n == 0) return "QYWPCB-IO-0";
  if (n == 1) return "QYWPCB-MOD-ALT-1";
  if (n == 2) return "QYWPCB-MOD-EXPRESS-2";
  return "QYWPCB-TP-" + std::to_string(n);
}

bool hasQueueCloseSection(const Tvl_File& f) {
  // genMsgqAddOption applies the same PCB number test before it writes a PERFORM of the close
  // section. The two must agree, or the PERFORM would name a section that does not exist.
  return queueblocks::fileTakesPart(f, true) && !f.parameterMark && f.pcbNumber != 0;
}

void genMsgqCloseSection(const Tvl_File& f) {
  Lines w{modYRBRCMCL, 10};
  const string F = genName(f), pcb = queuePcb(f);
  w.commentBlock(370, f.genName());
  w(7, "QYWCLOSE-" + F + " SECTION.");
  w(11, kThqu + "QYWHQU-PURG");
  w(32, pcb);
  // The service number must be set before the call, since the request block is how the runtime
  // learns which service is wanted. The other calls of the runtime services here follow the same
  // order.
  w(11, "MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM");
  w.call(11, 33, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + F + "-CONTROL", "QYWHQU-PURG", pcb});
  w.all({{11, "IF QYWRTS-TERMINATE"}, {13, "GO TO QYWTERMINATE"}, {11, "END-IF."}});
  w(7, "QYWCLOSE-" + F + "-X.");
  w(11, "EXIT.");
  w.blank();
}

// GU or GN on the I/O PCB into the record's message area, and its check;
// `indent` is 11 or, inside the test of a multiple-segment queue, 13.
void queueRead(Lines& w, size_t indent, const string& F, const string& R, const string& code, bool user) {
  const string io = "QYWMSQ-" + R + "-IO";
  w(indent, kThqu + code);
  w(indent + 21, "QYWPCB-IO-0");
  w(indent + 21, io);
  // Terminal and user are taken over with GU, which starts a new message. GN fetches a further
  // segment of the same message, so the values from its GU still hold.
  if (user) {
    w(indent, "MOVE QYWPCB-LTERM-0 TO QYWLTERM");
    w(indent, "MOVE QYWPCB-USER-0  TO QYWUSR");
    // A second receiving field of the MOVE above, not a statement of its own; 23 columns put it
    // under QYWUSR.
    w(indent + 23, "QYWUSRID");
  }
  w(indent, "MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM");
  w.call(indent, indent + 22, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + F + "-CONTROL", code, "QYWPCB-IO-0", io});
}

void genMsgqScanOption(const Tvl_Record& r, const Tvl_File& f) {
  Lines w{modYRBRCMPR, 100};
  const string F = genName(f), R = genName(r);
  if (f.fileKind == fileio::kSingleMsgq) {
    queueRead(w, 11, F, R, "QYWHQU-GU", true);
    w.all({{11, "IF QYWRTS-TERMINATE"}, {13, "GO TO QYWTERMINATE"}, {11, "END-IF."}});
  } else {
    // For a multiple-segment queue the choice between GN and GU falls at run time: the preparing
    // service sets the condition QYWRTS-MSGQ-GN, and so must run before the test.
    w(11, "MOVE QYWRTS-MSGQ-PREP TO QYWRTS-MSGQ-SVCS-NUM");
    w.call(11, 33, {"QYWRTS-MSGQ-REQUEST-BLOCK", "QYWFILE-" + F + "-CONTROL", "QYWPCB-IO-0"});
    w.terminateTest(11);
    w(11, "IF QYWRTS-MSGQ-GN");
    queueRead(w, 13, F, R, "QYWHQU-GN", false);
    w.terminateTest(13);
    w(11, "ELSE");
    queueRead(w, 13, F, R, "QYWHQU-GU", true);
    w.terminateTest(13);
    w(11, "END-IF.");
  }
  // The received length includes the 12 header bytes in front of the record, so a -LEN of 92 sets
  // the length symbol to 80.
  if (r.varLengthSymbol) {
    w(11, "COMPUTE " + r.varLengthSymbol->qualSymIndex(nullptr).str() + " =");
    w(12, "QYWMSQ-" + R + "-LEN - 12");
  }
}

// Sets the message length, lets the runtime prepare the queue, ends the earlier message or changes
// the destination where asked, and then inserts. The order matters, as the purge and change
// conditions are tested right after the preparing call and the insert must go to the final
// destination.
void genMsgqAddOption(const Tvl_Record& r, const Tvl_File& f, const Tvl_Process& p) {
  Lines w{modYRBRCMPR, 200};
  const string F = genName(f), R = genName(r), P = genName(p), pcb = queuePcb(f);
  // The length can be computed from a count only when both the counting item and the item that
  // occurs are known; otherwise the length symbol or the maximum size decides.
  const bool counted = r.numOccursItem && r.occurringItem;
  const Tvl_Symbol* v = r.varLengthSymbol;
  if (counted) {
    // With a fixed part of 40 bytes and 3 occurrences of 20, -LEN becomes 40 + 12 + 60 = 112. A
    // length symbol then gets 100, and the next step computes the same 112 from it.
    w(11, "COMPUTE QYWMSQ-" + R + "-LEN =");
    w(12, std::to_string(r.recordFixedSize + 12));
    w(12, "+ " + r.numOccursItem->qualName().str());
    w(12, "* LENGTH OF");
    w(14, r.occurringItem->qualName().str());
    if (v) {
      w(11, "COMPUTE " + v->qualSymIndex(nullptr).str() + " =");
      w(12, "QYWMSQ-" + R + "-LEN - 12");
    }
  }
  if (v) {
    w(11, "COMPUTE QYWMSQ-" + R + "-LEN =");
    w(11, v->qualSymIndex(nullptr).str() + " + 12");
  }
  if (counted || v) {
    // Stops a message longer than its storage before it is sent. For a record of 100 bytes the
    // limit is 112: a -LEN of 113 reports error 0132 and ends the program.
    w(11, "IF QYWMSQ-" + R + "-LEN >");
    w(13, "LENGTH OF " + R + " OF");
    w(13, "QYWMSQ-" + R + "-GP + 12");
    w(13, "MOVE 0132 TO QYWRTS-ERROR-NUM");
    w.call(13, 35, {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWMSQ-" + R + "-IO"});
    w(13, "GO TO QYWTERMINATE");
    w(11, "END-IF.");
  } else {
    // A record of constant length needs no check, since its length is known at generation: 100
    // bytes give 112.
    w(11, "COMPUTE QYWMSQ-" + R + "-LEN = " + std::to_string(r.recordMaxSize + 12));
  }
  w(11, "MOVE QYWRTS-MSGQ-PREP TO QYWRTS-MSGQ-SVCS-NUM");
  w.call(11, 33, {"QYWRTS-MSGQ-REQUEST-BLOCK", "QYWFILE-" + F + "-CONTROL", pcb});
  w.all({{11, "IF QYWRTS-TERMINATE"}, {14, "GO TO QYWTERMINATE"}, {11, "END-IF"}});
  // A queue without a PCB number has no close section to purge or end with.
  const bool closes = f.pcbNumber != 0;
  // The purge stands before the change and the insert, so it ends what was inserted earlier and
  // not the message about to be sent. On a hard error the jump leaves out the insert.
  if (closes && f.fileKind == fileio::kMultiMsgq)
    w.all({{11, "IF QYWRTS-MSGQ-PURG"},
           {13, "PERFORM QYWCLOSE-" + F},
           {13, "IF QYWSTA-" + F + "-HRD"},
           {15, "GO TO QYWADD-" + P + "-ERR"},
           {13, "END-IF"},
           {11, "END-IF."}});
  w(11, "IF QYWRTS-MSGQ-CHNG");
  w(13, kThqu + "QYWHQU-CHNG");
  w(34, pcb);
  w(34, "QYWFILE-" + F + "-QYWDEST");
  w(13, "MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM");
  w.call(13, 35, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + F + "-CONTROL", "QYWHQU-CHNG", pcb, "QYWFILE-" + F + "-QYWDEST"});
  w.terminateTest(13);
  w.all({{13, "IF QYWSTA-" + F + "-HRD"}, {15, "GO TO QYWADD-" + P + "-ERR"}, {13, "END-IF"}, {11, "END-IF"}});
  // Taken from the field at run time and not from a literal, so the message carries the same
  // destination that the change call was given.
  w(11, "MOVE QYWFILE-" + F + "-QYWDEST TO");
  w(13, "QYWMSQ-" + R + "-TX");
  w(11, kThqu + "QYWHQU-ISRT");
  w(32, pcb);
  w(32, "QYWMSQ-" + R + "-IO");
  w(11, "MOVE QYWRTS-MSGQ-ERR TO QYWRTS-SVCS-NUM");
  w.call(11, 33, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + F + "-CONTROL", "QYWHQU-ISRT", pcb, "QYWMSQ-" + R + "-IO"});
  w.all({{11, "IF QYWRTS-TERMINATE"}, {13, "GO TO QYWTERMINATE"}, {11, "END-IF."}});
  // Each single-segment message ends right after its insert.
  if (closes && f.fileKind == fileio::kSingleMsgq && !taskSet.useQuickway())
    w.all({{11, "IF NOT QYWSTA-" + F + "-HRD"}, {13, "PERFORM QYWCLOSE-" + F}, {11, "END-IF."}});
  // Target of the error jumps, and therefore the last line of the body. The name comes from the
  // process and not from the record, so two processes that add the same record do not clash.
  w(7, "QYWADD-" + P + "-ERR.");
}

// ---- sequential-database files ----

string pcbNumberOf(const Tvl_File& f) { return std::to_string(f.pcb ? f.pcb->number : f.pcbNumber); }

// The I/O area of a record at `indent`: a variable record's -IO area, a fixed
// record inside its record group.
void ioArea(Lines& w, size_t indent, const Tvl_Record& r) {
  const string R = genName(r);
  if (r.varLengthSymbol || r.numOccursItem) {
    w(indent, "QYWPLQ-" + R + "-IO");
  } else {
    w(indent, R + " OF");
    w(indent, "QYWPLQ-" + R + "-GP");
  }
}

// The database call `code` through the file's PCB, the check of its result
// with the PCB and file blocks, and the termination test.
void pludRequest(Lines& w, const Tvl_Record& r, const Tvl_File& f, const string& code, const string& request) {
  const string n = pcbNumberOf(f), F = genName(f);
  // Noted in the shared block before the call, because the check that follows receives that block.
  w(11, "MOVE \"" + request + "\" TO QYWFILEX-" + n + "PLUD-REQUEST");
  w(11, kThqu + code);
  w(32, "QYWPCB-" + n);
  ioArea(w, 32, r);
}

// Kept apart from pludRequest so that a body can put statements between call and check: SCAN
// derives the length symbol there, and ADD restores the end mark.
void pludCheck(Lines& w, const Tvl_Record& r, const Tvl_File& f, const string& code) {
  const string n = pcbNumberOf(f), F = genName(f);
  w(11, "MOVE QYWRTS-PLUD-ERR TO QYWRTS-SVCS-NUM");
  w.call(11, 33, {"QYWRTS-REQUEST-BLOCK", "QYWFILEX-" + n + "PLUD-CONTROL", "QYWFILE-" + F + "-CONTROL", code,
                  "QYWPCB-" + n});
  ioArea(w, 33, r);
  w.all({{11, "IF QYWRTS-TERMINATE"}, {14, "GO TO QYWTERMINATE"}, {11, "END-IF"}});
}

// Opens when the file is closed or its id is out of date. If the file holds id 3 and another
// program's hard close has raised the shared id to 4, the file still says open but is opened
// again. `letter` must be one that a Direction carries, as it completes the section name.
void openWhenNeeded(Lines& w, const Tvl_File& f, char letter) {
  const string n = pcbNumberOf(f), F = genName(f);
  w.all({{11, "IF QYWFILE-" + F + "-CLOSED"},
         {13, "OR QYWFILEX-" + n + "PLUD-OPEN-ID NOT ="},
         {13, "QYWFILE-" + F + "-OPEN-ID"},
         {13, "PERFORM QYWOPEN" + string(1, letter) + "-" + F},
         {11, "END-IF"}});
}

void genPludScanOption(const Tvl_Record& r, const Tvl_File& f) {
  Lines w{modYRBRCGPR, 100};
  const string R = genName(r);
  const bool fixed = !(r.varLengthSymbol || r.numOccursItem);
  // Sets the mark afresh before the read, so that a read running past the record shows as a
  // changed mark.
  if (fixed) w(11, "MOVE \"*END\" TO QYWPLQ-" + R + "-END");
  openWhenNeeded(w, f, 'I');
  pludRequest(w, r, f, "QYWHQU-GN", "READ");
  if (r.varLengthSymbol) {
    w(11, "COMPUTE " + r.varLengthSymbol->qualSymIndex(nullptr).str() + " =");
    // The length field counts its own two bytes, so a -LEN of 82 sets the symbol to 80.
    w(13, "QYWPLQ-" + R + "-LEN - 2");
  }
  pludCheck(w, r, f, "QYWHQU-GN");
}

void genPludAddOption(const Tvl_Record& r, const Tvl_File& f) {
  Lines w{modYRBRCGPR, 200};
  const string R = genName(r);
  const Tvl_Symbol* v = r.varLengthSymbol;
  if (r.numOccursItem) {
    w(11, "COMPUTE QYWPLQ-" + R + "-LEN =");
    // With a fixed part of 40 bytes and 3 occurrences of 20, -LEN becomes 42 + 60 = 102, and a
    // length symbol gets 100.
    w(13, std::to_string(r.recordFixedSize + 2) + "  +");
    w(13, r.numOccursItem->qualName().str() + " *");
    w(13, "LENGTH OF");
    // A count without its occurring item counts the record's fixed part only.
    w(15, r.occurringItem ? r.occurringItem->qualName().str() : R);
    if (v) {
      w(11, "COMPUTE " + v->qualSymIndex(nullptr).str() + " =");
      w(13, "QYWPLQ-" + R + "-LEN - 2");
    }
  } else if (v) {
    w(11, "COMPUTE QYWPLQ-" + R + "-LEN =");
    w(13, v->qualSymIndex(nullptr).str() + " + 2");
  }
  const bool fixed = !(v || r.numOccursItem);
  if (!fixed) {
    // Two bytes for the length field are allowed on top of the record: for a record of 100 bytes,
    // 102 passes and 103 ends the program with error 0132 before anything is opened or written.
    w.all({{11, "IF QYWPLQ-" + R + "-LEN >"}, {13, "LENGTH OF " + R + " OF"}, {13, "QYWPLQ-" + R + "-GP + 2"},
           {13, "MOVE 0132 TO QYWRTS-ERROR-NUM"}});
    w.call(13, 35, {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWPLQ-" + R + "-LEN"});
    w.all({{13, "GO TO QYWTERMINATE"}, {11, "END-IF"}});
  } else {
    // The mark behind a fixed record is cleared for the time of the write and put back right after
    // the call, before the check.
    w(11, "MOVE LOW-VALUES TO QYWPLQ-" + R + "-END");
  }
  openWhenNeeded(w, f, 'O');
  pludRequest(w, r, f, "QYWHQU-ISRT", "WRITE");
  if (fixed) w(11, "MOVE \"*END\" TO QYWPLQ-" + R + "-END");
  pludCheck(w, r, f, "QYWHQU-ISRT");
}

// What differs between the two open sections: `letter` goes into the section name, `word` into the
// comment head, `shared` is the ending of an 88 name in the shared block, and `code` is the open
// status and the tail of the OPEN request.
struct Direction {
  char letter;
  const char *word, *shared, *code;
};
constexpr Direction kInput{'I', "INPUT", "INPUT", "I"}, kOutput{'O', "OUTPUT", "EXTEND", "EX"};

void genPludOpenSection(const Tvl_File& f, const Direction& d) {
  Lines w{modYRBRCGOP, 10};
  const string n = pcbNumberOf(f), F = genName(f), x = "QYWFILEX-" + n + "PLUD-";
  const string section = "QYWOPEN" + string(1, d.letter) + "-" + F;
  // Written out by hand because comment text 368 takes two inserts, the direction and the file;
  // the site is advanced for each of the three lines.
  gen.CommentSeparator(w.m, w.site++);
  gen.Comment(w.m, w.site++, 368) << AString(d.word) << f.genName();
  gen.endLine();
  gen.CommentSeparator(w.m, w.site++);
  w(7, section + " SECTION.");
  // A shared block that describes another PCB, or nothing yet, takes over the file's -COMMON part
  // and starts at open id 0.
  w.all({{11, "IF " + x + "PCB NOT ="},
         {14, "QYWFILE-" + F + "-PCB"},
         {13, "MOVE QYWFILE-" + F + "-COMMON"},
         {15, "TO " + x + "COMMON"},
         {13, "MOVE 0 TO " + x + "OPEN-ID"},
         {11, "END-IF"},
         {11, "IF " + x + "ATTRIBUTES NOT ="},
         {14, "QYWFILE-" + F + "-ATTRIBUTES"},
         {13, "MOVE 0128 TO QYWRTS-ERROR-NUM"}});
  w.call(13, 35, {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWFILE-" + F + "-NAME"});
  w.all({{13, "IF QYWRTS-TERMINATE"}, {16, "GO TO QYWTERMINATE"}, {13, "END-IF"}, {11, "END-IF"},
         {11, "IF " + x + d.shared}, {13, "PERFORM QYWCLOSE-" + F + "-HARD"}});
  w.terminateTest(13);
  w.all({{11, "END-IF"},
         {11, "IF " + x + "CLOSED"},
         {13, "MOVE \"OPEN" + string(d.code) + "\" TO " + x + "REQUEST"},
         {13, kThqu + "QYWHQU-OPEN"},
         {34, "QYWPCB-" + n},
         {13, "MOVE QYWRTS-PLUD-ERR TO QYWRTS-SVCS-NUM"}});
  w.call(13, 35, {"QYWRTS-REQUEST-BLOCK", x + "CONTROL", "QYWFILE-" + F + "-CONTROL", "QYWHQU-OPEN", "QYWPCB-" + n});
  w.terminateTest(13);
  // A failed open jumps past the statements below, so the file's open status and open id stay as
  // they were.
  w.all({{13, "IF QYWSTA-" + F + "-ERR"},
         {15, "GO TO " + section + "-X"},
         {13, "END-IF"},
         {13, "MOVE \"" + string(d.code) + "\" TO QYWFILE-" + F + "-OPEN-STATUS"},
         {13, "MOVE QYWFILE-" + F + "-COMMON"},
         {15, "TO " + x + "COMMON"},
         {13, "MOVE +0 TO " + x + "USE-COUNT"},
         {11, "END-IF"},
         {11, "ADD +1 TO " + x + "USE-COUNT"},
         {11, "MOVE \"" + string(d.code) + "\" TO QYWFILE-" + F + "-OPEN-STATUS"},
         {11, "MOVE " + x + "OPEN-ID"},
         {13, "TO QYWFILE-" + F + "-OPEN-ID."},
         {7, section + "-X."},
         {11, "EXIT."}});
  w.blank();
}

// The soft section is written when `called` is set, the hard section in either case, so a PERFORM
// of the hard section finds its target.
void genPludCloseFile(const Tvl_File& f, bool called) {
  Lines w{modYRBRCGCL, 10};
  const string n = pcbNumberOf(f), F = genName(f), x = "QYWFILEX-" + n + "PLUD-";
  if (called) {
    w.commentBlock(365, f.genName());
    w.all({{7, "QYWCLOSE-" + F + "-SOFT SECTION."},
           {11, "MOVE \"C\" TO QYWFILE-" + F + "-OPEN-STATUS"},
           {11, "IF " + x + "OPEN-ID ="},
           {13, "QYWFILE-" + F + "-OPEN-ID"},
           {13, "IF " + x + "USE-COUNT > +1"},
           {15, "SUBTRACT +1 FROM " + x + "USE-COUNT"},
           {13, "ELSE"},
           {15, "PERFORM QYWCLOSE-" + F + "-HARD"},
           {15, "IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE"},
           {17, "GO TO QYWTERMINATE"},
           {15, "END-IF"},
           {13, "END-IF"},
           {11, "END-IF."},
           {7, "QYWCLOSE-" + F + "-SOFT-X."},
           {11, "EXIT."}});
  }
  // Gives the hard section the same sites whether or not a soft section came before it.
  w.site = 40;
  w.commentBlock(366, f.genName());
  w.all({{7, "QYWCLOSE-" + F + "-HARD SECTION."},
         {11, "MOVE \"C\" TO QYWFILE-" + F + "-OPEN-STATUS"},
         {23, x + "OPEN-STATUS"},
         {11, "ADD 1 TO " + x + "OPEN-ID"},
         {11, "MOVE 0 TO " + x + "USE-COUNT"},
         {11, "MOVE \"CLOSE\" TO " + x + "REQUEST"},
         {11, kThqu + "QYWHQU-CLSE"},
         {32, "QYWPCB-" + n},
         {11, "MOVE QYWRTS-PLUD-ERR TO QYWRTS-SVCS-NUM"}});
  w.call(11, 33, {"QYWRTS-REQUEST-BLOCK", x + "CONTROL", "QYWFILE-" + F + "-CONTROL", "QYWHQU-CLSE", "QYWPCB-" + n + "."});
  w.all({{7, "QYWCLOSE-" + F + "-HARD-X."}, {11, "EXIT."}});
  w.blank();
}

// The filter shared by the open and close sections, so both are generated for the same choice of
// files.
template <class F>
void forEachPludFile(F&& write) {
  for (auto* fn = seqFirst<Tvl_File*>(modelState().files); fn; fn = fn->nextNode())
    if (queueblocks::fileTakesPart(*fn->element, false)) write(*fn->element);
}

}  // namespace

void Task_GenAppl::genMSGQ_Close() {
  for (auto* fn = seqFirst<Tvl_File*>(modelState().files); fn; fn = fn->nextNode())
    if (hasQueueCloseSection(*fn->element)) genMsgqCloseSection(*fn->element);
}

// A record without a file, or an option other than these three, produces no statements.
void genMsgqFileOption(const Tvl_Record& r, const Tvl_Process& p) {
  if (!r.file) return;
  switch (p.procOption) {
    case fileio::kAdd: genMsgqAddOption(r, *r.file, p); break;
    case fileio::kClose: Lines{modYRBRCMPR, 10}(11, "PERFORM QYWCLOSE-" + genName(*r.file)); break;
    case fileio::kScan: genMsgqScanOption(r, *r.file); break;
    default: break;
  }
}

void Task_GenAppl::genPLUD_Open() {
  forEachPludFile([](const Tvl_File& f) {
    // The two tests are independent: a file that is both read and updated gets two open sections,
    // told apart by their letter.
    if (f.usage[3]) genPludOpenSection(f, kInput);
    if (f.updateFlag()) genPludOpenSection(f, kOutput);
  });
}

void Task_GenAppl::genPLUD_Close() {
  const bool called = appl && appl->isAnyCalled();
  forEachPludFile([called](const Tvl_File& f) { genPludCloseFile(f, called); });
}

void genPludFileOption(const Tvl_Record& r, const Tvl_Process& p) {
  if (!r.file) return;
  switch (p.procOption) {
    case fileio::kAdd: genPludAddOption(r, *r.file); break;
    // An explicit CLOSE goes straight to the hard section: it takes effect whatever the use count
    // says, and it does not depend on the soft section, which is not generated in each program.
    case fileio::kClose:
      Lines{modYRBRCGPR, 10}.all(
          {{11, "MOVE SPACE TO QYWPCB-STC-" + pcbNumberOf(*r.file)}, {11, "PERFORM QYWCLOSE-" + genName(*r.file) + "-HARD"}});
      break;
    case fileio::kScan: genPludScanOption(r, *r.file); break;
    default: break;
  }
}
