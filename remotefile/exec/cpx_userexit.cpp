// User exits: modules named by plans are loaded once per process and shared by
// use count; their entry points are looked up once per module. The CALL
// operation finds an entry point by module and entry name and calls it.
#include <cstdlib>
#include <cstring>

#include "cpx_internal.h"
#include "plan/cnvplnspc.h"

using namespace cnvplnspc;
using bytes::rd16;
using bytes::rd32;
using bytes::wr32;

namespace {

constexpr uint32_t kNameField = 256;

struct ModuleEntry {
  char name[kNameField];
  void* handle;
  uint32_t useCount;
  linsrch_list* entryPoints;
};

struct EntryPoint {
  char name[kNameField];
  void* address;
};

linsrch_list* g_modules = nullptr;
uint32_t g_opens = 0;
uint32_t g_loads = 0, g_unloads = 0;

int UELibSortFcn(const void* a, const void* b) { return std::memcmp(a, b, kNameField); }
int UEFcnSortFcn(const void* a, const void* b) { return std::memcmp(a, b, kNameField); }

// A zero-padded name field; false when the name does not fit one.
bool nameField(const uint8_t* text, uint32_t length, char (&field)[kNameField]) {
  std::memset(field, 0, sizeof field);
  if (length == 0 || length >= kNameField || std::memchr(text, 0, length)) return false;
  std::memcpy(field, text, length);
  return true;
}

void releaseModule(ModuleEntry* m) {
  if (--m->useCount > 0) return;
  SvcFreeModule(m->handle);
  ++g_unloads;
  linsrch_destroy(m->entryPoints);
  char key[kNameField];
  std::memcpy(key, m->name, kNameField);
  linsrch_delete(g_modules, key);
}

}  // namespace

uint32_t CpxOpenUserExit() {
  if (g_opens == 0) {
    g_modules = linsrch_create(sizeof(ModuleEntry), UELibSortFcn);
    if (!g_modules) return 12;
    if (!linsrch_set_option(g_modules, 4)) {
      linsrch_destroy(g_modules);
      g_modules = nullptr;
      return 2;
    }
  }
  ++g_opens;
  return 0;
}

void CpxCloseUserExit() {
  if (g_opens == 0) return;
  if (--g_opens == 0) {
    linsrch_destroy(g_modules);
    g_modules = nullptr;
  }
}

void CpxDelUserExit(const uint8_t* block, uint32_t blockSize) {
  for (uint32_t at = 0; bytes::fits(at, 12, blockSize);) {
    uint32_t length = rd16(block + at);
    if (length < 12 || !bytes::fits(at, length, blockSize)) break;
    char key[kNameField];
    if (nameField(block + at + 12, length - 12, key))
      if (auto* m = static_cast<ModuleEntry*>(linsrch_search(g_modules, key))) releaseModule(m);
    at += length;
  }
}

uint32_t CpxAddUserExit(const uint8_t* plan, uint32_t firstModule, uint8_t** blockOut,
                        uint32_t* blockSizeOut, uint8_t* token) {
  // The records were checked at load: inside the plan, of the right classes,
  // with names of 1 to 255 bytes.
  uint32_t total = 0;
  for (uint32_t m = firstModule; m != 0; m = rd32(plan + m + 4)) total += rd16(plan + m);
  auto* block = static_cast<uint8_t*>(std::calloc(1, total ? total : 1));
  if (!block) return 9;
  uint32_t used = 0, rc = 0;
  for (uint32_t m = firstModule; m != 0 && rc == 0; m = rd32(plan + m + 4)) {
    const uint8_t* rec = plan + m;
    uint32_t length = rd16(rec);
    ModuleEntry key{};
    if (!nameField(rec + 12, length - 12, key.name)) {
      rc = 3;
      break;
    }
    auto* entry = static_cast<ModuleEntry*>(linsrch_search(g_modules, key.name));
    if (entry) {
      ++entry->useCount;
    } else {
      if (SvcLoadModule(key.name, &key.handle) != 0) {
        wr32(token + 11, 16);
        rc = 16;
        break;
      }
      ++g_loads;
      key.useCount = 1;
      key.entryPoints = linsrch_create(sizeof(EntryPoint), UEFcnSortFcn);
      if (!key.entryPoints)
        rc = 12;
      else if (!linsrch_set_option(key.entryPoints, 2))
        rc = 2;
      else if (!linsrch_add(g_modules, &key))
        rc = 9;
      if (rc) {
        linsrch_destroy(key.entryPoints);
        SvcFreeModule(key.handle);
        ++g_unloads;
        break;
      }
      entry = static_cast<ModuleEntry*>(linsrch_search(g_modules, key.name));
    }
    // The copy now holds the reference just taken.
    uint8_t* copy = block + used;
    std::memcpy(copy, rec, length);
    wr32(copy + 8, 0);
    used += length;
    for (uint32_t e = rd32(rec + 8); e != 0 && rc == 0; e = rd32(plan + e + 4)) {
      EntryPoint ep{};
      if (!nameField(plan + e + 8, rd16(plan + e) - 8, ep.name)) {
        rc = 3;
        break;
      }
      if (linsrch_search(entry->entryPoints, ep.name)) continue;
      if (SvcQueryProcAddr(entry->handle, ep.name, &ep.address) != 0) {
        wr32(token + 11, 16);
        rc = 16;
      } else if (!linsrch_add(entry->entryPoints, &ep)) {
        rc = 9;
      }
    }
    wr32(copy + 4, rd32(rec + 4) != 0 ? used : 0);
  }
  if (rc) {
    CpxDelUserExit(block, used);
    std::free(block);
    return rc;
  }
  *blockOut = block;
  *blockSizeOut = used;
  return 0;
}

uint32_t CpxGetProcAddr(const uint8_t* moduleRecord, const uint8_t* entryRecord, void** address) {
  if (!moduleRecord || !entryRecord || !g_modules) return 2;
  char module[kNameField], entry[kNameField];
  uint32_t ml = rd16(moduleRecord), el = rd16(entryRecord);
  if (ml < 2 || el < 2 || !nameField(moduleRecord + 2, ml - 2, module) ||
      !nameField(entryRecord + 2, el - 2, entry))
    return 2;
  auto* m = static_cast<ModuleEntry*>(linsrch_search(g_modules, module));
  if (!m) return 2;
  auto* ep = static_cast<EntryPoint*>(linsrch_search(m->entryPoints, entry));
  if (!ep) return 2;
  *address = ep->address;
  return 0;
}

using UserExitFn = void (*)(uint32_t argumentCount, void** arguments, void* token);

uint32_t Cpx_CALL(const uint8_t** cur, CpxInstPlan* ip, uint8_t*) {
  const uint8_t* op = *cur;
  // Operands were checked at load: name records and the argument list lie in Cd.
  const uint8_t* module = CpxDecode(ip, op + operandOffset(0), 2, false);
  const uint8_t* entry = CpxDecode(ip, op + operandOffset(1), 2, false);
  const uint8_t* list = CpxDecode(ip, op + operandOffset(2), 4, false);
  void* fn = nullptr;
  if (!list || CpxGetProcAddr(module, entry, &fn) != 0) {
    *cur = nullptr;
    return 2;
  }
  uint32_t count = rd32(list);
  void** args = nullptr;
  if (count) {
    args = static_cast<void**>(std::calloc(count, sizeof(void*)));
    if (!args) {
      *cur = nullptr;
      return 9;
    }
  }
  for (uint32_t i = 0; i < count; ++i) {
    args[i] = CpxDecode(ip, list + 4 + kOperandSize * i, 0, false);
    if (!args[i]) {
      std::free(args);
      *cur = nullptr;
      return 3;
    }
  }
  uint8_t exitToken[FMT_CTOK_SIZE] = {};
  reinterpret_cast<UserExitFn>(fn)(count, args, exitToken);
  std::free(args);
  uint16_t severity = rd16(exitToken);
  if (severity >= 1 && ip->commArea) std::memcpy(ip->commArea, exitToken, FMT_CTOK_SIZE);
  if (severity == 0) {
    *cur += kSizeOf<kCALL>;
    return 0;
  }
  if (severity == 1) {
    *cur += kSizeOf<kCALL>;
    return 13;
  }
  *cur = nullptr;
  return 14;
}

void CpxUserExitCounts(uint32_t* opens, uint32_t* modules, uint32_t* loads, uint32_t* unloads) {
  *opens = g_opens;
  *modules = g_modules ? linsrch_length(g_modules) : 0;
  *loads = g_loads;
  *unloads = g_unloads;
}
