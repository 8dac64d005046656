/*
 * Opens named files only when they are regular and reads them whole or line by line under a byte
 * limit. openRegularInputFd does the open and the type check, openRegularInput wraps its
 * descriptor in a stdio stream, and readRegularFile drains such a stream in chunks.
 * BoundedLineReader works on a stream its caller already has open and keeps unread bytes in its
 * block between calls, so the stream's own position runs ahead of the lines returned.
 */
#include "bounded_input.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace platform {

namespace {
constexpr std::size_t kBlockBytes = 64 * 1024;
}  // namespace

InputOpen openRegularInputFd(const std::string& path, int* fd) {
  *fd = -1;
  // Without O_NONBLOCK the open of a pipe would wait for its writer.
  const int opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (opened < 0) return InputOpen::CannotOpen;
  // The type comes from the open descriptor, not the path, so it describes the very file that will
  // be read even if the name changes hands in between.
  struct stat st {};
  if (::fstat(opened, &st) != 0) {
    // close may overwrite errno, which the caller reads as the reason for CannotOpen.
    const int saved = errno;
    ::close(opened);
    errno = saved;
    return InputOpen::CannotOpen;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(opened);
    errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    return InputOpen::NotRegular;
  }
  const int flags = ::fcntl(opened, F_GETFL);
  if (flags >= 0) ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
  *fd = opened;
  return InputOpen::Ok;
}

InputOpen openRegularInput(const std::string& path, std::FILE** in) {
  *in = nullptr;
  int fd = -1;
  const InputOpen opened = openRegularInputFd(path, &fd);
  if (opened != InputOpen::Ok) return opened;
  *in = ::fdopen(fd, "rb");
  if (*in == nullptr) {
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return InputOpen::CannotOpen;
  }
  return InputOpen::Ok;
}

FileRead readRegularFile(const std::string& path, std::size_t most, std::string& content) {
  content.clear();
  std::FILE* in = nullptr;
  switch (openRegularInput(path, &in)) {
    case InputOpen::Ok: break;
    case InputOpen::CannotOpen: return FileRead::CannotOpen;
    case InputOpen::NotRegular: return FileRead::NotRegular;
  }
  // The size is not trusted (a file may grow while it is read): the bound is
  // kept on the bytes read.
  FileRead result = FileRead::Ok;
  char chunk[8192];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, in);
    if (n == 0) break;
    // With most at 10000 and a file of 12000 bytes, the first 8192 are kept and the next 3808
    // would pass the limit, so the result is TooLarge. A file of exactly most bytes is accepted.
    if (content.size() + n > most) {
      result = FileRead::TooLarge;
      break;
    }
    content.append(chunk, n);
  }
  if (result == FileRead::Ok && std::ferror(in)) result = FileRead::Failed;
  std::fclose(in);
  // A caller never sees partial content: anything but Ok leaves the string empty.
  if (result != FileRead::Ok) content.clear();
  return result;
}

BoundedLineReader::BoundedLineReader(std::FILE* in) : in_(in), block_(kBlockBytes) {}

BoundedLineReader::Result BoundedLineReader::next(std::size_t most, std::string& line) {
  line.clear();
  bool readAny = false;
  for (;;) {
    // A line may span several blocks, so the block is refilled only once all of it has been handed
    // out.
    if (at_ == end_ && !fill()) {
      if (std::ferror(in_)) return Failed;
      if (!readAny) return End;
      return line.size() > most ? TooLong : LastLine;
    }
    readAny = true;
    const char* from = block_.data() + at_;
    const std::size_t available = end_ - at_;
    const char* feed = static_cast<const char*>(std::memchr(from, '\n', available));
    const std::size_t take = feed != nullptr ? static_cast<std::size_t>(feed - from) : available;
    // Room for the line and the carriage return that may end it.
    if (line.size() + take > most + 1) return TooLong;
    line.append(from, take);
    at_ += take;
    if (feed != nullptr) {
      ++at_;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // With most at 5, "abcde\r\n" and "abcdef\n" both pass the check above with 6 bytes; the
      // first shrinks to 5 and is returned, the second is refused here.
      return line.size() > most ? TooLong : Line;
    }
  }
}

bool BoundedLineReader::fill() {
  at_ = 0;
  end_ = std::fread(block_.data(), 1, block_.size(), in_);
  return end_ > 0;
}

}  // namespace platform
