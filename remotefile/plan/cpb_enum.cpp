// The enumeration relation: only listed values reach an ENUMERATION target.
// A constant is tested when the plan is built; a run-time value by a chain of
// comparisons that ends the run with exception 10 for a value outside the
// list. Between two ENUMERATIONs the values are matched by name.
#include <cstring>
#include <vector>

#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;
namespace ops = cnvplnspc;

// Indexes for `follow`: the first value of an enumeration, then the name and the literal of a
// value.
constexpr uint32_t kFEnumVals = 5, kFEnumValName = 1, kFEnumValValue = 3;
enum EnumResult : uint16_t { kNotListed = 12, kNotEnumeration = 16, kNameMissing = 4 };
enum RelationCode : uint8_t { kRelOk = 0, kRelRefused = 1, kRelValue = 2, kRelFailed = 3 };
// These go into the communication area when the build refuses a relation; kValueException is
// instead written into the emitted EPN operation and takes effect when the plan runs.
constexpr uint32_t kExceptionRefused = 18, kExceptionName = 9, kExceptionValue = 10;
constexpr int32_t kValueException = 10;

// Both pointers refer into the space and own nothing. The literal node is kept beside its decoded
// value because its bytes become the operand of the emitted comparison.
struct EnumValue {
  const uint8_t* name;
  const uint8_t* literal;  // the ADLLITINT node
  int32_t value;
};

// The values of an ENUMERATION field in chain order; false for a damaged chain.
bool valuesOf(const AidsEntry* e, std::vector<EnumValue>* out) {
  if (!e || !e->pFld || classOf(e->pFld) != kEnumeration) return false;
  uint32_t bound = nodeBound(e->pFld), steps = 0;
  for (const uint8_t* v = follow(e->pFld, kFEnumVals); v; v = follow(v, kFNext)) {
    if (++steps > bound) return false;
    const uint8_t* lit = follow(v, kFEnumValValue);
    // A literal needs 8 bytes, the header and the 4-byte integer behind it. An enumeration without
    // values is not damaged: it gives true and an empty list, which the callers handle themselves.
    if (!lit || classOf(lit) != kLitInt || lengthOf(lit) < 8) return false;
    out->push_back({follow(v, kFEnumValName), lit, bytes::rdi32(lit + 4)});
  }
  return true;
}

// Compares whole nodes, header included. A missing name equals nothing, not even another missing
// name.
bool sameName(const uint8_t* a, const uint8_t* b) {
  if (!a || !b || lengthOf(a) != lengthOf(b)) return false;
  return std::memcmp(a, b, lengthOf(a)) == 0;
}

// The jumps that go to one place once it is known.
struct Jumps {
  // Positions of jumps that were emitted with an empty target.
  std::vector<uint32_t> at;
  uint16_t patchAll(uint16_t opcode, uint32_t target) {
    for (uint32_t j : at)
      if (uint16_t r = patchJump(opcode, j, target)) return r;
    return 0;
  }
};

uint16_t eqJpf(const CpbOperandDescriptor& value, const uint8_t* literal, uint32_t result,
               uint32_t* jpf, uint32_t* position) {
  static const int32_t bits = 32;
  // EQ leaves its truth value in `result`, where the JPF reads it: a match continues behind the
  // JPF, a mismatch goes to the target patched in later. The JPF's position is handed back for
  // that patch.
  CpbOperandDescriptor eq[4] = {litOp(&bits), value, litOp(literal + 4), varOp(result)};
  uint32_t at = 0;
  if (uint16_t r = emitOp(eq, ops::kEQ, position, &at)) return r;
  CpbOperandDescriptor jpf2[2] = {{}, varOp(result)};
  return emitOp(jpf2, ops::kJPF, position, jpf);
}

uint16_t jump(uint32_t* at, uint32_t* position) {
  CpbOperandDescriptor jmp[1] = {};
  return emitOp(jmp, ops::kJMP, position, at);
}

uint16_t raise(const CpbOperandDescriptor& report, int32_t reportBits, uint32_t* at,
               uint32_t* position) {
  static const int32_t exception = kValueException;
  // litOp keeps an address, not the number, so the literals must live until emitOp returns; a
  // local does.
  const int32_t bits = reportBits;
  CpbOperandDescriptor epn[3] = {litOp(&exception), litOp(&bits), report};
  return emitOp(epn, ops::kEPN, position, at);
}

using Map = CodeMap;

// The report operand of a source: through its override, else its place.
uint16_t reportOf(const AidsEntry* source, const uint32_t* override, CpbOperandDescriptor* d) {
  // The override names a variable that holds the source's address, hence the indirect operand.
  // Without one the field is addressed at its own place.
  if (override && override[0] == 1) {
    *d = varOp(override[1], true);
    return 0;
  }
  uint16_t r = CpbGetFldAdr(source, d);
  return r == 0 ? 0 : r == 1 ? kNoStorage : kNoAddressResult;
}

// The address overrides of a pair inside an array element: 10 out of
// storage, 11 another failure.
uint8_t overrides(const AidsEntry* target, const AidsEntry* source, uint32_t targetAddress,
                  uint32_t sourceAddress, uint32_t arrayContext, uint32_t* so, uint32_t* to,
                  uint32_t* position) {
  // The results are already in the numbering of CpbFld2Enum and CpbEnum2Enum, which pass them on
  // unmapped.
  if (uint16_t r = CpbBuildClsOvrrd(source, sourceAddress, arrayContext, so, position))
    return r == 14 ? 10 : 11;
  if (uint16_t r = CpbBuildClsOvrrd(target, targetAddress, arrayContext, to, position))
    return r == 14 ? 10 : 11;
  return 0;
}
// Frees the variables the overrides derived (source first): 0, or 11.
uint8_t freed(const AidsEntry* target, const AidsEntry* source, uint32_t arrayContext,
              const uint32_t* so, const uint32_t* to) {
  // Outside array context 1, and for a field at bit offset 0, the override brought no variable of
  // its own to release.
  if (arrayContext != 1) return 0;
  if (source->lBitOffset != 0 && CpbFreeVdObj(so[1])) return 11;
  if (target->lBitOffset != 0 && CpbFreeVdObj(to[1])) return 11;
  return 0;
}

}  // namespace

extern "C" {

uint16_t CpbBuildLong2EnumCnv(const AidsEntry* target, const uint32_t* targetOverride,
                              const CpbOperandDescriptor* value, uint32_t constant,
                              int32_t constantValue, const CpbOperandDescriptor* report,
                              int32_t reportBits, linsrch_list* table,
                              CpbOperandDescriptor* targetOperand, uint32_t* codePosition) {
  std::vector<EnumValue> values;
  if (!valuesOf(target, &values)) return kNotEnumeration;
  // A constant needs no comparison in the plan. With listed values 1, 2 and 4, the constant 3
  // returns 12 here, while 4 goes straight to the conversion.
  if (constant) {
    bool listed = false;
    for (const auto& v : values) listed = listed || v.value == constantValue;
    if (!listed) return kNotListed;
    return CpbBuildAny2AidsCnv(target, targetOverride, kBinary, value, 32, 0, 0, nullptr, table,
                               targetOperand, codePosition);
  }
  // Without values there would be no comparison and no JPF to patch, so a run-time value is
  // refused while the plan is built.
  if (values.empty()) return kNotListed;
  // One variable serves the whole chain, as each JPF reads it directly after its own EQ.
  uint32_t result = 0;
  if (uint16_t r = allocVar(4, &result)) return r;
  Jumps toConversion;
  uint32_t lastJpf = 0;
  // For the values 1, 2 and 3 this emits EQ 1, JPF, JMP, EQ 2, JPF, JMP, EQ 3, JPF, followed by
  // the conversion, a JMP and the EPN. A run-time 2 fails at EQ 1, matches at EQ 2 and jumps to
  // the conversion; a 7 fails three times and lands on the EPN.
  for (size_t i = 0; i < values.size(); ++i) {
    uint32_t eqAt = 0, jpf = 0;
    // The previous value's JPF comes here.
    uint32_t before = codePosition ? *codePosition : 0;
    if (uint16_t r = eqJpf(*value, values[i].literal, result, &jpf, codePosition)) return r;
    // The position saved before the emission is that of the EQ; eqJpf has since moved it past both
    // operations.
    eqAt = before;
    if (i > 0)
      if (uint16_t r = patchJump(ops::kJPF, lastJpf, eqAt)) return r;
    lastJpf = jpf;
    // The last value needs no jump, because the conversion follows directly behind its JPF.
    if (i + 1 < values.size()) {
      uint32_t j = 0;
      if (uint16_t r = jump(&j, codePosition)) return r;
      toConversion.at.push_back(j);
    }
  }
  // Noted before the conversion is built, since the jumps must reach its first operation.
  uint32_t conversion = codePosition ? *codePosition : 0;
  if (uint16_t r = CpbBuildAny2AidsCnv(target, targetOverride, kBinary, value, 32, 0, 0, nullptr,
                                       table, targetOperand, codePosition))
    return r;
  if (uint16_t r = toConversion.patchAll(ops::kJMP, conversion)) return r;
  uint32_t over = 0, epn = 0;
  // Keeps a converted value from running into the EPN. Its target is the position behind the EPN,
  // known once `raise` has emitted it.
  if (uint16_t r = jump(&over, codePosition)) return r;
  if (uint16_t r = raise(*report, reportBits, &epn, codePosition)) return r;
  if (uint16_t r = patchJump(ops::kJPF, lastJpf, epn)) return r;
  return patchJump(ops::kJMP, over, *codePosition);
}

uint16_t CpbBuildEnumCnv(const uint32_t* sourceOverride, const uint32_t* targetOverride,
                         const AidsEntry* source, const AidsEntry* target, linsrch_list* table,
                         CpbOperandDescriptor* targetOperand, uint32_t* codePosition) {
  std::vector<EnumValue> from, to;
  if (!valuesOf(source, &from) || !valuesOf(target, &to)) return kNotEnumeration;
  CpbOperandDescriptor internal{}, report{};
  // The source is brought to 32-bit binary once, ahead of the chain, and each comparison reads
  // `internal`.
  if (uint16_t r = CpbBuildAids2AnyCnv(source, sourceOverride, kBinary, 32, 0, 0, nullptr, table,
                                       0, &internal, codePosition))
    return r;
  if (uint16_t r = reportOf(source, sourceOverride, &report)) return r;
  uint32_t result = 0;
  if (uint16_t r = allocVar(4, &result)) return r;
  Jumps toEnd;
  uint32_t lastJpf = 0;
  // Each source value gets a branch of its own that stores the target's number for the same name.
  // With source RED=1, BLUE=2 and target BLUE=7, RED=5, a run-time 1 stores 5 and a 2 stores 7.
  for (size_t i = 0; i < from.size(); ++i) {
    uint32_t before = *codePosition, jpf = 0;
    if (uint16_t r = eqJpf(internal, from[i].literal, result, &jpf, codePosition)) return r;
    if (i > 0)
      if (uint16_t r = patchJump(ops::kJPF, lastJpf, before)) return r;
    lastJpf = jpf;
    // If the target list repeats a name, its first entry counts.
    const EnumValue* match = nullptr;
    for (const auto& t : to)
      if (!match && sameName(from[i].name, t.name)) match = &t;
    // A source name the target lacks fails the build, even if no datum would ever hold that value.
    // Extra names in the target do no harm.
    if (!match) return kNameMissing;
    CpbOperandDescriptor literal = litOp(match->literal + 4);
    if (uint16_t r = CpbBuildAny2AidsCnv(target, targetOverride, kBinary, &literal, 32, 0, 0,
                                         nullptr, table, targetOperand, codePosition))
      return r;
    // Here the last branch needs its jump too, because the EPN stands directly behind it.
    uint32_t j = 0;
    if (uint16_t r = jump(&j, codePosition)) return r;
    toEnd.at.push_back(j);
  }
  uint32_t epn = 0;
  if (uint16_t r = raise(report, source->lBitLength, &epn, codePosition)) return r;
  // With an empty source list the EPN is reached by falling through, and there is no JPF to patch.
  if (!from.empty())
    if (uint16_t r = patchJump(ops::kJPF, lastJpf, epn)) return r;
  return toEnd.patchAll(ops::kJMP, *codePosition);
}

uint8_t CpbFld2Enum(const AidsEntry* target, const AidsEntry* source, uint32_t targetAddress,
                    uint32_t sourceAddress, uint32_t arrayContext, linsrch_list* table,
                    uint32_t* codePosition) {
  uint32_t so[2] = {0, 0}, to[2] = {0, 0};
  if (uint8_t r = overrides(target, source, targetAddress, sourceAddress, arrayContext, so, to,
                            codePosition))
    return r;
  CpbOperandDescriptor internal{}, report{}, out{};
  // Result 2 becomes 1, which CpbBuildEnumerationRelation reports as a refused relation with
  // exception 18. Lack of storage travels as 14, then 10, and leaves the relation builder as 8.
  static const Map kToInternal{{{2, 1}, {3, 2}, {6, 5}, {5, 6}, {10, 7}, {11, 8}, {14, 10}, {18, 12}},
                               11};
  if (uint16_t r = CpbBuildAids2AnyCnv(source, so, kBinary, 32, 0, 0, nullptr, table, 0,
                                       &internal, codePosition))
    return kToInternal(r);
  if (uint16_t r = reportOf(source, so, &report)) return r == kNoStorage ? 10 : 11;
  // Differs from kToInternal in two codes: 2 has no pair and falls to 11, and 12, a value outside
  // the list, becomes 9.
  static const Map kLong{{{3, 2}, {6, 5}, {5, 6}, {10, 7}, {11, 8}, {12, 9}, {14, 10}, {18, 12}},
                         11};
  if (uint16_t r = CpbBuildLong2EnumCnv(target, to, &internal, 0, 0, &report, source->lBitLength,
                                        table, &out, codePosition))
    return kLong(r);
  // The address variables are released after the last operation that uses them has been built, so
  // nothing allocated within the chain can take their place.
  return freed(target, source, arrayContext, so, to);
}

uint8_t CpbEnum2Enum(const AidsEntry* target, const AidsEntry* source, uint32_t targetAddress,
                     uint32_t sourceAddress, uint32_t arrayContext, linsrch_list* table,
                     uint32_t* codePosition) {
  uint32_t so[2] = {0, 0}, to[2] = {0, 0};
  if (uint8_t r = overrides(target, source, targetAddress, sourceAddress, arrayContext, so, to,
                            codePosition))
    return r;
  CpbOperandDescriptor out{};
  // The 4 for a missing name becomes 3 here, which the relation builder reports as exception 9.
  static const Map kEnum{{{3, 2}, {4, 3}, {6, 5}, {5, 6}, {10, 7}, {11, 8}, {12, 9}, {14, 10},
                          {18, 12}},
                         11};
  if (uint16_t r = CpbBuildEnumCnv(so, to, source, target, table, &out, codePosition))
    return kEnum(r);
  return freed(target, source, arrayContext, so, to);
}

uint16_t CpbBuildEnumerationRelation(const AidsEntry* target, const SourceDescriptor* source,
                                     uint32_t targetAddress, uint32_t sourceAddress,
                                     uint32_t arrayContext, linsrch_list* table, void* area,
                                     uint32_t* codePosition) {
  if (!source || !source->node || !target || !target->pFld) return kRelFailed;
  // In this table 13 is the code that counts as success; a 0 has no pair and becomes kRelFailed.
  static const Map kConstant{{{13, 0}, {12, 4}, {6, 5}, {5, 6}, {4, 7}, {10, 8}, {1, 9}}, kRelFailed};
  auto valueRefused = [&](uint32_t exception) {
    CpbFillAdlCommArea(exception, target, source, area);
    return uint16_t{kRelValue};
  };
  if (source->kind >= 1 && source->kind <= 3) {
    uint8_t r = 0;
    if (source->kind == 1)
      r = CpbCns2Fld(static_cast<const uint8_t*>(source->node), target, table, codePosition);
    else if (source->kind == 2)
      r = CpbLen2Fld(static_cast<const AidsEntry*>(source->node), target, table, codePosition);
    else
      r = CpbCnsLen2Fld(static_cast<const uint8_t*>(source->node), target, table, codePosition);
    if (r == 9) return valueRefused(kExceptionValue);
    // kConstant has no pair for 8, so a kind 2 source is caught here and gives 5, while the same
    // code from kinds 1 and 3 ends as kRelFailed.
    if (source->kind == 2 && r == 8) return 5;
    return kConstant(r);
  }
  if (source->kind != 0) return kRelFailed;
  const auto* s = static_cast<const AidsEntry*>(source->node);
  bool sourceEnum = s->pFld && classOf(s->pFld) == kEnumeration;
  bool targetEnum = classOf(target->pFld) == kEnumeration;
  static const Map kEnumCodes{{{0, 0}, {12, 4}, {7, 5}, {6, 6}, {5, 7}, {10, 8}, {2, 9}}, kRelFailed};
  // An enumeration source with another kind of target takes the CpbFld2Fld path below. If neither
  // side is an enumeration, CpbFld2Enum is called, and valuesOf refuses the target: 16 becomes 11
  // and then kRelFailed.
  if (!sourceEnum || targetEnum) {
    uint8_t r = sourceEnum ? CpbEnum2Enum(target, s, targetAddress, sourceAddress, arrayContext,
                                          table, codePosition)
                           : CpbFld2Enum(target, s, targetAddress, sourceAddress, arrayContext,
                                         table, codePosition);
    // The two callees number their refusals differently: 1 is tested for CpbFld2Enum and 3 for
    // CpbEnum2Enum, so both tests also look at the source's class.
    if (r == 1 && !sourceEnum) {
      CpbFillAdlCommArea(kExceptionRefused, target, source, area);
      return kRelRefused;
    }
    if (r == 3 && sourceEnum) return valueRefused(kExceptionName);
    if (r == 9) return valueRefused(kExceptionValue);
    return kEnumCodes(r);
  }
  uint8_t r = CpbFld2Fld(target, s, targetAddress, sourceAddress, arrayContext, table,
                         codePosition);
  // From CpbFld2Fld a 0 means a refused relation here, not success; 13 is the code that kField
  // turns into kRelOk.
  if (r == 0) {
    CpbFillAdlCommArea(kExceptionRefused, target, source, area);
    return kRelRefused;
  }
  if (r == 9) return valueRefused(kExceptionValue);
  static const Map kField{{{13, 0}, {12, 4}, {6, 5}, {5, 6}, {4, 7}, {10, 8}, {1, 9}}, kRelFailed};
  return kField(r);
}

}  // extern "C"
