// What the row gives the statements that read and change it: its join
// condition in every reading statement, its tables under their own names
// unless a label of theirs is used, each update cursor's own column list in
// a REPLACE, and an update cursor over a row with nothing to update.
#include <sqlite3.h>

#include "sqlfixture.h"

namespace {

constexpr uint8_t kDyn = 0x04, kSingle = 0x02, kReadOnly = 0x01, kKey = 0x02;

FieldSpec named(const std::string& item, uint8_t type, uint16_t bytes, uint16_t code, const std::string& columnName,
                uint8_t flags = 0) {
  FieldSpec f = column(item, type, bytes, code);
  f.sqlColumn = columnName;
  f.sqlColumnFlags = flags;
  return f;
}

class SqlRows : public SqlFixture {
 protected:
  void SetUp() override {
    SqlFixture::SetUp();
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
  }
  void TearDown() override {
    sqlite3_close(db_);
    SqlFixture::TearDown();
  }
  static void tables(Tvl_Record* r, const std::vector<std::pair<std::string, std::string>>& names) {
    seqFreeAll<SqlTableName>(r->sqlTables);
    for (const auto& [name, label] : names) seqAppend<SqlTableName>(r->sqlTables, SqlTableName{0, name, label});
  }
  void exec(const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << sql << ": " << error;
  }
  // The rows SQLite reads for `sql`, every parameter bound to `value`; -1
  // with the message when it refuses the text.
  long rows(const std::string& sql, long value, std::string* refusal = nullptr) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
      if (refusal) *refusal = sqlite3_errmsg(db_);
      sqlite3_finalize(stmt);
      return -1;
    }
    for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) sqlite3_bind_int64(stmt, i, value);
    long n = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW) ++n;
    sqlite3_finalize(stmt);
    return n;
  }
  // The embedded statements of `lines`, lines joined by one blank, host
  // variables (with their indicators) as parameters.
  static std::vector<std::string> statements(const Lines& lines) {
    std::vector<std::string> out;
    std::string current;
    bool in = false;
    for (const std::string& l : lines) {
      const std::string text = squeezed(l);
      if (text == "EXEC SQL") {
        in = true;
        current.clear();
      } else if (in && text.rfind("END-EXEC", 0) == 0) {
        in = false;
        std::string sql;
        for (size_t i = 0; i < current.size(); ++i) {
          if (current[i] != ':') {
            sql += current[i];
            continue;
          }
          sql += '?';
          while (i + 1 < current.size() && current[i + 1] != ' ' && current[i + 1] != ',' && current[i + 1] != ')') ++i;
        }
        out.push_back(sql);
      } else if (in) {
        current += (current.empty() ? "" : " ") + text;
      }
    }
    return out;
  }
  // The SELECT a cursor declaration holds.
  static std::string query(const std::string& declaration) {
    const size_t at = declaration.find(" FOR SELECT ");
    return at == std::string::npos ? std::string() : declaration.substr(at + 5);
  }
  // A template's statement text: its VALUE literals after the length word.
  static std::string templateText(const Lines& blocks, const std::string& process) {
    std::string out;
    bool in = false;
    for (const std::string& l : blocks) {
      const std::string s = squeezed(l);
      if (s == "01 QYWTPL-" + process + "-R.") {
        in = true;
        continue;
      }
      if (in && s.rfind("01 ", 0) == 0) break;
        const size_t v = s.find("VALUE \"");
      if (!in || v == std::string::npos) continue;
      out += s.substr(v + 7, s.rfind('"') - v - 7);
    }
    return out;
  }

  // The lines of the branch of a REPLACE or DELETE at cursor `c`, up to
  // its END-IF, squeezed and joined by blanks.
  static std::string branch(const Lines& l, const SqlCursor* c) {
    std::string out;
    bool in = false;
    for (const std::string& line : l) {
      const std::string s = squeezed(line);
      if (s == "IF QYWCRS-ROW-ID = " + std::to_string(c->id)) in = true;
      else if (in && s == "END-IF") break;
      else if (in) out += (out.empty() ? "" : " ") + s;
    }
    return out;
  }

  sqlite3* db_ = nullptr;
};

// A row of two tables reads the pairs its join condition names, in the
// single-row SELECT, in every cursor's query and in every prepared
// statement, and an OR in the process's own condition keeps its meaning.
// Three orders and two customers: every pairing is 6 rows, the join 3.
TEST_F(SqlRows, TheJoinConditionStandsInEveryStatementThatReadsTheRow) {
  Tvl_Record* row = record("ORDROW", {named("ORD-ID", dt_BIN, 4, 496, "O.ORD_ID", kReadOnly),
                                      named("CUST-NAME", dt_CHA, 8, 452, "C.NAME", kReadOnly)});
  tables(row, {{"ORDERS", "O"}, {"CUSTOMERS", "C"}});
  row->joinCondition = "O.CUST_ID = C.CUST_ID";
  record("WS", {column("WS-ID", dt_BIN, 4)}, kWorkStor);
  Tvl_Process* single =
      process("PONE", "ORDROW", kInquiry, {{3, "WHERE O.ORD_ID > :WS-ID OR O.ORD_ID = 0"}}, kSingle);
  process("PINQ", "ORDROW", kInquiry, {});
  process("PSETI", "ORDROW", kSetInq, {{3, "WHERE O.ORD_ID > :WS-ID OR O.ORD_ID = 0"}, {4, "ORDER BY O.ORD_ID"}});
  process("PSETU", "ORDROW", kSetUpd, {{3, "WHERE (O.ORD_ID > :WS-ID)"}, {6, "NOTE"}});
  process("PDYN", "ORDROW", kSetInq, {{3, "WHERE O.ORD_ID > :WS-ID OR O.ORD_ID = 0"}}, kDyn);
  analyze();
  exec("CREATE TABLE ORDERS (ORD_ID INTEGER, CUST_ID INTEGER, NOTE CHAR(8))");
  exec("CREATE TABLE CUSTOMERS (CUST_ID INTEGER, NAME CHAR(8))");
  exec("INSERT INTO ORDERS VALUES (0, 1, ''), (1, 1, ''), (2, 2, '')");
  exec("INSERT INTO CUSTOMERS VALUES (1, 'ANN'), (2, 'BOB')");
  ASSERT_EQ(rows("SELECT O.ORD_ID FROM ORDERS O , CUSTOMERS C", 0), 6);

  // The single-row SELECT, its INTO list left out: orders 0 and 2 with their customers.
  const std::vector<std::string> select = statements(programTexts([&] { single->genSqlInquireOption(*appl_); }));
  ASSERT_EQ(select.size(), 1u);
  std::string s = select[0];
  ASSERT_NE(s.find(" INTO "), std::string::npos) << s;
  s.erase(s.find(" INTO "), s.find(" FROM ") - s.find(" INTO "));
  EXPECT_EQ(s, "SELECT O.ORD_ID , C.NAME FROM ORDERS O , CUSTOMERS C WHERE O.CUST_ID = C.CUST_ID AND (O.ORD_ID > ? "
               "OR O.ORD_ID = 0 )");
  EXPECT_EQ(rows(s, 1), 2) << s;

  // Each cursor's query: the join alone (3 rows), with the OR (2 rows), with
  // the process's own parentheses (orders 1 and 2 past 0).
  std::map<std::string, std::string> queries;
  for (const std::string& d : statements(programTexts([&] { task_.genSqlCursors(); })))
    queries[d.substr(8, d.find(" CURSOR") - 8)] = query(d);
  auto cursorOf = [&](const char* name) {
    return queries[Tvl_Process::find(name)->sqlCursor->Name(appl_).str()];
  };
  EXPECT_EQ(rows(cursorOf("PINQ"), 0), 3) << cursorOf("PINQ");
  EXPECT_EQ(rows(cursorOf("PSETI"), 1), 2) << cursorOf("PSETI");
  const std::string upd = cursorOf("PSETU");
  ASSERT_NE(upd.find(" FOR UPDATE OF "), std::string::npos) << upd;
  EXPECT_EQ(rows(upd.substr(0, upd.find(" FOR UPDATE OF ")), 0), 2) << upd;
  EXPECT_NE(upd.find("WHERE O.CUST_ID = C.CUST_ID AND (O.ORD_ID > ? )"), std::string::npos) << upd;

  // The prepared statement holds the join too.
  const std::string prepared = templateText(programTexts([&] { task_.genSqlControlBlocks(); }), "PDYN");
  EXPECT_NE(prepared.find("WHERE O.CUST_ID = C.CUST_ID AND ( O.ORD_ID > "), std::string::npos) << prepared;
}

// The join condition's own OR is kept apart from the process's condition,
// and a process without a WHERE of its own takes the join as its WHERE.
TEST_F(SqlRows, AJoinConditionWithAnOrIsParenthesised) {
  Tvl_Record* row = record("ORDROW", {named("ORD-ID", dt_BIN, 4, 496, "O.ORD_ID", kReadOnly)});
  tables(row, {{"ORDERS", "O"}, {"CUSTOMERS", "C"}});
  row->joinCondition = "O.CUST_ID = C.CUST_ID OR O.CUST_ID = 0";
  Tvl_Process* with = process("PW", "ORDROW", kInquiry, {{3, "WHERE O.ORD_ID = 1"}}, kSingle);
  Tvl_Process* without = process("PN", "ORDROW", kInquiry, {}, kSingle);
  analyze();
  auto whereOf = [&](Tvl_Process* p) {
    const std::string s = statements(programTexts([&] { p->genSqlInquireOption(*appl_); })).at(0);
    return s.substr(s.find(" WHERE "));
  };
  EXPECT_EQ(whereOf(with), " WHERE (O.CUST_ID = C.CUST_ID OR O.CUST_ID = 0 ) AND O.ORD_ID = 1");
  EXPECT_EQ(whereOf(without), " WHERE O.CUST_ID = C.CUST_ID OR O.CUST_ID = 0");
}

// A label the import made ("T" and a number) stands in FROM only where a
// text of the statement names it; the table's own name serves otherwise. A
// label of another form is the user's and stands. Each query is prepared in
// SQLite, which, as the host database, hides a labelled table's name.
TEST_F(SqlRows, ALabelTheUserNeverWroteDoesNotHideTheTable) {
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> tables;
    std::string columnName, where, join;
    const char* from;
  } const cases[] = {
      {"a made label, the table's name used", {{"ACCOUNTS", "T1"}}, "ACCT_ID", "WHERE ACCOUNTS.ACCT_ID = :WS-ID", "",
       "FROM ACCOUNTS WHERE"},
      {"a made label, nothing qualified", {{"ACCOUNTS", "T1"}}, "ACCT_ID", "WHERE ACCT_ID = :WS-ID", "",
       "FROM ACCOUNTS WHERE"},
      {"a made label the WHERE names", {{"ACCOUNTS", "T1"}}, "ACCT_ID", "WHERE T1.ACCT_ID = :WS-ID", "",
       "FROM ACCOUNTS T1 WHERE"},
      {"a made label the column names", {{"ACCOUNTS", "T12"}}, "T12.ACCT_ID", "WHERE ACCT_ID = :WS-ID", "",
       "FROM ACCOUNTS T12 WHERE"},
      {"a label the user wrote", {{"ACCOUNTS", "ACC"}}, "ACCT_ID", "WHERE ACC.ACCT_ID = :WS-ID", "",
       "FROM ACCOUNTS ACC WHERE"},
      {"a label of another form", {{"ACCOUNTS", "T0"}}, "ACCT_ID", "WHERE ACCT_ID = :WS-ID", "",
       "FROM ACCOUNTS T0 WHERE"},
      {"made labels the join names", {{"ACCOUNTS", "T1"}, {"OWNERS", "T2"}}, "T1.ACCT_ID", "", "T1.ACCT_ID = T2.ACCT_ID",
       "FROM ACCOUNTS T1 , OWNERS T2 WHERE"},
      {"made labels of one table twice", {{"ACCOUNTS", "T1"}, {"ACCOUNTS", "T2"}}, "T1.ACCT_ID", "", "",
       "FROM ACCOUNTS T1 , ACCOUNTS T2 WHERE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    Tvl_Record* row = record("ROW", {named("ACCT-ID", dt_BIN, 4, 496, c.columnName, kReadOnly)});
    tables(row, c.tables);
    row->joinCondition = c.join.c_str();
    record("WS", {column("WS-ID", dt_BIN, 4)}, kWorkStor);
    Tvl_Process* p = process("PINQ", "ROW", kInquiry, c.where.empty() ? std::vector<std::pair<uint8_t, std::string>>{}
                                                                      : std::vector<std::pair<uint8_t, std::string>>{
                                                                            {3, c.where}});
    analyze();
    exec("CREATE TABLE ACCOUNTS (ACCT_ID INTEGER)");
    exec("CREATE TABLE OWNERS (ACCT_ID INTEGER)");
    const std::vector<std::string> d = statements(programTexts([&] { task_.genSqlCursors(); }));
    ASSERT_EQ(d.size(), 1u);
    std::string q = query(d[0]);
    if (q.find(" WHERE") == std::string::npos) q += " WHERE 1 = 1";
    EXPECT_NE(q.find(c.from), std::string::npos) << q;
    std::string refusal;
    EXPECT_GE(rows(q, 1, &refusal), 0) << q << ": " << refusal;
    ASSERT_NE(p->sqlCursor, nullptr);
  }
}

// A REPLACE that gives no SET changes at each update cursor the columns
// that cursor lists, the varying ones with their lengths set in that
// cursor's branch; the statement prepared for the dynamic cursors sets the
// columns all of them list.
TEST_F(SqlRows, AReplaceSetsAtEachCursorTheColumnsItLists) {
  record("ROW", {named("ID", dt_BIN, 4, 496, "ID", kKey), named("NAME", dt_CHA, 8, 452, "NAME"),
                 named("CITY", dt_CHA, 20, 449, "CITY"), named("LIMIT", dt_BIN, 4, 496, "CREDIT_LIMIT")});
  Tvl_Process* s1 = process("PS1", "ROW", kSetUpd, {{6, "NAME"}});
  Tvl_Process* u2 = process("PU2", "ROW", kUpdate, {{6, "NAME, CITY"}});
  Tvl_Process* u3 = process("PU3", "ROW", kUpdate, {{6, "CREDIT_LIMIT"}});
  Tvl_Process* rep = process("PREP", "ROW", kReplace, {});
  analyze();
  const Lines l = programTexts([&] { rep->genSqlReplaceOption(*appl_); });
  const std::string b1 = branch(l, s1->sqlCursor), b2 = branch(l, u2->sqlCursor), b3 = branch(l, u3->sqlCursor);
  EXPECT_NE(b1.find("SET NAME = :QYWSQL-ROW-H.NAME:QYWSQL-ROW-I.NAME WHERE CURRENT OF"), std::string::npos)
      << listing(l);
  EXPECT_NE(b2.find("SET NAME = :QYWSQL-ROW-H.NAME:QYWSQL-ROW-I.NAME , CITY = :QYWSQL-ROW-H.CITY:QYWSQL-ROW-I.CITY "
                    "WHERE CURRENT OF"),
            std::string::npos)
      << b2;
  // CITY is varying: its length is set before the statement that writes it.
  const size_t length = b2.find("MOVE LENGTH OF QYWSQL-VAR-DATA OF CITY OF QYWSQL-ROW-H TO QYWRTS-SQI-CHARS");
  EXPECT_LT(length, b2.find("EXEC SQL")) << b2;
  EXPECT_EQ(b1.find("MOVE LENGTH OF"), std::string::npos) << b1;
  EXPECT_NE(b3.find("SET CREDIT_LIMIT = :QYWSQL-ROW-H.LIMIT:QYWSQL-ROW-I.LIMIT WHERE CURRENT OF"), std::string::npos)
      << b3;
}

TEST_F(SqlRows, APreparedReplaceSetsWhatAllItsDynamicCursorsList) {
  struct Case {
    const char* what;
    const char* first;
    const char* second;
    const char* message;  // empty: the REPLACE generates
  } const cases[] = {
      {"a column in common", "NAME, CITY", "CITY", ""},
      {"no column in common", "NAME", "CITY",
       "98, PREP REPLACE SET ROW no column of it is in the FOR UPDATE OF list of every update cursor of it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    record("ROW", {named("ID", dt_BIN, 4, 496, "ID", kKey), named("NAME", dt_CHA, 8, 452, "NAME"),
                   named("CITY", dt_CHA, 20, 452, "CITY")});
    process("PU1", "ROW", kUpdate, {{6, c.first}}, kDyn);
    process("PU2", "ROW", kUpdate, {{6, c.second}}, kDyn);
    Tvl_Process* s3 = process("PS3", "ROW", kSetUpd, {{6, "NAME"}});
    Tvl_Process* rep = process("PREP", "ROW", kReplace, {});
    if (*c.message) {
      const std::string m = failure([&] { analyze(); });
      EXPECT_NE(m.find(c.message), std::string::npos) << m;
      EXPECT_EQ(m.find("Internal"), std::string::npos) << m;
      continue;
    }
    analyze();
    const std::string prepared = templateText(programTexts([&] { task_.genSqlControlBlocks(); }), "PREP");
    EXPECT_NE(prepared.find("SET CITY = ? WHERE CURRENT OF"), std::string::npos) << prepared;
    // The static cursor's branch sets its own column.
    const Lines l = programTexts([&] { rep->genSqlReplaceOption(*appl_); });
    EXPECT_NE(branch(l, s3->sqlCursor).find("SET NAME = :QYWSQL-ROW-H.NAME:QYWSQL-ROW-I.NAME WHERE CURRENT OF " +
                                            s3->sqlCursor->Name(appl_).str()),
              std::string::npos)
        << listing(l);
  }
}

// A row whose columns are all keys or read-only has nothing an update
// cursor could list. With the ANSI option the declaration names no list
// anyway, so the cursor is made, statically and prepared alike, and a
// DELETE can remove its row; without it the declaration's list would be
// empty and the process is refused.
TEST_F(SqlRows, AnUpdateCursorOverKeysOnlyNeedsNoListUnderTheAnsiOption) {
  for (const bool ansi : {true, false}) {
    SCOPED_TRACE(ansi ? "ANSI" : "no ANSI");
    TearDown();
    SetUp();
    control_.useAnsiSql = ansi;
    record("ROW", {named("ID", dt_BIN, 4, 496, "ID", kKey), named("STAMP", dt_CHA, 10, 452, "STAMP", kReadOnly)});
    Tvl_Process* upd = process("PUPD", "ROW", kUpdate, {{3, "WHERE ID = 1"}});
    Tvl_Process* dyn = process("PSETU", "ROW", kSetUpd, {}, kDyn);
    Tvl_Process* del = process("PDEL", "ROW", kDelete, {});
    if (!ansi) {
      const std::string m = failure([&] { analyze(); });
      EXPECT_NE(m.find(" FOR UPDATE OF ROW every column of it is a key or read-only column"),
                std::string::npos)
          << m;
      continue;
    }
    analyze();
    EXPECT_EQ(upd->sqlStatement->findClause(sqlClause_FORUPDATE), nullptr);
    const std::vector<std::string> d = statements(programTexts([&] { task_.genSqlCursors(); }));
    ASSERT_EQ(d.size(), 2u);
    const std::string name = upd->sqlCursor->Name(appl_).str();
    const std::string& own = d[0].find(name) != std::string::npos ? d[0] : d[1];
    EXPECT_EQ(query(own), "SELECT ID , STAMP FROM ROW_TBL WHERE ID = 1") << own;
    const std::string prepared = templateText(programTexts([&] { task_.genSqlControlBlocks(); }), "PSETU");
    EXPECT_EQ(squeezed(prepared), "SELECT ID , STAMP FROM ROW_TBL") << prepared;
    EXPECT_EQ(prepared.find("FOR UPDATE"), std::string::npos);
    const Lines l = programTexts([&] { del->genSqlDeleteOption(*appl_); });
    EXPECT_TRUE(contains(l, "WHERE CURRENT OF " + upd->sqlCursor->Name(appl_).str())) << listing(l);
    ASSERT_NE(dyn->sqlCursor, nullptr);
  }
}

}  // namespace
