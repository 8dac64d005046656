// A string sink for the code writer: while one is alive, every physical line
// the writer finishes (through the formatter of the open member, or the COBOL
// formatter when none is open) lands in a string instead of a member file.
#pragma once

#include <string>
#include <vector>

#include "cobccheck.h"

namespace testkit {

class GenSink {
 public:
  GenSink();
  ~GenSink();
  GenSink(const GenSink&) = delete;
  GenSink& operator=(const GenSink&) = delete;

  // Everything written so far, line ends included.
  const std::string& text() const { return text_; }
  // The lines written so far, without their line ends.
  std::vector<std::string> lines() const;
  void clear() { text_.clear(); }

 private:
  std::string text_;
  std::string* previous_ = nullptr;
};

// The lines of a text, without their line ends (LF or CR LF).
using cobccheck::splitLines;
// The 80-byte records of a member written by the source formatter, read from
// code page 037, trailing blanks removed.
std::vector<std::string> sourceRecords(const std::string& bytes);
// `text` after `column` - 1 blanks: a line as a test expects it.
std::string atColumn(size_t column, const std::string& text);

}  // namespace testkit
