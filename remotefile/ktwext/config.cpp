// The process's configuration tree: creation with the built-in defaults,
// look-up, replacement of file maps, and release. Every block takes a pool of
// its own from recio, and an FMLE's strings and key list live in its pool.
#include <cstdlib>
#include <cstring>

#include "bounded_input.h"
#include "ktwext_internal.h"
#include "paths.h"
#include "recio.h"

extern "C" {
SACB* pSACB;
}

namespace ktwext {

namespace {

constexpr uint16_t kDefaultCcsid = 500;
constexpr uint32_t kDefaultMaxSend = 4096;
constexpr uint32_t kWord32AtCreation = 4096;
constexpr const char* kDefaultMode = "#INTER";
constexpr const char* kConfigFile = "ktwcfg.ktw";
constexpr int16_t kDescNotInChain = 129;

// A zeroed block in a new pool of its own, with its eye-catcher and pool id.
template <typename T>
T* newBlock(const char* eyeCatcher) {
  // RECIO_NEW_POOL asks GetMemory for a fresh pool, whose id comes back in pool and is kept in the
  // block for freeBlock. The eye-catcher is copied without a terminator; the zeroed rest of its
  // field is what eyeIs expects.
  uint32_t pool = RECIO_NEW_POOL;
  auto* block = static_cast<T*>(GetMemory(&pool, sizeof(T), RECIO_KEPT));
  if (block == nullptr) return nullptr;
  std::memcpy(block->eyeCatcher, eyeCatcher, std::strlen(eyeCatcher));
  block->poolId = pool;
  return block;
}

// Gives a block and its whole pool back.
void freeBlock(uint32_t poolId, void* block) {
  if (poolId == RECIO_NEW_POOL || poolId == 0) return;
  FreeMemory(poolId, block, RECIO_KEPT);
  FreeMemory(poolId, nullptr, RECIO_TRANSIENT);
}

void freeFmle(FMLE* map) {
  uint32_t pool = map->poolId;
  // Strings and key-list elements are blocks of the map's pool.
  for (KEYDEF* k = map->keyList; k != nullptr;) {
    // next is read before the element that holds it is freed. The map goes last for the same
    // reason: it holds the list head and the string pointers.
    KEYDEF* next = k->next;
    if (k->keyName) FreeMemory(pool, k->keyName, RECIO_KEPT);
    FreeMemory(pool, k, RECIO_KEPT);
    k = next;
  }
  for (char* s : {map->targetFileName, map->baseAdlFile, map->viewAdlFile, map->viewPlanSpaceFile})
    if (s != nullptr) FreeMemory(pool, s, RECIO_KEPT);
  freeBlock(pool, map);
}

bool eyeIs(const char* field, std::size_t width, const char* text) {
  // strncpy fills the rest with zeros, so a width of 8 accepts "FMLE" only when four zero bytes
  // follow, while a width of 4 looks at the letters alone. The width may not exceed 8.
  char expected[8] = {};
  std::strncpy(expected, text, sizeof expected);
  return std::memcmp(field, expected, width) == 0;
}

}  // namespace

}  // namespace ktwext

using namespace ktwext;

// The new root is only returned: the caller must set pSACB, as KTWInit does, before CreateTSLE can
// copy these defaults.
extern "C" SACB* CreateSACB(void) {
  SACB* s = newBlock<SACB>("SACB");
  if (s == nullptr) return nullptr;
  s->word32 = kWord32AtCreation;
  s->defaultSystemCcsid = kDefaultCcsid;
  s->defaultMaxSendLimit = kDefaultMaxSend;
  std::strncpy(s->defaultModeName, kDefaultMode, KTW_MODE_NAME_LENGTH);
  s->defaultSecurity = KTW_SECURITY_PROGRAM;
  return s;
}

namespace ktwext {

TSLE* newTsle() { return newBlock<TSLE>("TSLE"); }

void freeUnchainedFmle(FMLE* map) {
  if (map != nullptr) freeFmle(map);
}

// The extra byte is the terminator, already zero in the new block, so text needs none of its own
// and may be null when length is 0.
char* newPoolString(uint32_t* poolId, const char* text, std::size_t length) {
  auto* s = static_cast<char*>(GetMemory(poolId, static_cast<uint32_t>(length + 1), RECIO_KEPT));
  if (s != nullptr && length > 0) std::memcpy(s, text, length);
  return s;
}

}  // namespace ktwext

extern "C" TSLE* CreateTSLE(const char* name) {
  if (pSACB == nullptr || name == nullptr || std::strlen(name) > KTW_TARGET_NAME_LENGTH)
    return nullptr;
  TSLE* t = newTsle();
  if (t == nullptr) return nullptr;
  padTargetName(name, t->name);
  t->conversationHold = 1;
  t->maxSendLimit = pSACB->defaultMaxSendLimit;
  t->security = pSACB->defaultSecurity;
  std::memcpy(t->modeName, pSACB->defaultModeName, KTW_MODE_NAME_LENGTH);
  t->systemCcsid = pSACB->defaultSystemCcsid;
  TSLE** link = &pSACB->firstTsle;
  while (*link != nullptr) link = &(*link)->next;
  *link = t;
  return t;
}

extern "C" TSLE* FindTSLE(const char* name) {
  if (pSACB == nullptr || name == nullptr) return nullptr;
  char padded[KTW_TARGET_NAME_LENGTH];
  padTargetName(name, padded);
  // padTargetName has cut a longer name to the field width, where it could match an entry that
  // shares only its first characters, so such a name is refused.
  if (std::strlen(name) > KTW_TARGET_NAME_LENGTH) return nullptr;
  for (TSLE* t = pSACB->firstTsle; t != nullptr; t = t->next)
    if (std::memcmp(t->name, padded, KTW_TARGET_NAME_LENGTH) == 0) return t;
  return nullptr;
}

// The map starts empty. Its strings and key elements must be allocated with its own poolId,
// because freeFmle returns them to that pool.
extern "C" FMLE* CreateFMLE(void) {
  return newBlock<FMLE>("FMLE");
}

extern "C" KEYDEF* CreateKeyListElem(const char* keyName, uint32_t* poolId) {
  if (poolId == nullptr) return nullptr;
  auto* k = static_cast<KEYDEF*>(GetMemory(poolId, sizeof(KEYDEF), RECIO_KEPT));
  if (k == nullptr) return nullptr;
  std::memcpy(k->eyeCatcher, "KEYDEF", 6);
  k->keyName = newPoolString(poolId, keyName, keyName ? std::strlen(keyName) : 0);
  if (k->keyName == nullptr) {
    FreeMemory(*poolId, k, RECIO_KEPT);
    return nullptr;
  }
  return k;
}

// A null predecessor is looked up unless map is the head. One that is passed in must stand
// directly before map, because its next is overwritten.
extern "C" uint16_t DelFMLE(FMLE* map, TSLE* target, FMLE* predecessor) {
  if (map == nullptr || target == nullptr) return kError;
  if (predecessor == nullptr && target->firstFmle != map) {
    for (FMLE* m = target->firstFmle; m != nullptr; m = m->next)
      if (m->next == map) predecessor = m;
    if (predecessor == nullptr) {
      LE_Setup("DelFMLE()", kDescNotInChain);
      sKTWErrorMessage = kMsgLogicError;
      return kError;
    }
  }
  if (predecessor == nullptr)
    target->firstFmle = map->next;
  else
    predecessor->next = map->next;
  // Removing the sole map sets lastFmle to null, which AddFMLE reads as an empty chain.
  if (target->lastFmle == map) target->lastFmle = predecessor;
  freeFmle(map);
  return kOk;
}

// On kOk the target owns map, and a map it replaced has been freed, so older pointers to that one
// are dead. On kError the caller still owns map and can release it with freeUnchainedFmle.
extern "C" uint16_t AddFMLE(TSLE* target, FMLE* map) {
  if (target == nullptr || map == nullptr || map->targetFileName == nullptr) return kError;
  FMLE* previous = nullptr;
  for (FMLE* m = target->firstFmle; m != nullptr; previous = m, m = m->next) {
    if (m->targetFileName != nullptr && std::strcmp(m->targetFileName, map->targetFileName) == 0) {
      // The new map takes the old one's place in the chain.
      map->next = m->next;
      if (previous == nullptr)
        target->firstFmle = map;
      else
        previous->next = map;
      if (target->lastFmle == m) target->lastFmle = map;
      freeFmle(m);
      return kOk;
    }
  }
  map->next = nullptr;
  if (target->lastFmle != nullptr)
    target->lastFmle->next = map;
  else
    target->firstFmle = map;
  target->lastFmle = map;
  return kOk;
}

extern "C" uint16_t KTWDestroy(void) {
  SACB* root = pSACB;
  // Cleared first, so that pSACB does not point into a tree being freed and a second call finds
  // null and returns kOk.
  pSACB = nullptr;
  return freeTree(root);
}

// Frees maps before their target and targets before the root, since each block holds the links to
// the level below. A wrong eye-catcher ends the walk with kError before that block's links are
// followed.
uint16_t ktwext::freeTree(SACB* root) {
  if (root == nullptr) return kOk;
  if (!eyeIs(root->eyeCatcher, 4, "SACB")) return kError;
  for (TSLE* t = root->firstTsle; t != nullptr;) {
    if (!eyeIs(t->eyeCatcher, 4, "TSLE")) return kError;
    for (FMLE* m = t->firstFmle; m != nullptr;) {
      if (!eyeIs(m->eyeCatcher, 8, "FMLE")) return kError;
      FMLE* next = m->next;
      freeFmle(m);
      m = next;
    }
    TSLE* next = t->next;
    freeBlock(t->poolId, t);
    t = next;
  }
  freeBlock(root->poolId, root);
  return kOk;
}

extern "C" SACB* Load_ktwinit(const char* path) {
  if (path == nullptr) return nullptr;
  std::string name = platform::toSlashes(path);
  if (auto found = platform::findCaseInsensitive(name)) name = *found;
  // Only a regular file is a compiled configuration: a device in its place
  // would be read without end.
  std::string image;
  if (platform::readRegularFile(name, KTW_LARGEST_CONFIG_IMAGE, image) != platform::FileRead::Ok) return nullptr;
  SACB* previous = pSACB;
  if (UnpackKTWSpace(reinterpret_cast<const unsigned char*>(image.data()),
                     static_cast<uint32_t>(image.size())) != kOk) {
    pSACB = previous;
    return nullptr;
  }
  return pSACB;
}

// The first file that loads wins: KTWUSER's folder, KTWADMN's, the current folder, then the
// built-in defaults. An unset variable is skipped, but one set to an empty text makes folderFile
// return the bare "ktwcfg.ktw", a name relative to the current folder.
extern "C" SACB* KTWInit(void) {
  for (const char* variable : {"KTWUSER", "KTWADMN"}) {
    const char* folder = std::getenv(variable);
    if (folder == nullptr) continue;
    if (SACB* s = Load_ktwinit(folderFile(folder, kConfigFile).c_str())) return s;
  }
  if (SACB* s = Load_ktwinit(kConfigFile)) return s;
  pSACB = CreateSACB();
  return pSACB;
}
