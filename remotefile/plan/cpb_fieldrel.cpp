// Field relations and the ASIS relation: one assignment into a single field
// from another field, a constant, the length of a field or the length of a
// constant, turned into the conversion and copy builders' work, and their
// results into the relation code the statement processing reports.
#include <cstring>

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
                  kLow = 0x3061, kBytRvs = 0x3028 };
enum : uint16_t { kSelBits = 1 };
// Results of the field, constant and length builders.
enum BuilderResult : uint8_t { kRefusedPair = 0, kAttrMissing = 6, kNotHandled = 7,
                               // Success is kBuilt, 13. Zero is a refused pair, so a result can't
                               // be tested as a plain true or false.
                               kNotAValue = 9, kOutOfStorage = 10, kOtherFailure = 11,
                               kNoTypeNumber = 12, kBuilt = 13 };
// Relation codes.
enum RelationCode : uint8_t { kRelOk = 0, kRelRefused = 1, kRelValue = 2, kRelFailed = 3,
                              // Here zero is success. The maps below also produce 6, 7 and 9,
                              // which have no name in this list.
                              kRelNoList = 4, kRelAttr = 5, kRelNoStorage = 8 };
constexpr uint32_t kExceptionRefused = 18, kExceptionValue = 10;
constexpr uint8_t kTrue = 0xF1;

// A table of code translations: `from` → `to`, everything else `otherwise`.
using Map = CodeMap;

// Lower builders' results as the constant and length builders report them.
const Map kLowerToBuilder{{{0, kBuilt}, {3, 1}, {6, 4}, {5, 5}, {10, kAttrMissing},
                           {11, kNotHandled}, {12, kNotAValue}, {14, kOutOfStorage},
                           {18, kNoTypeNumber}},
                          kOtherFailure};
// Builder results as relation codes (kinds 1 and 3; kind 2 adds 8 → 5).
const Map kBuilderToRelation{{{kBuilt, kRelOk}, {kNoTypeNumber, kRelNoList}, {kAttrMissing, kRelAttr},
                              {5, 6}, {4, 7}, {kOutOfStorage, kRelNoStorage}, {1, 9}},
                             kRelFailed};
// A result that isn't listed, such as kNotHandled or kNotAValue, falls through to kRelFailed, so a
// new builder result needs an entry here and in the map above to be told apart.
const Map kLengthToRelation{{{kBuilt, kRelOk}, {kNoTypeNumber, kRelNoList}, {kAttrMissing, kRelAttr},
                             {8, kRelAttr}, {5, 6}, {4, 7}, {kOutOfStorage, kRelNoStorage},
                             {1, 9}},
                            kRelFailed};

// Each pair is filled by CpbBuildClsOvrrd. Its second word is the variable that freeOverrides
// gives back; outside an array element both words stay zero.
struct Overrides {
  uint32_t source[2] = {0, 0}, target[2] = {0, 0};
};

// The address overrides of a pair inside an array element (none outside).
uint16_t overridesOf(const AidsEntry* target, const AidsEntry* source, uint32_t targetAddress,
                     uint32_t sourceAddress, uint32_t arrayContext, Overrides* o,
                     uint32_t* position) {
  // The source comes first, and a failure there returns before the target's override is begun.
  if (uint16_t r = CpbBuildClsOvrrd(source, sourceAddress, arrayContext, o->source, position))
    return r;
  return CpbBuildClsOvrrd(target, targetAddress, arrayContext, o->target, position);
}
// Frees the variables the overrides derived (source first).
bool freeOverrides(const AidsEntry* target, const AidsEntry* source, uint32_t arrayContext,
                   const Overrides& o) {
  // Variables are released in array context 1 alone, and for a side whose lBitOffset is not zero.
  // The other sides are left untouched, so this condition has to stay in step with when
  // CpbBuildClsOvrrd derives a variable.
  if (arrayContext != 1) return true;
  if (source->lBitOffset != 0 && CpbFreeVdObj(o.source[1])) return false;
  if (target->lBitOffset != 0 && CpbFreeVdObj(o.target[1])) return false;
  return true;
}

// Copies `bits` of a source operand into the target through the copy tail.
uint16_t copyInto(const AidsEntry* target, const CpbOperandDescriptor& source, uint32_t bits,
                  linsrch_list* table, uint32_t* position) {
  // Slot 0 holds the source and slot 2 its length. The target is passed beside the array, and
  // CpbBuildAsisCpy reads it back from slot 1 after the same call.
  CpbOperandDescriptor copy[4] = {source, {}, {}, {}};
  uint32_t at = 0;
  // The copy takes its length as an operand, not as a number, so the bit count is first stored as
  // a constant and then referred to by its position.
  if (uint16_t r = storeCd(&bits, 4, &at)) return r;
  copy[2] = cdOp(at);
  // A largest length of -1 means that none is given, the same start value that CpbBuildAsisCpy
  // uses.
  return CpbBuildTgtLenAndCpy(target, nullptr, -1, table, copy, position);
}

// A 32-bit source value into the target.
uint16_t numberInto(const AidsEntry* target, const CpbOperandDescriptor& value, bool constant,
                    int32_t constantValue, const CpbOperandDescriptor* report,
                    int32_t reportBits, linsrch_list* table, uint32_t* position) {
  // An ASIS target takes the 32 bits unchanged, an enumeration has its own conversion, and the
  // remaining types go through the general conversion as a binary source of 32 bits.
  uint16_t type = classOf(target->pFld);
  CpbOperandDescriptor out{};
  if (type == kAsis) return copyInto(target, value, 32, table, position);
  if (type == kEnumeration) {
    // The enumeration conversion gets a zeroed descriptor when the caller has no source field to
    // report, so it is not handed a null pointer for it.
    CpbOperandDescriptor none{};
    return CpbBuildLong2EnumCnv(target, nullptr, &value, constant ? 1 : 0, constantValue,
                                report ? report : &none, reportBits, table, &out, position);
  }
  return CpbBuildAny2AidsCnv(target, nullptr, kBinary, &value, 32, 0, 0, nullptr, table, &out,
                             position);
}

// The first attribute's integer of a named constant (its CCSID or LENGTH).
bool firstAttribute(const uint8_t* constant, int32_t* v) {
  // Just the head of the attribute chain is looked at, and *v is written on success alone, so a
  // caller's default survives a failure.
  const uint8_t* first = constant ? follow(constant, kFAttrs) : nullptr;
  const uint8_t* lit = nullptr;
  // The tests depend on their order: lit is null until CpbGetAttrValue has succeeded. The minimum
  // of 8 is the four bytes before the value plus the four bytes of the integer read below.
  if (!first || CpbGetAttrValue(classOf(first), first, &lit) || !lit || classOf(lit) != kLitInt ||
      lengthOf(lit) < 8)
    return false;
  *v = bytes::rdi32(lit + 4);
  return true;
}

}  // namespace

namespace {

// The relation of a constant, the length of a field or of a constant (kinds
// 1, 2, 3) into a field; any other kind cannot be built.
uint16_t constantRelation(const AidsEntry* target, const SourceDescriptor* source,
                          linsrch_list* table, uint32_t* codePosition) {
  // The node pointer is untyped and the kind alone decides the cast, so a kind that doesn't match
  // its node would read the wrong structure.
  switch (source->kind) {
    case 1:
      return kBuilderToRelation(
          CpbCns2Fld(static_cast<const uint8_t*>(source->node), target, table, codePosition));
    case 2:
      return kLengthToRelation(
          CpbLen2Fld(static_cast<const AidsEntry*>(source->node), target, table, codePosition));
    case 3:
      return kBuilderToRelation(
          CpbCnsLen2Fld(static_cast<const uint8_t*>(source->node), target, table, codePosition));
    default:
      return kRelFailed;
  }
}

// Fits the ASIS relation to the builders' common signature. That relation has no use for the
// communication area, so the parameter is dropped.
uint16_t asisBuilder(const AidsEntry* target, const SourceDescriptor* source, uint32_t t,
                     uint32_t s, uint32_t context, linsrch_list* table, void*,
                     uint32_t* position) {
  return CpbBuildAsisRelation(target, source, t, s, context, table, position);
}
// The array builder takes the context and both addresses by pointer. They point to this function's
// own parameters, so what it writes there does not reach the caller.
uint16_t arrayBuilder(const AidsEntry* target, const SourceDescriptor* source, uint32_t t,
                      uint32_t s, uint32_t context, linsrch_list* table, void* area,
                      uint32_t* position) {
  return CpbBuildArrayRelation(const_cast<AidsEntry*>(target), source, table, area, &context, &t,
                               &s, position);
}

}  // namespace

extern "C" {

// The table is static, so the pointer stays valid and must not be freed. Its entries are
// positional and follow the member order of CpbRelationBuilders; the last two are null.
const CpbRelationBuilders* CpbFieldRelationBuilders(void) {
  static const CpbRelationBuilders table{CpbBuildFieldRelation, asisBuilder,
                                         CpbBuildEnumerationRelation, arrayBuilder, nullptr,
                                         nullptr};
  return &table;
}

// Works in three steps: derive the overrides, let the copy or the conversion builder do the work,
// then release the derived variables. The operand that the builder returns in out is not used
// further.
uint8_t CpbFld2Fld(const AidsEntry* target, const AidsEntry* source, uint32_t targetAddress,
                   uint32_t sourceAddress, uint32_t arrayContext, linsrch_list* table,
                   uint32_t* codePosition) {
  Overrides o;
  if (uint16_t r = overridesOf(target, source, targetAddress, sourceAddress, arrayContext, &o,
                               codePosition))
    return r == 14 ? kOutOfStorage : kOtherFailure;
  uint16_t type = classOf(source->pFld);
  CpbOperandDescriptor out{};
  // The source type alone picks the builder: bit strings, prefixed bit strings and booleans are
  // copied, and the rest are converted.
  uint16_t r = (type == kBit || type == kBitPre || type == kBoolean)
                   ? CpbBuildAidsCpy(o.source, o.target, source, target, table, &out, codePosition)
                   : CpbBuildAidsCnv(o.source, o.target, source, target, table, &out, codePosition);
  // This differs from kLowerToBuilder in two entries. A 2 becomes kRefusedPair, which
  // CpbBuildFieldRelation turns into an exception, and 12 has no entry and ends as kOtherFailure.
  static const Map kTranslate{{{2, kRefusedPair}, {3, 1}, {6, 4}, {5, 5}, {10, kAttrMissing},
                               {11, kNotHandled}, {14, kOutOfStorage}, {18, kNoTypeNumber}},
                              kOtherFailure};
  if (r) return kTranslate(r);
  // A failed release makes the whole assignment fail, even though its copy or conversion was
  // built.
  return freeOverrides(target, source, arrayContext, o) ? kBuilt : kOtherFailure;
}

// Follows a named constant down to its literal, then picks the copy or conversion by the literal's
// class and the target's type. The cases leave a lower builder's result in r, which is translated
// once at the end.
uint8_t CpbCns2Fld(const uint8_t* constant, const AidsEntry* target, linsrch_list* table,
                   uint32_t* codePosition) {
  const uint8_t* named = nullptr;
  const uint8_t* n = constant;
  // A constant may name another constant. nodeBound limits the steps, so a chain that leads back
  // to itself ends in kNotHandled instead of looping.
  uint32_t bound = n ? nodeBound(n) : 0, steps = 0;
  while (n && classOf(n) == kConstant) {
    if (++steps > bound) return kNotHandled;
    // After the loop this is the innermost constant, the one that holds the literal directly, and
    // its attributes are the ones read below. It stays null when the literal was passed without a
    // constant.
    named = n;
    n = follow(n, kFCnsValue);
  }
  if (!n || !target || !target->pFld) return kNotHandled;
  uint16_t type = classOf(target->pFld);
  // The data of a literal begins four bytes into its node: a node length of 10 leaves 6 bytes. A
  // length below 4 gives 0 instead of wrapping round.
  uint32_t bytesOfLiteral = lengthOf(n) >= 4 ? lengthOf(n) - 4u : 0;
  CpbOperandDescriptor source = litOp(n + 4, bytesOfLiteral);
  uint16_t r = 0;
  switch (classOf(n)) {
    case kLitInt: {
      if (bytesOfLiteral < 4) return kNotHandled;
      source = litOp(n + 4, 4);
      // The number goes along both as an operand and as a value, since the enumeration conversion
      // is told when its source is known while the plan is built.
      r = numberInto(target, source, true, bytes::rdi32(n + 4), nullptr, 32, table, codePosition);
      break;
    }
    case kLitChar: case kLitEh: {
      // A literal without a CCSID of its own names none (0).
      int32_t ccsid = 0;
      // Asking for the attribute chain first separates two cases: without attributes the CCSID
      // stays 0, while a chain whose first attribute has no readable integer is an error.
      if (named && follow(named, kFAttrs) && !firstAttribute(named, &ccsid)) return kAttrMissing;
      if (bytesOfLiteral == 0) return kNotHandled;
      uint32_t bits = 8 * bytesOfLiteral;
      // An ASIS target takes the bytes as they are, so the CCSID plays no part in this branch.
      if (type == kAsis) {
        r = copyInto(target, source, bits, table, codePosition);
      } else {
        CpbCcsidResult c{};
        c.ccsid = ccsid;
        CpbOperandDescriptor out{};
        r = CpbBuildAny2AidsCnv(target, nullptr, kChar, &source, bits, 0, 0, &c, table, &out,
                                codePosition);
        // For character literals 12 is reported as kNotHandled. Left as 12, it would come out of
        // kLowerToBuilder as kNotAValue.
        if (r == 12) r = 11;
      }
      break;
    }
    case kLitBit: case kLitHex: {
      int32_t length = 0;
      // The length attribute is required here, because the bytes of the literal don't tell how
      // many bits of the last one count. A literal without a constant has no attributes and is
      // refused as well.
      if (!firstAttribute(named, &length) || length <= 0) return kAttrMissing;
      // A hexadecimal digit counts four bits: a length of 3 gives 12 bits, which fit in 2 literal
      // bytes. The 64-bit product keeps a large length from overflowing before the test below.
      uint64_t bits = uint64_t(length) * (classOf(n) == kLitHex ? 4 : 1);
      // A length beyond the stored bytes would make the copy read past the end of the literal.
      if (bits > uint64_t{8} * bytesOfLiteral) return kNotHandled;
      if (type == kCharSfx) {
        CpbOperandDescriptor out{};
        r = CpbBuildAny2AidsCnv(target, nullptr, kAsis, &source, static_cast<uint32_t>(bits), 0,
                                0, nullptr, table, &out, codePosition);
      } else {
        r = copyInto(target, source, static_cast<uint32_t>(bits), table, codePosition);
      }
      break;
    }
    case kLitBool: {
      if (bytesOfLiteral < 1) return kNotHandled;
      // The truth value alone, in the lowest bit of a byte.
      static const uint8_t truth[2] = {0, 1};
      // A byte other than kTrue counts as false. The pointer leads into a static array, so it
      // stays valid after the return.
      const uint8_t* value = &truth[n[4] == kTrue ? 1 : 0];
      // A target that isn't boolean receives a whole byte with the value 0 or 1.
      if (type != kBoolean) {
        r = copyInto(target, litOp(value, 1), 8, table, codePosition);
        break;
      }
      const uint8_t* reversed = nullptr;
      const uint8_t* length = nullptr;
      // The two attributes just have to be present; their values are not read here.
      if (CpbGetAidsAttrValue(target, kBytRvs, &reversed) || !reversed ||
          CpbGetAidsAttrValue(target, kLengthA, &length) || !length)
        return kAttrMissing;
      uint32_t bit = 0;
      if (truthBit(target, &bit)) return kAttrMissing;
      CpbOperandDescriptor copy[4] = {};
      // Start bit 7 selects the last bit of the truth byte, so 0x01 supplies a 1 and 0x00 a 0.
      CpbFillOperand(copy, 0, 0, value, 1, 0, 0, 0, 7, ops::kCd);
      if (uint16_t a = fieldOperand(target, nullptr, false, &copy[1], codePosition))
        return a == kNoStorage ? kOutOfStorage : kOtherFailure;
      // Moves the target operand on to the bit that truthBit found. With a length of one bit, the
      // copy leaves the rest of the boolean field as it was.
      if (uint16_t a = advance(&copy[1], bit, codePosition)) return kLowerToBuilder(a);
      static const int32_t one = 1;
      copy[2] = copy[3] = litOp(&one);
      r = emitOp(copy, ops::kCOPY, codePosition);
      break;
    }
    default:
      return kNotHandled;
  }
  return kLowerToBuilder(r);
}

// The length of a constant is known while the plan is built, so it is stored as a constant and
// assigned like an integer literal.
uint8_t CpbCnsLen2Fld(const uint8_t* constant, const AidsEntry* target, linsrch_list* table,
                      uint32_t* codePosition) {
  int32_t length = 0;
  if (CpbCalcCnsLen(constant, &length)) return kOtherFailure;
  if (!target || !target->pFld) return kNotHandled;
  uint32_t at = 0;
  if (uint16_t r = storeCd(&length, 4, &at)) return kLowerToBuilder(r);
  return kLowerToBuilder(
      numberInto(target, cdOp(at), true, length, nullptr, 32, table, codePosition));
}

uint8_t CpbLen2Fld(const AidsEntry* source, const AidsEntry* target, linsrch_list* table,
                   uint32_t* codePosition) {
  if (!source || !target || !target->pFld) return kNotHandled;
  uint32_t variable = 0;
  int32_t value = 0;
  // Result 1 puts a fixed length into value, and result 2 leaves a run-time length in variable.
  // Other results are failures.
  uint8_t l = CpbCalcIdLength(const_cast<AidsEntry*>(source), 4, 0, table, &variable, &value);
  static const Map kLength{{{3, 1}, {4, 4}, {5, 5}, {6, kNoTypeNumber}, {7, 8}, {10, 8},
                            {8, kOutOfStorage}},
                           kOtherFailure};
  if (l != 1 && l != 2) return kLength(l);
  CpbOperandDescriptor operand{};
  if (l == 1) {
    uint32_t at = 0;
    if (uint16_t r = storeCd(&value, 4, &at)) return kLowerToBuilder(r);
    operand = cdOp(at);
  } else {
    operand = varOp(variable);
  }
  CpbOperandDescriptor report{};
  // Just the enumeration conversion uses the source's address, so it isn't worked out for other
  // targets. For a source in no plan piece, CpbGetFldAdr would also ask for a place in the
  // variable work space.
  if (classOf(target->pFld) == kEnumeration)
    if (uint16_t r = CpbGetFldAdr(source, &report)) return r == 1 ? kOutOfStorage : kOtherFailure;
  // The value counts as known when l is 1; otherwise the operand refers to the run-time variable.
  return kLowerToBuilder(numberInto(target, operand, l == 1, value, &report,
                                    source->lMinBitLength, table, codePosition));
}

uint16_t CpbBuildFieldRelation(const AidsEntry* target, const SourceDescriptor* source,
                               uint32_t targetAddress, uint32_t sourceAddress,
                               uint32_t arrayContext, linsrch_list* table, void* area,
                               uint32_t* codePosition) {
  if (!source || !source->node) return kRelFailed;
  switch (source->kind) {
    case 0: {
      uint8_t r = CpbFld2Fld(target, static_cast<const AidsEntry*>(source->node), targetAddress,
                             sourceAddress, arrayContext, table, codePosition);
      // A refused pair is caught before the map, which has no entry for it and would report
      // kRelFailed. The communication area is filled first, so the exception is there when the
      // caller sees kRelRefused.
      if (r == kRefusedPair) {
        CpbFillAdlCommArea(kExceptionRefused, target, source, area);
        return kRelRefused;
      }
      return kBuilderToRelation(r);
    }
    default:
      return constantRelation(target, source, table, codePosition);
  }
}

// ---- ASIS relation ----

uint16_t CpbBuildAsisCpy(const uint32_t* sourceOverride, const uint32_t* targetOverride,
                         const AidsEntry* source, const AidsEntry* target, linsrch_list* table,
                         CpbOperandDescriptor* targetOperand, uint32_t* codePosition) {
  uint16_t type = classOf(source->pFld);
  CpbOperandDescriptor copy[4] = {};
  // Stays -1 as long as no upper limit of the source length is known.
  int32_t largest = -1;
  // For the two prefixed types the operand starts at the data behind the prefix, and the length is
  // fetched separately in the switch.
  bool behindPrefix = type == kBitPre || type == kCharPre;
  if (uint16_t r = fieldOperand(source, sourceOverride, behindPrefix, &copy[0], codePosition))
    return r;
  // Has a run-time length checked and keeps the limit it reports. A reported 0 leaves largest
  // unchanged.
  auto check = [&](const CpbOperandDescriptor& length, uint16_t unit) -> uint16_t {
    uint32_t l = 0;
    uint16_t r = CpbCheckLen(source, &length, unit, sourceOverride, source, &l, codePosition);
    if (!r && l) largest = static_cast<int32_t>(l);
    return r;
  };
  // Takes a length known while the plan is built, which is also its own largest value. Negative
  // lengths and those above INT32_MAX are refused, as the stored constant is a signed 32-bit
  // number.
  auto literal = [&](int64_t bits) -> uint16_t {
    if (bits < 0 || bits > INT32_MAX) return kMissingAttr;
    int32_t v = static_cast<int32_t>(bits);
    uint32_t at = 0;
    if (uint16_t r = storeCd(&v, 4, &at)) return r;
    copy[2] = cdOp(at);
    largest = v;
    return 0;
  };
  switch (type) {
    case kAsis: case kBit: {
      AidsEntry* referenced = nullptr;
      uint32_t ov[2] = {0, 0}, runTime = 0, sized = 0, value = 0;
      uint16_t r = CpbGetLenAttr(source, kSelBits, 1, 1, table, &referenced, ov, &runTime, &sized,
                                 &value, &copy[2], codePosition);
      if (r == 1) return kMissingAttr;
      if (r) return r;
      // Three outcomes are possible: a fixed length arrives in value, a run-time length arrives in
      // copy[2] and is checked here, and a run-time length with sized set is used without this
      // check.
      if (!runTime) {
        if (uint16_t c = literal(value)) return c;
      } else if (!sized) {
        if (uint16_t c = check(copy[2], 1)) return c;
      }
      break;
    }
    case kBitPre:
      if (uint16_t r = CpbBuildPrefix2LongCnv(source, sourceOverride, 0, &copy[2], codePosition))
        return r;
      if (uint16_t r = check(copy[2], 1)) return r;
      break;
    case kBoolean: case kBinary: case kFloat: case kPacked: case kZoned: case kEnumeration:
      if (uint16_t r = literal(source->lBitLength)) return r;
      break;
    case kChar: case kCharPre: case kArray: case kCase: case kSequence: {
      // The current length in bits (a CHAR's run-time length is checked by
      // the length computation itself).
      uint32_t variable = 0;
      int32_t value = 0;
      uint8_t l = CpbCalcIdLength(const_cast<AidsEntry*>(source), 12, 0, table, &variable, &value);
      // The codes pass through three maps. A length result of 6 becomes 18 here, 9 in CpbAsisFld
      // and 4, kRelNoList, in CpbBuildAsisRelation. A change in one map has to be followed through
      // the others.
      static const Map kLength{{{3, 3}, {4, 6}, {5, 5}, {6, 18}, {7, 10}, {10, 10}, {8, 14}}, 13};
      if (l == 1) {
        if (uint16_t r = literal(value)) return r;
      } else if (l == 2) {
        copy[2] = varOp(variable);
      } else {
        return kLength(l);
      }
      break;
    }
    // A kCharSfx source has no case above, because CpbAsisFld sends it to the conversion builder.
    default:
      return kBitsType;
  }
  if (uint16_t r = CpbBuildTgtLenAndCpy(target, targetOverride, largest, table, copy,
                                        codePosition))
    return r;
  *targetOperand = copy[1];
  return 0;
}

// Success is 10 here, and 0 is one of the failures. CpbBuildAsisRelation turns these numbers into
// relation codes.
uint8_t CpbAsisFld(const AidsEntry* target, const AidsEntry* source, uint32_t targetAddress,
                   uint32_t sourceAddress, uint32_t arrayContext, linsrch_list* table,
                   uint32_t* codePosition) {
  Overrides o;
  // These translations match kTranslate below, so a cause gets the same code whether the override
  // or the builder met it.
  if (uint16_t r = overridesOf(target, source, targetAddress, sourceAddress, arrayContext, &o,
                               codePosition))
    return r == 18 ? 9 : r == 10 ? 5 : r == 14 ? 7 : 8;
  CpbOperandDescriptor out{};
  // A suffixed string on either side is enough to choose the conversion instead of the plain copy.
  bool suffix = classOf(source->pFld) == kCharSfx || classOf(target->pFld) == kCharSfx;
  uint16_t r = suffix
                   ? CpbBuildAidsCnv(o.source, o.target, source, target, table, &out, codePosition)
                   : CpbBuildAsisCpy(o.source, o.target, source, target, table, &out, codePosition);
  static const Map kTranslate{{{18, 9}, {11, 6}, {10, 5}, {14, 7}, {3, 0}, {5, 4}, {6, 3}}, 8};
  if (r) return kTranslate(r);
  return freeOverrides(target, source, arrayContext, o) ? 10 : 8;
}

uint16_t CpbBuildAsisRelation(const AidsEntry* target, const SourceDescriptor* source,
                              uint32_t targetAddress, uint32_t sourceAddress,
                              uint32_t arrayContext, linsrch_list* table, uint32_t* codePosition) {
  if (!source || !source->node || !target || !target->pFld) return kRelFailed;
  switch (source->kind) {
    case 0: {
      // Results 6 and 8 are not listed and become kRelFailed.
      static const Map kAsis{{{10, 0}, {9, 4}, {5, 5}, {4, 6}, {3, 7}, {7, 8}, {0, 9}}, kRelFailed};
      return kAsis(CpbAsisFld(target, static_cast<const AidsEntry*>(source->node), targetAddress,
                              sourceAddress, arrayContext, table, codePosition));
    }
    // Constants and lengths take the same path as in the field relation, so both relations report
    // the same codes for them.
    default:
      return constantRelation(target, source, table, codePosition);
  }
}

}  // extern "C"
