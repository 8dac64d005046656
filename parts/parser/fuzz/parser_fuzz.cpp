// Arbitrary text through the lexer, the driver and the error recovery.
#include <cstdint>
#include <cstring>
#include <string>

#include "parser_fixture.h"
#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200000) return 0;
  // The first byte chooses the set-up: double-byte support, kept comments,
  // semantic checks, a short longest line.
  uint8_t mode = size > 0 ? data[0] : 0;
  static bool initialised = false;
  static bool dbcs = false;
  if (!initialised || dbcs != bool(mode & 1)) {
    NlsSettings s{};
    s.dbcs = mode & 1;
    const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
    std::memcpy(s.leadByteRanges, lead, sizeof(lead));
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    CmnInitialize(&s);
    initialised = true;
    dbcs = mode & 1;
  }
  std::string text(reinterpret_cast<const char*>(data) + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
  text = std::string(text.c_str());  // the parser reads NUL-terminated text
  parser_test::Options options;
  options.keepComments = mode & 2;
  options.parseKind = (mode & 4) ? 2 : 0;
  options.longestLine = (mode & 8) ? 40 : 2000;
  if (mode & 16) {
    // A process-option segment somewhere in the text.
    options.texts.optionStart = static_cast<uint32_t>(text.size() / 3);
    options.texts.optionEnd = static_cast<uint32_t>(text.size() / 2);
  }
  parser_test::parse(text.c_str(), options);
  return 0;
}
