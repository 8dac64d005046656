// cobcprep TARGET IN OUT: writes to OUT the text the cobc check gives cobc for
// the program IN written for TARGET (the edits and the stand-in members it
// makes the program need), and names each edit on standard error. The runner
// of generated programs (tools/cobrun.sh) compiles what it writes.
//
// IN is read only when it is a regular file of at most kMostProgramBytes, so a
// device, a pipe or a huge file named IN ends the call at once instead of
// filling the memory or waiting for ever; OUT is never IN, so the program is
// never overwritten by its edited text.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "bounded_input.h"
#include "cobccheck.h"
#include "gentypes.h"
#include "output_file.h"

namespace {

// The largest program read: far above what the generator writes for one
// member, far below what would strain the memory.
constexpr std::size_t kMostProgramBytes = 64u << 20;

constexpr int kUsage = 2, kFailed = 1;

// Whether the generator writes for `target`: the switch names every target
// system, so a target added there without being added here is a warning.
bool isTarget(long target) {
  if (target < 0 || target > 255) return false;
  switch (static_cast<Enum_System>(target)) {
    case sys_ZORBMP:
    case sys_ZORVS:
    case sys_KROTOVA:
    case sys_KROBATCH:
    case sys_QL5TOVA:
    case sys_BAW:
    case sys_YULBATCH:
    case sys_YULTOVA:
    case sys_KS700:
    case sys_JWJIX:
    case sys_JWBATCH:
      return true;
  }
  return false;
}

// The target systems, for a message: "1, 2, ... or 17".
std::string targetList() {
  std::string list, last;
  for (long t = 0; t <= 255; ++t) {
    if (!isTarget(t)) continue;
    if (!last.empty()) list += (list.empty() ? "" : ", ") + last;
    last = std::to_string(t);
  }
  return list + " or " + last;
}

// An OUT that would make the write wait for a reader (a pipe or a socket) or
// that cannot be written as a file (a folder) is refused before it is opened.
bool outputWouldBlockOrFail(const char* path) {
  struct stat st {};
  if (::stat(path, &st) != 0) return false;  // a new file, or one the write names the fault of
  return S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISDIR(st.st_mode);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: cobcprep TARGET IN OUT\n");
    return kUsage;
  }
  char* end = nullptr;
  errno = 0;
  const long target = std::strtol(argv[1], &end, 10);
  if (*argv[1] == '\0' || *end != '\0' || errno != 0 || !isTarget(target)) {
    std::fprintf(stderr, "cobcprep: not a target system: %s (the targets are %s)\n", argv[1], targetList().c_str());
    return kUsage;
  }
  const std::string in = argv[2], out = argv[3];
  std::string text;
  switch (platform::readRegularFile(in, kMostProgramBytes, text)) {
    case platform::FileRead::Ok: break;
    case platform::FileRead::CannotOpen:
      std::fprintf(stderr, "cobcprep: cannot read %s: %s\n", in.c_str(), std::strerror(errno));
      return kFailed;
    case platform::FileRead::NotRegular:
      std::fprintf(stderr, "cobcprep: %s is not a regular file\n", in.c_str());
      return kFailed;
    case platform::FileRead::TooLarge:
      std::fprintf(stderr, "cobcprep: %s is larger than %zu MiB\n", in.c_str(), kMostProgramBytes >> 20);
      return kFailed;
    case platform::FileRead::Failed:
      std::fprintf(stderr, "cobcprep: cannot read %s\n", in.c_str());
      return kFailed;
  }
  if (platform::sameFile(in, out)) {
    std::fprintf(stderr, "cobcprep: %s is the program %s; the program is never replaced\n", out.c_str(), in.c_str());
    return kFailed;
  }
  if (!cobccheck::holdsProgram(text)) {
    std::fprintf(stderr, "cobcprep: %s holds no COBOL program\n", in.c_str());
    return kFailed;
  }
  if (outputWouldBlockOrFail(out.c_str())) {
    std::fprintf(stderr, "cobcprep: %s is not a regular file\n", out.c_str());
    return kFailed;
  }
  const cobccheck::Prepared prepared = cobccheck::prepare(text, static_cast<int>(target));
  std::ofstream file(out, std::ios::binary | std::ios::trunc);
  if (!(file << prepared.text) || !file.flush()) {
    std::fprintf(stderr, "cobcprep: cannot write %s\n", out.c_str());
    return kFailed;
  }
  for (const std::string& edit : prepared.edits) std::fprintf(stderr, "cobcprep: %s: edit: %s\n", in.c_str(), edit.c_str());
  return 0;
}
