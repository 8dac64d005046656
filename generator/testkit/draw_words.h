// The special words no other draw reaches, drawn apart (Observers): a block
// of statements at the start of the main process of the application the runs
// run and one at its end, with a serial file that shows each value the blocks
// compute. It draws with a generator of its own, so that the rest of the draw
// stays as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit::randomapps {

struct WordsDrawn {
  std::vector<std::string> statements;  // the block, for the main process's text
  std::vector<std::string> last;        // the block that ends the main process (it leaves by QYWFLO)
  std::string parts;                    // the output record and its ADD process, as exchange text
  std::string file;                     // the output file's name (kind 10)
  std::vector<std::string> processes;   // the processes the block invokes
};

// `name` makes a name unique in the folder from a stem.
WordsDrawn drawSpecialWords(uint64_t seed, const std::function<std::string(const std::string&)>& name);

}  // namespace testkit::randomapps
