// Internal interfaces of the data description compiler's foundations: code
// point names, the compiler arena, messages and the stored ADL space format.
#pragma once

#include <cstdint>
#include <cstdio>

#include "bytes.h"
#include "qhvddc.h"

namespace adl {

// ADL space layout: total length, class, then nodes from byte 6; a reference
// r designates byte 6 + r (the anchor is reference 0).
constexpr uint32_t kNodeArea = 6;
constexpr uint16_t kDclSpc = 0x3035, kPlnSpc = 0x3055, kAnchor = 0x004F, kDeclare = 0x3002;

// The fixed node length of a class; 0 for a variable-length class, -1 for a
// class that is not a node class. `alt` receives a second accepted length (or 0).
int32_t nodeLength(uint16_t cls, uint32_t* alt);
// Number of 4-byte reference fields behind the header for a node of this class
// and length.
uint32_t referenceCount(uint16_t cls, uint32_t length);

}  // namespace adl
