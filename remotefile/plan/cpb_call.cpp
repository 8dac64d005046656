// The CALL of a user exit: its module and entry registered in the plan's
// library functions, the names and the argument list stored in the constant
// data, and one CALL operation. Each argument becomes one stored plan operand
// (a literal, a field of a plan parameter, a field in the work space, or a
// length).
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_emit.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;
namespace ops = cnvplnspc;

enum : uint16_t { kInputRef = 0x3004, kOutputRef = 0x3068, kQlfId = 0x304E, kLenF = 0x3057,
                  kLitBit = 0x305A, kLitHex = 0x305B, kLitChar = 0x305C, kLitEh = 0x305D,
                  kLitBool = 0x305E, kCallNode = 0x3059, kArgument = 0x306A };
constexpr uint32_t kFProgram = 3, kFArguments = 4, kFArgNext = 0, kFArgValue = 1, kFRefChild = 1,
                   kFLenOf = 0;
// Argument builder results.
enum : uint8_t { kArgOk = 0, kArgNoStorage = 1, kArgClass = 2, kArgConstant = 3,
                 kArgClassTaken = 4, kArgAmbiguous = 5, kArgUnknown = 6, kArgDeclare = 7,
                 kArgInArray = 8, kArgOther = 10, kArgDirection = 13 };
// Call builder results.
enum : uint8_t { kCallOk = 0, kCallText = 1, kCallNotCall = 2, kCallNoStorage = 4,
                 kCallOther = 12 };

void putOperand(uint8_t* at, uint32_t offset, uint8_t baseClass, uint8_t param = 0,
                uint8_t bitOffset = 0) {
  ops::writeOperand(at, {offset, ops::makeFlags(baseClass, bitOffset), param});
}
// Stores the bytes in the constant data and makes the operand refer to them. Pool result 1 means
// no storage; it is kept apart so that callers can report it.
uint8_t storeLiteral(const void* value, uint32_t length, uint8_t* operand) {
  uint32_t at = 0;
  uint8_t r = CpbPutCd(value, length, &at);
  if (r) return r == 1 ? kArgNoStorage : kArgOther;
  putOperand(operand, at, ops::kCd);
  return kArgOk;
}

bool insideArray(const AidsEntry* e) {
  // The search starts at the parent, so an array itself is not counted as inside an array, while
  // each field below it is, at any depth.
  for (const AidsEntry* p = e ? e->pParent : nullptr; p; p = p->pParent)
    if (p->pFld && classOf(p->pFld) == kArray) return true;
  return false;
}

// A field by its name node (ADLID or ADLQLFID).
uint8_t findField(const uint8_t* name, linsrch_list* table, AidsEntry** entry) {
  // The extracted text is owned here and freed right after the lookup. The results of both calls
  // are translated into argument codes.
  char* text = nullptr;
  uint16_t r = CpbExtractId(name, &text);
  if (r) return r == 3 ? kArgNoStorage : r == 1 || r == 2 ? kArgClass : kArgOther;
  uint16_t depth = 0;
  r = CpbAidsFindId(table, text, nullptr, entry, &depth);
  std::free(text);
  if (r) return r == 4 ? kArgUnknown : r == 5 ? kArgAmbiguous : r == 6 ? kArgDeclare : kArgOther;
  // An argument is one fixed place, and an array element has none, so such fields are refused even
  // though the lookup succeeded.
  return insideArray(*entry) || depth ? kArgInArray : kArgOk;
}

// The operand of a field: in its plan parameter, else in the work space.
uint8_t fieldOperand(const AidsEntry* e, bool workSpaceAllowed, uint8_t* operand) {
  // A field without a parameter name lives in the work space. Callers that resolve an explicit
  // parameter reference forbid this case.
  if (!e->pszPpName) {
    if (!workSpaceAllowed) return kArgOther;
    uint32_t bit = 0;
    uint8_t r = CpbPutVarWrkSpc(e, &bit);
    if (r) return r == 3 || r == 1 ? kArgNoStorage : kArgOther;
    // The work space counts in bits, the operand in bytes plus a remainder: bit 13 becomes byte 1,
    // bit offset 5.
    putOperand(operand, bit / 8, ops::kWork, 0, static_cast<uint8_t>(bit % 8));
    return kArgOk;
  }
  PlanPiece* piece = nullptr;
  if (CpbGetNamedPp(e->pszPpName, &piece) || !piece) return kArgOther;
  // Direction 0 is input and 1 is output; a parameter with another value cannot be expressed by
  // one operand class.
  if (piece->direction > 1) return kArgDirection;
  // The field's offset is made relative to the start of its parameter. A field at bit 100 in a
  // piece starting at bit 64 lies 36 bits in, which is byte 4, bit offset 4. A negative distance
  // means that the field precedes the piece.
  int64_t bits = int64_t{e->lBitOffset} - piece->startBit;
  if (bits < 0) return kArgOther;
  putOperand(operand, static_cast<uint32_t>(bits / 8),
             piece->direction == 0 ? ops::kInput : ops::kOutput,
             static_cast<uint8_t>(piece->paramNo), static_cast<uint8_t>(bits % 8));
  return kArgOk;
}

// Follows named constants to their literal, remembering the last constant.
const uint8_t* literalOf(const uint8_t* n, const uint8_t** lastConstant) {
  uint32_t bound = nodeBound(n), steps = 0;
  *lastConstant = nullptr;
  // The last constant is kept because the length of a bit, hexadecimal or character literal is
  // calculated from the constant, not from the literal.
  while (n && classOf(n) == kConstant) {
    if (++steps > bound) return nullptr;
    *lastConstant = n;
    n = follow(n, kFCnsValue);
  }
  return n;
}

}  // namespace

extern "C" {

// Booleans and integers are passed as four-byte integers; bit, hexadecimal and character values
// are passed as their raw bytes and must come through a named constant, which supplies their
// length.
uint8_t CpbBuildOpLitArg(const uint8_t* node, uint8_t* operand) {
  if (!node) return kArgClassTaken;
  uint16_t cls = classOf(node);
  if (cls == kLitBool) {
    // The low bit of the value byte decides, so 0xF1 gives 1 and 0xF0 gives 0; a node without a
    // value byte counts as 0.
    int32_t v = lengthOf(node) > 4 ? node[4] & 1 : 0;
    return storeLiteral(&v, 4, operand);
  }
  if (cls == kLitInt) {
    if (lengthOf(node) < 8) return kArgClassTaken;
    int32_t v = bytes::rdi32(node + 4);
    return storeLiteral(&v, 4, operand);
  }
  if (cls != kConstant) return kArgClassTaken;
  // Just one step is followed. A constant that names another constant is refused, so callers have
  // to pass the last one of the chain.
  const uint8_t* value = follow(node, kFCnsValue);
  uint16_t vc = value ? classOf(value) : 0;
  if (vc != kLitBit && vc != kLitChar && vc != kLitEh && vc != kLitHex) return kArgClassTaken;
  int32_t bits = 0;
  if (CpbCalcCnsLen(node, &bits) || bits < 0) return kArgOther;
  uint32_t room = lengthOf(value) > 4 ? lengthOf(value) - 4u : 0;
  // Character literals count characters (bytes), bit and hexadecimal ones bits.
  bool characters = vc == kLitChar || vc == kLitEh;
  // Bits are rounded up to bytes: 13 bits take 2 bytes.
  uint32_t n = characters ? static_cast<uint32_t>(bits) : static_cast<uint32_t>((bits + 7) / 8);
  // The calculated length may exceed what the node holds; copying it would read past the node.
  if (n > room) return kArgOther;
  std::vector<uint8_t> data(value + 4, value + 4 + n);
  // For 13 bits the remainder is 5, the mask's low byte is 0xF8, and the five leading bits of the
  // last byte survive.
  if (!data.empty() && !characters && bits % 8) {
    // Clear what lies behind the last bit (a hexadecimal digit is 4 bits).
    data.back() = static_cast<uint8_t>(data.back() & (0xFF00 >> (bits % 8)));
  }
  return storeLiteral(data.data(), n, operand);
}

// The name stands in the reference's child node. The work space is excluded, so a field that
// belongs to no plan parameter gives kArgOther.
uint8_t CpbBuildOpPpArg(const uint8_t* node, linsrch_list* table, uint8_t* operand) {
  AidsEntry* e = nullptr;
  if (uint8_t r = findField(follow(node, kFRefChild), table, &e)) return r;
  return fieldOperand(e, false, operand);
}

// A simple name is looked up as a constant first and as a field only when no constant has it, so a
// constant hides a field of the same name. A qualified name goes straight to the field lookup.
uint8_t CpbBuildOpIdArg(const uint8_t* node, uint8_t* const* dclCopies, uint32_t count,
                        linsrch_list* table, uint8_t* operand) {
  if (!node) return kArgClass;
  if (classOf(node) == kId) {
    const uint8_t* dcl = nullptr;
    const uint8_t* constant = nullptr;
    uint16_t c = CpbFindConstId(dclCopies, count, node, &dcl, &constant);
    if (c == 0) {
      const uint8_t* last = nullptr;
      const uint8_t* lit = literalOf(constant, &last);
      uint16_t lc = lit ? classOf(lit) : 0;
      // Integers and booleans can be passed as literals, whereas the other classes need the last
      // constant, from which CpbBuildOpLitArg takes the length.
      const uint8_t* use = lc == kLitInt || lc == kLitBool ? lit
                           : lc == kLitBit || lc == kLitHex || lc == kLitChar || lc == kLitEh
                               ? last
                               : nullptr;
      if (!use) return kArgConstant;
      uint8_t r = CpbBuildOpLitArg(use, operand);
      // The result is translated, because an unsuitable literal class here means that the named
      // constant is unusable, not that the argument node is of a wrong class.
      return r == 0 ? kArgOk : r == 1 ? kArgNoStorage : r == 4 ? kArgConstant : kArgOther;
    }
    if (c == 2) return kArgConstant;
    if (c == 3) return kArgAmbiguous;
    if (c != 1) return kArgOther;
  } else if (classOf(node) != kQlfId) {
    return kArgClass;
  }
  AidsEntry* e = nullptr;
  if (uint8_t r = findField(node, table, &e)) return r;
  return fieldOperand(e, true, operand);
}

// First decides whether the length asked for is that of a constant or of a field. A constant's
// length is known now and stored as a literal; a field's may be computed at run time.
uint8_t CpbBuildOpLenfArg(const uint8_t* node, uint8_t* const* dclCopies, uint32_t count,
                          linsrch_list* table, uint8_t* operand) {
  const uint8_t* o = follow(node, kFLenOf);
  uint16_t cls = o ? classOf(o) : 0;
  const uint8_t* constant = nullptr;
  const uint8_t* fieldName = nullptr;
  switch (cls) {
    case kInputRef: case kOutputRef: fieldName = follow(o, kFRefChild); break;
    case kConstant: case kLitInt: case kLitBool: constant = o; break;
    case kQlfId: fieldName = o; break;
    case kId: {
      const uint8_t* dcl = nullptr;
      uint16_t c = CpbFindConstId(dclCopies, count, o, &dcl, &constant);
      if (c == 2) return kArgConstant;
      if (c == 3) return kArgAmbiguous;
      if (c != 0 && c != 1) return kArgOther;
      // The name belongs to no constant, so it is tried as a field below.
      if (c == 1) fieldName = o, constant = nullptr;
      break;
    }
    default:
      return kArgClass;
  }
  int32_t value = 0;
  if (constant) {
    uint8_t r = CpbCalcCnsLen(constant, &value);
    if (r == 6) return classOf(constant) == kConstant ? kArgConstant : kArgClass;
    if (r) return kArgOther;
    return storeLiteral(&value, 4, operand);
  }
  AidsEntry* e = nullptr;
  if (uint8_t r = findField(fieldName, table, &e)) return r;
  uint32_t variable = 0;
  // Result 1 returns a fixed length in `value`, result 2 the offset of a cell that holds the
  // length when the plan runs; the others are failures.
  uint8_t l = CpbCalcIdLength(e, 4, 0, table, &variable, &value);
  if (l == 1) return storeLiteral(&value, 4, operand);
  if (l == 2) {
    putOperand(operand, variable, ops::kVds);
    return kArgOk;
  }
  static const CodeMap kLength{{{3, 7}, {4, 5}, {5, 6}, {6, 3}, {7, 9}, {8, 1}, {9, 11}, {10, 12}},
                               kArgOther};
  return kLength(l);
}

// The list starts with a four-byte count, followed by eight bytes for each operand, so the third
// argument stands at byte 20. The caller must provide 4 + 8 * count bytes.
uint8_t CpbBuildParamObj(const uint8_t* first, uint32_t count, uint8_t* const* dclCopies,
                         uint32_t dclCount, linsrch_list* table, uint8_t* list) {
  bytes::wr32(list, count);
  const uint8_t* a = first;
  static const CodeMap kArg{{{1, 1}, {2, 2}, {4, 2}, {3, 3}, {5, 5}, {6, 6}, {7, 7}, {8, 8},
                             {9, 9}, {11, 10}, {12, 11}, {13, 12}},
                            4};
  for (uint32_t i = 0; i < count && a; ++i, a = follow(a, kFArgNext)) {
    // A node of another class in the chain leaves the value null, and the switch below then keeps
    // the class error.
    const uint8_t* v = classOf(a) == kArgument ? follow(a, kFArgValue) : nullptr;
    uint8_t* operand = list + 4 + 8 * i;
    uint8_t r = kArgClass;
    switch (v ? classOf(v) : 0) {
      case kLitBool: case kLitInt: case kConstant: r = CpbBuildOpLitArg(v, operand); break;
      case kId: case kQlfId: r = CpbBuildOpIdArg(v, dclCopies, dclCount, table, operand); break;
      case kInputRef: case kOutputRef: r = CpbBuildOpPpArg(v, table, operand); break;
      case kLenF: r = CpbBuildOpLenfArg(v, dclCopies, dclCount, table, operand); break;
      default: break;
    }
    // The first failing argument ends the work; operands already written and literals already
    // stored remain.
    if (r) return kArg(r);
  }
  return 0;
}

// Registers the two names, stores them and the argument list in the constant data, and then writes
// the CALL, which refers to all three by offset. The operation comes last, since those offsets
// must exist first.
uint8_t CpbBuildCallStructure(const uint8_t* call, uint8_t* const* dclCopies, uint32_t count,
                              linsrch_list* table) {
  if (!call || classOf(call) != kCallNode) return kCallNotCall;
  const uint8_t* last = nullptr;
  const uint8_t* lit = literalOf(follow(call, kFProgram), &last);
  // The program text must be a character literal reached through at least one named constant.
  if (!lit || (classOf(lit) != kLitChar && classOf(lit) != kLitEh) || !last) return kCallText;
  uint32_t room = lengthOf(lit) > 4 ? lengthOf(lit) - 4u : 0;
  std::string text(reinterpret_cast<const char*>(lit + 4), room);
  // "<module><entry>": both names are required; a text of one name could not
  // reach any module when the plan runs.
  if (text.empty() || text[0] != '<') return kCallText;
  // In "<MOD><ENT>" the first closing bracket is at 4, the second opening one at 5 and the second
  // closing one at 9, which gives "MOD" from 1 and "ENT" from 6, three characters each. Text after
  // the last bracket is ignored.
  size_t close = text.find('>', 1);
  if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != '<')
    return kCallText;
  size_t close2 = text.find('>', close + 2);
  if (close2 == std::string::npos) return kCallText;
  std::string module = text.substr(1, close - 1), entry = text.substr(close + 2, close2 - close - 2);
  // The length word added below counts itself, so a name may have at most 65533 bytes for the
  // total to fit in 16 bits.
  if (module.empty() || entry.empty() || module.size() > 0xFFFD || entry.size() > 0xFFFD)
    return kCallText;
  // Builds a length word followed by the name without a terminator: "ENT" gets the length 5.
  auto nameObject = [](const std::string& name) {
    std::vector<uint8_t> o(name.size() + 2);
    bytes::wr16(o.data(), static_cast<uint16_t>(name.size() + 2));
    std::memcpy(o.data() + 2, name.data(), name.size());
    return o;
  };
  std::vector<uint8_t> m = nameObject(module), e = nameObject(entry);
  if (uint8_t r = CpbPutLibFct(m.data(), e.data())) return r == 1 ? kCallNoStorage : kCallOther;
  auto store = [](const std::vector<uint8_t>& v, uint32_t* at) -> uint8_t {
    uint8_t r = CpbPutCd(v.data(), static_cast<uint32_t>(v.size()), at);
    return r == 0 ? kCallOk : r == 1 ? kCallNoStorage : kCallOther;
  };
  uint32_t moduleAt = 0, entryAt = 0, listAt = 0;
  if (uint8_t r = store(m, &moduleAt)) return r;
  if (uint8_t r = store(e, &entryAt)) return r;
  const uint8_t* first = follow(call, kFArguments);
  // The arguments are counted before the list is allocated; the bound stops a chain that loops.
  uint32_t n = 0, bound = nodeBound(call);
  for (const uint8_t* a = first; a; a = follow(a, kFArgNext))
    if (++n > bound) return kCallOther;
  // A call without arguments still gets a list, four bytes long with a count of 0.
  std::vector<uint8_t> list(4 + 8 * size_t{n});
  uint8_t r = CpbBuildParamObj(first, n, dclCopies, count, table, list.data());
  // The two builders number their failures differently: no storage is 1 in the argument list but 4
  // here, so the code cannot be passed on as it is.
  static const CodeMap kParam{{{0, 0}, {1, 4}, {2, 2}, {3, 3}, {5, 5}, {6, 6}, {7, 7}, {8, 8},
                               {9, 9}, {10, 10}, {11, 11}, {12, 13}},
                              kCallOther};
  if (r) return kParam(r);
  // Storing the list waits until each operand in it is final, because the constant data receives
  // its bytes now.
  if (uint8_t s = store(list, &listAt)) return s;
  // The CALL's operands are stored names, so it is written in its stored form.
  uint8_t op[ops::kSizeOf<ops::kCALL>] = {};
  bytes::wr16(op, ops::kCALL);
  // The operand order is module name, entry name, argument list.
  putOperand(op + ops::operandOffset(0), moduleAt, ops::kCd);
  putOperand(op + ops::operandOffset(1), entryAt, ops::kCd);
  putOperand(op + ops::operandOffset(2), listAt, ops::kCd);
  uint32_t at = 0, end = 0;
  uint8_t b = CpbPutCsObj(op, &at, &end);
  return b == 0 ? kCallOk : b == 3 ? kCallNoStorage : b == 4 ? kCallNotCall : kCallOther;
}

}  // extern "C"
