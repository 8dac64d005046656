#include "sink.h"

#include "codegen.h"

namespace testkit {

GenSink::GenSink() : previous_(gen.lineSink()) { gen.setLineSink(&text_); }

GenSink::~GenSink() { gen.setLineSink(previous_); }

std::vector<std::string> GenSink::lines() const { return splitLines(text_); }

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
    out.emplace_back(text, start, stop - start);
    start = end + 1;
  }
  return out;
}

std::string atColumn(size_t column, const std::string& text) {
  return std::string(column > 0 ? column - 1 : 0, ' ') + text;
}

}  // namespace testkit
