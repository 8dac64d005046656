// Map forms of random applications (feature MapForms): a pass over the
// written exchange text that gives the maps and map groups the draw wrote
// their other keywords. Terminal maps take field attributes, input edits and
// their messages, edit orders, devices of every size and the map's help,
// bypass, folding, tab and marker keywords; print maps take printers, start
// positions and fill characters; map groups take an area for more devices,
// the first printer area deciding where floating maps print. Every terminal
// group also holds a map of its own for the small displays or the
// double-byte ones, with arrays, date edits and double-byte fields.
//
// The pass draws from its own generator, seeded from the application's seed,
// so the rest of the draw stays as it was.
#pragma once

#include <cstdint>
#include <string>

namespace testkit::randomapps {

// `parts` with the map forms of `seed` added.
std::string drawMapForms(const std::string& parts, uint64_t seed);

}  // namespace testkit::randomapps
