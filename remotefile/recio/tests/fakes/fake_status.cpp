// A path-check stand-in for recio's tests: every name is a usable remote file
// except those beginning with "BAD".
#include <cstdint>
#include <cstring>

extern "C" uint32_t KTWFileStatus(const char* path) {
  return (path != nullptr && std::strncmp(path, "BAD", 3) == 0) ? 8 : 0;
}
