// Sending requests and reading the reply data stream.
#include <cstring>

#include "bytes.h"
#include "ktwcomm_internal.h"
#include "recio.h"

namespace ktwcomm {

namespace {

// Both kinds of length word count themselves: 0x0006 is a header with no data behind it, and a
// continuation word of 0x0002 is an empty segment.
constexpr std::size_t kDssHead = 6;
constexpr std::size_t kContinuationWord = 2;
constexpr uint16_t kContinuedBit = 0x8000;
constexpr uint8_t kChainedBit = 0x40;
constexpr std::size_t kFormatAt = 3;

bool usable(const ACLE* c) { return c != nullptr && c->allocated && !c->failed; }

// The task's entry on the conversation, found or created.
TCLE* taskEntry(ACLE* c, KtwCommTask* task, uint16_t* result) {
  *result = GetTCLE(c, task);
  if (*result != kOk) return nullptr;
  if (task->entry == nullptr) {
    *result = larger(Abend("Xmit"), kSevere);
    return nullptr;
  }
  return task->entry;
}

// Sets both directions, which lets unlink clear the pair from either side.
void link(TCLE* file, TCLE* carrier) {
  if (file == nullptr || file == carrier) return;
  file->carrier = carrier;
  carrier->carried = file;
}

void unlink(TCLE* e) {
  if (e->carried != nullptr) e->carried->carrier = nullptr;
  if (e->carrier != nullptr) e->carrier->carried = nullptr;
  e->carried = nullptr;
  e->carrier = nullptr;
}

// Refills the entry's receive buffer with one receive.
uint16_t CallCM4Rcv(TCLE* e) {
  ACLE* c = e->conversation;
  // The old bytes are given up before the receive; ReceiveAction sets bufferBytes again from what
  // arrived.
  e->readPosition = 0;
  e->bufferBytes = 0;
  if (!QueueRequest(c, e, KTW_SRLE_RECEIVE, e->receiveBuffer, e->receiveSize))
    return LogOutofMemory();
  ConvStateMachine(c);
  switch (e->status) {
    case kStatusDataReceived: e->partnerSending = 0; return kOk;
    case kStatusPartnerError: e->partnerSending = 1; return kOk;
    case kStatusNoData: e->partnerSending = 0; return kWarning;
    case kStatusAbend: return kOk;
    default: return ReportConvFailure(c);
  }
}

// Spans receives: for 6 bytes with 4 left in the buffer it copies 4, refills and copies 2. A null
// out consumes the bytes without copying. On failure, the bytes taken so far stay consumed.
uint16_t readBytes(TCLE* e, unsigned char* out, uint32_t count) {
  while (count > 0) {
    if (e->readPosition >= e->bufferBytes) {
      uint16_t rc = CallCM4Rcv(e);
      if (rc != kOk) return rc;
      // A receive that brought nothing cannot move the stream on.
      if (e->bufferBytes == 0) return kWarning;
    }
    uint32_t n = e->bufferBytes - e->readPosition;
    if (n > count) n = count;
    if (out != nullptr) {
      std::memcpy(out, e->receiveBuffer + e->readPosition, n);
      out += n;
    }
    e->readPosition += n;
    count -= n;
  }
  return kOk;
}

// A length word the reply cannot be trusted with ends the conversation.
uint16_t framingFault(TCLE* e) {
  ACLE* c = e->conversation;
  // Set before Trm_CM, because TerminateMachine fills in a reason of its own when it finds none.
  c->failureReason = kReasonFraming;
  Trm_CM(c, kTermFraming);
  return ReportConvFailure(c);
}

}  // namespace

}  // namespace ktwcomm

using namespace ktwcomm;

// A length of 0 asks for a receive into the entry's own buffer; another length sends the caller's
// buffer. A kOk from a receive can mean that no data came, so callers look at dataAvailable.
extern "C" uint16_t Xmit(TCLE* fileEntry, KtwCommTask* task, unsigned char* buffer,
                         uint32_t length) {
  if (task == nullptr) return kSevere;
  ACLE* c = fileEntry != nullptr ? fileEntry->conversation : task->conversation;
  if (!usable(c)) return ReportConvFailure(c);
  uint16_t rc = kOk;
  TCLE* e = taskEntry(c, task, &rc);
  if (e == nullptr) return rc;
  // While partnerSending is set nothing is queued, and the caller still gets kOk. Xmit_Error and
  // CallCM4Rcv can clear the flag.
  if (e->partnerSending) return kOk;
  link(fileEntry, e);
  bool receive = length == 0;
  bool queued = receive ? QueueRequest(c, e, KTW_SRLE_RECEIVE, e->receiveBuffer, e->receiveSize)
                        : QueueRequest(c, e, KTW_SRLE_SEND, buffer, length);
  if (!queued) return LogOutofMemory();
  if (receive) e->readPosition = 0;
  ConvStateMachine(c);
  switch (e->status) {
    case kStatusSent:
      // NextEvent presets this status, so a receive that still shows it got no answer and counts
      // as a failure.
      if (!receive) return kOk;
      break;
    case kStatusDataReceived:
      if (!receive) break;
      e->dataAvailable = 1;
      // A fresh reply starts at a DSS header, so framing state left from the previous reply is
      // dropped.
      e->needHeader = 1;
      e->readContinuation = 0;
      return kOk;
    case kStatusNoData:
      if (!receive) break;
      e->dataAvailable = 0;
      return kOk;
    case kStatusPartnerError:
      if (receive) {
        e->dataAvailable = 1;
        e->needHeader = 1;
        e->readContinuation = 0;
      } else {
        e->partnerSending = 1;
      }
      return kOk;
    case kStatusAbend:
      return larger(Abend("Xmit"), kSevere);
    default:
      break;
  }
  return ReportConvFailure(c);
}

// Unlike Xmit, this goes ahead while partnerSending is set, and a status outside the listed ones
// clears that flag.
extern "C" uint16_t Xmit_Error(TCLE* fileEntry, KtwCommTask* task) {
  if (task == nullptr) return kSevere;
  ACLE* c = fileEntry != nullptr ? fileEntry->conversation : task->conversation;
  if (!usable(c)) return ReportConvFailure(c);
  uint16_t rc = kOk;
  TCLE* e = taskEntry(c, task, &rc);
  if (e == nullptr) return rc;
  link(fileEntry, e);
  if (!QueueRequest(c, e, KTW_SRLE_SEND_ERROR, nullptr, 0)) return LogOutofMemory();
  ConvStateMachine(c);
  switch (e->status) {
    case kStatusPartnerError: e->partnerSending = 1; return kOk;
    case kStatusTerminated:
    case kStatusDeallocated:
    case kStatusFailed: return ReportConvFailure(c);
    default: e->partnerSending = 0; return kOk;
  }
}

extern "C" uint16_t GetData(TCLE* entry, void* destination, uint32_t count) {
  if (entry == nullptr || !entry->dataAvailable || !usable(entry->conversation)) return kOk;
  // Cleared up front and set again at the end when more of the chain is expected, so an error
  // leaves it at 0.
  entry->dataAvailable = 0;
  auto* out = static_cast<unsigned char*>(destination);
  uint16_t rc = kOk;
  while (count > 0 && rc == kOk) {
    if (entry->needHeader) {
      entry->needHeader = 0;
      rc = readBytes(entry, entry->header, kDssHead);
      if (rc != kOk) break;
      uint16_t word = bytes::rd16be(entry->header);
      entry->continued = (word & kContinuedBit) != 0;
      // Example: 0x8008 sets continued and gives length 8, so 2 data bytes follow; a continuation
      // word of 0x0005 then gives 3 more and ends the DSS.
      uint16_t length = word & static_cast<uint16_t>(~kContinuedBit);
      if (length < kDssHead) {
        rc = framingFault(entry);
        break;
      }
      entry->segmentLeft = length - kDssHead;
    } else if (entry->readContinuation) {
      entry->readContinuation = 0;
      rc = readBytes(entry, entry->continuation, kContinuationWord);
      if (rc != kOk) break;
      uint16_t word = bytes::rd16be(entry->continuation);
      entry->continued = (word & kContinuedBit) != 0;
      uint16_t length = word & static_cast<uint16_t>(~kContinuedBit);
      if (length < kContinuationWord) {
        rc = framingFault(entry);
        break;
      }
      entry->segmentLeft = length - kContinuationWord;
    } else {
      // The copy stops at the end of the segment or of the request, whichever comes first, so the
      // next length word is not taken for data.
      uint32_t n = count < entry->segmentLeft ? count : entry->segmentLeft;
      rc = readBytes(entry, out, n);
      if (rc != kOk) break;
      if (out != nullptr) out += n;
      count -= n;
      entry->segmentLeft -= n;
    }
    // Checked after a header or continuation word as well as after data, so an empty segment moves
    // straight on to what follows it.
    if (rc == kOk && !entry->needHeader && !entry->readContinuation && entry->segmentLeft == 0) {
      if (entry->continued)
        entry->readContinuation = 1;
      else
        entry->needHeader = 1;
    }
  }
  // The reply chain is over after an error or after the last byte of a DSS
  // that does not announce another.
  if (rc != kOk || (entry->needHeader && (entry->header[kFormatAt] & kChainedBit) == 0))
    unlink(entry);
  else
    entry->dataAvailable = 1;
  return rc;
}

// A null destination runs the same walk, so length words inside the skipped range are still
// checked.
extern "C" uint16_t TossData(TCLE* entry, uint32_t count) { return GetData(entry, nullptr, count); }
