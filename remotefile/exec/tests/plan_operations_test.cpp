// The list of plan operations against the stored format it describes, and the
// test kit's use of it.
#include <set>
#include <stdexcept>
#include <string>

#include "exec_fixture.h"

using namespace ddckit;
using namespace cnvplnspc;

TEST(PlanOperationList, StoredOpcodesNamesAndLengths) {
  // The stored format, written out byte counts and all.
  const struct {
    uint16_t opcode;
    const char* name;
    uint32_t length;
  } stored[] = {
      {0x2001, "EPN", 26},  {0x2002, "CALL", 26}, {0x2003, "JMP", 10},   {0x2004, "JPF", 18},
      {0x2005, "ADD", 26},  {0x2006, "SUB", 26},  {0x2007, "MUL", 26},   {0x2008, "DIV", 26},
      {0x2009, "CEIL", 26}, {0x200A, "FLOOR", 26}, {0x200B, "INC", 10},  {0x200C, "DEC", 10},
      {0x200D, "MIN", 26},  {0x2011, "AND", 26},  {0x2012, "OR", 26},    {0x2013, "NOT", 18},
      {0x2014, "EQ", 34},   {0x2015, "LT", 26},   {0x2016, "LTB", 34},   {0x2017, "GT", 26},
      {0x2018, "GTB", 34},  {0x2019, "DECO", 18}, {0x201A, "LSFX", 34},  {0x2020, "MOV", 18},
      {0x2021, "COPY", 34}, {0x2022, "CNV", 58},
  };
  ASSERT_EQ(std::size(stored), kOperationCount);
  std::set<uint16_t> listed;
  for (const auto& s : stored) {
    const OperationInfo* info = findOperation(s.opcode);
    ASSERT_NE(info, nullptr) << s.name;
    EXPECT_EQ(info->opcode, s.opcode) << s.name;
    EXPECT_STREQ(info->name, s.name);
    EXPECT_EQ(operationSize(s.opcode), s.length) << s.name;
    EXPECT_EQ(kOpcodeSize + kOperandSize * info->operandCount, s.length) << s.name;
    listed.insert(s.opcode);
  }
  // Every other code is not an operation: no operands, and a scan stops on it.
  for (uint32_t code = 0; code <= 0xFFFF; ++code) {
    if (listed.count(static_cast<uint16_t>(code))) continue;
    ASSERT_EQ(findOperation(static_cast<uint16_t>(code)), nullptr) << std::hex << code;
    ASSERT_EQ(operandCount(static_cast<uint16_t>(code)), 0u) << std::hex << code;
  }
}

TEST(PlanOperationList, KitWritesListedOperationsWithTheirOwnOperandCount) {
  PlanBuilder p("P");
  EXPECT_THROW(p.op(kADD, {vds(0), vds(0)}), std::invalid_argument);
  EXPECT_THROW(p.op(kCNV, {}), std::invalid_argument);
  EXPECT_TRUE(p.code.empty());
  std::string message;
  try {
    p.op(kMOV, {vds(0)});
  } catch (const std::invalid_argument& e) {
    message = e.what();
  }
  EXPECT_EQ(message, "MOV takes 2 operands, not 1");
  // An opcode that is not listed is written as given, for fixtures of bad code.
  EXPECT_EQ(p.op(0x201B, {}), 0u);
  EXPECT_EQ(p.code, (std::vector<uint8_t>{0x1B, 0x20}));

  uint32_t inc = p.op(kINC, {vds(0)});
  p.setOperand(inc, 0, vds(4));
  EXPECT_EQ(p.code[inc + operandOffset(0)], 4);
  EXPECT_THROW(p.setOperand(inc, 1, vds(0)), std::out_of_range);
  EXPECT_THROW(p.setOperand(inc, -1, vds(0)), std::out_of_range);
  EXPECT_THROW(p.setOperand(p.here() + 2, 0, vds(0)), std::out_of_range);
  EXPECT_EQ(p.here(), 2 + operationSize(kINC));
}
