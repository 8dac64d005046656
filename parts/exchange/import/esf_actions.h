// The semantic actions of the exchange import's parser (QYWPEFA1) and the
// services they call. Part of zvqcmn40; reached through zvqcmn40.h.
#pragma once

#include <cstddef>
#include <cstdint>

struct ProcedureContext;
struct MemberHeader;
struct ImportWork;
struct EsfMemberBody;

// The services the actions call. Each answers 0, or 20 for no memory or a severe
// fault. An unset service does nothing and answers 0.
struct EsfActionServices {
  // Checks the keyword's value by check kind (89, 110, 121) and copies it into
  // a text field of `length` characters (length 19: a time stamp into 4 bytes).
  uint32_t (*checkValue)(ProcedureContext* env, uint32_t checkKind, void* field, uint16_t length) = nullptr;
  // Checks up to `count` numbers of the keyword, starting `below` entries under
  // the top, against low..high, and stores them into fields of `bits` bits (8,
  // 16, 32; 1 checks only). Sets the pop flag so the values go at the exit.
  uint32_t (*numbers)(ProcedureContext* env, uint32_t below, uint16_t count, uint32_t low, uint32_t high,
                      uint8_t bits, void* field) = nullptr;
  // Creates a record of the given kind and makes it current (*record).
  uint32_t (*createRecord)(ProcedureContext* env, uint16_t kind, void** record) = nullptr;
  // Ends an entity of the defaults kind (the end-of-entity step).
  uint32_t (*defaults)(ProcedureContext* env, MemberHeader* header, uint16_t kind) = nullptr;
  // Reads the display-device list.
  uint32_t (*deviceList)(ProcedureContext* env, uint16_t mode) = nullptr;
  // Checks a finished part; `check` is 1 to 6 for the map, map group, data
  // item, record or table, application and process checks, 16 for the PSB.
  uint32_t (*partCheck)(ProcedureContext* env, uint16_t check) = nullptr;
};

// Record kinds of createRecord that the actions ask for.
enum : uint16_t {
  kEsfRecordMapHead = 1, kEsfRecordConstantField = 3, kEsfRecordVariableField = 4, kEsfRecordMapEdits = 29,
  kEsfRecordMapNumEdits = 30, kEsfRecordModelInfo = 51,
};
// A map head is created with this many import-only bytes after its stored
// fields: the given-flags of head bytes 51 to 54, then VARFOLD given.
inline constexpr uint32_t kEsfMapHeadImportBytes = 5;

// Messages of the actions.
enum : uint16_t {
  kEsfFirstFieldAtOrigin = 1244, kEsfFoldMapWithoutVarfold = 1214, kEsfFoldWithVarfold = 1215,
  kEsfOutlineSideTwice = 1294, kEsfFoldMapOutsideMap = 1295,
};

// The keyword-given bytes of the parse state: the action byte
// (ImportWork::actionByte) and action bytes 1 to 4 (ImportWork::actionBytes[0..3]).
// The actions set these bits while an entity's keywords are read; the
// end-of-entity step reads them. One bit can mean different keywords in
// different entities.
inline constexpr size_t kEsfActionByte1 = 0, kEsfActionByte2 = 1, kEsfActionByte3 = 2, kEsfActionByte4 = 3;
enum : uint8_t {
  // action byte: record parts and their items
  kEsfGivenRecordHelp = 0x01, kEsfGivenSubmitValue = 0x02, kEsfGivenUsage = 0x04, kEsfGivenItemKey = 0x08,
  // action byte 1: map fields, edits, data items, contents columns, items, records
  kEsfGivenJustify = 0x01, kEsfGivenSign = 0x02, kEsfGivenFillChar = 0x04, kEsfGivenRow = 0x08,
  kEsfGivenColumn = 0x10, kEsfGivenProtect = 0x20, kEsfGivenBytes = 0x40, kEsfGivenHexEdit = 0x80,
  kEsfGivenType = 0x01, kEsfGivenDecimals = 0x04, kEsfGivenEvenSql = 0x10, kEsfGivenTitle = 0x20,
  kEsfGivenAltSpec = 0x80,
  // action byte 2
  kEsfGivenSqlTable = 0x01, kEsfGivenJoinCon = 0x02, kEsfGivenRedefRec = 0x04, kEsfReported1174 = 0x08,
  kEsfGivenItemUsage = 0x10, kEsfGivenRecordUsage = 0x20, kEsfGivenSosi = 0x40, kEsfGivenDevices = 0x80,
  kEsfGivenItemUiProps = 0x80,
  // action byte 3: blocks of a record item
  kEsfHasInitial = 0x04, kEsfHasLinkParm = 0x08, kEsfHasLinkData = 0x10,
  // action byte 4: blocks and records of a record item
  kEsfHasUiMessages = 0x02, kEsfHasGenEdits = 0x04, kEsfHasNumEdits = 0x08, kEsfHasUiGenEdits = 0x10,
  kEsfHasEditHelp = 0x20, kEsfHasUiProperties = 0x40,
};

// Installs the action services (null: none).
void EsfSetActionServices(const EsfActionServices* services);

// The state of one action call, shared by both action procedures. An action
// asks for a message by setting the pending number and its inserts; the common
// exit issues it (tag two blanks), applies the error-state restore and unwinds
// the keyword when the parse flags ask for it.
struct EsfActionFrame {
  ProcedureContext* env = nullptr;
  MemberHeader* header = nullptr;
  EsfMemberBody* body = nullptr;
  ImportWork* work = nullptr;
  uint16_t code = 0;
  uint32_t pending = 0;        // low 16 bits: the message number
  uint8_t insertCount = 0;     // 1 or 2; any other count issues no inserts
  char insert1[14];
  uint8_t insert1Length = 0;
  char insert2[9];
  uint8_t insert2Length = 0;
  char tag[2] = {' ', ' '};
  uint8_t restore = 0;         // bit 0: put parse flags bit 0 back to bit 1

  // Sets the pending message; inserts are cut to 14 and 9 characters.
  void message(uint16_t number, const char* text1 = nullptr, uint16_t length1 = 0, const char* text2 = nullptr,
               uint16_t length2 = 0);
  // The pending message does not count as an error of the member.
  void keepErrorState();
};

// An action body. It ends by returning; the common exit follows.
typedef void (*EsfActionBody)(EsfActionFrame& frame);

inline constexpr uint16_t kEsfLastActionCode = 912;
inline constexpr uint16_t kEsfFirstA2Code = 358;

// The body of an action code: one set by EsfSetActionBody, else the built-in
// one, else null (the code goes straight to the common exit).
EsfActionBody EsfActionBodyOf(uint16_t code);
// Sets the body of a code (0 to 912) in place of the built-in one; null puts
// the built-in one back. Test programs and stand-in drivers use it.
void EsfSetActionBody(uint16_t code, EsfActionBody body);
// Called at the start of every action call (null: none).
typedef void (*EsfActionTrace)(void* data, uint16_t code);
void EsfSetActionTrace(EsfActionTrace trace, void* data);
// Moves *link along the chain whose links hold the next link in their first
// word, to the chain's last link (a null *link stays null). Returns 0. The one
// walk to a chain's end: every append of the import goes through it.
uint32_t QYWPEFA1_FindChainEnd(void** link);
// A body that does nothing: the empty actions.
void EsfEmptyAction(EsfActionFrame& frame);
// The keyword unwind of the common exit: pops the top entries down to and
// including the last "=", never entry 1; the syntax message becomes 1288.
void EsfKeywordUnwind(ProcedureContext* env);
// Chooses the record and line of a message about a token of `line`: the current
// record when the line is not below the current one, else the previous record.
// Stores both in the parse state.
const char* EsfLocateMessage(ProcedureContext* env, uint32_t line, uint32_t* messageLine);

// The process-logic step the ends of processes and statement groups hand their
// statement texts to: mode (0 a process, 1 an EXECUTE process or a statement
// group), then in and out each text, its length and its prepared size (0 when
// the text was not replaced), the referenced-program list, the three
// parse-result words (statement trees, second result word, the trees' arena)
// and two flag bytes. Answers a severity 0 to 20.
struct EsfLogicTexts {
  char* first = nullptr;
  uint32_t firstLength = 0;
  uint32_t firstPrepared = 0;
  char* second = nullptr;
  uint32_t secondLength = 0;
  uint32_t secondPrepared = 0;
  void* programs = nullptr;   // first FunExtra of the list
  void* trees = nullptr;
  uint32_t resultWord = 0;
  void* arena = nullptr;      // ArenaBlock
  uint8_t flags[2] = {0, 0};
};
typedef uint32_t (*EsfProcessLogicStep)(ProcedureContext* env, uint8_t mode, EsfLogicTexts* texts);
// Binds the step (the library's own at first; null: one that answers 0 and
// changes nothing).
void EsfSetProcessLogicStep(EsfProcessLogicStep step);

// The item check the ends of table columns and contents items hand an item's
// type, length and decimals to. It writes the length in characters or digits
// and answers 0 (no message), 8 (it issued messages) or 20 (no memory).
#pragma pack(push, 1)
struct EsfItemCheckBlock {
  uint8_t type = 0;
  uint8_t flags = 0;       // 0x80 a filler ("*" name), 0x10 table limits and lined messages
  uint16_t bytes = 0;
  uint16_t length = 0;     // written by the check
  uint8_t decimals = 0;
  uint8_t pad = 0;
  uint32_t line = 0;
};
#pragma pack(pop)
static_assert(sizeof(EsfItemCheckBlock) == 12);
inline constexpr uint8_t kEsfItemFiller = 0x80, kEsfItemTableLimits = 0x10;
typedef uint32_t (*EsfItemCheck)(ProcedureContext* env, EsfItemCheckBlock* block);
// Binds the check (the library's own at first; null: one that answers 0 and
// gives the length BYTES).
void EsfSetItemCheck(EsfItemCheck check);

extern "C" {
// The semantic actions: code is the production number (below 358 for the
// first, from 358 on for the second). Each answers the number of the message
// its action left pending, or 0.
uint32_t QYWPEFA1(ProcedureContext* env, MemberHeader* header, EsfMemberBody* body, uint32_t code);
uint32_t QYWPEFA2(ProcedureContext* env, MemberHeader* header, EsfMemberBody* body, uint32_t code);
}
