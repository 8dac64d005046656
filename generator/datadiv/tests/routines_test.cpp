// The routine bodies of files through runtime services and of files with
// COBOL I/O statements.
#include <algorithm>

#include "fileiofixture.h"

using namespace datadivtest;

namespace {

// Each test gets the COBOL lines of one option body from run and checks them in one of three ways:
// the whole body with EXPECT_EQ, which also rules out additional lines, a selection in order with
// inOrder, or a forbidden fragment with hasText. run puts its file, record and process into the
// current run, so each further call within a test follows newRun and target.
class Routines : public FileIo {
 protected:
  // The body of option `option` on record REC of file F (kind, organisation
  // and record type), as the dispatch writes it after the register reset.
  Lines run(uint8_t kind, uint8_t type, uint8_t option, bool setScan = false, bool update = false) {
    Tvl_File* f = ioFile("F", kind, type);
    // usage[4] is the for-update flag of the file. It has to be set before the body is written,
    // because the NO LOCK phrases on KS700 depend on it.
    f->usage[4] = update;
    Tvl_Record* r = ioRecord("REC", f, type);
    r->usedInSetScan = setScan;
    Tvl_Process* p = process("P", option, r);
    Lines out = texts(lines([&] {
      // The kind alone picks the writer: 13 and 17 become runtime service requests, other kinds
      // such as 3, 10 and 12 get COBOL statements. A further runtime service kind has to be named
      // here too, or its cases exercise the wrong writer.
      if (kind == 13 || kind == 17) genRtsFileOption(*r, *p);
      else genCobolFileOption(*r, *p);
    }));
    return out;
  }
  static size_t count(const Lines& out, const std::string& line) {
    // Whole lines are compared, indentation included, so the same IF at 11 and at 13 is counted
    // apart. The cast makes the signed result of std::count comparable with 1u and 2u.
    return static_cast<size_t>(std::count(out.begin(), out.end(), line));
  }
  // Whether the run ended through the missing-key condition.
  bool endsForMissingKey(uint8_t kind, uint8_t type, uint8_t option) {
    try {
      // The lines are dropped, because the expected outcome is an exception. An exception of
      // another type is not caught here and fails the test.
      run(kind, type, option);
    } catch (const CndSevereError&) {
      // The exception type alone does not count: a severe error with another text gives false, so
      // an unrelated condition cannot pass for the missing key.
      return messages().find("Cannot file primary key for file : F") != std::string::npos;
    }
    return false;
  }
};

TEST_F(Routines, RuntimeServiceRequests) {
  // The kind does not settle the FILE or TOLK part of a service name. Kind 13 with type 2 expects
  // QYWRTS-FILE-WRITE, while kind 13 with type 1 expects QYWRTS-TOLK-DELETE.
  struct Case {
    const char* what;
    uint8_t kind, type, option;
    const char* service;  // null: no request
  } cases[] = {
      {"ADD, kind 13", 13, 2, fileio::kAdd, "QYWRTS-FILE-WRITE"},
      {"ADD, kind 17", 17, 0, fileio::kAdd, "QYWRTS-TOLK-ADD"},
      {"SCAN, kind 13", 13, 2, fileio::kScan, "QYWRTS-FILE-READ"},
      {"SCAN, kind 17", 17, 0, fileio::kScan, "QYWRTS-TOLK-SCAN"},
      {"DELETE, kind 13", 13, 1, fileio::kDelete, "QYWRTS-TOLK-DELETE"},
      {"REPLACE, kind 17", 17, 0, fileio::kReplace, "QYWRTS-TOLK-REPLACE"},
      {"INQUIRY, relative", 17, 1, fileio::kInquiry, "QYWRTS-TOLK-INQUIRY"},
      {"SCANBACK", 17, 0, fileio::kScanBack, "QYWRTS-TOLK-SCANBACK"},
      {"UPDATE", 17, 0, fileio::kUpdate, "QYWRTS-TOLK-UPDATE"},
      {"SETINQ", 17, 0, fileio::kSetInq, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    target(4);
    const Lines out = run(c.kind, c.type, c.option);
    // The first and last lines are the same for all the cases, SETINQ included, so they are
    // checked before the cases part.
    EXPECT_EQ(out[0], at(11, "PERFORM QYWOPEN-F"));
    EXPECT_EQ(out.back(), at(7, "QYWIOPR-P-END."));
    // SETINQ has the frame only, and the exact comparison proves that no request line slipped in.
    // The continue is needed as well, since the code below builds a std::string from c.service,
    // which must not be null.
    if (!c.service) {
      EXPECT_EQ(out, (Lines{at(11, "PERFORM QYWOPEN-F"), at(11, "IF NOT QYWFILEX-F-OPEN"),
                            at(13, "GO TO QYWIOPR-P-END"), at(11, "END-IF"), at(11, "CONTINUE."),
                            at(7, "QYWIOPR-P-END.")}));
      continue;
    }
    // The service number has to be moved before the CALL that uses it, and the terminate test has
    // to follow the CALL. Arguments stand 22 columns right of their CALL, here 11 + 22 = 33.
    EXPECT_TRUE(inOrder(out, {at(11, std::string("MOVE ") + c.service + " TO QYWRTS-SVCS-NUM"),
                              at(11, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(33, "QYWRTS-REQUEST-BLOCK"),
                              at(33, "QYWFILE-F-CONTROL"), at(33, "REC"), at(33, "OF QYWRCD-REC-GP"),
                              at(11, "IF QYWRTS-TERMINATE"), at(13, "GO TO QYWTERMINATE"), at(11, "END-IF"),
                              at(11, "CONTINUE.")}))
        << testing::PrintToString(out);
    // DELETE and REPLACE leave the open test to the read-for-update check.
    const bool guarded = c.option == fileio::kDelete || c.option == fileio::kReplace;
    // out[1] is the line right behind PERFORM QYWOPEN-F. Comparing two truth values checks both
    // directions: the plain open test is present for unguarded options and absent there for
    // guarded ones.
    EXPECT_EQ(out[1] == at(11, "IF NOT QYWFILEX-F-OPEN"), !guarded);
    if (guarded) { EXPECT_EQ(out[1], at(11, "IF NOT (QYWFILEX-F-REQ-READU")); }
  }
}

TEST_F(Routines, RuntimeServiceCloseScanAndUpdate) {
  // CLOSE does not perform QYWOPEN-F. It only makes sure that the control block pointer is set,
  // through QYWOPENXCB-F when it is NULL, and then closes hard.
  EXPECT_EQ(run(17, 0, fileio::kClose),
            (Lines{at(11, "IF QYWFILE-F-FIB-PTR = NULL"), at(13, "PERFORM QYWOPENXCB-F"), at(11, "END-IF"),
                   at(11, "PERFORM QYWCLOSE-F-HARD"), at(11, "CONTINUE."), at(7, "QYWIOPR-P-END.")}));
  // Expected for an indexed set-scan record: with the switch on, the scan takes its key from the
  // record and not from the position it had reached.
  const Lines keyBlock = {at(11, "IF QYWFILE-F-SCAN-SW-ON"), at(13, "MOVE REC-K OF REC OF QYWRCD-REC-GP"),
                          at(15, "TO QYWFILEX-F-KEY-VALUE"), at(11, "END-IF")};
  // Expected for indexed scans with or without set-scan: a successful read, duplicates included,
  // saves the key of the record found. The two blocks are checked separately, so their order
  // relative to each other is not pinned.
  const Lines foundBlock = {at(11, "IF QYWSTA-F-OK"), at(13, "OR QYWSTA-F-DUP"),
                            at(13, "MOVE REC-K OF REC OF QYWRCD-REC-GP"), at(15, "TO QYWFILEX-F-KEY-VALUE"),
                            at(11, "END-IF")};
  newRun();
  target(4);
  Lines scan = run(17, 0, fileio::kScan, true);
  EXPECT_TRUE(inOrder(scan, keyBlock));
  EXPECT_TRUE(inOrder(scan, foundBlock));
  EXPECT_FALSE(hasText(scan, "SCAN-SW-OFF"));  // the scan leaves the switch alone
  newRun();
  target(4);
  // Without set-scan the switch is not tested at all, but the key found is still saved.
  scan = run(17, 0, fileio::kScan, false);
  EXPECT_FALSE(hasText(scan, "SCAN-SW-ON"));
  EXPECT_TRUE(inOrder(scan, foundBlock));
  newRun();
  target(4);
  // A relative record has no duplicate status and no switch test, even with set-scan. Its key
  // comes from the relative key field.
  scan = run(17, 1, fileio::kScan, true);
  EXPECT_FALSE(hasText(scan, "QYWSTA-F-DUP"));
  EXPECT_FALSE(hasText(scan, "SCAN-SW-ON"));
  EXPECT_TRUE(hasLine(scan, at(11, "MOVE QYWFILEX-F-REL-KEY")));
  newRun();
  target(4);
  Lines back = run(17, 0, fileio::kScanBack, true);
  EXPECT_TRUE(inOrder(back, keyBlock));
  EXPECT_TRUE(inOrder(back, foundBlock));
  newRun();
  target(4);
  Lines update = run(17, 0, fileio::kUpdate, true);
  // UPDATE turns the switch off, moves the key and names REC as the current record, all before the
  // service number is set.
  EXPECT_TRUE(inOrder(update, {at(11, "SET QYWFILE-F-SCAN-SW-OFF TO TRUE"), at(11, "MOVE REC-K OF REC OF QYWRCD-REC-GP"),
                               at(11, "MOVE \"REC\""), at(13, "TO QYWFILEX-F-CURRENT"),
                               at(11, "MOVE QYWRTS-TOLK-UPDATE TO QYWRTS-SVCS-NUM")}));
  newRun();
  target(4);
  EXPECT_FALSE(hasText(run(13, 2, fileio::kAdd), "MOVE REC-K"));  // a serial record has no key to move
}

TEST_F(Routines, InquiryOfASerialRecordEndsTheRun) {
  // Kind 13 goes through the runtime service writer and kind 10 below through the COBOL writer, so
  // both are shown to raise the condition for a serial record.
  EXPECT_TRUE(endsForMissingKey(13, 2, fileio::kInquiry));
  newRun();
  target(4);
  EXPECT_TRUE(endsForMissingKey(10, 2, fileio::kScanBack));
}

TEST_F(Routines, CobolInquiryBody) {
  // The full body is pinned. A zero return code only clears the status fields; any other one goes
  // to the runtime, and an error status then leaves through the end paragraph. The CALL stands at
  // 13 here, which puts its arguments at 13 + 22 = 35.
  EXPECT_EQ(run(3, 0, fileio::kInquiry),
            (Lines{at(11, "PERFORM QYWOPEN-F"), at(11, "IF NOT QYWFILEX-F-OPEN"), at(13, "GO TO QYWIOPR-P-END"),
                   at(11, "END-IF"), at(11, "MOVE REC-K OF REC OF QYWRCD-REC-GP"), at(13, "TO QYWBUF-F-KEY"),
                   at(11, "SET QYWFILEX-F-REQ-READ TO TRUE"), at(11, "READ QYWFILE-F"), at(13, "INTO REC"),
                   at(13, "OF QYWRCD-REC-GP"), at(13, "KEY IS QYWBUF-F-KEYG"), at(11, "IF QYWFILEX-F-RC = ZEROES"),
                   at(13, "MOVE ZEROES TO QYWRT8"), at(13, "MOVE ZEROES TO QYWSTA-F-RC"), at(11, "ELSE"),
                   at(13, "MOVE QYWRTS-FILE TO QYWRTS-SVCS-NUM"),
                   at(13, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(35, "QYWRTS-REQUEST-BLOCK"),
                   at(35, "QYWFILEX-F-CONTROL"), at(35, "QYWFILE-F-CONTROL"), at(13, "IF QYWRTS-TERMINATE"),
                   at(15, "GO TO QYWTERMINATE"), at(13, "END-IF"), at(13, "IF QYWSTA-F-ERR"),
                   at(15, "GO TO QYWIOPR-P-END"), at(13, "END-IF"), at(11, "END-IF"), at(11, "CONTINUE."),
                   at(7, "QYWIOPR-P-END.")}));
}

TEST_F(Routines, CobolOptionsByTarget) {
  // The lines in present must occur in the given order, with gaps allowed. The entries of absent
  // are fragments looked for in all lines, so "QYWFILEX-" in the KS700 case forbids every field
  // with that prefix, not just one line.
  struct Case {
    const char* what;
    int target;
    uint8_t kind, type, option;
    Lines present;
    std::vector<std::string> absent;
  } cases[] = {
      {"CLOSE on QL5TOVA of a file allocated at run time", 5, 12, 2, fileio::kClose,
       {at(11, "IF QYWFILE-F-FIB-PTR = NULL"), at(13, "PERFORM QYWOPENXCB-F"), at(11, "END-IF"),
        at(11, "PERFORM QYWCLOSE-F-HARD")},
       {"PERFORM QYWOPEN-F", "IF NOT QYWFILEX-F-OPEN"}},
      // A file of kind 10 has its extended block in working storage and no
      // QYWOPENXCB section.
      {"CLOSE on QL5TOVA of a file of kind 10", 5, 10, 2, fileio::kClose, {at(11, "PERFORM QYWCLOSE-F-HARD")},
       {"FIB-PTR", "QYWOPENXCB", "QYWOPEN-F"}},
      {"CLOSE on KROBATCH", 4, 10, 2, fileio::kClose, {at(11, "PERFORM QYWCLOSE-F-HARD")}, {"FIB-PTR", "QYWOPEN-F"}},
      {"REPLACE on KROBATCH", 4, 3, 0, fileio::kReplace,
       {at(11, "PERFORM QYWOPEN-F"), at(11, "IF NOT QYWFILEX-F-OPEN"), at(11, "SET QYWFILEX-F-REQ-REWRITE TO TRUE"),
        at(11, "REWRITE QYWBUF-F"), at(13, "FROM REC"), at(13, "OF QYWRCD-REC-GP")},
       {"REQ-READU"}},
      {"REPLACE elsewhere", 7, 3, 0, fileio::kReplace,
       {at(11, "PERFORM QYWOPEN-F"), at(11, "IF NOT (QYWFILEX-F-REQ-READU"), at(11, "REWRITE QYWBUF-F")}, {}},
      {"DELETE on KROBATCH", 4, 3, 0, fileio::kDelete,
       {at(11, "IF NOT QYWFILEX-F-OPEN"), at(11, "SET QYWFILEX-F-REQ-DELETE TO TRUE"), at(11, "DELETE QYWFILE-F")},
       {"REQ-READU", "IF QYWSTA-F-ERR", "MOVE REC-K"}},
      // No key move: the record read last is the one changed.
      {"DELETE of a relative record on KROBATCH", 4, 3, 1, fileio::kDelete,
       {at(11, "IF NOT QYWFILEX-F-OPEN"), at(11, "DELETE QYWFILE-F")},
       {"MOVE REC-K", "TO QYWFILEX-F-REL-KEY"}},
      {"REPLACE of a relative record on KROBATCH", 4, 3, 1, fileio::kReplace,
       {at(11, "IF NOT QYWFILEX-F-OPEN"), at(11, "REWRITE QYWBUF-F")},
       {"MOVE REC-K", "TO QYWFILEX-F-REL-KEY"}},
      {"DELETE on KS700", 11, 3, 0, fileio::kDelete,
       {at(11, "IF NOT (QYWFILE-F-REQ-READU"), at(11, "DELETE QYWFILE-F"), at(35, "QYWFILE-F-CONTROL")},
       {"QYWFILEX-"}},
      {"ADD of a relative record", 4, 12, 1, fileio::kAdd,
       {at(11, "MOVE REC-K OF REC"), at(13, "TO QYWFILEX-F-REL-KEY"), at(11, "SET QYWFILEX-F-REQ-WRITE TO TRUE"),
        at(11, "WRITE QYWBUF-F")},
       {"IF QYWSTA-F-ERR"}},
      {"UPDATE", 4, 3, 0, fileio::kUpdate,
       {at(11, "SET QYWFILEX-F-REQ-READU TO TRUE"), at(13, "KEY IS QYWBUF-F-KEYG"),
        at(11, "MOVE \"REC\" TO QYWFILEX-F-CURRENT"), at(13, "IF QYWSTA-F-ERR")},
       {"NO LOCK"}},
      {"UPDATE of a relative record", 4, 12, 1, fileio::kUpdate, {at(11, "SET QYWFILEX-F-REQ-READU TO TRUE")},
       {"KEY IS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    // The target comes after newRun and before run, because the body depends on it: the same
    // REPLACE tests for an open file on target 4 and for a read for update on target 7.
    target(c.target);
    const Lines out = run(c.kind, c.type, c.option);
    EXPECT_TRUE(inOrder(out, c.present)) << testing::PrintToString(out);
    for (const auto& a : c.absent) EXPECT_FALSE(hasText(out, a)) << a;
  }
}

TEST_F(Routines, NoLockOnKs700ReadsOfFilesForUpdate) {
  // NO LOCK is expected when an indexed or relative record is read in a file that is also updated.
  // UPDATE itself has to do without it, as do serial scans and files not used for update.
  struct Case {
    const char* what;
    uint8_t type, option;
    bool update, lock;
  } cases[] = {
      {"indexed INQUIRY", 0, fileio::kInquiry, true, true},   {"relative INQUIRY", 1, fileio::kInquiry, true, true},
      {"indexed SCAN", 0, fileio::kScan, true, true},         {"relative SCAN", 1, fileio::kScan, true, true},
      {"indexed SCANBACK", 0, fileio::kScanBack, true, true}, {"indexed UPDATE", 0, fileio::kUpdate, true, false},
      {"serial SCAN", 2, fileio::kScan, true, false},         {"not for update", 0, fileio::kInquiry, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newRun();
    target(11);
    const Lines out = run(3, c.type, c.option, false, c.update);
    // Compared as truth values, so a superfluous NO LOCK fails just as a missing one does.
    EXPECT_EQ(hasText(out, "NO LOCK"), c.lock);
  }
  newRun();
  target(11);
  // With set-scan the indexed scan also has a START, and both the START and the READ must carry
  // the phrase at the end of their last line.
  Lines scan = run(3, 0, fileio::kScan, true, true);
  EXPECT_TRUE(hasLine(scan, at(13, "START QYWFILE-F NO LOCK")));
  EXPECT_TRUE(hasLine(scan, at(15, "OF QYWRCD-REC-GP NO LOCK")));
}

TEST_F(Routines, CobolScans) {
  // A relative scan checks the status of its start inside the start block,
  // so that only a start that ran is checked there, and after the read.
  Lines rel = run(10, 1, fileio::kScan);
  // Exactly one check at 11 is the one behind the READ. The check of the start stands at 13,
  // inside its block, and is not counted here.
  EXPECT_EQ(count(rel, at(11, "IF QYWFILEX-F-RC = ZEROES")), 1u);
  EXPECT_TRUE(inOrder(rel, {at(11, "IF QYWFILEX-F-REQ-WRITE"), at(15, "KEY > QYWFILEX-F-REL-KEY"),
                            at(13, "IF QYWFILEX-F-RC = ZEROES"), at(11, "END-IF"),
                            at(11, "READ QYWFILE-F NEXT RECORD"), at(11, "IF QYWFILEX-F-RC = ZEROES")}));
  // Kind 12 under COBOL option 1 starts from the external key and copies it back.
  newRun();
  // The second argument selects COBOL option 1, which brings in the external key field. After the
  // read that field is copied to the relative key first and, once the status is tested, to the
  // record.
  target(4, 1);
  rel = run(12, 1, fileio::kScan);
  EXPECT_TRUE(inOrder(rel, {at(15, "KEY > QYWFILEX-F-REL-KEY-EXT"), at(11, "READ QYWFILE-F NEXT RECORD"),
                            at(11, "MOVE QYWFILEX-F-REL-KEY-EXT"), at(13, "TO QYWFILEX-F-REL-KEY"),
                            at(11, "IF QYWFILEX-F-RC = ZEROES"), at(11, "MOVE QYWFILEX-F-REL-KEY-EXT"),
                            at(13, "TO REC-K OF REC")}));
  // The indexed scan of kind 12 turns after a backward scan; on KS700 too with QYWFILEX-.
  for (int t : {4, 11}) {
    SCOPED_TRACE(t);
    newRun();
    target(t);
    Lines idx = run(12, 0, fileio::kScan, true);
    // There are two ways to start. With the switch on, the record's own key may be found (KEY >=);
    // otherwise the scan goes on behind the last key (KEY >).
    EXPECT_TRUE(inOrder(idx, {at(11, "IF QYWFILE-F-SCAN-SW-ON"), at(13, "SET QYWFILE-F-SCAN-SW-OFF TO TRUE"),
                              at(13, "MOVE REC-K OF REC OF QYWRCD-REC-GP"), at(15, "TO QYWBUF-F-KEY"),
                              at(15, "KEY >= QYWBUF-F-KEYG"), at(11, "END-IF"), at(15, "KEY > QYWBUF-F-KEYG"),
                              at(11, "IF QYWFILEX-F-REQ-READPREV"), at(13, "SET QYWFILEX-F-REQ-READNEXT TO TRUE")}))
        << testing::PrintToString(idx);
    // The status checks inside the start blocks stand two further right.
    EXPECT_EQ(count(idx, at(13, "IF " + std::string(t == 11 ? "QYWFILE" : "QYWFILEX") + "-F-RC = ZEROES")), 2u);
  }
  newRun();
  target(11);
  Lines ks = run(3, 0, fileio::kScan);
  // Kind 3 on KS700 turns round after a backward scan with READ FIRST instead of a START.
  EXPECT_TRUE(inOrder(ks, {at(11, "IF (QYWFILE-F-SCAN-SW-OFF"), at(13, "CONTINUE"),
                           at(11, "ELSE IF (QYWFILE-F-REQ-READPREV)"), at(13, "READ QYWFILE-F FIRST"),
                           at(13, "ELSE"), at(15, "SET QYWFILE-F-REQ-READNEXT"), at(17, "TO TRUE"),
                           at(13, "END-IF"), at(11, "END-IF")}))
      << testing::PrintToString(ks);
}

TEST_F(Routines, CobolScanBack) {
  for (int t : {4, 11}) {
    SCOPED_TRACE(t);
    newRun();
    target(t);
    const bool ks = t == 11;
    // Only the request and status fields change their prefix with the target. The scan switch is
    // QYWFILE-F-SCAN-SW on both, so it is written out below.
    const std::string p = ks ? "QYWFILE-F" : "QYWFILEX-F";
    Lines out = run(3, 0, fileio::kScanBack, true);
    Lines want = {at(11, "IF ((" + p + "-REQ-OPENIO"), at(13, "OR " + p + "-REQ-OPENI)"),
                  at(13, "AND QYWFILE-F-SCAN-SW-OFF)")};
    // Both targets share the opening condition and part ways here: KS700 positions with READ LAST
    // and reads PRIOR, the other starts from HIGH-VALUES and reads PREVIOUS.
    if (ks)
      want.insert(want.end(), {at(13, "OR ((QYWFILE-F-RC = 10)"), at(15, "READ QYWFILE-F LAST"),
                               at(13, "IF QYWFILE-F-RC = ZEROES"), at(15, "GO TO QYWIOPR-P-END"),
                               at(11, "IF QYWFILE-F-SCAN-SW-ON"), at(13, "IF (QYWBUF-F-KEYG = HIGH-VALUES)"),
                               at(17, "KEY = QYWBUF-F-KEYG"), at(19, "KEY > QYWBUF-F-KEYG"),
                               at(13, "START QYWFILE-F"), at(11, "SET QYWFILE-F-REQ-READPREV TO TRUE"),
                               at(13, "READ QYWFILE-F PRIOR")});
    else
      want.insert(want.end(), {at(13, "MOVE HIGH-VALUES"), at(15, "TO QYWBUF-F-KEYG"), at(15, "KEY <= QYWBUF-F-KEYG"),
                               at(11, "IF QYWFILE-F-SCAN-SW-ON"), at(13, "SET QYWFILE-F-SCAN-SW-OFF TO TRUE"),
                               at(15, "KEY <= QYWBUF-F-KEYG"), at(15, "KEY < QYWBUF-F-KEYG"),
                               at(15, "IF QYWFILEX-F-RC NOT = 10"), at(17, "READ QYWFILE-F PREVIOUS"),
                               at(15, "ELSE"), at(17, "MOVE HIGH-VALUES"), at(19, "KEY <= QYWBUF-F-KEYG"),
                               at(11, "SET QYWFILEX-F-REQ-READPREV TO TRUE"), at(11, "READ QYWFILE-F PREVIOUS")});
    // The lambda joins the lines only when the check fails, so that the message shows the body as
    // a listing and not as one long row.
    EXPECT_TRUE(inOrder(out, want)) << [&] {
      std::string all;
      for (const auto& l : out) all += l + "\n";
      return all;
    }();
    EXPECT_EQ(out.back(), at(7, "QYWIOPR-P-END."));
  }
}

}  // namespace
