// The straightforward fold of statement text, for comparison with
// CmnFoldStmtText: it finds each stop byte by byte and upper-cases each stretch
// between stops through NLS_StrUpper on a copy of its own. Shared by the tests
// and the statement-text fuzz target.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "zvqcmn40.h"

namespace fold_reference {

inline size_t stepOver(const char* p, const char* end) { return NLS_IsChrDBCS1(p) != 0 && p + 1 < end ? 2 : 1; }

inline char* findAny(char* p, const char* end, const char* set) {
  for (; p < end; p += stepOver(p, end))
    if (std::strchr(set, *p) != nullptr) return p;
  return nullptr;
}

inline void upperCopy(char* from, const char* to, bool doubleByte) {
  if (from >= to) return;
  std::string copy(from, static_cast<size_t>(to - from));
  NLS_StrUpper(copy.data(), doubleByte ? 1 : 0);
  std::memcpy(from, copy.data(), copy.size());
}

inline void referenceFold(char* text, uint32_t length) {
  const char* end = text + strnlen(text, length);
  char* p = text;
  char* stop = text;
  char quote = 0;
  while (p < end) {
    if (quote == 0) {
      char* hit = findAny(p, end, "\"'/;");
      if (hit == nullptr) return upperCopy(stop, end, true);
      upperCopy(stop, hit, true);
      if ((*hit == '"' || *hit == '\'') && hit + 1 < end && hit[1] == *hit) {
        p = stop = hit + 2;
      } else if (*hit == '"' || *hit == '\'') {
        quote = *hit;
        p = stop = hit + 1;
      } else if (*hit == '/' && !(hit + 1 < end && hit[1] == '*')) {
        p = stop = hit + 1;
      } else {
        char* cr = findAny(hit + 1, end, "\r");
        if (cr == nullptr) return;
        p = stop = cr + 2 <= end ? cr + 2 : const_cast<char*>(end);
      }
      continue;
    }
    const char set[2] = {quote, 0};
    char* hit = findAny(p, end, set);
    if (hit == nullptr) return upperCopy(stop, end, true);
    if (quote == '\'') upperCopy(stop, hit, false);
    if (hit + 1 < end && hit[1] == quote) {
      p = stop = hit + 2;
      continue;
    }
    quote = 0;
    p = stop = hit + 1;
  }
}

}  // namespace fold_reference
