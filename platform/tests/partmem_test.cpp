#include "partmem.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

#pragma pack(push, 1)
struct Node {
  uint8_t kind;
  Link32<Node> next;
  uint16_t value;
};
#pragma pack(pop)
static_assert(sizeof(Node) == 7);

bool allZero(const void* p, size_t n) {
  auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i)
    if (b[i] != 0) return false;
  return true;
}

}  // namespace

TEST(PartMemory, BlocksAreZeroFilledAndInsideTheCage) {
  for (size_t size : {0, 1, 15, 16, 17, 100, 4096, 65536, 65537, 1 << 20}) {
    void* p = partmem::allocate(size);
    ASSERT_NE(p, nullptr) << size;
    EXPECT_TRUE(partmem::contains(p, size ? size : 1));
    EXPECT_TRUE(allZero(p, size)) << size;
    EXPECT_EQ(partmem::blockSize(p), size ? size : 1);
    std::memset(p, 0xAB, size);
    partmem::release(p);
  }
}

TEST(PartMemory, FreedMemoryIsReusedAndZeroedAgain) {
  auto before = partmem::stats();
  // Churn far more than the allocator's hold-back of freed blocks; the region
  // used must stay bounded, so blocks are being reused.
  for (int round = 0; round < 200; ++round) {
    std::vector<void*> blocks;
    for (int i = 0; i < 64; ++i) {
      void* p = partmem::allocate(4000);
      ASSERT_TRUE(allZero(p, 4000));
      std::memset(p, 0xFF, 4000);
      blocks.push_back(p);
    }
    for (void* p : blocks) partmem::release(p);
  }
  auto after = partmem::stats();
  EXPECT_EQ(after.liveBlocks, before.liveBlocks);
  EXPECT_LT(after.reservedUsed - before.reservedUsed, uint64_t{64} << 20);
}

// An import holds millions of small records at once: what the region grows by
// for a batch of live blocks stays within an eighth over the bytes asked for
// plus a few bytes of bookkeeping (and the red zone of a sanitizer build), and
// every block is 16-byte aligned, for sizes just past each rounding step.
TEST(PartMemory, LiveSmallBlocksSpanLittleMoreThanTheyAsk) {
  constexpr size_t kCount = 2000;
  constexpr size_t kBookkeeping = 8 + 16;
  for (size_t size : {1, 16, 17, 44, 100, 257, 386, 1000, 4096, 40000}) {
    std::vector<void*> blocks;
    const auto before = partmem::stats();
    for (size_t i = 0; i < kCount; ++i) {
      void* p = partmem::allocate(size);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u) << size;
      blocks.push_back(p);
    }
    const uint64_t grown = partmem::stats().reservedUsed - before.reservedUsed;
    const uint64_t need = size + kBookkeeping;
    const uint64_t bound = kCount * std::max<uint64_t>((need + 15) / 16 * 16, need * 9 / 8) + 64;
    EXPECT_LE(grown, bound) << "blocks of " << size << " bytes";
    for (void* p : blocks) partmem::release(p);
  }
}

TEST(PartMemory, LargeBlocksReturnAndReuse) {
  auto before = partmem::stats();
  for (int i = 0; i < 40; ++i) {
    void* p = partmem::allocate(8u << 20);
    ASSERT_NE(p, nullptr);
    static_cast<char*>(p)[(8u << 20) - 1] = 1;
    partmem::release(p);
  }
  EXPECT_LT(partmem::stats().reservedUsed - before.reservedUsed, uint64_t{200} << 20);
}

TEST(PartMemory, ReallocateKeepsContents) {
  auto* p = static_cast<char*>(partmem::allocate(10));
  std::memcpy(p, "abcdefghij", 10);
  auto* q = static_cast<char*>(partmem::reallocate(p, 100000));
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(std::string(q, 10), "abcdefghij");
  EXPECT_TRUE(allZero(q + 10, 100000 - 10));
  partmem::release(q);
}

TEST(PartMemory, ThreadsAllocateConcurrently) {
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      std::vector<uint32_t*> mine;
      for (int i = 0; i < 2000; ++i) {
        auto* p = static_cast<uint32_t*>(partmem::allocate(16 + (i % 7) * 24));
        *p = static_cast<uint32_t>(t * 100000 + i);
        mine.push_back(p);
      }
      for (int i = 0; i < 2000; ++i) {
        EXPECT_EQ(*mine[i], static_cast<uint32_t>(t * 100000 + i));
        partmem::release(mine[i]);
      }
    });
  }
  for (auto& th : threads) th.join();
}

TEST(PartMemory, LinksConvertBothWays) {
  auto* a = static_cast<Node*>(partmem::allocate(sizeof(Node)));
  auto* b = static_cast<Node*>(partmem::allocate(sizeof(Node)));
  EXPECT_FALSE(a->next);
  EXPECT_EQ(a->next.get(), nullptr);
  a->next = b;
  b->value = 77;
  EXPECT_TRUE(a->next);
  EXPECT_EQ(a->next.get(), b);
  uint16_t value = a->next->value;  // copied: a packed field cannot bind to a reference
  EXPECT_EQ(value, 77);
  EXPECT_EQ(partmem::fromLink(a->next.offset()), b);
  a->next.set(nullptr);
  EXPECT_EQ(a->next.offset(), 0u);
  // Links sit unaligned inside packed records.
  auto* raw = static_cast<unsigned char*>(partmem::allocate(64));
  auto* odd = reinterpret_cast<Link32<Node>*>(raw + 3);
  odd->set(b);
  EXPECT_EQ(odd->get(), b);
  partmem::release(raw);
  partmem::release(a);
  partmem::release(b);
}

TEST(PartMemoryDeathTest, StoringAnAddressOutsideTheCageStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Node outside{};
  auto* inside = static_cast<Node*>(partmem::allocate(sizeof(Node)));
  EXPECT_DEATH(inside->next.set(&outside), "outside the part-memory region");
  int onHeap = 0;
  EXPECT_DEATH((void)partmem::toLink(&onHeap), "cannot be stored in a 32-bit link");
  partmem::release(inside);
}

TEST(PartMemoryDeathTest, FreeingForeignOrFreedBlocksStops) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  int local = 0;
  EXPECT_DEATH(partmem::release(&local), "not a part-memory block");
  void* p = partmem::allocate(32);
  partmem::release(p);
  EXPECT_DEATH(partmem::release(p), "already freed|poison");
}

#if defined(__SANITIZE_ADDRESS__)
#define PARTMEM_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARTMEM_TEST_ASAN 1
#endif
#endif

// The region is reserved when part memory is first used, not when the library
// loads: a process that never uses it runs under any address-space limit, and
// one that does ends with status 1 and the limit named, not with an abort.
TEST(PartMemoryDeathTest, AnAddressSpaceLimitBelowTheRegionEndsTheRunNamingIt) {
#ifdef PARTMEM_TEST_ASAN
  GTEST_SKIP() << "AddressSanitizer maps its shadow memory (terabytes of address space) at start, so no process "
                  "of this build runs under an address-space limit; a build without sanitizers runs this test";
#endif
  // A fresh process: the one running the tests has used part memory already.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (partmem::cageBase != nullptr) {
          std::fprintf(stderr, "the region was reserved before part memory was used\n");
          std::_Exit(2);
        }
        struct rlimit limit {};
        getrlimit(RLIMIT_AS, &limit);
        limit.rlim_cur = rlim_t{1} << 30;
        if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
        (void)partmem::allocate(16);
        std::_Exit(4);
      },
      testing::ExitedWithCode(1),
      "part memory: cannot reserve the 4 GiB part-memory region under the address-space limit of 1048576 KiB "
      "\\(ulimit -v\\); the program needs a limit above 4194304 KiB or none");
}

#ifdef PARTMEM_TEST_ASAN
TEST(PartMemoryDeathTest, UseAfterFreeIsReportedByAddressSanitizer) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto* p = static_cast<volatile char*>(partmem::allocate(48));
  partmem::release(const_cast<char*>(p));
  EXPECT_DEATH((void)p[5], "AddressSanitizer: use-after-poison");
}

TEST(PartMemoryDeathTest, OverrunIntoRedZoneIsReportedByAddressSanitizer) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  auto* p = static_cast<volatile char*>(partmem::allocate(32));
  EXPECT_DEATH((void)p[32], "AddressSanitizer: use-after-poison");
  partmem::release(const_cast<char*>(p));
}
#endif
