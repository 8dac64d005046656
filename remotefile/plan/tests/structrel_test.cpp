// CASE into CASE and SEQUENCE into SEQUENCE: the code the relations emit and
// what it does to records when the plan runs.
#include <algorithm>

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

// MOVs of the constant 0 (the position variables' start).
size_t zeroMoves(const Built& b) {
  size_t n = 0;
  for (const auto& line : b.listing)
    if (line.find(" MOV ") != std::string::npos && line.find("=0,") != std::string::npos) ++n;
  return n;
}

TEST_F(StructRelationTest, ACaseFieldGetsOnePositionVariablePerPlan) {
  const std::string in = caseFields("SEL", "   W1: WHEN SEL = 1 THEN X1: BINARY;\n",
                                    "   OTHERWISE XO: BINARY;\n"),
                    out = caseFields("TSEL", "   W1: WHEN TSEL = 1 THEN X1: BINARY;\n",
                                     "   OTHERWISE XO: BINARY;\n");
  Built once, twice;
  build(planOf(in, out, " TSEL <- SEL;\n OREC.K <- IREC.K;\n"), 2, &once);
  closeAll();
  build(planOf(in, out, " TSEL <- SEL;\n OREC.K <- IREC.K;\n OREC.K <- IREC.K;\n"), 3, &twice);
  ASSERT_EQ(twice.codes, (std::vector<uint16_t>{0, 0, 0})) << twice.area.u32(4);
  // One MOV 0 for the source's and one for the target's position, however
  // often the fields are related.
  EXPECT_EQ(zeroMoves(once), 2u) << text(once);
  EXPECT_EQ(zeroMoves(twice), 2u) << text(twice);
  runCase(twice, {{1, 7, 0, 7}, {4, 9, 0, 9}});
}

TEST_F(StructRelationTest, TheTargetTestFollowsFirstMatchOrder) {
  // The source's only WHEN is the target's third: it applies when neither
  // earlier target condition holds and the third does.
  Built b;
  build(planOf(caseFields("SEL", "   W3: WHEN SEL = 3 THEN X3: BINARY;\n", ""),
               caseFields("TSEL",
                          "   W1: WHEN TSEL = 1 THEN X1: BINARY;\n"
                          "   W2: WHEN TSEL = 2 THEN X2: BINARY;\n"
                          "   W3: WHEN TSEL = 3 THEN X3: BINARY;\n",
                          ""),
               " OREC.K <- IREC.K;\n"),
        1, &b);
  ASSERT_EQ(b.codes, std::vector<uint16_t>{0}) << b.area.u32(4);
  // After the source's condition and the content: NOT c1 AND NOT c2 AND c3,
  // then the JPF to the exit for 6.
  std::vector<std::string> ops = names(b.listing), logic;
  size_t copies = 0;
  for (const auto& op : ops) {
    if (op == "COPY") ++copies;
    else if (copies && (op == "EQ" || op == "NOT" || op == "AND" || op == "JPF")) logic.push_back(op);
    if (copies && op == "JPF") break;
  }
  EXPECT_EQ(logic, (std::vector<std::string>{"EQ", "NOT", "EQ", "NOT", "AND", "EQ", "AND", "JPF"}))
      << text(b);
  // The target's selector is not set by this plan: the output record's is
  // used as it stands.
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  struct Run {
    int32_t targetSelector;
    uint32_t exception;
  } runs[] = {{3, 0}, {1, 6}, {2, 6}, {4, 6}};
  for (const auto& r : runs) {
    SCOPED_TRACE(r.targetSelector);
    uint8_t in[8], out[8] = {};
    be32(in, 3);
    be32(in + 4, 77);
    be32(out, r.targetSelector);
    ddctest::CommArea area;
    loaded.run("P", {in}, {out}, &area);
    EXPECT_EQ(area.u32(4), r.exception) << text(b);
    if (!r.exception) {
      EXPECT_EQ(rdbe32(out + 4), 77);
    }
  }
}

TEST_F(StructRelationTest, ARejectedAlternativeEndsTheRun) {
  Built b;
  build(planOf(caseFields("SEL",
                          "   W1: WHEN SEL = 1 THEN X1: BINARY;\n"
                          "   W2: WHEN SEL = 2 THEN X2: BINARY;\n",
                          "   OTHERWISE XO: BINARY;\n"),
               caseFields("TSEL",
                          "   W1: WHEN TSEL = 1 THEN X1: BINARY;\n"
                          "   W2: WHEN TSEL = 2 THEN REJECT;\n",
                          "   OTHERWISE XO: BINARY;\n"),
               " TSEL <- SEL;\n OREC.K <- IREC.K;\n"),
        2, &b);
  ASSERT_EQ(b.codes, (std::vector<uint16_t>{0, 0})) << b.area.u32(4);
  // MOV 20 into a variable and an EPN of that variable for the rejected
  // alternative, before the target's test.
  std::string variable;
  bool rejected = false;
  for (const auto& line : b.listing) {
    size_t at = line.find("=20, ");
    if (line.find(" MOV ") != std::string::npos && at != std::string::npos)
      variable = line.substr(at + 5);
    else if (!variable.empty() && line.find(" EPN " + variable + ",") != std::string::npos)
      rejected = true;
  }
  EXPECT_TRUE(rejected) << text(b);
  runCase(b, {{1, 5, 0, 5}, {2, 6, 20, 0}, {3, 8, 0, 8}});
  // The report carries the rejected content.
  ddctest::Loaded loaded(b.space);
  uint8_t in[8], out[8] = {};
  be32(in, 2);
  be32(in + 4, 0x01020304);
  ddctest::CommArea area;
  loaded.run("P", {in}, {out}, &area);
  const uint8_t value[] = {1, 2, 3, 4};
  EXPECT_NE(std::search(area.bytes.begin(), area.bytes.end(), value, value + 4), area.bytes.end());
}

TEST_F(StructRelationTest, NoAlternativeAppliesReportsTheSourceValue) {
  Built b;
  build(planOf(caseFields("SEL",
                          "   W1: WHEN SEL = 1 THEN X1: BINARY;\n"
                          "   W2: WHEN SEL = 2 THEN X2: BINARY;\n",
                          ""),
               caseFields("TSEL",
                          "   W1: WHEN TSEL = 1 THEN X1: BINARY;\n"
                          "   W2: WHEN TSEL = 2 THEN X2: BINARY;\n",
                          ""),
               " TSEL <- SEL;\n OREC.K <- IREC.K;\n"),
        2, &b);
  ASSERT_EQ(b.codes, (std::vector<uint16_t>{0, 0})) << b.area.u32(4);
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  uint8_t in[8], out[8] = {};
  be32(in, 9);
  be32(in + 4, 0x0A0B0C0D);
  ddctest::CommArea area;
  loaded.run("P", {in}, {out}, &area);
  EXPECT_EQ(area.u32(4), 20u) << text(b);
  // The report names the source CASE and carries its bytes.
  const auto& a = area.bytes;
  const uint8_t value[] = {0x0A, 0x0B, 0x0C, 0x0D};
  EXPECT_NE(std::search(a.begin(), a.end(), value, value + 4), a.end());
}

TEST_F(StructRelationTest, AShortBitConstantIsComparedOverTheWholeField) {
  // B'1' against a 12-bit field: the constant is widened with zero bits into
  // a 2-byte variable, so only 1000 0000 0000 selects the WHEN.
  const std::string in = "  B12: BIT LENGTH(12);\n  F: BIT LENGTH(4);\n"
                         "  K: CASE BEGIN;\n   W1: WHEN B12 = B'1' THEN X1: BINARY;\n  END;\n",
                    out = "  T12: BIT LENGTH(12);\n  G: BIT LENGTH(4);\n"
                          "  K: CASE BEGIN;\n   W1: WHEN T12 = B'1' THEN X1: BINARY;\n  END;\n";
  Built b;
  build(planOf(in, out, " T12 <- B12;\n OREC.K <- IREC.K;\n"), 2, &b);
  ASSERT_EQ(b.codes, (std::vector<uint16_t>{0, 0})) << b.area.u32(4);
  ddctest::Loaded loaded(b.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  struct Run {
    uint8_t first, second;
    uint32_t exception;
  } runs[] = {{0x80, 0x00, 0}, {0x80, 0x0F, 0}, {0x80, 0x10, 20}, {0x00, 0x00, 20}, {0xFF, 0xF0, 20}};
  for (const auto& r : runs) {
    SCOPED_TRACE(testing::Message() << int(r.first) << " " << int(r.second));
    uint8_t rec[6] = {r.first, r.second, 0, 0, 0, 9}, outRec[6] = {};
    ddctest::CommArea area;
    loaded.run("P", {rec}, {outRec}, &area);
    EXPECT_EQ(area.u32(4), r.exception) << text(b);
    if (!r.exception) {
      EXPECT_EQ(outRec[5], 9);
    }
  }
}

}  // namespace
