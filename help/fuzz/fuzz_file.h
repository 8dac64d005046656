// Fuzz inputs reach the decoders as files, as real archives and pages do.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

inline std::string writeFuzzFile(const uint8_t* data, size_t size, const char* suffix) {
  std::string path = "/tmp/fuzz_help_" + std::to_string(getpid()) + suffix;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return path;
  if (size) std::fwrite(data, 1, size, f);
  std::fclose(f);
  return path;
}
