#include "output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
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

ReplacingOutput::~ReplacingOutput() { abandon(); }

ReplacingOutput::Begin ReplacingOutput::begin(const std::string& path) {
  abandon();
  struct stat st {};
  std::string target = path;
  mode_t keep = 0;
  bool exists = false;
  if (::stat(path.c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return Begin::NotRegular;
    exists = true;
    keep = st.st_mode & 07777;
    // The file a link leads to is the one replaced; another name is kept as
    // given, so the new file's name grows only by its ending.
    struct stat link {};
    char resolved[PATH_MAX];
    if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
      if (::realpath(path.c_str(), resolved) == nullptr) return Begin::CannotOpen;
      target = resolved;
    }
  }
  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  // A hidden name of the run's own, made exclusively so no other file is
  // touched; 0666 lets the umask give the permissions of an ordinary new file.
  static unsigned counter = 0;
  int fd = -1;
  std::string candidate;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    candidate = folder + "." + base + "." + std::to_string(::getpid()) + "." + std::to_string(++counter) + ".new";
    fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return Begin::CannotOpen;
  }
  if (fd < 0) return Begin::CannotOpen;
  if (exists) ::fchmod(fd, keep);
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    const int saved = errno;
    ::close(fd);
    ::unlink(candidate.c_str());
    errno = saved;
    return Begin::CannotOpen;
  }
  target_ = target;
  newPath_ = candidate;
  stream_ = file;
  return Begin::Ok;
}

bool ReplacingOutput::commit() {
  if (newPath_.empty()) {
    errno = EBADF;
    return false;
  }
  bool ok = true;
  if (stream_ != nullptr) {
    ok = std::ferror(stream_) == 0;
    if (std::fflush(stream_) != 0) ok = false;
    int saved = ok ? 0 : (errno != 0 ? errno : EIO);
    if (ok && ::fsync(::fileno(stream_)) != 0 && errno != EINVAL && errno != EROFS) ok = false, saved = errno;
    if (std::fclose(stream_) != 0 && ok) ok = false, saved = errno;
    stream_ = nullptr;
    if (!ok) {
      abandon();
      errno = saved;
      return false;
    }
  }
  if (::rename(newPath_.c_str(), target_.c_str()) != 0) {
    const int saved = errno;
    abandon();
    errno = saved;
    return false;
  }
  newPath_.clear();
  target_.clear();
  return true;
}

void ReplacingOutput::abandon() {
  const int saved = errno;
  if (stream_ != nullptr) std::fclose(stream_);
  stream_ = nullptr;
  if (!newPath_.empty()) ::unlink(newPath_.c_str());
  newPath_.clear();
  target_.clear();
  errno = saved;
}

bool replaceWholeFile(const std::string& path, const std::string& content, bool* notRegular) {
  if (notRegular != nullptr) *notRegular = false;
  ReplacingOutput out;
  switch (out.begin(path)) {
    case ReplacingOutput::Begin::Ok: break;
    case ReplacingOutput::Begin::NotRegular:
      if (notRegular != nullptr) *notRegular = true;
      errno = EINVAL;
      return false;
    case ReplacingOutput::Begin::CannotOpen: return false;
  }
  if (!content.empty() && std::fwrite(content.data(), 1, content.size(), out.stream()) != content.size()) {
    const int saved = errno;
    out.abandon();
    errno = saved;
    return false;
  }
  return out.commit();
}

}  // namespace platform
