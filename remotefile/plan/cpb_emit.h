// Small operand and emission helpers the relation builders share: literal,
// plan-variable and constant-data operands, emitting one operation, and
// allocating a plan variable with the builders' result codes.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "plan/cnvplnspc.h"
#include "plan/cpb.h"

namespace cpb {

// Builder results every relation builder shares.
enum CommonResult : uint16_t {
  kOk = 0, kNoVariableResult = 8, kCdRefusedResult = 9, kMissingAttr = 10, kBitsType = 11,
  kNoAddressResult = 13, kNoStorage = 14, kItemsReported = 16, kNoListResult = 18,
};

// A table of result-code translations: `from` gives `to`, any other code
// `otherwise`.
struct CodeMap {
  std::initializer_list<std::pair<uint16_t, uint8_t>> pairs;
  uint8_t otherwise;
  uint8_t operator()(uint16_t r) const {
    for (auto [from, to] : pairs)
      if (from == r) return to;
    return otherwise;
  }
};

// A 4-byte literal read from `value` when the operation is emitted (the value
// must live until then).
inline CpbOperandDescriptor litOp(const void* value, uint32_t length = 4) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, 0, value, length, 0, 0, 0, 0, cnvplnspc::kCd);
  return d;
}
// A plan variable (indirect: the variable holds the address of the datum).
inline CpbOperandDescriptor varOp(uint32_t offset, bool indirect = false) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, offset, nullptr, 0, 1, 0, indirect ? 1 : 0, 0, cnvplnspc::kVds);
  return d;
}
// Constant data already stored at `offset`.
inline CpbOperandDescriptor cdOp(uint32_t offset) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, offset, nullptr, 0, 1, 0, 0, 0, cnvplnspc::kCd);
  return d;
}
inline uint8_t opClass(const CpbOperandDescriptor& d) { return (d.flags >> 4) & 7; }

// Emits one operation whose result operand is given; advances the position.
inline uint16_t emitOp(const CpbOperandDescriptor* d, uint16_t opcode, uint32_t* position,
                       uint32_t* at = nullptr) {
  uint32_t next = 0;
  uint8_t r = CpbBuildCpObject(d, opcode, 0, 1, at, &next, nullptr);
  if (r == 0 && position) *position = next;
  return r;
}
// Emits an operation that allocates its result variable.
inline uint16_t emitNew(const CpbOperandDescriptor* d, uint16_t opcode, uint32_t* result,
                        uint32_t* position) {
  uint32_t next = 0;
  uint8_t r = CpbBuildCpObject(d, opcode, 0, 0, nullptr, &next, result);
  if (r == 0 && position) *position = next;
  return r;
}
// Points the jump at `at` to `target`.
inline uint16_t patchJump(uint16_t opcode, uint32_t at, uint32_t target) {
  CpbOperandDescriptor d[2] = {};
  d[0].offset = target;
  return CpbBuildCpObject(d, opcode, at, 0, nullptr, nullptr, nullptr);
}

inline uint16_t allocVar(uint32_t size, uint32_t* offset) {
  uint8_t r = CpbAllocVdObj(size, offset);
  return r == 0 ? uint16_t{kOk} : r == 3 ? uint16_t{kNoStorage} : uint16_t{kNoVariableResult};
}
inline uint16_t storeCd(const void* value, uint32_t length, uint32_t* offset) {
  uint8_t r = CpbPutCd(value, length, offset);
  return r == 0 ? uint16_t{kOk} : r == 1 ? uint16_t{kNoStorage} : uint16_t{kCdRefusedResult};
}

// The operand of a field: through the address variable of an override {1,
// offset}, else its own place; a CHARPRE field is addressed behind its prefix.
uint16_t fieldOperand(const AidsEntry* entry, const uint32_t* override, bool behindPrefix,
                      CpbOperandDescriptor* d, uint32_t* position);

// A BINARY, PACKED or ZONED field of SCALE 0 that is not COMPLEX: one whose
// value can serve as a length, a count or a CCSID.
bool wholeNumberField(const AidsEntry* e);

// The first entry of an AIDS table (in table order) with a name, or at a
// position; null for none. Answered from the table's look-up index.
AidsEntry* firstEntryNamed(linsrch_list* table, const char* name);
AidsEntry* firstEntryAt(linsrch_list* table, uint16_t position);

// The plan piece of a field: 0 with null for none (look-up results 2 and 4),
// 13 for another failure.
uint16_t pieceOfEntry(const AidsEntry* entry, PlanPiece** piece);

// One step of the builder's folding arithmetic; a folded result is stored in
// the constant data so the operand outlives the call.
uint16_t fold(uint16_t opcode, const CpbOperandDescriptor& a, const CpbOperandDescriptor& b,
              CpbOperandDescriptor* out, uint32_t* position);

// Moves an operand `bits` further into its field; an indirect operand gets a
// derived address variable.
uint16_t advance(CpbOperandDescriptor* d, uint32_t bits, uint32_t* position);
// The truth bit of a BOOLEAN field, counted from its start (BYTRVS and
// LENGTH required, else 10).
uint16_t truthBit(const AidsEntry* e, uint32_t* bit);

}  // namespace cpb
