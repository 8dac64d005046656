// The DATE and TIME keywords of every member tag: the value actions take the
// value apart into the member header, the keyword actions check it against the
// clock and report a date or time that lies in the future.
#include <cstring>

#include "esf_internal.h"
#include "exchange_front.h"

namespace {

enum : uint16_t { kMsgBadDateTime = 1284, kMsgFutureDateTime = 1285 };
enum : uint8_t { kInputDateAhead = 0x40, kInputTimeAhead = 0x20 };
constexpr uint8_t kHeaderTimeGiven = 0x01;
constexpr uint32_t kSplitMissing = 8;
// Values that the keyword actions are bound to reject: month 0 is below 1 and hour 99 is above 23.
// A failed split thus needs no message of its own.
constexpr uint16_t kFailedMonth = 0, kFailedHour = 99;
// February always allows 29 days.
constexpr uint8_t kMonthDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The order follows the fields of the clock text, so an index here must match the position in the
// parts table of readClock.
enum : size_t { kClockHour = 0, kClockMinute, kClockSecond, kClockMonth, kClockDay, kClockYear };

// Counts down from the top of the nesting stack, with 0 as the top entry. At depth 5, a below of 4
// gives the bottom entry. A stack that is too shallow or beyond its capacity gives null.
EsfToken* entry(ProcedureContext* env, uint32_t below) {
  const uint32_t depth = esfParseState(env)->nestingDepth;
  if (depth <= below || depth > kEsfNestCapacity) return nullptr;
  return &esfNestingStack(env)[depth - 1 - below];
}

// "a / b / c" or "a : b : c" as three number tokens and two separators.
void threeNumbers(EsfActionFrame& f, uint16_t* a, uint16_t* b, uint16_t* c) {
  // The separators are tokens too and lie at 3 and 1, so the numbers are found at 4, 2 and 0. If
  // one is missing, the header stays unchanged.
  const EsfToken* first = entry(f.env, 4);
  const EsfToken* second = entry(f.env, 2);
  const EsfToken* third = entry(f.env, 0);
  if (first == nullptr || second == nullptr || third == nullptr) return;
  *a = static_cast<uint16_t>(first->value);
  *b = static_cast<uint16_t>(second->value);
  *c = static_cast<uint16_t>(third->value);
}

bool splitQuoted(EsfActionFrame& f, char separator, uint16_t* words) {
  const EsfToken* t = entry(f.env, 0);
  if (t == nullptr) return false;
  // The token text is a fixed array, so a longer stated length is cut to what it holds.
  const uint16_t length = static_cast<uint16_t>(t->length < kEsfTokenTextBytes ? t->length : kEsfTokenTextBytes);
  return VALSPLIT(t->text, length, separator, words) == 0;
}

void dateNumbers(EsfActionFrame& f) {
  if (f.header != nullptr) threeNumbers(f, &f.header->month, &f.header->day, &f.header->year);
}
void timeNumbers(EsfActionFrame& f) {
  if (f.header != nullptr) threeNumbers(f, &f.header->hour, &f.header->minute, &f.header->second);
}
void dateText(EsfActionFrame& f) {
  if (f.header == nullptr) return;
  // The words start with the header's values, so parts that a failed split does not reach are
  // written back unchanged.
  uint16_t words[3] = {f.header->month, f.header->day, f.header->year};
  const bool ok = splitQuoted(f, '/', words);
  f.header->month = words[0];
  f.header->day = words[1];
  f.header->year = words[2];
  if (!ok) f.header->month = kFailedMonth;
}
void timeText(EsfActionFrame& f) {
  if (f.header == nullptr) return;
  uint16_t words[3] = {f.header->hour, f.header->minute, f.header->second};
  const bool ok = splitQuoted(f, ':', words);
  f.header->hour = words[0];
  f.header->minute = words[1];
  f.header->second = words[2];
  if (!ok) f.header->hour = kFailedHour;
}

void readClock(ProcedureContext* env) {
  char text[kCmnDateTimeBytes];
  std::memset(text, ' ', sizeof text);
  CmnGetDateTime(text);
  // Each pair is an offset and a digit count. The five two-digit fields fill bytes 0 to 9, and the
  // four-digit year starts at 10.
  static const struct { size_t at; uint16_t digits; } parts[6] = {{0, 2}, {2, 2}, {4, 2}, {6, 2}, {8, 2}, {10, 4}};
  for (size_t i = 0; i < 6; ++i) {
    uint32_t value = 0, code = 0;
    QYWPLC2D(text + parts[i].at, parts[i].digits, &value, &code);
    env->clock[i] = static_cast<uint16_t>(value);
  }
}

// Two-digit years: 80 to 99 are 1980 to 1999, 0 to 79 are 2000 to 2079.
void fullYear(MemberHeader* h) {
  if (h->year <= 99) h->year = static_cast<uint16_t>(h->year + (h->year >= 80 ? 1900 : 2000));
}

// The message points at the line of the top token, or at the current input line when the stack
// gives none. Nothing is issued after a stop.
void future(EsfActionFrame& f, const char* which) {
  ImportWork* work = f.work;
  if (work->highestSeverity == kEsfStop) return;
  const EsfToken* top = entry(f.env, 0);
  uint32_t line = 0;
  const char* record = EsfLocateMessage(f.env, top != nullptr ? top->line : work->inputLine, &line);
  MessageInsert insert{nullptr, which, 4, 'C', 0};
  esf::issue(f.env, record, line, kMsgFutureDateTime, 0, &insert, 1);
}

void badValue(EsfActionFrame& f) { f.message(kMsgBadDateTime, f.work->keyword, 8); }

void dateKeyword(EsfActionFrame& f) {
  // Set before any return, so the unwind is requested for a bad value as well.
  f.work->flags |= kEsfParseUnwind;
  MemberHeader* h = f.header;
  if (h == nullptr) return;
  // The month is tested before it indexes the day table. Years 0 to 99 pass as short forms, and
  // 100 to 1978 are rejected.
  const bool valid = h->month >= 1 && h->month <= 12 && h->day >= 1 && h->day <= kMonthDays[h->month - 1] &&
                     (h->year <= 99 || h->year >= 1979);
  if (!valid) return badValue(f);
  readClock(f.env);
  // The clock has a four-digit year, so the short form must be expanded before the two are
  // compared.
  fullYear(h);
  const uint16_t* c = f.env->clock;
  const bool ahead = h->year > c[kClockYear] || (h->year == c[kClockYear] && h->month > c[kClockMonth]) ||
                     (h->year == c[kClockYear] && h->month == c[kClockMonth] && h->day > c[kClockDay]);
  if (ahead) f.work->readFlags |= kInputDateAhead;
  // Tests the mark rather than the comparison, so a mark that was already set is reported too. It
  // is cleared once reported.
  if (f.work->readFlags & kInputDateAhead) {
    future(f, "DATE");
    f.work->readFlags &= static_cast<uint8_t>(~kInputDateAhead);
  }
}

void timeKeyword(EsfActionFrame& f) {
  f.work->flags |= kEsfParseUnwind;
  MemberHeader* h = f.header;
  if (h == nullptr) return;
  h->flags |= kHeaderTimeGiven;
  if (h->hour > 23 || h->minute > 59 || h->second > 59) return badValue(f);
  readClock(f.env);
  // The day is compared with the clock below, which needs the full year here as well. A year that
  // is already expanded stays as it is.
  fullYear(h);
  const uint16_t* c = f.env->clock;
  // Later fields count only when the earlier ones are equal: at 14:30:00, a time of 14:45:10 is
  // ahead by its minute.
  const bool ahead = h->hour > c[kClockHour] || (h->hour == c[kClockHour] && h->minute > c[kClockMinute]) ||
                     (h->hour == c[kClockHour] && h->minute == c[kClockMinute] && h->second > c[kClockSecond]);
  if (ahead) f.work->readFlags |= kInputTimeAhead;
  // On another day, or before the DATE keyword, the member's end decides.
  if (h->month == c[kClockMonth] && h->day == c[kClockDay] && h->year == c[kClockYear] &&
      (f.work->readFlags & kInputTimeAhead)) {
    future(f, "TIME");
    f.work->readFlags &= static_cast<uint8_t>(~kInputTimeAhead);
  }
}

}  // namespace

namespace esf {
// The number and text actions fill the header, which the two keyword actions then check, so a
// value action has to run before its keyword action. The table needs room up to index 789.
void addDateTimeActions(EsfActionBody* table) {
  table[784] = dateKeyword;
  table[785] = timeKeyword;
  table[786] = dateNumbers;
  table[787] = dateText;
  table[788] = timeNumbers;
  table[789] = timeText;
}
}  // namespace esf

// Returns 0, kSplitMissing, or the code of a failed number conversion. Each word is stored as soon
// as it is read, so a failure can leave the first ones already changed.
extern "C" uint32_t VALSPLIT(const char* text, uint16_t length, char separator, uint16_t* words) {
  if (text == nullptr || words == nullptr) return kSplitMissing;
  uint16_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < length && text[pos] == ' ') ++pos;
  };
  for (int k = 0; k < 3; ++k) {
    skipBlanks();
    const uint16_t start = pos;
    while (pos < length && text[pos] != ' ' && text[pos] != separator) ++pos;
    if (pos == start) return kSplitMissing;
    // Leading zeros are removed before the conversion: 007 is passed on as 7. A part made up of
    // zeros skips the conversion and gives 0.
    uint16_t digits = start;
    while (digits < pos && text[digits] == '0') ++digits;
    uint32_t value = 0;
    if (digits < pos) {
      uint32_t code = 0;
      QYWPLC2D(text + digits, static_cast<uint16_t>(pos - digits), &value, &code);
      if (code != 0) return code;
    }
    words[k] = static_cast<uint16_t>(value);
    if (k < 2) {
      // Blanks may stand on either side of a separator, as in 7 / 4 / 99, but 7 4/99 fails because
      // the separator after 7 is missing.
      skipBlanks();
      if (pos >= length || text[pos] != separator) return kSplitMissing;
      ++pos;
    }
  }
  return 0;
}
