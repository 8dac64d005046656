// The string and arithmetic functions (Values): a block of statements at the
// start of the main process of the application the runs run that assigns
// each function's value, from arguments at their limits, to the items of an
// output record of its own; each record written shows the arguments and the
// values, so that a function given its arguments in another order, or a
// value stored with other digits, shows in the file.
//
// Drawn with a generator of its own from the seed, so that every other draw
// of a seed stays as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit::randomapps {

struct FuncsDrawn {
  std::vector<std::string> statements;  // the block, for the main process's text
  std::string parts;                    // the output record and its ADD process, as exchange text
  std::string file;                     // the output file's name (kind 10)
  std::vector<std::string> processes;   // the processes the block invokes
};

// `name` makes a name unique in the folder from a stem.
FuncsDrawn drawFunctions(uint64_t seed, const std::function<std::string(const std::string&)>& name);

}  // namespace testkit::randomapps
