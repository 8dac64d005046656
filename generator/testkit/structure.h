// The structure of a written COBOL program, checked where cobc cannot read
// the dialect (the monitor targets): every PERFORM and GO TO target is
// defined exactly once, every re-entry paragraph QYWLABEL-n is unique, and no
// line passes column 72. A PERFORM of a section needs no exit paragraph: the
// next section header ends its range. A paragraph name that several sections
// use is found in the section that names it, as the compiler finds it.
#pragma once

#include <string>
#include <vector>

namespace testkit {

struct StructureReport {
  std::vector<std::string> problems;  // one line each, the program's line number first
  size_t procedures = 0;              // paragraphs and sections defined
  size_t targets = 0;                 // PERFORM and GO TO targets named
  bool ok() const { return problems.empty(); }
  std::string text() const;
};

// Checks every program of `text` (nested programs each on their own).
StructureReport checkStructure(const std::string& text);

}  // namespace testkit
