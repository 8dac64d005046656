// CDRMSCP against iconv(3) on the same bytes: 64 MiB of 037 text to 819, host
// mixed 930 text to 943, and 16-byte fields converted one call each.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "codepage_names.h"
#include "qhvcdra.h"

namespace {

// 67,108,864 bytes, which fits the int32_t lengths that Service::run hands to CDRMSCP.
constexpr size_t kBig = 64u << 20;

// Gives the output four times the input plus 16 bytes of room, then cuts it to what iconv wrote.
// iconv_open takes the target first, the reverse of this function's parameters.
std::string viaIconv(int from, int to, const std::string& in) {
  iconv_t cd = iconv_open(cdra::iconvName(to), cdra::iconvName(from));
  std::string out(in.size() * 4 + 16, '\0');
  char* ip = const_cast<char*>(in.data());
  size_t il = in.size();
  char* op = out.data();
  size_t ol = out.size();
  iconv(cd, &ip, &il, &op, &ol);
  // The call without input writes whatever brings the output back to its initial shift state. Host
  // mixed text that ended inside a double-byte run could not be repeated end to end without it.
  iconv(cd, nullptr, nullptr, &op, &ol);
  iconv_close(cd);
  out.resize(static_cast<size_t>(op - out.data()));
  return out;
}

// Stops at the first repetition that reaches `size`, so the result can run past it by up to one
// unit less a byte. `unit` must not be empty, as the loop ends by growth alone.
std::string repeatTo(const std::string& unit, size_t size) {
  std::string s;
  s.reserve(size + unit.size());
  while (s.size() < size) s += unit;
  return s;
}

const std::string& ebcdicText() {
  // Built on the first call and shared afterwards. Both code pages are single-byte, so the cut at
  // kBig cannot split a character.
  static const std::string text = repeatTo(
      viaIconv(819, 37,
               "The quick brown fox jumps over the lazy dog; 0123456789 $%&*()[]{}.\n"),
      kBig).substr(0, kBig);
  return text;
}

// Host mixed text: single-byte words and double-byte runs.
const std::string& mixedText() {
  static const std::string text = [] {
    std::string unit = viaIconv(
        1208, 930,
        "ORDER 12345 \xe6\x9d\xb1\xe4\xba\xac\xe9\x83\xbd\xe5\x8d\x83\xe4\xbb\xa3\xe7\x94\xb0"
        "\xe5\x8c\xba QTY 10 \xe6\xa0\xaa\xe5\xbc\x8f\xe4\xbc\x9a\xe7\xa4\xbe END\n");
    std::string s;
    // Whole units only, so no double-byte run is cut.
    while (s.size() + unit.size() <= kBig) s += unit;
    return s;
  }();
  return text;
}

// Keeps one conversion token from CDRMSCI until CDRMSCC in the destructor. A pair that cannot be
// set up aborts the run instead of timing calls on an unusable token.
struct Service {
  Token token{};
  Service(int32_t from, int32_t to) {
    FeedBack fb{};
    int32_t zero = 0;
    CDRMSCI(&from, &zero, &to, &zero, &zero, &token, &fb);
    if (fb.status != 0) std::abort();
  }
  ~Service() {
    FeedBack fb{};
    CDRMSCC(&token, &fb);
  }
  int32_t run(const std::string& in, std::string& out) {
    int32_t l1 = static_cast<int32_t>(in.size()), l2 = static_cast<int32_t>(out.size());
    int32_t outLength = 0, errorByte = 0;
    FeedBack fb{};
    CDRMSCP(&token, reinterpret_cast<const uint8_t*>(in.data()), &l1, &l2,
            reinterpret_cast<uint8_t*>(out.data()), &outLength, &errorByte, &fb);
    return outLength;
  }
};

void convertWhole(benchmark::State& state, int32_t from, int32_t to, const std::string& in) {
  Service s(from, to);
  // Allocated before the timed loop. The input size is enough room: 037 to 819 is byte for byte,
  // and 930 to 943 drops the shift bytes.
  std::string out(in.size() + 16, '\0');
  for (auto _ : state) benchmark::DoNotOptimize(s.run(in, out));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void iconvWhole(benchmark::State& state, int from, int to, const std::string& in) {
  iconv_t cd = iconv_open(cdra::iconvName(to), cdra::iconvName(from));
  std::string out(in.size() + 16, '\0');
  for (auto _ : state) {
    // Puts the descriptor back into its initial shift state, because it is reused for the next
    // pass. The pointers and counts below are set anew for the same reason: iconv advances them.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* ip = const_cast<char*>(in.data());
    size_t il = in.size();
    char* op = out.data();
    size_t ol = out.size();
    benchmark::DoNotOptimize(iconv(cd, &ip, &il, &op, &ol));
  }
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * in.size()));
}

void BM_Cdra037To819(benchmark::State& s) { convertWhole(s, 37, 819, ebcdicText()); }
void BM_Iconv037To819(benchmark::State& s) { iconvWhole(s, 37, 819, ebcdicText()); }
void BM_Cdra930To943(benchmark::State& s) { convertWhole(s, 930, 943, mixedText()); }
void BM_Iconv930To943(benchmark::State& s) { iconvWhole(s, 930, 943, mixedText()); }

constexpr size_t kFields = 4096;

void BM_Cdra16ByteFields(benchmark::State& state) {
  Service s(37, 819);
  const std::string& text = ebcdicText();
  std::string out(16, '\0');
  for (auto _ : state) {
    for (size_t i = 0; i < kFields; ++i) {
      // Field i starts at 16 * i, so one pass reads the first 4096 * 16 = 65,536 bytes of the
      // text. With so little data a call, the cost of the call itself dominates.
      int32_t l1 = 16, l2 = 16, outLength = 0, errorByte = 0;
      FeedBack fb{};
      CDRMSCP(&s.token, reinterpret_cast<const uint8_t*>(text.data() + 16 * i), &l1, &l2,
              reinterpret_cast<uint8_t*>(out.data()), &outLength, &errorByte, &fb);
      benchmark::DoNotOptimize(outLength);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFields));
}

void BM_Iconv16ByteFields(benchmark::State& state) {
  iconv_t cd = iconv_open(cdra::iconvName(819), cdra::iconvName(37));
  const std::string& text = ebcdicText();
  char out[16];
  for (auto _ : state) {
    for (size_t i = 0; i < kFields; ++i) {
      // No reset between fields: 037 has no shift state to carry over.
      char* ip = const_cast<char*>(text.data() + 16 * i);
      size_t il = 16, ol = 16;
      char* op = out;
      benchmark::DoNotOptimize(iconv(cd, &ip, &il, &op, &ol));
    }
  }
  iconv_close(cd);
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kFields));
}

BENCHMARK(BM_Cdra037To819)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iconv037To819)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cdra930To943)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Iconv930To943)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Cdra16ByteFields);
BENCHMARK(BM_Iconv16ByteFields);

}  // namespace

int main(int argc, char** argv) {
  // The built conversion data, unless the caller points elsewhere.
  setenv("CDRASRV", CDRA_DATA_DIR, 0);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
