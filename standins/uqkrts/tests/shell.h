// Running the generator, cobc and the runner from the tests of generated
// programs.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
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
