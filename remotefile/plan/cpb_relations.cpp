// Exception information of a statement (the context record a DECO names at run
// time, and the fields a refused statement posts into the caller's ADL
// communication area) and the dispatch of a relation to its builder.
#include <algorithm>
#include <cstring>
#include <vector>

#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;

// Writes the exception record of a statement, chooses how a source is assigned to a target from
// their data type classes, and passes the work to a registered builder. CpbSwitchRelation asks
// CpbSelectRelation for the relation kind, then returns a code, fills the communication area for a
// refused pair, or calls the builder bound to that kind. A source descriptor's kind decides how
// its node is read: 0 is a field, 1 a constant, 2 and 3 the lengths of these. The builder tables
// are static state that starts empty, so the setters must run before a dispatch can reach a
// builder.
enum : uint16_t { kAssign = 0x3006, kCall = 0x3059, kLitBit = 0x305A, kLitHex = 0x305B,
                  kLitChar = 0x305C, kLitEh = 0x305D, kLitBool = 0x305E };
enum ExceptionResult : uint16_t { kInfoNoStorage = 12, kInfoFailed = 9 };
enum SwitchResult : uint16_t { kNothing = 0, kRefusedResult = 2, kNoRelations = 4, kRejected = 10 };

// ADL communication area fields the builder fills.
constexpr uint32_t kCaLength = 0, kCaException = 4, kCaSeverity = 8, kCaSource = 528,
                   kCaTarget = 785;
// A text field holds its u16 length, the text and a NUL inside its room.
constexpr uint32_t kCaTextMax = 254;
constexpr uint32_t kExceptionRefused = 1;

// Longer text is cut to 254 bytes so that the field ends in time: 2 length bytes, 254 of text and
// the NUL make 257, and the source field at 528 then stops right before the target field at 785.
void putText(uint8_t* field, const char* text, uint32_t length) {
  uint32_t n = std::min(length, kCaTextMax);
  bytes::wr16(field, static_cast<uint16_t>(n));
  if (n) std::memcpy(field + 2, text, n);
  field[2 + n] = 0;
}

// The name a refused statement reports for a field: its own, else its piece's.
const char* entryName(const AidsEntry* e) {
  // A null result, for no entry or for an entry with neither name, makes the caller leave the text
  // field as it was.
  if (!e) return nullptr;
  return e->pszName ? e->pszName : e->pszPpName;
}

// The data type class of a source: its field's, or the constant node's own.
uint16_t sourceClass(const SourceDescriptor& s) {
  if (!s.node) return 0;
  // Kinds 0 and 2 carry an AidsEntry and the others a raw node, so the kind must be right before
  // the pointer is cast.
  if (s.kind == 0 || s.kind == 2) {
    const auto* e = static_cast<const AidsEntry*>(s.node);
    return e->pFld ? classOf(e->pFld) : 0;
  }
  return classOf(static_cast<const uint8_t*>(s.node));
}

// The literal class a named constant stands for (0 when it is not one).
uint16_t constantValueClass(const SourceDescriptor& s) {
  if (s.kind == 0 || s.kind == 2 || !s.node) return 0;
  const auto* n = static_cast<const uint8_t*>(s.node);
  // A bare literal gives 0 here because sourceClass already reports its class; only a named
  // constant needs its value followed.
  if (classOf(n) != kConstant) return 0;
  // A constant may name another constant. The step limit ends a chain that loops, with result 0,
  // and a node held by no copy has bound 0 and ends at the first step.
  uint32_t bound = nodeBound(n), steps = 0;
  while (n && classOf(n) == kConstant) {
    if (++steps > bound) return 0;
    n = follow(n, kFCnsValue);
  }
  return n ? classOf(n) : 0;
}

// A function-local static is constructed at its first use, so a setter may run during another
// file's static initialisation. The same holds for builders().
CpbConditionBuilders& conditionBuilders() {
  static CpbConditionBuilders table{};
  return table;
}

CpbRelationBuilders& builders() {
  static CpbRelationBuilders table{};
  return table;
}

}  // namespace

extern "C" {

// The record is the statement number (4 bytes), source length (2), source text, target length (2)
// and target text. Source AB and target CDE take 13 bytes, with the lengths at 4 and 8 and the
// texts at 6 and 10.
uint16_t CpbProvideExceptionInfo(uint16_t statementClass, uint32_t statement, const char* source,
                                 const char* target, uint32_t constantSource) {
  if (statementClass != kAssign && statementClass != kCall) return kInfoFailed;
  uint32_t n = 0, m = 0;
  // A CALL keeps both lengths at 0, which gives the minimum record of 8 bytes.
  if (statementClass == kAssign) {
    // Lengths are capped at 0xFFFF because the record stores them in 16 bits. A constant source is
    // recorded with an empty name.
    n = constantSource || !source ? 0 : static_cast<uint32_t>(std::min<size_t>(std::strlen(source), 0xFFFF));
    m = target ? static_cast<uint32_t>(std::min<size_t>(std::strlen(target), 0xFFFF)) : 0;
  }
  std::vector<uint8_t> record;
  // An allocation failure is turned into a result code here, so that no exception leaves this
  // extern "C" function.
  try {
    record.assign(n + m + 8, 0);
  } catch (...) {
    return kInfoNoStorage;
  }
  bytes::wr32(record.data(), statement);
  bytes::wr16(record.data() + 4, static_cast<uint16_t>(n));
  if (n) std::memcpy(record.data() + 6, source, n);
  bytes::wr16(record.data() + 6 + n, static_cast<uint16_t>(m));
  if (m) std::memcpy(record.data() + 8 + n, target, m);
  CpbOperandDescriptor d[2] = {};
  CpbFillOperand(d, 0, 0, record.data(), static_cast<uint32_t>(record.size()), 0, 0, 0, 0,
                 cnvplnspc::kCd);
  CpbFillOperand(d, 1, Cpb_Exception_Pointer, nullptr, 0, 1, 0, 0, 0, cnvplnspc::kVds);
  uint8_t r = CpbBuildCpObject(d, cnvplnspc::kDECO, 0, 1, nullptr, nullptr, nullptr);
  // The builder's 14 becomes 12, the storage code that the statement loop recognises; other
  // failures become 9.
  return r == 0 ? 0 : r == 14 ? kInfoNoStorage : kInfoFailed;
}

void CpbFillAdlCommArea(uint32_t exceptionId, const AidsEntry* target,
                        const SourceDescriptor* source, void* area) {
  auto* a = static_cast<uint8_t*>(area);
  bytes::wr32(a + kCaLength, 4);
  bytes::wr32(a + kCaException, exceptionId);
  // The severity table is indexed by the exception id; ids of 40 and above take severity 3 instead
  // of reading past it.
  bytes::wr16(a + kCaSeverity, exceptionId < 40 ? usExceptionTable[exceptionId] : 3);
  if (source && source->node) {
    if (source->kind == 0 || source->kind == 2) {
      if (const char* name = entryName(static_cast<const AidsEntry*>(source->node)))
        putText(a + kCaSource, name, static_cast<uint32_t>(std::strlen(name)));
    } else {
      const auto* c = static_cast<const uint8_t*>(source->node);
      // Only a named constant has an identifier to report; for a bare literal the source text is
      // not written.
      const uint8_t* id = classOf(c) == kConstant ? follow(c, kFName) : nullptr;
      // The identifier's text follows its 4-byte header, so a node of length 10 holds 6
      // characters. The length test keeps the subtraction from wrapping around.
      if (id && classOf(id) == kId && lengthOf(id) >= 4)
        putText(a + kCaSource, reinterpret_cast<const char*>(id + 4), lengthOf(id) - 4u);
    }
  }
  if (const char* name = entryName(target))
    putText(a + kCaTarget, name, static_cast<uint32_t>(std::strlen(name)));
}

// The target is examined before the source, so a skipped target yields CPB_REL_NONE even when the
// source is marked for rejection. The source pointer must not be null.
uint8_t CpbSelectRelation(const AidsEntry* target, const SourceDescriptor* source) {
  uint16_t t = target && target->pFld ? classOf(target->pFld) : 0;
  if (t == kReject) return CPB_REL_REJECT;
  if (t == kSkipStmt) return CPB_REL_NONE;
  uint16_t s = sourceClass(*source);
  if (s == kReject) return CPB_REL_REJECT;
  if (s == kSkipStmt) return CPB_REL_NONE;
  uint16_t value = constantValueClass(*source);
  bool length = source->kind == 2 || source->kind == 3;
  // A named constant whose value is a hexadecimal literal is treated like an ASIS field, as bytes
  // without a type of their own.
  bool asis = s == kAsis || (s == kConstant && value == kLitHex);
  auto numeric = [](uint16_t c) {
    return c == kBinary || c == kPacked || c == kZoned || c == kFloat;
  };
  switch (t) {
    case kArray:
    case kCase:
    case kSequence:
      // Arrays, cases and sequences pair only with their own class, and only as whole fields: the
      // length of an array cannot be assigned to an array.
      if (s == t) return source->kind == 0 ? (t == kArray ? CPB_REL_ARRAY
                                                          : t == kCase ? CPB_REL_CASE
                                                                       : CPB_REL_SEQUENCE)
                                           : CPB_REL_REFUSED;
      return asis ? CPB_REL_ASIS : CPB_REL_REFUSED;
    // An ASIS target takes whatever source has passed the reject and skip tests above.
    case kAsis:
      return CPB_REL_ASIS;
    case kEnumeration:
      // The enumeration relation works in both directions: a numeric source reaches it here, and a
      // numeric target with an enumeration source reaches it below.
      if (s == kEnumeration || numeric(s) || s == kLitInt) return CPB_REL_ENUMERATION;
      if (asis) return CPB_REL_ASIS;
      if (s == kConstant) return value == kLitInt ? CPB_REL_ENUMERATION : CPB_REL_REFUSED;
      return length ? CPB_REL_ENUMERATION : CPB_REL_REFUSED;
    case kBinary:
    case kPacked:
    case kZoned:
    case kFloat:
      if (s == kEnumeration) return CPB_REL_ENUMERATION;
      if (numeric(s) || s == kLitInt) return CPB_REL_FIELD;
      if (asis) return CPB_REL_ASIS;
      if (s == kConstant && value == kLitInt) return CPB_REL_FIELD;
      // The length of a field is a number whatever the field's type, so the length of a CHAR field
      // can go to a BINARY target.
      return length ? CPB_REL_FIELD : CPB_REL_REFUSED;
    case kBit:
    case kBitPre:
      if (s == kBit || s == kBitPre) return CPB_REL_FIELD;
      if (asis) return CPB_REL_ASIS;
      // A named constant qualifies only when its chain ends in a bit literal.
      return s == kConstant && value == kLitBit ? CPB_REL_FIELD : CPB_REL_REFUSED;
    case kBoolean:
      if (s == kBoolean || s == kLitBool) return CPB_REL_FIELD;
      if (asis) return CPB_REL_ASIS;
      return s == kConstant && value == kLitBool ? CPB_REL_FIELD : CPB_REL_REFUSED;
    case kChar:
    case kCharPre:
    case kCharSfx:
      // Plain, prefixed and suffixed character fields can be mixed freely; the field builder
      // receives both descriptors.
      if (s == kChar || s == kCharPre || s == kCharSfx) return CPB_REL_FIELD;
      if (asis) return CPB_REL_ASIS;
      return s == kConstant && (value == kLitChar || value == kLitEh) ? CPB_REL_FIELD
                                                                        : CPB_REL_REFUSED;
    default:
      // Class 0, from a target without a field node, also ends here.
      return CPB_REL_NO_RELATIONS;
  }
}

// A null table unbinds every builder. The result points to static storage that the next call
// overwrites, so a caller that needs the old table for longer must copy it.
const CpbRelationBuilders* CpbSetRelationBuilders(const CpbRelationBuilders* table) {
  static CpbRelationBuilders previous;
  previous = builders();
  builders() = table ? *table : CpbRelationBuilders{};
  return &previous;
}

const CpbConditionBuilders* CpbSetConditionBuilders(const CpbConditionBuilders* table) {
  static CpbConditionBuilders previous;
  previous = conditionBuilders();
  conditionBuilders() = table ? *table : CpbConditionBuilders{};
  return &previous;
}

uint16_t CpbSwitchConditionNode(uint32_t selector, const uint8_t* node, const AidsEntry* alternative,
                                linsrch_list* table, uint32_t* resultVariable,
                                uint32_t* codePosition) {
  const CpbConditionBuilders& b = conditionBuilders();
  CpbConditionBuilder builder = nullptr;
  // A null node counts as class 0 and takes the default branch.
  switch (node ? classOf(node) : 0) {
    case kConstant: case kId: case 0x304E /* ADLQLFID */: case kLitBool:
      builder = b.oneOperand;
      break;
    case 0x301D: case 0x301E: case 0x301F: case 0x3020: case 0x3021: case 0x3022:  // = <> <= < >= >
      builder = b.compare;
      break;
    case 0x3036: case 0x304D:  // AND, OR
      builder = b.andOr;
      break;
    case 0x3050:  // NOT
      builder = b.notOperand;
      break;
    default:
      break;
  }
  // An unknown node class and a class with no bound builder both give 1; otherwise the builder's
  // own result is passed through.
  if (!builder) return 1;
  return builder(selector, node, alternative, table, resultVariable, codePosition);
}

uint16_t CpbSwitchRelation(const AidsEntry* target, const SourceDescriptor* source,
                           uint32_t targetAddress, uint32_t sourceAddress, uint32_t arrayContext,
                           linsrch_list* table, void* area, uint32_t* codePosition) {
  uint8_t kind = CpbSelectRelation(target, source);
  const CpbRelationBuilders& b = builders();
  CpbRelationBuilder builder = nullptr;
  switch (kind) {
    // A skipped relation counts as success with nothing emitted, so the statement loop carries on.
    case CPB_REL_NONE: return kNothing;
    case CPB_REL_REJECT: return kRejected;
    case CPB_REL_NO_RELATIONS: return kNoRelations;
    // This is the only branch here that writes the communication area itself; a rejected pair
    // returns its code and leaves the area alone.
    case CPB_REL_REFUSED:
      CpbFillAdlCommArea(kExceptionRefused, target, source, area);
      return kRefusedResult;
    case CPB_REL_FIELD: builder = b.field; break;
    case CPB_REL_ASIS: builder = b.asis; break;
    case CPB_REL_ENUMERATION: builder = b.enumeration; break;
    case CPB_REL_ARRAY: builder = b.array; break;
    case CPB_REL_CASE: builder = b.caseRelation; break;
    case CPB_REL_SEQUENCE: builder = b.sequence; break;
    default: return kNoRelations;
  }
  // A relation whose builder is not bound has nothing that emits it.
  if (!builder) return kNoRelations;
  return builder(target, source, targetAddress, sourceAddress, arrayContext, table, area,
                 codePosition);
}

}  // extern "C"
