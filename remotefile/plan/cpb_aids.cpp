// The AIDS tables: one entry per declared field of the linked declare copies,
// top-level fields in one table and the members of every ARRAY, CASE and
// SEQUENCE in a minor table below their entry. The copies come from outside:
// every node followed has its class checked, every chain walk is bounded by the
// copy's node count, and the nesting of walks by a fixed depth.
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "bytes.h"
#include "plan/cpb.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;

// CpbAidsBuild results.
enum BuildResult : uint16_t { kBuildNoStorage = 1, kBuildMalformed = 2, kBuildNested = 3,
                              kBuildOther = 7 };
// CpbAidsRecurse results.
enum WalkResult : uint16_t { kWalkNoStorage = 1, kWalkNotStructured = 2, kWalkArrayOfArray = 3,
                             kWalkVariableInside = 4, kWalkOption = 5, kWalkMalformed = 6 };
// CpbCalcIdMinlen results.
enum MinResult : uint16_t { kMinNoRule = 7, kMinAttr = 11 };

// Deeper nesting than this is taken for a loop of structure links.
constexpr uint32_t kMaxDepth = 256;
// Entries one build may make (instances of subtypes repeat whole structures).
constexpr uint64_t kMaxEntries = 1u << 22;

// The three pointers refer to nodes inside the copies and are not owned, so nothing here is ever
// freed. attr starts the newly built merged chain, while dims points at the original dimension
// node.
struct Merged {
  const uint8_t* fld;
  const uint8_t* attr;
  const uint8_t* dims;
};

// What one build keeps while it walks.
struct BuildState {
  // Shared by CpbAidsRecurse and CpbCalcIdMinlen, so walks of either kind count against the same
  // kMaxDepth.
  uint32_t depth = 0;
  // Counts over all tables of a build, not per table, because a small copy can expand into many
  // entries when its subtypes are used repeatedly.
  uint64_t entries = 0;
  std::unordered_map<const uint8_t*, Merged> merged;  // by instance node
  // Entries waiting for their table: a table is filled in one go when its walk
  // ends, so that keeping insertion order costs no walk to the list's end.
  std::unordered_map<linsrch_list*, std::vector<AidsEntry>> pending;
  bool malformed = false;
  bool noRoom = false;
  void reset() { *this = BuildState{}; }
};
// There is one state for the whole process, and helpers reach it here instead of taking it as a
// parameter. Builds therefore have to run one at a time.
BuildState& build() {
  static BuildState state;
  return state;
}

bool isFieldClass(uint16_t c) {
  // The range test relies on the class codes from kAsis to kZoned being contiguous. kSkipStmt
  // passes as well, although it carries no data, so callers that accept only real fields exclude
  // it separately.
  return (c >= kAsis && c <= kZoned) || c == kArray || c == kCase || c == kSequence ||
         c == kEnumeration || c == kSkipStmt || c == kReject;
}
bool isStructured(uint16_t c) { return c == kArray || c == kCase || c == kSequence; }

// The size node of a field: its value and maximum. False for a missing node or
// one of another class.
bool sizeOf(const uint8_t* node, uint32_t field, int32_t* value, int32_t* maxlen) {
  const uint8_t* s = follow(node, field);
  // Eight bytes cover the value at offset 4. The maximum at offset 8 is read only from a node of
  // 12 bytes or more; a shorter one uses its value as the maximum, so a negative value there also
  // yields a negative maximum, which fillEntry refuses.
  if (!s || classOf(s) != kFieldSize || lengthOf(s) < 8) return false;
  *value = bytes::rdi32(s + 4);
  *maxlen = lengthOf(s) >= 12 ? bytes::rdi32(s + 8) : *value;
  return true;
}

// A NUL-terminated copy of the ADLID a field's name references; *ok false when
// the reference names something else.
char* nameCopy(const uint8_t* node, uint32_t field, bool* ok) {
  *ok = true;
  // A null result with *ok true means either that there is no name or that malloc failed.
  // CpbAidsBuild separates the two by looking at the reference again.
  if (referenceOf(node, field) == 0) return nullptr;
  const uint8_t* id = follow(node, field);
  if (!id || classOf(id) != kId || lengthOf(id) < 4) {
    *ok = false;
    return nullptr;
  }
  // The node length includes the 4 bytes ahead of the text, which is why a length below 4 is
  // refused first. A length of 9 gives n = 5 and an allocation of 6 bytes with the terminator.
  uint32_t n = lengthOf(id) - 4u;
  auto* text = static_cast<char*>(std::malloc(n + 1));
  if (!text) return nullptr;
  std::memcpy(text, id + 4, n);
  text[n] = 0;
  return text;
}

// Null in gives null out, so callers test the source first and can then read a null result as lack
// of storage.
char* dup(const char* text) {
  if (!text) return nullptr;
  size_t n = std::strlen(text);
  auto* copy = static_cast<char*>(std::malloc(n + 1));
  if (copy) std::memcpy(copy, text, n + 1);
  return copy;
}

void freeEntry(AidsEntry* e);

int freeVisit(void* entry, void*) {
  freeEntry(static_cast<AidsEntry*>(entry));
  return 0;
}

void discardPending(linsrch_list* table);

void freeTable(linsrch_list* table) {
  if (!table) return;
  // Waiting entries are found by the address of their list. They have to go before the list does,
  // or a later list created at the same address would inherit them.
  discardPending(table);
  linsrch_iterate(table, freeVisit, nullptr);
  linsrch_destroy(table);
}

// An entry owns its names, its dimension list, its lower bounds and its minor table, and the minor
// table is freed recursively. pFld, pAttr, pDims and pDcl point into the copies and are left
// alone. Clearing the owned pointers makes a second call on the same entry harmless.
void freeEntry(AidsEntry* e) {
  std::free(e->pszName);
  std::free(e->pszDclName);
  std::free(e->pszPpName);
  if (e->pDimList) linsrch_destroy(e->pDimList);
  std::free(e->pLowBound);
  freeTable(e->pMinor);
  e->pszName = e->pszDclName = e->pszPpName = nullptr;
  e->pDimList = e->pMinor = nullptr;
  e->pLowBound = nullptr;
}

linsrch_list* newTable(ddc_compare_fn compare, bool* optionRefused) {
  *optionRefused = false;
  // The two ways to fail are kept apart through optionRefused, because callers report a refused
  // option and missing storage with different codes.
  linsrch_list* t = linsrch_create(sizeof(AidsEntry), compare);
  if (!t) return nullptr;
  if (linsrch_set_option(t, 0) != 1 || !linsrch_set_option(t, 2)) {
    linsrch_destroy(t);
    *optionRefused = true;
    return nullptr;
  }
  return t;
}

// Merges the attributes along an instance's subtype chain (the nearest of a
// class wins) and finds its data-type node. False for a malformed chain or a
// copy without room for the merged nodes.
bool mergeInstance(const uint8_t* instance, Merged* out) {
  auto& b = build();
  // The cache saves more than time: without it, each further request for the same instance would
  // append another set of merged nodes to the copy.
  if (auto it = b.merged.find(instance); it != b.merged.end()) {
    *out = it->second;
    return true;
  }
  Merged m{nullptr, nullptr, nullptr};
  uint8_t* tail = nullptr;
  uint32_t bound = nodeBound(instance);
  const uint8_t* cur = instance;
  for (uint32_t steps = 0;; ++steps) {
    // The comma form sets the flag and returns false. fillEntry later reads noRoom to decide
    // between a storage error and a malformed copy.
    if (!cur || steps > bound) return b.malformed = true, false;
    uint32_t attrSteps = 0;
    for (const uint8_t* a = follow(cur, kFAttrs); a; a = follow(a, kFNext)) {
      if (++attrSteps > bound || lengthOf(a) < 12) return b.malformed = true, false;
      uint16_t cls = classOf(a);
      if (cls == kDimension) {
        // Dimensions stay out of the merged chain. The first one met, which is the one nearest the
        // instance, is kept.
        if (!m.dims) m.dims = a;
        continue;
      }
      bool present = false;
      uint32_t mergedSteps = 0;
      // The walk goes from the instance outwards, so a class already on the merged chain came from
      // a nearer level and stays. If the instance sets classes A and B and its subtype sets B and
      // C, the result is A and B from the instance and C from the subtype.
      for (const uint8_t* x = m.attr; x && !present; x = follow(x, kFNext), ++mergedSteps)
        present = classOf(x) == cls;
      if (present) continue;
      // The originals cannot be relinked, since their next references belong to the chains of
      // their own declarations. A new node with the same value reference is appended instead and
      // linked through offset 4 of the previous one.
      uint8_t* node = appendAttribute(cur, cls, referenceOf(a, kFValue));
      if (!node) return b.noRoom = true, false;
      if (tail) bytes::wr32(tail + 4, referenceTo(node));
      else m.attr = node;
      tail = node;
    }
    uint16_t cls = classOf(cur);
    if (cls == kInstance) {
      cur = follow(cur, kFOf);
      if (!cur || classOf(cur) != kSubtype) return b.malformed = true, false;
    } else if (cls == kSubtype) {
      cur = follow(cur, kFSubOf);
    } else {
      if (!isFieldClass(cls) || cls == kSkipStmt) return b.malformed = true, false;
      m.fld = cur;
      break;
    }
  }
  try {
    b.merged.emplace(instance, m);
  } catch (...) {
    return b.noRoom = true, false;
  }
  *out = m;
  return true;
}

// Fills what every entry takes from its field node. 0, or a walk result.
uint16_t fillEntry(AidsEntry& e, const uint8_t* node, uint16_t position, uint16_t dclNo,
                   const char* dclName, const uint8_t* dcl) {
  // Cleared before anything can fail, so callers may pass the entry to freeEntry after every error
  // return.
  e = AidsEntry{};
  e.lSelVar = -1;
  e.usPos = position;
  e.usDclNo = dclNo;
  e.pDcl = dcl;
  bool ok = true;
  e.pszName = nameCopy(node, kFName, &ok);
  if (!ok) return kWalkMalformed;
  if (dclName && !(e.pszDclName = dup(dclName))) return kWalkNoStorage;
  int32_t value = 0, maxlen = 0;
  // A REJECT holds no data and has no size node.
  if (classOf(node) != kReject && (!sizeOf(node, kFSize, &value, &maxlen) || value < -2))
    return kWalkMalformed;
  e.lBitLength = value;
  // A negative length marks a variable field, whose maximum comes from the size node. A fixed
  // field is its own maximum: 32 gives 32 for both, while -1 with a maximum of 800 gives -1 and
  // 800.
  e.lMaxBitLength = value >= 0 ? value : maxlen;
  if (e.lMaxBitLength < 0) return kWalkMalformed;
  if (classOf(node) == kInstance) {
    Merged m;
    if (!mergeInstance(node, &m)) return build().noRoom ? kWalkNoStorage : kWalkMalformed;
    e.pFld = m.fld;
    e.pAttr = m.attr;
    e.pDims = m.dims;
  } else {
    e.pFld = node;
    e.pAttr = follow(node, kFAttrs);
    e.pDims = classOf(node) == kArray ? follow(node, kFDims) : nullptr;
  }
  return 0;
}

// Walks a structured member into its own minor table, or takes the minimum of
// a plain one. 0 or a walk result.
uint16_t describeMember(AidsEntry& e, int32_t offset, uint16_t dclNo, const char* dclName,
                        const uint8_t* dcl) {
  // The class comes from the resolved declaration, not from the node that was linked, so an
  // instance of a structured subtype gets a minor table like a structure declared in place.
  uint16_t cls = classOf(e.pFld);
  if (isStructured(cls)) {
    bool refused = false;
    e.pMinor = newTable(CpbMinorEntryCmpFunc, &refused);
    if (!e.pMinor) return refused ? kWalkOption : kWalkNoStorage;
    bool array = cls == kArray;
    // An array element starts again at offset 0 and has position 0. Members of a CASE or SEQUENCE
    // continue at the offset of their parent and count from 1, so a SEQUENCE at bit 32 with a
    // 16-bit first member places its second at 48.
    uint16_t r = CpbAidsRecurse(array ? 0 : offset, array ? 0 : 1, dclNo, dclName, e.pFld, dcl,
                                e.pMinor, e.lBitLength, &e.lMinBitLength);
    if (r) {
      // The pointer is cleared because the caller will still call freeEntry on this entry, which
      // would otherwise free the table twice.
      freeTable(e.pMinor);
      e.pMinor = nullptr;
    }
    return r;
  }
  if (e.lBitLength >= 0) {
    e.lMinBitLength = e.lBitLength;
    return 0;
  }
  uint16_t r = CpbCalcIdMinlen(e.pFld, dcl, &e.lMinBitLength);
  return r == 0 ? 0 : r == kMinNoRule ? kWalkMalformed : kWalkOption;
}

void discardPending(linsrch_list* table) {
  auto& pending = build().pending;
  auto it = pending.find(table);
  if (it == pending.end()) return;
  // The entries are moved out and the slot erased before any is freed: freeEntry can come back
  // here for a nested minor table and change the same map.
  std::vector<AidsEntry> waiting = std::move(it->second);
  pending.erase(it);
  for (auto& e : waiting) freeEntry(&e);
}

// Takes over what the entry owns, whether it succeeds or fails. Callers must not call freeEntry
// after an error from here.
uint16_t addEntry(linsrch_list* table, AidsEntry& e) {
  if (++build().entries > kMaxEntries) {
    freeEntry(&e);
    return kWalkMalformed;
  }
  try {
    build().pending[table].push_back(e);
  } catch (...) {
    freeEntry(&e);
    return kWalkNoStorage;
  }
  return 0;
}

// Moves a table's waiting entries into it, in the order they were added. An
// empty table takes over the chain of a list filled front first (plain mode,
// duplicates allowed: each add is one link); otherwise each is appended.
uint16_t flushPending(linsrch_list* table) {
  auto& pending = build().pending;
  auto it = pending.find(table);
  if (it == pending.end()) return 0;
  std::vector<AidsEntry> waiting = std::move(it->second);
  pending.erase(it);
  size_t added = 0;
  auto fail = [&]() {
    // The fresh list is filled from the back, so the entries still owned by the vector are the
    // first size - added ones. Those already added are freed with the list that holds them.
    for (size_t i = 0; i < waiting.size() - added; ++i) freeEntry(&waiting[i]);
    return uint16_t{kWalkNoStorage};
  };
  if (table->first) {
    for (; added < waiting.size(); ++added) {
      // Appended in order here, so the ones not yet added are at the back.
      if (!linsrch_add(table, &waiting[added])) {
        for (size_t i = added; i < waiting.size(); ++i) freeEntry(&waiting[i]);
        return kWalkNoStorage;
      }
    }
    return 0;
  }
  linsrch_list* front = linsrch_create(sizeof(AidsEntry), table->compare);
  if (!front || linsrch_set_option(front, 0) != 1 || !linsrch_set_option(front, 5)) {
    if (front) linsrch_destroy(front);
    return fail();
  }
  // Reverse order and front insertion cancel out: for waiting A, B, C the adds are C, B, A and the
  // chain reads A, B, C.
  for (size_t i = waiting.size(); i-- > 0; ++added) {
    if (!linsrch_add(front, &waiting[i])) {
      freeTable(front);
      return fail();
    }
  }
  // The chain changes hands here. front has to let go of it before being destroyed, or the destroy
  // call would still see the entries that now belong to table.
  table->first = front->first;
  front->first = nullptr;
  linsrch_destroy(front);
  return 0;
}

// The members of a SEQUENCE or the alternatives of a CASE, bounded.
template <class Fn>
bool forChain(const uint8_t* first, Fn fn) {
  // False means either that fn stopped the walk or that the chain ran past the node count, as a
  // looping chain does. Callers tell them apart by their own result code: if it is still 0, the
  // chain was too long. An empty chain is a success.
  uint32_t bound = nodeBound(first), steps = 0;
  for (const uint8_t* n = first; n; n = follow(n, kFNext)) {
    if (++steps > bound) return false;
    if (!fn(n)) return false;
  }
  return true;
}

uint16_t walkArray(int32_t offset, uint16_t first, uint16_t dclNo, const char* dclName,
                   const uint8_t* field, const uint8_t* dcl, linsrch_list* table,
                   int32_t bitLength, int32_t* minimum) {
  const uint8_t* element = follow(field, kFOf);
  if (!element || !isFieldClass(classOf(element)) || classOf(element) == kSkipStmt)
    return kWalkMalformed;
  AidsEntry e;
  uint16_t r = fillEntry(e, element, first, dclNo, dclName, dcl);
  // Tested on the resolved class, so an array reached through a subtype is refused too.
  if (!r && classOf(e.pFld) == kArray) r = kWalkArrayOfArray;
  if (!r) {
    e.lBitOffset = offset;
    r = describeMember(e, offset, dclNo, dclName, dcl);
  }
  if (r) {
    freeEntry(&e);
    return r;
  }
  if ((r = addEntry(table, e))) return r;
  *minimum = bitLength == -2 ? 0 : bitLength;
  return 0;
}

uint16_t walkCase(int32_t offset, uint16_t first, uint16_t dclNo, const char* dclName,
                  const uint8_t* field, const uint8_t* dcl, linsrch_list* table,
                  int32_t* minimum) {
  *minimum = 0;
  // WHENs and OTHERWISE share one numbering: with first = 1 and two WHENs, OTHERWISE gets position
  // 3. They all start at the same bit offset.
  uint16_t position = first, r = 0;
  auto alternative = [&](const uint8_t* alt, const uint8_t* content) {
    AidsEntry a{};
    a.lSelVar = -1;
    a.usPos = position++;
    a.usDclNo = dclNo;
    a.pDcl = dcl;
    a.pFld = alt;
    a.lBitOffset = offset;
    // An alternative is named by its label, so a source WHEN finds the target
    // WHEN of its name wherever that stands.
    bool named = true;
    a.pszName = nameCopy(alt, kFName, &named);
    if (!named) return r = kWalkMalformed, false;
    if (dclName && !(a.pszDclName = dup(dclName))) return freeEntry(&a), r = kWalkNoStorage, false;
    if (content) {
      if (!isFieldClass(classOf(content)) || classOf(content) == kSkipStmt)
        return freeEntry(&a), r = kWalkMalformed, false;
      bool refused = false;
      a.pMinor = newTable(CpbMinorEntryCmpFunc, &refused);
      if (!a.pMinor) return freeEntry(&a), r = refused ? kWalkOption : kWalkNoStorage, false;
      AidsEntry c;
      r = fillEntry(c, content, 1, dclNo, dclName, dcl);
      if (!r) {
        c.lBitOffset = offset;
        if (classOf(c.pFld) == kReject) c.lBitLength = c.lMaxBitLength = c.lMinBitLength = 0;
        else r = describeMember(c, offset, dclNo, dclName, dcl);
      }
      if (r) return freeEntry(&c), freeEntry(&a), false;
      if (c.lMinBitLength > *minimum) *minimum = c.lMinBitLength;
      // The content was put into this minor table directly, without a CpbAidsRecurse call of its
      // own that would flush it, so it is flushed here before the alternative is queued.
      if ((r = addEntry(a.pMinor, c)) || (r = flushPending(a.pMinor))) return freeEntry(&a), false;
    }
    return (r = addEntry(table, a)) == 0;
  };
  bool whens = forChain(follow(field, kFCaseWhens), [&](const uint8_t* w) {
    if (classOf(w) != kWhen) return r = kWalkMalformed, false;
    return alternative(w, follow(w, kFWhenThen));
  });
  if (!whens) return r ? r : uint16_t{kWalkMalformed};
  if (const uint8_t* other = follow(field, kFCaseOther)) {
    if (classOf(other) != kOtherwise) return kWalkMalformed;
    if (!alternative(other, follow(other, kFOtherDecl))) return r;
  }
  return 0;
}

uint16_t walkSequence(int32_t offset, uint16_t first, uint16_t dclNo, const char* dclName,
                      const uint8_t* field, const uint8_t* dcl, linsrch_list* table,
                      int32_t* minimum) {
  // Kept in 64 bits so that adding maximum lengths cannot wrap. The range is checked before the
  // value is narrowed for an entry's offset.
  int64_t running = offset;
  uint16_t position = first, r = 0;
  bool variableSeen = false;
  bool ok = forChain(follow(field, kFOf), [&](const uint8_t* m) {
    uint16_t cls = classOf(m);
    if (!isFieldClass(cls)) return r = kWalkMalformed, false;
    // Offsets after a variable member could not be fixed, so only the last may vary. The test
    // stands ahead of the skip handling, which means a skip after a variable member is refused as
    // well.
    if (variableSeen) return r = kWalkVariableInside, false;
    // A skip moves the offset but gets no entry and uses up no position. A 16-bit member, a skip
    // of 8 and another member give offsets 0 and 24, with positions 1 and 2 when counting from 1.
    if (cls == kSkipStmt) {
      int32_t value = 0, maxlen = 0;
      if (!sizeOf(m, kFSkipSize, &value, &maxlen) || value < 0) return r = kWalkMalformed, false;
      running += value;
      return true;
    }
    if (running > INT32_MAX) return r = kWalkMalformed, false;
    AidsEntry e;
    if ((r = fillEntry(e, m, position++, dclNo, dclName, dcl))) return freeEntry(&e), false;
    e.lBitOffset = static_cast<int32_t>(running);
    if ((r = describeMember(e, e.lBitOffset, dclNo, dclName, dcl))) return freeEntry(&e), false;
    if (e.lBitLength >= 0) {
      running += e.lBitLength;
    } else {
      variableSeen = true;
      running += e.lMaxBitLength;
    }
    int64_t sum = int64_t{*minimum} + e.lMinBitLength;
    if (sum > INT32_MAX) return freeEntry(&e), r = kWalkMalformed, false;
    *minimum = static_cast<int32_t>(sum);
    return (r = addEntry(table, e)) == 0;
  });
  return ok ? 0 : r ? r : uint16_t{kWalkMalformed};
}

// A PRELEN attribute's integer on a chain (through named constants).
bool preLen(const uint8_t* chain, int32_t* value, bool* found) {
  *found = false;
  uint32_t bound = nodeBound(chain), steps = 0;
  for (const uint8_t* a = chain; a; a = follow(a, kFNext)) {
    if (++steps > bound) return false;
    if (classOf(a) != kPreLen) continue;
    const uint8_t* v = follow(a, kFValue);
    // A named constant may stand for another constant, so the links are followed until a different
    // class appears, and they are counted because they could form a loop. Only an integer literal
    // is accepted at the end.
    for (uint32_t s = 0; v && classOf(v) == kConstant; v = follow(v, kFCnsValue))
      if (++s > bound) return false;
    if (!v || classOf(v) != kLitInt || lengthOf(v) < 8) return false;
    *value = bytes::rdi32(v + 4);
    *found = true;
    return true;
  }
  return true;
}

int visitResetParent(void* entry, void* parent) {
  // Stores the address of the enclosing entry, so it must run only after the entries have reached
  // their final place in the lists. Top-level entries get a null parent.
  auto* e = static_cast<AidsEntry*>(entry);
  e->pParent = static_cast<AidsEntry*>(parent);
  if (e->pMinor) linsrch_iterate(e->pMinor, visitResetParent, e);
  return 0;
}

}  // namespace

extern "C" {

int CpbAidsEntryCmpFunc(const void* a, const void* b) {
  const auto* x = static_cast<const AidsEntry*>(a);
  const auto* y = static_cast<const AidsEntry*>(b);
  // Positions restart with every DECLARE, so the DECLARE number has to be compared first: (1, 9)
  // sorts before (2, 1).
  if (x->usDclNo != y->usDclNo) return x->usDclNo < y->usDclNo ? -1 : 1;
  return x->usPos < y->usPos ? -1 : x->usPos > y->usPos ? 1 : 0;
}

int CpbMinorEntryCmpFunc(const void* a, const void* b) {
  // A minor table holds members of a single DECLARE, which makes the position alone sufficient.
  uint16_t x = static_cast<const AidsEntry*>(a)->usPos, y = static_cast<const AidsEntry*>(b)->usPos;
  return x < y ? -1 : x > y ? 1 : 0;
}

void CpbAidsEvalSubtypeAttributes(const uint8_t* instance, AidsEntry* entry) {
  Merged m{nullptr, nullptr, nullptr};
  // When merging fails the entry keeps its previous pointers, and the caller gets no result code.
  if (!mergeInstance(instance, &m)) return;
  entry->pFld = m.fld;
  entry->pAttr = m.attr;
  entry->pDims = m.dims;
}

uint16_t CpbCalcIdMinlen(const uint8_t* field, const uint8_t* dcl, int32_t* minimum) {
  auto& b = build();
  if (b.depth >= kMaxDepth) return kMinNoRule;
  // Gives the level back on each of the many returns below, including those taken from within a
  // recursion.
  struct Depth {
    uint32_t& d;
    explicit Depth(uint32_t& x) : d(++x) {}
    ~Depth() { --d; }
  } depth(b.depth);
  if (!field) return kMinNoRule;
  uint16_t cls = classOf(field);
  const uint8_t* decl = field;
  if (cls == kInstance) {
    Merged m;
    if (!mergeInstance(field, &m)) return kMinNoRule;
    decl = m.fld;
    cls = classOf(decl);
  }
  int32_t value = 0, maxlen = 0;
  if (!sizeOf(field, kFSize, &value, &maxlen)) return kMinNoRule;
  if (value > 0) {
    *minimum = value;
    return 0;
  }
  switch (cls) {
    case kAsis: case kBit: case kChar: case kCharSfx: case kArray:
      *minimum = 0;
      return 0;
    case kBitPre: case kCharPre: {
      bool found = false;
      // A PRELEN on the field itself takes precedence. preLen also succeeds when there is none,
      // leaving found false, and only then are the defaults consulted.
      if (!preLen(follow(decl, kFAttrs), minimum, &found)) return kMinAttr;
      if (found) return 0;
      // The DECLARE's DEFAULT for this class.
      bool ok = dcl && classOf(dcl) == kDeclare;
      bool done = false;
      if (ok) {
        ok = forChain(follow(dcl, kFDclDefaults), [&](const uint8_t* d) {
          if (classOf(d) != kDefault) return false;
          const uint8_t* type = follow(d, kFDefaultType);
          if (!type || classOf(type) != 0x000C || lengthOf(type) < 6) return false;
          if (bytes::rd16(type + 4) != cls) return true;
          if (!preLen(follow(d, kFAttrs), minimum, &found)) return false;
          done = true;
          return false;  // the first DEFAULT of the class decides
        });
      }
      // The visitor returns false both on a bad node and on finding the deciding DEFAULT, so done
      // is tested before ok. A DEFAULT without PRELEN, or no DEFAULT for the class, gives
      // kMinNoRule; a bad chain gives kMinAttr.
      if (done) return found ? 0 : kMinNoRule;
      return ok ? kMinNoRule : kMinAttr;
    }
    case kCase: {
      // Starts from the field's maximum and is lowered by each alternative that has content: with
      // a maximum of 800 and contents needing 64 and 32, the result is 32.
      int32_t least = maxlen;
      uint16_t r = 0;
      auto consider = [&](const uint8_t* content) {
        if (!content) return true;
        int32_t m = 0;
        if ((r = CpbCalcIdMinlen(content, dcl, &m))) return false;
        if (m < least) least = m;
        return true;
      };
      if (!forChain(follow(decl, kFCaseWhens), [&](const uint8_t* w) {
            return classOf(w) == kWhen && consider(follow(w, kFWhenThen));
          }))
        return r ? r : uint16_t{kMinNoRule};
      const uint8_t* other = follow(decl, kFCaseOther);
      if (other && (classOf(other) != kOtherwise || !consider(follow(other, kFOtherDecl))))
        return r ? r : uint16_t{kMinNoRule};
      *minimum = least;
      return 0;
    }
    case kSequence: {
      const uint8_t* last = nullptr;
      if (!forChain(follow(decl, kFOf), [&](const uint8_t* m) { return last = m, true; }) || !last)
        return kMinNoRule;
      int32_t lastValue = 0, lastMax = 0, lastMin = 0;
      if (!sizeOf(last, classOf(last) == kSkipStmt ? kFSkipSize : kFSize, &lastValue, &lastMax))
        return kMinNoRule;
      if (uint16_t r = CpbCalcIdMinlen(last, dcl, &lastMin)) return r;
      // Everything ahead of the last member is taken as fixed, so only the last member's slack
      // comes off. A maximum of 816 with a last member of at most 800 and at least 16 gives 816 -
      // 800 + 16 = 32.
      int64_t m = int64_t{maxlen} - lastMax + lastMin;
      if (m < 0 || m > INT32_MAX) return kMinNoRule;
      *minimum = static_cast<int32_t>(m);
      return 0;
    }
    default:
      return kMinNoRule;
  }
}

uint16_t CpbAidsRecurse(int32_t startOffset, uint16_t firstPosition, uint16_t dclNo,
                        const char* dclName, const uint8_t* field, const uint8_t* dcl,
                        linsrch_list* table, int32_t bitLength, int32_t* minBitLength) {
  auto& b = build();
  if (b.depth >= kMaxDepth) return kWalkMalformed;
  ++b.depth;
  uint16_t r;
  switch (field ? classOf(field) : 0) {
    case kArray:
      r = walkArray(startOffset, firstPosition, dclNo, dclName, field, dcl, table, bitLength,
                    minBitLength);
      break;
    case kCase:
      r = walkCase(startOffset, firstPosition, dclNo, dclName, field, dcl, table, minBitLength);
      break;
    case kSequence:
      *minBitLength = 0;
      r = walkSequence(startOffset, firstPosition, dclNo, dclName, field, dcl, table, minBitLength);
      break;
    default:
      r = kWalkNotStructured;
  }
  // Reached on every path once the depth was raised, since the cases only assign r. A direct
  // return from one of them would leave the depth too high for the rest of the build.
  --b.depth;
  // On success the table is complete when this returns. On failure its waiting entries are freed,
  // but the table itself stays with the caller.
  if (r == 0) r = flushPending(table);
  else discardPending(table);
  return r;
}

uint16_t CpbAidsBuild(uint32_t* failingIndex, linsrch_list** table, uint8_t* const* dclCopies,
                      uint32_t count) {
  *table = nullptr;
  auto& b = build();
  b.reset();
  forgetIndexes();
  forgetMergedChains(dclCopies, count);
  bool refused = false;
  linsrch_list* top = newTable(CpbAidsEntryCmpFunc, &refused);
  if (!top) return refused ? kBuildOther : kBuildNoStorage;
  uint16_t dclNo = 0;
  auto fail = [&](uint32_t index, uint16_t code) {
    // Must come before the reset: freeTable finds the waiting entries through the build state, and
    // clearing that first would drop them without releasing their names and minor tables.
    freeTable(top);
    *failingIndex = index;
    b.reset();
    return code;
  };
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* space = dclCopies[i];
    // The anchor at kNodeArea is followed next, so the recorded size has to cover it before it is
    // touched.
    if (bytes::rd32(space) < kNodeArea + 12 || bytes::rd16(space + 4) != kDclSpace)
      return fail(i, kBuildMalformed);
    const uint8_t* anchor = space + kNodeArea;
    uint16_t code = 0;
    bool ok = forChain(follow(anchor, kFNext), [&](const uint8_t* d) {
      if (classOf(d) != kDeclare) return code = kBuildMalformed, false;
      // Numbers run on through all copies: after three DECLAREs in the first copy, the second copy
      // starts at 4. The limit keeps the 16-bit number from wrapping to one already used.
      if (dclNo == UINT16_MAX) return code = kBuildMalformed, false;
      ++dclNo;
      bool named = true;
      char* dclName = nameCopy(d, kFName, &named);
      if (!named) return code = kBuildMalformed, false;
      // A null name is fine for a DECLARE without a name reference; with a reference it means the
      // copy could not be allocated.
      if (referenceOf(d, kFName) && !dclName) return code = kBuildNoStorage, false;
      uint16_t position = 0;
      bool fields = forChain(follow(d, kFDclOf), [&](const uint8_t* f) {
        if (!isFieldClass(classOf(f)) || classOf(f) == kSkipStmt)
          return code = kBuildMalformed, false;
        AidsEntry e;
        uint16_t r = fillEntry(e, f, ++position, dclNo, dclName, d);
        if (!r) {
          if (isStructured(classOf(e.pFld))) {
            bool refusedMinor = false;
            e.pMinor = newTable(CpbMinorEntryCmpFunc, &refusedMinor);
            if (!e.pMinor) {
              r = refusedMinor ? 5 : kWalkNoStorage;
            } else {
              r = CpbAidsRecurse(0, classOf(e.pFld) == kArray ? 0 : 1, dclNo, dclName, e.pFld,
                                 d, e.pMinor, e.lBitLength, &e.lMinBitLength);
              if (r) {
                freeTable(e.pMinor);
                e.pMinor = nullptr;
              }
            }
            // Indexed by WalkResult, so renumbering that enum or adding to it requires a matching
            // change here. Nesting errors 2 and 3 become malformed, 4 becomes kBuildNested, and 5,
            // a refused option, becomes kBuildOther.
            static constexpr uint16_t kMap[] = {0, 1, 2, 2, 3, 7, 2};
            if (r) code = r < sizeof(kMap) / sizeof(kMap[0]) ? kMap[r] : uint16_t{kBuildOther};
          } else if (e.lBitLength >= 0) {
            e.lMinBitLength = e.lBitLength;
          } else {
            uint16_t m = CpbCalcIdMinlen(e.pFld, d, &e.lMinBitLength);
            if (m) code = m == kMinNoRule ? kBuildMalformed : kBuildOther;
          }
        } else {
          code = r == kWalkNoStorage ? kBuildNoStorage : kBuildMalformed;
        }
        if (code) return freeEntry(&e), false;
        if (uint16_t a = addEntry(top, e))
          return code = a == kWalkNoStorage ? kBuildNoStorage : kBuildMalformed, false;
        return true;
      });
      // Each entry made its own copy in fillEntry, so this one is released whether or not the
      // fields succeeded.
      std::free(dclName);
      if (!fields && !code) code = kBuildMalformed;
      return fields;
    });
    if (!ok) return fail(i, code ? code : uint16_t{kBuildMalformed});
  }
  // The top table is filled only after the last copy, so a failure here belongs to no single copy
  // and is reported against the last index, or 0 when there are none.
  if (flushPending(top)) return fail(count ? count - 1 : 0, kBuildNoStorage);
  linsrch_iterate(top, visitResetParent, nullptr);
  *table = top;
  b.merged.clear();
  return 0;
}

uint16_t CpbAidsFree(linsrch_list* table) {
  forgetIndexes();
  // Accepts a null table, and releases all nested minor tables with it.
  freeTable(table);
  return 0;
}

}  // extern "C"
