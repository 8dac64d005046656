// Little-endian field access for the stored byte formats of qhvddc (condition
// tokens, communication areas, plan spaces, plan data). Stored records are never
// read through a struct cast: their fields are unaligned and their layout is fixed.
#pragma once

#include <cstdint>
#include <cstring>

namespace ddc {

inline uint16_t rd16(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}
inline uint32_t rd32(const void* p) {
  const auto* b = static_cast<const uint8_t*>(p);
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
         (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
}
inline int32_t rdi32(const void* p) { return static_cast<int32_t>(rd32(p)); }
inline void wr16(void* p, uint16_t v) {
  auto* b = static_cast<uint8_t*>(p);
  b[0] = static_cast<uint8_t>(v);
  b[1] = static_cast<uint8_t>(v >> 8);
}
inline void wr32(void* p, uint32_t v) {
  auto* b = static_cast<uint8_t*>(p);
  b[0] = static_cast<uint8_t>(v);
  b[1] = static_cast<uint8_t>(v >> 8);
  b[2] = static_cast<uint8_t>(v >> 16);
  b[3] = static_cast<uint8_t>(v >> 24);
}
inline void wri32(void* p, int32_t v) { wr32(p, static_cast<uint32_t>(v)); }

// True when [offset, offset + length) lies inside an area of `size` bytes,
// computed without overflow.
inline bool fits(uint64_t offset, uint64_t length, uint64_t size) {
  return offset <= size && length <= size - offset;
}

}  // namespace ddc
