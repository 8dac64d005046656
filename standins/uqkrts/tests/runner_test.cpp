// The runner tools/cobrun.sh as a careless or a hostile user meets it: no name
// or path it is given reaches a shell line, MAIN is a program it compiled,
// and a binding that binds nothing, a file the run would hang on or read
// nothing from, or two names on one file are refused before anything runs.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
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

// Asked with --help the runner shows its usage on standard output and ends
// well, as cobload.sh does; a command line it cannot take shows it on
// standard error with exit 2.
TEST(RunnerUsage, HelpIsAnsweredAndAShortCommandLineRefused) {
  const uqkrtstest::ScratchFolder scratch{"runnerusage"};
  ASSERT_FALSE(scratch.path.empty());
  const std::string work = shellWord(scratch.path);
  const std::string script = "bash " + shellWord(COBRUN_SCRIPT);
  const struct {
    std::string arguments, status, out, err;
  } rows[] = {
      {"--help", "0", "usage: bash tools/cobrun.sh OUT PROGRAMS MAIN [NAME=FILE]...\n", ""},
      {"", "2", "", "usage: bash tools/cobrun.sh OUT PROGRAMS MAIN [NAME=FILE]...\n"},
      {"out gen", "2", "", "usage: bash tools/cobrun.sh OUT PROGRAMS MAIN [NAME=FILE]...\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.arguments);
    EXPECT_EQ(run("cd " + work + " && timeout 60 " + script + " " + row.arguments + " > out.txt 2> err.txt"),
              row.status);
    const std::string out = testkit::readText(scratch.path + "/out.txt");
    const std::string err = testkit::readText(scratch.path + "/err.txt");
    if (row.out.empty()) EXPECT_EQ(out, "");
    else EXPECT_EQ(out.rfind(row.out, 0), 0u) << out;
    if (row.err.empty()) EXPECT_EQ(err, "");
    else EXPECT_EQ(err.rfind(row.err, 0), 0u) << err;
  }
}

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
  for (const char* member : {"cobcprep", "cobrunguard", "libuqkrts.so", "cobccheck-copybooks"})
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
      {{"ORDERS=orders.dat", "QYWPRINT=fifo"}, "cobrun: QYWPRINT=fifo: a FIFO, which the run would wait on"},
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

// Two bindings, or a binding and an unbound name, that lead to one file not
// yet made are refused before anything runs: the paths are compared with
// the folder resolved and every link followed, so that the print page never
// overwrites the accepted orders. An output whose folder does not exist is
// refused as a missing input is.
TEST_F(Runner, NamesThatLeadToOneFileNotYetMadeAreRefused) {
  fs::create_directories(work + "/sub");
  fs::create_symlink("s.dat", work + "/link.dat");  // leads nowhere yet
  const std::string orders = testkit::readText(work + "/orders.dat");
  const struct {
    std::vector<std::string> bindings;
    std::string reason;
  } cases[] = {
      {{"ACCEPTED=same.dat", "QYWPRINT=./same.dat"},
       "cobrun: ACCEPTED and QYWPRINT lead to one file: same.dat and ./same.dat are both " + work + "/same.dat"},
      {{"ACCEPTED=sub/../s.dat", "QYWPRINT=s.dat"},
       "cobrun: ACCEPTED and QYWPRINT lead to one file: sub/../s.dat and s.dat are both " + work + "/s.dat"},
      {{"ACCEPTED=link.dat", "QYWPRINT=s.dat"},
       "cobrun: ACCEPTED and QYWPRINT lead to one file: link.dat and s.dat are both " + work + "/s.dat"},
      {{"ACCEPTED=./QYWPRINT"},
       "cobrun: ACCEPTED and QYWPRINT lead to one file: ./QYWPRINT and QYWPRINT are both " + work + "/QYWPRINT"},
      {{"ACCEPTED=nofolder/accepted.dat", "QYWPRINT=print.dat"},
       "cobrun: ACCEPTED=nofolder/accepted.dat: the folder nofolder does not exist"},
      {{"ACCEPTED=accepted.dat", "QYWPRINT=sub/none/print.dat"},
       "cobrun: QYWPRINT=sub/none/print.dat: the folder sub/none does not exist"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    std::vector<std::string> args = {"gen", "ORDRUN", "ORDERS=orders.dat"};
    args.insert(args.end(), c.bindings.begin(), c.bindings.end());
    EXPECT_EQ(cobrun(args), "2") << said();
    EXPECT_TRUE(saidLine(c.reason)) << said();
    for (const char* made : {"same.dat", "s.dat", "QYWPRINT", "accepted.dat", "print.dat"})
      EXPECT_FALSE(fs::exists(work + "/" + made)) << made;
  }
  EXPECT_EQ(testkit::readText(work + "/orders.dat"), orders);
}

// An input that is no whole number of the records its file description
// gives (a short last record, a file of lines) is named before the run, with
// its size and the record's length; one that is whole is not. A file of
// lines of the record's length is named as such, also where its line ends
// add up to whole records; line ends that fall elsewhere are data.
TEST_F(Runner, AnInputOfNoWholeNumberOfRecordsIsNamed) {
  const std::string lines = "cobrun: ORDERS: the file orders.dat holds lines of 22 characters, not records of 22 "
                            "bytes: read as records, each record from the second on is shifted by the line ends "
                            "before it, so its items hold the wrong characters";
  std::string wholeLines;
  for (int n = 0; n < 22; ++n) wholeLines += "A0000001NO000020000150\n";
  // As many bytes, the first line end where a line's would be, one not.
  std::string shifted = wholeLines;
  shifted.replace(4 * 23, 23, "A0000001NO00002000015\n0");
  const struct {
    std::string bytes, line, lines;  // the lines said, "" none
  } cases[] = {
      {"A0000001NO000020000150A0000002XX00001",
       "cobrun: ORDERS: the file orders.dat has 37 bytes, not a whole number of the programs' records of 22 bytes "
       "(1 records and 15 bytes over)",
       ""},
      {"A0000001NO000020000150\nA0000002XX000010001000\n",
       "cobrun: ORDERS: the file orders.dat has 46 bytes, not a whole number of the programs' records of 22 bytes "
       "(2 records and 2 bytes over)",
       lines},
      {"A0000001NO000020000150\r\nA0000002XX000010001000\r\n",
       "cobrun: ORDERS: the file orders.dat has 48 bytes, not a whole number of the programs' records of 22 bytes "
       "(2 records and 4 bytes over)",
       lines},
      {wholeLines, "", lines},
      {"A0000001NO000020000150A0000002XX000010001000", "", ""},
      {shifted, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    std::ofstream(work + "/orders.dat", std::ios::binary | std::ios::trunc) << c.bytes;
    cobrun({"gen", "ORDRUN", "ORDERS=orders.dat", "ACCEPTED=accepted.dat", "QYWPRINT=print.dat"});
    if (c.line.empty())
      EXPECT_EQ(said().find("whole number"), std::string::npos) << said();
    else
      EXPECT_TRUE(saidLine(c.line)) << said();
    if (c.lines.empty())
      EXPECT_EQ(said().find("holds lines"), std::string::npos) << said();
    else
      EXPECT_TRUE(saidLine(c.lines)) << said();
  }
}

// A program MAIN calls by the name its generation gave it (the mapping
// services program, a table program) that the folder lacks is named with the
// option that generates it, before anything is compiled: without it the run
// ended with an error about a binding or a run-time error 46.
TEST_F(Runner, ACalledProgramTheFolderLacksIsNamedWithItsGeneration) {
  fs::remove(work + "/gen/ORDGRPP1.CBL");
  fs::remove(work + "/gen/REGIONS.CBL");
  EXPECT_EQ(cobrun({"gen", "ORDRUN", "ORDERS=orders.dat", "ACCEPTED=accepted.dat", "QYWPRINT=print.dat"}), "2")
      << said();
  EXPECT_TRUE(saidLine("cobrun: ORDRUN calls ORDGRPP1, the mapping services program of the map group ORDGRP "
                       "(esfgen --mapgroup ORDGRP), which gen does not hold"))
      << said();
  EXPECT_TRUE(saidLine("cobrun: ORDRUN calls REGIONS, the program of the table REGIONS (esfgen --table REGIONS), "
                       "which gen does not hold"))
      << said();
  EXPECT_FALSE(fs::exists(work + "/accepted.dat"));
}

// A print file that cannot be made ends the run with its real status, the
// request and the file, not with a status read where its block holds none.
TEST_F(Runner, APrintFileThatCannotBeOpenedIsNamed) {
  EXPECT_EQ(cobrun({"gen", "ORDRUN", "ORDERS=orders.dat", "ACCEPTED=accepted.dat", "QYWPRINT=/proc/cobrun-print.dat"}),
            "181")
      << said();
  EXPECT_NE(said().find(" on OPENO of the print file QYWPRINT (/proc/cobrun-print.dat): the run ends, in SHOW-TOTALS "
                        "(DISPLAY TOTALS) of ORDGRPP1\n"),
            std::string::npos)
      << said();
  EXPECT_EQ(said().find("status 99"), std::string::npos) << said();
}

namespace {

// A program in fixed form, its lines given from column 8 (or from column 7
// where a line starts with an indicator and a blank).
std::string fixedForm(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& l : lines) text += (l.size() > 1 && l[1] == ' ' ? "      " : "       ") + l + "\n";
  return text;
}

// Whether the process `pid` runs (an orphan killed stays a zombie until it is
// reaped).
bool running(pid_t pid) {
  const std::string stat = testkit::readText("/proc/" + std::to_string(pid) + "/stat");
  const size_t name = stat.rfind(") ");
  return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] != 'Z' && stat[name + 2] != 'X';
}

// Whether `pid` ends within `seconds`; one that does not is stopped, so that
// a failed test leaves nothing running.
bool endsWithin(pid_t pid, int seconds) {
  for (int i = 0; i < seconds * 10 && running(pid); ++i) usleep(100 * 1000);
  if (!running(pid)) return true;
  kill(pid, SIGKILL);
  return false;
}

const std::vector<std::string> kLooper = {
    "IDENTIFICATION DIVISION.",
    "PROGRAM-ID. HAND.",
    "DATA DIVISION.",
    "WORKING-STORAGE SECTION.",
    "01  N PIC 9 VALUE 0.",
    "PROCEDURE DIVISION.",
    "    CALL \"SYSTEM\" USING \"sleep 300 & echo $! > child.pid\".",
    "    CALL \"SYSTEM\" USING \"echo $PPID > main.pid\".",
    "    PERFORM UNTIL N = 1",
    "      CONTINUE",
    "    END-PERFORM.",
    "    STOP RUN.",
};

}  // namespace

// MAIN runs in a process group of its own, and the group goes with the run:
// a command the program started does not outlive the time limit (it held the
// runner's output open), and with no limit a SIGTERM to the runner stops the
// program instead of leaving it looping with its scratch folder gone.
TEST_F(Runner, NothingMainStartedOutlivesTheRun) {
  fs::create_directories(work + "/hand");
  std::ofstream(work + "/hand/HAND.CBL", std::ios::binary) << fixedForm(kLooper);
  auto pidIn = [this](const char* file) { return static_cast<pid_t>(std::stol("0" + testkit::readText(work + "/" + file))); };

  // Under a limit, the output through a pipe: the pipe ends with the run.
  EXPECT_EQ(run("cd " + shellWord(work) + " && { COBRUN_TIME_LIMIT=2 timeout 120 bash " + shellWord(COBRUN_SCRIPT) +
                " " + shellWord(OUTPUT_DIR) + " hand HAND 2>&1; echo $? > status.txt; } | cat > said.txt"),
            "0");
  EXPECT_EQ(testkit::readText(work + "/status.txt"), "124\n") << said();
  ASSERT_GT(pidIn("child.pid"), 0) << said();
  EXPECT_TRUE(endsWithin(pidIn("child.pid"), 5)) << "the command the program started still runs";

  // No limit, and the runner stopped.
  fs::remove(work + "/child.pid");
  fs::remove(work + "/main.pid");
  EXPECT_EQ(run("cd " + shellWord(work) + " && { COBRUN_TIME_LIMIT=0 bash " + shellWord(COBRUN_SCRIPT) + " " +
                shellWord(OUTPUT_DIR) + " hand HAND > said.txt 2>&1 & runner=$!; " +
                "n=0; while [ ! -s main.pid ] && [ $n -lt 600 ]; do sleep 0.1; n=$((n + 1)); done; " +
                "kill -TERM $runner; wait $runner; }"),
            "143")
      << said();
  ASSERT_GT(pidIn("main.pid"), 0) << said();
  EXPECT_TRUE(endsWithin(pidIn("main.pid"), 5)) << "the program still runs";
  EXPECT_TRUE(endsWithin(pidIn("child.pid"), 5)) << "the command the program started still runs";
}

// Each line of a form the generator never writes is named, with its file and
// line, before the program is compiled and run; no generated program (every
// golden) has one.
TEST_F(Runner, LinesTheGeneratorNeverWritesAreNamed) {
  fs::create_directories(work + "/hand");
  std::ofstream(work + "/hand/HAND.CBL", std::ios::binary) << fixedForm({
      "IDENTIFICATION DIVISION.",           // 1
      "PROGRAM-ID. HAND.",                  // 2
      ">>SOURCE FORMAT FIXED",              // 3
      "PROCEDURE DIVISION.",                // 4
      ">>D DISPLAY \"DEBUG\".",             // 5
      "D    DISPLAY \"DEBUG\".",            // 6
      "    CALL \"SYSTEM\" USING \"true\".",  // 7
      "    COPY \"sub/member.cpy\".",       // 8
      "    COPY MEMBER OF LIB.",            // 9
      "*   CALL \"SYSTEM\" COPY \"a/b\".",   // 10, a comment
      "    DISPLAY \"COPY A.B CALL 'SYSTEM'\".",  // 11, a literal
      "    COPY UQKAHAS2.",                 // 12, as generated
      "    STOP RUN.",
  });
  cobrun({"hand", "HAND"});
  for (const std::string& line : {
           std::string("hand/HAND.CBL line 3: the compiler directive >>SOURCE"),
           std::string("hand/HAND.CBL line 5: the compiler directive >>D"),
           std::string("hand/HAND.CBL line 6: a debugging line (D in column 7)"),
           std::string("hand/HAND.CBL line 7: a CALL of the system routine SYSTEM"),
           std::string("hand/HAND.CBL line 8: a COPY of a member named by a path"),
           std::string("hand/HAND.CBL line 9: a COPY of a member from the library LIB"),
       })
    EXPECT_TRUE(saidLine("cobrun: " + line + ", which the generator never writes")) << line << "\n" << said();
  for (const char* line : {"line 10:", "line 11:", "line 12:"}) EXPECT_EQ(said().find(line), std::string::npos) << said();
  EXPECT_TRUE(saidLine("cobrun: the programs hold lines the generator never writes: the run is not that of the "
                       "generated programs"))
      << said();

  // The goldens: each folder of programs, stopped right after the check by a
  // binding that is no binding.
  std::set<std::string> folders;
  for (const auto& entry : fs::recursive_directory_iterator(GOLDEN_DIR))
    if (entry.path().extension() == ".CBL") folders.insert(entry.path().parent_path().string());
  ASSERT_FALSE(folders.empty());
  for (const std::string& folder : folders) {
    std::string main;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".CBL") main = entry.path().stem().string();
    SCOPED_TRACE(folder + " " + main);
    EXPECT_EQ(cobrun({folder, main, "NOBINDING"}), "2") << said();
    EXPECT_EQ(said().find("never writes"), std::string::npos) << said();
  }
}

// An input left unbound whose file is not in the current folder is refused
// as one bound to a missing file is, naming it: the run would read no record
// and end with 0. Its file there is read as a bound one is.
TEST_F(Runner, AnInputLeftUnboundIsRefusedWhereItsFileIsMissing) {
  EXPECT_EQ(cobrun({"gen", "ORDRUN", "ACCEPTED=accepted.dat", "QYWPRINT=print.dat"}), "2") << said();
  EXPECT_TRUE(saidLine("cobrun: ORDERS (not bound, so the file ORDERS here): does not exist, and the programs only "
                       "read ORDERS"))
      << said();
  EXPECT_FALSE(fs::exists(work + "/accepted.dat"));
  EXPECT_FALSE(fs::exists(work + "/print.dat"));

  fs::copy_file(work + "/orders.dat", work + "/ORDERS");
  EXPECT_EQ(cobrun({"gen", "ORDRUN", "ACCEPTED=accepted.dat", "QYWPRINT=print.dat"}), "0") << said();
  EXPECT_EQ(testkit::readText(work + "/accepted.dat"), "A0000001NORTH       00000000300");
}

// The runner killed outright (kill -9) takes its whole run with it at once:
// the program, the command it started and every process the runner started
// for the run; none waits for the time limit to signal what was the run's.
TEST_F(Runner, NothingOfARunOutlivesItsRunnerKilledOutright) {
  fs::create_directories(work + "/hand");
  fs::create_directories(work + "/tmp");
  std::ofstream(work + "/hand/HAND.CBL", std::ios::binary) << fixedForm(kLooper);
  EXPECT_EQ(run("cd " + shellWord(work) + " && { TMPDIR=" + shellWord(work + "/tmp") +
                " COBRUN_TIME_LIMIT=300 bash " + shellWord(COBRUN_SCRIPT) + " " + shellWord(OUTPUT_DIR) +
                " hand HAND > said.txt 2>&1 & runner=$!; " +
                "n=0; while [ ! -s main.pid ] && [ $n -lt 600 ]; do sleep 0.1; n=$((n + 1)); done; " +
                "cat /proc/$runner/task/*/children > started.txt; kill -KILL $runner; wait $runner; }"),
            "137")
      << said();
  std::vector<pid_t> started;
  {
    std::istringstream in(testkit::readText(work + "/started.txt"));
    for (long pid; in >> pid;) started.push_back(static_cast<pid_t>(pid));
  }
  EXPECT_FALSE(started.empty()) << "the runner had started nothing";
  for (const pid_t pid : started) EXPECT_TRUE(endsWithin(pid, 5)) << "process " << pid << " of the run still runs";
  const auto pidIn = [this](const char* file) {
    return static_cast<pid_t>(std::stol("0" + testkit::readText(work + "/" + file)));
  };
  ASSERT_GT(pidIn("main.pid"), 0) << said();
  EXPECT_TRUE(endsWithin(pidIn("main.pid"), 5)) << "the program still runs";
  ASSERT_GT(pidIn("child.pid"), 0) << said();
  EXPECT_TRUE(endsWithin(pidIn("child.pid"), 5)) << "the command the program started still runs";
}

// Runs that share one COBRUN_COMPILED folder take turns: runs started
// together with one new folder each compile, keep and run the programs, say
// nothing but that they wait, and post their orders once; a run of other
// programs waits for the run of the programs kept there to end before it
// puts its own in their place.
TEST_F(Runner, RunsThatShareTheCompiledProgramsTakeTurns) {
  const std::string runner = "bash " + shellWord(COBRUN_SCRIPT) + " " + shellWord(OUTPUT_DIR);
  const auto inFolder = [&](const std::string& folder, const std::string& env, const std::string& args) {
    return "(cd " + folder + " && " + env + " timeout 170 " + runner + " " + args + " > said.txt 2>&1; echo $? > status.txt)";
  };
  const std::string orders = testkit::readText(work + "/orders.dat");
  const std::string ordrun = "../gen ORDRUN ORDERS=orders.dat ACCEPTED=accepted.dat QYWPRINT=print.dat";
  const std::vector<std::string> folders = {"a", "b", "c", "d"};
  for (const char* round : {"1", "2", "3"}) {
    SCOPED_TRACE(std::string("round ") + round);
    const std::string kept = work + "/kept" + round;
    std::string together;
    for (const std::string& folder : folders) {
      fs::remove_all(work + "/" + folder);
      fs::create_directories(work + "/" + folder);
      std::ofstream(work + "/" + folder + "/orders.dat", std::ios::binary) << orders;
      together += inFolder(folder, "COBRUN_COMPILED=" + shellWord(kept), ordrun) + " & ";
    }
    EXPECT_EQ(run("cd " + shellWord(work) + " && { " + together + "wait; }"), "0");
    for (const std::string& folder : folders) {
      const std::string at = work + "/" + folder;
      SCOPED_TRACE(folder);
      std::string said = testkit::readText(at + "/said.txt"), other;
      std::istringstream lines(said);
      for (std::string line; std::getline(lines, line);)
        if (line.rfind("cobrun: waiting for ", 0) != 0) other += line + "\n";
      EXPECT_EQ(testkit::readText(at + "/status.txt"), "0\n") << said;
      EXPECT_EQ(other, "");
      EXPECT_EQ(testkit::readText(at + "/accepted.dat"), "A0000001NORTH       00000000300");
      EXPECT_FALSE(testkit::readText(at + "/print.dat").empty());
      EXPECT_EQ(testkit::readText(at + "/print.dat"), testkit::readText(work + "/a/print.dat"));
    }
  }

  // The looper keeps the folder's programs running until its limit; the
  // orders run, started meanwhile, waits for it, then runs its own.
  fs::create_directories(work + "/hand");
  std::ofstream(work + "/hand/HAND.CBL", std::ios::binary) << fixedForm(kLooper);
  fs::remove_all(work + "/a");
  fs::create_directories(work + "/a");
  std::ofstream(work + "/a/orders.dat", std::ios::binary) << orders;
  const std::string env = "COBRUN_COMPILED=" + shellWord(work + "/kept1");
  EXPECT_EQ(run("cd " + shellWord(work) + " && { " + inFolder(".", env + " COBRUN_TIME_LIMIT=4", "hand HAND") +
                " & n=0; while [ ! -s main.pid ] && [ $n -lt 1200 ]; do sleep 0.1; n=$((n + 1)); done; " +
                inFolder("a", env, ordrun) + "; wait; }"),
            "0");
  EXPECT_EQ(testkit::readText(work + "/status.txt"), "124\n") << said();
  EXPECT_EQ(testkit::readText(work + "/a/status.txt"), "0\n") << testkit::readText(work + "/a/said.txt");
  EXPECT_NE(testkit::readText(work + "/a/said.txt")
                .find("cobrun: waiting for the runs of the programs kept in " + work + "/kept1 to end, to keep these "
                      "there instead (COBRUN_COMPILED)\n"),
            std::string::npos)
      << testkit::readText(work + "/a/said.txt");
  EXPECT_EQ(testkit::readText(work + "/a/accepted.dat"), "A0000001NORTH       00000000300");
}

// Programs of a target the stand-ins do not serve are refused before any is
// compiled, naming the target, and not run into an error of their own.
TEST_F(Runner, ProgramsOfATargetThatDoesNotRunHereAreRefused) {
  const struct {
    int target;
    const char* named;
  } cases[] = {{1, "target 1 (ZORBMP)"}, {3, "target 3 (KROTOVA)"}, {17, "target 17 (JWBATCH)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.named);
    const std::string gen = "gen" + std::to_string(c.target);
    ASSERT_EQ(uqkrtstest::generate(work, EXAMPLE_DIR, work + "/" + gen, c.target, "--application ORDRUN"), "");
    EXPECT_EQ(cobrun({gen, "ORDRUN", "ORDERS=orders.dat", "ACCEPTED=accepted.dat", "QYWPRINT=print.dat"}), "2")
        << said();
    EXPECT_TRUE(saidLine(std::string("cobrun: ORDRUN is a program of ") + c.named +
                         ": only the programs of targets 4 (KROBATCH) and 7 (YULBATCH) run here; generate it with "
                         "--target 4 or 7"))
        << said();
    EXPECT_FALSE(fs::exists(work + "/accepted.dat"));
  }
  EXPECT_EQ(cobrun({"gen", "ORDRUN", "ORDERS=orders.dat", "ACCEPTED=accepted.dat", "QYWPRINT=print.dat"}), "0")
      << said();
}

// A signal that stops a generated program ends the run as shells end a
// command a signal stopped (128 and the signal's number), not with the number
// alone, which reads as the program's return code (1 for SIGHUP, 2 for
// SIGINT: the runner's own codes for a program that does not compile and a
// wrong command line).
TEST(RunnerSignals, ASignalThatStopsTheProgramEndsTheRunAsInAShell) {
  const uqkrtstest::ScratchFolder scratch{"runnersignals"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = work + "/parts";
  fs::create_directories(parts);
  std::ofstream(parts + "/parts.esf", std::ios::binary)
      << ":QYWE 440\n"
         ":APPL NAME=LOOPRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=LWS\n"
         ":MAINFUN NAME=L-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
         ":RECORD NAME=LWS ORG=WORKSTOR\n"
         ":RECDITEM NAME=L-N LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
         ":ERECORD.\n"
         ":FUNC NAME=L-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\nWHILE L-N = 0;\n  L-N = 0;\nEND;\n:EBEFORE.\n"
         ":EFUNC.\n";
  std::ofstream(parts + "/control.txt", std::ios::binary) << "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n";
  std::ofstream(parts + "/structure.txt", std::ios::binary) << "LOOPRUN 1 Function L-MAIN\n";
  ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/gen", 4, "--application LOOPRUN"), "");
  const struct {
    const char* signal;
    const char* status;
    const char* line;
  } cases[] = {{"TERM", "143", "cobrun: LOOPRUN was stopped by signal 15"},
               {"HUP", "129", "cobrun: LOOPRUN was stopped by signal 1"},
               {"INT", "130", "cobrun: LOOPRUN was stopped by signal 2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    // The program is the guard's child; it has set up the services once it
    // has run a moment.
    const std::string status =
        run("cd " + shellWord(work) + " && { COBRUN_TIME_LIMIT=120 bash " + shellWord(COBRUN_SCRIPT) + " " +
            shellWord(OUTPUT_DIR) + " gen LOOPRUN > said.txt 2>&1 & runner=$!; program=; n=0; " +
            "while [ -z \"$program\" ] && [ $n -lt 1200 ]; do sleep 0.1; n=$((n + 1)); " +
            "guard=$(pgrep -P $runner -x cobrunguard); [ -n \"$guard\" ] && program=$(pgrep -P $guard); done; " +
            "sleep 1; kill -" + c.signal + " $program; wait $runner; }");
    const std::string said = testkit::readText(work + "/said.txt");
    EXPECT_EQ(status, c.status) << said;
    EXPECT_NE(said.find(std::string(c.line) + "\n"), std::string::npos) << said;
  }
}
