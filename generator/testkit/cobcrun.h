// Runs generated procedure text under GnuCOBOL: a harness program of the
// test's own working storage and driver, the generated sections after it,
// compiled with cobc -x and run; what the program DISPLAYs is the answer.
#pragma once

#include <string>
#include <vector>

namespace testkit {

struct CobcRunResult {
  bool compiled = false;              // cobc ended with status 0
  bool ran = false;                   // the program ended with status 0
  std::string messages;               // cobc's messages
  std::string source;                 // the program cobc was given
  std::vector<std::string> displayed; // the program's output lines
};

// Builds "IDENTIFICATION DIVISION ... PROCEDURE DIVISION." around
// `workingStorage` and `procedure` (lines in fixed form: area A at column 8),
// writes it to `workDir`/`name`.cbl, compiles it with
// cobc -x -std=default -fword-length=30 and runs it.
CobcRunResult cobcRun(const std::vector<std::string>& workingStorage, const std::vector<std::string>& procedure,
                      const std::string& workDir, const std::string& name = "HARNESS");

}  // namespace testkit
