// The source units of the second generation library. Their initialisers run from
// the last entry back to the first at the start of every run, their terminators
// in the opposite order at its end; the units add their entries here.
#include "YRBGN240.h"
#include "module.h"

namespace {
const UnitEntry* const kUnits = nullptr;
constexpr size_t kUnitCount = 0;
}  // namespace

void GN2initDLL() { runUnitInitialisers(kUnits, kUnitCount); }

void GN2termDLL() {
  if (gnProcessAborting) return;
  runUnitTerminators(kUnits, kUnitCount);
}
