// QYWCONCT (user, password, database) in a batch program run against an
// SQLite database: each call reaches the SQL stand-in as the connect form its
// arguments choose, and the run goes on after it. The batch targets choose
// differently: target 4 connects to the default database when the database
// is blank, resets the connection for the word RESET and names the database
// otherwise; target 7 also passes the user and password when a user is given,
// and takes RESET as a database's name. The stand-in's statement log shows
// each form, its host variables numbered.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace {

using uqkrtstest::run;
using uqkrtstest::shellWord;

struct Call {
  const char* user;
  const char* password;
  const char* database;
};

// The calls, each after its arguments are set.
const std::vector<Call> kCalls = {
    {"", "", ""}, {"", "", "RESET"}, {"", "", "BANKDB"}, {"ANNA", "SECRET", "BANKDB"}, {"ANNA", "SECRET", ""},
};

// The form target `target` connects with for one call.
std::string form(int target, const Call& c) {
  const bool user = *c.user != 0, database = *c.database != 0;
  if (target == 4) {
    if (!database) return "CONNECT";
    return std::string(c.database) == "RESET" ? "CONNECT RESET" : "CONNECT TO :1";
  }
  if (!database) return user ? "CONNECT :1 IDENTIFIED BY :2" : "CONNECT";
  return user ? "CONNECT :1 IDENTIFIED BY :2 TO :3" : "CONNECT TO :1";
}

std::string literal(const char* text) { return *text ? std::string("'") + text + "'" : std::string("' '"); }

std::string parts() {
  std::string logic;
  for (const Call& c : kCalls)
    logic += "C-US = " + literal(c.user) + ";\nC-PW = " + literal(c.password) + ";\nC-DB = " + literal(c.database) +
             ";\nQYWCONCT(C-US, C-PW, C-DB);\n";
  // The run goes on after the last connect: its return code is set there.
  logic += "QYWRCODE = 3;\n";
  return ":QYWE 440\n"
         ":APPL NAME=CONRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=CWS\n"
         ":MAINFUN NAME=C-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
         ":RECORD NAME=CWS ORG=WORKSTOR\n"
         ":RECDITEM NAME=C-US LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
         ":RECDITEM NAME=C-PW LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
         ":RECDITEM NAME=C-DB LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
         ":ERECORD.\n"
         ":FUNC NAME=C-MAIN OPTION=EXECUTE\n:BEFORE.\n" +
         logic + ":EBEFORE.\n:EFUNC.\n";
}

class ConnectRun : public ::testing::TestWithParam<int> {};

TEST_P(ConnectRun, EachCallConnectsWithTheFormItsArgumentsChoose) {
  const uqkrtstest::ScratchFolder scratch{"connectrun"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const int target = GetParam();
  std::ofstream(work + "/parts.esf", std::ios::binary) << parts();
  std::ofstream(work + "/control.txt", std::ios::binary)
      << "targSys = " << target << "\ncommentLvl = 0\nlanguage = E\ntargetNLS = 3\n";
  std::ofstream(work + "/structure.txt", std::ios::binary) << "CONRUN 1 Function C-MAIN\n";
  std::ofstream(work + "/e.db", std::ios::binary);
  ASSERT_EQ(uqkrtstest::generate(work, work, work + "/gen", target, "--application CONRUN"), "");
  ASSERT_EQ(run("cd " + shellWord(work) + " && UQKSQL_LOG=log.txt bash " + shellWord(COBRUN_SCRIPT) + " " +
                shellWord(OUTPUT_DIR) + " gen CONRUN SQLDB=e.db > run.txt 2>&1"),
            "3")
      << testkit::readText(work + "/run.txt");
  std::string expected;
  for (const Call& c : kCalls) expected += form(target, c) + "\n";
  EXPECT_EQ(testkit::readText(work + "/log.txt"), expected);
}

INSTANTIATE_TEST_SUITE_P(BatchTargets, ConnectRun, ::testing::Values(4, 7));

}  // namespace
