// The statements of the run application's main-function entry (Observers,
// Serial, Tables): they run after its main process has ended, and there a
// FIND and a TEST name QYWCLOS as a true or false process. A record written
// first in the main process and one written after the two lookups, by a
// process the entry goes to and that ends the run, show whether each lookup
// ended the run or let the entry go on.
//
// Drawn with a generator of its own from the seed, so that every other draw
// of a seed stays as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit::randomapps {

struct MainEntryDrawn {
  std::vector<std::string> first;      // for the start of the main process
  std::vector<std::string> entry;      // the main-function entry's statements
  std::string parts;                   // the table, the output record and the processes, as exchange text
  std::string table;                   // the table's name (the application lists it)
  std::string file;                    // the output file's name (kind 10)
  std::vector<std::string> processes;  // the processes the block invokes
};

// `name` makes a name unique in the folder from a stem.
MainEntryDrawn drawMainEntry(uint64_t seed, const std::function<std::string(const std::string&)>& name);

}  // namespace testkit::randomapps
