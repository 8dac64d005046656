// The output file of a program that reads one file and writes another. A run
// must never destroy its own input: the output is opened only once the input
// is open, an output that names the input's file (through a symbolic or a hard
// link too) is refused before a byte of it changes, and an existing output is
// emptied only after that check.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

enum class OutputOpen {
  Ok,
  SameAsInput,  // the output is the input's file; nothing was changed
  CannotOpen,   // errno tells why; nothing was created or changed
  BadMode,      // not an fopen mode that writes
};

// Opens `path` as std::fopen(path, mode) would (modes "w", "a", "r+" and their
// "b" and "+" forms) for a run that reads `input`, which is already open. On
// anything but Ok, *out is null and a file this call created is gone again.
OutputOpen openOutputFor(std::FILE* input, const std::string& path, const char* mode, std::FILE** out);

// True when both paths name one existing file, through links too.
bool sameFile(const std::string& a, const std::string& b);

// False when `path` names an existing file that is not a regular one (a
// folder, a device, a pipe or a socket, through links too). A program that
// writes a whole file and reads it back takes only a regular file or a name
// not yet taken: a device would swallow what is written or answer without
// end. Looking never opens the file, so a pipe is not waited on.
bool regularOrAbsent(const std::string& path);

}  // namespace platform
