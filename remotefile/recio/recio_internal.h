// recio's per-process state and the helpers its parts share.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "recio.h"

namespace recio {

// Function codes of the calls this layer reads words of.
enum FunctionCode : uint32_t {
  kClose = 0,
  kCreateAltIndex = 3,
  kCreateRecFile = 4,
  kDelete = 5,
  kLoadFileFirst = 13,
  kLoadFileNext = 14,
  kOpen = 16,
  kUnLoadFileFirst = 38,
  kUnLoadFileNext = 39,
  kForceBuffer = 43,
};
inline constexpr std::size_t kMaxWords = 13;

// Reply code points and parameter code points used by the layer itself.
inline constexpr uint16_t kRpyInvalidHandle = 0x1257;
inline constexpr uint16_t kRpyNullName = 0xF212;
inline constexpr uint16_t kRpyBadName = 0x1212;
inline constexpr uint16_t kRpyReserved = 0x1251;
inline constexpr uint16_t kRpyNotUsable = 0xF207;
inline constexpr uint16_t kRpyBadPool = 0x123C;
inline constexpr uint16_t kRpyGeneric = 0x1254;
inline constexpr uint32_t kNullNameReason = 7;
inline constexpr uint32_t kBindingReason = 18;
inline constexpr uint16_t kCpFilnam = 0x110E;

// Handle-entry flags.
inline constexpr uint16_t kFlagRouter = 0x02;
inline constexpr uint16_t kFlagInUse = 0x10;
inline constexpr uint16_t kFlagLoad = 0x20;
inline constexpr uint16_t kFlagUnload = 0x40;
inline constexpr uint16_t kFlagInvalid = 0x8000;
inline constexpr uint32_t kFirstHandle = 3;
inline constexpr int kSlotsPerBlock = 16;

// Option bits read by this layer.
inline constexpr uint32_t kMoreBatches = 0x01;  // LoadFileFirst word 3, more flags
inline constexpr uint32_t kLastBatch = 0x01;    // LoadFileNext word 2
inline constexpr uint32_t kCancelUnload = 0x02; // UnLoadFileNext word 2
inline constexpr uint32_t kTemporary = 0x02;    // CreateRecFile word 2, CreateAltIndex word 3

struct HandleEntry {
  uint32_t routerHandle;
  HandleEntry* self;
  uint32_t spare;
  uint16_t flags;
};

struct HandleBlock {
  HandleBlock* previous;
  HandleBlock* next;
  uint32_t first;
  uint16_t slotMap;
  HandleEntry entries[kSlotsPerBlock];
};

struct QueuedReply {
  QueuedReply* next;
  // The message follows: u32 total length, u16 code point, objects.
  unsigned char* message() { return reinterpret_cast<unsigned char*>(this + 1); }
};

struct TempFile {
  TempFile* next;
  // A FILNAM-shaped object: u32 length, u16 code point, the name with its NUL.
  unsigned char* object() { return reinterpret_cast<unsigned char*>(this + 1); }
  const char* name() { return reinterpret_cast<const char*>(object() + RECIO_OBJECT_HEAD); }
};

struct Pool;

// One block's header ahead of the caller's area.
struct BlockHeader {
  BlockHeader* next;
  BlockHeader* previous;
  BlockHeader** chain;  // the chain head it hangs on
};

struct Pool {
  uint32_t id;
  BlockHeader* kept;
  BlockHeader* transient;
  Pool* next;  // pool list or retired list
};

struct State {
  // Process block.
  bool initialised = false;
  long processId = 0;
  QueuedReply* queueHead = nullptr;
  QueuedReply* queueTail = nullptr;
  HandleBlock* firstBlock = nullptr;
  HandleBlock* lastBlock = nullptr;
  TempFile* tempFiles = nullptr;
  uint32_t poolId = RECIO_NEW_POOL;
  // The out-of-storage reply: six zero bytes behind its queue link.
  struct {
    QueuedReply link;
    unsigned char bytes[RECIO_REPLY_HEAD];
  } outOfMemory{};
  bool outOfMemoryQueued = false;
  bool cleanupRegistered = false;

  // Binding.
  bool bindingTried = false;
  void* ktwmain = nullptr;
  void* ktwext = nullptr;
  KTWFileStatusEntry fileStatus = nullptr;
  DDMRouterEntry router = nullptr;

  // Pools.
  Pool* pools = nullptr;
  Pool* retired = nullptr;
  uint32_t nextPoolId = 1;

  // Back to the state of a freshly loaded library (memory is not released).
  void reset() { *this = State{}; }
};

State& state();

// Sets up the process block on first use; false when that cannot be done.
bool processBlock();
// Removes and releases every queued reply.
void clearQueue();
// The reply table's object count of a code point (0 outside the table).
int replyObjectCount(uint16_t codePoint);

// Host-order fields of reply messages and objects (the formats are defined in
// the host's own order, so a plain copy is the encoding).
inline uint32_t hostU32(const unsigned char* p) {
  uint32_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline uint16_t hostU16(const unsigned char* p) {
  uint16_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void putHostU32(unsigned char* p, uint32_t v) { std::memcpy(p, &v, sizeof v); }
inline void putHostU16(unsigned char* p, uint16_t v) { std::memcpy(p, &v, sizeof v); }

// Queues a reply with a SVRCOD and one SRVDGN number.
uint16_t queueSimple(uint16_t codePoint, uint16_t severity, uint32_t reason);

// Gives every pool block and pool record back to the heap.
void releaseAllPools();

// Runs at process end (registered on first use).
void processCleanup();

}  // namespace recio
