/*
 * Holds a named guard as an flock on an open descriptor: acquire first drops the guard this object
 * held, then opens and locks the file, and release closes it. The lock file stays on disk, so its
 * existence does not show that the guard is held.
 */
#include "instance_guard.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace platform {

std::string InstanceGuard::lockFilePath(const std::string& name) {
  const char* dir = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
  std::string safe = name;
  for (char& c : safe)
    if (c == '/' || c == '\\') c = '_';
  return folder + "/" + safe + ".lock";
}

InstanceGuard::Result InstanceGuard::acquire(const std::string& name) {
  release();
  int fd = open(lockFilePath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) {
    error_ = errno;
    return Result::Failed;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before close, which may change errno, and then used to tell a held lock from other
    // failures.
    error_ = errno;
    close(fd);
    return error_ == EWOULDBLOCK ? Result::AlreadyHeld : Result::Failed;
  }
  fd_ = fd;
  error_ = 0;
  return Result::Acquired;
}

void InstanceGuard::release() {
  if (fd_ >= 0) {
    close(fd_);  // closing drops the flock
    fd_ = -1;
  }
}

}  // namespace platform
