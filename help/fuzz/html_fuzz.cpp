/*
 * Runs one input through the HTML code twice: as a file loaded with neither flag, the first or the
 * second, and as a string parsed into an item chain that is then freed.
 */
#include <unistd.h>

#include "fuzz_file.h"
#include "html.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string path = writeFuzzFile(data, size, ".htm");
  for (int mode = 0; mode < 3; ++mode) {
    HtmlPage page(path.c_str());
    page.load(mode == 1, mode == 2);
    page.pageText();
  }
  // Built from a C string, so the parser sees the input up to its first NUL, while the file holds
  // every byte.
  TextString text(std::string(reinterpret_cast<const char*>(data), size).c_str());
  HtmlItem* items = parseHtml(text);
  collectText(items, nullptr);
  deleteItemChain(items);
  unlink(path.c_str());
  return 0;
}
