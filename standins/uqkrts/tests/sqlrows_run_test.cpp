// Generated batch programs with SQL row records run here against SQLite: an
// application of customers (tests/data/sqlrows) is generated for both batch
// targets, its table loaded with tools/sqlload.sh, run by tools/cobrun.sh
// with SQLDB, and the database's rows afterwards are compared with the rows
// the application's processes leave: a row not found, one found, a
// duplicate key, every balance raised by one through SETUPD, SCAN and
// REPLACE (the decimals and the sign kept), and a column made null by an
// SQLEXEC statement.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace {

using uqkrtstest::run;
using uqkrtstest::shellWord;

const std::string kSqlLoad = std::string(COBRUN_SCRIPT).substr(0, std::string(COBRUN_SCRIPT).rfind('/')) + "/sqlload.sh";

class SqlRowsRun : public ::testing::TestWithParam<int> {
 protected:
  const uqkrtstest::ScratchFolder scratch{"sqlrows"};
  const std::string& work = scratch.path;

  // The rows of `table` in the database, as tools/sqlload.sh prints them.
  std::string rows(const std::string& db, const std::string& table) {
    const std::string status = run("bash " + shellWord(kSqlLoad) + " --rows " + shellWord(db) + " " + table + " > " +
                                   shellWord(work + "/rows.txt") + " 2>&1");
    return status == "0" ? testkit::readText(work + "/rows.txt") : "sqlload ended with " + status;
  }
};

TEST_P(SqlRowsRun, LeavesTheRowsItsProcessesSay) {
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const int target = GetParam();
  const std::string parts = std::string(DATA_DIR) + "/sqlrows";
  ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/gen", target, "--application CUSTSQL"), "");
  // Customer 5 is read and keeps a city until the SQLEXEC clears it; 7 has
  // no city from the start; the balances sit at zero and at two decimals.
  std::ofstream(work + "/customers.txt", std::ios::binary) << "CUST_ID|NAME|CITY|BALANCE\n5|FIVE|ROMA|10.25\n7|SEVEN|\\N|0\n";
  ASSERT_EQ(run("cd " + shellWord(work) + " && bash " + shellWord(kSqlLoad) + " " + shellWord(OUTPUT_DIR) + " " +
                shellWord(parts + "/parts.esf") + " bank.db CUSTOMERS=customers.txt > load.txt 2>&1"),
            "0")
      << testkit::readText(work + "/load.txt");
  ASSERT_EQ(uqkrtstest::cobrun(work, "gen", "CUSTSQL", "SQLDB=bank.db"), "0") << testkit::readText(work + "/run.txt");
  // Customer 9 is added once (the second ADD answers DUP) with -12.34; every
  // customer's balance is one higher after the scan that replaces them.
  EXPECT_EQ(rows(work + "/bank.db", "CUSTOMERS"),
            "CUST_ID|NAME|CITY|BALANCE\n5|FIVE|\\N|11.25\n7|SEVEN|\\N|1\n9|NINE|OSLO|-11.34\n");
  EXPECT_EQ(rows(work + "/bank.db", "RESULTS"), "NO|TEXT\n1|NRF\n2|FIVE\n3|DUP\n");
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

}  // namespace
