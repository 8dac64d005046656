// The SQL text of static ADD and SQLEXEC statements, prepared by SQLite
// (through python3's sqlite3) against tables made from the records' columns.
#include <fstream>
#include <regex>

#include "sqlfixture.h"

namespace {

// Generates static SQL from fixture records and processes, lifts the statements back out of the
// emitted lines, and has SQLite compile each one against an ACCOUNTS table, so malformed text or
// an unknown column fails the test. Both tests keep one order: declare records and processes, call
// analyze(), generate, recover the text with statements(), then hand it to prepare(). SQLite does
// not know embedded SQL, so host variables become parameters, and the cursor test also strips or
// replaces the clauses that exist only there.
class SqlPeer : public SqlFixture {
 protected:
  // The statements between EXEC SQL and END-EXEC, host variables (with their
  // indicators) turned into parameters.
  static std::vector<std::string> statements(const Lines& lines) {
    std::vector<std::string> out;
    std::string current;
    bool in = false;
    for (const std::string& l : lines) {
      // Keeps columns 8 to 72 of a fixed-format COBOL line; a line of seven characters or fewer
      // counts as blank.
      std::string text = l.size() > 7 ? l.substr(7, 65) : "";
      // On an all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
      // text is erased.
      text.erase(text.find_last_not_of(' ') + 1);
      const size_t first = text.find_first_not_of(' ');
      text = first == std::string::npos ? "" : text.substr(first);
      if (text == "EXEC SQL") {
        in = true;
        current.clear();
      } else if (in && text.rfind("END-EXEC", 0) == 0) {
        in = false;
        // The optional second group takes in an indicator written straight after its variable, so
        // :A:B becomes one parameter, not two. The dot in the class keeps a qualified name whole.
        static const std::regex host(":[A-Z0-9][A-Z0-9.-]*(:[A-Z0-9][A-Z0-9.-]*)?");
        out.push_back(std::regex_replace(current, host, "?"));
      } else if (in) {
        current += (current.empty() ? "" : " ") + text;
      }
    }
    return out;
  }
  // Prepares every statement in SQLite after the CREATE TABLE statements;
  // answers python's output, "" when all prepared.
  std::string prepare(const std::vector<std::string>& creates, const std::vector<std::string>& sql) {
    const std::string script = dir_ + "/prepare.py";
    std::ofstream py(script);
    py << "import sqlite3, sys\ncon = sqlite3.connect(':memory:')\n";
    // These run outside any try, so a failing CREATE TABLE ends the script with a traceback, which
    // reaches the caller as non-empty output.
    for (const std::string& c : creates) py << "con.execute(" << quoted(c) << ")\n";
    py << "bad = []\n";
    // Each statement has its own try, so one refusal does not hide the next. EXPLAIN makes SQLite
    // compile the statement without changing the table, and the list of None supplies one binding
    // per parameter, since sqlite3 also refuses a wrong number of bindings.
    for (const std::string& s : sql)
      py << "try:\n    con.execute('EXPLAIN ' + " << quoted(s) << ", [None] * " << count(s) << ")\n"
         << "except Exception as e:\n    bad.append(" << quoted(s) << " + ': ' + str(e))\n";
    py << "print('\\n'.join(bad))\n";
    // Closing flushes the script to disk before python3 reads it.
    py.close();
    std::string out = runCommand("python3 " + script + " 2>&1");
    // With nothing in bad, print still writes a line break; trimming it yields the empty string
    // that means success.
    out.erase(out.find_last_not_of("\n ") + 1);
    return out;
  }
  // Makes a Python literal by escaping single quotes only, so the text must hold no backslash or
  // line break. The 'it''s' of ADD2 goes through here.
  static std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("\\'") : std::string(1, c);
    return q + "'";
  }
  static size_t count(const std::string& s) { return static_cast<size_t>(std::count(s.begin(), s.end(), '?')); }
};

TEST_F(SqlPeer, StaticInsertsAndStatementsPrepareInSqlite) {
  ASSERT_EQ(std::system("python3 -c 'import sqlite3' >/dev/null 2>&1"), 0) << "python3 with sqlite3 is needed";
  record("ACCOUNTS", {column("ACCT-ID", dt_BIN, 4), column("ACCT-BAL", dt_PACK, 7, 0, 2),
                      column("ACCT-NAME", dt_CHA, 30, 449), column("ACCT-CODE", dt_CHA, 2, 453)});
  record("WS", {column("WS-ID", dt_BIN, 4), column("WS-NAME", dt_CHA, 30)}, kWorkStor);
  std::vector<Tvl_Process*> adds = {
      process("ADD1", "ACCOUNTS", kAdd,
              {{14, "ACCOUNTS"}, {8, "(ACCT_ID, BALANCE, NAME, CODE)"},
               {7, "(:ACCT-ID, :ACCT-BAL, :ACCT-NAME, :ACCT-CODE)"}}),
      process("ADD2", "ACCOUNTS", kAdd, {{14, "ACCOUNTS"}, {8, "(ACCT_ID, NAME)"}, {7, "(:WS-ID, 'it''s')"}}),
  };
  std::vector<Tvl_Process*> execs = {
      process("EX1", "ACCOUNTS", kSqlExec, {{5, "UPDATE ACCOUNTS SET BALANCE = 0 WHERE ACCT_ID = :ACCT-ID"}}),
      process("EX2", "", kSqlExec, {{5, "DELETE FROM ACCOUNTS WHERE NAME LIKE :WS-NAME AND ACCT_ID IN (:WS-ID, 2)"}}),
      process("EX3", "", kSqlExec,
              {{5, "UPDATE ACCOUNTS SET CODE = 'X' /* the codes\nWHERE ACCT_ID ^= :WS-ID\n; a comment line\n"}}),
  };
  analyze();
  Lines lines;
  for (Tvl_Process* p : adds) {
    const Lines l = sunk([&] { p->genSqlAddOption(*appl_); });
    lines.insert(lines.end(), l.begin(), l.end());
  }
  for (Tvl_Process* p : execs) {
    const Lines l = sunk([&] { p->genSqlExecuteOption(*appl_); });
    lines.insert(lines.end(), l.begin(), l.end());
  }
  const std::vector<std::string> sql = statements(lines);
  // Stops the test here if the count is not 2 + 3, because sql[0] is read next; the adds are
  // generated first, so that entry is ADD1.
  ASSERT_EQ(sql.size(), adds.size() + execs.size()) << listing(lines);
  EXPECT_EQ(sql[0], "INSERT INTO ACCOUNTS (ACCT_ID , BALANCE , NAME , CODE ) VALUES (? , ? , ? , ? )");
  EXPECT_EQ(prepare({"CREATE TABLE ACCOUNTS (ACCT_ID INTEGER, BALANCE DECIMAL(13,2), NAME VARCHAR(30), CODE CHAR(2))"},
                    sql),
            "")
      << listing(sql);
}

// The static statements of the cursor options: each single-row SELECT with
// its INTO list removed, each cursor's SELECT, and each positioned UPDATE and
// DELETE with its WHERE CURRENT OF turned into a key predicate.
TEST_F(SqlPeer, StaticCursorStatementsPrepareInSqlite) {
  ASSERT_EQ(std::system("python3 -c 'import sqlite3' >/dev/null 2>&1"), 0) << "python3 with sqlite3 is needed";
  record("ACCOUNTS", {column("ACCT-ID", dt_BIN, 4, 496), column("ACCT-BAL", dt_PACK, 7, 484, 2),
                      column("ACCT-NAME", dt_CHA, 30, 449), column("ACCT-CODE", dt_CHA, 2, 453)});
  record("WS", {column("WS-ID", dt_BIN, 4), column("WS-NAME", dt_CHA, 30)}, kWorkStor);
  const std::vector<std::pair<uint8_t, std::string>> select = {
      {0, "ACCT_ID, NAME"}, {1, ":ACCT-ID, :ACCT-NAME"}, {10, "ACCOUNTS"},
      {3, "WHERE ACCT_ID > :WS-ID AND NAME LIKE :WS-NAME"}, {4, "ORDER BY ACCT_ID"}, {6, "NAME"}};
  // Flag 0x02 makes this inquiry a single-row SELECT without a cursor, which the null sqlCursor
  // check after analyze() confirms.
  Tvl_Process* single = process("INQ1", "ACCOUNTS", kInquiry,
                                {{0, "NAME, CODE"}, {1, ":ACCT-NAME, :ACCT-CODE"}, {10, "ACCOUNTS"},
                                 {3, "WHERE ACCT_ID = :ACCT-ID"}},
                                0x02);
  std::vector<Tvl_Process*> cursors = {process("INQ2", "ACCOUNTS", kInquiry, select),
                                       process("SETI", "ACCOUNTS", kSetInq, select),
                                       process("SETU", "ACCOUNTS", kSetUpd, select),
                                       process("UPD", "ACCOUNTS", kUpdate, select)};
  Tvl_Process* rep = process("REP", "ACCOUNTS", kReplace,
                             {{11, "ACCOUNTS"}, {2, "NAME = :WS-NAME, BALANCE = BALANCE + 1"}});
  Tvl_Process* del = process("DEL", "ACCOUNTS", kDelete, {{12, "ACCOUNTS"}});
  analyze();
  ASSERT_EQ(single->sqlCursor, nullptr);
  std::vector<std::string> sql;
  // The single-row SELECT without its INTO list.
  for (std::string s : statements(sunk([&] { single->genSqlInquireOption(*appl_); }))) {
    // Erasing from " INTO " up to " FROM " leaves the select list directly followed by its FROM, a
    // form SQLite can prepare.
    const size_t into = s.find(" INTO "), from = s.find(" FROM ");
    ASSERT_TRUE(into != std::string::npos && from != std::string::npos) << s;
    sql.push_back(s.erase(into, from - into));
  }
  // Each cursor's SELECT, from its declaration.
  for (std::string s : statements(sunk([&] { task_.genSqlCursors(); }))) {
    const size_t at = s.find(" FOR SELECT ");
    ASSERT_NE(at, std::string::npos) << s;
    // Skips the five characters of " FOR ", so the text begins at SELECT.
    s = s.substr(at + 5);
    // SQLite has no FOR UPDATE OF clause; it stands last in the declaration, so everything from it
    // on is cut.
    const size_t update = s.find(" FOR UPDATE OF ");
    if (update != std::string::npos) s.erase(update);
    sql.push_back(s);
  }
  EXPECT_EQ(sql.size(), 1 + cursors.size());
  // The positioned changes, with a key predicate for the current row.
  static const std::regex current("WHERE CURRENT OF [A-Z0-9_]+");
  // SETU and UPD are the two update cursors, and REP and DEL each generate one statement for
  // either of them: four in all, nine with the five SELECTs. SQLite has no positioned changes,
  // hence the substituted predicate.
  for (Tvl_Process* p : {rep, del})
    for (const std::string& s : statements(sunk([&] {
           if (p == rep) p->genSqlReplaceOption(*appl_);
           else p->genSqlDeleteOption(*appl_);
         })))
      sql.push_back(std::regex_replace(s, current, "WHERE ACCT_ID = 1"));
  EXPECT_EQ(sql.size(), 1 + cursors.size() + 2 * 2) << listing(sql);  // one alternative per update cursor
  EXPECT_EQ(prepare({"CREATE TABLE ACCOUNTS (ACCT_ID INTEGER, BALANCE DECIMAL(13,2), NAME VARCHAR(30), CODE CHAR(2))"},
                    sql),
            "")
      << listing(sql);
}

}  // namespace
