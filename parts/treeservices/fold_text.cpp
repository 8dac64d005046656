// Folding of process-logic text to upper case outside literals and comments.
//
// The result is byte for byte what the library's string upper-casing
// (NLS_StrUpper on each stretch between stops) makes of the text in the
// current locale. That walk decodes every character through the C library
// (at most MB_LEN_MAX bytes of the stretch, a fresh conversion state each
// time) and writes its upper case back only where it keeps the width. Here
// the library's step on each byte value is taken once into a table, with what
// the walk needs to know of the byte; only a byte that may begin a character
// of several bytes in the locale's encoding is stepped one character at a time.
#include <langinfo.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstring>
#include <cwchar>

#include "cmn_internal.h"
#include "lib_list.h"
#include "zvqcmn40.h"

namespace {

using u8 = unsigned char;

// What ends a stretch: bits of FoldTables::stops.
enum : uint8_t {
  kStopOutside = 1,  // '"', '\'', '/' and ';' outside a literal
  kStopLineEnd = 2,  // the carriage return that ends a comment
};

// The tables of one locale and one national-language record. They are derived
// data checked against their key on every call, so a change of locale or of
// the record rebuilds them and a second run in one process needs no reset.
struct FoldTables {
  // Key: the locale's character-type name and the record's fields read here.
  // A name longer than the field is never kept, so such a locale builds its
  // tables on every call.
  char localeName[128] = {};
  uint32_t dbcs = 0;
  uint8_t leadRanges[20] = {};
  uint16_t dbcsLower[26] = {};
  bool built = false;

  u8 upper[256] = {};     // the library's case step on the byte alone
  bool whole[256] = {};   // the byte is a character, or no character, whatever follows
  bool lead[256] = {};    // a double-byte lead byte of the record
  bool lowerLead[256] = {};  // the first byte of a double-byte lower-case letter
  uint8_t stops[256] = {};
  bool anyLead = false;
  // No case step turns a lead byte into another byte or another byte into one,
  // so the double-byte table step can walk with the single-byte one.
  bool leadStable = true;
};

void buildLocale(FoldTables& t) {
  for (int b = 1; b < 256; ++b) {
    char probe[2] = {static_cast<char>(b), 0};
    // The library's step on the byte with nothing after it: exactly what it
    // does with a byte that ends a stretch.
    NLS_ChrUpper2(cmn::nlsVars(), probe, 0);
    t.upper[b] = static_cast<u8>(probe[0]);
    // The library decodes one character from each position with a fresh
    // state. A byte that already is a character, or already is an encoding
    // error, is read alone whatever follows it, so its table entry holds
    // anywhere it starts a character.
    std::mbstate_t state{};
    wchar_t wc = 0;
    size_t n = std::mbrtowc(&wc, probe, 1, &state);
    t.whole[b] = n == 1 || n == static_cast<size_t>(-1);
  }
}

void buildRecord(FoldTables& t, const NlsVars* v) {
  t.anyLead = false;
  for (int b = 0; b < 256; ++b) {
    const char c = static_cast<char>(b);
    t.lead[b] = b != 0 && NLS_IsChrDBCS12(v, &c) != 0;
    t.anyLead = t.anyLead || t.lead[b];
    t.lowerLead[b] = false;
    t.stops[b] = 0;
  }
  for (uint16_t code : v->ausDbcsLower)
    if (code != 0) t.lowerLead[code >> 8] = true;
  for (u8 c : {'"', '\'', '/', ';'}) t.stops[c] |= kStopOutside;
  t.stops[static_cast<u8>('\r')] |= kStopLineEnd;
}

const FoldTables& tablesFor(const NlsVars* v) {
  thread_local FoldTables t;
  const char* name = nl_langinfo(_NL_LOCALE_NAME(LC_CTYPE));
  if (name == nullptr) name = "";
  const bool localeSame = t.built && std::strcmp(t.localeName, name) == 0;
  const bool recordSame = t.built && t.dbcs == v->fDbcs &&
                          std::memcmp(t.leadRanges, v->achLeadByteRanges, sizeof t.leadRanges) == 0 &&
                          std::memcmp(t.dbcsLower, v->ausDbcsLower, sizeof t.dbcsLower) == 0;
  if (localeSame && recordSame) return t;
  if (!localeSame) {
    const size_t n = strnlen(name, sizeof t.localeName);
    if (n < sizeof t.localeName)
      std::memcpy(t.localeName, name, n + 1);
    else
      t.localeName[0] = 0;  // "" is no locale's name
    buildLocale(t);
  }
  if (!recordSame) {
    t.dbcs = v->fDbcs;
    std::memcpy(t.leadRanges, v->achLeadByteRanges, sizeof t.leadRanges);
    std::memcpy(t.dbcsLower, v->ausDbcsLower, sizeof t.dbcsLower);
    buildRecord(t, v);
  }
  t.leadStable = true;
  for (int b = 1; b < 256; ++b)
    if (t.lead[b] != t.lead[t.upper[b]]) t.leadStable = false;
  t.built = true;
  return t;
}

// The double-byte table step over [p, end), walking as the library does.
void upperPairs(const FoldTables& t, const NlsVars* v, char* p, const char* end) {
  while (p < end) {
    const u8 b = static_cast<u8>(*p);
    if (t.lead[b] && p + 1 < end) {
      if (t.lowerLead[b]) NLS_ChrUpper2(v, p, 1);
      p += 2;
    } else {
      ++p;
    }
  }
}

// The library's step on a character that may be longer than a byte, at p in
// a stretch that ends at `to`; returns the bytes it takes. Only reached for a
// byte that is not a double-byte pair's lead byte here, so the library steps
// the copy with its character decoder as it would step the stretch.
size_t upperLong(const NlsVars* v, char* p, const char* to) {
  const size_t avail = std::min<size_t>(MB_LEN_MAX, static_cast<size_t>(to - p));
  std::mbstate_t state{};
  wchar_t wc = 0;
  size_t n = std::mbrtowc(&wc, p, avail, &state);
  if (n == 0 || n > avail) n = 1;  // an error or a character cut by the stretch's end: left as it is
  char one[MB_LEN_MAX + 1] = {};
  std::memcpy(one, p, n);
  NLS_ChrUpper2(v, one, 0);
  std::memcpy(p, one, n);
  return n;
}

// Upper-cases [from, to) as NLS_StrUpper does on a copy of it that ends
// there: double-byte letters too when `doubleByte` is set. Folding keeps every
// character's width.
void upper(const FoldTables& t, const NlsVars* v, char* from, char* to, bool doubleByte) {
  char* p = from;
  if (v->fDbcs == 0) {  // no pairs: each character is a byte, or one the library steps
    while (p < to) {
      const u8 b = static_cast<u8>(*p);
      if (t.whole[b] || p + 1 == to) {
        *p = static_cast<char>(t.upper[b]);
        ++p;
      } else {
        p += upperLong(v, p, to);
      }
    }
    return;
  }
  // The library upper-cases the single-byte characters, passing pairs over,
  // and then walks the stretch again for the double-byte table step. While
  // the two walks meet the same pairs, the table step is taken on the first;
  // from a longer character on (its bytes may be lead bytes to the second
  // walk) it is taken on a walk of its own.
  const bool tableStep = doubleByte;
  char* pairsFrom = tableStep && t.leadStable ? nullptr : from;
  while (p < to) {
    const u8 b = static_cast<u8>(*p);
    if (t.lead[b] && p + 1 < to) {
      if (pairsFrom == nullptr && t.lowerLead[b]) NLS_ChrUpper2(v, p, 1);
      p += 2;
    } else if (t.whole[b] || p + 1 == to) {
      *p = static_cast<char>(t.upper[b]);
      ++p;
    } else {
      if (pairsFrom == nullptr) pairsFrom = p;
      p += upperLong(v, p, to);
    }
  }
  if (tableStep && pairsFrom != nullptr) upperPairs(t, v, pairsFrom, to);
}

// The next byte from p whose stop bits meet `mask` (a lead byte's pair is
// passed over whole), or null.
char* findStop(const FoldTables& t, char* p, const char* end, uint8_t mask) {
  if (!t.anyLead) {
    while (p < end && (t.stops[static_cast<u8>(*p)] & mask) == 0) ++p;
  } else {
    while (p < end) {
      const u8 b = static_cast<u8>(*p);
      if ((t.stops[b] & mask) != 0) break;
      p += t.lead[b] && p + 1 < end ? 2 : 1;
    }
  }
  return p < end ? p : nullptr;
}

// The next `quote` from p (a lead byte's pair is passed over whole), or null.
char* findQuote(const FoldTables& t, char* p, const char* end, char quote) {
  if (!t.anyLead) return p < end ? static_cast<char*>(std::memchr(p, quote, static_cast<size_t>(end - p))) : nullptr;
  while (p < end) {
    if (*p == quote) return p;
    p += t.lead[static_cast<u8>(*p)] && p + 1 < end ? 2 : 1;
  }
  return nullptr;
}

}  // namespace

extern "C" uint32_t CmnFoldStmtText(char* text, uint32_t length) {
  if (text == nullptr) return 0;
  const NlsVars* v = cmn::nlsVars();
  const FoldTables& t = tablesFor(v);
  char* const end = text + strnlen(text, length);
  char* p = text;
  char* stop = text;  // the text since the last stop is still to fold
  char quote = 0;
  while (p < end) {
    if (quote == 0) {
      char* hit = findStop(t, p, end, kStopOutside);
      if (hit == nullptr) {
        upper(t, v, stop, end, true);
        return 0;
      }
      upper(t, v, stop, hit, true);
      if (*hit == '"' || *hit == '\'') {
        if (hit + 1 < end && hit[1] == *hit) {  // an empty literal
          p = stop = hit + 2;
        } else {
          quote = *hit;
          p = stop = hit + 1;
        }
      } else if (*hit == '/' && !(hit + 1 < end && hit[1] == '*')) {
        p = stop = hit + 1;
      } else {  // a comment, or what follows a statement's end: to the line end and the byte after it
        char* cr = findStop(t, hit + 1, end, kStopLineEnd);
        if (cr == nullptr) return 0;
        p = stop = cr + 2 <= end ? cr + 2 : end;
      }
      continue;
    }
    char* hit = findQuote(t, p, end, quote);
    if (hit == nullptr) {  // an unterminated literal: the rest is folded
      upper(t, v, stop, end, true);
      return 0;
    }
    if (quote == '\'') upper(t, v, stop, hit, false);
    if (hit + 1 < end && hit[1] == quote) {  // a doubled quote stays inside
      p = stop = hit + 2;
      continue;
    }
    quote = 0;
    p = stop = hit + 1;
  }
  return 0;
}
