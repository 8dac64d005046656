// Operation emission, folding, converter data type numbers and the placing of
// plans into a space buffer; a placed space is loaded and run by the executor.
#include "cpb_fixture.h"
#include "plan/cnvplnspc.h"
#include "tests/exec_fixture.h"

namespace {

using namespace cnvplnspc;
using AssemblyTest = CpbTest;

constexpr uint8_t kLit = 1, kVar = 2, kIn = 4, kOut = 5;

CpbOperandDescriptor literal(const int32_t* value) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, 0, value, 4, 0, 0, 0, 0, kLit);
  return d;
}
CpbOperandDescriptor field(uint8_t cls, uint32_t offset, uint8_t param = 0, uint8_t bit = 0) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, offset, nullptr, 0, 1, param, 0, bit, cls);
  return d;
}
int32_t valueOf(const CpbOperandDescriptor& d) {
  int32_t v = 0;
  std::memcpy(&v, d.literal, 4);
  return v;
}
Operand operandAt(const std::vector<uint8_t>& code, uint32_t op, uint32_t index) {
  return readOperand(code.data() + op + operandOffset(index));
}

TEST_F(AssemblyTest, EmittingStoresLiteralsOnceAndAllocatesResults) {
  openPlan();
  int32_t seven = 7, sevenAgain = 7;
  CpbOperandDescriptor d[3] = {literal(&seven), literal(&sevenAgain), field(kVar, 0)};
  d[0].flags |= 1;  // an indirect bit on a literal is dropped
  uint32_t at = 9, next = 9, result = 9;
  ASSERT_EQ(CpbBuildCpObject(d, kADD, 0, 0, &at, &next, &result), 0);
  EXPECT_EQ(at, 0u);
  EXPECT_EQ(next, 26u);
  EXPECT_EQ(result, 0u);
  auto code = cs();
  Operand a = operandAt(code, 0, 0), b = operandAt(code, 0, 1), r = operandAt(code, 0, 2);
  EXPECT_EQ(a.offset, b.offset);
  EXPECT_EQ(a.flags, makeFlags(kLit));
  EXPECT_EQ(cdSize(), 4u);
  EXPECT_EQ(r.baseClass(), kVar);
  // A given result is used as it is; a field keeps class, parameter and bit.
  CpbOperandDescriptor e[2] = {field(kIn, 3, 2, 5), field(kOut, 7, 1)};
  ASSERT_EQ(CpbBuildCpObject(e, kMOV, 0, 1, &at, &next, &result), 0);
  EXPECT_EQ(at, 26u);
  EXPECT_EQ(result, 0u);
  code = cs();
  Operand src = operandAt(code, 26, 0), dst = operandAt(code, 26, 1);
  EXPECT_EQ(src.offset, 3u);
  EXPECT_EQ(src.flags, makeFlags(kIn, 5));
  EXPECT_EQ(src.param, 2);
  EXPECT_EQ(dst.offset, 7u);
  EXPECT_EQ(dst.baseClass(), kOut);
  uint32_t vds = 0;
  EXPECT_EQ(CpbGetSizeVds(&vds), 0);
  EXPECT_EQ(vds, 4u);
}

TEST_F(AssemblyTest, OpcodesOutsideTheTableAppendNothing) {
  openPlan();
  CpbOperandDescriptor d[7] = {};
  uint32_t at = 5, next = 5, result = 5;
  for (uint16_t opcode : {0x2010, 0x2002 /* CALL */, 0x0000}) {
    EXPECT_EQ(CpbBuildCpObject(d, opcode, 0, 0, &at, &next, &result), 17) << std::hex << opcode;
    EXPECT_EQ(at, 0u);  // outputs are cleared
  }
  EXPECT_TRUE(cs().empty());
  // A failing pool is the emission's failure and leaves no operation behind.
  CpbCloseVds();
  CpbOperandDescriptor m[2] = {field(kIn, 0), field(kVar, 0)};
  EXPECT_EQ(CpbBuildCpObject(m, kMOV, 0, 0, &at, &next, &result), 8);
  CpbCloseCoc();
  int32_t one = 1;
  CpbOperandDescriptor l[2] = {literal(&one), field(kOut, 0)};
  EXPECT_EQ(CpbBuildCpObject(l, kMOV, 0, 1, &at, &next, &result), 9);
  EXPECT_TRUE(cs().empty());
}

TEST_F(AssemblyTest, JumpsArePatchedInPlace) {
  openPlan();
  int32_t zero = 0;
  CpbOperandDescriptor d[2] = {field(0, 0), literal(&zero)};
  uint32_t jpf = 0, jmp = 0, next = 0;
  ASSERT_EQ(CpbBuildCpObject(d, kMOV, 0, 0, nullptr, nullptr, nullptr), 0);  // at 0
  ASSERT_EQ(CpbBuildCpObject(d, kJPF, 0, 0, &jpf, &next, nullptr), 0);
  ASSERT_EQ(CpbBuildCpObject(d, kJMP, 0, 0, &jmp, &next, nullptr), 0);
  d[0].offset = 77;
  EXPECT_EQ(CpbBuildCpObject(d, kJPF, jpf, 0, nullptr, &next, nullptr), 0);
  d[0].offset = 88;
  EXPECT_EQ(CpbBuildCpObject(d, kJMP, jmp, 0, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(CpbBuildCpObject(d, kJMP, jpf, 0, nullptr, nullptr, nullptr), 7);  // a JPF there
  auto code = cs();
  ASSERT_EQ(code.size(), 18u + 18 + 10);
  EXPECT_EQ(operandAt(code, jpf, 0).offset, 77u);
  EXPECT_EQ(operandAt(code, jpf, 1).baseClass(), kLit);
  EXPECT_EQ(operandAt(code, jmp, 0).offset, 88u);
  EXPECT_EQ(operandAt(code, jmp, 0).flags, 0);
}

TEST_F(AssemblyTest, FoldingTable) {
  openPlan();
  int32_t values[] = {3, 4, 0, 1, 9, 2, 5, -7, 7};
  auto lit = [&](int i) { return literal(&values[i]); };
  CpbOperandDescriptor x = field(kIn, 12, 1), v = field(kVar, 8);
  struct Case {
    const char* what;
    uint16_t opcode;
    CpbOperandDescriptor left, right;
    uint8_t result;
    int32_t literalResult;                 // when the result is a folded literal
    const CpbOperandDescriptor* sameAs;    // when it is one of the operands
    uint32_t emitted;                      // operations appended
  } cases[] = {
      {"ADD 3 + 4", kADD, lit(0), lit(1), 0, 7, nullptr, 0},
      {"SUB 3 - 4", kSUB, lit(0), lit(1), 0, -1, nullptr, 0},
      {"MUL 3 * 4", kMUL, lit(0), lit(1), 0, 12, nullptr, 0},
      {"DIV -7 / 2 truncates", kDIV, lit(7), lit(5), 0, -3, nullptr, 0},
      {"CEIL 7 / 2", kCEIL, lit(8), lit(5), 0, 4, nullptr, 0},
      {"FLOOR 7 / 2", kFLOOR, lit(8), lit(5), 0, 6, nullptr, 0},
      {"INC 5", kINC, lit(6), lit(6), 0, 6, nullptr, 0},
      {"DEC 5", kDEC, lit(6), lit(6), 0, 4, nullptr, 0},
      {"DIV 3 / 0", kDIV, lit(0), lit(2), 16, 0, nullptr, 0},
      {"DIV field / 0", kDIV, x, lit(2), 16, 0, nullptr, 0},
      {"CEIL field / 0", kCEIL, x, lit(2), 16, 0, nullptr, 0},
      {"SUB field - 0", kSUB, x, lit(2), 0, 0, &x, 0},
      {"MUL field * 1", kMUL, x, lit(3), 0, 0, &x, 0},
      {"FLOOR field / 1", kFLOOR, x, lit(3), 0, 0, &x, 0},
      {"ADD 0 + field", kADD, lit(2), x, 0, 0, &x, 0},
      {"SUB 0 - field is emitted", kSUB, lit(2), x, 0, 0, nullptr, 1},
      {"MUL field * 4 is emitted", kMUL, x, lit(1), 0, 0, nullptr, 1},
      {"ADD field + field is emitted", kADD, x, v, 0, 0, nullptr, 1},
      {"INC of a variable is emitted in place", kINC, v, v, 0, 0, &v, 1},
      {"AND is not folded", kAND, lit(0), lit(1), 17, 0, nullptr, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    uint32_t before = static_cast<uint32_t>(cs().size());
    CpbOperandDescriptor result{};
    uint32_t cell = 0, position = 0;
    ASSERT_EQ(CpbBuildCPResult(c.opcode, &c.left, &c.right, &result, &cell, &position), c.result);
    uint32_t after = static_cast<uint32_t>(cs().size());
    EXPECT_EQ(after > before ? 1u : 0u, c.emitted);
    if (c.result) continue;
    if (c.sameAs) {
      EXPECT_EQ(result.offset, c.sameAs->offset);
      EXPECT_EQ(result.flags, c.sameAs->flags);
      EXPECT_EQ(result.param, c.sameAs->param);
    } else if (!c.emitted) {
      EXPECT_EQ(result.flags, 0x10);  // base class 1, not placed
      EXPECT_EQ(result.placed, 0u);
      EXPECT_EQ(valueOf(result), c.literalResult);
    } else {
      EXPECT_EQ(result.flags >> 4, kVar);  // a new variable holds the result
      EXPECT_EQ(position, after);
    }
  }
  // MIN picks a descriptor: the right only when it is smaller.
  int32_t nine = 9, two = 2, fourA = 4, fourB = 4;
  CpbOperandDescriptor l = literal(&nine), r = literal(&two), result{};
  uint32_t cell = 0;
  ASSERT_EQ(CpbBuildCPResult(kMIN, &l, &r, &result, &cell, nullptr), 0);
  EXPECT_EQ(result.literal, &two);
  l = literal(&fourA);
  r = literal(&fourB);
  ASSERT_EQ(CpbBuildCPResult(kMIN, &l, &r, &result, &cell, nullptr), 0);
  EXPECT_EQ(result.literal, &fourA);
  // A placed literal is read back from Cd.
  uint32_t at = 0;
  ASSERT_EQ(CpbPutCd(&nine, 4, &at), 0);
  CpbOperandDescriptor placed = field(kLit, at);
  ASSERT_EQ(CpbBuildCPResult(kADD, &placed, &placed, &result, &cell, nullptr), 0);
  EXPECT_EQ(valueOf(result), 18);
  placed.offset = 5000;  // outside Cd
  EXPECT_EQ(CpbBuildCPResult(kADD, &placed, &placed, &result, &cell, nullptr), 9);
}

TEST_F(AssemblyTest, ConverterDataTypeNumbers) {
  struct Case {
    uint16_t typeClass;
    uint8_t result;
    uint32_t number;
  } cases[] = {{0x300D, 0, 1},  {0x3014, 0, 3},  {0x3029, 0, 3}, {0x3011, 0, 7},
               {0x3012, 0, 7},  {0x3013, 0, 9},  {0x3016, 0, 11}, {0x3017, 0, 12},
               {0x3018, 0, 14}, {0x300E, 11, 0}, {0x300F, 11, 0}, {0x3010, 11, 0},
               {0x3019, 18, 0}, {0x301B, 18, 0}, {0x0000, 18, 0}};
  for (const auto& c : cases) {
    uint32_t number = 0;
    CpbOperandDescriptor d{};
    EXPECT_EQ(CpbBuildCnvDataType(c.typeClass, &d, &number), c.result) << std::hex << c.typeClass;
    if (c.result) continue;
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(d.literal, &number);
    EXPECT_EQ(d.literalLength, 4u);
    EXPECT_EQ(d.placed, 0u);
    EXPECT_EQ(d.flags, 0x10);
  }
}

// ---- Placing plans ----

// Emits a plan that adds `add` to the 4-byte input 0 and stores it in output 0.
void emitAddPlan(int32_t add) {
  uint32_t exceptionArea = 0;
  ASSERT_EQ(CpbAllocVdObj(8, &exceptionArea), 0);
  Cpb_Exception_Pointer = exceptionArea;
  CpbOperandDescriptor in = field(kIn, 0), out = field(kOut, 0), lit{};
  CpbFillOperand(&lit, 0, 0, &add, 4, 0, 0, 0, 0, kLit);
  CpbOperandDescriptor sum{};
  uint32_t cell = 0;
  ASSERT_EQ(CpbBuildCPResult(kADD, &in, &lit, &sum, &cell, nullptr), 0);
  CpbOperandDescriptor mov[2] = {sum, out};
  ASSERT_EQ(CpbBuildCpObject(mov, kMOV, 0, 1, nullptr, nullptr, nullptr), 0);
  int32_t zero = 0;
  CpbOperandDescriptor epn[3] = {literal(&zero), literal(&zero), literal(&zero)};
  ASSERT_EQ(CpbBuildCpObject(epn, kEPN, 0, 0, nullptr, nullptr, nullptr), 0);
}

uint8_t placePlan(const std::string& name, int32_t add, std::vector<uint8_t>& buffer,
                  uint32_t bufferSize, void** last) {
  CpbTest::openPlan();
  emitAddPlan(add);
  uint8_t r = CpbBuildConversionPlanSpace(static_cast<uint16_t>(name.size()), name.data(), 1, 1,
                                          bufferSize, buffer.data(), last);
  CpbTest::closePlan();
  return r;
}

// The size one add plan takes (header object, code and constant data).
uint32_t addPlanSize(const std::string& name) {
  CpbTest::openPlan();
  emitAddPlan(1);
  uint32_t cs, cd, vds, object, header, nameSize, ci, libFct, plan = 0;
  EXPECT_EQ(CpbGetSizesForPhOp(static_cast<uint16_t>(name.size()), &cs, &cd, &vds, &object,
                               &header, &nameSize, &ci, &libFct, &plan),
            0);
  CpbTest::closePlan();
  return plan;
}

TEST_F(AssemblyTest, PlacedPlansLoadAndRun) {
  std::vector<uint8_t> buffer(4096, 0xEE);
  void* last = nullptr;
  CpbStartConversionPlanSpace();
  ASSERT_EQ(CpbOpenWrkSpc(), 0);
  AidsEntry worked{};
  worked.lBitLength = 20;
  uint32_t bit = 0;
  ASSERT_EQ(CpbPutVarWrkSpc(&worked, &bit), 0);
  ASSERT_EQ(placePlan("PLUS5", 5, buffer, 4096, &last), 0);
  ASSERT_EQ(placePlan("PLUS100", 100, buffer, 4096, &last), 0);
  uint32_t length = bytes::rd32(buffer.data());
  buffer.resize(length);
  ASSERT_EQ(checkSpaceHeaders(buffer.data(), length), kSpaceOk);
  EXPECT_EQ(bytes::rd16(buffer.data() + kOffVersion), 1);
  EXPECT_EQ(bytes::rd32(buffer.data() + kOffWorkSize), 3u);  // 20 bits
  uint32_t second = bytes::rd32(buffer.data() + kSpaceHeaderSize + kPHNext);
  EXPECT_EQ(static_cast<uint8_t*>(last), buffer.data() + second);
  const uint8_t* ph = buffer.data() + second;
  EXPECT_EQ(bytes::rd32(ph + kPHName), 56u);
  EXPECT_EQ(bytes::rd32(ph + kPHCiOff), 0u);
  EXPECT_EQ(bytes::rd32(ph + kPHLibFct), 0u);
  EXPECT_EQ(bytes::rd32(ph + kPHCodeOff) % 4, 0u);
  EXPECT_EQ(bytes::rd32(ph + kPHCdOff), bytes::rd32(ph + kPHCodeOff) + bytes::rd32(ph + kPHCodeSize));
  EXPECT_EQ(bytes::rd32(ph + kPHVdsSize), 12u);
  std::vector<uint8_t> sealed = buffer;
  bytes::wr32(sealed.data() + kOffCrc, 0);
  EXPECT_EQ(bytes::rd32(buffer.data() + kOffCrc), CalcCrc32(sealed.data(), length));

  ddctest::Loaded space(buffer);
  ASSERT_NE(space.handle, 0u) << space.code;
  for (auto [plan, expected] : {std::pair<const char*, int32_t>{"PLUS5", 15}, {"PLUS100", 110}}) {
    int32_t input = 10, output = 0;
    EXPECT_EQ(space.run(plan, {&input}, {&output}), 0) << plan;
    EXPECT_EQ(output, expected) << plan;
  }
}

TEST_F(AssemblyTest, APlanOfExactlyTheBufferSizeIsPlaced) {
  uint32_t one = addPlanSize("A"), two = addPlanSize("BB");
  std::vector<uint8_t> buffer(32 + one + two);
  void* last = nullptr;
  ASSERT_EQ(placePlan("A", 1, buffer, 32 + one, &last), 0);
  EXPECT_EQ(bytes::rd16(buffer.data() + kOffComplete), 1);
  EXPECT_EQ(bytes::rd32(buffer.data()), 32 + one);
  ASSERT_EQ(placePlan("BB", 2, buffer, 32 + one + two, &last), 0);  // ends at the buffer's end
  EXPECT_EQ(bytes::rd16(buffer.data() + kOffComplete), 1);
  EXPECT_EQ(checkSpaceHeaders(buffer.data(), 32 + one + two), kSpaceOk);
}

TEST_F(AssemblyTest, AfterAMissTheLengthSumsEveryPlan) {
  uint32_t a = addPlanSize("A"), b = addPlanSize("B"), c = addPlanSize("C");
  struct Case {
    const char* what;
    uint32_t bufferSize;
    uint8_t results[3];
  } cases[] = {
      {"the first plan is too large", 32 + a - 1, {1, 1, 1}},
      {"the second plan misses", 32 + a + b - 4, {0, 1, 1}},
      {"a buffer smaller than the header", 8, {1, 1, 1}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    closeAll();
    std::vector<uint8_t> buffer(k.bufferSize);
    void* last = nullptr;
    EXPECT_EQ(placePlan("A", 1, buffer, k.bufferSize, &last), k.results[0]);
    EXPECT_EQ(placePlan("B", 2, buffer, k.bufferSize, &last), k.results[1]);
    EXPECT_EQ(placePlan("C", 3, buffer, k.bufferSize, &last), k.results[2]);
    EXPECT_EQ(bytes::rd32(buffer.data()), 32 + a + b + c);
    if (k.bufferSize >= 32) {
      EXPECT_EQ(bytes::rd16(buffer.data() + kOffComplete), 0);
      EXPECT_EQ(bytes::rd16(buffer.data() + kOffClass), kSpaceClass);
    }
  }
}

TEST_F(AssemblyTest, PlanHeaderCarriesCiLibFctAndWords) {
  openPlan();
  emitAddPlan(1);
  uint8_t entry[16] = {};
  bytes::wr32(entry, 37);
  bytes::wr32(entry + 8, 850);
  ASSERT_EQ(CpbPutCip(entry), 0);
  ASSERT_EQ(CpbPutLibFct(prefixed("MOD").data(), prefixed("ENTRY").data()), 0);
  ulPlanFlagList = 1;
  Cpb_Exception_Pointer = 0;
  uint32_t planSize = 0;
  uint8_t* object = nullptr;
  ASSERT_EQ(CpbBuildPlanHeader(3, "PLN", 2, 3, &planSize, &object), 0);
  uint32_t ciAt = 56 + 7, libAt = ciAt + 24;
  EXPECT_EQ(bytes::rd32(object + kPHFlags), 1u);
  EXPECT_EQ(bytes::rd32(object + kPHCiOff), ciAt);
  EXPECT_EQ(bytes::rd32(object + kPHLibFct), libAt);
  EXPECT_EQ(bytes::rd32(object + kPHOutCount), 2u);
  EXPECT_EQ(bytes::rd32(object + kPHInCount), 3u);
  EXPECT_EQ(bytes::rd32(object + kPHCodeOff), (libAt + 15 + 13 + 3) & ~3u);
  EXPECT_EQ(bytes::rd16(object + 56), 7);
  EXPECT_EQ(bytes::rd16(object + 58), kNameClass);
  EXPECT_EQ(bytes::rd32(object + ciAt + 4), 1u);
  // The library functions are rebased onto their place in the plan.
  EXPECT_EQ(bytes::rd16(object + libAt + 2), kModuleClass);
  EXPECT_EQ(bytes::rd32(object + libAt + 8), libAt + 15);
  std::free(object);
  // A pool that is not open is named by its code.
  CpbCloseLibFct();
  EXPECT_EQ(CpbBuildPlanHeader(3, "PLN", 2, 3, &planSize, &object), 5);
  EXPECT_EQ(object, nullptr);
}

}  // namespace
