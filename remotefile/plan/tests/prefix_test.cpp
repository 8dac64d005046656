// Length prefixes and addresses of fields inside run-time structures.
#include "adl_fixture.h"
#include "cpb_fixture.h"
#include "plan/cnvplnspc.h"
#include "tests/exec_fixture.h"
#include "testkit/plan_disassembler.h"

namespace {

using namespace cnvplnspc;
using cpbtest::compileAdl;
using cpbtest::Linked;
using PrefixTest = CpbTest;

// Attribute class under which CpbGetAttrValue finds a field's PRELEN node. The length in bits is
// the word at byte 4 of that node.
constexpr uint16_t kPreLen = 0x3042;

// Looks a field up by name in the linked table. A miss is recorded as a test failure but does not
// end the test, because EXPECT goes on and the entry found so far is returned.
AidsEntry* field(const Linked& l, const char* name) {
  AidsEntry* e = nullptr;
  uint16_t depth = 0;
  EXPECT_EQ(CpbAidsFindId(l.table, name, nullptr, &e, &depth), 0) << name;
  return e;
}

// Disassembles the code of the plan being built, before it is sealed into a space. The constant
// data goes along because the listing prints literal values, as in cd+0=2.
std::vector<std::string> listing() {
  auto code = CpbTest::cs();
  auto data = CpbTest::cd();
  return ddckit::disassembleCode(code.data(), static_cast<uint32_t>(code.size()), data.data(),
                                 static_cast<uint32_t>(data.size()));
}

TEST_F(PrefixTest, DataBehindThePrefix) {
  auto c = compileAdl("D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n  H: CHAR LENGTH(10);\n"
                      "  C: CHARPRE PRELEN(16) MAXLEN(20) MAXALC(TRUE);\n"
                      "  B: BITPRE PRELEN(8) MAXLEN(16) MAXALC(TRUE);\n END;\nEND;\n");
  ASSERT_EQ(c.code, 0) << c.list;
  Linked l({c.dcl});
  ASSERT_EQ(l.result, 0);
  openPlan();
  AidsEntry* charpre = field(l, "C");
  CpbOperandDescriptor address{};
  ASSERT_EQ(CpbGetFldAdr(charpre, &address), 0);
  // H fills the first 10 bytes of R, so the prefix of C starts at byte 10.
  EXPECT_EQ(address.offset, 10u);
  uint32_t position = 0;
  // PRELEN(16) is two bytes, so the data starts at 10 + 2 = 12. With a fixed address the sum is
  // made while building, and no operation is emitted.
  ASSERT_EQ(CpbBuildPreFldAdr(charpre, &address, &position), 0);
  EXPECT_EQ(address.offset, 12u);
  EXPECT_TRUE(cs().empty());
  // Reached through an address value: one MOV of the flag word, one ADD.
  CpbOperandDescriptor through{};
  // The address value lies at vds+16: its offset word there, its flag word at vds+20.
  CpbFillOperand(&through, 0, 16, nullptr, 0, 1, 0, 1, 0, kVds);
  ASSERT_EQ(CpbBuildPreFldAdr(charpre, &through, &position), 0);
  // The operand now names a newly made address value. Its place is not fixed by the test, so the
  // expected listing is composed from through.offset.
  EXPECT_EQ(through.flags & 1, 1);
  // The class sits from bit 4 upwards in a descriptor, but in bits 5 to 7 of the flag word of an
  // address value.
  EXPECT_EQ(through.flags >> 4, kVds);
  auto lines = listing();
  ASSERT_EQ(lines.size(), 2u) << ddckit::joined(lines);
  EXPECT_EQ(lines[0], "0000 MOV vds+20, vds+" + std::to_string(through.offset + 4));
  // The MOV has two operands and takes 18 bytes, so the ADD stands at hexadecimal 0012. It adds
  // the 2 prefix bytes to the old offset word, which itself stays unchanged.
  EXPECT_EQ(lines[1], "0012 ADD cd+0=2, vds+16, vds+" + std::to_string(through.offset));
  // PRELEN 24 (the compiler refuses it: the copy is changed).
  const uint8_t* preLen = nullptr;
  ASSERT_EQ(CpbGetAttrValue(kPreLen, charpre->pAttr, &preLen), 0);
  bytes::wr32(const_cast<uint8_t*>(preLen) + 4, 24);
  CpbOperandDescriptor result{};
  EXPECT_EQ(CpbBuildPrefix2LongCnv(charpre, nullptr, 0, &result, &position), 10);
  // The size is still that of the MOV and the ADD from before, so the prefix length is refused
  // before code is written.
  EXPECT_EQ(cs().size(), 18u + 26);  // nothing more emitted
}

TEST_F(PrefixTest, PrefixConversionsShareTheStandardList) {
  auto c = compileAdl("D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n"
                      "  C: CHARPRE PRELEN(16) MAXLEN(20) MAXALC(TRUE);\n"
                      "  B: BITPRE PRELEN(8) MAXLEN(16) MAXALC(TRUE);\n END;\nEND;\n");
  ASSERT_EQ(c.code, 0) << c.list;
  Linked l({c.dcl});
  ASSERT_EQ(l.result, 0);
  openPlan();
  // This global outlives a plan, while an offset in it has a meaning for one constant pool alone.
  // It is cleared before the first conversion of this plan.
  ulBinAttrLst_Offset = 0;
  CpbOperandDescriptor a{};
  uint32_t position = 0;
  ASSERT_EQ(CpbBuildPrefix2LongCnv(field(l, "C"), nullptr, 0, &a, &position), 0);
  // Takes the operand that the first call filled in, so the long value produced from the prefix of
  // C becomes the prefix of B.
  ASSERT_EQ(CpbBuildLong2PrefixCnv(field(l, "B"), nullptr, &a, &position), 0);
  auto code = cs();
  ASSERT_EQ(code.size(), 2u * 58);
  // Operand 4 describes the source and operand 5 the target. The standard list of the long value
  // is thus operand 5 when a prefix is read and operand 4 when one is written.
  Operand firstStandard = readOperand(code.data() + operandOffset(5));
  Operand secondStandard = readOperand(code.data() + 58 + operandOffset(4));
  EXPECT_EQ(firstStandard.offset, ulBinAttrLst_Offset);
  EXPECT_EQ(secondStandard.offset, ulBinAttrLst_Offset);
  auto data = cd();
  const uint8_t* standard = data.data() + ulBinAttrLst_Offset;
  EXPECT_EQ(bytes::rd32(standard + 16), 32u);  // size
  EXPECT_EQ(bytes::rd32(standard + 20), 31u);  // precision
  const uint8_t* prefixList = data.data() + readOperand(code.data() + operandOffset(4)).offset;
  // The PRELEN(16) of C, in bits, at the same place in the list as the 32 above.
  EXPECT_EQ(bytes::rd32(prefixList + 16), 16u);
  EXPECT_EQ(readOperand(code.data() + operandOffset(3)).baseClass(), kVds);  // the result
  EXPECT_EQ(position, 116u);
}

// Runs the derived address of a field at `bits` inside a structure whose
// address value holds {offset 3, input parameter 2 at `structureBit`}: the
// address value the plan computes, as {offset word, flag word}.
std::pair<uint32_t, uint32_t> derived(int32_t bits, uint8_t structureBit) {
  std::vector<uint8_t> buffer(4096);
  CpbTest::openPlan();
  uint32_t exceptionArea = 0, a = 0;
  EXPECT_EQ(CpbAllocVdObj(8, &exceptionArea), 0);
  EXPECT_EQ(CpbAllocVdObj(8, &a), 0);
  Cpb_Exception_Pointer = exceptionArea;
  static uint32_t offsetWord, flagWord;
  // Assigned here and not in the static declaration, whose initialiser would run once and keep the
  // first case's bit for later calls.
  offsetWord = 3;
  // The low byte holds the class and the bit, the next byte the parameter number, here 2.
  flagWord = makeFlags(kInput, structureBit) | (2u << 8);
  auto lit = [](const uint32_t* v) {
    CpbOperandDescriptor d{};
    CpbFillOperand(&d, 0, 0, v, 4, 0, 0, 0, 0, kCd);
    return d;
  };
  auto var = [](uint32_t o) {
    CpbOperandDescriptor d{};
    CpbFillOperand(&d, 0, o, nullptr, 0, 1, 0, 0, 0, kVds);
    return d;
  };
  auto out = [](uint32_t o) {
    CpbOperandDescriptor d{};
    CpbFillOperand(&d, 0, o, nullptr, 0, 1, 0, 0, 0, kOutput);
    return d;
  };
  CpbOperandDescriptor m1[2] = {lit(&offsetWord), var(a)}, m2[2] = {lit(&flagWord), var(a + 4)};
  EXPECT_EQ(CpbBuildCpObject(m1, kMOV, 0, 1, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(CpbBuildCpObject(m2, kMOV, 0, 1, nullptr, nullptr, nullptr), 0);
  // The bit offset is the one thing set in this entry; the rest stays zero.
  AidsEntry e{};
  e.lBitOffset = bits;
  // The nines are markers: a builder that leaves the result alone fails the check below.
  uint32_t override[2] = {9, 9}, position = 0;
  EXPECT_EQ(CpbBuildClsOvrrd(&e, a, 1, override, &position), 0);
  // A first word of 1 says that an override applies; the second is then the place of the address
  // value in the variable segment.
  EXPECT_EQ(override[0], 1u);
  // Copies both words of the derived address to the output record, so that the run delivers them
  // as data.
  CpbOperandDescriptor o1[2] = {var(override[1]), out(0)}, o2[2] = {var(override[1] + 4), out(4)};
  EXPECT_EQ(CpbBuildCpObject(o1, kMOV, 0, 1, nullptr, nullptr, nullptr), 0);
  EXPECT_EQ(CpbBuildCpObject(o2, kMOV, 0, 1, nullptr, nullptr, nullptr), 0);
  static const uint32_t zero = 0;
  CpbOperandDescriptor epn[3] = {lit(&zero), lit(&zero), lit(&zero)};
  EXPECT_EQ(CpbBuildCpObject(epn, kEPN, 0, 0, nullptr, nullptr, nullptr), 0);
  void* last = nullptr;
  CpbStartConversionPlanSpace();
  EXPECT_EQ(CpbBuildConversionPlanSpace(1, "A", 1, 0, 4096, buffer.data(), &last), 0);
  CpbTest::closePlan();
  // The first word of the space is its length. The spare part of the 4096 bytes is cut off before
  // loading.
  buffer.resize(bytes::rd32(buffer.data()));
  ddctest::Loaded loaded(buffer);
  EXPECT_NE(loaded.handle, 0u) << loaded.code;
  uint32_t result[2] = {0, 0};
  // No input is passed although the address names input 2: the plan computes the address without
  // reading through it.
  EXPECT_EQ(loaded.run("A", {}, {result}), 0);
  return {result[0], result[1]};
}

TEST_F(PrefixTest, DerivedAddressesCarryBitsIntoBytes) {
  // Case {13, 4}: 13 bits are one byte and 5 bits, and 4 + 5 = 9 is one more byte and 1 bit. The
  // offset becomes 3 + 1 + 1 = 5 and the bit 1.
  struct Case {
    int32_t bits;
    uint8_t structureBit;
    uint32_t offset;
    uint8_t bit;
  } cases[] = {
      {13, 0, 3 + 1, 5},      // one byte and five bits on
      {13, 2, 3 + 1, 7},
      {13, 4, 3 + 2, 1},      // 4 + 5 bits carry a byte
      {16, 7, 3 + 2, 7},
      {7, 1, 3 + 1, 0},       // exactly 8 bits
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << k.bits << " bits after bit " << int(k.structureBit));
    // derived opens a plan of its own, so whatever is still open must be closed first.
    closeAll();
    auto [offset, flags] = derived(k.bits, k.structureBit);
    EXPECT_EQ(offset, k.offset);
    EXPECT_EQ(flags & 7, k.bit);
    EXPECT_EQ((flags >> 5) & 7, kInput);   // class kept
    EXPECT_EQ((flags >> 8) & 0xFF, 2u);    // parameter number kept
    EXPECT_EQ(flags & kFlagResolved, 0u);  // no spill into the resolved bit
  }
  // Outside an array context, or at bit 0, no variable is made.
  openPlan();
  AidsEntry e{};
  e.lBitOffset = 13;
  uint32_t override[2] = {7, 7}, position = 0;
  ASSERT_EQ(CpbBuildClsOvrrd(&e, 40, 0, override, &position), 0);
  EXPECT_EQ(override[0], 0u);
  e.lBitOffset = 0;
  // In an array context with nothing to add, the override is the given address value at 40 itself,
  // so no code is needed.
  ASSERT_EQ(CpbBuildClsOvrrd(&e, 40, 1, override, &position), 0);
  EXPECT_EQ(override[0], 1u);
  EXPECT_EQ(override[1], 40u);
  EXPECT_TRUE(cs().empty());
}

}  // namespace
