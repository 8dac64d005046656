// Internal helpers shared by the field converters and the field operations of
// the plan interpreter: attribute-list offsets, field extents and tokens.
#pragma once

#include <cstdint>
#include <cstring>

#include "bytes.h"
#include "qhvddc.h"

namespace lcf {

// Converter data type numbers of the CNV operands.
enum DataType : int32_t {
  kASIS = 1, kBINARY = 3, kCHAR = 7, kCHARSFX = 9, kFLOAT = 11, kPACKED = 12, kZONED = 14
};

// Attribute-list field offsets.
namespace bn {
constexpr uint32_t BYTRVS = 0, COMPLEX = 4, CNSTR = 8, FIT = 12, SIZE = 16, PRECISION = 20,
                   RADIX = 24, SCALE = 28, SGNCNV = 32, SIGNED = 36, kSize = 40;
}
namespace fl {
constexpr uint32_t BYTRVS = 0, COMPLEX = 4, FIT = 8, FORM = 12, PRECISION = 16, RADIX = 20,
                   kSize = 24;
}
namespace pk {
constexpr uint32_t COMPLEX = 0, CNSTR = 4, FIT = 8, PRECISION = 12, SCALE = 16, SGNLOC = 20,
                   SGNMNS = 24, SGNPLS = 28, SGNUNS = 32, SIGNED = 36, kSize = 40;
}
namespace zn {
constexpr uint32_t CCSID = 0, COMPLEX = 4, CNSTR = 8, FIT = 12, PRECISION = 16, SCALE = 20,
                   SGNLOC = 24, SGNMNS = 28, SGNPLS = 32, SIGNED = 36, ZONENC = 40, kSize = 44;
}
namespace ch {
constexpr uint32_t CCSID = 0, JUSTIFY = 4, HIGH = 8, LOW = 12, MAXALC = 16, MAXLEN = 20,
                   UNITLEN = 24, kSize = 28;
}
namespace sfx {
constexpr uint32_t CCSID = 0, MAXLEN = 4, UNITLEN = 8, kSize = 12;
}
namespace as {
constexpr uint32_t BITOFF = 0, LENGTH = 4, MAXALC = 8, MAXLEN = 12, UNITLEN = 16, kSize = 20;
}

inline int32_t get(const void* list, uint32_t at) {
  return bytes::rdi32(static_cast<const uint8_t*>(list) + at);
}
inline void put(void* list, uint32_t at, int32_t v) {
  bytes::wri32(static_cast<uint8_t*>(list) + at, v);
}

// Size in bytes of the attribute list of a data type; 0 for a type without one.
uint32_t listSize(int32_t type);

// The BINARY part size in bits, the size 0 derived from PRECISION and RADIX;
// 0 when it cannot be derived.
int32_t binarySizeBits(const void* list);

// Bytes of one part of a numeric field (0 when the list is not usable).
uint32_t numericPartBytes(int32_t type, const void* list);

// The most bytes a converter reads from a source field (`source`) or touches in
// a target field of the type with this list, counted from the field's address;
// the bit offset of an ASIS field is part of its list. -1: the list gives no
// usable extent (the converter refuses such a list before touching the field).
int64_t fieldExtent(int32_t type, const void* list, bool source);

// Copies ready-made token `index` of a token table of 15-byte entries.
inline void setToken(void* token, const uint8_t (*table)[FMT_CTOK_SIZE], uint32_t index) {
  std::memcpy(token, table[index], FMT_CTOK_SIZE);
}

// The system CCSID for 0, else the CCSID; false when the system CCSID is unknown.
bool resolveCcsid(uint32_t ccsid, uint32_t* out);

// The encoding-scheme elements of a CCSID through the conversion service;
// the FeedBack status (0 success).
int16_t encodingScheme(uint32_t ccsid, uint32_t values[4], uint8_t feedback[12]);

}  // namespace lcf
