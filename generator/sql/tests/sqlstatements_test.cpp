// Every SQL statement a program holds, as a database takes it: the embedded
// statements and the texts of the prepared ones are cut out of the generated
// program and prepared in SQLite against a table made from the row record's
// columns, on a batch target, a declare-section target and a monitor target.
// The processes give every clause, some of them or none: the row's table and
// columns stand in for what a process leaves out.
#include <sqlite3.h>

#include <map>
#include <optional>
#include <regex>
#include <set>

#include "fixtures.h"
#include "goldens.h"
#include <gtest/gtest.h>

namespace {

using namespace testkit;

// The row: a key column, a read-only column, and columns that change.
const char kRow[] =
    ":RECORD NAME=ACCTROW ORG=SQLROW\n"
    ":SQLTABLE TABLEID='ACCOUNTS'\n"
    ":RECDITEM NAME=ACCT-ID USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    "           COLNAME='ACCT_ID' KEY=Y\n"
    ":RECDITEM NAME=ACCT-BAL USAGE=NONSHARED TYPE=PACK BYTES=7\n"
    "           DECIMALS=2 COLNAME='BALANCE'\n"
    ":RECDITEM NAME=ACCT-NAME USAGE=NONSHARED TYPE=CHA BYTES=30\n"
    "           COLNAME='NAME' DATACODE=448\n"
    ":RECDITEM NAME=ACCT-STAMP USAGE=NONSHARED TYPE=CHA BYTES=10\n"
    "           COLNAME='STAMP' READONLY=Y\n"
    ":ERECORD.\n"
    ":RECORD NAME=DYNROW ORG=SQLROW\n"
    ":SQLTABLE TABLEID='?WS-TABLE' TBLNHVAR=Y\n"
    ":RECDITEM NAME=DYN-ID USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    "           COLNAME='ACCT_ID' KEY=Y\n"
    ":RECDITEM NAME=DYN-NAME USAGE=NONSHARED TYPE=CHA BYTES=30\n"
    "           COLNAME='NAME' DATACODE=449\n"
    ":ERECORD.\n"
    ":RECORD NAME=SQLWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=WS-ID LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=WS-TABLE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=18\n"
    ":ERECORD.\n";

struct Proc {
  std::string name, option, object, flags;
  std::vector<std::pair<std::string, std::string>> clauses;
};

std::string processText(const Proc& p) {
  std::string out = ":FUNC NAME=" + p.name + " OPTION=" + p.option + (p.object.empty() ? "" : " OBJECT=" + p.object);
  out += p.flags.empty() ? "\n" : "\n           " + p.flags + "\n";
  for (const auto& [clause, text] : p.clauses) out += ":SQL CLAUSE=" + clause + ".\n" + text + "\n:ESQL.\n";
  return out + ":EFUNC.\n";
}

// Processes of every SQL option: with all their clauses, with only a WHERE
// clause, with one of a pair of lists, and with none.
const std::vector<Proc>& processes() {
  static const std::vector<Proc> list = {
      {"INQ-ALL", "INQUIRY", "ACCTROW", "", {{"SELECT", "ACCT_ID, NAME"}, {"INTO", "@ACCT-ID, @ACCT-NAME"},
                                            {"WHERE", "WHERE ACCT_ID = :ACCT-ID"}, {"ORDERBY", "ORDER BY NAME"}}},
      {"INQ-WHERE", "INQUIRY", "ACCTROW", "", {{"WHERE", "WHERE ACCT_ID = :ACCT-ID"}}},
      {"INQ-ONE", "INQUIRY", "ACCTROW", "SINGROW=Y", {{"WHERE", "WHERE ACCT_ID = :WS-ID"}}},
      {"INQ-NONE", "INQUIRY", "ACCTROW", "", {}},
      {"INQ-SELECT", "INQUIRY", "ACCTROW", "SINGROW=Y", {{"SELECT", "BALANCE, T1.NAME"}}},
      {"INQ-INTO", "INQUIRY", "ACCTROW", "", {{"INTO", "@ACCT-NAME, @ACCT-STAMP"}}},
      {"INQ-STAR", "INQUIRY", "ACCTROW", "SINGROW=Y", {{"SELECT", "*"}}},
      {"SETI-WHERE", "SETINQ", "ACCTROW", "", {{"WHERE", "WHERE ACCT_ID > :WS-ID"}}},
      {"SETI-DYN", "SETINQ", "ACCTROW", "EXECBLD=Y", {{"WHERE", "WHERE ACCT_ID > :WS-ID"}}},
      {"SCAN-ALL", "SCAN", "ACCTROW", "", {}},
      {"SETU-NONE", "SETUPD", "ACCTROW", "", {}},
      {"SETU-ALL", "SETUPD", "ACCTROW", "", {{"SELECT", "ACCT_ID, BALANCE"}, {"INTO", "@ACCT-ID, @ACCT-BAL"},
                                             {"WHERE", "WHERE BALANCE > 0"}, {"FORUPDATEOF", "BALANCE, NAME"}}},
      {"UPD-WHERE", "UPDATE", "ACCTROW", "", {{"WHERE", "WHERE ACCT_ID = :ACCT-ID"}}},
      {"UPD-DYN", "UPDATE", "ACCTROW", "EXECBLD=Y", {{"WHERE", "WHERE ACCT_ID = :WS-ID"}}},
      {"REP-NONE", "REPLACE", "ACCTROW", "", {}},
      {"REP-SET", "REPLACE", "ACCTROW", "UPDFUNC=SETU-ALL", {{"SET", "NAME = :ACCT-NAME"}}},
      {"REP-UPD", "REPLACE", "ACCTROW", "UPDFUNC=SETU-ALL", {}},
      {"DEL-NONE", "DELETE", "ACCTROW", "", {}},
      {"ADD-NONE", "ADD", "ACCTROW", "", {}},
      {"ADD-COLS", "ADD", "ACCTROW", "", {{"INSERTCOLNAME", "(ACCT_ID, NAME)"}}},
      {"ADD-VALS", "ADD", "ACCTROW", "", {{"VALUES", "(:ACCT-ID, :ACCT-BAL, :ACCT-NAME, :ACCT-STAMP)"}}},
      {"EXEC-ALL", "SQLEXEC", "ACCTROW", "", {{"SQLEXEC", "UPDATE ACCOUNTS SET BALANCE = 0"}}},
      {"DYN-INQ", "INQUIRY", "DYNROW", "", {{"WHERE", "WHERE ACCT_ID = :DYN-ID"}}},
      {"DYN-SETU", "SETUPD", "DYNROW", "", {}},
      {"DYN-REP", "REPLACE", "DYNROW", "", {}},
      {"DYN-DEL", "DELETE", "DYNROW", "", {}},
      {"DYN-ADD", "ADD", "DYNROW", "", {}},
  };
  return list;
}

std::string partsText() {
  std::string main = ":FUNC NAME=ST-MAIN OPTION=EXECUTE\n:BEFORE.\nACCT-ID = 1;\n";
  std::string out =
      ":QYWE 440\n:APPL NAME=SQLST TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SQLWS\n"
      ":MAINFUN NAME=ST-MAIN.\n:EMAINFUN.\n:EAPPL.\n";
  out += kRow;
  for (const Proc& p : processes()) {
    out += processText(p);
    main += p.name + "();\n";
  }
  return out + main + ":EBEFORE.\n:EFUNC.\n";
}

// The program's text lines (columns 8 to 72), comment lines left out.
std::vector<std::string> programLines(const std::string& text) {
  std::vector<std::string> out;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(at, end - at);
    at = end + 1;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (l.size() > 6 && (l[6] == '*' || l[6] == '/')) continue;
    out.push_back(l.size() > 7 ? l.substr(7, 65) : "");
  }
  return out;
}

std::string squeeze(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ' || (!out.empty() && out.back() != ' ')) out += c;
  while (!out.empty() && out.back() == ' ') out.pop_back();
  if (!out.empty() && out.front() == ' ') out.erase(0, 1);
  return out;
}

// Every EXEC SQL ... END-EXEC of the program, its lines joined by blanks.
std::vector<std::string> embeddedStatements(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  std::string current;
  bool inside = false;
  for (const std::string& l : lines) {
    std::string text = " " + l + " ";
    for (;;) {
      if (!inside) {
        const size_t open = text.find(" EXEC SQL ");
        if (open == std::string::npos) break;
        inside = true;
        current.clear();
        text = text.substr(open + 9);
      }
      const size_t close = text.find("END-EXEC");
      if (close == std::string::npos) {
        current += text + " ";
        break;
      }
      current += text.substr(0, close);
      out.push_back(squeeze(current));
      inside = false;
      text = text.substr(close + 8);
    }
  }
  return out;
}

// The statement texts of the templates: their VALUE literals in order, a
// spelled-in value as a sample of its kind (a table name for characters, a
// number else), a parameter marker as it stands.
std::map<std::string, std::string> templateTexts(const std::vector<std::string>& lines) {
  std::map<std::string, std::string> out;
  static const std::regex head("^\\s*01\\s+QYWTPL-([A-Z0-9-]+)-R\\.\\s*$");
  static const std::regex literal("VALUE\\s+\"((?:[^\"]|\"\")*)\"");
  static const std::regex field("^\\s*05\\s+QYWTPL-[A-Z0-9-]+-(V[0-9]+|CRS)\\s+PIC\\s+(\\S+)");
  std::string name, item;
  bool first = true;
  auto close = [&] {
    if (name.empty() || item.empty()) return;
    std::smatch m;
    if (std::regex_search(item, m, field)) {
      if (m[1] == "CRS") out[name] += "000";
      else out[name] += m[2].str()[0] == 'X' ? "ACCOUNTS " : "1 ";
    } else if (std::regex_search(item, m, literal) && !first) {
      out[name] += std::regex_replace(m[1].str(), std::regex("\"\""), "\"");
    }
    first = false;
    item.clear();
  };
  for (const std::string& l : lines) {
    std::smatch m;
    const bool level01 = l.find_first_not_of(' ') != std::string::npos && l.compare(l.find_first_not_of(' '), 3, "01 ") == 0;
    if (level01 || l.find("EXEC SQL") != std::string::npos || l.find("PROCEDURE DIVISION") != std::string::npos) {
      close();
      name.clear();
      if (std::regex_match(l, m, head)) {
        name = m[1];
        out[name];
        first = true;  // the length word
      }
      continue;
    }
    if (name.empty()) continue;
    if (l.find(" 05 ") != std::string::npos || l.compare(0, 3, "05 ") == 0 ||
        std::regex_search(l, std::regex("^\\s*05\\s"))) {
      close();
      item = l;
      continue;
    }
    item += " " + l;
  }
  close();
  return out;
}

// The statement as SQLite reads it, or nothing for a statement only an
// embedded precompiler takes (its shape is checked here instead).
struct SqliteForm {
  std::optional<std::string> text;
  std::string fault;          // a shape fault of an embedded-only statement
  std::string updateColumns;  // the FOR UPDATE OF list, which SQLite lacks
};

const std::regex& hostVariable() {
  static const std::regex r(":[A-Z0-9][A-Z0-9-]*(\\.[A-Z0-9-]+)?(\\s*:[A-Z0-9][A-Z0-9-]*(\\.[A-Z0-9-]+)?)?");
  return r;
}

SqliteForm sqliteForm(std::string s) {
  auto starts = [&](const char* w) { return s.rfind(w, 0) == 0; };
  if (starts("INCLUDE") || starts("OPEN ") || starts("CLOSE ") || starts("PREPARE ") || starts("EXECUTE ") ||
      starts("BEGIN DECLARE") || starts("END DECLARE") || starts("CONNECT") || starts("WHENEVER"))
    return {};
  if (starts("FETCH ")) {
    static const std::regex shape("^FETCH [A-Z0-9]+ INTO :.*");
    return {std::nullopt, std::regex_match(s, shape) ? "" : "a FETCH without an INTO list: " + s, ""};
  }
  if (starts("DECLARE ")) {
    static const std::regex cursor("^DECLARE [A-Z0-9]+ CURSOR (WITH HOLD )?FOR (.*)$");
    std::smatch m;
    if (!std::regex_match(s, m, cursor)) return {std::nullopt, "a cursor declaration of another shape: " + s, ""};
    s = m[2];
    if (s.rfind("SELECT", 0) != 0) return {};  // declared for a prepared statement
  }
  // A SELECT INTO reads into its host variables; SQLite takes the SELECT.
  s = std::regex_replace(s, std::regex("^SELECT (.*) INTO .* FROM "), "SELECT $1 FROM ");
  // SQLite locks no rows: the list of columns a cursor changes is checked apart.
  std::string updateColumns;
  if (const size_t f = s.find(" FOR UPDATE OF "); f != std::string::npos) {
    updateColumns = s.substr(f + 15);
    s.erase(f);
  }
  s = std::regex_replace(s, std::regex("WHERE CURRENT OF [A-Z0-9]+"), "WHERE rowid = 1");
  s = std::regex_replace(s, hostVariable(), "?");
  return {s, "", updateColumns};
}

class SqlStatements : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db_,
                           "CREATE TABLE ACCOUNTS (ACCT_ID INTEGER, BALANCE DECIMAL(13,2), NAME CHAR(30), "
                           "STAMP CHAR(10))",
                           nullptr, nullptr, &error),
              SQLITE_OK)
        << error;
  }
  void TearDown() override { sqlite3_close(db_); }
  // SQLite's refusal of `text`, empty when it prepares it.
  std::string refusal(const std::string& text) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text.c_str(), -1, &stmt, nullptr);
    std::string out = rc == SQLITE_OK ? "" : sqlite3_errmsg(db_);
    sqlite3_finalize(stmt);
    return out;
  }
  sqlite3* db_ = nullptr;
};

TEST_F(SqlStatements, EveryStatementOfEveryOptionIsOneSqlitePrepares) {
  for (int target : {4, 7, 3}) {
    SCOPED_TRACE("target " + std::to_string(target));
    MemberSet fixture, members;
    ControlData control;
    ASSERT_TRUE(loadFixture("F2", fixture, control).clean());
    const ImportReport report = importExchange(partsText(), members);
    ASSERT_TRUE(report.clean()) << report.text();
    control.setTarget(target);
    GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, "SQLST");
    ASSERT_EQ(run.rc, 0) << run.messages;
    auto program = run.files.begin();
    for (auto it = run.files.begin(); it != run.files.end(); ++it)
      if (it->second.size() > program->second.size()) program = it;
    const std::vector<std::string> lines = programLines(program->second);

    std::vector<std::string> prepared;
    for (const std::string& s : embeddedStatements(lines)) {
      const SqliteForm f = sqliteForm(s);
      EXPECT_EQ(f.fault, "");
      if (!f.text) continue;
      prepared.push_back(s);
      EXPECT_EQ(refusal(*f.text), "") << s << "\n as " << *f.text;
      if (!f.updateColumns.empty()) {
        EXPECT_EQ(refusal("SELECT " + f.updateColumns + " FROM ACCOUNTS"), "") << s;
      }
    }
    const std::map<std::string, std::string> templates = templateTexts(lines);
    EXPECT_FALSE(templates.empty());
    for (const auto& [name, text] : templates) {
      const SqliteForm f = sqliteForm(squeeze(text));
      ASSERT_TRUE(f.text) << name << ": " << text;
      EXPECT_EQ(refusal(*f.text), "") << name << ": " << text;
      if (!f.updateColumns.empty()) {
        EXPECT_EQ(refusal("SELECT " + f.updateColumns + " FROM ACCOUNTS"), "") << name << ": " << text;
      }
    }

    // What the row gives where a process leaves a clause out, as the
    // statements read in order of the processes.
    std::string all;
    for (const std::string& s : prepared) all += s + "\n";
    for (const auto& [name, text] : templates) all += text + "\n";
    for (const char* want :
         {// every column and its host variable for a WHERE alone, the table with its label
          "SELECT ACCT_ID , BALANCE , NAME , STAMP INTO :",
          "FROM ACCOUNTS T1",
          // the FOR UPDATE OF list of a set that names none: neither key nor read-only columns
          "FOR UPDATE OF BALANCE , NAME",
          // an ADD without clauses names the columns it fills, the read-only one left out
          "INSERT INTO ACCOUNTS (ACCT_ID , BALANCE , NAME ) VALUES (:",
          // the columns an ADD names take the row's items of them
          "INSERT INTO ACCOUNTS (ACCT_ID , NAME ) VALUES (:",
          // VALUES without column names fill the table's columns in order
          "INSERT INTO ACCOUNTS VALUES (:",
          // a REPLACE sets the columns of its cursors' FOR UPDATE OF lists
          "UPDATE ACCOUNTS SET BALANCE = :", "UPDATE ACCOUNTS SET NAME = :", "DELETE FROM ACCOUNTS WHERE CURRENT OF QYW",
          // a SELECT list gives the INTO list of its columns, an INTO list its SELECT list
          "SELECT BALANCE , T1.NAME INTO :", "SELECT NAME , STAMP FROM",
          // every column reads into every item of the row
          "SELECT * INTO :QYWSQL-QYWR-1-H.QYWI-1"})
      EXPECT_NE(all.find(want), std::string::npos) << want << "\n" << all;
    // No positioned UPDATE sets a column that its cursor does not list.
    std::map<std::string, std::string> updateOf;  // cursor, its FOR UPDATE OF list
    static const std::regex declared("^DECLARE ([A-Z0-9]+) CURSOR .* FOR UPDATE OF (.*)$");
    static const std::regex positioned("^UPDATE ACCOUNTS SET (.*) WHERE CURRENT OF ([A-Z0-9]+)$");
    static const std::regex assigned("([A-Z_]+) = ");
    for (const std::string& s : embeddedStatements(lines)) {
      std::smatch m;
      if (std::regex_match(s, m, declared)) updateOf[m[1]] = " " + m[2].str() + " ";
    }
    size_t changes = 0;
    for (const std::string& s : embeddedStatements(lines)) {
      std::smatch m;
      if (!std::regex_match(s, m, positioned)) continue;
      ++changes;
      const std::string set = m[1], cursor = m[2];
      ASSERT_EQ(updateOf.count(cursor), 1u) << s;
      for (std::sregex_iterator c(set.begin(), set.end(), assigned), end; c != end; ++c)
        EXPECT_NE(updateOf[cursor].find(" " + (*c)[1].str() + " "), std::string::npos) << s << "\n" << updateOf[cursor];
    }
    EXPECT_GT(changes, 0u);
    // The INTO list a SELECT gives names the row's items of those columns.
    static const std::regex into("SELECT BALANCE , T1.NAME INTO :([^ ]+) , :([^ ]+) FROM");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(all, m, into)) << all;
    EXPECT_NE(m[1].str().find("QYWI-2"), std::string::npos) << m[1];
    EXPECT_NE(m[2].str().find("QYWI-3"), std::string::npos) << m[2];
    // The host-variable table is spelled into prepared statements of every kind.
    for (const char* want : {"SELECT ACCT_ID , NAME FROM ", "INSERT INTO ", "UPDATE ", "DELETE FROM "}) {
      bool found = false;
      for (const auto& [name, text] : templates)
        if (text.find(want) != std::string::npos && text.find("ACCOUNTS") != std::string::npos) found = true;
      EXPECT_TRUE(found) << want;
    }
  }
}

}  // namespace

namespace {

// A row of two tables with its join condition, which names a host variable
// with a mark of its own, and a row of one table the user gave no label.
const char kJoinedParts[] =
    ":QYWE 440\n:APPL NAME=SQLJN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SQLWS\n"
    ":MAINFUN NAME=JN-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    ":RECORD NAME=ORDROW ORG=SQLROW\n"
    ":SQLTABLE TABLEID='ORDERS' LABEL='O'\n"
    ":SQLTABLE TABLEID='CUSTOMERS' LABEL='C'\n"
    ":JOINCON HOSTVAR='?'.\n"
    "O.CUST_ID = C.CUST_ID AND C.CUST_ID > ?WS-ID\n"
    ":EJOINCON.\n"
    ":RECDITEM NAME=ORD-ID USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    "           COLNAME='O.ORD_ID' READONLY=Y\n"
    ":RECDITEM NAME=CUST-NAME USAGE=NONSHARED TYPE=CHA BYTES=8\n"
    "           COLNAME='C.NAME' READONLY=Y\n"
    ":ERECORD.\n"
    ":RECORD NAME=ACCTROW ORG=SQLROW\n"
    ":SQLTABLE TABLEID='ACCOUNTS'\n"
    ":RECDITEM NAME=ACCT-ID USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    "           COLNAME='ACCT_ID' KEY=Y\n"
    ":RECDITEM NAME=ACCT-NAME USAGE=NONSHARED TYPE=CHA BYTES=8\n"
    "           COLNAME='NAME'\n"
    ":ERECORD.\n"
    ":RECORD NAME=SQLWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=WS-ID LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":ERECORD.\n"
    ":FUNC NAME=ORD-INQ OPTION=INQUIRY OBJECT=ORDROW\n:EFUNC.\n"
    ":FUNC NAME=ORD-ONE OPTION=INQUIRY OBJECT=ORDROW SINGROW=Y\n"
    ":SQL CLAUSE=WHERE.\nWHERE O.ORD_ID = 2 OR O.ORD_ID = 0\n:ESQL.\n:EFUNC.\n"
    ":FUNC NAME=ACCT-ONE OPTION=INQUIRY OBJECT=ACCTROW SINGROW=Y\n"
    ":SQL CLAUSE=WHERE.\nWHERE ACCOUNTS.ACCT_ID = :WS-ID\n:ESQL.\n:EFUNC.\n"
    ":FUNC NAME=JN-MAIN OPTION=EXECUTE\n:BEFORE.\nWS-ID = 0;\nORD-INQ();\nORD-ONE();\nACCT-ONE();\n"
    ":EBEFORE.\n:EFUNC.\n";

// From the exchange text to the statements: the join condition stands in
// every statement that reads the row, so the row reads the pairs it names
// (3 of the 6 pairings), and a table under its own name can be named by it.
TEST_F(SqlStatements, ARowReadsThePairsItsJoinConditionNames) {
  for (int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    MemberSet fixture, members;
    ControlData control;
    ASSERT_TRUE(loadFixture("F2", fixture, control).clean());
    const ImportReport report = importExchange(kJoinedParts, members);
    ASSERT_TRUE(report.clean()) << report.text();
    control.setTarget(target);
    GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, "SQLJN");
    ASSERT_EQ(run.rc, 0) << run.messages;
    auto program = run.files.begin();
    for (auto it = run.files.begin(); it != run.files.end(); ++it)
      if (it->second.size() > program->second.size()) program = it;
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db_,
                           "CREATE TABLE ORDERS (ORD_ID INTEGER, CUST_ID INTEGER);"
                           "CREATE TABLE CUSTOMERS (CUST_ID INTEGER, NAME CHAR(8));"
                           "INSERT INTO ORDERS VALUES (0, 1), (1, 1), (2, 2);"
                           "INSERT INTO CUSTOMERS VALUES (1, 'ANN'), (2, 'BOB');",
                           nullptr, nullptr, &error),
              SQLITE_OK)
        << error;
    // The rows a statement reads, its parameters 0.
    auto rows = [&](const std::string& sql) {
      sqlite3_stmt* stmt = nullptr;
      if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        return -1;
      }
      for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) sqlite3_bind_int(stmt, i, 0);
      int n = 0;
      while (sqlite3_step(stmt) == SQLITE_ROW) ++n;
      sqlite3_finalize(stmt);
      return n;
    };
    std::vector<std::string> reads;
    for (const std::string& s : embeddedStatements(programLines(program->second))) {
      const SqliteForm f = sqliteForm(s);
      if (f.text && (s.rfind("SELECT", 0) == 0 || s.rfind("DECLARE", 0) == 0)) reads.push_back(*f.text);
    }
    ASSERT_EQ(reads.size(), 3u);
    size_t joined = 0;
    for (const std::string& q : reads) {
      if (q.find("FROM ACCOUNTS") != std::string::npos) {
        EXPECT_NE(q.find("FROM ACCOUNTS WHERE ACCOUNTS.ACCT_ID = ?"), std::string::npos) << q;
        sqlite3_exec(db_, "CREATE TABLE ACCOUNTS (ACCT_ID INTEGER, NAME CHAR(8))", nullptr, nullptr, nullptr);
        EXPECT_EQ(rows(q), 0) << q;
        continue;
      }
      ++joined;
      EXPECT_NE(q.find("FROM ORDERS O , CUSTOMERS C WHERE O.CUST_ID = C.CUST_ID AND C.CUST_ID > ?"),
                std::string::npos)
          << q;
      // The cursor reads every joined pair; the single row's own OR keeps to the joined pairs.
      EXPECT_EQ(rows(q), q.find(" OR ") == std::string::npos ? 3 : 2) << q;
    }
    EXPECT_EQ(joined, 2u);
    sqlite3_exec(db_, "DROP TABLE ORDERS; DROP TABLE CUSTOMERS; DROP TABLE ACCOUNTS;", nullptr, nullptr, nullptr);
  }
}

}  // namespace
