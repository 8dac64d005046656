// The input files of a run of a drawn application, drawn with it: the
// records of each file the application reads before it writes it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "parts.h"

namespace testkit::meaning {

// How many records an input file of a run holds.
enum class InputShape { None, One, Many, ShortLast };

// The records of an input file of `record`, drawn from `seed`: values at the
// edges of each item (zero, negative, the largest), keys found and not found
// by the application's literals, duplicates where the file takes them, and,
// now and then, characters that are no number in a numeric item.
std::string drawRecords(const Parts& parts, const Record& record, InputShape shape, uint64_t seed);

}  // namespace testkit::meaning
