// CASE conditions: the code a WHEN condition compiles to, the preparation of
// comparison operands, and the selection of a CASE member when a plan runs.
#include <cstring>

#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb_spaces.h"
#include "tests/exec_fixture.h"
#include "testkit/plan_build_harness.h"
#include "testkit/plan_disassembler.h"

namespace {

using namespace cnvplnspc;
using CaseTest = CpbTest;

std::string withCase(const std::string& fields, const std::string& whens) {
  return "D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n" + fields + "  K: CASE BEGIN;\n" + whens +
         "  END;\n END;\n O: SEQUENCE BEGIN;\n  Z: BINARY;\n END;\nEND;\n"
         "P: PLAN (R: INPUT, O: OUTPUT) BEGIN;\n Z <- Z;\nEND;\n";
}

int memberVisit(void* entry, void* list) {
  static_cast<std::vector<AidsEntry*>*>(list)->push_back(static_cast<AidsEntry*>(entry));
  return 0;
}
std::vector<AidsEntry*> members(const AidsEntry* k) {
  std::vector<AidsEntry*> out;
  linsrch_iterate(k->pMinor, memberVisit, &out);
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->usPos < b->usPos; });
  return out;
}

struct Compiled {
  uint16_t code = 0xFFFF;
  std::vector<std::string> ops;  // mnemonics
  std::vector<std::string> lines;
};

// Compiles the condition of WHEN number `index` of K.
Compiled condition(ddckit::PlanBuildHarness& h, size_t index) {
  Compiled c;
  AidsEntry* k = h.entry("K");
  EXPECT_NE(k, nullptr);
  auto m = members(k);
  EXPECT_LT(index, m.size());
  uint32_t before = CpbTest::cs().size();
  uint32_t result = 0, end = 0;
  CpbSetConditionBuilders(CpbCaseConditionBuilders());
  c.code = CpbSwitchConditionNode(1, cpb::follow(m[index]->pFld, 3), m[index], h.aids(), &result,
                                  &end);
  CpbSetConditionBuilders(nullptr);
  auto code = CpbTest::cs();
  auto cd = CpbTest::cd();
  c.lines = ddckit::disassembleCode(code.data() + before, static_cast<uint32_t>(code.size() - before),
                                    cd.data(), static_cast<uint32_t>(cd.size()));
  for (const auto& line : c.lines) c.ops.push_back(line.substr(5, line.find(' ', 5) - 5));
  return c;
}

const char* kFields =
    "  B3: BIT LENGTH(3);\n  P5: BIT LENGTH(5);\n  B12: BIT LENGTH(12);\n  P4: BIT LENGTH(4);\n"
    "  N: BINARY;\n  M: BINARY;\n  FL: FLOAT;\n  PK: PACKED PRECISION(5) SCALE(2);\n"
    "  R1: BINARY RADIX(10) SCALE(1) PRECISION(9);\n  R3: BINARY RADIX(10) SCALE(3) PRECISION(9);\n"
    "  S3: BINARY SCALE(3);\n  F: BOOLEAN;\n";

TEST_F(CaseTest, ConditionShapes) {
  std::string source = withCase(kFields,
                                "   WHEN TRUE THEN X0: CHAR;\n"
                                "   WHEN N <= M THEN X1: CHAR;\n"
                                "   WHEN N = 1 AND M = 2 THEN X2: CHAR;\n"
                                "   WHEN NOT (N = 1 OR M = 2) THEN X3: CHAR;\n"
                                "   WHEN F THEN X4: CHAR;\n"
                                "   WHEN FALSE THEN X5: CHAR;\n");
  ddckit::PlanBuildHarness h(source);
  ASSERT_EQ(h.error(), "") << cpbtest::compileAdl(source).list;
  ASSERT_EQ(h.beginPlan("P"), 0);
  struct Case {
    size_t when;
    std::vector<std::string> ops;
  } cases[] = {
      {0, {"MOV"}},
      {1, {"CNV", "CNV", "GT", "NOT"}},
      {2, {"CNV", "EQ", "CNV", "EQ", "AND"}},
      {3, {"CNV", "EQ", "CNV", "EQ", "OR", "NOT"}},
      {4, {"MOV", "MOV", "ADD", "COPY", "EQ"}},
      {5, {"MOV"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.when);
    Compiled c = condition(h, k.when);
    EXPECT_EQ(c.code, 0);
    EXPECT_EQ(c.ops, k.ops) << ddckit::joined(c.lines);
  }
  EXPECT_NE(condition(h, 0).lines[0].find("=1, vds+"), std::string::npos);
  EXPECT_NE(condition(h, 5).lines[0].find("=0, vds+"), std::string::npos);
}

// Conditions the compiler refuses reach the builder through changed copies.
TEST_F(CaseTest, OperandsThatCannotBeCompared) {
  std::string source = withCase(kFields + std::string("  NX: BINARY;\n  FX: FLOAT;\n"),
                                "   WHEN B3 = B'101' THEN X0: CHAR;\n"
                                "   WHEN NX = 1 THEN X1: CHAR;\n"
                                "   WHEN F THEN X2: CHAR;\n");
  ddckit::PlanBuildHarness h(source);
  ASSERT_EQ(h.error(), "") << cpbtest::compileAdl(source).list;
  ASSERT_EQ(h.beginPlan("P"), 0);
  auto m = members(h.entry("K"));
  ASSERT_EQ(m.size(), 3u);
  auto poke = [](const uint8_t* node) { return const_cast<uint8_t*>(node); };
  // B'101' becomes a character literal.
  const uint8_t* literal = cpb::follow(cpb::follow(m[0]->pFld, 3), 1);
  while (literal && cpb::classOf(literal) == cpb::kConstant) literal = cpb::follow(literal, 3);
  ASSERT_NE(literal, nullptr);
  bytes::wr16(poke(literal) + 2, 0x305C);
  // NX becomes FX, a FLOAT; F becomes G, which names nothing.
  poke(cpb::follow(cpb::follow(m[1]->pFld, 3), 0))[4] = 'F';
  poke(cpb::follow(m[2]->pFld, 3))[4] = 'G';
  Compiled bitChar = condition(h, 0);
  EXPECT_EQ(bitChar.code, 3);
  EXPECT_TRUE(bitChar.lines.empty()) << ddckit::joined(bitChar.lines);
  EXPECT_EQ(condition(h, 1).code, 1);
  Compiled ghost = condition(h, 2);
  EXPECT_EQ(ghost.code, 6);
  EXPECT_EQ(std::count(ghost.ops.begin(), ghost.ops.end(), "EQ"), 0);
}

TEST_F(CaseTest, BitStringsAndNumbers) {
  std::string source = withCase(kFields,
                                "   WHEN B3 = B'101' THEN X0: CHAR;\n"
                                "   WHEN B12 = B'1' THEN X1: CHAR;\n"
                                "   WHEN PK = 5 THEN X2: CHAR;\n"
                                "   WHEN R1 = R3 THEN X3: CHAR;\n"
                                "   WHEN S3 = PK THEN X4: CHAR;\n"
                                "   WHEN PK = S3 THEN X5: CHAR;\n"
                                "   WHEN 'AB' = 'ABC' THEN X6: CHAR;\n");
  ddckit::PlanBuildHarness h(source);
  ASSERT_EQ(h.error(), "") << cpbtest::compileAdl(source).list;
  ASSERT_EQ(h.beginPlan("P"), 0);
  // 3 bits against 3 bits: the field's address object, indirect; length 3.
  Compiled b3 = condition(h, 0);
  ASSERT_EQ(b3.code, 0);
  ASSERT_FALSE(b3.lines.empty());
  EXPECT_NE(b3.lines.back().find("EQ cd+"), std::string::npos) << ddckit::joined(b3.lines);
  EXPECT_NE(b3.lines.back().find("=3, "), std::string::npos) << ddckit::joined(b3.lines);
  EXPECT_NE(b3.lines.back().find(", *vds+"), std::string::npos) << ddckit::joined(b3.lines);
  // 12 bits against 1 bit: the constant copied into a 2-byte variable.
  Compiled b12 = condition(h, 1);
  ASSERT_EQ(b12.code, 0);
  bool copied = false;
  for (const auto& l : b12.lines)
    copied = copied || (l.find("COPY cd+") != std::string::npos && l.find("=1, cd+") != std::string::npos &&
                        l.find("=12") != std::string::npos);
  EXPECT_TRUE(copied) << ddckit::joined(b12.lines);
  // The comparison reads 12 bits of the field against 12 bits of the
  // variable the constant was copied into.
  std::string variable;
  for (const auto& l : b12.lines)
    if (l.find("COPY cd+") != std::string::npos && l.find(", vds+") != std::string::npos)
      variable = l.substr(l.find(", vds+") + 2, l.find(',', l.find(", vds+") + 2) - l.find(", vds+") - 2);
  ASSERT_FALSE(variable.empty()) << ddckit::joined(b12.lines);
  const std::string& eq = b12.lines.back();
  EXPECT_NE(eq.find("EQ cd+"), std::string::npos) << eq;
  EXPECT_NE(eq.find("=12, *vds+"), std::string::npos) << eq;
  EXPECT_NE(eq.find(", " + variable + ","), std::string::npos) << eq;
  // PACKED SCALE 2 against 5: the constant becomes 500.
  Compiled pk = condition(h, 2);
  ASSERT_EQ(pk.code, 0);
  ASSERT_EQ(pk.ops.back(), "EQ");
  size_t at = pk.lines.back().find(", cd+");
  ASSERT_NE(at, std::string::npos) << ddckit::joined(pk.lines);
  uint32_t constant = 0;
  ASSERT_EQ(CpbGetCdValue(static_cast<uint32_t>(std::stoul(pk.lines.back().substr(at + 5))), &constant), 0);
  EXPECT_EQ(constant, 500u) << ddckit::joined(pk.lines);
  // Radix 10, scales 1 and 3: the first is multiplied by 100.
  Compiled r = condition(h, 3);
  ASSERT_EQ(r.code, 0);
  EXPECT_NE(ddckit::joined(r.lines).find("MUL vds+"), std::string::npos);
  EXPECT_NE(ddckit::joined(r.lines).find("=100, vds+"), std::string::npos) << ddckit::joined(r.lines);
  // Radix 2 scale 3 against PACKED scale 2, in either order: x100 and x8.
  for (size_t when : {4u, 5u}) {
    Compiled s = condition(h, when);
    ASSERT_EQ(s.code, 0);
    auto text = ddckit::joined(s.lines);
    EXPECT_NE(text.find("=100, vds+"), std::string::npos) << text;
    EXPECT_NE(text.find("=8, vds+"), std::string::npos) << text;
  }
  // 'AB' against 'ABC' of one CCSID: padded with a blank, no conversion.
  Compiled ch = condition(h, 6);
  ASSERT_EQ(ch.code, 0);
  EXPECT_EQ(ch.ops, std::vector<std::string>{"EQ"}) << ddckit::joined(ch.lines);
  auto data = cd();
  const char pad[] = "AB ";
  EXPECT_NE(std::search(data.begin(), data.end(), pad, pad + 3), data.end());
}

TEST_F(CaseTest, TheSelectedMembersLength) {
  std::string source =
      "D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n  N: BINARY;\n  K: CASE BEGIN;\n"
      "   WHEN N = 1 THEN A: CHAR LENGTH(3);\n   WHEN N = 2 THEN B: CHAR LENGTH(5);\n"
      "   OTHERWISE C: CHAR LENGTH(7);\n  END;\n END;\n"
      " S: SEQUENCE BEGIN;\n  L: BINARY;\n  K2: CASE BEGIN;\n"
      "   WHEN L = 1 THEN A2: CHAR LENGTH(3);\n  END;\n END;\n"
      " O: SEQUENCE BEGIN;\n  Z: BINARY;\n END;\nEND;\n"
      "P: PLAN (R: INPUT, O: OUTPUT) BEGIN;\n Z <- N;\nEND;\n"
      "Q: PLAN (S: INPUT, O: OUTPUT) BEGIN;\n Z <- L;\nEND;\n";
  ddckit::PlanBuildHarness h(source);
  ASSERT_EQ(h.error(), "") << cpbtest::compileAdl(source).list;
  ASSERT_EQ(h.beginPlan("P"), 0);
  CpbSetConditionBuilders(CpbCaseConditionBuilders());
  uint32_t variable = 0;
  int32_t value = 0;
  ASSERT_EQ(CpbCalcIdLength(h.entry("K"), 12, 0, h.aids(), &variable, &value), 2);
  auto code = cs();
  auto data = cd();
  auto lines = ddckit::disassembleCode(code.data(), static_cast<uint32_t>(code.size()), data.data(),
                                       static_cast<uint32_t>(data.size()));
  std::vector<std::string> ops;
  for (const auto& l : lines) ops.push_back(l.substr(5, l.find(' ', 5) - 5));
  std::vector<std::string> selection = {"MOV", "INC", "CNV", "EQ", "JPF", "JMP",
                                        "INC", "CNV", "EQ", "JPF", "JMP", "INC"};
  ASSERT_GE(ops.size(), selection.size());
  EXPECT_EQ(std::vector<std::string>(ops.begin(), ops.begin() + 12), selection)
      << ddckit::joined(lines);
  CpbOperandDescriptor out{}, mov[2] = {};
  ASSERT_EQ(CpbGetFldAdr(h.entry("Z"), &out), 0);
  CpbFillOperand(mov, 0, variable, nullptr, 0, 1, 0, 0, 0, kVds);
  mov[1] = out;
  ASSERT_EQ(CpbBuildCpObject(mov, kMOV, 0, 1, nullptr, nullptr, nullptr), 0);
  // Q: a CASE without OTHERWISE whose condition fails.
  ASSERT_EQ(h.endPlan(), 0);
  ASSERT_EQ(h.beginPlan("Q"), 0);
  ASSERT_EQ(CpbCalcIdLength(h.entry("K2"), 12, 0, h.aids(), &variable, &value), 2);
  ASSERT_EQ(h.endPlan(), 0);
  CpbSetConditionBuilders(nullptr);
  auto space = h.space();
  ddctest::Loaded loaded(space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  struct Run {
    int32_t n;
    int32_t bits;
  } runs[] = {{1, 24}, {2, 40}, {9, 56}};
  for (const auto& k : runs) {
    uint8_t in[12] = {};
    bytes::wr32be(in, static_cast<uint32_t>(k.n));
    int32_t result = 0;
    EXPECT_EQ(loaded.run("P", {in}, {&result}), 0);
    EXPECT_EQ(result, k.bits) << k.n;
  }
  uint8_t in[8] = {0, 0, 0, 5};
  int32_t result = 0;
  ddctest::CommArea area;
  loaded.run("Q", {in}, {&result}, &area);
  EXPECT_EQ(area.u32(4), 20u);
}

}  // namespace
