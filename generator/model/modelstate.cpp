#include "modelstate.h"

#include "appl.h"
#include "funcfixup.h"
#include "parts.h"

namespace {
template <class T>
void deleteAll(sequence& list) {
  for (auto* n = seqFirst<T*>(list); n; n = n->nextNode()) delete n->element;
  seqFreeAll<T*>(list);
}
// The same for a list of run nodes.
template <class T>
void deleteAllOfRun(sequence& list) {
  for (auto* n = seqFirst<T*>(list); n; n = n->nextNode()) delete n->element;
  RunNodes::forget(list);
}
}  // namespace

void RunNodes::newBlock() {
  blocks_.push_back(static_cast<char*>(::operator new(kNodeBytes * kNodesPerBlock)));
  next_ = blocks_.back();
  end_ = next_ + kNodeBytes * kNodesPerBlock;
}

void RunNodes::release() {
  for (char* block : blocks_) ::operator delete(block);
  blocks_.clear();
  blocks_.shrink_to_fit();
  next_ = end_ = nullptr;
}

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
  // The run's final clean-up order: applications, files, global items, processes,
  // maps, PSBs, records, statement groups, tables, then the special items and
  // literals that the analysis made.
  deleteAll<Tvl_Appl>(appls);
  deleteAll<Tvl_File>(files);
  deleteAllOfRun<Tvl_ItemHolder>(itemHolders);
  deleteAll<Tvl_MainProc>(mainProcs);
  deleteAll<Tvl_Process>(processes);
  deleteAll<Tvl_MapGroup>(mapGroups);
  deleteAll<Tvl_Map>(maps);
  deleteAll<Tvl_Psb>(psbs);
  deleteAll<Tvl_Record>(records);
  deleteAll<Tvl_StmtGrp>(stmtGrps);
  deleteAll<Tvl_Table>(tables);
  deleteAll<Tvl_ParmItem>(parmItems);
  deleteAll<Tvl_SpecialItem>(specialItems);
  deleteAllOfRun<Tvl_Literal>(allLiterals);
  deleteAll<Tvl_Device>(devices);
  deleteAll<Tvl_NameRef>(nameRefs);
  // The cores outlive every use of them.
  deleteAllOfRun<Tvl_Item>(items);
  deleteAllOfRun<Tvl_NamedItemCore>(namedCores);
  RunNodes::forget(globalItems);
  RunNodes::forget(parts);
  RunNodes::forget(aliasables);
  RunNodes::forget(symbols);
  seqFreeAll<Tvl_RecordTableItem*>(resolveItems);
  seqFreeAll<Tvl_LitNumeric*>(numericLiterals);
  seqFreeAll<Tvl_LitString*>(stringLiterals);
  seqFreeAll<Tvl_LitStringSBCS*>(sbcsLiterals);
  seqFreeAll<Tvl_LitStringDBCS*>(dbcsLiterals);
  seqFreeAll<Tvl_LitStringMixed*>(mixedLiterals);
  seqFreeAll<Tvl_TempVars*>(tempVars);
  seqFreeAll<Tvl_TempNumVars*>(tempNumVars);
  seqFreeAll<Tvl_TempResultVars*>(tempResultVars);
  tempHelpers.clear();
  tempNumHelpers.clear();
  nextSerial = 0;
  seqFreeAll<Tvl_Process*>(processesCreated);
  functionDefinitions.clear();
  functionInstances.clear();
  processOccurrences.clear();
  processNumber = 0;
  instanceNumber = 1;
  fileCounter = mapCounter = processCounter = recordCounter = stmtGrpCounter = itemCounter = 0;
  fillerCounter = numericLiteralCounter = sbcsLiteralCounter = dbcsLiteralCounter = mixedLiteralCounter = 0;
  partsBySource.clear();
  partsByGenName.clear();
  lastPartIndexed = nullptr;
  partsIndexedSerial = 0;
  aliasableBySource.clear();
  holdersByName.clear();
  numericByText.clear();
  specialsByName.clear();
  recordsByName.clear();
  symbolsByName.clear();
  symbolsByFullName.clear();
  lastNamed = lastFullNamed = nullptr;
  runNodes.release();  // after every object that walked a list of run nodes
  Tvl_RecordTableItem::rti_redefNumber = 0;
  Tvl_Record::_numberOfSqlRows = 0;
  // What the function fix-ups made for the objects deleted above.
  functionState().reset();
}
