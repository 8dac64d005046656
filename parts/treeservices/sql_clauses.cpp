// SQL clause lists: clause records, keyword lines, text buffers, the WHERE /
// ORDER BY re-split and the check of clause types against the process option.
#include "sql_clauses.h"

#include <array>
#include <cstring>
#include <string>

#include "cmn_internal.h"
#include "zvqcmn40.h"

// Creates, searches, reorders and releases linked lists of SQL clauses, and recognises the keyword
// lines that introduce them. SQLConvertWhereOrderby joins the WHERE and ORDER BY texts, lets
// SQLFindOrderby locate the last ORDER BY with a table-driven scan, and replaces the old clauses
// by newly split ones. SQLValidatePrcOptandClauseType drops clauses that a process option does not
// admit. It reads the process's FunSqlClause records as SqlClause through casts, which is why size
// and type offset must agree here.
static_assert(sizeof(SqlClause) == sizeof(FunSqlClause) && offsetof(SqlClause, type) == offsetof(FunSqlClause, clause));

namespace {

// Compared as prefixes before the clause types are tried, since the first entry would also match a
// type spelled WHERE.
constexpr const char* kCursorLines[] = {"WHERE CURRENT OF QYW_CURSOR_", "CLOSE QYW_CURSOR_",
                                        "FETCH QYW_CURSOR_"};

// length excludes the NUL. A length of 0 still allocates a block and sets textSize to 1, which
// hasText treats as no text. An earlier text is not released, so the clause should be a fresh
// stub.
bool setText(SqlClause* clause, const char* text, size_t length) {
  auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(length + 1)));
  if (block == nullptr) return false;
  std::memcpy(block, text, length);
  block[length] = 0;
  clause->text = block;
  clause->textSize = static_cast<uint32_t>(length + 1);
  return true;
}

void freeClause(SqlClause* clause) {
  if (clause->text) CmnFree(clause->text.get());
  CmnFree(clause);
}

bool hasText(const SqlClause* c) { return c != nullptr && c->textSize != 0 && c->text && *c->text.get() != 0; }

// The ORDER BY recogniser's table: character classes and, per state, the next
// state (kFound: a match ends on this character).
enum CharClass : uint8_t { cO, cR, cD, cE, cB, cY, cBlank, cCR, cLF, cSlash, cSemi, cStar, cOther, kClasses };
// A flag on top of the state number; masking with 0x7F gives the state back.
constexpr uint8_t kFound = 0x80;
constexpr uint8_t kStates = 16;  // 1..15

using OrderTable = std::array<std::array<uint8_t, kClasses>, kStates>;

// State 1 awaits a word and 15 sits inside some other word. States 2 to 6 follow O-R-D-E-R, 8 is
// the gap after it, 10 and 11 are B and Y. "ORDER BY " runs 1, 2, 3, 4, 5, 6, 8, 10, 11 and
// matches on the final blank. "BORDER" goes to 15 on its B, so its inner ORDER is not seen.
constexpr OrderTable buildOrderTable() {
  OrderTable t{};
  for (uint8_t s = 1; s < kStates; ++s) {
    for (uint8_t c = 0; c < kClasses; ++c) t[s][c] = 15;  // letters, asterisk, anything unnamed
    t[s][cBlank] = t[s][cCR] = 1;
    t[s][cSlash] = 13;
    t[s][cSemi] = 14;
    t[s][cLF] = s;  // a line feed changes nothing
  }
  t[1][cO] = 2;
  t[2][cR] = 3;
  t[3][cD] = 4;
  t[4][cE] = 5;
  t[5][cR] = 6;
  // A comment may stand between ORDER and BY: 7 has seen its slash, 9 is inside it, and the CR
  // that ends it leads back to the gap in 8.
  t[6][cBlank] = 8, t[6][cCR] = 8, t[6][cSlash] = 7, t[6][cSemi] = 9;
  t[7][cStar] = 9;
  t[8][cBlank] = 8, t[8][cCR] = 8, t[8][cLF] = 8, t[8][cSlash] = 7, t[8][cSemi] = 9, t[8][cB] = 10;
  for (uint8_t c = 0; c < kClasses; ++c) t[9][c] = 9, t[14][c] = 14;  // comments: only CR acts
  t[9][cCR] = 8;
  t[14][cCR] = 1;
  t[10][cY] = 11;
  // BY has to end as a word before the match counts: BYTE falls to state 15. The low bits let the
  // scan go on after a match.
  t[11][cBlank] = 1 | kFound, t[11][cCR] = 1 | kFound, t[11][cSemi] = 14 | kFound, t[11][cSlash] = 12;
  t[12][cStar] = 14 | kFound;
  t[13][cStar] = 14, t[13][cSlash] = 13;
  return t;
}
constexpr OrderTable kOrderTable = buildOrderTable();

// Expects upper-case input. NUL counts as a blank so that the end of the text also ends the last
// word.
CharClass classOf(char ch) {
  switch (ch) {
    case 'O': return cO;
    case 'R': return cR;
    case 'D': return cD;
    case 'E': return cE;
    case 'B': return cB;
    case 'Y': return cY;
    case ' ':
    case 0: return cBlank;
    case '\r': return cCR;
    case '\n': return cLF;
    case '/': return cSlash;
    case ';': return cSemi;
    case '*': return cStar;
    default: return cOther;
  }
}

// Bytes of the character at p (a double-byte pair only when its second byte is there).
size_t charBytes(const char* p) { return NLS_IsChrDBCS1(p) != 0 && p[1] != 0 ? 2 : 1; }

}  // namespace

// The buffer needs 2001 bytes. The CR is not copied, and a null text gives an empty line.
extern "C" uint32_t SQLGetLine(char* buffer, const char* text) {
  if (buffer == nullptr) return 0;
  uint32_t n = 0;
  if (text != nullptr) {
    while (text[n] != 0 && text[n] != '\r') {
      size_t w = charBytes(text + n);  // a pair is copied whole, even over a CR value
      // A pair that would cross the limit is left out whole: at n = 1999 a two-byte character
      // stops the copy.
      if (n + w > kSqlLineBytes) break;
      std::memcpy(buffer + n, text + n, w);
      n += static_cast<uint32_t>(w);
    }
  }
  buffer[n] = 0;
  return n;
}

// Prefix test behind "* ": 1 match, 0 no match, 2 line too short. Because 2 is nonzero too,
// callers must compare with 1. For "FROM" the line needs at least 6 bytes.
extern "C" uint32_t SQLCompareStringWithConst(const char* line, uint32_t length, const char* constant) {
  if (line == nullptr || constant == nullptr) return 0;
  size_t need = 2 + std::strlen(constant);
  if (length < need) return 2;
  return line[0] == '*' && line[1] == ' ' && std::memcmp(line + 2, constant, need - 2) == 0 ? 1 : 0;
}

extern "C" uint32_t SQLCheckProtectedLine(const char* line) {
  if (line == nullptr) return kSqlNoClause;
  uint32_t length = static_cast<uint32_t>(strnlen(line, kSqlLineBytes));
  for (const char* cursor : kCursorLines)
    if (SQLCompareStringWithConst(line, length, cursor) == 1) return kSqlNoClause;
  // kSqlExec is passed over, as its clause is built without a keyword line. FROM is tested
  // separately below because its number, 10, lies behind kSqlNoClause, outside this range.
  for (uint32_t type = kSqlSelect; type <= kSqlInsertColName; ++type)
    if (type != kSqlExec && SQLCompareStringWithConst(line, length, aszClauseType[type]) == 1) return type;
  if (SQLCompareStringWithConst(line, length, "FROM") == 1) return kSqlFrom;
  return kSqlNoClause;
}

// Answers 0 just for lack of memory, leaving the buffer as it was; null arguments count as
// success. Adding "* " and then "FROM" to an empty buffer gives sizes 3 and 7.
extern "C" uint32_t SQLCatString2Buf(SqlTextBuffer* buffer, const char* string) {
  if (buffer == nullptr || string == nullptr) return 1;
  size_t add = std::strlen(string);
  size_t old = buffer->size != 0 && buffer->text != nullptr ? std::strlen(buffer->text) : 0;
  auto* block = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(old + add + 1)));
  if (block == nullptr) return 0;
  if (old != 0) std::memcpy(block, buffer->text, old);
  std::memcpy(block + old, string, add + 1);
  // Released after both copies, so `string` may point into the old text.
  if (buffer->size != 0 && buffer->text != nullptr) CmnFree(buffer->text);
  buffer->text = block;
  buffer->size = static_cast<uint32_t>(old + add + 1);
  return 1;
}

// Flag 0x20 writes the "* " that SQLCompareStringWithConst looks for, and 0x40 leaves out the CR
// LF. If memory runs out midway, the pieces already added stay in the buffer.
extern "C" uint32_t SQLCatStringConst(SqlTextBuffer* buffer, const char* string, uint32_t flags) {
  if ((flags & 0x20) != 0 && SQLCatString2Buf(buffer, "* ") == 0) return 0;
  if (SQLCatString2Buf(buffer, string) == 0) return 0;
  if ((flags & 0x40) == 0 && SQLCatString2Buf(buffer, "\r\n") == 0) return 0;
  return 1;
}

extern "C" SqlClause* SQLGetStubClause(uint8_t type) {
  auto* clause = static_cast<SqlClause*>(CmnMalloc(sizeof(SqlClause)));
  if (clause == nullptr) return nullptr;
  // Zeroing gives a null link, a null text and textSize 0, the state the other list functions take
  // for an empty clause.
  std::memset(clause, 0, sizeof *clause);
  clause->type = type;
  return clause;
}

// clause->next is kept, so a chain is appended whole. With a null `first` nothing is linked; a
// caller with an empty list has to set its holder itself.
extern "C" void SQLAddClause(SqlClause* clause, SqlClause* first) {
  if (clause == nullptr || first == nullptr) return;
  SqlClause* last = first;
  while (last->next) last = last->next.get();
  last->next = clause;
}

extern "C" SqlClause* SQLSearchForClause(SqlClause* first, uint8_t type) {
  for (SqlClause* c = first; c != nullptr; c = c->next.get())
    if (c->type == type) return c;
  return nullptr;
}

// Unlinks `clause` from the list of `holder`; false when it is not there.
static bool unlink(SqlClause* clause, SqlClause** holder) {
  if (*holder == clause) {
    *holder = clause->next.get();
    // Without this, relinking the clause elsewhere would drag the rest of its old list along.
    clause->next = nullptr;
    return true;
  }
  for (SqlClause* c = *holder; c != nullptr && c->next; c = c->next.get()) {
    if (c->next.get() == clause) {
      c->next = clause->next.get();
      clause->next = nullptr;
      return true;
    }
  }
  return false;
}

extern "C" void SQLRemClause(SqlClause* clause, SqlClause** holder) {
  if (clause == nullptr || holder == nullptr) return;
  // A clause that is not in this list is left alone, not freed.
  if (unlink(clause, holder)) freeClause(clause);
}

// Moves the last ORDER BY found before the first WHERE to just behind that WHERE: SELECT, ORDER
// BY, WHERE becomes SELECT, WHERE, ORDER BY.
extern "C" void SQLReverseWhereOrderby(SqlClause** holder) {
  if (holder == nullptr) return;
  SqlClause* lastOrder = nullptr;
  SqlClause* where = nullptr;
  for (SqlClause* c = *holder; c != nullptr; c = c->next.get()) {
    if (c->type == kSqlWhere) {
      where = c;
      break;
    }
    if (c->type == kSqlOrderBy) lastOrder = c;
  }
  if (where == nullptr || lastOrder == nullptr) return;
  // Has to come out first; linking it behind WHERE while still in front would close the list into
  // a ring.
  unlink(lastOrder, holder);
  lastOrder->next = where->next.get();
  where->next = lastOrder;
}

extern "C" void SQLOrderClauses(SqlClause** holder) {
  if (holder == nullptr) return;
  SqlClause* forUpdate = SQLSearchForClause(*holder, kSqlForUpdateOf);
  // Being followed by another clause also means the list is not empty after the unlink, so *holder
  // is valid for SQLAddClause.
  if (forUpdate == nullptr || !forUpdate->next) return;
  unlink(forUpdate, holder);
  SQLAddClause(forUpdate, *holder);
}

// The answer is 1 in each case; the result is *split, which points into `text` or is null when
// there is no ORDER BY.
extern "C" uint32_t SQLFindOrderby(const char* text, const char** split) {
  if (split == nullptr) return 1;
  *split = nullptr;
  if (text == nullptr) return 1;
  // Upper-casing keeps the length, so an offset found in the copy holds for the original.
  // Double-byte pairs are stepped over, as their second byte may look like a letter.
  std::string upper(text);
  for (size_t i = 0; i < upper.size();) {
    size_t w = charBytes(upper.c_str() + i);
    if (w == 1 && upper[i] >= 'a' && upper[i] <= 'z') upper[i] = static_cast<char>(upper[i] - 'a' + 'A');
    i += w;
  }
  uint8_t state = 1;
  size_t afterLastWord = 0;  // just after the last character that is not a blank
  size_t candidate = 0;
  bool found = false;
  size_t matched = 0;
  // Runs one step past the last character to feed the NUL, which lets a closing "ORDER BY" match.
  for (size_t i = 0; i <= upper.size();) {
    const char* p = upper.c_str() + i;
    size_t w = *p != 0 ? charBytes(p) : 1;
    CharClass c = w == 2 ? (NLS_IsChrBlank(p) != 0 ? cBlank : cOther) : classOf(*p);
    // Blanks before ORDER go with it: in "A = 1  ORDER BY X" the split is at 5. CR and LF count as
    // text here, so after a line break the split is at the O.
    if (state == 1 && c == cO) candidate = afterLastWord;
    uint8_t next = kOrderTable[state][c];
    // A later match overwrites an earlier one, so the last ORDER BY decides. The position is saved
    // because further words starting with O move `candidate`.
    if ((next & kFound) != 0) {
      found = true;
      matched = candidate;
    }
    state = next & 0x7F;
    if (*p != 0 && !(c == cBlank)) afterLastWord = i + w;
    i += w;
  }
  if (found) *split = text + matched;
  return 1;
}

// The new clauses are built before the old ones are removed, so running out of memory answers 0
// with the old texts still in the list.
extern "C" uint32_t SQLConvertWhereOrderby(SqlClause** holder, uint32_t statementKind) {
  if (holder == nullptr) return 1;
  SqlClause* where = SQLSearchForClause(*holder, kSqlWhere);
  SqlClause* order = SQLSearchForClause(*holder, kSqlOrderBy);
  if (!hasText(where) && !hasText(order)) {
    SQLReverseWhereOrderby(holder);
    return 1;
  }
  std::string work;
  if (hasText(where)) work = where->text.get();
  if (hasText(where) && hasText(order)) work += "\r\n";
  if (hasText(order)) work += order->text.get();
  const char* split = nullptr;
  if (SQLFindOrderby(work.c_str(), &split) == 0) return 0;
  auto append = [&](uint8_t type, const char* text, size_t length) -> bool {
    SqlClause* c = SQLGetStubClause(type);
    if (c == nullptr) return false;
    if (text != nullptr && !setText(c, text, length)) {
      CmnFree(c);
      return false;
    }
    // Marks the clause as made by the re-split for the import check.
    if (statementKind == 10) c->split = 1;
    if (*holder == nullptr)
      *holder = c;
    else
      SQLAddClause(c, *holder);
    return true;
  };
  bool ok;
  // Without an ORDER BY the joined text belongs to WHERE; an ORDER BY clause that existed is kept,
  // but without text. The next branch does the same for WHERE.
  if (split == nullptr) {
    ok = append(kSqlWhere, work.c_str(), work.size()) && (order == nullptr || append(kSqlOrderBy, nullptr, 0));
  } else if (split == work.c_str()) {
    ok = (where == nullptr || append(kSqlWhere, nullptr, 0)) && append(kSqlOrderBy, work.c_str(), work.size());
  } else {
    size_t cut = static_cast<size_t>(split - work.c_str());
    size_t first = cut;
    // The line break in front of ORDER BY goes to neither clause: for "A = 1", CR LF, "ORDER BY X"
    // cut is 7 and WHERE takes 5 bytes.
    if (first >= 2 && work.compare(first - 2, 2, "\r\n") == 0) first -= 2;
    ok = append(kSqlWhere, work.c_str(), first) && append(kSqlOrderBy, work.c_str() + cut, work.size() - cut);
  }
  if (!ok) return 0;
  // These pointers were taken before the append and thus still mean the old clauses; a new search
  // by type would find them first as well, but not after one is gone.
  if (where != nullptr) SQLRemClause(where, holder);
  if (order != nullptr) SQLRemClause(order, holder);
  // The new clauses were added at the end, behind a FOR UPDATE OF, which must go last again.
  SQLOrderClauses(holder);
  return 1;
}

extern "C" uint32_t SQLValidatePrcOptandClauseType(ExpandedFun* process, SqlMessageExit exit) {
  if (process == nullptr) return 0;
  auto bit = [](uint8_t t) { return 1u << t; };
  // One bit per clause type. Option 8 allows bit 2, value 4; a WHERE clause has bit 3, value 8,
  // and is removed. An option not listed allows none.
  uint32_t allowed = 0;
  switch (process->option) {
    case 1: allowed = bit(kSqlInsertColName) | bit(kSqlValues); break;
    case 7:
    case 11: allowed = bit(kSqlSelect) | bit(kSqlInto) | bit(kSqlWhere) | bit(kSqlOrderBy); break;
    case 8: allowed = bit(kSqlSet); break;
    case 12:
    case 14: allowed = bit(kSqlSelect) | bit(kSqlInto) | bit(kSqlWhere) | bit(kSqlForUpdateOf); break;
    case 13: allowed = bit(kSqlExec); break;
    default: break;
  }
  uint32_t severity = 0;
  bool removed = false;
  SqlClause* previous = nullptr;
  SqlClause* c = reinterpret_cast<SqlClause*>(process->sqlClauses.get());
  while (c != nullptr) {
    // Read before the clause is unlinked and perhaps freed.
    SqlClause* next = c->next.get();
    if (c->type < 32 && (allowed & bit(c->type)) != 0) {
      previous = c;
      c = next;
      continue;
    }
    if (previous == nullptr)
      process->sqlClauses = reinterpret_cast<FunSqlClause*>(next);
    else
      previous->next = next;
    c->next = nullptr;
    // The name table is indexed for types below 9; others are reported with an empty name.
    const char* inserts[2] = {c->type < 9 ? aszClauseType[c->type] : "", CmnCvtFunOption(process->option)};
    if (exit != nullptr) severity = exit(kSqlMessageWrongClause, inserts, 2, c->firstLine);
    removed = true;
    // A clause of its own block is released; one inside a part's pool stays with the pool.
    if (cmn::flatBound(c) == sizeof(SqlClause)) freeClause(c);
    c = next;
  }
  if (!removed) return 0;
  // A removal counts as at least severity 4, even without a message exit.
  return severity < 4 ? 4 : severity;
}
