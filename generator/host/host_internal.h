// What the host library's sources share, private to the library: the record
// the member set keeps of each member, and the reading of a part's name fields.
#pragma once

#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "esfhost.h"

namespace esfhost {

// The text of a fixed-width name field, without its trailing blanks and NULs.
inline std::string fieldText(const char* text, size_t width) {
  std::string s(text, strnlen(text, width));
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  return s;
}

// The statement parses of members expanded for a run: they share one arena,
// as the import's parses do, and go together when the run ends.
struct MemberSet::RunParses {
  ArenaBlock* first = nullptr;
  ArenaBlock* end = nullptr;
  struct Held {
    ArenaBlock* messageArena;
    ParseResult* result;
  };
  std::vector<Held> held;
  // Takes back the arena chain a parse was given (`end`, or null before the
  // first) and added its blocks to.
  void keepArena(ArenaBlock* given) {
    if (given == nullptr) return;
    if (first == nullptr) first = given;
    end = end != nullptr ? end : given;
    while (end->next) end = end->next.get();
  }
  void free() {
    for (Held& h : held) CmnParseFree(nullptr, &h.messageArena, &h.result);
    std::vector<Held>().swap(held);
    if (first) CmnParseFree(&first, nullptr, nullptr);
    first = end = nullptr;
  }
};

// One member: its part, its names (kept here, so the definition's texts stay
// valid) and the definition record of its type.
//
// An imported member is kept in its stored (flat) form and expanded only
// while a run reads it: a large import holds tens of thousands of members,
// and each run reads a few of them. `part` is then null until the member is
// expanded; the expansion's statement parses go with the run's.
struct MemberSet::Entry {
  uint8_t type = 0;
  void* part = nullptr;
  std::string name, group;
  std::string flat;  // the stored part of a member expanded when read
  std::shared_ptr<const StoredNames> storedNames;  // what its expansion reads
  union {
    YrbMemberDefinition plain;
    YrbApplMemberDefinition appl;
    YrbMapMemberDefinition map;
    YrbStmtBlockMemberDefinition block;
    YrbRecordMemberDefinition record;
    YrbTableMemberDefinition table;
  } def{};
  std::string uiHash;
  // An application's structure list; its nodes point into the entries, which
  // are set once whole. A vector: an empty deque still takes a buffer, and a
  // large import holds an entry for every member.
  std::vector<StructureEntry> structureEntries;
  std::vector<YrbStructureNode> structure;
};

// Expands the stored part of `entry` into `entry.part` as the import hands
// its members to the generator: a map's variables get the edit kind of their
// edit routine (by `names`), the logic of a process, a statement group or an
// application's main functions is parsed again (its messages were reported
// by the import; their trees go to `parses`). False when the part does not
// expand.
bool expandEntry(MemberSet::Entry& entry, const StoredNames& names, MemberSet::RunParses& parses);

// Frees the expansion of an entry that is kept in its stored form (its
// parses go with the run's); the entry's definition no longer names a part.
void releaseEntry(MemberSet::Entry& entry);

// Calls `visit(variable, routine)` for every variable of `map` that names an
// edit routine (a process, a statement group or a table).
template <class Visit>
void forEachEditRoutine(ExpandedMap* map, Visit visit) {
  for (MapField* f = map->fields.get(); f; f = f->next.get()) {
    MapFieldVar* v = f->variable.get();
    const MapEdits* e = v ? v->mapEdits.get() : nullptr;
    if (!e) continue;
    const std::string routine = fieldText(e->editRoutine, sizeof e->editRoutine);
    if (!routine.empty()) visit(*v, routine);
  }
}

}  // namespace esfhost
