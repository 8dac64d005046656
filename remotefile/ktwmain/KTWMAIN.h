// KTWMAIN: the DDM request router's library. Besides the router it exports two
// services that the conversation layer imports: KTW_Abend, which reports an
// internal consistency failure, and FldXlate, which converts text between the
// process's local code page and the host's CCSID 500.
#pragma once

#include <stdint.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct KtwTaskEntry TILE;

// Directions of FldXlate.
#define KTW_FROM_HOST 0
#define KTW_TO_HOST 1

// Runs one record-level call (function code 0-48, the call's argument words)
// to completion; the largest severity met, every failure queued as a reply.
uint32_t DDMRouter(uint32_t functionCode, uintptr_t* words);

// Queues reply 0x1254 (SVRCOD 16, DTALCKST, CSRPOSST, RECCNT, and the module id
// as the server diagnostic); the queuing result when above 4, else 16.
uint32_t KTW_Abend(const char* moduleId);

// Converts `length` bytes of text into *output (not past outputEnd) and moves
// *output past them. 0; 16 with reply 0xF210 when the output has no room, or
// with reply 0xF203 when the conversion fails.
uint32_t FldXlate(TILE* task, const uint8_t* text, uint32_t length, uint8_t** output,
                  const uint8_t* outputEnd, int direction);

#ifdef __cplusplus
}
#endif
