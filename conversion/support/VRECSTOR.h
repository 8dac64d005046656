// VRECSTOR: variable-length records under fixed-length keys in one file: a 24-byte
// header, the records one after another, and a key-sorted directory of
// (offset, length, key) entries after them. All file numbers are unsigned 32-bit
// little-endian. Records are only appended; deleting drops the directory entry.
//
// Read mode keeps the directory on disk and reads it through a window; update and
// create mode hold it in memory and write it back with the header at Close or
// Flush. Every operation returns a 16-bit code (0 done; see VRecStorCode).
#pragma once

#include <cstdint>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VRecStorHandle VRecStorHandle;

typedef uint16_t (*VRecStorAllocBuffer)(void* userData, uint32_t length, void** buffer);
typedef uint16_t (*VRecStorFromBuffer)(void* userData, uint32_t length, void* buffer,
                                       void** record);
typedef const void* (*VRecStorKeyOf)(void* userData, const void* record, VRecStorHandle* handle);
typedef int16_t (*VRecStorCompare)(void* userData, const void* searchedKey, const void* storedKey);
typedef uint16_t (*VRecStorToBuffer)(void* userData, uint32_t* length, const void* record,
                                     void** buffer);
typedef uint16_t (*VRecStorReleaseBuffer)(void* userData, void* buffer);
typedef uint16_t (*VRecStorPrint)(const void* record, uint8_t atCursor, uint32_t index);

enum VRecStorMode { VRECSTOR_READ = 0, VRECSTOR_UPDATE = 1, VRECSTOR_CREATE = 2 };

enum VRecStorCode {
  VRECSTOR_OK = 0,
  VRECSTOR_NO_MEMORY = 1,
  VRECSTOR_NOT_FOUND = 2,
  VRECSTOR_NOT_ALLOWED = 3,  // handle none, read mode, no print callback
  VRECSTOR_BAD_ARGUMENT = 4,  // also: the file's header or directory is damaged
  VRECSTOR_DUPLICATE = 5,
  VRECSTOR_CANNOT_CREATE = 6,
  VRECSTOR_CANNOT_OPEN = 7,
  VRECSTOR_MISMATCH = 8,  // kind tag or key length differs from the file's
  VRECSTOR_CANNOT_CLOSE = 9,
  VRECSTOR_READ_FAILED = 11,
  VRECSTOR_WRITE_FAILED = 12,
  VRECSTOR_SHORT_READ = 14,
  VRECSTOR_LOCK_FAILED = 15,
  VRECSTOR_UNLOCK_FAILED = 16
};

// Size of the file header and the default window of read mode.
#define VRECSTOR_HEADER_SIZE 24u
#define VRECSTOR_WINDOW_BYTES 30720u

uint16_t VRecStor_Open(VRecStorHandle** handle, const char* path, void* userData,
                       VRecStorAllocBuffer allocBuffer, VRecStorFromBuffer fromBuffer,
                       VRecStorToBuffer toBuffer, VRecStorReleaseBuffer releaseBuffer,
                       VRecStorCompare compare, VRecStorKeyOf keyOf, VRecStorPrint print,
                       uint32_t keyLength, uint32_t kindTag, uint8_t mode);
uint16_t VRecStor_Close(VRecStorHandle** handle);
uint16_t VRecStor_QueryHandle(VRecStorHandle* handle, uint32_t* kindTag, uint32_t* entries,
                              uint32_t* keyLength, int32_t* cursor);
uint16_t VRecStor_ChangeDirBufferSize(VRecStorHandle* handle, uint32_t bytes);
uint16_t VRecStor_ChangeDirBufferIncr(VRecStorHandle* handle, uint32_t entries);
uint16_t VRecStor_Reset(VRecStorHandle* handle);
uint16_t VRecStor_Next(VRecStorHandle* handle, void** record);
uint16_t VRecStor_Previous(VRecStorHandle* handle, void** record);
uint16_t VRecStor_ItemAt(VRecStorHandle* handle, uint32_t index, void** record);
uint16_t VRecStor_Search(VRecStorHandle* handle, const void* key, void** record);
uint16_t VRecStor_Insert(VRecStorHandle* handle, const void* record);
uint16_t VRecStor_Delete(VRecStorHandle* handle);
uint16_t VRecStor_Clear(VRecStorHandle* handle);
uint16_t VRecStor_Flush(VRecStorHandle* handle);
uint16_t VRecStor_AssociateHeader(VRecStorHandle* handle, const void* data, uint32_t length);
uint16_t VRecStor_RetrieveHeader(VRecStorHandle* handle, void* buffer, uint32_t bufferLength,
                                 uint32_t* storedLength);
uint16_t VRecStor_Print(VRecStorHandle* handle);

#ifdef __cplusplus
}
#endif
