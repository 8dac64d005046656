// Field access for stored byte formats: files, wire protocols, records in part
// memory. Their fields sit at any offset and have a fixed byte order, so they
// are never read or written through a cast of the pointer: every access goes
// through these functions, which work on any alignment and on any host order.
//
// Each function takes a pointer to the field's first byte (a byte or void
// pointer of any kind). Names: rd reads, wr writes; the digits are the width in
// bits; an `i` marks the signed form. Without a suffix the field is
// little-endian (the order of almost every stored format here); the `be` suffix
// reads or writes big-endian (network order). put appends the field to a
// growing buffer (a std::string or a vector of bytes), as builders of files
// and messages write them front to back.
//
//   uint32_t n = bytes::rd32(p);      int32_t d = bytes::rdi32(p + 4);
//   bytes::wr16be(q, 0x1234);         // q[0] == 0x12, q[1] == 0x34
//   bytes::put32(out, 16);            // out grows by 10 00 00 00
//
// `fits` is the one bounds check for an (offset, length) pair taken from
// untrusted bytes: it cannot overflow, whatever the two values are.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace bytes {

namespace detail {

constexpr auto le = std::endian::little;
constexpr auto be = std::endian::big;
static_assert(std::endian::native == le || std::endian::native == be, "mixed-endian hosts are not supported");

template <typename T>
concept Bytewise = std::is_same_v<std::remove_cv_t<T>, unsigned char> || std::is_same_v<std::remove_cv_t<T>, char> ||
                   std::is_same_v<std::remove_cv_t<T>, signed char> || std::is_same_v<std::remove_cv_t<T>, std::byte>;

template <typename U>
constexpr U swapped(U v) {
  static_assert(std::is_unsigned_v<U> && (sizeof(U) == 2 || sizeof(U) == 4 || sizeof(U) == 8));
  if constexpr (sizeof(U) == 2) return __builtin_bswap16(v);
  else if constexpr (sizeof(U) == 4) return __builtin_bswap32(v);
  else return __builtin_bswap64(v);
}

// At run time memcpy of a fixed small size compiles to one load or store and is
// defined for any alignment, unlike a cast of the pointer. In a constant
// expression (tables built at compile time) the bytes are taken one by one.
template <typename U, std::endian order, typename T>
constexpr U load(const T* p) {
  if constexpr (Bytewise<T>) {
    if (std::is_constant_evaluated()) {
      U v = 0;
      for (std::size_t i = 0; i < sizeof(U); ++i)
        v = static_cast<U>(v << 8 | static_cast<unsigned char>(p[order == le ? sizeof(U) - 1 - i : i]));
      return v;
    }
  }
  U v;
  std::memcpy(&v, p, sizeof v);
  if constexpr (order != std::endian::native) v = swapped(v);
  return v;
}

template <std::endian order, typename U, typename T>
constexpr void store(T* p, U v) {
  if constexpr (Bytewise<T>) {
    if (std::is_constant_evaluated()) {
      for (std::size_t i = 0; i < sizeof(U); ++i)
        p[order == le ? i : sizeof(U) - 1 - i] = static_cast<T>(static_cast<unsigned char>(v >> (8 * i)));
      return;
    }
  }
  if constexpr (order != std::endian::native) v = swapped(v);
  std::memcpy(p, &v, sizeof v);
}

template <std::endian order, typename U, typename C>
constexpr void append(C& out, U v) {
  static_assert(Bytewise<typename C::value_type>, "put appends to a buffer of bytes");
  const std::size_t at = out.size();
  out.resize(at + sizeof(U));
  store<order>(out.data() + at, v);
}

}  // namespace detail

// Little-endian.
template <typename T> constexpr uint16_t rd16(const T* p) { return detail::load<uint16_t, detail::le>(p); }
template <typename T> constexpr uint32_t rd32(const T* p) { return detail::load<uint32_t, detail::le>(p); }
template <typename T> constexpr uint64_t rd64(const T* p) { return detail::load<uint64_t, detail::le>(p); }
template <typename T> constexpr int16_t rdi16(const T* p) { return static_cast<int16_t>(rd16(p)); }
template <typename T> constexpr int32_t rdi32(const T* p) { return static_cast<int32_t>(rd32(p)); }
template <typename T> constexpr int64_t rdi64(const T* p) { return static_cast<int64_t>(rd64(p)); }
template <typename T> constexpr void wr16(T* p, uint16_t v) { detail::store<detail::le>(p, v); }
template <typename T> constexpr void wr32(T* p, uint32_t v) { detail::store<detail::le>(p, v); }
template <typename T> constexpr void wr64(T* p, uint64_t v) { detail::store<detail::le>(p, v); }
template <typename T> constexpr void wri16(T* p, int16_t v) { wr16(p, static_cast<uint16_t>(v)); }
template <typename T> constexpr void wri32(T* p, int32_t v) { wr32(p, static_cast<uint32_t>(v)); }
template <typename T> constexpr void wri64(T* p, int64_t v) { wr64(p, static_cast<uint64_t>(v)); }

// Big-endian.
template <typename T> constexpr uint16_t rd16be(const T* p) { return detail::load<uint16_t, detail::be>(p); }
template <typename T> constexpr uint32_t rd32be(const T* p) { return detail::load<uint32_t, detail::be>(p); }
template <typename T> constexpr uint64_t rd64be(const T* p) { return detail::load<uint64_t, detail::be>(p); }
template <typename T> constexpr int16_t rdi16be(const T* p) { return static_cast<int16_t>(rd16be(p)); }
template <typename T> constexpr int32_t rdi32be(const T* p) { return static_cast<int32_t>(rd32be(p)); }
template <typename T> constexpr int64_t rdi64be(const T* p) { return static_cast<int64_t>(rd64be(p)); }
template <typename T> constexpr void wr16be(T* p, uint16_t v) { detail::store<detail::be>(p, v); }
template <typename T> constexpr void wr32be(T* p, uint32_t v) { detail::store<detail::be>(p, v); }
template <typename T> constexpr void wr64be(T* p, uint64_t v) { detail::store<detail::be>(p, v); }
template <typename T> constexpr void wri16be(T* p, int16_t v) { wr16be(p, static_cast<uint16_t>(v)); }
template <typename T> constexpr void wri32be(T* p, int32_t v) { wr32be(p, static_cast<uint32_t>(v)); }
template <typename T> constexpr void wri64be(T* p, int64_t v) { wr64be(p, static_cast<uint64_t>(v)); }

// Appended at the end of a buffer.
template <typename C> constexpr void put16(C& out, uint16_t v) { detail::append<detail::le>(out, v); }
template <typename C> constexpr void put32(C& out, uint32_t v) { detail::append<detail::le>(out, v); }
template <typename C> constexpr void put16be(C& out, uint16_t v) { detail::append<detail::be>(out, v); }
template <typename C> constexpr void put32be(C& out, uint32_t v) { detail::append<detail::be>(out, v); }

// True when [offset, offset + length) lies inside an area of `size` bytes. The
// sum is never formed, so it cannot wrap: an offset or length near the top of
// the range is simply out of bounds.
constexpr bool fits(uint64_t offset, uint64_t length, uint64_t size) noexcept {
  return offset <= size && length <= size - offset;
}

}  // namespace bytes
