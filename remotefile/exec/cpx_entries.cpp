// The executor's entries: FMTCPXI loads a conversion plan space into a handle,
// FMTCPXC runs one named plan of it over the caller's records, FMTCPXT frees it.
#include <cstdlib>
#include <cstring>

#include "cpx_internal.h"
#include "plan/cnvplnspc.h"

using namespace cnvplnspc;
using bytes::rd16;
using bytes::rd32;

extern "C" {
// Read by stateWordCode: 0 lets a call proceed, and other values become the code that the call
// fails with.
uint32_t ulProcessSemState = 0;
uint32_t hProcessSem = 0;
}

// Counters kept by the other stores (for tests).
void CpxUserExitCounts(uint32_t* opens, uint32_t* modules, uint32_t* loads, uint32_t* unloads);
uint32_t CpxConversionTableCount(uint32_t* opens);
uint32_t CpxSegmentCount(uint32_t* opens);

namespace {

// Both lists exist only while g_opens is above 0. Entries are found by comparing their first four
// bytes, so handle must stay the first field of CpxLoadedSpace.
linsrch_list* g_spaces = nullptr;   // loaded spaces, by handle
linsrch_list* g_numbers = nullptr;  // free handle numbers
// Each successful load keeps one open until FMTCPXT gives it back; the first open creates the
// lists and the last close destroys them.
uint32_t g_opens = 0;

// Handle numbers are ordered by their four bytes as stored.
int PSSortFcn(const void* a, const void* b) { return std::memcmp(a, b, 4); }

void destroyLists() {
  linsrch_destroy(g_spaces);
  linsrch_destroy(g_numbers);
  g_spaces = g_numbers = nullptr;
}

// Takes the lowest free number in PSSortFcn order. When that empties the list, the successor of
// the number taken is added, so the next call finds something: the first load gets 1 and leaves 2
// behind.
uint32_t takeNumber(uint32_t* number) {
  if (!linsrch_delete_min(g_numbers, number)) return 2;
  if (linsrch_empty(g_numbers)) {
    uint32_t next = *number + 1;
    // A successor of 0 means the number was 0xFFFFFFFF. Since 0 is the handle that
    // CpxLockPlnSpcSem refuses, the number goes back and the call fails with 9.
    if (next == 0 || !linsrch_add(g_numbers, &next)) {
      linsrch_add(g_numbers, number);
      return 9;
    }
  }
  return 0;
}

// Codes that mean the token was already filled (or cannot be).
bool fillsToken(uint32_t code) { return code < 1000 || code > 1002; }

// Maps the state word to a return code. State 8 is the one value where the entries differ: a run
// reports 9, while load and free report 12.
uint32_t stateWordCode(bool runEntry) {
  switch (ulProcessSemState) {
    case 0: return 0;
    case 8: return runEntry ? 9 : 12;
    case 290: return 12;
    default: return 2;
  }
}

// ---- Comm-area cookies ----
constexpr uint32_t kCookieSlots = 1024;
// A slot is free when its cookie is 0, so 0 can never be handed out as a cookie.
struct CookieSlot {
  uint32_t cookie;
  void* area;
};
CookieSlot g_cookies[kCookieSlots];
uint32_t g_lastCookie = 0;

}  // namespace

// Gives the caller's area a number that fits the four-byte word at offset 11 of the token, from
// which FMTCPXC finds the area again. Returns 0 for a null area or when all 1024 slots are taken.
// Only the pointer is kept, so the area must outlive its registration.
extern "C" uint32_t FmtCommAreaRegister(void* area) {
  if (!area) return 0;
  for (auto& slot : g_cookies) {
    if (slot.cookie) continue;
    // A cookie value is never one that is still registered.
    uint32_t cookie;
    bool inUse;
    do {
      // The counter wraps after 0xFFFFFFFF. The loop then steps over 0 and over any cookie still
      // held in a slot.
      cookie = ++g_lastCookie;
      inUse = cookie == 0;
      for (const auto& s : g_cookies) inUse = inUse || s.cookie == cookie;
    } while (inUse);
    slot.cookie = cookie;
    slot.area = area;
    return cookie;
  }
  return 0;
}

// Frees the slot but leaves the area itself to the caller. The early return matters because 0
// would match the free slots; an unknown cookie changes nothing.
extern "C" void FmtCommAreaRelease(uint32_t cookie) {
  if (cookie == 0) return;
  for (auto& slot : g_cookies)
    if (slot.cookie == cookie) slot = CookieSlot{0, nullptr};
}

uint8_t* FmtCommAreaLookup(uint32_t cookie) {
  // Without this test, cookie 0 would match a free slot.
  if (cookie == 0) return nullptr;
  for (const auto& slot : g_cookies)
    if (slot.cookie == cookie) return static_cast<uint8_t*>(slot.area);
  return nullptr;
}

// ---- Loaded plan spaces ----

uint32_t CpxOpenPlanSpc() {
  // Only the first open builds the lists and seeds the free numbers with 1. A failure tears both
  // down and leaves the count at 0, so a later open starts afresh.
  if (g_opens == 0) {
    g_spaces = linsrch_create(sizeof(CpxLoadedSpace), PSSortFcn);
    g_numbers = linsrch_create(sizeof(uint32_t), PSSortFcn);
    uint32_t first = 1;
    if (!g_spaces || !g_numbers) {
      destroyLists();
      return 12;
    }
    if (!linsrch_set_option(g_spaces, 4) || !linsrch_set_option(g_numbers, 4) ||
        !linsrch_add(g_numbers, &first)) {
      destroyLists();
      return 2;
    }
  }
  ++g_opens;
  return 0;
}

void CpxClosePlanSpc() {
  // A surplus close is ignored, which keeps the unsigned count from wrapping below 0.
  if (g_opens == 0) return;
  if (--g_opens == 0) destroyLists();
}

// Enters a space under a new handle and allocates its zeroed work space, which is null when the
// size is 0. The entry owns the work space but only refers to the plan list. On failure the number
// returns to the free list and the plan list stays with the caller.
uint32_t CpxAddPlanSpc(const uint8_t* space, linsrch_list* plans, uint8_t** workSpace,
                       uint32_t* handle) {
  CpxLoadedSpace e{};
  if (uint32_t rc = takeNumber(&e.handle)) return rc;
  e.segmentKey = rd32(space + kOffCrc);
  e.plans = plans;
  e.workSize = rd32(space + kOffWorkSize);
  if (e.workSize) {
    e.workSpace = static_cast<uint8_t*>(std::calloc(1, e.workSize));
    if (!e.workSpace) {
      linsrch_add(g_numbers, &e.handle);
      return 9;
    }
  }
  if (!linsrch_add(g_spaces, &e)) {
    std::free(e.workSpace);
    linsrch_add(g_numbers, &e.handle);
    return 2;
  }
  *workSpace = e.workSpace;
  *handle = e.handle;
  return 0;
}

// Removes the entry and frees its work space, then hands back the segment id and plan list, which
// the caller must still release. Both are copied out first because the entry is gone after the
// delete.
uint32_t CpxDelPlanSpc(uint32_t handle, uint32_t* segmentId, linsrch_list** plans) {
  CpxLoadedSpace* e;
  if (CpxLockPlnSpcSem(handle, &e)) return 4;
  *segmentId = e->segmentId;
  *plans = e->plans;
  std::free(e->workSpace);
  linsrch_delete(g_spaces, &handle);
  linsrch_add(g_numbers, &handle);
  return 0;
}

// The pointer handed out refers to the entry inside g_spaces and must not be used once
// CpxDelPlanSpc has removed it. A zero or unknown handle gives 4.
uint32_t CpxLockPlnSpcSem(uint32_t handle, CpxLoadedSpace** entry) {
  if (!g_spaces || handle == 0) return 4;
  *entry = static_cast<CpxLoadedSpace*>(linsrch_search(g_spaces, &handle));
  return *entry ? 0 : 4;
}

// The lookup in CpxLockPlnSpcSem holds nothing, so there is nothing to release here.
void CpxFreePlnSpcSem(uint32_t) {}

// Opens the four stores as a unit. When one fails, those already opened are closed in reverse
// order, so a caller that gets an error must not call CpxCleanUpResources.
uint32_t CpxOpenChains() {
  uint32_t rc = CpxOpenPlanSpc();
  if (rc) return rc;
  if ((rc = CpxOpenConstSeg()) != 0) {
    CpxClosePlanSpc();
    return rc;
  }
  if ((rc = CpxOpenCnvTbl()) != 0) {
    CpxCloseConstSeg();
    CpxClosePlanSpc();
    return rc;
  }
  if ((rc = CpxOpenUserExit()) != 0) {
    CpxCloseCnvTbl();
    CpxCloseConstSeg();
    CpxClosePlanSpc();
    return rc;
  }
  return 0;
}

// Gives back one open of each store and so pairs with one successful CpxOpenChains. The entries of
// a handle have to be released before this.
void CpxCleanUpResources() {
  CpxCloseConstSeg();
  CpxCloseUserExit();
  CpxCloseCnvTbl();
  CpxClosePlanSpc();
}

namespace {

// Builds everything a handle owns; on failure leaves nothing behind.
uint32_t CpxInitCnvPlnSpc(const uint8_t* space, uint32_t* handle, uint8_t* token) {
  linsrch_list* plans = nullptr;
  if (uint32_t rc = CpxCreateInstPlan(&plans)) return rc;
  uint8_t* work = nullptr;
  uint32_t number = 0, segment = 0;
  // The handle comes first because each instance plan needs the address of the work space, which
  // the plans of one handle share.
  uint32_t rc = CpxAddPlanSpc(space, plans, &work, &number);
  if (rc == 0) rc = CpxAddConstSeg(space, &segment);
  CpxLoadedSpace* entry = nullptr;
  if (rc == 0) {
    CpxLockPlnSpcSem(number, &entry);
    // Stored in the entry so that FMTCPXT can later release the segment knowing only the handle.
    entry->segmentId = segment;
  }
  uint32_t workSize = rd32(space + kOffWorkSize);
  if (rc == 0) {
    forEachPlan(space, [&](uint32_t at) {
      // The callback has no way to stop the walk, so after the first failure the remaining plans
      // are skipped here.
      if (rc) return;
      const uint8_t* ph = space + at;
      uint8_t* pairs = nullptr;
      uint8_t* exits = nullptr;
      uint32_t exitsSize = 0;
      if (uint32_t ci = rd32(ph + kPHCiOff)) rc = CpxAddCTLst(ph + ci, &pairs, token);
      if (rc == 0)
        if (uint32_t lib = rd32(ph + kPHLibFct))
          rc = CpxAddUserExit(ph, lib, &exits, &exitsSize, token);
      uint8_t* cd = nullptr;
      uint32_t cdSize = 0;
      if (rc == 0) {
        const uint8_t* name;
        uint32_t nameLength;
        planName(space, rd32(space), at, &name, &nameLength);
        // Constant data is looked up by plan name within the segment, so the segment has to be
        // added before any plan is built.
        rc = CpxGetConstSegAddr(segment, name, nameLength, &cd, &cdSize);
      }
      if (rc == 0)
        rc = CpxAddInstPlan(ph, cd, cdSize, exits, exitsSize, pairs, plans, work, workSize);
      if (rc) {
        // This plan's references are given back at once.
        CpxDelCnvTbl(pairs);
        std::free(pairs);
        if (exits) CpxDelUserExit(exits, exitsSize);
        std::free(exits);
      }
    });
  }
  if (rc) {
    // A nonzero number shows that the entry was made, and a nonzero segment that a reference is
    // held. The list returned by CpxDelPlanSpc is the same one as plans, which is released below
    // together with the plans already added.
    if (number) {
      uint32_t ignoredSegment;
      linsrch_list* ignoredPlans;
      CpxDelPlanSpc(number, &ignoredSegment, &ignoredPlans);
    }
    if (segment) CpxDelConstSeg(segment);
    CpxDelInstPlan(plans);
    CpxDestrInstPlan(plans);
    return rc;
  }
  *handle = number;
  return 0;
}

}  // namespace

// Checks the space, the handle pointer and the state word before any store is opened. On success
// the opens made here stay in force for the life of the handle; on failure they are undone at
// once.
uint32_t CpxLoadSpace(const uint8_t* space, uint32_t size, uint32_t* handle, uint8_t* token) {
  uint32_t rc = CpxValidateSpace(space, size);
  if (rc == 0 && !handle) rc = 5;
  if (rc == 0) rc = stateWordCode(false);
  if (rc == 0) {
    rc = CpxOpenChains();
    if (rc == 0) {
      rc = CpxInitCnvPlnSpc(space, handle, token);
      if (rc) CpxCleanUpResources();
    }
  }
  return rc;
}

extern "C" void FMTCPXI(const void* space, uint32_t* handle, void* token) {
  if (!token) return;
  auto* t = static_cast<uint8_t*>(token);
  auto* s = static_cast<const uint8_t*>(space);
  uint32_t rc;
  if (!s) {
    rc = 5;
  } else {
    // The caller's space is as long as its length word says.
    uint32_t length = rd32(s);
    // The size passed is at least the header size. A length word of 0 therefore still reaches
    // CpxValidateSpace, which answers 5 for it.
    rc = CpxLoadSpace(s, length < kSpaceHeaderSize ? kSpaceHeaderSize : length, handle, t);
  }
  // Code 0 is written to the token too; only 1000 to 1002 leave it as it stands.
  if (fillsToken(rc)) SvcFillCtok(rc, pusCPXErrorTable, t);
}

// Runs one plan in three steps: find the space by handle, bind the caller's arrays to the named
// plan, then interpret it. The token must carry a registered cookie on entry, or the call ends
// with 6.
extern "C" void FMTCPXC(uint32_t handle, uint32_t planNameLength, const void* planName,
                        uint32_t inputCount, void* const* inputs, uint32_t outputCount,
                        void* const* outputs, void* token) {
  if (!token) return;
  auto* t = static_cast<uint8_t*>(token);
  uint8_t* area = FmtCommAreaLookup(rd32(t + 11));
  uint32_t rc = 0;
  if (!area)
    rc = 6;
  else if (planNameLength == 0)
    rc = 8;
  else if (!planName || (inputCount && !inputs) || (outputCount && !outputs))
    rc = 5;
  // Cleared even when the call is about to be refused, so that no exception from an earlier run
  // remains in the area.
  if (area) std::memset(area, 0, FMT_ADLCA_SIZE);
  if (rc == 0) rc = stateWordCode(true);
  CpxLoadedSpace* entry = nullptr;
  if (rc == 0) rc = CpxLockPlnSpcSem(handle, &entry);
  CpxInstPlan* ip = nullptr;
  if (rc == 0)
    rc = CpxGetInstPlan(entry->plans, planNameLength, static_cast<const uint8_t*>(planName),
                        inputCount, inputs, outputCount, outputs, &ip);
  if (rc == 0) {
    // Set only for the length of the run, since the plan outlives this call while the area belongs
    // to the caller.
    ip->commArea = area;
    rc = CpxInterpretPlan(ip, t);
    ip->commArea = nullptr;
  }
  if (fillsToken(rc)) SvcFillCtok(rc, pusCPXErrorTable, t);
}

// Undoes a load: the entry and work space go first, then the segment reference, the instance plans
// and finally the store opens. An unknown handle stops at the first step with 4 and releases
// nothing.
extern "C" void FMTCPXT(uint32_t handle, void* token) {
  if (!token) return;
  auto* t = static_cast<uint8_t*>(token);
  uint32_t rc = stateWordCode(false);
  uint32_t segment = 0;
  linsrch_list* plans = nullptr;
  if (rc == 0) rc = CpxDelPlanSpc(handle, &segment, &plans);
  if (rc == 0) rc = CpxDelConstSeg(segment);
  if (rc == 0) {
    CpxDelInstPlan(plans);
    CpxDestrInstPlan(plans);
    CpxCleanUpResources();
  }
  if (fillsToken(rc)) SvcFillCtok(rc, pusCPXErrorTable, t);
}

CpxStoreCounts CpxGetStoreCounts() {
  CpxStoreCounts c{};
  c.planSpaceOpens = g_opens;
  // With no space loaded there is no list to measure, so the count is 0.
  c.handles = g_spaces ? linsrch_length(g_spaces) : 0;
  c.segments = CpxSegmentCount(&c.segmentOpens);
  c.tables = CpxConversionTableCount(&c.tableOpens);
  CpxUserExitCounts(&c.exitOpens, &c.modules, &c.moduleLoads, &c.moduleUnloads);
  return c;
}
