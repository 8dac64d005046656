// The three-number split on arbitrary text: the first byte chooses the
// separator; the text is read from a buffer of exactly its length.
#include <cstdlib>
#include <vector>

#include "check_fuzz_run.h"
#include "value_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!check_fuzz::initialize() || size < 1 || size > 0xFFFF) return 0;
  const char separator = (data[0] & 1) ? '/' : ':';
  std::vector<char> text(data + 1, data + size);
  uint16_t words[3] = {7, 7, 7};
  const uint32_t rc = VALSPLIT(text.data(), static_cast<uint16_t>(text.size()), separator, words);
  if (rc != 0 && rc != 8 && rc != 25) std::abort();
  return 0;
}
