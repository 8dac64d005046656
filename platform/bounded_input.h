// Input files read with a bound. A program that reads a named file must not be
// made to fill the memory or to wait forever by what the name leads to: a
// device, a pipe or a folder is refused before a byte is read, and a line (or a
// whole file) longer than the reader can use is reported without the rest of
// it being read.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace platform {

enum class InputOpen {
  Ok,
  CannotOpen,  // errno tells why
  NotRegular,  // a folder, device, pipe or socket: nothing was read from it
};

// Opens `path` for reading when it is a regular file, following links.
// Opening never waits for a writer of a pipe. On anything but Ok, *fd is -1.
InputOpen openRegularInputFd(const std::string& path, int* fd);

// The same as a stream ("rb"). On anything but Ok, *in is null.
InputOpen openRegularInput(const std::string& path, std::FILE** in);

enum class FileRead { Ok, CannotOpen, NotRegular, TooLarge, Failed };

// Reads a whole regular file of at most `most` bytes into `content`.
FileRead readRegularFile(const std::string& path, std::size_t most, std::string& content);

// The lines of an input, each read only as far as it can be used.
class BoundedLineReader {
 public:
  enum Result { Line, LastLine, End, TooLong, Failed };

  explicit BoundedLineReader(std::FILE* in);

  // The next line, its line feed and a carriage return before it dropped, when
  // it holds at most `most` bytes. LastLine: the input ended without a line
  // feed. TooLong: the line is longer; the reader stops inside it.
  Result next(std::size_t most, std::string& line);

 private:
  bool fill();

  std::FILE* in_;
  std::vector<char> block_;
  std::size_t at_ = 0, end_ = 0;
};

}  // namespace platform
