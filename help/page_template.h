// One text (a page, a file, an archive member) with pending edits that are
// applied only when the text is written out, so positions found in the stored
// text stay valid while edits are recorded.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

struct PageEdit {
  size_t position = 0;
  size_t removeLength = 0;
  std::string insertion;
};

class PageTemplate {
public:
  PageTemplate() = default;
  ~PageTemplate();
  PageTemplate(const PageTemplate&) = delete;
  PageTemplate& operator=(const PageTemplate&) = delete;

  // Takes over a malloc'd buffer; length 0 means its C-string length. With
  // terminate a NUL is written at buffer[length] (the buffer must have room).
  void setText(char* buffer, size_t length, bool terminate);
  void insertAt(size_t position, const char* text, size_t removeLength);
  void clearInsertions();
  void replaceAll(const char* target, const char* replacement);
  void replaceAllWithNumber(const char* target, long number);
  void insertAtMarks(const char* marks, const char* text);
  char* render() const;  // malloc'd, caller frees
  void writeTo(FILE* stream) const;

  const char* text() const { return text_ ? text_ : ""; }
  size_t length() const { return length_; }
  size_t outputLength() const { return outputLength_; }
  const std::vector<PageEdit>& edits() const { return edits_; }
  int result = 0;
  bool hasName = false;
  std::string name;

private:
  template <typename Sink>
  void apply(Sink sink) const;
  char* text_ = nullptr;
  size_t length_ = 0;
  size_t outputLength_ = 0;
  std::vector<PageEdit> edits_;
};
