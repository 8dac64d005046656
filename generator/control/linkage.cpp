// The body of the LINKAGE SECTION: the areas of the data-item parameters, the
// record layouts the program does not own, then the database, table and SQL
// cursor areas of the neighbouring writers.
//
// A function receives its arguments by address, so every parameter item is a
// level-01 area of its own; a map-variable parameter brings its attribute,
// cursor, name and occurrence areas, a state-bearing one its state word.
#include <cstdint>
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "environment.h"
#include "items.h"
#include "linkagelayout.h"
#include "module.h"
#include "records.h"
#include "taskset.h"

ModuleSlot modYRBAPLNK("YRBAPLNK", "J0");
ModuleSlot modYRBAPITM("YRBAPITM", "J1");

namespace {

constexpr uint8_t kItemParm = 3, kMapVariableParm = 4, kStateParm = 5;
constexpr int kMidrange = 11;
constexpr size_t kPictureIndent = 39;  // the PICTURE column 40

Module& mod() { return modYRBAPITM.get(); }

void code(unsigned long site, size_t indent, const std::string& text) { cobol::line(mod(), site, indent, AString(text)); }

// A data name on its line and its clause on the next, at the PICTURE column.
void nameThenClause(unsigned long site, size_t indent, const std::string& name, const std::string& clause) {
  code(site, indent, name);
  code(site + 1, kPictureIndent, clause);
}

// The PSB list and the PCB masks, which the database linkage declares.
bool declaredByDatabaseLinkage(const AString& name) {
  if (name == "QYWDLPSB") return true;
  const AString prefix = qywdlpcbName ? *qywdlpcbName : AString("QYWPCB-");
  return name.subString(1, prefix.length(), ' ') == prefix;
}

// The companion areas of a map-variable parameter.
void mapVariableAreas(const std::string& name) {
  const std::string binary = cobol::binaryPic(4).str() + ".";
  code(40, 7, "01  " + name + "-ATTR.");
  code(41, 16, std::string("COPY ") + (taskSet.targSys() == kMidrange ? "WPXAHAS2" : "UQKAHAS2") + ".");
  code(42, 7, "01  " + name + "-CURSOR.");
  nameThenClause(43, 15, "10  QYWMAP-CURSOR-IN-NAME", "PIC X(32).");
  nameThenClause(45, 15, "10  QYWMAP-CURSOR-IN-OCC", binary);
  nameThenClause(47, 15, "10  QYWMAP-CURSOR-OUT-NAME", "PIC X(32).");
  nameThenClause(49, 15, "10  QYWMAP-CURSOR-OUT-OCC", binary);
  nameThenClause(51, 7, "01  " + name + "-NAME", "PIC X(32).");
  nameThenClause(53, 7, "01  " + name + "-OCC", binary);
}

void parameterArea(const Tvl_NameRef& entry) {
  const auto* item = dynamic_cast<const Tvl_ItemInstance*>(entry.symbol);
  if (!item) return;  // a parameter bound to no item has no area to declare
  const std::string name = item->genName().str();
  const Tvl_ItemCore* core = item->ref.core;
  if (taskSet.commentLvl >= 3 && core && core->hasDescription) {
    gen.Comment(mod(), 10, 64) << core->description;
    gen.endLine();
  }
  genAliasCommentOf(item->tvlName(), item->genName(), item->tvlName() != item->genName());
  cobol::dataLine(mod(), 20, 7, AString("01  " + name + " "), AString(itemClause(*item).str() + "."));
  if (entry.kind == kMapVariableParm) mapVariableAreas(name);
  if (entry.kind == kStateParm) nameThenClause(60, 7, "01  " + name + "-STATE", cobol::binaryPic(4).str() + ".");
}

}  // namespace

void Task_GenAppl::yrbapitm() {
  sequence entries;
  Tvl_NameRef::collect(entries);
  for (auto* n = seqFirst<Tvl_NameRef*>(entries); n; n = n->nextNode()) {
    const Tvl_NameRef& entry = *n->element;
    if (entry.kind != kItemParm && entry.kind != kMapVariableParm && entry.kind != kStateParm) continue;
    if (declaredByDatabaseLinkage(entry.name)) continue;
    parameterArea(entry);
  }
  seqFreeAll<Tvl_NameRef*>(entries);
}

void Task_GenAppl::yrbaplnk() {
  yrbapitm();
  yrbaprcd();
  yrbdllnk();
  genAllTableLinkage();
  if (appl->hasSQLCursors) genSqlCursors();
  if (appl->hasSQLCursors || appl->requiresSQLPREPARE) genSqlCursorBlocks();
}
