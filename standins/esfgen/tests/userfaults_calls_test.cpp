// esfgen on applications whose statement groups call processes and groups,
// and on the shipped example with one mistake a user makes in its logic: the
// first generate whole programs that cobc accepts, with every section
// reached; each of the others stops with a message of its own that names the
// misspelled name, the process or group and the line.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fixtures.h"
#include "flow.h"
#include "sections.h"
#include "sink.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Every esfgen run of these tests ends within this time or is stopped.
constexpr int kRunSeconds = 120;

struct RunResult {
  int status = -1;  // the exit status; -1 when the run did not end by itself
  std::string out;  // standard output and error
};

class UserFaultsCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/userfaultscallsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work_, ignored);
  }

  std::string write(const std::string& name, const std::string& text) {
    const std::string path = work_ + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Runs esfgen with `args`, its output in a file; stops it when it runs
  // longer than kRunSeconds.
  RunResult esfgen(const std::vector<std::string>& args) {
    RunResult r;
    const std::string log = work_ + "/esfgen.log";
    std::vector<std::string> argv = {ESFGEN_PROGRAM};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> pointers;
    for (std::string& a : argv) pointers.push_back(a.data());
    pointers.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    // A group of its own, so that a stop reaches the cobc runs of --check too.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, pointers[0], &actions, &attributes, pointers.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      r.out = "esfgen could not be started";
      return r;
    }
    int status = 0;
    const time_t deadline = time(nullptr) + kRunSeconds;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && time(nullptr) < deadline) usleep(20000);
    if (ended == 0) {
      kill(-pid, SIGKILL);
      waitpid(pid, &status, 0);
      r.out = testkit::readText(log) + "\n(stopped after " + std::to_string(kRunSeconds) + " seconds)";
      return r;
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = testkit::readText(log);
    return r;
  }

  std::string work_;
};

// ---- statement groups that call processes and groups ----------------------------------

// BUMP-MAIN performs BUMP, the group OUTER and SECOND; OUTER performs BUMP and
// the group INNER, which performs BUMP; SECOND performs OUTER too.
const char* const kGroupCalls = R"(:QYWE 440
:APPL NAME=BRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=BWS
:MAINFUN NAME=BUMP-MAIN.
:EMAINFUN.
:EAPPL.
:RECORD NAME=BWS ORG=WORKSTOR
:RECDITEM NAME=WS-COUNT LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5
:RECDITEM NAME=WS-OUTER LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5
:ERECORD.
:FUNC NAME=BUMP OPTION=EXECUTE
:BEFORE.
WS-COUNT = WS-COUNT + 1;
:EBEFORE.
:EFUNC.
:GROUP NAME=INNER
:STMTS.
BUMP();
:ESTMTS.
:EGROUP.
:GROUP NAME=OUTER
:STMTS.
WS-OUTER = WS-OUTER + 1;
BUMP();
INNER();
:ESTMTS.
:EGROUP.
:FUNC NAME=SECOND OPTION=EXECUTE
:BEFORE.
OUTER();
:EBEFORE.
:EFUNC.
:FUNC NAME=BUMP-MAIN OPTION=EXECUTE
:BEFORE.
SET BWS EMPTY;
BUMP();
OUTER();
SECOND();
:EBEFORE.
:EFUNC.
)";

const char* const kGroupCallsControl = R"(targSys = 4
commentLvl = 1
language = E
targetNLS = 3
math = 1
symParms
  QYWENV = KROBATCH
  QYWGMBR = BRUN
)";

const char* const kGroupCallsStructure = "BRUN 1 Function BUMP-MAIN\nBRUN 2 Function BUMP\nBRUN 2 Function SECOND\n";

// The section of a part, by the comment that names it ("Process BUMP is
// named QYWP-1 in the program"); empty when there is none.
std::string sectionOf(const std::vector<std::string>& lines, const std::string& part) {
  const std::string lead = part + " is named ", tail = " in the program";
  for (const std::string& l : lines) {
    const std::string text = testkit::programText(l);
    const size_t at = text.find(lead);
    if (at != std::string::npos && text.ends_with(tail))
      return text.substr(at + lead.size(), text.size() - tail.size() - at - lead.size());
  }
  return std::string();
}

// Whether section `from` performs section `to`.
bool performs(const std::vector<std::string>& lines, const std::string& from, const std::string& to) {
  for (const std::string& l : testkit::sectionLines(lines, from)) {
    const std::string text = testkit::programText(l);
    const size_t start = text.find_first_not_of(' ');
    if (start != std::string::npos && text.substr(start) == "PERFORM " + to) return true;
  }
  return false;
}

// On both batch targets and an online one the group's section performs what
// the group calls, BUMP's section is entered from the main process and from
// the group, cobc accepts the program whole and every section of the logic is
// reached (on the batch targets every section of the program).
TEST_F(UserFaultsCalls, GroupsThatCallProcessesAndGroupsGenerateWholePrograms) {
  const std::string parts = write("parts.esf", kGroupCalls), control = write("control.txt", kGroupCallsControl),
                    structure = write("structure.txt", kGroupCallsStructure);
  for (const char* target : {"4", "YULBATCH", "3"}) {
    const int number = std::string(target) == "YULBATCH" ? 7 : std::stoi(target);
    SCOPED_TRACE(target);
    const std::string out = work_ + "/out" + target;
    const RunResult r = esfgen({"--out", out, "--control", control, "--structure", structure, "--target", target, "--check",
                          parts});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("check BRUN.CBL: cobc accepts the program"), std::string::npos) << r.out;
    const std::string program = testkit::readText(out + "/BRUN.CBL");
    ASSERT_FALSE(program.empty()) << r.out;
    const std::vector<std::string> lines = testkit::splitLines(program);
    const std::string bump = sectionOf(lines, "Process BUMP"), main = sectionOf(lines, "Process BUMP-MAIN"),
                      second = sectionOf(lines, "Process SECOND"), outer = sectionOf(lines, "Statement group OUTER"),
                      inner = sectionOf(lines, "Statement group INNER");
    for (const std::string* s : {&bump, &main, &second, &outer, &inner}) ASSERT_FALSE(s->empty());
    EXPECT_TRUE(performs(lines, main, bump));
    EXPECT_TRUE(performs(lines, outer, bump));
    EXPECT_TRUE(performs(lines, outer, inner));
    EXPECT_TRUE(performs(lines, inner, bump));
    EXPECT_TRUE(performs(lines, main, outer));
    EXPECT_TRUE(performs(lines, second, outer));
    EXPECT_EQ(testkit::checkFlow(program, number), std::vector<std::string>{});
  }
}

// ---- one mistake in the example's logic ------------------------------------------------

// A process that takes a record parameter, for the mistakes in functions.
const char* const kAddRecord = R"(:FUNC NAME=ADDREC OPTION=EXECUTE
:PARM NAME=ORDWS
           PARMTYPE=RECORD
:BEFORE.
WS-TOTAL = WS-TOTAL + 1;
:EBEFORE.
:EFUNC.
)";

struct Mistake {
  const char* what;
  std::vector<std::pair<std::string, std::string>> edits;  // text of the example, what it becomes
  const char* message;  // the whole message line, without the "0" before it and its line end
};

const std::string kReadLine = "WS-READ = WS-READ + 1;\n";
const std::string kCountLine = "TOTALS.WS-READ = ORDWS.WS-READ;";

const std::vector<Mistake>& mistakes() {
  static const std::vector<Mistake> list = {
      {"a misspelled item",
       {{kReadLine, "WS-READX = WS-READ + 1;\n"}},
       "ZVQ.CG.079.e Process ORD-LINE, line 1: item WS-READX is not defined."},
      {"a misspelled item on both sides of a move",
       {{kReadLine, "WS-READX = WS-READY;\n"}},
       "ZVQ.CG.079.e Process ORD-LINE, line 1: item WS-READY is not defined."},
      {"a misspelled record qualifying an item",
       {{kCountLine, "TOTALS.WS-READ = WSX.WS-READ;"}},
       "ZVQ.CG.079.e Process ORD-MAIN, line 7: record, map or table WSX is not defined."},
      {"a misspelled item of a record",
       {{kCountLine, "TOTALS.WS-READ = ORDWS.WS-READX;"}},
       "ZVQ.CG.088.e Process ORD-MAIN, line 7: record ORDWS has no item WS-READX."},
      {"a misspelled subscript",
       {{":RECDITEM NAME=WS-READ ",
         ":RECDITEM NAME=WS-TAB LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n           OCCURS=5\n"
         ":RECDITEM NAME=WS-IX LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n:RECDITEM NAME=WS-READ "},
        {kReadLine, kReadLine + "WS-TAB[WS-IXX] = 1;\n"}},
       "ZVQ.CG.079.e Process ORD-LINE, line 2: subscript item WS-IXX is not defined."},
      {"a misspelled call",
       {{"  ACC-WRITE();", "  ACC-WRITEX();"}},
       "ZVQ.CG.081.e Process ORD-LINE, line 7: ACC-WRITEX is no process, function or statement group."},
      {"a misspelled item after the I/O",
       {{"ACC-VALUE = WS-VALUE;\n:EBEFORE.\n", "ACC-VALUE = WS-VALUE;\n:EBEFORE.\n:AFTER.\nWS-READ = 1;\nWS-READY = 2;\n:EAFTER.\n"}},
       "ZVQ.CG.079.e Process ACC-WRITE, line 2 after the I/O: item WS-READY is not defined."},
      {"a misspelled table column",
       {{"WS-REGION-NAME REGION-NAME;", "WS-REGION-NAME REGION-NAMEX;"}},
       "ZVQ.CG.088.e Process ORD-LINE, line 3: table REGIONS has no item REGION-NAMEX."},
      {"a process where an item must stand",
       {{"WS-VALUE = ORD-QTY * ORD-PRICE;", "WS-VALUE = ORD-QTY * ORD-LINE;"}},
       "ZVQ.CG.082.e Process ORD-LINE, line 4: process ORD-LINE is no item."},
      {"a misspelled record of a transfer",
       {{kReadLine, kReadLine + "XFER ORDNEXT ORDWSX;\n"}},
       "ZVQ.CG.079.e Process ORD-LINE, line 2: record ORDWSX is not defined."},
      {"a misspelled map of a transfer",
       {{kReadLine, kReadLine + "XFER ORDNEXT ORDWS TOTALSX;\n"}},
       "ZVQ.CG.079.e Process ORD-LINE, line 2: map TOTALSX of map group ORDGRP is not defined."},
      {"a misspelled record of a transfer to a program",
       {{kReadLine, kReadLine + "DXFR ORDNEXT ORDWSX;\n"}},
       "ZVQ.CG.079.e Process ORD-LINE, line 2: record ORDWSX is not defined."},
      {"an item written by AUDIT",
       {{kReadLine, kReadLine + "CALL AUDIT WS-READ;\n"}},
       "ZVQ.CG.082.e Process ORD-LINE, line 2: item WS-READ is no record, which CALL AUDIT writes."},
      {"a value returned by a process that returns none",
       {{kReadLine, kReadLine + "QYWRTN(WS-READ);\n"}},
       "ZVQ.CG.082.e Process ORD-LINE, line 2: QYWRTN names a value to return, but the process returns none."},
      {"a map passed to a function",
       {{":FUNC NAME=ORD-LINE", std::string(kAddRecord) + ":FUNC NAME=ORD-LINE"},
        {kReadLine, kReadLine + "ADDREC(TOTALS);\n"}},
       "ZVQ.CG.082.e Process ORD-LINE, line 2: map TOTALS cannot be an argument of ADDREC."},
      {"a record parameter that names no record",
       {{":FUNC NAME=ORD-LINE", std::string(kAddRecord) + ":FUNC NAME=ORD-LINE"},
        {":PARM NAME=ORDWS\n", ":PARM NAME=ORDWSX\n"},
        {kReadLine, kReadLine + "ADDREC(ORDWS);\n"}},
       "ZVQ.CG.079.e Process ADDREC: record ORDWSX is not defined."},
      {"a main function that names no process",
       {{":MAINFUN NAME=ORD-MAIN.", ":MAINFUN NAME=ORD-MAINX."}},
       "ZVQ.CG.079.e Application ORDRUN: process ORD-MAINX is not defined."},
      {"a misspelled process a FIND goes on with",
       {{kReadLine, kReadLine + "FIND ORD-REGION REGIONS ACC-WRITEX SHOW-TOTALS;\n"}},
       "ZVQ.CG.081.e Process ORD-LINE, line 2: ACC-WRITEX is no process, function or statement group."},
  };
  return list;
}

// Each mistake stops the generation (exit 1) with its own message, which
// names the misspelled name and where it stands; nothing is written and no
// message calls the user's mistake an internal error.
TEST_F(UserFaultsCalls, EachMistakeInTheLogicIsToldAtItsPlace) {
  const std::string example = ESFGEN_EXAMPLE_DIR;
  const std::string parts = testkit::readText(example + "/parts.esf");
  ASSERT_FALSE(parts.empty());
  for (const Mistake& m : mistakes()) {
    SCOPED_TRACE(m.what);
    std::string changed = parts;
    for (const auto& [from, to] : m.edits) {
      const size_t at = changed.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      changed.replace(at, from.size(), to);
    }
    const std::string out = work_ + "/out";
    const RunResult r = esfgen({"--out", out, "--control", example + "/control.txt", "--structure",
                          example + "/structure.txt", write("parts.esf", changed)});
    EXPECT_EQ(r.status, 1) << r.out;
    EXPECT_NE(r.out.find("esfgen: import of " + work_ + "/parts.esf: run code 0,"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n0" + std::string(m.message) + "\r\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" 0 files written"), std::string::npos) << r.out;
  }
}

// A misspelled call in a statement group names the group and its line.
TEST_F(UserFaultsCalls, AMisspelledCallInAGroupNamesTheGroup) {
  std::string parts = kGroupCalls;
  parts.replace(parts.find("INNER();"), 8, "INNERX();");
  const RunResult r = esfgen({"--out", work_ + "/out", "--control", write("control.txt", kGroupCallsControl), "--structure",
                        write("structure.txt", kGroupCallsStructure), write("parts.esf", parts)});
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_NE(r.out.find("\n0ZVQ.CG.081.e Statement group OUTER, line 3: INNERX is no process, function or statement "
                       "group.\r\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(r.out.find("Internal"), std::string::npos) << r.out;
}

}  // namespace
