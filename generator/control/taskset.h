// The task set: the run's root object. It holds the tasks built from the
// caller's task list, the caller's control data and the options taken from it.
#pragma once

#include <cstdint>

#include "YRBAYZ40.h"
#include "astring.h"
#include "gentypes.h"
#include "ylist.h"

class Tvl_Appl;
class Tvl_MapGroup;
class Tvl_Table;

// The machine's local time as the Control task takes it.
struct RunClock {
  int year, month, day, hour, minute, second, millisecond;
};
// Replaces the clock (null: the machine's clock again); for tests.
void setRunClock(RunClock (*clock)());

class Task {
 public:
  virtual ~Task() = default;
  virtual void execute() = 0;
};

class Task_Control : public Task {
 public:
  // Also rebuilds the operator strings from the control data's code page.
  explicit Task_Control(YrbControlData* control);
  void execute() override;

  // Delimiter sets and two-character comparison operators of the code page's
  // not-sign and caret; empty until a Control task is built, and while the
  // control data has no code-page record.
  static AString stringWithNotSignInIt1, stringWithNotSignInIt2, stringWithNotSignInIt3;
  static AString notEquals, caretEquals, notLessThan, caretLessThan, notGreaterThan, caretGreaterThan;
  static void resetOperatorStrings();

 private:
  YrbControlData* control_;
};

class Task_Define : public Task {
 public:
  explicit Task_Define(YrbMemberNode* first) : member_(first) {}
  void execute() override;

 private:
  YrbMemberNode* member_;
};

class Task_Gen : public Task {
 public:
  explicit Task_Gen(const char* name) : memberName(name) {}
  AString memberName;
};

// The writers the program assembly driver calls, by the folder that owns them.
// Each is a member of the generate-application task and writes at the current
// position of the shared code writer.
#define YRB_APPL_WRITERS_CONTROL(X)                                                                      \
  X(yrbapapp) X(yrbapaud) X(yrbapcrx) X(yrbapezw) X(yrbapcnv) X(yrbapcix) X(yrbapzor) X(yrbapbcl)         \
  X(yrbapcld) X(yrbaplnk) X(yrbapstkWorkStor) X(yrbapstkLinkage) X(yrbapstkProcedure) X(yrbpsctl)         \
  X(yrbaptrcWorkStor) X(yrbaptrcProcedure) X(yrbaptrcProgram) X(yrbappro) X(yrbapprm) X(yrbpstmp)         \
  X(yrbapprc) X(yrbaptdt) X(yrbapovf) X(yrbaptrm) X(yrbapnls)
#define YRB_APPL_WRITERS_DATADIV(X)                                                                      \
  X(genFileControl) X(genFileSection) X(genWorkingStorage) X(genNative_FCB) X(genNative_Definition)        \
  X(genXCBs_ForWorkStor) X(genPLUD_FCB) X(genPLUD_Definition) X(genMSGQ_FCB) X(genMSGQ_Definition)        \
  X(genUIRecords) X(genXCBs_ForLinkage) X(genAllFIBs) X(genAllSetEmpty) X(genUIRecordMarshalling)         \
  X(genNative_Open) X(genNative_Close) X(genPLUD_Open) X(genPLUD_Close) X(genMSGQ_Close) X(genTOVAQ_Open) \
  X(genTOVAQ_Close) X(genSQLProcOptions) X(genNonSQLProcOptions)
#define YRB_APPL_WRITERS_SQL(X)                                                                          \
  X(genSqlRequestBlocks) X(genSqlRecordDefs) X(genSqlStatusBlock) X(genSqlStandins) X(genSqlControlBlocks) \
  X(genSqlCloseCursors) X(genSqlResetPrepSwitch) X(genSqlBindSection) X(genSqlErrorRoutine)   \
  X(genSqlCursors) X(genSqlCursorBlocks)
#define YRB_APPL_WRITERS_HIERDB(X) \
  X(yrbdlsts) X(genTableControlBlock) X(yrbdldef) X(genHquSegments) X(yrbdlssa) X(yrbtbctl) X(yrbdlint) \
  X(yrbdlssi) X(yrbapier) X(yrbdllnk) X(genAllTableLinkage)
#define YRB_APPL_WRITERS_MAPS(X)                                                                         \
  X(genFirstMapProcessing) X(genZORFirstMapProcessing) X(genFirstUIRProcessing) X(genStatementGroupEdits) \
  X(genTracebackLogic) X(genSegmentationControl) X(genMapStructures) X(genLinkageMapStructures) X(yrbapseg)
#define YRB_APPL_WRITERS(X)                                                                      \
  YRB_APPL_WRITERS_CONTROL(X) YRB_APPL_WRITERS_DATADIV(X) YRB_APPL_WRITERS_SQL(X) \
  YRB_APPL_WRITERS_HIERDB(X) YRB_APPL_WRITERS_MAPS(X)

class Task_GenAppl : public Task_Gen {
 public:
  using Task_Gen::Task_Gen;
  void execute() override;
  void doAnalysis();
  void analyzeSQL();
  void genProgram();
  void yrbgcdds();
#define YRB_APPL_WRITER_DECL(name) void name();
  YRB_APPL_WRITERS(YRB_APPL_WRITER_DECL)
#undef YRB_APPL_WRITER_DECL
  // The skeleton sections the main lines bring: identification, storage
  // initialisation, segment control and the closing error sections.
  void yrbapidn();
  void yrbapint();
  void yrbapctl();
  void yrbaperr();
  // The input sections of the message-driven main line: gathering the next
  // input message, then handling it.
  void yrbapiip();
  void yrbapicl();
  // The linkage writer's first two steps: the parameter item areas and the
  // record layouts the program does not own.
  void yrbapitm();
  void yrbaprcd();
  // The DXFR transfer-record save-area sections.
  void yrbapdxf();
  // The error-service request block sized for `inserts` inserts.
  void genQYWUIERRServiceRequestBlock(uint32_t inserts);
  // The QYWTERMINATE section and the abend-handler sections of target 5.
  void genTerminateSection();
  void genAbendSections();
  // The message switch and output sections of a message-driven program, and
  // the check of the scratch-pad settings they rely on, run before the
  // program's first line.
  void yrbapiop();
  void checkSpaStatusPosition();
  Tvl_Appl* appl = nullptr;
  int32_t further = 0;
};

class Task_GenMapGroup : public Task_Gen {
 public:
  using Task_Gen::Task_Gen;
  void execute() override;
  // Every output of the map group, each in its own part, in a fixed order.
  void genProgram();
  // The writers genProgram calls; the first two write into the part it opened.
  void genWypSource();
  void genMapIOArea();
  void genFormatModule();
  void genMappingProgram();  // opens and closes its own part
  // The internal definitions of the group's print maps, without values.
  void genMspInternalMapDefinitions();
  // The mapping services program: its frame and the writers the frame and
  // the procedure shapes call, in the order they appear in the program.
  void genMspIdentification();
  void genMspProlog();
  void genMspMapGroupControlBlock();
  void genPrintMapIOArea();
  void genMspFileControlBlocks();
  void genMspFileControlBlocks700();
  void genMspWypBypassData();
  void genMspClearAdjuncts();
  void genMspMapCharacteristics();
  void genMspDefaultData();
  void genMspPrintLayouts();
  void genMspLineCountTables();
  void genMspLinkage();
  // The three procedure shapes: batch, format-module and message-format.
  void genMspBatchLogic();
  void genMspFMLogic();
  void genMspWypLogic();
  void genMspInitializeSection();
  void genMspQYWSTART();
  void genMspSetMessage();
  void genMspTerminate();
  void genMspMapLogic();
  void genMspPrintLogic();
  void genMspPrintDestination();
  void genMspWypPrintLogic();
  void genMspCloseAllPrintMaps();
  void genMspRowPositioning();
  Tvl_MapGroup* mapGroup = nullptr;
  AString further;
  // The mapping services program's name ("P1" appended for the print-file
  // variant) and the variant being written: 1 message-format, 2 print-file,
  // 3 online.
  AString programName;
  uint8_t mspVariant = 0;
};

class Task_GenTable : public Task_Gen {
 public:
  using Task_Gen::Task_Gen;
  void execute() override;
  void genFile();
  void genProgram();
  // The short profile block of a table program.
  void yrbapapp();
  // Part 1 of a long message text (cut in place); part 2 goes to msgText2.
  AString parsedMsgText(AString& text);
  // The two template parts of msgText: apostrophes doubled, cut to 132, split
  // beyond 66 characters; a part without text is one blank.
  void messageParts(AString& part1, AString& part2);
  AString msgText, msgText2, further;
  Tvl_Table* table = nullptr;
};

// The flag words and one-byte codes of the control data, each with a query of its name.
#define YRB_CONTROL_FLAGS(X)                                                                     \
  X(useAnsiSql) X(useTovaDbcs) X(useDebugTrace) X(useQuickway) X(useFold) X(initAddWs) X(initRecd) \
  X(leftJustify) X(useLineTrace) X(useFFFF) X(useWypIgnore) X(useWypTest) X(genMspPlud)           \
  X(genMspWyp) X(genMspSeq) X(useNullFill) X(useNumOverflow) X(genPrepJcl) X(useZorRecovery)       \
  X(genExecJcl) X(useSetFull) X(useSyncOnDXFR) X(useSyncOnXFER) X(useSysCodes) X(validateMix)     \
  X(returnOption) X(useSPOption)
#define YRB_CONTROL_BYTES(X) \
  X(tovaEntries) X(printDest) X(WypEattr) X(dataMode) X(math) X(targetNLS) X(workDB) X(cobolType)

class TaskSet {
 public:
  ~TaskSet() { reset(); }

  // Back to the state of a fresh run: no tasks, no control data, empty options.
  void reset();

  void acceptTasks(YrbTaskNode* first);
  void acceptTask(YrbTaskNode* node);
  void execute();
  ABoolean hasTaskType(uint8_t type) const;
  void setControl(YrbControlData* control);

  void dump() const;
  // The analysis every Define task ends with.
  void doCommonAnalysis();
  // The generation options listing (for: 0 application, 1 table, 2 map group).
  void genOptions(uint8_t genFor, uint32_t column) const;

  // Option queries read from the control data at the time of the call.
#define YRB_FLAG_QUERY(name) \
  ABoolean name() const { return control && control->name != 0; }
  YRB_CONTROL_FLAGS(YRB_FLAG_QUERY)
#undef YRB_FLAG_QUERY
#define YRB_BYTE_QUERY(name) \
  uint8_t name() const { return control ? static_cast<uint8_t>(control->name & 0xFF) : 0; }
  YRB_CONTROL_BYTES(YRB_BYTE_QUERY)
#undef YRB_BYTE_QUERY
  Enum_System targSys() const { return static_cast<Enum_System>(control ? control->targSys & 0xFF : 0); }
  ABoolean inputEditAll() const { return control && control->inputEdit == 1; }
  ABoolean useZorLog() const { return control && control->zorLogID != nullptr; }
  ABoolean isAnyTOVA() const { auto s = targSys(); return s == 3 || s == 5 || s == 8; }
  ABoolean isAnyZOR() const { auto s = targSys(); return s == 1 || s == 2; }
  ABoolean isHostTOVA() const { auto s = targSys(); return s == 3 || s == 8; }
  ABoolean usesSPA() const;
  ABoolean useSpaAdf() const;
  int32_t spaSize() const;
  int32_t spaPosition() const;
  int32_t twaOffset() const { return control ? control->twaOffset : 0; }
  ABoolean cancelAfterDxfrCall() const { return control && control->cancelAfterDxfrCall != 0; }
  ABoolean dxfrDefaultNonTvl() const { return control && control->dxfrDefaultNonTvl != 0; }
  char charSqlColumn() const { return control ? control->charSqlColumn : ' '; }
  char charSqlHostVar() const { return control ? control->charSqlHostVar : ' '; }
  char decimalPoint() const { return control ? control->decimalPoint : ' '; }
  char thousandMark() const { return control ? control->thousandMark : ' '; }

  // National-language and currency settings.
  int currencySignSet();
  AString currencySignString();
  AString currencySignPicture();
  void changeNLSEnabled(AString& programName) const;
  ABoolean hasCobol700OPM();

  Tvl_Appl* appl = nullptr;
  sequence taskTypes;  // seqnode<uint8_t>
  ABoolean isNLSEnabled = 0;
  ABoolean anyDbcs = 0;
  ABoolean hasSqlClauses = 0;  // some process has SQL clauses
  ABoolean hasDbcsData = 0;    // some name or text of the model holds double-byte data
  // COBOL words of the target, set by the common analysis.
  AString fileFlagPrefix, strExternal, strSynchronized;
  AString applTransID, strComp, strRepl, commentFileName, msgFileName;
  uint8_t commentLvl = 0;
  AString convTableName, currencySign, currencySignSetCache;
  AString genDate, genTime, genOut, runDate, runTime;
  AString text164, text208, text280;
  AString zorErrDest, zorLogID, jobCardFileName, jobName, mbrName, returnTransID, sqlDbName,
      userBindFileName, userID, userLinkEditFileName, tranName;
  AString reservedWordsFileName;
  AString templateDir, secondTransID;  // secondTransID is not traced
  AString segTranID;  // the transaction code a segmented program starts with; empty when none
  // Runtime service names chosen by the common analysis.
  AString uqkADR, uqkC31, uqkERR, uqkFXN, uqkINT, uqkSGN, uqkSVC, uqkTRM, uqkTWA, uqkFurther1, uqkFurther2, uqkFurther3,
      uqkFurther4, uqkFurther5;
  ABoolean opmComputed = 0, opmValue = 0;
  YrbControlData* control = nullptr;
  sequence tasks;  // seqnode<Task*>, owned
  uint32_t _traceLevel = 0;
  uint32_t qywTrace = 0;
};

extern TaskSet taskSet;
