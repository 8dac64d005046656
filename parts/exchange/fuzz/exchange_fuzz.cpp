// Arbitrary exchange text through the run set-up, the header check and the lexer.
// The first byte chooses double-byte support and prefixes a header record.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "esf_token_dump.h"
#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 400000) return 0;
  uint8_t mode = size > 0 ? data[0] : 0;
  static bool initialised = false;
  static bool dbcs = false;
  if (!initialised || dbcs != bool(mode & 1)) {
    NlsSettings s{};
    s.dbcs = mode & 1;
    const uint8_t lead[] = {0x81, 0x9F, 0xE0, 0xFC, 0};
    std::memcpy(s.leadByteRanges, lead, sizeof(lead));
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    CmnInitialize(&s);
    initialised = true;
    dbcs = mode & 1;
  }
  std::FILE* in = std::tmpfile();
  if (in == nullptr) return 0;
  if (mode & 2) std::fputs((mode & 4) ? ":QYWE 431\r\n" : ":QYWE 440\n", in);
  if (size > 1) std::fwrite(data + 1, 1, size - 1, in);
  std::rewind(in);
  esfTokenDump(in, nullptr);
  std::fclose(in);
  return 0;
}
