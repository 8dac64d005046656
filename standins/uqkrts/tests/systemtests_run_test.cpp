// Tests of the system a program runs on (QYWSYS IS name), generated for both
// batch targets, compiled with cobc and run: the program's own system tests
// true, every other system false, and the systems the program is never
// generated for (SCO, SOLARIS, SOLATOVA) compile and test false as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

// One character of the output record per test, in this order.
const char* const kSystems[] = {"SCO", "SOLARIS", "SOLATOVA", "KROBATCH", "YULBATCH", "WINNT"};

std::string parts() {
  std::string record = ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n";
  std::string logic;
  int n = 0;
  for (const char* system : kSystems) {
    const std::string field = "O-" + std::to_string(++n);
    record += ":RECDITEM NAME=" + field + " LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1\n";
    logic += field + " = 'N';\nIF QYWSYS IS " + system + ";\n  " + field + " = 'Y';\nEND;\n";
  }
  // The negated form of one never-generated system: true on every target.
  record += ":RECDITEM NAME=O-NOT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1\n:ERECORD.\n";
  logic += "O-NOT = 'N';\nIF QYWSYS NOT SOLATOVA;\n  O-NOT = 'Y';\nEND;\nEMIT();";
  return ":QYWE 440\n"
         ":APPL NAME=SYSRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
         ":MAINFUN NAME=S-MAIN.\n"
         ":EMAINFUN.\n"
         ":EAPPL.\n" +
         record +
         ":FUNC NAME=EMIT OPTION=ADD OBJECT=OUTREC\n"
         ":EFUNC.\n"
         ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n" +
         logic +
         "\n:EBEFORE.\n"
         ":EFUNC.\n";
}

const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
const char kStructure[] = "SYSRUN 1 Function S-MAIN\nSYSRUN 2 Function EMIT\n";

}  // namespace

TEST(RunSystemTests, OnlyTheProgramsOwnSystemTestsTrue) {
  const uqkrtstest::ScratchFolder scratch{"runsystests"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  const std::string folder = work + "/parts";
  fs::create_directories(folder);
  std::ofstream(folder + "/parts.esf", std::ios::binary) << parts();
  std::ofstream(folder + "/control.txt", std::ios::binary) << kControl;
  std::ofstream(folder + "/structure.txt", std::ios::binary) << kStructure;
  struct Target {
    int number;
    const char* expected;  // SCO SOLARIS SOLATOVA KROBATCH YULBATCH WINNT, then NOT SOLATOVA
  };
  for (const Target t : {Target{4, "NNNYNNY"}, Target{7, "NNNNYNY"}}) {
    SCOPED_TRACE("target " + std::to_string(t.number));
    const std::string gen = "gen" + std::to_string(t.number);
    ASSERT_EQ(uqkrtstest::generate(work, folder, work + "/" + gen, t.number, "--application SYSRUN"), "");
    fs::remove(work + "/out.dat");
    ASSERT_EQ(uqkrtstest::cobrun(work, gen, "SYSRUN", "OUTF=out.dat"), "0") << testkit::readText(work + "/run.txt");
    EXPECT_EQ(testkit::readText(work + "/out.dat"), t.expected);
  }
}
