// Semantic actions of a table part: the :TBLE statement and its keywords, the
// table's generation options, and the message-table name check at the part's
// end.
#include <cstring>

#include "entity_end.h"
#include "esf_internal.h"
#include "import_forms.h"
#include "record_actions.h"

namespace {

using namespace esf;

constexpr uint32_t kStop = 20;
constexpr uint32_t kTableMemberType = 0x800000u;
constexpr uint8_t kTableMemberKind = 8;
constexpr uint8_t kTableFold = 0x01, kTableLocal = 0x02;                      // ExpandedTbl::flags
constexpr uint8_t kOptsPrint = 0x01, kOptsFold = 0x02, kOptsResident = 0x04;  // TableGenOpts::flags
constexpr uint8_t kMessageTable = 4;
constexpr uint16_t kMsgBadName = 1309, kMsgMessageTableName = 1156;
constexpr size_t kPartNameScan = 32;
constexpr uint8_t kEsfEntityTableColumnEnd = 28;  // the end-of-entity kind of a table column

// TABTYPE words (389 to 393) and their codes.
constexpr uint8_t kTableTypes[] = {0, 1, 2, 4, 3};
// The index into kTableTypes is the code minus 389, and the stored codes do not rise with it: 392
// stores 4, the value kMessageTable tests for, and 393 stores 3. A new word has to extend the
// array and this range together.
constexpr uint16_t kFirstTableType = 389, kLastTableType = 393;

// tableAction builds one object per action code and drops it after run(), so nothing can be
// carried from one action to the next in a member here. What has to last between actions lives in
// ImportWork and ImportState.
class TableAction {
 public:
  explicit TableAction(EsfActionFrame& frame)
      : f_(frame), env_(frame.env), work_(frame.work), state_(contextState(frame.env)) {}

  void run();

 private:
  EsfToken* top() const { return esfNestingTop(env_); }
  // The answer is the low bit of the token on top of the nesting. With no token there the answer
  // is no, so setBit then clears its bit.
  bool yes() const {
    const EsfToken* t = top();
    return t != nullptr && (t->value & 1) != 0;
  }
  void unwind() { work_->flags |= kEsfParseUnwind; }
  // memberRecords[0] is untyped and the cast cannot check itself, so partKind has to be tested
  // first. The result is null for another kind of part as well as for a table without a record,
  // and callers test for both at once.
  ExpandedTbl* table() const {
    return state_->partKind == kTableMemberKind ? static_cast<ExpandedTbl*>(state_->memberRecords[0]) : nullptr;
  }
  TableGenOpts* opts() const {
    const ExpandedTbl* t = table();
    return t != nullptr ? t->genOpts.get() : nullptr;
  }
  // A null flags pointer means there is no table or options record to change. The unwind is
  // requested in either case, since the word has been dealt with.
  void setBit(uint8_t* flags, uint8_t bit) {
    if (flags != nullptr) *flags = static_cast<uint8_t>(yes() ? (*flags | bit) : (*flags & ~bit));
    unwind();
  }
  // The unwind is requested here just for a missing field; with a field present, the outcome is
  // left in lastResult.
  void check(void* field, uint16_t width, char form) {
    if (field != nullptr) env_->lastResult = QYWPEFCF(env_, field, width, form);
    else unwind();
  }

  void tableName();
  void messageTableCheck();
  uint32_t itemCheck(const char* name, uint8_t type, uint16_t bytes, uint8_t decimals, uint32_t line,
                     uint16_t* length);
  void columnEnd();
  void contentsItemEnd();
  // recordPointers[kPointerCurrent] holds a RecordItemImport while a column is read and a
  // ContentsColumnImport while a contents item is read. The kContentsItemOpen bit tells the two
  // apart, so the cast is valid only while that bit is set.
  ContentsColumnImport* contentsItem() const {
    if (table() == nullptr || !(work_->actionBytes[kEsfActionByte3] & kContentsItemOpen)) return nullptr;
    return static_cast<ContentsColumnImport*>(work_->recordPointers[kPointerCurrent]);
  }

  EsfActionFrame& f_;
  ProcedureContext* env_;
  ImportWork* work_;
  ImportState* state_;
};

// NAME: seven characters, blank-padded; a national character or a final "0"
// is one 1309.
void TableAction::tableName() {
  if (env_->status == nullptr) {
    unwind();
    return;
  }
  // This points into the status block and is no copy, so the scan below sees what partName holds
  // after QYWPEFCF has returned.
  const char* name = env_->status->partName;
  env_->lastResult = QYWPEFCF(env_, env_->status->partName, 7, 'n');
  const char* national = env_->nationalChars;
  size_t i = 0;
  // Each national character found issues its own 1309, so a name with two of them gives two
  // messages. The scan ends at a blank, a NUL or 32 characters, and leaves i at the length of the
  // name.
  for (; i < kPartNameScan && name[i] != ' ' && name[i] != 0; ++i)
    if (national != nullptr && (name[i] == national[0] || name[i] == national[1] || name[i] == national[2]))
      f_.message(kMsgBadName, work_->keyword, sizeof work_->keyword);
  // The test of i keeps an empty name from reading the byte before the field.
  if (i > 0 && name[i - 1] == '0') f_.message(kMsgBadName, work_->keyword, sizeof work_->keyword);
}

// A message table is named with six or seven characters ending in a language
// suffix. The message is a warning: the part is still stored.
void TableAction::messageTableCheck() {
  // Other table types leave at once, so this has to run after the TABTYPE word has set tabType;
  // run() calls it for code 365.
  const ExpandedTbl* t = table();
  if (t == nullptr || t->tabType != kMessageTable || env_->status == nullptr) return;
  const char* name = env_->status->partName;
  size_t n = 0;
  while (n < kPartNameScan && name[n] != ' ' && name[n] != 0) ++n;
  bool valid = false;
  if (n == 6 || n == 7) {
    // Eight zeroed bytes leave a terminating NUL even after a seven-character name, which is why
    // the length is tested before the copy.
    char text[8] = {};
    std::memcpy(text, name, n);
    valid = CmnIsValidNlsSuffix(text) != 0;
  }
  // A run that has already stopped gets no further message about the name.
  if (!valid && work_->highestSeverity != kStop) issue(env_, nullptr, 0, kMsgMessageTableName, 0, nullptr, 0, false);
}

// Hands an item to the item check; a message of the check marks the part.
uint32_t TableAction::itemCheck(const char* name, uint8_t type, uint16_t bytes, uint8_t decimals, uint32_t line,
                                uint16_t* length) {
  EsfItemCheckBlock block;
  block.type = type;
  block.flags = static_cast<uint8_t>(kEsfItemTableLimits | (name[0] == '*' ? kEsfItemFiller : 0));
  block.bytes = bytes;
  block.decimals = decimals;
  block.line = line;
  // Presetting the length to the byte count gives the caller a usable value when no check is
  // installed or the check leaves the field alone.
  block.length = bytes;
  // The check is the one installed through EsfSetItemCheck. Without one the answer is 0 and the
  // item passes.
  const EsfItemCheck check = exchangeState().itemCheck;
  const uint32_t answer = check != nullptr ? check(env_, &block) : 0;
  env_->lastResult = answer;
  if (length != nullptr) *length = block.length;
  // Any answer but 0 marks the part, yet only 20 or more stops the run: 8 sets these two flags and
  // leaves highestSeverity as it was.
  if (answer != 0) work_->flags |= kEsfParseMemberError | kEsfParseIssued;
  if (answer >= kStop) work_->highestSeverity = kStop;
  return answer;
}

void TableAction::columnEnd() {
  if (table() == nullptr) return;
  env_->lastResult = QYWPEFDF(env_, f_.header, kEsfEntityTableColumnEnd);
  // The current pointer and the newest core are read after QYWPEFDF has returned, and both are
  // needed: the name comes from the column, the type and sizes from the core.
  const auto* column = static_cast<const RecordItemImport*>(work_->recordPointers[kPointerCurrent]);
  auto* core = static_cast<ItemCoreImport*>(work_->newestItemCore);
  if (column == nullptr || core == nullptr) return;
  const auto* node = static_cast<const LineNode*>(work_->newestLineNode);
  uint16_t length = 0;
  // The column's own line is preferred; without a line node the message falls back to the line of
  // the entity.
  itemCheck(column->name, core->stored.type, core->stored.bytes, core->stored.decimals,
            node != nullptr ? node->line : work_->entityLine, &length);
  // The length the check settled on is written back, so the stored column may differ here from its
  // plain byte count.
  core->stored.length = length;
}

void TableAction::contentsItemEnd() {
  if (table() == nullptr) return;
  env_->lastResult = QYWPEFDF(env_, f_.header, kEsfEntityContentsColumn);
  // The open bit is not cleared at the end of an item. It stays set until code 395 begins a
  // column.
  const ContentsColumnImport* item = contentsItem();
  if (item == nullptr) return;
  // The null length means that the length worked out by the check is not kept for a contents item.
  itemCheck(item->name, item->type, item->bytes, item->decimals, work_->entityLine, nullptr);
}

void TableAction::run() {
  const uint16_t code = f_.code;
  ExpandedTbl* t = table();
  TableGenOpts* o = opts();
  // The five type words are handled ahead of the switch because they differ only in the value
  // stored. They return even when there is no table.
  if (code >= kFirstTableType && code <= kLastTableType) {
    if (t != nullptr) t->tabType = kTableTypes[code - kFirstTableType];
    return;
  }
  switch (code) {
    case 366: openPart(f_, kTableMemberType, kTableMemberKind, kEsfEntityTable); return;
    case 367: tableName(); return;
    case 370: unwind(); return;
    case 371: setBit(t != nullptr ? &t->flags : nullptr, kTableFold); return;
    case 372: case 373: case 374:
      // This bit is set whichever of the three words came and whether or not a table exists; the
      // yes or no of the answer goes into kTableLocal alone.
      work_->actionBytes[kEsfActionByte2] |= kEsfGivenRecordUsage;
      setBit(t != nullptr ? &t->flags : nullptr, kTableLocal);
      return;
    // Clears the mark that itemCheck sets when a check answers with anything but 0. The member
    // error bit set along with it stays.
    case 375: work_->flags &= static_cast<uint8_t>(~kEsfParseIssued); return;
    case 378: env_->lastResult = QYWPEFGI(env_, kEsfEntityTableGenOpts); return;
    case 379: setBit(o != nullptr ? &o->flags : nullptr, kOptsFold); return;
    case 380: check(o != nullptr ? o->jobName : nullptr, 8, 'y'); return;
    case 381:
      if (o != nullptr) env_->lastResult = QYWPEFNO(env_, &o->lines, 16, 20, 999, 1);
      else unwind();
      return;
    case 382: check(o != nullptr ? o->options : nullptr, 17, 'y'); return;
    case 383: setBit(o != nullptr ? &o->flags : nullptr, kOptsPrint); return;
    case 384: setBit(o != nullptr ? &o->flags : nullptr, kOptsResident); return;
    case 385: unwind(); return;
    case 387: case 388:
      // The 1 stored for code 387 is the value the table check compares with kTypeUseSingle when
      // it looks for a resident table with single use (1155).
      if (o != nullptr) o->typeUse = code == 387 ? 1 : 0;
      return;
    case 365: messageTableCheck(); return;
    // Columns, contents items and rows.
    case 395:
      // The bit has to be off before the current pointer can come to mean a record item, or
      // contentsItem() would hand that item out under the wrong type. Code 398 sets it again in
      // the same place before its own call.
      work_->actionBytes[kEsfActionByte3] &= static_cast<uint8_t>(~kContentsItemOpen);
      env_->lastResult = QYWPEFGI(env_, kEsfEntityRecordItem);
      return;
    case 394: columnEnd(); return;
    case 397: contentsItemEnd(); return;
    case 398:
      work_->actionBytes[kEsfActionByte3] |= kContentsItemOpen;
      env_->lastResult = QYWPEFGI(env_, kEsfEntityContentsColumn);
      return;
    case 399: {
      ContentsColumnImport* item = contentsItem();
      // With no open contents item the null name makes check() request the unwind.
      check(item != nullptr ? item->name : nullptr, 32, 'y');
      return;
    }
    case 400: unwind(); return;
    case 401: {
      ContentsColumnImport* item = contentsItem();
      if (item == nullptr) {
        unwind();
        return;
      }
      env_->lastResult = QYWPEFNO(env_, &item->bytes, 16, 1, 32767, 1);
      work_->actionBytes[kEsfActionByte1] |= kEsfGivenBytes;
      return;
    }
    case 402: {
      ContentsColumnImport* item = contentsItem();
      if (item != nullptr) env_->lastResult = QYWPEFNO(env_, &item->decimals, 8, 0, 18, 1);
      else unwind();
      return;
    }
    case 404: env_->lastResult = QYWPEFGI(env_, kEsfEntityRow); return;
    default: return;
  }
}

void tableAction(EsfActionFrame& f) { TableAction(f).run(); }

}  // namespace

namespace esf {

void addTableActions(EsfActionBody* table) {
  // The seven codes left out have no case in run(), and their slots keep whatever they held. A
  // case added for one of them has no effect until it is removed from this list; the array needs
  // at least 405 entries.
  for (uint16_t code = 365; code <= 404; ++code)
    if (code != 368 && code != 369 && code != 376 && code != 377 && code != 386 && code != 396 && code != 403)
      table[code] = tableAction;
}

}  // namespace esf

// Replaces the earlier check for every later item; a null pointer turns item checking off.
void EsfSetItemCheck(EsfItemCheck check) { esf::exchangeState().itemCheck = check; }
