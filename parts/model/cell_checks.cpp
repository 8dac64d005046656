// Number texts of table cells and numeric ranges: the syntax check and the
// placing of the digits in a fixed-width display field.
#include <cstring>
#include <string>

#include "zvqcmn40.h"

namespace {

constexpr uint32_t kLongestText = 256;
constexpr uint32_t kWidestField = 20;

char separator() { return pNlsVars != nullptr && pNlsVars->achNationalChars[5] != 0 ? pNlsVars->achNationalChars[5] : '.'; }
bool isSign(char c) { return c == '+' || c == '-'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

extern "C" {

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
  if (text[end] == ' ' && isSign(text[end - 1])) {
    // A sign standing apart from its digits: the blanks between become zeros.
    while (text[end] == ' ') text[end++] = '0';
    while (text[end] != 0 && text[end] != ' ') ++end;
  }
  size_t after = end;
  while (text[after] == ' ') ++after;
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

uint32_t ValidateRangeLen(const char* text, uint32_t isSigned, uint32_t decimals, uint32_t length, char* output) {
  if (text == nullptr || output == nullptr || length == 0 || length > kWidestField ||
      (decimals != 0 && decimals + 1 >= length) || strnlen(text, kLongestText + 1) > kLongestText)
    return kRangeRefused;
  std::string field(length, '0');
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
    std::strncpy(output, text, length);
    return kRangeTooManyDigits;
  }
  uint32_t code = kRangeFormatted;
  if (fraction.size() > decimals) {
    if (decimals == 0) return kRangeFractionNotAllowed;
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

}  // extern "C"
