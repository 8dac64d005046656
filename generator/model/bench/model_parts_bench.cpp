// Building the model from expanded parts (records of 10 items, tables and
// global items) and resolving the items, against the part library's Get of the
// same flat parts. Scale 1 is 1,000 records, 100 tables and 10,000 items;
// scale 10 ten times that.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstring>
#include <string>
#include <vector>

#include "entry.h"
#include "flatparts.h"
#include "modelstate.h"
#include "parts.h"
#include "taskset.h"

namespace {

// Measures what it costs to turn flat parts into a model, split into two timings: the library's
// expansion alone, and the building of model objects plus item resolution from parts already
// expanded. Flat parts are made once per scale and shared by both benchmarks, while expanded parts
// and the model last for one iteration. Names and parts travel in parallel vectors, matched by
// index.
YrbControlData control;

struct Flats {
  std::vector<void*> records, tables, items;
  std::vector<std::string> recordNames, tableNames, itemNames;
};

// The copy comes from the part library's allocator, and nothing here frees it: the blocks stay in
// the cache for later iterations.
void* inPartMemory(const FlatPart& f) {
  void* block = CmnMalloc(static_cast<uint32_t>(f.bytes().size()));
  std::memcpy(block, f.bytes().data(), f.bytes().size());
  return block;
}

const Flats& flats(int scale) {
  // The scale is the index, so 0 to 10 is the valid range. The entries are pointers, so a returned
  // reference stays good when other scales are filled in.
  static std::vector<Flats*> cache(11, nullptr);
  if (cache[scale]) return *cache[scale];
  auto* out = new Flats;
  for (int i = 0; i < 10000 * scale; ++i) {
    out->itemNames.push_back("G" + std::to_string(i));
    out->items.push_back(inPartMemory(flatItem(definition(dt_NUM, 6))));
  }
  for (int r = 0; r < 1000 * scale; ++r) {
    RecordSpec spec;
    for (int k = 0; k < 10; ++k) {
      FieldSpec f;
      // Half the fields name a global item, half define their own.
      f.local = (k % 2) == 0;
      // Needs the item names built above. Record 12, field 3 names item 12 * 10 + 3, G123, so with
      // ten fields per record no two records share a global item.
      f.name = f.local ? "L" + std::to_string(k) : out->itemNames[(r * 10 + k) % out->itemNames.size()];
      spec.fields.push_back(f);
    }
    out->recordNames.push_back("R" + std::to_string(r));
    out->records.push_back(inPartMemory(flatRecord(spec)));
  }
  for (int t = 0; t < 100 * scale; ++t) {
    TableSpec spec;
    FieldSpec c;
    c.name = "C";
    spec.columns = {c, c};
    spec.rows = {"A\tB", "C\tD"};
    out->tableNames.push_back("T" + std::to_string(t));
    out->tables.push_back(inPartMemory(flatTable(spec)));
  }
  cache[scale] = out;
  return *out;
}

struct Expanded {
  std::vector<ExpandedRcd*> records;
  std::vector<ExpandedTbl*> tables;
  std::vector<ExpandedDte*> items;
};

Expanded getAll(const Flats& f) {
  Expanded e;
  for (void* p : f.items) {
    ExpandedDte* x = nullptr;
    CmnGetExpandedDte(&x, p);
    e.items.push_back(x);
  }
  for (void* p : f.records) {
    ExpandedRcd* x = nullptr;
    CmnGetExpandedRcd(&x, p);
    e.records.push_back(x);
  }
  for (void* p : f.tables) {
    ExpandedTbl* x = nullptr;
    CmnGetExpandedTbl(&x, p);
    e.tables.push_back(x);
  }
  return e;
}

void freeAll(Expanded& e) {
  for (auto* x : e.items) CmnFreeExpandedDte(x);
  for (auto* x : e.records) CmnFreeExpandedRcd(x);
  for (auto* x : e.tables) CmnFreeExpandedTbl(x);
}

void freshRun() {
  destroyRunStatics();
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = 3;
  taskSet.control = &control;
}

void BM_CodecGet(benchmark::State& state) {
  const Flats& f = flats(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Expanded e = getAll(f);
    state.PauseTiming();
    freeAll(e);
    // Hands free heap memory back to the system, so that an iteration does not profit from what
    // the last one released.
    malloc_trim(0);
    state.ResumeTiming();
  }
}

void BM_ModelBuildAndResolve(benchmark::State& state) {
  const Flats& f = flats(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    freshRun();
    Expanded e = getAll(f);
    // Sized before the loops, so the addresses handed to the constructors do not move as entries
    // are filled in.
    std::vector<YrbRecordMemberDefinition> rm(e.records.size());
    std::vector<YrbTableMemberDefinition> tm(e.tables.size());
    state.ResumeTiming();
    for (size_t i = 0; i < e.items.size(); ++i) new Tvl_ItemHolder(AString(f.itemNames[i]), e.items[i]);
    for (size_t i = 0; i < e.records.size(); ++i) {
      rm[i] = YrbRecordMemberDefinition{{e.records[i], f.recordNames[i].c_str(), "D", "T"}, 1, ""};
      new Tvl_Record(&rm[i]);
    }
    for (size_t i = 0; i < e.tables.size(); ++i) {
      tm[i] = YrbTableMemberDefinition{{e.tables[i], f.tableNames[i].c_str(), "D", "T"}, 1};
      new Tvl_Table(&tm[i]);
    }
    Tvl_ItemInstance::resolveAll();
    state.PauseTiming();
    // The model goes first, then the expanded parts it was built from.
    modelState().reset();
    freeAll(e);
    state.ResumeTiming();
  }
}

BENCHMARK(BM_CodecGet)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelBuildAndResolve)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
