// The item definition check over every type, flag, length and decimals value.
#include <cstdlib>

#include "check_fuzz_run.h"
#include "part_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!check_fuzz::initialize() || size < 5) return 0;
  check_fuzz::OpenRun run;
  if (run.env() == nullptr) return 0;
  ItemCheckBlock block;
  block.type = data[0];
  block.flags = data[1];
  block.bytes = static_cast<uint16_t>(data[2] | (data[3] << 8));
  block.decimals = data[4];
  block.line = 1;
  const uint16_t given = block.bytes;
  const uint32_t rc = QYWUTY4D(run.env(), &block);
  if (rc != 0 && rc != 8 && rc != 20) std::abort();
  // Only an odd double-byte length is corrected, and never upwards but from 1.
  if (block.bytes != given && !(block.type == 2 || block.type == 9)) std::abort();
  return 0;
}
