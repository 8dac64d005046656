// The command lines of the server and the admin tool, as arguments split at NUL.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "server.h"
#include "talmnctl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = [] { return std::freopen("/dev/null", "w", stdout) != nullptr; }();
  (void)quiet;
  std::vector<std::string> args{"prog"};
  std::string cur;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(cur);
      cur.clear();
    } else {
      cur += static_cast<char>(data[i]);
    }
  }
  args.push_back(cur);
  if (args.size() > 64) return 0;
  std::vector<std::vector<char>> storage;
  std::vector<char*> argv;
  for (auto& a : args) storage.emplace_back(a.begin(), a.end()), storage.back().push_back('\0');
  for (auto& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  talmn::server::Options options;
  talmn::server::parseOptions(static_cast<int>(args.size()), argv.data(), &options);
  // The parse may rewrite a password in place; build the words again.
  storage.clear();
  argv.clear();
  for (auto& a : args) storage.emplace_back(a.begin(), a.end()), storage.back().push_back('\0');
  for (auto& a : storage) argv.push_back(a.data());
  argv.push_back(nullptr);
  talmn::talmnctlParseOnly(static_cast<int>(args.size()), argv.data());
  return 0;
}
