// buildTocFile over arbitrary pages, loaded as install loads them and also
// taken straight from the parser (list tags as written).
#include <unistd.h>

#include "fuzz_file.h"
#include "messages.h"
#include "rkqcfg_install.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  verbosity = 2;
  std::string path = writeFuzzFile(data, size, ".htm");
  std::string toc = "/tmp/fuzz_help_" + std::to_string(getpid()) + ".toc";
  {
    HtmlPage page(path.c_str());
    if (page.load(false, false)) buildTocFile(page, toc.c_str(), 3);
  }
  {
    HtmlPage raw("/nonexistent/raw.htm");
    TextString text(std::string(reinterpret_cast<const char*>(data), size).c_str());
    raw.head()->insertAfter(parseHtml(text));
    buildTocFile(raw, toc.c_str(), 1);
  }
  unlink(path.c_str());
  unlink(toc.c_str());
  return 0;
}
