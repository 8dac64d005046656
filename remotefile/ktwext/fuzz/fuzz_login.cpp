// libFuzzer target: the walk over login text (entries, machine lines, escapes)
// on arbitrary text. The first byte picks the target looked for.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ktwext.h"

// Runs FindEntry over the bytes after the first, traps if a found field fills its array without
// room for a terminator, then puts the whole input through both escape routines.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 64 * 1024) return 0;
  static const char* const kTargets[] = {"LU1", "NET.LU1", "A", "ABCDEFGHIJKLMNOPQ", ""};
  // Byte 7 gives 7 % 5 = 2 and picks "A"; the divisor must match the number of targets.
  const char* target = kTargets[data[0] % 5];
  std::vector<char> text(data + 1, data + size);
  if (text.empty()) return 0;
  FILE* in = fmemopen(text.data(), text.size(), "r");
  FILE* copy = std::fopen("/dev/null", "w");
  if (in != nullptr && copy != nullptr) {
    LoginEntry entry{};
    if (FindEntry(target, &entry, in, copy) == 0) {
      if (std::strlen(entry.target) >= sizeof entry.target ||
          std::strlen(entry.userId) >= sizeof entry.userId ||
          std::strlen(entry.password) >= sizeof entry.password)
        __builtin_trap();
      // The stored form is escaped and scrambled, so the escapes are expanded before the scramble
      // is undone.
      ExpandEscapes(entry.password);
      ScramblePassword(entry.password);
    }
  }
  if (in) std::fclose(in);
  if (copy) std::fclose(copy);
  std::string terminated(reinterpret_cast<const char*>(data), size);
  ExpandEscapes(terminated.data());
  char escaped[17];
  ConvertEscapeCharacters(terminated.c_str(), escaped, sizeof escaped);
  return 0;
}
