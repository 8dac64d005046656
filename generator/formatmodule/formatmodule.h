// Code-page conversions into the target system's code set, and the class
// static of the map definition writer that every run resets.
#pragma once

#include <cstdint>

#include "astring.h"
#include "gentypes.h"

// Copies at most `length` characters of `source` into `dest` in the target code
// page (data type 1 character, 2 double-byte, 4 mixed); returns the count
// copied. `dest` holds at least length + 1 bytes; the caller adds the zero.
int targetcpy(char* dest, AString source, uint16_t length, Enum_DataType type);

// Converts `count` bytes of workstation text into the target code page.
void targetsetAscii(char* dest, const char* source, uint16_t count);

// Converts `count` characters in place into the target system's code set.
void targetset(char* text, char c, int count);

class MapDefinition {
 public:
  static MapDefinition* pCurrentBmp;
};
