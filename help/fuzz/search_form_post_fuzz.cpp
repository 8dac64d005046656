// The search CGI's form decoding and free-text splitting over arbitrary
// posted bytes.
#include <string>
#include <vector>

#include "cgi/qjbsrch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<FormPair> pairs;
  decodeFormText(std::string(reinterpret_cast<const char*>(data), size), pairs);
  for (FormPair& p : pairs) {
    std::string include, exclude;
    parseFreeText(p.value, include, exclude);
  }
  return 0;
}
