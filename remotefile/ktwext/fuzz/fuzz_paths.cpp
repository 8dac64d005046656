// libFuzzer target: the target-name, remote-path and UNC-path validators.
#include <cstdint>
#include <string>

#include "ktwext.h"
#include "ktwext_internal.h"

// The input is copied into a string to gain a terminator, so the C-string validators see the text
// only up to its first zero byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  isValidTargetCommon(text.c_str());
  std::string machine;
  uint16_t error = 0;
  bool valid = ktwext::isValidKTWPathName(text.c_str(), &machine, &error);
  // 19 characters and a terminator exactly fill KTW_MACHINE_SIZE, 20.
  if (valid && (machine.size() < 3 || machine.size() > 19)) __builtin_trap();
  char machineOut[20], rest[257];
  isValidUNCPathname(text.c_str(), machineOut, sizeof machineOut, rest, sizeof rest);
  return 0;
}
