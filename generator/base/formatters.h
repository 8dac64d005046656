// Line formatters: they turn the code writer's logical lines into the physical
// lines of the member being written, and carry a small token scanner.
#pragma once

#include <cstddef>
#include <cstdint>

#include "astring.h"
#include "gentypes.h"
#include "ylist.h"

class LineScanner {
 public:
  LineScanner() : delimiters(" ,") {}
  virtual ~LineScanner() = default;

  virtual ABoolean isComment(const AString& line) const = 0;
  // Cuts one physical line off the front of `line` into `piece`; false when the
  // line needs no cut.
  virtual ABoolean splitLine(AString& line, AString& piece) const;
  virtual void prepareLine(AString& line) const;
  virtual AString& finishLine(AString& line, const AString& ident) const;
  virtual void codeLinePrefix(AString& line) const;
  virtual void commentLinePrefix(AString& line) const;

  size_t scanTokenX(const AString& text, size_t start, const AString& delims) const;
  void tokenX(AString& token, const AString& text, size_t start, const AString& delims) const;
  void nextTokenX(AString& token, const AString& text, size_t start, size_t& next,
                  const AString& delims) const;
  // Appends a copy of every token to `list` (seqnode<AString>).
  void listTokensX(sequence& list, const AString& text, const AString& delims, size_t start) const;

  AString delimiters;
};

class CobolFormatter : public LineScanner {
 public:
  ABoolean isComment(const AString& line) const override;
  ABoolean splitLine(AString& line, AString& piece) const override;
  void codeLinePrefix(AString& line) const override;
  void commentLinePrefix(AString& line) const override;

  uint32_t indicatorColumn = 7;
  uint32_t areaA = 8;
  uint32_t areaB = 12;
};

class SourceFormatter : public LineScanner {
 public:
  ABoolean isComment(const AString& line) const override;
  ABoolean splitLine(AString& line, AString& piece) const override;
  void prepareLine(AString& line) const override;
  AString& finishLine(AString& line, const AString& ident) const override;
  void commentLinePrefix(AString& line) const override;
};

class PlainFormatter : public LineScanner {
 public:
  ABoolean isComment(const AString&) const override { return 0; }
  AString& finishLine(AString& line, const AString&) const override { return line; }
};

class SequencedFormatter : public LineScanner {
 public:
  ABoolean isComment(const AString&) const override { return 0; }
};

// The instances of one run (built by the code writer's and the formatter
// module's initialisers).
extern CobolFormatter* cobolFormatter;
extern SourceFormatter* sourceFormatter;
extern PlainFormatter* plainFormatter;
extern SequencedFormatter* sequencedFormatter;
