// Reads outside text through the double-byte aware line reader and runs the
// string operations over every line, with double-byte support on.
#include <cstdio>
#include <cstring>
#include <vector>

#include "zvqcmn40.h"

namespace {

void setUp() {
  // The settings are installed once per process and stay in force for later inputs.
  static bool done = false;
  if (done) return;
  NlsSettings s{};
  s.dbcs = 1;
  s.dbcsBlank[0] = 0x81;
  s.dbcsBlank[1] = 0x40;
  const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
  std::memcpy(s.leadByteRanges, lead, sizeof(lead));
  const uint8_t upper[] = {0x82, 0x60, 0x82, 0x79, 0};
  const uint8_t lower[] = {0x82, 0x81, 0x82, 0x9A, 0};
  std::memcpy(s.upperRanges, upper, sizeof(upper));
  std::memcpy(s.lowerRanges, lower, sizeof(lower));
  CmnInitialize(&s);
  done = true;
}

// The line must have a terminator at line[length], because the copy takes length + 1 bytes.
// Working on copies leaves the reader's buffer untouched.
void exercise(const char* line, size_t length) {
  std::vector<char> work(line, line + length + 1);
  std::vector<char> out(2 * length + 8);
  char* fault = nullptr;
  NLS_StrLenSOSI(work.data());
  // Half the length can fall inside a double-byte character, which tests the cut at that point.
  NLS_QueryStrNFit(work.data(), static_cast<uint32_t>(length / 2));
  NLS_QueryStr(work.data(), &fault);
  NLS_StrCpySOSI(out.data(), work.data(), 0x0E, 0x0F);
  NLS_StrNCpySOSI(out.data(), work.data(), static_cast<uint32_t>(length), static_cast<uint32_t>(length));
  uint32_t flags = 0;
  NLS_StrNCpyDBCS(out.data(), work.data(), static_cast<uint32_t>(length), 5, &flags);
  NLS_StrSplitLine(work.data(), out.data(), static_cast<uint32_t>(length / 3));
  uint32_t last = 0;
  NLS_StrGetNextLine(work.data(), out.data(), &last);
  NLS_StrFirstNonBlank(work.data());
  // The value holds the two bytes of dbcsBlank with the first one in the low half.
  NLS_StrChr(work.data(), 0x4081);
  NLS_StrPBrk(work.data(), "\x81\x40,;");
  // An empty line has no last character, and length - 1 would wrap around.
  if (length > 0) NLS_QueryStrChar(work.data(), work.data() + length - 1);
  // Upper-casing changes work in place, so the calls above see the line as read and those below
  // see the altered text.
  NLS_StrUpper(work.data(), 1);
  NLS_StrRemoveBlanks(work.data(), 3);
  NLS_StrRemoveSOSI(work.data());
  NLS_QueryStrSOSI(work.data(), &fault);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  if (size < 1) return 0;
  uint32_t room = data[0] % 40;  // line buffer sizes from 0 to 39
  FILE* f = fmemopen(const_cast<uint8_t*>(data + 1), size - 1 > 0 ? size - 1 : 1, "rb");
  if (f == nullptr) return 0;
  ValStream* s = valfdopen(f, 0);
  std::vector<char> buffer(room + 1);
  // The cap bounds the time spent on one input.
  for (int lines = 0; lines < 10000; ++lines) {
    uint32_t length = 0, kind = 0;
    // With room available, a zero length means no progress, so the loop ends.
    if (valfgets(s, buffer.data(), room, &length, &kind) != 0 || (length == 0 && room > 0)) break;
    // A reader given no room is called just once, since repeating the call could not fill the
    // buffer.
    if (room == 0) break;
    if (room > 1) exercise(buffer.data(), length);
  }
  // The stream was opened on f, so it is closed before f.
  valfdclose(s);
  std::fclose(f);
  return 0;
}
