// The end-of-entity routines of a process part: the end of the part (its name,
// its database call's names and call code, the object class, the update-process
// name), of a segment search argument and its qualifications, and of the
// parameter, storage and return entries (the rules between their kind, usage
// and data type, and the default byte counts).
#include <cstring>

#include "esf_internal.h"
#include "import_forms.h"

namespace {

using namespace esf;

// Closes an entity once its keywords are read: defaults are filled in, keywords that cannot stand
// together are reported, and fields that do not fit the entity are dropped. processEntityEnd
// builds one End over the shared parse and import state and picks a routine by entity kind. The
// routines read the "given" bits in the action bytes, so they test these first, and the parameter,
// storage and return routines then clear them for the next entry. Messages go through say, which
// leaves the result alone, or through recorded, which also makes the message number the return
// value.
enum : uint8_t {
  kEndProcess = 9, kEndSsa = 20, kEndQualification = 26, kEndParm = 37, kEndStorage = 38, kEndReturn = 39,
};
// recorded hands these numbers back as the result of the end routine, while a number sent through
// say shows up only as a message.
enum : uint16_t {
  kMsgCallCodeUnknown = 1073, kMsgUpdateNameDropped = 1079, kMsgRecordKeyword = 1180, kMsgTypeNotForKind = 1181,
  kMsgGenericLength = 1183, kMsgSharedMapItem = 1184, kMsgSharedKeyword = 1173, kMsgKeywordMissing = 1289,
  kMsgBadValue = 1295, kMsgCompareMissing = 119,
};

// Process options (aszFunOption).
enum : uint8_t {
  kOptAdd = 1, kOptClose = 2, kOptConverse = 3, kOptDelete = 4, kOptDisplay = 5, kOptExecute = 6, kOptInquiry = 7,
  kOptReplace = 8, kOptScan = 9, kOptSqlExec = 13, kOptUpdate = 14,
};
// The same bit value means different things in the two action bytes: 0x08 is COMPVAL in byte 2 but
// the storage kind in byte 1.
constexpr uint8_t kScanUpdGiven = 0x40, kScanParGiven = 0x20, kCompValGiven = 0x08;  // action byte 2
constexpr uint8_t kParmTypeGiven = 0x10, kStorTypeGiven = 0x08;                      // action byte 1
constexpr uint8_t kNoOperator = 255;

// Data types (aszDataTypes, aszParmItemTypes).
enum : uint8_t {
  // These ten values, 0 to 9, index the default byte tables below, so a change of order must be
  // made in the tables too.
  kBin = 0, kCha, kDbcs, kHex, kMix, kNum, kNumc, kPack, kPacf, kUnicode,
  // The generic types start at 20, outside the tables, so a test against kUnicode keeps them away
  // from the lookup.
  kAnyNumeric = 20, kAnyChar, kAnyDbcs, kAnyHex, kAnyMixed, kAnyUnicode,
};
// Marks a slot of the return table whose type has no default; the byte count already in the
// definition then stays.
constexpr uint8_t kUnchanged = 0;
constexpr uint16_t kEntryDefaultBytes[10] = {2, 3, 6, 2, 3, 3, 3, 2, 2, 6};
constexpr uint16_t kReturnDefaultBytes[10] = {2, 3, 6, 2, 3, 3, kUnchanged, 2, kUnchanged, 6};
// The numbers are swapped between the two kinds of entry: 1 is a record for a parameter but an
// item for storage. Compare a kind only with the constants of its own entity.
constexpr uint8_t kParmRecord = 1, kParmItem = 2, kStorItem = 1, kStorRecord = 2;
constexpr uint8_t kNonShared = 0x01, kMapItem = 0x02, kSqlItem = 0x04;

// Looks at the first character only, so a name with a leading blank counts as empty. The pointer
// must not be null.
bool empty(const char* text) { return text[0] == ' ' || text[0] == '\0'; }

template <size_t N>
bool among(uint8_t value, const uint8_t (&set)[N]) {
  for (uint8_t v : set)
    if (v == value) return true;
  return false;
}

// Lives for one call of processEntityEnd and owns none of the three pointers.
struct End {
  ProcedureContext* env;
  ImportWork* work;
  ImportState* state;
  uint32_t result = 0;

  // Messages carry no record text: at the entity's line when `atEntity`, else line 0.
  void say(uint16_t number, bool mark, bool atEntity, const char* text1 = nullptr, const char* text2 = nullptr,
           uint16_t length2 = 0) {
    MessageInsert inserts[2] = {{nullptr, text1, static_cast<uint16_t>(text1 != nullptr ? std::strlen(text1) : 0), 'C', 0},
                                {nullptr, text2, length2, 'C', 0}};
    // A second text counts only when there is a first one; without any text the message goes out
    // with no inserts.
    const uint16_t count = text1 == nullptr ? 0 : text2 == nullptr ? 1 : 2;
    if (count == 2) inserts[0].next = &inserts[1];
    issue(env, nullptr, atEntity ? work->entityLine : 0, number, 0, count > 0 ? inserts : nullptr, count, mark);
  }
  // A later call overwrites the result, so with several recorded faults the caller gets the number
  // of the last one.
  void recorded(uint16_t number, bool atEntity, const char* text1, const char* text2 = nullptr, uint16_t length2 = 0) {
    say(number, true, atEntity, text1, text2, length2);
    result = number;
  }
  uint8_t& byte1() { return work->actionBytes[kEsfActionByte1]; }
  uint8_t byte2() const { return work->actionBytes[kEsfActionByte2]; }
  bool unicodeRefused(uint8_t type) const {
    return (type == kUnicode || type == kAnyUnicode) && env->nlsBytes[1] == 'S';
  }
  // Gives null while the part is not a process or the part head is still the current record, so
  // that a head is never read as an entry. The cast is unchecked: the caller must ask for the type
  // that belongs to the entity being closed.
  template <typename T>
  T* current() const {
    void* record = work->recordPointers[0];
    if (state->partKind != kEsfMemberKindProcess || record == state->memberRecords[0]) return nullptr;
    return static_cast<T*>(record);
  }

  void process();
  void ssa();
  void qualification();
  void entry(uint8_t kind);
  void returnValue();
  void keywordMessages(uint16_t number);
  void clearGiven(bool withUsage);
};

// Only a scan looks at the given bits: 0x60 gives 6, 0x40 gives 5, 0x20 gives 3 and neither gives
// 2. Zero means that the option has no call code.
uint8_t callCode(uint8_t option, uint8_t given) {
  switch (option) {
    case kOptInquiry: return 1;
    case kOptUpdate: return 4;
    case kOptAdd: return 7;
    case kOptDelete: return 8;
    case kOptReplace: return 9;
    case kOptScan: {
      const bool upd = given & kScanUpdGiven, par = given & kScanParGiven;
      return upd && par ? 6 : upd ? 5 : par ? 3 : 2;
    }
    default: return 0;
  }
}

// An SQL execution is class 3 when it names an object and class 1 otherwise; the other options
// decide the class alone.
uint8_t objectClass(const ExpandedFun& fun) {
  switch (fun.option) {
    case kOptExecute: return 1;
    case kOptSqlExec: return fun.object[0] != 0 ? 3 : 1;
    case kOptDisplay: case kOptConverse: return 2;
    case kOptClose: return 5;
    default: return 3;
  }
}

void End::process() {
  // Stands before the test for a process record, so a missing name is reported even when there is
  // no record to complete.
  if (env->status != nullptr && empty(env->status->partName)) recorded(kMsgKeywordMissing, false, "NAME", work->partTag, 9);
  auto* fun = state->partKind == kEsfMemberKindProcess ? static_cast<ProcessImport*>(state->memberRecords[0]) : nullptr;
  if (fun == nullptr) return;
  ExpandedFun& head = fun->stored;
  if (auto* call = reinterpret_cast<DbCallImport*>(head.dbCall.get())) {
    if (empty(call->stored.dbdName)) recorded(kMsgKeywordMissing, false, "DBDNAME", ":HQUCALL", 8);
    if (empty(call->stored.psb)) recorded(kMsgKeywordMissing, false, "PSB", ":HQUCALL", 8);
    const uint8_t code = callCode(head.option, byte2());
    // With no code for the option, the callCode already in the record stays and the result is not
    // changed.
    if (code != 0) call->callCode = code;
    else say(kMsgCallCodeUnknown, false, false);
  }
  head.reserved2 = objectClass(head);
  // Only a replace keeps the name of an update process. For other options the whole field is
  // zeroed, so no part of the name stays in the record.
  if (head.option != kOptReplace && fun->updateFunction[0] != 0) {
    say(kMsgUpdateNameDropped, false, false);
    std::memset(fun->updateFunction, 0, sizeof fun->updateFunction);
  }
}

void End::ssa() {
  const auto* ssa = current<SsaImport>();
  if (ssa != nullptr && empty(ssa->stored.segmentName))
    recorded(kMsgKeywordMissing, true, "SEGNAME", work->currentTag, 9);
}

// COMPVAL is tested from its given bit, before the record is needed. The other tests read the
// record and depend on command code C.
void End::qualification() {
  if (!(byte2() & kCompValGiven)) recorded(kMsgCompareMissing, true, "COMPVAL");
  const auto* ssa = current<SsaImport>();
  if (ssa == nullptr) return;
  const FunSsa& q = ssa->stored;
  // The command codes hold at most four characters before their NUL.
  const bool concatenatedKey = std::memchr(q.commandCodes, 'C', strnlen(q.commandCodes, sizeof q.commandCodes)) != nullptr;
  // Without C, a field name and a relational operator are required. With C, the field name,
  // relational operator and Boolean operator must all be absent; message 119 serves both cases.
  if (!concatenatedKey) {
    if (empty(q.segmentField)) recorded(kMsgCompareMissing, true, "SEGFIELD");
    if (q.relOp == kNoOperator) recorded(kMsgCompareMissing, true, "RELOP");
    return;
  }
  if (!empty(q.segmentField)) recorded(kMsgCompareMissing, true, "SEGFIELD");
  if (q.relOp != kNoOperator) recorded(kMsgCompareMissing, true, "RELOP");
  if (q.boolOp != kNoOperator) recorded(kMsgCompareMissing, true, "BOOLOP");
}

// Sends one message for each keyword whose bit is set, so it must run before clearGiven.
void End::keywordMessages(uint16_t number) {
  if (byte1() & kEsfGivenBytes) say(number, true, true, "BYTES");
  if (byte1() & kEsfGivenDecimals) say(number, true, true, "DECIMALS");
  if (byte1() & kEsfGivenType) say(number, true, true, "TYPE");
}

// Without this, a BYTES given for one entry would keep the next entry from getting its default.
// Return entries pass false and leave the usage bit as it is.
void End::clearGiven(bool withUsage) {
  byte1() &= static_cast<uint8_t>(~(kEsfGivenType | kEsfGivenDecimals | kEsfGivenBytes));
  if (withUsage) work->actionByte &= static_cast<uint8_t>(~kEsfGivenUsage);
}

// Settles the kind first, because the later rules depend on it. Record entries and shared items
// lose their definition and leave early; only a nonshared item goes on to the type rules and the
// default length.
void End::entry(uint8_t kind) {
  const bool parm = kind == kEndParm;
  auto* e = current<ParmImport>();
  if (e == nullptr) return clearGiven(true);
  FunParm& p = e->stored;
  if (p.name[0] == 0) recorded(kMsgKeywordMissing, true, "NAME", work->currentTag, 9);
  // A kind given once in the member is not defaulted again: the entry keeps
  // the kind it was created with.
  if (!(byte1() & (parm ? kParmTypeGiven : kStorTypeGiven))) p.kind = parm ? kParmItem : kStorItem;
  auto* core = reinterpret_cast<ItemCoreImport*>(p.definition.get());
  if (p.kind == (parm ? kParmRecord : kStorRecord)) {
    p.definition.set(nullptr);
    keywordMessages(kMsgRecordKeyword);
    if (work->actionByte & kEsfGivenUsage) say(kMsgRecordKeyword, true, true, "DEFINED");
    return clearGiven(true);
  }
  if (!(p.flags & kNonShared)) {
    p.definition.set(nullptr);
    keywordMessages(kMsgSharedKeyword);
    // A map item must be nonshared, so the flag is reported when it comes with a shared parameter.
    if (parm && (p.flags & kMapItem)) say(kMsgSharedMapItem, true, true);
    return clearGiven(true);
  }
  if (core == nullptr) return clearGiven(true);
  const uint8_t type = core->stored.type;
  if (parm) {
    static constexpr uint8_t kGeneric[] = {kAnyNumeric, kAnyChar, kAnyDbcs, kAnyHex, kAnyMixed, kAnyUnicode};
    static constexpr uint8_t kNotSql[] = {kMix, kNum, kNumc, kPacf, kAnyMixed};
    static constexpr uint8_t kNotMap[] = {kBin, kHex, kNumc, kPack, kPacf, kUnicode, kAnyUnicode, kAnyHex};
    if (among(type, kGeneric)) {
      if (byte1() & kEsfGivenBytes) say(kMsgGenericLength, true, true, "BYTES");
      if (byte1() & kEsfGivenDecimals) say(kMsgGenericLength, true, true, "DECIMALS");
    }
    if ((p.flags & kSqlItem) && among(type, kNotSql)) say(kMsgTypeNotForKind, true, true, "SQLITEM");
    if ((p.flags & kMapItem) && among(type, kNotMap)) say(kMsgTypeNotForKind, true, true, "MAPITEM");
    // Of the type rules for a parameter, only this one changes the result; the generic, SQL and
    // map rules above just send messages.
    if (unicodeRefused(type)) recorded(kMsgBadValue, true, "TYPE");
  } else if (type == kUnicode && env->nlsBytes[1] == 'S') {
    recorded(kMsgBadValue, true, "TYPE");
  }
  // The limit keeps the index inside the ten slots. A kPack item (7) without BYTES gets 2 bytes
  // and a kDbcs item (2) gets 6, while a generic type such as 21 keeps its count.
  if (!(byte1() & kEsfGivenBytes) && type <= kUnicode) core->stored.bytes = kEntryDefaultBytes[type];
  clearGiven(true);
}

void End::returnValue() {
  const auto* r = current<ReturnImport>();
  auto* core = r != nullptr ? reinterpret_cast<ItemCoreImport*>(r->stored.definition.get()) : nullptr;
  if (core != nullptr) {
    const uint8_t type = core->stored.type;
    if (type == kUnicode && env->nlsBytes[1] == 'S') recorded(kMsgBadValue, true, "TYPE");
    // Types kNumc (6) and kPacf (8) hold kUnchanged in the return table, so their byte count is
    // not replaced by 0.
    if (!(byte1() & kEsfGivenBytes) && type <= kUnicode && kReturnDefaultBytes[type] != kUnchanged)
      core->stored.bytes = kReturnDefaultBytes[type];
  }
  clearGiven(false);
}

}  // namespace

// Returns 0 when nothing was recorded, also for a kind that has no routine here.
uint32_t esf::processEntityEnd(ProcedureContext* env, uint8_t kind) {
  End e{env, esfParseState(env), contextState(env)};
  switch (kind) {
    case kEndProcess: e.process(); break;
    case kEndSsa: e.ssa(); break;
    case kEndQualification: e.qualification(); break;
    case kEndParm: case kEndStorage: e.entry(kind); break;
    case kEndReturn: e.returnValue(); break;
    default: break;
  }
  return e.result;
}
