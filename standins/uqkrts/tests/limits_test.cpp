// Every run a test starts has a time limit, and a run stopped by it is named:
// the runner stops a generated program that loops for ever, and the tests'
// own runs stop a command with all it started.
#include <sys/types.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>

#include "fixtures.h"
#include "shell.h"

namespace {

using uqkrtstest::run;
using uqkrtstest::shellWord;

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Whether the process `pid` runs: it is there and no zombie (an orphan
// killed waits for whoever adopted it to reap it).
bool running(pid_t pid) {
  const std::string stat = testkit::readText("/proc/" + std::to_string(pid) + "/stat");
  const size_t name = stat.rfind(") ");
  return name != std::string::npos && name + 2 < stat.size() && stat[name + 2] != 'Z' && stat[name + 2] != 'X';
}

}  // namespace

// tests/data/loop: a WHILE whose condition its body keeps true. Under a limit
// of 2 s the runner stops it, says which program it stopped, and ends with
// 124, on both batch targets.
TEST(RunLimits, TheRunnerStopsAProgramThatLoopsAndNamesIt) {
  const uqkrtstest::ScratchFolder scratch("runlimits");
  ASSERT_FALSE(scratch.path.empty());
  const std::string& work = scratch.path;
  for (const int target : {4, 7}) {
    SCOPED_TRACE("target " + std::to_string(target));
    ASSERT_EQ(uqkrtstest::generate(work, TEST_DATA_DIR "/loop", work + "/gen", target, "--application LOOPER"), "");
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(uqkrtstest::cobrunWithin(work, "gen", "LOOPER", "", 2), "124") << testkit::readText(work + "/run.txt");
    // The compile and the grace after SIGTERM on top of the limit.
    EXPECT_LT(secondsSince(start), uqkrtstest::kProgramSeconds);
    const std::string said = testkit::readText(work + "/run.txt");
    EXPECT_NE(said.find("cobrun: LOOPER ran past its time limit of 2 s (COBRUN_TIME_LIMIT) and was stopped\n"),
              std::string::npos)
        << said;
  }
}

// A limit that is no number of seconds is a usage error, before anything is
// compiled.
TEST(RunLimits, TheRunnerRefusesALimitThatIsNoNumber) {
  const uqkrtstest::ScratchFolder scratch("runlimits");
  ASSERT_FALSE(scratch.path.empty());
  for (const char* limit : {"", "2s", "-1", "1.5", "9999999"}) {
    SCOPED_TRACE(std::string("COBRUN_TIME_LIMIT=") + limit);
    EXPECT_EQ(run("cd " + shellWord(scratch.path) + " && COBRUN_TIME_LIMIT=" + shellWord(limit) + " bash " +
                  shellWord(COBRUN_SCRIPT) + " " + shellWord(OUTPUT_DIR) + " . MAIN > said.txt 2>&1"),
              "2");
    EXPECT_NE(testkit::readText(scratch.path + "/said.txt").find("COBRUN_TIME_LIMIT"), std::string::npos);
  }
}

// A command past its limit is stopped with what it started (here a sleep in
// the background, whose process id the command leaves), and the answer names
// the command; a command within its limit answers its exit status.
TEST(RunLimits, ACommandPastItsLimitIsStoppedWithItsChildrenAndNamed) {
  const uqkrtstest::ScratchFolder scratch("runlimits");
  ASSERT_FALSE(scratch.path.empty());
  const std::string pidFile = scratch.path + "/sleeper.pid";
  const std::string command = "sleep 60 & echo $! > " + shellWord(pidFile) + "; wait";
  const auto start = std::chrono::steady_clock::now();
  const std::string answer = uqkrtstest::runWithin(command, 1);
  EXPECT_LT(secondsSince(start), 30);
  EXPECT_EQ(answer, "124 (stopped at its time limit of 1 s): " + command);
  const pid_t sleeper = static_cast<pid_t>(std::stol("0" + testkit::readText(pidFile)));
  ASSERT_GT(sleeper, 0);
  EXPECT_FALSE(running(sleeper)) << "the sleep the command started still runs";
  EXPECT_EQ(uqkrtstest::runWithin("exit 3", 5), "3");
  EXPECT_EQ(uqkrtstest::runWithin("kill -9 $$", 5), "signal");
}
