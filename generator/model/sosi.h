// Shift-out and shift-in bracketing of double-byte runs.
#pragma once

#include "astring.h"

// The text with every run of double-byte characters between a shift-out (0x0E)
// and a shift-in (0x0F); runs already bracketed are left as they are.
AString insertSOSI(const AString& text);
