// Fixed-length fields as terminated strings.
#include <cstring>

#include "zvqcmn40.h"

// Copies length bytes and trims trailing blanks and nulls; destination needs length + 1 bytes, and
// a null source gives an empty string.
extern "C" void VALPESTR(const char* source, uint16_t length, char* destination) {
  if (destination == nullptr) return;
  if (source == nullptr) length = 0;
  if (length > 0) std::memmove(destination, source, length);
  uint16_t end = length;
  while (end > 0 && (destination[end - 1] == ' ' || destination[end - 1] == 0)) --end;
  destination[end] = 0;
}
