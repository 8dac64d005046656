// The range check on arbitrary bounds: the first bytes choose the sign rule,
// the decimals and the length; the rest fills both 21-byte bounds, which sit
// between guard bytes that must stay untouched.
#include <cstdlib>

#include "check_fuzz_run.h"
#include "part_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!check_fuzz::initialize() || size < 4) return 0;
  check_fuzz::OpenRun run;
  if (run.env() == nullptr) return 0;
  constexpr uint8_t kRules[] = {0, 'L', 'T', 'X'};
  const uint8_t rule = (data[0] & 0x80) ? data[0] : kRules[data[0] % 4];
  const uint8_t decimals = data[1];
  const uint16_t length = static_cast<uint16_t>(data[2] | (data[3] << 8));
  unsigned char guarded[16 + 42 + 16];
  std::memset(guarded, 0xA5, sizeof guarded);
  char* range = reinterpret_cast<char*>(guarded + 16);
  std::memset(range, 0, 42);
  std::memcpy(range, data + 4, std::min<size_t>(size - 4, 42));
  const uint32_t rc = VALRANGE(run.env(), range, &rule, &decimals, &length);
  if (rc != 0 && rc != 8 && rc != 20) std::abort();
  for (size_t i = 0; i < 16; ++i)
    if (guarded[i] != 0xA5 || guarded[16 + 42 + i] != 0xA5) std::abort();
  return 0;
}
