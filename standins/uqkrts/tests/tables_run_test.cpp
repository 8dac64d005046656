// Tables of a generated batch program, run against the run-time stand-ins:
// the stand-ins give each table of the program's table array its run-time
// block, so a lookup in any table of several finds its rows. TABRUN looks a
// code up in the second of its two tables, then in the first, and writes
// what each lookup found to OUTF.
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
    ":APPL NAME=TABRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=TWS\n"
    ":MAINFUN NAME=T-MAIN.\n"
    ":EMAINFUN.\n"
    ":TABREC NAME=TABA TYPE=TABLE\n"
    ":TABREC NAME=TABB TYPE=TABLE\n"
    ":EAPPL.\n"
    ":RECORD NAME=TWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":TBLE NAME=TABA TABTYPE=MATCHVALID\n"
    ":DEFITEM NAME=TABA-CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":DEFITEM NAME=TABA-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
    ":CONTITEM NAME=TABA-CODE TYPE=CHA BYTES=4\n"
    ":CONTITEM NAME=TABA-TEXT TYPE=CHA BYTES=8\n"
    ":row.'AAAA' 'FIRST'\n"
    ":ETBLE.\n"
    ":TBLE NAME=TABB TABTYPE=MATCHVALID\n"
    ":DEFITEM NAME=TABB-CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":DEFITEM NAME=TABB-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=8\n"
    ":CONTITEM NAME=TABB-CODE TYPE=CHA BYTES=4\n"
    ":CONTITEM NAME=TABB-TEXT TYPE=CHA BYTES=8\n"
    ":row.'BBBB' 'SECOND'\n"
    ":ETBLE.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=T-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "W-CODE = 'BBBB';\n"
    "O-TEXT = 'NOB';\n"
    "IF W-CODE IN TABB-CODE;\n"
    "  O-TEXT = 'INB';\n"
    "END;\n"
    "O-ADD();\n"
    "W-CODE = 'AAAA';\n"
    "O-TEXT = 'NOA';\n"
    "IF W-CODE IN TABA-CODE;\n"
    "  O-TEXT = 'INA';\n"
    "END;\n"
    "O-ADD();\n"
    "W-CODE = 'BBBB';\n"
    "O-TEXT = 'NOA';\n"
    "IF W-CODE IN TABA-CODE;\n"
    "  O-TEXT = 'INA';\n"
    "END;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
const char kStructure[] = "TABRUN 1 Function T-MAIN\nTABRUN 2 Function O-ADD\n";

TEST(RunTables, EachTableOfSeveralFindsItsRows) {
  uqkrtstest::ScratchFolder scratch("runtables");
  const std::string work = scratch.path;
  ASSERT_FALSE(work.empty());
  fs::create_directories(work + "/parts");
  std::ofstream(work + "/parts/parts.esf", std::ios::binary) << kParts;
  std::ofstream(work + "/parts/control.txt", std::ios::binary) << kControl;
  std::ofstream(work + "/parts/structure.txt", std::ios::binary) << kStructure;
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    ASSERT_EQ(uqkrtstest::generate(work, work + "/parts", work + "/" + gen, target,
                                   "--application TABRUN --table TABA --table TABB"),
              "");
    fs::remove(work + "/out.dat");
    ASSERT_EQ(uqkrtstest::cobrun(work, gen, "TABRUN", "OUTF=out.dat"), "0") << testkit::readText(work + "/run.txt");
    EXPECT_EQ(testkit::readText(work + "/out.dat"), "INB INA NOA ");
  }
}

}  // namespace
