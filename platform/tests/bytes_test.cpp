#include "bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr uint64_t k32 = UINT32_MAX;
constexpr uint64_t k64 = UINT64_MAX;

TEST(Bytes, FitsNearTheLimits) {
  struct Case {
    uint64_t offset, length, size;
    bool fits;
  } cases[] = {
      // An empty area holds only the empty range at its start.
      {0, 0, 0, true},
      {0, 1, 0, false},
      {1, 0, 0, false},
      // The edges of a small area.
      {0, 1, 1, true},
      {1, 0, 1, true},
      {1, 1, 1, false},
      {2, 0, 1, false},
      {0, 100, 100, true},
      {99, 1, 100, true},
      {100, 0, 100, true},
      {99, 2, 100, false},
      {0, 101, 100, false},
      {101, 0, 100, false},
      // Sums that wrap in 64 bits land on a small number that a naive
      // `offset + length <= size` would accept.
      {1, k64, 100, false},
      {k64, 1, 100, false},
      {k64, k64, k64, false},
      {k64 - 1, 2, k64, false},
      {k64 - 1, 1, k64, true},
      {k64, 0, k64, true},
      {0, k64, k64, true},
      {1, k64, k64, false},
      // Sums that wrap in 32 bits must not be cut back to 32 bits.
      {0x80000000u, 0x80000000u, 100, false},
      {k32, 1, 0, false},
      {k32, 1, k32, false},
      {k32, 0, k32, true},
      {1, k32, k32, false},
      {k32 - 1, 1, k32, true},
      {k32, 1, k32 + 1, true},
      {k32, 2, k32 + 1, false},
      {k32, k32, 2 * k32, true},
      {k32, k32, 2 * k32 - 1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(bytes::fits(c.offset, c.length, c.size), c.fits)
        << "offset " << c.offset << " length " << c.length << " size " << c.size;
}

// One width and byte order of the helper, seen through 64-bit values.
struct Access {
  const char* name;
  size_t width;
  uint64_t (*rd)(const uint8_t*);
  void (*wr)(uint8_t*, uint64_t);
  int64_t (*rdi)(const uint8_t*);
  void (*wri)(uint8_t*, int64_t);
};

template <typename U, typename S, auto rd, auto wr, auto rdi, auto wri>
constexpr Access access(const char* name) {
  return {name, sizeof(U), [](const uint8_t* p) -> uint64_t { return rd(p); },
          [](uint8_t* p, uint64_t v) { wr(p, static_cast<U>(v)); },
          [](const uint8_t* p) -> int64_t { return rdi(p); },
          [](uint8_t* p, int64_t v) { wri(p, static_cast<S>(v)); }};
}

using bytes::rd16, bytes::rd32, bytes::rd64, bytes::rdi16, bytes::rdi32, bytes::rdi64;
using bytes::wr16, bytes::wr32, bytes::wr64, bytes::wri16, bytes::wri32, bytes::wri64;
using bytes::rd16be, bytes::rd32be, bytes::rd64be, bytes::rdi16be, bytes::rdi32be, bytes::rdi64be;
using bytes::wr16be, bytes::wr32be, bytes::wr64be, bytes::wri16be, bytes::wri32be, bytes::wri64be;
using B = uint8_t;

const Access kLE16 = access<uint16_t, int16_t, rd16<B>, wr16<B>, rdi16<B>, wri16<B>>("le16");
const Access kLE32 = access<uint32_t, int32_t, rd32<B>, wr32<B>, rdi32<B>, wri32<B>>("le32");
const Access kLE64 = access<uint64_t, int64_t, rd64<B>, wr64<B>, rdi64<B>, wri64<B>>("le64");
const Access kBE16 = access<uint16_t, int16_t, rd16be<B>, wr16be<B>, rdi16be<B>, wri16be<B>>("be16");
const Access kBE32 = access<uint32_t, int32_t, rd32be<B>, wr32be<B>, rdi32be<B>, wri32be<B>>("be32");
const Access kBE64 = access<uint64_t, int64_t, rd64be<B>, wr64be<B>, rdi64be<B>, wri64be<B>>("be64");

// Each value with the bytes it has in storage and its signed reading. Every
// field is written and read at each offset 0..7 of a buffer, so no access may
// assume alignment, and the bytes around the field must stay as they were.
TEST(Bytes, LoadStoreKnownBytes) {
  struct Case {
    const Access& access;
    uint64_t value;
    uint8_t stored[8];
    int64_t asSigned;
  } cases[] = {
      {kLE16, 0x0102, {0x02, 0x01}, 0x0102},
      {kLE16, 0x8001, {0x01, 0x80}, -32767},
      {kLE16, 0xFFFF, {0xFF, 0xFF}, -1},
      {kLE32, 0x01020304, {0x04, 0x03, 0x02, 0x01}, 0x01020304},
      {kLE32, 0x80000001, {0x01, 0x00, 0x00, 0x80}, -2147483647},
      {kLE32, 0xFFFFFFFE, {0xFE, 0xFF, 0xFF, 0xFF}, -2},
      {kLE64, 0x0102030405060708, {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}, 0x0102030405060708},
      {kLE64, 0x8000000000000001, {0x01, 0, 0, 0, 0, 0, 0, 0x80}, INT64_MIN + 1},
      {kLE64, 0xFFFFFFFFFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, -1},
      {kBE16, 0x0102, {0x01, 0x02}, 0x0102},
      {kBE16, 0x8001, {0x80, 0x01}, -32767},
      {kBE16, 0xFFFE, {0xFF, 0xFE}, -2},
      {kBE32, 0x01020304, {0x01, 0x02, 0x03, 0x04}, 0x01020304},
      {kBE32, 0x80000001, {0x80, 0x00, 0x00, 0x01}, -2147483647},
      {kBE32, 0xFFFFFFFF, {0xFF, 0xFF, 0xFF, 0xFF}, -1},
      {kBE64, 0x0102030405060708, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}, 0x0102030405060708},
      {kBE64, 0x8000000000000001, {0x80, 0, 0, 0, 0, 0, 0, 0x01}, INT64_MIN + 1},
      {kBE64, 0xFFFFFFFFFFFFFFFE, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}, -2},
  };
  constexpr uint8_t kGuard = 0xA5;
  for (const auto& c : cases) {
    const Access& a = c.access;
    for (size_t at = 0; at < 8; ++at) {
      SCOPED_TRACE(testing::Message() << a.name << " value 0x" << std::hex << c.value << " at " << std::dec << at);
      uint8_t buffer[24];
      std::memset(buffer, kGuard, sizeof buffer);
      a.wr(buffer + at, c.value);
      EXPECT_EQ(0, std::memcmp(buffer + at, c.stored, a.width));
      for (size_t i = 0; i < sizeof buffer; ++i) {
        if (i < at || i >= at + a.width) {
          EXPECT_EQ(buffer[i], kGuard) << "byte " << i << " changed";
        }
      }
      EXPECT_EQ(a.rd(buffer + at), c.value);
      EXPECT_EQ(a.rdi(buffer + at), c.asSigned);

      std::memset(buffer, kGuard, sizeof buffer);
      a.wri(buffer + at, c.asSigned);
      EXPECT_EQ(0, std::memcmp(buffer + at, c.stored, a.width));
      EXPECT_EQ(buffer[at + a.width], kGuard);
    }
  }
}

// Builders write their fields front to back: each put adds exactly its bytes
// after what the buffer holds, in its order, into a string as into a vector.
TEST(Bytes, PutAppendsAfterWhatIsThere) {
  const std::vector<unsigned char> expected = {0xEE, 0x02, 0x01, 0x04, 0x03, 0x02, 0x01,
                                               0x01, 0x02, 0x80, 0x00, 0x00, 0x01, 0xFF, 0xFF};
  auto build = [](auto& out) {
    out.push_back(static_cast<typename std::remove_reference_t<decltype(out)>::value_type>(0xEE));
    bytes::put16(out, 0x0102);
    bytes::put32(out, 0x01020304);
    bytes::put16be(out, 0x0102);
    bytes::put32be(out, 0x80000001);
    bytes::put16(out, 0xFFFF);
  };
  std::vector<unsigned char> v;
  build(v);
  EXPECT_EQ(v, expected);
  std::string s;
  build(s);
  EXPECT_EQ(std::vector<unsigned char>(s.begin(), s.end()), expected);
}

// Tables of stored bytes are also built at compile time, where the helpers take
// the bytes one by one instead of through memcpy.
constexpr bool buildsAtCompileTime() {
  unsigned char b[8] = {};
  bytes::wr16(b, 0x0102);
  bytes::wr16be(b + 2, 0x0304);
  bytes::wri32(b + 4, -2);
  if (b[0] != 0x02 || b[1] != 0x01 || b[2] != 0x03 || b[3] != 0x04 || b[4] != 0xFE || b[7] != 0xFF) return false;
  if (bytes::rd16(b) != 0x0102 || bytes::rd16be(b + 2) != 0x0304 || bytes::rdi32(b + 4) != -2) return false;
  if (bytes::rd32be(b) != 0x02010304 || bytes::rdi16be(b + 6) != -1) return false;
  bytes::wr64be(b, 0x0102030405060708);
  if (b[0] != 0x01 || b[7] != 0x08 || bytes::rd64(b) != 0x0807060504030201) return false;
  bytes::wri64(b, -3);  // FD FF FF FF FF FF FF FF
  bytes::wr32be(b, 0x80000000u);  // 80 00 00 00 FF FF FF FF
  return bytes::rdi64be(b) == INT64_MIN + 0xFFFFFFFF && bytes::rdi64(b) == -0x100000000 + 0x80;
}
static_assert(buildsAtCompileTime());

}  // namespace
