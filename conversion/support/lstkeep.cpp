#include "lstkeep.h"

#include <cstdlib>
#include <cstring>

#include "sysfile.h"

namespace {

constexpr uint32_t kDefaultCapacity = 1024;
constexpr uint32_t kSetSizeLimit = 0x1000000;

struct Block {
  Block* next;
  Block* prev;
  uint16_t capacity;
  uint16_t count;
  LstKeepItem* slots;  // `capacity` items right after the block header
};

}  // namespace

struct LstKeepList {
  uint32_t count;
  void* userData;
  uint16_t capacity;
  Block* first;
  Block* last;
  Block* cursorBlock;
  uint16_t cursorIndex;
  LstKeepFreeItem freeItem;
  LstKeepCompare compare;
  LstKeepKeyOf keyOf;
  LstKeepPrint print;
  uint32_t lock;
};

namespace {

Block* newBlock(uint16_t capacity) {
  void* mem = std::malloc(sizeof(Block) + sizeof(LstKeepItem) * capacity);
  if (mem == nullptr) return nullptr;
  auto* b = static_cast<Block*>(mem);
  b->next = b->prev = nullptr;
  b->capacity = capacity;
  b->count = 0;
  b->slots = reinterpret_cast<LstKeepItem*>(static_cast<char*>(mem) + sizeof(Block));
  return b;
}

void linkAfter(LstKeepList* l, Block* at, Block* b) {
  b->prev = at;
  b->next = at ? at->next : l->first;
  if (b->next) b->next->prev = b;
  else l->last = b;
  if (at) at->next = b;
  else l->first = b;
}

void slotInsert(LstKeepList* l, Block* b, uint16_t pos, LstKeepItem item) {
  std::memmove(b->slots + pos + 1, b->slots + pos, sizeof(LstKeepItem) * (b->count - pos));
  b->slots[pos] = item;
  ++b->count;
  ++l->count;
}

Block* nonEmptyFrom(Block* b) {
  while (b && b->count == 0) b = b->next;
  return b;
}

Block* nonEmptyBackFrom(Block* b) {
  while (b && b->count == 0) b = b->prev;
  return b;
}

// The locks of this platform do nothing; the brackets keep their place.
struct Bracket {
  explicit Bracket(LstKeepList* l) : list(l) { SysLockRequest(l->lock); }
  ~Bracket() { SysLockRelease(list->lock); }
  LstKeepList* list;
};

uint16_t doNext(LstKeepList* l, LstKeepItem* item) {
  Block* b;
  if (l->cursorBlock == nullptr) {
    b = nonEmptyFrom(l->first);
    l->cursorIndex = 0;
  } else if (l->cursorIndex + 1 < l->cursorBlock->count) {
    b = l->cursorBlock;
    ++l->cursorIndex;
  } else {
    b = nonEmptyFrom(l->cursorBlock->next);
    l->cursorIndex = 0;
  }
  l->cursorBlock = b;
  if (b == nullptr) {
    l->cursorIndex = 0;
    if (item) *item = 0;
    return LSTKEEP_NOT_FOUND;
  }
  if (item) *item = b->slots[l->cursorIndex];
  return LSTKEEP_OK;
}

uint16_t doPrevious(LstKeepList* l, LstKeepItem* item) {
  Block* b;
  if (l->cursorBlock == nullptr) {
    b = nonEmptyBackFrom(l->last);
    if (b) l->cursorIndex = static_cast<uint16_t>(b->count - 1);
  } else if (l->cursorIndex > 0) {
    b = l->cursorBlock;
    --l->cursorIndex;
  } else {
    b = nonEmptyBackFrom(l->cursorBlock->prev);
    if (b) l->cursorIndex = static_cast<uint16_t>(b->count - 1);
  }
  l->cursorBlock = b;
  if (b == nullptr) {
    l->cursorIndex = 0;
    if (item) *item = 0;
    return LSTKEEP_NOT_FOUND;
  }
  if (item) *item = b->slots[l->cursorIndex];
  return LSTKEEP_OK;
}

uint16_t doInsertNextToCursor(LstKeepList* l, LstKeepItem item, bool after) {
  Block* b = l->cursorBlock;
  if (b == nullptr) {
    if (after) {
      Block* f = l->first;
      if (f == nullptr || f->count >= f->capacity) {
        f = newBlock(l->capacity);
        if (f == nullptr) return LSTKEEP_NO_MEMORY;
        linkAfter(l, nullptr, f);
      }
      slotInsert(l, f, 0, item);
    } else {
      Block* e = l->last;
      if (e == nullptr || e->count >= e->capacity) {
        e = newBlock(l->capacity);
        if (e == nullptr) return LSTKEEP_NO_MEMORY;
        linkAfter(l, l->last, e);
      }
      slotInsert(l, e, e->count, item);
    }
    return LSTKEEP_OK;
  }
  if (b->count + 1 >= b->capacity) {
    Block* nb = newBlock(l->capacity);
    if (nb == nullptr) return LSTKEEP_NO_MEMORY;
    linkAfter(l, b, nb);
    uint16_t n = b->count;
    uint16_t move = static_cast<uint16_t>(n - n / 2);
    // The new block may be smaller than this one (a later SetSize): move only what
    // leaves it room for the item, so neither block can overflow.
    if (move > nb->capacity - 1) move = static_cast<uint16_t>(nb->capacity - 1);
    uint16_t keep = static_cast<uint16_t>(n - move);
    std::memcpy(nb->slots, b->slots + keep, sizeof(LstKeepItem) * move);
    nb->count = move;
    b->count = keep;
    if (l->cursorIndex >= keep) {
      l->cursorBlock = b = nb;
      l->cursorIndex = static_cast<uint16_t>(l->cursorIndex - keep);
    }
  }
  if (after) {
    slotInsert(l, b, static_cast<uint16_t>(l->cursorIndex + 1), item);
  } else {
    slotInsert(l, b, l->cursorIndex, item);
    ++l->cursorIndex;
  }
  return LSTKEEP_OK;
}

uint16_t doSearch(LstKeepList* l, LstKeepKey key, LstKeepItem* item) {
  if (item) *item = 0;
  Block* b = nonEmptyFrom(l->first);
  int16_t rc = 1;
  while (b) {
    rc = l->compare(l->userData, key, l->keyOf(l->userData, b->slots[b->count - 1], l));
    if (rc <= 0) break;
    b = nonEmptyFrom(b->next);
  }
  if (b == nullptr) {
    l->cursorBlock = nullptr;
    l->cursorIndex = 0;
    return LSTKEEP_NOT_FOUND;
  }
  if (rc == 0) {
    l->cursorBlock = b;
    l->cursorIndex = static_cast<uint16_t>(b->count - 1);
    if (item) *item = b->slots[l->cursorIndex];
    return LSTKEEP_OK;
  }
  int low = 0, high = b->count - 2, insertion = 0;
  while (low <= high) {
    int mid = (low + high) / 2;
    int16_t c = l->compare(l->userData, key, l->keyOf(l->userData, b->slots[mid], l));
    if (c == 0) {
      l->cursorBlock = b;
      l->cursorIndex = static_cast<uint16_t>(mid);
      if (item) *item = b->slots[mid];
      return LSTKEEP_OK;
    }
    if (c > 0) {
      low = mid + 1;
      insertion = low;
    } else {
      high = mid - 1;
      insertion = mid;
    }
  }
  l->cursorBlock = b;
  l->cursorIndex = static_cast<uint16_t>(insertion);
  return LSTKEEP_NOT_FOUND;
}

}  // namespace

extern "C" {

uint16_t LstKeep_Create(LstKeepList** list, void* userData, LstKeepFreeItem freeItem,
                        LstKeepCompare compare, LstKeepKeyOf keyOf, LstKeepPrint print) {
  if (list == nullptr || !freeItem || !compare || !keyOf || !print) return LSTKEEP_BAD_ARGUMENT;
  auto* l = static_cast<LstKeepList*>(std::calloc(1, sizeof(LstKeepList)));
  *list = l;
  if (l == nullptr) return LSTKEEP_NO_MEMORY;
  l->userData = userData;
  l->capacity = kDefaultCapacity;
  l->freeItem = freeItem;
  l->compare = compare;
  l->keyOf = keyOf;
  l->print = print;
  if (SysLockCreate(&l->lock) != 0) {
    std::free(l);
    *list = nullptr;
    return LSTKEEP_LOCK_FAILED;
  }
  return LSTKEEP_OK;
}

uint16_t LstKeep_SetSize(LstKeepList* list, uint32_t capacity) {
  if (list == nullptr) return LSTKEEP_NO_LIST;
  // Blocks keep their capacity in 16 bits and a split needs room for two halves
  // and the new item.
  if (capacity > kSetSizeLimit || capacity < 2 || capacity > UINT16_MAX)
    return LSTKEEP_BAD_ARGUMENT;
  Bracket guard(list);
  list->capacity = static_cast<uint16_t>(capacity);
  return LSTKEEP_OK;
}

uint16_t LstKeep_Destroy(LstKeepList** list) {
  if (list == nullptr || *list == nullptr) return LSTKEEP_NO_LIST;
  LstKeepList* l = *list;
  uint16_t result = LSTKEEP_OK;
  Block* b = l->first;
  while (b) {
    for (uint16_t i = 0; i < b->count; ++i) {
      uint16_t rc = l->freeItem(l->userData, b->slots[i], l);
      if (rc != 0 && result == LSTKEEP_OK) result = static_cast<uint16_t>(rc | LSTKEEP_CALLBACK_FAILED);
    }
    Block* next = b->next;
    std::free(b);
    b = next;
  }
  if (SysLockDestroy(l->lock) != 0) result = LSTKEEP_LOCK_DESTROY_FAILED;
  std::free(l);
  *list = nullptr;
  return result;
}

uint16_t LstKeep_Reset(LstKeepList* list) {
  if (list == nullptr) return LSTKEEP_NO_LIST;
  Bracket guard(list);
  list->cursorBlock = nullptr;
  list->cursorIndex = 0;
  return LSTKEEP_OK;
}

uint16_t LstKeep_Next(LstKeepList* list, LstKeepItem* item) {
  if (list == nullptr) return LSTKEEP_NO_LIST;
  Bracket guard(list);
  return doNext(list, item);
}

uint16_t LstKeep_Previous(LstKeepList* list, LstKeepItem* item) {
  if (list == nullptr) return LSTKEEP_NO_LIST;
  Bracket guard(list);
  return doPrevious(list, item);
}

uint16_t LstKeep_ItemAt(LstKeepList* list, uint32_t index, LstKeepItem* item) {
  if (list == nullptr) return LSTKEEP_NO_LIST;
  Bracket guard(list);
  if (index >= list->count) {
    if (item) *item = 0;
    return LSTKEEP_NOT_FOUND;
  }
  Block* b = list->first;
  while (b && index >= b->count) {
    index -= b->count;
    b = b->next;
  }
  if (b == nullptr) {  // cannot happen while the counts agree
    if (item) *item = 0;
    return LSTKEEP_NOT_FOUND;
  }
  list->cursorBlock = b;
  list->cursorIndex = static_cast<uint16_t>(index);
  if (item) *item = b->slots[index];
  return LSTKEEP_OK;
}

uint16_t LstKeep_InsertAfter(LstKeepList* list, LstKeepItem item) {
  if (list == nullptr) return LSTKEEP_NO_LIST;
  Bracket guard(list);
  return doInsertNextToCursor(list, item, true);
}

uint16_t LstKeep_InsertBefore(LstKeepList* list, LstKeepItem item) {
  if (list == nullptr) return LSTKEEP_NO_LIST;
  Bracket guard(list);
  return doInsertNextToCursor(list, item, false);
}

uint16_t LstKeep_Delete(LstKeepList* list, uint8_t freeItem) {
  if (list == nullptr) return LSTKEEP_NO_LIST;
  Bracket guard(list);
  Block* b = list->cursorBlock;
  if (b == nullptr) return LSTKEEP_NOT_FOUND;
  uint16_t i = list->cursorIndex;
  if (freeItem) {
    uint16_t rc = list->freeItem(list->userData, b->slots[i], list);
    if (rc != 0) return static_cast<uint16_t>(rc | LSTKEEP_CALLBACK_FAILED);
  }
  std::memmove(b->slots + i, b->slots + i + 1, sizeof(LstKeepItem) * (b->count - i - 1));
  --b->count;
  --list->count;
  if (i >= b->count) {
    list->cursorBlock = nonEmptyFrom(b->next);
    list->cursorIndex = 0;
  }
  return LSTKEEP_OK;
}

uint16_t LstKeep_Search(LstKeepList* list, LstKeepKey key, LstKeepItem* item) {
  if (list == nullptr) return LSTKEEP_NO_LIST;
  Bracket guard(list);
  return doSearch(list, key, item);
}

uint16_t LstKeep_Insert(LstKeepList* list, LstKeepItem item) {
  if (list == nullptr) return LSTKEEP_NO_LIST;
  Bracket guard(list);
  LstKeepKey key = list->keyOf(list->userData, item, list);
  if (doSearch(list, key, nullptr) != LSTKEEP_NOT_FOUND) return LSTKEEP_DUPLICATE;
  uint16_t rc = doInsertNextToCursor(list, item, false);
  if (rc != LSTKEEP_OK) return rc;
  return doPrevious(list, nullptr);
}

uint16_t LstKeep_QueryNumber(LstKeepList* list, uint32_t* count) {
  if (list == nullptr) return LSTKEEP_NO_LIST;
  Bracket guard(list);
  if (count) *count = list->count;
  return LSTKEEP_OK;
}

uint16_t LstKeep_Print(LstKeepList* list) {
  if (list == nullptr) return LSTKEEP_NO_LIST;
  Bracket guard(list);
  uint32_t running = 0;
  for (Block* b = list->first; b; b = b->next) {
    for (uint16_t i = 0; i < b->count; ++i) {
      uint8_t atCursor = (b == list->cursorBlock && i == list->cursorIndex) ? 1 : 0;
      list->print(list->userData, b->slots[i], atCursor, running++);
    }
  }
  return LSTKEEP_OK;
}

}  // extern "C"
