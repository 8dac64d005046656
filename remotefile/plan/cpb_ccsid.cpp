// CCSID resolution: the field's own CCSID, then its plan piece's, then its
// DECLARE's default; 0 means "none given" at every level. What cannot be
// decided at build time is picked by plan code at run time.
#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;

enum CcsidResult : uint16_t { kNoDefaultCcsid = 10, kNoPiece = 13, kNoMemory = 14, kNoVariable = 8 };
constexpr uint16_t kCcsidAttr = 0x3034;
constexpr uint8_t kLiteral = 1, kVariable = 2;

CpbOperandDescriptor variable(uint32_t offset) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, offset, nullptr, 0, 1, 0, 0, 0, kVariable);
  return d;
}

// The operand a plan piece's CCSID field was given as (a plan operand's flags).
CpbOperandDescriptor pieceOperand(const PlanPiece& p) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, p.ccsidVarOffset, nullptr, 0, 1, p.ccsidVarParam,
                 (p.ccsidVarFlags >> 4) & 1, p.ccsidVarFlags & 7, p.ccsidVarFlags >> 5);
  return d;
}

// Emits V = X when X is not 0, else the next choice; patches collected jumps.
class Picker {
 public:
  Picker(uint32_t target, uint32_t* position) : v_(variable(target)), position_(position) {}

  uint16_t mov(const CpbOperandDescriptor& source) {
    CpbOperandDescriptor d[2] = {source, v_};
    return emit(d, cnvplnspc::kMOV, 1, nullptr);
  }
  // EQ X against 0 and a JPF to the MOV of X that is placed later.
  uint16_t test(const CpbOperandDescriptor& x, uint32_t* jump) {
    static const uint32_t zero = 0, bits = 32;
    CpbOperandDescriptor eq[4] = {literal(&bits), x, literal(&zero), variable(0)};
    uint32_t result = 0;
    if (uint16_t r = emit(eq, cnvplnspc::kEQ, 0, &result)) return r;
    CpbOperandDescriptor jpf[2] = {CpbOperandDescriptor{}, variable(result)};
    return emit(jpf, cnvplnspc::kJPF, 0, nullptr, jump);
  }
  uint16_t jumpToEnd() {
    CpbOperandDescriptor jmp[1] = {CpbOperandDescriptor{}};
    uint32_t at = 0;
    if (uint16_t r = emit(jmp, cnvplnspc::kJMP, 0, nullptr, &at)) return r;
    ends_[endCount_++] = at;
    return 0;
  }
  // Places `x` into V and points the JPF at it.
  uint16_t landing(uint32_t jump, const CpbOperandDescriptor& x) {
    uint32_t at = 0;
    CpbOperandDescriptor d[2] = {x, v_};
    if (uint16_t r = emit(d, cnvplnspc::kMOV, 1, nullptr, &at)) return r;
    return patch(cnvplnspc::kJPF, jump, at);
  }
  uint16_t finish() {
    for (uint32_t i = 0; i < endCount_; ++i)
      if (uint16_t r = patch(cnvplnspc::kJMP, ends_[i], end_)) return r;
    if (position_) *position_ = end_;
    return 0;
  }

 private:
  static CpbOperandDescriptor literal(const uint32_t* value) {
    CpbOperandDescriptor d{};
    CpbFillOperand(&d, 0, 0, value, 4, 0, 0, 0, 0, kLiteral);
    return d;
  }
  uint16_t emit(const CpbOperandDescriptor* d, uint16_t opcode, uint32_t given, uint32_t* result,
                uint32_t* at = nullptr) {
    uint32_t offset = 0;
    uint8_t r = CpbBuildCpObject(d, opcode, 0, given, &offset, &end_, result);
    if (at) *at = offset;
    return r;
  }
  uint16_t patch(uint16_t opcode, uint32_t at, uint32_t target) {
    CpbOperandDescriptor d[2] = {CpbOperandDescriptor{}, CpbOperandDescriptor{}};
    d[0].offset = target;
    return CpbBuildCpObject(d, opcode, at, 0, nullptr, nullptr, nullptr);
  }

  CpbOperandDescriptor v_;
  uint32_t* position_;
  uint32_t end_ = 0;
  uint32_t ends_[2] = {0, 0};
  uint32_t endCount_ = 0;
};

// V = X when X is not 0, else Y.
uint16_t pick(Picker& p, const CpbOperandDescriptor& x, const CpbOperandDescriptor& y) {
  uint32_t jump = 0;
  if (uint16_t r = p.test(x, &jump)) return r;
  if (uint16_t r = p.mov(y)) return r;
  if (uint16_t r = p.jumpToEnd()) return r;
  if (uint16_t r = p.landing(jump, x)) return r;
  return p.finish();
}

CpbOperandDescriptor constant(const int32_t* value) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, 0, value, 4, 0, 0, 0, 0, kLiteral);
  return d;
}

// The CCSID of the DEFAULT for the field's type; false when there is none.
bool defaultCcsid(const AidsEntry* e, int32_t* ccsid) {
  AidsEntry probe = *e;
  probe.pAttr = nullptr;  // the DEFAULT only
  const uint8_t* attr = nullptr;
  const uint8_t* literal = nullptr;
  if (CpbSearchAttr(&probe, kCcsidAttr, &attr) || CpbGetAttrValue(kCcsidAttr, attr, &literal) ||
      !literal || classOf(literal) != kLitInt || lengthOf(literal) < 8)
    return false;
  *ccsid = bytes::rdi32(literal + 4);
  return true;
}

}  // namespace

extern "C" {

uint16_t CpbBuildCCSIDAttr(const PlanPiece* piece, const CpbOperandDescriptor* own,
                           uint32_t ownRunTime, int32_t dclDefault, uint32_t target,
                           uint32_t* codePosition) {
  Picker p(target, codePosition);
  const CpbOperandDescriptor dflt = constant(&dclDefault);
  uint8_t kind = piece ? piece->ccsidSource : 0;
  if (kind == 2) {
    CpbOperandDescriptor pf = pieceOperand(*piece);
    if (!ownRunTime) {
      if (dclDefault == 0) {
        if (uint16_t r = p.mov(pf)) return r;
        return p.finish();
      }
      return pick(p, pf, dflt);
    }
    if (dclDefault == 0) return pick(p, *own, pf);
    // F when F is not 0, else P when P is not 0, else the default.
    uint32_t toF = 0, toP = 0;
    if (uint16_t r = p.test(*own, &toF)) return r;
    if (uint16_t r = p.test(pf, &toP)) return r;
    if (uint16_t r = p.mov(dflt)) return r;
    if (uint16_t r = p.jumpToEnd()) return r;
    if (uint16_t r = p.landing(toP, pf)) return r;
    if (uint16_t r = p.jumpToEnd()) return r;
    if (uint16_t r = p.landing(toF, *own)) return r;
    return p.finish();
  }
  if (!ownRunTime) return 0;  // decided at build time
  const int32_t pieceCcsid = static_cast<int32_t>(piece ? piece->ccsidNumber : 0);
  if (kind == 1 && pieceCcsid != 0) return pick(p, *own, constant(&pieceCcsid));
  if (dclDefault == 0) {
    if (uint16_t r = p.mov(*own)) return r;
    return p.finish();
  }
  return pick(p, *own, dflt);
}

uint16_t CpbBuildCCSIDHierarchy(const AidsEntry* entry, uint32_t side, linsrch_list* table,
                                CpbCcsidResult* result, uint32_t* codePosition) {
  *result = CpbCcsidResult{};
  // The field's own CCSID.
  int32_t own = 0;
  uint32_t ownRunTime = 0;
  CpbOperandDescriptor ownOperand{};
  const uint8_t* attr = nullptr;
  if (entry->pFld) {
    uint32_t bound = nodeBound(entry->pFld), steps = 0;
    for (const uint8_t* a = follow(entry->pFld, kFAttrs); a && !attr; a = follow(a, kFNext)) {
      if (++steps > bound) return kNoDefaultCcsid;
      if (classOf(a) == kCcsidAttr) attr = a;
    }
  }
  if (attr) {
    AidsEntry* referenced = nullptr;
    uint32_t value = 0;
    if (uint16_t r = CpbGetVarAttr(entry, side, attr, 1, table, &referenced, nullptr, &ownRunTime,
                                   &value, &ownOperand, codePosition))
      return r;
    own = static_cast<int32_t>(value);
  }
  int32_t dflt = 0;
  if (!defaultCcsid(entry, &dflt)) return kNoDefaultCcsid;
  PlanPiece* piece = nullptr;
  if (entry->pszPpName) {
    uint8_t r = CpbGetNamedPp(entry->pszPpName, &piece);
    if (r == 2 || r == 4) piece = nullptr;
    else if (r) return kNoPiece;
  }
  if (!ownRunTime) {
    if (own != 0) {
      result->ccsid = own;
      return 0;
    }
    uint8_t kind = piece ? piece->ccsidSource : 0;
    if (kind == 0 || (kind == 1 && piece->ccsidNumber == 0)) {
      result->ccsid = dflt;
      return 0;
    }
    if (kind == 1) {
      result->ccsid = static_cast<int32_t>(piece->ccsidNumber);
      return 0;
    }
  }
  uint32_t v = 0;
  if (uint8_t r = CpbAllocVdObj(4, &v)) return r == 3 ? kNoMemory : kNoVariable;
  if (uint16_t r = CpbBuildCCSIDAttr(piece, &ownOperand, ownRunTime, dflt, v, codePosition))
    return r;
  result->runTime = 1;
  result->operand = variable(v);
  return 0;
}

}  // extern "C"
