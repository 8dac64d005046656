// CCSID resolution: the build-time precedence and the plan code that picks a
// CCSID at run time, run through the executor.
#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "plan/cnvplnspc.h"
#include "tests/exec_fixture.h"

namespace {

using cpbtest::compileAdl;
using cpbtest::Linked;
using CcsidTest = CpbTest;

// Hands back the entry the lookup found, not a copy, so what a case writes into it is still there
// when the next case looks up the same name. A failed lookup is recorded without ending the test.
AidsEntry* field(const Linked& l, const char* name) {
  AidsEntry* e = nullptr;
  uint16_t depth = 0;
  EXPECT_EQ(CpbAidsFindId(l.table, name, nullptr, &e, &depth), 0) << name;
  return e;
}

// A and B sit under a DEFAULT of 37 and B also has its own 850; X is in a declaration with no
// default. The cases show the order: the field's own CCSID, then the piece's, then the default.
TEST_F(CcsidTest, BuildTimePrecedence) {
  auto c = compileAdl("D: DECLARE BEGIN;\n DEFAULT CHAR CCSID(37);\n R: SEQUENCE BEGIN;\n"
                      "  A: CHAR LENGTH(2);\n  B: CHAR LENGTH(2) CCSID(850);\n END;\nEND;\n"
                      "E: DECLARE BEGIN;\n X: CHAR LENGTH(2);\nEND;\n");
  ASSERT_EQ(c.code, 0) << c.list;
  Linked l({c.dcl});
  ASSERT_EQ(l.result, 0);
  openPlan();
  ASSERT_EQ(CpbOpenPp(), 0);
  // The call's return code is result, and ccsid is compared only where that code is 0.
  struct Case {
    const char* what;
    const char* name;
    bool inPiece;
    uint8_t source;
    uint32_t pieceCcsid;
    uint16_t result;
    int32_t ccsid;
  } cases[] = {
      {"the piece's 500 wins over the default", "A", true, 1, 500, 0, 500},
      {"a piece CCSID 0 leaves the default", "A", true, 1, 0, 0, 37},
      {"a piece without CCSID", "A", true, 0, 0, 0, 37},
      {"no piece", "A", false, 0, 0, 0, 37},
      {"the field's own wins", "B", true, 1, 500, 0, 850},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Reopening the piece list drops the R that an earlier case put there, which the cases without
    // a piece CCSID would otherwise find.
    CpbClosePp();
    ASSERT_EQ(CpbOpenPp(), 0);
    AidsEntry* e = field(l, k.name);
    // The entry owns its piece name on the heap. It is released here before being replaced, which
    // is also why the name set below comes from strdup and not from a literal.
    std::free(e->pszPpName);
    e->pszPpName = nullptr;
    if (k.inPiece) {
      PlanPiece p{};
      p.name = const_cast<char*>("R");
      p.ccsidSource = k.source;
      p.ccsidNumber = k.pieceCcsid;
      ASSERT_EQ(CpbPutPp(&p), 0);
      e->pszPpName = strdup("R");
    }
    CpbCcsidResult r{};
    uint32_t position = 0;
    EXPECT_EQ(CpbBuildCCSIDHierarchy(e, 1, l.table, &r, &position), k.result);
    if (k.result) continue;
    // A runTime of 0 means the CCSID was settled while building, so r.ccsid holds the number
    // itself.
    EXPECT_EQ(r.runTime, 0u);
    EXPECT_EQ(r.ccsid, k.ccsid);
  }
  EXPECT_TRUE(cs().empty());  // nothing decided at build time emits code
  // A field whose DECLARE gives no DEFAULT CCSID for its type.
  AidsEntry bare = *field(l, "X");
  // Only the copy loses its declaration and piece name; the linked table stays whole. With no
  // source of a CCSID left, the call answers 10.
  bare.pDcl = nullptr;
  bare.pszPpName = nullptr;
  CpbCcsidResult r{};
  uint32_t position = 0;
  EXPECT_EQ(CpbBuildCCSIDHierarchy(&bare, 1, l.table, &r, &position), 10);
}

// Builds one plan that runs CpbBuildCCSIDAttr over input fields (F at input 0,
// P at input 1) and stores the picked CCSID in output 0; returns the space.
std::vector<uint8_t> pickerPlan(uint8_t pieceSource, uint32_t pieceCcsid, bool ownRunTime,
                                int32_t dflt) {
  std::vector<uint8_t> buffer(4096);
  CpbTest::openPlan();
  uint32_t exceptionArea = 0, v = 0;
  EXPECT_EQ(CpbAllocVdObj(8, &exceptionArea), 0);
  EXPECT_EQ(CpbAllocVdObj(4, &v), 0);
  // closeAll resets this global to 0, so each plan has to point it at its own exception area
  // before any code is built.
  Cpb_Exception_Pointer = exceptionArea;
  CpbOperandDescriptor own{};
  CpbFillOperand(&own, 0, 0, nullptr, 0, 1, 0, 0, 0, 4);
  PlanPiece piece{};
  piece.ccsidSource = pieceSource;
  piece.ccsidNumber = pieceCcsid;
  // Describes the piece's field as offset 0 of parameter 1, the second input. It is filled for
  // every case but matters only when pieceSource is 2.
  piece.ccsidVarOffset = 0;
  piece.ccsidVarFlags = cnvplnspc::makeFlags(4);
  piece.ccsidVarParam = 1;
  uint32_t position = 0;
  // The descriptor of the field is passed in any case; the flag beside it says whether the field
  // takes part in the choice.
  EXPECT_EQ(CpbBuildCCSIDAttr(&piece, &own, ownRunTime ? 1 : 0, dflt, v, &position), 0);
  // Operand 0 is the source, the variable v holding the picked CCSID, and operand 1 is the target
  // at offset 0 of the output.
  CpbOperandDescriptor mov[2] = {};
  CpbFillOperand(mov, 0, v, nullptr, 0, 1, 0, 0, 0, 2);
  CpbFillOperand(mov, 1, 0, nullptr, 0, 1, 0, 0, 0, 5);
  EXPECT_EQ(CpbBuildCpObject(mov, cnvplnspc::kMOV, 0, 1, nullptr, nullptr, nullptr), 0);
  static const int32_t zero = 0;
  CpbOperandDescriptor epn[3] = {};
  for (uint16_t i = 0; i < 3; ++i) CpbFillOperand(epn, i, 0, &zero, 4, 0, 0, 0, 0, 1);
  EXPECT_EQ(CpbBuildCpObject(epn, cnvplnspc::kEPN, 0, 0, nullptr, nullptr, nullptr), 0);
  void* last = nullptr;
  // The space is put together from the pools the calls above filled, so closePlan may come only
  // afterwards.
  CpbStartConversionPlanSpace();
  EXPECT_EQ(CpbBuildConversionPlanSpace(1, "P", 1, 2, 4096, buffer.data(), &last), 0);
  CpbTest::closePlan();
  // The first word of a space is its length; the unused rest of the 4096 bytes is cut off.
  buffer.resize(bytes::rd32(buffer.data()));
  return buffer;
}

TEST_F(CcsidTest, RunTimeSelection) {
  // Here f and p are what the two inputs contain at run time, and 0 in either means no CCSID, so
  // the next source is tried. With f 0, p 850 and default 37 the plan stores 850; with p 0 as well
  // it stores 37.
  struct Case {
    const char* what;
    uint8_t pieceSource;
    uint32_t pieceCcsid;
    bool ownRunTime;
    int32_t dflt;
    int32_t f, p, expected;
  } cases[] = {
      {"run-time 0 gives the piece's 500", 1, 500, true, 37, 0, 0, 500},
      {"run-time 1047 wins over the piece", 1, 500, true, 37, 1047, 0, 1047},
      {"run-time 0, no piece CCSID: the default", 0, 0, true, 37, 0, 0, 37},
      {"run-time 0 and default 0: 0", 0, 0, true, 0, 0, 0, 0},
      {"piece field 850 over the default", 2, 0, false, 37, 0, 850, 850},
      {"piece field 0: the default", 2, 0, false, 37, 0, 0, 37},
      {"piece field, no default", 2, 0, false, 0, 0, 273, 273},
      {"field, piece field, default: field", 2, 0, true, 37, 1047, 850, 1047},
      {"field 0, piece field, default: piece", 2, 0, true, 37, 0, 850, 850},
      {"field 0, piece 0, default", 2, 0, true, 37, 0, 0, 37},
      {"field 0, piece field, no default", 2, 0, true, 0, 0, 850, 850},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    closeAll();
    auto space = pickerPlan(k.pieceSource, k.pieceCcsid, k.ownRunTime, k.dflt);
    ddctest::Loaded loaded(space);
    ASSERT_NE(loaded.handle, 0u) << loaded.code;
    // No case expects -1, so a plan that stores nothing fails even where 0 is expected.
    int32_t f = k.f, p = k.p, out = -1;
    EXPECT_EQ(loaded.run("P", {&f, &p}, {&out}), 0);
    EXPECT_EQ(out, k.expected);
  }
}

}  // namespace
