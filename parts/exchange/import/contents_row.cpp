// One row of a table part's contents: a value for each contents column after
// the ":ROW" tag, converted for its column and written into the new row.
#include <cstdint>
#include <cstring>

#include "scanner_support.h"

namespace {

constexpr uint16_t kWrongValueCount = 1149, kBadValue = 1150;
constexpr uint8_t kRowStored = 0x08;  // ImportWork::actionBytes[0]
constexpr uint8_t kTypeDbcs = 2, kTypeMix = 4, kTypeUnicode = 9;
constexpr uint32_t kValueBytes = 512;
constexpr uint32_t kQueryMalformed = 4, kQueryDoubleByteOnly = 2;

int hexDigit(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Ties the scanning position to the two ways an error is reported. Once the walk has stopped, both
// report methods do nothing, so a stop is not followed by further messages.
struct RowScan {
  esf::Walk walk;
  explicit RowScan(ProcedureContext* env, ValStream* file) : walk(env, file) {}

  void skipBlanks() {
    while (walk.lookAhead() == ' ' && !walk.atEnd()) walk.step();
  }
  void wrongCount() {
    if (!walk.stopped()) esf::issue(walk.env, nullptr, walk.work->entityLine, kWrongValueCount, 0, nullptr, 0);
  }
  // With atRecord the message points at the current input record, and that position is also kept
  // in the work area. Otherwise it points at the line where the entity began.
  void badValue(const ContentsItem* column, bool atRecord) {
    if (walk.stopped()) return;
    MessageInsert name{nullptr, column->name, 33, 'C', 0};
    if (atRecord) {
      walk.work->messageRecord = walk.state->currentRecord;
      walk.work->messageLine = walk.work->inputLine;
      esf::issue(walk.env, walk.state->currentRecord, walk.work->inputLine, kBadValue, 0, &name, 1);
    } else {
      esf::issue(walk.env, nullptr, walk.work->entityLine, kBadValue, 0, &name, 1);
    }
  }
};

// The most characters a value of the column may hold, and the column's width
// within the row (0 when the column lies outside it).
uint32_t widthOf(const ContentsItem* c, uint32_t rowLength) {
  // Start and end are 1-based and inclusive, so start 3 and end 7 give a width of 5.
  if (c->start == 0 || c->end < c->start || c->end > rowLength) return 0;
  return static_cast<uint32_t>(c->end - c->start + 1);
}

// Writes a value into its column: the value, then blanks to the column's end.
void place(char* row, const ContentsItem* column, uint32_t width, const char* value, size_t length) {
  // Bytes beyond the width are dropped. Callers pass the kept size rather than the typed length,
  // which works because the value buffer is filled with blanks first.
  const size_t n = length < width ? length : width;
  std::memcpy(row + column->start - 1, value, n);
  std::memset(row + column->start - 1 + n, ' ', width - n);
}

}  // namespace

extern "C" uint32_t QYWPEFST(ProcedureContext* env, ValStream* file) {
  RowScan r(env, file);
  esf::Walk& w = r.walk;
  ImportState* state = w.state;
  TableContents* block = nullptr;
  if (state->partKind == kEsfMemberKindTable && state->memberRecords[0] != nullptr)
    block = static_cast<ExpandedTbl*>(state->memberRecords[0])->contents.get();
  // Without contents columns a blank row is accepted, while any value at all counts as a wrong
  // number of values.
  if (block == nullptr || !block->items) {
    r.skipBlanks();
    if (!w.atEnd()) r.wrongCount();
    w.skipToEnd();
    return 0;
  }
  ContentsRow* defaultRow = block->rows.get();
  // An issue raised before a first row was stored is taken as an error in the columns. Such a row
  // is skipped without a message, since its values have no reliable columns to go into.
  const bool columnsInError = (w.work->flags & kEsfParseIssued) != 0 && (w.work->actionBytes[0] & kRowStored) == 0;
  if (defaultRow == nullptr || !defaultRow->next || columnsInError) {
    w.skipToEnd();
    return 0;
  }
  // The list starts with the default row, and the row to fill is the last one, so it must be
  // linked in before this call.
  ContentsRow* row = defaultRow->next.get();
  while (row->next) row = row->next.get();
  const uint32_t rowLength = block->rowLength;
  void* data = nullptr;
  uint32_t code = 0;
  uint16_t size = static_cast<uint16_t>(rowLength > 0 ? rowLength : 1);
  QYWPLMAL(&env->partArena, &size, &data, &code);
  env->partArenaCode = code;
  if (data == nullptr) return esf::noMemory(env);
  char* out = static_cast<char*>(data);
  // Blanks go in first because the default row may be shorter than this one. A column whose value
  // is rejected later keeps what is laid down here.
  std::memset(out, ' ', rowLength);
  if (defaultRow->row) {
    const uint32_t n = defaultRow->rowLength < rowLength ? defaultRow->rowLength : rowLength;
    std::memcpy(out, defaultRow->row.get(), n);
  }
  // The row is attached before its values are read, so a bad value leaves a complete row with
  // defaults rather than none.
  row->row = out;
  row->rowLength = rowLength;
  w.work->actionBytes[0] |= kRowStored;

  const bool doubleByte = (env->flags & kEsfRunDoubleByte) != 0;
  uint32_t counter = 0;
  const uint32_t columns = block->itemCount;
  const ContentsItem* column = block->items.get();
  char value[kValueBytes + 1];
  r.skipBlanks();
  while (!w.atEnd()) {
    if (counter >= columns || column == nullptr) {
      // One surplus value is enough to make the count differ: with 3 columns and 5 values the
      // counter ends at 4, and the mismatch is reported after the loop.
      ++counter;
      w.skipToEnd();
      break;
    }
    ++counter;
    std::memset(value, ' ', kValueBytes);
    value[kValueBytes] = 0;
    const uint32_t width = widthOf(column, rowLength);
    const bool quoted = w.lookAhead() == '\'';
    // For a width of 4, a DBCS value may take 6 bytes because of its two shift codes, and a quoted
    // Unicode value 8 hex digits, two for each byte.
    uint32_t most = width;
    if (column->type == kTypeDbcs) most = width + 2;
    else if (column->type == kTypeUnicode && quoted) most = 2 * width;
    // The value buffer bounds every value, whatever the column allows.
    const uint32_t kept = most < kValueBytes ? most : kValueBytes;
    uint32_t length = 0;
    bool tooLong = false;
    // The length keeps counting past the limit while nothing more is written, so the buffer cannot
    // overflow and the excess is still noticed.
    auto take = [&](unsigned char c) {
      if (length < kept) value[length] = static_cast<char>(c);
      else tooLong = true;
      ++length;
    };
    if (!quoted) {
      while (!w.atEnd()) {
        // Inside double-byte data a byte equal to a blank is half of a character and does not end
        // the value.
        if (w.lookAhead() == ' ' && !w.scan.inDoubleByte) break;
        w.step();
        take(w.scan.consumed);
      }
    } else {
      w.step();  // the opening apostrophe
      while (!w.atEnd()) {
        if (w.lookAhead() == '\'' && !w.scan.inDoubleByte) {
          w.step();
          // A doubled apostrophe stands for one: 'O''NEIL' gives the six characters O'NEIL.
          if (w.lookAhead() == '\'' && !w.atEnd()) {
            w.step();
            take('\'');
            continue;
          }
          break;  // the closing apostrophe is consumed
        }
        w.step();
        take(w.scan.consumed);
      }
    }
    bool bad = tooLong || length > kept;
    // An odd count of digits is reported, and the value is still stored.
    if (!bad && quoted && column->type == kTypeUnicode && length % 2 != 0) r.badValue(column, true);
    // Checking the digits here lets the conversion below use hexDigit without testing for -1.
    if (!bad && column->type == kTypeUnicode)
      for (uint32_t i = 0; i < length && !bad; ++i) bad = hexDigit(static_cast<unsigned char>(value[i])) < 0;
    if (bad || width == 0) {
      r.badValue(column, true);
    } else if ((column->type == kTypeDbcs || column->type == kTypeMix) && doubleByte) {
      // The end mark goes at the kept size, not the typed length, so the blanks after a short
      // value belong to the string that is checked and copied. The buffer has one spare byte for
      // it.
      value[kept] = 0;
      char* fault = nullptr;
      const uint32_t kind = NLS_QueryStrSOSI(value, &fault);
      const bool enclosed = length >= 2 && static_cast<unsigned char>(value[0]) == esf::kShiftOut &&
                            static_cast<unsigned char>(value[length - 1]) == esf::kShiftIn;
      // Three cases fail: malformed shift codes, a DBCS column with anything but double-byte data,
      // and double-byte data that does not begin with shift-out and end with shift-in.
      bool wrong = kind == kQueryMalformed || (column->type == kTypeDbcs && kind != kQueryDoubleByteOnly) ||
                   (kind == kQueryDoubleByteOnly && !enclosed);
      if (wrong) {
        r.badValue(column, false);
      } else {
        NLS_StrRemoveSOSI(value);
        const size_t n = std::strlen(value);
        std::memcpy(out + column->start - 1, value, n < width ? n : width);  // the rest keeps the default
      }
    } else if (column->type == kTypeDbcs || column->type == kTypeMix) {
      // This matters for DBCS columns, whose limit was width + 2. Outside double-byte mode no
      // shift codes are removed, so the value itself must fit the width.
      if (length > width) r.badValue(column, true);
      else place(out, column, width, value, kept);
    } else if (column->type == kTypeUnicode) {
      // An odd count takes the blank after the last digit as a zero nibble.
      for (uint32_t i = 0, b = 0; i < length && b < width; i += 2, ++b) {
        const int high = hexDigit(static_cast<unsigned char>(value[i]));
        const int low = i + 1 < length ? hexDigit(static_cast<unsigned char>(value[i + 1])) : 0;
        // The digits 0041 become the bytes 00 and 41, and 004 becomes 00 and 40. Bytes of the
        // column after the last digit keep the default.
        out[column->start - 1 + b] = static_cast<char>(high << 4 | low);
      }
    } else {
      place(out, column, width, value, kept);
    }
    // The column advances after a rejected value too, so the values that follow stay matched to
    // their own columns.
    column = column->next.get();
    r.skipBlanks();
  }
  if (counter != columns) r.wrongCount();
  // Clears the mark so that errors in this row are not taken for column errors later.
  w.work->flags &= static_cast<uint8_t>(~kEsfParseIssued);
  return w.scan.result == kEsfStop ? static_cast<uint32_t>(kEsfStop) : 0u;
}
