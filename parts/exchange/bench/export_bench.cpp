// Export of a 5,000-item record and of a 10,000-row table to a file, each
// against one fwrite of the same bytes (the write floor), and the conversion of
// 10,000 table rows to a changed layout, in one run.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "zvqcmn40.h"

namespace {

// No constructor runs on this memory. The builders below set only some fields and rely on the
// others, such as the `next` of the last item, being zero already.
template <class T>
T* rec() {
  return static_cast<T*>(CmnMalloc(sizeof(T)));
}

// Builds the record once as a linked list, has it flattened into `desc.data` and frees the list.
// The flat form has to stand on its own after that; it is kept for the whole run and shared by the
// benchmarks that export or expand the record.
void* recordFlat() {
  static void* flat = [] {
    auto* r = rec<ExpandedRcd>();
    r->org = 2;
    RecordItem* last = nullptr;
    for (int i = 0; i < 5000; ++i) {
      auto* item = rec<RecordItem>();
      // The names run from ITEM00000 to ITEM04999, so no two items share one.
      std::snprintf(item->name, sizeof item->name, "ITEM%05d", i);
      item->level = 3;
      item->occurs = 1;
      item->flags = 1;
      auto* d = rec<ItemDefinition>();
      d->type = 5;
      d->bytes = 9;
      d->length = 9;
      std::snprintf(d->desc, sizeof d->desc, "Item number %d", i);
      item->definition = d;
      // Keeping the last item makes each append a constant step and preserves the order; the first
      // item becomes the head of the list.
      if (last != nullptr) last->next = item; else r->items = item;
      last = item;
    }
    MemberDescriptor desc{};
    desc.typeFlag = kMemberRcd;
    CmnPutExpandedMember(r, &desc, 0);
    CmnFreeExpandedRcd(r);
    return static_cast<void*>(desc.data.get());
  }();
  return flat;
}

// Builds an expanded table of three columns and `rows` generated rows. The caller owns it and
// frees it with CmnFreeExpandedTbl.
ExpandedTbl* table(int rows, uint32_t nameLength) {
  auto* t = rec<ExpandedTbl>();
  const struct {
    const char* name;
    uint8_t type;
    uint32_t length;
  } columns[] = {{"NAME", 1, nameLength}, {"AMOUNT", 5, 7}, {"CODE", 3, 4}};
  TableColumn* last = nullptr;
  for (const auto& c : columns) {
    auto* col = rec<TableColumn>();
    std::strcpy(col->name, c.name);
    col->level = 3;
    col->flags = 1;
    auto* d = rec<ItemDefinition>();
    d->type = c.type;
    d->length = c.length;
    d->bytes = static_cast<uint16_t>(c.length);
    col->definition = d;
    if (last != nullptr) last->next = col; else t->columns = col;
    last = col;
  }
  // This must follow the columns, because it creates the contents from them, and the row length
  // read below comes from those contents. The append loop also needs the row list to hold a row
  // already, since it starts from that one.
  ConvertOrCreateContents(t);
  ContentsRow* tail = t->contents->rows.get();
  uint16_t length = t->contents->rowLength;
  for (int i = 0; i < rows; ++i) {
    auto* r = rec<ContentsRow>();
    char* text = static_cast<char*>(CmnMalloc(length));
    // The precision cuts and the width pads the name to exactly `nameLength`, while the other two
    // fields fill their columns of 7 and 4. With a width of 24, row 9999 is "Customer O'Neil 9999"
    // and four blanks, a tab, " 009999", a tab and "270F". The mask keeps the code at four hex
    // digits for larger row numbers.
    std::snprintf(text, length, "%-*.*s\t %06d\t%04X", static_cast<int>(nameLength), static_cast<int>(nameLength),
                  ("Customer O'Neil " + std::to_string(i)).c_str(), i, i & 0xFFFF);
    r->row = text;
    r->rowLength = length;
    tail->next = r;
    tail = r;
  }
  return t;
}

// Follows the same pattern as recordFlat: built and flattened on the first call, then shared by
// the table exports.
void* tableFlat() {
  static void* flat = [] {
    ExpandedTbl* t = table(10000, 24);
    MemberDescriptor desc{};
    desc.typeFlag = kMemberTbl;
    CmnPutExpandedMember(t, &desc, 0);
    CmnFreeExpandedTbl(t);
    return static_cast<void*>(desc.data.get());
  }();
  return flat;
}

std::string exportedBytes(void* flat, uint32_t type) {
  char* text = nullptr;
  uint32_t length = 0;
  CmnExportPartString("MEMBER", type, "01/02/2024", "10:11:12", flat, &text, &length);
  // The text is copied by its length before the library's buffer is released, so the result
  // outlives that buffer.
  std::string s(text, length);
  CmnExportPartStringFree(&text);
  return s;
}

// In the folder the benchmark runs in, which the bench mode makes for each run.
const std::string kPath = "export_bench.esf";

void exportToFile(benchmark::State& state, void* flat, uint32_t type) {
  // This global is set before the sizing export, so that one and the timed exports run under the
  // same setting.
  esfUpper = 1;
  // The size comes from one export to memory made ahead of the loop, so it adds nothing to the
  // measured time.
  size_t bytes = exportedBytes(flat, type).size();
  for (auto _ : state) {
    EsfExportRequest r{};
    r.fileName = kPath.c_str();
    r.memberName = "MEMBER";
    r.type = type;
    r.member = flat;
    r.callMode = 1;
    r.closingMode = 1;
    r.numbering = '1';
    if (CmnExportPart(&r) != 0) state.SkipWithError("export failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

// The text is exported once, before the loop. A timed pass then opens the file, which empties it,
// writes everything in one call and closes it, so the floor includes opening and closing.
void writeFloor(benchmark::State& state, void* flat, uint32_t type) {
  esfUpper = 1;
  std::string bytes = exportedBytes(flat, type);
  for (auto _ : state) {
    FILE* f = std::fopen(kPath.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}

void BM_ExportRecord5000Items(benchmark::State& state) { exportToFile(state, recordFlat(), kMemberRcd); }
void BM_FwriteRecordText(benchmark::State& state) { writeFloor(state, recordFlat(), kMemberRcd); }
void BM_ExportTable10000Rows(benchmark::State& state) { exportToFile(state, tableFlat(), kMemberTbl); }
void BM_FwriteTableText(benchmark::State& state) { writeFloor(state, tableFlat(), kMemberTbl); }

// The writers alone, into memory: the export's own cost without the file system.
void exportToMemory(benchmark::State& state, void* flat, uint32_t type) {
  esfUpper = 1;
  size_t bytes = 0;
  for (auto _ : state) {
    char* text = nullptr;
    uint32_t length = 0;
    if (CmnExportPartString("MEMBER", type, "01/02/2024", "10:11:12", flat, &text, &length) != 0)
      state.SkipWithError("export failed");
    // The last pass supplies the size for the byte count, so no separate export is needed here.
    bytes = length;
    CmnExportPartStringFree(&text);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}

void BM_ExportRecordToMemory(benchmark::State& state) { exportToMemory(state, recordFlat(), kMemberRcd); }
void BM_ExportTableToMemory(benchmark::State& state) { exportToMemory(state, tableFlat(), kMemberTbl); }

// The part of the export that reads the stored member: Get and Free.
void BM_ExpandRecord5000Items(benchmark::State& state) {
  // A pass expands the flat record into a new list and frees it again, so the time covers both
  // halves and memory does not grow with the number of passes.
  for (auto _ : state) {
    ExpandedRcd* r = nullptr;
    CmnGetExpandedRcd(&r, recordFlat());
    CmnFreeExpandedRcd(r);
  }
}

// Conversion changes the expanded table in place, so this benchmark builds its own table before
// the loop instead of using the shared flat one.
void BM_ConvertContents10000Rows(benchmark::State& state) {
  ExpandedTbl* t = table(10000, 24);
  // The table starts with a name width of 24, so the first pass widens it to 30 and the second
  // narrows it to 24 again. Starting with 24 would leave the first pass no change to make. The
  // longest name has 20 characters, so narrowing drops only padding.
  uint32_t widths[2] = {30, 24};
  int flip = 0;
  for (auto _ : state) {
    // The first column is NAME; its `length` and `bytes` are changed together because table()
    // gives both the same value.
    t->columns->definition->length = widths[flip];
    t->columns->definition->bytes = static_cast<uint16_t>(widths[flip]);
    flip ^= 1;
    if (ConvertOrCreateContents(t) != 0) state.SkipWithError("conversion failed");
  }
  // The count per pass has to match the number of rows asked of table() above.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * 10000));
  CmnFreeExpandedTbl(t);
}

// No pass count is given here, so the library picks one for each benchmark from its running time.
BENCHMARK(BM_ExportRecord5000Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteRecordText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExpandRecord5000Items)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportRecordToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTable10000Rows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteTableText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportTableToMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertContents10000Rows)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
