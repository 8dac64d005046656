// Load validation of a conversion plan space. A space comes from a file or a
// caller's buffer, so every offset, size, operation and operand is checked before
// anything is copied or opened: sections inside their plan and the space (7),
// operations inside the code with valid opcodes and operands that stay inside
// their areas (3).
#include <cstring>
#include <vector>

#include "cpx_internal.h"
#include "plan/cnvplnspc.h"

using namespace cnvplnspc;
using bytes::fits;
using bytes::rd16;
using bytes::rd32;

namespace {

using Role = OperandRole;

struct PlanAreas {
  uint32_t size[4];  // code, Cd, Vds, work space
  uint32_t inputCount, outputCount;
  const uint8_t* cd;
  const std::vector<bool>* opStart;
};

uint32_t checkOperand(const PlanAreas& a, const uint8_t* p, Role role) {
  Operand o = readOperand(p);
  if (o.isNull()) return role == Role::Module ? 0 : 3;
  if (o.resolved() || o.baseClass() > kOutput) return 3;
  uint8_t c = o.baseClass();
  if (role == Role::Jump) {
    if (c != kCode || o.indirect() || o.offset >= a.size[kCode] || !(*a.opStart)[o.offset])
      return 3;
    return 0;
  }
  if (c == kCode) return 3;
  // Name records and argument lists are read where they stand, without a size
  // from the run: they must lie in the constant data.
  if ((role == Role::Module || role == Role::Entry || role == Role::ArgList) &&
      (c != kCd || o.indirect()))
    return 3;
  if (c == kInput) return o.param < a.inputCount ? 0 : 3;
  if (c == kOutput) return o.param < a.outputCount ? 0 : 3;
  if (o.indirect()) {
    // Names an image: the image must lie in its area; where it leads is checked
    // when it is used.
    return fits(o.offset, 8, a.size[c]) ? 0 : 3;
  }
  uint32_t width = 0;
  bool write = false;
  switch (role) {
    case Role::Read4: width = 4; break;
    case Role::Write4: width = 4; write = true; break;
    case Role::Image: width = 8; write = true; break;
    case Role::FieldOut: write = true; break;
    case Role::Module:
    case Role::Entry:
    case Role::ArgList: {
      if (!fits(o.offset, role == Role::ArgList ? 4 : 2, a.size[kCd])) return 3;
      if (role == Role::ArgList) {
        uint64_t count = rd32(a.cd + o.offset);
        return fits(uint64_t{o.offset} + 4, count * kOperandSize, a.size[kCd]) ? 0 : 3;
      }
      uint32_t length = rd16(a.cd + o.offset);
      return length >= 2 && fits(o.offset, length, a.size[kCd]) ? 0 : 3;
    }
    default: break;
  }
  if (write && c == kCd) return 3;  // constant data is shared by every handle
  return fits(o.offset, width, a.size[c]) ? 0 : 3;
}

uint32_t checkCode(const PlanAreas& base, const uint8_t* code, uint32_t codeSize) {
  std::vector<bool> opStart(codeSize, false);
  for (uint32_t at = 0; at < codeSize;) {
    if (!fits(at, kOpcodeSize, codeSize)) return 3;
    uint16_t opcode = rd16(code + at);
    if (operandCount(opcode) == 0) return 3;
    if (!fits(at, operationSize(opcode), codeSize)) return 3;
    opStart[at] = true;
    at += operationSize(opcode);
  }
  PlanAreas a = base;
  a.opStart = &opStart;
  for (uint32_t at = 0; at < codeSize;) {
    const OperationInfo& info = *findOperation(rd16(code + at));
    for (uint32_t i = 0; i < info.operandCount; ++i) {
      const uint8_t* operand = code + at + operandOffset(i);
      if (uint32_t rc = checkOperand(a, operand, info.roles[i])) return rc;
      if (info.roles[i] == Role::ArgList) {
        // The argument operands in Cd are checked like any operand.
        Operand list = readOperand(operand);
        uint32_t count = rd32(a.cd + list.offset);
        for (uint32_t k = 0; k < count; ++k)
          if (checkOperand(a, a.cd + list.offset + 4 + kOperandSize * k, Role::Field)) return 3;
      }
    }
    at += operationSize(info.opcode);
  }
  return 0;
}

// The LibFct records of a plan: inside [plan, planEnd) (7), of the right classes
// with usable names (3).
uint32_t checkLibFct(const uint8_t* space, uint32_t plan, uint32_t planEnd, uint32_t first) {
  uint32_t budget = (planEnd - plan) / 8 + 1;  // each record takes at least 8 bytes
  auto record = [&](uint32_t rel, uint32_t minLength, uint16_t cls, uint32_t nameAt) -> uint32_t {
    uint64_t at = uint64_t{plan} + rel;
    if (budget-- == 0 || !fits(at, minLength, planEnd)) return 7;
    uint32_t length = rd16(space + at);
    if (length < minLength || !fits(at, length, planEnd)) return 7;
    if (rd16(space + at + 2) != cls) return 3;
    uint32_t nameLength = length - nameAt;
    if (nameLength == 0 || nameLength > 255 ||
        std::memchr(space + at + nameAt, 0, nameLength) != nullptr)
      return 3;
    return 0;
  };
  for (uint32_t module = first; module != 0;) {
    if (uint32_t rc = record(module, 12, kModuleClass, 12)) return rc;
    const uint8_t* m = space + plan + module;
    for (uint32_t entry = rd32(m + 8); entry != 0;) {
      if (uint32_t rc = record(entry, 8, kEntryClass, 8)) return rc;
      entry = rd32(space + plan + entry + 4);
    }
    module = rd32(m + 4);
  }
  return 0;
}

uint32_t checkPlan(const uint8_t* space, uint32_t size, uint32_t plan, uint32_t planEnd) {
  const uint8_t* ph = space + plan;
  auto section = [&](uint32_t offset, uint32_t length) {
    return fits(uint64_t{plan} + offset, length, planEnd);
  };
  const uint8_t* name;
  uint32_t nameLength;
  if (!planName(space, size, plan, &name, &nameLength) ||
      !section(rd32(ph + kPHName), nameLength + 4))
    return 7;
  uint32_t ci = rd32(ph + kPHCiOff);
  if (ci != 0) {
    if (!section(ci, 8) || rd16(ph + ci + 2) != kCiClass) return 7;
    uint64_t count = rd32(ph + ci + 4);
    if (rd16(ph + ci) != 8 + 16 * count || !section(ci, rd16(ph + ci))) return 7;
  }
  if (uint32_t lib = rd32(ph + kPHLibFct))
    if (uint32_t rc = checkLibFct(space, plan, planEnd, lib)) return rc;
  uint32_t codeOff = rd32(ph + kPHCodeOff), codeSize = rd32(ph + kPHCodeSize);
  uint32_t cdOff = rd32(ph + kPHCdOff), cdSize = rd32(ph + kPHCdSize);
  if (!section(codeOff, codeSize) || !section(cdOff, cdSize)) return 7;
  if (codeSize == 0) return 3;
  uint32_t vdsSize = rd32(ph + kPHVdsSize);
  if (vdsSize > kCpxMaxDataArea) return 9;
  PlanAreas a{{codeSize, cdSize, vdsSize, rd32(space + kOffWorkSize)},
              rd32(ph + kPHInCount), rd32(ph + kPHOutCount), ph + cdOff, nullptr};
  return checkCode(a, ph + codeOff, codeSize);
}

}  // namespace

uint32_t CpxValidateSpace(const uint8_t* space, uint32_t size) {
  if (!space) return 5;
  if (size < kSpaceHeaderSize) return 7;
  if (rd16(space + kOffClass) != kSpaceClass ||
      std::memcmp(space + kOffEye, kEyeCatcher, sizeof(kEyeCatcher)) != 0 ||
      rd16(space + kOffComplete) != 1)
    return 7;
  uint32_t length = rd32(space + kOffLength);
  if (length == 0) return 5;
  if (length > size) return 7;
  if (checkSpaceHeaders(space, length) != kSpaceOk) return 7;
  if (rd32(space + kOffWorkSize) > kCpxMaxDataArea) return 9;
  uint32_t rc = 0;
  forEachPlan(space, [&](uint32_t plan) {
    if (rc) return;
    uint32_t next = rd32(space + plan + kPHNext);
    rc = checkPlan(space, length, plan, next ? next : length);
  });
  return rc;
}
