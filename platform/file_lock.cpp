/*
 * Takes whole-file locks without waiting and compares a descriptor with a path; the comparison
 * tells something about a lock only when made after the lock is held.
 */
#include "file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>

namespace platform {

bool lockWholeFile(int fd, bool exclusive) {
  // The braces also zero l_pid, which must be 0 for F_OFD_SETLK.
  struct flock fl {};
  fl.l_type = exclusive ? F_WRLCK : F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = 0;
  fl.l_len = 0;  // to the end of the file, however it grows
  int rc;
  do {
    rc = fcntl(fd, F_OFD_SETLK, &fl);
  } while (rc != 0 && errno == EINTR);
  return rc == 0;
}

bool descriptorNamesPath(int fd, const char* path) {
  struct stat a {}, b {};
  if (fstat(fd, &a) != 0 || stat(path, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace platform
