// The numeric edits of print fields at the limits of their values, drawn
// apart (MoreEdits, with Observers): a print map of the application the runs
// run, whose fields carry zero suppression, a trailing sign, a leading sign
// and thousands separators wide enough that the leftmost group stands after
// a single digit, beside fields whose decimals, width, fill, justification
// and currency sign change from seed to seed. The main process stores into
// every field, in turn, zero, 1, -1, the largest number the field shows, one
// more, the largest its item holds and their negatives, and displays the map
// after each, so that each edit's text at its limits stands on a compared
// page.
//
// Drawn with a generator of its own from the seed, after the rest of the
// draw, so that every other draw of a seed stays as it was.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit::randomapps {

struct EditsDrawn {
  std::string parts;                    // the map and its DISPLAY process, as exchange text
  std::vector<std::string> statements;  // the stores and displays, first in the main process
  std::vector<std::string> processes;   // the processes to list under the main one
};

// One field of the map: its shape and edits, and the values stored into it,
// as literals, one display each.
struct EditedField {
  int bytes = 1, decimals = 0;
  std::string edits;                // MAPEDITS keywords
  std::vector<std::string> values;  // literals, in the order displayed
};

// The fields of the map for `seed`, in the order of its rows.
std::vector<EditedField> editedFields(uint64_t seed);

// `group` is the run application's print map group. `name` gives out a
// name no other part of the folder holds.
EditsDrawn drawPrintEdits(uint64_t seed, const std::string& group,
                          const std::function<std::string(const std::string&)>& name);

}  // namespace testkit::randomapps
