// lstkeep: an ordered list of opaque items (as a rule pointers to caller records)
// in a chain of fixed-capacity blocks, with one cursor and caller callbacks.
// Serves as a key-sorted table (Search, Insert) and as a plain sequence.
// Every operation returns a 16-bit code (0 done; see LstKeepCode).
#pragma once

#include <cstdint>

#ifdef __cplusplus
extern "C" {
#endif

typedef uintptr_t LstKeepItem;  // an item, handed back unchanged
typedef uintptr_t LstKeepKey;   // a key word (value or pointer), only passed to compare
typedef struct LstKeepList LstKeepList;

typedef uint16_t (*LstKeepFreeItem)(void* userData, LstKeepItem item, LstKeepList* list);
typedef int16_t (*LstKeepCompare)(void* userData, LstKeepKey searched, LstKeepKey itemKey);
typedef LstKeepKey (*LstKeepKeyOf)(void* userData, LstKeepItem item, LstKeepList* list);
typedef uint16_t (*LstKeepPrint)(void* userData, LstKeepItem item, uint8_t atCursor,
                                 uint32_t index);

enum LstKeepCode {
  LSTKEEP_OK = 0,
  LSTKEEP_NO_MEMORY = 1,
  LSTKEEP_NOT_FOUND = 2,  // end of walk, position out of range, key absent, no cursor
  LSTKEEP_NO_LIST = 3,
  LSTKEEP_BAD_ARGUMENT = 4,
  LSTKEEP_DUPLICATE = 5,
  LSTKEEP_LOCK_FAILED = 6,
  LSTKEEP_LOCK_DESTROY_FAILED = 7,
  LSTKEEP_CALLBACK_FAILED = 0x8000  // or-ed with the free callback's own code
};

uint16_t LstKeep_Create(LstKeepList** list, void* userData, LstKeepFreeItem freeItem,
                        LstKeepCompare compare, LstKeepKeyOf keyOf, LstKeepPrint print);
// Capacity of blocks made from now on: 2 to 65535 (4 otherwise).
uint16_t LstKeep_SetSize(LstKeepList* list, uint32_t capacity);
uint16_t LstKeep_Destroy(LstKeepList** list);
uint16_t LstKeep_Reset(LstKeepList* list);
uint16_t LstKeep_Next(LstKeepList* list, LstKeepItem* item);
uint16_t LstKeep_Previous(LstKeepList* list, LstKeepItem* item);
uint16_t LstKeep_ItemAt(LstKeepList* list, uint32_t index, LstKeepItem* item);
uint16_t LstKeep_InsertAfter(LstKeepList* list, LstKeepItem item);
uint16_t LstKeep_InsertBefore(LstKeepList* list, LstKeepItem item);
uint16_t LstKeep_Delete(LstKeepList* list, uint8_t freeItem);
uint16_t LstKeep_Search(LstKeepList* list, LstKeepKey key, LstKeepItem* item);
uint16_t LstKeep_Insert(LstKeepList* list, LstKeepItem item);
uint16_t LstKeep_QueryNumber(LstKeepList* list, uint32_t* count);
uint16_t LstKeep_Print(LstKeepList* list);

#ifdef __cplusplus
}
#endif
