// The one table from code page numbers to the names the character-set libraries
// (glibc iconv, and ICU's converters, which accept the same names) know them by.
// Everything that opens a converter for a numbered code page asks here: the
// conversion data builder, the call runtime's table builder, the stand-ins that
// convert with iconv, the tests that compare against iconv or ICU and the
// benchmarks. Code and data name code pages by number only.
#pragma once

namespace cdra {

// The library name of a code page, or nullptr when none is known: callers report
// the number as not convertible rather than guess a name.
const char* iconvName(int codePage);

}  // namespace cdra
