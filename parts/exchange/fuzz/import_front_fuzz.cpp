// Feeds arbitrary text to the import front in memory (CmnEsfParseString).
#include <string>

#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  std::string text(reinterpret_cast<const char*>(data), size);
  EsfControlBlock* block = nullptr;
  char* buffer = nullptr;
  uint32_t length = 0;
  uint32_t rc = CmnEsfParseString(text.c_str(), &buffer, &length, &block);
  if (rc <= 4 && buffer == nullptr) __builtin_trap();
  CmnEsfParseStringFree(&buffer, &block);
  return 0;
}
