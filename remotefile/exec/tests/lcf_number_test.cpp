// The internal number: division and shifts with their rounding status, bit
// positions, growth and overflow, digit increments, and agreement with 128-bit
// arithmetic on random values.
#include <gtest/gtest.h>

#include <random>

#include "qhvddc.h"

namespace {

using u128 = unsigned __int128;

// A number in little-endian word order, word 0 being the least significant. The array starts
// zeroed to its full length so a shift or multiply can grow into it, while n says how many words
// count.
struct Mag {
  uint32_t w[LCF_MAX_WORDS] = {};
  uint32_t n = 4;
  explicit Mag(u128 v = 0) {
    for (int i = 0; i < 4; ++i) w[i] = static_cast<uint32_t>(v >> (32 * i));
  }
  // Words at or above n read as zero, so a wrong count shows up as a wrong value. It covers four
  // words at most; wider results must be checked word by word.
  u128 value() const {
    u128 v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 32) | (i < static_cast<int>(n) ? w[i] : 0);
    return v;
  }
};

TEST(InternalNumber, DivisionByPowersOfTenReportsWhatWasDropped) {
  struct Case { uint32_t value, k, quotient, status; };
  // Status 0 means nothing was lost, 2 that less than half a unit was dropped, 3 that half or more
  // was. 150000 / 100000 leaves 50000, exactly half, hence 3; 100001 leaves 1, hence 2.
  for (Case c : {Case{123456, 5, 1, 2}, Case{150000, 5, 1, 3}, Case{100000, 5, 1, 0},
                 Case{100001, 5, 1, 2}, Case{15, 1, 1, 3}, Case{14, 1, 1, 2}, Case{7, 3, 0, 2},
                 Case{500, 3, 0, 3}}) {
    Mag m(c.value);
    EXPECT_EQ(Lcfvdiv10(m.w, c.k, m.n), c.status) << c.value << " / 10^" << c.k;
    EXPECT_EQ(m.value(), c.quotient) << c.value;
  }
}

TEST(InternalNumber, RightShiftsReportWhatWasDropped) {
  struct Case { uint32_t value, k, result, status; };
  // 7 >> 1 drops half a unit and gives 3, while 5 >> 2 drops a quarter and gives 2. The last two
  // rows drop whole words: the top bit of word 0 is still half after 32 places, but bit 0 is far
  // below half after 40.
  for (Case c : {Case{6, 1, 3, 0}, Case{7, 1, 3, 3}, Case{5, 2, 1, 2}, Case{0x80000000u, 32, 0, 3},
                 Case{1, 40, 0, 2}}) {
    Mag m(c.value);
    EXPECT_EQ(Lcfvshright(m.w, c.k, m.n), c.status) << c.value << " >> " << c.k;
    EXPECT_EQ(m.value(), c.result);
  }
}

TEST(InternalNumber, LeftShiftGrowsTheWordCountAndReportsOverflow) {
  Mag m(1);
  m.n = 1;
  EXPECT_EQ(Lcfvshleft(m.w, 40, &m.n), 0u);
  EXPECT_EQ(m.n, 2u);
  EXPECT_EQ(m.value(), u128{1} << 40);

  Mag full(3);
  full.n = 1;
  // 544 is 17 x 32, so even bit 0 leaves the seventeen-word range. Overflow returns 1 and clears
  // the number.
  EXPECT_EQ(Lcfvshleft(full.w, 544, &full.n), 1u);
  for (uint32_t w : full.w) EXPECT_EQ(w, 0u);

  Mag zero;
  // Zero has no bit to lose, so a huge distance is no overflow.
  EXPECT_EQ(Lcfvshleft(zero.w, 9999, &zero.n), 0u);

  Mag top(1);
  top.n = 1;
  // 543 is 16 x 32 + 31: bit 0 lands on the top bit of word 16, the last place that fits. One more
  // shift must overflow.
  EXPECT_EQ(Lcfvshleft(top.w, 543, &top.n), 0u);
  EXPECT_EQ(top.n, 17u);
  EXPECT_EQ(top.w[16], 0x80000000u);
  EXPECT_EQ(Lcfvshleft(top.w, 1, &top.n), 1u);
}

// Words at and above the count are left over from earlier work and hold no
// part of the value: a left shift must not pull them in.
TEST(InternalNumber, LeftShiftIgnoresWordsAboveTheCount) {
  struct Case {
    uint32_t n, k;
    u128 value;
  } cases[] = {
      {1, 1, 0x80000001u},               // the carry word only
      {1, 4, 0x12345678u},               // bits only, nothing leaves the top
      {2, 36, u128{0x00F00000u} << 32},  // whole words and bits
      {4, 58, (u128{1} << 102) - 12345},  // room made for dividing a 31-digit decimal
      {3, 64, u128{0xABCDEFu} << 40},    // whole words only
  };
  for (const Case& c : cases) {
    Mag m(c.value);
    m.n = c.n;
    for (uint32_t i = c.n; i < LCF_MAX_WORDS; ++i) m.w[i] = 0xDEADBEEFu;
    EXPECT_EQ(Lcfvshleft(m.w, c.k, &m.n), 0u) << c.k;
    // The shifted value bit by bit; every case's top word is nonzero.
    uint32_t want[LCF_MAX_WORDS] = {};
    uint32_t words = 0;
    // Bits are visited upwards, so words ends as the count needed for the highest one. For the
    // shift by 58, bit 101 moves to bit 159, in word 4, giving five words.
    for (uint32_t b = 0; b < 128; ++b) {
      if (((c.value >> b) & 1) == 0) continue;
      want[(b + c.k) / 32] |= 1u << ((b + c.k) % 32);
      words = (b + c.k) / 32 + 1;
    }
    EXPECT_EQ(m.n, words) << c.k;
    for (uint32_t i = 0; i < words; ++i) EXPECT_EQ(m.w[i], want[i]) << "word " << i << ", shift " << c.k;
  }
}

TEST(InternalNumber, MultiplyByPowersOfTenOverflowsAtSeventeenWords) {
  Mag m;
  for (uint32_t& w : m.w) w = 0xFFFFFFFFu;
  m.n = 17;
  // All seventeen words are full, so the product carries out of the top. The count must stay at 17
  // instead of growing further.
  EXPECT_EQ(Lcfvmul10(m.w, 1, &m.n), 1u);
  EXPECT_EQ(m.n, 17u);
  Mag small(7);
  small.n = 1;
  EXPECT_EQ(Lcfvmul10(small.w, 12, &small.n), 0u);
  EXPECT_EQ(small.value(), u128{7000000000000});
}

TEST(InternalNumber, BitPositions) {
  Mag zero;
  zero.n = 2;
  // Positions count from 1, so 0 can mean that no bit is set. The low-bit search reports the same
  // by going one past the end: 2 x 32 + 1 = 65.
  EXPECT_EQ(Lcfvhighbit(zero.w, 2), 0u);
  EXPECT_EQ(Lcfvlowbit(zero.w, 2), 65u);
  Mag m((u128{1} << 40) | 8);
  EXPECT_EQ(Lcfvhighbit(m.w, m.n), 41u);
  EXPECT_EQ(Lcfvlowbit(m.w, m.n), 4u);
  EXPECT_EQ(Lcfvgetdim(m.w, m.n), 2u);
}

TEST(InternalNumber, DigitIncrements) {
  uint8_t pk[2] = {0x99, 0x90};
  // The second argument counts digits, not bytes: 999 fills three nibbles, wraps to 000 and
  // returns the carry. The fourth nibble stays as it was.
  EXPECT_EQ(LcfIncPK(pk, 3), 1u);
  EXPECT_EQ(pk[0], 0x00);
  EXPECT_EQ(pk[1], 0x00);
  uint8_t pk2[1] = {0x19};
  EXPECT_EQ(LcfIncPK(pk2, 2), 0u);
  EXPECT_EQ(pk2[0], 0x20);
  uint8_t zn[2] = {0xF1, 0xF9};
  EXPECT_EQ(LcfIncZN(zn, 2), 0u);
  EXPECT_EQ(zn[0], 0xF2);
  EXPECT_EQ(zn[1], 0xF0);
  uint8_t src[3] = {1, 2, 3}, dst[3];
  EXPECT_EQ(LcfBytrvs(dst, src, 3), 3u);
  EXPECT_EQ(dst[0], 3);
  EXPECT_EQ(dst[2], 1);
}

TEST(InternalNumber, RandomValuesAgreeWithWideArithmetic) {
  std::mt19937_64 rng(14);
  for (int i = 0; i < 2000; ++i) {
    // The shift varies the width, from 128 bits down to 29, so runs with zero upper words are
    // covered too. The fixed seed makes a failure repeatable.
    u128 v = (u128{rng()} << 64 | rng()) >> (rng() % 100);
    uint32_t factor = static_cast<uint32_t>(rng() % 65535) + 1;
    // Dropping 17 bits leaves room for a factor below 2^16, so the product fits four words and the
    // carry must be zero.
    Mag m(v >> 17);
    uint32_t carry = Lcfvmul(m.w, factor, m.w, 4);
    EXPECT_EQ(carry, 0u);
    EXPECT_EQ(m.value(), (v >> 17) * factor);
    Mag d(v);
    uint32_t rest = Lcfvdiv(d.w, factor, d.w, 4);
    EXPECT_EQ(d.value(), v / factor);
    EXPECT_EQ(rest, static_cast<uint32_t>(v % factor));
    // Staying between 1 and 120 keeps both 1 << k and 1 << (k - 1) valid in 128 bits.
    uint32_t k = static_cast<uint32_t>(rng() % 120) + 1;
    Mag s(v);
    uint32_t status = Lcfvshright(s.w, k, 4);
    EXPECT_EQ(s.value(), v >> k);
    u128 dropped = v & ((u128{1} << k) - 1), half = u128{1} << (k - 1);
    EXPECT_EQ(status, dropped == 0 ? 0u : dropped >= half ? 3u : 2u);
    uint32_t p = static_cast<uint32_t>(rng() % 9) + 1;
    Mag t(v);
    u128 pow = 1;
    for (uint32_t j = 0; j < p; ++j) pow *= 10;
    uint32_t st = Lcfvdiv10(t.w, p, 4);
    EXPECT_EQ(t.value(), v / pow);
    u128 r = v % pow;
    // Doubling the remainder avoids halving the divisor: for p = 1 a remainder of 5 gives 10 >=
    // 10, status 3, and 4 gives status 2.
    EXPECT_EQ(st, r == 0 ? 0u : r * 2 >= pow ? 3u : 2u);
    Mag a(v >> 8);
    uint32_t add = static_cast<uint32_t>(rng());
    EXPECT_EQ(Lcfvadd(a.w, add, 4), 0u);
    EXPECT_EQ(a.value(), (v >> 8) + add);
  }
}

}  // namespace
