// Record analysis: alternate layouts, the item tree, COBOL levels, index items,
// offsets and sizes, and the flags that decide a record's storage.
#include "analysis.h"
#include "appl.h"
#include "condition.h"
#include "links.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

// Turns the flat item list of a record into a tree with COBOL levels, index numbers, offsets and
// sizes, then settles the record's storage and initialisation flags. applyAltSpec and
// markInProgram have to run before analyzeRecordLayout, which reads the copied items and
// isInProgram; declareNamedRecord and markLateUsage come after it, since they read or override
// what it sets. Index numbers come from one counter in analysisState that runs on from record to
// record. Tables share the tree and level routines.
ModuleSlot modYRBANRCM("YRBANRCM", "J7");

namespace {
constexpr uint8_t kIndexed = 0, kRelative = 1, kSerial = 2, kWorkStor = 3, kHquSeg = 5, kSqlRow = 6,
                  kUserInterface = 7;
constexpr uint32_t kDataItemKinds = 0x80 | 0x100 | 0x800 | 0x2000 | 0x4000 | 0x8000 | 0x40000 | 0x80000 | 0x100000;

Tvl_RecordItem* recordItemAt(seqlink* link) { return static_cast<seqnode<Tvl_RecordItem*>*>(link)->element; }
}  // namespace

AnalysisState& analysisState() {
  static AnalysisState state;
  return state;
}

// Callers rely on this not returning: applyAltSpec uses its record pointer right afterwards
// without another null test.
[[noreturn]] void analysisError(ModuleSlot& unit, const AString& text) {
  Cnd_Severe c(unit, 1, 62);
  c.addInsert(unit.tagText());
  c.addInsert(text);
  c.trap();
}

// Levels 10, 15, 15, 10 give two siblings at 10, the first owning both 15s. The recursion shares
// one cursor by reference; on return it stands on the first item not taken, which is a level 77 or
// a shallower item that the caller must place, or is null at the end of the list.
template <class T>
Tvl_RecordTableItem* buildItemTree(seqlink*& cursor) {
  auto itemAt = [](seqlink* link) -> Tvl_RecordTableItem* { return static_cast<seqnode<T*>*>(link)->element; };
  if (!cursor) return nullptr;
  Tvl_RecordTableItem* result = itemAt(cursor);
  Tvl_RecordTableItem* q = result;
  cursor = cursor->next;
  while (cursor) {
    Tvl_RecordTableItem* s = itemAt(cursor);
    if (s->level == 77) break;
    if (s->level == q->level) {
      q->nextSibling = s;
      s->parent = q->parent;
      cursor = cursor->next;
      q = s;
    } else if (s->level < q->level) {
      break;
    } else {
      // The cursor stays on s, because the recursive call takes its first item from there.
      q->firstChild = s;
      s->parent = q;
      buildItemTree<T>(cursor);
    }
  }
  return result;
}
// The template's body is in this source, so the table version that analyzeTable calls has to be
// instantiated here to link.
template Tvl_RecordTableItem* buildItemTree<Tvl_RecordItem>(seqlink*& cursor);
template Tvl_RecordTableItem* buildItemTree<Tvl_TableItem>(seqlink*& cursor);

void assignCobolLevels(Tvl_RecordTableItem* first, uint32_t level, ABoolean inGroup) {
  for (Tvl_RecordTableItem* it = first; it; it = it->nextSibling) {
    it->cobolLevel = level;
    it->inGroup = inGroup;
    if (!it->firstChild) continue;
    ABoolean childrenInGroup = inGroup;
    // Below a dt_HEX item the children keep the caller's inGroup. For other parents an occurring
    // group moves one level down: at level 5 it becomes 6 and its children 7, while a plain group
    // stays at 5 with children at 6.
    if (it->dataType() != dt_HEX) {
      childrenInGroup = 1;
      if (it->occurs() > 1) {
        it->isOccursGroup = 1;
        it->cobolLevel = level + 1;
      }
    }
    assignCobolLevels(it->firstChild, it->cobolLevel + 1, childrenInGroup);
  }
}

namespace {
// The next search index item QYWIDX + n of the run; answers n.
uint32_t newIndexItem(uint32_t& counter) {
  ++counter;
  new Tvl_SpecialItem(AString("QYWIDX") + AString(counter), dt_NUM, 2, 0);
  return counter;
}
}  // namespace

void assignIndexItems(Tvl_RecordItem* first, uint32_t inherited, uint32_t& counter) {
  for (Tvl_RecordItem* it = first; it; it = static_cast<Tvl_RecordItem*>(it->nextSibling)) {
    // An item takes the count of its parent unless it occurs itself. With the counter at 0, a
    // group occurring 3 times creates QYWIDX1, and its plain children get count 3 and index number
    // 1 as well. A count of 1 leaves indexNo untouched.
    uint32_t count = inherited;
    if (it->occurs() >= 2) {
      newIndexItem(counter);
      count = static_cast<uint32_t>(it->occurs());
    }
    it->totalOccursCount = count;
    if (count > 1) it->indexNo = counter;
    if (it->firstChild) assignIndexItems(static_cast<Tvl_RecordItem*>(it->firstChild), count, counter);
  }
}

void applyAltSpec(Tvl_Record* record) {
  if (record->altSpecRecordName.empty()) return;
  Tvl_Record* other = Tvl_Record::find(record->altSpecRecordName);
  if (!other) analysisError(modYRBANRCM, AString("Couldn't find altspec record : ") + record->altSpecRecordName);
  record->altSpecRecord = other;
  other->isAltSpecTarget = 1;
  if (!record->items) record->items = new sequence;
  // A record naming itself must stop here: the loop would append to the list it is walking and
  // never end. In a chain of alternates the source has to be applied first, as this copies just
  // the items the other record holds now.
  if (!other->items || other == record) return;
  for (auto* n = seqFirst<Tvl_RecordItem*>(*other->items); n; n = n->nextNode())
    modelState().runNodes.append(*record->items, new Tvl_RecordItem(*n->element, record));
}

void markInProgram(Tvl_Record* r, Tvl_Appl* appl) {
  const AString& name = r->tvlName();
  // This assigns rather than adds, so running it after declareNamedRecord could clear the mark
  // made there.
  r->isInProgram = r->parameterMark || r->isProcessObject || (appl && appl->isRecordInAddlRecords(name)) ||
                   (appl && appl->workStorRecord == r) || name == "QYWIMPLICIT-ITEMS" || name == "QYWRETURN-ITEMS";
}

namespace {
void resolveRecordNames(Tvl_Record* r) {
  if (!r->redefineRecordName.empty()) r->redefinedRecord = Tvl_Record::find(r->redefineRecordName);
  if (!r->numOccursItemName.empty()) {
    Tvl_RecordItem* item = r->findItem(r->numOccursItemName);
    r->numOccursItem = item;
    if (item) item->isNumOccursItem = 1;
  }
  if (!r->varLengthItemName.empty()) r->varLengthSymbol = Tvl_Symbol::find(r->varLengthItemName, kDataItemKinds, r);
  if (!r->occurringItemName.empty()) r->occurringItem = r->findItem(r->occurringItemName);
  if (!r->keyItemName.empty()) {
    // Needs the record type as defined. analyzeRecordLayout later turns file records that are no
    // process object into working storage, and then neither branch would apply.
    if (r->recordType == kIndexed) r->keyItem = r->findItem(r->keyItemName);
    else if (r->recordType == kRelative) r->relativeKeySymbol = Tvl_Symbol::find(r->keyItemName, kDataItemKinds, r);
  }
}
}  // namespace

void analyzeRecordLayout(Tvl_Record* r, Tvl_Appl* appl) {
  if (r->isAnalysisDone) return;
  // Marked first: a record whose alternate source names it back is laid out once.
  r->isAnalysisDone = 1;
  if (!r->altSpecRecordName.empty() && r->altSpecRecord && !r->altSpecRecord->isAnalysisDone)
    analyzeRecordLayout(r->altSpecRecord, appl);
  resolveRecordNames(r);

  r->recordMaxSize = 0;
  seqlink* cursor = r->items ? r->items->first : nullptr;
  auto* root = static_cast<Tvl_RecordItem*>(buildItemTree<Tvl_RecordItem>(cursor));
  r->itemTreeRoot = root;
  if (root) {
    assignCobolLevels(root, 5, 0);
    assignIndexItems(root, 1, analysisState().indexCounter);
  }
  // With a number-of-occurrences item, the last top-level item is the one that varies; it replaces
  // what occurringItemName resolved to.
  if (r->numOccursItem && root) {
    Tvl_RecordTableItem* last = root;
    while (last->nextSibling) last = last->nextSibling;
    r->occurringItem = static_cast<Tvl_RecordItem*>(last);
  }

  uint32_t previousOffset = 0, elementLength = 0, variableLength = 0;
  int32_t reference = 0;
  seqlink* link = r->items ? r->items->first : nullptr;
  for (; link; link = link->next) {
    Tvl_RecordItem* item = recordItemAt(link);
    if (item->level == 77) break;
    if (item == r->occurringItem) {
      item->isRecordFlagValue = 1;
      for (seqlink* l = link->next; l; l = l->next) {
        Tvl_RecordItem* follower = recordItemAt(l);
        if (follower->level == 77 || follower->level <= item->level) break;
        follower->isRecordFlagValue = 1;
      }
      // Taken off the maximum size at the end: 6 fixed bytes before an item of 5 bytes occurring
      // 10 times give a maximum of 56 and a fixed size of 6.
      variableLength = item->occursCount * static_cast<uint32_t>(item->bytes());
    }
    if (r->recordType == kHquSeg) item->kind = 0x4000;
    else if (r->recordType == kSqlRow) item->kind = 0x8000;
    uint32_t offset;
    const bool elementary = item->firstChild == nullptr;
    // Offsets inside a repeated group are those of its first occurrence, while recordMaxSize
    // already counts all of them. A group occurring 3 times at offset 10 with children of 4 and 6
    // bytes puts these at 10 and 14; the size grows to 22, then 40, where the next item outside
    // the group starts.
    if (item->totalOccursCount >= 2 && item->occursCount == 1) {
      offset = previousOffset + elementLength;
      elementLength = elementary ? static_cast<uint32_t>(item->bytes()) : 0;
    } else {
      offset = r->recordMaxSize;
      elementLength = 0;
    }
    item->offset = offset;
    previousOffset = offset;
    if (elementary) {
      r->recordMaxSize += item->totalOccursCount * static_cast<uint32_t>(item->bytes());
      if (r->recordType == kSqlRow) r->recordMaxSize += 4;
    }
    item->resolveUINumOccursItem(r, reference);
    if (!item->UINumOccursItemName.empty()) {
      ++r->segmentCount;
      if (item->UINumOccursOffset != 0) ++r->segmentCount;
    }
    // Has to precede the edit routine count below, which reads isConversed for this same item.
    if (r->isProcessObject && r->recordType == kUserInterface) r->isConversed = 1;
    if (!item->editRtnName.empty() && item->editType == 4) {
      r->hasGroupEdit = 1;
      // Before the first item that sorts after it: equal orders keep their arrival.
      seqlink* before = r->editList.first;
      while (before && Tvl_RecordItem::compareEditOrder(item, recordItemAt(before)) >= 0) before = before->next;
      auto* node = new seqnode<Tvl_RecordItem*>(item);
      if (before) r->editList.addAsPrevious(node, before);
      else r->editList.addAsLast(node);
    }
    if (!item->editRtnName.empty() && (r->isConversed || r->isFirstUIRecord)) {
      // An item repeated 3 times, by itself or through its group, adds 3 to mdtFieldCount but 1 to
      // arrayMdtFieldCount.
      if (item->occursCount > 1 || item->totalOccursCount > 1) {
        r->mdtFieldCount += item->totalOccursCount;
        ++r->arrayMdtFieldCount;
      } else {
        ++r->mdtFieldCount;
        ++r->singleMdtFieldCount;
      }
    }
  }
  if (r->recordMaxSize != static_cast<uint32_t>(reference)) ++r->segmentCount;

  // Independent items: their own offsets from 12, in the level-77 group
  // that holds them (a call parameter is not held there).
  uint32_t offset77 = 12;
  // Goes on from the level-77 item where the loop above stopped; without one, link is null and
  // nothing runs. These items do not add to recordMaxSize.
  for (; link; link = link->next) {
    Tvl_RecordItem* item = recordItemAt(link);
    if (!(item->ref.core && item->ref.core->isFiller()) && item->inLevel77Group()) {
      item->offset = offset77;
      offset77 += static_cast<uint32_t>(item->bytes());
    }
    item->kind = r->recordType == kWorkStor ? 0x800 : 0x1000;
    // An occurring level-77 item names an index in its OCCURS clause like
    // any other occurring item. Without a number of its own every such item
    // would name QYWIDX0, and with two of them neither index could be named.
    if (item->occurs() >= 2) item->indexNo = newIndexItem(analysisState().indexCounter);
  }
  r->recordFixedSize = r->recordMaxSize - variableLength;

  if (!r->fileName.empty()) {
    r->fileLink = FileLink::find(r->fileName);
    if (r->fileLink) {
      if (r->fileLink->location() == 2) r->usedWithQYWLOC = 1;
      if (r->fileLink->linkage() == 4 && !r->fileLink->convTableName.empty()) {
        if (appl) appl->callsQYWCONV = 1;
        r->needsQYWCONV = 1;
        r->needsFileQYWCONV = 1;
      }
    }
  }
  if (r->recordType == kSqlRow && appl) appl->hasSQLRows = 1;
  // The changed type steers the storage and set-empty tests that follow, so this has to stay ahead
  // of them and behind the item kinds and key lookup, which need the defined type.
  if ((r->recordType == kIndexed || r->recordType == kRelative || r->recordType == kSerial) && !r->isProcessObject)
    r->recordType = kWorkStor;
  const bool additional = appl && appl->isRecordInAddlRecords(r->tvlName());
  if (taskSet.initRecd() && r->recordType != kWorkStor && !r->parameterMark && (r->isProcessObject || additional) &&
      !r->redefinedRecord)
    r->usedInSetEmpty = 1;
  r->needsStorage = (appl && appl->workStorRecord == r) || additional || r->tvlName() == "QYWIMPLICIT-ITEMS" ||
                    r->parameterMark;
  if (r->recordType == kWorkStor && r->needsStorage) {
    // With initAddWs, working storage that needs storage is set empty unless it is a parameter;
    // without it, this step covers just the application's own working-storage record.
    if (taskSet.initAddWs()) {
      if (!r->parameterMark) r->usedInSetEmpty = 1;
    } else if (appl && appl->workStorRecord == r) {
      r->usedInSetEmpty = 1;
    }
  }
  if (r->recordType == kUserInterface) r->usedInSetEmpty = 1;
  // Every record the start of the program sets empty needs the section that
  // does it (the return items of functions and additional working storage
  // among them), or the program performs a section nothing writes.
  if (setEmptyAtStart(*r, appl)) r->usedInSetEmpty = 1;
}

bool setEmptyAtStart(const Tvl_Record& r, const Tvl_Appl* appl) {
  if (r.recordType != kWorkStor || r.parameterMark || r.redefinedRecord || !r.isInProgram || r.recordMaxSize == 0)
    return false;
  if (!taskSet.initAddWs()) return true;
  const std::string own = appl ? appl->workStorName.str() : std::string();
  // Compares a prefix, not the whole name: with workStorName WS1, a record WS1A matches too.
  // Without an application the prefix is empty and any name matches.
  return r.tvlName().str().substr(0, own.size()) == own;
}

void declareNamedRecord(Tvl_Record* r) {
  if (!r->namedByLogic) return;
  // A redefinition is declared with the record it redefines.
  if (r->redefinedRecord) r = r->redefinedRecord;
  // Records the generator makes (local storage, temporaries) carry no
  // used-by-application flag; parameters and local storage are the linkage's.
  const bool handedOver = r->member && r->member->usedByAppl;
  if (r->isInProgram || r->parameterMark || r->recordType != kWorkStor || !handedOver) return;
  // Storage of the program's own, set empty at the start as the program's
  // working-storage record is.
  r->isInProgram = 1;
  // Set by hand because analyzeRecordLayout has already computed these flags and will not run
  // again for this record.
  r->needsStorage = 1;
  r->usedInSetEmpty = 1;
}

// Reads usedWithQYWLOC, which the layout sets from the file link. It should run once per record,
// since a second call would count a segment again in setScanSegmentCount.
void markLateUsage(Tvl_Record* r, Tvl_Appl* appl) {
  if (r->usedWithQYWLOC && r->file) r->file->hasLocRecord = 1;
  if (r->usedInSetScan) {
    if (r->recordType == kHquSeg) {
      if (appl) ++appl->setScanSegmentCount;
    } else if (r->file) {
      r->file->hasSetScanRecord = 1;
    }
  }
}
