// The files a user names as a run's inputs, read whole but within bounds: a
// device, a FIFO or a folder could supply bytes without end or block the run,
// and a regular file larger than any input could be is refused before it
// fills the memory.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "esfhost.h"

namespace esfhost {

namespace {

// Closes the descriptor with the object.
struct Descriptor {
  explicit Descriptor(int fd) : fd(fd) {}
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
  int fd;
};

}  // namespace

InputRead readInputFile(const std::string& path, const InputBounds& bounds, std::string& text) {
  text.clear();
  // Opened without waiting: a FIFO without a writer must not block the run
  // before it is known not to be a regular file.
  const Descriptor in(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (in.fd < 0) return {InputRead::kCannotOpen, 0, std::strerror(errno)};
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return {InputRead::kCannotOpen, 0, std::strerror(errno)};
  if (!S_ISREG(st.st_mode)) return {InputRead::kNotRegular, 0, ""};
  if (static_cast<unsigned long long>(st.st_size) > bounds.maxBytes) return {InputRead::kTooLarge, 0, ""};
  // The file may grow while it is read: no more than one byte past the bound
  // is asked for.
  text.resize(static_cast<size_t>(st.st_size) + 1);
  size_t got = 0;
  for (;;) {
    if (got == text.size()) {
      if (text.size() > bounds.maxBytes) break;
      text.resize(std::min<size_t>(text.size() * 2, bounds.maxBytes + 1));
    }
    const ssize_t n = ::read(in.fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int saved = errno;
      text.clear();
      return {InputRead::kCannotOpen, 0, std::strerror(saved)};
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  if (got > bounds.maxBytes) {
    text.clear();
    return {InputRead::kTooLarge, 0, ""};
  }
  if (bounds.maxLine != 0) {
    size_t line = 1, start = 0;
    for (size_t at = 0; at <= text.size(); ++at) {
      if (at != text.size() && text[at] != '\n') continue;
      size_t length = at - start;
      if (length > 0 && text[at - 1] == '\r') --length;
      if (length > bounds.maxLine) {
        text.clear();
        return {InputRead::kLineTooLong, line, ""};
      }
      start = at + 1;
      ++line;
    }
  }
  return {};
}

std::string InputRead::describe(const std::string& what, const std::string& path, const InputBounds& bounds) const {
  switch (result) {
    case kRead: return "";
    case kCannotOpen: return "cannot read " + what + " " + path + ": " + reason;
    case kNotRegular: return what + " " + path + " is not a regular file";
    case kTooLarge: return what + " " + path + " is larger than " + std::to_string(bounds.maxBytes) + " bytes";
    case kLineTooLong:
      return path + ": line " + std::to_string(line) + " is longer than " + std::to_string(bounds.maxLine) +
             " bytes";
  }
  return "";
}

}  // namespace esfhost
