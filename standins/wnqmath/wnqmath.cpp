// The stand-in math library: floating-point values to and from fixed-point fields.
#include "wnqmath.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

constexpr int kMaxDigits = 31;      // the longest packed field
constexpr int kMaxFieldBytes = 64;  // no number of the runtime is longer

long double powerOfTen(int n) {
  long double p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

bool validFixed(const QywNumberDesc& d) {
  if (d.decimals < 0 || d.decimals > kMaxDigits) return false;
  switch (d.type) {
    case kQywBinary: return d.length == 2 || d.length == 4 || d.length == 8;
    case kQywZoned:
    case kQywZonedSigned: return d.length >= 1 && d.length <= kMaxDigits;
    case kQywPacked:
    case kQywPackedF: return d.length >= 1 && d.length <= (kMaxDigits + 1) / 2;
    default: return false;
  }
}

int digitsOf(const QywNumberDesc& d) {
  switch (d.type) {
    case kQywZoned:
    case kQywZonedSigned: return d.length;
    case kQywPacked:
    case kQywPackedF: return d.length * 2 - 1;
    default: return 0;
  }
}

// Reads a fixed-point field as an integer (the unscaled value).
bool readFixed(const unsigned char* p, const QywNumberDesc& d, long double* out) {
  switch (d.type) {
    case kQywBinary: {
      int64_t v = 0;
      if (d.length == 2) { int16_t x; std::memcpy(&x, p, 2); v = x; }
      else if (d.length == 4) { int32_t x; std::memcpy(&x, p, 4); v = x; }
      else std::memcpy(&v, p, 8);
      *out = static_cast<long double>(v);
      return true;
    }
    case kQywZoned:
    case kQywZonedSigned: {
      long double v = 0;
      for (int i = 0; i < d.length; ++i) {
        int zone = p[i] >> 4, digit = p[i] & 0x0F;
        bool last = i == d.length - 1;
        if (digit > 9 || !(zone == 0x3 || (last && zone == 0x7))) return false;
        v = v * 10 + digit;
      }
      *out = (p[d.length - 1] >> 4) == 0x7 ? -v : v;
      return true;
    }
    case kQywPacked:
    case kQywPackedF: {
      long double v = 0;
      for (int i = 0; i < d.length; ++i) {
        int high = p[i] >> 4, low = p[i] & 0x0F;
        if (high > 9) return false;
        v = v * 10 + high;
        if (i < d.length - 1) {
          if (low > 9) return false;
          v = v * 10 + low;
        } else {
          if (low < 0xA) return false;
          if (low == 0xB || low == 0xD) v = -v;
        }
      }
      *out = v;
      return true;
    }
    default: return false;
  }
}

// Writes an integral value into a fixed-point field; false when it does not fit.
bool writeFixed(long double v, unsigned char* p, const QywNumberDesc& d) {
  if (d.type == kQywBinary) {
    long double limit = d.length == 2 ? 32768.0L : d.length == 4 ? 2147483648.0L
                                                                 : 9223372036854775808.0L;
    if (v >= limit || v < -limit) return false;
    int64_t x = static_cast<int64_t>(v);
    if (d.length == 2) { int16_t y = static_cast<int16_t>(x); std::memcpy(p, &y, 2); }
    else if (d.length == 4) { int32_t y = static_cast<int32_t>(x); std::memcpy(p, &y, 4); }
    else std::memcpy(p, &x, 8);
    return true;
  }
  int digits = digitsOf(d);
  bool negative = v < 0;
  long double m = negative ? -v : v;
  if (m >= powerOfTen(digits)) return false;
  unsigned char text[kMaxDigits];
  for (int i = digits - 1; i >= 0; --i) {
    long double q = std::floor(m / 10);
    text[i] = static_cast<unsigned char>(m - q * 10);
    m = q;
  }
  if (d.type == kQywZoned || d.type == kQywZonedSigned) {
    for (int i = 0; i < digits; ++i) p[i] = static_cast<unsigned char>(0x30 | text[i]);
    if (negative) p[digits - 1] = static_cast<unsigned char>(0x70 | text[digits - 1]);
    return true;
  }
  // From the right: the last byte holds the last digit high and the sign low.
  std::memset(p, 0, static_cast<size_t>(d.length));
  for (int i = digits - 1, nibble = d.length * 2 - 2; i >= 0; --i, --nibble) {
    unsigned char& b = p[nibble / 2];
    b |= static_cast<unsigned char>(nibble % 2 == 0 ? text[i] << 4 : text[i]);
  }
  unsigned char sign = negative ? 0xD : d.type == kQywPackedF ? 0xF : 0xC;
  p[d.length - 1] |= sign;
  return true;
}

}  // namespace

extern "C" int32_t QYWFLSET(const void* source, const QywNumberDesc* sourceDesc, void* target,
                            const QywNumberDesc* targetDesc) {
  if (source == nullptr || sourceDesc == nullptr || target == nullptr || targetDesc == nullptr)
    return kQywMalformed;
  const QywNumberDesc& s = *sourceDesc;
  const QywNumberDesc& t = *targetDesc;
  const auto* in = static_cast<const unsigned char*>(source);
  auto* out = static_cast<unsigned char*>(target);
  if (s.type == kQywFloat && validFixed(t)) {
    long double v;
    if (s.length == 4) { float f; std::memcpy(&f, in, 4); v = f; }
    else if (s.length == 8) { double f; std::memcpy(&f, in, 8); v = f; }
    else return kQywMalformed;
    if (!std::isfinite(v)) return kQywNoFit;
    long double scaled = std::round(v * powerOfTen(t.decimals));  // half away from zero
    unsigned char field[kMaxFieldBytes];
    if (!writeFixed(scaled, field, t)) return kQywNoFit;
    std::memcpy(out, field, static_cast<size_t>(t.length));
    return kQywOk;
  }
  if (t.type == kQywFloat && validFixed(s)) {
    long double v;
    if (!readFixed(in, s, &v)) return kQywMalformed;
    v /= powerOfTen(s.decimals);
    if (t.length == 4) {
      if (std::fabs(v) > FLT_MAX) return kQywNoFit;
      float f = static_cast<float>(v);
      std::memcpy(out, &f, 4);
    } else if (t.length == 8) {
      double f = static_cast<double>(v);
      std::memcpy(out, &f, 8);
    } else {
      return kQywMalformed;
    }
    return kQywOk;
  }
  return kQywMalformed;
}
