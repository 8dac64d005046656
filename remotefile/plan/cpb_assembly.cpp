// Emission of plan operations from operand descriptors, the builder's folding
// arithmetic, converter data type numbers, and the placing of a finished plan
// (header object, code, constant data) into the caller's space buffer.
#include <cstdlib>
#include <cstring>

#include "adl/adl_tree.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_state.h"

namespace {

using namespace cnvplnspc;
using cpb::pools;

// CpbBuildCpObject and CpbBuildCPResult results.
enum EmitResult : uint8_t { kEmitOk = 0, kEmitCs = 7, kEmitVds = 8, kEmitCd = 9, kEmitNoMemory = 14,
                            kFoldByZero = 16, kEmitOpcode = 17 };
// CpbBuildCnvDataType results.
enum TypeResult : uint8_t { kTypeBits = 11, kTypeNone = 18 };
// CpbBuildPlanHeader / CpbGetSizesForPhOp results (which pool refused).
enum HeaderResult : uint8_t { kHdrCs = 1, kHdrCd = 2, kHdrVds = 3, kHdrCip = 4, kHdrLibFct = 5,
                              kHdrNoStorage = 6 };
// CpbBuildConversionPlanSpace results.
enum PlaceResult : uint8_t { kPlaced = 0, kDoesNotFit = 1, kPlaceNoStorage = 2, kPlaceFailed = 3 };

// Pool answers that mean "out of memory".
constexpr uint8_t kCdNoMemory = 1, kVdsRefused = 3;

// Constant data and literals share one class, so `placed` alone tells whether a descriptor's
// offset already points into the constant data or its literal bytes still have to be stored.
constexpr uint8_t kLiteralClass = kCd;
// Two 16-bit words stand before the name bytes: the object's length and its class.
constexpr uint8_t kNameObjectHeader = 4;

uint8_t descIndirect(const CpbOperandDescriptor& d) { return d.flags & 1; }
uint8_t descBitOffset(const CpbOperandDescriptor& d) { return (d.flags >> 1) & 7; }
uint8_t descClass(const CpbOperandDescriptor& d) { return (d.flags >> 4) & 7; }
// Bit 0 is the indirect flag, bits 1 to 3 the bit offset, bits 4 to 6 the class. Class 2 with bit
// offset 3 and indirect 1 gives 0x20 | 0x06 | 0x01 = 0x27. The masks cut wider values, and the
// positions must stay in step with the three readers above.
uint8_t descFlags(uint8_t baseClass, uint8_t bitOffset = 0, uint8_t indirect = 0) {
  return static_cast<uint8_t>((indirect & 1) | ((bitOffset & 7) << 1) | ((baseClass & 7) << 4));
}
bool isLiteral(const CpbOperandDescriptor& d) { return descClass(d) == kLiteralClass; }

// The operand of a descriptor, offset and flags as given.
Operand plainOperand(const CpbOperandDescriptor& d) {
  return {d.offset, makeFlags(descClass(d), descBitOffset(d), descIndirect(d) != 0), d.param};
}

// Which operand receives the result; -1 when the operation has none to allocate.
int resultPosition(uint16_t opcode) {
  // Positions count from zero: ADD reads operands 0 and 1 and writes operand 2, while EQ writes
  // its fourth operand.
  switch (opcode) {
    case kNOT: case kDECO: case kMOV: return 1;
    case kADD: case kSUB: case kMUL: case kDIV: case kCEIL: case kFLOOR: case kMIN: case kAND:
    case kOR: case kLT: case kGT: return 2;
    case kEQ: case kLTB: case kGTB: case kLSFX: return 3;
    default: return -1;
  }
}

// The opcodes CpbBuildCPResult accepts. One added here needs a case in the folding switch there,
// and unless it changes its operand in place, its result must be operand 2, because the emitting
// path passes exactly three descriptors.
bool folds(uint16_t opcode) {
  switch (opcode) {
    case kADD: case kSUB: case kMUL: case kDIV: case kCEIL: case kFLOOR: case kMIN: case kINC:
    case kDEC: return true;
    default: return false;
  }
}

// A literal operand's value: its Cd value when placed, else the (up to) four
// bytes at its literal address.
bool literalValue(const CpbOperandDescriptor& d, int32_t* value) {
  if (d.placed) {
    uint32_t v = 0;
    if (CpbGetCdValue(d.offset, &v)) return false;
    *value = static_cast<int32_t>(v);
    return true;
  }
  if (!d.literal) return false;
  // A literal of fewer than four bytes fills the word from the front and leaves zeros behind it;
  // of a longer one just the first four bytes count.
  uint8_t word[4] = {0, 0, 0, 0};
  std::memcpy(word, d.literal, d.literalLength < 4 ? d.literalLength : 4);
  *value = bytes::rdi32(word);
  return true;
}

// Signed 32-bit arithmetic that wraps instead of overflowing.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }

struct DataTypeNumber {
  uint16_t typeClass;
  uint32_t number;
};
// Bit and boolean classes have no entry, because CpbBuildCnvDataType answers them with kTypeBits
// before it searches. Several classes may share a number.
constexpr DataTypeNumber kDataTypeNumbers[] = {
    {adl::cASIS, 1},    {adl::cBINARY, 3},  {adl::cENUMERATION, 3}, {adl::cCHAR, 7},
    {adl::cCHARPRE, 7}, {adl::cCHARSFX, 9}, {adl::cFLOAT, 11},      {adl::cPACKED, 12},
    {adl::cZONED, 14},
};

}  // namespace

namespace cpb {
// After this the next CpbBuildConversionPlanSpace writes a new space header, even when it gets the
// same buffer address as before.
void resetSpaceAssembly() {
  auto& s = pools();
  s.spaceBuffer = nullptr;
  s.spaceBegun = false;
  s.spaceLength = 0;
}
}  // namespace cpb

extern "C" {

CpbOperandDescriptor* CpbFillOperand(CpbOperandDescriptor* descriptors, uint16_t index,
                                     uint32_t offset, const void* literal, uint32_t literalLength,
                                     uint32_t placed, uint8_t param, uint8_t indirect,
                                     uint8_t bitOffset, uint8_t baseClass) {
  // An index past the array is ignored and the array comes back unchanged, so the return value
  // does not tell whether the descriptor was filled.
  if (index < CPB_MAX_OPERANDS)
    descriptors[index] = {offset,   literal, literalLength, placed,
                          param,    descFlags(baseClass, bitOffset, indirect)};
  return descriptors;
}

// The descriptor it fills points at the caller's `number` instead of holding a copy, so that
// variable must live until the literal has been stored. For a class without a number both outputs
// stay untouched.
uint8_t CpbBuildCnvDataType(uint16_t typeClass, CpbOperandDescriptor* descriptor,
                            uint32_t* number) {
  if (typeClass == adl::cBIT || typeClass == adl::cBITPRE || typeClass == adl::cBOOLEAN)
    return kTypeBits;
  for (const auto& t : kDataTypeNumbers) {
    if (t.typeClass != typeClass) continue;
    *number = t.number;
    *descriptor = {0, number, 4, 0, 0, descFlags(kLiteralClass)};
    return 0;
  }
  return kTypeNone;
}

// Writes one operation into a local image, operand by operand, and stores it in the code at the
// end. Constants and result cells are allocated on the way, so a failure can leave them behind in
// their pools although no operation was stored.
uint8_t CpbBuildCpObject(const CpbOperandDescriptor* d, uint16_t opcode, uint32_t patchOffset,
                         uint32_t resultGiven, uint32_t* operationOffset, uint32_t* nextOffset,
                         uint32_t* resultOffset) {
  // The operation and next offsets stay 0 unless a new operation was stored; the patch path below
  // succeeds without setting them.
  if (operationOffset) *operationOffset = 0;
  if (nextOffset) *nextOffset = 0;
  if (resultOffset) *resultOffset = 0;
  const OperationInfo* info = findOperation(opcode);
  if (!info || opcode == kCALL) return kEmitOpcode;  // CALL is written by its own builder
  uint8_t op[kOpcodeSize + kOperandSize * kMaxOperands] = {};
  bytes::wr16(op, opcode);
  bool jump = opcode == kJMP || opcode == kJPF;
  // A nonzero patch offset means that the jump already stands in the code and now gets its target.
  // Just the opcode and operand 0 are filled in here, and nothing is appended.
  if (jump && patchOffset) {
    writeOperand(op + operandOffset(0), {d[0].offset, 0, 0});
    return CpbChangeCsObj(op, patchOffset) ? kEmitCs : kEmitOk;
  }
  if (opcode == kJMP) {
    writeOperand(op + operandOffset(0), {d[0].offset, 0, 0});
  } else if (jump || opcode == kINC || opcode == kDEC) {
    // These operands go out as given: no literal is placed and no result cell is allocated.
    for (uint32_t i = 0; i < info->operandCount; ++i)
      writeOperand(op + operandOffset(i), plainOperand(d[i]));
  } else {
    // When the caller supplies the result operand, no position matches and the descriptor's own
    // offset is used.
    int resultAt = resultGiven ? -1 : resultPosition(opcode);
    for (uint32_t i = 0; i < info->operandCount; ++i) {
      Operand o = plainOperand(d[i]);
      if (static_cast<int>(i) == resultAt) {
        // The new four-byte cell replaces the offset alone; class and parameter still come from
        // the descriptor, which therefore has to name the right storage class already.
        uint8_t r = CpbAllocVdObj(4, &o.offset);
        if (r) return r == kVdsRefused ? kEmitNoMemory : kEmitVds;
        if (resultOffset) *resultOffset = o.offset;
      } else if (descClass(d[i]) == kLiteralClass) {
        if (!d[i].placed) {
          uint8_t r = CpbPutCd(d[i].literal, d[i].literalLength, &o.offset);
          if (r) return r == kCdNoMemory ? kEmitNoMemory : kEmitCd;
        }
        // The operand now refers to the constant data itself, so the indirect flag and the
        // parameter number of the descriptor are dropped.
        o.flags = makeFlags(kLiteralClass, descBitOffset(d[i]));
        o.param = 0;
      }
      writeOperand(op + operandOffset(i), o);
    }
  }
  uint32_t at = 0, next = 0;
  if (CpbPutCsObj(op, &at, &next)) return kEmitCs;
  if (operationOffset) *operationOffset = at;
  if (nextOffset) *nextOffset = next;
  return kEmitOk;
}

// Tries three ways in turn: compute the value when both sides are literals, hand back one side
// when the operation would not change it, and otherwise emit code. `codePosition` is written just
// in the last case, so a caller must preset it.
uint8_t CpbBuildCPResult(uint16_t opcode, const CpbOperandDescriptor* left,
                         const CpbOperandDescriptor* right, CpbOperandDescriptor* result,
                         uint32_t* valueCell, uint32_t* codePosition) {
  if (!folds(opcode)) return kEmitOpcode;
  bool byZeroChecked = opcode == kDIV || opcode == kCEIL || opcode == kFLOOR;
  int32_t l = 0, r = 0;
  if (isLiteral(*left) && !literalValue(*left, &l)) return kEmitCd;
  if (isLiteral(*right) && !literalValue(*right, &r)) return kEmitCd;
  // The folded result points at the caller's `valueCell`, which must outlive the result
  // descriptor. Nothing is put into the constant data yet.
  auto folded = [&](int64_t v) {
    *valueCell = static_cast<uint32_t>(wrap(v));
    *result = {0, valueCell, 4, 0, 0, descFlags(kLiteralClass)};
    return kEmitOk;
  };
  if (isLiteral(*left) && isLiteral(*right)) {
    if (byZeroChecked && r == 0) return kFoldByZero;
    // Widening to 64 bits keeps each sum, product and quotient in range until `wrap` cuts it;
    // -2147483648 / -1 would overflow in 32 bits.
    int64_t a = l, b = r;
    switch (opcode) {
      case kADD: return folded(a + b);
      case kSUB: return folded(a - b);
      case kMUL: return folded(a * b);
      case kDIV: return folded(a / b);
      // Gives the quotient rounded up for positive operands: 10 and 4 give 13 / 4 = 3.
      case kCEIL: return folded((a + b - 1) / b);
      // Gives a multiple of the right operand, not a quotient: 10 and 4 give 2 * 4 = 8.
      case kFLOOR: return folded((a / b) * b);
      case kINC: return folded(a + 1);
      case kDEC: return folded(a - 1);
      // The winning descriptor is copied whole, so a constant that is already placed stays placed;
      // on a tie the left one is kept.
      case kMIN: *result = r < l ? *right : *left; return kEmitOk;
      default: return kEmitOpcode;
    }
  }
  if (isLiteral(*right) && opcode != kINC && opcode != kDEC) {
    if (byZeroChecked && r == 0) return kFoldByZero;
    // x + 0, x - 0, x * 1 and a division or rounding by 1 leave x as it is, so the left operand
    // serves as the result without any code.
    bool identity = ((opcode == kADD || opcode == kSUB) && r == 0) ||
                    ((opcode == kMUL || byZeroChecked) && r == 1);
    if (identity) {
      *result = *left;
      return kEmitOk;
    }
  } else if (isLiteral(*left) && opcode != kINC && opcode != kDEC) {
    // Only the commutative operations qualify here: 0 - x and 1 / x are not x.
    if ((opcode == kADD && l == 0) || (opcode == kMUL && l == 1)) {
      *result = *right;
      return kEmitOk;
    }
  }
  uint32_t at = 0, next = 0, allocated = 0;
  if (opcode == kINC || opcode == kDEC) {
    // INC and DEC change their operand in place, so the left operand is also the result and no
    // cell is allocated.
    CpbOperandDescriptor d[1] = {*left};
    uint8_t rc = CpbBuildCpObject(d, opcode, 0, 1, &at, &next, nullptr);
    if (rc) return rc;
    *result = *left;
  } else {
    // The third descriptor is a placeholder for the result: its class is right, and its offset is
    // known only after CpbBuildCpObject has allocated the cell.
    CpbOperandDescriptor d[3] = {*left, *right, {0, nullptr, 0, 1, 0, descFlags(kVds)}};
    uint8_t rc = CpbBuildCpObject(d, opcode, 0, 0, &at, &next, &allocated);
    if (rc) return rc;
    *result = d[2];
    result->offset = allocated;
  }
  if (codePosition) *codePosition = next;
  return kEmitOk;
}

// The caller must provide at least kSpaceHeaderSize bytes. The completion mark starts at 0 and is
// set when a plan has been placed.
void CpbBuildCpsObj(void* space) {
  auto* s = static_cast<uint8_t*>(space);
  std::memset(s, 0, kSpaceHeaderSize);
  bytes::wr16(s + kOffClass, kSpaceClass);
  std::memcpy(s + kOffEye, kEyeCatcher, sizeof(kEyeCatcher));
  bytes::wr16(s + kOffVersion, 1);
}

// Computes the layout that CpbBuildPlanHeader fills: header, name object, CI object and library
// functions, padded to four bytes, then code and constant data. The work in 64 bits catches a plan
// too large for its 32-bit size field.
uint8_t CpbGetSizesForPhOp(uint16_t nameLength, uint32_t* csSize, uint32_t* cdSize,
                           uint32_t* vdsSize, uint32_t* headerObjectSize, uint32_t* headerSize,
                           uint32_t* nameObjectSize, uint32_t* ciSize, uint32_t* libFctSize,
                           uint32_t* planSize) {
  *headerSize = kPlanHeaderSize;
  if (CpbGetSizeCiObj(ciSize)) return kHdrCip;
  if (CpbGetSizeLibFct(libFctSize)) return kHdrLibFct;
  *nameObjectSize = uint32_t{nameLength} + kNameObjectHeader;
  uint64_t object = uint64_t{kPlanHeaderSize} + *nameObjectSize + *ciSize + *libFctSize;
  // The code starts on a multiple of four: an object of 101 bytes is padded to 104.
  object = (object + 3) & ~uint64_t{3};
  if (CpbGetSizeCs(csSize)) return kHdrCs;
  if (CpbGetSizeCd(cdSize)) return kHdrCd;
  if (CpbGetSizeVds(vdsSize)) return kHdrVds;
  uint64_t total = object + *csSize + *cdSize;
  if (total > UINT32_MAX) return kHdrCs;
  *headerObjectSize = static_cast<uint32_t>(object);
  *planSize = static_cast<uint32_t>(total);
  return 0;
}

// On success the caller owns the header object and must release it with free; on failure the
// pointer is null. The object holds no code or constant data, only their offsets, counted from the
// start of the plan.
uint8_t CpbBuildPlanHeader(uint16_t nameLength, const void* name, uint32_t outputCount,
                           uint32_t inputCount, uint32_t* planSize, uint8_t** headerObject) {
  *headerObject = nullptr;
  uint32_t cs, cd, vds, objectSize, headerSize, nameSize, ci, libFct;
  if (uint8_t r = CpbGetSizesForPhOp(nameLength, &cs, &cd, &vds, &objectSize, &headerSize,
                                     &nameSize, &ci, &libFct, planSize))
    return r;
  // The name object's length word is 16 bits wide.
  if (nameSize > 0xFFFF) return kHdrNoStorage;
  // Zeroed storage matters: the padding and the link to the next plan are not written here and
  // must read as 0.
  auto* h = static_cast<uint8_t*>(std::calloc(1, objectSize));
  if (!h) return kHdrNoStorage;
  uint32_t ciAt = kPlanHeaderSize + nameSize;
  uint32_t libFctAt = ciAt + ci;
  bytes::wr16(h + kPHLength, kPlanHeaderSize);
  bytes::wr16(h + kPHClass, kPlanClass);
  bytes::wr32(h + kPHFlags, ulPlanFlagList);
  bytes::wr32(h + kPHName, kPlanHeaderSize);
  bytes::wr32(h + kPHCdOff, objectSize + cs);
  bytes::wr32(h + kPHCdSize, cd);
  bytes::wr32(h + kPHCodeOff, objectSize);
  bytes::wr32(h + kPHCodeSize, cs);
  bytes::wr32(h + kPHVdsSize, vds);
  // Offset 0 marks an absent part, as the header itself stands at 0.
  bytes::wr32(h + kPHCiOff, ci ? ciAt : 0);
  bytes::wr32(h + kPHInCount, inputCount);
  bytes::wr32(h + kPHOutCount, outputCount);
  bytes::wr32(h + kPHException, Cpb_Exception_Pointer);
  bytes::wr32(h + kPHLibFct, libFct ? libFctAt : 0);
  bytes::wr16(h + kPlanHeaderSize, static_cast<uint16_t>(nameSize));
  bytes::wr16(h + kPlanHeaderSize + 2, kNameClass);
  if (nameLength) std::memcpy(h + kPlanHeaderSize + kNameObjectHeader, name, nameLength);
  uint8_t failure = 0;
  if (ci && CpbGetCiObj(h + ciAt)) failure = kHdrCip;
  if (!failure && libFct) {
    // Already rebased for this plan (a header built again) is the same base.
    uint8_t r = CpbNormLibFct(libFctAt);
    if ((r != 0 && r != 5) || CpbGetLibFct(h + libFctAt)) failure = kHdrLibFct;
  }
  if (failure) {
    std::free(h);
    return failure;
  }
  *headerObject = h;
  return 0;
}

void CpbStartConversionPlanSpace(void) { cpb::resetSpaceAssembly(); }

// Appends one plan to the buffer and links it to the previous one. `lastPlan` carries that link
// between calls, so the caller must pass the same variable for all plans of a space.
uint8_t CpbBuildConversionPlanSpace(uint16_t nameLength, const void* name, uint32_t outputCount,
                                    uint32_t inputCount, uint32_t bufferSize, void* space,
                                    void** lastPlan) {
  auto& s = pools();
  uint32_t planSize = 0;
  uint8_t* object = nullptr;
  uint8_t r = CpbBuildPlanHeader(nameLength, name, outputCount, inputCount, &planSize, &object);
  if (r) return r == kHdrNoStorage ? kPlaceNoStorage : kPlaceFailed;
  // Frees the header object on each return below.
  struct Release {
    uint8_t* p;
    ~Release() { std::free(p); }
  } release{object};
  uint32_t objectSize = bytes::rd32(object + kPHCodeOff);
  uint32_t codeSize = bytes::rd32(object + kPHCodeSize);
  uint32_t cdSize = bytes::rd32(object + kPHCdSize);
  // Every plan ends with an EPN that has a literal operand.
  if (codeSize == 0 || cdSize == 0) return kPlaceFailed;
  auto* buffer = static_cast<uint8_t*>(space);
  // Begun is not the same as "a plan placed": when the first plan does not
  // fit, later plans add to the length the header holds instead of restarting.
  if (!s.spaceBegun || s.spaceBuffer != space) {
    if (bufferSize >= kSpaceHeaderSize) CpbBuildCpsObj(buffer);
    s.spaceBuffer = space;
    s.spaceBegun = true;
    s.spaceLength = kSpaceHeaderSize;
    *lastPlan = nullptr;
  }
  uint64_t start = s.spaceLength;
  uint64_t length = start + planSize;
  // The length grows even when the plan does not fit, so after all calls it tells the buffer size
  // needed. With 1000 bytes, a plan reaching 1200 is refused, and a following one of 300 raises
  // the length to 1500.
  s.spaceLength = length;
  if (bufferSize >= 4) bytes::wr32(buffer + kOffLength, length > UINT32_MAX ? UINT32_MAX
                                                                            : static_cast<uint32_t>(length));
  if (length > bufferSize) {
    // An earlier plan may have set the mark, and the space is not complete without this one.
    if (bufferSize >= kOffComplete + 2) bytes::wr16(buffer + kOffComplete, 0);
    return kDoesNotFit;
  }
  uint32_t workBits = 0;
  if (CpbGetSizeWrkSpc(&workBits)) return kPlaceFailed;
  // Bits are rounded up to whole bytes: 17 bits need 3.
  bytes::wr32(buffer + kOffWorkSize, static_cast<uint32_t>((uint64_t{workBits} + 7) / 8));
  uint8_t* plan = buffer + start;
  std::memcpy(plan, object, objectSize);
  if (CpbGetCs(plan + objectSize) || CpbGetCd(plan + objectSize + codeSize)) return kPlaceFailed;
  // The link is an offset from the start of the buffer, unlike the offsets inside a plan header.
  if (*lastPlan) bytes::wr32(static_cast<uint8_t*>(*lastPlan) + kPHNext, static_cast<uint32_t>(start));
  bytes::wr16(buffer + kOffComplete, 1);
  // The checksum covers the whole space including its own field, so the field must be 0 during the
  // calculation. Links, length and completion mark have to be final before this point.
  bytes::wr32(buffer + kOffCrc, 0);
  bytes::wr32(buffer + kOffCrc, CalcCrc32(buffer, static_cast<uint32_t>(length)));
  *lastPlan = plan;
  return kPlaced;
}

}  // extern "C"
