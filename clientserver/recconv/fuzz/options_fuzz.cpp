// Feeds arbitrary command lines to recconv's option reader: the input is split
// into arguments at NUL bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "recconv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> args(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back().push_back(static_cast<char>(data[i]));
  }
  recconv::Options options;
  bool ok = recconv::parseArguments(args, options);
  if (ok && (options.input.empty() || options.output.empty() || options.table.empty() ||
             options.table.size() > recconv::kMaxTableNameBytes))
    __builtin_trap();
  return 0;
}
