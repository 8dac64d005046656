// Lengths of constants and fields: build-time values and the code that
// computes the others at run time.
#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb_spaces.h"
#include "tests/exec_fixture.h"
#include "testkit/plan_build_harness.h"
#include "testkit/plan_disassembler.h"

namespace {

using namespace cnvplnspc;
using IdLengthTest = CpbTest;

// Each constant is of a different kind, so every way of counting a length is met once. The
// sequence R supplies the field of this declaration.
const char* kConstants =
    "D: DECLARE BEGIN;\n H3: CONSTANT X'ABC';\n C5: CONSTANT 'hello';\n I: CONSTANT 42;\n"
    " B: CONSTANT B'101';\n T: CONSTANT TRUE;\n"
    " R: SEQUENCE BEGIN;\n  Z: BINARY;\n END;\nEND;\n";

TEST_F(IdLengthTest, ConstantLengths) {
  auto c = cpbtest::compileAdl(kConstants);
  ASSERT_EQ(c.code, 0) << c.list;
  cpbtest::Linked l({c.dcl});
  struct Case {
    const char* name;
    // The unit depends on the kind of constant. X'ABC' has three digits of 4 bits, so 12, and
    // B'101' has 3 bits, but 'hello' gives 5, its characters, and not 40.
    int32_t bits;
  } cases[] = {{"H3", 12}, {"C5", 5}, {"I", 32}, {"B", 3}, {"T", 8}};
  for (const auto& k : cases) {
    // The look-up takes a name node, so one is made by hand: a length that includes the 4-byte
    // header, the class, and the characters without a terminator.
    std::vector<uint8_t> id(4 + std::strlen(k.name));
    bytes::wr16(id.data(), static_cast<uint16_t>(id.size()));
    bytes::wr16(id.data() + 2, cpb::kId);
    std::memcpy(id.data() + 4, k.name, std::strlen(k.name));
    const uint8_t* dcl = nullptr;
    const uint8_t* constant = nullptr;
    ASSERT_EQ(CpbFindConstId(l.dcl, 1, id.data(), &dcl, &constant), 0) << k.name;
    int32_t length = -1;
    EXPECT_EQ(CpbCalcCnsLen(constant, &length), 0);
    EXPECT_EQ(length, k.bits) << k.name;
  }
  int32_t length = 0;
  EXPECT_EQ(CpbCalcCnsLen(nullptr, &length), 6);
}

// An answer of 1 means the length is known and stands in value; 2 means the plan computes it into
// the variable at the offset given by variable. The code holds only the instructions added by that
// one call.
struct Measured {
  uint8_t answer;
  int32_t value;
  uint32_t variable;
  std::vector<std::string> code;
};

Measured measure(ddckit::PlanBuildHarness& h, const char* name, uint16_t mode) {
  Measured m{0, -1, 0, {}};
  AidsEntry* e = h.entry(name);
  EXPECT_NE(e, nullptr) << name;
  // The expectation above does not stop the test, so an unknown name returns here with answer 0,
  // which no test accepts.
  if (!e) return m;
  // The code size is taken before the call so that the disassembly can start behind earlier
  // instructions. The constant data is passed whole, because operands refer to it by offsets from
  // its start.
  uint32_t before = 0;
  CpbGetSizeCs(&before);
  m.answer = CpbCalcIdLength(e, mode, 0, h.aids(), &m.variable, &m.value);
  auto code = CpbTest::cs();
  auto cd = CpbTest::cd();
  m.code = ddckit::disassembleCode(code.data() + before, static_cast<uint32_t>(code.size() - before),
                                   cd.data(), static_cast<uint32_t>(cd.size()));
  return m;
}

TEST_F(IdLengthTest, BuildTimeLengths) {
  const char* source =
      "D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n  U: CHAR UNITLEN(16) LENGTH(10);\n"
      "  W: CHAR HIGH(9) LOW(2);\n  N: PACKED PRECISION(5);\n"
      "  A: ARRAY DMNLST(DMNSIZE(3)) OF BINARY PRECISION(15);\n"
      "  V: CHARPRE MAXLEN(9);\n END;\n"
      " O: SEQUENCE BEGIN;\n  Z: BINARY;\n END;\nEND;\n"
      "P: PLAN (R: INPUT, O: OUTPUT) BEGIN;\n Z <- N;\nEND;\n";
  ddckit::PlanBuildHarness h(source);
  ASSERT_EQ(h.error(), "") << cpbtest::compileAdl(source).list;
  // CpbCalcIdLength may add code, so a plan has to be begun before any measurement.
  ASSERT_EQ(h.beginPlan("P"), 0);
  // U has 10 units of 16 bits: 20 bytes in mode 4, 160 bits in mode 12. W has 9 - 2 + 1 = 8
  // characters. N gives bits even in mode 4: 5 digits and a sign of 4 bits each make 24. V adds a
  // 2-byte prefix to 9 characters, so 11 * 8 = 88.
  struct Case {
    const char* name;
    uint16_t mode;
    int32_t value;
  } cases[] = {{"U", 4, 20}, {"U", 12, 160}, {"W", 4, 8}, {"W", 12, 64}, {"N", 4, 24},
               {"A", 12, 48}, {"U", 1, 160}, {"U", 2, 160}, {"V", 1, 88}, {"V", 2, 88}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.name << " mode " << k.mode);
    Measured m = measure(h, k.name, k.mode);
    EXPECT_EQ(m.answer, 1);
    EXPECT_EQ(m.value, k.value);
    // A length known at build time must cost the plan no instructions.
    EXPECT_TRUE(m.code.empty()) << ddckit::joined(m.code);
  }
  uint32_t v = 0;
  int32_t value = 0;
  // Mode 3 is not a supported one and gives 9, although the length of U is known.
  EXPECT_EQ(CpbCalcIdLength(h.entry("U"), 3, 0, h.aids(), &v, &value), 9);
}

TEST_F(IdLengthTest, APackedArrayOutsideAnyPiece) {
  // Three 16-bit elements in a declaration no plan parameter names.
  const char* source =
      "X: DECLARE BEGIN;\n XR: SEQUENCE BEGIN;\n"
      "  A: ARRAY DMNLST(DMNSIZE(3)) SKIP(0) OF BINARY PRECISION(15);\n"
      "  S: ARRAY DMNLST(DMNSIZE(3)) SKIP(0) OF SEQUENCE BEGIN;\n   E: BINARY PRECISION(15);\n"
      "  END;\n END;\nEND;\n"
      "D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n  N: BINARY;\n END;\n"
      " O: SEQUENCE BEGIN;\n  Z: BINARY;\n END;\nEND;\n"
      "P: PLAN (R: INPUT, O: OUTPUT) BEGIN;\n Z <- N;\nEND;\n";
  ddckit::PlanBuildHarness h(source);
  ASSERT_EQ(h.error(), "") << cpbtest::compileAdl(source).list;
  ASSERT_EQ(h.beginPlan("P"), 0);
  // Scalar elements: nothing to address, the length at build time.
  Measured a = measure(h, "A", 12);
  EXPECT_EQ(a.answer, 1);
  EXPECT_EQ(a.value, 48);
  EXPECT_TRUE(a.code.empty()) << ddckit::joined(a.code);
  // Elements measured from their data: the last one is addressed 32 bits
  // (4 bytes) behind the array's start, and the length is still known.
  Measured s = measure(h, "S", 12);
  EXPECT_EQ(s.answer, 1) << ddckit::joined(s.code);
  EXPECT_EQ(s.value, 48);
  // The check searches the disassembled text for an ADD that reads the constant 4, the byte offset
  // of the last element.
  bool last = false;
  for (const auto& line : s.code)
    last = last || (line.find(" ADD cd+") != std::string::npos && line.find("=4, ") != std::string::npos);
  EXPECT_TRUE(last) << ddckit::joined(s.code);
}

TEST_F(IdLengthTest, ASequenceEndingInAPrefixedFieldIsMeasuredByThePlan) {
  ddckit::PlanBuildHarness h(
      "D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n  S: SEQUENCE BEGIN;\n   N: BINARY;\n"
      "   V: CHARPRE PRELEN(16) MAXLEN(20);\n  END;\n END;\n"
      " O: SEQUENCE BEGIN;\n  Z: BINARY;\n END;\nEND;\n"
      "P: PLAN (R: INPUT, O: OUTPUT) BEGIN;\n Z <- N;\nEND;\n");
  ASSERT_EQ(h.error(), "");
  ASSERT_EQ(h.beginPlan("P"), 0);
  // V holds its actual length in its prefix, so the length of S depends on the input data and the
  // answer must be 2.
  Measured m = measure(h, "S", 12);
  ASSERT_EQ(m.answer, 2) << ddckit::joined(m.code);
  // Hand the length to the output: Z <- the measured variable.
  CpbOperandDescriptor out{};
  ASSERT_EQ(CpbGetFldAdr(h.entry("Z"), &out), 0);
  CpbOperandDescriptor mov[2] = {};
  // The measured variable is the source of a MOV and Z its target, so running the plan brings the
  // length out where the test can read it.
  CpbFillOperand(mov, 0, m.variable, nullptr, 0, 1, 0, 0, 0, kVds);
  mov[1] = out;
  ASSERT_EQ(CpbBuildCpObject(mov, kMOV, 0, 1, nullptr, nullptr, nullptr), 0);
  // The plan must be ended before the space is taken, and the MOV has to be added before that.
  ASSERT_EQ(h.endPlan(), 0);
  auto space = h.space();
  ddctest::Loaded loaded(space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  // The size is the largest S can have: 4 bytes for N, 2 for the prefix and 20 characters. N and
  // the prefix are written big-endian, while the result is read as a native integer.
  uint8_t in[26] = {0, 0, 0, 1, 0, 7};  // N, then a prefix of 7
  int32_t result = 0;
  EXPECT_EQ(loaded.run("P", {in}, {&result}), 0);
  // N takes 32 bits and V 8 * (7 + 2) = 72, so 104. Using MAXLEN in place of the prefix would give
  // 32 + 8 * 22 = 208.
  EXPECT_EQ(result, 32 + 8 * (7 + 2));
}

TEST_F(IdLengthTest, ArraysWithRunTimeCountsAreMeasuredByThePlan) {
  // perCount is the number of bits that each step of N adds: one element of 32 bits, or in the
  // second case a row of three, 3 * 32 = 96.
  struct Case {
    const char* array;
    int32_t perCount;
  } cases[] = {
      {"  A: ARRAY DMNLST(DMNSIZE(N) DMNMAX(4)) MAXALC(FALSE) OF BINARY;\n", 32},
      {"  A: ARRAY DMNLST(DMNSIZE(N) DMNMAX(4), DMNSIZE(3)) OF BINARY;\n", 96},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.array);
    // The case before left its plan's lists open, and they must be closed before a new harness
    // begins.
    closeAll();
    std::string source = std::string("D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n  N: BINARY;\n") +
                         k.array +
                         " END;\n O: SEQUENCE BEGIN;\n  Z: BINARY;\n END;\nEND;\n"
                         "P: PLAN (R: INPUT, O: OUTPUT) BEGIN;\n Z <- N;\nEND;\n";
    ddckit::PlanBuildHarness h(source);
    ASSERT_EQ(h.error(), "") << cpbtest::compileAdl(source).list;
    ASSERT_EQ(h.beginPlan("P"), 0);
    Measured m = measure(h, "A", 12);
    ASSERT_EQ(m.answer, 2) << ddckit::joined(m.code);
    CpbOperandDescriptor out{}, mov[2] = {};
    ASSERT_EQ(CpbGetFldAdr(h.entry("Z"), &out), 0);
    CpbFillOperand(mov, 0, m.variable, nullptr, 0, 1, 0, 0, 0, kVds);
    mov[1] = out;
    ASSERT_EQ(CpbBuildCpObject(mov, kMOV, 0, 1, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(h.endPlan(), 0);
    auto space = h.space();
    ddctest::Loaded loaded(space);
    ASSERT_NE(loaded.handle, 0u) << loaded.code;
    // Both counts lie below DMNMAX(4), so a length taken from the maximum would be wrong for
    // either. For N = 3 the second array measures 96 * 3 = 288 bits.
    for (int32_t n : {1, 3}) {
      // There is room for N and for 4 * 3 elements of 4 bytes, the largest of the arrays tried.
      uint8_t in[4 + 4 * 12] = {};
      bytes::wr32be(in, static_cast<uint32_t>(n));
      int32_t result = 0;
      EXPECT_EQ(loaded.run("P", {in}, {&result}), 0) << ddckit::joined(m.code);
      EXPECT_EQ(result, k.perCount * n) << ddckit::joined(m.code);
    }
  }
}

// An array whose elements vary in length: its length is the last element's
// offset plus that element's own length, read in the last element's data (the
// other elements hold a different length, which must not be used).
TEST_F(IdLengthTest, ArraysOfVariableElementsReadTheLastElement) {
  // elementBytes is the distance between elements, which is the largest size one can have: 2 + 9 =
  // 11 with the prefix, 4 + 10 = 14 for K and V, 4 + 5 = 9 for K and the longer CASE branch, and 4
  // + 1 + 6 = 11 for the last.
  struct Case {
    const char* element;
    uint32_t elementBytes;
    uint32_t valueAt;  // where in an element its length (or selector) sits
    uint32_t width;    // 2 or 4 bytes, big-endian
    uint32_t lastValue, otherValue;
    int32_t lastBits;  // the last element's own length
  } cases[] = {
      {"CHARPRE PRELEN(16) MAXLEN(9)", 11, 0, 2, 5, 9, (5 + 2) * 8},
      {"SEQUENCE BEGIN;\n   K: BINARY;\n   V: CHAR LENGTH(K) MAXLEN(10) MAXALC(TRUE);\n  END",
       14, 0, 4, 6, 2, 32 + 6 * 8},
      {"SEQUENCE BEGIN;\n   K: BINARY;\n   C: CASE BEGIN;\n"
       "    WHEN K = 1 THEN X: CHAR LENGTH(3);\n    WHEN K = 2 THEN Y: CHAR LENGTH(5);\n"
       "   END;\n  END",
       9, 0, 4, 1, 2, 32 + 3 * 8},
      {"SEQUENCE BEGIN;\n   K: BINARY;\n   C: CASE BEGIN;\n"
       "    WHEN K = 1 THEN X: CHAR LENGTH(3);\n    WHEN K = 2 THEN Y: CHAR LENGTH(5);\n"
       "   END;\n  END",
       9, 0, 4, 2, 1, 32 + 5 * 8},
      {"SEQUENCE BEGIN;\n   K: BINARY;\n   V: CHARPRE PRELEN(8) MAXLEN(6);\n  END", 11, 4, 1, 4,
       6, 32 + (4 + 1) * 8},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.element);
    closeAll();
    std::string source =
        std::string("D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n  N: BINARY;\n"
                    "  A: ARRAY DMNLST(DMNSIZE(N) DMNMAX(4)) MAXALC(FALSE) OF ") +
        k.element +
        ";\n END;\n O: SEQUENCE BEGIN;\n  Z: BINARY;\n END;\nEND;\n"
        "P: PLAN (R: INPUT, O: OUTPUT) BEGIN;\n Z <- N;\nEND;\n";
    ddckit::PlanBuildHarness h(source);
    ASSERT_EQ(h.error(), "") << cpbtest::compileAdl(source).list;
    ASSERT_EQ(h.beginPlan("P"), 0);
    // Elements with a CASE need these builders while they are measured, because the plan has to
    // test K to find the branch. They are set for the other elements too and taken out again once
    // the code is built.
    CpbSetConditionBuilders(CpbCaseConditionBuilders());
    Measured m = measure(h, "A", 12);
    ASSERT_EQ(m.answer, 2) << ddckit::joined(m.code);
    CpbOperandDescriptor out{}, mov[2] = {};
    ASSERT_EQ(CpbGetFldAdr(h.entry("Z"), &out), 0);
    CpbFillOperand(mov, 0, m.variable, nullptr, 0, 1, 0, 0, 0, kVds);
    mov[1] = out;
    ASSERT_EQ(CpbBuildCpObject(mov, kMOV, 0, 1, nullptr, nullptr, nullptr), 0);
    CpbSetConditionBuilders(nullptr);
    ASSERT_EQ(h.endPlan(), 0);
    auto space = h.space();
    ddctest::Loaded loaded(space);
    ASSERT_NE(loaded.handle, 0u) << loaded.code;
    // With n = 1 the last element is also the first, and with n = 4 it is the last the declaration
    // allows, so both ends of the range are met.
    for (uint32_t n : {1u, 3u, 4u}) {
      SCOPED_TRACE(n);
      std::vector<uint8_t> in(4 + 4 * k.elementBytes, 0);
      bytes::wr32be(in.data(), n);
      for (uint32_t i = 0; i < n; ++i) {
        uint8_t* at = in.data() + 4 + i * k.elementBytes + k.valueAt;
        // Only the last of the n elements gets lastValue. The others get a value of a different
        // length, so reading the wrong element changes the result.
        uint32_t value = i + 1 == n ? k.lastValue : k.otherValue;
        if (k.width == 4) bytes::wr32be(at, value);
        else if (k.width == 2) bytes::wr16be(at, static_cast<uint16_t>(value));
        else *at = static_cast<uint8_t>(value);
      }
      int32_t result = -1;
      EXPECT_EQ(loaded.run("P", {in.data()}, {&result}), 0) << ddckit::joined(m.code);
      // For the first case and n = 3, two elements of 11 bytes precede the last: 2 * 88 = 176
      // bits, plus (5 + 2) * 8 = 56, makes 232. Reading another element's prefix of 9 would give
      // 176 + 88 = 264.
      EXPECT_EQ(result, static_cast<int32_t>((n - 1) * k.elementBytes * 8) + k.lastBits)
          << ddckit::joined(m.code);
    }
  }
}

}  // namespace
