// libFuzzer target: the compiled configuration image from arbitrary bytes. A
// damaged image must be refused without a read outside it; an accepted one must
// pack again into an image that unpacks to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ktwext.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1u << 20) return 0;
  // An exact-size copy, so any read past the image is caught.
  std::vector<unsigned char> image(data, data + size);
  pSACB = nullptr;
  if (UnpackKTWSpace(image.empty() ? nullptr : image.data(), static_cast<uint32_t>(size)) != 0)
    return 0;
  unsigned char* packed = nullptr;
  uint32_t length = 0;
  if (PackKTWSpace(&packed, &length) != 0) std::abort();
  KTWDestroy();
  if (UnpackKTWSpace(packed, length) != 0) std::abort();
  unsigned char* again = nullptr;
  uint32_t againLength = 0;
  if (PackKTWSpace(&again, &againLength) != 0) std::abort();
  if (againLength != length || std::memcmp(packed, again, length) != 0) std::abort();
  std::free(packed);
  std::free(again);
  KTWDestroy();
  return 0;
}
