// Feeds arbitrary records after the tag to the script block scanner, then lexes
// what follows it, as the import would.
#include "block_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return fuzzBlockScanner(data, size, ":QYWE 441\n:SCRIPT.\n", QYWPEFSU);
}
