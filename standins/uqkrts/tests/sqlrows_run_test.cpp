// Generated batch programs with SQL row records run here against SQLite: an
// application of customers (tests/data/sqlrows) is generated for both batch
// targets, its table loaded with tools/sqlload.sh, run by tools/cobrun.sh
// with SQLDB, and the database's rows afterwards are compared with the rows
// the application's processes leave: a row not found, one found, a
// duplicate key, every balance raised by one through SETUPD, SCAN and
// REPLACE (the decimals and the sign kept), and a column made null by an
// SQLEXEC statement. Beside it: host variables at the limits of their
// items, the runs the stand-in ends (a statement it does not serve, a
// decimal SQLite would keep changed, a database it cannot use) and the loads
// tools/sqlload.sh refuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"
#include "sqlload.h"

namespace {

class SqlRowsRun : public ::testing::TestWithParam<int> {
 protected:
  const uqkrtstest::ScratchFolder scratch{"sqlrows"};
  const std::string& work = scratch.path;

  std::string rows(const std::string& table) { return uqkrtstest::sqlRows(work, "bank.db", table); }
};

TEST_P(SqlRowsRun, LeavesTheRowsItsProcessesSay) {
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const int target = GetParam();
  const std::string parts = std::string(DATA_DIR) + "/sqlrows";
  ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/gen", target, "--application CUSTSQL"), "");
  // Customer 5 is read and keeps a city until the SQLEXEC clears it; 7 has
  // no city from the start; the balances sit at zero and at two decimals.
  std::ofstream(work + "/customers.txt", std::ios::binary) << "CUST_ID|NAME|CITY|BALANCE\n5|FIVE|ROMA|10.25\n7|SEVEN|\\N|0\n";
  ASSERT_EQ(uqkrtstest::sqlLoad(work, parts + "/parts.esf", "bank.db", "CUSTOMERS=customers.txt"), "0")
      << testkit::readText(work + "/load.txt");
  // The statement log names every failure a statement met.
  setenv("UQKSQL_LOG", (work + "/sql.log").c_str(), 1);
  const std::string status = uqkrtstest::cobrun(work, "gen", "CUSTSQL", "SQLDB=bank.db");
  unsetenv("UQKSQL_LOG");
  ASSERT_EQ(status, "0") << testkit::readText(work + "/run.txt");
  // As a user would write it, no statement fails unseen: only the second
  // ADD of customer 9 fails, as the logic tests, and each positioned UPDATE
  // writes a row its cursor fetched.
  std::vector<std::string> codes;
  const std::string log = testkit::readText(work + "/sql.log");
  for (size_t at = log.find("SQLCODE "); at != std::string::npos; at = log.find("SQLCODE ", at + 1))
    codes.push_back(log.substr(at + 8, log.find(' ', at + 8) - at - 8));
  EXPECT_EQ(codes, std::vector<std::string>{"-803"}) << log;
  std::istringstream lines(log);
  std::string previous;  // the statement before, as logged
  size_t positioned = 0;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == ' ') continue;
    if (line.find("WHERE CURRENT OF") != std::string::npos) {
      ++positioned;
      EXPECT_EQ(previous.substr(0, 6), "FETCH ") << line;
    }
    previous = line;
  }
  EXPECT_EQ(positioned, 3u) << log;
  // Customer 9 is added once (the second ADD answers DUP) with -12.34; every
  // customer's balance is one higher after the scan that replaces them.
  EXPECT_EQ(rows("CUSTOMERS"),
            "CUST_ID|NAME|CITY|BALANCE\n5|FIVE|\\N|11.25\n7|SEVEN|\\N|1\n9|NINE|OSLO|-11.34\n");
  EXPECT_EQ(rows("RESULTS"), "NO|TEXT\n1|NRF\n2|FIVE\n3|DUP\n");
}

INSTANTIATE_TEST_SUITE_P(BatchTargets, SqlRowsRun, ::testing::Values(4, 7));

TEST(SqlRowsRunner, RefusesAProgramWithSqlAndNoDatabase) {
  const uqkrtstest::ScratchFolder scratch{"sqlrowsnodb"};
  ASSERT_FALSE(scratch.path.empty());
  const std::string parts = std::string(DATA_DIR) + "/sqlrows";
  ASSERT_EQ(uqkrtstest::generate(scratch.path, parts, scratch.path + "/gen", 4, "--application CUSTSQL"), "");
  EXPECT_EQ(uqkrtstest::cobrun(scratch.path, "gen", "CUSTSQL", ""), "2");
  EXPECT_NE(testkit::readText(scratch.path + "/run.txt").find("bind SQLDB=FILE"), std::string::npos)
      << testkit::readText(scratch.path + "/run.txt");
}

// The database a run names must be one it can use: a missing file is
// refused before the program is compiled; a file that is no database ends
// the run at the first statement, naming the file, where each statement
// would otherwise fail with a code the program takes for its own.
TEST(SqlRowsRunner, EndsARunOnADatabaseItCannotUse) {
  const uqkrtstest::ScratchFolder scratch{"sqlrowsbaddb"};
  ASSERT_FALSE(scratch.path.empty());
  const std::string parts = std::string(DATA_DIR) + "/sqlrows";
  ASSERT_EQ(uqkrtstest::generate(scratch.path, parts, scratch.path + "/gen", 4, "--application CUSTSQL"), "");
  EXPECT_EQ(uqkrtstest::cobrun(scratch.path, "gen", "CUSTSQL", "SQLDB=missing.db"), "2");
  EXPECT_NE(testkit::readText(scratch.path + "/run.txt").find("SQLDB=missing.db: no such database file"),
            std::string::npos)
      << testkit::readText(scratch.path + "/run.txt");
  std::ofstream(scratch.path + "/text.db", std::ios::binary) << "CUST_ID|NAME\n5|FIVE\n";
  EXPECT_NE(uqkrtstest::cobrun(scratch.path, "gen", "CUSTSQL", "SQLDB=text.db"), "0");
  const std::string said = testkit::readText(scratch.path + "/run.txt");
  EXPECT_NE(said.find("text.db cannot be used: file is not a database"), std::string::npos) << said;
  EXPECT_EQ(testkit::readText(scratch.path + "/text.db"), "CUST_ID|NAME\n5|FIVE\n");
}

// Host variables at the limits of their items (tests/data/sqllimits):
// binary, packed and display items at their largest and most negative, a
// character column full and one of blanks, written, read back and written
// again as another row (SQLLIM). A decimal of more digits than SQLite keeps
// exactly (SQLBIG) and a statement the stand-in does not serve (SQLLOCK)
// end their runs, naming the statement, before anything is written.
class SqlLimitsRun : public ::testing::TestWithParam<int> {
 protected:
  const uqkrtstest::ScratchFolder scratch{"sqllimits"};
  const std::string& work = scratch.path;

  std::string rows(const std::string& table) { return uqkrtstest::sqlRows(work, "lim.db", table); }
};

TEST_P(SqlLimitsRun, KeepsTheLimitsOfEachItemAndEndsARunItCannotServe) {
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = std::string(DATA_DIR) + "/sqllimits";
  ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/gen", GetParam(),
                                 "--application SQLLIM --application SQLBIG --application SQLLOCK"),
            "");
  ASSERT_EQ(uqkrtstest::sqlLoad(work, parts + "/parts.esf", "lim.db", ""), "0")
      << testkit::readText(work + "/load.txt");
  ASSERT_EQ(uqkrtstest::cobrun(work, "gen", "SQLLIM", "SQLDB=lim.db"), "0") << testkit::readText(work + "/run.txt");
  // Rows 11 and 12 are 1 and 2 read back and added again; 21 and 22 hold
  // what display items read of 1 and 2 and wrote again; a column of blanks
  // holds no character.
  const std::string largest = "999999999|99999999999999999|9999999999999.99|999999999999999999|9999999999999.99";
  const std::string least = "-999999999|-99999999999999999|-9999999999999.99|-999999999999999999|-9999999999999.99";
  EXPECT_EQ(rows("LIMITS"), "LIM_ID|BINARY|PACKED|PDEC|DISP|DDEC|TEXT\n"
                            "1|" + largest + "|ABCDEFGHIJ\n"
                            "2|" + least + "|\n"
                            "11|" + largest + "|ABCDEFGHIJ\n"
                            "12|" + least + "|\n"
                            "21|\\N|\\N|\\N|999999999999999999|9999999999999.99|DISPLAY\n"
                            "22|\\N|\\N|\\N|-999999999999999999|-9999999999999.99|DISPLAY\n");
  // 15 digits with decimals, 16 whole.
  const std::string bigs = "BIG_ID|DEC\n1|9999999999999.99\n2|9999999999999999\n";
  EXPECT_EQ(rows("BIGS"), bigs);
  struct Ended {
    const char* program;
    const char* said;
  };
  for (const Ended& e : {Ended{"SQLBIG", "the SQL statement \"INSERT INTO BIGS ( BIG_ID , DEC ) VALUES ( ? , ...\" is "
                                         "not served here (host variable 3 holds 9999999999999999.99, more digits "
                                         "than the database here keeps"},
                         Ended{"SQLLOCK", "the SQL statement \"LOCK TABLE LIMITS IN EXCLUSIVE MODE\" is not served "
                                          "here (no such statement is served): the run ends, in E-LOCK of SQLLOCK"}}) {
    SCOPED_TRACE(e.program);
    EXPECT_NE(uqkrtstest::cobrun(work, "gen", e.program, "SQLDB=lim.db"), "0");
    const std::string said = testkit::readText(work + "/run.txt");
    EXPECT_NE(said.find(e.said), std::string::npos) << said;
  }
  // Neither the big decimal (3) nor the row after the LOCK (4) was added.
  EXPECT_EQ(rows("BIGS"), bigs);
}

INSTANTIATE_TEST_SUITE_P(BatchTargets, SqlLimitsRun, ::testing::Values(4, 7));

// tools/sqlload.sh refuses a file of rows it cannot load whole, naming the
// file, the line and the column, and leaves the database as it was. The
// good load holds the limits of each column and a byte (0x85) that other
// line readers take for a line end.
TEST(SqlLoad, RefusesRowsItCannotLoadWholeAndLeavesTheDatabaseAsItWas) {
  const uqkrtstest::ScratchFolder scratch{"sqlload"};
  ASSERT_FALSE(scratch.path.empty());
  const std::string& work = scratch.path;
  const std::string parts = std::string(DATA_DIR) + "/sqllimits/parts.esf";
  auto load = [&](const std::string& rowsText) {
    std::ofstream(work + "/limits.txt", std::ios::binary) << rowsText;
    return uqkrtstest::sqlLoad(work, parts, "lim.db", "LIMITS=limits.txt");
  };
  auto rows = [&]() { return uqkrtstest::sqlRows(work, "lim.db", "LIMITS"); };
  ASSERT_EQ(load("LIM_ID|BINARY|PDEC|DISP|TEXT\r\n"
                 "9|999999999|9999999999999.99|999999999999999999|ABCDEFGHIJ\r\n"
                 "10|-999999999|-9999999999999.99|-999999999999999999|NEL\x85X  \r\n"),
            "0")
      << testkit::readText(work + "/load.txt");
  const std::string loaded =
      "LIM_ID|BINARY|PACKED|PDEC|DISP|DDEC|TEXT\n"
      "9|999999999|\\N|9999999999999.99|999999999999999999|\\N|ABCDEFGHIJ\n"
      "10|-999999999|\\N|-9999999999999.99|-999999999999999999|\\N|NEL\x85X\n";
  ASSERT_EQ(rows(), loaded);
  struct Refusal {
    const char* rows;
    const char* said;
  };
  const std::vector<Refusal> refusals = {
      {"LIM_ID|TEXT\n5|A\n6|A|B\n", "limits.txt line 3: 3 fields, and line 1 names 2 columns"},
      {"LIM_ID|TEXT|TEXT\n5|A|B\n", "limits.txt line 1 names the column TEXT twice"},
      {"LIM_ID|COLOUR\n5|RED\n", "limits.txt line 1: COLOUR is no column of LIMITS"},
      {"LIM_ID|TEXT\n5|A\n6|ABCDEFGHIJK\n",
       "limits.txt line 3: the row cannot be loaded into LIMITS: CHECK constraint failed: TEXT holds 10 bytes at most"},
      {"LIM_ID|BINARY\n5|1000000000\n", "CHECK constraint failed: BINARY holds a number of 9 digits before its point"},
      {"LIM_ID|BINARY\n5|-1000000000\n", "CHECK constraint failed: BINARY holds a number of 9 digits before its point"},
      {"LIM_ID|PDEC\n5|10000000000000\n", "CHECK constraint failed: PDEC holds a number of 13 digits before its point"},
      {"LIM_ID|DISP\n5|1000000000000000000\n", "CHECK constraint failed: DISP holds a number of 18 digits"},
      {"LIM_ID|PACKED\n5|12A\n", "CHECK constraint failed: PACKED holds a number of 17 digits before its point"},
      {"LIM_ID|TEXT\n5|A\n5|B\n", "limits.txt line 3: the row cannot be loaded into LIMITS: UNIQUE constraint failed"},
      // Decimals past the column's would be cut by the program that reads
      // them, and a WHERE would meet a value the program never saw.
      {"LIM_ID|PDEC\n5|1.23\n6|1.239\n", "limits.txt line 3: the row cannot be loaded into LIMITS: PDEC holds 2 "
                                         "decimals at most"},
      {"LIM_ID|DDEC\n5|10.259\n", "limits.txt line 2: the row cannot be loaded into LIMITS: DDEC holds 2 decimals at most"},
      {"LIM_ID|PDEC\n5|-0.001\n", "PDEC holds 2 decimals at most"},
      {"LIM_ID|PDEC\n5|1.2300\n5|1.5\n", "limits.txt line 3: the row cannot be loaded into LIMITS: UNIQUE constraint failed"},
      {"LIM_ID|BINARY\n5|1.5\n", "BINARY holds a whole number"},
      // A key is never null, whatever SQLite would make of an INTEGER key.
      {"LIM_ID|TEXT\n\\N|A\n",
       "limits.txt line 2: the row cannot be loaded into LIMITS: NOT NULL constraint failed: LIMITS.LIM_ID"},
  };
  const std::string bytes = testkit::readText(work + "/lim.db");
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.rows);
    EXPECT_EQ(load(r.rows), "1");
    const std::string said = testkit::readText(work + "/load.txt");
    EXPECT_NE(said.find(r.said), std::string::npos) << said;
    EXPECT_NE(said.find("lim.db is left as it was"), std::string::npos) << said;
    EXPECT_EQ(testkit::readText(work + "/lim.db"), bytes);
    EXPECT_EQ(rows(), loaded);
  }
  // A database that was not there is not there after a load that fails.
  std::ofstream(work + "/limits.txt", std::ios::binary) << refusals.front().rows;
  EXPECT_EQ(uqkrtstest::sqlLoad(work, parts, "new.db", "LIMITS=limits.txt"), "1");
  EXPECT_FALSE(std::filesystem::exists(work + "/new.db"));
  EXPECT_FALSE(std::filesystem::exists(work + "/new.db-journal"));
}

// A table of a character key whose name has a byte above 127 (0xC4): the
// table is made under the name's own bytes, which the stand-in meets in the
// program's statements, and is loaded and printed under them; its key takes
// no null (a character key would otherwise take two).
TEST(SqlLoad, KeepsTheBytesOfATableNameAndRefusesANullKey) {
  const uqkrtstest::ScratchFolder scratch{"sqlloadname"};
  ASSERT_FALSE(scratch.path.empty());
  const std::string& work = scratch.path;
  const std::string table = "CODE\xC4S";
  std::ofstream(work + "/parts.esf", std::ios::binary)
      << ":QYWE 440\n:RECORD NAME=CODEROW ORG=SQLROW\n:SQLTABLE TABLEID='" << table << "'\n"
      << ":RECDITEM NAME=CODE-ID USAGE=NONSHARED TYPE=CHA BYTES=4\n           COLNAME='CODE_ID' KEY=Y\n"
      << ":RECDITEM NAME=CODE-AMT USAGE=NONSHARED TYPE=PACK BYTES=4\n           DECIMALS=2 COLNAME='AMT'\n"
      << ":ERECORD.\n";
  auto load = [&](const std::string& rowsText) {
    std::ofstream(work + "/codes.txt", std::ios::binary) << rowsText;
    return uqkrtstest::sqlLoad(work, "parts.esf", "codes.db", uqkrtstest::shellWord(table + "=codes.txt"));
  };
  const std::string loaded = "CODE_ID|AMT\nA|1.5\nB\xC4|-0.01\n";
  ASSERT_EQ(load(loaded), "0") << testkit::readText(work + "/load.txt");
  EXPECT_NE(testkit::readText(work + "/load.txt").find("2 rows loaded into " + table), std::string::npos)
      << testkit::readText(work + "/load.txt");
  EXPECT_EQ(uqkrtstest::sqlRows(work, "codes.db", uqkrtstest::shellWord(table)), loaded);
  // SQLite itself names the table by the same bytes.
  ASSERT_EQ(uqkrtstest::run("cd " + uqkrtstest::shellWord(work) +
                            " && python3 -c \"import sqlite3; print(sqlite3.connect('codes.db').execute("
                            "'SELECT hex(name) FROM sqlite_master WHERE type = ?', ('table',)).fetchall())\""
                            " > names.txt 2>&1"),
            "0")
      << testkit::readText(work + "/names.txt");
  EXPECT_EQ(testkit::readText(work + "/names.txt"), "[('434F4445C453',)]\n");
  EXPECT_EQ(load("CODE_ID|AMT\n\\N|1\n\\N|2\n"), "1");
  const std::string said = testkit::readText(work + "/load.txt");
  EXPECT_NE(said.find("codes.txt line 2: the row cannot be loaded into " + table + ": NOT NULL constraint failed: " +
                      table + ".CODE_ID"),
            std::string::npos)
      << said;
  EXPECT_EQ(uqkrtstest::sqlRows(work, "codes.db", uqkrtstest::shellWord(table)), loaded);
}

// --rows takes DB for a file's path whatever its characters ("#", "?x=" are
// no URI), and writes no table's rows over the database or two tables'
// rows into one file.
// --help is asked for: the usage on standard output, exit 0, as the other
// tools give it; a wrong command line gets it on standard error, exit 2.
TEST(SqlLoad, PrintsItsUsageForHelpAndRefusesAWrongCommandLine) {
  const uqkrtstest::ScratchFolder scratch{"sqlloadusage"};
  ASSERT_FALSE(scratch.path.empty());
  const std::string& work = scratch.path;
  struct Line {
    const char* arguments;
    const char* status;
    bool usageOnOutput;
  };
  for (const Line& l : std::vector<Line>{{"--help", "0", true}, {"", "2", false}, {"--rows x.db", "2", false},
                                         {"out parts.esf", "2", false}}) {
    SCOPED_TRACE(l.arguments);
    EXPECT_EQ(uqkrtstest::run("cd " + uqkrtstest::shellWord(work) + " && bash " +
                              uqkrtstest::shellWord(uqkrtstest::kSqlLoad) + " " + l.arguments +
                              " > out.txt 2> err.txt"),
              l.status);
    const std::string out = testkit::readText(work + "/out.txt"), err = testkit::readText(work + "/err.txt");
    EXPECT_EQ((l.usageOnOutput ? out : err).rfind("usage: bash tools/sqlload.sh OUT PARTS.esf DB", 0), 0u)
        << out << err;
    EXPECT_EQ(l.usageOnOutput ? err : out, "");
  }
}

TEST(SqlLoad, ReadsTheDatabaseAtItsPathAndWritesNoRowsOverIt) {
  const uqkrtstest::ScratchFolder scratch{"sqlloadpath"};
  ASSERT_FALSE(scratch.path.empty());
  const std::string& work = scratch.path;
  const std::string parts = std::string(DATA_DIR) + "/sqllimits/parts.esf";
  struct Database {
    std::string name, rows;
  };
  const std::vector<Database> databases = {{"two.db", "LIM_ID|TEXT\n1|TWO\n"},
                                           {"two.db?x=", "LIM_ID|TEXT\n2|QUERY\n"},
                                           {"a#b.db", "LIM_ID|TEXT\n3|HASH\n"},
                                           {"c%20d.db", "LIM_ID|TEXT\n4|PERCENT\n"}};
  for (const Database& d : databases) {
    std::ofstream(work + "/limits.txt", std::ios::binary) << d.rows;
    ASSERT_EQ(uqkrtstest::sqlLoad(work, parts, d.name, "LIMITS=limits.txt"), "0")
        << d.name << ": " << testkit::readText(work + "/load.txt");
  }
  for (const Database& d : databases) {
    SCOPED_TRACE(d.name);
    const std::string rows = uqkrtstest::sqlRows(work, d.name, "LIMITS");
    EXPECT_EQ(rows.substr(0, rows.find('\n') + 1), "LIM_ID|BINARY|PACKED|PDEC|DISP|DDEC|TEXT\n");
    const std::string row = d.rows.substr(d.rows.find('\n') + 1);
    EXPECT_EQ(rows.substr(rows.find('\n') + 1),
              row.substr(0, row.find('|')) + "|\\N|\\N|\\N|\\N|\\N" + row.substr(row.find('|')));
  }
  size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(work)) ++files;
  const std::string before = testkit::readText(work + "/two.db");
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(uqkrtstest::run("cd " + uqkrtstest::shellWord(work) + " && ln -s two.db link.db"), "0");
  struct Refusal {
    const char* each;
    const char* said;
  };
  for (const Refusal& r : {Refusal{"LIMITS=two.db", "two.db is the database two.db"},
                           Refusal{"BIGS=b.rows LIMITS=./two.db", "./two.db is the database two.db"},
                           Refusal{"LIMITS=link.db", "link.db is the database two.db"},
                           Refusal{"LIMITS=x.rows BIGS=x.rows", "x.rows is named for the rows of both LIMITS and BIGS"},
                           Refusal{"LIMITS=x.rows BIGS=./x.rows", "./x.rows is named for the rows of both LIMITS and BIGS"}}) {
    SCOPED_TRACE(r.each);
    EXPECT_EQ(uqkrtstest::sqlRowsInto(work, "two.db", r.each), "2");
    const std::string said = testkit::readText(work + "/rows.txt");
    EXPECT_NE(said.find(r.said), std::string::npos) << said;
    EXPECT_EQ(testkit::readText(work + "/two.db"), before);
    EXPECT_FALSE(std::filesystem::exists(work + "/x.rows"));
    EXPECT_FALSE(std::filesystem::exists(work + "/b.rows"));
  }
  // link.db came; no other file did.
  size_t after = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(work)) ++after;
  EXPECT_EQ(after, files + 1);
}

// A reload with a second process holding the database: one in the middle
// of its work keeps it (the reload refuses, and what it then commits is
// there); one between two units of work goes on with the reloaded tables,
// and what it commits is in the file the next run reads. A run killed in
// the middle of its work leaves a journal beside the database, which is
// rolled back before the reload, never into the new tables.
TEST(SqlLoad, AReloadKeepsTheWorkOfASecondProcessAndLeavesNoJournal) {
  const uqkrtstest::ScratchFolder scratch{"sqlloadheld"};
  ASSERT_FALSE(scratch.path.empty());
  const std::string& work = scratch.path;
  const std::string parts = std::string(DATA_DIR) + "/sqllimits/parts.esf";
  std::ofstream(work + "/hold.py", std::ios::binary) << R"PY(import os, sqlite3, sys, time
db, mode = sys.argv[1], sys.argv[2]
con = sqlite3.connect(db, isolation_level=None)
if mode == "kill":
    con.execute("PRAGMA cache_size=1")
    con.execute("BEGIN")
    for i in range(100, 3100):
        con.execute("INSERT INTO LIMITS (LIM_ID, TEXT) VALUES (?, 'KILLED')", (i,))
    os.kill(os.getpid(), 9)
if mode == "lock":
    con.execute("BEGIN IMMEDIATE")
    con.execute("INSERT INTO LIMITS (LIM_ID, TEXT) VALUES (50, 'HELD')")
else:
    con.execute("SELECT count(*) FROM LIMITS").fetchall()
open("ready", "w").close()
for _ in range(1200):
    if os.path.exists("go"):
        break
    time.sleep(0.05)
if mode == "lock":
    con.execute("COMMIT")
else:
    con.execute("INSERT INTO LIMITS (LIM_ID, TEXT) VALUES (50, 'AFTER')")
con.close()
)PY";
  std::ofstream(work + "/old.txt", std::ios::binary) << "LIM_ID|TEXT\n1|OLD\n";
  std::ofstream(work + "/new.txt", std::ios::binary) << "LIM_ID|TEXT\n2|NEW\n";
  auto reloadWhileHeld = [&](const std::string& mode) {
    return uqkrtstest::run("cd " + uqkrtstest::shellWord(work) + " && rm -f ready go && { python3 hold.py lim.db " +
                           mode + " & } && i=0 && while [ ! -e ready ] && [ $i -lt 1200 ]; do sleep 0.05; " +
                           "i=$((i+1)); done; bash " + uqkrtstest::shellWord(uqkrtstest::kSqlLoad) + " " +
                           uqkrtstest::shellWord(OUTPUT_DIR) + " " + uqkrtstest::shellWord(parts) +
                           " lim.db LIMITS=new.txt > load.txt 2>&1; echo $? > status.txt; touch go; wait $!");
  };
  auto limits = [&]() { return uqkrtstest::sqlRows(work, "lim.db", "LIMITS"); };
  const std::string head = "LIM_ID|BINARY|PACKED|PDEC|DISP|DDEC|TEXT\n";

  auto loadOld = [&]() { return uqkrtstest::sqlLoad(work, parts, "lim.db", "LIMITS=old.txt"); };
  ASSERT_EQ(loadOld(), "0") << testkit::readText(work + "/load.txt");
  EXPECT_EQ(reloadWhileHeld("lock"), "0");
  EXPECT_EQ(testkit::readText(work + "/status.txt"), "1\n");
  const std::string said = testkit::readText(work + "/load.txt");
  EXPECT_NE(said.find("lim.db is in use (a run or another connection holds it): nothing is loaded"), std::string::npos)
      << said;
  EXPECT_EQ(limits(), head + "1|\\N|\\N|\\N|\\N|\\N|OLD\n50|\\N|\\N|\\N|\\N|\\N|HELD\n");

  ASSERT_EQ(loadOld(), "0") << testkit::readText(work + "/load.txt");
  EXPECT_EQ(reloadWhileHeld("open"), "0");
  EXPECT_EQ(testkit::readText(work + "/status.txt"), "0\n") << testkit::readText(work + "/load.txt");
  EXPECT_EQ(limits(), head + "2|\\N|\\N|\\N|\\N|\\N|NEW\n50|\\N|\\N|\\N|\\N|\\N|AFTER\n");

  ASSERT_EQ(loadOld(), "0") << testkit::readText(work + "/load.txt");
  ASSERT_EQ(uqkrtstest::run("cd " + uqkrtstest::shellWord(work) + " && python3 hold.py lim.db kill; echo $? > killed.txt"),
            "0");
  ASSERT_EQ(testkit::readText(work + "/killed.txt"), "137\n");
  ASSERT_TRUE(std::filesystem::exists(work + "/lim.db-journal")) << "the killed run left no journal";
  // Reading the rows only says what the journal is and leaves it for the load.
  const std::string journal = testkit::readText(work + "/lim.db-journal");
  EXPECT_EQ(uqkrtstest::run("cd " + uqkrtstest::shellWord(work) + " && bash " +
                            uqkrtstest::shellWord(uqkrtstest::kSqlLoad) + " --rows lim.db LIMITS > rows.txt 2>&1"),
            "1");
  EXPECT_EQ(testkit::readText(work + "/rows.txt"),
            "sqlload: lim.db holds the journal of a run that did not finish (lim.db-journal): the next run or load "
            "of the database rolls it back; the rows of LIMITS are not read before that\n");
  EXPECT_EQ(testkit::readText(work + "/lim.db-journal"), journal);
  ASSERT_EQ(uqkrtstest::sqlLoad(work, parts, "lim.db", "LIMITS=new.txt"), "0") << testkit::readText(work + "/load.txt");
  EXPECT_FALSE(std::filesystem::exists(work + "/lim.db-journal"));
  EXPECT_EQ(limits(), head + "2|\\N|\\N|\\N|\\N|\\N|NEW\n");
  EXPECT_EQ(uqkrtstest::run("cd " + uqkrtstest::shellWord(work) +
                            " && python3 -c \"import sqlite3, sys; sys.exit(sqlite3.connect('lim.db')"
                            ".execute('PRAGMA integrity_check').fetchone()[0] != 'ok')\""),
            "0");
}

// The rows --rows prints load back as the same rows, or it refuses the
// table naming the row: a text \\N (which a load reads as a null), a line
// end (two lines), a | (another field), trailing blanks (a load drops
// them). The rows of the other table are written, those of the refused
// table are not, and a table whose rows the form holds goes round whole.
TEST(SqlLoad, RowsItPrintsLoadBackAsTheSameRowsOrItRefusesTheRow) {
  const uqkrtstest::ScratchFolder scratch{"sqlroundtrip"};
  ASSERT_FALSE(scratch.path.empty());
  const std::string& work = scratch.path;
  const std::string parts = std::string(DATA_DIR) + "/sqllimits/parts.esf";
  std::ofstream(work + "/old.txt", std::ios::binary) << "LIM_ID|TEXT\n1|OLD\n";
  struct Case {
    const char* text;  // a Python bytes literal
    const char* said;
  };
  for (const Case& c : {Case{"b'\\\\N'", "holds in TEXT the text \\N, which the form reads as a null"},
                        Case{"b'A\\nB'", "holds in TEXT a line end"},
                        Case{"b'A|B'", "holds in TEXT a |, which separates the fields"},
                        Case{"b'AB  '", "holds in TEXT trailing blanks, which a load drops"}}) {
    SCOPED_TRACE(c.text);
    ASSERT_EQ(uqkrtstest::sqlLoad(work, parts, "lim.db", "LIMITS=old.txt"), "0") << testkit::readText(work + "/load.txt");
    ASSERT_EQ(uqkrtstest::run("cd " + uqkrtstest::shellWord(work) +
                              " && rm -f other.txt && python3 -c \"import sqlite3; c = sqlite3.connect('lim.db'); "
                              "c.execute('INSERT INTO LIMITS (LIM_ID, TEXT) VALUES (7, CAST(? AS TEXT))', (" +
                              c.text + ",)); c.commit()\""),
              "0");
    EXPECT_EQ(uqkrtstest::sqlRowsInto(work, "lim.db", "LIMITS=lim.txt"), "1");
    const std::string said = testkit::readText(work + "/rows.txt");
    EXPECT_NE(said.find("sqlload: line 3 of the rows of LIMITS (LIM_ID 7) " + std::string(c.said) +
                        ": the rows of LIMITS are not written"),
              std::string::npos)
        << said;
    EXPECT_FALSE(std::filesystem::exists(work + "/lim.txt"));
  }
  // What the form holds goes round: leading blanks, a CR within a text, a
  // backslash, a null.
  ASSERT_EQ(uqkrtstest::run("cd " + uqkrtstest::shellWord(work) +
                            " && python3 -c \"import sqlite3; c = sqlite3.connect('lim.db'); "
                            "c.execute('DELETE FROM LIMITS WHERE LIM_ID = 7'); "
                            "c.execute('INSERT INTO LIMITS (LIM_ID, TEXT) VALUES (8, ?)', (' A\\\\rB\\\\\\\\C',)); "
                            "c.execute('INSERT INTO LIMITS (LIM_ID) VALUES (9)'); c.commit()\""),
            "0");
  const std::string first = uqkrtstest::sqlRows(work, "lim.db", "LIMITS");
  std::ofstream(work + "/again.txt", std::ios::binary) << first;
  ASSERT_EQ(uqkrtstest::sqlLoad(work, parts, "lim.db", "LIMITS=again.txt"), "0") << testkit::readText(work + "/load.txt");
  EXPECT_EQ(uqkrtstest::sqlRows(work, "lim.db", "LIMITS"), first);
  EXPECT_NE(first.find("8|\\N|\\N|\\N|\\N|\\N| A\rB\\C\n"), std::string::npos) << first;
}

}  // namespace

namespace {

// Units of work and decimals (tests/data/sqlunits): a run that a signal, a
// lock or a failed commit ends keeps none of its work; decimal columns keep
// their scale in what SQLite computes and stores; the runs the stand-in ends
// before a statement could do what its text does not say.
class SqlUnitsRun : public ::testing::Test {
 protected:
  const uqkrtstest::ScratchFolder scratch{"sqlunits"};
  const std::string& work = scratch.path;
  const std::string parts = std::string(DATA_DIR) + "/sqlunits";
  // The limits sit at a whole number, at decimals, at a value a real
  // number holds only nearly (0.29) and below zero.
  const std::string loaded = "ACCT_ID|LIM|QTY\n1|1000|1\n2|0.99|1\n3|0.29|1\n4|10|7\n5|-1|1\n6|0|1\n";

  void SetUp() override {
    ASSERT_FALSE(work.empty()) << "no scratch folder";
    ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/gen", 4,
                                   "--application SQLSTOP --application SQLEND --application SQLCOMT "
                                   "--application SQLDEC --application SQLSEMI --application SQLNULK "
                                   "--application SQLRDW"),
              "");
    std::ofstream(work + "/accounts.txt", std::ios::binary)
        << "ACCT_ID|LIM|QTY\n1|1000.00|1\n2|0.99|1\n3|0.29|1\n4|10|7\n5|-1|1\n6|0|1\n";
    load("bank.db");
  }
  void load(const std::string& db) {
    ASSERT_EQ(uqkrtstest::sqlLoad(work, parts + "/parts.esf", db, "ACCOUNTS=accounts.txt"), "0")
        << testkit::readText(work + "/load.txt");
  }
  std::string rows(const std::string& db = "bank.db") { return uqkrtstest::sqlRows(work, db, "ACCOUNTS"); }
  // The runner started with the environment words `env` before it; what it
  // showed goes into `said`.
  std::string runner(const std::string& env, const std::string& main, const std::string& db,
                     const std::string& said = "run.txt") {
    return uqkrtstest::run("cd " + uqkrtstest::shellWord(work) + " && " + env + " bash " +
                           uqkrtstest::shellWord(COBRUN_SCRIPT) + " " + uqkrtstest::shellWord(OUTPUT_DIR) +
                           " gen " + main + " SQLDB=" + db + " > " + said + " 2>&1");
  }
};

// The runner's time limit stops the run (SIGTERM) after its UPDATE of every
// row, in a wait before its end: none of the rows is raised, and the next
// run finds the database whole and commits its own work.
TEST_F(SqlUnitsRun, ARunASignalEndsKeepsNoneOfItsWork) {
  EXPECT_EQ(uqkrtstest::cobrunWithin(work, "gen", "SQLSTOP", "SQLDB=bank.db", 3), "124")
      << testkit::readText(work + "/run.txt");
  EXPECT_EQ(rows(), loaded);
  ASSERT_EQ(uqkrtstest::cobrun(work, "gen", "SQLEND", "SQLDB=bank.db"), "0") << testkit::readText(work + "/run.txt");
  EXPECT_EQ(rows(), "ACCT_ID|LIM|QTY\n1|1001|1\n2|1.99|1\n3|1.29|1\n4|11|7\n5|0|1\n6|1|1\n");
}

// A run stopped from outside while its unit of work is open keeps none of
// it, however it is stopped: SIGINT sent to the program itself (a program in
// the background of a shell would ignore it), and SIGKILL sent to the
// runner, which takes its program with it instead of leaving it to commit.
// The program runs under the runner's guard, a child of the runner.
TEST_F(SqlUnitsRun, ARunStoppedFromOutsideKeepsNoneOfItsWork) {
  struct Stop {
    const char* signal;
    const char* target;  // "$run" the program, "$runner" the runner
    const char* status;  // the runner's: 128 and the signal's number
  };
  for (const Stop& stop : {Stop{"INT", "$run", "130\n"}, Stop{"KILL", "$runner", "137\n"}}) {
    SCOPED_TRACE(std::string(stop.signal) + " to " + stop.target);
    load("bank.db");
    const std::string status = uqkrtstest::run(
        "cd " + uqkrtstest::shellWord(work) + " && (COBRUN_TIME_LIMIT=20 bash " +
        uqkrtstest::shellWord(COBRUN_SCRIPT) + " " + uqkrtstest::shellWord(OUTPUT_DIR) +
        " gen SQLSTOP SQLDB=bank.db > stop.txt 2>&1 & runner=$!; run=; "
        "for i in $(seq 100); do guard=$(pgrep -P $runner -x cobrunguard) && run=$(pgrep -P $guard -x run) && break; "
        "sleep 0.1; done; "
        "sleep 2; kill -" + stop.signal + " " + stop.target + "; wait $runner; echo $? > stop.rc; "
        "for i in $(seq 50); do kill -0 $run 2> /dev/null || break; sleep 0.1; done; "
        "kill -0 $run 2> /dev/null && echo alive > stop.alive; exit 0)");
    ASSERT_EQ(status, "0");
    // Ended by the signal, not by the time limit (124) after it was ignored.
    const std::string rc = testkit::readText(work + "/stop.rc");
    EXPECT_EQ(rc, stop.status) << testkit::readText(work + "/stop.txt");
    EXPECT_FALSE(std::filesystem::exists(work + "/stop.alive")) << "the program outlived its runner";
    EXPECT_EQ(rows(), loaded) << testkit::readText(work + "/stop.txt");
  }
}

// Another connection holds a read lock on each database past the time a
// statement waits: the commit at the end of the run and the commit service
// fail, the run ends naming SQLite's reason with a status that is not 0, and
// the database keeps none of its work. Both runs wait at once.
TEST_F(SqlUnitsRun, ACommitThatFailsEndsTheRunAndKeepsNoneOfItsWork) {
  load("end.db");
  load("comt.db");
  const std::string holder =
      "python3 -c 'import sqlite3, sys, time\n"
      "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
      "c.execute(\"BEGIN\"); c.execute(\"SELECT count(*) FROM ACCOUNTS\").fetchall()\n"
      "open(sys.argv[1] + \".held\", \"w\").close(); time.sleep(40)' ";
  const std::string status = uqkrtstest::run(
      "cd " + uqkrtstest::shellWord(work) + " && (" + holder + "end.db & h1=$!; " + holder + "comt.db & h2=$!; " +
      "for i in $(seq 100); do [ -e end.db.held ] && [ -e comt.db.held ] && break; sleep 0.1; done; "
      "(bash " + uqkrtstest::shellWord(COBRUN_SCRIPT) + " " + uqkrtstest::shellWord(OUTPUT_DIR) +
      " gen SQLEND SQLDB=end.db > end.txt 2>&1; echo $? > end.rc) & r1=$!; "
      "(bash " + uqkrtstest::shellWord(COBRUN_SCRIPT) + " " + uqkrtstest::shellWord(OUTPUT_DIR) +
      " gen SQLCOMT SQLDB=comt.db > comt.txt 2>&1; echo $? > comt.rc) & r2=$!; "
      "wait $r1 $r2; kill $h1 $h2; wait)");
  ASSERT_EQ(status, "0");
  struct Ended {
    const char* name;
    const char* said;
  };
  for (const Ended& e :
       {Ended{"end", "uqksql: the COMMIT at the end of the run failed (database is locked): the run's work since "
                     "its last commit is rolled back"},
        Ended{"comt", "the COMMIT failed (database is locked): the unit of work is rolled back: the run ends, in "
                      "M-SQLCOMT (line 2) of SQLCOMT"}}) {
    SCOPED_TRACE(e.name);
    const std::string said = testkit::readText(work + "/" + e.name + ".txt");
    EXPECT_NE(testkit::readText(work + "/" + e.name + ".rc"), "0\n") << said;
    EXPECT_NE(said.find(e.said), std::string::npos) << said;
    EXPECT_EQ(rows(std::string(e.name) + ".db"), loaded);
  }
}

// Arithmetic on a decimal column is decimal arithmetic, and what is stored
// keeps the column's two decimals, cut as the host database assigns: 1000
// / 3 is 333.33 (and then found by that value), 0.99 * 1.5 is 1.48, 0.29 * 3
// / 3 stays 0.29, (10) / 4 is 2.5 while the whole QTY 7 / 2 is 3, -1 / 7 is
// -0.14, a host variable of two decimals holding 100 / 3 is 33.33, an
// INSERT of 2.005 keeps 2, and 1.00 / 3 * 3 is 0.99 (0.333... times 3, each
// operation's digits past its scale cut, where binary reals give 1).
TEST_F(SqlUnitsRun, KeepsTheScaleOfDecimalColumnsInWhatItComputesAndStores) {
  ASSERT_EQ(uqkrtstest::cobrun(work, "gen", "SQLDEC", "SQLDB=bank.db"), "0") << testkit::readText(work + "/run.txt");
  EXPECT_EQ(rows(), "ACCT_ID|LIM|QTY\n1|333.33|99\n2|1.48|1\n3|0.29|1\n4|2.5|3\n5|-0.14|1\n6|33.33|1\n7|0.99|1\n");
}

// A load that comes while a run's unit of work is open, just after it began
// with a read, finds the database in use and loads nothing; the run goes on
// to its UPDATE, which the load never got between, and commits it.
TEST_F(SqlUnitsRun, ALoadDuringAUnitThatBeganWithAReadIsRefusedAndTheRunGoesOn) {
  std::ofstream(work + "/new.txt", std::ios::binary) << "ACCT_ID|LIM|QTY\n9|1|1\n";
  const std::string status = uqkrtstest::run(
      "cd " + uqkrtstest::shellWord(work) + " && (rm -f log.txt; (UQKSQL_LOG=log.txt bash " +
      uqkrtstest::shellWord(COBRUN_SCRIPT) + " " + uqkrtstest::shellWord(OUTPUT_DIR) +
      " gen SQLRDW SQLDB=bank.db > run.txt 2>&1; echo $? > run.rc) & r=$!; "
      "for i in $(seq 400); do grep -q SELECT log.txt 2> /dev/null && break; sleep 0.05; done; "
      "bash " + uqkrtstest::shellWord(uqkrtstest::kSqlLoad) + " " + uqkrtstest::shellWord(OUTPUT_DIR) + " " +
      uqkrtstest::shellWord(parts + "/parts.esf") + " bank.db ACCOUNTS=new.txt > load.txt 2>&1; "
      "echo $? > load.rc; wait $r)");
  ASSERT_EQ(status, "0");
  EXPECT_EQ(testkit::readText(work + "/load.rc"), "1\n") << testkit::readText(work + "/load.txt");
  EXPECT_NE(testkit::readText(work + "/load.txt").find("bank.db is in use"), std::string::npos)
      << testkit::readText(work + "/load.txt");
  EXPECT_EQ(testkit::readText(work + "/run.rc"), "0\n") << testkit::readText(work + "/run.txt");
  EXPECT_EQ(rows(), "ACCT_ID|LIM|QTY\n1|1001|1\n2|1.99|1\n3|1.29|1\n4|11|7\n5|0|1\n6|1|1\n");
}

// The runs the stand-in ends, each leaving the database as it was: a table
// name holding ";" (SQLite would run the text before it alone: the SELECT
// without its WHERE), an INSERT of a null key (SQLite would make a key up),
// and a statement log that is a pipe (which would hold the run until a
// reader came).
TEST_F(SqlUnitsRun, EndsTheRunsWhoseStatementsItCannotServeAsWritten) {
  ASSERT_EQ(uqkrtstest::run("mkfifo " + uqkrtstest::shellWord(work + "/log.fifo")), "0");
  struct Ended {
    const char* env;
    const char* program;
    const char* said;
  };
  for (const Ended& e :
       {Ended{"", "SQLSEMI",
              "the SQL statement \"SELECT ACCT_ID FROM ACCOUNTS ; X WHERE ACCT_ID = 99\" is not served here (text "
              "follows the end of the statement): the run ends, in S-INQ of SQLSEMI"},
        Ended{"", "SQLNULK",
              "SQLCODE -407 (SQLSTATE 23502) on SQLEXEC: NOT NULL constraint failed: ACCOUNTS.ACCT_ID (a null in a "
              "key column): the run ends, in N-NUL"},
        Ended{"UQKSQL_LOG=log.fifo", "SQLEND", "the statement log UQKSQL_LOG=log.fifo is not a regular file"}}) {
    SCOPED_TRACE(e.program);
    EXPECT_NE(runner(e.env, e.program, "bank.db"), "0");
    const std::string said = testkit::readText(work + "/run.txt");
    EXPECT_NE(said.find(e.said), std::string::npos) << said;
    EXPECT_EQ(rows(), loaded);
  }
}

}  // namespace
