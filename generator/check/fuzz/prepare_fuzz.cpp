// The edits the check makes before cobc sees a program, on arbitrary texts:
// the first byte picks the target, the rest is the program. No edit may read
// outside a line or loop, whatever the columns, blocks and entries hold.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cobccheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const int kTargets[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 16, 17};
  const int target = kTargets[data[0] % (sizeof kTargets / sizeof kTargets[0])];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const cobccheck::Prepared prepared = cobccheck::prepare(text, target);
  cobccheck::holdsProgram(prepared.text);
  cobccheck::undefinedNames(text);
  cobccheck::standInDeclaration(text, "QYWI-1");
  return 0;
}
