// Hierarchical-database analysis: database processes, SSA lengths, path calls,
// set-scan qualifications and the need for a PSB.
#include <unordered_set>

#include "analysis.h"
#include "appl.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

// Works out what an application's hierarchical-database processes need. analyzeHQU gathers the
// segment records and the processes with such a call, then walks each process's SSAs to settle
// command codes, path calls and qualifications. A set scan gets its qualifications from
// buildSetScan, which climbs the PCB's segments through findSegment. The largest SSA and path
// lengths are kept on the application. Only then are deletes and replaces paired with updating
// path calls and the need for a PSB decided.
ModuleSlot modYRBANHQU("YRBANHQU", "E3");

namespace {
constexpr uint8_t kHquSeg = 5;
constexpr uint8_t kOptAdd = 1, kOptDelete = 4, kOptReplace = 8, kOptScan = 9, kOptUpdate = 14;
constexpr uint8_t kRelEQ = 0, kRelGE = 4;
constexpr uint32_t kSetScanQualOverhead = 21;

// The 1-based position of the first of the characters in the text; 0 when none.
size_t firstOf(const AString& text, char a, char b) {
  const size_t at = text.str().find_first_of(std::string{a, b});
  return at == std::string::npos ? 0 : at + 1;
}

// A null PCB finds nothing, so a set scan without one builds no levels and has length 0.
Tvl_Segment* findSegment(Tvl_Pcb* pcb, const AString& name) {
  if (!pcb) return nullptr;
  for (auto* n = seqFirst<Tvl_Segment*>(pcb->segments); n; n = n->nextNode())
    if (n->element->segment == name) return n->element;
  return nullptr;
}

// The set-scan qualifications of a scan: from the scanned segment up to the
// root, each inserted at the front. Answers their total length.
uint32_t buildSetScan(Tvl_Process* p) {
  AString current = p->procObjectName;
  uint32_t levels = 0;
  std::unordered_set<const Tvl_Segment*> seen;
  for (;;) {
    Tvl_Segment* entry = findSegment(p->processPcb, current);
    // A name the PCB does not hold ends the walk there.
    if (!entry) break;
    // A chain of parents that comes back to a segment has no root to stop at, so the second
    // meeting is reported.
    if (!seen.insert(entry).second) analysisError(modYRBANHQU, AString("Looping list in member ") + p->tvlName());
    ++levels;
    Tvl_Record* record = entry->record ? entry->record : Tvl_Record::find(entry->segment);
    // Tested before the insertion below: with the list still empty, the scanned segment gets GE,
    // and its ancestors get EQ.
    const uint8_t rel = p->setScanSSAs.isEmpty() ? kRelGE : kRelEQ;
    const AString value = !entry->indexKey.empty() ? entry->indexKey : record ? record->keyItemName : AString();
    auto* q = new Tvl_SsaQual(ssaBool_NONE, rel, entry->segment, value);
    p->setScanSSAs.addAsFirst(new seqnode<Tvl_SsaQual*>(q));
    q->resolve(p->objectRecord, record);
    if (entry->parent.empty() || entry->parent == "0") break;
    current = entry->parent;
  }
  p->numberOfSetScanSSAs = levels;
  // A qualification without a field symbol still counts its overhead: fields of 6 and 10 bytes
  // give 27 + 31 = 58.
  uint32_t total = 0;
  for (auto* n = seqFirst<Tvl_SsaQual*>(p->setScanSSAs); n; n = n->nextNode())
    total += (n->element->fieldSymbol ? static_cast<uint32_t>(n->element->fieldSymbol->bytes()) : 0) +
             kSetScanQualOverhead;
  return total;
}
}  // namespace

// The lists on the application are appended to and not cleared, so a second call for the same one
// would enter its records and processes twice.
void analyzeHQU(Tvl_Appl* appl) {
  const Enum_System target = taskSet.targSys();
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode())
    if (n->element->recordType == kHquSeg) {
      appl->hasHQUSegments = 1;
      seqAppend<Tvl_Record*>(appl->hquSegmentRecords, n->element);
    }

  uint32_t setScanTotal = 0;
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode()) {
    Tvl_Process* p = n->element;
    if (!p->hasHQUCall) continue;
    appl->hasHQUProcesses = 1;
    seqAppend<Tvl_Process*>(appl->hquProcesses, p);
    uint32_t ssaTotal = 0, pathTotal = 0;
    bool countedBefore = false;
    if (p->hasSSA) {
      for (auto* s = seqFirst<Tvl_Ssa*>(p->ssas); s; s = s->nextNode()) {
        Tvl_Ssa* ssa = s->element;
        ssa->segmentRecord = Tvl_Record::find(ssa->segmentName);
        ssa->firstQualOnly = firstOf(ssa->commandCodes, 'C', 'c') != 0;
        if (size_t at = firstOf(ssa->commandCodes, 'D', 'd')) {
          if (p->numberOfSSAs == 1) {
            // With a single SSA there is no path, so the code is removed: in "CD" the position is
            // 2, and erasing at index 1 leaves "C".
            ssa->commandCodes.str().erase(at - 1, 1);
          } else {
            ssa->pathFlag = 1;
            p->isPathCall = 1;
            if (ssa->segmentRecord) ssa->segmentRecord->usedInPathCall = 1;
          }
        }
        // The last SSA, when it has no D code, counts only for an add that has already counted
        // one. With D on the first of segments of 100, 50 and 30 bytes, an add needs 180 and
        // another option 150.
        if ((target == sys_KROTOVA || target == sys_YULTOVA) && p->isPathCall &&
            (ssa->pathFlag || countedBefore || s->nextNode() != nullptr)) {
          if (ssa->segmentRecord) pathTotal += ssa->segmentRecord->recordMaxSize;
          countedBefore = p->procOption == kOptAdd;
        }
        for (auto* q = seqFirst<Tvl_SsaQual*>(ssa->qualifications); q; q = q->nextNode()) {
          // A segment is also marked without a D code, when a qualification's value is the name of
          // its own key item.
          if (ssa->segmentRecord && !ssa->segmentRecord->usedInPathCall &&
              ssa->segmentRecord->keyItemName == q->element->valueText)
            ssa->segmentRecord->usedInPathCall = 1;
          q->element->resolve(p->objectRecord, ssa->segmentRecord);
        }
        ssaTotal += ssa->computeLength();
      }
    }
    if (p->procOption == kOptScan && p->objectRecord && p->objectRecord->usedInSetScan)
      setScanTotal = buildSetScan(p);
    // A total left from an earlier set scan changes nothing here, as the maximum already includes
    // it.
    if (ssaTotal < setScanTotal) ssaTotal = setScanTotal;
    if (appl->maxSSALength < ssaTotal) appl->maxSSALength = ssaTotal;
    if (appl->maxPathAreaLength < pathTotal) appl->maxPathAreaLength = pathTotal;
  }

  // This needs a second pass because the updating process may stand later in the list, and its
  // isPathCall is settled only by the loop above. When several match, the last one becomes
  // updateProcess.
  for (auto* c = seqFirst<Tvl_Process*>(appl->hquProcesses); c; c = c->nextNode()) {
    Tvl_Process* C = c->element;
    if (C->procOption != kOptDelete && C->procOption != kOptReplace) continue;
    for (auto* e = seqFirst<Tvl_Process*>(appl->hquProcesses); e; e = e->nextNode()) {
      Tvl_Process* E = e->element;
      const bool updating = E->procOption == kOptUpdate || (E->procOption == kOptScan && E->isScanUpdate);
      if (updating && E->objectRecord == C->objectRecord && E->isPathCall) {
        C->followsPathCall = 1;
        C->updateProcess = E;
      }
    }
  }

  // analyzeFile sets hasPLUDFile, so the files must be analysed before this test for such a file
  // to count.
  if (target == sys_QL5TOVA || appl->requiresPSB) return;
  if (appl->hasHQUProcesses || appl->hasPLUDFile ||
      ((target == sys_ZORBMP || target == sys_ZORVS) &&
       (appl->appType == 0 || appl->appType == 1 || appl->appType == 4)))
    appl->requiresPSB = 1;
}
