// Field checks and field sizes: every field of a declaration is checked against
// its type's rules and gets an ADLFLDSIZ node with its size in bits (-1 / -2 with
// a maximum for a length given in the data or by another field). Sequences get
// filler SKIP statements where a byte-aligned member would start off a byte
// boundary, arrays an element SKIP that keeps elements byte-aligned. Sizes are
// computed in 64 bits; what does not fit a 32-bit size is reported.
#include <cmath>
#include <cstring>
#include <string>

#include "adl_tree.h"

namespace adl {

namespace {

// Level reported when an attribute is found nowhere. Real levels stay far below it because the
// subtype walks stop after 4096 steps, so a plain "nearer than" comparison also works against an
// absent attribute.
constexpr int32_t kNoLevel = 0x7FFF;
// Largest size in bits that the 32-bit size node can hold. Sums and products are compared with it
// while still in 64 bits, before sizeNode narrows them.
constexpr int64_t kMaxSize = 2147483647;

std::string dec(int64_t v) { return std::to_string(v); }

bool isDataNode(uint16_t cls) {
  return isSimpleType(cls) || cls == cARRAY || cls == cCASE || cls == cSEQUENCE || cls == cENUMERATION;
}

// One step from an instance to the structure its subtype stands for. Null when the instance is not
// bound to a SUBTYPE node, which ends the walks built on it.
Node* subtypeStructure(Node* instance) {
  Node* sub = instance->f[kStructOf];
  return sub && sub->cls == cSUBTYPE ? sub->f[kSubOf] : nullptr;
}

Node* findAttr(Node* chain, uint16_t cls) {
  for (Node* a = chain; a; a = a->f[kNext])
    if (a->cls == cls) return a;
  return nullptr;
}

}  // namespace

// Finds the attribute that applies to a field, nearest source first: the instance's own list, the
// structure of each subtype below it, then the DECLARE's DEFAULT statements for the final type.
// level counts the steps taken, so a smaller one overrides a larger: for a plain CHAR field 0 is
// its own list and 1 a DEFAULT, while through one subtype the DEFAULT is at 2. level must not be
// null, as it is always written.
Node* searchAttrValue(Node* node, uint16_t cls, int32_t* level) {
  *level = 0;
  for (int guard = 0; node && node->cls == cINSTANCE && guard < 4096; ++guard) {
    if (Node* a = findAttr(node->f[kAttrs], cls)) return a;
    node = subtypeStructure(node);
    ++*level;
  }
  if (!node) {
    *level = kNoLevel;
    return nullptr;
  }
  if (isDataNode(node->cls))
    if (Node* a = findAttr(node->f[kAttrs], cls)) return a;
  ++*level;
  // Among several DEFAULT statements for the same type, the first in the chain that carries the
  // attribute wins; one without it is passed over. With no current DECLARE only attributes written
  // on the field or its subtypes count.
  for (Node* d = currADLDECLARE ? currADLDECLARE->f[kDclDefaults] : nullptr; d; d = d->f[kNext])
    if (d->f[kDefType] && d->f[kDefType]->value == node->cls)
      if (Node* a = findAttr(d->f[kAttrs], cls)) return a;
  *level = kNoLevel;
  return nullptr;
}

namespace {

// The literal behind a value (through named and unnamed constants).
Node* literalOf(Node* v) {
  // The step limit ends the walk when constants refer to each other in a loop. The result is then
  // still a constant node, which callers treat as neither a literal nor a field reference.
  for (int guard = 0; v && v->cls == cCNS && guard < 4096; ++guard) v = v->f[kCnsValue];
  return v;
}

// 0 integer, 2 field reference, 1 anything else or absent.
int retNum(Node* field, uint16_t cls, int64_t* number, int32_t* level) {
  int32_t lv = 0;
  Node* a = searchAttrValue(field, cls, &lv);
  if (level) *level = lv;
  *number = 0;
  if (!a) return 1;
  Node* v = literalOf(a->f[kValue]);
  if (v && v->cls == cLITINT) {
    *number = v->value;
    return 0;
  }
  if (v && (v->cls == cID || v->cls == cQLFID)) return 2;
  return 1;
}

int retBool(Node* field, uint16_t cls, bool* value) {
  int32_t lv = 0;
  Node* a = searchAttrValue(field, cls, &lv);
  *value = false;
  if (!a) return 1;
  Node* v = literalOf(a->f[kValue]);
  // Only the byte 0xF1 reads as true; any other boolean literal is false and still returns 0. A
  // field reference gives 1, the same as an absent attribute.
  if (v && v->cls == cLITBOOL) {
    *value = v->byteValue == 0xF1;
    return 0;
  }
  return 1;
}

// An empty hex literal gives an empty string, while null means the attribute is absent or is not a
// hex literal. level is set in either case, so callers can compare levels without looking at the
// text.
const char* retHex(Node* field, uint16_t cls, int32_t* level) {
  Node* a = searchAttrValue(field, cls, level);
  Node* v = a ? literalOf(a->f[kValue]) : nullptr;
  return v && v->cls == cLITHEX ? (v->text ? v->text : "") : nullptr;
}

// Result of each check. A default Size of 0 stands for a field that was rejected or has no usable
// length; the check goes on with it, so one bad field does not stop the rest from being measured.
struct Size {
  int64_t value = 0;    // bits, or -1 / -2
  int64_t maximum = 0;  // with -1 / -2
};

const FmtSrcLoc* at(Node* n) { return locOf(n); }

bool checkMaxlenLimit(int64_t count, int64_t unit, const FmtSrcLoc* loc) {
  // Both limits mark where count times unit reaches 2^31 bits: 268435455 characters of 8 bits make
  // 2147483640 and fit, one more does not; for 16 bits the last count that fits is 134217727.
  // Other units are not examined.
  if ((unit == 8 && count > 0x0FFFFFFF) || (unit == 16 && count >= 0x08000000)) {
    printMess(loc, 1499, nullptr, nullptr);
    return true;
  }
  return false;
}

// LENGTH with MAXLEN and MAXALC for ASIS, BIT and CHAR.
Size lengthRule(Node* field, int64_t unit, bool limit) {
  Size s;
  int64_t length = 0, maxlen = 0;
  int rl = retNum(field, cLENGTH, &length, nullptr);
  int rm = retNum(field, cMAXLEN, &maxlen, nullptr);
  int32_t lv;
  bool maxlenGiven = searchAttrValue(field, cMAXLEN, &lv) != nullptr;
  if (rl == 0 && length > 0) {
    s.value = unit * length;
    // Reported only when MAXLEN stands in the field's own list. One that comes from a subtype or a
    // DEFAULT is passed over silently, because the field itself did not ask for it.
    if (maxlenGiven && findAttr(field->f[kAttrs], cMAXLEN)) printMess(at(field), 1204, nullptr, nullptr);
  } else if (rl == 0 && length == -1) {
    if (rm == 2) printMess(at(field), 1492, "MAXLEN", nullptr);
    else if (!maxlenGiven) printMess(at(field), 1479, "MAXLEN", nullptr);
    else if (rm == 0 && maxlen > 0) {
      if (limit) checkMaxlenLimit(maxlen, unit, at(field));
      s = {-1, unit * maxlen};
    } else printMess(at(field), 1469, nullptr, nullptr);
  } else if (rl == 0 && length == 0) {
    printMess(at(field), 1480, nullptr, nullptr);
  } else if (rl == 2) {
    bool maxalc = false;
    if (retBool(field, cMAXALC, &maxalc) != 0) printMess(at(field), 1479, "MAXALC", nullptr);
    else if (rm == 2) printMess(at(field), 1492, "MAXLEN", nullptr);
    else if (!maxlenGiven) printMess(at(field), 1479, "MAXLEN", nullptr);
    else if (rm == 0 && maxlen > 0) {
      if (limit) checkMaxlenLimit(maxlen, unit, at(field));
      if (maxalc) s.value = unit * maxlen; else s = {-2, unit * maxlen};
    } else printMess(at(field), 1469, nullptr, nullptr);
  }
  return s;
}

Size checkCHAR(Node* field) {
  int64_t unit = 0;
  retNum(field, 0x300C, &unit, nullptr);
  if (unit != 8 && unit != 16) {
    printMess(at(field), 1450, nullptr, nullptr);
    return {};
  }
  // HIGH and LOW compete with LENGTH by level. Both bounds must come from the same level, LENGTH
  // may not stand at that level too, and otherwise the nearer one wins. CHAR HIGH(20) LOW(11) has
  // its bounds at 0 and a default LENGTH further out, so the bounds give (20 - 11 + 1) * 8 = 80
  // bits. If LENGTH is nearer, control falls to lengthRule.
  int32_t lh = kNoLevel, ll = kNoLevel, lL = kNoLevel;
  Node* high = searchAttrValue(field, 0x3060, &lh);
  Node* low = searchAttrValue(field, 0x3061, &ll);
  Node* length = searchAttrValue(field, cLENGTH, &lL);
  if (high || low) {
    if (lh != ll) {
      printMess(at(field), 1484, nullptr, nullptr);
      return {};
    }
    if (length && lL == lh) {
      printMess(at(field), 1483, nullptr, nullptr);
      return {};
    }
    if (!length || lh < lL) {
      int64_t h = 0, l = 0;
      int rh = retNum(field, 0x3060, &h, nullptr), rl = retNum(field, 0x3061, &l, nullptr);
      if (rh == 0 && rl == 0) {
        if (h < l) {
          printMess(at(field), 1485, nullptr, nullptr);
          return {};
        }
        checkMaxlenLimit(h - l + 1, unit, at(field));
        int32_t lv;
        if (searchAttrValue(field, cMAXLEN, &lv) && findAttr(field->f[kAttrs], cMAXLEN))
          printMess(at(field), 1204, nullptr, nullptr);
        return {(h - l + 1) * unit, 0};
      }
      // A bound taken from another field makes the length unknown here, so MAXLEN and MAXALC size
      // the field just as they do for a LENGTH that refers to a field.
      if (rh == 2 || rl == 2) {
        int64_t maxlen = 0;
        bool maxalc = false;
        if (retBool(field, cMAXALC, &maxalc) != 0) { printMess(at(field), 1479, "MAXALC", nullptr); return {}; }
        int rm = retNum(field, cMAXLEN, &maxlen, nullptr);
        if (rm == 2) { printMess(at(field), 1492, "MAXLEN", nullptr); return {}; }
        if (rm != 0 || maxlen <= 0) { printMess(at(field), 1469, nullptr, nullptr); return {}; }
        checkMaxlenLimit(maxlen, unit, at(field));
        return maxalc ? Size{unit * maxlen, 0} : Size{-2, unit * maxlen};
      }
      return {};
    }
  }
  return lengthRule(field, unit, true);
}

// Largest count a prefix of prelen bits can express; a signed prefix loses one bit, so 16 bits
// give 32767 instead of 65535. -1 tells the caller that there is no limit for this prefix length,
// and an unsigned 32-bit prefix gets a limit no MAXLEN reaches.
int64_t prefixLimit(int64_t prelen, bool presigned) {
  if (presigned) return prelen == 8 ? 127 : prelen == 16 ? 32767 : prelen == 32 ? 2147483647 : -1;
  return prelen == 8 ? 255 : prelen == 16 ? 65535 : prelen == 32 ? INT64_MAX : -1;
}

// Shared by CHARPRE and BITPRE; chars selects whether MAXLEN counts characters or single bits. The
// prefix is part of the size, also of the maximum: PRELEN(16) with MAXLEN(100) of 8-bit characters
// is 16 + 800 = 816 bits.
Size checkPrefixed(Node* field, bool chars) {
  int64_t maxlen = 0, prelen = 0, unit = 1;
  bool presigned = false, maxalc = true;
  if (retNum(field, cMAXLEN, &maxlen, nullptr) == 2) {
    printMess(at(field), 1492, "MAXLEN", nullptr);
    return {};
  }
  if (chars) {
    retNum(field, 0x300C, &unit, nullptr);
    if (unit != 8 && unit != 16) {
      printMess(at(field), 1450, nullptr, nullptr);
      return {};
    }
  }
  retNum(field, 0x3042, &prelen, nullptr);
  retBool(field, 0x304B, &presigned);
  retBool(field, cMAXALC, &maxalc);
  int64_t limit = prefixLimit(prelen, presigned);
  if (maxlen < 1 || (limit >= 0 && maxlen > limit)) {
    printMess(at(field), 1469, nullptr, nullptr);
    return {};
  }
  if (chars && checkMaxlenLimit(maxlen, unit, at(field))) return {};
  int64_t bits = unit * maxlen;
  // prelen is taken from the limit because the prefix and the contents must fit the 32-bit size
  // together.
  if (bits > kMaxSize - prelen) {
    printMess(at(field), 1499, nullptr, nullptr);
    return {};
  }
  int64_t size = prelen + bits;
  return maxalc ? Size{size, 0} : Size{-2, size};
}

Size checkCHARSFX(Node* field) {
  int64_t maxlen = 0, unit = 0;
  bool maxalc = true;
  if (retNum(field, cMAXLEN, &maxlen, nullptr) == 2) {
    printMess(at(field), 1492, "MAXLEN", nullptr);
    return {};
  }
  retNum(field, 0x300C, &unit, nullptr);
  if (unit != 8 && unit != 16) {
    printMess(at(field), 1450, nullptr, nullptr);
    return {};
  }
  if (maxlen <= 0) {
    printMess(at(field), 1469, nullptr, nullptr);
    return {};
  }
  if (checkMaxlenLimit(maxlen, unit, at(field))) return {};
  retBool(field, cMAXALC, &maxalc);
  return maxalc ? Size{unit * maxlen, 0} : Size{-2, unit * maxlen};
}

Size checkBOOLEAN(Node* field) {
  int64_t length = 0;
  int r = retNum(field, cLENGTH, &length, nullptr);
  if (r == 2) { printMess(at(field), 1492, "LENGTH", nullptr); return {}; }
  if (r != 0) return {};
  if (length < 1 || length > 64) { printMess(at(field), 1467, nullptr, nullptr); return {}; }
  return {length, 0};
}

// With LENGTH given, the precision only has to fit into it. Without LENGTH the precision selects
// 16 or 32 bits: signed radix 2 takes 16 up to precision 15 and 32 up to 31, unsigned goes to 16
// and 32, and radix 10 takes 16 up to 4 digits and 32 up to 9.
Size checkBINARY(Node* field) {
  int64_t p = 0, radix = 2, l = 0;
  bool sign = false, complex = false;
  retNum(field, 0x3041, &p, nullptr);
  retNum(field, 0x3043, &radix, nullptr);
  retBool(field, 0x304A, &sign);
  retBool(field, 0x302C, &complex);
  // Precision 0 is accepted only for a signed radix 2 number. The message does not end the check,
  // so a size is still worked out.
  if (p <= 0 && !(radix == 2 && sign)) printMess(at(field), 1449, nullptr, nullptr);
  int r = retNum(field, cLENGTH, &l, nullptr);
  if (r == 0) {
    if (l < 1 || l > 32) { printMess(at(field), 1500, nullptr, nullptr); return {}; }
    if (radix == 2) {
      if ((sign && l - 1 < p) || (!sign && l < p)) { printMess(at(field), 1466, nullptr, nullptr); return {}; }
    } else if (radix == 10) {
      // A decimal digit is reckoned as 3.32 bits, rounded up: 9 digits need 30 bits, and with the
      // sign 31, which fits LENGTH(32).
      int64_t need = static_cast<int64_t>(std::ceil(static_cast<double>(p) * 3.32));
      if ((sign && need + 1 > l) || (!sign && need > l)) { printMess(at(field), 1466, nullptr, nullptr); return {}; }
    } else {
      return {};
    }
  } else if (r == 2) {
    printMess(at(field), 1492, "LENGTH", nullptr);
    return {};
  } else if (radix == 2) {
    int64_t small = sign ? 16 : 17, large = sign ? 31 : 32;
    if (p < small) l = 16;
    else if (p <= large) l = 32;
    else { printMess(at(field), 1465, nullptr, nullptr); return {}; }
  } else if (radix == 10) {
    if (p < 5) l = 16;
    else if (p <= 9) l = 32;
    else { printMess(at(field), 1465, nullptr, nullptr); return {}; }
  } else {
    return {};
  }
  // The first part of a complex number is padded to whole bytes so that the second starts on a
  // byte; the second is not padded. With l = 12 that is 16 + 12 = 28 bits.
  return {complex ? ((l + 7) / 8) * 8 + l : l, 0};
}

Size checkENUMERATION(Node* field) {
  int64_t length = 0;
  bool sign = false;
  int r = retNum(field, cLENGTH, &length, nullptr);
  if (r == 2) { printMess(at(field), 1492, "LENGTH", nullptr); return {}; }
  if (r != 0) return {};
  if (length != 8 && length != 16 && length != 32) { printMess(at(field), 1477, nullptr, nullptr); return {}; }
  retBool(field, 0x304A, &sign);
  // Range the values must lie in: for LENGTH(8) it is -128 to 127 signed and 0 to 255 unsigned.
  // Unsigned 32 bits is capped at 2147483647.
  int64_t lo = sign ? -(int64_t{1} << (length - 1)) : 0;
  int64_t hi = sign ? (int64_t{1} << (length - 1)) - 1 : (length == 32 ? 2147483647 : (int64_t{1} << length) - 1);
  Node* e = field;
  // The values hang on the ENUMERATION itself, so subtypes are walked down to it, while LENGTH was
  // looked up from the field and may be overridden there. The first value out of range is reported
  // and ends the search; the size stays valid.
  for (int guard = 0; e && e->cls == cINSTANCE && guard < 4096; ++guard) e = subtypeStructure(e);
  for (Node* v = e ? e->f[kEnumVals] : nullptr; v; v = v->f[kNext]) {
    Node* lit = literalOf(v->f[kEnvValue]);
    if (lit && lit->cls == cLITINT && (lit->value < lo || lit->value > hi)) {
      printMess(at(field), 1478, nullptr, nullptr);
      break;
    }
  }
  return {length, 0};
}

Size checkFLOAT(Node* field) {
  // All three tables are indexed by form, so they must keep the same number of entries as the 0 to
  // 6 range check below admits.
  static constexpr int64_t sizes[7] = {32, 64, 80, 32, 64, 128, 128};
  static constexpr int64_t prec2[7] = {24, 53, 64, 24, 56, 112, 64};
  static constexpr int64_t prec10[7] = {7, 15, 15, 6, 16, 33, 19};
  int64_t form = 0, radix = 2, p = 0;
  bool complex = false;
  retNum(field, 0x3024, &form, nullptr);
  retNum(field, 0x3043, &radix, nullptr);
  retBool(field, 0x302C, &complex);
  if (form < 0 || form > 6) return {};
  if (retNum(field, 0x3041, &p, nullptr) == 0) {
    int64_t limit = radix == 2 ? prec2[form] : radix == 10 ? prec10[form] : 128;
    // Too high a precision is only reported: the size depends on the form alone and is returned
    // anyway.
    if (p > limit) printMess(at(field), 1468, nullptr, nullptr);
  }
  return {complex ? 2 * sizes[form] : sizes[form], 0};
}

// True when the two hex texts have a character in common. Either may be null, which counts as
// sharing nothing.
bool shareDigit(const char* a, const char* b) {
  for (; a && *a; ++a)
    if (b && std::strchr(b, *a)) return true;
  return false;
}

// Packed fields put two digits in a byte and zoned fields one; a complex field counts every byte
// twice. Both kinds share the limits on precision and scale, then take different sign rules.
Size checkDecimal(Node* field, bool zoned) {
  int64_t p = 0, scale = 0, sgnloc = 0;
  bool sign = false, complex = false;
  retNum(field, 0x3041, &p, nullptr);
  retNum(field, 0x3044, &scale, nullptr);
  if (p < 1 || p > 31) { printMess(at(field), 1471, nullptr, nullptr); return {}; }
  if (scale < -128 || scale > 127) { printMess(at(field), 1472, nullptr, nullptr); return {}; }
  retBool(field, 0x304A, &sign);
  retBool(field, 0x302C, &complex);
  retNum(field, 0x3046, &sgnloc, nullptr);
  int64_t perByte = complex ? 16 : 8;
  int32_t lm = kNoLevel, lp = kNoLevel, lu = kNoLevel;
  const char* mns = retHex(field, 0x3047, &lm);
  const char* pls = retHex(field, 0x3048, &lp);
  if (!zoned) {
    // Two digits to a byte, rounded up: 7 digits take 4 bytes. The signed form further down adds
    // half a byte for the sign, so 7 digits still take 4 bytes but 8 take 5.
    if (!sign) return {((p + 1) / 2) * perByte, 0};
    if (sgnloc != 0) { printMess(at(field), 1473, nullptr, nullptr); return {}; }
    if (lm != lp) { printMess(at(field), 1474, nullptr, nullptr); return {}; }
    Node* uns = searchAttrValue(field, 0x3049, &lu);
    if (uns && lu == lp) { printMess(at(field), 1470, nullptr, nullptr); return {}; }
    // The clash counts only when the sign codes are set nearer to the field than the third code.
    // If that one is absent its level is kNoLevel, so codes found at any level are compared.
    if (shareDigit(mns, pls) && lm < lu) printMess(at(field), 1475, nullptr, nullptr);
    return {((p + 2) / 2) * perByte, 0};
  }
  int64_t bytes = p;
  if (sign) {
    // Locations 1 and 2 add no byte for the sign, so the two codes must differ. Locations 3 and 4
    // give it a byte of its own: ZONED PRECISION(5) SGNLOC(3) is (5 + 1) * 8 = 48 bits.
    if (sgnloc == 1 || sgnloc == 2) {
      if (shareDigit(mns, pls)) printMess(at(field), 1475, nullptr, nullptr);
    } else if (sgnloc == 3 || sgnloc == 4) {
      int64_t ccsid = 0;
      int32_t lc = 0;
      Node* c = searchAttrValue(field, cCCSID, &lc);
      int rc = retNum(field, cCCSID, &ccsid, nullptr);
      // The built-in ZONED defaults carry no CCSID: one must be given.
      if (!c || (rc != 0 && rc != 2)) printMess(at(field), 1476, nullptr, nullptr);
      ++bytes;
    } else {
      printMess(at(field), 1473, nullptr, nullptr);
      return {};
    }
  }
  return {bytes * perByte, 0};
}

// Reads a size stored earlier instead of computing it, so the node must have been through
// sizeChain first. Without a size node it counts as 0 bits.
Size fieldSize(Node* n) {
  Node* s = n ? (n->cls == cSKIPSTMT ? n->f[kSkipSiz] : n->f[kFldSiz]) : nullptr;
  if (!s) return {};
  return {s->value, s->maxlen};
}

// ASIS and BIT fields, also through subtypes, may start at any bit, and SKIP and REJECT are never
// moved. Everything else needs a byte boundary, including an instance whose type cannot be
// resolved.
bool mustAlign(Node* n) {
  Node* t = n;
  for (int guard = 0; t && t->cls == cINSTANCE && guard < 4096; ++guard) t = subtypeStructure(t);
  if (!t) return true;
  return !(t->cls == cASIS || t->cls == cBIT || n->cls == cSKIPSTMT || n->cls == cREJECT);
}

Size checkDDecl(Node* field);
void sizeChain(Node* first);

Size checkSKIPSTMT(Node* n) {
  Node* v = literalOf(n->f[kSkipNum]);
  return {v && v->cls == cLITINT ? v->value : 0, 0};
}

Size checkARRAY(Node* field) {
  Node* arr = field;
  Node* dims = nullptr;
  // A DIMENSION attribute on the instance nearest to the field replaces the dimensions written on
  // the array, which are used only when no instance on the way gives any.
  for (int guard = 0; arr && arr->cls == cINSTANCE && guard < 4096; ++guard) {
    if (!dims)
      for (Node* a = arr->f[kAttrs]; a && !dims; a = a->f[kNext])
        if (a->cls == cDIMENSION) dims = a;
    arr = subtypeStructure(arr);
  }
  if (!arr) return {};
  if (!dims) dims = arr->f[kArrDims];
  if (!dims) {
    printMess(at(field), 1491, nullptr, nullptr);
    return {};
  }
  int64_t arrayLow = 1;
  retNum(field, 0x3031, &arrayLow, nullptr);
  bool maxalc = true;
  retBool(field, cMAXALC, &maxalc);
  int64_t elements = 1;
  bool variable = false;
  for (Node* d = dims; d; d = d->f[kNext]) {
    // Returns -1 when the dimension lacks the attribute, 0 for a constant, 2 for a field reference
    // and 1 for anything else, so a result of 0 or more means it was given.
    auto num = [&](uint16_t cls, int64_t* v) -> int {
      Node* a = findAttr(d->f[kAttrs], cls);
      if (!a) return -1;
      Node* lit = literalOf(a->f[kValue]);
      if (lit && lit->cls == cLITINT) { *v = lit->value; return 0; }
      return lit && (lit->cls == cID || lit->cls == cQLFID) ? 2 : 1;
    };
    int64_t low = arrayLow, high = 0, size = 0, max = 0, n = 0;
    int rl = num(0x3031, &low);
    if (rl < 0) low = arrayLow, rl = 0;
    int rh = num(0x302A, &high), rs = num(0x3033, &size), rm = num(0x3032, &max);
    // Exactly one of the high bound and the size must be given; both or neither is an error and
    // the dimension counts as empty.
    if ((rh >= 0) == (rs >= 0)) {
      printMess(at(field), 1487, nullptr, nullptr);
      n = 0;
    } else if (rs == 0) {
      n = size;
      if (rm >= 0) printMess(at(field), 1205, nullptr, nullptr);
    } else if (rh == 0 && rl == 0) {
      n = high - low + 1;
      // high equal to low - 1 is a legal empty dimension with n = 0; only a bound below that is
      // reported.
      if (high < low - 1) { printMess(at(field), 1488, nullptr, nullptr); n = 0; }
      if (rm >= 0) printMess(at(field), 1205, nullptr, nullptr);
    } else {
      if (rm != 0) { printMess(at(field), 1489, nullptr, nullptr); n = 0; }
      else { n = max; if (!maxalc) variable = true; }
    }
    elements *= n;
    // Clamping to one past the limit keeps the product from growing further with each dimension,
    // and with a non-empty element the total below still comes out too large.
    if (elements > kMaxSize) elements = kMaxSize + 1;
  }
  Size element = fieldSize(arr->f[kStructOf]);
  if (element.value < 0) {
    printMess(at(field), 1490, nullptr, nullptr);
    element.value = 0;
  }
  if (!maxalc && !variable) {
    printMess(at(field), 1494, nullptr, nullptr);
    element.value = 0;
  }
  int64_t skip = 0;
  int32_t lv;
  Node* skipAttr = searchAttrValue(field, cSKIP, &lv);
  retNum(field, cSKIP, &skip, nullptr);
  int64_t e = element.value;
  // An element and the skip after it must fill whole bytes together, or later elements would start
  // inside a byte. For BIT LENGTH(12) the new skip is 8 - 4 = 4 bits. AUTOSKIP only changes which
  // message is given; the skip is replaced either way.
  if ((skip + e) % 8 != 0) {
    int64_t newSkip = 8 - (e % 8);
    if (lAutoSkip) printMess(at(field), 1203, dec(skip).c_str(), dec(newSkip).c_str());
    else printMess(at(field), 1495, dec(newSkip).c_str(), dec(skip).c_str());
    Node* own = findAttr(field->f[kAttrs], cSKIP);
    (void)skipAttr;
    // The skip goes into the field's own list, changed in place or appended, so that the
    // nearest-first lookup finds it before any value from a subtype or DEFAULT.
    if (own) own->f[kValue] = mkADLLITINT(static_cast<int32_t>(newSkip), nullptr);
    else field->f[kAttrs] = addChain(field->f[kAttrs], mkATTNOD(mkADLLITINT(static_cast<int32_t>(newSkip), nullptr), cSKIP, locOf(field)));
    skip = newSkip;
  }
  // No elements means no skips between them; without this return the formula below would yield
  // minus one skip.
  if (elements == 0) return {};
  // A skip lies only between elements, not after the last: ten 12-bit elements with a skip of 4
  // take 9 * 4 + 10 * 12 = 156 bits.
  int64_t total = (elements - 1) * skip + elements * e;
  if (total < 0 || total > kMaxSize) {
    printMess(at(field), 1504, "ARRAY", nullptr);
    return {};
  }
  return variable ? Size{-2, total} : Size{total, 0};
}

// All alternatives share the same room, so the largest decides, and one of varying length counts
// with its maximum. A LENGTH above that enlarges the room when MAXALC is true: alternatives up to
// 80 bits with a LENGTH of 100 give 100. A LENGTH that is too small is reported and the largest
// alternative kept.
Size checkCASE(Node* field) {
  Node* c = field;
  for (int guard = 0; c && c->cls == cINSTANCE && guard < 4096; ++guard) c = subtypeStructure(c);
  if (!c) return {};
  int64_t largest = 0;
  auto consider = [&](Node* decl) {
    Size s = fieldSize(decl);
    int64_t v = s.value < 0 ? s.maximum : s.value;
    if (v > largest) largest = v;
  };
  for (Node* w = c->f[kCaseWhens]; w; w = w->f[kNext]) consider(w->f[kWhenThen]);
  if (c->f[kCaseOther]) consider(c->f[kCaseOther]->f[kOthDecl]);
  int64_t length = 0;
  bool maxalc = true;
  retBool(field, cMAXALC, &maxalc);
  int r = retNum(field, cLENGTH, &length, nullptr);
  if (r == 0) {
    if (length < largest) printMess(at(field), 1503, dec(length).c_str(), dec(largest).c_str());
    else if (maxalc) largest = length;
  } else if (r == 2) {
    printMess(at(field), 1492, "LENGTH", nullptr);
  }
  return maxalc ? Size{largest, 0} : Size{-2, largest};
}

// Adds up the members and edits the chain on the way. For an instance this is the chain of the
// subtype, shared by all its instances; a later walk meets the SKIPs already placed and finds the
// members aligned. The members must have been sized before.
Size checkSEQUENCE(Node* field) {
  Node* seq = field;
  for (int guard = 0; seq && seq->cls == cINSTANCE && guard < 4096; ++guard) seq = subtypeStructure(seq);
  if (!seq) return {};
  int64_t offset = 0;
  Size result;
  // slot points at the link that leads to the current member, so a SKIP can be put in front of it
  // without keeping the previous node.
  Node** slot = &seq->f[kStructOf];
  while (*slot) {
    Node* m = *slot;
    if (m->cls == cREJECT) {
      slot = &m->f[kNext];
      continue;
    }
    if (mustAlign(m) && offset % 8 != 0) {
      int64_t gap = 8 - offset % 8;
      Node* skip = mkNode(cSKIPSTMT, 24, m->hasLoc ? &m->loc : nullptr);
      skip->f[kSkipNum] = mkADLLITINT(static_cast<int32_t>(gap), nullptr);
      // The size is stored right here because the members have already been through sizeChain, and
      // the next round of this loop reads it. At offset 12, for example, the gap is 4 and the next
      // member moves to 16.
      skip->f[kSkipSiz] = mkADLFLDSIZ(static_cast<int32_t>(gap), 0);
      skip->f[kNext] = m;
      *slot = skip;
      if (seq->f[kStructOf]) seq->f[kStructOf]->tail = nullptr;
      printMess(locOf(m), lAutoSkip ? 1202 : 1493, dec(gap).c_str(), nullptr);
      continue;  // the new SKIP statement is walked first
    }
    Size s = fieldSize(m);
    if (s.value < 0) {
      // Members after one of varying length would have no fixed offset, so only the last may vary.
      // It passes its -1 or -2 on to the whole SEQUENCE, with the fixed part added to the maximum.
      if (m->f[kNext]) {
        printMess(locOf(m), 1486, nullptr, nullptr);
      } else {
        result = {s.value, offset + s.maximum};
        return result;
      }
    } else {
      offset += s.value;
      if (offset > kMaxSize) {
        printMess(at(field), 1504, "SEQUENCE", nullptr);
        return {};
      }
    }
    slot = &m->f[kNext];
  }
  return {offset, 0};
}

Size checkDDecl(Node* field) {
  // The attribute chain is checked before any size rule reads from it. Subtypes are then followed
  // only to choose the rule; the rule still gets the field itself, so attributes on the instance
  // can override those of the subtype.
  checkATTNODChain(field);
  Node* t = field;
  for (int guard = 0; t && t->cls == cINSTANCE && guard < 4096; ++guard) t = subtypeStructure(t);
  if (!t) return {};
  switch (t->cls) {
    case cASIS: {
      int64_t unit = 1;
      retNum(field, 0x300C, &unit, nullptr);
      return lengthRule(field, unit, true);
    }
    case cBIT: return lengthRule(field, 1, false);
    case cCHAR: return checkCHAR(field);
    case cCHARPRE: return checkPrefixed(field, true);
    case cBITPRE: return checkPrefixed(field, false);
    case cCHARSFX: return checkCHARSFX(field);
    case cBOOLEAN: return checkBOOLEAN(field);
    case cBINARY: return checkBINARY(field);
    case cENUMERATION: return checkENUMERATION(field);
    case cFLOAT: return checkFLOAT(field);
    case cPACKED: return checkDecimal(field, false);
    case cZONED: return checkDecimal(field, true);
    case cARRAY: return checkARRAY(field);
    case cCASE: return checkCASE(field);
    case cSEQUENCE: return checkSEQUENCE(field);
    default: return {};
  }
}

Node* sizeNode(Size s) {
  return mkADLFLDSIZ(static_cast<int32_t>(s.value), static_cast<int32_t>(s.maximum));
}

void sizeInner(Node* n);

// Sizes one chain of members; members declared together share one size node.
void sizeChain(Node* first) {
  Node* prev = nullptr;
  for (Node* n = first; n; n = n->f[kNext]) {
    if (n->cls == cSKIPSTMT) {
      n->f[kSkipSiz] = sizeNode(checkSKIPSTMT(n));
      prev = nullptr;
      continue;
    }
    if (n->cls == cWHEN || n->cls == cREJECT) {
      if (n->cls == cWHEN) sizeChain(n->f[kWhenThen]);
      prev = nullptr;
      continue;
    }
    if (!(isDataNode(n->cls) || n->cls == cINSTANCE)) break;
    // Equal pointers to attributes and contents show that two neighbours were declared together.
    // Two neighbouring CHAR fields without attributes match as well, since both pointers are null,
    // and would get the same size from the DEFAULTs anyway.
    if (prev && prev->cls == n->cls && prev->f[kAttrs] == n->f[kAttrs] &&
        (n->cls != cINSTANCE || prev->f[kStructOf] == n->f[kStructOf]) &&
        (n->cls != cARRAY || (prev->f[kArrDims] == n->f[kArrDims] && prev->f[kStructOf] == n->f[kStructOf])) &&
        (n->cls != cCASE || (prev->f[kCaseWhens] == n->f[kCaseWhens] && prev->f[kCaseOther] == n->f[kCaseOther])) &&
        (n->cls != cSEQUENCE || prev->f[kStructOf] == n->f[kStructOf]) && prev->f[kFldSiz]) {
      n->f[kFldSiz] = prev->f[kFldSiz];
      continue;
    }
    // Contents come first: the rules for ARRAY, CASE and SEQUENCE only read the sizes stored on
    // their members.
    sizeInner(n);
    n->f[kFldSiz] = sizeNode(checkDDecl(n));
    prev = n;
  }
}

// Sizes what a member contains before the member itself. Structures nest at
// most as deep as the parser's stack allows, but subtypes may instantiate each
// other in long chains: those are cut off with a message instead of exhausting
// the machine stack.
int g_sizingDepth = 0;
constexpr int kMaxSizingDepth = 2000;

void sizeInner(Node* n) {
  // The counter goes down again on every way out of the function, including the early return at
  // the depth limit.
  struct Depth {
    Depth() { ++g_sizingDepth; }
    ~Depth() { --g_sizingDepth; }
  } depth;
  if (g_sizingDepth > kMaxSizingDepth) {
    if (g_sizingDepth == kMaxSizingDepth + 1) printMess(locOf(n), 1801, nullptr, nullptr);
    return;
  }
  switch (n->cls) {
    case cINSTANCE: {
      Node* sub = n->f[kStructOf];
      if (sub && sub->cls == cSUBTYPE && !sub->flag) {
        // Marked before the descent, so a subtype that reaches itself through its own members is
        // not entered again. It also means a subtype is measured once, at its first use, and later
        // instances read the stored sizes.
        sub->flag = 1;
        sizeChain(sub->f[kSubOf]);
      }
      break;
    }
    case cARRAY: sizeChain(n->f[kStructOf]); break;
    case cSEQUENCE: sizeChain(n->f[kStructOf]); break;
    case cCASE:
      for (Node* w = n->f[kCaseWhens]; w; w = w->f[kNext]) sizeChain(w->f[kWhenThen]);
      if (n->f[kCaseOther]) sizeChain(n->f[kCaseOther]->f[kOthDecl]);
      break;
    default: break;
  }
}

}  // namespace

// Entry point. A DECLARE has the chain of its fields sized; any other node is taken as the head of
// a chain itself. Null is ignored.
void checkRules(Node* node) {
  if (!node) return;
  if (node->cls == cDECLARE) {
    sizeChain(node->f[kDclOf]);
    return;
  }
  sizeChain(node);
}

}  // namespace adl
