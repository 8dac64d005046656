// The members one generate task takes: an application with what it names, a
// map group with its maps, a table with what it names. What one member names
// is answered by the part library's where-used search, asked member by member,
// so that a name counts exactly where the development environment's search
// would find it (statement texts included); the rest follows from the part
// formats: the records of one file, the host variables of SQL clauses, a map
// group's maps, the edit routines of a map's variables, an application's
// structure list and its message table.
#include <cstring>
#include <string>

#include "esfhost.h"
#include "gentypes.h"
#include "host_internal.h"

namespace esfhost {

namespace {

constexpr uint8_t kLevel77 = 77;
constexpr uint8_t kItemParameter = 3;  // an application's call parameter of TYPE=ITEM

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

// A member's flat form, in part memory as the where-used search reads it.
struct Flat {
  void* data = nullptr;
  uint32_t size = 0;
  bool made = false;
};

class Selection {
 public:
  Selection(std::deque<std::unique_ptr<MemberSet::Entry>>& entries, const std::string& nlsCode)
      : entries_(entries), nlsCode_(nlsCode), state_(entries.size(), kOut), flats_(entries.size()) {}
  ~Selection() {
    for (Flat& f : flats_)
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
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i]->type == type && entries_[i]->name == name) reach(i, byAppl);
  }
  // The item call parameters of the program being generated, the application
  // at `index`.
  void setProgram(size_t index) {
    itemParameters_.clear();
    auto* app = static_cast<ExpandedApp*>(entries_[index]->part);
    for (AppCallParm* p = app->callParms.get(); p; p = p->next.get())
      if (p->type == kItemParameter) itemParameters_.push_back(fieldText(p->name, sizeof p->name));
  }
  bool taken(size_t index) const { return state_[index] != kOut; }
  bool byAppl(size_t index) const { return state_[index] == kByAppl; }

 private:
  enum State : uint8_t { kOut, kByTask, kByAppl };

  void mark(size_t index, bool byAppl, std::vector<size_t>& work) {
    const State want = byAppl ? kByAppl : kByTask;
    if (state_[index] >= want) return;
    // A member reached again by the application itself is followed again, so
    // that what it names is the application's too.
    state_[index] = want;
    work.push_back(index);
  }

  const Flat& flat(size_t index) {
    Flat& f = flats_[index];
    if (f.made) return f;
    f.made = true;
    const MemberSet::Entry& e = *entries_[index];
    const MemberCodec* codec = CmnFindMemberCodec(partTypeFlag(e.type));
    void* buffer = nullptr;
    uint32_t size = 0;
    if (codec && codec->putFn && codec->putFn(e.part, &buffer, &size, 0) == 0 && buffer) {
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

  // Whether the logic of the member at `in` (an application's main functions,
  // a process or a statement group) names an item of the record at `to`
  // without naming the record: the program must declare the record for it.
  // A level-77 item is not such an item: it is a data item in its own right,
  // held apart from every record (only the working storage of the program
  // whose record it is holds it), and naming it names that data item.
  // An item call parameter of the program is not such an item either: the
  // program declares it in its linkage section, so naming it names the
  // parameter, whichever record of another application holds the item.
  bool namesAnItemOf(size_t in, size_t to) {
    const uint8_t type = entries_[in]->type;
    if (type != kAppl && type != kProcess && type != kStmtGrp) return false;
    for (RecordItem* item = static_cast<ExpandedRcd*>(entries_[to]->part)->items.get(); item; item = item->next.get()) {
      const std::string name = fieldText(item->name, sizeof item->name);
      if (item->level != kLevel77 && !isItemParameter(name) && refers(in, kMemberDte, name)) return true;
    }
    return false;
  }

  bool isItemParameter(const std::string& name) const {
    for (const std::string& p : itemParameters_)
      if (p == name) return true;
    return false;
  }

  // What the member at `at` names beyond the where-used search.
  void follow(size_t at, bool byAppl, std::vector<size_t>& work) {
    const MemberSet::Entry& e = *entries_[at];
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (i == at || state_[i] >= (byAppl ? kByAppl : kByTask)) continue;
      const MemberSet::Entry& c = *entries_[i];
      if (c.type == kAppl) continue;  // another program, called or transferred to, is not generated here
      if (refers(at, partTypeFlag(c.type), c.name) || namesBeyondSearch(e, c) ||
          (c.type == kRecord && namesAnItemOf(at, i)))
        mark(i, byAppl, work);
    }
  }

  bool namesBeyondSearch(const MemberSet::Entry& e, const MemberSet::Entry& c) {
    switch (e.type) {
      case kAppl: {
        auto* app = static_cast<ExpandedApp*>(e.part);
        // The functions of its structure list.
        if (c.type == kProcess || c.type == kStmtGrp)
          for (const MemberSet::StructureEntry& s : e.structureEntries)
            if (s.name == c.name) return true;
        // Its message table: the prefix and the target's language.
        if (c.type == kTable && !nlsCode_.empty()) {
          const std::string prefix = fieldText(app->msgTable, sizeof app->msgTable);
          if (!prefix.empty() && c.name == prefix + nlsCode_) return true;
        }
        return false;
      }
      case kRecord: {
        // The other records of its file share the file's description.
        if (c.type != kRecord) return false;
        auto* r = static_cast<ExpandedRcd*>(e.part);
        auto* other = static_cast<ExpandedRcd*>(c.part);
        const std::string file = fieldText(r->fileName, sizeof r->fileName);
        return !file.empty() && file == fieldText(other->fileName, sizeof other->fileName);
      }
      case kProcess:
      case kStmtGrp: {
        // The records whose items its SQL clauses use as host variables,
        // named with the record or by the item alone. Level-77 items are
        // data items of their own, as in statements.
        if (c.type != kRecord) return false;
        auto* f = static_cast<ExpandedFun*>(e.part);
        for (FunSqlClause* s = f->sqlClauses.get(); s; s = s->next.get()) {
          if (!s->clauseText.get()) continue;
          std::string text = withoutLiterals(s->clauseText.get(), s->clauseLength);
          const SqlTextBuffer clause{static_cast<uint32_t>(text.size() + 1), text.data()};
          if (SrcVarNameInSqlClause(&clause, c.name.c_str(), kMemberRcd)) return true;
          for (RecordItem* item = static_cast<ExpandedRcd*>(c.part)->items.get(); item; item = item->next.get())
            if (item->level != kLevel77 &&
                SrcVarNameInSqlClause(&clause, fieldText(item->name, sizeof item->name).c_str(), kMemberDte))
              return true;
        }
        return false;
      }
      case kMapGroup:
        // A map group's maps.
        return c.type == kMap && c.group == e.name;
      case kMap: {
        // The edit routines of its variables: a process, a statement group or a table.
        if (c.type != kProcess && c.type != kStmtGrp && c.type != kTable) return false;
        bool named = false;
        forEachEditRoutine(static_cast<ExpandedMap*>(e.part),
                           [&](MapFieldVar&, const std::string& routine) { named |= routine == c.name; });
        return named;
      }
      default:
        return false;
    }
  }

  std::deque<std::unique_ptr<MemberSet::Entry>>& entries_;
  std::string nlsCode_;
  std::vector<State> state_;
  std::vector<Flat> flats_;
  std::vector<std::string> itemParameters_;
};

}  // namespace

YrbMemberNode* MemberSet::firstFor(uint8_t task, const std::string& name, const std::vector<std::string>& tables,
                                   int targetNls) {
  if (keepEvery_ || (task != YRB_TASK_GENAPPL && task != YRB_TASK_GENMAPGROUP && task != YRB_TASK_GENTABLE))
    return first(task == YRB_TASK_GENAPPL ? name : "");
  const char* nls = enumToString(static_cast<Enum_NLS>(targetNls));
  Selection s(entries_, nls ? nls : "");
  if (task == YRB_TASK_GENAPPL) {
    // The first application of the name is the program; the generator takes
    // the last one it defines, so only one goes.
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i]->type == kAppl && entries_[i]->name == name) {
        s.setProgram(i);
        s.reach(i, true);
        break;
      }
  } else {
    s.reachNamed(task == YRB_TASK_GENMAPGROUP ? kMapGroup : kTable, name, false);
  }
  for (const std::string& t : tables) s.reachNamed(kTable, t, false);

  return chain([&](size_t i) {
    if (!s.taken(i)) return false;
    Entry& e = *entries_[i];
    // Records and tables only a map group or a table being generated needs are
    // not the application's.
    if (e.type == kRecord) e.def.record.usedByAppl = s.byAppl(i) ? 1 : 0;
    if (e.type == kTable) e.def.table.usedByAppl = s.byAppl(i) ? 1 : 0;
    return true;
  });
}

}  // namespace esfhost
