// Lengths of constants and of declared fields: the maximum and the minimum a
// field can have, and its current length, a build-time value or a plan
// variable the emitted code fills.
#include <algorithm>
#include <cstring>
#include <vector>

#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;
namespace ops = cnvplnspc;

enum : uint16_t { kLitBit = 0x305A, kLitHex = 0x305B, kLitChar = 0x305C, kLitEh = 0x305D,
                  kLitBool = 0x305E, kUnitLen = 0x300C, kLengthA = 0x302B, kHigh = 0x3060,
                  kLow = 0x3061, kPreLenA = 0x3042 };
enum : uint16_t { kSelBits = 1, kSelBytes = 2 };
enum LengthAnswer : uint8_t { kBuildTime = 1, kRunTime = 2 };
enum LengthResult : uint8_t { kLenNoRule = 6, kLenMissing = 7, kLenNoStorage = 8, kLenMode = 9,
                              kLenVariable = 10, kLenOther = 11, kLenCondition = 12 };
constexpr int32_t kExceptionNoAlternative = 20;
enum CnsResult : uint8_t { kCnsClass = 6 };
constexpr uint32_t kMaxDepth = 64;

// Attribute readers' codes as a length request reports them.
uint8_t readerCode(uint16_t r) {
  switch (r) {
    case 0: return 0;
    case 3: return 3;
    case 5: return 5;
    case 6: return 4;
    case 10: case 1: return kLenMissing;
    case 14: return kLenNoStorage;
    case 18: return kLenNoRule;
    default: return kLenOther;
  }
}
uint8_t emitCode(uint16_t r) { return r == 0 ? 0 : r == 14 ? kLenNoStorage : kLenOther; }

// One value of the computation: a build-time number or an operand.
struct Value {
  bool runTime = false;
  int64_t number = 0;
  CpbOperandDescriptor operand{};
};

uint8_t asOperand(const Value& v, CpbOperandDescriptor* d) {
  if (v.runTime) {
    *d = v.operand;
    return 0;
  }
  if (v.number < INT32_MIN || v.number > INT32_MAX) return kLenVariable;
  uint32_t at = 0;
  int32_t n = static_cast<int32_t>(v.number);
  if (storeCd(&n, 4, &at)) return kLenNoStorage;
  *d = cdOp(at);
  return 0;
}

// a op b with build-time folding in 64 bits (refused outside 32 bits).
uint8_t combine(uint16_t opcode, const Value& a, const Value& b, Value* out, uint32_t* position) {
  if (!a.runTime && !b.runTime) {
    int64_t r = 0;
    switch (opcode) {
      case ops::kADD: r = a.number + b.number; break;
      case ops::kSUB: r = a.number - b.number; break;
      case ops::kMUL: r = a.number * b.number; break;
      case ops::kDIV:
        if (b.number == 0) return kLenOther;
        r = a.number / b.number;
        break;
      default: return kLenOther;
    }
    if (r < INT32_MIN || r > INT32_MAX) return kLenVariable;
    out->runTime = false;
    out->number = r;
    return 0;
  }
  CpbOperandDescriptor x{}, y{}, z{};
  if (uint8_t r = asOperand(a, &x)) return r;
  if (uint8_t r = asOperand(b, &y)) return r;
  uint32_t cell = 0;
  if (uint8_t r = emitCode(CpbBuildCPResult(opcode, &x, &y, &z, &cell, position))) return r;
  out->runTime = true;
  out->operand = z;
  return 0;
}
uint8_t inc(Value* v, uint32_t* position) {
  if (!v->runTime) {
    ++v->number;
    return 0;
  }
  CpbOperandDescriptor d[1] = {v->operand};
  return emitCode(emitOp(d, ops::kINC, position));
}

// The answer of a length request: a build-time value or a variable.
uint8_t answer(const Value& v, uint32_t* vdsOffset, int32_t* value, uint32_t* position) {
  if (!v.runTime) {
    if (v.number < INT32_MIN || v.number > INT32_MAX) return kLenVariable;
    *value = static_cast<int32_t>(v.number);
    return kBuildTime;
  }
  const CpbOperandDescriptor& d = v.operand;
  if (opClass(d) == ops::kVds && !(d.flags & 1) && ((d.flags >> 1) & 7) == 0) {
    *vdsOffset = d.offset;
    return kRunTime;
  }
  uint32_t at = 0;
  if (allocVar(4, &at)) return kLenNoStorage;
  CpbOperandDescriptor mov[2] = {d, varOp(at)};
  if (uint8_t r = emitCode(emitOp(mov, ops::kMOV, position))) return r;
  *vdsOffset = at;
  return kRunTime;
}

int lastMember(void* entry, void* best) {
  auto* e = static_cast<AidsEntry*>(entry);
  auto** b = static_cast<AidsEntry**>(best);
  if (!*b || e->usPos > (*b)->usPos) *b = e;
  return 0;
}

bool intAttr(const AidsEntry* e, uint16_t cls, int32_t* v) {
  const uint8_t* value = nullptr;
  if (CpbGetAidsAttrValue(e, cls, &value) || !value) return false;
  *v = bytes::rdi32(value);
  return true;
}

// A run-time length read from the data is checked against the field's maximum.
uint8_t checked(const AidsEntry* e, const CpbOperandDescriptor& length, uint16_t unit,
                const uint32_t* override, uint32_t* position) {
  uint32_t largest = 0;
  return readerCode(CpbCheckLen(e, &length, unit, override, e, &largest, position));
}

uint8_t currentLength(const AidsEntry* e, bool bits, uint32_t ownAddress, linsrch_list* table,
                      Value* out, uint32_t* position, uint32_t depth);

int collectMember(void* entry, void* list) {
  static_cast<std::vector<AidsEntry*>*>(list)->push_back(static_cast<AidsEntry*>(entry));
  return 0;
}

// The members of a CASE (its WHENs, then its OTHERWISE) in declaration order.
bool membersOf(const AidsEntry* e, std::vector<AidsEntry*>* out) {
  if (!e->pMinor) return false;
  linsrch_iterate(e->pMinor, collectMember, out);
  std::sort(out->begin(), out->end(),
            [](const AidsEntry* a, const AidsEntry* b) { return a->usPos < b->usPos; });
  return !out->empty();
}

const AidsEntry* contentOf(const AidsEntry* member) {
  if (!member->pMinor) return nullptr;
  AidsEntry key{};
  key.usPos = 1;
  return static_cast<const AidsEntry*>(linsrch_search(member->pMinor, &key));
}

uint8_t conditionCode(uint16_t r) {
  switch (r) {
    case 1: case 2: case 3: return kLenMissing;
    case 4: return kLenNoStorage;
    case 6: return 5;
    case 7: return 4;
    case 8: return 3;
    case 10: return kLenCondition;
    default: return kLenOther;
  }
}

uint8_t caseLength(const AidsEntry* e, uint32_t ownAddress, const uint32_t* override,
                   linsrch_list* table, Value* out, uint32_t* position, uint32_t depth);
uint8_t arrayLength(const AidsEntry* e, uint32_t ownAddress, linsrch_list* table, Value* out,
                    uint32_t* position, uint32_t depth);


// CHAR: from LENGTH, or from HIGH and LOW, in bytes.
uint8_t charLength(const AidsEntry* e, const uint32_t* override, linsrch_list* table, Value* out,
                   uint32_t* position) {
  int32_t unit = 0;
  if (!intAttr(e, kUnitLen, &unit) || (unit != 8 && unit != 16)) return kLenMissing;
  const int64_t u = unit / 8;
  bool highLowFirst = false;
  uint32_t bound = e->pAttr ? nodeBound(e->pAttr) : 0, steps = 0;
  for (const uint8_t* a = e->pAttr; a; a = follow(a, kFNext)) {
    if (++steps > bound) break;
    uint16_t c = classOf(a);
    if (c == kLengthA) break;
    if (c == kHigh || c == kLow) {
      highLowFirst = true;
      break;
    }
  }
  if (!highLowFirst) {
    AidsEntry* referenced = nullptr;
    uint32_t ov[2] = {0, 0}, runTime = 0, sized = 0, value = 0;
    CpbOperandDescriptor d{};
    uint16_t r = CpbGetLenAttr(e, kSelBytes, 1, 1, table, &referenced, ov, &runTime, &sized,
                               &value, &d, position);
    if (r == 0) {
      if (!runTime) {
        out->number = value;
        return 0;
      }
      if (!sized)
        if (uint8_t c = checked(e, d, 2, override, position)) return c;
      out->runTime = true;
      out->operand = d;
      return 0;
    }
    if (r != 1) return readerCode(r);
  }
  Value high, low;
  for (auto [cls, v] : {std::pair{kHigh, &high}, std::pair{kLow, &low}}) {
    const uint8_t* attr = nullptr;
    if (CpbSearchAttr(e, cls, &attr)) return kLenMissing;
    AidsEntry* referenced = nullptr;
    uint32_t ov[2] = {0, 0}, runTime = 0, value = 0;
    if (uint16_t r = CpbGetVarAttr(e, 1, attr, 1, table, &referenced, ov, &runTime, &value,
                                   &v->operand, position))
      return readerCode(r);
    v->runTime = runTime != 0;
    v->number = static_cast<int32_t>(value);
  }
  // (HIGH - LOW + 1): a literal side absorbs the 1.
  Value count;
  if (!high.runTime) ++high.number;
  else if (!low.runTime) --low.number;
  if (uint8_t r = combine(ops::kSUB, high, low, &count, position)) return r;
  if (high.runTime && low.runTime)
    if (uint8_t r = inc(&count, position)) return r;
  Value unitValue;
  unitValue.number = u;
  if (uint8_t r = combine(ops::kMUL, count, unitValue, out, position)) return r;
  if (out->runTime) {
    CpbOperandDescriptor units{};
    if (uint8_t r = asOperand(count, &units)) return r;
    if (uint8_t r = checked(e, units, 2, override, position)) return r;
  } else if (out->number < 0) {
    return kLenVariable;
  }
  return 0;
}

uint8_t currentLength(const AidsEntry* e, bool bits, uint32_t ownAddress, linsrch_list* table,
                      Value* out, uint32_t* position, uint32_t depth) {
  if (depth > kMaxDepth) return kLenOther;
  uint16_t cls = e->pFld ? classOf(e->pFld) : 0;
  // Inside an open source element, a length read from the data is read there.
  uint32_t ov[2] = {0, 0};
  const uint32_t* override = nullptr;
  if (cls == kCharPre || cls == kBitPre || cls == kCharSfx || cls == kCase || cls == kChar) {
    uint16_t open = 0;
    CpbArrayGetNumber(1, &open);
    if (open > 0) {
      uint32_t element = 0;
      uint16_t r = CpbArrayGetOffset(1, open, &element);
      if (r) return r == 1 ? kLenNoStorage : kLenOther;
      r = CpbBuildClsOvrrd(e, element, 1, ov, position);
      if (r) return r == 10 ? kLenMissing : r == 14 ? kLenNoStorage : r == 18 ? kLenNoRule
                                                                              : kLenOther;
      override = ov;
    }
  }
  Value unitsToBits;
  unitsToBits.number = bits ? 8 : 1;
  switch (cls) {
    case kAsis: case kBit: {
      AidsEntry* referenced = nullptr;
      uint32_t o[2] = {0, 0}, runTime = 0, sized = 0, value = 0;
      CpbOperandDescriptor d{};
      uint16_t r = CpbGetLenAttr(e, kSelBits, 1, 1, table, &referenced, o, &runTime, &sized,
                                 &value, &d, position);
      if (r == 1) return kLenMissing;
      if (r) return readerCode(r);
      if (!runTime) {
        out->number = value;
        return 0;
      }
      if (!sized)
        if (uint8_t c = checked(e, d, 1, override, position)) return c;
      out->runTime = true;
      out->operand = d;
      return 0;
    }
    case kBitPre: {
      int32_t preLen = 0;
      if (!intAttr(e, kPreLenA, &preLen) || preLen < 0) return kLenMissing;
      Value prefix;
      prefix.runTime = true;
      if (uint16_t r = CpbBuildPrefix2LongCnv(e, override, 0, &prefix.operand, position))
        return readerCode(r);
      if (uint8_t c = checked(e, prefix.operand, 1, override, position)) return c;
      Value p;
      p.number = preLen;
      return combine(ops::kADD, prefix, p, out, position);
    }
    case kBoolean: case kBinary: case kFloat: case kPacked: case kZoned: case kEnumeration:
    case kSkipStmt: case kReject:
      if (e->lBitLength < 0) return kLenVariable;
      out->number = e->lBitLength;
      return 0;
    case kChar: {
      Value bytesValue;
      if (uint8_t r = charLength(e, override, table, &bytesValue, position)) return r;
      return combine(ops::kMUL, bytesValue, unitsToBits, out, position);
    }
    case kCharPre: {
      int32_t preLen = 0, unit = 0;
      if (!intAttr(e, kPreLenA, &preLen) || preLen < 0 || !intAttr(e, kUnitLen, &unit) ||
          (unit != 8 && unit != 16))
        return kLenMissing;
      Value prefix, perUnit, units, total, pre;
      prefix.runTime = true;
      if (uint16_t r = CpbBuildPrefix2LongCnv(e, override, 0, &prefix.operand, position))
        return readerCode(r);
      perUnit.number = unit / 8;
      if (uint8_t r = combine(ops::kDIV, prefix, perUnit, &units, position)) return r;
      CpbOperandDescriptor u{};
      if (uint8_t r = asOperand(units, &u)) return r;
      if (uint8_t r = checked(e, u, 2, override, position)) return r;
      pre.number = preLen / 8;
      if (uint8_t r = combine(ops::kADD, prefix, pre, &total, position)) return r;
      return combine(ops::kMUL, total, unitsToBits, out, position);
    }
    case kCharSfx: {
      CpbOperandDescriptor field{};
      if (uint16_t r = fieldOperand(e, override, false, &field, position)) return readerCode(r);
      uint32_t runTime = 0, value = 0;
      Value max;
      if (uint16_t r = CpbGetMaxlenAttr(e, kSelBytes, &runTime, &value, &max.operand, position))
        return readerCode(r);
      max.runTime = runTime != 0;
      max.number = value;
      CpbCcsidResult ccsid{};
      if (uint16_t r = CpbBuildCCSIDHierarchy(e, 1, table, &ccsid, position)) return readerCode(r);
      Value c;
      c.runTime = ccsid.runTime != 0;
      c.number = ccsid.ccsid;
      c.operand = ccsid.operand;
      CpbOperandDescriptor lsfx[4] = {field, {}, {}, varOp(0)};
      if (uint8_t r = asOperand(max, &lsfx[1])) return r;
      if (uint8_t r = asOperand(c, &lsfx[2])) return r;
      uint32_t result = 0;
      if (uint8_t r = emitCode(emitNew(lsfx, ops::kLSFX, &result, position))) return r;
      Value length;
      length.runTime = true;
      length.operand = varOp(result);
      return combine(ops::kMUL, length, unitsToBits, out, position);
    }
    case kArray:
      return arrayLength(e, ownAddress, table, out, position, depth);
    case kCase:
      return caseLength(e, ownAddress, override, table, out, position, depth);
    case kSequence: {
      AidsEntry* last = nullptr;
      if (!e->pMinor) return kLenMissing;
      linsrch_iterate(e->pMinor, lastMember, &last);
      if (!last) return kLenMissing;
      Value member, rest;
      if (uint8_t r = currentLength(last, true, ownAddress, table, &member, position, depth + 1))
        return r;
      rest.number = int64_t{e->lMaxBitLength} - last->lMaxBitLength;
      return combine(ops::kADD, member, rest, out, position);
    }
    default:
      return kLenNoRule;
  }
}

Value dimValue(const CpbDimValue& d) {
  Value v;
  v.runTime = opClass(d.operand) != ops::kCd;
  v.number = d.value;
  v.operand = d.operand;
  return v;
}

// The length of an array in bits: the offset of its last element plus that
// element's length, read in the last element when it depends on the data.
uint8_t arrayLength(const AidsEntry* e, uint32_t ownAddress, linsrch_list* table, Value* out,
                    uint32_t* position, uint32_t depth) {
  auto* array = const_cast<AidsEntry*>(e);
  PlanPiece* piece = nullptr;
  if (pieceOfEntry(e, &piece) || (piece && piece->direction > 1)) return kLenOther;
  const uint32_t input = piece && piece->direction == 0 ? 1 : 0;
  const uint8_t* v = nullptr;
  if (CpbGetAidsAttrValue(e, 0x303E, &v) || !v) return kLenMissing;
  const bool maxAlc = *v == 0xF1;
  if (CpbGetAidsAttrValue(e, 0x3038, &v) || !v || bytes::rdi32(v) < 0) return kLenMissing;
  const int64_t skip = bytes::rdi32(v);
  bool existed = array->pDimList != nullptr;
  uint32_t dimensions = 0;
  if (existed) {
    dimensions = linsrch_length(array->pDimList);
    if (dimensions == 0) return kLenMissing;
  } else {
    uint16_t r = CpbArrayDimInit(array);
    if (r) return r == 4 ? kLenMissing : r == 1 ? kLenNoStorage : kLenOther;
    uint32_t bound = e->pDims ? nodeBound(e->pDims) : 0;
    for (const uint8_t* d = e->pDims; d; d = follow(d, kFNext)) {
      if (++dimensions > bound || dimensions > 64) return kLenOther;
      CpbArrayDimension fresh{};
      fresh.number = dimensions;
      if (!linsrch_add(array->pDimList, &fresh)) return kLenNoStorage;
      auto* rec = static_cast<CpbArrayDimension*>(linsrch_search(array->pDimList, &fresh));
      if (!rec) return kLenOther;
      r = CpbArraySourceDimCalculation(d, input, dimensions, table, e, rec, position);
      static const CodeMap kDim{{{0, 0}, {1, kLenNoStorage}, {3, 6}, {4, kLenMissing}, {5, 5},
                                 {6, 4}, {7, 3}},
                                kLenOther};
      if (r) return kDim(r);
    }
    if (dimensions == 0) return kLenMissing;
  }
  AidsEntry key{};
  key.usPos = 0;
  const auto* element =
      e->pMinor ? static_cast<const AidsEntry*>(linsrch_search(e->pMinor, &key)) : nullptr;
  if (!element || element->lMaxBitLength < 0) return kLenOther;
  Value stride;
  stride.number = skip + element->lMaxBitLength;
  auto record = [&](uint32_t n) {
    CpbArrayDimension k{};
    k.number = n;
    return static_cast<CpbArrayDimension*>(linsrch_search(array->pDimList, &k));
  };
  Value offset;
  if (maxAlc) {
    // Elements sit at the maxima: index = sum of (count - 1) x multiplier.
    int64_t multiplier = 1, literal = 0;
    std::vector<int64_t> multipliers(dimensions + 1, 1);
    for (uint32_t i = dimensions; i >= 1; --i) {
      CpbArrayDimension* d = record(i);
      if (!d) return kLenOther;
      multipliers[i] = multiplier;
      d->multiplier = multiplier;
      literal -= multiplier;
      if (opClass(d->count.operand) == ops::kCd) literal += int64_t{d->count.value} * multiplier;
      multiplier *= d->maximum;
      if (multiplier > INT32_MAX || literal > INT32_MAX || literal < INT32_MIN) return kLenVariable;
    }
    Value index;
    index.number = literal;
    for (uint32_t i = 1; i <= dimensions; ++i) {
      const CpbArrayDimension* d = record(i);
      if (opClass(d->count.operand) == ops::kCd) continue;
      Value m, term;
      m.number = multipliers[i];
      if (uint8_t r = combine(ops::kMUL, m, dimValue(d->count), &term, position)) return r;
      if (uint8_t r = combine(ops::kADD, index, term, &index, position)) return r;
    }
    if (uint8_t r = combine(ops::kMUL, index, stride, &offset, position)) return r;
  } else {
    CpbOperandDescriptor product{};
    int64_t literal = 0;
    uint16_t r = CpbCalcProdOfSizes(e, &product, &literal);
    if (r) return r == 8 ? kLenNoStorage : r == 7 ? kLenMissing : kLenOther;
    Value p;
    p.runTime = opClass(product) != ops::kCd;
    p.number = literal;
    p.operand = product;
    Value total;
    if (uint8_t c = combine(ops::kMUL, p, stride, &total, position)) return c;
    if (input && !existed) {
      CpbOperandDescriptor t{};
      if (uint8_t c = asOperand(total, &t)) return c;
      uint16_t b = CpbArrayBufCheck(e, piece, &t, total.number, position);
      if (b) return b == 1 ? kLenNoStorage : kLenOther;
    }
    if (uint8_t c = combine(ops::kSUB, total, stride, &offset, position)) return c;
  }
  Value length;
  uint16_t elementClass = element->pFld ? classOf(element->pFld) : 0;
  bool fromData = elementClass == kSequence || elementClass == kCase || elementClass == kBitPre ||
                  elementClass == kCharPre || elementClass == kCharSfx || elementClass == kChar;
  if (!fromData) {
    length.number = element->lBitLength >= 0 ? element->lBitLength : element->lMaxBitLength;
    return combine(ops::kADD, offset, length, out, position);
  }
  // The last element's address becomes the current source element.
  Value eight, bytesOffset;
  eight.number = 8;
  if (uint8_t r = combine(ops::kDIV, offset, eight, &bytesOffset, position)) return r;
  uint32_t a = 0;
  if (allocVar(8, &a)) return kLenNoStorage;
  uint16_t open = 0;
  CpbArrayGetNumber(1, &open);
  CpbOperandDescriptor flagSource{};
  Value start;
  if (open == 0 || ownAddress) {
    CpbOperandDescriptor own{};
    if (uint16_t r = CpbGetFldAdr(e, &own)) return r == 1 ? kLenNoStorage : kLenOther;
    const int32_t flags = static_cast<int32_t>(((own.flags >> 4) & 7) << 5 | (own.flags & 1) << 4 |
                                               uint32_t{own.param} << 8);
    uint32_t at = 0;
    if (storeCd(&flags, 4, &at)) return kLenNoStorage;
    flagSource = cdOp(at);
    start.number = own.offset;
  } else {
    uint32_t element = 0;
    if (CpbArrayGetOffset(1, open, &element)) return kLenOther;
    flagSource = varOp(element + 4);
    // The enclosing element's offset word plus the array's offset in it, in
    // bytes like the other terms.
    Value within, word;
    within.number = e->lBitOffset / 8;
    word.runTime = true;
    word.operand = varOp(element);
    if (uint8_t r = combine(ops::kADD, word, within, &start, position)) return r;
  }
  CpbOperandDescriptor mov[2] = {flagSource, varOp(a + 4)};
  if (uint8_t r = emitCode(emitOp(mov, ops::kMOV, position))) return r;
  CpbOperandDescriptor x{}, y{};
  if (uint8_t r = asOperand(bytesOffset, &x)) return r;
  if (uint8_t r = asOperand(start, &y)) return r;
  CpbOperandDescriptor add[3] = {x, y, varOp(a)};
  if (uint8_t r = emitCode(emitOp(add, ops::kADD, position))) return r;
  CpbArrayOffset pushed{0, a};
  if (CpbArrayPutOffset(1, &pushed)) return kLenNoStorage;
  uint8_t r = currentLength(element, true, 0, table, &length, position, depth + 1);
  if (CpbArrayDeleteOffset(1, pushed.number) && !r) r = kLenOther;
  if (r) return r;
  return combine(ops::kADD, offset, length, out, position);
}

uint8_t caseLength(const AidsEntry* e, uint32_t ownAddress, const uint32_t* override,
                   linsrch_list* table, Value* out, uint32_t* position, uint32_t depth) {
  CpbOperandDescriptor where{};
  if (override) where = varOp(override[1], true);
  else if (uint16_t r = CpbGetFldAdr(e, &where)) return r == 1 ? kLenNoStorage : kLenOther;
  std::vector<AidsEntry*> members;
  if (!membersOf(e, &members)) return kLenMissing;
  PlanPiece* piece = nullptr;
  if (pieceOfEntry(e, &piece)) return kLenOther;
  bool input = piece && piece->direction == 0;
  auto jump = [&](uint32_t* at) {
    CpbOperandDescriptor jmp[1] = {};
    return emitCode(emitOp(jmp, ops::kJMP, position, at));
  };
  auto jpf = [&](uint32_t flag, uint32_t* at) {
    CpbOperandDescriptor d[2] = {{}, varOp(flag)};
    return emitCode(emitOp(d, ops::kJPF, position, at));
  };
  auto reject = [&](const AidsEntry* member) {
    static const int32_t exception = kExceptionNoAlternative;
    const AidsEntry* content = contentOf(member);
    const int32_t bits = content ? content->lMinBitLength : 0;
    CpbOperandDescriptor epn[3] = {litOp(&exception), litOp(&bits), where};
    return emitCode(emitOp(epn, ops::kEPN, position));
  };
  std::vector<uint32_t> jumps;
  uint32_t selector = 0;
  if (e->lSelVar < 0 || !input) {
    static const int32_t zero = 0;
    if (allocVar(4, &selector)) return kLenNoStorage;
    CpbOperandDescriptor mov[2] = {litOp(&zero), varOp(selector)};
    if (uint8_t r = emitCode(emitOp(mov, ops::kMOV, position))) return r;
    for (size_t i = 0; i < members.size(); ++i) {
      const AidsEntry* m = members[i];
      bool when = classOf(m->pFld) == kWhen;
      CpbOperandDescriptor inc[1] = {varOp(selector)};
      if (uint8_t r = emitCode(emitOp(inc, ops::kINC, position))) return r;
      if (m->pMinor && !contentOf(m)) return kLenOther;
      const AidsEntry* content = contentOf(m);
      bool rejects = content && content->pFld && classOf(content->pFld) == kReject;
      if (when) {
        uint32_t flag = 0, skip = 0;
        if (uint16_t r = CpbSwitchConditionNode(1, follow(m->pFld, 3), m, table, &flag, position))
          return conditionCode(r);
        if (uint8_t r = jpf(flag, &skip)) return r;
        if (rejects) {
          if (uint8_t r = reject(m)) return r;
        } else {
          uint32_t at = 0;
          if (uint8_t r = jump(&at)) return r;
          jumps.push_back(at);
        }
        if (uint8_t r = emitCode(patchJump(ops::kJPF, skip, *position))) return r;
      }
      bool last = i + 1 == members.size();
      if ((last && when) || (!when && rejects))
        if (uint8_t r = reject(m)) return r;
    }
    for (uint32_t at : jumps)
      if (uint8_t r = emitCode(patchJump(ops::kJMP, at, *position))) return r;
    jumps.clear();
    const_cast<AidsEntry*>(e)->lSelVar = static_cast<int32_t>(selector);
  } else {
    selector = static_cast<uint32_t>(e->lSelVar);
  }
  uint32_t result = 0, test = 0;
  if (allocVar(4, &result) || allocVar(4, &test)) return kLenNoStorage;
  for (size_t i = 0; i < members.size(); ++i) {
    const AidsEntry* m = members[i];
    bool last = i + 1 == members.size();
    uint32_t skip = 0;
    if (!last) {
      static const int32_t bits = 32;
      const int32_t number = m->usPos;
      CpbOperandDescriptor eq[4] = {litOp(&bits), varOp(selector), litOp(&number), varOp(test)};
      if (uint8_t r = emitCode(emitOp(eq, ops::kEQ, position))) return r;
      if (uint8_t r = jpf(test, &skip)) return r;
    }
    Value length;
    if (m->pMinor) {
      const AidsEntry* content = contentOf(m);
      if (!content) return kLenOther;
      if (uint8_t r = currentLength(content, true, ownAddress, table, &length, position, depth + 1))
        return r;
    }
    CpbOperandDescriptor mov[2] = {{}, varOp(result)};
    if (uint8_t r = asOperand(length, &mov[0])) return r;
    if (uint8_t r = emitCode(emitOp(mov, ops::kMOV, position))) return r;
    if (!last) {
      uint32_t at = 0;
      if (uint8_t r = jump(&at)) return r;
      jumps.push_back(at);
      if (uint8_t r = emitCode(patchJump(ops::kJPF, skip, *position))) return r;
    }
  }
  for (uint32_t at : jumps)
    if (uint8_t r = emitCode(patchJump(ops::kJMP, at, *position))) return r;
  out->runTime = true;
  out->operand = varOp(result);
  return 0;
}

}  // namespace

extern "C" {

uint8_t CpbCalcCnsLen(const void* node, int32_t* length) {
  const auto* n = static_cast<const uint8_t*>(node);
  const uint8_t* constant = nullptr;
  uint32_t bound = n ? nodeBound(n) : 0, steps = 0;
  while (n && classOf(n) == kConstant) {
    if (++steps > bound) return kCnsClass;
    constant = n;
    n = follow(n, kFCnsValue);
  }
  if (!n) return kCnsClass;
  auto declaredLength = [&](int32_t* v) {
    const uint8_t* first = constant ? follow(constant, kFAttrs) : nullptr;
    const uint8_t* lit = nullptr;
    if (!first || CpbGetAttrValue(classOf(first), first, &lit) || !lit ||
        classOf(lit) != kLitInt || lengthOf(lit) < 8)
      return false;
    *v = bytes::rdi32(lit + 4);
    return *v >= 0;
  };
  int32_t v = 0;
  switch (classOf(n)) {
    case kLitInt: *length = 32; return 0;
    case kLitBool: *length = 8; return 0;
    case kLitChar: case kLitEh: *length = lengthOf(n) >= 4 ? lengthOf(n) - 4 : 0; return 0;
    case kLitBit:
      if (!declaredLength(&v)) return kCnsClass;
      *length = v;
      return 0;
    case kLitHex:
      if (!declaredLength(&v) || v > INT32_MAX / 4) return kCnsClass;
      *length = 4 * v;
      return 0;
    default:
      return kCnsClass;
  }
}

uint8_t CpbCalcIdLength(void* entry, uint16_t mode, uint32_t ownAddress, linsrch_list* aids,
                        uint32_t* vdsOffset, int32_t* value) {
  const auto* e = static_cast<const AidsEntry*>(entry);
  if (!e) return kLenOther;
  switch (mode) {
    case 1: *value = e->lMaxBitLength; return kBuildTime;
    case 2: *value = e->lMinBitLength; return kBuildTime;
    case 4: case 12: break;
    default: return kLenMode;
  }
  uint32_t position = 0;
  Value v;
  if (uint8_t r = currentLength(e, mode == 12, ownAddress, aids, &v, &position, 0)) return r;
  return answer(v, vdsOffset, value, &position);
}

}  // extern "C"
