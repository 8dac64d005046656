// Application analysis: the call parameters and references of an application
// (common analysis), and the driver a generate-application task runs before
// program assembly.
#include <map>
#include <set>

#include "YRBAYZ40.h"
#include "analysis.h"
#include "appl.h"
#include "condition.h"
#include "funcfixup.h"
#include "items.h"
#include "links.h"
#include "module.h"
#include "options.h"
#include "parts.h"
#include "statement.h"
#include "taskset.h"

ModuleSlot modYRBANAPP("YRBANAPP", "JG");

namespace {
constexpr uint8_t kParmRecord = 1, kParmMap = 2;
constexpr uint8_t kDatabasePcb = 2;
constexpr uint32_t kCallParmKinds = 0xFFFFFFFF;

[[noreturn]] void missingTable(const AString& table, const AString& appl) {
  Cnd_Severe c(modYRBANAPP, 1, 67);
  c.addInsert(table);
  c.addInsert(appl);
  c.trap();
}

// The application in the words of the parts, for a fault of its call
// parameters.
AString applText(const Tvl_Appl* appl) { return "Application " + appl->tvlName(); }

void trace(const char* line) {
  if (Module::tracing(1)) modYRBANAPP.get().traceLine(line);
}
}  // namespace

void analyzeApplCallParm(Tvl_NameRef* entry, Tvl_Appl* appl) {
  const Enum_System target = taskSet.targSys();
  Tvl_Symbol* symbol = nullptr;
  if (entry->kind == kParmRecord) {
    Tvl_Record* record = Tvl_Record::find(entry->name);
    if (!record) logicFaultAt(modYRBANAPP, 2, msgNotDefined, applText(appl), {"record", entry->name});
    record->redefineRecordName = AString();
    symbol = record;
  } else if (entry->kind == kParmMap) {
    Tvl_Map* map = Tvl_Map::find(entry->name, appl->mapGroupName);
    if (!map) logicFaultAt(modYRBANAPP, 2, msgNotDefined, applText(appl), {"map", entry->name});
    symbol = map;
  } else if (entry->name.isLike("QYWDLPCB*")) {
    appl->hasQYWDLPCBAsInputParm = 1;
    if (target != sys_QL5TOVA) appl->requiresPSB = 1;
    const size_t length = entry->name.length();
    entry->name = length <= 10 ? AString("QYWPCB-1") : AString("QYWPCB-") + entry->name.subString(10, length - 10);
    symbol = Tvl_Symbol::find(entry->name, kCallParmKinds);
    if (!symbol) logicFaultAt(modYRBANAPP, 2, msgNotDefined, applText(appl), {"item", entry->name});
  } else if (entry->name != "QYWDLPSB") {
    if (!Tvl_ItemHolder::find(entry->name)) Tvl_ItemInstance::noGlobalItem(applText(appl), entry->name);
    symbol = new Tvl_ParmItem(entry->name);
  } else {
    appl->hasQYWDLPSBAsInputParm = 1;
    if (target != 3 && target != 5 && target != 8) appl->requiresPSB = 1;
    symbol = Tvl_Symbol::find(entry->name, kCallParmKinds);
    if (!symbol) logicFaultAt(modYRBANAPP, 2, msgNotDefined, applText(appl), {"item", entry->name});
  }
  entry->symbol = symbol;
  symbol->parameterMark = 1;
}

void analyzeApplCallParms(Tvl_Appl* appl) {
  for (auto* n = seqFirst<Tvl_NameRef*>(appl->callParms); n; n = n->nextNode()) analyzeApplCallParm(n->element, appl);
}

void analyzeApplReferences(Tvl_Appl* appl) {
  const Enum_System target = taskSet.targSys();
  appl->helpMapGroup = Tvl_MapGroup::find(appl->helpGroupName);
  appl->workStorRecord = Tvl_Record::find(appl->workStorName);
  appl->mapGroup = Tvl_MapGroup::find(appl->mapGroupName);
  if (appl->mapGroup)
    for (auto* n = seqFirst<Tvl_Map*>(appl->mapGroup->maps); n; n = n->nextNode())
      if (n->element->definitionFlag) seqAppend<Tvl_Map*>(appl->usedMaps, n->element);
  for (auto* n = seqFirst<Tvl_File*>(modelState().files); n; n = n->nextNode())
    if (n->element->tvlName() == "QYWPRINT") appl->printFile = n->element;
  uint32_t tableNumber = 0, editNumber = 0;
  if (!appl->msgTablePrefix.empty()) {
    const AString name = appl->msgTablePrefix + enumToString(static_cast<Enum_NLS>(taskSet.targetNLS()));
    Tvl_Table* table = Tvl_Table::find(name);
    if (!table) missingTable(name, appl->tvlName());
    appl->msgTable = table;
    table->tableNumber = ++tableNumber;
    seqAppend<Tvl_Table*>(appl->tableList, table);
  }
  // A table the application lists is one the program loads: it must be
  // among the parts, as its message table must.
  for (auto* n = seqFirst<Tvl_Appl::TableEntry>(appl->tables); n; n = n->nextNode())
    if (!Tvl_Table::find(n->element.name)) missingTable(n->element.name, appl->tvlName());
  for (auto* n = seqFirst<Tvl_Table*>(modelState().tables); n; n = n->nextNode()) {
    Tvl_Table* t = n->element;
    if (!t->usedByAppl || t == appl->msgTable) continue;
    t->tableNumber = ++tableNumber;
    if (t->usedAsEditRoutine) t->editRoutineNumber = ++editNumber;
    seqAppend<Tvl_Table*>(appl->tableList, t);
  }
  if (!appl->tableList.isEmpty()) appl->hasTableRefs = 1;
  if (!appl->firstMapName.empty()) {
    appl->firstMap = appl->mapGroup ? appl->mapGroup->findMap(appl->firstMapName) : nullptr;
    if (!appl->firstMap) logicFaultAt(modYRBANAPP, 3, msgNotDefined, applText(appl), {"first map", appl->firstMapName});
    appl->firstMap->isConversed = 1;
    appl->hasXFERWithMapOnly = 1;
  }
  if (!appl->firstUIRName.empty()) {
    appl->firstUIRecord = Tvl_Record::find(appl->firstUIRName);
    if (!appl->firstUIRecord)
      logicFaultAt(modYRBANAPP, 3, msgNotDefined, applText(appl), {"first UI record", appl->firstUIRName});
    appl->firstUIRecord->isConversed = 1;
    appl->firstUIRecord->isFirstUIRecord = 1;
    appl->firstUIRecord->isInProgram = 1;
    if (appl->workStorRecord) appl->hasXFERWithUIRAndRecord = 1;
    else appl->hasXFERWithUIROnly = 1;
  }
  if (appl->helpKey == 0) appl->helpKey = 1;
  if (appl->usePFEquate) {
    for (auto* n = seqFirst<uint8_t>(appl->bypassKeys); n; n = n->nextNode())
      if (n->element > 12) n->element = static_cast<uint8_t>(n->element - 12);
    if (appl->helpKey > 12) appl->helpKey = static_cast<uint8_t>(appl->helpKey - 12);
  }
  if (appl->appType == 2 || appl->appType == 3) {
    appl->callLink = CallLink::find(appl->tvlName());
    if (appl->callLink && appl->callLink->linkage() == 4) appl->hasRemoteCall = 1;
  }
  const AString& rt = taskSet.returnTransID;
  if (!rt.empty()) {
    if (rt == "QYWAPP") {
      appl->usesQYWAPP = 1;
    } else {
      bool present = false;
      for (auto* n = seqFirst<AString>(appl->transactions); n && !present; n = n->nextNode())
        present = n->element == rt;
      if (!present) seqAppend<AString>(appl->transactions, rt);
    }
  }
  if (Tvl_Psb* psb = appl->psb) {
    int32_t number = 0;
    uint32_t dbCount = 0;
    for (auto* n = seqFirst<Tvl_Pcb*>(psb->pcbs); n; n = n->nextNode()) {
      Tvl_Pcb* pcb = n->element;
      pcb->number = ++number;
      if (pcb->pcbType == kDatabasePcb) {
        ++dbCount;
        if (target != sys_QL5TOVA && !appl->requiresPSB && pcb->dbName != "UQKMSG" && pcb->dbName != "UQKWORK")
          appl->requiresPSB = 1;
      }
      for (auto* s = seqFirst<Tvl_Segment*>(pcb->segments); s; s = s->nextNode())
        s->element->record = Tvl_Record::find(s->element->segment);
    }
    psb->dbPcbCount = dbCount;
  }
}

uint32_t analyzeFunctionArgAreas() {
  // The function-invocation statements come from the statement analysis; each
  // keeps its argument area, and the largest of them is the result (0 when
  // there are none).
  uint32_t largest = 0;
  for (auto* n = seqFirst<Tvl_FunctionStatement*>(Tvl_FunctionStatement::ulist_pAll); n; n = n->nextNode()) {
    if (!n->element) continue;
    n->element->argAreaLength = n->element->argumentArea();
    if (largest < n->element->argAreaLength) largest = n->element->argAreaLength;
  }
  return largest;
}

namespace {
// The process a "Function" entry of the structure list stands for; none for
// a statement group. A group's statements run inside the process that
// performs it and take nothing on the stacks of their own, so its entry only
// marks a level of the nesting, for the functions listed below it.
Tvl_Process* structureProcess(const AString& name, const Tvl_Appl* appl) {
  if (Tvl_Process* p = Tvl_Process::find(name)) return p;
  auto& instances = modelState().functionInstances;
  auto it = instances.find(name.str());
  if (it != instances.end() && !it->second.empty()) return it->second.front();
  if (Tvl_StmtGrp::find(name)) return nullptr;
  // The list comes beside the parts: a name it holds that no part carries is
  // the user's mistake, not the generator's.
  Cnd_Severe c(modYRBANAPP, 2, 83);
  c.addInsert(appl->tvlName());
  c.addInsert(name);
  c.trap();
}

// A main process is a section of the program and the target of the
// structure router, written once: a second entry of the same name would
// write the section again, which no program can hold.
void checkMainProcessesOnce(const Tvl_Appl* appl) {
  std::set<std::string> seen;
  for (auto* n = seqFirst<Tvl_MainProc*>(modelState().mainProcs); n; n = n->nextNode())
    if (!seen.insert(n->element->name.str()).second)
      logicFaultAt(modYRBANAPP, 4, msgStatementFault, applText(appl),
                   {"main process " + n->element->name +
                    " is listed twice (:MAINFUN); a process runs as a main process from one section of the "
                    "program, so list it once"});
}

// Each parameter and local-storage entry of a process names an item of its
// own within the process: two entries of one name would leave the program
// two items of that name, and the statements no way to tell them apart.
void checkNamesOnce(const Tvl_Process* process) {
  const ExpandedFun* part =
      process->member ? static_cast<const ExpandedFun*>(process->member->member.part) : nullptr;
  if (!part) return;
  const AString member(process->member->member.name ? process->member->member.name : "");
  std::set<std::string> seen;
  auto visit = [&](const FunParm* entry, const char* kind) {
    const AString name = fieldText(entry->name);
    if (!seen.insert(name.str()).second)
      logicFaultAt(modYRBANAPP, 5, msgStatementFault, blockText(*process),
                   {AString(kind) + " " + name +
                    " has the name of an earlier parameter or storage entry of the process, and the "
                    "statements could not tell the two apart: give each entry a name of its own"});
  };
  forEachInChain(part->parms.get(), modYRBANAPP, member, [&](const FunParm* p) { visit(p, "parameter"); });
  forEachInChain(part->storage.get(), modYRBANAPP, member, [&](const FunStorage* s) { visit(s, "storage entry"); });
}

// A program that talks to a terminal or a browser runs as a chain of
// transactions: it reads its input through the map and segmentation
// sections, and a web transaction through the gateway's blocks, which only
// the monitor and dialog targets write. On a batch target such a program
// would perform sections it never has; one that talks to neither runs its
// batch main line whatever its type says.
void checkBatchTargetRunsConversation(const Tvl_Appl* appl, Enum_System target) {
  constexpr int kConversesOnBatchTarget = 95;
  constexpr uint8_t kWebTransType = 4, kConverse = 3, kUserInterface = 7;
  const bool batchTarget = target == sys_ZORBMP || target == sys_KROBATCH || target == sys_YULBATCH ||
                           target == sys_JWBATCH;
  if (!batchTarget) return;
  AString how;
  if (appl->appType == kWebTransType) {
    how = "it is a web transaction";
  } else if (appl->firstMap) {
    how = "its first map is " + appl->firstMapName;
  } else if (appl->firstUIRecord) {
    how = "its first UI record is " + appl->firstUIRName;
  } else {
    for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n && how.empty(); n = n->nextNode()) {
      const Tvl_Process* p = n->element;
      if (p->procOption != kConverse) continue;
      if (p->objectMap && !p->objectMap->isPrintMap)
        how = "process " + p->tvlName() + " converses map " + p->procObjectName;
      else if (p->objectRecord && p->objectRecord->recordType == kUserInterface)
        how = "process " + p->tvlName() + " converses UI record " + p->procObjectName;
    }
  }
  if (how.empty()) return;
  Cnd_Severe c(modYRBANAPP, 3, kConversesOnBatchTarget);
  c.addInsert(appl->tvlName());
  c.addInsert(enumToString(static_cast<Enum_ProgramType>(appl->appType)));
  c.addInsert(how);
  c.addInsert(AString(static_cast<unsigned>(target)) + " " + enumToString(target));
  c.trap();
}

// A MAIN program of the message-driven monitor sends its error screens
// through the express alternate PCB, the second PCB of its PSB: the PSB's
// PCB list declares the address the program takes it from. Which kind of PCB
// stands there is the PSB's business at run time; the program needs only the
// address.
void checkExpressAlternatePcb(const Tvl_Appl* appl, Enum_System target) {
  constexpr int kNoExpressAlternatePcb = 96;
  if (target != sys_ZORVS || appl->appType != 0) return;
  const Tvl_Psb* psb = appl->psb;
  const Tvl_Pcb* express = psb ? psb->pcbAt(2) : nullptr;
  if (express) return;
  AString why;
  if (appl->psbName.empty())
    why = "the application names no PSB";
  else if (!psb)
    why = AString("PSB ") + appl->psbName + " is not among the parts";
  else
    why = AString("PSB ") + psb->tvlName() + " has " + AString(static_cast<unsigned>(psb->pcbs.count)) +
          (psb->pcbs.count == 1 ? " PCB" : " PCBs");
  Cnd_Severe c(modYRBANAPP, 4, kNoExpressAlternatePcb);
  c.addInsert(appl->tvlName());
  c.addInsert(why);
  c.trap();
}

// A web transaction takes its gateway's input block from the monitor's
// communication area on the transaction-monitor targets and from the input
// area of its message queue on the message-driven target 2, which declares
// that area. The dialog and midrange targets have neither: the program would
// name an input area it never declares. (A batch target tells of any
// conversation, message 95.)
void checkWebTransactionTarget(const Tvl_Appl* appl, Enum_System target) {
  constexpr int kWebTransactionNotServed = 118;
  constexpr uint8_t kWebTransType = 4;
  if (appl->appType != kWebTransType) return;
  if (target != sys_BAW && target != sys_KS700 && target != sys_JWJIX) return;
  Cnd_Severe c(modYRBANAPP, 6, kWebTransactionNotServed);
  c.addInsert(appl->tvlName());
  c.addInsert(AString(static_cast<unsigned>(target)) + " " + enumToString(target));
  c.trap();
}

uint32_t parmEntries(const Tvl_Symbol* symbol) {
  const uint32_t kind = symbol ? static_cast<uint32_t>(symbol->symbolType()) : 0u;
  return kind == sym_CallParm4 ? 5 : kind == sym_CallParm5 ? 2 : 1;
}

// What one invocation of a process puts on the stacks: an address per
// parameter entry and per local-storage item on the parameter stack, the
// local storage's bytes on the local-storage stack.
struct Frame {
  uint64_t entries = 0, bytes = 0;
  bool takesArguments = false;
};

Frame frameOf(const Tvl_Process* p) {
  Frame f;
  if (!p || !p->fixUps) return f;
  for (auto* r = seqFirst<Tvl_NameRef*>(p->fixUps->localRefs); r; r = r->nextNode()) {
    if (r->element->symbol) f.bytes += static_cast<uint32_t>(r->element->symbol->bytes());
    ++f.entries;
  }
  for (auto* r = seqFirst<Tvl_NameRef*>(p->fixUps->parmRefs); r; r = r->nextNode()) {
    f.entries += parmEntries(r->element->symbol);
    f.takesArguments = true;
  }
  return f;
}
// The list sizes the stacks: a function the logic invokes with arguments, or
// one with local storage (whose address goes on the parameter stack and whose
// bytes go on the local-storage stack), that the list leaves out would leave
// the program pushing onto stacks it never defines.
void checkInvokedFunctionsListed(YrbStructureNode* first, const Tvl_Appl* appl) {
  constexpr int kFunctionNotListed = 100;
  std::set<std::string> listed;
  forEachInChain(first, modYRBANAPP, appl->tvlName(), [&](YrbStructureNode* node) {
    if (node->name) listed.insert(AString(node->name).str());
  });
  for (auto* n = seqFirst<Tvl_FunctionStatement*>(Tvl_FunctionStatement::ulist_pAll); n; n = n->nextNode()) {
    const Tvl_FunctionStatement* s = n->element;
    if (!s || !s->functionInstance) continue;
    const Frame f = frameOf(s->functionInstance);
    const bool localStorage = s->functionInstance->fixUps && !s->functionInstance->fixUps->localRefs.isEmpty();
    if (!f.takesArguments && !localStorage) continue;
    if (listed.count(s->functionName.str()) || listed.count(s->functionInstance->tvlName().str())) continue;
    Cnd_Severe c(modYRBANAPP, 5, kFunctionNotListed);
    c.addInsert(appl->tvlName());
    c.addInsert(s->functionName);
    c.addInsert(f.takesArguments && localStorage ? "takes parameters and has local storage"
                : f.takesArguments               ? "takes parameters"
                                                 : "has local storage");
    c.trap();
  }
}
}  // namespace

void analyzeStackSizes(Tvl_Appl* appl) {
  struct Counters {
    uint64_t entries = 0, bytes = 0;
  };
  // Only the levels in use are kept, so no level number of the list reaches
  // past what was counted.
  std::map<uint32_t, Counters> levels;
  auto sumUpTo = [&levels](uint32_t top, uint64_t& entries, uint64_t& bytes) {
    entries = bytes = 0;
    for (auto& [level, c] : levels) {
      if (level > top) break;
      if (level == 0) continue;
      entries += c.entries;
      bytes += c.bytes;
    }
  };
  uint32_t previous = 1, deepest = 0;
  uint64_t maxEntries = 0, maxBytes = 0, maxMainLocal = 0;
  auto* first = static_cast<YrbStructureNode*>(appl->structureList);
  forEachInChain(first, modYRBANAPP, appl->tvlName(), [&](YrbStructureNode* node) {
    const uint32_t L = node->level;
    if (deepest < L) deepest = L;
    uint64_t e = 0, b = 0;
    if (L == previous) {
      sumUpTo(L, e, b);
    } else if (L < previous) {
      sumUpTo(previous, e, b);
      levels.erase(levels.upper_bound(L), levels.end());
    }
    if (L <= previous) {
      if (maxEntries < e) maxEntries = e;
      if (maxBytes < b) maxBytes = b;
    }
    if (node->type && AString(node->type) == "Function") {
      const AString name = node->name ? AString(node->name) : AString();
      Tvl_Process* p = structureProcess(name, appl);
      Counters& c = levels[L];
      const Frame f = frameOf(p);
      c.bytes += f.bytes;
      if (p && p->isMainProcess && maxMainLocal < c.bytes) maxMainLocal = c.bytes;
      c.entries += f.entries;
    }
    previous = L;
  });
  if (first) checkInvokedFunctionsListed(first, appl);
  uint64_t e = 0, b = 0;
  for (auto& [level, c] : levels)
    if (level <= previous) {
      e += c.entries;
      b += c.bytes;
    }
  if (!first) {
    // A program without a main function (a called program) has no structure
    // list, yet its functions still take their arguments and local storage
    // from the stacks. Which of them nest is not known here, so a block holds
    // every function of the program at once; a deeper nesting (a function
    // that invokes itself) chains further blocks at run time. Each literal
    // argument area belongs to an invocation of a function with parameters.
    for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode()) {
      const Frame f = frameOf(n->element);
      e += f.entries;
      b += f.bytes;
      if (f.takesArguments) ++deepest;
      if (n->element->isMainProcess && maxMainLocal < f.bytes) maxMainLocal = f.bytes;
    }
  }
  auto clamp = [](uint64_t v) { return static_cast<uint32_t>(v > 0xFFFFFFFFu ? 0xFFFFFFFFu : v); };
  appl->maxStackItems = clamp(e > maxEntries ? e : maxEntries);
  appl->maxStackLength = clamp(b > maxBytes ? b : maxBytes);
  appl->maxMainLocalLength = clamp(maxMainLocal);
  appl->maxArgAreaLength = clamp(static_cast<uint64_t>(analyzeFunctionArgAreas()) * deepest);
  // The blocks of the program's stacks hold the deepest nesting at once.
  appl->parmStackSize = appl->maxStackItems;
  appl->lsStackSize = appl->maxStackLength;
  appl->litStackSize = appl->maxArgAreaLength;
  appl->mainLSRecordSize = appl->maxMainLocalLength;
}

void Task_GenAppl::doAnalysis() {
  trace("Task_GenAppl::doAnalysis()");
  Tvl_Appl* a = appl;
  const Enum_System target = taskSet.targSys();
  checkExpressAlternatePcb(a, target);
  checkWebTransactionTarget(a, target);
  ModelState& m = modelState();
  checkMainProcessesOnce(a);
  for (auto* n = seqFirst<Tvl_Process*>(m.processes); n; n = n->nextNode()) checkNamesOnce(n->element);
  for (auto* n = seqFirst<Tvl_MainProc*>(m.mainProcs); n; n = n->nextNode()) linkMainProcess(n->element);
  for (auto* n = seqFirst<Tvl_MainProc*>(m.mainProcs); n; n = n->nextNode()) {
    n->element->process->fixLineNumbers();
    n->element->fixLineNumbers();
  }
  for (auto* n = seqFirst<Tvl_Process*>(m.processes); n; n = n->nextNode())
    if (!n->element->isMainProcess) n->element->fixLineNumbers();
  for (auto* n = seqFirst<Tvl_StmtGrp*>(m.stmtGrps); n; n = n->nextNode()) n->element->fixLineNumbers();
  for (auto* n = seqFirst<Tvl_Process*>(m.processes); n; n = n->nextNode()) analyzeProcess(n->element, a);
  checkBatchTargetRunsConversation(a, target);
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) markInProgram(n->element, a);
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode())
    analyzeRecordLayout(n->element, a);
  analyzeFiles(a);
  for (auto* n = seqFirst<Tvl_StmtBlock*>(Tvl_StmtBlock::list_pAll); n; n = n->nextNode())
    n->element->analyzeStmtsPhase1(*a);
  const bool monitorTarget = target == sys_ZORVS || target == 3 || target == 5 || target == 8;
  if (a->traceBackRequested || (monitorTarget && a->hasConverse && (a->execMode == 1 || a->usesQYWSEGM))) {
    a->requiresTraceBack = 1;
    a->tracebackAreaLength = 4 * static_cast<uint32_t>(m.stmtGrps.count + m.processes.count) + 28;
  }
  analyzeHQU(a);
  analyzeSQL();
  for (auto* n = seqFirst<Tvl_StmtBlock*>(Tvl_StmtBlock::list_pAll); n; n = n->nextNode())
    n->element->analyzeStmtsPhase2(*a);
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) declareNamedRecord(n->element);
  Tvl_TempVarsHelper::declareItems();
  Tvl_TempNumVarsHelper::declareItems();
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) markLateUsage(n->element, a);
  if (a->hasXFERWithMapOnly || a->hasXFERWithMapAndRecord) a->hasTerminalMapIO = 1;
  const bool batch = a->appType == 1;
  if ((target == sys_ZORVS &&
       (a->appType == 0 || a->appType == 4 || (batch && (a->callsAUDIT || a->callsCREATX || a->hasPrintMapIO)))) ||
      (target == sys_ZORBMP && batch &&
       ((a->scansIOPCB && taskSet.useZorRecovery()) || a->callsAUDIT || a->callsCREATX ||
        (a->hasPrintMapIO && a->qywprintIsMSGQ))))
    a->usesMSGQ = 1;
  if ((target == 3 || target == 5 || target == 8) && (a->execMode == 1 || a->firstMap || a->usesQYWSEGM)) {
    uint32_t needed = static_cast<uint32_t>(ssmAreaLength);
    if (a->firstMap && a->workStorRecord) needed += a->workStorRecord->recordMaxSize;
    if (a->maxCommArea < needed) a->maxCommArea = needed;
  }
  if (a->requiresPSB && a->psb) {
    if (target == 3 || target == 5 || target == 7 || target == 8) a->pcbCount = a->psb->dbPcbCount;
    else a->pcbCount = static_cast<uint32_t>(a->psb->pcbs.count) + 1;
  }
  analyzeStackSizes(a);
}
