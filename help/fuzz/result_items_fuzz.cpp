// The walk over the engine's result buffers.
#include <cstdint>

#include "cgi/qjbsrch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t total = 0;
  walkResultItems(data, size, [&](unsigned, const unsigned char* item, size_t length) {
    for (size_t i = 0; i < length; ++i) total += item[i];
  });
  return total == SIZE_MAX;
}
