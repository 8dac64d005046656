// The SQL writers: ADD and SQLEXEC bodies, static clauses, template moves and
// USING lists, the host-variable moves, the status block, the request blocks
// and the error routine.
#include "sqlfixture.h"
#include "sections.h"

namespace {

using testkit::hasLine;

// Two records serve the tests: row_, an SQL row over the static table ACCOUNTS, and ws_, a
// working-storage record. Their columns are named in the clauses as host variables, so the
// expected lines show from the qualifier alone (QYWSQL-ROW-H or WS) which record a name was
// resolved to.
class SqlWriters : public SqlFixture {
 protected:
  // The base set-up has to come first, since record() adds to the application it makes.
  // RequestBlocksAndErrorRoutineByUse also calls this by hand for each of its cases, so everything
  // a test changes in the two records must be built anew here.
  void SetUp() override {
    SqlFixture::SetUp();
    // NAME is the varying column: the writers ask for its length at run time, which the other
    // three columns do not need.
    row_ = record("ROW", {column("ID", dt_BIN, 4, 496), column("NAME", dt_CHA, 30, 448),
                          column("AMT", dt_PACK, 5, 484, 2), column("CODE", dt_CHA, 2, 453)},
                  kSqlRow, {{"ACCOUNTS", false}});
    // The types differ on purpose: C has decimals, H is reset to LOW-VALUES, G yields the type
    // letter G, and TNAME holds a table name for the dynamic statements.
    ws_ = record("WS", {column("A", dt_CHA, 10), column("B", dt_NUM, 4), column("C", dt_PACK, 4, 0, 2),
                        column("H", dt_HEX, 4), column("G", dt_DBCS, 20), column("TNAME", dt_CHA, 18)},
                 kWorkStor);
  }
  // A line of seven characters or fewer has nothing from column 8 on, so it is padded with eight
  // blanks before programText cuts it.
  static Lines code(const Lines& lines) {
    Lines out;
    for (const std::string& l : lines) out.push_back(testkit::programText(l.size() > 7 ? l : l + std::string(8, ' ')));
    return out;
  }
  // The program texts (columns 8 to 72) a writer puts out.
  Lines texts(const std::function<void()>& write) { return code(sunk(write)); }

  // SetUp points both at new records each time, so a pointer kept from before a manual TearDown
  // must not be used again.
  Tvl_Record *row_ = nullptr, *ws_ = nullptr;
};

// The process gives table, column list and values as three clauses, and the whole output is
// compared, so a missing, extra or reordered line fails. The return code goes to QYWSTA-ROW-RC
// because the process has an object; the label at the end closes the paragraph.
TEST_F(SqlWriters, StaticAddInsertsTheRow) {
  Tvl_Process* p = process("PADD", "ROW", kAdd, {{14, "ACCOUNTS"}, {8, "ID, NAME"}, {7, ":ID, :NAME"}});
  analyze();
  const Lines l = texts([&] { p->genSqlAddOption(*appl_); });
  // The varying column gets its length request ahead of the statement; a
  // clause line too long for its indentation starts in area B.
  const Lines expected = {
      "    MOVE LENGTH OF QYWSQL-VAR-DATA OF NAME OF  QYWSQL-ROW-H TO",
      "     QYWRTS-SQI-CHARS",
      "    MOVE \"C\" TO QYWRTS-SQI-TYPE",
      "    MOVE QYWRTS-LEN-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM",
      "    CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK",
      "                          QYWRTS-SQI-REQUEST-BLOCK",
      "                          NAME OF  QYWSQL-ROW-H",
      "    EXEC SQL",
      "      INSERT INTO",
      "        ACCOUNTS",
      "        ID , NAME",
      "      VALUES",
      "    :QYWSQL-ROW-H.ID:QYWSQL-ROW-I.ID ,",
      "     :QYWSQL-ROW-H.NAME:QYWSQL-ROW-I.NAME",
      "    END-EXEC",
      "    MOVE \"INSERT\" TO QYWRTS-SQL-COMMAND",
      "    PERFORM QYWSQL-ERROR-ROUTINE",
      "    MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-ROW-RC",
      "    CONTINUE.",
      "QYWADD-PADD-ERR.",
  };
  EXPECT_EQ(l, expected);
}

// When the table name is itself a host variable the INSERT cannot be static. The writer then keeps
// the name last used in QYWTPL-PADD-V1, compares it with TNAME, and executes a prepared statement.
TEST_F(SqlWriters, AddWithATableNameIsPrepared) {
  // The ACCOUNTS entry from SetUp is freed before TNAME takes its place; with both present the row
  // would still have a static table.
  seqFreeAll<SqlTableName>(row_->sqlTables);
  seqAppend<SqlTableName>(row_->sqlTables, SqlTableName{1, "TNAME", {}});
  // One value comes from the row and one from working storage, so the USING list below shows both
  // spellings: ID with its indicator, A without one.
  Tvl_Process* p = process("PADD", "ROW", kAdd, {{14, ":TNAME"}, {7, ":ID, :A"}});
  analyze();
  // The lines checked below exist just for the prepared form, so the test stops here if the
  // analysis did not recognise it.
  ASSERT_TRUE(p->hasHostVarTableName);
  const Lines l = texts([&] { p->genSqlAddOption(*appl_); });
  EXPECT_TRUE(hasLine(l, "    IF QYWPRP-PREP-DESTROYED")) << listing(l);
  EXPECT_TRUE(hasLine(l, "    IF TNAME OF WS NOT ="));
  EXPECT_TRUE(hasLine(l, "      QYWTPL-PADD-V1"));
  EXPECT_TRUE(hasLine(l, "      MOVE TNAME OF WS TO QYWTPL-PADD-V1"));
  // The statement name ends in the process number, which keeps it distinct between processes; the
  // expected text is therefore built from the number instead of written out.
  EXPECT_TRUE(hasLine(l, "        PREPARE QYWSTAPP1" + std::to_string(p->processNumber)));
  EXPECT_TRUE(hasLine(l, "        GO TO QYWADD-PADD-ERR"));
  EXPECT_TRUE(hasLine(l, "      EXECUTE QYWSTAPP1" + std::to_string(p->processNumber)));
  // The USING list names the VALUES host variables only.
  EXPECT_TRUE(hasLine(l, "        USING :QYWSQL-ROW-H.ID:QYWSQL-ROW-I.ID, :WS.A")) << listing(l);
  // The GO TO after the PREPARE needs this label, and it must follow the last statement.
  EXPECT_EQ(l.back(), "QYWADD-PADD-ERR.");
}

// Flag 0x04 selects EXECUTE IMMEDIATE. Without it a fixed table gives a static statement (PX1),
// while a table named by a host variable gives a prepared one (PX5). PX4 and PX5 have the same
// clause and differ in the flag alone. Without an object, the return code is named after the
// process: QYWSTA-PX2-RC against QYWSTA-ROW-RC.
TEST_F(SqlWriters, ExecuteForms) {
  // Each text in present must match a whole program line and none in absent may; the order of the
  // lines is not checked here.
  struct Case {
    const char* name;
    const char* object;
    uint8_t flags;
    std::vector<std::pair<uint8_t, std::string>> clauses;
    Lines present, absent;
  } cases[] = {
      {"PX1", "ROW", 0, {{5, "DELETE FROM ACCOUNTS WHERE ID = :ID"}},
       {"    EXEC SQL", "    DELETE FROM ACCOUNTS WHERE ID =", "     :QYWSQL-ROW-H.ID:QYWSQL-ROW-I.ID",
        "    MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-ROW-RC.", "QYWSQL-PX1-ERR."},
       {"      EXECUTE IMMEDIATE :QYWTPL-PX1"}},
      {"PX2", "", 0x04, {{5, "DELETE FROM T"}},
       {"      EXECUTE IMMEDIATE :QYWTPL-PX2", "    MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-PX2-RC."},
       {"    IF QYWPRP-PREP-DESTROYED"}},
      {"PX4", "DYN", 0x04, {{5, "DELETE FROM :TNAME WHERE ID = :B"}},
       {"      EXECUTE IMMEDIATE :QYWTPL-PX4", "    MOVE TNAME OF WS TO QYWTPL-PX4-V1"},
       {"    IF QYWPRP-PREP-DESTROYED"}},
      {"PX5", "DYN", 0, {{5, "DELETE FROM :TNAME WHERE ID = :B"}},
       {"    IF QYWPRP-PREP-DESTROYED", "      MOVE TNAME OF WS TO QYWTPL-PX5-V1", "      USING :WS.B"},
       {"      EXECUTE IMMEDIATE :QYWTPL-PX5"}},
      {"PX3", "", 0, {},
       {"    MOVE \"SQLEXEC\" TO QYWRTS-SQL-COMMAND", "    MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-PX3-RC."},
       {"    EXEC SQL"}},
  };
  // DYN must exist before the loop, because PX4 and PX5 refer to it by name. Its table name is the
  // host variable TNAME.
  Tvl_Record* dyn = record("DYN", {column("DID", dt_BIN, 4)}, kSqlRow, {{"TNAME", true}});
  (void)dyn;
  for (const Case& c : cases) {
    // The application is not reset between cases, so processes pile up and each case needs a name
    // of its own.
    Tvl_Process* p = process(c.name, c.object, kSqlExec, c.clauses, c.flags);
    analyze();
    const Lines l = texts([&] { p->genSqlExecuteOption(*appl_); });
    for (const std::string& s : c.present) EXPECT_TRUE(hasLine(l, s)) << c.name << ": " << s << listing(l);
    for (const std::string& s : c.absent) EXPECT_FALSE(hasLine(l, s)) << c.name << ": " << s;
  }
}

TEST_F(SqlWriters, StaticClauseIndicatorsOutsideInListsAndLike) {
  Tvl_Process* p = process("PQ", "ROW", kInquiry, {{3, "WHERE ID IN (:ID, (:ID)) AND NAME = :NAME AND NAME LIKE :NAME"}});
  analyze();
  const Lines l = texts([&] { p->genSqlStaticClause(sqlClause_WHERE); });
  std::string all;
  // Runs of blanks shrink to one and leading blanks go, so the checks below do not depend on where
  // the writer breaks its lines. Lines are joined without a separator, which works because a
  // continued line starts with blanks.
  for (const std::string& line : l)
    for (char ch : line)
      if (ch != ' ' || (!all.empty() && all.back() != ' ')) all += ch;
  // A host variable in the IN list, nested parentheses included, or right
  // after LIKE has no indicator; elsewhere a row column has one.
  EXPECT_NE(all.find("IN (:QYWSQL-ROW-H.ID , (:QYWSQL-ROW-H.ID ) ) AND"), std::string::npos) << all;
  // The same column NAME after an equals sign keeps its indicator, so leaving it out depends on
  // the place in the clause and not on the column.
  EXPECT_NE(all.find("= :QYWSQL-ROW-H.NAME:QYWSQL-ROW-I.NAME"), std::string::npos) << all;
  // After LIKE the pattern comes from a variable of its own, QYWLIKE-1, instead of from the
  // column.
  EXPECT_NE(all.find("LIKE :QYWLIKE-VARS.QYWLIKE-1"), std::string::npos) << all;
  // The process gives no SELECT list: the row's columns take its place.
  gen.pushAbsoluteIndent(16);
  // An absolute indent of 16 starts the text in column 16. Columns 1 to 7 are cut off, which
  // leaves the eight blanks expected below.
  const Lines select = texts([&] { p->genSqlStaticClause(sqlClause_SELECT); });
  gen.popIndent();
  EXPECT_EQ(select, (Lines{"        ID_COL , NAME_COL , AMT_COL , CODE_COL"}));
}

// V numbers count the host variables of a clause, C numbers those with a decimal point to set. C
// has two decimals, so it takes V1 and C1; B has none and takes V2 alone.
TEST_F(SqlWriters, TemplateMovesWithDecimalComma) {
  control_.decimalPoint = ',';
  control_.thousandMark = '.';
  Tvl_Process* p = process("PT", "ROW", kSqlExec, {{5, "UPDATE T SET X = :C, Y = :B"}}, 0x04);
  analyze();
  EXPECT_EQ(texts([&] { genSqlTemplateMoves(*p, sqlClause_SQLEXEC); }),
            (Lines{"    MOVE C OF WS TO QYWTPL-PT-V1", "    MOVE \".\" TO QYWTPL-PT-C1",
                   "    MOVE B OF WS TO QYWTPL-PT-V2"}));
  // The process has no SET clause, and a clause that is not there yields no moves.
  EXPECT_TRUE(texts([&] { genSqlTemplateMoves(*p, sqlClause_SET); }).empty());
  // A binary item with decimals is spelled with a comma as well, and gets
  // its point the same way; one without decimals has no point to set.
  record("BW", {column("BD", dt_BIN, 4, 0, 2), column("BI", dt_BIN, 4)}, kWorkStor);
  // Numbering starts again at 1 for each process, and the process name in the variable keeps the
  // two sets apart.
  Tvl_Process* b = process("PB", "ROW", kSqlExec, {{5, "UPDATE T SET X = :BD, Y = :BI"}}, 0x04);
  analyze();
  EXPECT_EQ(texts([&] { genSqlTemplateMoves(*b, sqlClause_SQLEXEC); }),
            (Lines{"    MOVE BD OF BW TO QYWTPL-PB-V1", "    MOVE \".\" TO QYWTPL-PB-C1",
                   "    MOVE BI OF BW TO QYWTPL-PB-V2"}));
}

// A number the clause writes in the program's notation, which the scanner
// keeps as one token, reaches the database with a decimal point and without
// thousands marks; list commas, words and quoted literals keep their text.
TEST_F(SqlWriters, StaticClauseWritesNumbersAsTheDatabaseReadsThem) {
  // Traced under a decimal comma: 1.234,5 loses its thousands point and its comma becomes a point,
  // giving 1234.5; 7, becomes 7. with the point kept; COL,1 stays, since a word goes before the
  // comma.
  struct Case {
    char point, mark;
    std::string clause, written;
  } cases[] = {
      {',', '.', "UPDATE T SET BAL = BAL + 1,25", "UPDATE T SET BAL = BAL + 1.25"},
      {',', '.', "SET X = 1.234,5, Y = 1.234.567", "SET X = 1234.5 , Y = 1234567"},
      {',', '.', "WHERE X IN (7,) AND Y < ,5 OR Z = 1,5E3", "WHERE X IN  (7. ) AND Y < .5 OR Z = 1.5E3"},
      {',', '.', "VALUES (A, B,C, 'A,1', \"2,5\", COL,1, 1.5)",
       "VALUES  (A , B , C , 'A,1' , \"2,5\" , COL,1 , 1.5 )"},
      // Under a decimal point the database reads the clause as written.
      {'.', ',', "WHERE X IN (1,234) AND Y = 1.5", "WHERE X IN  (1,234 ) AND Y = 1.5"},
  };
  // The counter gives each case a process name of its own, PN1 to PN5, as they share one
  // application.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clause);
    // Both marks are set before the process is made and analysed, so that its clause is read in
    // the notation of the case.
    control_.decimalPoint = c.point;
    control_.thousandMark = c.mark;
    Tvl_Process* p = process("PN" + std::to_string(++n), "ROW", kSqlExec, {{5, c.clause}});
    analyze();
    gen.pushAbsoluteIndent(16);
    const Lines l = texts([&] { p->genSqlStaticClause(sqlClause_SQLEXEC); });
    gen.popIndent();
    std::string all;
    // Each line loses its indentation and is joined with one blank. Blanks inside a line stay as
    // written, which is why the expected texts have two before an opening parenthesis.
    for (const std::string& t : l) all += t.substr(t.find_first_not_of(' ')) + " ";
    while (!all.empty() && all.back() == ' ') all.pop_back();
    EXPECT_EQ(all, c.written);
  }
}

TEST_F(SqlWriters, StandinMovesAndLengthRequests) {
  control_.targSys = 7;
  Tvl_Process* p = process("PS", "ROW", kExecute, {{7, ":A, :C, :NAME"}});
  analyze();
  Lines l = texts([&] { genSqlStandinMoves(*p, sqlClause_VALUES); });
  EXPECT_EQ(l, (Lines{"    MOVE A OF WS TO QYWSQLTMP-CHA-10-0-0-1", "    MOVE C OF WS TO QYWSQLTMP-PACK-4-2-0-1"}));
  l = texts([&] { genSqlLengthRequests(*p, sqlClause_VALUES); });
  EXPECT_EQ(l, (Lines{"    MOVE LENGTH OF QYWSQL-VAR-DATA OF NAME OF  QYWSQL-ROW-H TO", "     QYWRTS-SQI-CHARS",
                      "    MOVE \"C\" TO QYWRTS-SQI-TYPE", "    MOVE QYWRTS-LEN-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM",
                      "    CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK",
                      "                          QYWRTS-SQI-REQUEST-BLOCK",
                      "                          NAME OF  QYWSQL-ROW-H"}));
}

TEST_F(SqlWriters, EvenPackedStandinsComputeWithAndWithoutOverflowCheck) {
  record("EV", {column("E", dt_PACK, 4, 0, 0, 3, 1, true)}, kWorkStor);
  Tvl_Process* p = process("PE", "ROW", kSqlExec, {{5, "UPDATE T SET X = :E"}});
  analyze();
  Lines l = texts([&] { genSqlStandinMoves(*p, sqlClause_SQLEXEC); });
  EXPECT_EQ(l, (Lines{"    COMPUTE QYWSQLTMP-PACK-4-0-1-1 = E OF EV", "    END-COMPUTE"}));
  // No second analyze() is needed: the writer looks at the overflow option when it writes, not
  // when the process is analysed.
  control_.useNumOverflow = 1;
  l = texts([&] { genSqlStandinMoves(*p, sqlClause_SQLEXEC); });
  EXPECT_EQ(l, (Lines{"    COMPUTE QYWSQLTMP-PACK-4-0-1-1 = E OF EV", "      ON SIZE ERROR",
                      "        MOVE \"PE\" TO QYWRTS-PRC-NAME", "        MOVE 0069 TO QYWRTS-ERROR-NUM",
                      "        CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK",
                      "                              QYWRTS-ERROR-REQUEST-BLOCK", "        GO TO QYWTERMINATE",
                      "    END-COMPUTE"}));
}

// A null column must leave a defined value in its INTO item, and that value follows the type:
// LOW-VALUES for H, SPACES for A, ZERO for B.
TEST_F(SqlWriters, LikeMovesAndIndicatorTests) {
  Tvl_Process* p = process("PL", "ROW", kInquiry,
                           {{3, "WHERE NAME LIKE :G"}, {1, ":H, :A, :B, :NAME, :ID"}, {0, "1, 2, 3, NAME_COL, ID_COL"}});
  analyze();
  Lines l = texts([&] { genSqlLikeMoves(*p); });
  // Guards the look at l[4] below; a shorter output stops the test instead of reading past the
  // end.
  ASSERT_GE(l.size(), 5u);
  EXPECT_EQ(l[0], "    MOVE G OF WS");
  // G is a double-byte item, so the request carries type G where a character item carries C.
  EXPECT_EQ(l[4], "    MOVE \"G\" TO QYWRTS-SQI-TYPE");
  // Working-storage items have no indicator in the row, so they are tested through temporaries
  // such as QYWSQLTMP-BIN-2-0-0-1, while NAME uses QYWSQL-ROW-I. The varying NAME also gets a
  // padding request.
  l = texts([&] { genSqlIndicatorTests(*p, sqlClause_INTO); });
  for (const char* s : {"      MOVE LOW-VALUES TO H OF WS", "      MOVE SPACES TO A OF WS", "      MOVE ZERO TO B OF WS",
                        "    IF QYWSQLTMP-BIN-2-0-0-1 NEGATIVE", "    IF NAME OF QYWSQL-ROW-I NEGATIVE",
                        "      MOVE QYWRTS-PAD-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM", "      MOVE SPACES TO NAME OF ROW"})
    EXPECT_TRUE(hasLine(l, s)) << s << listing(l);
}

TEST_F(SqlWriters, StatusBlock) {
  process("PA", "", kSqlExec, {{5, "COMMIT"}});
  process("PB", "ROW", kSqlExec, {{5, "COMMIT"}});
  process("PC", "", kSqlExec, {{5, "ROLLBACK"}});
  analyze();
  const Lines l = texts([&] { task_.genSqlStatusBlock(); });
  // One heading and thirteen lines each for PA and PC. PB has the object ROW and so no entry here;
  // its return code is QYWSTA-ROW-RC. PC therefore starts at index 1 + 13 = 14.
  ASSERT_EQ(l.size(), 1u + 2 * 13) << listing(l);
  EXPECT_EQ(l[0], "01  QYWSTATUS-PROCESS-RETURN-CODES.");
  EXPECT_EQ(l[1], "    05  QYWSTA-PA-RC            PIC S9(2).");
  EXPECT_EQ(l[2], "      88 QYWSTA-PA-OK           VALUE 00.");
  EXPECT_EQ(l[3], "      88  QYWSTA-PA-ERR         VALUES ARE");
  EXPECT_EQ(l[4], "                                -99 THRU -01");
  EXPECT_EQ(l[9], "      88  QYWSTA-PA-NRF         VALUE 04.");
  EXPECT_EQ(l[10], "      88  QYWSTA-PA-UNQ         VALUE -05.");
  EXPECT_EQ(l[11], "      88  QYWSTA-PA-DUP         VALUE -05.");
  EXPECT_EQ(l[13], "                                -99 THRU -01.");
  EXPECT_EQ(l[14], "    05  QYWSTA-PC-RC            PIC S9(2).");
}

// The blocks and the routine depend on use: a connect call or a process with SQL brings them in,
// an application with neither gets no EXEC SQL at all. Target, ANSI option and trace setting then
// choose the copy members and the trace calls.
TEST_F(SqlWriters, RequestBlocksAndErrorRoutineByUse) {
  struct Case {
    int target;
    bool ansi, connect, rowProcess, emptyExec;
    uint32_t trace;
    Lines present, absent;
  } cases[] = {
      {4, false, false, false, false, 0, {}, {"QYWSQL-ERROR-ROUTINE SECTION.", "EXEC SQL"}},
      {4, false, true, false, false, 0,
       {"QYWSQL-ERROR-ROUTINE SECTION.", "    EXEC SQL", "      INCLUDE SQLCA", "    COPY UQKSHSQI.",
        "QYWSQL-ERROR-ROUTINE-X.", "    EXIT."},
       {"QYWSQLTR"}},
      {5, true, false, true, false, 2,
       {"    COPY UQKRHSQL REPLACING ==COMP== BY ==COMP-5==.", "      PERFORM SQLTRACE-SQLIO",
        "      PERFORM SQLTRACE-SQLERR"},
       {"      INCLUDE SQLCA"}},
      {5, false, false, true, false, 1, {"      PERFORM SQLTRACE-SQLERR"}, {"      PERFORM SQLTRACE-SQLIO"}},
      {3, false, false, true, false, 1,
       {"      CALL \"QYWSQLTR\" USING QYWRTS-CONTROL-BLOCK", "                            BY CONTENT \"SQLI\"",
        "                            BY CONTENT \"SQLE\""},
       {}},
      {3, false, false, true, false, 4, {"QYWSQL-ERROR-ROUTINE-X."}, {"    IF QYWRTS-SQLIOTRACE-ON"}},
      {11, false, false, true, false, 0, {"    COPY WPXSHSQI."}, {"    COPY UQKSHSQI."}},
      // An SQLEXEC process without clauses gets neither the SQLCA nor the routine that names it.
      {4, false, false, false, true, 0, {}, {"QYWSQL-ERROR-ROUTINE SECTION.", "      INCLUDE SQLCA"}},
  };
  for (const Case& c : cases) {
    // Each case needs an application without the processes of the last one. Taking down first
    // keeps the calls paired, as the framework has already run SetUp once and will run TearDown
    // after the loop.
    TearDown();
    SetUp();
    // These settings must follow SetUp, which makes the application anew.
    control_.targSys = c.target;
    control_.useAnsiSql = c.ansi;
    // The replacing text is set by hand, since the COPY line expected for target 5 carries it.
    taskSet.strRepl = c.target == 5 ? " REPLACING ==COMP== BY ==COMP-5==" : "";
    taskSet.qywTrace = c.trace;
    appl_->callsQYWCONCT = c.connect;
    if (c.rowProcess) process("PR", "ROW", kInquiry, {{3, "WHERE ID = 1"}});
    if (c.emptyExec) process("PE", "", kSqlExec, {});
    if (c.connect) process("PN", "", kExecute, {});  // no SQL of its own
    analyze();
    Lines l = texts([&] { task_.genSqlRequestBlocks(); });
    const Lines routine = texts([&] { task_.genSqlErrorRoutine(); });
    // Both outputs are judged as one list, so an absent text may appear in neither the blocks nor
    // the routine.
    l.insert(l.end(), routine.begin(), routine.end());
    for (const std::string& s : c.present)
      EXPECT_TRUE(hasLine(l, s)) << c.target << ": " << s << listing(l);
    // Absent texts are searched for inside every line, which is stricter than the whole-line match
    // used for present ones.
    for (const std::string& s : c.absent)
      for (const std::string& line : l) EXPECT_EQ(line.find(s), std::string::npos) << c.target << ": " << s;
  }
}

}  // namespace
