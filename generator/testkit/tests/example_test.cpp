// The example application shipped under examples/: it imports cleanly, with
// the kit and with esfdump, and its application and map group generate on two
// batch targets into programs that cobc accepts.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "cobc.h"
#include "fixtures.h"
#include "goldens.h"
#include "support.h"

using namespace testkit;

namespace {

// The shipped example goes the whole way from exchange text to a compiled program: import by
// loadFolder, generation by generate, and a check of each COBOL file by cobcCheck. A separate test
// runs the esfdump program on the same text as a child process. The hand-written texts are also
// measured line by line, and a folder with no exchange text must produce a message. Tests that
// write files use a temporary directory of their own.
const std::string kExample = EXAMPLE_DIR;

// Entries are compared whole, kind and name together, so a record does not pass for a process of
// the same name.
bool listed(const std::vector<std::string>& listing, const std::string& member) {
  return std::find(listing.begin(), listing.end(), member) != listing.end();
}

TEST(Example, ImportsCleanlyWithItsControlDataAndStructure) {
  MemberSet members;
  ControlData control;
  const ImportReport report = loadFolder(kExample, members, control);
  EXPECT_TRUE(report.clean()) << report.text();
  EXPECT_EQ(control.data().targSys, 4);
  EXPECT_EQ(control.checkTarget(), "");
  // One of each kind the example is there to show.
  const std::vector<std::string> listing = members.listing();
  for (const char* member : {"Appl ORDRUN", "Record ORDWS", "Record ORDREC", "Record ACCREC", "Process ORD-READ",
                             "Process ACC-WRITE", "Table REGIONS", "MapGroup ORDGRP", "Map ORDGRP.TOTALS"})
    EXPECT_TRUE(listed(listing, member)) << member;
}

// Every exchange text we write by hand, the example's and the fixtures', keeps
// its lines within column 71: a character in column 72 continues the line, so
// "BYTES=12" ending there would be read as "BYTES=1".
TEST(Example, HandWrittenExchangeTextsKeepColumn72Blank) {
  std::vector<std::string> files = {kExample + "/parts.esf"};
  for (const std::string& f : fixtureNames()) files.push_back(fixtureRoot() + "/" + f + "/parts.esf");
  for (const std::string& file : files) {
    const std::string text = readText(file);
    // An empty text would skip the loop below and pass with nothing measured.
    ASSERT_FALSE(text.empty()) << file;
    size_t number = 0;
    for (size_t at = 0; at < text.size(); ++number) {
      // A last line without a newline gives npos, which min turns into the end of the text. The
      // length then excludes the newline, and the next line starts one past it.
      const size_t end = std::min(text.find('\n', at), text.size());
      EXPECT_LE(end - at, 71u) << file << " line " << number + 1;
      at = end + 1;
    }
  }
}

TEST(Example, EsfdumpImportsItWithRunCodeZero) {
  char pattern[] = "/tmp/exampledumpXXXXXX";
  const std::string dir = mkdtemp(pattern);
  const std::string command = "'" + std::string(OUTPUT_DIR) + "/esfdump' '" + kExample + "/parts.esf' '" + dir +
                              "/parts.bin' >'" + dir + "/out.txt' 2>&1";
  const int status = std::system(command.c_str());
  const std::string out = readText(dir + "/out.txt");
  // The output has been read by now, and removing the directory before the checks keeps a failed
  // ASSERT from leaving it behind.
  std::filesystem::remove_all(dir);
  // The exit status has a meaning only if the process ended normally, so this has to hold first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << out;
  EXPECT_EQ(out.rfind("code 0\n", 0), 0u) << out;
  EXPECT_EQ(out.find(" dropped\n"), std::string::npos) << out;
}

TEST(Example, GeneratesOnTwoBatchTargetsIntoProgramsCobcAccepts) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/examplecobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  struct Case {
    uint8_t task;
    const char* member;
    const char* program;  // the program the run must write
  } cases[] = {{YRB_TASK_GENAPPL, "ORDRUN", "ORDRUN.CBL"}, {YRB_TASK_GENMAPGROUP, "ORDGRP", "ORDGRPP1.CBL"}};
  for (int target : {4, 7})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(target) + " " + c.member);
      // Members and control data are loaded anew for each of the four runs, so none starts from
      // what another left.
      MemberSet members;
      ControlData control;
      const ImportReport report = loadFolder(kExample, members, control);
      ASSERT_TRUE(report.clean()) << report.text();
      control.setTarget(target);
      GenerationRun run = generate(members, control, c.task, c.member);
      EXPECT_EQ(run.rc, 0) << run.messages;
      EXPECT_EQ(run.files.count(c.program), 1u) << run.messages;
      for (const auto& [file, text] : run.files) {
        // The length test comes first because size() - 4 would wrap around for a shorter name and
        // compare would throw.
        if (file.size() < 4 || file.compare(file.size() - 4, 4, ".CBL") != 0) continue;
        SCOPED_TRACE(file);
        const CobcResult r = cobcCheck(text, target, dir, file.substr(0, file.size() - 4));
        EXPECT_TRUE(r.passed) << r.output;
        // A warning fails the test even when cobc accepts the program.
        EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
      }
    }
  std::filesystem::remove_all(dir);
}

TEST(Example, AFolderWithoutAnExchangeFileIsNamed) {
  MemberSet members;
  ControlData control;
  const ImportReport report = loadFolder(kExample + "/none", members, control);
  EXPECT_FALSE(report.clean());
  // The import code stays 0 here, so the message alone tells of the failure, and clean() has to
  // take messages into account.
  EXPECT_EQ(report.text(), "import code 0\n  message no exchange file " + kExample + "/none/parts.esf");
  EXPECT_EQ(members.size(), 0u);
}

}  // namespace
