// The record the member set keeps of each member; shared by the set and the
// selection of a task's members, private to this library.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "esfhost.h"

namespace esfhost {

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
  // An application's structure list; its nodes point into the entries.
  std::deque<StructureEntry> structureEntries;
  std::vector<YrbStructureNode> structure;
};

}  // namespace esfhost
