// Identifiers: dotted name texts of ADLID and ADLQLFID nodes, named constants,
// the look-up of an AIDS entry by name, the plan pieces of a plan statement and
// their attachment to the AIDS, and the operand of a field's address.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "bytes.h"
#include "plan/cnvplnspc.h"
#include "plan/cpb.h"
#include "plan/cpb_spaces.h"

namespace {

using namespace cpb;

enum : uint16_t { kQlfId = 0x304E, kInput = 0x3004, kOutput = 0x3068, kPlan = 0x3003,
                  kLengthAttr = 0x302B, kMaxLenAttr = 0x303B, kCcsidAttr = 0x3034 };

// CpbExtractId results.
enum ExtractResult : uint16_t { kExtractClass = 1, kExtractPart = 2, kExtractNoStorage = 3 };
// CpbAidsFindId results.
enum FindResult : uint16_t { kFound = 0, kNotFound = 4, kAmbiguous = 5, kDeclareName = 6,
                             // CpbAidsInsertPpInfo passes these codes on unchanged, beside codes
                             // of its own.
                             kNoElement = 7 };

// ---- Dotted names ----

bool appendId(std::string& out, const uint8_t* id) {
  // A node's length includes the four bytes before its text. A length of exactly 4 appends nothing
  // and still succeeds.
  if (lengthOf(id) < 4) return false;
  out.append(reinterpret_cast<const char*>(id + 4), lengthOf(id) - 4u);
  return true;
}

// ---- Look-up by name ----

struct Component {
  // A view into the text given to split, so that text has to outlive the search.
  std::string_view text;
  bool digits;
  uint32_t number;  // when digits (saturated)
};

// Dots and quotation marks both separate and empty pieces are dropped, so A."3".B gives A, 3 and
// B. This undoes the quoting that CpbExtractId puts around integers.
std::vector<Component> split(std::string_view text) {
  std::vector<Component> out;
  size_t start = 0;
  // The loop runs one step past the end so that the last component is closed like the others.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != '.' && text[i] != '"') continue;
    if (i > start) {
      Component c{text.substr(start, i - start), true, 0};
      for (char ch : c.text) {
        if (ch < '0' || ch > '9') {
          // The number may hold the leading digits by now, as 12 for 12A, so it means nothing
          // while digits is false.
          c.digits = false;
          break;
        }
        // Computing in 64 bits and then capping keeps a long number from wrapping round to a small
        // one that could match a real position: 4294967296 becomes 4294967295, not 0.
        uint64_t v = uint64_t{c.number} * 10 + static_cast<uint32_t>(ch - '0');
        c.number = v > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(v);
      }
      out.push_back(c);
    }
    start = i + 1;
  }
  return out;
}

// An entry without a name matches nothing. The comparison is exact, including upper and lower
// case.
bool sameName(const char* name, std::string_view text) {
  return name && std::strlen(name) == text.size() && std::memcmp(name, text.data(), text.size()) == 0;
}

// The state of one look-up, shared by the recursive search functions. Component numbers start at
// 1, so a consumed of 0 means that no component has been used yet.
struct IdSearch {
  bool found = false;
  // Set when the table being compared holds a match. It is cleared before the search goes a level
  // deeper and after each top-level entry, since a leftover match would look like a second one.
  bool levelMatch = false;
  // Set when the first component matches a DECLARE name or number, and kept for the rest of the
  // search. From then on visitTop no longer tries the first component as a field name.
  bool dclMatch = false;
  // Set when a numeric component has been compared. A position that isn't in its own table is not
  // looked for in deeper ones.
  bool positional = false;
  const AidsEntry* scope = nullptr;
  std::vector<Component> parts;
  uint32_t consumed = 0;
  uint32_t matchedAt = 0;
  // Counts the matched components that lie directly in an array element. CpbGetAndFormatId uses it
  // to choose the array loop whose element address applies.
  uint16_t arrays = 0;
  // A value other than 0 ends the search and is what CpbAidsFindId returns.
  uint16_t result = 0;
  AidsEntry* entry = nullptr;
  uint32_t depth = 0;

  // The number has to lie between 1 and count(); a 0 would index before the first component.
  const Component& part(uint32_t number) const { return parts[number - 1]; }
  uint32_t count() const { return static_cast<uint32_t>(parts.size()); }
};

constexpr uint32_t kMaxSearchDepth = 512;

// Gives 0 for a missing entry or one without a field, so callers can walk up the parents without
// testing each step.
uint16_t fieldClass(const AidsEntry* e) { return e && e->pFld ? classOf(e->pFld) : 0; }


// Passes a callable through the C iterator's user pointer. The callable returns true to stop the
// walk, and a null table is simply skipped.
template <class Fn>
void forEach(linsrch_list* table, Fn fn) {
  if (!table) return;
  linsrch_iterate(
      table, [](void* e, void* user) { return (*static_cast<Fn*>(user))(static_cast<AidsEntry*>(e)) ? 1 : 0; },
      &fn);
}

// What a search asks of one table: its entries by name and by position, and
// those with a table of their own, each in table order. Built on first use, so
// a look-up costs what the matching entries cost, not the table's length.
struct TableIndex {
  // The keys are views of the entries' own pszName texts and the lists hold plain pointers, so an
  // index must not be used after its entries or their names are freed.
  std::unordered_map<std::string_view, std::vector<AidsEntry*>> byName;
  std::unordered_map<uint32_t, std::vector<AidsEntry*>> byPosition;
  std::vector<AidsEntry*> withMinor;
};

// The indexes are kept by table address across look-ups. A new table that receives the address of
// a freed one would find the old index, which forgetIndexes prevents.
std::unordered_map<const linsrch_list*, TableIndex>& indexes() {
  static std::unordered_map<const linsrch_list*, TableIndex> all;
  return all;
}

// The table is walked on the first request alone. Entries added or renamed later stay unseen until
// forgetIndexes is called.
const TableIndex& indexOf(linsrch_list* table) {
  auto [it, added] = indexes().try_emplace(table);
  if (added) {
    TableIndex& x = it->second;
    forEach(table, [&](AidsEntry* e) {
      // An entry without a name can still be found by its position.
      if (e->pszName) x.byName[e->pszName].push_back(e);
      x.byPosition[e->usPos].push_back(e);
      if (e->pMinor) x.withMinor.push_back(e);
      return false;
    });
  }
  return it->second;
}

// An array's element: the entry of position 0.
AidsEntry* elementOf(linsrch_list* table) {
  if (!table) return nullptr;
  const TableIndex& x = indexOf(table);
  auto it = x.byPosition.find(0);
  return it == x.byPosition.end() ? nullptr : it->second.front();
}

uint16_t getIdPath(IdSearch& s, linsrch_list* table);

// The component the entries of one level are compared with; consumed moves on
// to it for the comparison of each entry.
const Component& levelComponent(const IdSearch& s, uint32_t* consumed) {
  *consumed = s.consumed;
  if (s.consumed == 0) {
    *consumed = 1;
    // No component has been used, so the level is compared with the first one.
    return s.part(1);
  }
  // Here the last consumed component is compared again instead of the next. For D.F with D matched
  // as the DECLARE, visitTop has already counted F, so consumed is 2 and F itself is looked for in
  // each table below. In A.B.C with just A consumed, the line is passed and B is compared.
  if (s.count() == 1 || (s.count() == 2 && s.dclMatch) || s.consumed >= s.count())
    return s.part(s.consumed);
  *consumed = s.consumed + 1;
  return s.part(*consumed);
}

// One matching entry of the level; true stops the level.
bool matchAtLevel(IdSearch& s, AidsEntry* e, bool byName, uint32_t consumed) {
  // A second entry of the same name in one table makes the name ambiguous. Matches by position are
  // not tested for this.
  if (byName && s.levelMatch) {
    s.result = kAmbiguous;
    return true;
  }
  s.entry = e;
  // Lets getIdPath see whether components are left after this match.
  s.matchedAt = consumed;
  s.levelMatch = true;
  const AidsEntry* p = e->pParent;
  uint16_t pc = fieldClass(p);
  // A field lies in an array element when its parent is the array, a sequence directly in the
  // array, or a WHEN whose grandparent is the array. A member of a sequence that is an array's
  // element therefore counts one.
  if (pc == kArray || (pc == kSequence && fieldClass(p->pParent) == kArray) ||
      (p && pc == kWhen && p->pParent && fieldClass(p->pParent->pParent) == kArray))
    ++s.arrays;
  return false;
}

// Compares every entry of a table with the level's component.
void compareLevel(IdSearch& s, linsrch_list* table) {
  uint32_t consumed = 0;
  const Component& c = levelComponent(s, &consumed);
  const TableIndex& x = indexOf(table);
  // Set before the look-up, so it also holds when the position isn't found, which is the case
  // getIdPath asks about.
  if (c.digits) s.positional = true;
  const std::vector<AidsEntry*>* candidates = nullptr;
  if (c.digits) {
    auto it = x.byPosition.find(c.number);
    if (it != x.byPosition.end()) candidates = &it->second;
  } else {
    auto it = x.byName.find(c.text);
    if (it != x.byName.end()) candidates = &it->second;
  }
  if (!candidates) return;
  for (AidsEntry* e : *candidates)
    if (matchAtLevel(s, e, !c.digits, consumed)) return;
}

// Compares one table with the current component. On a match it goes on below the matched entry
// with the next component. Without one it looks for the same component in the member tables, in
// table order.
uint16_t getIdPath(IdSearch& s, linsrch_list* table) {
  if (!table) return kNotFound;
  // The limit on the nesting depth bounds the recursion; a path beyond it counts as not found.
  if (++s.depth > kMaxSearchDepth) return kNotFound;
  struct Leave {
    uint32_t& d;
    ~Leave() { --d; }
  } leave{s.depth};
  // An array's element is passed without a component.
  if (AidsEntry* element = elementOf(table)) {
    table = element->pMinor;
    if (!table) return kNotFound;
  }
  compareLevel(s, table);
  if (s.result) return s.result;
  if (s.levelMatch) {
    // The last component has matched, so s.entry is the field that was asked for.
    if (s.matchedAt >= s.count()) return kFound;
    // The match is cleared first, or the next level would take its own first match by name for a
    // second one and call it ambiguous.
    s.levelMatch = false;
    s.consumed = s.matchedAt;
    // Once a component has matched, the rest must be found below that entry; the other members of
    // this table are not tried.
    return getIdPath(s, s.entry->pMinor);
  }
  if (s.positional) return kNotFound;
  uint16_t code = kNotFound;
  std::vector<AidsEntry*> below = indexOf(table).withMinor;  // the index may grow meanwhile
  for (AidsEntry* e : below) {
    // A failed attempt may have moved these on before it ran out of matches, so they are saved for
    // the next member.
    uint32_t consumed = s.consumed;
    uint16_t arrays = s.arrays;
    code = getIdPath(s, e->pMinor);
    if (code == kNotFound) {
      // Nothing below this member: the next one is searched from the same place.
      s.consumed = consumed;
      s.arrays = arrays;
      s.levelMatch = false;
      s.positional = false;
      s.result = 0;
      continue;
    }
    // The first member that yields anything but kNotFound decides, whether that is a success or an
    // ambiguity. Later members are not searched.
    break;
  }
  return code;
}

// Notes a direct match of a top-level entry; a second one makes the name ambiguous.
void record(IdSearch& s, AidsEntry* e) {
  if (s.found) {
    s.result = kAmbiguous;
    return;
  }
  s.found = true;
  s.entry = e;
}

// The entry itself has matched, so the remaining components must exist below it. Not finding them
// is an error that ends the whole search, unlike in searchBelow.
void descend(IdSearch& s, AidsEntry* e) {
  uint16_t code = getIdPath(s, e->pMinor);
  if (code) s.result = code;
  else if (!s.levelMatch) s.result = kNotFound;
  else if (s.found) s.result = kAmbiguous;
  else s.found = true;
}

// The last case of a DECLARE match: the second component anywhere below E.
void searchBelow(IdSearch& s, AidsEntry* e) {
  // Nothing below E is no error here, because another top-level entry may still hold the name.
  // Just an ambiguity ends the search.
  if (!e->pMinor) return;
  uint16_t code = getIdPath(s, e->pMinor);
  if (code == kAmbiguous) {
    s.result = kAmbiguous;
    return;
  }
  if (code == 0 && s.levelMatch) {
    if (s.found) s.result = kAmbiguous;
    else s.found = true;
  }
}

// One top-level entry; true stops the search.
bool visitTop(IdSearch& s, AidsEntry* e) {
  // With a scope, entries that belong to another DECLARE are passed over.
  if (s.scope && e->usDclNo != s.scope->usDclNo) return false;
  // Restored at the end, so the next top-level entry starts from the same component.
  uint32_t before = s.consumed;
  const Component& t1 = s.part(1);
  s.consumed += 1;
  auto secondComponent = [&](bool byPosition) {
    if (s.count() < 2) {
      s.result = kNotFound;
      return;
    }
    const Component& t2 = s.part(2);
    s.consumed += 1;
    // After a numeric first component, a numeric second one here is always followed by a further
    // component, because CpbAidsFindId resolves texts made of numbers alone itself. That is why
    // the search descends.
    if (t2.digits && t2.number == e->usPos) {
      if (byPosition) descend(s, e);
      else s.found = true, s.entry = e;
    } else if (sameName(e->pszName, t2.text)) {
      if (s.count() == 2) record(s, e);
      else descend(s, e);
    } else {
      searchBelow(s, e);
    }
  };
  if (t1.digits && t1.number == e->usDclNo) {
    s.dclMatch = true;
    secondComponent(true);
  } else if (sameName(e->pszDclName, t1.text)) {
    s.dclMatch = true;
    // The name of a DECLARE alone doesn't identify a field and gets a code of its own.
    if (s.count() == 1) s.result = kDeclareName;
    else secondComponent(false);
  } else if (!s.dclMatch) {
    // Reached while no DECLARE has matched. The first component is then tried as the name of this
    // entry and, failing that, as a name somewhere below it.
    if (sameName(e->pszName, t1.text)) {
      if (s.count() == 1) record(s, e);
      else descend(s, e);
    } else if (e->pMinor) {
      // The first component didn't match this entry, so it counts as unused again and is looked
      // for below.
      s.consumed = before;
      searchBelow(s, e);
    }
  }
  if (s.result) return true;
  s.consumed = before;
  s.levelMatch = false;
  return false;
}

// Returns the first entry at the position, or null. The DECLARE number is compared for top-level
// tables alone.
AidsEntry* findByPosition(linsrch_list* table, uint16_t dclNo, uint32_t position, bool top) {
  AidsEntry* found = nullptr;
  forEach(table, [&](AidsEntry* e) {
    if (e->usPos == position && (!top || e->usDclNo == dclNo)) found = e;
    return found != nullptr;
  });
  return found;
}

// ---- Plan pieces ----

char* toText(const std::string& s) {
  // The text comes from malloc, so the callers release it with std::free. The extra byte is the
  // terminating zero.
  auto* t = static_cast<char*>(std::malloc(s.size() + 1));
  if (t) std::memcpy(t, s.c_str(), s.size() + 1);
  return t;
}

}  // namespace

namespace cpb {
// Needed when tables are freed or their entries change, since the indexes keep pointers into them
// and are not refreshed otherwise.
void forgetIndexes() { indexes().clear(); }

// When several entries share the name, the first in table order is returned, without any sign of
// the others.
AidsEntry* firstEntryNamed(linsrch_list* table, const char* name) {
  if (!table || !name) return nullptr;
  const TableIndex& x = indexOf(table);
  auto it = x.byName.find(name);
  return it == x.byName.end() ? nullptr : it->second.front();
}

AidsEntry* firstEntryAt(linsrch_list* table, uint16_t position) {
  if (!table) return nullptr;
  const TableIndex& x = indexOf(table);
  auto it = x.byPosition.find(position);
  return it == x.byPosition.end() ? nullptr : it->second.front();
}
}  // namespace cpb

extern "C" {

// Turns a plain or qualified name into a text that CpbAidsFindId can take. On success the text
// belongs to the caller, who frees it; on failure it stays null.
uint16_t CpbExtractId(const uint8_t* node, char** text) {
  *text = nullptr;
  if (!node) return kExtractClass;
  std::string out;
  try {
    if (classOf(node) == kId) {
      if (!appendId(out, node)) return kExtractClass;
    } else if (classOf(node) == kQlfId) {
      // The bound on the steps ends a chain of parts that leads back to itself.
      uint32_t bound = nodeBound(node), steps = 0;
      for (const uint8_t* part = node; part; part = follow(part, kFNext)) {
        if (++steps > bound || classOf(part) != kQlfId) return kExtractClass;
        if (referenceOf(part, 1) == 0) return kExtractPart;
        const uint8_t* id = follow(part, 1);
        if (!id) return kExtractPart;
        if (steps > 1) out += '.';
        if (classOf(id) == kId) {
          if (!appendId(out, id)) return kExtractClass;
        } else if (classOf(id) == kLitInt && lengthOf(id) >= 8) {
          out += '"';
          // The quotation marks set an integer part off: the parts A, 3 and B give A."3".B, and
          // split later reads the 3 as a position.
          out += std::to_string(bytes::rdi32(id + 4));
          out += '"';
        } else {
          return kExtractClass;
        }
      }
    } else {
      return kExtractClass;
    }
  } catch (...) {
    // Building the string can throw when storage runs out. It is caught here so that no exception
    // leaves a function with a C interface.
    return kExtractNoStorage;
  }
  *text = toText(out);
  return *text ? 0 : kExtractNoStorage;
}

// Returns 0 for one match, 1 for none, 2 for a malformed space or name and 3 when the name occurs
// twice. With 3, the outputs still point to the first match.
uint16_t CpbFindConstId(uint8_t* const* dclCopies, uint32_t count, const uint8_t* id,
                        const uint8_t** dcl, const uint8_t** constant) {
  if (!id || classOf(id) != kId || lengthOf(id) < 4) return 2;
  std::string_view name(reinterpret_cast<const char*>(id + 4), lengthOf(id) - 4u);
  bool found = false;
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* space = dclCopies[i];
    // The length has to cover the node area and its first 12 bytes before the anchor there is
    // read.
    if (bytes::rd32(space) < kNodeArea + 12 || bytes::rd16(space + 4) != kDclSpace) return 2;
    const uint8_t* anchor = space + kNodeArea;
    uint32_t bound = nodeBound(anchor), steps = 0;
    // The walk starts behind the anchor, because the anchor itself is not a DECLARE node.
    for (const uint8_t* d = follow(anchor, kFNext); d; d = follow(d, kFNext)) {
      if (++steps > bound || classOf(d) != kDeclare) return 2;
      uint32_t inner = 0;
      for (const uint8_t* c = follow(d, 4); c; c = follow(c, kFNext)) {
        if (++inner > bound || classOf(c) != kConstant) return 2;
        const uint8_t* n = follow(c, kFName);
        // A constant without a usable name is passed over and doesn't make the space malformed.
        if (!n || classOf(n) != kId || lengthOf(n) < 4) continue;
        if (std::string_view(reinterpret_cast<const char*>(n + 4), lengthOf(n) - 4u) != name)
          continue;
        // The walk goes on after a match, through the remaining spaces too, because this is how a
        // second constant of the same name is noticed.
        if (found) return 3;
        found = true;
        *dcl = d;
        *constant = c;
      }
    }
  }
  return found ? 0 : 1;
}

// Resolves a text of numbers alone by DECLARE number and positions, and any other text by the name
// search over the top-level entries. *entry is null unless 0 is returned.
uint16_t CpbAidsFindId(linsrch_list* table, const char* text, const AidsEntry* scope,
                       AidsEntry** entry, uint16_t* arrayDepth) {
  *entry = nullptr;
  *arrayDepth = 0;
  if (!table || !text) return kNotFound;
  IdSearch s;
  try {
    s.parts = split(text);
  } catch (...) {
    return kNotFound;
  }
  if (s.parts.empty()) return kNotFound;
  bool allDigits = true;
  for (const auto& c : s.parts) allDigits = allDigits && c.digits;
  if (allDigits) {
    if (s.parts.size() == 1) return kDeclareName;
    // For 2.1.3 this finds the entry at position 1 of DECLARE 2, and the loop below then takes its
    // member at position 3.
    AidsEntry* cur = findByPosition(table, static_cast<uint16_t>(s.parts[0].number),
                                    s.parts[1].number, true);
    // The cast above would turn 65537 into 1 and could find the wrong DECLARE, so the full number
    // is tested as well.
    if (!cur || s.parts[0].number > UINT16_MAX) return kNotFound;
    uint16_t result = 0;
    // An array's element takes no component of its own, so the search goes on in the element's
    // members. Without an element the array's own table is used, and kNoElement is returned once
    // the remaining positions have been found.
    auto searchTableOf = [&](AidsEntry* e) -> linsrch_list* {
      if (fieldClass(e) != kArray) return e->pMinor;
      AidsEntry* element = elementOf(e->pMinor);
      if (!element) {
        result = kNoElement;
        return e->pMinor;
      }
      return element->pMinor;
    };
    for (size_t i = 2; i < s.parts.size(); ++i) {
      linsrch_list* next = searchTableOf(cur);
      if (!next) return kNotFound;
      cur = findByPosition(next, 0, s.parts[i].number, false);
      if (!cur) return kNotFound;
    }
    if (result) return result;
    *entry = cur;
    return 0;
  }
  s.scope = scope;
  forEach(table, [&](AidsEntry* e) { return visitTop(s, e); });
  // Tested before found, because an ambiguity is reported after a first match has already set
  // found.
  if (s.result) return s.result;
  if (!s.found) return kNotFound;
  *entry = s.entry;
  *arrayDepth = s.arrays;
  return 0;
}

// Returns 0 when the pieces are stored, 1 when CpbPutPp refuses one, 2 for a malformed statement,
// 3 without storage and 4 for a name with a missing part. Pieces stored before a failure are not
// taken back here.
uint16_t CpbExtractFromPlanStatement(const uint8_t* plan, uint32_t* inputCount,
                                     uint32_t* outputCount, const uint8_t** statements) {
  *inputCount = *outputCount = 0;
  if (!plan || classOf(plan) != kPlan) return 2;
  *statements = follow(plan, 4);
  uint32_t bound = nodeBound(plan), steps = 0;
  for (const uint8_t* p = follow(plan, 3); p; p = follow(p, kFNext)) {
    if (++steps > bound) return 2;
    PlanPiece piece{};
    uint16_t cls = classOf(p);
    // Inputs and outputs are numbered separately from 0, so input, output, input get the numbers
    // 0, 0 and 1.
    if (cls == kInput) piece.paramNo = (*inputCount)++;
    else if (cls == kOutput) piece.direction = 1, piece.paramNo = (*outputCount)++;
    else return 2;
    auto extract = [](const uint8_t* node, char** out) -> uint16_t {
      uint16_t r = CpbExtractId(node, out);
      return r == 0 ? 0 : r == kExtractClass ? 2 : r == kExtractPart ? 4 : 3;
    };
    // Nothing has to be freed on this return, since a failed extraction leaves the name null.
    if (uint16_t r = extract(follow(p, kFName), &piece.name)) return r;
    uint16_t failure = 0;
    uint32_t attrSteps = 0;
    for (const uint8_t* a = follow(p, kFAttrs); a && !failure; a = follow(a, kFNext)) {
      if (++attrSteps > bound) {
        failure = 2;
        break;
      }
      uint16_t ac = classOf(a);
      // The length and the maximum length share the same fields of the piece, so the one that
      // comes later in the chain wins.
      bool length = ac == kLengthAttr || ac == kMaxLenAttr;
      if (!length && ac != kCcsidAttr) {
        failure = 2;
        break;
      }
      uint8_t& source = length ? piece.lenSource : piece.ccsidSource;
      uint32_t& number = length ? piece.lenNumber : piece.ccsidNumber;
      char*& id = length ? piece.lenId : piece.ccsidId;
      (length ? piece.lenAttr : piece.ccsidAttr) = a;
      const uint8_t* v = follow(a, kFValue);
      if (source == 2) std::free(id);  // a later attribute replaces an earlier one
      // Clearing both before the new value is read means that a failure below leaves no freed text
      // behind for the clean-up after the loop.
      id = nullptr;
      source = 0;
      // A source of 1 means that the number holds the value, and 2 that the id text names where it
      // comes from. Just the second kind owns a text.
      if (v && classOf(v) == kLitInt && lengthOf(v) >= 8) {
        source = 1;
        number = bytes::rd32(v + 4);
      } else if (v && (classOf(v) == kId || classOf(v) == kQlfId || classOf(v) == kInput)) {
        const uint8_t* named = classOf(v) == kInput ? follow(v, kFName) : v;
        failure = extract(named, &id);
        if (!failure) source = 2;
      } else {
        failure = 2;
      }
    }
    uint8_t put = failure ? 0 : CpbPutPp(&piece);
    // The texts belong to this function and are freed here whether the piece was stored, refused
    // or never offered.
    std::free(piece.name);
    if (piece.lenSource == 2) std::free(piece.lenId);
    if (piece.ccsidSource == 2) std::free(piece.ccsidId);
    if (failure) return failure;
    if (put) return 1;
  }
  return 0;
}

// Clears what earlier processing attached to the entries, through the member tables at each depth.
// The pointers are set to null after freeing, so a repeated reset does no harm.
void CpbAidsReset(linsrch_list* table) {
  forEach(table, [](AidsEntry* e) {
    e->lSelVar = -1;
    std::free(e->pszPpName);
    e->pszPpName = nullptr;
    if (e->pDimList) linsrch_destroy(e->pDimList);
    e->pDimList = nullptr;
    std::free(e->pLowBound);
    e->pLowBound = nullptr;
    CpbAidsReset(e->pMinor);
    return false;
  });
}

// Starts from a clean table, then finds the field each piece names and marks that field and its
// members with the piece's name. CpbGetFldAdr later uses the mark to address a field within its
// piece.
uint16_t CpbAidsInsertPpInfo(uint8_t* const* dclCopies, uint32_t count, linsrch_list* table) {
  CpbAidsReset(table);
  PlanPiece* piece = nullptr;
  // A plan without parameters records nothing; the parameter check refuses it.
  uint8_t first = CpbGetFirstPp(&piece);
  if (first == 2) return 0;
  if (first) return 7;
  for (;;) {
    AidsEntry* e = nullptr;
    uint16_t depth = 0;
    if (uint16_t r = CpbAidsFindId(table, piece->name, nullptr, &e, &depth)) return r;
    // If the name in the field's definition is that of a constant, the piece is refused, also when
    // the name is found twice. Just the result 1, no such constant, lets the work go on.
    if (e->pFld && referenceOf(e->pFld, kFName)) {
      const uint8_t *dcl = nullptr, *constant = nullptr;
      uint16_t r = CpbFindConstId(dclCopies, count, follow(e->pFld, kFName), &dcl, &constant);
      if (r == 0 || r == 3) return 5;
      if (r == 2) return 2;
      if (r != 1) return 7;
    }
    // The field already belongs to an earlier piece, either named itself or as a member of a
    // larger field.
    if (e->pszPpName) return 8;
    piece->entry = e;
    // Kept so that CpbGetFldAdr can count a member's position from the start of the piece.
    piece->startBit = static_cast<uint32_t>(e->lBitOffset);
    if (CpbUpdatePp(piece)) return 7;
    // The piece holds the whole field, members at every depth included.
    bool twice = false;
    // The lambda gets itself as a parameter because it can't call itself by name. Each entry
    // receives its own copy of the name, as CpbAidsReset frees them one by one.
    auto mark = [&](AidsEntry* x, auto& self) -> bool {
      // Catches the reverse order: a member was taken by an earlier piece, and this piece now
      // claims the field around it.
      if (x->pszPpName) return twice = true, false;
      x->pszPpName = static_cast<char*>(std::malloc(std::strlen(piece->name) + 1));
      if (!x->pszPpName) return false;
      std::strcpy(x->pszPpName, piece->name);
      bool ok = true;
      forEach(x->pMinor, [&](AidsEntry* m) { return !(ok = self(m, self)); });
      return ok;
    };
    // Marks set before a failure stay until the reset at the start of the next call.
    if (!mark(e, mark)) return twice ? 8 : 7;
    uint8_t r = CpbGetNextPp(&piece);
    if (r == 3) return 0;
    if (r) return 7;
  }
}

uint16_t CpbGetFldAdr(const AidsEntry* entry, CpbOperandDescriptor* descriptor) {
  uint64_t position = 0;
  uint8_t cls, param = 0;
  if (entry->pszPpName) {
    PlanPiece* piece = nullptr;
    // Directions 0 and 1 are the input and output classes chosen below; anything else is refused.
    if (CpbGetNamedPp(entry->pszPpName, &piece) || piece->direction > 1) return 2;
    cls = piece->direction == 0 ? 4 : 5;
    param = static_cast<uint8_t>(piece->paramNo);
    // Tested before the unsigned subtraction, which would wrap to a huge position for a field in
    // front of its piece.
    if (entry->lBitOffset < 0 || static_cast<uint32_t>(entry->lBitOffset) < piece->startBit)
      return 2;
    // A field at bit 100 of a piece that starts at bit 64 has position 36, which is split below
    // into byte 4 and bit 4.
    position = static_cast<uint32_t>(entry->lBitOffset) - piece->startBit;
  } else {
    uint32_t bit = 0;
    // A field in no piece gets a place in the variable work space instead.
    uint8_t r = CpbPutVarWrkSpc(entry, &bit);
    if (r) return r == 3 ? 1 : 2;
    cls = 3;
    position = bit;
  }
  CpbFillOperand(descriptor, 0, static_cast<uint32_t>(position / 8), nullptr, 0, 1, param, 0,
                 static_cast<uint8_t>(position % 8), cls);
  return 0;
}

}  // extern "C"

namespace {

enum FormatResult : uint16_t { kFormatNoStorage = 1, kFormatNoVariable = 2, kFormatFailed = 6 };
enum GetFormatResult : uint16_t { kGfNotFound = 3, kGfAmbiguous = 4, kGfDeclare = 5,
                                  kGfFailed = 6, kGfMalformed = 7 };

// The length is fixed at 4, so the pointer must lead to at least four bytes.
CpbOperandDescriptor cdLiteral(const void* value) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, 0, value, 4, 0, 0, 0, 0, 1);
  return d;
}
CpbOperandDescriptor vdsWord(uint32_t offset) {
  CpbOperandDescriptor d{};
  CpbFillOperand(&d, 0, offset, nullptr, 0, 1, 0, 0, 0, 2);
  return d;
}
uint16_t emitted(uint8_t r) {
  return r == 0 ? uint16_t{0} : r == 14 ? uint16_t{kFormatNoStorage} : uint16_t{kFormatFailed};
}

}  // namespace

extern "C" {

// Builds an address object of two words, the byte offset and then the flags with the parameter
// number, and returns its position in *addressObject. The output is set on success alone.
uint16_t CpbFormatIdentifier(const CpbIdReference* reference, const void* unused,
                             uint32_t* addressObject) {
  (void)unused;
  const AidsEntry* e = reference->entry;
  uint32_t v = 0;
  auto allocate = [&]() -> uint16_t {
    uint8_t r = CpbAllocVdObj(8, &v);
    return r == 0 ? uint16_t{0} : r == 3 ? uint16_t{kFormatNoStorage} : uint16_t{kFormatNoVariable};
  };
  if (reference->subscripted) {
    // A field that doesn't start at bit 0 needs a new address computed from the element's. The
    // second word of the override is the object that holds it.
    if (e->lBitOffset != 0) {
      // The element's address plus the field's bit offset, with the carry of
      // bits into bytes.
      uint32_t override[2] = {0, 0};
      uint32_t position = 0;
      if (uint16_t r = CpbBuildClsOvrrd(e, reference->element, 1, override, &position))
        return r == 14 ? uint16_t{kFormatNoStorage} : uint16_t{kFormatFailed};
      *addressObject = override[1];
      return 0;
    }
    // With a bit offset of 0 the element's address is also the field's. Its two words are copied,
    // so the caller gets an object separate from the one the array loop works with.
    if (uint16_t r = allocate()) return r;
    CpbOperandDescriptor offsetWord[2] = {vdsWord(reference->element), vdsWord(v)};
    CpbOperandDescriptor flagWord[2] = {vdsWord(reference->element + 4), vdsWord(v + 4)};
    if (uint16_t r = emitted(CpbBuildCpObject(offsetWord, cnvplnspc::kMOV, 0, 1, nullptr, nullptr, nullptr)))
      return r;
    if (uint16_t r = emitted(CpbBuildCpObject(flagWord, cnvplnspc::kMOV, 0, 1, nullptr, nullptr, nullptr)))
      return r;
    *addressObject = v;
    return 0;
  }
  CpbOperandDescriptor field{};
  if (uint16_t r = CpbGetFldAdr(e, &field)) return r == 1 ? kFormatNoStorage : kFormatFailed;
  if (uint16_t r = allocate()) return r;
  const uint32_t offset = field.offset;
  // Packs three bits of the operand's flags into bits 5 to 7, three others into bits 0 to 2, and
  // the parameter number above them. Flags of 0x36 with parameter 2 give 0x60, 0x03 and 0x200,
  // together 0x263.
  const uint32_t flags = static_cast<uint32_t>(((field.flags >> 4) & 7) << 5 | ((field.flags >> 1) & 7)) |
                         uint32_t{field.param} << 8;
  CpbOperandDescriptor offsetWord[2] = {cdLiteral(&offset), vdsWord(v)};
  CpbOperandDescriptor flagWord[2] = {cdLiteral(&flags), vdsWord(v + 4)};
  if (uint16_t r = emitted(CpbBuildCpObject(offsetWord, cnvplnspc::kMOV, 0, 1, nullptr, nullptr, nullptr)))
    return r;
  if (uint16_t r = emitted(CpbBuildCpObject(flagWord, cnvplnspc::kMOV, 0, 1, nullptr, nullptr, nullptr)))
    return r;
  *addressObject = v;
  return 0;
}

// Goes from a name node to its text, from the text to the entry, and from the entry to an address
// object. The codes of the first two steps are translated, and those of the last are passed on.
uint16_t CpbGetAndFormatId(const uint8_t* nameNode, uint32_t side, const AidsEntry* scope,
                           linsrch_list* table, AidsEntry** entry, uint32_t* addressObject) {
  *entry = nullptr;
  char* text = nullptr;
  uint16_t r = CpbExtractId(nameNode, &text);
  if (r == kExtractNoStorage) return kFormatNoStorage;
  if (r) return kGfMalformed;
  uint16_t depth = 0;
  r = CpbAidsFindId(table, text, scope, entry, &depth);
  // The text is needed for the search alone and is freed before the result is looked at, so none
  // of the returns below has to do it.
  std::free(text);
  if (r == kNotFound) return kGfNotFound;
  if (r == kAmbiguous) return kGfAmbiguous;
  if (r == kDeclareName) return kGfDeclare;
  if (r) return kGfFailed;
  // A field inside an array element is addressed through the element address
  // of the relation's array loop at that depth.
  CpbIdReference reference{*entry, 0, 0};
  if (depth > 0) {
    if (CpbArrayGetOffset(side, depth, &reference.element)) return kGfFailed;
    // Makes CpbFormatIdentifier start from the element address. Otherwise it would take the
    // field's fixed address.
    reference.subscripted = 1;
  }
  return CpbFormatIdentifier(&reference, nullptr, addressObject);
}

}  // extern "C"
