// The conversion plan space: one little-endian byte block holding named plans,
// each a header, a name, optional conversion pairs and user-exit records, code
// and constant data, all linked by offsets. This codec reads and checks it field
// by field; nothing is ever cast over the stored bytes.
#pragma once

#include <cstdint>

#include "bytes.h"

namespace cnvplnspc {

// Space header
constexpr uint32_t kSpaceHeaderSize = 32;
constexpr uint16_t kSpaceClass = 0x306B;
constexpr char kEyeCatcher[10] = {'C', 'N', 'V', 'P', 'L', 'N', 'S', 'P', 'C', 0};
constexpr uint32_t kOffLength = 0, kOffClass = 4, kOffEye = 6, kOffComplete = 16,
                   kOffVersion = 18, kOffCrc = 24, kOffWorkSize = 28;

// Plan header (offsets relative to the plan header, except next plan)
constexpr uint32_t kPlanHeaderSize = 56;
constexpr uint16_t kPlanClass = 0x1001;
constexpr uint32_t kPHLength = 0, kPHClass = 2, kPHNext = 4, kPHFlags = 8, kPHName = 12,
                   kPHCdOff = 16, kPHCdSize = 20, kPHCodeOff = 24, kPHCodeSize = 28,
                   kPHVdsSize = 32, kPHCiOff = 36, kPHInCount = 40, kPHOutCount = 44,
                   kPHException = 48, kPHLibFct = 52;

constexpr uint16_t kNameClass = 0x1002;
constexpr uint16_t kCiClass = 0x1003;
constexpr uint16_t kModuleClass = 0x1004;
constexpr uint16_t kEntryClass = 0x1005;

// Plan operations
enum Opcode : uint16_t {
  kEPN = 0x2001, kCALL = 0x2002, kJMP = 0x2003, kJPF = 0x2004, kADD = 0x2005, kSUB = 0x2006,
  kMUL = 0x2007, kDIV = 0x2008, kCEIL = 0x2009, kFLOOR = 0x200A, kINC = 0x200B, kDEC = 0x200C,
  kMIN = 0x200D, kAND = 0x2011, kOR = 0x2012, kNOT = 0x2013, kEQ = 0x2014, kLT = 0x2015,
  kLTB = 0x2016, kGT = 0x2017, kGTB = 0x2018, kDECO = 0x2019, kLSFX = 0x201A, kMOV = 0x2020,
  kCOPY = 0x2021, kCNV = 0x2022
};
constexpr uint32_t kOperandSize = 8;

// Number of operands of an opcode; 0 for an opcode that is not valid in a space.
inline uint32_t operandCount(uint16_t opcode) {
  switch (opcode) {
    case kJMP: case kINC: case kDEC: return 1;
    case kJPF: case kNOT: case kDECO: case kMOV: return 2;
    case kEPN: case kCALL: case kADD: case kSUB: case kMUL: case kDIV: case kCEIL: case kFLOOR:
    case kMIN: case kAND: case kOR: case kLT: case kGT: return 3;
    case kEQ: case kLTB: case kGTB: case kLSFX: case kCOPY: return 4;
    case kCNV: return 7;
    default: return 0;
  }
}
inline uint32_t operationSize(uint16_t opcode) { return 2 + 8 * operandCount(opcode); }

// Operand: u32 offset, flag byte (bits 0-2 bit offset, 3 resolved, 4 indirect,
// 5-7 base class), parameter number, u16 reserved.
enum BaseClass : uint8_t { kCode = 0, kCd = 1, kVds = 2, kWork = 3, kInput = 4, kOutput = 5 };
constexpr uint8_t kFlagResolved = 0x08, kFlagIndirect = 0x10;
constexpr uint8_t kNullOperandFlags = 0x48;  // {0, 0x48}: "no operand", resolves to null

struct Operand {
  uint32_t offset;
  uint8_t flags;
  uint8_t param;
  uint8_t baseClass() const { return flags >> 5; }
  uint8_t bitOffset() const { return flags & 7; }
  bool indirect() const { return (flags & kFlagIndirect) != 0; }
  bool resolved() const { return (flags & kFlagResolved) != 0; }
  bool isNull() const { return offset == 0 && flags == kNullOperandFlags; }
};

inline Operand readOperand(const uint8_t* p) { return {bytes::rd32(p), p[4], p[5]}; }
inline void writeOperand(uint8_t* p, const Operand& o) {
  bytes::wr32(p, o.offset);
  p[4] = o.flags;
  p[5] = o.param;
  p[6] = p[7] = 0;
}
inline uint8_t makeFlags(uint8_t baseClass, uint8_t bitOffset = 0, bool indirect = false) {
  return static_cast<uint8_t>((baseClass << 5) | (indirect ? kFlagIndirect : 0) | (bitOffset & 7));
}

// Result of the header checks of a space (0 = sound).
enum SpaceCheck : uint32_t { kSpaceOk = 0, kSpaceBadLength = 5, kSpaceInvalid = 7 };

// Checks the space header (class, eye-catcher, complete flag) and the chain of
// plan headers within `size` bytes: each header lies wholly inside the space, has
// class 0x1001 and a length of at least 56, and every next-plan offset lies
// beyond the header before it (so the chain ends). `size` must be at least 32.
// Does not check the length word against `size`.
SpaceCheck checkSpaceHeaders(const uint8_t* space, uint32_t size);

// Offsets of the plan headers in order; call after checkSpaceHeaders succeeded.
template <class Fn>
void forEachPlan(const uint8_t* space, Fn fn) {
  uint32_t at = kSpaceHeaderSize;
  for (;;) {
    fn(at);
    uint32_t next = bytes::rd32(space + at + kPHNext);
    if (next == 0) break;
    at = next;
  }
}

// The plan's name (text and length) when its name object lies inside `size`;
// false otherwise.
bool planName(const uint8_t* space, uint32_t size, uint32_t plan, const uint8_t** name,
              uint32_t* length);

}  // namespace cnvplnspc
