// Literal helpers of the application profile block, shared with its tests and
// its fuzz target.
#pragma once

#include <string_view>

#include "astring.h"

// "VALUE SPACES" for an empty text, else "VALUE \"text\"" with every double
// quote of the text doubled, so the runtime reads the same bytes.
AString valueClauseOf(std::string_view text);
// Whether `text` is exactly two hexadecimal digits (the form X"hh" needs).
bool isTwoHexDigits(std::string_view text);
