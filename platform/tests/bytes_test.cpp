#include "bytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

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
  uint64_t (*rd)(const void*);
  void (*wr)(void*, uint64_t);
  int64_t (*rdi)(const void*);
  void (*wri)(void*, int64_t);
};

const Access kLE16{"le16", 2, [](const void* p) -> uint64_t { return bytes::rd16(p); },
                   [](void* p, uint64_t v) { bytes::wr16(p, static_cast<uint16_t>(v)); },
                   [](const void* p) -> int64_t { return bytes::rdi16(p); },
                   [](void* p, int64_t v) { bytes::wri16(p, static_cast<int16_t>(v)); }};
const Access kLE32{"le32", 4, [](const void* p) -> uint64_t { return bytes::rd32(p); },
                   [](void* p, uint64_t v) { bytes::wr32(p, static_cast<uint32_t>(v)); },
                   [](const void* p) -> int64_t { return bytes::rdi32(p); },
                   [](void* p, int64_t v) { bytes::wri32(p, static_cast<int32_t>(v)); }};
const Access kLE64{"le64", 8, [](const void* p) -> uint64_t { return bytes::rd64(p); },
                   [](void* p, uint64_t v) { bytes::wr64(p, v); },
                   [](const void* p) -> int64_t { return bytes::rdi64(p); },
                   [](void* p, int64_t v) { bytes::wri64(p, v); }};
const Access kBE16{"be16", 2, [](const void* p) -> uint64_t { return bytes::rd16be(p); },
                   [](void* p, uint64_t v) { bytes::wr16be(p, static_cast<uint16_t>(v)); },
                   [](const void* p) -> int64_t { return bytes::rdi16be(p); },
                   [](void* p, int64_t v) { bytes::wri16be(p, static_cast<int16_t>(v)); }};
const Access kBE32{"be32", 4, [](const void* p) -> uint64_t { return bytes::rd32be(p); },
                   [](void* p, uint64_t v) { bytes::wr32be(p, static_cast<uint32_t>(v)); },
                   [](const void* p) -> int64_t { return bytes::rdi32be(p); },
                   [](void* p, int64_t v) { bytes::wri32be(p, static_cast<int32_t>(v)); }};
const Access kBE64{"be64", 8, [](const void* p) -> uint64_t { return bytes::rd64be(p); },
                   [](void* p, uint64_t v) { bytes::wr64be(p, v); },
                   [](const void* p) -> int64_t { return bytes::rdi64be(p); },
                   [](void* p, int64_t v) { bytes::wri64be(p, v); }};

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
      for (size_t i = 0; i < sizeof buffer; ++i)
        if (i < at || i >= at + a.width) EXPECT_EQ(buffer[i], kGuard) << "byte " << i << " changed";
      EXPECT_EQ(a.rd(buffer + at), c.value);
      EXPECT_EQ(a.rdi(buffer + at), c.asSigned);

      std::memset(buffer, kGuard, sizeof buffer);
      a.wri(buffer + at, c.asSigned);
      EXPECT_EQ(0, std::memcmp(buffer + at, c.stored, a.width));
      EXPECT_EQ(buffer[at + a.width], kGuard);
    }
  }
}

}  // namespace
