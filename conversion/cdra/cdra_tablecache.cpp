#include "cdra_tablecache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cdrasrv_service.h"
#include "dynbind.h"
#include "lstkeep.h"

namespace cdra {

namespace {

struct TableItem {
  void* handle;
  CdraLoadTableFn load;
  CdraDropTableFn drop;
  char name[21];
  uint32_t useCount;
};

struct RetainedSlot {
  void* handle;
  CdraLoadTableFn load;
  CdraDropTableFn drop;
  char name[21];
  uint16_t age;
};

LstKeepList* nameList = nullptr;
LstKeepList* handleList = nullptr;
RetainedSlot* slots = nullptr;
uint16_t slotCapacity = 0;
uint16_t slotCount = 0;
bool slotsAllocated = false;

void* serviceAllocate(uint32_t size) { return std::malloc(size ? size : 1); }
void serviceFree(void* block) { std::free(block); }

void dropAndUnbind(void* handle, CdraLoadTableFn load, CdraDropTableFn drop) {
  if (handle != nullptr && drop != nullptr) {
    FeedBack own{};
    drop(&handle, &own);
  }
  if (load != nullptr) DYNBIND_DeRegister(reinterpret_cast<void*>(load));
  if (drop != nullptr) DYNBIND_DeRegister(reinterpret_cast<void*>(drop));
}

uint16_t freeNameItem(void*, LstKeepItem item, LstKeepList*) {
  auto* t = reinterpret_cast<TableItem*>(item);
  if (t->handle != nullptr) dropAndUnbind(t->handle, t->load, t->drop);
  std::free(t);
  return 0;
}
uint16_t freeNothing(void*, LstKeepItem, LstKeepList*) { return 0; }

uint16_t printItem(void*, LstKeepItem item, uint8_t atCursor, uint32_t index) {
  auto* t = reinterpret_cast<TableItem*>(item);
  std::printf("Table-Index: %5lu %s %-20s uses %lu\n", static_cast<unsigned long>(index),
              atCursor ? "Cursor" : "      ", t->name, static_cast<unsigned long>(t->useCount));
  return 0;
}

int16_t compareNames(void*, LstKeepKey a, LstKeepKey b) {
  int c = std::strcmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b));
  return static_cast<int16_t>(c < 0 ? -1 : (c > 0 ? 1 : 0));
}
LstKeepKey nameOf(void*, LstKeepItem item, LstKeepList*) {
  return reinterpret_cast<LstKeepKey>(reinterpret_cast<TableItem*>(item)->name);
}
int16_t compareHandles(void*, LstKeepKey a, LstKeepKey b) {
  return static_cast<int16_t>(a < b ? -1 : (a > b ? 1 : 0));
}
LstKeepKey handleOf(void*, LstKeepItem item, LstKeepList*) {
  return reinterpret_cast<LstKeepKey>(reinterpret_cast<TableItem*>(item)->handle);
}

void copyName(char* to, const char* from, size_t room) {
  size_t n = std::strlen(from);
  if (n > room - 1) n = room - 1;
  std::memcpy(to, from, n);
  to[n] = '\0';
}

// Find with the look-up caches' ageing: slots before the match grow older.
int findSlot(const char* name) {
  for (uint16_t i = 0; i < slotCount; ++i) {
    if (std::strcmp(slots[i].name, name) == 0) {
      slots[i].age = 0;
      return i;
    }
    if (slots[i].age != 0xFFFF) ++slots[i].age;
  }
  return -1;
}

TableItem* itemByHandle(void* handle) {
  LstKeepItem item = 0;
  if (LstKeep_Search(handleList, reinterpret_cast<LstKeepKey>(handle), &item) != 0)
    return nullptr;
  return reinterpret_cast<TableItem*>(item);
}

// Takes the item out of both lists; the name list's free callback frees it (and
// drops its table when it still holds one).
void removeItem(TableItem* t) {
  if (LstKeep_Search(handleList, reinterpret_cast<LstKeepKey>(t->handle), nullptr) == 0)
    LstKeep_Delete(handleList, 0);
  if (LstKeep_Search(nameList, reinterpret_cast<LstKeepKey>(t->name), nullptr) == 0)
    LstKeep_Delete(nameList, 1);
  else
    freeNameItem(nullptr, reinterpret_cast<LstKeepItem>(t), nullptr);
}

// Puts a new item into both lists with use count 1; kTableNoMemory when that
// fails (the item is then removed again, which drops its table).
uint16_t addItem(void* handle, CdraLoadTableFn load, CdraDropTableFn drop, const char* name,
                 void** out) {
  auto* t = static_cast<TableItem*>(std::calloc(1, sizeof(TableItem)));
  if (t == nullptr) {
    dropAndUnbind(handle, load, drop);
    return kTableNoMemory;
  }
  t->handle = handle;
  t->load = load;
  t->drop = drop;
  copyName(t->name, name, sizeof t->name);
  if (LstKeep_Insert(nameList, reinterpret_cast<LstKeepItem>(t)) != 0) {
    freeNameItem(nullptr, reinterpret_cast<LstKeepItem>(t), nullptr);
    return kTableNoMemory;
  }
  if (LstKeep_Insert(handleList, reinterpret_cast<LstKeepItem>(t)) != 0) {
    removeItem(t);
    return kTableNoMemory;
  }
  t->useCount = 1;
  *out = handle;
  return kTableOk;
}

void offerToCache(void* handle, CdraLoadTableFn load, CdraDropTableFn drop, const char* name) {
  if (slotCapacity == 0) return;
  for (uint16_t i = 0; i < slotCount; ++i)
    if (std::strcmp(slots[i].name, name) == 0) return;
  uint16_t at = slotCount;
  if (slotCount < slotCapacity) {
    ++slotCount;
  } else {
    at = 0;
    for (uint16_t i = 1; i < slotCount; ++i)
      if (slots[i].age > slots[at].age) at = i;
    RetainedSlot old = slots[at];
    TableItem* user = itemByHandle(old.handle);
    if (user == nullptr)
      dropAndUnbind(old.handle, old.load, old.drop);
    else if (user->useCount == 0)
      removeItem(user);
    // A table in use stays loaded: its item drops it at its last release.
  }
  slots[at].handle = handle;
  slots[at].load = load;
  slots[at].drop = drop;
  copyName(slots[at].name, name, sizeof slots[at].name);
  slots[at].age = 0;
}

void cutCopy(char* to, uint32_t room, const char* from, size_t n) {
  if (room == 0) return;
  if (n > room - 1) n = room - 1;
  std::memcpy(to, from, n);
  to[n] = '\0';
}

}  // namespace

void splitModuleText(const char* text, const char* defaultModule, const char* entryPrefix,
                     char* module, uint32_t moduleRoom, char* entry, uint32_t entryRoom) {
  const char* point = std::strchr(text, '.');
  const char* rest = text;
  if (point != nullptr) {
    size_t n = static_cast<size_t>(point - text);
    cutCopy(module, moduleRoom, text, n > 149 ? 149 : n);
    rest = point + 1;
  } else {
    cutCopy(module, moduleRoom, defaultModule, std::strlen(defaultModule));
  }
  std::string e = std::string(entryPrefix) + rest;
  cutCopy(entry, entryRoom, e.data(), e.size() > 49 ? 49 : e.size());
}

uint16_t tablesAllocate(uint16_t capacity) {
  if (nameList == nullptr &&
      LstKeep_Create(&nameList, nullptr, freeNameItem, compareNames, nameOf, printItem) != 0)
    return 1;
  if (handleList == nullptr &&
      LstKeep_Create(&handleList, nullptr, freeNothing, compareHandles, handleOf, printItem) != 0)
    return 1;
  if (!slotsAllocated) {
    slots = static_cast<RetainedSlot*>(std::calloc(capacity ? capacity : 1, sizeof(RetainedSlot)));
    if (slots == nullptr) return 1;
    slotCapacity = capacity;
    slotCount = 0;
    slotsAllocated = true;
  }
  return 0;
}

uint16_t tableGet(const char* name, const char* typeText, const char* directory,
                  const char* defaultModule, void** handle, FeedBack* fb) {
  *handle = nullptr;
  char wanted[21];
  copyName(wanted, name, sizeof wanted);
  LstKeepItem found = 0;
  if (LstKeep_Search(nameList, reinterpret_cast<LstKeepKey>(wanted), &found) == 0) {
    auto* t = reinterpret_cast<TableItem*>(found);
    ++t->useCount;
    *handle = t->handle;
    return kTableOk;
  }
  int slot = findSlot(wanted);
  if (slot >= 0) {
    const RetainedSlot& s = slots[slot];
    return addItem(s.handle, s.load, s.drop, s.name, handle);
  }
  // A table is a file of the resource directory: a name with a folder in it
  // would reach outside it.
  if (std::strpbrk(wanted, "/\\") != nullptr) return kTableNotFound;
  char type[17];
  copyName(type, typeText, sizeof type);
  char module[150], loadName[50], dropName[50];
  splitModuleText(type, defaultModule, "CDRASRVH_LOADTABLE_TYPE_", module, sizeof module, loadName,
                  sizeof loadName);
  splitModuleText(type, defaultModule, "CDRASRVH_DROPTABLE_TYPE_", module, sizeof module, dropName,
                  sizeof dropName);
  char modulePath[256];
  copyName(modulePath, module, sizeof modulePath);
  findInResourceDirectory(module, directory, modulePath, sizeof modulePath);
  void* load = nullptr;
  void* drop = nullptr;
  if (DYNBIND_GetSymbol(modulePath, loadName, &load) != 0) return kTableCannotBind;
  if (DYNBIND_GetSymbol(modulePath, dropName, &drop) != 0) {
    DYNBIND_DeRegister(load);
    return kTableCannotBind;
  }
  auto loadFn = reinterpret_cast<CdraLoadTableFn>(load);
  auto dropFn = reinterpret_cast<CdraDropTableFn>(drop);
  std::string fileName = std::string(wanted) + ".CTB";
  char path[256];
  if (findInResourceDirectory(fileName.c_str(), directory, path, sizeof path) != 0) {
    dropAndUnbind(nullptr, loadFn, dropFn);
    return kTableNotFound;
  }
  void* table = nullptr;
  if (loadFn(&table, path, serviceAllocate, serviceFree, fb) != 0 || table == nullptr) {
    dropAndUnbind(nullptr, loadFn, dropFn);
    return kTableLoaderFailed;
  }
  uint16_t rc = addItem(table, loadFn, dropFn, wanted, handle);
  if (rc != 0) return rc;
  offerToCache(table, loadFn, dropFn, wanted);
  return kTableOk;
}

uint16_t tableRelease(void* handle, FeedBack*) {
  TableItem* t = itemByHandle(handle);
  if (t == nullptr) return kTableNotFound;
  if (t->useCount > 0) --t->useCount;
  if (t->useCount > 0) return kTableOk;
  for (uint16_t i = 0; i < slotCount; ++i) {
    if (slots[i].handle == handle) {
      // The retained slot keeps the table and its bindings.
      LstKeep_Search(handleList, reinterpret_cast<LstKeepKey>(handle), nullptr);
      LstKeep_Delete(handleList, 0);
      t->handle = nullptr;
      t->load = nullptr;
      t->drop = nullptr;
      if (LstKeep_Search(nameList, reinterpret_cast<LstKeepKey>(t->name), nullptr) == 0)
        LstKeep_Delete(nameList, 1);
      return kTableOk;
    }
  }
  removeItem(t);
  return kTableOk;
}

uint32_t tablesLoadedCount() {
  uint32_t n = 0;
  if (nameList != nullptr) LstKeep_QueryNumber(nameList, &n);
  return n;
}

uint32_t tablesRetainedCount() { return slotCount; }

}  // namespace cdra
