// The cursor options of SQL processes: INQUIRY, SCAN, SETINQ, SETUPD,
// UPDATE, REPLACE and DELETE.
#include "sqlfixture.h"

namespace {

// Checks the COBOL text that the cursor options of SQL processes write. A test declares its
// processes, runs analyze() and then passes one process and one writer method to body(), which
// returns the program lines for comparison. All processes a test relies on must exist before
// analyze(), because cursors and their ids, which the written text tests and moves, are looked at
// only after it. The target in control_ is set before analyze() as well, since it changes the
// calls, labels and standins. Lines are mostly compared with blanks squeezed, and exactly where
// the column itself is under test.
constexpr uint8_t kScan = 9, kDyn = 0x04, kHold = 0x08, kSingle = 0x02;

class SqlOptions : public SqlFixture {
 protected:
  void SetUp() override {
    SqlFixture::SetUp();
    row_ = record("ROW", {column("ID", dt_BIN, 4, 496), column("NAME", dt_CHA, 30, 452),
                          column("CODE", dt_CHA, 2, 453)},
                  kSqlRow, {{"ACCOUNTS", false}});
    ws_ = record("WS", {column("TNAME", dt_CHA, 18), column("TNAME2", dt_CHA, 18), column("KEY", dt_BIN, 4)},
                 kWorkStor);
    // The program that the error calls name on target 11; the base fixture leaves it unset.
    taskSet.uqkERR = "UQKRSERR";
  }
  // A cursor process over the row record.
  Tvl_Process* cursorProcess(const std::string& name, uint8_t option, uint8_t flags = 0,
                             const std::string& from = "ACCOUNTS", const std::string& update = "") {
    // The same six clauses go in whatever the option is. Host variables are numbered through them:
    // :ID is 1, :NAME is 2 and :KEY is 3, which is why the tests look for KEY in a template field
    // ending in V3.
    return process(name, "ROW", option,
                   {{0, "ID, NAME"}, {1, ":ID, :NAME"}, {10, from}, {3, "WHERE ID > :KEY"}, {4, "ORDER BY ID"},
                    {6, "NAME"}},
                   flags, update);
  }
  // Makes the row take its table names from host variables; call it before analyze(). A count of 0
  // lists TNAME as well, so the cases with 0 keep a fixed table by writing ACCOUNTS in their FROM
  // text.
  void useTableNames(int count) {
    seqFreeAll<SqlTableName>(row_->sqlTables);
    seqAppend<SqlTableName>(row_->sqlTables, SqlTableName{1, "TNAME", {}});
    if (count > 1) seqAppend<SqlTableName>(row_->sqlTables, SqlTableName{1, "TNAME2", {}});
  }
  // Comment lines are already left out, and the first character of a line is column 8. Four
  // leading blanks therefore mean column 12, the start of area B.
  Lines body(Tvl_Process* p, void (Tvl_Process::*writer)(Tvl_Appl&)) {
    return programTexts([&] { (p->*writer)(*appl_); });
  }
  // Counts lines, not occurrences: a line that holds the text twice counts once.
  static long countOf(const Lines& l, const std::string& part) {
    return std::count_if(l.begin(), l.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
  }
  // Finds the first line that matches as a whole, not in part, with blanks squeezed. It answers
  // npos when there is none, so callers assert the result before they index with it or its
  // neighbours.
  static size_t indexOf(const Lines& l, const std::string& text) {
    for (size_t i = 0; i < l.size(); ++i)
      if (squeezed(l[i]) == squeezed(text)) return i;
    return std::string::npos;
  }

  Tvl_Record *row_ = nullptr, *ws_ = nullptr;
};

TEST_F(SqlOptions, SingleRowInquiryIsOneSelectInto) {
  Tvl_Process* p = cursorProcess("PQ", kInquiry, kSingle);
  analyze();
  // With kSingle and a fixed table name no cursor is made, so the whole option has to be one
  // embedded statement.
  ASSERT_EQ(p->sqlCursor, nullptr);
  const Lines l = body(p, &Tvl_Process::genSqlInquireOption);
  EXPECT_FALSE(contains(l, "QYWCLOSCU")) << listing(l);
  EXPECT_FALSE(contains(l, "OPEN") || contains(l, "FETCH"));
  EXPECT_EQ(countOf(l, "EXEC SQL"), 1);
  for (const char* s : {"SELECT", "INTO", "FROM", "MOVE \"SELECT\" TO QYWRTS-SQL-COMMAND", "QYWINQ-PQ-ERR."})
    EXPECT_TRUE(has(l, s)) << s << listing(l);
}

TEST_F(SqlOptions, CursorInquiryOpensFetchesAndClosesBeforeTheTest) {
  Tvl_Process* p = cursorProcess("PQ", kInquiry);
  analyze();
  ASSERT_NE(p->sqlCursor, nullptr);
  const Lines l = body(p, &Tvl_Process::genSqlInquireOption);
  // Taken from the cursor rather than spelled out, because the name includes a row number from a
  // counter shared by all records.
  const std::string n = p->sqlCursor->Name(appl_).str();
  EXPECT_TRUE(has(l, "IF NOT QYWCRS-ROW-CLOS")) << listing(l);
  EXPECT_TRUE(has(l, "OPEN " + n));
  EXPECT_TRUE(has(l, "MOVE 1 TO QYWCRS-ROW-ID"));
  EXPECT_TRUE(has(l, "MOVE \"INQU\" TO QYWCRS-ROW-TYP"));
  EXPECT_TRUE(has(l, "FETCH " + n));
  const size_t close = indexOf(l, "PERFORM QYWCLOSCU-ROW."), test = indexOf(l, "MOVE QYWRTS-SQLERR-STATUS");
  ASSERT_NE(close, std::string::npos);
  EXPECT_LT(test, close);
  // The status test comes right after the close, so the cursor is closed before the program can
  // branch to the error exit.
  EXPECT_EQ(squeezed(l[close + 1]), "IF QYWSTA-ROW-HRD");
  EXPECT_FALSE(contains(l, "USING"));
  EXPECT_FALSE(contains(l, "PREPARE"));
}

TEST_F(SqlOptions, InquiryPrepareForms) {
  // Built at every run: template moves and PREPARE each time, no switch tests.
  Tvl_Process* d = cursorProcess("PD", kInquiry, kDyn);
  analyze();
  const Lines dl = body(d, &Tvl_Process::genSqlInquireOption);
  EXPECT_TRUE(has(dl, "PREPARE " + d->SqlStatementName(*appl_).str())) << listing(dl);
  EXPECT_FALSE(contains(dl, "QYWPRP-PREP-DESTROYED"));
  EXPECT_FALSE(contains(dl, "QYWPRP-PD-NEED"));
  // The operand's value is moved into the template and becomes part of the statement text. The
  // form with table names below passes it in a USING list instead.
  EXPECT_TRUE(has(dl, "MOVE KEY OF WS TO QYWTPL-PD-V3")) << listing(dl);
}

TEST_F(SqlOptions, InquiryWithTwoTableNamesTestsBothInOneIf) {
  useTableNames(2);
  Tvl_Process* p = process("PT", "ROW", kInquiry,
                           {{0, "ID"}, {1, ":ID"}, {10, ":TNAME, :TNAME2"}, {3, "WHERE ID > :KEY"}}, kSingle);
  analyze();
  // A single-row INQUIRY that names its tables through host variables is
  // prepared, so it reads through a cursor.
  ASSERT_TRUE(p->hasHostVarTableName);
  ASSERT_NE(p->sqlCursor, nullptr);
  const Lines l = body(p, &Tvl_Process::genSqlInquireOption);
  // Both names are tested in one IF, the second through OR, so a change of either one leads to a
  // single PREPARE and not to two.
  EXPECT_EQ(countOf(l, "IF TNAME OF WS NOT ="), 1) << listing(l);
  EXPECT_EQ(countOf(l, "OR TNAME2 OF WS NOT ="), 1);
  EXPECT_TRUE(has(l, "IF QYWPRP-PREP-DESTROYED"));
  EXPECT_TRUE(has(l, "IF QYWPRP-PT-NEED"));
  EXPECT_TRUE(has(l, "SET QYWPRP-PT-SKIP TO TRUE"));
  // Only the table names are built into the statement text here, as kDyn is not set. KEY remains
  // an operand and is passed when the cursor opens.
  EXPECT_TRUE(has(l, "USING :WS.KEY")) << listing(l);
  // Every template the option fills is declared.
  const Lines blocks = programTexts([&] { task_.genSqlControlBlocks(); });
  EXPECT_TRUE(has(blocks, "01 QYWTPL-PT-R.")) << listing(blocks);
}

TEST_F(SqlOptions, ScanFetchesThroughTheOpenSetCursor) {
  Tvl_Process* s1 = cursorProcess("PA1", kSetInq);
  cursorProcess("PB2", kInquiry);
  Tvl_Process* s3 = cursorProcess("PC3", kSetUpd);
  Tvl_Process* scan = process("PSC", "ROW", kScan, {});
  analyze();
  // Pins the ids that the texts below rely on: PA1 has 1, the INQUIRY has 2 and PC3 has 3. The
  // SCAN must accept 1 and 3 and never fetch through 2.
  ASSERT_EQ(s3->sqlCursor->id, 3);
  const Lines l = body(scan, &Tvl_Process::genSqlScanOption);
  EXPECT_TRUE(has(l, "IF QYWCRS-ROW-ID NOT = 1")) << listing(l);
  EXPECT_TRUE(has(l, "AND QYWCRS-ROW-ID NOT = 3"));
  EXPECT_EQ(countOf(l, "FETCH "), 2);
  EXPECT_TRUE(has(l, "FETCH " + s1->sqlCursor->Name(appl_).str()));
  EXPECT_TRUE(has(l, "FETCH " + s3->sqlCursor->Name(appl_).str()));
  EXPECT_FALSE(contains(l, "FETCH QYW001002"));
  // The SCAN has no clauses of its own, so each FETCH takes its INTO list from the process that
  // set the cursor, once for each of the two.
  EXPECT_EQ(countOf(l, "QYWSQL-ROW-H.ID"), 2) << listing(l);  // the SET processes' INTO lists
  // On the fixture's target 4 the call names the program in uqkSVC; the next test shows target 11
  // calling the one in uqkERR.
  EXPECT_TRUE(has(l, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"));
  EXPECT_FALSE(contains(l, "QYWLAB-SQLCURSOR"));
  EXPECT_EQ(l.back(), "QYWSCAN-PSC-ERR.");
}

// INQUIRY and UPDATE cursors don't count as set, so no fetch alternative remains. The program text
// then has no IF at all: it reports message 86 and goes to the end of the run unconditionally.
TEST_F(SqlOptions, ScanWithoutSetCursorsAlwaysEnds) {
  cursorProcess("PI", kInquiry);
  cursorProcess("PU", kUpdate);
  Tvl_Process* scan = process("PSC", "ROW", kScan, {});
  control_.targSys = 11;
  analyze();
  const Lines l = body(scan, &Tvl_Process::genSqlScanOption);
  // Compared exactly, blanks included, because the indentation of the call's operands is part of
  // what is tested.
  const Lines expected = {
      "    MOVE 0086 TO QYWRTS-ERROR-NUM",
      "    CALL \"UQKRSERR\" USING",
      "                          QYWRTS-CONTROL-BLOCK",
      "              BY CONTENT  \"C0x02, M0086:1;\"",
      "                          QYWRTS-PRC-OBJ",
      "                          LENGTH OF QYWRTS-PRC-OBJ",
      "    GO TO QYWTERMINATE",
      "    CONTINUE.",
      "QYWSCAN-PSC-ERR.",
  };
  EXPECT_EQ(l, expected) << listing(l);
}

TEST_F(SqlOptions, ScanLabelsOnTargetFive) {
  control_.targSys = 5;
  for (const char* n : {"PA", "PB", "PC", "PD"}) cursorProcess(n, kSetInq);
  Tvl_Record* other = record("OTHER", {column("X", dt_BIN, 4, 496)}, kSqlRow, {{"OTHERS", false}});
  (void)other;
  Tvl_Process* scan1 = process("PSC1", "ROW", kScan, {});
  analyze();
  Lines all;
  // Writing the same SCAN twice shows that label numbers belong to the program and not to the
  // SCAN: four cursors give labels 1 to 4 the first time and 5 to 8 the second. Starting again at
  // 1 would define a paragraph twice.
  for (int i = 0; i < 2; ++i) {
    const Lines l = body(scan1, &Tvl_Process::genSqlScanOption);
    all.insert(all.end(), l.begin(), l.end());
  }
  for (int k = 1; k <= 8; ++k) {
    const size_t at = indexOf(all, "QYWLAB-SQLCURSOR-" + std::to_string(k) + ".");
    ASSERT_NE(at, std::string::npos) << k << listing(all);
    EXPECT_EQ(all[at - 1], "    CONTINUE.");
  }
  EXPECT_TRUE(contains(all, "SET SQLTRY-FIRST TO TRUE"));
}

// Two SCANs over two records with two SET cursors each. On target 5 each
// fetch alternative opens a paragraph of its own, numbered across the whole
// program in the order written; no other target writes such paragraphs.
class SqlScanLabels : public SqlOptions, public ::testing::WithParamInterface<int> {
 protected:
  // Keeps the lines as written, so comparing them also checks that each label starts in column 8.
  static Lines labels(const Lines& l) {
    Lines out;
    for (const std::string& s : l)
      if (s.find("QYWLAB-") != std::string::npos) out.push_back(s);
    return out;
  }
};

TEST_P(SqlScanLabels, TwoScansWithTwoSetCursorsEach) {
  const int target = GetParam();
  control_.targSys = target;
  record("OTHER", {column("X", dt_BIN, 4, 496)}, kSqlRow, {{"OTHERS", false}});
  cursorProcess("PA", kSetInq);
  cursorProcess("PB", kSetUpd);
  process("PC", "OTHER", kSetInq, {{0, "X"}, {1, ":X"}, {10, "OTHERS"}});
  process("PD", "OTHER", kSetUpd, {{0, "X"}, {1, ":X"}, {10, "OTHERS"}, {6, "X"}});
  Tvl_Process* scanRow = process("PSR", "ROW", kScan, {});
  Tvl_Process* scanOther = process("PSO", "OTHER", kScan, {});
  analyze();
  Lines all = body(scanRow, &Tvl_Process::genSqlScanOption);
  // Marks where the second SCAN's lines begin in the joined list, so it must be taken before they
  // are appended.
  const size_t secondScan = all.size();
  const Lines l = body(scanOther, &Tvl_Process::genSqlScanOption);
  all.insert(all.end(), l.begin(), l.end());
  EXPECT_EQ(countOf(all, "FETCH "), 4) << listing(all);
  if (target != 5) {
    EXPECT_EQ(labels(all), Lines{}) << listing(all);
    EXPECT_EQ(countOf(all, "CONTINUE."), 2);  // only the ends of the two SCANs
    return;
  }
  EXPECT_EQ(labels(all), (Lines{"QYWLAB-SQLCURSOR-1.", "QYWLAB-SQLCURSOR-2.", "QYWLAB-SQLCURSOR-3.",
                                "QYWLAB-SQLCURSOR-4."}))
      << listing(all);
  // Each label, in area A, ends the sentence before it and opens one fetch
  // alternative: 1 and 2 in the first SCAN, 3 and 4 in the second.
  const struct {
    int label;
    const char* alternative;
  } cases[] = {
      {1, "    IF QYWCRS-ROW-ID = 1"},
      {2, "    IF QYWCRS-ROW-ID = 2"},
      {3, "    IF QYWCRS-OTHER-ID = 1"},
      {4, "    IF QYWCRS-OTHER-ID = 2"},
  };
  // Cursor ids start again at 1 in each record while label numbers run on, so label 3 opens the
  // alternative for cursor 1 of OTHER.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string label = "QYWLAB-SQLCURSOR-" + std::to_string(c.label) + ".";
    // An exact search, so a label shifted to another column isn't found. The result is then the
    // list's size, which the next assertion stops before any neighbour is read.
    const auto at = static_cast<size_t>(std::find(all.begin(), all.end(), label) - all.begin());
    ASSERT_LT(at + 1, all.size()) << listing(all);
    ASSERT_GT(at, 0u);
    EXPECT_EQ(all[at - 1], "    CONTINUE.");
    EXPECT_EQ(all[at + 1], c.alternative);
    EXPECT_EQ(at < secondScan, c.label <= 2);
  }
}

// Target 5 is the one that writes labels; the other three take the early return and check that
// there are none.
INSTANTIATE_TEST_SUITE_P(Targets, SqlScanLabels, ::testing::Values(5, 4, 7, 11));

// Lines in present must match whole, and those in absent must not occur even in part. kHold shows
// only in the cursor type, SETI becoming SIWH and SETU becoming SUWH. In PUT the select items take
// numbers 1 and 2, so the two table names are V3 and V4.
TEST_F(SqlOptions, SetOptionForms) {
  struct Case {
    const char* name;
    uint8_t option, flags;
    int tableNames;
    Lines present, absent;
  } cases[] = {
      {"PSI", kSetInq, 0, 0,
       {"MOVE \"SETI\" TO QYWCRS-ROW-TYP.", "IF QYWSTA-ROW-HRD", "OR QYWSTA-ROW-NRF", "QYWSETI-PSI-ERR."},
       {"PREPARE", "USING", "CONTINUE."}},
      {"PSH", kSetInq, kHold, 0, {"MOVE \"SIWH\" TO QYWCRS-ROW-TYP."}, {}},
      {"PUH", kSetUpd, kHold, 0,
       {"MOVE \"SUWH\" TO QYWCRS-ROW-TYP.", "IF QYWSTA-ROW-HRD OR QYWSTA-ROW-NRF", "QYWSETU-PUH-ERR."}, {}},
      {"PSD", kSetInq, kDyn, 0,
       {"MOVE KEY OF WS TO QYWTPL-PSD-V3"},
       {"IF QYWPRP-PREP-DESTROYED", "USING :WS.KEY", "IF QYWPRP-PSD-NEED"}},
      {"PUT", kSetUpd, 0, 2,
       {"IF TNAME OF WS NOT = QYWTPL-PUT-V3", "OR TNAME2 OF WS NOT = QYWTPL-PUT-V4", "USING :WS.KEY",
        "MOVE \"SETU\" TO QYWCRS-ROW-TYP."},
       {}},
  };
  // Processes of earlier cases stay in the model and are analysed again on each pass. The cursor's
  // name is therefore read from p and not assumed from the case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useTableNames(c.tableNames);
    Tvl_Process* p = cursorProcess(c.name, c.option, c.flags, c.tableNames ? ":TNAME, :TNAME2" : "ACCOUNTS");
    analyze();
    const Lines l = body(p, &Tvl_Process::genSqlSetOption);
    for (const std::string& s : c.present) EXPECT_TRUE(has(l, s)) << s << listing(l);
    for (const std::string& s : c.absent) EXPECT_FALSE(contains(l, s)) << s << listing(l);
    EXPECT_TRUE(has(l, "OPEN " + p->sqlCursor->Name(appl_).str()));
  }
}

TEST_F(SqlOptions, StaticSetInqMovesStandinsRightBeforeItsOpen) {
  control_.targSys = 7;  // working-storage operands go through standins here
  Tvl_Process* p = process("PSI", "ROW", kSetInq, {{0, "ID, NAME"}, {1, ":ID, :NAME"}, {10, "ACCOUNTS"},
                                                   {3, "WHERE NAME = :TNAME"}});
  analyze();
  const Lines l = body(p, &Tvl_Process::genSqlSetOption);
  // The first EXEC SQL written is the OPEN. A cursor reads its operands when it opens, so the
  // standin has to be filled before that; a later move would leave the cursor with an old value.
  const size_t open = indexOf(l, "EXEC SQL");
  ASSERT_NE(open, std::string::npos);
  ASSERT_GT(open, 0u);
  // Only the start of the standin's name is checked, as the rest depends on the item's shape and
  // number.
  EXPECT_EQ(squeezed(l[open - 1]).rfind("MOVE TNAME OF WS TO QYWSQLTMP-", 0), 0u) << listing(l);
  EXPECT_EQ(squeezed(l[open + 1]), "OPEN " + p->sqlCursor->Name(appl_).str());
  EXPECT_EQ(squeezed(l[open + 2]), "END-EXEC");
}

// The layout differences of the two SET options, line by line: the reset of
// the prepared statements sits one column further right in a SETINQ, and a
// SETINQ tests the OPEN's status over two lines where a SETUPD uses one.
TEST_F(SqlOptions, SetOptionLayoutsDiffer) {
  struct Case {
    const char* name;
    uint8_t option, flags;
    int tableNames;
    const char* reset;  // the line that resets the prepared statements, if any
    Lines statusTest;   // from the OPEN's status test to the cursor block moves
  } cases[] = {
      {"PIS", kSetInq, 0, 0, nullptr,
       {"    IF QYWSTA-ROW-HRD", "      OR QYWSTA-ROW-NRF", "      GO TO QYWSETI-PIS-ERR", "    END-IF"}},
      {"PIT", kSetInq, 0, 1, "       PERFORM QYWPRP-RESET-ALL-PREPARES",
       {"    IF QYWSTA-ROW-HRD", "      OR QYWSTA-ROW-NRF", "      GO TO QYWSETI-PIT-ERR", "    END-IF"}},
      {"PID", kSetInq, kDyn, 0, nullptr,
       {"    IF QYWSTA-ROW-HRD", "      OR QYWSTA-ROW-NRF", "      GO TO QYWSETI-PID-ERR", "    END-IF"}},
      {"PUS", kSetUpd, 0, 0, nullptr,
       {"    IF QYWSTA-ROW-HRD OR QYWSTA-ROW-NRF", "      GO TO QYWSETU-PUS-ERR", "    END-IF"}},
      {"PUT", kSetUpd, 0, 1, "      PERFORM QYWPRP-RESET-ALL-PREPARES",
       {"    IF QYWSTA-ROW-HRD OR QYWSTA-ROW-NRF", "      GO TO QYWSETU-PUT-ERR", "    END-IF"}},
      {"PUD", kSetUpd, kDyn, 0, nullptr,
       {"    IF QYWSTA-ROW-HRD OR QYWSTA-ROW-NRF", "      GO TO QYWSETU-PUD-ERR", "    END-IF"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useTableNames(c.tableNames);
    Tvl_Process* p = cursorProcess(c.name, c.option, c.flags, c.tableNames ? ":TNAME" : "ACCOUNTS");
    analyze();
    const Lines l = body(p, &Tvl_Process::genSqlSetOption);
    const bool upd = c.option == kSetUpd;
    // Only the cases that name their table through a host variable reset the prepared statements.
    // A static SET prepares nothing, and a kDyn one prepares at every run without testing whether
    // that is needed.
    if (c.reset) {
      EXPECT_EQ(countOf(l, "PERFORM QYWPRP-RESET-ALL-PREPARES"), 1) << listing(l);
      const size_t at = indexOf(l, "PERFORM QYWPRP-RESET-ALL-PREPARES");
      ASSERT_NE(at, std::string::npos) << listing(l);
      // The line was found with blanks squeezed and is now compared as written, which is what
      // shows the reset one column further right in a SETINQ: 7 blanks against 6.
      EXPECT_EQ(l[at], c.reset);
      EXPECT_EQ(l[at - 1], "    IF QYWPRP-PREP-DESTROYED");
      EXPECT_EQ(l[at + 1], "    END-IF");
    } else {
      EXPECT_FALSE(contains(l, "QYWPRP-RESET-ALL-PREPARES")) << listing(l);
    }
    // The option ends with its OPEN's status test, the cursor block moves and
    // the error exit, with no CONTINUE in between.
    Lines tail = {"    MOVE \"OPEN\" TO QYWRTS-SQL-COMMAND", "    PERFORM QYWSQL-ERROR-ROUTINE",
                  "    MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-ROW-RC"};
    tail.insert(tail.end(), c.statusTest.begin(), c.statusTest.end());
    const std::string type = std::string(upd ? "SETU" : "SETI");
    // The id comes from the process's own cursor, since it depends on how many cursors the earlier
    // cases have added to ROW.
    tail.push_back("    MOVE " + std::to_string(p->sqlCursor->id) + " TO QYWCRS-ROW-ID");
    tail.push_back("    MOVE \"" + type + "\" TO QYWCRS-ROW-TYP.");
    tail.push_back(std::string(upd ? "QYWSETU-" : "QYWSETI-") + c.name + "-ERR.");
    // Must hold before the tail is cut off, or stepping back from the end would pass the start of
    // the list.
    ASSERT_GE(l.size(), tail.size());
    EXPECT_EQ(Lines(l.end() - static_cast<long>(tail.size()), l.end()), tail) << listing(l);
  }
}

TEST_F(SqlOptions, UpdateLeavesItsCursorOpen) {
  Tvl_Process* p = process("PU", "ROW", kUpdate, {{0, "CODE"}, {1, ":CODE"}, {10, "ACCOUNTS"}, {6, "CODE"}});
  analyze();
  const Lines l = body(p, &Tvl_Process::genSqlUpdateOption);
  EXPECT_TRUE(has(l, "MOVE \"UPDT\" TO QYWCRS-ROW-TYP")) << listing(l);
  // A SET option ends its sentence at this move with a period. In an UPDATE the sentence goes on,
  // so a period here would cut it short.
  EXPECT_FALSE(has(l, "MOVE \"UPDT\" TO QYWCRS-ROW-TYP."));
  const size_t into = indexOf(l, "INTO");
  ASSERT_NE(into, std::string::npos);
  EXPECT_EQ(l[into + 1], "        :QYWSQL-ROW-H.CODE:QYWSQL-ROW-I.CODE") << listing(l);  // column 16
  EXPECT_EQ(l.back(), " QYWUPD-PU-ERR.");  // one column into area A
}

TEST_F(SqlOptions, PositionedChangesPickTheirCursors) {
  Tvl_Process* s1 = cursorProcess("PS1", kSetUpd);
  Tvl_Process* u2 = cursorProcess("PU2", kUpdate);
  Tvl_Process* del = process("PDEL", "ROW", kDelete, {{12, "ACCOUNTS"}});
  Tvl_Process* rep = process("PREP", "ROW", kReplace, {{11, "ACCOUNTS"}, {2, "NAME = :NAME"}}, 0, "PS1");
  Tvl_Process* del1 = process("PDL1", "ROW", kDelete, {{12, "ACCOUNTS"}}, 0, "PS1");
  analyze();
  const std::string n1 = s1->sqlCursor->Name(appl_).str(), n2 = u2->sqlCursor->Name(appl_).str();
  const Lines d = body(del, &Tvl_Process::genSqlDeleteOption);
  EXPECT_TRUE(has(d, "WHERE CURRENT OF " + n1)) << listing(d);
  EXPECT_TRUE(has(d, "WHERE CURRENT OF " + n2));
  EXPECT_FALSE(contains(d, "PREPARE"));
  // An UPDATE leaves its cursor open, so the DELETE that completes it does the close, and only
  // when the current cursor is of type UPDT. A cursor from a SETUPD stays open for the next row.
  EXPECT_EQ(indexOf(d, "PERFORM QYWCLOSCU-ROW"), indexOf(d, "IF QYWCRS-ROW-UPDT") + 1);
  const Lines r = body(rep, &Tvl_Process::genSqlReplaceOption);
  // PREP names PS1 as its update process, so it accepts cursor id 1 alone and leaves out the
  // cursor of PU2.
  EXPECT_TRUE(has(r, "OR QYWCRS-ROW-ID NOT = 1")) << listing(r);
  EXPECT_TRUE(has(r, "WHERE CURRENT OF " + n1));
  EXPECT_FALSE(contains(r, "WHERE CURRENT OF " + n2));
  EXPECT_TRUE(has(r, "SET"));
  EXPECT_EQ(r.back(), "QYWREPL-PREP-ERR.");
  const Lines d1 = body(del1, &Tvl_Process::genSqlDeleteOption);
  // PDL1 names PS1 too, yet a DELETE still writes a branch for each of the two cursors. Naming the
  // process narrows a REPLACE only.
  EXPECT_EQ(countOf(d1, "WHERE CURRENT OF"), 2);
}

TEST_F(SqlOptions, DynamicCursorsGoThroughOnePreparedStatement) {
  cursorProcess("PS1", kSetUpd, kDyn);
  cursorProcess("PU2", kUpdate, kDyn);
  Tvl_Process* del = process("PDEL", "ROW", kDelete, {{12, "ACCOUNTS"}}, kDyn);
  Tvl_Process* rep = process("PREP", "ROW", kReplace, {{11, "ACCOUNTS"}, {2, "NAME = :NAME"}}, kDyn);
  analyze();
  const Lines d = body(del, &Tvl_Process::genSqlDeleteOption);
  // Both cursors share one IF, id 1 in its first line and id 2 in the OR, because they run the
  // same prepared statement and need no branch each.
  EXPECT_EQ(countOf(d, "IF QYWCRS-ROW-ID = 1"), 1) << listing(d);
  EXPECT_EQ(countOf(d, "OR QYWCRS-ROW-ID = 2"), 1);
  EXPECT_TRUE(has(d, "EXECUTE " + del->SqlStatementName(*appl_).str()));
  EXPECT_FALSE(contains(d, "WHERE CURRENT OF"));
  EXPECT_FALSE(contains(d, "USING :"));
  // The id of the current cursor is moved into the template, so the statement text can refer to
  // whichever cursor is open. This takes the place of the fixed WHERE CURRENT OF branches.
  EXPECT_TRUE(has(d, "MOVE QYWCRS-ROW-ID TO QYWTPL-PDEL-CRS"));
  const Lines r = body(rep, &Tvl_Process::genSqlReplaceOption);
  // The new value of NAME is an operand of the prepared REPLACE and goes in by USING. The DELETE
  // above has no operands, so it must not write a USING list.
  EXPECT_TRUE(contains(r, "USING :QYWSQL-ROW-H.NAME")) << listing(r);
  // Every template the options name is declared.
  const Lines blocks = programTexts([&] { task_.genSqlControlBlocks(); });
  EXPECT_TRUE(has(blocks, "05 QYWTPL-PDEL-CRS PIC 9(3) VALUE 0.")) << listing(blocks);
  EXPECT_TRUE(has(blocks, "05 QYWTPL-PREP-CRS PIC 9(3) VALUE 0."));
}

TEST_F(SqlOptions, TableNamesAreNeverStatic) {
  useTableNames(1);
  cursorProcess("PS1", kSetUpd, 0, ":TNAME");
  Tvl_Process* del = process("PDEL", "ROW", kDelete, {{12, ":TNAME"}});
  analyze();
  const Lines d = body(del, &Tvl_Process::genSqlDeleteOption);
  EXPECT_FALSE(contains(d, "IF QYWCRS-ROW-ID = ")) << listing(d);
  EXPECT_FALSE(contains(d, "WHERE CURRENT OF"));
  // TNAME is the DELETE's only host variable, so it is number 1. The statement is prepared
  // although the process has no kDyn flag, since a table name can't be an operand of a static
  // statement.
  EXPECT_TRUE(has(d, "IF TNAME OF WS NOT = QYWTPL-PDEL-V1"));
  EXPECT_TRUE(has(d, "EXECUTE " + del->SqlStatementName(*appl_).str()));
}

TEST_F(SqlOptions, ErrorCallOnKs700DiffersOnlyInLayout) {
  control_.targSys = 11;
  cursorProcess("PS1", kSetUpd);
  Tvl_Process* del = process("PDEL", "ROW", kDelete, {{12, "ACCOUNTS"}});
  Tvl_Process* rep = process("PREP", "ROW", kReplace, {{11, "ACCOUNTS"}, {2, "NAME = :NAME"}});
  analyze();
  const Lines d = body(del, &Tvl_Process::genSqlDeleteOption), r = body(rep, &Tvl_Process::genSqlReplaceOption);
  EXPECT_TRUE(contains(d, "BY CONTENT  \"C0x02, M0086:1;\"")) << listing(d);
  EXPECT_TRUE(contains(r, "BY CONTENT \"C0x02, M0086:1;\"")) << listing(r);
  // Takes the five lines from the CALL to its last operand with blanks squeezed. The two blanks
  // after BY CONTENT in a DELETE and the one in a REPLACE then compare equal, and a difference in
  // an operand still shows.
  auto call = [&](const Lines& l) {
    Lines out;
    const size_t at = indexOf(l, "CALL \"UQKRSERR\" USING");
    for (size_t i = at; i < at + 5 && i < l.size(); ++i) out.push_back(squeezed(l[i]));
    return out;
  };
  EXPECT_EQ(call(d), call(r));
}

}  // namespace
