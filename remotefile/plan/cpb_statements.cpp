// The statements of one plan turned into plan operations: an assignment's
// target and source resolved against the AIDS and the declared constants and
// handed to the relation dispatch, a CALL handed to the call builder, and the
// EPN that ends the plan normally.
#include <cstdlib>

#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;
namespace ops = cnvplnspc;

// Walks the chain of statements and turns each into plan operations, ending with an EPN. For an
// assignment, Resolver finds the target in the AIDS table and the source there or among the
// declared constants; the loop then emits the exception information and hands the pair to
// CpbSwitchRelation. A CALL gets its exception information first and then goes to the call
// builder. Code maps translate the callees' results into one set of statement results. The first
// failure ends the walk, with the statement number naming the statement concerned.
enum : uint16_t { kAssign = 0x3006, kCallStmt = 0x3059, kInputRef = 0x3004, kOutputRef = 0x3068,
                  kQlfId = 0x304E, kLenF = 0x3057, kLitChar = 0x305C, kLitBool = 0x305E };
// Statement results (the entry maps them to messages).
enum : uint16_t { kStOk = 0, kStClass = 1, kStKind = 2, kStPart = 3, kStSubscript = 4,
                  kStUnknown = 5, kStAmbiguous = 6, kStNoStorage = 12, kStDeclare = 13,
                  kStOther = 9 };
// Statement node fields.
constexpr uint32_t kFStmtNext = 0, kFTarget = 3, kFSource = 4, kFRefChild = 1, kFLenOf = 0;

// An identifier text that frees itself.
struct Text {
  // Starting at null makes the destructor harmless when no name was extracted, as for a literal
  // source.
  char* p = nullptr;
  ~Text() { std::free(p); }
};

// Each pair holds a callee's code and the statement result it becomes: 3 from CpbExtractId, for
// instance, is reported as kStNoStorage.
const CodeMap kExtract{{{0, kStOk}, {1, kStKind}, {2, kStPart}, {3, kStNoStorage}}, kStOther};
const CodeMap kFind{{{4, kStUnknown}, {5, kStAmbiguous}, {6, kStDeclare}}, kStOther};

struct Resolver {
  uint8_t* const* dcl;
  uint32_t count;
  linsrch_list* table;

  // A field by its name node; `arrayOk` lets a subscripted ARRAY through.
  uint16_t field(const uint8_t* name, Text* text, AidsEntry** entry, bool arrayOk = false) const {
    if (uint16_t r = CpbExtractId(name, &text->p)) return kExtract(r);
    uint16_t depth = 0;
    uint16_t r = CpbAidsFindId(table, text->p, nullptr, entry, &depth);
    if (r) return kFind(r);
    // A nonzero depth is refused unless the caller allows arrays and the entry found is itself an
    // ARRAY.
    if (depth && !(arrayOk && (*entry)->pFld && classOf((*entry)->pFld) == kArray))
      return kStSubscript;
    return kStOk;
  }
  // An ADLID that may be a field or a constant: kind 0 or 1 of the source.
  uint16_t fieldOrConstant(const uint8_t* id, Text* text, SourceDescriptor* s) const {
    AidsEntry* e = nullptr;
    if (uint16_t r = CpbExtractId(id, &text->p)) return kExtract(r);
    uint16_t depth = 0;
    uint16_t found = CpbAidsFindId(table, text->p, nullptr, &e, &depth);
    const uint8_t* dclNode = nullptr;
    const uint8_t* constant = nullptr;
    // The constants are searched even when a field was found, because a name that exists as both
    // must be reported as ambiguous.
    uint16_t c = CpbFindConstId(dcl, count, id, &dclNode, &constant);
    if (found == 0) {
      if (c == 0 || c == 3) return kStAmbiguous;
      if (c == 2) return kStKind;
      // Unlike field() with its default argument, this path lets an ARRAY through at a nonzero
      // depth.
      if (depth && !(e->pFld && classOf(e->pFld) == kArray)) return kStSubscript;
      s->node = e;
      return kStOk;
    }
    // Only 4, the code for an unknown field, lets the search go on to the constant; the others are
    // mapped as in kFind.
    if (found != 4) return found == 5 ? kStAmbiguous : found == 6 ? kStDeclare : kStOther;
    if (c == 0) {
      // Adding 1 turns kind 0 into 1 and kind 2 into 3, so the caller must have set the field form
      // of the kind beforehand.
      s->kind = static_cast<uint8_t>(s->kind + 1);
      s->node = constant;
      std::free(text->p);
      // The text was just freed, so clearing the pointer keeps the destructor from freeing it
      // again.
      text->p = nullptr;
      return kStOk;
    }
    return c == 2 ? kStKind : c == 3 ? kStAmbiguous : kStUnknown;
  }
  // The source of an assignment.
  uint16_t source(const uint8_t* n, Text* text, SourceDescriptor* s) const {
    s->kind = 0;
    s->node = nullptr;
    if (!n) return kStKind;
    AidsEntry* e = nullptr;
    switch (classOf(n)) {
      case kInputRef:
      case kOutputRef:
        if (uint16_t r = field(follow(n, kFRefChild), text, &e)) return r;
        s->node = e;
        return kStOk;
      case kQlfId:
        if (uint16_t r = field(n, text, &e)) return r;
        s->node = e;
        return kStOk;
      case kConstant: case kLitInt: case kLitChar: case kLitBool:
        // A literal has no name, so the text stays null and the node itself is the source.
        s->kind = 1;
        s->node = n;
        return kStOk;
      case kId:
        return fieldOrConstant(n, text, s);
      case kLenF: {
        const uint8_t* o = follow(n, kFLenOf);
        // Kind 2 is set before the operand is examined because fieldOrConstant raises it to 3 when
        // the name is a constant.
        s->kind = 2;
        switch (o ? classOf(o) : 0) {
          case kConstant: case kLitInt: case kLitBool:
            s->kind = 3;
            s->node = o;
            return kStOk;
          case kId:
            return fieldOrConstant(o, text, s);
          case kInputRef:
          case kOutputRef:
            // The reference is replaced by the name node it wraps and then handled like a
            // qualified name, so only a field can match.
            o = follow(o, kFRefChild);
            [[fallthrough]];
          case kQlfId:
            if (uint16_t r = field(o, text, &e)) return r;
            s->node = e;
            return kStOk;
          default:
            return kStKind;
        }
      }
      default:
        return kStKind;
    }
  }
};

// A refused relation, 2, becomes 11, and a pair without a relation, 4, becomes kStKind.
const CodeMap kRelation{{{0, kStOk}, {1, 10}, {2, 11}, {3, kStOther}, {4, kStKind}, {5, kStPart},
                         {6, 7}, {7, 8}, {8, kStNoStorage}, {9, kStDeclare}},
                        kStOther};
// This needs its own map because callees number their results differently: 4 is missing storage
// for a call but a wrong kind for a relation.
const CodeMap kCall{{{0, kStOk}, {1, kStSubscript}, {8, kStSubscript}, {2, kStClass},
                     {3, kStKind}, {4, kStNoStorage}, {5, 8}, {6, 7}, {7, kStDeclare},
                     {9, kStPart}, {11, kStPart}},
                    kStOther};

uint16_t infoCode(uint16_t r) { return r == 0 ? uint16_t{kStOk} : r == 12 ? uint16_t{kStNoStorage} : uint16_t{kStOther}; }

}  // namespace

extern "C" {

uint16_t CpbProcessStatements(uint8_t* const* dclCopies, uint32_t count, linsrch_list* table,
                              const uint8_t* first, void* area, uint32_t* statementNumber) {
  Resolver resolve{dclCopies, count, table};
  uint32_t number = 0;
  uint32_t position = 0;
  // With no statements the loop is skipped and only the EPN is emitted. A first statement that
  // lies in no copy has bound 0 and fails at once.
  uint32_t bound = first ? nodeBound(first) : 0;
  for (const uint8_t* st = first; st; st = follow(st, kFStmtNext)) {
    if (++number > bound) return kStOther;  // a statement chain that loops
    // The number counts from 1 and is stored before the statement is processed, so it is already
    // right when a step below fails.
    if (statementNumber) *statementNumber = number;
    uint16_t cls = classOf(st);
    if (cls == kAssign) {
      const uint8_t* t = follow(st, kFTarget);
      // An output reference is unwrapped to the name inside it; a bare name is used directly.
      if (t && classOf(t) == kOutputRef) t = follow(t, kFRefChild);
      if (!t || (classOf(t) != kId && classOf(t) != kQlfId)) return kStKind;
      // Declared inside the branch, both texts live through the calls below and are released at
      // the end of each assignment or on an early return.
      Text targetText, sourceText;
      AidsEntry* target = nullptr;
      if (uint16_t r = resolve.field(t, &targetText, &target)) return r;
      SourceDescriptor source{};
      if (uint16_t r = resolve.source(follow(st, kFSource), &sourceText, &source)) return r;
      bool constant = source.kind == 1 || source.kind == 3;
      // This comes before the relation, so the exception record is already set when the
      // assignment's own operations follow in the plan. A constant source is passed without a
      // name.
      if (uint16_t r = CpbProvideExceptionInfo(kAssign, number, constant ? nullptr : sourceText.p,
                                               targetText.p, constant ? 1 : 0))
        return infoCode(r);
      // At statement level there is no structure address and no array context, hence the three
      // zeros.
      if (uint16_t r = CpbSwitchRelation(target, &source, 0, 0, 0, table, area, &position))
        return kRelation(r);
    } else if (cls == kCallStmt) {
      if (uint16_t r = CpbProvideExceptionInfo(kCallStmt, number, nullptr, nullptr, 0))
        return infoCode(r);
      if (uint16_t r = CpbBuildCallStructure(st, dclCopies, count, table)) return kCall(r);
    } else {
      return kStClass;
    }
  }
  // The normal end of the plan.
  static const int32_t zero = 0;
  CpbOperandDescriptor epn[3] = {litOp(&zero), litOp(&zero), litOp(&zero)};
  uint16_t r = emitOp(epn, ops::kEPN, &position);
  return r == 0 ? uint16_t{kStOk} : r == kNoStorage ? uint16_t{kStNoStorage} : uint16_t{kStOther};
}

}  // extern "C"
