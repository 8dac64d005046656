// The printed form of a configuration tree, in the statements of the
// configuration language, as ktwcfg -c shows it.
#pragma once

#include <cstdio>

#include "ktwext.h"

namespace ktwtools {

// Prints the tree of `root` to `out`. False (with the logic-error diagnostic
// recorded) when a keyword or a security value has no text.
bool DumpKTW(const SACB* root, FILE* out);

}  // namespace ktwtools
