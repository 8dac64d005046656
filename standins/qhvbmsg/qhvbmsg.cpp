// Stand-in of the compiler's message-table module: one text per message number,
// with positional inserts %1 and %2. Texts come from data/messages.txt; a
// "\n" there is the text's own line end. Every language gets the English
// texts. It remembers the last number it was asked for, for tests.
#include <cstdint>

namespace {

struct Text {
  uint32_t number;
  const char* text;
};

const Text kTexts[] = {
#include "qhvbmsg_texts.inc"
};

}  // namespace

extern "C" {

uint32_t QhvbmsgLastAsked = 0;
uint16_t QhvbmsgLastLanguage = 0;

__attribute__((visibility("default"))) const char* QhvbmsgText(uint32_t number, uint16_t language) {
  QhvbmsgLastAsked = number;
  QhvbmsgLastLanguage = language;
  for (const Text& t : kTexts)
    if (t.number == number) return t.text;
  return nullptr;
}

}  // extern "C"
