// DELETE and REPLACE on the batch target without a read for update take
// the record the application names by its key, not the one the file's last
// statement left in the file's record buffer: the program adds two records,
// names the first by its key and deletes (or rewrites) it, then reads both
// back and writes what it found to OUTF.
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
    ":APPL NAME=DELRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=DWS\n"
    ":MAINFUN NAME=D-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=DWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-N LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=KREC ORG=INDEXED FILENAME=KEYF KEY=K-KEY\n"
    ":RECDITEM NAME=K-KEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=K-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=RREC ORG=RELATIVE FILENAME=RELF KEY=R-NO\n"
    ":RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=R-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":FUNC NAME=K-ADD OPTION=ADD OBJECT=KREC\n:EFUNC.\n"
    ":FUNC NAME=K-DEL OPTION=DELETE OBJECT=KREC\n:EFUNC.\n"
    ":FUNC NAME=K-INQ OPTION=INQUIRY OBJECT=KREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=R-ADD OPTION=ADD OBJECT=RREC\n:EFUNC.\n"
    ":FUNC NAME=R-DEL OPTION=DELETE OBJECT=RREC\n:EFUNC.\n"
    ":FUNC NAME=R-REP OPTION=REPLACE OBJECT=RREC\n:EFUNC.\n"
    ":FUNC NAME=R-INQ OPTION=INQUIRY OBJECT=RREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n:EFUNC.\n"
    ":FUNC NAME=K-SHOW OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "K-INQ();\n"
    "IF KREC IS NRF;\n  O-TXT = 'GONE';\nELSE;\n  O-TXT = K-TXT;\nEND;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=R-SHOW OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "R-INQ();\n"
    "IF RREC IS NRF;\n  O-TXT = 'GONE';\nELSE;\n  O-TXT = R-TXT;\nEND;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=D-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "K-KEY = 'AAAA';\nK-TXT = 'ONE';\nK-ADD();\n"
    "K-KEY = 'BBBB';\nK-TXT = 'TWO';\nK-ADD();\n"
    "K-KEY = 'AAAA';\nK-DEL();\n"
    "K-KEY = 'AAAA';\nK-SHOW();\nK-KEY = 'BBBB';\nK-SHOW();\n"
    "R-NO = 1;\nR-TXT = 'ONE';\nR-ADD();\n"
    "R-NO = 2;\nR-TXT = 'TWO';\nR-ADD();\n"
    "R-NO = 3;\nR-TXT = 'SIX';\nR-ADD();\n"
    "R-NO = 1;\nR-DEL();\n"
    "R-NO = 3;\nR-INQ();\n"
    "R-NO = 2;\nR-TXT = 'NEW';\nR-REP();\n"
    "R-NO = 1;\nR-SHOW();\nR-NO = 2;\nR-SHOW();\nR-NO = 3;\nR-SHOW();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = KEYF\n    kind = 3\n  - fileName = RELF\n    kind = 3\n"
    "  - fileName = OUTF\n    kind = 10\n";
const char kStructure[] =
    "DELRUN 1 Function D-MAIN\nDELRUN 2 Function K-ADD\nDELRUN 2 Function K-DEL\nDELRUN 2 Function K-SHOW\n"
    "DELRUN 3 Function K-INQ\nDELRUN 3 Function O-ADD\nDELRUN 2 Function R-ADD\nDELRUN 2 Function R-DEL\n"
    "DELRUN 2 Function R-REP\nDELRUN 2 Function R-INQ\nDELRUN 2 Function R-SHOW\n";

}  // namespace

TEST(RunDeleteKey, DeleteAndReplaceTakeTheRecordTheirKeyNames) {
  const uqkrtstest::ScratchFolder scratch{"deletekey"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = work + "/parts";
  fs::create_directories(parts);
  std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
  std::ofstream(parts + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
  ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/gen", 4, "--application DELRUN"), "");
  const std::string ran =
      uqkrtstest::cobrun(work, "gen", "DELRUN", "KEYF=keyf.dat RELF=relf.dat OUTF=out.dat");
  ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
  // AAAA deleted, BBBB kept; relative record 1 deleted, 2 rewritten after a
  // read of 3 (whose number the file's relative key still held), 3 kept.
  EXPECT_EQ(testkit::readText(work + "/out.dat"), "GONETWO GONENEW SIX ");
}
