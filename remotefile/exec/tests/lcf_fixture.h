// Attribute lists and tokens for the converter tests.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

#include "bytes.h"
#include "lcf_internal.h"
#include "qhvddc.h"

namespace lcftest {

// An attribute list as raw bytes, with 32-bit fields addressed by byte offset. An offset may be at
// most 44, so that four bytes fit in the 48. Fields that are not set read as 0.
struct List {
  uint8_t b[48] = {};
  List& set(uint32_t at, int32_t v) {
    bytes::wri32(b + at, v);
    return *this;
  }
  int32_t at(uint32_t offset) const { return bytes::rdi32(b + offset); }
};

// (severity, message, info) of a token.
using Outcome = std::tuple<int, int, int>;
// The info word sits at byte 11, so the token must have at least 15 readable bytes.
inline Outcome outcome(const uint8_t* t) {
  return {bytes::rd16(t), bytes::rd16(t + 2), static_cast<int>(bytes::rd32(t + 11))};
}
constexpr Outcome kOk{0, 0, 0};

// Sign lists as the builder makes them from a literal of hexadecimal digits.
inline int32_t signList(const char* hex) {
  // Eight digits make the list; a shorter literal repeats its last digit and digits past the
  // eighth are ignored. "C" gives 0xCCCCCCCC. "CF" gives 0xFFFFFFCF, as the first digit goes to
  // the high half of the lowest byte. The literal needs at least one digit.
  uint8_t nib[8];
  size_t n = std::strlen(hex);
  // Setting bit 0x20 turns an upper-case letter into lower case, so 'C' and 'c' both give 12.
  auto val = [](char c) { return static_cast<uint8_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10); };
  for (size_t i = 0; i < 8; ++i) nib[i] = val(hex[i < n ? i : n - 1]);
  uint32_t w = 0;
  for (int byte = 0; byte < 4; ++byte)
    w |= static_cast<uint32_t>((nib[2 * byte] << 4) | nib[2 * byte + 1]) << (8 * byte);
  return static_cast<int32_t>(w);
}

inline List binary(int32_t size, bool isSigned, int32_t fit = 0, int32_t scale = 0,
                   int32_t radix = 2, int32_t precision = 31) {
  using namespace lcf::bn;
  List l;
  l.set(SIZE, size).set(SIGNED, isSigned).set(FIT, fit).set(SCALE, scale).set(RADIX, radix);
  l.set(PRECISION, precision);
  return l;
}
inline List floating(int32_t form, int32_t fit = 0, int32_t bytrvs = 0) {
  using namespace lcf::fl;
  List l;
  l.set(FORM, form).set(FIT, fit).set(BYTRVS, bytrvs);
  return l;
}
inline List packed(int32_t precision, int32_t scale, bool isSigned, int32_t fit = 0,
                   const char* plus = "C", const char* minus = "D") {
  using namespace lcf::pk;
  List l;
  l.set(PRECISION, precision).set(SCALE, scale).set(SIGNED, isSigned).set(FIT, fit);
  // An unsigned field keeps both sign lists at 0, whatever plus and minus say.
  if (isSigned) l.set(SGNPLS, signList(plus)).set(SGNMNS, signList(minus));
  return l;
}
inline List zoned(int32_t precision, int32_t scale, bool isSigned, int32_t sgnloc = 2,
                  int32_t zone = 0xF, const char* plus = "C", const char* minus = "D",
                  int32_t ccsid = 37) {
  using namespace lcf::zn;
  List l;
  l.set(PRECISION, precision).set(SCALE, scale).set(SIGNED, isSigned).set(SGNLOC, sgnloc);
  l.set(ZONENC, zone).set(CCSID, ccsid);
  if (isSigned) l.set(SGNPLS, signList(plus)).set(SGNMNS, signList(minus));
  return l;
}

using Bytes = std::vector<uint8_t>;

// Runs a converter; returns its outcome, the target bytes in *out.
inline Outcome convert(LcfCnvFcn fn, const List& in, const Bytes& source, List& outList,
                       Bytes* out, size_t targetSize, uint8_t fill = 0) {
  // Filling the target first lets a test see which bytes the converter left alone, for example
  // with fill 0xEE. This overwrites *out, so source must be a different vector.
  out->assign(targetSize, fill);
  uint8_t token[FMT_CTOK_SIZE] = {};
  // outList is passed writable because a converter may store computed fields in it, which the
  // caller then reads with at().
  fn(in.b, source.data(), outList.b, out->data(), token, nullptr);
  return outcome(token);
}

}  // namespace lcftest
