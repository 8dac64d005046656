// Field access for stored byte formats: files, wire protocols, records in part
// memory. Their fields sit at any offset and have a fixed byte order, so they
// are never read or written through a cast of the pointer: every access goes
// through these functions, which work on any alignment and on any host order.
//
// Names: rd reads, wr writes; the digits are the width in bits; an `i` marks the
// signed form. Without a suffix the field is little-endian (the order of almost
// every stored format here); the `be` suffix reads or writes big-endian
// (network order).
//
//   uint32_t n = bytes::rd32(p);      int32_t d = bytes::rdi32(p + 4);
//   bytes::wr16be(q, 0x1234);         // q[0] == 0x12, q[1] == 0x34
//
// `fits` is the one bounds check for an (offset, length) pair taken from
// untrusted bytes: it cannot overflow, whatever the two values are.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace bytes {

namespace detail {

template <typename U>
constexpr U swapped(U v) {
  static_assert(std::is_unsigned_v<U> && (sizeof(U) == 2 || sizeof(U) == 4 || sizeof(U) == 8));
  if constexpr (sizeof(U) == 2) return __builtin_bswap16(v);
  else if constexpr (sizeof(U) == 4) return __builtin_bswap32(v);
  else return __builtin_bswap64(v);
}

// memcpy of a fixed small size compiles to one load or store; it is defined for
// any alignment, unlike a cast of the pointer.
template <typename U, std::endian order>
inline U load(const void* p) {
  U v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (order != std::endian::native) v = swapped(v);
  return v;
}

template <std::endian order, typename U>
inline void store(void* p, U v) {
  if constexpr (order != std::endian::native) v = swapped(v);
  std::memcpy(p, &v, sizeof v);
}

constexpr auto le = std::endian::little;
constexpr auto be = std::endian::big;
static_assert(std::endian::native == le || std::endian::native == be, "mixed-endian hosts are not supported");

}  // namespace detail

// Little-endian.
inline uint16_t rd16(const void* p) { return detail::load<uint16_t, detail::le>(p); }
inline uint32_t rd32(const void* p) { return detail::load<uint32_t, detail::le>(p); }
inline uint64_t rd64(const void* p) { return detail::load<uint64_t, detail::le>(p); }
inline int16_t rdi16(const void* p) { return static_cast<int16_t>(rd16(p)); }
inline int32_t rdi32(const void* p) { return static_cast<int32_t>(rd32(p)); }
inline int64_t rdi64(const void* p) { return static_cast<int64_t>(rd64(p)); }
inline void wr16(void* p, uint16_t v) { detail::store<detail::le>(p, v); }
inline void wr32(void* p, uint32_t v) { detail::store<detail::le>(p, v); }
inline void wr64(void* p, uint64_t v) { detail::store<detail::le>(p, v); }
inline void wri16(void* p, int16_t v) { wr16(p, static_cast<uint16_t>(v)); }
inline void wri32(void* p, int32_t v) { wr32(p, static_cast<uint32_t>(v)); }
inline void wri64(void* p, int64_t v) { wr64(p, static_cast<uint64_t>(v)); }

// Big-endian.
inline uint16_t rd16be(const void* p) { return detail::load<uint16_t, detail::be>(p); }
inline uint32_t rd32be(const void* p) { return detail::load<uint32_t, detail::be>(p); }
inline uint64_t rd64be(const void* p) { return detail::load<uint64_t, detail::be>(p); }
inline int16_t rdi16be(const void* p) { return static_cast<int16_t>(rd16be(p)); }
inline int32_t rdi32be(const void* p) { return static_cast<int32_t>(rd32be(p)); }
inline int64_t rdi64be(const void* p) { return static_cast<int64_t>(rd64be(p)); }
inline void wr16be(void* p, uint16_t v) { detail::store<detail::be>(p, v); }
inline void wr32be(void* p, uint32_t v) { detail::store<detail::be>(p, v); }
inline void wr64be(void* p, uint64_t v) { detail::store<detail::be>(p, v); }
inline void wri16be(void* p, int16_t v) { wr16be(p, static_cast<uint16_t>(v)); }
inline void wri32be(void* p, int32_t v) { wr32be(p, static_cast<uint32_t>(v)); }
inline void wri64be(void* p, int64_t v) { wr64be(p, static_cast<uint64_t>(v)); }

// True when [offset, offset + length) lies inside an area of `size` bytes. The
// sum is never formed, so it cannot wrap: an offset or length near the top of
// the range is simply out of bounds.
constexpr bool fits(uint64_t offset, uint64_t length, uint64_t size) noexcept {
  return offset <= size && length <= size - offset;
}

}  // namespace bytes
