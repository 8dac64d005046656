// The value of a constant or variable map field, written as free text after the
// period of the field tag.
#include <cstdint>
#include <cstring>

#include "scanner_support.h"

namespace {

// Reads a field's text into an arena block sized by the field's byte count and hangs it on the
// current field record. Leading blanks are counted before anything is allocated, so an all-blank
// value takes no memory and leaves a null text. Text beyond the room is reported once through
// FieldScan and dropped, while a shift fault becomes the return value.
constexpr uint16_t kShiftInTextField = 1242, kValueDoesNotFit = 1252, kBadShifts = 1306;
constexpr uint8_t kFieldDbcs = 0x02, kFieldMix = 0x04;  // MapField::flags
constexpr uint32_t kQueryMalformed = 4, kQueryDoubleByteOnly = 2;

struct FieldScan {
  esf::Walk walk;
  bool reported = false;

  FieldScan(ProcedureContext* env, ValStream* file) : walk(env, file) {}

  // 1252: once a call, at the current record and line.
  void doesNotFit() {
    if (reported || walk.stopped()) return;
    reported = true;
    walk.work->messageRecord = walk.state->currentRecord;
    walk.work->messageLine = walk.work->inputLine;
    esf::issue(walk.env, walk.state->currentRecord, walk.work->inputLine, kValueDoesNotFit, 0, nullptr, 0);
  }
};

}  // namespace

extern "C" uint32_t QYWPEFSM(ProcedureContext* env, ValStream* file) {
  FieldScan f(env, file);
  esf::Walk& w = f.walk;
  auto* field = static_cast<MapField*>(w.work->recordPointers[0]);
  if (field == nullptr) {  // no field record to fill: the text is passed over
    w.skipToEnd();
    return 0;
  }
  if (field->bytes == 0) {
    while (!w.atEnd()) {
      w.step();
      if (w.scan.consumed != ' ') f.doesNotFit();
    }
    return 0;
  }
  const bool dbcs = (field->flags & kFieldDbcs) != 0, mix = (field->flags & kFieldMix) != 0;
  // A DBCS field gets two extra bytes for the shift pair that is removed later: 10 bytes give a
  // room of 12 and a block of 13.
  const uint32_t room = field->bytes + (dbcs ? 2u : 0u);
  uint32_t count = 0;
  while (w.lookAhead() == ' ' && count < room && !w.atEnd()) {
    w.step();
    ++count;
  }
  if (count >= room && !w.atEnd())
    while (w.lookAhead() == ' ' && !w.atEnd()) {
      w.step();
      ++count;
    }
  if (count >= room || w.atEnd()) {
    if (!w.atEnd()) {
      f.doesNotFit();
      w.skipToEnd();
    }
    field->text = nullptr;
    field->textLength = 0;
    return 0;
  }
  // The arena serves at most 65535 bytes at a time; a larger room is no memory.
  void* block = nullptr;
  uint32_t code = 0;
  // Tested before the cast, which would wrap: 65535 field bytes need 65536, so block stays null
  // and the call ends as no memory.
  if (room + 1 <= UINT16_MAX) {
    uint16_t size = static_cast<uint16_t>(room + 1);
    QYWPLMAL(&env->partArena, &size, &block, &code);
    env->partArenaCode = code;
  }
  if (block == nullptr) return esf::noMemory(env);
  char* value = static_cast<char*>(block);
  std::memset(value, ' ', count);
  bool shiftOut = false;
  while (!w.atEnd()) {
    w.step();
    const unsigned char c = w.scan.consumed;
    if (c == esf::kShiftOut && !f.reported) shiftOut = true;
    // In a plain 3-byte field, two blanks and AB store two blanks and A, and B gives 1252; blanks
    // past the room pass silently.
    if (count < room) value[count++] = static_cast<char>(c);
    else if (c != ' ') f.doesNotFit();
  }
  while (count > 0 && value[count - 1] == ' ') --count;
  uint32_t result = 0;
  if (dbcs || mix) {
    // Fits even when count equals room, since the block is one byte larger.
    value[count] = 0;
    char* fault = nullptr;
    const uint32_t kind = NLS_QueryStrSOSI(value, &fault);
    if (kind == kQueryMalformed || (dbcs && kind != kQueryDoubleByteOnly)) {
      result = kBadShifts;
    } else {
      NLS_StrRemoveSOSI(value);
      count = static_cast<uint32_t>(std::strlen(value));
    }
  } else if (shiftOut) {
    result = kShiftInTextField;
  }
  if (result != 0 && !w.stopped()) {
    uint16_t row = field->row, column = field->column;
    MessageInsert inserts[2] = {{nullptr, &row, 2, 'X', 0}, {nullptr, &column, 2, 'X', 0}};
    esf::chain(inserts, 2);
    esf::issue(env, nullptr, 0, static_cast<uint16_t>(result), 0, inserts, 2);
  }
  // Stored even after a shift fault, then with the shift characters still in the text.
  field->text = value;
  field->textLength = count;
  return result;
}
