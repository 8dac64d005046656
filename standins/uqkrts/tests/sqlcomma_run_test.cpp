// SQL under a decimal comma (tests/data/sqlcomma): the clauses write their
// numbers in the program's notation (1,25, 1.000,5, a list's 2,50 beside a
// literal 'A,1'), and the programs run against SQLite on both batch targets.
// Each number must reach the database as the number it is: a static
// statement, a singleton SELECT list, a cursor's WHERE, the SET of a
// positioned UPDATE, an INSERT's VALUES, and a statement built at run time
// with a packed and a binary host variable with decimals spelled into it.
// No process has an error routine, so any statement that failed would end
// the run; the rows expected are worked out from the clauses, not read back
// from a run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"
#include "sqlload.h"

namespace {

class SqlCommaRun : public ::testing::TestWithParam<int> {
 protected:
  const uqkrtstest::ScratchFolder scratch{"sqlcomma"};
  const std::string& work = scratch.path;

  std::string rows(const std::string& table) { return uqkrtstest::sqlRows(work, "bank.db", table); }
};

TEST_P(SqlCommaRun, NumbersReachTheDatabaseAsTheNumbersTheyAre) {
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = std::string(DATA_DIR) + "/sqlcomma";
  // The check prepares every statement in SQLite: "1,25" there is a list.
  ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/gen", GetParam(), "--check --application DECSQL"), "");
  std::ofstream(work + "/accounts.txt", std::ios::binary) << "ACCT_ID|NAME|BALANCE\n5|FIVE|10.25\n7|SEVEN|1\n";
  ASSERT_EQ(uqkrtstest::sqlLoad(work, parts + "/parts.esf", "bank.db", "ACCOUNTS=accounts.txt"), "0")
      << testkit::readText(work + "/load.txt");
  setenv("UQKSQL_LOG", (work + "/sql.log").c_str(), 1);
  const std::string status = uqkrtstest::cobrun(work, "gen", "DECSQL", "SQLDB=bank.db");
  unsetenv("UQKSQL_LOG");
  ASSERT_EQ(status, "0") << testkit::readText(work + "/run.txt") << testkit::readText(work + "/sql.log");
  const std::string log = testkit::readText(work + "/sql.log");
  EXPECT_EQ(log.find("SQLCODE"), std::string::npos) << log;
  // 5: 10.25 + 1,25 by the static UPDATE, read back + 1,25 (12.75), then
  // the only balance above 1,25 and raised by 0,5 through the cursor. 7:
  // 1 + 1.000,5 - 2.25 + 0.75 by the statement built at run time. 9: added
  // with 2,50 beside the literal 'A,1', which keeps its comma.
  EXPECT_EQ(rows("ACCOUNTS"), "ACCT_ID|NAME|BALANCE\n5|FIVE|12\n7|SEVEN|1000\n9|A,1|2.5\n");
  EXPECT_EQ(rows("OUTLOG"), "NO|TEXT|AMT\n1|FIVE|12.75\n2|REPLACED|5\n");
}

INSTANTIATE_TEST_SUITE_P(BatchTargets, SqlCommaRun, ::testing::Values(4, 7));

}  // namespace
