// State tests of conditions that name something that keeps no such state,
// through the esfgen program as a user runs it on the shipped example with
// one test added: an I/O state of a working-storage record, a modified tag
// of a record item. Each stops with esfgen's status 1, nothing written, and a
// message that names the record or item, the process and the line; the same
// test of a file's record still gives a program cobc accepts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "esfgen_run.h"
#include "fixtures.h"
#include "flow.h"

namespace fs = std::filesystem;

namespace {

// The example's main loop, before which each case puts its test.
const char* const kMainLoop = "WHILE ORDREC NOT ERR;\n";

class UserFaultsConditions : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/userfaultscondXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
    parts = testkit::readText(std::string(ESFGEN_EXAMPLE_DIR) + "/parts.esf");
    control = testkit::readText(std::string(ESFGEN_EXAMPLE_DIR) + "/control.txt");
    structure = testkit::readText(std::string(ESFGEN_EXAMPLE_DIR) + "/structure.txt");
    ASSERT_NE(parts.find(kMainLoop), std::string::npos);
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  // The example with `condition` tested in an IF before the main loop (line 3
  // of ORD-MAIN's statements).
  std::string withTest(const std::string& condition) const {
    std::string text = parts;
    text.insert(text.find(kMainLoop), "IF " + condition + ";\n  WS-READ = 0;\nEND;\n");
    return text;
  }

  std::string work, parts, control, structure;
};

TEST_F(UserFaultsConditions, AStateThatNothingKeepsIsRefusedWithTheNameAndThePlace) {
  struct Case {
    const char* condition;
    const char* message;
  };
  const Case cases[] = {
      {"ORDWS IS EOF",
       "ZVQ.CG.082.e Process ORD-MAIN, line 3: record ORDWS is a working-storage record, which keeps no I/O "
       "state: IS EOF tests the record of a file, a segment or an SQL row."},
      {"ORDWS NOT ERR",
       "ZVQ.CG.082.e Process ORD-MAIN, line 3: record ORDWS is a working-storage record, which keeps no I/O "
       "state: IS ERR tests the record of a file, a segment or an SQL row."},
      {"WS-READ IS MODIFIED",
       "ZVQ.CG.082.e Process ORD-MAIN, line 3: item WS-READ keeps no modified tag: IS MODIFIED tests a map, a "
       "map variable or an input item of a UI record."},
      {"ORDREC.ORD-NO NOT MODIFIED",
       "ZVQ.CG.082.e Process ORD-MAIN, line 3: item ORD-NO keeps no modified tag: IS MODIFIED tests a map, a "
       "map variable or an input item of a UI record."},
      // A working-storage item, by its name and qualified: no indicator or
      // state word remembers a cut value for it.
      {"WS-READ IS TRUNC",
       "ZVQ.CG.082.e Process ORD-MAIN, line 3: item WS-READ keeps no truncation state: IS TRUNC tests a column of "
       "an SQL row record or an SQL item parameter."},
      {"ORDWS.WS-READ NOT TRUNC",
       "ZVQ.CG.082.e Process ORD-MAIN, line 3: item ORDWS.WS-READ keeps no truncation state: IS TRUNC tests a "
       "column of an SQL row record or an SQL item parameter."},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.condition);
    const std::string out = work + "/out" + std::to_string(n++);
    const esfgentest::Result r = esfgentest::run(work, out, 4, false, withTest(c.condition), control, structure);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(out + "/ORDRUN.CBL")) << r.out;
  }
}

// The TEST statement's truncation test takes its subject as the condition
// does: a working-storage item is refused in the same words.
TEST_F(UserFaultsConditions, ATruncationTestOfAWorkingStorageItemIsRefused) {
  const char* const subjects[] = {"WS-TOTAL", "ORDWS.WS-TOTAL"};
  int n = 0;
  for (const char* subject : subjects) {
    SCOPED_TRACE(subject);
    std::string text = parts;
    text.insert(text.find(kMainLoop), std::string("TEST ") + subject + " TRUNC QYWRTN;\n");
    const std::string out = work + "/test" + std::to_string(n++);
    const esfgentest::Result r = esfgentest::run(work, out, 4, false, text, control, structure);
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find(std::string("line 3: item ") + subject + " keeps no truncation state"), std::string::npos)
        << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    EXPECT_FALSE(fs::exists(out + "/ORDRUN.CBL")) << r.out;
  }
}

// The I/O state of a file's record is kept: the same test generates a
// program that cobc accepts, with every section reached.
TEST_F(UserFaultsConditions, TheStateOfAFilesRecordStillGenerates) {
  const std::string out = work + "/out";
  const esfgentest::Result r = esfgentest::run(work, out, 4, true, withTest("ORDREC IS ERR"), control, structure);
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("check ORDRUN.CBL: cobc accepts the program"), std::string::npos) << r.out;
  const std::string program = testkit::readText(out + "/ORDRUN.CBL");
  ASSERT_FALSE(program.empty()) << r.out;
  EXPECT_NE(program.find("QYWSTA-"), std::string::npos);
  EXPECT_EQ(testkit::checkFlow(program, 4), std::vector<std::string>());
}

}  // namespace
