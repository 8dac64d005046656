// The import's front door: the six entry points of an exchange import into a
// member file, the two built-in exits, the import main's frame (VALPE00) and the
// member store (VALPEWRT). Part of zvqcmn40; reached through zvqcmn40.h.
//
// The member file is a sequence of records, each a 64-byte MemberHeader
// followed by exactly its body length of body bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "exchange_import.h"

#pragma pack(push, 1)
struct MemberHeader {
  uint32_t bodyLength;
  uint32_t type;
  uint16_t month;
  uint16_t day;
  uint16_t year;
  uint16_t hour;
  uint16_t minute;
  uint16_t second;
  char name[32];
  char nameEnd;
  char secondaryName[8];
  char secondaryEnd;
  uint8_t flags;      // bit 0: the part gave a TIME
  char scriptText;    // kind 0x400000: '1' a gathered script text, else '0'
};
#pragma pack(pop)
static_assert(sizeof(MemberHeader) == 64 && offsetof(MemberHeader, name) == 20 &&
              offsetof(MemberHeader, secondaryName) == 53 && offsetof(MemberHeader, flags) == 62);

inline constexpr uint32_t kEsfOutputNameMax = 263;
inline constexpr uint32_t kEsfInsertTextMax = 45;

// One import (zero-filled from CmnMalloc). The message area is the import's
// 76-byte return area; its insert links into its own text.
struct EsfControlBlock {
  FILE* input;
  FILE* output;
  ArenaBlock* parseMemory;
  MessageRecord* messageList;
  EsfMemberListEntry* memberList;
  uint32_t memberCount;
  ParseResult messageArea;
  uint8_t reserved[16];
  char outputName[kEsfOutputNameMax + 1];
};

// What the member state's part points at for a part of kind 0x400000: the text
// the parser gathered.
struct EsfGatheredText {
  char* text;
  uint32_t length;
};

// Results of an import run and of the front.
enum : uint32_t {
  kEsfRunClean = 0, kEsfRunWarnings = 4, kEsfRunErrors = 8, kEsfRunRefused = 12, kEsfRunStopped = 20,
  kEsfFrontNoMemory = 102, kEsfCannotOpen = 1299,
};

// The parse step of an import run: reads the records after the header and
// stores each finished part through VALPEWRT; answers the run code (0 to 20).
typedef uint32_t (*EsfParseStep)(ProcedureContext* env, ValStream* input, MemberHeader* header);
// Binds the parse step (null: the built-in step, which accepts only blank
// records after the header). Returns the previous one.
EsfParseStep EsfSetParseStep(EsfParseStep step);
// The in-memory import of CmnEsfParseString for a caller that takes the
// member file as it is written: `text` (`length` bytes, read in place) behind
// the import's header line, the members written to `memberFile`, which the
// caller opened and closes. Answers the run code; the control block as
// CmnEsfParseString gives it (free it with CmnEsfParseFree).
uint32_t EsfParseTextTo(const char* text, size_t length, FILE* memberFile, EsfControlBlock** blockOut);

extern "C" {

uint32_t CmnEsfParseInit(EsfControlBlock** blockOut, const char* inputName, const char* inputMode,
                         const char* outputName, const char* outputMode);
uint32_t CmnEsfParseWork(EsfControlBlock* block);
uint32_t CmnEsfParse(EsfControlBlock** blockOut, const char* inputName, const char* outputName);
uint32_t CmnEsfParseFree(EsfControlBlock** block);
uint32_t CmnEsfParseString(const char* text, char** bufferOut, uint32_t* lengthOut, EsfControlBlock** blockOut);
uint32_t CmnEsfParseStringFree(char** buffer, EsfControlBlock** block);

// Save exit: (control block, MemberHeader*, body, driver work) -> 0, or 2 after
// a short write. Message exit: (context, character, word, word, message
// buffer, uint32_t* length out) -> 0.
uint32_t UtlSaveMbrUserExit(void* context, ...);
uint32_t UtlBuildMsgUserExit(void* context, ...);

// The import main: 0, 4, 8, 12 or 20; the message area explains a 20.
uint32_t VALPE00(FILE* input, NlsVars* nls, ContextExit messageExit, uintptr_t messageExitWord,
                 ContextExit saveExit, void* exitsContext, ArenaBlock** parseMemoryOut,
                 MessageRecord** messageListOut, ParseResult* messageAreaOut, EsfMemberListEntry** memberListOut,
                 uint32_t option);
// Stores the run's finished part (the expanded part in the run's member state,
// or a gathered script text for kind 0x400000) through the save exit: 0, 12
// after the exit answered 2, 20 when the part cannot be put (102 in the area).
uint32_t VALPEWRT(ProcedureContext* env, void* driverWork, MemberHeader* header);

}  // extern "C"
