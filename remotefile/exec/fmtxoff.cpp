// Field extraction: a new declare space holding one DECLARE, one of its fields,
// and inside that field only the members that exactly cover some byte ranges,
// with the enclosing SEQUENCE levels kept and their sizes recomputed. FMTXOFF
// takes the ranges as offsets; FMTXNAM turns field names into ranges through
// the AIDS first.
//
// The extraction works on a private copy checked by DenormSpace. Every node it
// reads is checked against the node catalogue first, every chain walk is
// bounded by the number of nodes the copy can hold, and the new space may not
// grow past a fixed bound (a node referenced twice is written twice, so a space
// whose references share subtrees could otherwise ask for unbounded room).
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "adl/adl_internal.h"
#include "bytes.h"
#include "plan/cpb.h"
#include "qhvddc.h"

using bytes::rd16;
using bytes::rd32;
using bytes::wr16;
using bytes::wr32;

namespace {

// UtlExtractByOffset results.
enum Extract : uint32_t { kExOk = 0, kExBad = 1, kExForeign = 2, kExMissing = 3, kExBeyond = 4,
                          kExShort = 5 };
// FMTXOFF and FMTXNAM messages.
enum Message : uint32_t { kMsgOk = 0, kMsgArgs = 1, kMsgForeign = 2, kMsgMissing = 3,
                          kMsgExtract = 4, kMsgShort = 5, kMsgLink = 6, kMsgStorage = 7,
                          kMsgUnknownName = 8 };

constexpr uint16_t kDclSpc = 0x3035, kAnchor = 0x004F, kDeclare = 0x3002, kSequence = 0x301B,
                   kFieldSize = 0x303F, kSkipStmt = 0x3054, kReject = 0x3058,
                   kArray = 0x3019, kCase = 0x301A, kEnumeration = 0x3029;
constexpr uint32_t kAnchorLength = 12, kSizeNodeLength = 8;
constexpr uint32_t kFNext = 0, kFName = 1, kFDclOf = 6, kFSeqOf = 5;
constexpr uint32_t kMaxNames = 256;
// Largest new space the extraction assembles.
constexpr uint64_t kMaxSpace = 16u << 20;
// Deepest SEQUENCE nesting the range search follows.
constexpr uint32_t kMaxLevels = 256;
// Search steps one call may take over all its ranges (each range searches from
// the field's start).
constexpr uint64_t kMaxWork = uint64_t{1} << 26;

uint16_t classOf(const uint8_t* n) { return rd16(n + 2); }
uint16_t lengthOf(const uint8_t* n) { return rd16(n); }

// A node whose length its class allows: only such a node is read or copied.
bool copyable(const uint8_t* n) {
  uint32_t alt = 0;
  int32_t fixed = adl::nodeLength(classOf(n), &alt);
  uint16_t length = lengthOf(n);
  if (fixed < 0) return false;
  if (fixed == 0) return length >= 4 && !(length & 0x8000);
  return length == static_cast<uint32_t>(fixed) || (alt != 0 && length == alt);
}

bool isField(uint16_t c) {
  return (c >= 0x300D && c <= 0x3018) || c == kArray || c == kCase || c == kSequence ||
         c == kEnumeration || c == kSkipStmt || c == kReject;
}

// A reference to a node of the new space: none, a node of the source copy (by
// its reference), or a node made by the extraction (by index).
struct Link {
  enum Kind : uint8_t { kNone, kSource, kNew } kind = kNone;
  uint32_t value = 0;
};

struct NewNode {
  std::vector<uint8_t> bytes;  // header and fields; reference fields are rewritten
  std::vector<Link> fields;    // one per reference field
};

// One opened level: the DECLARE copy or the copy of a SEQUENCE being descended.
struct Level {
  uint32_t node;        // index of its new node
  uint32_t ofField;     // the field its members hang from
  uint32_t sizeNode;    // index of its new size node (0: none)
  int64_t lastMember;   // index of its last member (-1: none yet)
  const uint8_t* name;  // its ADLID, or null
};

class Extractor {
 public:
  Extractor(const uint8_t* space, bool collectNames)
      : s_(space), total_(rd32(space)), budget_(nodeBound()), collect_(collectNames) {}

  uint32_t run(const uint32_t* selector, const uint8_t* ranges, uint32_t outLength, uint8_t* out,
               uint32_t nameLength, uint8_t* names);

 private:
  const uint8_t* node(uint32_t reference) const {
    const uint8_t* n = AdlNodeAt(s_, reference);
    return n && copyable(n) ? n : nullptr;
  }
  // The size of a field node in bits: its value, or its maximum when variable.
  bool sizeOf(const uint8_t* field, int64_t* size, bool* variable) const;
  uint32_t newNode(const uint8_t* source);
  uint32_t newSizeNode();
  void link(Level& level, uint32_t member);
  bool addSize(int64_t bits);
  void collectName(const uint8_t* id);
  uint32_t search(const uint8_t* first, int64_t& position, int64_t& start, int64_t& remaining,
                  uint32_t depth, bool alone);
  uint32_t build(std::vector<uint8_t>& space) const;

  const uint8_t* s_;
  uint32_t total_;
  // More steps than the copy can hold nodes: a chain that loops.
  uint64_t nodeBound() const { return uint64_t{total_} / 4 + 1; }
  uint64_t budget_;       // steps left for the walk under way
  uint64_t work_ = kMaxWork;  // steps left for the whole call
  bool collect_;
  std::vector<NewNode> nodes_;
  std::vector<Level> levels_;                              // every level opened
  std::unordered_map<const uint8_t*, uint32_t> opened_;    // source SEQUENCE -> level
  std::vector<uint32_t> path_;                             // the open levels of this range
  std::vector<std::string> names_;
};

bool Extractor::sizeOf(const uint8_t* field, int64_t* size, bool* variable) const {
  uint16_t c = classOf(field);
  if (c == kReject) {
    *size = 0;
    *variable = false;
    return true;
  }
  uint32_t index = c == kSkipStmt ? 3 : 4;
  if (lengthOf(field) < 4 + 4 * (index + 1)) return false;
  const uint8_t* n = node(rd32(field + 4 + 4 * index));
  if (!n || classOf(n) != kFieldSize) return false;
  int32_t value = bytes::rdi32(n + 4);
  *variable = value < 0;
  if (value >= 0) {
    *size = value;
  } else {
    if (lengthOf(n) < 12) return false;
    *size = std::max<int32_t>(bytes::rdi32(n + 8), 0);
  }
  return true;
}

uint32_t Extractor::newNode(const uint8_t* source) {
  NewNode n;
  n.bytes.assign(source, source + lengthOf(source));
  uint32_t refs = adl::referenceCount(classOf(source), lengthOf(source));
  n.fields.resize(refs);
  for (uint32_t i = 0; i < refs; ++i)
    if (uint32_t r = rd32(source + 4 + 4 * i)) n.fields[i] = {Link::kSource, r};
  nodes_.push_back(std::move(n));
  return static_cast<uint32_t>(nodes_.size() - 1);
}

uint32_t Extractor::newSizeNode() {
  NewNode n;
  n.bytes.assign(kSizeNodeLength, 0);
  wr16(n.bytes.data(), kSizeNodeLength);
  wr16(n.bytes.data() + 2, kFieldSize);
  nodes_.push_back(std::move(n));
  return static_cast<uint32_t>(nodes_.size() - 1);
}

// Links a new node as the last member of a level; its own `next` is cut.
void Extractor::link(Level& level, uint32_t member) {
  if (!nodes_[member].fields.empty()) nodes_[member].fields[kFNext] = {};
  if (level.lastMember < 0)
    nodes_[level.node].fields[level.ofField] = {Link::kNew, member};
  else
    nodes_[static_cast<size_t>(level.lastMember)].fields[kFNext] = {Link::kNew, member};
  level.lastMember = member;
}

bool Extractor::addSize(int64_t bits) {
  for (uint32_t l : path_) {
    if (!levels_[l].sizeNode) continue;
    uint8_t* v = nodes_[levels_[l].sizeNode].bytes.data() + 4;
    int64_t sum = int64_t{bytes::rdi32(v)} + bits;
    if (sum > INT32_MAX) return false;
    bytes::wri32(v, static_cast<int32_t>(sum));
  }
  return true;
}

// The name of a kept node: the names of the open levels that have one, then
// its own, joined by ".".
void Extractor::collectName(const uint8_t* id) {
  if (!collect_) return;
  std::string name;
  auto add = [&](const uint8_t* n) {
    if (!n || classOf(n) != 0x303C) return;
    if (!name.empty()) name += '.';
    name.append(reinterpret_cast<const char*>(n + 4), lengthOf(n) - 4u);
  };
  for (uint32_t l : path_) add(levels_[l].name);
  add(id);
  names_.push_back(std::move(name));
}

// Searches the range (start, remaining) in the chain from `first`, with the
// running bit position `position`; `alone` searches the first node only.
uint32_t Extractor::search(const uint8_t* first, int64_t& position, int64_t& start,
                           int64_t& remaining, uint32_t depth, bool alone) {
  if (depth > kMaxLevels) return kExForeign;
  for (const uint8_t* n = first; n;) {
    if (budget_-- == 0 || work_-- == 0 || !isField(classOf(n))) return kExForeign;
    int64_t size = 0;
    bool variable = false;
    if (!sizeOf(n, &size, &variable)) return kExForeign;
    const uint8_t* name = classOf(n) == kSkipStmt ? nullptr : node(rd32(n + 4 + 4 * kFName));
    if (classOf(n) == kSequence) {
      if (start < position + size) {
        auto known = opened_.find(n);
        if (start == position && remaining >= size) {
          // The whole sequence goes into the new space with its members.
          if (variable || known != opened_.end()) return kExBad;
          uint32_t copy = newNode(n);
          link(levels_[path_.back()], copy);
          if (!addSize(size)) return kExBad;
          collectName(name);
          remaining -= size;
          start += size;
          position += size;
          if (remaining == 0) return kExOk;
        } else {
          // Descend: a copy without members and with a size of its own, opened
          // once; a later range reaching the same sequence goes on in it.
          uint32_t level;
          if (known != opened_.end()) {
            level = known->second;
          } else {
            uint32_t copy = newNode(n);
            if (nodes_[copy].fields.size() <= kFSeqOf) return kExForeign;
            nodes_[copy].fields[kFSeqOf] = {};
            uint32_t sizeNode = newSizeNode();
            nodes_[copy].fields[4] = {Link::kNew, sizeNode};
            link(levels_[path_.back()], copy);
            levels_.push_back({copy, kFSeqOf, sizeNode, -1, name});
            level = static_cast<uint32_t>(levels_.size() - 1);
            opened_.emplace(n, level);
          }
          path_.push_back(level);
          uint32_t r = search(node(rd32(n + 4 + 4 * kFSeqOf)), position, start, remaining,
                              depth + 1, false);
          path_.pop_back();
          return r;
        }
      } else {
        position += size;
      }
    } else if (position < start) {
      position += size;
    } else if (position > start) {
      return kExBad;  // the range starts inside a field
    } else {
      remaining -= size;
      if (remaining < 0 || variable) return kExBad;
      uint32_t copy = newNode(n);
      link(levels_[path_.back()], copy);
      if (!addSize(size)) return kExBad;
      collectName(name);
      if (remaining == 0) return kExOk;
      start += size;
      position += size;
    }
    n = alone ? nullptr : node(rd32(n + 4 + 4 * kFNext));
  }
  return kExBad;  // the chain ended with part of the range left
}

// Writes the new space depth first from the anchor: every reference field's
// node follows its referrer (a node referenced twice is written twice).
uint32_t Extractor::build(std::vector<uint8_t>& space) const {
  struct Item {
    Link link;
    size_t patch;  // where the referrer's field is, or 0 for the anchor
  };
  space.assign(6, 0);
  std::vector<Item> stack{{{Link::kNew, 0}, 0}};
  while (!stack.empty()) {
    Item it = stack.back();
    stack.pop_back();
    const uint8_t* bytes;
    uint32_t length;
    const NewNode* made = nullptr;
    if (it.link.kind == Link::kNew) {
      made = &nodes_[it.link.value];
      bytes = made->bytes.data();
      length = static_cast<uint32_t>(made->bytes.size());
    } else {
      bytes = node(it.link.value);
      if (!bytes) return kExForeign;
      length = lengthOf(bytes);
    }
    size_t at = space.size();
    if (at + length > kMaxSpace) return kExForeign;
    space.insert(space.end(), bytes, bytes + length);
    if (it.patch) wr32(space.data() + it.patch, static_cast<uint32_t>(at - 6));
    uint32_t refs = made ? static_cast<uint32_t>(made->fields.size())
                         : adl::referenceCount(classOf(bytes), length);
    for (uint32_t i = refs; i-- > 0;) {
      size_t field = at + 4 + 4 * i;
      Link l = made ? made->fields[i] : Link{Link::kSource, rd32(bytes + 4 + 4 * i)};
      wr32(space.data() + field, 0);
      if (l.kind == Link::kNone || (l.kind == Link::kSource && l.value == 0)) continue;
      stack.push_back({l, field});
    }
  }
  wr32(space.data(), static_cast<uint32_t>(space.size()));
  wr16(space.data() + 4, kDclSpc);
  return kExOk;
}

uint32_t Extractor::run(const uint32_t* selector, const uint8_t* ranges, uint32_t outLength,
                        uint8_t* out, uint32_t nameLength, uint8_t* names) {
  uint32_t dclNo = selector ? selector[0] : 1, fieldNo = selector ? selector[1] : 1;
  if (dclNo == 0 || fieldNo == 0) return kExBad;
  // The DECLARE and its field.
  if (total_ < 6 + kAnchorLength) return kExMissing;
  const uint8_t* anchor = s_ + 6;
  if (classOf(anchor) != kAnchor || lengthOf(anchor) != kAnchorLength) return kExForeign;
  const uint8_t* dcl = nullptr;
  uint32_t count = 0;
  for (uint32_t r = rd32(anchor + 4); r;) {
    const uint8_t* n = node(r);
    if (!n || classOf(n) != kDeclare || budget_-- == 0) return kExForeign;
    if (++count == dclNo) {
      dcl = n;
      break;
    }
    r = rd32(n + 4 + 4 * kFNext);
  }
  if (!dcl) return kExMissing;
  const uint8_t* field = node(rd32(dcl + 4 + 4 * kFDclOf));
  for (uint32_t i = 1; field && i < fieldNo; ++i) {
    if (budget_-- == 0) return kExForeign;
    field = node(rd32(field + 4 + 4 * kFNext));
  }
  if (!field) return kExMissing;
  if (!isField(classOf(field))) return kExForeign;
  int64_t fieldBits = 0;
  bool variable = false;
  if (!sizeOf(field, &fieldBits, &variable)) return kExForeign;
  // The ranges: no more than the field has bytes, none overlapping another.
  uint32_t n = rd32(ranges);
  if (n == 0 || n > static_cast<uint64_t>(fieldBits + 7) / 8) return kExBad;
  std::vector<std::pair<int64_t, int64_t>> list(n);
  for (uint32_t i = 0; i < n; ++i)
    list[i] = {int64_t{rd32(ranges + 4 + 8 * i)} * 8, int64_t{rd32(ranges + 8 + 8 * i)} * 8};
  std::vector<std::pair<int64_t, int64_t>> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  for (uint32_t i = 1; i < n; ++i)
    if (sorted[i].first < sorted[i - 1].first + sorted[i - 1].second) return kExBad;
  // The new space: the anchor, the DECLARE copy heading the levels.
  NewNode anchorNode;
  anchorNode.bytes.assign(anchor, anchor + kAnchorLength);
  anchorNode.fields = {{Link::kNew, 1}, {}};
  nodes_.push_back(std::move(anchorNode));
  uint32_t dclCopy = newNode(dcl);
  nodes_[dclCopy].fields[kFNext] = {};
  nodes_[dclCopy].fields[kFDclOf] = {};
  levels_.push_back({dclCopy, kFDclOf, 0, -1, node(rd32(dcl + 4 + 4 * kFName))});
  for (const auto& [start, length] : list) {
    if (start + length > fieldBits) return kExBeyond;
    int64_t position = 0, s = start, remaining = length;
    path_.assign(1, 0);
    budget_ = nodeBound();
    // The selected field alone: its `next` is not followed.
    if (uint32_t r = search(field, position, s, remaining, 0, true)) return r;
  }
  std::vector<uint8_t> space;
  if (uint32_t r = build(space)) {
    wr32(out, 0);
    return r;
  }
  if (outLength < space.size()) {
    wr32(out, static_cast<uint32_t>(space.size()));
    return kExShort;
  }
  std::memcpy(out, space.data(), space.size());
  if (!names || nameLength == 0) return kExOk;
  if (names_.size() > kMaxNames) return kExShort;
  uint64_t needed = 4 * (uint64_t{names_.size()} + 1);
  for (const auto& s : names_) needed += s.size() + 1;
  if (nameLength < needed) {
    if (nameLength >= 4) wr32(names, static_cast<uint32_t>(needed));
    return kExShort;
  }
  uint32_t text = static_cast<uint32_t>(4 * (names_.size() + 1));
  for (size_t i = 0; i < names_.size(); ++i) {
    wr32(names + 4 * i, text);
    std::memcpy(names + text, names_[i].c_str(), names_[i].size() + 1);
    text += static_cast<uint32_t>(names_[i].size() + 1);
  }
  wr32(names + 4 * names_.size(), 0);
  return kExOk;
}

}  // namespace

namespace {

// A private copy of a stored space, checked and linked: 0, kMsgLink or
// kMsgStorage. The stored length word is the caller's claim of the bytes there.
uint32_t linkedCopy(const void* space, uint8_t** copy) {
  uint32_t total = rd32(space);
  *copy = static_cast<uint8_t*>(std::calloc(1, std::max<uint64_t>(total, 6 + kAnchorLength)));
  if (!*copy) return kMsgStorage;
  const void* at = nullptr;
  uint32_t reference = 0;
  if (DenormSpace(space, *copy, &at, &reference) != 0) {
    std::free(*copy);
    *copy = nullptr;
    return kMsgLink;
  }
  return 0;
}

uint32_t extract(const uint8_t* copy, const uint32_t* selector, const void* ranges,
                 uint32_t outLength, void* out, uint32_t nameLength, void* names) {
  Extractor x(copy, names && nameLength);
  return x.run(selector, static_cast<const uint8_t*>(ranges), outLength,
               static_cast<uint8_t*>(out), nameLength, static_cast<uint8_t*>(names));
}

// Is `e` the entry `top` or below it?
bool within(const AidsEntry* e, const AidsEntry* top) {
  for (uint32_t depth = 0; e && depth < 4096; e = e->pParent, ++depth)
    if (e == top) return true;
  return false;
}

// FMTXNAM after its checks: the names' ranges, then the extraction.
uint32_t extractByName(const void* space, const uint32_t* selector, const uint8_t* nameArray,
                       uint32_t outLength, void* out, uint32_t rangeLength, uint8_t* rangeBuffer) {
  void* spaces[1] = {const_cast<void*>(space)};
  uint8_t **dcl = nullptr, **dflt = nullptr, **user = nullptr;
  uint8_t linked = CpbSpcDenormSpaces(spaces, 1, nullptr, 0, nullptr, 0, &dcl, &dflt, &user);
  linsrch_list* table = nullptr;
  // The AIDS and the copy are released on every way out, a thrown one too.
  struct Release {
    linsrch_list*& table;
    uint8_t**& dcl;
    uint8_t**& dflt;
    uint8_t**& user;
    ~Release() {
      if (table) CpbAidsFree(table);
      CpbSpcFreeSpaces(dcl, dcl ? 1 : 0, dflt, 0, user, 0);
    }
  } release{table, dcl, dflt, user};
  if (linked) return linked == 1 ? kMsgStorage : kMsgLink;
  uint32_t failing = 0;
  if (uint16_t r = CpbAidsBuild(&failing, &table, dcl, 1)) {
    table = nullptr;
    return r == 1 ? kMsgStorage : kMsgLink;
  }
  uint32_t dclNo = selector ? selector[0] : 1, fieldNo = selector ? selector[1] : 1;
  std::string id = "\"" + std::to_string(dclNo) + "\".\"" + std::to_string(fieldNo) + "\"";
  AidsEntry* selected = nullptr;
  uint16_t arrays = 0;
  if (CpbAidsFindId(table, id.c_str(), nullptr, &selected, &arrays) != 0 || !selected)
    return kMsgMissing;
  // The names: their count must fit the range buffer, counted without reading
  // past the entries that fit.
  uint64_t room = (uint64_t{rangeLength} - 4) / 8, count = 0;
  while (rd32(nameArray + 4 * count) != 0)
    if (++count > room) return kMsgShort;
  wr32(rangeBuffer, static_cast<uint32_t>(count));
  for (uint64_t i = 0; i < count; ++i) {
    const char* name = reinterpret_cast<const char*>(nameArray + rd32(nameArray + 4 * i));
    AidsEntry* e = nullptr;
    if (CpbAidsFindId(table, name, selected, &e, &arrays) != 0 || !within(e, selected))
      return kMsgUnknownName;
    if (e->lBitOffset < 0 || e->lMaxBitLength < 0 || e->lBitOffset % 8 || e->lMaxBitLength % 8)
      return kMsgExtract;
    wr32(rangeBuffer + 4 + 8 * i, static_cast<uint32_t>(e->lBitOffset / 8));
    wr32(rangeBuffer + 8 + 8 * i, static_cast<uint32_t>(e->lMaxBitLength / 8));
  }
  return extract(dcl[0], selector, rangeBuffer, outLength, out, 0, nullptr);
}

}  // namespace

extern "C" {

uint32_t UtlXOffCheckParameters(const void* space, const void* ranges, uint32_t outLength,
                                const void* out, uint32_t nameLength, const void* names,
                                const void* token) {
  if (!space || !ranges || !out || !token || outLength < 6) return kMsgArgs;
  if (nameLength != 0 && !names) return kMsgArgs;
  return 0;
}

uint32_t UtlXNamCheckParameters(const void* space, const void* nameArray, uint32_t outLength,
                                const void* out, uint32_t rangeLength, const void* rangeBuffer,
                                const void* token) {
  if (!space || !nameArray || !out || !rangeBuffer || !token) return kMsgArgs;
  if (outLength < 6 || rangeLength < 12) return kMsgArgs;
  return 0;
}

uint32_t UtlExtractByOffset(const void* linkedSpace, const uint32_t* selector, const void* ranges,
                            uint32_t outLength, void* out, uint32_t nameLength, void* names) {
  try {
    return extract(static_cast<const uint8_t*>(linkedSpace), selector, ranges, outLength, out,
                   nameLength, names);
  } catch (...) {
    return kExForeign;  // no storage to assemble the new space
  }
}

void FMTXOFF(const void* space, const uint32_t* selector, const void* ranges, uint32_t outLength,
             void* out, uint32_t nameLength, void* names, void* token) {
  if (SvcCheckPointer(token, FMT_CTOK_SIZE, 1) != 0) return;
  uint32_t rc = UtlXOffCheckParameters(space, ranges, outLength, out, nameLength, names, token);
  if (rc == 0) {
    uint8_t* copy = nullptr;
    rc = linkedCopy(space, &copy);
    if (rc == 0) {
      try {
        if (extract(copy, selector, ranges, outLength, out, nameLength, names) != 0)
          rc = kMsgExtract;
      } catch (...) {
        rc = kMsgStorage;
      }
      std::free(copy);
    }
  }
  SvcFillCtok(rc, pusUTLErrorTable, token);
}

void FMTXNAM(const void* space, const uint32_t* selector, const void* nameArray,
             uint32_t outLength, void* out, uint32_t rangeLength, void* rangeBuffer, void* token) {
  if (SvcCheckPointer(token, FMT_CTOK_SIZE, 1) != 0) return;
  uint32_t rc = UtlXNamCheckParameters(space, nameArray, outLength, out, rangeLength, rangeBuffer,
                                       token);
  if (rc == 0) {
    try {
      rc = extractByName(space, selector, static_cast<const uint8_t*>(nameArray), outLength, out,
                         rangeLength, static_cast<uint8_t*>(rangeBuffer));
    } catch (...) {
      rc = kMsgStorage;
    }
  }
  SvcFillCtok(rc, pusErrTable, token);
}

}  // extern "C"
