// Length prefixes of CHARPRE and BITPRE fields (read into a 32-bit value,
// written from one, stepped over to reach the data) and the addresses of fields
// inside a structure whose address is known only at run time.
#include <cstring>

#include "bytes.h"
#include "lcf_internal.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"

namespace {

// Emits the plan operations that convert a length prefix to or from a 32-bit value, move an
// address past a prefix, and compute a field's address when the structure's address sits in a
// variable. Both conversion builders go through prefixParts, which finds the prefix and stores its
// attribute list, and then emit one CNV. CpbBuildClsOvrrd fills the two-word override that
// prefixParts reads, so it has to run before a conversion that uses that override. The list for
// the 32-bit side is stored once and shared through ulBinAttrLst_Offset. A nonzero result ends a
// builder at the step that failed.
enum : uint16_t { kPreLen = 0x3042, kPreSigned = 0x304B, kPreBytRvs = 0x3040 };
enum PrefixResult : uint16_t { kVariable = 8, kCdRefused = 9, kNoPrefix = 10, kNoAddress = 13,
                               kNoMemory = 14 };
constexpr uint8_t kTrue = 0xF1;
constexpr uint8_t kLiteral = cnvplnspc::kCd, kVds = cnvplnspc::kVds;

CpbOperandDescriptor literal(const void* value, uint32_t length = 4) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, 0, value, length, 0, 0, 0, 0, kLiteral);
  return d;
}
CpbOperandDescriptor variable(uint32_t offset, bool indirect = false) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, offset, nullptr, 0, 1, 0, indirect ? 1 : 0, 0, kVds);
  return d;
}
CpbOperandDescriptor placedCd(uint32_t offset) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, offset, nullptr, 0, 1, 0, 0, 0, kLiteral);
  return d;
}

// Result 3 of the allocator becomes kNoMemory; other failures become the code the caller chose,
// kVariable for a result value and kNoAddress for an address.
uint16_t allocate(uint32_t size, uint32_t* offset, uint16_t otherwise) {
  uint8_t r = CpbAllocVdObj(size, offset);
  return r == 0 ? uint16_t{0} : r == 3 ? uint16_t{kNoMemory} : otherwise;
}

// Here result 1 means no memory, unlike the 3 that allocate tests for, so the two mappings cannot
// be merged.
uint16_t storeCd(const uint8_t* list, uint32_t length, uint32_t* offset) {
  uint8_t r = CpbPutCd(list, length, offset);
  return r == 0 ? 0 : r == 1 ? kNoMemory : kCdRefused;
}

// The caller's position moves only after a successful build, and a null position is accepted.
uint16_t emit(const CpbOperandDescriptor* d, uint16_t opcode, uint32_t given, uint32_t* position) {
  uint32_t next = 0;
  uint8_t r = CpbBuildCpObject(d, opcode, 0, given, nullptr, &next, nullptr);
  if (r == 0 && position) *position = next;
  return r;
}

// An integer-valued literal attribute (missing, or a field reference: false).
bool intAttr(const AidsEntry* e, uint16_t cls, int32_t* v) {
  const uint8_t* value = nullptr;
  // A zero result with a null value also counts as missing, and *v is then left unchanged.
  if (CpbGetAidsAttrValue(e, cls, &value) || !value) return false;
  *v = bytes::rdi32(value);
  return true;
}
bool boolAttr(const AidsEntry* e, uint16_t cls, bool* v) {
  const uint8_t* value = nullptr;
  if (CpbGetAidsAttrValue(e, cls, &value) || !value) return false;
  *v = *value == kTrue;
  return true;
}

// Clearing the list first leaves the attributes not set below at zero. Size and precision are in
// bits.
void binaryList(uint8_t* l, bool reversed, uint32_t size, uint32_t precision, bool isSigned) {
  using namespace lcf::bn;
  std::memset(l, 0, kSize);
  bytes::wr32(l + BYTRVS, reversed ? 1 : 0);
  bytes::wr32(l + SIZE, size);
  bytes::wr32(l + PRECISION, precision);
  bytes::wr32(l + RADIX, 2);
  bytes::wr32(l + SGNCNV, 1);
  bytes::wr32(l + SIGNED, isSigned ? 1 : 0);
}

// The prefix's operand and the Cd offsets of its list and the standard list.
uint16_t prefixParts(const AidsEntry* e, const uint32_t* override, CpbOperandDescriptor* prefix,
                     uint32_t* prefixList, int32_t* preLen) {
  // Only a first word of 1 switches the override on; its second word is then the variable that
  // holds the address, so the operand is indirect.
  if (override && override[0] == 1) {
    *prefix = variable(override[1], true);
  } else if (uint16_t r = CpbGetFldAdr(e, prefix)) {
    return r == 1 ? kNoMemory : kNoAddress;
  }
  bool isSigned = false, reversed = false;
  // No attribute has a default here: if one of the three has no literal value, the field has no
  // usable prefix.
  if (!intAttr(e, kPreLen, preLen) || !boolAttr(e, kPreSigned, &isSigned) ||
      !boolAttr(e, kPreBytRvs, &reversed))
    return kNoPrefix;
  if (*preLen != 8 && *preLen != 16 && *preLen != 32) return kNoPrefix;
  uint8_t list[lcf::bn::kSize];
  uint32_t size = static_cast<uint32_t>(*preLen);
  // A signed prefix gives one bit to the sign: 16 bits have precision 15 when signed and 16 when
  // unsigned.
  binaryList(list, reversed, size, isSigned ? size - 1 : size, isSigned);
  if (uint16_t r = storeCd(list, sizeof list, prefixList)) return r;
  // Offset 0 means the list for the 32-bit side is not stored yet. Later calls skip this block and
  // use the same list again.
  if (ulBinAttrLst_Offset == 0) {
    binaryList(list, true, 32, 31, true);
    if (uint16_t r = storeCd(list, sizeof list, &ulBinAttrLst_Offset)) return r;
  }
  return 0;
}

}  // namespace

extern "C" {

uint16_t CpbBuildPrefix2LongCnv(const AidsEntry* entry, const uint32_t* addressOverride,
                                uint32_t resultGiven, CpbOperandDescriptor* result,
                                uint32_t* codePosition) {
  CpbOperandDescriptor prefix{};
  uint32_t prefixList = 0;
  int32_t preLen = 0;
  if (uint16_t r = prefixParts(entry, addressOverride, &prefix, &prefixList, &preLen)) return r;
  // Without a given result a four-byte variable is allocated and *result is overwritten to name
  // it; otherwise the caller's descriptor is the CNV target as it stands.
  if (!resultGiven) {
    uint32_t v = 0;
    if (uint16_t r = allocate(4, &v, kVariable)) return r;
    *result = variable(v);
  }
  static const int32_t binary = lcf::kBINARY;
  // Operands run source type, target type, source, target, source list, target list, then the
  // prefix length in bits. The prefix is the source here, so its list comes before the shared one.
  CpbOperandDescriptor d[7] = {literal(&binary), literal(&binary), prefix, *result,
                               placedCd(prefixList), placedCd(ulBinAttrLst_Offset),
                               literal(&preLen)};
  return emit(d, cnvplnspc::kCNV, 1, codePosition);
}

uint16_t CpbBuildLong2PrefixCnv(const AidsEntry* entry, const uint32_t* addressOverride,
                                const CpbOperandDescriptor* source, uint32_t* codePosition) {
  CpbOperandDescriptor prefix{};
  uint32_t prefixList = 0;
  int32_t preLen = 0;
  if (uint16_t r = prefixParts(entry, addressOverride, &prefix, &prefixList, &preLen)) return r;
  static const int32_t binary = lcf::kBINARY, noSourceField = -3;
  // The prefix is now the target, so operands three and four and the two lists change places;
  // swapping only one pair would describe each value with the other's format.
  CpbOperandDescriptor d[7] = {literal(&binary), literal(&binary), *source, prefix,
                               placedCd(ulBinAttrLst_Offset), placedCd(prefixList),
                               literal(&noSourceField)};
  return emit(d, cnvplnspc::kCNV, 1, codePosition);
}

// Rewrites *address in place to point behind the prefix. A direct address is adjusted at build
// time and emits nothing, while an indirect one costs a MOV and an ADD at run time.
uint16_t CpbBuildPreFldAdr(const AidsEntry* entry, CpbOperandDescriptor* address,
                           uint32_t* codePosition) {
  int32_t preLen = 0;
  if (!intAttr(entry, kPreLen, &preLen) || preLen < 0) return kNoPrefix;
  // Attribute lengths are in bits and offsets in bytes, so a 16-bit prefix moves the address by 2.
  uint32_t bytes = static_cast<uint32_t>(preLen) / 8;
  if (!(address->flags & 1)) {
    address->offset += bytes;
    return 0;
  }
  // The sum goes into a new eight-byte variable, so the variable that holds the field's own
  // address keeps its value for other uses.
  uint32_t a = address->offset, n = 0;
  if (uint16_t r = allocate(8, &n, kNoAddress)) return r;
  // The second word of the address is copied unchanged, because adding whole bytes does not alter
  // the bit offset it carries.
  CpbOperandDescriptor mov[2] = {variable(a + 4), variable(n + 4)};
  if (uint16_t r = emit(mov, cnvplnspc::kMOV, 1, codePosition)) return r;
  CpbOperandDescriptor add[3] = {literal(&bytes), variable(a), variable(n)};
  if (uint16_t r = emit(add, cnvplnspc::kADD, 1, codePosition)) return r;
  *address = variable(n, true);
  return 0;
}

uint16_t CpbBuildClsOvrrd(const AidsEntry* entry, uint32_t structure, uint32_t arrayContext,
                          uint32_t* addressOverride, uint32_t* codePosition) {
  // Outside an array context the override is switched off, and prefixParts then asks CpbGetFldAdr
  // for the address.
  if (arrayContext != 1) {
    addressOverride[0] = 0;
    return 0;
  }
  addressOverride[0] = 1;
  // A field at offset 0 shares the structure's address, so its variable is reused and nothing is
  // emitted.
  if (entry->lBitOffset == 0) {
    addressOverride[1] = structure;
    return 0;
  }
  uint32_t bits = static_cast<uint32_t>(entry->lBitOffset);
  uint32_t n = 0;
  if (uint16_t r = allocate(8, &n, kNoAddress)) return r;
  // The structure's bit offset plus the field's: the sum can reach 8, which
  // must become a byte of the offset word, not spill into the resolved bit.
  // The flag word is {flags, parameter, 0, 0}; its bit offset is its value
  // modulo 8, computed with FLOOR (the logical AND does not mask bits).
  static const uint32_t eight = 8;
  // Bit offset 19, for example, splits into 2 whole bytes and 3 bits.
  uint32_t fieldBits = bits % 8, fieldBytes = bits / 8;
  uint32_t kept = 0, structureBits = 0, sum = 0, carry = 0, offset = 0, rest = 0;
  for (uint32_t* v : {&kept, &structureBits, &sum, &carry, &offset, &rest})
    if (uint16_t r = allocate(4, v, kNoAddress)) return r;
  // Take a structure at offset 100 with flag word 69 and a field at bit 19. FLOOR gives kept 64,
  // SUB gives 5 structure bits, and adding 3 makes 8. DIV carries 1, so the offset becomes 2 + 100
  // + 1 = 103. The last three rows leave 0 bits and write back 64 + 0, which keeps the upper part
  // of the flag word. The row order matters because each row reads results of earlier ones and sum
  // is reused.
  const CpbOperandDescriptor ops[][3] = {
      {variable(structure + 4), literal(&eight), variable(kept)},          // FLOOR
      {variable(structure + 4), variable(kept), variable(structureBits)},  // SUB
      {variable(structureBits), literal(&fieldBits), variable(sum)},       // ADD
      {variable(sum), literal(&eight), variable(carry)},                   // DIV
      {literal(&fieldBytes), variable(structure), variable(offset)},       // ADD
      {variable(offset), variable(carry), variable(n)},                    // ADD
      {variable(sum), literal(&eight), variable(rest)},                    // FLOOR
      {variable(sum), variable(rest), variable(sum)},                      // SUB
      {variable(kept), variable(sum), variable(n + 4)},                    // ADD
  };
  // Entry i is the opcode of row i above, and this array's length drives the loop, so both tables
  // must change together.
  const uint16_t opcodes[] = {cnvplnspc::kFLOOR, cnvplnspc::kSUB, cnvplnspc::kADD,
                              cnvplnspc::kDIV,   cnvplnspc::kADD, cnvplnspc::kADD,
                              cnvplnspc::kFLOOR, cnvplnspc::kSUB, cnvplnspc::kADD};
  for (size_t i = 0; i < sizeof opcodes / sizeof opcodes[0]; ++i)
    if (uint16_t r = emit(ops[i], opcodes[i], 1, codePosition)) return r;
  // The six work variables are released once the last operation that uses them is emitted; n stays
  // allocated because the override hands it to the caller.
  for (uint32_t v : {kept, structureBits, sum, carry, offset, rest}) CpbFreeVdObj(v);
  addressOverride[1] = n;
  return 0;
}

}  // extern "C"
