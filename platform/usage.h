// The usage text of a command-line program, shown the one way every program
// shows it: asked for with --help, it goes to standard output and the program
// ends well; shown for a command line the program cannot take, it goes to
// standard error and the program ends with status 2, so a script tells the
// two apart.
#pragma once

#include <cstdio>
#include <cstring>

namespace platform {

constexpr int kUsageAskedStatus = 0;
constexpr int kUsageErrorStatus = 2;

// True when an argument after the program's name is exactly "--help".
inline bool helpAsked(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0) return true;
  return false;
}

// True when an argument after the program's name looks like an option ("-x",
// "--name"; a lone "-" is no option). A program that takes no options asks
// this, so that a mistyped option is refused with the usage rather than
// taken for the name of a file to read or a folder to fill.
inline bool optionGiven(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i][0] == '-' && argv[i][1] != '\0') return true;
  return false;
}

// Prints text and answers the exit status. A usage that was asked for and
// could not be written (a closed or full standard output) is a failure too.
inline int showUsage(const char* text, bool asked) {
  if (!asked) {
    std::fflush(stdout);
    std::fputs(text, stderr);
    return kUsageErrorStatus;
  }
  if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) return 1;
  return kUsageAskedStatus;
}

}  // namespace platform
