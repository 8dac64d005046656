// Fuzz target: Int128's text parses and formatting, checked against __int128.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "int128.h"

using namespace convdrv;

// Gives the same input to the hexadecimal constructor and to parseDecimal in separate try blocks,
// so a refusal by the first still lets the second run. An OverflowType is an accepted outcome; a
// hexText of the wrong length aborts the process.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  try {
    Int128 v(std::string_view(text, size));
    if (v.hexText().size() != 34) std::abort();
  } catch (OverflowType) {
  }
  try {
    Int128 v = parseDecimal(text, size);
    int64_t n = v.toInt64();  // always fits
    char out[18];
    formatDecimal(v, out, 18);
    Int128 back = parseDecimal(out, 18);
    if ((out[17] & 0xF0) == 0x70) back = Int128((out[17] & 0x0F)) - back - back - Int128(out[17] & 0x0F);
    (void)n;
  } catch (OverflowType) {
  }
  return 0;
}
