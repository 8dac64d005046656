// Map, map-group and table analysis: the facts that map and table definitions
// only imply.
#include "analysis.h"
#include "appl.h"
#include "condition.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

// Derives flags, sizes and orders from the definitions of maps, map groups and tables and stores
// them on those parts. analyzeMap settles one map; analyzeMapGroup then folds the flags of its
// maps into the group's, so the maps have to be analysed before their group. analyzeTable depends
// on neither and uses the item tree and COBOL level routines that records use too. Mistakes in the
// maps are raised as conditions naming the map and its group.
ModuleSlot modYRBANMAP("YRBANMAP", "A2");
ModuleSlot modYRBANMPG("YRBANMPG", "A0");
ModuleSlot modYRBANTBM("YRBANTBM", "A2");

namespace {
void mapCondition(int message, const Tvl_Map* map) {
  Condition c(modYRBANMAP, 1, message, sevPlain);
  c.addInsert(map->tvlName());
  c.addInsert(map->grpName);
  c.trap();
}

// The check-digit services the map services run on a field themselves.
bool isServiceEdit(const AString& routine) { return routine == "QYWC10" || routine == "QYWC11"; }

// An edit routine that names no process, statement group or table of the
// parts: the field's check would silently be lost, so the map is refused.
void checkEditRoutine(const Tvl_Map* map, const Tvl_MapVariable* v) {
  constexpr int kNoSuchEditRoutine = 130;
  constexpr uint8_t kTableEdit = 3, kStatementGroupEdit = 4;
  // Types 3 and 4 pass on the type alone: the name is not looked up here, and analyzeMap accepts a
  // table that is not found.
  if (v->editRtnName.empty() || v->editType == kTableEdit || v->editType == kStatementGroupEdit ||
      isServiceEdit(v->editRtnName))
    return;
  Cnd_Severe c(modYRBANMAP, 2, kNoSuchEditRoutine);
  c.addInsert(v->tvlName().empty() ? AString("without a name") : v->tvlName());
  c.addInsert(map->tvlName());
  c.addInsert(map->grpName);
  c.addInsert(v->editRtnName);
  c.trap();
}

const Tvl_Device* firstDevice(const Tvl_Map* map) {
  auto* n = seqFirst<Tvl_Device*>(map->devices);
  return n ? n->element : nullptr;
}
}  // namespace

void analyzeMap(Tvl_Map* m) {
  // A map without devices is not a print map.
  const Tvl_Device* device = firstDevice(m);
  // Settled before the floating test below, which raises its condition for maps that are not print
  // maps.
  m->isPrintMap = device && device->isPrintDevice();
  // Row 0 marks a floating map. The position is then overwritten with 1,1, so later code has to
  // ask isFloatMap, not the row.
  if (m->startPosRow == 0) {
    m->isFloatMap = 1;
    if (taskSet.targSys() == sys_ZORVS && !m->isPrintMap) mapCondition(63, m);
    m->startPosCol = 1;
    m->startPosRow = 1;
  }
  for (auto* n = seqFirst<Tvl_MapVarOcc*>(m->varOccurrences); n; n = n->nextNode()) {
    Tvl_MapVarOcc* occ = n->element;
    Tvl_MapVariable* v = occ->variable;
    m->hasVars = 1;
    if (!v) continue;
    if (v->tvlName().empty()) mapCondition(14, m);
    // Every occurrence carries its variable's edits; the first tells.
    if (occ->index == 0 || occ->index == 1) checkEditRoutine(m, v);
    if (!m->hasQYWMSG && v->tvlName() == "QYWMSG") {
      m->hasQYWMSG = 1;
      if (v->dataType() == dt_MIX) m->qywmsgIsMixed = 1;
    }
    if (!m->hasDateEdits && !v->dateFormat.empty()) m->hasDateEdits = 1;
    if (v->editType == 4) {
      m->hasGroupEdit = 1;
    } else if (v->editType == 3 && (occ->index == 0 || occ->index == 1)) {
      m->hasTableEdits = 1;
      // A missing edit table changes no table.
      if (Tvl_Table* t = Tvl_Table::find(v->editRtnName)) t->usedAsEditRoutine = 1;
    }
    // Added per occurrence, not per variable: a 10-byte variable with three occurrences in the
    // list adds 3 * (10 + 8) = 54.
    m->sizeOfVars += static_cast<uint32_t>(v->bytes()) + 8;
  }
  if (m->defaultEditOrder) {
    uint32_t counter = 0;
    for (auto* n = seqFirst<Tvl_MapVarOcc*>(m->varOccurrences); n; n = n->nextNode()) {
      Tvl_MapVariable* v = n->element->variable;
      if (!v) continue;
      // An array takes one number, at the first entry of its own occurrence list: with A, B(1),
      // B(2), C in the map, A gets 1, B 2 and C 3.
      if (v->occurs() > 1) {
        auto* first = seqFirst<Tvl_MapVarOcc*>(v->occurrences);
        if (!first || first->element != n->element) continue;
      }
      v->editOrder = ++counter;
    }
  }
  for (auto* n = seqFirst<Tvl_Symbol*>(m->variables); n; n = n->nextNode()) {
    auto* v = static_cast<Tvl_MapVariable*>(n->element);
    seqlink* before = m->editOrderVariables.first;
    // The <= puts a variable behind those of equal order, so ties keep the sequence of
    // m->variables. The default numbers above must be set by now.
    while (before && static_cast<seqnode<Tvl_MapVariable*>*>(before)->element->editOrder <= v->editOrder)
      before = before->next;
    auto* node = new seqnode<Tvl_MapVariable*>(v);
    if (before) m->editOrderVariables.addAsPrevious(node, before);
    else m->editOrderVariables.addAsLast(node);
  }
}

void analyzeMapGroup(Tvl_MapGroup* g) {
  for (auto* n = seqFirst<Tvl_Map*>(modelState().maps); n; n = n->nextNode()) {
    Tvl_Map* m = n->element;
    if (m->grpName != g->tvlName()) continue;
    seqAppend<Tvl_Map*>(g->maps, m);
    if (m->isPrintMap) g->flags[2] = 1;
    else g->flags[3] = 1;
    if (m->qywmsgIsMixed) g->flags[4] = 1;
    // One map without QYWMSG is enough to set this, even when the others have it.
    if (!m->hasQYWMSG) g->flags[5] = 1;
    if (m->hasTableEdits) g->flags[6] = 1;
    if (m->hasDateEdits) g->flags[0] = 1;
    for (auto* d = seqFirst<Tvl_Device*>(m->devices); d && !g->flags[1]; d = d->nextNode())
      if (d->element->isDbcsDevice()) g->flags[1] = 1;
  }
}

void analyzeTable(Tvl_Table* t) {
  t->indexName = AString("QYWTBL-") + t->tvlName() + "-INDEX";
  new Tvl_SpecialItem(t->indexName, dt_NUM, 2, 0);
  seqlink* cursor = t->columns.first;
  t->columnTreeRoot = static_cast<Tvl_TableItem*>(buildItemTree<Tvl_TableItem>(cursor));
  if (t->columnTreeRoot) assignCobolLevels(t->columnTreeRoot, 5, 0);
  // Groups are skipped because their columns are added themselves: a group over columns of 4 and 6
  // bytes adds 10.
  for (auto* n = seqFirst<Tvl_TableItem*>(t->columns); n; n = n->nextNode())
    if (!n->element->firstChild) t->rowLength += static_cast<uint32_t>(n->element->bytes());
}
