// Exception information of statements and the dispatch of relations.
#include <cstring>

#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "plan/cnvplnspc.h"

namespace {

using cpbtest::compileAdl;
using cpbtest::Linked;
using ExceptionTest = CpbTest;

TEST_F(ExceptionTest, ContextRecordsAndTheirDeco) {
  openPlan();
  Cpb_Exception_Pointer = 0;
  uint32_t area = 0;
  ASSERT_EQ(CpbAllocVdObj(8, &area), 0);
  // Neither name reaches the record of a CALL: the expected bytes hold two zero lengths after the
  // number.
  ASSERT_EQ(CpbProvideExceptionInfo(0x3059, 3, "IGNORED", "IGNORED", 0), 0);  // CALL, third
  ASSERT_EQ(CpbProvideExceptionInfo(0x3006, 4, "LIT", "OUT1", 1), 0);         // from a literal
  ASSERT_EQ(CpbProvideExceptionInfo(0x3006, 5, "IN1", "OUT1", 0), 0);
  // The refusal leaves no trace: the code below still counts three DECO operations of 18 bytes.
  EXPECT_EQ(CpbProvideExceptionInfo(0x3007, 6, "A", "B", 0), 9);  // not a statement
  auto data = cd();
  auto code = cs();
  ASSERT_EQ(code.size(), 3u * 18);
  // A record is the statement number as a word, then source and target name, each behind a 16-bit
  // length. The third one takes 4 + 2 + 3 + 2 + 4 = 15 bytes. For a literal source the name is
  // dropped and its length is 0.
  std::vector<std::vector<uint8_t>> expected = {
      {3, 0, 0, 0, 0, 0, 0, 0},
      {4, 0, 0, 0, 0, 0, 4, 0, 'O', 'U', 'T', '1'},
      {5, 0, 0, 0, 3, 0, 'I', 'N', '1', 4, 0, 'O', 'U', 'T', '1'},
  };
  for (uint32_t i = 0; i < 3; ++i) {
    const uint8_t* op = code.data() + 18 * i;
    EXPECT_EQ(bytes::rd16(op), cnvplnspc::kDECO);
    auto record = cnvplnspc::readOperand(op + 2);
    auto exception = cnvplnspc::readOperand(op + 10);
    EXPECT_EQ(record.baseClass(), cnvplnspc::kCd);
    EXPECT_EQ(exception.baseClass(), cnvplnspc::kVds);
    EXPECT_EQ(exception.offset, area);
    // Checks the range first, because the comparison below reads straight from the copied pool.
    ASSERT_LE(record.offset + expected[i].size(), data.size());
    EXPECT_TRUE(std::equal(expected[i].begin(), expected[i].end(), data.begin() + record.offset))
        << "statement " << i + 3;
  }
}

TEST(Exceptions, CommunicationAreaFields) {
  AidsEntry target{}, source{};
  target.pszName = const_cast<char*>("OUT_FIELD");
  source.pszPpName = const_cast<char*>("PIECE");  // an unnamed field: its piece's name
  // Kind 0 marks the source as a field, so the pointer is an AidsEntry.
  SourceDescriptor s{0, &source};
  struct Case {
    uint32_t id;
    uint16_t severity;
  } cases[] = {{12, 1}, {1, 3}, {5, 2}, {0, 0}, {39, 2}, {38, 3}};
  for (const auto& c : cases) {
    // With 0xEE everywhere, the string checks pass only if the function writes the terminating
    // zeros itself.
    std::vector<uint8_t> area(FMT_ADLCA_SIZE, 0xEE);
    CpbFillAdlCommArea(c.id, &target, &s, area.data());
    EXPECT_EQ(bytes::rd32(area.data()), 4u);
    EXPECT_EQ(bytes::rd32(area.data() + 4), c.id);
    // The severity follows from the exception id: 0 gives 0, 12 gives 1, 5 and 39 give 2, 1 and 38
    // give 3.
    EXPECT_EQ(bytes::rd16(area.data() + 8), c.severity) << c.id;
    // A name is a 16-bit length followed by a zero-terminated text, the target's at 785 and the
    // source's at 528. Since 785 is odd, the access must not assume alignment.
    EXPECT_EQ(bytes::rd16(area.data() + 785), 9);
    EXPECT_STREQ(reinterpret_cast<char*>(area.data() + 787), "OUT_FIELD");
    EXPECT_EQ(bytes::rd16(area.data() + 528), 5);
    EXPECT_STREQ(reinterpret_cast<char*>(area.data() + 530), "PIECE");
  }
  // A name longer than the field's room is cut inside the area.
  std::string longName(400, 'N');
  target.pszName = longName.data();
  std::vector<uint8_t> area(FMT_ADLCA_SIZE, 0);
  // A null source is accepted, as for a statement that has no source field to name.
  CpbFillAdlCommArea(1, &target, nullptr, area.data());
  // Of the 400 characters 254 are kept, and the stored length is that of the cut name.
  EXPECT_EQ(bytes::rd16(area.data() + 785), 254);
  // The area was zeroed beforehand, so a zero here shows that the cut name does not reach the last
  // byte.
  EXPECT_EQ(area.back(), 0);
}

// A named constant of a linked copy, by name.
const uint8_t* constantNamed(const uint8_t* copy, const char* name) {
  uint32_t total = bytes::rd32(copy);
  // Nodes start at byte 6, behind the length word, and are chained by their own 16-bit length. The
  // bound keeps the length and class fields of a node inside the copy.
  for (uint32_t at = 6; at + 4 <= total; at += bytes::rd16(copy + at)) {
    if (bytes::rd16(copy + at + 2) != 0x300B) continue;
    // The word at byte 8 refers to the identifier node. AdlNodeAt resolves it, and a constant
    // without one is passed over.
    uint32_t ref = bytes::rd32(copy + at + 8);
    const uint8_t* id = AdlNodeAt(copy, ref);
    // The length is compared first, so a longer name with the same beginning does not match and
    // memcmp stays inside the identifier.
    if (id && bytes::rd16(id) == 4 + std::strlen(name) && std::memcmp(id + 4, name, std::strlen(name)) == 0)
      return copy + at;
  }
  return nullptr;
}

uint16_t fakeField(const AidsEntry*, const SourceDescriptor*, uint32_t, uint32_t, uint32_t,
                   linsrch_list*, void*, uint32_t*) {
  // Distinct from the switch's own answers 2 and 4, so the result tells which builder ran.
  return 101;
}
uint16_t fakeAsis(const AidsEntry*, const SourceDescriptor*, uint32_t, uint32_t, uint32_t,
                  linsrch_list*, void*, uint32_t*) {
  return 102;
}

TEST(Relations, DispatchTable) {
  auto c = compileAdl(
      "D: DECLARE BEGIN;\n H: CONSTANT X'C1';\n T: CONSTANT 'abc';\n I: CONSTANT 7;\n"
      " R: SEQUENCE BEGIN;\n  P: PACKED PRECISION(5);\n  C: CHAR LENGTH(4);\n  B: BINARY;\n"
      "  A: ASIS LENGTH(16);\n"
      "  L: ARRAY DMNLST(DMNLOW(1) DMNHIGH(2)) OF CHAR LENGTH(1);\n"
      "  M: ARRAY DMNLST(DMNLOW(1) DMNHIGH(2)) OF CHAR LENGTH(1);\n"
      "  E: ENUMERATION (X, Y);\n  G: BOOLEAN;\n END;\nEND;\n");
  ASSERT_EQ(c.code, 0) << c.list;
  Linked l({c.dcl});
  ASSERT_EQ(l.result, 0);
  auto f = [&](const char* name) {
    AidsEntry* e = nullptr;
    uint16_t depth = 0;
    EXPECT_EQ(CpbAidsFindId(l.table, name, nullptr, &e, &depth), 0) << name;
    return e;
  };
  const uint8_t* hex = constantNamed(l.dcl[0], "H");
  const uint8_t* text = constantNamed(l.dcl[0], "T");
  const uint8_t* number = constantNamed(l.dcl[0], "I");
  // A missing constant would put a null pointer into the descriptors below, so the test ends here.
  ASSERT_TRUE(hex && text && number);
  struct Case {
    const char* what;
    const char* target;
    // Kind 0 is a field, 1 a constant node and 2 the length of a field. The kind decides what the
    // pointer refers to, and a wrong pairing compiles unnoticed.
    SourceDescriptor source;
    uint8_t relation;
  } cases[] = {
      {"PACKED from a CHAR field", "P", {0, f("C")}, CPB_REL_REFUSED},
      {"CHAR from a hexadecimal constant", "C", {1, hex}, CPB_REL_ASIS},
      {"CHAR from a character constant", "C", {1, text}, CPB_REL_FIELD},
      {"BINARY from the length of a CHAR", "B", {2, f("C")}, CPB_REL_FIELD},
      {"BINARY from an integer constant", "B", {1, number}, CPB_REL_FIELD},
      {"BINARY from an ENUMERATION", "B", {0, f("E")}, CPB_REL_ENUMERATION},
      {"ENUMERATION from PACKED", "E", {0, f("P")}, CPB_REL_ENUMERATION},
      {"ENUMERATION from a character constant", "E", {1, text}, CPB_REL_REFUSED},
      {"ASIS from an ENUMERATION", "A", {0, f("E")}, CPB_REL_ASIS},
      {"ARRAY from an ARRAY", "L", {0, f("M")}, CPB_REL_ARRAY},
      {"ARRAY from the length of an ARRAY", "L", {2, f("M")}, CPB_REL_REFUSED},
      {"SEQUENCE from a CHAR", "R", {0, f("C")}, CPB_REL_REFUSED},
      {"SEQUENCE from ASIS", "R", {0, f("A")}, CPB_REL_ASIS},
      {"BOOLEAN from a CHAR", "G", {0, f("C")}, CPB_REL_REFUSED},
  };
  for (const auto& k : cases) {
    // Choosing a relation works on the two descriptions alone; no plan is open in this test.
    EXPECT_EQ(CpbSelectRelation(f(k.target), &k.source), k.relation) << k.what;
  }
  // Through the switch: a refusal posts exception 1 naming both fields; bound
  // builders are called; unbound ones answer 4.
  std::vector<uint8_t> area(FMT_ADLCA_SIZE, 0);
  uint32_t position = 0;
  SourceDescriptor charField{0, f("C")};
  EXPECT_EQ(CpbSwitchRelation(f("P"), &charField, 0, 0, 0, l.table, area.data(), &position), 2);
  EXPECT_EQ(bytes::rd32(area.data() + 4), 1u);
  EXPECT_EQ(bytes::rd16(area.data() + 8), 3);
  EXPECT_STREQ(reinterpret_cast<char*>(area.data() + 787), "P");
  EXPECT_STREQ(reinterpret_cast<char*>(area.data() + 530), "C");
  SourceDescriptor hexConstant{1, hex};
  // The pair has a relation, ASIS, but no builder is bound yet. Answer 4 is thus different from
  // the refusal 2 above.
  EXPECT_EQ(CpbSwitchRelation(f("C"), &hexConstant, 0, 0, 0, l.table, area.data(), &position), 4);
  CpbRelationBuilders fakes{};
  fakes.field = fakeField;
  fakes.asis = fakeAsis;
  CpbSetRelationBuilders(&fakes);
  // The same call as before now reaches the asis builder: a hexadecimal constant selects ASIS,
  // hence 102 and not 101.
  EXPECT_EQ(CpbSwitchRelation(f("C"), &hexConstant, 0, 0, 0, l.table, area.data(), &position), 102);
  SourceDescriptor length{2, f("C")};
  EXPECT_EQ(CpbSwitchRelation(f("B"), &length, 0, 0, 0, l.table, area.data(), &position), 101);
  // The table is local to this test. Unbinding it keeps the fakes out of later tests.
  CpbSetRelationBuilders(nullptr);
}

uint16_t fakeCompare(uint32_t, const uint8_t*, const AidsEntry*, linsrch_list*, uint32_t*,
                     uint32_t*) {
  // The two fakes answer with different numbers, so a node sent to the wrong builder shows in the
  // result.
  return 201;
}
uint16_t fakeNot(uint32_t, const uint8_t*, const AidsEntry*, linsrch_list*, uint32_t*, uint32_t*) {
  return 202;
}

TEST(Relations, ConditionNodesGoToTheirBuilders) {
  CpbConditionBuilders fakes{};
  fakes.compare = fakeCompare;
  fakes.notOperand = fakeNot;
  CpbSetConditionBuilders(&fakes);
  struct Case {
    uint16_t cls;
    // Two classes share the compare builder and one goes to notOperand. The other three reach
    // neither of the bound builders and answer 1.
    uint16_t result;
  } cases[] = {{0x301D, 201}, {0x3022, 201}, {0x3050, 202}, {0x3036, 1}, {0x303C, 1}, {0x3011, 1}};
  for (const auto& k : cases) {
    // A bare node header: the 16-bit length 12, with the class written behind it at byte 2.
    uint8_t node[12] = {12, 0};
    bytes::wr16(node + 2, k.cls);
    uint32_t result = 0, position = 0;
    EXPECT_EQ(CpbSwitchConditionNode(0, node, nullptr, nullptr, &result, &position), k.result)
        << std::hex << k.cls;
  }
  CpbSetConditionBuilders(nullptr);
  // Class 0x301D spelled out as little-endian bytes. It gave 201 while the fakes were bound and
  // gives 1 without them.
  uint8_t eq[12] = {12, 0, 0x1D, 0x30};
  uint32_t result = 0, position = 0;
  EXPECT_EQ(CpbSwitchConditionNode(0, eq, nullptr, nullptr, &result, &position), 1);
}

}  // namespace
