// Field lengths in bits, bytes and units, the room a plan piece leaves, and
// the run-time length check.
#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "plan/cnvplnspc.h"
#include "tests/exec_fixture.h"
#include "testkit/plan_build_harness.h"

namespace {

using namespace cnvplnspc;
using cpbtest::compileAdl;
using cpbtest::Linked;
using LengthTest = CpbTest;

// Looks a field up by name in the linked table. The check is an EXPECT because an ASSERT cannot be
// used in a function that returns a value, so a failed lookup is reported and the test goes on.
AidsEntry* field(const Linked& l, const char* name) {
  AidsEntry* e = nullptr;
  uint16_t depth = 0;
  EXPECT_EQ(CpbAidsFindId(l.table, name, nullptr, &e, &depth), 0) << name;
  return e;
}

struct Answer {
  uint16_t result;
  uint32_t runTime, sized, value;
};

// The result and both flags start at values the tests never expect, so a call that leaves one of
// them unset shows up as a failure. The referenced entry, the operand and the position are
// dropped.
Answer lengthOf(const AidsEntry* e, uint16_t selector, linsrch_list* table) {
  Answer a{0xFFFF, 9, 9, 0};
  AidsEntry* referenced = nullptr;
  CpbOperandDescriptor d{};
  uint32_t position = 0;
  a.result = CpbGetLenAttr(e, selector, 0, 0, table, &referenced, nullptr, &a.runTime, &a.sized,
                           &a.value, &d, &position);
  return a;
}

TEST_F(LengthTest, LengthsInBitsBytesAndUnits) {
  auto c = compileAdl("D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n"
                      "  U: CHAR LENGTH(5) UNITLEN(16);\n  C: CHAR LENGTH(4);\n"
                      "  P: CHARPRE PRELEN(16) MAXLEN(256) MAXALC(TRUE);\n END;\nEND;\n");
  ASSERT_EQ(c.code, 0) << c.list;
  Linked l({c.dcl});
  ASSERT_EQ(l.result, 0);
  openPlan();
  // Selector 4 asks for units, 2 for bytes and 1 for bits, and 0 gives bits for U as well. U has 5
  // units of 16 bits, which is 80 bits or 10 bytes. C names no unit length and gives 4 both in
  // bytes and in units.
  struct Case {
    const char* name;
    uint16_t selector;
    uint32_t value;
  } cases[] = {{"U", 4, 5}, {"U", 2, 10}, {"U", 1, 80}, {"U", 0, 80}, {"C", 2, 4}, {"C", 4, 4}};
  for (const auto& k : cases) {
    Answer a = lengthOf(field(l, k.name), k.selector, l.table);
    EXPECT_EQ(a.result, 0) << k.name << " " << k.selector;
    EXPECT_EQ(a.runTime, 0u);
    EXPECT_EQ(a.value, k.value) << k.name << " " << k.selector;
  }
  // The maximum of a CHARPRE of 258 bytes (a 16-bit prefix and 256), with and
  // without its prefix.
  uint32_t runTime = 9, value = 0, position = 0;
  CpbOperandDescriptor d{};
  // Adding 8 to the selector leaves the prefix out: 256 bytes with it, 258 without it.
  ASSERT_EQ(CpbGetMaxlenAttr(field(l, "P"), 8 + 2, &runTime, &value, &d, &position), 0);
  EXPECT_EQ(value, 256u);
  ASSERT_EQ(CpbGetMaxlenAttr(field(l, "P"), 2, &runTime, &value, &d, &position), 0);
  EXPECT_EQ(value, 258u);
  // UNITLEN 0 (the compiler refuses it: the copy is changed) is refused, not divided by.
  const uint8_t* unit = nullptr;
  ASSERT_EQ(CpbGetAttrValue(0x300C, field(l, "U")->pAttr, &unit), 0);
  // The number sits 4 bytes into the literal. This changes the linked table itself, so U is
  // unusable from here on and the valid cases have to come earlier.
  bytes::wr32(const_cast<uint8_t*>(unit) + 4, 0);
  EXPECT_EQ(lengthOf(field(l, "U"), 4, l.table).result, 10);
  EXPECT_EQ(CpbGetMaxlenAttr(field(l, "U"), 4, &runTime, &value, &d, &position), 10);
  EXPECT_EQ(CpbGetMaxlenAttr(nullptr, 4, &runTime, &value, &d, &position), 10);
}

TEST_F(LengthTest, TheRoomAPieceLeaves) {
  auto c = compileAdl("D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n  N: BINARY;\n"
                      "  X: CHAR LENGTH(N) MAXLEN(50) MAXALC(FALSE);\n END;\nEND;\n");
  ASSERT_EQ(c.code, 0) << c.list;
  Linked l({c.dcl});
  ASSERT_EQ(l.result, 0);
  openPlan();
  ASSERT_EQ(CpbOpenPp(), 0);
  // A copy of the entry, so the changes below do not reach the linked table.
  AidsEntry x = *field(l, "X");
  x.lBitLength = -1;  // runs to the end of its piece
  x.lBitOffset = 32;
  x.lMaxBitLength = 400;
  x.pszPpName = const_cast<char*>("PIECE");
  // The room is the piece's size less the field's offset of 32 bits, capped at the maximum of 400
  // bits. A piece of 20 bytes leaves 20 - 4 = 16, one of 100 leaves 96 and is cut to 50, and
  // source 0 gives no size, so the maximum of 50 stands.
  struct Case {
    uint8_t source;
    uint32_t bytes;
    uint32_t value;
  } cases[] = {{1, 20, 16}, {1, 100, 50}, {0, 0, 50}};
  for (const auto& k : cases) {
    // Closing and reopening drops the piece of the round before, so the name PIECE stands for one
    // piece at a time. The first close pairs with the open above the loop.
    CpbClosePp();
    ASSERT_EQ(CpbOpenPp(), 0);
    PlanPiece p{};
    p.name = const_cast<char*>("PIECE");
    p.lenSource = k.source;
    p.lenNumber = k.bytes;
    ASSERT_EQ(CpbPutPp(&p), 0);
    Answer a = lengthOf(&x, 2, l.table);
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.sized, 1u);
    EXPECT_EQ(a.runTime, 0u);
    EXPECT_EQ(a.value, k.value) << int(k.source) << " " << k.bytes;
  }
  // A run-time byte count: MUL by 8, ADD -32, DIV by 8, then MIN with 50.
  CpbClosePp();
  ASSERT_EQ(CpbOpenPp(), 0);
  PlanPiece p{};
  p.name = const_cast<char*>("PIECE");
  p.lenSource = 2;
  // The byte count is in a variable at vds+20 and unknown while the plan is built, so the same
  // arithmetic has to be emitted as code and runTime comes back as 1.
  p.lenVarOffset = 20;
  p.lenVarFlags = makeFlags(kVds);
  ASSERT_EQ(CpbPutPp(&p), 0);
  Answer a = lengthOf(&x, 2, l.table);
  EXPECT_EQ(a.result, 0);
  EXPECT_EQ(a.runTime, 1u);
  auto code = cs();
  std::vector<uint16_t> opcodes;
  // Operations differ in size, so each step is taken from the opcode just read. The exact match
  // below also shows that the constant cases above emitted nothing.
  for (uint32_t at = 0; at < code.size(); at += operationSize(bytes::rd16(code.data() + at)))
    opcodes.push_back(bytes::rd16(code.data() + at));
  EXPECT_EQ(opcodes, (std::vector<uint16_t>{kMUL, kADD, kDIV, kMIN}));
}

// N gives the length of both T and A, so one input number drives either check. M lies in the
// output piece and serves the case that is not checked.
const char* kChecked =
    "DI: DECLARE BEGIN;\n IREC: SEQUENCE BEGIN;\n  N: BINARY PRECISION(31);\n"
    "  T: CHAR LENGTH(N) MAXLEN(10) MAXALC(TRUE);\n"
    "  A: ASIS LENGTH(N) MAXLEN(64) MAXALC(TRUE);\n END;\nEND;\n"
    "DO: DECLARE BEGIN;\n OREC: SEQUENCE BEGIN;\n  M: BINARY PRECISION(31);\n END;\nEND;\n"
    "P: PLAN (IREC: INPUT, OREC: OUTPUT) BEGIN;\n OREC <- IREC;\nEND;\n";

// Both ends of the range are allowed: for T, 0 and 10 pass while -1 and 11 raise 28. A raises 27
// instead, for -1 and 65, and accepts 64.
TEST_F(LengthTest, RunTimeLengthsOutsideTheirRangeEndTheRun) {
  struct Case {
    const char* name;
    uint16_t unit;
    int32_t length;
    uint32_t exception;
  } cases[] = {{"T", 2, -1, 28}, {"T", 2, 11, 28}, {"T", 2, 10, 0}, {"T", 2, 0, 0},
               {"A", 1, -1, 27}, {"A", 1, 65, 27}, {"A", 1, 64, 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.name << " " << k.length);
    // The builders keep their state outside the harness, so each round closes what the last one
    // left before a new plan is begun.
    closeAll();
    ddckit::PlanBuildHarness h(kChecked);
    ASSERT_EQ(h.error(), "");
    ASSERT_EQ(h.beginPlan("P"), 0) << h.error();
    AidsEntry* checked = h.entry(k.name);
    AidsEntry* n = h.entry("N");
    ASSERT_TRUE(checked && n);
    CpbOperandDescriptor length{};
    ASSERT_EQ(CpbGetFldAdr(n, &length), 0);
    uint32_t largest = 0, position = 0;
    // The call emits the check into the open plan and also returns the largest length allowed, in
    // the unit asked for.
    ASSERT_EQ(CpbCheckLen(checked, &length, k.unit, nullptr, checked, &largest, &position), 0);
    EXPECT_EQ(largest, k.unit == 1 ? 64u : 10u);
    ASSERT_EQ(h.endPlan(), 0);
    auto space = h.space();
    ddctest::Loaded loaded(space);
    ASSERT_NE(loaded.handle, 0u) << loaded.code;
    // N is the first field of IREC, so the first element is the length under test and the rest
    // stay zero.
    int32_t input[8] = {k.length};
    int32_t output = 0;
    // A new area for each round, so an exception number cannot carry over from the round before.
    // The exception is read at offset 4.
    ddctest::CommArea area;
    loaded.run("P", {input}, {&output}, &area);
    EXPECT_EQ(area.u32(4), k.exception);
  }
  // A field of an OUTPUT piece is not checked.
  closeAll();
  ddckit::PlanBuildHarness h(kChecked);
  ASSERT_EQ(h.beginPlan("P"), 0) << h.error();
  CpbOperandDescriptor length{};
  ASSERT_EQ(CpbGetFldAdr(h.entry("N"), &length), 0);
  uint32_t largest = 0, position = 0;
  ASSERT_EQ(CpbCheckLen(h.entry("M"), &length, 2, nullptr, h.entry("M"), &largest, &position), 0);
  // The code is looked at while the plan is still open, so it holds only what CpbCheckLen itself
  // would have emitted. The call succeeds and adds nothing.
  EXPECT_TRUE(cs().empty());
}

}  // namespace
