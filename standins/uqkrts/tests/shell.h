// Running the generator, cobc and the runner from the tests of generated
// programs.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "fixtures.h"

namespace uqkrtstest {

// Runs `command` through the shell; its exit status as text, "signal" when
// a signal ended it.
inline std::string run(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? std::to_string(WEXITSTATUS(raw)) : "signal";
}

// `s` as one word of a shell command (the tests' paths hold no quote).
inline std::string shellWord(const std::string& s) { return "'" + s + "'"; }

// Generates with esfgen, into `gen` for `target`, what `names` asks for
// ("--application NAME", "--mapgroup NAME", "--table NAME"), from the folder
// `parts` holding parts.esf, control.txt and structure.txt. Answers "" when
// esfgen ended with 0, else its exit status and what it said (kept in
// work/esfgen.txt). The time limits of these runs only keep a fault from
// hanging the tests (124 is the status of a run stopped by it).
inline std::string generate(const std::string& work, const std::string& parts, const std::string& gen, int target,
                            const std::string& names) {
  const std::string status =
      run("timeout 300 " + shellWord(ESFGEN_PROGRAM) + " --out " + shellWord(gen) + " --force --target " + std::to_string(target) +
          " --control " + shellWord(parts + "/control.txt") + " --structure " + shellWord(parts + "/structure.txt") +
          " " + names + " " + shellWord(parts + "/parts.esf") + " > " + shellWord(work + "/esfgen.txt") + " 2>&1");
  return status == "0" ? std::string()
                       : "esfgen ended with " + status + ": " + testkit::readText(work + "/esfgen.txt");
}

// Runs the program `main` of the folder `gen` with tools/cobrun.sh in the
// folder `work`, each binding NAME=FILE of `bindings` (blank-separated)
// giving a file; answers the runner's exit status, what it showed being kept
// in work/run.txt.
inline std::string cobrun(const std::string& work, const std::string& gen, const std::string& main,
                          const std::string& bindings) {
  return run("cd " + shellWord(work) + " && timeout 300 bash " + shellWord(COBRUN_SCRIPT) + " " + shellWord(OUTPUT_DIR) + " " +
             shellWord(gen) + " " + main + " " + bindings + " > run.txt 2>&1");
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
