// The pools a plan is collected in, and the CRC that seals a space.
#include <zlib.h>

#include <random>

#include "cpb_fixture.h"
#include "plan/cnvplnspc.h"

namespace {

using PoolsTest = CpbTest;

// Builds a whole operation record: a two-byte opcode, then kMaxOperands operand slots of 8 bytes,
// zeroed. The first operand's offset word sits at byte 2. The record has full length whatever the
// opcode, so a callee that derives a smaller size from the opcode reads inside it.
std::vector<uint8_t> op(uint16_t opcode, uint32_t firstOffset = 0) {
  std::vector<uint8_t> o(2 + 8 * cnvplnspc::kMaxOperands, 0);
  bytes::wr16(o.data(), opcode);
  bytes::wr32(o.data() + 2, firstOffset);
  return o;
}

TEST(CalcCrc32, CheckValueAndEmpty) {
  // The standard check value of the CRC-32 that zlib computes. It depends on the polynomial, the
  // bit order and both inversions, so a change to one of them shows here.
  EXPECT_EQ(CalcCrc32("123456789", 9), 0xCBF43926u);
  // With no bytes between them the initial and the final inversion cancel out, which gives 0.
  EXPECT_EQ(CalcCrc32("", 0), 0u);
}

TEST(CalcCrc32, EqualsZlibOnRandomBuffersOfEveryShape) {
  // A fixed seed gives the same bytes in every run, so a failing start and length can be
  // reproduced.
  std::mt19937 rng(7);
  // The furthest read ends at 7 + 65537 = 65544, inside the 70000 bytes.
  std::vector<uint8_t> data(70000);
  for (auto& b : data) b = static_cast<uint8_t>(rng());
  // Lengths around the 8-byte steps, at every alignment, and long runs.
  for (uint32_t start : {0u, 1u, 3u, 5u, 7u})
    for (uint32_t length : {1u, 7u, 8u, 9u, 15u, 16u, 17u, 63u, 1000u, 65537u}) {
      uLong z = crc32(0L, data.data() + start, length);
      // uLong can be wider than 32 bits, hence the cast before the comparison.
      EXPECT_EQ(CalcCrc32(data.data() + start, length), static_cast<uint32_t>(z))
          << "start " << start << " length " << length;
    }
}

// ---- Constant data ----

TEST_F(PoolsTest, ShortValuesAreSharedByTheirZeroPaddedWord) {
  ASSERT_EQ(CpbOpenCoc(), 0);
  uint32_t a = putCd({1, 0, 0, 0});
  uint32_t b = putCd({1, 0, 0, 0});
  // A single 1 is padded to 01 00 00 00, the same word as the two values above. It gets offset 0
  // and the pool stays at 4 bytes.
  uint32_t c = putCd({1});
  EXPECT_EQ(a, 0u);
  EXPECT_EQ(b, a);
  EXPECT_EQ(c, a);
  EXPECT_EQ(cdSize(), 4u);
  // A 3-byte value takes 4; the next starts at the next multiple of 4.
  EXPECT_EQ(putCd({9, 8, 7}), 4u);
  EXPECT_EQ(putCd({5, 5}), 8u);
  EXPECT_EQ(cdSize(), 12u);
  // Longer values are never shared.
  std::vector<uint8_t> five = {1, 2, 3, 4, 5};
  EXPECT_EQ(putCd(five), 12u);
  // Five bytes take 8 with the padding, so the equal values start at 12 and 20 and the pool ends
  // at 28.
  EXPECT_EQ(putCd(five), 20u);
  EXPECT_EQ(cd(), (std::vector<uint8_t>{1, 0, 0, 0, 9, 8, 7, 0, 5, 5, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0,
                                        1, 2, 3, 4, 5, 0, 0, 0}));
  uint32_t v = 0;
  // Bytes 4 to 7 are 09 08 07 00. Read as a little-endian word they give 0x00070809, so the
  // padding counts as the high byte.
  EXPECT_EQ(CpbGetCdValue(4, &v), 0);
  EXPECT_EQ(v, 0x00070809u);
}

TEST_F(PoolsTest, ConstantDataGrowsInAsManyStepsAsAValueNeeds) {
  struct Case {
    // The bytes already in the pool, the length of the value put next, the offset it must get and
    // the pool size after it. The used counts are multiples of 4, so offset and used are equal.
    uint32_t used, put, offset, usedAfter;
  } cases[] = {
      {396, 300, 396, 696},     // one step
      {100, 800, 100, 900},     // two steps (one step alone refused it)
      {0, 32760, 0, 32760},     // the longest literal the compiler accepts
      {0, 399, 0, 400},         // the rounding stays inside the buffer
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.used << " + " << c.put);
    // A new pool per case starts growth from the initial buffer again. Without the close at the
    // end of the loop, the next open would answer 2.
    ASSERT_EQ(CpbOpenCoc(), 0);
    if (c.used) putCd(std::vector<uint8_t>(c.used, 0xAA));
    std::vector<uint8_t> value(c.put);
    // Neighbouring bytes differ by 7, so a value copied one byte off, or cut at a growth step,
    // does not compare equal.
    for (uint32_t i = 0; i < c.put; ++i) value[i] = static_cast<uint8_t>(i * 7 + 1);
    EXPECT_EQ(putCd(value), c.offset);
    EXPECT_EQ(cdSize(), c.usedAfter);
    auto all = cd();
    // Stops here on a wrong size, since the comparison below reads c.put bytes from c.offset on.
    ASSERT_EQ(all.size(), c.usedAfter);
    EXPECT_TRUE(std::equal(value.begin(), value.end(), all.begin() + c.offset));
    EXPECT_EQ(CpbCloseCoc(), 0);
  }
}

TEST_F(PoolsTest, ConstantPoolStates) {
  uint32_t offset = 0, value = 0, size = 0;
  uint8_t one = 1, buffer[4];
  // Before the open, the put, both reads, the size query and the close answer 3. A second open
  // answers 2.
  EXPECT_EQ(CpbPutCd(&one, 1, &offset), 3);
  EXPECT_EQ(CpbGetCdValue(0, &value), 3);
  EXPECT_EQ(CpbGetSizeCd(&size), 3);
  EXPECT_EQ(CpbGetCd(buffer), 3);
  EXPECT_EQ(CpbCloseCoc(), 3);
  ASSERT_EQ(CpbOpenCoc(), 0);
  EXPECT_EQ(CpbOpenCoc(), 2);
  EXPECT_EQ(CpbGetCd(buffer), 5);  // empty
  // Reading back never leaves the buffer.
  EXPECT_EQ(CpbGetCdValue(398, &value), 6);
  // In 32 bits 0xFFFFFFFE + 4 wraps to 2, so a bound check on the plain sum would accept this
  // offset.
  EXPECT_EQ(CpbGetCdValue(0xFFFFFFFE, &value), 6);
  // Too large for any u32 offset: refused, nothing changes.
  EXPECT_EQ(CpbPutCd(&one, 0xFFFFFFF0u, &offset), 4);
  EXPECT_EQ(cdSize(), 0u);
}

// ---- Conversion-information list ----

std::vector<uint8_t> pair(uint32_t from, uint32_t fromType, uint32_t to, uint32_t toType) {
  // One list entry of 16 bytes: four 32-bit words in the order from, from type, to, to type.
  std::vector<uint8_t> e(16);
  bytes::wr32(e.data(), from);
  bytes::wr32(e.data() + 4, fromType);
  bytes::wr32(e.data() + 8, to);
  bytes::wr32(e.data() + 12, toType);
  return e;
}

TEST_F(PoolsTest, CiObjectHoldsDistinctPairsInFirstUseOrder) {
  ASSERT_EQ(CpbOpenCip(), 0);
  uint32_t size = 99;
  EXPECT_EQ(CpbGetSizeCiObj(&size), 0);
  EXPECT_EQ(size, 0u);
  uint8_t none[8];
  // An empty list reports size 0, not the 8 bytes of a bare header, and asking for the object
  // itself answers 3.
  EXPECT_EQ(CpbGetCiObj(none), 3);
  // The pair c differs from a in its last word alone, so it is kept apart only if the types belong
  // to the comparison.
  auto a = pair(37, 0, 850, 2), b = pair(500, 0, 37, 2), c = pair(37, 0, 850, 0);
  for (const auto* e : {&a, &b, &a, &c, &b}) EXPECT_EQ(CpbPutCip(e->data()), 0);
  // Equal from and to values are accepted with 0 but add no entry, even though the types differ.
  EXPECT_EQ(CpbPutCip(pair(37, 0, 37, 2).data()), 0);  // nothing to convert
  EXPECT_EQ(CpbGetSizeCiObj(&size), 0);
  // Five puts leave three distinct pairs: 8 bytes of header + 3 * 16 = 56.
  ASSERT_EQ(size, 56u);
  std::vector<uint8_t> ci(size);
  ASSERT_EQ(CpbGetCiObj(ci.data()), 0);
  // The header holds the total length and the class as 16-bit values, then the entry count as a
  // word. The entries follow at 8, 24 and 40.
  EXPECT_EQ(bytes::rd16(ci.data()), 56);
  EXPECT_EQ(bytes::rd16(ci.data() + 2), 0x1003);
  EXPECT_EQ(bytes::rd32(ci.data() + 4), 3u);
  EXPECT_TRUE(std::equal(a.begin(), a.end(), ci.begin() + 8));
  EXPECT_TRUE(std::equal(b.begin(), b.end(), ci.begin() + 24));
  EXPECT_TRUE(std::equal(c.begin(), c.end(), ci.begin() + 40));
  // The codes differ from those of the constant pool: an open list answers 1 to a second open, and
  // a closed one answers 2.
  EXPECT_EQ(CpbOpenCip(), 1);
  EXPECT_EQ(CpbCloseCip(), 0);
  EXPECT_EQ(CpbCloseCip(), 2);
  EXPECT_EQ(CpbPutCip(a.data()), 2);
  EXPECT_EQ(CpbGetSizeCiObj(&size), 2);
}

// ---- Operation segment ----

TEST_F(PoolsTest, OperationSizesFollowTheOpcode) {
  struct Case {
    uint16_t opcode;
    // The size is 2 + 8 * operands, so 10 means one operand, 34 means four and 58 means seven.
    uint32_t size;
  } cases[] = {{0x2003, 10}, {0x200B, 10}, {0x2004, 18}, {0x2020, 18}, {0x2001, 26},
               {0x2002, 26}, {0x200D, 26}, {0x2014, 34}, {0x2021, 34}, {0x201A, 34},
               {0x2022, 58}};
  ASSERT_EQ(CpbOpenCs(), 0);
  uint32_t expectedEnd = 0;
  for (const auto& c : cases) {
    auto o = op(c.opcode);
    uint32_t size = 0, at = 0, end = 0;
    EXPECT_EQ(CpbGetCsCpsObjSize(o.data(), &size), 0);
    EXPECT_EQ(size, c.size) << std::hex << c.opcode;
    ASSERT_EQ(CpbPutCsObj(o.data(), &at, &end), 0);
    // The first result is where the operation starts, the second where the next one will start.
    // Operations lie back to back without padding.
    EXPECT_EQ(at, expectedEnd);
    expectedEnd += c.size;
    EXPECT_EQ(end, expectedEnd);
  }
  // Past the first 200 bytes: the segment grew and kept every byte.
  for (int i = 0; i < 5; ++i) {
    uint32_t at = 0, end = 0;
    ASSERT_EQ(CpbPutCsObj(op(0x2022, 1000 + i).data(), &at, &end), 0);
  }
  auto code = cs();
  ASSERT_EQ(code.size(), expectedEnd + 5 * 58);
  // Two one-operand operations and one with two operands come first, so the fourth table row
  // starts at 10 + 10 + 18 = 38.
  EXPECT_EQ(bytes::rd16(code.data() + 10 + 10 + 18), 0x2020);  // MOV
  // The table rows add up to 294 bytes. The fifth added operation starts at 294 + 4 * 58 = 526,
  // and its first operand, after the opcode, holds 1000 + 4.
  EXPECT_EQ(bytes::rd32(code.data() + expectedEnd + 4 * 58 + 2), 1004u);
}

TEST_F(PoolsTest, UnknownOpcodesAndMismatchedJumpsAreRefused) {
  ASSERT_EQ(CpbOpenCs(), 0);
  uint32_t at = 0, end = 0, size = 0;
  for (uint16_t bad : {0x2010, 0x200E, 0x201F, 0x0000, 0xFFFF}) {
    EXPECT_EQ(CpbPutCsObj(op(bad).data(), &at, &end), 4) << std::hex << bad;
    EXPECT_EQ(CpbGetCsCpsObjSize(op(bad).data(), &size), 4);
  }
  // A refused opcode leaves the segment empty, so no half-written operation can precede the next
  // one.
  EXPECT_EQ(cs().size(), 0u);
  uint8_t buffer[4];
  EXPECT_EQ(CpbGetCs(buffer), 5);
  ASSERT_EQ(CpbPutCsObj(op(0x2014).data(), &at, &end), 0);  // EQ
  EXPECT_EQ(end, 34u);
  ASSERT_EQ(CpbPutCsObj(op(0x2004, 0).data(), &at, &end), 0);  // JPF at 34
  ASSERT_EQ(at, 34u);
  // Snapshot of 52 bytes: EQ in 0 to 33 and JPF in 34 to 51. The refused changes below must leave
  // it as it is.
  auto before = cs();
  EXPECT_EQ(CpbChangeCsObj(op(0x2003, 99).data(), 34), 4);  // JMP over a JPF
  EXPECT_EQ(CpbChangeCsObj(op(0x2014, 99).data(), 0), 4);   // not a jump
  EXPECT_EQ(CpbChangeCsObj(op(0x2004, 99).data(), 40), 4);  // not an operation start
  EXPECT_EQ(CpbChangeCsObj(op(0x2004, 99).data(), 50), 4);  // runs past the end
  EXPECT_EQ(cs(), before);
  // The same jump: only its first operand changes.
  auto patch = op(0x2004, 0x1234);
  // Byte 10 is the second operand's offset word. The marker must not reach the segment, whose
  // bytes from 34 + 10 = 44 on are compared with the snapshot.
  bytes::wr32(patch.data() + 10, 0xDDDDDDDD);
  EXPECT_EQ(CpbChangeCsObj(patch.data(), 34), 0);
  auto after = cs();
  EXPECT_EQ(bytes::rd32(after.data() + 36), 0x1234u);
  EXPECT_TRUE(std::equal(after.begin() + 44, after.end(), before.begin() + 44));
  EXPECT_EQ(CpbCloseCs(), 0);
  EXPECT_EQ(CpbPutCsObj(op(0x2003).data(), &at, &end), 2);
  EXPECT_EQ(CpbChangeCsObj(op(0x2003).data(), 0), 2);
  EXPECT_EQ(CpbGetSizeCs(&size), 2);
  EXPECT_EQ(CpbCloseCs(), 2);
}

}  // namespace
