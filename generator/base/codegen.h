// The code writer: every generated line is started with Code or Comment, fed
// with text, numbers and column stops through <<, and ended with endLine. The
// finished logical line goes to the line formatter of the open member.
#pragma once

#include <cstdint>
#include <string>

#include "astring.h"
#include "files.h"
#include "gentypes.h"
#include "ylist.h"

class Module;
class LineScanner;

// A column stop.
struct GenTab {
  int32_t column;
};

class CodeGenerator {
 public:
  CodeGenerator() = default;
  ~CodeGenerator();
  CodeGenerator(const CodeGenerator&) = delete;
  CodeGenerator& operator=(const CodeGenerator&) = delete;

  CodeGenerator& Code(Module& module, unsigned long lineNumber);
  CodeGenerator& Comment(Module& module, unsigned long lineNumber, const char* templ);
  CodeGenerator& Comment(Module& module, unsigned long lineNumber, unsigned long textNumber);
  void CommentSeparator(Module& module, unsigned long lineNumber);

  void genText(const AString& text);
  void addInsert(const AString& text) { seqAppend<AString>(inserts_, text); }

  CodeGenerator& operator<<(const GenTab& tab);
  CodeGenerator& operator<<(const AString& text);
  CodeGenerator& operator<<(const char* text) { return *this << AString(text); }
  CodeGenerator& operator<<(char c) { return *this << AString(c); }
  CodeGenerator& operator<<(int v) { return *this << AString(v); }
  CodeGenerator& operator<<(unsigned v) { return *this << AString(v); }
  CodeGenerator& operator<<(long v) { return *this << AString(v); }
  CodeGenerator& operator<<(unsigned long v) { return *this << AString(v); }

  void endLine();

  void pushRelativeIndent(unsigned long n);
  void pushAbsoluteIndent(unsigned long column);
  void popIndent();

  // Opens the member `name` of kind `kind` in the generated-members folder and
  // selects its line formatter; closes the member open before.
  void openGen(const AString& name, Enum_PartType kind);
  void closeGen();
  // Loads the comment-text library of the run.
  void initialize();

  // Back to the state of a fresh run (closes the member, releases the library).
  void reset();

  // Test seam: while a sink is set, the finished physical lines go to it
  // instead of the open member. A fresh run (reset) keeps the sink.
  void setLineSink(std::string* sink) { lineSink_ = sink; }
  std::string* lineSink() const { return lineSink_; }

  // Read access for tests and writers.
  const AString& line() const { return line_; }
  const AString& ident() const { return ident_; }
  ABoolean commentMode() const { return commentMode_; }
  LineScanner* formatter() const { return formatter_; }
  OutputFile& member() { return output_; }
  uint32_t indentWidth() const { return indentWidth_; }

  // The identification field of tag t and line n.
  static AString identification(const AString& tag, unsigned long lineNumber);

 private:
  void startLine(Module& module, unsigned long lineNumber);
  void expandTemplate();
  AString loadCommentText(unsigned long number);
  void writePhysical(AString& text);

  ABoolean commentMode_ = 0;
  sequence inserts_;  // seqnode<AString>
  LineScanner* formatter_ = nullptr;
  OutputFile output_;
  AString line_;
  AString template_;
  uint32_t commentTextNumber_ = 0;
  AString indent_;
  uint32_t indentWidth_ = 0;
  IndentStack indentStack_;
  AString tag_;
  uint32_t lineNumber_ = 0;
  AString ident_;
  void* commentLibrary_ = nullptr;
  std::string* lineSink_ = nullptr;
};

extern CodeGenerator gen;
extern GenTab tabNAM, tabLEN, tabTYP, tabDEC, tabPIC, tabKWD;
