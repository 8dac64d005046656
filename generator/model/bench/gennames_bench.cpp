// Generated-name assignment and symbol look-up by name over models of 1,000 and
// 10,000 parts, against a std::unordered_map of the same names.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "entry.h"
#include "gennames.h"
#include "parts.h"
#include "taskset.h"

namespace {

// Times how generated names are given out and how symbols are looked up by name, with a plain hash
// map as the yardstick. Each benchmark has a fresh model built in the global run state and then
// works on that state rather than on objects of its own. The two look-up benchmarks ask for the
// same 10,000 names in the same order, so their times compare directly.
const std::string& reservedWords() {
  static const std::string text = [] {
    std::ifstream in(std::filesystem::read_symlink("/proc/self/exe").parent_path() / "YRBRSVWD.TXT");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return text;
}

// taskSet.control points at this object, so it must outlive the model; buildModel clears it for
// each run.
YrbControlData control;

// A fresh run with `parts` parts: records, processes, statement groups and files.
std::vector<std::string> buildModel(int parts) {
  destroyRunStatics();
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = 3;
  taskSet.control = &control;
  std::vector<std::string> names;
  names.reserve(parts);
  for (int i = 0; i < parts; ++i) {
    std::string name = "PART-" + std::to_string(i);
    switch (i % 4) {
      case 0: new Tvl_Record(name); break;
      case 1: new Tvl_Process(name); break;
      case 2: new Tvl_StmtGrp(name); break;
      default: name = "F" + std::to_string(i); new Tvl_File(name); break;
    }
    names.push_back(name);
  }
  return names;
}

void BM_AssignGenNames(benchmark::State& state) {
  ReservedWordList reserved = ReservedWordList::parse(reservedWords());
  for (auto _ : state) {
    // Naming changes the parts and advances the number counter, so each iteration needs a new
    // model; building it stays out of the measured time.
    state.PauseTiming();
    buildModel(static_cast<int>(state.range(0)));
    state.ResumeTiming();
    Tvl_Part::assignGenNames(reserved);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr int kFinds = 10000;

void BM_SymbolFind(benchmark::State& state) {
  std::vector<std::string> names = buildModel(static_cast<int>(state.range(0)));
  std::vector<AString> keys;
  // 7919 shares no factor with 1,000 or 10,000, so the stride reaches each name: with 1,000 names
  // the keys start at 0, 919, 838 and each name comes up ten times.
  for (int i = 0; i < kFinds; ++i) keys.emplace_back(names[(i * 7919) % names.size()]);
  // These are the four kinds buildModel creates, so the kind filter turns none of the keys away.
  const uint32_t kinds = sym_Record | sym_Process | sym_StmtGrp | sym_File;
  for (auto _ : state)
    for (const AString& k : keys) benchmark::DoNotOptimize(Tvl_Symbol::find(k, kinds));
  state.SetItemsProcessed(state.iterations() * kFinds);
}

void BM_UnorderedMapFind(benchmark::State& state) {
  std::vector<std::string> names = buildModel(static_cast<int>(state.range(0)));
  std::unordered_map<std::string, Tvl_Symbol*> map;
  for (auto* n = seqFirst<Tvl_Symbol*>(Tvl_Symbol::list()); n; n = n->nextNode())
    map.emplace(n->element->tvlName().str(), n->element);
  std::vector<AString> keys;
  for (int i = 0; i < kFinds; ++i) keys.emplace_back(names[(i * 7919) % names.size()]);
  for (auto _ : state)
    for (const AString& k : keys) benchmark::DoNotOptimize(map.find(k.str()));
  state.SetItemsProcessed(state.iterations() * kFinds);
}

}  // namespace

BENCHMARK(BM_AssignGenNames)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SymbolFind)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UnorderedMapFind)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
