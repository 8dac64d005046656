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
    const std::string_view line = text.substr(start, end - start);
    (void)list.contains(line);
    // A clean line is found again: as itself, or, as a prefix, by a longer name.
    if (!line.empty() && line.size() <= 79 && line.find_first_of("\r\t ") == std::string_view::npos &&
        line.front() != '*') {
      const size_t star = line.find('*');
      if (star == std::string_view::npos ? !list.contains(line)
                                         : !list.contains(std::string(line.substr(0, star)) + "Z"))
        std::abort();
    }
    start = end + 1;
  }
  for (size_t n = 0; n <= text.size() && n <= 100; ++n) (void)list.contains(text.substr(0, n));
  // A short clean word on a line of its own is always an exact entry.
  if (size >= 1 && size <= 79 && text.find_first_of("\n\r\t *") == std::string_view::npos &&
      !list.contains(text))
    std::abort();
  return 0;
}
