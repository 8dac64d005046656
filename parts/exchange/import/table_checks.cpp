// The level-structure check that records and tables share (QYWUTY4L), the
// table check (QYWUTY4T) and the normaliser of numeric contents text
// (QYWSUB97) that brings every numeric value of a table into one stored form.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "check_support.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

using namespace esf;

constexpr uint16_t kMsgOccursInOccurs = 1119, kMsgGroupLength = 1167, kMsgLevelOrder = 1171,
                   kMsgGroupType = 1172, kMsgGroupTooLong = 1303;
constexpr uint16_t kMsgBadValue = 1150, kMsgDigitsDropped = 1152, kMsgContentsTooLarge = 1153,
                   kMsgResidentSingle = 1155;
constexpr uint8_t kIndependentLevel = 77;
constexpr size_t kLevelStack = 48;
constexpr size_t kNameBytes = 32;
constexpr size_t kColumnNameBytes = 33;
constexpr uint8_t kOptsResident = 0x04;  // TableGenOpts::flags
constexpr uint8_t kTypeUseSingle = 1;
constexpr uint32_t kMostRows = 32765, kMostContentsBytes = 16777215;
constexpr size_t kNumberField = 20;

// The longest group of each type, in a record and in a table.
constexpr uint16_t kGroupMost[kDataTypeCount][2] = {
    {8, 8}, {32767, 254}, {32766, 254}, {32767, 127}, {32767, 254},
    {18, 18}, {18, 18}, {10, 10}, {10, 10}, {32766, 254},
};

// The defaults describe stack entry 0: level 0 lies below any item with a higher level, and an
// OCCURS of 0 raises no 1119.
struct Level {
  uint16_t occurs = 0;
  uint8_t level = 0;
  uint8_t type = kDataCha;
};

const ItemDefinition* ownDefinition(const RecordItem* item) { return item->definition.get(); }
// An item without a definition of its own counts as character data, which is also mixFriendly.
uint8_t typeOf(const RecordItem* item) {
  const ItemDefinition* def = ownDefinition(item);
  return def != nullptr ? def->type : static_cast<uint8_t>(kDataCha);
}
bool mixFriendly(uint8_t type) { return type == kDataMix || type == kDataCha || type == kDataUnicode; }

// The items with the exchange line of each, taken from the line chain in step.
struct LinedItem {
  const RecordItem* item;
  uint32_t line;
};

// Checks a chain of items in two passes. The first keeps a stack of the open levels and finds
// faults of nesting, type and OCCURS; the second compares each group's length with its children
// and relies on sound levels. A false from the helpers means that a message could not be filed and
// ends the check; it does not mean that the item is faulty.
class LevelCheck {
 public:
  LevelCheck(ProcedureContext* env, const RecordItem* first, const LineNode* lines, bool table)
      : report_(env), table_(table) {
    for (const RecordItem* item = first; item != nullptr; item = item->next.get()) {
      items_.push_back({item, lines != nullptr ? lines->line : 0});
      if (lines != nullptr) lines = lines->next.get();
    }
  }

  uint32_t run() {
    for (const LinedItem& it : items_) {
      if (!firstPass(it)) return report_.result();
    }
    // Level and OCCURS faults skip the length comparison, since the extent of a group would be in
    // doubt. A 1172 for a wrong type does not set structureFault_, so lengths are still compared
    // after it.
    if (!structureFault_) secondPass();
    return report_.result();
  }

 private:
  bool file(uint16_t number, uint32_t line) { return report_.file(number, 8, line); }

  // The double-byte and mixed group rules of one own-defined item.
  bool groupRules(const LinedItem& it) {
    const RecordItem* item = it.item;
    const uint8_t type = typeOf(item);
    const auto inside = [&](uint8_t open) { return item->level > open && item->level != kIndependentLevel; };
    // dbcsOpen_ is the level of the open double-byte group, with 0 for none. After a DBCS item at
    // level 10, a character item at 15 gets 1172; an item at 10 closes the group and opens a new
    // one if it is DBCS itself.
    if (dbcsOpen_ != 0 && inside(dbcsOpen_)) {
      if (!doubleByteType(type) && !file(kMsgGroupType, it.line)) return false;
    } else {
      dbcsOpen_ = type == kDataDbcs ? item->level : 0;
    }
    if (mixOpen_ != 0 && inside(mixOpen_)) {
      if (!mixFriendly(type) && !file(kMsgGroupType, it.line)) return false;
    } else if (mixOpen_ != 0) {
      mixOpen_ = type == kDataMix ? item->level : 0;
    } else if (type == kDataMix) {
      if (item->level != kIndependentLevel) {
        // The stack still describes the item before this one, because groupRules runs before
        // firstPass updates it. The level test therefore skips siblings and deeper entries that
        // are about to be dropped, leaving the groups that enclose this item.
        for (size_t i = 1; i <= depth_; ++i)
          if (stack_[i].level < item->level && !mixFriendly(stack_[i].type) && !file(kMsgGroupType, it.line))
            return false;
      }
      mixOpen_ = item->level;
    }
    return true;
  }

  // 1119 for every entry 1..last whose OCCURS is above 1 (and, when below is
  // set, whose level is below it).
  bool occursInOccurs(size_t last, uint32_t line, uint8_t below = 0xFF) {
    // One message is filed for each enclosing OCCURS, so an item inside two of them gets two.
    for (size_t i = 1; i <= last; ++i) {
      if (stack_[i].occurs > 1 && stack_[i].level < below) {
        structureFault_ = true;
        if (!file(kMsgOccursInOccurs, line)) return false;
      }
    }
    return true;
  }

  bool levelFault(uint32_t line) {
    structureFault_ = true;
    return file(kMsgLevelOrder, line);
  }

  bool firstPass(const LinedItem& it) {
    const RecordItem* item = it.item;
    if (ownDefinition(item) != nullptr) {
      if (!groupRules(it)) return false;
    } else {
      // An item without its own definition ends both open groups, so the items after it are not
      // measured against them.
      dbcsOpen_ = mixOpen_ = 0;
    }
    const bool occurring = item->occurs > 1 && item->level != kIndependentLevel;
    const Level& top = stack_[depth_];
    if (top.level < item->level) {
      if (occurring && !occursInOccurs(depth_, it.line)) return false;
      // Entries 1 to 48 are usable, so a 49th level is reported and not pushed. The items that
      // follow are compared with the 48th entry.
      if (depth_ == kLevelStack) return levelFault(it.line);  // nested deeper than the stack holds
      ++depth_;
    } else if (top.level > item->level) {
      // A lower level after a 77 item is itself a 1171. The result is kept so that the same item
      // does not get a second 1171 when its level is not found on the stack either.
      const bool afterIndependent = top.level == kIndependentLevel;
      if (afterIndependent && !levelFault(it.line)) return false;
      size_t found = 0;
      for (size_t i = depth_; i >= 1 && found == 0; --i)
        if (stack_[i].level == item->level) found = i;
      if (found == 0) return afterIndependent || levelFault(it.line);
      // Levels rise from entry to entry, so cutting back to the match drops the closed groups.
      // With 10, 15, 20 open, an item at 15 gives depth 2 and takes the place of the old 15.
      depth_ = found;
      // The entry at depth_ is still the earlier sibling at this point; passing the item's level
      // as the limit keeps that sibling's OCCURS from counting as an enclosing one. Entry 1 has no
      // group above it.
      if (found != 1 && occurring && !occursInOccurs(depth_, it.line, item->level)) return false;
    } else if (occurring && !occursInOccurs(depth_ - 1, it.line)) {
      return false;
    }
    stack_[depth_] = {item->occurs, item->level, typeOf(item)};
    return true;
  }

  void secondPass() {
    for (size_t g = 0; g + 1 < items_.size(); ++g) {
      const RecordItem* group = items_[g].item;
      const RecordItem* next = items_[g + 1].item;
      const ItemDefinition* def = ownDefinition(group);
      // A group is an item directly followed by a deeper one that is not level 77. Both need their
      // own definitions for the lengths to be comparable.
      if (def == nullptr || next->level <= group->level || next->level == kIndependentLevel ||
          ownDefinition(next) == nullptr)
        continue;
      const uint16_t most = def->type < kDataTypeCount ? kGroupMost[def->type][table_ ? 1 : 0] : 0xFFFF;
      // Each product of OCCURS and bytes may need 32 bits, so the sum is kept in 64.
      uint64_t sum = 0;
      bool stopped = false;
      for (size_t k = g + 1; k < items_.size() && !stopped; ++k) {
        const RecordItem* child = items_[k].item;
        if (child->level <= group->level || child->level == kIndependentLevel) break;
        // Only items at the first child's level are added, as deeper ones are already inside their
        // parents' bytes. For a group of 20 bytes, a child of 4 bytes occurring twice and one of
        // 12 add up to 8 + 12 = 20, which passes; 13 in place of 12 files 1167 with the value 21.
        if (child->level != next->level) continue;
        const ItemDefinition* childDef = ownDefinition(child);
        if (childDef == nullptr) {
          // A child of unknown size makes the sum meaningless, so the group is left without a
          // message.
          stopped = true;
          break;
        }
        sum += uint64_t{child->occurs} * childDef->bytes;
        if (sum > most) {
          // Stopping here also suppresses 1167, so an oversized group gets one message and not
          // two.
          stopped = true;
          if (!file(kMsgGroupTooLong, items_[g].line)) return;
        }
      }
      if (stopped || sum == def->bytes) continue;
      // The sum is at most 65535 here, so the narrowing loses nothing. The insert holds the
      // address of this variable, which must therefore live until fileWith returns.
      const uint32_t value = static_cast<uint32_t>(sum);
      MessageInsert inserts[2] = {{nullptr, group->name, kNameBytes, 'C', 0}, {nullptr, &value, 4, 'X', 0}};
      inserts[0].next = &inserts[1];
      if (!fileWith(kMsgGroupLength, items_[g].line, inserts, 2)) return;
    }
  }

  bool fileWith(uint16_t number, uint32_t line, MessageInsert* inserts, uint16_t count) {
    return report_.fileInserts(number, 8, line, inserts, count);
  }

  CheckReport report_;
  bool table_;
  std::vector<LinedItem> items_;
  Level stack_[kLevelStack + 1];  // entry 0 stands below the first item
  size_t depth_ = 0;
  uint8_t dbcsOpen_ = 0, mixOpen_ = 0;
  bool structureFault_ = false;
};

bool hexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// One contents field: the width characters from its start, blanks where the
// row text ends early.
class Field {
 public:
  // The column's start counts from 1. With start 5, width 8 and a row of 10 characters, start_ is
  // 4, available_ is 6 and the text ends in two blanks. A null row must come with length 0, so
  // that nothing is read from it.
  Field(char* row, uint32_t rowLength, const ContentsItem* column) : row_(row) {
    const uint32_t start = column->start > 0 ? column->start - 1u : 0u;
    start_ = start;
    available_ = start < rowLength ? std::min<uint32_t>(column->width, rowLength - start) : 0;
    text_.assign(column->width, ' ');
    if (available_ > 0) std::memcpy(&text_[0], row + start, available_);
  }
  std::string& text() { return text_; }
  // Writes back just the part the row really has; the row does not grow, and characters past its
  // end are dropped. The text must keep at least available_ characters, so a caller may change it
  // but not shorten it.
  void store() {
    if (available_ > 0) std::memcpy(row_ + start_, text_.data(), available_);
  }

 private:
  char* row_;
  uint32_t start_ = 0, available_ = 0;
  std::string text_;
};

bool hexValue(std::string& text) {
  const size_t lead = text.find_first_not_of(' ');
  if (lead == std::string::npos) text.assign(text.size(), ' ');
  else if (lead > 0) text = text.substr(lead) + std::string(lead, ' ');
  // The value is moved to the left first and then filled with zeros on the right: "  A1  " becomes
  // "A10000", and a blank field becomes all zeros. A blank between digits survives and fails the
  // digit test.
  for (size_t i = text.size(); i > 0 && text[i - 1] == ' '; --i) text[i - 1] = '0';
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), hexDigit);
}

// Runs the checks of a whole table and rewrites its contents on the way: hexadecimal and numeric
// fields are stored back in normal form, and the item positions are shifted at the end. It is
// meant to run once over a table, because a second run would shift the positions again.
class TableCheck {
 public:
  TableCheck(ProcedureContext* env, ExpandedTbl* table) : env_(env), table_(table), report_(env) {}

  uint32_t run(const LineNode* lines) {
    const TableGenOpts* opts = table_->genOpts.get();
    if (opts != nullptr && (opts->flags & kOptsResident) && opts->typeUse == kTypeUseSingle &&
        !report_.file(kMsgResidentSingle, 8))
      return report_.result();
    const RecordItem* first = table_->columns.get();
    // A single column has no structure to check, so the level check needs at least two.
    if (first != nullptr && first->next) {
      const uint32_t rc = QYWUTY4L(env_, const_cast<RecordItem*>(first), const_cast<LineNode*>(lines));
      if (rc >= kCheckStop) return kCheckStop;
      report_.raise(rc);
    }
    TableContents* contents = table_->contents.get();
    if (contents == nullptr) return report_.result();
    const ContentsRow* anchor = contents->rows.get();
    // The first row is an anchor without data; contents exist only when another row follows it.
    if (anchor != nullptr && anchor->next && !checkContents(contents)) return kCheckStop;
    for (ContentsItem* c = contents->items.get(); c != nullptr; c = c->next.get()) {
      // Positions change from counting from 1 to counting from 0. This has to come after
      // checkContents, because Field subtracts the 1 itself and would otherwise read one character
      // too far to the left.
      if (c->start > 0) --c->start;
      if (c->end > 0) --c->end;
    }
    return report_.result();
  }

 private:
  bool fieldMessage(uint16_t number, uint32_t level, uint32_t line, const ContentsItem* column) {
    return report_.file(number, level, line, column->name, kColumnNameBytes);
  }

  // The field as a number in its stored form; false when a message could not be filed.
  bool number(Field& field, const ContentsItem* column, uint32_t line) {
    std::string& text = field.text();
    // A field wider than 20 is refused before the copy, since neither work nor the field inside
    // QYWSUB97 can hold more.
    if (text.size() > kNumberField) return fieldMessage(kMsgBadValue, 8, line, column);
    char work[kNumberField];
    std::memcpy(work, text.data(), text.size());
    ImportWork* w = esfParseState(env_);
    w->numberText = work;
    w->numberLength = static_cast<uint16_t>(text.size());
    w->numberDecimals = column->decimals;
    const uint32_t rc = QYWSUB97(env_);
    // numberText points at the local array, so it must be cleared before this method returns. The
    // field's own text is still unchanged, which the sign test below depends on.
    w->numberText = nullptr;
    if (rc >= 2) return fieldMessage(kMsgBadValue, 8, line, column);
    if (rc == 1 && !fieldMessage(kMsgDigitsDropped, 4, line, column)) return false;
    std::string digits(work, text.size());
    const size_t d = column->decimals;
    if (d > 0 && d < digits.size()) {
      const size_t whole = digits.size() - d;
      // The separator takes the place of the first digit, so the width stays the same. With width
      // 7 and 2 decimals, "12.5" comes back from QYWSUB97 as "0001250" and becomes "0012.50", then
      // " 012.50" once the sign position is filled.
      digits = digits.substr(1, whole - 1) + point() + digits.substr(whole);
    }
    // The first position is reserved for the sign and must be a spare zero. "123" in a field of
    // width 3 therefore gets 1150 although its digits fit.
    if (digits.empty() || digits[0] != '0') return fieldMessage(kMsgBadValue, 8, line, column);
    // The sign is the first character that is not blank, wherever the value stands.
    const size_t lead = text.find_first_not_of(' ');
    digits[0] = lead != std::string::npos && text[lead] == '-' ? '-' : ' ';
    text = digits;
    field.store();
    return true;
  }

  char point() const {
    // QYWSUB97 picks its separator by the same rule. The two must agree, or a value written back
    // here could not be read again.
    return env_->nationalChars != nullptr && env_->nationalChars[5] != '\0' ? env_->nationalChars[5] : '.';
  }

  bool checkContents(TableContents* contents) {
    uint64_t rowLength = 0;
    uint64_t rows = 0;
    for (ContentsRow* row = contents->rows.get()->next.get(); row != nullptr; row = row->next.get()) {
      ++rows;
      // The cast requires that the rows of this chain were created as RowImport; a plain
      // ContentsRow would give a meaningless line.
      const uint32_t line = reinterpret_cast<const RowImport*>(row)->line;
      char* text = row->row.get();
      const uint32_t length = text != nullptr ? row->rowLength : 0;
      const ContentsItem* column = contents->items.get();
      for (uint16_t n = 0; n < contents->itemCount && column != nullptr; ++n, column = column->next.get()) {
        // The row size is the sum of the columns' byte counts, not their text widths, and is taken
        // once, from the first data row.
        if (rows == 1) rowLength += column->bytes;
        Field field(text, length, column);
        if (column->type == kDataHex) {
          if (hexValue(field.text())) field.store();
          else if (!fieldMessage(kMsgBadValue, 8, line, column)) return false;
        } else if (numericType(column->type) && !number(field, column, line)) {
          return false;
        }
      }
    }
    // The product is formed in 64 bits so that it cannot wrap. At the limit of 32765 rows, 512
    // bytes a row gives 16775680 and passes, while 513 gives 16808445 and files 1153.
    if ((rows > kMostRows || rowLength * rows > kMostContentsBytes) && !report_.file(kMsgContentsTooLarge, 8))
      return false;
    return true;
  }

  ProcedureContext* env_;
  ExpandedTbl* table_;
  CheckReport report_;
};

}  // namespace

extern "C" uint32_t QYWUTY4L(ProcedureContext* env, RecordItem* first, LineNode* lines) {
  if (env == nullptr) return kCheckStop;
  const ImportState* state = contextState(env);
  // The part kind chooses the column of kGroupMost; without a state the limits for records apply.
  const bool table = state != nullptr && state->partKind == kEsfMemberKindTable;
  return LevelCheck(env, first, lines, table).run();
}

extern "C" uint32_t QYWUTY4T(ProcedureContext* env, LineNode* lines) {
  ImportState* state = contextState(env);
  if (state == nullptr || esfParseState(env) == nullptr) return kCheckStop;
  auto* table = static_cast<ExpandedTbl*>(state->memberRecords[0]);
  // A part of another kind, or one without a record, passes with 0, so QYWUTY44 can send
  // everything that is not a record here.
  if (table == nullptr || state->partKind != kEsfMemberKindTable) return 0;
  return TableCheck(env, table).run(lines);
}

// Turns numberText into plain digits in place, without sign or separator, the last numberDecimals
// of them being decimals. The text is overwritten only for results 0 and 1, and the caller has to
// take the sign from its own copy.
extern "C" uint32_t QYWSUB97(ProcedureContext* env) {
  constexpr uint32_t kValid = 0, kDropped = 1, kInvalid = 2, kTooLarge = 3;
  const ImportWork* w = esfParseState(env);
  if (w == nullptr || w->numberText == nullptr) return kInvalid;
  char* text = w->numberText;
  const size_t length = w->numberLength;
  const size_t decimals = w->numberDecimals;
  if (length == 0 || length > kNumberField) return kInvalid;
  size_t n = length;
  while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
  if (n == 0) {
    std::memset(text, '0', length);
    return kValid;
  }
  const char separator = env->nationalChars != nullptr && env->nationalChars[5] != '\0' ? env->nationalChars[5] : '.';
  // Positions 1 to 20 of the right-aligned work field; position 0 unused.
  char work[kNumberField + 1];
  std::memset(work, ' ', sizeof work);
  // The last character lands at position 20, so the value is right-aligned whatever its length.
  std::memcpy(work + 1 + kNumberField - n, text, n);
  bool point = false, sign = false, digit = false, blankAfter = false;
  // Without a separator the point is taken to stand at 21, just past the last digit, so that whole
  // numbers and decimals share the arithmetic below.
  size_t pointAt = kNumberField + 1, first = 0, last = 0;
  for (size_t p = 1; p <= kNumberField; ++p) {
    const char c = work[p];
    if (c == separator) {
      if (point || blankAfter) return kInvalid;
      point = true;
      pointAt = p;
    } else if (c == '+' || c == '-') {
      if (point || sign || digit) return kInvalid;
      sign = true;
    } else if (c == ' ' || c == '\0') {
      work[p] = '0';
      // Blanks ahead of the digits, even after a sign, count as zeros. A blank after a digit or a
      // separator closes the number, and a further digit or separator is then invalid.
      if (point || digit) blankAfter = true;
    } else if (c >= '0' && c <= '9') {
      if (blankAfter) return kInvalid;
      digit = true;
      if (c != '0') {
        if (first == 0) first = p;
        last = p;
      }
    } else {
      return kInvalid;
    }
  }
  // The whole digits get what the decimals leave, less one position for the separator. Length 7
  // with 2 decimals leaves 4, so "12345" is too large.
  const long room = static_cast<long>(length) - static_cast<long>(decimals) - (decimals > 0 ? 1 : 0);
  if (first != 0 && first < pointAt && static_cast<long>(pointAt - first) > room) return kTooLarge;
  char out[kNumberField];
  std::memset(out, '0', length);
  // Only significant digits count as dropped: with 2 decimals "1.234" returns 1 and keeps 1.23,
  // while "1.230" returns 0.
  const uint32_t result = first != 0 && last > pointAt + decimals ? kDropped : kValid;
  // Positions past the field read as zero, which fills up the decimals the text did not give.
  const auto at = [&](size_t p) { return p <= kNumberField ? work[p] : '0'; };
  for (size_t k = 1; k <= decimals && first != 0; ++k) {
    const long to = static_cast<long>(length) - static_cast<long>(decimals) + static_cast<long>(k) - 1;
    // More decimals than the text holds: a significant digit there does not fit.
    if (to < 0 && at(pointAt + k) != '0') return kTooLarge;
    if (to >= 0) out[to] = at(pointAt + k);
  }
  if (first != 0 && first < pointAt) {
    long to = static_cast<long>(length) - static_cast<long>(decimals) - 1;
    // Copies from the point leftward and ends at the first significant digit, so a sign to the
    // left of it is not copied.
    for (size_t p = pointAt - 1; p >= first && to >= 0; --p, --to) out[to] = work[p];
  }
  std::memcpy(text, out, length);
  return result;
}

extern "C" uint32_t QYWUTY44(ProcedureContext* env, LineNode* lines, uint8_t* sqlFlag) {
  constexpr uint16_t kPartSlot = 1, kTableSlot = 3;
  ImportState* state = contextState(env);
  if (state == nullptr) return kCheckStop;
  const uint32_t rc = state->partKind == kEsfMemberKindRecord ? QYWUTY4R(env, kPartSlot, kTableSlot, lines, sqlFlag)
                                                              : QYWUTY4T(env, lines);
  // The caller gets a reduced answer, while lastResult keeps the check's own: a 4 for dropped
  // digits returns 0 but stays visible here.
  env->lastResult = rc;
  if (rc < 8) return 0;
  if (rc > 8) return kCheckStop;
  // Exactly 8 means the part has errors but the run goes on, so its store members are cleared;
  // anything higher has already returned as a stop.
  clearStoreMembers(env);
  return rc;
}
