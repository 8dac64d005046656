// Process analysis: parameters, I/O objects, PCBs, error routines and what the
// processes imply for the application, its records and maps.
#include <iterator>
#include <unordered_set>

#include "analysis.h"
#include "appl.h"
#include "condition.h"
#include "funcfixup.h"
#include "module.h"
#include "parts.h"
#include "statement.h"
#include "taskset.h"

ModuleSlot modYRBANPRC("YRBANPRC", "J4");

namespace {
constexpr uint8_t kParmRecord = 1, kParmItem4 = 4, kParmItem5 = 5;
constexpr uint8_t kHquSeg = 5, kUserInterface = 7, kDatabasePcb = 2;
constexpr uint8_t kOptAdd = 1, kOptConverse = 3, kOptDelete = 4, kOptInquiry = 7, kOptReplace = 8, kOptScan = 9,
                  kOptScanBack = 10, kOptUpdate = 14;

// The name a parameter's definition gives for the record or item it stands
// for, as the user wrote it.
const AString& definedName(const Tvl_NameRef* entry) { return entry->hasSecondName ? entry->secondName : entry->name; }

Tvl_Symbol* bindRecordParm(const Tvl_Process* p, Tvl_NameRef* entry) {
  Tvl_Record* record = Tvl_Record::find(entry->name);
  if (!record && entry->hasSecondName) {
    Tvl_Record* type = Tvl_Record::find(entry->secondName);
    if (type) {
      record = new Tvl_Record(entry->name, *type);
      record->isCallParmCopy = 1;
      record->callParmType = type;
      if (record->items)
        for (auto* n = seqFirst<Tvl_RecordItem*>(*record->items); n; n = n->nextNode()) n->element->resolve();
    }
  }
  if (!record) logicFaultAt(modYRBANAPP, 1, msgNotDefined, blockText(*p), {"record", definedName(entry)});
  record->redefineRecordName = AString();
  return record;
}

// Binds one parameter or local-storage entry of a process.
void bindProcessParm(const Tvl_Process* p, Tvl_NameRef* entry) {
  Tvl_Symbol* symbol;
  if (entry->kind == kParmRecord) {
    symbol = bindRecordParm(p, entry);
  } else {
    if (entry->hasSecondName && !Tvl_ItemHolder::find(entry->name)) {
      Tvl_ItemHolder* type = Tvl_ItemHolder::find(entry->secondName);
      if (!type) logicFaultAt(modYRBANAPP, 1, msgNotDefined, blockText(*p), {"item", entry->secondName});
      new Tvl_ItemHolder(entry->name, *type);
    }
    if (!Tvl_ItemHolder::find(entry->name)) Tvl_ItemInstance::noGlobalItem("Process " + p->tvlName(), entry->name);
    Tvl_ParmItem* item = entry->kind == kParmItem4   ? new Tvl_ParmItem4(entry->name)
                         : entry->kind == kParmItem5 ? new Tvl_ParmItem5(entry->name)
                                                     : new Tvl_ParmItem(entry->name);
    symbol = item;
  }
  entry->symbol = symbol;
  symbol->parameterMark = 1;
}

bool allDigits(const AString& s) {
  if (s.empty()) return false;
  for (char c : s.str())
    if (c < '0' || c > '9') return false;
  return true;
}

// Binds the I/O object of a process to a map of the application's group, else
// to a record; answers the map when one was found.
Tvl_Map* bindIoObject(Tvl_Process* p, Tvl_Appl* appl) {
  if (p->procObjectName.empty()) return nullptr;
  Tvl_MapGroup* group = appl ? appl->mapGroup : nullptr;
  if (Tvl_Map* map = group ? group->findMap(p->procObjectName) : nullptr) {
    p->objectMap = map;
    p->objectSymbol = map;
    return map;
  }
  Tvl_Record* record = Tvl_Record::find(p->procObjectName);
  if (!record) return nullptr;
  p->objectRecord = record;
  p->objectSymbol = record;
  record->setUsed(1);
  return nullptr;
}

// What each I/O option works on, by option code: nothing (EXECUTE), a
// record, a map (a CONVERSE also a user-interface record), or either (CLOSE).
enum class ObjectKind : uint8_t { kNone, kRecord, kMap, kRecordOrMap };
constexpr ObjectKind kObjectKinds[] = {
    ObjectKind::kNone,         // no option
    ObjectKind::kRecord,       // ADD
    ObjectKind::kRecordOrMap,  // CLOSE
    ObjectKind::kMap,          // CONVERSE
    ObjectKind::kRecord,       // DELETE
    ObjectKind::kMap,          // DISPLAY
    ObjectKind::kNone,         // EXECUTE
    ObjectKind::kRecord,       // INQUIRY
    ObjectKind::kRecord,       // REPLACE
    ObjectKind::kRecord,       // SCAN
    ObjectKind::kRecord,       // SCANBACK
    ObjectKind::kRecord,       // SETINQ
    ObjectKind::kRecord,       // SETUPD
    ObjectKind::kRecord,       // SQLEXEC (when it names an object)
    ObjectKind::kRecord,       // UPDATE
};
static_assert(std::size(kObjectKinds) == kOptUpdate + 1u);

[[noreturn]] void wrongObject(const Tvl_Process* p, int message) {
  Cnd_Severe c(modYRBANPRC, 2, message);
  c.addInsert(p->tvlName());
  c.addInsert(p->procObjectName);
  c.trap();
}

// An object name that binds to nothing the option can work on is a mistake
// of the user's parts (a misspelled record or map): the program would name a
// buffer and a status that nothing declares.
void checkObject(const Tvl_Process* p) {
  constexpr int kNoRecord = 84, kNoMap = 85;
  const ObjectKind kind = p->procOption < std::size(kObjectKinds) ? kObjectKinds[p->procOption] : ObjectKind::kNone;
  switch (kind) {
    case ObjectKind::kNone:
      return;
    case ObjectKind::kRecord:
      // A name that is a map and a record as well binds to the map.
      if (!Tvl_Record::find(p->procObjectName)) wrongObject(p, kNoRecord);
      return;
    case ObjectKind::kMap: {
      const bool conversedRecord = p->procOption == kOptConverse && p->objectRecord &&
                                   p->objectRecord->recordType == kUserInterface;
      if (!p->objectMap && !conversedRecord) wrongObject(p, kNoMap);
      return;
    }
    case ObjectKind::kRecordOrMap:
      if (!p->objectMap && !p->objectRecord) wrongObject(p, kNoRecord);
      return;
  }
}

Tvl_Segment* findSegment(Tvl_Pcb* pcb, const AString& name) {
  for (auto* n = seqFirst<Tvl_Segment*>(pcb->segments); n; n = n->nextNode())
    if (n->element->segment == name) return n->element;
  return nullptr;
}

// The targets whose programs lay out a mask for a database PCB; on the others
// no program declares the mask a database call passes.
bool takesDatabasePcbs(Enum_System target) {
  return target == 1 || target == 2 || target == 3 || target == 4 || target == 6 || target == 7 || target == 8;
}

// Why a process working on a segment has no database PCB to call through, ""
// when it has one.
AString missingPcbReason(const Tvl_Process& p, const Tvl_Appl& appl) {
  if (!appl.psb) return AString("application ") + appl.tvlName() + " names no PSB";
  if (p.processPcb) {
    if (p.processPcb->pcbType == kDatabasePcb) return AString();
    return AString("its :HQUCALL names PCB ") + AString(static_cast<unsigned>(p.processPcb->number)) + " of PSB " +
           appl.psb->tvlName() + ", which is no database PCB";
  }
  if (p.hasHQUCall)
    return AString("its :HQUCALL names DBDNAME ") + p.dbName + ", which no PCB of PSB " + appl.psb->tvlName() + " is";
  return AString("no database PCB of PSB ") + appl.psb->tvlName() + " is sensitive to the segment";
}

// A process whose object is a segment calls the database through one
// database PCB, whose mask the call passes. One without a database call of
// its own (a delete or replace of the segment last read, say) takes the first
// database PCB of the PSB that is sensitive to its segment.
void bindSegmentPcb(Tvl_Process* p, Tvl_Appl* appl, Tvl_Record& record) {
  constexpr int kNoDatabasePcb = 113, kTargetTakesNoPcb = 114;
  const uint8_t o = p->procOption;
  if (o != kOptAdd && o != kOptDelete && o != kOptInquiry && o != kOptReplace && o != kOptScan && o != kOptUpdate)
    return;
  const Enum_System target = taskSet.targSys();
  if (!takesDatabasePcbs(target)) {
    Cnd_Severe c(modYRBANPRC, 4, kTargetTakesNoPcb);
    c.addInsert(p->tvlName());
    c.addInsert(AString(enumToString(static_cast<Enum_ProcOption>(o))));
    c.addInsert(record.tvlName());
    c.addInsert(AString(static_cast<unsigned>(target)) + " " + enumToString(target));
    c.trap();
  }
  if (!p->processPcb && !p->hasHQUCall && appl->psb)
    for (auto* n = seqFirst<Tvl_Pcb*>(appl->psb->pcbs); n; n = n->nextNode())
      if (n->element->pcbType == kDatabasePcb && findSegment(n->element, record.tvlName())) {
        p->processPsb = appl->psb;
        p->processPcb = n->element;
        appl->requiresPSB = 1;
        break;
      }
  const AString why = missingPcbReason(*p, *appl);
  if (why.empty()) return;
  Cnd_Severe c(modYRBANPRC, 5, kNoDatabasePcb);
  c.addInsert(p->tvlName());
  c.addInsert(AString(enumToString(static_cast<Enum_ProcOption>(o))));
  c.addInsert(record.tvlName());
  c.addInsert(why);
  c.trap();
}
}  // namespace

void analyzeProcessParms(Tvl_Process* p, Tvl_Appl*) {
  if (!p->fixUps) return;
  for (const sequence* refs : {&p->fixUps->parmRefs, &p->fixUps->localRefs})
    for (auto* n = seqFirst<Tvl_NameRef*>(*refs); n; n = n->nextNode())
      if (!n->element->symbol) bindProcessParm(p, n->element);
  sequence operands;  // the parameters as operands of an invocation
  std::vector<Stmt_SimpleOperand> made;
  made.reserve(static_cast<size_t>(p->fixUps->parmRefs.count));
  for (auto* n = seqFirst<Tvl_NameRef*>(p->fixUps->parmRefs); n; n = n->nextNode()) {
    made.emplace_back();
    made.back().symbol = n->element->symbol;
  }
  for (Stmt_SimpleOperand& o : made) seqAppend<Stmt_SimpleOperand*>(operands, &o);
  functionState().enterInstance(p->tvlName() + "." + operandSignature(operands), p);
  seqFreeAll<Stmt_SimpleOperand*>(operands);
}

void resolveProcessInvocations(Tvl_Process* p, Tvl_Appl* appl) {
  if (!p->objectSymbol) bindIoObject(p, appl);
  if (!p->tree) return;
  if (p->fixUps) return p->tree->resolveFunctionInvocations(*p->fixUps, p->objectSymbol, 0);
  FuncFixUpProcessor none;
  p->tree->resolveFunctionInvocations(none, p->objectSymbol, 0);
}

void resolveMainProcInvocations(Tvl_MainProc* mainProc) {
  FuncFixUpProcessor processor;
  if (mainProc->tree) mainProc->tree->resolveFunctionInvocations(processor, nullptr, 1);
}

void resolveStmtGrpInvocations(Tvl_StmtGrp* group) {
  // A group's statements run inside the process that performs it, and its one
  // section serves every such process: its calls resolve as those of a
  // process without parameters or object do, and its section performs the
  // called sections.
  FuncFixUpProcessor none;
  if (group->tree) group->tree->resolveFunctionInvocations(none, nullptr, 0);
}

void runProcessPasses(Tvl_Appl* appl) {
  sequence& all = modelState().processesCreated;
  int32_t done = 0;
  bool groupsResolved = false;
  // The groups' calls resolve once the processes they may name have their
  // parameters; a call of a function may make a further instance, whose own
  // pass then follows.
  while (done < all.count || !groupsResolved) {
    const int32_t end = all.count;
    seqlink* start = all.elementAtPosition(done + 1);
    int32_t i = done;
    for (seqlink* l = start; l && i < end; l = l->next, ++i)
      analyzeProcessParms(static_cast<seqnode<Tvl_Process*>*>(l)->element, appl);
    i = done;
    for (seqlink* l = start; l && i < end; l = l->next, ++i)
      resolveProcessInvocations(static_cast<seqnode<Tvl_Process*>*>(l)->element, appl);
    done = end;
    if (!groupsResolved) {
      for (auto* n = seqFirst<Tvl_StmtGrp*>(modelState().stmtGrps); n; n = n->nextNode())
        resolveStmtGrpInvocations(n->element);
      groupsResolved = true;
    }
  }
}

void linkMainProcess(Tvl_MainProc* mainProc) {
  Tvl_Process* p = Tvl_Process::find(mainProc->tvlName());
  // A main function of the application is a process of that name.
  if (!p)
    logicFaultAt(modYRBANPRC, 1, msgNotDefined,
                 taskSet.appl ? "Application " + taskSet.appl->tvlName() : AString("The application"),
                 {"process", mainProc->tvlName()});
  mainProc->process = p;
  p->isMainProcess = 1;
}

void analyzeProcess(Tvl_Process* p, Tvl_Appl* appl) {
  if (!p->updateProcessName.empty()) p->updateProcess = Tvl_Process::find(p->updateProcessName);
  if (!p->procObjectName.empty()) {
    p->objectMap = nullptr;
    p->objectRecord = nullptr;
    p->objectSymbol = nullptr;
    Tvl_Map* map = bindIoObject(p, appl);
    checkObject(p);
    if (map) {
      if (map->isPrintMap) {
        appl->hasPrintMapIO = 1;
        appl->callsFoldService = 1;
      } else {
        appl->hasTerminalMapIO = 1;
        if (p->procOption == kOptConverse) {
          map->isConversed = 1;
          appl->hasConverse = 1;
        }
      }
    } else if (Tvl_Record* record = p->objectRecord) {
      if (p->hasHQUCall && appl->psb) {
        p->processPsb = appl->psb;
        Tvl_Pcb* pcb = nullptr;
        if (allDigits(p->dbName)) {
          const long n = p->dbName.length() > 9 ? -1 : std::stol(p->dbName.str());
          for (auto* c = seqFirst<Tvl_Pcb*>(appl->psb->pcbs); c && n > 0; c = c->nextNode())
            if (c->element->number == n) {
              pcb = c->element;
              break;
            }
          if (pcb) p->dbName = pcb->dbName;
        } else {
          pcb = appl->psb->findPcb(p->dbName);
        }
        p->processPcb = pcb;
      }
      if (record->recordType == kHquSeg) bindSegmentPcb(p, appl, *record);
      if (p->processPcb && record->recordType == kHquSeg) {
        // Every ancestor segment of the accessed segment is an object too.
        std::unordered_set<const Tvl_Record*> seen{record};
        for (Tvl_Record* current = record;;) {
          Tvl_Segment* entry = findSegment(p->processPcb, current->tvlName());
          if (!entry || entry->parent.empty() || entry->parent == "0") break;
          Tvl_Record* parent = Tvl_Record::find(entry->parent);
          if (!parent) break;
          if (!seen.insert(parent).second)
            analysisError(modYRBANPRC, AString("Looping list in member ") + p->processPcb->dbName);
          parent->setUsed(1);
          current = parent;
        }
      }
      const uint8_t o = p->procOption;
      if (o == kOptInquiry || o == kOptScan || o == kOptScanBack || o == kOptUpdate) record->usedForInput = 1;
      if (o == kOptAdd || o == kOptDelete || o == kOptReplace || o == kOptUpdate) record->usedForUpdate = 1;
      if (record->recordType == kUserInterface && o == kOptConverse) {
        record->isConversed = 1;
        appl->hasConverse = 1;
      }
    }
  }
  if (!p->errorRoutineName.empty()) {
    Tvl_MainProc* mainProc = Tvl_MainProc::find(p->errorRoutineName);
    Tvl_Process* process = Tvl_Process::find(p->errorRoutineName);
    Tvl_StmtGrp* group = Tvl_StmtGrp::find(p->errorRoutineName);
    if (p->errorRoutineName == "QYWFLO") appl->hasFlowErrorRoutine = 1;
    if (mainProc) {
      p->errorRoutineSymbol = mainProc->process;
      if (!appl->traceBackRequested) {
        appl->hasMainProcErrorRoutine = 1;
        appl->hasFlowErrorRoutine = 1;
      }
    } else if (process) {
      p->errorRoutineSymbol = process;
    } else if (group) {
      p->errorRoutineSymbol = group;
    } else if (p->errorRoutineName != "QYWRTN" && p->errorRoutineName != "QYWCLOS" &&
               p->errorRoutineName != "QYWFLO") {
      // A name that binds nothing leaves the process without a routine: an
      // error of its I/O ends the program, as QYWCLOS does. The program is
      // sound, but a misspelled routine is likely, so the user is told.
      constexpr int kErrorRoutineNamesNothing = 125;
      Condition c(modYRBANPRC, 2, kErrorRoutineNamesNothing, sevPlain);
      c.addInsert(blockText(*p));
      c.addInsert(p->errorRoutineName);
      c.trap();
    }
  }
  if (p->hasHQUCall) appl->hasHQUProcesses = 1;
}
