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

}  // namespace platform
