// Whole format modules of arbitrary maps: sizes (0 rows or columns among
// them), fields at any position, of any length and text, variable or constant.
// The build never writes outside its image and never runs out of the room it
// reserved; the image reads back whole.
//
// Input: map rows, map columns, a device choice; then per field: row, column,
// length, flags, attributes, text length, text.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <string>

#include "YRBAYZ40.h"
#include "analysis.h"
#include "appl.h"
#include "condition.h"
#include "entry.h"
#include "flatparts.h"
#include "fmdecode.h"
#include "fmwriters.h"
#include "formatmodule.h"
#include "parts.h"
#include "taskset.h"

namespace {

class Probe : public FormatModule {
 public:
  using FormatModule::FormatModule;
  void write() override {}
  const FmImage& bytes() const { return image; }
};

constexpr uint8_t kDevices[] = {0, 4, 7, 19, 22};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  static const int sink = ::open("/dev/null", O_WRONLY);
  static YrbControlData control;
  rebuildRunStatics();
  Condition::setup(sink);
  std::memset(&control, 0, sizeof control);
  control.targSys = 5;
  taskSet.control = &control;
  targetConversionOn();

  MapSpec spec;
  spec.rows = data[0];
  spec.columns = data[1];
  spec.startRow = 1;
  spec.devices = {kDevices[data[2] % sizeof kDevices]};
  std::deque<std::string> names;
  for (size_t at = 3; at + 6 <= size && spec.fields.size() < 64;) {
    MapFieldSpec f;
    f.row = data[at];
    f.column = data[at + 1];
    f.bytes = data[at + 2];
    f.flags = data[at + 3];
    f.attributes = data[at + 4];
    const size_t n = std::min<size_t>(data[at + 5], size - at - 6);
    f.text.assign(reinterpret_cast<const char*>(data) + at + 6, n);
    if (f.flags & 1) f.variable = std::string("V") + static_cast<char>('A' + data[at + 4] % 4);
    spec.fields.push_back(f);
    at += 6 + n;
  }
  ExpandedMap* part = buildMap(spec);
  if (part) {
    YrbMapMemberDefinition def{{part, "MAP1", "", ""}, "GRP", 1, {}};
    Tvl_MapGroup* group = nullptr;
    try {
      auto* map = new Tvl_Map(&def);
      analyzeMap(map);
      group = new Tvl_MapGroup(AString("GRP"));
      analyzeMapGroup(group);
    } catch (const CndSevereError&) {
      group = nullptr;  // the model refused the map
    }
    if (group) {
      // From here on every stop is a finding: a write past the reserved room
      // or an image that does not read back.
      try {
        Probe fm(*group);
        const FmImage& image = fm.bytes();
        const auto img = fmdecode::decode(image.bytes(), image.bigEndian());
        if (img.length > image.size() || img.maps.size() != 1) std::abort();
      } catch (...) {
        std::abort();
      }
    }
    CmnFreeExpandedMap(part);
  }
  destroyRunStatics();
  return 0;
}
