// esfgen started as a user starts it, for the tests of this folder: the
// three input texts written into a work folder, one run with a time limit,
// its exit status and everything it said.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "fixtures.h"

namespace esfgentest {

// No run of esfgen here takes more than this, cobc's checks included.
constexpr int kTimeLimitSeconds = 300;

struct Result {
  int status = -1;
  std::string out;  // standard output and standard error
};

// Writes parts.esf, control.txt and structure.txt into `work` and runs
// esfgen on them for `target` into `out`, with the check when `check` is set.
inline Result run(const std::string& work, const std::string& out, int target, bool check, const std::string& parts,
                  const std::string& control, const std::string& structure) {
  auto write = [&](const char* name, const std::string& text) {
    const std::string path = work + "/" + name;
    std::ofstream(path, std::ios::binary) << text;
    return path;
  };
  const std::string p = write("parts.esf", parts), c = write("control.txt", control),
                    s = write("structure.txt", structure);
  const std::string command = "timeout " + std::to_string(kTimeLimitSeconds) + " '" + ESFGEN_PROGRAM + "' --out '" +
                              out + "' --target " + std::to_string(target) + " --control '" + c + "' --structure '" +
                              s + "'" + (check ? " --check" : "") + " '" + p + "' >'" + work + "/said.txt' 2>&1";
  Result r;
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = testkit::readText(work + "/said.txt");
  return r;
}

}  // namespace esfgentest
