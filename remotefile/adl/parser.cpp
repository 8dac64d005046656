// The ADL grammar driver: the classic LALR(1) loop over the generated plain tables,
// with one-token error recovery and the 150-entry stacks, and the actions that
// build the syntax tree.
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "adl_tree.h"
#include "adlgram.h"

extern "C" {
// These C-level names mirror the driver's state for outside readers: runParser stores each token
// and each reduction's value here but does not read them back.
int yychar = 0;
void* yylval = nullptr;
void* yyval = nullptr;
int32_t yyerrflag = 0;
// Set by rule 14 as soon as a declaration opens, so that the rules for its defaults, constants,
// subtypes and fields can attach their nodes while its body is still being parsed.
adl::Node* currADLDECLARE = nullptr;
adl::Node* currADLPLAN = nullptr;
}

namespace adl {

namespace {

// Entry 0 holds the start state, so at most 149 symbols can be stacked. One more reports message
// 1801 and ends the parse with 1.
constexpr int kStackSize = 150;
// Token codes minus this base give the terminal numbers of the tables: token 275 is terminal 19.
constexpr int kTokenBase = 256;

// Rules that stand for a family of productions: how many members each has.
constexpr int familySize(int rule) {
  switch (rule) {
    // Each size equals the number of keywords its rule accepts: 35 is the number of entries in
    // attributeClass, 20 that of keywordValue, 14 that of typeClass and 6 that of operatorClass. A
    // keyword added to the grammar needs its table entry and its count here together.
    case 23: return 14;
    case 44: return 11;
    case 88: return 35;
    case 101: return 20;
    case 132: return 6;
    default: return 1;
  }
}

// Maps a production number of the tables to the rule number that reduceAction switches on.
// Productions 1 to 22 map to themselves, 23 to 36 are all rule 23, and 37 is rule 24.
struct RuleMap {
  // Productions count from 1, so entry 0 stays 0 and matches no case.
  int rule[adlg_productions + 1] = {};
  constexpr RuleMap() {
    int p = 1;
    for (int r = 1; r <= 157; ++r)
      for (int k = 0; k < familySize(r) && p <= adlg_productions; ++k) rule[p++] = r;
  }
};
constexpr RuleMap kRules;
// Holds just when the family sizes add up to the exact number of productions. With fewer or more,
// the last entry would not be 157, and every action after the mismatch would run for the wrong
// production.
static_assert(kRules.rule[adlg_productions] == 157, "the grammar file and the rule families disagree");

// Gives the node class of a type keyword, for a DEFAULT (rule 23) and for a simple field (rule
// 44). Any other token gives 0.
uint16_t typeClass(int token) {
  switch (token) {
    case 275: return cARRAY;   case 276: return cASIS;    case 279: return cBINARY;
    case 280: return cBIT;     case 281: return cBITPRE;  case 283: return cBOOLEAN;
    case 286: return cCASE;    case 288: return cCHAR;    case 289: return cCHARPRE;
    case 290: return cCHARSFX; case 303: return cENUMERATION; case 308: return cFLOAT;
    case 339: return cPACKED;  case 366: return cZONED;
    default: return 0;
  }
}

uint16_t attributeClass(int token) {
  static constexpr struct { int token; uint16_t cls; } table[] = {
      {282, 0x3027}, {284, 0x3028}, {287, 0x3034}, {291, 0x302C}, {293, 0x302D}, {297, 0x302A},
      {298, 0x3031}, {300, 0x3032}, {301, 0x3033}, {307, 0x305F}, {309, 0x3024}, {318, 0x3005},
      {319, 0x3060}, {323, 0x3001}, {325, 0x302B}, {328, 0x3061}, {331, 0x303E}, {332, 0x303B},
      {334, 0x303D}, {341, 0x3040}, {342, 0x3041}, {343, 0x3042}, {344, 0x304B}, {345, 0x3043},
      {349, 0x3044}, {351, 0x3023}, {352, 0x3046}, {353, 0x3047}, {354, 0x3048}, {355, 0x3049},
      {356, 0x304A}, {357, 0x3038}, {361, 0x3008}, {364, 0x300C}, {367, 0x3051}};
  for (const auto& e : table)
    if (e.token == token) return e.cls;
  return 0;
}

// The integer a keyword stands for when it is used as a value. Numbers repeat, as 329 and 348 both
// give 0, so the result does not identify the keyword; a token missing from the table gives 0 as
// well.
int32_t keywordValue(int token) {
  static constexpr struct { int token; int32_t value; } table[] = {
      {329, 0}, {348, 0}, {363, 1}, {305, 2}, {324, 0}, {347, 1}, {296, 0}, {368, 1}, {369, 2}, {317, 3},
      {330, 4}, {313, 0}, {314, 1}, {315, 2}, {310, 3}, {311, 4}, {312, 5}, {316, 6}, {273, 0}, {327, 1}};
  for (const auto& e : table)
    if (e.token == token) return e.value;
  return 0;
}

// The classes do not follow token order: 267 gives 0x3020 while 269 gives 0x301F, so the mapping
// cannot be replaced by an offset.
uint16_t operatorClass(int token) {
  switch (token) {
    case 265: return 0x301D; case 266: return 0x301E; case 267: return 0x3020;
    case 268: return 0x3022; case 269: return 0x301F; case 270: return 0x3021;
    default: return 0;
  }
}

// ---- Builders of statement-level nodes ----

Node* mkField(uint16_t cls, uint16_t length, Node* attrs, const FmtSrcLoc* loc) {
  // The lengths passed in this file amount to 4 bytes plus 4 for each field: 28 for the six fields
  // of an INSTANCE, 32 for the seven of an ARRAY. The name is left unset here and filled in by the
  // rule that sees the label.
  Node* n = mkNode(cls, length, loc);
  n->f[kAttrs] = attrs;
  return n;
}

Node* mkADLINSTANCE(Node* attrs, Node* subtype, const FmtSrcLoc* loc) {
  Node* n = mkField(cINSTANCE, 28, attrs, loc);
  n->f[kStructOf] = subtype;
  return n;
}
// The dimensions come before the element in the argument list, although the element has the lower
// field; both are node pointers, so the compiler will not catch a swap.
Node* mkADLARRAY(Node* attrs, Node* dims, Node* element, const FmtSrcLoc* loc) {
  Node* n = mkField(cARRAY, 32, attrs, loc);
  n->f[kStructOf] = element;
  n->f[kArrDims] = dims;
  return n;
}
Node* mkADLCASE(Node* attrs, Node* whens, Node* otherwise, const FmtSrcLoc* loc) {
  Node* n = mkField(cCASE, 32, attrs, loc);
  n->f[kCaseWhens] = whens;
  n->f[kCaseOther] = otherwise;
  return n;
}
Node* mkADLSEQUENCE(Node* attrs, Node* members, const FmtSrcLoc* loc) {
  Node* n = mkField(cSEQUENCE, 28, attrs, loc);
  n->f[kStructOf] = members;
  return n;
}
Node* mkADLENUMERATION(Node* attrs, Node* values, const FmtSrcLoc* loc) {
  Node* n = mkField(cENUMERATION, 28, attrs, loc);
  n->f[kEnumVals] = values;
  return n;
}

// A copy of a field for the next name of its label list, sharing its children.
Node* copyField(const Node* f) {
  // Attributes, members and dimensions are shared by pointer, so a later change to one of them
  // shows in every field of the label list. The name is not copied; the caller sets it.
  const FmtSrcLoc* loc = f->hasLoc ? &f->loc : nullptr;
  Node* n;
  switch (f->cls) {
    case cINSTANCE: n = mkADLINSTANCE(f->f[kAttrs], f->f[kStructOf], loc); break;
    case cARRAY: n = mkADLARRAY(f->f[kAttrs], f->f[kArrDims], f->f[kStructOf], loc); break;
    case cCASE: n = mkADLCASE(f->f[kAttrs], f->f[kCaseWhens], f->f[kCaseOther], loc); break;
    case cSEQUENCE: n = mkADLSEQUENCE(f->f[kAttrs], f->f[kStructOf], loc); break;
    case cENUMERATION: n = mkADLENUMERATION(f->f[kAttrs], f->f[kEnumVals], loc); break;
    default: n = mkADLTYPE(f->cls, f->f[kAttrs], loc); break;
  }
  return n;
}

// What the duplicate checks need of a chain being built, keyed by its first node:
// the position of every name and enumeration number in it, so that an append
// costs the same however long the chain is.
struct ChainIndex {
  // The keys are views into the nodes' own text, so that text has to outlive the index.
  std::unordered_map<std::string_view, uint32_t> names;
  std::unordered_map<int32_t, uint32_t> values;
  uint32_t size = 0;
  // Must be called once for each member, in chain order. emplace keeps the first entry for a name
  // or number, so a lookup yields the earliest position; members without a name still advance the
  // count.
  void add(const Node* n) {
    if (n->f[kName] && n->f[kName]->cls == cID && n->f[kName]->text) names.emplace(n->f[kName]->text, size);
    if (n->cls == cENUMVAL && n->f[kEnvValue] && n->f[kEnvValue]->cls == cLITINT)
      values.emplace(n->f[kEnvValue]->value, size);
    ++size;
  }
};

// Keyed by the address of a chain's first node. runParser empties the map before each parse, so an
// index left by an earlier tree cannot be taken for that of a new node at the same address.
std::unordered_map<const Node*, ChainIndex>& chainIndexes() {
  static std::unordered_map<const Node*, ChainIndex> indexes;
  return indexes;
}

ChainIndex& chainIndex(Node* chain) {
  // Members already in the chain are indexed on first use. Later calls return the index as it
  // stands, so whoever appends a member also has to add it here. The reference stays valid when
  // other chains are inserted, as unordered_map does not move its elements.
  auto [at, made] = chainIndexes().try_emplace(chain);
  if (made)
    for (Node* m = chain; m; m = m->f[kNext]) at->second.add(m);
  return at->second;
}

// Larger than any position, so a plain comparison of positions treats an absent entry as the last
// one.
constexpr uint32_t kAbsent = UINT32_MAX;

uint32_t namePosition(ChainIndex& index, const Node* name) {
  if (!name || name->cls != cID || !name->text) return kAbsent;
  auto at = index.names.find(name->text);
  return at == index.names.end() ? kAbsent : at->second;
}

// Appends a member when no member of the chain has its name; else reports `message`.
Node* addNamedMember(Node* chain, Node* member, uint32_t message) {
  if (!chain) return member;
  // Fetched before the member is linked: an index built afterwards would already contain it, and
  // the add below would count it twice.
  ChainIndex& index = chainIndex(chain);
  if (member->f[kName] && namePosition(index, member->f[kName]) != kAbsent) {
    printMess(locOf(member->f[kName]), message, nullptr, nullptr);
    return chain;
  }
  index.add(member);
  return addChain(chain, member);
}

// The names of the declaration being built: its constants and subtypes by name,
// and every name used in its data declaration.
struct DeclIndex {
  // The maps describe this declaration alone. Lookups for another one walk its chains instead.
  const Node* owner = nullptr;
  std::unordered_map<std::string_view, Node*> constants, subtypes;
  std::unordered_set<std::string_view> dataNames;
};

DeclIndex& declIndex() {
  static DeclIndex index;
  return index;
}

// With a null owner the index is switched off, since no declaration that is looked up compares
// equal to null.
void resetDeclIndex(const Node* owner) {
  DeclIndex& index = declIndex();
  index.owner = owner;
  index.constants.clear();
  index.subtypes.clear();
  index.dataNames.clear();
}

Node* findByName(Node* chain, const Node* name) {
  for (Node* c = chain; c; c = c->f[kNext])
    if (sameName(c->f[kName], name)) return c;
  return nullptr;
}

Node* indexedName(std::unordered_map<std::string_view, Node*>& map, const Node* name) {
  if (!name || name->cls != cID || !name->text) return nullptr;
  auto at = map.find(name->text);
  return at == map.end() ? nullptr : at->second;
}

template <class Visit>
void forEachIdent(Node* node, Visit visit);

}  // namespace

// Uses the hash index while the declaration is the one being built, otherwise a linear search of
// its constants. Both return null when the name is not there.
Node* declConstant(Node* declare, const Node* name) {
  if (!declare) return nullptr;
  if (declIndex().owner == declare) return indexedName(declIndex().constants, name);
  return findByName(declare->f[kDclConstants], name);
}

Node* declSubtype(Node* declare, const Node* name) {
  if (!declare) return nullptr;
  if (declIndex().owner == declare) return indexedName(declIndex().subtypes, name);
  return findByName(declare->f[kDclSubtypes], name);
}

// Tells whether the name occurs among the data declaration's identifiers, nested fields included,
// and not just at its top level.
bool declDataName(Node* declare, const Node* name) {
  if (!declare || !name || name->cls != cID || !name->text) return false;
  if (declIndex().owner == declare) return declIndex().dataNames.count(name->text) != 0;
  bool found = false;
  // The assignment does two jobs: it records the match and, as the visitor's result, stops the
  // walk at it.
  forEachIdent(declare->f[kDclOf], [&](const Node* id) { return found = sameName(id, name); });
  return found;
}

// After this call the lookups above read the tree itself, also for the declaration that was
// indexed last.
void forgetDeclIndex() { resetDeclIndex(nullptr); }

namespace {

// Appends a field, splitting a label list into one field per name.
Node* addADLDataDecl(Node* chain, Node* field) {
  // Each pass places one name. For a field labelled A, B the first pass links the field as A,
  // makes a copy named B and cuts B off A's list; the second pass links the copy. A duplicate name
  // ends the loop at once, so the labels after it are not added.
  while (field) {
    if (!chain) {
      chain = field;
      chainIndex(chain);
    } else {
      ChainIndex& index = chainIndex(chain);
      if (namePosition(index, field->f[kName]) != kAbsent) {
        printMess(locOf(field->f[kName]), 1428, nullptr, nullptr);
        return chain;
      }
      index.add(field);
      addChain(chain, field);
    }
    Node* label = field->f[kName];
    if (!label || !label->nextName) return chain;
    Node* copy = copyField(field);
    // The rest of the list moves to the copy before the link is cleared; in the other order it
    // would be lost.
    copy->f[kName] = label->nextName;
    label->nextName = nullptr;
    field = copy;
  }
  return chain;
}

// Keeps one attribute of each class: a second one is reported with 1431 and dropped, the first
// stays. `attr` must not be null once the chain has a member.
Node* addATTNOD(Node* chain, Node* attr) {
  if (!chain) return attr;
  for (Node* a = chain; a; a = a->f[kNext])
    if (a->cls == attr->cls) {
      printMess(locOf(attr), 1431, nullptr, nullptr);
      return chain;
    }
  return addChain(chain, attr);
}

// Array attributes and dimension lists can arrive in any order, so they are collected in a pair
// until the ARRAY node is built. The static fallback stands in when allocation fails, so that the
// result is not null.
ArrayAttr* mkARRAYATTR(Node* node) {
  static ArrayAttr fallback;
  auto* pair = static_cast<ArrayAttr*>(allocAligned(sizeof(ArrayAttr), alignof(ArrayAttr)));
  if (!pair) pair = &fallback;
  *pair = ArrayAttr{nullptr, nullptr};
  // Whatever is not a DIMENSION goes to the attributes, a null node included.
  if (node && node->cls == cDIMENSION) pair->dims = node; else pair->attrs = node;
  return pair;
}

ArrayAttr* addARRAYATTR(ArrayAttr* pair, Node* node) {
  if (!pair) return mkARRAYATTR(node);
  if (!node) return pair;
  if (node->cls == cDIMENSION) {
    // One dimension list is allowed; a second is reported and the first is kept.
    if (pair->dims) printMess(locOf(node), 1431, nullptr, nullptr); else pair->dims = node;
    return pair;
  }
  pair->attrs = addATTNOD(pair->attrs, node);
  return pair;
}

// A value whose name or number an earlier value has: the earliest such value
// decides, its name before its number.
Node* addENUMVALUE(Node* chain, Node* value) {
  if (!chain) return value;
  ChainIndex& index = chainIndex(chain);
  uint32_t byName = namePosition(index, value->f[kName]);
  uint32_t byValue = kAbsent;
  if (Node* b = value->f[kEnvValue]; b && b->cls == cLITINT)
    if (auto at = index.values.find(b->value); at != index.values.end()) byValue = at->second;
  // With A=1 and B=2 in the chain, a new B=1 has its name at position 1 and its number at position
  // 0, so the number decides and 1481 is reported. A new A=1 finds both at 0, and the tie goes to
  // the name with 1432.
  if (byName != kAbsent && byName <= byValue) {
    printMess(locOf(value), 1432, nullptr, nullptr);
    return chain;
  }
  if (byValue != kAbsent) {
    printMess(locOf(value), 1481, nullptr, nullptr);
    return chain;
  }
  index.add(value);
  return addChain(chain, value);
}

// Checks every name of a label list against the declaration's own name (1429) and its constants
// (1426). It only reports: the names stay in the list and the field is still built.
void searchDDeclIds(Node* names) {
  Node* d = currADLDECLARE;
  for (Node* n = names; n && d; n = n->nextName) {
    if (sameName(d->f[kName], n)) printMess(locOf(n), 1429, nullptr, nullptr);
    if (declConstant(d, n)) printMess(locOf(n), 1426, nullptr, nullptr);
  }
}

Node* addADLWHEN(Node* chain, Node* when) { return addNamedMember(chain, when, 1428); }

Node* addPLNSTMT(Node* chain, Node* stmt) { return addNamedMember(chain, stmt, 1442); }

void addADLDEFAULT(Node* declare, Node* deflt) {
  // A type can have one default. The code point stored in kDefType is compared, and a second
  // default for it is reported and dropped.
  for (Node* d = declare->f[kDclDefaults]; d; d = d->f[kNext])
    if (d->f[kDefType] && deflt->f[kDefType] && d->f[kDefType]->value == deflt->f[kDefType]->value) {
      printMess(locOf(deflt), 1427, returnCPText(static_cast<uint16_t>(deflt->f[kDefType]->value)), nullptr);
      return;
    }
  declare->f[kDclDefaults] = addChain(declare->f[kDclDefaults], deflt);
}

void addADLCNS(Node* declare, Node* cns) {
  // A constant may not share its name with a data field or another constant. The data names are
  // tested first, so a name found in both gives 1425.
  if (declDataName(declare, cns->f[kName])) {
    printMess(locOf(cns), 1425, nullptr, nullptr);
    return;
  }
  if (declConstant(declare, cns->f[kName])) {
    printMess(locOf(cns), 1426, nullptr, nullptr);
    return;
  }
  declare->f[kDclConstants] = addChain(declare->f[kDclConstants], cns);
  // The index is extended only after the node is linked, which keeps it in step with the chain
  // that declConstant would otherwise search.
  if (declIndex().owner == declare && cns->f[kName] && cns->f[kName]->cls == cID)
    declIndex().constants.emplace(cns->f[kName]->text, cns);
}

void addADLSUBTYPE(Node* declare, Node* sub) {
  // Constants are tested before subtypes, and each clash has its own message. Data names are not
  // consulted here.
  if (declConstant(declare, sub->f[kName])) {
    printMess(locOf(sub), 1426, nullptr, nullptr);
    return;
  }
  if (declSubtype(declare, sub->f[kName])) {
    printMess(locOf(sub), 1425, nullptr, nullptr);
    return;
  }
  declare->f[kDclSubtypes] = addChain(declare->f[kDclSubtypes], sub);
  if (declIndex().owner == declare && sub->f[kName] && sub->f[kName]->cls == cID)
    declIndex().subtypes.emplace(sub->f[kName]->text, sub);
}

// Appends fields to the declaration's data declaration; the names they bring
// join the declaration's index.
void addDeclFields(Node* declare, Node* fields) {
  // The end of the chain is noted before the append, because it is the one mark that separates the
  // new fields from the old. `tail` is a starting point and the loop steps on to the real end.
  Node* chain = declare->f[kDclOf];
  Node* last = chain ? (chain->tail ? chain->tail : chain) : nullptr;
  while (last && last->f[kNext]) last = last->f[kNext];
  declare->f[kDclOf] = addADLDataDecl(chain, fields);
  // When the declaration had no fields yet, the whole chain is new.
  Node* added = last ? last->f[kNext] : declare->f[kDclOf];
  if (declIndex().owner != declare) return;
  // Starting at the first new field, the walk follows `next` and so covers them all without
  // indexing the older fields again. The visitor answers false to keep going.
  forEachIdent(added, [&](const Node* id) {
    if (id->text) declIndex().dataNames.insert(id->text);
    return false;
  });
}

// Every identifier of a declaration tree's names, depth first, until `visit`
// answers true; iterative over `next`
// chains with an explicit stack so that long chains cannot exhaust the stack.
template <class Visit>
void forEachIdent(Node* node, Visit visit) {
  std::vector<Node*> work;
  if (node) work.push_back(node);
  while (!work.empty()) {
    Node* n = work.back();
    work.pop_back();
    if (!n) continue;
    auto push = [&](int i) {
      if (n->f[i]) work.push_back(n->f[i]);
    };
    // The work list is last in, first out: `next` is pushed first and so visited last, after the
    // node's own name and children. The cases choose what counts as a data name: an INSTANCE adds
    // its name but not its subtype, an ENUMERATION its name but not its values.
    switch (n->cls) {
      case cDECLARE: push(kDclOf); break;
      case cID:
        if (visit(n)) return;
        break;
      case cINSTANCE: case cENUMERATION: push(kNext); push(kName); break;
      case cARRAY: case cSEQUENCE: push(kNext); push(kName); push(kStructOf); break;
      case cCASE: push(kNext); push(kName); push(kCaseWhens); push(kCaseOther); break;
      case cWHEN: push(kNext); push(kName); push(kWhenThen); break;
      case cOTHERWISE: push(kName); push(kOthDecl); break;
      case cSKIPSTMT: push(kNext); break;
      case cREJECT: push(kName); break;
      case cQLFID: push(kNext); push(kQlfIdent); break;
      default:
        if (isSimpleType(n->cls)) {
          push(kNext);
          push(kName);
        }
        break;
    }
  }
}

// ---- The driver ----

struct Stacks {
  // Both arrays share one index: value[i] belongs to the symbol whose shift or goto led into
  // state[i].
  int state[kStackSize];
  void* value[kStackSize];
};

}  // namespace

// One set of hooks for the whole process. An unset hook leaves the default behaviour: tokens come
// from scanToken and the actions run.
ParserHooks& parserHooks() {
  static ParserHooks hooks;
  return hooks;
}

namespace {

void syntaxError() {
  if (parserHooks().syntaxError) parserHooks().syntaxError();
  printMess(pCurrSrcLoc, 1436, nullptr, nullptr);
  ++yynerrs;
}

}  // namespace

// The action of production p; `v` points at $1 (v[0]) .. $n, `first` is the
// token shifted first (for the families).
void* reduceAction(int p, void** v, int len, int first) {
  // The default value of a rule is that of its first symbol; an empty rule yields null. Rules
  // without a case below rely on this to pass a node upwards.
  void* result = len > 0 ? v[0] : nullptr;
  // The casts are unchecked. Which of the three fits a position is decided by the grammar: nodes
  // for nonterminals that build them, source locations for keywords and operators, string records
  // for text tokens.
  auto N = [&](int i) { return static_cast<Node*>(v[i - 1]); };
  auto L = [&](int i) { return static_cast<const FmtSrcLoc*>(v[i - 1]); };
  auto S = [&](int i) { return static_cast<StringRec*>(v[i - 1]); };
  switch (kRules.rule[p]) {
    case 6: lEnumVal = 0; break;
    case 7: result = nullptr; break;
    case 10: {
      // Labels are linked through nextName, not through `next`, since they all belong to one field
      // until addADLDataDecl splits them. A null $1 lets the list start with $2.
      Node* head = N(1);
      Node* last = head;
      for (int guard = 0; last && last->nextName && guard < 1 << 24; ++guard) last = last->nextName;
      if (last) last->nextName = N(2); else head = N(2);
      result = head;
      break;
    }
    case 13: afterDeclare(N(4)); break;
    case 14: {
      // The DECLARE keyword's location is the value just below this empty rule.
      currADLDECLARE = mkNode(cDECLARE, 32, static_cast<const FmtSrcLoc*>(v[-1]));
      // This rule is empty, so v[0] lies above the stack top; the name is found two entries below
      // it, under the keyword.
      currADLDECLARE->f[kName] = static_cast<Node*>(v[-2]);
      // The index has to belong to the new declaration before its first constant, subtype or field
      // is reduced, or their names would not be recorded.
      resetDeclIndex(currADLDECLARE);
      std::memset(count, 0, sizeof count);
      result = currADLDECLARE;
      break;
    }
    case 17: printMess(pCurrSrcLoc, 1439, returnCPKeyw(cDECLARE), nullptr); result = nullptr; break;
    case 18: if (currADLDECLARE) addADLDEFAULT(currADLDECLARE, N(1)); break;
    case 19: if (currADLDECLARE) addADLCNS(currADLDECLARE, N(1)); break;
    case 20: if (currADLDECLARE) addADLSUBTYPE(currADLDECLARE, N(1)); break;
    case 21:
      if (currADLDECLARE) addDeclFields(currADLDECLARE, N(1));
      break;
    case 22: {
      Node* d = N(3);
      d->f[kName] = N(1);
      if (L(2)) { d->loc = *L(2); d->hasLoc = true; }
      result = d;
      break;
    }
    case 23: {
      Node* d = mkNode(cDEFAULT, 20, L(1));
      d->f[kAttrs] = N(2);
      d->f[kDefType] = mkCODPNT(typeClass(first));
      for (Node* a = N(2); a; a = a->f[kNext]) a->flag = 1;
      checkATTNODChain(d);
      result = d;
      break;
    }
    case 24: result = mkADLCNS(N(1), nullptr, N(4)); break;
    case 27: {
      Node* s = mkNode(cSUBTYPE, 20, nullptr);
      s->f[kName] = N(1);
      s->f[kSubOf] = N(5);
      result = s;
      break;
    }
    // The whole label list is hung on the field at once; only the first name is reachable through
    // kName until the field is added to a chain.
    case 33: case 34: searchDDeclIds(N(1)); N(2)->f[kName] = N(1); result = N(2); break;
    case 37: case 38: searchDDeclIds(N(1)); N(3)->f[kName] = N(1); result = N(3); break;
    case 44: result = mkADLTYPE(typeClass(first), N(2), L(1)); break;
    case 45: result = mkADLENUMERATION(N(2), N(4), L(1)); break;
    case 47: result = addENUMVALUE(N(1), N(3)); break;
    case 48: {
      Node* e = mkNode(cENUMVAL, 20, nullptr);
      e->f[kName] = N(1);
      e->f[kEnvValue] = N(2);
      result = e;
      break;
    }
    // A value without a number takes the running counter, and an explicit number moves the counter
    // past itself: none, 5, none gives 0, 5, 6 when counting starts at 0.
    case 49: result = mkADLLITINT(lEnumVal++, nullptr); break;
    case 50: lEnumVal = N(2)->value + 1; result = N(2); break;
    case 51: result = mkADLINSTANCE(N(2), N(1), locOf(N(1))); break;
    case 52: result = mkADLARRAY(nullptr, nullptr, N(3), L(1)); break;
    case 53: {
      auto* pair = static_cast<ArrayAttr*>(v[1]);
      result = mkADLARRAY(pair ? pair->attrs : nullptr, pair ? pair->dims : nullptr, N(4), L(1));
      break;
    }
    case 54: result = mkARRAYATTR(N(1)); break;
    case 55: result = addARRAYATTR(static_cast<ArrayAttr*>(v[0]), N(2)); break;
    case 56: case 87:
      printMess(pCurrSrcLoc, 1437, kRules.rule[p] == 56 ? "ARRAY" : "", currentTokenText());
      result = nullptr;
      break;
    case 61: result = mkADLCASE(N(2), N(4), nullptr, L(1)); break;
    case 62: result = mkADLCASE(N(2), N(4), N(5), L(1)); break;
    case 63: {
      Node* c = mkADLCASE(N(2), N(4), N(7), L(1));
      // The label before OTHERWISE must differ from the declaration, from its constants and from
      // each WHEN of the same CASE. The WHEN chain is walked here because OTHERWISE is not a
      // member of it and so escapes the check in addADLWHEN.
      searchDDeclIds(N(5));
      for (Node* w = N(4); w; w = w->f[kNext])
        if (sameName(w->f[kName], N(5))) printMess(locOf(N(5)), 1428, nullptr, nullptr);
      if (N(7)) N(7)->f[kName] = N(5);
      result = c;
      break;
    }
    case 65: result = addADLWHEN(N(1), N(2)); break;
    case 66: {
      searchDDeclIds(N(1));
      Node* w = mkNode(cWHEN, 24, L(2));
      w->f[kName] = N(1);
      w->f[kWhenCond] = N(3);
      w->f[kWhenThen] = N(4);
      result = w;
      break;
    }
    case 67: result = nullptr; break;
    case 68: case 69: case 70: result = N(2); break;
    case 71: case 72: case 73: case 74: {
      Node* o = mkNode(cOTHERWISE, 20, L(1));
      // Rule 71 has no declaration behind the keyword, so its field is null; the other three take
      // it from $2.
      o->f[kOthDecl] = kRules.rule[p] == 71 ? nullptr : N(2);
      result = o;
      break;
    }
    case 75: {
      Node* r = mkNode(cREJECT, 16, L(2));
      r->f[kName] = N(1);
      result = r;
      break;
    }
    case 76: {
      Node* s = mkNode(cSKIPSTMT, 24, L(2));
      s->f[kName] = N(1);
      s->f[kSkipNum] = N(4);
      result = s;
      break;
    }
    case 77: result = mkADLSEQUENCE(N(2), N(4), L(1)); break;
    // Even a single field goes through addADLDataDecl, because its label may be a list that has to
    // be split.
    case 78: result = addADLDataDecl(nullptr, N(1)); break;
    case 79: result = addADLDataDecl(N(1), N(2)); break;
    case 80: printMess(pCurrSrcLoc, 1461, currentTokenText(), nullptr); result = nullptr; break;
    case 86: result = addATTNOD(N(1), N(2)); break;
    case 88: result = mkATTNOD(N(3), attributeClass(first), L(1)); break;
    case 89: {
      Node* d = N(3);
      if (d && L(1)) { d->loc = *L(1); d->hasLoc = true; }
      result = d;
      break;
    }
    case 90: {
      Node* d = mkNode(cDIMENSION, 16, nullptr);
      d->f[kAttrs] = N(1);
      checkATTNODChain(d);
      result = d;
      break;
    }
    case 91: {
      Node* d = mkNode(cDIMENSION, 16, nullptr);
      d->f[kAttrs] = N(3);
      checkATTNODChain(d);
      result = addChain(N(1), d);
      break;
    }
    case 94: result = mkADLLITINT(-1, L(1)); break;
    case 96: result = processADLLITBIT(N(1)); break;
    case 98: result = processADLLITHEX(N(1)); break;
    case 100: case 102: {
      // Rule 100 still has to convert its literal, while $1 of rule 102 is already a node.
      Node* lit = kRules.rule[p] == 100 ? processADLLITEH(N(1)) : N(1);
      Node* ccsid = mkATTNOD(N(4), cCCSID, L(2));
      ccsid->flag = 1;
      // A character literal is already an unnamed constant: the CCSID goes to it.
      if (lit->cls == cCNS) {
        lit->f[kAttrs] = ccsid;
        result = lit;
      } else {
        result = mkADLCNS(nullptr, ccsid, lit);
      }
      break;
    }
    case 101: result = mkADLLITINT(keywordValue(first), L(1)); break;
    // A bare character literal is wrapped in an unnamed constant, so that a CCSID can be attached
    // to it later without another wrapper.
    case 103: result = mkADLCNS(nullptr, nullptr, N(1)); break;
    case 104: result = mkADLLITSTR(cLITCHAR, S(1)); break;
    case 105: case 110: case 112: result = concatLitStr(N(1), S(2)); break;
    case 106: {
      Node* n = N(2);
      // The negation is done in unsigned arithmetic, where it is defined for every bit pattern: 5
      // becomes -5, and the pattern 0x80000000 stays the smallest 32-bit integer instead of
      // overflowing.
      n->value = static_cast<int32_t>(0u - static_cast<uint32_t>(n->value));
      n->maxlen = 0;
      result = n;
      break;
    }
    case 107: case 108: {
      Node* n = kRules.rule[p] == 107 ? N(1) : N(2);
      // A literal with maxlen set is accepted behind a minus sign, where rule 106 clears the mark
      // silently, but reported here with 1498.
      if (n->maxlen) printMess(locOf(n), 1498, nullptr, nullptr);
      n->maxlen = 0;
      result = n;
      break;
    }
    case 109: result = mkADLLITSTR(cLITBIT, S(1)); break;
    case 111: result = mkADLLITSTR(cLITHEX, S(1)); break;
    case 113: result = mkADLLITBOOL(true, L(1)); break;
    case 114: result = mkADLLITBOOL(false, L(1)); break;
    case 117: case 118: case 121: case 122: result = mkADLQLFID(N(1), N(2)); break;
    case 119: case 120: result = mkADLQLFID(nullptr, N(1)); break;
    case 124: result = mkCOLLECTION(cOR, N(1), N(3), L(2)); break;
    case 126: result = mkCOLLECTION(cAND, N(1), N(3), L(2)); break;
    case 127: {
      Node* n = mkNode(cNOT, 8, L(1));
      n->f[kOp1] = N(2);
      result = n;
      break;
    }
    // The value is the middle symbol, so the default of $1 does not fit.
    case 131: result = v[1]; break;
    case 132: {
      // The operator is the second symbol: its class comes from its token.
      result = mkCOLLECTION(operatorClass(first), N(1), N(3), L(2));
      break;
    }
    case 135: case 136: {
      Node* n = mkNode(cLENF, 8, L(1));
      n->f[0] = N(3);
      result = n;
      break;
    }
    case 137: {
      Node* plan = mkNode(cPLAN, 24, nullptr);
      plan->f[kName] = N(1);
      plan->f[kPlnParams] = N(5);
      plan->f[kPlnStmts] = N(8);
      // At most 255 input and 255 output parameters: the 256th of a kind is reported once.
      int inputs = 0, outputs = 0;
      for (Node* q = N(5); q; q = q->f[kNext]) {
        // Whatever is not an OUTPUT counts as input. Testing for equality with 256 keeps the 257th
        // and later ones quiet.
        int& n = q->cls == cOUTPUT ? outputs : inputs;
        if (++n == 256) printMess(locOf(q), 1502, q->cls == cOUTPUT ? "output" : "input", nullptr);
      }
      currADLPLAN = plan;
      addADLPLAN(plan);
      afterPlan(plan);
      break;
    }
    case 139: result = addPLANPARAM(N(1), N(3)); break;
    case 140: printMess(pCurrSrcLoc, 1440, currentTokenText(), nullptr); result = nullptr; break;
    case 141: case 142: case 143: {
      bool output = kRules.rule[p] == 143;
      Node* n = mkNode(output ? cOUTPUT : cINPUT, 16, nullptr);
      n->f[kName] = N(1);
      // Rule 141 gives a parameter without attributes, so $4 is read just for the two longer
      // forms.
      n->f[kAttrs] = kRules.rule[p] == 141 ? nullptr : N(4);
      checkATTNODChain(n);
      result = n;
      break;
    }
    case 145: result = addPLNSTMT(N(1), N(2)); break;
    case 146: printMess(pCurrSrcLoc, 1439, returnCPKeyw(cPLAN), nullptr); result = nullptr; break;
    case 147: case 148: N(3)->f[kName] = N(1); result = N(3); break;
    case 151: {
      Node* a = mkNode(cASSIGN, 24, L(2));
      a->f[kAsgTarget] = N(1);
      a->f[kAsgSource] = N(3);
      result = a;
      break;
    }
    case 152: case 153: {
      Node* a = mkNode(cASSIGN, 24, L(3));
      // The target arrives as two symbols and is joined into one qualified name, which moves the
      // operator's location to $3 and the source to $4.
      a->f[kAsgTarget] = mkADLQLFID(N(1), N(2));
      a->f[kAsgSource] = N(4);
      result = a;
      break;
    }
    case 154: {
      Node* c = mkNode(cCALL, 24, L(1));
      c->f[kCallProg] = N(2);
      c->f[kCallArgs] = N(4);
      result = c;
      break;
    }
    case 156: result = addChain(N(1), N(3)); break;
    case 157: {
      Node* a = mkNode(cARGUMENT, 12, nullptr);
      a->f[kArgValue] = N(1);
      result = a;
      break;
    }
    default: break;
  }
  return result;
}

// Returns 0 when the input is accepted and 1 when a stack is full or recovery fails. Errors that
// were recovered from do not change the result; they show in yynerrs.
int runParser() {
  chainIndexes().clear();
  resetDeclIndex(nullptr);
  Stacks st;
  int top = 0;
  st.state[0] = 0;
  st.value[0] = nullptr;
  int lookahead = -1;  // terminal number, -1 when none is read
  // The exported yylval and yychar are only mirrors: another parser loaded into
  // the process may own those names, so the driver keeps its own copies.
  void* lookValue = nullptr;
  // Set to 3 by an error and lowered by each token shifted. New errors are reported only at 0, so
  // one mistake does not cause a run of messages.
  int errflag = 0;
  yychar = -1;
  for (;;) {
    int s = st.state[top];
    int act;
    // A state with a default reduction reduces without reading a token, so its action runs before
    // the scanner moves on.
    if (adlg_default[s] != 0) {
      act = -adlg_default[s];
    } else {
      if (lookahead < 0) {
        void* value = nullptr;
        int token = parserHooks().next ? parserHooks().next(&value) : scanToken(&value);
        yychar = token;
        yylval = value;
        lookValue = value;
        lookahead = token == 0 ? adlg_eof : token - kTokenBase;
        // Codes outside the table's range, and the error terminal itself, are treated as end of
        // input; otherwise they would index outside the row or imitate a recovery.
        if (lookahead < 1 || lookahead > adlg_terminals || lookahead == adlg_error) lookahead = adlg_eof;
      }
      act = adlg_action[s][lookahead - 1];
    }
    if (act == adlg_accept) return 0;
    if (act > 0) {
      if (top + 1 >= kStackSize) {
        printMess(pCurrSrcLoc, 1801, nullptr, nullptr);
        return 1;
      }
      // A positive entry is the target state plus one, which keeps 0 free to mean an error: entry
      // 8 goes to state 7.
      st.state[++top] = act - 1;
      st.value[top] = lookValue;
      lookahead = -1;
      if (errflag > 0) --errflag;
      continue;
    }
    if (act < 0) {
      int p = -act;
      int len = adlg_length[p];
      // The symbol that leads into a state identifies the keyword that began the production, which
      // is how members of one family are told apart. It is a token code only when $1 is a
      // terminal; an empty production gives 0.
      int first = len > 0 ? adlg_access[st.state[top - len + 1]] + kTokenBase : 0;
      // Family rule 132's member is told by its second symbol, the operator.
      if (kRules.rule[p] == 132) first = adlg_access[st.state[top - 1]] + kTokenBase;
      // The hook receives the production number of the tables, not the rule number.
      if (parserHooks().reduced) parserHooks().reduced(p);
      // With skipActions set the grammar is still followed in full, but no node is built and every
      // reduction stacks null.
      void* result = parserHooks().skipActions ? nullptr : reduceAction(p, &st.value[top - len + 1], len, first);
      yyval = result;
      // The right-hand side is popped first: the goto is looked up from the state uncovered
      // beneath it.
      top -= len;
      int g = adlg_goto[st.state[top]][adlg_lhs[p] - adlg_first_nonterminal];
      if (g < 0) return 1;
      // An empty production pops nothing and still pushes, so a reduction can fill the stack as a
      // shift can.
      if (top + 1 >= kStackSize) {
        printMess(pCurrSrcLoc, 1801, nullptr, nullptr);
        return 1;
      }
      st.state[++top] = g;
      st.value[top] = result;
      continue;
    }
    // A syntax error.
    if (errflag == 0) syntaxError();
    if (errflag < 3) {
      errflag = 3;
      for (;;) {
        // States are dropped until one can shift the error terminal, which then takes the place of
        // everything popped. If even the bottom state cannot, the parse fails.
        int shift = adlg_action[st.state[top]][adlg_error - 1];
        if (shift > 0) {
          if (top + 1 >= kStackSize) {
            printMess(pCurrSrcLoc, 1801, nullptr, nullptr);
            return 1;
          }
          st.state[++top] = shift - 1;
          st.value[top] = nullptr;
          break;
        }
        if (top == 0) return 1;
        --top;
      }
    } else {
      // A count of 3 means that no token has been shifted since the last error, so the offending
      // one is discarded and the next is tried. End of input cannot be skipped, and giving up
      // there prevents an endless loop.
      if (lookahead == adlg_eof) return 1;
      lookahead = -1;
    }
  }
}

}  // namespace adl

extern "C" {

// Protected visibility binds calls from within this library to this definition even if another
// loaded module exports the same name. It reads the scanner directly, without the token hook that
// runParser consults.
__attribute__((visibility("protected"))) int yylex(void) {
  void* value = nullptr;
  int token = adl::scanToken(&value);
  yylval = value;
  return token;
}

__attribute__((visibility("protected"))) int yyparse(void) { return adl::runParser(); }

}  // extern "C"
