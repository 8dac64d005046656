/*
 * Resolves program names along PATH and spawns programs cut off from the caller's session and
 * descriptors. The two functions are independent: startDetached leaves the search to posix_spawnp
 * and does not use findOnPath.
 */
#include "detached_start.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace platform {

std::string findOnPath(const std::string& program) {
  if (program.empty()) return {};
  if (program.find('/') != std::string::npos)
    return access(program.c_str(), X_OK) == 0 ? program : std::string();
  const char* path = std::getenv("PATH");
  std::string list = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // The comparison includes the size so that a trailing colon yields its empty entry: for "/bin:"
  // start becomes 5, equal to the size, and "." is tried last.
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos) end = list.size();
    // An empty entry is the current directory.
    std::string dir = end > start ? list.substr(start, end - start) : std::string(".");
    std::string candidate = dir + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    start = end + 1;
  }
  return {};
}

int startDetached(const std::string& program, pid_t* pid) {
  if (program.empty()) return ENOENT;
  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attr;
  if (posix_spawn_file_actions_init(&actions) != 0) return ENOMEM;
  if (posix_spawnattr_init(&attr) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return ENOMEM;
  }
  int rc = 0;
  for (int fd = 0; fd <= 2 && rc == 0; ++fd)
    rc = posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                          0);
  // File actions run in the child in the order they were added, so this follows the three opens
  // and spares descriptors 0 to 2.
  if (rc == 0) rc = posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  if (rc == 0) rc = posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  pid_t child = 0;
  if (rc == 0) {
    // argv needs writable characters, which the const program string does not offer.
    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    rc = posix_spawnp(&child, program.c_str(), &actions, &attr, argv, environ);
  }
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  if (rc == 0 && pid != nullptr) *pid = child;
  return rc;
}

}  // namespace platform
