// esftokens FILE: the tokens and messages the exchange import's lexer gives for
// an exchange file, one line each (see esf_token_dump.h).
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "bounded_input.h"
#include "esf_token_dump.h"
#include "usage.h"
#include "zvqcmn40.h"

namespace {
const char kUsage[] =
    "usage: esftokens FILE\n"
    "Prints the tokens and messages the exchange import's lexer gives for FILE, one line each.\n";
}  // namespace

int main(int argc, char** argv) {
  const bool help = platform::helpAsked(argc, argv);
  if (help || argc != 2 || platform::optionGiven(argc, argv)) return platform::showUsage(kUsage, help);
  // Only a regular file: a pipe would be waited on, a device read without end.
  std::FILE* in = nullptr;
  switch (platform::openRegularInput(argv[1], &in)) {
    case platform::InputOpen::Ok: break;
    case platform::InputOpen::NotRegular:
      std::fprintf(stderr, "esftokens: %s is not a regular file\n", argv[1]);
      return 2;
    case platform::InputOpen::CannotOpen:
      std::fprintf(stderr, "esftokens: cannot open %s: %s\n", argv[1], std::strerror(errno));
      return 2;
  }
  // Single-byte settings; the national letters, NOT sign and decimal point of
  // the common test code page.
  NlsSettings settings{};
  std::memcpy(settings.nationalChars, "#@$^~.", 6);
  CmnInitialize(&settings);
  std::string out;
  unsigned code = esfTokenDump(in, &out);
  std::fclose(in);
  std::fwrite(out.data(), 1, out.size(), stdout);
  CmnTerminate();
  return code >= 20 ? 1 : 0;
}
