// Double-byte aware string operations. A double-byte character is recognised by
// its first byte alone (a lead byte of the national-language record); while
// double-byte support is off every operation behaves like its C counterpart.
#include <cctype>
#include <climits>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "bytes.h"
#include "cmn_internal.h"

namespace {

using u8 = unsigned char;

// The ranges are pairs of low and high bytes, both included, up to ten pairs, ended by a zero.
// With 81 9F E0 FC, byte 9F leads and A0 does not. The double-byte switch is not looked at here,
// so callers that depend on it test fDbcs themselves.
bool isLead(const NlsVars* v, u8 b) {
  const uint8_t* r = v->achLeadByteRanges;
  for (int i = 0; i + 1 < 20 && r[i] != 0; i += 2) {
    // A pair without an upper end closes the list as well.
    if (r[i + 1] == 0) break;
    if (b >= r[i] && b <= r[i + 1]) return true;
  }
  return false;
}

// Bytes of the character at p in the character walk.
int charLen(const NlsVars* v, const char* p) {
  // A lead byte right before the terminator counts as one byte, so no walk can step over the NUL.
  // At the NUL itself the answer is 1, so each loop needs its own end test.
  return v->fDbcs != 0 && p[0] != 0 && p[1] != 0 && isLead(v, static_cast<u8>(p[0])) ? 2 : 1;
}

// Reads in the machine's byte order: bytes 81 40 give 0x4081 on a little-endian machine. The
// double-byte blank and the wide search characters are compared in this form, while the case
// tables are read through bytes::rd16be. The copy allows odd addresses.
uint16_t unitAt(const char* p) {
  uint16_t u;
  std::memcpy(&u, p, 2);
  return u;
}

// Length of the blank at p (the double-byte blank is tried first), 0 for none.
int blankAt(const NlsVars* v, const char* p) {
  // Tests both bytes for NUL first, so a one-byte rest is never read as a pair.
  if (v->fDbcs != 0 && p[0] != 0 && p[1] != 0 && unitAt(p) == v->usDbcsBlank) return 2;
  return *p == ' ' ? 1 : 0;
}

// Code 0 never matches, so empty table entries are not taken for characters. The index is written
// only on a hit.
bool inTable(const uint16_t* table, uint16_t code, int* index) {
  if (code == 0) return false;
  for (int i = 0; i < 26; ++i)
    if (table[i] == code) {
      if (index != nullptr) *index = i;
      return true;
    }
  return false;
}

const NlsVars* cur() { return cmn::nlsVars(); }
// A null record means the library's own, fetched anew at each call.
const NlsVars* orZero(const NlsVars* v) { return v != nullptr ? v : cmn::nlsVars(); }

// The C-library case step on one character; returns its length in bytes.
size_t upperOne(char* p) {
  // Every locale's character set holds ASCII as single bytes, and no locale
  // case-maps an ASCII character other than a small letter: such a byte stays
  // as it is without the conversion calls.
  const u8 first = static_cast<u8>(*p);
  if (first != 0 && first < 0x80 && !(first >= 'a' && first <= 'z')) return 1;
  // Stops before the NUL, so the conversion never reads past the string.
  size_t avail = strnlen(p, MB_LEN_MAX);
  if (avail == 0) return 0;
  // Each character is converted from a fresh state; nothing carries over from the one before.
  std::mbstate_t state{};
  wchar_t wc = 0;
  size_t n = std::mbrtowc(&wc, p, avail, &state);
  // A byte sequence the locale cannot read is left as it is and the walk moves on by one byte.
  if (n == 0 || n == static_cast<size_t>(-1) || n == static_cast<size_t>(-2)) return 1;
  std::wint_t up = std::towupper(static_cast<std::wint_t>(wc));
  if (up != static_cast<std::wint_t>(wc)) {
    char out[MB_LEN_MAX];
    std::mbstate_t outState{};
    size_t m = std::wcrtomb(out, static_cast<wchar_t>(up), &outState);
    // Written back only when it takes the same room, so the string never grows.
    if (m == n) std::memcpy(p, out, n);
  }
  // In a UTF-8 locale this can be more than 1, which takes the caller past the whole character.
  return n;
}

// The small form of every byte (0 for none): the first other code that the C
// library upper-cases to it and that leads no double-byte character. The parser
// asks for a national letter's small form at every open, and a walk over all
// 255 codes each time cost more than the parse of a short statement; the forms
// are therefore kept, per thread, with the case table and the lead-byte ranges
// they were made from, and made again as soon as either differs. The case table
// is compared by content, so a changed locale takes effect at the next call.
class SmallForms {
 public:
  // Compares the current case table and lead ranges with the kept copies, rebuilds small_ if
  // either differs, then answers by index. Callers therefore never have to announce a change.
  u8 of(const NlsVars* v, u8 given) {
    int32_t buffer[256];
    const int32_t* upper = caseTable(buffer);
    // valid_ has to come first: the kept tables hold nothing meaningful before the first build.
    if (!valid_ || std::memcmp(upper, upper_, sizeof upper_) != 0 ||
        std::memcmp(v->achLeadByteRanges, leadRanges_, sizeof leadRanges_) != 0) {
      std::memcpy(upper_, upper, sizeof upper_);
      std::memcpy(leadRanges_, v->achLeadByteRanges, sizeof leadRanges_);
      std::memset(small_, 0, sizeof small_);
      // Ascending order makes the lowest code win. In the C locale code 97 upper-cases to 65, so
      // small_[65] becomes 97.
      for (int code = 1; code <= 255; ++code) {
        const int32_t big = upper[code];
        if (big != code && big >= 0 && big <= 255 && small_[big] == 0 && !isLead(v, static_cast<u8>(code)))
          small_[big] = static_cast<u8>(code);
      }
      valid_ = true;
    }
    return small_[given];
  }

 private:
  // toupper of the codes 0-255 in the calling thread's locale: the GNU C
  // library's own table, else made in `buffer`.
  static const int32_t* caseTable(int32_t* buffer) {
#if defined(__GLIBC__)
    (void)buffer;
    // Points at the entry for code 0, so indexes 0 to 255 are good.
    return *__ctype_toupper_loc();
#else
    for (int code = 0; code < 256; ++code) buffer[code] = std::toupper(code);
    return buffer;
#endif
  }

  bool valid_ = false;
  int32_t upper_[256];
  // Kept because a code that turns into a lead byte must drop out of the small forms even though
  // the locale is the same.
  uint8_t leadRanges_[sizeof NlsVars::achLeadByteRanges];
  u8 small_[256];
};

// The two tables are paired by index. A lower entry whose upper partner is 0 leaves the character
// unchanged.
void upperTable(const NlsVars* v, char* p) {
  int i = 0;
  if (inTable(v->ausDbcsLower, bytes::rd16be(p), &i) && v->ausDbcsUpper[i] != 0) {
    bytes::wr16be(p, v->ausDbcsUpper[i]);
  }
}

}  // namespace

extern "C" {

// --- workers ---------------------------------------------------------------

uint32_t NLS_IsChrDBCS12(const NlsVars* v, const char* p) {
  // Looks at the byte and the ranges only, so it can answer 1 while double-byte support is off or
  // when no second byte follows.
  return p != nullptr && isLead(orZero(v), static_cast<u8>(*p)) ? 1 : 0;
}

uint32_t NLS_IsChrBlank2(const NlsVars* v, const char* p) { return p != nullptr && blankAt(orZero(v), p) != 0; }

// Null and empty strings count as blank. Single- and double-byte blanks may be mixed.
uint32_t NLS_IsStrBlank2(const NlsVars* v, const char* s) {
  v = orZero(v);
  if (s == nullptr) return 1;
  while (*s != 0) {
    int n = blankAt(v, s);
    if (n == 0) return 0;
    s += n;
  }
  return 1;
}

// Reads two bytes once the first is known not to be NUL; the second may then be the terminator.
// The double-byte switch plays no part.
uint32_t NLS_IsChrDBCSLower(const NlsVars* v, const char* p) {
  return p != nullptr && p[0] != 0 && inTable(orZero(v)->ausDbcsLower, bytes::rd16be(p), nullptr);
}

uint32_t NLS_IsChrDBCSUpper(const NlsVars* v, const char* p) {
  return p != nullptr && p[0] != 0 && inTable(orZero(v)->ausDbcsUpper, bytes::rd16be(p), nullptr);
}

// Going byte by byte is enough here: everything before the first hit is a byte that leads nothing,
// so the walk cannot land inside a pair.
char* NLS_StrFirstDBCS2(const NlsVars* v, const char* s) {
  v = orZero(v);
  if (v->fDbcs == 0 || s == nullptr) return nullptr;
  for (const char* p = s; *p != 0; ++p)
    if (isLead(v, static_cast<u8>(*p)) && p[1] != 0) return const_cast<char*>(p);
  return nullptr;
}

char* NLS_StrFirstBlank2(const NlsVars* v, const char* s) {
  v = orZero(v);
  for (const char* p = s; *p != 0; p += charLen(v, p))
    if (blankAt(v, p) != 0) return const_cast<char*>(p);
  return nullptr;
}

// Null means that nothing but blanks was found.
char* NLS_StrFirstNonBlank2(const NlsVars* v, const char* s) {
  v = orZero(v);
  const char* p = s;
  while (*p != 0) {
    int n = blankAt(v, p);
    if (n == 0) {
      // A lead byte left alone at the end is not a character, so it is answered like an all-blank
      // rest.
      if (v->fDbcs != 0 && p[1] == 0 && isLead(v, static_cast<u8>(*p))) return nullptr;
      return const_cast<char*>(p);
    }
    p += n;
  }
  return nullptr;
}

// A value above 255 is a double-byte character in the byte order of unitAt; smaller values are
// compared with the first byte of each character. Second bytes are stepped over, so they cannot
// match by accident.
char* NLS_StrChr2(const NlsVars* v, const char* s, uint32_t ch) {
  v = orZero(v);
  if (v->fDbcs == 0) return const_cast<char*>(std::strchr(s, static_cast<int>(ch & 0xFF)));
  for (const char* p = s;; p += charLen(v, p)) {
    int len = charLen(v, p);
    if (ch > 255) {
      if (len == 2 && unitAt(p) == ch) return const_cast<char*>(p);
    } else if (static_cast<u8>(*p) == ch) {
      return const_cast<char*>(p);
    }
    // Tested after the comparison, so searching for 0 finds the terminator, as strchr does.
    if (*p == 0) return nullptr;
  }
}

char* NLS_StrRChr2(const NlsVars* v, const char* s, uint32_t ch) {
  v = orZero(v);
  if (v->fDbcs == 0) return const_cast<char*>(std::strrchr(s, static_cast<int>(ch & 0xFF)));
  // With double-byte support on, an empty string answers null even for 0.
  if (*s == 0) return nullptr;
  const char* found = nullptr;
  for (const char* p = s;; p += charLen(v, p)) {
    int len = charLen(v, p);
    if (ch > 255) {
      if (len == 2 && unitAt(p) == ch) found = p;
    } else if (static_cast<u8>(*p) == ch) {
      found = p;
    }
    // The terminator has been compared by now, so a search for 0 ends on it.
    if (*p == 0) break;
  }
  return const_cast<char*>(found);
}

char* NLS_StrPBrk2(const NlsVars* v, const char* s, const char* set) {
  v = orZero(v);
  if (v->fDbcs == 0) return const_cast<char*>(std::strpbrk(s, set));
  for (const char* p = s; *p != 0; p += charLen(v, p)) {
    int len = charLen(v, p);
    // The set is walked by characters too: a match needs the same length and the same bytes, and
    // one half of a pair in the set matches nothing.
    for (const char* q = set; *q != 0; q += charLen(v, q))
      if (charLen(v, q) == len && std::memcmp(p, q, len) == 0) return const_cast<char*>(p);
  }
  return nullptr;
}

char* NLS_StrStr2(const NlsVars* v, const char* s, const char* pattern) {
  v = orZero(v);
  if (v->fDbcs == 0) return const_cast<char*>(std::strstr(s, pattern));
  // Unlike strstr, an empty pattern in an empty string answers null here.
  if (*pattern == 0) return *s != 0 ? const_cast<char*>(s) : nullptr;
  size_t n = std::strlen(pattern);
  // Only character starts are tried, so a pattern cannot match from the second byte of a pair.
  for (const char* p = s; *p != 0; p += charLen(v, p))
    if (std::strncmp(p, pattern, n) == 0) return const_cast<char*>(p);
  return nullptr;
}

// Length the text would have with shift bytes around each double-byte run. "A", two double-byte
// characters and "B" take 1 + 1 + 4 + 1 + 1 = 8.
uint32_t NLS_StrLenSOSI2(const NlsVars* v, const char* s) {
  v = orZero(v);
  if (v->fDbcs == 0) return static_cast<uint32_t>(std::strlen(s));
  uint32_t count = 0;
  bool run = false;
  for (const char* p = s; *p != 0; p += charLen(v, p)) {
    if (charLen(v, p) == 2) {
      if (!run) count += 1;
      run = true;
      count += 2;
    } else {
      if (run) count += 1;
      run = false;
      count += 1;
    }
  }
  // A run that reaches the end still needs its closing shift byte.
  return count + (run ? 1 : 0);
}

// The room is spent on shift bytes too, but the answer counts bytes of the string alone. With room
// 5 and two double-byte characters the first takes 4, the second needs 2 more, and the answer is
// 2.
uint32_t NLS_QueryStrNFit2(const NlsVars* v, const char* s, uint32_t room) {
  v = orZero(v);
  if (v->fDbcs == 0) {
    size_t len = std::strlen(s);
    return static_cast<uint32_t>(len < room ? len : room);
  }
  uint32_t taken = 0;
  bool run = false;
  for (const char* p = s; *p != 0; p += charLen(v, p)) {
    if (charLen(v, p) == 2) {
      uint32_t need = run ? 2 : 4;  // opening a run also pays for both shift bytes
      if (room < need) break;
      room -= need;
      taken += 2;
      run = true;
    } else {
      if (room < 1) break;
      room -= 1;
      taken += 1;
      run = false;
    }
  }
  return taken;
}

// Answers 1 for single-byte, 2 for double-byte, 3 for mixed and 4 for a lead byte with nothing
// after it. An empty string is 1, and so is any string while double-byte support is off. The fault
// pointer is written only with answer 4.
uint32_t NLS_QueryStr2(const NlsVars* v, const char* s, char** fault) {
  v = orZero(v);
  if (v->fDbcs == 0) return 1;
  bool single = false, dbcs = false;
  for (const char* p = s; *p != 0;) {
    // isLead is asked directly because charLen would pass a lone lead byte off as a single one.
    if (isLead(v, static_cast<u8>(*p))) {
      if (p[1] == 0) {
        if (fault != nullptr) *fault = const_cast<char*>(p);
        return 4;
      }
      dbcs = true;
      p += 2;
    } else {
      single = true;
      ++p;
    }
  }
  return dbcs && single ? 3 : dbcs ? 2 : 1;
}

// Tells whether the byte at position is a single byte (1), a first byte (2) or a second byte (3),
// without walking from the start. A second byte may itself have a lead value, so the unbroken row
// of lead values before position is counted: whatever stands before that row ends a character, and
// pairs are formed from there.
uint32_t NLS_QueryStrChar2(const NlsVars* v, const char* start, const char* position) {
  v = orZero(v);
  if (v->fDbcs == 0 || start == nullptr || position == nullptr || position < start) return 1;
  uint32_t count = 0;
  for (const char* q = position; q > start && isLead(v, static_cast<u8>(q[-1])); --q) ++count;
  // After an even row, position starts a character; after an odd one, it completes the last pair.
  // With two lead values in a row from the start, the second has a count of 1 and answers 3.
  if (isLead(v, static_cast<u8>(*position))) return count % 2 == 0 ? 2 : 3;
  return count % 2 == 0 ? 1 : 3;
}

// Checks text that already carries shift bytes 0x0E and 0x0F, with the answers of NLS_QueryStr2.
// It is not read-only: when a fault is found, everything from there to the end is overwritten with
// question marks.
uint32_t NLS_QueryStrSOSI2(const NlsVars* v, char* s, char** fault) {
  v = orZero(v);
  bool dbcsOn = v->fDbcs != 0;
  char* run = nullptr;
  char* bad = nullptr;
  bool single = false, dbcs = false;
  char* p = s;
  while (*p != 0) {
    u8 b = static_cast<u8>(*p);
    if (b == 0x0E) {
      if (run != nullptr) {
        // A fault within a run is reported at the shift byte that opened it, so the whole run is
        // wiped.
        bad = run;
        break;
      }
      run = p;
      dbcs = true;
      ++p;
    } else if (b == 0x0F) {
      if (run == nullptr) {
        bad = p;
        break;
      }
      run = nullptr;
      dbcs = true;
      ++p;
    } else if (run != nullptr && (!dbcsOn || isLead(v, b))) {
      // Inside a run every character is two bytes.
      if (p[1] == 0) {
        bad = run;
        break;
      }
      dbcs = true;
      p += 2;
    } else if (dbcsOn && isLead(v, b)) {
      bad = p;  // a double-byte character outside a run
      break;
    } else if (run != nullptr) {
      bad = run;  // a single byte inside a run
      break;
    } else {
      single = true;
      ++p;
    }
  }
  if (bad != nullptr) {
    if (fault != nullptr) *fault = bad;
    // The length stays the same; only the faulty rest changes.
    for (char* q = bad; *q != 0; ++q) *q = '?';
    return 4;
  }
  // Shift bytes alone already count as double-byte content, so an empty run answers 2.
  return dbcs && single ? 3 : dbcs ? 2 : 1;
}

// Copies down in place, as the result never gets longer. With support off the string is returned
// as it is, shift bytes included.
char* NLS_StrRemoveSOSI2(const NlsVars* v, char* s) {
  v = orZero(v);
  if (v->fDbcs == 0) return s;
  char* w = s;
  for (char* p = s; *p != 0;) {
    int len = charLen(v, p);
    if (len == 2) {
      *w++ = p[0];
      *w++ = p[1];
    } else if (*p != 0x0E && *p != 0x0F) {
      *w++ = *p;
    }
    // Pairs are moved whole, so a second byte of value 0x0E or 0x0F is kept.
    p += len;
  }
  *w = 0;
  return s;
}

// Flag 2 trims the front and flag 1 the end; 3 does both. A string of blanks becomes empty under
// either flag.
char* NLS_StrRemoveBlanks2(const NlsVars* v, char* s, uint32_t flags) {
  v = orZero(v);
  if (s == nullptr) return s;
  if ((flags & 2) != 0 && blankAt(v, s) != 0) {
    char* q = s;
    for (int n; (n = blankAt(v, q)) != 0;) q += n;
    std::memmove(s, q, std::strlen(q) + 1);
  }
  // The end is found by walking forward, because a double-byte blank cannot be told from its last
  // byte alone. Each turn skips a row of blanks from p: if it reaches the terminator the string is
  // cut at p, otherwise p moves past the next character. "AB  C  " is cut right after C.
  if ((flags & 1) != 0) {
    char* p = s;
    while (*p != 0) {
      char* q = p;
      for (int n; (n = blankAt(v, q)) != 0;) q += n;
      if (*q == 0) {
        *p = 0;
        break;
      }
      p = q + charLen(v, q);
    }
  }
  return s;
}

// The target needs the source length, two more bytes for each double-byte run, and the terminator.
// With support off the shift bytes are not used at all.
char* NLS_StrCpySOSI2(const NlsVars* v, char* dst, const char* src, uint32_t shiftOut, uint32_t shiftIn) {
  v = orZero(v);
  if (v->fDbcs == 0) return std::strcpy(dst, src);
  char* d = dst;
  bool run = false;
  for (const char* p = src; *p != 0;) {
    int len = charLen(v, p);
    if (len == 2 && !run) {
      *d++ = static_cast<char>(shiftOut);
      run = true;
    } else if (len == 1 && run) {
      *d++ = static_cast<char>(shiftIn);
      run = false;
    }
    for (int i = 0; i < len; ++i) *d++ = *p++;
  }
  // Closes a run that lasts to the end of the source.
  if (run) *d++ = static_cast<char>(shiftIn);
  *d = 0;
  return dst;
}

// Pads and ends like strncpy: there is no terminator when the source has n bytes or more.
char* NLS_StrNCpy2(const NlsVars* v, char* dst, const char* src, uint32_t n) {
  v = orZero(v);
  if (n == 0) return dst;
  std::strncpy(dst, src, n);
  // If the cut falls after a first byte, that half character is replaced by a blank.
  if (v->fDbcs != 0 && NLS_QueryStrChar2(v, dst, dst + n - 1) == 2) dst[n - 1] = ' ';
  return dst;
}

// The shift bytes are charged against room but not written. With support on, neither terminator
// nor padding is added, and room is looked at only on this path, not in the plain strncpy.
char* NLS_StrNCpySOSI2(const NlsVars* v, char* dst, const char* src, uint32_t length, uint32_t room) {
  v = orZero(v);
  if (v->fDbcs == 0) return std::strncpy(dst, src, length);
  char* d = dst;
  bool run = false;
  for (const char* p = src; *p != 0 && length > 0;) {
    int len = charLen(v, p);
    if (len == 2) {
      uint32_t need = run ? 2 : 4;
      if (room < need) break;
      room -= need;
      run = true;
    } else {
      if (room < 1) break;
      room -= 1;
      run = false;
    }
    for (int i = 0; i < len; ++i) *d++ = *p++;
    // Held at 0 because a double-byte character that begins within length is copied whole, even if
    // its second byte lies beyond it.
    length = length > static_cast<uint32_t>(len) ? length - len : 0;
  }
  return dst;
}

// Copies the first unbroken run of double-byte characters and nothing else, without a terminator.
char* NLS_StrNCpyDBCS2(const NlsVars* v, char* dst, const char* src, uint32_t length, uint32_t room,
                       uint32_t* flags) {
  v = orZero(v);
  const char* first = NLS_StrFirstDBCS2(v, src);
  // Null if no double-byte character begins within length, which includes support being off. The
  // target and the flags are then left untouched.
  if (first == nullptr || static_cast<uint32_t>(first - src) >= length) return nullptr;
  uint32_t f = first != src ? 1 : 0;
  const char* p = first;
  char* d = dst;
  while (isLead(v, static_cast<u8>(*p)) && p[1] != 0 && static_cast<uint32_t>(p - src) < length && room != 0) {
    // One byte of room takes only the first half of the next character and ends the copy.
    if (room == 1) {
      *d++ = *p;
      f += 2;
      break;
    }
    d[0] = p[0];
    d[1] = p[1];
    d += 2;
    p += 2;
    room -= 2;
  }
  if (!isLead(v, static_cast<u8>(*p))) f += 1;
  if (flags != nullptr) *flags = f;
  return dst;
}

// Puts one line of at most width bytes into dst, which needs width + 1, and returns where the rest
// begins, or null when everything fitted.
char* NLS_StrSplitLine2(const NlsVars* v, const char* src, char* dst, uint32_t width) {
  v = orZero(v);
  size_t len = std::strlen(src);
  if (len <= width) {
    std::memcpy(dst, src, len + 1);
    return nullptr;
  }
  std::memcpy(dst, src, width);
  dst[width] = 0;
  if (v->fDbcs != 0 && width > 0) {
    // Judged by the last byte that fits: a first byte there would leave half a
    // character on the line, so the line loses it (and a whole character when
    // the last byte is a second byte).
    uint32_t kind = NLS_QueryStrChar2(v, src, src + width - 1);
    if (kind == 1) {
      const char* space = std::strrchr(dst, ' ');
      const char* dbBlank = nullptr;
      for (const char* p = dst; *p != 0; p += charLen(v, p))
        if (charLen(v, p) == 2 && unitAt(p) == v->usDbcsBlank) dbBlank = p;
      // The later of the two blanks wins; with neither, the line is filled to its width.
      const char* cut = space > dbBlank ? space : dbBlank;
      if (cut != nullptr) width = static_cast<uint32_t>(cut - dst);
    } else {
      uint32_t back = kind == 2 ? 1 : 2;
      width = width > back ? width - back : 0;
    }
  } else if (v->fDbcs == 0) {
    const char* space = std::strrchr(dst, ' ');
    // A blank in the first place is not used, as the line would come out empty and the rest would
    // be the whole text again. With width 5, "AB CDEF" gives "AB" and the rest " CDEF".
    if (space != nullptr && space != dst) width = static_cast<uint32_t>(space - dst);
  }
  dst[width] = 0;
  // The blank at the cut is not skipped: it opens the rest.
  return const_cast<char*>(src + width);
}

// A tab ends a line just as CR and LF do. The target must hold the longest line and its
// terminator.
char* NLS_StrGetNextLine2(const NlsVars* v, const char* src, char* dst, uint32_t* lastLine) {
  v = orZero(v);
  const char* end = NLS_StrPBrk2(v, src, "\r\n\t");
  if (end == nullptr) {
    std::strcpy(dst, src);
    if (lastLine != nullptr) *lastLine = 0;
    return nullptr;
  }
  std::memcpy(dst, src, end - src);
  dst[end - src] = 0;
  const char* next = end + 1;
  // Takes CR LF as one line end; a line feed after a tab or another line feed is swallowed the
  // same way.
  if (*next == '\n') ++next;
  if (*next != 0) {
    if (lastLine != nullptr) *lastLine = 0;
    return const_cast<char*>(next);
  }
  // Null is returned for both kinds of ending; lastLine tells them apart. "AB" with a CR LF behind
  // it gives 1, a bare "AB" gives 0.
  if (lastLine != nullptr) *lastLine = 1;
  return nullptr;
}

// Works in place and never changes the length. Flag 1 adds the double-byte letters through the
// case tables; without it they stay as they are.
char* NLS_StrUpper2(const NlsVars* v, char* s, uint32_t flags) {
  v = orZero(v);
  if (s == nullptr) return s;
  // Double-byte characters are left to the table step: their second byte may
  // look like a single-byte letter.
  for (char* p = s; *p != 0;) {
    if (charLen(v, p) == 2) {
      p += 2;
      continue;
    }
    p += upperOne(p);
  }
  if (v->fDbcs != 0 && (flags & 1) != 0)
    for (char* p = s; *p != 0; p += charLen(v, p))
      if (charLen(v, p) == 2) upperTable(v, p);
  return s;
}

// The same rules for the one character at p; null and an empty string pass through.
char* NLS_ChrUpper2(const NlsVars* v, char* p, uint32_t flags) {
  v = orZero(v);
  if (p == nullptr || *p == 0) return p;
  if (charLen(v, p) == 2) {
    if ((flags & 1) != 0) upperTable(v, p);
  } else {
    upperOne(p);
  }
  return p;
}

void* NLS_MemSetUnicode2(const NlsVars*, void* buffer, uint16_t value, uint32_t count) {
  char* b = static_cast<char*>(buffer);
  // The count is in two-byte units, so 2 * count bytes are written. The copy lets the buffer start
  // at an odd address.
  for (uint32_t i = 0; i < count; ++i) std::memcpy(b + 2 * i, &value, 2);
  return buffer;
}

void* NLS_MemSet2(const NlsVars* v, void* buffer, uint32_t ch, uint32_t count) {
  v = orZero(v);
  // The meaning of count changes here: a wide value fills count characters of two bytes, a narrow
  // one count bytes. While support is off only the low byte of ch is used.
  if (v->fDbcs != 0 && ch > 255) return NLS_MemSetUnicode2(v, buffer, static_cast<uint16_t>(ch), count);
  return std::memset(buffer, static_cast<int>(ch & 0xFF), count);
}

// --- operations: the library's record in front ------------------------------

uint32_t NLS_IsChrDBCS1(const char* p) { return NLS_IsChrDBCS12(cur(), p); }
uint32_t NLS_IsChrBlank(const char* p) { return NLS_IsChrBlank2(cur(), p); }
char* NLS_StrFirstDBCS(const char* s) { return NLS_StrFirstDBCS2(cur(), s); }
char* NLS_StrFirstBlank(const char* s) { return NLS_StrFirstBlank2(cur(), s); }
char* NLS_StrFirstNonBlank(const char* s) { return NLS_StrFirstNonBlank2(cur(), s); }
char* NLS_StrChr(const char* s, uint32_t ch) { return NLS_StrChr2(cur(), s, ch); }
char* NLS_StrRChr(const char* s, uint32_t ch) { return NLS_StrRChr2(cur(), s, ch); }
char* NLS_StrPBrk(const char* s, const char* set) { return NLS_StrPBrk2(cur(), s, set); }
char* NLS_StrStr(const char* s, const char* pattern) { return NLS_StrStr2(cur(), s, pattern); }
uint32_t NLS_StrLenSOSI(const char* s) { return NLS_StrLenSOSI2(cur(), s); }
uint32_t NLS_QueryStrNFit(const char* s, uint32_t room) { return NLS_QueryStrNFit2(cur(), s, room); }
uint32_t NLS_QueryStr(const char* s, char** fault) { return NLS_QueryStr2(cur(), s, fault); }
uint32_t NLS_QueryStrChar(const char* start, const char* position) {
  return NLS_QueryStrChar2(cur(), start, position);
}
uint32_t NLS_QueryStrSOSI(char* s, char** fault) { return NLS_QueryStrSOSI2(cur(), s, fault); }
char* NLS_StrRemoveSOSI(char* s) { return NLS_StrRemoveSOSI2(cur(), s); }
char* NLS_StrRemoveBlanks(char* s, uint32_t flags) { return NLS_StrRemoveBlanks2(cur(), s, flags); }
char* NLS_StrCpySOSI(char* dst, const char* src, uint32_t shiftOut, uint32_t shiftIn) {
  return NLS_StrCpySOSI2(cur(), dst, src, shiftOut, shiftIn);
}
char* NLS_StrNCpy(char* dst, const char* src, uint32_t n) { return NLS_StrNCpy2(cur(), dst, src, n); }
char* NLS_StrNCpySOSI(char* dst, const char* src, uint32_t length, uint32_t room) {
  return NLS_StrNCpySOSI2(cur(), dst, src, length, room);
}
char* NLS_StrNCpyDBCS(char* dst, const char* src, uint32_t length, uint32_t room, uint32_t* flags) {
  return NLS_StrNCpyDBCS2(cur(), dst, src, length, room, flags);
}
char* NLS_StrSplitLine(const char* src, char* dst, uint32_t width) { return NLS_StrSplitLine2(cur(), src, dst, width); }
char* NLS_StrGetNextLine(const char* src, char* dst, uint32_t* lastLine) {
  return NLS_StrGetNextLine2(cur(), src, dst, lastLine);
}
char* NLS_StrUpper(char* s, uint32_t flags) { return NLS_StrUpper2(cur(), s, flags); }
char* NLS_ChrUpper(char* p, uint32_t flags) { return NLS_ChrUpper2(cur(), p, flags); }
void* NLS_MemSet(void* buffer, uint32_t ch, uint32_t count) { return NLS_MemSet2(cur(), buffer, ch, count); }
void* NLS_MemSetUnicode(void* buffer, uint16_t value, uint32_t count) {
  return NLS_MemSetUnicode2(cur(), buffer, value, count);
}

// --- the second instance, for the statement migration -----------------------

uint32_t MIG_NLS_IsChrDBCS12(const NlsVars* v, const char* p) { return NLS_IsChrDBCS12(v, p); }
uint32_t MIG_NLS_IsChrDBCS1(const char* p) { return NLS_IsChrDBCS12(cur(), p); }
uint32_t MIG_NLS_IsChrBlank2(const NlsVars* v, const char* p) { return NLS_IsChrBlank2(v, p); }
uint32_t MIG_NLS_IsChrBlank(const char* p) { return NLS_IsChrBlank2(cur(), p); }
char* MIG_NLS_StrFirstDBCS2(const NlsVars* v, const char* s) { return NLS_StrFirstDBCS2(v, s); }
char* MIG_NLS_StrFirstDBCS(const char* s) { return NLS_StrFirstDBCS2(cur(), s); }
char* MIG_NLS_StrFirstBlank2(const NlsVars* v, const char* s) { return NLS_StrFirstBlank2(v, s); }
char* MIG_NLS_StrFirstBlank(const char* s) { return NLS_StrFirstBlank2(cur(), s); }
char* MIG_NLS_StrFirstNonBlank2(const NlsVars* v, const char* s) { return NLS_StrFirstNonBlank2(v, s); }
char* MIG_NLS_StrFirstNonBlank(const char* s) { return NLS_StrFirstNonBlank2(cur(), s); }
char* MIG_NLS_StrStr2(const NlsVars* v, const char* s, const char* pattern) { return NLS_StrStr2(v, s, pattern); }
char* MIG_NLS_StrStr(const char* s, const char* pattern) { return NLS_StrStr2(cur(), s, pattern); }
uint32_t MIG_NLS_StrLenSOSI2(const NlsVars* v, const char* s) { return NLS_StrLenSOSI2(v, s); }
uint32_t MIG_NLS_StrLenSOSI(const char* s) { return NLS_StrLenSOSI2(cur(), s); }
uint32_t MIG_NLS_QueryStrNFit2(const NlsVars* v, const char* s, uint32_t room) { return NLS_QueryStrNFit2(v, s, room); }
uint32_t MIG_NLS_QueryStrNFit(const char* s, uint32_t room) { return NLS_QueryStrNFit2(cur(), s, room); }
uint32_t MIG_NLS_QueryStr2(const NlsVars* v, const char* s, char** fault) { return NLS_QueryStr2(v, s, fault); }
uint32_t MIG_NLS_QueryStr(const char* s, char** fault) { return NLS_QueryStr2(cur(), s, fault); }
uint32_t MIG_NLS_QueryStrChar2(const NlsVars* v, const char* start, const char* position) {
  return NLS_QueryStrChar2(v, start, position);
}
uint32_t MIG_NLS_QueryStrChar(const char* start, const char* position) {
  return NLS_QueryStrChar2(cur(), start, position);
}
char* MIG_NLS_StrRemoveBlanks2(const NlsVars* v, char* s, uint32_t flags) { return NLS_StrRemoveBlanks2(v, s, flags); }
char* MIG_NLS_StrRemoveBlanks(char* s, uint32_t flags) { return NLS_StrRemoveBlanks2(cur(), s, flags); }
char* MIG_NLS_StrNCpy2(const NlsVars* v, char* dst, const char* src, uint32_t n) { return NLS_StrNCpy2(v, dst, src, n); }
char* MIG_NLS_StrNCpy(char* dst, const char* src, uint32_t n) { return NLS_StrNCpy2(cur(), dst, src, n); }
char* MIG_NLS_StrUpper2(const NlsVars* v, char* s, uint32_t flags) { return NLS_StrUpper2(v, s, flags); }
char* MIG_NLS_StrUpper(char* s, uint32_t flags) { return NLS_StrUpper2(cur(), s, flags); }
uint32_t MIG_NLS_IsChrDBCSLower(const NlsVars* v, const char* p) { return NLS_IsChrDBCSLower(v, p); }

// Looks at a single byte and answers 0 for null or when no small form exists. Each thread keeps
// its own forms, so rebuilding them needs no lock.
uint32_t CmnFindLowerCaseEquivalent(const char* p) {
  if (p == nullptr) return 0;
  thread_local SmallForms forms;
  return forms.of(cur(), static_cast<u8>(*p));
}

uint32_t MigFindLowerCaseEquivalent(const char* p) { return CmnFindLowerCaseEquivalent(p); }

}  // extern "C"

namespace cmn {

// Fills 256 entries with 1 for a lead byte and 0 for the rest, for callers that want a lookup
// instead of a walk. It is a snapshot: changed ranges need a new call.
void leadByteTable(unsigned char* table) {
  // The ranges as isLead walks them, each filled in at once.
  const uint8_t* r = nlsVars()->achLeadByteRanges;
  std::memset(table, 0, 256);
  // Ends at the same places as isLead. A pair with its ends reversed matches nothing there and is
  // passed over here, which also keeps the length from wrapping. Both ends count, so 81 to 9F sets
  // 31 entries.
  for (int i = 0; i + 1 < 20 && r[i] != 0 && r[i + 1] != 0; i += 2)
    if (r[i] <= r[i + 1]) std::memset(table + r[i], 1, r[i + 1] - r[i] + 1u);
}

}  // namespace cmn
