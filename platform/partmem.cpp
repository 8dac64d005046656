#include "partmem.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define PARTMEM_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARTMEM_ASAN 1
#endif
#endif

#ifdef PARTMEM_ASAN
#include <sanitizer/asan_interface.h>
#define POISON(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define POISON(p, n) ((void)(p), (void)(n))
#define UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace partmem {

char* cageBase = nullptr;

namespace {

// Block layout: [header 8][payload][red zone, sanitizer builds only], every
// payload 16-byte aligned. Small blocks come in size classes eight to a
// doubling (16-byte steps up to 256 bytes), so a block wastes at most an
// eighth of its span, and are reused through per-class free lists; large
// blocks are whole pages, handed back to the system when freed. The header is
// kept to a state word and the size asked for: the class follows from the
// size, and an import holds millions of small blocks.
constexpr uint32_t kLiveMagic = 0x4D505452;   // "RTPM"
constexpr uint32_t kFreedMagic = 0x4D504652;  // "RFPM"
constexpr size_t kHeader = 8;
constexpr size_t kAlign = 16;
#ifdef PARTMEM_ASAN
constexpr size_t kRedZone = 16;
#else
constexpr size_t kRedZone = 0;
#endif
constexpr size_t kLargestSmall = 64 * 1024;  // payload bytes; above it a block is large
constexpr int kFineClasses = 16;             // spans 16 .. 256 in steps of 16
constexpr int kStepsPerDoubling = 8;
constexpr int kSmallClasses = kFineClasses + (17 - 8) * kStepsPerDoubling;  // spans up to 128 KiB
constexpr size_t kLargeLead = kAlign;  // a large block's payload starts here in its first page
constexpr size_t kPage = 4096;
constexpr uint64_t kGuard = 64 * 1024;  // offset 0 is the null link; nothing lives low
constexpr uint64_t kCommitStep = 4 * 1024 * 1024;
#ifdef PARTMEM_ASAN
constexpr uint64_t kQuarantineBytes = 16 * 1024 * 1024;
#endif

struct Header {
  uint32_t magic;      // kLiveMagic or kFreedMagic
  uint32_t requested;  // at most kCageBytes / 2
};
static_assert(sizeof(Header) == kHeader);

int floorLog2(uint64_t v) { return 63 - __builtin_clzll(v); }

// The bytes a small block of `size` payload bytes spans before rounding.
size_t smallNeed(size_t size) { return kHeader + size + kRedZone; }

size_t classSpan(int cls) {
  if (cls < kFineClasses) return kAlign * static_cast<size_t>(cls + 1);
  const int e = 8 + (cls - kFineClasses) / kStepsPerDoubling;
  const int j = (cls - kFineClasses) % kStepsPerDoubling;
  return (size_t{1} << e) + static_cast<size_t>(j + 1) * (size_t{1} << (e - 3));
}

// The smallest class whose span holds `size` payload bytes; -1 for a large block.
int classFor(size_t size) {
  if (size > kLargestSmall) return -1;
  const size_t need = smallNeed(size);
  if (need <= kAlign * kFineClasses) return static_cast<int>((need + kAlign - 1) / kAlign) - 1;
  const int e = floorLog2(need - 1);  // need lies in (2^e, 2^(e+1)]
  const size_t step = size_t{1} << (e - 3);
  const size_t j = (need - (size_t{1} << e) + step - 1) / step - 1;
  return kFineClasses + (e - 8) * kStepsPerDoubling + static_cast<int>(j);
}

uint64_t largeSpan(size_t size) { return (kLargeLead + size + kRedZone + kPage - 1) / kPage * kPage; }

struct Quarantined {
  uint64_t offset;
  uint64_t span;
  int cls;
};

// The region is reserved, not committed, so it fails only for want of address
// space: most often an address-space limit (ulimit -v) below 4 GiB, a setting
// of the machine rather than a fault of the program. The run ends at once
// with the limit named; nothing of the process is run again on the way out,
// since that could ask for part memory once more.
[[noreturn]] void cannotReserve(int error) {
  struct rlimit limit {};
  std::fflush(stdout);
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    std::fprintf(stderr,
                 "part memory: cannot reserve the 4 GiB part-memory region under the address-space limit of "
                 "%llu KiB (ulimit -v); the program needs a limit above %llu KiB or none\n",
                 static_cast<unsigned long long>(limit.rlim_cur / 1024),
                 static_cast<unsigned long long>(kCageBytes / 1024));
  else
    std::fprintf(stderr, "part memory: cannot reserve the 4 GiB part-memory region: %s\n", std::strerror(error));
  std::fflush(stderr);
  std::_Exit(1);
}

class Cage {
 public:
  Cage() {
    void* p = mmap(nullptr, kCageBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (p == MAP_FAILED) cannotReserve(errno);
    cageBase = static_cast<char*>(p);
    bump_ = kGuard;
    committed_ = kGuard;
  }

  void* allocate(size_t size) {
    if (size == 0) size = 1;
    if (size > kCageBytes / 2) return nullptr;
    char* payload = reserveBlock(size);
    // Zeroing needs no lock: the block is ours alone until it is returned.
    if (payload != nullptr) std::memset(payload, 0, size);
    return payload;
  }

 private:
  char* reserveBlock(size_t size) {
    std::lock_guard<std::mutex> lock(mutex_);
    int cls = classFor(size);
    uint64_t offset = 0;
    if (cls >= 0) {
      auto& list = free_[cls];
      if (!list.empty()) {
        offset = list.back();
        list.pop_back();
      } else if (!carve(classSpan(cls), kAlign, kHeader, &offset)) {
        return nullptr;
      }
    } else {
      const uint64_t span = largeSpan(size);
      auto it = freeLarge_.lower_bound(span);
      if (it != freeLarge_.end()) {
        offset = it->second;
        uint64_t have = it->first;
        freeLarge_.erase(it);
        if (have > span) freeLarge_.emplace(have - span, offset + span);
      } else if (!carve(span, kPage, 0, &offset)) {
        return nullptr;
      }
    }
    char* payload = cageBase + offset + (cls >= 0 ? kHeader : kLargeLead);
    auto* h = reinterpret_cast<Header*>(payload - kHeader);
    UNPOISON(h, kHeader);
    h->magic = kLiveMagic;
    h->requested = static_cast<uint32_t>(size);
    POISON(h, kHeader);
    UNPOISON(payload, size);
    liveBlocks_++;
    liveBytes_ += size;
    return payload;
  }

 public:
  void release(void* block) {
    if (block == nullptr) return;
    std::lock_guard<std::mutex> lock(mutex_);
    Header* h = liveHeader(block, "release");
    size_t size = h->requested;
    int cls = classFor(size);
    h->magic = kFreedMagic;
    POISON(h, kHeader);
    char* start = static_cast<char*>(block) - (cls >= 0 ? kHeader : kLargeLead);
    uint64_t offset = static_cast<uint64_t>(start - cageBase);
    uint64_t span = cls >= 0 ? classSpan(cls) : largeSpan(size);
    POISON(block, span - static_cast<uint64_t>(static_cast<char*>(block) - start));
    liveBlocks_--;
    liveBytes_ -= size;
#ifdef PARTMEM_ASAN
    // Keep freed blocks out of reuse for a while so a use after free hits
    // poisoned memory rather than a new block.
    quarantine_.push_back({offset, span, cls});
    quarantineBytes_ += span;
    while (quarantineBytes_ > kQuarantineBytes) {
      Quarantined q = quarantine_.front();
      quarantine_.pop_front();
      quarantineBytes_ -= q.span;
      recycle(q.offset, q.span, q.cls);
    }
#else
    recycle(offset, span, cls);
#endif
  }

  size_t blockSize(const void* block) {
    std::lock_guard<std::mutex> lock(mutex_);
    return liveHeader(block, "size")->requested;
  }

  Stats stats() {
    std::lock_guard<std::mutex> lock(mutex_);
    return Stats{liveBlocks_, liveBytes_, bump_};
  }

 private:
  // Checks that `block` is a live block's payload; stops the process if not.
  Header* liveHeader(const void* block, const char* what) {
    auto* p = static_cast<const char*>(block);
    if (!contains(p) || static_cast<uint64_t>(p - cageBase) < kGuard + kHeader ||
        static_cast<uint64_t>(p - cageBase) > bump_ ||
        (reinterpret_cast<uintptr_t>(p) & (kAlign - 1)) != 0) {
      std::fprintf(stderr, "part memory: %s of %p, which is not a part-memory block\n", what, block);
      std::abort();
    }
    auto* h = reinterpret_cast<Header*>(const_cast<char*>(p) - kHeader);
    UNPOISON(h, kHeader);
    if (h->magic != kLiveMagic) {
      std::fprintf(stderr, "part memory: %s of %p, which is %s\n", what, block,
                   h->magic == kFreedMagic ? "already freed" : "not a part-memory block");
      std::abort();
    }
    return h;
  }

  void recycle(uint64_t offset, uint64_t span, int cls) {
    if (cls >= 0) {
      free_[cls].push_back(offset);
    } else {
      // Give the pages back; the range stays reserved and reads as zero later.
      madvise(cageBase + offset, span, MADV_DONTNEED);
      freeLarge_.emplace(span, offset);
    }
  }

  // Carves `span` bytes at an `offset` where `offset + lead` is a multiple of
  // `align`: a small block's payload follows its header on a 16-byte line.
  bool carve(uint64_t span, uint64_t align, uint64_t lead, uint64_t* offset) {
    uint64_t start = (bump_ + lead + align - 1) / align * align - lead;
    if (start + span > kCageBytes) return false;
    uint64_t end = start + span;
    if (end > committed_) {
      uint64_t target = (end + kCommitStep - 1) / kCommitStep * kCommitStep;
      if (target > kCageBytes) target = kCageBytes;
      if (mprotect(cageBase + committed_, target - committed_, PROT_READ | PROT_WRITE) != 0)
        return false;
      POISON(cageBase + committed_, target - committed_);
      committed_ = target;
    }
    bump_ = end;
    *offset = start;
    return true;
  }

  std::mutex mutex_;
  uint64_t bump_ = 0;
  uint64_t committed_ = 0;
  std::vector<uint64_t> free_[kSmallClasses];
  std::multimap<uint64_t, uint64_t> freeLarge_;
#ifdef PARTMEM_ASAN
  std::deque<Quarantined> quarantine_;
  uint64_t quarantineBytes_ = 0;
#endif
  uint64_t liveBlocks_ = 0;
  uint64_t liveBytes_ = 0;
};

// Reserved when part memory is first used, so a program that never needs it
// (a help text, a refused argument) runs under any address-space limit.
Cage& cage() {
  static Cage* instance = new Cage();  // never destroyed: blocks may outlive main
  return *instance;
}

}  // namespace

void* allocate(size_t size) { return cage().allocate(size); }

void release(void* block) { cage().release(block); }

size_t blockSize(const void* block) { return cage().blockSize(block); }

void* reallocate(void* block, size_t size) {
  if (block == nullptr) return allocate(size);
  size_t old = blockSize(block);
  void* fresh = allocate(size);
  if (fresh == nullptr) return nullptr;
  std::memcpy(fresh, block, old < size ? old : size);
  release(block);
  return fresh;
}

Stats stats() { return cage().stats(); }

void fatalOutsideCage(const void* address) {
  std::fprintf(stderr,
               "part memory: address %p lies outside the part-memory region and cannot be "
               "stored in a 32-bit link\n",
               address);
  std::abort();
}

}  // namespace partmem
