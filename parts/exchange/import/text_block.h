// The text-block scanner and the condition line join of the exchange import.
// Part of zvqcmn40; reached through zvqcmn40.h (by way of exchange_import.h).
#pragma once

#include <cstdint>

#include "partmem.h"

struct ProcedureContext;
struct ValStream;

#pragma pack(push, 1)
// The records one logical line of a gathered text came from, when more than one.
// A list in ascending record order, in the part's arena.
struct TextLineSpan {
  uint32_t record;
  uint32_t count;
  Link32<TextLineSpan> next;
};
#pragma pack(pop)
static_assert(sizeof(TextLineSpan) == 12);

// Results of qywpefss.
enum : uint32_t { kTextBlockClean = 0, kTextBlockWarned = 1, kTextBlockSevere = 2, kTextBlockInputEnded = 3 };
// Messages of the text-block scanner beyond those of the record reader.
enum : uint16_t { kEsfTextLineTooLong = 2023 };
// QYWINT8C results.
enum : uint32_t { kConditionJoinDone = 0, kConditionJoinNoMemory = 20 };

extern "C" {

// Gathers the text between a start tag and its end tag. `record` is the 2000-byte
// work buffer holding the start-tag record, `*position` the index just after the
// tag, `*recordNumber` the start-tag record's number. `text`/`textLength` (may be
// null) take the text; a text already there is continued. `spans` is the link of
// the span list head, `lastLine` the number of the record that ended the last
// logical line. On return the buffer holds the end-tag record and *position is 0.
uint32_t qywpefss(ProcedureContext* env, ValStream* file, char* record, uint16_t* position, uint32_t* recordNumber,
                  const char* endTag, const char* level, Link32<char>* text, uint32_t* textLength,
                  uint32_t* firstRecord, uint32_t* spans, uint32_t* lastLine);

// Joins IF/WHILE conditions continued by AND/OR lines across a ";". `text` and
// `*textLength` (NUL included) are replaced on success; the old text stays the
// caller's. `spans` is the link of the span list head.
void QYWINT8C(char** text, uint32_t* textLength, uint32_t mapMode, uint32_t* spans, uint32_t firstRecord,
              ProcedureContext* env, uint32_t* returnCode);

}  // extern "C"
