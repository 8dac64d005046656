// Stand-in of the remote-file message-table module (test support): a few texts
// by message number in two languages (1033 and 17). Every look-up is appended
// to the file named by KTWMSG_LOG, so tests can see which language was asked.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
struct Text {
  uint32_t number;
  uint32_t language;
  const char* text;
};
const Text kTexts[] = {
    {3, 1033, "Message text unavailable (table).\n"},
    {8, 1033, "Processing stopped (table).\n"},
    {13, 1033, "Error opening file %s (table).\n"},
    {3, 17, "[17] Message text unavailable.\n"},
    {8, 17, "[17] Processing stopped.\n"},
    {13, 17, "[17] Error opening file %s.\n"},
};
constexpr uint32_t kDefaultOrder[] = {1033, 17};
}  // namespace

extern "C" uint32_t KtwMsgLookup(uint32_t number, uint32_t language, char* out, uint32_t room) {
  if (const char* log = std::getenv("KTWMSG_LOG")) {
    if (FILE* f = std::fopen(log, "a")) {
      std::fprintf(f, "%u %u\n", number, language);
      std::fclose(f);
    }
  }
  for (uint32_t pass = 0; pass < 2; ++pass) {
    uint32_t wanted = language != 0 ? language : kDefaultOrder[pass];
    for (const Text& t : kTexts) {
      if (t.number != number || t.language != wanted) continue;
      std::size_t length = std::strlen(t.text);
      if (out == nullptr || length >= room) return 0;
      std::memcpy(out, t.text, length + 1);
      return static_cast<uint32_t>(length);
    }
    if (language != 0) break;
  }
  return 0;
}
