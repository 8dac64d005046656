// CmnParse on arbitrary text: the first bytes choose the parse kind, the caller kind
// and the process-option offsets; every message must lie inside the text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "parser_fixture.h"
#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 100000) return 0;
  static bool initialised = false;
  if (!initialised) {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    CmnInitialize(&s);
    initialised = true;
  }
  const uint8_t parseKind = data[0] & 3;
  const uint8_t callerKind = data[1] % 3;
  std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);
  text = std::string(text.c_str());
  // Offsets anywhere around the text, past its end included.
  const uint32_t start = data[2] == 0xFF ? 0xFFFFFFFFu : static_cast<uint32_t>(data[2] * (text.size() + 8) / 255);
  const uint32_t end = static_cast<uint32_t>(data[3] * (text.size() + 8) / 255);
  void* list = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  MessageRecord* messages = nullptr;
  ParseResult* result = nullptr;
  CmnParse(text.data(), start, end, parseKind, callerKind, data[0] & 4, nullptr, &list, &comments, &arena,
           &messageArena, &messages, &result);
  // A process-option segment inside a line is read as a line of its own, and so is
  // the rest of that line after it.
  uint32_t lines = 3;
  for (char c : text) lines += c == '\r' || c == '\n';
  for (const parser_test::Message& m : parser_test::collectMessages(messages))
    if (m.line > lines || m.column > 3001) {
      std::fprintf(stderr, "message %u at line %u column %u outside the text of %u lines\n", m.number, m.line,
                   m.column, lines);
      std::abort();
    }
  CmnParseFree(&arena, &messageArena, &result);
  return 0;
}
