// Stand-in trace stream: the line is gathered in memory and appended to the
// file at its end, opened and closed per line so that tests may move the file.
#include "wnqrstrc.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

struct WnqrsTrace {
  std::string line;
};

namespace {

WnqrsTrace* theStream() {
  static WnqrsTrace* stream = new (std::nothrow) WnqrsTrace();
  return stream;
}

}  // namespace

extern "C" {

WnqrsTrace* wnqrstrcStream(void) { return theStream(); }

int32_t wnqrstrcIsOn(WnqrsTrace*) {
  const char* level = std::getenv("WNQRSTRC_LEVEL");
  return level != nullptr && std::strcmp(level, "0") != 0 ? 1 : 0;
}

WnqrsTrace* wnqrstrcAppendText(WnqrsTrace* stream, const char* text) {
  if (stream != nullptr && text != nullptr) {
    try {
      stream->line += text;
    } catch (...) {
    }
  }
  return stream;
}

WnqrsTrace* wnqrstrcAppendInt(WnqrsTrace* stream, long value) {
  char digits[24];
  std::snprintf(digits, sizeof digits, "%ld", value);
  return wnqrstrcAppendText(stream, digits);
}

WnqrsTrace* wnqrstrcAppendChar(WnqrsTrace* stream, char c) {
  const char text[2] = {c, '\0'};
  if (c == '\0') return stream;
  return wnqrstrcAppendText(stream, text);
}

WnqrsTrace* wnqrstrcEndLine(WnqrsTrace* stream) {
  if (stream == nullptr) return stream;
  const char* file = std::getenv("WNQRSTRC_FILE");
  if (file != nullptr && file[0] != '\0') {
    if (std::FILE* f = std::fopen(file, "a")) {
      std::fwrite(stream->line.data(), 1, stream->line.size(), f);
      std::fputc('\n', f);
      std::fclose(f);
    }
  }
  stream->line.clear();
  return stream;
}

}  // extern "C"
