#include "entry.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <new>
#include <unordered_set>

#include "YRBAYZ40.h"
#include "YRBGN240.h"
#include "analysis.h"
#include "bytes.h"
#include "condition.h"
#include "files.h"
#include "formatmodule.h"
#include "funcfixup.h"
#include "linepart.h"
#include "mapdefinition.h"
#include "links.h"
#include "modelstate.h"
#include "module.h"
#include "paths.h"
#include "records.h"
#include "sqlmodel.h"
#include "statement.h"
#include "convdesc.h"
#include "taskset.h"
#include "templatemgr.h"

int ProgressPipe::handle = 0;
void (*runFaultInjection)() = nullptr;
ModuleSlot modYRBCLMCP("YRBCLMCP", "J1");
extern ModuleSlot modYRBAPPGM;
extern ModuleSlot modYRBAPPRO, modYRBAPPRM, modYRBAPNLS, modYRBAPOVF, modYRBAPTDT, modYRBAPTRC;
extern ModuleSlot modYRBAPSEG;
extern ModuleSlot modYRBAPIIP, modYRBAPICL;
extern ModuleSlot modYRBAPLNK, modYRBAPITM, modYRBAPRCD, modYRBAPSTK;
extern ModuleSlot modYRBAPTRM, modYRBPSTMP, modYRBPSCTL, modYRBAPPRC, modYRBAPAPP, modYRBAPEZW, modYRBAPBCL, modYRBAPDXF,
    modYRBAPERR, modYRBAPCLD, modYRBAPCTL, modYRBAPINT, modYRBAPIDN;
extern ModuleSlot modYRBAPAUD, modYRBAPCRX, modYRBAPCNV, modYRBAPCIX;
extern ModuleSlot modYRBAPZOR, modYRBAPIOP, modYRBAPIER;
extern ModuleSlot modYRBCLTSK, modYRBCLDEF, modYRBMBNOB, modYRBMBSYM, modYRBMBSTG,
    modYRBMBAPP, modYRBMBMPG, modYRBMBPRC, modYRBMBMAP, modYRBMBMPC, modYRBMBMPF, modYRBMBMPV;
extern ModuleSlot modYRBMBITM, modYRBMBRCI, modYRBMBLIT, modYRBMBQYW, modYRBMBRCD, modYRBMBFIL, modYRBMBPSB,
    modYRBMBSSA, modYRBMBTBL, modYRBMBCMN, modYRBMBDEV, modYRBGCCMN;
extern ModuleSlot modYRBANHQU, modYRBANFIL, modYRBANMAP, modYRBANMPG, modYRBANAPP, modYRBANCMN, modYRBANPRC,
    modYRBANRCM, modYRBANTBM, modYRBGCDDS, modYRBGCITM, modYRBGCOPT;

namespace {

void resetTaskSet() {
  taskSet.reset();
  Task_Control::resetOperatorStrings();
}
void resetControlTables() { controlTables().reset(); }
void resetModel() { modelState().reset(); }
void resetAnalysis() { analysisState().reset(); }
// These units' tags register when first used in a run (the trace listing's
// head keeps the tags built at the start) and go with the run's end.
void endControlTables() {
  resetControlTables();
  modYRBCLDAT.destroy();
}
void endModel() {
  resetModel();
  modYRBMBNOB.destroy();
  modYRBMBSYM.destroy();
  modYRBMBSTG.destroy();
  modYRBMBAPP.destroy();
  modYRBMBMPG.destroy();
  for (ModuleSlot* unit : {&modYRBMBPRC, &modYRBMBMAP, &modYRBMBMPC, &modYRBMBMPF, &modYRBMBMPV}) unit->destroy();
}

// The control library's units.
const UnitEntry kUnits[] = {
    // The model's units: their lists and counters live in the model state below.
    {&modYRBMBITM, nullptr, nullptr},
    {&modYRBMBRCI, nullptr, nullptr},
    {&modYRBMBLIT, nullptr, nullptr},
    {&modYRBMBQYW, nullptr, nullptr},
    {&modYRBMBRCD, nullptr, nullptr},
    {&modYRBMBFIL, nullptr, nullptr},
    {&modYRBMBPSB, nullptr, nullptr},
    {&modYRBMBSSA, nullptr, nullptr},
    {&modYRBMBTBL, nullptr, nullptr},
    {&modYRBMBCMN, nullptr, nullptr},
    {&modYRBMBDEV, nullptr, nullptr},
    {&modYRBGCCMN, nullptr, nullptr},
    {&modYRBCLFFP, nullptr, nullptr},
    // The analyses keep their run-wide counter in one state.
    {&modYRBANHQU, nullptr, nullptr},
    {&modYRBANFIL, nullptr, nullptr},
    {&modYRBANMAP, nullptr, nullptr},
    {&modYRBANMPG, nullptr, nullptr},
    {&modYRBANAPP, nullptr, nullptr},
    {&modYRBANCMN, resetAnalysis, resetAnalysis},
    {&modYRBANPRC, nullptr, nullptr},
    {&modYRBANRCM, nullptr, nullptr},
    {&modYRBANTBM, nullptr, nullptr},
    {&modYRBGCDDS, nullptr, nullptr},
    {&modYRBGCITM, nullptr, nullptr},
    {&modYRBGCOPT, nullptr, nullptr},
    {nullptr, resetControlTables, endControlTables},
    {nullptr, resetModel, endModel},
    // The preparation output units; the job file list starts every run empty.
    {&modYRBSPLRN, nullptr, nullptr},
    {&modYRBSPDDF, DDFile::clearList, nullptr},
    {&modYRBSPHST, nullptr, nullptr},
    {&modYRBSPTPL, nullptr, nullptr},
    // The program assembly units.
    {&modYRBAPTRM, nullptr, nullptr},
    {&modYRBAPAPP, nullptr, nullptr},
    {&modYRBAPEZW, nullptr, nullptr},
    {&modYRBAPBCL, nullptr, nullptr},
    {&modYRBAPDXF, nullptr, nullptr},
    {&modYRBAPERR, nullptr, nullptr},
    {&modYRBAPCLD, nullptr, nullptr},
    {&modYRBAPCTL, nullptr, nullptr},
    {&modYRBAPINT, nullptr, nullptr},
    {&modYRBAPIDN, nullptr, nullptr},
    {&modYRBAPAUD, nullptr, nullptr},
    {&modYRBAPCRX, nullptr, nullptr},
    {&modYRBAPCNV, convdesc::resetRun, convdesc::resetRun},
    {&modYRBAPCIX, nullptr, nullptr},
    {&modYRBAPZOR, nullptr, nullptr},
    {&modYRBAPIOP, nullptr, nullptr},
    {&modYRBAPIER, nullptr, nullptr},
    {&modYRBPSTMP, nullptr, nullptr},
    {&modYRBPSCTL, nullptr, nullptr},
    {&modYRBAPPRC, nullptr, nullptr},
    {&modYRBAPPGM, nullptr, nullptr},
    {&modYRBAPPRO, nullptr, nullptr},
    {&modYRBAPPRM, nullptr, nullptr},
    {&modYRBAPNLS, nullptr, nullptr},
    {&modYRBAPSEG, nullptr, nullptr},
    {&modYRBAPIIP, nullptr, nullptr},
    {&modYRBAPICL, nullptr, nullptr},
    {&modYRBAPOVF, nullptr, nullptr},
    {&modYRBAPTDT, nullptr, nullptr},
    {&modYRBAPLNK, nullptr, nullptr},
    {&modYRBAPITM, nullptr, nullptr},
    {&modYRBAPRCD, nullptr, nullptr},
    {&modYRBAPSTK, nullptr, nullptr},
    {&modYRBAPTRC, nullptr, nullptr},
    {&modYRBCLMCP, nullptr, nullptr},
    {&modYRBCLTSK, resetTaskSet, resetTaskSet},
    {&modYRBCLDEF, nullptr, nullptr},
};

void writeProgress(char kind, uint32_t number) {
  unsigned char record[5] = {static_cast<unsigned char>(kind)};
  bytes::wr32(record + 1, number);
  writeToHandle(ProgressPipe::handle, record, sizeof record);
}

void beep(int frequency, int milliseconds) {
  (void)milliseconds;
  BeepRecord& r = beepRecord();
  if (r.count == 0) r.firstFrequency = frequency;
  r.lastFrequency = frequency;
  ++r.count;
}

// The class lists whose objects the run deletes at its end, in this order:
// applications, files, global items, main processes, maps, map groups,
// processes, PSBs, records, statement groups, tables (each deleted here by the
// model's units as they arrive), then job file allocations, the link tables,
// symbolic parameters, function nodes, operand descriptions, temporary host
// variables, special items, literals and remote calls.
void deleteModelObjects() {
  modelState().reset();
  controlTables().reset();
  DDFile::clearList();
  auto& remote = RemoteCall::class_list;
  for (auto* n = seqFirst<RemoteCall*>(remote); n; n = n->nextNode()) delete n->element;
  seqFreeAll<RemoteCall*>(remote);
}

void resetRunStatics() {
  Condition::MsgFileHandle = 0;
  Condition::returnCode = 0;
  Module::traceLevel = 0;
  Module::bShowTrace = 0;
  resetStatementStatics();
  resetSqlStatics();
  Tvl_Record::emptyItemCount = 0;
  LinePart::lp_needHeader = 1;
  MapDefinition::pCurrentBmp = nullptr;
  TemplateMgr::tm = nullptr;
  GeneratedParts::table = nullptr;
}

// A run that an exception other than a severe condition ended did not do its
// work: it ends severe, and its message names what ended it, so a caller
// never takes it for a run that succeeded.
void reportUnexpectedEnd(const char* what) {
  Condition::returnCode = sevSevere;
  try {
    Condition c(modYRBCLMCP, 2, 62, sevSevere);
    c.addInsert("YRBCLMCP");
    c.addInsert(AString("The run ended on an unexpected exception: ") + (what ? what : ""));
    c.trap();
  } catch (...) {
    // The message could not be made (no memory left): the return code stands.
  }
}

int runGeneration(YrbParameterBlock* block) {
  rebuildRunStatics();
  Condition::setup(block->messageHandle);
  ProgressPipe::handle = block->progressHandle;
  writeProgress('4', static_cast<uint32_t>(::syscall(SYS_gettid)));

  bool beepOnSevere = false;
  if (const char* v = std::getenv("YRB_BEEP"))
    beepOnSevere = std::strlen(v) < 128 && std::strncmp(v, "YES", 3) == 0;
  writeProgress('5', 1);

  bool started = true;
  if (block->traceFlag != 0) {
    try {
      modYRBCLMCP.get().start(traceFileName(block->taskList), 6);
    } catch (const CndSevereError&) {
      started = false;  // reported; no task runs
    }
  }

  if (started) {
    try {
      writeProgress('5', 2);
      taskSet.acceptTasks(block->taskList);
      writeProgress('5', 3);
      if (runFaultInjection) runFaultInjection();
      taskSet.execute();
    } catch (const CndSevereError&) {
      if (beepOnSevere)
        for (int f = 50; f <= 390; f += 10) beep(f, 25);
    } catch (const std::bad_alloc&) {
      reportUnexpectedEnd("memory exhausted (std::bad_alloc)");
    } catch (const std::exception& e) {
      reportUnexpectedEnd(e.what());
    } catch (...) {
      reportUnexpectedEnd("an exception of unknown type");
    }
  }

  int rc = Condition::returnCode;
  TemplateMgr::closeAndDelete();
  deleteModelObjects();
  writeProgress('5', 4);
  destroyRunStatics();
  return rc;
}

}  // namespace

BeepRecord& beepRecord() {
  static BeepRecord record;
  return record;
}

void rebuildRunStatics() {
  runUnitInitialisers(kUnits, std::size(kUnits));
  GN1initDLL();
  GN2initDLL();
  resetRunStatics();
}

void destroyRunStatics() {
  StandinSqlHostVar::deleteAll();
  GN2termDLL();
  GN1termDLL();
  if (!gnProcessAborting) runUnitTerminators(kUnits, std::size(kUnits));
}

AString traceFileName(YrbTaskNode* first) {
  AString name;
  std::unordered_set<const YrbTaskNode*> seen;
  for (YrbTaskNode* n = first; n && seen.insert(n).second; n = n->next) {
    if (n->type != YRB_TASK_CONTROL || !n->data) continue;
    auto* c = static_cast<const YrbControlData*>(n->data);
    AString dir(c->genOut ? c->genOut : "");
    AString member(c->mbrName ? c->mbrName : "");
    // The member name must not take the trace file out of the output folder.
    AString leaf = member + ".trc";
    if (!platform::joinPath(dir.empty() ? "." : systemPath(dir), systemPath(leaf), true)) {
      Cnd_Severe s(modYRBCLMCP, 1, 58);
      s.addInsert(dir + leaf);
      s.trap();
    }
    name = dir;
    char last = dir.charAt(dir.length());
    if (!dir.empty() && last != ':' && last != '\\') name += "\\";
    name += member;
    name += ".trc";
  }
  return name;
}

extern "C" int YRBCLMCP(YrbParameterBlock* block) {
  if (!block) return 12;  // nothing to run and nowhere to report
  try {
    return runGeneration(block);
  } catch (...) {
    // Nothing may leave the entry; whatever escaped the run ends it as severe.
    return 12;
  }
}
