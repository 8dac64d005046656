// Number texts of table cells and numeric ranges: the syntax check and the
// placing of the digits in a fixed-width display field.
#include <cstring>
#include <new>
#include <string>

#include "bytes.h"
#include "zvqcmn40.h"

namespace {

constexpr uint32_t kLongestText = 256;
constexpr uint32_t kWidestField = 20;
constexpr uint32_t kWidestCell = 256;

// Item types of table columns.
enum : uint32_t {
  kBin = 0, kCha = 1, kDbcs = 2, kHex = 3, kMix = 4, kNum = 5, kNumc = 6, kPack = 7, kPacf = 8, kUnicode = 9,
};
// The range test relies on kNum to kPacf being consecutive; kBin lies apart from them.
bool isNumeric(uint32_t type) { return type == kBin || (type >= kNum && type <= kPacf); }

// The upper half of a range result tells which of the two texts it concerns, the lower half holds
// the code itself. A caller interested only in the code masks with 0xFFFF.
constexpr uint32_t kFirstValue = 1u << 16, kSecondValue = 2u << 16;

char separator() { return pNlsVars != nullptr && pNlsVars->achNationalChars[5] != 0 ? pNlsVars->achNationalChars[5] : '.'; }
bool isSign(char c) { return c == '+' || c == '-'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
bool startsWithSign(const char* s) { return isSign(s[0]); }
bool isBlankText(const char* s) { return pNlsVars != nullptr ? NLS_IsStrBlank2(pNlsVars, s) != 0 : s[strspn(s, " ")] == 0; }

// The text cell types: the fill, the text laid over its front, and the byte form
// the type demands when double-byte support is on.
uint32_t textCell(uint32_t type, uint32_t width, const char* text, std::string& field) {
  const NlsVars* nls = pNlsVars;
  field.assign(width, ' ');
  if (type == kDbcs && nls != nullptr) {
    // Fills in pairs, so an odd width keeps one single-byte blank at the end.
    for (uint32_t i = 0; i + 1 < width; i += 2) bytes::wr16(&field[i], nls->usDbcsBlank);
  }
  if (isBlankText(text)) return kCellValid;
  const size_t n = std::strlen(text);
  // A text longer than the column is cut and not refused: "ABCDEF" in a width of 4 gives "ABCD".
  field.replace(0, n < width ? n : width, text, n < width ? n : width);
  if (nls == nullptr || nls->fDbcs == 0) return kCellValid;
  // The form is taken from the whole field, so the fill behind the text counts as well.
  const uint32_t form = NLS_QueryStr2(nls, field.c_str(), nullptr);
  if (type == kCha && form != 1) return kCellDoubleByteInCha;
  if (type == kDbcs && form != 2) return kCellNotDoubleByte;
  return kCellValid;
}

// Blank text gives all zeros. Otherwise the outer blanks go and the first width characters must be
// hex digits: with a width of 4, " 1A2F " is stored as "1A2F", while "1A2" is refused.
uint32_t hexCell(uint32_t width, const char* text, std::string& field) {
  field.assign(width, '0');
  if (isBlankText(text)) return kCellValid;
  std::string trimmed(text);
  trimmed.erase(0, trimmed.find_first_not_of(' '));
  trimmed.erase(trimmed.find_last_not_of(' ') + 1);
  // Every position of the column must be given: a shorter text leaves a hole.
  if (trimmed.size() < width) return kCellNotHex;
  for (uint32_t i = 0; i < width; ++i)
    if (!isHexDigit(trimmed[i])) return kCellNotHex;
  field.replace(0, width, trimmed, 0, width);
  return kCellValid;
}

// Sends one number through the range check as both low and high, always as signed, so the first
// position belongs to the sign. With width 5, no decimals and '.' as separator, "12.5" is first
// refused for its fraction, then retried as "12", formatted as "+0012" and stored as " 0012".
uint32_t numericCell(uint32_t width, uint32_t decimals, const char* text, std::string& field) {
  field.assign(width, '0');
  std::string value(text);
  for (;;) {
    // Both buffers take the formatted field in place.
    std::string low = value, high = value;
    // The check rewrites its texts in place, so each buffer has room for the longest text as well
    // as the widest field and its ending zero.
    low.resize(kLongestText + kWidestField + 1, 0);
    high.resize(kLongestText + kWidestField + 1, 0);
    const uint32_t result = DteValidateRangeStrings(low.data(), high.data(), decimals, 1, width);
    const uint32_t code = result & 0xFFFFu;
    if (code == kNumberBadCharacter) return kCellNotNumber;
    if (code == kRangeTooManyDigits) return kCellTooManyDigits;
    if (code == kRangeRefused) return kCellRefused;
    if (code == kRangeFractionNotAllowed) {
      const size_t at = value.find(separator());
      if (at == std::string::npos) return kCellNotNumber;
      // The shortened text has no separator left, so there is at most one retry.
      value.resize(at);
      continue;
    }
    if (code == kRangeFormatted || code == kRangeFractionCut) field.assign(low.c_str(), width);
    break;
  }
  // Only a minus is shown; a plus or a filling zero in the sign position becomes a blank.
  if (field[0] != '-') field[0] = ' ';
  return kCellValid;
}

}  // namespace

extern "C" {

// Normalizes the text in place before checking it: leading and trailing blanks go, and blank text
// becomes "0". The buffer therefore needs at least two bytes even for an empty text.
uint32_t CheckNumber(char* text, uint32_t fractionAllowed) {
  if (text == nullptr || strnlen(text, kLongestText + 1) > kLongestText) return kNumberBadCharacter;
  size_t start = 0;
  while (text[start] == ' ') ++start;
  if (text[start] == 0) {
    std::strcpy(text, "0");
    return kNumberWasBlank;
  }
  size_t end = start;
  while (text[end] != 0 && text[end] != ' ') ++end;
  // For example, "-  12" becomes "-0012", which then passes as one number.
  if (text[end] == ' ' && isSign(text[end - 1])) {
    // A sign standing apart from its digits: the blanks between become zeros.
    while (text[end] == ' ') text[end++] = '0';
    while (text[end] != 0 && text[end] != ' ') ++end;
  }
  size_t after = end;
  while (text[after] == ' ') ++after;
  // Blanks followed by more text stay, and the loop below refuses them: "1 2" is a bad character,
  // not 12.
  if (text[after] == 0) text[end] = 0;
  std::memmove(text, text + start, std::strlen(text + start) + 1);
  const char sep = separator();
  bool seenSeparator = false;
  for (size_t i = 0; text[i] != 0; ++i) {
    char c = text[i];
    if (isSign(c)) {
      if (i != 0) return kNumberBadCharacter;
    } else if (c == sep) {
      if (seenSeparator) return kNumberBadCharacter;
      seenSeparator = true;
      if (text[i + 1] == 0 && fractionAllowed == 0) return kNumberTrailingSeparator;
    } else if (!isDigit(c)) {
      return kNumberBadCharacter;
    }
  }
  return kNumberValid;
}

// Lays out a number that CheckNumber has already accepted; it does not look for stray characters
// itself. The output needs length + 1 bytes. With length 6, 2 decimals, signed and '.' as
// separator, "1.5" becomes "+01.50": integer digits align right against the separator, fraction
// digits left behind it, and zeros fill the rest.
uint32_t ValidateRangeLen(const char* text, uint32_t isSigned, uint32_t decimals, uint32_t length, char* output) {
  if (text == nullptr || output == nullptr || length == 0 || length > kWidestField ||
      (decimals != 0 && decimals + 1 >= length) || strnlen(text, kLongestText + 1) > kLongestText)
    return kRangeRefused;
  std::string field(length, '0');
  // Counts the positions for integer digits. The check above leaves at least 1 here, so taking one
  // off for the sign cannot wrap below 0.
  uint32_t room = decimals != 0 ? length - decimals - 1 : length;
  const char* p = text;
  if (isSign(*p)) {
    field[0] = *p++;
    --room;
  } else if (isSigned != 0) {
    field[0] = '+';
    --room;
  }
  while (*p == '0') ++p;
  const char sep = separator();
  const char* dot = std::strchr(p, sep);
  std::string integer = dot != nullptr ? std::string(p, dot) : std::string(p);
  while (!integer.empty() && integer.back() == ' ') integer.pop_back();
  std::string fraction;
  if (dot != nullptr) {
    fraction = dot + 1;
    while (!fraction.empty() && fraction.back() == ' ') fraction.pop_back();
  }
  if (integer.size() > room) {
    // The output now holds the start of the raw text and not a formatted field, so callers look at
    // the code before they use it.
    std::strncpy(output, text, length);
    return kRangeTooManyDigits;
  }
  uint32_t code = kRangeFormatted;
  if (fraction.size() > decimals) {
    if (decimals == 0) return kRangeFractionNotAllowed;
    // Surplus decimals are dropped without rounding: 1.239 with 2 decimals gives 1.23.
    fraction.resize(decimals);
    code = kRangeFractionCut;
  }
  if (decimals == 0) {
    field.replace(length - integer.size(), integer.size(), integer);
  } else {
    size_t at = length - decimals - 1;
    field[at] = sep;
    field.replace(at - integer.size(), integer.size(), integer);
    field.replace(at + 1, fraction.size(), fraction);
  }
  std::memcpy(output, field.data(), length);
  output[length] = 0;
  return code;
}

// Checks and formats both texts in place, each needing length + 1 bytes. It does not compare the
// two values with each other.
uint32_t DteValidateRangeStrings(char* low, char* high, uint32_t decimals, uint32_t isSigned, uint32_t length) {
  if (low == nullptr || high == nullptr || length == 0 || length > kWidestField ||
      (decimals != 0 && decimals + 1 >= length))
    return kFirstValue | kRangeRefused;
  uint32_t lowCode = CheckNumber(low, decimals);
  uint32_t highCode = kNumberValid;
  if (lowCode == kNumberValid || lowCode == kNumberWasBlank) highCode = CheckNumber(high, decimals);
  if (lowCode == kNumberWasBlank && highCode == kNumberWasBlank) return kFirstValue | kNumberWasBlank;
  // One blank text beside a filled one counts as zero, since CheckNumber has already written "0"
  // in its place.
  if (lowCode == kNumberWasBlank) lowCode = kNumberValid;
  if (highCode == kNumberWasBlank) highCode = kNumberValid;
  if (lowCode != kNumberValid) return kFirstValue | lowCode;
  if (highCode != kNumberValid) return kSecondValue | highCode;
  if (isSigned == 0 && (startsWithSign(low) || startsWithSign(high)))
    return (startsWithSign(low) ? kFirstValue : kSecondValue) | kRangeSignNotAllowed;
  char field[kWidestField + 1];
  const uint32_t lowRange = ValidateRangeLen(low, isSigned, decimals, length, field);
  if (lowRange != kRangeFormatted && lowRange != kRangeFractionCut) return kFirstValue | lowRange;
  // The low text is replaced before the high one is formatted, so a refusal of the high text
  // leaves the low one already changed.
  std::memcpy(low, field, length + 1);
  const uint32_t highRange = ValidateRangeLen(high, isSigned, decimals, length, field);
  if (highRange == kRangeFormatted || highRange == kRangeFractionCut) std::memcpy(high, field, length + 1);
  if (lowRange == kRangeFractionCut) return kFirstValue | kRangeFractionCut;
  return highRange == kRangeFormatted ? kRangeFormatted : kSecondValue | highRange;
}

// Chooses the check by item type. The output receives exactly width bytes, without an ending zero,
// and only when the result is kCellValid. The input text itself may be upper-cased in place.
uint32_t ProcessCellData(uint32_t type, uint32_t width, uint32_t decimals, char* output, uint32_t upperCase,
                         char* text) {
  if (output == nullptr || text == nullptr || width == 0 || width > kWidestCell ||
      strnlen(text, kLongestText + 1) > kLongestText || type > kUnicode || (isNumeric(type) && width > kWidestField))
    return kCellRefused;
  if (upperCase != 0 && type != kDbcs) NLS_StrUpper2(pNlsVars, text, 0);
  if (type == kMix && NLS_StrLenSOSI2(pNlsVars, text) > width) return kCellMixTooLong;
  // The strings may run out of memory, and the exception must not leave a function with C linkage,
  // so it becomes kCellRefused.
  try {
    std::string field;
    uint32_t code;
    if (type == kHex)
      code = hexCell(width, text, field);
    else if (isNumeric(type))
      code = numericCell(width, decimals, text, field);
    else
      code = textCell(type, width, text, field);
    if (code == kCellValid) std::memcpy(output, field.data(), width);
    return code;
  } catch (const std::bad_alloc&) {
    return kCellRefused;
  }
}

}  // extern "C"
