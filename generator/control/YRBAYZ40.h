// The generator's entry: YRBCLMCP runs one generation run over a list of tasks.
//
// The records below are built and owned by the caller, in memory, as native
// structures whose fields stand in the order of the generator's interface
// (pointers are native pointers, words are 32-bit).
#pragma once

#include <cstdint>
#include <cstring>

extern "C" {

struct YrbTaskNode;

// The parameter block of one run.
struct YrbParameterBlock {
  YrbTaskNode* taskList;   // first task node; null: no tasks
  int32_t messageHandle;   // file descriptor that receives the condition lines
  int32_t progressHandle;  // file descriptor that receives the progress records
  int32_t traceFlag;       // non-zero: write a trace file for this run
};

// Task types.
enum : uint8_t {
  YRB_TASK_CONTROL = 1,
  YRB_TASK_DEFINE = 2,
  YRB_TASK_GENAPPL = 3,
  YRB_TASK_GENMAPGROUP = 4,
  YRB_TASK_GENTABLE = 5
};

struct YrbTaskNode {
  YrbTaskNode* next;  // null ends the list
  uint8_t type;       // YRB_TASK_...
  uint8_t reserved[3];
  void* data;  // control data, first member node, or the NUL-ended name to generate
};

// Member types: 1 Appl, 2 Item, 3 Map, 4 MapGroup, 5 Process, 6 PSB, 7 Record,
// 8 StmtGrp, 9 Table.
struct YrbMemberNode {
  YrbMemberNode* next;  // null ends the list
  uint8_t type;
  uint8_t reserved[3];
  void* definition;  // the member's definition record
};

// The definition record of a member: its expanded part, its name and its
// modification date and time; the kinds that need more carry it after them.
struct YrbMemberDefinition {
  void* part;
  const char* name;
  const char* date;
  const char* time;
};

// A node of an application's structure list: the application's processes and
// functions as they call each other, in definition order.
struct YrbStructureNode {
  const char* name;
  const char* type;  // "Function" marks a function entry
  uint32_t level;    // 1 = top
  YrbStructureNode* next;
};
struct YrbApplMemberDefinition {
  YrbMemberDefinition member;
  int32_t traceBack;  // non-zero: traceback requested
  void* structures;   // the application's structure list: YrbStructureNode chain
};

struct YrbMapMemberDefinition {
  YrbMemberDefinition member;
  const char* mapGroupName;  // the map group the map belongs to
  uint8_t definitionFlag;
  uint8_t reserved[3];
};

// Process and statement-group members: the block's parsed statement trees,
// passed on as they come.
struct YrbStmtBlockMemberDefinition {
  YrbMemberDefinition member;
  void* treeList;
};

struct YrbRecordMemberDefinition {
  YrbMemberDefinition member;
  int32_t usedByAppl;  // non-zero: the record is used by the application
  const char* uiHash;  // the user-interface hash text
};

struct YrbTableMemberDefinition {
  YrbMemberDefinition member;
  int32_t usedByAppl;  // low byte: the table is used by the application
};

// A file description of the control data.
struct YrbFileDescNode {
  const char* fileName;
  int32_t kind;  // low byte: the file kind
  int32_t pcbNumber;
  const char* systemName;
  const char* text1;
  YrbFileDescNode* next;  // null ends the chain
  int32_t duplicates;
  int32_t number1;
  const char* text3;
  const char* text4;
  const char* text2;
  int32_t number2;
};

// Nodes of the control data's lists. Texts may be null; a code word counts by
// its low byte; a null next pointer ends a list.
struct YrbCallLinkNode {
  const char* callName;  // a pattern: '*' any run, '?' one character
  const char* convTableName;
  int32_t linkage;
  int32_t location;
  int32_t parmForm;
  YrbCallLinkNode* next;
  const char* serverId;
  const char* locationName;
  int32_t luwControl;
  int32_t remAppType;
};

struct YrbCrtxLinkNode {
  const char* convTableName;
  int32_t linkage;
  int32_t location;
  const char* recordName;  // a pattern, as the call name
  YrbCrtxLinkNode* next;
};

struct YrbDxfrLinkNode {
  const char* fromApplName;
  int32_t linkage;
  const char* toApplName;
  YrbDxfrLinkNode* next;
};

struct YrbFileLinkNode {
  const char* convTableName;
  const char* fileName;
  int32_t linkage;  // read at each query, so later changes count
  int32_t location;
  YrbFileLinkNode* next;
};

struct YrbWypDeviceNode {
  int32_t eattr;   // extended-attribute code
  int32_t device;  // device code
  const char* options;
  YrbWypDeviceNode* next;
};

struct YrbSymParmNode {
  const char* name;
  const char* value;
  YrbSymParmNode* next;
};

struct YrbParmDescNode {
  YrbParmDescNode* next;
  uint8_t first;  // non-zero: the argument travels with an operand description
  uint8_t second;
  uint8_t reserved[2];
};

struct YrbFunctionNode {
  YrbFunctionNode* next;
  const char* name;
  int32_t code;
  YrbParmDescNode* parameters;
  const char* secondText;
  int32_t secondCode;
};

// The caller's preparation settings; each text may be null (empty).
struct YrbPrepSettings {
  const char* sqlDb;
  const char* dbUser;
  const char* dbPassword;
  const char* destHost;
  const char* destUid;
  const char* destPassword;
  const char* destDir;
  const char* prepSession;
  const char* destAccount;
  const char* ftpCmdDbcs;
  const char* ftpCmdSbcs;
  const char* sendCmdDbcs;
  const char* transferType;
  const char* lornSubdir;
};

// The caller's control data. Flags are on when non-zero; texts may be null.
struct YrbControlData {
  int32_t useAnsiSql;
  const char* userBindFileName;
  int32_t useTovaDbcs;
  int32_t tovaEntries;  // low byte
  int32_t commentLvl;   // low byte; 0 drops comment lines
  const char* convTableName;
  int32_t dataMode;  // low byte
  int32_t useDebugTrace;
  const char* zorErrDest;
  int32_t noPrepLink;  // non-zero: the preparation files do not link-edit
  int32_t useQuickway;
  int32_t useFold;
  const char* genOut;  // output directory of generated members and the trace file
  int32_t returnOption;
  int32_t inputEdit;
  int32_t initAddWs;
  int32_t initRecd;
  const char* jobCardFileName;
  const char* jobName;
  int32_t leftJustify;
  int32_t useLineTrace;  // sequence option: identification field in columns 73-80
  const char* userLinkEditFileName;
  const char* zorLogID;
  int32_t useFFFF;
  int32_t math;
  int32_t WypEattr;
  int32_t useWypIgnore;
  int32_t useWypTest;
  int32_t genMspPlud;
  int32_t genMspWyp;
  int32_t genMspSeq;
  int32_t nlsEnabled;
  int32_t useNullFill;
  int32_t useNumOverflow;
  int32_t genPrepJcl;
  int32_t printDest;
  const char* userID;
  int32_t useZorRecovery;
  const char* reservedWordFile;
  const char* returnTransID;
  int32_t genExecJcl;
  const char* text164;
  int32_t useSetFull;
  int32_t spaSize;
  int32_t useSpaAdf;
  int32_t spaPosition;
  const char* sqlDbName;
  int32_t useSyncOnDXFR;
  int32_t useSyncOnXFER;
  int32_t useSysCodes;
  int32_t targSys;  // low byte: target system
  int32_t targetNLS;
  const char* text208;
  const char* applTransID;
  int32_t twaOffset;
  int32_t validateMix;
  int32_t workDB;
  YrbCallLinkNode* callLinks;
  YrbCrtxLinkNode* crtxLinks;
  YrbDxfrLinkNode* dxfrLinks;
  YrbFileLinkNode* fileLinks;
  YrbWypDeviceNode* wypDevices;
  void* fileDescriptions;
  YrbSymParmNode* symParms;
  char charSqlColumn;
  char charSqlHostVar;
  char decimalPoint;
  char thousandMark;
  int32_t reserved260;
  const char* currencySign;
  const char* genDate;
  const char* mbrName;  // member name; also names the trace file
  const char* genTime;
  const char* text280;
  const char* language;  // national-language code of the message and comment files
  int32_t traceBit1;
  int32_t traceBit2;
  int32_t traceBit4;
  int32_t useSPOption;  // target 3: check a target transaction before passing control to it
  int32_t zeroOption;
  const char* tranName;
  // The code-page record: double-byte blank at byte 8, lead-byte ranges from
  // byte 10 (pairs low, high; a pair with low byte 0 ends them), the double-byte
  // asterisk at byte 100, forbidden name characters at 70..72, caret at 73 and
  // not-sign at 74.
  const unsigned char* nlsSettings;
  int32_t midrangeDds;
  int32_t changePosSign;  // on the target 11: the compiler changes positive signs (CHGPOSSGN)
  int32_t cobolType;
  const char* templateDir;            // folder of the preparation templates
  YrbPrepSettings* prepSettings;      // null: every setting empty
  unsigned char* generatedParts;      // null: no configuration management (1200 bytes)
  const char* secondTransID;          // identifier of a second transaction entry
  int32_t cancelAfterDxfrCall;        // non-zero: cancel a dynamically called transfer target after the call
  int32_t dxfrDefaultNonTvl;          // non-zero: a program transfer goes to a non-TVL program unless linked
  void* reserved352;                  // the caller's word 352
  YrbFunctionNode* functionNodes;
};

// Runs one generation; returns the condition return code (0, or 12 after a
// severe condition).
int YRBCLMCP(YrbParameterBlock* block);

}  // extern "C"

// A main-function entry of an application member carries the parsed trees of
// its statements in the entry's in-memory bytes, from byte 1 of its working
// space on (the stored entry holds none, so the bytes are 0: no trees). The
// caller sets them after the parse, the generator reads them; the trees live
// as long as the caller keeps the parse.
template <class MainFunEntry>
void* mainFunTrees(const MainFunEntry& entry) {
  static_assert(sizeof entry.workingSpace >= 1 + sizeof(void*));
  void* trees = nullptr;
  std::memcpy(&trees, entry.workingSpace + 1, sizeof trees);
  return trees;
}
template <class MainFunEntry>
void setMainFunTrees(MainFunEntry& entry, void* trees) {
  static_assert(sizeof entry.workingSpace >= 1 + sizeof(void*));
  std::memcpy(entry.workingSpace + 1, &trees, sizeof trees);
}
