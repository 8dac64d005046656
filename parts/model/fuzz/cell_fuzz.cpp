// Feeds arbitrary cell texts to the cell check under every column shape, with
// double-byte support on and off. The output buffer is exactly as wide as the
// column, so AddressSanitizer sees any write past it.
#include <cstring>
#include <memory>
#include <string>

#include "zvqcmn40.h"

namespace {

bool initialize(bool dbcs) {
  NlsSettings s{};
  s.dbcs = dbcs ? 1 : 0;
  s.dbcsBlank[0] = 0x81;
  s.dbcsBlank[1] = 0x40;
  const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
  std::memcpy(s.leadByteRanges, lead, sizeof lead);
  std::memcpy(s.nationalChars, "#@$^~.", 6);
  return CmnInitialize(&s) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4 || size > 2048) return 0;
  const bool dbcs = (data[3] & 1) != 0;
  if (!initialize(dbcs)) return 0;
  const uint32_t type = data[0] % 11, decimals = data[2] % 24, upper = (data[3] >> 1) & 1;
  uint32_t width = data[1];
  if (data[3] & 4) width += 100;  // wide columns too, up to 355
  std::string text(reinterpret_cast<const char*>(data + 4), size - 4);
  text = text.substr(0, text.find('\0'));
  const std::string before = text;
  std::unique_ptr<char[]> out(new char[width + 1]);
  const uint32_t rc = ProcessCellData(type, width, decimals, out.get(), upper, text.data());
  if (text.size() != before.size()) __builtin_trap();  // the text keeps its length
  if (rc == kCellValid && width > 0) {
    volatile char last = out[width - 1];
    (void)last;
  }
  // The range pair on the same text, in buffers as large as the contract asks.
  std::string low = before, high = before;
  low.resize(before.size() + 32, 0);
  high.resize(before.size() + 32, 0);
  DteValidateRangeStrings(low.data(), high.data(), decimals, upper, data[1] % 24);
  CmnTerminate();
  return 0;
}
