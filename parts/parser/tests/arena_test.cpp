/*
 * Checks how the arena hands out memory, chains its blocks and gives them back. Requests go
 * through the allocate helper, and the tests then read the arena's own fields: first heads the
 * chain, next links the blocks and current is the block being filled. Addresses, used counts and
 * the count of live blocks show whether a request shared a block, opened a new one or got a kept
 * one. Blocks go back through QYWPLFRM or through KmxFreeMem on the chain head.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "statement_parser.h"
#include "zvqcmn40.h"

namespace {

struct Request {
  uint16_t size;
  uint32_t code;
};

void* allocate(ParserArena& arena, uint16_t size, uint32_t* code) {
  // Starts as a non-null dummy, so a null result proves that the call itself cleared the pointer.
  void* out = reinterpret_cast<void*>(1);
  QYWPLMAL(&arena, &size, &out, code);
  return out;
}

TEST(ParserArena, SmallRequestsTakeFourBytes) {
  ParserArena arena;
  uint32_t code = 9;
  char* previous = static_cast<char*>(allocate(arena, 1, &code));
  ASSERT_EQ(code, 0u);
  for (uint16_t size : {2, 3, 4, 1}) {
    char* next = static_cast<char*>(allocate(arena, size, &code));
    // The distance is the room taken by the request before this one, so the last request shows
    // only in the used count below: 8 bytes of header plus five times 4.
    EXPECT_EQ(next - previous, 4) << size;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(next) % 4, 0u);
    previous = next;
  }
  EXPECT_EQ(arena.first->used, 8 + 5 * 4);
  EXPECT_EQ(KmxFreeMem(&arena.first), 0u);
  EXPECT_EQ(arena.first, nullptr);
}

TEST(ParserArena, BlockSizes) {
  struct Case {
    uint16_t size;
    uint32_t blockBytes;  // of the block the request lands in
    uint16_t used;
  } cases[] = {{4088, 4096, 4096}, {4089, 4100, 4100}, {65524, 65532, 65532}, {1, 4096, 12}};
  for (const Case& c : cases) {
    ParserArena arena;
    uint32_t code = 0;
    void* p = allocate(arena, c.size, &code);
    ASSERT_EQ(code, 0u) << c.size;
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(partmem::blockSize(arena.current), c.blockBytes) << c.size;
    EXPECT_EQ(arena.current->used, c.used) << c.size;
    EXPECT_EQ(static_cast<char*>(p), reinterpret_cast<char*>(arena.current) + 8);
    // Zero-filled.
    EXPECT_EQ(static_cast<unsigned char*>(p)[c.size - 1], 0);
    uint32_t freed = 9;
    QYWPLFRM(&arena, &freed);
    EXPECT_EQ(freed, 0u);
  }
}

TEST(ParserArena, BadSizesAreRefused) {
  // 65525 would round up to 65528, and with the header reach 65536, one more than 16 bits can
  // hold. 65524 still fits.
  for (uint16_t size : {uint16_t{0}, uint16_t{65525}, uint16_t{65535}}) {
    ParserArena arena;
    uint32_t code = 0;
    EXPECT_EQ(allocate(arena, size, &code), nullptr);
    EXPECT_EQ(code, 20u) << size;
    EXPECT_EQ(arena.first, nullptr);
  }
}

TEST(ParserArena, TwoHalfBlocksUseTwoBlocks) {
  ParserArena arena;
  uint32_t code = 0;
  allocate(arena, 2048, &code);
  ArenaBlock* first = arena.first;
  EXPECT_EQ(first->used, 2056);
  // The first block has 4096 - 2056 = 2040 bytes left, too few for 2048.
  allocate(arena, 2048, &code);
  EXPECT_NE(arena.current, first);
  EXPECT_EQ(first->next.get(), arena.current);
  EXPECT_EQ(arena.current->used, 2056);
  // A block of its own is full at once: the next small request opens a new block.
  allocate(arena, 5000, &code);
  ArenaBlock* large = arena.current;
  allocate(arena, 4, &code);
  EXPECT_NE(arena.current, large);
  EXPECT_EQ(arena.current->used, 12);
  uint64_t before = partmem::stats().liveBlocks;
  EXPECT_EQ(KmxFreeMem(&arena.first), 0u);
  // Two half-filled blocks, the large one and the one opened for the last 4 bytes.
  EXPECT_EQ(partmem::stats().liveBlocks, before - 4);
}

TEST(ParserArena, RecycleKeepsStandardBlocksZeroFilled) {
  ParserArena arena;
  uint32_t code = 0;
  // 3000 + 8 leaves 1088 bytes, so each request of 3000 needs its own standard block.
  auto* a = static_cast<unsigned char*>(allocate(arena, 3000, &code));
  ArenaBlock* first = arena.first;
  auto* b = static_cast<unsigned char*>(allocate(arena, 3000, &code));
  ArenaBlock* second = arena.current;
  allocate(arena, 5000, &code);  // a block of its own
  // Non-zero patterns, so that the zero check further down proves the blocks were cleared.
  std::memset(a, 0x5A, 3000);
  std::memset(b, 0xA5, 3000);
  const uint64_t before = partmem::stats().liveBlocks;
  ParserArenaRecycle(&arena);
  EXPECT_EQ(partmem::stats().liveBlocks, before - 1);  // the large block went back
  EXPECT_EQ(arena.first, first);
  EXPECT_EQ(arena.current, first);
  EXPECT_EQ(first->next.get(), second);
  EXPECT_EQ(second->next.get(), nullptr);
  EXPECT_EQ(first->used, 8);

  // The kept blocks serve the next requests in order, zero-filled; a large
  // request between them goes into the chain, so every block is still released.
  auto* again = static_cast<unsigned char*>(allocate(arena, 3000, &code));
  EXPECT_EQ(again, a);
  EXPECT_EQ(allocate(arena, 5000, &code) != nullptr, true);
  ArenaBlock* large = arena.current;
  // The large block is linked in between the two kept ones; replacing the link to second would
  // lose that block.
  EXPECT_EQ(large->next.get(), second);
  auto* reused = static_cast<unsigned char*>(allocate(arena, 3000, &code));
  EXPECT_EQ(reused, b);
  for (int i = 0; i < 3000; ++i) {
    ASSERT_EQ(again[i], 0) << i;
    ASSERT_EQ(reused[i], 0) << i;
  }
  allocate(arena, 3000, &code);  // past the kept blocks: a new one
  EXPECT_EQ(second->next.get(), arena.current);
  const uint64_t held = partmem::stats().liveBlocks;
  EXPECT_EQ(KmxFreeMem(&arena.first), 0u);
  // first, large, second and the block added last.
  EXPECT_EQ(partmem::stats().liveBlocks, held - 4);

  ParserArena empty;
  ParserArenaRecycle(&empty);
  EXPECT_EQ(empty.first, nullptr);
  EXPECT_EQ(empty.current, nullptr);
}

TEST(ParserArena, ReleasingAnEmptyArena) {
  ParserArena arena;
  uint32_t code = 9;
  QYWPLFRM(&arena, &code);
  EXPECT_EQ(code, 0u);
  ArenaBlock* none = nullptr;
  EXPECT_EQ(KmxFreeMem(&none), 0u);
  EXPECT_EQ(KmxFreeMem(nullptr), 0u);
}

}  // namespace
