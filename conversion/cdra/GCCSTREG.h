// GCCSTREG: the conversion-method table. For a source CCSID and string type, a
// target CCSID and string type and a GCCASN it holds the method that converts
// between them ("module.method" or "method") and the conversion tables the method
// needs. The table is one VRECSTOR file B.r (kind 234, 12-byte keys); an update
// works on a copy B.rw under the exclusive lock file B.l, and Close puts the copy
// in place or throws it away. Every call returns a 16-bit code (GccstCode).
#pragma once

#include <cstdint>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct GccstResourceHandle GccstResourceHandle;
typedef struct GccstEntry GccstEntry;

// A table as callers pass and receive it: name (at most 19 characters) and type
// (at most 15), each NUL-terminated.
typedef struct GccstTableItem {
  char name[20];
  char type[16];
} GccstTableItem;

enum GccstCode {
  GCCST_OK = 0,
  GCCST_NO_MEMORY = 1,
  GCCST_NOT_FOUND = 2,
  GCCST_NONE = 3,
  GCCST_BAD_ARGUMENT = 4,
  GCCST_DUPLICATE = 5,
  GCCST_CANNOT_COPY = 6,
  GCCST_CANNOT_OPEN = 7,
  GCCST_MISMATCH = 8,
  GCCST_CANNOT_CLOSE = 9,
  GCCST_NEEDS_UPDATE = 10,
  GCCST_READ_FAILED = 11,
  GCCST_WRITE_FAILED = 12,
  GCCST_ROOM_TOO_SHORT = 13,
  GCCST_LOCK_FAILED = 14,
  GCCST_UNLOCK_FAILED = 15,
  GCCST_UPDATE_DISCARDED = 17,
  GCCST_NO_DEFAULT = 18
};

// Open modes: read the table; update it through a work copy; create a new one.
enum GccstOpenMode { GCCST_OPEN_READ = 0, GCCST_OPEN_UPDATE = 1, GCCST_OPEN_CREATE = 2 };

#define GCCST_KIND_TAG 234u
#define GCCST_KEY_LENGTH 12u
#define GCCST_MAX_TABLES 100
#define GCCST_MAX_INFO_TEXT 255

uint16_t GCCSTREG_Open(GccstResourceHandle** handle, const char* basePath, uint8_t mode);
uint16_t GCCSTREG_Close(GccstResourceHandle** handle, uint8_t discard);
uint16_t GCCSTREG_AddGCCSTEntry(GccstResourceHandle* handle, GccstEntry* entry);
uint16_t GCCSTREG_RemoveGCCSTEntry(GccstResourceHandle* handle, uint16_t sourceCcsid,
                                   uint16_t sourceType, uint16_t targetCcsid,
                                   uint16_t targetType, uint8_t defaultByte, uint16_t gccasn);
uint16_t GCCSTREG_SearchGCCSTEntry(GccstResourceHandle* handle, uint16_t sourceCcsid,
                                   uint16_t sourceType, uint16_t targetCcsid,
                                   uint16_t targetType, uint16_t gccasn, GccstEntry** entry);
uint16_t GCCSTREG_Reset(GccstResourceHandle* handle);
uint16_t GCCSTREG_Next(GccstResourceHandle* handle, GccstEntry** entry);
uint16_t GCCSTREG_Previous(GccstResourceHandle* handle, GccstEntry** entry);
// The texts go to buffers of at least GCCST_MAX_INFO_TEXT + 1 bytes.
uint16_t GCCSTREG_GetHeaderInfo(GccstResourceHandle* handle, char* text1, uint16_t* value1,
                                char* text2, uint16_t* value2);
// The same with the room of each text buffer: 13 when a text does not fit (as
// much as fits is copied, NUL-terminated).
uint16_t GCCSTREG_GetHeaderInfoSized(GccstResourceHandle* handle, char* text1, uint32_t room1,
                                     uint16_t* value1, char* text2, uint32_t room2,
                                     uint16_t* value2);
// Texts of at most GCCST_MAX_INFO_TEXT characters (4 otherwise).
uint16_t GCCSTREG_SetHeaderInfo(GccstResourceHandle* handle, const char* text1, uint16_t value1,
                                const char* text2, uint16_t value2);

uint16_t GCCSTREG_EntryCreate(GccstEntry** entry, uint16_t sourceCcsid, uint16_t sourceType,
                              uint16_t targetCcsid, uint16_t targetType, uint8_t defaultByte,
                              uint16_t gccasn, const char* method, uint16_t tableCount,
                              const GccstTableItem* tables);
uint16_t GCCSTREG_EntryDestroy(GccstEntry** entry);
uint16_t GCCSTREG_EntryGetMethod(GccstEntry* entry, const char** method);
uint16_t GCCSTREG_EntryGetTableInfo(GccstEntry* entry, uint16_t room, uint16_t* tableCount,
                                    GccstTableItem* tables);
uint16_t GCCSTREG_EntryGetKeyValues(GccstEntry* entry, uint16_t* sourceCcsid,
                                    uint16_t* sourceType, uint16_t* targetCcsid,
                                    uint16_t* targetType, uint8_t* defaultByte,
                                    uint16_t* gccasn);

#ifdef __cplusplus
}
#endif
