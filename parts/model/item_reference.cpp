// Data-item references: item, item[subscript], item[qualifier.subitem], each
// optionally qualified by a record. The check splits the reference, checks its
// names and writes it back in normal form (no blanks, upper-case names).
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "zvqcmn40.h"

namespace {

constexpr uint32_t kValid = 0, kInvalid = 8, kNoMemory = 20;
constexpr size_t kPartBytes = sizeof(QualSubItemParts::qualifier);
constexpr uint32_t kRecordKind = 0x02000000u, kItemKind = 0x40000000u;
constexpr uint32_t kRecordOptions = 0x480, kItemOptions = 0x80;
constexpr uint32_t kPrefixCode = 3;
constexpr uint32_t kLargestSubscript = 65535;
constexpr size_t kLongestNumber = 5;

enum : uint32_t {
  kMsgNoMemory = 102, kMsgBracket = 106, kMsgSubscript = 118, kMsgReserved = 113, kMsgBadReference = 208,
  kMsgReferenceContext0 = 1068, kMsgReferenceContext5 = 1069, kMsgBadName = 1310,
};

void say(uint32_t number, MessageContext* mc, const char* reference = nullptr) {
  const char* inserts[1] = {reference};
  MdiIssueMsg(reference != nullptr ? inserts : nullptr, reference != nullptr ? 1 : 0, number, mc);
}

bool silentContext(uint32_t context) { return context >= 11 && context <= 13; }

// A reference that does not split at its dots, or holds a blank in a name.
void shapeFault(uint32_t context, MessageContext* mc, const char* reference) {
  if (context == 0) say(kMsgReferenceContext0, mc);
  else if (context == 5) say(kMsgReferenceContext5, mc);
  else if (context == 7 || context == 10) say(kMsgBadReference, mc, reference);
}

void nameFault(uint32_t context, uint32_t code, MessageContext* mc, const char* reference) {
  if (context == 5) say(code == kPrefixCode ? kMsgReserved : kMsgReferenceContext5, mc);
  else if (context == 7) say(kMsgBadName, mc, reference);
  else if (context == 10) say(code == kPrefixCode ? kMsgReserved : kMsgBadName, mc, reference);
}

void bracketFault(uint32_t number, uint32_t context, MessageContext* mc) {
  if (!silentContext(context) && context != 15) say(number, mc);
}

// Copies [from, to) into a part; false when it does not fit.
bool copyPart(char* part, const char* from, const char* to) {
  size_t n = static_cast<size_t>(to - from);
  if (n >= kPartBytes) return false;
  std::memcpy(part, from, n);
  part[n] = 0;
  return true;
}

void trim(char* s) {
  size_t n = std::strlen(s), start = 0;
  while (start < n && s[start] == ' ') ++start;
  while (n > start && s[n - 1] == ' ') --n;
  std::memmove(s, s + start, n - start);
  s[n - start] = 0;
}

// A blank between the first and the last non-blank character.
bool holdsBlank(const char* s) {
  const char* first = s;
  while (*first == ' ') ++first;
  const char* last = nullptr;
  bool blank = false, blankBeforeLast = false;
  for (const char* p = first; *p != 0; ++p) {
    if (*p == ' ') {
      blank = true;
    } else {
      last = p;
      blankBeforeLast = blank;
    }
  }
  return last != nullptr && blankBeforeLast;
}

bool isBracket(char c) { return c == '[' || c == ']'; }

// The common reference of a statement is already in normal form: upper-case
// names of letters and digits, at most one qualifier, an optional subscript of
// a number or a (qualified) name. Such a reference passes the full check
// unchanged and without a message, so it is recognised here in one pass; any
// other text (blanks, lower case, national or double-byte characters, names
// that are too long or reserved, bad numbers) is left to the full check.
constexpr size_t kLongestItem = 32, kLongestRecord = 18;

bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A plain name at p no longer than `longest`; advances p past it.
bool plainName(const char*& p, size_t longest) {
  const char* from = p;
  if (!isUpper(*p)) return false;
  if (p[0] == 'Q' && p[1] == 'Y' && p[2] == 'W') return false;
  ++p;
  while (isUpper(*p) || isDigit(*p)) ++p;
  return static_cast<size_t>(p - from) <= longest;
}

bool plainSubscript(const char*& p) {
  if (isDigit(*p)) {
    unsigned value = 0;
    size_t digits = 0;
    for (; isDigit(*p); ++p, ++digits) {
      if (digits == kLongestNumber) return false;
      value = value * 10 + static_cast<unsigned>(*p - '0');
    }
    return value != 0 && value <= kLargestSubscript;
  }
  const char* start = p;
  if (!plainName(p, kLongestRecord + kLongestItem)) return false;
  const size_t length = static_cast<size_t>(p - start);
  if (*p != '.') return length <= kLongestItem;
  // A qualified subscript: the qualifier is a record name.
  ++p;
  return length <= kLongestRecord && plainName(p, kLongestItem);
}

bool alreadyNormal(const char* reference) {
  const NlsVars* nls = pNlsVars;
  if (nls != nullptr && nls->fDbcs != 0) return false;
  const char* p = reference;
  const char* start = p;
  if (!plainName(p, kLongestItem)) return false;
  if (*p == '.') {
    if (static_cast<size_t>(p - start) > kLongestRecord) return false;
    ++p;
    if (!plainName(p, kLongestItem)) return false;
  }
  if (*p == '[') {
    ++p;
    if (!plainSubscript(p) || *p != ']') return false;
    ++p;
  }
  return *p == 0;
}

}  // namespace

extern "C" {

uint32_t CmnValidateDataItemSyntax(const char* text, QualSubItemParts* parts, uint32_t context, MessageContext* mc) {
  const char* open = std::strchr(text, '[');
  const char* close = std::strrchr(text, ']');
  const char* end = text + std::strlen(text);
  if (open == nullptr && close == nullptr) return copyPart(parts->item, text, end) ? kValid : kInvalid;
  if (open == nullptr || close == nullptr || close < open) {
    bracketFault(kMsgBracket, context, mc);
    return kInvalid;
  }
  if (close == open + 1 || close[1] != 0) {
    bracketFault(kMsgSubscript, context, mc);
    return kInvalid;
  }
  if (!copyPart(parts->item, text, open)) return kInvalid;
  const char* dot = static_cast<const char*>(std::memchr(open + 1, '.', static_cast<size_t>(close - open - 1)));
  if (dot != nullptr)
    return copyPart(parts->subscriptQualifier, open + 1, dot) && copyPart(parts->subscriptItem, dot + 1, close)
               ? kValid
               : kInvalid;
  return copyPart(parts->subscript, open + 1, close) ? kValid : kInvalid;
}

uint32_t CmnValidateQualSubItemSyntax(char* reference, QualSubItemParts* parts, uint32_t context,
                                      MessageContext* mc) {
  trim(reference);
  std::memset(parts, 0, sizeof *parts);
  const size_t n = std::strlen(reference);
  auto fail = [&] {
    shapeFault(context, mc, reference);
    return kInvalid;
  };
  const char* first = std::strchr(reference, '.');
  if (first == nullptr) {
    if (isBracket(reference[0])) return fail();
    return CmnValidateDataItemSyntax(reference, parts, context, mc);
  }
  if (first == reference || first == reference + n - 1) return fail();
  const char* second = std::strchr(first + 1, '.');
  if (second != nullptr && std::strchr(second + 1, '.') != nullptr) return fail();
  if (isBracket(reference[0]) || isBracket(first[1])) return fail();
  if (second == nullptr) {
    const char* open = std::strchr(reference, '[');
    if (open != nullptr && open < first) return CmnValidateDataItemSyntax(reference, parts, context, mc);
  } else {
    if (isBracket(second[1])) return fail();
    for (const char* p = reference; p < first; ++p)
      if (isBracket(*p)) return fail();
  }
  if (!copyPart(parts->qualifier, reference, first)) return fail();
  return CmnValidateDataItemSyntax(first + 1, parts, context, mc);
}

uint32_t CmnValidateQualSubSubscript(char* subscript, uint32_t context, MessageContext* mc) {
  auto fail = [&] {
    if (context < 11 || context > 15 || context == 14) say(kMsgSubscript, mc);
    return kInvalid;
  };
  trim(subscript);
  if (subscript[0] == 0 || std::strchr(subscript, ' ') != nullptr) return fail();
  if (subscript[0] < '0' || subscript[0] > '9')
    return CmnValidateMemberName(subscript, kItemKind, kItemOptions) == 0 ? kValid : fail();
  size_t n = std::strlen(subscript);
  if (n > kLongestNumber) return fail();
  for (size_t i = 0; i < n; ++i)
    if (subscript[i] < '0' || subscript[i] > '9') return fail();
  unsigned long value = std::strtoul(subscript, nullptr, 10);
  if (value > kLargestSubscript || (value == 0 && context != 15)) return fail();
  return kValid;
}

uint32_t CmnMakeStringFromQualSubItem(char* reference, const QualSubItemParts* parts) {
  // Built in a local buffer first: the reference may be where the parts came from.
  char out[sizeof(QualSubItemParts) + 8];
  char* at = out;
  auto put = [&](const char* part) {
    const size_t n = strnlen(part, kPartBytes);
    std::memcpy(at, part, n);
    at += n;
  };
  if (parts->qualifier[0] != 0) put(parts->qualifier), put(".");
  put(parts->item);
  if (parts->subscriptQualifier[0] != 0)
    put("["), put(parts->subscriptQualifier), put("."), put(parts->subscriptItem), put("]");
  else if (parts->subscript[0] != 0)
    put("["), put(parts->subscript), put("]");
  *at = 0;
  std::memcpy(reference, out, static_cast<size_t>(at - out) + 1);
  return 0;
}

uint32_t CmnValidateQualSubItem(char* reference, QualSubItemParts* parts, uint32_t context, MessageContext* mc) {
  if (reference == nullptr) return kInvalid;
  if (parts == nullptr && alreadyNormal(reference)) return kValid;
  // The parts of a caller that wants none live on the stack: the check runs
  // for every reference of a clause, and a part-memory block per call costs
  // more than the check itself.
  QualSubItemParts local;
  if (parts == nullptr) parts = &local;
  uint32_t result = kValid;
  try {
    // The rebuilt text is never longer than the trimmed reference: the name
    // checks only trim and upper-case.
    std::string original(reference);
    result = CmnValidateQualSubItemSyntax(reference, parts, context, mc);
    auto checkName = [&](char* name, uint32_t kind, uint32_t options) {
      if (name[0] == 0) return true;
      if (holdsBlank(name)) {
        shapeFault(context, mc, original.c_str());
        return false;
      }
      uint32_t code = CmnValidateMemberName(name, kind, options);
      if (code != 0) nameFault(context, code, mc, original.c_str());
      return code == 0;
    };
    if (result == kValid &&
        (!checkName(parts->qualifier, kRecordKind, kRecordOptions) ||
         !checkName(parts->subscriptQualifier, kRecordKind, kRecordOptions) ||
         !checkName(parts->item, kItemKind, kItemOptions)))
      result = kInvalid;
    if (result == kValid && parts->item[0] != 0 && parts->subscript[0] != 0 &&
        CmnValidateQualSubSubscript(parts->subscript, context, mc) != kValid)
      result = kInvalid;
    if (result == kValid) CmnMakeStringFromQualSubItem(reference, parts);
  } catch (const std::bad_alloc&) {
    result = kNoMemory;
  }
  return result;
}

}  // extern "C"
