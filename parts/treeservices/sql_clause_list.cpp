// Building a process's SQL clause list from the statement text of the SQL editor.
#include <cstring>
#include <string>

#include "zvqcmn40.h"

namespace {

// Turns the statement text of the SQL editor into a linked list of clause records.
// SQLGetClauseList first has blank lines removed, which also renumbers the caller's protected line
// indices, then walks the lines: a protected keyword line closes the clause being collected and
// opens the next, and other lines become its text. SQLCatCols writes a record's column list, which
// also serves to recognise a FOR UPDATE OF clause that holds nothing but that list. The list and
// its texts are CmnMalloc blocks that pass to the caller.
enum : uint8_t { kOptionClose = 2, kOptionDelete = 4, kOptionScan = 9, kOptionSqlExec = 13 };
enum : uint8_t { kColumnReadOnly = 0x01, kColumnKey = 0x02 };
enum : uint32_t { kMessageNoMemory = 102 };

// Bytes of the character at p; a double-byte pair only when its second byte is no NUL.
size_t charBytes(const char* p) { return NLS_IsChrDBCS1(p) != 0 && p[1] != 0 ? 2 : 1; }

// Bytes of the blank at p (single- or double-byte), else 0.
size_t blankBytes(const char* p) {
  if (*p == ' ') return 1;
  if (charBytes(p) == 2 && NLS_IsChrBlank(p) != 0) return 2;
  return 0;
}

// The CR LF that ends the line at p (double-byte aware), or the NUL.
char* lineEnd(char* p) {
  while (*p != 0 && !(p[0] == '\r' && p[1] == '\n')) p += charBytes(p);
  return p;
}

// Where a scan over blanks from p stops.
char* overBlanks(char* p) {
  // CR and LF are not blanks, so the scan stops at the end of the line at the latest.
  for (size_t n; (n = blankBytes(p)) != 0;) p += n;
  return p;
}

// Shifts the indices behind line `above` down by `by`, stopping at 0. No index can exceed
// UINT32_MAX, so that value stands for the whole array: {3, 7} lowered by 2 becomes {1, 5}.
void lower(uint32_t* count, uint32_t* lines, uint32_t above, uint32_t by) {
  if (count == nullptr || lines == nullptr) return;
  for (uint32_t i = 0; i < *count; ++i)
    if (lines[i] > above || above == UINT32_MAX) lines[i] = lines[i] >= by ? lines[i] - by : 0;
}

bool isProtected(uint32_t line, uint32_t count, const uint32_t* lines) {
  for (uint32_t i = 0; lines != nullptr && i < count; ++i)
    if (lines[i] == line) return true;
  return false;
}

// SQLRemClause advances `head` itself when it unlinks the first clause, so the loop ends with an
// empty list.
void freeList(SqlClause* head) {
  while (head != nullptr) SQLRemClause(head, &head);
}

// An empty text leaves the stub's textSize at 0, the mark for "no text"; otherwise textSize counts
// the NUL.
bool setText(SqlClause* clause, const std::string& text) {
  if (text.empty()) return true;
  auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(text.size() + 1)));
  if (block == nullptr) return false;
  std::memcpy(block, text.c_str(), text.size() + 1);
  clause->text = block;
  clause->textSize = static_cast<uint32_t>(text.size() + 1);
  return true;
}

}  // namespace

extern "C" void SQLRemoveBlankLines(char* text, uint32_t* count, uint32_t* lines) {
  if (text == nullptr) return;
  // Leading blank lines.
  char* start = text;
  uint32_t leading = 0;
  for (;;) {
    char* stop = overBlanks(start);
    if (*stop == 0) {
      start = stop;
      break;
    }
    if (stop[0] == '\r' && stop[1] == '\n') {
      start = stop + 2;
      ++leading;
      continue;
    }
    break;
  }
  if (start != text) std::memmove(text, start, std::strlen(start) + 1);
  // Must come before the second pass, whose line index counts from the first line that remains.
  if (leading != 0) lower(count, lines, UINT32_MAX, leading);
  // Blank lines after each CR LF.
  uint32_t index = 0;  // of the line that the CR LF ends
  for (char* p = lineEnd(text); *p != 0;) {
    char* next = p + 2;
    char* stop = overBlanks(next);
    // Cutting at the CR LF itself leaves the text without a trailing line end.
    if (*stop == 0) {  // only blank lines follow: the text ends here
      *p = 0;
      return;
    }
    if (stop[0] == '\r' && stop[1] == '\n') {
      // p stays where it is, so a run of blank lines goes one line per pass. With "A", an empty
      // line and "B", protected indices {0, 2} become {0, 1}.
      std::memmove(next, stop + 2, std::strlen(stop + 2) + 1);
      lower(count, lines, index, 1);
      continue;
    }
    ++index;
    p = lineEnd(next);
  }
}

// Flags: 0x800 skips read-only columns, 0x400 key columns, 0x100 encloses the list in brackets,
// 0x8000 starts with a separator, and 0x40 omits the last CR LF. A record without matching columns
// still yields one line.
extern "C" uint32_t SQLCatCols(SqlTextBuffer* buffer, const ExpandedRcd* record, uint32_t flags) {
  if (buffer == nullptr || record == nullptr) return 0;
  std::string all;
  std::string line = (flags & 0x100) != 0 ? "    [" : "    ";
  uint32_t count = 0;
  bool first = true;
  for (const RecordItem* item = record->items.get(); item != nullptr; item = item->next.get()) {
    const ItemSqlColumn* column = item->sqlColumn.get();
    if (column == nullptr) continue;
    if (((flags & 0x800) != 0 && (column->flags & kColumnReadOnly) != 0) ||
        ((flags & 0x400) != 0 && (column->flags & kColumnKey) != 0))
      continue;
    // The name may fill its array without a NUL, hence the bounded length.
    std::string name(column->columnName, strnlen(column->columnName, sizeof column->columnName));
    bool separator = !first || (flags & 0x8000) != 0;
    // A line of 1990 bytes plus separator and a 12-byte name would make 2004, over 2000, so it is
    // closed. The test against the 4-byte indent keeps an overlong name from producing an empty
    // line.
    if (line.size() + (separator ? 2 : 0) + name.size() > kSqlLineBytes && line.size() > 4) {
      if (separator) line += ",";  // the separator closes the full line
      all += line + "\r\n";
      ++count;
      line = "    ";
      separator = false;
    }
    if (separator) line += ", ";
    line += name;
    first = false;
  }
  if ((flags & 0x100) != 0) line += "]";
  if ((flags & 0x40) == 0) line += "\r\n";
  all += line;
  ++count;
  return SQLCatString2Buf(buffer, all.c_str()) != 0 ? count : 0;
}

// Answers 1 with a null list when there is no statement to split; 0 is kept for memory failure,
// when the partial list has been released.
extern "C" uint32_t SQLGetClauseList(SqlClause** result, uint32_t, SqlStatementText* statement,
                                     uint32_t protectedCount, uint32_t* protectedLines, const ExpandedRcd* record,
                                     uint32_t* linesOut, uint8_t option, uint32_t, uint32_t mode,
                                     MessageContext* context) {
  if (result == nullptr) return 1;
  *result = nullptr;
  if (statement == nullptr || statement->present == 0 || statement->text == nullptr) return 1;
  auto noMemory = [&](SqlClause* head) -> uint32_t {
    freeList(head);
    *result = nullptr;
    if (context != nullptr) MdiIssueMsg(nullptr, 0, kMessageNoMemory, context);
    return 0;
  };
  char* text = statement->text;
  if (option == kOptionClose || option == kOptionDelete || option == kOptionScan) return 1;
  // This option has no keyword lines: the entire text becomes one clause.
  if (option == kOptionSqlExec) {
    SQLRemoveBlankLines(text, nullptr, nullptr);
    if (*text == 0) return 1;
    SqlClause* c = SQLGetStubClause(kSqlExec);
    if (c == nullptr || !setText(c, text)) return noMemory(c);
    *result = c;
    return 1;
  }
  // The caller gets the indices as they were, so the copy has to precede the renumbering below.
  // linesOut needs room for protectedCount entries.
  if (mode == 7 && linesOut != nullptr && protectedLines != nullptr)
    std::memcpy(linesOut, protectedLines, protectedCount * sizeof(uint32_t));
  SQLRemoveBlankLines(text, &protectedCount, protectedLines);

  SqlClause* head = nullptr;
  SqlClause* current = nullptr;
  std::string body;  // text of the current clause
  bool bodyStarted = false;
  auto close = [&]() -> bool {
    if (current == nullptr) return true;
    bool ok = setText(current, body);
    body.clear();
    bodyStarted = false;
    return ok;
  };
  uint32_t index = 0;
  // index advances in the loop header so that skipped lines count too and it stays in step with
  // protectedLines.
  for (char* p = text; *p != 0; ++index) {
    char* end = lineEnd(p);
    std::string line(p, static_cast<size_t>(end - p));
    p = *end != 0 ? end + 2 : end;
    uint32_t type = SQLCheckProtectedLine(line.c_str());
    // The first keyword line opens the list even when unprotected. After that a keyword counts
    // just on a protected line, so a typed "* WHERE" remains clause text.
    if (current == nullptr) {
      if (type == kSqlNoClause) continue;  // lines before the first keyword line
    } else if (!isProtected(index, protectedCount, protectedLines)) {
      if (bodyStarted) body += "\r\n";
      body += line;
      bodyStarted = true;
      continue;
    } else if (type == kSqlNoClause) {
      continue;  // the generated cursor lines
    }
    if (!close()) return noMemory(head);
    SqlClause* c = SQLGetStubClause(static_cast<uint8_t>(type));
    if (c == nullptr) return noMemory(head);
    if (head == nullptr)
      head = c;
    else
      current->next = c;
    current = c;
  }
  if (!close()) return noMemory(head);
  // In this mode the first FROM clause is passed on as a WHERE clause.
  if (mode == 7) {
    SqlClause* from = SQLSearchForClause(head, kSqlFrom);
    if (from != nullptr) from->type = kSqlWhere;
  }
  if (mode < 16 || mode > 20) {
    SqlClause* forUpdate = SQLSearchForClause(head, kSqlForUpdateOf);
    if (forUpdate != nullptr && forUpdate->textSize != 0 && record != nullptr) {
      SqlTextBuffer columns{0, nullptr};
      // Same form as the collected body: without a final CR LF, so that strcmp can match. Since
      // buffer and record are not null here, 0 lines means no memory.
      uint32_t lines = SQLCatCols(&columns, record, 0x800 | 0x400 | 0x40);
      if (lines == 0) return noMemory(head);
      if (std::strcmp(columns.text, forUpdate->text.get()) == 0) SQLRemClause(forUpdate, &head);
      CmnFree(columns.text);
    }
  }
  *result = head;
  return 1;
}
