// CASE into CASE and SEQUENCE into SEQUENCE: the code the relations emit and
// what it does to records when the plan runs.
#include "cpb_fixture.h"
#include "relation_fixture.h"

namespace {

using namespace reltest;
using StructRelationTest = CpbTest;

void be32(uint8_t* p, int32_t v) { bytes::wr32be(p, static_cast<uint32_t>(v)); }
int32_t rdbe32(const uint8_t* p) { return static_cast<int32_t>(bytes::rd32be(p)); }

TEST_F(StructRelationTest, SequenceMembersMatchByNameWhateverTheOrder) {
  Built b;
  build(planOf("  A: BINARY;\n  B: BINARY;\n", "  B: BINARY;\n  A: BINARY;\n", " OREC <- IREC;\n"),
        1, &b);
  ASSERT_EQ(b.codes, std::vector<uint16_t>{0}) << b.area.u32(4);
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  uint8_t in[8], out[8] = {};
  be32(in, 11);
  be32(in + 4, 22);
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0) << text(b);
  EXPECT_EQ(rdbe32(out), 22);
  EXPECT_EQ(rdbe32(out + 4), 11);
}

TEST_F(StructRelationTest, ATargetMemberWithoutCounterpartIsRefusedOrSkipped) {
  // The second target member has no counterpart: the source member at its
  // position has a name.
  const std::string source =
      planOf("  BINARY;\n  X: BINARY;\n", "  BINARY;\n  BINARY;\n", " OREC <- IREC;\n");
  {
    Built b;
    build(source, 1, &b);
    EXPECT_EQ(b.codes, std::vector<uint16_t>{1});
    EXPECT_EQ(b.area.u32(4), 23u);
    EXPECT_EQ(ulPlanFlagList, 0u);
  }
  closeAll();
  ulInputFlags = 1;
  Built b;
  build(source, 1, &b);
  ulInputFlags = 0;
  ASSERT_EQ(b.codes, std::vector<uint16_t>{0});
  // The skipped member's mark is in the placed plan's flag word.
  ASSERT_GE(b.space.size(), 8u);
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  uint8_t in[8], out[8] = {};
  be32(in, 5);
  be32(in + 4, 6);
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0) << text(b);
  EXPECT_EQ(rdbe32(out), 5);
  EXPECT_EQ(rdbe32(out + 4), 0);
}

std::string caseFields(const std::string& selector, const std::string& whens,
                       const std::string& otherwise) {
  return "  " + selector + ": BINARY;\n  K: CASE BEGIN;\n" + whens + otherwise + "  END;\n";
}

struct CaseRun {
  int32_t selector, value;
  uint32_t exception;
  int32_t out;
};

void runCase(const Built& b, const std::vector<CaseRun>& runs) {
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  for (const auto& r : runs) {
    SCOPED_TRACE(r.selector);
    uint8_t in[8], out[8] = {};
    be32(in, r.selector);
    be32(in + 4, r.value);
    ddctest::CommArea area;
    loaded.run("P", {in}, {out}, &area);
    EXPECT_EQ(area.u32(4), r.exception) << text(b);
    if (r.exception == 0) {
      EXPECT_EQ(rdbe32(out + 4), r.out) << text(b);
    }
  }
}

TEST_F(StructRelationTest, CaseWithTheSameAlternativesOnBothSides) {
  const std::string whens =
      "   W1: WHEN %s = 1 THEN X1: BINARY;\n   W2: WHEN %s = 2 THEN X2: BINARY;\n";
  auto sub = [&](const std::string& name) {
    std::string s = whens;
    for (size_t p; (p = s.find("%s")) != std::string::npos;) s.replace(p, 2, name);
    return s;
  };
  Built b;
  build(planOf(caseFields("SEL", sub("SEL"), "   OTHERWISE XO: BINARY;\n"),
               caseFields("TSEL", sub("TSEL"), "   OTHERWISE XO: BINARY;\n"),
               " TSEL <- SEL;\n OREC.K <- IREC.K;\n"),
        2, &b);
  ASSERT_EQ(b.codes, (std::vector<uint16_t>{0, 0})) << b.area.u32(4);
  // Both sides have an OTHERWISE: no exit for "no alternative applies".
  EXPECT_EQ(text(b).find("=20"), std::string::npos) << text(b);
  runCase(b, {{1, 7, 0, 7}, {2, 8, 0, 8}, {5, 9, 0, 9}});
}

TEST_F(StructRelationTest, CaseExitsForNoAlternativeAndNoCounterpart) {
  // No OTHERWISE; W2 has no counterpart in the target.
  Built b;
  build(planOf(caseFields("SEL",
                          "   W1: WHEN SEL = 1 THEN X1: BINARY;\n"
                          "   W2: WHEN SEL = 2 THEN X2: BINARY;\n",
                          ""),
               caseFields("TSEL",
                          "   W1: WHEN TSEL = 1 THEN X1: BINARY;\n",
                          ""),
               " TSEL <- SEL;\n OREC.K <- IREC.K;\n"),
        2, &b);
  ASSERT_EQ(b.codes, (std::vector<uint16_t>{0, 0})) << b.area.u32(4);
  runCase(b, {{1, 7, 0, 7}, {2, 8, 24, 0}, {3, 0, 20, 0}});
}

TEST_F(StructRelationTest, CaseConvertedAlternativeFailingTheTargetTest) {
  // The target's W1 requires TSEL = 1, but TSEL is never set.
  Built b;
  build(planOf(caseFields("SEL", "   W1: WHEN SEL = 1 THEN X1: BINARY;\n",
                          "   OTHERWISE XO: BINARY;\n"),
               caseFields("TSEL", "   W1: WHEN TSEL = 1 THEN X1: BINARY;\n",
                          "   OTHERWISE XO: BINARY;\n"),
               " OREC.K <- IREC.K;\n"),
        1, &b);
  ASSERT_EQ(b.codes, std::vector<uint16_t>{0}) << b.area.u32(4);
  runCase(b, {{1, 7, 6, 0}, {2, 8, 0, 8}});
}

}  // namespace
