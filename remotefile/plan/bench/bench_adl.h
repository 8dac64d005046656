// Compiles ADL text for the plan builder's benchmarks: the declare and plan
// spaces, trimmed to their stored lengths (empty when the text did not compile).
#pragma once

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bytes.h"
#include "qhvddc.h"

namespace ddcbench {

struct Spaces {
  std::vector<uint8_t> dcl, pln;
};

inline Spaces compileAdl(const std::string& text) {
  namespace fs = std::filesystem;
  std::string path =
      (fs::temp_directory_path() / ("bench_cpb_" + std::to_string(::getpid()) + ".adl")).string();
  std::ofstream(path, std::ios::binary) << text;
  Spaces s;
  s.dcl.assign(1 << 22, 0);
  s.pln.assign(1 << 22, 0);
  uint8_t token[FMT_CTOK_SIZE] = {};
  FMTPRS(FmtInterfaceIdentifier, nullptr, static_cast<int32_t>(path.size()), path.data(), nullptr, 0,
         "", 0, "", 9, "/dev/null", static_cast<int32_t>(s.dcl.size()), s.dcl.data(), nullptr,
         nullptr, static_cast<int32_t>(s.pln.size()), s.pln.data(), token);
  std::remove(path.c_str());
  if (bytes::rd16(token + 2) != 0) return Spaces{};
  s.dcl.resize(bytes::rd32(s.dcl.data()));
  s.pln.resize(bytes::rd32(s.pln.data()));
  return s;
}

}  // namespace ddcbench
