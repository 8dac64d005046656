// The reader of the search engine's index listing.
#include <string>

#include "rkqcfg_install.h"

// The second call gets the components, registered text and stale list as the first left them, so
// results already filled in are covered too. One component has an empty index name on purpose.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::unique_ptr<ComponentInstall>> components;
  for (const char* index : {"idxa0001", "idxa0002", ""}) {
    components.push_back(std::make_unique<ComponentInstall>());
    components.back()->indexName = index;
    components.back()->name = "c";
  }
  TextString registered;
  std::vector<std::string> stale;
  readIndexListing(text, "idxa", "", components, registered, stale);
  readIndexListing(text, "idxa", "newp", components, registered, stale);
  return 0;
}
