// The frame both block-scanner fuzz targets share: arbitrary records after the
// block's tag go to the scanner, then what follows is lexed as the import would.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>

#include "zvqcmn40.h"

inline int fuzzBlockScanner(const uint8_t* data, size_t size, const char* head,
                            uint32_t (*scanner)(ProcedureContext*, ValStream*)) {
  static bool initialized = [] {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    return CmnInitialize(&s) == 0;
  }();
  if (!initialized || size > (1u << 18)) return 0;
  std::string bytes = head;
  bytes.append(reinterpret_cast<const char*>(data), size);
  std::FILE* in = fmemopen(bytes.data(), bytes.size(), "rb");
  if (in == nullptr) return 0;
  ValStream* file = valfdopen(in, 0);
  ParseResult area{};
  EsfRunSetup setup;
  setup.file = file;
  setup.returnArea = &area;
  ProcedureContext* env = nullptr;
  if (EsfRunOpen(setup, &env) == 0) {
    EsfGatheredText root{};
    contextState(env)->memberRecords[0] = &root;
    EsfToken token{};
    for (int i = 0; i < 2; ++i) QYWPEFSN(env, file, &token);
    if (token.number == kEsfTokPeriod) {
      uint32_t rc = scanner(env, file);
      if (rc != 0 && rc != 8 && rc != 20) __builtin_trap();
      if (root.text != nullptr && root.length > 0) {
        volatile char last = root.text[root.length - 1];  // the body lies within its buffer
        (void)last;
      }
      for (int i = 0; i < 100000 && token.number != kEsfTokEnd && esfParseState(env)->highestSeverity != 20; ++i)
        QYWPEFSN(env, file, &token);
    }
    CmnFree(root.text);
    contextState(env)->memberRecords[0] = nullptr;
  }
  EsfRunClose(env, nullptr, nullptr);
  valfdclose(file);
  std::fclose(in);
  return 0;
}
