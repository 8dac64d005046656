// updateSearchForms over arbitrary form pages.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "messages.h"
#include "rkqcfg_install.h"
#include "stdio_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  verbosity = 2;
  // The process number keeps parallel runs apart. Being static, the name is built once, and later
  // inputs reuse the folder.
  static const std::string dir = "/tmp/fuzz_forms_" + std::to_string(getpid());
  ::mkdir(dir.c_str(), 0700);
  // Both forms get the same bytes, and "wb" empties them first, so no rewritten form carries over
  // from the input before.
  for (const char* name : {"/hgssrch.htm", "/hgcsrch.htm"}) {
    FILE* f = std::fopen((dir + name).c_str(), "wb");
    if (!f) return 0;
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  LanguageInstall record(dir.c_str(), "", "p", "", 0, nullptr);
  // Two indexes give the rewrite more than one component to handle.
  for (const char* index : {"idxa0001", "idxa0002"}) {
    record.components.push_back(std::make_unique<ComponentInstall>());
    record.components.back()->indexName = index;
  }
  record.updateSearchForms();
  // A rewritten form is read again as the next install would.
  record.updateSearchForms();
  return 0;
}
