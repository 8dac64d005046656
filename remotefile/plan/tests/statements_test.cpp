// Statement processing: the results a plan's statements give, the exception
// information of a failing statement, and the CALL of a user exit.
#include <algorithm>
#include <cstring>

#include "cpb_fixture.h"
#include "relation_fixture.h"

namespace {

using namespace reltest;
using StatementsTest = CpbTest;

struct Processed {
  // Not zero, so that a run that stops before the processing cannot pass for a success.
  uint16_t code = 0xFFFF;
  uint32_t number = 0;
  Built built;
};

// Runs the statement processing over plan P with every builder bound.
void process(const std::string& source, Processed* p) {
  ddckit::PlanBuildHarness h(source);
  ASSERT_EQ(h.error(), "") << cpbtest::compileAdl(source).list;
  ASSERT_EQ(h.beginPlan("P"), 0) << h.error();
  // The setter returns a pointer to the builders bound so far. They are copied at once, so that
  // the same set can be put back after the processing.
  CpbRelationBuilders relations = *CpbSetRelationBuilders(CpbPlanRelationBuilders());
  CpbConditionBuilders conditions = *CpbSetConditionBuilders(CpbCaseConditionBuilders());
  p->code = CpbProcessStatements(h.declareCopies(), 1, h.aids(), h.statements(),
                                 p->built.area.bytes.data(), &p->number);
  // Restored before the code is looked at, so a failing statement also leaves the earlier binding
  // in place.
  CpbSetRelationBuilders(&relations);
  CpbSetConditionBuilders(&conditions);
  // After a failure the plan is neither ended nor listed. It stays open, and the caller has to
  // close it.
  if (p->code) return;
  ASSERT_EQ(h.endPlan(), 0);
  p->built.space = h.space();
  p->built.listing =
      ddckit::disassembleSpace(p->built.space.data(), static_cast<uint32_t>(p->built.space.size()));
}

TEST_F(StatementsTest, ResultsOfStatements) {
  struct Case {
    const char* name;
    std::string source;
    // The code depends on the cause, not on the side: an unknown name gives 5 both as target (C)
    // and as source (Q).
    uint16_t code;
    // Counts from 1 and names the statement that stopped the processing: with B <- A good and C <-
    // Q failing it is 2.
    uint32_t number;
  } cases[] = {
      {"a name both field and constant",
       "D2: DECLARE BEGIN;\n A: CONSTANT 1;\nEND;\n"
       "D: DECLARE BEGIN;\n IREC: SEQUENCE BEGIN;\n  A: BINARY;\n END;\n"
       " OREC: SEQUENCE BEGIN;\n  B: BINARY;\n END;\nEND;\n"
       "P: PLAN (IREC: INPUT, OREC: OUTPUT) BEGIN;\n B <- A;\nEND;\n",
       6, 1},
      {"an unknown target", planOf("  A: BINARY;\n", "  B: BINARY;\n", " C <- A;\n"), 5, 1},
      {"the second statement failing",
       planOf("  A: BINARY;\n", "  B: BINARY;\n  C: BINARY;\n", " B <- A;\n C <- Q;\n"), 5, 2},
      {"a refused pair", planOf("  A: CHAR;\n", "  B: PACKED PRECISION(5);\n", " B <- A;\n"), 11,
       1},
      {"a subscripted target",
       planOf("  X: BINARY;\n", "  A: ARRAY DMNLST(DMNSIZE(3)) OF SEQUENCE BEGIN;\n   E: BINARY;\n  END;\n",
              " E <- X;\n"),
       4, 1},
      {"a one-name CALL text",
       planOf("  A: BINARY;\n", "  B: BINARY;\n", " CALL '<ENTRY1>' (A);\n"), 4, 1},
      {"a CALL argument inside an array",
       planOf("  A: ARRAY DMNLST(DMNSIZE(3)) OF SEQUENCE BEGIN;\n   E: BINARY;\n  END;\n",
              "  B: BINARY;\n", " CALL '<MYLIB><ENTRY1>' (E);\n"),
       4, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Processed p;
    process(k.source, &p);
    EXPECT_EQ(p.code, k.code);
    EXPECT_EQ(p.number, k.number);
    // These cases fail and leave their plan open, which would disturb the next one.
    closeAll();
  }
}

TEST_F(StatementsTest, ProcessedAssignmentsRun) {
  Processed p;
  process(planOf("  A: BINARY;\n  S: CHAR LENGTH(3);\n", "  B: BINARY;\n  T: CHAR LENGTH(3);\n",
                 " B <- A;\n T <- S;\n"),
          &p);
  ASSERT_EQ(p.code, 0);
  ddctest::Loaded loaded(p.built.space);
  ASSERT_NE(loaded.handle, 0u) << loaded.code;
  // Both records hold a BINARY of 4 bytes and 3 characters without a gap, 7 bytes in total. With
  // both fields assigned, the output must equal the input byte for byte.
  uint8_t in[7] = {0, 0, 1, 2, 'a', 'b', 'c'}, out[7] = {};
  EXPECT_EQ(loaded.run("P", {in}, {out}), 0) << text(p.built);
  EXPECT_EQ(0, std::memcmp(in, out, 7));
}

TEST_F(StatementsTest, CallOfAUserExit) {
  Processed p;
  // The second CALL repeats the exit and gives its argument as a qualified name. It needs an
  // operation of its own, though the library names are the same.
  process(planOf("  A: BINARY;\n", "  X: CHAR LENGTH(3);\n  B: BIT LENGTH(2);\n  C: BIT LENGTH(6);\n",
                 " CALL '<MYLIB><ENTRY1>' (A, C);\n CALL '<MYLIB><ENTRY1>' (IREC.A);\n"),
          &p);
  ASSERT_EQ(p.code, 0);
  std::string listing = text(p.built);
  // Both names once in the library functions, one CALL per statement.
  EXPECT_EQ(count(names(p.built.listing), "CALL"), 2u) << listing;
  EXPECT_NE(listing.find("MYLIB"), std::string::npos) << listing;
  EXPECT_NE(listing.find("ENTRY1"), std::string::npos) << listing;
  // The argument list of the first CALL: count 2, A in input 0, C at byte 3
  // bit 2 of output 0.
  const auto& s = p.built.space;
  // The argument count as a word. One address value of 8 bytes per argument follows: an offset
  // word, then a flag word.
  const uint8_t list[] = {2, 0, 0, 0};
  auto at = std::search(s.begin(), s.end(), list, list + 4);
  ASSERT_NE(at, s.end());
  size_t o = static_cast<size_t>(at - s.begin()) + 4;
  // Two arguments of 8 bytes must fit behind the count before they are read.
  ASSERT_LE(o + 16, s.size());
  EXPECT_EQ(bytes::rd32(&s[o]), 0u);
  EXPECT_EQ(s[o + 4], cnvplnspc::makeFlags(cnvplnspc::kInput));
  // X takes 24 bits and B takes 2, so C starts at bit 26 = 3 * 8 + 2: offset 3 here, bit 2 in the
  // flags below.
  EXPECT_EQ(bytes::rd32(&s[o + 8]), 3u);
  EXPECT_EQ(s[o + 12], cnvplnspc::makeFlags(cnvplnspc::kOutput, 2));
}

TEST_F(StatementsTest, ASecondStatementFailingKeepsTheFirstOnesCode) {
  const std::string source =
      planOf("  A: BINARY;\n  S: CHAR;\n", "  B: BINARY;\n  T: PACKED PRECISION(5);\n",
             " B <- A;\n T <- S;\n");
  // The steps of process are repeated here because the harness must stay alive while the
  // unfinished code and data are read from the open pools.
  ddckit::PlanBuildHarness h(source);
  ASSERT_EQ(h.error(), "");
  ASSERT_EQ(h.beginPlan("P"), 0) << h.error();
  CpbRelationBuilders relations = *CpbSetRelationBuilders(CpbPlanRelationBuilders());
  CpbConditionBuilders conditions = *CpbSetConditionBuilders(CpbCaseConditionBuilders());
  ddctest::CommArea area;
  uint32_t number = 0;
  uint16_t code = CpbProcessStatements(h.declareCopies(), 1, h.aids(), h.statements(),
                                       area.bytes.data(), &number);
  CpbSetRelationBuilders(&relations);
  CpbSetConditionBuilders(&conditions);
  EXPECT_EQ(code, 11);
  // The first pair, BINARY to BINARY, is built; the second, CHAR to PACKED, has no relation.
  EXPECT_EQ(number, 2u);
  // The pair no relation joins is named in the area.
  EXPECT_EQ(area.u32(4), 1u);
  EXPECT_EQ(area.text(528), "S");
  EXPECT_EQ(area.text(785), "T");
  // The first statement's code stays: its exception record, its copy, then
  // the second statement's record with the number 2.
  std::vector<uint8_t> code_ = cs(), data = cd();
  std::vector<std::string> ops;
  // A line starts with a four-digit offset and a space, so the operation name begins at column 5
  // and ends at the next space.
  for (const auto& line : ddckit::disassembleCode(code_.data(), static_cast<uint32_t>(code_.size()),
                                                  data.data(), static_cast<uint32_t>(data.size())))
    ops.push_back(line.substr(5, line.find(' ', 5) - 5));
  // The last DECO has no operation behind it: the exception information of a statement is written
  // before its relation is tried.
  EXPECT_EQ(ops, (std::vector<std::string>{"DECO", "COPY", "DECO"}));
  // Statement number 2, then S and T, each behind a 16-bit length of 1: ten bytes.
  const uint8_t second[] = {2, 0, 0, 0, 1, 0, 'S', 1, 0, 'T'};
  EXPECT_NE(std::search(data.begin(), data.end(), second, second + sizeof second), data.end());
}

}  // namespace
