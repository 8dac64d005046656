// parseUpdateDate over arbitrary texts, and the updates list of a page.
#include <unistd.h>

#include <string>

#include "fuzz_file.h"
#include "rkqcfg_install.h"

// load returns 0 for a file it cannot read or that is empty, so empty input skips the updates
// list.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  parseUpdateDate(text.c_str());
  std::string path = writeFuzzFile(data, size, ".htm");
  HtmlPage page(path.c_str());
  if (page.load(false, false)) {
    UpdatesTable table;
    int count = 0;
    parseUpdatesList(table, page, count, 0);
    // Table and count carry over from the first call to this one.
    parseUpdatesList(table, page, count, 1);
  }
  unlink(path.c_str());
  return 0;
}
