// Running the generator, cobc and the runner from the tests of generated
// programs.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace uqkrtstest {

// Runs `command` through the shell; its exit status as text, "signal" when
// a signal ended it.
inline std::string run(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? std::to_string(WEXITSTATUS(raw)) : "signal";
}

// `s` as one word of a shell command (the tests' paths hold no quote).
inline std::string shellWord(const std::string& s) { return "'" + s + "'"; }

}  // namespace uqkrtstest
