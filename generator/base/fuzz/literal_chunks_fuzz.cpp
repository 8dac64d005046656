// The literal chunker on arbitrary bytes: the first byte picks the chunk size
// and the quote rule, the next two a lead-byte range; every chunk must fit,
// count its characters right, and leave no double-byte character or doubled
// quote cut in two.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "cobolwriter.h"

namespace {
unsigned char leadLow = 0, leadHigh = 0;
bool isLead(unsigned char c) { return c >= leadLow && c <= leadHigh; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  size_t maxBytes = data[0] & 0x7F;
  bool quotes = data[0] & 0x80;
  leadLow = data[1];
  leadHigh = data[2];
  std::string_view text(reinterpret_cast<const char*>(data + 3), size - 3);
  auto chunks = cobol::chunkLiteral(text, maxBytes, quotes, leadLow <= leadHigh ? isLead : nullptr);
  size_t limit = maxBytes < 2 ? 2 : maxBytes, pos = 0;
  for (const auto& c : chunks) {
    if (c.bytes.empty() || c.bytes.size() > limit || c.bytes.data() != text.data() + pos) std::abort();
    // Walk the chunk with the same units; a unit running past its end was cut.
    size_t i = 0, chars = 0;
    while (i < c.bytes.size()) {
      unsigned char b = static_cast<unsigned char>(c.bytes[i]);
      size_t unit = 1;
      bool lead = leadLow <= leadHigh && isLead(b);
      if (lead && pos + i + 1 < text.size()) unit = 2;
      else if (quotes && b == '"' && pos + i + 1 < text.size() && text[pos + i + 1] == '"') unit = 2;
      if (i + unit > c.bytes.size()) std::abort();
      chars += (unit == 2 && !lead) ? 1 : unit;
      i += unit;
    }
    if (chars != c.characters) std::abort();
    pos += c.bytes.size();
  }
  if (pos != text.size()) std::abort();
  return 0;
}
