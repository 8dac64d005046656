// Arbitrary bytes behind a ":QYWE 441" header through esfdrive's parse: the
// lexer, the parse driver, the recovery and the actions with their stand-ins.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "esf_drive.h"
#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 200000) return 0;
  static bool initialised = false;
  if (!initialised) {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    CmnInitialize(&s);
    initialised = true;
  }
  std::FILE* in = std::tmpfile();
  if (in == nullptr) return 0;
  std::fputs(":QYWE 441\n", in);
  if (size > 0) std::fwrite(data, 1, size, in);
  std::rewind(in);
  esfDrive(in, nullptr);
  std::fclose(in);
  return 0;
}
