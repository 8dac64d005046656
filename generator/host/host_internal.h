// What the host library's sources share, private to the library: the record
// the member set keeps of each member, and the reading of a part's name fields.
#pragma once

#include <cstring>
#include <deque>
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

// One member: its part, its names (kept here, so the definition's texts stay
// valid) and the definition record of its type.
struct MemberSet::Entry {
  uint8_t type = 0;
  void* part = nullptr;
  std::string name, group;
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
