// Put and Get of large parts against a plain copy of the flat buffer.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "part_fixtures.h"
#include "zvqcmn40.h"

namespace {

// Holds one part in both forms: the expanded tree that Put reads and the flat buffer that Get and
// the copies start from. Each run function counts the flat size as its bytes per iteration, so the
// four rates compare directly.
struct Subject {
  uint32_t flag;
  void* tree;
  std::vector<char> flat;
};

Subject make(uint32_t flag, void* tree) {
  Subject s{flag, tree, {}};
  MemberDescriptor d{};
  d.typeFlag = flag;
  CmnPutExpandedMember(tree, &d, 0);
  // The bytes move into the vector before the block is freed, because the descriptor's data is
  // gone afterwards.
  s.flat.assign(d.data.get(), d.data.get() + d.size);
  CmnFree(d.data.get());
  return s;
}

// A record part of 5,000 items, each with its definition and SQL column.
Subject& record5000() {
  // Built on the first call and shared by the later ones. That call comes before the timed loop,
  // so building and flattening the tree is not measured.
  static Subject s = make(kMemberRcd, fixtures::rcd(5000, false));
  return s;
}

// A map part of 3,000 fields (about 300 KB flat).
Subject& largeMap() {
  static Subject s = make(kMemberMap, fixtures::map(3000));
  return s;
}

void runPut(benchmark::State& state, Subject& s) {
  for (auto _ : state) {
    void* buffer = nullptr;
    uint32_t size = 0;
    CmnFindMemberCodec(s.flag)->putFn(s.tree, &buffer, &size, 0);
    benchmark::DoNotOptimize(buffer);
    // The free is part of the measured time; without it each iteration would leave one flat buffer
    // behind.
    CmnFree(buffer);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.flat.size()));
}

void runGet(benchmark::State& state, Subject& s) {
  // Get reads from a CmnMalloc block and not from the vector, because flatBound knows only such
  // blocks and answers kUnknownBound for other memory. The block is exactly as long as the part,
  // so the bound is exact too.
  char* loaded = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(s.flat.size())));
  std::memcpy(loaded, s.flat.data(), s.flat.size());
  for (auto _ : state) {
    void* tree = nullptr;
    CmnFindMemberCodec(s.flag)->getFn(&tree, loaded);
    benchmark::DoNotOptimize(tree);
    CmnFindMemberCodec(s.flag)->freeFn(tree);
  }
  CmnFree(loaded);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.flat.size()));
}

// A new part-memory block and the copy, as loading a member takes.
void runCopy(benchmark::State& state, Subject& s) {
  // CmnMalloc and CmnFree each lock and update the block registry, a cost this loop carries and
  // runCopyOnly does not.
  for (auto _ : state) {
    char* copy = static_cast<char*>(CmnMalloc(static_cast<uint32_t>(s.flat.size())));
    std::memcpy(copy, s.flat.data(), s.flat.size());
    benchmark::DoNotOptimize(copy);
    CmnFree(copy);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.flat.size()));
}

// The copy alone, into a buffer that already exists.
void runCopyOnly(benchmark::State& state, Subject& s) {
  std::vector<char> copy(s.flat.size());
  for (auto _ : state) {
    std::memcpy(copy.data(), s.flat.data(), s.flat.size());
    benchmark::DoNotOptimize(copy.data());
    // Makes the copied bytes count as written, so the compiler cannot drop the repeated memcpy.
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s.flat.size()));
}

void BM_Record5000_Put(benchmark::State& st) { runPut(st, record5000()); }
void BM_Record5000_Get(benchmark::State& st) { runGet(st, record5000()); }
void BM_Record5000_Memcpy(benchmark::State& st) { runCopy(st, record5000()); }
void BM_Record5000_MemcpyOnly(benchmark::State& st) { runCopyOnly(st, record5000()); }
void BM_LargeMap_MemcpyOnly(benchmark::State& st) { runCopyOnly(st, largeMap()); }
void BM_LargeMap_Put(benchmark::State& st) { runPut(st, largeMap()); }
void BM_LargeMap_Get(benchmark::State& st) { runGet(st, largeMap()); }
void BM_LargeMap_Memcpy(benchmark::State& st) { runCopy(st, largeMap()); }

BENCHMARK(BM_Record5000_Put);
BENCHMARK(BM_Record5000_Get);
BENCHMARK(BM_Record5000_Memcpy);
BENCHMARK(BM_Record5000_MemcpyOnly);
BENCHMARK(BM_LargeMap_Put);
BENCHMARK(BM_LargeMap_Get);
BENCHMARK(BM_LargeMap_Memcpy);
BENCHMARK(BM_LargeMap_MemcpyOnly);

}  // namespace

// Defines main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
