// The constant cutter on arbitrary texts, positions, map sizes and lead-byte
// ranges: no piece is longer than its room or 250 bytes, every piece reads back
// as the characters it was made of, and the pieces keep the constant's
// characters in order, whole (a character may be dropped, never split).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "wypcutter.h"

namespace {
bool same(const wyp::TextChar& a, const wyp::TextChar& b) {
  return a.dbcs == b.dbcs && a.first == b.first && (!a.dbcs || a.second == b.second);
}
void check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 10) return 0;
  static const uint8_t kTypes[] = {1, 2, 4, 4};
  bool lead[256] = {};
  // Shift bytes and the blank never lead a double-byte character.
  for (int b = data[6]; b <= data[7]; ++b) lead[b] = b != 0x0E && b != 0x0F && b != ' ';
  wyp::CutInput in;
  in.dataType = kTypes[data[0] & 3];
  in.sizeRows = data[1] % 64;
  in.sizeCols = data[2];
  in.row = data[3] % 70;
  in.col = data[4];
  in.runOn = data[5] & 0x80;
  in.outline = data[5] & 0x0F;
  in.length = static_cast<uint32_t>((data[8] << 8 | data[9]) % 2048);
  in.text.assign(reinterpret_cast<const char*>(data + 10), size - 10);
  in.lead = lead;

  const std::vector<wyp::Piece> pieces = wyp::cutConstant(in);
  std::string raw = in.text.substr(0, in.length);
  raw.resize(in.length, ' ');
  std::vector<wyp::TextChar> original = wyp::readChars(raw, in.dataType, lead);
  original.insert(original.end(), in.length, wyp::TextChar{' ', 0, false});
  size_t at = 0;
  for (const wyp::Piece& p : pieces) {
    check(!p.text.empty());
    check(p.text.size() <= p.room && p.text.size() <= wyp::kMaxPieceBytes);
    check(p.row >= 1 && p.row <= in.sizeRows && p.col >= 1 && p.col <= in.sizeCols);
    check(p.col - 1 + (in.runOn ? 0 : p.text.size()) <= in.sizeCols || in.runOn);
    const std::vector<wyp::TextChar> chars = wyp::readChars(p.text, in.dataType, lead);
    check(wyp::renderChars(chars.data(), chars.size(), in.dataType) == p.text);
    for (const wyp::TextChar& c : chars) {
      while (at < original.size() && !same(original[at], c)) ++at;
      check(at < original.size());
      ++at;
    }
  }
  return 0;
}
