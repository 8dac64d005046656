// The literal builder and field placement on arbitrary texts, positions and
// map sizes: the walk ends, no element holds more than its byte allows or more
// text than a map line, the list writes exactly the bytes it says it takes, and
// the written bytes read back as one well-formed list of that length.
//
// Input: rows, columns, row, column (one byte each), length (two bytes),
// flags (bit 0 variable field, bit 1 keep blanks); the rest is the text.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <cstdlib>
#include <cstring>
#include <string>

#include "YRBAYZ40.h"
#include "fmdecode.h"
#include "fmelements.h"
#include "formatmodule.h"
#include "taskset.h"

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 7) return 0;
  static YrbControlData control;
  std::memset(&control, 0, sizeof control);
  control.targSys = 5;  // no table: the texts as given
  taskSet.control = &control;
  targetConversionOn();
  FmMapSize map{data[0], data[1]};
  FmField field;
  field.row = data[2];
  field.column = data[3];
  field.length = static_cast<uint32_t>(data[4] | data[5] << 8) % 2048;
  field.variable = data[6] & 1;
  field.text = AString(std::string(reinterpret_cast<const char*>(data) + 7, size - 7));
  FmElementList list;
  placeField(list, map, field, data[6] & 2);
  for (const auto& e : list.elements)
    if (e->code == fm_Text) {
      const auto& t = static_cast<const FmTextElement&>(*e).text;
      check(t.size() <= 255 && (map.cols == 0 || t.size() <= map.cols));
    }
  const uint32_t n = list.size();
  FmImage image(n ? n : 1, true);
  check(list.write(image, 0) == (n ? n : 1));
  try {
    const auto read = fmdecode::readList(image.bytes(), 0, image.size(), true);
    check(fmdecode::listLength(read) == (n ? n : 1));
    check(read.size() == static_cast<size_t>(std::count_if(list.elements.begin(), list.elements.end(),
                                                            [](const auto& e) { return e->size() != 0; })));
  } catch (const std::exception&) {
    std::abort();
  }
  return 0;
}
