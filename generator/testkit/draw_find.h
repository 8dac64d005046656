// The special words as the search value of FIND and RETR and as RETR's
// target (Observers): a table of its own whose code columns the words'
// values, as characters, match in some rows and miss in others, a process
// that looks each word up and writes, after each lookup, whether it was
// found and the words' values to a serial file of its own. The main process
// of the application the runs run performs it first.
//
// Drawn with a generator of its own from the seed, so that every other draw
// of a seed stays as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit::randomapps {

struct FindDrawn {
  std::vector<std::string> statements;  // the block, for the main process's text
  std::string parts;                    // the table, the output record and the processes, as exchange text
  std::string table;                    // the table's name (the application lists it)
  std::string file;                     // the output file's name (kind 10)
  std::vector<std::string> processes;   // the processes the block invokes
};

// `name` makes a name unique in the folder from a stem.
FindDrawn drawFindWords(uint64_t seed, const std::function<std::string(const std::string&)>& name);

}  // namespace testkit::randomapps
