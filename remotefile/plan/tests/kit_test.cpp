// The plan-build harness and the disassembler of the test kit, end to end: a
// plan compiled from ADL, emitted through the builders, placed, listed and run.
#include "cpb_fixture.h"
#include "plan/cnvplnspc.h"
#include "tests/exec_fixture.h"
#include "testkit/plan_build_harness.h"
#include "testkit/plan_disassembler.h"

namespace {

using namespace cnvplnspc;
using KitTest = CpbTest;

// Both records hold one 4-byte binary. The statement in P is not what runs: the test emits its own
// ADD and MOV, so M becomes N + 5 instead of a plain copy of N.
const char* kSource =
    "DI: DECLARE BEGIN;\n IREC: SEQUENCE BEGIN;\n  N: BINARY PRECISION(31);\n END;\nEND;\n"
    "DO: DECLARE BEGIN;\n OREC: SEQUENCE BEGIN;\n  M: BINARY PRECISION(31);\n END;\nEND;\n"
    "P: PLAN (IREC: INPUT, OREC: OUTPUT) BEGIN;\n OREC <- IREC;\nEND;\n";

TEST_F(KitTest, HarnessBuildsAPlanTheDisassemblerListsAndTheExecutorRuns) {
  ddckit::PlanBuildHarness h(kSource);
  ASSERT_EQ(h.error(), "");
  ASSERT_EQ(h.beginPlan("P"), 0) << h.error();
  EXPECT_EQ(h.inputs(), 1u);
  EXPECT_EQ(h.outputs(), 1u);
  EXPECT_NE(h.statements(), nullptr);
  AidsEntry* n = h.entry("N");
  AidsEntry* m = h.entry("M");
  ASSERT_TRUE(n && m);
  EXPECT_STREQ(n->pszPpName, "IREC");
  CpbOperandDescriptor in{}, out{}, five{}, sum{};
  ASSERT_EQ(CpbGetFldAdr(n, &in), 0);
  ASSERT_EQ(CpbGetFldAdr(m, &out), 0);
  static const int32_t value = 5;
  CpbFillOperand(&five, 0, 0, &value, 4, 0, 0, 0, 0, kCd);
  uint32_t cell = 0;
  // The builder chooses where the result goes and hands the place back in sum. That is vds+8 here,
  // so with 4 bytes for the result the space needs vds=12.
  ASSERT_EQ(CpbBuildCPResult(kADD, &in, &five, &sum, &cell, nullptr), 0);
  // The source comes first and the target second, which the listing shows as MOV vds+8, out0+0.
  CpbOperandDescriptor mov[2] = {sum, out};
  ASSERT_EQ(CpbBuildCpObject(mov, kMOV, 0, 1, nullptr, nullptr, nullptr), 0);
  ASSERT_EQ(h.endPlan(), 0);
  auto space = h.space();
  // Offsets are hexadecimal and follow from a 2-byte opcode plus 8 bytes per operand: ADD with
  // three operands takes 26 bytes, so MOV starts at 001A, and its 18 bytes put EPN at 002C.
  std::vector<std::string> expected = {
      "plan P in=1 out=1 vds=12 exception=0 flags=0",
      "  0000 ADD in0+0, cd+0=5, vds+8",
      "  001A MOV vds+8, out0+0",
      "  002C EPN cd+4=0, cd+4=0, cd+4",
  };
  auto listing = ddckit::disassembleSpace(space.data(), static_cast<uint32_t>(space.size()));
  EXPECT_EQ(listing, expected) << ddckit::joined(listing);
  ddctest::Loaded loaded(space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  int32_t input = 37, output = 0;
  EXPECT_EQ(loaded.run("P", {&input}, {&output}), 0);
  EXPECT_EQ(output, 42);
}

TEST(Disassembler, OperandsByClassAndSections) {
  std::vector<uint8_t> code;
  // Appends one operation. The position is kept as an index because resize may move the buffer, so
  // every pointer is taken from data() afterwards.
  auto op = [&](uint16_t opcode, std::vector<Operand> operands) {
    size_t at = code.size();
    code.resize(at + operationSize(opcode));
    bytes::wr16(code.data() + at, opcode);
    for (size_t i = 0; i < operands.size(); ++i)
      writeOperand(code.data() + at + operandOffset(static_cast<uint32_t>(i)), operands[i]);
  };
  op(kJPF, {{0x1C, makeFlags(kCode), 0}, {4, makeFlags(kVds), 0}});
  // The operands cover an input with a bit offset, an indirect one marked by the star, a constant
  // shown with its signed value, and a null one shown as a dash.
  op(kCOPY, {{3, makeFlags(kInput, 5), 2}, {0, makeFlags(kWork, 0, true), 0},
             {8, makeFlags(kCd), 0}, {0, kNullOperandFlags, 0}});
  // The low byte comes first. The position is 0034 because JPF takes 18 bytes and COPY 34.
  code.push_back(0x10);
  code.push_back(0x20);  // 0x2010: outside the table
  uint8_t cd[12] = {};
  bytes::wr32(cd + 8, 0xFFFFFFFF);
  auto lines = ddckit::disassembleCode(code.data(), static_cast<uint32_t>(code.size()), cd, 12);
  std::vector<std::string> expected = {
      "0000 JPF @001C, vds+4",
      "0012 COPY in2+3.b5, *work+0, cd+8=-1, -",
      "0034 ?2010",
  };
  EXPECT_EQ(lines, expected) << ddckit::joined(lines);
  // A zeroed buffer must give the single line for an invalid space, not a partial listing.
  uint8_t junk[40] = {};
  EXPECT_EQ(ddckit::disassembleSpace(junk, sizeof junk), std::vector<std::string>{"invalid space"});
}

}  // namespace
