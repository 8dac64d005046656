// Reads arbitrary reserved-word file text and asks for names: every entry the
// reader keeps must be found again, and no look-up may read past a name.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "gennames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  ReservedWordList list = ReservedWordList::parse(text);
  // Every line of the text, and every prefix of its first 100 bytes, as a name.
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    (void)list.contains(text.substr(start, end - start));
    start = end + 1;
  }
  for (size_t n = 0; n <= text.size() && n <= 100; ++n) (void)list.contains(text.substr(0, n));
  // A short clean word on a line of its own is always an exact entry.
  if (size >= 1 && size <= 79 && text.find_first_of("\n\r\t *") == std::string_view::npos &&
      !list.contains(text))
    std::abort();
  return 0;
}
