// Record support speed: Search in a read-mode VRECSTOR file of 10^6 entries, and
// lstkeep sorted insert and search of 10^6 items, each against std::map.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "VRECSTOR.h"
#include "bytes.h"
#include "lstkeep.h"

namespace {

constexpr uint32_t kCount = 1000000;

uint32_t scramble(uint32_t i) { return (i * 2654435761u) % 4000037u; }

// lstkeep with plain numbers as items and keys.
uint16_t freeNothing(void*, LstKeepItem, LstKeepList*) { return 0; }
int16_t compareWords(void*, LstKeepKey a, LstKeepKey b) { return a < b ? -1 : (a > b ? 1 : 0); }
LstKeepKey itself(void*, LstKeepItem item, LstKeepList*) { return item; }
uint16_t printNothing(void*, LstKeepItem, uint8_t, uint32_t) { return 0; }

void BM_LstKeepInsert(benchmark::State& state) {
  for (auto _ : state) {
    LstKeepList* list = nullptr;
    LstKeep_Create(&list, nullptr, freeNothing, compareWords, itself, printNothing);
    for (uint32_t i = 0; i < kCount; ++i) LstKeep_Insert(list, scramble(i) + 1);
    LstKeep_Destroy(&list);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_MapInsert(benchmark::State& state) {
  for (auto _ : state) {
    std::map<uintptr_t, uintptr_t> m;
    for (uint32_t i = 0; i < kCount; ++i) m.emplace(scramble(i) + 1, scramble(i) + 1);
    benchmark::DoNotOptimize(m.size());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_LstKeepSearch(benchmark::State& state) {
  LstKeepList* list = nullptr;
  LstKeep_Create(&list, nullptr, freeNothing, compareWords, itself, printNothing);
  for (uint32_t i = 0; i < kCount; ++i) LstKeep_Insert(list, scramble(i) + 1);
  uint32_t i = 0;
  for (auto _ : state) {
    LstKeepItem item = 0;
    LstKeep_Search(list, scramble(i++ % kCount) + 1, &item);
    benchmark::DoNotOptimize(item);
  }
  state.SetItemsProcessed(state.iterations());
  LstKeep_Destroy(&list);
}

void BM_MapSearch(benchmark::State& state) {
  std::map<uintptr_t, uintptr_t> m;
  for (uint32_t i = 0; i < kCount; ++i) m.emplace(scramble(i) + 1, scramble(i) + 1);
  uint32_t i = 0;
  for (auto _ : state) {
    auto it = m.find(scramble(i++ % kCount) + 1);
    benchmark::DoNotOptimize(it);
  }
  state.SetItemsProcessed(state.iterations());
}

// VRECSTOR records: 4-byte big-endian key + 4 payload bytes.
uint16_t allocBuf(void*, uint32_t length, void** buffer) {
  *buffer = std::malloc(length);
  return *buffer ? 0 : 1;
}
uint16_t fromBuf(void*, uint32_t, void* buffer, void** record) {
  uint32_t v = bytes::rd32(static_cast<char*>(buffer) + 4);
  *record = reinterpret_cast<void*>(uintptr_t{v} + 1);
  return 0;
}
uint16_t toBuf(void*, uint32_t* length, const void* record, void** buffer) {
  *length = 8;
  *buffer = std::malloc(8);
  std::memcpy(*buffer, record, 8);
  return 0;
}
uint16_t releaseBuf(void*, void* buffer) {
  std::free(buffer);
  return 0;
}
int16_t compareKeys(void*, const void* a, const void* b) {
  int c = std::memcmp(a, b, 4);
  return static_cast<int16_t>(c < 0 ? -1 : c > 0);
}
const void* keyOf(void*, const void* record, VRecStorHandle*) { return record; }

const std::string& benchFile() {
  static std::string path;
  if (!path.empty()) return path;
  path = "/tmp/bench_vrecstor_" + std::to_string(getpid()) + ".dat";
  VRecStorHandle* h = nullptr;
  VRecStor_Open(&h, path.c_str(), nullptr, allocBuf, fromBuf, toBuf, releaseBuf, compareKeys,
                keyOf, nullptr, 4, 1, VRECSTOR_CREATE);
  VRecStor_ChangeDirBufferIncr(h, 100000);
  unsigned char rec[8];
  for (uint32_t i = 0; i < kCount; ++i) {  // ascending keys: appends at the end
    bytes::wr32be(rec, i * 4);
    bytes::wr32(rec + 4, i);
    VRecStor_Insert(h, rec);
  }
  VRecStor_Close(&h);
  return path;
}

void BM_VRecStorSearch(benchmark::State& state) {
  const std::string& path = benchFile();
  VRecStorHandle* h = nullptr;
  VRecStor_Open(&h, path.c_str(), nullptr, allocBuf, fromBuf, toBuf, releaseBuf, compareKeys,
                keyOf, nullptr, 4, 1, VRECSTOR_READ);
  uint32_t i = 0;
  unsigned char key[4];
  for (auto _ : state) {
    bytes::wr32be(key, (scramble(i++) % kCount) * 4);
    void* rec = nullptr;
    VRecStor_Search(h, key, &rec);
    benchmark::DoNotOptimize(rec);
  }
  state.SetItemsProcessed(state.iterations());
  VRecStor_Close(&h);
}

void BM_MapSearchBytes(benchmark::State& state) {
  std::map<uint32_t, uint32_t> m;
  for (uint32_t i = 0; i < kCount; ++i) m.emplace(i * 4, i);
  uint32_t i = 0;
  for (auto _ : state) {
    auto it = m.find((scramble(i++) % kCount) * 4);
    benchmark::DoNotOptimize(it);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_LstKeepInsert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MapInsert)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LstKeepSearch);
BENCHMARK(BM_MapSearch);
BENCHMARK(BM_VRecStorSearch);
BENCHMARK(BM_MapSearchBytes);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (!benchFile().empty()) std::remove(benchFile().c_str());
  return 0;
}
