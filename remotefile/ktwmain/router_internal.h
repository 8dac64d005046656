// The request router's shared pieces: the argument block, the send buffer of
// a request, the parameter writers and the executors.
#pragma once

#include <cstdint>

#include "KTWCOMM.h"
#include "ktwmain_blocks.h"
#include "recio.h"

namespace ktwmain {

inline constexpr uint32_t kFunctionCodes = 49;
inline constexpr uint32_t kWarning = 4;

// Reply code points the router queues itself.
inline constexpr uint16_t kRpyAbendCode = 0x1254;
inline constexpr uint16_t kRpyBadValue = 0x1252;
inline constexpr uint16_t kRpyBadOptions = 0xF205;
inline constexpr uint16_t kRpyArgument = 0xF212;
inline constexpr uint16_t kRpyTooLong = 0xF211;
inline constexpr uint16_t kRpyNoRoom = 0xF210;
inline constexpr uint16_t kRpyNoTarget = 0xF207;
inline constexpr uint16_t kRpyNoFile = 0x1257;

// Word n of the argument block (1-based, as the calls list them).
inline RecioWord word(const RecioWord* words, int n) { return words[n - 1]; }
inline uint32_t number(const RecioWord* words, int n) {
  return static_cast<uint32_t>(word(words, n));
}
template <typename T>
T* pointer(const RecioWord* words, int n) {
  return reinterpret_cast<T*>(word(words, n));
}

// The larger of two results, as every step keeps it.
inline uint32_t worst(uint32_t a, uint32_t b) { return a > b ? a : b; }
// A queuing result of 0 stands for the failure's own severity.
inline uint32_t queued(uint16_t result, uint32_t severity) {
  return result > severity ? result : severity;
}

bool isPathCode(uint32_t code);

// Validators (the function code's checks before anything is looked up).
using Validator = uint32_t (*)(const RecioWord* words);
Validator validatorOf(uint32_t code);
uint32_t AbendBadCode(const RecioWord* words);

// Executors: build and send the request of the task's current open file.
using Executor = uint32_t (*)(TILE* task, RecioWord* words);
Executor executorOf(uint32_t code);
Executor pathExecutorOf(uint32_t code);
// The request naming the file is written at the send buffer's start
// (`requestLength` bytes); the records of the first batch follow.
uint32_t ExecuteLoadFileFirst(TILE* task, RecioWord* words, uint16_t requestLength);
uint8_t* taskSendBuffer(TILE* task, uint32_t* size);

// File maps and record conversion.
int MatchFilePattern(const char* pattern, const char* name);
uint32_t ComputeXlateFactor(TILE* task, FMLE* map);
uint32_t SelectFileMap(TILE* task, OFLE* f);
uint32_t ReleaseFileMap(OFLE* f);
// Converts one record's data through the file's map (copied without one).
uint32_t ExchangeRecord(OFLE* f, const uint8_t* data, uint32_t length, uint8_t* out, uint32_t room,
                        bool toHost, uint32_t* written);
// Converts a key's data as ExchangeRecord does a record's; a file whose map
// lost its conversion gets reply 0x1254 and result 8.
uint32_t ConvertKey(OFLE* f, const uint8_t* data, uint32_t length, uint8_t* out, uint32_t room,
                    bool toHost, uint32_t* written);
// Key field lengths and offsets in the host's form (toHost) or the caller's:
// field `index` of `count`, or `count` caller-form elements of 16 bytes in
// place. A plan map's key list must name each field as given (else reply
// 0xF203 and result 8).
uint32_t ScaleKeyField(const OFLE* f, bool toHost, uint32_t index, uint32_t count, uint16_t* length,
                       uint32_t* offset);
uint32_t ScaleKeyFields(const OFLE* f, uint8_t* elements, uint32_t count, bool toHost);
// The record length on the wire (a plan map takes only records of its view
// length: else reply 0x1252 and result 8), and the caller-form room a
// received record or key of this object length needs.
uint32_t WireLength(const OFLE* f, uint32_t length, uint32_t* wire);
uint32_t CallerRoom(const OFLE* f, uint32_t objectLength, bool key = false);

// File attributes by name.
uint16_t AttributeCodeOfName(const char* name, uint32_t length);
const char* AttributeNameOfCode(uint16_t codePoint);
// Parameter 0x1102 from the descriptor's request list, at *position (not
// past end); *position moves past it.
uint32_t WriteAttributeList(RecioAttributeDescriptor* d, uint8_t** position, const uint8_t* end);
// The descriptor's attribute values as parameters; form 0 create, 1 set.
uint32_t WriteAttributeValues(TILE* task, RecioAttributeDescriptor* d, uint8_t** position,
                              const uint8_t* end, int form);
// Host text into the local code page (FldXlate, or a stand-in when fuzzing).
using AttributeText = uint32_t (*)(TILE* task, const uint8_t* text, uint32_t length,
                                   uint8_t** output, const uint8_t* outputEnd);
uint32_t HostText(TILE* task, const uint8_t* text, uint32_t length, uint8_t** output,
                  const uint8_t* outputEnd);
// The value of an attribute reply object 0x1424 (n bytes, 0 for an empty
// reply) laid out in the descriptor's output list.
uint32_t DecodeAttributeBytes(TILE* task, const uint8_t* data, uint32_t n,
                              const RecioAttributeDescriptor* d, const AttributeText& text);

// Reads and decodes the server's answer to the request just sent.
uint32_t ReceiveReplies(TILE* task, uint32_t code, RecioWord* words);

}  // namespace ktwmain
