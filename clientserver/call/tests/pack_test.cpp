// Packing, the error area of generated servers and the ZOR parameter block.
#include <malloc.h>

#include <cstdlib>

#include "test_support.h"

using namespace wnqtest;

namespace {

class CallPacking : public Scratch {
 protected:
  uint32_t reason() const { return comp.reasonCode; }
  Cmcomp comp{};
};

TEST_F(CallPacking, PackAddsTheErrorAreaForGeneratedServers) {
  unsigned char a[4] = {1, 2, 3, 4}, b[10] = {5, 5, 5, 5, 5, 5, 5, 5, 5, 9};
  void* data[] = {a, b};
  uint32_t sizes[] = {4, 10};
  CmLinkDesc link{};
  unsigned char* block = nullptr;
  ASSERT_EQ(packData(&block, 2, data, sizes, &link, &comp), 0);
  ASSERT_NE(block, nullptr);
  EXPECT_GE(malloc_usable_size(block), 26u);
  EXPECT_EQ(block[0], 1);
  EXPECT_EQ(block[13], 9);
  for (int i = 14; i < 26; ++i) EXPECT_EQ(block[i], 0);
  // The reply: an all-zero area copies every parameter back.
  block[0] = 7;
  block[13] = 8;
  ASSERT_EQ(unPackData(block, 2, data, sizes, &link, "APP", &comp), 0);
  EXPECT_EQ(a[0], 7);
  EXPECT_EQ(b[9], 8);

  // Other servers get no error area, and it is never looked at.
  link.AppType = 1;
  ASSERT_EQ(packData(&block, 2, data, sizes, &link, &comp), 0);
  block[0] = 6;
  ASSERT_EQ(unPackData(block, 2, data, sizes, &link, "APP", &comp), 0);
  EXPECT_EQ(a[0], 6);
}

TEST_F(CallPacking, ServerErrorAreaBecomesReason7050) {
  unsigned char a[4] = {1, 2, 3, 4};
  void* data[] = {a};
  uint32_t sizes[] = {4};
  CmLinkDesc link{};
  unsigned char* block = nullptr;
  ASSERT_EQ(packData(&block, 1, data, sizes, &link, &comp), 0);
  unsigned char area[12] = {0, 0, 0, 0, 0x01, 0x23, 0x45, 0x6C, 0, 0, 0, 0x0C};
  std::memcpy(block + 4, area, 12);
  block[0] = 9;
  EXPECT_EQ(unPackData(block, 1, data, sizes, &link, "PAYROLL", &comp), 12);
  Result r = result(comp);
  EXPECT_EQ(r.rc, 8u);
  EXPECT_EQ(r.reason, 7050u);
  EXPECT_EQ(insert(comp, 1), "PAYROLL");
  EXPECT_EQ(insert(comp, 2), "123456");
  EXPECT_EQ(insert(comp, 3), "000000");
  EXPECT_EQ(a[0], 1);  // nothing copied back
}

TEST_F(CallPacking, ErrorInErrInfo) {
  struct Case {
    std::vector<unsigned char> field;
    int expected;
  } cases[] = {{{0, 0, 0, 0x0C}, 0}, {{0, 0, 0, 0}, 0}, {{0x7F, 0, 0, 0}, 0}, {{0, 0, 1, 0x0C}, 1},
               {{0, 1, 0, 0}, 1},    {{0, 0, 0, 0x0D}, 1}};
  for (const auto& c : cases) EXPECT_EQ(errorInErrInfo(c.field.data()), c.expected);
  EXPECT_EQ(errorInErrInfo(reinterpret_cast<const unsigned char*>(UINTPTR_MAX)), 0);
}

TEST_F(CallPacking, SkipHeaderFindsTheFirstItem) {
  auto d = desc(4, {242, 6, 4, 0, 255});
  unsigned char* p = d.data();
  ASSERT_EQ(skipHeader(&p, &comp), 0);
  EXPECT_EQ(*p, 6);
  auto named = desc(4, {254, 'N', 'A', 'M', 'E', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 244, 0, 0, 2, 4, 0});
  p = named.data();
  ASSERT_EQ(skipHeader(&p, &comp), 0);
  EXPECT_EQ(*p, 2);
  auto bad = desc(4, {12});
  p = bad.data();
  EXPECT_EQ(skipHeader(&p, &comp), 8);
  EXPECT_EQ(reason(), 7040u);
  EXPECT_EQ(insert(comp, 1), "c");
  auto empty = desc(4, {0});
  p = empty.data();
  EXPECT_EQ(skipHeader(&p, &comp), 8);
  EXPECT_EQ(reason(), 7035u);
  EXPECT_EQ(getSize(d.data()), 4u);
}

TEST_F(CallPacking, BuildSizeArrayChecksEveryDescription) {
  auto d1 = desc(4, {2, 4, 0, 255});
  auto d2 = desc(10, {1, 10, 0, 255});
  unsigned char* descs[] = {d1.data(), d2.data()};
  uint32_t* sizes = nullptr;
  ASSERT_EQ(buildSizeArray(2, descs, &sizes, &comp), 0);
  EXPECT_EQ(sizes[0], 4u);
  EXPECT_EQ(sizes[1], 10u);
  std::free(sizes);
  auto bad = desc(4, {30});
  descs[1] = bad.data();
  EXPECT_EQ(buildSizeArray(2, descs, &sizes, &comp), 8);
  EXPECT_EQ(reason(), 7040u);
  EXPECT_EQ(sizes, nullptr);
}

TEST_F(CallPacking, ZorBlockLayoutAndSize) {
  unsigned char p1[10], p2[20], p3[30];
  std::memset(p1, 'a', 10);
  std::memset(p2, 'b', 20);
  std::memset(p3, 'c', 30);
  auto d1 = desc(10, {2, 10, 0, 255});
  auto d2 = desc(20, {10, 12, 0, 2, 8, 0, 255});
  auto d3 = desc(30, {2, 30, 0, 255});
  void* data[] = {p1, p2, p3};
  unsigned char* descs[] = {d1.data(), d2.data(), d3.data()};
  CmLinkDesc link{};
  std::strcpy(link.Location, "LOC");
  std::strcpy(link.ConversionTable, "NONE");
  link.AppType = 1;
  uint32_t size = 100;
  std::vector<unsigned char> small(100);
  EXPECT_EQ(PackZORParmBlock(nullptr, "PAYROLL", 3, data, descs, &link, &comp, small.data(), &size, nullptr), 8);
  EXPECT_EQ(size, 128u);
  std::vector<unsigned char> block(128);
  ASSERT_EQ(PackZORParmBlock(nullptr, "PAYROLL", 3, data, descs, &link, &comp, block.data(), &size, nullptr), 0);
  EXPECT_EQ(std::string(block.begin(), block.begin() + 17), " LOC     PAYROLL ");
  EXPECT_EQ(block[17], 2);  // the second parameter starts with the 12-byte pair
  EXPECT_EQ(block[19], 1);
  EXPECT_EQ(block[54], 3);
  EXPECT_EQ(block[56], 10);
  EXPECT_EQ(block[60], 20);
  EXPECT_EQ(block[64], 30);
  EXPECT_EQ(block[68], 'a');
  EXPECT_EQ(block[78], 'b');
  EXPECT_EQ(block[98], 'c');
  EXPECT_EQ(block[127], 'c');

  // With a real table the header is converted, the data not.
  std::strcpy(link.ConversionTable, "UQKCNENU");
  ASSERT_EQ(PackZORParmBlock(nullptr, "PAYROLL", 3, data, descs, &link, &comp, block.data(), &size, nullptr), 0);
  EXPECT_EQ(block[0], 0x40);
  EXPECT_EQ(block[9], 0xD7);  // P
  EXPECT_EQ(block[18], 2);    // big-endian now
  EXPECT_EQ(block[59], 10);
  EXPECT_EQ(block[68], 'a');

  // The reply: a clean error area copies the data back.
  std::memset(block.data() + 68, 'z', 60);
  ASSERT_EQ(unPackZORParmBlock(3, data, descs, "PAYROLL", &comp, block.data()), 0);
  EXPECT_EQ(p1[0], 'z');
  EXPECT_EQ(p3[29], 'z');
  block[28] = 0x0C;
  block[25] = 0x01;
  EXPECT_EQ(unPackZORParmBlock(3, data, descs, "PAYROLL", &comp, block.data()), 12);
  EXPECT_EQ(reason(), 7050u);
  EXPECT_EQ(insert(comp, 2), "100000");
}

TEST_F(CallPacking, ZorBlockRefusesMoreParametersThanItsHeaderCounts) {
  std::vector<std::vector<unsigned char>> descsStore(256, desc(1, {2, 1, 0, 255}));
  std::vector<unsigned char*> descs;
  std::vector<unsigned char> bytes(256, 'x');
  std::vector<void*> data;
  for (int i = 0; i < 256; ++i) {
    descs.push_back(descsStore[i].data());
    data.push_back(&bytes[i]);
  }
  CmLinkDesc link{};
  uint32_t size = 0;
  EXPECT_EQ(PackZORParmBlock(nullptr, "A", 256, data.data(), descs.data(), &link, &comp, nullptr, &size, nullptr), 8);
  EXPECT_EQ(reason(), 7150u);
  std::vector<unsigned char> block(56 + 4 * 256 + 256);
  EXPECT_EQ(unPackZORParmBlock(256, data.data(), descs.data(), "A", &comp, block.data()), 8);
  EXPECT_EQ(reason(), 7150u);
}

}  // namespace
