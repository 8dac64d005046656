// The three common bodies of the record-level calls (handle, path, force), the
// API handle table, the binding of the router and the process-end clean-up.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

#include "module_loader.h"
#include "recio_internal.h"

namespace recio {

State& state() {
  static State s;
  return s;
}

namespace {

constexpr uint16_t kCpTempName = 0x143E;

HandleBlock* newHandleBlock(uint32_t first) {
  State& s = state();
  auto* block = static_cast<HandleBlock*>(GetMemory(&s.poolId, sizeof(HandleBlock), RECIO_KEPT));
  if (block == nullptr) return nullptr;
  block->first = first;
  return block;
}

// The entry of an API handle; flags say kFlagInvalid when there is none.
HandleEntry* lookUp(uint32_t handle) {
  if (handle < kFirstHandle) return nullptr;
  for (HandleBlock* b = state().firstBlock; b != nullptr; b = b->next) {
    if (handle < b->first || handle - b->first >= kSlotsPerBlock) continue;
    uint32_t slot = handle - b->first;
    if ((b->slotMap & (0x8000u >> slot)) == 0) return nullptr;
    return &b->entries[slot];
  }
  return nullptr;
}

// Issues an API handle for a router handle; 0 when no storage was left.
uint32_t allocHandle(uint32_t routerHandle, uint16_t flags) {
  State& s = state();
  HandleBlock* block = s.firstBlock;
  while (block != nullptr && block->slotMap == 0xFFFF) block = block->next;
  if (block == nullptr) {
    block = newHandleBlock(s.lastBlock->first + kSlotsPerBlock);
    if (block == nullptr) return 0;
    block->previous = s.lastBlock;
    s.lastBlock->next = block;
    s.lastBlock = block;
  }
  int slot = 0;
  while (block->entries[slot].flags & kFlagInUse) ++slot;
  HandleEntry& e = block->entries[slot];
  e.routerHandle = routerHandle;
  e.flags |= flags;
  e.self = &e;
  e.spare = 0;
  block->slotMap |= static_cast<uint16_t>(0x8000u >> slot);
  return block->first + static_cast<uint32_t>(slot);
}

void releaseHandle(uint32_t handle) {
  for (HandleBlock* b = state().firstBlock; b != nullptr; b = b->next) {
    if (handle < b->first || handle - b->first >= kSlotsPerBlock) continue;
    uint32_t slot = handle - b->first;
    b->entries[slot] = HandleEntry{};
    b->slotMap &= static_cast<uint16_t>(~(0x8000u >> slot));
    return;
  }
}

uint32_t invalidHandle(uint32_t handle) {
  uint16_t queued = queueSimple(kRpyInvalidHandle, RECIO_SEV_ERROR, handle);
  return queued != 0 ? queued : RECIO_SEV_ERROR;
}

void bind() {
  State& s = state();
  s.bindingTried = true;
  const void* near = reinterpret_cast<const void*>(&state);
  s.ktwmain = platform::loadModule("KTWMAIN.DLL", nullptr, near);
  s.ktwext = platform::loadModule("KTWEXT.DLL", nullptr, near);
  if (s.ktwmain != nullptr && s.ktwext != nullptr) {
    s.fileStatus = reinterpret_cast<KTWFileStatusEntry>(
        platform::findEntry(s.ktwext, "KTWFileStatus"));
    s.router = reinterpret_cast<DDMRouterEntry>(platform::findEntry(s.ktwmain, "DDMRouter"));
  }
  if (s.fileStatus == nullptr || s.router == nullptr) {
    // The binding is unusable for the rest of the process.
    s.fileStatus = nullptr;
    s.router = nullptr;
    queueSimple(kRpyNotUsable, RECIO_SEV_SEVERE, kBindingReason);
  }
}

uint32_t checkRemotePath(uint32_t code, RecioWord* words, const char* name) {
  State& s = state();
  if (!s.bindingTried) bind();
  if (!processBlock()) return RECIO_SEV_ERROR;
  if (s.fileStatus == nullptr || s.router == nullptr || s.fileStatus(name) != 0)
    return RECIO_SEV_ERROR;
  return s.router(code, words);
}

// Records a temporary file or index to delete at process end; false when no
// storage was left.
bool rememberTemporary(const char* name, bool atFront) {
  State& s = state();
  std::size_t length = std::strlen(name);
  if (length > 0xFFFF0000u) return false;
  uint32_t objectLength = static_cast<uint32_t>(RECIO_OBJECT_HEAD + length + 1);
  auto* node = static_cast<TempFile*>(
      GetMemory(&s.poolId, static_cast<uint32_t>(sizeof(TempFile) + objectLength), RECIO_KEPT));
  if (node == nullptr) return false;
  putHostU32(node->object(), objectLength);
  putHostU16(node->object() + 4, kCpTempName);
  std::memcpy(node->object() + RECIO_OBJECT_HEAD, name, length + 1);
  if (atFront || s.tempFiles == nullptr) {
    node->next = s.tempFiles;
    s.tempFiles = node;
  } else {
    TempFile* last = s.tempFiles;
    while (last->next != nullptr) last = last->next;
    last->next = node;
  }
  return true;
}

uint32_t flagWord(RecioWord w) { return static_cast<uint32_t>(w); }
uint32_t* wordPointer(RecioWord w) { return reinterpret_cast<uint32_t*>(w); }

// Gives a handle for the router's handle stored through `out` and stores the
// API handle there instead. 0, or 16 when no storage was left.
uint32_t issueHandle(RecioWord out, uint16_t flags) {
  uint32_t* where = wordPointer(out);
  if (where == nullptr) return RECIO_SEV_OK;
  uint32_t handle = allocHandle(*where, static_cast<uint16_t>(kFlagRouter | kFlagInUse | flags));
  if (handle == 0) return LogOutofMemory();
  *where = handle;
  return RECIO_SEV_OK;
}

uint32_t pathDispatch(uint32_t code, RecioWord* words) {
  initdata();
  if (!processBlock()) return LogOutofMemory();
  clearQueue();
  const char* name = reinterpret_cast<const char*>(words[0]);
  uint16_t result = 0;
  if (name == nullptr) {
    BldErrMsg(kRpyNullName, RECIO_SEV_SEVERE, nullptr, kNullNameReason, 0, 0, nullptr, &result);
    return result;
  }
  if (*name == '\0') {
    BldErrMsg(kRpyBadName, RECIO_SEV_ERROR, nullptr, 0, 0, 0, name, &result);
    return result;
  }
  if (code == kOpen && words[6] != 0) {
    BldErrMsg(kRpyReserved, RECIO_SEV_ERROR, nullptr, 0, 0, 0, name, &result);
    return result;
  }
  uint32_t r = checkRemotePath(code, words, name);
  if (r > RECIO_SEV_WARNING) return r;
  uint32_t step = RECIO_SEV_OK;
  switch (code) {
    case kOpen:
      step = issueHandle(words[1], 0);
      break;
    case kLoadFileFirst:
      if (flagWord(words[2]) & kMoreBatches) step = issueHandle(words[1], kFlagLoad);
      break;
    case kUnLoadFileFirst:
      if (wordPointer(words[3]) != nullptr && (*wordPointer(words[3]) & kMoreBatches))
        step = issueHandle(words[1], kFlagUnload);
      break;
    case kCreateRecFile:
      if ((flagWord(words[1]) & kTemporary) && !rememberTemporary(name, false))
        step = LogOutofMemory();
      break;
    case kCreateAltIndex:
      // Indexes go first so that they are deleted before their base files.
      if ((flagWord(words[2]) & kTemporary) && !rememberTemporary(name, true))
        step = LogOutofMemory();
      break;
    default:
      break;
  }
  return std::max(r, step);
}

bool transferCode(uint32_t code) { return code == kLoadFileNext || code == kUnLoadFileNext; }

uint32_t handleDispatch(uint32_t code, RecioWord* words) {
  initdata();
  if (!processBlock()) return LogOutofMemory();
  clearQueue();
  uint32_t handle = static_cast<uint32_t>(words[0]);
  HandleEntry* entry = lookUp(handle);
  if (entry == nullptr) return invalidHandle(handle);
  bool inTransfer = (entry->flags & (kFlagLoad | kFlagUnload)) != 0;
  bool loadCall = code == kLoadFileNext, unloadCall = code == kUnLoadFileNext;
  if ((inTransfer && !transferCode(code)) || (loadCall && !(entry->flags & kFlagLoad)) ||
      (unloadCall && !(entry->flags & kFlagUnload)))
    return invalidHandle(handle);
  State& s = state();
  if (s.router == nullptr) return invalidHandle(handle);
  words[0] = entry->routerHandle;
  uint32_t r = s.router(code, words);
  bool release = false;
  if (code == kClose) {
    release = true;
  } else if (loadCall) {
    release = (flagWord(words[1]) & kLastBatch) || r > RECIO_SEV_WARNING;
  } else if (unloadCall) {
    const uint32_t* more = wordPointer(words[2]);
    release = (flagWord(words[1]) & kCancelUnload) || r > RECIO_SEV_WARNING || more == nullptr ||
              !(*more & kMoreBatches);
  }
  if (release) releaseHandle(handle);
  return r;
}

uint32_t forceDispatch(RecioWord* words) {
  if (!processBlock()) return LogOutofMemory();
  clearQueue();
  State& s = state();
  uint32_t handle = static_cast<uint32_t>(words[0]);
  if (handle != RECIO_ALL_HANDLES) {
    HandleEntry* entry = lookUp(handle);
    if (entry == nullptr || (entry->flags & (kFlagLoad | kFlagUnload)) || s.router == nullptr)
      return invalidHandle(handle);
    words[0] = entry->routerHandle;
    return s.router(kForceBuffer, words);
  }
  uint32_t result = RECIO_SEV_OK;
  for (HandleBlock* b = s.firstBlock; b != nullptr; b = b->next) {
    for (int slot = kSlotsPerBlock - 1; slot >= 0; --slot) {
      const HandleEntry& e = b->entries[slot];
      if (!(e.flags & kFlagInUse)) continue;
      uint32_t apiHandle = b->first + static_cast<uint32_t>(slot);
      if ((e.flags & (kFlagLoad | kFlagUnload)) || s.router == nullptr)
        return invalidHandle(apiHandle);
      words[0] = e.routerHandle;
      result = s.router(kForceBuffer, words);
    }
  }
  return result;
}

template <typename T>
RecioWord word(T value) {
  if constexpr (std::is_pointer_v<T>)
    return reinterpret_cast<RecioWord>(value);
  else
    return static_cast<RecioWord>(value);
}

template <typename... A>
uint32_t onHandle(uint32_t code, A... args) {
  RecioWord words[kMaxWords] = {word(args)...};
  return handleDispatch(code, words);
}

template <typename... A>
uint32_t onPath(uint32_t code, A... args) {
  RecioWord words[kMaxWords] = {word(args)...};
  return pathDispatch(code, words);
}

}  // namespace

bool processBlock() {
  State& s = state();
  if (s.initialised) return true;
  s.processId = static_cast<long>(getpid());
  HandleBlock* first = newHandleBlock(kFirstHandle);
  if (first == nullptr) return false;
  s.firstBlock = s.lastBlock = first;
  s.initialised = true;
  if (!s.cleanupRegistered) {
    // Registered from this library, so it also runs when the library is unloaded.
    s.cleanupRegistered = std::atexit(processCleanup) == 0;
  }
  return true;
}

void processCleanup() {
  // Runs at process end and when the library is unloaded; in the second case
  // nothing of its storage may outlive it.
  State& s = state();
  // Indexes were put at the front of the list, so they go before their files.
  TempFile* node = s.tempFiles;
  s.tempFiles = nullptr;
  while (node != nullptr) {
    TempFile* next = node->next;
    DDMDelete(node->name(), 0);
    node = next;
  }
  clearQueue();
  // The bound modules are forgotten, not unloaded: they depend on this library,
  // so at process end the loader finalises them before it runs this clean-up,
  // and unloading them from here would tear them down a second time.
  s.ktwmain = s.ktwext = nullptr;
  s.router = nullptr;
  s.fileStatus = nullptr;
  releaseAllPools();
}

}  // namespace recio

using namespace recio;

extern "C" uint16_t initdata(void) { return 0; }

extern "C" {

uint32_t DDMClose(uint32_t h) { return onHandle(0, h); }
uint32_t DDMClearFile(const char* n, uint32_t o) { return onPath(1, n, o); }
uint32_t DDMCopyFile(const char* n, const char* t, uint32_t o, uint32_t w4, uint32_t w5,
                     uint32_t w6) {
  return onPath(2, n, t, o, w4, w5, w6);
}
uint32_t DDMCreateAltIndex(const char* n, const char* b, uint32_t o, const void* k, uint32_t w5,
                           const void* a) {
  return onPath(3, n, b, o, k, w5, a);
}
uint32_t DDMCreateRecFile(const char* n, uint32_t o, uint32_t l, uint32_t lc, const void* k,
                          uint32_t sz, uint32_t w7, uint32_t w8, uint32_t w9, uint32_t w10,
                          const void* a, uint32_t fc, const void* d) {
  return onPath(4, n, o, l, lc, k, sz, w7, w8, w9, w10, a, fc, d);
}
uint32_t DDMDelete(const char* n, uint32_t o) { return onPath(5, n, o); }
uint32_t DDMDeleteRec(uint32_t h, uint32_t o) { return onHandle(6, h, o); }
uint32_t DDMQueryFileInfo(uint32_t h, uint32_t w2, void* a, uint32_t s) {
  return onHandle(7, h, w2, a, s);
}
uint32_t DDMQueryPathInfo(const char* n, uint32_t w2, void* a, uint32_t s) {
  return onPath(8, n, w2, a, s);
}
uint32_t DDMGetRec(uint32_t h, uint32_t o, void* a, uint32_t l) { return onHandle(9, h, o, a, l); }
uint32_t DDMInsertRecEOF(uint32_t h, uint32_t o, const void* r, uint32_t c, void* a, uint32_t l) {
  return onHandle(10, h, o, r, c, a, l);
}
uint32_t DDMInsertRecKey(uint32_t h, uint32_t o, const void* r, void* w4, uint32_t c) {
  return onHandle(11, h, o, r, w4, c);
}
uint32_t DDMInsertRecNum(uint32_t h, uint32_t o, const void* r, void* a, uint32_t l, uint32_t n,
                         uint32_t c) {
  return onHandle(12, h, o, r, a, l, n, c);
}
uint32_t DDMLoadFileFirst(const char* n, uint32_t* h, uint32_t o, const void* r, uint32_t c) {
  return onPath(13, n, h, o, r, c);
}
uint32_t DDMLoadFileNext(uint32_t h, uint32_t o, const void* r, uint32_t c) {
  return onHandle(14, h, o, r, c);
}
uint32_t DDMModifyRec(uint32_t h, uint32_t o, const void* r) { return onHandle(15, h, o, r); }
uint32_t DDMOpen(const char* n, uint32_t* h, uint32_t mc, uint32_t in, uint32_t w5, void* a,
                 uint32_t res) {
  return onPath(16, n, h, mc, in, w5, a, res);
}
uint32_t DDMRename(const char* n, const char* t) { return onPath(17, n, t); }
uint32_t DDMSetBOF(uint32_t h) { return onHandle(18, h); }
uint32_t DDMSetEOF(uint32_t h) { return onHandle(19, h); }
uint32_t DDMSetFileInfo(uint32_t h, uint32_t w2, void* a, uint32_t s) {
  return onHandle(20, h, w2, a, s);
}
uint32_t DDMSetFirst(uint32_t h, uint32_t o, void* a, uint32_t l) {
  return onHandle(21, h, o, a, l);
}
uint32_t DDMSetKey(uint32_t h, uint32_t o, const void* k, uint32_t rel, void* a, uint32_t l) {
  return onHandle(22, h, o, k, rel, a, l);
}
uint32_t DDMSetKeyFirst(uint32_t h, uint32_t o, void* a, uint32_t l) {
  return onHandle(23, h, o, a, l);
}
uint32_t DDMSetKeyLimits(uint32_t h, const void* lo, const void* hi) {
  return onHandle(24, h, lo, hi);
}
uint32_t DDMSetKeyLast(uint32_t h, uint32_t o, void* a, uint32_t l) {
  return onHandle(25, h, o, a, l);
}
uint32_t DDMSetKeyNext(uint32_t h, uint32_t o, void* a, uint32_t l, uint32_t c, uint32_t* d) {
  return onHandle(26, h, o, a, l, c, d);
}
uint32_t DDMSetKeyPrevious(uint32_t h, uint32_t o, void* a, uint32_t l, uint32_t c, uint32_t* d) {
  return onHandle(27, h, o, a, l, c, d);
}
uint32_t DDMSetLast(uint32_t h, uint32_t o, void* a, uint32_t l) {
  return onHandle(28, h, o, a, l);
}
uint32_t DDMSetMinus(uint32_t h, uint32_t o, uint32_t n, void* a, uint32_t l) {
  return onHandle(29, h, o, n, a, l);
}
uint32_t DDMSetRecNum(uint32_t h, uint32_t o, uint32_t n, void* a, uint32_t l) {
  return onHandle(30, h, o, n, a, l);
}
uint32_t DDMSetNextRec(uint32_t h, uint32_t o, void* a, uint32_t l, uint32_t c, uint32_t* d) {
  return onHandle(31, h, o, a, l, c, d);
}
uint32_t DDMSetNextKeyEqual(uint32_t h, uint32_t o, const void* k, void* a, uint32_t l) {
  return onHandle(32, h, o, k, a, l);
}
uint32_t DDMSetPathInfo(const char* n, uint32_t w2, void* a, uint32_t s) {
  return onPath(33, n, w2, a, s);
}
uint32_t DDMSetPlus(uint32_t h, uint32_t o, uint32_t n, void* a, uint32_t l) {
  return onHandle(34, h, o, n, a, l);
}
uint32_t DDMSetPrevious(uint32_t h, uint32_t o, void* a, uint32_t l, uint32_t c, uint32_t* d) {
  return onHandle(35, h, o, a, l, c, d);
}
uint32_t DDMSetUpdateKey(uint32_t h, uint32_t o, const void* k, void* a, uint32_t l) {
  return onHandle(36, h, o, k, a, l);
}
uint32_t DDMSetUpdateNum(uint32_t h, uint32_t o, uint32_t n, void* a, uint32_t l) {
  return onHandle(37, h, o, n, a, l);
}
uint32_t DDMUnLoadFileFirst(const char* n, uint32_t* h, uint32_t o, uint32_t* m, void* b,
                            uint32_t l, uint32_t w7, uint32_t* d) {
  return onPath(38, n, h, o, m, b, l, w7, d);
}
uint32_t DDMUnLoadFileNext(uint32_t h, uint32_t o, uint32_t* m, void* b, uint32_t l, uint32_t* d) {
  return onHandle(39, h, o, m, b, l, d);
}
uint32_t DDMUnLockRec(uint32_t h) { return onHandle(40, h); }
uint32_t DDMForceBuffer(uint32_t h) {
  RecioWord words[kMaxWords] = {h};
  return forceDispatch(words);
}
uint32_t DDMTruncFile(uint32_t h) { return onHandle(48, h); }

}  // extern "C"
