// Element addresses of arrays: per side a stack of plan variables that hold
// the address of the current element of each array level, the first-element
// address, the advance by one element and the skipping of empty slots.
#include <cstring>

#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;
namespace ops = cnvplnspc;

enum ArrayResult : uint16_t { kArNoStorage = 1, kArNoVariable = 2, kArFailed = 8 };
enum ListResult : uint8_t { kListFailed = 1, kListMissing = 2 };

using OffsetEntry = CpbArrayOffset;

int offsetCompare(const void* a, const void* b) {
  uint16_t x = static_cast<const OffsetEntry*>(a)->number;
  uint16_t y = static_cast<const OffsetEntry*>(b)->number;
  return x < y ? -1 : x > y ? 1 : 0;
}

linsrch_list*& listOf(uint32_t side) {
  return side == 1 ? pArray_Offsets_Source : pArray_Offsets_Target;
}

// Maps an emission result to the array codes.
uint16_t mapped(uint16_t r) { return r == 0 ? 0 : r == kNoStorage ? kArNoStorage : kArFailed; }

}  // namespace

extern "C" {

linsrch_list* pArray_Offsets_Source = nullptr;
linsrch_list* pArray_Offsets_Target = nullptr;

int CpbArrayOffsetsCmpFunc(const void* a, const void* b) { return offsetCompare(a, b); }

uint16_t CpbArrayOpen(void) {
  CpbArrayClose();
  pArray_Offsets_Source = linsrch_create(sizeof(OffsetEntry), offsetCompare);
  pArray_Offsets_Target = linsrch_create(sizeof(OffsetEntry), offsetCompare);
  if (!pArray_Offsets_Source || !pArray_Offsets_Target) {
    CpbArrayClose();
    return kListFailed;
  }
  return 0;
}

void CpbArrayClose(void) {
  for (linsrch_list** l : {&pArray_Offsets_Source, &pArray_Offsets_Target}) {
    if (*l) linsrch_destroy(*l);
    *l = nullptr;
  }
}

uint16_t CpbArrayPutOffset(uint32_t side, CpbArrayOffset* entry) {
  linsrch_list* l = listOf(side);
  if (!l) return kListFailed;
  uint32_t n = linsrch_length(l);
  if (n >= 0xFFFF) return kListFailed;
  entry->number = static_cast<uint16_t>(n + 1);
  if (!linsrch_add(l, entry)) return kListFailed;
  return 0;
}

uint16_t CpbArrayGetOffset(uint32_t side, uint16_t number, uint32_t* offset) {
  linsrch_list* l = listOf(side);
  OffsetEntry key{number, 0};
  const auto* e = l ? static_cast<const OffsetEntry*>(linsrch_search(l, &key)) : nullptr;
  if (!e) return kListMissing;
  *offset = e->offset;
  return 0;
}

uint16_t CpbArrayGetNumber(uint32_t side, uint16_t* count) {
  linsrch_list* l = listOf(side);
  *count = l ? static_cast<uint16_t>(linsrch_length(l)) : 0;
  return 0;
}

uint16_t CpbArrayDeleteOffset(uint32_t side, uint16_t number) {
  linsrch_list* l = listOf(side);
  OffsetEntry key{number, 0};
  if (!l || !linsrch_search(l, &key)) return kListMissing;
  linsrch_delete(l, &key);
  return 0;
}

uint16_t CpbArrayCalculateOffset(uint32_t side, const AidsEntry* array, uint32_t* given,
                                 uint32_t* variable) {
  if (!array || array->lBitOffset < 0) return kArFailed;
  uint64_t bit = 0;
  uint8_t cls = ops::kWork, param = 0;
  bool hasElement = *given != 0;
  if (array->pszPpName) {
    PlanPiece* piece = nullptr;
    if (CpbGetNamedPp(array->pszPpName, &piece) || piece->direction > 1) return kArFailed;
    cls = piece->direction == 0 ? ops::kInput : ops::kOutput;
    param = static_cast<uint8_t>(piece->paramNo);
    if (hasElement) bit = static_cast<uint32_t>(array->lBitOffset);
    else if (static_cast<uint32_t>(array->lBitOffset) < piece->startBit) return kArFailed;
    else bit = static_cast<uint32_t>(array->lBitOffset) - piece->startBit;
  } else if (hasElement) {
    bit = static_cast<uint32_t>(array->lBitOffset);
  } else {
    uint32_t at = 0;
    uint8_t r = CpbPutVarWrkSpc(array, &at);
    if (r) return r == 3 ? kArNoStorage : kArFailed;
    bit = at;
  }
  // The base: the enclosing element's address, or the literal address value.
  uint32_t v = 0;
  if (uint16_t r = allocVar(8, &v)) return r == kNoStorage ? kArNoStorage : kArNoVariable;
  const uint32_t bytesOff = static_cast<uint32_t>(bit / 8);
  const uint32_t image = static_cast<uint32_t>((cls << 5) | (bit % 8)) | uint32_t{param} << 8;
  const uint32_t base = hasElement ? 0 : *variable;
  CpbOperandDescriptor add[3] = {litOp(&bytesOff), hasElement ? varOp(*variable) : litOp(&base),
                                 varOp(v)};
  if (uint16_t r = emitOp(add, ops::kADD, nullptr)) return mapped(r);
  CpbOperandDescriptor mov[2] = {litOp(&image), varOp(v + 4)};
  if (uint16_t r = emitOp(mov, ops::kMOV, nullptr)) return mapped(r);
  CpbArrayOffset entry{0, v};
  if (CpbArrayPutOffset(side, &entry)) return kArNoStorage;
  *given = 1;
  *variable = v;
  return 0;
}

uint16_t CpbArrayAddOffsets(uint32_t skip, uint32_t variable, const AidsEntry* element) {
  int64_t size = element->lBitLength > 0 ? element->lBitLength : element->lMaxBitLength;
  int64_t step = (int64_t{skip} + size) / 8;
  if (size < 0 || step > INT32_MAX) return kArFailed;
  const auto bytesStep = static_cast<int32_t>(step);
  CpbOperandDescriptor add[3] = {litOp(&bytesStep), varOp(variable), varOp(variable)};
  return mapped(emitOp(add, ops::kADD, nullptr));
}

}  // extern "C"
