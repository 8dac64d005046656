// The structure relations: a CASE field into a CASE field (which source
// alternative applies at run time, its content converted into the matching
// target alternative, and the check that the target's own selection then
// chooses that alternative) and a SEQUENCE into a SEQUENCE (member by name, or
// unnamed members by position).
#include <cstring>

#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;
namespace ops = cnvplnspc;

// Relation codes of the structure relations.
enum : uint16_t { kRelOk = 0, kRelRefused = 1, kRelFailed = 3, kRelNoStorage = 8 };
// Exception identifiers the CASE exits raise.
enum : int32_t { kExcCaseSelection = 6, kExcNoAlternative = 20, kExcNoCounterpart = 24 };
// These two are handed to CpbFillAdlCommArea while the plan is being built, and the build is then
// refused. The identifiers above are instead moved into a plan variable by generated code, so they
// appear only when the plan runs.
enum : uint32_t { kExcCaseCondition = 18, kExcMissingMember = 23 };
// The dispatch's answer for a REJECT.
constexpr uint16_t kDispatchRejected = 10;

// Folds a raw result of the emit, patch and allocation helpers into a relation code. Lack of
// storage keeps its own code, 8, and every other failure becomes 3. Callers apply it to raw helper
// results, not to values that are relation codes already.
uint16_t emitCode(uint16_t r) {
  return r == 0 ? uint16_t{kRelOk} : r == kNoStorage ? uint16_t{kRelNoStorage} : uint16_t{kRelFailed};
}

// A 4-byte literal MOVed into a plan variable.
uint16_t moveLiteral(int32_t value, uint32_t variable, uint32_t* position) {
  CpbOperandDescriptor mov[2] = {litOp(&value), varOp(variable)};
  return emitOp(mov, ops::kMOV, position);
}
uint16_t moveLiteral16(uint16_t value, uint32_t variable, uint32_t* position) {
  CpbOperandDescriptor mov[2] = {litOp(&value, 2), varOp(variable)};
  return emitOp(mov, ops::kMOV, position);
}
// Hands back the raw helper result, which callers pass through emitCode. The starting value is set
// by an emitted MOV, so the variable holds it only on paths of the plan that run through this
// position.
uint16_t newVariable(int32_t value, uint32_t* variable, uint32_t* position) {
  if (uint16_t r = allocVar(4, variable)) return r;
  return moveLiteral(value, *variable, position);
}

// A JMP or JPF with an open target; its offset goes into `list`.
uint16_t openJump(uint16_t opcode, uint32_t condition, linsrch_list* list, uint32_t* position,
                  uint32_t* at = nullptr) {
  // The first operand stays empty because the target is not known yet; patchJump supplies it
  // later, using the offset recorded below.
  CpbOperandDescriptor d[2] = {{}, varOp(condition)};
  uint32_t offset = 0;
  if (uint16_t r = emitOp(d, opcode, position, &offset)) return emitCode(r);
  if (at) *at = offset;
  if (list && !linsrch_add(list, &offset)) return kRelNoStorage;
  return kRelOk;
}

// Travels through linsrch_iterate as the user pointer of patchVisit. The result starts as kRelOk
// and changes only on a failure, so patching an empty list succeeds.
struct PatchAll {
  uint16_t opcode;
  uint32_t target;
  uint16_t result;
};
int patchVisit(void* entry, void* user) {
  auto* p = static_cast<PatchAll*>(user);
  uint32_t at = 0;
  std::memcpy(&at, entry, 4);
  if (uint16_t r = patchJump(p->opcode, at, p->target)) {
    p->result = emitCode(r);
    // Answering 1 ends the walk, so the first failure is the one reported and later jumps stay
    // open.
    return 1;
  }
  return 0;
}
// The single opcode applies to the whole list, so a list must never mix JMP and JPF offsets. That
// is why the failed tests and the unconditional jumps are collected separately.
uint16_t patchList(linsrch_list* list, uint16_t opcode, uint32_t target) {
  PatchAll p{opcode, target, kRelOk};
  linsrch_iterate(list, patchVisit, &p);
  return p.result;
}

// Entries are bare 4-byte code offsets. The result is null when either creation or the option call
// fails, so callers have one condition to test.
linsrch_list* newOffsetList() {
  linsrch_list* l = linsrch_create(4, CpbOffsetsCmpFunc);
  if (l && linsrch_set_option(l, 0) != 1) {
    linsrch_destroy(l);
    return nullptr;
  }
  return l;
}

// The first entry of a minor table for which `match` answers 1.
const AidsEntry* findMinor(linsrch_list* minor, ddc_visit_fn match, void* key) {
  return minor ? static_cast<const AidsEntry*>(linsrch_iterate(minor, match, key)) : nullptr;
}
int firstVisit(void* entry, void*) { return static_cast<AidsEntry*>(entry)->usPos == 1; }
// The content of a WHEN or OTHERWISE is its minor entry at position 1. The answer is null when the
// alternative has no minor table or no such entry.
const AidsEntry* contentOf(const AidsEntry* alternative) {
  return findMinor(alternative->pMinor, firstVisit, nullptr);
}
// A WHEN at the position the key names.
int whenAtVisit(void* entry, void* key) {
  const auto* a = static_cast<const AidsEntry*>(entry);
  // The class is checked as well as the position, so an OTHERWISE standing at the same position is
  // not taken for the counterpart of a WHEN.
  return a->usPos == *static_cast<uint16_t*>(key) && a->pFld && classOf(a->pFld) == kWhen;
}
bool hasOtherwise(const AidsEntry* e) {
  return e && e->pFld && classOf(e->pFld) == kCase && follow(e->pFld, kFCaseOther) != nullptr;
}

// ---- Target conditions ----
struct Accumulator {
  linsrch_list* table;
  uint8_t status;
  const AidsEntry* when;  // the target WHEN; null for the OTHERWISE
  // These are offsets of plan variables. The first term is kept apart because an AND needs two
  // operands; conjunction is 0 until the first AND exists, and test names whichever variable
  // currently holds the whole condition.
  uint32_t test, first, term, conjunction;
  uint32_t position;
  bool any;
};

// Uses the numbering of the condition builder's status, where 4 is lack of storage and 5 a
// failure, because CpbBuildTargetCondition translates both sources through one switch.
uint8_t termCode(uint16_t r) { return r == kNoStorage ? 4 : 5; }

// Adds one alternative's term (negated unless it is the target WHEN itself).
int addTerm(const AidsEntry* alternative, Accumulator* a, bool negate) {
  // Builds "this alternative and none before it" one term per call. For a target whose third WHEN
  // was matched, the calls give n1 = NOT w1, then j1 = n1 AND NOT w2, then j2 = j1 AND w3, and
  // test ends as j2. Any failure is left in status and stops the walk.
  uint32_t c = 0;
  uint16_t r = CpbSwitchConditionNode(0, follow(alternative->pFld, kFWhen), alternative, a->table,
                                      &c, &a->position);
  if (r) {
    a->status = static_cast<uint8_t>(r);
    return 1;
  }
  uint32_t term = c;
  if (negate) {
    CpbOperandDescriptor d[2] = {varOp(c), varOp(0)};
    if (uint16_t e = emitNew(d, ops::kNOT, &term, &a->position)) {
      a->status = termCode(e);
      return 1;
    }
  }
  if (!a->any) {
    a->first = a->test = term;
    a->any = true;
    return 0;
  }
  uint32_t left = a->conjunction ? a->conjunction : a->first;
  CpbOperandDescriptor d[3] = {varOp(left), varOp(term), varOp(0)};
  uint32_t joined = 0;
  if (uint16_t e = emitNew(d, ops::kAND, &joined, &a->position)) {
    a->status = termCode(e);
    return 1;
  }
  a->conjunction = a->test = joined;
  return 0;
}

struct TargetContext {
  const AidsEntry* target;  // the target CASE entry
  uint32_t targetAddress, sourceAddress, arrayContext;
  uint32_t targetPosVar, sourcePosVar;
  linsrch_list* table;
  linsrch_list* jumps;
  linsrch_list* tests;
  void* area;
};

}  // namespace

extern "C" {

// With the value 1, a target SEQUENCE member without a source counterpart is passed over and noted
// in ulPlanFlagList; with any other value it refuses the relation.
uint32_t ulInputFlags = 0;

// Reads both values with memcpy since entries are plain bytes. Comparing instead of subtracting
// keeps the order right for unsigned values far apart, such as 0 and 4294967295.
int CpbOffsetsCmpFunc(const void* a, const void* b) {
  uint32_t x = 0, y = 0;
  std::memcpy(&x, a, 4);
  std::memcpy(&y, b, 4);
  return x < y ? -1 : x > y ? 1 : 0;
}

// An alternative without a name never matches here, on either side. Names must agree byte for
// byte, and CpbBuildTargetCondition falls back to the position when no name does.
int CpbIterateTargetWhenFnc(void* entry, void* name) {
  const auto* e = static_cast<const AidsEntry*>(entry);
  return e->pFld && classOf(e->pFld) == kWhen && e->pszName && name &&
         std::strcmp(e->pszName, static_cast<const char*>(name)) == 0;
}

int CpbIterateTargetOtherFnc(void* entry, void*) {
  const auto* e = static_cast<const AidsEntry*>(entry);
  return e->pFld && classOf(e->pFld) == kOtherwise;
}

int CpbIterateConWhenFnc(void* entry, void* accumulator) {
  const auto* e = static_cast<const AidsEntry*>(entry);
  auto* a = static_cast<Accumulator*>(accumulator);
  // Stops behind the matched WHEN, since later alternatives have no say in whether it is selected.
  // This relies on the minor table being walked in position order. Stopping leaves status at 0, so
  // it is not an error.
  if (!a->when || e->usPos > a->when->usPos) return 1;
  if (!e->pFld || classOf(e->pFld) != kWhen) return 1;
  // Earlier WHENs are negated and the matched one is taken as it is: for a match at position 2 the
  // terms are NOT w1 and w2.
  return addTerm(e, a, e->usPos != a->when->usPos);
}

int CpbIterateConOtherFnc(void* entry, void* accumulator) {
  const auto* e = static_cast<const AidsEntry*>(entry);
  auto* a = static_cast<Accumulator*>(accumulator);
  // The OTHERWISE applies when all WHENs walked before it are false, so each of them contributes a
  // negated term and the first entry of another class ends the walk.
  if (!e->pFld || classOf(e->pFld) != kWhen) return 1;
  return addTerm(e, a, true);
}

uint16_t CpbCaseBuildEpn(const AidsEntry* source, uint32_t sourceAddress, uint32_t arrayContext,
                         uint32_t exceptionVariable, uint32_t* epnOffset, uint32_t* codePosition) {
  // The address is built by code emitted at the current position, ahead of the EPN that uses it. A
  // jump that is to raise the exception must therefore enter at the start of this code, not at the
  // EPN itself.
  CpbIdReference reference{source, sourceAddress, arrayContext};
  uint32_t address = 0;
  if (uint16_t r = CpbFormatIdentifier(&reference, nullptr, &address))
    return r == 1 ? kRelNoStorage : kRelFailed;
  // Only lengths below -1 are replaced by the minimum length; -1 itself goes into the EPN
  // unchanged.
  int32_t bits = source->lBitLength < -1 ? source->lMinBitLength : source->lBitLength;
  CpbOperandDescriptor epn[3] = {varOp(exceptionVariable), litOp(&bits), varOp(address, true)};
  return emitCode(emitOp(epn, ops::kEPN, codePosition, epnOffset));
}

uint16_t CpbBuildTargetCondition(const AidsEntry* alternative, const AidsEntry* target,
                                 uint32_t targetAddress, uint32_t sourceAddress,
                                 uint32_t arrayContext, uint32_t targetPosVar,
                                 uint32_t sourcePosVar, linsrch_list* table, linsrch_list* jumps,
                                 linsrch_list* tests, uint32_t otherwise, void* area,
                                 uint32_t* codePosition) {
  // The matching target alternative.
  const AidsEntry* match = nullptr;
  // An OTHERWISE pairs only with an OTHERWISE. A WHEN looks for the same name first and then for a
  // WHEN at the same position, so a source WHEN named B at position 1 goes to a target WHEN named
  // B at position 3, even if position 1 is a WHEN too.
  if (otherwise) {
    match = findMinor(target->pMinor, CpbIterateTargetOtherFnc, nullptr);
  } else {
    if (alternative->pszName)
      match = findMinor(target->pMinor, CpbIterateTargetWhenFnc,
                        const_cast<char*>(alternative->pszName));
    if (!match) {
      uint16_t pos = alternative->usPos;
      match = findMinor(target->pMinor, whenAtVisit, &pos);
    }
  }
  if (!match) {
    // Nothing is needed for an OTHERWISE without a counterpart: CpbBuildCaseRelation then points
    // the last source WHEN's failing JPF at the kExcNoAlternative exit, past the code of this
    // alternative.
    if (otherwise) return kRelOk;
    // A WHEN without a counterpart does not refuse the plan. It gets an open JMP that later leads
    // to the kExcNoCounterpart exit, so the exception arises only if the data selects this
    // alternative.
    CpbOperandDescriptor jmp[1] = {};
    uint32_t at = 0;
    if (uint16_t r = emitOp(jmp, ops::kJMP, codePosition, &at)) return emitCode(r);
    return linsrch_add(jumps, &at) ? uint16_t{kRelOk} : uint16_t{kRelNoStorage};
  }
  // Which alternatives were chosen.
  if (uint16_t r = moveLiteral16(alternative->usPos, sourcePosVar, codePosition)) return emitCode(r);
  // From here on the two selector variables hold the positions of the pair being converted. They
  // are set before the content is built and belong to the CASE entries through lSelVar.
  if (uint16_t r = moveLiteral16(match->usPos, targetPosVar, codePosition)) return emitCode(r);
  // The content.
  const AidsEntry* to = contentOf(match);
  const AidsEntry* from = contentOf(alternative);
  if (to && from) {
    SourceDescriptor s{0, from};
    uint16_t r = CpbSwitchRelation(to, &s, targetAddress, sourceAddress, arrayContext, table, area,
                                   codePosition);
    // A rejected content pair is also turned into a run-time exception, raised inside this
    // alternative's own code. Other alternatives of the same CASE stay usable, and building goes
    // on.
    if (r == kDispatchRejected) {
      uint32_t exception = 0;
      if (uint16_t e = newVariable(kExcNoAlternative, &exception, codePosition)) return emitCode(e);
      // The report carries the content that found no place.
      if (uint16_t e = CpbCaseBuildEpn(from, sourceAddress, arrayContext, exception, nullptr,
                                       codePosition))
        return e;
    } else if (r) {
      return r;
    }
  }
  // The test under which the target alternative applies.
  Accumulator a{};
  a.table = table;
  // A null here marks the OTHERWISE case, for which CpbIterateConOtherFnc negates every WHEN;
  // otherwise it bounds the walk of CpbIterateConWhenFnc.
  a.when = otherwise || classOf(match->pFld) != kWhen ? nullptr : match;
  // The visitors receive a single pointer, so the code position travels inside the accumulator and
  // has to be copied back after the walk.
  a.position = *codePosition;
  if (classOf(match->pFld) == kWhen)
    linsrch_iterate(target->pMinor, CpbIterateConWhenFnc, &a);
  else
    linsrch_iterate(target->pMinor, CpbIterateConOtherFnc, &a);
  *codePosition = a.position;
  switch (a.status) {
    case 0:
      if (!a.any) return kRelOk;  // an OTHERWISE with no WHEN before it always applies
      // The JPF is taken when the target's own conditions would select a different alternative
      // from the one just filled. It stays open in tests until the kExcCaseSelection exit is
      // placed.
      return openJump(ops::kJPF, a.test, tests, codePosition);
    case 1: return 4;
    case 2: case 3: return 5;
    case 4: return kRelNoStorage;
    case 5: case 9: return kRelFailed;
    case 6: return 6;
    case 7: return 7;
    case 8: return 9;
    // The condition itself was refused, so the communication area is filled with the source
    // alternative as the culprit, and 2 goes back instead of a failure code.
    case 10: {
      SourceDescriptor s{0, alternative};
      CpbFillAdlCommArea(kExcCaseCondition, target, &s, area);
      return 2;
    }
    default:
      return kRelOk;
  }
}

}  // extern "C"

namespace {

struct CaseContext {
  linsrch_list* table;
  linsrch_list *tests, *jumps, *ends;
  const AidsEntry* target;
  const SourceDescriptor* source;
  uint8_t status;
  // Offset of the JPF of the most recent source WHEN. It is kept after the walk because the last
  // one may have to be redirected to an exit; pending says whether there was any WHEN at all.
  uint32_t pendingJpf;
  bool pending;
  uint32_t sourceAddress, targetAddress, targetPosVar, sourcePosVar, arrayContext;
  void* area;
  uint32_t position;
};

// Translates what CpbSwitchConditionNode returns for a source condition. Status 10 is a refusal
// that needs the communication area filled, so the caller deals with it before coming here.
uint16_t conditionCode(uint16_t r) {
  switch (r) {
    case 1: return 4;
    case 2: case 3: return 5;
    case 4: return kRelNoStorage;
    case 6: return 6;
    case 7: return 7;
    case 8: return 9;
    default: return kRelFailed;
  }
}

// Without this jump, a finished alternative would run on into the next one or into the exception
// exits. The target is the first position behind the EPN, known only at the end.
uint16_t endAlternative(CaseContext* c) {
  CpbOperandDescriptor jmp[1] = {};
  uint32_t at = 0;
  if (uint16_t r = emitOp(jmp, ops::kJMP, &c->position, &at)) return emitCode(r);
  return linsrch_add(c->ends, &at) ? uint16_t{kRelOk} : uint16_t{kRelNoStorage};
}

}  // namespace

extern "C" {

int CpbCaseIterateFunc(void* entry, void* context) {
  const auto* alt = static_cast<const AidsEntry*>(entry);
  auto* c = static_cast<CaseContext*>(context);
  const auto* sourceCase = static_cast<const AidsEntry*>(c->source->node);
  uint16_t r = 0;
  if (alt->pFld && classOf(alt->pFld) == kWhen) {
    // A WHEN becomes: condition, JPF to the next alternative, selector moves, content, target
    // test, JMP to the end. An OTHERWISE has neither condition nor JPF, and is reached when the
    // JPF of the WHEN before it is taken.
    uint32_t cond = 0;
    uint16_t k = CpbSwitchConditionNode(1, follow(alt->pFld, kFWhen), alt, c->table, &cond,
                                        &c->position);
    if (k == 10) {
      SourceDescriptor s{0, alt};
      CpbFillAdlCommArea(kExcCaseCondition, c->target, &s, c->area);
      r = kRelRefused;
    } else if (k) {
      r = conditionCode(k);
    }
    // No list is given, because this JPF is patched singly through pendingJpf rather than together
    // with others.
    if (!r) r = openJump(ops::kJPF, cond, nullptr, &c->position, &c->pendingJpf);
    if (!r) {
      c->pending = true;
      r = CpbBuildTargetCondition(alt, c->target, c->targetAddress, c->sourceAddress,
                                  c->arrayContext, c->targetPosVar, c->sourcePosVar, c->table,
                                  c->jumps, c->tests, 0, c->area, &c->position);
    }
    if (!r) r = endAlternative(c);
    // Must follow endAlternative, so that a false condition lands behind the closing JMP, where
    // the next alternative starts.
    if (!r) r = emitCode(patchJump(ops::kJPF, c->pendingJpf, c->position));
  } else {
    r = CpbBuildTargetCondition(alt, c->target, c->targetAddress, c->sourceAddress,
                                c->arrayContext, c->targetPosVar, c->sourcePosVar, c->table,
                                c->jumps, c->tests, 1, c->area, &c->position);
    if (!r) r = endAlternative(c);
  }
  (void)sourceCase;
  c->status = static_cast<uint8_t>(r);
  return r ? 1 : 0;
}

uint16_t CpbBuildCaseRelation(const AidsEntry* target, const SourceDescriptor* source,
                              uint32_t targetAddress, uint32_t sourceAddress,
                              uint32_t arrayContext, linsrch_list* table, void* area,
                              uint32_t* codePosition) {
  auto* t = const_cast<AidsEntry*>(target);
  auto* s = const_cast<AidsEntry*>(static_cast<const AidsEntry*>(source->node));
  CaseContext c{};
  c.tests = newOffsetList();
  c.jumps = newOffsetList();
  c.ends = newOffsetList();
  linsrch_list* exits = newOffsetList();
  uint16_t r = c.tests && c.jumps && c.ends && exits ? uint16_t{kRelOk} : uint16_t{kRelNoStorage};
  c.position = *codePosition;
  for (AidsEntry* e : {t, s}) {
    // An lSelVar of -1 means that the CASE has no selector variable yet. One is created with the
    // value 0, and an entry that already has a variable keeps it. This write is why the const is
    // cast away above.
    if (r || e->lSelVar != -1) continue;
    uint32_t v = 0;
    r = emitCode(newVariable(0, &v, &c.position));
    if (!r) e->lSelVar = static_cast<int32_t>(v);
  }
  if (!r) {
    c.table = table;
    c.target = target;
    c.source = source;
    c.sourceAddress = sourceAddress;
    c.targetAddress = targetAddress;
    c.targetPosVar = static_cast<uint32_t>(t->lSelVar);
    c.sourcePosVar = static_cast<uint32_t>(s->lSelVar);
    c.arrayContext = arrayContext;
    c.area = area;
    linsrch_iterate(s->pMinor, CpbCaseIterateFunc, &c);
    r = c.status;
  }
  uint32_t exception = 0;
  // Emits one exit: move the identifier into the shared exception variable, then jump to the
  // common EPN. Jumps waiting for this exit are pointed at its first instruction; with no list
  // given, the last WHEN's JPF is.
  auto exitFor = [&](int32_t id, linsrch_list* opens, uint16_t opcode, bool allocate) -> uint16_t {
    uint32_t here = c.position;
    if (allocate) {
      if (uint16_t e = allocVar(4, &exception)) return emitCode(e);
    }
    if (uint16_t e = moveLiteral(id, exception, &c.position)) return emitCode(e);
    CpbOperandDescriptor jmp[1] = {};
    uint32_t at = 0;
    if (uint16_t e = emitOp(jmp, ops::kJMP, &c.position, &at)) return emitCode(e);
    if (!linsrch_add(exits, &at)) return kRelNoStorage;
    if (opens) return patchList(opens, opcode, here);
    // This patches the same JPF a second time. The walk had aimed it just behind the last WHEN,
    // which without a source OTHERWISE is the kExcCaseSelection exit, so data matching no WHEN
    // would be reported as 6 instead of 20.
    return c.pending ? emitCode(patchJump(ops::kJPF, c.pendingJpf, here)) : uint16_t{kRelOk};
  };
  // Has to come first and is emitted even when no test is open, since it allocates the exception
  // variable that the other exits and the EPN use.
  if (!r) r = exitFor(kExcCaseSelection, c.tests, ops::kJPF, true);
  if (!r && !linsrch_empty(c.jumps)) r = exitFor(kExcNoCounterpart, c.jumps, ops::kJMP, false);
  // When both sides have an OTHERWISE, the last JPF keeps leading to the source OTHERWISE and this
  // exit is left out.
  if (!r && (!hasOtherwise(target) || !hasOtherwise(s)))
    r = exitFor(kExcNoAlternative, nullptr, ops::kJPF, false);
  if (!r) {
    // The exits enter where the EPN's address of the source field is made,
    // so that the report always names the field's bytes.
    uint32_t exitTarget = c.position;
    r = CpbCaseBuildEpn(s, sourceAddress, arrayContext, exception, nullptr, &c.position);
    if (!r) r = patchList(exits, ops::kJMP, exitTarget);
    // Completed alternatives continue here, behind the EPN, so they raise nothing.
    if (!r) r = patchList(c.ends, ops::kJMP, c.position);
  }
  for (linsrch_list* l : {c.tests, c.jumps, c.ends, exits})
    if (l) linsrch_destroy(l);
  // The caller's position moves only on success; until then the work is done on the copy in the
  // context.
  if (!r) *codePosition = c.position;
  return r;
}

}  // extern "C"

// ---- SEQUENCE ----
namespace {

struct SequenceContext {
  const SourceDescriptor* source;
  uint32_t targetAddress, sourceAddress, arrayContext;
  linsrch_list* table;
  void* area;
  uint8_t status;
  uint32_t position;
};
struct SearchKey {
  uint8_t mode;
  const char* name;
  uint16_t position;
};

}  // namespace

extern "C" {

// Mode 0 compares names and mode 1 positions; other modes match nothing. In mode 0 a missing name
// on either side is no match.
int CpbSequenceSearchFunc(void* entry, void* key) {
  const auto* e = static_cast<const AidsEntry*>(entry);
  const auto* k = static_cast<const SearchKey*>(key);
  if (k->mode == 0) return e->pszName && k->name && std::strcmp(e->pszName, k->name) == 0;
  if (k->mode == 1) return e->usPos == k->position;
  return 0;
}

int CpbSequenceIterateFunc(void* entry, void* context) {
  const auto* member = static_cast<const AidsEntry*>(entry);
  auto* c = static_cast<SequenceContext*>(context);
  const auto* sourceSeq = static_cast<const AidsEntry*>(c->source->node);
  // The counterpart CpbSequenceSearchFunc would find first, from the table's
  // index: members are matched one by one, so a walk each would be quadratic.
  const AidsEntry* found = member->pszName ? firstEntryNamed(sourceSeq->pMinor, member->pszName)
                                           : firstEntryAt(sourceSeq->pMinor, member->usPos);
  // An unnamed member may pair only with an unnamed one. If the target's second member has no name
  // and the source's second is called A, the member counts as missing instead of taking A's value.
  if (found && !member->pszName && found->pszName) found = nullptr;
  if (found) {
    SourceDescriptor s{0, found};
    uint16_t r = CpbSwitchRelation(member, &s, c->targetAddress, c->sourceAddress,
                                   c->arrayContext, c->table, c->area, &c->position);
    c->status = static_cast<uint8_t>(r);
    return r ? 1 : 0;
  }
  // The member gets no code at all and the walk goes on with the next one; status stays 0, so the
  // relation still succeeds.
  if (ulInputFlags == 1) {
    ulPlanFlagList = 1;
    return 0;
  }
  CpbFillAdlCommArea(kExcMissingMember, member, c->source, c->area);
  ulPlanFlagList = 0;
  c->status = kRelRefused;
  return 1;
}

uint16_t CpbBuildSequenceRelation(const AidsEntry* target, const SourceDescriptor* source,
                                  uint32_t targetAddress, uint32_t sourceAddress,
                                  uint32_t arrayContext, linsrch_list* table, void* area,
                                  uint32_t* codePosition) {
  SequenceContext c{source, targetAddress, sourceAddress, arrayContext, table, area, 0,
                    *codePosition};
  // The walk covers the target's members, so a source member that no target member asks for is
  // ignored and an empty target succeeds. The first nonzero status ends it.
  linsrch_iterate(target->pMinor, CpbSequenceIterateFunc, &c);
  *codePosition = c.position;
  return c.status;
}

// Copies the field builders' table on the first call and replaces two entries in the copy, so the
// original stays as it is. Every call returns the same static table, which the caller must not
// free.
const CpbRelationBuilders* CpbPlanRelationBuilders(void) {
  static CpbRelationBuilders table = [] {
    CpbRelationBuilders t = *CpbFieldRelationBuilders();
    t.caseRelation = CpbBuildCaseRelation;
    t.sequence = CpbBuildSequenceRelation;
    return t;
  }();
  return &table;
}

}  // extern "C"
