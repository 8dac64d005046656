#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

namespace {

struct ModeFlags {
  int flags = 0;
  bool truncate = false;
};

// The open flags of an fopen mode that writes; false for a reading mode.
bool flagsOf(const char* mode, ModeFlags& out) {
  if (mode == nullptr) return false;
  const bool update = std::strchr(mode, '+') != nullptr;
  switch (mode[0]) {
    case 'w':
      out.flags = (update ? O_RDWR : O_WRONLY) | O_CREAT;
      out.truncate = true;
      return true;
    case 'a':
      out.flags = (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
      return true;
    case 'r':
      if (!update) return false;
      out.flags = O_RDWR;
      return true;
    default:
      return false;
  }
}

bool sameInode(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

OutputOpen openOutputFor(std::FILE* input, const std::string& path, const char* mode, std::FILE** out) {
  *out = nullptr;
  ModeFlags m;
  if (!flagsOf(mode, m)) return OutputOpen::BadMode;
  struct stat in {};
  const bool haveInput = input != nullptr && ::fstat(::fileno(input), &in) == 0;
  // Created exclusively when it is missing, so the run knows the file is its
  // own; an existing file is opened as it is and compared with the input
  // before it is emptied.
  bool created = false;
  int fd = (m.flags & O_CREAT) != 0 ? ::open(path.c_str(), m.flags | O_EXCL | O_CLOEXEC, 0666) : -1;
  if (fd >= 0) {
    created = true;
  } else {
    if ((m.flags & O_CREAT) != 0 && errno != EEXIST) return OutputOpen::CannotOpen;
    fd = ::open(path.c_str(), (m.flags & ~O_CREAT) | O_CLOEXEC);
    if (fd < 0) return OutputOpen::CannotOpen;
  }
  auto fail = [&](OutputOpen why) {
    const int saved = errno;
    ::close(fd);
    if (created) ::unlink(path.c_str());
    errno = saved;
    return why;
  };
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(OutputOpen::CannotOpen);
  if (haveInput && sameInode(in, st)) return fail(OutputOpen::SameAsInput);
  if (m.truncate && !created && S_ISREG(st.st_mode) && ::ftruncate(fd, 0) != 0) return fail(OutputOpen::CannotOpen);
  std::FILE* file = ::fdopen(fd, mode);
  if (file == nullptr) return fail(OutputOpen::CannotOpen);
  *out = file;
  return OutputOpen::Ok;
}

bool sameFile(const std::string& a, const std::string& b) {
  struct stat sa {}, sb {};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sameInode(sa, sb);
}

bool regularOrAbsent(const std::string& path) {
  struct stat st {};
  // Another failure (no search right, a file in the way of a folder) is the
  // opening's to report.
  return ::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

}  // namespace platform
