#include "sosi.h"

AString insertSOSI(const AString& text) {
  if (!text.includesDBCS()) return text;
  const std::string& in = text.str();
  const size_t len = in.size();
  std::string out;
  out.reserve(len + 8);
  // p always stands at the start of a character, so the double-byte test at p
  // is the lead-byte test of the byte there.
  size_t p = 1;
  auto startsDbcs = [&](size_t pos) { return AString::isLeadByte(static_cast<unsigned char>(in[pos - 1])); };
  auto copyPairs = [&]() {
    // Whole characters only: a lead byte without its second byte ends the run.
    while (p < len && startsDbcs(p)) {
      out.append(in, p - 1, 2);
      p += 2;
    }
  };
  while (p <= len) {
    if (!startsDbcs(p) || p == len) {
      // A single byte, or a last lead byte with nothing after it (copied as it is).
      out += in[p - 1];
      ++p;
    } else if (p > 1 && in[p - 2] == '\x0E') {
      copyPairs();
      if (!(p <= len && in[p - 1] == '\x0F')) out += '\x0F';
    } else {
      out += '\x0E';
      copyPairs();
      out += '\x0F';
    }
  }
  return AString(std::move(out));
}
