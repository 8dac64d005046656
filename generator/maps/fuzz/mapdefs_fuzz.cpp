// Internal map definitions of arbitrary map parts: the part goes through the
// part library's expansion and the Define task, then the definition is
// written into the string sink. The extended length written must equal the
// bytes the data area declares, and no line may run past column 72.
//
// Input: target choice, options (bit 0 without values, bit 1 print map);
// then per field: row, column, length (2 bytes), flags, attributes,
// intensity, variable choice, index, edit order, decimals, sign.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "YRBAYZ40.h"
#include "appl.h"
#include "codegen.h"
#include "condition.h"
#include "entry.h"
#include "flatparts.h"
#include "maprun.h"
#include "members.h"
#include "parts.h"
#include "sections.h"
#include "sink.h"
#include "taskset.h"

namespace {
constexpr int kTargets[] = {3, 5, 6, 8, 11, 2};
constexpr uint8_t kDisplay = 0, kPrinter = 19;

// The value of the extended-length item, or -1 when none is written.
long long extendedLength(const std::vector<std::string>& group) {
  for (size_t i = 0; i < group.size(); ++i) {
    const std::string s = testkit::sentenceFrom(group, i);
    if (s.rfind("10  QYWMAP-EXT-LENGTH", 0) != 0) continue;
    const size_t v = s.find("VALUE ");
    if (v == std::string::npos) std::abort();
    return std::atoll(s.c_str() + v + 6);
  }
  return -1;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  startMapRun("MAPDEFS_DUMP", "mapdefs_fuzz_words.txt", kTargets[data[0] % (sizeof kTargets / sizeof kTargets[0])]);
  const bool withoutValues = data[1] & 1, print = data[1] & 2;

  MapSpec spec;
  spec.startRow = 1;
  spec.startColumn = 1;
  spec.devices = {print ? kPrinter : kDisplay};
  for (size_t at = 2; at + 13 <= size && spec.fields.size() < 64; at += 13) {
    MapFieldSpec f;
    f.row = data[at];
    f.column = data[at + 1];
    f.bytes = static_cast<uint16_t>(data[at + 2] | (data[at + 3] << 8));
    f.flags = data[at + 4];
    f.attributes = data[at + 5];
    f.intensity = data[at + 6] % 4;
    const uint8_t choice = data[at + 7];
    if (choice % 5 != 4) f.variable = std::string("V") + static_cast<char>('A' + choice % 5);
    else if (choice & 0x80) f.variable = std::string(1, '\0');  // a variable without a name
    if (!f.variable.empty()) f.flags |= 0x01;
    f.index = static_cast<int16_t>(data[at + 8] % 8);
    f.editOrder = static_cast<int16_t>(static_cast<int8_t>(data[at + 9]));
    f.decimals = data[at + 10];
    f.numEdits = data[at + 11] & 1;
    f.sign = "LT\0X"[data[at + 11] >> 1 & 3];
    f.numFlags = data[at + 12];
    spec.fields.push_back(f);
  }
  {
    testkit::MemberSet members;
    if (const Tvl_Map* found = defineOneMap(members, spec)) {
      const Tvl_Map& map = *found;
      std::vector<std::string> lines;
      {
        testkit::GenSink out;
        try {
          map.genInternalMapDefinition(withoutValues);
        } catch (...) {
          std::abort();  // the writer raises nothing
        }
        lines = out.lines();

      }
      if (std::getenv("MAPDEFS_DUMP"))
        for (const std::string& l : lines) std::fprintf(stderr, "|%s\n", l.c_str());
      for (const std::string& l : lines)
        if (l.size() > 72) std::abort();
      const auto group = testkit::dataGroupLines(lines, "QYWMP-" + map.genName().str());
      const long long ext = extendedLength(group);
      if (!withoutValues && !map.isPrintMap) {
        if (ext < 0 || static_cast<uint64_t>(ext) != testkit::declaredBytes(group)) std::abort();
      } else if (ext >= 0) {
        std::abort();
      }
    }
  }
  destroyRunStatics();
  return 0;
}
