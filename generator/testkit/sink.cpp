/*
 * Redirects the code writer's finished lines into a string for as long as a GenSink lives, and
 * cuts written text or record bytes into lines a test can compare.
 */
#include "sink.h"

#include <iconv.h>

#include "codegen.h"

namespace testkit {

// The sink that was set before is kept here and put back by the destructor, so nested sinks must
// end in the reverse order of their making.
GenSink::GenSink() : previous_(gen.lineSink()) { gen.setLineSink(&text_); }

GenSink::~GenSink() { gen.setLineSink(previous_); }

std::vector<std::string> GenSink::lines() const { return splitLines(text_); }

std::vector<std::string> sourceRecords(const std::string& bytes) {
  std::vector<std::string> out;
  iconv_t cd = iconv_open("ASCII//TRANSLIT", "CP037");
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;
  for (size_t at = 0; at < bytes.size(); at += 80) {
    // The output gets four bytes for each input byte, as transliteration can make several
    // characters of one.
    std::string record = bytes.substr(at, 80), text(record.size() * 4, '\0');
    char* in = record.data();
    char* to = text.data();
    size_t inLeft = record.size(), outLeft = text.size();
    while (inLeft > 0 && iconv(cd, &in, &inLeft, &to, &outLeft) == static_cast<size_t>(-1)) {
      // A byte without a text form reads as '?'.
      ++in;
      --inLeft;
      if (outLeft > 0) {
        *to++ = '?';
        --outLeft;
      }
    }
    text.resize(text.size() - outLeft);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out.push_back(text);
  }
  iconv_close(cd);
  return out;
}

std::string atColumn(size_t column, const std::string& text) {
  return std::string(column > 0 ? column - 1 : 0, ' ') + text;
}

}  // namespace testkit
