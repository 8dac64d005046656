// KTWCOMM: the conversation layer of the remote-file stack. One conversation
// (ACLE) per target and selector byte in a process, allocated through the
// CPI-C library the first time a task needs the target and opened with the DDM
// exchange of server attributes; one conversation entry (TCLE) per task and
// conversation. The router hands over request buffers (Xmit), flushes (Xmit
// with length 0), error notices (Xmit_Error) and reads the reply stream
// (GetData, TossData). Failures are queued in recio as reply 0xF207 (SVRCOD 16,
// SRVDGN = the failure reason) and answered with their severity.
#pragma once

#include <stdint.h>

#include "KTWMAIN.h"
#include "ktwext.h"

#ifdef __cplusplus
extern "C" {
#endif

#define KTW_EYE_LENGTH 8
#define KTWCOMM_LEVEL_COUNT 13
#define KTWCOMM_EXCSAT_LENGTH 126

struct ACLE;
struct TCLE;
struct SRLE;
struct MACH;

// What the conversation layer needs of the router's task entry; the router
// keeps one inside each task entry.
typedef struct KtwCommTask {
  TILE* task;                   // the task entry itself (for FldXlate)
  struct ACLE** conversations;  // head of the process entry's conversation chain
  TSLE* target;
  uint8_t selector;
  struct ACLE* conversation;    // set by AllocConv
  struct TCLE* entry;           // the task's conversation entry
} KtwCommTask;

typedef struct ACLE {
  char eyeCatcher[KTW_EYE_LENGTH];  // "ACLE"
  struct ACLE* next;
  uint32_t poolId;
  uint8_t allocated;
  uint8_t allocating;
  struct SRLE* pending;
  struct TCLE* entries;
  uint32_t useCount;
  unsigned char conversationId[8];
  TSLE* target;
  void* routerOpenFile;     // the router's stand-alone open-file entry
  void* routerLoadMarker;
  void* routerUnloadMarker;
  uint8_t selector;
  uint32_t terminationReason;
  uint8_t queueBusy;
  struct MACH* machine;
  char* serverName;
  // Granted levels of 0x1403, 0x1411, 0x140C, 0x141E, 0x143B, 0x1422, 0x1432,
  // 0x1434, 0x1406, 0x1433, 0x1435, 0x1407, 0x1405 (0: not granted).
  uint16_t levels[KTWCOMM_LEVEL_COUNT];
  uint16_t lastReturnCode;
  uint32_t lastErrno;
  uint8_t state;  // 1 allocating or deallocated, 2 send, 3 receive, 4 reset
  uint16_t statusWord;
  uint8_t requestToSendReceived;
  uint32_t purging;
  uint32_t failed;
  uint32_t level1476;
  uint32_t maxSendLimit;
  uint32_t failureReason;
  unsigned char* exchangeSend;
  uint32_t exchangeSendSize;
  unsigned char* exchangeReceive;
  uint32_t exchangeReceiveSize;
  uint32_t receivedLength;
} ACLE;

typedef struct TCLE {
  char eyeCatcher[KTW_EYE_LENGTH];  // "TCLE"
  struct TCLE* next;
  uint8_t active;
  struct TCLE* carried;  // the entry whose request this one last carried
  struct TCLE* carrier;  // and the link back
  ACLE* conversation;
  KtwCommTask* owner;
  uint32_t status;
  uint8_t dataAvailable;
  uint8_t partnerSending;
  unsigned char header[6];
  unsigned char continuation[2];
  uint8_t continued;
  uint8_t readContinuation;
  uint8_t needHeader;
  unsigned char* receiveBuffer;
  uint32_t receiveSize;
  uint32_t segmentLeft;
  uint32_t readPosition;
  uint32_t bufferBytes;
  // The router's words.
  void* standAloneOpenFile;
  void* loadMarker;
  void* unloadMarker;
  uint32_t loadRecordCount;
} TCLE;

enum KtwSrleType { KTW_SRLE_SEND = 1, KTW_SRLE_RECEIVE = 2, KTW_SRLE_SEND_ERROR = 3,
                   KTW_SRLE_DEALLOCATE = 4 };

typedef struct SRLE {
  char eyeCatcher[KTW_EYE_LENGTH];  // "SRLE"
  struct SRLE* next;
  TCLE* entry;
  uint8_t type;
  uint32_t length;
  unsigned char* buffer;
} SRLE;

typedef struct MACH {
  char eyeCatcher[KTW_EYE_LENGTH];  // "MACH"
  ACLE* conversation;
  TCLE* entry;
  void* process;
  TSLE* target;
  SRLE* current;
  uint8_t selector;
  const char* targetName;
  uint16_t state;  // 0-5
} MACH;

// The 126-byte EXCSAT request every new conversation starts with.
extern const unsigned char KtwExcsatTemplate[KTWCOMM_EXCSAT_LENGTH];

uint16_t AllocConv(KtwCommTask* task);
uint16_t GetTCLE(ACLE* conversation, KtwCommTask* task);
uint16_t FindAccMgrLvl(uint16_t managerCodePoint, KtwCommTask* task);
uint16_t Xmit(TCLE* fileEntry, KtwCommTask* task, unsigned char* buffer, uint32_t length);
uint16_t Xmit_Error(TCLE* fileEntry, KtwCommTask* task);
uint16_t GetData(TCLE* entry, void* destination, uint32_t count);
uint16_t TossData(TCLE* entry, uint32_t count);
uint16_t DeallocConv(TCLE* entry, KtwCommTask* task);
uint16_t Trm_CM(ACLE* conversation, uint32_t terminationReason);

#ifdef __cplusplus
}
#endif
