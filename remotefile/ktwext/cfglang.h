// The configuration language inside ktwext: the scanner with its contexts, the
// keyword tables, the table-driven parser and the storage and messages it uses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ktwext.h"

namespace ktwext::cfg {

// Token values of the scanner: the keywords (cfgkeywords.def) and these value
// tokens; single characters are their own byte value; 0 ends the input.
inline constexpr int kSystemNamePart = 263;
inline constexpr int kNumber = 267;
inline constexpr int kModeNameValue = 269;
inline constexpr int kFileNameValue = 284;
inline constexpr int kKeyName = 285;
inline constexpr int kFirstKeywordToken = 257;
inline constexpr int kLastKeywordToken = 286;
// A NUL byte of the source: an ordinary character that no rule accepts.
inline constexpr int kNulCharacter = 292;
inline constexpr int kEndOfInput = 0;

// Bounds of the tokens, by context.
inline constexpr std::size_t kKeywordRoom = 28;
inline constexpr std::size_t kModeNameRoom = 8;
inline constexpr std::size_t kSystemPartRoom = 8;
inline constexpr std::size_t kCcsidDigits = 5;
inline constexpr std::size_t kFileNameRoom = 255;
inline constexpr std::size_t kKeyNameRoom = 255;

enum class Context { kInitial, kSendLimit, kCcsid, kModeName, kSecurity, kSystemName, kFileName, kKeyNames };

// A keyword row as the library keeps it: 28-byte NUL-padded name, a 16-bit
// zero, the 16-bit token value.
struct KeywordRow {
  char name[kKeywordRoom];
  uint16_t zero;
  uint16_t token;
};
static_assert(sizeof(KeywordRow) == 32, "keyword rows are 32 bytes");

// The token value of a keyword found in the initial context by its exact text
// (bisection over the rows sorted by name), or 0.
int searchKeyW(const char* text, std::size_t length);

// What a token carries.
struct TokenValue {
  uint64_t number = 0;  // digits, saturated at kNumberCeiling
  std::string text;     // names
};
// A number of more digits than 32 bits hold stays at this value.
inline constexpr uint64_t kNumberCeiling = 0x100000000ull;

// The scanner over the stream ktwyyin (read whole at the first token).
int scanToken(TokenValue* value);
// Where the scanner stands: the source name given to ktwInitParse, line and column.
const char* sourceName();
int sourceLine();
int sourceColumn();

// Storage that lives until the end of the parse; message 10 when none is left.
void* mkBuffer(std::size_t size);
char* mkString(const char* text, std::size_t length);
void freeParseStorage();

// Prints a parser message (the location first for numbers 93 and up) and
// counts an error for class 2 and higher; prints the recorded diagnostic
// instead when there is one.
void parseError(int messageClass, uint16_t number, const char* text);

// Test hooks of the parse driver: tokens from a list, each reduction reported
// (its answer true raises a syntax error, as the actions of missing keywords
// do), the actions skipped.
struct ParserHooks {
  int (*next)() = nullptr;
  bool (*reduced)(int production) = nullptr;
  void (*syntaxError)(const char* text) = nullptr;
  bool skipActions = false;
};
ParserHooks& parserHooks();
int runParser();
// The productions whose action reports a missing required keyword.
bool reportsMissingKeyword(int production);
// The parser's terminal for a scanner token.
int terminalOf(int token);
inline constexpr int kStackStates = 150;

}  // namespace ktwext::cfg
