// libFuzzer target: conversion plan space load validation on arbitrary bytes
// and on patched kit spaces. An empty corpus folder named on the command line is
// first filled with the kit's seed spaces.
#include <filesystem>
#include <fstream>
#include <string>

#include "testkit/fuzz_plan_load.h"

namespace {

void writeSeeds(const std::filesystem::path& folder) {
  auto seeds = ddckit::fuzzSeeds();
  for (size_t i = 0; i < seeds.size(); ++i) {
    std::ofstream raw(folder / ("kit-raw-" + std::to_string(i)), std::ios::binary);
    raw.put(0);
    raw.write(reinterpret_cast<const char*>(seeds[i].data()),
              static_cast<std::streamsize>(seeds[i].size()));
    std::ofstream patched(folder / ("kit-patch-" + std::to_string(i)), std::ios::binary);
    patched.put(1);
    patched.put(static_cast<char>(i));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  for (int i = 1; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    std::error_code ec;
    if (arg.empty() || arg[0] == '-' || !std::filesystem::is_directory(arg, ec)) continue;
    if (std::filesystem::is_empty(arg, ec)) writeSeeds(arg);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ddckit::fuzzPlanLoad(data, size);
}
