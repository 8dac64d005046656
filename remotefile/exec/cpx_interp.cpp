// The plan interpreter: walks the code copy of an instance plan operation by
// operation. Operands are decoded on use against their areas; an operand that
// cannot be used ends the run with 3.
#include <cstring>

#include "cpx_internal.h"
#include "plan/cnvplnspc.h"

using namespace cnvplnspc;
using bytes::fits;
using bytes::rd32;
using bytes::rdi32;
using bytes::wri32;

namespace {

constexpr int kMaxImageDepth = 8;

// Follows images until a direct operand; false when the chain is refused.
bool finalOperand(const CpxInstPlan* ip, Operand o, Operand* out) {
  for (int depth = 0;; ++depth) {
    if (o.resolved() || o.baseClass() > kOutput) return false;
    if (!o.indirect()) {
      *out = o;
      return true;
    }
    if (depth == kMaxImageDepth) return false;
    uint8_t* at = nullptr;
    uint8_t c = o.baseClass();
    if (c == kCode) return false;
    if (c >= kInput) {
      uint32_t count = c == kInput ? ip->inputCount : ip->outputCount;
      void* const* array = c == kInput ? ip->inputs : ip->outputs;
      if (o.param >= count || !array || !array[o.param]) return false;
      at = static_cast<uint8_t*>(array[o.param]) + o.offset;
    } else {
      if (!fits(o.offset, 8, ip->size[c])) return false;
      at = ip->base[c] + o.offset;
    }
    o = readOperand(at);
  }
}

uint8_t* addressOf(const CpxInstPlan* ip, const Operand& o, uint32_t width, bool write) {
  uint8_t c = o.baseClass();
  if (c == kCode) return nullptr;
  if (c >= kInput) {
    uint32_t count = c == kInput ? ip->inputCount : ip->outputCount;
    void* const* array = c == kInput ? ip->inputs : ip->outputs;
    if (o.param >= count || !array || !array[o.param]) return nullptr;
    return static_cast<uint8_t*>(array[o.param]) + o.offset;
  }
  if (write && c == kCd) return nullptr;  // shared by every handle of the space
  if (!fits(o.offset, width, ip->size[c]) || !ip->base[c]) return nullptr;
  return ip->base[c] + o.offset;
}

// Images, parameters and refusals.
uint8_t* decodeSlow(const CpxInstPlan* ip, const uint8_t* operand, uint32_t width, bool write) {
  Operand o = readOperand(operand);
  if (o.isNull()) return nullptr;
  if (o.indirect() || o.resolved()) {
    Operand f;
    if (!finalOperand(ip, o, &f)) return nullptr;
    o = f;
  }
  return addressOf(ip, o, width, write);
}

// The decoder's common case inline: a direct operand of classes 1 to 3.
[[gnu::always_inline]] inline uint8_t* dec(const CpxInstPlan* ip, const uint8_t* p, uint32_t width, bool write) {
  uint8_t flags = p[4];
  uint8_t c = flags >> 5;
  if ((flags & (kFlagResolved | kFlagIndirect)) == 0 && c >= kCd && c <= kWork) {
    uint32_t offset = rd32(p);
    if ((write && c == kCd) || !fits(offset, width, ip->size[c]) || !ip->base[c]) return nullptr;
    return ip->base[c] + offset;
  }
  return decodeSlow(ip, p, width, write);
}

CpxHandler g_copy = nullptr, g_cnv = nullptr, g_lsfx = nullptr;

// The exception area holds the image of the current statement's context record;
// only an image naming a whole record in the constant data counts.
void exceptionContext(const CpxInstPlan* ip, const uint8_t** context, uint32_t* contextSize) {
  *context = nullptr;
  *contextSize = 0;
  if (!ip->hasExceptionArea) return;
  Operand img = readOperand(ip->base[kVds] + ip->exceptionOffset);
  const uint32_t cdSize = ip->size[kCd];
  if (img.baseClass() == kCd && !img.indirect() && !img.resolved() && fits(img.offset, 6, cdSize)) {
    const uint8_t* rec = ip->base[kCd] + img.offset;
    uint64_t tgtAt = 6 + uint64_t{bytes::rd16(rec + 4)};
    if (fits(img.offset, tgtAt + 2, cdSize) &&
        fits(img.offset, tgtAt + 2 + bytes::rd16(rec + tgtAt), cdSize)) {
      *context = rec;
      *contextSize = cdSize - img.offset;
    }
  }
}

inline const uint8_t* operandAt(const uint8_t* op, uint32_t i) { return op + operandOffset(i); }

// Ends the run with 3 (an operand that cannot be used).
inline uint32_t badOperand(const uint8_t** cur) {
  *cur = nullptr;
  return 3;
}

// Reads the integers of operands 1 and 2 and finds operand 3's result word.
[[gnu::always_inline]] inline bool abr(const uint8_t* op, const CpxInstPlan* ip, int32_t* a, int32_t* b, uint8_t** r) {
  const uint8_t* pa = dec(ip, operandAt(op, 0), 4, false);
  const uint8_t* pb = dec(ip, operandAt(op, 1), 4, false);
  *r = dec(ip, operandAt(op, 2), 4, true);
  if (!pa || !pb || !*r) return false;
  *a = rdi32(pa);
  *b = rdi32(pb);
  return true;
}

// Integer arithmetic wraps around in 32 bits.
inline int32_t wrap(uint32_t v) { return static_cast<int32_t>(v); }
inline int32_t add(int32_t a, int32_t b) { return wrap(uint32_t(a) + uint32_t(b)); }
inline int32_t mul(int32_t a, int32_t b) { return wrap(uint32_t(a) * uint32_t(b)); }
inline int32_t divide(int32_t a, int32_t b) {
  if (b == -1) return wrap(0u - uint32_t(a));  // INT_MIN / -1 wraps to INT_MIN
  return a / b;
}

}  // namespace

uint8_t* CpxDecode(const CpxInstPlan* ip, const uint8_t* operand, uint32_t width, bool write) {
  return decodeSlow(ip, operand, width, write);
}

uint8_t* CpxDecodeField(const CpxInstPlan* ip, const uint8_t* operand, uint64_t bitLength,
                        bool write, uint8_t* bitOffset) {
  Operand o = readOperand(operand);
  if (o.isNull()) return nullptr;
  if (o.indirect() || o.resolved()) {
    Operand f;
    if (!finalOperand(ip, o, &f)) return nullptr;
    o = f;
  }
  *bitOffset = o.bitOffset();
  uint64_t bytes = (bitLength + o.bitOffset() + 7) / 8;
  if (bytes > 0xFFFFFFFFu) return nullptr;
  return addressOf(ip, o, static_cast<uint32_t>(bytes), write);
}

void CpxPostException(const CpxInstPlan* ip, uint16_t severity, uint32_t exceptionId,
                      const uint8_t* errorData, uint32_t errorLength) {
  if (!ip->commArea) return;
  uint8_t planIdent[2 + 255];
  uint32_t nameLength = ip->nameLength > 255 ? 255 : ip->nameLength;
  bytes::wr16(planIdent, static_cast<uint16_t>(nameLength));
  std::memcpy(planIdent + 2, CpxPlanName(ip), nameLength);
  uint8_t data[2 + 255];
  const uint8_t* inputError = nullptr;
  if (errorData && errorLength) {
    uint32_t n = errorLength > 255 ? 255 : errorLength;
    bytes::wr16(data, static_cast<uint16_t>(n));
    std::memcpy(data + 2, errorData, n);
    inputError = data;
  }
  const uint8_t* context = nullptr;
  uint32_t contextSize = 0;
  exceptionContext(ip, &context, &contextSize);
  SvcFillADLCA(severity, exceptionId, planIdent, inputError, context, contextSize, ip->commArea);
}

void CpxSetFieldHandlers(CpxHandler copy, CpxHandler cnv, CpxHandler lsfx) {
  g_copy = copy;
  g_cnv = cnv;
  g_lsfx = lsfx;
}

// ---- Handlers (internal; the interpreter calls them directly) ----
// Each handler runs the operation at *cur and leaves *cur at the next one to
// run, or null when the run ends.
namespace {
namespace ops {

uint32_t Cpx_JMP(const uint8_t** cur, CpxInstPlan* ip, uint8_t*) {
  // Jump targets were checked at load: class 0, at an operation start.
  *cur = ip->base[kCode] + rd32(operandAt(*cur, 0));
  return 0;
}

uint32_t Cpx_JPF(const uint8_t** cur, CpxInstPlan* ip, uint8_t*) {
  const uint8_t* c = dec(ip, operandAt(*cur, 1), 4, false);
  if (!c) return badOperand(cur);
  if (rdi32(c) != 0)
    *cur += kSizeOf<kJPF>;
  else
    *cur = ip->base[kCode] + rd32(operandAt(*cur, 0));
  return 0;
}

namespace {

template <Opcode Op, class Fn>
inline uint32_t arith(const uint8_t** cur, CpxInstPlan* ip, Fn fn) {
  int32_t a, b;
  uint8_t* r;
  if (!abr(*cur, ip, &a, &b, &r)) return badOperand(cur);
  wri32(r, fn(a, b));
  *cur += kSizeOf<Op>;
  return 0;
}

// DIV, CEIL, FLOOR: a zero divisor stores nothing and ends the run with 2.
template <Opcode Op, class Fn>
inline uint32_t division(const uint8_t** cur, CpxInstPlan* ip, Fn fn) {
  int32_t a, b;
  uint8_t* r;
  if (!abr(*cur, ip, &a, &b, &r)) return badOperand(cur);
  if (b == 0) {
    *cur = nullptr;
    return 2;
  }
  wri32(r, fn(a, b));
  *cur += kSizeOf<Op>;
  return 0;
}

template <Opcode Op>
inline uint32_t step(const uint8_t** cur, CpxInstPlan* ip, int32_t delta) {
  uint8_t* x = dec(ip, operandAt(*cur, 0), 4, true);
  if (!x) return badOperand(cur);
  wri32(x, add(rdi32(x), delta));
  *cur += kSizeOf<Op>;
  return 0;
}

constexpr uint8_t kMask[8] = {0, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE};

// Compares n bits of A and B from the most significant bit: -1, 0, 1.
// `equalOnly` stops at the first difference without ordering it.
inline bool bitOperands(const uint8_t** cur, CpxInstPlan* ip, int32_t* n, const uint8_t** a,
                        const uint8_t** b, uint8_t** r) {
  const uint8_t* pn = dec(ip, operandAt(*cur, 0), 4, false);
  if (!pn) return false;
  *n = rdi32(pn);
  uint32_t bytes = *n > 0 ? (static_cast<uint32_t>(*n) + 7) / 8 : 0;
  *a = dec(ip, operandAt(*cur, 1), bytes, false);
  *b = dec(ip, operandAt(*cur, 2), bytes, false);
  *r = dec(ip, operandAt(*cur, 3), 4, true);
  return *r && (bytes == 0 || (*a && *b));
}

inline int compareBits(int32_t n, const uint8_t* a, const uint8_t* b) {
  if (n <= 0) return 0;
  uint32_t q = static_cast<uint32_t>(n) / 8, k = static_cast<uint32_t>(n) % 8;
  if (q) {
    int c = std::memcmp(a, b, q);
    if (c) return c < 0 ? -1 : 1;
  }
  if (k) {
    uint8_t x = a[q] & kMask[k], y = b[q] & kMask[k];
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

template <Opcode Op, class Fn>
inline uint32_t bitCompare(const uint8_t** cur, CpxInstPlan* ip, Fn decide) {
  int32_t n;
  const uint8_t *a, *b;
  uint8_t* r;
  if (!bitOperands(cur, ip, &n, &a, &b, &r)) return badOperand(cur);
  wri32(r, decide(compareBits(n, a, b)) ? 1 : 0);
  *cur += kSizeOf<Op>;
  return 0;
}

}  // namespace

uint32_t Cpx_ADD(const uint8_t** c, CpxInstPlan* ip, uint8_t*) { return arith<kADD>(c, ip, add); }
uint32_t Cpx_SUB(const uint8_t** c, CpxInstPlan* ip, uint8_t*) {
  return arith<kSUB>(c, ip, [](int32_t a, int32_t b) { return wrap(uint32_t(a) - uint32_t(b)); });
}
uint32_t Cpx_MUL(const uint8_t** c, CpxInstPlan* ip, uint8_t*) { return arith<kMUL>(c, ip, mul); }
uint32_t Cpx_DIV(const uint8_t** c, CpxInstPlan* ip, uint8_t*) {
  return division<kDIV>(c, ip, divide);
}
uint32_t Cpx_CEIL(const uint8_t** c, CpxInstPlan* ip, uint8_t*) {
  return division<kCEIL>(c, ip,
                         [](int32_t a, int32_t b) { return divide(add(a, add(b, -1)), b); });
}
uint32_t Cpx_FLOOR(const uint8_t** c, CpxInstPlan* ip, uint8_t*) {
  return division<kFLOOR>(c, ip, [](int32_t a, int32_t b) { return mul(divide(a, b), b); });
}
uint32_t Cpx_MIN(const uint8_t** c, CpxInstPlan* ip, uint8_t*) {
  return arith<kMIN>(c, ip, [](int32_t a, int32_t b) { return b < a ? b : a; });
}
uint32_t Cpx_AND(const uint8_t** c, CpxInstPlan* ip, uint8_t*) {
  return arith<kAND>(c, ip, [](int32_t a, int32_t b) { return int32_t(a != 0 && b != 0); });
}
uint32_t Cpx_OR(const uint8_t** c, CpxInstPlan* ip, uint8_t*) {
  return arith<kOR>(c, ip, [](int32_t a, int32_t b) { return int32_t(a != 0 || b != 0); });
}
uint32_t Cpx_LT(const uint8_t** c, CpxInstPlan* ip, uint8_t*) {
  return arith<kLT>(c, ip, [](int32_t a, int32_t b) { return int32_t(a < b); });
}
uint32_t Cpx_GT(const uint8_t** c, CpxInstPlan* ip, uint8_t*) {
  return arith<kGT>(c, ip, [](int32_t a, int32_t b) { return int32_t(a > b); });
}
uint32_t Cpx_INC(const uint8_t** c, CpxInstPlan* ip, uint8_t*) { return step<kINC>(c, ip, 1); }
uint32_t Cpx_DEC(const uint8_t** c, CpxInstPlan* ip, uint8_t*) { return step<kDEC>(c, ip, -1); }

uint32_t Cpx_NOT(const uint8_t** cur, CpxInstPlan* ip, uint8_t*) {
  const uint8_t* a = dec(ip, operandAt(*cur, 0), 4, false);
  uint8_t* r = dec(ip, operandAt(*cur, 1), 4, true);
  if (!a || !r) return badOperand(cur);
  wri32(r, rdi32(a) == 0 ? 1 : 0);
  *cur += kSizeOf<kNOT>;
  return 0;
}

uint32_t Cpx_MOV(const uint8_t** cur, CpxInstPlan* ip, uint8_t*) {
  const uint8_t* a = dec(ip, operandAt(*cur, 0), 4, false);
  uint8_t* r = dec(ip, operandAt(*cur, 1), 4, true);
  if (!a || !r) return badOperand(cur);
  std::memmove(r, a, 4);
  *cur += kSizeOf<kMOV>;
  return 0;
}

uint32_t Cpx_EQ(const uint8_t** c, CpxInstPlan* ip, uint8_t*) {
  return bitCompare<kEQ>(c, ip, [](int cmp) { return cmp == 0; });
}
uint32_t Cpx_LTB(const uint8_t** c, CpxInstPlan* ip, uint8_t*) {
  return bitCompare<kLTB>(c, ip, [](int cmp) { return cmp < 0; });
}
uint32_t Cpx_GTB(const uint8_t** c, CpxInstPlan* ip, uint8_t*) {
  return bitCompare<kGTB>(c, ip, [](int cmp) { return cmp > 0; });
}

// DECO stores the image of what operand 1 designates: a direct operand of the
// same area, so that address arithmetic on its offset word and later decoding
// through it stay inside the area.
uint32_t Cpx_DECO(const uint8_t** cur, CpxInstPlan* ip, uint8_t*) {
  Operand x = readOperand(operandAt(*cur, 0));
  Operand f;
  if (!finalOperand(ip, x, &f) || !addressOf(ip, f, 0, false))
    return badOperand(cur);
  uint8_t* r = dec(ip, operandAt(*cur, 1), 8, true);
  if (!r) return badOperand(cur);
  f.flags = makeFlags(f.baseClass(), f.bitOffset());
  writeOperand(r, f);
  *cur += kSizeOf<kDECO>;
  return 0;
}

uint32_t Cpx_EPN(const uint8_t** cur, CpxInstPlan* ip, uint8_t*) {
  const uint8_t* op = *cur;
  *cur = nullptr;  // every EPN ends the run
  const uint8_t* pn = dec(ip, operandAt(op, 0), 4, false);
  const uint8_t* pl = dec(ip, operandAt(op, 1), 4, false);
  if (!pn || !pl) return 3;
  int32_t number = rdi32(pn), bitLength = rdi32(pl);
  if (number == 0) return 0;
  // Identifiers beyond the table are reported as severe.
  uint16_t severity = (number > 0 && number < 40) ? usExceptionTable[number] : uint16_t{3};
  uint32_t bytes = bitLength > 0 ? static_cast<uint32_t>(bitLength) / 8 : 0;
  if (bytes > 255) bytes = 255;  // the area keeps 255 bytes
  const uint8_t* value = nullptr;
  if (bytes) {
    value = dec(ip, operandAt(op, 2), bytes, false);
    if (!value) return 3;
  }
  CpxPostException(ip, severity, static_cast<uint32_t>(number), value, bytes);
  switch (severity) {
    case 1: return 101;
    case 2: return 102;
    case 3: return 103;
    default: return 2;
  }
}

// The field operations run through the handler a test may have put in place.
inline uint32_t Cpx_COPY(const uint8_t** cur, CpxInstPlan* ip, uint8_t* token) {
  return (g_copy ? g_copy : ::Cpx_COPY)(cur, ip, token);
}
inline uint32_t Cpx_CNV(const uint8_t** cur, CpxInstPlan* ip, uint8_t* token) {
  return (g_cnv ? g_cnv : ::Cpx_CNV)(cur, ip, token);
}
inline uint32_t Cpx_LSFX(const uint8_t** cur, CpxInstPlan* ip, uint8_t* token) {
  return (g_lsfx ? g_lsfx : ::Cpx_LSFX)(cur, ip, token);
}
using ::Cpx_CALL;

}  // namespace ops
}  // namespace

uint32_t CpxInterpretPlan(CpxInstPlan* ip, uint8_t* token) {
  const uint8_t* code = ip->base[kCode];
  const uint8_t* end = code + ip->size[kCode];
  const uint8_t* cur = code;
  uint32_t result = 0;
  while (cur) {
    if (cur >= end) return 3;  // ran off the end of the code without an EPN
    uint32_t reported;
    switch (bytes::rd16(cur)) {
#define CNVPLN_OPERATION(NAME, ...)                 \
  case k##NAME:                                     \
    reported = ops::Cpx_##NAME(&cur, ip, token);    \
    break;
#include "plan/cnvplnops.def"
      default: return 3;
    }
    if (reported) result = reported;
  }
  return result;
}
