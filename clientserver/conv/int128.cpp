// Int128 arithmetic, decimal text and the constants the driver builds at load.
#include "int128.h"

#include <array>

namespace convdrv {

// Does 128-bit two's-complement arithmetic on four 32-bit words, low word first, with addition,
// negation and shifts as the base of timesTen, subtraction and long division. parseDecimal builds
// a value digit by digit with timesTen, and formatDecimal takes it apart from the last digit with
// nextDigit, which divides by powerOfTen(1). The powers and limits sit in one table that the first
// call of constants() fills, so the Constants constructor must not call powerOfTen or limitValue
// itself.
Int128::Int128(int32_t value) {
  words_[0] = static_cast<uint32_t>(value);
  uint32_t fill = value < 0 ? 0xFFFFFFFFu : 0;
  words_[1] = words_[2] = words_[3] = fill;
}

Int128::Int128(int32_t high, uint32_t low) {
  words_[0] = low;
  words_[1] = static_cast<uint32_t>(high);
  uint32_t fill = high < 0 ? 0xFFFFFFFFu : 0;
  words_[2] = words_[3] = fill;
}

// -2 splits into high word -1 and low word 0xFFFFFFFE; the high word's sign then fills the upper
// two words.
Int128 Int128::fromInt64(int64_t value) {
  return Int128(static_cast<int32_t>(value >> 32), static_cast<uint32_t>(value));
}

namespace {
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

Int128::Int128(std::string_view text) {
  if (text.size() != 34 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) throw kNotANumber;
  for (int w = 0; w < 4; ++w) {
    uint32_t v = 0;
    for (int i = 0; i < 8; ++i) {
      // The text has the high word first: w = 3 reads characters 2 to 9, w = 0 reads 26 to 33.
      int d = hexDigit(text[2 + (3 - w) * 8 + i]);
      if (d < 0) throw kNotANumber;
      v = v << 4 | static_cast<uint32_t>(d);
    }
    words_[w] = v;
  }
}

std::string Int128::hexText() const {
  static const char kHex[] = "0123456789ABCDEF";
  std::string s = "0x";
  for (int w = 3; w >= 0; --w)
    for (int shift = 28; shift >= 0; shift -= 4) s += kHex[words_[w] >> shift & 0xF];
  return s;
}

Int128 Int128::operator+(const Int128& o) const {
  Int128 r;
  uint64_t carry = 0;
  for (int i = 0; i < 4; ++i) {
    // Summing in 64 bits keeps the carry in bit 32. A carry out of word 3 is dropped, so results
    // wrap modulo 2^128, which subtraction by adding negated() relies on.
    uint64_t sum = uint64_t{words_[i]} + o.words_[i] + carry;
    r.words_[i] = static_cast<uint32_t>(sum);
    carry = sum >> 32;
  }
  return r;
}

// Zero and -2^127 come back unchanged, so absolute() of -2^127 still reads as negative.
Int128 Int128::negated() const {
  Int128 r;
  for (int i = 0; i < 4; ++i) r.words_[i] = ~words_[i];
  return r + Int128(1);
}

Int128 Int128::operator-(const Int128& o) const { return *this + o.negated(); }

Int128 Int128::absolute() const { return negative() ? negated() : *this; }

bool Int128::operator==(const Int128& o) const {
  for (int i = 0; i < 4; ++i)
    if (words_[i] != o.words_[i]) return false;
  return true;
}

Int128 Int128::shiftedLeft(unsigned bits) const {
  Int128 r;
  if (bits >= 128) return r;
  unsigned whole = bits / 32, part = bits % 32;
  for (int i = 3; i >= 0; --i) {
    int from = i - static_cast<int>(whole);
    if (from < 0) continue;
    uint32_t v = words_[from] << part;
    // Part 0 is excluded because shifting a 32-bit word by 32 is undefined. For 36 bits, whole is
    // 1 and part is 4, so word 2 becomes words_[1] << 4 with the top 4 bits of words_[0] below.
    if (part != 0 && from > 0) v |= words_[from - 1] >> (32 - part);
    r.words_[i] = v;
  }
  return r;
}

Int128 Int128::shiftedRight(unsigned bits) const {
  Int128 r;
  if (bits >= 128) return r;
  unsigned whole = bits / 32, part = bits % 32;
  for (int i = 0; i < 4; ++i) {
    unsigned from = static_cast<unsigned>(i) + whole;
    if (from > 3) continue;
    uint32_t v = words_[from] >> part;
    if (part != 0 && from < 3) v |= words_[from + 1] << (32 - part);
    r.words_[i] = v;
  }
  return r;
}

Int128 Int128::timesTen() const {
  Int128 four = shiftedLeft(2);
  return (four + *this).shiftedLeft(1);
}

bool Int128::unsignedAtLeast(const Int128& a, const Int128& b) {
  for (int i = 3; i >= 0; --i)
    if (a.words_[i] != b.words_[i]) return a.words_[i] > b.words_[i];
  return true;
}

Int128 Int128::divide(const Int128& divisor, Int128* remainder) const {
  if (divisor.isZero()) throw kNotANumber;
  // Magnitudes are taken as unsigned, so the most negative value's reads 2^127.
  Int128 n = absolute(), d = divisor.absolute();
  Int128 q, r;
  // Each round brings down one bit of n and leaves r below d. As d is at most 2^127, the next
  // doubling of r still fits 128 unsigned bits.
  for (int bit = 127; bit >= 0; --bit) {
    r = r.shiftedLeft(1);
    if (n.words_[bit / 32] >> (bit % 32) & 1) r.words_[0] |= 1;
    if (unsignedAtLeast(r, d)) {
      r = r - d;
      q.words_[bit / 32] |= 1u << (bit % 32);
    }
  }
  // 2^127 as a quotient only fits as the most negative value.
  bool quotientNegative = negative() != divisor.negative();
  // -2^127 divided by 1 passes with this bit pattern; divided by -1 it would need +2^127 and
  // raises.
  if (q.negative() && !(quotientNegative && q == q.negated())) throw kNotANumber;
  if (quotientNegative) q = q.negated();
  // 7 / -2 gives -3 with remainder 1, and -7 / 2 gives -3 with remainder -1.
  if (negative()) r = r.negated();
  if (remainder != nullptr) *remainder = r;
  return q;
}

char Int128::nextDigit() {
  Int128 rest;
  *this = divide(powerOfTen(1), &rest);
  return static_cast<char>('0' + rest.absolute().words_[0]);
}

// Words 2 and 3 must repeat bit 63: 2^63 has that bit set with zeros above it and does not fit,
// while -2^63 does.
bool Int128::fitsInt64() const {
  uint32_t fill = (words_[1] & 0x80000000u) ? 0xFFFFFFFFu : 0;
  return words_[2] == fill && words_[3] == fill;
}

int64_t Int128::toInt64() const {
  if (!fitsInt64()) throw kDoesNotFit;
  return static_cast<int64_t>(uint64_t{words_[1]} << 32 | words_[0]);
}

namespace {

const char* const kLimitTexts[18] = {
    "0x0000000000000009FFFFFFFFFFFFFFF6",
    "0x0000000000000063FFFFFFFFFFFFFF9C",
    "0x00000000000003E7FFFFFFFFFFFFFC18",
    "0x000000000000270FFFFFFFFFFFFFD8F0",
    "0x000000000001869FFFFFFFFFFFFE7960",
    "0x00000000000F423FFFFFFFFFFFF0BDC0",
    "0x000000000098967FFFFFFFFFFF676980",
    "0x0000000005F5E0FFFFFFFFFFFA0A1F00",
    "0x000000003B9AC9FFFFFFFFFFC4653600",
    "0x00000002540BE3FFFFFFFFFDABF41C00",
    "0x000000174876E7FFFFFFFFE8B7891800",
    "0x000000E8D4A50FFFFFFFFF172B5AF000",
    "0x000009184E729FFFFFFFF6E7B18D6000",
    "0x00005AF3107A3FFFFFFFA50CEF85C000",
    "0x00038D7EA4C67FFFFFFC72815B398000",
    "0x002386F26FC0FFFFFFDC790D903F0000",
    "0x016345785D89FFFFFE9CBA87A2760000",
    "0x0DE0B6B3A763FFFFF21F494C589C0000",
};

struct Constants {
  std::array<Int128, 37> powers;
  std::array<Int128, 18> limits;
  Constants() {
    Int128 p(1);
    for (int n = 0; n <= 36; ++n) {
      powers[n] = p;
      // The last round computes 10^37, which is not stored but still lies below 2^127.
      p = p.timesTen();
    }
    for (int n = 1; n <= 18; ++n) limits[n - 1] = Int128(std::string_view(kLimitTexts[n - 1]));
  }
};

const Constants& constants() {
  static const Constants c;
  return c;
}

}  // namespace

// An n outside 0..36 raises std::out_of_range; a negative one turns into a huge index first.
const Int128& powerOfTen(int n) { return constants().powers.at(static_cast<size_t>(n)); }
const Int128& limitValue(int n) { return constants().limits.at(static_cast<size_t>(n - 1)); }
const char* limitText(int n) { return kLimitTexts[n - 1]; }

Int128 parseDecimal(const char* text, size_t length) {
  size_t i = 0;
  while (i < length && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' ||
                        text[i] == '\v' || text[i] == '\f'))
    ++i;
  if (i == length) throw kNotANumber;
  char c = text[i];
  if (c != '+' && c != '-' && c != '.' && (c < '0' || c > '9')) throw kNotANumber;
  bool minus = false;
  if (c == '+' || c == '-') {
    minus = c == '-';
    ++i;
  }
  while (i + 1 < length && text[i] == '0') ++i;
  Int128 value;
  // Counts digits only after the leading zeros are skipped, so nineteen zeros and a 7 read as 7. A
  // sign or point with no digit after it leaves the value zero.
  int digits = 0;
  while (i < length && text[i] >= '0' && text[i] <= '9') {
    if (digits == 18) throw kNotANumber;  // a digit that would be dropped
    value = value.timesTen() + Int128(text[i] - '0');
    ++digits;
    ++i;
  }
  return minus ? value.negated() : value;
}

void formatDecimal(const Int128& value, char* out, int digits) {
  Int128 v = value.absolute();
  for (int i = 0; i < digits; ++i) out[i] = '0';
  for (int i = digits - 1; i >= 0 && !v.isZero(); --i) out[i] = v.nextDigit();
  // What remains in v is the part the digits could not hold; out already has the low digits when
  // this raises.
  if (!v.isZero()) throw kDoesNotFit;
  // -12 in four digits ends as 0x30 0x30 0x31 0x72; the low four bits keep the digit.
  if (value.negative() && digits > 0) out[digits - 1] = static_cast<char>((out[digits - 1] & 0x0F) | 0x70);
}

}  // namespace convdrv
