// The parameters of a plan before its statements: the plan's first operation
// (an empty exception pointer), one declaration never both read and written,
// and the LENGTH and CCSID a parameter is given. A number is checked against
// the parameter's smallest size at once; a field's value is converted into a
// BINARY work variable that the builders read, and a length is checked again
// when the plan runs.
#include <vector>

#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;
namespace ops = cnvplnspc;

enum CheckResult : uint16_t {
  kCkOk = 0, kCkShort = 1, kCkDeclare = 2, kCkAmbiguous = 3, kCkUnknown = 4, kCkUnusable = 5,
  kCkRefused = 6, kCkNoStorage = 7, kCkOther = 8, kCkNoParameters = 9, kCkBothWays = 10,
};
enum : uint16_t { kInputRef = 0x3004, kOutputRef = 0x3068, kQlfId = 0x304E };
constexpr uint32_t kInputTooShort = 16, kOutputTooShort = 17;
// The values a parameter's LENGTH and CCSID may take (as the compiler
// enforces for numbers written in place).
constexpr int64_t kLongestLength = 0x0FFFFFFF, kHighestCcsid = 0xFFFF;

uint16_t emitted(uint16_t r) { return r == 0 ? kCkOk : r == kNoStorage ? kCkNoStorage : kCkOther; }

// A plan operand's flag byte in the form the plan piece keeps it: bits 0-2
// bit offset, bit 4 indirect, bits 5-7 base class.
uint8_t pieceFlags(const CpbOperandDescriptor& d) {
  return static_cast<uint8_t>(((d.flags >> 1) & 7) | (d.flags & 1) << 4 | ((d.flags >> 4) & 7) << 5);
}

// What a LENGTH or CCSID identifier names: a field, or an integer constant.
struct Named {
  AidsEntry* field = nullptr;
  int32_t value = 0;
};

// The integer literal at the end of a chain of named constants.
bool integerOf(const uint8_t* constant, int32_t* value) {
  uint32_t bound = nodeBound(constant), steps = 0;
  const uint8_t* v = constant;
  while (v && classOf(v) == kConstant) {
    if (++steps > bound) return false;
    v = follow(v, kFCnsValue);
  }
  if (!v || classOf(v) != kLitInt || lengthOf(v) < 8) return false;
  *value = bytes::rdi32(v + 4);
  return true;
}

uint16_t resolve(linsrch_list* table, uint8_t* const* dcl, uint32_t count, const char* text,
                 const uint8_t* attr, Named* out) {
  const uint8_t* value = attr ? follow(attr, kFValue) : nullptr;
  if (!value || !text) return kCkOther;
  // A parameter reference or a qualified name can never name a constant.
  uint16_t vc = classOf(value);
  bool reference = vc == kInputRef || vc == kOutputRef || vc == kQlfId;
  AidsEntry* e = nullptr;
  uint16_t depth = 0;
  uint16_t f = CpbAidsFindId(table, text, nullptr, &e, &depth);
  const uint8_t* dclNode = nullptr;
  const uint8_t* constant = nullptr;
  if (f == 0) {
    if (depth) return kCkUnusable;
    uint16_t c = CpbFindConstId(dcl, count, value, &dclNode, &constant);
    if (c == 0 || c == 3) return kCkAmbiguous;
    if (c == 2 && !reference) return kCkRefused;
    if (c != 1 && c != 2) return kCkOther;
    out->field = e;
    return kCkOk;
  }
  if (f == 5) return kCkAmbiguous;
  if (f == 6) return kCkDeclare;
  if (f != 4) return kCkOther;
  uint16_t c = CpbFindConstId(dcl, count, value, &dclNode, &constant);
  if (c == 1) return kCkUnknown;
  if (c == 2) return kCkRefused;
  if (c == 3) return kCkAmbiguous;
  if (c) return kCkOther;
  if (!integerOf(constant, &out->value)) return kCkUnusable;
  return kCkOk;
}

// The field's value as a BINARY number in a new work variable.
uint16_t toVariable(const AidsEntry* e, linsrch_list* table, CpbOperandDescriptor* v,
                    uint32_t* position) {
  if (e->pszPpName) {
    PlanPiece* holder = nullptr;
    if (CpbGetNamedPp(e->pszPpName, &holder)) return kCkOther;
    // Only data the plan reads can give a size before the plan runs.
    if (holder->direction != 0) return kCkUnusable;
  }
  if (!wholeNumberField(e)) return kCkUnusable;
  uint16_t r = CpbBuildAids2AnyCnv(e, nullptr, kBinary, 32, 0, 0, nullptr, table, 0, v, position);
  if (r == 0) return kCkOk;
  if (r == kMissingAttr || r == kNoListResult) return kCkRefused;
  return r == kNoStorage ? kCkNoStorage : kCkOther;
}

// Ends the run with `exception` when the length in bytes that `v` holds is
// below `minimumBits`.
uint16_t emitLengthCheck(const CpbOperandDescriptor& v, int32_t minimumBits, uint32_t exception,
                         uint32_t* position) {
  static const int32_t eight = 8, zero = 0;
  CpbOperandDescriptor mul[3] = {v, litOp(&eight), {}};
  CpbFillOperand(mul, 2, 0, nullptr, 0, 1, 0, 0, 0, ops::kVds);
  uint32_t bits = 0, flag = 0, jump = 0;
  if (uint16_t r = emitNew(mul, ops::kMUL, &bits, position)) return emitted(r);
  CpbOperandDescriptor lt[3] = {varOp(bits), litOp(&minimumBits), {}};
  CpbFillOperand(lt, 2, 0, nullptr, 0, 1, 0, 0, 0, ops::kVds);
  if (uint16_t r = emitNew(lt, ops::kLT, &flag, position)) return emitted(r);
  CpbOperandDescriptor jpf[2] = {CpbOperandDescriptor{}, varOp(flag)};
  if (uint16_t r = emitOp(jpf, ops::kJPF, position, &jump)) return emitted(r);
  const int32_t id = static_cast<int32_t>(exception);
  CpbOperandDescriptor epn[3] = {litOp(&id), litOp(&zero), litOp(&zero)};
  if (uint16_t r = emitOp(epn, ops::kEPN, position)) return emitted(r);
  return emitted(patchJump(ops::kJPF, jump, *position));
}

// A LENGTH given as a number: the parameter must be able to hold its
// declaration's smallest form.
uint16_t checkNumber(const PlanPiece& p, void* area) {
  const AidsEntry* e = p.entry;
  if (int64_t{e->lMinBitLength} <= int64_t{p.lenNumber} * 8) return kCkOk;
  SourceDescriptor s{0, e};
  if (p.direction == 0) CpbFillAdlCommArea(kInputTooShort, nullptr, &s, area);
  else CpbFillAdlCommArea(kOutputTooShort, e, nullptr, area);
  return kCkShort;
}

struct Checker {
  linsrch_list* table;
  uint8_t* const* dcl;
  uint32_t count;
  void* area;
  uint32_t position = 0;

  uint16_t length(PlanPiece* p) {
    if (p->lenSource == 1) return checkNumber(*p, area);
    if (p->lenSource != 2) return kCkOk;
    Named n;
    if (uint16_t r = resolve(table, dcl, count, p->lenId, p->lenAttr, &n)) return r;
    if (!n.field) {
      if (n.value < 1 || n.value > kLongestLength) return kCkUnusable;
      // The piece now carries the number; the name is not needed any more.
      p->lenSource = 1;
      p->lenNumber = static_cast<uint32_t>(n.value);
      return checkNumber(*p, area);
    }
    CpbOperandDescriptor v{};
    if (uint16_t r = toVariable(n.field, table, &v, &position)) return r;
    p->lenVarOffset = v.offset;
    p->lenVarFlags = pieceFlags(v);
    p->lenVarParam = v.param;
    return emitLengthCheck(v, p->entry->lMinBitLength,
                           p->direction == 0 ? kInputTooShort : kOutputTooShort, &position);
  }

  uint16_t ccsid(PlanPiece* p) {
    if (p->ccsidSource != 2) return kCkOk;
    Named n;
    if (uint16_t r = resolve(table, dcl, count, p->ccsidId, p->ccsidAttr, &n)) return r;
    if (!n.field) {
      if (n.value < 0 || n.value > kHighestCcsid) return kCkUnusable;
      p->ccsidSource = 1;
      p->ccsidNumber = static_cast<uint32_t>(n.value);
      return kCkOk;
    }
    CpbOperandDescriptor v{};
    if (uint16_t r = toVariable(n.field, table, &v, &position)) return r;
    p->ccsidVarOffset = v.offset;
    p->ccsidVarFlags = pieceFlags(v);
    p->ccsidVarParam = v.param;
    return kCkOk;
  }
};

bool sameGroups(const PlanPiece& a, const PlanPiece& b) {
  return a.lenSource == b.lenSource && a.lenNumber == b.lenNumber &&
         a.lenVarOffset == b.lenVarOffset && a.lenVarFlags == b.lenVarFlags &&
         a.lenVarParam == b.lenVarParam && a.ccsidSource == b.ccsidSource &&
         a.ccsidNumber == b.ccsidNumber && a.ccsidVarOffset == b.ccsidVarOffset &&
         a.ccsidVarFlags == b.ccsidVarFlags && a.ccsidVarParam == b.ccsidVarParam;
}

}  // namespace

extern "C" {

uint16_t CpbCheckPp(linsrch_list* table, uint8_t* const* dclCopies, uint32_t count, void* area) {
  Checker check{table, dclCopies, count, area};
  static const uint8_t zeros[8] = {};
  CpbOperandDescriptor deco[2] = {litOp(zeros, 8), varOp(Cpb_Exception_Pointer)};
  if (uint16_t r = emitOp(deco, ops::kDECO, &check.position)) return emitted(r);
  PlanPiece* piece = nullptr;
  uint8_t g = CpbGetFirstPp(&piece);
  if (g) return g == 2 ? kCkNoParameters : g == 5 ? kCkNoStorage : kCkOther;
  std::vector<const uint8_t*> ins, outs;
  for (;;) {
    const AidsEntry* e = piece->entry;
    if (!e) return kCkOther;
    auto& own = piece->direction == 0 ? ins : outs;
    auto& other = piece->direction == 0 ? outs : ins;
    for (const uint8_t* d : other)
      if (d == e->pDcl) return kCkBothWays;
    bool known = false;
    for (const uint8_t* d : own) known = known || d == e->pDcl;
    if (!known) own.push_back(e->pDcl);
    PlanPiece copy = *piece;
    if (uint16_t r = check.length(&copy)) return r;
    if (uint16_t r = check.ccsid(&copy)) return r;
    if (!sameGroups(copy, *piece) && CpbUpdatePp(&copy)) return kCkOther;
    g = CpbGetNextPp(&piece);
    if (g == 3) break;
    if (g) return kCkOther;
  }
  return kCkOk;
}

}  // extern "C"
