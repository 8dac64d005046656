// Small applications whose programs hold a service section that nothing of
// theirs needs: the exit section of the monitor's input-message logic, the
// table section of a table the application lists and no statement uses, the
// open section of a file that is only closed. esfgen generates each on the
// targets where it arises, cobc takes every program whole and the flow check,
// told the target, finds every other section reached.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cobccheck.h"
#include "fixtures.h"
#include "flow.h"

namespace fs = std::filesystem;

namespace {

// No run of esfgen here takes more than this, cobc's checks included.
constexpr int kTimeLimitSeconds = 300;

const char kControl[] =
    "targSys = 4\n"
    "language = E\n"
    "targetNLS = 3\n"
    "math = 1\n";

// An online program that converses one map.
const char kOnline[] =
    ":QYWE 440\n"
    ":APPL NAME=ONL TYPE=MAIN MAPGROUP=OGRP WORKSTOR=OWS EXECMODE=SEGMENTED\n"
    ":MAINFUN NAME=O-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":MAPG GRPNAME=OGRP\n"
    ":AREA SIZE=024 080 STARTPOS=0001 0001 DEVICE=DSP-M2\n"
    ":EMAPG.\n"
    ":MAP GRPNAME=OGRP MAPNAME=MENU MAPSIZE=24 80 DEVICES=DSP-M2\n"
    ":VFIELD ROW=003 COLUMN=002 TYPE=CHA BYTES=00010 NAME=O-IN\n"
    ":EVFIELD.\n"
    ":EMAP.\n"
    ":RECORD NAME=OWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=O-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=10\n"
    ":ERECORD.\n"
    ":FUNC NAME=O-SHOW OPTION=CONVERSE OBJECT=MENU\n"
    ":EFUNC.\n"
    ":FUNC NAME=O-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "O-SHOW();\n"
    "O-TEXT = O-IN;\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kOnlineStructure[] = "ONL 1 Function O-MAIN\nONL 2 Function O-SHOW\n";

// A batch program that lists a table and uses none.
const char kUnusedTable[] =
    ":QYWE 440\n"
    ":APPL NAME=TA TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=TWS\n"
    ":MAINFUN NAME=T-MAIN.\n"
    ":EMAINFUN.\n"
    ":TABREC NAME=CODES TYPE=TABLE\n"
    ":EAPPL.\n"
    ":RECORD NAME=TWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=T-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":ERECORD.\n"
    ":TBLE NAME=CODES TABTYPE=MATCHVALID\n"
    ":DEFITEM NAME=CODE LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
    ":CONTITEM NAME=CODE TYPE=CHA BYTES=2\n"
    ":row.'AB'\n"
    ":ETBLE.\n"
    ":FUNC NAME=T-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "T-N = 1;\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kUnusedTableStructure[] = "TA 1 Function T-MAIN\n";

// A batch program whose indexed file's only process is a close.
const char kCloseOnly[] =
    ":QYWE 440\n"
    ":APPL NAME=CL TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
    ":MAINFUN NAME=C-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=KREC ORG=INDEXED FILENAME=KEYF KEY=K-ID\n"
    ":RECDITEM NAME=K-ID LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=6\n"
    ":ERECORD.\n"
    ":FUNC NAME=K-CLOSE OPTION=CLOSE OBJECT=KREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=C-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "K-CLOSE();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
const char kCloseOnlyControl[] =
    "fileDescriptions\n"
    "  - fileName = KEYF\n"
    "    kind = 3\n";
const char kCloseOnlyStructure[] = "CL 1 Function C-MAIN\nCL 2 Function K-CLOSE\n";

struct Result {
  int status = -1;
  std::string out;  // standard output and standard error
};

class DeadSections : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/deadsectionsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(work, ignored);
  }

  std::string write(const std::string& name, const std::string& text) {
    const std::string path = work + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }

  // Generates the application for `target` into `out` with the check.
  Result run(const std::string& out, int target, const std::string& parts, const std::string& control,
             const std::string& structure) {
    const std::string p = write("parts.esf", parts), c = write("control.txt", control),
                      s = write("structure.txt", structure);
    const std::string command = "timeout " + std::to_string(kTimeLimitSeconds) + " '" + ESFGEN_PROGRAM +
                                "' --out '" + out + "' --target " + std::to_string(target) + " --control '" + c +
                                "' --structure '" + s + "' --check '" + p + "' >'" + work + "/said.txt' 2>&1";
    Result r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = testkit::readText(work + "/said.txt");
    return r;
  }

  std::string work;
};

std::string joined(const std::vector<std::string>& faults) {
  std::string out;
  for (const std::string& f : faults) out += "\n  " + f;
  return out;
}

TEST_F(DeadSections, EachProgramCompilesAndReachesEverySectionItNeeds) {
  struct Case {
    const char* what;
    const char* parts;
    std::string control;
    const char* structure;
    const char* program;
    std::vector<int> targets;
  };
  const std::vector<Case> cases = {
      {"an online program on the monitor targets", kOnline, kControl, kOnlineStructure, "ONL", {3, 5, 8}},
      {"a table listed and not used", kUnusedTable, kControl, kUnusedTableStructure, "TA", {4, 7, 11}},
      {"a file that is only closed", kCloseOnly, std::string(kControl) + kCloseOnlyControl, kCloseOnlyStructure,
       "CL", {4, 7, 11}},
  };
  for (const Case& c : cases)
    for (int target : c.targets) {
      SCOPED_TRACE(std::string(c.what) + " on target " + std::to_string(target));
      const std::string out = work + "/out" + std::to_string(target) + c.program;
      const Result r = run(out, target, c.parts, c.control, c.structure);
      ASSERT_EQ(r.status, 0) << r.out;
      EXPECT_NE(r.out.find(std::string("Program ") + c.program + " was generated."), std::string::npos) << r.out;
      EXPECT_EQ(r.out.find("cobc refuses"), std::string::npos) << r.out;
      size_t programs = 0;
      for (const auto& e : fs::directory_iterator(out)) {
        const std::string text = testkit::readText(e.path().string());
        if (!cobccheck::holdsProgram(text)) continue;
        ++programs;
        EXPECT_NE(r.out.find("check " + e.path().filename().string() + ": cobc accepts the program"),
                  std::string::npos)
            << r.out;
        const std::vector<std::string> faults = testkit::checkFlow(text, target);
        EXPECT_TRUE(faults.empty()) << e.path().filename() << joined(faults);
      }
      EXPECT_EQ(programs, 1u) << r.out;
    }
}

}  // namespace
