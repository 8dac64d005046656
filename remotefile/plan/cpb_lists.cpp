// Field attribute lists: the small records of 32-bit values that the
// converters of a CNV read for each side. Values known at build time are
// stored once in the constant data; a list with run-time parts is copied into
// a plan variable and the plan writes those parts into the copy.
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

// Attribute classes looked up in the merged set, except kLitBoolC, which is compared with the
// class of a literal's own node.
enum : uint16_t {
  kJustify = 0x3001, kHelp = 0x3005, kTitle = 0x3008, kUnitLen = 0x300C, kSgnCnv = 0x3023,
  kForm = 0x3024, kBytRvs = 0x3028, kLengthA = 0x302B, kComplexA = 0x302C, kCnstr = 0x302D,
  kCcsid = 0x3034, kMaxAlc = 0x303E, kNote = 0x303D, kPrecision = 0x3041, kPreLenA = 0x3042,
  kRadix = 0x3043, kScaleA = 0x3044, kSgnLoc = 0x3046, kSgnMns = 0x3047, kSgnPls = 0x3048,
  kSgnUns = 0x3049, kSigned = 0x304A, kZoneNc = 0x3051, kFit = 0x305F, kHigh = 0x3060,
  kLow = 0x3061, kLitBoolC = 0x305E,
};
// These bits are passed to CpbGetLenAttr and CpbGetMaxlenAttr, so they must keep the values used
// in cpb_length.cpp.
enum : uint16_t { kSelBits = 1, kSelUnits = 4, kSelNoPrefix = 8 };
// Limit on distinct attribute classes for one field; going past it makes the merge fail instead of
// dropping an attribute.
constexpr uint32_t kMaxMerged = 64;

bool isCharType(uint16_t c) { return c == kChar || c == kCharPre || c == kCharSfx; }
// Decides both which sign rules apply in the merge and which types go to CpbBuildNumAttrLst.
bool isNumericType(uint16_t c) {
  return c == kBinary || c == kEnumeration || c == kFloat || c == kPacked || c == kZoned;
}

// The attributes a field sees: its own, then its DEFAULT's, one node per class.
struct Merged {
  // The pointers refer to nodes of the entry's own chains, so those must outlive this object.
  const uint8_t* nodes[kMaxMerged] = {};
  uint32_t count = 0;
  const uint8_t* defaults = nullptr;  // the DEFAULT's attribute chain

  // The first match is the sole match, because the merge adds one node per class. Null means the
  // attribute was given neither by the field nor by the merged defaults.
  const uint8_t* find(uint16_t cls) const {
    for (uint32_t i = 0; i < count; ++i)
      if (classOf(nodes[i]) == cls) return nodes[i];
    return nullptr;
  }
  bool intOf(uint16_t cls, int32_t* v) const { return literalInt(find(cls), cls, v); }
  // The literal's text starts at byte 4 and must be an EBCDIC digit, 0xF1 for true or 0xF0 for
  // false. Other content counts as a missing attribute.
  bool boolOf(uint16_t cls, int32_t* v) const {
    const uint8_t* lit = nullptr;
    const uint8_t* n = find(cls);
    if (!n || CpbGetAttrValue(cls, n, &lit) || !lit || classOf(lit) != kLitBoolC ||
        lengthOf(lit) < 5 || (lit[4] != 0xF1 && lit[4] != 0xF0))
      return false;
    *v = lit[4] == 0xF1 ? 1 : 0;
    return true;
  }
  bool hexOf(uint16_t cls, uint8_t out[4]) const {
    const uint8_t* n = find(cls);
    uint32_t v = 0;
    if (!n || CpbGetHexAttrValue(cls, n, &v)) return false;
    std::memcpy(out, &v, 4);  // the reader keeps the digits' byte order
    return true;
  }
  // Takes a node directly, so it can also read a DEFAULT's attribute that the merge left out. The
  // value sits after a 4-byte header, hence the minimum length of 8. On failure *v is unchanged.
  static bool literalInt(const uint8_t* node, uint16_t cls, int32_t* v) {
    const uint8_t* lit = nullptr;
    if (!node || CpbGetAttrValue(cls, node, &lit) || !lit || classOf(lit) != kLitInt ||
        lengthOf(lit) < 8)
      return false;
    *v = bytes::rdi32(lit + 4);
    return true;
  }
};

// The DEFAULT statement's attribute chain for the field's type; false when the
// DECLARE has none for it.
bool defaultChain(const AidsEntry* e, const uint8_t** chain) {
  if (!e->pDcl || !e->pFld || classOf(e->pDcl) != kDeclare) return false;
  uint16_t type = classOf(e->pFld);
  // Limits the walk by the size of the tree, so a chain that loops back on itself ends in failure
  // instead of running forever.
  uint32_t bound = nodeBound(e->pDcl), steps = 0;
  for (const uint8_t* d = follow(e->pDcl, kFDclDefaults); d; d = follow(d, kFNext)) {
    if (++steps > bound || classOf(d) != kDefault) return false;
    const uint8_t* cp = follow(d, kFDefaultType);
    // Bytes 4 and 5 of the code point hold the type this DEFAULT is for; one for a different type
    // is passed over.
    if (!cp || classOf(cp) != kCodePoint || lengthOf(cp) < 6 || bytes::rd16(cp + 4) != type)
      continue;
    *chain = follow(d, kFAttrs);
    return true;
  }
  return false;
}

// Merges the field's own attributes and its DEFAULT's; exclusive groups keep
// whichever member comes first.
uint16_t merge(const AidsEntry* e, Merged* m) {
  // A DEFAULT for the type is required even when the field itself carries the attributes needed.
  if (!defaultChain(e, &m->defaults)) return kMissingAttr;
  uint16_t type = classOf(e->pFld);
  bool character = isCharType(type), numeric = isNumericType(type);
  // Returns true for an attribute that is skipped as well as for one that is added; false means
  // the set is full.
  auto add = [&](const uint8_t* a, bool fromDefault) {
    uint16_t c = classOf(a);
    // Descriptive attributes never reach a list. A class already present is skipped too, which
    // lets the field's own value win over the default.
    if (c == kHelp || c == kNote || c == kTitle || m->find(c)) return true;
    // Merged here, the default CCSID would look like the field's own and win over the piece's.
    // chooseCcsid reads it from `defaults` when its turn comes.
    if (fromDefault && c == kCcsid && (character || numeric)) return true;
    // LENGTH and HIGH/LOW exclude each other. A field with its own HIGH ignores a LENGTH from the
    // DEFAULT, so the character builder takes its HIGH/LOW path.
    if (character && c == kLengthA && (m->find(kHigh) || m->find(kLow))) return true;
    if (character && (c == kHigh || c == kLow) && m->find(kLengthA)) return true;
    // The unsigned code and the plus/minus pair exclude each other in the same way; the packed
    // builder relies on this to tell which codes to read.
    if (numeric && c == kSgnUns && (m->find(kSgnMns) || m->find(kSgnPls))) return true;
    if (numeric && (c == kSgnMns || c == kSgnPls) && m->find(kSgnUns)) return true;
    if (m->count == kMaxMerged) return false;
    m->nodes[m->count++] = a;
    return true;
  };
  // The order matters: the field's own chain must go first, because the first node of a class is
  // the one kept.
  for (const uint8_t* chain : {e->pAttr, m->defaults}) {
    // A null chain is taken as empty, and the step bound again stops a chain that loops.
    uint32_t bound = chain ? nodeBound(chain) : 0, steps = 0;
    for (const uint8_t* a = chain; a; a = follow(a, kFNext))
      if (++steps > bound || !add(a, chain == m->defaults)) return kMissingAttr;
  }
  return 0;
}

// The list being made: its bytes and what the plan must write into its copy.
struct ListBuild {
  // Starts as zeros, so fields a builder does not set are stored as 0. The buffer has the zoned
  // layout's size, and a layout built in it must not be larger.
  uint8_t bytes[lcf::zn::kSize] = {};
  uint32_t size = 0;
  // An offset within the list and the operand to move there. CHAR needs the most, three: HIGH, LOW
  // and MAXLEN. patch() does not check the limit, so a new use must fit the array.
  struct Patch {
    uint32_t at;
    CpbOperandDescriptor value;
  } patches[4] = {};
  uint32_t patchCount = 0;
  bool ccsidRunTime = false;
  uint32_t ccsidAt = 0;
  bool copied = false;

  void put(uint32_t at, int32_t v) { lcf::put(bytes, at, v); }
  void patch(uint32_t at, const CpbOperandDescriptor& v) { patches[patchCount++] = {at, v}; }
};

// The CCSID a character list names: the field's own, its piece's, its
// DECLARE's default. Run-time CCSIDs are picked by plan code into the copy.
struct CcsidChoice {
  int32_t ccsid = 0;
  bool runTime = false;
  bool ownRunTime = false;
  CpbOperandDescriptor own{};
  PlanPiece* piece = nullptr;
  int32_t dflt = 0;
};

// Picks in order: a run-time value of the field's own, its own non-zero number, the piece's CCSID,
// then the default. For a run-time choice it gathers what CpbBuildCCSIDAttr needs to emit the
// selection.
uint16_t chooseCcsid(const AidsEntry* e, const Merged& m, bool defaultRequired,
                     linsrch_list* table, CcsidChoice* c, uint32_t* position) {
  int32_t own = 0;
  if (const uint8_t* attr = m.find(kCcsid)) {
    AidsEntry* referenced = nullptr;
    uint32_t override[2] = {0, 0}, value = 0, runTime = 0;
    // Asks for emitted code for source and target alike, because a CCSID has to be known before
    // the conversion on either side.
    if (uint16_t r = CpbGetVarAttr(e, 0, attr, 1, table, &referenced, override, &runTime, &value,
                                   &c->own, position))
      return r;
    c->ownRunTime = runTime != 0;
    // A literal 0 is kept as 0, which below means that no CCSID was given.
    own = static_cast<int32_t>(value);
  }
  // Searches the DEFAULT's chain directly, since the merge leaves this attribute out for character
  // and numeric types.
  const uint8_t* dattr = nullptr;
  for (const uint8_t* a = m.defaults; a && !dattr; a = follow(a, kFNext))
    if (classOf(a) == kCcsid) dattr = a;
  // Character lists fail without a literal default; a zoned list goes on with 0.
  if (!Merged::literalInt(dattr, kCcsid, &c->dflt)) {
    if (defaultRequired) return kMissingAttr;
    c->dflt = 0;
  }
  // The piece is looked up even if the field has its own CCSID, because place() hands it to the
  // emitted selection.
  if (uint16_t r = pieceOfEntry(e, &c->piece)) return r;
  if (c->ownRunTime) {
    c->runTime = true;
  } else if (own != 0) {
    c->ccsid = own;
  } else {
    // Source 1 with a non-zero number is used as it is, and source 2 is read at run time. Source 1
    // with number 0 falls to the default: with a default of 500, the list gets 500.
    uint8_t kind = c->piece ? c->piece->ccsidSource : 0;
    if (kind == 1 && c->piece->ccsidNumber != 0)
      c->ccsid = static_cast<int32_t>(c->piece->ccsidNumber);
    else if (kind == 2)
      c->runTime = true;
    else
      c->ccsid = c->dflt;
  }
  // Marks the CCSID as not yet known in the stored list; plan code writes the real one into the
  // copy.
  if (c->runTime) c->ccsid = -1;
  return 0;
}

// The capacity of a field in units from its size in bits.
bool capacity(const AidsEntry* e, int32_t unit, int32_t* units) {
  // Guards the division below.
  if (unit <= 0) return false;
  // A fixed field uses its real size, while -1 and -2 use the maximum: 800 bits in 16-bit units
  // give 50. A zero or other negative length has no capacity and fails.
  if (e->lBitLength > 0) *units = e->lBitLength / unit;
  else if (e->lBitLength == -1 || e->lBitLength == -2) *units = e->lMaxBitLength / unit;
  else return false;
  return true;
}

// Stores the list; copies it into a plan variable when the plan writes parts
// of it, then emits those writes. The list operand names the copy or the Cd.
uint16_t place(ListBuild& l, const CcsidChoice* c, CpbOperandDescriptor* list, uint32_t* copyAt,
               uint32_t* position) {
  // The constant is stored in both cases, as the list itself or as the source of the copy.
  uint32_t cdAt = 0;
  if (uint16_t r = storeCd(l.bytes, l.size, &cdAt)) return r;
  // *copyAt is not written on this path, so it has meaning to a caller only when the list was
  // copied.
  if (!l.copied) {
    *list = cdOp(cdAt);
    return 0;
  }
  uint32_t v = 0;
  if (uint16_t r = allocVar(l.size, &v)) return r;
  // COPY takes both lengths in bits. The operands are made from this variable's address, so it
  // must live until the operation is emitted.
  const int32_t bits = static_cast<int32_t>(l.size * 8);
  CpbOperandDescriptor copy[4] = {cdOp(cdAt), varOp(v), litOp(&bits), litOp(&bits)};
  // The copy must be emitted before the writes below, or it would overwrite them with the
  // placeholders.
  if (uint16_t r = emitOp(copy, ops::kCOPY, position)) return r;
  if (l.ccsidRunTime)
    if (uint16_t r = CpbBuildCCSIDAttr(c->piece, &c->own, c->ownRunTime ? 1 : 0, c->dflt,
                                       v + l.ccsidAt, position))
      return r;
  // Each patch offset counts from the start of the copy: a patch at 8 in a copy at 200 writes to
  // 208.
  for (uint32_t i = 0; i < l.patchCount; ++i) {
    CpbOperandDescriptor mov[2] = {l.patches[i].value, varOp(v + l.patches[i].at)};
    if (uint16_t r = emitOp(mov, ops::kMOV, position)) return r;
  }
  *list = varOp(v);
  *copyAt = v;
  return 0;
}

// Fields that receive a length the plan holds in the list's copy. A list adds two at most, for
// HIGH and LOW, and add() does not check the limit.
struct Items {
  TargetLengthItem items[3] = {};
  uint16_t count = 0;
  // A null override is stored as {0, 0}. The value is named by its place in the copy, so this must
  // be called after place() has set the copy's offset.
  void add(const AidsEntry* receiver, const uint32_t* override, uint32_t valueAt) {
    TargetLengthItem& i = items[count++];
    i.receiver = receiver;
    i.addressOverride[0] = override ? override[0] : 0;
    i.addressOverride[1] = override ? override[1] : 0;
    i.value = varOp(valueAt);
  }
};

// Writes one 8-byte half of the conversion information, the first for side 1 and the second for
// side 0. Each half is a CCSID followed by a string type, which is always 0 for side 1. A null
// `ci` is allowed.
void fillCi(uint8_t* ci, uint32_t side, int32_t ccsid, uint32_t stringType) {
  if (!ci) return;
  uint8_t* half = ci + (side == 1 ? 0 : 8);
  bytes::wri32(half, ccsid);
  bytes::wr32(half + 4, side == 1 ? 0 : stringType);
}

// A run-time part of a list: its value operand, and for a target the field
// that receives it.
struct Part {
  bool runTime = false;
  uint32_t value = 0;
  CpbOperandDescriptor operand{};
  AidsEntry* referenced = nullptr;
  uint32_t override[2] = {0, 0};
};

// Emits code to read the value only for side 1, the source. For a target the referenced field is
// filled later, so `referenced` and `override` are kept for an item instead.
uint16_t varPart(const AidsEntry* e, const uint8_t* attr, uint32_t side, linsrch_list* table,
                 Part* p, uint32_t* position) {
  uint32_t runTime = 0;
  uint16_t r = CpbGetVarAttr(e, 0, attr, side == 1 ? 1 : 0, table, &p->referenced, p->override,
                             &runTime, &p->value, &p->operand, position);
  p->runTime = runTime != 0;
  // Zero is the placeholder that goes into the stored list until the plan writes the real value.
  if (p->runTime) p->value = 0;
  return r;
}

// As varPart, but counts in units and also reports through `sized` whether the piece sets the
// length.
uint16_t lengthPart(const AidsEntry* e, uint32_t side, linsrch_list* table, Part* p,
                    uint32_t* sized, uint32_t* position) {
  uint32_t runTime = 0;
  uint16_t r = CpbGetLenAttr(e, kSelUnits, 0, side == 1 ? 1 : 0, table, &p->referenced,
                             p->override, &runTime, sized, &p->value, &p->operand, position);
  // Result 1 means no length was found, which this file reports with its own code.
  if (r == 1) return kMissingAttr;
  p->runTime = runTime != 0;
  if (p->runTime) p->value = 0;
  return r;
}

// Does not clear `value` for a run-time maximum, so callers must store 0 themselves in that case.
uint16_t maximumPart(const AidsEntry* e, uint16_t selector, Part* p, uint32_t* position) {
  uint32_t runTime = 0;
  uint16_t r = CpbGetMaxlenAttr(e, selector, &runTime, &p->value, &p->operand, position);
  p->runTime = runTime != 0;
  return r;
}

}  // namespace

namespace cpb {

// CHAR and CHARPRE (the CHAR layout) and CHARSFX.
uint16_t CpbBuildCharAttrLst(const AidsEntry* e, const uint32_t* override, uint8_t* ci,
                             uint32_t side, linsrch_list* table, const Merged& m,
                             CpbOperandDescriptor* list, Items* items, uint32_t* position) {
  namespace ch = lcf::ch;
  uint16_t type = classOf(e->pFld);
  int32_t unit = 0;
  // Character data is counted in units of 8 or 16 bits; another unit has no list.
  if (!m.intOf(kUnitLen, &unit) || (unit != 8 && unit != 16)) return kMissingAttr;
  CcsidChoice c;
  if (uint16_t r = chooseCcsid(e, m, true, table, &c, position)) return r;
  // ccsidAt keeps its initial 0 in this function, so a run-time CCSID is written at the start of
  // the copy.
  ListBuild l;
  l.ccsidRunTime = l.copied = c.runTime;

  // A suffix list gets only a CCSID, a unit and a maximum. It carries no current length, so
  // nothing is added to `items`.
  if (type == kCharSfx) {
    namespace sfx = lcf::sfx;
    l.size = sfx::kSize;
    l.put(sfx::CCSID, c.ccsid);
    l.put(sfx::UNITLEN, unit);
    Part max;
    // A fixed size gives the maximum directly. Otherwise CpbGetMaxlenAttr may emit code, and the
    // number becomes a patch.
    if (e->lBitLength > 0) {
      max.value = static_cast<uint32_t>(e->lBitLength / unit);
    } else if (uint16_t r = maximumPart(e, kSelUnits, &max, position)) {
      return r;
    }
    l.put(sfx::MAXLEN, static_cast<int32_t>(max.runTime ? 0 : max.value));
    if (max.runTime) {
      l.copied = true;
      l.patch(sfx::MAXLEN, max.operand);
    }
    fillCi(ci, side, c.ccsid, 0);
    // The offset is needed only by items, so it is dropped here.
    uint32_t copyAt = 0;
    return place(l, &c, list, &copyAt, position);
  }

  l.size = ch::kSize;
  l.put(ch::CCSID, c.ccsid);
  l.put(ch::UNITLEN, unit);

  if (type == kCharPre) {
    int32_t preLen = 0;
    if (!m.intOf(kPreLenA, &preLen) || (preLen != 8 && preLen != 16 && preLen != 32))
      return kMissingAttr;
    // A prefixed string is described as HIGH with LOW 1; HIGH is left to the run, since the prefix
    // holds the length.
    l.put(ch::LOW, 1);
    Part max;
    // The prefix does not count as room for data: 816 bits with a 16-bit prefix and 16-bit units
    // give 800 / 16 = 50. A field smaller than its prefix would give a negative count and is
    // refused.
    if (e->lBitLength > 0) {
      if (e->lBitLength < preLen) return kMissingAttr;
      max.value = static_cast<uint32_t>((e->lBitLength - preLen) / unit);
    } else if (uint16_t r = maximumPart(e, kSelUnits | kSelNoPrefix, &max, position)) {
      return r;
    }
    l.put(ch::MAXLEN, static_cast<int32_t>(max.runTime ? 0 : max.value));
    CpbOperandDescriptor prefixLength{};
    // Only a source has a prefix to read; the emitted code turns it into a 32-bit number for HIGH.
    if (side == 1)
      if (uint16_t r = CpbBuildPrefix2LongCnv(e, override, 0, &prefixLength, position)) return r;
    // The length is known only at run time on both sides, so the list is copied even if the rest
    // is constant.
    l.copied = true;
    if (side == 1) l.patch(ch::HIGH, prefixLength);
    if (max.runTime) l.patch(ch::MAXLEN, max.operand);
    fillCi(ci, side, c.ccsid, 0);
    uint32_t copyAt = 0;
    if (uint16_t r = place(l, &c, list, &copyAt, position)) return r;
    // For a target the length goes from the copy's HIGH to the field itself, not to a field it
    // refers to.
    if (side == 0) items->add(e, override, copyAt + ch::HIGH);
    return 0;
  }

  // CHAR.
  int32_t justify = 0;
  if (!m.intOf(kJustify, &justify) || (justify != 0 && justify != 1)) return kMissingAttr;
  l.put(ch::JUSTIFY, justify);
  int32_t cap = 0;
  // This maximum stands unless a length read from data replaces it below.
  if (!capacity(e, unit, &cap)) return kMissingAttr;
  l.put(ch::MAXLEN, cap);
  Part length, high, low;
  uint32_t sized = 0;
  // The merge keeps LENGTH and HIGH/LOW apart, so exactly one of the two branches describes the
  // field.
  bool hasLength = m.find(kLengthA) != nullptr;
  if (hasLength) {
    if (uint16_t r = lengthPart(e, side, table, &length, &sized, position)) return r;
    l.put(ch::HIGH, static_cast<int32_t>(length.value));
    l.put(ch::LOW, 1);
  } else {
    const uint8_t* h = m.find(kHigh);
    const uint8_t* lo = m.find(kLow);
    // Without LENGTH both bounds are needed; one alone does not describe a string.
    if (!h || !lo) return kMissingAttr;
    if (uint16_t r = varPart(e, h, side, table, &high, position)) return r;
    if (uint16_t r = varPart(e, lo, side, table, &low, position)) return r;
    l.put(ch::HIGH, static_cast<int32_t>(high.value));
    l.put(ch::LOW, static_cast<int32_t>(low.value));
    // A target whose bounds are both run-time still needs a starting LOW. It takes the literal LOW
    // of the DEFAULT, or 1 if there is none.
    if (side == 0 && high.runTime && low.runTime) {
      int32_t dlow = 1;
      const uint8_t* d = nullptr;
      for (const uint8_t* a = m.defaults; a && !d; a = follow(a, kFNext))
        if (classOf(a) == kLow) d = a;
      if (d && !Merged::literalInt(d, kLow, &dlow)) dlow = 1;
      l.put(ch::LOW, dlow);
    }
  }
  // Set for a referenced length and for one computed from the piece; `sized` tells the two apart
  // below.
  bool lengthMarked = length.runTime;
  Part max;
  // A length that comes from another field needs a limit and MAXALC. A length taken from the piece
  // is already limited by room().
  if (high.runTime || low.runTime || (lengthMarked && !sized)) {
    if (uint16_t r = maximumPart(e, kSelUnits, &max, position)) return r;
    l.put(ch::MAXLEN, static_cast<int32_t>(max.runTime ? 0 : max.value));
    int32_t maxAlc = 0;
    if (!m.boolOf(kMaxAlc, &maxAlc)) return kMissingAttr;
    l.put(ch::MAXALC, maxAlc);
  }
  // Only ever sets the flag, because a run-time CCSID may have set it already.
  if (lengthMarked || high.runTime || low.runTime || max.runTime) l.copied = true;
  // A source patches in the length it reads. A target does so only when the piece sets the length;
  // otherwise the length is a result, delivered through an item.
  if (lengthMarked && (side == 1 || sized)) l.patch(ch::HIGH, length.operand);
  else if (high.runTime && side == 1) l.patch(ch::HIGH, high.operand);
  if (low.runTime && side == 1) l.patch(ch::LOW, low.operand);
  if (max.runTime) l.patch(ch::MAXLEN, max.operand);
  // String type 2 is given only when nothing about the length varies and the justification is 0.
  // fillCi uses it for the target half alone.
  bool fixed = !lengthMarked && !high.runTime && !low.runTime && !sized;
  fillCi(ci, side, c.ccsid, fixed && justify == 0 ? 2 : 0);
  uint32_t copyAt = 0;
  if (uint16_t r = place(l, &c, list, &copyAt, position)) return r;
  if (side == 0) {
    // A length set by the piece has no receiving field, hence the test of `sized`.
    if (lengthMarked && !sized) items->add(length.referenced, length.override, copyAt + ch::HIGH);
    if (high.runTime) items->add(high.referenced, high.override, copyAt + ch::HIGH);
    if (low.runTime) items->add(low.referenced, low.override, copyAt + ch::LOW);
  }
  return 0;
}

// Same plan as for CHAR but without a CCSID: fixed numbers first, then patches for a run-time
// length, then an item for a target.
uint16_t CpbBuildAsisAttrLst(const AidsEntry* e, const uint32_t* override, uint32_t bitOffset,
                             uint32_t side, linsrch_list* table, const Merged& m,
                             CpbOperandDescriptor* list, Items* items, uint32_t* position) {
  (void)override;
  namespace as = lcf::as;
  int32_t unit = 0;
  if (!m.intOf(kUnitLen, &unit) || (unit != 1 && unit != 8 && unit != 16)) return kMissingAttr;
  ListBuild l;
  l.size = as::kSize;
  // Keeps just the position inside the byte: offset 13 gives 5.
  l.put(as::BITOFF, static_cast<int32_t>(bitOffset & 7));
  l.put(as::UNITLEN, unit);
  int32_t cap = 0;
  if (!capacity(e, unit, &cap)) return kMissingAttr;
  l.put(as::MAXLEN, cap);
  Part length;
  uint32_t sized = 0;
  // Unlike in CHAR, the attribute is not looked for first, so a field without a length fails here.
  if (uint16_t r = lengthPart(e, side, table, &length, &sized, position)) return r;
  l.put(as::LENGTH, static_cast<int32_t>(length.value));
  Part max;
  // Here MAXALC is needed for a run-time length set by the piece as well, where CHAR skips it.
  if (length.runTime) {
    int32_t maxAlc = 0;
    if (!m.boolOf(kMaxAlc, &maxAlc)) return kMissingAttr;
    l.put(as::MAXALC, maxAlc);
    if (uint16_t r = maximumPart(e, kSelUnits, &max, position)) return r;
    l.put(as::MAXLEN, static_cast<int32_t>(max.runTime ? 0 : max.value));
    l.copied = true;
    if (side == 1 || sized) l.patch(as::LENGTH, length.operand);
    if (max.runTime) l.patch(as::MAXLEN, max.operand);
  }
  uint32_t copyAt = 0;
  // No CCSID choice is passed. That is allowed because ccsidRunTime stays false, and place() reads
  // the choice only when it is set.
  if (uint16_t r = place(l, nullptr, list, &copyAt, position)) return r;
  if (side == 0 && length.runTime && !sized)
    items->add(length.referenced, length.override, copyAt + as::LENGTH);
  return 0;
}

// Numbers have a fixed shape, so the list is constant with one exception: a zoned field whose sign
// needs a CCSID known only at run time.
uint16_t CpbBuildNumAttrLst(const AidsEntry* e, linsrch_list* table, const Merged& m,
                            CpbOperandDescriptor* list, uint32_t* position) {
  uint16_t type = classOf(e->pFld);
  ListBuild l;
  // Copies one attribute into the list and returns false when it is missing or unreadable, so a
  // chain of calls stops at the first failure.
  auto num = [&](uint16_t cls, uint32_t at, bool boolean) {
    int32_t v = 0;
    if (!(boolean ? m.boolOf(cls, &v) : m.intOf(cls, &v))) return false;
    l.put(at, v);
    return true;
  };
  // Both limits are allowed values, and nothing is stored when the number is outside them.
  auto ranged = [&](uint16_t cls, uint32_t at, int32_t lo, int32_t hi) {
    int32_t v = 0;
    if (!m.intOf(cls, &v) || v < lo || v > hi) return false;
    l.put(at, v);
    return true;
  };
  // Copies raw bytes instead of using put(), because sign codes keep the order of their digits.
  auto hex = [&](uint16_t cls, uint32_t at) {
    uint8_t v[4];
    if (!m.hexOf(cls, v)) return false;
    std::memcpy(l.bytes + at, v, 4);
    return true;
  };
  int32_t isSigned = 0;
  switch (type) {
    case kBinary: {
      namespace bn = lcf::bn;
      l.size = bn::kSize;
      int32_t complex = 0;
      if (!num(kBytRvs, bn::BYTRVS, true) || !m.boolOf(kComplexA, &complex) ||
          !num(kCnstr, bn::CNSTR, true) || !ranged(kFit, bn::FIT, 0, 2) ||
          !num(kPrecision, bn::PRECISION, false) || !ranged(kRadix, bn::RADIX, 2, 10) ||
          !num(kScaleA, bn::SCALE, false) || !ranged(kSgnCnv, bn::SGNCNV, 0, 1) ||
          !num(kSigned, bn::SIGNED, true))
        return kMissingAttr;
      // The range check lets 3 to 9 through; only 2 and 10 are valid.
      if (lcf::get(l.bytes, bn::RADIX) != 2 && lcf::get(l.bytes, bn::RADIX) != 10)
        return kMissingAttr;
      l.put(bn::COMPLEX, complex);
      // A complex number is two equal parts and SIZE describes one of them: 64 bits give 32.
      l.put(bn::SIZE, complex ? e->lBitLength / 2 : e->lBitLength);
      break;
    }
    case kEnumeration: {
      namespace bn = lcf::bn;
      // Enumerations use the binary layout. Fields not set below, such as SCALE and CNSTR, stay 0.
      l.size = bn::kSize;
      int32_t length = 0;
      if (!num(kBytRvs, bn::BYTRVS, true) || !m.intOf(kLengthA, &length) ||
          !ranged(kSgnCnv, bn::SGNCNV, 0, 1) || !m.boolOf(kSigned, &isSigned))
        return kMissingAttr;
      l.put(bn::SIZE, length);
      // The sign takes one bit: a signed length of 32 gives precision 31, an unsigned one 32.
      l.put(bn::PRECISION, isSigned ? length - 1 : length);
      l.put(bn::RADIX, 2);
      l.put(bn::SIGNED, isSigned);
      break;
    }
    case kFloat: {
      namespace fl = lcf::fl;
      l.size = fl::kSize;
      if (!num(kBytRvs, fl::BYTRVS, true) || !num(kComplexA, fl::COMPLEX, true) ||
          !ranged(kFit, fl::FIT, 0, 2) || !ranged(kForm, fl::FORM, 0, 6) ||
          !ranged(kRadix, fl::RADIX, 2, 10))
        return kMissingAttr;
      int32_t radix = lcf::get(l.bytes, fl::RADIX);
      if (radix != 2 && radix != 10) return kMissingAttr;
      // Precision is optional here and stays 0 when absent, but one that is present and cannot be
      // read is an error.
      if (m.find(kPrecision) && !num(kPrecision, fl::PRECISION, false)) return kMissingAttr;
      break;
    }
    case kPacked: {
      namespace pk = lcf::pk;
      l.size = pk::kSize;
      if (!num(kComplexA, pk::COMPLEX, true) || !num(kCnstr, pk::CNSTR, true) ||
          !ranged(kFit, pk::FIT, 0, 2) || !num(kPrecision, pk::PRECISION, false) ||
          !num(kScaleA, pk::SCALE, false) || !m.boolOf(kSigned, &isSigned))
        return kMissingAttr;
      l.put(pk::SIGNED, isSigned);
      // Sign attributes are required only for signed fields; otherwise their places in the list
      // stay 0.
      if (isSigned) {
        // Zero is the only sign location accepted for packed numbers.
        if (!ranged(kSgnLoc, pk::SGNLOC, 0, 0)) return kMissingAttr;
        bool minus = m.find(kSgnMns) != nullptr, unsignedCode = m.find(kSgnUns) != nullptr;
        if (!minus && !unsignedCode) return kMissingAttr;
        // A minus code needs a plus code beside it. The merge has already ruled out a mixture with
        // the unsigned code.
        if (minus && (!hex(kSgnMns, pk::SGNMNS) || !hex(kSgnPls, pk::SGNPLS))) return kMissingAttr;
        if (unsignedCode && !hex(kSgnUns, pk::SGNUNS)) return kMissingAttr;
      }
      break;
    }
    case kZoned: {
      namespace zn = lcf::zn;
      l.size = zn::kSize;
      if (!num(kComplexA, zn::COMPLEX, true) || !num(kCnstr, zn::CNSTR, true) ||
          !ranged(kFit, zn::FIT, 0, 2) || !num(kPrecision, zn::PRECISION, false) ||
          !num(kScaleA, zn::SCALE, false) || !m.boolOf(kSigned, &isSigned) ||
          !hex(kZoneNc, zn::ZONENC))
        return kMissingAttr;
      // Reads the copied bytes back as a number, keeps the low four bits and stores it as an
      // integer: 0xF3 becomes 3.
      l.put(zn::ZONENC, static_cast<int32_t>(bytes::rd32(l.bytes + zn::ZONENC) & 0x0F));
      l.put(zn::SIGNED, isSigned);
      if (!isSigned) break;
      int32_t loc = 0;
      if (!ranged(kSgnLoc, zn::SGNLOC, 0, 4)) return kMissingAttr;
      loc = lcf::get(l.bytes, zn::SGNLOC);
      // Locations 1 and 2 need explicit sign codes, 3 and 4 need a CCSID instead, and 0 needs
      // neither.
      if (loc == 1 || loc == 2) {
        if (!hex(kSgnMns, zn::SGNMNS) || !hex(kSgnPls, zn::SGNPLS)) return kMissingAttr;
      } else if (loc == 3 || loc == 4) {
        CcsidChoice c;
        if (uint16_t r = chooseCcsid(e, m, false, table, &c, position)) return r;
        l.put(zn::CCSID, c.ccsid);
        if (c.runTime) {
          // Both flags are needed: one makes place() copy the list, the other makes it emit the
          // CCSID selection at ccsidAt.
          l.copied = l.ccsidRunTime = true;
          l.ccsidAt = zn::CCSID;
        }
        uint32_t copyAt = 0;
        // Returns from here because place() needs this choice, while the shared call at the end
        // passes none.
        return place(l, &c, list, &copyAt, position);
      }
      break;
    }
    default:
      return kNoListResult;
  }
  uint32_t copyAt = 0;
  return place(l, nullptr, list, &copyAt, position);
}

}  // namespace cpb

extern "C" {

// Merges the attributes, lets the builder for the type store the list, then hands over the target
// lengths. On success with items the caller owns the array; otherwise the count is 0 and the
// pointer null.
uint16_t CpbBuildAttributeList(const AidsEntry* entry, const uint32_t* addressOverride,
                               uint32_t asisBitOffset, uint8_t* conversionInfo, uint32_t side,
                               linsrch_list* table, CpbOperandDescriptor* list,
                               uint16_t* itemCount, TargetLengthItem** items,
                               uint32_t* codePosition) {
  *itemCount = 0;
  *items = nullptr;
  if (!entry || !entry->pFld) return kNoListResult;
  uint16_t type = classOf(entry->pFld);
  // Tested before the merge, so a type that has no list is reported as such and not as lacking
  // attributes.
  if (!isCharType(type) && !isNumericType(type) && type != kAsis) return kNoListResult;
  Merged m;
  if (uint16_t r = merge(entry, &m)) return r;
  Items found;
  uint16_t r = 0;
  if (isCharType(type))
    r = CpbBuildCharAttrLst(entry, addressOverride, conversionInfo, side, table, m, list, &found,
                            codePosition);
  else if (type == kAsis)
    r = CpbBuildAsisAttrLst(entry, addressOverride, asisBitOffset, side, table, m, list, &found,
                            codePosition);
  else
    r = CpbBuildNumAttrLst(entry, table, m, list, codePosition);
  // With no items there is nothing to allocate, and the empty outputs set at the start stand.
  if (r || found.count == 0) return r;
  // The items live on this function's stack, so they are copied to memory from malloc, which must
  // be released with free.
  auto* out = static_cast<TargetLengthItem*>(std::malloc(sizeof(TargetLengthItem) * found.count));
  if (!out) return kNoStorage;
  std::memcpy(out, found.items, sizeof(TargetLengthItem) * found.count);
  *items = out;
  *itemCount = found.count;
  return 0;
}

}  // extern "C"
