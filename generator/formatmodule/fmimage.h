// The format module image under construction: a zero-filled buffer of fixed
// size, written field by field in the target's byte order. Every write is
// checked against the end; one past it ends the run with a condition and never
// touches memory outside the buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FmImage {
 public:
  FmImage(size_t size, bool bigEndian) : bytes_(size, 0), bigEndian_(bigEndian) {}

  void put8(size_t at, uint8_t v);
  void put16(size_t at, uint16_t v);  // the value modulo 65536, as the field holds it
  void put32(size_t at, uint32_t v);
  void putBytes(size_t at, const void* data, size_t n);

  size_t size() const { return bytes_.size(); }
  bool bigEndian() const { return bigEndian_; }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void check(size_t at, size_t n) const;
  std::vector<uint8_t> bytes_;
  bool bigEndian_;
};

// The image's padding rule: x + (x mod 4).
constexpr uint32_t fmPadded(uint32_t x) { return x + x % 4; }
