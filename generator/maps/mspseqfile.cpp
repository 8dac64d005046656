// The sequential print file: the map is printed on the COBOL file
// QYWFILE-QYWPRINT with OPEN, WRITE and CLOSE. The PC target writes every
// record through one write section that turns carriage control into
// ADVANCING phrases and merges outline attributes across maps; the midrange
// target keeps no shared block; target 7 writes ADVANCING phrases when the
// print file is a plain sequential file.
#include <string>

#include "printfamily.h"
#include "records.h"

namespace print {

namespace {

// The print file's flag: a queue the analysis turned into a sequential file.
constexpr int kQueueAsSequential = 1;

// Names the place of a status check and so the way out after a failed request. Loop and Open
// produce the same lines; HardClose also leaves on a catastrophic error; Nothing writes no test at
// all.
enum class Then { Loop, Open, Feed, HardClose, Nothing };

// The file's status check after a WRITE, OPEN or CLOSE at `n` blanks, with
// the terminate test of its place.
void status(Out& out, size_t n, Then then, bool endSentence = false) {
  const std::string x = out.xcb.str();
  // A zero return code clears the stored status; any other one goes to the runtime's file service.
  // The midrange call passes one file block because that target has no QYWFILEX block to add.
  out(n, "IF " + x + "-QYWPRINT-RC = 0");
  out(n + 2, "MOVE 0 TO QYWSTA-QYWPRINT-RC");
  out(n, "ELSE");
  out(n + 2, "MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM");
  if (out.midrange())
    out.service(n + 2, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-QYWPRINT-CONTROL"});
  else
    out.service(n + 2, {"QYWRTS-REQUEST-BLOCK", "QYWFILEX-QYWPRINT-CONTROL", "QYWFILE-QYWPRINT-CONTROL"});
  // These tests are written inside the ELSE branch, so the program looks for a termination request
  // here after a failed operation and not after a successful one.
  switch (then) {
    case Then::Loop:
    case Then::Open: out.terminateTest(n + 2, n + 4, false); break;
    case Then::Feed: out.terminateTest(n + 2, n + 4, true); break;
    case Then::HardClose:
      // A catastrophic error leaves even while terminating. That cannot loop, because QYWTERMINATE
      // tests for the same condition first and returns through QYWGOBACK without closing files
      // again.
      out(n + 2, "IF (QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE)");
      out(n + 5, "OR QYWRTS-CATASTROPHIC");
      out(n + 4, "GO TO QYWTERMINATE");
      out(n + 2, "END-IF");
      break;
    case Then::Nothing: break;
  }
  out(n, endSentence ? "END-IF." : "END-IF");
}

// The line counter of the file, based for the print sections.
void addressLineCounter(Out& out) {
  const std::string counter = out.xcb.str() + "-LAST-LINE-PRINTED";
  // Both branches put the counter's address into QYWPRINT-WORK-PTR. Basing
  // QYWPRINT-LAST-LINE-PRINTED on it means that a change to that name changes the counter in the
  // file's own block.
  if (out.midrange() && !out.opm)
    out(11, "SET QYWPRINT-WORK-PTR TO ADDRESS OF " + counter);
  else
    out.address(11, counter, "QYWPRINT-WORK-PTR");
  out(11, "SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED");
  out(13, "TO QYWPRINT-WORK-PTR");
}

// PC target: the runtime's instance and shared blocks, based when the program
// has them; `closeOnNewDestination` closes the file first when the request
// names another destination.
void addressBlocks(Out& out, const Family& f, bool closeOnNewDestination) {
  // On the first use the pointer is still null and there is nothing to base or close; the PERFORM
  // at the end then obtains the blocks.
  out(11, "IF QYWFILE-QYWPRINT-FIB-PTR NOT = NULL");
  out(13, "SET ADDRESS OF QYWFILEI-QYWPRINT-CONTROL");
  out(15, "TO QYWFILE-QYWPRINT-FIB-PTR");
  out(13, "SET ADDRESS OF QYWFILEX-QYWPRINT-CONTROL");
  out(15, "TO QYWFILEI-QYWPRINT-XCB-PTR");
  // The close has to come before openXcb, which replaces the blocks with those of the new
  // destination. It also has to follow the SET ADDRESS lines, since the comparison reads the old
  // destination from QYWFILEX.
  if (closeOnNewDestination) {
    out(13, "IF QYWMSR-QYWDESTP-NAME NOT =");
    out(17, "QYWFILEX-QYWPRINT-QYWDEST");
    out(13, "AND QYWFILE-QYWPRINT-OPEN");
    out(15, std::string("PERFORM ") + f.hardClose);
    out(13, "END-IF");
  }
  out(11, "END-IF");
  out(11, std::string("PERFORM ") + f.openXcb);
}

// PC target: a held or current line copied into the write buffer and written.
void writeBuffered(Out& out, const char* buffer, size_t n) {
  // The length field counts three bytes more than the data, and the mask covers two more than the
  // length. With a length of 83, the record is 80 bytes long and 85 bytes are copied, so the
  // control character travels with the data.
  const std::string b(buffer);
  out(n, "COMPUTE QYWFILEX-QYWPRINT-LL");
  out(n + 2, "= " + b + "-LL - 3");
  out(n, "MOVE " + b + "-MASK(1:" + b + "-LL + 2)");
  out(n + 2, "TO QYWWRIT-BUFFER-MASK(1:" + b + "-LL + 2)");
  out(n, "PERFORM QYWPRINT-SEQ-WRITE");
}

// PC target: the last line of a map with outline attributes is held back and
// merged with the first line of the next map when both carry outlines.
void outlineMerge(Out& out) {
  // Three outcomes: with a held line, the first line is either merged into it or written after it;
  // otherwise a last line with outlines is held and any other line is written. The outer ELSE also
  // takes a first line when nothing is held.
  out(13, "IF QYWPRINT-INDEX = 1");
  out(15, "AND QYWHELD-OUTLINE-YES");
  // Cleared before either path, since both write the held line; left on, the same line would be
  // printed again by the next map or the hard close.
  out(17, "SET QYWHELD-OUTLINE-NO TO TRUE");
  out(17, "IF QYWLINE-OUTLINE-YES AND QYWLINE-BUFFER-ASA = SPACE");
  out(21, "MOVE QYWLINE-OUTLINE-LL TO QYWPRINT-OR-LENGTH");
  // A shorter held outline is extended with low-values, which an OR leaves equal to the new bits.
  // With 10 bytes held and 16 in the line, bytes 11 to 16 are cleared and the length becomes 16. A
  // longer held outline keeps its tail, because the OR runs for the line's length.
  out(21, "IF QYWLINE-OUTLINE-LL > QYWHELD-OUTLINE-LL");
  out(25, "MOVE QYWLINE-BUFFER-LL TO QYWHELD-BUFFER-LL");
  out(25, "MOVE LOW-VALUES TO");
  out(27, "QYWHELD-OUTLINE-DATA(QYWHELD-OUTLINE-LL + 1:");
  out(27, "QYWLINE-OUTLINE-LL - QYWHELD-OUTLINE-LL)");
  out(25, "MOVE QYWLINE-OUTLINE-LL TO QYWHELD-OUTLINE-LL");
  out(21, "END-IF");
  // The compiler's own OR routine under its runtime, the runtime's elsewhere.
  const bool compilerRoutine = out.cobolType == 2;
  // The OR leaves its result in QYWHELD-OUTLINE-DATA, so the merged line is written from the held
  // buffer and the current line is not written separately. The indent puts the further operands
  // under the first: CALL "CBL_OR" USING and its blanks take 20 characters, and 21 + 20 = 41; the
  // other name is two longer.
  out.call(21, compilerRoutine ? 41 : 43,
           std::string("CALL ") + (compilerRoutine ? "\"CBL_OR\"" : "\"UQKCBLOR\"") + " USING QYWLINE-OUTLINE-DATA",
           {"QYWHELD-OUTLINE-DATA", "QYWPRINT-OR-LENGTH"});
  writeBuffered(out, "QYWHELD-BUFFER", 21);
  out(17, "ELSE");
  writeBuffered(out, "QYWHELD-BUFFER", 21);
  out(21, "PERFORM QYWADJ-NEXT-CC-FOR-FORM-FEED");
  writeBuffered(out, "QYWLINE-BUFFER", 21);
  out(17, "END-IF");
  out(13, "ELSE");
  // The last line is copied instead of written. It reaches the file with the first line of the
  // next map, or from the hard close if no further map comes.
  out(17, "IF QYWPRINT-INDEX = QYWLINE-COUNT");
  out(19, "AND QYWLINE-OUTLINE-YES");
  out(21, "MOVE QYWLINE-BUFFER-MASK(1:QYWLINE-BUFFER-LL + 2)");
  out(23, "TO QYWHELD-BUFFER-MASK(1:QYWLINE-BUFFER-LL + 2)");
  out(21, "SET QYWHELD-OUTLINE-YES TO TRUE");
  out(17, "ELSE");
  writeBuffered(out, "QYWLINE-BUFFER", 21);
  out(17, "END-IF");
  out(13, "END-IF");
  // Ends the loop that printSection opened, which is why printSection writes no END-PERFORM of its
  // own for the PC target.
  out(11, "END-PERFORM");
}

// Target 7 with a plain sequential file: one WRITE per control character.
void advancingWrites(Out& out) {
  static const struct {
    const char* asa;
    const char* advance;
  } kAdvance[] = {{"\" \"", "1 LINE"}, {"\"0\"", "2 LINES"}, {"\"-\"", "3 LINES"}, {"\"+\"", "0 LINES"},
                  {"\"1\"", "PAGE"}};
  // The control character becomes an ADVANCING phrase and is not part of the record, hence three
  // bytes off. A line length of 3 leaves 0, which is raised to 1 and printed from the skip line so
  // that the record is not empty.
  out(13, "COMPUTE QYWFILEX-QYWPRINT-LL");
  out(19, "= QYWLINE-BUFFER-LL");
  out(19, "- 3");
  out(13, "IF QYWFILEX-QYWPRINT-LL = 0");
  out(16, "MOVE 1 TO QYWFILEX-QYWPRINT-LL");
  out(16, "MOVE QYWPRINT-SKIP-LINE-DATA TO QYWBUF-QYWPRINT");
  out(13, "ELSE");
  out(16, "MOVE QYWLINE-BUFFER-DATA TO QYWBUF-QYWPRINT");
  out(13, "END-IF");
  out(13, "EVALUATE TRUE");
  for (const auto& a : kAdvance) {
    out(15, std::string("WHEN QYWLINE-BUFFER-ASA = ") + a.asa);
    out(16, std::string("WRITE QYWBUF-QYWPRINT AFTER ADVANCING ") + a.advance);
  }
  out(13, "END-EVALUATE");
}

void printSection(Out& out, const Family& f) {
  section(out, f.print, f.printComment, nullptr, f.printExit, [&] {
    // On the PC target the line counter lies in a block that this call bases, so it has to come
    // before addressLineCounter.
    if (out.pc()) addressBlocks(out, f, true);
    addressLineCounter(out);
    out(11, "SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR");
    out(11, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE");
    out(11, "IF " + out.xcb.str() + "-QYWPRINT-CLOSED");
    if (!out.midrange()) {
      // A file that this program thinks is open may have been closed through the shared block
      // meanwhile. Each hard close adds 1 to the shared open id: if this program holds 4 and the
      // block says 5, the open section is performed again.
      out(14, "OR QYWFILEX-QYWPRINT-OPEN-ID NOT =");
      out(17, "QYWFILE-QYWPRINT-OPEN-ID");
    }
    out(13, std::string("PERFORM ") + f.open);
    out(11, "END-IF");
    // The open can reset the line counter and marks the top of the page, so the map is positioned
    // after it.
    positionMap(out, f);
    // The PC target leaves this out because pcWrite sets the request name before each record; it
    // drops the terminate test of the loop too, since the check in pcWrite leaves the loop itself.
    if (!out.pc()) out(11, "MOVE \"WRITE\" TO " + out.xcb.str() + "-QYWPRINT-REQUEST");
    out(11, "PERFORM WITH TEST BEFORE");
    out(13, "VARYING QYWPRINT-INDEX FROM 1 BY 1");
    out(15, "UNTIL QYWPRINT-INDEX > QYWLINE-COUNT");
    if (!out.pc()) out(18, "OR QYWRTS-TERMINATE");
    // The buffer is based anew on each pass, because the step at the end of the loop moves the
    // pointer and not the buffer's address.
    if (!out.midrange()) out(13, "SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR");
    if (out.advancing()) {
      advancingWrites(out);
    } else if (!out.pc() && !out.midrange()) {
      // Here the control character is part of the record, so one byte more is counted than for
      // ADVANCING: a line length of 83 gives 81, not 80.
      out(13, "COMPUTE QYWFILEX-QYWPRINT-LL");
      out(19, "= QYWLINE-BUFFER-LL");
      out(19, "- 2");
      out(13, "WRITE QYWBUF-QYWPRINT");
      out(15, "FROM QYWLINE-BUFFER-WITH-ASA");
    }
    if (out.midrange()) {
      out(13, "COMPUTE QYWFILE-QYWPRINT-LL");
      out(19, "= QYWLINE-BUFFER-LL");
      out(19, "- 3");
      out(13, "WRITE QYWBUF-QYWPRINT");
      out(15, "FROM QYWLINE-BUFFER-WITH-ASA");
      out(13, "MOVE SPACES TO QYWBUF-QYWPRINT-LINE");
    } else {
      computeStep(out, 13, 19, "QYWLINE-PTR-NUM", "+ QYWLINE-BUFFER-INCR");
    }
    if (out.pc()) {
      outlineMerge(out);
    } else {
      status(out, 13, Then::Loop);
      out(13, "PERFORM QYWINCREMENT-LINE-COUNT");
      // Midrange moves the buffer's address itself instead of stepping a pointer: an increment of
      // 90 makes byte 91 the start of the next line. The test keeps the address from moving past
      // the last line.
      if (out.midrange()) {
        // The next line follows the current one in the same buffer.
        out(13, "IF QYWPRINT-INDEX < QYWLINE-COUNT");
        out(16, "SET ADDRESS OF QYWLINE-BUFFER TO");
        out(18, "ADDRESS OF QYWLINE-BUFFER (QYWLINE-BUFFER-INCR + 1:1)");
        out(13, "END-IF");
      }
      out(11, "END-PERFORM");
    }
    out(11, "PERFORM QYWADJUST-CURRENT-ROW-COUNT.");
  });
}

// The form-feed record of the file (not on the PC target).
void feedRecord(Out& out, const Family&, size_t n, bool) {
  const std::string x = out.xcb.str();
  // The record is a single byte. With ADVANCING the phrase ejects the page and that byte is data;
  // without it the byte is the control character "1" itself.
  out(n, "MOVE +1  TO " + x + "-QYWPRINT-LL");
  out(n, "MOVE \"1\" TO QYWPRINT-SKIP-LINE-ASA");
  out(n, "MOVE \"WRITE\" TO " + x + "-QYWPRINT-REQUEST");
  out(n, "WRITE QYWBUF-QYWPRINT");
  if (out.advancing()) {
    out(n + 2, "FROM QYWPRINT-SKIP-LINE-DATA");
    out(n + 2, "AFTER ADVANCING PAGE");
  } else {
    out(n + 2, "FROM QYWPRINT-SKIP-LINE-ASA");
  }
  status(out, n, Then::Feed);
}

// One skip record of the file: in the loop it always advances three lines;
// after it, as many as its control character says.
void skipRecord(Out& out, const Family&, size_t n, bool last) {
  const std::string x = out.xcb.str();
  out(n, "MOVE +1 TO " + x + "-QYWPRINT-LL");
  out(n, "MOVE \"WRITE\" TO " + x + "-QYWPRINT-REQUEST");
  // A plain record carries its own control character, so one WRITE serves both in the loop and
  // after it. With ADVANCING the count must be written out, which takes the two branches below.
  if (!out.advancing()) {
    out(n, "WRITE QYWBUF-QYWPRINT FROM QYWPRINT-SKIP-LINE-ASA");
  } else if (!last) {
    out(n, "WRITE QYWBUF-QYWPRINT");
    out(n + 3, "FROM QYWPRINT-SKIP-LINE-DATA");
    out(n + 3, "AFTER ADVANCING 3 LINES");
  } else {
    static const struct {
      const char* asa;
      const char* advance;
      size_t shift;  // the lines under the WRITE
    } kSkips[] = {{"\" \"", "1 LINE", 5}, {"\"0\"", "2 LINES", 7}, {"\"-\"", "3 LINES", 7}};
    out(n, "EVALUATE TRUE");
    for (const auto& s : kSkips) {
      out(n + 2, std::string("WHEN QYWPRINT-SKIP-LINE-ASA = ") + s.asa);
      out(n + 4, "WRITE QYWBUF-QYWPRINT");
      out(n + s.shift, "FROM QYWPRINT-SKIP-LINE-DATA");
      out(n + s.shift, std::string("AFTER ADVANCING ") + s.advance);
    }
    out(n, "END-EVALUATE");
  }
  // No terminate test is written here, so after a failed skip record the program goes on with the
  // statement that follows.
  status(out, n, Then::Nothing);
}

// The shape's row of the file for the targets other than the PC: the file's
// record writes with their status checks.
Family fileShapes(const Family& f) {
  // The callbacks are set on a copy, so the caller's row stays as it was; formFeed and skipLines
  // get the copy, the other sections the original.
  Family shaped = f;
  shaped.feedRecord = feedRecord;
  shaped.skipRecord = skipRecord;
  return shaped;
}

void pcFormFeed(Out& out, const Family& f) {
  section(out, f.formFeed, kFormFeedComment, f.feedWord, 11, [&] {
    out(11, "SET QYWPRINT-TOP-OF-PAGE TO TRUE");
    out(11, "MOVE \"1\" TO QYWWRIT-BUFFER-ASA");
    out(11, "MOVE SPACES TO QYWWRIT-BUFFER-DATA");
    out(11, "PERFORM QYWPRINT-SEQ-WRITE");
    feedTail(out);
    // pcWrite does not count a record whose control character is "1", so the line counter is moved
    // here instead. The period also ends the section's sentence.
    out(13, "ADD +1 TO QYWPRINT-LAST-LINE-PRINTED.");
  });
}

void pcSkipLines(Out& out, const Family& f) {
  section(out, f.skipLines, f.skipComment, nullptr, 11, [&] {
    newPageRequest(out, f);
    out(11, "MOVE +1 TO QYWFILEX-QYWPRINT-LL");
    // The folding starts from a blank, which stands for one line, and collects skipped lines in
    // this character. Each write inside the loop uses it up, so it is set back to blank right
    // after.
    out(11, "MOVE SPACE TO QYWWRIT-BUFFER-ASA");
    out(11, "MOVE SPACE TO QYWWRIT-BUFFER-DATA-1");
    skipLoopHeader(out, f.skipLoop, false);
    foldSkippedLine(out, "QYWWRIT-BUFFER-ASA");
    out(17, "PERFORM QYWPRINT-SEQ-WRITE");
    out(17, "MOVE SPACE TO QYWWRIT-BUFFER-ASA");
    out(13, "END-EVALUATE");
    out(11, "END-PERFORM");
    // Lines folded but not yet written are left over here. The same comparison is made again after
    // QYWADJ-CC-FOR-SKIPPED-LINES, so the last record goes out if index and count still agree
    // then.
    out(11, "IF QYWPRINT-SKIP-INDEX = QYWPRINT-SKIP-COUNT");
    out(13, "MOVE QYWWRIT-BUFFER-ASA TO QYWPRINT-SKIP-LINE-ASA");
    out(13, "PERFORM QYWADJ-CC-FOR-SKIPPED-LINES");
    out(13, "IF QYWPRINT-SKIP-INDEX = QYWPRINT-SKIP-COUNT");
    out(15, "PERFORM QYWPRINT-SEQ-WRITE");
    out(13, "END-IF");
    out(11, "END-IF");
    // The skipped lines have been dealt with; a count left standing would skip them a second time.
    out(11, "MOVE 0 TO QYWPRINT-SKIP-COUNT");
    out(11, "PERFORM QYWADJUST-CURRENT-ROW-COUNT.");
  });
}

// PC target: writes the record prepared in the QYWWRIT- buffer, at least one
// data byte long, and counts the lines it advanced.
void pcWrite(Out& out) {
  section(out, "QYWPRINT-SEQ-WRITE", kSeqWriteComment, nullptr, 11, [&] {
    out(11, "MOVE \"WRITE\" TO QYWFILEX-QYWPRINT-REQUEST");
    // A line without data arrives with length 0, for example 3 - 3 from writeBuffered. The WRITE
    // below takes a substring of this length, which must be at least 1, so one blank is written
    // instead.
    out(11, "IF QYWFILEX-QYWPRINT-LL <= 0");
    out(13, "MOVE 1 TO QYWFILEX-QYWPRINT-LL");
    out(13, "MOVE SPACES TO QYWWRIT-BUFFER-DATA(1:QYWFILEX-QYWPRINT-LL)");
    out(11, "END-IF");
    // A page eject has its own ADVANCING phrase and cannot be expressed as a number of lines, so
    // it gets a separate WRITE; the other characters share one with a variable count.
    out(11, "IF QYWWRIT-BUFFER-ASA = \"1\"");
    out(15, "WRITE QYWBUF-QYWPRINT");
    out(17, "FROM QYWWRIT-BUFFER-DATA(1:QYWFILEX-QYWPRINT-LL)");
    out(17, "AFTER ADVANCING PAGE");
    out(11, "ELSE");
    out(15, "EVALUATE TRUE");
    static const struct {
      const char* asa;
      const char* count;
    } kAdvance[] = {{"\"+\"", "0"}, {"SPACES", "1"}, {"\"0\"", "2"}, {"\"-\"", "3"}};
    for (const auto& a : kAdvance) {
      out(17, std::string("WHEN QYWWRIT-BUFFER-ASA = ") + a.asa);
      out(19, std::string("MOVE ") + a.count + " TO QYWPRINT-ADVANCE-COUNT");
    }
    // An unknown control character advances one line, so the count does not keep the value of the
    // record before.
    out(17, "WHEN OTHER");
    out(19, "MOVE 1 TO QYWPRINT-ADVANCE-COUNT");
    out(15, "END-EVALUATE");
    out(15, "WRITE QYWBUF-QYWPRINT");
    out(17, "FROM QYWWRIT-BUFFER-DATA(1:QYWFILEX-QYWPRINT-LL)");
    out(17, "AFTER ADVANCING QYWPRINT-ADVANCE-COUNT LINES");
    out(11, "END-IF");
    status(out, 11, Then::HardClose);
    // The line counting works on the current line's control character, while the record just
    // written may be a held or skipped line. The written character is therefore lent to
    // QYWLINE-BUFFER and the line's own one put back, because outlineMerge may still have to write
    // that line.
    out(11, "IF QYWWRIT-BUFFER-ASA NOT = \"1\"");
    out(15, "MOVE QYWLINE-BUFFER-ASA TO QYWSAVE-BUFFER-ASA");
    out(15, "MOVE QYWWRIT-BUFFER-ASA TO QYWLINE-BUFFER-ASA");
    out(15, "PERFORM QYWINCREMENT-LINE-COUNT");
    out(15, "MOVE QYWSAVE-BUFFER-ASA TO QYWLINE-BUFFER-ASA");
    out(11, "END-IF.");
  });
}

void openSection(Out& out, const Family& f) {
  section(out, f.open, f.openComment, nullptr, 11, [&] {
    if (out.seq) {
      if (out.midrange()) {
        out(13, "MOVE ZERO TO QYWFILE-LAST-LINE-PRINTED");
      } else {
        // Another name means the shared block last served a different file; its common part is
        // replaced, and its open id and line counter start from zero.
        out(11, "IF QYWFILEX-QYWPRINT-NAME NOT =");
        out(14, "QYWFILE-QYWPRINT-NAME");
        out(13, "MOVE QYWFILE-QYWPRINT-COMMON TO QYWFILEX-QYWPRINT-COMMON");
        out(13, "MOVE ZERO TO QYWFILEX-QYWPRINT-OPEN-ID");
        out(13, "MOVE ZERO TO QYWFILEX-LAST-LINE-PRINTED");
        out(11, "END-IF");
      }
    }
    const std::string x = out.xcb.str();
    // If another user has already opened the file, the OPEN is skipped and this program joins in
    // below by raising the use count and taking over the open id.
    out(11, "IF " + x + "-QYWPRINT-CLOSED");
    out(13, "MOVE \"OPENO\" TO " + x + "-QYWPRINT-REQUEST");
    out(13, "OPEN OUTPUT QYWFILE-QYWPRINT");
    status(out, 13, Then::Open);
    // Comes before the copy that follows: the shared block gets its open state through the common
    // part, as no other line here sets it.
    out(13, "SET QYWFILE-QYWPRINT-OPEN TO TRUE");
    if (!out.midrange()) {
      out(13, "MOVE QYWFILE-QYWPRINT-COMMON TO QYWFILEX-QYWPRINT-COMMON");
      // The step after END-IF adds 1 for each user, so the first one ends with a count of 1.
      out(13, "MOVE ZERO TO QYWFILEX-QYWPRINT-USE-COUNT");
    }
    if (out.pc()) out(13, "SET QYWFILEI-QYWPRINT-OPEN TO TRUE");
    out(13, "SET QYWPRINT-TOP-OF-PAGE TO TRUE");
    out(13, "IF NOT QYWMSR-SET-PAGE");
    out(15, "PERFORM QYWADJ-NEXT-CC-FOR-FORM-FEED");
    out(13, "END-IF");
    // Midrange has no shared block, so there are no users to count and no open id to take over;
    // the section ends with this period.
    if (out.midrange()) {
      out(11, "END-IF.");
      return;
    }
    out(11, "END-IF");
    computeStep(out, 11, 17, "QYWFILEX-QYWPRINT-USE-COUNT", "+ 1");
    if (out.pc()) {
      computeStep(out, 11, 17, "QYWFILE-QYWPRINT-SOFT-OPEN", "+ 1");
      out(11, "MOVE QYWFILEX-QYWPRINT-OPEN-ID TO QYWFILEI-QYWPRINT-OPEN-ID");
    }
    // Equal ids are what printSection and the soft close take as proof that this program's open is
    // still the current one.
    out(11, "MOVE QYWFILEX-QYWPRINT-OPEN-ID TO QYWFILE-QYWPRINT-OPEN-ID.");
  });
}

void softCloseSection(Out& out, const Family& f) {
  section(out, f.softClose, f.softComment, nullptr, 11, [&] {
    if (out.pc()) addressBlocks(out, f, false);
    out(11, "IF NOT QYWFILE-QYWPRINT-CLOSED");
    out(13, "SET QYWFILE-QYWPRINT-CLOSED TO TRUE");
    if (out.midrange()) {
      // Without a shared block every soft close closes the file.
      out(13, std::string("PERFORM ") + f.hardClose);
      out(11, "END-IF.");
      return;
    }
    // If the ids differ, the file was hard closed after this program opened it; the use count then
    // belongs to later users and is left alone.
    out(13, "IF QYWFILEX-QYWPRINT-OPEN-ID = QYWFILE-QYWPRINT-OPEN-ID");
    // With two users, the first soft close lowers the count from 2 to 1 and the file stays open;
    // the next one finds 1 and performs the hard close.
    out(15, "IF QYWFILEX-QYWPRINT-USE-COUNT > +1");
    out(17, "SUBTRACT +1 FROM QYWFILEX-QYWPRINT-USE-COUNT");
    out(15, "ELSE");
    out(17, std::string("PERFORM ") + f.hardClose);
    out(15, "END-IF");
    out(13, "END-IF");
    out(11, "END-IF.");
  });
}

void hardCloseSection(Out& out, const Family& f) {
  section(out, f.hardClose, f.hardComment, nullptr, 11, [&] {
    // A queue turned into a sequential file ends without a page eject.
    const bool queueAsFile = out.midrange() && out.printFile && out.printFile->usage[kQueueAsSequential];
    if (!queueAsFile) {
      addressLineCounter(out);
      out(11, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE");
      if (out.midrange() && !out.opm)
        out(11, "SET QYWLINE-PTR TO ADDRESS OF QYWPRINT-ASAONLY-LINE");
      else
        out.address(11, "QYWPRINT-ASAONLY-LINE", "QYWLINE-PTR");
      out(11, "SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR");
      if (out.pc()) {
        // A line still held for merging has no next map to wait for. It is written before the form
        // feed so that it lands on the page it belongs to.
        out(11, "IF QYWHELD-OUTLINE-YES");
        out(15, "SET QYWHELD-OUTLINE-NO TO TRUE");
        out(15, "COMPUTE QYWFILEX-QYWPRINT-LL = QYWHELD-BUFFER-LL - 3");
        out(15, "MOVE QYWHELD-BUFFER-MASK(1:QYWHELD-BUFFER-LL + 2)");
        out(17, "TO QYWWRIT-BUFFER-MASK(1:QYWHELD-BUFFER-LL + 2)");
        out(15, "PERFORM QYWPRINT-SEQ-WRITE");
        out(11, "END-IF");
      }
      out(11, "MOVE +1 TO QYWPRINT-SKIP-COUNT");
      out(11, std::string("PERFORM ") + f.formFeed);
    }
    // The closed states are set before the CLOSE, so a failing close that leaves through
    // QYWTERMINATE finds the file marked closed.
    out(11, "SET QYWFILE-QYWPRINT-CLOSED TO TRUE");
    if (!out.midrange()) out(11, "SET QYWFILEX-QYWPRINT-CLOSED TO TRUE");
    if (out.pc()) out(11, "SET QYWFILEI-QYWPRINT-CLOSED TO TRUE");
    if (!out.midrange()) {
      // Raising the id makes the copies held by other programs out of date: their next print
      // performs the open again and their soft close does nothing.
      out(11, "ADD 1 TO QYWFILEX-QYWPRINT-OPEN-ID");
      out(11, "MOVE 0 TO QYWFILEX-QYWPRINT-USE-COUNT");
    }
    out(11, "MOVE \"CLOSE\" TO " + out.xcb.str() + "-QYWPRINT-REQUEST");
    out(11, "CLOSE QYWFILE-QYWPRINT");
    status(out, 11, Then::HardClose, true);
  });
}

// PC target: the runtime's blocks of the destination the request names.
void openXcbSection(Out& out, const Family& f) {
  section(out, f.openXcb, f.xcbComment, f.xcbInsert, f.xcbExit, [&] {
    out(11, "IF QYWFILE-QYWPRINT-FIB-PTR = NULL");
    out(13, "OR QYWMSR-QYWDESTP-NAME NOT =");
    out(15, "QYWFILEX-QYWPRINT-QYWDEST");
    out(13, "MOVE QYWMSR-QYWDESTP-NAME TO QYWFILE-QYWPRINT-QYWDEST");
    out(13, "MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM");
    out(13, "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE");
    out.service(13, {"QYWRTS-REQUEST-BLOCK", "QYWFILE-QYWPRINT-CONTROL"});
    // The addresses are set in the ELSE branch, since after a failed request the pointers need not
    // lead to usable blocks.
    out(13, "IF (QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE)");
    out(16, "OR QYWRTS-CATASTROPHIC");
    out(15, "GO TO QYWTERMINATE");
    out(13, "ELSE");
    out(15, "SET ADDRESS OF QYWFILEI-QYWPRINT-CONTROL");
    out(17, "TO QYWFILE-QYWPRINT-FIB-PTR");
    out(15, "SET ADDRESS OF QYWFILEX-QYWPRINT-CONTROL");
    out(17, "TO QYWFILEI-QYWPRINT-XCB-PTR");
    out(13, "END-IF");
    out(11, "END-IF.");
  });
}

}  // namespace

void writeSequential(Out& out, const Family& f) {
  printSection(out, f);
  positionFixedMap(out, f);
  positionFloatMap(out, f);
  if (out.pc()) {
    pcFormFeed(out, f);
    pcSkipLines(out, f);
    pcWrite(out);
  } else {
    // The PC target writes its own feed and skip sections around pcWrite; the others use the
    // common ones, which need the file's record callbacks.
    const Family shaped = fileShapes(f);
    formFeed(out, shaped);
    skipLines(out, shaped);
  }
  openSection(out, f);
  softCloseSection(out, f);
  hardCloseSection(out, f);
  // addressBlocks performs this section, and it is called for the PC target alone, so the other
  // programs do without it.
  if (out.pc()) openXcbSection(out, f);
}

}  // namespace print
