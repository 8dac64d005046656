// zvqcmn40: the definition-part library.
//
// Definition parts of nine kinds live in two forms: the expanded form, a tree of
// separately allocated packed records whose 4-byte link fields are part-memory
// links (Link32), and the flat form, one buffer in which every link is an offset
// from the buffer's start (0 = none). The codec converts between them. Beside it
// the library holds its national-language record, the double-byte aware string
// operations, the enumeration text tables, byte buffers, line streams and the
// device table.
//
// Every exported entry point is extern "C" and never lets an exception escape.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "partmem.h"

// ---------------------------------------------------------------------------
// Part kinds
// ---------------------------------------------------------------------------
enum : uint32_t {
  kMemberApp = 0x80000000u,
  kMemberDte = 0x40000000u,
  kMemberGrp = 0x20000000u,
  kMemberMap = 0x10000000u,
  kMemberPsb = 0x4000000u,
  kMemberRcd = 0x2000000u,
  kMemberTbl = 0x800000u,
  kMemberTxtOptions = 0x200000u,
  kMemberTxtLinkage = 0x100000u,
  kMemberTxtRsrcs = 0x80000u,
  kMemberTxtBndctrl = 0x40000u,
  kMemberTxtLnkedit = 0x20000u,
  kMemberFun = 0x10000u,
  kMemberGuiApp = 0x400000u,  // stored as gathered text, no codec
};

// Results of the codec.
enum : uint32_t {
  kCmnOk = 0,
  kCmnNoMemory = 8,
  kCmnDamaged = 20,      // a flat buffer that does not hold what it claims
  kCmnUnknownKind = 65365,
};

#pragma pack(push, 1)

// ---------------------------------------------------------------------------
// Common records of every part
// ---------------------------------------------------------------------------
struct ModelInfoNode {
  Link32<ModelInfoNode> next;
  Link32<char> data;  // the node's record; its type depends on kind
  uint16_t kind;
};
static_assert(sizeof(ModelInfoNode) == 10);

struct ModelInfoRecord {
  uint32_t reserved;
  uint32_t traceBagLength;
  Link32<char> traceBag;
  uint16_t visitType;
  uint16_t traceCategory;
  char visitName[33];
  uint32_t visitVersion;
  char workspaceName[33];
  uint32_t workspaceVersion;
  uint32_t parmVersion;
};
static_assert(sizeof(ModelInfoRecord) == 94);
static_assert(offsetof(ModelInfoRecord, traceBag) == 8 && offsetof(ModelInfoRecord, visitName) == 16 &&
              offsetof(ModelInfoRecord, visitVersion) == 49 &&
              offsetof(ModelInfoRecord, workspaceName) == 53 && offsetof(ModelInfoRecord, parmVersion) == 90);

// ---------------------------------------------------------------------------
// Text members, map groups, PSBs
// ---------------------------------------------------------------------------
struct ExpandedTxt {
  uint32_t reserved0;
  uint32_t reserved1;
  Link32<ModelInfoNode> nodes;
  uint32_t textLength;
  Link32<char> text;
};
static_assert(sizeof(ExpandedTxt) == 20 && offsetof(ExpandedTxt, text) == 16);

struct GroupArea {
  Link32<GroupArea> next;
  uint32_t reserved;
  uint16_t rows;
  uint16_t columns;
  uint16_t startRow;
  uint16_t startColumn;
  uint8_t device;
};
static_assert(sizeof(GroupArea) == 17 && offsetof(GroupArea, device) == 16);

struct ExpandedGrp {
  uint32_t reserved0;
  uint32_t reserved1;
  Link32<ModelInfoNode> nodes;
  Link32<GroupArea> areas;
};
static_assert(sizeof(ExpandedGrp) == 16 && offsetof(ExpandedGrp, areas) == 12);

struct PsbEntry {
  Link32<PsbEntry> next;
  uint32_t reserved;
  uint8_t pcbType;
  char dbName[9];
  char segment[9];
  char parent[9];
  char ikey[9];
  uint8_t omit;          // in memory only
  uint16_t workingWord;  // in memory only
};
static_assert(sizeof(PsbEntry) == 48 && offsetof(PsbEntry, ikey) == 36 && offsetof(PsbEntry, omit) == 45);

struct ExpandedPsb {
  uint32_t reserved0;
  uint32_t reserved1;
  Link32<ModelInfoNode> nodes;
  Link32<PsbEntry> entries;
};
static_assert(sizeof(ExpandedPsb) == 16 && offsetof(ExpandedPsb, entries) == 12);

// ---------------------------------------------------------------------------
// Item edit and user-interface records
// ---------------------------------------------------------------------------
struct ItemDefinition {
  uint32_t reserved;
  uint32_t length;
  uint16_t bytes;
  uint8_t type;
  uint8_t decimals;
  char desc[31];
  uint8_t flags;  // bit 0 EVENSQL
};
static_assert(sizeof(ItemDefinition) == 44 && offsetof(ItemDefinition, desc) == 12);

struct ItemSqlColumn {
  uint32_t reserved;
  uint16_t dataCode;
  char columnName[37];
  uint8_t flags;
};
static_assert(sizeof(ItemSqlColumn) == 44 && offsetof(ItemSqlColumn, flags) == 43);

struct MapEdits {
  uint32_t reserved;
  uint16_t invalidMsg;
  uint16_t minInputMsg;
  uint16_t requiredMsg;
  uint16_t editMsg;
  uint8_t minInput;
  uint8_t fillChar;
  uint8_t justify;
  char editRoutine[19];
  char dateForm[11];
  uint8_t flags;
};
static_assert(sizeof(MapEdits) == 46 && offsetof(MapEdits, editRoutine) == 15 && offsetof(MapEdits, dateForm) == 34);

struct MapNumEdits {
  uint32_t reserved;
  uint16_t listedValue;
  uint16_t rangeMsg;
  uint8_t sign;
  char rangeLow[21];
  char rangeHigh[21];
  uint8_t flags;
};
static_assert(sizeof(MapNumEdits) == 52 && offsetof(MapNumEdits, rangeHigh) == 30);

struct TextRef {
  uint32_t length;
  Link32<char> text;
};
static_assert(sizeof(TextRef) == 8);

struct UIMessages {
  uint32_t reserved;
  TextRef keys[6];  // TBLEKEY, FUNCKEY, MININKEY, REQKEY, TYPEKEY, RANGEKEY
};
static_assert(sizeof(UIMessages) == 52);

struct EditTable {
  uint32_t reserved;
  char name[8];
};
static_assert(sizeof(EditTable) == 12);

struct GenEdits {
  Link32<ModelInfoNode> tableNode;  // one node of kind 3 carrying an EditTable
  uint8_t minInput;
  uint8_t editType;
  uint8_t fillChar;
  char editFunction[19];
  uint8_t flags;
};
static_assert(sizeof(GenEdits) == 27 && offsetof(GenEdits, flags) == 26);

struct NumEdits {
  uint8_t reserved0[6];
  uint8_t sign;
  char rangeLow[21];
  char rangeHigh[21];
  char currencySymbol[4];
  uint8_t flags;
  uint8_t reserved1;
};
static_assert(sizeof(NumEdits) == 55 && offsetof(NumEdits, currencySymbol) == 49);

struct UIProperties {
  Link32<ModelInfoNode> messagesNode;  // one node of kind 4 carrying a UIMessages
  Link32<GenEdits> genericEdits;
  Link32<NumEdits> numericEdits;
  uint32_t fieldHelpLength;
  Link32<char> fieldHelp;
  uint32_t labelLength;
  Link32<char> label;
};
static_assert(sizeof(UIProperties) == 28 && offsetof(UIProperties, label) == 24);

struct UIItem {
  Link32<ModelInfoNode> nodes;  // kind 5 LinkData, kind 7 UIInitial
  Link32<UIProperties> properties;
  uint32_t editOrder;
  uint8_t uiType;
  char selectionIndex[33];
  char occursFrom[33];
};
static_assert(sizeof(UIItem) == 79 && offsetof(UIItem, occursFrom) == 46);

struct LinkParm {
  Link32<LinkParm> next;
  uint32_t reserved;
  uint32_t valueItemLength;
  Link32<char> valueItem;
  char name[33];
};
static_assert(sizeof(LinkParm) == 49);

struct LinkData {
  uint32_t reserved;
  Link32<LinkParm> parms;
  char program[8];
  char firstUi[19];
  uint8_t flags;
};
static_assert(sizeof(LinkData) == 36 && offsetof(LinkData, flags) == 35);

struct UIInitial {
  uint32_t reserved;
  uint32_t length;
  Link32<char> text;
};
static_assert(sizeof(UIInitial) == 12);

// ---------------------------------------------------------------------------
// Data item
// ---------------------------------------------------------------------------
struct ExpandedDte {
  uint32_t reserved0;
  uint32_t reserved1;
  Link32<ModelInfoNode> nodes;  // kind 2 UIProperties, kind 6 ModelInfoRecord
  Link32<MapEdits> mapEdits;
  Link32<MapNumEdits> numEdits;
  ItemDefinition definition;
};
static_assert(sizeof(ExpandedDte) == 64 && offsetof(ExpandedDte, definition) == 20);

// ---------------------------------------------------------------------------
// Record
// ---------------------------------------------------------------------------
struct RecordItem {
  Link32<RecordItem> next;
  Link32<ModelInfoNode> uiNode;  // one node of kind 1 carrying a UIItem
  Link32<ItemDefinition> definition;
  Link32<ItemSqlColumn> sqlColumn;
  uint16_t occurs;
  uint8_t level;
  char name[33];
  uint8_t flags;
  uint8_t workingSpace[333];  // in memory only; byte 9 (record offset 62) is the omit flag
};
static_assert(sizeof(RecordItem) == 386 && offsetof(RecordItem, flags) == 52 &&
              offsetof(RecordItem, workingSpace) + 9 == 62);
using TableColumn = RecordItem;
inline constexpr size_t kRecordItemStored = 53;
inline constexpr size_t kRecordItemOmitAt = 62;

struct SqlTable {
  Link32<SqlTable> next;
  uint32_t reserved;
  char tableId[61];
  char label[5];
  uint8_t flags;
  uint8_t omit;  // in memory only
};
static_assert(sizeof(SqlTable) == 76 && offsetof(SqlTable, omit) == 75);

struct RecordUIData {
  uint32_t reserved;
  uint32_t recordHelpLength;
  Link32<char> recordHelp;
  uint32_t titleLength;
  Link32<char> title;
  char submitValue[33];
  uint8_t flags;
};
static_assert(sizeof(RecordUIData) == 54 && offsetof(RecordUIData, flags) == 53);

struct ExpandedRcd {
  uint32_t reserved0;
  uint32_t reserved1;
  Link32<ModelInfoNode> nodes;  // kind 0 RecordUIData, kind 6 ModelInfoRecord
  uint32_t prologLength;
  Link32<char> prolog;
  Link32<RecordItem> items;
  Link32<SqlTable> sqlTables;
  uint32_t joinLength;
  Link32<char> join;
  uint8_t org;
  char key[33];
  char fileName[9];
  char redefines[19];
  char varLength[33];
  char numOccurs[33];
  char occurringItem[33];
  uint8_t flags;
};
static_assert(sizeof(ExpandedRcd) == 198 && offsetof(ExpandedRcd, org) == 36 &&
              offsetof(ExpandedRcd, fileName) == 70 && offsetof(ExpandedRcd, varLength) == 98 &&
              offsetof(ExpandedRcd, occurringItem) == 164);

// ---------------------------------------------------------------------------
// Table
// ---------------------------------------------------------------------------
struct TableGenOpts {
  uint32_t reserved;
  uint16_t lines;
  uint8_t typeUse;
  uint8_t flags;
  char jobName[9];
  char options[18];
};
static_assert(sizeof(TableGenOpts) == 35);

struct ContentsItem {
  Link32<ContentsItem> next;
  uint32_t reserved;
  uint16_t start;
  uint16_t end;
  uint16_t width;
  uint16_t bytes;
  uint8_t type;
  uint8_t decimals;
  char name[33];
  uint8_t omit;  // in memory only
};
static_assert(sizeof(ContentsItem) == 52 && offsetof(ContentsItem, name) == 18);

struct ContentsRow {
  Link32<ContentsRow> next;
  uint32_t reserved;
  uint32_t rowLength;
  Link32<char> row;
  uint8_t omit;  // in memory only
};
static_assert(sizeof(ContentsRow) == 17);

struct TableContents {
  uint32_t reserved;
  Link32<ContentsItem> items;
  Link32<ContentsRow> rows;
  uint16_t itemCount;
  uint16_t rowLength;
};
static_assert(sizeof(TableContents) == 16);

struct ExpandedTbl {
  uint32_t reserved0;
  uint32_t reserved1;
  Link32<ModelInfoNode> nodes;
  uint32_t prologLength;
  Link32<char> prolog;
  Link32<TableGenOpts> genOpts;
  Link32<TableColumn> columns;
  Link32<TableContents> contents;
  uint8_t tabType;
  uint8_t flags;
};
static_assert(sizeof(ExpandedTbl) == 34 && offsetof(ExpandedTbl, contents) == 28);

// ---------------------------------------------------------------------------
// Map
// ---------------------------------------------------------------------------
struct MapFieldVar {
  uint32_t reserved;
  Link32<MapEdits> mapEdits;
  Link32<MapNumEdits> numEdits;
  uint16_t editOrder;
  int16_t index;
  uint8_t decimals;
  char name[33];
  char desc[31];
  uint8_t workingSpace[4];  // in memory only
};
static_assert(sizeof(MapFieldVar) == 85 && offsetof(MapFieldVar, desc) == 50);

struct MapField {
  Link32<MapField> next;
  uint32_t reserved;
  uint32_t textLength;
  Link32<char> text;
  Link32<MapFieldVar> variable;
  uint16_t row;
  uint16_t column;
  uint16_t bytes;
  uint16_t leading;
  uint8_t hilite;
  uint8_t intensity;
  uint8_t color;
  uint8_t flags;
  uint8_t attributes;
  uint8_t workingSpace[13];  // in memory only
};
static_assert(sizeof(MapField) == 46 && offsetof(MapField, attributes) == 32);

struct ExpandedMap {
  uint32_t reserved0;
  uint32_t reserved1;
  Link32<ModelInfoNode> nodes;
  Link32<MapField> fields;
  uint16_t mapLines;
  uint16_t mapColumns;
  uint16_t startLine;
  uint16_t startColumn;
  uint16_t tabPositions[10];
  uint8_t reserved2[3];
  uint8_t helpKey;
  uint8_t reserved3[7];
  uint8_t bypassKeys[5];
  char devices[24];
  char helpMap[9];
  uint8_t reserved4[33];
  uint8_t flags;
};
static_assert(sizeof(ExpandedMap) == 127 && offsetof(ExpandedMap, helpKey) == 47 &&
              offsetof(ExpandedMap, devices) == 60 && offsetof(ExpandedMap, flags) == 126);

// ---------------------------------------------------------------------------
// Application
// ---------------------------------------------------------------------------
struct AppGenOpts {
  uint32_t reserved;
  uint16_t lines;
  uint8_t flags;
  char mapGroup1[7];
  char mapGroup2[7];
  char segTran[5];
  char jobName[9];
  char options[18];
  char linkage[18];
};
static_assert(sizeof(AppGenOpts) == 71 && offsetof(AppGenOpts, linkage) == 53);

struct AppGenTable {
  Link32<AppGenTable> next;
  uint32_t reserved;
  char name[9];
  uint8_t flags;
};
static_assert(sizeof(AppGenTable) == 18);

struct AppGenFile {
  Link32<AppGenFile> next;
  uint32_t reserved;
  uint16_t pcbNumber;
  uint8_t fileType;
  uint8_t system;
  char fileName[9];
  char systemName[66];
};
static_assert(sizeof(AppGenFile) == 87 && offsetof(AppGenFile, systemName) == 21);

struct AppCallParm {
  Link32<AppCallParm> next;
  uint32_t reserved;
  uint8_t type;
  char name[33];
};
static_assert(sizeof(AppCallParm) == 42);

struct AppMainFun {
  Link32<AppMainFun> next;
  uint32_t reserved;
  uint32_t statementsLength;
  Link32<char> statements;
  char name[19];
  uint8_t workingSpace[100];  // in memory only
};
static_assert(sizeof(AppMainFun) == 135 && offsetof(AppMainFun, workingSpace) == 35);

struct AppTabRec {
  Link32<AppTabRec> next;
  uint32_t reserved;
  uint8_t type;
  char name[19];
};
static_assert(sizeof(AppTabRec) == 28);

struct ExpandedApp {
  uint32_t reserved0;
  uint32_t reserved1;
  Link32<ModelInfoNode> nodes;
  uint32_t prologLength;
  Link32<char> prolog;
  Link32<AppGenOpts> genOpts;
  Link32<AppGenTable> genTables;
  Link32<AppGenFile> files;
  Link32<AppCallParm> callParms;
  Link32<AppMainFun> mainFuns;
  Link32<AppTabRec> tabRecs;
  uint8_t type;
  uint8_t helpKey;
  uint8_t targetSystem;
  uint8_t bypassKeys[5];
  char workStor[19];
  char mapGroup[7];
  char helpGroup[7];
  char firstMap[9];
  char msgTable[5];
  char psb[9];
  uint8_t execMode;
  uint8_t flags;
  char firstUi[19];
};
static_assert(sizeof(ExpandedApp) == 129 && offsetof(ExpandedApp, type) == 44 &&
              offsetof(ExpandedApp, workStor) == 52 && offsetof(ExpandedApp, psb) == 99 &&
              offsetof(ExpandedApp, firstUi) == 110);

// ---------------------------------------------------------------------------
// Process
// ---------------------------------------------------------------------------
struct FunIoOptions {
  uint32_t reserved;
  uint8_t model;
  char updateFunction[19];
  uint8_t flags;
};
static_assert(sizeof(FunIoOptions) == 25);

struct FunSqlClause {
  Link32<FunSqlClause> next;
  uint32_t reserved;
  uint32_t clauseLength;
  Link32<char> clauseText;
  uint8_t clause;
  uint8_t workingSpace[11];  // in memory only
};
static_assert(sizeof(FunSqlClause) == 28 && offsetof(FunSqlClause, clause) == 16);

struct FunDbCall {
  uint32_t reserved;
  char dbdName[9];
  char psb[9];
  uint8_t flags;
};
static_assert(sizeof(FunDbCall) == 23);

struct FunSsa {
  Link32<FunSsa> next;
  uint32_t reserved;
  uint16_t continuation;
  char commandCodes[5];
  char segmentName[9];
  uint8_t relOp;
  uint8_t boolOp;
  char segmentField[9];
  char compareValue[105];
  uint8_t omit;             // in memory only
  uint8_t workingSpace[2];  // in memory only
  uint32_t ssaLine;         // in memory only
  uint32_t qualificationLine;  // in memory only
};
static_assert(sizeof(FunSsa) == 151 && offsetof(FunSsa, compareValue) == 35 && offsetof(FunSsa, omit) == 140 &&
              offsetof(FunSsa, ssaLine) == 143);

struct FunParm {
  Link32<FunParm> next;
  uint32_t reserved;
  Link32<ItemDefinition> definition;
  uint8_t kind;
  uint8_t flags;
  char name[33];
  char desc[31];
};
static_assert(sizeof(FunParm) == 78 && offsetof(FunParm, desc) == 47);
using FunStorage = FunParm;

struct FunReturn {
  uint32_t reserved0;
  Link32<ItemDefinition> definition;
  uint8_t reserved1[35];
  char desc[31];
};
static_assert(sizeof(FunReturn) == 74 && offsetof(FunReturn, desc) == 43);

struct FunExtra {
  Link32<FunExtra> next;
  uint8_t data[22];
};
static_assert(sizeof(FunExtra) == 26);

struct ExpandedFun {
  uint32_t reserved0;
  uint32_t reserved1;
  Link32<ModelInfoNode> nodes;
  uint32_t beforeLength;
  Link32<char> before;
  uint32_t afterLength;
  Link32<char> after;
  Link32<FunIoOptions> ioOptions;
  Link32<FunSqlClause> sqlClauses;
  Link32<FunDbCall> dbCall;
  Link32<FunSsa> ssas;
  uint8_t option;
  uint8_t reserved2;
  char object[19];
  char errorRoutine[19];
  char desc[31];
  uint8_t flags;
  Link32<FunExtra> extras;
  Link32<FunParm> parms;
  Link32<FunStorage> storage;
  Link32<FunReturn> returnValue;
};
static_assert(sizeof(ExpandedFun) == 132 && offsetof(ExpandedFun, option) == 44 &&
              offsetof(ExpandedFun, desc) == 84 && offsetof(ExpandedFun, extras) == 116 &&
              offsetof(ExpandedFun, returnValue) == 128);

// ---------------------------------------------------------------------------
// Member descriptor: names one member to the dispatchers. The spans marked
// "caller" are neither read nor written by the library.
// ---------------------------------------------------------------------------
struct MemberDescriptor {
  uint8_t caller0[8];
  Link32<char> data;  // the flat buffer
  uint8_t caller1[36];
  uint32_t size;
  uint32_t typeFlag;
  uint8_t caller2[9];
  char name[33];
  uint8_t caller3[346];
};
static_assert(sizeof(MemberDescriptor) == 444 && offsetof(MemberDescriptor, data) == 8 &&
              offsetof(MemberDescriptor, size) == 48 && offsetof(MemberDescriptor, typeFlag) == 52 &&
              offsetof(MemberDescriptor, name) == 65);

#pragma pack(pop)

// ---------------------------------------------------------------------------
// National-language settings and record
// ---------------------------------------------------------------------------
// What the host hands to CmnInitialize (native layout, fields in the host
// record's order).
struct NlsSettings {
  char sqlHostMark1;
  char sqlHostMark2;
  uint8_t reserved[2];
  uint32_t dbcs;
  uint8_t dbcsBlank[2];           // the blank's two bytes in text order
  uint8_t leadByteRanges[20];     // {low, high} pairs ended by a zero byte
  uint8_t upperRanges[20];        // up to five {start, end} code pairs, first byte first
  uint8_t lowerRanges[20];
  char nationalChars[6];
  uint32_t hostWord1;
  uint32_t hostWord2;
  uint32_t hostWord3;
  char* suffixedName;             // host buffer; "ENP" is appended at set-up
  uint32_t hostWord4;
  const char* convTableName;
  uint16_t hostWord5;
  uint8_t hostByte6;
};

struct NlsVars {
  uint32_t ulHostWord1;
  uint32_t ulHostWord2;
  uint32_t ulHostWord3;
  char* pszSuffixedName;
  uint32_t ulHostWord4;
  const char* pszConvTableName;
  uint32_t fDbcs;
  uint16_t usDbcsBlank;  // compared with the 16-bit unit loaded from the text
  uint16_t usHostWord5;
  uint16_t ausDbcsUpper[26];  // first byte * 256 + second byte
  uint16_t ausDbcsLower[26];
  uint8_t achLeadByteRanges[20];
  char chSqlHostMark1;
  char chSqlHostMark2;
  char achNationalChars[6];
  uint8_t bHostByte6;
};

// ---------------------------------------------------------------------------
// Byte buffers and line streams
// ---------------------------------------------------------------------------
struct ValBlob {
  char* start;
  char* end;
  uint32_t capacity;
  uint32_t free;
};

struct ValStream {
  uint32_t flags;  // bit 0 double-byte aware; bit 1 a lead byte's second byte is still in the file
  FILE* file;
};

// One row of the device table (codes 0 to 23) or of the converted-model table.
struct CmnDeviceRow {
  uint32_t code;
  const char* name;        // up to 7 characters
  const char* formatCode;  // two characters carried by the format module
  uint16_t defaultRows;
  uint16_t defaultColumns;
  uint16_t maxRows;
  uint16_t maxColumns;
  uint16_t flags;  // 0x40 printer, 0x80 double-byte device
};

// ---------------------------------------------------------------------------
// Codec table
// ---------------------------------------------------------------------------
typedef uint32_t (*CmnFreeFn)(void* expanded);
typedef uint32_t (*CmnGetFn)(void** out, void* flat);
typedef uint32_t (*CmnPutFn)(void* expanded, void** bufferOut, uint32_t* sizeOut, uint32_t option);
typedef uint32_t (*CmnSetFn)(void* flat);
typedef uint32_t (*CmnSizeFn)(void* expanded, uint32_t option);

struct MemberCodec {
  uint32_t typeFlag;
  CmnFreeFn freeFn;
  CmnGetFn getFn;
  CmnPutFn putFn;
  CmnSetFn setFn;
  CmnSizeFn sizeFn;
};

extern "C" {

// Set-up and memory.
extern NlsVars* pNlsVars;
extern void* pMdiVars;
uint32_t CmnInitialize(const NlsSettings* settings);
uint32_t CmnTerminate(void);
void* CmnMalloc(uint32_t size);
void CmnFree(void* block);
uint32_t CmnGetUserid(char* buffer, uint32_t size);

// Codec dispatch.
extern const MemberCodec MemberTbl[];
const MemberCodec* CmnFindMemberCodec(uint32_t typeFlag);
uint32_t CmnSizeExpandedMember(void* expanded, MemberDescriptor* descriptor, uint32_t option);
uint32_t CmnPutExpandedMember(void* expanded, MemberDescriptor* descriptor, uint32_t option);
uint32_t CmnPutExpandedMember2(void* expanded, MemberDescriptor* descriptor, uint32_t option);
void* CmnPutExpandedMemberFromOffsets(void* expanded, uint32_t typeFlag);
uint32_t CmnGetExpandedMember(void** out, MemberDescriptor* descriptor);
uint32_t CmnGetExpandedMemberFromOffsets(void** out, uint32_t typeFlag, void* flat);
uint32_t CmnSetExpandedMember(MemberDescriptor* descriptor);
uint32_t CmnFreeExpandedMember(void* expanded, MemberDescriptor* descriptor);
uint32_t CmnFreeExpandedMemberFromOffsets(void* expanded, uint32_t typeFlag);

// One record, text or model-information node of an expanded part, as the
// codec lays it out. The link fields hold addresses, so a dump of the bytes
// should show them as links rather than as values.
enum : uint8_t { kCmnVisitRecord = 0, kCmnVisitText = 1, kCmnVisitNode = 2 };
struct CmnVisitedRecord {
  uint8_t what;        // kCmnVisit...
  uint16_t nodeKind;   // of a node
  uint32_t depth;      // 0 for the head
  const char* data;
  uint32_t size;       // the stored size of a record or node, a text's length
  const uint16_t* linkAt;
  uint8_t linkCount;
};
typedef void (*CmnRecordVisitor)(void* context, const CmnVisitedRecord* record);
// Calls the visitor for every record, text and node of an expanded part (as
// CmnGetExpandedMember builds it), in the order the flat form places them:
// kCmnOk, kCmnUnknownKind for a kind without a codec, kCmnDamaged for null.
uint32_t CmnVisitExpandedMember(void* expanded, uint32_t typeFlag, CmnRecordVisitor visitor, void* context);

#define ZVQ_DECLARE_CODEC(Family, Head)                                                            \
  uint32_t CmnGetExpanded##Family(Head** out, void* flat);                                         \
  uint32_t CmnPutExpanded##Family(Head* expanded, void** bufferOut, uint32_t* sizeOut, uint32_t option); \
  uint32_t CmnSetExpanded##Family(void* flat);                                                     \
  uint32_t CmnSizeExpanded##Family(Head* expanded, uint32_t option);                               \
  uint32_t CmnFreeExpanded##Family(Head* expanded);
ZVQ_DECLARE_CODEC(App, ExpandedApp)
ZVQ_DECLARE_CODEC(Dte, ExpandedDte)
ZVQ_DECLARE_CODEC(Fun, ExpandedFun)
ZVQ_DECLARE_CODEC(Grp, ExpandedGrp)
ZVQ_DECLARE_CODEC(Map, ExpandedMap)
ZVQ_DECLARE_CODEC(Psb, ExpandedPsb)
ZVQ_DECLARE_CODEC(Rcd, ExpandedRcd)
ZVQ_DECLARE_CODEC(Tbl, ExpandedTbl)
ZVQ_DECLARE_CODEC(Txt, ExpandedTxt)
#undef ZVQ_DECLARE_CODEC

// Enumeration text tables.
extern const char* const aszNoYes[2];
extern const char* const aszScope[2];
extern const char* const aszDefined[2];
extern const char* const aszPFKeys[25];
extern const char* const aszDataTypes[10];
extern const char* const aszEditType[4];
extern const char* const aszUIType[9];
extern const char* const aszParmTypes[5];
extern const char* const aszParmItemTypes[26];
extern const char* const aszStorTypes[3];
extern const char* const aszFieldTag[2];
extern const char* const aszFieldTagU[2];
extern const char* const aszAttrTag[2];
extern const char* const aszAttrTagU[2];
extern const char* const aszQualTag[2];
extern const char* const aszQualTagU[2];
extern const char* const aszPsbType[4];
extern const char* const aszHilite[4];
extern const char* const aszIntensity[3];
extern const char* const aszProtection[3];
extern const char* const aszData[2];
extern const char* const aszColor[8];
extern const char* const aszOutline[6];
extern const char* const aszTabType[5];
extern const char* const aszTypeUse[2];
extern const char* const aszSQLModel[3];
extern const char* const aszFunOption[15];
extern const char* const aszClauseType[9];
extern const char* const aszRcdOrg[8];
extern const char* const aszAppType[5];
extern const char* const aszAppTblType[2];
extern const char* const aszAppParmType[4];
extern const char* const aszAppExecMode[4];
extern const char* const aszAppTgtSys[14];
extern const char* const aszAppRscType[18];
extern const char* const aszFunRelOp[18];
extern const char* const aszFunBoolOp[4];
extern const char* const aszSign[3];
extern const char* const aszJustification[3];
extern const char* const aszFldFold[3];
extern const char* const aszMsgTag[2];
extern const char* const aszMsgTagU[2];
extern const char* const aszTraceCategory[5];
extern const char* const aszVisitableType[6];

// National-language string operations: each operation passes pNlsVars to its
// worker (suffix 2).
#define ZVQ_NLS_SET(P)                                                                              \
  uint32_t P##NLS_IsChrDBCS1(const char* p);                                                       \
  uint32_t P##NLS_IsChrDBCS12(const NlsVars* v, const char* p);                                    \
  uint32_t P##NLS_IsChrBlank(const char* p);                                                       \
  uint32_t P##NLS_IsChrBlank2(const NlsVars* v, const char* p);                                    \
  char* P##NLS_StrFirstDBCS(const char* s);                                                        \
  char* P##NLS_StrFirstDBCS2(const NlsVars* v, const char* s);                                     \
  char* P##NLS_StrFirstBlank(const char* s);                                                       \
  char* P##NLS_StrFirstBlank2(const NlsVars* v, const char* s);                                    \
  char* P##NLS_StrFirstNonBlank(const char* s);                                                    \
  char* P##NLS_StrFirstNonBlank2(const NlsVars* v, const char* s);                                 \
  char* P##NLS_StrStr(const char* s, const char* pattern);                                         \
  char* P##NLS_StrStr2(const NlsVars* v, const char* s, const char* pattern);                      \
  uint32_t P##NLS_StrLenSOSI(const char* s);                                                       \
  uint32_t P##NLS_StrLenSOSI2(const NlsVars* v, const char* s);                                    \
  uint32_t P##NLS_QueryStrNFit(const char* s, uint32_t room);                                      \
  uint32_t P##NLS_QueryStrNFit2(const NlsVars* v, const char* s, uint32_t room);                   \
  uint32_t P##NLS_QueryStr(const char* s, char** fault);                                           \
  uint32_t P##NLS_QueryStr2(const NlsVars* v, const char* s, char** fault);                        \
  uint32_t P##NLS_QueryStrChar(const char* start, const char* position);                           \
  uint32_t P##NLS_QueryStrChar2(const NlsVars* v, const char* start, const char* position);        \
  char* P##NLS_StrRemoveBlanks(char* s, uint32_t flags);                                           \
  char* P##NLS_StrRemoveBlanks2(const NlsVars* v, char* s, uint32_t flags);                        \
  char* P##NLS_StrNCpy(char* dst, const char* src, uint32_t n);                                    \
  char* P##NLS_StrNCpy2(const NlsVars* v, char* dst, const char* src, uint32_t n);                 \
  char* P##NLS_StrUpper(char* s, uint32_t flags);                                                  \
  char* P##NLS_StrUpper2(const NlsVars* v, char* s, uint32_t flags);
ZVQ_NLS_SET()
ZVQ_NLS_SET(MIG_)
#undef ZVQ_NLS_SET

uint32_t NLS_IsStrBlank2(const NlsVars* v, const char* s);
uint32_t NLS_IsChrDBCSLower(const NlsVars* v, const char* p);
uint32_t NLS_IsChrDBCSUpper(const NlsVars* v, const char* p);
uint32_t MIG_NLS_IsChrDBCSLower(const NlsVars* v, const char* p);
uint32_t MigFindLowerCaseEquivalent(const char* p);
uint32_t CmnFindLowerCaseEquivalent(const char* p);
// Trims and upper-cases a part name in place and checks it for the part kinds
// (MemberTypeFlag bits) under the options: 0 valid, 1 blank, 2 too long, 3 the
// reserved prefix, 4 a map name missing, 6 characters not allowed, 7 a blank in a
// map name.
uint32_t CmnValidateMemberName(char* name, uint32_t kinds, uint32_t options);
uint32_t CmnValidateMemberName2(const NlsVars* nls, char* name, uint32_t kinds, uint32_t options);
// The same under the generator language's rules: kind bit 0x02 (first "#$@" or a
// letter, then "_", "#$@", digits), bit 0x01 (national characters and digits),
// at most 8 single-byte characters each.
uint32_t CmnValidateTvlName(char* name, uint32_t kinds, uint32_t options);
uint32_t CmnValidateTvlName2(const NlsVars* nls, char* name, uint32_t kinds, uint32_t options);
// Character classes of names: a letter, or what the mask's bits admit (0x01 "_",
// 0x02 "#$@", 0x04 digits, 0x08 the first three national characters, 0x10 "-",
// 0x20 "*?"). CmnIsStrValid: 1 when the text is not empty and its first and
// other characters pass their masks.
uint32_t CmnIsCharValid(const NlsVars* nls, uint32_t c, uint32_t mask);
uint32_t CmnIsStrValid(const NlsVars* nls, const char* text, uint32_t firstMask, uint32_t otherMask);
// Converts a name in place through CMCONV with the national-language record's
// conversion table, to the host form when toHost is nonzero: 1 done, 0 failed (or
// a name over 35 bytes), the name then unchanged. The host's current client/server
// session stays current with its use count.
uint32_t CmnTranslateName(char* name, uint32_t toHost);
// 0 when a double-byte name is valid in its host form, 6 otherwise (also for a
// name over 35 bytes). The name is not changed.
uint32_t CmnIsStrDBCSValid(const NlsVars* nls, const char* name, uint32_t mask);
// Trims blanks in place; 1 when a character other than a digit remains.
uint32_t CmnAlphasInNumericString(char* text);
// 1 when the text ends with one of the twelve national-language suffixes.
uint32_t CmnIsValidNlsSuffix(const char* text);

// Code-set conversion: one process-wide iconv converter. Init answers 0 or
// -103 (nor the given pair nor QYWFRMCS/QYWTOCS open), Close 0 or -104, Convert
// the bytes written or -105. A target named "ucs-2" is swapped to high-order
// byte first.
extern void* iconvHandle;
extern uint16_t bTargetCodeSetIsUCS2;
extern void* iconvBuffer;
extern uint32_t szIconvBuffer;
int32_t CmnIconvInit(const char* targetCodeSet, const char* sourceCodeSet);
int32_t CmnIconvConvert(const char* input, uint32_t inputLength, char* output, uint32_t outputLength);
int32_t CmnIconvClose(void);
void SwapBytes(void* buffer, uint32_t length);
// A data buffer converted in place through CMCONV with session 0; the
// completion block (a Cmcomp) is filled. Answers its reason code.
struct ConvertRequest {
  const char* tableName;  // at most 11 characters
  uint8_t toLocal;        // nonzero: remote form to local form
  uint8_t itemType;       // parameter-description item type of the whole buffer
  uint16_t length;
  void* data;
  void* completion;
};
uint32_t CmnConvert(ConvertRequest* request);

// Number texts of cells and ranges.
enum : uint32_t {
  kNumberValid = 0, kNumberBadCharacter = 1, kNumberTrailingSeparator = 12, kNumberWasBlank = 99,
  kRangeFormatted = 0, kRangeFractionCut = 10, kRangeFractionNotAllowed = 12, kRangeTooManyDigits = 13,
  kRangeRefused = 14,  // a field over 20 positions, no room for the decimals, or a text over 256
  kRangeSignNotAllowed = 11,
};
// Results of ProcessCellData.
enum : uint32_t {
  kCellValid = 0, kCellNotNumber = 20, kCellNotHex = 21, kCellTooManyDigits = 22, kCellDoubleByteInCha = 31,
  kCellNotDoubleByte = 32, kCellMixTooLong = 33,
  kCellRefused = 34,  // a width or text over 256, a numeric field over 20, no room for the decimals, a bad type
};
// Checks a number text and normalises it in place (texts over 256 bytes are
// refused with 1, unchanged). `fractionAllowed` (the item's decimals) allows a
// trailing separator.
uint32_t CheckNumber(char* text, uint32_t fractionAllowed);
// Formats a checked number text into a display field of `length` (at most 20)
// positions and a NUL; 13 copies at most `length` bytes of the text instead.
uint32_t ValidateRangeLen(const char* text, uint32_t isSigned, uint32_t decimals, uint32_t length, char* output);
// Checks and formats a pair of range values in place; both buffers must hold
// `length` + 1 bytes (and their texts). Result: the value at fault (1 low, 2 high)
// in the upper 16 bits, the code in the lower; 0 when both are formatted.
uint32_t DteValidateRangeStrings(char* low, char* high, uint32_t decimals, uint32_t isSigned, uint32_t length);
// Checks one table cell against its column (item type 0-9, width, decimals); on 0
// writes exactly `width` bytes of display text to `output` (no NUL). With
// `upperCase`, the single-byte letters of `text` are upper-cased in place.
uint32_t ProcessCellData(uint32_t type, uint32_t width, uint32_t decimals, char* output, uint32_t upperCase,
                         char* text);

// The parts of a data-item reference, each NUL-terminated.
struct QualSubItemParts {
  char qualifier[105];
  char subscriptQualifier[105];
  char item[105];
  char subscriptItem[105];
  char subscript[105];
};
static_assert(sizeof(QualSubItemParts) == 525);
struct MessageContext;
// Checks a reference (item, item[subscript], item[qualifier.subitem], each with
// an optional record qualifier) and writes it back in normal form: 0 valid, 8
// invalid, 20 no memory. `parts` may be null. The context chooses the messages.
uint32_t CmnValidateQualSubItem(char* reference, QualSubItemParts* parts, uint32_t context, MessageContext* mc);
// Trims the reference and splits it into the parts: 0, or 8.
uint32_t CmnValidateQualSubItemSyntax(char* reference, QualSubItemParts* parts, uint32_t context,
                                      MessageContext* mc);
// Splits item[subscript] or item[qualifier.subitem]: 0, or 8.
uint32_t CmnValidateDataItemSyntax(const char* text, QualSubItemParts* parts, uint32_t context, MessageContext* mc);
// A subscript: a data-item name or a number 1 to 65535 (0 too in context 15).
uint32_t CmnValidateQualSubSubscript(char* subscript, uint32_t context, MessageContext* mc);
// Writes the reference text from the parts; 0.
uint32_t CmnMakeStringFromQualSubItem(char* reference, const QualSubItemParts* parts);

struct ProcedureContext;
// Hierarchical-database calls of process parts. The segment tree of a PSB,
// built by the caller for the checks outside the import.
struct Hq1Segment {
  char name[9];
  Hq1Segment* parent;  // null for a root segment
};
struct Hq1Pcb {
  char name[9];
  Hq1Segment* root;
};
// What one call remembers across its segment search arguments.
struct Hq1CallFacts {
  uint8_t cSeen;
  uint8_t dSeen;
};
// Call contexts: 5 the import (every fault reported, some repaired, the result the
// highest severity), 0, 1, 14 and 21 with rules of their own; in every context but
// the import the first fault ends the check with 8. 20: filing a message failed.
// The next entry after `entry` that is not left out (omit bit 0), or null.
FunSsa* HQ1GetNextSSA(FunSsa* entry);
uint32_t HQ1ValidateForImport(ProcedureContext* owner, ExpandedFun* process);
uint32_t HQ1BoolOpImportPatch(FunSsa* first, MessageContext* mc);
uint32_t HQ1ValidateSSAs(FunSsa* first, uint32_t option, const char* objectName, uint32_t context,
                         Hq1Segment* objectSegment, Hq1Pcb* pcb, ProcedureContext* owner, MessageContext* mc,
                         uint32_t environment);
// `codes` is a buffer of at least 5 bytes; it is trimmed and may be repaired.
uint32_t HQ1ValidateCmdCodes(uint32_t option, char* codes, uint32_t context, const char* segmentName,
                             Hq1CallFacts* facts, MessageContext* mc, uint32_t environment);
uint32_t HQ1CmdCodeCombinationsValid(uint32_t option, const char* codes, const char* segmentName, uint32_t context,
                                     MessageContext* mc);
uint32_t HQ1CmdCodeValidWithPrcOption(uint32_t option, uint32_t code);
uint32_t HQ1CmdCodeValidForExecutionEnv(uint32_t environment, uint32_t code);
uint32_t HQ1ValidateSegmentOrder(FunSsa* previous, Hq1Segment* segment, Hq1Pcb* pcb);
// Empties the entry's qualification; the additional qualifications after it are
// marked left out (they stay records of the part and are released with it).
void HQ1ImportDeleteQuals(FunSsa* entry);
Hq1Segment* HQ1FindParentSegmentInPCB(Hq1Pcb* pcb, const char* segmentName, Hq1Segment* segment);

char* NLS_StrChr(const char* s, uint32_t ch);
char* NLS_StrChr2(const NlsVars* v, const char* s, uint32_t ch);
char* NLS_StrRChr(const char* s, uint32_t ch);
char* NLS_StrRChr2(const NlsVars* v, const char* s, uint32_t ch);
char* NLS_StrPBrk(const char* s, const char* set);
char* NLS_StrPBrk2(const NlsVars* v, const char* s, const char* set);
uint32_t NLS_QueryStrSOSI(char* s, char** fault);
uint32_t NLS_QueryStrSOSI2(const NlsVars* v, char* s, char** fault);
char* NLS_StrRemoveSOSI(char* s);
char* NLS_StrRemoveSOSI2(const NlsVars* v, char* s);
char* NLS_StrCpySOSI(char* dst, const char* src, uint32_t shiftOut, uint32_t shiftIn);
char* NLS_StrCpySOSI2(const NlsVars* v, char* dst, const char* src, uint32_t shiftOut, uint32_t shiftIn);
char* NLS_StrNCpySOSI(char* dst, const char* src, uint32_t length, uint32_t room);
char* NLS_StrNCpySOSI2(const NlsVars* v, char* dst, const char* src, uint32_t length, uint32_t room);
char* NLS_StrNCpyDBCS(char* dst, const char* src, uint32_t length, uint32_t room, uint32_t* flags);
char* NLS_StrNCpyDBCS2(const NlsVars* v, char* dst, const char* src, uint32_t length, uint32_t room,
                       uint32_t* flags);
char* NLS_StrSplitLine(const char* src, char* dst, uint32_t width);
char* NLS_StrSplitLine2(const NlsVars* v, const char* src, char* dst, uint32_t width);
char* NLS_StrGetNextLine(const char* src, char* dst, uint32_t* lastLine);
char* NLS_StrGetNextLine2(const NlsVars* v, const char* src, char* dst, uint32_t* lastLine);
char* NLS_ChrUpper(char* p, uint32_t flags);
char* NLS_ChrUpper2(const NlsVars* v, char* p, uint32_t flags);
void* NLS_MemSet(void* buffer, uint32_t ch, uint32_t count);
void* NLS_MemSet2(const NlsVars* v, void* buffer, uint32_t ch, uint32_t count);
void* NLS_MemSetUnicode(void* buffer, uint16_t value, uint32_t count);
void* NLS_MemSetUnicode2(const NlsVars* v, void* buffer, uint16_t value, uint32_t count);

// Byte buffers.
uint32_t ValCreateBlob(ValBlob** out);
uint32_t ValRecreateBlob(ValBlob** out, char* area, uint32_t length);
uint32_t ValAddToBlob(ValBlob* blob, const void* bytes, uint32_t count);
uint32_t ValAddStrToBlob(ValBlob* blob, const char* text);
uint32_t ValShortenBlob(ValBlob* blob, uint32_t count);
uint32_t ValBlobSize(const ValBlob* blob);
char* ValBlobContents(const ValBlob* blob);
uint32_t ValFreeBlobWrapper(ValBlob* blob);
uint32_t ValFreeExBlobContents(char* area);

// Line streams.
ValStream* valfopen(const char* name, const char* mode);
ValStream* valfdopen(FILE* stream, uint32_t ignored);
uint32_t valfclos(ValStream* stream);
uint32_t valfdclose(ValStream* stream);
uint32_t valfread(void* buffer, uint32_t size, uint32_t count, ValStream* stream);
uint32_t valfwrit(const void* buffer, uint32_t size, ValStream* stream);
uint32_t valfgets(ValStream* stream, char* buffer, uint32_t size, uint32_t* length, uint32_t* kind);
uint32_t valfputs(ValStream* stream, uint32_t byte);

// Dates, times and date edit masks. The date-time text is "HHMMSSmmddYYYY".
inline constexpr uint32_t kCmnDateTimeBytes = 15;
enum : uint16_t {
  kMaskValid = 0, kMaskWrongLength = 1, kMaskWrongKind = 2, kMaskInvalid = 3,
  kMaskKindNumeric = 1, kMaskKindCharacter = 2, kMaskKindOther = 3,
  kMaskContextRecord = 1, kMaskContextMap = 2,
  kMaskModeCheck = 1, kMaskModePreCheck = 2,
};
uint32_t CmnGetDateTime(char* buffer);
char* CmnCvtTime(char* out, const char* dateTime, uint32_t form, const char* separator);
char* CmnCvtDate(char* out, const char* dateTime, uint32_t form, const char* separator);
// The mask buffer must hold at least 11 bytes and the mask's length plus one.
uint32_t CmnValidateDateEditMask(char* mask, uint32_t context, uint32_t kind, uint32_t itemLength,
                                 uint32_t codesAllowed, uint32_t mode);
void QYWSUB70(char* mask, uint16_t maskLength, uint16_t context, uint16_t kind, uint16_t itemLength,
              uint16_t codesAllowed, uint16_t mode, uint16_t* result);
void QYWSUB71(uint16_t code, char* out, uint16_t yearForm, uint16_t* returnCode);

// Host relays (values passed at pointer width), messages and display texts.
typedef uintptr_t (*CmnMessageCallback)(uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t, uintptr_t);
typedef uintptr_t (*CmnOSDefinitionNamedCallback)(uintptr_t, uintptr_t, uintptr_t);
uint32_t CmnSetMessageCallback(CmnMessageCallback callback);
uintptr_t CmnGetMessage(uintptr_t a1, uintptr_t a2, uintptr_t a3, uintptr_t a4, uintptr_t a5, uintptr_t a6);
uint32_t CmnSetOSDefinitionNamedCallback(CmnOSDefinitionNamedCallback callback);
uintptr_t CmnGetOSDefinitionNamed(uintptr_t a1, uintptr_t a2, uintptr_t a3);
// Codes beyond the tables give the empty text.
const char* CmnCvtFunOption(uint32_t option);
const char* CmnCvtSQLClauseType(uint32_t clauseType);
// nameOut holds at least 9 bytes, restOut at least 201.
uint32_t CmnParseMslSpec(const char* spec, char* nameOut, uint32_t* kindOut, char* restOut);

// The message context of the checks: the ordering key and the operation whose
// message list receives the messages.
struct MessageContext {
  uint32_t key;
  struct ProcedureContext* operation;
};
// Files a numbered message with up to count text inserts through QYWUTY4M:
// 0 filed, 20 no memory (the operation then carries 102 "CM").
uint32_t MdiIssueMsg(const char* const* inserts, uint32_t count, uint32_t number, MessageContext* context);

// Table contents layout and conversion. Results: 0 done, 2 no memory or a row
// too long (the contents stay as they were), 3 converted with values that may
// have been cut or dropped.
struct ContentsColumnMove {
  uint16_t newWidth;
  uint16_t signSource;
  uint16_t signTarget;
  uint16_t sourceStart;
  uint16_t sourceEnd;
  uint16_t targetStart;
  uint16_t targetEnd;
  uint16_t separator;  // the old column's decimal separator position, 0: none
  uint8_t flags;
  uint8_t sourceKind;  // new single-byte type: 0x01 old DBCS, 0x02 old MIX, 0x04 old UNICODE
};
enum : uint8_t {
  kMoveSign = 0x01, kMoveMatched = 0x02, kMoveNewMix = 0x04, kMoveNewDbcs = 0x08, kMoveNewUnicode = 0x10,
  kMoveIntoMix = 0x20, kMoveIntoDbcs = 0x40, kMoveNumericIntoUnicode = 0x80,
};
uint32_t ConvertOrCreateContents(ExpandedTbl* table);
uint32_t ConvertTableContents(uint32_t newCount, uint32_t oldCount, ContentsItem* newColumns,
                              ContentsItem* oldColumns, ContentsRow* head, TableContents* newBlock);
uint32_t SetFromToInfo(const ContentsItem* newColumn, const ContentsItem* oldColumn, ContentsColumnMove* move,
                       uint8_t* used);
ContentsRow* DefaultContents(TableContents* block);

// Device table.
const char* CmnDeviceQueryName(uint32_t row, uint32_t* columns, uint32_t* rows);
uint32_t CmnDeviceQueryDBCS(const char* selection);
// The whole row of a device code (0 to 23, or 251 to 254 for the converted
// display models); null for any other code.
const CmnDeviceRow* CmnDeviceQueryRow(uint32_t code);
// A device code by name, matched over 7 characters (trailing blanks ignored);
// 255 when unknown.
uint32_t CmnDeviceQueryCode(const char* name);

}  // extern "C"

// The statement parser of the same library.
#include "statement_parser.h"
#include "exchange_import.h"
#include "exchange_export.h"
#include "exchange_front.h"
#include "stmt_text.h"
#include "stmt_format.h"
#include "lib_list.h"
#include "sql_clauses.h"
#include "sql_check.h"
#include "references.h"
#include "where_used.h"
