// Int128: the conversion driver's own 128-bit two's-complement integer, so that
// every step between 8-byte binary values and 18-digit decimal text stays exact.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace convdrv {

// Raised (as an exception value) when a value does not fit.
enum OverflowType : int {
  kNotANumber = 1,   // the text is not a number, or the value does not fit where it is parsed
  kDoesNotFit = 2,   // the value does not fit the target (64 bits or the digits asked for)
};

class Int128 {
 public:
  Int128() = default;
  Int128(int32_t value);                 // sign-extended
  Int128(int32_t high, uint32_t low);    // a 64-bit value as two words, sign-extended
  // "0x" and 32 hexadecimal digits, high word first; raises kNotANumber otherwise.
  explicit Int128(std::string_view hexText);
  Int128(const Int128&) = default;
  Int128& operator=(const Int128&) = default;
  virtual ~Int128() = default;

  static Int128 fromInt64(int64_t value);

  Int128 negated() const;
  Int128 absolute() const;
  bool negative() const { return (words_[3] & 0x80000000u) != 0; }
  bool isZero() const { return (words_[0] | words_[1] | words_[2] | words_[3]) == 0; }

  Int128 operator+(const Int128& other) const;
  Int128 operator-(const Int128& other) const;
  Int128 shiftedLeft(unsigned bits) const;
  Int128 shiftedRight(unsigned bits) const;  // logical
  Int128 timesTen() const;

  bool operator<=(const Int128& other) const { return !(other - *this).negative(); }
  bool operator>=(const Int128& other) const { return !(*this - other).negative(); }
  bool operator==(const Int128& other) const;

  // Long division on the magnitudes; the quotient is negative when the signs
  // differ, the remainder takes the dividend's sign. Raises kNotANumber when the
  // quotient does not fit (the divisor is zero).
  Int128 divide(const Int128& divisor, Int128* remainder) const;
  // Divides by ten and answers the remainder's digit character.
  char nextDigit();

  bool fitsInt64() const;
  int64_t toInt64() const;  // raises kDoesNotFit when it does not fit

  uint32_t word(int i) const { return words_[i]; }
  std::string hexText() const;  // the form the hexadecimal constructor reads

 private:
  static bool unsignedAtLeast(const Int128& a, const Int128& b);
  uint32_t words_[4] = {0, 0, 0, 0};  // low word first
};

// 10^n for n = 0..36.
const Int128& powerOfTen(int n);
// 10^n * (2^64 - 1) for n = 1..18, as built from their texts when the library loads.
const Int128& limitValue(int n);
const char* limitText(int n);

// Reads decimal text: leading white space, an optional sign, then at most 18
// digits up to the first other character. A 19th digit raises kNotANumber, so
// no digit is ever dropped; a text that does not start like a number (after the
// white space: "+", "-", "." or a digit) raises kNotANumber. The result fits 64 bits.
Int128 parseDecimal(const char* text, size_t length);

// Writes the value's magnitude as `digits` characters with leading zeros; a
// negative value's last digit carries the zone 0x70. Raises kDoesNotFit when the
// digits do not hold the value.
void formatDecimal(const Int128& value, char* out, int digits);

}  // namespace convdrv
