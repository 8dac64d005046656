// The keyword-value check (QYWPEFCF): takes the value on top of the nesting
// stack, removes shift characters, checks its length, applies the rule that the
// field length selects, copies it into the field and reports at most one fault
// (plus one about national characters in group names).
//
// The value's text area holds kEsfTokenTextBytes characters; a longer value
// (its length word goes on counting) is reported by the length check and never
// read beyond that area.
#include <algorithm>
#include <cstring>

#include "esf_internal.h"
#include "value_check.h"

namespace {

constexpr uint32_t kTextBytes = kEsfTokenTextBytes;  // 2001

enum : uint16_t {
  kMsgBadMessageFile = 1015, kMsgBadSegTran = 1017, kMsgBadTimestamp = 1284, kMsgBadHostMark = 1295,
  kMsgTooLong = 1300, kMsgDescriptionCut = 1302, kMsgBadName = 1309, kMsgNationalInGroup = 1311,
  kMsgBadQualifiedName = 1315,
};

enum : uint8_t { kShiftNone = 1, kShiftBadlyPaired = 4 };
// While this bit is set, issueSlot drops the bad-name message, but the slot keeps its number and
// the caller still gets it. check clears the bit at its end, so it covers one value only.
constexpr uint8_t kParseLexerReported = 0x40;
constexpr uint8_t kNameKindShort = 33, kNameKindLong = 3, kNameKindMessageFile = 8;
constexpr uint8_t kOptPrefixAllowed = 0x40, kOptSpecialNames = 0x20;

// The epoch second of 1999-01-01 00:00:00 (second 0 is 1901-01-01).
constexpr uint64_t kSeconds1999 = 3092601600ull;

// Working state of one call. The rules read the value's text, write the field and leave a message
// number in slot, which issueSlot later turns into a message.
struct Check {
  ProcedureContext* env;
  ImportWork* work;
  EsfNestEntry* value;
  char* field;
  uint16_t length;
  // Zero means no fault. A later rule simply overwrites an earlier number, so the last fault found
  // is the one reported and returned.
  uint32_t slot = 0;
  uint32_t shift = kShiftNone;
  // Stays true until a rule has passed the value through its own name validation. While true,
  // check refuses shift characters at the end.
  bool doubleBytePending = true;

  // The value's characters that lie in the text area.
  uint32_t held() const { return std::min<uint32_t>(value->length, kTextBytes); }
  char* text() const { return value->text; }
  // This is a prefix comparison, so blanks in the argument matter: "NAME    " matches only that
  // keyword padded to eight, while "MSGFILE" would also match a longer word starting the same way.
  bool keyword(const char* word) const { return std::memcmp(work->keyword, word, std::strlen(word)) == 0; }
  bool tag(const char* t) const { return std::memcmp(work->currentTag, t, std::strlen(t)) == 0; }
  bool valueIs(const char* v) const { return std::memcmp(text(), v, std::strlen(v)) == 0; }
  // The tags whose members hold free text: no screening, no double-byte check.
  bool textMemberTag(size_t width) const {
    // With width 9 the blank after the eighth character must match too. With width 8 a longer tag
    // sharing those eight characters also matches.
    static const char* const tags[] = {":OPTIONS  ", ":LINKAGE  ", ":RSRCS    ", ":BNDCTRL  ", ":LNKEDIT  "};
    for (const char* t : tags)
      if (std::memcmp(work->currentTag, t, width) == 0) return true;
    return false;
  }
};

// The message is placed on the record the value came from, found through its stored line, not on
// the record being read now.
void issueAt(Check& c, uint16_t number, const MessageInsert* insert, bool mark) {
  uint32_t line = 0;
  const char* record = EsfLocateMessage(c.env, c.value->line, &line);
  esf::issue(c.env, record, line, number, 0, insert, insert != nullptr ? 1 : 0, mark);
}

MessageInsert keywordInsert(const Check& c) { return {nullptr, c.work->keyword, 8, 'C', 0}; }
// The insert points into the live text and copies nothing, so it shows whatever edits the rules
// have made by the time it is issued.
MessageInsert valueInsert(const Check& c) {
  return {nullptr, c.text(), static_cast<uint16_t>(c.held()), 'C', 0};
}

// Only the verdict is used. The name VALVNAME writes is dropped, so the field keeps the copy made
// from the value's text.
bool validName(Check& c, char* name, uint16_t length, uint8_t kind, uint8_t options) {
  char out[32];
  uint8_t flags = 0, kindOut = 0;
  uint16_t lengthOut = 0, reason = 0;
  uint32_t rc = VALVNAME(c.env, name, length, kind, &options, out, &flags, &lengthOut, &kindOut, &reason);
  return rc == 0;
}

// Step 2: the shift characters.
void removeShifts(Check& c) {
  // A value that fills the area has no byte left for the terminator set below, so its shift
  // characters stay and shift remains kShiftNone.
  if (c.value->length >= kTextBytes) return;
  const uint32_t old = c.value->length;
  // The query takes no length, so a NUL ends the text for the call. Each branch below puts a blank
  // back at this position, as later rules compare against blank-padded text.
  c.text()[old] = 0;
  char* fault = nullptr;
  c.shift = NLS_QueryStrSOSI(c.text(), &fault);
  if (c.shift == kShiftBadlyPaired) {
    c.slot = kMsgBadName;
    c.text()[old] = ' ';
  } else if (c.shift == kShiftNone) {
    c.text()[old] = ' ';
  } else {
    NLS_StrRemoveSOSI(c.text());
    const uint32_t shorter = static_cast<uint32_t>(strnlen(c.text(), old));
    c.value->length = static_cast<uint16_t>(shorter);
    // If 8 of 10 characters remain, positions 8 to 10 are blanked: the two freed ones and the
    // terminator's.
    std::memset(c.text() + shorter, ' ', old - shorter + 1);
  }
}

void oneCharacter(Check& c) {
  if (c.slot != 0) return;
  const uint32_t depth = c.work->nestingDepth;
  if (depth < 3) return;
  // The value is at depth - 1, so this entry lies two below it. At depth 5 the value is entry 4
  // and this is entry 2.
  const EsfNestEntry& kw = esfNestingStack(c.env)[depth - 3];
  // For FILLCHAR an 'N' is stored as a zero byte, replacing the letter that check had already
  // copied.
  if (std::memcmp(kw.text, "FILLCHAR", 8) == 0 && c.text()[0] == 'N') c.field[0] = 0;
  else if (std::memcmp(kw.text, "HOSTVAR", 7) == 0 && c.text()[0] != '@' && c.text()[0] != '?')
    c.slot = kMsgBadHostMark;
}

void fourCharacters(Check& c) {
  if (c.keyword("MSGFILE") || c.keyword("MSGTABLE")) {
    const uint32_t n = c.held();
    if (c.valueIs("QYW")) {
      c.slot = kMsgBadName;
    } else if (n < 3) {
      c.slot = kMsgBadMessageFile;
    } else if (n < kTextBytes) {
      // A message file name is a message-table name without its last letter.
      c.text()[n] = 'a';
      // The name is tried with the added letter, so "ABC" is validated as "ABCa" with length 4.
      // The field was filled earlier and never receives that letter.
      if (!validName(c, c.text(), static_cast<uint16_t>(n + 1), kNameKindMessageFile, kOptSpecialNames))
        c.slot = kMsgBadMessageFile;
      // Later steps and message inserts read this text, so the added letter must go again.
      c.text()[n] = ' ';
    } else {
      c.slot = kMsgBadMessageFile;
    }
  } else if (c.keyword("SEGTRAN")) {
    // check leaves SEGTRAN out of its general length test, so a value over four characters is
    // caught here, and the field is blanked rather than left with a cut value.
    if (c.value->length > 4 || c.valueIs("XSPS")) {
      c.slot = kMsgBadSegTran;
      std::memset(c.field, ' ', 4);
    }
  }
}

// The reserved-prefix screening of the name rule.
void screen(Check& c) {
  if (c.keyword("VISITNAM") || c.keyword("WSPCNAME") || c.textMemberTag(9)) return;
  if (c.tag(":GENEDITS") && (c.valueIs("QYWC10") || c.valueIs("QYWC11"))) return;
  if (!c.valueIs("QYW")) return;
  bool allowed = false;
  if (c.keyword("EDITRTN")) {
    // The trailing blank makes the match exact: "QYWC10 " passes, "QYWC100" does not.
    allowed = c.valueIs("QYWC10 ") || c.valueIs("QYWC11 ");
  } else if (c.keyword("NAME    ") && c.tag(":VFIELD  ")) {
    allowed = c.valueIs("QYWMSG ");
  } else if (c.keyword("NAME    ") && c.tag(":CALLPARM")) {
    allowed = true;  // other reserved names pass unreported
    // The character right after the eight-letter name tells the exact name from a longer one with
    // the same start.
    const char next = c.text()[8];
    if (c.valueIs("QYWDLPSB")) allowed = next == ' ' || next == 0;
    if (c.valueIs("QYWDLPCB")) {
      allowed = next == ' ' || next == 0 || next == '(' || next == '[';
      // "QYWDLPCB(1)" becomes "QYWDLPCB[1]". The field was copied before this change, so it is
      // copied again below.
      if (next == '(') {
        c.text()[8] = '[';
        const uint32_t n = c.held();
        for (uint32_t i = 9; i < n; ++i)
          if (c.text()[i] == ')') {
            c.text()[i] = ']';
            break;
          }
        std::memcpy(c.field, c.text(), std::min<uint32_t>(c.length, kTextBytes));
      }
    }
  } else if (c.keyword("ERRRTN")) {
    allowed = c.valueIs("QYWRTN ") || c.valueIs("QYWCLOS ") || c.valueIs("QYWFLO ");
  } else if (c.keyword("FILENAME") && c.tag(":GENFILE ")) {
    allowed = c.valueIs("QYWPRINT ");
  } else if (c.keyword("JOBNAME")) {
    allowed = true;
  }
  if (!allowed) c.slot = kMsgBadName;
}

void nameRule(Check& c) {
  screen(c);
  if (c.tag(":CALLPARM") && c.keyword("NAME    ") && (c.valueIs("QYWDLPSB") || c.valueIs("QYWDLPCB"))) return;
  if (c.tag(":GENFILE ") && c.keyword("FILENAME") && c.valueIs("QYWPRINT ")) return;
  if (c.textMemberTag(9) || c.keyword("VISITNAM") || c.keyword("WSPCNAME")) return;
  const char first = c.text()[0];
  // Such names skip validation, but doubleBytePending stays true, so the shift check in check
  // still applies to them.
  if (first == '*' || (first >= '0' && first <= '9')) return;
  const uint8_t kind = c.length <= 8 ? kNameKindShort : kNameKindLong;
  const uint8_t options = c.keyword("JOBNAME") ? kOptPrefixAllowed : kOptPrefixAllowed | kOptSpecialNames;
  const uint16_t n = static_cast<uint16_t>(std::min<uint32_t>(c.held(), 0xFFFF));
  if (!validName(c, c.text(), n, kind, options)) c.slot = kMsgBadName;
  // The name has been judged, so check does not refuse it again for shift characters already
  // removed.
  c.doubleBytePending = false;
}

// A name part of a qualified name may begin with a digit.
bool qualifiedPart(Check& c, char* part, uint16_t n) {
  const char first = part[0];
  const bool digit = first >= '0' && first <= '9';
  // "1ABC" is validated as "ZABC". The digit is put back before returning, because qualifiedName
  // fills the field from this text.
  if (digit) part[0] = 'Z';
  const bool ok = validName(c, part, n, kNameKindShort, kOptPrefixAllowed);
  part[0] = first;
  return ok;
}

void qualifiedName(Check& c) {
  // Trimming stops at one character, so an all-blank value reaches the tests below as a single
  // blank and is refused there.
  uint32_t n = c.held();
  while (n > 1 && c.text()[n - 1] == ' ') --n;
  if (c.value->length <= kTextBytes) c.value->length = static_cast<uint16_t>(n);
  uint32_t p = 0;
  // The search runs from the right, so the last dot divides the name and p is the index after it.
  // For "OWNER.TABLE" p is 6, giving a left part of p - 1 = 5 characters and a right part of 11 -
  // 6 = 5.
  for (uint32_t i = n; i > 0; --i)
    if (c.text()[i - 1] == '.') {
      p = i;
      break;
    }
  bool bad = n == 0;
  // An empty part or a blank next to the dot is refused first, so qualifiedPart always gets at
  // least one character.
  if (!bad) {
    if (p == 0) bad = c.text()[0] == ' ';
    else bad = p == 1 || p == n || c.text()[p - 2] == ' ' || c.text()[p] == ' ';
  }
  if (!bad) {
    if (p != 0) {
      bad = !qualifiedPart(c, c.text(), static_cast<uint16_t>(p - 1)) ||
            !qualifiedPart(c, c.text() + p, static_cast<uint16_t>(n - p));
    } else {
      bad = !qualifiedPart(c, c.text(), static_cast<uint16_t>(n));
    }
  }
  if (bad) c.slot = kMsgBadQualifiedName;
  // The field gets the upper-cased text even when the name is refused.
  for (uint16_t i = 0; i < 17; ++i) c.field[i] = static_cast<char>(c.env->upperCase[static_cast<unsigned char>(c.text()[i])]);
  c.doubleBytePending = false;
}

bool leapYear(uint32_t y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// "yyyy-mm-dd-hh.mm.ss" from 1999 on, as seconds since 1901 in 32 bits.
bool timestamp(const char* t, uint32_t n, uint32_t* seconds) {
  if (n != 19) return false;
  static const char form[] = "9999-19-39-29.59.59";  // the largest digit allowed at each position
  for (int i = 0; i < 19; ++i) {
    // The pattern only limits single digits, so month 19 or day 39 still passes here and is
    // refused by the range tests below.
    if (form[i] >= '0' && form[i] <= '9') {
      const char low = i == 0 ? '1' : '0';
      if (t[i] < low || t[i] > form[i]) return false;
    } else if (t[i] != form[i]) {
      return false;
    }
  }
  auto number = [&](int at, uint16_t digits) {
    uint32_t v = 0, code = 0;
    QYWPLC2D(t + at, digits, &v, &code);
    return v;
  };
  const uint32_t year = number(0, 4), month = number(5, 2), day = number(8, 2);
  const uint32_t hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
  static const uint8_t days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1999 || month < 1 || month > 12 || hour > 23 || minute > 59 || second > 59) return false;
  const uint32_t monthDays = days[month - 1] + (month == 2 && leapYear(year) ? 1 : 0);
  if (day < 1 || day > monthDays) return false;
  uint64_t count = 0;
  for (uint32_t y = 1999; y < year; ++y) count += leapYear(y) ? 366 : 365;
  for (uint32_t m = 1; m < month; ++m) count += days[m - 1] + (m == 2 && leapYear(year) ? 1 : 0);
  count += day - 1;
  // The sum is made in 64 bits so that it can exceed 32 bits without wrapping. 1999-01-02-00.00.01
  // gives 86400 + 1 + 3092601600 = 3092688001, and the last time accepted is 2037-02-06-06.28.15.
  const uint64_t total = count * 86400 + hour * 3600 + minute * 60 + second + kSeconds1999;
  if (total > 0xFFFFFFFFull) return false;  // past the last second a 32-bit count holds
  *seconds = static_cast<uint32_t>(total);
  return true;
}

void description(Check& c) {
  uint32_t n = c.held();
  while (n > 1 && c.text()[n - 1] == ' ') --n;
  // The index is held to the last byte of the area, so the temporary terminator stays inside it.
  // The character it replaces is restored after the copy.
  const uint32_t end = std::min<uint32_t>(n, kTextBytes - 1);
  const char kept = c.text()[end];
  c.text()[end] = 0;
  std::memset(c.field, 0, 30);
  NLS_StrNCpy(c.field, c.text(), 30);
  c.text()[end] = kept;
  if (n > 30) {
    c.value->length = 30;
    // Issuing the message may change the member-error bit, so its earlier state is saved and put
    // back. A shortened description thus does not count as a member error, and the slot is not set
    // for it either.
    const uint8_t error = c.work->flags & kEsfParseMemberError;
    issueAt(c, kMsgDescriptionCut, nullptr, false);
    c.work->flags = static_cast<uint8_t>((c.work->flags & ~kEsfParseMemberError) | error | kEsfParseIssued);
  } else {
    c.value->length = static_cast<uint16_t>(n);
  }
}

void tableId(Check& c) {
  if (!c.tag(":SQLTABLE") || !c.keyword("TABLEID ")) return;
  char* open = static_cast<char*>(std::memchr(c.text(), '(', kTextBytes));
  if (open == nullptr) return;
  *open = '[';
  // Only the first ")" after the "(" is changed, so "A(B)" becomes "A[B]". The field is then
  // copied again, since its first copy still has the parentheses.
  char* close = static_cast<char*>(std::memchr(open + 1, ')', static_cast<size_t>(c.text() + kTextBytes - open - 1)));
  if (close != nullptr) *close = ']';
  std::memcpy(c.field, c.text(), 60);
}

void issueSlot(Check& c) {
  if (c.slot == 0) return;
  const uint16_t number = static_cast<uint16_t>(c.slot);
  MessageInsert insert{};
  bool mark = true;
  switch (number) {
    case kMsgBadMessageFile: insert = keywordInsert(c); mark = false; break;
    case kMsgBadSegTran: insert = valueInsert(c); mark = false; break;
    case kMsgBadQualifiedName: insert = valueInsert(c); break;
    case kMsgBadName:
      // The message is withheld, but slot is left set, so QYWPEFCF still returns the number.
      if (c.work->flags & kParseLexerReported) return;
      insert = keywordInsert(c);
      break;
    default: insert = keywordInsert(c); break;
  }
  issueAt(c, number, &insert, mark);
}

void groupNames(Check& c) {
  if (!(c.keyword("GRPNAME") || c.keyword("MAPGROUP") || c.keyword("HELPGRP") || c.keyword("MAPGRP1") ||
        c.keyword("MAPGRP2")))
    return;
  const char* national = c.env->nationalChars;
  // Without a table of national characters the check is skipped.
  if (national == nullptr) return;
  const uint32_t width = std::min<uint32_t>(c.length == 0 ? 8 : c.length, kTextBytes);
  for (uint32_t i = 0; i < width; ++i) {
    const char ch = c.text()[i];
    if (ch == national[0] || ch == national[1] || ch == national[2]) {
      // issueSlot has already run, so this replaces the returned number without losing the earlier
      // message. The scan stops at the first hit, giving one message however many such characters
      // there are.
      c.slot = kMsgNationalInGroup;
      MessageInsert insert = valueInsert(c);
      issueAt(c, kMsgNationalInGroup, &insert, false);
      return;
    }
  }
}

bool doubleByteExempt(const Check& c) {
  static const char* const keywords[] = {"DESC ", "TBLENAME", "COMPVAL", "TABLEID", "SEGTRAN", "SQLID", "COLNAME",
                                         "VISITNAM", "VISITVER", "WSPCNAME", "WSPCVERS", "PARMVERS", "VALUEITM"};
  for (const char* k : keywords)
    if (c.keyword(k)) return true;
  return c.textMemberTag(8);
}

uint32_t check(ProcedureContext* env, void* fieldArg, uint16_t length, char flag) {
  ImportWork* work = esfParseState(env);
  // With nothing to check the result is 0, the same as for a value without fault.
  if (work == nullptr || fieldArg == nullptr || work->nestingDepth == 0 || work->nestingDepth > kEsfNestCapacity)
    return 0;
  Check c{env, work, &esfNestingStack(env)[work->nestingDepth - 1], static_cast<char*>(fieldArg), length};

  // 1: too long for its field, reported at once and not through the slot.
  if (length != 0 && length != 30 && c.value->length > length && !c.keyword("SEGTRAN")) {
    MessageInsert insert = keywordInsert(c);
    issueAt(c, kMsgTooLong, &insert, true);
  }
  const uint32_t lengthAsRead = c.held();
  removeShifts(c);
  // Rules that alter the text later must copy it again. Length 19 is left out because its field
  // holds only a four-byte number.
  if (length != 0 && length != 19) std::memcpy(c.field, c.text(), std::min<uint32_t>(length, kTextBytes));

  switch (length) {
    case 0:
      // Length 0 stands for an eight-character field, and an overlong value leaves it untouched.
      if (c.value->length > 8) c.slot = kMsgTooLong;
      else std::memcpy(c.field, c.text(), 8);
      break;
    case 1: oneCharacter(c); break;
    case 3: case 10: case 20: case 36: case 65: case 104: break;
    case 4: fourCharacters(c); break;
    case 17: qualifiedName(c); break;
    case 19: {
      uint32_t seconds = 0;
      if (timestamp(c.text(), c.value->length, &seconds)) bytes::wr32(c.field, seconds);
      else c.slot = kMsgBadTimestamp;
      break;
    }
    case 30: description(c); break;
    case 60: tableId(c); break;
    case 2000:
      // A value of 12 characters without shift characters gets its NUL at index 12 and a
      // longValueLength of 13. The NUL can fall at index 2000, so the field needs 2001 bytes.
      c.field[std::min<uint32_t>(lengthAsRead, 2000)] = 0;
      env->longValueLength = std::min<uint32_t>(c.held(), 2000) + 1;
      break;
    default: nameRule(c); break;
  }

  // Even correctly paired shift characters are a fault here, and this replaces any number already
  // in the slot.
  if (c.doubleBytePending && !doubleByteExempt(c) && c.shift != kShiftNone) c.slot = kMsgBadName;
  issueSlot(c);
  groupNames(c);
  // The lexer bit may be cleared only after issueSlot has read it.
  work->flags = static_cast<uint8_t>((work->flags | kEsfParseUnwind) & ~kParseLexerReported);
  // A time stamp's field holds its four bytes and nothing after them: ending
  // it as a text would read and write past it, into the next field.
  if (length != 19 && (flag == 'y' || (flag == 'Y' && c.slot == 0))) {
    // The terminator can fall just past the text, at index 8 for length 0 or 8, so a field ended
    // this way needs one extra byte. 'y' asks for this in any case, 'Y' only when no fault was
    // found.
    const uint16_t n = length == 0 ? 9 : static_cast<uint16_t>(length + 1);
    VALPESTR(c.field, static_cast<uint16_t>(n - 1), c.field);
  }
  return c.slot;
}

}  // namespace

extern "C" uint32_t QYWPEFCF(ProcedureContext* env, void* field, uint16_t length, char flag) {
  // No exception may leave through the C interface. One caught here gives 0, which a caller cannot
  // tell from a value without fault.
  try {
    return check(env, field, length, flag);
  } catch (...) {
    return 0;
  }
}

uint32_t EsfCheckValueService(ProcedureContext* env, uint32_t flag, void* field, uint16_t length) {
  return QYWPEFCF(env, field, length, static_cast<char>(flag));
}
