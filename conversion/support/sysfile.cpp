/*
 * Opens files by path under a whole-file lock and turns the results of kernel calls into the
 * layer's 16-bit codes. Paths pass through resolve before they reach the kernel, and the three
 * opens share openLocked, differing only in flags, lock kind and failure code. A handle is the
 * bare descriptor, so reads, writes, seeks and tells on it share one file position, and closing it
 * gives up the lock.
 */
#include "sysfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "file_lock.h"
#include "paths.h"

namespace {

// The longest joined path the layer accepts (the NUL makes 260).
constexpr size_t kMaxPath = 259;

// The exact name wins, so the search without regard to case runs only when stat fails. With no
// match the slashed name comes back, which lets an open with O_CREAT make the file under the name
// given.
std::string resolve(const char* path) {
  std::string slashed = platform::toSlashes(path);
  struct stat st {};
  if (stat(slashed.c_str(), &st) == 0) return slashed;
  if (auto found = platform::findCaseInsensitive(slashed)) return *found;
  return slashed;
}

// O_CLOEXEC keeps a program started by exec from inheriting the descriptor, and with it the lock.
// The mode 0644 matters only when O_CREAT makes a file.
int openRetrying(const char* path, int flags) {
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC, 0644);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// Opens and locks; the lock must sit on the file the path names now, else a file
// deleted between open and lock would be "held" while a new one is free.
uint16_t openLocked(SysFileHandle* handle, const char* path, int flags, bool exclusive,
                    uint16_t failure) {
  if (handle == nullptr) return failure;
  *handle = kSysFileInvalid;
  if (path == nullptr || *path == '\0') return failure;
  std::string real = resolve(path);
  for (int attempt = 0; attempt < 3; ++attempt) {
    int fd = openRetrying(real.c_str(), flags);
    if (fd < 0) return failure;
    struct stat st {};
    // Folders, pipes and devices are refused along with files whose lock is not granted.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !platform::lockWholeFile(fd, exclusive)) {
      ::close(fd);
      return failure;
    }
    if (platform::descriptorNamesPath(fd, real.c_str())) {
      *handle = fd;
      return kSysOk;
    }
    ::close(fd);
    // Without O_CREAT a vanished or replaced file is a failure at once. With it, the next round
    // opens or creates whatever the path names now, up to three rounds in all.
    if (!(flags & O_CREAT)) return failure;
  }
  return failure;
}

}  // namespace

uint16_t SysFileOpenRead(SysFileHandle* handle, const char* path) {
  return openLocked(handle, path, O_RDONLY, false, kSysCannotOpen);
}

uint16_t SysFileOpenUpdate(SysFileHandle* handle, const char* path) {
  return openLocked(handle, path, O_RDWR, true, kSysCannotOpen);
}

// There is no O_TRUNC, so an existing file keeps its contents and is opened at offset 0.
uint16_t SysFileOpenCreate(SysFileHandle* handle, const char* path) {
  return openLocked(handle, path, O_RDWR | O_CREAT, true, kSysCannotCreate);
}

// Succeeds only with the full count. If 10 bytes are asked and 6 remain, the first pass sets done
// to 6, the next read gives 0 and the result is kSysShortRead, with the 6 bytes in the buffer and
// the position moved past them.
uint16_t SysFileRead(SysFileHandle handle, void* buffer, uint32_t count) {
  auto* p = static_cast<char*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    ssize_t n = ::read(handle, p + done, count - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return kSysReadFailed;
    }
    if (n == 0) return kSysShortRead;
    done += static_cast<uint32_t>(n);
  }
  return kSysOk;
}

uint16_t SysFileWrite(SysFileHandle handle, const void* buffer, uint32_t count) {
  const auto* p = static_cast<const char*>(buffer);
  uint32_t done = 0;
  while (done < count) {
    ssize_t n = ::write(handle, p + done, count - done);
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 counts as failure too, since looping on it might never end.
    if (n <= 0) return kSysWriteFailed;
    done += static_cast<uint32_t>(n);
  }
  return kSysOk;
}

uint16_t SysFileSeek(SysFileHandle handle, uint32_t offset) {
  return ::lseek(handle, static_cast<off_t>(offset), SEEK_SET) < 0 ? kSysReadFailed : kSysOk;
}

uint16_t SysFileTell(SysFileHandle handle, uint32_t* offset) {
  off_t pos = ::lseek(handle, 0, SEEK_CUR);
  // A position above 4294967295 is reported as an error, not cut to 32 bits.
  if (pos < 0 || pos > static_cast<off_t>(UINT32_MAX) || offset == nullptr) return kSysReadFailed;
  *offset = static_cast<uint32_t>(pos);
  return kSysOk;
}

uint16_t SysFileFlush(SysFileHandle handle) {
  return ::fsync(handle) == 0 ? kSysOk : kSysWriteFailed;
}

uint16_t SysFileClose(SysFileHandle handle) {
  if (handle < 0) return kSysCannotClose;
  // After EINTR the descriptor is gone on Linux; retrying could close another one.
  return ::close(handle) == 0 || errno == EINTR ? kSysOk : kSysCannotClose;
}

// Takes no lock, so a file can lose its name while open elsewhere; openLocked compares descriptor
// and path for this reason.
uint16_t SysFileDelete(const char* path) {
  if (path == nullptr || *path == '\0') return kSysCannotClose;
  return ::unlink(resolve(path).c_str()) == 0 ? kSysOk : kSysCannotClose;
}

uint16_t SysFileSize(SysFileHandle handle, uint32_t* size) {
  struct stat st {};
  if (size == nullptr || fstat(handle, &st) != 0 || st.st_size > static_cast<off_t>(UINT32_MAX))
    return kSysReadFailed;
  *size = static_cast<uint32_t>(st.st_size);
  return kSysOk;
}

// Existence is tested on the resolved path, but the buffer receives the joined text as given. A
// null buffer or zero length makes this a pure existence test.
uint16_t SysFilePath(const char* name, const char* directory, char* buffer, uint16_t length) {
  if (name == nullptr) return kSysNotFound;
  std::string joined = std::string(directory ? directory : "") + name;
  if (joined.empty() || joined.size() > kMaxPath) return kSysNotFound;
  struct stat st {};
  if (stat(resolve(joined.c_str()).c_str(), &st) != 0) return kSysNotFound;
  if (buffer != nullptr && length > 0) {
    size_t n = std::min<size_t>(joined.size(), length - 1u);
    std::memcpy(buffer, joined.data(), n);
    buffer[n] = '\0';
    buffer[length - 1] = '\0';
  }
  return kSysOk;
}

// The string belongs to the environment: callers must not free it, and a later change to the
// variable may invalidate it.
const char* SysGetEnv(const char* name) { return name ? std::getenv(name) : nullptr; }

uint16_t SysLockCreate(uint32_t* lock) {
  if (lock) *lock = 0;
  return kSysOk;
}
uint16_t SysLockDestroy(uint32_t) { return kSysOk; }
uint16_t SysLockRequest(uint32_t) { return kSysOk; }
uint16_t SysLockRelease(uint32_t) { return kSysOk; }

const char* SysResolvePath(const char* path, char* buffer, uint32_t length) {
  // Length 0 must be turned away here, because length - 1u would wrap round to a huge count.
  if (buffer == nullptr || length == 0) return nullptr;
  std::string real = resolve(path ? path : "");
  size_t n = std::min<size_t>(real.size(), length - 1u);
  std::memcpy(buffer, real.data(), n);
  buffer[n] = '\0';
  return buffer;
}
