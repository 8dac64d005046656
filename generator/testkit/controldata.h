// The caller's control data of a test run: the delivered host library's
// reader (its format is described there), under the kit's names.
#pragma once

#include "esfhost.h"

namespace testkit {
using namespace esfhost;
}  // namespace testkit
