// The plan builder's speed: CalcCrc32 against zlib's crc32 on the same bytes,
// and the AIDS of a 2,000-field declaration with 2,000 dotted-name look-ups
// against a std::unordered_map of the same names.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench_adl.h"
#include "bytes.h"
#include "plan/cpb.h"
#include "qhvddc.h"

namespace {

// The vector is filled on the first call and shared afterwards. The fixed seed gives both CRC
// benchmarks the same 1,048,576 bytes in every run.
const std::vector<uint8_t>& mebibyte() {
  static const std::vector<uint8_t> data = [] {
    std::vector<uint8_t> d(1 << 20);
    std::mt19937 rng(1);
    for (auto& b : d) b = static_cast<uint8_t>(rng());
    return d;
  }();
  return data;
}

void BM_CalcCrc32(benchmark::State& state) {
  const auto& d = mebibyte();
  // DoNotOptimize keeps the otherwise unused checksum from being discarded along with the work
  // that computes it.
  for (auto _ : state) benchmark::DoNotOptimize(CalcCrc32(d.data(), static_cast<uint32_t>(d.size())));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.size()));
}
BENCHMARK(BM_CalcCrc32);

void BM_ZlibCrc32(benchmark::State& state) {
  const auto& d = mebibyte();
  // zlib takes a running CRC as its first argument; 0 starts a new one, which matches CalcCrc32
  // computing from scratch on each call.
  for (auto _ : state) benchmark::DoNotOptimize(crc32(0L, d.data(), static_cast<uInt>(d.size())));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(d.size()));
}
BENCHMARK(BM_ZlibCrc32);

// A declaration of `fields` CHAR fields in one SEQUENCE, compiled once.
std::vector<uint8_t> declaration(int fields) {
  std::string text = "D: DECLARE BEGIN;\n R: SEQUENCE BEGIN;\n";
  for (int i = 0; i < fields; ++i) text += "  F" + std::to_string(i) + ": CHAR LENGTH(2);\n";
  text += " END;\nEND;\n";
  return ddcbench::compileAdl(text).dcl;
}

std::vector<std::string> names(int fields) {
  std::vector<std::string> out;
  // The multiplier is prime, so for a count it does not divide, each index comes up exactly once,
  // in scattered order. With 2,000 fields, i = 1 gives F1919 and i = 2 gives F1838. The int
  // product overflows from about 271,000 fields.
  for (int i = 0; i < fields; ++i) out.push_back("D.R.F" + std::to_string((i * 7919) % fields));
  return out;
}

void BM_AidsBuildAndLookUps(benchmark::State& state) {
  int fields = static_cast<int>(state.range(0));
  std::vector<uint8_t> space = declaration(fields);
  auto wanted = names(fields);
  void* spaces[] = {space.data()};
  uint8_t **dcl = nullptr, **dflt = nullptr, **user = nullptr;
  if (CpbSpcDenormSpaces(spaces, 1, nullptr, 0, nullptr, 0, &dcl, &dflt, &user) != 0) {
    state.SkipWithError("space does not link");
    return;
  }
  for (auto _ : state) {
    uint32_t failing = 0;
    linsrch_list* table = nullptr;
    if (CpbAidsBuild(&failing, &table, dcl, 1) != 0) {
      state.SkipWithError("AIDS build failed");
      // Breaking rather than returning lets the linked copies still be released after the loop.
      break;
    }
    for (const auto& n : wanted) {
      AidsEntry* e = nullptr;
      uint16_t depth = 0;
      benchmark::DoNotOptimize(CpbAidsFindId(table, n.c_str(), nullptr, &e, &depth));
    }
    // Freed inside the loop because each iteration builds a new table, so the measured time covers
    // the release as well.
    CpbAidsFree(table);
  }
  // The table's entries point into these copies, so they are released only after the last table is
  // gone.
  CpbSpcFreeSpaces(dcl, 1, dflt, 0, user, 0);
  state.SetItemsProcessed(int64_t(state.iterations()) * fields);
}
BENCHMARK(BM_AidsBuildAndLookUps)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The look-ups alone, on a table built once.
void BM_AidsLookUpsOnly(benchmark::State& state) {
  int fields = static_cast<int>(state.range(0));
  std::vector<uint8_t> space = declaration(fields);
  auto wanted = names(fields);
  void* spaces[] = {space.data()};
  uint8_t **dcl = nullptr, **dflt = nullptr, **user = nullptr;
  uint32_t failing = 0;
  linsrch_list* table = nullptr;
  // Order matters here: linking fills dcl, and the short-circuit keeps the build from running on
  // it when linking fails.
  if (CpbSpcDenormSpaces(spaces, 1, nullptr, 0, nullptr, 0, &dcl, &dflt, &user) != 0 ||
      CpbAidsBuild(&failing, &table, dcl, 1) != 0) {
    state.SkipWithError("AIDS build failed");
    return;
  }
  for (auto _ : state) {
    for (const auto& n : wanted) {
      AidsEntry* e = nullptr;
      uint16_t depth = 0;
      benchmark::DoNotOptimize(CpbAidsFindId(table, n.c_str(), nullptr, &e, &depth));
    }
  }
  // The table goes before the copies its entries point into.
  CpbAidsFree(table);
  CpbSpcFreeSpaces(dcl, 1, dflt, 0, user, 0);
  state.SetItemsProcessed(int64_t(state.iterations()) * fields);
}
BENCHMARK(BM_AidsLookUpsOnly)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

// Baseline for BM_AidsBuildAndLookUps, with the same names in the same look-up order.
void BM_UnorderedMapBuildAndLookUps(benchmark::State& state) {
  int fields = static_cast<int>(state.range(0));
  auto wanted = names(fields);
  for (auto _ : state) {
    // Declared inside the loop, so building the key strings, filling the map and destroying it are
    // all timed.
    std::unordered_map<std::string, int> map;
    for (int i = 0; i < fields; ++i) map.emplace("D.R.F" + std::to_string(i), i);
    for (const auto& n : wanted) benchmark::DoNotOptimize(map.find(n));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * fields);
}
BENCHMARK(BM_UnorderedMapBuildAndLookUps)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
