// Part memory: one process-wide 4 GiB reserved region (the cage) from which every
// record with 32-bit links is allocated. A link is the offset of its target from
// the cage's base, 0 meaning none, so packed records keep their 4-byte pointer
// fields on a 64-bit build.
#pragma once

#include <cstddef>
#include <cstdint>

#include "bytes.h"

namespace partmem {

inline constexpr uint64_t kCageBytes = uint64_t{1} << 32;

// Base of the cage; null until part memory is first used (the first
// allocate, release, blockSize or stats), which reserves it. No address lies
// inside the cage before then, so no link can be made or followed.
extern char* cageBase;

// A zero-filled block of at least `size` bytes (a size of 0 gives a minimal
// block); nullptr when the cage is exhausted. Thread-safe. The first call
// reserves the cage; where the process has not the address space for it (an
// address-space limit below 4 GiB), the program ends with exit status 1 and a
// message that names the limit.
void* allocate(size_t size);

// Returns a block to the allocator; nullptr is ignored. Freeing anything that is
// not a live block of the cage stops the process with a message.
void release(void* block);

// The size asked for when the block was allocated.
size_t blockSize(const void* block);

// Resizes a block, keeping its contents (new bytes are zero); nullptr on exhaustion
// (the old block is then untouched).
void* reallocate(void* block, size_t size);

// True when [address, address + length) lies inside the cage.
inline bool contains(const void* address, size_t length = 1) {
  auto p = reinterpret_cast<uintptr_t>(address);
  auto b = reinterpret_cast<uintptr_t>(cageBase);
  return cageBase != nullptr && p >= b && length <= kCageBytes && p - b <= kCageBytes - length;
}

// Stops the process: an address outside the cage was to be stored in a link.
[[noreturn]] void fatalOutsideCage(const void* address);

inline uint32_t toLink(const void* address) {
  if (address == nullptr) return 0;
  if (!contains(address)) fatalOutsideCage(address);
  return static_cast<uint32_t>(static_cast<const char*>(address) - cageBase);
}

inline void* fromLink(uint32_t link) { return link == 0 ? nullptr : cageBase + link; }

struct Stats {
  uint64_t liveBlocks;
  uint64_t liveBytes;     // bytes asked for by live blocks
  uint64_t reservedUsed;  // bytes of the cage carved so far
};
Stats stats();

}  // namespace partmem

// A 4-byte link to a T in part memory. It has no alignment of its own, so it may
// sit at any offset of a packed record; stored little-endian.
template <class T>
struct Link32 {
  unsigned char raw[4];

  uint32_t offset() const { return bytes::rd32(raw); }
  void setOffset(uint32_t v) { bytes::wr32(raw, v); }

  T* get() const { return static_cast<T*>(partmem::fromLink(offset())); }
  void set(const T* target) { setOffset(partmem::toLink(target)); }

  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return offset() != 0; }
  Link32& operator=(T* target) {
    set(target);
    return *this;
  }
};

static_assert(sizeof(Link32<int>) == 4 && alignof(Link32<int>) == 1);
