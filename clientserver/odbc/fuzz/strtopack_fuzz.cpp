// Feeds arbitrary fetched texts to the packed fixup. The first two bytes pick
// precision and scale; the host variable is exactly as long as the field.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "sqldrv.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  unsetenv("WNQRSTRC_FILE");  // the conversion error line goes nowhere
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  int precision = 1 + data[0] % 20;
  int scale = data[1] % (precision + 1);
  char text[24] = {};
  std::memcpy(text, data + 2, std::min<size_t>(size - 2, sizeof text - 1));
  size_t bytes = static_cast<size_t>(precision + 2) / 2;
  std::unique_ptr<unsigned char[]> host(new unsigned char[bytes]);
  BindSlot slot;
  slot.packed = std::make_unique<odbcveh::PackedArea>();
  slot.packed->precision = static_cast<int16_t>(precision);
  slot.packed->scale = static_cast<int16_t>(scale);
  slot.packed->byteLength = static_cast<int16_t>(bytes);
  slot.callerData = host.get();
  SqlRequest r{};
  int32_t rc = odbcveh::strToPack(&r, &slot, text);
  if (rc == 0) {
    // Every nibble a digit, the last one a sign.
    for (size_t i = 0; i < 2 * bytes - 1; ++i) {
      unsigned nibble = i % 2 == 0 ? host[i / 2] >> 4 : host[i / 2] & 0x0F;
      if (nibble > 9) std::abort();
    }
    unsigned sign = host[bytes - 1] & 0x0F;
    if (sign != 0x0C && sign != 0x0D) std::abort();
  } else if (rc != -5 && rc != -1) {
    std::abort();
  }
  return 0;
}
