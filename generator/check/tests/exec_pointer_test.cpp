// Two edits of the check whose loss a whole program would hide: an EXEC block
// that never ends reaches cobc as written, so cobc names it instead of the
// filter turning the rest of the program into a comment; and the number that
// redefines a pointer is read as this host's 8-byte number, so that the
// address arithmetic the mapping services program does on it lands where the
// program means.
#include "cobccheck.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "detached_start.h"

using namespace cobccheck;

namespace {

std::string a(const std::string& t) { return std::string(7, ' ') + t; }
std::string b(const std::string& t) { return std::string(11, ' ') + t; }

bool haveCobc() { return !platform::findOnPath("cobc").empty(); }

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A program of the working storage `storage`, the linkage section `linkage`
// (none when empty) and the statements `procedure`, the runtime names a
// program is owed declared so that no other edit is made.
std::string program(const std::vector<std::string>& storage, const std::vector<std::string>& linkage,
                    const std::vector<std::string>& procedure) {
  std::vector<std::string> lines = {a("IDENTIFICATION DIVISION."), a("PROGRAM-ID.    HAND."), a("DATA DIVISION."),
                                    a("WORKING-STORAGE SECTION."),
                                    a("01  QYWPROGM                    PIC X(8)."),
                                    a("01  QYWCALLER                   PIC X(8)."),
                                    a("01  QYWFLO-SWITCH               PIC X."),
                                    b("88  QYWFLO-YES VALUE \"Y\"."),
                                    a("01  QYWROUTER                   PIC S9(9) COMP.")};
  lines.insert(lines.end(), storage.begin(), storage.end());
  if (!linkage.empty()) lines.push_back(a("LINKAGE SECTION."));
  lines.insert(lines.end(), linkage.begin(), linkage.end());
  lines.push_back(a("PROCEDURE DIVISION."));
  lines.push_back(a("QYWMAIN SECTION."));
  lines.insert(lines.end(), procedure.begin(), procedure.end());
  lines.push_back(b("GOBACK."));
  std::string text;
  for (const std::string& l : lines) text += l + "\n";
  return text;
}

// The number of the first line of `text` that holds `what`, from 1; 0 when
// none does.
size_t lineOf(const std::string& text, const std::string& what) {
  std::istringstream in(text);
  std::string line;
  for (size_t n = 1; std::getline(in, line); ++n)
    if (line.find(what) != std::string::npos) return n;
  return 0;
}

class ScratchDir : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/execpointerXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

}  // namespace

class UnendedExec : public ScratchDir {};

// A block whose END-EXEC never comes, at the end of the program or before a
// block that has one: the filter leaves the program as written, and cobc's
// messages name the line of the unended EXEC, with every statement after it
// still in the text cobc was given.
TEST_F(UnendedExec, IsLeftForCobcToName) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  const std::vector<std::string> storage = {a("01  QYWI-1                      PIC X.")};
  const struct {
    const char* what;
    std::vector<std::string> procedure;
  } cases[] = {
      {"the last block", {b("MOVE \"A\" TO QYWI-1"), b("EXEC SQL SELECT A INTO :QYWI-1"), b("    FROM T"),
                          b("MOVE \"C\" TO QYWI-1")}},
      {"before a block with its END-EXEC",
       {b("MOVE \"A\" TO QYWI-1"), b("EXEC SQL SELECT A INTO :QYWI-1"), b("    FROM T"), b("MOVE \"C\" TO QYWI-1"),
        b("EXEC SQL COMMIT END-EXEC")}},
      {"before a block on its own line",
       {b("EXEC SQL SELECT A INTO :QYWI-1 FROM T EXEC SQL COMMIT END-EXEC"), b("MOVE \"C\" TO QYWI-1")}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = program(storage, {}, c.procedure);
    EXPECT_EQ(filterExec(text), text);
    EXPECT_EQ(prepare(text, 4).edits, std::vector<std::string>{});
    const CobcResult r = check(text, 4, dir_, "UNENDED");
    EXPECT_FALSE(r.passed) << r.source;
    EXPECT_EQ(r.source, text);
    const std::string where = "UNENDED.cbl:" + std::to_string(lineOf(text, "EXEC SQL SELECT")) + ": ";
    EXPECT_NE(r.output.find(where), std::string::npos) << where << "\n" << r.output;
    EXPECT_NE(r.output.find("EXEC"), std::string::npos) << r.output;
  }
}

// The ended blocks before an unended one are filtered as always; from the
// unended one on, nothing is.
TEST(UnendedExecFilter, BlocksBeforeItAreFiltered) {
  const std::vector<std::string> procedure = {b("EXEC SQL COMMIT END-EXEC"), b("EXEC SQL SELECT A INTO :B"),
                                              b("MOVE 1 TO B"), b("EXEC SQL COMMIT END-EXEC")};
  const std::string text = program({a("01  B PIC 9.")}, {}, procedure);
  const std::string filtered = filterExec(text);
  EXPECT_EQ(lineOf(filtered, "EXEC SQL COMMIT"), lineOf(text, "EXEC SQL SELECT") + 2);
  EXPECT_EQ(lineOf(filtered, "CONTINUE"), lineOf(text, "EXEC SQL COMMIT"));
  EXPECT_NE(lineOf(filtered, "MOVE 1 TO B"), 0u);
  EXPECT_EQ(prepare(text, 4).edits, std::vector<std::string>{"1 EXEC SQL block replaced by CONTINUE"});
}

class PointerNumber : public ScratchDir {};

// The mapping services program walks its print lines by adding a line's
// length to the number that redefines the line pointer. Here the pointer
// addresses the first of three rows, the number is raised by one row's
// length, and the row the pointer then addresses is shown: the second. Read
// as the targets' 4-byte number, the sum would land on other bytes of the
// 8-byte pointer, and the row shown would be another or the run would crash.
TEST_F(PointerNumber, AddressArithmeticReachesTheNextRow) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  for (const char* picture : {"PIC 9(9) COMP", "PIC S9(9) COMP"}) {
    SCOPED_TRACE(picture);
    const std::string text =
        program({a("01  QYWROWS                     PIC X(12) VALUE \"ONE TWO SIX \"."),
                 a("01  QYWLINE-PTR                 USAGE IS POINTER."),
                 a("01  QYWLINE-PTR-NUM REDEFINES QYWLINE-PTR"), b(std::string(picture) + ".")},
                {a("01  QYWLINE                     PIC X(4).")},
                {b("SET QYWLINE-PTR TO ADDRESS OF QYWROWS"), b("COMPUTE QYWLINE-PTR-NUM = QYWLINE-PTR-NUM + 4"),
                 b("SET ADDRESS OF QYWLINE TO QYWLINE-PTR"), b("DISPLAY \"ROW \" QYWLINE")});
    const Prepared prepared = prepare(text, 4);
    const std::string native = picture[4] == 'S' ? "PIC S9(18) COMP-5" : "PIC 9(18) COMP-5";
    EXPECT_EQ(prepared.edits, std::vector<std::string>{"QYWLINE-PTR-NUM: " + std::string(picture) + " read as " +
                                                        native + ", the number of a pointer of this host"});
    std::ofstream(dir_ + "/PTRNUM.cbl", std::ios::binary) << prepared.text;
    const std::string at = "cd '" + dir_ + "' && ";
    ASSERT_EQ(std::system((at + "timeout 120 cobc -x -std=default -o ptrnum PTRNUM.cbl > cobc.txt 2>&1").c_str()), 0)
        << readFile(dir_ + "/cobc.txt");
    const int status = std::system((at + "timeout 60 ./ptrnum > run.txt 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(dir_ + "/run.txt");
    EXPECT_EQ(readFile(dir_ + "/run.txt"), "ROW TWO \n");
  }
}
