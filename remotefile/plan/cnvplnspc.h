// The conversion plan space: one little-endian byte block holding named plans,
// each a header, a name, optional conversion pairs and user-exit records, code
// and constant data, all linked by offsets. This codec reads and checks it field
// by field; nothing is ever cast over the stored bytes.
#pragma once

#include <array>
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

// What an operation does with an operand, which decides what the operand may
// name.
enum class OperandRole : uint8_t {
  Jump,      // a code offset at an operation start
  Read4,     // a 32-bit integer that is read
  Write4,    // a 32-bit integer that is written
  Bits,      // a bit string (its length is known only at run time)
  Address,   // decoded, not read (DECO's source, EPN's value)
  Image,     // an 8-byte operand image that is written (DECO's result)
  Module,    // a module name record in Cd, or the null operand
  Entry,     // an entry name record in Cd
  ArgList,   // an argument list in Cd
  Field,     // a field or attribute list of COPY, CNV or LSFX: its start lies in
             // its area at load, its extent is checked when it is used
  FieldOut,  // a field that is written: as Field, never in the constant data
};

// Plan operations (listed once, in cnvplnops.def).
enum Opcode : uint16_t {
#define CNVPLN_OPERATION(NAME, CODE, ...) k##NAME = CODE,
#include "plan/cnvplnops.def"
};

constexpr uint32_t kOpcodeSize = 2;
constexpr uint32_t kOperandSize = 8;
constexpr uint32_t kMaxOperands = 7;

struct OperationInfo {
  Opcode opcode;
  const char* name;
  uint32_t operandCount;
  OperandRole roles[kMaxOperands];
};

namespace detail {

template <class... Role>
constexpr OperationInfo describe(Opcode opcode, const char* name, Role... roles) {
  static_assert(sizeof...(Role) >= 1 && sizeof...(Role) <= kMaxOperands);
  return {opcode, name, sizeof...(Role), {roles...}};
}

enum OperationIndex : uint32_t {
#define CNVPLN_OPERATION(NAME, ...) kIndexOf##NAME,
#include "plan/cnvplnops.def"
  kCount
};

}  // namespace detail

constexpr uint32_t kOperationCount = detail::kCount;

// Every operation, in the order of the list.
inline constexpr auto kOperations = [] {
  using enum OperandRole;
  return std::array<OperationInfo, kOperationCount>{{
#define CNVPLN_OPERATION(NAME, CODE, ...) detail::describe(k##NAME, #NAME, __VA_ARGS__),
#include "plan/cnvplnops.def"
  }};
}();

// Where an opcode is in kOperations; kOperationCount for an opcode that is not
// valid in a space. (A code listed twice would not compile here.)
constexpr uint32_t operationIndex(uint16_t opcode) {
  switch (opcode) {
#define CNVPLN_OPERATION(NAME, ...) \
  case k##NAME:                     \
    return detail::kIndexOf##NAME;
#include "plan/cnvplnops.def"
    default: return kOperationCount;
  }
}

// The description of an opcode; null for an opcode that is not valid in a space.
constexpr const OperationInfo* findOperation(uint16_t opcode) {
  uint32_t index = operationIndex(opcode);
  return index < kOperationCount ? &kOperations[index] : nullptr;
}

// Number of operands of an opcode; 0 for an opcode that is not valid in a space.
constexpr uint32_t operandCount(uint16_t opcode) {
  uint32_t index = operationIndex(opcode);
  return index < kOperationCount ? kOperations[index].operandCount : 0;
}
// Stored length of an operation (the opcode alone for an invalid one).
constexpr uint32_t operationSize(uint16_t opcode) {
  return kOpcodeSize + kOperandSize * operandCount(opcode);
}
// The same, fixed at compile time, for code that knows the operation it runs.
template <Opcode Op>
inline constexpr uint32_t kSizeOf = operationSize(Op);
// Where operand `index` starts within its operation.
constexpr uint32_t operandOffset(uint32_t index) { return kOpcodeSize + kOperandSize * index; }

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
