// Reference search and rename in SQL clause texts and statement trees, and the
// where-used search over definition parts. Part of zvqcmn40; reached through
// zvqcmn40.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sql_clauses.h"

struct ArenaBlock;
struct CommentCell;

// Results of the SQL clause rename.
enum : uint32_t { kRefOk = 0, kRefNoMemory = 8, kRefTooLong = 77 };
// A rebuilt reference may hold at most this many characters.
inline constexpr uint32_t kRefLongest = 104;
inline constexpr uint32_t kRefLineOutput = 4 * 2004;

// One reference found in a clause text.
struct SqlVarRef {
  const char* start;    // first character after the mark, or null when none was found
  char text[2001];      // the reference's text (cut at 2000 bytes)
  uint32_t length;      // bytes it occupies in the text, after the mark
};

// The statement search's request (lives in part memory: renamed tokens point
// at its new name).
struct SearchBlock {
  char name[33];
  char newName[33];
  uint16_t newLength;
  uint32_t kindFor;
  uint32_t kindIn;
  uint32_t rename;
  uint32_t found;
  uint32_t position1;   // out on a parse error: line of the first message
  uint32_t position2;   // and its column
  uint16_t flagWord;    // the parse's severity
  uint16_t message;     // the first message's number
};

extern "C" {

// Finds the next host-variable or column reference from `position`; answers the
// position after it, or null (with out->start null) when there is none.
const char* GetNextVarFromSqlClause(const char* position, SqlVarRef* out);
uint32_t DataIsDelimiter(const char* position);
// Splits qualifier.item[subscript]; each output holds at least strlen(reference) + 1 bytes.
void SplitSqlVarName(const char* reference, char* qualifier, char* item, char* subscript);
// Copies `newName` over `part` when it equals `name` (the part holds 105 bytes): 1, else 0.
uint32_t ChangeIfMatch(char* part, const char* name, const char* newName);
uint32_t SrcVarNameInSqlClause(const SqlTextBuffer* clause, const char* name, uint32_t kind);
uint32_t ChgVarNameInSqlClause(SqlTextBuffer* clause, const char* name, const char* newName, uint32_t kind,
                               uint32_t* found);
// Rewrites one line (with its CR LF) into `output` (kRefLineOutput bytes): 0, or
// 77 when a reference or the rewritten line grows too long.
uint32_t ChgVarNameInBufLine(const char* line, char* output, const char* name, const char* newName, uint32_t kind,
                             uint32_t* changed);
// The next line into `buffer` (2003 bytes), with its CR LF; the following line's position or null.
const char* UtlGetNextLineBuf(const char* position, char* buffer);
// Bytes of `text` (a line without its end) that go on the first line at `limit`.
uint32_t GetNextFmtSqlLine(const char* text, char* output, uint32_t limit, uint32_t* outputLength);
uint32_t FormatWithSoSi(const char* text, char* output, uint32_t* length);

uint32_t ParseAndTraverseStatements(SearchBlock* block, char* text, uint32_t word, void** trees,
                                    CommentCell** comments, ArenaBlock** arena, ArenaBlock** secondArena,
                                    uint32_t mode, uint32_t search);
void TraverseStmtTreesForSearch(SearchBlock* block, const void* list);
void LookForTokenTree(SearchBlock* block, const void* tree, uint32_t mode, uint32_t active);
// `lengthField` and `textField` are the token record's 16-bit length and text link.
void CompareAReference(SearchBlock* block, void* lengthField, void* textField);

}  // extern "C"
