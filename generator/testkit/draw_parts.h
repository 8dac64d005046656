// Text passes over a drawn exchange text that add the forms the main draw
// leaves out: model blocks at the end of parts, the generation-control parts,
// the further keywords, parameters, storage and return values of processes
// and groups, and the older forms of applications and processes.
//
// Each pass draws from a generator of its own, seeded from the seed, so that
// what the main draw holds stays byte for byte as it was. A pass does nothing
// when its feature is not in `features`.
#pragma once

#include <cstdint>
#include <string>

namespace testkit::randomapps {

// Model blocks (ModelBlocks), control parts (ControlParts), and the process
// and group forms (FuncForms).
std::string drawParts(const std::string& parts, uint64_t seed, uint64_t features);

// The structure list `structure` with the functions drawParts added to the
// applications of `parts` (the written exchange text).
std::string drawStructure(const std::string& structure, const std::string& parts, uint64_t features);

// Writes some applications as :PROGRAM and some processes as :PROCESS with the
// older body (OlderForms). The last pass: it takes what the passes before
// put into each :APPL and :FUNC.
std::string olderForms(const std::string& parts, uint64_t seed, uint64_t features);

// The bytes of a raw body as an encoded data block's characters: the header
// (the length), the data and the check block, four characters for every
// three bytes.
std::string encodeBlock(const std::string& data);

}  // namespace testkit::randomapps
