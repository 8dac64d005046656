// Named single-instance guards: a lock file in $XDG_RUNTIME_DIR (else /tmp) held
// with flock, so the guard ends with the process that holds it, however it ends.
#pragma once

#include <string>

namespace platform {

class InstanceGuard {
 public:
  InstanceGuard() = default;
  InstanceGuard(const InstanceGuard&) = delete;
  InstanceGuard& operator=(const InstanceGuard&) = delete;
  ~InstanceGuard() { release(); }

  enum class Result { Acquired, AlreadyHeld, Failed };

  // Takes the guard of `name` (a plain name; "/" and "\" are replaced). AlreadyHeld
  // when another holder has it; Failed (with errno in error()) when the lock file
  // cannot be made.
  Result acquire(const std::string& name);
  void release();
  int error() const { return error_; }

  static std::string lockFilePath(const std::string& name);

 private:
  int fd_ = -1;
  int error_ = 0;
};

}  // namespace platform
