// The part classes of the model: each names its generated-name prefix, counter
// and longest name (their own data is added by the units that build them).
#pragma once

#include "modelstate.h"
#include "items.h"
#include "records.h"
#include "tvlbase.h"

class Tvl_Map final : public Tvl_PartSymbol {
 public:
  explicit Tvl_Map(const AString& name, const AString& group = AString()) : Tvl_PartSymbol(name), grpName(group) {
    seqAppend<Tvl_Map*>(modelState().maps, this);
  }
  Enum_Symbol symbolType() const override { return sym_Map; }
  AString genNamePrefix() const override { return "QYWM"; }
  int32_t nextGenNameNumber() const override { return ++modelState().mapCounter; }
  int32_t maxGenNameLength() const override { return 8; }

  AString grpName;             // the map group the map belongs to
  ABoolean definitionFlag = 1;
  sequence variables;          // seqnode<Tvl_Symbol*>: the map's variables, in order
  ~Tvl_Map() { seqFreeAll<Tvl_Symbol*>(variables); }
};

class Tvl_Appl;
class Tvl_Record;
struct YrbStmtBlockMemberDefinition;
extern ModuleSlot modYRBMBPRC;

struct AppMainFun;
// A main process of an application: its name, its statement text and trees;
// the application analysis sets the process it stands for.
class Tvl_MainProc {
 public:
  explicit Tvl_MainProc(const AppMainFun* entry);
  static Tvl_MainProc* find(const AString& name);
  // The 1-based position of the name's main process; the count plus 1 when absent.
  static int32_t mainProcNumber(const AString& name);
  const AString& tvlName() const;

  AString name, stmtText;
  class Tvl_Process* process = nullptr;
};

// A process: built from a process member, or as an instance of a function
// definition under its own name. `modelState().processes` (list_pAll) stays
// sorted by source name; equal names keep creation order.
class Tvl_Process final : public Tvl_PartSymbol {
 public:
  explicit Tvl_Process(const AString& name);
  explicit Tvl_Process(const YrbStmtBlockMemberDefinition* member);
  Tvl_Process(const YrbStmtBlockMemberDefinition* member, const AString& instanceName);
  Enum_Symbol symbolType() const override { return sym_Process; }
  AString genNamePrefix() const override { return "QYWP"; }
  int32_t nextGenNameNumber() const override { return ++modelState().processCounter; }
  int32_t maxGenNameLength() const override { return 18; }

  // Enters a function definition under its member name instead of building a process.
  static void defineFunction(const YrbStmtBlockMemberDefinition* member);
  // True when the member's first parameter chain makes it a function definition.
  static ABoolean isFunctionDefinition(const YrbStmtBlockMemberDefinition* member);
  static Tvl_Process* find(const AString& name);
  // How many processes were built for a member name.
  static int32_t occurrences(const AString& name);
  AString SqlStatementName(const Tvl_Appl& appl) const;
  ABoolean hasSQLIO() const;
  void dump() const;

  const YrbStmtBlockMemberDefinition* member = nullptr;
  void* treeList = nullptr;
  AString stmtText, secondText;
  ABoolean buildDynSql = 0, hasHQUCall = 0, hasHostVarColName = 0, hasHostVarTableName = 0, followsPathCall = 0,
           hasSqlClause = 0, hasSqlSingleRow = 0, hasSqlWithHold = 0, hasSSA = 0, isPathCall = 0, isScanParent = 0,
           isScanUpdate = 0, ssaModified = 0, isMainProcess = 0;
  uint8_t sqlExecModel = 0, procOption = 0;
  AString dbName, description, errorRoutineName, procObjectName, psbName, updateProcessName;
  Tvl_Record* objectRecord = nullptr;  // set by the analysis
  ModDateTime myMod;
  uint32_t numberOfSetScanSSAs = 0, numberOfSSAs = 0;
  int32_t processNumber = 0;

 private:
  void build(const YrbStmtBlockMemberDefinition* member);
  void insertSorted();
};

extern ModuleSlot modYRBMBSTG;

// A statement-group member: a named block of statements that processes share.
// The class list stays sorted by source name; equal names keep creation order.
class Tvl_StmtGrp final : public Tvl_PartSymbol {
 public:
  explicit Tvl_StmtGrp(const AString& name);
  explicit Tvl_StmtGrp(const YrbStmtBlockMemberDefinition* member);
  Enum_Symbol symbolType() const override { return sym_StmtGrp; }
  AString genNamePrefix() const override { return "QYWG"; }
  int32_t nextGenNameNumber() const override { return ++modelState().stmtGrpCounter; }
  int32_t maxGenNameLength() const override { return 18; }

  static Tvl_StmtGrp* find(const AString& name);
  void dump() const;

  AString description;
  ModDateTime myMod;
  AString stmtText;         // the group's statement text
  void* treeList = nullptr;  // the parsed statement trees, passed on only

 private:
  void insertSorted();
};
