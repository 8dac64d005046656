// The statement migration on older-parser trees of arbitrary text: every
// parse that succeeds migrates without fault and hands back texts whose size
// words match.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool ready = [] {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    return CmnInitialize(&s) == 0;
  }();
  if (!ready) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.c_str();  // up to an inner NUL
  ParseTextsMode1 d{};
  d.first = text.data();
  uint8_t notSign = 0;
  void* list = nullptr;
  CommentCell* comments = nullptr;
  ArenaBlock* arena = nullptr;
  ArenaBlock* messageArena = nullptr;
  MessageRecord* messages = nullptr;
  auto* result = static_cast<ParseResult*>(CmnMalloc(sizeof(ParseResult)));
  uint32_t code = 0;
  QYWSMMS(1, &d, 0, 1, 2000, 0, 1, "#@$^~.", &notSign, &list, &comments, &arena, &messageArena, &messages, result,
          &code);
  if (code == 0) {
    MigrateRequest r{};
    r.trees = list;
    r.comments = comments;
    r.baseLine1 = 1;
    r.baseLine2 = 1;
    CmnMigrateStatements(&r);
    if (r.text1 != nullptr && std::strlen(r.text1) + 1 != r.size1) std::abort();
    if (r.text2 != nullptr && std::strlen(r.text2) + 1 != r.size2) std::abort();
    CmnFree(r.text1);
    CmnFree(r.text2);
  }
  CmnFree(result);
  if (arena != nullptr) KmxFreeMem(&arena);
  if (messageArena != nullptr) KmxFreeMem(&messageArena);
  return 0;
}
