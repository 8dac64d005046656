// Starting a program that runs on by itself: found along PATH, in a session of
// its own, with standard input, output and error on /dev/null and no other
// descriptor of the caller.
#pragma once
#include <string>
#include <sys/types.h>

namespace platform {

// The full path of `program` found along PATH (a name with a slash is taken as
// it is); empty when no executable file has that name.
std::string findOnPath(const std::string& program);

// Starts `program` (searched along PATH) with no arguments besides its name.
// 0 with the process id in *pid (may be null), or an errno value. The caller
// that outlives the program may reap it with waitpid.
int startDetached(const std::string& program, pid_t* pid);

}  // namespace platform
