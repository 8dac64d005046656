// Line building shared by the statement formatters: output lines, pieces, the
// comment placement. A formatter supplies its string-operation set and its
// comment width, so a copy for another syntax reuses these helpers.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace treefmt {

struct StringOps {
  uint32_t (*displayLength)(const char* s);           // positions with shift characters
  uint32_t (*fit)(const char* s, uint32_t room);      // bytes that fit in `room` positions
  uint32_t (*isLead)(const char* p);                  // double-byte lead byte
  uint32_t (*isBlank)(const char* p);                 // single- or double-byte blank
};

constexpr uint32_t kLineWidth = 2000;
constexpr uint32_t kLineBytes = 2004;

struct FormattedLine {
  FormattedLine* next;
  char* text;  // the builder's work buffer while the line is current, then its stored copy
  uint32_t sourceLine;
  uint32_t marker;  // kind 22 on the line of an empty statement
};

struct TextPiece {
  const char* text;
  uint16_t length;
  uint16_t column;
  uint32_t line;
};

// State of one walk over the trees.
struct LineBuilder {
  const StringOps* ops;
  const char* delimiter;
  bool levelMode;
  char work[kLineBytes];    // text of the current line, always terminated at `bytes` or after the delimiter
  FormattedLine head{nullptr, work, 0, 0};  // empty head of the chain
  FormattedLine* current = &head;
  uint32_t bytes = 0;       // of the current line
  uint32_t display = 0;
  bool ended = false;       // the current line ends with the delimiter
  // A finished line keeps only its own bytes, so it costs neither a full
  // buffer nor clearing one; the records themselves sit in one deque.
  std::deque<FormattedLine> lines;

  LineBuilder(const StringOps* o, const char* d, bool level) : ops(o), delimiter(d), levelMode(level) { work[0] = 0; }
  LineBuilder(const LineBuilder&) = delete;
  LineBuilder& operator=(const LineBuilder&) = delete;
  ~LineBuilder();
  uint32_t newLine();                       // 0 or 102
  uint32_t finish();                        // stores the current line's text: 0 or 102
  void endLine();                           // appends the delimiter once
  void append(const char* text, uint32_t length, uint32_t displayLength);
  char lastChar() const { return bytes == 0 ? 0 : current->text[bytes - 1]; }
};

uint32_t displayLength(const StringOps& ops, const char* text, uint32_t length);

// Adds one piece; 0 or 102.
uint32_t GetNewNodeAndAddText(LineBuilder& b, const TextPiece& piece, uint32_t continuation, bool blank);
// Writes the indentation of a statement's first line; returns the continuation indentation.
uint32_t IndenBeginOfStmt(LineBuilder& b, uint32_t level, uint32_t column);

// Places one comment at column `column` of the line of `out` that starts at
// *lineStart; returns the comment bytes consumed.
uint32_t AddCommentAndSplitLine(const StringOps& ops, uint32_t width, const char* delimiter, std::string& out,
                                const char* comment, uint32_t length, size_t* lineStart, uint32_t column);
uint32_t splitStringFormed(const StringOps& ops, char* text, uint32_t room, uint32_t width, uint32_t* count,
                           bool doubleByte);
void stripDelimiterFromComment(const StringOps& ops, char* text);

}  // namespace treefmt
