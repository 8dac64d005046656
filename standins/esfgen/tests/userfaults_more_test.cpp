// More mistakes of a user's parts, each made once in the shipped example:
// each stops the generation with esfgen's status 1, nothing kept, and a
// message in the words of the parts that names the application or process
// and the name that is wrong; none is told as an internal error.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "esfgen_run.h"
#include "fixtures.h"

namespace fs = std::filesystem;

namespace {

// `text` with its first `from` replaced by `to`; a test whose edit does not
// apply fails rather than checking the example unchanged.
std::string edited(const std::string& text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at == std::string::npos) return text;
  return text.substr(0, at) + to + text.substr(at + from.size());
}

class UserFaultsMore : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/userfaultsmoreXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
    parts = testkit::readText(std::string(ESFGEN_EXAMPLE_DIR) + "/parts.esf");
    control = testkit::readText(std::string(ESFGEN_EXAMPLE_DIR) + "/control.txt");
    structure = testkit::readText(std::string(ESFGEN_EXAMPLE_DIR) + "/structure.txt");
    ASSERT_FALSE(parts.empty());
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  std::string work, parts, control, structure;
};

// The example as a called application, with `parm` among its parameters.
std::string calledWith(const std::string& parts, const std::string& parm) {
  return edited(edited(parts, "TYPE=MAINBATCH", "TYPE=CALLBATCH"), ":TABREC NAME=REGIONS TYPE=TABLE\n",
                ":TABREC NAME=REGIONS TYPE=TABLE\n" + parm);
}

TEST_F(UserFaultsMore, AMistakeInThePartsStopsTheGeneration) {
  struct Case {
    const char* what;
    std::string parts;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"a call parameter naming no record", calledWith(parts, ":CALLPARM NAME=NOREC TYPE=RECORD\n"),
       "Application ORDRUN: record NOREC is not defined."},
      {"a call parameter naming no map", calledWith(parts, ":CALLPARM NAME=NOMAP TYPE=MAP\n"),
       "Application ORDRUN: map NOMAP is not defined."},
      // A record moved makes both sides records or maps: an item on the
      // other side names none.
      {"a record assigned to a CHA item",
       edited(parts, "WS-READ = WS-READ + 1;\n", "WS-READ = WS-READ + 1;\nWS-REGION-NAME = ORDREC;\n"),
       "Process ORD-LINE, line 2: item WS-REGION-NAME is no record or map."},
      {"a MOVEA into an item that does not occur",
       edited(parts, "WS-READ = WS-READ + 1;\n", "WS-READ = WS-READ + 1;\nMOVEA WS-READ TO WS-ACCEPTED;\n"),
       "Process ORD-LINE, line 2: MOVEA moves into the elements of an array, and WS-ACCEPTED does not occur."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = work + "/out";
    const esfgentest::Result r = esfgentest::run(work, out, 4, false, c.parts, control, structure);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("esfgen: the generation of application ORDRUN failed; its files are not kept"),
              std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << r.out;
  }
}

// A column of an SQL clause ("!NAME") that is no item of the process's row:
// the generation stops naming the process, the row and the name.
TEST_F(UserFaultsMore, AnSqlColumnThatIsNoItemOfTheRowStopsTheGeneration) {
  const std::string sql =
      ":QYWE 440\n"
      ":APPL NAME=SQLAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SQLWS\n"
      ":MAINFUN NAME=SQL-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
      ":RECORD NAME=SQLROW ORG=SQLROW\n:SQLTABLE TABLEID='ACCOUNTS'\n"
      ":RECDITEM NAME=ACCTID USAGE=NONSHARED TYPE=BIN BYTES=4\n"
      "           COLNAME='ACCT_ID' KEY=Y\n"
      ":RECDITEM NAME=ACCT-NAME USAGE=NONSHARED TYPE=CHA BYTES=30\n"
      "           COLNAME='NAME' DATACODE=448\n:ERECORD.\n"
      ":RECORD NAME=SQLWS ORG=WORKSTOR\n"
      ":RECDITEM NAME=WS-N LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n:ERECORD.\n"
      ":FUNC NAME=ACCT-INQ OPTION=INQUIRY OBJECT=SQLROW SINGROW=Y\n"
      ":SQL CLAUSE=SELECT.\nNAME\n:ESQL.\n:SQL CLAUSE=INTO.\n@ACCT-NAME\n:ESQL.\n"
      ":SQL CLAUSE=WHERE.\nWHERE !NOPE = 1\n:ESQL.\n:EFUNC.\n"
      ":FUNC NAME=SQL-MAIN OPTION=EXECUTE\n:BEFORE.\nWS-N = 1;\nACCT-INQ();\n:EBEFORE.\n:EFUNC.\n";
  const std::string sqlControl =
      "targSys = 4\ncommentLvl = 0\nuseLineTrace = 0\nlanguage = E\nsymParms\n  QYWENV = KROBATCH\n"
      "targetNLS = 3\nmath = 1\n";
  const std::string out = work + "/out";
  const esfgentest::Result r = esfgentest::run(work, out, 4, false, sql, sqlControl, "");
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("Process ACCT-INQ: SQL row SQLROW has no item NOPE."), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
  EXPECT_TRUE(!fs::exists(out) || fs::is_empty(out)) << r.out;
}

}  // namespace
