// The compiler arena: a chain of zero-filled segments from part memory, handed
// out back to back with no alignment; released as a whole at the end of a
// compiler call. Each segment starts with the 4-byte link to the next one.
#include <cstdio>
#include <cstring>

#include "adl_internal.h"
#include "partmem.h"

namespace {
constexpr int32_t kInitialSize = 0x4000;
constexpr int32_t kMaxSegment = 1048576;
constexpr uint32_t kLinkSize = 4;
}  // namespace

extern "C" {

uint8_t* FmtSegFirst = nullptr;
uint8_t* pFmtSegLast = nullptr;
int32_t lFmtSegLastSize = kInitialSize;
uint8_t* pFmtSegLastLimit = nullptr;
uint8_t* pFmtSegLastFree = nullptr;
int32_t fTerminate = 0;

void FmtInitMemHandler() {
  FmtSegFirst = nullptr;
  pFmtSegLast = nullptr;
  lFmtSegLastSize = kInitialSize;
  pFmtSegLastLimit = nullptr;
  pFmtSegLastFree = nullptr;
}

void* FmtAllocMem(uint32_t size) {
  // Within a segment the limit byte itself is never handed out.
  if (pFmtSegLastFree && pFmtSegLastFree <= pFmtSegLastLimit &&
      size <= static_cast<uint64_t>(pFmtSegLastLimit - pFmtSegLastFree)) {
    uint8_t* block = pFmtSegLastFree;
    pFmtSegLastFree += size;
    return block;
  }
  int64_t next = int64_t{lFmtSegLastSize} * 2;
  while (next - kLinkSize < size && next < kMaxSegment) next *= 2;
  if (next > kMaxSegment) next = kMaxSegment;
  if (next - kLinkSize < size) {
    char need[16], most[16];
    std::snprintf(need, sizeof need, "%u", size);
    std::snprintf(most, sizeof most, "%d", kMaxSegment - static_cast<int>(kLinkSize));
    printMess(nullptr, 1802, need, most);
    return nullptr;
  }
  auto* segment = static_cast<uint8_t*>(partmem::allocate(static_cast<size_t>(next)));
  if (!segment) {
    fTerminate = 1;
    printMess(pCurrSrcLoc, 1800, nullptr, nullptr);
    return nullptr;
  }
  if (pFmtSegLast)
    bytes::wr32(pFmtSegLast, partmem::toLink(segment));
  else
    FmtSegFirst = segment;
  pFmtSegLast = segment;
  lFmtSegLastSize = static_cast<int32_t>(next);
  pFmtSegLastLimit = segment + next - 1;
  // A fresh segment holds its first block even when it fills the segment.
  uint8_t* block = segment + kLinkSize;
  pFmtSegLastFree = block + size;
  return block;
}

void FmtFreeMem() {
  for (uint8_t* s = FmtSegFirst; s;) {
    auto* next = static_cast<uint8_t*>(partmem::fromLink(bytes::rd32(s)));
    partmem::release(s);
    s = next;
  }
  FmtInitMemHandler();
}

void FmtListMem() {
  int number = 1;
  for (uint8_t* s = FmtSegFirst; s; s = static_cast<uint8_t*>(partmem::fromLink(bytes::rd32(s))))
    std::printf("Seg no %d, location %lX.\n", number++, reinterpret_cast<unsigned long>(s));
  std::printf("Last Segment, pointer %lX, size %X, data %lX, free: %lX, limit %lX.\n",
              reinterpret_cast<unsigned long>(pFmtSegLast), static_cast<unsigned>(lFmtSegLastSize),
              reinterpret_cast<unsigned long>(pFmtSegLast ? pFmtSegLast + kLinkSize : nullptr),
              reinterpret_cast<unsigned long>(pFmtSegLastFree),
              reinterpret_cast<unsigned long>(pFmtSegLastLimit));
}

}  // extern "C"
