// libFuzzer target: a print file of either layout read back as pages. The
// first byte picks the layout; the rest is the file. Whatever the bytes, the
// decoder ends with pages and, for a damaged file, a fault naming where.
#include <cstddef>
#include <cstdint>
#include <string>

#include "print_pages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const printpages::Layout layout =
      (data[0] & 1) ? printpages::Layout::AdvanceCharacters : printpages::Layout::CarriageControl;
  const std::string file(reinterpret_cast<const char*>(data) + 1, size - 1);
  const printpages::Decoded d = printpages::decode(file, layout);
  (void)printpages::render(d.pages);
  return 0;
}
