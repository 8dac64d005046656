// The Define task over one application's members (an application, 200
// processes, 200 maps of 40 fields, 20 map groups and 1,000 records), common
// analysis included, against the part library's Get of the same flat parts;
// and the fix-up table's insert and find of 10,000 names against
// std::unordered_map.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <cstring>
#include <deque>
#include <string>
#include <unordered_map>
#include <vector>

#include "entry.h"
#include "flatparts.h"
#include "funcfixup.h"
#include "modelstate.h"
#include "parts.h"
#include "taskset.h"

namespace {

// Measures four things: expanding a fixed set of flat parts, running the Define task over the
// expanded parts, and filling and searching two kinds of name table. The flat parts are built once
// and shared; each iteration expands them anew, and `linkMembers` wraps them in the member list
// that the task reads. Parts, types and names are matched by position throughout. `main` must set
// the path of the reserved-word file before the benchmarks run, because `freshRun` passes it on to
// the task settings.
YrbControlData control;
std::string reservedWords;

// Copies the bytes into a block from `CmnMalloc`, so the part no longer depends on the temporary
// `FlatPart`. The fixture keeps these blocks until the process ends.
void* inPartMemory(const FlatPart& f) {
  void* block = CmnMalloc(static_cast<uint32_t>(f.bytes().size()));
  std::memcpy(block, f.bytes().data(), f.bytes().size());
  return block;
}

// The flat parts in member order, with their types and names.
struct Fixture {
  // Three parallel vectors: index i describes the same part in each, so they must grow together,
  // as `add` sees to.
  std::vector<void*> flats;
  std::vector<uint8_t> types;
  std::vector<std::string> names;
};

// Built on the first call and reused after that. The benchmarks call it before their loops, which
// keeps the building out of the measured time.
const Fixture& fixture() {
  static Fixture* out = nullptr;
  if (out) return *out;
  out = new Fixture;
  auto add = [&](uint8_t type, const std::string& name, const FlatPart& f) {
    out->types.push_back(type);
    out->names.push_back(name);
    out->flats.push_back(inPartMemory(f));
  };
  add(1, "APP1", flatAppl(ApplSpec{}));
  for (int g = 0; g < 20; ++g) add(4, "GRP" + std::to_string(g), flatMapGroup({{0, 24, 80, 1, 1}, {3, 24, 80, 1, 1}}));
  for (int m = 0; m < 200; ++m) {
    MapSpec spec;
    for (int k = 0; k < 40; ++k) {
      MapFieldSpec field;
      // Two fields share a row: k = 0 and 1 stand on row 1 at columns 1 and 41, k = 38 and 39 on
      // row 20. With 30 bytes each, the pair does not overlap.
      field.row = static_cast<uint16_t>(1 + k / 2);
      field.column = static_cast<uint16_t>(k % 2 ? 41 : 1);
      field.bytes = 30;
      if (k % 2) {
        field.flags = 0x01;
        field.variable = "V" + std::to_string(k);
        // Half of the 20 variable fields get edits: k = 1, 5, 9 and so on up to 37.
        field.edits = k % 4 == 1;
      } else {
        field.text = "LABEL " + std::to_string(k);
      }
      spec.fields.push_back(field);
    }
    add(3, "MAP" + std::to_string(m), flatMap(spec));
  }
  for (int r = 0; r < 1000; ++r) {
    RecordSpec spec;
    for (int k = 0; k < 10; ++k) {
      FieldSpec f;
      f.name = "F" + std::to_string(k);
      spec.fields.push_back(f);
    }
    // Every process takes record CUST as a parameter and SCRATCH as local storage.
    const std::string name = r == 0 ? "CUST" : r == 1 ? "SCRATCH" : "REC" + std::to_string(r);
    add(7, name, flatRecord(spec));
  }
  for (int p = 0; p < 200; ++p) {
    ProcessSpec spec;
    spec.desc = "Process";
    spec.parms = {{1, 0, 1, "CUST"}, {2, 1, 1, "QTY"}};
    spec.storage = {{1, 1, 5, "WORK", 7}, {2, 0, 1, "SCRATCH"}};
    add(5, "PROC" + std::to_string(p), flatProcess(spec));
  }
  return *out;
}

// Expanded parts and the member list over them.
struct Members {
  std::vector<void*> parts;
  // The definitions are kept in deques because the nodes hold their addresses, and `emplace_back`
  // on a deque does not move the elements already there.
  std::deque<YrbApplMemberDefinition> apps;
  std::deque<YrbMemberDefinition> plain;
  std::deque<YrbMapMemberDefinition> maps;
  std::deque<YrbRecordMemberDefinition> records;
  std::deque<YrbStmtBlockMemberDefinition> blocks;
  std::vector<YrbMemberNode> nodes;
};

// The type codes are those given to `add`; a code without a case would give null. `release` must
// have the matching case for each code.
void* expand(uint8_t type, void* flat) {
  void* out = nullptr;
  switch (type) {
    case 1: CmnGetExpandedApp(reinterpret_cast<ExpandedApp**>(&out), flat); break;
    case 3: CmnGetExpandedMap(reinterpret_cast<ExpandedMap**>(&out), flat); break;
    case 4: CmnGetExpandedGrp(reinterpret_cast<ExpandedGrp**>(&out), flat); break;
    case 5: CmnGetExpandedFun(reinterpret_cast<ExpandedFun**>(&out), flat); break;
    case 7: CmnGetExpandedRcd(reinterpret_cast<ExpandedRcd**>(&out), flat); break;
  }
  return out;
}

void release(uint8_t type, void* part) {
  switch (type) {
    case 1: CmnFreeExpandedApp(static_cast<ExpandedApp*>(part)); break;
    case 3: CmnFreeExpandedMap(static_cast<ExpandedMap*>(part)); break;
    case 4: CmnFreeExpandedGrp(static_cast<ExpandedGrp*>(part)); break;
    case 5: CmnFreeExpandedFun(static_cast<ExpandedFun*>(part)); break;
    case 7: CmnFreeExpandedRcd(static_cast<ExpandedRcd*>(part)); break;
  }
}

// Appends to `parts`, so `m` must start empty for the positions to agree with the fixture.
void getAll(const Fixture& f, Members& m) {
  for (size_t i = 0; i < f.flats.size(); ++i) m.parts.push_back(expand(f.types[i], f.flats[i]));
}

// Clearing the vector makes a second call do nothing instead of freeing the parts twice.
void freeAll(const Fixture& f, Members& m) {
  for (size_t i = 0; i < m.parts.size(); ++i) release(f.types[i], m.parts[i]);
  m.parts.clear();
}

// Needs the parts from `getAll`. The names point into the fixture's strings, which outlive the
// members.
void linkMembers(const Fixture& f, Members& m) {
  // Sized before the loop, so the address of the next node is already final when a node links to
  // it; the last node links to null.
  m.nodes.resize(f.flats.size());
  for (size_t i = 0; i < f.flats.size(); ++i) {
    YrbMemberDefinition head{m.parts[i], f.names[i].c_str(), "2026-12-17", "06:00"};
    void* definition = nullptr;
    switch (f.types[i]) {
      case 1: definition = &m.apps.emplace_back(YrbApplMemberDefinition{head, 0, nullptr}); break;
      // Every map is placed in group GRP0, so the other 19 groups have no maps.
      case 3: definition = &m.maps.emplace_back(YrbMapMemberDefinition{head, "GRP0", 1, {}}); break;
      case 4: definition = &m.plain.emplace_back(head); break;
      case 5: definition = &m.blocks.emplace_back(YrbStmtBlockMemberDefinition{head, nullptr}); break;
      case 7: definition = &m.records.emplace_back(YrbRecordMemberDefinition{head, 1, "HASH"}); break;
    }
    m.nodes[i] = YrbMemberNode{i + 1 < f.flats.size() ? &m.nodes[i + 1] : nullptr, f.types[i], {}, definition};
  }
}

// The settings are made after the rebuild so that it cannot undo them. `taskSet` receives plain
// pointers to `control` and `reservedWords`, which is why both live at namespace scope.
void freshRun() {
  destroyRunStatics();
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = 3;
  taskSet.control = &control;
  taskSet.reservedWordsFileName = reservedWords.c_str();
}

void BM_CodecGet(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    Members m;
    getAll(f, m);
    state.PauseTiming();
    freeAll(f, m);
    // Returns free heap memory to the system, so the next iteration has to obtain its pages again
    // instead of profiting from the previous one.
    malloc_trim(0);
    state.ResumeTiming();
  }
}

void BM_DefineTask(benchmark::State& state) {
  const Fixture& f = fixture();
  for (auto _ : state) {
    state.PauseTiming();
    freshRun();
    Members m;
    getAll(f, m);
    linkMembers(f, m);
    state.ResumeTiming();
    // The expansion and linking above are done with the clock stopped, so the time covers the
    // construction and execution of the task.
    Task_Define(m.nodes.data()).execute();
    state.PauseTiming();
    // Guards against timing a run that stopped early: all 200 processes and 200 maps must have
    // reached the model.
    if (modelState().processes.count != 200 || modelState().maps.count != 200) state.SkipWithError("model incomplete");
    // The model goes first because its objects may still point into the expanded parts, as
    // `Tvl_Appl::part` does.
    modelState().reset();
    freeAll(f, m);
    state.ResumeTiming();
  }
}

// The names share their first 15 characters and differ only in the number at the end, so comparing
// or hashing has to reach the tail to tell them apart.
std::vector<AString> tableNames() {
  std::vector<AString> names;
  for (int i = 0; i < 10000; ++i) names.emplace_back("CUSTOMER-FIELD-" + std::to_string(i));
  return names;
}

void BM_FixUpTableInsertFind(benchmark::State& state) {
  const std::vector<AString> names = tableNames();
  for (auto _ : state) {
    // Built inside the loop, so each iteration also pays for creating and destroying the table.
    // The initial size argument, 10, is the same as for the standard map below.
    FuncFixUpTable table(10);
    for (const AString& n : names) table.insert(n, const_cast<AString*>(&n));
    size_t found = 0;
    // Adds 1 for each name found; the total serves as a check and keeps the lookups from being
    // optimised away.
    for (const AString& n : names) found += table.find(n) != nullptr;
    if (found != names.size()) state.SkipWithError("a name was lost");
    benchmark::DoNotOptimize(found);
  }
}

void BM_UnorderedMapInsertFind(benchmark::State& state) {
  const std::vector<AString> names = tableNames();
  for (auto _ : state) {
    std::unordered_map<std::string, const void*> table(10);
    // The values are addresses into `names`, as in the benchmark above, but the map also stores a
    // `std::string` key for each.
    for (const AString& n : names) table.emplace(n.str(), &n);
    size_t found = 0;
    for (const AString& n : names) found += table.count(n.str());
    if (found != names.size()) state.SkipWithError("a name was lost");
    benchmark::DoNotOptimize(found);
  }
}

BENCHMARK(BM_CodecGet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefineTask)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FixUpTableInsertFind)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnorderedMapInsertFind)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // The installed reserved-word file lies beside the program.
  char self[4096];
  // `readlink` writes no terminating zero, so the string is built from the returned length. If the
  // call fails, "./x" stands in, and cutting it at the last slash gives "./YRBRSVWD.TXT" in the
  // current directory.
  ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
  std::string dir = n > 0 ? std::string(self, static_cast<size_t>(n)) : std::string("./x");
  reservedWords = dir.substr(0, dir.rfind('/')) + "/YRBRSVWD.TXT";
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
