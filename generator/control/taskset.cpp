#include "taskset.h"

#include <sys/time.h>
#include <time.h>

#include <cstdio>
#include <unordered_set>

#include "YRBMSG40.h"
#include "codegen.h"
#include "condition.h"
#include "module.h"
#include "templatemgr.h"

TaskSet taskSet;
ModuleSlot modYRBCLTSK("YRBCLTSK", "J0");
ModuleSlot modYRBCLDEF("YRBCLDEF", "J2");

namespace {
AString text(const char* p) { return AString(p ? p : ""); }

void trace(unsigned threshold, const AString& line) {
  if (Module::tracing(threshold)) modYRBCLTSK.get().traceLine(line);
}

[[noreturn]] void undefined(const char* what) {
  Cnd_Severe c(modYRBCLTSK, 1, 62);
  c.addInsert("YRBCLTSK");
  c.addInsert(what);
  c.trap();
}

[[noreturn]] void assertion(int line, const char* expression) {
  Cnd_Severe c(modYRBCLTSK, 1, 3);
  c.addInsert("YRBCLTSK");
  c.addInsert(AString("line ") + AString(line) + ": \"" + expression + "\"");
  c.trap();
}
}  // namespace

void TaskSet::reset() {
  for (auto* n = seqFirst<Task*>(tasks); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Task*>(tasks);
  seqFreeAll<uint8_t>(taskTypes);
  appl = nullptr;
  isNLSEnabled = anyDbcs = 0;
  for (AString* s : {&applTransID, &strComp, &strRepl, &commentFileName, &msgFileName,
                     &convTableName, &currencySign, &currencySignSetCache, &genDate, &genTime,
                     &genOut, &runDate, &runTime, &text164, &text208, &text280, &zorErrDest,
                     &zorLogID, &jobCardFileName, &jobName, &mbrName, &returnTransID, &sqlDbName,
                     &userBindFileName, &userID, &userLinkEditFileName, &tranName,
                     &reservedWordsFileName})
    *s = AString();
  commentLvl = 0;
  control = nullptr;
  _traceLevel = 0;
  qywTrace = 0;
}

void TaskSet::acceptTasks(YrbTaskNode* first) {
  // A list that comes back to a node it has passed ends there.
  std::unordered_set<const YrbTaskNode*> seen;
  for (YrbTaskNode* n = first; n && seen.insert(n).second; n = n->next) acceptTask(n);
}

void TaskSet::acceptTask(YrbTaskNode* node) {
  Task* task = nullptr;
  const char* name = nullptr;
  switch (node->type) {
    case YRB_TASK_CONTROL:
      task = new Task_Control(static_cast<YrbControlData*>(node->data));
      name = "Control";
      break;
    case YRB_TASK_DEFINE:
      task = new Task_Define(static_cast<YrbMemberNode*>(node->data));
      name = "Define";
      break;
    case YRB_TASK_GENAPPL:
      task = new Task_GenAppl(static_cast<const char*>(node->data));
      name = "GenAppl";
      break;
    case YRB_TASK_GENMAPGROUP:
      task = new Task_GenMapGroup(static_cast<const char*>(node->data));
      name = "GenMapGroup";
      break;
    case YRB_TASK_GENTABLE:
      task = new Task_GenTable(static_cast<const char*>(node->data));
      name = "GenTable";
      break;
    default:
      undefined("Undefined task type received");
  }
  seqAppend<Task*>(tasks, task);
  trace(5, AString("Accepted ") + name + " task");
  seqAppend<uint8_t>(taskTypes, node->type);
}

void TaskSet::execute() {
  for (auto* n = seqFirst<Task*>(tasks); n; n = n->nextNode()) n->element->execute();
}

ABoolean TaskSet::hasTaskType(uint8_t type) const {
  for (auto* n = seqFirst<uint8_t>(taskTypes); n; n = n->nextNode())
    if (n->element == type) return 1;
  return 0;
}

void TaskSet::setControl(YrbControlData* c) {
  appl = nullptr;
  control = c;
  if (!c) return;
  text164 = text(c->text164);
  sqlDbName = text(c->sqlDbName);
  text208 = text(c->text208);
  isNLSEnabled = c->nlsEnabled != 0;
  applTransID = text(c->applTransID);
  AString language = text(c->language);
  msgFileName = AString("YRB") + "MS" + language + "40";
  if (CmnMessageOpen(msgFileName.c_str()) != 0) msgFileName = AString("YRB") + "MSE" + "40";
  commentFileName = AString("YRB") + "CM" + language + "40";
  commentLvl = static_cast<uint8_t>(c->commentLvl & 0xFF);
  convTableName = text(c->convTableName);
  anyDbcs = 0;
  currencySign = text(c->currencySign);
  currencySignSetCache = AString();
  if (currencySign.compare("DM", 2) == 0 || currencySign.indexOf("DM") == 1) currencySign = "M";
  genDate = text(c->genDate);
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  struct tm local;
  localtime_r(&tv.tv_sec, &local);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  runDate = buf;
  genOut = text(c->genOut);
  genTime = text(c->genTime);
  std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d", local.tm_hour, local.tm_min, local.tm_sec,
                static_cast<int>(tv.tv_usec / 10000));
  runTime = buf;
  text280 = text(c->text280);
  zorErrDest = text(c->zorErrDest);
  jobCardFileName = text(c->jobCardFileName);
  jobName = text(c->jobName);
  mbrName = text(c->mbrName);
  returnTransID = text(c->returnTransID);
  userBindFileName = text(c->userBindFileName);
  userID = text(c->userID);
  userLinkEditFileName = text(c->userLinkEditFileName);
  tranName = text(c->tranName);
  qywTrace = (c->traceBit1 ? 1u : 0u) + (c->traceBit2 ? 2u : 0u) + (c->traceBit4 ? 4u : 0u);
  if (c->zorLogID) zorLogID = c->zorLogID;
  gen.initialize();
  TemplateMgr::createTemplateMgr();
}

void Task_Control::execute() {
  trace(1, "Task_Control::execute()");
  taskSet.setControl(control_);
}

void Task_Define::execute() {
  trace(1, "Task_Define::execute()");
  static const char* const kinds[] = {nullptr, "Appl", "Item", "Map", "MapGroup", "Process",
                                      "PSB", "Record", "StmtGrp", "Table"};
  std::unordered_set<const YrbMemberNode*> seen;
  while (member_ && seen.insert(member_).second) {
    uint8_t type = member_->type;
    if (type < 1 || type > 9) undefined("Undefined member type received");
    // The model objects of each kind are built here by their constructors.
    trace(5, AString("Defined ") + kinds[type] + " member");
    member_ = member_->next;
  }
  member_ = nullptr;
}

void Task_GenAppl::execute() {
  trace(1, AString("Task_GenAppl::execute(") + memberName + ")");
  if (!appl) assertion(1059, "pAppl!=NULL");
}

void Task_GenMapGroup::execute() {
  trace(1, AString("Task_GenMapGroup::execute(") + memberName + ")");
  if (!mapGroup) assertion(1113, "pMapGroup!=NULL");
}

void Task_GenTable::execute() {
  trace(1, AString("Task_GenTable::execute(") + memberName + ")");
  if (!table) assertion(1156, "pTable!=NULL");
}
