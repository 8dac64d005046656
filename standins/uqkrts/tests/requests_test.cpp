// The run-time stand-ins' answers to requests beyond the file services,
// called as the generated programs call them (the stand-in copy members,
// cobc, the library preloaded): the fold service folds a name to capitals, as
// many bytes as it is told, and a service or a numeric request the stand-ins
// do not serve ends the run with a line naming it and the place it was asked
// in.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace {

using uqkrtstest::run;
using uqkrtstest::shellWord;

// The request is chosen by the command line: FOLD, SERVICE n (a service
// number of the control block's request block) or NUMERIC n (a request of the
// numeric service). Each shows what it left, and whether the run is to end.
constexpr const char* kProgram = R"(       IDENTIFICATION DIVISION.
       PROGRAM-ID. REQSVC.
       DATA DIVISION.
       WORKING-STORAGE SECTION.
           COPY UQKRHRTS.
           COPY UQKSHNUM.
       01  ARGS        PIC X(20).
       01  KIND        PIC X(8).
       01  NUMBER-TEXT PIC X(4).
       01  DEST-NAME   PIC X(12).
       01  NUM-ITEM    PIC S9(5).
       01  CHA-ITEM    PIC X(5).
       PROCEDURE DIVISION.
           CALL "UQKRSINT" USING QYWRTS-CONTROL-BLOCK
           MOVE "ASKING" TO QYWRTS-PRC-NAME
           MOVE "EXECUTE" TO QYWRTS-PRC-OPT
           MOVE "REQSVC" TO QYWRTS-PGM-NAME
           ACCEPT ARGS FROM COMMAND-LINE
           UNSTRING ARGS DELIMITED BY " " INTO KIND NUMBER-TEXT
           EVALUATE KIND
             WHEN "FOLD"
               MOVE "prt-Dest.x9z" TO DEST-NAME
               MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM
               MOVE 8 TO QYWRTS-FLD-BYTES
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-FLD-REQUEST-BLOCK
                                     DEST-NAME
               DISPLAY "folded '" DEST-NAME "'"
             WHEN "SERVICE"
               MOVE FUNCTION NUMVAL(NUMBER-TEXT) TO QYWRTS-SVCS-NUM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-REQUEST-BLOCK
             WHEN "NUMERIC"
               MOVE FUNCTION NUMVAL(NUMBER-TEXT) TO QYWRTS-NUM-SVCS-NUM
               MOVE LENGTH OF NUM-ITEM TO QYWRTS-NUM-IN-LEN
               MOVE LENGTH OF CHA-ITEM TO QYWRTS-NUM-OUT-LEN
               MOVE "12" TO CHA-ITEM
               CALL "UQKRSVCS" USING QYWRTS-CONTROL-BLOCK
                                     QYWRTS-NUM-REQUEST-BLOCK
                                     NUM-ITEM CHA-ITEM
           END-EVALUATE
           IF QYWRTS-TERMINATE
             DISPLAY "terminate"
           END-IF
           STOP RUN.
)";

class Requests : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    scratch_ = new uqkrtstest::ScratchFolder("uqkrtsreq");
    std::ofstream(scratch_->path + "/REQSVC.cbl") << kProgram;
    compiled_ = run("cd " + shellWord(scratch_->path) + " && cobc -x -std=default -I " +
                    shellWord(std::string(OUTPUT_DIR) + "/cobccheck-copybooks") + " REQSVC.cbl > cobc.txt 2>&1");
  }
  static void TearDownTestSuite() {
    delete scratch_;
    scratch_ = nullptr;
  }
  void SetUp() override {
    ASSERT_FALSE(scratch_->path.empty()) << "no scratch folder";
    ASSERT_EQ(compiled_, "0") << testkit::readText(scratch_->path + "/cobc.txt");
  }

  // What the program shows for the request `args`; it always ends with 0.
  std::string shown(const std::string& args) {
    const std::string& work = scratch_->path;
    EXPECT_EQ(run("cd " + shellWord(work) + " && COB_LIBRARY_PATH=" + shellWord(OUTPUT_DIR) +
                  " COB_PRE_LOAD=libuqkrts ./REQSVC " + args + " > run.txt 2>&1"),
              "0");
    return testkit::readText(work + "/run.txt");
  }

  static uqkrtstest::ScratchFolder* scratch_;
  static std::string compiled_;
};
uqkrtstest::ScratchFolder* Requests::scratch_ = nullptr;
std::string Requests::compiled_;

}  // namespace

// The bytes it is told, and no more, are folded; the run goes on.
TEST_F(Requests, TheFoldServiceFoldsToCapitals) { EXPECT_EQ(shown("FOLD"), "folded 'PRT-DEST.x9z'\n"); }

// Services the stand-ins have no answer for: one of the numbered services
// that no batch program here asks for, a number beyond them, and requests of
// the numeric service beyond its three.
TEST_F(Requests, AServiceNotServedEndsTheRunNamingIt) {
  const struct {
    const char* args;
    const char* line;
  } cases[] = {
      {"SERVICE 14", "service 14 is not stood in"},
      {"SERVICE 99", "service 99 is not stood in"},
      {"NUMERIC 4", "numeric service 4 is not stood in"},
      {"NUMERIC 0", "numeric service 0 is not stood in"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    // The line names the service, then where it was asked (the process and
    // the program), as the stand-ins' other ends of a run do.
    const std::string said = shown(c.args);
    EXPECT_EQ(said.rfind(std::string("uqkrts: ") + c.line + ": the run ends", 0), 0u) << said;
    const std::string line = said.substr(0, said.find('\n'));
    EXPECT_NE(line.find("ASKING"), std::string::npos) << said;
    EXPECT_NE(line.find("REQSVC"), std::string::npos) << said;
    EXPECT_NE(said.find("\nterminate\n"), std::string::npos) << said;
  }
}

// Where only the process is known, the line names the generated program's
// line that called the service, as the runner's line list maps the lines of
// the program cobc compiled (here each line N to N + 500).
TEST(RequestsPlaced, AServiceNotServedNamesTheLineThatCalledIt) {
  const uqkrtstest::ScratchFolder scratch("uqkrtsreqline");
  ASSERT_FALSE(scratch.path.empty());
  const std::string& work = scratch.path;
  std::ofstream(work + "/REQSVC.cbl") << kProgram;
  // The line of the call the request SERVICE makes.
  const std::string text = kProgram;
  const size_t call = text.find("CALL \"UQKRSVCS\"", text.find("WHEN \"SERVICE\""));
  ASSERT_NE(call, std::string::npos);
  const long callLine = 1 + static_cast<long>(std::count(text.begin(), text.begin() + static_cast<long>(call), '\n'));
  ASSERT_EQ(run("mkdir -p " + shellWord(work + "/lines")), "0");
  {
    std::ofstream lines(work + "/lines/REQSVC");
    for (long n = 1; n <= 80; ++n) lines << n + 500 << "\n";
  }
  // The runs' checks make cobc keep the line of each statement.
  ASSERT_EQ(run("cd " + shellWord(work) + " && cobc -x -std=default -fec=EC-BOUND-SUBSCRIPT -I " +
                shellWord(std::string(OUTPUT_DIR) + "/cobccheck-copybooks") + " REQSVC.cbl > cobc.txt 2>&1"),
            "0")
      << testkit::readText(work + "/cobc.txt");
  for (const bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "the lines listed" : "no list of lines");
    EXPECT_EQ(run("cd " + shellWord(work) + " && " + (listed ? "UQKRTS_LINES=" + shellWord(work + "/lines") + " " : "") +
                  "COB_LIBRARY_PATH=" + shellWord(OUTPUT_DIR) + " COB_PRE_LOAD=libuqkrts ./REQSVC SERVICE 0 > run.txt 2>&1"),
              "0");
    const std::string said = testkit::readText(work + "/run.txt");
    const std::string line = "uqkrts: service 0 is not stood in: the run ends, in ASKING of REQSVC" +
                             (listed ? ", at line " + std::to_string(callLine + 500) + " of REQSVC.CBL" : std::string()) +
                             "\nterminate\n";
    EXPECT_EQ(said, line);
  }
}
