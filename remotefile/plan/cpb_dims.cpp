// Array dimensions of an array relation: per dimension the element count and
// the bounds of source and target, as build-time values or plan operands, the
// checks that the two arrays match and fit their parameters, and the target
// fields that receive the bounds and counts the plan computed.
#include <cstdlib>
#include <cstring>

#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;
namespace ops = cnvplnspc;

enum : uint16_t { kDmnHigh = 0x302A, kDmnLow = 0x3031, kDmnMax = 0x3032, kDmnSize = 0x3033 };
enum DimResult : uint16_t { kDimNoStorage = 1, kDimOps = 2, kDimAttr = 4, kDimFailed = 8,
                            kDimAbove = 9, kDimNegative = 10, kDimRoom = 11, kDimException = 12 };
constexpr uint32_t kExceptionDims = 8, kExceptionRoom = 17;
constexpr int32_t kRunNegative = 25, kRunAboveMax = 26, kRunDims = 8, kRunInputShort = 16,
                  kRunOutputShort = 17;
constexpr uint32_t kMaxDimensions = 64;

// The attribute reader's results as a dimension computation reports them.
uint16_t readMapped(uint16_t r) {
  switch (r) {
    case 0: return 0;
    case 3: return 7;
    case 5: return 5;
    case 6: return 6;
    case 7: case 8: case 9: case 13: return kDimOps;
    case 10: return kDimAttr;
    case 14: return kDimNoStorage;
    case 18: return 3;
    default: return kDimFailed;
  }
}
uint16_t opMapped(uint16_t r) {
  return r == 0 ? 0 : r == 14 ? kDimNoStorage : (r == 7 || r == 8 || r == 9) ? kDimOps : kDimFailed;
}

bool isLiteral(const CpbOperandDescriptor& d) { return opClass(d) == ops::kCd; }

uint16_t literalOf(int64_t v, CpbDimValue* out) {
  if (v < INT32_MIN || v > INT32_MAX) return kDimAttr;
  out->value = static_cast<int32_t>(v);
  uint32_t at = 0;
  if (storeCd(&out->value, 4, &at)) return kDimNoStorage;
  out->operand = cdOp(at);
  out->field = nullptr;
  return 0;
}

// value ← a op b, folded at build time in 64 bits when both are literals.
uint16_t combine(uint16_t opcode, const CpbDimValue& a, const CpbDimValue& b, CpbDimValue* out,
                 uint32_t* position) {
  if (isLiteral(a.operand) && isLiteral(b.operand)) {
    int64_t x = a.value, y = b.value;
    return literalOf(opcode == ops::kADD ? x + y : opcode == ops::kSUB ? x - y : x * y, out);
  }
  CpbDimValue r{};
  if (uint16_t e = fold(opcode, a.operand, b.operand, &r.operand, position)) return opMapped(e);
  *out = r;
  return 0;
}
uint16_t addConstant(CpbDimValue* v, int32_t n, uint32_t* position) {
  CpbDimValue c{};
  if (uint16_t r = literalOf(n, &c)) return r;
  return combine(ops::kADD, *v, c, v, position);
}

// Reads a DIMENSION or ARRAY attribute's value (side 1 converts a field).
uint16_t readValue(const AidsEntry* array, const uint8_t* attr, uint32_t side,
                   linsrch_list* table, CpbDimValue* out, uint32_t* position) {
  uint32_t runTime = 0, value = 0;
  CpbDimValue v{};
  uint16_t r = CpbGetVarAttr(array, side, attr, side == 1 ? 1 : 0, table, &v.field, v.override,
                             &runTime, &value, &v.operand, position);
  if (r) return readMapped(r);
  if (!runTime) return literalOf(static_cast<int32_t>(value), out);
  v.value = 0;
  *out = v;
  return 0;
}

const uint8_t* attrOf(const uint8_t* node, uint16_t cls) {
  if (!node) return nullptr;
  uint32_t bound = nodeBound(node), steps = 0;
  for (const uint8_t* a = follow(node, kFAttrs); a; a = follow(a, kFNext)) {
    if (++steps > bound) return nullptr;
    if (classOf(a) == cls) return a;
  }
  return nullptr;
}

bool intLiteral(const uint8_t* attr, int32_t* v) {
  const uint8_t* lit = nullptr;
  if (!attr || CpbGetAttrValue(classOf(attr), attr, &lit) || !lit || classOf(lit) != kLitInt ||
      lengthOf(lit) < 8)
    return false;
  *v = bytes::rdi32(lit + 4);
  return true;
}

// Emits LT(a, b), JPF over an EPN raising `exception`.
uint16_t guard(const CpbOperandDescriptor& a, const CpbOperandDescriptor& b, int32_t exception,
               uint32_t* position) {
  static const int32_t zero = 0;
  const int32_t code = exception;
  CpbOperandDescriptor lt[3] = {a, b, varOp(0)};
  uint32_t flag = 0;
  if (uint16_t r = emitNew(lt, ops::kLT, &flag, position)) return opMapped(r);
  CpbOperandDescriptor jpf[2] = {{}, varOp(flag)};
  uint32_t jump = 0;
  if (uint16_t r = emitOp(jpf, ops::kJPF, position, &jump)) return opMapped(r);
  CpbOperandDescriptor epn[3] = {litOp(&code), litOp(&zero), litOp(&zero)};
  if (uint16_t r = emitOp(epn, ops::kEPN, position)) return opMapped(r);
  return opMapped(patchJump(ops::kJPF, jump, *position));
}

CpbArrayLowBound* lowBound(const AidsEntry* array) {
  return static_cast<CpbArrayLowBound*>(array->pLowBound);
}

CpbArrayDimension* record(const AidsEntry* array, uint32_t number) {
  if (!array->pDimList) return nullptr;
  CpbArrayDimension key{};
  key.number = number;
  return static_cast<CpbArrayDimension*>(linsrch_search(array->pDimList, &key));
}

uint16_t addRecord(const AidsEntry* array, uint32_t number, const uint8_t* node,
                   CpbArrayDimension** out) {
  CpbArrayDimension fresh{};
  fresh.number = number;
  fresh.node = node;
  if (!linsrch_add(array->pDimList, &fresh)) return kDimNoStorage;
  *out = record(array, number);
  return *out ? 0 : kDimFailed;
}

uint16_t sourceLow(linsrch_list* table, const AidsEntry* array, CpbArrayDimension* d,
                   uint32_t* position) {
  CpbArrayLowBound* lb = lowBound(array);
  if (const uint8_t* a = attrOf(d->node, kDmnLow)) {
    if (uint16_t r = readValue(array, a, 1, table, &d->low, position)) return r;
  } else if (lb->arrayLow) {
    if (!lb->known) {
      if (uint16_t r = readValue(array, lb->arrayLow, 1, table, &lb->low, position)) return r;
      lb->known = 1;
    }
    d->low = lb->low;
  } else if (uint16_t r = literalOf(lb->defaultLow, &d->low)) {
    return r;
  }
  d->lowKnown = 1;
  return 0;
}

uint16_t sourceHigh(linsrch_list* table, const AidsEntry* array, CpbArrayDimension* d,
                    uint32_t* position) {
  if (!d->lowKnown)
    if (uint16_t r = sourceLow(table, array, d, position)) return r;
  CpbDimValue sum{};
  if (uint16_t r = combine(ops::kADD, d->count, d->low, &sum, position)) return r;
  if (uint16_t r = addConstant(&sum, -1, position)) return r;
  d->high = sum;
  d->highKnown = 1;
  return 0;
}

uint16_t targetLow(linsrch_list* table, const AidsEntry* array, CpbArrayDimension* d,
                   uint32_t* position) {
  CpbArrayLowBound* lb = lowBound(array);
  d->lowGiven = d->lowFromArray = 0;
  if (const uint8_t* a = attrOf(d->node, kDmnLow)) {
    if (uint16_t r = readValue(array, a, 0, table, &d->low, position)) return r;
    d->lowGiven = 1;
  } else if (lb->arrayLow) {
    if (!lb->readForTarget) {
      lb->known = lb->written = 0;
      if (uint16_t r = readValue(array, lb->arrayLow, 0, table, &lb->low, position)) return r;
      lb->known = isLiteral(lb->low.operand) ? 1 : 0;
      lb->readForTarget = 1;
    }
    d->low = lb->low;
    d->lowGiven = d->lowFromArray = 1;
  } else if (uint16_t r = literalOf(lb->defaultLow, &d->low)) {
    return r;
  }
  d->lowKnown = isLiteral(d->low.operand) ? 1 : 0;
  return 0;
}

// Completes the target's low, high and count from the source.
uint16_t targetFormula(linsrch_list* table, const AidsEntry* source, const AidsEntry* target,
                       CpbArrayDimension* s, CpbArrayDimension* t, uint32_t* position) {
  if (!t->lowKnown) {
    if (!t->low.field) return kDimFailed;
    bool highField = t->highGiven && !t->highKnown;
    bool countField = t->countGiven && !t->countKnown;
    if (t->highGiven && t->highKnown) {
      CpbDimValue v{};
      if (uint16_t r = combine(ops::kSUB, t->high, s->count, &v, position)) return r;
      if (uint16_t r = addConstant(&v, 1, position)) return r;
      t->low = {v.value, v.operand, t->low.field, {t->low.override[0], t->low.override[1]}};
    } else if (highField || countField) {
      CpbDimValue keep = t->low;
      t->low = s->low;
      t->low.field = keep.field;
      std::memcpy(t->low.override, keep.override, sizeof keep.override);
    } else if (t->countGiven) {
      if (!s->highKnown)
        if (uint16_t r = sourceHigh(table, source, s, position)) return r;
      CpbDimValue v{};
      if (uint16_t r = combine(ops::kSUB, s->high, t->count, &v, position)) return r;
      if (uint16_t r = addConstant(&v, 1, position)) return r;
      v.field = t->low.field;
      std::memcpy(v.override, t->low.override, sizeof v.override);
      t->low = v;
    } else {
      return kDimFailed;
    }
    t->lowKnown = 1;
    CpbArrayLowBound* lb = lowBound(target);
    if (t->lowFromArray && !lb->known) {
      lb->low = t->low;
      lb->known = 1;
    }
  }
  if (t->highGiven && !t->highKnown) {
    if (!t->high.field) return kDimFailed;
    CpbDimValue v{};
    if (uint16_t r = combine(ops::kADD, t->low, s->count, &v, position)) return r;
    if (uint16_t r = addConstant(&v, -1, position)) return r;
    v.field = t->high.field;
    std::memcpy(v.override, t->high.override, sizeof v.override);
    t->high = v;
    t->highKnown = 1;
  }
  if (!t->countKnown) {
    bool highField = t->highGiven && t->high.field;
    if (highField || t->countGiven) {
      CpbDimValue keep = t->count;
      t->count = s->count;
      t->count.field = keep.field;
      std::memcpy(t->count.override, keep.override, sizeof keep.override);
    } else if (t->highGiven) {
      CpbDimValue v{};
      if (uint16_t r = combine(ops::kSUB, t->high, t->low, &v, position)) return r;
      if (uint16_t r = addConstant(&v, 1, position)) return r;
      t->count = v;
    } else {
      return kDimFailed;
    }
    t->countKnown = 1;
  }
  return 0;
}

uint16_t writeField(const CpbDimValue& v, linsrch_list* table, uint32_t* position) {
  if (!v.field) return 0;
  CpbOperandDescriptor out{};
  return readMapped(CpbBuildAny2AidsCnv(v.field, v.override, kBinary, &v.operand, 32, 0, 0,
                                        nullptr, table, &out, position));
}

// The records of an array's dimensions, computed anew.
uint16_t freshList(AidsEntry* array) {
  if (array->pDimList) {
    if (!array->pLowBound) return kDimFailed;
    linsrch_destroy(array->pDimList);
    array->pDimList = nullptr;
    std::free(array->pLowBound);
    array->pLowBound = nullptr;
  }
  return CpbArrayDimInit(array);
}

}  // namespace

extern "C" {

int CpbArrayDimFieldCmpFunc(const void* a, const void* b) {
  uint32_t x = static_cast<const CpbArrayDimension*>(a)->number;
  uint32_t y = static_cast<const CpbArrayDimension*>(b)->number;
  return x < y ? -1 : x > y ? 1 : 0;
}

uint16_t CpbArrayDimInit(AidsEntry* array) {
  if (array->pLowBound) return kDimFailed;
  const uint8_t* defaults = nullptr;
  AidsEntry probe = *array;
  probe.pAttr = nullptr;
  const uint8_t* attr = nullptr;
  if (CpbSearchAttr(&probe, kDmnLow, &attr)) return kDimAttr;
  (void)defaults;
  int32_t defaultLow = 0;
  if (!intLiteral(attr, &defaultLow)) return kDimAttr;
  auto* lb = static_cast<CpbArrayLowBound*>(std::calloc(1, sizeof(CpbArrayLowBound)));
  if (!lb) return kDimNoStorage;
  lb->defaultLow = defaultLow;
  for (const uint8_t* a = array->pAttr; a && !lb->arrayLow; a = follow(a, kFNext))
    if (classOf(a) == kDmnLow) lb->arrayLow = a;
  array->pDimList = linsrch_create(sizeof(CpbArrayDimension), CpbArrayDimFieldCmpFunc);
  if (!array->pDimList) {
    std::free(lb);
    return kDimNoStorage;
  }
  array->pLowBound = lb;
  return 0;
}

uint16_t CpbArraySourceDimCalculation(const uint8_t* dimension, uint32_t emitChecks,
                                      uint32_t number, linsrch_list* table,
                                      const AidsEntry* source, CpbArrayDimension* d,
                                      uint32_t* codePosition) {
  *d = CpbArrayDimension{};
  d->number = number;
  d->node = dimension;
  if (const uint8_t* size = attrOf(dimension, kDmnSize)) {
    if (uint16_t r = readValue(source, size, 1, table, &d->count, codePosition)) return r;
  } else {
    const uint8_t* high = attrOf(dimension, kDmnHigh);
    if (!high) return kDimAttr;
    if (uint16_t r = readValue(source, high, 1, table, &d->high, codePosition)) return r;
    d->highKnown = 1;
    if (uint16_t r = sourceLow(table, source, d, codePosition)) return r;
    CpbDimValue diff{};
    if (uint16_t r = combine(ops::kSUB, d->high, d->low, &diff, codePosition)) return r;
    if (uint16_t r = addConstant(&diff, 1, codePosition)) return r;
    d->count = diff;
  }
  d->countKnown = 1;
  if (isLiteral(d->count.operand)) {
    d->maximum = d->count.value;
    d->maximumFromDmnMax = 0;
    return 0;
  }
  int32_t max = 0;
  if (!intLiteral(attrOf(dimension, kDmnMax), &max) || max < 0) return kDimAttr;
  d->maximum = max;
  d->maximumFromDmnMax = 1;
  if (!emitChecks) return 0;
  CpbDimValue m{};
  if (uint16_t r = literalOf(max, &m)) return r;
  if (uint16_t r = guard(m.operand, d->count.operand, kRunAboveMax, codePosition)) return r;
  CpbDimValue zero{};
  if (uint16_t r = literalOf(0, &zero)) return r;
  return guard(d->count.operand, zero.operand, kRunNegative, codePosition);
}

uint16_t CpbArrayTargetDimCalculation(const uint8_t* dimension, uint32_t number,
                                      linsrch_list* table, const AidsEntry* source,
                                      const AidsEntry* target, CpbArrayDimension* s,
                                      CpbArrayDimension* t, uint32_t* codePosition) {
  *t = CpbArrayDimension{};
  t->number = number;
  t->node = dimension;
  if (uint16_t r = targetLow(table, target, t, codePosition)) return r;
  if (const uint8_t* size = attrOf(dimension, kDmnSize)) {
    t->countGiven = 1;
    if (uint16_t r = readValue(target, size, 0, table, &t->count, codePosition)) return r;
    t->countKnown = isLiteral(t->count.operand) ? 1 : 0;
  } else {
    const uint8_t* high = attrOf(dimension, kDmnHigh);
    if (!high) return kDimAttr;
    t->highGiven = 1;
    if (uint16_t r = readValue(target, high, 0, table, &t->high, codePosition)) return r;
    t->highKnown = isLiteral(t->high.operand) ? 1 : 0;
  }
  bool dependsOnFields = (t->countGiven && t->count.field) ||
                         (!t->countGiven && ((t->highGiven && t->high.field) ||
                                             (t->lowGiven && t->low.field)));
  if (uint16_t r = targetFormula(table, source, target, s, t, codePosition)) return r;
  if (!dependsOnFields) {
    t->maximum = isLiteral(t->count.operand) ? t->count.value : s->maximum;
    return 0;
  }
  int32_t max = 0;
  if (!intLiteral(attrOf(dimension, kDmnMax), &max) || max < 0) return kDimAttr;
  t->maximum = max;
  t->maximumFromDmnMax = 1;
  if (isLiteral(t->count.operand)) {
    if (t->count.value > max) return kDimAbove;
    if (t->count.value < 0) return kDimNegative;
    return 0;
  }
  if (max >= s->maximum) return 0;
  CpbDimValue m{};
  if (uint16_t r = literalOf(max, &m)) return r;
  return guard(m.operand, t->count.operand, kRunDims, codePosition);
}

uint16_t CpbArrayUpdateTargetFields(linsrch_list* table, CpbArrayDimension* t,
                                    const AidsEntry* target, uint32_t* codePosition) {
  CpbArrayLowBound* lb = lowBound(target);
  if (!(t->lowFromArray && lb && lb->written)) {
    if (uint16_t r = writeField(t->low, table, codePosition)) return r;
    if (t->lowFromArray && lb && t->low.field) lb->written = 1;
  }
  if (t->highGiven)
    if (uint16_t r = writeField(t->high, table, codePosition)) return r;
  if (t->countGiven)
    if (uint16_t r = writeField(t->count, table, codePosition)) return r;
  return 0;
}

int CpbCalcConstProdIterateFunc(void* record, void* product) {
  auto* d = static_cast<CpbArrayDimension*>(record);
  auto* p = static_cast<int64_t*>(product);
  if (isLiteral(d->count.operand)) *p *= d->count.value;
  return 0;
}

uint16_t CpbCalcProdOfSizes(const AidsEntry* array, CpbOperandDescriptor* product,
                            int64_t* value) {
  if (!array->pDimList || linsrch_empty(array->pDimList)) return 7;
  int64_t literal = 1;
  uint32_t count = linsrch_length(array->pDimList);
  for (uint32_t i = 1; i <= count; ++i) {
    const CpbArrayDimension* d = record(array, i);
    if (!d) return 11;
    if (isLiteral(d->count.operand)) {
      literal *= d->count.value;
      if (literal > INT32_MAX || literal < 0) return 7;
    }
  }
  CpbDimValue running{};
  if (uint16_t r = literalOf(literal, &running)) return r == kDimNoStorage ? 8 : 7;
  for (uint32_t i = 1; i <= count; ++i) {
    const CpbArrayDimension* d = record(array, i);
    if (isLiteral(d->count.operand)) continue;
    if (uint16_t r = fold(ops::kMUL, running.operand, d->count.operand, &running.operand, nullptr))
      return r == 14 ? 8 : 11;
  }
  *product = running.operand;
  *value = literal;
  return 0;
}

uint16_t CpbArrayBufCheck(const AidsEntry* array, const PlanPiece* piece,
                          const CpbOperandDescriptor* total, int64_t totalValue,
                          uint32_t* codePosition) {
  if (!piece || piece->lenSource == 0) return 0;
  bool output = piece->direction == 1;
  int64_t offset = int64_t{piece->startBit} - array->lBitOffset;  // room = len*8 + offset
  if (piece->lenSource == 1 && isLiteral(*total)) {
    int64_t room = int64_t{piece->lenNumber} * 8 + offset;
    if (room >= totalValue) return 0;
    return output ? kDimRoom : kDimFailed;
  }
  CpbDimValue length{}, need{}, t{};
  if (piece->lenSource == 1) {
    if (uint16_t r = literalOf(int64_t{piece->lenNumber} * 8, &length)) return r;
  } else {
    CpbDimValue raw{};
    CpbFillOperand(&raw.operand, 0, piece->lenVarOffset, nullptr, 0, 1, piece->lenVarParam,
                   (piece->lenVarFlags >> 4) & 1, piece->lenVarFlags & 7, piece->lenVarFlags >> 5);
    CpbDimValue eight{};
    if (uint16_t r = literalOf(8, &eight)) return r;
    if (uint16_t r = combine(ops::kMUL, raw, eight, &length, codePosition)) return r;
  }
  t.operand = *total;
  t.value = static_cast<int32_t>(totalValue);
  if (uint16_t r = literalOf(-offset, &need)) return r;
  if (uint16_t r = combine(ops::kADD, t, need, &need, codePosition)) return r;
  return guard(length.operand, need.operand, output ? kRunOutputShort : kRunInputShort,
               codePosition);
}

uint16_t CpbArrayDimCheck(const SourceDescriptor* source, linsrch_list* table,
                          AidsEntry* target, void* area, uint32_t* codePosition) {
  auto* s = const_cast<AidsEntry*>(static_cast<const AidsEntry*>(source->node));
  bool reused = s->pDimList != nullptr;
  if (!reused)
    if (uint16_t r = CpbArrayDimInit(s)) return r;
  if (uint16_t r = freshList(target)) return r;
  auto exception = [&](uint32_t id) {
    CpbFillAdlCommArea(id, target, source, area);
    return uint16_t{kDimException};
  };
  const uint8_t* sd = s->pDims;
  const uint8_t* td = target->pDims;
  uint32_t number = 0;
  uint32_t sBound = sd ? nodeBound(sd) : 0;
  while (sd && td) {
    if (++number > kMaxDimensions || number > sBound + 1) return kDimAttr;
    CpbArrayDimension* sr = nullptr;
    if (reused) {
      sr = record(s, number);
      if (!sr) return kDimFailed;
    } else {
      if (uint16_t r = addRecord(s, number, sd, &sr)) return r;
      if (uint16_t r = CpbArraySourceDimCalculation(sd, 1, number, table, s, sr, codePosition))
        return r;
    }
    CpbArrayDimension* tr = nullptr;
    if (uint16_t r = addRecord(target, number, td, &tr)) return r;
    uint16_t r = CpbArrayTargetDimCalculation(td, number, table, s, target, sr, tr, codePosition);
    if (r == kDimAbove || r == kDimNegative) return exception(kExceptionDims);
    if (r) return r;
    bool sLit = isLiteral(sr->count.operand), tLit = isLiteral(tr->count.operand);
    if (sLit && tLit) {
      if (sr->count.value != tr->count.value) return exception(kExceptionDims);
    } else if (std::memcmp(&sr->count.operand, &tr->count.operand, sizeof(CpbOperandDescriptor))) {
      if (tLit && tr->count.value > sr->maximum) return exception(kExceptionDims);
      static const int32_t bits = 32;
      CpbOperandDescriptor eq[4] = {litOp(&bits), sr->count.operand, tr->count.operand, varOp(0)};
      uint32_t equal = 0, differs = 0, jump = 0;
      if (uint16_t e = emitNew(eq, ops::kEQ, &equal, codePosition)) return opMapped(e);
      CpbOperandDescriptor no[2] = {varOp(equal), varOp(0)};
      if (uint16_t e = emitNew(no, ops::kNOT, &differs, codePosition)) return opMapped(e);
      CpbOperandDescriptor jpf[2] = {{}, varOp(differs)};
      if (uint16_t e = emitOp(jpf, ops::kJPF, codePosition, &jump)) return opMapped(e);
      static const int32_t code = kRunDims, zero = 0;
      CpbOperandDescriptor epn[3] = {litOp(&code), litOp(&zero), litOp(&zero)};
      if (uint16_t e = emitOp(epn, ops::kEPN, codePosition)) return opMapped(e);
      if (uint16_t e = patchJump(ops::kJPF, jump, *codePosition)) return opMapped(e);
    }
    if (uint16_t e = CpbArrayUpdateTargetFields(table, tr, target, codePosition)) return e;
    sd = follow(sd, kFNext);
    td = follow(td, kFNext);
  }
  if (sd || td) return exception(kExceptionDims);
  if (s->lBitLength >= 0 && target->lBitLength >= 0) return 0;
  // The parameters must hold the elements the counts give.
  const AidsEntry* sides[2] = {s, target};
  for (const AidsEntry* a : sides) {
    if (a->lBitLength >= 0 || (a == s && reused)) continue;
    PlanPiece* piece = nullptr;
    if (pieceOfEntry(a, &piece)) return kDimFailed;
    if (!piece || piece->lenSource == 0) continue;
    CpbOperandDescriptor product{};
    int64_t literal = 0;
    uint16_t r = CpbCalcProdOfSizes(s, &product, &literal);
    if (r) return r == 8 ? kDimNoStorage : r == 7 ? kDimAttr : kDimFailed;
    AidsEntry key{};
    key.usPos = 0;
    const auto* element = a->pMinor ? static_cast<const AidsEntry*>(linsrch_search(a->pMinor, &key))
                                    : nullptr;
    if (!element || element->lBitLength < 1) return kDimAttr;
    CpbDimValue p{}, size{}, total{};
    p.operand = product;
    p.value = static_cast<int32_t>(literal);
    if (uint16_t e = literalOf(element->lBitLength, &size)) return e;
    if (uint16_t e = combine(ops::kMUL, p, size, &total, codePosition)) return e;
    r = CpbArrayBufCheck(a, piece, &total.operand, total.value, codePosition);
    if (r == kDimRoom && a == target) return exception(kExceptionRoom);
    if (r) return r;
  }
  return 0;
}

}  // extern "C"
