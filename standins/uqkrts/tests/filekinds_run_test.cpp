// Serial and indexed files of kind 12, allocated at run time under either
// COBOL option, run on both batch targets: KIND12 scans a serial file to its
// end, adds two customers to an indexed file in reverse order, looks up one
// of them and one that is not there, and appends a record to the serial file
// it scanned. OUTF holds a record of a tag of 4 and a text of 6 for each
// step; the expected records follow from the parts, never from the program.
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
    ":APPL NAME=KIND12 TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
    ":MAINFUN NAME=K-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=SREC ORG=SERIAL FILENAME=SERF\n"
    ":RECDITEM NAME=S-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":ERECORD.\n"
    ":RECORD NAME=CREC ORG=INDEXED FILENAME=CUSTF KEY=C-NO\n"
    ":RECDITEM NAME=C-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=C-NAME LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-TAG LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=O-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":ERECORD.\n"
    ":FUNC NAME=S-SCAN OPTION=SCAN OBJECT=SREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=S-ADD OPTION=ADD OBJECT=SREC\n:EFUNC.\n"
    ":FUNC NAME=C-INQ OPTION=INQUIRY OBJECT=CREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=C-ADD OPTION=ADD OBJECT=CREC\n:EFUNC.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n:EFUNC.\n"
    ":FUNC NAME=K-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "S-SCAN();\n"
    "WHILE SREC NOT ERR;\n"
    "  O-TAG = 'SCAN';\n"
    "  O-TEXT = S-TEXT;\n"
    "  O-ADD();\n"
    "  S-SCAN();\n"
    "END;\n"
    "C-NO = 'K002';\nC-NAME = 'SECOND';\nC-ADD();\n"
    "C-NO = 'K001';\nC-NAME = 'FIRST';\nC-ADD();\n"
    "C-NO = 'K002';\nC-NAME = ' ';\nC-INQ();\n"
    "O-TAG = 'INQ';\nO-TEXT = C-NAME;\n"
    "IF CREC IS ERR;\n  O-TEXT = 'ERR';\nEND;\n"
    "O-ADD();\n"
    "C-NO = 'K003';\nC-INQ();\n"
    "O-TAG = 'INQ';\nO-TEXT = 'FOUND';\n"
    "IF CREC IS NRF;\n  O-TEXT = 'NRF';\nEND;\n"
    "O-ADD();\n"
    "S-TEXT = 'ADDED';\nS-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kStructure[] =
    "KIND12 1 Function K-MAIN\nKIND12 2 Function S-SCAN\nKIND12 2 Function S-ADD\nKIND12 2 Function C-INQ\n"
    "KIND12 2 Function C-ADD\nKIND12 2 Function O-ADD\n";

std::string control(int cobolType) {
  return "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\ncobolType = " + std::to_string(cobolType) +
         "\nfileDescriptions\n  - fileName = SERF\n    kind = 12\n  - fileName = CUSTF\n    kind = 12\n"
         "  - fileName = OUTF\n    kind = 10\n";
}

TEST(RunFileKinds, SerialAndIndexedFilesOfKind12AreReadAndWritten) {
  uqkrtstest::ScratchFolder scratch("runkind12");
  const std::string work = scratch.path;
  ASSERT_FALSE(work.empty());
  for (int cobolType : {1, 2}) {
    SCOPED_TRACE("cobolType " + std::to_string(cobolType));
    const std::string parts = work + "/parts" + std::to_string(cobolType);
    fs::create_directories(parts);
    std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
    std::ofstream(parts + "/control.txt", std::ios::binary) << control(cobolType);
    std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
    for (int target : {4, 7}) {
      SCOPED_TRACE("target " + std::to_string(target));
      const std::string gen = "gen" + std::to_string(cobolType) + "-" + std::to_string(target);
      ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/" + gen, target, "--application KIND12"), "");
      std::ofstream(work + "/serf.dat", std::ios::binary) << "ALPHA BETA  ";
      fs::remove(work + "/custf.dat");
      fs::remove(work + "/out.dat");
      EXPECT_EQ(uqkrtstest::cobrun(work, gen, "KIND12", "SERF=serf.dat CUSTF=custf.dat OUTF=out.dat"), "0")
          << testkit::readText(work + "/run.txt");
      // Both serial records in order, the customer added first found by its
      // key, the key added by no one not found.
      EXPECT_EQ(testkit::readText(work + "/out.dat"), "SCANALPHA SCANBETA  INQ SECONDINQ NRF   ");
      // The add after the scan appends to what was read.
      EXPECT_EQ(testkit::readText(work + "/serf.dat"), "ALPHA BETA  ADDED ");
    }
  }
}

}  // namespace
