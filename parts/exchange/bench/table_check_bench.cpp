// The table check (QYWUTY4T) over 10,000 rows of four numeric columns, against
// normalising the same fields with strtod and snprintf into the same stored
// form, in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/check_fuzz_run.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

constexpr size_t kRows = 10000;
struct Column {
  uint16_t width;
  uint8_t decimals;
};
constexpr Column kColumns[] = {{6, 0}, {10, 2}, {14, 3}, {18, 4}};

// Row texts of the four fields, each followed by a TAB, the values written
// loosely (left-aligned, fewer decimals) as an exchange file gives them.
std::vector<std::string> rowTexts() {
  std::vector<std::string> rows;
  std::srand(7);
  for (size_t r = 0; r < kRows; ++r) {
    std::string row;
    for (const Column& c : kColumns) {
      char value[32];
      const int whole = c.width - c.decimals - (c.decimals > 0 ? 2 : 1);
      long long bound = 1;
      for (int i = 0; i < whole && i < 6; ++i) bound *= 10;
      const long long integer = std::rand() % bound;
      const int fraction = c.decimals > 0 ? std::rand() % 10 : 0;
      if (c.decimals > 0) std::snprintf(value, sizeof value, "%s%lld.%d", r % 3 == 0 ? "-" : "", integer, fraction);
      else std::snprintf(value, sizeof value, "%s%lld", r % 3 == 0 ? "-" : "", integer);
      std::string field(value);
      field.resize(c.width, ' ');
      row += field + "\t";
    }
    rows.push_back(row);
  }
  return rows;
}

struct Table {
  check_fuzz::OpenRun run;
  ExpandedTbl table{};
  TableContents contents{};
  ContentsItem items[4]{};
  esf::RowImport anchor{};
  std::vector<esf::RowImport> rows;
  std::vector<std::string> texts, given;
  Table() : rows(kRows), texts(rowTexts()), given(texts) {
    table.contents.set(&contents);
    contents.items.set(&items[0]);
    contents.itemCount = 4;
    contents.rows.set(reinterpret_cast<ContentsRow*>(&anchor));
    esf::RowImport* prev = &anchor;
    for (size_t r = 0; r < kRows; ++r) {
      rows[r].row.set(&texts[r][0]);
      rows[r].rowLength = static_cast<uint32_t>(texts[r].size());
      prev->next.set(&rows[r]);
      prev = &rows[r];
    }
    ImportState* state = contextState(run.env());
    state->memberRecords[0] = &table;
    state->partKind = kEsfMemberKindTable;
  }
  void reset() {
    uint16_t start = 1;
    for (size_t i = 0; i < 4; ++i) {
      items[i].start = start;
      items[i].end = static_cast<uint16_t>(start + kColumns[i].width - 1);
      items[i].width = kColumns[i].width;
      items[i].bytes = kColumns[i].width;
      items[i].type = 5;  // NUM
      items[i].decimals = kColumns[i].decimals;
      if (i + 1 < 4) items[i].next.set(&items[i + 1]);
      start = static_cast<uint16_t>(start + kColumns[i].width + 1);
    }
    for (size_t r = 0; r < kRows; ++r) std::memcpy(&texts[r][0], given[r].data(), given[r].size());
  }
};

void BM_TableCheck(benchmark::State& state) {
  if (!check_fuzz::initialize()) return state.SkipWithError("set-up");
  Table t;
  for (auto _ : state) {
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
    const uint32_t rc = QYWUTY4T(t.run.env(), nullptr);
    if (rc != 0) return state.SkipWithError("check failed");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows * 4));
}
BENCHMARK(BM_TableCheck)->Unit(benchmark::kMillisecond);

// The same fields through strtod and snprintf: the value cut to its decimals,
// written right-aligned with the point and a leading sign or blank.
void BM_StrtodSnprintf(benchmark::State& state) {
  std::vector<std::string> given = rowTexts(), texts = given;
  for (auto _ : state) {
    state.PauseTiming();
    texts = given;
    state.ResumeTiming();
    for (std::string& row : texts) {
      size_t start = 0;
      for (const Column& c : kColumns) {
        char field[32], out[40];
        std::memcpy(field, row.data() + start, c.width);
        field[c.width] = '\0';
        char* end = nullptr;
        const double value = std::strtod(field, &end);
        const int n = std::snprintf(out, sizeof out, "%0*.*f", c.width, c.decimals, value);
        if (n == c.width) std::memcpy(&row[start], out, c.width);
        start += c.width + 1u;
      }
    }
    benchmark::DoNotOptimize(texts.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows * 4));
}
BENCHMARK(BM_StrtodSnprintf)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
