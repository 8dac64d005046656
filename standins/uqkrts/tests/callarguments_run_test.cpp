// A main batch program calls a called batch program that declares three item
// parameters: with fewer arguments, or more, the call ends the run before the
// called program reads a parameter (a missing one has no storage), naming the
// call, both counts and where the caller was; with a program that is not
// there, the run ends with error 31 naming that program. The caller writes a
// record before the call and one after it, so the file shows where the run
// ended; the called program writes one when it runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

std::string parts(const std::string& call) {
  return ":QYWE 440\n"
         ":APPL NAME=CALLER TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=CWS\n"
         ":MAINFUN NAME=C-MAIN.\n"
         ":EMAINFUN.\n"
         ":EAPPL.\n"
         ":APPL NAME=SUBP TYPE=CALLBATCH EXECMODE=NONSEGMENTED\n"
         ":MAINFUN NAME=S-MAIN.\n"
         ":EMAINFUN.\n"
         ":CALLPARM NAME=PA TYPE=ITEM\n"
         ":CALLPARM NAME=PB TYPE=ITEM\n"
         ":CALLPARM NAME=PC TYPE=ITEM\n"
         ":EAPPL.\n"
         ":ITEM NAME=PA TYPE=CHA BYTES=4\n:EITEM.\n"
         ":ITEM NAME=PB TYPE=CHA BYTES=4\n:EITEM.\n"
         ":ITEM NAME=PC TYPE=CHA BYTES=4\n:EITEM.\n"
         ":RECORD NAME=CWS ORG=WORKSTOR\n"
         ":RECDITEM NAME=W-A LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":RECDITEM NAME=W-B LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":RECDITEM NAME=W-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":RECDITEM NAME=W-D LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":ERECORD.\n"
         ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
         ":RECDITEM NAME=O-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":ERECORD.\n"
         ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n:EFUNC.\n"
         ":FUNC NAME=C-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n"
         "W-A = 'AAAA';\nO-TXT = 'ONE';\nO-ADD();\n" +
         call +
         "\nO-TXT = W-C;\nO-ADD();\n"
         ":EBEFORE.\n"
         ":EFUNC.\n"
         ":FUNC NAME=S-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n"
         "PC = PA;\n"
         ":EBEFORE.\n"
         ":EFUNC.\n";
}

const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = OUTF\n    kind = 10\n"
    "callLinks\n  - callName = *\n    linkage = 2\n    parmForm = 4\n";
const char kStructure[] = "CALLER 1 Function C-MAIN\nCALLER 2 Function O-ADD\nSUBP 1 Function S-MAIN\n";

}  // namespace

TEST(RunCallArguments, ACallEndsTheRunWhenItsArgumentsAreNotTheCalledProgramsParameters) {
  struct Case {
    const char* call;
    const char* status;
    const char* written;
    const char* said;  // the line that ends the run; "" for none
  };
  const Case cases[] = {
      // The measure: the three arguments, the called program copies the first
      // into the third.
      {"CALL SUBP W-A, W-B, W-C;", "0", "ONE AAAA", ""},
      {"CALL SUBP W-A, W-B;", "181", "ONE ",
       "uqkrts: the call of SUBP passes 2 arguments and SUBP declares 3 parameters: the run ends, in C-MAIN (line 4) "
       "of CALLER\n"},
      {"CALL SUBP;", "181", "ONE ",
       "uqkrts: the call of SUBP passes 0 arguments and SUBP declares 3 parameters: the run ends, in C-MAIN (line 4) "
       "of CALLER\n"},
      {"CALL SUBP W-A, W-B, W-C, W-D;", "181", "ONE ",
       "uqkrts: the call of SUBP passes 4 arguments and SUBP declares 3 parameters: the run ends, in C-MAIN (line 4) "
       "of CALLER\n"},
      {"CALL NOPROG W-A;", "181", "ONE ",
       "uqkrts: error 31 (the program a CALL names cannot be found: NOPROG): the run ends, in C-MAIN (line 4) of "
       "CALLER\n"},
  };
  const uqkrtstest::ScratchFolder scratch{"callarguments"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  for (int target : {4, 7}) {
    for (const Case& c : cases) {
      SCOPED_TRACE("target " + std::to_string(target) + ": " + c.call);
      const std::string folder = work + "/parts";
      fs::create_directories(folder);
      std::ofstream(folder + "/parts.esf", std::ios::binary) << parts(c.call);
      std::string control = kControl;
      control.replace(control.find("targSys = 4"), 11, "targSys = " + std::to_string(target));
      std::ofstream(folder + "/control.txt", std::ios::binary) << control;
      std::ofstream(folder + "/structure.txt", std::ios::binary) << kStructure;
      const std::string gen = work + "/gen";
      fs::remove_all(gen);
      ASSERT_EQ(uqkrtstest::generate(work, folder, gen, target, "--application CALLER --application SUBP"), "");
      fs::remove(work + "/out.dat");
      const std::string status = uqkrtstest::cobrun(work, "gen", "CALLER", "OUTF=out.dat");
      const std::string said = testkit::readText(work + "/run.txt");
      EXPECT_EQ(status, c.status) << said;
      EXPECT_EQ(testkit::readText(work + "/out.dat"), c.written) << said;
      if (*c.said) {
        EXPECT_NE(said.find(c.said), std::string::npos) << said;
      }
      EXPECT_EQ(said.find("Segmentation"), std::string::npos) << said;
    }
  }
}
