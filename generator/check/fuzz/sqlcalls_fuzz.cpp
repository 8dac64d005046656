// The turning of EXEC SQL blocks into calls of the SQL stand-in, on
// arbitrary texts: blocks that do not end, quotes that do not close, host
// variables of any name and number, declarations anywhere. Nothing may read
// outside the text or loop; a block is either turned or refused with its
// line named; and every line it writes stays within column 72, where cobc
// stops reading.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "cobccheck.h"
#include "sqlcalls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const cobccheck::SqlCalls turned = cobccheck::sqlCalls(text);
  for (const std::string& refused : turned.refused)
    if (refused.rfind("line ", 0) != 0) __builtin_trap();
  // The lines the turning wrote: those the text did not hold already (a
  // line's ends aside: the turned text ends its lines with LF alone).
  auto unended = [](std::string line) {
    while (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
  };
  std::set<std::string> kept;
  for (const std::string& line : cobccheck::splitLines(text)) kept.insert(unended(line));
  for (const std::string& line : cobccheck::splitLines(turned.text))
    if (!kept.count(unended(line)) && line.size() > 72) __builtin_trap();
  return 0;
}
