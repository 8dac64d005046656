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

// A whole output written beside its name and put in its place only when it is
// complete, so a run that fails part way (a full disk, a file-size limit, an
// error of its own) leaves the file of that name as it was and nothing else
// behind. A link is followed: the file it leads to is replaced, the link stays.
class ReplacingOutput {
 public:
  enum class Begin {
    Ok,
    NotRegular,  // the name leads to a folder, device, pipe or socket: nothing was opened
    CannotOpen,  // errno tells why; nothing was made
  };

  ReplacingOutput() = default;
  ReplacingOutput(const ReplacingOutput&) = delete;
  ReplacingOutput& operator=(const ReplacingOutput&) = delete;
  // An output not committed is removed.
  ~ReplacingOutput();

  // Makes the new file beside `path` (in the folder of the file it names),
  // empty, with the permissions an ordinary new file gets or, when `path`
  // exists, its permissions.
  Begin begin(const std::string& path);

  // The new file as a stream ("wb"); null before begin.
  std::FILE* stream() const { return stream_; }
  // The new file's name, for a writer that opens it itself (it then closes
  // what it opened before commit).
  const std::string& newPath() const { return newPath_; }

  // Closes the new file, checking that all was written, and renames it over
  // the name given to begin. False (errno tells why) leaves that name as it
  // was and the new file removed.
  bool commit();

  // Removes the new file; the name given to begin keeps what it held.
  void abandon();

 private:
  std::string target_, newPath_;
  std::FILE* stream_ = nullptr;
};

// Writes `content` as the whole of `path` through a ReplacingOutput. False
// (errno tells why) leaves `path` as it was; *notRegular, when given, says
// whether the refusal was for a name that is not a regular file.
bool replaceWholeFile(const std::string& path, const std::string& content, bool* notRegular = nullptr);

}  // namespace platform
