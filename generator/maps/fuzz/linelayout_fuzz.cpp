// Print-line layouts of arbitrary print maps: sizes (0 rows or columns among
// them), fields at any position and of any length, texts with quotes and
// double-byte runs, outlines, floating maps with a printer area, lead-byte
// ranges and targets. The layout must end, and every line, blank-line and
// outline record must state the bytes its items declare (its length L plus
// the 7 bytes of its length, offset and carriage-control items).
//
// Input: target choice, rows, columns, options (bit 0 floating map, bit 1
// lead bytes), lead-byte low, lead-byte high, start column; then per field:
// row, column, length, flags, attributes, text length, text.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "YRBAYZ40.h"
#include "analysis.h"
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "flatparts.h"
#include "formatmodule.h"
#include "layoutcheck.h"
#include "linelayout.h"
#include "parts.h"
#include "sink.h"
#include "taskset.h"

namespace {
constexpr int kTargets[] = {1, 3, 4, 5, 7, 11};
constexpr uint8_t kPrinter = 20;
constexpr size_t kHead = 7, kField = 7, kMaxFields = 48;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHead) return 0;
  static const int sink = std::getenv("LINELAYOUT_DUMP") ? 2 : ::open("/dev/null", O_WRONLY);
  static YrbControlData control;
  static unsigned char codePage[128];
  rebuildRunStatics();
  Condition::setup(sink);
  std::memset(&control, 0, sizeof control);
  std::memset(codePage, 0, sizeof codePage);
  control.targSys = kTargets[data[0] % (sizeof kTargets / sizeof kTargets[0])];
  control.decimalPoint = '.';
  control.cobolType = 1;
  if (data[3] & 2) {
    // Lead bytes of double-byte code pages lie above the invariant characters
    // the generated program's own words are made of.
    codePage[10] = static_cast<unsigned char>(0x80 | data[4]);
    codePage[11] = static_cast<unsigned char>(0x80 | data[5]);
    control.nlsSettings = codePage;
  }
  taskSet.control = &control;
  taskSet.strComp = "COMP";
  targetConversionOn();

  MapSpec spec;
  spec.rows = data[1];
  spec.columns = data[2];
  const bool floating = data[3] & 1;
  spec.startRow = floating ? 0 : 1;
  spec.startColumn = floating ? 0 : data[6];
  spec.devices = {kPrinter};
  for (size_t at = kHead; at + kField <= size && spec.fields.size() < kMaxFields;) {
    MapFieldSpec f;
    f.row = data[at];
    f.column = data[at + 1];
    f.bytes = data[at + 2];
    f.flags = data[at + 3];
    f.attributes = data[at + 4];
    const size_t n = std::min<size_t>(data[at + 5], size - at - kField);
    f.text.assign(reinterpret_cast<const char*>(data) + at + kField, n);
    if (f.flags & 1) f.variable = std::string("V") + static_cast<char>('A' + data[at + 6] % 4);
    spec.fields.push_back(f);
    at += kField + n;
  }
  ExpandedMap* part = buildMap(spec);
  if (part) {
    YrbMapMemberDefinition def{{part, "MAP1", "", ""}, "GRP", 1, {}};
    Tvl_MapGroup* group = nullptr;
    Tvl_Map* map = nullptr;
    try {
      map = new Tvl_Map(&def);
      map->setGenName("MAP1");
      analyzeMap(map);
      group = new Tvl_MapGroup(AString("GRP"));
      seqAppend<Tvl_MapGroup::Area*>(group->areas, new Tvl_MapGroup::Area{kPrinter, 1, data[6], 60, 132});
    } catch (const CndSevereError&) {
      group = nullptr;  // the model refused the map
    }
    if (group && map) {
      std::vector<std::string> lines;
      {
        testkit::GenSink out;
        LineLayoutBuilder layout(*group, *map);
        layout.finish();
        lines = out.lines();
      }
      if (sink == 2)
        for (const auto& l : lines) std::fprintf(stderr, "|%s\n", l.c_str());
      for (const auto& r : layoutcheck::records(lines)) {
        if (sink == 2) std::fprintf(stderr, "%s %llu\n", r.name.c_str(), static_cast<unsigned long long>(r.stated));
        if (r.stated != r.declared) {
          std::fprintf(stderr, "%s states %llu bytes, declares %llu\n", r.name.c_str(),
                       static_cast<unsigned long long>(r.stated), static_cast<unsigned long long>(r.declared));
          std::abort();
        }
      }
    }
    CmnFreeExpandedMap(part);
  }
  destroyRunStatics();
  return 0;
}
