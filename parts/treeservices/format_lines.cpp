// Output lines, pieces and comment placement of the statement formatters.
#include "format_lines.h"

#include <cstring>
#include <new>

#include "zvqcmn40.h"

namespace treefmt {

// Frees the stored copies. A line that finish has not stored still points at work, which is a
// member and must not go to CmnFree.
LineBuilder::~LineBuilder() {
  for (FormattedLine& line : lines)
    if (line.text != work) CmnFree(line.text);
}

// Does nothing for the head or for a line already stored, so a second call is harmless. After it,
// current->text is a block of exact size: call newLine before adding more text. On 102 the line
// still points at work.
uint32_t LineBuilder::finish() {
  if (current == &head || current->text != work) return 0;
  size_t n = std::strlen(work) + 1;
  auto* text = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(n)));
  if (text == nullptr) return 102;
  std::memcpy(text, work, n);
  current->text = text;
  return 0;
}

uint32_t LineBuilder::newLine() {
  // The old line must be stored first, since work is about to be emptied for the new one. The
  // deque leaves its records in place as it grows at the end, so current and the next pointers
  // stay valid.
  if (uint32_t rc = finish()) return rc;
  FormattedLine* line;
  try {
    line = &lines.emplace_back(FormattedLine{nullptr, work, 0, 0});
  } catch (const std::bad_alloc&) {
    return 102;
  }
  work[0] = 0;
  current->next = line;
  current = line;
  bytes = 0;
  display = 0;
  ended = false;
  return 0;
}

void LineBuilder::endLine() {
  if (ended) return;
  // bytes is left without the delimiter. A full line of 2,000 bytes leaves 4 in the buffer, so the
  // delimiter may have at most 3 beside the terminator.
  size_t n = std::strlen(delimiter);
  std::memcpy(current->text + bytes, delimiter, n);  // the line keeps room for it
  current->text[bytes + n] = 0;
  ended = true;
}

void LineBuilder::append(const char* text, uint32_t length, uint32_t displayLength) {
  // A line never holds more than the width; what would not fit is cut (callers
  // keep pieces within the width, so this only guards the buffer).
  if (bytes + length > kLineWidth) length = bytes < kLineWidth ? kLineWidth - bytes : 0;
  std::memcpy(current->text + bytes, text, length);
  bytes += length;
  display += displayLength;
  current->text[bytes] = 0;
}

uint32_t displayLength(const StringOps& ops, const char* text, uint32_t length) {
  char small[256];  // most pieces are short: terminate them without a heap copy
  if (length < sizeof small) {
    std::memcpy(small, text, length);
    small[length] = 0;
    return ops.displayLength(small);
  }
  std::string copy(text, length);
  return ops.displayLength(copy.c_str());
}

uint32_t GetNewNodeAndAddText(LineBuilder& b, const TextPiece& piece, uint32_t continuation, bool blank) {
  uint32_t c = displayLength(*b.ops, piece.text, piece.length);
  // At 1,990 positions a piece of 10 still fits, but with a blank before it the line would need
  // 2,001, so a new one starts. A sourceLine of 0 means no source line is set yet and forces no
  // break.
  bool fresh = c + b.display + (blank ? 1u : 0u) > kLineWidth ||
               (b.current->sourceLine != 0 && piece.line > b.current->sourceLine);
  if (fresh) {
    uint32_t oldLine = b.current->sourceLine;
    b.endLine();
    if (b.newLine() != 0) return 102;
    b.current->sourceLine = piece.line;
    uint32_t indent = continuation;
    // Outside level mode a piece from a later source line keeps its own column: column 5 gives 4
    // blanks. A line broken for width alone uses the continuation indentation.
    if (!b.levelMode && piece.line > oldLine) indent = piece.column > 0 ? piece.column - 1u : 0u;
    if (indent > kLineWidth) indent = kLineWidth;
    while (indent != 0 && indent + c > kLineWidth) --indent;
    std::memset(b.current->text, ' ', indent);
    b.current->text[indent] = 0;
    b.bytes = b.display = indent;
  } else if (blank) {
    b.append(" ", 1, 1);
  }
  b.append(piece.text, piece.length, c);
  if (b.current->sourceLine == 0) b.current->sourceLine = piece.line;
  return 0;
}

// In level mode, level 3 writes 6 blanks and returns 8. The limit looks at n alone, not at bytes
// already present, so call this on an empty line.
uint32_t IndenBeginOfStmt(LineBuilder& b, uint32_t level, uint32_t column) {
  uint32_t n = b.levelMode ? 2 * level : (column > 0 ? column - 1u : 0u);
  if (n > kLineWidth - 1) n = kLineWidth - 1;
  std::memset(b.current->text + b.bytes, ' ', n);
  b.bytes += n;
  b.display += n;
  b.current->text[b.bytes] = 0;
  return n + 2;
}

// Returns 1 when count bytes can be placed within room, and ends text there, so pass a copy.
// Returns 0 when there is no break: count is then the length of the unbreakable run, or 0 if
// nothing fits. With one position a byte, "abc def" and room 5 reach "abc d"; the cut goes back to
// the blank at index 3 and leaves "abc".
uint32_t splitStringFormed(const StringOps& ops, char* text, uint32_t room, uint32_t width, uint32_t* count,
                           bool doubleByte) {
  auto trimTail = [&](uint32_t end) {
    while (end > 0 && text[end - 1] == ' ') --end;
    text[end] = 0;
    return end;
  };
  uint32_t f = ops.fit(text, room);
  if (f == 0) {
    *count = 0;
    return 0;
  }
  uint32_t length = static_cast<uint32_t>(std::strlen(text));
  if (f >= length) {
    *count = trimTail(length);
    return 1;
  }
  if (text[f] == ' ' || (doubleByte && ops.isLead(text + f) != 0)) {
    *count = trimTail(f);
    return 1;
  }
  int32_t lastBlank = -1;
  int32_t afterLastDouble = -1;
  for (uint32_t i = 0; i < f;) {
    if (doubleByte && ops.isLead(text + i) != 0 && i + 1 < f) {
      afterLastDouble = static_cast<int32_t>(i + 2);
      i += 2;
      continue;
    }
    // A blank at index 0 is no break, since cutting there would leave nothing.
    if (text[i] == ' ' && i > 0) lastBlank = static_cast<int32_t>(i);
    ++i;
  }
  if (lastBlank >= 0 || afterLastDouble >= 0) {
    uint32_t cut = static_cast<uint32_t>(afterLastDouble > lastBlank ? afterLastDouble : lastBlank);
    *count = trimTail(cut);
    return 1;
  }
  // No break: the first unbreakable run reaches to the next blank or double-byte character.
  uint32_t n = f;
  while (n < length && text[n] != ' ' && !(doubleByte && ops.isLead(text + n) != 0)) ++n;
  // A run that reaches the end of the text is limited to what fits the full width.
  if (n >= length) n = ops.fit(text, width);
  *count = n;
  return 0;
}

void stripDelimiterFromComment(const StringOps& ops, char* text) {
  size_t length = std::strlen(text);
  size_t start = 0;
  auto blankAt = [&](size_t i, size_t end) -> size_t {  // bytes of a blank at i, else 0
    if (text[i] == ' ') return 1;
    if (i + 1 < end && ops.isLead(text + i) != 0 && ops.isBlank(text + i) != 0) return 2;
    return 0;
  };
  while (start < length) {
    size_t n = blankAt(start, length);
    if (n == 0) break;
    start += n;
  }
  // Trailing blanks: walk forward so a double-byte pair is never split.
  size_t end = start;
  for (size_t i = start; i < length;) {
    size_t n = blankAt(i, length);
    size_t step = n != 0 ? n : (ops.isLead(text + i) != 0 && i + 1 < length ? 2 : 1);
    if (n == 0) end = i + step;
    i += step;
  }
  if (end - start >= 2 && ops.isLead(text + start) == 0 && ops.isLead(text + start + 1) == 0 &&
      text[start] == '/' && text[start + 1] == '*') {
    start += 2;
    while (start < end) {
      size_t n = blankAt(start, end);
      if (n == 0) break;
      start += n;
    }
  }
  std::memmove(text, text + start, end - start);
  text[end - start] = 0;
}

uint32_t AddCommentAndSplitLine(const StringOps& ops, uint32_t width, const char* delimiter, std::string& out,
                                const char* comment, uint32_t length, size_t* lineStart, uint32_t column) {
  const int64_t W = width;
  int64_t a = column < 1 ? 1 : (column > width ? width : column);
  std::string rest(comment, length);
  rest.resize(std::strlen(rest.c_str()));  // never past an inner NUL
  uint32_t consumed = 0;
  uint32_t total = static_cast<uint32_t>(rest.size());
  bool doubleByte = pNlsVars != nullptr && pNlsVars->fDbcs != 0;
  auto endLine = [&]() {
    out += delimiter;
    *lineStart = out.size();
  };
  int guard = 0;  // ends a line at most twice in a row without taking anything
  while (consumed < total) {
    const char* remaining = rest.c_str() + consumed;
    size_t S = *lineStart;
    int64_t k = static_cast<int64_t>(out.size() - S) + 1;
    int64_t d = ops.displayLength(out.c_str() + S);
    int64_t room = k == 1 ? W : W - d - 1;
    if (room < 1) {
      endLine();
      continue;
    }
    // Room shrinks to what is left from column a. With W = 72, a = 20 and "A = B;" on the line, k
    // is 7 and d is 6, so room is 6 + 72 - 20 - 6 + 1 = 53 and lead becomes 13. The opening mark's
    // three bytes are not counted in room.
    if (k < a) room = (k - 1) + W - a - d + 1;
    if (room < 1) room = 1;
    int64_t lead = a - k;
    if (lead < 1 && k != 1) lead = 1;
    if (lead < 0) lead = 0;
    uint32_t take = 0;
    int64_t restDisplay = ops.displayLength(remaining);
    if (restDisplay <= room) {
      take = total - consumed;
    } else {
      std::string copy(remaining);
      uint32_t n = 0;
      if (splitStringFormed(ops, copy.data(), static_cast<uint32_t>(room), width, &n, doubleByte) == 1) {
        take = n;
      } else {
        int64_t nDisplay = displayLength(ops, remaining, n);
        if (n == 0) {
          // On an empty line, or after two new lines in a row have not helped, one character is
          // taken regardless so that the loop ends.
          if (k == 1 || ++guard > 2) {
            take = ops.isLead(remaining) != 0 && remaining[1] != 0 ? 2 : 1;  // something must go
            lead = k == 1 ? 0 : lead;
          } else {
            endLine();
            continue;
          }
        } else if (nDisplay <= room) {
          take = n;
          int64_t at = W - a < nDisplay ? W + 1 - nDisplay : a;
          lead = at - k;
          if (lead < 0) lead = 0;
        } else if (k == 1) {
          // The run is too wide to start at column a, so it starts at column 1: with W = 72 and a
          // = 60 the room is 13, and a run of 20 comes here.
          take = n;
          lead = 0;
        } else if (out.find_first_not_of(' ', S) == std::string::npos) {
          // A line of blanks alone is emptied and tried again as an empty one, where k is 1.
          out.resize(S);
          continue;
        } else {
          endLine();
          if (n < width) continue;
          take = n;
          lead = 0;
        }
      }
    }
    guard = 0;
    // A split can trim to 0 bytes when the comment begins with more blanks than fit; taking one
    // byte keeps the loop moving.
    if (take == 0) take = 1;
    out.append(static_cast<size_t>(lead), ' ');
    out += "/* ";
    out.append(remaining, take);
    consumed += take;
    while (consumed < total && rest[consumed] == ' ') ++consumed;
    if (consumed < total) endLine();
  }
  return consumed;
}

}  // namespace treefmt
