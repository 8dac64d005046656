#include "dynbind.h"

#include <cstdlib>
#include <cstring>

#include "lstkeep.h"
#include "module_loader.h"
#include "sysfile.h"

namespace {

struct DynBindSymbol {
  char name[DYNBIND_SYMBOL_NAME_MAX + 1];
  void* address;
  uint32_t useCount;
};

struct DynBindModule {
  char name[DYNBIND_MODULE_NAME_MAX + 1];
  LstKeepList* symbols;
  platform::ModuleHandle handle;
};

struct Registry {
  bool initialised = false;
  LstKeepList* modules = nullptr;
  LstKeepList* addresses = nullptr;
  uint32_t lock = 0;
} registry;

using Hook = uint16_t (*)();

int16_t compareNames(void*, LstKeepKey a, LstKeepKey b) {
  int c = std::strcmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b));
  return static_cast<int16_t>(c < 0 ? -1 : (c > 0 ? 1 : 0));
}
uint16_t printNothing(void*, LstKeepItem, uint8_t, uint32_t) { return 0; }

// Address list: every symbol once more, by address; it owns nothing.
uint16_t addressFree(void*, LstKeepItem, LstKeepList*) { return 0; }
int16_t addressCompare(void*, LstKeepKey a, LstKeepKey b) { return a < b ? -1 : (a > b ? 1 : 0); }
LstKeepKey addressKeyOf(void*, LstKeepItem item, LstKeepList*) {
  return reinterpret_cast<LstKeepKey>(reinterpret_cast<DynBindSymbol*>(item)->address);
}

// Symbol lists own their symbols. A symbol leaves the address list with it, but
// only when the entry there is this very symbol: another name may share the
// address and hold that entry.
uint16_t symbolFree(void*, LstKeepItem item, LstKeepList*) {
  auto* sym = reinterpret_cast<DynBindSymbol*>(item);
  LstKeepItem found = 0;
  if (LstKeep_Search(registry.addresses, reinterpret_cast<LstKeepKey>(sym->address), &found) == 0 &&
      found == item)
    LstKeep_Delete(registry.addresses, 0);
  std::free(sym);
  return 0;
}
LstKeepKey symbolKeyOf(void*, LstKeepItem item, LstKeepList*) {
  return reinterpret_cast<LstKeepKey>(reinterpret_cast<DynBindSymbol*>(item)->name);
}

void freeModule(DynBindModule* m) {
  if (m->symbols) LstKeep_Destroy(&m->symbols);
  if (m->handle) platform::unloadModule(m->handle);
  std::free(m);
}
uint16_t moduleFree(void*, LstKeepItem item, LstKeepList*) {
  freeModule(reinterpret_cast<DynBindModule*>(item));
  return 0;
}
LstKeepKey moduleKeyOf(void*, LstKeepItem item, LstKeepList*) {
  return reinterpret_cast<LstKeepKey>(reinterpret_cast<DynBindModule*>(item)->name);
}

struct Bracket {
  Bracket() { SysLockRequest(registry.lock); }
  ~Bracket() { SysLockRelease(registry.lock); }
};

uint16_t resolve(DynBindModule* m, const char* name, DynBindSymbol** out) {
  *out = nullptr;
  void* address = platform::findEntry(m->handle, name);
  if (address == nullptr) return DYNBIND_NO_ENTRY;
  auto* sym = static_cast<DynBindSymbol*>(std::calloc(1, sizeof(DynBindSymbol)));
  if (sym == nullptr) return DYNBIND_NO_MEMORY;
  std::strncpy(sym->name, name, DYNBIND_SYMBOL_NAME_MAX);
  sym->address = address;
  uint16_t rc = LstKeep_Insert(m->symbols, reinterpret_cast<LstKeepItem>(sym));
  if (rc != 0) {
    std::free(sym);
    return rc == LSTKEEP_NO_MEMORY ? DYNBIND_NO_MEMORY : DYNBIND_NOT_REGISTERED;
  }
  rc = LstKeep_Insert(registry.addresses, reinterpret_cast<LstKeepItem>(sym));
  if (rc != 0) {
    if (LstKeep_Search(m->symbols, reinterpret_cast<LstKeepKey>(sym->name), nullptr) == 0)
      LstKeep_Delete(m->symbols, 1);
    return rc == LSTKEEP_NO_MEMORY ? DYNBIND_NO_MEMORY : DYNBIND_NOT_REGISTERED;
  }
  *out = sym;
  return DYNBIND_OK;
}

DynBindSymbol* findSymbol(DynBindModule* m, const char* name) {
  LstKeepItem item = 0;
  if (LstKeep_Search(m->symbols, reinterpret_cast<LstKeepKey>(name), &item) != 0) return nullptr;
  return reinterpret_cast<DynBindSymbol*>(item);
}

DynBindModule* findModule(const char* name) {
  LstKeepItem item = 0;
  if (LstKeep_Search(registry.modules, reinterpret_cast<LstKeepKey>(name), &item) != 0)
    return nullptr;
  return reinterpret_cast<DynBindModule*>(item);
}

// Loads a module, registers its hooks and runs its Init hook. On failure the
// module is unloaded again and nothing of it stays registered.
uint16_t loadAndList(const char* name, DynBindModule** out) {
  *out = nullptr;
  auto* m = static_cast<DynBindModule*>(std::calloc(1, sizeof(DynBindModule)));
  if (m == nullptr) return DYNBIND_NO_MEMORY;
  std::strncpy(m->name, name, DYNBIND_MODULE_NAME_MAX);
  if (LstKeep_Create(&m->symbols, nullptr, symbolFree, compareNames, symbolKeyOf, printNothing) !=
      0) {
    std::free(m);
    return DYNBIND_NO_MEMORY;
  }
  // The platform loader takes bare names only, so a name with a folder in it is
  // refused here like any module that cannot be loaded.
  m->handle = platform::loadModule(name, nullptr, reinterpret_cast<const void*>(&DYNBIND_Init));
  if (m->handle == nullptr) {
    freeModule(m);
    return DYNBIND_CANNOT_LOAD;
  }
  uint16_t rc = DYNBIND_OK;
  DynBindSymbol* exitHook = nullptr;
  DynBindSymbol* initHook = nullptr;
  uint16_t r = resolve(m, "DYNBIND_Exit", &exitHook);
  if (r != 0 && r != DYNBIND_NO_ENTRY) rc = r;
  if (rc == 0) {
    r = resolve(m, "DYNBIND_Init", &initHook);
    if (r != 0 && r != DYNBIND_NO_ENTRY) rc = r;
  }
  if (rc == 0 && initHook != nullptr) rc = reinterpret_cast<Hook>(initHook->address)();
  if (rc == 0 && LstKeep_Insert(registry.modules, reinterpret_cast<LstKeepItem>(m)) != 0)
    rc = DYNBIND_NO_MEMORY;
  if (rc != 0) {
    freeModule(m);
    return rc;
  }
  *out = m;
  return DYNBIND_OK;
}

uint16_t callExitHook(DynBindModule* m) {
  DynBindSymbol* exitHook = findSymbol(m, "DYNBIND_Exit");
  if (exitHook == nullptr || exitHook->address == nullptr) return DYNBIND_OK;
  return reinterpret_cast<Hook>(exitHook->address)();
}

// Takes the module out of the module list and frees it (the cursor must be on it).
void dropModule(const char* name) {
  if (LstKeep_Search(registry.modules, reinterpret_cast<LstKeepKey>(name), nullptr) == 0)
    LstKeep_Delete(registry.modules, 1);
}

bool nameFits(const char* name, size_t max) {
  return name != nullptr && *name != '\0' && std::strlen(name) <= max;
}

}  // namespace

extern "C" {

uint16_t DYNBIND_Init(void) {
  if (registry.initialised) return DYNBIND_OK;
  if (SysLockCreate(&registry.lock) != 0) return DYNBIND_LOCK_FAILED;
  if (registry.modules == nullptr &&
      LstKeep_Create(&registry.modules, nullptr, moduleFree, compareNames, moduleKeyOf,
                     printNothing) != 0)
    return DYNBIND_NO_MEMORY;
  if (registry.addresses == nullptr &&
      LstKeep_Create(&registry.addresses, nullptr, addressFree, addressCompare, addressKeyOf,
                     printNothing) != 0)
    return DYNBIND_NO_MEMORY;
  registry.initialised = true;
  if (SysLockRelease(registry.lock) != 0) return DYNBIND_UNLOCK_FAILED;
  return DYNBIND_OK;
}

uint16_t DYNBIND_GetSymbol(const char* module, const char* entry, void** address) {
  if (address) *address = nullptr;
  uint16_t rc = DYNBIND_Init();
  if (rc != 0) return rc;
  if (address == nullptr || !nameFits(module, DYNBIND_MODULE_NAME_MAX) ||
      !nameFits(entry, DYNBIND_SYMBOL_NAME_MAX))
    return DYNBIND_BAD_ARGUMENT;
  Bracket guard;
  DynBindModule* m = findModule(module);
  if (m == nullptr) {
    rc = loadAndList(module, &m);
    if (rc != 0) return rc;
  }
  DynBindSymbol* sym = findSymbol(m, entry);
  if (sym == nullptr || sym->address == nullptr) {
    rc = resolve(m, entry, &sym);
    if (rc != 0) return rc;
  }
  ++sym->useCount;
  *address = sym->address;
  return DYNBIND_OK;
}

uint16_t DYNBIND_DeRegister(void* address) {
  uint16_t rc = DYNBIND_Init();
  if (rc != 0) return rc;
  Bracket guard;
  LstKeepItem item = 0;
  if (LstKeep_Search(registry.addresses, reinterpret_cast<LstKeepKey>(address), &item) != 0)
    return DYNBIND_NOT_REGISTERED;
  auto* sym = reinterpret_cast<DynBindSymbol*>(item);
  if (sym->useCount == 0) return DYNBIND_NOT_REGISTERED;
  --sym->useCount;
  return DYNBIND_OK;
}

uint16_t DYNBIND_DeRegisterModule(const char* module, uint8_t force) {
  uint16_t rc = DYNBIND_Init();
  if (rc != 0) return rc;
  if (!nameFits(module, DYNBIND_MODULE_NAME_MAX)) return DYNBIND_BAD_ARGUMENT;
  Bracket guard;
  DynBindModule* m = findModule(module);
  if (m == nullptr) return DYNBIND_BAD_ARGUMENT;
  LstKeep_Reset(m->symbols);
  LstKeepItem item = 0;
  while (LstKeep_Next(m->symbols, &item) == 0) {
    if (reinterpret_cast<DynBindSymbol*>(item)->useCount != 0) {
      rc = DYNBIND_IN_USE;
      break;
    }
  }
  if (rc == DYNBIND_IN_USE && !force) return rc;
  rc = callExitHook(m);
  dropModule(module);
  return rc;
}

uint16_t DYNBIND_Cleanup(void) {
  uint16_t rc = DYNBIND_Init();
  if (rc != 0) return rc;
  Bracket guard;
  LstKeepItem item = 0;
  while (LstKeep_ItemAt(registry.modules, 0, &item) == 0) {
    auto* m = reinterpret_cast<DynBindModule*>(item);
    rc = callExitHook(m);
    LstKeep_Delete(registry.modules, 1);  // the cursor is on it
    if (rc != 0) break;
  }
  return rc;
}

}  // extern "C"
