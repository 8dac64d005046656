// The file options made to fail and what follows, drawn apart (Values): a
// block in the main process of the application the runs run, after the
// status words' block. On an indexed, a relative and a serial file of its
// own it performs ADD, INQUIRY, UPDATE, REPLACE, DELETE, SCAN and CLOSE so
// that each fails in the ways it can (a key or number taken, none found by
// INQUIRY and UPDATE, after a DELETE that removed it; the end of the file and
// a SCAN past it), and after each request, the failed ones included, the
// program goes on through the status tests and writes out the status words,
// what the record area holds (its key item too) and the next request that
// succeeds on the same file with its status. The block draws with a
// generator of its own, so that the rest of the draw stays as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "draw_files.h"

namespace testkit::randomapps {

// `name` makes a name unique in the folder from a stem; `relative`: the
// draw may hold a relative record.
FilesDrawn drawFileFailures(uint64_t seed, const std::function<std::string(const std::string&)>& name, bool relative);

// The files reached through the run-time services, drawn apart the same way
// (ServiceFiles), with an output file of their own: an indexed and a
// relative file of kind 17 and a serial one of kind 13, each request and
// each way it fails followed by what the record and its status words show.
FilesDrawn drawServiceFiles(uint64_t seed, const std::function<std::string(const std::string&)>& name, bool relative);

}  // namespace testkit::randomapps
