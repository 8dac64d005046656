// The syntax check of the programs a run wrote (--check): the one seam where
// the COBOL check library plugs in.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace esfgen {

struct CheckRequest {
  std::vector<std::string> programs;  // paths of the programs written, in the scratch folder
  int target = 0;
  std::string keepDir;                // --keep-checked: where the compiled texts go ("" none)
};

// The check's exit status when this build has no check library.
inline constexpr int kCheckUnavailable = 2;

// Checks every program of `request`, reporting on `out`: 0 when each was
// accepted, 1 when one was refused, kCheckUnavailable when this build cannot
// check (then nothing was checked and the run writes nothing).
int checkPrograms(const CheckRequest& request, std::FILE* out);

}  // namespace esfgen
