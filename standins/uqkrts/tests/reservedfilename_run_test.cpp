// An indexed and a relative file named by reserved words (RF, CF) are
// generated, compiled and run on both batch targets, bound by their own
// names: the program adds two records to each in reverse order, reads each
// back by its key, looks for one that is not there, and writes what it
// found to OUTF.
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
    ":APPL NAME=RSVRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
    ":MAINFUN NAME=V-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=KREC ORG=INDEXED FILENAME=RF KEY=K-KEY\n"
    ":RECDITEM NAME=K-KEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=K-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=RREC ORG=RELATIVE FILENAME=CF KEY=R-NO\n"
    ":RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=R-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":FUNC NAME=K-ADD OPTION=ADD OBJECT=KREC\n:EFUNC.\n"
    ":FUNC NAME=K-INQ OPTION=INQUIRY OBJECT=KREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=R-ADD OPTION=ADD OBJECT=RREC\n:EFUNC.\n"
    ":FUNC NAME=R-INQ OPTION=INQUIRY OBJECT=RREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n:EFUNC.\n"
    ":FUNC NAME=K-SHOW OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "K-TXT = ' ';\nK-INQ();\n"
    "IF KREC IS NRF;\n  O-TXT = 'NRF';\nELSE;\n  O-TXT = K-TXT;\nEND;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=R-SHOW OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "R-TXT = ' ';\nR-INQ();\n"
    "IF RREC IS NRF;\n  O-TXT = 'NRF';\nELSE;\n  O-TXT = R-TXT;\nEND;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n"
    ":FUNC NAME=V-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "K-KEY = 'BBBB';\nK-TXT = 'TWO';\nK-ADD();\n"
    "K-KEY = 'AAAA';\nK-TXT = 'ONE';\nK-ADD();\n"
    "K-KEY = 'AAAA';\nK-SHOW();\nK-KEY = 'BBBB';\nK-SHOW();\nK-KEY = 'CCCC';\nK-SHOW();\n"
    "R-NO = 2;\nR-TXT = 'SIX';\nR-ADD();\n"
    "R-NO = 1;\nR-TXT = 'TEN';\nR-ADD();\n"
    "R-NO = 1;\nR-SHOW();\nR-NO = 2;\nR-SHOW();\nR-NO = 3;\nR-SHOW();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = RF\n    kind = 3\n  - fileName = CF\n    kind = 3\n"
    "  - fileName = OUTF\n    kind = 10\n";
const char kStructure[] =
    "RSVRUN 1 Function V-MAIN\nRSVRUN 2 Function K-ADD\nRSVRUN 2 Function K-SHOW\nRSVRUN 3 Function K-INQ\n"
    "RSVRUN 3 Function O-ADD\nRSVRUN 2 Function R-ADD\nRSVRUN 2 Function R-SHOW\nRSVRUN 3 Function R-INQ\n";

}  // namespace

TEST(RunReservedFileName, FilesNamedByReservedWordsAreWrittenAndReadBack) {
  const uqkrtstest::ScratchFolder scratch{"reservedfile"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = work + "/parts";
  fs::create_directories(parts);
  std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
  std::ofstream(parts + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
  for (int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/" + gen, target, "--application RSVRUN"), "");
    for (const char* f : {"rf.dat", "cf.dat", "out.dat"}) fs::remove(work + "/" + f);
    const std::string ran = uqkrtstest::cobrun(work, gen, "RSVRUN", "RF=rf.dat CF=cf.dat OUTF=out.dat");
    ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
    // Each record found by its key, the one never added not found.
    EXPECT_EQ(testkit::readText(work + "/out.dat"), "ONE TWO NRF TEN SIX NRF ");
    // The files went where their names were bound, not to files named as
    // the words in the current folder.
    EXPECT_GT(fs::file_size(work + "/rf.dat"), 0u);
    EXPECT_GT(fs::file_size(work + "/cf.dat"), 0u);
    EXPECT_FALSE(fs::exists(work + "/RF"));
    EXPECT_FALSE(fs::exists(work + "/CF"));
  }
}
