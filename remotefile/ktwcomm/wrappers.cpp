// The CPI-C call wrappers: each call's return code is looked up in the
// wrapper's table, which sets the conversation state, the failed and purging
// flags, the failure reason and the termination reason.
#include <cerrno>
#include <cstring>

#include "ktwcomm_internal.h"
#include "wcpic32.h"

namespace ktwcomm {

namespace {

// Conversation states start at 1, so 0 is free to mean no change.
constexpr uint8_t kKeepState = 0;
constexpr int kEndCodes = -1;

// One row maps a group of CPI-C return codes to what apply writes and the wrapper returns. Unused
// slots of codes are zero-filled, so a list must end with kEndCodes; without it, code 0 would
// match the row.
struct Outcome {
  int codes[10];         // ends at kEndCodes; an empty list is the "other" row
  uint8_t state;         // kKeepState: unchanged
  bool failed;
  bool purging;
  bool clearLength;      // receive: the received length becomes 0
  uint32_t reason;       // failure reason (0: unchanged)
  uint32_t termination;  // termination reason (0: none)
  uint16_t result;
};

#define E kEndCodes
// Example: code 22 moves to kConvReceive, sets purging and failure reason 10 and returns 4, which
// the machine treats as a partner error. The row with the empty list must stay last, since lookUp
// stops at it.
constexpr Outcome kSendTable[] = {
    {{0, E}, kConvSend, false, false, false, 0, 0, 0},
    {{22, 33, E}, kConvReceive, false, true, false, 10, 0, 4},
    {{17, 30, 31, E}, kConvReset, true, false, false, 9, 0, 7},
    {{3, 8, 20, 26, 27, E}, kConvReset, true, false, false, 3, 0, 8},
    {{6, E}, kConvReset, true, false, false, 19, 0, 8},
    {{9, 10, 11, E}, kConvReset, true, false, false, 20, 0, 8},
    {{24, E}, kConvReset, true, false, false, 5, 13, 16},
    {{25, E}, kKeepState, true, false, false, 5, 14, 16},
    {{E}, kKeepState, true, false, false, 5, 15, 16},
};

// Differs from kSendTable in taking code 18 as a deallocation, in its termination reasons and in
// failure reason 11 for unlisted codes.
constexpr Outcome kSendErrorTable[] = {
    {{0, E}, kConvSend, false, false, false, 0, 0, 0},
    {{22, 33, E}, kConvReceive, false, true, false, 10, 0, 4},
    {{17, 18, 30, 31, E}, kConvReset, true, false, false, 9, 0, 7},
    {{3, 8, 20, 26, 27, E}, kConvReset, true, false, false, 3, 0, 8},
    {{6, E}, kConvReset, true, false, false, 19, 0, 8},
    {{9, 10, 11, E}, kConvReset, true, false, false, 20, 0, 8},
    {{24, E}, kConvReset, true, false, false, 5, 19, 16},
    {{25, E}, kKeepState, true, false, false, 5, 20, 16},
    {{E}, kKeepState, true, false, false, 11, 21, 16},
};

// Code 0 is decided by the status received (see CallReceive).
constexpr Outcome kReceiveTable[] = {
    {{21, 22, 23, 32, 33, 34, E}, kConvReceive, false, true, true, 10, 0, 4},
    {{17, 18, 30, 31, E}, kConvReset, true, false, true, 9, 0, 7},
    {{3, 8, 20, 26, 27, 28, E}, kConvReset, true, false, true, 3, 0, 8},
    {{6, E}, kConvReset, true, false, false, 19, 0, 8},
    {{9, 10, 11, E}, kConvReset, true, false, false, 20, 0, 8},
    {{24, E}, kKeepState, true, false, false, 5, 16, 16},
    {{25, E}, kKeepState, true, false, false, 5, 17, 16},
    {{E}, kKeepState, true, false, false, 11, 18, 16},
};

// Success leads to kConvAllocating. An unlisted code goes to the same state, but with failed set.
constexpr Outcome kDeallocTable[] = {
    {{0, E}, kConvAllocating, false, false, false, 0, 0, 0},
    {{3, 8, 17, 20, 26, 27, 30, 31, E}, kConvReset, true, false, false, 3, 0, 8},
    {{6, E}, kConvReset, true, false, false, 19, 0, 8},
    {{9, 10, 11, E}, kConvReset, true, false, false, 20, 0, 8},
    {{22, E}, kConvReceive, false, false, false, 10, 0, 4},
    {{24, E}, kKeepState, true, false, false, 5, 22, 16},
    {{25, E}, kKeepState, true, false, false, 5, 23, 16},
    {{E}, kConvAllocating, true, false, false, 11, 0, 16},
};
#undef E

template <std::size_t N>
const Outcome& lookUp(const Outcome (&table)[N], int code) {
  for (const Outcome& row : table) {
    if (row.codes[0] == kEndCodes) return row;
    for (int c : row.codes) {
      if (c == kEndCodes) break;
      if (c == code) return row;
    }
  }
  // Not reached with the tables above, which end in an empty list; it gives the function a return
  // on its last path.
  return table[N - 1];
}

// Zero and false mean "leave alone": a success row does not clear failed, purging or an earlier
// failure reason.
uint16_t apply(ACLE* c, const Outcome& row) {
  if (row.state != kKeepState) c->state = row.state;
  if (row.failed) c->failed = 1;
  if (row.purging) c->purging = 1;
  if (row.reason != 0) c->failureReason = row.reason;
  if (row.termination != 0) c->terminationReason = row.termination;
  if (row.clearLength) c->receivedLength = 0;
  return row.result;
}

// The conversation id goes through one parameter area per library, as the
// CPI-C calls expect their arguments in storage of the caller's.
struct Parameters {
  unsigned char conversationId[WCPIC_CONVERSATION_ID_LENGTH];
  CM_INT32 rc;
  CM_INT32 requestToSend;
};

// The area is shared by the wrappers and reset on each call, so results must be read before the
// next call to this function.
Parameters& parameters(const ACLE* c) {
  static Parameters p;
  std::memcpy(p.conversationId, c->conversationId, sizeof p.conversationId);
  p.rc = 0;
  p.requestToSend = 0;
  return p;
}

// Runs right after the CPI-C call, before other code can change errno. The first nonzero
// requestToSend is kept; later ones do not replace it.
void remember(ACLE* c, const Parameters& p) {
  c->lastReturnCode = static_cast<uint16_t>(p.rc);
  c->lastErrno = static_cast<uint32_t>(errno);
  if (c->requestToSendReceived == 0 && p.requestToSend != 0)
    c->requestToSendReceived = static_cast<uint8_t>(p.requestToSend);
}

}  // namespace

// A wrong state returns 15 without a CPI-C call, which sendOutcome handles as a termination.
uint16_t CallSend(ACLE* c, const unsigned char* buffer, uint32_t length) {
  if (c->state != kConvSend) return kWrapWrongState;
  Parameters& p = parameters(c);
  CM_INT32 n = static_cast<CM_INT32>(length);
  cmsend(p.conversationId, buffer, &n, &p.requestToSend, &p.rc);
  remember(c, p);
  // What an earlier receive reported is spent once we send again.
  if (p.rc == CM_OK) c->statusWord = 0;
  return apply(c, lookUp(kSendTable, p.rc));
}

uint16_t CallSendError(ACLE* c) {
  if (c->state != kConvSend && c->state != kConvReceive) return kWrapWrongState;
  Parameters& p = parameters(c);
  cmserr(p.conversationId, &p.requestToSend, &p.rc);
  remember(c, p);
  if (p.rc == CM_OK) c->statusWord = 0;
  return apply(c, lookUp(kSendErrorTable, p.rc));
}

// A status word of exactly 1 is the send right with no data flag, so a further receive is refused.
uint16_t CallReceive(ACLE* c, unsigned char* buffer, uint32_t size) {
  if ((c->state != kConvSend && c->state != kConvReceive) || c->statusWord == 1)
    return kWrapWrongState;
  Parameters& p = parameters(c);
  CM_INT32 requested = static_cast<CM_INT32>(size), dataReceived = 0, received = 0, status = 0;
  cmrcv(p.conversationId, buffer, &requested, &dataReceived, &received, &status,
        &p.requestToSend, &p.rc);
  remember(c, p);
  constexpr uint16_t kDataFlag[] = {0, 0x100, 0x200, 0x400};
  // Example: dataReceived 1 with status 1 gives 0x101. ReceiveAction reports the data, and the
  // next receive finds bit 0 set and hands over the turn without a call. Values out of range count
  // as 0.
  c->statusWord = static_cast<uint16_t>(
      (status >= 0 && status <= 4 ? status : 0) +
      (dataReceived >= 0 && dataReceived <= 3 ? kDataFlag[dataReceived] : 0));
  if (p.rc == CM_OK) {
    c->receivedLength = received < 0 ? 0 : static_cast<uint32_t>(received);
    // Keeps bufferBytes within the receive buffer, which readBytes relies on when it copies.
    if (c->receivedLength > size) c->receivedLength = size;
    if (status == 1) {
      c->state = kConvSend;
      return kReceiveTurn;
    }
    c->state = kConvReceive;
    return kReceiveMore;
  }
  return apply(c, lookUp(kReceiveTable, p.rc));
}

uint16_t CallDeallocate(ACLE* c) {
  if (c->state != kConvSend && c->state != kConvReceive) return kWrapWrongState;
  constexpr CM_INT32 kSyncLevel = 0, kAbend = 3;
  Parameters& p = parameters(c);
  // A normal deallocation needs the send right; while receiving, the conversation is ended
  // abnormally instead.
  CM_INT32 type = c->state == kConvSend ? kSyncLevel : kAbend;
  cmsdt(p.conversationId, &type, &p.rc);
  remember(c, p);
  if (p.rc == CM_PRODUCT_SPECIFIC_ERROR) {
    c->state = kConvReset;
    c->failed = 1;
    c->failureReason = 3;
    return 8;
  }
  if (p.rc == CM_PROGRAM_PARAMETER_CHECK) {
    c->failed = 1;
    c->failureReason = 5;
    c->terminationReason = 22;
    return kSevere;
  }
  if (p.rc != CM_OK) return kOk;
  // p and q are the same storage. This second call resets rc before cmdeal uses the area.
  Parameters& q = parameters(c);
  cmdeal(q.conversationId, &q.rc);
  remember(c, q);
  uint16_t result = apply(c, lookUp(kDeallocTable, q.rc));
  // Follows remember, so lastErrno holds the value read right after cmdeal.
  CallCleanup();
  return result;
}

void CallCleanup() { WinCPICCleanup(); }

}  // namespace ktwcomm
