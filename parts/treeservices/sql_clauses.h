// SQL clause lists of a process. Part of zvqcmn40; reached through zvqcmn40.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "partmem.h"

// A line of an exchange file that stood for more than one record: the message
// line after `line` advances by `increment` (the import's line spans).
#pragma pack(push, 1)
struct SqlLineSkip {
  uint32_t line;
  uint32_t increment;
  Link32<SqlLineSkip> next;
};
#pragma pack(pop)
static_assert(sizeof(SqlLineSkip) == 12);

// One clause: the in-memory view of the process part's 28-byte clause record
// (FunSqlClause), whose codec stores the first 17 bytes.
#pragma pack(push, 1)
struct SqlClause {
  Link32<SqlClause> next;
  uint32_t reserved;
  uint32_t textSize;       // bytes of the text with its NUL; 0: no text
  Link32<char> text;       // lines separated by CR LF
  uint8_t type;            // SqlClauseType
  char hostMark;           // host-variable mark of a clause read from an exchange file
  uint8_t spare;           // the exchange import keeps its clause flags here
  uint8_t split;           // 1 on a clause the WHERE / ORDER BY re-split made for the import check;
                           // while importing, 1 marks a record of its own CmnMalloc block
  uint32_t firstLine;      // line of the clause's first line in the exchange file
  Link32<SqlLineSkip> lineSkips;  // the import's line adjustments, in ascending line order
};
#pragma pack(pop)
static_assert(sizeof(SqlClause) == 28 && offsetof(SqlClause, type) == 16 && offsetof(SqlClause, hostMark) == 17 &&
              offsetof(SqlClause, spare) == 18 && offsetof(SqlClause, split) == 19 &&
              offsetof(SqlClause, firstLine) == 20 && offsetof(SqlClause, lineSkips) == 24);

enum : uint8_t {
  kSqlSelect = 0, kSqlInto = 1, kSqlSet = 2, kSqlWhere = 3, kSqlOrderBy = 4, kSqlExec = 5, kSqlForUpdateOf = 6,
  kSqlValues = 7, kSqlInsertColName = 8, kSqlNoClause = 9, kSqlFrom = 10,
};

// A growable text: size counts the NUL; 0 means not allocated yet.
struct SqlTextBuffer {
  uint32_t size;
  char* text;
};

// Files message `number` with its inserts for the clause at `line`; answers the
// message's severity.
typedef uint32_t (*SqlMessageExit)(uint32_t number, const char* const* inserts, uint32_t count, uint32_t line);

enum : uint32_t { kSqlMessageWrongClause = 912 };
enum : uint32_t { kSqlLineBytes = 2000 };

struct ExpandedFun;

extern "C" {

uint32_t SQLGetLine(char* buffer, const char* text);
uint32_t SQLCheckProtectedLine(const char* line);
uint32_t SQLCompareStringWithConst(const char* line, uint32_t length, const char* constant);
uint32_t SQLCatString2Buf(SqlTextBuffer* buffer, const char* string);
uint32_t SQLCatStringConst(SqlTextBuffer* buffer, const char* string, uint32_t flags);
SqlClause* SQLGetStubClause(uint8_t type);
void SQLAddClause(SqlClause* clause, SqlClause* first);
SqlClause* SQLSearchForClause(SqlClause* first, uint8_t type);
void SQLRemClause(SqlClause* clause, SqlClause** holder);
void SQLReverseWhereOrderby(SqlClause** holder);
void SQLOrderClauses(SqlClause** holder);
uint32_t SQLFindOrderby(const char* text, const char** split);
uint32_t SQLConvertWhereOrderby(SqlClause** holder, uint32_t statementKind);
uint32_t SQLValidatePrcOptandClauseType(ExpandedFun* process, SqlMessageExit exit);

}  // extern "C"

// The statement the SQL editor shows: `present` is nonzero when a statement exists.
struct SqlStatementText {
  uint32_t present;
  char* text;  // lines separated by CR LF; blank lines are removed in place
};

struct ExpandedRcd;
struct MessageContext;

extern "C" {

// Removes blank lines from `text` in place and renumbers the protected lines (0-based indices).
void SQLRemoveBlankLines(char* text, uint32_t* count, uint32_t* lines);
// Appends the record's column list; answers the lines written, or 0 when memory runs out.
uint32_t SQLCatCols(SqlTextBuffer* buffer, const ExpandedRcd* record, uint32_t flags);
// Builds the clause list of a statement: 1, or 0 after message 102 (no memory; result null).
uint32_t SQLGetClauseList(SqlClause** result, uint32_t unused, SqlStatementText* statement, uint32_t protectedCount,
                          uint32_t* protectedLines, const ExpandedRcd* record, uint32_t* linesOut, uint8_t option,
                          uint32_t unused2, uint32_t mode, MessageContext* context);

}  // extern "C"
