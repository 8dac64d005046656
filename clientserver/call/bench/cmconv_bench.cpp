// Throughput of CMCONV's table conversion against iconv for the same code-page
// pair, and the cost of walking a long description of mixed item types.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstring>
#include <vector>

#include "bytes.h"
#include "codepage_names.h"
#include "wnq40api.h"

namespace {

// Times CMCONV on 64 KiB of text, iconv on the same text, and CMCONV on a description of 1,000
// short items. CMCONV works in place, so each pass starts from what the last one left in the
// buffer, while iconv writes to a separate one. Descriptions are built as raw bytes before the
// timed loops.
constexpr size_t kItemBytes = 64 * 1024;
// One description covers at most 32767 bytes of data, so the 64 KiB item is
// converted as four 16 KiB parameters.
constexpr size_t kChunk = 16 * 1024;

// Layout: 243, the total length in four bytes at offset 1, item type 2 at offset 5, the item's
// length in two bytes at offset 6, and the end mark 255. With a single item both lengths are the
// same.
std::vector<unsigned char> chaDescription(size_t length) {
  std::vector<unsigned char> d = {243, 0, 0, 0, 0, 2, 0, 0, 255};
  bytes::wr32(&d[1], static_cast<uint32_t>(length));
  bytes::wr16(&d[6], static_cast<uint16_t>(length));
  return d;
}

std::vector<unsigned char> text(size_t n) {
  std::vector<unsigned char> t(n);
  // Cycles through the 95 printable ASCII characters: index 94 gives 0x7E and index 95 starts
  // again at 0x20.
  for (size_t i = 0; i < n; ++i) t[i] = static_cast<unsigned char>(0x20 + i % 95);
  return t;
}

void BM_CmconvCha64K(benchmark::State& state) {
  auto data = text(kItemBytes);
  auto desc = chaDescription(kChunk);
  Cmcomp comp{};
  CmConvDesc cd{{'C', 'V', 'O', 'D'}, 1, 1, "UQKCNENU"};
  for (auto _ : state) {
    for (size_t at = 0; at < kItemBytes; at += kChunk) {
      cd.direction = 1;
      CMCONV(nullptr, &cd, data.data() + at, desc.data(), &comp);
    }
    benchmark::DoNotOptimize(data.data());
  }
  if (comp.returnCode != 0) state.SkipWithError("CMCONV failed");
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kItemBytes));
}
BENCHMARK(BM_CmconvCha64K);

void BM_Iconv64K(benchmark::State& state) {
  auto data = text(kItemBytes);
  std::vector<char> out(kItemBytes);
  // iconv_open takes the target first, so this converts from 819 to 37.
  iconv_t cd = iconv_open(cdra::iconvName(37), cdra::iconvName(819));
  for (auto _ : state) {
    // iconv advances the pointers and counts down the lengths, so they are set anew for each pass;
    // otherwise the second would have nothing to convert.
    char* ip = reinterpret_cast<char*>(data.data());
    char* op = out.data();
    size_t il = kItemBytes, ol = kItemBytes;
    iconv(cd, &ip, &il, &op, &ol);
    benchmark::DoNotOptimize(out.data());
  }
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kItemBytes));
}
BENCHMARK(BM_Iconv64K);

// 1,000 items cycling through binary, text, zoned, packed and hexadecimal.
void BM_CmconvMixed1000(benchmark::State& state) {
  std::vector<unsigned char> desc = {243, 0, 0, 0, 0};
  std::vector<unsigned char> data;
  // The two arrays run in parallel. One cycle of eight items takes 39 data bytes, so 125 cycles
  // make 4,875 bytes, within the limit for one description.
  const unsigned char types[] = {1, 2, 6, 7, 8, 4, 1, 2};
  const unsigned char lengths[] = {4, 10, 5, 5, 4, 6, 2, 3};
  for (int i = 0; i < 1000; ++i) {
    unsigned char t = types[i % 8], l = lengths[i % 8];
    desc.push_back(t);
    desc.push_back(l);
    desc.push_back(0);
    for (int k = 0; k < l; ++k) data.push_back(t == 6 || t == 7 ? '0' + k : 'a' + k);
  }
  desc.push_back(255);
  // The total length goes into the header last, once the data size is known.
  bytes::wr32(&desc[1], static_cast<uint32_t>(data.size()));
  Cmcomp comp{};
  CmConvDesc cd{{'C', 'V', 'O', 'D'}, 1, 1, "UQKCNENU"};
  uint32_t direction = 1;
  for (auto _ : state) {
    cd.direction = direction;
    CMCONV(nullptr, &cd, data.data(), desc.data(), &comp);
    // Switches between 1 and 2, so every second pass converts the data back.
    direction = 3 - direction;
  }
  if (comp.returnCode != 0) state.SkipWithError("CMCONV failed");
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 1000));
}
BENCHMARK(BM_CmconvMixed1000);

}  // namespace

BENCHMARK_MAIN();
