// The statements of a batch application's main-function entry, generated for
// both batch targets, compiled with cobc and run against the run-time
// stand-ins. They run after the main process has ended; each process or
// statement group they name runs once and the entry goes on with its next
// statement, with the working storage as the process left it. A process
// that leaves its chain with QYWFLO leaves the entry's statements too. Every
// step writes a record of OUTF: a key, a text and the working-storage
// counter, so that a step run twice, run out of turn or not at all shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace {

const char kParts[] =
    ":QYWE 440\n"
    ":APPL NAME=EAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=EWS\n"
    ":MAINFUN NAME=E-MAIN.\n"
    "E-K = 'E1';\n"
    "E-SHOW();\n"
    "E-K = 'E2';\n"
    "E-V = 'NEXT';\n"
    "E-ADD();\n"
    "E-GRP();\n"
    "E-K = 'E3';\n"
    "E-SHOW();\n"
    "E-K = 'E4';\n"
    "E-FLO();\n"
    "E-K = 'NO';\n"
    "E-ADD();\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=EWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":ERECORD.\n"
    ":RECORD NAME=EOUT ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=E-K LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
    ":RECDITEM NAME=E-V LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=E-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":ERECORD.\n"
    ":FUNC NAME=E-MAIN OPTION=EXECUTE\n:BEFORE.\n"
    "W-N = 5;\nE-K = 'M0';\nE-V = 'MAIN';\nE-ADD();\n"
    ":EBEFORE.\n:EFUNC.\n"
    ":FUNC NAME=E-ADD OPTION=ADD OBJECT=EOUT\n:BEFORE.\nE-N = W-N;\n:EBEFORE.\n:EFUNC.\n"
    ":FUNC NAME=E-SHOW OPTION=EXECUTE\n:BEFORE.\n"
    "W-N = W-N + 1;\nE-V = 'SHOW';\nE-ADD();\n"
    ":EBEFORE.\n:EFUNC.\n"
    ":FUNC NAME=E-FLO OPTION=EXECUTE\n:BEFORE.\n"
    "E-V = 'FLO';\nE-ADD();\nQYWFLO;\nE-V = 'LATE';\nE-ADD();\n"
    ":EBEFORE.\n:EFUNC.\n"
    ":GROUP NAME=E-GRP\n:STMTS.\n"
    "W-N = W-N * 2;\nE-K = 'G1';\nE-V = 'GRP';\nE-ADD();\n"
    ":ESTMTS.\n:EGROUP.\n";

const char kStructure[] =
    "EAPP 1 Function E-MAIN\nEAPP 2 Function E-ADD\nEAPP 2 Function E-SHOW\nEAPP 3 Function E-ADD\n"
    "EAPP 2 Function E-FLO\nEAPP 3 Function E-ADD\n";

std::string control(int target) {
  return "targSys = " + std::to_string(target) +
         "\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
         "symParms\n  QYWENV = " +
         (target == 7 ? "YULBATCH" : "KROBATCH") +
         "\nfileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
}

// The records of 9 bytes OUTF receives: the main process's, then the
// entry's steps in turn; E-FLO's QYWFLO leaves the entry after E-FLO's
// first record.
const char* const kRecords[] = {"M0MAIN005", "E1SHOW006", "E2NEXT006", "G1GRP 012",
                                "E3SHOW013", "E4FLO 013"};

TEST(RunMainFunctionEntry, ANamedProcessRunsOnceAndTheEntryGoesOn) {
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    uqkrtstest::ScratchFolder work("mainentry");
    ASSERT_FALSE(work.path.empty());
    std::ofstream(work.path + "/parts.esf", std::ios::binary) << kParts;
    std::ofstream(work.path + "/control.txt", std::ios::binary) << control(target);
    std::ofstream(work.path + "/structure.txt", std::ios::binary) << kStructure;
    ASSERT_EQ(uqkrtstest::generate(work.path, work.path, work.path + "/gen", target, "--application EAPP"), "");
    ASSERT_EQ(uqkrtstest::cobrun(work.path, "gen", "EAPP", "OUTF=out.dat"), "0")
        << testkit::readText(work.path + "/run.txt");
    std::string expected;
    for (const char* r : kRecords) expected += r;
    EXPECT_EQ(testkit::readText(work.path + "/out.dat"), expected);
  }
}

}  // namespace
