// The builders that move one value into one field when a plan runs: a
// conversion between two declared fields (or a plain copy when both have the
// same representation), a bit copy between fields without a converter, and
// conversions between a declared field and an internal value the plan holds
// (a 32-bit number, a character string, a bit string).
#include <cstdlib>
#include <cstring>

#include "bytes.h"
#include "lcf_internal.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;
namespace ops = cnvplnspc;

enum : uint16_t {
  kForm = 0x3024, kBytRvs = 0x3028, kLengthA = 0x302B, kComplexA = 0x302C, kCnstr = 0x302D,
  kCcsid = 0x3034, kMaxAlc = 0x303E, kPrecision = 0x3041, kRadix = 0x3043, kScaleA = 0x3044,
  kSgnLoc = 0x3046, kSgnMns = 0x3047, kSgnPls = 0x3048, kSgnUns = 0x3049, kSigned = 0x304A,
  kZoneNc = 0x3051, kHigh = 0x3060, kLow = 0x3061, kUnitLen = 0x300C, kQlfId = 0x304E,
};
// Bits of the selector handed to CpbGetLenAttr and CpbGetMaxlenAttr. A result asked for with
// kSelBits goes straight into a COPY length, while one asked for with kSelUnits is first
// multiplied by the unit length.
enum : uint16_t { kSelBits = 1, kSelUnits = 4, kSelNoPrefix = 8 };
// kComplexSource reports a complex source whose receiver is not complex. kNoCharDefault reports
// that a CHAR field with both bounds held at run time has no DEFAULT for LOW to start from.
enum ConvertResult : uint16_t { kComplexSource = 2, kNoCharDefault = 15 };
constexpr uint8_t kTrue = 0xF1;
// Goes in the last CNV operand, where a conversion from a declared field gives that field's bit
// length, when the source is an internal value with no field behind it.
constexpr int32_t kNoSourceField = -3;

bool isChar(uint16_t c) { return c == kChar || c == kCharPre || c == kCharSfx; }
// Gives 0 for a null entry or one without a field node, so the type tests and switches that use it
// take their refusing branch instead of reading through null.
uint16_t typeOf(const AidsEntry* e) { return e && e->pFld ? classOf(e->pFld) : 0; }

// The return value says whether the attribute was found, and its truth comes back through v. On
// false, v keeps what the caller put there, so callers can tell "missing" from "no".
bool boolAttr(const AidsEntry* e, uint16_t cls, bool* v) {
  const uint8_t* value = nullptr;
  if (CpbGetAidsAttrValue(e, cls, &value) || !value) return false;
  *v = *value == kTrue;
  return true;
}
// Reads four bytes of the attribute's value. As with boolAttr, v is untouched when the result is
// false, so a caller's starting value survives.
bool intAttr(const AidsEntry* e, uint16_t cls, int32_t* v) {
  const uint8_t* value = nullptr;
  if (CpbGetAidsAttrValue(e, cls, &value) || !value) return false;
  *v = bytes::rdi32(value);
  return true;
}

// Puts the number into the plan's constant data and returns an operand that names its offset.
// Unlike litOp, which takes an address, the operand stays usable after the variable behind v is
// gone.
uint16_t constOp(int32_t v, CpbOperandDescriptor* out) {
  uint32_t at = 0;
  if (uint16_t r = storeCd(&v, 4, &at)) return r;
  *out = cdOp(at);
  return 0;
}
// Describes a signed 32-bit number. Radix 10 gets precision 9, since 999,999,999 is the largest
// run of nines that fits in 31 bits; any other radix, including the 0 that callers pass, becomes
// radix 2 with precision 31.
void binaryList(uint8_t* l, int32_t scale, uint32_t radix) {
  using namespace lcf::bn;
  std::memset(l, 0, kSize);
  bytes::wr32(l + BYTRVS, 1);
  bytes::wr32(l + SIZE, 32);
  bytes::wr32(l + PRECISION, radix == 10 ? 9 : 31);
  bytes::wr32(l + RADIX, radix == 10 ? 10 : 2);
  bytes::wri32(l + SCALE, scale);
  bytes::wr32(l + SGNCNV, 1);
  bytes::wr32(l + SIGNED, 1);
}

// The list of an internal 32-bit number: the standard one is stored once.
uint16_t binaryListAt(int32_t scale, uint32_t radix, uint32_t* offset) {
  uint8_t l[lcf::bn::kSize];
  bool standard = scale == 0 && radix != 10;
  // Offset 0 means the standard list has not been stored yet. Lists with a scale or with radix 10
  // bypass this shared offset and are stored anew at each call.
  if (standard && ulBinAttrLst_Offset != 0) {
    *offset = ulBinAttrLst_Offset;
    return 0;
  }
  binaryList(l, scale, radix);
  if (uint16_t r = storeCd(l, sizeof l, offset)) return r;
  // Set only after storeCd has succeeded, so a failed store leaves the shared offset at 0 and the
  // next call tries again.
  if (standard) ulBinAttrLst_Offset = *offset;
  return 0;
}

// The list of an internal character string of n bits or bit string.
void internalList(uint16_t type, uint32_t bits, int32_t ccsid, uint8_t* l, uint32_t* size) {
  // A character string is described in 8-bit units and a bit string in 1-bit units. For 80 bits,
  // CHAR gets LOW 1, HIGH 10 and MAXLEN 10, while ASIS gets LENGTH and MAXLEN 80. The CHAR
  // division drops a remainder, so bits should be a multiple of 8.
  if (type == kChar) {
    namespace ch = lcf::ch;
    *size = ch::kSize;
    std::memset(l, 0, ch::kSize);
    lcf::put(l, ch::CCSID, ccsid);
    lcf::put(l, ch::HIGH, static_cast<int32_t>(bits / 8));
    lcf::put(l, ch::LOW, 1);
    lcf::put(l, ch::MAXALC, 1);
    lcf::put(l, ch::MAXLEN, static_cast<int32_t>(bits / 8));
    lcf::put(l, ch::UNITLEN, 8);
  } else {
    namespace as = lcf::as;
    *size = as::kSize;
    std::memset(l, 0, as::kSize);
    lcf::put(l, as::LENGTH, static_cast<int32_t>(bits));
    lcf::put(l, as::MAXALC, 1);
    lcf::put(l, as::MAXLEN, static_cast<int32_t>(bits));
    lcf::put(l, as::UNITLEN, 1);
  }
}

// Turns CpbPutCip's result into this builder's codes: 4 is lack of storage, and any other failure
// becomes kNoAddressResult.
uint16_t registerPair(const uint8_t* ci) {
  uint8_t r = CpbPutCip(ci);
  return r == 0 ? 0 : r == 4 ? kNoStorage : kNoAddressResult;
}

// The list operand of an internal value of `type` (BINARY, CHAR, ASIS). A
// run-time CCSID makes a copy the plan writes the CCSID into.
uint16_t internalListOperand(uint16_t type, uint32_t bits, int32_t scale, uint32_t radix,
                             const CpbCcsidResult* ccsid, uint8_t* ci, uint32_t side,
                             uint16_t otherType, CpbOperandDescriptor* list,
                             uint32_t* position) {
  // A BINARY value is always 32 bits wide and has no CCSID, so bits, ccsid, ci and side play no
  // part here.
  if (type == kBinary) {
    uint32_t at = 0;
    if (uint16_t r = binaryListAt(scale, radix, &at)) return r;
    *list = cdOp(at);
    return 0;
  }
  if (type != kChar && type != kAsis) return kNoListResult;
  // Three cases for a CHAR value: a CCSID known now goes into the list, one known at run time is
  // held as -1 until the plan fills it in, and a null ccsid gives 0. ASIS always uses 0.
  bool runTime = type == kChar && ccsid && ccsid->runTime;
  int32_t value = type == kChar && ccsid && !ccsid->runTime ? ccsid->ccsid : 0;
  if (runTime) value = -1;
  uint8_t l[lcf::ch::kSize];
  uint32_t size = 0;
  internalList(type, bits, value, l, &size);
  // ci holds two 8-byte halves, source first and target second. This fills the half of the
  // internal value, and the pair is registered only if the other half's CCSID is not -1. The
  // callers therefore have CpbBuildAttributeList handle the declared field with the same ci before
  // they come here.
  if (type == kChar && !runTime && isChar(otherType)) {
    uint8_t* half = ci + (side == 1 ? 0 : 8);
    bytes::wri32(half, value);
    bytes::wr32(half + 4, side == 1 ? 0 : 2);
    if (bytes::rdi32(ci + (side == 1 ? 8 : 0)) != -1)
      if (uint16_t r = registerPair(ci)) return r;
  }
  uint32_t at = 0;
  if (uint16_t r = storeCd(l, size, &at)) return r;
  *list = cdOp(at);
  // The constant data cannot take a value at run time, so the plan copies the list into a work
  // variable and then moves the CCSID over the -1. The MOV has to follow the COPY, which would
  // otherwise put the -1 back.
  if (!runTime) return 0;
  uint32_t v = 0;
  if (uint16_t r = allocVar(size, &v)) return r;
  // Only a CHAR list reaches this point, so its size in bits serves as both the source and the
  // target length of the COPY.
  static const int32_t bits224 = lcf::ch::kSize * 8;
  CpbOperandDescriptor copy[4] = {cdOp(at), varOp(v), litOp(&bits224), litOp(&bits224)};
  if (uint16_t r = emitOp(copy, ops::kCOPY, position)) return r;
  CpbOperandDescriptor mov[2] = {ccsid->operand, varOp(v + lcf::ch::CCSID)};
  if (uint16_t r = emitOp(mov, ops::kMOV, position)) return r;
  *list = varOp(v);
  return 0;
}

// Writes each target length item: into the target's prefix when it names the
// target itself, else converted into its field. Frees the items.
uint16_t writeItems(const AidsEntry* target, const uint32_t* targetOverride,
                    TargetLengthItem* items, uint16_t count, linsrch_list* table,
                    uint32_t* position) {
  // The loop stops at the first failure but still falls through to the free below. Ownership of
  // items passes to this function on success and on failure, so callers must not touch them
  // afterwards.
  uint16_t result = 0;
  for (uint16_t i = 0; i < count && result == 0; ++i) {
    const TargetLengthItem& it = items[i];
    // The comparison is by entry address. A length that belongs to the target itself goes into its
    // prefix through targetOverride; one held in another field carries its own address override.
    if (it.receiver == target) {
      result = CpbBuildLong2PrefixCnv(target, targetOverride, &it.value, position);
    } else {
      // This can nest: converting into the receiver builds that field's own attribute list, and
      // any items it yields come back through writeItems. The operand returned in out is not
      // needed.
      CpbOperandDescriptor out{};
      result = CpbBuildAny2AidsCnv(it.receiver, it.addressOverride, kBinary, &it.value, 32, 0, 0,
                                   nullptr, table, &out, position);
    }
  }
  std::free(items);
  return result;
}

// The attributes whose equality makes a conversion a plain copy.
uint16_t sameRepresentation(const AidsEntry* s, const AidsEntry* t, bool* same) {
  *same = false;
  // Different types, different sizes or a size that is not positive give "not the same" with
  // result 0. That is no error; it sends the caller on to a CNV.
  uint16_t type = typeOf(s);
  if (type != typeOf(t) || s->lBitLength != t->lBitLength || s->lBitLength <= 0) return 0;
  uint16_t failed = 0;
  // A failed comparison is remembered in failed and makes this and later tests false, so the
  // switch can be written as plain conditions. The code is looked at once, after the switch.
  auto eq = [&](uint16_t cls) {
    uint32_t equal = 0;
    if (failed) return false;
    if (CpbCheckEqualAttr(s, t, cls, &equal)) {
      failed = kNoAddressResult;
      return false;
    }
    return equal != 0;
  };
  auto all = [&](std::initializer_list<uint16_t> classes) {
    for (uint16_t c : classes)
      if (!eq(c)) return false;
    return true;
  };
  // How a field takes its sign codes: 1 unsigned code, 2 minus/plus codes.
  auto signForm = [](const AidsEntry* e) {
    // The field's own attributes are walked before CpbSearchAttr, which can also find a DEFAULT. A
    // field that names minus or plus codes itself is thus not taken for form 1 because a DEFAULT
    // supplies the unsigned code. Among its own attributes the first match decides.
    const uint8_t* a = nullptr;
    for (const uint8_t* n = e->pAttr; n; n = follow(n, kFNext)) {
      if (classOf(n) == kSgnUns) return 1;
      if (classOf(n) == kSgnMns || classOf(n) == kSgnPls) return 2;
    }
    if (CpbSearchAttr(e, kSgnUns, &a) == 0) return 1;
    if (CpbSearchAttr(e, kSgnMns, &a) == 0) return 2;
    return 0;
  };
  bool sSigned = false;
  switch (type) {
    case kBinary:
      *same = all({kBytRvs, kComplexA, kSigned, kScaleA, kRadix});
      // Two binary fields of equal size may still differ in CNSTR or PRECISION. A copy is allowed
      // then if the target is known not to be constrained: with precision 15 going into precision
      // 31 in 32 bits, the bits are the same. A missing attribute leaves cnstr true and so keeps
      // the conversion.
      if (*same && !all({kCnstr, kPrecision})) {
        bool cnstr = true;
        *same = !failed && boolAttr(t, kCnstr, &cnstr) && !cnstr;
      }
      break;
    case kFloat:
      *same = all({kBytRvs, kComplexA, kForm});
      break;
    case kPacked:
      *same = all({kComplexA, kCnstr, kPrecision, kScaleA, kSigned});
      // For an unsigned field the attributes compared so far are enough. A signed one also has to
      // agree on where the sign is and which codes express it, or a copy would carry over codes
      // the target does not use.
      if (!*same || !boolAttr(s, kSigned, &sSigned) || !sSigned) break;
      {
        // Starts at -1, so that an unread location cannot pass for location 0, the one for which a
        // packed copy is accepted.
        int32_t loc = -1;
        int form = signForm(s);
        *same = all({kSgnLoc}) && intAttr(s, kSgnLoc, &loc) && loc == 0 && form != 0 &&
                form == signForm(t) && (form == 1 ? all({kSgnUns}) : all({kSgnPls, kSgnMns}));
      }
      break;
    case kZoned:
      *same = all({kZoneNc, kComplexA, kCnstr, kPrecision, kScaleA, kSigned});
      // As for packed data, but the extra test depends on the sign's location: 3 and 4 need equal
      // CCSIDs, 1 and 2 need equal plus and minus codes, and any other location means a
      // conversion.
      if (!*same || !boolAttr(s, kSigned, &sSigned) || !sSigned) break;
      {
        int32_t loc = 0;
        *same = all({kSgnLoc}) && intAttr(s, kSgnLoc, &loc) &&
                ((loc == 3 || loc == 4)   ? all({kCcsid})
                 : (loc == 1 || loc == 2) ? all({kSgnPls, kSgnMns})
                                          : false);
      }
      break;
    // The remaining types, character and bit strings among them, keep same at false and are always
    // converted, even between identical declarations.
    default:
      break;
  }
  if (failed) {
    *same = false;
    return failed;
  }
  return 0;
}

// Writes a 32-bit value into a field that holds a length.
uint16_t writeLength(const AidsEntry* field, const uint32_t* override,
                     const CpbOperandDescriptor& value, linsrch_list* table, uint32_t* position) {
  // Passes the value as a 32-bit BINARY with scale 0, so the length field may have any type the
  // conversion accepts. The operand that comes back is dropped.
  CpbOperandDescriptor out{};
  return CpbBuildAny2AidsCnv(field, override, kBinary, &value, 32, 0, 0, nullptr, table, &out,
                             position);
}

// A run-time length-like attribute of a target: the field that holds it.
struct Held {
  // While runTime is false, value holds the number and field stays unused. When it is true, field
  // and override say where the attribute must be written back.
  bool runTime = false;
  int32_t value = 0;
  AidsEntry* field = nullptr;
  uint32_t override[2] = {0, 0};
  CpbOperandDescriptor operand{};
};

uint16_t heldAttr(const AidsEntry* e, uint16_t cls, linsrch_list* table, Held* h,
                  uint32_t* position) {
  const uint8_t* attr = nullptr;
  if (CpbSearchAttr(e, cls, &attr)) return kMissingAttr;
  uint32_t runTime = 0, value = 0;
  if (uint16_t r = CpbGetVarAttr(e, 0, attr, 0, table, &h->field, h->override, &runTime, &value,
                                 &h->operand, position))
    return r;
  h->runTime = runTime != 0;
  h->value = static_cast<int32_t>(value);
  return 0;
}

// Which of LENGTH and HIGH/LOW a CHAR field's own attributes show first.
bool highLowFirst(const AidsEntry* e) {
  // The walk gives up after nodeBound steps, so a chain that loops cannot hang the build. A field
  // without any of these attributes yields false, which makes the caller try LENGTH first.
  uint32_t bound = e->pAttr ? nodeBound(e->pAttr) : 0, steps = 0;
  for (const uint8_t* a = e->pAttr; a; a = follow(a, kFNext)) {
    if (++steps > bound) break;
    if (classOf(a) == kLengthA) return false;
    if (classOf(a) == kHigh || classOf(a) == kLow) return true;
  }
  return false;
}

}  // namespace

namespace cpb {

// Folds one step of the builder's arithmetic; a folded literal is stored in
// the constant data so the operand outlives this call.
uint16_t fold(uint16_t opcode, const CpbOperandDescriptor& a, const CpbOperandDescriptor& b,
               CpbOperandDescriptor* out, uint32_t* position) {
  uint32_t cell = 0;
  // The result is built in a local and stored into out last, so out may be the same object as a or
  // b. CpbBuildTgtLenAndCpy relies on this when it folds units into units.
  CpbOperandDescriptor result{};
  if (uint16_t r = CpbBuildCPResult(opcode, &a, &b, &result, &cell, position)) return r;
  // A constant result that is not placed has its number only in cell, which ends with this call.
  // It is copied into the constant data and the operand is replaced by one that names the copy.
  if (opClass(result) == ops::kCd && !result.placed) {
    uint32_t at = 0;
    if (uint16_t r = storeCd(&cell, 4, &at)) return r;
    result = cdOp(at);
  }
  *out = result;
  return 0;
}
// A bit position further into a field: direct operands move their offset;
// an indirect one gets a derived address variable.
uint16_t advance(CpbOperandDescriptor* d, uint32_t bits, uint32_t* position) {
  if (bits == 0) return 0;
  // Bit 0 of the flags marks an indirect operand and bits 1 to 3 hold the bit offset. For a direct
  // operand at bit 5 moved by 7, the total is 12, so the byte offset grows by 1 and the bit offset
  // becomes 4.
  if (!(d->flags & 1)) {
    uint32_t total = ((d->flags >> 1) & 7) + bits;
    d->offset += total / 8;
    d->flags = static_cast<uint8_t>((d->flags & ~0x0E) | ((total % 8) << 1));
    return 0;
  }
  // An indirect operand's offset names the variable that holds the address, so adding to it would
  // select another variable. An entry with nothing but a bit offset makes CpbBuildClsOvrrd derive
  // a new address variable, returned in override[1].
  AidsEntry at{};
  at.lBitOffset = static_cast<int32_t>(bits);
  uint32_t override[2] = {0, 0};
  if (uint16_t r = CpbBuildClsOvrrd(&at, d->offset, 1, override, position)) return r;
  *d = varOp(override[1], true);
  return 0;
}

// The truth bit of a BOOLEAN field, from its start.
uint16_t truthBit(const AidsEntry* e, uint32_t* bit) {
  // The truth bit is the low-order bit of the whole value. In a 16-bit field that is bit 15, or
  // bit 7 when the bytes are reversed and the low-order byte comes first.
  bool reversed = false;
  int32_t length = 0;
  if (!boolAttr(e, kBytRvs, &reversed) || !intAttr(e, kLengthA, &length) || length <= 0)
    return kMissingAttr;
  *bit = reversed ? 7 : static_cast<uint32_t>(length - 1);
  return 0;
}

// An override is a pair: when its first word is 1, the second names a variable holding the field's
// address; otherwise, or when it is null, the declared address is used. With behindPrefix, a
// CHARPRE or BITPRE operand is moved past its length prefix to the data.
uint16_t fieldOperand(const AidsEntry* entry, const uint32_t* override, bool behindPrefix,
                      CpbOperandDescriptor* d, uint32_t* position) {
  if (override && override[0] == 1) {
    *d = varOp(override[1], true);
  } else if (uint16_t r = CpbGetFldAdr(entry, d)) {
    return r == 1 ? kNoStorage : kNoAddressResult;
  }
  uint16_t type = typeOf(entry);
  if (behindPrefix && (type == kCharPre || type == kBitPre))
    return CpbBuildPreFldAdr(entry, d, position);
  return 0;
}

// Success does not imply a piece. An entry without a plan piece name, or one for which the lookup
// gives 2 or 4, returns 0 with a null pointer, so callers must test the pointer as well as the
// result.
uint16_t pieceOfEntry(const AidsEntry* entry, PlanPiece** piece) {
  *piece = nullptr;
  if (!entry->pszPpName) return 0;
  uint8_t r = CpbGetNamedPp(entry->pszPpName, piece);
  if (r == 2 || r == 4) {
    *piece = nullptr;
    return 0;
  }
  return r ? kNoAddressResult : 0;
}

}  // namespace cpb

extern "C" {

// Fields of the same representation take one COPY and return early. Otherwise both attribute lists
// are built, the CCSID pair is registered, a CNV is emitted, and last come the length items that
// belong to the target.
uint16_t CpbBuildAidsCnv(const uint32_t* sourceOverride, const uint32_t* targetOverride,
                         const AidsEntry* source, const AidsEntry* target, linsrch_list* table,
                         CpbOperandDescriptor* targetOperand, uint32_t* codePosition) {
  if (!source || !target || !source->pFld || !target->pFld) return kNoListResult;
  CpbOperandDescriptor src{}, tgt{};
  if (uint16_t r = fieldOperand(source, sourceOverride, true, &src, codePosition)) return r;
  if (uint16_t r = fieldOperand(target, targetOverride, true, &tgt, codePosition)) return r;
  *targetOperand = tgt;
  bool same = false;
  if (uint16_t r = sameRepresentation(source, target, &same)) return r;
  const int32_t sourceBits = source->lBitLength;
  // Equal representation includes equal, positive size, so the source's bit length can stand for
  // both lengths.
  if (same) {
    CpbOperandDescriptor copy[4] = {src, tgt, litOp(&sourceBits), litOp(&sourceBits)};
    return emitOp(copy, ops::kCOPY, codePosition);
  }
  // The first 8 bytes are for the source and the last 8 for the target, each beginning with a
  // CCSID. Both attribute list calls share this buffer, and it is read only after the second.
  uint8_t ci[16] = {};
  CpbOperandDescriptor sourceList{}, targetList{};
  uint16_t count = 0;
  TargetLengthItem* items = nullptr;
  if (uint16_t r = CpbBuildAttributeList(source, sourceOverride,
                                         static_cast<uint32_t>(source->lBitOffset) % 8, ci, 1,
                                         table, &sourceList, &count, &items, codePosition))
    return r;
  // Length items are values still to be written into fields, which makes sense only for a target.
  // If the source yields any, they are freed and the build stops.
  if (count) {
    std::free(items);
    return kItemsReported;
  }
  if (uint16_t r = CpbBuildAttributeList(target, targetOverride,
                                         static_cast<uint32_t>(target->lBitOffset) % 8, ci, 0,
                                         table, &targetList, &count, &items, codePosition))
    return r;
  uint16_t result = 0;
  // A CCSID of -1 is not known until the plan runs, so a pair is registered only when both halves
  // are known now.
  if (isChar(typeOf(source)) && isChar(typeOf(target)) && bytes::rdi32(ci) != -1 &&
      bytes::rdi32(ci + 8) != -1)
    result = registerPair(ci);
  bool complex = false;
  // A complex source needs a complex target, as there is nowhere to put its second part. A source
  // that is not complex, or whose type has no such attribute, passes.
  if (!result && boolAttr(source, kComplexA, &complex) && complex) {
    bool targetComplex = false;
    if (!boolAttr(target, kComplexA, &targetComplex)) result = kMissingAttr;
    else if (!targetComplex) result = kComplexSource;
  }
  // From here to the CNV, errors are collected in result instead of returned, because items must
  // be freed on the way out.
  uint32_t sourceType = 0, targetType = 0;
  CpbOperandDescriptor st{}, tt{};
  if (!result) result = CpbBuildCnvDataType(typeOf(source), &st, &sourceType);
  if (!result) result = CpbBuildCnvDataType(typeOf(target), &tt, &targetType);
  if (!result) {
    CpbOperandDescriptor cnv[7] = {st, tt, src, tgt, sourceList, targetList, litOp(&sourceBits)};
    result = emitOp(cnv, ops::kCNV, codePosition);
  }
  if (result) {
    std::free(items);
    return result;
  }
  return writeItems(target, targetOverride, items, count, table, codePosition);
}

uint16_t CpbBuildAidsCpy(const uint32_t* sourceOverride, const uint32_t* targetOverride,
                         const AidsEntry* source, const AidsEntry* target, linsrch_list* table,
                         CpbOperandDescriptor* targetOperand, uint32_t* codePosition) {
  uint16_t type = typeOf(source);
  if (type != kBoolean && type != kBit && type != kBitPre) return kBitsType;
  CpbOperandDescriptor copy[4] = {};
  // Only the truth bit is copied, so the two fields may differ in length and byte order. Both
  // positions are worked out before any plan code is emitted. The operand handed back points at
  // the target's truth bit, not at the start of the field.
  if (type == kBoolean) {
    uint32_t sb = 0, tb = 0;
    if (uint16_t r = truthBit(source, &sb)) return r;
    if (uint16_t r = truthBit(target, &tb)) return r;
    if (uint16_t r = fieldOperand(source, sourceOverride, false, &copy[0], codePosition)) return r;
    if (uint16_t r = fieldOperand(target, targetOverride, false, &copy[1], codePosition)) return r;
    if (uint16_t r = advance(&copy[0], sb, codePosition)) return r;
    if (uint16_t r = advance(&copy[1], tb, codePosition)) return r;
    *targetOperand = copy[1];
    static const int32_t one = 1;
    copy[2] = copy[3] = litOp(&one);
    return emitOp(copy, ops::kCOPY, codePosition);
  }
  if (uint16_t r = fieldOperand(source, sourceOverride, true, &copy[0], codePosition)) return r;
  CpbOperandDescriptor length{};
  // Zero stands for "no upper limit known" and is passed on as -1, which keeps the MIN against the
  // target's maximum in the plan.
  uint32_t largest = 0;
  if (type == kBit) {
    AidsEntry* referenced = nullptr;
    uint32_t override[2] = {0, 0}, runTime = 0, sized = 0, value = 0;
    uint16_t r = CpbGetLenAttr(source, kSelBits, 0, 1, table, &referenced, override, &runTime,
                               &sized, &value, &length, codePosition);
    if (r == 1) return kMissingAttr;
    if (r) return r;
    // A fixed length is its own upper limit. A run-time length goes through CpbCheckLen, which
    // supplies the limit, unless sized is set; then largest stays 0.
    if (!runTime) {
      if (uint16_t c = constOp(static_cast<int32_t>(value), &length)) return c;
      largest = value;
    } else if (!sized) {
      if (uint16_t c = CpbCheckLen(source, &length, 1, sourceOverride, source, &largest,
                                   codePosition))
        return c;
    }
  } else {
    // BITPRE carries its length in its prefix, so the plan reads the prefix into a number and
    // checks it before it is used as a copy length.
    if (uint16_t r = CpbBuildPrefix2LongCnv(source, sourceOverride, 0, &length, codePosition))
      return r;
    if (uint16_t r = CpbCheckLen(source, &length, 1, sourceOverride, source, &largest,
                                 codePosition))
      return r;
  }
  // Slots 0 and 2, the source and its length in bits, are ready now. CpbBuildTgtLenAndCpy fills
  // slots 1 and 3 for the target and emits the COPY.
  copy[2] = length;
  if (uint16_t r = CpbBuildTgtLenAndCpy(target, targetOverride,
                                        largest ? static_cast<int32_t>(largest) : -1, table, copy,
                                        codePosition))
    return r;
  *targetOperand = copy[1];
  return 0;
}

uint16_t CpbBuildAny2AidsCnv(const AidsEntry* target, const uint32_t* targetOverride,
                             uint16_t internalType, const CpbOperandDescriptor* source,
                             uint32_t sourceBits, int32_t scale, uint32_t radix,
                             const CpbCcsidResult* ccsid, linsrch_list* table,
                             CpbOperandDescriptor* targetOperand, uint32_t* codePosition) {
  if (!target || !target->pFld) return kNoListResult;
  if (internalType != kBinary && internalType != kChar && internalType != kAsis)
    return kNoListResult;
  CpbOperandDescriptor tgt{};
  if (uint16_t r = fieldOperand(target, targetOverride, true, &tgt, codePosition)) return r;
  *targetOperand = tgt;
  // The internal forms hold a single number or string, so a complex target is refused before any
  // list is built.
  bool complex = false;
  if (boolAttr(target, kComplexA, &complex) && complex) return kBitsType;
  uint8_t ci[16] = {};
  CpbOperandDescriptor targetList{}, sourceList{};
  uint16_t count = 0;
  TargetLengthItem* items = nullptr;
  // The target's list comes first because internalListOperand looks at the target's half of ci
  // when it decides whether to register the CCSID pair.
  if (uint16_t r = CpbBuildAttributeList(target, targetOverride,
                                         static_cast<uint32_t>(target->lBitOffset) % 8, ci, 0,
                                         table, &targetList, &count, &items, codePosition))
    return r;
  uint32_t sourceNumber = 0, targetNumber = 0;
  CpbOperandDescriptor st{}, tt{};
  uint16_t result = internalListOperand(internalType, sourceBits, scale, radix, ccsid, ci, 1,
                                        typeOf(target), &sourceList, codePosition);
  if (!result) result = CpbBuildCnvDataType(internalType, &st, &sourceNumber);
  if (!result) result = CpbBuildCnvDataType(typeOf(target), &tt, &targetNumber);
  if (!result) {
    CpbOperandDescriptor cnv[7] = {st, tt, *source, tgt, sourceList, targetList,
                                   litOp(&kNoSourceField)};
    result = emitOp(cnv, ops::kCNV, codePosition);
  }
  // Once items exist they must be released on every path: here after a failure, or inside
  // writeItems.
  if (result) {
    std::free(items);
    return result;
  }
  return writeItems(target, targetOverride, items, count, table, codePosition);
}

// The reverse of CpbBuildAny2AidsCnv. CpbCheckPp uses it to turn a LENGTH or CCSID field into a
// number; with targetGiven 0 the work variable is created here and returned in target.
uint16_t CpbBuildAids2AnyCnv(const AidsEntry* source, const uint32_t* sourceOverride,
                             uint16_t internalType, uint32_t targetBits, int32_t scale,
                             uint32_t radix, const CpbCcsidResult* ccsid, linsrch_list* table,
                             uint32_t targetGiven, CpbOperandDescriptor* target,
                             uint32_t* codePosition) {
  if (!source || !source->pFld) return kNoListResult;
  if (internalType != kBinary && internalType != kChar && internalType != kAsis)
    return kNoListResult;
  CpbOperandDescriptor src{};
  if (uint16_t r = fieldOperand(source, sourceOverride, true, &src, codePosition)) return r;
  bool complex = false;
  if (boolAttr(source, kComplexA, &complex) && complex) return kComplexSource;
  uint8_t ci[16] = {};
  CpbOperandDescriptor sourceList{}, targetList{};
  uint16_t count = 0;
  TargetLengthItem* items = nullptr;
  if (uint16_t r = CpbBuildAttributeList(source, sourceOverride,
                                         static_cast<uint32_t>(source->lBitOffset) % 8, ci, 1,
                                         table, &sourceList, &count, &items, codePosition))
    return r;
  if (count) {
    std::free(items);
    return kItemsReported;
  }
  if (uint16_t r = internalListOperand(internalType, targetBits, scale, radix, ccsid, ci, 0,
                                       typeOf(source), &targetList, codePosition))
    return r;
  // BINARY takes 4 bytes and strings are rounded up to whole bytes, so 12 bits need 2. An empty
  // string still gets 1 byte, so no variable of size 0 is requested. When targetGiven is set,
  // target must already hold a usable operand.
  if (!targetGiven) {
    uint32_t size = internalType == kBinary ? 4 : (targetBits + 7) / 8;
    uint32_t v = 0;
    if (uint16_t r = allocVar(size ? size : 1, &v)) return r;
    *target = varOp(v);
  }
  uint32_t sourceNumber = 0, targetNumber = 0;
  CpbOperandDescriptor st{}, tt{};
  if (uint16_t r = CpbBuildCnvDataType(typeOf(source), &st, &sourceNumber)) return r;
  if (uint16_t r = CpbBuildCnvDataType(internalType, &tt, &targetNumber)) return r;
  const int32_t sourceBits = source->lBitLength;
  CpbOperandDescriptor cnv[7] = {st, tt, src, *target, sourceList, targetList, litOp(&sourceBits)};
  return emitOp(cnv, ops::kCNV, codePosition);
}

// Expects the source in copy[0] and its length in bits in copy[2]; fills copy[1] and copy[3],
// emits the COPY and then stores the length where the target keeps it. largestSource is the
// source's upper limit in bits, or negative when unknown.
uint16_t CpbBuildTgtLenAndCpy(const AidsEntry* target, const uint32_t* targetOverride,
                              int32_t largestSource, linsrch_list* table,
                              CpbOperandDescriptor* copy, uint32_t* codePosition) {
  uint16_t type = typeOf(target);
  uint32_t* pos = codePosition;
  if (uint16_t r = fieldOperand(target, targetOverride, true, &copy[1], pos)) return r;
  const CpbOperandDescriptor m = copy[2];
  auto emitCopy = [&]() { return emitOp(copy, ops::kCOPY, pos); };
  switch (type) {
    case kBoolean: case kBinary: case kFloat: case kPacked: case kZoned: case kEnumeration: {
      if (target->lBitLength <= 0) return kMissingAttr;
      if (uint16_t r = constOp(target->lBitLength, &copy[3])) return r;
      return emitCopy();
    }
    // These targets always receive their maximum size, whether it is a constant or worked out at
    // run time, and no length is written back.
    case kArray: case kCase: case kSequence: {
      uint32_t runTime = 0, value = 0;
      CpbOperandDescriptor g{};
      if (uint16_t r = CpbGetMaxlenAttr(target, kSelBits, &runTime, &value, &g, pos)) return r;
      if (!runTime)
        if (uint16_t r = constOp(static_cast<int32_t>(value), &g)) return r;
      copy[3] = g;
      return emitCopy();
    }
    case kBitPre: case kCharPre: {
      bool bits = type == kBitPre;
      int32_t unit = 1;
      // The prefix of BITPRE counts bits, so its unit stays 1. CHARPRE counts units of UNITLEN
      // bits, which must be positive because it is used as a divisor below.
      if (!bits && (!intAttr(target, kUnitLen, &unit) || unit <= 0)) return kMissingAttr;
      uint32_t runTime = 0, value = 0;
      CpbOperandDescriptor g{}, u{}, t{};
      if (uint16_t r = CpbGetMaxlenAttr(target, (bits ? kSelBits : kSelUnits) | kSelNoPrefix,
                                        &runTime, &value, &g, pos))
        return r;
      if (!runTime)
        if (uint16_t r = constOp(static_cast<int32_t>(value), &g)) return r;
      if (uint16_t r = constOp(unit, &u)) return r;
      if (bits) {
        // If the longest possible source fits the maximum, the source length is used as it stands
        // and the plan needs no MIN. With a maximum of 64 and a largest source of 40, t is simply
        // m.
        if (!runTime && largestSource >= 0 && value >= static_cast<uint32_t>(largestSource)) t = m;
        else if (uint16_t r = fold(ops::kMIN, g, m, &t, pos)) return r;
        copy[3] = t;
        if (uint16_t r = emitCopy()) return r;
        return CpbBuildLong2PrefixCnv(target, targetOverride, &t, pos);
      }
      // Rounds the source up to whole units, limits it to the maximum and turns it back into bits.
      // With 16-bit units, a maximum of 10 and a 100-bit source: 7 units, 112 bits to copy, and 7
      // in the prefix.
      CpbOperandDescriptor units{};
      if (uint16_t r = fold(ops::kCEIL, m, u, &units, pos)) return r;
      if (uint16_t r = fold(ops::kMIN, g, units, &units, pos)) return r;
      if (uint16_t r = fold(ops::kMUL, units, u, &t, pos)) return r;
      copy[3] = t;
      if (uint16_t r = emitCopy()) return r;
      return CpbBuildLong2PrefixCnv(target, targetOverride, &units, pos);
    }
    case kAsis: case kChar: case kBit:
      break;
    default:
      return kBitsType;
  }
  // ASIS, CHAR and BIT: a fixed length, or one held in other fields.
  int32_t unit = 1;
  if (type != kBit && (!intAttr(target, kUnitLen, &unit) || unit <= 0)) return kMissingAttr;
  Held length, high, low;
  uint32_t sized = 0;
  // CHAR may be sized by LENGTH or by HIGH and LOW. If the field's own attributes name a bound
  // first, LENGTH is not even looked up, so a LENGTH from elsewhere cannot override it.
  bool useLength = type != kChar || !highLowFirst(target);
  CpbOperandDescriptor fixedBits{};
  bool haveLength = false;
  if (useLength) {
    uint32_t runTime = 0, value = 0;
    uint16_t r = CpbGetLenAttr(target, kSelBits, 0, 0, table, &length.field, length.override,
                               &runTime, &sized, &value, &length.operand, pos);
    // Result 1 means there is no LENGTH. For ASIS and BIT that is an error, while CHAR goes on to
    // its bounds; other failures end the build.
    if (r == 1 && type != kChar) return kMissingAttr;
    if (r && r != 1) return r;
    if (r == 0) {
      haveLength = true;
      length.runTime = runTime != 0;
      if (!runTime)
        if (uint16_t c = constOp(static_cast<int32_t>(value), &fixedBits)) return c;
      // A sized run-time length already settles how big the target is, so it is used like a fixed
      // one and is not written back.
      if (runTime && sized) fixedBits = length.operand;
    }
  }
  if (!haveLength) {
    if (uint16_t r = heldAttr(target, kHigh, table, &high, pos)) return r;
    if (uint16_t r = heldAttr(target, kLow, table, &low, pos)) return r;
    if (!high.runTime && !low.runTime) {
      // Both bounds count, so HIGH 10 and LOW 1 with 8-bit units give 80 bits. HIGH one below LOW
      // is an empty string and is accepted; anything lower is refused. The 64-bit arithmetic keeps
      // the subtraction from overflowing.
      int64_t bits = (int64_t{high.value} - low.value + 1) * unit;
      if (bits < 0 || bits > INT32_MAX) return kMissingAttr;
      if (uint16_t c = constOp(static_cast<int32_t>(bits), &fixedBits)) return c;
    }
  }
  bool runTime = length.runTime || high.runTime || low.runTime;
  if (!runTime || sized) {
    copy[3] = fixedBits;
    return emitCopy();
  }
  bool maxAlc = false;
  // With MAXALC the target occupies its maximum size whatever the data's length, so the size
  // copied into (t) and the length recorded (units) can differ. Without it they describe the same
  // size.
  if (!boolAttr(target, kMaxAlc, &maxAlc)) return kMissingAttr;
  uint32_t gRunTime = 0, gValue = 0;
  CpbOperandDescriptor g{}, u{}, t{}, units{};
  if (uint16_t r = CpbGetMaxlenAttr(target, type == kBit ? kSelBits : kSelUnits, &gRunTime,
                                    &gValue, &g, pos))
    return r;
  if (!gRunTime)
    if (uint16_t r = constOp(static_cast<int32_t>(gValue), &g)) return r;
  if (uint16_t r = constOp(unit, &u)) return r;
  if (type == kBit) {
    // With a maximum of 64 and a 40-bit source, MAXALC gives a target size of 64 and a recorded
    // length of 40; without it both are 40.
    if (maxAlc) {
      t = g;
      if (uint16_t r = fold(ops::kMIN, g, m, &units, pos)) return r;
    } else {
      if (!gRunTime && largestSource >= 0 && gValue >= static_cast<uint32_t>(largestSource)) t = m;
      else if (uint16_t r = fold(ops::kMIN, g, m, &t, pos)) return r;
      units = t;
    }
  } else {
    // With 8-bit units, a maximum of 20 and a 60-bit source, needed is 8. MAXALC gives t = 160
    // bits and 8 units; otherwise t = 64 bits, which divides back to 8 units.
    CpbOperandDescriptor needed{};
    if (uint16_t r = fold(ops::kCEIL, m, u, &needed, pos)) return r;
    if (uint16_t r = fold(ops::kMIN, g, needed, &needed, pos)) return r;
    if (maxAlc) {
      if (uint16_t r = fold(ops::kMUL, g, u, &t, pos)) return r;
      units = needed;
    } else {
      if (uint16_t r = fold(ops::kMUL, needed, u, &t, pos)) return r;
      if (uint16_t r = fold(ops::kDIV, t, u, &units, pos)) return r;
    }
  }
  copy[3] = t;
  if (uint16_t r = emitCopy()) return r;
  // The length field receives units, not bits; for BIT the two are the same because its unit is 1.
  if (haveLength) return writeLength(length.field, length.override, units, table, pos);
  // HIGH and LOW of a CHAR field.
  CpbOperandDescriptor v{}, lowValue{};
  static const int32_t one = 1;
  const CpbOperandDescriptor oneOp = litOp(&one);
  // The bound that is fixed decides the other. With LOW fixed, HIGH is computed at the end; with
  // HIGH fixed, LOW is; with both held in fields, LOW is given a starting value first.
  if (high.runTime && !low.runTime) {
    if (uint16_t r = constOp(low.value, &lowValue)) return r;
  } else if (!high.runTime) {
    // LOW is HIGH + 1 - units: with HIGH 20 and 8 units it becomes 13, so that 13 to 20 spans the
    // 8 units.
    CpbOperandDescriptor h{};
    if (uint16_t r = constOp(high.value, &h)) return r;
    if (uint16_t r = fold(ops::kADD, h, oneOp, &v, pos)) return r;
    if (uint16_t r = fold(ops::kSUB, v, units, &v, pos)) return r;
    return writeLength(low.field, low.override, v, table, pos);
  } else {
    // Clearing pAttr in a copy of the entry hides the field's own LOW, which refers to the field
    // being set, and lets the search find the DEFAULT. The caller's entry is not changed.
    AidsEntry probe = *target;
    probe.pAttr = nullptr;
    const uint8_t* attr = nullptr;
    uint16_t found = CpbSearchAttr(&probe, kLow, &attr);
    if (found == 1) return kNoCharDefault;
    // Used when the DEFAULT is found but is not an integer literal long enough to hold a value at
    // byte 4.
    int32_t dlow = 1;
    const uint8_t* lit = nullptr;
    if (found == 0 && CpbGetAttrValue(kLow, attr, &lit) == 0 && lit && classOf(lit) == kLitInt &&
        lengthOf(lit) >= 8)
      dlow = bytes::rdi32(lit + 4);
    if (uint16_t r = constOp(dlow, &lowValue)) return r;
    // LOW gets the same constant that HIGH is computed from below, so the two stored bounds span
    // exactly units.
    if (uint16_t r = writeLength(low.field, low.override, lowValue, table, pos)) return r;
  }
  // HIGH is units + LOW - 1: 8 units from LOW 1 give 8, and from LOW 0 give 7. An empty string
  // leaves HIGH one below LOW, matching the fixed case above.
  if (uint16_t r = fold(ops::kADD, units, lowValue, &v, pos)) return r;
  if (uint16_t r = fold(ops::kSUB, v, oneOp, &v, pos)) return r;
  return writeLength(high.field, high.override, v, table, pos);
}

}  // extern "C"
