#include <gtest/gtest.h>

#include "statement_parser.h"
#include "zvqcmn40.h"

namespace {

struct Request {
  uint16_t size;
  uint32_t code;
};

void* allocate(ParserArena& arena, uint16_t size, uint32_t* code) {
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
  EXPECT_EQ(partmem::stats().liveBlocks, before - 4);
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
