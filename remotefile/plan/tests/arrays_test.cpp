// Array relations: dimensions and their checks, element loops, element
// addresses and the skipping of empty slots; the code each emits and what it
// does when it runs.
#include <cstring>

#include "relation_fixture.h"
#include "cpb_fixture.h"
#include "plan/cnvplnspc.h"
#include "tests/exec_fixture.h"
#include "testkit/plan_build_harness.h"
#include "testkit/plan_disassembler.h"

namespace {

using namespace cnvplnspc;
using namespace reltest;

// Compiles array relations, inspects the instructions they turn into and runs the loaded plans on
// big-endian sample records. build1 fills a Built: tests check its codes first, then search its
// listing for loops and constants, and pass its space to ddctest::Loaded to run it. Two tests also
// use PlanBuildHarness to call CpbArrayDimCheck or CpbArrayConvertLoop directly, and compare the
// size of cs() before and after to show that a refusal emits nothing. A test that builds more than
// once calls closeAll between the builds.
void build1(const std::string& source, Built* b) { build(source, 1, b); }
using ArrayTest = CpbTest;


TEST_F(ArrayTest, PackedElementsBecomeZonedElementsInALoop) {
  Built b;
  build1(planOf("  A: ARRAY DMNLST(DMNLOW(1) DMNHIGH(3)) OF PACKED PRECISION(5) SCALE(2);\n",
               "  B: ARRAY DMNLST(DMNSIZE(3)) OF ZONED PRECISION(5) SCALE(2);\n", " B <- A;\n"),
        &b);
  ASSERT_EQ(b.codes, std::vector<uint16_t>{0}) << text(b);
  auto ops = names(b.listing);
  // One loop: the relation and the two advances once, inside it.
  EXPECT_EQ(count(ops, "LT"), 1u) << text(b);
  EXPECT_EQ(count(ops, "CNV"), 1u) << text(b);
  EXPECT_EQ(count(ops, "JMP"), 1u) << text(b);
  ddctest::Loaded loaded(b.space);
  // Handle 0 means that the space did not load, and run needs a loaded plan, so the test stops
  // here.
  ASSERT_NE(loaded.handle, 0u) << loaded.code << text(b);
  // 123.45, -0.01, 999.99
  uint8_t in[9] = {0x12, 0x34, 0x5C, 0x00, 0x00, 0x1D, 0x99, 0x99, 0x9C};
  // Five packed digits and a sign take 3 bytes, five zoned digits take 5, so three elements are 9
  // bytes in and 15 out.
  uint8_t out[15] = {};
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0) << text(b);
  // The zone of the last digit carries the sign, C for plus and D for minus: 123.45 ends in C5 and
  // -0.01 in D1.
  const uint8_t expected[15] = {0xF1, 0xF2, 0xF3, 0xF4, 0xC5, 0xF0, 0xF0, 0xF0,
                                0xF0, 0xD1, 0xF9, 0xF9, 0xF9, 0xF9, 0xC9};
  EXPECT_EQ(std::memcmp(out, expected, 15), 0);
}

TEST_F(ArrayTest, SourceDimensions) {
  // Literal bounds: the count is known, nothing is emitted for it.
  Built lit;
  build1(planOf("  A: ARRAY DMNLST(DMNLOW(1) DMNHIGH(10)) OF BINARY;\n",
               "  B: ARRAY DMNLST(DMNSIZE(10)) OF BINARY;\n", " B <- A;\n"),
        &lit);
  ASSERT_EQ(lit.codes, std::vector<uint16_t>{0}) << text(lit);
  auto ops = names(lit.listing);
  EXPECT_EQ(count(ops, "EPN"), 1u) << text(lit);  // only the plan's end
  EXPECT_EQ(count(ops, "EQ"), 0u);
  // A count held in a field with DMNMAX 50: checks raising 26, then 25.
  closeAll();
  Built run;
  build1(planOf("  N: BINARY;\n  A: ARRAY DMNLST(DMNSIZE(N) DMNMAX(50)) OF BINARY;\n",
               "  M: BINARY;\n  B: ARRAY DMNLST(DMNSIZE(M) DMNMAX(50)) OF BINARY;\n", " B <- A;\n"),
        &run);
  ASSERT_EQ(run.codes, std::vector<uint16_t>{0}) << text(run);
  auto t = text(run);
  size_t e26 = t.find("EPN cd+"), at26 = t.find("=26");
  EXPECT_NE(e26, std::string::npos) << t;
  EXPECT_NE(at26, std::string::npos) << t;
  // The order in the listing is the order of the checks: the constant for exception 26 has to come
  // before the one for 25.
  EXPECT_LT(at26, t.find("=25")) << t;
  ddctest::Loaded loaded(run.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code << t;
  struct Case {
    int32_t n;
    // A count of 51 is above DMNMAX 50 and raises 26, -1 is negative and raises 25, and 2 passes
    // both checks.
    uint32_t exception;
  } cases[] = {{2, 0}, {51, 26}, {-1, 25}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.n);
    uint8_t in[4 + 4 * 50] = {};
    bytes::wr32be(in, static_cast<uint32_t>(k.n));
    bytes::wr32be(in + 4, 7);
    bytes::wr32be(in + 8, 8);
    uint8_t out[4 + 4 * 50] = {};
    ddctest::CommArea area;
    // The return value is left aside because two of the cases are meant to end with an exception;
    // the number in the communication area tells them apart, with 0 for a normal end.
    loaded.run("P", {in}, {out}, &area);
    EXPECT_EQ(area.u32(4), k.exception);
    if (!k.exception) {
      // No relation names M. It receives the count because it is the DMNSIZE of the target array.
      EXPECT_EQ(bytes::rd32be(out), 2u);
      EXPECT_EQ(bytes::rd32be(out + 4), 7u);
      EXPECT_EQ(bytes::rd32be(out + 8), 8u);
    }
  }
}

TEST_F(ArrayTest, TargetBoundsComeFromTheSource) {
  Built b;
  build1(planOf("  A: ARRAY DMNLST(DMNSIZE(10)) OF BINARY;\n",
               "  H: BINARY;\n  B: ARRAY DMNLST(DMNLOW(0) DMNHIGH(H) DMNMAX(20)) OF BINARY;\n",
               " B <- A;\n"),
        &b);
  ASSERT_EQ(b.codes, std::vector<uint16_t>{0}) << text(b);
  auto ops = names(b.listing);
  // HIGH 9 folded and written with one conversion; the element relation is a copy.
  EXPECT_EQ(count(ops, "CNV"), 1u) << text(b);
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code << text(b);
  uint8_t in[40] = {};
  for (int i = 0; i < 10; ++i) bytes::wr32be(in + 4 * i, static_cast<uint32_t>(100 + i));
  // The target has a word for H and room for 20 elements, its DMNMAX, although only ten are sent.
  uint8_t out[4 + 80] = {};
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0);
  // Ten elements from a low bound of 0 end at 0 + 10 - 1 = 9, and that is what H must hold.
  EXPECT_EQ(bytes::rd32be(out), 9u);
  // The tenth element is 36 bytes into the array, behind the 4 bytes of H, and holds 100 + 9.
  EXPECT_EQ(bytes::rd32be(out + 4 + 36), 109u);
}

TEST_F(ArrayTest, MismatchedDimensionsAreRefused) {
  struct Case {
    const char* in;
    // The second case has six elements on both sides, 2 x 3 and 6. It is still refused, because
    // the number of dimensions differs and an equal total is not enough.
    const char* out;
  } cases[] = {
      {"  A: ARRAY DMNLST(DMNSIZE(6)) OF BINARY;\n", "  B: ARRAY DMNLST(DMNSIZE(5)) OF BINARY;\n"},
      {"  A: ARRAY DMNLST(DMNSIZE(2), DMNSIZE(3)) OF BINARY;\n",
       "  B: ARRAY DMNLST(DMNSIZE(6)) OF BINARY;\n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.in);
    closeAll();
    Built b;
    build1(planOf(k.in, k.out, " B <- A;\n"), &b);
    EXPECT_EQ(b.codes, std::vector<uint16_t>{2});
    EXPECT_EQ(b.area.u32(4), 8u);
    // The check itself answers 12 and emits nothing.
    closeAll();
    ddckit::PlanBuildHarness h(planOf(k.in, k.out, " B <- A;\n"));
    ASSERT_EQ(h.error(), "");
    ASSERT_EQ(h.beginPlan("P"), 0);
    SourceDescriptor source{0, h.entry("A")};
    ddctest::CommArea area;
    // The size is taken after beginPlan, so whatever that call may have emitted is not charged to
    // the check.
    uint32_t before = cs().size(), position = before;
    EXPECT_EQ(CpbArrayDimCheck(&source, h.aids(), h.entry("B"), area.bytes.data(), &position), 12);
    EXPECT_EQ(area.u32(4), 8u);
    EXPECT_EQ(cs().size(), before);
  }
}

TEST_F(ArrayTest, AnOutputTooSmallForTheCountsEndsTheRun) {
  Built b;
  build1(planOf("  N: BINARY;\n  A: ARRAY DMNLST(DMNSIZE(N) DMNMAX(50)) MAXALC(FALSE) OF BINARY;\n",
               "  M: BINARY;\n  B: ARRAY DMNLST(DMNSIZE(M) DMNMAX(50)) MAXALC(FALSE) OF BINARY;\n",
               " B <- A;\n", "IREC: INPUT, OREC: OUTPUT MAXLEN(100)"),
        &b);
  ASSERT_EQ(b.codes, std::vector<uint16_t>{0}) << text(b);
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code << text(b);
  struct Case {
    int32_t n;
    uint32_t exception;
  } cases[] = {{24, 0}, {25, 17}};
  // With MAXALC(FALSE) only the used elements take space. A count of 24 needs 4 + 24 x 4 = 100
  // bytes, exactly the MAXLEN of OREC; 25 needs 104 and raises 17.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.n);
    uint8_t in[4 + 200] = {};
    bytes::wr32be(in, static_cast<uint32_t>(k.n));
    // The buffer holds all 50 elements, 204 bytes, so the limit under test is the declared 100 and
    // not the size of this array.
    uint8_t out[4 + 200] = {};
    ddctest::CommArea area;
    loaded.run("P", {in}, {out}, &area);
    EXPECT_EQ(area.u32(4), k.exception) << text(b);
  }
}

TEST_F(ArrayTest, ElementAdvancesAndEmptySlots) {
  // 10-byte elements with SKIP 16: each advance is 12 bytes.
  Built s;
  build1(planOf("  A: ARRAY DMNLST(DMNSIZE(3)) SKIP(16) OF CHAR LENGTH(10);\n",
               "  B: ARRAY DMNLST(DMNSIZE(3)) SKIP(16) OF CHAR LENGTH(10);\n", " B <- A;\n"),
        &s);
  ASSERT_EQ(s.codes, std::vector<uint16_t>{0}) << text(s);
  EXPECT_NE(text(s).find("ADD cd+"), std::string::npos);
  size_t adds = 0;
  for (const auto& line : s.listing)
    if (line.find(" ADD ") != std::string::npos && line.find("=12, vds+") != std::string::npos)
      ++adds;
  // SKIP counts bits, so 16 adds 2 bytes to the 10 of the element. One advance belongs to the
  // source address and one to the target address.
  EXPECT_EQ(adds, 2u) << text(s);
  // DMNMAX 10, MAXALC TRUE, a run-time count: (10 - count) x element bytes.
  closeAll();
  Built m;
  build1(planOf("  N: BINARY;\n  A: ARRAY DMNLST(DMNSIZE(N) DMNMAX(10)) OF BINARY;\n",
               "  M: BINARY;\n  B: ARRAY DMNLST(DMNSIZE(M) DMNMAX(10)) OF BINARY;\n", " B <- A;\n"),
        &m);
  ASSERT_EQ(m.codes, std::vector<uint16_t>{0}) << text(m);
  auto t = text(m);
  EXPECT_NE(t.find("SUB cd+"), std::string::npos) << t;
  EXPECT_NE(t.find("=10, "), std::string::npos) << t;
  EXPECT_NE(t.find("MUL vds+"), std::string::npos) << t;
  ddctest::Loaded loaded(m.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code << t;
  // The record is a count of 2 followed by the elements 5 and 6; the other eight slots stay zero.
  uint8_t in[44] = {0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0, 6};
  uint8_t out[44] = {};
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0) << t;
  // Byte 8 is the second element, behind the count word and the first element.
  EXPECT_EQ(bytes::rd32be(out + 8), 6u);
}

// The skip over the empty slots of an inner dimension places the next row: the
// bytes of every row after the first depend on (maximum - count) x element
// bytes, on either side, with and without MAXALC.
TEST_F(ArrayTest, EmptyInnerSlotsPlaceTheNextRow) {
  struct Case {
    const char* sourceAlc;
    const char* targetAlc;
  } cases[] = {{"TRUE", "TRUE"}, {"FALSE", "TRUE"}, {"TRUE", "FALSE"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "source " << k.sourceAlc << ", target " << k.targetAlc);
    closeAll();
    Built b;
    build1(planOf(std::string("  N: BINARY;\n  A: ARRAY DMNLST(DMNSIZE(2), DMNSIZE(N) DMNMAX(3))"
                              " MAXALC(") + k.sourceAlc + ") OF BINARY;\n",
                  std::string("  M: BINARY;\n  B: ARRAY DMNLST(DMNSIZE(2), DMNSIZE(M) DMNMAX(3))"
                              " MAXALC(") + k.targetAlc + ") OF PACKED PRECISION(9);\n",
                  " B <- A;\n"),
           &b);
    ASSERT_EQ(b.codes, std::vector<uint16_t>{0}) << text(b);
    ddctest::Loaded loaded(b.space);
    ASSERT_NE(loaded.handle, 0u) << loaded.code << text(b);
    const bool sourceFull = std::string(k.sourceAlc) == "TRUE";
    const bool targetFull = std::string(k.targetAlc) == "TRUE";
    for (uint32_t n : {1u, 2u, 3u}) {
      SCOPED_TRACE(n);
      uint8_t in[4 + 24] = {};
      bytes::wr32be(in, n);
      // A BINARY takes 4 bytes. With n = 1 the second row starts 12 bytes after the first if all
      // three slots are allocated, and 4 bytes after it if not.
      const uint32_t sourceRow = 4 * (sourceFull ? 3 : n);
      for (uint32_t row = 0; row < 2; ++row)
        for (uint32_t i = 0; i < n; ++i)
          bytes::wr32be(in + 4 + row * sourceRow + 4 * i, 10 * (row + 1) + i);
      uint8_t out[4 + 30];
      // The fill is a value that no expected byte has, so bytes the plan did not write can be
      // recognized.
      std::memset(out, 0xEE, sizeof out);
      EXPECT_EQ(loaded.run("P", {in}, {out}), 0) << text(b);
      // PACKED PRECISION(9) takes 5 bytes, nine digits and a sign, so a row is 15 bytes with all
      // slots and 5 x n without.
      const uint32_t targetRow = 5 * (targetFull ? 3 : n);
      for (uint32_t row = 0; row < 2; ++row)
        for (uint32_t i = 0; i < n; ++i) {
          const uint8_t* e = out + 4 + row * targetRow + 5 * i;
          uint32_t v = 10 * (row + 1) + i;
          // The values have two digits, so the last two bytes are enough: 21 is stored as 02 1C,
          // the tens in the low half of byte 3, the units and the plus sign C in byte 4.
          EXPECT_EQ(e[3], static_cast<uint8_t>(v / 10)) << row << "," << i;
          EXPECT_EQ(e[4], static_cast<uint8_t>(((v % 10) << 4) | 0x0C)) << row << "," << i;
        }
      // Empty slots of a full-size target are left as they were.
      if (targetFull && n < 3) {
        // This is the first byte behind the used elements of the first row.
        EXPECT_EQ(out[4 + 5 * n], 0xEE);
      }
    }
  }
}

TEST_F(ArrayTest, NestedLoopsAndTheirEmptySlots) {
  // Three dimensions: three loops, the relation only in the innermost.
  Built three;
  build1(planOf("  A: ARRAY DMNLST(DMNSIZE(2), DMNSIZE(3), DMNSIZE(4)) OF BINARY;\n",
               "  B: ARRAY DMNLST(DMNSIZE(2), DMNSIZE(3), DMNSIZE(4)) OF PACKED PRECISION(9);\n",
               " B <- A;\n"),
        &three);
  ASSERT_EQ(three.codes, std::vector<uint16_t>{0}) << text(three);
  auto ops = names(three.listing);
  EXPECT_EQ(count(ops, "LT"), 3u);
  EXPECT_EQ(count(ops, "CNV"), 1u);
  auto lastLt = std::find(ops.rbegin(), ops.rend(), "LT");
  auto cnv = std::find(ops.rbegin(), ops.rend(), "CNV");
  // Both searches run from the end, so a smaller distance means a later place. The conversion must
  // follow the last LT, which puts it inside the innermost loop.
  EXPECT_LT(cnv - ops.rbegin(), lastLt - ops.rbegin());
  ddctest::Loaded loaded(three.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  uint8_t in[96] = {}, out[120] = {};
  for (int i = 0; i < 24; ++i) bytes::wr32be(in + 4 * i, static_cast<uint32_t>(i));
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0);
  // The last of the 24 elements starts at 23 x 5 = 115 and holds 23, in packed form 02 3C at its
  // end.
  EXPECT_EQ(out[23 * 5 + 3], 0x02);
  EXPECT_EQ(out[23 * 5 + 4], 0x3C);
  // Maxima 4 x 5 with MAXALC TRUE: the empty outer slots loop five advances.
  closeAll();
  Built two;
  build1(planOf("  N: BINARY;\n  A: ARRAY DMNLST(DMNSIZE(N) DMNMAX(4), DMNSIZE(5)) OF BINARY;\n",
               "  M: BINARY;\n  B: ARRAY DMNLST(DMNSIZE(M) DMNMAX(4), DMNSIZE(5)) OF BINARY;\n",
               " B <- A;\n"),
        &two);
  ASSERT_EQ(two.codes, std::vector<uint16_t>{0}) << text(two);
  auto t = text(two);
  EXPECT_NE(t.find("=5, vds+"), std::string::npos) << t;
}

TEST_F(ArrayTest, AMissingSkipIsRefusedBeforeAnyLoop) {
  ddckit::PlanBuildHarness h(planOf("  A: ARRAY DMNLST(DMNSIZE(3)) OF BINARY;\n",
                                    "  B: ARRAY DMNLST(DMNSIZE(3)) OF BINARY;\n", " B <- A;\n"));
  ASSERT_EQ(h.error(), "");
  ASSERT_EQ(h.beginPlan("P"), 0);
  AidsEntry* a = h.entry("A");
  ASSERT_NE(a, nullptr);
  const uint8_t* attr = nullptr;
  // The source writes no SKIP, yet the entry has an attribute of class 0x3038, so the missing one
  // has to be made by hand.
  ASSERT_EQ(CpbSearchAttr(a, 0x3038, &attr), 0);
  // Only the class halfword changes. The node keeps its length and its link, so the attribute
  // chain stays whole and just the search for 0x3038 comes up empty.
  bytes::wr16(const_cast<uint8_t*>(attr) + 2, 0x3005);  // the SKIP becomes a HELP
  uint32_t before = cs().size();
  SourceDescriptor source{0, a};
  uint32_t t = 0, s = 0, context = 0, position = 0;
  EXPECT_EQ(CpbArrayConvertLoop(h.entry("B"), &source, &t, &s, &context, h.aids(), nullptr,
                                &position),
            5);
  // An unchanged size shows that the SKIP is looked up before the first instruction of a loop is
  // emitted, so no half-made loop is left behind.
  EXPECT_EQ(cs().size(), before);
}

}  // namespace
