// A batch application of the hierarchical database: a PSB
// with its terminal, database and sequential communication blocks,
// segments of three levels, and processes whose database calls carry segment
// search arguments with command codes, qualifications and their operators.
// It is generated on the hierarchical-database target only; the other
// targets import it with the rest of the parts.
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

// The target that generates hierarchical-database applications.
constexpr int kHierarchicalTarget = 1;

}  // namespace testkit::randomapps
