// The exchange-format import's run records, record reader, lexer, keyword table,
// member clean-up and member result list. Part of zvqcmn40; reached through
// zvqcmn40.h.
//
// The import works on the operation context records of statement_parser.h under
// its own names (see the mapping there). The token record, the nesting stack and
// the member result list are packed little-endian records; the result list lives
// in the run arena and links its entries and blocks with 32-bit links.
#pragma once

#include <cstddef>
#include <cstdint>

#include "sql_clauses.h"
#include "statement_parser.h"

struct ValStream;

using EsfEnv = ProcedureContext;
using EsfDescriptor = ContextStatus;
using EsfMessageArea = LastMessageRecord;
using EsfRunLink = ContextLink;
using EsfMemberState = ImportState;
using EsfParseState = ImportWork;

inline constexpr uint32_t kEsfRecordBytes = 80;
inline constexpr uint32_t kEsfTextColumns = 72;
inline constexpr uint32_t kEsfWorkBufferBytes = 2000;
inline constexpr uint32_t kEsfTokenTextBytes = 2001;
inline constexpr uint32_t kEsfNestCapacity = 100;
inline constexpr uint16_t kEsfLastTextIndex = 71;

// Token numbers the lexer gives itself.
enum : uint16_t {
  kEsfTokUnknown = 0, kEsfTokString = 1, kEsfTokNumber = 2, kEsfTokPeriod = 3, kEsfTokName = 40,
  kEsfTokColon = 62, kEsfTokDecimal = 427, kEsfTokEnd = 512,
};

// Results and message numbers of the reader and the lexer.
enum : uint32_t {
  kEsfStop = 20, kEsfNoMemory = 102, kEsfHalfDoubleByte = 104, kEsfLineTooLong = 105, kEsfReadError = 110,
  kEsfShiftFault = 112, kEsfNoHeader = 1282, kEsfSyntaxAtTag = 1286, kEsfUnknownToken = 1296,
  kEsfEndOfInput = 1297, kEsfStoppedAfterMember = 1298, kEsfValueTooLong = 1304, kEsfBadNameChar = 1309,
};

// Return codes of VALPEREA.
enum : uint32_t { kEsfReadOk = 0, kEsfReadFailed = 22, kEsfReadTooLong = 34, kEsfReadEndless = 35 };
// A line is read to its end up to this many bytes; past them the input is no
// exchange file (a device, a binary file) and the import stops.
inline constexpr uint32_t kEsfLongestInputLine = 1024 * 1024;

// Bits of the parse state's flags (parse flags) and read flags (input flags).
enum : uint8_t {
  kEsfParseMemberError = 0x01, kEsfParseUnwind = 0x02, kEsfParseKeywords = 0x04, kEsfParseIssued = 0x20,
  kEsfParseReported1309 = 0x40,
  kEsfInputEnd = 0x01, kEsfInputReported = 0x02, kEsfInputEndOfFile = 0x80,
  // The line read last holds a carriage return with more of the line behind
  // it: lines that end with a lone carriage return.
  kEsfInputLoneCarriageReturn = 0x04,
};

// Member kinds of the member state (ImportState::partKind) whose records carry
// texts of their own.
enum : uint8_t {
  kEsfMemberKindItem = 3, kEsfMemberKindRecord = 4, kEsfMemberKindApplication = 5, kEsfMemberKindTable = 8,
  kEsfMemberKindProcess = 9, kEsfMemberKindTextFirst = 10, kEsfMemberKindTextLast = 14,
};

// The import's bytes of an SQL clause record, as indices into
// FunSqlClause::workingSpace, taken from the record's one layout (SqlClause): the
// host-variable mark, the clause flags in the spare byte (kEsfClauseGiven once a
// CLAUSE keyword was read), the own-allocation mark in the split-flag byte (1: the
// record came from CmnMalloc) and the two line words of the clause text, 32-bit
// little-endian.
enum : size_t {
  kEsfClauseHostMark = offsetof(SqlClause, hostMark) - offsetof(FunSqlClause, workingSpace),
  kEsfClauseFlags = offsetof(SqlClause, spare) - offsetof(FunSqlClause, workingSpace),
  kEsfClauseOwnAllocation = offsetof(SqlClause, split) - offsetof(FunSqlClause, workingSpace),
  kEsfClauseFirstLine = offsetof(SqlClause, firstLine) - offsetof(FunSqlClause, workingSpace),
  kEsfClauseLineGap = offsetof(SqlClause, lineSkips) - offsetof(FunSqlClause, workingSpace),
};
static_assert(kEsfClauseHostMark == 0 && kEsfClauseFlags == 1 && kEsfClauseOwnAllocation == 2 &&
              kEsfClauseFirstLine == 3 && kEsfClauseLineGap == 7);
inline constexpr uint8_t kEsfClauseGiven = 0x80;

// Bits of member flags 1 (ImportState::flags): every member that ended so far
// was stored (the run's code is then 4, not 8, when messages were filed); the
// member in progress may be stored.
enum : uint8_t { kEsfEveryMemberStored = 0x01, kEsfMemberMayBeStored = 0x40 };

// Bits of the run flags (ProcedureContext::flags).
enum : uint8_t { kEsfRunListed = 0x04, kEsfRunScriptBody = 0x08, kEsfRunDoubleByte = 0x40 };
// Member flags 3 (ImportState::memberFlags3, bits 5 to 7 cleared with every
// member): the member's root is a raw member's gathered body, not a part head.
inline constexpr uint8_t kEsfRawMemberRoot = 0x80;
// The member used an entity or keyword whose action the import does not have.
inline constexpr uint8_t kEsfUnreadEntity = 0x40;

// The member type a result entry gives a statement group: its part is stored
// as a process (kMemberFun), the entry tells it from one.
inline constexpr uint32_t kEsfListedGroup = 0x01000000u;

#pragma pack(push, 1)
struct EsfToken {
  uint16_t number;
  uint16_t length;  // significant characters of text (0 to 2001)
  uint32_t value;
  uint32_t line;
  uint8_t flag;     // always 0
  char text[kEsfTokenTextBytes];
};

// One entry of the member result list, and the head of a block of them.
struct EsfMemberListEntry {
  Link32<EsfMemberListEntry> next;
  uint32_t memberType;
  char memberName[32];
  char mapName[18];
  char stored;  // '1' stored, '0' not
};
struct EsfMemberListBlock {
  Link32<EsfMemberListBlock> next;
  uint16_t size;  // 598
  uint16_t used;  // header included
};
#pragma pack(pop)
using EsfNestEntry = EsfToken;

// The statement-parse result of a process member, owned by the parse driver:
// the statement trees, the parser's second result word, the trees' arena.
struct EsfMemberBody {
  void* trees;
  uint32_t resultWord;
  ArenaBlock* arena;
};
static_assert(sizeof(EsfToken) == 2014 && offsetof(EsfToken, value) == 4 && offsetof(EsfToken, line) == 8 &&
              offsetof(EsfToken, flag) == 12 && offsetof(EsfToken, text) == 13);
static_assert(sizeof(EsfMemberListEntry) == 59 && offsetof(EsfMemberListEntry, mapName) == 40 &&
              offsetof(EsfMemberListEntry, stored) == 58);
static_assert(sizeof(EsfMemberListBlock) == 8);
inline constexpr uint16_t kEsfMemberBlockBytes = 598;

// What one scanner keeps of the character step: the character handed over and
// its class, the end-of-record and inside-double-byte flags, the step's result.
struct EsfScanState {
  unsigned char consumed = ' ';
  uint8_t consumedClass = 3;
  bool endOfRecord = false;
  bool inDoubleByte = false;
  uint32_t result = 0;
};

// A word of the keyword table: 15 groups, one per word length.
struct EsfKeywordGroup {
  int16_t count;
  int16_t width;                  // the length rounded up to even
  const unsigned char* entries;   // count x (2 + width): u16 token number, then the word (NUL-padded)
};

// Readers of tag bodies that the lexer hands over to. A reader left null leaves
// its tag bodies to the following tokens.
typedef uint32_t (*EsfTextBlockReader)(ProcedureContext* env, ValStream* file, char* workBuffer,
                                       uint16_t* columnIndex, uint32_t* line, const char* endTag,
                                       const char* memberLevel, Link32<char>* text, uint32_t* textLength,
                                       uint32_t* firstLine, uint32_t* lineGap, uint32_t* textBlockWord);
typedef uint32_t (*EsfBodyScanner)(ProcedureContext* env, ValStream* file);
struct EsfScanners {
  EsfTextBlockReader textBlock = nullptr;  // qywpefss
  EsfBodyScanner fieldValue = nullptr;     // :CFIELD, :VFIELD
  EsfBodyScanner prologue = nullptr;       // :PROL
  EsfBodyScanner row = nullptr;            // :ROW
  EsfBodyScanner encoded = nullptr;        // :BENCODE
  EsfBodyScanner script = nullptr;         // :SCRIPT
};

// What the caller of a run gives its set-up.
struct EsfRunSetup {
  ValStream* file = nullptr;
  ParseResult* returnArea = nullptr;       // zeroed by the set-up; required
  ContextExit messageExit = nullptr;
  ContextExit saveExit = nullptr;
  void* saveExitData = nullptr;
};

extern "C" {

// Character classes: 0 other, 1 letter, 2 digit, 3 blank or special, 6 national
// letter (set by the run set-up and kept for the life of the library).
extern unsigned char ALPEXCT[256];

// Reads the next physical line into the 80-column record and the work buffer.
// readFlags bit 0x80 is set at end of input; returnCode 0, 22 or 34.
void VALPEREA(ProcedureContext* env, ValStream* file, char* record, uint8_t* readFlags, uint32_t* returnCode,
              uint32_t* errorCode);
// Reads and checks the next record: 0, 1297 at end of input, 20 to stop.
uint32_t QYWPEFIO(ProcedureContext* env, ValStream* file, char* record);
// The character step shared by the lexer and its scanners.
void EsfNextChar(ProcedureContext* env, ValStream* file, EsfScanState* scan);
// The lexer: fills the token; 0, 1296, 1304, 1309 or 20.
uint32_t QYWPEFSN(ProcedureContext* env, ValStream* file, EsfToken* token);
// The tag-body scanners the lexer hands over to after the tag's period: the
// map field value (0, 1242, 1306, 20), the encoded data block (0, 8, 20), the
// script block (0, 20), the prologue (0, 20) and the table contents row (0, 20).
uint32_t QYWPEFSM(ProcedureContext* env, ValStream* file);
uint32_t QYWPEFSG(ProcedureContext* env, ValStream* file);
uint32_t QYWPEFSU(ProcedureContext* env, ValStream* file);
uint32_t QYWPEFSP(ProcedureContext* env, ValStream* file);
uint32_t QYWPEFST(ProcedureContext* env, ValStream* file);
// Ends the member in progress and resets the per-member fields. Returns 0.
uint32_t QYWPEFCL(ProcedureContext* env);
// Appends the member's result entry, or marks it not stored. 0, or 102.
uint32_t QYWPEFVI(ProcedureContext* env, uint32_t memberType, char stored);

// The LR parse driver: runs the automaton of the parse state's tables over the
// file's tokens. 0 accepted, 4 the file held no token, 1297 the input ended
// inside an entity, 102 a stack overflowed or the tables are damaged, 20 a
// syntax error while another fatal message stops the run, else the stop word
// an action left (12 or more).
uint32_t QYWPEFDR(ProcedureContext* env, ValStream* file);
// The syntax error report and recovery: reports the error at `token`, skips to
// the next tag and answers the state and depth to resume from. 0, or 1297.
uint32_t QYWPEFER(ProcedureContext* env, ValStream* file, EsfToken* token, uint16_t* state, uint16_t* depth);
// The keyword step after a keyword's "=": makes it the current keyword and
// reports it when given twice within the tag (1293). Returns 0.
uint32_t QYWPEFCK(ProcedureContext* env);
// Checks and stores the values of a numeric keyword (width 8, 16 or 32; 1
// checks only). 0, or the last message issued: 1247, 1294 or 1304.
uint32_t QYWPEFNO(ProcedureContext* env, void* destination, uint16_t width, uint32_t minimum, uint32_t maximum,
                  uint32_t most);

// Copies a fixed-length field and ends it with a NUL after its last character that
// is neither a blank nor a NUL.
void VALPESTR(const char* source, uint16_t length, char* destination);
// Checks a name for a part kind. Option byte: 0x80 a longer option word, 0x40 the
// reserved prefix is not refused by the part-name rules, 0x20 names with the prefix
// must be special words. Writes the normalised name (no NUL) to destination (32
// characters), flags 0x80 prefix, 0x40 special word, and the message number (113,
// 114, 115, 0). Result 0 or 8.
uint32_t VALVNAME(ProcedureContext* context, const char* name, uint16_t length, uint8_t kind,
                  const uint8_t* options, char* destination, uint8_t* outFlags, uint16_t* lengthOut,
                  uint8_t* kindOut, uint16_t* message);

}  // extern "C"

// The keyword table: entry n - 1 is the group of words of length n.
const EsfKeywordGroup* const* EsfKeywordTable();
// Looks a word up; a hit stores its token number. Returns true on a hit.
bool EsfKeywordLookup(const char* text, uint16_t length, uint16_t* number);

// The action markers the driver reads with tables other than the library's
// own (a test grammar): byte p - 1 for production p. Null: the grammar's.
void EsfSetDriverMarkers(const unsigned char* markers, uint32_t count);
// The automaton's start state of the run's tables (header word 10).
uint16_t EsfStartState(const ImportWork* work);

// Installs the tag-body readers (null: the library's own).
void EsfSetScanners(const EsfScanners* scanners);

// Told the line number (as the import counts its lines, the header first) of
// each record whose non-blank column 72 makes the import go on with the
// line in the next record. Records of blocks the import reads whole lines
// of (statement and text blocks from level 431 on, :TEXT blocks, scripts)
// never continue. Null: nobody is told. Returns the previous note.
typedef void (*EsfContinuationNote)(void* data, uint32_t line);
EsfContinuationNote EsfSetContinuationNote(EsfContinuationNote note, void* data);

// Builds the run records, reads the header record and checks it. Returns 0, or
// 20 with 102 (no memory: *env stays null) or 1282 (no header) in the return
// area. After 1282 the caller still closes the run.
uint32_t EsfRunOpen(const EsfRunSetup& setup, ProcedureContext** env);
// Frees the run records; hands out the finished message list and the run arena
// (the caller frees it with KmxFreeMem), or frees them when the outs are null.
void EsfRunClose(ProcedureContext* env, MessageRecord** messageList, ArenaBlock** runArena);

// The run records reached from the environment.
inline EsfMemberState* esfMemberState(const ProcedureContext* env) { return contextState(env); }
inline EsfParseState* esfParseState(const ProcedureContext* env) {
  EsfMemberState* s = contextState(env);
  return s != nullptr ? s->work : nullptr;
}
inline EsfNestEntry* esfNestingStack(const ProcedureContext* env) {
  return static_cast<EsfNestEntry*>(esfParseState(env)->nestingTable);
}
// The entry on top of the nesting stack, null when the stack is empty (or its
// depth word is out of range).
inline EsfNestEntry* esfNestingTop(const ProcedureContext* env) {
  const uint32_t depth = esfParseState(env)->nestingDepth;
  return depth == 0 || depth > kEsfNestCapacity ? nullptr : &esfNestingStack(env)[depth - 1];
}
