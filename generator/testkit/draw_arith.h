// Remainders, characters moved into numbers with decimals, and functions of
// several parameters (Values): a block of statements at the start of the
// main process of the application the runs run, with a serial file of its
// own that shows every value the block computes. Each value is drawn so that
// a slip shows in it: a remainder of a negative dividend and one of a
// dividend with decimals (the divisor and dividend exchanged give another
// value), characters with and without a sign and a point at the limits of
// numbers of one and more decimals, and functions of two and three
// parameters whose value depends on the order of their arguments.
//
// Drawn with a generator of its own from the seed, after the rest of the
// draw, so that every other draw of a seed stays as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit::randomapps {

struct ArithDrawn {
  std::vector<std::string> statements;  // the block, for the main process's text
  std::string parts;                    // the output record and the processes, as exchange text
  std::string file;                     // the output file's name (kind 10)
  std::vector<std::string> processes;   // the processes the block invokes
};

// `name` makes a name unique in the folder from a stem. Without `functions`
// (the draw's functions with parameters and returned values switched off)
// the block leaves its functions out.
ArithDrawn drawArith(uint64_t seed, bool functions, const std::function<std::string(const std::string&)>& name);

}  // namespace testkit::randomapps
