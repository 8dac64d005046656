// Records, files, PSBs, segment search arguments, tables, devices and the part
// comments of the model.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "YRBAYZ40.h"
#include "items.h"

class SqlCursor;

// ---- part comments ----------------------------------------------------------------

// The prolog text of a part, one element per line.
class Prolog {
 public:
  Prolog(const char* text, uint32_t length, uint8_t kind);
  ~Prolog();
  Prolog(const Prolog&) = delete;
  Prolog& operator=(const Prolog&) = delete;
  void genComment() const;
  sequence lines;  // seqnode<AString>
  uint8_t kind;
};

struct ModDateTime {
  ModDateTime() = default;
  ModDateTime(const AString& d, const AString& t) : date(d), time(t) {}
  void genComment() const;
  AString date, time;
};

// The alias line of a part whose COBOL name differs from its source name.
void genAliasCommentOf(const AString& tvlName, const AString& genName, ABoolean wasAliased);

// ---- records ------------------------------------------------------------------------

struct SqlTableName {
  ABoolean isHostVariable = 0;
  AString name;
  AString label;  // the correlation name; empty when none
};

class Tvl_File;

class Tvl_Record final : public Tvl_PartSymbol, public RunAllocated {
 public:
  explicit Tvl_Record(const AString& name);
  explicit Tvl_Record(const YrbRecordMemberDefinition* member);
  Tvl_Record(const AString& name, const Tvl_Record& other);
  ~Tvl_Record();

  Enum_Symbol symbolType() const override { return sym_Record; }
  int32_t bytes() const override { return static_cast<int32_t>(recordMaxSize); }
  ABoolean isUserPart() const override { return userPart && tvlName() != "QYW77-ITEMS"; }
  ABoolean hasNameConflict() const override;
  AString genNamePrefix() const override { return "QYWR"; }
  int32_t nextGenNameNumber() const override { return ++modelState().recordCounter; }
  int32_t maxGenNameLength() const override { return 18; }

  static Tvl_Record* find(const AString& name);
  // Marks the record that `symbol` is, or whose item it is, as named by the
  // program's logic (see namedByLogic); any other symbol is left alone.
  static void noteNamedByLogic(Tvl_Symbol* symbol);
  static sequence& class_list();  // seqnode<Tvl_Record*>, ascending source name
  // The records that redefine this one, in record-list order.
  std::vector<const Tvl_Record*> redefiningRecords() const;
  // How many initial-value image items the data-division writers have
  // numbered in this run; kept by the data-division library.
  static uint32_t emptyItemCount;
  Tvl_RecordItem* findItem(const AString& name) const;
  void addSqlCursor(SqlCursor* cursor) { seqAppend<SqlCursor*>(cursors, cursor); }
  ABoolean isVarLengthInRecord() const;
  // Whether the record is converted before output: a record written back after
  // a converted read, or one that CREATX converts.
  ABoolean needsOutputQYWCONV() const { return (needsFileQYWCONV && usedForUpdate) || needsCreatxQYWCONV; }
  void setUsed(ABoolean b) { isProcessObject = b; }
  void dump() const;

  // COBOL data lines of the record, written by the data-division library. The
  // caller writes the record's own 01 or 02 line first. `levelOffset` is added
  // to every generated level; the flag has no influence on the lines.
  void genRecordItems(ABoolean flag, int levelOffset) const;
  // The initial-value image: the same structure, every item "QYW-INIT-" + n.
  void genEmptyRecordItems(int levelOffset) const;
  // The comment block that heads the record.
  void genProlog() const;
  // The record's status code area (negative codes for an SQL row record).
  void genStatusCodeArea() const;

  ABoolean isAnalysisDone = 0, isProcessObject = 0, isFirstUIRecord = 0, hasGroupEdit = 0, isConversed = 0,
           analysisFlag = 0, needsCreatxQYWCONV = 0, needsFileQYWCONV = 0, needsQYWCONV = 0,
           usedInXferWithUIRecord = 0, usedForInput = 0, usedForUpdate = 0, usedInPathCall = 0, usedInSetEmpty = 0,
           usedInSetScan = 0, usedWithQYWDEST = 0, usedWithQYWLOC = 0, isInProgram = 0, programFlag = 0;
  Tvl_File* file = nullptr;
  // Names resolved by the record analysis (null when absent).
  Tvl_Record* redefinedRecord = nullptr;
  Tvl_Symbol* varLengthSymbol = nullptr;
  Tvl_Record* altSpecRecord = nullptr;
  Tvl_RecordItem* numOccursItem = nullptr;
  Tvl_Symbol* keyItem = nullptr;
  Tvl_RecordItem* occurringItem = nullptr;
  Tvl_Symbol* relativeKeySymbol = nullptr;
  Tvl_RecordItem* itemTreeRoot = nullptr;
  const class FileLink* fileLink = nullptr;
  ABoolean needsStorage = 0;
  // Passed by a transfer that shows it first: its "QYWWS-" group is needed.
  ABoolean needsWsGroup = 0;
  uint8_t recordType = 0;
  uint8_t defaultScope = 0;
  FileKey* key = nullptr;
  void* analysisPointer = nullptr;
  AString altSpecRecordName, fileName, keyItemName, numOccursItemName, occurringItemName, redefineRecordName,
      varLengthItemName;
  sequence* items = nullptr;  // seqnode<Tvl_RecordItem*> (run nodes); null for an ALTSPEC record
  uint32_t analysisWord = 0;
  sequence editList;   // seqnode<Tvl_RecordItem*>, ascending edit order
  sequence sqlTables;  // seqnode<SqlTableName>
  // The condition that joins the row's tables (an SQL row of several); empty when none.
  AString joinCondition;
  ModDateTime myMod;
  Prolog* comments = nullptr;
  uint32_t recordFixedSize = 0, recordMaxSize = 0, sqlRowNumber = 0, mdtFieldCount = 0, singleMdtFieldCount = 0,
           arrayMdtFieldCount = 0, segmentCount = 0;
  AString UIHashCode;
  sequence cursors;  // seqnode<SqlCursor*>, not owned
  const YrbRecordMemberDefinition* member = nullptr;

  ABoolean userPart = 1;
  ABoolean isAltSpecTarget = 0;  // named by another record as its alternate target
  ABoolean isCallParmCopy = 0;   // a copy made for a call parameter
  // An operand of the program's logic or a host variable of its SQL names
  // the record or one of its items (set by the statement and SQL analyses).
  ABoolean namedByLogic = 0;
  // The record a call-parameter copy was made from: what the argument is, and
  // whose state (its file's, or its own) the I/O routines keep.
  const Tvl_Record* callParmType = nullptr;
  // Already laid out in a function's local-storage group, which the
  // instances of one function share (set only by the linkage writer).
  ABoolean writtenInLocalStorage = 0;

  static uint32_t _numberOfSqlRows;

 private:
  void build(const ExpandedRcd* part, ABoolean usedByAppl, bool copy);
  void insertSorted();
};

// While one stands, Tvl_Record::redefiningRecords answers from an index of the record
// list made when it was set up, instead of walking the whole list for each
// record asked: a program's writers ask for every record they write. It is
// set up where the records and their redefinitions stand still, as they do
// while a program is written; a list that has grown since is walked.
class RedefinitionIndex {
 public:
  RedefinitionIndex();
  ~RedefinitionIndex();
  RedefinitionIndex(const RedefinitionIndex&) = delete;
  RedefinitionIndex& operator=(const RedefinitionIndex&) = delete;

 private:
  friend class Tvl_Record;
  std::unordered_map<const Tvl_Record*, std::vector<const Tvl_Record*>> byRecord_;
  int32_t records_ = 0;  // the list's length when it was indexed
  RedefinitionIndex* outer_;
};

// ---- files ---------------------------------------------------------------------------

// A run describes every file of its control data, used or not: files come
// from the run arena and their list from its run nodes.
class Tvl_File final : public Tvl_PartSymbol, public RunAllocated {
 public:
  enum Enum_AccessMethod : uint8_t {
    KSDS = 0, RRDS, ESDS, TRUV, SPOOL_IN, SPOOL_OUT, TSMAIN_SER, TSMAIN_REL, TSAUX_SER, TSAUX_REL, TRANSIENT,
    NONE
  };

  explicit Tvl_File(const AString& name);
  explicit Tvl_File(const YrbFileDescNode* node);
  ~Tvl_File();
  Enum_Symbol symbolType() const override { return sym_File; }
  void reportAlias() const override;
  AString genNamePrefix() const override { return "QYWF"; }
  int32_t nextGenNameNumber() const override { return ++modelState().fileCounter; }
  int32_t maxGenNameLength() const override { return 8; }

  static Tvl_File* find(const AString& name);
  FileKey* pPrimaryKey() const;
  Enum_AccessMethod accessMethod() const;
  static AString enumToString(uint8_t method);
  static AString enumToCode(uint8_t method);
  ABoolean isTypeTOVAQueue() const;
  ABoolean isTypeDynAlloc() const;
  ABoolean isTypeCOBOLIO() const;
  ABoolean isTypeTOVAIO() const;

  ABoolean usage[12] = {};  // flags 1 to 11
  ABoolean& usedForInput() { return usage[3]; }
  uint8_t fileKind = 0, nodeKind = 0, organisation = 99;
  AString systemName, text1, text2, text3, text4;
  int32_t duplicates = 0, number1 = 0, number2 = 0;
  // The description's values by meaning.
  const AString& logicalUnit() const { return text1; }
  const AString& blockUnit() const { return text2; }
  const AString& minBlockSize() const { return text3; }
  const AString& maxBlockSize() const { return text4; }
  int32_t duplicateKeyValue() const { return duplicates; }
  int32_t commitmentControlValue() const { return number1; }
  int32_t labelValue() const { return number2; }
  ABoolean useFlag() const { return usage[8]; }
  // The member of the file's DDS source: the physical file's name on the
  // midrange target, its system name (the source name when it has none).
  AString ddsMemberName() const { return systemName.empty() ? tvlName() : systemName; }
  ABoolean updateFlag() const { return usage[4]; }
  ABoolean variableLengthFlag() const { return usage[7]; }
  sequence keys;     // seqnode<FileKey*>, owned; primary key first
  sequence records;  // seqnode<Tvl_Record*>, not owned
  uint32_t maxRecordSize = 0, keyExtent = 1;
  int32_t pcbNumber = 0;
  class Tvl_Pcb* pcb = nullptr;
  ABoolean hasLocRecord = 0, hasSetScanRecord = 0;  // set from its records after statement analysis

 private:
  void registerFile();  // in the class list and its index
};

// ---- PSBs ---------------------------------------------------------------------------

class Tvl_Segment {
 public:
  explicit Tvl_Segment(const PsbEntry* record);
  void dump() const;
  AString segment, parent, indexKey;
  int32_t number = 0;
  class Tvl_Record* record = nullptr;  // the record of the segment name (common analysis)
};

class Tvl_Pcb {
 public:
  explicit Tvl_Pcb(const PsbEntry* record);
  ~Tvl_Pcb();
  Tvl_Pcb(const Tvl_Pcb&) = delete;
  Tvl_Pcb& operator=(const Tvl_Pcb&) = delete;
  void addSegment(const PsbEntry* record);
  void dump() const;
  uint8_t pcbType;
  int32_t number = 0;  // position in the PSB, from 1 (application analysis)
  AString dbName;
  sequence segments;  // seqnode<Tvl_Segment*>, owned
};

class Tvl_Psb final : public Tvl_NamedObject {
 public:
  explicit Tvl_Psb(const YrbMemberDefinition* member);
  ~Tvl_Psb();
  static Tvl_Psb* find(const AString& name);
  Tvl_Pcb* pcbAt(uint32_t n) const;
  Tvl_Pcb* findPcb(const AString& dbName) const;
  void dump() const;
  sequence pcbs;  // seqnode<Tvl_Pcb*>, owned
  void* analysisPointer = nullptr;
  uint32_t dbPcbCount = 0;  // database PCBs (type 2), counted by the application analysis
};

// ---- segment search arguments ---------------------------------------------------------

enum Enum_SSARelOp : uint8_t {};
enum Enum_SSABoolOp : uint8_t { ssaBool_AND = 0, ssaBool_OR = 1, ssaBool_NONE = 255 };
AString enumToString(Enum_SSARelOp op);
char enumToChar(Enum_SSABoolOp op);

class Tvl_SsaQual {
 public:
  explicit Tvl_SsaQual(const FunSsa* record);
  Tvl_SsaQual(uint8_t boolOp, uint8_t relOp, const AString& fieldName, const AString& valueText);
  void resolve(Tvl_Symbol* firstScope, Tvl_Symbol* secondScope);
  AString fieldName, valueText;
  Tvl_Symbol* fieldSymbol = nullptr;
  Tvl_Symbol* subscriptSymbol = nullptr;
  Enum_SSABoolOp boolOp = ssaBool_NONE;
  Enum_SSARelOp relOp{};
};

class Tvl_Ssa {
 public:
  explicit Tvl_Ssa(const FunSsa* record);
  ~Tvl_Ssa();
  Tvl_Ssa(const Tvl_Ssa&) = delete;
  Tvl_Ssa& operator=(const Tvl_Ssa&) = delete;
  void addQualification(const FunSsa* record);
  uint32_t computeLength();
  ABoolean firstQualOnly = 0, pathFlag = 0;
  AString segmentName, commandCodes;
  Tvl_Record* segmentRecord = nullptr;
  uint32_t length = 0;
  sequence qualifications;  // seqnode<Tvl_SsaQual*>, owned
};

// Appends the SSAs of a chain of SSA records (a looping chain stops the run).
void buildSsaList(sequence& list, const FunSsa* first, const AString& member = AString());
// Deletes every SSA of a list and frees its nodes.
void deleteSsaList(sequence& list);

// ---- tables -----------------------------------------------------------------------------

enum Enum_TableType : uint8_t { tableType_UNSPECIFIED = 0, tableType_MESSAGE = 4 };
AString enumToString(Enum_TableType type);

class Tvl_Table final : public Tvl_AliasableSymbol {
 public:
  Tvl_Table(const AString& name, uint8_t type);
  explicit Tvl_Table(const YrbTableMemberDefinition* member);
  ~Tvl_Table();
  Enum_Symbol symbolType() const override { return sym_Table; }
  static Tvl_Table* find(const AString& name);
  uint32_t numberOfRows() const { return static_cast<uint32_t>(rows.size()); }
  void dump() const;
  // The values of a row text, split at TAB characters outside double-byte characters.
  static std::vector<AString> splitRow(const AString& text);

  ABoolean shared = 1, resident = 0, usedAsEditRoutine = 0, usedByAppl = 0, isWrittenTo = 0, foldContents = 0;
  AString indexName;
  uint8_t tableType = 0;
  uint8_t type = 0;  // the same value, kept under its older name
  uint8_t defaultScope = 0;
  sequence columns;  // seqnode<Tvl_TableItem*>, owned
  ModDateTime myMod;
  Prolog* comments = nullptr;
  std::vector<std::vector<AString>> rows;  // the data rows (the stored default row is not one)
  uint32_t rowLength = 0, analysisWord1 = 0, analysisWord2 = 0;
  Tvl_TableItem* columnTreeRoot = nullptr;  // first top-level column (table analysis)
  uint32_t tableNumber = 0, editRoutineNumber = 0;  // numbering of the application's used tables

 private:
  void registerTable();  // in the class list and its index
};

// ---- devices ----------------------------------------------------------------------------

using Enum_Device = uint8_t;

class Tvl_Device {
 public:
  explicit Tvl_Device(Enum_Device value);
  AString deviceName() const;
  AString deviceCode() const;
  uint32_t deviceRows() const;
  uint32_t deviceCols() const;
  ABoolean isPrintDevice() const;
  ABoolean isDbcsDevice() const;
  static const Tvl_Device* find(Enum_Device value);
  struct RegistryCopy {};
  Tvl_Device(Enum_Device v, RegistryCopy) : value(v) {}
  static sequence& class_list();  // seqnode<Tvl_Device*>, ascending value, owned by the registry
  Enum_Device value;
};
