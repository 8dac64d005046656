// A batch application of the hierarchical database: a PSB
// with its terminal, database and sequential communication blocks,
// segments of three levels, and processes whose database calls carry segment
// search arguments with command codes, qualifications and their operators.
// It is generated on the targets whose programs lay out database PCB masks;
// the other targets import it with the rest of the parts.
#pragma once

#include <cstdint>
#include <string>

namespace testkit::randomapps {

struct HierarchicalDraw {
  std::string parts;      // the parts, exchange text, each starting its line
  std::string structure;  // the application's lines of the structure list
  std::string application;
};

// Drawn from `seed` with a generator of its own, so that the rest of the
// seed's draw stays as it was. The values that one application can hold
// only one of (operators, command codes, keyword values) go round with the
// seed, so that a run of consecutive seeds meets each.
HierarchicalDraw drawHierarchical(uint64_t seed);

// Whether `name` names a part of the drawn database application.
bool hierarchicalPartName(const std::string& name);

// Whether `target` generates hierarchical-database applications: its
// programs lay out a mask for each database PCB (not so on 5, 11, 16, 17).
constexpr bool hierarchicalTarget(int target) {
  return target == 1 || target == 2 || target == 3 || target == 4 || target == 6 || target == 7 || target == 8;
}

}  // namespace testkit::randomapps
