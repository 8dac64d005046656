// The string and arithmetic functions of process logic, as a batch run
// computes them: on the images of the items handed to them, the receiving
// item (the one an assignment stores the function's value into) last.
#pragma once

#include <string>
#include <vector>

#include "parts.h"

namespace testkit::meaning {

// One argument: the shape of the item it names (a literal gets one of its
// own length) and its image, which the function may change; `written` says
// that it stored into it.
struct FunctionArgument {
  Item item;
  std::string image;
  bool literal = false;
  bool written = false;
};

// Whether the model computes special function `name`, and whether the
// function has a value (it then stands as an assignment's source and takes
// the receiving item as its last argument).
bool isSpecialFunction(const std::string& name);
bool hasValue(const std::string& name);

// Runs function `name` on `args`. Returns "" or, when the function has no
// value for its arguments (a square root of a negative number, a division
// by zero, positions outside an item) or its receiving item cannot hold the
// value, why the run ends there.
std::string runSpecialFunction(const std::string& name, std::vector<FunctionArgument>& args);

}  // namespace testkit::meaning
