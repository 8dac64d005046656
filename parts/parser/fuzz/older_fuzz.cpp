// QYWSMMS on arbitrary text: the first bytes choose the mode, the parse kind, the
// first line and the longest line; every message must lie inside the text's lines.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "parser_fixture.h"
#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 200000) return 0;
  static bool initialised = false;
  if (!initialised) {
    NlsSettings s{};
    s.dbcs = 1;
    const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
    std::memcpy(s.leadByteRanges, lead, sizeof(lead));
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    CmnInitialize(&s);
    initialised = true;
  }
  const uint8_t mode = data[0] & 1;
  const uint8_t parseKind = data[0] >> 1 & 3;
  const uint32_t firstLine = 1u + data[1];
  const uint16_t longestLine = static_cast<uint16_t>(1u + (data[2] | (data[3] & 0x0F) << 8));
  std::string all(reinterpret_cast<const char*>(data) + 4, size - 4);
  // A NUL splits the statement text from the process-option text.
  std::string first = std::string(all.c_str());
  std::string second = first.size() < all.size() ? std::string(all.c_str() + first.size() + 1) : std::string();
  const bool withSecond = first.size() < all.size();
  const uint32_t secondFirstLine = firstLine + 1000;

  ParseTextsMode1 d{};
  d.first = first.data();
  d.second = withSecond ? second.data() : nullptr;
  d.secondFirstLine = secondFirstLine;
  auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  uint8_t notSign = 0;
  void* list = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  MessageRecord* messages = nullptr;
  uint32_t code = 0;
  QYWSMMS(mode, &d, parseKind, firstLine, longestLine, 0, 1, "#@$^~.", &notSign, &list, &comments, &arena,
          &messageArena, &messages, result, &code);
  // Lines of each text at most: a CR, an LF alone or a CR LF ends a line (a
  // double-byte character may take a CR with it, which only makes fewer lines).
  auto lineCount = [](const std::string& t) {
    uint32_t n = 1;
    char previous = 0;
    for (char c : t) {
      n += c == '\r' || (c == '\n' && previous != '\r');
      previous = c;
    }
    return n;
  };
  // Columns count the characters of the text's line, those past the longest line
  // included; a double-byte character may take a CR or LF with it and join lines.
  const uint32_t widest = static_cast<uint32_t>(all.size());
  const uint32_t firstLast = firstLine + lineCount(first);
  const uint32_t secondLast = secondFirstLine + lineCount(second);
  for (const parser_test::Message& m : parser_test::collectMessages(messages)) {
    if (m.line == 0) continue;  // messages about the whole text
    bool inFirst = m.line >= firstLine && m.line <= firstLast;
    bool inSecond = withSecond && mode == 1 && m.line + 1 >= secondFirstLine && m.line <= secondLast;
    if ((!inFirst && !inSecond) || m.column > widest + 2) {
      std::fprintf(stderr, "message %u at %u/%u outside the text (lines %u-%u, %u-%u)\n", m.number, m.line,
                   m.column, firstLine, firstLast, secondFirstLine, secondLast);
      std::abort();
    }
  }
  CmnFree(result);
  if (arena != nullptr) KmxFreeMem(&arena);
  if (messageArena != nullptr) KmxFreeMem(&messageArena);
  return 0;
}
