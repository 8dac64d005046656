// A process whose error routine names nothing the application holds is
// generated with a warning naming the routine and the process, and an error
// of its I/O ends the program as the error routine QYWCLOS does: the program
// writes a record for a key it finds, then looks for one that is not there;
// nothing after that look-up runs, and the run ends as one ended by the
// error: exit 181 and a line naming the process, the file and its status.
// The same program with ERRRTN=QYWCLOS is the measure, on both batch targets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

std::string parts(const std::string& errorRoutine) {
  return ":QYWE 440\n"
         ":APPL NAME=ERRRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
         ":MAINFUN NAME=E-MAIN.\n"
         ":EMAINFUN.\n"
         ":EAPPL.\n"
         ":RECORD NAME=KREC ORG=INDEXED FILENAME=KEYF KEY=K-KEY\n"
         ":RECDITEM NAME=K-KEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":RECDITEM NAME=K-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":ERECORD.\n"
         ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
         ":RECDITEM NAME=O-TXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
         ":ERECORD.\n"
         ":FUNC NAME=K-ADD OPTION=ADD OBJECT=KREC\n:EFUNC.\n"
         ":FUNC NAME=K-INQ OPTION=INQUIRY OBJECT=KREC ERRRTN=" +
         errorRoutine +
         "\n:EFUNC.\n"
         ":FUNC NAME=O-ADD OPTION=ADD OBJECT=OUTREC\n:EFUNC.\n"
         ":FUNC NAME=E-MAIN OPTION=EXECUTE\n"
         ":BEFORE.\n"
         "K-KEY = 'AAAA';\nK-TXT = 'ONE';\nK-ADD();\n"
         "K-TXT = ' ';\nK-INQ();\nO-TXT = K-TXT;\nO-ADD();\n"
         "K-KEY = 'ZZZZ';\nK-INQ();\n"
         "O-TXT = 'MORE';\nO-ADD();\n"
         ":EBEFORE.\n"
         ":EFUNC.\n";
}
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = KEYF\n    kind = 3\n  - fileName = OUTF\n    kind = 10\n";
const char kStructure[] =
    "ERRRUN 1 Function E-MAIN\nERRRUN 2 Function K-ADD\nERRRUN 2 Function K-INQ\nERRRUN 2 Function O-ADD\n";

const char kWarning[] =
    "\n0ZVQ.CG.125.w Process K-INQ names the error routine NOSUCH, which is no process, function or statement "
    "group: an error of its I/O ends the program, as the error routine QYWCLOS does.\r\n";

}  // namespace

TEST(RunErrorRoutine, AnErrorRoutineThatNamesNothingEndsTheProgramAsQywclos) {
  const uqkrtstest::ScratchFolder scratch{"errorroutine"};
  const std::string& work = scratch.path;
  ASSERT_FALSE(work.empty()) << "no scratch folder";
  for (int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    struct Outcome {
      std::string status, written, said;
    } outcomes[2];
    const char* const routines[] = {"NOSUCH", "QYWCLOS"};
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE(routines[i]);
      const std::string folder = work + "/parts-" + routines[i];
      fs::create_directories(folder);
      std::ofstream(folder + "/parts.esf", std::ios::binary) << parts(routines[i]);
      std::ofstream(folder + "/control.txt", std::ios::binary) << kControl;
      std::ofstream(folder + "/structure.txt", std::ios::binary) << kStructure;
      const std::string gen = "gen" + std::to_string(target) + routines[i];
      ASSERT_EQ(uqkrtstest::generate(work, folder, work + "/" + gen, target, "--application ERRRUN"), "");
      const std::string said = testkit::readText(work + "/esfgen.txt");
      EXPECT_EQ(said.find(kWarning) != std::string::npos, i == 0) << said;
      EXPECT_EQ(said.find("Internal"), std::string::npos) << said;
      for (const char* f : {"keyf.dat", "out.dat"}) fs::remove(work + "/" + f);
      outcomes[i].status = uqkrtstest::cobrun(work, gen, "ERRRUN", "KEYF=keyf.dat OUTF=out.dat");
      outcomes[i].written = testkit::readText(work + "/out.dat");
      outcomes[i].said = testkit::readText(work + "/run.txt");
    }
    // The record found is written; the look-up that finds nothing ends the
    // run before the record after it, and the run is one ended by the error.
    EXPECT_EQ(outcomes[0].written, "ONE ") << outcomes[0].said;
    EXPECT_EQ(outcomes[0].status, "181") << outcomes[0].said;
    EXPECT_NE(outcomes[0].said.find("uqkrts: file status 23 on READ of KEYF (keyf.dat), and the error routine ends "
                                    "the program (QYWCLOS): the run ends, in K-INQ (INQUIRY KREC) of ERRRUN\n"),
              std::string::npos)
        << outcomes[0].said;
    EXPECT_EQ(outcomes[0].status, outcomes[1].status) << outcomes[0].said << "\n" << outcomes[1].said;
    EXPECT_EQ(outcomes[0].written, outcomes[1].written);
    EXPECT_EQ(outcomes[0].said, outcomes[1].said);
  }
}
