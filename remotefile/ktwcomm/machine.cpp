// The conversation machine: every request becomes a send-request element that
// one machine step turns into CPI-C calls according to the machine's state.
#include <cstring>
#include <new>

#include "ktwcomm_internal.h"
#include "recio.h"

namespace ktwcomm {

namespace {

// The values index the rows of kNext and kAction, so their order must match both tables. kEvCount
// doubles as "no event".
enum Event : uint8_t { kEvSend = 0, kEvReceive = 1, kEvSendError = 2, kEvDeallocate = 3,
                       kEvCount = 4 };
constexpr uint16_t kStateCount = 6;
constexpr uint16_t kStateDeallocated = 5;

enum class Act : uint8_t { Send, SendErr, Recv, Dealloc, Next, Stop, Term };

// Row = event, column = state. 6 and 7 name no valid state.
constexpr uint8_t kNext[kEvCount][kStateCount] = {
    {3, 2, 0, 0, 1, 7},
    {4, 4, 1, 1, 7, 7},
    {2, 2, 7, 7, 0, 7},
    {5, 5, 6, 6, 6, 6},
};

// A step can read both tables twice, once for the request and once for its outcome. A send in
// state 0 runs Send and moves to 3; success comes back as kEvSend, whose Next in column 3 returns
// the state to 0. A partner error comes back as kEvReceive and ends in state 1.
constexpr Act kAction[kEvCount][kStateCount] = {
    {Act::Send, Act::SendErr, Act::Next, Act::Next, Act::Next, Act::Term},
    {Act::Recv, Act::Recv, Act::Next, Act::Next, Act::Term, Act::Term},
    {Act::SendErr, Act::SendErr, Act::Term, Act::Term, Act::Next, Act::Term},
    {Act::Dealloc, Act::Dealloc, Act::Stop, Act::Stop, Act::Stop, Act::Stop},
};

void release(ACLE* c, void* block) {
  if (block != nullptr) FreeMemory(c->poolId, block, RECIO_KEPT);
}

SRLE* current(ACLE* c) { return c->machine != nullptr ? c->machine->current : nullptr; }

void setStatus(ACLE* c, uint32_t status) {
  if (SRLE* r = current(c)) r->entry->status = status;
}

// Passes on the terminationReason already stored in the conversation. Trm_CM frees the machine and
// its current request, so neither may be touched after this returns.
uint8_t TerminateAction(ACLE* c) {
  Trm_CM(c, c->terminationReason);
  return kEvDeallocate;
}

// The wrapper result of a send or a send error as the next event.
uint8_t sendOutcome(ACLE* c, uint16_t result) {
  switch (result) {
    case 0: setStatus(c, kStatusSent); return kEvSend;
    case 4: setStatus(c, kStatusPartnerError); return kEvReceive;
    case kWrapDeallocated: setStatus(c, kStatusDeallocated); return kEvDeallocate;
    case 8: setStatus(c, kStatusFailed); return kEvDeallocate;
    // The status is written first, because TerminateAction frees the request through which
    // setStatus finds the entry.
    default: setStatus(c, kStatusTerminated); return TerminateAction(c);
  }
}

uint8_t SendAction(ACLE* c) {
  SRLE* r = current(c);
  return sendOutcome(c, CallSend(c, r->buffer, r->length));
}

uint8_t SendErrorAction(ACLE* c) { return sendOutcome(c, CallSendError(c)); }

uint8_t ReceiveAction(ACLE* c) {
  SRLE* r = current(c);
  TCLE* e = r->entry;
  uint16_t result;
  if (c->statusWord & 1) {
    // The send right came with the last data: nothing to wait for.
    c->statusWord = 1;
    c->receivedLength = 0;
    e->bufferBytes = 0;
    result = kReceiveTurn;
  } else {
    result = CallReceive(c, r->buffer, r->length);
    e->bufferBytes = c->receivedLength;
  }
  switch (result) {
    case kReceiveMore:
    case kReceiveTurn:
      e->status = (c->statusWord & 0x100) != 0 ? kStatusDataReceived : kStatusNoData;
      // The event here picks a transition rather than naming a request: from state 4, kEvSend
      // leads to 1 (still receiving) and kEvSendError to 0 (free to send).
      return result == kReceiveMore ? kEvSend : kEvSendError;
    case 4: e->status = kStatusPartnerError; return kEvSend;
    case 8: e->status = kStatusFailed; return kEvDeallocate;
    default: e->status = kStatusTerminated; return TerminateAction(c);
  }
}

uint8_t DeallocateAction(ACLE* c) {
  CallDeallocate(c);
  return kEvDeallocate;
}

uint8_t run(ACLE* c, Act a) {
  switch (a) {
    case Act::Send: return SendAction(c);
    case Act::SendErr: return SendErrorAction(c);
    case Act::Recv: return ReceiveAction(c);
    case Act::Dealloc: return DeallocateAction(c);
    case Act::Term: return TerminateAction(c);
    case Act::Next:
    case Act::Stop: break;
  }
  return kEvCount;
}

bool TakePendingRequest(ACLE* c) {
  MACH* m = c->machine;
  SRLE* taken = c->pending;
  // The old request is freed before the new one is unlinked, so a failed free leaves the queue as
  // it was.
  if (m->current != nullptr && FreeMemory(c->poolId, m->current, RECIO_KEPT) != 0) return false;
  c->pending = taken->next;
  taken->next = nullptr;
  m->current = taken;
  m->entry = taken->entry;
  return true;
}

uint8_t NextEvent(ACLE* c) {
  MACH* m = c->machine;
  // With an empty queue the current request is run again. With neither, kEvCount makes
  // ConvStateMachine end the conversation with kTermEventRange.
  SRLE* r = c->pending != nullptr ? c->pending : m->current;
  if (r == nullptr) return kEvCount;
  r->entry->status = kStatusSent;
  r->entry->bufferBytes = r->type == KTW_SRLE_RECEIVE ? 0 : r->entry->bufferBytes;
  c->receivedLength = 0;
  c->lastReturnCode = 0;
  c->lastErrno = 0;
  uint8_t event;
  switch (r->type) {
    case KTW_SRLE_SEND:
      event = kEvSend;
      // In state 1 the data waits behind the send error the machine issues.
      if (m->state == 1) return event;
      break;
    case KTW_SRLE_RECEIVE: event = kEvReceive; break;
    case KTW_SRLE_SEND_ERROR: event = kEvSendError; break;
    case KTW_SRLE_DEALLOCATE: event = kEvDeallocate; break;
    default:
      if (r == c->pending) TakePendingRequest(c);
      c->terminationReason = kTermRequestType;
      TerminateAction(c);
      // The number itself is not used: TerminateAction has cleared c->machine, which
      // ConvStateMachine tests before it looks at the event.
      return kEvCount + 1;
  }
  if (r == c->pending) {
    if (!TakePendingRequest(c)) {
      c->terminationReason = kTermRequestNotReleased;
      TerminateAction(c);
      return kEvCount + 1;
    }
    if (c->terminationReason != 0) {
      // Row kEvDeallocate, column 5 is Stop, so a request taken after a termination reason was set
      // makes no CPI-C call.
      m->state = kStateDeallocated;
      return kEvDeallocate;
    }
  }
  return event;
}

void TerminateMachine(ACLE* c) {
  c->state = kConvReset;
  c->failed = 1;
  c->allocated = 0;
  // A failure reason set earlier wins, such as kReasonFraming from framingFault. Otherwise
  // termination reason 3 gives 4, 12 gives 5 and 25 gives 11.
  if (c->failureReason == 0) {
    switch (c->terminationReason) {
      case 3: case 5: c->failureReason = 4; break;
      case 1: case 2: case 4: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
      case 13: case 14: case 16: case 17: case 19: case 20: case 22: case 23: case 24:
      case 27:
        c->failureReason = 5;
        break;
      default: c->failureReason = 11; break;
    }
  }
  MACH* m = c->machine;
  // An entry that already holds a more exact status, such as kStatusFailed, keeps it.
  if (m != nullptr && m->entry != nullptr && m->entry->status == kStatusSent)
    m->entry->status = kStatusTerminated;
  while (SRLE* r = c->pending) {
    c->pending = r->next;
    release(c, r);
  }
  for (TCLE* e = c->entries; e != nullptr; e = e->next) e->active = 0;
  if (m != nullptr) {
    release(c, m->current);
    release(c, m);
  }
  // Callers further up the stack test this pointer to learn that the machine was freed beneath
  // them.
  c->machine = nullptr;
}

}  // namespace

bool EnsureMachine(ACLE* c, TCLE* entry) {
  if (c->machine != nullptr) return true;
  void* area = GetMemory(&c->poolId, sizeof(MACH), RECIO_KEPT);
  if (area == nullptr) return false;
  MACH* m = new (area) MACH{};
  std::strncpy(m->eyeCatcher, "MACH", KTW_EYE_LENGTH);
  m->conversation = c;
  m->entry = entry;
  m->target = c->target;
  m->selector = c->selector;
  m->targetName = c->target != nullptr ? c->target->name : nullptr;
  if (entry != nullptr && entry->owner != nullptr) m->process = entry->owner->conversations;
  c->machine = m;
  return true;
}

// Appends at the tail, so requests are taken in the order they were queued. The buffer is not
// copied: it must stay valid until the machine has run the request.
bool QueueRequest(ACLE* c, TCLE* entry, uint8_t type, unsigned char* buffer, uint32_t length) {
  void* area = GetMemory(&c->poolId, sizeof(SRLE), RECIO_KEPT);
  if (area == nullptr) return false;
  SRLE* r = new (area) SRLE{};
  std::strncpy(r->eyeCatcher, "SRLE", KTW_EYE_LENGTH);
  r->entry = entry;
  r->type = type;
  r->buffer = buffer;
  r->length = length;
  SRLE** link = &c->pending;
  while (*link != nullptr) link = &(*link)->next;
  *link = r;
  return true;
}

// Runs one step: the request's event picks the action, and the action's result is fed back as a
// second event to settle the state. Callers read the outcome from the entry's status, since
// nothing is returned.
void ConvStateMachine(ACLE* c) {
  MACH* m = c->machine;
  if (m == nullptr) return;
  uint8_t e = NextEvent(c);
  if (c->machine == nullptr) return;
  uint16_t s = m->state;
  if (s >= kStateCount) {
    c->terminationReason = kTermStateRange;
    TerminateAction(c);
    return;
  }
  if (e >= kEvCount) {
    c->terminationReason = kTermEventRange;
    TerminateAction(c);
    return;
  }
  Act a = kAction[e][s];
  if (a == Act::Stop) return;
  if (a == Act::Term) c->terminationReason = kTermTable;
  // The state moves on before the action runs, because the action may free m.
  m->state = kNext[e][s];
  if (a == Act::Next) return;
  uint8_t e2 = run(c, a);
  if (c->machine == nullptr || e2 >= kEvCount) return;
  uint16_t s2 = m->state;
  if (s2 >= kStateCount) return;
  Act a2 = kAction[e2][s2];
  if (a2 == Act::Next) {
    m->state = kNext[e2][s2];
  } else if (a2 == Act::Term) {
    c->terminationReason = kTermTable;
    m->state = kNext[e2][s2];
    Act before = kAction[e2][s];
    run(c, before == Act::Next || before == Act::Stop ? Act::Term : before);
  }
}

// Accepts null, which reports reason 5. The result is at least kSevere, even when the message was
// queued without trouble.
uint16_t ReportConvFailure(ACLE* c) {
  uint32_t reason = kReasonDefault;
  if (c != nullptr) {
    c->failed = 1;
    if (c->failureReason != 0) reason = c->failureReason;
  }
  uint16_t queued = LogRpyMsg(kRpyConversation, Build_svrcod(kSevere), Build_srvdgn(1, reason));
  return larger(queued, kSevere);
}

}  // namespace ktwcomm

using namespace ktwcomm;

// Deallocates while the state still permits it; TerminateMachine then resets the state. It also
// works without a machine, and returns kOk whatever CallDeallocate reported.
extern "C" uint16_t Trm_CM(ACLE* conversation, uint32_t terminationReason) {
  if (conversation == nullptr) return kSevere;
  conversation->terminationReason = terminationReason;
  if (conversation->state == kConvSend || conversation->state == kConvReceive)
    CallDeallocate(conversation);
  TerminateMachine(conversation);
  return kOk;
}
