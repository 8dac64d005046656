// Host-variable and column references in SQL clause texts: finding them,
// telling whether they name a part, and renaming them line by line.
#include <cstring>
#include <string>

#include "cmn_internal.h"
#include "references.h"
#include "zvqcmn40.h"

namespace {

// Finds host-variable and column references in SQL text and renames the part names inside them.
// GetNextVarFromSqlClause is the scanner the rest builds on: it returns the position after a
// reference, from which the next call goes on. The search splits what it finds into qualifier,
// item and subscript and compares whole parts, and the renaming rebuilds the reference from them.
// ChgVarNameInSqlClause works line by line, breaks lines that outgrow the limit, and swaps in the
// new text at the very end.
constexpr uint32_t kLineLimit = 2000;
constexpr uint32_t kLineBuffer = 2003;  // a line, its CR LF and a NUL
constexpr unsigned char kDelimiterAA = 0xAA;

const NlsVars& nls() { return *cmn::nlsVars(); }
size_t charBytes(const char* p) { return NLS_IsChrDBCS1(p) != 0 && p[1] != 0 ? 2 : 1; }

// A mark that is not set in the NLS variables falls back to ':' or '?'. NUL is ruled out
// explicitly.
bool isMark(char c) {
  const NlsVars& v = nls();
  char host = v.chSqlHostMark1 != 0 ? v.chSqlHostMark1 : ':';
  char column = v.chSqlHostMark2 != 0 ? v.chSqlHostMark2 : '?';
  return c != 0 && (c == host || c == column);
}

struct Parts {
  std::string qualifier, item, subscript;
};

// "CUST.NAME[IDX]" gives CUST, NAME and IDX. Without a dot the name goes to the qualifier, not the
// item. The dot is looked for before the bracket, so one inside the subscript does not split, and
// a missing ']' makes the rest the subscript.
Parts split(const std::string& ref) {
  Parts p;
  std::string head = ref;
  size_t open = ref.find('[');
  if (open != std::string::npos) {
    head = ref.substr(0, open);
    size_t close = ref.rfind(']');
    p.subscript = close != std::string::npos && close > open ? ref.substr(open + 1, close - open - 1)
                                                             : ref.substr(open + 1);
  }
  size_t dot = head.find('.');
  if (dot == std::string::npos) {
    p.qualifier = head;
  } else {
    p.qualifier = head.substr(0, dot);
    p.item = head.substr(dot + 1);
  }
  return p;
}

bool isItemKind(uint32_t kind) { return kind == kMemberDte; }

// Whether the reference names the part (the search's comparison).
bool names(const Parts& p, const char* name, uint32_t kind) {
  // Other kinds can match the qualifier alone. An item matches a name standing by itself, which
  // split files as qualifier, or else the item or the subscript.
  if (!isItemKind(kind)) return p.qualifier == name;
  if (p.item.empty() && p.subscript.empty()) return p.qualifier == name;
  return p.item == name || p.subscript == name;
}

// The line's references, text between them kept; false when one grows past the limit.
bool rewriteLine(const std::string& line, std::string& out, const char* name, const char* newName, uint32_t kind,
                 bool* changed) {
  const char* base = line.c_str();
  const char* at = base;
  SqlVarRef ref;
  while (const char* after = GetNextVarFromSqlClause(at, &ref)) {
    // ref.start lies behind the mark, so the mark is copied along with the text between
    // references.
    out.append(at, static_cast<size_t>(ref.start - at));
    std::string text(ref.start, ref.length);
    at = after;
    // A cheap filter: a reference without the name anywhere in it cannot match, and is copied
    // unchanged.
    if (text.find(name) == std::string::npos) {
      out += text;
      continue;
    }
    Parts p = split(text);
    bool hit = false;
    if (isItemKind(kind)) {
      if (p.item.empty() && p.subscript.empty()) {
        if (p.qualifier == name) p.qualifier = newName, hit = true;
      } else {
        if (p.item == name) p.item = newName, hit = true;
        if (p.subscript == name) p.subscript = newName, hit = true;
      }
    } else if (p.qualifier == name) {
      p.qualifier = newName;
      hit = true;
    }
    if (!hit) {
      out += text;
      continue;
    }
    // Counts the separators and a NUL: for CUST.NAME[IDX] that is 5 + 5 + 5 = 15, one more than
    // the 14 characters.
    size_t length = p.qualifier.size() + 1 + (p.item.empty() ? 0 : p.item.size() + 1) +
                    (p.subscript.empty() ? 0 : p.subscript.size() + 2);
    if (length > kRefLongest) return false;
    std::string rebuilt = p.qualifier;
    if (!p.item.empty()) rebuilt += (p.qualifier.empty() ? "" : ".") + p.item;
    if (!p.subscript.empty()) rebuilt += "[" + p.subscript + "]";
    out += rebuilt;
    *changed = true;
  }
  // The rest behind the last reference, or the whole line when there was none.
  out += at;
  return true;
}

}  // namespace

extern "C" {

// A null position counts as a delimiter, as does the NUL that ends the text. Brackets and the dot
// do not, so they stay within a reference.
uint32_t DataIsDelimiter(const char* position) {
  if (position == nullptr) return 1;
  switch (static_cast<unsigned char>(*position)) {
    case 0: case ',': case ' ': case ';': case '^': case '\r': case '\n': case '/': case '=': case '>': case '<':
    case '"': case '\'': case ')': case kDelimiterAA:
      return 1;
    default:
      return 0;
  }
}

// `out` is cleared first, so it is empty when null is returned. out->start points into the
// caller's text and lives no longer than that. A mark directly followed by a delimiter is reported
// as a reference of length 0.
const char* GetNextVarFromSqlClause(const char* position, SqlVarRef* out) {
  if (out == nullptr) return nullptr;
  out->start = nullptr;
  out->text[0] = 0;
  out->length = 0;
  if (position == nullptr) return nullptr;
  const char* p = position;
  while (*p != 0) {
    // Skipping the pair whole keeps its second byte from being taken for a mark or a comment.
    if (NLS_IsChrDBCS1(p) != 0 && p[1] != 0) {
      p += 2;
      continue;
    }
    // A comment runs to the end of its line.
    if (*p == ';' || (p[0] == '/' && p[1] == '*')) {
      while (*p != 0 && *p != '\r' && *p != '\n') p += charBytes(p);
      continue;
    }
    if (!isMark(*p)) {
      ++p;
      continue;
    }
    const char* start = p + 1;
    const char* q = start;
    bool bracket = false;
    while (*q != 0) {
      if (NLS_IsChrDBCS1(q) != 0 && q[1] != 0) {
        q += 2;
        continue;
      }
      if (*q == '[') bracket = true;
      if (*q == ']' && bracket) {
        bracket = false;
        ++q;
        continue;
      }
      if (DataIsDelimiter(q) != 0) break;
      ++q;
    }
    out->start = start;
    out->length = static_cast<uint32_t>(q - start);
    // The copy is cut to its array while out->length keeps the full length; callers that need the
    // complete name use start and length.
    size_t n = out->length < sizeof out->text - 1 ? out->length : sizeof out->text - 1;
    std::memcpy(out->text, start, n);
    out->text[n] = 0;
    return q;
  }
  return nullptr;
}

// Null outputs are skipped. The parts are copied without a limit, so each buffer must hold the
// longest part of the reference and a NUL.
void SplitSqlVarName(const char* reference, char* qualifier, char* item, char* subscript) {
  Parts p = split(reference != nullptr ? reference : "");
  if (qualifier != nullptr) std::memcpy(qualifier, p.qualifier.c_str(), p.qualifier.size() + 1);
  if (item != nullptr) std::memcpy(item, p.item.c_str(), p.item.size() + 1);
  if (subscript != nullptr) std::memcpy(subscript, p.subscript.c_str(), p.subscript.size() + 1);
}

// Replaces a part that equals the name exactly. The new name is cut at kRefLongest, so `part`
// needs one byte more than that.
uint32_t ChangeIfMatch(char* part, const char* name, const char* newName) {
  if (part == nullptr || name == nullptr || newName == nullptr || std::strcmp(part, name) != 0) return 0;
  size_t n = strnlen(newName, kRefLongest);
  std::memcpy(part, newName, n);
  part[n] = 0;
  return 1;
}

uint32_t SrcVarNameInSqlClause(const SqlTextBuffer* clause, const char* name, uint32_t kind) {
  if (clause == nullptr || clause->size == 0 || clause->text == nullptr || name == nullptr || *name == 0) return 0;
  SqlVarRef ref;
  for (const char* at = clause->text; (at = GetNextVarFromSqlClause(at, &ref)) != nullptr;) {
    std::string text(ref.start, ref.length);
    // The substring test is just a prefilter: "CUST" occurs in "CUSTNO" but does not equal the
    // part, so names() rejects it.
    if (text.find(name) != std::string::npos && names(split(text), name, kind)) return 1;
  }
  return 0;
}

// The buffer receives the line with its CR LF and needs 2003 bytes; longer lines are cut in the
// copy, not in the position returned.
const char* UtlGetNextLineBuf(const char* position, char* buffer) {
  if (buffer != nullptr) buffer[0] = 0;
  if (position == nullptr || *position == 0) return nullptr;
  const char* end = position;
  while (*end != 0 && !(end[0] == '\r' && end[1] == '\n')) ++end;
  const char* next = *end != 0 ? end + 2 : end;
  if (buffer != nullptr) {
    size_t n = static_cast<size_t>(next - position);
    if (n > kLineBuffer - 1) n = kLineBuffer - 1;
    std::memcpy(buffer, position, n);
    buffer[n] = 0;
  }
  // Null comes back together with the last line if it has no CR LF, so the buffer must be used
  // before the result is tested. After a final CR LF the result points to the NUL, and the next
  // call answers null.
  return *next != 0 ? next : (*end != 0 ? next : nullptr);
}

// Answers how many bytes fit on one line without splitting a reference, if possible. With limit
// 2000, a mark at 1995 and a 10-byte name, 1995 + 1 + 10 exceeds the limit and the cut is 1995.
uint32_t GetNextFmtSqlLine(const char* text, char* output, uint32_t limit, uint32_t* outputLength) {
  size_t length = text != nullptr ? std::strlen(text) : 0;
  uint32_t cut = length <= limit ? static_cast<uint32_t>(length) : limit;
  if (length > limit) {
    SqlVarRef ref;
    for (const char* at = text; (at = GetNextVarFromSqlClause(at, &ref)) != nullptr;) {
      uint32_t mark = static_cast<uint32_t>(ref.start - 1 - text);
      if (mark >= limit) break;
      if (mark + 1 + ref.length > limit) {
        // A reference at the very start cannot move to the next line, since a cut of 0 would make
        // no progress; it is split at the limit.
        if (mark > 0) cut = mark;  // before the reference that would cross
        break;
      }
    }
    // Never inside a double-byte character.
    if (cut > 0 && NLS_QueryStrChar(text, text + cut) == 3) --cut;
  }
  if (output != nullptr) {
    std::memcpy(output, text, cut);
    output[cut] = 0;
  }
  if (outputLength != nullptr) *outputLength = cut;
  return cut;
}

// *length is the byte count on entry and the cut on return; `output` needs room for the cut and a
// NUL.
uint32_t FormatWithSoSi(const char* text, char* output, uint32_t* length) {
  std::string piece(text != nullptr ? text : "", length != nullptr ? *length : 0);
  uint32_t display = NLS_StrLenSOSI(piece.c_str());
  uint32_t cut = static_cast<uint32_t>(piece.size());
  if (display > kLineLimit) {
    // Display length minus byte length is the room the shift characters take. A 2000-byte piece
    // that displays as 2006 gets limit 1994. The shifts of the full piece are deducted, so the
    // part before the cut may come out shorter than necessary.
    uint32_t shifts = display - static_cast<uint32_t>(piece.size());
    uint32_t limit = kLineLimit > shifts ? kLineLimit - shifts : 1;
    GetNextFmtSqlLine(piece.c_str(), nullptr, limit, &cut);
  }
  if (output != nullptr) {
    std::memcpy(output, piece.c_str(), cut);
    output[cut] = 0;
  }
  if (length != nullptr) *length = cut;
  return cut;
}

// Output and `changed` are written just when kRefOk is returned; output needs kRefLineOutput
// bytes.
uint32_t ChgVarNameInBufLine(const char* line, char* output, const char* name, const char* newName, uint32_t kind,
                             uint32_t* changed) {
  std::string out;
  bool hit = false;
  if (!rewriteLine(line != nullptr ? line : "", out, name, newName, kind, &hit)) return kRefTooLong;
  if (out.size() >= kRefLineOutput) return kRefTooLong;
  if (output != nullptr) std::memcpy(output, out.c_str(), out.size() + 1);
  if (changed != nullptr) *changed = hit ? 1 : 0;
  return kRefOk;
}

uint32_t ChgVarNameInSqlClause(SqlTextBuffer* clause, const char* name, const char* newName, uint32_t kind,
                               uint32_t* found) {
  // Set first so that the early and failing returns also report no change.
  if (found != nullptr) *found = 0;
  if (clause == nullptr || clause->size == 0 || clause->text == nullptr || name == nullptr || newName == nullptr ||
      *name == 0)
    return kRefOk;
  std::string result;
  bool anyChange = false;
  // A name that does not grow cannot lengthen the line, so the shift-aware checks below are then
  // skipped.
  bool longer = std::strlen(newName) > std::strlen(name);
  try {
    const char* text = clause->text;
    while (*text != 0) {
      const char* end = std::strstr(text, "\r\n");
      std::string line = end != nullptr ? std::string(text, end) : std::string(text);
      text = end != nullptr ? end + 2 : text + line.size();
      std::string rewritten;
      bool changed = false;
      // Nothing of the clause has been touched yet, so this return leaves it intact.
      if (!rewriteLine(line, rewritten, name, newName, kind, &changed)) return kRefTooLong;
      anyChange = anyChange || changed;
      // A line that grew past the limit is broken between references.
      while (rewritten.size() > kLineLimit) {
        uint32_t cut = GetNextFmtSqlLine(rewritten.c_str(), nullptr, kLineLimit, nullptr);
        if (changed && longer && nls().fDbcs != 0) {
          uint32_t n = cut;
          FormatWithSoSi(rewritten.c_str(), nullptr, &n);
          if (n > 0) cut = n;
        }
        // Without progress here the loop would not end.
        if (cut == 0) cut = kLineLimit;
        result.append(rewritten, 0, cut);
        result += "\r\n";
        rewritten.erase(0, cut);
      }
      // The loop above measured bytes; a line within 2000 bytes can still exceed the limit once
      // shift characters are counted.
      if (changed && longer && nls().fDbcs != 0 && NLS_StrLenSOSI(rewritten.c_str()) > kLineLimit) {
        uint32_t n = static_cast<uint32_t>(rewritten.size());
        FormatWithSoSi(rewritten.c_str(), nullptr, &n);
        if (n > 0 && n < rewritten.size()) {
          result.append(rewritten, 0, n);
          result += "\r\n";
          rewritten.erase(0, n);
        }
      }
      result += rewritten;
      // The last line gets a CR LF just when the original had one.
      if (end != nullptr) result += "\r\n";
    }
  } catch (const std::bad_alloc&) {
    return kRefNoMemory;
  }
  // Without a rename the result is dropped, including line breaks put into lines that were already
  // too long.
  if (!anyChange) return kRefOk;
  // The new block is sized from the text itself, however much it grew.
  auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(result.size() + 1)));
  if (block == nullptr) return kRefNoMemory;
  std::memcpy(block, result.c_str(), result.size() + 1);
  // The old text is released after the new block is filled. It must come from CmnMalloc, and
  // pointers into it, such as an SqlVarRef's start, are invalid from here on.
  CmnFree(clause->text);
  clause->text = block;
  clause->size = static_cast<uint32_t>(result.size() + 1);
  if (found != nullptr) *found = 1;
  return kRefOk;
}

}  // extern "C"
