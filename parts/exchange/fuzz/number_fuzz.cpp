// The numeric normaliser on arbitrary text: the first byte gives the
// decimals, the rest is the text (its length may be outside 1 to 20).
#include <cstdlib>
#include <cstring>
#include <vector>

#include "check_fuzz_run.h"
#include "part_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!check_fuzz::initialize() || size < 1 || size > 64) return 0;
  check_fuzz::OpenRun run;
  if (run.env() == nullptr) return 0;
  ImportWork* work = esfParseState(run.env());
  // Exactly the text's bytes, so that a read or write past them is caught.
  std::vector<char> text(data + 1, data + size);
  work->numberText = text.empty() ? nullptr : text.data();
  work->numberLength = static_cast<uint16_t>(text.size());
  work->numberDecimals = data[0] % 24;
  const std::vector<char> given = text;
  const uint32_t rc = QYWSUB97(run.env());
  if (rc > 3) std::abort();
  if (rc >= 2 && text != given) std::abort();  // left as written
  if (rc <= 1)
    for (char c : text)
      if (c < '0' || c > '9') std::abort();  // only digits in the rewritten form
  return 0;
}
