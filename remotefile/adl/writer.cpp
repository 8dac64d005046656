// The space writer: stores the DECLARE and PLAN trees into the caller's buffers in
// the ADL space format. Each tree node is stored once, in pre-order (a node, then
// the subtrees of its reference fields in field order, `next` first); the walk
// keeps its own stack, so long chains cannot exhaust the machine stack. Bytes are
// stored only within the buffer; what lies past it is counted, never written.
#include <cstring>
#include <string>
#include <vector>

#include "adl_tree.h"

extern "C" {
// Turns linked trees into flat spaces whose nodes refer to each other by byte offset. createSpace
// resets g_writer for each space and hands the root to copyNode, which calls reserve to place a
// node and later fills in its reference fields. A node's slot holds its offset from the node area
// and doubles as the mark that it is placed, 0 meaning not yet. Since g_writer and the slots are
// shared state, only one walk can run at a time. After the walk, the final offset shows whether
// everything fitted, and the anchor is written accordingly.
FILE* fpAssemblerFile = nullptr;
}

namespace adl {

namespace {

// The put functions drop a write that does not fit, while next keeps growing, so a single pass
// both stores the nodes and measures the space. With capacity 0, no write of one byte or more
// fits, so a null base is not touched. The 64-bit sums keep a large offset from wrapping past the
// check.
struct Writer {
  uint8_t* base = nullptr;   // buffer + 6
  uint64_t capacity = 0;     // buffer length - 6
  // The first 12 bytes of the node area belong to the anchor that createSpace writes last. The
  // root therefore gets reference 12, which is buffer offset 18.
  uint64_t next = 12;        // next free reference
  bool fits(uint64_t ref, uint64_t n) const { return ref + n <= capacity; }
  void put16(uint64_t at, uint16_t v) {
    if (fits(at, 2)) bytes::wr16(base + at, v);
  }
  void put32(uint64_t at, uint32_t v) {
    if (fits(at, 4)) bytes::wr32(base + at, v);
  }
  void putBytes(uint64_t at, const uint8_t* p, size_t n) {
    if (n && fits(at, n)) std::memcpy(base + at, p, n);
  }
};

Writer g_writer;

// These classes keep a value where others keep references. Returning 0 stops copyNode from
// overwriting that value with child offsets. The cap at kMaxFields bounds the index into n->f.
uint32_t fieldCount(const Node* n) {
  if (n->cls == cCODPNT || n->cls == cFLDSIZ || n->cls == cLITINT || n->cls == cLITBOOL ||
      n->cls == cID || isLiteralText(n->cls))
    return 0;
  uint32_t refs = referenceCount(n->cls, n->length);
  return refs > kMaxFields ? kMaxFields : refs;
}

// Reserves a node and writes its header and value.
void reserve(Node* n) {
  Writer& w = g_writer;
  std::vector<uint8_t> packed;
  // A literal's length is settled before its offset is taken, because next advances by it. The
  // text ABC gives 4 + 3 = 7.
  if (n->cls == cLITCHAR && n->text) {
    n->length = static_cast<uint16_t>(4 + std::strlen(n->text));
  } else if (n->cls == cLITCHAR) {
    n->length = 4;
  } else if (n->cls == cLITBIT || n->cls == cLITHEX || n->cls == cLITEH) {
    uint32_t count = 0;
    // Empty text yields a null pointer with count 0, which leaves packed empty and the node at its
    // 4 header bytes. The bit text 101 yields one byte, 0xA0, and length 5.
    const uint8_t* p = n->cls == cLITBIT ? convertADLLITBIT(n, &count) : convertADLLITX(n, &count);
    packed.assign(p, p + count);
    n->length = static_cast<uint16_t>(4 + count);
  }
  uint64_t ref = w.next;
  n->slot = static_cast<uint32_t>(ref);
  // Advances even when the node lies past the buffer, which is how the needed size is found. No
  // padding is added: a 7-byte node at 12 puts the next one at 19.
  w.next += n->length;
  w.put16(ref, n->length);
  w.put16(ref + 2, n->cls);
  switch (n->cls) {
    case cCODPNT: w.put16(ref + 4, static_cast<uint16_t>(n->value)); break;
    case cLITINT: w.put32(ref + 4, static_cast<uint32_t>(n->value)); break;
    case cFLDSIZ:
      w.put32(ref + 4, static_cast<uint32_t>(n->value));
      // The second word exists only in the 12-byte form; writing it for a shorter node would run
      // into the next node.
      if (n->length == 12) w.put32(ref + 8, static_cast<uint32_t>(n->maxlen));
      break;
    case cLITBOOL:
      if (w.fits(ref + 4, 1)) w.base[ref + 4] = n->byteValue;
      break;
    case cID:
      // An identifier keeps the length it came with, so its text must supply length - 4 bytes.
      w.putBytes(ref + 4, reinterpret_cast<const uint8_t*>(n->text ? n->text : ""), n->length - 4u);
      break;
    case cLITCHAR:
      w.putBytes(ref + 4, reinterpret_cast<const uint8_t*>(n->text ? n->text : ""), n->length - 4u);
      break;
    default:
      // Reference nodes also arrive here, with packed empty; copyNode writes their fields.
      if (!packed.empty()) w.putBytes(ref + 4, packed.data(), packed.size());
      break;
  }
}

}  // namespace

// Packs eight characters to a byte, leftmost in the highest bit, and pads the last byte with zero
// bits: 101000001 becomes A0 80. Characters other than 1 count as 0. On empty text or a failed
// allocation it returns null with count 0.
const uint8_t* convertADLLITBIT(const Node* n, uint32_t* count) {
  size_t len = n->text ? std::strlen(n->text) : 0;
  *count = 0;
  if (len == 0) return nullptr;
  // Bits are only ORed in below, so this memory has to start out as zeros.
  auto* out = static_cast<uint8_t*>(FmtAllocMem(static_cast<uint32_t>((len + 7) / 8)));
  if (!out) return nullptr;
  for (size_t i = 0; i < len; ++i)
    if (n->text[i] == '1') out[i / 8] |= static_cast<uint8_t>(0x80u >> (i % 8));
  *count = static_cast<uint32_t>((len + 7) / 8);
  return out;
}

// Packs two digits to a byte, high half first. An odd count leaves the last low half zero: ABC
// becomes AB C0. Characters outside 0-9 and A-F, lowercase included, count as 0.
const uint8_t* convertADLLITX(const Node* n, uint32_t* count) {
  size_t len = n->text ? std::strlen(n->text) : 0;
  *count = 0;
  if (len == 0) return nullptr;
  auto* out = static_cast<uint8_t*>(FmtAllocMem(static_cast<uint32_t>((len + 1) / 2)));
  if (!out) return nullptr;
  auto digit = [](char c) -> uint8_t {
    if (c >= '0' && c <= '9') return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<uint8_t>(c - 'A' + 10);
    return 0;
  };
  for (size_t i = 0; i < len; ++i)
    out[i / 2] |= static_cast<uint8_t>(i % 2 ? digit(n->text[i]) : digit(n->text[i]) << 4);
  *count = static_cast<uint32_t>((len + 1) / 2);
  return out;
}

// Returns the root's reference, or 0 for null. A node reached by two parents is stored once and
// both fields get the same reference. Because reserve sets the slot before the subtree is entered,
// a cycle ends too.
uint32_t copyNode(Node* root) {
  if (!root) return 0;
  if (root->slot) return root->slot;
  struct Frame {
    Node* node;
    uint32_t field;
  };
  std::vector<Frame> stack;
  reserve(root);
  stack.push_back({root, 0});
  Writer& w = g_writer;
  while (!stack.empty()) {
    // This reference points into the vector and push_back may move the elements, so the loop
    // fetches it anew after each push.
    Frame& fr = stack.back();
    Node* n = fr.node;
    uint32_t fields = fieldCount(n);
    if (fr.field >= fields) {
      stack.pop_back();
      continue;
    }
    uint32_t i = fr.field;
    Node* child = n->f[i];
    if (child && !child->slot) {
      // The child is placed now; this field is written when the frame resumes.
      reserve(child);
      stack.push_back({child, 0});
      continue;
    }
    // Field i lies behind the 4-byte header: for a node at 12, field 1 is at 12 + 4 + 4 = 20. A
    // null child is stored as 0.
    w.put32(uint64_t{n->slot} + 4 + 4 * i, child ? child->slot : 0);
    ++fr.field;
  }
  return root->slot;
}

// Returns a bit mask of the spaces that did not fit: 1 for DECLARE, 2 for PLAN, 3 for both.
uint16_t createSpace(int32_t dclLength, void* dclBuffer, int32_t plnLength, void* plnBuffer) {
  uint16_t result = 0;
  struct Space {
    Node* first;
    int32_t length;
    uint8_t* buffer;
    uint16_t cls;
    uint32_t message;
    uint16_t bit;
  } spaces[2] = {{firstADLDECLARE, dclLength, static_cast<uint8_t*>(dclBuffer), kDclSpc, 1434, 1},
                 {firstADLPLAN, plnLength, static_cast<uint8_t*>(plnBuffer), kPlnSpc, 1435, 2}};
  for (Space& s : spaces) {
    // Length 0 turns off every store below, while the tree is still walked to find its size.
    if (!s.buffer) s.length = 0;
    // An absent tree is a valid empty space: its size word becomes 0, with no message and no
    // result bit.
    if (!s.first) {
      if (s.length >= 4) bytes::wr32(s.buffer, 0);
      continue;
    }
    Writer& w = g_writer;
    w = Writer{};
    w.base = s.length >= 6 ? s.buffer + kNodeArea : nullptr;
    w.capacity = s.length >= 6 ? static_cast<uint64_t>(s.length) - kNodeArea : 0;
    w.next = 12;
    copyNode(s.first);
    // For a lone root of 20 bytes, next ends at 32 and 38 bytes are needed. The number is stored
    // even if the nodes do not fit, so the caller can learn what size to supply.
    uint64_t needed = w.next + kNodeArea;
    if (s.length >= 4) bytes::wr32(s.buffer, static_cast<uint32_t>(needed));
    if (s.length >= 6) bytes::wr16(s.buffer + 4, s.cls);
    std::string have = std::to_string(s.length), need = std::to_string(needed);
    // 18 bytes are the 6 in front of the node area plus the 12-byte anchor; a shorter buffer
    // cannot hold even that.
    if (s.length < 18) {
      printMess(nullptr, 1435, have.c_str(), need.c_str());
      result |= s.bit;
    } else if (w.next > w.capacity) {
      // The anchor's first reference stays 0 here, so a reader does not follow a tree that was
      // stored only in part.
      printMess(nullptr, s.message, have.c_str(), need.c_str());
      result |= s.bit;
      bytes::wr16(s.buffer + 6, 12);
      bytes::wr16(s.buffer + 8, kAnchor);
      bytes::wr32(s.buffer + 10, 0);
      bytes::wr32(s.buffer + 14, 0);
    } else {
      bytes::wr16(s.buffer + 6, 12);
      bytes::wr16(s.buffer + 8, kAnchor);
      bytes::wr32(s.buffer + 10, 12);
      bytes::wr32(s.buffer + 14, 0);
    }
  }
  return result;
}

}  // namespace adl
