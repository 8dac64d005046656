// Field, constant, length, ASIS and enumeration relations: the code each
// emits (through the disassembler) and what it does to records when it runs.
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
using RelationTest = CpbTest;

// A plan P over one input record IR and one output record OR with the given
// fields and assignments.

void be32(uint8_t* p, int32_t v) { bytes::wr32be(p, static_cast<uint32_t>(v)); }
int32_t rdbe32(const uint8_t* p) { return static_cast<int32_t>(bytes::rd32be(p)); }

// Whether a plain copy will do depends on the attributes of both fields. Two like BINARY fields
// need one COPY, while PACKED fields of the same precision with different sign codes need a CNV,
// as copied bits would keep the source's codes.
TEST_F(RelationTest, EqualBinariesAreCopiedOthersConverted) {
  Built b;
  build(planOf("  A: BINARY;\n", "  B: BINARY;\n", " B <- A;\n"), 1, &b);
  ASSERT_EQ(b.codes, std::vector<uint16_t>{0});
  auto ops = names(b.listing);
  EXPECT_EQ(ops, (std::vector<std::string>{"COPY", "EPN"})) << ddckit::joined(b.listing);
  // The copy length is in bits, 32 for a BINARY, and is a constant of the plan.
  EXPECT_NE(ddckit::joined(b.listing).find("=32, cd+"), std::string::npos);
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  uint8_t in[4], out[4] = {};
  be32(in, -123456);
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0);
  EXPECT_EQ(rdbe32(out), -123456);
  // Sign codes taken differently: a conversion.
  closeAll();
  Built p;
  build(planOf("  A: PACKED PRECISION(5) SIGNED(TRUE) SGNUNS(X'F');\n",
               "  B: PACKED PRECISION(5) SIGNED(TRUE) SGNMNS(X'D') SGNPLS(X'C');\n", " B <- A;\n"),
        1, &p);
  ASSERT_EQ(p.codes, std::vector<uint16_t>{0});
  EXPECT_EQ(count(names(p.listing), "CNV"), 1u) << ddckit::joined(p.listing);
  EXPECT_EQ(count(names(p.listing), "COPY"), 0u);
}

// N precedes T in the record and gives its length, so the relation has two results: the text and
// the number of characters stored. The five characters of S fit into MAXLEN 8, so N becomes 5 and
// the text starts at offset 4.
TEST_F(RelationTest, ACharTargetWhoseLengthIsAFieldReceivesTheCopiedLength) {
  Built b;
  build(planOf("  S: CHAR LENGTH(5);\n", "  N: BINARY;\n  T: CHAR LENGTH(N) MAXLEN(8) MAXALC(FALSE);\n",
               " T <- S;\n"),
        1, &b);
  ASSERT_EQ(b.codes, std::vector<uint16_t>{0});
  auto ops = names(b.listing);
  EXPECT_EQ(ops, (std::vector<std::string>{"COPY", "CNV", "CNV", "EPN"})) << ddckit::joined(b.listing);
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  uint8_t in[5] = {'h', 'e', 'l', 'l', 'o'}, out[12] = {};
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0);
  EXPECT_EQ(rdbe32(out), 5);
  EXPECT_EQ(std::memcmp(out + 4, "hello", 5), 0);
}

// The 12 source bytes exceed MAXLEN 10. The copy stops at 10 without an exception and L records
// 10, not 12, whichever way MAXALC is set.
TEST_F(RelationTest, AsisTargetsTakeWhatFitsAndRecordTheirLength) {
  struct Case {
    const char* maxAlc;
    int32_t length;
  } cases[] = {{"FALSE", 10}, {"TRUE", 10}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.maxAlc);
    closeAll();
    Built b;
    build(planOf("  S: ASIS LENGTH(12) UNITLEN(8);\n",
                 std::string("  L: BINARY;\n  A: ASIS LENGTH(L) MAXLEN(10) UNITLEN(8) MAXALC(") +
                     k.maxAlc + ");\n",
                 " A <- S;\n"),
          1, &b);
    ASSERT_EQ(b.codes, std::vector<uint16_t>{0});
    ddctest::Loaded loaded(b.space);
    ASSERT_NE(loaded.handle, 0u) << loaded.code << ddckit::joined(b.listing);
    uint8_t in[12], out[16];
    // Twelve different bytes, so a copy that starts at the wrong place cannot pass.
    for (int i = 0; i < 12; ++i) in[i] = static_cast<uint8_t>(0x41 + i);
    std::memset(out, 0xEE, sizeof out);
    EXPECT_EQ(loaded.run("P", {in}, {out}), 0) << ddckit::joined(b.listing);
    EXPECT_EQ(rdbe32(out), k.length) << ddckit::joined(b.listing);
    EXPECT_EQ(std::memcmp(out + 4, in, 10), 0);
    // L takes bytes 0 to 3 and A bytes 4 to 13; byte 14 is the first one the plan must leave
    // alone.
    EXPECT_EQ(out[14], 0xEE);
  }
}

// The length follows from the bounds as HIGH - LOW + 1, so three characters with LOW 5 give HIGH =
// 5 + 3 - 1 = 7.
TEST_F(RelationTest, ACharTargetWithARunTimeHighGetsHighFromItsLow) {
  Built b;
  build(planOf("  S: CHAR LENGTH(3);\n",
               "  H: BINARY;\n  T: CHAR HIGH(H) LOW(5) MAXLEN(10) MAXALC(FALSE);\n", " T <- S;\n"),
        1, &b);
  ASSERT_EQ(b.codes, std::vector<uint16_t>{0});
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  uint8_t in[3] = {'a', 'b', 'c'}, out[14] = {};
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0) << ddckit::joined(b.listing);
  EXPECT_EQ(rdbe32(out), 7) << ddckit::joined(b.listing);
  EXPECT_EQ(std::memcmp(out + 4, "abc", 3), 0);
}

// The truth value is the lowest bit of the 16-bit field: in the second byte normally, in the first
// with BYTRVS(TRUE). The output starts as A4 52, both bytes with that bit clear, and becomes A4 53
// or A5 52, which shows that the other 15 bits are kept.
TEST_F(RelationTest, BooleanConstantsSetOnlyTheTruthBit) {
  struct Case {
    const char* reversed;
    uint32_t byte;
  } cases[] = {{"FALSE", 1}, {"TRUE", 0}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.reversed);
    closeAll();
    Built b;
    build(planOf("  Z: BINARY;\n",
                 std::string("  F: BOOLEAN LENGTH(16) BYTRVS(") + k.reversed + ");\n",
                 " F <- TRUE;\n"),
          1, &b);
    ASSERT_EQ(b.codes, std::vector<uint16_t>{0});
    EXPECT_EQ(names(b.listing), (std::vector<std::string>{"COPY", "EPN"}));
    ddctest::Loaded loaded(b.space);
    ASSERT_NE(loaded.handle, 0u) << loaded.code;
    uint8_t in[4] = {}, out[2] = {0xA4, 0x52};
    EXPECT_EQ(loaded.run("P", {in}, {out}), 0);
    uint8_t expected[2] = {0xA4, 0x52};
    expected[k.byte] |= 1;
    EXPECT_EQ(out[0], expected[0]);
    EXPECT_EQ(out[1], expected[1]);
  }
}

TEST_F(RelationTest, ConstantsIntoFields) {
  // A hexadecimal constant into CHAR: a copy of 4 bits per digit.
  Built h;
  // Four hexadecimal digits make 16 bits, just the two bytes of C, so no conversion is needed.
  build(planOf("  Z: BINARY;\n", "  C: CHAR LENGTH(2);\n", " C <- X'C1C2';\n"), 1, &h);
  ASSERT_EQ(h.codes, std::vector<uint16_t>{0});
  EXPECT_EQ(names(h.listing), (std::vector<std::string>{"COPY", "EPN"})) << ddckit::joined(h.listing);
  EXPECT_NE(ddckit::joined(h.listing).find("=16, cd+"), std::string::npos) << ddckit::joined(h.listing);
  // An integer into ASIS: the 32 bits of the little-endian value.
  closeAll();
  Built a;
  build(planOf("  Z: BINARY;\n", "  A: ASIS LENGTH(4) UNITLEN(8);\n", " A <- 5;\n"), 1, &a);
  ASSERT_EQ(a.codes, std::vector<uint16_t>{0});
  ddctest::Loaded loaded(a.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  uint8_t in[4] = {}, out[4] = {};
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0) << ddckit::joined(a.listing);
  // Reading with the low byte first matches the stored bytes 05 00 00 00.
  EXPECT_EQ(bytes::rd32(out), 5u);
}

TEST_F(RelationTest, RefusedPairsAndUnknownKinds) {
  // A COMPLEX source into a target that is not: the pair is refused.
  Built b;
  build(planOf("  A: BINARY COMPLEX(TRUE);\n", "  B: BINARY;\n", " B <- A;\n"), 1, &b);
  // The refusal shows twice: as code 1 of the relation and as exception 18 in the area, with the
  // target named at offset 785.
  ASSERT_EQ(b.codes, std::vector<uint16_t>{1});
  EXPECT_EQ(b.area.u32(4), 18u);
  EXPECT_EQ(b.area.text(785), "B");
  EXPECT_EQ(CpbBuildFieldRelation(nullptr, nullptr, 0, 0, 0, nullptr, nullptr, nullptr), 3);
  // The first member is the kind, and 4 is one the relation builders do not handle. The other
  // arguments are null, so the kind has to be rejected before any of them is used.
  SourceDescriptor odd{4, &b};
  EXPECT_EQ(CpbBuildFieldRelation(nullptr, &odd, 0, 0, 0, nullptr, nullptr, nullptr), 3);
  EXPECT_EQ(CpbBuildAsisRelation(nullptr, &odd, 0, 0, 0, nullptr, nullptr), 3);
}

// S has no UNITLEN and its 24 counts bits, so the copy into the 32-bit B moves 24. X into a
// CHARSFX is no plain copy and takes a CNV.
TEST_F(RelationTest, AsisSources) {
  Built b;
  build(planOf("  S: ASIS LENGTH(24);\n  X: ASIS LENGTH(2) UNITLEN(8);\n",
               "  B: BINARY;\n  F: CHARSFX MAXLEN(4);\n", " B <- S;\n F <- X;\n"),
        2, &b);
  ASSERT_EQ(b.codes, (std::vector<uint16_t>{0, 0}));
  auto text = ddckit::joined(b.listing);
  EXPECT_EQ(names(b.listing), (std::vector<std::string>{"COPY", "CNV", "EPN"})) << text;
  EXPECT_NE(text.find("=24, cd+"), std::string::npos) << text;
  EXPECT_NE(text.find("=32"), std::string::npos) << text;
}

TEST_F(RelationTest, EnumerationValues) {
  // A constant not among the target's values: refused, nothing emitted.
  Built c;
  // The constant 3 is none of 1, 2 and 4, which is known while building: code 2 with exception 10.
  // The only operation listed is the EPN that closes the plan.
  build(planOf("  Z: BINARY;\n", "  E: ENUMERATION (A: 1, B: 2, C: 4);\n", " E <- 3;\n"), 1, &c);
  ASSERT_EQ(c.codes, std::vector<uint16_t>{2});
  EXPECT_EQ(c.area.u32(4), 10u);
  EXPECT_EQ(names(c.listing), std::vector<std::string>{"EPN"});
  // A BINARY into three values: the comparison chain.
  closeAll();
  Built n;
  build(planOf("  N: BINARY;\n", "  E: ENUMERATION (A: 1, B: 2, C: 4);\n", " E <- N;\n"), 1, &n);
  ASSERT_EQ(n.codes, std::vector<uint16_t>{0});
  // After the CNV that fetches N, each of the first two values has an EQ, a JPF to the next
  // comparison and a JMP taken on a match. The last value needs no such JMP, as its match runs
  // straight into the CNV that stores the result. The JMP after that skips the EPN for a value
  // that matched nothing, and the final EPN ends the plan.
  EXPECT_EQ(names(n.listing),
            (std::vector<std::string>{"CNV", "EQ", "JPF", "JMP", "EQ", "JPF", "JMP", "EQ", "JPF",
                                      "CNV", "JMP", "EPN", "EPN"}))
      << ddckit::joined(n.listing);
}

// Names decide, not values or positions: RED is 1 in the source and 9 in the target, GREEN 2 and
// 7. An input of 3 has no name, so the run raises exception 10 and the output byte keeps its 0.
TEST_F(RelationTest, EnumerationsMatchByName) {
  Built b;
  build(planOf("  S: ENUMERATION (RED: 1, GREEN: 2);\n",
               "  T: ENUMERATION (GREEN: 7, RED: 9);\n", " T <- S;\n"),
        1, &b);
  ASSERT_EQ(b.codes, std::vector<uint16_t>{0});
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  struct Case {
    uint8_t in, out;
    uint32_t exception;
  } cases[] = {{1, 9, 0}, {2, 7, 0}, {3, 0, 10}};
  for (const auto& k : cases) {
    SCOPED_TRACE(int{k.in});
    uint8_t in[1] = {k.in}, out[1] = {0};
    ddctest::CommArea area;
    loaded.run("P", {in}, {out}, &area);
    EXPECT_EQ(area.u32(4), k.exception) << ddckit::joined(b.listing);
    EXPECT_EQ(out[0], k.out);
  }
  // A name the target lacks.
  closeAll();
  // BLUE has no counterpart, which is found while building even though a record might never
  // contain it. The exception is 9 here, against 10 for a value outside the enumeration.
  Built m;
  build(planOf("  S: ENUMERATION (RED: 1, BLUE: 2);\n", "  T: ENUMERATION (RED: 9);\n",
               " T <- S;\n"),
        1, &m);
  ASSERT_EQ(m.codes, std::vector<uint16_t>{2});
  EXPECT_EQ(m.area.u32(4), 9u);
}

TEST_F(RelationTest, AsisCopiesOfCharSourcesAndElementFields) {
  // A CHAR source with HIGH a field and LOW 3: (HIGH - 2) units, no INC.
  Built b;
  // The length HIGH - LOW + 1 is folded into one subtraction, HIGH - (LOW - 1). With HIGH = 6 and
  // LOW = 3 that is 6 - 2 = 4 characters.
  build(planOf("  H: BINARY;\n  C: CHAR HIGH(H) LOW(3) MAXLEN(9) MAXALC(FALSE);\n",
               "  A: ASIS LENGTH(9) UNITLEN(8);\n", " A <- C;\n"),
        1, &b);
  ASSERT_EQ(b.codes, std::vector<uint16_t>{0}) << text(b);
  auto ops = names(b.listing);
  EXPECT_EQ(count(ops, "INC"), 0u) << text(b);
  EXPECT_EQ(count(ops, "SUB"), 1u) << text(b);
  EXPECT_NE(text(b).find("=2, vds+"), std::string::npos) << text(b);
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  uint8_t in[13] = {0, 0, 0, 6, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i'};
  uint8_t out[9];
  // The dots make the filling visible: the five bytes after abcd must be overwritten with zeros.
  std::memset(out, '.', sizeof out);
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0) << text(b);
  // Four characters; the rest of the target is filled.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 9), std::string("abcd\0\0\0\0\0", 9))
      << text(b);
  // A source field at bit 12 of its element: a derived address variable of
  // byte + 1 and bit + 4, freed once the relation is built.
  closeAll();
  // From here the relation is built by a direct call between beginPlan and any ending of the plan,
  // so the code it emits can be examined on its own.
  ddckit::PlanBuildHarness h(planOf("  S: ASIS LENGTH(8);\n", "  T: ASIS LENGTH(8);\n", " T <- S;\n"));
  ASSERT_EQ(h.beginPlan("P"), 0);
  // Copies of the entries, so the changed bit offsets do not reach the table.
  AidsEntry source = *h.entry("S");
  // Bit 12 is byte 1, bit 4, the two parts expected as constants in the listing.
  source.lBitOffset = 12;
  source.pszPpName = nullptr;
  AidsEntry target = *h.entry("T");
  target.lBitOffset = 0;
  uint32_t sourceElement = 0, targetElement = 0, position = 0;
  // These variables stand for the addresses of the source and target elements; each takes 8 bytes,
  // like the derived address.
  ASSERT_EQ(CpbAllocVdObj(8, &sourceElement), 0);
  ASSERT_EQ(CpbAllocVdObj(8, &targetElement), 0);
  // Marks the end of the code emitted so far, so that only what CpbAsisFld adds is disassembled.
  uint32_t before = cs().size();
  EXPECT_EQ(CpbAsisFld(&target, &source, targetElement, sourceElement, 1, h.aids(), &position), 10);
  auto code = cs();
  auto data = cd();
  auto lines = ddckit::disassembleCode(code.data() + before,
                                       static_cast<uint32_t>(code.size() - before), data.data(),
                                       static_cast<uint32_t>(data.size()));
  auto listing = ddckit::joined(lines);
  EXPECT_NE(listing.find("=4, vds+"), std::string::npos) << listing;  // the bit part
  EXPECT_NE(listing.find("=1, vds+"), std::string::npos) << listing;  // the byte part
  ASSERT_FALSE(lines.empty());
  // The last operation copies through the derived variable; the star marks an address that is
  // followed.
  EXPECT_NE(lines.back().find("COPY *vds+"), std::string::npos) << listing;
  // The derived variable went back to the free list: the next one reuses it.
  size_t star = lines.back().find("*vds+");
  // The offset starts after the five characters of the marker.
  uint32_t derived = static_cast<uint32_t>(std::stoul(lines.back().substr(star + 5)));
  uint32_t again = 0;
  // Asks for the same size as the derived variable. Had that one not been freed, the allocation
  // would return another offset.
  ASSERT_EQ(CpbAllocVdObj(8, &again), 0);
  EXPECT_EQ(again, derived);
}

}  // namespace
