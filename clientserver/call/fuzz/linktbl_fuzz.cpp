// Feeds arbitrary text to the linkage-table scanner.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime.h"

// Scans the input once as table text and frees the chain whatever the result, since entries read
// before an error remain in it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  CmLinkEntry* entries = nullptr;
  std::string keyword;
  wnq::scanLinkTable(text, &entries, &keyword);
  wnq::freeLinkEntries(entries);
  return 0;
}
