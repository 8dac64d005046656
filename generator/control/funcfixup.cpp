/*
 * Works out which generated names stand for a function's parameters and local storage, and keeps
 * them in a hash table from source name to generated name. A processor sizes its table from the
 * function's part, then enters the parameters, the local storage and the return item, in that
 * order. An instance made for a call can take its parameter shapes from the arguments, while local
 * storage is built once and shared by later instances. Made records and definitions belong to one
 * run-wide state, so pointers to them end with its reset. The functions at the end turn generated
 * names back into the user's and write argument shapes as text signatures.
 */
#include "funcfixup.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>

#include "YRBAYZ40.h"
#include "appl.h"
#include "condition.h"
#include "items.h"
#include "module.h"
#include "parts.h"
#include "statement.h"

ModuleSlot modYRBCLFFP("YRBCLFFP", "J5");

namespace {
AString text(const char* p) { return AString(p ? p : ""); }

// Kinds and flag bits of the stored parameters and storage entries come first, then the kinds
// given to Tvl_NameRef and the values written into made records.
constexpr uint8_t kParmRecord = 1;
constexpr uint8_t kStorageItem = 1, kStorageRecord = 2;
constexpr uint8_t kNonShared = 0x01, kMapItem = 0x02, kSqlItem = 0x04;
constexpr uint8_t kRefRecord = 1, kRefItem = 3, kRefMapItem = 4, kRefSqlItem = 5;
constexpr uint8_t kWorkingStorage = 3;
constexpr uint8_t kMadeFieldLevel = 5;

// The cast checks nothing, so the member handed in must be one whose part is an ExpandedFun.
const ExpandedFun* partOf(const YrbStmtBlockMemberDefinition* m) {
  return m ? static_cast<const ExpandedFun*>(m->member.part) : nullptr;
}
AString memberName(const YrbStmtBlockMemberDefinition* m) { return text(m ? m->member.name : nullptr); }

// One bucket per parameter and storage record, at least one.
uint32_t tableSize(const YrbStmtBlockMemberDefinition* m) {
  // The count has to cover every name the build enters, because insertString refuses a full table
  // instead of growing it. Three parameters and two storage entries give five buckets.
  const ExpandedFun* part = partOf(m);
  if (!part) return 1;
  const AString member = memberName(m);
  checkChain(part->parms.get(), modYRBCLFFP, member);
  checkChain(part->storage.get(), modYRBCLFFP, member);
  uint32_t n = 0;
  forEachInChain(part->parms.get(), modYRBCLFFP, member, [&](const FunParm*) { ++n; });
  forEachInChain(part->storage.get(), modYRBCLFFP, member, [&](const FunStorage*) { ++n; });
  // Zero buckets would make the hash divide by zero.
  return n ? n : 1;
}

// The pointer leads into the run-wide list and holds until FunctionState::reset clears it, so that
// list must be a container whose elements stay in place while it grows.
const ItemDefinition* madeDefinition(uint16_t bytes, uint8_t type, uint8_t decimals) {
  ItemDefinition d{};
  d.bytes = bytes;
  d.type = type;
  d.decimals = decimals;
  return &functionState().madeDefinitions.emplace_back(d);
}

// The argument's shape as an item description.
const ItemDefinition* definitionOf(const Stmt_SimpleOperand* operand) {
  // An argument without a symbol still gets a definition, with type, length and decimals all zero,
  // so callers need no null test.
  const Tvl_Symbol* s = operand ? operand->symbol : nullptr;
  if (!s) return madeDefinition(0, 0, 0);
  return madeDefinition(static_cast<uint16_t>(s->bytes()), s->dataType(), static_cast<uint8_t>(s->decimals()));
}

// Indexed by data type: 0 gives "B", 7 gives "P" and 8 gives "PF". The array's size is also the
// limit for the types that takesArgumentShape accepts, so adding a letter widens that test too.
const char* const kTypeLetters[] = {"B", "C", "D", "H", "M", "N", "NC", "P", "PF"};
}  // namespace

// ---- the table ------------------------------------------------------------------

FuncFixUpTable::FuncFixUpTable(uint32_t size) : buckets_(size ? size : 1, nullptr), checks_(buckets_.size(), 0) {}

FuncFixUpTable::~FuncFixUpTable() { clear(); }

// Adds up the bytes and takes the remainder. With five buckets "AB" is 65 + 66 = 131 and starts at
// bucket 1, and "BA" starts there as well; such clashes are settled by probing onwards.
uint32_t FuncFixUpTable::hash(const AString& name, size_t size) const {
  size_t sum = 0;
  for (unsigned char c : name.str()) sum += c;
  return static_cast<uint32_t>(sum % size);
}

// Folds the 64-bit hash into 32 bits. Zero marks an empty bucket in checks_, so a name that folds
// to zero gets 1 instead.
uint32_t FuncFixUpTable::checkOf(const AString& name) {
  const uint64_t h = nameHash(name.str());
  const auto check = static_cast<uint32_t>(h ^ (h >> 32));
  return check ? check : 1;
}

namespace {
// The first index in [from, to) whose check value is `value`, else `to`. Eight
// values are compared at a time, in a form the compiler does in vector registers.
size_t firstCheck(const std::vector<uint32_t>& checks, size_t from, size_t to, uint32_t value) {
  const uint32_t* c = checks.data();
  size_t i = from;
  for (; i + 8 <= to; i += 8) {
    unsigned hits = 0;
    // Bit k is set when value k of the eight matches, so the lowest set bit is the earliest match:
    // hits at places 3 and 5 give binary 101000, and three trailing zeros lead to i + 3.
    for (unsigned k = 0; k < 8; ++k) hits |= static_cast<unsigned>(c[i + k] == value) << k;
    if (hits) return i + static_cast<size_t>(std::countr_zero(hits));
  }
  // Takes the up to seven values left over when the range is no multiple of eight.
  for (; i < to; ++i)
    if (c[i] == value) return i;
  return to;
}
}  // namespace

// Returns the bucket's index, or the bucket count when the name is absent. The search does not
// stop at an empty bucket, which lets remove empty one without moving the entries behind it. A
// matching check value is never zero, so the bucket it leads to is filled; the name is still
// compared because different names can share a check value.
size_t FuncFixUpTable::locate(const AString& name) const {
  const size_t n = buckets_.size();
  const size_t start = hash(name, n);
  const uint32_t check = checkOf(name);
  // From the hash bucket to the end, then from the first bucket back to it.
  const std::pair<size_t, size_t> ranges[] = {{start, n}, {0, start}};
  for (const auto& [from, to] : ranges)
    for (size_t b = from; (b = firstCheck(checks_, b, to, check)) < to; ++b)
      if (buckets_[b]->name == name) {
        // Counts buckets from the start up to the match, including the wrap. With five buckets,
        // start 3 and a match in 1, the visit covers 3, 4, 0 and 1: 5 - 3 + 1 + 1 = 4.
        visits_ = static_cast<uint32_t>((b >= start ? b - start : n - start + b) + 1);
        return b;
      }
  visits_ = static_cast<uint32_t>(n);
  return n;
}

// Puts the entry in the first empty bucket from its start, wrapping once. It does not look for the
// name, so a repeated name takes a second bucket and locate returns whichever comes first in
// probing order.
void FuncFixUpTable::place(Entry* entry, uint32_t check, uint32_t start) {
  const size_t n = buckets_.size();
  size_t b = firstCheck(checks_, start, n, 0);
  if (b == n) b = firstCheck(checks_, 0, start, 0);
  // When no bucket is empty the second search ends at start, which is also a valid answer when
  // start itself is empty; the check value tells the two apart.
  if (b == start && checks_[b]) return;  // full: callers never place then
  // Entry and check value are set together: a bucket holds an entry exactly when its check value
  // is not zero.
  buckets_[b] = entry;
  checks_[b] = check;
}

// Only strings copied by insertString are owned by the table. Values given to insert stay with
// their caller.
void FuncFixUpTable::destroy(Entry* entry) {
  if (entry && entry->owned) delete static_cast<AString*>(entry->value);
  delete entry;
}

void FuncFixUpTable::grow(size_t size) {
  std::vector<Entry*> entries(size, nullptr);
  std::vector<uint32_t> checks(size, 0);
  // The swap puts the empty, larger arrays in the members before place runs, since place works on
  // the members. The check values carry over unchanged, but each start bucket is computed anew
  // because it depends on the size.
  entries.swap(buckets_);
  checks.swap(checks_);
  for (size_t b = 0; b < entries.size(); ++b)
    if (checks[b]) place(entries[b], checks[b], hash(entries[b]->name, size));
}

ABoolean FuncFixUpTable::insert(const AString& name, void* value) {
  if (count_ == buckets_.size()) {
    // Doubling stops before the bucket count would pass what the 32-bit start index can hold.
    if (buckets_.size() > std::numeric_limits<uint32_t>::max() / 2) return 0;
    grow(buckets_.size() * 2);
  }
  place(new Entry{value, name, 0}, checkOf(name), hash(name, buckets_.size()));
  ++count_;
  return 1;
}

// Unlike insert this never grows the table: it returns 0 when every bucket is taken. The value is
// copied, so the caller's string may go away.
ABoolean FuncFixUpTable::insertString(const AString& name, const AString& value) {
  if (count_ == buckets_.size()) return 0;
  place(new Entry{new AString(value), name, 1}, checkOf(name), hash(name, buckets_.size()));
  ++count_;
  return 1;
}

// A null result means the name is absent or was inserted with a null value; the two look alike to
// the caller.
void* FuncFixUpTable::find(const AString& name) const {
  const size_t b = locate(name);
  return b < buckets_.size() ? buckets_[b]->value : nullptr;
}

ABoolean FuncFixUpTable::remove(const AString& name) {
  const size_t b = locate(name);
  if (b == buckets_.size()) return 0;
  destroy(buckets_[b]);
  buckets_[b] = nullptr;
  checks_[b] = 0;
  --count_;
  return 1;
}

// Empties the buckets but keeps their number, so the table can be filled again to the same size.
void FuncFixUpTable::clear() {
  for (size_t b = 0; b < buckets_.size(); ++b) {
    destroy(buckets_[b]);
    buckets_[b] = nullptr;
    checks_[b] = 0;
  }
  count_ = 0;
}

// ---- the run's function state ------------------------------------------------------

FunctionState& functionState() {
  static FunctionState state;
  return state;
}

// The parts are freed before madeRecords is cleared, as the list holds the pointers needed to free
// them. Clearing madeDefinitions ends every pointer madeDefinition gave out. The storage number
// goes back to 0, so area names start again at QYW-0-LS.
void FunctionState::reset() {
  for (auto* n = seqFirst<Tvl_FunctionItem*>(functionItems); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Tvl_FunctionItem*>(functionItems);
  functionItemsByName.clear();
  for (MadeRecord& r : madeRecords) CmnFreeExpandedRcd(r.part);
  madeRecords.clear();
  madeDefinitions.clear();
  instancesBySignature.clear();
  localStorageNumber = 0;
}

// Lays the record out in a vector, copies it to a block from CmnMalloc and has CmnGetExpandedRcd
// make the part from that block, which is then freed. The part and its member definition stay in
// the run's state.
Tvl_Record* makeWorkingStorageRecord(const AString& name, const std::vector<MadeRecordField>& fields) {
  // The flat form: the head, then per field its record and, when local, its
  // definition; links are offsets from the start.
  std::vector<unsigned char> flat(sizeof(ExpandedRcd), 0);
  auto* head = reinterpret_cast<ExpandedRcd*>(flat.data());
  head->org = kWorkingStorage;
  size_t previous = 0;
  for (const MadeRecordField& f : fields) {
    const size_t at = flat.size();
    // Growing the vector can move its bytes, so pointers into it are taken afresh from offsets
    // after each resize and none may be kept across one.
    flat.resize(at + kRecordItemStored + (f.local ? sizeof(ItemDefinition) : 0), 0);
    auto* item = reinterpret_cast<RecordItem*>(flat.data() + at);
    item->occurs = 1;
    item->level = kMadeFieldLevel;
    const std::string& n = f.name.str();
    // A longer name is cut to leave the last byte, which the zero fill has already made the
    // terminator.
    std::memcpy(item->name, n.data(), std::min(n.size(), sizeof item->name - 1));
    if (f.local) {
      item->flags = 1;
      const size_t def = at + kRecordItemStored;
      if (f.definition) std::memcpy(flat.data() + def, f.definition, sizeof(ItemDefinition));
      item->definition.setOffset(static_cast<uint32_t>(def));
    }
    // Offset 0 is the head, so a previous of 0 can mean that there is no earlier field. The first
    // field is then linked from the head and each later one from its predecessor.
    Link32<RecordItem>& link = previous ? reinterpret_cast<RecordItem*>(flat.data() + previous)->next
                                        : reinterpret_cast<ExpandedRcd*>(flat.data())->items;
    link.setOffset(static_cast<uint32_t>(at));
    previous = at;
  }
  void* block = CmnMalloc(static_cast<uint32_t>(flat.size()));
  ExpandedRcd* part = nullptr;
  // Starts as a failure, so that a failed allocation reaches the same error branch as a failed
  // expansion.
  uint32_t rc = kCmnOk + 1;
  if (block) {
    std::memcpy(block, flat.data(), flat.size());
    rc = CmnGetExpandedRcd(&part, block);
    CmnFree(block);
  }
  if (rc != kCmnOk || !part) {
    Cnd_Severe c(modYRBCLFFP, 1, 62);
    c.addInsert("YRBCLFFP");
    c.addInsert(AString("Cannot build record ") + name);
    c.trap();
  }
  FunctionState::MadeRecord& made = functionState().madeRecords.emplace_back();
  made.part = part;
  made.name = name.str();
  // The member definition keeps a pointer to the characters of made.name, so the name must be set
  // first and the list must not move its elements afterwards.
  made.member = std::make_unique<YrbRecordMemberDefinition>(
      YrbRecordMemberDefinition{{part, made.name.c_str(), nullptr, nullptr}, 0, "00000000"});
  return new Tvl_Record(made.member.get());
}

// ---- the processor -------------------------------------------------------------------

FuncFixUpProcessor::FuncFixUpProcessor() : table(1) {}

// Without operands every parameter is entered, and item parameters keep their declared
// definitions.
FuncFixUpProcessor::FuncFixUpProcessor(const YrbStmtBlockMemberDefinition* d)
    : functionName(memberName(d)), table(tableSize(d)), definition(d) {
  build(d, nullptr);
}

FuncFixUpProcessor::FuncFixUpProcessor(const YrbStmtBlockMemberDefinition* d, const sequence& operands,
                                       const AString& instanceName)
    : functionName(instanceName), table(tableSize(d)), definition(d) {
  build(d, &operands);
}

// With a base, parameters beyond the last argument are kept, and the local storage is that of the
// base.
FuncFixUpProcessor::FuncFixUpProcessor(const YrbStmtBlockMemberDefinition* d, const sequence& operands,
                                       const AString& instanceName, const FuncFixUpProcessor& base)
    : functionName(instanceName), table(tableSize(d)), definition(d) {
  build(d, &operands, &base);
}

// Decides for an instance with a base whether the argument's shape replaces the declared one.
// Records, parameters without the non-shared flag, and map or SQL items keep their declaration, as
// does any argument whose symbol is missing, is a record, has no length or has a type outside the
// letter table.
bool FuncFixUpProcessor::takesArgumentShape(const FunParm* p, const Stmt_SimpleOperand* op) {
  if (!p || !op || p->kind == kParmRecord || !(p->flags & kNonShared) || (p->flags & (kMapItem | kSqlItem)))
    return false;
  if (op->form >= Stmt_SimpleOperand::formString && op->form <= Stmt_SimpleOperand::formSigned) return false;
  const Tvl_Symbol* s = op->symbol;
  return s && s->symbolType() != sym_Record && s->dataType() < std::size(kTypeLetters) && s->bytes() > 0;
}

FuncFixUpProcessor::~FuncFixUpProcessor() {
  // The name references belong to the run's list; only the nodes are ours.
  seqFreeAll<Tvl_NameRef*>(parmRefs);
  seqFreeAll<Tvl_NameRef*>(localRefs);
}

void FuncFixUpProcessor::build(const YrbStmtBlockMemberDefinition* d, const sequence* operands,
                               const FuncFixUpProcessor* base) {
  const ExpandedFun* part = partOf(d);
  const AString member = memberName(d);
  if (part) {
    // The operand list is walked in step with the parameters. For a function instance the surplus
    // parameters are left out: three parameters and two arguments enter two names.
    auto* op = operands ? seqFirst<Stmt_SimpleOperand*>(*operands) : nullptr;
    bool done = false;
    forEachInChain(part->parms.get(), modYRBCLFFP, member, [&](const FunParm* p) {
      // An instance of a process keeps the parameters no argument is given for.
      if (done || (operands && !op && !base)) {
        done = true;
        return;
      }
      const AString source = fieldText(p->name);
      // Uses the instance's name, so instances do not share parameter names: AMT in instance F1
      // becomes QYW-F1-AMT. Local storage below uses the member's name instead and is common to
      // them.
      const AString generated = AString("QYW-") + functionName + "-" + source;
      Tvl_NameRef* ref;
      if (p->kind == kParmRecord) {
        ref = new Tvl_NameRef(generated, source, kRefRecord);
      } else if (p->flags & kNonShared) {
        // Without a base every argument decides the shape; op cannot be null then, since
        // parameters past the last argument have already been skipped.
        const bool argumentShape = base ? op && takesArgumentShape(p, op->element) : operands != nullptr;
        const ItemDefinition* own = argumentShape ? definitionOf(op->element) : p->definition.get();
        new Tvl_ItemHolder(generated, own ? own : madeDefinition(0, 0, 0));
        // A map-item or SQL-item parameter stays one in an instance: its
        // caller passes the map variable's areas or the null indicator with
        // the argument, whatever shape the instance gives it.
        const uint8_t kind = (p->flags & kMapItem)   ? kRefMapItem
                             : (p->flags & kSqlItem) ? kRefSqlItem
                                                     : kRefItem;
        ref = new Tvl_NameRef(generated, kind);
      } else {
        ref = new Tvl_NameRef(generated, source, kRefItem);
      }
      table.insertString(source, generated);
      // The reverse pair of the table entry, which userText needs to get back to the source name.
      userNames_.emplace_back(generated.str(), source.str());
      seqAppend<Tvl_NameRef*>(parmRefs, ref);
      if (op) op = op->nextNode();
    });
  }
  buildLocalStorage(member, base);
  // Built from the member's name and looked up first, so all instances of a function use one
  // return item. It stays null when the part declares no return value with a definition.
  const AString returnName = AString("QYWRTN-") + member;
  returnItem = Tvl_FunctionItem::find(returnName);
  if (!returnItem && part && part->returnValue && part->returnValue->definition) returnItem = new Tvl_FunctionItem(d);
}

// Enters the storage names again because each processor has its own table, but takes over the
// earlier one's references and area name instead of making records a second time. List nodes are
// new; the references they hold are shared.
void FuncFixUpProcessor::shareLocalStorage(const AString& member, const FuncFixUpProcessor* earlier) {
  const ExpandedFun* part = partOf(definition);
  const FunStorage* first = part ? part->storage.get() : nullptr;
  const AString prefix = AString("QYW-") + member + "-";
  const AString localItems = prefix + "LSITEMS";
  if (earlier) {
    localStorageAreaName = earlier->localStorageAreaName;
    for (auto* n = seqFirst<Tvl_NameRef*>(earlier->localRefs); n; n = n->nextNode())
      seqAppend<Tvl_NameRef*>(localRefs, n->element);
  }
  forEachInChain(first, modYRBCLFFP, member, [&](const FunStorage* s) {
    const AString name = fieldText(s->name);
    if (s->kind == kStorageRecord) {
      table.insertString(name, prefix + name);
      userNames_.emplace_back((prefix + name).str(), name.str());
    } else if (s->kind == kStorageItem) {
      localItemsRecordName = localItems;
      table.insertString(name, localItems);
    }
  });
}

void FuncFixUpProcessor::buildLocalStorage(const AString& member, const FuncFixUpProcessor* base) {
  const ExpandedFun* part = partOf(definition);
  const FunStorage* first = part ? part->storage.get() : nullptr;
  const AString prefix = AString("QYW-") + member + "-";
  const AString localItems = prefix + "LSITEMS";

  // Every instance of a function shares the first one's local storage, and
  // an instance of a process the process's own.
  if (base) return shareLocalStorage(member, base);
  auto& instances = modelState().functionInstances;
  if (auto it = instances.find(member.str()); it != instances.end() && !it->second.empty())
    return shareLocalStorage(member, it->second.front()->fixUps);

  // Single items are collected first because they become the fields of one made record, which has
  // to be laid out as a whole.
  std::vector<MadeRecordField> items;
  forEachInChain(first, modYRBCLFFP, member, [&](const FunStorage* s) {
    const AString name = fieldText(s->name);
    if (s->kind == kStorageRecord) {
      const AString generated = prefix + name;
      table.insertString(name, generated);
      userNames_.emplace_back(generated.str(), name.str());
      seqAppend<Tvl_NameRef*>(localRefs, new Tvl_NameRef(generated, name, kRefRecord));
    } else if (s->kind == kStorageItem) {
      items.push_back(MadeRecordField{name, s->definition.get(), static_cast<ABoolean>((s->flags & kNonShared) ? 1 : 0)});
    }
  });
  if (!items.empty()) {
    localItemsRecordName = localItems;
    // Every item gets the same replacement, the name of the record that holds it. That equality is
    // how isQualified recognises a local item.
    for (const MadeRecordField& f : items) table.insertString(f.name, localItems);
    Tvl_Record* record = makeWorkingStorageRecord(localItems, items);
    auto* ref = new Tvl_NameRef(localItems, kRefRecord);
    // findItem searches only references whose symbol is a record, so without this the local items
    // would not be found.
    ref->symbol = record;
    seqAppend<Tvl_NameRef*>(localRefs, ref);
  }
  // A number is used up only when there is local storage.
  if (!localRefs.isEmpty())
    localStorageAreaName = AString("QYW-") + AString(functionState().localStorageNumber++) + "-LS";
}

// Turns generated names in a text back into the user's. For member F1, "QYW-F1-LSITEMS.TOTAL"
// comes out as "TOTAL", and a known "QYW-F1-AMT" as "AMT".
AString FuncFixUpProcessor::userText(const AString& text) const {
  if (userNames_.empty() && localItemsRecordName.empty()) return text;
  // A name's characters: those of the part names, and the bytes of
  // double-byte names.
  const auto inName = [](unsigned char c) {
    return std::isalnum(c) || c == '-' || c == '_' || c == '@' || c == '#' || c == '$' || c >= 0x80;
  };
  const std::string& in = text.str();
  std::string out;
  out.reserve(in.size());
  for (size_t i = 0; i < in.size();) {
    if (!inName(static_cast<unsigned char>(in[i]))) {
      out += in[i++];
      continue;
    }
    size_t end = i;
    while (end < in.size() && inName(static_cast<unsigned char>(in[end]))) ++end;
    const std::string_view word(in.data() + i, end - i);
    // Only a record name followed by a period is a qualifier and is dropped with it; standing
    // alone it goes on to the lookup below.
    if (!localItemsRecordName.empty() && word == localItemsRecordName.str() && end < in.size() && in[end] == '.') {
      i = end + 1;  // the local item's own name follows
      continue;
    }
    // Compares whole words, so a generated name that merely begins a longer word is left as it is.
    const auto named = std::find_if(userNames_.begin(), userNames_.end(),
                                    [&](const std::pair<std::string, std::string>& n) { return n.first == word; });
    out += named != userNames_.end() ? std::string_view(named->second) : word;
    i = end;
  }
  return AString(std::move(out));
}

const AString* FuncFixUpProcessor::getString(const AString& name) const {
  // The cast holds because this class fills its table through insertString alone; a value entered
  // by insert would be read as a string here.
  return static_cast<const AString*>(table.find(name));
}

ABoolean FuncFixUpProcessor::isQualified(const AString& name) const {
  const AString* replacement = getString(name);
  return replacement && !localItemsRecordName.empty() && *replacement == localItemsRecordName;
}

Tvl_Symbol* FuncFixUpProcessor::findItem(const AString& name) const {
  // Local storage is searched before the parameters, so it wins when both have an item of that
  // name.
  for (const sequence* refs : {&localRefs, &parmRefs})
    for (auto* n = seqFirst<Tvl_NameRef*>(*refs); n; n = n->nextNode()) {
      const Tvl_NameRef* ref = n->element;
      if (ref->kind != kRefRecord || !ref->symbol || ref->symbol->symbolType() != sym_Record) continue;
      if (Tvl_RecordItem* item = static_cast<Tvl_Record*>(ref->symbol)->findItem(name)) return item;
    }
  return nullptr;
}

AString FuncFixUpProcessor::qualifiedNames(const sequence& operands) {
  AString names;
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(operands); n; n = n->nextNode()) {
    const Stmt_SimpleOperand* op = n->element;
    if (op && op->symbol)
      names += op->symbol->tvlFullName();
    else if (op)
      names += op->qualifiedName();
    // Written even for a null operand, so each operand keeps its place in the result.
    names += ".";
  }
  return names;
}

// Type 7 with 4 bytes and 2 decimals gives "P.4.2."; a type outside the table leaves the letter
// empty. The periods keep lengths and decimals apart, so 1 and 12 cannot read like 11 and 2.
AString shapeSignature(uint8_t type, long bytes, long decimals) {
  AString signature = type < std::size(kTypeLetters) ? kTypeLetters[type] : "";
  signature += ".";
  signature += AString(bytes);
  signature += ".";
  signature += AString(decimals);
  signature += ".";
  return signature;
}

AString operandSignature(const sequence& operands) {
  AString signature;
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(operands); n; n = n->nextNode()) {
    const Tvl_Symbol* s = n->element ? n->element->symbol : nullptr;
    // The type 0xFF lies outside the letter table, so an operand without a symbol adds ".0.0." and
    // still counts as one position.
    signature += shapeSignature(s ? s->dataType() : 0xFF, static_cast<long>(s ? s->bytes() : 0),
                                static_cast<long>(s ? s->decimals() : 0));
  }
  return signature;
}
