// The Extract command's query parameters and frame rewrite: the input is a
// query text, a NUL, and the page.
#include <cstdlib>
#include <cstring>
#include <string>

#include "cgi/zvqwebx.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const char* nul = static_cast<const char*>(std::memchr(bytes, 0, size));
  std::string query(bytes, nul ? size_t(nul - bytes) : size);
  size_t pageStart = nul ? size_t(nul - bytes) + 1 : size;
  for (const char* key : {"b=", "f=", "r="}) getSpecParam(query.c_str(), key);
  char* copy = static_cast<char*>(std::malloc(size - pageStart + 1));
  if (!copy) return 0;
  std::memcpy(copy, bytes + pageStart, size - pageStart);
  copy[size - pageStart] = 0;
  PageTemplate page;
  page.setText(copy, size - pageStart, false);
  rewriteFrameSource(page, query.c_str(), nullptr);
  findTextOrUpper(page, "src=\"", 0);
  std::free(page.render());
  return 0;
}
