// The record check (QYWUTY4R) and the check of one item of an SQL row record
// (QYWUTY4I): the record as a whole (key, variable length, occurrences,
// redefinition, user-interface data), every item (level structure, definition,
// SQL column attributes, user-interface edits), the SQL tables and the join
// condition. Derived lengths, DATACODEs, column names, labels and the join
// text are normalised in place.
#include <cstdio>
#include <cstring>
#include <vector>

#include "check_support.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

using namespace esf;

enum : uint16_t {
  kMsgNoMemory = 102, kMsgHostTable = 1094, kMsgNoSuchItem = 1113, kMsgNoFollower = 1114, kMsgFillerOccurs = 1115,
  kMsgRedefinesItself = 1116, kMsgAltSpecTables = 1117, kMsgAltSpecItems = 1118, kMsgKeyNotItem = 1124,
  kMsgSubmitType = 1126, kMsgSubmitIndex = 1127, kMsgIndexItself = 1128, kMsgOccursIndependent = 1169,
  kMsgIndependentLevel = 1171, kMsgEditOrder = 1213, kMsgLabelTwice = 1294, kMsgBadName = 1308,
  kMsgFillerColumn = 1120, kMsgColumnType = 1121, kMsgReadOnly = 1122, kMsgHexCode = 1175, kMsgHexNoCode = 1176,
  kMsgCodeDropped = 1177, kMsgColumnNamed = 1178, kMsgCodeMismatch = 2042,
};
enum : uint8_t { kOrgWorkStor = 3, kOrgHquSeg = 5, kOrgSqlRow = 6, kOrgUserInterface = 7 };
enum : uint8_t { kUiInput = 1, kUiInputOutput = 3, kUiSubmit = 4, kUiSubmitBypass = 5 };
// Without this bit ownDefinition() answers null, so the item gets no derived length, no DATACODE
// check and no submit type check.
constexpr uint8_t kItemOwnDefinition = 0x01;          // RecordItem::flags
constexpr uint8_t kColumnReadOnly = 0x01;             // ItemSqlColumn::flags
constexpr uint8_t kTableHostName = 0x01;              // SqlTable::flags
constexpr uint8_t kUiEditOrder = 0x01;                // RecordUIData::flags
constexpr uint16_t kNodeRecordUi = 0, kNodeItemUi = 1;
constexpr uint8_t kNameKindItem = 45, kNameKindRecord = 48;
// Accepted in kOrgWorkStor records only, and there with at most one occurrence; under the other
// organizations itemChecks() reports it.
constexpr uint8_t kIndependentLevel = 77;
// Field widths in bytes. kTableId also sizes the work buffer of normalise(), so a wider field
// handed to that method needs a larger buffer.
constexpr size_t kName = 32, kRedefines = 18, kLabel = 5, kTableId = 61, kColumnName = 36;
// EDITORDR numbers the set can hold; a larger number is reported, never used.
constexpr uint32_t kEditOrders = 4000;
constexpr uint32_t kReferenceBuffer = 128;
constexpr uint32_t kReferenceKindTable = 12;
// The largest number that fits: "T9999" fills all five bytes of a label.
constexpr uint32_t kMostGeneratedLabel = 9999;

// Length of a name field without its trailing blanks and NULs.
size_t nameLength(const char* text, size_t width) {
  // A NUL ends the text early and blanks before it are dropped, so "AB" padded with blanks and
  // "AB" padded with NULs both give 2, and an all-blank field gives 0.
  size_t n = strnlen(text, width);
  while (n > 0 && text[n - 1] == ' ') --n;
  return n;
}
bool present(const char* text, size_t width) { return nameLength(text, width) > 0; }
// Padding does not count. Two empty fields compare equal, so callers test present() first wherever
// an empty name must not match.
bool sameName(const char* a, const char* b, size_t width) {
  const size_t n = nameLength(a, width);
  return n == nameLength(b, width) && std::memcmp(a, b, n) == 0;
}
bool characterType(uint8_t type) {
  return type == kDataCha || type == kDataDbcs || type == kDataMix || type == kDataUnicode;
}

// The item check stores the derived length through this pointer, so the flag also decides which
// definitions are written to. A definition without the flag is left untouched.
ItemDefinition* ownDefinition(RecordItem* item) {
  return (item->flags & kItemOwnDefinition) ? item->definition.get() : nullptr;
}
// The first node of the item kind wins; null means the item has no such node or that node holds no
// data.
UIItem* uiItem(const RecordItem* item) {
  for (ModelInfoNode* node = item->uiNode.get(); node != nullptr; node = node->next.get())
    if (node->kind == kNodeItemUi) return reinterpret_cast<UIItem*>(node->data.get());
  return nullptr;
}

// An item with its source line, paired once so that every later message can name the line without
// walking the line list again.
struct LinedItem {
  RecordItem* item;
  uint32_t line;
};

// One object serves one run(). The void checks simply return when filing a message answers false
// or a stop is raised, and run() learns of it through stopped(). Messages that do not stop let the
// remaining checks go on, so one pass can report several errors.
class RecordCheck {
 public:
  RecordCheck(ProcedureContext* env, ExpandedRcd* record, LineNode* lines, uint8_t* sqlFlag)
      : env_(env), record_(record), lines_(lines), sqlFlag_(sqlFlag), report_(env) {
    for (RecordItem* item = record->items.get(); item != nullptr; item = item->next.get()) {
      items_.push_back({item, lines != nullptr ? lines->line : 0});
      // This advances the parameter only; lines_ already holds the head of the list, which
      // QYWUTY4L needs later.
      if (lines != nullptr) lines = lines->next.get();
    }
    for (SqlTable* t = record->sqlTables.get(); t != nullptr; t = t->next.get()) ++tableCount_;
  }

  // The order matters: itemChecks() sets keyFound_ by comparing item names with the key, so the
  // key can be cleared only afterwards. Tables and the join condition come last.
  uint32_t run() {
    recordChecks();
    if (!items_.empty() && !stopped()) itemChecks();
    if (stopped()) return kCheckStop;
    // The key of an SQL row record is cleared whether or not an item matched it; the match only
    // decides whether a message is filed. With an alternate specification the key stays as it is.
    // A record without items leaves keyFound_ false and so gets the message.
    if (record_->org == kOrgSqlRow && present(record_->key, kName) && !altSpec()) {
      const bool found = keyFound_;
      std::memset(record_->key, 0, sizeof record_->key);
      if (!found && !report_.file(kMsgKeyNotItem, 0)) return kCheckStop;
    }
    if (record_->sqlTables && !tableChecks()) return kCheckStop;
    if (record_->join && record_->joinLength != 0 && !joinCondition()) return kCheckStop;
    return report_.result();
  }

 private:
  bool stopped() const { return report_.stopped(); }
  // Files with severity 8, the usual one here. Checks that need another severity or a second
  // insert call report_ directly.
  bool file(uint16_t number, uint32_t line = 0, const char* text = nullptr, uint16_t length = 0) {
    return report_.file(number, 8, line, text, length);
  }
  bool altSpec() const { return (record_->flags & kRecordAltSpec) != 0; }
  const char* partName() const { return env_->status != nullptr ? env_->status->partName : ""; }

  // VALVNAME's verdict on a name (kind 45 item, 48 record); 1308 with the keyword.
  bool name(const char* text, uint8_t kind, const char* keyword, uint32_t line = 0) {
    const uint8_t options = 0;
    char out[kName];
    uint8_t flags = 0, kindOut = 0;
    uint16_t lengthOut = 0, number = 0;
    // Only the return code is used; the name and attributes handed back in the locals are dropped.
    const uint32_t rc = VALVNAME(env_, text, kName, kind, &options, out, &flags, &lengthOut, &kindOut, &number);
    if (rc >= kCheckStop) {
      report_.raise(kCheckStop);
      return false;
    }
    // True means "carry on", not "valid": a bad name is reported and still gives true unless the
    // report asks to stop. The keyword is passed with length 8, so callers pad it with blanks.
    return rc == 0 || file(kMsgBadName, line, keyword, 8);
  }

  void recordChecks() {
    if (record_->org == kOrgHquSeg) {
      if (!name(partName(), kNameKindRecord, "NAME    ")) return;
      if (present(record_->key, kName) && !name(record_->key, kNameKindItem, "KEY     ")) return;
      if (present(record_->varLength, kName) && !name(record_->varLength, kNameKindItem, "VARLENTH")) return;
    }
    // The presence test is needed because partName() can be empty, and an empty REDEFINES field
    // would then count as equal to it.
    if (present(record_->redefines, kRedefines) && sameName(record_->redefines, partName(), kRedefines) &&
        !file(kMsgRedefinesItself))
      return;
    if (present(record_->numOccurs, kName) && !altSpec() && !occurrences()) return;
    if (record_->org == kOrgUserInterface) userInterface();
  }

  // Finds the item that occurs NUMOCCUR times: the last item, from the NUMOCCUR item on, whose
  // level is not above the lowest level met so far. With levels 10 A, 10 N, 10 B, 15 C and
  // NUMOCCUR N, the result is B, since C lies deeper. The name is stored in occurringItem as the
  // scan goes, so a later candidate replaces an earlier one.
  bool occurrences() {
    uint8_t lowest = 99;
    bool found = false, follower = false;
    const RecordItem* occurring = nullptr;
    for (const LinedItem& it : items_) {
      const RecordItem* item = it.item;
      // Set before the level test, so the NUMOCCUR item can become its own candidate. If nothing
      // at its level or lower follows, it remains the candidate, and the test after the loop
      // reports that.
      if (sameName(item->name, record_->numOccurs, kName)) found = true;
      if (item->level > lowest) continue;
      if (found) {
        follower = true;
        occurring = item;
        std::memset(record_->occurringItem, 0, sizeof record_->occurringItem);
        std::memcpy(record_->occurringItem, item->name, nameLength(item->name, kName));
      }
      lowest = item->level;
    }
    if (!found) return report_.file(kMsgNoSuchItem, 8, 0, "NUMOCCUR", 8);
    // The order of the two conditions protects the pointer: occurring is null exactly when
    // follower is false.
    if ((!follower || sameName(occurring->name, record_->numOccurs, kName)) && !file(kMsgNoFollower)) return false;
    if (occurring != nullptr && occurring->name[0] == '*' && !file(kMsgFillerOccurs)) return false;
    return true;
  }

  // Gathers the EDITORDR numbers of the input items in one pass while checking each item's
  // references, then looks for a missing submit item and for gaps in the numbering.
  void userInterface() {
    const RecordUIData* data = nullptr;
    for (const ModelInfoNode* node = record_->nodes.get(); node != nullptr; node = node->next.get())
      if (node->kind == kNodeRecordUi) data = reinterpret_cast<const RecordUIData*>(node->data.get());
    const char* submit = data != nullptr && present(data->submitValue, kName) ? data->submitValue : nullptr;
    const bool editOrder = data != nullptr && (data->flags & kUiEditOrder);
    std::vector<bool> used(kEditOrders, false);
    uint32_t highest = 0;
    bool submitFound = false;
    for (const LinedItem& it : items_) {
      RecordItem* item = it.item;
      const ItemDefinition* def = ownDefinition(item);
      if (const UIItem* ui = uiItem(item)) {
        if (ui->uiType == kUiInput || ui->uiType == kUiInputOutput) {
          const uint32_t n = ui->editOrder;
          // Zero means no number was given, an error only if the record asks for an edit order.
          // Duplicates and numbers of 4000 or more are reported either way.
          if (n == 0) {
            if (editOrder && !file(kMsgEditOrder, it.line)) return;
          } else if (n >= kEditOrders || used[n]) {
            if (!file(kMsgEditOrder, it.line)) return;
          } else {
            // Only accepted numbers raise highest, so it always stays a valid index for the gap
            // search below.
            used[n] = true;
            if (n > highest) highest = n;
          }
        }
        const bool index = present(ui->selectionIndex, kName), from = present(ui->occursFrom, kName);
        // The submit value item may not also serve as the selection index or the occurrence count
        // of an item.
        if (submit != nullptr && ((index && sameName(submit, ui->selectionIndex, kName)) ||
                                  (from && sameName(submit, ui->occursFrom, kName))) &&
            !file(kMsgSubmitIndex, it.line))
          return;
        if (index && (sameName(ui->selectionIndex, ui->occursFrom, kName) ||
                      sameName(ui->selectionIndex, item->name, kName)) &&
            !file(kMsgIndexItself, it.line))
          return;
        if (from && sameName(ui->occursFrom, item->name, kName) && !file(kMsgIndexItself, it.line)) return;
        // An item without a definition of its own has no type to test here and passes.
        if ((ui->uiType == kUiSubmit || ui->uiType == kUiSubmitBypass) && def != nullptr &&
            !characterType(def->type) && !file(kMsgSubmitType, it.line))
          return;
      }
      if (submit != nullptr && sameName(item->name, submit, kName)) {
        submitFound = true;
        if (def != nullptr && !characterType(def->type) && !file(kMsgSubmitType, it.line)) return;
      }
    }
    if (submit != nullptr && !submitFound && !report_.file(kMsgNoSuchItem, 8, 0, "SBMITVAL", 8)) return;
    if (!editOrder) return;
    // Numbers must run from 1 without gaps. Orders 1, 2 and 4 leave 3 unused, and a single message
    // covers however many are missing.
    for (uint32_t n = 1; n <= highest; ++n)
      if (!used[n]) {
        file(kMsgEditOrder);
        return;
      }
  }

  void itemChecks() {
    if (altSpec() && !file(kMsgAltSpecItems)) return;
    const uint8_t org = record_->org;
    // A single item has no level structure to compare, and SQL row records skip this check
    // altogether.
    if (items_.size() > 1 && org != kOrgSqlRow) {
      const uint32_t rc = QYWUTY4L(env_, record_->items.get(), lines_);
      if (rc >= kCheckStop) return report_.raise(kCheckStop);
      // A return code of 8 or more below the stop value counts as 8 in the result; lower codes are
      // not raised. The other item checks are treated the same way.
      if (rc >= 8) report_.raise(8);
    }
    // A USERINTERFACE item without a definition of its own is described to the
    // user-interface check by an empty block, never by an earlier item's.
    for (const LinedItem& it : items_) {
      RecordItem* item = it.item;
      ItemCheckBlock block;
      block.line = it.line;
      if (ItemDefinition* def = ownDefinition(item)) {
        block.type = def->type;
        block.flags = static_cast<uint8_t>(kItemCheckRecordItem | (item->name[0] == '*' ? kItemCheckFiller : 0) |
                                           (org == kOrgSqlRow ? kItemCheckSql : 0) |
                                           ((def->flags & 0x01) ? kItemCheckEvenSql : 0));
        block.bytes = def->bytes;
        block.decimals = def->decimals;
        const uint32_t rc = QYWUTY4D(env_, &block);
        // Stored before the return code is looked at. QYWUTY4I below reads this length to choose
        // the DATACODE, so the derivation must come first for each item.
        def->length = block.length;
        if (rc >= kCheckStop) return report_.raise(kCheckStop);
        if (rc >= 8) report_.raise(8);
      }
      if (org == kOrgWorkStor) {
        if (item->level == kIndependentLevel && item->occurs > 1 && !file(kMsgOccursIndependent, it.line)) return;
      } else {
        if (item->level == kIndependentLevel && !file(kMsgIndependentLevel, it.line)) return;
        if (org == kOrgSqlRow) {
          if (sameName(item->name, record_->key, kName)) keyFound_ = true;
          // With two or more tables behind the record, QYWUTY4I requires its columns to be
          // read-only.
          const uint8_t multi = tableCount_ >= 2 ? 1 : 0;
          const uint32_t rc = QYWUTY4I(env_, item, &it.line, &multi);
          if (rc >= kCheckStop) return report_.raise(kCheckStop);
          if (rc >= 8) report_.raise(8);
        } else if (org == kOrgHquSeg && item->name[0] != '*' && !name(item->name, kNameKindItem, "NAME    ", it.line)) {
          return;
        }
      }
      if (org == kOrgUserInterface) {
        for (ModelInfoNode* node = item->uiNode.get(); node != nullptr && !stopped(); node = node->next.get()) {
          if (node->kind != kNodeItemUi) continue;
          auto* ui = reinterpret_cast<UIItem*>(node->data.get());
          if (ui != nullptr && ui->properties && VALUIDTE(env_, &block, ui->properties.get()) >= kCheckStop)
            return report_.raise(kCheckStop);
        }
        // The node loop also ends when a stop was raised, so the item loop must test for it again.
        if (stopped()) return;
      }
    }
  }

  // A fixed-width text field normalised: trailing blanks end it with a NUL
  // (when it is shorter than its field) and shift characters are removed.
  static void normalise(char* field, size_t width) {
    char work[kTableId + 1];
    VALPESTR(field, static_cast<uint16_t>(width), work);
    work[width] = '\0';
    NLS_StrRemoveSOSI(work);
    // At most width bytes are copied back, so a text that fills its field ends without a NUL;
    // readers must bound their reads by the width.
    const size_t n = strnlen(work, width);
    std::memcpy(field, work, n);
    if (n < width) std::memset(field + n, 0, width - n);
  }

  // The whole list is searched, including tables not yet reached, so a generated label also avoids
  // one given further down.
  bool labelUsed(const SqlTable* self, const char* label) const {
    for (const SqlTable* t = record_->sqlTables.get(); t != nullptr; t = t->next.get())
      if (t != self && sameName(t->label, label, kLabel)) return true;
    return false;
  }

  bool tableChecks() {
    if (altSpec() && !file(kMsgAltSpecTables)) return false;
    ImportWork* work = esfParseState(env_);
    const char marker = work != nullptr ? static_cast<char>(work->byte40) : '@';
    for (SqlTable* t = record_->sqlTables.get(); t != nullptr; t = t->next.get()) {
      // The cast relies on each table entry of the list having been allocated as a SqlTableImport,
      // which carries the source line.
      const uint32_t line = reinterpret_cast<SqlTableImport*>(t)->line;
      normalise(t->label, kLabel);
      normalise(t->tableId, kTableId);
      // A table given by a host name must begin with '?'. That character is replaced by the marker
      // and the rest is validated: with marker '@', "?TAB" is stored as "@TAB" and "TAB" is
      // checked. Without the '?' the flag is taken off and the id counts as an ordinary table
      // name.
      if (t->flags & kTableHostName) {
        if (t->tableId[0] == '?') {
          t->tableId[0] = marker;
          char reference[kReferenceBuffer] = {};
          // At most 60 bytes go into a zeroed buffer of 128, so the reference always ends with a
          // NUL. A lone '?' leaves it empty and is given code 8 without a call.
          std::memcpy(reference, t->tableId + 1, strnlen(t->tableId + 1, kTableId - 1));
          const uint32_t rc =
              reference[0] != '\0' ? CmnValidateQualSubItem(reference, nullptr, kReferenceKindTable, nullptr) : 8;
          if (rc >= kCheckStop) {
            report_.file(kMsgNoMemory, 8, line);
            report_.raise(kCheckStop);
            return false;
          }
          if (rc != 0 && !file(kMsgHostTable, line)) return false;
        } else {
          t->flags &= static_cast<uint8_t>(~kTableHostName);
        }
      }
      if (!present(t->label, kLabel)) {
        // "T" and at most four digits; should all of those be taken the last
        // one is kept, never a longer text.
        char label[kLabel + 1];
        for (uint32_t n = 1; n <= kMostGeneratedLabel; ++n) {
          std::memset(label, ' ', kLabel);
          const int written = std::snprintf(label, sizeof label, "T%u", n);
          // Overwrites the NUL that snprintf wrote, so "T1" becomes "T1" and three blanks. For
          // "T9999" the NUL sits at index 5, outside the five bytes copied to the table.
          label[written > 0 && written < static_cast<int>(kLabel) ? written : kLabel] = ' ';
          if (!labelUsed(t, label)) break;
        }
        std::memcpy(t->label, label, kLabel);
      } else if (labelUsed(t, t->label)) {
        // The stored label is padded with NULs after normalise(), so the message gets a copy
        // padded with blanks.
        char shown[kLabel];
        std::memset(shown, ' ', kLabel);
        std::memcpy(shown, t->label, nameLength(t->label, kLabel));
        if (!report_.file(kMsgLabelTwice, 8, line, shown, kLabel, "LABEL", 5)) return false;
      }
    }
    return true;
  }

  // Wraps the join text in a WHERE clause for the SQL checker. The import state is used without a
  // test because QYWUTY4R has already turned away a null one.
  bool joinCondition() {
    ImportState* state = contextState(env_);
    SqlClause clause{};
    clause.type = kSqlWhere;
    clause.text.set(record_->join.get());
    clause.textSize = record_->joinLength;
    clause.hostMark = sqlFlag_ != nullptr ? static_cast<char>(*sqlFlag_) : '\0';
    clause.firstLine = state->joinWords[0];
    clause.lineSkips.setOffset(state->joinWords[1]);
    char level[4] = {};
    std::memcpy(level, state->level, 3);
    SqlClause* holder = &clause;
    const uint32_t rc = SQLValidateStatement(kSqlCheckImport, &holder, nullptr, level, env_, 0, 1);
    env_->lastResult = rc;
    // Text and length are taken back together, whatever the verdict, so that the two stay in step.
    record_->join.set(clause.text.get());
    record_->joinLength = clause.textSize;
    report_.raise(rc >= kCheckStop ? kCheckStop : rc);
    return !stopped();
  }

  ProcedureContext* env_;
  ExpandedRcd* record_;
  LineNode* lines_;
  uint8_t* sqlFlag_;
  CheckReport report_;
  std::vector<LinedItem> items_;
  size_t tableCount_ = 0;
  bool keyFound_ = false;
};

// QYWUTY4I's verdict on a DATACODE for an item's type and derived length:
// the code to store, or 0 when it does not suit.
uint16_t suitedCode(uint8_t type, uint16_t code, uint32_t length) {
  // For kDataCha, code 448 with length 100 gives 449, while with length 300 it gives 0 and only
  // 456 or 457 would suit, giving 457. The double-byte types work alike with their limit between
  // 127 and 128. Codes 453 and 469 suit any length.
  switch (type) {
    case kDataCha:
      if (code == 453) return code;
      if ((code == 448 || code == 449) && length < 255) return 449;
      if ((code == 456 || code == 457) && length > 254) return 457;
      return 0;
    case kDataDbcs: case kDataUnicode:
      if (code == 469) return code;
      if ((code == 464 || code == 465) && length < 128) return 465;
      if ((code == 472 || code == 473) && length > 127) return 473;
      return 0;
    default: return code;
  }
}

// Checks and adjusts one item's SQL column in place: first the DATACODE against the item's own
// definition, then the column name. The definition's length must already be derived, as
// itemChecks() does before its call.
uint32_t checkColumn(ProcedureContext* env, RecordItem* item, uint32_t line, bool multiTable) {
  CheckReport report(env);
  ItemSqlColumn* column = item->sqlColumn.get();
  bool readOnlyReported = false;
  if (const ItemDefinition* def = ownDefinition(item)) {
    const uint8_t type = def->type;
    const uint16_t code = column != nullptr ? column->dataCode : 0;
    if (item->name[0] == '*' && !report.file(kMsgFillerColumn, 8, line)) return kCheckStop;
    if ((type == kDataMix || type == kDataNum || type == kDataNumc || type == kDataPacf) &&
        !report.file(kMsgColumnType, 8, line))
      return kCheckStop;
    bool hexReported = false;
    if (type == kDataHex) {
      if (code == 0 && !report.file(kMsgHexNoCode, 8, line, item->name, kName)) return kCheckStop;
      if (code == 460 || code == 461 || code == 484 || code == 485) {
        hexReported = true;
        if (!report.file(kMsgHexCode, 4, line)) return kCheckStop;
      }
    }
    if (column != nullptr && code != 0 && !hexReported) {
      if (characterType(type) && type != kDataMix) {
        const uint16_t stored = suitedCode(type, code, def->length);
        if (stored != 0) column->dataCode = stored;
        else if (!report.file(kMsgCodeMismatch, 8, line)) return kCheckStop;
      } else if (type != kDataHex) {
        column->dataCode = 0;
        if (!report.file(kMsgCodeDropped, 4, line)) return kCheckStop;
      }
    }
  }
  if (column == nullptr) return report.result();
  // An unnamed column takes the item's name, or just "*" for a filler. At most 32 bytes go into
  // the cleared field of 36, so the rest stays NUL.
  if (column->columnName[0] == '\0' || !present(column->columnName, kColumnName)) {
    std::memset(column->columnName, 0, sizeof column->columnName);
    std::memcpy(column->columnName, item->name, item->name[0] == '*' ? 1 : nameLength(item->name, kName));
    if (!report.file(kMsgColumnNamed, 4, line)) return kCheckStop;
  }
  const bool readOnly = (column->flags & kColumnReadOnly) != 0;
  if (!readOnly && multiTable) {
    // Remembered so that the name scan below does not file the same message again for this column.
    readOnlyReported = true;
    if (!report.file(kMsgReadOnly, 8, line)) return kCheckStop;
  }
  const char* national = env->nationalChars;
  bool quoted = false;
  for (size_t p = 0; p < kColumnName; ++p) {
    char& c = column->columnName[p];
    // The second byte of a double-byte character is skipped too; otherwise it could be taken for a
    // quote or a lower-case letter.
    if (NLS_IsChrDBCS1(&c)) {
      if (p + 1 >= kColumnName) break;  // a lead byte in the last position has no pair here
      ++p;
      continue;
    }
    if (c == '"') {
      // A doubled quote inside a quoted name flips the state twice and so leaves it unchanged.
      quoted = !quoted;
      continue;
    }
    if (quoted) continue;
    // Blank and NUL are accepted because the loop runs over all 36 bytes, padding included.
    const bool nameCharacter = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == ' ' ||
                               c == '\0' || c == '_' ||
                               (national != nullptr && c != '\0' &&
                                (c == national[0] || c == national[1] || c == national[2]));
    if (nameCharacter) continue;
    // Lower-case letters outside quotes are folded in place; quoted text was skipped above and
    // keeps its case.
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(env->upperCase[static_cast<unsigned char>(c)]);
      continue;
    }
    // Any other character marks the column as more than a plain name, so it has to be read-only.
    // In "qty + 1" the letters become "QTY" and the '+' files the message, once at most.
    if (!readOnly && !readOnlyReported) {
      readOnlyReported = true;
      if (!report.file(kMsgReadOnly, 8, line)) return kCheckStop;
    }
  }
  return report.result();
}

}  // namespace

extern "C" uint32_t QYWUTY4I(ProcedureContext* env, RecordItem* item, const uint32_t* line,
                             const uint8_t* multiTable) {
  if (env == nullptr || item == nullptr) return kCheckStop;
  return checkColumn(env, item, line != nullptr ? *line : 0, multiTable != nullptr && *multiTable != 0);
}

extern "C" uint32_t QYWUTY4R(ProcedureContext* env, uint16_t partSlot, uint16_t /*tableSlot*/, LineNode* lines,
                             uint8_t* sqlFlag) {
  ImportState* state = contextState(env);
  // Slots count from 1, so 0 is rejected along with numbers past the end of memberRecords.
  if (state == nullptr || partSlot == 0 || partSlot > sizeof state->memberRecords / sizeof state->memberRecords[0])
    return kCheckStop;
  auto* record = static_cast<ExpandedRcd*>(state->memberRecords[partSlot - 1]);
  // An empty slot or a part of another kind leaves nothing to check and counts as success.
  if (record == nullptr || state->partKind != kEsfMemberKindRecord) return 0;
  return RecordCheck(env, record, lines, sqlFlag).run();
}
