// recio: the record-level file API. Each call is reduced to its function code
// and a block of pointer-width argument words (word n at index n-1) and handed
// to the request router "DDMRouter" of KTWMAIN, which is bound by name on the
// first path call of a process together with "KTWFileStatus" of ktwext. Every
// call returns the largest severity met (0, 4, 8, 16); what went wrong is left
// as reply messages that DDMGetReplyMessage hands out one at a time.
//
// Besides the calls the library keeps, per process, the API handle table, the
// reply queue, the numbered memory pools and the list of temporary files that
// are deleted when the process ends. KTWMAIN, KTWCOMM and ktwext use its reply,
// builder and pool services.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Severity codes.
#define RECIO_SEV_OK 0u
#define RECIO_SEV_WARNING 4u
#define RECIO_SEV_ERROR 8u
#define RECIO_SEV_SEVERE 16u

// The argument block handed to the router: the call's words in order.
typedef uintptr_t RecioWord;
typedef uint32_t (*DDMRouterEntry)(uint32_t functionCode, RecioWord* words);
typedef uint32_t (*KTWFileStatusEntry)(const char* path);

// The attribute descriptor the attribute calls take: three argument words.
// For a list of names (query calls, DDMOpen): the request list, the caller's
// output list, and the word that receives a refused item's position (its
// distance in bytes from the descriptor). For a list of values (set and
// create calls): unused, the value list, and the same position word. Its size
// is the descriptor size word of the query and set calls.
typedef struct RecioAttributeDescriptor {
  RecioWord names;            // the request list (unused for values)
  RecioWord list;             // the output list, or the value list
  RecioWord refusedPosition;
} RecioAttributeDescriptor;
#define RECIO_ATTRIBUTE_DESCRIPTOR_SIZE ((uint32_t)sizeof(RecioAttributeDescriptor))

// A handle word of all ones asks DDMForceBuffer for every open file.
#define RECIO_ALL_HANDLES 0xFFFFFFFFu
// A pool id of all ones asks GetMemory for a new pool.
#define RECIO_NEW_POOL 0xFFFFFFFFu

// ---- The record-level calls ------------------------------------------------
uint32_t DDMClose(uint32_t handle);
uint32_t DDMClearFile(const char* name, uint32_t options);
uint32_t DDMCopyFile(const char* name, const char* target, uint32_t options, uint32_t word4,
                     uint32_t word5, uint32_t word6);
uint32_t DDMCreateAltIndex(const char* name, const char* baseName, uint32_t options,
                           const void* keyDefinition, uint32_t word5, const void* attributes);
uint32_t DDMCreateRecFile(const char* name, uint32_t options, uint32_t recordLength,
                          uint32_t lengthClass, const void* keyDefinition, uint32_t initialSize,
                          uint32_t word7, uint32_t word8, uint32_t word9, uint32_t word10,
                          const void* attributes, uint32_t fileClass, const void* defaultRecord);
uint32_t DDMDelete(const char* name, uint32_t options);
uint32_t DDMDeleteRec(uint32_t handle, uint32_t options);
uint32_t DDMQueryFileInfo(uint32_t handle, uint32_t word2, void* attributes,
                          uint32_t descriptorSize);
uint32_t DDMQueryPathInfo(const char* name, uint32_t word2, void* attributes,
                          uint32_t descriptorSize);
uint32_t DDMGetRec(uint32_t handle, uint32_t options, void* area, uint32_t areaLength);
uint32_t DDMInsertRecEOF(uint32_t handle, uint32_t options, const void* records, uint32_t count,
                         void* area, uint32_t areaLength);
uint32_t DDMInsertRecKey(uint32_t handle, uint32_t options, const void* records, void* word4,
                         uint32_t count);
uint32_t DDMInsertRecNum(uint32_t handle, uint32_t options, const void* records, void* area,
                         uint32_t areaLength, uint32_t recordNumber, uint32_t count);
uint32_t DDMLoadFileFirst(const char* name, uint32_t* handle, uint32_t options,
                          const void* records, uint32_t count);
uint32_t DDMLoadFileNext(uint32_t handle, uint32_t options, const void* records, uint32_t count);
uint32_t DDMModifyRec(uint32_t handle, uint32_t options, const void* record);
uint32_t DDMOpen(const char* name, uint32_t* handle, uint32_t methodClass, uint32_t intents,
                 uint32_t word5, void* attributes, uint32_t reserved);
uint32_t DDMRename(const char* name, const char* newName);
uint32_t DDMSetBOF(uint32_t handle);
uint32_t DDMSetEOF(uint32_t handle);
uint32_t DDMSetFileInfo(uint32_t handle, uint32_t word2, void* attributes,
                        uint32_t descriptorSize);
uint32_t DDMSetFirst(uint32_t handle, uint32_t options, void* area, uint32_t areaLength);
uint32_t DDMSetKey(uint32_t handle, uint32_t options, const void* keyValue, uint32_t relation,
                   void* area, uint32_t areaLength);
uint32_t DDMSetKeyFirst(uint32_t handle, uint32_t options, void* area, uint32_t areaLength);
uint32_t DDMSetKeyLimits(uint32_t handle, const void* lowLimit, const void* highLimit);
uint32_t DDMSetKeyLast(uint32_t handle, uint32_t options, void* area, uint32_t areaLength);
uint32_t DDMSetKeyNext(uint32_t handle, uint32_t options, void* area, uint32_t areaLength,
                       uint32_t count, uint32_t* delivered);
uint32_t DDMSetKeyPrevious(uint32_t handle, uint32_t options, void* area, uint32_t areaLength,
                           uint32_t count, uint32_t* delivered);
uint32_t DDMSetLast(uint32_t handle, uint32_t options, void* area, uint32_t areaLength);
uint32_t DDMSetMinus(uint32_t handle, uint32_t options, uint32_t distance, void* area,
                     uint32_t areaLength);
uint32_t DDMSetRecNum(uint32_t handle, uint32_t options, uint32_t recordNumber, void* area,
                      uint32_t areaLength);
uint32_t DDMSetNextRec(uint32_t handle, uint32_t options, void* area, uint32_t areaLength,
                       uint32_t count, uint32_t* delivered);
uint32_t DDMSetNextKeyEqual(uint32_t handle, uint32_t options, const void* keyValue, void* area,
                            uint32_t areaLength);
uint32_t DDMSetPathInfo(const char* name, uint32_t word2, void* attributes,
                        uint32_t descriptorSize);
uint32_t DDMSetPlus(uint32_t handle, uint32_t options, uint32_t distance, void* area,
                    uint32_t areaLength);
uint32_t DDMSetPrevious(uint32_t handle, uint32_t options, void* area, uint32_t areaLength,
                        uint32_t count, uint32_t* delivered);
uint32_t DDMSetUpdateKey(uint32_t handle, uint32_t options, const void* keyValue, void* area,
                         uint32_t areaLength);
uint32_t DDMSetUpdateNum(uint32_t handle, uint32_t options, uint32_t recordNumber, void* area,
                         uint32_t areaLength);
uint32_t DDMUnLoadFileFirst(const char* name, uint32_t* handle, uint32_t options, uint32_t* more,
                            void* buffer, uint32_t bufferLength, uint32_t word7,
                            uint32_t* delivered);
uint32_t DDMUnLoadFileNext(uint32_t handle, uint32_t options, uint32_t* more, void* buffer,
                           uint32_t bufferLength, uint32_t* delivered);
uint32_t DDMUnLockRec(uint32_t handle);
uint32_t DDMForceBuffer(uint32_t handle);
uint32_t DDMTruncFile(uint32_t handle);

// Prepares the layer once per process; 0.
uint16_t initdata(void);

// ---- Reply messages ---------------------------------------------------------
// A reply message in host order: u32 total length (head included), u16 code
// point, then parameter objects (u32 length with head, u16 code point, value).
#define RECIO_REPLY_HEAD 6u
#define RECIO_OBJECT_HEAD 6u

// Moves the oldest reply into the buffer. mode 1 copies it whole, mode 0 only
// its 6-byte head. 16 empty queue, 32 null buffer, 8 buffer too small (the
// length needed is stored when the buffer holds 4 bytes), 128 bad mode; else 4
// when more replies wait, 0 when it was the last.
uint32_t DDMGetReplyMessage(void* buffer, uint32_t bufferLength, uint32_t mode);

// Queues a reply with as many parameter objects (from the Build_ functions) as
// the reply table gives for the code point; each object is released once
// copied. 0; 16 when an object is null (nothing queued, nothing released) or no
// storage was left.
uint16_t LogRpyMsg(uint16_t codePoint, ...);
// Queues the out-of-storage reply (all zero bytes); 16.
uint16_t LogOutofMemory(void);

// What BldErrMsg and Err_Msg take from the caller's open file, when one is given.
typedef struct RecioFileContext {
  const char* fileName;           // FILNAM / BASFILNM of the replies
  uint32_t fileNumber;            // identifying number
  uint32_t recordNumber;          // current record number
  const char* baseStorageClass;   // BASSTGNM of 0x1239
  const char* baseManagementClass;  // BASMGMNM of 0x1238
} RecioFileContext;

// Builds the usual objects of a reply code point and queues it; stores the
// larger of the severity and the queuing result through `result` and returns
// the queuing result (16 for a code point it does not know).
uint16_t BldErrMsg(uint16_t codePoint, uint16_t severity, const RecioFileContext* file,
                   uint32_t a, uint32_t b, uint32_t c, const char* name, uint16_t* result);
// Turns an operating-system error number into a reply through BldErrMsg.
uint16_t Err_Msg(uint16_t errorNumber, const RecioFileContext* file, const char* name,
                 uint16_t* result);

// ---- Parameter object builders (null when no storage was left) ----------------
void* Build_accintls(uint16_t count, const uint16_t* values);
void* Build_accmthcl(uint16_t value);
void* Build_basfilnm(const char* text);
void* Build_basmgmnm(const char* text);
void* Build_basstgnm(const char* text);
void* Build_codpnt(uint16_t value);
void* Build_csrposst(uint8_t value);
void* Build_dclnam(const char* text);
void* Build_dtaclsnm(const char* text);
void* Build_dtalckst(uint8_t value);
void* Build_errfilnm(const char* text);
void* Build_filnam(const char* text);
void* Build_filopnlo(uint16_t value);
void* Build_keydefcd(uint8_t value);
void* Build_keyval(const char* text);
void* Build_maxopn(uint16_t value);
void* Build_mgmclsnm(const char* text);
void* Build_newfilnm(const char* text);
void* Build_prccnvcd(uint8_t value);
void* Build_reccnt(uint32_t value);
void* Build_recnbr(uint32_t value);
// count numbers follow as uint32_t arguments.
void* Build_srvdgn(uint16_t count, ...);
void* Build_srvdgn2(uint16_t count, const void* bytes);
void* Build_stgclsnm(const char* text);
void* Build_svrcod(uint16_t severity);
void* Build_synerrcd(uint8_t value);

// ---- Memory pools -------------------------------------------------------------
#define RECIO_TRANSIENT 0u
#define RECIO_KEPT 1u
// A zeroed area of `size` bytes in the pool named by *poolId (all ones: a new
// pool, whose id is stored back). Null when the pool is unknown (reply 0x123C
// queued) or no storage was left.
void* GetMemory(uint32_t* poolId, uint32_t size, uint32_t kind);
// Releases one area, or with a null area every transient block (the pool is
// retired when no kept block is left). 0; 8 with reply 0x123C when the pool is
// unknown or the area is not one of its blocks.
uint32_t FreeMemory(uint32_t poolId, void* area, uint32_t kind);
uint32_t FreeProcessMemory(uint32_t unused);

#ifdef __cplusplus
}
#endif
