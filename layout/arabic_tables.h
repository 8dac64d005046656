// The working code of the Arabic engine and its code page tables.
//
// Working code: one byte per character. ASCII in 0-127, the Arabic letters of
// ISO 8859-6 (code page 1089) in their places, Arabic-Indic digits at 176-185,
// and the presentation forms (initial, medial and final letters, lam-alef
// ligatures and their halves, the seen-family tail) in the rest of the upper
// half.
#pragma once

#include <cstdint>

namespace arabic {

enum CodePage { kCpOther = 0, kCp864 = 864, kCp1089 = 1089, kCp1127 = 1127, kCp1256 = 1256 };

// The code page number of a code page name ("864", "CP864" give 864): the
// value of its digits; 0 when it names none of the tables.
int codePageNumber(const char* name);

struct Tables {
  uint8_t from1256[256];
  uint8_t from864[256];
  uint8_t to864[256];
  uint8_t to1127[256];
  uint8_t to1256[256];
  uint8_t to1089[256];
  // Shaping record of each byte 128-255 (index byte - 128).
  struct Shape {
    uint8_t isolated, initial, medial, final, joining;
  } shape[128];
};

const Tables& tables();

// The character a working byte stands for (0 when none); used by tests and by
// the comparison with other implementations.
uint32_t workingUnicode(uint8_t byte);

// Joining classes of the shaper.
enum Joining : uint8_t {
  kJoinNone = 0,
  kJoinSpecial = 1,
  kJoinBlank = 2,
  kJoinAlef = 3,
  kJoinRight = 4,
  kJoinDual = 5,
  kJoinSeen = 6,
  kJoinDualSpecial = 7,
  kJoinLam = 8,
  kJoinMark = 9
};

inline uint8_t joiningOf(uint8_t byte) {
  if (byte < 128) return byte == ' ' ? kJoinBlank : kJoinNone;
  return tables().shape[byte - 128].joining;
}

// Bytes with a fixed meaning in the working code.
constexpr uint8_t kLam = 228;
constexpr uint8_t kLamMedial = 245;
constexpr uint8_t kAlefMadda = 194, kAlefHamzaAbove = 195, kAlefHamzaBelow = 197, kAlef = 199;
constexpr uint8_t kTail = 246;
constexpr uint8_t kNoBreakSpace = 160;
constexpr uint8_t kNationalZero = 176;
constexpr uint8_t kUnmapped = 127;

}  // namespace arabic
