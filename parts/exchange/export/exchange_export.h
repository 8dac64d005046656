// The exchange-format export: entry points, line primitives, encoders, the
// shared block writers and the writers of each part kind. Part of zvqcmn40;
// reached through zvqcmn40.h.
//
// The writers read a part in its flat (stored) form: they expand it with the
// codec's Get, which checks every offset and length first, and walk the expanded
// records. Every line ends with CR LF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct MemberDescriptor;

// Results of the export.
enum : uint32_t {
  kEsfOk = 0,
  kEsfExportDamaged = 20,     // the flat member does not hold what it claims; nothing written
  kEsfExportNoMemory = 102,
  kEsfLineEndFailed = 112,
  kEsfWriteFailed = 1281,
  kEsfOpenFailed = 1299,
};

inline constexpr uint32_t kEsfFirstSequence = 100;
inline constexpr uint32_t kEsfSequenceStep = 100;
inline constexpr uint32_t kEsfContinueWidth = 71;
inline constexpr uint32_t kEsfPrologWidth = 60;
inline constexpr uint32_t kEsfPendingBytes = 2261;

// Flags of the text encoder.
enum : uint32_t { kEsfQuote = 0x1, kEsfStatementMode = 0x10, kEsfDoubleApostrophes = 0x100 };

// Where a failing primitive reports: the code (1281) and the stdio code (112).
struct EsfFailureBlock {
  uint32_t code;
  uint8_t resumePoint[44];
  uint32_t stdioCode;
};
static_assert(sizeof(EsfFailureBlock) == 52 && offsetof(EsfFailureBlock, stdioCode) == 48);

// The caller's request to CmnExportPart.
struct EsfExportRequest {
  const char* fileName;
  const char* memberName;
  uint32_t type;
  void* member;            // the flat form of the part
  uint32_t callMode;       // 1 opens the file and writes the header
  uint32_t closingMode;
  FILE* stream;
  uint32_t counter;
  uint32_t itemPosition;   // out
  uint32_t itemLength;     // out
  char memberDate[10];
  char memberTime[8];
  char append;             // '1': open for appending
  char numbering;          // bit 0: numbered keyword records
};

// One export call's writer (zero-filled when created).
struct EsfWriter {
  FILE* stream;
  uint32_t counter;
  char pending[kEsfPendingBytes];
  char memberName[33];
  uint16_t result;
  EsfFailureBlock failure;
  char memberDate[11];
  char memberTime[9];
  char headerTime[9];
  char headerDate[9];
  MemberDescriptor* descriptor;
  uint32_t itemStart;
  uint32_t itemEnd;
  uint8_t flags;           // kEsfWriterOpenFailed, kEsfWriterNumbered, kEsfWriterAppend
  // The expanded part the kind writers walk (null: expanded from the
  // descriptor's member when the writer runs), and a line end that failed.
  void* expanded;
  uint32_t expandedType;
  const void* flat;
  uint8_t lineEndFailed;
};
enum : uint8_t { kEsfWriterOpenFailed = 0x02, kEsfWriterNumbered = 0x10, kEsfWriterAppend = 0x20 };

extern "C" {

// Keyword and tag case of every writer: upper case when non-zero.
extern int esfUpper;

uint32_t CmnExportPart(EsfExportRequest* request);
uint32_t CmnExportPartString(const char* memberName, uint32_t type, const char* memberDate, const char* memberTime,
                             void* member, char** textOut, uint32_t* lengthOut);
uint32_t CmnExportPartStringFree(char** text);
uint32_t UtlOpenExportFile(EsfExportRequest* request, EsfWriter* writer);
uint32_t UtlExportMembers(EsfExportRequest* request, EsfWriter* writer);
uint32_t UtlExportMbrByType(uint32_t type, EsfWriter* writer);

// Line primitives.
uint32_t UtlPrintChar(FILE* stream, const char* text);
uint32_t UtlCarriageRet(FILE* stream);
uint32_t UtlLineFeed(FILE* stream);
uint32_t UtlNextLine(FILE* stream);
uint32_t UtlPrintLine(FILE* stream, const char* text, EsfFailureBlock* failure);
uint32_t UtlPrintEsfLine(FILE* stream, const char* text, char* pending, uint32_t* counter, uint32_t numbering,
                         EsfFailureBlock* failure);

// Encoders. `out` holds at least twice the input's length plus 3 bytes
// (UtlExpandUnicode: twice the column's bytes plus 3).
uint32_t UtlExpand2EsfLine(char* out, const char* text, uint32_t flags);
char* UtlSplitEsfLine(char* text, char* piece, uint32_t width);
char* UtlSplitEsfProl(char* text, char* piece, uint32_t width);
uint32_t UtlExpandUnicode(char* out, const char* bytes, uint32_t flags, const struct ContentsItem* column);
char* UtlExpandTimeStamp(char* out, uint32_t seconds);

// Shared blocks.
uint32_t ExportDescription(const char* description, EsfWriter* writer);
uint32_t ExportProlog(const char* prolog, EsfWriter* writer, uint32_t length);

// The kind writers.
uint32_t AppXpt(EsfWriter* writer);
uint32_t DteXpt(EsfWriter* writer);
uint32_t MapGroupXpt(EsfWriter* writer);
uint32_t MapXpt(EsfWriter* writer);
uint32_t PsbXpt(EsfWriter* writer);
uint32_t RcdXpt(EsfWriter* writer);
uint32_t TblXpt(EsfWriter* writer);
uint32_t OptXpt(EsfWriter* writer);
uint32_t LnkXpt(EsfWriter* writer);
uint32_t RscXpt(EsfWriter* writer);
uint32_t BndXpt(EsfWriter* writer);
uint32_t LedXpt(EsfWriter* writer);
uint32_t FunXpt(EsfWriter* writer);

// Splits "group map" into its two names (both empty without a blank).
void UtlSplitMapName(const char* memberName, char* groupOut, char* mapOut);

}  // extern "C"
