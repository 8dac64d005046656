// A file reached through the run-time services whose own name is no COBOL
// name (EX#F, whose control block the program names EX-F) is the file of its
// own name: the file EX#F here, the one DD_EX#F names, or the one the runner
// binds to EX#F. An ADD of a key the file holds already finds it there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

// EXAPP adds the key C001 to the indexed file EX#F (kind 17) and writes to
// OUTF one letter: D when the file held the key already, else -.
const char kParts[] =
    ":QYWE 440\n"
    ":APPL NAME=EXAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n:MAINFUN NAME=A-MAIN.\n:EMAINFUN.\n:EAPPL.\n"
    ":RECORD NAME=KREC ORG=INDEXED FILENAME=EX#F KEY=K-NO\n"
    ":RECDITEM NAME=K-NO LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=K-D LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n:ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-W LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=1\n:ERECORD.\n"
    ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n:EFUNC.\n"
    ":FUNC NAME=K-ADD OPTION=ADD OBJECT=KREC ERRRTN=QYWRTN\n:EFUNC.\n"
    ":FUNC NAME=A-MAIN OPTION=EXECUTE\n:BEFORE.\n"
    "K-NO = 'C001';\nK-D = 'ANNA';\nK-ADD();\nO-W = '-';\nIF KREC IS DUP;\n  O-W = 'D';\nEND;\nO-ADD();\n"
    ":EBEFORE.\n:EFUNC.\n";

const char kStructure[] = "EXAPP 1 Function A-MAIN\nEXAPP 2 Function K-ADD\nEXAPP 2 Function O-ADD\n";

std::string control(int target) {
  return "targSys = " + std::to_string(target) +
         "\nlanguage = E\ntargetNLS = 3\nmath = 1\nfileDescriptions\n"
         "  - fileName = EX#F\n    kind = 17\n  - fileName = OUTF\n    kind = 10\n";
}

const char kHeld[] = "C001OLD   ";
const char kAdded[] = "C001ANNA  ";

}  // namespace

TEST(ServiceFileName, AFileIsFoundByItsOwnName) {
  const uqkrtstest::ScratchFolder scratch{"svcname"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty());
  for (int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    const std::string parts = work + "/parts" + std::to_string(target);
    fs::create_directories(parts);
    std::ofstream(parts + "/parts.esf", std::ios::binary) << kParts;
    std::ofstream(parts + "/structure.txt", std::ios::binary) << kStructure;
    std::ofstream(parts + "/control.txt", std::ios::binary) << control(target);
    const std::string gen = "gen" + std::to_string(target);
    ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/" + gen, target, "--application EXAPP"), "");
    const auto fresh = [&] {
      for (const char* f : {"EX#F", "EX-F", "other.dat", "out.dat"}) fs::remove(work + "/" + f);
    };
    const auto run = [&](const std::string& bindings, const std::string& env = "") {
      return uqkrtstest::run("cd " + uqkrtstest::shellWord(work) + " && " + env + " COBRUN_TIME_LIMIT=60 bash " +
                             uqkrtstest::shellWord(COBRUN_SCRIPT) + " " + uqkrtstest::shellWord(OUTPUT_DIR) + " " +
                             gen + " EXAPP OUTF=out.dat " + bindings + " > run.txt 2>&1");
    };
    const auto said = [&] { return testkit::readText(work + "/run.txt"); };

    // The file of its own name here: the key it holds is a duplicate.
    fresh();
    std::ofstream(work + "/EX#F", std::ios::binary) << kHeld;
    EXPECT_EQ(run(""), "0") << said();
    EXPECT_EQ(testkit::readText(work + "/out.dat"), "D");
    EXPECT_EQ(testkit::readText(work + "/EX#F"), kHeld);
    EXPECT_FALSE(fs::exists(work + "/EX-F"));

    // Bound by the runner to another file, and named by DD_EX#F.
    for (const auto& [bindings, env] : {std::pair<std::string, std::string>{"'EX#F=other.dat'", ""},
                                        std::pair<std::string, std::string>{"", "env 'DD_EX#F=other.dat'"}}) {
      SCOPED_TRACE(bindings + env);
      fresh();
      std::ofstream(work + "/other.dat", std::ios::binary) << kHeld;
      EXPECT_EQ(run(bindings, env), "0") << said();
      EXPECT_EQ(testkit::readText(work + "/out.dat"), "D");
      EXPECT_EQ(testkit::readText(work + "/other.dat"), kHeld);
      EXPECT_FALSE(fs::exists(work + "/EX#F"));
      EXPECT_FALSE(fs::exists(work + "/EX-F"));
    }

    // No file yet: the record added makes it, under its own name.
    fresh();
    EXPECT_EQ(run(""), "0") << said();
    EXPECT_EQ(testkit::readText(work + "/out.dat"), "-");
    EXPECT_EQ(testkit::readText(work + "/EX#F"), kAdded);
    EXPECT_FALSE(fs::exists(work + "/EX-F"));

    // The block's COBOL name is no name of a file.
    EXPECT_EQ(run("EX-F=other.dat"), "2") << said();
    EXPECT_NE(said().find("cobrun: no program assigns the name 'EX-F'; the programs assign: EX#F OUTF\n"),
              std::string::npos)
        << said();
  }
}
