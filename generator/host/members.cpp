/*
 * Holds the members of a run and hands them to the generator as a linked chain of definition
 * records. A member comes in through the add methods as an expanded part, or through addStored as
 * a flat form that expandedPart expands when it is first wanted; both ways go through push. A
 * chain is built by chainOf in nodes_, so each new chain replaces the one before. Once a chain is
 * done with, releaseExpanded gives back the parts made from flat forms, which can be expanded
 * again later.
 */
#include "esfhost.h"
#include "host_internal.h"

#include <algorithm>
#include <map>

namespace esfhost {

namespace {
// Statement groups keep the record of a process; the import's result list
// names them by a kind of their own.
constexpr uint32_t kStoredGroup = kEsfListedGroup;
struct TypeFlag {
  uint8_t member;
  uint32_t flag;
};
// Process and StmtGrp share kMemberFun, and memberTypeOf takes the first row that matches, so
// kProcess must stay ahead of kStmtGrp. A statement group is told apart on the way back only by
// kStoredGroup.
constexpr TypeFlag kTypeFlags[] = {
    {kAppl, kMemberApp}, {kItem, kMemberDte}, {kMap, kMemberMap},     {kMapGroup, kMemberGrp}, {kProcess, kMemberFun},
    {kPsb, kMemberPsb},  {kRecord, kMemberRcd}, {kStmtGrp, kMemberFun}, {kTable, kMemberTbl},
};
const char* const kTypeNames[] = {"", "Appl", "Item", "Map", "MapGroup", "Process", "PSB", "Record", "StmtGrp", "Table"};
}  // namespace

// The type is the index into kTypeNames, so the names must stay in the order of the type numbers;
// a number past the end gives an empty text.
const char* memberTypeName(uint8_t memberType) {
  return memberType < std::size(kTypeNames) ? kTypeNames[memberType] : "";
}

uint32_t partTypeFlag(uint8_t memberType) {
  for (const TypeFlag& t : kTypeFlags)
    if (t.member == memberType) return t.flag;
  return 0;
}

uint8_t memberTypeOf(uint32_t flag) {
  if (flag == kStoredGroup) return kStmtGrp;
  for (const TypeFlag& t : kTypeFlags)
    if (t.flag == flag) return t.member;
  return 0;
}

MemberSet::MemberSet() : runParses_(std::make_unique<RunParses>()) {}

// Frees the part of `e`, whichever way it is held.
static void freePart(MemberSet::Entry& e) {
  // A part made from a flat form goes back through releaseEntry; one handed over whole is freed by
  // the flag of its type.
  if (!e.flat.empty()) releaseEntry(e);
  else if (e.part) CmnFreeExpandedMemberFromOffsets(e.part, partTypeFlag(e.type));
  e.part = nullptr;
}

MemberSet::~MemberSet() {
  for (auto& e : entries_) freePart(*e);
  runParses_->free();
  for (Parse& p : parses_) CmnParseFree(&p.arena, &p.messageArena, &p.result);
  CmnParseFree(&treeArenaFirst_, nullptr, nullptr);
}

// Follows one arena that grows from parse to parse. If the first parse leaves A and B, the first
// block is A and the end B; when the next adds C behind B, the end moves to C and A stays the head
// the destructor frees from.
void MemberSet::keepTreeArena(ArenaBlock* given) {
  if (given == nullptr) return;
  if (treeArenaFirst_ == nullptr) treeArenaFirst_ = given;
  // Only the blocks this parse added follow the end it was given.
  treeArenaEnd_ = treeArenaEnd_ != nullptr ? treeArenaEnd_ : given;
  while (treeArenaEnd_->next) treeArenaEnd_ = treeArenaEnd_->next.get();
}

// Every member is added here. Each entry has its own allocation, so the pointers to its name and
// definition hold while entries_ grows. Of two members with the same type and name, firstOfName_
// keeps the earlier. The selection index is dropped because it was built without the new member.
MemberSet::Entry& MemberSet::push(uint8_t type, const std::string& name, void* part) {
  selectionIndex_.reset();
  auto e = std::make_unique<Entry>();
  e->type = type;
  e->part = part;
  e->name = name;
  entries_.push_back(std::move(e));
  Entry& added = *entries_.back();
  firstOfName_.try_emplace(typedName(type, added.name), &added);
  added.def.plain = YrbMemberDefinition{part, added.name.c_str(), "", ""};
  return added;
}

// The definition starts with a null part, as nothing is expanded yet. An empty flat form adds no
// member, and the caller is not told.
void MemberSet::addStored(uint8_t type, const std::string& name, const std::string& group, std::string flat,
                          std::shared_ptr<const StoredNames> names) {
  if (flat.empty()) return;
  Entry& e = push(type, name, nullptr);
  e.flat = std::move(flat);
  e.storedNames = std::move(names);
  if (type == kAppl) e.def.appl.structures = nullptr;
  if (type == kRecord) {
    e.uiHash = "4F2A9C10";
    e.def.record.usedByAppl = 1;
    e.def.record.uiHash = e.uiHash.c_str();
  }
  if (type == kTable) e.def.table.usedByAppl = 1;
  if (type == kMap) {
    e.group = group;
    e.def.map.mapGroupName = e.group.c_str();
    e.def.map.definitionFlag = 1;
  }
}

void* MemberSet::expandedPart(Entry& e) {
  if (e.part || e.flat.empty() || !e.storedNames) return e.part;
  // Set before the attempt, so that releaseExpanded also clears runParses_ after an expansion that
  // failed.
  expandedSince_ = true;
  if (!expandEntry(e, *e.storedNames, *runParses_)) return nullptr;
  return e.part;
}

// Ends the use of the last chain and of any pointer part() gave for a stored member. Members
// handed over as parts keep them.
void MemberSet::releaseExpanded() {
  if (!expandedSince_) return;
  expandedSince_ = false;
  // The chain names the definitions whose parts go now.
  nodes_.clear();
  for (auto& e : entries_)
    if (!e->flat.empty()) releaseEntry(*e);
  runParses_->free();
}

// A null part adds nothing and returns false, as in the other add methods; otherwise the set owns
// the part and frees it.
bool MemberSet::addAppl(const std::string& name, ExpandedApp* part, int32_t traceBack) {
  if (!part) return false;
  Entry& e = push(kAppl, name, part);
  e.def.appl.traceBack = traceBack;
  e.def.appl.structures = nullptr;
  return true;
}
MemberSet::Entry* MemberSet::firstNamed(uint8_t type, const std::string& name) const {
  auto it = firstOfName_.find(typedName(type, name));
  return it == firstOfName_.end() ? nullptr : it->second;
}

// Replaces the whole list of the first application of that name. The nodes point at texts in
// structureEntries, so that list is filled first.
bool MemberSet::setStructure(const std::string& name, const std::vector<StructureEntry>& entries) {
  if (Entry* e = firstNamed(kAppl, name)) {
    e->structureEntries.assign(entries.begin(), entries.end());
    e->structure.clear();
    for (const StructureEntry& s : e->structureEntries)
      e->structure.push_back(YrbStructureNode{s.name.c_str(), s.type.c_str(), s.level, nullptr});
    // Linked only once the vector is full, since push_back may move the nodes. The last node keeps
    // its null next.
    for (size_t i = 0; i + 1 < e->structure.size(); ++i) e->structure[i].next = &e->structure[i + 1];
    e->def.appl.structures = e->structure.empty() ? nullptr : e->structure.data();
    return true;
  }
  return false;
}
bool MemberSet::addItem(const std::string& name, ExpandedDte* part) {
  if (!part) return false;
  push(kItem, name, part);
  return true;
}
bool MemberSet::addRecord(const std::string& name, ExpandedRcd* part, int32_t usedByAppl, const std::string& uiHash) {
  if (!part) return false;
  Entry& e = push(kRecord, name, part);
  e.uiHash = uiHash;
  e.def.record.usedByAppl = usedByAppl;
  e.def.record.uiHash = e.uiHash.c_str();
  return true;
}
// The definition only points at the trees, and freePart does not free them for a part handed over,
// so they must outlive its use.
bool MemberSet::addProcess(const std::string& name, ExpandedFun* part, void* trees) {
  if (!part) return false;
  push(kProcess, name, part).def.block.treeList = trees;
  return true;
}
bool MemberSet::addStmtGroup(const std::string& name, ExpandedFun* part, void* trees) {
  if (!part) return false;
  push(kStmtGrp, name, part).def.block.treeList = trees;
  return true;
}
bool MemberSet::addTable(const std::string& name, ExpandedTbl* part, int32_t usedByAppl) {
  if (!part) return false;
  push(kTable, name, part).def.table.usedByAppl = usedByAppl;
  return true;
}
bool MemberSet::addPsb(const std::string& name, ExpandedPsb* part) {
  if (!part) return false;
  push(kPsb, name, part);
  return true;
}
bool MemberSet::addMapGroup(const std::string& name, ExpandedGrp* part) {
  if (!part) return false;
  push(kMapGroup, name, part);
  return true;
}
bool MemberSet::addMap(const std::string& group, const std::string& name, ExpandedMap* part) {
  if (!part) return false;
  Entry& e = push(kMap, name, part);
  e.group = group;
  e.def.map.mapGroupName = e.group.c_str();
  e.def.map.definitionFlag = 1;
  return true;
}

// The part must really be of the kind `type` says, as the casts check nothing. `group` counts only
// for a map, `trees` only for a process or statement group. With an unknown type the part stays
// the caller's.
bool MemberSet::add(uint8_t type, const std::string& name, void* part, const std::string& group, void* trees) {
  switch (type) {
    case kAppl: return addAppl(name, static_cast<ExpandedApp*>(part));
    case kItem: return addItem(name, static_cast<ExpandedDte*>(part));
    case kMap: return addMap(group, name, static_cast<ExpandedMap*>(part));
    case kMapGroup: return addMapGroup(name, static_cast<ExpandedGrp*>(part));
    case kProcess: return addProcess(name, static_cast<ExpandedFun*>(part), trees);
    case kPsb: return addPsb(name, static_cast<ExpandedPsb*>(part));
    case kRecord: return addRecord(name, static_cast<ExpandedRcd*>(part));
    case kStmtGrp: return addStmtGroup(name, static_cast<ExpandedFun*>(part), trees);
    case kTable: return addTable(name, static_cast<ExpandedTbl*>(part));
  }
  return false;
}

YrbMemberNode* MemberSet::chain(const std::function<bool(size_t)>& keep) {
  std::vector<size_t> kept;
  for (size_t i = 0; i < entries_.size(); ++i)
    if (keep(i)) kept.push_back(i);
  return chainOf(kept);
}

// The chain follows the order of `indexes` and is valid until the next call, a drop or
// releaseExpanded. Links are set last because members may be skipped: with 0, 2 and 5, where 2
// fails to expand, 0 links straight to 5.
YrbMemberNode* MemberSet::chainOf(const std::vector<size_t>& indexes) {
  nodes_.clear();
  nodes_.reserve(indexes.size());
  for (size_t i : indexes) {
    // A member that does not expand now did when the import stored it; the
    // generator is not handed a definition without its part.
    if (!expandedPart(*entries_[i])) continue;
    nodes_.push_back(YrbMemberNode{nullptr, entries_[i]->type, {}, &entries_[i]->def});
  }
  for (size_t i = 0; i + 1 < nodes_.size(); ++i) nodes_[i].next = &nodes_[i + 1];
  return nodes_.empty() ? nullptr : nodes_.data();
}

// A name leaves out the other applications only: with applications A and B and table T, "A" gives
// A and T.
YrbMemberNode* MemberSet::first(const std::string& onlyAppl) {
  return chain([&](size_t i) {
    const Entry& e = *entries_[i];
    return onlyAppl.empty() || e.type != kAppl || e.name == onlyAppl;
  });
}

size_t MemberSet::drop(uint8_t type) { return drop(type, {}); }

// An empty `names` drops every member of the type. The index holds positions that erasing shifts,
// and nodes_ and firstOfName_ point into entries that may be gone, so all three are reset.
size_t MemberSet::drop(uint8_t type, const std::vector<std::string>& names) {
  size_t dropped = 0;
  selectionIndex_.reset();
  for (auto it = entries_.begin(); it != entries_.end();) {
    if ((*it)->type != type ||
        (!names.empty() && std::find(names.begin(), names.end(), (*it)->name) == names.end())) {
      ++it;
      continue;
    }
    freePart(**it);
    it = entries_.erase(it);
    ++dropped;
  }
  nodes_.clear();
  firstOfName_.clear();
  for (auto& e : entries_) firstOfName_.try_emplace(typedName(e->type, e->name), e.get());
  return dropped;
}

std::vector<std::string> MemberSet::listing() const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    out.push_back(std::string(memberTypeName(e->type)) + " " + (e->group.empty() ? "" : e->group + ".") + e->name);
  return out;
}

std::vector<std::string> MemberSet::names(uint8_t type) const {
  std::vector<std::string> out;
  for (const auto& e : entries_)
    if (e->type == type) out.push_back(e->name);
  return out;
}

bool MemberSet::has(uint8_t type, const std::string& name) const { return firstNamed(type, name) != nullptr; }

// Null means either no such member or one that did not expand. The cast is there because a lookup
// may expand a stored member.
void* MemberSet::part(uint8_t type, const std::string& name) const {
  Entry* e = firstNamed(type, name);
  return e ? const_cast<MemberSet*>(this)->expandedPart(*e) : nullptr;
}

// Lines are gathered by application first, because setStructure replaces a list: A:x, B:y, A:z
// gives A the list x, z. An unknown application stops the work, with the lists before it already
// set.
std::string applyStructure(const std::vector<StructureLine>& lines, MemberSet& members) {
  std::map<std::string, std::vector<MemberSet::StructureEntry>> lists;
  std::vector<std::string> order;
  for (const StructureLine& l : lines) {
    if (!lists.count(l.application)) order.push_back(l.application);
    lists[l.application].push_back(l.entry);
  }
  for (const std::string& appl : order)
    if (!members.setStructure(appl, lists[appl])) return "no application " + appl + " for its structure list";
  return std::string();
}

std::string checkStructureFunctions(const std::vector<StructureLine>& lines, const MemberSet& members) {
  for (const StructureLine& l : lines)
    if (!members.has(kProcess, l.entry.name) && !members.has(kStmtGrp, l.entry.name))
      return "line " + std::to_string(l.line) + ": no function " + l.entry.name;
  return std::string();
}

}  // namespace esfhost
