// The router's control blocks: one process entry (PILE) per process with its
// task entry (TILE), one open-file entry (OFLE, or the per-target STAOFLE of
// the path commands) per open file, and one conversion entry (CTLE) per loaded
// conversion. Blocks live in recio's pools; their locks are mutexes, always
// taken in the order: process chain, PILE, its open-file or task chain, OFLE.
#pragma once

#include <cstdint>
#include <mutex>

#include "KTWCOMM.h"
#include "KTWMAIN.h"
#include "ktwext.h"

namespace ktwmain {

inline constexpr std::size_t kEyeLength = 8;
inline constexpr std::size_t kTokenLength = 32;
inline constexpr uint32_t kTaskKey = 1;
inline constexpr uint16_t kHostCcsid = 500;
inline constexpr uint16_t kDefaultLocalCodePage = 850;
inline constexpr uint32_t kDefaultReceiveBuffer = 4096;
// Function codes of the transfer continuations.
inline constexpr uint16_t kFnLoadFileNext = 14;
inline constexpr uint16_t kFnUnLoadFileNext = 39;

// Result codes.
inline constexpr uint32_t kOk = 0;
inline constexpr uint32_t kError = 8;
inline constexpr uint32_t kSevere = 16;

struct PILE;
struct OFLE;

struct CTLE {
  char eyeCatcher[kEyeLength];  // "CTLE"
  CTLE* next;
  uint32_t key;                 // (source CCSID << 16) | target CCSID
  const char* planPath;         // the key of a plan-space conversion, or null
  uint16_t useCount;
  uint8_t token[kTokenLength];  // CDRA token or the 4-byte plan handle
};

struct OFLE {
  char eyeCatcher[kEyeLength];  // "OFLE" or "STAOFLE"
  std::mutex lock;
  OFLE* next;
  OFLE* previous;
  uint32_t poolId;
  char* remotePath;
  char* remoteFileName;
  PILE* owner;
  TSLE* target;
  void* conversation;
  uint8_t declaredName[4];
  uint16_t keyLength;
  uint16_t managerLevel;
  uint32_t accessIntents;
  uint32_t needsRecordMap;
  FMLE* fileMap;
  // The key definition the open returned, in the caller's form (u32 length,
  // u16 0x1114, elements of 16 bytes) in the file's pool; null when none.
  uint8_t* keyDefinition;
};

}  // namespace ktwmain

// The task entry (named in the public header so the conversation layer can pass it).
struct KtwTaskEntry {
  char eyeCatcher[ktwmain::kEyeLength];  // "TILE"
  KtwTaskEntry* next;
  KtwTaskEntry* previous;
  uint32_t taskKey;
  ktwmain::PILE* owner;
  ktwmain::OFLE* currentOpenFile;
  ktwmain::OFLE* previousOpenFile;
  void* previousConversationEntry;
  // The conversation layer's words: target, selector, conversation and the
  // task's conversation entry (target and selector are set per request).
  KtwCommTask comm;
  uint16_t functionCode;
  uint32_t replyWords[4];
  uint8_t openFailed;
  // Receive targets set per request.
  void* keyScratch;
  void* output;
  uint32_t outputRoom;
  uint32_t* countOutput;
  uint32_t recordCount;
  uint32_t* recordNumberOutput;
  uint8_t acceptedObjects;
  void* attributeOutput;
  uint32_t* handleOutput;
  uint32_t* moreFlag;
  uint8_t* receiveBuffer;
  uint32_t receiveBufferSize;
  uint8_t* sendBuffer;  // requests are built here
  uint32_t sendBufferSize;
  uint16_t leftoverLength;
  uint16_t leftoverCodePoint;
  const char* targetName;
};

namespace ktwmain {

struct PILE {
  char eyeCatcher[kEyeLength];  // "PILE"
  std::mutex lock;
  PILE* next;
  PILE* previous;
  uint32_t poolId;
  long processId;
  std::mutex dataLock;
  std::mutex openFileChainLock;
  std::mutex taskChainLock;
  std::mutex spareLock;
  uint16_t localCodePage;
  CTLE* toHost;    // local code page -> 500
  CTLE* fromHost;  // 500 -> local code page
  TILE* tasks;
  OFLE* openFiles;
  uint16_t declaredNameCounter;
  ACLE* conversations;  // KTWCOMM's chain of this process's conversations
};

// The process chain's own lock (library-wide).
std::mutex& processChainLock();

uint32_t FindProcessEntry(TILE** task);
uint32_t CreateProcessEntry(PILE** entry);
uint32_t CreateTaskEntry(PILE* process, TILE** task);
// The open file with this declared name, locked; null when there is none.
OFLE* FindOpenFile(PILE* process, const uint8_t handle[4]);
// Kind 0 (DDMOpen): a new OFLE; kind 1 (path commands): a STAOFLE. The entry
// becomes the task's current open file, with the next declared name.
uint32_t ConnectTarget(int kind, TILE* task);
uint32_t FreeOpenFile(TILE* task);
// Ends a load or unload left open on the task's target when the request is not
// its continuation (the task's function code).
uint32_t EndPendingTransfer(TILE* task);
uint32_t NextDeclaredName(PILE* process, uint8_t name[4]);

CTLE* FindConversion(uint16_t from, uint16_t to, const char* path);
uint32_t CreateConversion(uint16_t from, uint16_t to, const char* path, CTLE** entry);
uint32_t InitConversion(uint16_t from, uint16_t to, uint8_t token[kTokenLength]);
uint32_t ConvertData(const uint8_t token[kTokenLength], const uint8_t* input, uint8_t* output,
                     uint32_t inputLength, uint32_t outputRoom, uint32_t* outputLength);
uint32_t TermConversion(uint8_t token[kTokenLength]);
// The same for a conversion plan space ("DD&C"): the token holds the 4-byte
// plan handle. The plan's output length comes back in bits and is rounded up
// to bytes; the plan must not write past `outputRoom` bytes of `output`.
uint32_t InitPlanConversion(const uint8_t* image, uint8_t token[kTokenLength]);
uint32_t ConvertPlanData(const uint8_t token[kTokenLength], const char* planName, const uint8_t* input,
                         uint32_t inputLength, uint16_t sourceCcsid, uint8_t* output,
                         uint32_t outputRoom, uint16_t targetCcsid, uint32_t* outputLength);
uint32_t TermPlanConversion(uint8_t token[kTokenLength]);

// Forgets every block of this library (for the tests; the pools go with them).
void resetForTests();

}  // namespace ktwmain
