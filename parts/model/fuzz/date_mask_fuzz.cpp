// Feeds arbitrary masks and item descriptions to the date edit mask check.
#include <algorithm>
#include <cstring>
#include <vector>

#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5 || size > 4096) return 0;
  uint16_t context = data[0] % 4, kind = data[1] % 5, itemLength = data[2], codes = data[3] & 1,
           mode = (data[3] >> 1) % 3;
  (void)data[4];
  size_t maskLength = size - 5;
  // The buffer holds the mask, its terminator and a predefined mask.
  std::vector<char> buffer(std::max<size_t>(maskLength + 1, 11), '\0');
  std::memcpy(buffer.data(), data + 5, maskLength);
  uint16_t result = 99;
  QYWSUB70(buffer.data(), static_cast<uint16_t>(maskLength), context, kind, itemLength, codes, mode, &result);
  if (result > 3) __builtin_trap();
  return 0;
}
