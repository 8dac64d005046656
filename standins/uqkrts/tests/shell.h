// Running the generator, cobc and the runner from the tests of generated
// programs.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures.h"

namespace uqkrtstest {

// The time limits of the runs the tests start. Each is far above what its run
// needs and below ctest's limit of a test, so that a run that hangs is named
// before ctest stops the whole test without a word.
constexpr int kRunSeconds = 180;     // a command: esfgen, cobc, the runner
constexpr int kProgramSeconds = 60;  // a generated program's run, inside the runner's

// Runs `command` through the shell in a process group of its own, for at most
// `seconds`; its exit status as text, "signal" when a signal ended it. Past
// the limit the whole group (the shell and all it started) is stopped, first
// with SIGTERM so that the runner can clean up, then with SIGKILL, and the
// answer says so, naming the command: "124 (stopped at its time limit of N
// s): COMMAND", which no exit status equals.
inline std::string runWithin(const std::string& command, int seconds) {
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return "no process for: " + command;
  if (pid == 0) {
    setpgid(0, 0);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  setpgid(pid, pid);  // also here, so that the group is there before a kill
  using Clock = std::chrono::steady_clock;
  // Whether the shell has ended by `until`; it is left unreaped, so that its
  // group cannot be another's when it is stopped.
  auto endedBy = [pid](Clock::time_point until) {
    for (;;) {
      siginfo_t info{};
      if (waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
        if (errno == EINTR) continue;
        return true;  // nothing left to wait for
      }
      if (info.si_pid == pid) return true;
      if (Clock::now() >= until) return false;
      const timespec pause = {0, 20 * 1000 * 1000};
      nanosleep(&pause, nullptr);
    }
  };
  int raw = 0;
  if (endedBy(Clock::now() + std::chrono::seconds(seconds))) {
    waitpid(pid, &raw, 0);
    return WIFEXITED(raw) ? std::to_string(WEXITSTATUS(raw)) : "signal";
  }
  kill(-pid, SIGTERM);
  endedBy(Clock::now() + std::chrono::seconds(10));
  kill(-pid, SIGKILL);  // all the shell started, whatever it did with SIGTERM
  waitpid(pid, &raw, 0);
  const std::string said =
      "124 (stopped at its time limit of " + std::to_string(seconds) + " s): " + command;
  std::fprintf(stderr, "uqkrtstest: %s\n", said.c_str());
  return said;
}

// Runs `command` through the shell under the limit of a command.
inline std::string run(const std::string& command) { return runWithin(command, kRunSeconds); }

// `s` as one word of a shell command (the tests' paths hold no quote).
inline std::string shellWord(const std::string& s) { return "'" + s + "'"; }

// Generates with esfgen, into `gen` for `target`, what `names` asks for
// ("--application NAME", "--mapgroup NAME", "--table NAME"), from the folder
// `parts` holding parts.esf, control.txt and structure.txt. Answers "" when
// esfgen ended with 0, else its exit status and what it said (kept in
// work/esfgen.txt).
inline std::string generate(const std::string& work, const std::string& parts, const std::string& gen, int target,
                            const std::string& names) {
  const std::string status =
      run(shellWord(ESFGEN_PROGRAM) + " --out " + shellWord(gen) + " --force --target " + std::to_string(target) +
          " --control " + shellWord(parts + "/control.txt") + " --structure " + shellWord(parts + "/structure.txt") +
          " " + names + " " + shellWord(parts + "/parts.esf") + " > " + shellWord(work + "/esfgen.txt") + " 2>&1");
  return status == "0" ? std::string()
                       : "esfgen ended with " + status + ": " + testkit::readText(work + "/esfgen.txt");
}

// Runs the program `main` of the folder `gen` with tools/cobrun.sh in the
// folder `work`, each binding NAME=FILE of `bindings` (blank-separated)
// giving a file, the program's run limited to `programSeconds` by the runner
// (which then ends with 124 and a line naming the program); answers the
// runner's exit status, what it showed being kept in work/run.txt.
inline std::string cobrunWithin(const std::string& work, const std::string& gen, const std::string& main,
                                const std::string& bindings, int programSeconds) {
  return run("cd " + shellWord(work) + " && COBRUN_TIME_LIMIT=" + std::to_string(programSeconds) + " bash " +
             shellWord(COBRUN_SCRIPT) + " " + shellWord(OUTPUT_DIR) + " " + shellWord(gen) + " " + main + " " +
             bindings + " > run.txt 2>&1");
}

// cobrunWithin under the limit of a generated program's run.
inline std::string cobrun(const std::string& work, const std::string& gen, const std::string& main,
                          const std::string& bindings) {
  return cobrunWithin(work, gen, main, bindings, kProgramSeconds);
}

// A scratch folder under /tmp named after `prefix`, removed with everything
// in it when the object goes; `path` is empty when it could not be made.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + "XXXXXX";
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string path;
};

}  // namespace uqkrtstest
