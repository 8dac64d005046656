// A bank application of SQL rows (tests/data/sqlapp), written from what its
// processes mean rather than drawn, run on both batch targets against a
// database loaded with tools/sqlload.sh. Three tables: ACCOUNTS, ORDERS and
// OUTLOG, where the program writes what it read and how each request ended;
// a row of two tables (ORDVIEW, orders with their account's name, joined on
// the account number); nulls in CITY, NOTE and BALANCE; decimals in packed
// and binary columns and display items at the limits of their items.
//
// Every process option of SQL rows runs: INQUIRY by cursor and as a single
// row, SETINQ and SCAN, two SETUPD cursors with their own FOR UPDATE OF
// lists under one REPLACE that names neither and a DELETE, ADD, UPDATE with
// REPLACE and DELETE, and SQLEXEC. The rows expected below are worked out
// from the parts' clauses, step by step in the comments; none is read back
// from a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"
#include "sqlload.h"

namespace {

// The rows the database starts with: the largest balance a packed item of 7
// bytes and 2 decimals holds, a negative cent, a null; the largest and the
// most negative price of a packed item of 5 bytes and 2 decimals, the
// largest quantity of a binary item of 4 bytes, a zero; order 13 names an
// account that does not exist.
const char kAccounts[] =
    "ACCT_ID|NAME|CITY|BALANCE\n"
    "1|ANNA|ROMA|99999999999.99\n"
    "2|BERT|\\N|-0.01\n"
    "3|CARL|OSLO|7.5\n"
    "4|DORA|\\N|\\N\n"
    "6|FINN|KIEL|1\n";
const char kOrders[] =
    "ORD_ID|ACCT_ID|QTY|PRICE|NOTE\n"
    "10|1|999999999|9999999.99|\\N\n"
    "11|2|0|-9999999.99|RUSH\n"
    "12|1|1|0.01|\\N\n"
    "13|9|5|1|LOST\n";

// After the run. Account 1 loses a cent through the cursor that may change
// only its balance (A-SETU); the cursor that may change city and balance
// (A-SETC, from account 2 on) raises 2, 3, 5 and 6 by one, writes LIMA over
// OSLO for 3 and keeps 2's null city (its indicator still says null), and
// deletes 4; EVA (5) was added once; the SQLEXEC E-CLR clears 6's city and
// sets its balance from a display item.
const char kAccountsAfter[] =
    "ACCT_ID|NAME|CITY|BALANCE\n"
    "1|ANNA|ROMA|99999999999.98\n"
    "2|BERT|\\N|0.99\n"
    "3|CARL|LIMA|8.5\n"
    "5|EVA|BERN|-99999999998.99\n"
    "6|FINN|\\N|-0.5\n";
// Order 11 is read for update, its quantity raised to the largest and its
// price by a cent; its note is changed in the record but is no column of
// the FOR UPDATE OF list, so the REPLACE leaves RUSH. 13 is deleted after
// its UPDATE; 14 is added with the most negative quantity.
const char kOrdersAfter[] =
    "ORD_ID|ACCT_ID|QTY|PRICE|NOTE\n"
    "10|1|999999999|9999999.99|\\N\n"
    "11|2|999999999|-9999999.98|RUSH\n"
    "12|1|1|0.01|\\N\n"
    "14|5|-999999999|-0.5|NEW\n";
// What the program wrote, one line per LOG-IT. A row item given another
// row item's value takes its null too.
const char kLogAfter[] =
    "LOG_NO|LOG_TEXT|LOG_AMT\n"
    // INQUIRY of 2: its null city (over the JUNK the item held) and its
    // balance.
    "1|\\N|-0.01\n"
    // INQUIRY of 7: no row.
    "2|NRF|0\n"
    // The single row of a balance above -1: three rows (-811), a hard error.
    "3|HRD|0\n"
    // The single row of a balance above 1000: account 1, ROMA.
    "4|ROMA|1\n"
    // SQLEXEC SELECT INTO an item without indicator: 2's null city (-305);
    // 3's city is read.
    "5|HRD|0\n"
    "6|OK|0\n"
    // ADD of 5, then of 5 again.
    "7|OK|0\n"
    "8|DUP|0\n"
    // SETINQ and SCAN of the accounts above 1, by number, the balance read
    // into a display item (a null: zero).
    "9|BERT|-0.01\n"
    "10|CARL|7.5\n"
    "11|DORA|0\n"
    "12|EVA|-99999999999.99\n"
    "13|FINN|1\n"
    // REPLACE through A-SETU.
    "14|OK|0\n"
    // UPDATE and REPLACE of order 11, UPDATE and DELETE of 13, UPDATE of 99.
    "15|OK|0\n"
    "16|OK|0\n"
    "17|NRF|0\n"
    // The two-table row: each order with its account's name, by order.
    "18|ANNA|999999999\n"
    "19|BERT|999999999\n"
    "20|ANNA|1\n"
    "21|EVA|-999999999\n"
    // SQLEXEC DELETE of an order that is not there: +100.
    "22|NRF|0\n";

class SqlAppRun : public ::testing::TestWithParam<int> {
 protected:
  const uqkrtstest::ScratchFolder scratch{"sqlapp"};
  const std::string& work = scratch.path;

  std::string rows(const std::string& table) { return uqkrtstest::sqlRows(work, "bank.db", table); }
};

TEST_P(SqlAppRun, LeavesTheRowsItsPartsSay) {
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const int target = GetParam();
  const std::string parts = std::string(DATA_DIR) + "/sqlapp";
  ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/gen", target, "--application SQLBANK"), "");
  std::ofstream(work + "/accounts.txt", std::ios::binary) << kAccounts;
  std::ofstream(work + "/orders.txt", std::ios::binary) << kOrders;
  ASSERT_EQ(uqkrtstest::sqlLoad(work, parts + "/parts.esf", "bank.db", "ACCOUNTS=accounts.txt ORDERS=orders.txt"), "0")
      << testkit::readText(work + "/load.txt");
  ASSERT_EQ(uqkrtstest::cobrun(work, "gen", "SQLBANK", "SQLDB=bank.db"), "0") << testkit::readText(work + "/run.txt");
  EXPECT_EQ(rows("ACCOUNTS"), kAccountsAfter);
  EXPECT_EQ(rows("ORDERS"), kOrdersAfter);
  EXPECT_EQ(rows("OUTLOG"), kLogAfter);
  // Every table in one start, each into its own file, as the runs against
  // the model read them; a table the database lacks is named, its file left
  // unwritten, and the others are still written.
  EXPECT_EQ(uqkrtstest::sqlRowsInto(work, "bank.db", "ACCOUNTS=a.rows NOSUCH=n.rows ORDERS=o.rows OUTLOG=l.rows"), "2");
  EXPECT_NE(testkit::readText(work + "/rows.txt").find("sqlload: no table NOSUCH in bank.db"), std::string::npos)
      << testkit::readText(work + "/rows.txt");
  EXPECT_EQ(testkit::readText(work + "/a.rows"), kAccountsAfter);
  EXPECT_EQ(testkit::readText(work + "/o.rows"), kOrdersAfter);
  EXPECT_EQ(testkit::readText(work + "/l.rows"), kLogAfter);
  EXPECT_FALSE(std::filesystem::exists(work + "/n.rows"));
  EXPECT_EQ(uqkrtstest::sqlRowsInto(work, "bank.db", "ACCOUNTS=a.rows ORDERS"), "2") << "a table without its file";
}

INSTANTIATE_TEST_SUITE_P(BatchTargets, SqlAppRun, ::testing::Values(4, 7));

}  // namespace
