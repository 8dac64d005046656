// Folding of process-logic text to upper case outside literals and comments.
#include <cstring>
#include <string>

#include "lib_list.h"
#include "zvqcmn40.h"

namespace {

// Upper-cases [from, to): double-byte letters too when `doubleByte` is set.
void upper(char* from, const char* to, bool doubleByte) {
  if (from >= to) return;
  std::string copy(from, static_cast<size_t>(to - from));
  NLS_StrUpper(copy.data(), doubleByte ? 1 : 0);
  std::memcpy(from, copy.data(), copy.size());  // folding keeps every character's width
}

// Bytes of the character at p, never reaching `end`.
size_t step(const char* p, const char* end) { return NLS_IsChrDBCS1(p) != 0 && p + 1 < end && p[1] != 0 ? 2 : 1; }

// The next character of `set` from p (double-byte aware), or null.
char* findAny(char* p, const char* end, const char* set) {
  while (p < end && *p != 0) {
    for (const char* s = set; *s != 0; ++s)  // the sets are a few bytes: no library call per byte
      if (*s == *p) return p;
    p += step(p, end);
  }
  return nullptr;
}

// After the next carriage return and the byte behind it, or null.
char* afterLineEnd(char* p, const char* end) {
  char* cr = findAny(p, end, "\r");
  if (cr == nullptr) return nullptr;
  return cr + 2 <= end ? cr + 2 : const_cast<char*>(end);
}

}  // namespace

extern "C" uint32_t CmnFoldStmtText(char* text, uint32_t length) {
  if (text == nullptr) return 0;
  const char* end = text + strnlen(text, length);
  char* p = text;
  char* stop = text;  // the text since the last stop is still to fold
  char quote = 0;
  while (p < end) {
    if (quote == 0) {
      char* hit = findAny(p, end, "\"'/;");
      if (hit == nullptr) {
        upper(stop, end, true);
        return 0;
      }
      upper(stop, hit, true);
      if (*hit == '"' || *hit == '\'') {
        if (hit + 1 < end && hit[1] == *hit) {  // an empty literal
          p = stop = hit + 2;
        } else {
          quote = *hit;
          p = stop = hit + 1;
        }
      } else if (*hit == '/' && !(hit + 1 < end && hit[1] == '*')) {
        p = stop = hit + 1;
      } else {  // a comment: to the end of the line
        char* next = afterLineEnd(hit + 1, end);
        if (next == nullptr) return 0;
        p = stop = next;
      }
      continue;
    }
    const char set[2] = {quote, 0};
    char* hit = findAny(p, end, set);
    if (hit == nullptr) {  // an unterminated literal: the rest is folded
      upper(stop, end, true);
      return 0;
    }
    if (quote == '\'') upper(stop, hit, false);
    if (hit + 1 < end && hit[1] == quote) {  // a doubled quote stays inside
      p = stop = hit + 2;
      continue;
    }
    quote = 0;
    p = stop = hit + 1;
  }
  return 0;
}
