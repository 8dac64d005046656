// Semantic steps run as the grammar closes a DECLARE or a PLAN: linking, allowed
// attributes, constant and subtype references with their loop checks, the
// built-in defaults, and the plan's parameter references and CALL names. Walks
// keep their own work lists, so long chains cannot exhaust the stack, and every
// loop walk is bounded by the number of items it can visit.
#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "adl_tree.h"

extern "C" {

#define ADL_LIST(name, ...) const uint16_t name[] = {__VA_ARGS__, 0};
ADL_LIST(ARRAY_defaulted_attr, 0x3009, 0x3031, 0x303E, 0x3038)
ADL_LIST(ARRAY_optional_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(ASIS_defaulted_attr, 0x302B, 0x303E, 0x303B, 0x300C)
ADL_LIST(ASIS_optional_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(BINARY_defaulted_attr, 0x3028, 0x302C, 0x302D, 0x305F, 0x3041, 0x3043, 0x3044, 0x3023, 0x304A)
ADL_LIST(BINARY_optional_attr, 0x3005, 0x302B, 0x303D, 0x3008)
ADL_LIST(BIT_defaulted_attr, 0x302B, 0x303E, 0x303B)
ADL_LIST(BIT_optional_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(BITPRE_defaulted_attr, 0x303E, 0x303B, 0x3040, 0x3042, 0x304B)
ADL_LIST(BITPRE_optional_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(BOOLEAN_defaulted_attr, 0x3027, 0x3028, 0x302B)
ADL_LIST(BOOLEAN_optional_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(CASE_defaulted_attr, 0x303E)
ADL_LIST(CASE_optional_attr, 0x3005, 0x302B, 0x303D, 0x3008)
ADL_LIST(CHAR_defaulted_attr, 0x3034, 0x3060, 0x3001, 0x302B, 0x3061, 0x303E, 0x303B, 0x300C)
ADL_LIST(CHAR_optional_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(CHARPRE_defaulted_attr, 0x3034, 0x303E, 0x303B, 0x3040, 0x3042, 0x304B, 0x300C)
ADL_LIST(CHARPRE_optional_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(CHARSFX_defaulted_attr, 0x3034, 0x303E, 0x303B, 0x300C)
ADL_LIST(CHARSFX_optional_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(ENUMERATION_defaulted_attr, 0x3028, 0x302B, 0x3023, 0x304A)
ADL_LIST(ENUMERATION_optional_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(FLOAT_defaulted_attr, 0x3028, 0x302C, 0x305F, 0x3024, 0x3043)
ADL_LIST(FLOAT_optional_attr, 0x3005, 0x303D, 0x3041, 0x3008)
ADL_LIST(PACKED_defaulted_attr, 0x302C, 0x302D, 0x305F, 0x3041, 0x3044, 0x304A, 0x3046, 0x3047, 0x3048, 0x3049)
ADL_LIST(PACKED_optional_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(ZONED_defaulted_attr, 0x3034, 0x302C, 0x302D, 0x305F, 0x3041, 0x3044, 0x3046, 0x3047, 0x3048, 0x304A, 0x3051)
ADL_LIST(ZONED_optional_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(DECLARE_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(SEQUENCE_attr, 0x3005, 0x303D, 0x3008)
ADL_LIST(DIMENSION_attr, 0x3031, 0x302A, 0x3033, 0x3032)
ADL_LIST(INPUT_attr, 0x302B, 0x3034)
ADL_LIST(OUTPUT_attr, 0x303B, 0x3034)
#undef ADL_LIST

// Built-in defaults: {attribute class, value class, value}. For a hexadecimal
// value the word holds the digit's character.
#define I(a, v) {a, 0x3056, static_cast<uint32_t>(v)}
#define B(a, v) {a, 0x305E, v}
#define H(a, c) {a, 0x305B, static_cast<uint32_t>(c)}
const AdlDefaultRecord ArrayDefault[3] = {I(0x3031, 1), B(0x303E, 1), I(0x3038, 0)};
const AdlDefaultRecord AsisDefault[2] = {I(0x302B, 8), I(0x300C, 1)};
const AdlDefaultRecord BinaryDefault[9] = {B(0x3028, 0), B(0x302C, 0), B(0x302D, 0), I(0x305F, 0), I(0x3041, 31),
                                           I(0x3043, 2), I(0x3044, 0), I(0x3023, 1), B(0x304A, 1)};
const AdlDefaultRecord BitDefault[1] = {I(0x302B, 1)};
const AdlDefaultRecord BitpreDefault[5] = {B(0x303E, 1), I(0x303B, 8), B(0x3040, 0), I(0x3042, 16), B(0x304B, 1)};
const AdlDefaultRecord BooleanDefault[3] = {I(0x3027, 0), B(0x3028, 0), I(0x302B, 8)};
const AdlDefaultRecord CaseDefault[1] = {B(0x303E, 1)};
const AdlDefaultRecord CharDefault[4] = {I(0x3034, 0), I(0x3001, 0), I(0x302B, 1), I(0x300C, 8)};
const AdlDefaultRecord CharpreDefault[7] = {I(0x3034, 0), B(0x303E, 1), I(0x303B, 1), B(0x3040, 0),
                                            I(0x3042, 16), B(0x304B, 1), I(0x300C, 8)};
const AdlDefaultRecord CharsfxDefault[4] = {I(0x3034, 0), B(0x303E, 1), I(0x303B, 1), I(0x300C, 8)};
const AdlDefaultRecord EnumerationDefault[4] = {B(0x3028, 0), I(0x302B, 8), I(0x3023, 1), B(0x304A, 0)};
const AdlDefaultRecord FloatDefault[5] = {B(0x3028, 0), B(0x302C, 0), I(0x305F, 0), I(0x3024, 0), I(0x3043, 2)};
const AdlDefaultRecord PackedDefault[9] = {B(0x302C, 0), B(0x302D, 0), I(0x305F, 0), I(0x3041, 15), I(0x3044, 0),
                                           I(0x3046, 0), H(0x3047, 'D'), H(0x3048, 'C'), B(0x304A, 1)};
const AdlDefaultRecord ZonedDefault[10] = {B(0x302C, 0), B(0x302D, 0), I(0x305F, 0), I(0x3041, 15), I(0x3044, 0),
                                           I(0x3046, 2), H(0x3047, 'D'), H(0x3048, 'C'), B(0x304A, 1),
                                           H(0x3051, 'F')};
#undef I
#undef B
#undef H

}  // extern "C"

namespace adl {

namespace {

struct TypeInfo {
  uint16_t cls;
  const uint16_t* defaulted;
  const uint16_t* optional;
  const AdlDefaultRecord* defaults;
  uint32_t defaultCount;
};

// One row per data type, in the order the built-in defaults are added.
const TypeInfo kTypes[] = {
    {cARRAY, ARRAY_defaulted_attr, ARRAY_optional_attr, ArrayDefault, 3},
    {cASIS, ASIS_defaulted_attr, ASIS_optional_attr, AsisDefault, 2},
    {cBINARY, BINARY_defaulted_attr, BINARY_optional_attr, BinaryDefault, 9},
    {cBIT, BIT_defaulted_attr, BIT_optional_attr, BitDefault, 1},
    {cBITPRE, BITPRE_defaulted_attr, BITPRE_optional_attr, BitpreDefault, 5},
    {cBOOLEAN, BOOLEAN_defaulted_attr, BOOLEAN_optional_attr, BooleanDefault, 3},
    {cCASE, CASE_defaulted_attr, CASE_optional_attr, CaseDefault, 1},
    {cCHAR, CHAR_defaulted_attr, CHAR_optional_attr, CharDefault, 4},
    {cCHARPRE, CHARPRE_defaulted_attr, CHARPRE_optional_attr, CharpreDefault, 7},
    {cCHARSFX, CHARSFX_defaulted_attr, CHARSFX_optional_attr, CharsfxDefault, 4},
    {cENUMERATION, ENUMERATION_defaulted_attr, ENUMERATION_optional_attr, EnumerationDefault, 4},
    {cFLOAT, FLOAT_defaulted_attr, FLOAT_optional_attr, FloatDefault, 5},
    {cPACKED, PACKED_defaulted_attr, PACKED_optional_attr, PackedDefault, 9},
    {cZONED, ZONED_defaulted_attr, ZONED_optional_attr, ZonedDefault, 10},
};

const TypeInfo* typeInfo(uint16_t cls) {
  for (const TypeInfo& t : kTypes)
    if (t.cls == cls) return &t;
  return nullptr;
}

bool inList(const uint16_t* list, uint16_t cls) {
  for (; list && *list; ++list)
    if (*list == cls) return true;
  return false;
}

Node* findSubtype(Node* declare, const Node* name) { return declSubtype(declare, name); }

Node* findConstant(Node* declare, const Node* name) { return declConstant(declare, name); }

// The type at the end of an instance chain (null when one does not resolve).
Node* typeOf(Node* node) {
  for (int guard = 0; node && node->cls == cINSTANCE && guard < 4096; ++guard) {
    Node* sub = node->f[kStructOf];
    if (!sub || sub->cls != cSUBTYPE) return nullptr;
    node = sub->f[kSubOf];
  }
  return node && node->cls == cINSTANCE ? nullptr : node;
}

void checkAllowedAttr(Node** slot, const uint16_t* first, const uint16_t* second, uint16_t owner) {
  while (*slot) {
    Node* a = *slot;
    if (inList(first, a->cls) || inList(second, a->cls)) {
      slot = &a->f[kNext];
      continue;
    }
    printMess(locOf(a), 1453, returnCPKeyw(owner), nullptr);
    *slot = a->f[kNext];
  }
}

// Every field node of a declaration's structure (pre-order), through sequences,
// arrays, CASE alternatives and subtypes' structures.
template <class Visit>
void forEachField(Node* root, Visit visit) {
  std::vector<Node*> work;
  if (root) work.push_back(root);
  while (!work.empty()) {
    Node* n = work.back();
    work.pop_back();
    if (!n) continue;
    visit(n);
    if (n->f[kNext] && n->cls != cDECLARE && n->cls != cSUBTYPE && n->cls != cOTHERWISE) work.push_back(n->f[kNext]);
    switch (n->cls) {
      case cSEQUENCE: case cARRAY: work.push_back(n->f[kStructOf]); break;
      case cCASE: work.push_back(n->f[kCaseWhens]); work.push_back(n->f[kCaseOther]); break;
      case cWHEN: work.push_back(n->f[kWhenThen]); break;
      case cOTHERWISE: work.push_back(n->f[kOthDecl]); break;
      default: break;
    }
  }
}

// Every attribute slot of a declaration: fields, dimensions, defaults, constants.
template <class Visit>
void forEachAttribute(Node* declare, Visit visit) {
  auto chain = [&](Node* first) {
    for (Node* a = first; a; a = a->f[kNext]) visit(a);
  };
  chain(declare->f[kAttrs]);
  for (Node* d = declare->f[kDclDefaults]; d; d = d->f[kNext]) chain(d->f[kAttrs]);
  for (Node* c = declare->f[kDclConstants]; c; c = c->f[kNext]) chain(c->f[kAttrs]);
  auto fields = [&](Node* root) {
    forEachField(root, [&](Node* n) {
      if (n->cls == cWHEN || n->cls == cOTHERWISE) return;
      chain(n->f[kAttrs]);
      if (n->cls == cARRAY)
        for (Node* d = n->f[kArrDims]; d; d = d->f[kNext]) chain(d->f[kAttrs]);
    });
  };
  fields(declare->f[kDclOf]);
  for (Node* s = declare->f[kDclSubtypes]; s; s = s->f[kNext]) fields(s->f[kSubOf]);
}

void resolveConstRef(Node* declare, Node** slot, bool report) {
  Node* v = *slot;
  if (!v || v->cls != cID) return;
  if (Node* c = findConstant(declare, v)) {
    *slot = c;
    return;
  }
  if (report) printMess(locOf(v), 1416, v->text, nullptr);
}

// The constant a constant's definition leads to: its value, else the value of
// its first attribute (null when neither is a constant).
Node* constantStep(Node* at) {
  if (at->f[kCnsValue] && at->f[kCnsValue]->cls == cCNS) return at->f[kCnsValue];
  if (at->f[kAttrs] && at->f[kAttrs]->f[kValue] && at->f[kAttrs]->f[kValue]->cls == cCNS)
    return at->f[kAttrs]->f[kValue];
  return nullptr;
}

// Constants are resolved in chain order, and each resolution gives only the
// constant being resolved a step; so the constant is in a loop exactly when its
// step leads back to it. Where every path ends is kept in a union-find forest
// (a path's end is a constant without a step yet, or the constant that closed a
// loop), which keeps the check linear in the number of constants.
void SemCNSLoop(Node* declare) {
  std::unordered_map<const Node*, uint32_t> position;
  std::vector<uint32_t> parent;
  for (Node* c = declare->f[kDclConstants]; c; c = c->f[kNext])
    if (position.emplace(c, static_cast<uint32_t>(parent.size())).second) parent.push_back(static_cast<uint32_t>(parent.size()));
  auto root = [&](uint32_t i) {
    uint32_t r = i;
    while (parent[r] != r) r = parent[r];
    while (parent[i] != r) {
      uint32_t next = parent[i];
      parent[i] = r;
      i = next;
    }
    return r;
  };
  for (Node* c = declare->f[kDclConstants]; c; c = c->f[kNext]) {
    resolveConstRef(declare, &c->f[kCnsValue], true);
    if (c->f[kAttrs]) resolveConstRef(declare, &c->f[kAttrs]->f[kValue], true);
    uint32_t self = position[c];
    if (parent[self] != self) continue;  // a constant listed twice: already done
    // Constants outside the chain (unnamed ones) are passed through; each has at
    // most one step, so the chain's size bounds the walk.
    Node* target = constantStep(c);
    for (size_t step = 0; target && step <= parent.size() && !position.count(target); ++step)
      target = constantStep(target);
    if (!target || !position.count(target)) continue;
    uint32_t end = root(position[target]);
    if (end == self)
      printMess(locOf(c), 1418, c->f[kName] ? c->f[kName]->text : "", nullptr);
    else
      parent[self] = end;
  }
}

// An instance's subtype name becomes the subtype (null when there is none).
void resolveInstance(Node* declare, Node* n) {
  Node* ref = n->f[kStructOf];
  if (!ref || ref->cls == cSUBTYPE) return;
  Node* sub = findSubtype(declare, ref);
  if (!sub) printMess(locOf(ref), 1417, ref->cls == cID ? ref->text : "", nullptr);
  n->f[kStructOf] = sub;
}

void resolveInstances(Node* declare, Node* root) {
  forEachField(root, [&](Node* n) {
    if (n->cls == cINSTANCE) resolveInstance(declare, n);
  });
}

// A subtype reaches itself through the instances of its structure exactly when
// it has an instance of itself or shares a strongly connected component of the
// instance graph with another subtype; the components come from one iterative
// Tarjan walk, so the check is linear in the subtypes and their instances.
void SemSubLoop(Node* declare) {
  std::vector<Node*> subs;
  std::unordered_map<const Node*, uint32_t> id;
  for (Node* s = declare->f[kDclSubtypes]; s; s = s->f[kNext]) {
    resolveInstances(declare, s->f[kSubOf]);
    if (id.emplace(s, static_cast<uint32_t>(subs.size())).second) subs.push_back(s);
  }
  const size_t n = subs.size();
  std::vector<std::vector<uint32_t>> edges(n);
  std::vector<char> selfLoop(n, 0);
  for (size_t i = 0; i < n; ++i)
    forEachField(subs[i]->f[kSubOf], [&](Node* f) {
      if (f->cls != cINSTANCE || !f->f[kStructOf]) return;
      auto at = id.find(f->f[kStructOf]);
      if (at == id.end()) return;
      if (at->second == i) selfLoop[i] = 1;
      edges[i].push_back(at->second);
    });
  constexpr uint32_t kUnseen = UINT32_MAX;
  std::vector<uint32_t> order(n, kUnseen), low(n, 0), component(n, 0), componentSize;
  std::vector<char> onStack(n, 0);
  std::vector<uint32_t> stack;
  std::vector<std::pair<uint32_t, size_t>> calls;
  uint32_t counter = 0;
  for (uint32_t root = 0; root < n; ++root) {
    if (order[root] != kUnseen) continue;
    auto enter = [&](uint32_t v) {
      order[v] = low[v] = counter++;
      stack.push_back(v);
      onStack[v] = 1;
      calls.push_back({v, 0});
    };
    enter(root);
    while (!calls.empty()) {
      uint32_t u = calls.back().first;
      size_t& e = calls.back().second;
      if (e < edges[u].size()) {
        uint32_t w = edges[u][e++];
        if (order[w] == kUnseen) enter(w);
        else if (onStack[w]) low[u] = std::min(low[u], order[w]);
        continue;
      }
      if (low[u] == order[u]) {
        uint32_t size = 0, c = static_cast<uint32_t>(componentSize.size()), w;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = 0;
          component[w] = c;
          ++size;
        } while (w != u);
        componentSize.push_back(size);
      }
      calls.pop_back();
      if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[u]);
    }
  }
  for (size_t i = 0; i < n; ++i)
    if (selfLoop[i] || componentSize[component[i]] > 1)
      printMess(locOf(subs[i]), 1419, subs[i]->f[kName] ? subs[i]->f[kName]->text : "", nullptr);
}

// Names inside nested structures against the names of the member chains that
// enclose them. A chain is compared with every chain around it; the alternatives
// of a CASE (its WHEN chain and its OTHERWISE) also enclose each other's
// declarations, while the declarations of two alternatives are never compared,
// since only one of them is present in a record. An array stands for its element
// type and an instance for its subtype's structure. Each name is compared once
// with each enclosing chain, through a work list, so deep nesting and long
// chains cost no stack and every chain's names are collected once.
class AmbiguityCheck {
 public:
  explicit AmbiguityCheck(Node* declare) : declare_(declare) {}

  void run(Node* data) {
    if (data) work_.push_back({data, -1, -1});
    while (!work_.empty() && budget_ > 0) {
      Item item = work_.back();
      work_.pop_back();
      visitList(item);
    }
  }

 private:
  struct Link { Node* node; int32_t up; };
  struct Item { Node* list; int32_t scopes; int32_t subtypes; };

  Node* declare_;
  std::vector<Link> scopes_, subtypes_;
  std::vector<Item> work_;
  std::unordered_map<const Node*, std::unordered_set<std::string_view>> names_;
  std::unordered_set<const Node*> reportedArrays_;
  std::set<std::pair<const Node*, const Node*>> compared_;
  int64_t budget_ = int64_t{1} << 24;

  static Node* nameOf(const Node* n) {
    Node* name = n ? n->f[kName] : nullptr;
    return name && name->cls == cID && name->text ? name : nullptr;
  }
  // A WHEN chain follows `next`; an OTHERWISE and a selected declaration stand alone.
  static Node* nextMember(const Node* n) { return n->cls == cOTHERWISE ? nullptr : n->f[kNext]; }

  const std::unordered_set<std::string_view>& namesOf(Node* chain) {
    auto [at, made] = names_.try_emplace(chain);
    if (made)
      for (Node* m = chain; m; m = nextMember(m), --budget_)
        if (Node* name = nameOf(m)) at->second.insert(name->text);
    return at->second;
  }

  int32_t push(std::vector<Link>& links, Node* node, int32_t up) {
    links.push_back({node, up});
    return static_cast<int32_t>(links.size() - 1);
  }

  void compare(Node* name, int32_t scopes) {
    if (!name) return;
    for (int32_t s = scopes; s >= 0 && budget_ > 0; s = scopes_[s].up, --budget_) {
      Node* chain = scopes_[s].node;
      if (namesOf(chain).count(name->text) && compared_.insert({name, chain}).second)
        printMess(locOf(name), 1454, nullptr, nullptr);
    }
  }

  // The structure behind instances; null when a subtype does not resolve or is
  // already being looked through on this path (a subtype loop, reported apart).
  Node* throughInstances(Node* n, int32_t* subtypes) {
    while (n && n->cls == cINSTANCE) {
      resolveInstance(declare_, n);
      Node* sub = n->f[kStructOf];
      if (!sub || sub->cls != cSUBTYPE) return nullptr;
      for (int32_t s = *subtypes; s >= 0; s = subtypes_[s].up, --budget_)
        if (subtypes_[s].node == sub || budget_ <= 0) return nullptr;
      *subtypes = push(subtypes_, sub, *subtypes);
      n = sub->f[kSubOf];
    }
    return n;
  }

  void visitList(const Item& item) {
    int32_t here = push(scopes_, item.list, item.scopes);
    for (Node* m = item.list; m && budget_ > 0; m = nextMember(m), --budget_) {
      if (m->cls == cWHEN || m->cls == cOTHERWISE) {
        Node* decl = m->cls == cWHEN ? m->f[kWhenThen] : m->f[kOthDecl];
        if (!decl) continue;
        compare(nameOf(decl), here);
        work_.push_back({decl, here, item.subtypes});
        continue;
      }
      int32_t subtypes = item.subtypes;
      Node* t = throughInstances(m, &subtypes);
      if (t && t->cls == cARRAY) {
        Node* element = throughInstances(t->f[kStructOf], &subtypes);
        if (element && element->cls == cARRAY) {
          if (reportedArrays_.insert(t).second) printMess(locOf(t) ? locOf(t) : locOf(m), 1462, nullptr, nullptr);
          continue;
        }
        t = element;
      }
      if (!t) continue;
      if (t->cls == cSEQUENCE) {
        for (Node* x = t->f[kStructOf]; x && budget_ > 0; x = x->f[kNext], --budget_) compare(nameOf(x), here);
        if (t->f[kStructOf]) work_.push_back({t->f[kStructOf], here, subtypes});
      } else if (t->cls == cCASE) {
        Node* whens = t->f[kCaseWhens];
        Node* other = t->f[kCaseOther];
        for (Node* w = whens; w && budget_ > 0; w = w->f[kNext], --budget_) compare(nameOf(w), here);
        if (other) compare(nameOf(other), here);
        if (whens) work_.push_back({whens, other ? push(scopes_, other, here) : here, subtypes});
        if (other) work_.push_back({other, whens ? push(scopes_, whens, here) : here, subtypes});
      }
    }
  }
};

void searchAmbiguity(Node* declare) { AmbiguityCheck(declare).run(declare->f[kDclOf]); }

Node* makeDefaultValue(const AdlDefaultRecord& r) {
  switch (r.valueClass) {
    case cLITBOOL: return mkADLLITBOOL(r.value != 0, nullptr);
    case cLITHEX: {
      char digit = static_cast<char>(r.value);
      StringRec* s = mkSTRING(&digit, 1, nullptr);
      return processADLLITHEX(mkADLLITSTR(cLITHEX, s));
    }
    default: return mkADLLITINT(static_cast<int32_t>(r.value), nullptr);
  }
}

Node* lookAttr(Node* chain, uint16_t cls) {
  for (Node* a = chain; a; a = a->f[kNext])
    if (a->cls == cls) return a;
  return nullptr;
}

void delAttr(Node** slot, Node* node) {
  for (; *slot; slot = &(*slot)->f[kNext])
    if (*slot == node) {
      *slot = node->f[kNext];
      return;
    }
}

void AddDataTypeDef(Node* declare, const TypeInfo& t) {
  Node* deflt = nullptr;
  for (Node* d = declare->f[kDclDefaults]; d && !deflt; d = d->f[kNext])
    if (d->f[kDefType] && d->f[kDefType]->value == t.cls) deflt = d;
  if (deflt) {
    for (uint32_t i = 0; i < t.defaultCount; ++i)
      if (!lookAttr(deflt->f[kAttrs], t.defaults[i].attr))
        deflt->f[kAttrs] = addChain(deflt->f[kAttrs], mkATTNOD(makeDefaultValue(t.defaults[i]), t.defaults[i].attr, nullptr));
    return;
  }
  Node* chain = nullptr;
  for (uint32_t i = 0; i < t.defaultCount; ++i) {
    Node* a = mkATTNOD(makeDefaultValue(t.defaults[i]), t.defaults[i].attr, nullptr);
    a->flag = 1;
    chain = addChain(chain, a);
  }
  Node* d = mkNode(cDEFAULT, 20, nullptr);
  d->f[kAttrs] = chain;
  d->f[kDefType] = mkCODPNT(t.cls);
  declare->f[kDclDefaults] = addChain(declare->f[kDclDefaults], d);
}

// DEFAULT CHAR (LENGTH against HIGH/LOW) and DEFAULT PACKED (SGNUNS against
// SGNMNS/SGNPLS) never end with both sides.
void AddADLDefaults(Node* declare) {
  struct Pair { uint16_t type, single, a, b; uint32_t message; };
  static constexpr Pair pairs[] = {{cCHAR, 0x302B, 0x3060, 0x3061, 1483}, {cPACKED, 0x3049, 0x3047, 0x3048, 1470}};
  for (const TypeInfo& t : kTypes) {
    int counter = typeCounterIndex(t.cls);
    if (counter < 0 || count[counter] == 0) continue;
    const Pair* pair = nullptr;
    for (const Pair& p : pairs)
      if (p.type == t.cls) pair = &p;
    Node* deflt = nullptr;
    for (Node* d = declare->f[kDclDefaults]; d && !deflt; d = d->f[kNext])
      if (d->f[kDefType] && d->f[kDefType]->value == t.cls) deflt = d;
    bool ownSingle = false, ownPair = false;
    if (pair && deflt) {
      Node* single = lookAttr(deflt->f[kAttrs], pair->single);
      ownPair = lookAttr(deflt->f[kAttrs], pair->a) || lookAttr(deflt->f[kAttrs], pair->b);
      if (single && ownPair) {
        printMess(locOf(deflt), pair->message, nullptr, nullptr);
        delAttr(&deflt->f[kAttrs], single);
        single = nullptr;
      }
      ownSingle = single != nullptr;
    }
    AddDataTypeDef(declare, t);
    if (pair && deflt) {
      if (ownSingle) {
        if (Node* a = lookAttr(deflt->f[kAttrs], pair->a)) delAttr(&deflt->f[kAttrs], a);
        if (Node* b = lookAttr(deflt->f[kAttrs], pair->b)) delAttr(&deflt->f[kAttrs], b);
      } else if (ownPair) {
        if (Node* s = lookAttr(deflt->f[kAttrs], pair->single)) delAttr(&deflt->f[kAttrs], s);
      }
    }
  }
}

// ---- Attribute values ----

enum : uint32_t {
  kDirect = 0x1, kViaConstant = 0x2, kSimpleField = 0x4, kAggregate = 0x8, kEmptyConstant = 0x20,
  kBitLit = 0x80, kBoolLit = 0x100, kCharLit = 0x200, kEhLit = 0x400, kHexLit = 0x800, kIntLit = 0x1000,
  kFieldNotFound = 0x20
};

uint32_t getDDeclType(Node* field) {
  Node* t = typeOf(field);
  if (!t) return kFieldNotFound;
  switch (t->cls) {
    case cASIS: return 0x2004;
    case cBINARY: return 0x4004;
    case cBIT: return 0x8004;
    case cBITPRE: return 0x10004;
    case cBOOLEAN: return 0x20004;
    case cCHAR: return 0x40004;
    case cCHARPRE: return 0x80004;
    case cCHARSFX: return 0x100004;
    case cENUMERATION: return 0x200004;
    case cFLOAT: return 0x400004;
    case cPACKED: return 0x800004;
    case cZONED: return 0x1000004;
    case cARRAY: return 0x4000008;
    case cCASE: return 0x8000008;
    case cSEQUENCE: return 0x10000008;
    default: return kFieldNotFound;
  }
}

// The nodes a field's definition owns, for searches by identity: attribute
// values and chains, conditions and their operands, WHEN conditions and
// declarations, array dimensions and elements, instance and sequence structures,
// CASE alternatives, OTHERWISE declarations, NOT and length-reference operands,
// and `next` (unless `withNext` is off). Constants, enumeration values, SKIP and
// REJECT statements and literals own nothing searched. Answers false for a class
// whose contents are not known here.
template <class Visit>
bool forEachOwned(Node* n, bool withNext, Visit visit) {
  auto v = [&](Node* child) {
    if (child) visit(child);
  };
  if (isAttribute(n->cls)) {
    v(n->f[kValue]);
  } else if (isSimpleType(n->cls) || n->cls == cENUMERATION || n->cls == cDIMENSION) {
    v(n->f[kAttrs]);
  } else {
    switch (n->cls) {
      case cINSTANCE:
        v(n->f[kAttrs]);
        if (n->f[kStructOf] && n->f[kStructOf]->cls == cSUBTYPE) v(n->f[kStructOf]->f[kSubOf]);
        break;
      case cSEQUENCE: v(n->f[kAttrs]); v(n->f[kStructOf]); break;
      case cARRAY: v(n->f[kAttrs]); v(n->f[kArrDims]); v(n->f[kStructOf]); break;
      case cCASE: v(n->f[kAttrs]); v(n->f[kCaseWhens]); v(n->f[kCaseOther]); break;
      case cWHEN: v(n->f[kWhenCond]); v(n->f[kWhenThen]); break;
      case cOTHERWISE: v(n->f[kOthDecl]); return true;
      case cAND: case cOR: case 0x301D: case 0x301E: case 0x301F: case 0x3020: case 0x3021: case 0x3022:
        v(n->f[kOp1]);
        v(n->f[kOp2]);
        return true;
      case cNOT: case cLENF: v(n->f[kOp1]); return true;
      case cID: case cQLFID: case cCNS: case cENUMVAL: case cSKIPSTMT: case cREJECT:
        if (n->cls == cQLFID || n->cls == cSKIPSTMT) break;
        return true;
      default:
        if (isLiteralText(n->cls) || n->cls == cLITINT || n->cls == cLITBOOL) return true;
        return false;
    }
  }
  if (withNext) v(n->f[kNext]);
  return true;
}

// Whether `node` (by identity) lies in the tree at `root`. A node of a class
// whose contents are not known counts as containing it.
bool searchReference(Node* root, const Node* node) {
  std::vector<Node*> work{root};
  std::unordered_set<const Node*> seen;
  while (!work.empty()) {
    Node* n = work.back();
    work.pop_back();
    if (!n || !seen.insert(n).second) continue;
    if (n == node) return true;
    if (n->cls == cQLFID) continue;  // a qualified name's parts are not references
    if (!forEachOwned(n, true, [&](Node* child) { work.push_back(child); })) return true;
  }
  return false;
}

// Field search by a one-part or qualified name: a name need not mention every
// level, and a first part equal to the declaration's name is dropped. The
// innermost array above the match is kept.
struct FieldSearch {
  std::vector<const char*> parts;
  int matches = 0;
  Node* found = nullptr;
  Node* foundArray = nullptr;
  int budget = 1 << 22;

  void walk(Node* chain, size_t part, int depth, Node* array) {
    for (Node* m = chain; m && budget > 0 && depth < 512; m = m->f[kNext], --budget) {
      if (m->cls == cWHEN || m->cls == cOTHERWISE) {
        walk(m->cls == cWHEN ? m->f[kWhenThen] : m->f[kOthDecl], part, depth + 1, array);
        continue;
      }
      size_t rest = part;
      if (m->f[kName] && m->f[kName]->cls == cID && std::strcmp(m->f[kName]->text, parts[part]) == 0) ++rest;
      if (rest == parts.size()) {
        ++matches;
        found = m;
        foundArray = array;
        continue;
      }
      Node* t = typeOf(m);
      if (!t) continue;
      switch (t->cls) {
        case cARRAY: walk(t->f[kStructOf], rest, depth + 1, t); break;
        case cSEQUENCE: walk(t->f[kStructOf], rest, depth + 1, array); break;
        case cCASE:
          walk(t->f[kCaseWhens], rest, depth + 1, array);
          if (t->f[kCaseOther]) walk(t->f[kCaseOther]->f[kOthDecl], rest, depth + 1, array);
          break;
        default: break;
      }
    }
  }
};

// The answers of every one-part search of a declaration from one walk: a field
// matches a one-part name when no field above it on its path has that name (the
// search stops at a match), so one walk that keeps the names of its path counts
// them all. Used only when that walk stays within the search's own step and
// depth bounds, so every answer equals that of the search.
struct OnePartIndex {
  const Node* owner = nullptr;
  bool usable = false;
  struct Entry { int matches = 0; Node* found = nullptr; Node* array = nullptr; };
  std::unordered_map<std::string_view, Entry> entries;
  std::unordered_map<std::string_view, int> onPath;
  int budget = 1 << 22;
  bool exceeded = false;

  void walk(Node* chain, int depth, Node* array) {
    if (depth >= 512) {
      if (chain) exceeded = true;
      return;
    }
    for (Node* m = chain; m; m = m->f[kNext], --budget) {
      if (budget <= 0) {
        exceeded = true;
        return;
      }
      if (m->cls == cWHEN || m->cls == cOTHERWISE) {
        walk(m->cls == cWHEN ? m->f[kWhenThen] : m->f[kOthDecl], depth + 1, array);
        continue;
      }
      const char* name = m->f[kName] && m->f[kName]->cls == cID ? m->f[kName]->text : nullptr;
      if (name && onPath[name] == 0) {
        Entry& e = entries[name];
        ++e.matches;
        e.found = m;
        e.array = array;
      }
      Node* t = typeOf(m);
      if (!t) continue;
      if (name) ++onPath[name];
      switch (t->cls) {
        case cARRAY: walk(t->f[kStructOf], depth + 1, t); break;
        case cSEQUENCE: walk(t->f[kStructOf], depth + 1, array); break;
        case cCASE:
          walk(t->f[kCaseWhens], depth + 1, array);
          if (t->f[kCaseOther]) walk(t->f[kCaseOther]->f[kOthDecl], depth + 1, array);
          break;
        default: break;
      }
      if (name) --onPath[name];
    }
  }
};

OnePartIndex& onePartIndex() {
  static OnePartIndex index;
  return index;
}

void forgetOnePartIndex() {
  OnePartIndex& index = onePartIndex();
  index.owner = nullptr;
  index.entries.clear();
  index.onPath.clear();
}

const OnePartIndex* onePartIndexOf(Node* declare) {
  OnePartIndex& index = onePartIndex();
  if (index.owner != declare) {
    forgetOnePartIndex();
    index.owner = declare;
    index.budget = 1 << 22;
    index.exceeded = false;
    index.walk(declare->f[kDclOf], 0, nullptr);
    index.usable = !index.exceeded;
    index.onPath.clear();
  }
  return index.usable ? &index : nullptr;
}

Node* searchDDecl(Node* declare, Node* ref, uint32_t* kind, bool report) {
  *kind = kFieldNotFound;
  FieldSearch fs;
  const OnePartIndex* one = nullptr;
  if (ref->cls == cID && ref->text && !(declare->f[kName] && std::strcmp(declare->f[kName]->text, ref->text) == 0))
    one = onePartIndexOf(declare);
  if (one) {
    auto at = one->entries.find(ref->text);
    if (at != one->entries.end()) {
      fs.matches = at->second.matches;
      fs.found = at->second.found;
      fs.foundArray = at->second.array;
    }
  } else if (ref->cls == cID) {
    fs.parts.push_back(ref->text);
  } else {
    for (Node* q = ref; q; q = q->f[kNext]) {
      Node* id = q->f[kQlfIdent];
      if (!id || id->cls != cID) {
        if (report) printMess(locOf(ref), 1460, nullptr, nullptr);
        return nullptr;
      }
      fs.parts.push_back(id->text);
    }
  }
  if (declare->f[kName] && !fs.parts.empty() && std::strcmp(declare->f[kName]->text, fs.parts[0]) == 0)
    fs.parts.erase(fs.parts.begin());
  if (!one && !fs.parts.empty()) fs.walk(declare->f[kDclOf], 0, 0, nullptr);
  if (fs.matches == 0) {
    if (report) printMess(locOf(ref), 1456, nullptr, nullptr);
    return nullptr;
  }
  if (fs.matches > 1) {
    if (report) printMess(locOf(ref), 1457, nullptr, nullptr);
    return nullptr;
  }
  // A field inside an array's element exists once per element: only a reference
  // from within that element says which one.
  if (report && fs.foundArray && !searchReference(fs.foundArray->f[kStructOf], ref)) {
    printMess(locOf(ref), 1506, nullptr, nullptr);
    return nullptr;
  }
  *kind = getDDeclType(fs.found);
  return fs.found;
}

// A length reference to an aggregate must not be needed to find that
// aggregate's own length: the length references inside the aggregate are
// followed through the aggregates they name, and coming back to the first one
// is a loop. A length reference reported once is not followed again.
void checkLenfLoop(Node* declare, Node* start, Node* aggregate) {
  std::vector<Node*> work;
  std::unordered_set<const Node*> seen, aggregates{aggregate};
  forEachOwned(aggregate, false, [&](Node* child) { work.push_back(child); });
  while (!work.empty()) {
    Node* n = work.back();
    work.pop_back();
    if (!n || !seen.insert(n).second) continue;
    if (n->cls == cLENF) {
      if (n == start) {
        start->flag = 1;
        printMess(locOf(start), 1505, nullptr, nullptr);
        return;
      }
      Node* ref = n->f[kOp1];
      if (!n->flag && ref && (ref->cls == cID || ref->cls == cQLFID)) {
        uint32_t kind = 0;
        Node* field = searchDDecl(declare, ref, &kind, false);
        if (field && (kind & kAggregate) && aggregates.insert(field).second)
          forEachOwned(field, false, [&](Node* child) { work.push_back(child); });
      }
      continue;
    }
    forEachOwned(n, true, [&](Node* child) { work.push_back(child); });
  }
}

struct ValueInfo {
  uint32_t kind = 0;
  int64_t number = 0;
  const char* text = nullptr;
  int64_t length = 0;
  Node* field = nullptr;
};

ValueInfo returnAttrValue(Node* declare, Node* v, bool report) {
  ValueInfo info;
  if (v && v->cls == cCNS && v->f[kName]) {
    info.kind |= kViaConstant;
    for (int guard = 0; v && v->cls == cCNS && v->f[kName] && guard < 4096; ++guard) v = v->f[kCnsValue];
    if (!v) {
      info.kind |= kEmptyConstant;
      return info;
    }
  }
  if (v && v->cls == cCNS) {
    for (Node* a = v->f[kAttrs]; a; a = a->f[kNext])
      if (a->cls == cLENGTH && a->f[kValue] && a->f[kValue]->cls == cLITINT) info.length = a->f[kValue]->value;
    v = v->f[kCnsValue];
  }
  if (!v) return info;
  uint32_t direct = (info.kind & kViaConstant) ? 0u : static_cast<uint32_t>(kDirect);
  switch (v->cls) {
    case cLITBIT: info.kind |= kBitLit | direct; info.text = v->text; break;
    case cLITBOOL: info.kind |= kBoolLit | direct; info.number = v->byteValue == 0xF1; break;
    case cLITCHAR:
      info.kind |= kCharLit | direct;
      info.text = v->text;
      if (v->text) info.length = static_cast<int64_t>(std::strlen(v->text));
      break;
    case cLITEH:
      info.kind |= kEhLit | direct;
      info.text = v->text;
      info.length = v->text ? (static_cast<int64_t>(std::strlen(v->text)) + 1) / 2 : 0;
      break;
    case cLITHEX: info.kind |= kHexLit | direct; info.text = v->text; break;
    case cLITINT: info.kind |= kIntLit | direct; info.number = v->value; break;
    case cID: case cQLFID: {
      uint32_t kind = 0;
      info.field = searchDDecl(declare, v, &kind, report);
      info.kind |= kind;
      break;
    }
    default: break;
  }
  return info;
}

struct AttrRule {
  uint16_t cls;
  uint32_t mask;
  int64_t low, high;   // range of an integer value (low > high: no range)
  int hexDigits;       // 0 no hex rule, else the largest digit count (exact when negative)
  int64_t textLimit;   // HELP, NOTE, TITLE
};
constexpr int64_t kNone = 1, kNoneHigh = 0;
constexpr int64_t kMax = 2147483647;
const AttrRule kAttrRules[] = {
    {0x3027, 0x1003, 0, 0, 0, 0},          {0x3032, 0x1805007, 1, kMax, 0, 0},
    {0x305F, 0x1003, 0, 2, 0, 0},          {0x3024, 0x1003, 0, 6, 0, 0},
    {0x3001, 0x1003, 0, 1, 0, 0},          {0x3041, 0x1003, 0, kMax, 0, 0},
    {0x3042, 0x1003, 8, 32, 0, 0},         {0x3043, 0x1003, 2, 10, 0, 0},
    {0x3044, 0x1003, -128, 127, 0, 0},     {0x3023, 0x1003, 0, 1, 0, 0},
    {0x3046, 0x1003, 0, 4, 0, 0},          {0x3038, 0x1003, 0, kMax, 0, 0},
    {0x300C, 0x1003, 1, 16, 0, 0},         {0x3028, 0x103, kNone, kNoneHigh, 0, 0},
    {0x302C, 0x103, kNone, kNoneHigh, 0, 0}, {0x302D, 0x103, kNone, kNoneHigh, 0, 0},
    {0x303E, 0x103, kNone, kNoneHigh, 0, 0}, {0x3040, 0x103, kNone, kNoneHigh, 0, 0},
    {0x304B, 0x103, kNone, kNoneHigh, 0, 0}, {0x304A, 0x103, kNone, kNoneHigh, 0, 0},
    {0x3034, 0x1805007, 0, 65535, 0, 0},   {0x302A, 0x1805007, kNone, kNoneHigh, 0, 0},
    {0x3031, 0x1805007, kNone, kNoneHigh, 0, 0}, {0x3033, 0x1805007, 0, kMax, 0, 0},
    {0x3060, 0x1805007, 1, kMax, 0, 0},    {0x302B, 0x1805007, -1, kMax, 0, 0},
    {0x3061, 0x1805007, 1, kMax, 0, 0},    {0x303B, 0x1805007, 0, kMax, 0, 0},
    {0x3005, 0x603, kNone, kNoneHigh, 0, 32767}, {0x303D, 0x603, kNone, kNoneHigh, 0, 32767},
    {0x3008, 0x603, kNone, kNoneHigh, 0, 255},   {0x3047, 0x803, kNone, kNoneHigh, 8, 0},
    {0x3048, 0x803, kNone, kNoneHigh, 8, 0}, {0x3049, 0x803, kNone, kNoneHigh, 8, 0},
    {0x3051, 0x803, kNone, kNoneHigh, -1, 0},
    {cSKIPSTMT, 0x1003, 0, kMax, 0, 0},
};

// A field whose contents give an attribute's value must hold a whole, real number.
void checkAttrDataType(Node* field, Node* value) {
  if (!field) return;
  int32_t level = 0;
  Node* scale = searchAttrValue(field, 0x3044, &level);
  Node* s = scale ? scale->f[kValue] : nullptr;
  for (int guard = 0; s && s->cls == cCNS && guard < 4096; ++guard) s = s->f[kCnsValue];
  if (!s || s->cls != cLITINT || s->value != 0) printMess(locOf(value), 1458, nullptr, nullptr);
  Node* complex = searchAttrValue(field, 0x302C, &level);
  Node* c = complex ? complex->f[kValue] : nullptr;
  for (int guard = 0; c && c->cls == cCNS && guard < 4096; ++guard) c = c->f[kCnsValue];
  if (c && c->cls == cLITBOOL && c->byteValue == 0xF1) printMess(locOf(value), 1459, nullptr, nullptr);
}

void checkNodeValue(Node* declare, Node* attr, Node* value) {
  const AttrRule* rule = nullptr;
  for (const AttrRule& r : kAttrRules)
    if (r.cls == attr->cls) rule = &r;
  if (!rule) return;
  const char* keyword = returnCPKeyw(attr->cls);
  ValueInfo info = returnAttrValue(declare, value, true);
  if (info.kind & ~rule->mask) {
    if (info.kind & kEmptyConstant) return;
    if ((info.kind & 0x7) & ~rule->mask) printMess(locOf(value), 1448, keyword, nullptr);
    else printMess(locOf(attr), 1451, keyword, nullptr);
    return;
  }
  if (info.kind & kSimpleField) {
    if (attr->flag) {
      printMess(locOf(attr), 1501, nullptr, nullptr);
      return;
    }
    checkAttrDataType(info.field, value);
    return;
  }
  bool bad = false;
  if (info.kind & kIntLit) {
    if (rule->low <= rule->high) bad = info.number < rule->low || info.number > rule->high;
    if (attr->cls == 0x300C) bad = !(info.number == 1 || info.number == 8 || info.number == 16);
    if (attr->cls == 0x3042) bad = !(info.number == 8 || info.number == 16 || info.number == 32);
    if (attr->cls == 0x3043) bad = !(info.number == 2 || info.number == 10);
  }
  if ((info.kind & kHexLit) && rule->hexDigits) {
    int64_t digits = info.text ? static_cast<int64_t>(std::strlen(info.text)) : 0;
    bad = rule->hexDigits < 0 ? digits != -rule->hexDigits : (digits < 1 || digits > rule->hexDigits);
  }
  if (rule->textLimit && info.length > rule->textLimit) {
    printMess(locOf(attr), 1438, keyword, nullptr);
    return;
  }
  if (bad) printMess(locOf(attr), 1452, nullptr, nullptr);
}

constexpr uint32_t kBitOp = 0x1A887, kBoolOp = 0x20117, kCharOp = 0x1C0607, kNumOp = 0x1A05017;
constexpr uint32_t kCondition = 0x20010, kLengthOf = 0x4010;

bool within(uint32_t kind, uint32_t mask) { return (kind & ~mask) == 0; }

// The kind of a condition or operand; conditions are checked on the way.
// Nesting is bounded by the parser's stack.
uint32_t conditionKind(Node* declare, Node** slot) {
  Node* n = *slot;
  if (!n) return 0;
  switch (n->cls) {
    case cAND: case cOR: {
      uint32_t k = conditionKind(declare, &n->f[kOp1]) | conditionKind(declare, &n->f[kOp2]);
      if (!within(k, kBoolOp)) printMess(locOf(n), 1464, nullptr, nullptr);
      return kCondition;
    }
    case cNOT:
      if (!within(conditionKind(declare, &n->f[kOp1]), kBoolOp)) printMess(locOf(n), 1463, nullptr, nullptr);
      return kCondition;
    case 0x301D: case 0x301E: case 0x301F: case 0x3020: case 0x3021: case 0x3022: {
      uint32_t k = conditionKind(declare, &n->f[kOp1]) | conditionKind(declare, &n->f[kOp2]);
      bool equality = n->cls == 0x301D || n->cls == 0x301E;
      bool ok = within(k, kBitOp) || within(k, kBoolOp) || within(k, kNumOp) || (equality && within(k, kCharOp));
      if (!ok) printMess(locOf(n), 1464, nullptr, nullptr);
      return kCondition;
    }
    case cLENF:
      if (!n->flag && n->f[kOp1] && (n->f[kOp1]->cls == cID || n->f[kOp1]->cls == cQLFID)) {
        uint32_t kind = 0;
        Node* field = searchDDecl(declare, n->f[kOp1], &kind, true);
        if (field && (kind & kAggregate)) checkLenfLoop(declare, n, field);
      }
      return kLengthOf;
    case cID:
      resolveConstRef(declare, slot, false);
      return returnAttrValue(declare, *slot, true).kind;
    default:
      return returnAttrValue(declare, n, true).kind;
  }
}

// Attribute values that name constants become references to them; every value
// is then checked against what its attribute takes, and every WHEN condition
// against what its operators take.
void resolveDeclRefs(Node* declare) {
  // The declaration's structure is final from here on; the one-part answers are
  // taken afresh for it.
  forgetOnePartIndex();
  auto conditions = [&](Node* root) {
    forEachField(root, [&](Node* n) {
      if (n->cls != cWHEN || !n->f[kWhenCond]) return;
      if (!within(conditionKind(declare, &n->f[kWhenCond]), kBoolOp)) printMess(locOf(n), 1463, nullptr, nullptr);
    });
  };
  conditions(declare->f[kDclOf]);
  for (Node* sub = declare->f[kDclSubtypes]; sub; sub = sub->f[kNext]) conditions(sub->f[kSubOf]);
  forEachAttribute(declare, [&](Node* a) {
    resolveConstRef(declare, &a->f[kValue], false);
    checkNodeValue(declare, a, a->f[kValue]);
  });
  forEachField(declare->f[kDclOf], [&](Node* n) {
    if (n->cls == cSKIPSTMT) {
      resolveConstRef(declare, &n->f[kSkipNum], false);
      checkNodeValue(declare, n, n->f[kSkipNum]);
    }
  });
  for (Node* c = declare->f[kDclConstants]; c; c = c->f[kNext]) {
    Node* v = c->f[kCnsValue];
    while (v && v->cls == cCNS && v->f[kName] && v != c) v = nullptr;
    Node* lit = c->f[kCnsValue];
    if (lit && lit->cls == cCNS && !lit->f[kName]) lit = lit->f[kCnsValue];
    if (lit && (lit->cls == cLITCHAR || lit->cls == cLITEH)) {
      Node* first = c->f[kAttrs];
      if (first) {
        Node* fv = first->f[kValue];
        if (fv && fv->cls == cLITINT && fv->value == 0) printMess(locOf(first), 1497, nullptr, nullptr);
      } else if (lit->cls == cLITCHAR) {
        c->f[kAttrs] = parseState().dclSystemCcsid;
      }
    }
  }
}

// Subtypes that no instance of the data declaration reaches are dropped.
void removeUnusedSubt(Node* declare) {
  std::vector<Node*> work{declare->f[kDclOf]};
  while (!work.empty()) {
    Node* root = work.back();
    work.pop_back();
    forEachField(root, [&](Node* n) {
      if (n->cls != cINSTANCE) return;
      Node* sub = n->f[kStructOf];
      if (sub && sub->cls == cSUBTYPE && !sub->flag) {
        sub->flag = 1;
        work.push_back(sub->f[kSubOf]);
      }
    });
  }
  forgetDeclIndex();
  Node** slot = &declare->f[kDclSubtypes];
  while (*slot) {
    if (!(*slot)->flag) *slot = (*slot)->f[kNext]; else slot = &(*slot)->f[kNext];
  }
  if (declare->f[kDclSubtypes]) declare->f[kDclSubtypes]->tail = nullptr;
}

}  // namespace

void checkATTNODChain(Node* node) {
  if (!node) return;
  if (node->cls == cDEFAULT) {
    const TypeInfo* t = node->f[kDefType] ? typeInfo(static_cast<uint16_t>(node->f[kDefType]->value)) : nullptr;
    if (t) checkAllowedAttr(&node->f[kAttrs], t->defaulted, nullptr, t->cls);
    return;
  }
  Node* typed = node->cls == cINSTANCE ? typeOf(node) : node;
  if (!typed) return;
  switch (typed->cls) {
    case cDECLARE: checkAllowedAttr(&node->f[kAttrs], DECLARE_attr, nullptr, cDECLARE); return;
    case cINPUT: checkAllowedAttr(&node->f[kAttrs], INPUT_attr, nullptr, cINPUT); return;
    case cOUTPUT: checkAllowedAttr(&node->f[kAttrs], OUTPUT_attr, nullptr, cOUTPUT); return;
    case cDIMENSION: checkAllowedAttr(&node->f[kAttrs], DIMENSION_attr, nullptr, cDIMENSION); return;
    case cSEQUENCE: checkAllowedAttr(&node->f[kAttrs], SEQUENCE_attr, nullptr, cSEQUENCE); return;
    default:
      if (const TypeInfo* t = typeInfo(typed->cls)) checkAllowedAttr(&node->f[kAttrs], t->defaulted, t->optional, t->cls);
      return;
  }
}

void addADLDECLARE(Node* declare, Node* attrs) {
  if (!declare) return;
  declare->f[kAttrs] = attrs;
  bool duplicate = false;
  for (Node* d = firstADLDECLARE; d; d = d->f[kNext])
    if (d == declare || (declare->f[kName] && sameName(d->f[kName], declare->f[kName]))) duplicate = true;
  if (duplicate)
    printMess(locOf(declare), 1429, nullptr, nullptr);
  else
    firstADLDECLARE = addChain(firstADLDECLARE, declare);
  checkATTNODChain(declare);
}

void addADLPLAN(Node* plan) {
  for (Node* p = firstADLPLAN; p; p = p->f[kNext])
    if (p == plan || sameName(p->f[kName], plan->f[kName])) {
      printMess(locOf(plan), 1430, nullptr, nullptr);
      return;
    }
  firstADLPLAN = addChain(firstADLPLAN, plan);
}

void afterDeclare(Node* attrs) {
  Node* declare = currADLDECLARE;
  if (!declare) return;
  int32_t before = yynerrs;
  addADLDECLARE(declare, attrs);
  SemCNSLoop(declare);
  SemSubLoop(declare);
  AddADLDefaults(declare);
  searchAmbiguity(declare);
  if (yynerrs != before) return;
  resolveInstances(declare, declare->f[kDclOf]);
  resolveDeclRefs(declare);
  if (yynerrs != before) return;
  checkRules(declare);
  if (yynerrs != before) return;
  removeUnusedSubt(declare);
}

}  // namespace adl

