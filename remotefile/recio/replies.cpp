// The reply queue: the replies of the latest call, handed out one at a time.
#include <array>
#include <cstdarg>
#include <initializer_list>

#include "recio_internal.h"

namespace recio {

namespace {

// Object counts of the reply code points 0x1201-0x1270 (index cp - 0x1201) and
// 0xF201-0xF217 (index cp - 0xF191).
constexpr int kReplyTableSize = 135;
constexpr int kLowFirst = 0x1201;
constexpr int kLowCount = 112;
constexpr int kHighBias = 0xF191;

struct CountRow {
  int objects;
  std::initializer_list<uint16_t> codePoints;
};

constexpr std::array<uint32_t, kReplyTableSize> buildReplyTable() {
  std::array<uint32_t, kReplyTableSize> table{};
  const CountRow rows[] = {
      {2, {0x121C, 0x1237, 0x1257, 0x125F, 0x1266, 0xF201, 0xF202, 0xF203, 0xF205, 0xF207,
           0xF210, 0xF211, 0xF212, 0xF214, 0xF216}},
      {3, {0x1204, 0x1207, 0x120B, 0x120E, 0x1212, 0x1216, 0x1217, 0x121A, 0x121B, 0x122C,
           0x122D, 0x1230, 0x1231, 0x1232, 0x1234, 0x123A, 0x124F, 0x1250, 0x1251, 0x1258,
           0x1259, 0x125C, 0x125E}},
      {4, {0x120D, 0x121E, 0x123B, 0x123D, 0x1243, 0x1244, 0x1245, 0x1252, 0x1253, 0x125B,
           0x1261}},
      {5, {0x1205, 0x121D, 0x1225, 0x123F, 0x124C, 0x124E, 0x1254, 0x1260, 0x126F}},
      {6, {0x1201, 0x120F, 0x1233, 0x1238, 0x1239, 0x123C}},
      {7, {0x1206, 0x1209, 0x120A, 0x120C, 0x1215, 0x1224, 0x1249, 0x124A, 0x124D, 0x125A}},
      {8, {0x1208, 0x1240, 0x126C}},
  };
  for (const CountRow& row : rows)
    for (uint16_t cp : row.codePoints)
      table[(cp & 0x8000) ? cp - kHighBias : cp - kLowFirst] = static_cast<uint32_t>(row.objects);
  return table;
}

constexpr std::array<uint32_t, kReplyTableSize> kReplyTable = buildReplyTable();

// A code point inside one of the table's two ranges.
bool inTable(uint16_t cp) {
  return (cp >= kLowFirst && cp < kLowFirst + kLowCount) ||
         (cp >= 0xF201 && cp <= 0xF217);
}

void releaseMessage(QueuedReply* reply) {
  State& s = state();
  if (reply == &s.outOfMemory.link) {
    reply->next = nullptr;
    s.outOfMemoryQueued = false;
    return;
  }
  FreeMemory(s.poolId, reply, RECIO_KEPT);
}

void append(QueuedReply* reply) {
  State& s = state();
  reply->next = nullptr;
  if (s.queueTail != nullptr)
    s.queueTail->next = reply;
  else
    s.queueHead = reply;
  s.queueTail = reply;
}

}  // namespace

int replyObjectCount(uint16_t codePoint) {
  if (!inTable(codePoint)) return 0;
  int index = (codePoint & 0x8000) ? codePoint - kHighBias : codePoint - kLowFirst;
  return static_cast<int>(kReplyTable[static_cast<std::size_t>(index)] & 0xFFFF);
}

void clearQueue() {
  State& s = state();
  QueuedReply* reply = s.queueHead;
  s.queueHead = s.queueTail = nullptr;
  while (reply != nullptr) {
    QueuedReply* next = reply->next;
    releaseMessage(reply);
    reply = next;
  }
}

// Queues a message made of the given objects; see LogRpyMsg.
uint16_t queueObjects(uint16_t codePoint, void* const* objects, int count) {
  if (!inTable(codePoint)) return RECIO_SEV_SEVERE;
  uint64_t total = RECIO_REPLY_HEAD;
  for (int i = 0; i < count; ++i) {
    if (objects[i] == nullptr) return RECIO_SEV_SEVERE;
    uint32_t length = hostU32(static_cast<const unsigned char*>(objects[i]));
    if (length < RECIO_OBJECT_HEAD) return RECIO_SEV_SEVERE;
    total += length;
  }
  if (total > 0xFFFFFFFFu - sizeof(QueuedReply)) return RECIO_SEV_SEVERE;
  if (!processBlock()) return LogOutofMemory();
  State& s = state();
  auto* reply = static_cast<QueuedReply*>(
      GetMemory(&s.poolId, static_cast<uint32_t>(sizeof(QueuedReply) + total), RECIO_KEPT));
  if (reply == nullptr) return LogOutofMemory();
  unsigned char* out = reply->message();
  putHostU32(out, static_cast<uint32_t>(total));
  putHostU16(out + 4, codePoint);
  append(reply);
  std::size_t at = RECIO_REPLY_HEAD;
  for (int i = 0; i < count; ++i) {
    uint32_t length = hostU32(static_cast<const unsigned char*>(objects[i]));
    std::memcpy(out + at, objects[i], length);
    at += length;
    FreeMemory(s.poolId, objects[i], RECIO_TRANSIENT);
  }
  return RECIO_SEV_OK;
}

uint16_t queueSimple(uint16_t codePoint, uint16_t severity, uint32_t reason) {
  return LogRpyMsg(codePoint, Build_svrcod(severity), Build_srvdgn(1, reason));
}

}  // namespace recio

using namespace recio;

extern "C" uint16_t LogRpyMsg(uint16_t codePoint, ...) {
  int count = replyObjectCount(codePoint);
  void* objects[16] = {};
  va_list args;
  va_start(args, codePoint);
  for (int i = 0; i < count; ++i) objects[i] = va_arg(args, void*);
  va_end(args);
  return queueObjects(codePoint, objects, count);
}

extern "C" uint16_t LogOutofMemory(void) {
  State& s = state();
  if (!s.outOfMemoryQueued) {
    std::memset(s.outOfMemory.bytes, 0, sizeof s.outOfMemory.bytes);
    s.outOfMemoryQueued = true;
    append(&s.outOfMemory.link);
  }
  return RECIO_SEV_SEVERE;
}

extern "C" uint32_t DDMGetReplyMessage(void* buffer, uint32_t bufferLength, uint32_t mode) {
  constexpr uint32_t kEmpty = 16, kNullBuffer = 32, kTooSmall = 8, kBadMode = 128;
  constexpr uint32_t kWhole = 1, kHeadOnly = 0;
  State& s = state();
  QueuedReply* reply = s.queueHead;
  if (reply == nullptr) return kEmpty;
  if (buffer == nullptr) return kNullBuffer;
  const unsigned char* message = reply->message();
  uint32_t total = hostU32(message);
  auto* out = static_cast<unsigned char*>(buffer);
  if (total > bufferLength) {
    if (bufferLength >= 4) putHostU32(out, total);
    return kTooSmall;
  }
  if (mode != kWhole && mode != kHeadOnly) return kBadMode;
  // The head-only form copies the 6 bytes of the head (a zero-length reply, the
  // out-of-storage one, has nothing to copy).
  std::size_t copy = mode == kWhole ? static_cast<uint16_t>(total)
                                    : (total >= RECIO_REPLY_HEAD ? RECIO_REPLY_HEAD : total);
  std::memcpy(out, message, copy);
  s.queueHead = reply->next;
  if (s.queueHead == nullptr) s.queueTail = nullptr;
  releaseMessage(reply);
  return s.queueHead != nullptr ? RECIO_SEV_WARNING : RECIO_SEV_OK;
}
