// The timer wait QYWWAIT, generated for both batch targets, compiled with cobc
// and run against the run-time stand-ins: the program waits the seconds its
// item holds, then goes on with the statements after the wait.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace fs = std::filesystem;

namespace {

// Used twice, as the value the program moves to W-SECS and as the least time a run may take, so
// the two cannot drift apart. W-SECS has BYTES=3, so keep it within three digits. Each target
// waits in full: 3 makes the test last at least 6 seconds.
constexpr int kWaitSeconds = 3;

// The second wait, on W-NONE, covers zero: the timer service sleeps only for values above zero, so
// BACK must follow without further delay.
const std::string kParts =
    ":QYWE 440\n"
    ":APPL NAME=WTRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=WWS\n"
    ":MAINFUN NAME=W-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=WWS ORG=WORKSTOR\n"
    ":RECDITEM NAME=W-SECS LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":RECDITEM NAME=W-NONE LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":ERECORD.\n"
    ":RECORD NAME=OUTREC ORG=SERIAL FILENAME=OUTF\n"
    ":RECDITEM NAME=O-TEXT LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":FUNC NAME=EMIT OPTION=ADD OBJECT=OUTREC\n"
    ":EFUNC.\n"
    ":FUNC NAME=W-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "O-TEXT = 'WENT';\n"
    "EMIT();\n"
    "W-SECS = " + std::to_string(kWaitSeconds) + ";\n"
    "QYWWAIT(W-SECS);\n"
    "W-NONE = 0;\n"
    "QYWWAIT(W-NONE);\n"
    "O-TEXT = 'BACK';\n"
    "EMIT();\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";
// OUTF must stay the same here, in OUTREC's FILENAME and in the binding handed to cobrun. This
// text is written once and serves both targets; the loop passes the target to generate as an
// argument.
const char kControl[] =
    "targSys = 4\nlanguage = E\ntargetNLS = 3\nmath = 1\n"
    "fileDescriptions\n  - fileName = OUTF\n    kind = 3\n";
// The names must match the application and the two FUNC parts above.
const char kStructure[] = "WTRUN 1 Function W-MAIN\nWTRUN 2 Function EMIT\n";

}  // namespace

// Removing out.dat before each run keeps target 4's records from satisfying target 7's check. The
// time is checked only from below, because it also includes starting the program. A failed ASSERT
// leaves the test, so target 7 is then not tried.
TEST(RunTimerWait, TheProgramWaitsTheSecondsOfItsItemAndGoesOn) {
  const uqkrtstest::ScratchFolder scratch{"runtimerwait"};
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
    ASSERT_EQ(uqkrtstest::generate(work, parts, work + "/" + gen, target, "--application WTRUN"), "");
    fs::remove(work + "/out.dat");
    const auto started = std::chrono::steady_clock::now();
    const std::string ran = uqkrtstest::cobrun(work, gen, "WTRUN", "OUTF=out.dat");
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(ran, "0") << testkit::readText(work + "/run.txt");
    // Both records: the one before the waits and the one after them.
    EXPECT_EQ(testkit::readText(work + "/out.dat"), "WENTBACK");
    EXPECT_GE(took, std::chrono::seconds(kWaitSeconds));
  }
}
