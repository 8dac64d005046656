// CASE conditions: one WHEN condition tree compiled into plan operations that
// leave its truth value (1 or 0) in a plan variable, and the preparation of
// the two operands of a comparison into one internal form of one length.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "bytes.h"
#include "lcf_internal.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;
namespace ops = cnvplnspc;

enum : uint16_t { kEqNode = 0x301D, kNeNode = 0x301E, kLeNode = 0x301F, kLtNode = 0x3020,
                  kGeNode = 0x3021, kGtNode = 0x3022, kAndNode = 0x3036, kOrNode = 0x304D,
                  kNotNode = 0x3050, kQlfId = 0x304E, kLenF = 0x3057, kLitBit = 0x305A,
                  kLitHex = 0x305B, kLitChar = 0x305C, kLitEh = 0x305D, kLitBool = 0x305E,
                  kBytRvs = 0x3028, kPreLen = 0x3042, kCcsidAttr = 0x3034, kRadixAttr = 0x3043,
                  kScaleAttr = 0x3044 };
enum CaseCode : uint8_t { kCaseClass = 1, kCaseName = 2, kCaseTypes = 3, kCaseNoStorage = 4,
                          kCaseNoVariable = 5, kCaseNotFound = 6, kCaseAmbiguous = 7,
                          kCaseDeclare = 8, kCaseOther = 9, kCaseConversion = 10 };
enum CompareType : uint8_t { kTypeNone = 0, kTypeBits = 1, kTypeBool = 2, kTypeChar = 3,
                             kTypeNum = 4 };
constexpr uint32_t kMaxConditionDepth = 200;
constexpr uint8_t kTrue = 0xF1;

using Map = CodeMap;
// Results of the conversion and address builders as comparison codes.
const Map kBuilderCodes{{{0, 0}, {2, kCaseConversion}, {3, kCaseDeclare}, {5, kCaseNotFound},
                         {6, kCaseAmbiguous}, {7, kCaseNoVariable}, {8, kCaseNoVariable},
                         {9, kCaseNoVariable}, {13, kCaseNoVariable}, {10, kCaseName},
                         {18, kCaseName}, {14, kCaseNoStorage}},
                        kCaseOther};
uint8_t buildCode(uint16_t r) { return r == 0 ? 0 : r == 14 ? kCaseNoStorage : kCaseOther; }
uint8_t varCode(uint16_t r) { return r == 0 ? 0 : r == kNoStorage ? kCaseNoStorage : kCaseNoVariable; }

// Nesting of the condition tree being compiled (bounded: a hand-made space
// may nest conditions without end).
uint32_t& depth() {
  static uint32_t d = 0;
  return d;
}
struct Nest {
  bool ok;
  Nest() : ok(++depth() <= kMaxConditionDepth) {}
  ~Nest() { --depth(); }
};

const uint8_t* operandOf(const uint8_t* node, uint32_t index) { return follow(node, index); }

CpbOperandDescriptor pairOperand(const uint32_t* triple) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, triple[0], nullptr, 0, 1, 0, static_cast<uint8_t>(triple[2]), 0,
                 static_cast<uint8_t>(triple[1]));
  return d;
}
void setTriple(uint32_t* t, uint32_t offset, uint32_t cls, uint32_t indirect) {
  t[0] = offset;
  t[1] = cls;
  t[2] = indirect;
}

// Follows named constants to the literal, keeping the attributes of the last
// named constant passed (or of the first when its value is already a literal).
const uint8_t* literalOf(const uint8_t* node, const uint8_t** attributes) {
  const uint8_t* attrs = nullptr;
  uint32_t bound = nodeBound(node), steps = 0;
  while (node && classOf(node) == kConstant) {
    if (++steps > bound) return nullptr;
    attrs = follow(node, kFAttrs);
    node = follow(node, kFCnsValue);
  }
  if (attributes) *attributes = attrs;
  return node;
}

bool firstInt(const uint8_t* attributes, int32_t* v) {
  const uint8_t* lit = nullptr;
  if (!attributes || CpbGetAttrValue(classOf(attributes), attributes, &lit) || !lit ||
      classOf(lit) != kLitInt || lengthOf(lit) < 8)
    return false;
  *v = bytes::rdi32(lit + 4);
  return true;
}

uint8_t typeOfLiteral(const uint8_t* lit) {
  switch (lit ? classOf(lit) : 0) {
    case kLitBit: case kLitHex: return kTypeBits;
    case kLitBool: return kTypeBool;
    case kLitChar: case kLitEh: return kTypeChar;
    case kLitInt: return kTypeNum;
    default: return kTypeNone;
  }
}
uint8_t typeOfField(const AidsEntry* e) {
  switch (e && e->pFld ? classOf(e->pFld) : 0) {
    case kAsis: case kBit: case kBitPre: return kTypeBits;
    case kBoolean: return kTypeBool;
    case kChar: case kCharPre: case kCharSfx: return kTypeChar;
    case kBinary: case kPacked: case kZoned: case kEnumeration: return kTypeNum;
    default: return kTypeNone;
  }
}

uint8_t lookUp(uint32_t side, const uint8_t* name, const AidsEntry* scope, linsrch_list* table,
               CpbCaseOperand* o) {
  char* text = nullptr;
  uint16_t r = CpbExtractId(name, &text);
  if (r) return r == 1 ? kCaseClass : r == 2 ? kCaseName : r == 3 ? kCaseNoStorage : kCaseOther;
  uint16_t arrays = 0;
  r = CpbAidsFindId(table, text, scope, &o->entry, &arrays);
  std::free(text);
  if (r) return r == 4 ? kCaseNotFound : r == 5 ? kCaseAmbiguous : r == 6 ? kCaseDeclare : kCaseOther;
  o->kind = 1;
  if (arrays > 0) {
    o->subscripted = 1;
    if (CpbArrayGetOffset(side, arrays, &o->element)) return kCaseOther;
  }
  return 0;
}

// One operand of a comparison and its comparison type.
uint8_t analyse(uint32_t side, const uint8_t* node, const AidsEntry* scope, linsrch_list* table,
                CpbCaseOperand* o, uint8_t* type) {
  *o = CpbCaseOperand{};
  *type = kTypeNone;
  if (!node) return kCaseClass;
  uint16_t cls = classOf(node);
  if (cls == kLenF) {
    o->lengthOf = 1;
    const uint8_t* ref = follow(node, 0);
    uint16_t rc = ref ? classOf(ref) : 0;
    if (rc == kId || rc == kQlfId) {
      if (uint8_t r = lookUp(side, ref, scope, table, o)) return r;
    } else if (rc == kConstant || rc == kLitInt || rc == kLitBit || rc == kLitHex ||
               rc == kLitChar || rc == kLitEh || rc == kLitBool) {
      o->literal = ref;
    } else {
      return kCaseClass;
    }
    *type = kTypeNum;
    return 0;
  }
  switch (cls) {
    case kConstant:
      o->literal = literalOf(node, &o->attributes);
      *type = typeOfLiteral(o->literal);
      break;
    case kId: case kQlfId:
      if (uint8_t r = lookUp(side, node, scope, table, o)) return r;
      *type = typeOfField(o->entry);
      break;
    case kLitInt: case kLitBool:
      o->literal = node;
      *type = typeOfLiteral(node);
      break;
    default:
      return kCaseClass;
  }
  return *type == kTypeNone ? kCaseClass : 0;
}

uint8_t addressObject(const CpbCaseOperand& o, uint32_t* object) {
  CpbIdReference ref{o.entry, o.element, o.subscripted};
  uint16_t r = CpbFormatIdentifier(&ref, nullptr, object);
  return r == 0 ? 0 : r == 1 ? kCaseNoStorage : r == 2 ? kCaseNoVariable : kCaseOther;
}

int32_t usableBits(const AidsEntry* e) { return e->lBitLength >= 1 ? e->lBitLength : e->lMaxBitLength; }

uint8_t prefixBits(const AidsEntry* e, int32_t* bits) {
  const uint8_t* v = nullptr;
  uint16_t r = CpbGetAidsAttrValue(e, kPreLen, &v);
  if (r == 1) return kCaseName;
  if (r || !v) return kCaseOther;
  *bits = bytes::rdi32(v);
  return 0;
}

uint32_t bytesFor(uint32_t bits) { return (bits + 7) / 8; }

// Stores a constant's bytes (at least `size` bytes, zero-filled).
uint8_t storeBytes(const uint8_t* data, uint32_t have, uint32_t size, uint8_t fill,
                   uint32_t* offset) {
  std::vector<uint8_t> v(size ? size : 1, fill);
  std::memcpy(v.data(), data, have < size ? have : size);
  uint8_t r = CpbPutCd(v.data(), static_cast<uint32_t>(v.size()), offset);
  return r == 0 ? 0 : r == 1 ? kCaseNoStorage : kCaseOther;
}

// A field operand into a CHAR or BINARY value of the comparison.
uint8_t convertField(uint32_t side, const CpbCaseOperand& o, uint16_t type, uint32_t bits,
                     int32_t scale, uint32_t radix, const CpbCcsidResult* ccsid,
                     linsrch_list* table, uint32_t* triple, uint32_t* position) {
  uint32_t override[2] = {0, 0};
  if (o.subscripted)
    if (uint16_t r = CpbBuildClsOvrrd(o.entry, o.element, 1, override, position))
      return kBuilderCodes(r);
  (void)side;
  CpbOperandDescriptor out{};
  if (uint16_t r = CpbBuildAids2AnyCnv(o.entry, override, type, bits, scale, radix, ccsid, table,
                                       0, &out, position))
    return kBuilderCodes(r);
  setTriple(triple, out.offset, opClass(out), out.flags & 1);
  return 0;
}

uint8_t charList(int32_t ccsid, uint32_t bytesLength, uint32_t* offset) {
  uint8_t l[lcf::ch::kSize] = {};
  lcf::put(l, lcf::ch::CCSID, ccsid);
  lcf::put(l, lcf::ch::HIGH, static_cast<int32_t>(bytesLength));
  lcf::put(l, lcf::ch::LOW, 1);
  lcf::put(l, lcf::ch::MAXALC, 1);
  lcf::put(l, lcf::ch::MAXLEN, static_cast<int32_t>(bytesLength));
  lcf::put(l, lcf::ch::UNITLEN, 8);
  uint8_t r = CpbPutCd(l, sizeof l, offset);
  return r == 0 ? 0 : r == 1 ? kCaseNoStorage : kCaseNoVariable;
}

uint8_t registerPair(int32_t from, int32_t to) {
  uint8_t ci[16] = {};
  bytes::wri32(ci, from);
  bytes::wri32(ci + 8, to);
  bytes::wr32(ci + 12, 2);
  uint8_t r = CpbPutCip(ci);
  return r == 0 ? 0 : r == 4 ? kCaseNoStorage : kCaseNoVariable;
}

// CNV of character text (constant data or a list copy) into a new variable.
uint8_t convertText(const CpbOperandDescriptor& text, const CpbOperandDescriptor& inList,
                    const CpbOperandDescriptor& outList, uint32_t inBits, uint32_t outBytes,
                    uint32_t* triple, uint32_t* position) {
  uint32_t w = 0;
  if (uint16_t r = allocVar(outBytes ? outBytes : 1, &w)) return varCode(r);
  static const int32_t charType = lcf::kCHAR;
  const int32_t bits = static_cast<int32_t>(inBits);
  CpbOperandDescriptor cnv[7] = {litOp(&charType), litOp(&charType), text, varOp(w),
                                 inList,           outList,          litOp(&bits)};
  if (uint16_t r = emitOp(cnv, ops::kCNV, position)) return r == 14 ? kCaseNoStorage : kCaseNoVariable;
  setTriple(triple, w, ops::kVds, 0);
  return 0;
}

}  // namespace

extern "C" {

uint8_t CpbBuildBoolCopy(uint32_t addressObject, const AidsEntry* entry, uint32_t* variable) {
  const uint8_t* v = nullptr;
  bool reversed = CpbGetAidsAttrValue(entry, kBytRvs, &v) == 0 && v && *v == kTrue;
  uint32_t position = 0;
  auto built = [](uint16_t r) -> uint8_t { return r == 0 ? 0 : r == 14 ? kCaseNoStorage : kCaseNoVariable; };
  if (!reversed && entry->lBitLength > 8) {
    const int32_t bytesIn = (entry->lBitLength - 8) / 8;
    CpbOperandDescriptor add[3] = {litOp(&bytesIn), varOp(addressObject), varOp(addressObject)};
    if (uint16_t r = emitOp(add, ops::kADD, &position)) return built(r);
  }
  static const int32_t lastBit = 7;
  CpbOperandDescriptor add[3] = {litOp(&lastBit), varOp(addressObject + 4),
                                 varOp(addressObject + 4)};
  if (uint16_t r = emitOp(add, ops::kADD, &position)) return built(r);
  if (uint16_t r = allocVar(4, variable)) return r == kNoStorage ? kCaseNoStorage : kCaseNoVariable;
  static const int32_t one = 1;
  CpbOperandDescriptor copy[4] = {varOp(addressObject, true), varOp(*variable), litOp(&one),
                                  litOp(&one)};
  return built(emitOp(copy, ops::kCOPY, &position));
}

uint8_t CpbCaseCopyBitString(const CpbCaseOperand* o, uint32_t addressObject, uint32_t size,
                             uint32_t bits, uint32_t side, linsrch_list* table, uint32_t* triple,
                             uint32_t* codeEnd) {
  uint32_t v = 0;
  if (uint16_t r = allocVar(size ? size : 1, &v)) return varCode(r);
  CpbOperandDescriptor source = varOp(addressObject, true);
  CpbOperandDescriptor length{};
  uint16_t cls = classOf(o->entry->pFld);
  if (cls == kBitPre) {
    uint32_t override[2] = {1, addressObject};
    if (uint16_t r = CpbBuildPreFldAdr(o->entry, &source, codeEnd)) return kBuilderCodes(r);
    if (uint16_t r = CpbBuildPrefix2LongCnv(o->entry, override, 0, &length, codeEnd))
      return kBuilderCodes(r);
    uint32_t largest = 0;
    if (uint16_t r = CpbCheckLen(o->entry, &length, 1, override, o->entry, &largest, codeEnd))
      return kBuilderCodes(r);
  } else {
    AidsEntry* referenced = nullptr;
    uint32_t ov[2] = {0, 0}, runTime = 0, sized = 0, value = 0;
    uint16_t r = CpbGetLenAttr(o->entry, 1, side, 1, table, &referenced, ov, &runTime, &sized,
                               &value, &length, codeEnd);
    if (r == 1) return kCaseName;
    if (r) return kBuilderCodes(r);
    if (!runTime) {
      uint32_t at = 0;
      if (storeCd(&value, 4, &at)) return kCaseNoStorage;
      length = cdOp(at);
    } else if (!sized) {
      uint32_t override[2] = {1, addressObject}, largest = 0;
      if (uint16_t c = CpbCheckLen(o->entry, &length, 1, override, o->entry, &largest, codeEnd))
        return kBuilderCodes(c);
    }
  }
  const int32_t target = static_cast<int32_t>(bits);
  CpbOperandDescriptor copy[4] = {source, varOp(v), length, litOp(&target)};
  if (uint16_t r = emitOp(copy, ops::kCOPY, codeEnd)) return r == 14 ? kCaseNoStorage : kCaseOther;
  setTriple(triple, v, ops::kVds, 0);
  return 0;
}

uint8_t CpbCasePadLength(uint32_t side, const CpbCaseOperand* operands, uint32_t objectB,
                         uint32_t objectA, uint32_t bitsB, uint32_t bitsA, linsrch_list* table,
                         uint32_t* pair, uint32_t* length, uint32_t* codeEnd) {
  const uint32_t l = bitsA > bitsB ? bitsA : bitsB;
  *length = l;
  const uint32_t objects[2] = {objectA, objectB}, own[2] = {bitsA, bitsB};
  auto shorter = [&](int i) -> uint8_t {
    const CpbCaseOperand& o = operands[i];
    if (o.kind == 0) {
      uint32_t v = 0;
      if (uint16_t r = allocVar(bytesFor(l), &v)) return varCode(r);
      uint32_t at = 0;
      uint32_t have = lengthOf(o.literal) - 4u;
      if (uint8_t r = storeBytes(o.literal + 4, have, bytesFor(own[i]), 0, &at)) return r;
      const int32_t from = static_cast<int32_t>(own[i]), to = static_cast<int32_t>(l);
      CpbOperandDescriptor copy[4] = {cdOp(at), varOp(v), litOp(&from), litOp(&to)};
      if (uint16_t r = emitOp(copy, ops::kCOPY, codeEnd)) return r == 14 ? kCaseNoStorage : kCaseOther;
      setTriple(pair + 3 * i, v, ops::kVds, 0);
      return 0;
    }
    return CpbCaseCopyBitString(&o, objects[i], bytesFor(l), l, side, table, pair + 3 * i, codeEnd);
  };
  auto longer = [&](int i) -> uint8_t {
    const CpbCaseOperand& o = operands[i];
    if (o.kind == 0) {
      uint32_t at = 0;
      uint32_t have = lengthOf(o.literal) - 4u;
      if (uint8_t r = storeBytes(o.literal + 4, have, bytesFor(own[i]), 0, &at))
        return r == kCaseNoStorage ? kCaseNoStorage : kCaseNoVariable;
      setTriple(pair + 3 * i, at, ops::kCd, 0);
      return 0;
    }
    uint16_t cls = classOf(o.entry->pFld);
    if (o.entry->lBitOffset % 8 != 0 || (cls == kBit && o.entry->lBitLength < 0) || cls == kBitPre)
      return CpbCaseCopyBitString(&o, objects[i], bytesFor(own[i]), l, side, table, pair + 3 * i,
                                  codeEnd);
    setTriple(pair + 3 * i, objects[i], ops::kVds, 1);
    return 0;
  };
  if (bitsA == bitsB) {
    if (uint8_t r = longer(0)) return r;
    return longer(1);
  }
  int s = bitsA < bitsB ? 0 : 1;
  if (uint8_t r = shorter(s)) return r;
  return longer(1 - s);
}

uint8_t CpbConvertToInternalBit(uint32_t side, const CpbCaseOperand* operands,
                                linsrch_list* table, uint32_t* pair, uint32_t* length,
                                uint32_t* codeEnd) {
  uint32_t objects[2] = {0, 0}, bits[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const CpbCaseOperand& o = operands[i];
    if (o.kind == 1) {
      if (uint8_t r = addressObject(o, &objects[i])) return r;
      int32_t b = usableBits(o.entry);
      if (classOf(o.entry->pFld) == kBitPre) {
        int32_t pre = 0;
        if (uint8_t r = prefixBits(o.entry, &pre)) return r;
        b = o.entry->lMaxBitLength - pre;
      }
      if (b < 0) return kCaseOther;
      bits[i] = static_cast<uint32_t>(b);
    } else {
      int32_t n = 0;
      if (!firstInt(o.attributes, &n) || n < 0 || n > INT32_MAX / 4) return kCaseClass;
      uint64_t b = uint64_t(n) * (classOf(o.literal) == kLitHex ? 4 : 1);
      if (b > uint64_t{8} * (lengthOf(o.literal) - 4u)) return kCaseClass;
      bits[i] = static_cast<uint32_t>(b);
    }
  }
  return CpbCasePadLength(side, operands, objects[1], objects[0], bits[1], bits[0], table, pair,
                          length, codeEnd);
}

uint8_t CpbConvertToInternalBool(const CpbCaseOperand* operands, linsrch_list* table,
                                 uint32_t* pair, uint32_t* length, uint32_t* codeEnd) {
  (void)table;
  (void)codeEnd;
  *length = 1;
  for (int i = 0; i < 2; ++i) {
    const CpbCaseOperand& o = operands[i];
    if (o.kind == 0) {
      const uint8_t word[4] = {static_cast<uint8_t>(o.literal[4] == kTrue ? 0x80 : 0), 0, 0, 0};
      uint32_t at = 0;
      if (CpbPutCd(word, 4, &at)) return kCaseNoVariable;
      setTriple(pair + 3 * i, at, ops::kCd, 0);
      continue;
    }
    uint32_t object = 0, v = 0;
    if (uint8_t r = addressObject(o, &object)) return r;
    if (uint8_t r = CpbBuildBoolCopy(object, o.entry, &v)) return r;
    setTriple(pair + 3 * i, v, ops::kVds, 0);
  }
  return 0;
}

uint8_t CpbGiveCharLength(const AidsEntry* entry, uint32_t* bits) {
  int32_t b = 0;
  switch (classOf(entry->pFld)) {
    case kChar: b = usableBits(entry); break;
    case kCharPre: {
      int32_t pre = 0;
      if (uint8_t r = prefixBits(entry, &pre)) return r;
      b = entry->lMaxBitLength - pre;
      break;
    }
    case kCharSfx: b = entry->lMaxBitLength - 8; break;
    default: return kCaseOther;
  }
  if (b < 0) return kCaseOther;
  *bits = static_cast<uint32_t>(b);
  return 0;
}

uint8_t CpbConvertToInternalChar(uint32_t side, const CpbCaseOperand* operands,
                                 linsrch_list* table, uint32_t* pair, uint32_t* length,
                                 uint32_t* codeEnd) {
  uint32_t bits[2] = {0, 0};
  int32_t ccsid[2] = {0, 0};
  CpbCcsidResult ccsidA{};
  for (int i = 0; i < 2; ++i) {
    const CpbCaseOperand& o = operands[i];
    if (o.kind == 0) {
      // A literal without a CCSID of its own names none (0).
      if (o.attributes && !firstInt(o.attributes, &ccsid[i])) return kCaseClass;
      bits[i] = 8 * (lengthOf(o.literal) - 4u);
    } else if (uint8_t r = CpbGiveCharLength(o.entry, &bits[i])) {
      return r;
    }
  }
  const CpbCaseOperand &a = operands[0], &b = operands[1];
  if (a.kind == 1) {
    if (uint16_t r = CpbBuildCCSIDHierarchy(a.entry, side, table, &ccsidA, codeEnd))
      return kBuilderCodes(r);
    ccsid[0] = ccsidA.ccsid;
  }
  const uint32_t l = bits[0] > bits[1] ? bits[0] : bits[1];
  *length = l;
  const uint32_t lBytes = l / 8;
  if (a.kind == 0 && b.kind == 0) {
    uint32_t at = 0;
    for (int i = 0; i < 2; ++i) {
      const CpbCaseOperand& o = operands[i];
      if (uint8_t r = storeBytes(o.literal + 4, bits[i] / 8, lBytes, 0x20, &at)) return r;
      setTriple(pair + 3 * i, at, ops::kCd, 0);
    }
    if (ccsid[0] == ccsid[1]) return 0;
    if (uint8_t r = registerPair(ccsid[1], ccsid[0])) return r;
    uint32_t in = 0, out = 0;
    if (uint8_t r = charList(ccsid[1], lBytes, &in)) return r;
    if (uint8_t r = charList(ccsid[0], lBytes, &out)) return r;
    return convertText(cdOp(pair[3]), cdOp(in), cdOp(out), l, lBytes, pair + 3, codeEnd);
  }
  if (a.kind == 0) {
    uint32_t at = 0;
    if (uint8_t r = storeBytes(a.literal + 4, bits[0] / 8, lBytes, 0x20, &at))
      return r == kCaseNoStorage ? kCaseNoStorage : kCaseOther;
    setTriple(pair, at, ops::kCd, 0);
    CpbCcsidResult c{};
    c.ccsid = ccsid[0];
    return convertField(side, b, kChar, l, 0, 0, &c, table, pair + 3, codeEnd);
  }
  if (b.kind == 0) {
    if (uint8_t r = convertField(side, a, kChar, l, 0, 0, &ccsidA, table, pair, codeEnd)) return r;
    if (!ccsidA.runTime && ccsidA.ccsid != ccsid[1])
      if (uint8_t r = registerPair(ccsid[1], ccsidA.ccsid)) return r;
    const uint32_t bBytes = bits[1] / 8;
    if (bits[1] >= bits[0] && !ccsidA.runTime && ccsidA.ccsid == ccsid[1]) {
      uint32_t at = 0;
      if (uint8_t r = storeBytes(b.literal + 4, bBytes, bBytes, 0x20, &at)) return r;
      setTriple(pair + 3, at, ops::kCd, 0);
      return 0;
    }
    uint32_t in = 0, out = 0, text = 0;
    if (uint8_t r = charList(ccsid[1], bBytes, &in)) return r;
    if (uint8_t r = charList(ccsidA.runTime ? -1 : ccsidA.ccsid, lBytes, &out)) return r;
    CpbOperandDescriptor outList = cdOp(out);
    if (ccsidA.runTime) {
      uint32_t v = 0;
      if (uint16_t r = allocVar(lcf::ch::kSize, &v)) return varCode(r);
      static const int32_t listBits = lcf::ch::kSize * 8;
      CpbOperandDescriptor copy[4] = {cdOp(out), varOp(v), litOp(&listBits), litOp(&listBits)};
      if (uint16_t r = emitOp(copy, ops::kCOPY, codeEnd)) return r == 14 ? kCaseNoStorage : kCaseNoVariable;
      CpbOperandDescriptor mov[2] = {ccsidA.operand, varOp(v)};
      if (uint16_t r = emitOp(mov, ops::kMOV, codeEnd)) return r == 14 ? kCaseNoStorage : kCaseNoVariable;
      outList = varOp(v);
    }
    if (uint8_t r = storeBytes(b.literal + 4, bBytes, bBytes, 0x20, &text)) return r;
    return convertText(cdOp(text), cdOp(in), outList, bits[1], lBytes, pair + 3, codeEnd);
  }
  // Field, field: both into CHAR of L bits in A's CCSID. B must carry a CCSID.
  const uint8_t* attr = nullptr;
  if (CpbSearchAttr(b.entry, kCcsidAttr, &attr)) return kCaseName;
  for (int i = 0; i < 2; ++i)
    if (uint8_t r = convertField(side, operands[i], kChar, l, 0, 0, &ccsidA, table, pair + 3 * i,
                                 codeEnd))
      return r;
  return 0;
}

uint8_t CpbScaleCalculations(int32_t scaleA, int32_t scaleB, uint32_t radixA, uint32_t radixB,
                             uint32_t* classA, uint32_t* classB, uint32_t* valueA,
                             uint32_t* valueB) {
  auto power = [](uint32_t radix, int32_t n) {
    int64_t f = 1, base = radix == 2 ? 2 : 10;
    for (int32_t i = 0; i < n && i < 64; ++i) f = static_cast<int64_t>(static_cast<uint32_t>(f * base));
    return static_cast<int32_t>(static_cast<uint32_t>(f));
  };
  auto multiply = [](uint32_t* cls, uint32_t* value, int32_t f) -> uint8_t {
    if (*cls == ops::kCd) {
      uint32_t v = 0;
      if (CpbGetCdValue(*value, &v)) return kCaseOther;
      uint32_t product = v * static_cast<uint32_t>(f);
      uint8_t r = CpbPutCd(&product, 4, value);
      return r == 0 ? 0 : r == 1 ? kCaseNoStorage : kCaseOther;
    }
    const int32_t factor = f;
    CpbOperandDescriptor mul[3] = {varOp(*value), litOp(&factor), varOp(*value)};
    uint16_t r = emitOp(mul, ops::kMUL, nullptr);
    return r == 0 ? 0 : r == 14 ? kCaseNoStorage : kCaseOther;
  };
  if (radixA == radixB) {
    if (scaleA < scaleB) return multiply(classA, valueA, power(radixA, scaleB - scaleA));
    if (scaleB < scaleA) return multiply(classB, valueB, power(radixA, scaleA - scaleB));
    return 0;
  }
  if (scaleA < 0)
    if (uint8_t r = multiply(classA, valueA, power(radixA, -scaleA))) return r;
  if (scaleA > 0)
    if (uint8_t r = multiply(classB, valueB, power(radixA, scaleA))) return r;
  if (scaleB < 0)
    if (uint8_t r = multiply(classB, valueB, power(radixB, -scaleB))) return r;
  if (scaleB > 0)
    if (uint8_t r = multiply(classA, valueA, power(radixB, scaleB))) return r;
  return 0;
}

uint8_t CpbConvertToInternalNum(uint32_t side, const CpbCaseOperand* operands,
                                linsrch_list* table, uint32_t* pair, uint32_t* length,
                                uint32_t* codeEnd) {
  *length = 32;
  int32_t scale[2] = {0, 0};
  uint32_t radix[2] = {2, 2}, cls[2] = {0, 0}, value[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const CpbCaseOperand& o = operands[i];
    if (o.kind == 0) {
      int32_t v = 0;
      if (o.lengthOf) {
        if (CpbCalcCnsLen(o.literal, &v)) return kCaseOther;
      } else {
        const uint8_t* lit = literalOf(o.literal, nullptr);
        if (!lit || classOf(lit) != kLitInt || lengthOf(lit) < 8) return kCaseClass;
        v = bytes::rdi32(lit + 4);
      }
      if (storeCd(&v, 4, &value[i])) return kCaseNoStorage;
      cls[i] = ops::kCd;
      continue;
    }
    if (o.lengthOf) {
      uint16_t open = 0;
      CpbArrayGetNumber(side, &open);
      int32_t v = 0;
      uint32_t variable = 0;
      uint8_t r = CpbCalcIdLength(const_cast<AidsEntry*>(o.entry), 4, open > 0 ? 1 : 0, table,
                                  &variable, &v);
      if (r == 1) {
        if (storeCd(&v, 4, &value[i])) return kCaseNoStorage;
        cls[i] = ops::kCd;
      } else if (r == 2) {
        value[i] = variable;
        cls[i] = ops::kVds;
      } else {
        static const Map kLength{{{3, 8}, {4, 7}, {5, 6}, {6, 1}, {7, 2}, {10, 2}, {8, 4}}, 9};
        return kLength(r);
      }
      continue;
    }
    uint16_t fc = classOf(o.entry->pFld);
    const uint8_t* v = nullptr;
    if (fc == kPacked || fc == kZoned) {
      radix[i] = 10;
    } else if (fc != kEnumeration) {
      uint16_t r = CpbGetAidsAttrValue(o.entry, kRadixAttr, &v);
      if (r == 1) return kCaseName;
      if (r || !v) return kCaseOther;
      radix[i] = bytes::rd32(v);
    }
    if (fc != kEnumeration) {
      uint16_t r = CpbGetAidsAttrValue(o.entry, kScaleAttr, &v);
      if (r == 1) return kCaseName;
      if (r || !v) return kCaseOther;
      scale[i] = bytes::rdi32(v);
    }
    uint32_t triple[3] = {};
    if (uint8_t r = convertField(side, o, kBinary, 32, scale[i], radix[i], nullptr, table, triple,
                                 codeEnd))
      return r;
    value[i] = triple[0];
    cls[i] = triple[1];
  }
  if (!(radix[0] == 2 && radix[1] == 2 && scale[0] == 0 && scale[1] == 0))
    if (uint8_t r = CpbScaleCalculations(scale[0], scale[1], radix[0], radix[1], &cls[0], &cls[1],
                                         &value[0], &value[1]))
      return r;
  setTriple(pair, value[0], cls[0], 0);
  setTriple(pair + 3, value[1], cls[1], 0);
  return 0;
}

uint8_t CpbCheckCaseDataType(uint32_t side, const uint8_t* op1, const uint8_t* op2,
                             const AidsEntry* scope, linsrch_list* table, uint32_t* bitCompare,
                             uint32_t* pair, uint32_t* length, uint32_t* codeEnd) {
  CpbCaseOperand operands[2];
  uint8_t types[2] = {};
  uint8_t ra = analyse(side, op1, scope, table, &operands[0], &types[0]);
  uint8_t rb = analyse(side, op2, scope, table, &operands[1], &types[1]);
  if (ra) return ra;
  if (rb) return rb;
  if (types[0] != types[1]) return kCaseTypes;
  *bitCompare = types[0] == kTypeBits || types[0] == kTypeBool;
  switch (types[0]) {
    case kTypeBits: return CpbConvertToInternalBit(side, operands, table, pair, length, codeEnd);
    case kTypeBool: return CpbConvertToInternalBool(operands, table, pair, length, codeEnd);
    case kTypeChar: return CpbConvertToInternalChar(side, operands, table, pair, length, codeEnd);
    default: return CpbConvertToInternalNum(side, operands, table, pair, length, codeEnd);
  }
}

uint16_t CpbBuildCaseOneOp(uint32_t side, const uint8_t* node, const AidsEntry* scope,
                           linsrch_list* table, uint32_t* result, uint32_t* codeEnd) {
  uint16_t cls = node ? classOf(node) : 0;
  const uint8_t* lit = cls == kConstant ? literalOf(node, nullptr) : cls == kLitBool ? node : nullptr;
  if (cls == kConstant || cls == kLitBool) {
    if (!lit || classOf(lit) != kLitBool || lengthOf(lit) < 5) return kCaseClass;
    static const int32_t values[2] = {0, 1};
    CpbOperandDescriptor mov[2] = {litOp(&values[lit[4] == kTrue ? 1 : 0]), varOp(0)};
    return buildCode(emitNew(mov, ops::kMOV, result, codeEnd));
  }
  if (cls != kId && cls != kQlfId) return kCaseClass;
  AidsEntry* entry = nullptr;
  uint32_t object = 0;
  if (uint16_t r = CpbGetAndFormatId(node, side, scope, table, &entry, &object)) {
    static const Map kFormat{{{1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {7, 2}}, 9};
    return kFormat(r);
  }
  if (!entry->pFld || classOf(entry->pFld) != kBoolean) return kCaseClass;
  uint32_t copied = 0;
  if (uint8_t r = CpbBuildBoolCopy(object, entry, &copied)) return r;
  static const int32_t one = 1;
  static const uint8_t internalTrue[4] = {0x80, 0, 0, 0};
  CpbOperandDescriptor eq[4] = {litOp(&one), litOp(internalTrue), varOp(copied), varOp(0)};
  return buildCode(emitNew(eq, ops::kEQ, result, codeEnd));
}

uint16_t CpbBuildCaseCompare(uint32_t side, const uint8_t* node, const AidsEntry* scope,
                             linsrch_list* table, uint32_t* result, uint32_t* codeEnd) {
  uint16_t cls = node ? classOf(node) : 0;
  if (cls < kEqNode || cls > kGtNode) return kCaseClass;
  uint32_t bitCompare = 0, pair[6] = {}, length = 0;
  if (uint8_t r = CpbCheckCaseDataType(side, operandOf(node, 0), operandOf(node, 1), scope, table,
                                       &bitCompare, pair, &length, codeEnd))
    return r;
  const int32_t bits = static_cast<int32_t>(length);
  CpbOperandDescriptor a = pairOperand(pair), b = pairOperand(pair + 3);
  bool negate = cls == kNeNode || cls == kLeNode || cls == kGeNode;
  uint16_t opcode = 0;
  switch (cls) {
    case kEqNode: case kNeNode: opcode = ops::kEQ; break;
    case kLtNode: case kGeNode: opcode = bitCompare ? ops::kLTB : ops::kLT; break;
    default: opcode = bitCompare ? ops::kGTB : ops::kGT; break;
  }
  uint32_t t = 0;
  uint16_t r = 0;
  if (opcode == ops::kLT || opcode == ops::kGT) {
    CpbOperandDescriptor d[3] = {a, b, varOp(0)};
    r = emitNew(d, opcode, &t, codeEnd);
  } else {
    CpbOperandDescriptor d[4] = {litOp(&bits), a, b, varOp(0)};
    r = emitNew(d, opcode, &t, codeEnd);
  }
  if (r) return buildCode(r);
  if (!negate) {
    *result = t;
    return 0;
  }
  CpbOperandDescriptor no[2] = {varOp(t), varOp(0)};
  return buildCode(emitNew(no, ops::kNOT, result, codeEnd));
}

uint16_t CpbBuildCaseAndOr(uint32_t side, const uint8_t* node, const AidsEntry* scope,
                           linsrch_list* table, uint32_t* result, uint32_t* codeEnd) {
  Nest nest;
  if (!nest.ok) return kCaseOther;
  uint32_t r1 = 0, r2 = 0;
  if (uint16_t r = CpbSwitchConditionNode(side, operandOf(node, 0), scope, table, &r1, codeEnd))
    return r;
  if (uint16_t r = CpbSwitchConditionNode(side, operandOf(node, 1), scope, table, &r2, codeEnd))
    return r;
  CpbOperandDescriptor d[3] = {varOp(r1), varOp(r2), varOp(0)};
  return buildCode(emitNew(d, classOf(node) == kAndNode ? ops::kAND : ops::kOR, result, codeEnd));
}

uint16_t CpbBuildCaseNot(uint32_t side, const uint8_t* node, const AidsEntry* scope,
                         linsrch_list* table, uint32_t* result, uint32_t* codeEnd) {
  Nest nest;
  if (!nest.ok) return kCaseOther;
  uint32_t r1 = 0;
  if (uint16_t r = CpbSwitchConditionNode(side, operandOf(node, 0), scope, table, &r1, codeEnd))
    return r;
  CpbOperandDescriptor d[2] = {varOp(r1), varOp(0)};
  return buildCode(emitNew(d, ops::kNOT, result, codeEnd));
}

const CpbConditionBuilders* CpbCaseConditionBuilders(void) {
  static const CpbConditionBuilders table{CpbBuildCaseOneOp, CpbBuildCaseCompare,
                                          CpbBuildCaseAndOr, CpbBuildCaseNot};
  return &table;
}

}  // extern "C"
