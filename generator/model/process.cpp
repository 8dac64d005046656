// Processes: one per process member, and the function definitions whose
// instances the statement analysis asks for.
#include <cstdio>

#include "YRBAYZ40.h"
#include "appl.h"
#include "module.h"
#include "parts.h"

ModuleSlot modYRBMBPRC("YRBMBPRC", "J9");

namespace {
AString text(const char* p) { return AString(p ? p : ""); }
constexpr uint8_t kParmItem = 2;
constexpr uint8_t kNonShared = 0x01;
constexpr uint8_t kFirstFunctionType = 20, kLastFunctionType = 24;
constexpr uint8_t kSqlIoOption = 13;
constexpr uint8_t kSqlRowRecord = 6;

const ExpandedFun* funPart(const YrbStmtBlockMemberDefinition* m) {
  return m ? static_cast<const ExpandedFun*>(m->member.part) : nullptr;
}
// The chains the constructor walks are checked before the object exists.
AString checkedProcessName(const YrbStmtBlockMemberDefinition* m, const char* name) {
  AString result = text(name);
  if (const ExpandedFun* part = funPart(m)) {
    checkChain(part->parms.get(), modYRBMBPRC, result);
    checkChain(part->storage.get(), modYRBMBPRC, result);
    checkChain(part->sqlClauses.get(), modYRBMBPRC, result);
    checkChain(part->ssas.get(), modYRBMBPRC, result);
  }
  return result;
}
}  // namespace

Tvl_Process::Tvl_Process(const AString& name) : Tvl_PartSymbol(name) {
  processNumber = ++modelState().processNumber;
  insertSorted();
}

Tvl_Process::Tvl_Process(const YrbStmtBlockMemberDefinition* m)
    : Tvl_PartSymbol(checkedProcessName(m, m ? m->member.name : nullptr)) {
  build(m);
}

Tvl_Process::Tvl_Process(const YrbStmtBlockMemberDefinition* m, const AString& instanceName)
    : Tvl_PartSymbol(checkedProcessName(m, instanceName.c_str())) {
  build(m);
  modelState().functionInstances[text(m ? m->member.name : nullptr).str()].push_back(this);
}

void Tvl_Process::build(const YrbStmtBlockMemberDefinition* m) {
  member = m;
  if (m) {
    treeList = m->treeList;
    myMod = ModDateTime(text(m->member.date), text(m->member.time));
  }
  if (const ExpandedFun* part = funPart(m)) {
    stmtText = lengthText(part->before.get(), part->beforeLength);
    secondText = lengthText(part->after.get(), part->afterLength);
    description = fieldText(part->desc);
    procOption = part->option;
    procObjectName = fieldText(part->object);
    errorRoutineName = fieldText(part->errorRoutine);
    if (const FunDbCall* db = part->dbCall.get()) {
      hasHQUCall = 1;
      dbName = fieldText(db->dbdName);
      psbName = fieldText(db->psb);
      ssaModified = (db->flags & 0x01) ? 1 : 0;
      isScanUpdate = (db->flags & 0x02) ? 1 : 0;
      isScanParent = (db->flags & 0x04) ? 1 : 0;
    }
    if (part->ssas) {
      hasSSA = 1;
      forEachInChain(part->ssas.get(), modYRBMBPRC, tvlName(), [&](const FunSsa*) { ++numberOfSSAs; });
    }
    if (part->sqlClauses) {
      hasSqlClause = 1;
      if (const FunIoOptions* o = part->ioOptions.get()) {
        hasSqlSingleRow = (o->flags & 0x02) ? 1 : 0;
        buildDynSql = (o->flags & 0x04) ? 1 : 0;
        hasSqlWithHold = (o->flags & 0x08) ? 1 : 0;
        sqlExecModel = o->model;
        updateProcessName = fieldText(o->updateFunction);
      }
    }
  }
  if (Module::tracing(6)) dump();
  processNumber = ++modelState().processNumber;
  insertSorted();
  ++modelState().processOccurrences[text(m ? m->member.name : nullptr).str()];
}

void Tvl_Process::insertSorted() {
  ModelState& s = modelState();
  auto* node = new seqnode<Tvl_Process*>(this);
  // After the last process whose name does not sort after this one.
  seqlink* after = s.processes.last;
  while (after && static_cast<seqnode<Tvl_Process*>*>(after)->element->tvlName().str() > tvlName().str())
    after = after->prev;
  if (after)
    s.processes.addAsNext(node, after);
  else
    s.processes.addAsFirst(node);
  seqAppend<Tvl_Process*>(s.processesCreated, this);
}

ABoolean Tvl_Process::isFunctionDefinition(const YrbStmtBlockMemberDefinition* m) {
  const ExpandedFun* part = funPart(m);
  if (!part) return 0;
  ABoolean found = 0;
  forEachInChain(part->parms.get(), modYRBMBPRC, text(m->member.name), [&](const FunParm* p) {
    const ItemDefinition* d = p->definition.get();
    if (!found && p->kind == kParmItem && (p->flags & kNonShared) && d && d->type >= kFirstFunctionType &&
        d->type <= kLastFunctionType)
      found = 1;
  });
  return found;
}

void Tvl_Process::defineFunction(const YrbStmtBlockMemberDefinition* m) {
  modelState().functionDefinitions[text(m ? m->member.name : nullptr).str()] = m;
}

Tvl_Process* Tvl_Process::find(const AString& name) {
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode())
    if (n->element->tvlName() == name) return n->element;
  return nullptr;
}

int32_t Tvl_Process::occurrences(const AString& name) {
  auto& table = modelState().processOccurrences;
  auto it = table.find(name.str());
  return it == table.end() ? 0 : it->second;
}

AString Tvl_Process::SqlStatementName(const Tvl_Appl& appl) const {
  return AString("QYWST") + appl.tvlName() + AString(static_cast<int>(processNumber));
}

ABoolean Tvl_Process::hasSQLIO() const {
  return procOption == kSqlIoOption || (objectRecord && objectRecord->recordType == kSqlRowRecord);
}

void Tvl_Process::dump() const {
  Module& m = modYRBMBPRC.get();
  m.traceLine("========Tvl_Process::dump()========");
  auto line = [&](const char* label, const AString& value) { m.traceLine(AString(label) + "(" + value + ")"); };
  auto number = [&](const char* label, unsigned long value) { line(label, AString(value)); };
  const std::pair<const char*, ABoolean> flags[] = {
      {"buildDynSql", buildDynSql},   {"hasHQUCall", hasHQUCall},           {"hasHostVarColName", hasHostVarColName},
      {"hasHostVarTableName", hasHostVarTableName}, {"hasSqlClause", hasSqlClause},
      {"hasSqlSingleRow", hasSqlSingleRow}, {"hasSqlWithHold", hasSqlWithHold}, {"hasSSA", hasSSA},
      {"isPathCall", isPathCall},     {"isScanParent", isScanParent},       {"isScanUpdate", isScanUpdate},
      {"ssaModified", ssaModified}};
  for (const auto& [label, value] : flags) line(label, value ? "1" : "0");
  number("sqlExecModel", sqlExecModel);
  number("procOption", procOption);
  line("dbName", dbName);
  line("description", description);
  line("errorRoutineName", errorRoutineName);
  line("procObjectName", procObjectName);
  line("psbName", psbName);
  line("updateProcessName", updateProcessName);
  number("numberOfSetScanSSAs", numberOfSetScanSSAs);
  number("numberOfSSAs", numberOfSSAs);
  line("myMod.date", myMod.date);
  line("myMod.time", myMod.time);
}

// ---- main processes -------------------------------------------------------------------

Tvl_MainProc::Tvl_MainProc(const AppMainFun* entry)
    : name(fieldText(entry->name)), stmtText(lengthText(entry->statements.get(), entry->statementsLength)) {
  seqAppend<Tvl_MainProc*>(modelState().mainProcs, this);
}

const AString& Tvl_MainProc::tvlName() const { return process ? process->tvlName() : name; }

Tvl_MainProc* Tvl_MainProc::find(const AString& wanted) {
  for (auto* n = seqFirst<Tvl_MainProc*>(modelState().mainProcs); n; n = n->nextNode())
    if (n->element->tvlName() == wanted) return n->element;
  return nullptr;
}

int32_t Tvl_MainProc::mainProcNumber(const AString& wanted) {
  int32_t position = 1;
  for (auto* n = seqFirst<Tvl_MainProc*>(modelState().mainProcs); n; n = n->nextNode(), ++position)
    if (n->element->tvlName() == wanted) return position;
  return position;
}
