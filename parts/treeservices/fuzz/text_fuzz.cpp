// Folding and the delimiter search on arbitrary bytes: the first byte picks
// the delimiter kind, the bytes treated, double-byte settings (high bit) and a
// UTF-8 locale (next bit, where the machine has one); nothing past the bytes
// treated may be touched, and folding gives what the straightforward fold gives.
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fold_reference.h"
#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 100000) return 0;
  // Set up again only when the choice of single- or double-byte changes.
  static int current = -1;
  const int dbcs = (data[0] & 0x80) != 0;
  if (current != dbcs) {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    if (dbcs != 0) {
      s.dbcs = 1;
      const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
      std::memcpy(s.leadByteRanges, lead, sizeof lead);
      const uint8_t upper[] = {0x82, 0x60, 0x82, 0x79}, lower[] = {0x82, 0x81, 0x82, 0x9A};  // full-width letters
      std::memcpy(s.upperRanges, upper, sizeof upper);
      std::memcpy(s.lowerRanges, lower, sizeof lower);
    }
    if (CmnInitialize(&s) != 0) std::abort();
    current = dbcs;
  }
  static int locale = -1;
  const int utf8 = (data[0] & 0x40) != 0;
  if (locale != utf8) {
    std::setlocale(LC_CTYPE, utf8 != 0 ? "C.UTF-8" : "C");  // stays C where there is no C.UTF-8
    locale = utf8;
  }
  const uint8_t kind = static_cast<uint8_t>(data[0] % 6);
  // An exact-size copy without a NUL: reading past the length is caught by the sanitizer.
  std::vector<char> bytes(data + 1, data + size);
  const char* at = nullptr;
  if (!bytes.empty()) {
    uint32_t found = DelimiterFound(bytes.data(), static_cast<uint32_t>(bytes.size()), kind, &at);
    if (found == 1 && (at < bytes.data() || at > bytes.data() + bytes.size())) std::abort();
  }
  std::vector<char> text(data + 1, data + size);
  text.push_back(0);
  std::vector<char> before = text;
  size_t length = text.size() - 1;
  uint32_t treated = static_cast<uint32_t>(length - (length > 0 ? data[0] % (length + 1) : 0));
  CmnFoldStmtText(text.data(), treated);
  if (std::memcmp(text.data() + treated, before.data() + treated, text.size() - treated) != 0) std::abort();
  fold_reference::referenceFold(before.data(), treated);
  if (before != text) std::abort();
  return 0;
}
