// Working copies of the caller's declare, default plan and user plan spaces,
// checked by DenormSpace, and the registry that finds the copy holding a node.
#include "plan/cpb_spaces.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "bytes.h"
#include "plan/cpb.h"

namespace cpb {

namespace {

// Allocates a working buffer for each caller space, registers it, has DenormSpace fill it, and
// resolves node references by finding the buffer whose address range holds the node. The accessors
// depend on the registry, so a copy must stay registered while its nodes are in use. Merged
// attribute nodes are appended behind a declare copy's stored nodes by raising its length word,
// and dropped by putting that word back.
enum SpaceResult : uint8_t { kNoStorage = 1, kDeclareBad = 5, kPlanBad = 6 };

// Adding or erasing a copy can move the elements, so a Copy pointer from copyHolding must not be
// kept across either.
std::vector<Copy>& registry() {
  static std::vector<Copy> copies;
  return copies;
}

// Room for the merged chains of the instances of a stored declare space: its
// instance nodes counted by a walk that stops where the space stops being sound.
uint64_t mergeRoom(const uint8_t* space) {
  uint32_t total = bytes::rd32(space);
  if (total < 6 || bytes::rd16(space + 4) != kDclSpace) return 0;
  uint64_t instances = 0;
  // The offset is 64 bits wide so that adding lengths cannot wrap, and the test keeps the 4-byte
  // node header inside the space.
  for (uint64_t at = kNodeArea; at + 4 <= total;) {
    uint16_t length = bytes::rd16(space + at);
    // A length below 4 cannot cover the header, and a length of 0 would keep the walk in place for
    // ever.
    if (length < 4) break;
    if (bytes::rd16(space + at + 2) == kInstance) ++instances;
    at += length;
  }
  // Each instance reserves 36 nodes of 12 bytes, 432 bytes in all, so two instances reserve 864.
  return instances * kMergedNodesPerInstance * kAttrNodeSize;
}

void unregister(const uint8_t* base) {
  auto& r = registry();
  for (auto it = r.begin(); it != r.end(); ++it)
    if (it->base == base) {
      // Erasing invalidates the iterator, so the search must stop here.
      r.erase(it);
      return;
    }
}

}  // namespace

Copy* copyHolding(const uint8_t* address) {
  // The range ends at the current length word, not at the capacity: appended nodes are found as
  // soon as the word has grown, and no longer once it is put back.
  for (auto& c : registry())
    if (address >= c.base && address < c.base + bytes::rd32(c.base)) return &c;
  return nullptr;
}

const uint8_t* nodeAt(const uint8_t* node, uint32_t reference) {
  if (reference == 0 || !node) return nullptr;
  Copy* c = copyHolding(node);
  return c ? AdlNodeAt(c->base, reference) : nullptr;
}

uint32_t referenceOf(const uint8_t* node, uint32_t index) {
  // Reference fields are 4 bytes each behind a 4-byte header, so field 3 lies at bytes 16 to 19
  // and needs a node of at least 20 bytes. A shorter node reads as having no reference.
  uint32_t at = 4 + 4 * index;
  if (!bytes::fits(at, 4, lengthOf(node))) return 0;
  return bytes::rd32(node + at);
}

uint32_t nodeBound(const uint8_t* node) {
  Copy* c = node ? copyHolding(node) : nullptr;
  // A node takes at least 4 bytes, so a copy of 100 bytes gives a bound of 26, more than it can
  // hold.
  return c ? bytes::rd32(c->base) / 4 + 1 : 0;
}

uint32_t referenceTo(const uint8_t* node) {
  Copy* c = copyHolding(node);
  // References count from the node area, so a node 18 bytes into the copy has reference 12.
  return c ? static_cast<uint32_t>(node - c->base) - kNodeArea : 0;
}

void forgetMergedChains(uint8_t* const* copies, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    for (auto& c : registry())
      if (c.base == copies[i]) bytes::wr32(c.base, c.stored);
  }
}

uint8_t* appendAttribute(const uint8_t* inSpace, uint16_t cls, uint32_t value) {
  Copy* c = copyHolding(inSpace);
  if (!c) return nullptr;
  uint32_t length = bytes::rd32(c->base);
  // Plan copies are allocated without merge room, so an append to one of them is refused here.
  if (!bytes::fits(length, kAttrNodeSize, c->capacity)) return nullptr;
  uint8_t* n = c->base + length;
  bytes::wr16(n, kAttrNodeSize);
  bytes::wr16(n + 2, cls);
  // The new node ends its chain; linking it to a predecessor is left to the caller.
  bytes::wr32(n + 4, 0);
  bytes::wr32(n + 8, value);
  bytes::wr32(c->base, length + kAttrNodeSize);
  return n;
}

}  // namespace cpb

using cpb::registry;

extern "C" {

uint8_t CpbSpcAllocSpaces(void* const* dcl, uint32_t nDcl, void* const* dflt, uint32_t nDflt,
                          void* const* user, uint32_t nUser, uint8_t*** dclCopies,
                          uint8_t*** dfltCopies, uint8_t*** userCopies) {
  *dclCopies = *dfltCopies = *userCopies = nullptr;
  // At least one element is requested, so that a null array means failure and not an empty list.
  // The zeroed entries let a partly filled array be freed.
  auto** d = static_cast<uint8_t**>(std::calloc(nDcl ? nDcl : 1, sizeof(uint8_t*)));
  auto** f = static_cast<uint8_t**>(std::calloc(nDflt ? nDflt : 1, sizeof(uint8_t*)));
  auto** u = nUser ? static_cast<uint8_t**>(std::calloc(nUser, sizeof(uint8_t*))) : nullptr;
  bool ok = d && f && (u || !nUser);
  auto copyAll = [&](void* const* spaces, uint32_t n, uint8_t** copies, bool declare) {
    for (uint32_t i = 0; ok && i < n; ++i) {
      const auto* s = static_cast<const uint8_t*>(spaces[i]);
      uint64_t stored = bytes::rd32(s);
      uint64_t capacity = stored + (declare ? cpb::mergeRoom(s) : 0);
      if (capacity > UINT32_MAX) capacity = stored;  // no room to merge: refused when needed
      if (capacity < 8) capacity = 8;  // an empty space still has a length word
      // The buffer starts zeroed and is not filled here. Until DenormSpace writes its length word,
      // copyHolding matches no address in it.
      copies[i] = static_cast<uint8_t*>(std::calloc(1, capacity));
      if (!copies[i]) {
        ok = false;
        break;
      }
      try {
        registry().push_back({copies[i], static_cast<uint32_t>(stored),
                              static_cast<uint32_t>(capacity)});
      } catch (...) {
        // This copy never reached the registry, so it is freed here and its slot cleared, which
        // makes the general clean-up skip it.
        std::free(copies[i]);
        copies[i] = nullptr;
        ok = false;
      }
    }
  };
  if (ok) copyAll(dcl, nDcl, d, true);
  if (ok) copyAll(dflt, nDflt, f, false);
  if (ok) copyAll(user, nUser, u, false);
  // The output pointers were set to null on entry and stay so, which leaves the caller nothing to
  // free.
  if (!ok) {
    CpbSpcFreeSpaces(d, nDcl, f, nDflt, u, nUser);
    return cpb::kNoStorage;
  }
  *dclCopies = d;
  *dfltCopies = f;
  *userCopies = u;
  return 0;
}

void CpbSpcFreeSpaces(uint8_t** dclCopies, uint32_t nDcl, uint8_t** dfltCopies, uint32_t nDflt,
                      uint8_t** userCopies, uint32_t nUser) {
  auto freeAll = [](uint8_t** copies, uint32_t n) {
    if (!copies) return;
    for (uint32_t i = 0; i < n; ++i)
      if (copies[i]) {
        // The entry goes before the memory does, because copyHolding reads the length word of
        // registered copies.
        cpb::unregister(copies[i]);
        std::free(copies[i]);
      }
    std::free(copies);
  };
  freeAll(dclCopies, nDcl);
  freeAll(dfltCopies, nDflt);
  if (nUser) freeAll(userCopies, nUser);
}

uint8_t CpbSpcDenormSpaces(void* const* dcl, uint32_t nDcl, void* const* dflt, uint32_t nDflt,
                           void* const* user, uint32_t nUser, uint8_t*** dclCopies,
                           uint8_t*** dfltCopies, uint8_t*** userCopies) {
  if (CpbSpcAllocSpaces(dcl, nDcl, dflt, nDflt, user, nUser, dclCopies, dfltCopies, userCopies))
    return cpb::kNoStorage;
  const void* node = nullptr;
  uint32_t reference = 0;
  auto link = [&](void* const* spaces, uint32_t n, uint8_t** copies) {
    for (uint32_t i = 0; i < n; ++i) {
      if (DenormSpace(spaces[i], copies[i], &node, &reference)) return false;
    }
    return true;
  };
  // Declares are linked first, so a bad declare is reported ahead of a bad plan. After either
  // error the output arrays remain set and the caller must release them with CpbSpcFreeSpaces.
  if (!link(dcl, nDcl, *dclCopies)) return cpb::kDeclareBad;
  if (!link(dflt, nDflt, *dfltCopies) || !link(user, nUser, *userCopies)) return cpb::kPlanBad;
  return 0;
}

}  // extern "C"
