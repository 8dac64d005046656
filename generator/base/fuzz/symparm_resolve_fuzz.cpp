// Expands arbitrary template lines: unclosed names, "%" at the end and "%%"
// inside names must neither crash nor lose the text outside the names.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "condition.h"
#include "entry.h"
#include "links.h"
#include "taskset.h"

namespace {
YrbControlData control;

void setUp() {
  static bool done = false;
  if (done) return;
  done = true;
  rebuildRunStatics();
  std::memset(&control, 0, sizeof control);
  control.targSys = 3;
  taskSet.control = &control;
  Condition::setup(0);  // no message output
  SymParm::add("QYWMBR", "PAYROLL");
  SymParm::add("A%B", "X");
  SymParm::add("", "EMPTY");
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  setUp();
  std::string line(reinterpret_cast<const char*>(data), size);
  AString out;
  ABoolean closed = SymParm::resolve(AString(line), out);
  // Without a '%' the line comes back unchanged and complete.
  if (line.find('%') == std::string::npos && (!closed || out.str() != line)) std::abort();
  return 0;
}
