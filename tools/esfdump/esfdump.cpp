// esfdump IN [OUT]: imports an exchange file into a member file (OUT, by default
// IN with ".bin" added) and prints what the import did: the run code, the
// member result list, the messages, then every stored member with its header
// fields and its body record by record. Meant for golden comparisons: nothing
// printed depends on the clock or on addresses.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "bounded_input.h"
#include "esf_dump.h"
#include "output_file.h"
#include "usage.h"

namespace {
const char kUsage[] =
    "usage: esfdump IN [OUT]\n"
    "Imports the exchange file IN into the member file OUT (default: IN with .bin added) and prints\n"
    "the run code, the member results, the messages and every stored member record by record.\n";
}  // namespace

int main(int argc, char** argv) {
  const bool help = platform::helpAsked(argc, argv);
  if (help || argc < 2 || argc > 3 || platform::optionGiven(argc, argv)) return platform::showUsage(kUsage, help);
  const std::string input = argv[1];
  const std::string output = argc == 3 ? argv[2] : input + ".bin";
  if (platform::sameFile(input, output)) {
    std::fprintf(stderr, "esfdump: the output %s is the input file\n", output.c_str());
    return 2;
  }
  // A pipe would be waited on and a device read without end (the member file
  // is read back once written), so each is a regular file or a name not yet
  // taken; a missing input is the import's to report.
  for (const auto& [what, path] : {std::pair{"input", input}, std::pair{"output", output}})
    if (!platform::regularOrAbsent(path)) {
      std::fprintf(stderr, "esfdump: the %s %s is not a regular file\n", what, path.c_str());
      return 1;
    }
  // The import names only the number of its stop; a file that is there but
  // cannot be read is named here.
  int fd = -1;
  if (platform::openRegularInputFd(input, &fd) == platform::InputOpen::CannotOpen && errno != ENOENT) {
    std::fprintf(stderr, "esfdump: cannot read the input %s: %s\n", input.c_str(), std::strerror(errno));
    return 1;
  }
  if (fd >= 0) close(fd);
  // The member file is made beside OUT and takes its name only once the import
  // wrote it whole: a failed write leaves OUT as it was.
  platform::ReplacingOutput member;
  if (member.begin(output) != platform::ReplacingOutput::Begin::Ok) {
    std::fprintf(stderr, "esfdump: cannot write %s: %s\n", output.c_str(), std::strerror(errno));
    return 1;
  }
  esfdump::initialize();
  const esfdump::Result result = esfdump::importFile(input, member.newPath());
  std::fputs(esfdump::summary(result).c_str(), stdout);
  for (const esfdump::StoredMember& m : result.stored) std::fputs(esfdump::dumpMember(m).c_str(), stdout);
  CmnTerminate();
  if (result.code >= kEsfRunRefused) {
    member.abandon();
    std::fprintf(stderr, "esfdump: the import ended with code %u, before a whole member file; %s is left as it was\n",
                 static_cast<unsigned>(result.code), output.c_str());
    return 1;
  }
  if (!member.commit()) {
    std::fprintf(stderr, "esfdump: cannot write %s: %s\n", output.c_str(), std::strerror(errno));
    return 1;
  }
  // From run code 8 on, members were refused: the file did not import as written.
  return result.code >= kEsfRunErrors ? 1 : 0;
}
