// The analyses that prepare the model before any program text is written:
// the common analysis of the Define task and the application analysis of a
// generate-application task, with the per-object steps they run. Results stay
// as flags, sizes, lists and pointers on the model objects.
#pragma once

#include <cstdint>

#include "astring.h"
#include "gentypes.h"
#include "ylist.h"

class ModuleSlot;
class Tvl_Appl;
class Tvl_File;
class Tvl_Map;
class Tvl_MapGroup;
class Tvl_MainProc;
class Tvl_Process;
class Tvl_StmtGrp;
class Tvl_Record;
class Tvl_RecordItem;
class Tvl_RecordTableItem;
class Tvl_Table;
class Tvl_NameRef;

extern ModuleSlot modYRBANHQU, modYRBANFIL, modYRBANMAP, modYRBANMPG, modYRBANAPP, modYRBANCMN, modYRBANPRC,
    modYRBANRCM, modYRBANTBM;

// The analysis state of a run: the run-wide counter of QYWIDX index items.
struct AnalysisState {
  uint32_t indexCounter = 0;
  void reset() { *this = AnalysisState(); }
};
AnalysisState& analysisState();

// Stops the run: message 62 of `unit` with the unit's name and `text`.
[[noreturn]] void analysisError(ModuleSlot& unit, const AString& text);

// ---- hierarchical database ----
void analyzeHQU(Tvl_Appl* appl);

// ---- files ----
void analyzeFile(Tvl_File* file, Tvl_Appl* appl);
// Every file of the run, in the file list's order.
void analyzeFiles(Tvl_Appl* appl);

// ---- maps, map groups and tables ----
void analyzeMap(Tvl_Map* map);
void analyzeMapGroup(Tvl_MapGroup* group);
void analyzeTable(Tvl_Table* table);

// ---- application ----
void analyzeApplCallParms(Tvl_Appl* appl);
void analyzeApplCallParm(Tvl_NameRef* entry, Tvl_Appl* appl);
void analyzeApplReferences(Tvl_Appl* appl);
uint32_t analyzeFunctionArgAreas();
// The stack sizes of the application's structure list.
void analyzeStackSizes(Tvl_Appl* appl);

// ---- processes ----
void linkMainProcess(Tvl_MainProc* mainProc);
void analyzeProcess(Tvl_Process* process, Tvl_Appl* appl);
void analyzeProcessParms(Tvl_Process* process, Tvl_Appl* appl);
void resolveProcessInvocations(Tvl_Process* process, Tvl_Appl* appl);
void resolveMainProcInvocations(Tvl_MainProc* mainProc);
// A statement group's calls, resolved as in a process without parameters or
// object: the one section of the group serves every process that performs it.
void resolveStmtGrpInvocations(Tvl_StmtGrp* group);
// The passes over the process list that the common analysis runs for one application.
void runProcessPasses(Tvl_Appl* appl);

// ---- records ----
void applyAltSpec(Tvl_Record* record);
void markInProgram(Tvl_Record* record, Tvl_Appl* appl);
void analyzeRecordLayout(Tvl_Record* record, Tvl_Appl* appl);
void markLateUsage(Tvl_Record* record, Tvl_Appl* appl);
// Whether the storage initialisation at the start of the program sets this
// working-storage record empty (through its set-empty section): a record the
// program holds, of a length, that redefines none and is no parameter; with
// initAddWs on only the application's own working storage.
bool setEmptyAtStart(const Tvl_Record& record, const Tvl_Appl* appl);
// A working-storage record that the program's logic names but that the
// program would not otherwise hold (the main program's working storage named by
// the functions of a called program) is declared in the program's storage.
void declareNamedRecord(Tvl_Record* record);
// The item tree of a list of record or table items, from `cursor` on; the
// cursor is left at the first item that does not belong to the level.
// T is the list's element class (Tvl_RecordItem or Tvl_TableItem).
template <class T>
Tvl_RecordTableItem* buildItemTree(seqlink*& cursor);
void assignCobolLevels(Tvl_RecordTableItem* first, uint32_t level, ABoolean inGroup);
void assignIndexItems(Tvl_RecordItem* first, uint32_t inherited, uint32_t& counter);

// The length of the segmentation area that the transfer generator writes.
extern "C" const int32_t ssmAreaLength;

// ---- special words ----
// The 61 predefined special items, in their order: name, data type, length.
struct SpecialWord {
  const char* name;
  uint8_t type;
  uint32_t length;
};
extern const SpecialWord kPredefinedItems[61];
void createSpecialWords();
// The task set's COBOL words and runtime names for the target.
void setTargetWords();
