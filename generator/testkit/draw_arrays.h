// Arrays whose elements differ (Values): a process of its own, invoked by
// the main process of the application the runs run, that fills arrays of a
// file record and of its local storage from each record of a serial file,
// element by element, through literal and item subscripts at the first and
// the last element and MOVEA with and without a count, moves the whole
// storage record into the output record and writes that out, with what
// QYWTST holds after IN searches of the numbers from a start element (one
// past the only match among them) and after MOVEA at the arrays' ends (a
// count past the target's last element, a source from its last one). A
// subscript, MOVEA, search or record move that misses or adds an element
// shows in the output.
// It draws with a generator of its own, so that the rest of the draw stays
// as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit::randomapps {

struct ArraysDrawn {
  std::string process;               // the process the main process invokes
  std::string parts;                 // items, records and processes, as exchange text
  std::vector<std::string> files;    // the serial files: the one read, the one written
  std::vector<std::string> invoked;  // the processes `process` invokes
};

// `name` makes a name unique in the folder from a stem.
ArraysDrawn drawArrays(uint64_t seed, const std::function<std::string(const std::string&)>& name);

}  // namespace testkit::randomapps
