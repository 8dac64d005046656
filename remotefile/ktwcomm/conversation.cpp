// Conversations per target: allocation through CPI-C, the exchange of server
// attributes, the task's conversation entries and the release of both.
#include <cerrno>
#include <csignal>
#include <cstring>
#include <new>

#include "bytes.h"
#include "ktwcomm_internal.h"
#include "recio.h"
#include "wcpic32.h"

// The lengths nest and must be changed together. The manager list is 4 + 20 * 4 = 84 (0x54), the
// object is 4 + 8 + 24 + 84 = 120 (0x78), and the DSS header adds 6 for 126 (0x7E), which is also
// KTWCOMM_EXCSAT_LENGTH. Text values are EBCDIC.
extern "C" const unsigned char KtwExcsatTemplate[KTWCOMM_EXCSAT_LENGTH] = {
    // DSS header: length 126, request, not chained, correlation 1.
    0x00, 0x7E, 0xD0, 0x01, 0x00, 0x01,
    // EXCSAT 0x1041, 120 bytes.
    0x00, 0x78, 0x10, 0x41,
    // EXTNAM 0x1147 "ZURA".
    0x00, 0x08, 0x11, 0x47, 0xE9, 0xE4, 0xD9, 0xC1,
    // SRVRLSLV 0x115A "QBX_RkE 010100500000".
    0x00, 0x18, 0x11, 0x5A, 0xD8, 0xC2, 0xE7, 0x6D, 0xD9, 0x92, 0xC5, 0x40, 0xF0, 0xF1, 0xF0,
    0xF1, 0xF0, 0xF0, 0xF5, 0xF0, 0xF0, 0xF0, 0xF0, 0xF0,
    // MGRLVLLS 0x1404: 20 pairs.
    0x00, 0x54, 0x14, 0x04,
    0x14, 0x03, 0x00, 0x04, 0x14, 0x11, 0x00, 0x04, 0x14, 0x23, 0x00, 0x04, 0x14, 0x05, 0x00, 0x04,
    0x14, 0x06, 0x00, 0x05, 0x14, 0x07, 0x00, 0x04, 0x14, 0x44, 0x00, 0x01, 0x14, 0x76, 0x00, 0x00,
    0x14, 0x58, 0x00, 0x01, 0x14, 0x57, 0x00, 0x01, 0x14, 0x0C, 0x00, 0x04, 0x14, 0x1E, 0x00, 0x05,
    0x14, 0x22, 0x00, 0x01, 0x14, 0x32, 0x00, 0x05, 0x14, 0x33, 0x00, 0x04, 0x14, 0x34, 0x00, 0x05,
    0x14, 0x35, 0x00, 0x04, 0x14, 0x40, 0x00, 0x01, 0x14, 0x3B, 0x00, 0x04, 0x14, 0x3C, 0x00, 0x01,
};

namespace ktwcomm {

namespace {

// The manager code points whose levels a conversation keeps, in field order.
constexpr uint16_t kLevelCodePoints[KTWCOMM_LEVEL_COUNT] = {
    0x1403, 0x1411, 0x140C, 0x141E, 0x143B, 0x1422, 0x1432,
    0x1434, 0x1406, 0x1433, 0x1435, 0x1407, 0x1405};
// Those FindAccMgrLvl answers for.
constexpr uint16_t kAnsweredCodePoints[] = {0x1405, 0x1406, 0x1407, 0x1432,
                                            0x1433, 0x1434, 0x1435};
// This manager has no slot in the levels array. parseAttributes reduces it to the flag level1476,
// set when the partner grants at least the level below.
constexpr uint16_t kSecurityManager = 0x1476;
constexpr uint16_t kSecurityManagerLevel = 4;

constexpr uint16_t kExcsatrd = 0x1443;
constexpr uint16_t kMgrlvlls = 0x1404;
constexpr uint16_t kExtnam = 0x1147;
constexpr std::size_t kDssHead = 6;
constexpr std::size_t kObjectHead = 4;
constexpr uint8_t kFormatMask = 0x0F;
constexpr uint8_t kFormatReply = 0x02;
constexpr uint8_t kFormatObject = 0x03;
constexpr uint32_t kDefaultSendLimit = 4096;

// Provider description texts.
constexpr char kProviderBridge[] = "Linkdesk Desktop Bridge";
constexpr char kProviderSna[] = "QBX_SNA";
enum Provider { kBridge = 1, kSideInfo = 2, kSna = 3 };
constexpr unsigned char kSideDestination[8] = {'0', '7', 'F', '0', 'F', '0', 'F', '1'};
constexpr unsigned char kTpName[4] = {0x07, 0xF0, 0xF0, 0xF1};
constexpr int kMaxLogonLength = 8;

// The pool id goes in by pointer because a request with RECIO_NEW_POOL writes the new id back. The
// block is value-initialised, so every field a caller leaves alone starts as zero or null.
template <typename T>
T* newBlock(uint32_t* pool, const char* eye) {
  void* area = GetMemory(pool, sizeof(T), RECIO_KEPT);
  if (area == nullptr) return nullptr;
  T* block = new (area) T{};
  std::strncpy(block->eyeCatcher, eye, KTW_EYE_LENGTH);
  return block;
}

// Runs on the first SIGPIPE only: it switches the disposition to ignore, so later ones no longer
// reach a handler.
void ignoreBrokenPipes(int) { std::signal(SIGPIPE, SIG_IGN); }

void clearTaskWords(KtwCommTask* task) {
  task->conversation = nullptr;
  task->entry = nullptr;
}

// Counts up to the stop character, a NUL or the full room, so a field filled to its last byte
// needs no terminator. "FUZZLU" padded with blanks gives 6 when the stop is a blank.
std::size_t textLength(const char* text, std::size_t room, char stop) {
  std::size_t n = 0;
  while (n < room && text[n] != stop && text[n] != '\0') ++n;
  return n;
}

// Value 8 is also what AllocateConversation sets as kNoLogon when no logon data can be had. As
// that happens only under KTW_SECURITY_PROGRAM, it ends as reason 15; any other security setting
// turns an 8 into 16.
uint32_t failureOf(CM_INT32 rc, uint8_t security) {
  switch (rc) {
    case CM_PRODUCT_SPECIFIC_ERROR: return 1;
    case CM_PROGRAM_PARAMETER_CHECK:
    case CM_PROGRAM_STATE_CHECK: return 5;
    case CM_PARAMETER_ERROR: return 21;
    case CM_ALLOCATE_FAILURE_NO_RETRY:
    case CM_ALLOCATE_FAILURE_RETRY: return 6;
    case 8: return security == KTW_SECURITY_PROGRAM ? 15 : 16;
    default: return 11;
  }
}

// The CPI-C set-up sequence; 0, or 4 with the failure reason recorded.
uint16_t AllocateConversation(ACLE* c) {
  // Each step below runs only while rc is still CM_OK, so the first failure skips the rest and
  // reaches the common end with its own code intact.
  constexpr CM_INT32 kNoLogon = 8;
  const TSLE* target = c->target;
  CM_INT32 rc = CM_OK;
  WCPICDATA data{};
  if (WinCPICStartup(1, &data) != 0) rc = CM_PRODUCT_SPECIFIC_ERROR;
  Provider provider = kSideInfo;
  // The comparison leaves out the terminating NUL, so a description that merely begins with the
  // known text matches too. Anything unrecognised stays with kSideInfo.
  if (std::memcmp(data.szDescription, kProviderBridge, sizeof kProviderBridge - 1) == 0)
    provider = kBridge;
  else if (std::memcmp(data.szDescription, kProviderSna, sizeof kProviderSna - 1) == 0)
    provider = kSna;
  unsigned char* id = c->conversationId;
  // An unrecognised provider takes the partner program name from a side information entry. It has
  // to be registered before cminit, which then names the same destination; the other providers get
  // a blank destination and their program name through cmstpn.
  if (rc == CM_OK && provider == kSideInfo) {
    unsigned char side[WCPIC_SIDE_INFO_LENGTH] = {};
    std::memcpy(side, kSideDestination, sizeof kSideDestination);
    bytes::wr32(side + WCPIC_SIDE_TP_TYPE_AT, 1u);
    unsigned char* tp = side + WCPIC_SIDE_TP_NAME_AT;
    std::memset(tp, ' ', WCPIC_SIDE_TP_NAME_LENGTH);
    tp[0] = 0x07;
    std::memcpy(tp + 1, "001", 3);
    unsigned char key[8] = {};
    CM_INT32 length = WCPIC_SIDE_INFO_LENGTH;
    xcmssi(key, side, &length, &rc);
  }
  if (rc == CM_OK) {
    unsigned char blanks[8];
    std::memset(blanks, ' ', sizeof blanks);
    cminit(id, provider == kSideInfo ? kSideDestination : blanks, &rc);
  }
  if (rc == CM_OK) {
    auto n = static_cast<CM_INT32>(textLength(target->name, KTW_TARGET_NAME_LENGTH, ' '));
    cmspln(id, reinterpret_cast<const unsigned char*>(target->name), &n, &rc);
  }
  if (rc == CM_OK) {
    auto n = static_cast<CM_INT32>(textLength(target->modeName, KTW_MODE_NAME_LENGTH, '\0'));
    cmsmn(id, reinterpret_cast<const unsigned char*>(target->modeName), &n, &rc);
  }
  if (rc == CM_OK && provider != kSideInfo) {
    // The version word of this system has its top bit clear.
    CM_INT32 n = sizeof kTpName;
    cmstpn(id, kTpName, &n, &rc);
  }
  char user[KTW_LOGIN_USER_SIZE] = {}, password[KTW_LOGIN_USER_SIZE] = {};
  if (rc == CM_OK && target->security == KTW_SECURITY_PROGRAM &&
      KTWGetLogonInfo(target, user, password) != 0)
    rc = kNoLogon;
  if (rc == CM_OK) {
    // User and password are passed only for value 2, and at most eight characters of each; longer
    // ones are cut by textLength.
    CM_INT32 security = target->security == KTW_SECURITY_PROGRAM ? 2
                        : target->security == KTW_SECURITY_SAME  ? 1
                                                                 : 0;
    cmscst(id, &security, &rc);
    if (rc == CM_OK && security == 2) {
      auto n = static_cast<CM_INT32>(textLength(user, kMaxLogonLength, '\0'));
      cmscsu(id, reinterpret_cast<const unsigned char*>(user), &n, &rc);
      if (rc == CM_OK) {
        n = static_cast<CM_INT32>(textLength(password, kMaxLogonLength, '\0'));
        cmscsp(id, reinterpret_cast<const unsigned char*>(password), &n, &rc);
      }
    }
  }
  std::memset(password, 0, sizeof password);
  if (rc == CM_OK) {
    // The conversation type must be set to basic before the fill, since CPI-C accepts a fill
    // setting only on basic conversations. With fill 1 a receive returns as much as fits the
    // buffer, regardless of logical record boundaries.
    CM_INT32 basic = 0, fill = 1;
    cmsct(id, &basic, &rc);
    if (rc == CM_OK) cmsf(id, &fill, &rc);
    if (rc == CM_OK) cmallc(id, &rc);
    // A peer that goes away must not end the process through a write.
    if (rc == CM_OK) std::signal(SIGPIPE, ignoreBrokenPipes);
  }
  c->lastReturnCode = static_cast<uint16_t>(rc);
  c->lastErrno = static_cast<uint32_t>(errno);
  // The side that allocates has the first turn to send, which the attribute exchange relies on.
  if (rc == CM_OK) {
    c->state = kConvSend;
    return kOk;
  }
  c->failureReason = failureOf(rc, target->security);
  CallCleanup();
  return kWarning;
}

// Reads the parameters of an EXCSATRD object; false when out of storage.
bool parseAttributes(ACLE* c, KtwCommTask* task, const unsigned char* p, std::size_t size,
                     bool* haveName, bool* haveLevels) {
  // A parameter with a length below 4 or reaching past the object ends the walk without an error,
  // and what was read before it stays in force. The lower bound also guarantees that the position
  // advances.
  for (std::size_t at = 0; bytes::fits(at, kObjectHead, size);) {
    std::size_t length = bytes::rd16be(p + at);
    uint16_t codePoint = bytes::rd16be(p + at + 2);
    if (length < kObjectHead || !bytes::fits(at, length, size)) break;
    const unsigned char* value = p + at + kObjectHead;
    std::size_t valueLength = length - kObjectHead;
    if (codePoint == kMgrlvlls) {
      // Each pair is a two-byte code point and a two-byte level, so 14 06 00 05 stores level 5 in
      // the slot of 0x1406. Managers without a slot are passed over, a repeated one overwrites the
      // earlier level, and a tail shorter than four bytes is ignored.
      for (std::size_t pair = 0; bytes::fits(pair, 4, valueLength); pair += 4) {
        uint16_t manager = bytes::rd16be(value + pair);
        uint16_t level = bytes::rd16be(value + pair + 2);
        for (std::size_t i = 0; i < KTWCOMM_LEVEL_COUNT; ++i)
          if (kLevelCodePoints[i] == manager) c->levels[i] = level;
        if (manager == kSecurityManager && level >= kSecurityManagerLevel) c->level1476 = 1;
      }
      *haveLevels = true;
    } else if (codePoint == kExtnam) {
      auto* name = static_cast<char*>(
          GetMemory(&c->poolId, static_cast<uint32_t>(valueLength + 1), RECIO_KEPT));
      if (name == nullptr) return false;
      auto* out = reinterpret_cast<uint8_t*>(name);
      // A name that cannot be translated becomes an empty string and still counts as received, so
      // the conversation goes on without it.
      if (Xlate(task->task, value, static_cast<uint32_t>(valueLength), &out,
                reinterpret_cast<uint8_t*>(name) + valueLength, KTW_FROM_HOST) != kOk)
        std::memset(name, 0, valueLength + 1);
      // A second name in the reply replaces the first, whose storage is returned here.
      if (c->serverName != nullptr) FreeMemory(c->poolId, c->serverName, RECIO_KEPT);
      c->serverName = name;
      *haveName = true;
    }
    at += length;
  }
  return true;
}

// Walks one receive's DSSs; 0, or the termination reason.
uint32_t parseExchangeReply(ACLE* c, KtwCommTask* task, const unsigned char* p, std::size_t size,
                            bool* haveName, bool* haveLevels) {
  // The walk ends as soon as both name and levels are known, so DSSs after that point are not
  // checked. The two flags belong to the caller and carry over from one receive to the next, but a
  // DSS split between two receives is a format error.
  for (std::size_t at = 0; at < size && !(*haveName && *haveLevels);) {
    if (!bytes::fits(at, kDssHead, size)) return kTermExcsatFormat;
    // The top bit of the DSS length is a flag, not part of the size. A length below 6 is refused,
    // which also keeps the loop moving.
    std::size_t length = bytes::rd16be(p + at) & 0x7FFF;
    uint8_t format = p[at + 3] & kFormatMask;
    if (length < kDssHead || !bytes::fits(at, length, size)) return kTermExcsatFormat;
    // One object DSS may hold several objects; those other than EXCSATRD are stepped over. A reply
    // DSS is accepted and skipped whole, and any other format ends the exchange.
    if (format == kFormatObject) {
      const unsigned char* objects = p + at + kDssHead;
      std::size_t objectsSize = length - kDssHead;
      for (std::size_t o = 0; bytes::fits(o, kObjectHead, objectsSize);) {
        std::size_t objectLength = bytes::rd16be(objects + o);
        if (objectLength < kObjectHead || !bytes::fits(o, objectLength, objectsSize)) break;
        if (bytes::rd16be(objects + o + 2) == kExcsatrd &&
            !parseAttributes(c, task, objects + o + kObjectHead, objectLength - kObjectHead,
                             haveName, haveLevels))
          return kTermNoStorage;
        o += objectLength;
      }
    } else if (format != kFormatReply) {
      return kTermExcsatFormat;
    }
    at += length;
  }
  return 0;
}

// Returns nothing: AllocConv learns the outcome from the entry's status and the conversation's
// failed word. GetTCLE must have set the task's entry beforehand.
void ExchangeServerAttributes(ACLE* c, KtwCommTask* task) {
  TCLE* e = task->entry;
  if (c->allocated) {
    Trm_CM(c, kTermAlreadyAllocated);
    return;
  }
  c->allocated = 1;
  if (!EnsureMachine(c, e)) {
    Trm_CM(c, kTermNoStorage);
    return;
  }
  std::memcpy(c->exchangeSend, KtwExcsatTemplate, KTWCOMM_EXCSAT_LENGTH);
  if (CallSend(c, c->exchangeSend, KTWCOMM_EXCSAT_LENGTH) != kOk) {
    Trm_CM(c, kTermExcsatNotSent);
    return;
  }
  bool haveName = false, haveLevels = false;
  // Receives until the partner gives up the turn, even when name and levels are already known, so
  // no reply bytes are left for the first real request. Levels the partner never mentions stay 0,
  // meaning not granted.
  do {
    uint16_t rc = CallReceive(c, c->exchangeReceive, c->exchangeReceiveSize);
    if ((rc != kReceiveMore && rc != kReceiveTurn) || (c->statusWord & 0x100) == 0) {
      e->status = kStatusFailed;
      Trm_CM(c, kTermExcsatNoReply);
      return;
    }
    uint32_t fault = parseExchangeReply(c, task, c->exchangeReceive, c->receivedLength,
                                        &haveName, &haveLevels);
    if (fault != 0) {
      e->status = kStatusFailed;
      Trm_CM(c, fault);
      return;
    }
  } while (c->state == kConvReceive);
  // The exchange happens once per conversation, so its buffers go back now. The pointers are
  // cleared on the failure path as well, so nobody uses them afterwards.
  if (FreeMemory(c->poolId, c->exchangeSend, RECIO_TRANSIENT) != 0 ||
      FreeMemory(c->poolId, c->exchangeReceive, RECIO_TRANSIENT) != 0) {
    c->exchangeSend = c->exchangeReceive = nullptr;
    Trm_CM(c, kTermExchangeBuffers);
    return;
  }
  c->exchangeSend = c->exchangeReceive = nullptr;
  c->exchangeSendSize = c->exchangeReceiveSize = 0;
  c->machine->state = 0;
}

// Builds the block and both exchange buffers first and puts the conversation on the chain last, so
// a storage failure has nothing to unlink.
uint16_t CreateACLE(KtwCommTask* task, ACLE** made) {
  uint32_t pool = RECIO_NEW_POOL;
  ACLE* c = newBlock<ACLE>(&pool, "ACLE");
  if (c == nullptr) return LogOutofMemory();
  c->poolId = pool;
  uint32_t limit = task->target->maxSendLimit != 0 ? task->target->maxSendLimit : kDefaultSendLimit;
  // The send buffer must hold the whole EXCSAT template. A target limit of 0 gives 4096, a limit
  // of 100 is raised to 126, and 8192 stays as it is.
  if (limit < KTWCOMM_EXCSAT_LENGTH) limit = KTWCOMM_EXCSAT_LENGTH;
  c->maxSendLimit = c->exchangeSendSize = c->exchangeReceiveSize = limit;
  c->selector = task->selector;
  c->exchangeSend = static_cast<unsigned char*>(GetMemory(&c->poolId, limit, RECIO_TRANSIENT));
  c->exchangeReceive = static_cast<unsigned char*>(GetMemory(&c->poolId, limit, RECIO_TRANSIENT));
  if (c->exchangeSend == nullptr || c->exchangeReceive == nullptr) {
    if (FreeMemory(c->poolId, nullptr, RECIO_TRANSIENT) != 0 ||
        FreeMemory(c->poolId, c, RECIO_KEPT) != 0)
      Abend("CreateACLE");
    return LogOutofMemory();
  }
  c->target = task->target;
  c->allocating = 1;
  c->state = kConvAllocating;
  c->next = *task->conversations;
  *task->conversations = c;
  task->conversation = c;
  *made = c;
  return kOk;
}

// Entry and receive buffer come from the conversation's pool and so cannot outlive it. The entry
// is linked only once it is complete.
uint16_t CreateTCLE(ACLE* c, KtwCommTask* task) {
  TCLE* e = newBlock<TCLE>(&c->poolId, "TCLE");
  if (e == nullptr) return LogOutofMemory();
  e->receiveBuffer = static_cast<unsigned char*>(GetMemory(&c->poolId, c->maxSendLimit, RECIO_KEPT));
  if (e->receiveBuffer == nullptr) {
    if (FreeMemory(c->poolId, e, RECIO_KEPT) != 0) Abend("CreateTCLE");
    return LogOutofMemory();
  }
  e->receiveSize = c->maxSendLimit;
  e->conversation = c;
  e->owner = task;
  e->active = 1;
  // The first read on a new entry has to start with a header.
  e->needHeader = 1;
  e->next = c->entries;
  c->entries = e;
  return kOk;
}

// An entry is recognised by the address of its KtwCommTask, so that structure must stay in place
// for as long as the task uses the conversation.
TCLE* findEntry(ACLE* c, const KtwCommTask* task) {
  for (TCLE* e = c->entries; e != nullptr; e = e->next)
    if (e->active && e->owner == task) return e;
  return nullptr;
}

// Deallocates a conversation no task uses (building its machine if needed).
uint16_t ReqDeal(ACLE* c, TCLE* entry) {
  // Nothing was opened with the partner, so there is nothing to end. Otherwise the request is
  // queued and the machine run at once; the return code covers only the storage for doing so, not
  // how the deallocation itself went.
  if (!c->allocated) return kOk;
  if (!EnsureMachine(c, entry)) return LogOutofMemory();
  if (!QueueRequest(c, entry, KTW_SRLE_DEALLOCATE, nullptr, 0)) return LogOutofMemory();
  ConvStateMachine(c);
  return kOk;
}

}  // namespace

// The conversation leaves the chain before any of its storage goes, so a search cannot meet a
// half-freed block. One that is not on the task's chain is an abend and nothing is freed.
uint16_t FreeACLE(ACLE* c, KtwCommTask* task) {
  ACLE** link = task->conversations;
  while (*link != nullptr && *link != c) link = &(*link)->next;
  if (*link == nullptr) return larger(Abend("FreeACLE"), kSevere);
  *link = c->next;
  // Copied because the conversation block, which holds the pool id, is itself the last one freed.
  uint32_t pool = c->poolId;
  // Every block of the conversation lives in its pool: the pool goes with them.
  while (TCLE* e = c->entries) {
    c->entries = e->next;
    if (e->receiveBuffer != nullptr) FreeMemory(pool, e->receiveBuffer, RECIO_KEPT);
    FreeMemory(pool, e, RECIO_KEPT);
  }
  while (SRLE* r = c->pending) {
    c->pending = r->next;
    FreeMemory(pool, r, RECIO_KEPT);
  }
  if (c->machine != nullptr) {
    if (c->machine->current != nullptr) FreeMemory(pool, c->machine->current, RECIO_KEPT);
    FreeMemory(pool, c->machine, RECIO_KEPT);
  }
  if (c->serverName != nullptr) FreeMemory(pool, c->serverName, RECIO_KEPT);
  FreeMemory(pool, nullptr, RECIO_TRANSIENT);
  if (FreeMemory(pool, c, RECIO_KEPT) != 0) return larger(Abend("FreeACLE"), kSevere);
  // Only the calling task's pointers are cleared; those of other tasks are not touched, so callers
  // come here when the use count is zero or the set-up failed.
  clearTaskWords(task);
  return kOk;
}

}  // namespace ktwcomm

using namespace ktwcomm;

// A task that asks again for the same conversation gets its existing entry back. After CreateTCLE
// the second search fetches the entry just linked at the head.
extern "C" uint16_t GetTCLE(ACLE* conversation, KtwCommTask* task) {
  if (conversation == nullptr || task == nullptr) return kSevere;
  TCLE* e = findEntry(conversation, task);
  if (e == nullptr) {
    uint16_t rc = CreateTCLE(conversation, task);
    if (rc != kOk) return rc;
    e = findEntry(conversation, task);
    if (e == nullptr) return larger(Abend("GetTCLE"), kSevere);
  }
  task->entry = e;
  return kOk;
}

// Only seven of the thirteen stored levels are given out: 0x1403 yields 0 even if the partner
// granted it. The caller cannot tell that from a level not granted or from having no conversation.
extern "C" uint16_t FindAccMgrLvl(uint16_t managerCodePoint, KtwCommTask* task) {
  if (task == nullptr || task->conversation == nullptr) return 0;
  for (uint16_t answered : kAnsweredCodePoints) {
    if (answered != managerCodePoint) continue;
    for (std::size_t i = 0; i < KTWCOMM_LEVEL_COUNT; ++i)
      if (kLevelCodePoints[i] == managerCodePoint) return task->conversation->levels[i];
  }
  return 0;
}

extern "C" uint16_t AllocConv(KtwCommTask* task) {
  if (task == nullptr || task->conversations == nullptr || task->target == nullptr)
    return kSevere;
  ACLE* c = *task->conversations;
  while (c != nullptr && !(c->target == task->target && c->selector == task->selector))
    c = c->next;
  if (c != nullptr) {
    // A conversation that failed stays on the chain and is reported again to later tasks instead
    // of being replaced by a new one.
    if (c->failed || !c->allocated) return ReportConvFailure(c);
    task->conversation = c;
    uint16_t rc = GetTCLE(c, task);
    if (rc != kOk) {
      // Other tasks still use the conversation, so only this request fails. With a count of 0 it
      // was merely being held, and it is ended and freed.
      if (c->useCount > 0) return rc;
      uint16_t dealt = ReqDeal(c, nullptr);
      c->allocating = 0;
      uint16_t freed = FreeACLE(c, task);
      // FreeACLE clears these words only when it succeeds, so they are cleared here for its abend
      // paths too.
      clearTaskWords(task);
      return larger(rc, larger(dealt, freed));
    }
    ++c->useCount;
    return kOk;
  }
  uint16_t rc = CreateACLE(task, &c);
  if (rc != kOk) return rc;
  rc = GetTCLE(c, task);
  if (rc != kOk) {
    FreeACLE(c, task);
    clearTaskWords(task);
    return rc;
  }
  if (AllocateConversation(c) != kOk) {
    // The report needs the conversation's failure data and therefore comes before FreeACLE.
    rc = ReportConvFailure(c);
    FreeACLE(c, task);
    return rc;
  }
  ExchangeServerAttributes(c, task);
  // All three signs of a failed exchange are tested because ExchangeServerAttributes has no return
  // code.
  if (task->entry == nullptr || task->entry->status != kStatusSent || c->failed) {
    rc = ReportConvFailure(c);
    FreeACLE(c, task);
    return rc;
  }
  c->useCount = 1;
  c->allocating = 0;
  return kOk;
}

extern "C" uint16_t DeallocConv(TCLE* entry, KtwCommTask* task) {
  if (task == nullptr) return kSevere;
  ACLE* c = entry != nullptr ? entry->conversation : task->conversation;
  if (c == nullptr) return kOk;
  // With two users the first call leaves a count of 1 and returns; the second reaches 0 and goes
  // on. The test keeps a count already at 0 from wrapping round.
  if (c->useCount > 0) --c->useCount;
  if (c->useCount != 0) return kOk;
  // A held conversation stays open on the chain with a count of 0, and the next AllocConv for the
  // same target and selector takes it up without a new exchange. The hold does not apply to one
  // that was never allocated.
  const bool hold = c->target != nullptr && c->target->conversationHold != 0;
  if (c->allocated && !hold) {
    uint16_t dealt = ReqDeal(c, entry != nullptr ? entry : task->entry);
    return larger(dealt, FreeACLE(c, task));
  }
  if (!c->allocated) return FreeACLE(c, task);
  return kOk;
}
