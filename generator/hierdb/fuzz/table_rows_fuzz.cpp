// Arbitrary cells through the table row writer: one column whose type,
// length and decimals the input chooses, on target 1 or 5, with a chosen
// range of lead bytes. Every row must take exactly the column's bytes, no
// double-byte literal may hold half a character, and no line may pass
// column 72.
//
// Input: byte 0 the data type (0 to 8), byte 1 the length (1 to 256), byte 2
// the decimals, byte 3 the options (bit 0 target 5, bit 1 decimal comma,
// bit 2 fold), bytes 4 and 5 the lowest and highest lead byte (high bit set), then the cell.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis.h"
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "flatparts.h"
#include "items.h"
#include "records.h"
#include "sink.h"
#include "tablerows.h"
#include "taskset.h"

#include "leakcheck.h"

namespace {
YrbControlData control;
unsigned char codePage[128];
Tvl_Table* table = nullptr;
Tvl_TableItem* column = nullptr;

void check(bool ok) {
  if (!ok) std::abort();
}

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  // The model lives for the whole run.
  testkit::leakCheckOff();
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = 1;
  control.decimalPoint = '.';
  control.nlsSettings = codePage;
  taskSet.control = &control;
  taskSet.strComp = "COMP";
  Condition::setup(0);
  taskSet.commentLvl = 0;
  TableSpec ts;
  FieldSpec f;
  f.name = "C";
  f.level = 5;
  f.def = definition(dt_CHA, 10);
  ts.columns = {f};
  auto* member = new YrbTableMemberDefinition{{buildTable(ts), "TAB", "", ""}, 1};
  table = new Tvl_Table(member);
  table->setGenName(AString("TAB"));
  analyzeTable(table);
  column = seqFirst<Tvl_TableItem*>(table->columns)->element;
  testkit::leakCheckOn();
}

// "PIC X(n)" and "PIC G(n)" sizes of a line, in bytes; 0 for none.
size_t pictureBytes(const std::string& l) {
  for (const char* pic : {"PIC X(", "PIC G("}) {
    size_t at = l.find(pic);
    if (at == std::string::npos) continue;
    const size_t n = std::strtoul(l.c_str() + at + 6, nullptr, 10);
    return pic[4] == 'G' ? 2 * n : n;
  }
  return 0;
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setUp();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  if (size < 6) return 0;
  const uint8_t type = data[0] % 9;
  const uint32_t bytes = 1u + data[1];
  const uint8_t options = data[3];
  control.targSys = (options & 1) ? 5 : 1;
  control.decimalPoint = (options & 2) ? ',' : '.';
  table->foldContents = (options & 4) ? 1 : 0;
  // Lead bytes lie above the single-byte letters, as in every double-byte code page.
  codePage[10] = static_cast<unsigned char>(0x80 | data[4]);
  codePage[11] = static_cast<unsigned char>(0x80 | data[5]);
  column->ref.core->dataType = type;
  column->ref.core->bytes = type == 2 ? bytes & ~1u : bytes;
  if (column->ref.core->bytes == 0) column->ref.core->bytes = 2;
  column->ref.core->decimals = data[2] % 10;
  table->rowLength = column->ref.core->bytes;
  const std::string cell(reinterpret_cast<const char*>(data + 6), size - 6);
  table->rows = {{AString(cell)}};
  std::vector<std::string> lines;
  {
    testkit::GenSink sink;
    yrbtbrow(*table);
    lines = sink.lines();
  }
  const bool character = type >= 1 && type <= 4;
  size_t total = 0;
  for (const std::string& l : lines) {
    // The program text, literals included, ends by column 72.
    const size_t quote = l.rfind('"');
    check(quote == std::string::npos || quote < 72);
    if (character && l.find("FILLER") != std::string::npos) total += pictureBytes(l);
    // A double-byte literal holds whole characters between its shift bytes.
    const size_t so = l.find('\x0E'), si = l.rfind('\x0F');
    if (so != std::string::npos && si != std::string::npos && si > so) check((si - so - 1) % 2 == 0);
  }
  if (character) check(total == table->rowLength);
  return 0;
}
