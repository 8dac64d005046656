// The stored ADL space: self-describing nodes linked by offsets. DenormSpace
// checks a stored space node by node into a private copy; the consistency
// token sums the declarations of a declare space. Every read is bounded by the
// space's own length and every walk by its node count, so a damaged or hostile
// space cannot lead a reader outside it or round a cycle forever.
#include <cstring>

#include "adl_internal.h"

using bytes::fits;
using bytes::rd16;
using bytes::rd32;

namespace adl {

int32_t nodeLength(uint16_t cls, uint32_t* alt) {
  *alt = 0;
  switch (cls) {
    case 0x000C: return 6;
    case 0x004F: return 12;
    case 0x3002: case 0x3019: case 0x301A: return 32;
    case 0x3003: case 0x3006: case 0x3007: case 0x3054: case 0x3059: return 24;
    case 0x300D: case 0x300E: case 0x300F: case 0x3010: case 0x3011: case 0x3012: case 0x3013:
    case 0x3014: case 0x3016: case 0x3017: case 0x3018: return 24;
    case 0x3004: case 0x3068: case 0x3009: case 0x3058: return 16;
    case 0x300A: case 0x300B: case 0x3026: case 0x3053: case 0x304F: return 20;
    case 0x3015: case 0x301B: case 0x3029: return 28;
    case 0x306A: case 0x304E: case 0x301D: case 0x301E: case 0x301F: case 0x3020: case 0x3021:
    case 0x3022: case 0x3036: case 0x304D: return 12;
    case 0x3050: case 0x3057: case 0x3056: return 8;
    // Either length passes: DenormSpace compares with the result first, then with alt.
    case 0x303F: *alt = 12; return 8;
    case 0x305E: return 5;
    case 0x303C: case 0x305A: case 0x305B: case 0x305C: case 0x305D: return 0;
    // Attribute nodes (HELP, TITLE and NOTE may carry a third field).
    case 0x3005: case 0x3008: case 0x303D: *alt = 16; return 12;
    case 0x3001: case 0x300C: case 0x3023: case 0x3024: case 0x3027: case 0x3028: case 0x302A:
    case 0x302B: case 0x302C: case 0x302D: case 0x3031: case 0x3032: case 0x3033: case 0x3034:
    case 0x3038: case 0x303B: case 0x303E: case 0x3040: case 0x3041: case 0x3042: case 0x3043:
    case 0x3044: case 0x3046: case 0x3047: case 0x3048: case 0x3049: case 0x304A: case 0x304B:
    case 0x3051: case 0x305F: case 0x3060: case 0x3061: return 12;
    default: return -1;
  }
}

// What follows the 4-byte header is taken as references, except in the classes that hold a value
// or text. A 0x3002 node of 32 bytes has (32 - 4) / 4 = 7.
uint32_t referenceCount(uint16_t cls, uint32_t length) {
  switch (cls) {
    case 0x000C: case 0x303F: case 0x3056: case 0x305E: case 0x303C: case 0x305A: case 0x305B:
    case 0x305C: case 0x305D: return 0;
    default: return length >= 4 ? (length - 4) / 4 : 0;
  }
}

}  // namespace adl

extern "C" {

// Walks the nodes in stored order, not by reference, and answers 0 when every check passes or the
// code of the first one that fails. On failure *node and *reference designate the offending node,
// *node pointing into space and not into the copy. buffer must hold as many bytes as the space's
// own total says. With a total of 6 or less no node is checked and neither output is set.
uint16_t DenormSpace(const void* space, void* buffer, const void** node, uint32_t* reference) {
  const auto* s = static_cast<const uint8_t*>(space);
  auto* b = static_cast<uint8_t*>(buffer);
  uint32_t total = rd32(s);
  std::memcpy(b, s, total);
  if (total <= adl::kNodeArea) return 0;
  const uint64_t limit = uint64_t{total} - adl::kNodeArea;
  for (uint32_t at = adl::kNodeArea; at < total;) {
    *node = s + at;
    *reference = at - adl::kNodeArea;
    if (total - at < 4) return 2;
    uint16_t length = rd16(b + at), cls = rd16(b + at + 2);
    if (length > total - at) return 2;
    uint32_t alt;
    int32_t fixed = adl::nodeLength(cls, &alt);
    if (fixed < 0) return 5;
    if (fixed == 0) {
      if (length & 0x8000) return 3;
      // Fewer than 4 bytes would not cover the header, and a length of 0 would keep the walk on
      // the same node forever.
      if (length < 4) return 4;
    } else if (length != static_cast<uint32_t>(fixed) && (alt == 0 || length != alt)) {
      return 4;
    }
    if (cls == adl::kAnchor && rd32(b + at + 4) == 0) return 6;
    uint32_t refs = adl::referenceCount(cls, length);
    // This bounds a reference but does not prove that a node starts there; AdlNodeAt checks again
    // what it finds.
    for (uint32_t i = 0; i < refs; ++i)
      if (rd32(b + at + 4 + 4 * i) > limit) return 1;
    // References stay offsets: readers reach nodes through AdlNodeAt.
    at += length;
  }
  return 0;
}

// Reference 0 means none and answers null, so the anchor, which lies there, cannot be fetched this
// way.
const uint8_t* AdlNodeAt(const void* space, uint32_t reference) {
  if (reference == 0) return nullptr;
  const auto* s = static_cast<const uint8_t*>(space);
  uint32_t total = rd32(s);
  uint64_t at = uint64_t{adl::kNodeArea} + reference;
  // The header must fit before its length is read; then the whole node must fit.
  if (!fits(at, 4, total) || !fits(at, rd16(s + at), total)) return nullptr;
  return s + at;
}

}  // extern "C"

namespace {

// Bounded reader of a stored space for the consistency token.
class Summer {
 public:
  // The budget caps node visits over the life of the object: 400 bytes allow 64 * 101 = 6464. A
  // cycle of references therefore ends with node answering false.
  Summer(const uint8_t* s) : s_(s), total_(rd32(s)), budget_(64ull * (total_ / 4 + 1)) {}

  // The node at reference r: its length and class (false when it does not lie
  // wholly inside the space or the step budget is spent).
  bool node(uint32_t r, uint16_t* length, uint16_t* cls) {
    if (budget_ == 0) return false;
    --budget_;
    uint64_t at = uint64_t{adl::kNodeArea} + r;
    if (!fits(at, 4, total_)) return false;
    *length = rd16(s_ + at);
    *cls = rd16(s_ + at + 2);
    return *length >= 4 && fits(at, *length, total_);
  }
  // Answers reference i of a node, or 0 when the node is too short to have it. The offset is
  // checked against length only, so node must have accepted r first.
  uint32_t field(uint32_t r, uint32_t i, uint16_t length) {
    uint32_t off = 4 + 4 * i;
    if (!fits(off, 4, length)) return 0;
    return rd32(s_ + adl::kNodeArea + r + off);
  }
  // Adds up byte values: a header 00 18 30 11 gives 0 + 24 + 48 + 17 = 89. A range outside the
  // space adds 0.
  uint32_t bytes(uint64_t from, uint64_t count) {
    if (!fits(from, count, total_)) return 0;
    uint32_t sum = 0;
    for (uint64_t i = 0; i < count; ++i) sum += s_[from + i];
    return sum;
  }
  uint32_t header(uint32_t r) { return bytes(uint64_t{adl::kNodeArea} + r, 4); }
  uint32_t all(uint32_t r) {
    uint16_t length, cls;
    if (!node(r, &length, &cls)) return 0;
    return bytes(uint64_t{adl::kNodeArea} + r, length);
  }
  // The step budget grows with the space, so it alone would not bound the stack that recursion
  // uses.
  bool depthOk() const { return depth_ < 512; }

  uint32_t attr(uint32_t r);
  uint32_t constant(uint32_t r);
  uint32_t structure(uint32_t r);
  uint32_t when(uint32_t r);
  uint32_t operand(uint32_t r);
  uint32_t whenstmt(uint32_t r);
  uint32_t otherwise(uint32_t r);

  // Instances whose subtype is being walked by structure; the last one tells where the walk
  // resumes.
  uint32_t instances_[256];
  uint32_t instanceCount_ = 0;
  uint32_t depth_ = 0;

 private:
  const uint8_t* s_;
  uint32_t total_;
  // Declared after total_, since members are initialized in declaration order and the budget is
  // computed from it.
  uint64_t budget_;
};

// Counts one recursion level for as long as it lives, so every return path gives it back.
struct Depth {
  Summer& s;
  explicit Depth(Summer& x) : s(x) { ++s.depth_; }
  ~Depth() { --s.depth_; }
};

// Sums a chain of attributes by header and value, leaving out the offsets that link them. The
// three classes skipped below do not affect the token, and a value that is a name adds nothing.
uint32_t Summer::attr(uint32_t r) {
  Depth d(*this);
  uint32_t sum = 0;
  uint16_t length, cls;
  for (uint32_t a = r; depthOk() && node(a, &length, &cls); a = field(a, 0, length)) {
    if (cls != 0x3005 && cls != 0x3008 && cls != 0x303D) {
      sum += header(a);
      uint32_t v = field(a, 1, length);
      uint16_t vl, vc;
      if (node(v, &vl, &vc)) {
        if (vc == 0x300B)
          sum += constant(v);
        else if (vc != 0x303C && vc != 0x304E)
          sum += all(v);
      }
    }
    // Reference 0 would pass node as the anchor, and the walk would go on from there.
    if (field(a, 0, length) == 0) break;
  }
  return sum;
}

// A constant may have another constant as its value. The loop follows them to the final value,
// adding each one's attributes on the way; their names are not summed.
uint32_t Summer::constant(uint32_t v) {
  Depth d(*this);
  uint32_t sum = 0;
  uint16_t length, cls;
  while (depthOk() && node(v, &length, &cls) && cls == 0x300B) {
    if (uint32_t a = field(v, 2, length)) sum += attr(a);
    v = field(v, 3, length);
  }
  return sum + all(v);
}

// Recurses through AND, OR and NOT down to comparisons, whose two sides go to operand. Each node
// on the way adds its header.
uint32_t Summer::when(uint32_t r) {
  Depth d(*this);
  uint16_t length, cls;
  if (!depthOk() || !node(r, &length, &cls)) return 0;
  uint32_t sum = header(r);
  switch (cls) {
    case 0x3036: case 0x304D: return sum + when(field(r, 0, length)) + when(field(r, 1, length));
    case 0x301D: case 0x301E: case 0x301F: case 0x3020: case 0x3021: case 0x3022:
      return sum + operand(field(r, 0, length)) + operand(field(r, 1, length));
    case 0x3050: return sum + when(field(r, 0, length));
    case 0x300B: return sum + constant(r);
    case 0x305E: return sum + (length >= 5 ? bytes(uint64_t{adl::kNodeArea} + r + 4, 1) : 0);
    default: return sum;
  }
}

uint32_t Summer::operand(uint32_t r) {
  uint16_t length, cls;
  if (!node(r, &length, &cls)) return 0;
  uint32_t sum = header(r);
  // A name counts by its stored length and class, not by its letters.
  if (cls == 0x303C || cls == 0x304E) return sum;
  if (cls == 0x300B) return sum + constant(r);
  return sum + bytes(uint64_t{adl::kNodeArea} + r + 4, length - 4u);
}

uint32_t Summer::whenstmt(uint32_t r) {
  Depth d(*this);
  uint16_t length, cls;
  if (!depthOk() || !node(r, &length, &cls)) return 0;
  uint32_t sum = header(r);
  if (uint32_t c = field(r, 3, length)) sum += when(c);
  if (uint32_t t = field(r, 4, length)) sum += structure(t);
  return sum;
}

uint32_t Summer::otherwise(uint32_t r) {
  Depth d(*this);
  uint16_t length, cls;
  if (!depthOk() || !node(r, &length, &cls)) return 0;
  uint32_t sum = header(r);
  if (uint32_t decl = field(r, 3, length)) sum += structure(decl);
  return sum;
}

// Weights by position, so that order counts: siblings summing to 10, 20 and 30 give 10*2 + 20*3 +
// 30*5 = 230, but 220 with the first two swapped.
constexpr uint32_t kPrime[16] = {2, 3, 5, 7, 11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47, 53};

// Sums a chain of fields. Arrays, sequences and cases recurse into their contents, while an
// instance is replaced in place by the chain of its subtype, whose fields go on with the next
// weights.
uint32_t Summer::structure(uint32_t r) {
  Depth d(*this);
  if (!depthOk()) return 0;
  uint32_t total = 0, w = 0;
  uint16_t length, cls;
  uint32_t n = r;
  while (node(n, &length, &cls)) {
    bool descended = false;
    uint32_t a = 0;
    if (cls == 0x3058) {
      a = header(n);
    } else {
      bool skip = cls == 0x3054;
      if (cls != 0x3015) {
        a += header(n);
        if (uint32_t f = field(n, 4, length)) a += all(f);
      }
      if (uint32_t at = field(n, 2, length)) a += attr(at);
      if (uint32_t wr = field(n, 3, length)) a += when(wr);
      switch (cls) {
        case 0x3019:
          if (uint32_t dm = field(n, 6, length)) a += attr(dm);
          [[fallthrough]];
        case 0x301B:
          if (uint32_t of = field(n, 5, length)) a += structure(of);
          break;
        case 0x301A:
          if (uint32_t ws = field(n, 5, length)) a += whenstmt(ws);
          if (uint32_t ow = field(n, 6, length)) a += otherwise(ow);
          break;
        case 0x3015: {
          uint32_t sub = field(n, 5, length);
          uint16_t sl, sc;
          // With 256 instances open, a further one is not expanded but weighted like a plain
          // field.
          if (sub && instanceCount_ < 256 && node(sub, &sl, &sc)) {
            instances_[instanceCount_++] = n;
            n = field(sub, 3, sl);
            descended = true;
          }
          break;
        }
        case 0x3029:
          for (uint32_t e = field(n, 5, length); e;) {
            uint16_t el, ec;
            if (!node(e, &el, &ec)) break;
            // The value counts, but not the name of the enumeration entry.
            a += all(field(e, 3, el));
            e = field(e, 0, el);
          }
          break;
        default:
          if (skip) {
            uint32_t k = field(n, 4, length);
            uint16_t kl, kc;
            if (k && node(k, &kl, &kc)) a += kc == 0x300B ? constant(k) : all(k);
          }
          break;
      }
    }
    if (descended) {
      // n is now the subtype's first field, which the loop takes up without using a weight for the
      // instance.
      if (n != 0) continue;
      // An empty subtype: go on behind the instance.
      n = instances_[--instanceCount_];
      if (!node(n, &length, &cls)) break;
    } else {
      total += a * kPrime[w];
      w = (w + 1) % 16;
    }
    n = field(n, 0, length);
    // A chain that ends inside a subtype goes on behind the instance that led there. This is a
    // loop because that instance may itself be the last of its chain.
    while (n == 0) {
      if (instanceCount_ == 0) return total;
      uint32_t inst = instances_[--instanceCount_];
      uint16_t il, ic;
      if (!node(inst, &il, &ic)) return total;
      n = field(inst, 0, il);
    }
  }
  return total;
}

}  // namespace

// sums needs room for four values: the first takes the headers and structures of the declarations,
// the second their defaults, and the other two stay 0. A space too short for the anchor leaves all
// four 0. One Summer serves all declarations, so they share its step budget.
extern "C" void compute_cnstkn(const void* space, int32_t* sums) {
  sums[0] = sums[1] = sums[2] = sums[3] = 0;
  const auto* s = static_cast<const uint8_t*>(space);
  if (rd32(s) < adl::kNodeArea + 12) return;
  Summer m(s);
  uint32_t sum0 = 0, sum1 = 0;
  uint16_t length, cls;
  // The anchor's next is the first DECLARE.
  if (!m.node(0, &length, &cls)) return;
  for (uint32_t d = m.field(0, 0, length); d && m.node(d, &length, &cls);) {
    sum0 += m.header(d);
    for (uint32_t f = m.field(d, 3, length); f;) {
      // The inner walk has its own length, because the outer one is still needed for the remaining
      // fields of d.
      uint16_t fl, fc;
      if (!m.node(f, &fl, &fc)) break;
      sum1 += m.bytes(uint64_t{f} + 4, 4);
      if (uint32_t at = m.field(f, 2, fl)) sum1 += m.attr(at);
      sum1 += m.all(m.field(f, 3, fl));
      f = m.field(f, 0, fl);
    }
    if (uint32_t of = m.field(d, 6, length)) {
      sum0 += m.structure(of);
    }
    d = m.field(d, 0, length);
  }
  sums[0] = static_cast<int32_t>(sum0);
  sums[1] = static_cast<int32_t>(sum1);
}
