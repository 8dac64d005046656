// Monitor queues: the open and close sections of temporary-storage queues and
// spool files, and the process routines of every monitor queue kind
// (temporary-storage queues, spool files, transient data queues).
//
// A temporary-storage item is the record behind a one-byte delete mark:
// DELETE only marks an item, reads skip or reject marked items, and an ADD
// beyond the end of the queue first fills the gap with marked one-byte items.
#include "codegen.h"
#include "modelstate.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"
#include "tova.h"

// Writes the generated program's COBOL text for monitor queues: open sections go to modYRBRCQOP,
// close sections to modYRBRCQCL and process routines to modYRBRCQPR. At run time a routine for a
// temporary-storage or spool file performs QYWOPEN, which attaches the control blocks, closes the
// file if its destination changed, and performs one mode section if it is closed. The routine then
// issues its command, tests the response and leaves through the process's end label. The sections
// and routines share the file's QYWFILEX block, which holds the open state, open id, use count,
// item number and item count. Section names are built as text in several functions, so a PERFORM
// or GO TO and its target must be changed together.
extern ModuleSlot modYRBRCQOP, modYRBRCQCL, modYRBRCQPR;

using namespace fileio;
using namespace tova;
using std::string;

namespace {

constexpr unsigned long kSoftCloseComment = 389, kHardCloseComment = 390, kOpenComment = 391, kXcbComment = 392,
                        kInputComment = 393, kInOutComment = 394, kOutputComment = 395;

string F(const Tvl_File& f) { return genName(f); }
string F(const Tvl_Record& r) { return genName(*r.file); }
string X(const Tvl_Record& r, const char* suffix) { return "QYWFILEX-" + F(r) + "-" + suffix; }

bool tsQueue(uint8_t kind) { return kind == kMainTsQueue || kind == kAuxTsQueue; }
// Transient data queues get no sections at all, which is why genTovaQueueOption must not write a
// PERFORM of QYWOPEN for them. A kind added here needs its PERFORM there, and the reverse.
bool hasQueueSections(const Tvl_File& f) { return f.useFlag() && (tsQueue(f.fileKind) || f.fileKind == kSpoolFile); }
// The one test of a spool file's direction. Open and close both use it, so a file opened with
// INPUT is also the one closed with DELETE.
bool inputSpool(const Tvl_File& f) { return f.usage[3] != 0; }

void command(const Tvl_Record& r, TovaCommand c) { genTovaCommand(r, c, false); }

// ---- open sections ----

void openSection(const Tvl_File& f) {
  // The order of the three tests matters. The control block must be attached before its fields can
  // be read. On a change of destination the old one is closed while the block still names it, then
  // the block is obtained again, and only then is the new destination stored. The hard close sets
  // the block to CLOSED, so the last test opens the file under the new destination. Errors leave
  // through the -X paragraph, so that the PERFORM of the section returns normally.
  const string f_ = F(f), x = "QYWFILEX-" + f_, exit = "GO TO QYWOPEN-" + f_ + "-X";
  Lines w{modYRBRCQOP, 100};
  w.commentBlock(kOpenComment, f.genName());
  w.all({{7, "QYWOPEN-" + f_ + " SECTION."},
         {11, "IF QYWFILE-" + f_ + "-FIB-PTR = NULL"},
         {14, "OR " + x + "-NOT-VALID"},
         {13, "PERFORM QYWOPENXCB-" + f_},
         {13, "IF QYWSTA-" + f_ + "-ERR"},
         {15, exit},
         {13, "END-IF"},
         {11, "END-IF"},
         // Open under another destination: closed first, then opened anew.
         {11, "IF QYWFILE-" + f_ + "-QYWDEST-FLD NOT ="},
         {13, x + "-QYWDEST"},
         {13, "IF " + x + "-OPEN"},
         {15, "PERFORM QYWCLOSE-" + f_ + "-HARD"},
         {15, "IF QYWSTA-" + f_ + "-ERR"},
         {17, exit},
         {15, "END-IF"},
         {13, "END-IF"},
         {13, "PERFORM QYWOPENXCB-" + f_},
         {13, "IF QYWSTA-" + f_ + "-ERR"},
         {15, exit},
         {13, "END-IF"},
         {13, "MOVE QYWFILE-" + f_ + "-QYWDEST-FLD"},
         {15, "TO " + x + "-QYWDEST"},
         {11, "END-IF"},
         {11, "IF " + x + "-CLOSED"}});
  // NOSUSPEND turns a queue held by another task into a response other than NORMAL instead of a
  // wait. The open section is then skipped, the block stays closed, and the routine's own open
  // test ends the request. The resource is released by the DEQ of the hard close.
  if (tsQueue(f.fileKind)) {
    // The queue's destination is the enqueued resource: one task at a time.
    w.all({{13, "MOVE " + x + "-QYWDEST"},
           {15, "TO QYWENQ-QYWDEST"},
           {13, "EXEC TOVA ENQ"},
           {15, "RESOURCE(QYWENQ-RESOURCE-NAME)"},
           {15, "LENGTH(LENGTH OF QYWENQ-RESOURCE-NAME)"},
           {15, "NOSUSPEND"},
           {15, "RESP(" + x + "-TOVA-RC1)"},
           {15, "RESP2(" + x + "-TOVA-RC2)"},
           {13, "END-EXEC"},
           {13, "IF " + kResponse + " NOT = KZBRESP(NORMAL)"},
           {15, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM"}});
    w.call(15, 37, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + f_ + "-CONTROL"});
    w.all({{15, "IF QYWRTS-TERMINATE"},
           {17, "GO TO QYWTERMINATE"},
           {15, "ELSE"},
           {17, exit},
           {15, "END-IF"},
           {13, "END-IF"},
           {13, "PERFORM QYWOPENIO-" + f_}});
  } else {
    // Must pick the same section that genTovaQueueOpenFile writes for this file, since only that
    // one exists in the generated program.
    w(13, (inputSpool(f) ? "PERFORM QYWOPENI-" : "PERFORM QYWOPENO-") + f_);
  }
  // The mode section has just set the use count to zero, so a fresh open ends with a count of 1.
  // The count is left alone when the open failed or the file was already open.
  w.all({{13, "IF QYWSTA-" + f_ + "-ERR"},
         {15, exit},
         {13, "END-IF"},
         {13, "COMPUTE " + x + "-USE-COUNT"},
         {19, "= " + x + "-USE-COUNT + 1"},
         {11, "END-IF."},
         {7, "QYWOPEN-" + f_ + "-X."},
         {11, "EXIT."}});
  w.blank();
}

void xcbSection(const Tvl_File& f) {
  // The two addresses are set in this order because the second pointer is a field of the first
  // block: FIB-PTR leads to QYWFILEI, and its XCB-PTR leads to QYWFILEX. The status is set to OK
  // before the request, so that the caller's error test after the PERFORM sees this request's
  // result and not an older one.
  const string f_ = F(f);
  Lines w{modYRBRCQOP, 200};
  w.commentBlock(kXcbComment, f.genName());
  w.all({{7, "QYWOPENXCB-" + f_ + " SECTION."},
         {11, "SET QYWSTA-" + f_ + "-OK TO TRUE"},
         {11, "MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM"}});
  w.call(11, 33, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + f_ + "-CONTROL"});
  // The jump is suppressed while QYWTERMINATE is already running, as a close from there could
  // otherwise send control back to its start.
  w.all({{11, "IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE"},
         {13, "GO TO QYWTERMINATE"},
         {11, "ELSE"},
         {13, "SET ADDRESS OF QYWFILEI-" + f_ + "-CONTROL"},
         {15, "TO QYWFILE-" + f_ + "-FIB-PTR"},
         {13, "SET ADDRESS OF QYWFILEX-" + f_ + "-CONTROL"},
         {15, "TO QYWFILEI-" + f_ + "-XCB-PTR"},
         {11, "END-IF."},
         {7, "QYWOPENXCB-" + f_ + "-X."},
         {11, "EXIT."}});
  w.blank();
}

// The end of an open mode's section: the file's state and its open id.
void modeTail(Lines& w, const Tvl_File& f, const char* state, const char* section) {
  // These lines follow the END-IF of the CLOSED test, so they run even when the block was already
  // open. Copying the open id into the program's own QYWFILE area is what later lets the soft
  // close tell whether the open it knows is still the current one. The period after the last MOVE
  // ends the sentence ahead of the -X paragraph.
  const string f_ = F(f);
  w.all({{11, "SET QYWFILE-" + f_ + "-" + state + " TO TRUE"},
         {11, "MOVE QYWFILEX-" + f_ + "-OPEN-ID"},
         {13, "TO QYWFILE-" + f_ + "-OPEN-ID."},
         {7, string(section) + f_ + "-X."},
         {11, "EXIT."}});
  w.blank();
}

// The response of a spool open, then the file's state once it is open.
void spoolOpened(Lines& w, const Tvl_File& f, const Tvl_Record& r, const char* state, const char* section) {
  // The caller has left its IF on CLOSED open, and the END-IF written here closes it. The open
  // state is set only after the error test, so a failed SPOOLOPEN leaves the block closed.
  // `section` must be the prefix the caller used for its section name, because both the jump and
  // the -X paragraph are built from it.
  const string f_ = F(f);
  raised(2, [&] { genTovaResponseCheck(r, 0, AString()); });
  w.all({{13, "IF QYWSTA-" + f_ + "-ERR"},
         {15, "GO TO " + string(section) + f_ + "-X"},
         {13, "END-IF"},
         {13, "SET QYWFILEX-" + f_ + "-" + state + " TO TRUE"},
         {13, "MOVE ZEROES TO QYWFILEX-" + f_ + "-USE-COUNT"},
         {11, "END-IF"}});
  modeTail(w, f, state, section);
}

void inputSection(const Tvl_File& f, const Tvl_Record& r) {
  // The text written here stops inside the IF; spoolOpened supplies the response test, the END-IF
  // and the end paragraph.
  const string f_ = F(f), x = "QYWFILEX-" + f_;
  Lines w{modYRBRCQOP, 300};
  w.commentBlock(kInputComment, f.genName());
  w.all({{7, "QYWOPENI-" + f_ + " SECTION."},
         {11, "IF " + x + "-CLOSED"},
         {13, "SET " + x + "-REQ-OPENI TO TRUE"},
         {13, "EXEC TOVA SPOOLOPEN"},
         {15, "INPUT"},
         {15, "USERID(" + x + "-USERID)"},
         {15, "TOKEN(" + x + "-TOKEN)"},
         {15, "CLASS(" + x + "-CLASS)"},
         {15, "RESP(" + x + "-TOVA-RC1)"},
         {15, "RESP2(" + x + "-TOVA-RC2)"},
         {13, "END-EXEC"}});
  spoolOpened(w, f, r, "INPUT", "QYWOPENI-");
}

void inOutSection(const Tvl_File& f, const Tvl_Record& r) {
  const string f_ = F(f), x = "QYWFILEX-" + f_;
  Lines w{modYRBRCQOP, 400};
  w.commentBlock(kInOutComment, f.genName());
  // The queue's first item tells whether it exists and how many items it holds.
  w.all({{7, "QYWOPENIO-" + f_ + " SECTION."},
         {11, "IF " + x + "-CLOSED"},
         {13, "MOVE 1 TO " + x + "-LL"},
         {13, "MOVE 1 TO " + x + "-ITEM"},
         {13, "SET " + x + "-REQ-OPENIO TO TRUE"}});
  // Only one byte is asked for, so an existing item longer than its delete mark answers LENGERR.
  // That is why LENGERR counts as success below, next to NORMAL.
  raised(2, [&] { command(r, TovaCommand::ReadTsDelByte); });
  w.all({{13, "IF " + kResponse + " = KZBRESP(QIDERR)"},
         {15, "MOVE ZERO TO " + x + "-NUMITEMS"},
         {13, "END-IF"},
         {13, "IF " + kResponse + " = KZBRESP(NORMAL)"},
         {15, "OR " + kResponse + " = KZBRESP(LENGERR)"}});
  // Only a queue the program writes may start out missing.
  if (f.updateFlag()) w(15, "OR " + kResponse + " = KZBRESP(QIDERR)");
  // On success the item number goes back to zero after the probe of item 1. A scan adds 1 before
  // it reads, so the first scan after the open reads item 1; without the reset it would start at
  // item 2.
  w.all({{15, "MOVE ZEROES TO QYWRT8"},
         {15, "MOVE ZEROES TO QYWSTA-" + f_ + "-RC"},
         {13, "ELSE"},
         {15, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM"}});
  w.call(15, 37, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + f_ + "-CONTROL"});
  w.all({{15, "IF QYWRTS-TERMINATE"},
         {17, "GO TO QYWTERMINATE"},
         {15, "ELSE"},
         {17, "IF QYWSTA-" + f_ + "-ERR"},
         {19, "GO TO QYWOPENIO-" + f_ + "-X"},
         {17, "END-IF"},
         {15, "END-IF"},
         {13, "END-IF"},
         {13, "SET " + x + "-I-O TO TRUE"},
         {13, "MOVE ZEROES TO " + x + "-ITEM"},
         {13, "MOVE ZEROES TO " + x + "-USE-COUNT"},
         {11, "END-IF"}});
  modeTail(w, f, "I-O", "QYWOPENIO-");
}

void outputSection(const Tvl_File& f, const Tvl_Record& r) {
  const string f_ = F(f), x = "QYWFILEX-" + f_;
  Lines w{modYRBRCQOP, 500};
  w.commentBlock(kOutputComment, f.genName());
  w.all({{7, "QYWOPENO-" + f_ + " SECTION."}, {11, "IF " + x + "-CLOSED"}, {13, "SET " + x + "-REQ-OPENO TO TRUE"}});
  // On this target an output spool file is opened by a runtime request instead of an inline
  // command. The hard close makes the same distinction for output files and must stay in step;
  // input spool files use the inline commands on both sides. The response test that follows is
  // common to both forms.
  if (target() == kYULTOVA) {
    w(13, "MOVE QYWRTS-OPEN-SPOOL-FILE TO QYWRTS-SVCS-NUM");
    w.call(13, 45, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + f_ + "-CONTROL"});
  } else {
    w.all({{13, "EXEC TOVA SPOOLOPEN"},
           {15, "OUTPUT"},
           {15, "NODE(" + x + "-NODEID)"},
           {15, "USERID(" + x + "-USERID)"},
           {15, "TOKEN(" + x + "-TOKEN)"},
           {15, "CLASS(" + x + "-CLASS)"},
           {15, "RESP(" + x + "-TOVA-RC1)"},
           {15, "RESP2(" + x + "-TOVA-RC2)"},
           {13, "END-EXEC"}});
  }
  spoolOpened(w, f, r, "OUTPUT", "QYWOPENO-");
}

// ---- close sections ----

void softCloseSection(const Tvl_File& f) {
  // The program's own state becomes CLOSED in either case, but the shared block is touched only if
  // the open ids agree. With a use count of 3 the count drops to 2 and the file stays open; with a
  // count of 1 the hard close runs. If the ids differ, the open this program took part in has
  // already ended and nothing more is done.
  const string f_ = F(f), x = "QYWFILEX-" + f_;
  Lines w{modYRBRCQCL, 100};
  w.commentBlock(kSoftCloseComment, f.genName());
  // The last user of an open closes it for good; the others count down.
  w.all({{7, "QYWCLOSE-" + f_ + "-SOFT SECTION."},
         {11, "IF NOT QYWFILE-" + f_ + "-CLOSED"},
         {13, "SET QYWFILE-" + f_ + "-CLOSED TO TRUE"},
         {13, "IF " + x + "-OPEN-ID ="},
         {15, "QYWFILE-" + f_ + "-OPEN-ID"},
         {15, "IF " + x + "-USE-COUNT > +1"},
         {17, "COMPUTE " + x + "-USE-COUNT"},
         {23, "= " + x + "-USE-COUNT - 1"},
         {15, "ELSE"},
         {17, "PERFORM QYWCLOSE-" + f_ + "-HARD"},
         {17, "IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE"},
         {19, "GO TO QYWTERMINATE"},
         {17, "END-IF"},
         {15, "END-IF"},
         {13, "END-IF"},
         {11, "END-IF."},
         {7, "QYWCLOSE-" + f_ + "-SOFT-X."},
         {11, "EXIT."}});
  w.blank();
}

void hardCloseSection(const Tvl_File& f) {
  // The states are set before the command is issued, so the file counts as closed whatever the
  // command answers. For the open id, take 4 becoming 5: a soft close that still holds 4 finds
  // them unequal and leaves the newer open alone.
  const string f_ = F(f), x = "QYWFILEX-" + f_;
  Lines w{modYRBRCQCL, 200};
  w.commentBlock(kHardCloseComment, f.genName());
  w.all({{7, "QYWCLOSE-" + f_ + "-HARD SECTION."},
         {11, "SET QYWFILE-" + f_ + "-CLOSED TO TRUE"},
         {11, "SET " + x + "-CLOSED TO TRUE"},
         // A new open id tells every soft close of the old open that it is gone.
         {11, "COMPUTE " + x + "-OPEN-ID"},
         {17, "= " + x + "-OPEN-ID"},
         {17, "+ 1"},
         {11, "MOVE ZEROES TO " + x + "-USE-COUNT"},
         {11, "SET " + x + "-REQ-CLOSE TO TRUE"}});
  // QYWENQ-QYWDEST carries no file name and is shared by the queues, so it is filled again from
  // this file's block before the DEQ. During a change of destination the block still holds the old
  // one, which is the resource that was enqueued. The DEQ's response is not tested; the return
  // fields are simply cleared.
  if (tsQueue(f.fileKind)) {
    w.all({{11, "MOVE " + x + "-QYWDEST TO QYWENQ-QYWDEST"},
           {11, "EXEC TOVA DEQ"},
           {13, "RESOURCE(QYWENQ-RESOURCE-NAME)"},
           {13, "LENGTH(LENGTH OF QYWENQ-RESOURCE-NAME)"},
           {13, "RESP(" + x + "-TOVA-RC1)"},
           {13, "RESP2(" + x + "-TOVA-RC2)"},
           {11, "END-EXEC"},
           {11, "MOVE ZEROES TO QYWRT8"},
           {11, "MOVE ZEROES TO QYWSTA-" + f_ + "-RC."}});
  } else {
    if (target() == kYULTOVA && !inputSpool(f)) {
      w(11, "MOVE QYWRTS-CLOSE-SPOOL-FILE TO QYWRTS-SVCS-NUM");
      w.call(11, 33, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + f_ + "-CONTROL"});
    } else {
      // A spool file read to its end is deleted; one written is kept for printing.
      w.all({{11, "EXEC TOVA SPOOLCLOSE"},
             {13, "TOKEN(" + x + "-TOKEN)"},
             {13, inputSpool(f) ? "DELETE" : "KEEP"},
             {13, "RESP(" + x + "-TOVA-RC1)"},
             {13, "RESP2(" + x + "-TOVA-RC2)"},
             {11, "END-EXEC"}});
    }
    // No jump follows a failed close here. The section returns to the code that performed it, and
    // the status fields carry the result.
    w.all({{11, "IF " + kResponse + " = KZBRESP(NORMAL)"},
           {13, "MOVE ZEROES TO QYWRT8"},
           {13, "MOVE ZEROES TO QYWSTA-" + f_ + "-RC"},
           {11, "ELSE"},
           {13, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM"}});
    w.call(13, 35, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + f_ + "-CONTROL"});
    w(11, "END-IF.");
  }
  w.all({{7, "QYWCLOSE-" + f_ + "-HARD-X."}, {11, "EXIT."}});
  w.blank();
}

// ---- process routines ----

// The runtime error request of a failed command, then the way out: to
// QYWTERMINATE when the runtime asks for it, else to the routine's end when
// the file's status shows an error.
void errorExit(Lines& w, const Tvl_Record& r, const Tvl_Process& p, size_t a) {
  // `a` is the indent of the surrounding branch, and the call's arguments stand 22 further right:
  // 13 gives 35, as in the close section. If the runtime neither asks for termination nor sets an
  // error status, control falls through to the text written after this, so callers must leave a
  // state that can go on.
  w(a, "MOVE QYWRTS-TOVA-FILE TO QYWRTS-SVCS-NUM");
  w.call(a, a + 22, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-" + F(r) + "-CONTROL"});
  w.terminateTest(a);
  w.all({{a, "IF QYWSTA-" + F(r) + "-ERR"}, {a + 2, "GO TO " + endLabel(p)}, {a, "END-IF"}});
}

void response(const Tvl_Record& r, const Tvl_Process& p) { genTovaResponseCheck(r, 0, AString(endLabel(p))); }

// "{11}COMPUTE target", "{at}= source", "{at}+ 1".
void addOne(Lines& w, size_t indent, size_t at, const string& target, const string& source) {
  w.all({{indent, "COMPUTE " + target}, {at, "= " + source}, {at, "+ 1"}});
}

// The test after reading an item: only an active item is found. `keep`
// writes what a successful read adds before the ELSE.
template <class Keep>
void activeItemTest(Lines& w, const Tvl_Record& r, const Tvl_Process& p, Keep&& keep) {
  // The ELSE branch is reached in two ways: the command failed, or it succeeded on an item marked
  // deleted. In the second case the response is still NORMAL and has to be replaced before the
  // runtime request, which would otherwise be made with a successful response in the block.
  w.all({{11, "IF " + kResponse + " = KZBRESP(NORMAL)"},
         {13, "AND NOT QYWTSQ-QYWDELBYTE-DELETED"},
         {13, "MOVE ZEROES TO QYWRT8"},
         {13, "MOVE ZEROES TO QYWSTA-" + F(r) + "-RC"}});
  // The callback's lines land inside the success branch, so they must be written at indent 13 and
  // take effect only for an active item.
  keep();
  // An item marked deleted is reported as not found.
  w.all({{11, "ELSE"},
         {13, "IF " + kResponse + " = KZBRESP(NORMAL)"},
         {15, "MOVE KZBRESP(NOTFND)"},
         {17, "TO " + X(r, "TOVA-RC1")},
         {15, "MOVE 9999 TO " + X(r, "TOVA-RC2")},
         {13, "END-IF"}});
  errorExit(w, r, p, 13);
  w(11, "END-IF");
}

string itemKey(const Tvl_Record& r) { return relativeKeyOf(r).qualName().str(); }

}  // namespace

void Task_GenAppl::genTOVAQ_Open() {
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode())
    if (hasQueueSections(*n->element)) genTovaQueueOpenFile(*n->element);
}

void Task_GenAppl::genTOVAQ_Close() {
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode())
    if (hasQueueSections(*n->element)) genTovaQueueCloseFile(*n->element);
}

void genTovaQueueOpenFile(const Tvl_File& f) {
  // The analysis links a process record to every used file; a file without
  // one has no process that could perform its sections.
  const Tvl_Record* r = processRecord(f);
  if (!r) return;
  openSection(f);
  xcbSection(f);
  // Exactly one mode section is written per file. The tests are the same as in openSection and
  // have to remain so.
  if (tsQueue(f.fileKind)) inOutSection(f, *r);
  else if (inputSpool(f)) inputSection(f, *r);
  else outputSection(f, *r);
}

void genTovaQueueCloseFile(const Tvl_File& f) {
  // The same condition as for the open sections, so a file gets both sets or neither; the open
  // section performs QYWCLOSE-HARD and would lack its target otherwise.
  if (!processRecord(f)) return;
  softCloseSection(f);
  hardCloseSection(f);
}

// The single source of the label to which error exits jump and which genTovaQueueOption writes as
// the routine's last paragraph. Building it from the process name keeps the labels of several
// routines on one file apart.
void ioRoutineEndLabel(const Tvl_Process& p, AString& result) { result = AString("QYWIOPR-" + genName(p) + "-END"); }

std::string tova::endLabel(const Tvl_Process& p) {
  AString label;
  ioRoutineEndLabel(p, label);
  return label.str();
}

void genTovaQueueCloseOption(const Tvl_Record& r) {
  // The hard close works on fields of the control block, so the block is attached first when this
  // program has not used the file yet. An explicit CLOSE goes straight to the hard close and
  // ignores the use count, unlike the soft close.
  Lines w{modYRBRCQPR, 200};
  w.all({{11, "IF QYWFILE-" + F(r) + "-FIB-PTR = NULL"},
         {13, "PERFORM QYWOPENXCB-" + F(r)},
         {11, "END-IF"},
         {11, "PERFORM QYWCLOSE-" + F(r) + "-HARD"}});
}

void genTsQueueInquiry(const Tvl_Record& r, const Tvl_Process& p) {
  Lines w{modYRBRCQPR, 300};
  // The length includes the delete mark in front of the record: a record length of 80 asks for 81
  // bytes.
  addOne(w, 11, 17, X(r, "LL"), "QYWFILE-" + F(r) + "-LRECL");
  w(11, "SET " + X(r, "REQ-READ") + " TO TRUE");
  genItemNumberRangeCheck(r, p);
  genKeyToItemNumber(r);
  command(r, TovaCommand::ReadTsQueue);
  activeItemTest(w, r, p, [] {});
}

void genTsQueueUpdate(const Tvl_Record& r, const Tvl_Process& p) {
  Lines w{modYRBRCQPR, 400};
  // CURRENT is blanked before the read and filled only when an active item was found. After a
  // failed UPDATE it therefore no longer names a record from an earlier one, and the
  // read-for-update check of a later REPLACE or DELETE cannot match that old name.
  w.all({{11, "MOVE SPACE TO " + X(r, "CURRENT")},
         {11, "COMPUTE " + X(r, "LL")},
         {17, "= QYWFILE-" + F(r) + "-LRECL + 1"},
         {11, "SET " + X(r, "REQ-READU") + " TO TRUE"}});
  genItemNumberRangeCheck(r, p);
  genKeyToItemNumber(r);
  command(r, TovaCommand::ReadTsQueue);
  // A later REPLACE or DELETE checks that this record was read for update.
  activeItemTest(w, r, p, [&] { w.all({{13, "MOVE " + quoted(genName(r))}, {15, "TO " + X(r, "CURRENT")}}); });
}

void genTsQueueReplace(const Tvl_Record& r, const Tvl_Process& p) {
  genReadForUpdateCheck(r, p, true);
  command(r, TovaCommand::RewriteTsQueue);
  response(r, p);
}

void genTsQueueDelete(const Tvl_Record& r, const Tvl_Process& p) {
  genReadForUpdateCheck(r, p, false);
  Lines w{modYRBRCQPR, 500};
  // With length 1 only the mark is written back and the record's data is dropped. The item keeps
  // its place and NUMITEMS is not reduced, so the numbers of the items after it stay valid.
  w.all({{11, "SET QYWTSQ-QYWDELBYTE-DELETED TO TRUE"}, {11, "MOVE 1 TO " + X(r, "LL")}});
  command(r, TovaCommand::RewriteTsQueue);
  response(r, p);
}

void genTsQueueScan(const Tvl_Record& r, const Tvl_Process& p) {
  Lines w{modYRBRCQPR, 600};
  const string loop = "QYWSCN-" + genName(p) + "-LOOP";
  // The request state is tested before it is set to READNEXT, since the SET would wipe out the
  // trace of a preceding write. A relative record does not restart here; it gets the range check
  // instead.
  if (r.recordType == kSerial) {
    // A scan after a write starts again at the first item.
    w.all({{11, "IF " + X(r, "REQ-WRITE")},
           {13, "MOVE ZERO TO " + X(r, "ITEM")},
           {11, "END-IF"},
           {11, "SET " + X(r, "REQ-READNEXT") + " TO TRUE"}});
  } else {
    w(11, "SET " + X(r, "REQ-READNEXT") + " TO TRUE");
    genItemNumberRangeCheck(r, p);
  }
  w.all({{11, "CONTINUE."}, {7, loop + "."}});
  // Both steps stand inside the loop. A jump back after a deleted item moves on to the next
  // number: with items 1 and 2 deleted, a scan from 0 passes 1 and 2 and delivers 3. The length is
  // set anew on each pass because reading a one-byte mark may have left a shorter one. The loop
  // ends at an active item or, past the last item, with a response other than NORMAL.
  addOne(w, 11, 17, X(r, "ITEM"), X(r, "ITEM"));
  addOne(w, 11, 17, X(r, "LL"), "QYWFILE-" + F(r) + "-LRECL");
  command(r, TovaCommand::ReadTsQueue);
  // Deleted items are passed by.
  w.all({{11, "IF " + kResponse + " = KZBRESP(NORMAL)"},
         {13, "MOVE ZEROES TO QYWRT8"},
         {13, "IF QYWTSQ-QYWDELBYTE-DELETED"},
         {15, "GO TO " + loop},
         {13, "ELSE"},
         {15, "MOVE ZEROES TO QYWSTA-" + F(r) + "-RC"},
         {15, "MOVE QYWTSQ-RECORD"},
         {17, "TO " + genName(r) + " OF QYWRCD-" + genName(r) + "-GP"},
         {13, "END-IF"},
         {11, "ELSE"}});
  // Reached when the read itself fails, which includes running off the end of the queue.
  errorExit(w, r, p, 13);
  w(11, "END-IF");
  // The key follows the item actually delivered, which may lie several numbers further on when
  // deleted items were skipped.
  genItemNumberToKey(r);
  genLengthToLengthItem(r);
}

void genTsQueueAdd(const Tvl_Record& r, const Tvl_Process& p) {
  Lines w{modYRBRCQPR, 700};
  const string ll = X(r, "LL"), numItems = X(r, "NUMITEMS"), lrecl = "QYWFILE-" + F(r) + "-LRECL";
  if (r.recordType == kSerial) {
    // An append; a record of varying length writes its current length.
    w(11, "SET QYWTSQ-QYWDELBYTE-ACTIVE TO TRUE");
    // A fixed record of length 80 is written with 81 bytes. For a varying one the current length
    // must be moved to LL first and then raised by one for the mark: 40 becomes 41.
    if (!r.varLengthSymbol && !r.numOccursItem) {
      addOne(w, 11, 17, ll, lrecl);
    } else {
      genRecordLengthMove(r, false);
      addOne(w, 11, 17, ll, ll);
    }
    command(r, TovaCommand::WriteTsQueue);
  } else {
    const string K = itemKey(r);
    w(11, "SET " + X(r, "REQ-WRITE") + " TO TRUE");
    genItemNumberRangeCheck(r, p);
    // Item number zero names no item.
    w.all({{11, "IF " + K + " = 0"},
           {13, "MOVE KZBRESP(ITEMERR) TO " + X(r, "TOVA-RC1")},
           {13, "MOVE 9999 TO " + X(r, "TOVA-RC2")}});
    errorExit(w, r, p, 13);
    // Numbers up to NUMITEMS already exist in the queue and can only be rewritten; higher ones are
    // appended. With 3 items and key 7 the gap is 7 - 3 - 1 = 3, so items 4, 5 and 6 are written
    // as marks. With key 4 the gap is 0 and nothing is filled.
    w.all({{11, "END-IF"},
           {11, "IF " + K},
           {13, "> " + numItems},
           {13, "SET " + X(r, "ACT-WRITE") + " TO TRUE"},
           {11, "ELSE"},
           {13, "SET " + X(r, "ACT-REWRITE") + " TO TRUE"},
           {11, "END-IF"},
           // Items between the queue's end and the new one are written as deleted marks.
           {11, "IF " + X(r, "ACT-WRITE")},
           {13, "COMPUTE " + X(r, "TS-WRITE")},
           {19, "= " + K},
           {19, "- " + numItems},
           {19, "- 1"},
           {13, "IF " + X(r, "TS-WRITE") + " > ZERO"},
           {15, "SET " + X(r, "DELETED") + " TO TRUE"},
           {15, "MOVE 1 TO " + ll}});
    addOne(w, 15, 21, X(r, "ITEM"), numItems);
    w(15, "PERFORM " + X(r, "TS-WRITE") + " TIMES");
    raised(4, [&] {
      command(r, TovaCommand::WriteTsDelByte);
      response(r, p);
    });
    // The count is raised after every mark that was written. If a write fails midway, the response
    // test leaves the loop and NUMITEMS still agrees with the items really in the queue.
    addOne(w, 17, 23, numItems, numItems);
    w.all({{15, "END-PERFORM"}, {13, "END-IF"}, {11, "END-IF"}});
    // Has to come after the gap is filled, because that step used the item number for itself.
    genKeyToItemNumber(r);
    // An active item at the number is a duplicate; a deleted one is written over.
    w.all({{11, "IF " + X(r, "ACT-REWRITE")},
           {13, "MOVE 1 TO " + ll},
           {13, "SET " + X(r, "REQ-READU") + " TO TRUE"}});
    // The one-byte read tells the two cases apart by its response: a deleted item is just its mark
    // and answers NORMAL, while an active item is longer and answers LENGERR.
    raised(2, [&] { command(r, TovaCommand::ReadTsDelByte); });
    w.all({{13, "IF " + kResponse + " NOT = KZBRESP(NORMAL)"},
           {15, "IF " + kResponse + " = KZBRESP(LENGERR)"},
           {17, "AND " + X(r, "ACTIVE")},
           {17, "SET " + X(r, "ACT-ERROR") + " TO TRUE"},
           {17, "MOVE KZBRESP(DUPREC)"},
           {19, "TO " + X(r, "TOVA-RC1")},
           {17, "MOVE 9999 TO " + X(r, "TOVA-RC2")},
           {15, "END-IF"}});
    errorExit(w, r, p, 15);
    w.all({{13, "END-IF"}, {11, "END-IF"}, {11, "SET QYWTSQ-QYWDELBYTE-ACTIVE TO TRUE"}});
    // Filling the gap and probing the old item both set the length to 1. Without this step only
    // the mark would be written and the record's data lost.
    addOne(w, 11, 17, ll, lrecl);
    w(11, "IF " + X(r, "ACT-WRITE"));
    raised(2, [&] { command(r, TovaCommand::WriteTsQueue); });
    // The second test is not redundant. After a duplicate the action is ACT-ERROR, so if the error
    // exit let control through, neither a write nor a rewrite would be issued.
    w.all({{11, "ELSE"}, {13, "IF " + X(r, "ACT-REWRITE")}});
    raised(4, [&] { command(r, TovaCommand::RewriteTsQueue); });
    w.all({{13, "END-IF"}, {11, "END-IF"}});
  }
  response(r, p);
  // A rewrite of a relative item leaves the item count as it is.
  if (r.recordType == kRelative) {
    // Runs only past the response test. In the example with key 7, the filled gap has brought the
    // count to 6 and this makes it 7.
    w(11, "IF " + X(r, "ACT-WRITE"));
    addOne(w, 13, 19, numItems, numItems);
    w(11, "END-IF");
  } else {
    addOne(w, 11, 17, numItems, numItems);
  }
}

void genSpoolScan(const Tvl_Record& r, const Tvl_Process& p) {
  // Whether the file was opened for input was decided by its usage and not by this option, so SCAN
  // relies on the model having marked the file as input, and ADD on it not being marked so.
  command(r, TovaCommand::SpoolRead);
  response(r, p);
  genLengthToLengthItem(r);
}

void genSpoolAdd(const Tvl_Record& r, const Tvl_Process& p) {
  genRecordLengthMove(r, false);
  command(r, TovaCommand::SpoolWrite);
  response(r, p);
}

void genTdQueueScan(const Tvl_Record& r, const Tvl_Process& p) {
  Lines w{modYRBRCQPR, 800};
  // The work field is shared by the transient data queues and is loaded with the longest record
  // this file allows before each read.
  w(11, "MOVE QYWFILE-" + F(r) + "-LRECL TO QYWWORK-TDQ-LENGTH");
  command(r, TovaCommand::ReadTdQueue);
  genTovaResponseCheck(r, kTdReadFlags, AString(endLabel(p)));
  genLengthToLengthItem(r);
}

void genTdQueueAdd(const Tvl_Record& r, const Tvl_Process& p) {
  // Length first, then conversion, then the write, so that the command finds both the length and
  // the converted record in place.
  genRecordLengthMove(r, true);
  if (r.needsOutputQYWCONV()) genConversionCall(r, Conversion::BeforeOutput, true);
  command(r, TovaCommand::WriteTdQueue);
  response(r, p);
}

// Puts one routine together: open, open test, the option's body, end paragraph. An option without
// a case for the file's kind writes no body, but the end paragraph still follows.
void genTovaQueueOption(const Tvl_Record& r, const Tvl_Process& p) {
  if (!r.file) return;
  Lines w{modYRBRCQPR, 100};
  const uint8_t option = p.procOption, kind = r.file->fileKind;
  const string end = endLabel(p);
  // A transient data queue has no open section; CLOSE opens nothing.
  if (option != kClose && kind != kTransientQueue) {
    w(11, "PERFORM QYWOPEN-" + F(r));
    // DELETE and REPLACE leave the open test to the read-for-update check.
    if (option != kDelete && option != kReplace)
      w.all({{11, "IF NOT " + X(r, "OPEN")}, {13, "GO TO " + end}, {11, "END-IF"}});
  }
  if (tsQueue(kind)) {
    switch (option) {
      case kAdd: genTsQueueAdd(r, p); break;
      case kClose: genTovaQueueCloseOption(r); break;
      case kDelete: genTsQueueDelete(r, p); break;
      case kInquiry: genTsQueueInquiry(r, p); break;
      case kReplace: genTsQueueReplace(r, p); break;
      case kScan: genTsQueueScan(r, p); break;
      case kUpdate: genTsQueueUpdate(r, p); break;
      default: break;
    }
  } else if (kind == kSpoolFile) {
    switch (option) {
      case kAdd: genSpoolAdd(r, p); break;
      case kClose: genTovaQueueCloseOption(r); break;
      case kScan: genSpoolScan(r, p); break;
      default: break;
    }
  } else {
    switch (option) {
      case kAdd: genTdQueueAdd(r, p); break;
      // With no section to perform, CLOSE only clears the return fields, so the program sees a
      // successful request.
      case kClose: w.all({{11, "MOVE ZEROES TO QYWRT8"}, {11, "MOVE ZEROES TO QYWSTA-" + F(r) + "-RC"}}); break;
      case kScan: genTdQueueScan(r, p); break;
      default: break;
    }
  }
  // Written for every option, since the error exits and the open test above jump to this
  // paragraph. The CONTINUE with its period closes the sentence before the paragraph name.
  Lines tail{modYRBRCQPR, 150};
  tail.all({{11, "CONTINUE."}, {7, end + "."}});
}
