// Dates, times and date edit masks.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "cmn_internal.h"

namespace cmn {
namespace {

// The masks of the predefined codes 1 to 17, two-digit year first.
constexpr const char* kPredefinedMasks[17][2] = {
    {"MM/DD/YY", "MM/DD/YYYY"}, {"MM-DD-YY", "MM-DD-YYYY"}, {"MM:DD:YY", "MM:DD:YYYY"},
    {"YY/MM/DD", "YYYY/MM/DD"}, {"YY-MM-DD", "YYYY-MM-DD"}, {"YY:MM:DD", "YYYY:MM:DD"},
    {"DD/MM/YY", "DD/MM/YYYY"}, {"DD-MM-YY", "DD-MM-YYYY"}, {"DD:MM:YY", "DD:MM:YYYY"},
    {"YY-DDD", "YYYY-DDD"},     {"YY:DDD", "YYYY:DDD"},     {"MM.DD.YY", "MM.DD.YYYY"},
    {"YY.MM.DD", "YYYY.MM.DD"}, {"DD.MM.YY", "DD.MM.YYYY"}, {"YY.DDD", "YYYY.DDD"},
    {"SYSGREGRN", "SYSGREGRN"}, {"SYSJULIAN", "SYSJULIAN"},
};
// Codes start at 1 and QYWSUB71 indexes the table with code - 1, so this must equal the number of
// rows above. Raising it without adding a row would read past the table.
constexpr uint32_t kHighestMaskCode = 17;

// These are the rows that count days through the year: 10, 11 and 15 hold DDD and 17 is SYSJULIAN.
// Reordering the table means changing this test too.
bool isJulianCode(uint32_t code) { return code == 10 || code == 11 || code == 15 || code == 17; }

// Offsets of the fields in the date-time text "HHMMSSmmddYYYY".
enum : int { kHourAt = 0, kMinuteAt = 2, kSecondAt = 4, kMonthAt = 6, kDayAt = 8, kYearAt = 10, kYear2At = 12 };

// Chooses the yearForm that QYWSUB71 takes: 2 for a four-digit year, 1 for two digits. Length 8
// depends on the calendar, since YYYY-DDD fills 8 characters while MM/DD/YYYY needs 10, so a
// Gregorian mask falls back to MM/DD/YY.
uint16_t yearFormFor(uint16_t context, uint16_t itemLength, bool julian) {
  if (context == kMaskContextRecord) {
    if (itemLength == 10) return 2;
    if (itemLength == 8) return julian ? 2 : 1;
    return 1;
  }
  if (itemLength >= 10) return 2;
  if (itemLength >= 8) return julian ? 2 : 1;
  return 1;
}

// Reads a free-form mask; false when it is invalid.
bool classifyFreeForm(const char* mask, bool* julian, bool* fourDigitYear) {
  bool seenD = false, seenM = false, seenY = false;
  size_t length = std::strlen(mask);
  size_t pos = 0;
  for (;;) {
    // Two characters must remain for a field, which also refuses an empty mask. It keeps the look
    // at mask[pos + 2] within the string, where it may find the terminator.
    if (length - pos < 2) return false;
    char c = mask[pos];
    size_t take = 2;
    if (c != 'D' && c != 'M' && c != 'Y') return false;
    if (mask[pos + 1] != c) return false;
    if (c == 'D') {
      if (seenD) return false;
      if (mask[pos + 2] == 'D') {
        // A day of the year excludes a month. This catches MM before DDD, and the M branch catches
        // the reverse order.
        if (seenM) return false;
        *julian = true;
        take = 3;
      }
      seenD = true;
    } else if (c == 'M') {
      if (seenM || *julian) return false;
      seenM = true;
    } else {
      if (seenY) return false;
      if (mask[pos + 2] == 'Y') {
        // Two or four Y are accepted, three are not.
        if (mask[pos + 3] != 'Y') return false;
        *fourDigitYear = true;
        take = 4;
      }
      seenY = true;
    }
    pos += take;
    if (mask[pos] == '\0') break;
    // A single character left over is a separator with no field after it, as in "MM/DD/YY/".
    if (length - pos == 1) return false;
    // One separator must stand between fields, so "YYYYDDD" fails at its first D. Separators need
    // not match: "MM/DD-YY" passes.
    if (std::strchr("DMY0123456789", mask[pos]) != nullptr) return false;
    ++pos;
  }
  return seenD && seenY && (seenM || *julian);
}

}  // namespace

ClockState& clockState() {
  static ClockState state;
  return state;
}

}  // namespace cmn

extern "C" {

// The buffer receives fourteen characters and a terminator. A clock function set in clockState()
// replaces the system clock.
uint32_t CmnGetDateTime(char* buffer) {
  if (buffer == nullptr) return 0;
  time_t now = cmn::clockState().now != nullptr ? cmn::clockState().now() : std::time(nullptr);
  // The import asks for every DATE and TIME keyword: within one second the text
  // is the same, and the local-time conversion and formatting are the cost.
  thread_local struct {
    time_t at = 0;
    // A separate flag is needed because 0 is itself a valid time. Each thread has its own copy, so
    // no lock is taken.
    bool set = false;
    char text[kCmnDateTimeBytes];
  } last;
  if (last.set && last.at == now) {
    std::memcpy(buffer, last.text, kCmnDateTimeBytes);
    return 0;
  }
  struct tm local {};
  // strftime returns the count without the terminator, or 0 when the text does not fit, as with a
  // five-digit year. The fallback reads as midnight on 1 January 1970, and it is remembered for
  // that second like any other text.
  if (localtime_r(&now, &local) == nullptr ||
      std::strftime(buffer, kCmnDateTimeBytes, "%H%M%S%m%d%Y", &local) != kCmnDateTimeBytes - 1)
    std::memcpy(buffer, "00000001011970", kCmnDateTimeBytes);
  std::memcpy(last.text, buffer, kCmnDateTimeBytes);
  last.at = now;
  last.set = true;
  return 0;
}

// Form 1 gives hours and minutes, form 3 adds seconds, and other forms leave an empty string. With
// ":" and a text starting "134507", they give "13:45" and "13:45:07". The caller's buffer must
// hold the digits, the separators and a terminator.
char* CmnCvtTime(char* out, const char* dateTime, uint32_t form, const char* separator) {
  using namespace cmn;
  if (out == nullptr) return out;
  out[0] = '\0';
  if (dateTime == nullptr || separator == nullptr) return out;
  if (form == 1)
    std::sprintf(out, "%2.2s%s%2.2s", dateTime + kHourAt, separator, dateTime + kMinuteAt);
  else if (form == 3)
    std::sprintf(out, "%2.2s%s%2.2s%s%2.2s", dateTime + kHourAt, separator, dateTime + kMinuteAt, separator,
                 dateTime + kSecondAt);
  return out;
}

// Forms 0 to 2 order the date as month-day-year, day-month-year and year-month-day with two year
// digits; 3 to 5 repeat those orders with four. For 9 March 2024 and "/", form 2 gives "24/03/09"
// and form 5 "2024/03/09".
char* CmnCvtDate(char* out, const char* dateTime, uint32_t form, const char* separator) {
  using namespace cmn;
  if (out == nullptr) return out;
  out[0] = '\0';
  if (dateTime == nullptr || separator == nullptr) return out;
  const char* m = dateTime + kMonthAt;
  const char* d = dateTime + kDayAt;
  const char* y4 = dateTime + kYearAt;
  const char* y2 = dateTime + kYear2At;
  const char* sep = separator;
  switch (form) {
    case 0: std::sprintf(out, "%2.2s%s%2.2s%s%2.2s", m, sep, d, sep, y2); break;
    case 1: std::sprintf(out, "%2.2s%s%2.2s%s%2.2s", d, sep, m, sep, y2); break;
    case 2: std::sprintf(out, "%2.2s%s%2.2s%s%2.2s", y2, sep, m, sep, d); break;
    case 3: std::sprintf(out, "%2.2s%s%2.2s%s%4.4s", m, sep, d, sep, y4); break;
    case 4: std::sprintf(out, "%2.2s%s%2.2s%s%4.4s", d, sep, m, sep, y4); break;
    case 5: std::sprintf(out, "%4.4s%s%2.2s%s%2.2s", y4, sep, m, sep, d); break;
    default: break;
  }
  return out;
}

// Code 0 means no mask and succeeds with an empty text; a code above 17 also empties it but
// returns 1. The longest mask needs 11 bytes in out. Code 10 with yearForm 2 gives "YYYY-DDD".
void QYWSUB71(uint16_t code, char* out, uint16_t yearForm, uint16_t* returnCode) {
  if (returnCode != nullptr) *returnCode = 0;
  if (out == nullptr) return;
  out[0] = '\0';
  if (code == 0) return;
  if (code > cmn::kHighestMaskCode) {
    if (returnCode != nullptr) *returnCode = 1;
    return;
  }
  std::strcpy(out, cmn::kPredefinedMasks[code - 1][yearForm == 2 ? 1 : 0]);
}

// Checks a mask against its item and rewrites it in place: trimmed, upper-cased, and with a
// predefined code replaced by its mask. The buffer therefore needs maskLength + 1 bytes, and at
// least 11 when codes are allowed. Modes other than kMaskModeCheck test only kind and length.
void QYWSUB70(char* mask, uint16_t maskLength, uint16_t context, uint16_t kind, uint16_t itemLength,
              uint16_t codesAllowed, uint16_t mode, uint16_t* result) {
  using namespace cmn;
  uint16_t r = kMaskValid;
  size_t first = 0, last = 0;
  if (mask == nullptr) {
    if (result != nullptr) *result = r;
    return;
  }
  if (mode == kMaskModeCheck) {
    size_t end = strnlen(mask, maskLength);
    first = 0;
    while (first < end && mask[first] == ' ') ++first;
    // A blank mask is valid for an item of any kind or length, so this exit comes before those
    // tests.
    if (first == end) {
      mask[0] = '\0';
      if (result != nullptr) *result = r;
      return;
    }
    last = end - 1;
    while (mask[last] == ' ') --last;
  }
  if (kind == kMaskKindOther) {
    r = kMaskWrongKind;
  } else if (context == kMaskContextRecord) {
    if (itemLength != 6 && itemLength != 8 && itemLength != 10) r = kMaskWrongLength;
  } else if ((kind == kMaskKindNumeric && itemLength < 5) || (kind == kMaskKindCharacter && itemLength < 6)) {
    r = kMaskWrongLength;
  }
  // Leaving here keeps the mask as it was passed. In the other modes first and last were never
  // set, so the trimming below must not run.
  if (r != kMaskValid || mode != kMaskModeCheck) {
    if (result != nullptr) *result = r;
    return;
  }
  size_t trimmed = last - first + 1;
  std::memmove(mask, mask + first, trimmed);
  mask[trimmed] = '\0';
  NLS_StrUpper(mask, 0);

  bool julian = false, fourDigitYear = false, valid = true;
  if (std::strcmp(mask, "SYSGREGRN") == 0 || std::strcmp(mask, "SYSJULIAN") == 0) {
    julian = mask[3] == 'J';
    fourDigitYear = yearFormFor(context, itemLength, julian) == 2;
  } else if (std::isdigit(static_cast<unsigned char>(mask[0]))) {
    valid = codesAllowed != 0 && trimmed <= 2 && std::isdigit(static_cast<unsigned char>(mask[trimmed - 1]));
    if (valid) {
      uint32_t code = 0, ignored = 0;
      QYWPLC2D(mask, static_cast<uint16_t>(trimmed), &code, &ignored);
      julian = isJulianCode(code);
      uint16_t form = yearFormFor(context, itemLength, julian);
      uint16_t rc = 0;
      // The expansion overwrites the digits in mask. For an item of length 8, "10" becomes
      // "YYYY-DDD" and "1" becomes "MM/DD/YY".
      QYWSUB71(static_cast<uint16_t>(code), mask, form, &rc);
      valid = rc == 0;
      fourDigitYear = form == 2;
    }
  } else {
    valid = classifyFreeForm(mask, &julian, &fourDigitYear);
  }
  if (!valid) {
    if (result != nullptr) *result = kMaskInvalid;
    return;
  }
  // Widths of the displayed date: YY-DDD 6, YYYY-DDD or MM/DD/YY 8, MM/DD/YYYY 10.
  int display = julian ? (fourDigitYear ? 8 : 6) : (fourDigitYear ? 10 : 8);
  // A numeric map item is measured without separators, one in a Julian mask and two in a Gregorian
  // one, so MM/DD/YYYY needs 8.
  if (context == kMaskContextMap && kind == kMaskKindNumeric) display -= julian ? 1 : 2;
  // A record item must match the width exactly; elsewhere a longer item will do. The rewritten
  // mask stays in the buffer even when the length is wrong.
  bool fits = context == kMaskContextRecord ? itemLength == display : itemLength >= display;
  if (result != nullptr) *result = fits ? kMaskValid : kMaskWrongLength;
}

uint32_t CmnValidateDateEditMask(char* mask, uint32_t context, uint32_t kind, uint32_t itemLength,
                                 uint32_t codesAllowed, uint32_t mode) {
  if (mask == nullptr) return kMaskValid;
  uint16_t result = kMaskValid;
  size_t length = std::strlen(mask);
  // Lengths are capped before narrowing to 16 bits. Without the cap an itemLength of 65546 would
  // arrive as 10 and pass as a short item.
  QYWSUB70(mask, static_cast<uint16_t>(length > 0xFFFF ? 0xFFFF : length), static_cast<uint16_t>(context),
           static_cast<uint16_t>(kind), static_cast<uint16_t>(itemLength > 0xFFFF ? 0xFFFF : itemLength),
           static_cast<uint16_t>(codesAllowed != 0), static_cast<uint16_t>(mode), &result);
  return result;
}

}  // extern "C"
