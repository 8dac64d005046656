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

// Suspend and resume conversion for the whole process (on at the start of
// every run); between the two every operation here copies unconverted.
void targetConversionOff();
void targetConversionOn();

// The format module's code letters (positions 0 to 29, then two zero bytes):
// in EBCDIC while conversion is on and the target is not the PC target, else
// in the workstation's code.
inline constexpr int kCodeCharacters = 30;
inline constexpr int kYes = 0, kNo = 1, kPositiveSign = 28, kNegativeSign = 29;
const char* targetCodeCharacters();

// A workstation byte in EBCDIC 037, for the keywords and names of deck cards;
// bytes outside the printable range stay as they are.
unsigned char workstationToEbcdic(unsigned char c);

// `text` (sign, digits, one decimal mark) as a packed-decimal number of
// `length` bytes; digits that do not fit are dropped from the high end.
void packDecimal(char* field, const AString& text, uint16_t length);

// The byte size of a format-module edit table of n entries.
constexpr uint32_t editTableSize(uint32_t entries) { return 10 + 108 * entries; }
