// The runner tools/cobrun.sh as a careless or a hostile user meets it: no name
// or path it is given reaches a shell line, MAIN is a program it compiled,
// and a binding that binds nothing, a file the run would hang on or read
// nothing from, or two names on one file are refused before anything runs.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

using uqkrtstest::run;
using uqkrtstest::shellWord;

// The example generated once for target 4 into a folder of its own; each
// test copies what it needs.
class Runner : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    examples_ = new uqkrtstest::ScratchFolder("runnergen");
    generated_ = uqkrtstest::generate(examples_->path, EXAMPLE_DIR, examples_->path + "/gen", 4,
                                      "--application ORDRUN --mapgroup ORDGRP --table REGIONS");
  }
  static void TearDownTestSuite() {
    delete examples_;
    examples_ = nullptr;
  }

  void SetUp() override {
    ASSERT_FALSE(work.empty()) << "no scratch folder";
    ASSERT_EQ(generated_, "");
    fs::copy(examples_->path + "/gen", work + "/gen");
    std::ofstream(work + "/orders.dat", std::ios::binary) << "A0000001NO000020000150A0000002XX000010001000";
  }

  // Runs the runner in `work` as `env bash cobrun.sh OUT args` (each of
  // `args` one word); its exit status. What it said is kept for said(). The
  // time limit only keeps a run that waits on a file from hanging the test.
  std::string cobrun(const std::vector<std::string>& args, const std::string& env = "",
                     const std::string& out = OUTPUT_DIR) {
    std::string command = "cd " + shellWord(work) + " && " + env + " timeout 120 bash " + shellWord(COBRUN_SCRIPT) +
                          " " + shellWord(out);
    for (const std::string& a : args) command += " " + shellWord(a);
    return run(command + " > said.txt 2>&1");
  }
  std::string said() const { return testkit::readText(work + "/said.txt"); }
  bool saidLine(const std::string& line) const {
    return ("\n" + said()).find("\n" + line + "\n") != std::string::npos;
  }

  const uqkrtstest::ScratchFolder scratch{"runner"};
  const std::string& work = scratch.path;

  static uqkrtstest::ScratchFolder* examples_;
  static std::string generated_;
};

uqkrtstest::ScratchFolder* Runner::examples_ = nullptr;
std::string Runner::generated_;

}  // namespace

// A .CBL in PROGRAMS whose name is not a program name as the generator writes
// it is refused by name before anything is compiled; its name, handed to
// cobc, would have been a command.
TEST_F(Runner, AProgramFileNotNamedAsAProgramIsRefused) {
  const std::string program = testkit::readText(work + "/gen/REGIONS.CBL");
  for (const std::string& name :
       {std::string("R`touch PWNED`"), std::string("R$(touch PWNED)"), std::string("R\";touch PWNED;\""),
        std::string("REGIONS TWO"), std::string("regions"), std::string(".HIDDEN"), std::string("9LIVES"),
        std::string("TOOLONGNAME")}) {
    SCOPED_TRACE(name);
    const std::string path = work + "/gen/" + name + ".CBL";
    std::ofstream(path, std::ios::binary) << program;
    EXPECT_EQ(cobrun({"gen", "ORDRUN", "ORDERS=orders.dat"}), "2") << said();
    EXPECT_NE(said().find("is not named as a generated program"), std::string::npos) << said();
    EXPECT_NE(said().find(name), std::string::npos) << said();
    EXPECT_FALSE(fs::exists(work + "/PWNED"));
    fs::remove(path);
  }
  // A .CBL that is not a regular file would hold the compilation up.
  ASSERT_EQ(mkfifo((work + "/gen/FIFO.CBL").c_str(), 0600), 0);
  EXPECT_EQ(cobrun({"gen", "ORDRUN", "ORDERS=orders.dat"}), "2") << said();
  EXPECT_NE(said().find("FIFO.CBL is not a regular file"), std::string::npos) << said();
}

// Paths with what a shell would read as commands, as the output folder, the
// programs' folder and TMPDIR, are only ever paths: the run does its work and
// no command runs.
TEST_F(Runner, NoPathGivenReachesAShellLine) {
  const std::string out = work + "/out$(touch PWNED)", gen = work + "/gen`touch PWNED`",
                    tmp = work + "/tmp\"`touch PWNED`\"";
  fs::create_directories(out);
  fs::create_directories(tmp);
  for (const char* member : {"cobcprep", "libuqkrts.so", "cobccheck-copybooks"})
    fs::create_symlink(std::string(OUTPUT_DIR) + "/" + member, out + "/" + member);
  fs::rename(work + "/gen", gen);
  EXPECT_EQ(cobrun({gen, "ORDRUN", "ORDERS=orders.dat", "ACCEPTED=accepted.dat", "QYWPRINT=print.dat"},
                   "TMPDIR=" + shellWord(tmp), out),
            "0")
      << said();
  EXPECT_EQ(testkit::readText(work + "/accepted.dat"), "A0000001NORTH       00000000300");
  EXPECT_FALSE(fs::exists(work + "/PWNED"));
  EXPECT_TRUE(fs::is_empty(tmp)) << "the scratch folder is left behind";
}

// MAIN is a program name, never a path: "../gen/ORDRUN" once ran a program
// beside the runner's scratch folder that it never compiled.
TEST_F(Runner, MainIsAProgramName) {
  const std::string tmp = work + "/tmp";
  fs::create_directories(tmp + "/gen");
  const std::string planted = tmp + "/gen/ORDRUN";
  std::ofstream(planted) << "#!/bin/sh\ntouch '" << work << "/PLANTED-RAN'\n";
  fs::permissions(planted, fs::perms::owner_all);
  for (const char* main : {"../gen/ORDRUN", "./ORDRUN", "ORDRUN/", "ordrun", "", "ORD RUN", "MISSING"}) {
    SCOPED_TRACE(main);
    EXPECT_EQ(cobrun({"gen", main, "ORDERS=orders.dat"}, "TMPDIR=" + shellWord(tmp)), "2") << said();
    EXPECT_FALSE(fs::exists(work + "/PLANTED-RAN"));
  }
}

// A binding whose NAME no program assigns, one on a file the run would wait
// on or read nothing from, two names on one file and an input that does not
// exist are refused before anything is compiled, each with its reason.
TEST_F(Runner, BindingsThatBindNothingAreRefused) {
  fs::create_directories(work + "/folder");
  ASSERT_EQ(mkfifo((work + "/fifo").c_str(), 0600), 0);
  const std::string assigned = "the programs assign: ACCEPTED ORDERS QYWPRINT";
  const struct {
    std::vector<std::string> bindings;
    std::string reason;
  } cases[] = {
      {{"ORDERX=orders.dat"}, "cobrun: no program assigns the name 'ORDERX'; " + assigned},
      {{"orders=orders.dat"}, "cobrun: no program assigns the name 'orders'; " + assigned},
      {{"ORDERS=missing.dat"}, "cobrun: ORDERS=missing.dat: does not exist, and the programs only read ORDERS"},
      {{"ORDERS=folder"}, "cobrun: ORDERS=folder: a folder, not a file"},
      {{"ACCEPTED=folder"}, "cobrun: ACCEPTED=folder: a folder, not a file"},
      {{"ORDERS=fifo"}, "cobrun: ORDERS=fifo: a FIFO, which the run would wait on"},
      {{"QYWPRINT=fifo"}, "cobrun: QYWPRINT=fifo: a FIFO, which the run would wait on"},
      {{"ORDERS=/dev/zero"}, "cobrun: ORDERS=/dev/zero: a device other than /dev/null"},
      {{"ORDERS=orders.dat", "ACCEPTED=orders.dat"}, "cobrun: ACCEPTED and ORDERS lead to one file, orders.dat"},
      {{"ORDERS=orders.dat", "ORDERS=other.dat"}, "cobrun: ORDERS is bound twice"},
      {{"ORDERS"}, "cobrun: not a binding NAME=FILE: 'ORDERS'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    std::vector<std::string> args = {"gen", "ORDRUN"};
    args.insert(args.end(), c.bindings.begin(), c.bindings.end());
    EXPECT_EQ(cobrun(args), "2") << said();
    EXPECT_TRUE(saidLine(c.reason)) << said();
  }
  // An unbound name whose file here is a FIFO would hang the run as well.
  ASSERT_EQ(mkfifo((work + "/ACCEPTED").c_str(), 0600), 0);
  EXPECT_EQ(cobrun({"gen", "ORDRUN", "ORDERS=orders.dat"}), "2") << said();
  EXPECT_TRUE(saidLine("cobrun: ACCEPTED (not bound, so the file ACCEPTED here): a FIFO, which the run would wait on"))
      << said();
}

// The names left unbound are named; they lead to the file of that name in
// the current folder as the runner says, whatever the environment binds.
// /dev/null is an input without records, and an output that does not exist
// yet is made.
TEST_F(Runner, UnboundNamesAreNamedAndLeadWhereTheRunnerSays) {
  fs::create_directories(work + "/elsewhere");
  EXPECT_EQ(cobrun({"gen", "ORDRUN", "ORDERS=orders.dat", "ACCEPTED=new.dat"},
                   "COB_FILE_PATH=elsewhere DD_QYWPRINT=elsewhere/print.dat QYWPRINT=elsewhere/print.dat"),
            "0")
      << said();
  EXPECT_TRUE(saidLine("cobrun: not bound, so the programs use the file of that name in the current folder: QYWPRINT"))
      << said();
  EXPECT_EQ(testkit::readText(work + "/new.dat"), "A0000001NORTH       00000000300");
  EXPECT_TRUE(fs::exists(work + "/QYWPRINT"));
  EXPECT_TRUE(fs::is_empty(work + "/elsewhere"));

  EXPECT_EQ(cobrun({"gen", "ORDRUN", "ORDERS=/dev/null", "ACCEPTED=none.dat", "QYWPRINT=/dev/null"}), "0") << said();
  EXPECT_EQ(testkit::readText(work + "/none.dat"), "");
}

// Where no OPEN statement tells whether a program reads or writes a file,
// the runner says so of a file that does not exist instead of guessing; a
// file the program names at run time (ASSIGN USING a data item) leaves the
// names it may take open, and the runner says that it cannot check them.
TEST_F(Runner, WhereItCannotTellItSaysSo) {
  fs::create_directories(work + "/hand");
  std::ofstream(work + "/hand/HAND.CBL", std::ios::binary)
      << "       IDENTIFICATION DIVISION.\n"
         "       PROGRAM-ID. HAND.\n"
         "       ENVIRONMENT DIVISION.\n"
         "       INPUT-OUTPUT SECTION.\n"
         "       FILE-CONTROL.\n"
         "           SELECT OPTIONAL QYWFILE-DATA\n"
         "             ASSIGN TO AS-DATA\n"
         "             ORGANIZATION IS SEQUENTIAL.\n"
         "           SELECT OPTIONAL QYWFILE-DEST\n"
         "             ASSIGN USING W-DEST\n"
         "             ORGANIZATION IS SEQUENTIAL.\n"
         "       DATA DIVISION.\n"
         "       FILE SECTION.\n"
         "       FD  QYWFILE-DATA.\n"
         "       01  DATA-RECORD PIC X(4).\n"
         "       FD  QYWFILE-DEST.\n"
         "       01  DEST-RECORD PIC X(4).\n"
         "       WORKING-STORAGE SECTION.\n"
         "       01  W-DEST PIC X(23) VALUE \"OPEN INPUT QYWFILE-DATA\".\n"
         "       PROCEDURE DIVISION.\n"
         "           DISPLAY \"OPEN INPUT QYWFILE-DATA\".\n"
         "           STOP RUN.\n";
  EXPECT_EQ(cobrun({"hand", "HAND", "DATA=missing.dat", "OTHER=other.dat"}), "0") << said();
  EXPECT_TRUE(saidLine("cobrun: DATA=missing.dat: does not exist, and no OPEN statement tells whether the programs "
                       "read or write it"))
      << said();
  EXPECT_TRUE(saidLine("cobrun: no program assigns OTHER; the programs name some files at run time, so it is bound "
                       "as given"))
      << said();
  EXPECT_EQ(cobrun({"hand", "HAND", "other=other.dat"}), "2") << said();
}
