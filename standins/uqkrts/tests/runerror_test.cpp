// The line a run-time error ends the run with names the process of the
// statement that met it, its source line and what the service knows of the
// items, never the last I/O: a batch application scans a file, then moves
// characters that are not a number into a numeric item, in another process
// (RUNERRA) and in the main process right after the scan (RUNERRB).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

const char kParts[] =
    ":QYWE 440\n"
    ":APPL NAME=RUNERRA TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=EWS\n"
    ":MAINFUN NAME=A-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":APPL NAME=RUNERRB TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=EWS\n"
    ":MAINFUN NAME=B-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=EWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-AMOUNT LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=7\n"
    "           DECIMALS=2\n"
    ":RECDITEM NAME=W-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=5\n"
    ":ERECORD.\n"
    ":RECORD NAME=TRANREC ORG=SERIAL FILENAME=TRANF\n"
    ":RECDITEM NAME=T-DATA LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
    ":ERECORD.\n"
    ":FUNC NAME=T-SCAN OPTION=SCAN OBJECT=TRANREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=A-MOVE OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "W-TEXT = ' ';\n"
    "MOVE W-TEXT TO W-AMOUNT;\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=A-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "T-SCAN();\n"
    "A-MOVE();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=B-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "T-SCAN();\n"
    "W-TEXT = '4X';\n"
    "MOVE W-TEXT TO W-AMOUNT;\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = TRANF\n    kind = 3\n";
const char kStructure[] =
    "RUNERRA 1 Function A-MAIN\nRUNERRA 2 Function T-SCAN\nRUNERRA 2 Function A-MOVE\n"
    "RUNERRB 1 Function B-MAIN\nRUNERRB 2 Function T-SCAN\n";

}  // namespace

TEST(RunErrorLine, NamesTheStatementsProcessLineAndValueNotTheLastIo) {
  const uqkrtstest::ScratchFolder scratch{"runerror"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = work + "/parts";
  fs::create_directories(parts);
  std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
  std::ofstream(parts + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
  std::ofstream(work + "/tran.dat", std::ios::binary) << "TRANSACTN1";
  const struct {
    const char* application;
    const char* line;
  } cases[] = {
      {"RUNERRA",
       "uqkrts: the characters \"     \" moved to a numeric item of 7 digits, 2 of them decimals, are not a number: the "
       "run ends, in A-MOVE (line 2) of RUNERRA\n"},
      {"RUNERRB",
       "uqkrts: the characters \"4X   \" moved to a numeric item of 7 digits, 2 of them decimals, are not a number: the "
       "run ends, in B-MAIN (line 3) of RUNERRB\n"},
  };
  for (const int target : {4, 7}) {
    const std::string gen = "gen" + std::to_string(target);
    ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/" + gen, target, "--application RUNERRA --application RUNERRB"),
              "");
    for (const auto& c : cases) {
      SCOPED_TRACE("target " + std::to_string(target) + ": " + c.application);
      // 693, the return code of a run ended on an error, as an exit status.
      EXPECT_EQ(uqkrtstest::cobrun(work, gen, c.application, "TRANF=tran.dat"), "181");
      EXPECT_EQ(testkit::readText(work + "/run.txt"), c.line);
    }
  }
}
