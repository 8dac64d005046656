// Int128: limits, edge cases and agreement with the compiler's 128-bit integer.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "int128.h"

using namespace convdrv;

namespace {

// Compares Int128 with the compiler's own 128-bit integer and pins down its text conversions.
// toNative is the bridge: it joins the four 32-bit words, starting with word 3 as the most
// significant, and works unsigned so that no shift touches a sign bit. The limit and arithmetic
// tests rely on it, while the parsing and formatting tests compare with fixed values.
__int128 toNative(const Int128& v) {
  unsigned __int128 u = 0;
  for (int i = 3; i >= 0; --i) u = u << 32 | v.word(i);
  return static_cast<__int128>(u);
}

TEST(Int128, LimitTextsAreTenToTheNTimesTwoToThe64MinusOne) {
  unsigned __int128 max64 = ~uint64_t{0};
  unsigned __int128 power = 1;
  // For n = 1 the product is 10 * (2^64 - 1), which is hex 9FFFFFFFFFFFFFFF6. With n = 19 it would
  // exceed the signed 128-bit range.
  for (int n = 1; n <= 18; ++n) {
    power *= 10;
    EXPECT_EQ(static_cast<unsigned __int128>(toNative(limitValue(n))), power * max64) << n;
    EXPECT_EQ(Int128(std::string_view(limitText(n))).hexText(), limitText(n)) << n;
  }
  EXPECT_STREQ(limitText(1), "0x0000000000000009FFFFFFFFFFFFFFF6");
  EXPECT_STREQ(limitText(18), "0x0DE0B6B3A763FFFFF21F494C589C0000");
}

TEST(Int128, HexTextMustBeThirtyFourCharacters) {
  // In turn: one character short, a digit that is not hexadecimal, and a wrong prefix.
  EXPECT_THROW(Int128(std::string_view("0x0000000000000009FFFFFFFFFFFFFFF")), OverflowType);
  EXPECT_THROW(Int128(std::string_view("0x0000000000000009FFFFFFFFFFFFFFG6")), OverflowType);
  EXPECT_THROW(Int128(std::string_view("1x0000000000000009FFFFFFFFFFFFFFF6")), OverflowType);
}

// The value field counts only when raises is false.
struct ParseCase {
  const char* text;
  int64_t value;
  bool raises;
};

TEST(Int128, ParsesDecimalText) {
  // Parsing skips leading blanks and stops at the first character that cannot continue the number,
  // so a lone sign or ".5" gives 0. Blank text or a wrong first character throws.
  const ParseCase cases[] = {
      {" +999999999999999999", 999999999999999999, false},
      {" +9999999999999999999", 0, true},  // a 19th digit is refused, never dropped
      {"-000000000000000005", -5, false},
      {"   42abc", 42, false},
      {".5", 0, false},
      {"-", 0, false},
      {"x1", 0, true},
      {"     ", 0, true},
      {"-922337203685477580", -922337203685477580, false},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.raises) {
      EXPECT_THROW(parseDecimal(c.text, std::strlen(c.text)), OverflowType);
    } else {
      EXPECT_EQ(parseDecimal(c.text, std::strlen(c.text)).toInt64(), c.value);
    }
  }
}

TEST(Int128, FormatsDigits) {
  char out[18];
  formatDecimal(Int128(-5), out, 18);
  // The sign sits in the last digit: '5' is 0x35 and becomes 0x75 for a negative value.
  EXPECT_EQ(std::string(out, 18), std::string(17, '0') + "\x75");
  formatDecimal(Int128::fromInt64(999999999999999999), out, 18);
  EXPECT_EQ(std::string(out, 18), std::string(18, '9'));
  // 10^18 has 19 digits, one more than the field holds.
  EXPECT_THROW(formatDecimal(powerOfTen(18), out, 18), OverflowType);
  EXPECT_THROW(Int128::fromInt64(1).shiftedLeft(64).toInt64(), OverflowType);
}

TEST(Int128, AgreesWithNativeArithmetic) {
  // The fixed seed makes a failing round repeatable.
  std::mt19937_64 random(17);
  for (int i = 0; i < 2000; ++i) {
    int64_t a = static_cast<int64_t>(random()), b = static_cast<int64_t>(random() >> (random() % 63));
    // A shift of up to 62 can leave zero, which cannot be a divisor.
    if (b == 0) b = 3;
    Int128 x = Int128::fromInt64(a), y = Int128::fromInt64(b);
    __int128 na = a, nb = b;
    EXPECT_EQ(toNative(x + y), na + nb);
    EXPECT_EQ(toNative(x - y), na - nb);
    EXPECT_EQ(toNative(x.timesTen()), na * 10);
    Int128 rest;
    Int128 q = x.divide(y, &rest);
    // Division truncates toward zero and the rest takes the dividend's sign: -7 / 2 gives -3 and
    // -1.
    EXPECT_EQ(toNative(q), na / nb);
    EXPECT_EQ(toNative(rest), na % nb);
    EXPECT_EQ(x <= y, na <= nb);
    EXPECT_EQ(x >= y, na >= nb);
    // Stays below 128, as a native shift by the full width is undefined.
    unsigned shift = static_cast<unsigned>(random() % 128);
    // The unsigned comparison requires zeros to come in at the top, also for a negative x: -1
    // shifted by 127 gives 1.
    EXPECT_EQ(static_cast<unsigned __int128>(toNative(x.shiftedRight(shift))),
              static_cast<unsigned __int128>(na) >> shift);
    EXPECT_EQ(static_cast<unsigned __int128>(toNative(x.shiftedLeft(shift))),
              static_cast<unsigned __int128>(na) << shift);
    char text[24];
    // Dividing by 10 leaves at most 18 digits, the most that parseDecimal accepts.
    int n = std::snprintf(text, sizeof text, "%lld", static_cast<long long>(a / 10));
    EXPECT_EQ(parseDecimal(text, static_cast<size_t>(n)).toInt64(), a / 10);
  }
  EXPECT_THROW(Int128(1).divide(Int128(0), nullptr), OverflowType);
}

}  // namespace
