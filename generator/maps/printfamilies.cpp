// The destination families that print through requests to the runtime
// services program (the dynamically allocated sequential file, the
// transaction monitor's queue and the job entry spool) and the PLUD family,
// which writes the records through the database's call interface and has
// every database call judged by the runtime.
#include <cstring>
#include <string>

#include "printfamily.h"

namespace print {

namespace {

// What the runtime-request families differ in beyond the family row.
struct Service {
  const Family* family;
  const char* counter;     // the shared line counter in the extended block
  const char* write;       // service codes: write, open (none for the queue), close
  const char* open;
  const char* close;
  const char* feedLength;  // the form-feed record's length statement
  bool dynamic;            // the dynamic sequential file's own lines
  bool queue;              // the queue's own lines
};

const Service kServices[] = {
    {&kDynamicSequential, "QYWSEQRSX-LAST-LINE-PRINTED", "QYWRTS-FILE-WRITE", "QYWRTS-FILE-OPEN",
     "QYWRTS-FILE-CLOSE", "MOVE +1  TO QYWSEQRSX-QYWPRINT-LL", true, false},
    {&kQueue, "QYWTSQX-LAST-LINE-PRINTED", "QYWRTS-WRITE-QUEUE", nullptr, "QYWRTS-COMMIT-QUEUE",
     "MOVE +2 TO QYWTSQX-QYWPRINT-LL", false, true},
    {&kSpool, "QYWSPOOLX-LAST-LINE-PRINTED", "QYWRTS-WRITE-SPOOL-FILE", "QYWRTS-OPEN-SPOOL-FILE",
     "QYWRTS-CLOSE-SPOOL-FILE", "MOVE +1  TO QYWSPOOLX-QYWPRINT-LL", false, false},
};

// The row of family `f`; the shapes may hand over a copy of the family row,
// so the program block's prefix identifies it.
const Service& serviceOf(const Family& f) {
  for (const Service& s : kServices)
    if (std::strcmp(s.family->program, f.program) == 0) return s;
  return kServices[0];
}

std::string perform(const char* section) { return std::string("PERFORM ") + section; }

// One record through the runtime: the write service code, then the CALL with
// the program block and `record`.
void serviceWrite(Out& out, const Family& f, const Service& s, size_t n, const char* record) {
  out(n, std::string("MOVE ") + s.write + " TO QYWRTS-SVCS-NUM");
  out.service(n, {"QYWRTS-REQUEST-BLOCK", std::string(f.program) + "CONTROL", record});
}

// The line counter of the destination based for the print sections.
void addressCounter(Out& out, const Service& s) {
  out.address(11, s.counter, "QYWPRINT-WORK-PTR");
  out(11, "SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED");
  out(13, "TO QYWPRINT-WORK-PTR");
}

// The end of a printed line: the pointer moved to the next one, the line counted.
void nextLine(Out& out) {
  computeStep(out, 13, 19, "QYWLINE-PTR-NUM", "+ QYWLINE-BUFFER-INCR");
  out(13, "PERFORM QYWINCREMENT-LINE-COUNT");
}

// ---- runtime-request families ------------------------------------------------

void servicePrint(Out& out, const Family& f, const Service& s) {
  const std::string p(f.program), i(f.instance), x(f.extended);
  section(out, f.print, f.printComment, nullptr, f.printExit, [&] {
    out(11, perform(f.openXcb));
    addressCounter(out, s);
    out(11, "SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR");
    out(11, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE");
    out(11, "IF " + x + "CLOSED");
    // The queue is reopened only when another program has moved its open
    // id on; the others whenever the open ids differ.
    if (s.queue) {
      out(13, "OR " + x + "OPEN-ID > " + i + "OPEN-ID");
    } else {
      out(13, "OR " + x + "OPEN-ID NOT =");
      out(16, (s.dynamic ? p : i) + "OPEN-ID");
    }
    out(13, perform(f.open));
    out(11, "END-IF");
    positionMap(out, f);
    out(11, "PERFORM WITH TEST BEFORE");
    out(13, "VARYING QYWPRINT-INDEX FROM 1 BY 1");
    out(15, "UNTIL QYWPRINT-INDEX > QYWLINE-COUNT");
    out(18, "OR QYWRTS-TERMINATE");
    out(13, "SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR");
    // The runtime's record starts with the control character; the length
    // field counts two bytes more.
    out(13, "COMPUTE " + x + "LL");
    out(19, "= QYWLINE-BUFFER-LL");
    out(19, "- 2");
    out(13, std::string("MOVE ") + s.write + " TO QYWRTS-SVCS-NUM");
    out.service(13, {"QYWRTS-REQUEST-BLOCK", p + "CONTROL", "QYWLINE-BUFFER-WITH-ASA"});
    out.terminateTest(13, 15, false);
    nextLine(out);
    out(11, "END-PERFORM");
    out(11, "PERFORM QYWADJUST-CURRENT-ROW-COUNT.");
  });
}

// The use count of the shared block and the program's soft-open count go up.
void countOpen(Out& out, const Family& f) {
  computeStep(out, 11, 17, std::string(f.extended) + "USE-COUNT", "+ 1");
  computeStep(out, 11, 17, std::string(f.program) + "SOFT-OPEN", "+ 1");
}

// A destination just opened starts at the top of a page; without a new-page
// request its first line's control character says so.
void openedAtTopOfPage(Out& out) {
  out(13, "SET QYWPRINT-TOP-OF-PAGE TO TRUE");
  out(13, "IF NOT QYWMSR-SET-PAGE");
  out(15, "PERFORM QYWADJ-NEXT-CC-FOR-FORM-FEED");
  out(13, "END-IF");
}

void serviceOpen(Out& out, const Family& f, const Service& s) {
  const std::string p(f.program), i(f.instance), x(f.extended);
  section(out, f.open, f.openComment, nullptr, 11, [&] {
    out(11, "IF " + x + "CLOSED");
    if (s.dynamic) {
      out(13, "SET " + x + "REQ-OPEN  TO TRUE");
      out(13, std::string("MOVE ") + s.open + " TO QYWRTS-SVCS-NUM");
      out.service(13, {"QYWRTS-REQUEST-BLOCK", p + "CONTROL", "QYWDUMMY-ARGUMENT"});
      out.terminateTest(13, 15, false);
      out(13, "SET " + p + "OUTPUT TO TRUE");
      out(13, "SET " + x + "OPEN TO TRUE");
    } else if (s.open) {
      out(13, std::string("MOVE ") + s.open + " TO QYWRTS-SVCS-NUM");
      out.service(13, {"QYWRTS-REQUEST-BLOCK", p + "CONTROL"});
      out.terminateTest(13, 15, false);
    }
    // A queue is opened without a runtime request.
    openedAtTopOfPage(out);
    out(11, "END-IF");
    if (s.dynamic) {
      out(11, "SET " + p + "OUTPUT TO TRUE");
      countOpen(out, f);
      out(11, "MOVE " + x + "OPEN-ID");
      out(19, "TO " + p + "OPEN-ID.");
    } else if (s.queue) {
      out(11, "SET " + p + "OPEN TO TRUE");
      out(11, "SET " + x + "OPEN TO TRUE");
      out(11, "SET " + i + "OPEN TO TRUE");
      countOpen(out, f);
      out(11, "MOVE " + x + "OPEN-ID TO " + p + "OPEN-ID");
      out(11, "MOVE " + x + "OPEN-ID TO " + i + "OPEN-ID.");
    } else {
      countOpen(out, f);
      out(11, "MOVE " + p + "OPEN-STATUS");
      out(13, "TO " + i + "OPEN-STATUS");
      out(11, "MOVE " + x + "OPEN-ID TO " + i + "OPEN-ID");
      out(11, "MOVE " + x + "OPEN-ID TO " + p + "OPEN-ID.");
    }
  });
}

void serviceOpenXcb(Out& out, const Family& f, const Service& s) {
  const std::string p(f.program), i(f.instance), x(f.extended);
  const bool spool = !s.dynamic && !s.queue;
  section(out, f.openXcb, f.xcbComment, f.xcbInsert, f.xcbExit, [&] {
    out(11, "IF " + p + "FIB-PTR = NULL");
    out(13, "OR QYWMSR-QYWDESTP-NAME NOT =");
    out(spool ? 16 : 15, x + "QYWDEST");
    // Only the dynamic file is addressed anew on the application's request
    // for a new destination; the request is consumed below.
    if (s.dynamic) {
      out(13, "OR QYWAPP-OPEN-NEW-DESTP = \"Y\"");
      out(13, "MOVE QYWMSR-QYWDESTP-NAME TO " + p + "QYWDEST");
      out(13, "MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM");
      out(13, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE");
    } else {
      out(13, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE");
      out(13, "MOVE QYWMSR-QYWDESTP-NAME TO " + p + "QYWDEST");
      out(13, "MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM");
    }
    out.service(13, {"QYWRTS-REQUEST-BLOCK", p + "CONTROL"});
    out(13, s.dynamic ? "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE" : "IF QYWRTS-TERMINATE");
    out(spool ? 16 : 15, "GO TO QYWTERMINATE");
    out(13, "ELSE");
    out(15, "SET ADDRESS OF " + i + "CONTROL");
    out(17, "TO " + p + "FIB-PTR");
    out(15, "SET ADDRESS OF " + x + "CONTROL");
    out(17, "TO " + i + "XCB-PTR");
    out(13, "END-IF");
    if (s.dynamic) out(13, "MOVE \"N\" TO QYWAPP-OPEN-NEW-DESTP");
    out(11, "END-IF.");
  });
}

void serviceHardClose(Out& out, const Family& f, const Service& s) {
  const std::string p(f.program), i(f.instance), x(f.extended);
  section(out, f.hardClose, f.hardComment, nullptr, 11, [&] {
    addressCounter(out, s);
    out(11, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE");
    // The last page is ended with a record of its own.
    out.address(11, "QYWPRINT-ASAONLY-LINE", "QYWLINE-PTR");
    out(11, "SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR");
    out(11, "MOVE +1 TO QYWPRINT-SKIP-COUNT");
    out(11, perform(f.formFeed));
    out(11, "SET " + p + "CLOSED TO TRUE");
    out(11, "SET " + x + "CLOSED TO TRUE");
    if (!s.dynamic) out(11, "SET " + i + "CLOSED TO TRUE");
    computeStep(out, 11, 17, x + "OPEN-ID", "+ 1");
    out(11, "MOVE ZEROES TO " + x + "USE-COUNT");
    if (s.dynamic || s.queue) out(11, "SET " + x + "REQ-CLOSE TO TRUE");
    // Closing a queue commits it.
    out(11, std::string("MOVE ") + s.close + " TO QYWRTS-SVCS-NUM");
    if (s.dynamic)
      out.service(11, {"QYWRTS-REQUEST-BLOCK", p + "CONTROL", "QYWDUMMY-ARGUMENT"});
    else
      out.service(11, {"QYWRTS-REQUEST-BLOCK", p + "CONTROL"});
    out.terminateTest(11, 13, true, true);
  });
}

void serviceFamily(Out& out, const Family& f) {
  const Service& s = serviceOf(f);
  servicePrint(out, f, s);
  positionFixedMap(out, f);
  positionFloatMap(out, f);
  formFeed(out, f);
  skipLines(out, f);
  serviceOpen(out, f, s);
  serviceOpenXcb(out, f, s);
  softClose(out, f);
  serviceHardClose(out, f, s);
}

// ---- PLUD ------------------------------------------------------------------------

constexpr const char* kPcb = "QYWPCB-PLUD";

// A call of the database interface with `function`, the PCB and `record`
// (when given), followed unconditionally by the runtime's judgement of the
// call with the same arguments: the program never tests the PCB itself.
void databaseCall(Out& out, size_t n, const std::string& function, const char* record) {
  const size_t args = n + 22;
  out(n, "CALL \"CBLTHQU\" USING  " + function);
  out(args, kPcb);
  if (record) out(args, record);
  out(n, "MOVE QYWRTS-PLUD-ERR TO QYWRTS-SVCS-NUM");
  if (record)
    out.service(n, {"QYWRTS-REQUEST-BLOCK", "QYWPLUDX-QYWPRINT-CONTROL", "QYWPLUD-QYWPRINT-CONTROL", function, kPcb,
                    record});
  else
    out.service(n, {"QYWRTS-REQUEST-BLOCK", "QYWPLUDX-QYWPRINT-CONTROL", "QYWPLUD-QYWPRINT-CONTROL", function, kPcb});
}

// One record inserted into the PLUD file.
void pludWrite(Out& out, size_t n, const char* record) { databaseCall(out, n, "QYWHQU-ISRT", record); }

// The request's PCB and its line-count table entry selected; `addressLine`
// also bases the line buffer on the first line.
void selectDestination(Out& out, bool addressLine) {
  out(11, "MOVE QYWMSR-DEST-PCB-NUM TO QYWPLUD-QYWPRINT-PCB-NUM");
  out(11, "SET QYWCURRENT-DEST TO QYWMSR-DEST-PCB");
  out(11, "SET ADDRESS OF QYWPCB-PLUD TO QYWMSR-DEST-PCB");
  if (addressLine) out(11, "SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR");
  out(11, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE");
  out(11, "PERFORM QYWSET-LINECNT-DEST");
}

void pludPrint(Out& out, const Family& f) {
  section(out, f.print, f.printComment, nullptr, f.printExit, [&] {
    selectDestination(out, true);
    out(11, "IF QYWPLUDX-QYWPRINT-CLOSED");
    out(14, "OR QYWPLUDX-QYWPRINT-OPEN-ID NOT =");
    out(17, "QYWPLUD-QYWPRINT-OPEN-ID");
    out(13, perform(f.open));
    out(11, "END-IF");
    positionMap(out, f);
    out(11, "MOVE \"WRITE\" TO QYWPLUDX-QYWPRINT-REQUEST");
    out(11, "PERFORM WITH TEST BEFORE");
    out(16, "VARYING QYWPRINT-INDEX FROM 1 BY 1");
    out(18, "UNTIL QYWPRINT-INDEX > QYWLINE-COUNT");
    out(21, "OR QYWRTS-TERMINATE");
    out(13, "SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR");
    pludWrite(out, 13, "QYWLINE-BUFFER-WITH-LL");
    out.terminateTest(13, 15, false);
    nextLine(out);
    out(11, "END-PERFORM");
    out(11, "PERFORM QYWADJUST-CURRENT-ROW-COUNT.");
  });
}

void pludOpen(Out& out, const Family& f) {
  section(out, f.open, f.openComment, nullptr, 11, [&] {
    // Another file in the shared block: set it up again from this program's.
    out(11, "IF QYWPLUDX-QYWPRINT-NAME NOT =");
    out(14, "QYWPLUD-QYWPRINT-NAME");
    out(13, "MOVE QYWPLUD-QYWPRINT-COMMON TO QYWPLUDX-QYWPRINT-COMMON");
    out(13, "MOVE ZERO TO QYWPLUDX-QYWPRINT-OPEN-ID");
    out(13, "SET QYWPRINT-TOP-OF-PAGE TO TRUE");
    out(11, "END-IF");
    // Attributes that differ from the shared block's are reported with the name.
    out(11, "IF QYWPLUDX-QYWPRINT-ATTRIBUTES NOT =");
    out(14, "QYWPLUD-QYWPRINT-ATTRIBUTES");
    out(13, "MOVE 0128 TO QYWRTS-ERROR-NUM");
    out.service(13, {"QYWRTS-ERROR-REQUEST-BLOCK", "QYWPLUD-QYWPRINT-NAME"});
    out.terminateTest(13, 15, false);
    out(11, "END-IF");
    out(11, "IF QYWPLUDX-QYWPRINT-CLOSED");
    out(13, "MOVE \"OPENEX\" TO QYWPLUDX-QYWPRINT-REQUEST");
    databaseCall(out, 13, "QYWHQU-OPEN", "QYWPLUD-OPEN-OUTA");
    out.terminateTest(13, 15, false);
    out(13, "SET QYWPLUD-QYWPRINT-EXTEND TO TRUE");
    out(13, "MOVE QYWPLUD-QYWPRINT-COMMON");
    out(15, "TO QYWPLUDX-QYWPRINT-COMMON");
    out(13, "MOVE +0 TO QYWPLUDX-QYWPRINT-USE-COUNT");
    out(13, "SET QYWPRINT-TOP-OF-PAGE TO TRUE");
    out(11, "END-IF");
    out(11, "ADD +1 TO QYWPLUDX-QYWPRINT-USE-COUNT");
    out(11, "SET QYWPLUD-QYWPRINT-EXTEND TO TRUE");
    out(11, "MOVE QYWPLUDX-QYWPRINT-OPEN-ID");
    out(13, "TO QYWPLUD-QYWPRINT-OPEN-ID.");
  });
}

void pludSoftClose(Out& out, const Family& f) {
  section(out, f.softClose, f.softComment, nullptr, 11, [&] {
    selectDestination(out, false);
    // Every soft close ends the page and closes the line-count entry, even
    // while other programs keep the file open.
    out.address(11, "QYWPRINT-ASAONLY-LINE", "QYWLINE-PTR");
    out(11, "SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR");
    out(11, "MOVE +1 TO QYWPRINT-SKIP-COUNT");
    out(11, perform(f.formFeed));
    out(11, "SET QYWLINECNT-CLOSED(QYWLINECNT-CURRENT-INDEX) TO TRUE");
    out(11, "IF NOT QYWPLUD-QYWPRINT-CLOSED");
    out(13, "SET QYWPLUD-QYWPRINT-CLOSED TO TRUE");
    out(13, "IF QYWPLUDX-QYWPRINT-OPEN-ID =");
    out(16, "QYWPLUD-QYWPRINT-OPEN-ID");
    out(15, "IF QYWPLUDX-QYWPRINT-USE-COUNT > +1");
    out(17, "SUBTRACT +1 FROM QYWPLUDX-QYWPRINT-USE-COUNT");
    out(15, "ELSE");
    out(17, perform(f.hardClose));
    out(15, "END-IF");
    out(13, "END-IF");
    out(11, "END-IF.");
  });
}

void pludHardClose(Out& out, const Family& f) {
  section(out, f.hardClose, f.hardComment, nullptr, 11, [&] {
    out(11, "SET QYWPLUD-QYWPRINT-CLOSED TO TRUE");
    out(11, "SET QYWPLUDX-QYWPRINT-CLOSED TO TRUE");
    out(11, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE");
    out(11, "ADD 1 TO QYWPLUDX-QYWPRINT-OPEN-ID");
    out(11, "MOVE 0 TO QYWPLUDX-QYWPRINT-USE-COUNT");
    out(11, "MOVE \"CLOSE\" TO QYWPLUDX-QYWPRINT-REQUEST");
    databaseCall(out, 11, "QYWHQU-CLSE", nullptr);
    out.terminateTest(11, 13, true, true);
  });
}

}  // namespace

// ---- record writes -------------------------------------------------------------

void serviceFeedRecord(Out& out, const Family& f, size_t indent, bool) {
  const Service& s = serviceOf(f);
  out(indent, s.feedLength);
  out(indent, "MOVE \"1\" TO QYWPRINT-SKIP-LINE-ASA");
  // A queue record carries one data byte after the control character.
  if (s.queue) out(indent, "MOVE SPACE TO QYWPRINT-SKIP-LINE-DATA");
  serviceWrite(out, f, s, indent, "QYWPRINT-SKIP-LINE-ASA");
}

void serviceSkipRecord(Out& out, const Family& f, size_t indent, bool) {
  const Service& s = serviceOf(f);
  out(indent, "MOVE +1  TO " + std::string(f.extended) + "LL");
  serviceWrite(out, f, s, indent, "QYWPRINT-SKIP-LINE-ASA");
}

void pludFeedRecord(Out& out, const Family&, size_t indent, bool) {
  out(indent, "MOVE \"1\" TO QYWPRINT-SKIP-LINE-ASA");
  out(indent, "MOVE \"WRITE\" TO QYWPLUDX-QYWPRINT-REQUEST");
  pludWrite(out, indent, "QYWPRINT-SKIP-LINE-WITH-LL");
}

void pludSkipRecord(Out& out, const Family&, size_t indent, bool) {
  pludWrite(out, indent, "QYWPRINT-SKIP-LINE-WITH-LL");
}

// ---- the family writers -----------------------------------------------------------

void writeDynamicSequential(Out& out, const Family& f) { serviceFamily(out, f); }
void writeQueue(Out& out, const Family& f) { serviceFamily(out, f); }
void writeSpool(Out& out, const Family& f) { serviceFamily(out, f); }

// The floating-map section comes first in this family; there is no
// open-XCB section, the request names the PCB.
void writePlud(Out& out, const Family& f) {
  pludPrint(out, f);
  positionFloatMap(out, f);
  positionFixedMap(out, f);
  formFeed(out, f);
  skipLines(out, f);
  pludOpen(out, f);
  pludSoftClose(out, f);
  pludHardClose(out, f);
}

}  // namespace print
