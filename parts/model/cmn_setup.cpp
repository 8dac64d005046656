// Library set-up, the national-language record and the library's allocator.
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

#include "bytes.h"
#include "cmn_internal.h"

extern "C" {
NlsVars* pNlsVars = nullptr;
void* pMdiVars = nullptr;
}

namespace cmn {
namespace {

// Live CmnMalloc blocks by start address, so that the codec can learn how far a
// flat buffer reaches. Blocks of the expanded trees do not come from here.
struct Registry {
  std::mutex mutex;
  std::map<uintptr_t, uint32_t> blocks;
};

Registry& registry() {
  static Registry* instance = new Registry();  // never destroyed: blocks may outlive main
  return *instance;
}

// Expands up to five {start, end} ranges into 26 consecutive codes; a range is
// finished when a generated code equals its end.
void expandLetters(const uint8_t* ranges, uint16_t* table) {
  std::memset(table, 0, 26 * sizeof(uint16_t));
  int range = 0;
  uint16_t start = bytes::rd16be(ranges), end = bytes::rd16be(ranges + 2);
  if (ranges[0] == 0) return;
  table[0] = start;
  for (int i = 1; i < 26; ++i) {
    table[i] = static_cast<uint16_t>(table[i - 1] + 1);
    if (table[i] == end) {
      if (++range >= 5) return;  // no further range in the list
      const uint8_t* next = ranges + range * 4;
      if (next[0] == 0) return;
      start = bytes::rd16be(next);
      end = bytes::rd16be(next + 2);
      if (i + 1 < 26) table[++i] = start;
    }
  }
}

const NlsVars kSingleByte{};

}  // namespace

const NlsVars* nlsVars() { return pNlsVars != nullptr ? pNlsVars : &kSingleByte; }

uint64_t flatBound(const void* address) {
  if (address == nullptr) return kUnknownBound;
  auto a = reinterpret_cast<uintptr_t>(address);
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  auto it = r.blocks.upper_bound(a);
  if (it == r.blocks.begin()) return kUnknownBound;
  --it;
  uint64_t end = it->first + static_cast<uint64_t>(it->second);
  if (a == it->first) return it->second;  // also a block of 0 bytes
  if (a >= end) return kUnknownBound;
  return end - a;
}

AllocationLimit& allocationLimit() {
  static AllocationLimit limit;
  return limit;
}

void* reallocate(void* block, uint32_t size) {
  if (block == nullptr) return CmnMalloc(size);
  void* moved = partmem::reallocate(block, size == 0 ? 1 : size);
  if (moved == nullptr) return nullptr;
  Registry& r = registry();
  std::lock_guard<std::mutex> lock(r.mutex);
  r.blocks.erase(reinterpret_cast<uintptr_t>(block));
  r.blocks[reinterpret_cast<uintptr_t>(moved)] = size;
  return moved;
}

}  // namespace cmn

extern "C" {

void* CmnMalloc(uint32_t size) {
  cmn::AllocationLimit& limit = cmn::allocationLimit();
  if (limit.remaining == 0) return nullptr;
  if (limit.remaining > 0) --limit.remaining;
  void* block = partmem::allocate(size == 0 ? 1 : size);
  if (block == nullptr) return nullptr;
  try {
    cmn::Registry& r = cmn::registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    r.blocks[reinterpret_cast<uintptr_t>(block)] = size;
  } catch (...) {
    partmem::release(block);
    return nullptr;
  }
  return block;
}

void CmnFree(void* block) {
  if (block == nullptr) return;
  {
    cmn::Registry& r = cmn::registry();
    std::lock_guard<std::mutex> lock(r.mutex);
    if (!r.blocks.empty()) r.blocks.erase(reinterpret_cast<uintptr_t>(block));
  }
  partmem::release(block);
}

uint32_t CmnInitialize(const NlsSettings* settings) {
  // A second set-up replaces the first record instead of leaking it.
  if (pNlsVars != nullptr) {
    CmnFree(pNlsVars);
    pNlsVars = nullptr;
  }
  auto* v = static_cast<NlsVars*>(CmnMalloc(sizeof(NlsVars)));
  if (v == nullptr) return 102;
  if (settings != nullptr) {
    v->chSqlHostMark1 = settings->sqlHostMark1;
    v->chSqlHostMark2 = settings->sqlHostMark2;
    v->fDbcs = settings->dbcs;
    std::memcpy(&v->usDbcsBlank, settings->dbcsBlank, 2);
    v->usHostWord5 = settings->hostWord5;
    v->bHostByte6 = settings->hostByte6;
    std::memcpy(v->achNationalChars, settings->nationalChars, 6);
    v->ulHostWord1 = settings->hostWord1;
    v->ulHostWord2 = settings->hostWord2;
    v->ulHostWord3 = settings->hostWord3;
    v->pszSuffixedName = settings->suffixedName;
    v->ulHostWord4 = settings->hostWord4;
    v->pszConvTableName = settings->convTableName;
    // At most 19 bytes of ranges and the ending zero fit.
    size_t n = strnlen(reinterpret_cast<const char*>(settings->leadByteRanges), 19);
    std::memcpy(v->achLeadByteRanges, settings->leadByteRanges, n);
    v->achLeadByteRanges[n] = 0;
    cmn::expandLetters(settings->upperRanges, v->ausDbcsUpper);
    cmn::expandLetters(settings->lowerRanges, v->ausDbcsLower);
    if (v->pszSuffixedName != nullptr) std::strcat(v->pszSuffixedName, "ENP");
  }
  pNlsVars = v;
  pMdiVars = nullptr;
  return 0;
}

uint32_t CmnTerminate(void) {
  // Clearing the pointer keeps later string operations from reading freed memory.
  NlsVars* v = pNlsVars;
  pNlsVars = nullptr;
  CmnFree(v);
  return 0;
}

uint32_t CmnGetUserid(char* buffer, uint32_t size) {
  if (buffer == nullptr) return EINVAL;
  long want = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> work(want > 0 ? static_cast<size_t>(want) : 16384);
  struct passwd entry;
  struct passwd* found = nullptr;
  int rc = getpwuid_r(geteuid(), &entry, work.data(), work.size(), &found);
  if (rc != 0) return static_cast<uint32_t>(rc);
  if (found == nullptr) return ENOENT;
  size_t length = std::strlen(found->pw_name);
  if (length + 1 > size) return ERANGE;
  std::memcpy(buffer, found->pw_name, length + 1);
  return 0;
}

}  // extern "C"
