// The statement parser's records and procedures, shared with the exchange import
// and the statement-tree services of zvqcmn40.
//
// Records that outlive a parse (arena blocks, token records, tree nodes, comment
// records, message-list records, the ParseResult) are packed little-endian records
// in part memory; their 4-byte pointer fields are Link32 links. The per-call
// records (operation context, control record, lexer state) are native.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bytes.h"
#include "partmem.h"

struct MemberDescriptor;
struct ParserDialect;

// ---------------------------------------------------------------------------
// Arena
// ---------------------------------------------------------------------------
#pragma pack(push, 1)
struct ArenaBlock {
  Link32<ArenaBlock> next;
  uint16_t used;   // bytes in use, header included
  uint16_t spare;
};
#pragma pack(pop)
static_assert(sizeof(ArenaBlock) == 8);

struct ParserArena {
  ArenaBlock* first = nullptr;
  ArenaBlock* current = nullptr;
};

inline constexpr uint32_t kArenaBlockBytes = 4096;
inline constexpr uint32_t kArenaLargestRequest = 65524;

// ---------------------------------------------------------------------------
// Messages
// ---------------------------------------------------------------------------
// A message as issuing code builds it (native; the list stores a packed copy).
struct MessageInsert {
  const MessageInsert* next;
  const void* data;
  uint16_t length;
  char type;  // 'C' text, 'X' a number of 2 or 4 bytes
  char spare;
};

struct MessageBlock {
  char tag[2];  // "CM"
  uint16_t number;
  uint32_t line;
  uint16_t column;
  uint16_t insertCount;
  const MessageInsert* firstInsert;
};

#pragma pack(push, 1)
// The stored copies inside message records.
struct StoredInsert {
  Link32<StoredInsert> next;
  Link32<unsigned char> data;
  uint16_t length;
  char type;
  char spare;
};
struct StoredMessageBlock {
  char tag[2];
  uint16_t number;
  uint32_t line;
  uint16_t column;
  uint16_t insertCount;
  Link32<StoredInsert> firstInsert;
};

// Head of every message-list record; the data follows at offset 20.
struct MessageRecord {
  Link32<MessageRecord> next;   // chain of the finished list
  uint32_t word4;               // part: first line record (link); line: line number; message: 0
  Link32<MessageRecord> first;  // part: first message without a line; line: first message
  Link32<MessageRecord> sibling;
  char type;                    // '1' part, '2' line with source, '3' line, '4' message at a line, '5' message
  uint8_t spare;
  uint16_t length;
};

struct MessageStoreBlock {
  Link32<MessageStoreBlock> next;
  uint16_t capacity;
  uint16_t used;
};

// Completion record of a parse or an import (zero when no internal error).
struct ParseResultInsert {
  Link32<ParseResultInsert> next;
  Link32<unsigned char> data;
  uint16_t length;
  char type;
  char spare;
};
struct ParseResult {
  uint16_t number;
  uint16_t insertCount;
  ParseResultInsert insert1;
  ParseResultInsert insert2;
  char text1[12];
  unsigned char data2[34];
  char tag[2];
};
#pragma pack(pop)
static_assert(sizeof(StoredInsert) == 12 && sizeof(StoredMessageBlock) == 16);
static_assert(sizeof(MessageRecord) == 20 && sizeof(MessageStoreBlock) == 8);
static_assert(sizeof(ParseResult) == 76 && offsetof(ParseResult, insert1) == 4 &&
              offsetof(ParseResult, insert2) == 16 && offsetof(ParseResult, text1) == 28 &&
              offsetof(ParseResult, data2) == 40 && offsetof(ParseResult, tag) == 74);

inline constexpr uint32_t kMessageStoreBlockBytes = 2312;
inline constexpr uint32_t kPartNameWidth = 67;

// ---------------------------------------------------------------------------
// Operation context records.
//
// The exchange import's parser and its semantic actions describe the same
// records under other names:
//   ProcedureContext  = EsfEnv         = ParseControlBlock (the operation's environment)
//   ContextStatus     = EsfDescriptor  = system area       ("DECT" status block)
//   LastMessageRecord = EsfMessageArea = last-message area
//   ContextLink       = EsfRunLink     (second word: the state record)
//   ImportState       = EsfMemberState = ParserRecordTable
//   ImportWork        = EsfParseState  = ParserWorkArea
// The message list and the arena words are the same fields in every view.
// Fields under other names in the exchange import's view:
//   ProcedureContext: completion = return area, partIndex = member result list,
//     textBuffer = work buffer, partArena = member memory, importArena = run
//     memory, lastResult = result word, flags = run flags, nlsBytes = code-page bytes
//   ContextStatus: returnCode = last message result, partName = member name
//   ImportState: currentRecord = record buffer, currentPart = member message
//     group, work = parse state, partKind = member kind, flags = member flags 1,
//     recordCount = service word, level = member level, joinWords = text-block words
//   ImportWork: highestSeverity = stop word, partTag = entity tag, flags = parse
//     flags, readFlags = input flags, inputLine = line number, nestingTable =
//     nesting stack, lastPartDateTime = last map name, headerLevel = file level,
//     headerLevelCopy = member level, byte40 = host-variable mark
// ---------------------------------------------------------------------------
struct LastMessageRecord {  // 262 bytes
  uint16_t word0;
  uint16_t number;
  unsigned char body[256];
  char tag[2];
};
static_assert(sizeof(LastMessageRecord) == 262);

struct ContextStatus {
  char eyeCatcher[4];  // "DECT"
  LastMessageRecord* lastMessage;
  uint16_t returnCode;  // result of the last message issue
  char partName[32];
  char partDate[10];
  char partTime[8];
  char checkFields[14];                // used only by the message checks
  char mapName[18];                    // map name of a map member in progress, else blank
};

struct ImportWork;

struct ImportState {
  char* currentRecord;                 // the 80-column input record
  MessageRecord* messageListHead;
  MessageRecord* currentPart;
  void* lineMap1;
  void* lineMap2;
  uint32_t firstLine1;
  uint32_t firstLine2;
  ImportWork* work;
  void* part;                          // expanded part, or {buffer, length} of a script part
  uint8_t partKind;
  uint8_t flags;                       // 0x01 every part stored, 0x40 store members
  uint32_t recordCount;                // of the finished message list
  char level[3];
  // Fields of the exchange import.
  void* currentMap;                    // member word 1: the map record in progress
  uint32_t textLineWords[4];           // member words 2 to 5: statement, before, main, after lines
  void* memberRecords[28];             // record 1 is the member's root record
  uint8_t memberCounters[28][2];       // kind character ('1' root, '2' further, '3' device level), code
  uint8_t memberFlags2;
  uint8_t memberFlags3;
  // Fields of the exchange parser's actions and the per-part checks.
  void* slots[29];
  void* mapHead;
  uint32_t partCode;
  uint8_t itemMarks;
  uint32_t joinWords[2];
  // The map's first field once 1244 was issued for it: a field at row 0,
  // column 0 is reported once, by whichever site meets it first.
  const void* originFieldReported;
  // Ends of the message list filed last: its last part record and last store
  // block, valid while the list head is still `listEndsHead`. Filing a message
  // then costs the same for the thousandth member as for the first.
  MessageRecord* listEndsHead;
  MessageRecord* lastPart;
  void* lastStoreBlock;
  // Ends of the lists of part `tailPart` of that list: its last line record,
  // that line's last message and its last message without a line. Messages
  // mostly come in line order, so most are filed at an end without a walk.
  MessageRecord* tailPart;
  MessageRecord* lastLine;
  MessageRecord* lastLineMessage;
  MessageRecord* lastPlainMessage;
};

struct ImportWork {
  uint32_t highestSeverity;
  uint16_t syntaxMessage;              // 1286
  char keyword[8];
  char partTag[9];                     // "????????" and a blank
  uint8_t flags;                       // 0x04 set; 0x01 part in error; 0x20 import stops
  uint8_t readFlags;                   // 0x80 end of input
  uint16_t lastTextIndex;              // 71
  uint16_t columnIndex;
  char currentChar;
  uint8_t currentClass;                // 3
  uint32_t inputLine;                  // 1
  const void* tables;
  void* nestingTable;
  char actionChars[2];
  const unsigned char* classes;
  char actionChars2[2];
  char organisation[13];               // "INDEXED" and blanks
  char lastPartName[32];
  char lastPartDateTime[18];
  char headerLevel[3];
  char headerLevelCopy[3];
  uint8_t byte40;                      // 0x40
  uint8_t checkControl;                // bit 0: per-part checks skipped
  uint8_t execModeLock;
  void* modelInfo;
  char processOptions[4];              // EXECBLD, SINGROW, WITHHOLD, MODEL
  // Fields of the exchange import, in the order of its parse state.
  char currentTag[9];                  // the last tag shifted, blank-padded
  uint8_t actionByte;                  // cleared per member
  char previousRecord[80];             // last record whose columns 1 to 72 were not all blank
  uint32_t previousLine;
  uint32_t textBlockWord;
  uint8_t actionBytes[4];              // cleared per member
  uint8_t memberRecordCount;
  const void* lexerWord;               // the keyword table, stored before every look-up
  uint8_t actionBytes2[2];             // beside actionChars: zero at set-up and per member
  uint16_t resumeState;
  uint16_t resumeDepth;
  void* recordPointers[15];            // 1 the current record ... 15 the initial-value text
  uint32_t nestingDepth;               // entries of the nesting stack in use (0 to 100)
  const char* messageRecord;           // the record shown with the next message
  uint32_t messageLine;
  uint16_t entryCounter;
  uint32_t entityLine;
  void* lineList;
  void* newestItemCore;
  void* newestLineNode;
  uint8_t runActionByte;               // per-run byte of the actions
  // The numeric text that QYWSUB97 normalises in place: its characters, its
  // length (1 to 20) and the number of decimals of its stored form.
  char* numberText;
  uint16_t numberLength;
  uint8_t numberDecimals;
};

struct ContextLink {  // 24 bytes in the original layout
  uint32_t word0;
  ImportState* state;
  uint32_t words[4];
};

typedef uint32_t (*ContextExit)(void* data, ...);

struct ProcedureContext {
  ContextStatus* status;
  ContextLink* link;
  ParseResult* completion;
  void* partIndex;
  char* textBuffer;                    // 2000 bytes
  const char* nationalChars;           // six characters
  MemberDescriptor* memberDescriptor;
  ContextExit messageExit;
  void* messageExitData;
  ContextExit saveExit;
  void* saveExitData;
  ParserArena partArena;
  uint32_t partArenaCode;
  ParserArena importArena;             // the message list lives here
  uint32_t importArenaCode;            // arena requests report into this word
  uint32_t lastResult;
  uint32_t actionWords[8];
  uint32_t longValueLength;            // length + 1 of an accepted long text value
  void* longValueBlock;
  uint16_t clock[6];                   // hour, minute, second, month, day, year
  uint8_t flags;                       // 0x10 option, 0x40 double-byte, 0x08 script body, 0x20 trees kept, 0x04 actions
  unsigned char upperCase[256];
  unsigned char nlsBytes[2];
  // The last block and the last entry of the member result list, so that an
  // append does not walk the whole list (null: walk it).
  void* memberListTail[2];
};

inline ImportState* contextState(const ProcedureContext* context) {
  return context != nullptr && context->link != nullptr ? context->link->state : nullptr;
}

// ---------------------------------------------------------------------------
// Tokens, parse stack and statement-tree nodes
// ---------------------------------------------------------------------------
// A 4-byte link to a node of any kind.
struct NodeLink {
  unsigned char raw[4];

  uint32_t offset() const { return bytes::rd32(raw); }
  void setOffset(uint32_t v) { bytes::wr32(raw, v); }
  void* get() const { return partmem::fromLink(offset()); }
  void set(const void* target) { setOffset(partmem::toLink(target)); }
  explicit operator bool() const { return offset() != 0; }
};
static_assert(sizeof(NodeLink) == 4 && alignof(NodeLink) == 1);

#pragma pack(push, 1)
struct TokenRecord {
  uint16_t zero;
  uint16_t specialIndex;   // row in the special-word list when flags bit 7 is set
  uint32_t line;
  uint16_t column;
  uint16_t number;         // terminal 1..163, or 163 + nonterminal on the parse stack
  uint16_t length;
  uint8_t flags;           // 0x80 special word, 0x40 inserted by the error recovery
  uint8_t zero2;
  Link32<char> text;
};

struct ParseStackEntry {
  TokenRecord token;
  NodeLink tree;
};

struct NodeHead {
  uint32_t kind;
};

struct TokenNode {  // kind 26
  uint32_t kind;
  TokenRecord token;
};

struct TwoOperandNode {  // kinds 2..8, 11, 28
  uint32_t kind;
  NodeLink left;
  NodeLink right;
  uint32_t line;
  uint16_t column;
};

struct OneOperandNode {  // kinds 29..32
  uint32_t kind;
  NodeLink operand;
  uint32_t lines[4];
  uint16_t columns[4];
};

// The older language's forms: kinds 29..32 in a short form, PERFORM and the
// unconditional branch.
struct ShortUnaryNode {  // kinds 29..32
  uint32_t kind;
  NodeLink operand;
  uint32_t line;
  uint32_t secondLine;    // always 0
  uint16_t secondColumn;  // always 0
  uint16_t column;
};
struct PerformNode {  // kind 19
  uint32_t kind;
  NodeLink name;
  uint32_t linePerform, lineSemicolon;
  uint16_t columnSemicolon, columnPerform;
};
struct BranchNode {  // kind 33
  uint32_t kind;
  NodeLink name;
  uint32_t lineSemicolon;
  uint16_t columnSemicolon;
};

struct TreeListHead {  // kind 27, first cell
  uint32_t kind;
  NodeLink tree;
  Link32<struct TreeListCell> next;
  NodeLink last;  // the last cell (a head or a cell)
};
struct TreeListCell {  // kind 27, further cells
  uint32_t kind;
  NodeLink tree;
  Link32<TreeListCell> next;
};

struct LinkedListCell {
  Link32<LinkedListCell> next;
  NodeLink item;
  uint32_t line;
  uint16_t column;
};
struct LinkedListHeader {  // kind 15
  uint32_t kind;
  Link32<LinkedListCell> first;
  Link32<LinkedListCell> last;
};

struct AssignNode {  // kind 1
  uint32_t kind;
  NodeLink target, source;
  uint32_t lineEquals, lineParen, lineRounding, lineSemicolon;
  uint16_t columnSemicolon, columnEquals, columnParen, columnRounding;
  uint8_t flags;
};
struct CallNode {  // kind 9
  uint32_t kind;
  NodeLink program, arguments, options;
  uint32_t lineCall, lineParen, lineSemicolon;
  uint16_t columnSemicolon, columnCall, columnParen;
};
struct ConditionNode {  // kind 10
  uint32_t kind;
  NodeLink op, left, right;
};
struct DxfrNode {  // kind 12
  uint32_t kind;
  NodeLink target, record;
  uint32_t lineDxfr, lineParen, lineNontvl, lineSemicolon;
  uint16_t columnSemicolon, columnDxfr, columnParen, columnNontvl;
};
struct FindNode {  // kind 13
  uint32_t kind;
  NodeLink value, name, qualified, processes;
  uint32_t lineFind, lineDot, lineSemicolon;
  uint16_t columnSemicolon, columnFind, columnDot;
};
struct IfNode {  // kind 14
  uint32_t kind;
  NodeLink condition, thenList, elseList;
  uint32_t lineIf, lineConditionEnd, lineElse, lineElseEnd, lineEnd, lineEndEnd;
  uint16_t columnEndEnd, columnIf, columnConditionEnd, columnElse, columnElseEnd, columnEnd;
};
struct MoveNode {  // kind 16
  uint32_t kind;
  NodeLink source, target;
  uint32_t lineMove, lineTo, lineSemicolon;
  uint16_t columnSemicolon, columnMove, columnTo;
};
struct MoveaNode {  // kind 17
  uint32_t kind;
  NodeLink source, target, count;
  uint32_t lineMovea, lineTo, lineFor, lineSemicolon;
  uint16_t columnSemicolon, columnMovea, columnTo, columnFor;
};
struct ParenNode {  // kind 18
  uint32_t kind;
  uint32_t lineOpen, lineClose;
  NodeLink inner;
  uint16_t columnClose, columnOpen;
};
struct ProcessOptionNode {  // kind 20
  uint32_t kind;
  uint32_t line;
};
struct RetrNode {  // kind 21
  uint32_t kind;
  NodeLink trees[5];
  uint32_t lineRetr, lineDot, lineSemicolon;
  uint16_t columnSemicolon, columnRetr, columnDot;
};
struct SemicolonNode {  // kind 22
  uint32_t kind;
  uint32_t line;
  uint16_t column;
};
struct SetNode {  // kind 23
  uint32_t kind;
  NodeLink target, value;
  uint32_t lineSet, lineSemicolon;
  uint16_t columnSemicolon, columnSet;
};
struct SubscriptNode {  // kind 24
  uint32_t kind;
  NodeLink array, subscript;
  uint32_t lineOpen, lineClose;
  uint16_t columnClose, columnOpen;
};
struct TestNode {  // kind 25
  uint32_t kind;
  NodeLink item, word, processes;
  uint32_t lineTest, lineSemicolon;
  uint16_t columnSemicolon, columnTest;
};
struct WhileNode {  // kind 34
  uint32_t kind;
  NodeLink condition, body;
  uint32_t lineWhile, lineConditionEnd, lineEnd, lineEndEnd;
  uint16_t columnEndEnd, columnWhile, columnConditionEnd, columnEnd;
};
struct XferNode {  // kind 35
  uint32_t kind;
  NodeLink first, second, third;
  uint32_t lineXfer, lineComma, lineParen, lineNontvl, lineSemicolon;
  uint16_t columnSemicolon, columnXfer, columnComma, columnParen, columnNontvl;
};
struct InvocationNode {  // kind 36
  uint32_t kind;
  NodeLink name, arguments;
  uint32_t lineOpen, lineClose, lineSemicolon;
  uint16_t columnOpen, columnClose, columnSemicolon;
  char special;  // '0', or '1' for the string and arithmetic special functions
};

// A comment kept by the lexer; the text follows without a NUL.
struct CommentRecord {
  uint32_t line;
  uint16_t column;
  uint16_t length;
};
struct CommentCell {
  Link32<CommentCell> next;
  Link32<CommentRecord> record;
};
#pragma pack(pop)

static_assert(sizeof(TokenRecord) == 20 && offsetof(TokenRecord, line) == 4 &&
              offsetof(TokenRecord, column) == 8 && offsetof(TokenRecord, number) == 10 &&
              offsetof(TokenRecord, length) == 12 && offsetof(TokenRecord, flags) == 14 &&
              offsetof(TokenRecord, text) == 16);
static_assert(sizeof(ParseStackEntry) == 24);
static_assert(sizeof(TokenNode) == 24 && sizeof(TwoOperandNode) == 18 && sizeof(OneOperandNode) == 32);
static_assert(sizeof(ShortUnaryNode) == 20 && offsetof(ShortUnaryNode, line) == 8 &&
              offsetof(ShortUnaryNode, column) == 18);
static_assert(sizeof(PerformNode) == 20 && offsetof(PerformNode, columnPerform) == 18);
static_assert(sizeof(BranchNode) == 14 && offsetof(BranchNode, columnSemicolon) == 12);
static_assert(sizeof(TreeListHead) == 16 && sizeof(TreeListCell) == 12);
static_assert(sizeof(LinkedListCell) == 14 && sizeof(LinkedListHeader) == 12);
static_assert(sizeof(AssignNode) == 37 && offsetof(AssignNode, lineSemicolon) == 24 &&
              offsetof(AssignNode, columnSemicolon) == 28 && offsetof(AssignNode, flags) == 36);
static_assert(sizeof(CallNode) == 34 && offsetof(CallNode, columnParen) == 32);
static_assert(sizeof(ConditionNode) == 16);
static_assert(sizeof(DxfrNode) == 36 && offsetof(DxfrNode, columnNontvl) == 34);
static_assert(sizeof(FindNode) == 38 && offsetof(FindNode, lineFind) == 20);
static_assert(sizeof(IfNode) == 52 && offsetof(IfNode, lineIf) == 16 && offsetof(IfNode, columnEndEnd) == 40 &&
              offsetof(IfNode, columnEnd) == 50);
static_assert(sizeof(MoveNode) == 30 && sizeof(MoveaNode) == 40);
static_assert(sizeof(ParenNode) == 20 && offsetof(ParenNode, inner) == 12 && offsetof(ParenNode, columnOpen) == 18);
static_assert(sizeof(ProcessOptionNode) == 8 && sizeof(RetrNode) == 42 && sizeof(SemicolonNode) == 10);
static_assert(sizeof(SetNode) == 24 && sizeof(SubscriptNode) == 24 && sizeof(TestNode) == 28);
static_assert(sizeof(WhileNode) == 36 && offsetof(WhileNode, columnEnd) == 34);
static_assert(sizeof(XferNode) == 46 && offsetof(XferNode, columnNontvl) == 44);
static_assert(sizeof(InvocationNode) == 31 && offsetof(InvocationNode, special) == 30);
static_assert(sizeof(CommentRecord) == 8 && sizeof(CommentCell) == 8);

// Node kinds.
enum : uint32_t {
  kNodeAssign = 1, kNodeBinaryAdd = 2, kNodeBinaryAnd = 3, kNodeBinaryDiv = 4, kNodeBinaryMinus = 5,
  kNodeBinaryMul = 6, kNodeBinaryOr = 7, kNodeBinaryRem = 8, kNodeCall = 9, kNodeCondition = 10,
  kNodeDot = 11, kNodeDxfr = 12, kNodeFind = 13, kNodeIf = 14, kNodeLinkedList = 15, kNodeMove = 16,
  kNodeMovea = 17, kNodeParen = 18, kNodePerform = 19, kNodeProcessOption = 20, kNodeRetr = 21,
  kNodeSemicolon = 22, kNodeSet = 23, kNodeSubscript = 24, kNodeTest = 25, kNodeToken = 26,
  kNodeTreeList = 27, kNodeTrueFalse = 28, kNodeElse = 29, kNodeEnd = 30, kNodeUnaryMinus = 31,
  kNodeUnaryPlus = 32, kNodeBranch = 33, kNodeWhile = 34, kNodeXfer = 35, kNodeInvocation = 36,
};

// Token codes of TOKEN nodes.
enum : uint16_t {
  kTokenCodeName = 14532, kTokenCodeString = 14533, kTokenCodeDbcsString = 14534,
  kTokenCodeInteger = 14535, kTokenCodeDecimal = 14536, kTokenCodeWord = 14537,
};

// Terminals the parser's procedures name.
enum : uint16_t {
  kTokSemicolon = 1, kTokIs = 22, kTokNot = 23, kTokEnd = 120, kTokElse = 119, kTokName = 131,
  kTokComma = 132, kTokInteger = 134, kTokDecimal = 137, kTokString = 138, kTokDbcsString = 141,
  kTokEquals = 147, kTokIf = 159, kTokWhile = 160, kTokError = 161, kTokProcessOption = 162,
  kTokEof = 163,
};

// Internal codes of the parser family.
enum : uint32_t {
  kParseOk = 0, kParseBadSize = 20, kParseStackLimit = 27, kParseNoMemory = 29, kParsePushFailed = 30,
  kParseNoSemicolon = 31, kParseNoKeyword = 32, kParseNoEquals = 33, kParseLineTooLong = 34, kParseNoOutput = 35,
  kParseCheckShape = 37, kParseNameCheck = 41,
  kParseKeywordLength = 36, kParseLiteralTooLong = 38, kParseMessageLimit = 40,
};

// ---------------------------------------------------------------------------
// Per-call records of one parse
// ---------------------------------------------------------------------------
struct LineMapEntry {  // the caller's line map (mode 1)
  uint32_t line;
  uint32_t count;
  const LineMapEntry* next;
};

// The texts of a parse (both forms of the caller's descriptor).
struct ParserTexts {
  uint8_t mode = 0;                          // 0: one text with a process-option segment; 1: two texts
  const char* text = nullptr;                // mode 0 text, mode 1 first text
  uint32_t optionStart = 0xFFFFFFFFu;        // mode 0 process-option segment (0-based, inclusive)
  uint32_t optionEnd = 0xFFFFFFFFu;
  const char* secondText = nullptr;          // mode 1 process options
  const LineMapEntry* lineMap1 = nullptr;
  const LineMapEntry* lineMap2 = nullptr;
  uint32_t secondFirstLine = 0;
};

struct ParserControl;
struct LexerState;

// The reduction procedure: production p with left-hand symbol number lhs.
typedef uint32_t (*ReductionProc)(ParserControl* control, uint32_t production, uint32_t lhsSymbol);

struct LrTables {
  const uint16_t* p1;  // each made 1-based: element i at p[i]
  const uint16_t* p2;
  const uint16_t* p3;
  const uint16_t* p4;
  const uint16_t* p5;
  uint32_t len1, len2, len3, len4, len5;
  uint16_t w[19];
  const unsigned char* reductionFlags;  // byte p - 1 for production p
};

struct LookaheadBuffer {
  uint16_t ringIndex;
  uint16_t spare;
  TokenRecord slot[11];
};
static_assert(sizeof(LookaheadBuffer) == 224);

#pragma pack(push, 1)
struct StateEntry {
  uint16_t state;
  uint16_t line;
  uint16_t column;
};
#pragma pack(pop)

struct ParserControl {
  LrTables tables;
  StateEntry* stateStack;
  uint16_t* tempStack;
  ParseStackEntry* parseStack;
  LookaheadBuffer* lookahead[2];
  ParseResult* result;
  ProcedureContext* messageContext;
  const ParserTexts* texts;
  const LineMapEntry* lineMap;  // of the text being read
  ParserArena arena;
  uint16_t stateCapacity, stateSize, tempCapacity, tempSize, parseCapacity, parseSize;
  uint16_t stateTop, tempTop, parseTop;
  uint16_t highestSeverity;
  uint16_t messageCount;
  uint32_t zeroWord;
  uint8_t flags;      // 0x80 semantic checks, 0x40 return with value, 0x20 return without value
  uint8_t callerKind;
  uint8_t mode;
  uint8_t parseKind;
  char insertedText[23];
  ReductionProc reduce;        // the grammar's reduction procedure
  void* reduceData;            // for the reduction procedure's own use
  const ParserDialect* dialect;  // vocabulary, tables and names of the language parsed
  // Tokens the error recovery could not keep in the ring, read before the lexer
  // (the last element comes next).
  std::vector<TokenRecord> pushback;
  bool ownsContext;            // the message context was opened for this parse
  // Answers of the name validation for each (class, name text) met in this parse.
  struct NameAnswer {
    uint16_t result;
    uint16_t code;
  };
  std::map<std::string, NameAnswer> validatedNames;
  // The cells of the statement list in the order they were appended, with their
  // trees' kinds, so that the nesting step need not follow the links from cell
  // to cell through the arena. Kept, when the parse asks for them, while every
  // append went to the same list.
  struct StatementCell {
    TreeListCell* cell;
    NodeHead* tree;
    uint32_t kind;
  };
  std::vector<StatementCell> statementCells;
  const void* statementHead = nullptr;
  bool noteStatementCells = false;  // the nesting step will walk the list
  bool statementCellsKept = false;
};

struct LexerState {
  const char* text;              // the text being read (never written)
  uint32_t offset;
  const char* lineStart;         // the current line's first character in the text
  uint32_t optionStart, optionEnd;
  CommentCell* commentFirst;
  CommentCell* commentLast;
  uint32_t lastLine;             // line of the last token returned
  uint32_t lineCounter;
  TokenRecord semicolon;         // pseudo-token ";"
  TokenRecord pending;
  uint16_t equalsToken, ifToken, whileToken;
  uint16_t longestLine;
  uint16_t firstColumn, column, lastColumn;
  uint32_t lineLength;           // characters in the line buffer
  char line[3002];               // indexed from 1, NUL after the last
  unsigned char classes[256];
  unsigned char leadBytes[256];  // 1 for the double-byte lead bytes of the current settings
  char notSign, secondNotSign, decimalPoint;
  uint8_t flags;                 // 0x80 end of input, 0x40 process option due, 0x20 keep comments,
                                 // 0x10 second text missing or entered, 0x08 second not-sign used
  const ParserDialect* dialect;  // as the control record's
  uint16_t startTokens[18];      // count, then the statement-start tokens
  char textBuffer[3001];         // text of the token being scanned
  // Characters of the caller's text where the second not-sign was read as the
  // first; the main procedure writes the replacement back when the parse ends.
  std::vector<const char*> notSignPlaces;
};

// Everything a parse needs set up (a part of the main procedure's set-up).
struct ParserSetup {
  const ParserTexts* texts;
  uint8_t parseKind = 0;
  uint32_t firstLine = 1;
  uint16_t longestLine = 2000;
  uint8_t callerKind = 0;
  bool keepComments = false;
  const char* nationalChars = nullptr;   // six characters; null: the library's NlsVars field
  ParseResult* result = nullptr;         // from CmnMalloc
  ProcedureContext* messageContext = nullptr;
  ArenaBlock* arenaFirst = nullptr;      // an arena to continue in
  ReductionProc reduce = nullptr;        // null: the default step only
  void* reduceData = nullptr;
  const ParserDialect* dialect = nullptr;  // null: the current statement language
};

extern "C" {

// Arena.
void QYWPLMAL(ParserArena* arena, const uint16_t* size, void** out, uint32_t* code);
void QYWPLFRM(ParserArena* arena, uint32_t* code);
// Empties the arena for another use: its standard blocks stay, zero-filled again.
void ParserArenaRecycle(ParserArena* arena);
uint32_t KmxFreeMem(ArenaBlock** arenaFirst);

// Message list.
uint32_t QYWUTY4M(ProcedureContext* context, const char* sourceRecord, const char* partName,
                  const MessageBlock* block, const char* mode);
// Opens (action 1) or closes (action 2) a message context of a parse's own.
uint32_t QYWPLBES(uint8_t action, ProcedureContext** context, uint32_t word, MessageRecord** listOut,
                  ArenaBlock** arenaOut);

// Parse stack and node builders.
uint32_t QYWPLPSH(ParserControl* control, const TokenRecord* token);
uint32_t QYWPLSKI(ParserControl* control, uint8_t flags);
uint32_t QYWPLMTK(ParserControl* control, uint16_t code, void** node);
uint32_t QYWPLBIN(ParserControl* control, uint32_t kind, uint16_t left, uint16_t right, uint16_t op, void** node);
uint32_t QYWPLLST(ParserControl* control, void** node);
uint32_t QYWPLULT(ParserControl* control, void** node);

// Lexer and conversions.
uint32_t QYWPLTKN(ParserControl* control, LexerState* lexer, TokenRecord* out);
uint32_t QYWPLKWD(ParserControl* control, LexerState* lexer, const char* text, uint16_t length,
                  uint16_t* token, uint8_t* found);
uint8_t QYWPLSPC(LexerState* lexer, const char* text, uint16_t* length, uint16_t* token);
uint16_t QYWPLD2C(uint32_t value, uint8_t signedFlag, uint8_t zeroFill, uint8_t leftJustify, char* field);
void QYWPLC2D(const char* text, uint16_t length, uint32_t* value, uint32_t* code);

// Messages and line checks.
uint32_t QYWPLERM(ParserControl* control, const MessageBlock* block);
void QYWPLULN(ParserControl* control, uint32_t* line);
uint32_t QYWPLRL1(ParserControl* control, LexerState* lexer);
uint32_t QYWPLEES(ParserControl* control, OneOperandNode* node, TreeListCell** next);
uint32_t QYWPLQYW(ParserControl* control, LexerState* lexer, TokenRecord* token, const char* text);

// Driver and error recovery.
uint32_t QYWPLPRS(ParserControl* control, LexerState* lexer, void** statements, CommentCell** comments);
uint32_t QYWPLERR(ParserControl* control, LexerState* lexer, TokenRecord* current,
                  const TokenRecord* previous, uint8_t* proceed);

}  // extern "C"

// ---------------------------------------------------------------------------
// The main procedure and its callers
// ---------------------------------------------------------------------------
// The caller's text descriptor of mode 0 (one text with a process-option segment).
struct ParseTextsMode0 {
  char* text;
  uint32_t optionStart;  // 0-based, inclusive; past the text or after the end: none
  uint32_t optionEnd;
  uint8_t returnWithValue;     // out
  uint8_t returnWithoutValue;  // out
};
// The caller's text descriptor of mode 1 (import and search).
struct ParseTextsMode1 {
  char* first;                  // null: an empty text
  char* second;                 // the process options; null: none
  const LineMapEntry* lineMap1;
  const LineMapEntry* lineMap2;
  uint32_t secondFirstLine;
  ProcedureContext* context;    // null: the parse opens one of its own
  uint8_t returnWithValue;      // out
  uint8_t returnWithoutValue;   // out
};

extern "C" {

// The exported entry of the development environment.
uint32_t CmnParse(char* text, uint32_t optionStart, uint32_t optionEnd, uint8_t parseKind, uint8_t callerKind,
                  uint8_t keepComments, void* unused, void** statements, CommentCell** comments,
                  ArenaBlock** arenaFirst, ArenaBlock** messageArena, MessageRecord** messages,
                  ParseResult** result);
// Releases what CmnParse handed back (each argument may be null or name a null reference).
uint32_t CmnParseFree(ArenaBlock** arenaFirst, ArenaBlock** messageArena, ParseResult** result);

// The main procedure: mode 0 takes a ParseTextsMode0, mode 1 a ParseTextsMode1.
void QYWPLMS(uint8_t mode, void* descriptor, uint8_t parseKind, uint32_t firstLine, uint16_t longestLine,
             uint8_t callerKind, uint8_t keepComments, const char* nationalChars, uint8_t* notSignUsed,
             void** statements, CommentCell** comments, ArenaBlock** arenaFirst, ArenaBlock** messageArena,
             MessageRecord** messages, ParseResult* result, uint32_t* returnCode);
// Nests the flat statement list into IF and WHILE blocks.
uint32_t QYWPLMIF(ParserControl* control, void** statements);
// The grammar's reduction procedure.
uint32_t QYWPLRD1(ParserControl* control, uint32_t production, uint32_t lhsSymbol);

}  // extern "C"

// Tells `observer` each production the statement parser performs on the
// calling thread, with `data`, until it is set again (null: nobody). The
// test kit reads the grammar's coverage from it.
using ReductionObserver = void (*)(void* data, uint16_t production);
void parserObserveReductions(ReductionObserver observer, void* data);
// Tells `observer` each special word the usage check lets stand, by its
// number, with the usage context it stands in, on the calling thread until it
// is set again (null: nobody). The test kit counts the words' coverage.
using SpecialWordObserver = void (*)(void* data, uint8_t word, uint8_t context);
void parserObserveSpecialWords(SpecialWordObserver observer, void* data);

extern "C" {

// The older statement language: the parser of the exchange import for process
// logic of early levels. The descriptor is always a ParseTextsMode1, whatever the
// mode says; mode 1 continues with the second text, mode 0 ignores it.
void QYWSMMS(uint8_t mode, void* descriptor, uint8_t parseKind, uint32_t firstLine, uint16_t longestLine,
             uint8_t callerKind, uint8_t keepComments, const char* nationalChars, uint8_t* notSignUsed,
             void** statements, CommentCell** comments, ArenaBlock** arenaFirst, ArenaBlock** messageArena,
             MessageRecord** messages, ParseResult* result, uint32_t* returnCode);
// The older family: the same steps as the current twins over the older vocabulary.
uint32_t QYWSMBES(uint8_t action, ProcedureContext** context, uint32_t word, MessageRecord** listOut,
                  ArenaBlock** arenaOut);
uint32_t QYWSMPRS(ParserControl* control, LexerState* lexer, void** statements, CommentCell** comments);
uint32_t QYWSMTKN(ParserControl* control, LexerState* lexer, TokenRecord* out);
uint32_t QYWSMKWD(ParserControl* control, LexerState* lexer, const char* text, uint16_t length,
                  uint16_t* token, uint8_t* found);
uint8_t QYWSMSPC(LexerState* lexer, const char* text, uint16_t* length, uint16_t* token);
uint32_t QYWSMERR(ParserControl* control, LexerState* lexer, TokenRecord* current,
                  const TokenRecord* previous, uint8_t* proceed);
uint32_t QYWSMERM(ParserControl* control, const MessageBlock* block);
uint32_t QYWSMRL1(ParserControl* control, LexerState* lexer);
uint16_t QYWSMD2C(uint32_t value, uint8_t signedFlag, uint8_t zeroFill, uint8_t leftJustify, char* field);
void QYWSMC2D(const char* text, uint16_t length, uint32_t* value, uint32_t* code);
uint32_t QYWSMBIN(ParserControl* control, uint32_t kind, uint16_t left, uint16_t right, uint16_t op, void** node);
uint32_t QYWSMLST(ParserControl* control, void** node);
uint32_t QYWSMMTK(ParserControl* control, uint16_t code, void** node);
uint32_t QYWSMULT(ParserControl* control, void** node);
uint32_t QYWSMPSH(ParserControl* control, const TokenRecord* token);
uint32_t QYWSMSKI(ParserControl* control, uint8_t flags);
void QYWSMFRM(ParserArena* arena, uint32_t* code);
// Counts the operands and the remainder operations of an expression tree.
uint32_t QYWSMS1A(ParserControl* control, const void* expression, uint32_t line, uint16_t column,
                  uint16_t* operands, uint16_t* remainders, uint32_t* remainderLine, uint16_t* remainderColumn);
// The older grammar's reduction procedure.
uint32_t QYWSMRD1(ParserControl* control, uint32_t production, uint32_t lhsSymbol);

// Identifier classes of the older language (equal to YWPLIDS).
extern const unsigned char YWSMIDS[256];

}  // extern "C"

// Set-up and release of one parse's records (control record, lexer state, work
// arrays). Returns 0 or an internal code; on failure everything is released.
uint32_t parserOpen(const ParserSetup& setup, ParserControl** control, LexerState** lexer);
// Releases the per-call records. Hands back the arena's first block and, when the
// parse opened its own message context, the finished message list and its arena.
struct ParserOutputs {
  ArenaBlock* arenaFirst = nullptr;
  MessageRecord* messageList = nullptr;
  ArenaBlock* messageArena = nullptr;
  uint32_t code = 0;  // of closing the message context
};
ParserOutputs parserClose(ParserControl* control, LexerState* lexer);

// The default step of a production without action (also what a reduction
// procedure leaves behind).
uint32_t parserDefaultStep(ParserControl* control, uint32_t production, uint32_t lhsSymbol);

// Allocation of a node or text in the parse's arena.
void* parserAllocate(ParserControl* control, uint32_t size, uint32_t* code);

// Fills an empty ParseResult with message `number`, the procedure's name and a
// reason of `reasonBytes` (2 or 4) bytes.
void parserFillResult(ParseResult* result, uint16_t number, const char* name, uint32_t reason,
                      uint16_t reasonBytes);

// Files a message about the text (raising the highest severity to 8).
uint32_t parserFileError(ParserControl* control, uint16_t number, uint32_t line, uint16_t column,
                         const MessageInsert* inserts, uint16_t count);

// Identifier classes: 1 letters, 2 digits, "-" and "_".
extern "C" const unsigned char YWPLIDS[256];

// The special-word usage matrix (111 words x 37 contexts and a spare 0) and the
// conflict matrix of the 21 SET attribute words.
inline constexpr uint32_t kUsageMatrixBytes = 4108;
inline constexpr uint32_t kSetMatrixBytes = 441;
extern "C" const unsigned char YWPLAWU[kUsageMatrixBytes];
extern "C" const unsigned char YWPLSET[kSetMatrixBytes];

// The special-word list (111 words of 8 characters).
extern const char kSpecialWords[111][9];
