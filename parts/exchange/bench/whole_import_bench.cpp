// The whole import of a generated 64 MB exchange file (CmnEsfParse into a
// member file: reader, lexer, parse driver, actions, checks, member store)
// against reading every line of the same file with valfgets, and with fgets
// for reference, in one run. The file repeats the members of the corpus files
// in the exporter's form (every kind the exporter writes, with statement, SQL
// and text blocks) as CR LF text.
//
// The import's rate over the valfgets rate is its cost over reading the lines;
// the aim is at least 0.25.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "exchange_bench_support.h"
#include "zvqcmn40.h"

namespace {

constexpr size_t kFileBytes = 64u << 20;
const char* const kInput = "whole_import_bench.esf";
const char* const kOutput = "whole_import_bench.bin";

std::string readText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The members of every "export-*.esf" corpus file (header dropped), LF made
// CR LF, separated by an empty line as the exporter separates them.
std::string memberBlock() {
  std::string block;
  for (const auto& entry : std::filesystem::directory_iterator(ESF_CORPUS_DIR)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("export-", 0) != 0 || entry.path().extension() != ".esf") continue;
    std::string text = readText(entry.path());
    text = text.substr(text.find('\n') + 1);
    for (char c : text) {
      if (c == '\n') block += '\r';
      block += c;
    }
    block += "\r\n";
  }
  return block;
}

struct BenchFile {
  size_t bytes = 0;
  size_t members = 0;
  BenchFile() {
    NlsSettings settings{};
    std::memcpy(settings.nationalChars, "#@$^~.", 6);
    CmnInitialize(&settings);
    const std::string block = memberBlock();
    std::FILE* f = std::fopen(kInput, "wb");
    if (f == nullptr || block.empty()) return;
    std::fputs(":QYWE 440              12/31/99 23:59:58\r\n", f);
    bytes = 41;
    while (bytes < kFileBytes) {
      std::fwrite(block.data(), 1, block.size(), f);
      bytes += block.size();
    }
    std::fclose(f);
  }
  ~BenchFile() {
    std::remove(kInput);
    std::remove(kOutput);
  }
};

const BenchFile& benchFile() {
  static BenchFile file;
  return file;
}

void BM_ImportFile(benchmark::State& state) {
  const BenchFile& file = benchFile();
  uint32_t members = 0;
  for (auto _ : state) {
    EsfControlBlock* block = nullptr;
    const uint32_t code = CmnEsfParse(&block, kInput, kOutput);
    members = block != nullptr ? block->memberCount : 0;
    CmnEsfParseFree(&block);
    if (code != 0) importFailed("the import of the corpus members answered " + std::to_string(code));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
  state.counters["members"] = benchmark::Counter(static_cast<double>(members) * state.iterations(),
                                                 benchmark::Counter::kIsRate);
}

void BM_ValfgetsLines(benchmark::State& state) {
  const BenchFile& file = benchFile();
  char line[2002];
  for (auto _ : state) {
    ValStream* in = valfopen(kInput, "rb");
    uint32_t length = 0, kind = 0;
    size_t lines = 0;
    while (valfgets(in, line, sizeof line, &length, &kind) == 0 && length > 0) ++lines;
    valfclos(in);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

void BM_FgetsLines(benchmark::State& state) {
  const BenchFile& file = benchFile();
  char line[2002];
  for (auto _ : state) {
    std::FILE* in = std::fopen(kInput, "rb");
    size_t lines = 0;
    while (std::fgets(line, sizeof line, in) != nullptr) ++lines;
    std::fclose(in);
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.bytes));
}

BENCHMARK(BM_ImportFile)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ValfgetsLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FgetsLines)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
