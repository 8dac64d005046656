// Spelling suggestions over arbitrary reference files: the first input line
// is the word, the rest the file.
#include <cstring>
#include <string>
#include <vector>

#include "cgi/qjbsrch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const char* bytes = reinterpret_cast<const char*>(data);
  const char* nl = static_cast<const char*>(std::memchr(bytes, '\n', size));
  std::string word(bytes, nl ? size_t(nl - bytes) : 0);
  size_t start = nl ? size_t(nl - bytes) + 1 : 0;
  if (size - start < 8) return 0;
  std::vector<char> reference(bytes + start, bytes + size);
  reference.push_back(0);
  reference.push_back(0);
  findSpellingSuggestions(reference, word.c_str());
  return 0;
}
