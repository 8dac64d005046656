// The driver's convert entry against CMCONV's own engine on the same parameter
// of mixed items converted to an EBCDIC host table and back. CMCONV's engine
// walks at most 32767 bytes, so the comparison runs on 500 items (32,000 bytes);
// the driver alone also runs the 1,000-item (64,000-byte) parameter.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "wnq40api.h"
#include "wnqconv.h"

namespace {

// Measures the bytes per second of the driver's wnqconv entry and of CMCONV on the same generated
// data. Both benchmarks build one description and one buffer, then convert that buffer in place
// toward the server and back in every iteration, so each pass starts from the result of the one
// before.
constexpr unsigned char kItem[] = {2, 50, 0, 1, 4, 0, 7, 5, 0, 8, 3, 0, 1, 2, 0};
// Must stay the sum of the lengths in kItem. The header length is computed from it, and a smaller
// value would make the driver's room check refuse the last items.
constexpr uint32_t kItemBytes = 50 + 4 + 5 + 3 + 2;

std::vector<unsigned char> description(int kItems) {
  uint32_t length = kItems * kItemBytes;
  std::vector<unsigned char> d = {243, static_cast<unsigned char>(length),
                                  static_cast<unsigned char>(length >> 8),
                                  static_cast<unsigned char>(length >> 16),
                                  static_cast<unsigned char>(length >> 24)};
  for (int i = 0; i < kItems; ++i) d.insert(d.end(), std::begin(kItem), std::end(kItem));
  d.push_back(255);
  return d;
}

std::vector<unsigned char> parameter(int kItems) {
  std::vector<unsigned char> data(kItems * kItemBytes);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<unsigned char>('0' + i % 10);
  return data;
}

CmConvDesc convDesc(uint32_t direction) {
  CmConvDesc d{};
  std::memcpy(d.eyeCatcher, "CVOD", 4);
  d.version = 1;
  d.direction = direction;
  std::strcpy(d.tableName, "UQKCNENU");
  return d;
}

void BM_DriverConvert(benchmark::State& state) {
  int items = static_cast<int>(state.range(0));
  std::vector<unsigned char> d = description(items), data = parameter(items);
  // Kept outside the loop so that the state the driver hangs on the session is reused between
  // iterations; convStateDelete releases it at the end.
  CmSession session{};
  Cmcomp comp{};
  for (auto _ : state) {
    for (uint32_t direction : {1u, 2u}) {
      CmConvDesc cd = convDesc(direction);
      // Client and server data are the same buffer, so the in-place copy is part of the measured
      // time.
      if (wnqconv(&session, &cd, data.data(), data.data(), d.data(), &comp) != 0)
        state.SkipWithError("convert failed");
    }
  }
  // The factor 2 counts both directions; the other benchmark does the same, which keeps the rates
  // comparable.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * data.size());
  convStateDelete(&session);
}
BENCHMARK(BM_DriverConvert)->Arg(500)->Arg(1000);

void BM_CmconvEngine(benchmark::State& state) {
  int items = static_cast<int>(state.range(0));
  std::vector<unsigned char> d = description(items), data = parameter(items);
  Cmcomp comp{};
  for (auto _ : state) {
    for (uint32_t direction : {1u, 2u}) {
      CmConvDesc cd = convDesc(direction);
      if (CMCONV(nullptr, &cd, data.data(), d.data(), &comp) != 0)
        state.SkipWithError("CMCONV failed");
    }
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 2 * data.size());
}
BENCHMARK(BM_CmconvEngine)->Arg(500);

}  // namespace

BENCHMARK_MAIN();
