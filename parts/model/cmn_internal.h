// Internal helpers shared by the units of the definition-part library.
#pragma once

#include <cstdint>
#include <ctime>

#include "zvqcmn40.h"

namespace cmn {

// Bytes from `address` to the end of the CmnMalloc block that holds it, or
// kUnknownBound when the address lies in no live CmnMalloc block. This is how a
// flat buffer's size reaches the codec's checks without changing its arguments.
inline constexpr uint64_t kUnknownBound = UINT64_MAX;
uint64_t flatBound(const void* address);

// Resizes a CmnMalloc block, keeping the registry in step; nullptr on
// exhaustion (the old block is then untouched).
void* reallocate(void* block, uint32_t size);

// The record the string operations read: the library's, or an all-zero one
// (plain single-byte behaviour) before set-up.
const NlsVars* nlsVars();

// table[b] = 1 for each byte b that leads a double-byte character under the
// current settings (NLS_IsChrDBCS1 of every byte at once), else 0.
void leadByteTable(unsigned char* table);

// Test control of CmnMalloc: with `remaining` at 0 or above, that many more
// requests succeed and the later ones fail as on exhaustion.
struct AllocationLimit {
  int64_t remaining = -1;
  void reset() { remaining = -1; }
};
AllocationLimit& allocationLimit();

// The clock behind CmnGetDateTime; null reads the system clock. Tests set it.
struct ClockState {
  time_t (*now)() = nullptr;
  void reset() { now = nullptr; }
};
ClockState& clockState();

// The two host relays, null until the host registers them.
struct HostCallbacks {
  CmnMessageCallback message = nullptr;
  CmnOSDefinitionNamedCallback osDefinitionNamed = nullptr;
  void reset() { *this = HostCallbacks{}; }
};
HostCallbacks& hostCallbacks();

}  // namespace cmn
