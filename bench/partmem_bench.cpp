// Part-memory allocator against malloc for block sizes from 16 bytes to 64 KiB:
// allocate a batch, touch it, free it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "partmem.h"

namespace {

constexpr int kBatch = 256;

void BM_Cage(benchmark::State& state) {
  size_t size = static_cast<size_t>(state.range(0));
  std::vector<void*> blocks(kBatch);
  for (auto _ : state) {
    for (auto& b : blocks) {
      b = partmem::allocate(size);
      static_cast<char*>(b)[0] = 1;
    }
    for (auto* b : blocks) partmem::release(b);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_Malloc(benchmark::State& state) {
  size_t size = static_cast<size_t>(state.range(0));
  std::vector<void*> blocks(kBatch);
  for (auto _ : state) {
    for (auto& b : blocks) {
      // calloc: part-memory blocks come zero-filled, so compare like with like.
      b = std::calloc(1, size);
      static_cast<char*>(b)[0] = 1;
    }
    for (auto* b : blocks) std::free(b);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

}  // namespace

BENCHMARK(BM_Cage)->RangeMultiplier(4)->Range(16, 64 << 10);
BENCHMARK(BM_Malloc)->RangeMultiplier(4)->Range(16, 64 << 10);
BENCHMARK_MAIN();
