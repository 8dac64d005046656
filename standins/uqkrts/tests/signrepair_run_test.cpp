// Stores into a packed item with the F sign and into a zoned item with the C
// sign, generated for both batch targets, compiled with cobc and run against
// the run-time stand-ins: the program repairs the sign after each store
// through the stand-ins' sign routine, and the record OUTF receives holds
// the numbers stored.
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
    ":APPL NAME=SGRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=SWS\n"
    ":MAINFUN NAME=S-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=SWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-F LEVEL=03 USAGE=NONSHARED TYPE=PACF BYTES=3\n"
    ":RECDITEM NAME=W-Z LEVEL=03 USAGE=NONSHARED TYPE=NUMC BYTES=3\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-POS LEVEL=03 USAGE=NONSHARED TYPE=PACF BYTES=3\n"
    ":RECDITEM NAME=O-NEG LEVEL=03 USAGE=NONSHARED TYPE=PACF BYTES=3\n"
    ":RECDITEM NAME=O-Z LEVEL=03 USAGE=NONSHARED TYPE=NUMC BYTES=3\n"
    ":ERECORD.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "W-F = 32;\n"
    "O-POS = W-F;\n"
    "W-F = W-F - 39;\n"
    "O-NEG = W-F;\n"
    "W-Z = -12;\n"
    "O-Z = W-Z;\n"
    "O-ADD();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
const char kStructure[] = "SGRUN 1 Function S-MAIN\nSGRUN 2 Function O-ADD\n";

}  // namespace

TEST(RunSignRepair, StoresIntoSignRepairedItemsKeepTheirNumbers) {
  const uqkrtstest::ScratchFolder scratch{"runsign"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string parts = work + "/parts";
  fs::create_directories(parts);
  std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
  std::ofstream(parts + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string gen = "gen" + std::to_string(target);
    const std::string failed = uqkrtstest::generate(work, parts, work + "/" + gen, target, "--application SGRUN");
    ASSERT_EQ(failed, "");
    fs::remove(work + "/out.dat");
    const std::string ran = uqkrtstest::cobrun(work, gen, "SGRUN", "OUTF=out.dat");
    ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
    // 32 and -7 packed (the sign cobc writes, which its data check reads
    // back), -12 zoned with the minus in the last digit's zone.
    EXPECT_EQ(testkit::readText(work + "/out.dat"), std::string("\x00\x03\x2C\x00\x00\x7D" "01r", 9));
  }
}
