// Part-name rules: trimming, upper-casing and the single-byte character and length
// rules of each part kind.
#include <cctype>
#include <cstring>

#include "zvqcmn40.h"

namespace {

// Character-class masks.
constexpr uint32_t kUnderscore = 0x01, kSpecials = 0x02, kDigits = 0x04, kNational = 0x08, kHyphen = 0x10,
                   kWildcards = 0x20;

constexpr uint32_t kOptMapAlone = 0x4, kOptGroupNational = 0x8, kOptPrefix = 0x80, kOptBlankValid = 0x400,
                   kOptOnlyBlank = 0x8000, kOptShortItem = 0x10000, kOptShortApp = 0x20000;

bool charValid(unsigned char c, uint32_t mask) {
  if (c < 128 && std::isalpha(c)) return true;
  if ((mask & kUnderscore) && c == '_') return true;
  if ((mask & kSpecials) && (c == '#' || c == '$' || c == '@')) return true;
  if ((mask & kDigits) && c >= '0' && c <= '9') return true;
  if ((mask & kNational) && pNlsVars != nullptr && c != 0 && std::memchr(pNlsVars->achNationalChars, c, 3) != nullptr)
    return true;
  if ((mask & kHyphen) && c == '-') return true;
  if ((mask & kWildcards) && (c == '*' || c == '?')) return true;
  return false;
}

bool stringValid(const char* s, size_t n, uint32_t first, uint32_t other) {
  if (n == 0 || !charValid(static_cast<unsigned char>(s[0]), first)) return false;
  for (size_t i = 1; i < n; ++i)
    if (!charValid(static_cast<unsigned char>(s[i]), other)) return false;
  return true;
}

bool singleByte(const char* s) {
  for (; *s != 0; ++s)
    if (static_cast<unsigned char>(*s) >= 0x80 && NLS_IsChrDBCS1(s)) return false;
  return true;
}

struct KindRule {
  uint32_t kind;
  uint32_t first, other, longest;
};

// The rule of one kind under the options (the map kind has a rule of its own).
KindRule ruleOf(uint32_t kind, uint32_t options) {
  const bool item = options & kOptShortItem, app = options & kOptShortApp;
  switch (kind) {
    case 0x80000000u: return {kind, app ? kNational : 0, app ? 12u : 4u, app ? 8u : 7u};
    case 0x40000000u: return {kind, 8, item ? 12u : 29u, item ? 8u : 32u};
    case 0x20000000u: return {kind, (options & kOptGroupNational) ? 8u : 0u, (options & kOptGroupNational) ? 12u : 4u, 6};
    case 0x08000000u: case 0x00010000u: case 0x01000000u: return {kind, 8, 29, 18};
    case 0x04000000u: case 0x00400000u: return {kind, 8, 12, 8};
    case 0x02000000u: return {kind, 8, item ? 12u : 29u, item ? 8u : 18u};
    case 0x00800000u: return {kind, 0, 4, app ? 8u : 7u};
    default: return {0, 0, 0, 0};
  }
}

uint32_t mapRule(char* name, uint32_t kinds, uint32_t options) {
  char* blank = std::strchr(name, ' ');
  char* map = name;
  if (blank != nullptr) {
    char* rest = blank + 1;
    while (*rest == ' ') ++rest;
    std::memmove(blank + 1, rest, std::strlen(rest) + 1);
    if ((options & kOptPrefix) && std::strncmp(blank + 1, "QYW", 3) == 0) return 3;
    if (options & kOptMapAlone) return 7;
    map = blank + 1;
  } else if (kinds == 0x10000000u && !(options & kOptMapAlone)) {
    return 4;
  }
  if (!singleByte(name)) return 6;
  if (blank != nullptr) {
    size_t group = static_cast<size_t>(blank - name);
    if (std::strcmp(map, "") != 0 && std::strlen(map) == group && std::strncmp(name, map, group) == 0) return 6;
    uint32_t first = (options & kOptGroupNational) ? kNational : 0, other = (options & kOptGroupNational) ? 12 : 4;
    if (!stringValid(name, group, first, other)) return 6;
    if (group > 6) return 2;
  }
  size_t n = std::strlen(map);
  if (!stringValid(map, n, kNational, 12)) return 6;
  return n > 8 ? 2 : 0;
}

}  // namespace

extern "C" uint32_t CmnValidateMemberName(char* name, uint32_t kinds, uint32_t options) {
  if (name == nullptr) return 1;
  if (kinds == 0x8000u || kinds == 0x4000u) return 0;
  size_t n = std::strlen(name);
  size_t start = 0;
  while (start < n && name[start] == ' ') ++start;
  while (n > start && name[n - 1] == ' ') --n;
  std::memmove(name, name + start, n - start);
  name[n - start] = 0;
  for (char* p = name; *p != 0; ++p)
    if (static_cast<unsigned char>(*p) < 128) *p = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
  if (name[0] == 0) return (options & kOptBlankValid) ? 0 : 1;
  if ((options & kOptPrefix) && std::strncmp(name, "QYW", 3) == 0) return 3;
  if (options & kOptOnlyBlank) return 0;
  if ((kinds & 0x02000000u) && (kinds & 0x10000000u)) kinds = 0x02000000u;
  static const uint32_t kOrder[] = {0x80000000u, 0x40000000u, 0x20000000u, 0x10000000u, 0x08000000u, 0x00010000u,
                                    0x04000000u, 0x02000000u, 0x01000000u, 0x00800000u, 0x00400000u};
  uint32_t last = 0;
  const size_t length = std::strlen(name);
  for (uint32_t kind : kOrder) {
    if (!(kinds & kind)) continue;
    if (kind == 0x10000000u) {
      last = mapRule(name, kinds, options);
      if (last == 0 || last == 3 || last == 4 || last == 7) return last;
      continue;
    }
    KindRule rule = ruleOf(kind, options);
    // Names of double-byte characters are left to the full rules; here they fail.
    if (!singleByte(name) || !stringValid(name, length, rule.first, rule.other) ||
        (kind == 0x00800000u && name[length - 1] == '0')) {
      last = 6;
      continue;
    }
    if (length > rule.longest) {
      last = 2;
      continue;
    }
    return 0;
  }
  return last;
}
