// The part classes of the model: each names its generated-name prefix, counter
// and longest name (their own data is added by the units that build them).
#pragma once

#include "modelstate.h"
#include "items.h"
#include "records.h"
#include "statement.h"
#include "tvlbase.h"

struct MapField;
struct MapFieldVar;
struct YrbMapMemberDefinition;
class Tvl_MapVariable;
extern ModuleSlot modYRBMBMAP, modYRBMBMPC, modYRBMBMPF, modYRBMBMPV;

// One field of a map as the writers see it: its position, length, initial text
// and attributes in the model's codes.
class Tvl_MapField : public RunAllocated {
 public:
  Tvl_MapField(const MapField* field, ABoolean variable);

  uint8_t dataType = 1;
  uint32_t bytes = 0;
  ABoolean isNumeric = 0;
  AString text;
  uint32_t column = 0, row = 0;
  ABoolean fill = 0, enter = 0, detect = 0, isVariable = 0, mdt = 0, cursor = 0;
  uint8_t color = 9, hilite = 5, intensity = 4, outline = 0, protection = 2;
};

// A constant field: a text that the program never moves data to.
class Tvl_MapConst : public Tvl_MapField {
 public:
  explicit Tvl_MapConst(const MapField* field) : Tvl_MapField(field, 0) {}
};

// One appearance of a map variable on the map; the position is that of the
// first data byte after the attribute byte.
class Tvl_MapVarOcc : public Tvl_MapField {
 public:
  Tvl_MapVarOcc(const MapField* field, Tvl_MapVariable* owner, uint32_t mapRows, uint32_t mapCols);
  int32_t index = 0;
  Tvl_MapVariable* variable = nullptr;

  // Writers of the mapping services program for one placement of a variable.
  // mapName is the map's generated name; mode 1 runs inside the caller's loop
  // over the occurrences (subscript QYWMAP-INDEX), any other mode addresses
  // this occurrence by its own number; fill is the effective fill character.
  void genMspPrintBatch(const AString& mapName, uint32_t mapWidth, ABoolean SOSIhasPos);
  void genFormatLogic(const AString& mapName, uint8_t mode, const AString& source, const AString& target,
                      const AString& qualifier1, const AString& qualifier2);
  void genFillData(const AString& mapName, uint8_t mode, const AString& dataName, const AString& qualifier1,
                   const AString& qualifier2, const AString& fillText, char fill);
  void genDefaultData(const AString& mapName, const AString& dataName, const AString& qualifier1,
                      const AString& qualifier2);
  void genCharacterMove(const AString& source, const AString& qualifier1, const AString& qualifier2,
                        const AString& target, char fill);
  void genNumericEdit(const AString& source, const AString& qualifier1, const AString& qualifier2,
                      const AString& target, const AString& dataName, char fill);
  void genDateEdit(const AString& source, const AString& qualifier1, const AString& qualifier2,
                   const AString& dataName, char fill);
  void genDefaultValueItem();
};

// The numeric edit view of a map variable of L bytes at level lv, for its
// first occurrence O.
void genNumericEditView(uint32_t L, const Tvl_MapVarOcc* O, int lv);
// The 1-based positions of the first two characters of a date mask that are
// not M, D or Y (0 where there is none).
void findDateSeparators(const AString& mask, uint32_t& first, uint32_t& second);

// A screen or print layout of a map group. The class list stays sorted by
// source name; equal names keep their order of construction.
class Tvl_Map final : public Tvl_PartSymbol {
 public:
  explicit Tvl_Map(const AString& name, const AString& group = AString());
  explicit Tvl_Map(const YrbMapMemberDefinition* member);
  ~Tvl_Map();
  Tvl_Map(const Tvl_Map&) = delete;
  Tvl_Map& operator=(const Tvl_Map&) = delete;

  Enum_Symbol symbolType() const override { return sym_Map; }
  int32_t bytes() const override { return static_cast<int32_t>(sizeOfVars); }
  ABoolean hasNameConflict() const override;
  AString genNamePrefix() const override { return "QYWM"; }
  int32_t nextGenNameNumber() const override { return ++modelState().mapCounter; }
  int32_t maxGenNameLength() const override { return 8; }

  static Tvl_Map* find(const AString& name, const AString& group);
  Tvl_MapVariable* findMapVariable(const AString& name) const;
  void dump() const;
  // The moves between the map and its call-parameter area QYWAE- of a called
  // program: in on entry, back out on return.
  void moveDataFromCall() const;
  void moveDataToCall() const;
  // The working-storage image QYWMP- the runtime's map services exchange
  // with the program, and its adjunct view QYWIMAP-; without values for the
  // map group program.
  void genInternalMapDefinition(ABoolean withoutValues) const;
  // The compact area QYWAE- a map travels in as a call argument.
  void genCallStructure(ABoolean withoutValues) const;
  // Sections and data of the mapping services program for one print map.
  void genMspHandleSection(uint8_t variant);
  void genMspSetMapClear();
  void genMspSetMapEmpty();
  void genMspFormatOutput();
  void genMspPrintBatch();
  void genMspCharacteristics();

  ABoolean foldVar = 0, SOSIhasPos = 0;
  ABoolean definitionFlag = 1;
  uint8_t helpKey = 0;
  AString grpName;             // the map group the map belongs to
  AString helpMapName;
  sequence bypassKeys;         // seqnode<uint8_t>: the nonzero keys, in order
  sequence devices;            // seqnode<Tvl_Device*>, ascending value, owned
  // The map's own lists of fields and variables hold run nodes (see RunNodes).
  sequence variables;          // seqnode<Tvl_Symbol*>: the map's variables, in order of their first field
  sequence fields;             // seqnode<Tvl_MapField*>: by row, then column
  sequence constFields;        // seqnode<Tvl_MapConst*>: by row, then column, owned
  sequence varOccurrences;     // seqnode<Tvl_MapVarOcc*>: by row, then column
  sequence editOrderVariables; // seqnode<Tvl_MapVariable*>: filled by the map analysis
  ModDateTime myMod;
  uint32_t sizeCols = 0, sizeRows = 0, startPosCol = 0, startPosRow = 0;
  ABoolean foundTranCode = 0, hasQYWMSG = 0, hasGroupEdit = 0, hasVars = 0, isConversed = 0, isFloatMap = 0,
           isPrintMap = 0, needsQywconv = 0, usedAsOutputParm = 0;
  uint32_t sizeOfVars = 0;
  ABoolean hasDateEdits = 0, qywmsgIsMixed = 0, hasTableEdits = 0;  // set by the map analysis
  // No variable field carries an edit order: the map analysis orders the
  // variables by position.
  ABoolean defaultEditOrder = 1;

 private:
  void insertSorted();
  sequence ownedVariables_;    // seqnode<Tvl_MapVariable*>: the variables this map built (run nodes)
};

// The data a variable field shows or accepts, with the input edits of the map
// definition; one variable may stand in several fields (its occurrences).
class Tvl_MapVariable final : public Tvl_ItemInstance, public RunAllocated {
 public:
  Tvl_MapVariable(const MapFieldVar* descriptor, const MapField* field, uint8_t dataType, Tvl_Map* map);
  ~Tvl_MapVariable();
  Tvl_MapVariable(const Tvl_MapVariable&) = delete;
  Tvl_MapVariable& operator=(const Tvl_MapVariable&) = delete;

  Enum_Symbol symbolType() const override { return sym_MapVar; }
  int32_t occurs() const override { return occurrences.count; }
  int32_t totalOccurs() const override { return occurs(); }
  Tvl_MapVarOcc* addOccurrence(const MapField* field, uint32_t mapRows, uint32_t mapCols);
  void dump() const;
  // The level-15 data item of the variable in the map's internal views.
  void genInternalItem(ABoolean asFiller, ABoolean withoutValues) const;
  // The bytes that item takes: numeric items hold at most 18 digits and
  // double-byte items whole characters.
  uint32_t internalLength() const;
  // Writers of the mapping services program for the variable; mapName is the
  // map's generated name.
  void genMspSetClear(const AString& mapName);
  void genMspSetEmpty(const AString& mapName);
  void genFormatLogic(const AString& mapName, uint8_t mode, const AString& source, const AString& target,
                      const AString& qualifier1, const AString& qualifier2);
  void genNumericEditView();

  uint8_t editType = 2;
  uint32_t editOrder = 0;
  ABoolean hasCurrSymb = 0, hasNumSep = 0, useZeroEdit = 0;
  uint8_t sign = 3;
  AString maxValue, minValue;
  int16_t msgNum_range = 0;
  ABoolean foldField = 0, reqValidInput = 0, useHexEdit = 0, useSOSIedit = 0;
  uint8_t justify = 1;
  AString dateFormat, editRtnName;
  char fillChar = 0;
  uint32_t minInputLen = 0;
  int16_t msgNum_edit = 0, msgNum_invalid = 0, msgNum_minInput = 0, msgNum_req = 0;
  sequence occurrences;  // seqnode<Tvl_MapVarOcc*>: by index (run nodes)
  sequence positions;    // seqnode<Tvl_MapVarOcc*>: by row, then column; owned (run nodes)
};

class Tvl_Appl;
class Tvl_Record;
struct YrbStmtBlockMemberDefinition;
extern ModuleSlot modYRBMBPRC;

struct AppMainFun;
class FuncFixUpProcessor;
class SqlCursor;
class SqlStatement;
enum Enum_SqlClauseType : uint8_t;
// A main process of an application: its name, its statement text and trees;
// the application analysis sets the process it stands for.
class Tvl_MainProc final : public Tvl_StmtBlock {
 public:
  explicit Tvl_MainProc(const AppMainFun* entry);
  static Tvl_MainProc* find(const AString& name);
  // The 1-based position of the name's main process; the count plus 1 when absent.
  static int32_t mainProcNumber(const AString& name);
  const AString& tvlName() const;
  AString blockGenName() const override;
  AString blockTvlName() const override { return tvlName(); }
  // The phases run with an empty fix-up processor and the process's I/O object.
  void analyzeStmtsPhase1(Tvl_Appl& appl) override;
  void analyzeStmtsPhase2(Tvl_Appl& appl) override;

  AString name;
  class Tvl_Process* process = nullptr;  // of the same name, once linked
  int32_t position = 0;                  // 1-based, in creation order
};

// The return item of a function: a global item named "QYWRTN-" + the
// function's member name, of its definition's return record.
class Tvl_FunctionItem {
 public:
  explicit Tvl_FunctionItem(const YrbStmtBlockMemberDefinition* member);
  static Tvl_FunctionItem* find(const AString& name);
  Tvl_ItemHolder* holder = nullptr;  // in the global item list
  const YrbStmtBlockMemberDefinition* member = nullptr;
  AString name;
};

// A process: built from a process member, or as an instance of a function
// definition under its own name. `modelState().processes` (list_pAll) stays
// sorted by source name; equal names keep creation order. A process owns its
// fix-up processor.
class Tvl_Process final : public Tvl_PartSymbol, public Tvl_StmtBlock {
 public:
  explicit Tvl_Process(const AString& name);
  explicit Tvl_Process(const YrbStmtBlockMemberDefinition* member, FuncFixUpProcessor* fixUps = nullptr);
  Tvl_Process(const YrbStmtBlockMemberDefinition* member, FuncFixUpProcessor* fixUps, const AString& instanceName);
  ~Tvl_Process();
  Enum_Symbol symbolType() const override { return sym_Process; }
  AString genNamePrefix() const override { return "QYWP"; }
  int32_t nextGenNameNumber() const override { return ++modelState().processCounter; }
  int32_t maxGenNameLength() const override { return 18; }
  AString blockGenName() const override { return genName(); }
  AString blockTvlName() const override { return tvlName(); }
  void analyzeStmtsPhase1(Tvl_Appl& appl) override;
  void analyzeStmtsPhase2(Tvl_Appl& appl) override;
  uint8_t blockProcOption() const override { return procOption; }

  // Enters a function definition under its member name instead of building a process.
  static void defineFunction(const YrbStmtBlockMemberDefinition* member);
  // True when the member's first parameter chain makes it a function definition.
  static ABoolean isFunctionDefinition(const YrbStmtBlockMemberDefinition* member);
  static Tvl_Process* find(const AString& name);
  // How many processes were built for a member name.
  static int32_t occurrences(const AString& name);
  // The process an invocation of `name` with these operands (seqnode<Stmt_SimpleOperand*>)
  // runs: the process of that name, an instance with the same signature, or a
  // new instance of the function definition; null when there is none.
  static Tvl_Process* getFunctionInstance(const AString& name, const sequence& operands);
  // The key of the table of instances by signature: name, ".", the operands' qualified names.
  static AString instanceSignature(const AString& name, const sequence& operands);
  // The process itself, or the instance of it that an invocation with
  // arguments of other shapes than its NONSHARED item parameters runs.
  static Tvl_Process* processInstance(Tvl_Process* process, const AString& name, const sequence& operands);
  AString SqlStatementName(const Tvl_Appl& appl) const;
  // The name the user gave the process, which the run-time messages show: an
  // instance of a function, named apart for the program, still answers its
  // function's name.
  AString userName() const;
  // Writes the stored text of one clause of the process's static SQL
  // statement at the current indentation; nothing when there is no such clause.
  void genSqlStaticClause(Enum_SqlClauseType type) const;
  // The I/O routine bodies of the ADD option on an SQL row record and of the
  // SQLEXEC option.
  void genSqlAddOption(const Tvl_Appl& appl) const;
  void genSqlExecuteOption(const Tvl_Appl& appl) const;
  ABoolean hasSQLIO() const;
  void dump() const;
  // The bodies of the process's I/O option that the SQL and the
  // hierarchical-database writers write inside the process's I/O section.
  void genSqlDeleteOption(Tvl_Appl& appl);
  void genSqlInquireOption(Tvl_Appl& appl);
  void genSqlReplaceOption(Tvl_Appl& appl);
  void genSqlScanOption(Tvl_Appl& appl);
  void genSqlSetOption(Tvl_Appl& appl);
  void genSqlUpdateOption(Tvl_Appl& appl);
  void genHquOption(Tvl_Appl& appl);
  void genHquSetScan();

  const YrbStmtBlockMemberDefinition* member = nullptr;
  void* treeList = nullptr;
  ABoolean buildDynSql = 0, hasHQUCall = 0, hasHostVarColName = 0, hasHostVarTableName = 0, followsPathCall = 0,
           hasSqlClause = 0, hasSqlSingleRow = 0, hasSqlWithHold = 0, hasSSA = 0, isPathCall = 0, isScanParent = 0,
           isScanUpdate = 0, ssaModified = 0, isMainProcess = 0;
  uint8_t sqlExecModel = 0, procOption = 0;
  AString dbName, description, errorRoutineName, procObjectName, psbName, updateProcessName;
  AString localStorageAreaName;        // of the fix-up processor
  Tvl_Record* objectRecord = nullptr;  // set by the analysis
  Tvl_Symbol* objectSymbol = nullptr;  // set by the analysis
  FuncFixUpProcessor* fixUps = nullptr;
  Tvl_FunctionItem* returnItem = nullptr;  // of the fix-up processor
  SqlCursor* sqlCursor = nullptr;          // owned; made by the SQL analysis for a cursor process
  SqlStatement* sqlStatement = nullptr;    // owned; made for a definition with SQL clauses
  sequence sqlHostVars;                    // seqnode<SqlHostVar*>: numbering order, owned by their clauses
  ModDateTime myMod;
  uint32_t numberOfSetScanSSAs = 0, numberOfSSAs = 0;
  int32_t processNumber = 0;
  sequence ssas;          // seqnode<Tvl_Ssa*>, owned
  sequence setScanSSAs;   // seqnode<Tvl_SsaQual*>, owned: root segment first
  // Set by the analysis.
  class Tvl_Map* objectMap = nullptr;
  Tvl_Process* updateProcess = nullptr;
  class Tvl_Psb* processPsb = nullptr;
  class Tvl_Pcb* processPcb = nullptr;
  Tvl_Symbol* errorRoutineSymbol = nullptr;

 private:
  void build(const YrbStmtBlockMemberDefinition* member);
  void insertSorted();
};

extern ModuleSlot modYRBMBSTG;

// A statement-group member: a named block of statements that processes share.
// The class list stays sorted by source name; equal names keep creation order.
class Tvl_StmtGrp final : public Tvl_PartSymbol, public Tvl_StmtBlock {
 public:
  explicit Tvl_StmtGrp(const AString& name);
  explicit Tvl_StmtGrp(const YrbStmtBlockMemberDefinition* member);
  Enum_Symbol symbolType() const override { return sym_StmtGrp; }
  AString genNamePrefix() const override { return "QYWG"; }
  int32_t nextGenNameNumber() const override { return ++modelState().stmtGrpCounter; }
  int32_t maxGenNameLength() const override { return 18; }
  AString blockGenName() const override { return genName(); }
  AString blockTvlName() const override { return tvlName(); }

  static Tvl_StmtGrp* find(const AString& name);
  void dump() const;

  AString description;
  ModDateTime myMod;
  void* treeList = nullptr;  // the parsed statement trees, passed on only

 private:
  void insertSorted();
};
