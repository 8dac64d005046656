// Shared inside KTWCOMM: the CPI-C wrappers, the conversation machine and the
// failure reply.
#pragma once

#include <cstdint>

#include "KTWCOMM.h"

namespace ktwcomm {

inline constexpr uint16_t kOk = 0;
inline constexpr uint16_t kWarning = 4;
inline constexpr uint16_t kSevere = 16;
inline constexpr uint16_t kRpyConversation = 0xF207;

// Conversation states.
inline constexpr uint8_t kConvAllocating = 1;
inline constexpr uint8_t kConvSend = 2;
inline constexpr uint8_t kConvReceive = 3;
inline constexpr uint8_t kConvReset = 4;

// Entry statuses.
inline constexpr uint32_t kStatusSent = 0;
inline constexpr uint32_t kStatusDataReceived = 2;
inline constexpr uint32_t kStatusNoData = 4;
inline constexpr uint32_t kStatusPartnerError = 6;
inline constexpr uint32_t kStatusAbend = 16;
inline constexpr uint32_t kStatusTerminated = 20;
inline constexpr uint32_t kStatusDeallocated = 22;
inline constexpr uint32_t kStatusFailed = 24;

// Termination and failure reasons used by name.
inline constexpr uint32_t kTermAlreadyAllocated = 2;
inline constexpr uint32_t kTermNoStorage = 3;
inline constexpr uint32_t kTermExchangeBuffers = 7;
inline constexpr uint32_t kTermStateRange = 8;
inline constexpr uint32_t kTermEventRange = 9;
inline constexpr uint32_t kTermTable = 10;
inline constexpr uint32_t kTermRequestType = 11;
inline constexpr uint32_t kTermRequestNotReleased = 12;
inline constexpr uint32_t kTermExcsatNotSent = 25;
inline constexpr uint32_t kTermExcsatNoReply = 26;
inline constexpr uint32_t kTermExcsatFormat = 27;
inline constexpr uint32_t kTermFraming = 28;
inline constexpr uint32_t kReasonDefault = 5;
inline constexpr uint32_t kReasonFraming = 11;

// Wrapper results beyond the severities.
inline constexpr uint16_t kWrapDeallocated = 7;
inline constexpr uint16_t kWrapWrongState = 15;
// CallReceive: data (still receiving) or the send right came.
inline constexpr uint16_t kReceiveMore = 0;
inline constexpr uint16_t kReceiveTurn = 1;

uint16_t CallSend(ACLE* c, const unsigned char* buffer, uint32_t length);
uint16_t CallSendError(ACLE* c);
uint16_t CallReceive(ACLE* c, unsigned char* buffer, uint32_t size);
uint16_t CallDeallocate(ACLE* c);
void CallCleanup();

// One step of the conversation's machine.
void ConvStateMachine(ACLE* c);
// Queues a request on the conversation; false when no storage was left.
bool QueueRequest(ACLE* c, TCLE* entry, uint8_t type, unsigned char* buffer, uint32_t length);
// Builds the machine block when the conversation has none; false without storage.
bool EnsureMachine(ACLE* c, TCLE* entry);

// Marks the conversation failed and queues 0xF207 with its failure reason.
uint16_t ReportConvFailure(ACLE* c);
uint16_t FreeACLE(ACLE* c, KtwCommTask* task);

// KTWMAIN's exports, bound by name (KTWMAIN links this library).
uint16_t Abend(const char* moduleId);
uint16_t Xlate(TILE* task, const uint8_t* text, uint32_t length, uint8_t** output,
               const uint8_t* outputEnd, int direction);

inline uint16_t larger(uint16_t a, uint16_t b) { return a > b ? a : b; }

}  // namespace ktwcomm
