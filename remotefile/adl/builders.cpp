// Syntax-tree builders: one maker per node class, chain builders that report
// duplicate names, and the literal wrappers. Every node comes zero-filled from the
// compiler arena; when the arena is exhausted (already reported) a builder hands
// out a static fallback node, so the parse goes on and no space is written.
#include <cstring>
#include <new>
#include <string>

#include "adl_tree.h"

extern "C" {
// Indexed by typeCounterIndex and raised in mkNode; AddADLDefaults adds built-in defaults just for
// data types whose counter is not zero.
uint32_t count[15] = {};
int32_t lEnumVal = 0;
adl::Node* firstADLDECLARE = nullptr;
adl::Node* firstADLPLAN = nullptr;
}

namespace adl {

namespace {
// There is one such node for all callers, so a pointer to it shows whatever the latest failed
// allocation stored there.
Node g_fallback;          // handed out (freshly cleared) when the arena is exhausted
FmtSrcLoc g_fallbackLoc;
constexpr uint32_t kMaxLiteral = 32760;

std::string dec(int64_t v) { return std::to_string(v); }
}  // namespace

ParseState& parseState() {
  static ParseState state;
  return state;
}

// The two ranges rely on the numeric order of the class codes: a code lying between cBINARY and
// cFLOAT does not count as simple.
bool isSimpleType(uint16_t cls) {
  return (cls >= cASIS && cls <= cBINARY) || (cls >= cFLOAT && cls <= cZONED);
}

bool isLiteralText(uint16_t cls) { return cls >= cLITBIT && cls <= cLITEH; }

// forEachOwned uses this to decide that a node's child is its kValue slot. An attribute class left
// out would be handled there as some other kind of node.
bool isAttribute(uint16_t cls) {
  switch (cls) {
    case 0x3001: case 0x3005: case 0x3008: case 0x300C: case 0x3023: case 0x3024: case 0x3027:
    case 0x3028: case 0x302A: case 0x302B: case 0x302C: case 0x302D: case 0x3031: case 0x3032:
    case 0x3033: case 0x3034: case 0x3038: case 0x303B: case 0x303D: case 0x303E: case 0x3040:
    case 0x3041: case 0x3042: case 0x3043: case 0x3044: case 0x3046: case 0x3047: case 0x3048:
    case 0x3049: case 0x304A: case 0x304B: case 0x3051: case 0x305F: case 0x3060: case 0x3061:
      return true;
    default:
      return false;
  }
}

// The position in this table is the slot in count, so the table and the array must keep the same
// size. Other classes give -1, which callers must test before indexing.
int typeCounterIndex(uint16_t cls) {
  static constexpr uint16_t order[15] = {cARRAY,   cASIS,    cBINARY,  cBIT,        cBITPRE,
                                         cBOOLEAN, cCASE,    cCHAR,    cCHARPRE,    cCHARSFX,
                                         cENUMERATION, cFLOAT, cPACKED, cSEQUENCE, cZONED};
  for (int i = 0; i < 15; ++i)
    if (order[i] == cls) return i;
  return -1;
}

void* allocAligned(uint32_t size, uint32_t align) {
  auto* raw = static_cast<uint8_t*>(FmtAllocMem(size + align - 1));
  if (!raw) return nullptr;
  auto at = reinterpret_cast<uintptr_t>(raw);
  // The outer modulo keeps an aligned address unchanged. With align 8, an address ending in 4
  // moves by 4, while one that is a multiple of 8 moves by (8 - 0) % 8 = 0; the align - 1 spare
  // bytes requested above cover the largest move.
  return raw + ((align - at % align) % align);
}

char* copyText(const char* text, uint32_t n) {
  auto* p = static_cast<char*>(FmtAllocMem(n + 1));
  if (!p) return nullptr;
  if (n) std::memcpy(p, text, n);
  p[n] = 0;
  return p;
}

Node* mkNode(uint16_t cls, uint16_t length, const FmtSrcLoc* loc) {
  void* mem = allocAligned(sizeof(Node), alignof(Node));
  // Placement new runs Node's initializers in both cases, which also wipes what an earlier use
  // left in the fallback.
  Node* n = mem ? new (mem) Node : new (&g_fallback) Node;
  n->cls = cls;
  n->length = length;
  if (loc) {
    n->loc = *loc;
    n->hasLoc = true;
  }
  int counter = typeCounterIndex(cls);
  if (counter >= 0) ++count[counter];
  return n;
}

FmtSrcLoc* mkSRCLOC(const FmtSrcLoc* loc) {
  auto* p = static_cast<FmtSrcLoc*>(allocAligned(sizeof(FmtSrcLoc), alignof(FmtSrcLoc)));
  if (!p) p = &g_fallbackLoc;
  *p = loc ? *loc : DefaultSrcLoc;
  return p;
}

// Unlike the node makers this can return null, so mkADLLITSTR and concatLitStr both accept a null
// record. If only the text copy fails, the length is set to 0 to match.
StringRec* mkSTRING(const char* text, uint32_t n, const FmtSrcLoc* loc) {
  auto* s = static_cast<StringRec*>(allocAligned(sizeof(StringRec), alignof(StringRec)));
  if (!s) return nullptr;
  s->loc = loc ? *loc : DefaultSrcLoc;
  s->text = copyText(text, n);
  s->length = s->text ? n : 0;
  return s;
}

Node* mkADLID(const char* text, uint32_t n, const FmtSrcLoc* loc) {
  Node* id = mkNode(cID, 0, loc);
  if (n > 255) printMess(loc, 1422, dec(n).c_str(), "255");
  // An empty name starts as false and so is not reported as all digits.
  bool digits = n > 0;
  for (uint32_t i = 0; i < n; ++i) digits = digits && text[i] >= '0' && text[i] <= '9';
  std::string name(text, n);
  if (digits) printMess(loc, 1455, name.c_str(), nullptr);
  id->text = copyText(text, n);
  // Name comparisons in the checks pass this text straight to strcmp, so it must not stay null.
  if (!id->text) id->text = "";
  // A name's stored length must fit the u16 length field; an over-long name
  // has been reported and is not written.
  id->length = static_cast<uint16_t>(n > 0xFFFB ? 4 : 4 + n);
  return id;
}

Node* mkADLLITINT(int32_t value, const FmtSrcLoc* loc) {
  Node* n = mkNode(cLITINT, 8, loc);
  n->value = value;
  return n;
}

// Expects decimal digits only, since no character is checked. The limit of 14 digits keeps the sum
// far inside 64 bits; longer input is reported and gives null. The node keeps the low 32 bits.
Node* mkPositId(const char* digits, uint32_t n, const FmtSrcLoc* loc) {
  if (n > 14) {
    printMess(loc, 1423, std::string(digits, n).c_str(), nullptr);
    return nullptr;
  }
  int64_t v = 0;
  for (uint32_t i = 0; i < n; ++i) v = v * 10 + (digits[i] - '0');
  return mkADLLITINT(static_cast<int32_t>(static_cast<uint32_t>(v)), loc);
}

Node* mkADLLITBOOL(bool value, const FmtSrcLoc* loc) {
  Node* n = mkNode(cLITBOOL, 5, loc);
  n->byteValue = value ? 0xF1 : 0xF0;
  return n;
}

// The node shares the record's text instead of copying it. A missing or over-long string still
// yields a node, with null text, so callers need no null check.
Node* mkADLLITSTR(uint16_t cls, StringRec* s) {
  Node* n = mkNode(cls, 4, s ? &s->loc : nullptr);
  if (!s) return n;
  if (s->length > kMaxLiteral) {
    printMess(&s->loc, 1424, dec(s->length).c_str(), nullptr);
    return n;
  }
  n->text = s->text;
  return n;
}

Node* concatLitStr(Node* literal, StringRec* s) {
  if (!literal->text || !s || !s->text) return literal;
  size_t a = std::strlen(literal->text), b = s->length;
  if (a + b > kMaxLiteral) {
    printMess(&s->loc, 1424, dec(static_cast<int64_t>(a + b)).c_str(), nullptr);
    // Clearing the text makes the early return above catch all later pieces, so an over-long
    // literal is reported once. Lengths 32000 and 761 give 32761, one over the limit.
    literal->text = nullptr;
    return literal;
  }
  char* joined = static_cast<char*>(FmtAllocMem(static_cast<uint32_t>(a + b + 1)));
  if (!joined) return literal;
  std::memcpy(joined, literal->text, a);
  std::memcpy(joined + a, s->text, b);
  joined[a + b] = 0;
  literal->text = joined;
  return literal;
}

Node* mkATTNOD(Node* value, uint16_t cls, const FmtSrcLoc* loc) {
  Node* n = mkNode(cls, 12, loc);
  n->f[kValue] = value;
  return n;
}

Node* mkADLCNS(Node* name, Node* attrs, Node* value) {
  // An unnamed constant, such as wrapWithLength makes, takes the name itself instead of being
  // nested in a second constant. It keeps its own LENGTH attribute, and attrs is not attached.
  if (value && value->cls == cCNS && !value->f[kName]) {
    value->f[kName] = name;
    return value;
  }
  Node* n = mkNode(cCNS, 20, nullptr);
  n->f[kName] = name;
  n->f[kAttrs] = attrs;
  n->f[kCnsValue] = value;
  return n;
}

Node* mkCOLLECTION(uint16_t cls, Node* op1, Node* op2, const FmtSrcLoc* loc) {
  Node* n = mkNode(cls, 12, loc);
  n->f[kOp1] = op1;
  n->f[kOp2] = op2;
  return n;
}

Node* mkCODPNT(uint16_t value) {
  Node* n = mkNode(cCODPNT, 6, nullptr);
  n->value = value;
  return n;
}

Node* mkADLFLDSIZ(int32_t size, int32_t maximum) {
  // Sizes -1 and -2 mark a variable field: only then is the maximum kept and the longer node
  // length used.
  bool variable = size == -1 || size == -2;
  Node* n = mkNode(cFLDSIZ, variable ? 12 : 8, nullptr);
  n->value = size;
  n->maxlen = variable ? maximum : 0;
  return n;
}

Node* mkADLTYPE(uint16_t cls, Node* attrs, const FmtSrcLoc* loc) {
  Node* n = mkNode(cls, 24, loc);
  n->f[kAttrs] = attrs;
  return n;
}

Node* mkADLQLFID(Node* chain, Node* identifier) {
  Node* part = mkNode(cQLFID, 12, nullptr);
  part->f[kQlfIdent] = identifier;
  if (!chain) return part;
  addChain(chain, part);
  return chain;
}

namespace {
// The length counts digits, not bytes: the text F0A gives LENGTH 3. The constant is left unnamed
// so that mkADLCNS can name it later.
Node* wrapWithLength(Node* literal) {
  uint32_t digits = literal->text ? static_cast<uint32_t>(std::strlen(literal->text)) : 0;
  Node* length = mkATTNOD(mkADLLITINT(static_cast<int32_t>(digits), nullptr), cLENGTH, nullptr);
  return mkADLCNS(nullptr, length, literal);
}
}  // namespace

Node* processADLLITBIT(Node* literal) { return wrapWithLength(literal); }
Node* processADLLITHEX(Node* literal) { return wrapWithLength(literal); }

Node* processADLLITEH(Node* literal) {
  size_t digits = literal->text ? std::strlen(literal->text) : 0;
  // An odd count is reported but the node is still converted; returnAttrValue rounds up, so 3
  // digits count as 2 bytes.
  if (digits % 2) printMess(locOf(literal), 1433, dec(static_cast<int64_t>(digits)).c_str(), nullptr);
  literal->cls = cLITEH;
  return literal;
}

// A missing name equals nothing, not even another missing name, so unnamed items never count as
// duplicates.
bool sameName(const Node* a, const Node* b) {
  return a && b && a->cls == cID && b->cls == cID && a->text && b->text &&
         std::strcmp(a->text, b->text) == 0;
}

// A node without its own location borrows that of its name or value, at most 8 nodes deep. The
// result can be null.
const FmtSrcLoc* locOf(const Node* n) {
  for (int depth = 0; n && depth < 8; ++depth) {
    if (n->hasLoc) return &n->loc;
    switch (n->cls) {
      case cQLFID: n = n->f[kQlfIdent]; break;
      case cCNS: n = n->f[kName] ? n->f[kName] : n->f[kCnsValue]; break;
      case cARGUMENT: n = n->f[kArgValue]; break;
      default: n = n->f[kName]; break;
    }
  }
  return nullptr;
}

// Returns the head, which callers must store because an empty chain starts with the item. With a
// non-empty chain the item must not be null. The tail is cached on the head only, so appending
// need not walk the whole chain; code that unlinks the last element must reset it, as
// removeUnusedSubt does.
Node* addChain(Node* chain, Node* item) {
  if (!chain) return item;
  Node* last = chain->tail ? chain->tail : chain;
  while (last->f[kNext]) last = last->f[kNext];
  last->f[kNext] = item;
  // The item may itself be a chain: appending D, which links to E, makes E the tail. The guard
  // ends the walk if the links form a ring.
  Node* end = item;
  for (int guard = 0; end->f[kNext] && guard < 1 << 20; ++guard) end = end->f[kNext];
  chain->tail = end;
  return chain;
}

}  // namespace adl
