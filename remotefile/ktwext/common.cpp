/*
 * Joins folder and file names, finds the user's folder, and copies text into fixed-size fields,
 * either zero-terminated or padded with blanks.
 */
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

#include "ktwext_internal.h"

namespace ktwext {

std::string folderFile(const char* folder, const char* file) {
  std::string path = folder != nullptr ? folder : "";
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '/';
  return path + file;
}

std::string userFolder() {
  const char* user = std::getenv("KTWUSER");
  if (user != nullptr && *user != '\0') return user;
  char cwd[PATH_MAX];
  return getcwd(cwd, sizeof cwd) != nullptr ? std::string(cwd) : std::string(".");
}

// Text that is cut still ends in a zero byte: with room 4, "ABCD" is stored as "ABC" and the
// result is false.
bool copyField(char* out, std::size_t room, const char* text) {
  if (room == 0) return false;
  std::size_t length = text != nullptr ? std::strlen(text) : 0;
  bool fits = length < room;
  if (!fits) length = room - 1;
  if (length > 0) std::memcpy(out, text, length);
  out[length] = '\0';
  return fits;
}

// A name of the full length leaves neither blank nor terminator in out.
void padTargetName(const char* name, char out[KTW_TARGET_NAME_LENGTH]) {
  std::memset(out, ' ', KTW_TARGET_NAME_LENGTH);
  if (name == nullptr) return;
  std::size_t length = strnlen(name, KTW_TARGET_NAME_LENGTH);
  std::memcpy(out, name, length);
}

}  // namespace ktwext
