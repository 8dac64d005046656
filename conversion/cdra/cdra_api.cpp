// The CDRA procedures of the conversion service: CCSID queries answered from the
// CCSID resource, and multi-step conversions run by the methods of the
// conversion-method table. Recent answers of both files are cached.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "CCSIDREG.h"
#include "GCCSTREG.h"
#include "VRECSTOR.h"
#include "cdra_feedback.h"
#include "cdra_tablecache.h"
#include "cdrasrv_service.h"
#include "dynbind.h"
#include "lstkeep.h"
#include "qhvcdra.h"
#include "qhvcdrac.h"
#include "sysfile.h"

namespace cdra {
namespace {

// ---- Look-up caches -----------------------------------------------------------

// The slots live until the process ends, as the values they keep do.
template <class Key, class Value>
struct LookupCache {
  struct Slot {
    Key key;
    Value value;
    uint16_t age;
  };
  Slot* slots = nullptr;
  uint16_t count = 0;
  uint16_t capacity = 0;
  bool allocated = false;
  void (*releaseValue)(Value&) = nullptr;

  bool allocate(uint16_t cap) {
    if (allocated) return true;
    slots = static_cast<Slot*>(std::calloc(cap ? cap : 1, sizeof(Slot)));
    if (slots == nullptr) return false;
    capacity = cap;
    allocated = true;
    return true;
  }
  Value* find(const Key& key) {
    for (uint16_t i = 0; i < count; ++i) {
      Slot& s = slots[i];
      if (s.key == key) {
        s.age = 0;
        return &s.value;
      }
      if (s.age != 0xFFFF) ++s.age;
    }
    return nullptr;
  }
  // True when the cache took the value.
  bool add(const Key& key, const Value& value) {
    if (capacity == 0) return false;
    for (uint16_t i = 0; i < count; ++i)
      if (slots[i].key == key) return false;
    if (count < capacity) {
      slots[count++] = {key, value, 0};
      return true;
    }
    uint16_t at = 0;
    for (uint16_t i = 1; i < count; ++i)
      if (slots[i].age > slots[at].age) at = i;
    if (releaseValue) releaseValue(slots[at].value);
    slots[at] = {key, value, 0};
    return true;
  }
};

struct CodePageKey {
  uint16_t cp, scheme;
  bool operator==(const CodePageKey&) const = default;
};
struct PairListKey {
  uint16_t count;
  CcsidCsCp pairs[2];
  uint16_t scheme;
  bool operator==(const PairListKey& o) const {
    return count == o.count && scheme == o.scheme &&
           std::memcmp(pairs, o.pairs, sizeof(CcsidCsCp) * count) == 0;
  }
};
struct MethodKey {
  uint16_t ccsid1, type1, ccsid2, type2, gccasn;
  bool operator==(const MethodKey&) const = default;
};
struct Answer {
  uint16_t ccsid, scheme;
};

void destroyEntry(CcsidEntry*& e) { CCSIDREG_EntryDestroy(&e); }
void destroyMethod(GccstEntry*& e) { GCCSTREG_EntryDestroy(&e); }

LookupCache<uint16_t, CcsidEntry*> entryCache;
LookupCache<CodePageKey, Answer> codePageCache;
LookupCache<PairListKey, Answer> pairListCache;
LookupCache<MethodKey, GccstEntry*> methodCache;

CcsidResourceHandle* ccsidResource = nullptr;
GccstResourceHandle* methodTable = nullptr;

// ---- Token list ---------------------------------------------------------------

struct ConversionBlock {
  uint32_t number;
  uint16_t tableCount;
  void** tables;
  void* state;
  CdraIntFn init;
  CdraRunFn run;
  CdraClsFn close;
  uint32_t inUse;
};

LstKeepList* tokenList = nullptr;
uint32_t nextToken = 0;
uint32_t serviceLock = 0;

uint16_t freeBlock(void*, LstKeepItem item, LstKeepList*) {
  auto* b = reinterpret_cast<ConversionBlock*>(item);
  std::free(b->tables);
  std::free(b);
  return 0;
}
int16_t compareNumbers(void*, LstKeepKey a, LstKeepKey b) {
  return static_cast<int16_t>(a < b ? -1 : (a > b ? 1 : 0));
}
LstKeepKey numberOf(void*, LstKeepItem item, LstKeepList*) {
  return reinterpret_cast<ConversionBlock*>(item)->number;
}

uint16_t printBlock(void*, LstKeepItem item, uint8_t atCursor, uint32_t index) {
  auto* b = reinterpret_cast<ConversionBlock*>(item);
  std::printf("Token-Index: %5lu %s token %lu tables %u in use %lu\n",
              static_cast<unsigned long>(index), atCursor ? "Cursor" : "      ",
              static_cast<unsigned long>(b->number), b->tableCount,
              static_cast<unsigned long>(b->inUse));
  return 0;
}

// The block found last: callers convert many strings under one token in a row.
ConversionBlock* lastBlock = nullptr;

ConversionBlock* findBlock(uint32_t number) {
  if (lastBlock != nullptr && lastBlock->number == number) return lastBlock;
  LstKeepItem item = 0;
  if (LstKeep_Search(tokenList, number, &item) != 0) return nullptr;
  lastBlock = reinterpret_cast<ConversionBlock*>(item);
  return lastBlock;
}

void removeBlock(uint32_t number) {
  if (lastBlock != nullptr && lastBlock->number == number) lastBlock = nullptr;
  if (LstKeep_Search(tokenList, number, nullptr) == 0) LstKeep_Delete(tokenList, 1);
}

uint16_t allocateService(const Settings& s) {
  entryCache.releaseValue = destroyEntry;
  methodCache.releaseValue = destroyMethod;
  if (!entryCache.allocate(s.ccsidCacheCapacity) || !codePageCache.allocate(s.ccsidCacheCapacity) ||
      !pairListCache.allocate(s.ccsidCacheCapacity) ||
      !methodCache.allocate(s.methodCacheCapacity))
    return 1;
  if (tablesAllocate(s.tableCapacity) != 0) return 1;
  if (tokenList == nullptr &&
      LstKeep_Create(&tokenList, nullptr, freeBlock, compareNumbers, numberOf, printBlock) != 0)
    return 1;
  return 0;
}

// The service's caches are allocated by initialisation, which calls this hook.
struct RegisterHook {
  RegisterHook() { setAllocateHook(allocateService); }
} registerHook;

// ---- Frame --------------------------------------------------------------------

// Steps 1 to 3 of every procedure: false when it must return at once.
bool enter(const char* name, FeedBack* fb) {
  if (!settings().initialised) CDRASRVI_Init();
  if (!settings().initialised) {
    setFb(fb, kInitFailed);
    return false;
  }
  if (!traceBegin(true, name)) {
    setFb(fb, kTraceFailed);
    return false;
  }
  return true;
}

bool entryDone(FeedBack* fb) {
  if (!traceEnd()) {
    setFb(fb, kTraceFailed);
    return false;
  }
  return true;
}

void leave(const char* name, FeedBack* fb, void (*lines)(void*), void* ctx) {
  bool ok = traceBegin(false, name);
  if (ok && lines) lines(ctx);
  if (ok) traceFeedBack("FeedBack", fb->status, fb->reason);
  if ((!ok || !traceEnd()) && fbClear(fb)) setFb(fb, kTraceFailed);
}

bool lockService(FeedBack* fb) {
  if (SysLockRequest(serviceLock) != 0) {
    setFb(fb, kLockFailed);
    return false;
  }
  return true;
}
void unlockService(FeedBack* fb) {
  if (SysLockRelease(serviceLock) != 0 && fbClear(fb)) setFb(fb, kLockFailed);
}

// ---- Resource access ----------------------------------------------------------

// Why the CCSID resource or the method table cannot be opened. A lock its record
// files cannot release is counted with running out of memory.
FbCode openFailure(uint16_t rc) {
  static_assert(uint16_t{CCSID_NO_MEMORY} == uint16_t{GCCST_NO_MEMORY});
  return rc == CCSID_NO_MEMORY || rc == VRECSTOR_UNLOCK_FAILED ? kNoMemory : kCannotOpen;
}

bool openCcsidResource(FeedBack* fb) {
  if (ccsidResource != nullptr) return true;
  uint16_t rc = CCSIDREG_Open(&ccsidResource, settings().ccsidResourceBase, CCSID_OPEN_READ);
  if (rc != 0) {
    ccsidResource = nullptr;
    setFb(fb, openFailure(rc));
    return false;
  }
  CCSIDREG_SetMode(ccsidResource, CCSID_ENTRIES_WITHOUT_STRINGS);
  return true;
}
void closeCcsidResourceUnlessKept() {
  if (!settings().keepOpen && ccsidResource != nullptr) CCSIDREG_Close(&ccsidResource, 0);
}

// A CCSID entry (from the cache or the resource). `owned` tells the caller to
// destroy it after use. False with `fb` set; an absent CCSID gives `absent`.
bool lookUpCcsid(int32_t ccsid, CcsidEntry** entry, bool* owned, FeedBack* fb,
                 FbCode absent = kNotFound) {
  *owned = false;
  auto key = static_cast<uint16_t>(ccsid);
  if (CcsidEntry** hit = entryCache.find(key)) {
    *entry = *hit;
    return true;
  }
  if (!openCcsidResource(fb)) return false;
  CcsidEntry* e = nullptr;
  uint16_t rc = CCSIDREG_SearchCCSID(ccsidResource, key, &e);
  closeCcsidResourceUnlessKept();
  if (rc == CCSID_NOT_FOUND) {
    setFb(fb, absent);
    return false;
  }
  if (rc != 0 || e == nullptr) {
    setFb(fb, kBadContents);
    return false;
  }
  *owned = !entryCache.add(key, e);
  *entry = e;
  return true;
}

struct EntryHold {
  CcsidEntry* entry = nullptr;
  bool owned = false;
  ~EntryHold() {
    if (owned) CCSIDREG_EntryDestroy(&entry);
  }
};

bool ccsidRangeOk(int32_t ccsid, FeedBack* fb) {
  if (ccsid == 0) {
    setFb(fb, kZeroCcsid);
    return false;
  }
  if (ccsid >= 0xFF00 && ccsid <= 0xFFFF) {
    setFb(fb, kReservedCcsid);
    return false;
  }
  if (ccsid > 0xFFFF) {
    setFb(fb, kBadArgument);
    return false;
  }
  return true;
}

// Delivers numbers into the caller's array by the continuation rule.
void deliverList(const int32_t* values, int32_t total, int32_t n1, int32_t* n2, int32_t* out,
                 FeedBack* fb, int32_t* firstDelivered, int32_t* deliveredCount) {
  *firstDelivered = 0;
  *deliveredCount = 0;
  if (*n2 == 0) {
    int32_t k = n1 < total ? n1 : total;
    std::memcpy(out, values, sizeof(int32_t) * static_cast<size_t>(k));
    *deliveredCount = k;
    if (n1 < total) setFb(fb, kNoRoom);
    *n2 = total;
    return;
  }
  if (*n2 <= n1) {
    setFb(fb, kRestNotAboveCount);
    return;
  }
  int64_t start = int64_t(total) + n1 - *n2;
  *n2 -= n1;
  if (start >= total || start < 0) {
    setFb(fb, kStartOutsideList);
    return;
  }
  int32_t k = static_cast<int32_t>(total - start);
  if (*n2 > n1) {
    k = n1 < k ? n1 : k;
    setFb(fb, kNoRoom);
  }
  std::memcpy(out, values + start, sizeof(int32_t) * static_cast<size_t>(k));
  *firstDelivered = static_cast<int32_t>(start);
  *deliveredCount = k;
}

bool openMethodTable(FeedBack* fb) {
  if (methodTable != nullptr) return true;
  uint16_t rc = GCCSTREG_Open(&methodTable, settings().methodTableBase, GCCST_OPEN_READ);
  if (rc != 0) {
    methodTable = nullptr;
    setFb(fb, openFailure(rc));
    return false;
  }
  return true;
}

}  // namespace

// For tests: the number of live conversions.
uint32_t liveConversions() {
  uint32_t n = 0;
  if (tokenList != nullptr) LstKeep_QueryNumber(tokenList, &n);
  return n;
}

}  // namespace cdra

using namespace cdra;

extern "C" {

void CDRXSRF(const FeedBack* InputFeedBack, int32_t* Status, int32_t* Reason, FeedBack* fb) {
  if (fb == nullptr) return;
  clearFb(fb);
  if (InputFeedBack == nullptr || Status == nullptr || Reason == nullptr) {
    setFb(fb, kBadArgument);
    return;
  }
  auto status = static_cast<int16_t>(InputFeedBack->status);
  auto reason = static_cast<int16_t>(InputFeedBack->reason);
  bool tracing = settings().initialised;
  if (tracing) {
    if (!traceBegin(true, "CDRXSRF")) {
      setFb(fb, kTraceFailed);
      return;
    }
    traceFeedBack("InputFeedBack", status, reason);
    if (!entryDone(fb)) return;
  }
  if (fbClear(fb)) {
    *Status = status;
    *Reason = reason;
  }
  if (tracing) {
    struct Ctx {
      int32_t *s, *r;
    } ctx{Status, Reason};
    leave("CDRXSRF", fb, [](void* p) {
      auto* c = static_cast<Ctx*>(p);
      traceNumber("Status", *c->s);
      traceNumber("Reason", *c->r);
    }, &ctx);
  }
}

void CDRGESE(const int32_t* ccsid, int32_t* esel, FeedBack* fb) {
  if (fb == nullptr) return;
  clearFb(fb);
  if (!enter("CDRGESE", fb)) return;
  traceNumber("ccsid", ccsid ? *ccsid : 0);
  if (!entryDone(fb)) return;
  if (ccsid == nullptr || esel == nullptr) {
    setFb(fb, kBadArgument);
  } else if (ccsidRangeOk(*ccsid, fb) && lockService(fb)) {
    EntryHold h;
    if (lookUpCcsid(*ccsid, &h.entry, &h.owned, fb)) {
      uint32_t e = h.entry->encodingScheme;
      if (e == 0) {
        setFb(fb, kSchemeZero);
      } else {
        esel[0] = static_cast<int32_t>(e);
        esel[1] = static_cast<int32_t>((e & 0xF000) >> 12);
        esel[2] = static_cast<int32_t>((e & 0x0F00) >> 8);
        esel[3] = static_cast<int32_t>(e & 0xFF);
      }
    }
    unlockService(fb);
  }
  leave("CDRGESE", fb, [](void* p) { traceNumbers("esel", static_cast<int32_t*>(p), p ? 4 : 0); },
        esel);
}

namespace {

void pairsQuery(const char* name, bool withScheme, const int32_t* ccsid, const int32_t* n1,
                int32_t* n2, int32_t* esid, int32_t* cscpl, FeedBack* fb) {
  if (fb == nullptr) return;
  clearFb(fb);
  if (!enter(name, fb)) return;
  traceNumber("ccsid", ccsid ? *ccsid : 0);
  traceNumber("n1", n1 ? *n1 : 0);
  traceNumber("n2", n2 ? *n2 : 0);
  if (!entryDone(fb)) return;
  if (ccsid == nullptr || n1 == nullptr || n2 == nullptr || cscpl == nullptr ||
      (withScheme && esid == nullptr)) {
    setFb(fb, kBadArgument);
  } else if (!ccsidRangeOk(*ccsid, fb)) {
  } else if (*n1 > 10 || *n1 % 2 != 0) {
    setFb(fb, kCountTooLarge);
  } else if (*n1 < 2) {
    setFb(fb, kCountTooSmall);
  } else if (lockService(fb)) {
    EntryHold h;
    if (lookUpCcsid(*ccsid, &h.entry, &h.owned, fb)) {
      if (h.entry->encodingScheme == 0) {
        setFb(fb, kSchemeZero);
      } else {
        if (withScheme) *esid = h.entry->encodingScheme;
        CcsidPair pairs[5];
        uint16_t count = 0;
        uint16_t rc = CCSIDREG_EntryGetCSCP(h.entry, 5, pairs, &count);
        if (rc == CCSID_NO_MEMORY) {
          setFb(fb, kNoMemory);
        } else if (rc != 0) {
          setFb(fb, kBadContents);
        } else if (count == 0) {
          setFb(fb, kEmptyList);
        } else {
          int32_t values[10];
          for (uint16_t i = 0; i < count; ++i) {
            values[2 * i] = pairs[i].characterSet;
            values[2 * i + 1] = pairs[i].codePage;
          }
          int32_t first = 0, delivered = 0;
          deliverList(values, 2 * count, *n1, n2, cscpl, fb, &first, &delivered);
        }
      }
    }
    unlockService(fb);
  }
  struct Ctx {
    bool withScheme;
    int32_t *esid, *cscpl, *n1, *n2;
  } ctx{withScheme, esid, cscpl, const_cast<int32_t*>(n1), n2};
  leave(name, fb, [](void* p) {
    auto* c = static_cast<Ctx*>(p);
    if (c->withScheme && c->esid) traceNumber("esid", *c->esid);
    if (c->n1 && c->cscpl && *c->n1 >= 0 && *c->n1 <= 10) traceNumbers("cscpl", c->cscpl, *c->n1);
    if (c->n2) traceNumber("n2", *c->n2);
  }, &ctx);
}

}  // namespace

void CDRGCSP(const int32_t* ccsid, const int32_t* n1, int32_t* n2, int32_t* cscpl, FeedBack* fb) {
  pairsQuery("CDRGCSP", false, ccsid, n1, n2, nullptr, cscpl, fb);
}

void CDRGESP(const int32_t* ccsid, const int32_t* n1, int32_t* n2, int32_t* esid, int32_t* cscpl,
             FeedBack* fb) {
  pairsQuery("CDRGESP", true, ccsid, n1, n2, esid, cscpl, fb);
}

void CDRGCTL(const int32_t* ccsid, const int32_t* Sel, const int32_t* n1, int32_t* n2,
             int32_t* CtlFdF, FeedBack* fb) {
  if (fb == nullptr) return;
  clearFb(fb);
  if (!enter("CDRGCTL", fb)) return;
  traceNumber("ccsid", ccsid ? *ccsid : 0);
  traceNumber("Sel", Sel ? *Sel : 0);
  traceNumber("n1", n1 ? *n1 : 0);
  traceNumber("n2", n2 ? *n2 : 0);
  if (!entryDone(fb)) return;
  if (ccsid == nullptr || Sel == nullptr || n1 == nullptr || n2 == nullptr || CtlFdF == nullptr) {
    setFb(fb, kBadArgument);
  } else if (!ccsidRangeOk(*ccsid, fb)) {
  } else if (*n1 >= 16) {
    setFb(fb, kCountTooLarge);
  } else if (*n1 <= 2) {
    setFb(fb, kControlCountTooSmall);
  } else if (*Sel < 0 || *Sel > 255) {
    setFb(fb, kSelectorOutOfRange);
  } else if (lockService(fb)) {
    EntryHold h;
    if (lookUpCcsid(*ccsid, &h.entry, &h.owned, fb)) {
      CcsidControlDef defs[5];
      uint16_t count = 0;
      uint16_t rc = CCSIDREG_EntryGetCntrl(h.entry, static_cast<uint16_t>(*Sel), 5, defs, &count);
      if (rc == CCSID_NO_MEMORY) {
        setFb(fb, kNoMemory);
      } else if (rc == CCSID_NOT_FOUND) {
        setFb(fb, kKindNotDefined);
      } else if (rc != 0) {
        setFb(fb, kBadContents);
      } else if (count == 0) {
        setFb(fb, kEmptyList);
      } else {
        int32_t values[15];
        for (uint16_t i = 0; i < count; ++i) {
          values[3 * i] = static_cast<int32_t>(defs[i].value);
          values[3 * i + 1] = defs[i].length;
          values[3 * i + 2] = defs[i].flag;
        }
        int32_t first = 0, delivered = 0;
        deliverList(values, 3 * count, *n1, n2, CtlFdF, fb, &first, &delivered);
        for (int32_t i = 0; i < delivered; ++i) {
          int32_t index = first + i;
          if (index % 3 == 2 && values[index] == 0 &&
              (fbClear(fb) || fbIs(fb, kNoRoom)))
            setFb(fb, kFlagZero);
        }
      }
    }
    unlockService(fb);
  }
  struct Ctx {
    int32_t *ctl, *n1, *n2;
  } ctx{CtlFdF, const_cast<int32_t*>(n1), n2};
  leave("CDRGCTL", fb, [](void* p) {
    auto* c = static_cast<Ctx*>(p);
    if (c->n1 && c->ctl && *c->n1 > 0 && *c->n1 < 16) traceNumbers("CtlFdF", c->ctl, *c->n1);
    if (c->n2) traceNumber("n2", *c->n2);
  }, &ctx);
}

void CDRSMXC(const int32_t* cp, const int32_t* scheme, int32_t* ccsid, int32_t* esr,
             FeedBack* fb) {
  if (fb == nullptr) return;
  clearFb(fb);
  if (!enter("CDRSMXC", fb)) return;
  traceNumber("cp", cp ? *cp : 0);
  traceNumber("es", scheme ? *scheme : 0);
  if (!entryDone(fb)) return;
  if (cp == nullptr || scheme == nullptr || ccsid == nullptr || esr == nullptr) {
    setFb(fb, kBadArgument);
  } else if (*scheme != 0 && (*scheme > 0xFFFE || *scheme < 0x1100)) {
    setFb(fb, kCodePageSchemeOutOfRange);
  } else if (*cp == 0) {
    setFb(fb, kZeroCodePage);
  } else if (*cp == 0xFFFF) {
    setFb(fb, kReservedCodePage);
  } else if (*cp > 0xFFFF || *cp < 0) {
    setFb(fb, kBadArgument);
  } else if (*scheme != 0 && (*scheme & 0xFFF) != 0x100 && (*scheme & 0xFFF) != 0x200) {
    setFb(fb, kSchemeNotSingleOrDouble);
  } else if (lockService(fb)) {
    CodePageKey key{static_cast<uint16_t>(*cp), static_cast<uint16_t>(*scheme)};
    Answer answer{};
    bool found = false;
    if (Answer* hit = codePageCache.find(key)) {
      answer = *hit;
      found = true;
    } else if (openCcsidResource(fb)) {
      uint16_t rc = CCSIDREG_MaxCCSID(ccsidResource, key.cp, key.scheme, &answer.ccsid,
                                      &answer.scheme);
      closeCcsidResourceUnlessKept();
      if (rc == 0) {
        found = true;
        codePageCache.add(key, answer);
      } else {
        setFb(fb, rc == CCSID_NOT_FOUND ? kNotFound : kBadContents);
      }
    }
    if (found) {
      *ccsid = answer.ccsid;
      *esr = answer.scheme;
      if (*scheme == 0) setFb(fb, kSchemeChosen);
    }
    unlockService(fb);
  }
  struct Ctx {
    int32_t *c, *e;
  } ctx{ccsid, esr};
  leave("CDRSMXC", fb, [](void* p) {
    auto* c = static_cast<Ctx*>(p);
    if (c->c) traceNumber("ccsid", *c->c);
    if (c->e) traceNumber("esr", *c->e);
  }, &ctx);
}

void CDRSCSP(const int32_t* cscpl, const int32_t* n1, const int32_t* scheme, int32_t* ccsidr,
             int32_t* esr, FeedBack* fb) {
  if (fb == nullptr) return;
  clearFb(fb);
  if (!enter("CDRSCSP", fb)) return;
  traceNumber("n1", n1 ? *n1 : 0);
  if (n1 && cscpl && *n1 > 0 && *n1 < 6) traceNumbers("cscpl", cscpl, *n1);
  traceNumber("es", scheme ? *scheme : 0);
  if (!entryDone(fb)) return;
  if (cscpl == nullptr || n1 == nullptr || scheme == nullptr || ccsidr == nullptr ||
      esr == nullptr) {
    setFb(fb, kBadArgument);
  } else if (*n1 >= 6) {
    setFb(fb, kCountTooLarge);
  } else if (*n1 < 2) {
    setFb(fb, kCountTooSmall);
  } else if (*n1 % 2 != 0) {
    setFb(fb, kOddCount);
  } else if (*scheme != 0 && (*scheme > 0xFFFE || *scheme < 0x1100)) {
    setFb(fb, kSchemeOutOfRange);
  } else {
    int32_t pairs = *n1 / 2;
    CcsidCsCp run[2];
    for (int32_t i = 0; i < pairs && fbClear(fb); ++i) {
      int32_t cs = cscpl[2 * i], cpv = cscpl[2 * i + 1];
      if (cs < 0 || cs > 0xFFFF) setFb(fb, kBadArgument);
      else if (cs == 0) setFb(fb, kZeroCharacterSet);
      else if (cpv < 0 || cpv > 0xFFFF) setFb(fb, kBadArgument);
      else if (cpv == 0xFFFF) setFb(fb, kReservedCodePage);
      else if (cpv == 0) setFb(fb, kZeroCodePage);
      run[i] = {static_cast<uint16_t>(cs), static_cast<uint16_t>(cpv)};
    }
    if (fbClear(fb) && lockService(fb)) {
      enum class Search { kFound, kAbsent, kFailed };
      auto search = [&](uint16_t es, Answer* answer) {
        PairListKey key{static_cast<uint16_t>(pairs), {}, es};
        std::memcpy(key.pairs, run, sizeof(CcsidCsCp) * static_cast<size_t>(pairs));
        if (Answer* hit = pairListCache.find(key)) {
          *answer = *hit;
          return Search::kFound;
        }
        if (!openCcsidResource(fb)) return Search::kFailed;
        uint16_t rc = CCSIDREG_DetermineCCSID(ccsidResource, static_cast<uint16_t>(pairs), run,
                                              es, &answer->ccsid, &answer->scheme);
        closeCcsidResourceUnlessKept();
        if (rc == 0) {
          pairListCache.add(key, *answer);
          return Search::kFound;
        }
        if (rc == CCSID_NOT_FOUND) return Search::kAbsent;
        setFb(fb, kBadContents);
        return Search::kFailed;
      };
      Answer answer{};
      auto es = static_cast<uint16_t>(*scheme);
      Search r = search(es, &answer);
      bool other = false;
      if (r == Search::kAbsent && es != 0) {
        r = search(0, &answer);
        other = true;
      }
      if (r == Search::kFound) {
        *ccsidr = answer.ccsid;
        *esr = answer.scheme;
        if (other) setFb(fb, kOtherScheme);
        else if (es == 0) setFb(fb, kSchemeChosen);
      } else if (r == Search::kAbsent) {
        setFb(fb, kNotFound);
      }
      unlockService(fb);
    }
  }
  struct Ctx {
    int32_t *c, *e;
  } ctx{ccsidr, esr};
  leave("CDRSCSP", fb, [](void* p) {
    auto* c = static_cast<Ctx*>(p);
    if (c->c) traceNumber("ccsidr", *c->c);
    if (c->e) traceNumber("esr", *c->e);
  }, &ctx);
}

void CDRCVRT(void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*, void*) {}

}  // extern "C"

namespace {

struct ControlItems {
  uint16_t count = 0;
  CdraControlItem pads[5]{};
  CdraControlItem subs[5]{};
};

// The pad and substitution items of a CCSID for a conversion.
bool controlItemsOf(int32_t ccsid, FbCode absent, ControlItems* out, FeedBack* fb) {
  EntryHold h;
  if (!lookUpCcsid(ccsid, &h.entry, &h.owned, fb, absent)) return false;
  CcsidControlDef defs[2][5];
  uint16_t counts[2] = {0, 0};
  for (uint16_t kind = 0; kind < 2; ++kind) {
    uint16_t rc = CCSIDREG_EntryGetCntrl(h.entry, kind, 5, defs[kind], &counts[kind]);
    if (rc == CCSID_NO_MEMORY) setFb(fb, kNoMemory);
    else if (rc == CCSID_NOT_FOUND) setFb(fb, kNoPadOrSubstitute);
    else if (rc != 0) setFb(fb, kBadContents);
    else if (kind == 0 && counts[0] == 0) setFb(fb, kEmptyList);
    if (!fbClear(fb)) return false;
  }
  out->count = counts[1] < 5 ? counts[1] : 5;
  for (uint16_t i = 0; i < out->count; ++i) {
    out->pads[i] = {defs[0][i].value, defs[0][i].length, defs[0][i].flag};
    out->subs[i] = {defs[1][i].value, defs[1][i].length, defs[1][i].flag};
  }
  return true;
}

void writeTokenNumber(Token* token, uint32_t number) {
  std::memcpy(token->bytes, &number, sizeof number);
}
uint32_t tokenNumber(const Token* token) {
  uint32_t n = 0;
  std::memcpy(&n, token->bytes, sizeof n);
  return n;
}

void unbind(void* a) {
  if (a != nullptr) DYNBIND_DeRegister(a);
}

void conversionInit(int32_t c1, int32_t t1, int32_t c2, int32_t t2, int32_t g, Token* token,
                    FeedBack* fb) {
  MethodKey key{static_cast<uint16_t>(c1), static_cast<uint16_t>(t1), static_cast<uint16_t>(c2),
                static_cast<uint16_t>(t2), static_cast<uint16_t>(g)};
  GccstEntry* method = nullptr;
  bool methodOwned = false;
  if (GccstEntry** hit = methodCache.find(key)) {
    method = *hit;
  } else {
    if (!openMethodTable(fb)) return;
    uint16_t rc = GCCSTREG_SearchGCCSTEntry(methodTable, key.ccsid1, key.type1, key.ccsid2,
                                            key.type2, key.gccasn, &method);
    if (!settings().keepOpen) GCCSTREG_Close(&methodTable, 0);
    if (rc != 0 || method == nullptr) {
      setFb(fb, rc == GCCST_NOT_FOUND ? kNotFound : kBadContents);
      if (rc == GCCST_NO_DEFAULT) setFb(fb, kNoDefaultMethod);
      return;
    }
    methodOwned = !methodCache.add(key, method);
  }
  struct MethodHold {
    GccstEntry* e;
    bool owned;
    ~MethodHold() {
      if (owned) GCCSTREG_EntryDestroy(&e);
    }
  } methodHold{method, methodOwned};

  FbCode absent = g != 0 ? kNotFound : kNoDefaultMethod;
  ControlItems items2, items1;
  if (!controlItemsOf(c2, absent, &items2, fb)) return;
  if (!controlItemsOf(c1, absent, &items1, fb)) return;

  GccstTableItem tableInfo[4];
  uint16_t tableCount = 0;
  uint16_t rc = GCCSTREG_EntryGetTableInfo(method, 4, &tableCount, tableInfo);
  if (rc != 0) {
    setFb(fb, rc == GCCST_NO_MEMORY ? kNoMemory : kBadContents);
    return;
  }
  void* tables[4] = {};
  uint16_t obtained = 0;
  ConversionBlock* block = nullptr;
  void *initAddr = nullptr, *runAddr = nullptr, *closeAddr = nullptr;
  bool initFailed = false;
  const Settings& s = settings();
  for (uint16_t i = 0; i < tableCount; ++i) {
    FeedBack tfb{};
    uint16_t trc = tableGet(tableInfo[i].name, tableInfo[i].type, s.directory, s.defaultModule,
                            &tables[i], &tfb);
    if (trc == kTableLoaderFailed) {
      *fb = tfb;
      break;
    }
    if (trc != 0) {
      setFb(fb, kCannotLoadTable);
      break;
    }
    ++obtained;
  }
  if (fbClear(fb)) {
    block = static_cast<ConversionBlock*>(std::calloc(1, sizeof(ConversionBlock)));
    void** copy = static_cast<void**>(std::calloc(4, sizeof(void*)));
    if (block == nullptr || copy == nullptr) {
      std::free(block);
      std::free(copy);
      block = nullptr;
      setFb(fb, kNoMemory);
    } else {
      std::memcpy(copy, tables, sizeof tables);
      block->number = nextToken++;
      block->tableCount = obtained;
      block->tables = copy;
      if (LstKeep_Insert(tokenList, reinterpret_cast<LstKeepItem>(block)) != 0) {
        freeBlock(nullptr, reinterpret_cast<LstKeepItem>(block), nullptr);
        block = nullptr;
        setFb(fb, kNoMemory);
      } else {
        writeTokenNumber(token, block->number);
      }
    }
  }
  if (fbClear(fb)) {
    const char* methodText = nullptr;
    if (GCCSTREG_EntryGetMethod(method, &methodText) != 0 || methodText == nullptr) {
      setFb(fb, kBadContents);
    } else {
      char module[150], names[3][50];
      const char* prefixes[3] = {"CDRASRVH_INT_", "CDRASRVH_RUN_", "CDRASRVH_CLS_"};
      for (int i = 0; i < 3; ++i)
        splitModuleText(methodText, s.defaultModule, prefixes[i], module, sizeof module,
                        names[i], sizeof names[i]);
      char modulePath[256];
      std::strncpy(modulePath, module, sizeof modulePath - 1);
      modulePath[sizeof modulePath - 1] = '\0';
      findInResourceDirectory(module, s.directory, modulePath, sizeof modulePath);
      void** slots[3] = {&initAddr, &runAddr, &closeAddr};
      for (int i = 0; i < 3; ++i) {
        if (DYNBIND_GetSymbol(modulePath, names[i], slots[i]) != 0) {
          *slots[i] = nullptr;
          unbind(closeAddr);
          unbind(initAddr);
          unbind(runAddr);
          initAddr = runAddr = closeAddr = nullptr;
          setFb(fb, kCannotBind);
          break;
        }
      }
    }
  }
  if (fbClear(fb)) {
    block->init = reinterpret_cast<CdraIntFn>(initAddr);
    block->run = reinterpret_cast<CdraRunFn>(runAddr);
    block->close = reinterpret_cast<CdraClsFn>(closeAddr);
    if (block->init(&block->state, block->tables, obtained, c1, t1, c2, t2, items1.count,
                    items1.pads, items1.subs, items2.count, items2.pads, items2.subs, fb) != 0) {
      initFailed = true;
      if (fbClear(fb)) setFb(fb, kCannotBind);
    }
  }
  if (!fbClear(fb)) {
    FeedBack own{};
    for (uint16_t i = 0; i < obtained; ++i) tableRelease(tables[i], &own);
    if (initFailed) {
      unbind(runAddr);
      unbind(initAddr);
      unbind(closeAddr);
    }
    if (block != nullptr) removeBlock(block->number);
    writeTokenNumber(token, 0xFFFFFFFFu);
  }
}

}  // namespace

extern "C" {

void CDRMSCI(const int32_t* ccsid1, const int32_t* StringType1, const int32_t* ccsid2,
             const int32_t* StringType2, const int32_t* gccasn, Token* token, FeedBack* fb) {
  if (token != nullptr) std::memset(token->bytes, 0xFF, sizeof token->bytes);
  if (fb == nullptr) return;
  clearFb(fb);
  if (!enter("CDRMSCI", fb)) return;
  traceNumber("ccsid1", ccsid1 ? *ccsid1 : 0);
  traceNumber("StringType1", StringType1 ? *StringType1 : 0);
  traceNumber("ccsid2", ccsid2 ? *ccsid2 : 0);
  traceNumber("StringType2", StringType2 ? *StringType2 : 0);
  traceNumber("gccasn", gccasn ? *gccasn : 0);
  if (!entryDone(fb)) return;
  if (ccsid1 == nullptr || StringType1 == nullptr || ccsid2 == nullptr ||
      StringType2 == nullptr || gccasn == nullptr || token == nullptr) {
    setFb(fb, kBadArgument);
  } else {
    int32_t c1 = *ccsid1, c2 = *ccsid2;
    auto reserved = [](int32_t c) { return c >= 0xFF00 && c <= 0xFFFF; };
    if (c1 == 0) setFb(fb, kZeroCcsid);
    else if (c2 == 0) setFb(fb, kZeroCcsid2);
    else if (reserved(c1)) setFb(fb, kReservedCcsid);
    else if (reserved(c2)) setFb(fb, kReservedCcsid2);
    else if (c1 < 0 || c1 > 0xFFFF) setFb(fb, kCcsid1OutOfRange);
    else if (c2 < 0 || c2 > 0xFFFF) setFb(fb, kCcsid2OutOfRange);
    else if (*StringType1 < 0 || *StringType1 > 255) setFb(fb, kStringType1OutOfRange);
    else if (*StringType2 < 0 || *StringType2 > 255) setFb(fb, kStringType2OutOfRange);
    else if (*gccasn < 0 || *gccasn > 255) setFb(fb, kGccasnOutOfRange);
    if (fbClear(fb) && lockService(fb)) {
      conversionInit(c1, *StringType1, c2, *StringType2, *gccasn, token, fb);
      unlockService(fb);
    }
  }
  leave("CDRMSCI", fb, [](void* p) {
    if (p) traceNumber("Token", static_cast<int32_t>(tokenNumber(static_cast<Token*>(p))));
  }, token);
}

void CDRMSCP(const Token* token, const uint8_t* String1, const int32_t* Length1,
             const int32_t* Length2, uint8_t* String2, int32_t* OutLength, int32_t* ErrorByteNr,
             FeedBack* fb) {
  if (ErrorByteNr != nullptr) *ErrorByteNr = 0;
  if (fb == nullptr) return;
  clearFb(fb);
  if (!enter("CDRMSCP", fb)) return;
  if (settings().traceOn) {
    traceNumber("Token", token ? static_cast<int32_t>(tokenNumber(token)) : -1);
    int32_t l1 = Length1 ? *Length1 : 0, l2 = Length2 ? *Length2 : 0;
    traceNumber("Length1", l1);
    traceString("String1", String1, l1);
    traceNumber("Length2", l2);
    traceString("String2", String2, l2);
    traceNumber("OutLength", OutLength ? *OutLength : 0);
    traceNumber("ErrorByteNr", ErrorByteNr ? *ErrorByteNr : 0);
  }
  if (!entryDone(fb)) return;
  ConversionBlock* block = nullptr;
  if (token == nullptr || Length1 == nullptr || Length2 == nullptr || OutLength == nullptr ||
      ErrorByteNr == nullptr) {
    setFb(fb, kBadArgument);
  } else if (*Length1 < 0) {
    setFb(fb, kLength1Negative);
  } else if (*Length2 < 0) {
    setFb(fb, kLength2Negative);
  } else if (lockService(fb)) {
    block = findBlock(tokenNumber(token));
    if (block == nullptr) {
      setFb(fb, kBadToken);
    } else {
      ++block->inUse;
    }
    if (SysLockRelease(serviceLock) != 0) {
      if (block) --block->inUse;
      block = nullptr;
      setFb(fb, kLockFailed);
    }
  }
  if (block != nullptr) {
    if (block->run == nullptr) {
      setFb(fb, kBadToken);
    } else {
      block->run(block->state, String1, *Length1, String2, *Length2, OutLength, ErrorByteNr, fb);
    }
    if (SysLockRequest(serviceLock) != 0) {
      if (fbClear(fb)) setFb(fb, kLockFailed);
    } else {
      --block->inUse;
      SysLockRelease(serviceLock);
    }
  }
  if (settings().traceOn) {
    struct Ctx {
      int32_t *out, *err;
      const int32_t* l2;
      uint8_t* s2;
    } ctx{OutLength, ErrorByteNr, Length2, String2};
    bool ok = traceBegin(false, "CDRMSCP");
    if (ok) {
      if (ctx.out) traceNumber("OutLength", *ctx.out);
      if (ctx.err) traceNumber("ErrorByteNr", *ctx.err);
      int32_t l2 = ctx.l2 ? *ctx.l2 : 0;
      traceNumber("Length2", l2);
      traceString("String2", ctx.s2, l2);
    }
    if ((!ok || !traceEnd()) && fbClear(fb)) setFb(fb, kTraceFailed);
  }
}

void CDRMSCC(Token* token, FeedBack* fb) {
  if (fb == nullptr) return;
  clearFb(fb);
  if (!enter("CDRMSCC", fb)) return;
  traceNumber("Token", token ? static_cast<int32_t>(tokenNumber(token)) : -1);
  if (!entryDone(fb)) return;
  if (token == nullptr) {
    setFb(fb, kBadArgument);
  } else if (lockService(fb)) {
    ConversionBlock* block = findBlock(tokenNumber(token));
    if (block == nullptr || block->inUse != 0) {
      setFb(fb, kBadToken);
    } else {
      FeedBack own{};
      if (block->close != nullptr) block->close(&block->state, &own);
      for (uint16_t i = 0; i < block->tableCount; ++i) tableRelease(block->tables[i], &own);
      unbind(reinterpret_cast<void*>(block->run));
      unbind(reinterpret_cast<void*>(block->init));
      unbind(reinterpret_cast<void*>(block->close));
      removeBlock(block->number);
      writeTokenNumber(token, 0xFFFFFFFFu);
    }
    unlockService(fb);
  }
  leave("CDRMSCC", fb, nullptr, nullptr);
}

}  // extern "C"
