// The configuration parser on a generated source of N targets (each with
// three attributes and a CCSID-form map), into a fresh tree per run; beside it,
// the bare scan of the same source, which every parse pays first.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "cfglang.h"
#include "ktwext.h"

namespace {

std::string source(int targets) {
  std::string s = "DEFAULT_SECURITY(SAME);\n";
  for (int i = 0; i < targets; ++i) {
    std::string name = "LU" + std::to_string(i);
    s += "KTW_TARGET(TARGET_SYSTEM(NET." + name + ") MAX_SEND_LIMIT(4096) MODE_NAME(#BATCH) "
         "CONVERSATION(RELEASE));\n";
    s += "FILE_DESCRIPTOR_MAP(TARGET_SYSTEM(NET." + name + ") TARGET_FILENAME(LIB/FILE" +
         std::to_string(i) + ") BASE_CCSID(0));\n";
  }
  return s;
}

void BM_ParseTargets(benchmark::State& state) {
  setenv("KTWTEST", "1", 1);
  std::string text = source(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    FILE* in = fmemopen(text.data(), text.size(), "rb");
    pSACB = CreateSACB();
    ktwyyin = in;
    ktwInitParse("bench.cfg");
    int rc = ktwyyparse();
    fclose(in);
    ktwyyin = nullptr;
    if (rc != 0 || ktwyynerrs != 0) state.SkipWithError("the source did not parse");
    // Giving the tree back is not part of the parse.
    state.PauseTiming();
    KTWDestroy();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseTargets)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_ScanTargets(benchmark::State& state) {
  std::string text = source(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    FILE* in = fmemopen(text.data(), text.size(), "rb");
    ktwyyin = in;
    ktwInitParse("bench.cfg");
    ktwext::cfg::TokenValue value;
    int tokens = 0;
    while (ktwext::cfg::scanToken(&value) != 0) ++tokens;
    benchmark::DoNotOptimize(tokens);
    fclose(in);
    ktwyyin = nullptr;
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ScanTargets)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
