// Name rules: part names of each part kind (trimming, upper-casing, the byte
// forms, the character classes and the lengths of each kind), names under the
// generator language's rules, double-byte names checked in their host form, and
// the small text checks beside them.
#include <cctype>
#include <cstring>

#include "wnq40api.h"
#include "zvqcmn40.h"

namespace {

// Character-class masks.
constexpr uint32_t kUnderscore = 0x01, kSpecials = 0x02, kDigits = 0x04, kNational = 0x08, kHyphen = 0x10,
                   kWildcards = 0x20;
// Also written as the bare 12 in ruleOf, so a changed mask bit has to be changed there too.
constexpr uint32_t kNationalAndDigits = kDigits | kNational;                         // 12
// 1 + 4 + 8 + 16. ruleOf spells the same mask as a bare 29.
constexpr uint32_t kNameCharacters = kUnderscore | kDigits | kNational | kHyphen;  // 29

constexpr uint32_t kOptMapAlone = 0x4, kOptGroupNational = 0x8, kOptPrefix = 0x80, kOptBlankValid = 0x400,
                   kOptOnlyBlank = 0x8000, kOptShortItem = 0x10000, kOptShortApp = 0x20000;

// Name-check results.
constexpr uint32_t kNameValid = 0, kNameBlank = 1, kNameTooLong = 2, kNamePrefix = 3, kNameMapMissing = 4,
                   kNameBadCharacters = 6, kNameBlankInMap = 7;

// Byte forms of NLS_QueryStr.
constexpr uint32_t kFormSingle = 1, kFormDouble = 2;

// The double-byte form of a single-byte character begins with this byte on the host.
constexpr unsigned char kHostSingleInDouble = 0x42;
// Names of up to 35 bytes fit; the callers refuse 36 or more before anything is copied.
constexpr size_t kTranslateRoom = 36;  // the work buffer of a name conversion, NUL included
constexpr uint8_t kParmTotal = 243, kParmEnd = 255;
constexpr uint32_t kToHost = 1, kToLocal = 2;

// Three letters to an entry with no separator; the lookup steps by three, so an added entry must
// be exactly three characters long.
constexpr char kNlsSuffixes[] = "CHSCHTDESDEUENUENPESPFRAITAJPNKORPTB";

// Stands in for a missing record: double-byte support off, no lead bytes, no national characters.
// Passing it on also keeps the NLS functions from putting the library's record in place of a null.
const NlsVars& zeroNls() {
  static const NlsVars zero{};
  return zero;
}
const NlsVars* orZero(const NlsVars* v) { return v != nullptr ? v : &zeroNls(); }

// Compares capitals only, so it has to run after the name was upper-cased.
bool startsWithPrefix(const char* s) { return std::strncmp(s, "QYW", 3) == 0; }

// The rule of one kind under the options (the map kind has a rule of its own).
struct KindRule {
  bool known;
  bool doubleAllowed;
  // Masks for the first and the later characters, then the limits in bytes: a longestDouble of 16
  // is eight double-byte characters.
  uint32_t first, other, longest, longestDouble;
};

// The bare masks are 4 for digits, 12 for national characters and digits, 29 for kNameCharacters;
// 0 leaves letters alone. With kOptShortApp an application name may begin with a national
// character and run to 8 bytes; without it, it begins with a letter, goes on with letters and
// digits and ends at 7.
KindRule ruleOf(uint32_t kind, uint32_t options) {
  const bool item = options & kOptShortItem, app = options & kOptShortApp,
             group = options & kOptGroupNational;
  switch (kind) {
    case kMemberApp: return {true, false, app ? kNational : 0, app ? 12u : 4u, app ? 8u : 7u, 0};
    case kMemberDte: return {true, !item, kNational, item ? 12u : 29u, item ? 8u : 32u, 30};
    case kMemberGrp: return {true, false, group ? kNational : 0, group ? 12u : 4u, 6, 0};
    case 0x08000000u: case kMemberFun: case 0x01000000u: return {true, true, kNational, 29, 18, 16};
    case kMemberPsb: case kMemberGuiApp: return {true, false, kNational, 12, 8, 0};
    case kMemberRcd: return {true, !item, kNational, item ? 12u : 29u, item ? 8u : 18u, 16};
    case kMemberTbl: return {true, false, 0, 4, app ? 8u : 7u, 0};
    default: return {false, false, 0, 0, 0, 0};
  }
}

// Trims single- and double-byte blanks from both ends in place.
void trimName(const NlsVars* nls, char* name) { NLS_StrRemoveBlanks2(nls, name, 3); }

struct MapResult {
  uint32_t code;
  bool final;  // every result but that of the map word ends the check
};

// Takes a name already trimmed and upper-cased, either one map word or a group word and a map
// word. The blanks between the words are reduced to one in the caller's buffer, so "GRP   MAP1"
// becomes "GRP MAP1" whatever the result.
MapResult mapRule(const NlsVars* nls, char* name, uint32_t kinds, uint32_t options) {
  char* blank = std::strchr(name, ' ');
  char* map = name;
  if (blank != nullptr) {
    char* rest = blank + 1;
    while (*rest == ' ') ++rest;
    // The ranges overlap, hence memmove; the added 1 carries the terminator along.
    std::memmove(blank + 1, rest, std::strlen(rest) + 1);
    // commonSteps has looked at the start of the whole name, which is the group word here; the map
    // word needs its own test.
    if ((options & kOptPrefix) && startsWithPrefix(blank + 1)) return {kNamePrefix, true};
    if (options & kOptMapAlone) return {kNameBlankInMap, true};
    map = blank + 1;
  } else if (kinds == kMemberMap && !(options & kOptMapAlone)) {
    // One word is refused only when a map is the sole kind asked for. With other kinds in the mask
    // it goes on and is judged as a map word.
    return {kNameMapMissing, true};
  }
  if (NLS_QueryStr2(nls, name, nullptr) != kFormSingle) return {kNameBadCharacters, true};
  if (blank != nullptr) {
    const size_t group = static_cast<size_t>(blank - name);
    // Group and map may not be the same word: "ABC ABC" is refused.
    if (std::strlen(map) == group && std::strncmp(name, map, group) == 0) return {kNameBadCharacters, true};
    const uint32_t first = (options & kOptGroupNational) ? kNational : 0;
    const uint32_t other = (options & kOptGroupNational) ? kNationalAndDigits : kDigits;
    *blank = 0;  // the group word alone, for a moment
    // The blank must be put back before any return, since the buffer belongs to the caller and
    // later kinds read it again.
    const bool groupValid = CmnIsStrValid(nls, name, first, other) != 0;
    *blank = ' ';
    if (!groupValid) return {kNameBadCharacters, true};
    // Tested after the characters, so a group word that is both wrong and too long reports
    // kNameBadCharacters.
    if (group > 6) return {kNameTooLong, true};
  }
  // Not final: the caller goes on to the remaining kinds, and one of them may still accept the
  // name.
  if (!CmnIsStrValid(nls, map, kNational, kNationalAndDigits)) return {kNameBadCharacters, false};
  return {std::strlen(map) > 8 ? kNameTooLong : kNameValid, false};
}

// Steps shared by both name checks: trim, upper-case, blank and prefix.
// Answers true with *code set when the check ends here.
bool commonSteps(const NlsVars* nls, char* name, uint32_t options, uint32_t upperFlags, uint32_t* code) {
  // The order matters: a name of blanks has to be empty before the blank test, and the prefix test
  // needs capitals. Both changes stay in the caller's buffer.
  trimName(nls, name);
  NLS_StrUpper2(nls, name, upperFlags);
  if (name[0] == 0) {
    *code = (options & kOptBlankValid) ? kNameValid : kNameBlank;
    return true;
  }
  if ((options & kOptPrefix) && startsWithPrefix(name)) {
    *code = kNamePrefix;
    return true;
  }
  // Ends the check before any character or length rule is applied.
  if (options & kOptOnlyBlank) {
    *code = kNameValid;
    return true;
  }
  return false;
}

// Converts `length` bytes in place through CMCONV; true on success. The host's
// current session stays current with its use count: a new session changes the
// runtime's current one, so the previous one is taken and given back.
bool convertName(char* buffer, uint32_t length, uint32_t toHost) {
  // The conversion table is named by the library's record, not by the record a name check was
  // given.
  const NlsVars* nls = pNlsVars;
  CmConvDesc desc{};
  std::memcpy(desc.eyeCatcher, "CVOD", 4);
  desc.version = 1;
  desc.direction = toHost != 0 ? kToHost : kToLocal;
  // One byte is held back; as desc starts zeroed, the copied table name always ends in NUL.
  if (nls != nullptr && nls->pszConvTableName != nullptr)
    std::strncpy(desc.tableName, nls->pszConvTableName, sizeof desc.tableName - 1);
  // Laid out as 1 + 4 + 1 + 2 + 1 bytes. The lengths sit at odd or unaligned places, so they are
  // copied in with memcpy.
  unsigned char parm[9];
  parm[0] = kParmTotal;
  std::memcpy(parm + 1, &length, 4);
  parm[5] = toHost != 0 ? kItemDbcs : kItemCha;
  const uint16_t itemLength = static_cast<uint16_t>(length);
  std::memcpy(parm + 6, &itemLength, 2);
  parm[8] = kParmEnd;

  Cmcomp comp{};
  CmSession* previous = nullptr;
  uint32_t sameSession = 0;
  // A zero flag takes the current session. If that fails nothing has been opened, so there is
  // nothing to give back.
  if (CMINIT(&previous, &comp, 0, &sameSession) != 0) return false;
  CmSession* own = nullptr;
  uint32_t newSession = 1;
  bool ok = false;
  if (CMINIT(&own, &comp, 0, &newSession) == 0) {
    // The result is settled before the closing calls, which get structures of their own and cannot
    // change it.
    ok = CMCONV(nullptr, &desc, buffer, parm, &comp) == 0 && comp.returnCode == 0;
    Cmcomp closing{};
    CMCLOSE(own, &closing);
  }
  Cmcomp restoring{};
  // Done whether or not the conversion worked: first make the previous session current again, then
  // drop the use that the first CMINIT added.
  CMSetCurrentHandle(previous, &restoring);
  CMCLOSE(previous, &restoring);
  return ok;
}

// The character-class check of names, inlined into the string check.
inline bool charValid(const NlsVars* nls, uint32_t c, uint32_t mask) {
  // Keeps the value within what isalpha and memchr can take as a byte.
  if (c > 255) return false;
  // ASCII letters pass under every mask, even 0. Letters above 127 must come in through the
  // national characters.
  if (c < 128 && std::isalpha(static_cast<int>(c))) return true;
  if ((mask & kUnderscore) && c == '_') return true;
  if ((mask & kSpecials) && (c == '#' || c == '$' || c == '@')) return true;
  if ((mask & kDigits) && c >= '0' && c <= '9') return true;
  // A record filled with zeros would otherwise make NUL a national character.
  if ((mask & kNational) && c != 0 && std::memchr(nls->achNationalChars, static_cast<int>(c), 3) != nullptr)
    return true;
  if ((mask & kHyphen) && c == '-') return true;
  if ((mask & kWildcards) && (c == '*' || c == '?')) return true;
  return false;
}

}  // namespace

extern "C" {

uint32_t CmnIsCharValid(const NlsVars* nls, uint32_t c, uint32_t mask) { return charValid(orZero(nls), c, mask); }

// An empty text is not valid. With a first mask of 0 and kDigits for the rest, "A1" passes and
// "1A" does not.
uint32_t CmnIsStrValid(const NlsVars* nls, const char* text, uint32_t firstMask, uint32_t otherMask) {
  if (text == nullptr || text[0] == 0) return 0;
  nls = orZero(nls);
  // Without the unsigned cast a byte above 127 could turn into a huge value and be refused even as
  // a national character.
  if (!charValid(nls, static_cast<unsigned char>(text[0]), firstMask)) return 0;
  for (const char* p = text + 1; *p != 0; ++p)
    if (!charValid(nls, static_cast<unsigned char>(*p), otherMask)) return 0;
  return 1;
}

// Works on a copy, so the name is untouched when 0 is returned. The converted bytes take the same
// length, and the terminator already in place still fits.
uint32_t CmnTranslateName(char* name, uint32_t toHost) {
  if (name == nullptr) return 0;
  const size_t length = strnlen(name, kTranslateRoom);
  if (length >= kTranslateRoom) return 0;
  char work[kTranslateRoom] = {};
  std::memcpy(work, name, length);
  // An empty name counts as converted without opening a session.
  if (length == 0) return 1;
  if (!convertName(work, static_cast<uint32_t>(length), toHost)) return 0;
  std::memcpy(name, work, length);
  return 1;
}

// Converts a copy to the host form, where a double-byte version of a single-byte character shows
// itself by its first byte. The second bytes of those are gathered, converted back and tested
// against the mask; the name itself is not changed.
uint32_t CmnIsStrDBCSValid(const NlsVars* nls, const char* name, uint32_t mask) {
  if (name == nullptr) return kNameBadCharacters;
  const size_t length = strnlen(name, kTranslateRoom);
  if (length >= kTranslateRoom) return kNameBadCharacters;
  char work[kTranslateRoom] = {};
  std::memcpy(work, name, length);
  if (CmnTranslateName(work, 1) == 0) return kNameBadCharacters;
  size_t collected = 0;
  bool otherFound = false;
  for (size_t i = 0; i + 1 < length; i += 2) {
    // Gathering in the same buffer is possible because the write position never passes the pair
    // being read.
    if (static_cast<unsigned char>(work[i]) == kHostSingleInDouble)
      work[collected++] = work[i + 1];
    else
      otherFound = true;
  }
  // A name of only single-byte characters in double-byte form must be written in
  // single-byte characters.
  if (!otherFound) return kNameBadCharacters;
  // Only true double-byte characters, so there is no single-byte class to test.
  if (collected == 0) return kNameValid;
  // Ends the shortened text, since the next conversion measures its length anew.
  work[collected] = 0;
  if (CmnTranslateName(work, 0) == 0) return kNameBadCharacters;
  for (size_t i = 0; i < collected; ++i)
    if (!CmnIsCharValid(nls, static_cast<unsigned char>(work[i]), mask)) return kNameBadCharacters;
  return kNameValid;
}

// The kinds are a bit mask and one accepting kind is enough. When all refuse, the code of the last
// kind tried is returned. Ten letters asked for as application or function fail the first limit of
// 7 or 8 but pass the second of 18.
uint32_t CmnValidateMemberName2(const NlsVars* nls, char* name, uint32_t kinds, uint32_t options) {
  if (name == nullptr) return kNameBlank;
  if (kinds == 0x8000u || kinds == 0x4000u) return kNameValid;
  nls = orZero(nls);
  uint32_t code = kNameValid;
  if (commonSteps(nls, name, options, 1, &code)) return code;
  // Drops every other kind as well, so the name is judged as a record alone.
  if ((kinds & kMemberRcd) && (kinds & kMemberMap)) kinds = kMemberRcd;
  // The order decides which refusal is reported when no kind accepts.
  static const uint32_t kOrder[] = {kMemberApp, kMemberDte, kMemberGrp, kMemberMap, 0x08000000u, kMemberFun,
                                    kMemberPsb, kMemberRcd, 0x01000000u, kMemberTbl, kMemberGuiApp};
  uint32_t last = kNameValid;
  for (uint32_t kind : kOrder) {
    if (!(kinds & kind)) continue;
    if (kind == kMemberMap) {
      const MapResult r = mapRule(nls, name, kinds, options);
      last = r.code;
      if (r.final || r.code == kNameValid) return r.code;
      continue;
    }
    const KindRule rule = ruleOf(kind, options);
    // Measured anew for each kind, because mapRule may have shortened the name.
    const size_t length = std::strlen(name);
    const uint32_t form = NLS_QueryStr2(nls, name, nullptr);
    bool allowed;
    size_t longest = rule.longest;
    if (form == kFormSingle) {
      // A table name may not end in the digit 0: "TAB1" passes, "TAB10" does not. The index is in
      // range, as commonSteps has already ended the check for an empty name.
      allowed = CmnIsStrValid(nls, name, rule.first, rule.other) != 0 &&
                !(kind == kMemberTbl && name[length - 1] == '0');
    } else if (form == kFormDouble && rule.doubleAllowed) {
      // A double-byte name of 36 bytes or more is refused here as bad characters, before the
      // length test is reached.
      allowed = CmnIsStrDBCSValid(nls, name, kNameCharacters) == kNameValid;
      longest = rule.longestDouble;
    } else {
      allowed = false;
    }
    if (!allowed) {
      last = kNameBadCharacters;
      continue;
    }
    // Counted in bytes: nine double-byte characters are 18 and exceed a record's 16.
    if (length > longest) {
      last = kNameTooLong;
      continue;
    }
    return kNameValid;
  }
  return last;
}

uint32_t CmnValidateMemberName(char* name, uint32_t kinds, uint32_t options) {
  return CmnValidateMemberName2(pNlsVars, name, kinds, options);
}

// Works like the member check, but upper-cases no double-byte letters, accepts single-byte names
// only and has one limit of 8. "A_B" passes under bit 0x02 and fails under bit 0x01 alone.
uint32_t CmnValidateTvlName2(const NlsVars* nls, char* name, uint32_t kinds, uint32_t options) {
  if (name == nullptr) return kNameBlank;
  nls = orZero(nls);
  uint32_t code = kNameValid;
  if (commonSteps(nls, name, options, 0, &code)) return code;
  struct TvlRule {
    uint32_t bit, first, other;
  };
  static const TvlRule kRules[] = {{0x02, kSpecials, kUnderscore | kSpecials | kDigits},
                                   {0x01, kNational, kNationalAndDigits}};
  constexpr size_t kLongest = 8;
  uint32_t last = kNameValid;
  for (const TvlRule& r : kRules) {
    if (!(kinds & r.bit)) continue;
    if (NLS_QueryStr2(nls, name, nullptr) != kFormSingle || !CmnIsStrValid(nls, name, r.first, r.other)) {
      last = kNameBadCharacters;
      continue;
    }
    if (std::strlen(name) > kLongest) {
      last = kNameTooLong;
      continue;
    }
    return kNameValid;
  }
  return last;
}

uint32_t CmnValidateTvlName(char* name, uint32_t kinds, uint32_t options) {
  return CmnValidateTvlName2(pNlsVars, name, kinds, options);
}

// Trims blanks in place, then answers 1 if anything but a digit is left. " 12 " gives 0, "1 2"
// gives 1 for its inner blank, and an empty or blank text gives 0.
uint32_t CmnAlphasInNumericString(char* text) {
  if (text == nullptr) return 0;
  size_t n = std::strlen(text), start = 0;
  while (start < n && text[start] == ' ') ++start;
  while (n > start && text[n - 1] == ' ') --n;
  std::memmove(text, text + start, n - start);
  // The move leaves the terminator behind, so it is set here.
  text[n - start] = 0;
  for (const char* p = text; *p != 0; ++p)
    if (*p < '0' || *p > '9') return 1;
  return 0;
}

uint32_t CmnIsValidNlsSuffix(const char* text) {
  if (text == nullptr) return 0;
  const size_t n = std::strlen(text);
  if (n < 3) return 0;
  const char* tail = text + n - 3;
  // Whole entries only: "SCH" occurs across the first two entries but is not found. The subtracted
  // 1 is the literal's NUL.
  for (size_t i = 0; i + 3 <= sizeof kNlsSuffixes - 1; i += 3)
    if (std::memcmp(kNlsSuffixes + i, tail, 3) == 0) return 1;
  return 0;
}

}  // extern "C"
