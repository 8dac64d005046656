// The contents layout of a table (VALUPTRW with VALDFLTC and VALDFLTR) and its
// column checks (VALDCOLS). The layout gives each displayed column its range
// of row columns and builds the default row, in which every field shows as
// blanks or zeros, separated by TABs.
#include <algorithm>
#include <cstring>

#include "check_support.h"
#include "import_forms.h"
#include "part_checks.h"
#include "record_actions.h"

namespace {

using namespace esf;

enum : uint16_t {
  kMsgLayoutMade = 1146, kMsgTooFewColumns = 1147, kMsgColumnType = 1148, kMsgRowTooWide = 1153,
  kMsgTooManyColumns = 1154,
};
constexpr uint32_t kRowWidthLimit = 65535 - 12;
constexpr uint32_t kMostColumns = 700;
constexpr uint8_t kLowestLevelStart = 99;
constexpr uint8_t kColumnChecked = 0x01;    // RecordItem::flags
constexpr uint8_t kKindTwoColumns = 3, kKindFixedColumns = 4;
constexpr uint16_t kDoubleByteBlank = 0x8140, kUnicodeBlank = 0x2000;

// Gives the columns a value takes when displayed. Numeric types add one for the sign and one for a
// point if there are decimals: 5 packed bytes with 2 decimals take 9 + 1 + 1 = 11.
uint32_t displayWidth(uint8_t type, uint32_t length, uint8_t decimals) {
  uint32_t w = 0;
  switch (type) {
    case kDataPack: case kDataPacf: w = length == 0 ? 0 : length < 10 ? 2 * length - 1 : 18; break;
    case kDataBin: w = length == 2 ? 4 : length == 4 ? 9 : 18; break;
    case kDataHex: w = 2 * length; break;
    default: w = length; break;
  }
  if (numericType(type)) w += 1 + (decimals != 0 ? 1 : 0);
  return w;
}

// Files a layout or column message: nothing once the import stops; a message
// the list cannot take stops it.
void layoutMessage(ProcedureContext* env, uint16_t number, uint32_t line = 0) {
  issue(env, nullptr, line, number, 0, nullptr, 0, false);
}

bool stopped(ProcedureContext* env) { return esfParseState(env)->highestSeverity >= kCheckStop; }

// Makes one contents entry for each outermost column and stops at the first that fails. The
// entries keep type, bytes and decimals; their positions are worked out later in layout.
uint32_t makeEntries(ProcedureContext* env, ExpandedTbl* table) {
  ImportWork* work = esfParseState(env);
  // The entry step moves the current record and the entity line; the action
  // that called for the layout goes on with its own.
  void* current = work->recordPointers[kPointerCurrent];
  const uint32_t entityLine = work->entityLine;
  uint32_t result = 0;
  uint8_t lowest = kLowestLevelStart;
  for (const RecordItem* item = table->columns.get(); item != nullptr && result == 0; item = item->next.get()) {
    // Items below an item already taken belong to it.
    if (item->level > lowest) continue;
    lowest = item->level;
    result = QYWPEFGI(env, kEsfEntityContentsColumn);
    // QYWPEFGI leaves the new entry as the current record, which is why it is fetched from there
    // and why the pointer was saved beforehand.
    auto* entry = static_cast<ContentsColumnImport*>(work->recordPointers[kPointerCurrent]);
    if (result != 0 || entry == nullptr) break;
    std::memcpy(entry->name, item->name, sizeof entry->name);
    if (const ItemDefinition* def = item->definition.get()) {
      entry->bytes = def->bytes;
      entry->type = def->type;
      entry->decimals = def->decimals;
    }
  }
  // Reached on failure too, so the caller finds its own record and line again in either case.
  work->recordPointers[kPointerCurrent] = current;
  work->entityLine = entityLine;
  return result;
}

// Depends on the start, end and rowLength that layout has set. The new row goes to the front of
// the contents' row chain.
uint32_t fillRow(ProcedureContext* env, ExpandedTbl* table) {
  TableContents* contents = table->contents.get();
  if (contents == nullptr) return 0;
  ImportWork* work = esfParseState(env);
  const uint32_t width = contents->rowLength;
  auto* row = static_cast<RowImport*>(EsfAllocateRecord(env, sizeof(RowImport), false));
  char* text = width > 0 ? static_cast<char*>(EsfAllocateRecord(env, width, false)) : nullptr;
  if (row == nullptr || (width > 0 && text == nullptr)) {
    work->highestSeverity = kCheckStop;
    work->flags |= kEsfParseMemberError;
    setMessageArea(env, kEsfNoMemory);
    return kCheckStop;
  }
  std::memset(row, 0, sizeof *row);
  row->rowLength = width;
  row->row.set(text);
  const char point = env->nationalChars != nullptr && env->nationalChars[5] != '\0' ? env->nationalChars[5] : '.';
  for (const ContentsItem* e = contents->items.get(); e != nullptr; e = e->next.get()) {
    // Keeps every write inside the row. An entry of zero width has its end before its start and is
    // skipped, and in a row of length 0 all entries are, so the null text is never touched.
    if (e->start == 0 || e->end < e->start || e->end > width) continue;
    // Start and end count from 1 and both belong to the field.
    char* field = text + e->start - 1;
    const uint32_t n = uint32_t{e->end} - e->start + 1;
    switch (e->type) {
      case kDataDbcs: NLS_MemSet(field, kDoubleByteBlank, n / 2); break;
      case kDataUnicode: NLS_MemSetUnicode(field, kUnicodeBlank, n / 2); break;
      case kDataCha: case kDataMix: std::memset(field, ' ', n); break;
      case kDataHex: std::memset(field, '0', n); break;
      default:
        if (!numericType(e->type)) break;
        std::memset(field, '0', n);
        field[0] = ' ';
        // For 5 digits with 2 decimals n is 7 and the field becomes " 000.00", the point at index
        // 7 - 2 - 1 = 4. The test keeps the point from landing on the blank that holds the sign's
        // place.
        if (e->decimals != 0 && n > uint32_t{e->decimals} + 1u) field[n - e->decimals - 1] = point;
        break;
    }
    // As end counts from 1, this index is the byte just after the field, the column layout left
    // free for the separator.
    if (e->end < width) text[e->end] = '\t';
  }
  // Comes after the loop because it ends the text, replacing the last TAB where one stands there.
  if (width > 0) text[width - 1] = '\0';
  row->next.set(reinterpret_cast<RowImport*>(contents->rows.get()));
  contents->rows.set(reinterpret_cast<ContentsRow*>(row));
  return 0;
}

// Entries already present are kept and only measured; they are made from the columns when there
// are none. A table with neither is left alone.
uint32_t layout(ProcedureContext* env, ExpandedTbl* table) {
  TableContents* contents = table->contents.get();
  if (contents == nullptr) return 0;
  ImportWork* work = esfParseState(env);
  uint32_t result = 0;
  if (!contents->items) {
    if (!table->columns) return 0;
    layoutMessage(env, kMsgLayoutMade);
    result = std::max(result, VALDFLTC(env, table));
  }
  // Making the entries can stop the import without saying so in its result, so the import's state
  // is asked as well.
  if (result >= kCheckStop || stopped(env)) return std::max(result, kCheckStop);
  uint32_t column = 1, total = 0;
  for (ContentsItem* e = contents->items.get(); e != nullptr; e = e->next.get()) {
    const uint32_t w = std::min<uint32_t>(displayWidth(e->type, e->bytes, e->decimals), 0xFFFF);
    e->width = static_cast<uint16_t>(w);
    e->start = static_cast<uint16_t>(std::min<uint32_t>(column, 0xFFFF));
    // Widths 4 and 6 give columns 1 to 4 and 6 to 11, with column 5 for the TAB, and a total of 5
    // + 7 = 12.
    e->end = static_cast<uint16_t>(std::min<uint32_t>(column + w - 1, 0xFFFF));
    column += w + 1;
    total += w + 1 + (e->type == kDataDbcs ? 3 : 0);
    if (total + 12 > 0xFFFF) break;  // already too wide; the rest cannot change that
  }
  // The same limit as the test that leaves the loop early, so a broken-off layout always ends here
  // and its unfinished entries never reach fillRow.
  if (total > kRowWidthLimit) {
    if (!stopped(env)) {
      work->flags |= kEsfParseMemberError | kEsfParseIssued;
      layoutMessage(env, kMsgRowTooWide);
    }
    // The message number is returned here, not a severity, and no default row is made.
    return kMsgRowTooWide;
  }
  contents->rowLength = static_cast<uint16_t>(total);
  return std::max(result, VALDFLTR(env, table));
}

// Counts the outermost columns by the same level rule as makeEntries. A table of the fixed kind
// also has the types of its first two columns checked.
uint32_t columns(ProcedureContext* env, ExpandedTbl* table) {
  ImportWork* work = esfParseState(env);
  uint32_t result = 0;
  uint32_t count = 0;
  // The line chain holds one node per item, in item order.
  const LineNode* line = static_cast<const LineNode*>(work->lineList);
  uint8_t lowest = kLowestLevelStart;
  for (const RecordItem* item = table->columns.get(); item != nullptr; item = item->next.get()) {
    const uint32_t itemLine = line != nullptr ? line->line : 0;
    // Moves on before the level test; otherwise a skipped item would shift the line numbers of
    // those after it.
    if (line != nullptr) line = line->next.get();
    if (item->level > lowest) continue;
    lowest = item->level;
    ++count;
    const ItemDefinition* def = item->definition.get();
    if (table->tabType != kKindFixedColumns || count > 2 || !(item->flags & kColumnChecked) || def == nullptr)
      continue;
    // The first column must be numeric with 4 digits and no decimals, the second character or
    // mixed of whatever length.
    const bool fixed = count == 1 ? def->type == kDataNum && def->decimals == 0 && def->length == 4
                                  : def->type == kDataCha || def->type == kDataMix;
    if (!fixed) {
      layoutMessage(env, kMsgColumnType, itemLine);
      result = std::max<uint32_t>(result, 4);
    }
  }
  // An empty table is reported for all kinds, a single column only for the two kinds that need a
  // pair.
  if (count == 0 || (count == 1 && (table->tabType == kKindTwoColumns || table->tabType == kKindFixedColumns))) {
    layoutMessage(env, kMsgTooFewColumns);
    result = std::max<uint32_t>(result, 4);
  } else if (count > kMostColumns) {
    work->flags |= kEsfParseMemberError | kEsfParseIssued;
    layoutMessage(env, kMsgTooManyColumns);
    // Replaces a 4 from the type check, as this fault is the graver one.
    result = 8;
  }
  return result;
}

}  // namespace

extern "C" {

// Works without a table too, returning 0; only a missing environment or parse state stops.
uint32_t VALUPTRW(ProcedureContext* env, ExpandedTbl* table) {
  if (env == nullptr || esfParseState(env) == nullptr) return kCheckStop;
  return table != nullptr ? layout(env, table) : 0;
}

uint32_t VALDFLTC(ProcedureContext* env, ExpandedTbl* table) {
  if (env == nullptr || esfParseState(env) == nullptr) return kCheckStop;
  return table != nullptr ? makeEntries(env, table) : 0;
}

uint32_t VALDFLTR(ProcedureContext* env, ExpandedTbl* table) {
  if (env == nullptr || esfParseState(env) == nullptr) return kCheckStop;
  return table != nullptr ? fillRow(env, table) : 0;
}

uint32_t VALDCOLS(ProcedureContext* env, ExpandedTbl* table) {
  if (env == nullptr || esfParseState(env) == nullptr) return kCheckStop;
  return table != nullptr ? columns(env, table) : 0;
}

}  // extern "C"
