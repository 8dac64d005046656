// The statement formatter: statement trees back to process-logic text. Part of
// zvqcmn40; reached through zvqcmn40.h.
#pragma once

#include <cstdint>

struct CommentCell;

// The caller's record of one formatting call (native pointers).
struct FormatRequest {
  const void* trees;          // first cell of the statement list; null for an empty block
  const CommentCell* comments;  // first comment cell; null when there are none
  uint32_t optionLine;        // source line of the process option statement that carries the banner
  const char* objectName;     // NUL-terminated object name of the process (may be empty)
  char* text;                 // out: the formatted text (CmnMalloc; the caller frees it with CmnFree)
  const char* delimiter;      // NUL-terminated line delimiter, at most 2 characters
  uint32_t code;              // out: 0, kFormatNoMemory or kFormatOperandTooLong
  uint32_t unused;
  uint32_t levelMode;         // nonzero: indent by nesting level; 0: keep source columns
  uint8_t option;             // the process option, as CmnCvtFunOption takes it
};

enum : uint32_t { kFormatOk = 0, kFormatNoMemory = 102, kFormatOperandTooLong = 353 };

// The caller's record of one migration of older-syntax logic (native pointers).
struct MigrateRequest {
  const void* trees;            // first cell of the older parse's statement list
  const CommentCell* comments;  // its comments
  char* text1;                  // out: the logic before the option statement, or null
  uint32_t size1;               // out: its length + 1 (written only with text1)
  char* text2;                  // out: the logic after the option statement, or null
  uint32_t size2;               // out: its length + 1 (written only with text2)
  uint32_t baseLine1;           // source line at which text 1 starts
  uint32_t baseLine2;           // source line at which text 2 starts
};

extern "C" {

// The delimiter of the last formatting call; every line end written is it.
extern char lineDelimiter[3];

// Special word of the CALL being migrated (position + 1 in the word table,
// 0: none) and its group; 0 between statements.
extern uint16_t qywWordPos;
extern uint32_t migGroup1;
extern uint32_t migGroup2;
extern uint32_t migGroup3;

// Rewrites older-syntax trees into current-syntax text, split at the option
// statement: 0, 102 or 353 (then text 1 is an empty text and there is no text 2).
uint32_t CmnMigrateStatements(MigrateRequest* request);
// Position + 1 of the word in the table of special words (exact case), 0 when it is
// not there; sets the group flag of the word and clears the others.
uint32_t MFindQywWord(const char* word);
// As BuildOptionObjectLine, but the blank after the option text only before a
// non-empty object name.
void MBuildOptionObjectLine(const char* option, const char* object, char* destination, uint32_t lead);
uint32_t MIsNumericLiteral(const char* text);
uint32_t MSplitStringFormed(char* text, uint32_t room, uint32_t width, uint32_t* count, uint32_t doubleByte);
void MStripDelimiterFromComment(char* text);

// Formats a block of statement trees and its comments; the outcome is in the
// request (text set on success only).
void CmnFormatStmtsFromTrees(FormatRequest* request);

// 1 when every character is a decimal digit or one of "," "." "-" "+" (also
// for the empty text), else 0.
uint32_t IsNumericLiteral(const char* text);

// Writes the banner line into `destination`, which holds at least
// strlen(option) + strlen(object) + 58 bytes: the delimiter first when
// `lead` is set, then "***", 19 dashes, the option, the object, 19 dashes,
// "***" and the delimiter.
void BuildOptionObjectLine(const char* option, const char* object, char* destination, uint32_t lead);

// Cuts `text` in place to at most `room` display positions, at a blank or a
// double-byte boundary. 1 when the text fits or was cut (*count = its bytes);
// 0 when no break was found (*count = the bytes of the first unbreakable run,
// or 0 when nothing fits).
uint32_t SplitStringFormed(char* text, uint32_t room, uint32_t width, uint32_t* count, uint32_t doubleByte);

// Strips blanks around a comment text and its opening "/*" (with the blanks
// after it), in place.
void StripDelimiterFromComment(char* text);

}  // extern "C"
