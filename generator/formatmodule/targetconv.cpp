#include <cstring>

#include "formatmodule.h"

MapDefinition* MapDefinition::pCurrentBmp = nullptr;

// Without a configured conversion the workstation bytes are the target bytes.
int targetcpy(char* dest, AString source, uint16_t length, Enum_DataType type) {
  (void)type;
  size_t n = source.length() < length ? source.length() : length;
  std::memcpy(dest, source.c_str(), n);
  return static_cast<int>(n);
}

void targetsetAscii(char* dest, const char* source, uint16_t count) {
  std::memmove(dest, source, count);
}

void targetset(char* text, char c, int count) {
  for (int i = 0; i < count; ++i) text[i] = c;
}
