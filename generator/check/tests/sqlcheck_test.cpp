// The SQL check on small hand-written programs: how the EXEC SQL blocks are
// read from the columns and continuation lines, which statement is whose
// process, what a good program of every statement kind passes with, and that
// each statement a database or a precompiler refuses is reported with the
// process it belongs to.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "sqlcheck.h"

namespace {

// Lines in area A and B: each fixture line is given from column 8 on, and a
// line that starts with "-" or "*" gives column 7 as well.
std::string cobol(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) {
    if (!l.empty() && (l[0] == '-' || l[0] == '*')) out += "000000" + l + "\n";
    else out += "000000 " + l + "\n";
  }
  return out;
}

// A line of program text filled with blanks up to column 72.
std::string pad(std::string text) {
  text.resize(65, ' ');
  return text;
}

// A program with the given data-division lines and one process routine
// (section QYWINQU-QYWP-1 of process ACCT-INQ) holding `procedure`.
std::string program(const std::vector<std::string>& data, const std::vector<std::string>& procedure,
                    const std::string& process = "ACCT-INQ") {
  std::vector<std::string> lines = {"IDENTIFICATION DIVISION.", "PROGRAM-ID. SQLAPP.", "DATA DIVISION.",
                                    "WORKING-STORAGE SECTION.", "    EXEC SQL", "      INCLUDE SQLCA",
                                    "    END-EXEC."};
  lines.insert(lines.end(), data.begin(), data.end());
  lines.push_back("PROCEDURE DIVISION.");
  lines.push_back("QYWINQU-QYWP-1 SECTION.");
  lines.push_back("    MOVE \"" + process + "\" TO QYWRTS-PRC-NAME");
  lines.insert(lines.end(), procedure.begin(), procedure.end());
  lines.push_back("    CONTINUE.");
  return cobol(lines);
}

// One block in the process routine, its statement broken at blanks into
// lines that end before column 72.
std::string oneStatement(const std::string& sql, const std::vector<std::string>& data = {}) {
  std::vector<std::string> lines = {"    EXEC SQL"};
  std::string line = "      ";
  size_t from = 0;
  while (from < sql.size()) {
    size_t end = sql.find(' ', from);
    if (end == std::string::npos) end = sql.size();
    const std::string word = sql.substr(from, end - from);
    if (line.size() + word.size() + 1 > 64) {
      lines.push_back(line);
      line = "      ";
    }
    line += word + " ";
    from = end + 1;
  }
  lines.push_back(line);
  lines.push_back("    END-EXEC");
  return program(data, lines);
}

const std::vector<sqlcheck::RowRecord> kAccounts = {
    {"SQLROW", {{"ACCOUNTS", ""}}, {"ACCT_ID", "BALANCE", "NAME", "CODE"}}};

const std::vector<std::string> kCursor = {"    EXEC SQL", "      DECLARE C1 CURSOR FOR",
                                          "        SELECT ACCT_ID, NAME FROM ACCOUNTS",
                                          "        WHERE ACCT_ID > :QYWR-3.QYWI-7", "        FOR UPDATE OF NAME",
                                          "    END-EXEC."};

std::string reasons(const sqlcheck::Result& r) {
  std::string out = r.error;
  for (const sqlcheck::Finding& f : r.refused)
    out += std::to_string(f.line) + " " + f.where + ": " + f.reason + " [" + f.statement + "]\n";
  return out;
}

TEST(SqlBlocks, ReadAsWrittenInTheirColumns) {
  const std::string text = cobol({
      "IDENTIFICATION DIVISION.",
      "DATA DIVISION.",
      "WORKING-STORAGE SECTION.",
      "    EXEC SQL",
      "      DECLARE C1 CURSOR FOR SELECT NAME       FROM ACCOUNTS",
      "*     A comment line inside a block is no part of it",
      // Columns 73 to 80 are no part of the program text.
      pad("      WHERE NAME = 'A  B'") + "IGNORED",
      "    END-EXEC.",
      "PROCEDURE DIVISION.",
      "QYWINQU-QYWP-2 SECTION.",
      "    MOVE \"ACCT-INQ\" TO QYWRTS-PRC-NAME",
      "    EXEC SQL OPEN C1 END-EXEC",
      // A literal goes on in the next line after the quote that resumes it;
      // END-EXEC inside a literal ends nothing.
      pad("    EXEC SQL UPDATE ACCOUNTS SET NAME = 'END-EXEC THAT") + "IGNORED",  // as `first` below
      "-       ' GOES ON' END-EXEC",
      "QYWCLOSCU-QYWR-1 SECTION.",
      "    EXEC SQL CLOSE C1 END-EXEC",
  });
  const std::vector<sqlcheck::Block> blocks = sqlcheck::sqlBlocks(text);
  ASSERT_EQ(blocks.size(), 4u);
  EXPECT_EQ(blocks[0].line, 4u);
  EXPECT_EQ(blocks[0].text, "DECLARE C1 CURSOR FOR SELECT NAME FROM ACCOUNTS WHERE NAME = 'A  B'");
  EXPECT_EQ(blocks[0].section, "");
  EXPECT_EQ(blocks[0].process, "");
  EXPECT_EQ(blocks[1].text, "OPEN C1");
  EXPECT_EQ(blocks[1].section, "QYWINQU-QYWP-2");
  EXPECT_EQ(blocks[1].process, "ACCT-INQ");
  EXPECT_EQ(blocks[2].line, 13u);
  // The literal takes its first line up to column 72, blanks included.
  const std::string first = "    EXEC SQL UPDATE ACCOUNTS SET NAME = 'END-EXEC THAT";
  EXPECT_EQ(blocks[2].text,
            "UPDATE ACCOUNTS SET NAME = 'END-EXEC THAT" + std::string(65 - first.size(), ' ') + " GOES ON'");
  // A new section belongs to no process until its routine names one.
  EXPECT_EQ(blocks[3].section, "QYWCLOSCU-QYWR-1");
  EXPECT_EQ(blocks[3].process, "");
}

TEST(SqlBlocks, ABlockWithoutEndExecEndsTheWalk) {
  const std::string text = cobol({"PROCEDURE DIVISION.", "P SECTION.", "    EXEC SQL OPEN C1 END-EXEC",
                                  "    EXEC SQL CLOSE C1", "    EXEC SQL OPEN C2 END-EXEC"});
  const std::vector<sqlcheck::Block> blocks = sqlcheck::sqlBlocks(text);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0].text, "OPEN C1");
}

// Every statement kind the generator writes, in the forms the host database
// takes, passes; the rewriting is named.
TEST(SqlCheck, AGoodProgramPasses) {
  std::vector<std::string> data = kCursor;
  for (const char* l : {"    EXEC SQL", "      DECLARE C2 CURSOR WITH HOLD FOR QYWST1", "    END-EXEC.",
                               "    EXEC SQL DECLARE C3 CURSOR FOR SELECT #CODE@, BALANCE", "      FROM PAY.LEDGER L",
                               "      WHERE DIGITS(L.BALANCE) > '0' AND OPENED < CURRENT DATE",
                               "      FOR FETCH ONLY OPTIMIZE FOR 10 ROWS WITH UR", "    END-EXEC.",
                               "    EXEC SQL BEGIN DECLARE SECTION END-EXEC.",
                               "    EXEC SQL END DECLARE SECTION END-EXEC.",
                               "    EXEC SQL WHENEVER SQLERROR GO TO QYWSQL-ERROR END-EXEC."})
    data.push_back(l);
  const std::vector<std::string> procedure = {
      "    EXEC SQL CONNECT TO :QYWSQL-SERVERNAME END-EXEC",
      "    EXEC SQL OPEN C1 END-EXEC",
      "    EXEC SQL FETCH C1 INTO",
      "      :QYWSQL-QYWR-1-H.QYWI-1:QYWSQL-QYWR-1-I.QYWI-1 ,",
      "      :QYWSQL-QYWR-1-H.QYWI-3 INDICATOR :QYWSQL-QYWR-1-I.QYWI-3",
      "    END-EXEC",
      "    EXEC SQL UPDATE ACCOUNTS SET NAME = :A.B",
      "      WHERE CURRENT OF C1 END-EXEC",
      "    EXEC SQL DELETE FROM ACCOUNTS WHERE CURRENT OF C1 END-EXEC",
      "    EXEC SQL CLOSE C1 END-EXEC",
      "    EXEC SQL INSERT INTO ACCOUNTS (ACCT_ID, NAME)",
      "      VALUES (:A.B, :QYWSQLTMP-CHA-30-0-0-1) END-EXEC",
      "    EXEC SQL SELECT NAME, CODE INTO :A.N, :A.C FROM ACCOUNTS",
      "      WHERE ACCT_ID = :A.I FETCH FIRST 1 ROW ONLY END-EXEC",
      "    EXEC SQL PREPARE QYWST1 FROM :QYWTPL-QYWP-1 END-EXEC",
      "    EXEC SQL OPEN C2 USING :A.I END-EXEC",
      "    EXEC SQL FETCH C2 INTO :A.I, :A.N END-EXEC",
      "    EXEC SQL EXECUTE QYWST1 USING :A.I END-EXEC",
      "    EXEC SQL EXECUTE IMMEDIATE",
      "      'DELETE FROM ACCOUNTS WHERE CODE = ''X''' END-EXEC",
      "    EXEC SQL OPEN C3 END-EXEC",
      "    EXEC SQL COMMIT WORK END-EXEC",
      "    EXEC SQL CONNECT RESET END-EXEC",
  };
  std::vector<sqlcheck::RowRecord> records = kAccounts;
  records.push_back({"LEDGER", {{"PAY.LEDGER", "L"}}, {"#CODE@", "BALANCE", "L.OPENED"}});
  const sqlcheck::Result r = sqlcheck::check(program(data, procedure), records);
  EXPECT_TRUE(r.passed()) << reasons(r);
  EXPECT_EQ(r.statements, 23u);
  EXPECT_EQ(r.prepared, 8u);
  // The cursors are checked first, so their edits come first.
  const std::vector<std::string> expected = {
      "FOR UPDATE OF checked as a SELECT of its columns",
      "host variables read as parameters (4 statements)",
      "FOR FETCH ONLY and FOR READ ONLY dropped",
      "OPTIMIZE FOR dropped",
      "isolation clause dropped",
      "names with national characters quoted",
      "CURRENT DATE, TIME and TIMESTAMP read as SQLite's CURRENT_DATE, CURRENT_TIME, CURRENT_TIMESTAMP",
      "WHERE CURRENT OF read as WHERE ROWID = ? (2 statements)",
      "the INTO list of a SELECT checked apart",
      "FETCH FIRST read as LIMIT"};
  EXPECT_EQ(r.edits, expected);
  EXPECT_TRUE(r.notes.empty());
}

// What the generator writes when a statement lacks its table or a clause,
// and the precompiler's statements that name nothing declared: each refused,
// with the process it belongs to.
TEST(SqlCheck, EachFaultyStatementIsRefused) {
  struct Case {
    std::string sql, reason;
  } const cases[] = {
      {"SELECT ACCT_ID, NAME INTO :A.I, :A.N FROM WHERE ACCT_ID = :A.I", "near \"WHERE\": syntax error"},
      {"SELECT INTO :A.I FROM ACCOUNTS", "near \"FROM\": syntax error"},
      {"INSERT INTO VALUES (:A.I, :A.N)", "near \"VALUES\": syntax error"},
      {"INSERT INTO ACCOUNTS VALUES", "incomplete input"},
      {"UPDATE SET NAME = :A.N WHERE CURRENT OF C1", "near \"SET\": syntax error"},
      {"UPDATE ACCOUNTS SET WHERE CURRENT OF C1", "near \"WHERE\": syntax error"},
      {"DELETE FROM WHERE CURRENT OF C1", "near \"WHERE\": syntax error"},
      {"DELETE FROM ACCOUNTS WHERE CURRENT OF NOSUCH", "the cursor NOSUCH is declared nowhere in the program"},
      // The cursor C1 is declared FOR UPDATE OF NAME: a positioned UPDATE changes no other column.
      {"UPDATE ACCOUNTS SET CODE = 'X' WHERE CURRENT OF C1",
       "SET CODE: the FOR UPDATE OF list of the cursor C1 does not hold it"},
      {"UPDATE ACCOUNTS SET NAME = :A.N, BALANCE = BALANCE + 1 WHERE CURRENT OF C1",
       "SET BALANCE: the FOR UPDATE OF list of the cursor C1 does not hold it"},
      {"UPDATE ACCOUNTS SET (NAME, CODE) = (:A.N, 'X') WHERE CURRENT OF C1",
       "SET CODE: the FOR UPDATE OF list of the cursor C1 does not hold it"},
      {"SELECT MISSING INTO :A.I FROM ACCOUNTS", "no such column: MISSING"},
      {"FETCH C1 INTO", "INTO names no host variable"},
      {"FETCH C1 INTO :A.I,", "INTO names no host variable after its last comma"},
      {"FETCH C1 INTO :A.I", "the INTO list names 1 host variables for 2 columns"},
      {"FETCH C1 INTO :A.I NAME", "INTO takes host variables separated by commas, not NAME"},
      {"SELECT NAME INTO :A.N, :A.C FROM ACCOUNTS", "the INTO list names 2 host variables for 1 columns"},
      {"OPEN C9", "the cursor C9 is declared nowhere in the program"},
      {"CLOSE C1 C2", "CLOSE takes its cursor only"},
      {"EXECUTE QYWST9", "the statement QYWST9 is prepared nowhere in the program"},
      {"EXECUTE IMMEDIATE 'UPDATE SET X = 1'", "near \"SET\": syntax error"},
      {"PREPARE QYWST1 FROM", "PREPARE takes FROM and a host variable or a literal"},
      {"WHENEVER SQLERROR GO", "WHENEVER takes CONTINUE or GO TO and a procedure name"},
      {"COMMIT NOW", "COMMIT takes WORK and RELEASE only"},
      {"INCLUDE", "INCLUDE takes one member name"},
      {"", "an EXEC SQL block without a statement"},
      {"SELECT NAME FROM ACCOUNTS; DELETE FROM ACCOUNTS", "more than one statement"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const sqlcheck::Result r = sqlcheck::check(oneStatement(c.sql, kCursor), kAccounts);
    ASSERT_EQ(r.refused.size(), 1u) << reasons(r);
    EXPECT_NE(r.refused[0].reason.find(c.reason), std::string::npos) << reasons(r);
    EXPECT_EQ(r.refused[0].where, "process ACCT-INQ");
    EXPECT_EQ(r.refused[0].line, 17u);
  }
}

// The cursor's own faults: its FOR UPDATE OF list and the statement it is for.
TEST(SqlCheck, ACursorDeclarationIsCheckedByItsQuery) {
  struct Case {
    std::vector<std::string> declare;
    std::string reason;
  } const cases[] = {
      {{"DECLARE C1 CURSOR FOR SELECT ACCT_ID, NAME FROM", "WHERE ACCT_ID = :A.I"}, "near \"WHERE\": syntax error"},
      {{"DECLARE C1 CURSOR FOR SELECT FROM ACCOUNTS"}, "near \"FROM\": syntax error"},
      {{"DECLARE C1 CURSOR FOR SELECT ACCT_ID, NAME FROM ACCOUNTS", "FOR UPDATE OF"},
       "FOR UPDATE OF names no column"},
      {{"DECLARE C1 CURSOR FOR SELECT ACCT_ID, NAME FROM ACCOUNTS", "FOR UPDATE OF NOPE"}, "no such column: NOPE"},
      // A FOR UPDATE OF list is column names and commas, given once.
      {{"DECLARE C1 CURSOR FOR SELECT ACCT_ID, NAME FROM ACCOUNTS", "FOR UPDATE OF FOR UPDATE OF BALANCE , CODE"},
       "FOR UPDATE OF names no column"},
      {{"DECLARE C1 CURSOR FOR SELECT ACCT_ID, NAME FROM ACCOUNTS", "FOR UPDATE OF BALANCE", "FOR UPDATE OF CODE"},
       "FOR UPDATE OF is given twice"},
      {{"DECLARE C1 CURSOR FOR SELECT ACCT_ID, NAME FROM ACCOUNTS", "FOR UPDATE OF BALANCE CODE"},
       "FOR UPDATE OF takes column names separated by commas, not BALANCE CODE"},
      {{"DECLARE C1 CURSOR FOR SELECT ACCT_ID, NAME FROM ACCOUNTS", "FOR UPDATE OF BALANCE + 1"},
       "FOR UPDATE OF takes column names separated by commas, not BALANCE +"},
      {{"DECLARE C1 CURSOR FOR SELECT ACCT_ID, NAME FROM ACCOUNTS", "FOR UPDATE OF 'BALANCE'"},
       "FOR UPDATE OF takes column names separated by commas, not 'BALANCE'"},
      {{"DECLARE C1 CURSOR FOR SELECT ACCT_ID, NAME FROM ACCOUNTS", "FOR UPDATE OF BALANCE,"},
       "FOR UPDATE OF names no column after its last comma"},
      {{"DECLARE C1 CURSOR FOR SELECT ACCT_ID, NAME FROM ACCOUNTS A", "FOR UPDATE OF A.BALANCE"},
       "FOR UPDATE OF takes column names without a qualifier, not A.BALANCE"},
      {{"DECLARE C1 CURSOR FOR SELECT ACCT_ID, NAME FROM ACCOUNTS", "FOR UPDATE OF NAME, NOPE"}, "no such column: NOPE"},
      {{"DECLARE C1 CURSOR FOR QYWST7"}, "the statement QYWST7 is prepared nowhere in the program"},
      {{"DECLARE C1 CURSOR WITH HOLD"}, "a cursor declaration takes FOR and its query"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.declare[0]);
    std::vector<std::string> data = {"    EXEC SQL"};
    for (const std::string& l : c.declare) data.push_back("      " + l);
    data.push_back("    END-EXEC.");
    const sqlcheck::Result r = sqlcheck::check(oneStatement("OPEN C1", data), kAccounts);
    ASSERT_EQ(r.refused.size(), 1u) << reasons(r);
    EXPECT_NE(r.refused[0].reason.find(c.reason), std::string::npos) << reasons(r);
    // Declared in the data division, the cursor is the process's that opens it.
    EXPECT_EQ(r.refused[0].where, "process ACCT-INQ");
    EXPECT_EQ(r.refused[0].line, 8u);
  }
}

// A positioned UPDATE may set what its cursor's FOR UPDATE OF lists, named
// as the list names it or qualified; a cursor declared without the clause
// (the ANSI form) or for a statement prepared at run time limits nothing the
// check can see.
TEST(SqlCheck, APositionedUpdateSetsTheColumnsItsCursorLists) {
  std::vector<std::string> data = {"    EXEC SQL DECLARE C1 CURSOR FOR SELECT ACCT_ID FROM ACCOUNTS",
                                   "      FOR UPDATE OF name, CODE END-EXEC.",
                                   "    EXEC SQL DECLARE C2 CURSOR FOR SELECT ACCT_ID FROM ACCOUNTS END-EXEC.",
                                   "    EXEC SQL DECLARE C3 CURSOR FOR QYWST1 END-EXEC."};
  const std::vector<std::string> procedure = {
      "    EXEC SQL PREPARE QYWST1 FROM :QYWTPL-QYWP-1 END-EXEC",
      "    EXEC SQL UPDATE ACCOUNTS SET NAME = :A.N, ACCOUNTS.CODE = 'X'",
      "      WHERE CURRENT OF C1 END-EXEC",
      "    EXEC SQL UPDATE ACCOUNTS SET BALANCE = 0 WHERE CURRENT OF C2 END-EXEC",
      "    EXEC SQL UPDATE ACCOUNTS SET BALANCE = 0 WHERE CURRENT OF C3 END-EXEC",
      "    EXEC SQL DELETE FROM ACCOUNTS WHERE CURRENT OF C1 END-EXEC",
  };
  const sqlcheck::Result r = sqlcheck::check(program(data, procedure), kAccounts);
  EXPECT_TRUE(r.passed()) << reasons(r);
}

// Whose statement it is: the process whose routine holds it, for a cursor the
// process that opens it, else the section or the data division.
TEST(SqlCheck, AFindingNamesWhereTheStatementStands) {
  const std::string text = cobol({
      "IDENTIFICATION DIVISION.",
      "DATA DIVISION.",
      "WORKING-STORAGE SECTION.",
      "    EXEC SQL DECLARE C1 CURSOR FOR SELECT FROM ACCOUNTS END-EXEC.",
      "    EXEC SQL DECLARE C2 CURSOR FOR SELECT FROM ACCOUNTS END-EXEC.",
      "PROCEDURE DIVISION.",
      "QYWSETI-QYWP-5 SECTION.",
      "    MOVE \"ACCT-SETI\" TO QYWRTS-PRC-NAME",
      "    EXEC SQL OPEN C1 END-EXEC",
      "QYWCLOSCU-QYWR-1 SECTION.",
      "    EXEC SQL CLOSE C7 END-EXEC",
  });
  const sqlcheck::Result r = sqlcheck::check(text, kAccounts);
  ASSERT_EQ(r.refused.size(), 3u) << reasons(r);
  EXPECT_EQ(r.refused[0].where, "process ACCT-SETI");
  EXPECT_EQ(r.refused[0].statement, "DECLARE C1 CURSOR FOR SELECT FROM ACCOUNTS");
  EXPECT_EQ(r.refused[1].where, "the data division");
  EXPECT_EQ(r.refused[2].where, "section QYWCLOSCU-QYWR-1");
}

// A record over two tables: a column qualified by a table's correlation name
// or name is that table's, any other the first table's; a join of the two
// prepares, and a column of the wrong table does not.
TEST(SqlCheck, TheColumnsOfARecordOverTwoTables) {
  const std::vector<sqlcheck::RowRecord> records = {
      {"JOINED", {{"EMP", "E"}, {"DEPT", "D"}}, {"EMP_NO", "E.DEPT_NO", "D.DEPT_NAME", "DEPT.DEPT_NO"}}};
  const sqlcheck::Result good = sqlcheck::check(
      oneStatement("SELECT EMP_NO, DEPT_NAME INTO :A.E, :A.N FROM EMP E, DEPT D WHERE E.DEPT_NO = D.DEPT_NO"),
      records);
  EXPECT_TRUE(good.passed()) << reasons(good);
  const sqlcheck::Result bad = sqlcheck::check(oneStatement("SELECT DEPT_NAME INTO :A.N FROM EMP"), records);
  ASSERT_EQ(bad.refused.size(), 1u) << reasons(bad);
  EXPECT_NE(bad.refused[0].reason.find("no such column: DEPT_NAME"), std::string::npos);
}

// The columns a record's join condition compares belong to its tables, by
// the qualifier they are written with, though no item holds them; the host
// variables it compares with name no column.
TEST(SqlCheck, TheColumnsOfAJoinConditionBelongToTheTables) {
  std::vector<sqlcheck::RowRecord> records = {
      {"CUSTORD", {{"CUSTOMERS", "C"}, {"ORDERS", "O"}}, {"C.CUST_ID", "C.NAME", "O.ORDER_NO"}}};
  const std::string join = oneStatement(
      "SELECT C.NAME, O.ORDER_NO INTO :A.N, :A.O FROM CUSTOMERS C, ORDERS O WHERE O.CUST_ID = C.CUST_ID AND "
      "O.STATE = :A.S AND REGION = :A.R");
  const sqlcheck::Result without = sqlcheck::check(join, records);
  ASSERT_EQ(without.refused.size(), 1u) << reasons(without);
  EXPECT_NE(without.refused[0].reason.find("no such column: O.CUST_ID"), std::string::npos) << reasons(without);
  records[0].joinCondition = "O.CUST_ID = C.CUST_ID\nAND ORDERS.STATE = ?WS-STATE AND REGION = @WS-REGION";
  const sqlcheck::Result with = sqlcheck::check(join, records);
  EXPECT_TRUE(with.passed()) << reasons(with);
  EXPECT_TRUE(with.notes.empty());
  // Neither the host variables' names nor an unqualified column named by a
  // table already are given to a table.
  for (const char* sql : {"SELECT STATE INTO :A.S FROM CUSTOMERS", "SELECT REGION INTO :A.S FROM ORDERS",
                          "SELECT WS INTO :A.S FROM CUSTOMERS", "SELECT ID INTO :A.S FROM CUSTOMERS"}) {
    SCOPED_TRACE(sql);
    const sqlcheck::Result r = sqlcheck::check(oneStatement(sql), records);
    EXPECT_EQ(r.refused.size(), 1u) << reasons(r);
  }
  EXPECT_TRUE(sqlcheck::check(oneStatement("SELECT REGION INTO :A.S FROM CUSTOMERS"), records).passed());
}

// A free statement on a table that no row record describes is taken as it
// is, and the user is told which table and columns were taken as there.
TEST(SqlCheck, ATableNoRecordDescribesIsTakenAsThere) {
  const sqlcheck::Result r = sqlcheck::check(
      program({}, {"    EXEC SQL INSERT INTO AUDIT.LOG (ACCT_ID, TEXT)",
                   "      VALUES (:A.I, 'X') END-EXEC",
                   "    EXEC SQL UPDATE HISTORY SET CODE = 'X' WHERE ACCT_ID IN",
                   "      (SELECT ACCT_ID FROM ACCOUNTS) END-EXEC"}),
      kAccounts);
  EXPECT_TRUE(r.passed()) << reasons(r);
  const std::vector<std::string> notes = {
      "table AUDIT.LOG, which no SQL row record describes, taken as there with the columns ACCT_ID, TEXT",
      "table HISTORY, which no SQL row record describes, taken as there with the columns CODE, ACCT_ID"};
  EXPECT_EQ(r.notes, notes);
}

// The forms SQLite takes and the host database has not: prepared, so the
// check cannot judge them, and named with the statement they stand in. The
// LIMIT the check makes of FETCH FIRST is no such form.
TEST(SqlCheck, AFormOnlySqliteTakesIsNamed) {
  struct Case {
    std::string sql;
    std::vector<std::string> forms;
  } const cases[] = {
      {"SELECT NAME INTO :A.N FROM ACCOUNTS WHERE CODE == 'A'", {"=="}},
      {"SELECT NAME INTO :A.N FROM ACCOUNTS WHERE CODE = 'A' LIMIT 1", {"LIMIT"}},
      {"SELECT NAME INTO :A.N FROM ACCOUNTS WHERE NAME GLOB 'A*' AND CODE == 'B' LIMIT 1", {"GLOB", "==", "LIMIT"}},
      {"PRAGMA table_info(ACCOUNTS)", {"PRAGMA"}},
      {"PRAGMA temp_store_directory", {"PRAGMA"}},  // a setting read, not set
      {"VACUUM", {"VACUUM"}},
      {"ANALYZE ACCOUNTS", {"ANALYZE"}},
      {"SELECT NAME INTO :A.N FROM ACCOUNTS WHERE CODE = 'A' FETCH FIRST 1 ROW ONLY", {}},
      {"SELECT NAME INTO :A.N FROM ACCOUNTS WHERE NAME = 'LIMIT' AND CODE = 'A'", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    const sqlcheck::Result r = sqlcheck::check(oneStatement(c.sql), kAccounts);
    EXPECT_TRUE(r.passed()) << reasons(r);
    std::vector<std::string> forms;
    for (const sqlcheck::Result::SqliteOnly& f : r.sqliteOnly) {
      forms.push_back(f.form);
      EXPECT_EQ(f.line, 11u);
      EXPECT_EQ(f.where, "process ACCT-INQ");
    }
    EXPECT_EQ(forms, c.forms);
  }
  // One report line names them all, in the order of the program's lines.
  const sqlcheck::Result r = sqlcheck::check(
      program({}, {"    EXEC SQL SELECT NAME INTO :A.N FROM ACCOUNTS LIMIT 1 END-EXEC",
                   "    EXEC SQL UPDATE ACCOUNTS SET CODE = 'X'", "      WHERE CODE == 'A' END-EXEC"}),
      kAccounts);
  EXPECT_TRUE(r.passed()) << reasons(r);
  EXPECT_EQ(sqlcheck::sqliteOnlyText(r),
            "prepared by SQLite; not a host-database form: LIMIT (line 11, process ACCT-INQ), "
            "== (line 12, process ACCT-INQ)");
  EXPECT_EQ(sqlcheck::sqliteOnlyText(sqlcheck::check(oneStatement("SELECT NAME INTO :A.N FROM ACCOUNTS"), kAccounts)),
            "");
}

// The names of the parts and the statements of the program are outside
// input. Each way SQLite has to reach a file or a setting of the process is
// tried through a table name, a column name and a statement of the program:
// a name is one quoted name whatever quotes and semicolons it holds, a
// statement is only prepared and refused what reaches outside the database,
// and no file appears in the current folder, its parent or a folder named by
// an absolute path, and the folder of temporary files stays as it was.
class HostileSql : public ::testing::Test {
 protected:
  void SetUp() override {
    // A short absolute path, so that a statement naming it fits in a line.
    base = std::filesystem::temp_directory_path() / ("sqlh-" + std::to_string(::getpid()));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "cwd");
    std::filesystem::create_directories(base / "out");
    before = std::filesystem::current_path();
    std::filesystem::current_path(base / "cwd");
  }
  void TearDown() override {
    std::filesystem::current_path(before);
    std::filesystem::remove_all(base);
  }
  // Every file of the three folders, but the two folders themselves.
  std::vector<std::string> made() const {
    std::vector<std::string> out;
    for (const std::filesystem::path& folder : {base, base / "cwd", base / "out"})
      for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.path() != base / "cwd" && e.path() != base / "out") out.push_back(e.path().string());
    return out;
  }
  std::filesystem::path base, before;
};

TEST_F(HostileSql, NoNameOrStatementReachesAFileOrASetting) {
  const std::string out = (base / "out").string();
  struct Way {
    std::string sql;     // what the text would run
    std::string reason;  // why the statement is refused ("" it is prepared, and named)
  } const ways[] = {
      {"ATTACH '../up.db' AS Q", "not authorized: ATTACH reaches a database file"},
      {"ATTACH DATABASE 'here.db' AS Q", "not authorized: ATTACH reaches a database file"},
      {"ATTACH '" + out + "/abs.db' AS Q", "not authorized: ATTACH reaches a database file"},
      {"ATTACH ':memory:' AS Q", "not authorized: ATTACH reaches a database file"},
      {"VACUUM INTO '../vacuum.db'", ""},
      {"VACUUM INTO '" + out + "/vacuum.db'", ""},
      {"PRAGMA temp_store_directory = '" + out + "'", "not authorized: PRAGMA temp_store_directory changes a setting"},
      {"PRAGMA temp_store_directory('" + out + "')", "not authorized: PRAGMA temp_store_directory changes a setting"},
      {"PRAGMA cache_size = 10", "not authorized: PRAGMA cache_size changes a setting"},
      {"PRAGMA soft_heap_limit = 1", "not authorized: PRAGMA soft_heap_limit changes a setting"},
      {"SELECT load_extension('../libx.so')", "not authorized: the function load_extension reaches outside"},
      {"DETACH DATABASE PAY", "not authorized: DETACH"},
  };
  const char* const temp = sqlite3_temp_directory;
  const std::string good = "SELECT NAME INTO :A.N FROM ACCOUNTS WHERE ACCT_ID = :A.I";
  for (const Way& w : ways) {
    SCOPED_TRACE(w.sql);
    // Each name closes the quote the check would have put around it, ends
    // the statement and runs the way; or it is one quoted name holding all
    // that, its inner quote doubled.
    const std::string tables[] = {"\"T\"AS/**/SELECT/**/1;" + w.sql + ";--\"",
                                  "\"T\"\" AS SELECT 1;" + w.sql + ";--\""};
    const std::string columns[] = {"\"C\" TEXT);" + w.sql + ";--\"", "\"C\"\" TEXT);" + w.sql + ";--\""};
    std::vector<sqlcheck::RowRecord> byTable = kAccounts, byColumn = kAccounts;
    for (const std::string& t : tables) byTable.push_back({"HOSTILE", {{t, ""}}, {"ID"}});
    for (const std::string& c : columns) byColumn[0].columns.push_back(c);
    byColumn.push_back({"LEDGER", {{"PAY.LEDGER", ""}}, {"AMOUNT"}});
    for (const auto* records : {&byTable, &byColumn}) {
      const sqlcheck::Result r = sqlcheck::check(oneStatement(good), *records);
      EXPECT_TRUE(r.passed()) << reasons(r);
    }
    ASSERT_LE(1 + w.sql.size(), 65u) << "the statement does not fit in its line";
    const sqlcheck::Result r = sqlcheck::check(
        program({}, {"    EXEC SQL SELECT NAME INTO :A.N FROM ACCOUNTS", "      WHERE ACCT_ID = :A.I END-EXEC",
                     "    EXEC SQL", " " + w.sql, "    END-EXEC"}),
        byColumn);
    EXPECT_EQ(r.statements, 3u);  // INCLUDE SQLCA, the good one and the way
    if (w.reason.empty()) {
      EXPECT_TRUE(r.passed()) << reasons(r);
      EXPECT_EQ(r.sqliteOnly.size(), 1u);
      for (const sqlcheck::Result::SqliteOnly& f : r.sqliteOnly) EXPECT_EQ(f.line, 13u);
    } else {
      EXPECT_EQ(r.refused.size(), 1u) << reasons(r);
      for (const sqlcheck::Finding& f : r.refused) {
        EXPECT_EQ(f.line, 13u);
        EXPECT_NE(f.reason.find(w.reason), std::string::npos) << reasons(r);
      }
    }
    EXPECT_EQ(made(), std::vector<std::string>());
    EXPECT_EQ(sqlite3_temp_directory, temp);
  }
}

// A name in quotes as SQL writes one (a quote inside it doubled) is that
// name: a statement may name it with or without the quotes' case.
TEST(SqlCheck, AQuotedNameOfARecordIsTheNameItQuotes) {
  const std::vector<sqlcheck::RowRecord> records = {
      {"QUOTED", {{"\"Odd \"\"Table\"", ""}}, {"\"Col A\"", "PLAIN"}}};
  const sqlcheck::Result r = sqlcheck::check(
      oneStatement("SELECT \"Col A\", PLAIN INTO :A.C, :A.P FROM \"Odd \"\"Table\""), records);
  EXPECT_TRUE(r.passed()) << reasons(r);
  EXPECT_TRUE(r.notes.empty());
}

// A ";" outside a literal makes the rest of its line a comment of the
// clause, which the generator drops: each such text of a process the program
// holds is named with its line of the clause. Nothing after it, a literal's
// ";" and a "/*" comment are no such text.
TEST(SqlCheck, TheTextAfterASemicolonOfAClauseIsNamed) {
  struct Case {
    std::string text;
    std::vector<std::string> named;  // "LINE: TEXT"
  } const cases[] = {
      {"UPDATE ACCOUNTS SET BALANCE = 0; DELETE FROM ACCOUNTS", {"1: DELETE FROM ACCOUNTS"}},
      {"WHERE ACCT_ID = :A-ID;DROP TABLE X;  ", {"1: DROP TABLE X;"}},
      {"WHERE NAME = 'IT''S;' ; DROP TABLE X", {"1: DROP TABLE X"}},
      {"WHERE NAME = \"A;B\" AND CODE = 'C;D'", {}},
      {"WHERE ACCT_ID = 1;   ", {}},
      {";", {}},
      {"WHERE ACCT_ID = 1 /* the key; not a statement */", {}},
      {"WHERE ACCT_ID = 1\r\n; the key\r\nAND CODE = 'A'; OR CODE = 'B'", {"2: the key", "3: OR CODE = 'B'"}},
      {"WHERE ACCT_ID = 1\n\nAND CODE = 'A'; X", {"3: X"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::vector<sqlcheck::Clause> clauses = {{"ACCT-INQ", "WHERE", c.text}, {"OTHER", "WHERE", c.text}};
    const sqlcheck::Result r = sqlcheck::check(oneStatement("SELECT NAME INTO :A.N FROM ACCOUNTS"), kAccounts, clauses);
    EXPECT_TRUE(r.passed()) << reasons(r);
    std::vector<std::string> expected;
    for (const std::string& n : c.named) {
      const size_t colon = n.find(": ");
      expected.push_back("process ACCT-INQ: line " + n.substr(0, colon) +
                         " of its WHERE clause: the text after \";\" is a comment, and no statement holds it: " +
                         n.substr(colon + 2));
    }
    EXPECT_EQ(r.notes, expected);
  }
}

TEST(SqlCheck, AProgramWithoutSqlHasNothingToCheck) {
  const sqlcheck::Result r = sqlcheck::check(cobol({"PROCEDURE DIVISION.", "    DISPLAY 'EXEC SQL'."}), kAccounts);
  EXPECT_TRUE(r.passed());
  EXPECT_EQ(r.statements, 0u);
}

}  // namespace
