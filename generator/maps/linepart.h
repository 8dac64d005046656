// Class static of the map group program writer that every run starts afresh.
#pragma once

#include "gentypes.h"

class LinePart {
 public:
  static ABoolean lp_needHeader;
};
