// The table check over a table built from arbitrary bytes: the first bytes
// give the columns (type, width, decimals, stored length), the rest are the
// rows' texts, one per line.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "check_fuzz_run.h"
#include "import_forms.h"
#include "part_checks.h"

using check_fuzz::zeroed;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!check_fuzz::initialize() || size < 1 || size > 20000) return 0;
  check_fuzz::OpenRun run;
  if (run.env() == nullptr) return 0;
  std::vector<void*> made;
  auto* table = zeroed<ExpandedTbl>(made);
  auto* contents = zeroed<TableContents>(made);
  table->contents.set(contents);
  ImportState* state = contextState(run.env());
  state->memberRecords[0] = table;
  state->partKind = kEsfMemberKindTable;
  size_t at = 0;
  const size_t columns = data[at++] % 9;
  uint16_t start = 1;
  ContentsItem* last = nullptr;
  for (size_t i = 0; i < columns && at + 4 <= size; ++i, at += 4) {
    auto* c = zeroed<ContentsItem>(made);
    c->type = data[at] % 11;
    c->width = data[at + 1] % 40;
    c->decimals = data[at + 2] % 20;
    c->bytes = static_cast<uint16_t>(data[at + 3] * 80);
    c->start = static_cast<uint16_t>(start + (data[at] >> 6));
    c->end = static_cast<uint16_t>(c->start + c->width);
    std::memcpy(c->name, "COLUMN", 6);
    start = static_cast<uint16_t>(c->start + c->width + 1);
    if (last == nullptr) contents->items.set(c);
    else last->next.set(c);
    last = c;
    ++contents->itemCount;
  }
  auto* anchor = zeroed<esf::RowImport>(made);
  contents->rows.set(reinterpret_cast<ContentsRow*>(anchor));
  esf::RowImport* prev = anchor;
  uint32_t line = 1;
  while (at < size) {
    const void* nl = std::memchr(data + at, '\n', size - at);
    const size_t end = nl != nullptr ? static_cast<size_t>(static_cast<const uint8_t*>(nl) - data) : size;
    auto* row = zeroed<esf::RowImport>(made);
    // The row text is exactly its bytes: a check that reads past it is caught.
    char* text = end > at ? zeroed<char>(made, end - at) : nullptr;
    if (text != nullptr) std::memcpy(text, data + at, end - at);
    row->row.set(text);
    row->rowLength = static_cast<uint32_t>(end - at);
    row->line = ++line;
    prev->next.set(row);
    prev = row;
    at = end + 1;
  }
  const uint32_t rc = QYWUTY4T(run.env(), nullptr);
  if (rc != 0 && rc != 4 && rc != 8 && rc != 20) std::abort();
  for (void* p : made) CmnFree(p);
  return 0;
}
