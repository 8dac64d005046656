#include "modelstate.h"

#include "appl.h"
#include "parts.h"

namespace {
template <class T>
void deleteAll(sequence& list) {
  for (auto* n = seqFirst<T*>(list); n; n = n->nextNode()) delete n->element;
  seqFreeAll<T*>(list);
}
}  // namespace

ModelState& modelState() {
  static ModelState state;
  return state;
}

void ModelState::indexSymbolNames() {
  for (seqlink* n = lastNamed ? lastNamed->next : symbols.first; n; n = n->next) {
    Tvl_Symbol* s = static_cast<seqnode<Tvl_Symbol*>*>(n)->element;
    symbolsByName[s->tvlName().str()].push_back(s);
    lastNamed = n;
  }
}

void ModelState::indexSymbolFullNames() {
  for (seqlink* n = lastFullNamed ? lastFullNamed->next : symbols.first; n; n = n->next) {
    Tvl_Symbol* s = static_cast<seqnode<Tvl_Symbol*>*>(n)->element;
    symbolsByFullName[s->tvlFullName().str()].push_back(s);
    lastFullNamed = n;
  }
}

void ModelState::reset() {
  deleteAll<Tvl_Appl>(appls);
  deleteAll<Tvl_MapGroup>(mapGroups);
  deleteAll<Tvl_Table>(tables);
  deleteAll<Tvl_Map>(maps);
  deleteAll<Tvl_Record>(records);
  deleteAll<Tvl_File>(files);
  deleteAll<Tvl_Process>(processes);
  deleteAll<Tvl_StmtGrp>(stmtGrps);
  deleteAll<Tvl_Item>(items);
  deleteAll<Tvl_LitNumeric>(numericLiterals);
  deleteAll<Tvl_LitNumeric>(otherLiterals);
  seqFreeAll<Tvl_Part*>(globalItems);
  seqFreeAll<Tvl_Part*>(parts);
  seqFreeAll<Tvl_AliasableObject*>(aliasables);
  seqFreeAll<Tvl_Symbol*>(symbols);
  nextSerial = 0;
  fileCounter = mapCounter = processCounter = recordCounter = stmtGrpCounter = itemCounter = 0;
  fillerCounter = numericLiteralCounter = 0;
  partsBySource.clear();
  partsByGenName.clear();
  aliasableBySource.clear();
  symbolsByName.clear();
  symbolsByFullName.clear();
  lastNamed = lastFullNamed = nullptr;
}
