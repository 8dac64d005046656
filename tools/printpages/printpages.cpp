// printpages --target 4|7 FILE: prints the print file of a generated batch
// program (QYWPRINT) as pages of text, its carriage controls applied.
#include <getopt.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "bounded_input.h"
#include "print_pages.h"

namespace {

// A print file of more than this is no report anyone reads as text.
constexpr std::size_t kMostBytes = 256u << 20;

// The exit codes promised here are the ones main returns, so a change to either has to be made in
// both.
constexpr const char* kUsage =
    "usage: printpages --target 4|7 FILE\n"
    "  Prints the print file FILE of a generated batch program as pages of text,\n"
    "  its carriage controls applied: each page after a line \"--- page N ---\",\n"
    "  its lines from line 1, a line skipped as an empty line.\n"
    "  --target 4  each record's first byte is its carriage control\n"
    "  --target 7  the characters of the advance stand before each record\n"
    "  --help      this text\n"
    "Exit 0; 1 when FILE cannot be read or is not such a print file (the pages\n"
    "before the fault are printed); 2 for a wrong command line.\n";

// Returns the exit status, so that main can report and leave in one statement.
int usageError(const std::string& why) {
  std::fprintf(stderr, "printpages: %s\n%s", why.c_str(), kUsage);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  static const option kOptions[] = {{"target", required_argument, nullptr, 't'},
                                    {"help", no_argument, nullptr, 'h'},
                                    {nullptr, 0, nullptr, 0}};
  std::string target;
  // Silences getopt's own messages; usageError then gives the only one, followed by the usage
  // text.
  opterr = 0;
  // The options may stand before or after the file name ("--" ends them).
  for (int c; (c = getopt_long(argc, argv, "", kOptions, nullptr)) != -1;) {
    // Help is answered as soon as it is reached, so options and file names after it are not
    // checked, but a wrong option before it still ends with 2.
    if (c == 'h') {
      std::fputs(kUsage, stdout);
      // A full disk or closed pipe may show only when the buffer is flushed, so the flush decides
      // the status too.
      return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
    }
    if (c == 't') {
      if (!target.empty()) return usageError("--target is given twice");
      target = optarg;
      continue;
    }
    // For a known option without its value getopt_long sets optopt to that option's 't'. Otherwise
    // it has already stepped past the option, which is why the text is at optind - 1.
    return usageError(optopt == 't' ? std::string("--target needs 4 or 7")
                                    : "unknown option " + std::string(argv[optind - 1]));
  }
  if (target.empty()) return usageError("no --target (4 or 7): the two batch targets print differently");
  if (target != "4" && target != "7") return usageError("--target " + target + " is no batch target (4 or 7)");
  // From optind on, only file names are left; equal to argc means there are none.
  if (optind == argc) return usageError("no print file named");
  if (argc - optind > 1) return usageError("one print file at a time (" + std::string(argv[optind + 1]) + " is a second)");
  const std::string path = argv[optind];

  std::string file;
  switch (platform::readRegularFile(path, kMostBytes, file)) {
    case platform::FileRead::Ok: break;
    case platform::FileRead::NotRegular:
      std::fprintf(stderr, "printpages: %s is not a regular file\n", path.c_str());
      return 1;
    case platform::FileRead::TooLarge:
      std::fprintf(stderr, "printpages: %s is larger than %zu MiB\n", path.c_str(), kMostBytes >> 20);
      return 1;
    case platform::FileRead::CannotOpen:
    case platform::FileRead::Failed:
      // The reason comes from errno as the read left it, so no call that might change it may be
      // put in between.
      std::fprintf(stderr, "printpages: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
      return 1;
  }
  const printpages::Decoded decoded =
      printpages::decode(file, target == "4" ? printpages::Layout::CarriageControl
                                             : printpages::Layout::AdvanceCharacters);
  const std::string text = printpages::render(decoded.pages);
  // The pages go out before the fault is looked at, so those decoded ahead of the damage are still
  // shown and the exit status is then 1.
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    std::fprintf(stderr, "printpages: cannot write the pages: %s\n", std::strerror(errno));
    return 1;
  }
  if (!decoded.fault.empty()) {
    std::fprintf(stderr, "printpages: %s: %s\n", path.c_str(), decoded.fault.c_str());
    return 1;
  }
  return 0;
}
