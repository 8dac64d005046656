// recconv's file conversion (in process) of 100,000 80-character lines with
// the table UQKCNENU, beside iconv(3) converting the same padded bytes from
// ISO-8859-1 to CP037.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "recconv.h"

namespace {

constexpr int kLines = 100000;
constexpr size_t kWidth = 80;

std::string makeLine(int i) {
  std::string line = "RECORD " + std::to_string(i) + " abcdefghijklmnopqrstuvwxyz 0123456789";
  // The text before this is at most 50 bytes, so the resize only adds dots: i = 7 gives 80 bytes,
  // i = 13 gives 74.
  line.resize(kWidth - (i % 7), '.');  // some lines are padded
  return line;
}

struct Files {
  std::string input = "/tmp/bench_recconv_in.txt";
  std::string output = "/tmp/bench_recconv_out.bin";
  // The stream closes when the constructor ends, so the whole input is on disk before a conversion
  // opens it.
  Files() {
    std::ofstream f(input, std::ios::binary);
    for (int i = 0; i < kLines; ++i) f << makeLine(i) << '\n';
  }
  ~Files() {
    ::unlink(input.c_str());
    ::unlink(output.c_str());
  }
};

void BM_RecconvFile(benchmark::State& state) {
  Files files;
  // recordLength keeps its default of 80, equal to kWidth; a wider line would be refused as too
  // long.
  recconv::Options options;
  options.input = files.input;
  options.output = files.output;
  options.table = "UQKCNENU";
  std::FILE* quiet = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    if (!recconv::convertFile(options, quiet)) state.SkipWithError("conversion failed");
  }
  std::fclose(quiet);
  // Counts the padded records, 8,000,000 bytes a pass, not the shorter input lines, so the rate
  // compares with BM_IconvPadded.
  state.SetBytesProcessed(state.iterations() * int64_t(kLines) * int64_t(kWidth));
}
BENCHMARK(BM_RecconvFile)->Unit(benchmark::kMillisecond);

void BM_IconvPadded(benchmark::State& state) {
  std::string all;
  for (int i = 0; i < kLines; ++i) {
    std::string line = makeLine(i);
    line.resize(kWidth, ' ');
    all += line;
  }
  // Both code pages are single-byte, so the output needs exactly the input's size.
  std::string out(all.size(), '\0');
  iconv_t cd = iconv_open("CP037", "ISO-8859-1");
  for (auto _ : state) {
    // iconv advances the pointers and lowers the counts, so each pass sets them afresh; otherwise
    // the second would find no input left.
    char* in = all.data();
    size_t inLeft = all.size();
    char* o = out.data();
    size_t outLeft = out.size();
    iconv(cd, &in, &inLeft, &o, &outLeft);
    benchmark::DoNotOptimize(out.data());
  }
  iconv_close(cd);
  state.SetBytesProcessed(state.iterations() * int64_t(all.size()));
}
BENCHMARK(BM_IconvPadded)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
