// The formatter on the trees the parser builds from arbitrary text, in both
// indentation modes, with comments kept; every line end must be the delimiter.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zvqcmn40.h"

// Byte 0 steers the formatter and the remaining bytes are the statement text. A single byte
// therefore formats an empty text, and an empty input has no options to read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 100000) return 0;
  static bool initialised = false;
  if (!initialised) {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    CmnInitialize(&s);
    initialised = true;
  }
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  // Cut at the first NUL, because the parser is handed a plain character pointer.
  text = std::string(text.c_str());
  void* list = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  MessageRecord* messages = nullptr;
  ParseResult* result = nullptr;
  CmnParse(text.data(), 0xFFFFFFFFu, 0xFFFFFFFFu, 2, 0, 1, nullptr, &list, &comments, &arena, &messageArena,
           &messages, &result);
  FormatRequest r{};
  r.trees = list;
  r.comments = comments;
  r.optionLine = data[0] >> 2;
  r.objectName = "OBJ";
  r.delimiter = "\r\n";
  r.levelMode = data[0] & 1;
  r.option = static_cast<uint8_t>(data[0] % 15);
  CmnFormatStmtsFromTrees(&r);
  if (r.code != 0 && r.text != nullptr) std::abort();
  if (r.text != nullptr) {
    for (const char* p = r.text; *p != 0; ++p)
      if (*p == '\n' && (p == r.text || p[-1] != '\r')) std::abort();
    CmnFree(r.text);
  }
  // Released last, since the formatter reads the parsed trees and comments.
  CmnParseFree(&arena, &messageArena, &result);
  return 0;
}
