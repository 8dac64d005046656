// A router stand-in for recio's tests: logs each call (code, word 1) to the
// file named by RECIO_FAKE_LOG and plays the router's part in handle traffic.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
uint32_t nextHandle = 100;

void logCall(uint32_t code, uintptr_t* words, bool pathCall) {
  const char* path = std::getenv("RECIO_FAKE_LOG");
  if (path == nullptr) return;
  if (FILE* f = std::fopen(path, "a")) {
    if (pathCall)
      std::fprintf(f, "%u %s\n", code, reinterpret_cast<const char*>(words[0]));
    else
      std::fprintf(f, "%u %lu\n", code, static_cast<unsigned long>(words[0]));
    std::fclose(f);
  }
}

bool isPathCode(uint32_t code) {
  switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 8: case 13: case 16: case 17: case 33: case 38:
      return true;
    default:
      return false;
  }
}
}  // namespace

// Option bit of UnLoadFileNext that tells this stand-in to report more records.
constexpr uint32_t kFakeMoreRecords = 0x100;

extern "C" uint32_t DDMRouter(uint32_t code, uintptr_t* words) {
  logCall(code, words, isPathCode(code));
  switch (code) {
    case 13:
    case 16:
    case 38:
      if (auto* out = reinterpret_cast<uint32_t*>(words[1])) *out = nextHandle++;
      if (code == 38)
        if (auto* more = reinterpret_cast<uint32_t*>(words[3])) *more = 1;
      break;
    case 39:
      if (auto* more = reinterpret_cast<uint32_t*>(words[2]))
        *more = (words[1] & kFakeMoreRecords) ? 1 : 0;
      break;
    default:
      break;
  }
  return 0;
}
