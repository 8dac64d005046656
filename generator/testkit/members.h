// The members of one Define task as a test hands them to the generator: the
// expanded parts with their definition records, chained in the order they were
// added. The set owns the parts and frees them with itself.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "zvqcmn40.h"

namespace testkit {

// Member types of the Define task's list.
enum MemberType : uint8_t {
  kAppl = 1, kItem = 2, kMap = 3, kMapGroup = 4, kProcess = 5, kPsb = 6, kRecord = 7, kStmtGrp = 8, kTable = 9
};

// The part-library type flag of a member type (0 for an unknown one).
uint32_t partTypeFlag(uint8_t memberType);
// The member type of a part-library type flag (0 for one the generator does not take).
uint8_t memberTypeOf(uint32_t partTypeFlag);

class MemberSet {
 public:
  MemberSet();
  MemberSet(const MemberSet&) = delete;
  MemberSet& operator=(const MemberSet&) = delete;
  ~MemberSet();

  // Each add takes the part over (a null part is refused with false). The
  // map's name is the group and map name joined as the generator reads them.
  bool addAppl(const std::string& name, ExpandedApp* part, int32_t traceBack = 0);
  bool addItem(const std::string& name, ExpandedDte* part);
  bool addRecord(const std::string& name, ExpandedRcd* part, int32_t usedByAppl = 1, const std::string& uiHash = "4F2A9C10");
  bool addProcess(const std::string& name, ExpandedFun* part, void* trees = nullptr);
  bool addStmtGroup(const std::string& name, ExpandedFun* part, void* trees = nullptr);
  bool addTable(const std::string& name, ExpandedTbl* part, int32_t usedByAppl = 1);
  bool addPsb(const std::string& name, ExpandedPsb* part);
  bool addMapGroup(const std::string& name, ExpandedGrp* part);
  bool addMap(const std::string& group, const std::string& name, ExpandedMap* part);
  // Gives the application `name` a structure list (the functions it invokes,
  // by nesting level, from which the run sizes its stacks); false when the
  // set holds no such application.
  struct StructureEntry {
    std::string name, type;  // type "Function" marks a function entry
    uint32_t level = 1;
  };
  bool setStructure(const std::string& name, const std::vector<StructureEntry>& entries);
  // Any member by its type, as the fixture loader finds it.
  bool add(uint8_t type, const std::string& name, void* part, const std::string& group = "", void* trees = nullptr);

  // The first node of the chain (null when empty); valid until the next add
  // or call. Given an application's name, the chain holds that application
  // and no other: a Define task carries the members of one program, and the
  // generator takes the last application it defines as the run's.
  YrbMemberNode* first(const std::string& onlyAppl = "");
  size_t size() const { return entries_.size(); }
  // Removes every member of `type` and frees its part; answers how many went.
  // A run without the processes of a fixture sees only its records and items.
  size_t drop(uint8_t type);
  // Removes the members of `type` named in `names` (every one when empty).
  size_t drop(uint8_t type, const std::vector<std::string>& names);
  // "type name" of each member in order, for checks and failure texts.
  std::vector<std::string> listing() const;
  // The expanded part of the first member of that type and name (null: none).
  void* part(uint8_t type, const std::string& name) const;
  // Keeps what a statement parse handed back (its trees live in the arena)
  // until the set goes.
  void keepParse(ArenaBlock* arena, ArenaBlock* messageArena, ParseResult* result) {
    parses_.push_back({arena, messageArena, result});
  }

 private:
  struct Entry;
  Entry& push(uint8_t type, const std::string& name, void* part);
  std::deque<std::unique_ptr<Entry>> entries_;
  std::vector<YrbMemberNode> nodes_;
  struct Parse {
    ArenaBlock* arena;
    ArenaBlock* messageArena;
    ParseResult* result;
  };
  std::vector<Parse> parses_;
};

}  // namespace testkit
