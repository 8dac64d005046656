// The structure-list reader on any text: an error naming its line or a list
// of well-formed entries, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "esfhost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<esfhost::StructureLine> lines;
  const std::string error = esfhost::parseStructure(std::string(reinterpret_cast<const char*>(data), size), lines);
  if (!error.empty() && error.compare(0, 5, "line ") != 0) __builtin_trap();
  for (const esfhost::StructureLine& l : lines)
    if (l.application.empty() || l.application.size() > 8 || l.entry.name.empty() || l.entry.name.size() > 18 ||
        l.entry.level == 0)
      __builtin_trap();
  return 0;
}
