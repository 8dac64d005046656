// The application, map group and table of the model (the map group's own data
// is added by the unit that builds it from its member).
#pragma once

#include "modelstate.h"
#include "records.h"
#include "tvlbase.h"

struct YrbApplMemberDefinition;
struct YrbMemberDefinition;
struct AppCallParm;
struct ExpandedApp;
extern ModuleSlot modYRBMBAPP;

// A reference by name to a record, map or item: the application's call
// parameters and the parameter references of function fix-ups. Every one is
// also kept in one run-wide list, in creation order.
class Tvl_NameRef {
 public:
  Tvl_NameRef(const AString& name, uint8_t kind);
  Tvl_NameRef(const AString& name, const AString& secondName, uint8_t kind);
  explicit Tvl_NameRef(const AppCallParm* entry);
  // Empties `list` and appends every name reference of the run to it, in order.
  static void collect(sequence& list);

  Tvl_Symbol* symbol = nullptr;
  uint8_t kind = 0;
  AString name, secondName;
  ABoolean hasSecondName = 0;
};

// Every flag of the application, in declaration order; all start false but
// traceBackRequested and usePFEquate, which the constructor sets.
// traceBackRequested (the member data's fifth word) also asks for the labelled
// GO TO form of every IF and WHILE; hasFlowErrorRoutine is set whenever an
// error routine or an unconditional branch names QYWFLO.
#define TVL_APPL_FLAGS(X)                                                                                   \
  X(callsAUDIT) X(callsCREATX) X(callsTVLTHQU) X(callsQYWC10) X(callsQYWC11) X(callsQYWCONCT)               \
  X(callsQYWCONV) X(callsQYWDAY) X(callsQYWDAYL) X(callsQYWDAYLC) X(callsQYWDTE) X(callsQYWDTEL)            \
  X(callsQYWDTELC) X(callsQYWG10) X(callsQYWG11) X(callsQYWPURGE) X(callsQYWUIERR) X(callsQYWUILOC)         \
  X(callsQYWTIM) X(callsFoldService) X(callsHexService) X(callsMixService) X(callsNumService)               \
  X(qywprintIsMSGQ) X(hasCallAppl) X(hasConverse) X(hasHQUProcesses) X(hasHQUSegments)                      \
  X(hasDXFRWithNoParms) X(hasDynamicCall) X(hasQYWDLPCBAsInputParm) X(hasQYWDLPSBAsInputParm)               \
  X(hasPLUDFile) X(hasQL5COBOLFile) X(hasPrintMapIO) X(traceBackRequested) X(hasRemoteCall)                 \
  X(hasSpoolFile) X(hasSQLCursors) X(hasSQLProcess) X(hasSQLRows) X(hasScanAddMsgQ) X(hasStaticCall)        \
  X(hasTableRefs) X(hasTerminalMapIO) X(hasXFERWithMapAndRecord) X(hasXFERWithMapOnly)                     \
  X(hasXFERWithNoParms) X(hasXFERWithRecordOnly) X(hasXFERWithUIRAndRecord) X(hasXFERWithUIROnly)           \
  X(requiresPSB) X(requiresSQLPREPARE) X(requiresTraceBack) X(scansIOPCB) X(usePFEquate) X(usesQYWAPP)      \
  X(usesQYWDEST) X(usesQYWDESTP) X(usesQYWDLPCB) X(usesQYWDLPSB) X(usesQYWSEGM) X(usesMSGQ)                 \
  X(hasFlowErrorRoutine) X(hasMainProcErrorRoutine) X(reservedFlag)

// The counters the analysis sets, in declaration order. The stack sizes the
// writers read (parmStackSize, lsStackSize, litStackSize, mainLSRecordSize)
// are the stack analysis's maxima under the names of the generated program.
#define TVL_APPL_COUNTERS(X)                                                                                \
  X(execSqlCount) X(maxAuditRecdSize) X(maxCommArea) X(maxSQLTempVars) X(maxSSALength) X(maxPathAreaLength) \
  X(maxStackItems) X(maxStackLength) X(maxArgAreaLength) X(maxMainLocalLength) X(pcbCount)                  \
  X(setScanSegmentCount) X(tracebackEntryCount) X(tracebackAreaLength) X(maxQYWUIERRInsertCount) \
  X(parmStackSize) X(lsStackSize) X(litStackSize) X(mainLSRecordSize)

class Tvl_Appl final : public Tvl_AliasableObject {
 public:
  explicit Tvl_Appl(const AString& name);
  explicit Tvl_Appl(const YrbApplMemberDefinition* member);
  ~Tvl_Appl();
  Tvl_Appl(const Tvl_Appl&) = delete;
  Tvl_Appl& operator=(const Tvl_Appl&) = delete;

  static Tvl_Appl* find(const AString& name) { return modelState().applsByName.find(name.str()); }
  ABoolean isRecordInAddlRecords(const AString& name) const;
  ABoolean isTableKeepAfterUse(const AString& name) const;
  ABoolean hasANoKeepAfterUseTable() const;
  void dump() const;

  // Answers derived from the flags when asked.
  ABoolean callsAnyModulusFunction() const { return callsQYWC10 || callsQYWC11 || callsQYWG10 || callsQYWG11; }
  ABoolean callsAnyDateTimeService() const {
    return callsQYWDAY || callsQYWDAYL || callsQYWDAYLC || callsQYWDTE || callsQYWDTEL || callsQYWDTELC ||
           callsQYWTIM;
  }
  ABoolean hasAnyMapIO() const { return hasPrintMapIO || hasTerminalMapIO; }
  ABoolean hasFirstMap() const { return firstMap != nullptr; }
  ABoolean hasFirstUIR() const { return firstUIRecord != nullptr; }
  ABoolean hasXFERWithMap() const { return hasXFERWithMapOnly || hasXFERWithMapAndRecord; }
  ABoolean hasXFERWithRecord() const { return hasXFERWithRecordOnly || hasXFERWithMapAndRecord; }
  ABoolean hasXFERWithUIR() const { return hasXFERWithUIROnly || hasXFERWithUIRAndRecord; }
  ABoolean isAnyCalled() const { return appType == 2 || appType == 3; }
  ABoolean isAnyMain() const { return appType == 0 || appType == 1 || appType == 4; }
  ABoolean readsMaps() const { return (appType != 4 && hasConverse) || firstMap != nullptr; }
  ABoolean usesConverseSeg() const { return hasConverse && (execMode == 1 || usesQYWSEGM); }
  ABoolean usesSQL() const { return hasSQLProcess || callsQYWCONCT; }

  const ExpandedApp* part = nullptr;
  void* structureList = nullptr;
#define TVL_APPL_FLAG_FIELD(name) ABoolean name = 0;
  TVL_APPL_FLAGS(TVL_APPL_FLAG_FIELD)
#undef TVL_APPL_FLAG_FIELD
  const class CallLink* callLink = nullptr;
  // The segment search arguments need their initialisation written (set by
  // the hierarchical-database analysis).
  ABoolean needsSSAInit = 0;
  // Some CREATX passes a double-byte recipient (set by the CALL analysis): the
  // request area then carries the recipient's double-byte redefinition.
  ABoolean callsCREATXWithDbcsRecipient = 0;
  Tvl_File* printFile = nullptr;
  class Tvl_Map* firstMap = nullptr;
  class Tvl_MapGroup *mapGroup = nullptr, *helpMapGroup = nullptr;
  Tvl_Record *firstUIRecord = nullptr, *workStorRecord = nullptr;
  Tvl_Psb* psb = nullptr;
  Tvl_Table* msgTable = nullptr;
  uint8_t appType = 0, execMode = 0, helpKey = 0;
  AString firstMapName, firstUIRName, helpGroupName, mapGroupName, msgTablePrefix, psbName, workStorName;

  struct TableEntry {
    AString name;
    ABoolean keepAfterUse = 1;
  };
  sequence bypassKeys;       // seqnode<uint8_t>
  sequence tables;           // seqnode<TableEntry>
  sequence addlRecords;      // seqnode<AString>
  sequence transactions;     // seqnode<AString>
  sequence usedMaps, hquProcesses, hquSegmentRecords, tableList;  // set by the analysis
  sequence callParms;        // seqnode<Tvl_NameRef*>, owned through the run's name-reference list
  sequence calledApplNames;  // seqnode<AString>: the applications it calls, in order

  ModDateTime myMod;
  Prolog* prolog = nullptr;
#define TVL_APPL_COUNTER_FIELD(name) uint32_t name = 0;
  TVL_APPL_COUNTERS(TVL_APPL_COUNTER_FIELD)
#undef TVL_APPL_COUNTER_FIELD

 private:
  void registerAppl();
};

class Tvl_Map;
extern ModuleSlot modYRBMBMPG;

// A map group: the unit in which maps are generated, with one area per device
// that tells where on it the group's maps stand.
class Tvl_MapGroup final : public Tvl_AliasableObject {
 public:
  struct Area {
    Enum_Device device = 0;
    uint32_t startPosRow = 0, startPosCol = 0, sizeRows = 0, sizeCols = 0;
  };

  explicit Tvl_MapGroup(const AString& name) : Tvl_AliasableObject(name) { registerGroup(); }
  explicit Tvl_MapGroup(const YrbMemberDefinition* member);
  ~Tvl_MapGroup();
  Tvl_MapGroup(const Tvl_MapGroup&) = delete;
  Tvl_MapGroup& operator=(const Tvl_MapGroup&) = delete;

  static Tvl_MapGroup* find(const AString& name) { return modelState().mapGroupsByName.find(name.str()); }
  Tvl_Map* findMap(const AString& name) const;
  const Area* findArea(Enum_Device device) const;
  void dump() const;

  // Set by the map-group analysis: the third when a map of the group is a print
  // map, the fourth when one is not.
  ABoolean flags[7] = {0, 0, 0, 0, 0, 0, 0};
  // Which members the generate task writes for the group.
  ABoolean wantsFormatModule = 0, wantsMappingProgram = 0;
  ModDateTime myMod;
  sequence maps;   // seqnode<Tvl_Map*>: filled by the analysis, not owned
  sequence areas;  // seqnode<Area*>, owned

 private:
  void registerGroup();  // in the class list and its index
};
