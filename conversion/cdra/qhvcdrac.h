// qhvcdrac: the conversion algorithms module. It turns conversion table files
// (.CTB) into in-memory tables (a loader and a dropper per table type) and holds
// the conversion methods CALG1 to CALG8 (INT, RUN and CLS entries each). The
// conversion service binds all of these by name; the declarations here are for
// tests and tools that call them directly.
#pragma once

#include <cstddef>
#include <cstdint>

#include "qhvcdra.h"

extern "C" {

typedef void* (*CdraAllocateFn)(uint32_t size);
typedef void (*CdraFreeFn)(void* block);

// Type bytes of the table files (byte 0 of the header).
enum : uint8_t {
  CDRA_TABLE_TYPE_1 = 0,
  CDRA_TABLE_TYPE_2 = 1,
  CDRA_TABLE_TYPE_2A = 2,
  CDRA_TABLE_TYPE_1U = 3
};

// Types 1 and 1U.
typedef struct SingleByteTable {
  uint8_t header[20];
  uint32_t lock;
  const uint8_t* table;       // 256 bytes (type 1) or 256 two-byte codes (type 1U)
  const uint8_t* indicators;  // type 1 with 512 data bytes; otherwise none
  CdraAllocateFn allocate;
  CdraFreeFn release;
  uint8_t* data;
  uint32_t dataSize;
} SingleByteTable;

typedef struct DoubleByteRow {
  const uint8_t* row;         // 256 two-byte codes, or none
  const uint8_t* indicators;  // 256 bytes, or none
} DoubleByteRow;

// Type 2.
typedef struct DoubleByteTable {
  uint8_t header[20];
  uint32_t lock;
  DoubleByteRow rows[256];
  uint8_t indicatorFlag;
  CdraAllocateFn allocate;
  CdraFreeFn release;
  uint8_t* data;
  uint32_t dataSize;
} DoubleByteTable;

typedef struct MixedByteEntry {
  uint8_t length1;
  uint8_t length2;
  const uint8_t* row;         // the single-byte table, a two-byte row, or none
  const uint8_t* indicators;  // its indicator table or row, or none
} MixedByteEntry;

// Type 2A.
typedef struct MixedByteTable {
  uint8_t header[20];
  uint32_t lock;
  MixedByteEntry entries[256];
  uint8_t singleIndicatorFlag;
  uint8_t doubleIndicatorFlag;
  CdraAllocateFn allocate;
  CdraFreeFn release;
  uint8_t* data;
  uint32_t dataSize;
} MixedByteTable;

typedef uint16_t (*CdraLoadTableFn)(void** table, const char* path, CdraAllocateFn allocate,
                                    CdraFreeFn release, FeedBack* fb);
typedef uint16_t (*CdraDropTableFn)(void** table, FeedBack* fb);

uint16_t CDRASRVH_LOADTABLE_TYPE_1(void** table, const char* path, CdraAllocateFn allocate,
                                   CdraFreeFn release, FeedBack* fb);
uint16_t CDRASRVH_LOADTABLE_TYPE_1U(void** table, const char* path, CdraAllocateFn allocate,
                                    CdraFreeFn release, FeedBack* fb);
uint16_t CDRASRVH_LOADTABLE_TYPE_2(void** table, const char* path, CdraAllocateFn allocate,
                                   CdraFreeFn release, FeedBack* fb);
uint16_t CDRASRVH_LOADTABLE_TYPE_2A(void** table, const char* path, CdraAllocateFn allocate,
                                    CdraFreeFn release, FeedBack* fb);
uint16_t CDRASRVH_DROPTABLE_TYPE_1(void** table, FeedBack* fb);
uint16_t CDRASRVH_DROPTABLE_TYPE_1U(void** table, FeedBack* fb);
uint16_t CDRASRVH_DROPTABLE_TYPE_2(void** table, FeedBack* fb);
uint16_t CDRASRVH_DROPTABLE_TYPE_2A(void** table, FeedBack* fb);

// A control-function item as the service hands it on: value, length in bytes
// (1 to 4), flag.
typedef struct CdraControlItem {
  uint32_t value;
  uint32_t length;
  uint32_t flag;
} CdraControlItem;

typedef uint16_t (*CdraIntFn)(void** state, void* const* tables, uint16_t tableCount,
                              int32_t ccsid1, int32_t stringType1, int32_t ccsid2,
                              int32_t stringType2, uint16_t count1, const CdraControlItem* pads1,
                              const CdraControlItem* subs1, uint16_t count2,
                              const CdraControlItem* pads2, const CdraControlItem* subs2,
                              FeedBack* fb);
typedef uint16_t (*CdraRunFn)(void* state, const uint8_t* input, int32_t length1,
                              uint8_t* output, int32_t length2, int32_t* outLength,
                              int32_t* errorByte, FeedBack* fb);
typedef uint16_t (*CdraClsFn)(void** state, FeedBack* fb);

#define CDRA_DECLARE_METHOD(n)                                                                 \
  uint16_t CDRASRVH_INT_CALG##n(void** state, void* const* tables, uint16_t tableCount,        \
                                int32_t ccsid1, int32_t stringType1, int32_t ccsid2,           \
                                int32_t stringType2, uint16_t count1,                          \
                                const CdraControlItem* pads1, const CdraControlItem* subs1,    \
                                uint16_t count2, const CdraControlItem* pads2,                 \
                                const CdraControlItem* subs2, FeedBack* fb);                   \
  uint16_t CDRASRVH_RUN_CALG##n(void* state, const uint8_t* input, int32_t length1,            \
                                uint8_t* output, int32_t length2, int32_t* outLength,          \
                                int32_t* errorByte, FeedBack* fb);                             \
  uint16_t CDRASRVH_CLS_CALG##n(void** state, FeedBack* fb);

CDRA_DECLARE_METHOD(1)
CDRA_DECLARE_METHOD(2)
CDRA_DECLARE_METHOD(3)
CDRA_DECLARE_METHOD(4)
CDRA_DECLARE_METHOD(5)
CDRA_DECLARE_METHOD(6)
CDRA_DECLARE_METHOD(7)
CDRA_DECLARE_METHOD(8)
#undef CDRA_DECLARE_METHOD

uint16_t CDRASRVH_RUN_CALG21(void* state, const uint8_t* input, int32_t length1, uint8_t* output,
                             int32_t length2, int32_t* outLength, int32_t* errorByte,
                             FeedBack* fb);
uint16_t CDRASRVH_RUN_CALG61(void* state, const uint8_t* input, int32_t length1, uint8_t* output,
                             int32_t length2, int32_t* outLength, int32_t* errorByte,
                             FeedBack* fb);

}  // extern "C"

// Every table object begins with the file's header and the table's lock word,
// so loaders, droppers and methods reach the lock whatever the table's type.
inline constexpr size_t kCdraTableLockOffset = offsetof(SingleByteTable, lock);
static_assert(offsetof(DoubleByteTable, lock) == kCdraTableLockOffset &&
              offsetof(MixedByteTable, lock) == kCdraTableLockOffset);

inline uint32_t* cdraTableLock(void* table) {
  return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(table) + kCdraTableLockOffset);
}
