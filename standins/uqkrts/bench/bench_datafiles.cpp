// The cost of one request to a record file reached through the run-time
// services, by the number of records the file holds (1,000 to 64,000): a
// serial ADD, an indexed ADD after the last key and among the keys, an
// indexed REPLACE, a relative ADD after the last number and a relative
// REPLACE. Each request leaves the file on disk with its change, as it
// must; every case makes the same fixed number of requests, so the file
// grows by the same few records whatever its size.
#define DATAFILES_DRIVER_SERVICES
#include "datafiles_driver.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using datafiles::Form;
using datafiles::ServiceFile;

constexpr uint32_t kLength = 80;
constexpr int kRequests = 200;

std::string folder() {
  static const std::string dir = [] {
    char name[] = "/tmp/benchdatafilesXXXXXX";
    const char* made = mkdtemp(name);
    return std::string(made ? made : "/tmp");
  }();
  return dir;
}

// Key `k`: 8 digits, the data after it.
std::string record(uint32_t k) {
  char key[16];
  std::snprintf(key, sizeof key, "%08u", k);
  std::string r(kLength, 'D');
  std::memcpy(r.data(), key, 8);
  return r;
}

// The file `name` made on disk with the keys 0, 2, 4 ... (indexed), the
// numbers 1 .. n (relative) or n records (serial), and bound to its path.
void make(const std::string& name, Form form, uint32_t n) {
  const std::string path = folder() + "/" + name;
  setenv(("DD_" + name).c_str(), path.c_str(), 1);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (uint32_t i = 0; i < n; ++i) {
    if (form == Form::Relative) out << 'Y';
    out << record(form == Form::Indexed ? 2 * i : i);
  }
}

void serialAdd(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  make("BSER", Form::Serial, n);
  ServiceFile f("BSER", Form::Serial, kLength);
  f.open("OPENX");
  std::string r = record(0);
  for (auto _ : state) benchmark::DoNotOptimize(f.request(UQKRTS_ADD, r));
  f.close();
}

void indexedAddAfterLast(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  make("BIDX", Form::Indexed, n);
  ServiceFile f("BIDX", Form::Indexed, kLength, 0, 8);
  f.open("OPENIO");
  uint32_t k = 2 * n;
  for (auto _ : state) {
    std::string r = record(k++);
    if (f.request(UQKRTS_ADD, r) != 0) state.SkipWithError("the ADD failed");
  }
  f.close();
}

void indexedAddAmong(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  make("BIDX", Form::Indexed, n);
  ServiceFile f("BIDX", Form::Indexed, kLength, 0, 8);
  f.open("OPENIO");
  std::mt19937 draw(7);
  std::vector<uint32_t> odd(n);
  for (uint32_t i = 0; i < n; ++i) odd[i] = 2 * i + 1;
  std::shuffle(odd.begin(), odd.end(), draw);
  size_t next = 0;
  for (auto _ : state) {
    std::string r = record(odd[next++ % n]);
    if (f.request(UQKRTS_ADD, r) != 0) state.SkipWithError("the ADD failed");
  }
  f.close();
}

void indexedReplace(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  make("BIDX", Form::Indexed, n);
  ServiceFile f("BIDX", Form::Indexed, kLength, 0, 8);
  f.open("OPENIO");
  std::mt19937 draw(7);
  for (auto _ : state) {
    const uint32_t k = 2 * (draw() % n);
    std::string r = record(k);
    r[kLength - 1] = 'R';
    if (f.request(UQKRTS_REPLACE, r, r.substr(0, 8)) != 0) state.SkipWithError("the REPLACE failed");
  }
  f.close();
}

void relativeAddAfterLast(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  make("BREL", Form::Relative, n);
  ServiceFile f("BREL", Form::Relative, kLength);
  f.open("OPENIO");
  uint32_t number = n + 1;
  for (auto _ : state) {
    std::string r = record(number);
    if (f.request(UQKRTS_ADD, r, "", number++) != 0) state.SkipWithError("the ADD failed");
  }
  f.close();
}

void relativeReplace(benchmark::State& state) {
  const uint32_t n = static_cast<uint32_t>(state.range(0));
  make("BREL", Form::Relative, n);
  ServiceFile f("BREL", Form::Relative, kLength);
  f.open("OPENIO");
  std::mt19937 draw(7);
  for (auto _ : state) {
    const uint32_t number = 1 + draw() % n;
    std::string r = record(number);
    if (f.request(UQKRTS_REPLACE, r, "", number) != 0) state.SkipWithError("the REPLACE failed");
  }
  f.close();
}

void sizes(benchmark::internal::Benchmark* b) {
  for (int n : {1000, 4000, 16000, 64000}) b->Arg(n);
  b->Iterations(kRequests)->UseRealTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(serialAdd)->Apply(sizes);
BENCHMARK(indexedAddAfterLast)->Apply(sizes);
BENCHMARK(indexedAddAmong)->Apply(sizes);
BENCHMARK(indexedReplace)->Apply(sizes);
BENCHMARK(relativeAddAfterLast)->Apply(sizes);
BENCHMARK(relativeReplace)->Apply(sizes);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fs::remove_all(folder());
  return 0;
}
