// libFuzzer target: conversion plan space load validation on arbitrary bytes
// and on patched kit spaces.
#include "testkit/fuzz_plan_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return ddckit::fuzzPlanLoad(data, size);
}
