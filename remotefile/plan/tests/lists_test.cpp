// Field attribute lists: the values each list takes from the field and its
// DEFAULT, the refusals, and the copies the plan patches at run time.
#include <cstdlib>

#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "plan/cnvplnspc.h"
#include "testkit/plan_build_harness.h"
#include "testkit/plan_disassembler.h"

namespace {

using namespace cnvplnspc;
using ListsTest = CpbTest;

struct Built {
  uint16_t result = 0xFFFF;
  std::vector<uint8_t> list;  // the stored list (Cd) when the operand names Cd
  CpbOperandDescriptor operand{};
  std::vector<TargetLengthItem> items;  // receivers are gone after the build
  std::vector<std::string> receivers;
  std::vector<std::string> code;
  uint8_t ci[16] = {};
};

// Builds the list of `name` in plan P of `source`.
Built build(const std::string& source, const char* name, uint32_t side, uint32_t size) {
  Built b;
  ddckit::PlanBuildHarness h(source);
  EXPECT_EQ(h.error(), "") << cpbtest::compileAdl(source).list;
  if (h.beginPlan("P")) return b;
  AidsEntry* e = h.entry(name);
  EXPECT_NE(e, nullptr) << name;
  if (!e) return b;
  uint16_t count = 0;
  TargetLengthItem* items = nullptr;
  uint32_t position = 0;
  b.result = CpbBuildAttributeList(e, nullptr, 0, b.ci, side, h.aids(), &b.operand, &count,
                                   &items, &position);
  for (uint16_t i = 0; i < count; ++i) {
    b.items.push_back(items[i]);
    b.receivers.push_back(items[i].receiver->pszName);
  }
  std::free(items);
  auto data = CpbTest::cd();
  uint8_t cls = (b.operand.flags >> 4) & 7;
  if (b.result == 0 && cls == kCd && b.operand.offset + size <= data.size())
    b.list.assign(data.begin() + b.operand.offset, data.begin() + b.operand.offset + size);
  auto code = CpbTest::cs();
  b.code = ddckit::disassembleCode(code.data(), static_cast<uint32_t>(code.size()), data.data(),
                                   static_cast<uint32_t>(data.size()));
  return b;
}

int32_t at(const Built& b, uint32_t offset) { return bytes::rdi32(b.list.data() + offset); }

std::string withDeclare(const std::string& fields, const std::string& defaults = "") {
  return "D: DECLARE BEGIN;\n" + defaults + " R: SEQUENCE BEGIN;\n  ZI: BINARY;\n" + fields +
         " END;\n O: SEQUENCE BEGIN;\n  ZO: BINARY;\n END;\nEND;\n"
         "P: PLAN (R: INPUT, O: OUTPUT) BEGIN;\n ZO <- ZI;\nEND;\n";
}

TEST_F(ListsTest, NumericListsTakeTheirValuesFromTheFieldAndItsDefault) {
  struct Case {
    const char* field;
    uint32_t size;
    std::vector<std::pair<uint32_t, int32_t>> values;
  } cases[] = {
      // ENUMERATION of LENGTH 16, signed: precision 15, radix 2.
      {"  F: ENUMERATION LENGTH(16) SIGNED(TRUE) (A: 1, B: 2);\n", 40,
       {{16, 16}, {20, 15}, {24, 2}, {28, 0}, {36, 1}}},
      // A complex 64-bit BINARY: each part 32 bits.
      {"  F: BINARY PRECISION(31) COMPLEX(TRUE);\n", 40, {{4, 1}, {16, 32}, {20, 31}}},
      {"  F: BINARY PRECISION(31) RADIX(2) SCALE(3);\n", 40, {{16, 32}, {24, 2}, {28, 3}}},
      {"  F: FLOAT FORM(1);\n", 24, {{12, 1}}},
      // Signed PACKED with only an unsigned sign code.
      {"  F: PACKED PRECISION(5) SCALE(2) SIGNED(TRUE) SGNUNS(X'F');\n", 40,
       {{12, 5}, {16, 2}, {20, 0}, {24, 0}, {28, 0}, {32, -1}, {36, 1}}},
      {"  F: PACKED PRECISION(5) SIGNED(FALSE);\n", 40, {{20, 0}, {24, 0}, {32, 0}, {36, 0}}},
      {"  F: ZONED PRECISION(4) SIGNED(TRUE) SGNLOC(1) SGNMNS(X'D') SGNPLS(X'C');\n", 44,
       {{16, 4}, {24, 1}, {28, static_cast<int32_t>(0xDDDDDDDD)},
        {32, static_cast<int32_t>(0xCCCCCCCC)}, {36, 1}}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.field);
    closeAll();
    Built b = build(withDeclare(k.field), "F", 1, k.size);
    ASSERT_EQ(b.result, 0);
    ASSERT_EQ(b.list.size(), k.size);
    for (auto [offset, value] : k.values) EXPECT_EQ(at(b, offset), value) << "+" << offset;
    EXPECT_TRUE(b.items.empty());
    EXPECT_TRUE(b.code.empty()) << ddckit::joined(b.code);
  }
}

TEST_F(ListsTest, AttributesOutsideTheirRangeAreRefused) {
  struct Case {
    const char* fields;
    const char* defaults;
    uint16_t result;
  } cases[] = {
      {"  F: ZONED PRECISION(4) SIGNED(TRUE) SGNLOC(2) SGNMNS(X'D');\n",
       " DEFAULT ZONED SGNPLS(X'C');\n", 0},
      {"  F: BOOLEAN;\n", "", 18},
      {"  F: BIT LENGTH(8);\n", "", 18},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.fields);
    closeAll();
    EXPECT_EQ(build(withDeclare(k.fields, k.defaults), "F", 1, 4).result, k.result);
  }
}

// Values the compiler refuses are reached by changing the linked copy.
TEST_F(ListsTest, HandMadeValuesTheCompilerRefusesGiveTen) {
  struct Case {
    const char* field;
    uint16_t attr;
    int32_t value;
  } cases[] = {
      {"  F: ZONED PRECISION(4) SIGNED(TRUE) SGNLOC(2) SGNMNS(X'D') SGNPLS(X'C');\n", 0x3046, 5},
      {"  F: CHAR LENGTH(4) UNITLEN(8);\n", 0x300C, 24},
      {"  F: CHAR LENGTH(4) UNITLEN(8);\n", 0x300C, 0},
      {"  F: CHAR LENGTH(4) JUSTIFY(0);\n", 0x3001, 2},
      {"  F: BINARY PRECISION(31) FIT(0);\n", 0x305F, 3},
      {"  F: FLOAT FORM(1);\n", 0x3024, 7},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.field);
    closeAll();
    ddckit::PlanBuildHarness h(withDeclare(k.field));
    ASSERT_EQ(h.error(), "");
    ASSERT_EQ(h.beginPlan("P"), 0);
    AidsEntry* e = h.entry("F");
    ASSERT_NE(e, nullptr);
    const uint8_t* lit = nullptr;
    ASSERT_EQ(CpbGetAttrValue(k.attr, e->pAttr, &lit), 0);
    bytes::wri32(const_cast<uint8_t*>(lit) + 4, k.value);
    uint8_t ci[16] = {};
    CpbOperandDescriptor list{};
    uint16_t count = 0;
    TargetLengthItem* items = nullptr;
    uint32_t position = 0;
    EXPECT_EQ(CpbBuildAttributeList(e, nullptr, 0, ci, 1, h.aids(), &list, &count, &items,
                                    &position),
              10);
    EXPECT_EQ(items, nullptr);
  }
}

// A sign code missing from the field and from its DEFAULT (the compiler's
// defaults always give one: the copy's attribute is renamed).
TEST_F(ListsTest, ASignCodeMissingEverywhereGivesTen) {
  ddckit::PlanBuildHarness h(
      withDeclare("  F: ZONED PRECISION(4) SIGNED(TRUE) SGNLOC(2) SGNMNS(X'D');\n"));
  ASSERT_EQ(h.error(), "");
  ASSERT_EQ(h.beginPlan("P"), 0);
  AidsEntry* e = h.entry("F");
  ASSERT_NE(e, nullptr);
  const uint8_t* attr = nullptr;
  ASSERT_EQ(CpbSearchAttr(e, 0x3048, &attr), 0);
  bytes::wr16(const_cast<uint8_t*>(attr) + 2, 0x3005);  // now a HELP attribute
  uint8_t ci[16] = {};
  CpbOperandDescriptor list{};
  uint16_t count = 0;
  TargetLengthItem* items = nullptr;
  uint32_t position = 0;
  EXPECT_EQ(
      CpbBuildAttributeList(e, nullptr, 0, ci, 1, h.aids(), &list, &count, &items, &position), 10);
}

TEST_F(ListsTest, CharacterLists) {
  // LENGTH on the field wins over HIGH and LOW of the default.
  Built b = build(withDeclare("  F: CHAR LENGTH(6) CCSID(500);\n", " DEFAULT CHAR HIGH(9) LOW(2);\n"),
                  "F", 0, 28);
  ASSERT_EQ(b.result, 0);
  EXPECT_EQ(at(b, 0), 500);
  EXPECT_EQ(at(b, 8), 6);
  EXPECT_EQ(at(b, 12), 1);
  EXPECT_EQ(at(b, 20), 6);
  EXPECT_EQ(at(b, 24), 8);
  // A fixed target with JUSTIFY 0 is string type 2 in the conversion pair.
  EXPECT_EQ(bytes::rd32(b.ci + 8), 500u);
  EXPECT_EQ(bytes::rd32(b.ci + 12), 2u);
  closeAll();
  b = build(withDeclare("  F: CHARSFX MAXLEN(10) UNITLEN(16) CCSID(1200);\n"), "F", 1, 12);
  ASSERT_EQ(b.result, 0);
  EXPECT_EQ(at(b, 0), 1200);
  EXPECT_EQ(at(b, 4), 10);
  EXPECT_EQ(at(b, 8), 16);
  closeAll();
  b = build(withDeclare("  F: ASIS LENGTH(3) UNITLEN(8);\n"), "F", 1, 20);
  ASSERT_EQ(b.result, 0);
  EXPECT_EQ(at(b, 4), 3);
  EXPECT_EQ(at(b, 8), 0);
  EXPECT_EQ(at(b, 12), 3);
  EXPECT_EQ(at(b, 16), 8);
}

TEST_F(ListsTest, RunTimeLengthsPatchACopy) {
  const std::string source =
      withDeclare("  N: BINARY PRECISION(31);\n"
                  "  F: CHAR LENGTH(N) MAXLEN(20) MAXALC(FALSE) CCSID(37);\n");
  // As a target: a copy, no MOV of the length, one item naming N at copy + 8.
  Built t = build(source, "F", 0, 28);
  ASSERT_EQ(t.result, 0);
  EXPECT_EQ((t.operand.flags >> 4) & 7, kVds);
  ASSERT_EQ(t.items.size(), 1u);
  EXPECT_EQ(t.receivers[0], "N");
  EXPECT_EQ(t.items[0].value.offset, t.operand.offset + 8);
  ASSERT_EQ(t.code.size(), 1u) << ddckit::joined(t.code);
  EXPECT_NE(t.code[0].find("COPY cd+"), std::string::npos);
  EXPECT_NE(t.code[0].find("cd+28=224, cd+28=224"), std::string::npos) << t.code[0];
  // As a source: the length field converted and moved into +8; no item.
  closeAll();
  Built s = build(source, "F", 1, 28);
  ASSERT_EQ(s.result, 0);
  EXPECT_TRUE(s.items.empty());
  ASSERT_EQ(s.code.size(), 3u) << ddckit::joined(s.code);
  EXPECT_NE(s.code[0].find("CNV"), std::string::npos);
  EXPECT_NE(s.code[1].find("COPY"), std::string::npos);
  EXPECT_NE(s.code[2].find("MOV"), std::string::npos);
  EXPECT_NE(s.code[2].find("vds+" + std::to_string(s.operand.offset + 8)), std::string::npos)
      << s.code[2];
  // A CHARPRE target: always a copy; its one item names the target itself.
  closeAll();
  Built p = build(withDeclare("  Q: CHARPRE PRELEN(16) MAXLEN(30) CCSID(37);\n"), "Q", 0, 28);
  ASSERT_EQ(p.result, 0);
  ASSERT_EQ(p.items.size(), 1u);
  EXPECT_EQ(p.receivers[0], "Q");
  EXPECT_EQ(p.items[0].value.offset, p.operand.offset + 8);
}

TEST_F(ListsTest, ARunTimeCcsidCopiesTheWholeListFirst) {
  // The CCSID is read from a field: the whole 28-byte list is copied into a
  // variable, then the CCSID read is written into the copy at +0.
  for (uint32_t side : {0u, 1u}) {
    SCOPED_TRACE(side);
    closeAll();
    Built b = build(withDeclare("  N: BINARY PRECISION(31);\n  F: CHAR LENGTH(4) CCSID(N);\n"), "F",
                    side, 28);
    ASSERT_EQ(b.result, 0);
    ASSERT_EQ((b.operand.flags >> 4) & 7, kVds);
    const std::string copy = "vds+" + std::to_string(b.operand.offset);
    size_t copied = b.code.size(), written = b.code.size();
    for (size_t i = 0; i < b.code.size(); ++i) {
      const std::string& line = b.code[i];
      if (line.find(" COPY cd+") != std::string::npos &&
          line.find(", " + copy + ", ") != std::string::npos &&
          line.find("=224, cd+") != std::string::npos)
        copied = i;
      if (line.find(" MOV ") != std::string::npos &&
          line.size() >= copy.size() + 2 && line.compare(line.size() - copy.size() - 2, 2, ", ") == 0 &&
          line.compare(line.size() - copy.size(), copy.size(), copy) == 0)
        written = i;
    }
    EXPECT_LT(copied, b.code.size()) << ddckit::joined(b.code);
    EXPECT_LT(written, b.code.size()) << ddckit::joined(b.code);
    EXPECT_LT(copied, written) << ddckit::joined(b.code);
  }
}

}  // namespace
