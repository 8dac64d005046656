// The syntax check of the programs a run wrote (--check), through the COBOL
// check library: each program's edits, then cobc's verdict.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace esfgen {

struct CheckRequest {
  struct Program {
    std::string name;  // the file name the run gave it (NAME.CBL)
    std::string text;
  };
  std::vector<Program> programs;
  int target = 0;
  std::string workDir;  // an existing folder for cobc's input
  std::string keepDir;  // --keep-checked: where the compiled texts go ("" none)
};

// Checks every program of `request`, reporting on `out` the edits made to each
// and cobc's verdict: 0 when each was accepted, 1 when one was refused or
// could not be checked.
int checkPrograms(const CheckRequest& request, std::FILE* out);

}  // namespace esfgen
