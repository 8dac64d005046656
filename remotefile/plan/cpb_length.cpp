// Lengths of fields of variable size in bits, bytes or units (a build-time
// number or a value the plan computes), and the run-time check of a length
// that comes from the caller's data.
#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;

// Class codes of the attributes and value nodes tested here; the results of CpbGetAidsAttrValue
// and CpbSearchAttr decide whether an attribute is present.
enum : uint16_t { kUnitLen = 0x300C, kLengthAttr = 0x302B, kQlfId = 0x304E };
// kNoLength is also returned when the length search ends with a result other than 0 or 1, so a
// caller must not read it as a length.
enum LenResult : uint16_t { kNoLength = 1, kMissing = 10, kNoPiece = 13, kNoMemory = 14,
                            kNegativeReport = 16 };
// Selector bits choose the unit of a result. kSelUnits wins over kSelBytes, and with neither set
// the result is in bits. kSelNoPrefix is read by CpbGetMaxlenAttr alone.
enum : uint16_t { kSelBits = 1, kSelBytes = 2, kSelUnits = 4, kSelNoPrefix = 8 };
constexpr uint32_t kExceptionLength = 27, kExceptionCharLength = 28;

// The operand is made from the address of a 4-byte value, so that value must stay alive until the
// operand has been used.
CpbOperandDescriptor literal(const void* value) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, 0, value, 4, 0, 0, 0, 0, cnvplnspc::kCd);
  return d;
}

// Leaves *v untouched on failure, so callers must test the result before using it.
bool intAttr(const AidsEntry* e, uint16_t cls, int32_t* v) {
  const uint8_t* value = nullptr;
  if (CpbGetAidsAttrValue(e, cls, &value) || !value) return false;
  *v = bytes::rdi32(value);
  return true;
}

// UNITLEN of a field (1 where the machinery does not read it); false when it
// is needed and missing or not positive.
bool unitLength(const AidsEntry* e, bool reads, uint32_t* unit) {
  *unit = 1;
  // A unit of 1 makes later divisions harmless for classes that carry no UNITLEN.
  if (!reads) return true;
  int32_t v = 0;
  // The unit becomes a divisor, so zero or a negative number must stop here.
  if (!intAttr(e, kUnitLen, &v) || v <= 0) return false;
  *unit = static_cast<uint32_t>(v);
  return true;
}

// With unit 16, a field of 400 bits gives 25 in units, 50 in bytes and 400 in bits.
uint32_t divisorOf(uint16_t selector, uint32_t unit) {
  if (selector & kSelUnits) return unit;
  if (selector & kSelBytes) return 8;
  return 1;
}

// The plan piece of a field: 0 with `piece` null for none, 13 for a failure.
uint16_t pieceOf(const AidsEntry* e, PlanPiece** piece) {
  *piece = nullptr;
  if (!e->pszPpName) return 0;
  uint8_t r = CpbGetNamedPp(e->pszPpName, piece);
  // Results 2 and 4 count as having no piece. The pointer is cleared so that callers can test it
  // alone.
  if (r == 2 || r == 4) {
    *piece = nullptr;
    return 0;
  }
  return r ? kNoPiece : 0;
}

// Folds one step of the emitted arithmetic into `value`.
uint16_t step(uint16_t opcode, CpbOperandDescriptor* value, int32_t operand, uint32_t* position) {
  // Passes `value` as the left operand and the literal as the right, then replaces `value` with
  // the result, so calls can be chained.
  CpbOperandDescriptor right = literal(&operand), result{};
  uint32_t cell = 0;
  uint16_t r = CpbBuildCPResult(opcode, value, &right, &result, &cell, position);
  if (r) return r;
  // A folded literal would point at the local cell: keep a variable instead.
  if ((result.flags >> 4) == cnvplnspc::kCd && !result.placed) {
    // Storing the number in the constant data lets the operand name it by offset, which stays
    // valid after this call returns.
    uint32_t at = 0;
    if (CpbPutCd(&cell, 4, &at)) return kNoMemory;
    CpbFillOperand(&result, 0, at, nullptr, 0, 1, 0, 0, 0, cnvplnspc::kCd);
  }
  *value = result;
  return 0;
}

// The room a piece with a length source leaves a field (see the callers), as
// a build-time value or an emitted operand, never more than `maximum`.
uint16_t room(const AidsEntry* e, const PlanPiece& p, uint32_t unit,
              uint32_t d, int32_t maximum, uint32_t* runTime, uint32_t* value,
              CpbOperandDescriptor* operand, uint32_t* position) {
  // Distance in bits from the field to its piece's start, taken in 64 bits so the subtraction
  // cannot overflow. A field 24 bits into a piece that starts at 0 gives -24.
  int64_t delta = int64_t{p.startBit} - e->lBitOffset;
  if (p.lenSource == 1) {
    // lenNumber counts bytes. With 100 bytes and a delta of -24, this gives 800 - 24 = 776 bits
    // for the field.
    uint32_t start = static_cast<uint32_t>(uint64_t{8} * p.lenNumber + static_cast<uint64_t>(delta));
    // Rounds down to whole units before converting: 776 bits with unit 16 and d 8 become 768 bits,
    // then 96 bytes.
    uint32_t r = start / unit * unit / d;
    *value = maximum >= 0 && r > static_cast<uint32_t>(maximum) ? static_cast<uint32_t>(maximum) : r;
    return 0;
  }
  // For a length held in a variable, the same arithmetic is emitted as plan code, one step at a
  // time. One flags byte supplies three of the operand's settings.
  CpbOperandDescriptor v{};
  CpbFillOperand(&v, 0, p.lenVarOffset, nullptr, 0, 1, p.lenVarParam, (p.lenVarFlags >> 4) & 1,
                 p.lenVarFlags & 7, p.lenVarFlags >> 5);
  // Literal operands hold 32 bits, so a larger distance cannot be emitted.
  if (delta < INT32_MIN || delta > INT32_MAX) return kMissing;
  auto d32 = static_cast<int32_t>(d);
  // With an offset the sum must be done in bits: bytes times 8, plus delta, rounded to the unit,
  // then divided by d.
  if (delta != 0) {
    if (uint16_t r = step(cnvplnspc::kMUL, &v, 8, position)) return r;
    if (uint16_t r = step(cnvplnspc::kADD, &v, static_cast<int32_t>(delta), position)) return r;
    // When unit equals d, the division below already drops the partial unit, so no rounding step
    // is needed.
    if (unit != d)
      if (uint16_t r = step(cnvplnspc::kFLOOR, &v, static_cast<int32_t>(unit), position)) return r;
    if (d != 1)
      if (uint16_t r = step(cnvplnspc::kDIV, &v, d32, position)) return r;
  } else {
    // Without an offset the value stays in bytes. Only a 16-bit unit needs rounding, to an even
    // number of bytes, and dividing by 16 bits does that by itself.
    if (unit == 16 && d != unit)
      if (uint16_t r = step(cnvplnspc::kFLOOR, &v, 2, position)) return r;
    // Goes straight from bytes to the result: d 1 multiplies by 8, d 8 needs no step, and d 16
    // divides by 2.
    if (d <= 8) {
      if (8 / d != 1)
        if (uint16_t r = step(cnvplnspc::kMUL, &v, static_cast<int32_t>(8 / d), position)) return r;
    } else if (uint16_t r = step(cnvplnspc::kDIV, &v, d32 / 8, position)) {
      return r;
    }
  }
  // The cap must be emitted too, because the length is known only when the plan runs.
  CpbOperandDescriptor max = literal(&maximum), result{};
  uint32_t cell = 0;
  if (uint16_t r = CpbBuildCPResult(cnvplnspc::kMIN, &max, &v, &result, &cell, position)) return r;
  *operand = result;
  *runTime = 1;
  // On this path `value` is not written; runTime tells the caller to use the operand.
  return 0;
}

// True when the attribute's value node names a field instead of giving a number; a null attribute
// gives false.
bool isReference(const uint8_t* attr) {
  const uint8_t* v = attr ? follow(attr, kFValue) : nullptr;
  return v && (classOf(v) == kId || classOf(v) == kQlfId);
}

}  // namespace

extern "C" {

// Tries the sources in order: a known bit length, the room left in the piece when lBitLength is
// -1, then the attribute's own value through CpbGetVarAttr. The caller reads `operand` if runTime
// is set and `value` otherwise.
uint16_t CpbGetLenAttr(const AidsEntry* entry, uint16_t selector, uint32_t arrayKey,
                       uint32_t emit, linsrch_list* table, AidsEntry** referenced,
                       void* addressOverride, uint32_t* runTime, uint32_t* sizedByPiece,
                       uint32_t* value, CpbOperandDescriptor* operand, uint32_t* codePosition) {
  if (!entry || !entry->pFld) return kMissing;
  *runTime = 0;
  *sizedByPiece = 0;
  uint16_t cls = classOf(entry->pFld);
  uint32_t unit = 1;
  if (!unitLength(entry, cls != kBit, &unit)) return kMissing;
  uint32_t d = divisorOf(selector, unit);
  // The cast keeps the division signed.
  int32_t maximum = entry->lMaxBitLength / static_cast<int32_t>(d);
  const uint8_t* attr = nullptr;
  uint16_t found = CpbSearchAttr(entry, kLengthAttr, &attr);
  // Search result 1 becomes kMissing (10), while other failures become kNoLength (1), so the two
  // numberings must not be mixed.
  if (found == 1) return kMissing;
  if (found) return kNoLength;
  // A length that refers to a field goes on to CpbGetVarAttr even when a positive bit length is
  // recorded.
  if (entry->lBitLength > 0 && !isReference(attr)) {
    *value = static_cast<uint32_t>(entry->lBitLength) / d;
    return 0;
  }
  // sizedByPiece is set before the piece is looked up, so it also holds when the plain maximum is
  // returned.
  if (entry->lBitLength == -1) {
    *sizedByPiece = 1;
    PlanPiece* piece = nullptr;
    if (uint16_t r = pieceOf(entry, &piece)) return r;
    if (!piece || piece->lenSource == 0) {
      *value = static_cast<uint32_t>(maximum);
      return 0;
    }
    return room(entry, *piece, unit, d, maximum, runTime, value, operand, codePosition);
  }
  // Converts an emitted length from units to the selected measure. For bytes, unit 16 multiplies
  // by 2, unit 1 divides by 8, and unit 8 gives factor 1, which needs no step.
  uint16_t factorOp = 0;
  int32_t factor = 1;
  if ((selector & kSelBits) && cls != kBit) {
    factorOp = cnvplnspc::kMUL;
    factor = static_cast<int32_t>(unit);
  } else if (selector & kSelBytes) {
    factorOp = unit > 8 ? cnvplnspc::kMUL : cnvplnspc::kDIV;
    factor = static_cast<int32_t>(unit > 8 ? unit / 8 : 8 / unit);
  }
  if (uint16_t r = CpbGetVarAttr(entry, arrayKey, attr, emit, table, referenced, addressOverride,
                                 runTime, value, operand, codePosition))
    return r;
  // Without `emit` no code is generated here, since the operand is not being read as a source
  // value.
  if (*runTime && emit && factor != 1)
    return step(factorOp, operand, factor, codePosition);
  return 0;
}

// The most a field can hold, reduced to the room in its piece when the size is not fixed and the
// piece has a length source.
uint16_t CpbGetMaxlenAttr(const AidsEntry* entry, uint16_t selector, uint32_t* runTime,
                          uint32_t* value, CpbOperandDescriptor* operand,
                          uint32_t* codePosition) {
  if (!entry || !entry->pFld) return kMissing;
  *runTime = 0;
  uint16_t cls = classOf(entry->pFld);
  uint32_t unit = 1;
  // Classes outside this list keep unit 1, so selecting units gives them a count of bits.
  bool reads = cls == kAsis || cls == kChar || cls == kCharPre || cls == kCharSfx;
  if (!unitLength(entry, reads, &unit)) return kMissing;
  uint32_t d = divisorOf(selector, unit);
  int64_t m = entry->lMaxBitLength;
  // Takes the prefix out of the capacity: 272 bits with a 16-bit prefix leave 256, or 32 bytes.
  if ((selector & kSelNoPrefix) && (cls == kCharPre || cls == kBitPre)) {
    int32_t preLen = 0;
    if (!intAttr(entry, kPreLen, &preLen)) return kMissing;
    // A prefix as large as the maximum or larger is not subtracted, so this step cannot bring the
    // result to zero or below.
    if (preLen < m) m -= preLen;
  }
  auto maximum = static_cast<int32_t>(m / static_cast<int64_t>(d));
  if (entry->lBitLength < 1 && entry->pszPpName) {
    PlanPiece* piece = nullptr;
    if (uint16_t r = pieceOf(entry, &piece)) return r;
    if (piece && piece->lenSource != 0)
      return room(entry, *piece, unit, d, maximum, runTime, value, operand, codePosition);
  }
  *value = static_cast<uint32_t>(maximum);
  return 0;
}

// Emits two guards around the caller's length, one against the maximum and one against zero. Each
// jumps over its exception when the length is acceptable.
uint16_t CpbCheckLen(const AidsEntry* entry, const CpbOperandDescriptor* length, uint16_t unit,
                     const uint32_t* addressOverride, const AidsEntry* report, uint32_t* largest,
                     uint32_t* codePosition) {
  *largest = 0;
  if (!entry->pszPpName) return 0;
  PlanPiece* piece = nullptr;
  // Here results 2 and 4 fail as well, unlike in pieceOf, because a named piece is required.
  if (CpbGetNamedPp(entry->pszPpName, &piece)) return kNoPiece;
  // Direction 1 gets no check, and values other than 0 and 1 are refused.
  if (piece->direction == 1) return 0;
  if (piece->direction != 0) return kNoPiece;
  uint32_t runTime = 0, maxValue = 0;
  CpbOperandDescriptor maximum{};
  uint16_t selector = kSelNoPrefix | (unit == 1 ? kSelBits : kSelBytes);
  if (uint16_t r = CpbGetMaxlenAttr(entry, selector, &runTime, &maxValue, &maximum, codePosition))
    return r;
  // A maximum known now is put in the constant data so the guards can compare with it, and is
  // returned in `largest`. For a run-time maximum `largest` stays 0.
  if (!runTime) {
    uint32_t at = 0;
    if (CpbPutCd(&maxValue, 4, &at)) return kNoMemory;
    CpbFillOperand(&maximum, 0, at, nullptr, 0, 1, 0, 0, 0, cnvplnspc::kCd);
    *largest = maxValue;
  }
  CpbOperandDescriptor where{};
  // An override of {1, offset} takes the reported address from a plan variable instead of from the
  // field's own entry.
  if (addressOverride && addressOverride[0] == 1) {
    CpbFillOperand(&where, 0, addressOverride[1], nullptr, 0, 1, 0, 1, 0, cnvplnspc::kVds);
  } else if (uint16_t r = CpbGetFldAdr(report, &where)) {
    return r == 1 ? kNoMemory : kNoPiece;
  }
  // A report entry without a field gets class 0 and is reported by its bit length.
  uint16_t reportClass = report->pFld ? classOf(report->pFld) : 0;
  int32_t reportBits = 0;
  // The size reported with the exception is the prefix alone for prefixed classes, 8 bits for
  // kChar, and the whole field otherwise.
  if (reportClass == kBitPre || reportClass == kCharPre) {
    if (!intAttr(report, kPreLen, &reportBits)) return kMissing;
  } else if (reportClass == kChar) {
    reportBits = 8;
  } else {
    if (report->lBitLength < 0) return kNegativeReport;
    reportBits = report->lBitLength;
  }
  // kBitPre takes the general exception although its size is reported by prefix.
  const int32_t exception = (reportClass == kChar || reportClass == kCharPre)
                                ? static_cast<int32_t>(kExceptionCharLength)
                                : static_cast<int32_t>(kExceptionLength);
  static const int32_t zero = 0;
  // Ends the run with the exception when `a` < `b`.
  auto guard = [&](const CpbOperandDescriptor& a, const CpbOperandDescriptor& b) -> uint16_t {
    // LT leaves its answer in a new variable whose offset comes back in `flag`. With a maximum of
    // 50 and a length of 60 the answer is true and the exception is reached; a length of 40 jumps
    // past it.
    CpbOperandDescriptor lt[3] = {a, b, {}};
    CpbFillOperand(lt, 2, 0, nullptr, 0, 1, 0, 0, 0, cnvplnspc::kVds);
    uint32_t flag = 0, jump = 0, next = 0;
    if (uint8_t r = CpbBuildCpObject(lt, cnvplnspc::kLT, 0, 0, nullptr, &next, &flag)) return r;
    CpbOperandDescriptor jpf[2] = {};
    CpbFillOperand(jpf, 1, flag, nullptr, 0, 1, 0, 0, 0, cnvplnspc::kVds);
    // The jump target is not known yet, so the place of this JPF is kept in `jump`.
    if (uint8_t r = CpbBuildCpObject(jpf, cnvplnspc::kJPF, 0, 0, &jump, &next, nullptr)) return r;
    CpbOperandDescriptor epn[3] = {literal(&exception), literal(&reportBits), where};
    if (uint8_t r = CpbBuildCpObject(epn, cnvplnspc::kEPN, 0, 0, nullptr, &next, nullptr)) return r;
    // The exception record is now built, so the JPF is rebuilt in its old place with the position
    // after the exception as its target.
    jpf[0].offset = next;
    if (uint8_t r = CpbBuildCpObject(jpf, cnvplnspc::kJPF, jump, 0, nullptr, nullptr, nullptr))
      return r;
    // Code that follows must start after the exception, not after the rewritten jump.
    if (codePosition) *codePosition = next;
    return 0;
  };
  // The comparisons are strict, so a length equal to the maximum, or equal to zero, passes.
  if (uint16_t r = guard(maximum, *length)) return r;
  return guard(*length, literal(&zero));
}

}  // extern "C"
