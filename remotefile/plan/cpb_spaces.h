// The builder's working copies of the caller's spaces and the one way to follow
// a reference of a node inside them. A copy keeps the stored bytes (references
// stay offsets); behind a declare space's nodes it has room for the merged
// attribute chains of its instances, which grow its length word and so are
// reached by the same accessor.
#pragma once

#include <cstdint>

namespace cpb {

// Node classes the builder walks.
enum : uint16_t {
  kDclSpace = 0x3035, kNodeArea = 6,
  kDeclare = 0x3002, kDimension = 0x3009, kSubtype = 0x300A, kConstant = 0x300B, kAsis = 0x300D,
  kBit = 0x300E, kBitPre = 0x300F, kBoolean = 0x3010, kChar = 0x3011, kCharPre = 0x3012,
  kCharSfx = 0x3013, kBinary = 0x3014, kInstance = 0x3015, kFloat = 0x3016, kPacked = 0x3017,
  kZoned = 0x3018, kArray = 0x3019, kCase = 0x301A, kSequence = 0x301B, kWhen = 0x3007,
  kEnumeration = 0x3029, kOtherwise = 0x3053, kSkipStmt = 0x3054, kReject = 0x3058,
  kDefault = 0x304F, kCodePoint = 0x000C, kFieldSize = 0x303F, kId = 0x303C, kLitInt = 0x3056,
  kPreLen = 0x3042,
};
// Reference fields behind the node header.
enum : uint32_t {
  kFNext = 0, kFName = 1, kFAttrs = 2, kFWhen = 3, kFSize = 4, kFOf = 5, kFDims = 6,
  kFCaseWhens = 5, kFCaseOther = 6, kFDclDefaults = 3, kFDclOf = 6, kFSubOf = 3, kFValue = 1,
  kFWhenThen = 4, kFOtherDecl = 3, kFSkipSize = 3, kFDefaultType = 3, kFCnsValue = 3,
};
// Room kept per instance node for its merged chain: one node per attribute class.
constexpr uint32_t kMergedNodesPerInstance = 36;
constexpr uint32_t kAttrNodeSize = 12;

struct Copy {
  uint8_t* base;
  uint32_t stored;    // the caller's length
  uint32_t capacity;  // bytes allocated
};

// The copy that holds `address`; null when it lies in none.
Copy* copyHolding(const uint8_t* address);
// The node that `reference` names in the copy holding `node`; null for 0, for
// a node outside the copy, or for a node not in any copy.
const uint8_t* nodeAt(const uint8_t* node, uint32_t reference);

inline uint16_t classOf(const uint8_t* node) { return static_cast<uint16_t>(node[2] | node[3] << 8); }
inline uint16_t lengthOf(const uint8_t* node) { return static_cast<uint16_t>(node[0] | node[1] << 8); }
// Reference field `index` of a node; 0 when the node is too short to have it.
uint32_t referenceOf(const uint8_t* node, uint32_t index);
// The node a reference field names (null as nodeAt).
inline const uint8_t* follow(const uint8_t* node, uint32_t index) {
  return nodeAt(node, referenceOf(node, index));
}
// An upper bound of the nodes of the copy holding `node` (bounds every walk).
uint32_t nodeBound(const uint8_t* node);
// The reference of a node within its copy (0 when it is in none).
uint32_t referenceTo(const uint8_t* node);

// Puts the declare copies' length words back to their stored lengths (merged
// chains of an earlier table are dropped).
void forgetMergedChains(uint8_t* const* copies, uint32_t count);
// Appends a 12-byte attribute node {class, next 0, value} behind the nodes of
// the copy holding `inSpace`; null when its room is spent.
uint8_t* appendAttribute(const uint8_t* inSpace, uint16_t cls, uint32_t value);

// Drops the look-up indexes of AIDS tables (their tables are rebuilt or freed).
void forgetIndexes();

}  // namespace cpb
