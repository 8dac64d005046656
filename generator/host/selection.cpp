// The members one generate task takes: an application with what it names, a
// map group with its maps, a table with what it names. What one member names
// is answered by the part library's where-used search, asked member by member,
// so that a name counts exactly where the development environment's search
// would find it (statement texts included); the rest follows from the part
// formats: the host variables of SQL clauses, a map group's maps, the edit
// routines of a map's variables, an application's structure list and its
// message table. A record is taken only where something taken names it (or
// one of its items): a file's other records are not. The generator attaches
// to a file only the records its processes read and write, and lays out only
// those and the application's additional records, so another record of the
// file changes nothing in the program but the generated names it leaves free;
// and a master file read by every application of a large set holds a record
// of each, which every program would otherwise define.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "esfhost.h"
#include "gentypes.h"
#include "host_internal.h"

namespace esfhost {

namespace {

constexpr uint8_t kLevel77 = 77;
constexpr uint8_t kItemParameter = 3;  // an application's call parameter of TYPE=ITEM
constexpr uint8_t kUntypedParameter = 0;  // one stored without TYPE, which the generator reads as an item

// An SQL clause's text with the contents of its literals blanked. The
// generator reads a literal whole, so a host-variable mark inside one starts
// no host variable, and a ";" inside one starts no comment; the clause search
// knows neither, and would find a name in a literal, or miss the host
// variables after a ";" in one. A literal ends at its closing quote (a
// doubled quote stays inside) or at the end of its line; a comment (";" or
// "/*" to the end of the line) keeps its text, which the search skips.
std::string withoutLiterals(const char* text, uint32_t length) {
  std::string out(text, strnlen(text, length));
  char quote = 0;
  bool comment = false;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    if (c == '\r' || c == '\n') {
      quote = 0;
      comment = false;
      continue;
    }
    if (comment) continue;
    const bool pair = NLS_IsChrDBCS1(&out[i]) != 0 && i + 1 < out.size();
    const bool doubled = i + 1 < out.size() && out[i + 1] == c;
    if (quote && (pair || c != quote || doubled)) {
      out[i] = ' ';
      if (pair || c == quote) out[++i] = ' ';
    } else if (quote) {
      quote = 0;
    } else if (pair) {
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';' || (c == '/' && i + 1 < out.size() && out[i + 1] == '*')) {
      comment = true;
    }
  }
  return out;
}

// Every name of a member or of a record's item, found in a text in one pass
// over it whatever the number of names: the members of one call may number in
// the tens of thousands, and asking each name of each text in turn made the
// selection of one program cost as much as the whole file.
class NameFinder {
 public:
  // Adds `name` as name number `id`.
  void add(std::string_view name, uint32_t id) {
    uint32_t node = 0;
    for (unsigned char c : name) {
      auto [child, made] = edges_.tryEmplace(key(node, c), static_cast<uint32_t>(nodes_.size()));
      if (made) nodes_.emplace_back();
      node = child;
    }
    nodes_[node].id = static_cast<int64_t>(id);
  }
  // Links each node to its longest proper suffix in the tree; call once, after
  // the last add.
  void finish() {
    std::vector<std::vector<std::pair<unsigned char, uint32_t>>> children(nodes_.size());
    edges_.forEach([&](uint64_t k, uint32_t child) {
      children[k >> 8].emplace_back(static_cast<unsigned char>(k & 0xFF), child);
    });
    for (const auto& [c, child] : children[0]) root_[c] = child;
    std::vector<uint32_t> queue;
    for (const auto& [c, child] : children[0]) queue.push_back(child);  // depth 1: the root is their suffix
    for (size_t at = 0; at < queue.size(); ++at) {
      const uint32_t node = queue[at];
      for (const auto& [c, child] : children[node]) {
        uint32_t f = nodes_[node].fail;
        for (;;) {
          if (const uint32_t* to = edges_.find(key(f, c))) {
            nodes_[child].fail = *to;
            break;
          }
          if (f == 0) break;
          f = nodes_[f].fail;
        }
        const Node& suffix = nodes_[nodes_[child].fail];
        nodes_[child].output = suffix.id >= 0 ? nodes_[child].fail : suffix.output;
        queue.push_back(child);
      }
    }
  }
  // Calls `found(id)` for each name that occurs in `text`, once per occurrence.
  template <class Found>
  void scan(const void* text, size_t size, Found found) const {
    const auto* p = static_cast<const unsigned char*>(text);
    uint32_t node = 0;
    for (size_t i = 0; i < size; ++i) {
      for (;;) {
        if (node == 0) {
          node = root_[p[i]];  // 0 when no name begins with the byte
          break;
        }
        if (const uint32_t* to = edges_.find(key(node, p[i]))) {
          node = *to;
          break;
        }
        node = nodes_[node].fail;
      }
      if (nodes_[node].id >= 0) found(static_cast<uint32_t>(nodes_[node].id));
      for (uint32_t o = nodes_[node].output; o != 0; o = nodes_[o].output) found(static_cast<uint32_t>(nodes_[o].id));
    }
  }

 private:
  struct Node {
    int64_t id = -1;      // the name that ends here, or -1
    uint32_t fail = 0;    // the longest proper suffix that is in the tree
    uint32_t output = 0;  // the nearest suffix where a name ends (0: none)
  };
  static uint64_t key(uint32_t node, unsigned char c) { return (static_cast<uint64_t>(node) << 8) | c; }

  // The tree's edges by (node, byte), in one open-addressed table: a scan
  // asks it at nearly every byte of every text, and a node-based map would
  // divide for the bucket and chase a node per question.
  class Edges {
   public:
    // The child under `k`, made `child` when there was none (then true).
    std::pair<uint32_t, bool> tryEmplace(uint64_t k, uint32_t child) {
      if ((count_ + 1) * 2 > slots_.size()) grow();
      Slot& s = slots_[slotOf(k)];
      if (s.key == k + 1) return {s.child, false};
      s = Slot{k + 1, child};
      ++count_;
      return {child, true};
    }
    const uint32_t* find(uint64_t k) const {
      if (slots_.empty()) return nullptr;
      const Slot& s = slots_[slotOf(k)];
      return s.key == k + 1 ? &s.child : nullptr;
    }
    template <class Visit>
    void forEach(Visit visit) const {
      for (const Slot& s : slots_)
        if (s.key) visit(s.key - 1, s.child);
    }

   private:
    struct Slot {
      uint64_t key = 0;  // the key plus one; 0: empty
      uint32_t child = 0;
    };
    size_t slotOf(uint64_t k) const {
      const size_t mask = slots_.size() - 1;
      for (size_t i = static_cast<size_t>((k * 0x9E3779B97F4A7C15ull) >> shift_);; i = (i + 1) & mask)
        if (slots_[i].key == 0 || slots_[i].key == k + 1) return i;
    }
    void grow() {
      std::vector<Slot> old(slots_.empty() ? 64 : slots_.size() * 2);
      old.swap(slots_);
      shift_ = 64 - static_cast<unsigned>(std::countr_zero(slots_.size()));
      for (const Slot& s : old)
        if (s.key) slots_[slotOf(s.key - 1)] = s;
    }
    std::vector<Slot> slots_;  // a power of two long, or empty; at most half full
    size_t count_ = 0;
    unsigned shift_ = 64;
  };

  std::vector<Node> nodes_ = std::vector<Node>(1);
  Edges edges_;
  uint32_t root_[256] = {};  // the root's children by byte, asked after every failed match
};

}  // namespace

// One name whose bytes a member's flat form holds: the members of that name
// (applications and the member itself aside) and whether the where-used
// search finds that the member refers to each of them, and to the name as a
// data item. The search is asked when a selection first needs the answer
// (-1: not yet asked): it parses statement texts, and most answers are never
// needed.
struct NamedInMember {
  struct Candidate {
    size_t member = 0;
    int8_t refers = -1;
  };
  uint32_t id = 0;
  int8_t asItem = -1;
  std::vector<Candidate> members;
};

// The members by name, the records by the names of their items, the maps by
// group: what following one member needs to look at instead of
// every member of the call.
struct SelectionIndex {
  std::vector<std::string> names;
  std::unordered_map<std::string, uint32_t> idOf;
  std::vector<std::vector<size_t>> members;     // by name: the members of that name
  std::vector<std::vector<size_t>> itemOwners;  // by name: the records with an item of that name (level 77 aside)
  std::unordered_map<std::string, std::vector<size_t>> mapsOfGroup;
  NameFinder finder;
  // Scratch of the selections: by name, the stamp of the last namesIn that
  // found it. Kept here, so that a selection does not clear a slot for every
  // name of the set when it reaches a few members.
  mutable std::vector<uint32_t> seen;
  mutable uint32_t stamp = 0;
  // By member, once asked: the names in it, with the search's answers so far.
  // They depend on the member alone, and every application reading a shared
  // file reaches its shared records, so asking again per selection made the
  // selection of one program grow with the applications beside it.
  mutable std::vector<std::unique_ptr<std::vector<NamedInMember>>> namedIn;

  uint32_t idFor(const std::string& name) {
    auto [it, made] = idOf.try_emplace(name, static_cast<uint32_t>(names.size()));
    if (made) {
      names.push_back(name);
      members.emplace_back();
      itemOwners.emplace_back();
    }
    return it->second;
  }
  const std::vector<size_t>* membersNamed(const std::string& name) const {
    auto it = idOf.find(name);
    return it == idOf.end() ? nullptr : &members[it->second];
  }
};

namespace {

constexpr size_t kLongestName = 32;

std::shared_ptr<SelectionIndex> buildIndex(MemberSet& set, const std::deque<std::unique_ptr<MemberSet::Entry>>& entries) {
  auto index = std::make_shared<SelectionIndex>();
  for (size_t i = 0; i < entries.size(); ++i) {
    MemberSet::Entry& e = *entries[i];
    if (!e.name.empty() && e.name.size() <= kLongestName) index->members[index->idFor(e.name)].push_back(i);
    if (e.type == kRecord) {
      // A record kept in its stored form is expanded for its items alone.
      const bool held = e.part != nullptr;
      auto* r = static_cast<ExpandedRcd*>(set.expandedPart(e));
      for (RecordItem* item = r ? r->items.get() : nullptr; item; item = item->next.get()) {
        const std::string name = fieldText(item->name, sizeof item->name);
        if (item->level == kLevel77 || name.empty()) continue;
        std::vector<size_t>& owners = index->itemOwners[index->idFor(name)];
        if (owners.empty() || owners.back() != i) owners.push_back(i);
      }
      if (!held && !e.flat.empty()) releaseEntry(e);
    }
    if (e.type == kMap) index->mapsOfGroup[e.group].push_back(i);
  }
  for (uint32_t id = 0; id < index->names.size(); ++id) index->finder.add(index->names[id], id);
  index->finder.finish();
  index->seen.assign(index->names.size(), 0);
  index->namedIn.resize(entries.size());
  return index;
}

// A member's flat form, in part memory as the where-used search reads it.
struct Flat {
  void* data = nullptr;
  uint32_t size = 0;
  bool made = false;
};

class Selection {
 public:
  Selection(MemberSet& set, std::deque<std::unique_ptr<MemberSet::Entry>>& entries, const SelectionIndex& index,
            const std::string& nlsCode)
      : set_(set),
        entries_(entries),
        index_(index),
        nlsCode_(nlsCode) {}
  ~Selection() {
    for (auto& [index, f] : flats_)
      if (f.data) CmnFree(f.data);
  }

  // Takes in the member at `index` and everything it names, directly or not.
  // `byAppl`: the application itself uses what is reached now.
  void reach(size_t index, bool byAppl) {
    std::vector<size_t> work;
    mark(index, byAppl, work);
    while (!work.empty()) {
      const size_t at = work.back();
      work.pop_back();
      follow(at, byAppl, work);
    }
  }
  // Every member of `type` and `name` (a statement group and a process may
  // share a name; both are reached).
  void reachNamed(uint8_t type, const std::string& name, bool byAppl) {
    if (const std::vector<size_t>* named = index_.membersNamed(name))
      for (size_t i : *named)
        if (entries_[i]->type == type) reach(i, byAppl);
  }
  // The first member of `type` and `name` (entries' size: none).
  size_t firstNamed(uint8_t type, const std::string& name) const {
    if (const std::vector<size_t>* named = index_.membersNamed(name))
      for (size_t i : *named)
        if (entries_[i]->type == type) return i;
    return entries_.size();
  }
  // The item call parameters of the program being generated, the application
  // at `index`.
  void setProgram(size_t index) {
    itemParameters_.clear();
    auto* app = static_cast<ExpandedApp*>(set_.expandedPart(*entries_[index]));
    for (AppCallParm* p = app ? app->callParms.get() : nullptr; p; p = p->next.get())
      if (p->type == kItemParameter || p->type == kUntypedParameter) itemParameters_.push_back(fieldText(p->name, sizeof p->name));
  }
  bool byAppl(size_t index) const { return stateOf(index) == kByAppl; }
  // The members taken in, in the order they were added to the set.
  std::vector<size_t> taken() const {
    std::vector<size_t> out;
    out.reserve(state_.size());
    for (const auto& [index, state] : state_) out.push_back(index);
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  enum State : uint8_t { kOut, kByTask, kByAppl };

  State stateOf(size_t index) const {
    auto it = state_.find(index);
    return it == state_.end() ? kOut : it->second;
  }

  void mark(size_t index, bool byAppl, std::vector<size_t>& work) {
    const State want = byAppl ? kByAppl : kByTask;
    if (stateOf(index) >= want) return;
    // A member reached again by the application itself is followed again, so
    // that what it names is the application's too.
    state_[index] = want;
    work.push_back(index);
  }

  const Flat& flat(size_t index) {
    Flat& f = flats_[index];  // made on first use
    if (f.made) return f;
    f.made = true;
    MemberSet::Entry& e = *entries_[index];
    const MemberCodec* codec = CmnFindMemberCodec(partTypeFlag(e.type));
    void* buffer = nullptr;
    uint32_t size = 0;
    void* part = set_.expandedPart(e);
    if (part && codec && codec->putFn && codec->putFn(part, &buffer, &size, 0) == 0 && buffer) {
      f.data = buffer;
      f.size = size;
    }
    return f;
  }

  // Whether the member at `in` refers to a part of kind `kind` (a part-library
  // type flag) named `name`.
  bool refers(size_t in, uint32_t kind, const std::string& name) {
    const MemberSet::Entry& from = *entries_[in];
    if (name.empty() || name.size() > 32) return false;
    const Flat& f = flat(in);
    if (!f.data) return false;
    // Every reference the search finds holds the name's bytes: a member whose
    // flat form lacks them is not asked.
    if (!memmem(f.data, f.size, name.data(), name.size())) return false;
    ReferenceRequest r{};
    r.kindFor = kind;
    r.kindIn = partTypeFlag(from.type);
    r.flatSize = f.size;
    r.member = static_cast<char*>(f.data);
    std::memcpy(r.name, name.data(), name.size());
    std::memcpy(r.memberName, from.name.data(), std::min<size_t>(from.name.size(), 32));
    return (UtlReferences(&r, f.data) & kRefFlagFound) != 0;
  }

  bool isItemParameter(const std::string& name) const {
    for (const std::string& p : itemParameters_)
      if (p == name) return true;
    return false;
  }

  // The names that occur in `text`, each once.
  std::vector<uint32_t> namesIn(const void* text, size_t size) {
    std::vector<uint32_t> ids;
    std::vector<uint32_t>& seen = index_.seen;
    if (++index_.stamp == 0) {  // wrapped: no slot may look found
      std::fill(seen.begin(), seen.end(), 0);
      index_.stamp = 1;
    }
    const uint32_t stamp = index_.stamp;
    index_.finder.scan(text, size, [&](uint32_t id) {
      if (seen[id] == stamp) return;
      seen[id] = stamp;
      ids.push_back(id);
    });
    return ids;
  }

  // The names in the member at `at` that it may refer to (only a name whose
  // bytes its flat form holds can be found by the search), worked out on
  // first use.
  std::vector<NamedInMember>& namedIn(size_t at) {
    std::unique_ptr<std::vector<NamedInMember>>& kept = index_.namedIn[at];
    if (kept) return *kept;
    kept = std::make_unique<std::vector<NamedInMember>>();
    const MemberSet::Entry& e = *entries_[at];
    const bool logic = e.type == kAppl || e.type == kProcess || e.type == kStmtGrp;
    const Flat& f = flat(at);
    if (f.data)
      for (uint32_t id : namesIn(f.data, f.size)) {
        NamedInMember n;
        n.id = id;
        for (size_t i : index_.members[id])
          if (i != at && entries_[i]->type != kAppl) n.members.push_back({i});
        if (!n.members.empty() || (logic && !index_.itemOwners[id].empty())) kept->push_back(std::move(n));
      }
    return *kept;
  }

  // What the member at `at` names: what the where-used search finds in it
  // (only a name whose bytes its flat form holds can be found), and what the
  // part formats name beyond the search.
  void follow(size_t at, bool byAppl, std::vector<size_t>& work) {
    MemberSet::Entry& e = *entries_[at];
    const State want = byAppl ? kByAppl : kByTask;
    // Another program, called or transferred to, is not generated here.
    auto open = [&](size_t i) { return i != at && stateOf(i) < want && entries_[i]->type != kAppl; };
    auto take = [&](size_t i) {
      if (open(i)) mark(i, byAppl, work);
    };
    // Whose logic may name an item of a record without naming the record: the
    // program must declare the record for it.
    const bool logic = e.type == kAppl || e.type == kProcess || e.type == kStmtGrp;
    for (NamedInMember& n : namedIn(at)) {
      const std::string& name = index_.names[n.id];
      for (NamedInMember::Candidate& c : n.members) {
        if (!open(c.member)) continue;
        if (c.refers < 0) c.refers = refers(at, partTypeFlag(entries_[c.member]->type), name) ? 1 : 0;
        if (c.refers) mark(c.member, byAppl, work);
      }
      // A level-77 item is not such an item: it is a data item in its own
      // right, held apart from every record (only the working storage of the
      // program whose record it is holds it), and naming it names that data
      // item. An item call parameter of the program is not such an item
      // either: the program declares it in its linkage section, so naming it
      // names the parameter, whichever record of another application holds
      // the item.
      if (!logic || index_.itemOwners[n.id].empty() || isItemParameter(name)) continue;
      for (size_t i : index_.itemOwners[n.id]) {
        if (!open(i)) continue;
        if (n.asItem < 0) n.asItem = refers(at, kMemberDte, name) ? 1 : 0;
        if (n.asItem) mark(i, byAppl, work);
      }
    }
    auto takeNamed = [&](const std::string& name, std::initializer_list<uint8_t> types) {
      if (const std::vector<size_t>* named = index_.membersNamed(name))
        for (size_t i : *named)
          for (uint8_t t : types)
            if (entries_[i]->type == t) take(i);
    };
    switch (e.type) {
      case kAppl: {
        auto* app = static_cast<ExpandedApp*>(set_.expandedPart(e));
        if (!app) break;
        // The functions of its structure list.
        for (const MemberSet::StructureEntry& s : e.structureEntries) takeNamed(s.name, {kProcess, kStmtGrp});
        // Its message table: the prefix and the target's language.
        if (!nlsCode_.empty()) {
          const std::string prefix = fieldText(app->msgTable, sizeof app->msgTable);
          if (!prefix.empty()) takeNamed(prefix + nlsCode_, {kTable});
        }
        break;
      }
      case kProcess:
      case kStmtGrp: {
        // The records whose items its SQL clauses use as host variables,
        // named with the record or by the item alone. Level-77 items are
        // data items of their own, as in statements.
        auto* fun = static_cast<ExpandedFun*>(set_.expandedPart(e));
        for (FunSqlClause* s = fun ? fun->sqlClauses.get() : nullptr; s; s = s->next.get()) {
          if (!s->clauseText.get()) continue;
          std::string text = withoutLiterals(s->clauseText.get(), s->clauseLength);
          const SqlTextBuffer clause{static_cast<uint32_t>(text.size() + 1), text.data()};
          for (uint32_t id : namesIn(text.data(), text.size())) {
            const std::string& name = index_.names[id];
            for (size_t i : index_.members[id])
              if (entries_[i]->type == kRecord && open(i) && SrcVarNameInSqlClause(&clause, name.c_str(), kMemberRcd))
                mark(i, byAppl, work);
            bool asked = false, found = false;
            for (size_t i : index_.itemOwners[id]) {
              if (!open(i)) continue;
              if (!asked) found = SrcVarNameInSqlClause(&clause, name.c_str(), kMemberDte) != 0, asked = true;
              if (found) mark(i, byAppl, work);
            }
          }
        }
        break;
      }
      case kMapGroup: {
        // A map group's maps.
        auto it = index_.mapsOfGroup.find(e.name);
        if (it != index_.mapsOfGroup.end())
          for (size_t i : it->second) take(i);
        break;
      }
      case kMap:
        // The edit routines of its variables: a process, a statement group or a table.
        if (!set_.expandedPart(e)) break;
        forEachEditRoutine(static_cast<ExpandedMap*>(e.part), [&](MapFieldVar&, const std::string& routine) {
          takeNamed(routine, {kProcess, kStmtGrp, kTable});
        });
        break;
      default:
        break;
    }
  }

  MemberSet& set_;
  std::deque<std::unique_ptr<MemberSet::Entry>>& entries_;
  const SelectionIndex& index_;
  std::string nlsCode_;
  // Kept by member index for the members reached only: one selection reaches
  // a few members of a set that may hold tens of thousands.
  std::unordered_map<size_t, State> state_;
  std::unordered_map<size_t, Flat> flats_;
  std::vector<std::string> itemParameters_;
};

}  // namespace

YrbMemberNode* MemberSet::firstFor(uint8_t task, const std::string& name, const std::vector<std::string>& tables,
                                   int targetNls) {
  if (keepEvery_ || (task != YRB_TASK_GENAPPL && task != YRB_TASK_GENMAPGROUP && task != YRB_TASK_GENTABLE))
    return first(task == YRB_TASK_GENAPPL ? name : "");
  const char* nls = enumToString(static_cast<Enum_NLS>(targetNls));
  if (!selectionIndex_) selectionIndex_ = buildIndex(*this, entries_);
  Selection s(*this, entries_, *selectionIndex_, nls ? nls : "");
  if (task == YRB_TASK_GENAPPL) {
    // The first application of the name is the program; the generator takes
    // the last one it defines, so only one goes.
    if (const size_t i = s.firstNamed(kAppl, name); i < entries_.size()) {
      s.setProgram(i);
      s.reach(i, true);
    }
  } else {
    s.reachNamed(task == YRB_TASK_GENMAPGROUP ? kMapGroup : kTable, name, false);
  }
  for (const std::string& t : tables) s.reachNamed(kTable, t, false);

  const std::vector<size_t> taken = s.taken();
  for (size_t i : taken) {
    Entry& e = *entries_[i];
    // Records and tables only a map group or a table being generated needs are
    // not the application's.
    if (e.type == kRecord) e.def.record.usedByAppl = s.byAppl(i) ? 1 : 0;
    if (e.type == kTable) e.def.table.usedByAppl = s.byAppl(i) ? 1 : 0;
  }
  return chainOf(taken);
}

}  // namespace esfhost
