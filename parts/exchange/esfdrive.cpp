// esfdrive FILE: parses an exchange file with the import's driver and prints
// the action calls, messages, member results and outcome (see esf_drive.h).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "esf_drive.h"
#include "zvqcmn40.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: esfdrive FILE\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (in == nullptr) {
    std::fprintf(stderr, "esfdrive: cannot open %s: %s\n", argv[1], std::strerror(errno));
    return 2;
  }
  // Single-byte settings; the national letters, NOT sign and decimal point of
  // the common test code page.
  NlsSettings settings{};
  std::memcpy(settings.nationalChars, "#@$^~.", 6);
  CmnInitialize(&settings);
  std::string out;
  unsigned code = esfDrive(in, &out);
  std::fclose(in);
  std::fwrite(out.data(), 1, out.size(), stdout);
  CmnTerminate();
  return code >= 20 ? 1 : 0;
}
