// Attribute readers: a field's attribute from its own chain or its DECLARE's
// DEFAULT, literal values through named constants, hexadecimal codes, equal
// attributes of two fields, and the value of a length-like attribute.
#include <cstdlib>
#include <cstring>

#include "bytes.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;

enum : uint16_t { kLitBool = 0x305E, kLitHex = 0x305B, kQlfId = 0x304E, kScale = 0x3044,
                  kComplex = 0x302C };
enum AttrResult : uint16_t { kNoDefault = 1, kAbsent = 2, kNotHex = 3 };
enum VarResult : uint16_t { kVarDeclare = 3, kVarMissing = 5, kVarAmbiguous = 6, kVarUnusable = 10,
                            kVarNoStorage = 14, kVarOther = 16 };

constexpr uint8_t kTrue = 0xF1;

// The attribute of a class on a chain (bounded); null when absent.
const uint8_t* onChain(const uint8_t* chain, uint16_t cls) {
  // The step bound ends the walk on a chain that loops, so null can mean a damaged chain as well
  // as a missing attribute.
  uint32_t bound = nodeBound(chain), steps = 0;
  for (const uint8_t* a = chain; a; a = follow(a, kFNext)) {
    if (++steps > bound) return nullptr;
    if (classOf(a) == cls) return a;
  }
  return nullptr;
}

// Follows named constants from a value node to its literal; the last named
// constant passed is kept. Null for a loop.
const uint8_t* literalOf(const uint8_t* value, const uint8_t** lastConstant) {
  if (lastConstant) *lastConstant = nullptr;
  uint32_t bound = nodeBound(value), steps = 0;
  // A value that is no named constant is returned at once, with `lastConstant` null; callers use
  // that to tell a direct literal from a named one.
  while (value && classOf(value) == kConstant) {
    if (++steps > bound) return nullptr;
    if (lastConstant) *lastConstant = value;
    value = follow(value, kFCnsValue);
  }
  return value;
}

bool isReference(const uint8_t* v) { return v && (classOf(v) == kId || classOf(v) == kQlfId); }

// The digit count of a hexadecimal literal: the LENGTH its named constant carries.
bool digitCount(const uint8_t* constant, uint32_t* n) {
  if (!constant) return false;
  const uint8_t* first = follow(constant, kFAttrs);
  if (!first) return false;
  const uint8_t* v = literalOf(follow(first, kFValue), nullptr);
  // An integer literal is a four-byte node header followed by a four-byte value, so 8 is the least
  // length that can be read.
  if (!v || classOf(v) != kLitInt || lengthOf(v) < 8 || bytes::rdi32(v + 4) < 0) return false;
  *n = bytes::rd32(v + 4);
  return true;
}

}  // namespace

namespace cpb {

// Accepts binary, packed and zoned fields whose scale is a literal 0 and whose complex attribute
// is present and not true. An attribute that refers to another field yields a null value and so
// rejects the field.
bool wholeNumberField(const AidsEntry* e) {
  uint16_t cls = e->pFld ? classOf(e->pFld) : 0;
  if (cls != kBinary && cls != kPacked && cls != kZoned) return false;
  // A count or a code must be a whole, real number.
  const uint8_t* scale = nullptr;
  const uint8_t* complex = nullptr;
  if (CpbGetAidsAttrValue(e, kScale, &scale) || !scale || bytes::rdi32(scale) != 0) return false;
  return !CpbGetAidsAttrValue(e, kComplex, &complex) && complex && *complex != kTrue;
}

}  // namespace cpb

extern "C" {

// The field's own attribute wins over a default. The first DEFAULT for the field's type decides:
// if it lacks the attribute the result is kAbsent, and later defaults are not tried.
uint16_t CpbSearchAttr(const AidsEntry* entry, uint16_t attrClass, const uint8_t** attr) {
  *attr = nullptr;
  if (const uint8_t* a = onChain(entry->pAttr, attrClass)) {
    *attr = a;
    return 0;
  }
  if (!entry->pDcl || !entry->pFld || classOf(entry->pDcl) != kDeclare) return kNoDefault;
  uint16_t type = classOf(entry->pFld);
  uint32_t bound = nodeBound(entry->pDcl), steps = 0;
  for (const uint8_t* d = follow(entry->pDcl, kFDclDefaults); d; d = follow(d, kFNext)) {
    // A node of another class in the list of defaults ends the search, just as a loop does.
    if (++steps > bound || classOf(d) != kDefault) return kNoDefault;
    const uint8_t* cp = follow(d, kFDefaultType);
    if (!cp || classOf(cp) != kCodePoint || lengthOf(cp) < 6 || bytes::rd16(cp + 4) != type)
      continue;
    *attr = onChain(follow(d, kFAttrs), attrClass);
    return *attr ? 0 : kAbsent;
  }
  return kNoDefault;
}

// A return of 0 says that the attribute exists; the literal can still be null when its value is
// missing or its constants loop.
uint16_t CpbGetAttrValue(uint16_t attrClass, const uint8_t* chain, const uint8_t** literal) {
  const uint8_t* a = onChain(chain, attrClass);
  if (!a) return kAbsent;
  *literal = literalOf(follow(a, kFValue), nullptr);
  return 0;
}

uint16_t CpbGetAidsAttrValue(const AidsEntry* entry, uint16_t attrClass, const uint8_t** value) {
  *value = nullptr;
  const uint8_t* a = nullptr;
  if (CpbSearchAttr(entry, attrClass, &a)) return 1;
  const uint8_t* v = follow(a, kFValue);
  // Success with a null value means that the attribute names a field, whose content is known only
  // at run time. Callers must test the pointer as well as the result.
  if (isReference(v)) return 0;
  v = literalOf(v, nullptr);
  if (!v) return 2;
  uint16_t c = classOf(v);
  // Each length check covers the four-byte node header plus the part callers read: four bytes of
  // an integer, one of the others.
  bool sized = (c == kLitInt && lengthOf(v) >= 8) || (c == kLitBool && lengthOf(v) >= 5) ||
               (c == kLitHex && lengthOf(v) >= 5);
  if (!sized) return 2;
  *value = v + 4;
  return 0;
}

// Extends a literal of 1 to 8 digits to four bytes by repeating its last digit. The digits 40A,
// stored as 40 A0, become 40 AA and then 40 AA AA AA; the digits 40 become 40 00 00 00.
uint16_t CpbGetHexAttrValue(uint16_t attrClass, const uint8_t* chain, uint32_t* value) {
  const uint8_t* a = onChain(chain, attrClass);
  if (!a) return kAbsent;
  const uint8_t* constant = nullptr;
  const uint8_t* v = literalOf(follow(a, kFValue), &constant);
  uint32_t n = 0;
  if (!v || classOf(v) != kLitHex || !digitCount(constant, &n) || n == 0 || n > 8) return kNotHex;
  uint32_t copied = (n + 1) / 2;
  if (lengthOf(v) < 4 + copied) return kNotHex;
  uint8_t out[4] = {0, 0, 0, 0};
  std::memcpy(out, v + 4, copied);
  uint8_t& last = out[copied - 1];
  // With an odd count the low half of the last byte is no digit, so the last real digit is copied
  // into it.
  if (n % 2) last = static_cast<uint8_t>((last & 0xF0) | (last >> 4));
  uint8_t fill = static_cast<uint8_t>((last & 0x0F) * 0x11);
  for (uint32_t i = copied; i < 4; ++i) out[i] = fill;
  // The bytes keep the order of the literal; no conversion to the machine's integer order takes
  // place.
  std::memcpy(value, out, 4);
  return 0;
}

// `equal` is meaningful only with a return of 0. 1 means that a field lacks the attribute, 2 that
// the values cannot be compared, for example because their literal classes differ.
uint16_t CpbCheckEqualAttr(const AidsEntry* a, const AidsEntry* b, uint16_t attrClass,
                           uint32_t* equal) {
  *equal = 0;
  const uint8_t *x = nullptr, *y = nullptr;
  if (CpbSearchAttr(a, attrClass, &x) || CpbSearchAttr(b, attrClass, &y)) return 1;
  const uint8_t *vx = follow(x, kFValue), *vy = follow(y, kFValue);
  // Two references count as not equal even when they name the same field.
  if (isReference(vx) || isReference(vy)) return 0;
  const uint8_t *cx = nullptr, *cy = nullptr;
  vx = literalOf(vx, &cx);
  vy = literalOf(vy, &cy);
  if (!vx || !vy || classOf(vx) != classOf(vy)) return 2;
  switch (classOf(vx)) {
    case kLitBool:
      if (lengthOf(vx) < 5 || lengthOf(vy) < 5) return 2;
      *equal = vx[4] == vy[4];
      return 0;
    case kLitInt:
      if (lengthOf(vx) < 8 || lengthOf(vy) < 8) return 2;
      *equal = bytes::rd32(vx + 4) == bytes::rd32(vy + 4);
      return 0;
    case kLitHex: {
      uint32_t nx = 0, ny = 0;
      if (!digitCount(cx, &nx) || !digitCount(cy, &ny)) return 2;
      if (nx != ny) return 0;
      // For three digits this compares one whole byte and then the high half of the second; the
      // unused low half may differ without harm.
      uint32_t whole = nx / 2, bytesNeeded = (nx + 1) / 2;
      if (lengthOf(vx) < 4 + bytesNeeded || lengthOf(vy) < 4 + bytesNeeded) return 2;
      *equal = std::memcmp(vx + 4, vy + 4, whole) == 0 &&
               (nx % 2 == 0 || (vx[4 + whole] & 0xF0) == (vy[4 + whole] & 0xF0));
      return 0;
    }
    default:
      return 2;
  }
}

// A literal value is returned at once in `value` with `runTime` 0. A reference is resolved to its
// field, returned in `referenced` with `runTime` 1, and when `emit` is set, code is written that
// converts the field to 32-bit binary.
uint16_t CpbGetVarAttr(const AidsEntry* entry, uint32_t arrayKey, const uint8_t* attr,
                       uint32_t emit, linsrch_list* table, AidsEntry** referenced,
                       void* addressOverride, uint32_t* runTime, uint32_t* value,
                       CpbOperandDescriptor* descriptor, uint32_t* codePosition) {
  (void)arrayKey;
  (void)addressOverride;
  (void)descriptor;
  (void)codePosition;
  *runTime = 0;
  const uint8_t* v = attr ? follow(attr, kFValue) : nullptr;
  if (!v) return kVarUnusable;
  if (classOf(v) == kConstant || classOf(v) == kLitInt) {
    v = literalOf(v, nullptr);
    if (!v || classOf(v) != kLitInt || lengthOf(v) < 8) return kVarUnusable;
    *value = bytes::rd32(v + 4);
    return 0;
  }
  if (!isReference(v)) return kVarUnusable;
  char* text = nullptr;
  if (CpbExtractId(v, &text)) return kVarUnusable;
  AidsEntry* found = nullptr;
  uint16_t depth = 0;
  uint16_t r = CpbAidsFindId(table, text, entry, &found, &depth);
  // The text belongs to this method and is released before the result is examined, so no return
  // below can leak it.
  std::free(text);
  if (r == 4) return kVarMissing;
  if (r == 5) return kVarAmbiguous;
  if (r == 6) return kVarDeclare;
  if (r) return kVarOther;
  // The field will serve as a length or count, so a fraction or a complex number is refused.
  if (!wholeNumberField(found)) return kVarUnusable;
  // A field inside an array element is reached through the element address
  // of the relation, which the array builders hand over.
  uint32_t* override = static_cast<uint32_t*>(addressOverride);
  // A depth above 0 means that the field lies in an array, so its address depends on the current
  // element and is derived from that element's offset.
  if (depth > 0) {
    uint32_t element = 0;
    uint16_t g = CpbArrayGetOffset(arrayKey, depth, &element);
    if (g == 1) return kVarNoStorage;
    if (g) return kVarOther;
    uint32_t derived[2] = {0, 0};
    if (uint16_t c = CpbBuildClsOvrrd(found, element, 1, derived, codePosition)) return c;
    if (override) {
      override[0] = derived[0];
      override[1] = derived[1];
    }
  } else if (override) {
    // Outside an array the pair is cleared, so that no address from an earlier field is used.
    override[0] = override[1] = 0;
  }
  if (emit) {
    if (uint16_t c = CpbBuildAids2AnyCnv(found, override, kBinary, 32, 0, 0, nullptr, table, 0,
                                         descriptor, codePosition))
      return c;
  }
  *referenced = found;
  *runTime = 1;
  return 0;
}

}  // extern "C"
