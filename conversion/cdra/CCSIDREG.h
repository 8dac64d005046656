// CCSIDREG: the CCSID resource. For every CCSID it keeps the encoding scheme, the
// list of character-set/code-page pairs, control-function definitions by kind, an
// optional 32-byte PCMBACRI block and optional string items, with an index that
// finds a CCSID from a code page and encoding scheme or from a run of pairs.
// The resource is two VRECSTOR files named from a base path B: B.r (entries, kind
// 123, 4-byte keys) and B.i (index, kind 123, 10-byte keys). An update works on
// copies B.rw and B.iw under the exclusive lock file B.l; Close puts them in place
// or throws them away. Every call returns a 16-bit code (CcsidCode).
#pragma once

#include <cstdint>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct CcsidResourceHandle CcsidResourceHandle;

// One CCSID as the resource hands it out. Callers may read the first five fields.
typedef struct CcsidEntry {
  uint16_t ccsid;
  uint16_t encodingScheme;
  uint8_t classByte;
  uint8_t rankByte;
  uint32_t rankWord;
  unsigned char* record;        // the entry's record in file form (owned)
  unsigned char* stringRecord;  // its string items in file form, or none (owned)
  unsigned char* cscp;          // pair section inside `record`
  unsigned char* control;       // control section inside `record`
  unsigned char* pcmbacri;      // PCMBACRI section inside `record`, or none
  uint32_t lock;
} CcsidEntry;

// A character-set/code-page pair; `extra` is kept with it and not interpreted.
typedef struct CcsidPair {
  uint16_t characterSet;
  uint16_t codePage;
  uint8_t extra[4];
} CcsidPair;

// One control-function definition (one for each pair of the CCSID).
typedef struct CcsidControlDef {
  uint32_t value;
  uint16_t length;
  uint16_t flag;
} CcsidControlDef;

// A pair of a run given to DetermineCCSID.
typedef struct CcsidCsCp {
  uint16_t characterSet;
  uint16_t codePage;
} CcsidCsCp;

enum CcsidCode {
  CCSID_OK = 0,
  CCSID_NO_MEMORY = 1,
  CCSID_NOT_FOUND = 2,
  CCSID_NONE = 3,
  CCSID_BAD_ARGUMENT = 4,
  CCSID_DUPLICATE = 5,
  CCSID_CANNOT_COPY = 6,
  CCSID_CANNOT_OPEN = 7,
  CCSID_MISMATCH = 8,
  CCSID_CANNOT_CLOSE = 9,
  CCSID_NEEDS_UPDATE = 10,
  CCSID_READ_FAILED = 11,
  CCSID_WRITE_FAILED = 12,
  CCSID_ROOM_TOO_SHORT = 13,
  CCSID_LOCK_FAILED = 14,
  CCSID_UNLOCK_FAILED = 15,
  CCSID_UPDATE_DISCARDED = 17
};

// Open modes: read the files; update them through work copies; create new ones.
enum CcsidOpenMode { CCSID_OPEN_READ = 0, CCSID_OPEN_UPDATE = 1, CCSID_OPEN_CREATE = 2 };

// SetMode: entries found come with their string items (0 or 1) or without (2).
enum CcsidEntryMode { CCSID_ENTRIES_WITH_STRINGS = 0, CCSID_ENTRIES_WITHOUT_STRINGS = 2 };

#define CCSID_KIND_TAG 123u
#define CCSID_MAX_PAIRS 99
#define CCSID_MAX_KINDS 99
#define CCSID_MAX_INFO_TEXT 255

uint16_t CCSIDREG_Open(CcsidResourceHandle** handle, const char* basePath, uint8_t mode);
uint16_t CCSIDREG_Close(CcsidResourceHandle** handle, uint8_t discard);
uint16_t CCSIDREG_SetMode(CcsidResourceHandle* handle, uint8_t mode);
uint16_t CCSIDREG_AddCCSID(CcsidResourceHandle* handle, CcsidEntry* entry);
uint16_t CCSIDREG_RemoveCCSID(CcsidResourceHandle* handle, uint16_t ccsid);
uint16_t CCSIDREG_ReplaceCCSID(CcsidResourceHandle* handle, CcsidEntry* entry);
uint16_t CCSIDREG_SearchCCSID(CcsidResourceHandle* handle, uint16_t ccsid, CcsidEntry** entry);
uint16_t CCSIDREG_MaxCCSID(CcsidResourceHandle* handle, uint16_t codePage,
                           uint16_t encodingScheme, uint16_t* ccsid, uint16_t* schemeOut);
uint16_t CCSIDREG_DetermineCCSID(CcsidResourceHandle* handle, uint16_t runLength,
                                 const CcsidCsCp* run, uint16_t encodingScheme,
                                 uint16_t* ccsid, uint16_t* schemeOut);
uint16_t CCSIDREG_Reset(CcsidResourceHandle* handle);
uint16_t CCSIDREG_Next(CcsidResourceHandle* handle, CcsidEntry** entry);
uint16_t CCSIDREG_Previous(CcsidResourceHandle* handle, CcsidEntry** entry);
// Texts go to buffers of at least CCSID_MAX_INFO_TEXT + 1 bytes.
uint16_t CCSIDREG_QueryInfo(CcsidResourceHandle* handle, char* text1, uint16_t* value1,
                            char* text2, uint16_t* value2, char* text3, uint16_t* value3,
                            char* text4, uint16_t* value4, char* text5, uint16_t* value5);
// The same with the room of each text buffer in `rooms`: 13 when a text does not
// fit (as much as fits is copied, NUL-terminated).
uint16_t CCSIDREG_QueryInfoSized(CcsidResourceHandle* handle, char* texts[5],
                                 const uint32_t rooms[5], uint16_t values[5]);
// Texts of at most CCSID_MAX_INFO_TEXT characters (4 otherwise).
uint16_t CCSIDREG_SetInfo(CcsidResourceHandle* handle, const char* text1, uint16_t value1,
                          const char* text2, uint16_t value2, const char* text3,
                          uint16_t value3, const char* text4, uint16_t value4,
                          const char* text5, uint16_t value5);

uint16_t CCSIDREG_EntryCreate(CcsidEntry** entry, uint16_t ccsid, uint16_t encodingScheme,
                              uint8_t classByte, uint32_t rankWord, uint8_t rankByte);
uint16_t CCSIDREG_EntryDestroy(CcsidEntry** entry);
uint16_t CCSIDREG_EntryPutCSCP(CcsidEntry* entry, uint16_t count, const CcsidPair* pairs);
uint16_t CCSIDREG_EntryGetCSCP(CcsidEntry* entry, uint16_t room, CcsidPair* pairs,
                               uint16_t* count);
uint16_t CCSIDREG_EntryPutCntrl(CcsidEntry* entry, uint16_t kind, uint16_t count,
                                const CcsidControlDef* defs);
uint16_t CCSIDREG_EntryGetCntrl(CcsidEntry* entry, uint16_t kind, uint16_t room,
                                CcsidControlDef* defs, uint16_t* count);
uint16_t CCSIDREG_EntryPutPCMBACRI(CcsidEntry* entry, const uint8_t block[32]);
uint16_t CCSIDREG_EntryGetPCMBACRI(CcsidEntry* entry, uint8_t block[32]);
uint16_t CCSIDREG_EntryPutStr(CcsidEntry* entry, uint16_t key, uint16_t attribute,
                              uint16_t length, const void* data);
uint16_t CCSIDREG_EntryGetStr(CcsidEntry* entry, uint16_t key, uint16_t* attribute,
                              uint16_t* length, const uint8_t** data);

#ifdef __cplusplus
}
#endif
