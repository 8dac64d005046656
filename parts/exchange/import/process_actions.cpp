// The actions of process and statement-group parts: the part tags and their
// keywords, the hand-over of the statement texts to the process-logic step at
// the part's end, and the entities of a process body (SQL clauses, the database
// call with its segment search arguments, parameters, storage and the return
// value). Each action stores the values on top of the nesting stack into the
// record the entity's tag created.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "esf_internal.h"
#include "entity_end.h"
#include "import_forms.h"

namespace {

using namespace esf;

constexpr uint32_t kProcessMemberType = 0x10000;
constexpr uint8_t kOptionExecute = 6, kOptionScan = 9;
constexpr uint8_t kModeProcess = 0, kModeExecute = 1;
constexpr uint32_t kStoredSeverity = 4;  // a logic answer above this keeps the part from being stored
constexpr uint8_t kMayStoreMember = 0x40;  // ImportState::flags
constexpr uint8_t kRefineFlag = 0x01;      // ExpandedFun::flags

// ImportWork::processOptions.
enum : size_t { kExecBld = 0, kSingRow = 1, kWithHold = 2, kModel = 3 };

// Action byte 2 of a process (kept for the whole member).
constexpr uint8_t kScanUpdGiven = 0x40, kScanParGiven = 0x20, kFirstQualTaken = 0x10, kCompValGiven = 0x08;
// Action byte 1 and the action byte of a parameter, storage or return entry.
constexpr uint8_t kParmTypeGiven = 0x10, kStorTypeGiven = 0x08;
// FunDbCall::flags and FunParm::flags.
constexpr uint8_t kCallModified = 0x01, kCallScanUpd = 0x02, kCallScanPar = 0x04;
constexpr uint8_t kParmNonShared = 0x01, kParmMapItem = 0x02, kParmSqlItem = 0x04;
constexpr uint8_t kParmRecord = 1, kParmItem = 2, kStorItem = 1, kStorRecord = 2;
constexpr uint16_t kMsgKeywordMissing = 1289, kMsgScanUpdNotScan = 1054, kMsgScanParNotScan = 1055;
constexpr size_t kCommandCodeBytes = 4;
constexpr uint8_t kQualificationEnd = 26;  // the end-of-entity kind of a ":QUAL"

// Codes stored by the value words, in production order.
struct CodedValue {
  uint16_t code;
  uint8_t value;
};
constexpr CodedValue kOptionWords[] = {
    {587, 3}, {588, 5}, {589, 7}, {590, 14}, {591, 8}, {592, 1}, {593, 4},
    {594, 9}, {595, 2}, {596, 11}, {597, 12}, {598, 13}, {599, 10},
};
constexpr CodedValue kModelWords[] = {{583, 'D'}, {584, 'U'}, {585, 'N'}};
// The clause codes follow the clause table, not the rules: VALUES is 7.
constexpr CodedValue kClauseWords[] = {{611, 0}, {612, 1}, {613, 2}, {614, 3}, {615, 4},
                                       {616, 5}, {617, 6}, {618, 8}, {619, 7}};
constexpr CodedValue kRelOpWords[] = {
    {640, 6},  {641, 0}, {642, 8},  {643, 2},  {644, 9}, {645, 3},  {646, 10}, {647, 16},
    {648, 4},  {649, 11}, {650, 17}, {651, 5}, {652, 7}, {653, 13}, {654, 1},
};
constexpr CodedValue kBoolOpWords[] = {{655, 2}, {656, 0}, {657, 3}, {658, 1}};
constexpr CodedValue kParmTypeWords[] = {
    {675, 21}, {676, 21}, {677, 22}, {678, 23}, {679, 24}, {680, 24}, {681, 20}, {682, 25}, {683, 0},
    {684, 1},  {685, 2},  {686, 4},  {687, 3},  {688, 5},  {689, 6},  {690, 7},  {691, 8},  {692, 9},
};
// The ten data-type words of storage (from 705) and return entries (from 721).
constexpr uint8_t kDataTypeWords[10] = {0, 1, 2, 4, 3, 5, 6, 7, 8, 9};
constexpr uint16_t kFirstStorageType = 705, kFirstReturnType = 721;

// One call of an action: the frame and the records it reaches.
struct Act {
  EsfActionFrame& f;
  ImportState* state;

  explicit Act(EsfActionFrame& frame) : f(frame), state(contextState(frame.env)) {}

  EsfToken* top() const { return esfNestingTop(f.env); }
  bool yes() const {
    const EsfToken* t = top();
    return t != nullptr && (t->value & 1) != 0;
  }
  void unwind() const { f.work->flags |= kEsfParseUnwind; }
  uint8_t& byte1() const { return f.work->actionBytes[kEsfActionByte1]; }
  uint8_t& byte2() const { return f.work->actionBytes[kEsfActionByte2]; }

  // The process head: the member's root while a process or group is read.
  ProcessImport* head() const {
    if (state->partKind != kEsfMemberKindProcess) return nullptr;
    return static_cast<ProcessImport*>(state->memberRecords[0]);
  }
  // The sub-record in hand (never the head, which is current while the tag's
  // keywords are read).
  template <typename T>
  T* current() const {
    void* record = f.work->recordPointers[0];
    if (state->partKind != kEsfMemberKindProcess || record == state->memberRecords[0]) return nullptr;
    return static_cast<T*>(record);
  }
  ItemCoreImport* core() const {
    return state->partKind == kEsfMemberKindProcess ? static_cast<ItemCoreImport*>(f.work->newestItemCore) : nullptr;
  }
  // Opens an entity; false when the run stops (no memory). The entity's line is
  // its tag's, though the parser may have read on to the next line.
  bool open(uint8_t kind) const {
    const uint32_t rc = QYWPEFGI(f.env, kind);
    f.env->lastResult = rc;
    f.work->entityLine = tagLine(f);
    return rc == 0;
  }
  void check(void* field, uint16_t length, char form) const {
    if (field != nullptr) QYWPEFCF(f.env, field, length, form);
  }
  void numbers(void* field, uint16_t width, uint32_t low, uint32_t high) const {
    if (field != nullptr) QYWPEFNO(f.env, field, width, low, high, 1);
  }
  void end(uint8_t kind) const { f.env->lastResult = QYWPEFDF(f.env, f.header, kind); }
  void firstCharacter(size_t option) const {
    const EsfToken* t = top();
    if (t != nullptr) f.work->processOptions[option] = t->text[0];
    unwind();
  }
};

template <size_t N>
bool lookup(const CodedValue (&table)[N], uint16_t code, uint8_t* value) {
  for (const CodedValue& entry : table)
    if (entry.code == code) {
      *value = entry.value;
      return true;
    }
  return false;
}

// ----- the process-logic step -----------------------------------------------

// Hands the texts to the step and keeps what it answers. A group has no second
// text; its results are not kept.
void logicStep(Act& a, uint8_t mode, bool withSecond) {
  ProcessImport* fun = a.head();
  if (fun == nullptr) return;
  ExpandedFun& h = fun->stored;
  if (!h.before && (!withSecond || !h.after)) return;
  EsfLogicTexts t;
  t.first = h.before.get();
  t.firstLength = h.beforeLength;
  t.firstPrepared = fun->preparedBefore;
  if (withSecond) {
    t.second = h.after.get();
    t.secondLength = h.afterLength;
    t.secondPrepared = fun->preparedAfter;
  }
  t.programs = h.extras.get();
  const EsfProcessLogicStep step = exchangeState().processLogic;
  const uint32_t answer = step != nullptr ? step(a.f.env, mode, &t) : 0;
  h.before.set(t.first);
  h.beforeLength = t.firstLength;
  fun->preparedBefore = t.firstPrepared;
  if (withSecond) {
    h.after.set(t.second);
    h.afterLength = t.secondLength;
    fun->preparedAfter = t.secondPrepared;
  }
  h.extras.set(static_cast<FunExtra*>(t.programs));
  // Words the step did not set stay null, so nothing reads leftovers.
  if (a.f.body != nullptr) {
    a.f.body->trees = t.trees;
    a.f.body->resultWord = t.resultWord;
    a.f.body->arena = static_cast<ArenaBlock*>(t.arena);
  }
  a.f.env->lastResult = answer;
  if (answer > a.f.work->highestSeverity) a.f.work->highestSeverity = answer;
  if (answer > kStoredSeverity) a.state->flags &= static_cast<uint8_t>(~kMayStoreMember);
}

// ----- process and group heads -----------------------------------------------

void headAction(EsfActionFrame& f) {
  Act a(f);
  ProcessImport* fun = a.head();
  ExpandedFun* h = fun != nullptr ? &fun->stored : nullptr;
  uint8_t value = 0;
  if (lookup(kOptionWords, f.code, &value)) {
    if (h != nullptr) h->option = value;
    return;
  }
  if (lookup(kModelWords, f.code, &value)) {
    f.work->processOptions[kModel] = static_cast<char>(value);
    return;
  }
  switch (f.code) {
    case 546: case 547: {
      const uint8_t mode = h != nullptr && h->option == kOptionExecute ? kModeExecute : kModeProcess;
      logicStep(a, mode, true);
      return;
    }
    case 548: logicStep(a, kModeExecute, false); return;
    case 549: case 550: case 551: openPart(f, kProcessMemberType, kEsfMemberKindProcess, kEsfEntityProcess); return;
    case 552: case 558: case 571:
      if (f.env->status != nullptr) a.check(f.env->status->partName, 18, 'n');
      return;
    case 555: case 566: case 578: a.check(h != nullptr ? h->desc : nullptr, 30, 'y'); return;
    case 556: case 567: case 579:
      if (h != nullptr) h->flags = static_cast<uint8_t>((h->flags & ~kRefineFlag) | (a.yes() ? kRefineFlag : 0));
      a.unwind();
      return;
    case 561: case 573: case 570: case 582: a.unwind(); return;
    case 562: case 574: a.check(h != nullptr ? h->object : nullptr, 18, 'y'); return;
    case 563: case 575: a.check(h != nullptr ? h->errorRoutine : nullptr, 18, 'y'); return;
    case 564: case 576: a.firstCharacter(kExecBld); return;
    case 565: case 577: a.firstCharacter(kWithHold); return;
    case 568: case 580: a.firstCharacter(kSingRow); return;
    case 569: case 581: a.check(fun != nullptr ? fun->updateFunction : nullptr, 18, 'y'); return;
    default: return;
  }
}

// ----- SQL clauses --------------------------------------------------------------

void sqlAction(EsfActionFrame& f) {
  Act a(f);
  auto* clause = a.current<FunSqlClause>();
  uint8_t value = 0;
  if (lookup(kClauseWords, f.code, &value)) {
    if (clause != nullptr) clause->clause = value;
    return;
  }
  switch (f.code) {
    case 607: {
      if (clause == nullptr || (clause->workingSpace[kEsfClauseFlags] & kEsfClauseGiven) != 0) return;
      MessageInsert inserts[2] = {{nullptr, "CLAUSE", 6, 'C', 0}, {nullptr, ":SQL", 4, 'C', 0}};
      inserts[0].next = &inserts[1];
      issue(f.env, nullptr, f.work->entityLine, kMsgKeywordMissing, 0, inserts, 2);
      return;
    }
    case 608: a.open(kEsfEntitySqlClause); return;
    case 609:
      if (clause != nullptr) clause->workingSpace[kEsfClauseFlags] |= kEsfClauseGiven;
      a.unwind();
      return;
    case 610: a.check(clause != nullptr ? &clause->workingSpace[kEsfClauseHostMark] : nullptr, 1, 'n'); return;
    default: return;
  }
}

// ----- the database call and its segment search arguments ----------------------

// CMDCODES: at most four characters are kept, upper-cased; the value's length
// stays, so a longer one is still reported as too long.
void commandCodes(Act& a, FunSsa* ssa) {
  EsfToken* t = a.top();
  if (t == nullptr || ssa == nullptr) return;
  const size_t held = std::min<size_t>(t->length, kCommandCodeBytes);
  char codes[kCommandCodeBytes + 1] = {};
  std::memcpy(codes, t->text, held);
  NLS_StrUpper(codes, 0);
  std::memcpy(t->text, codes, held);
  if (t->length > kCommandCodeBytes) t->text[kCommandCodeBytes] = 0;
  a.check(ssa->commandCodes, kCommandCodeBytes, 'y');
}

// SCANUPD and SCANPAR count only for a SCAN process; elsewhere the value goes
// with a message that does not keep the member from being stored.
void scanFlag(Act& a, uint8_t givenBit, uint8_t callBit, uint16_t refused) {
  ProcessImport* fun = a.head();
  auto* call = a.current<DbCallImport>();
  if (fun != nullptr && fun->stored.option == kOptionScan) {
    const bool on = a.yes();
    a.byte2() = static_cast<uint8_t>(on ? a.byte2() | givenBit : a.byte2() & ~givenBit);
    if (call != nullptr)
      call->stored.flags = static_cast<uint8_t>(on ? call->stored.flags | callBit : call->stored.flags & ~callBit);
  } else {
    a.f.keepErrorState();
    a.f.message(refused);
  }
  a.unwind();
}

void callAction(EsfActionFrame& f) {
  Act a(f);
  uint8_t value = 0;
  if (lookup(kRelOpWords, f.code, &value)) {
    if (auto* ssa = a.current<SsaImport>()) ssa->stored.relOp = value;
    return;
  }
  if (lookup(kBoolOpWords, f.code, &value)) {
    if (auto* ssa = a.current<SsaImport>()) ssa->stored.boolOp = value;
    return;
  }
  auto* call = f.code >= 621 && f.code <= 626 ? a.current<DbCallImport>() : nullptr;
  auto* ssa = f.code >= 630 ? a.current<SsaImport>() : nullptr;
  switch (f.code) {
    case 621: a.open(kEsfEntityDbCall); return;
    case 622: a.check(call != nullptr ? call->stored.dbdName : nullptr, 8, 'y'); return;
    case 623:
      if (call != nullptr)
        call->stored.flags =
            static_cast<uint8_t>(a.yes() ? call->stored.flags | kCallModified : call->stored.flags & ~kCallModified);
      a.unwind();
      return;
    case 624: a.check(call != nullptr ? call->stored.psb : nullptr, 8, 'y'); return;
    case 625: scanFlag(a, kScanUpdGiven, kCallScanUpd, kMsgScanUpdNotScan); return;
    case 626: scanFlag(a, kScanParGiven, kCallScanPar, kMsgScanParNotScan); return;
    case 630: a.end(kEsfEntitySsa); return;
    case 631:
      if (!a.open(kEsfEntitySsa)) return;
      if (auto* made = a.current<SsaImport>()) made->stored.ssaLine = f.work->entityLine;
      a.byte2() &= static_cast<uint8_t>(~kFirstQualTaken);
      return;
    case 632: a.check(ssa != nullptr ? ssa->stored.segmentName : nullptr, 8, 'y'); return;
    case 633: commandCodes(a, ssa != nullptr ? &ssa->stored : nullptr); return;
    case 634: a.end(kQualificationEnd); return;
    case 635: {
      // The first qualification fills the argument's own record.
      if (a.byte2() & kFirstQualTaken) {
        if (!a.open(kEsfEntitySsa)) return;
        if (auto* made = a.current<SsaImport>()) made->stored.continuation = 1;
      }
      a.byte2() |= kFirstQualTaken;
      f.work->entityLine = tagLine(f);
      if (auto* q = a.current<SsaImport>()) q->stored.qualificationLine = f.work->entityLine;
      return;
    }
    case 636: a.check(ssa != nullptr ? ssa->stored.segmentField : nullptr, 8, 'y'); return;
    case 637: case 639: a.unwind(); return;
    case 638:
      a.byte2() |= kCompValGiven;
      a.check(ssa != nullptr ? ssa->stored.compareValue : nullptr, 104, 'y');
      return;
    default: return;
  }
}

// ----- parameters, storage and the return value --------------------------------

struct EntryCodes {
  uint16_t tag, end, name, kind, type, bytes, decimals, desc, defined, usage;
  uint8_t entity;
  uint8_t kindGiven;  // 0: the entry has no kind keyword
};
constexpr EntryCodes kEntries[] = {
    {660, 659, 661, 662, 663, 664, 665, 666, 667, 668, kEsfEntityParm, kParmTypeGiven},
    {694, 693, 695, 696, 697, 698, 699, 700, 701, 702, kEsfEntityStorage, kStorTypeGiven},
    {716, 715, 0, 0, 717, 718, 719, 720, 0, 0, kEsfEntityReturn, 0},
};

void entryKeyword(Act& a, const EntryCodes& e) {
  const uint16_t code = a.f.code;
  ItemCoreImport* core = a.core();
  auto* parm = e.entity != kEsfEntityReturn ? a.current<ParmImport>() : nullptr;
  auto* ret = e.entity == kEsfEntityReturn ? a.current<ReturnImport>() : nullptr;
  if (code == e.tag) {
    if (!a.open(e.entity)) return;
    const uint32_t line = a.f.work->entityLine;
    if (e.entity == kEsfEntityReturn) {
      if (auto* made = a.current<ReturnImport>()) made->line = line;
    } else if (auto* made = a.current<ParmImport>()) {
      made->line = line;
    }
  } else if (code == e.end) {
    a.end(e.entity);
  } else if (code == e.name) {
    a.check(parm != nullptr ? parm->stored.name : nullptr, 32, 'y');
  } else if (code == e.kind) {
    a.byte1() |= e.kindGiven;
    a.unwind();
  } else if (code == e.type) {
    a.byte1() |= kEsfGivenType;
    a.unwind();
  } else if (code == e.bytes) {
    a.byte1() |= kEsfGivenBytes;
    a.numbers(core != nullptr ? &core->stored.bytes : nullptr, 16, 1, 32767);
  } else if (code == e.decimals) {
    a.byte1() |= kEsfGivenDecimals;
    a.numbers(core != nullptr ? &core->stored.decimals : nullptr, 8, 0, 18);
  } else if (code == e.desc) {
    char* desc = parm != nullptr ? parm->stored.desc : ret != nullptr ? ret->stored.desc : nullptr;
    a.check(desc, 30, 'y');
  } else if (code == e.defined || code == e.usage) {
    if (parm != nullptr)
      parm->stored.flags = static_cast<uint8_t>(a.yes() ? parm->stored.flags | kParmNonShared
                                                        : parm->stored.flags & ~kParmNonShared);
    a.f.work->actionByte |= kEsfGivenUsage;
    a.unwind();
  }
}

void entryAction(EsfActionFrame& f) {
  Act a(f);
  const uint16_t code = f.code;
  uint8_t value = 0;
  bool typeWord = lookup(kParmTypeWords, code, &value);
  for (uint16_t first : {kFirstStorageType, kFirstReturnType}) {
    if (code >= first && code < first + std::size(kDataTypeWords)) {
      value = kDataTypeWords[code - first];
      typeWord = true;
    }
  }
  if (typeWord) {
    if (ItemCoreImport* core = a.core()) core->stored.type = value;
    return;
  }
  auto* parm = a.current<ParmImport>();
  auto setKind = [&](uint8_t kind, uint8_t flag = 0) {
    if (parm == nullptr) return;
    parm->stored.kind = kind;
    parm->stored.flags |= flag;
  };
  switch (code) {
    case 669: if (EsfToken* t = a.top()) t->value |= 1u; return;
    case 670: if (EsfToken* t = a.top()) t->value &= ~1u; return;
    case 671: setKind(kParmRecord); return;
    case 672: setKind(kParmItem, kParmMapItem); return;
    case 673: setKind(kParmItem, kParmSqlItem); return;
    case 674: setKind(kParmItem); return;
    case 703: setKind(kStorRecord); return;
    case 704: setKind(kStorItem); return;
    default: break;
  }
  for (const EntryCodes& e : kEntries) {
    const uint16_t codes[] = {e.tag, e.end, e.name, e.kind, e.type, e.bytes, e.decimals, e.desc, e.defined, e.usage};
    if (std::find(std::begin(codes), std::end(codes), code) != std::end(codes)) return entryKeyword(a, e);
  }
}

}  // namespace

namespace esf {

uint32_t tagLine(const EsfActionFrame& f) {
  const uint32_t depth = f.work->nestingDepth;
  if (depth >= 1 && depth <= kEsfNestCapacity) {
    const EsfNestEntry& top = esfNestingStack(f.env)[depth - 1];
    if (top.text[0] == ':' && top.length > 1) return top.line;
  }
  return f.work->inputLine;
}

void addProcessActions(EsfActionBody* table) {
  for (uint16_t code = 546; code <= 599; ++code) table[code] = headAction;
  for (uint16_t code = 607; code <= 619; ++code) table[code] = sqlAction;
  for (uint16_t code = 621; code <= 658; ++code) table[code] = callAction;
  for (uint16_t code = 659; code <= 730; ++code) table[code] = entryAction;
}

}  // namespace esf

void EsfSetProcessLogicStep(EsfProcessLogicStep step) { esf::exchangeState().processLogic = step; }
