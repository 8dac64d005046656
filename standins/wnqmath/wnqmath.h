// wnqmath (stand-in): number conversions between a binary floating-point value
// and a binary, zoned or packed field, all in client form (little-endian
// integers, ASCII zoned digits whose last zone is 0x3 or 0x7 for negative).
#pragma once

#include <cstdint>

// Describes one side of a conversion.
struct QywNumberDesc {
  int32_t length;    // bytes of the field
  int16_t type;      // kQywBinary, kQywFloat, kQywZoned, kQywZonedSigned, kQywPacked, kQywPackedF
  int16_t decimals;  // digits after the decimal point (fixed-point fields)
};

enum : int16_t {
  kQywBinary = 1,      // 2, 4 or 8 bytes, signed
  kQywFloat = 4,       // 4 (float) or 8 (double) bytes
  kQywZoned = 6,       // one digit a byte
  kQywZonedSigned = 7,
  kQywPacked = 8,      // two digits a byte, sign in the last low nibble
  kQywPackedF = 9,
};

// Results of QYWFLSET.
enum : int32_t {
  kQywOk = 0,
  kQywNoFit = 12,      // the value does not fit the target (also NaN and infinity)
  kQywMalformed = 16,  // a field or descriptor that is not a number of its kind
};

extern "C" {
// Converts `source` (described by `sourceDesc`) into `target`. One side must be
// a floating-point value, the other a fixed-point field. Rounds half away from
// zero. Writes the target only on success.
int32_t QYWFLSET(const void* source, const QywNumberDesc* sourceDesc, void* target,
                 const QywNumberDesc* targetDesc);
}
