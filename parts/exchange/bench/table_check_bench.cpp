// The table check (QYWUTY4T) over 10,000 rows of four numeric columns, against
// normalising the same fields with strtod and snprintf into the same stored
// form, in one run; and the record check (QYWUTY4R) over 2,000 items.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/check_fuzz_run.h"
#include "zvqcmn40.h"
#include "import_forms.h"
#include "part_checks.h"

namespace {

constexpr size_t kRows = 10000;
struct Column {
  uint16_t width;
  uint8_t decimals;
};
// Each row comes out 52 bytes long: 6 + 10 + 14 + 18 for the fields and one TAB after each of the
// four.
constexpr Column kColumns[] = {{6, 0}, {10, 2}, {14, 3}, {18, 4}};

// Row texts of the four fields, each followed by a TAB, the values written
// loosely (left-aligned, fewer decimals) as an exchange file gives them.
std::vector<std::string> rowTexts() {
  std::vector<std::string> rows;
  // The fixed seed makes repeated calls in one run give the same rows, so both benchmarks work on
  // identical fields.
  std::srand(7);
  for (size_t r = 0; r < kRows; ++r) {
    std::string row;
    for (const Column& c : kColumns) {
      char value[32];
      // Digits left for the integer part once the sign and, with decimals, the point have their
      // place: width 10 with 2 decimals gives 10 - 2 - 2 = 6, width 6 without decimals gives 5.
      // The loop below caps the bound at one million, so wide columns also hold short numbers.
      const int whole = c.width - c.decimals - (c.decimals > 0 ? 2 : 1);
      long long bound = 1;
      for (int i = 0; i < whole && i < 6; ++i) bound *= 10;
      const long long integer = std::rand() % bound;
      const int fraction = c.decimals > 0 ? std::rand() % 10 : 0;
      if (c.decimals > 0) std::snprintf(value, sizeof value, "%s%lld.%d", r % 3 == 0 ? "-" : "", integer, fraction);
      else std::snprintf(value, sizeof value, "%s%lld", r % 3 == 0 ? "-" : "", integer);
      std::string field(value);
      // Pads with blanks and never cuts: the longest value for width 6 is -99999, which fills it
      // exactly, and for width 10 it is -999999.9, nine characters.
      field.resize(c.width, ' ');
      row += field + "\t";
    }
    rows.push_back(row);
  }
  return rows;
}

// Everything linked lives in part memory, where 32-bit links can reach it.
template <typename T>
T* partRecord(size_t size = sizeof(T)) {
  // No constructor runs on this memory. The zeros stand in for one, and links that are never set
  // later, such as the last row's next, keep them.
  void* p = CmnMalloc(static_cast<uint32_t>(size));
  if (p != nullptr) std::memset(p, 0, size);
  return static_cast<T*>(p);
}

// Owns a table of four columns and 10,000 rows, linked the way the check reads it. Column data and
// row texts are filled in by reset(), which must run before the first check. The destructor body
// frees the records while the run member is still open.
struct Table {
  check_fuzz::OpenRun run;
  ExpandedTbl* table = partRecord<ExpandedTbl>();
  TableContents* contents = partRecord<TableContents>();
  ContentsItem* items[4] = {partRecord<ContentsItem>(), partRecord<ContentsItem>(), partRecord<ContentsItem>(),
                            partRecord<ContentsItem>()};
  // A leading row without text: the contents link to it, and the first real row hangs off its next
  // link.
  esf::RowImport* anchor = partRecord<esf::RowImport>();
  std::vector<esf::RowImport*> rows;
  std::vector<char*> texts;
  std::vector<std::string> given = rowTexts();
  Table() {
    table->contents.set(contents);
    contents->items.set(items[0]);
    contents->itemCount = 4;
    contents->rows.set(reinterpret_cast<ContentsRow*>(anchor));
    esf::RowImport* prev = anchor;
    for (size_t r = 0; r < kRows; ++r) {
      auto* row = partRecord<esf::RowImport>();
      // Exactly as long as the row and without a terminator; rowLength carries the size.
      char* text = partRecord<char>(given[r].size());
      row->row.set(text);
      row->rowLength = static_cast<uint32_t>(given[r].size());
      prev->next.set(row);
      prev = row;
      rows.push_back(row);
      texts.push_back(text);
    }
    // QYWUTY4T is handed only the environment, so the table and its kind are placed in the run's
    // state.
    ImportState* state = contextState(run.env());
    state->memberRecords[0] = table;
    state->partKind = kEsfMemberKindTable;
  }
  ~Table() {
    for (esf::RowImport* r : rows) CmnFree(r);
    for (char* t : texts) CmnFree(t);
    for (ContentsItem* i : items) CmnFree(i);
    CmnFree(anchor);
    CmnFree(contents);
    CmnFree(table);
  }
  // Restores the column items and the loosely written texts. Without it, every pass after the
  // first would work on what the pass before had left in the rows.
  void reset() {
    uint16_t start = 1;
    for (size_t i = 0; i < 4; ++i) {
      ContentsItem* item = items[i];
      item->start = start;
      // Positions count from 1 and the end is inclusive; the extra 1 added to the next start skips
      // the TAB. The columns lie at 1-6, 8-17, 19-32 and 34-51.
      item->end = static_cast<uint16_t>(start + kColumns[i].width - 1);
      item->width = kColumns[i].width;
      item->bytes = kColumns[i].width;
      item->type = 5;  // NUM
      item->decimals = kColumns[i].decimals;
      if (i + 1 < 4) item->next.set(items[i + 1]);
      start = static_cast<uint16_t>(start + kColumns[i].width + 1);
    }
    // Each text was allocated with the size of its given row, so the copy fills it exactly.
    for (size_t r = 0; r < kRows; ++r) std::memcpy(texts[r], given[r].data(), given[r].size());
  }
};

void BM_TableCheck(benchmark::State& state) {
  if (!check_fuzz::initialize()) return state.SkipWithError("set-up");
  Table t;
  for (auto _ : state) {
    // Restoring the rows copies about half a megabyte, which must not count as checking time.
    state.PauseTiming();
    t.reset();
    state.ResumeTiming();
    const uint32_t rc = QYWUTY4T(t.run.env(), nullptr);
    // A refused table ends the benchmark with an error, so no rate is reported for a check that
    // stopped early.
    if (rc != 0) return state.SkipWithError("check failed");
  }
  // Items are fields, 40,000 per pass, counted the same way in both benchmarks so that their rates
  // compare directly.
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
        // strtod needs an end to its text, and the field is followed by a TAB in the row; the
        // blanks behind the number stop the conversion earlier.
        field[c.width] = '\0';
        char* end = nullptr;
        const double value = std::strtod(field, &end);
        // The width counts sign and point, and the 0 flag fills up with zeros: -12.3 in the column
        // of width 10 with 2 decimals becomes -000012.30.
        const int n = std::snprintf(out, sizeof out, "%0*.*f", c.width, c.decimals, value);
        // snprintf returns the length it needed, so a value too long for its column leaves the
        // field as it was and cannot run over the TAB.
        if (n == c.width) std::memcpy(&row[start], out, c.width);
        start += c.width + 1u;
      }
    }
    benchmark::DoNotOptimize(texts.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRows * 4));
}
BENCHMARK(BM_StrtodSnprintf)->Unit(benchmark::kMillisecond);

// The record check over a record of 2,000 own-defined items: 500 groups of
// 12 bytes, each of three 4-byte items, every item valid.
constexpr size_t kRecordItems = 2000;

// Owns the record, its items, their definitions and one line node per item. Items and lines form
// two parallel lists in the same order.
struct Record {
  check_fuzz::OpenRun run;
  esf::RecordImport* record = partRecord<esf::RecordImport>();
  std::vector<void*> made;
  esf::LineNode* lines = nullptr;
  Record() {
    RecordItem* last = nullptr;
    esf::LineNode* lastLine = nullptr;
    for (size_t i = 0; i < kRecordItems; ++i) {
      auto* item = partRecord<RecordItem>();
      auto* def = partRecord<esf::ItemCoreImport>();
      auto* line = partRecord<esf::LineNode>();
      const bool group = i % 4 == 0;
      std::snprintf(item->name, sizeof item->name, "ITEM%zu", i);
      // Item 0 is a group at level 3 and items 1 to 3 follow at level 5, then item 4 opens the
      // next group. The group's 12 bytes must stay the sum of its three items of 4.
      item->level = group ? 3 : 5;
      item->occurs = 1;
      item->flags = 0x01;
      def->stored.type = 1;  // CHA
      def->stored.bytes = group ? 12 : 4;
      item->definition.set(&def->stored);
      line->line = static_cast<uint32_t>(i + 2);
      if (last == nullptr) record->stored.items.set(item);
      else last->next.set(item);
      if (lastLine == nullptr) lines = line;
      else lastLine->next.set(line);
      last = item;
      lastLine = line;
      // The definition is noted by its own address, although the item links to the stored part
      // inside it, because that address is the one to free.
      made.insert(made.end(), {item, def, line});
    }
    record->stored.org = 2;  // SERIAL
    ImportState* state = contextState(run.env());
    state->memberRecords[0] = record;
    state->partKind = kEsfMemberKindRecord;
  }
  ~Record() {
    for (void* p : made) CmnFree(p);
    CmnFree(record);
  }
};

void BM_RecordCheck(benchmark::State& state) {
  if (!check_fuzz::initialize()) return state.SkipWithError("set-up");
  Record r;
  uint8_t mark = '@';
  for (auto _ : state) {
    // The same record is checked in every pass with no reset between them.
    const uint32_t rc = QYWUTY4R(r.run.env(), 1, 3, r.lines, &mark);
    if (rc != 0) return state.SkipWithError("check failed");
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kRecordItems));
}
BENCHMARK(BM_RecordCheck)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
