// Statement groups: one object per statement-group member.
#include <cstring>

#include "YRBAYZ40.h"
#include "module.h"
#include "parts.h"

// Builds the model's statement groups, either from a name alone or from a member definition with
// its expanded part. The second way hands the part's process text to the statement-block base and
// then fills in tree, date, time and description. Both ways end in insertSorted(), which enters
// the object in the shared model state that find() searches.
ModuleSlot modYRBMBSTG("YRBMBSTG", "J0");

namespace {
AString text(const char* p) { return AString(p ? p : ""); }
AString memberName(const YrbStmtBlockMemberDefinition* m) { return text(m ? m->member.name : nullptr); }
}  // namespace

Tvl_StmtGrp::Tvl_StmtGrp(const AString& name)
    : Tvl_PartSymbol(name), Tvl_StmtBlock(nullptr, 0, nullptr, 0, nullptr, stmtBlock_StmtGrp) {
  insertSorted();
}

namespace {
// Null for a missing member as well as for a missing part; the constructor then gives the base
// length 0 and a null text.
const ExpandedFun* groupPart(const YrbStmtBlockMemberDefinition* m) {
  return m ? static_cast<const ExpandedFun*>(m->member.part) : nullptr;
}
}  // namespace

// The group's part has the head of a process part: text length at 12, text at
// 16, description at 84, so it is read as one.
Tvl_StmtGrp::Tvl_StmtGrp(const YrbStmtBlockMemberDefinition* m)
    : Tvl_PartSymbol(memberName(m)),
      Tvl_StmtBlock(m ? static_cast<_TREE_LIST*>(m->treeList) : nullptr, groupPart(m) ? groupPart(m)->beforeLength : 0,
                    groupPart(m) ? groupPart(m)->before.get() : nullptr, 0, nullptr, stmtBlock_StmtGrp,
                    memberName(m)) {
  if (m) {
    treeList = m->treeList;
    myMod = ModDateTime(::text(m->member.date), ::text(m->member.time));
    if (const ExpandedFun* part = groupPart(m)) description = fieldText(part->desc);
  }
  // Traced once the fields are filled, but before find() can see the group.
  if (Module::tracing(6)) dump();
  insertSorted();
}

// Enters the group in the ordered sequence under its name and in the name index. Both hold the
// bare pointer, so the object must outlive its entries.
void Tvl_StmtGrp::insertSorted() {
  ModelState& s = modelState();
  s.stmtGrpOrder.insert(s.stmtGrps, new seqnode<Tvl_StmtGrp*>(this), tvlName().str());
  s.stmtGrpsByName.add(this);
}

Tvl_StmtGrp* Tvl_StmtGrp::find(const AString& name) { return modelState().stmtGrpsByName.find(name.str()); }

void Tvl_StmtGrp::dump() const {
  Module& m = modYRBMBSTG.get();
  m.traceLine("========Tvl_StmtGrp::dump()========");
  m.traceLine(AString("description(") + description + ")");
  m.traceLine(AString("myMod.date(") + myMod.date + ")");
  m.traceLine(AString("myMod.time(") + myMod.time + ")");
  m.traceLine(AString("aliasPrefix(") + genNamePrefix() + ")");
  m.traceLine(AString("maxNameLength(") + AString(static_cast<unsigned long>(maxGenNameLength())) + ")");
}
