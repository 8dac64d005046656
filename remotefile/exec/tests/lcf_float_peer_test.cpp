// FLOAT conversions against exact oracles: the C library's correctly rounded
// strtof/strtod/strtold for the binary forms (random decimals, where ties do
// not occur), Python's fractions for the hexadecimal forms and decimal for
// FLOAT into PACKED with half-up rounding, ties included.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "lcf_fixture.h"

namespace {

using namespace lcftest;

// A signed PACKED(P, SCALE S) field from a decimal digit string.
Bytes packedOf(const std::string& digits, bool negative, int precision) {
  size_t bytes = static_cast<size_t>(precision + 2) / 2;
  std::string d = std::string(2 * bytes - 1 - digits.size(), '0') + digits;
  Bytes out(bytes);
  for (size_t i = 0; i < d.size(); ++i) {
    uint8_t v = static_cast<uint8_t>(d[i] - '0');
    if (i % 2 == 0) out[i / 2] = static_cast<uint8_t>(v << 4); else out[i / 2] |= v;
  }
  out[bytes - 1] |= negative ? 0xD : 0xC;
  return out;
}

std::string decimalText(const std::string& digits, bool negative, int scale) {
  std::string d = std::string(scale + 1 > static_cast<int>(digits.size()) ? scale + 1 - digits.size() : 0, '0') + digits;
  return (negative ? "-" : "") + d.substr(0, d.size() - scale) + "." + d.substr(d.size() - scale);
}

// The C library rounds ties to even; the converters round half up (away from
// zero). A tie at float or double precision is exactly representable as a long
// double, so for such values the expected result is taken half up.
template <class F>
F halfUp(long double x, F nearestEven) {
  if (static_cast<long double>(nearestEven) == x) return nearestEven;
  F other = std::nextafter(nearestEven, static_cast<long double>(nearestEven) < x
                                            ? std::numeric_limits<F>::infinity()
                                            : -std::numeric_limits<F>::infinity());
  long double mid = (static_cast<long double>(nearestEven) + static_cast<long double>(other)) / 2;
  if (mid != x) return nearestEven;
  return std::fabs(nearestEven) > std::fabs(other) ? nearestEven : other;
}

TEST(FloatPeers, DecimalIntoBinaryFormsMatchTheCLibrary) {
  std::mt19937_64 rng(1414);
  for (int i = 0; i < 3000; ++i) {
    int ndigits = 1 + static_cast<int>(rng() % 18);
    std::string digits;
    for (int k = 0; k < ndigits; ++k) digits += static_cast<char>('0' + rng() % 10);
    bool negative = rng() & 1;
    int scale = static_cast<int>(rng() % 19);
    List src = packed(19, scale, true);
    Bytes field = packedOf(digits, negative, 19);
    std::string text = decimalText(digits, negative, scale);
    Bytes t;
    List f32 = floating(0, 0, 1), f64 = floating(1, 0, 1), f80 = floating(2, 0, 1);
    List exact80 = floating(2, 2, 1);
    bool exactInLongDouble = convert(FMTPKFL, src, field, exact80, &t, 10) == kOk;
    long double ld = std::strtold(text.c_str(), nullptr) + 0.0L;
    ASSERT_EQ(convert(FMTPKFL, src, field, f32, &t, 4), kOk) << text;
    // A zero of either sign is stored as all zero bytes.
    float f = std::strtof(text.c_str(), nullptr) + 0.0f;
    if (exactInLongDouble) f = halfUp<float>(ld, f);
    EXPECT_EQ(0, std::memcmp(t.data(), &f, 4)) << text;
    ASSERT_EQ(convert(FMTPKFL, src, field, f64, &t, 8), kOk) << text;
    double d = std::strtod(text.c_str(), nullptr) + 0.0;
    if (exactInLongDouble) d = halfUp<double>(ld, d);
    EXPECT_EQ(0, std::memcmp(t.data(), &d, 8)) << text;
    ASSERT_EQ(convert(FMTPKFL, src, field, f80, &t, 10), kOk) << text;
    EXPECT_EQ(0, std::memcmp(t.data(), &ld, 10)) << text;
    // FI128 holds the same 10 bytes and leaves the other 6 alone.
    List fi = floating(6, 0, 1);
    ASSERT_EQ(convert(FMTPKFL, src, field, fi, &t, 16, 0xEE), kOk) << text;
    EXPECT_EQ(0, std::memcmp(t.data(), &ld, 10)) << text;
    EXPECT_EQ(t[15], 0xEE);
  }
}

TEST(FloatPeers, SubnormalAndTinyValues) {
  struct Case { const char* digits; int scale; };
  for (Case c : {Case{"1", 45}, Case{"3", 45}, Case{"1", 46}, Case{"7", 46}, Case{"11754942", 45},
                 Case{"1", 127}, Case{"22250738585072014", 120}}) {
    List src = packed(19, c.scale, true);
    Bytes field = packedOf(c.digits, false, 19);
    std::string text = std::string(c.digits) + "e-" + std::to_string(c.scale);
    Bytes t;
    List f32 = floating(0, 0, 1), f64 = floating(1, 0, 1);
    EXPECT_EQ(convert(FMTPKFL, src, field, f32, &t, 4), kOk) << text;
    float f = std::strtof(text.c_str(), nullptr);
    EXPECT_EQ(0, std::memcmp(t.data(), &f, 4)) << text;
    EXPECT_EQ(convert(FMTPKFL, src, field, f64, &t, 8), kOk) << text;
    double d = std::strtod(text.c_str(), nullptr);
    EXPECT_EQ(0, std::memcmp(t.data(), &d, 8)) << text;
  }
}

TEST(FloatPeers, RoundHalfUpOnExactTies) {
  // 2^24 + 1 lies halfway between two FB32 values: half up goes away from zero.
  List src = packed(9, 0, true);
  List f32 = floating(0, 0, 0);
  Bytes t;
  EXPECT_EQ(convert(FMTPKFL, src, packedOf("16777217", false, 9), f32, &t, 4), kOk);
  EXPECT_EQ(t, (Bytes{0x4B, 0x80, 0x00, 0x01}));
  EXPECT_EQ(convert(FMTPKFL, src, packedOf("16777217", true, 9), f32, &t, 4), kOk);
  EXPECT_EQ(t, (Bytes{0xCB, 0x80, 0x00, 0x01}));
  List trunc = floating(0, 1, 0);
  EXPECT_EQ(convert(FMTPKFL, src, packedOf("16777217", false, 9), trunc, &t, 4), kOk);
  EXPECT_EQ(t, (Bytes{0x4B, 0x80, 0x00, 0x00}));
  List exact = floating(0, 2, 0);
  EXPECT_EQ(convert(FMTPKFL, src, packedOf("16777217", false, 9), exact, &t, 4), (Outcome{2, 102, 19}));
}

std::string hexOf(const Bytes& b) {
  std::string s;
  char buf[4];
  for (uint8_t x : b) {
    std::snprintf(buf, sizeof buf, "%02X", x);
    s += buf;
  }
  return s;
}

// The hexadecimal forms worked out by hand for a few values, independently of
// the oracle below. A value is sign x fraction x 16^(characteristic - 64), the
// fraction in [1/16, 1): byte 0 holds the sign bit and the 7-bit
// characteristic, then come 24 or 56 fraction bits. FH128 carries 112 fraction
// bits: the high 56 in bytes 1-7, then byte 8 with the same sign and the
// characteristic less 14 (modulo 128), then the low 56 in bytes 9-15.
// 0.1 = X'0.1999...' rounds up in its last hexadecimal digit; -12.5 = -X'C.8';
// the double nearest 1/3 is X'15555555555555' x 2^-54 and fits FH64 and FH128
// exactly, while 0.333...3 (31 digits) differs from 1/3 in the low half of
// FH128; the largest FH32 and FH64 values and the smallest normal 16^-65 come
// from FB80 fields, which hold them exactly.
struct Source {
  LcfCnvFcn toFloat, fromFloat;
  List list;
  Bytes bytes;
};
Source packedSource(const char* digits, bool negative, int scale) {
  return {FMTPKFL, FMTFLPK, packed(31, scale, true), packedOf(digits, negative, 31)};
}
Source floatSource(int form, Bytes bytes) { return {FMTFLFL, FMTFLFL, floating(form), bytes}; }

const Bytes kZero7 = {0, 0, 0, 0, 0, 0, 0};
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(HexadecimalFloat, WorkedValuesByteForByte) {
  const Source tenth = packedSource("1", false, 1);
  const Source minus12_5 = packedSource("125", true, 1);
  const Source thirdDouble = floatSource(1, {0x3F, 0xD5, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55});
  const Source third31 = packedSource("3333333333333333333333333333333", false, 31);
  const Source fh32Max = floatSource(2, {0x40, 0xFA, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0});
  const Source fh64Max = floatSource(2, {0x40, 0xFA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0});
  const Source smallest = floatSource(2, {0x3E, 0xFB, 0x80, 0, 0, 0, 0, 0, 0, 0});
  const Source minusSmallest = floatSource(2, {0xBE, 0xFB, 0x80, 0, 0, 0, 0, 0, 0, 0});
  struct Case {
    const char* value;
    const Source& source;
    int form;  // 3 FH32, 4 FH64, 5 FH128
    Bytes fh;
    bool backExactly;  // the FH bytes convert back to the source bytes
  } cases[] = {
      {"0.1", tenth, 3, {0x40, 0x19, 0x99, 0x9A}, true},
      {"0.1", tenth, 4, {0x40, 0x19, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A}, true},
      {"0.1", tenth, 5,
       {0x40, 0x19, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x32, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A},
       true},
      {"-12.5", minus12_5, 3, {0xC1, 0xC8, 0x00, 0x00}, true},
      {"-12.5", minus12_5, 4, cat({{0xC1, 0xC8}, {0, 0, 0, 0, 0, 0}}), true},
      {"-12.5", minus12_5, 5, cat({{0xC1, 0xC8}, {0, 0, 0, 0, 0, 0}, {0xB3}, kZero7}), true},
      {"1/3 as a double", thirdDouble, 3, {0x40, 0x55, 0x55, 0x55}, false},
      {"1/3 as a double", thirdDouble, 4, {0x40, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x54}, true},
      {"1/3 as a double", thirdDouble, 5,
       cat({{0x40, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x54, 0x32}, kZero7}), true},
      {"0.333...3", third31, 3, {0x40, 0x55, 0x55, 0x55}, false},
      {"0.333...3", third31, 4, {0x40, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}, false},
      {"0.333...3", third31, 5,
       {0x40, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x32, 0x55, 0x55, 0x55, 0x55, 0x55, 0x54, 0xA8},
       false},
      {"largest FH32", fh32Max, 3, {0x7F, 0xFF, 0xFF, 0xFF}, true},
      {"largest FH32", fh32Max, 5, cat({{0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0x71}, kZero7}), true},
      {"largest FH64", fh64Max, 4, {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, true},
      {"largest FH64", fh64Max, 5,
       cat({{0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x71}, kZero7}), true},
      {"smallest normal", smallest, 3, {0x00, 0x10, 0x00, 0x00}, true},
      {"smallest normal", smallest, 4, cat({{0x00, 0x10}, {0, 0, 0, 0, 0, 0}}), true},
      {"smallest normal", smallest, 5, cat({{0x00, 0x10}, {0, 0, 0, 0, 0, 0}, {0x72}, kZero7}), true},
      {"-smallest normal", minusSmallest, 3, {0x80, 0x10, 0x00, 0x00}, true},
      {"-smallest normal", minusSmallest, 5, cat({{0x80, 0x10}, {0, 0, 0, 0, 0, 0}, {0xF2}, kZero7}), true},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.value) + " in form " + std::to_string(c.form);
    List fh = floating(c.form);
    List source = c.source.list;
    Bytes t;
    ASSERT_EQ(convert(c.source.toFloat, source, c.source.bytes, fh, &t, c.fh.size()), kOk) << what;
    EXPECT_EQ(hexOf(t), hexOf(c.fh)) << what;
    if (!c.backExactly) continue;
    List back = c.source.list;
    ASSERT_EQ(convert(c.source.fromFloat, fh, c.fh, back, &t, c.source.bytes.size()), kOk) << what;
    EXPECT_EQ(hexOf(t), hexOf(c.source.bytes)) << what << ", back";
  }
}

// FH128 fields read back with both halves: the low half's own sign and
// characteristic byte is no part of the fraction.
TEST(HexadecimalFloat, ExtendedFormReadsBothHalves) {
  const Bytes fh128Max = {0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                          0x71, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  Bytes packed31(16, 0);
  packed31[0] = 0x10;
  packed31[15] = 0x0C;
  Bytes third31(15, 0x33);
  third31.push_back(0x3C);
  struct Case {
    const char* what;
    Bytes fh;
    LcfCnvFcn fn;
    List target;
    Bytes expected;
  } cases[] = {
      {"0.1 to 31 decimals",
       {0x40, 0x19, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x32, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x9A},
       FMTFLPK, packed(31, 31, true), packed31},
      {"0.333...3 to 31 decimals",
       {0x40, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55, 0x32, 0x55, 0x55, 0x55, 0x55, 0x55, 0x54, 0xA8},
       FMTFLPK, packed(31, 31, true), third31},
      {"-12.5", cat({{0xC1, 0xC8}, {0, 0, 0, 0, 0, 0}, {0xB3}, kZero7}), FMTFLPK, packed(3, 1, true),
       {0x12, 0x5D}},
      {"largest FH128 truncated to FB80", fh128Max, FMTFLFL, floating(2, 1),
       {0x40, 0xFA, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"largest FH128 rounded to FB80", fh128Max, FMTFLFL, floating(2, 0),
       {0x40, 0xFB, 0x80, 0, 0, 0, 0, 0, 0, 0}},
      {"-smallest normal to FB80", cat({{0x80, 0x10}, {0, 0, 0, 0, 0, 0}, {0xF2}, kZero7}), FMTFLFL,
       floating(2), {0xBE, 0xFB, 0x80, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (Case& c : cases) {
    List fh = floating(5);
    Bytes t;
    ASSERT_EQ(convert(c.fn, fh, c.fh, c.target, &t, c.expected.size()), kOk) << c.what;
    EXPECT_EQ(hexOf(t), hexOf(c.expected)) << c.what;
  }
}

TEST(FloatPeers, HexadecimalFormsAndFloatIntoPackedAgreeWithPython) {
  std::mt19937_64 rng(23);
  std::ostringstream in;
  struct Item { std::string text; std::string ours; };
  std::vector<Item> items;
  // Decimal into FH32 / FH64 / FH128.
  for (int i = 0; i < 300; ++i) {
    int ndigits = 1 + static_cast<int>(rng() % 18);
    std::string digits;
    for (int k = 0; k < ndigits; ++k) digits += static_cast<char>('0' + rng() % 10);
    if (digits.find_first_not_of('0') == std::string::npos) digits = "7";
    bool negative = rng() & 1;
    int scale = static_cast<int>(rng() % 19);
    int form = 3 + i % 3;
    List src = packed(19, scale, true);
    List out = floating(form, 0, 0);
    Bytes t;
    size_t size = form == 3 ? 4 : form == 4 ? 8 : 16;
    Outcome o = convert(FMTPKFL, src, packedOf(digits, negative, 19), out, &t, size);
    std::string text = decimalText(digits, negative, scale);
    in << "H " << form << " " << text << "\n";
    items.push_back({text, std::get<0>(o) == 0 ? hexOf(t) : "ERR"});
  }
  // FB64 into PACKED(31, SCALE s), half up, with exact binary ties such as 0.125.
  std::vector<double> values = {0.125, -0.125, 2.5, -2.5, 0.375, 1.0 / 3, 1e-7, 123456.789, -0.0625};
  for (int i = 0; i < 300; ++i) values.push_back(std::ldexp(static_cast<double>(rng() % 100000000), -static_cast<int>(rng() % 40)) * ((rng() & 1) ? -1 : 1));
  for (size_t i = 0; i < values.size(); ++i) {
    int scale = static_cast<int>(i % 6);
    List src = floating(1, 0, 1);
    List out = packed(31, scale, true, 0);
    Bytes f(8), t;
    std::memcpy(f.data(), &values[i], 8);
    Outcome o = convert(FMTFLPK, src, f, out, &t, 16);
    char text[64];
    std::snprintf(text, sizeof text, "%a", values[i]);
    in << "P " << scale << " " << text << "\n";
    items.push_back({text, std::get<0>(o) == 0 ? hexOf(t) : "ERR"});
  }
  const char* script = R"PY(
import sys
from fractions import Fraction
from decimal import Decimal, getcontext
getcontext().prec = 200
def half_up(fr):
    n = abs(fr)
    q = int(n)
    if n - q >= Fraction(1, 2): q += 1
    return q
for line in sys.stdin:
    kind, arg, text = line.split()
    if kind == 'H':
        form = int(arg)
        bits = {3: 24, 4: 56, 5: 112}[form]
        v = Fraction(Decimal(text))
        neg = v < 0
        v = abs(v)
        e = 0
        while v >= 1: v /= 16; e += 1
        while v < Fraction(1, 16): v *= 16; e -= 1
        f = half_up(v * (1 << bits))
        if f == (1 << bits): f >>= 4; e += 1
        exp = (e + 64) & 0x7F
        sign = 0x80 if neg else 0
        if form == 5:
            hi, lo = f >> 56, f & ((1 << 56) - 1)
            b = bytes([sign | exp]) + hi.to_bytes(7, 'big') + bytes([sign | ((exp - 14) % 128)]) + lo.to_bytes(7, 'big')
        else:
            b = bytes([sign | exp]) + f.to_bytes(bits // 8, 'big')
        print(b.hex().upper())
    else:
        scale = int(arg)
        v = Fraction(float.fromhex(text))
        neg = v < 0
        q = half_up(v * 10**scale)
        digits = str(q).rjust(31, '0')
        nib = digits + ('D' if neg else 'C')
        print(nib)
)PY";
  std::string dir = "/tmp/ddc-float-" + std::to_string(::getpid());
  std::system(("mkdir -p " + dir).c_str());
  std::ofstream(dir + "/in.txt") << in.str();
  std::ofstream(dir + "/oracle.py") << script;
  int rc = std::system(("python3 " + dir + "/oracle.py < " + dir + "/in.txt > " + dir + "/out.txt").c_str());
  ASSERT_EQ(rc, 0) << "python3 is needed for the float oracle";
  std::ifstream out(dir + "/out.txt");
  std::string line;
  size_t i = 0;
  for (; std::getline(out, line) && i < items.size(); ++i) EXPECT_EQ(items[i].ours, line) << items[i].text;
  EXPECT_EQ(i, items.size());
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace
