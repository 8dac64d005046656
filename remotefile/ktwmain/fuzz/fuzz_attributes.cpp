// The attribute reply decoder over whatever the server puts in an attribute
// reply object 0x1424. The first input byte chooses the room of the caller's
// output list; the rest is the object's value. Texts are copied as they are.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "router_internal.h"

namespace {

uint32_t copyText(TILE*, const uint8_t* text, uint32_t length, uint8_t** output,
                  const uint8_t* outputEnd) {
  if (length > static_cast<std::size_t>(outputEnd - *output)) return 16;
  if (length != 0) std::memcpy(*output, text, length);
  *output += length;
  return 0;
}

// A request list naming a few attributes (used for an empty reply).
std::vector<uint8_t> requestList() {
  const char* names[] = {".DDM_RECLEN", ".DDM_TITLE", ".DDM_KEYDEF", ".DDM_PHYEOF"};
  std::vector<uint8_t> v(4);
  for (std::size_t i = 0; i < 4; ++i) {
    std::size_t n = std::strlen(names[i]);
    uint32_t length = static_cast<uint32_t>((5 + n + 1 + 3) & ~std::size_t{3});
    uint32_t word = i == 3 ? 0 : length;
    std::size_t at = v.size();
    v.resize(at + length, 0);
    std::memcpy(v.data() + at, &word, 4);
    v[at + 4] = static_cast<uint8_t>(n);
    std::memcpy(v.data() + at + 5, names[i], n);
  }
  uint32_t total = static_cast<uint32_t>(v.size());
  std::memcpy(v.data(), &total, 4);
  return v;
}

void drainReplies() {
  unsigned char drain[1024];
  while (DDMGetReplyMessage(drain, sizeof drain, 1) == 4) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 0x10000) return 0;
  static std::vector<uint8_t> names = requestList();
  uint32_t room = 4u + 8u * data[0];
  // The area is exactly the stated room, so a write past it is caught.
  std::vector<uint8_t> area(room);
  std::memcpy(area.data(), &room, 4);
  std::vector<uint8_t> value(data + 1, data + size);
  RecioAttributeDescriptor d{reinterpret_cast<RecioWord>(names.data()),
                             reinterpret_cast<RecioWord>(area.data()), 0};
  ktwmain::DecodeAttributeBytes(nullptr, value.data(), static_cast<uint32_t>(value.size()), &d,
                                copyText);
  drainReplies();
  return 0;
}
