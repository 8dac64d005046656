// Print maps at the boundaries of the page area, drawn apart (PrintMap, with
// Observers): in the main process of the application the runs run, rounds
// of a fixed map at row 1, a floating map, a floating map whose rows fill
// the rest of the group's printer area exactly, one row short of it or one
// row over, and a floating map of one row after it; then a fixed map at the
// area's last row and a floating map after it. Each map shows the number of
// its display, so the page and line each display lands on, the new page of
// an overflow included, stands on a compared page.
//
// The maps' sizes follow the printer area of the group as the text ends up
// (the map forms may give the group another first area), so the maps are
// written after every pass over the text; the statements that display them
// are drawn with the rest. Drawn with a generator of its own from the seed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testkit::randomapps {

struct PagesDrawn {
  std::string group;                    // the map group the maps belong to
  std::string groupParts;               // a group of its own, where the application has none
  std::vector<std::string> maps;        // the maps' names, in the order they are written
  std::vector<std::string> shows;       // their DISPLAY processes, in the same order
  std::vector<std::string> statements;  // the displays, first in the main process
  uint64_t seed = 0;
};

// `group` is the run application's map group, "" when it has none (the
// block then gives it one). `name` gives out a name no other part holds.
PagesDrawn drawPageBoundaries(uint64_t seed, const std::string& group,
                              const std::function<std::string(const std::string&)>& name);

// The maps of `drawn` and their DISPLAY processes, sized to the first
// printer area of the group as `parts` holds it.
std::string pageBoundaryParts(const PagesDrawn& drawn, const std::string& parts);

}  // namespace testkit::randomapps
