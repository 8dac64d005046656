// Instance plans: each plan of a loaded space made ready to run for one handle,
// with a private block holding its name, its variables and its code copy.
#include <cstdlib>
#include <cstring>

#include "cpx_internal.h"
#include "plan/cnvplnspc.h"

using namespace cnvplnspc;
using bytes::rd16;
using bytes::rd32;

namespace {

// Tells only equal from different and gives no order, so a list built on it cannot be kept sorted.
// Lengths are compared first, so memcmp never runs past the shorter name.
int IPSortFcn(const void* a, const void* b) {
  auto* x = static_cast<const CpxInstPlan*>(a);
  auto* y = static_cast<const CpxInstPlan*>(b);
  return x->nameLength == y->nameLength && std::memcmp(x->block, y->block, x->nameLength) == 0
             ? 0
             : 1;
}

}  // namespace

// The name opens the private block and has no terminator, so it must be read together with
// nameLength.
const uint8_t* CpxPlanName(const CpxInstPlan* ip) { return ip->block; }

uint32_t CpxCreateInstPlan(linsrch_list** list) {
  *list = linsrch_create(sizeof(CpxInstPlan), IPSortFcn);
  if (!*list) return 9;
  if (!linsrch_set_option(*list, 2)) {
    linsrch_destroy(*list);
    *list = nullptr;
    return 2;
  }
  return 0;
}

// Copies the code and walks it once, returning 3 unless whole, known operations fill it exactly.
// An opcode with no operands counts as unknown.
uint32_t CpxPrepareCode(const uint8_t* source, uint8_t* destination, uint32_t codeSize) {
  std::memcpy(destination, source, codeSize);
  // Operands stay as stored: they are decoded against the plan's areas on use.
  for (uint32_t at = 0; at < codeSize;) {
    if (!bytes::fits(at, kOpcodeSize, codeSize)) return 3;
    uint16_t opcode = rd16(destination + at);
    if (operandCount(opcode) == 0 || !bytes::fits(at, operationSize(opcode), codeSize)) return 3;
    at += operationSize(opcode);
  }
  return 0;
}

// Builds one private block of name, variables and code: sizes 5, 32 and 40 make 77 bytes, with the
// variables at 5 and the code at 37. On failure the block is freed, but pairs and exits still
// belong to the caller; on success the list entry takes them over.
uint32_t CpxAddInstPlan(const uint8_t* plan, uint8_t* constantData, uint32_t constantSize,
                        uint8_t* exits, uint32_t exitsSize, uint8_t* pairs, linsrch_list* list,
                        uint8_t* workSpace, uint32_t workSize) {
  uint32_t codeSize = rd32(plan + kPHCodeSize);
  if (codeSize == 0) return 3;
  const uint8_t* nameObject = plan + rd32(plan + kPHName);
  // The stored length counts its own 4-byte header, so 12 means a name of 8 bytes.
  uint32_t nameLength = rd16(nameObject) - 4u;
  uint32_t vdsSize = rd32(plan + kPHVdsSize);
  // The sum is formed in 64 bits so that it cannot wrap to a small allocation. The variables start
  // as zeros.
  auto* block = static_cast<uint8_t*>(std::calloc(1, uint64_t{nameLength} + vdsSize + codeSize));
  if (!block) return 9;
  std::memcpy(block, nameObject + 4, nameLength);

  CpxInstPlan ip{};
  ip.nameLength = nameLength;
  ip.block = block;
  ip.inputCount = rd32(plan + kPHInCount);
  ip.outputCount = rd32(plan + kPHOutCount);
  ip.exceptionOffset = rd32(plan + kPHException);
  // All 8 bytes must lie inside the variables: with 32 bytes of variables, offset 24 fits and 28
  // does not.
  ip.hasExceptionArea = bytes::fits(ip.exceptionOffset, 8, vdsSize) ? 1 : 0;
  ip.base[kCode] = block + nameLength + vdsSize;
  ip.size[kCode] = codeSize;
  ip.base[kCd] = constantData;
  ip.size[kCd] = constantSize;
  ip.base[kVds] = vdsSize ? block + nameLength : nullptr;
  ip.size[kVds] = vdsSize;
  // Shared by all plans of the handle, unlike the variables and the code copy.
  ip.base[kWork] = workSpace;
  ip.size[kWork] = workSize;
  ip.pairs = (pairs && rd32(pairs + 4) != 0) ? pairs : nullptr;
  ip.exits = exits;
  ip.exitsSize = exitsSize;
  if (CpxPrepareCode(plan + rd32(plan + kPHCodeOff), ip.base[kCode], codeSize) != 0) {
    std::free(block);
    return 3;
  }
  if (!linsrch_add(list, &ip)) {
    std::free(block);
    return 9;
  }
  return 0;
}

// Finds a plan by exact name, giving 11 if there is none and 10 if the parameter counts differ.
// Only the array pointers are stored, so the caller's arrays must stay valid during the run.
uint32_t CpxGetInstPlan(linsrch_list* list, uint32_t nameLength, const uint8_t* name,
                        uint32_t inputCount, void* const* inputs, uint32_t outputCount,
                        void* const* outputs, CpxInstPlan** plan) {
  CpxInstPlan key{};
  key.nameLength = nameLength;
  key.block = const_cast<uint8_t*>(name);
  auto* ip = static_cast<CpxInstPlan*>(linsrch_search(list, &key));
  if (!ip) return 11;
  if (ip->inputCount != inputCount || ip->outputCount != outputCount) return 10;
  ip->inputs = inputs;
  ip->outputs = outputs;
  *plan = ip;
  return 0;
}

// Empties the list and releases each plan's table references, module references and private block.
// The list itself remains for CpxDestrInstPlan, and constant data and work space are released
// elsewhere.
uint32_t CpxDelInstPlan(linsrch_list* list) {
  if (!list) return 1;
  CpxInstPlan ip;
  // The first entry is taken out whole before anything it owns is released.
  while (linsrch_delete_min(list, &ip)) {
    CpxDelCnvTbl(ip.pairs);
    std::free(ip.pairs);
    // The references are given back before the block that names them is freed.
    if (ip.exits) CpxDelUserExit(ip.exits, ip.exitsSize);
    std::free(ip.exits);
    std::free(ip.block);
  }
  return linsrch_empty(list);
}

void CpxDestrInstPlan(linsrch_list* list) { linsrch_destroy(list); }
