// Test support: statement trees as text, for comparing two parses.
#pragma once

#include <string>

namespace tree_test {

// One line per node: kind, token code and text, and (unless `positions` is
// false) the source positions the node records.
std::string dumpTrees(const void* list, bool positions);

}  // namespace tree_test
