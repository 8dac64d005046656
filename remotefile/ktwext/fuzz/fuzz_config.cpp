// libFuzzer target: the configuration scanner and parser over arbitrary source
// held in memory, on a fresh tree; the tree it leaves must hold together and
// pack into an image that unpacks again.
#include <stdio.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>

#include "ktwext.h"

namespace {

bool setUp() {
  setenv("KTWTEST", "1", 1);
  setenv("CDRASRV", CDRA_DATA_DIR, 1);
  // No default data-description spaces: a layout-form map never reaches the
  // compiler, so no input names a file that gets written.
  setenv("PATH", "/nonexistent", 1);
  return freopen("/dev/null", "w", stdout) != nullptr;
}

void checkTree() {
  for (TSLE* t = pSACB->firstTsle; t != nullptr; t = t->next) {
    FMLE* last = nullptr;
    for (FMLE* m = t->firstFmle; m != nullptr; m = m->next) {
      if (m->targetFileName == nullptr || std::strlen(m->targetFileName) > 255) __builtin_trap();
      last = m;
    }
    if (t->lastFmle != last) __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = setUp();
  if (!ready || size > 65536) return 0;
  FILE* in = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (size == 0) in = fmemopen(nullptr, 1, "w+b");
  if (in == nullptr) return 0;
  pSACB = CreateSACB();
  ktwyyin = in;
  ktwInitParse("fuzz.cfg");
  ktwyyparse();
  fclose(in);
  ktwyyin = nullptr;
  checkTree();
  unsigned char* image = nullptr;
  uint32_t length = 0;
  if (PackKTWSpace(&image, &length) != 0) __builtin_trap();
  KTWDestroy();
  if (UnpackKTWSpace(image, length) != 0) __builtin_trap();
  free(image);
  KTWDestroy();
  return 0;
}
