// The members of one Define task as a test hands them to the generator: the
// delivered host library's member set, under the kit's names.
#pragma once

#include "esfhost.h"

namespace testkit {
using namespace esfhost;
}  // namespace testkit
