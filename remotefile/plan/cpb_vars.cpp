// Plan variables (Vds: small per-plan objects, freed slots reused) and the work
// space (WrkSpc: one place per top-level field for the whole build).
#include <cstdint>

#include "plan/cpb.h"

extern "C" {
uint32_t Cpb_Exception_Pointer = 0;
uint32_t ulBinAttrLst_Offset = 0;
uint32_t ulPlanFlagList = 0;
// Shared by all functions below for both the variables and the work space. Each half has its own
// open flag, so one can be opened or closed without the other.
CpbVdsState CpbVds = {};
}

namespace {

enum VdsResult : uint8_t { kOpen = 1, kClosed = 2, kRefused = 3, kNoObject = 4 };

struct VdObject {
  uint32_t offset;
  uint32_t size;
};
struct WrkObject {
  const AidsEntry* key;
  uint32_t bitOffset;
  uint32_t bitSize;
};

// Only the offset identifies an object, so a key with size 0 is enough to find or delete one.
int vdsCompare(const void* stored, const void* key) {
  uint32_t a = static_cast<const VdObject*>(stored)->offset;
  uint32_t b = static_cast<const VdObject*>(key)->offset;
  return a < b ? -1 : a > b ? 1 : 0;
}

int wrkCompare(const void* stored, const void* key) {
  const auto* a = static_cast<const WrkObject*>(stored);
  const auto* b = static_cast<const WrkObject*>(key);
  // Identity is the top-level entry's pointer alone; a search key with bit offset 0 therefore
  // equals the stored object wherever that was placed.
  if (a->key == b->key) return 0;
  return a->bitOffset < b->bitOffset ? -1 : 1;
}

linsrch_list* createSorted(uint32_t entrySize, ddc_compare_fn compare) {
  linsrch_list* list = linsrch_create(entrySize, compare);
  if (list && !linsrch_set_option(list, 4)) {
    linsrch_destroy(list);
    return nullptr;
  }
  return list;
}

struct FreeFit {
  uint32_t size;
};
// The free list is ordered by offset, so the walk settles on the lowest slot that is large enough,
// not on the tightest one.
int firstFit(void* entry, void* user) {
  return static_cast<VdObject*>(entry)->size >= static_cast<FreeFit*>(user)->size ? 1 : 0;
}

}  // namespace

extern "C" {

uint8_t CpbOpenVds(void) {
  auto& v = CpbVds;
  if (v.vdsOpen) return kOpen;
  linsrch_list* used = createSorted(sizeof(VdObject), vdsCompare);
  linsrch_list* free = used ? createSorted(sizeof(VdObject), vdsCompare) : nullptr;
  // Covers failure of either list. The shared state is written only after both exist, so a refused
  // open changes nothing.
  if (!free) {
    if (used) linsrch_destroy(used);
    return kRefused;
  }
  v.usedList = used;
  v.freeList = free;
  v.vdsSize = 0;
  v.vdsOpen = 1;
  return 0;
}

uint8_t CpbAllocVdObj(uint32_t size, uint32_t* offset) {
  auto& v = CpbVds;
  if (!v.vdsOpen) return kClosed;
  // Guards the rounding below, which would wrap for sizes within 3 of the maximum. Sizes go up to
  // a multiple of 4, so 5 becomes 8.
  if (size > UINT32_MAX - 3) return kRefused;
  uint32_t rounded = (size + 3) & ~3u;
  FreeFit want{rounded};
  if (auto* slot = static_cast<VdObject*>(linsrch_iterate(v.freeList, firstFit, &want))) {
    VdObject object{slot->offset, rounded};
    // Recorded as used before the free list is touched; if this fails, the slot is still free and
    // intact.
    if (!linsrch_add(v.usedList, &object)) return kRefused;
    if (slot->size == rounded) {
      linsrch_delete(v.freeList, &object);
    } else {
      // Stays below the next free object, so the list keeps its order.
      slot->offset += rounded;
      // The front of the slot is handed out and the rest stays free. A request for 5 bytes from a
      // slot of 12 at offset 16 gets offset 16 with 8 bytes, leaving 4 bytes at offset 24.
      slot->size -= rounded;
    }
    *offset = object.offset;
    return 0;
  }
  if (v.vdsSize > UINT32_MAX - rounded) return kRefused;
  VdObject object{v.vdsSize, rounded};
  if (!linsrch_add(v.usedList, &object)) return kRefused;
  v.vdsSize += rounded;
  *offset = object.offset;
  return 0;
}

uint8_t CpbFreeVdObj(uint32_t offset) {
  auto& v = CpbVds;
  if (!v.vdsOpen) return kClosed;
  VdObject key{offset, 0};
  auto* used = static_cast<VdObject*>(linsrch_search(v.usedList, &key));
  if (!used) return kNoObject;
  // Copied first, because the pointer leads into the list entry that the next line deletes.
  VdObject object = *used;
  if (!linsrch_delete(v.usedList, &key)) return kNoObject;
  // Neighbouring free slots are not merged, so two adjacent 4-byte slots cannot serve an 8-byte
  // request.
  if (!linsrch_add(v.freeList, &object)) return kRefused;
  return 0;
}

uint8_t CpbGetSizeVds(uint32_t* size) {
  if (!CpbVds.vdsOpen) return kClosed;
  *size = CpbVds.vdsSize;
  return 0;
}

uint8_t CpbCloseVds(void) {
  auto& v = CpbVds;
  if (!v.vdsOpen) return kClosed;
  linsrch_destroy(v.usedList);
  linsrch_destroy(v.freeList);
  v.usedList = v.freeList = nullptr;
  v.vdsSize = 0;
  v.vdsOpen = 0;
  return 0;
}

uint8_t CpbOpenWrkSpc(void) {
  auto& v = CpbVds;
  if (v.wrkOpen) return kOpen;
  linsrch_list* list = linsrch_create(sizeof(WrkObject), wrkCompare);
  if (!list) return kRefused;
  v.wrkList = list;
  v.wrkSizeBits = 0;
  v.wrkOpen = 1;
  return 0;
}

// Places are given out per top-level field, and a member's result is that place plus its own bit
// offset. If the top-level field was put at bit 32, a member with offset 16 gets 48. Later calls
// for any member of the same field find the same place.
uint8_t CpbPutVarWrkSpc(const AidsEntry* entry, uint32_t* bitOffset) {
  auto& v = CpbVds;
  if (!v.wrkOpen) return kClosed;
  const AidsEntry* top = entry;
  while (top->pParent) top = top->pParent;
  if (entry->lBitOffset < 0) return kRefused;
  WrkObject key{top, 0, 0};
  uint64_t place;
  if (auto* found = static_cast<WrkObject*>(linsrch_search(v.wrkList, &key))) {
    place = found->bitOffset;
  } else {
    // A field without a positive fixed length reserves its maximum length; a negative maximum is
    // refused.
    int32_t size = top->lBitLength > 0 ? top->lBitLength : top->lMaxBitLength;
    if (size < 0 || uint64_t{v.wrkSizeBits} + static_cast<uint32_t>(size) > UINT32_MAX)
      return kRefused;
    WrkObject object{top, v.wrkSizeBits, static_cast<uint32_t>(size)};
    if (!linsrch_add(v.wrkList, &object)) return kRefused;
    place = v.wrkSizeBits;
    v.wrkSizeBits += static_cast<uint32_t>(size);
  }
  // Added in 64 bits so that a sum beyond the 32-bit result is noticed instead of wrapping.
  uint64_t result = place + static_cast<uint32_t>(entry->lBitOffset);
  if (result > UINT32_MAX) return kRefused;
  *bitOffset = static_cast<uint32_t>(result);
  return 0;
}

uint8_t CpbGetSizeWrkSpc(uint32_t* size) {
  if (!CpbVds.wrkOpen) return kClosed;
  *size = CpbVds.wrkSizeBits;
  return 0;
}

uint8_t CpbCloseWrkSpc(void) {
  auto& v = CpbVds;
  if (!v.wrkOpen) return kClosed;
  linsrch_destroy(v.wrkList);
  v.wrkList = nullptr;
  v.wrkSizeBits = 0;
  v.wrkOpen = 0;
  return 0;
}

}  // extern "C"
