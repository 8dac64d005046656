// Plan variables, the work space and the library-function list.
#include <cstring>

#include "cpb_fixture.h"

namespace {

using VarsTest = CpbTest;

uint32_t alloc(uint32_t size) {
  uint32_t offset = 0xFFFFFFFF;
  EXPECT_EQ(CpbAllocVdObj(size, &offset), 0);
  return offset;
}

TEST_F(VarsTest, PlanVariablesRoundUpAndReuseFreedSlots) {
  ASSERT_EQ(CpbOpenVds(), 0);
  EXPECT_EQ(alloc(5), 0u);
  EXPECT_EQ(alloc(4), 8u);
  uint32_t size = 0;
  EXPECT_EQ(CpbGetSizeVds(&size), 0);
  EXPECT_EQ(size, 12u);
  ASSERT_EQ(CpbCloseVds(), 0);

  ASSERT_EQ(CpbOpenVds(), 0);
  EXPECT_EQ(alloc(8), 0u);
  EXPECT_EQ(alloc(8), 8u);
  EXPECT_EQ(CpbFreeVdObj(0), 0);
  EXPECT_EQ(alloc(4), 0u);   // first fit, the free object shrinks to {4, 4}
  EXPECT_EQ(alloc(8), 16u);  // does not fit the rest
  EXPECT_EQ(alloc(3), 4u);   // takes the rest whole
  EXPECT_EQ(alloc(1), 24u);
  EXPECT_EQ(CpbGetSizeVds(&size), 0);
  EXPECT_EQ(size, 28u);
  EXPECT_EQ(CpbFreeVdObj(2), 4);   // no object starts there
  EXPECT_EQ(CpbFreeVdObj(8), 0);
  EXPECT_EQ(CpbFreeVdObj(8), 4);   // already free
  EXPECT_EQ(CpbOpenVds(), 1);
  EXPECT_EQ(CpbAllocVdObj(0xFFFFFFFF, &size), 3);
  EXPECT_EQ(CpbCloseVds(), 0);
  EXPECT_EQ(CpbAllocVdObj(4, &size), 2);
  EXPECT_EQ(CpbFreeVdObj(0), 2);
  EXPECT_EQ(CpbGetSizeVds(&size), 2);
  EXPECT_EQ(CpbCloseVds(), 2);
}

TEST_F(VarsTest, WorkSpaceGivesATopLevelFieldOnePlace) {
  ASSERT_EQ(CpbOpenWrkSpc(), 0);
  AidsEntry first{}, top{}, a{}, b{}, variable{};
  first.lBitLength = 24;
  top.lBitLength = 64;
  a.pParent = &top;
  a.lBitOffset = 8;
  b.pParent = &a;  // two levels down
  b.lBitOffset = 40;
  variable.lBitLength = -1;
  variable.lMaxBitLength = 800;
  uint32_t at = 0;
  EXPECT_EQ(CpbPutVarWrkSpc(&first, &at), 0);
  EXPECT_EQ(at, 0u);
  EXPECT_EQ(CpbPutVarWrkSpc(&a, &at), 0);
  EXPECT_EQ(at, 24u + 8);
  EXPECT_EQ(CpbPutVarWrkSpc(&b, &at), 0);
  EXPECT_EQ(at, 24u + 40);
  EXPECT_EQ(CpbPutVarWrkSpc(&top, &at), 0);
  EXPECT_EQ(at, 24u);
  EXPECT_EQ(CpbPutVarWrkSpc(&variable, &at), 0);
  EXPECT_EQ(at, 88u);
  uint32_t size = 0;
  EXPECT_EQ(CpbGetSizeWrkSpc(&size), 0);
  EXPECT_EQ(size, 888u);  // the variable field at its maximum
  EXPECT_EQ(CpbOpenWrkSpc(), 1);
  EXPECT_EQ(CpbCloseWrkSpc(), 0);
  EXPECT_EQ(CpbPutVarWrkSpc(&first, &at), 2);
  EXPECT_EQ(CpbGetSizeWrkSpc(&size), 2);
}

TEST_F(VarsTest, WorkSpaceRefusesSizesBeyond32Bits) {
  ASSERT_EQ(CpbOpenWrkSpc(), 0);
  AidsEntry big{}, other{}, bad{};
  big.lBitLength = 0x7FFFFFFF;
  other.lBitLength = 0x7FFFFFFF;
  bad.lBitLength = -1;
  bad.lMaxBitLength = -5;
  uint32_t at = 0;
  EXPECT_EQ(CpbPutVarWrkSpc(&big, &at), 0);
  EXPECT_EQ(CpbPutVarWrkSpc(&other, &at), 0);
  EXPECT_EQ(CpbPutVarWrkSpc(&bad, &at), 3);
  AidsEntry third{};
  third.lBitLength = 8;
  EXPECT_EQ(CpbPutVarWrkSpc(&third, &at), 3);
}

// ---- Library functions ----

struct Record {
  uint16_t cls;
  uint32_t next, first;
  std::string name;
};

// Reads the block's records in storage order.
std::vector<Record> records(const std::vector<uint8_t>& block) {
  std::vector<Record> out;
  for (uint32_t at = 0; at < block.size();) {
    uint16_t length = bytes::rd16(block.data() + at);
    uint16_t cls = bytes::rd16(block.data() + at + 2);
    uint32_t header = cls == 0x1004 ? 12 : 8;
    Record r{cls, bytes::rd32(block.data() + at + 4),
             cls == 0x1004 ? bytes::rd32(block.data() + at + 8) : 0,
             std::string(reinterpret_cast<const char*>(block.data() + at + header), length - header)};
    out.push_back(r);
    at += length;
  }
  return out;
}

void put(const std::string& module, const std::string& entry) {
  EXPECT_EQ(CpbPutLibFct(CpbTest::prefixed(module).data(), CpbTest::prefixed(entry).data()), 0);
}

std::vector<uint8_t> libFct() {
  uint32_t size = 0;
  EXPECT_EQ(CpbGetSizeLibFct(&size), 0);
  std::vector<uint8_t> out(size);
  EXPECT_EQ(CpbGetLibFct(out.data()), 0);
  return out;
}

TEST_F(VarsTest, LibraryFunctionsAreListedOnceAndRebased) {
  ASSERT_EQ(CpbOpenLibFct(), 0);
  put("M1", "E1");
  put("M1", "E2");
  put("M2", "E1");
  put("M1", "E1");
  uint32_t size = 0;
  EXPECT_EQ(CpbGetSizeLibFct(&size), 0);
  EXPECT_EQ(size, 14u + 10 + 10 + 14 + 10);
  uint8_t out[64];
  EXPECT_EQ(CpbGetLibFct(out), 6);  // not yet rebased
  ASSERT_EQ(CpbNormLibFct(100), 0);
  EXPECT_EQ(CpbNormLibFct(100), 5);
  auto got = records(libFct());
  ASSERT_EQ(got.size(), 5u);
  // M1 at 0 -> E1 at 14 -> E2 at 24; M2 at 34 -> E1 at 48; all plus 100.
  EXPECT_EQ(got[0].cls, 0x1004);
  EXPECT_EQ(got[0].name, "M1");
  EXPECT_EQ(got[0].next, 134u);
  EXPECT_EQ(got[0].first, 114u);
  EXPECT_EQ(got[1].name, "E1");
  EXPECT_EQ(got[1].next, 124u);
  EXPECT_EQ(got[2].name, "E2");
  EXPECT_EQ(got[2].next, 0u);
  EXPECT_EQ(got[3].name, "M2");
  EXPECT_EQ(got[3].next, 0u);
  EXPECT_EQ(got[3].first, 148u);
  EXPECT_EQ(got[4].cls, 0x1005);
  EXPECT_EQ(got[4].name, "E1");
  EXPECT_EQ(got[4].next, 0u);
}

TEST_F(VarsTest, LibraryFunctionBlockGrowsUntilLongNamesFit) {
  ASSERT_EQ(CpbOpenLibFct(), 0);
  put("SHORT", "E");
  std::string longModule(300, 'M'), longEntry(450, 'E');
  put(longModule, longEntry);
  put(longModule, "X");
  // A short module gets a long entry far behind its first one.
  put("SHORT", std::string(190, 'Z'));
  ASSERT_EQ(CpbNormLibFct(0), 0);
  auto got = records(libFct());
  ASSERT_EQ(got.size(), 6u);
  EXPECT_EQ(got[0].name, "SHORT");
  EXPECT_EQ(got[2].name, longModule);
  EXPECT_EQ(got[3].name, longEntry);
  EXPECT_EQ(got[4].name, "X");
  EXPECT_EQ(got[5].name, std::string(190, 'Z'));
  EXPECT_EQ(got[1].next, 17u + 9 + 312 + 458 + 9);  // E -> Z
}

TEST_F(VarsTest, LibraryFunctionRecordsEndingAtTheBlockEdgeFit) {
  // Names of 100 + 81 bytes make records of 201 bytes: one past a 200-byte block.
  for (uint32_t entryLength : {78u, 79u, 80u, 81u, 82u}) {
    ASSERT_EQ(CpbOpenLibFct(), 0);
    put(std::string(100, 'M'), std::string(entryLength, 'E'));
    ASSERT_EQ(CpbNormLibFct(0), 0);
    auto got = records(libFct());
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1].name, std::string(entryLength, 'E'));
    ASSERT_EQ(CpbCloseLibFct(), 0);
  }
}

TEST_F(VarsTest, LibraryFunctionStates) {
  auto m = prefixed("M"), e = prefixed("E");
  uint32_t size = 0;
  uint8_t out[8];
  EXPECT_EQ(CpbPutLibFct(m.data(), e.data()), 2);
  EXPECT_EQ(CpbGetSizeLibFct(&size), 2);
  EXPECT_EQ(CpbNormLibFct(0), 2);
  EXPECT_EQ(CpbGetLibFct(out), 2);
  EXPECT_EQ(CpbCloseLibFct(), 2);
  ASSERT_EQ(CpbOpenLibFct(), 0);
  EXPECT_EQ(CpbOpenLibFct(), 1);
  EXPECT_EQ(CpbNormLibFct(0), 4);
  EXPECT_EQ(CpbGetLibFct(out), 4);
  // A length prefix shorter than itself is not a name.
  uint8_t broken[2] = {1, 0};
  EXPECT_EQ(CpbPutLibFct(broken, e.data()), 7);
  EXPECT_EQ(CpbGetSizeLibFct(&size), 0);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(CpbCloseLibFct(), 0);
}

}  // namespace
