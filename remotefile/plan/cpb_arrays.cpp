// Element addresses of arrays: per side a stack of plan variables that hold
// the address of the current element of each array level, the first-element
// address, the advance by one element and the skipping of empty slots.
#include <cstring>

#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;
namespace ops = cnvplnspc;

// These codes differ from LoopResult below: 8 is a plain failure here but lack of storage there,
// so a value crossing from one layer to the other has to be translated, not passed on.
enum ArrayResult : uint16_t { kArNoStorage = 1, kArNoVariable = 2, kArFailed = 8 };
enum ListResult : uint8_t { kListFailed = 1, kListMissing = 2 };

using OffsetEntry = CpbArrayOffset;

// Orders by number alone, which lets lookups use a key whose offset is simply 0. Comparing instead
// of subtracting keeps the result to -1, 0 or 1.
int offsetCompare(const void* a, const void* b) {
  uint16_t x = static_cast<const OffsetEntry*>(a)->number;
  uint16_t y = static_cast<const OffsetEntry*>(b)->number;
  return x < y ? -1 : x > y ? 1 : 0;
}

// Side 1 selects the source list and any other value the target list. The reference lets the
// caller see the current pointer, which is null before CpbArrayOpen and after CpbArrayClose.
linsrch_list*& listOf(uint32_t side) {
  return side == 1 ? pArray_Offsets_Source : pArray_Offsets_Target;
}

// Maps an emission result to the array codes.
uint16_t mapped(uint16_t r) { return r == 0 ? 0 : r == kNoStorage ? kArNoStorage : kArFailed; }

}  // namespace

extern "C" {

linsrch_list* pArray_Offsets_Source = nullptr;
linsrch_list* pArray_Offsets_Target = nullptr;

int CpbArrayOffsetsCmpFunc(const void* a, const void* b) { return offsetCompare(a, b); }

// Closing first makes a repeated open start with empty lists instead of losing the old ones. If
// either list cannot be created, both are released, so the two sides exist together or not at all.
uint16_t CpbArrayOpen(void) {
  CpbArrayClose();
  pArray_Offsets_Source = linsrch_create(sizeof(OffsetEntry), offsetCompare);
  pArray_Offsets_Target = linsrch_create(sizeof(OffsetEntry), offsetCompare);
  if (!pArray_Offsets_Source || !pArray_Offsets_Target) {
    CpbArrayClose();
    return kListFailed;
  }
  return 0;
}

// Nulling each pointer after its list is destroyed makes a second call harmless, which
// CpbArrayOpen relies on.
void CpbArrayClose(void) {
  for (linsrch_list** l : {&pArray_Offsets_Source, &pArray_Offsets_Target}) {
    if (*l) linsrch_destroy(*l);
    *l = nullptr;
  }
}

// Pushes an entry and writes its number back into the caller's structure. The number is the list
// length plus one, so with entries 1 and 2 present the next is 3. Numbers stay unique as long as
// deletion takes the highest one; removing 1 from that pair would hand out 2 again.
uint16_t CpbArrayPutOffset(uint32_t side, CpbArrayOffset* entry) {
  linsrch_list* l = listOf(side);
  if (!l) return kListFailed;
  uint32_t n = linsrch_length(l);
  // The number is 16 bits wide, so a list of 65535 entries is full; one more would wrap the number
  // to 0.
  if (n >= 0xFFFF) return kListFailed;
  entry->number = static_cast<uint16_t>(n + 1);
  if (!linsrch_add(l, entry)) return kListFailed;
  return 0;
}

// A list that is not open is reported like an unknown number, and the caller's offset is left
// untouched in both cases.
uint16_t CpbArrayGetOffset(uint32_t side, uint16_t number, uint32_t* offset) {
  linsrch_list* l = listOf(side);
  OffsetEntry key{number, 0};
  const auto* e = l ? static_cast<const OffsetEntry*>(linsrch_search(l, &key)) : nullptr;
  if (!e) return kListMissing;
  *offset = e->offset;
  return 0;
}

// Because entries are numbered from 1, the count is also the number of the innermost array level.
// A list that is not open counts as 0, with no error.
uint16_t CpbArrayGetNumber(uint32_t side, uint16_t* count) {
  linsrch_list* l = listOf(side);
  *count = l ? static_cast<uint16_t>(linsrch_length(l)) : 0;
  return 0;
}

uint16_t CpbArrayDeleteOffset(uint32_t side, uint16_t number) {
  linsrch_list* l = listOf(side);
  OffsetEntry key{number, 0};
  if (!l || !linsrch_search(l, &key)) return kListMissing;
  linsrch_delete(l, &key);
  return 0;
}

// Emits the code that computes the address of the first element and pushes its variable for this
// side. A nonzero given means that variable names the enclosing element's address; zero means that
// it holds a literal base value. On success given becomes 1 and variable the new one, so a nested
// array adds to this address. On failure both keep their values.
uint16_t CpbArrayCalculateOffset(uint32_t side, const AidsEntry* array, uint32_t* given,
                                 uint32_t* variable) {
  if (!array || array->lBitOffset < 0) return kArFailed;
  uint64_t bit = 0;
  uint8_t cls = ops::kWork, param = 0;
  bool hasElement = *given != 0;
  if (array->pszPpName) {
    PlanPiece* piece = nullptr;
    if (CpbGetNamedPp(array->pszPpName, &piece) || piece->direction > 1) return kArFailed;
    cls = piece->direction == 0 ? ops::kInput : ops::kOutput;
    param = static_cast<uint8_t>(piece->paramNo);
    // Inside an enclosing element the bit offset is used as it stands, since the base address
    // already accounts for the piece. Otherwise it is made relative to the piece's start bit, and
    // an offset before that start fails.
    if (hasElement) bit = static_cast<uint32_t>(array->lBitOffset);
    else if (static_cast<uint32_t>(array->lBitOffset) < piece->startBit) return kArFailed;
    else bit = static_cast<uint32_t>(array->lBitOffset) - piece->startBit;
  } else if (hasElement) {
    bit = static_cast<uint32_t>(array->lBitOffset);
  } else {
    uint32_t at = 0;
    uint8_t r = CpbPutVarWrkSpc(array, &at);
    if (r) return r == 3 ? kArNoStorage : kArFailed;
    bit = at;
  }
  // The base: the enclosing element's address, or the literal address value.
  uint32_t v = 0;
  // The 8 bytes are two halves: the byte address at v and the descriptor word, with space class,
  // bit remainder and parameter number, at v + 4.
  if (uint16_t r = allocVar(8, &v)) return r == kNoStorage ? kArNoStorage : kArNoVariable;
  // The offset is split into whole bytes and leftover bits: bit 133 gives 16 bytes here and
  // remainder 5 in the word below.
  const uint32_t bytesOff = static_cast<uint32_t>(bit / 8);
  // Bits 0 to 2 hold the bit remainder, the class starts at bit 5 and the parameter number at bit
  // 8. Class value 1, remainder 5 and parameter 2 give 0x225.
  const uint32_t image = static_cast<uint32_t>((cls << 5) | (bit % 8)) | uint32_t{param} << 8;
  const uint32_t base = hasElement ? 0 : *variable;
  CpbOperandDescriptor add[3] = {litOp(&bytesOff), hasElement ? varOp(*variable) : litOp(&base),
                                 varOp(v)};
  if (uint16_t r = emitOp(add, ops::kADD, nullptr)) return mapped(r);
  CpbOperandDescriptor mov[2] = {litOp(&image), varOp(v + 4)};
  if (uint16_t r = emitOp(mov, ops::kMOV, nullptr)) return mapped(r);
  CpbArrayOffset entry{0, v};
  if (CpbArrayPutOffset(side, &entry)) return kArNoStorage;
  *given = 1;
  *variable = v;
  return 0;
}

// Adds one element's stride to the address in place; the word at variable + 4 is not touched. The
// fixed length is used if positive, otherwise the maximum length. A skip of 16 bits and a length
// of 32 bits give (16 + 32) / 8 = 6 bytes.
uint16_t CpbArrayAddOffsets(uint32_t skip, uint32_t variable, const AidsEntry* element) {
  int64_t size = element->lBitLength > 0 ? element->lBitLength : element->lMaxBitLength;
  // The sum is formed in 64 bits so that a large skip cannot wrap before the range check on the
  // next line.
  int64_t step = (int64_t{skip} + size) / 8;
  if (size < 0 || step > INT32_MAX) return kArFailed;
  const auto bytesStep = static_cast<int32_t>(step);
  CpbOperandDescriptor add[3] = {litOp(&bytesStep), varOp(variable), varOp(variable)};
  return mapped(emitOp(add, ops::kADD, nullptr));
}

}  // extern "C"

namespace {

constexpr uint16_t kSkipAttr = 0x3038, kMaxAlcAttr = 0x303E;
constexpr uint8_t kTrueByte = 0xF1;
enum LoopResult : uint16_t { kLoopFailed = 3, kLoopAttr = 5, kLoopNoStorage = 8 };

uint16_t loopMapped(uint16_t r) { return r == 0 ? 0 : r == kNoStorage ? kLoopNoStorage : kLoopFailed; }

// The element description is the array's child at position 0. Null comes back for a missing array,
// no children or no such child, and CpbArrayConvertLoop treats that as a failure.
const AidsEntry* elementOf(const AidsEntry* array) {
  if (!array || !array->pMinor) return nullptr;
  AidsEntry key{};
  key.usPos = 0;
  return static_cast<const AidsEntry*>(linsrch_search(array->pMinor, &key));
}

// Dimensions are looked up by number, and the callers here count them from 1, the outermost.
const CpbArrayDimension* dimensionOf(const AidsEntry* array, uint32_t number) {
  if (!array || !array->pDimList) return nullptr;
  CpbArrayDimension key{};
  key.number = number;
  return static_cast<const CpbArrayDimension*>(linsrch_search(array->pDimList, &key));
}

// The bytes from one element to the next.
bool strideBytes(uint32_t skip, const AidsEntry* element, int32_t* stride) {
  // This must stay the same arithmetic as in CpbArrayAddOffsets: that one steps over single
  // elements, this one over a run of empty slots, and a difference would misplace what follows.
  int64_t size = element->lBitLength > 0 ? element->lBitLength : element->lMaxBitLength;
  int64_t s = (int64_t{skip} + size) / 8;
  if (size < 0 || s > INT32_MAX) return false;
  *stride = static_cast<int32_t>(s);
  return true;
}

// A loop head: LT(counter, limit), JPF out (open), INC counter.
struct LoopHead {
  // The position of the LT, where the closing JMP returns, and that of the JPF, whose target is
  // unknown until closeLoop patches it.
  uint32_t top = 0, exit = 0;
};
// The counter is tested and then incremented before the body. With a limit of 3 the body runs with
// 1, 2 and 3, and the test 3 < 3 leaves the loop; with a limit of 0 the body does not run.
uint16_t openLoop(uint32_t counter, const CpbOperandDescriptor& limit, LoopHead* h,
                  uint32_t* position) {
  // The callers emit the counter's zeroing MOV just before this, so the jump back lands behind it
  // and does not reset the counter.
  h->top = *position;
  CpbOperandDescriptor lt[3] = {varOp(counter), limit, varOp(0)};
  uint32_t flag = 0;
  if (uint16_t r = emitNew(lt, cnvplnspc::kLT, &flag, position)) return r;
  CpbOperandDescriptor jpf[2] = {{}, varOp(flag)};
  if (uint16_t r = emitOp(jpf, cnvplnspc::kJPF, position, &h->exit)) return r;
  CpbOperandDescriptor inc[1] = {varOp(counter)};
  return emitOp(inc, cnvplnspc::kINC, position);
}
uint16_t closeLoop(const LoopHead& h, uint32_t* position) {
  CpbOperandDescriptor jmp[1] = {};
  jmp[0].offset = h.top;
  if (uint16_t r = emitOp(jmp, cnvplnspc::kJMP, position)) return r;
  // Patching has to follow the JMP, because the exit target is the position after it; an earlier
  // target would send the finished loop back to its own test.
  return patchJump(cnvplnspc::kJPF, h.exit, *position);
}
// The zero is stored by an emitted MOV, not at build time. An inner counter created within an
// outer loop's body is therefore reset on each outer pass.
uint16_t newCounter(uint32_t* counter, uint32_t* position) {
  static const int32_t zero = 0;
  if (uint16_t r = allocVar(4, counter)) return r;
  CpbOperandDescriptor mov[2] = {litOp(&zero), varOp(*counter)};
  return emitOp(mov, cnvplnspc::kMOV, position);
}

// The empty slots of dimension `level` and, nested, of the ones inside it.
uint16_t maxalcLoop(const AidsEntry* element, uint32_t variable, const AidsEntry* array,
                    uint32_t counter, uint32_t skip, uint32_t dimensions, uint32_t level,
                    const CpbOperandDescriptor& limit, uint32_t* position, uint32_t depth) {
  // Bounds the recursion, which goes one level deeper per dimension.
  if (depth > 64) return kArFailed;
  LoopHead h;
  if (uint16_t r = openLoop(counter, limit, &h, position)) return mapped(r);
  if (level >= dimensions) {
    if (uint16_t r = CpbArrayAddOffsets(skip, variable, element)) return r;
  } else {
    // An empty outer slot has no filled elements inside it, so the inner loop runs over the next
    // dimension's full maximum rather than its count.
    const CpbArrayDimension* next = dimensionOf(array, level + 1);
    if (!next) return kArFailed;
    uint32_t inner = 0, at = 0;
    if (uint16_t r = newCounter(&inner, position)) return mapped(r);
    if (uint16_t r = storeCd(&next->maximum, 4, &at)) return mapped(r);
    if (uint16_t r = maxalcLoop(element, variable, array, inner, skip, dimensions, level + 1,
                                cdOp(at), position, depth + 1))
      return r;
  }
  return mapped(closeLoop(h, position));
}

// Both attributes are required: a missing value or a negative skip yields kLoopAttr, other lookup
// errors kLoopFailed. The outputs are meaningful only when 0 is returned.
uint16_t attrs(const AidsEntry* array, uint32_t* skip, bool* maxAlc) {
  const uint8_t* v = nullptr;
  uint16_t r = CpbGetAidsAttrValue(array, kSkipAttr, &v);
  if (r == 1 || r == 2 || (r == 0 && !v)) return kLoopAttr;
  if (r) return kLoopFailed;
  int32_t s = bytes::rdi32(v);
  if (s < 0) return kLoopAttr;
  *skip = static_cast<uint32_t>(s);
  r = CpbGetAidsAttrValue(array, kMaxAlcAttr, &v);
  if (r == 1 || r == 2 || (r == 0 && !v)) return kLoopAttr;
  if (r) return kLoopFailed;
  *maxAlc = *v == kTrueByte;
  return 0;
}

// What stays the same across the recursion of innerLoop. The pointers refer to the caller's data
// and are not owned, so a context must not outlive the CpbArrayConvertLoop call that fills it.
struct LoopContext {
  const AidsEntry *sourceArray, *targetArray, *sourceElement, *targetElement;
  SourceDescriptor* source;
  uint32_t *targetAddress, *sourceAddress, *arrayContext;
  linsrch_list* table;
  void* area;
  uint32_t dimensions, sourceSkip, targetSkip;
  bool sourceMaxAlc, targetMaxAlc;
};

// Converts the current element first and then moves both addresses on; the reverse order would
// pass over the first element.
uint16_t elementRelation(const LoopContext& c, uint32_t* position) {
  uint16_t r = CpbSwitchRelation(c.targetElement, c.source, *c.targetAddress, *c.sourceAddress,
                                 *c.arrayContext, c.table, c.area, position);
  if (r) return r;
  if (uint16_t e = CpbArrayAddOffsets(c.targetSkip, *c.targetAddress, c.targetElement))
    return e == 1 ? kLoopNoStorage : kLoopFailed;
  if (uint16_t e = CpbArrayAddOffsets(c.sourceSkip, *c.sourceAddress, c.sourceElement))
    return e == 1 ? kLoopNoStorage : kLoopFailed;
  return 0;
}

// Called once the code for a dimension's loop is complete, so the skip runs after the last filled
// element of that dimension. Each side is skipped on its own, as only one of them may reserve its
// maximum.
uint16_t skipsAfter(const LoopContext& c, uint32_t dimension) {
  if (c.sourceMaxAlc)
    if (uint16_t r = CpbArrayMaxalc(c.sourceElement, *c.sourceAddress, c.sourceArray,
                                    c.sourceSkip, c.dimensions, dimension))
      return r == 1 ? kLoopNoStorage : kLoopFailed;
  if (c.targetMaxAlc)
    if (uint16_t r = CpbArrayMaxalc(c.targetElement, *c.targetAddress, c.targetArray,
                                    c.targetSkip, c.dimensions, dimension))
      return r == 1 ? kLoopNoStorage : kLoopFailed;
  return 0;
}

// The loop of dimension `depth` + 1 and the ones inside it.
uint16_t innerLoop(const LoopContext& c, uint32_t index, uint32_t depth, uint32_t* position) {
  // The source's dimension supplies the loop count for both sides.
  const CpbArrayDimension* d = dimensionOf(c.sourceArray, depth + 1);
  if (!d) return kLoopFailed;
  LoopHead h;
  if (uint16_t r = openLoop(index, d->count.operand, &h, position)) return loopMapped(r);
  if (depth + 1 < c.dimensions) {
    uint32_t next = 0;
    if (uint16_t r = newCounter(&next, position)) return loopMapped(r);
    // The inner call emits its own skip after its loop, still inside this loop's body, so each
    // pass of this loop starts at the next outer slot.
    if (uint16_t r = innerLoop(c, next, depth + 1, position)) return r;
  } else if (uint16_t r = elementRelation(c, position)) {
    return r;
  }
  if (uint16_t r = closeLoop(h, position)) return loopMapped(r);
  return skipsAfter(c, depth + 1);
}

}  // namespace

extern "C" {

// Moves the address past the slots between count and maximum. In the last dimension, a count of 3,
// a maximum of 5 and a stride of 6 bytes add 2 * 6 = 12.
uint16_t CpbArrayMaxalc(const AidsEntry* element, uint32_t variable, const AidsEntry* array,
                        uint32_t skip, uint32_t dimensions, uint32_t dimension) {
  const CpbArrayDimension* d = dimensionOf(array, dimension);
  if (!d) return kArFailed;
  if (!d->maximumFromDmnMax || d->maximum == 0) return 0;
  uint32_t position = 0;
  CpbOperandDescriptor maximum{}, empty{};
  uint32_t at = 0;
  if (uint16_t r = storeCd(&d->maximum, 4, &at)) return mapped(r);
  maximum = cdOp(at);
  if (uint16_t r = fold(cnvplnspc::kSUB, maximum, d->count.operand, &empty, &position))
    return mapped(r);
  // The innermost slots are contiguous, so one multiplication and one ADD are enough. For an outer
  // dimension maxalcLoop walks the nested slots: 2 empty outer slots with an inner maximum of 5
  // and a stride of 6 advance 2 * 5 * 6 = 60 bytes.
  if (dimension >= dimensions) {
    int32_t stride = 0;
    if (!strideBytes(skip, element, &stride)) return kArFailed;
    if (uint16_t r = storeCd(&stride, 4, &at)) return mapped(r);
    CpbOperandDescriptor bytesToSkip{};
    if (uint16_t r = fold(cnvplnspc::kMUL, empty, cdOp(at), &bytesToSkip, &position))
      return mapped(r);
    CpbOperandDescriptor add[3] = {bytesToSkip, varOp(variable), varOp(variable)};
    return mapped(emitOp(add, cnvplnspc::kADD, &position));
  }
  uint32_t counter = 0;
  if (uint16_t r = newCounter(&counter, &position)) return mapped(r);
  return maxalcLoop(element, variable, array, counter, skip, dimensions, dimension, empty,
                    &position, 0);
}

uint16_t CpbArrayConvertLoop(const AidsEntry* target, SourceDescriptor* source,
                             uint32_t* targetAddress, uint32_t* sourceAddress,
                             uint32_t* arrayContext, linsrch_list* table, void* area,
                             uint32_t* codePosition) {
  LoopContext c{};
  c.sourceArray = static_cast<const AidsEntry*>(source->node);
  c.targetArray = target;
  if (uint16_t r = attrs(c.sourceArray, &c.sourceSkip, &c.sourceMaxAlc)) return r;
  if (uint16_t r = attrs(target, &c.targetSkip, &c.targetMaxAlc)) return r;
  // The source call below sets the context to 1. The target needs the value from before, or an
  // outermost target array would take its literal base for a variable.
  uint32_t before = *arrayContext;
  if (uint16_t r = CpbArrayCalculateOffset(1, c.sourceArray, arrayContext, sourceAddress))
    return r == kArNoStorage ? kLoopNoStorage : kLoopFailed;
  if (uint16_t r = CpbArrayCalculateOffset(0, target, &before, targetAddress))
    return r == kArNoStorage ? kLoopNoStorage : kLoopFailed;
  c.sourceElement = elementOf(c.sourceArray);
  c.targetElement = elementOf(target);
  if (!c.sourceElement || !c.targetElement) return kLoopFailed;
  // From here the descriptor stands for the element, as elementRelation needs; this changes the
  // caller's structure.
  source->node = c.sourceElement;
  c.source = source;
  c.targetAddress = targetAddress;
  c.sourceAddress = sourceAddress;
  c.arrayContext = arrayContext;
  c.table = table;
  c.area = area;
  c.dimensions = c.sourceArray->pDimList ? linsrch_length(c.sourceArray->pDimList) : 0;
  if (c.dimensions == 0) return kLoopFailed;
  uint32_t index = 0;
  if (uint16_t r = newCounter(&index, codePosition)) return loopMapped(r);
  return innerLoop(c, index, 0, codePosition);
}

uint8_t CpbBuildArrayRelation(AidsEntry* target, const SourceDescriptor* source,
                              linsrch_list* table, void* area, uint32_t* arrayContext,
                              uint32_t* targetAddress, uint32_t* sourceAddress,
                              uint32_t* codePosition) {
  uint16_t r = CpbArrayDimCheck(source, table, target, area, codePosition);
  switch (r) {
    case 0: break;
    case 1: return 8;
    case 2: case 8: return 3;
    case 3: return 4;
    case 4: return 5;
    case 5: return 6;
    case 6: return 7;
    case 7: return 9;
    case 12: return 2;
    default: return 3;
  }
  // CpbArrayConvertLoop redirects the node to the element, so it gets a copy and the caller's
  // descriptor keeps naming the array.
  SourceDescriptor element = *source;
  if (uint16_t e = CpbArrayConvertLoop(target, &element, targetAddress, sourceAddress,
                                       arrayContext, table, area, codePosition))
    return static_cast<uint8_t>(e);
  // The conversion pushed one entry per side, so the source's count also names the target entry to
  // remove. Taking the highest number keeps the numbering dense.
  uint16_t n = 0;
  CpbArrayGetNumber(1, &n);
  CpbArrayDeleteOffset(1, n);
  CpbArrayDeleteOffset(0, n);
  // After the outermost array all three values are cleared together: with a zero context the next
  // array reads its address as a literal base, and a leftover variable number would be added to
  // it.
  if (n == 1) *arrayContext = *targetAddress = *sourceAddress = 0;
  return 0;
}

}  // extern "C"
