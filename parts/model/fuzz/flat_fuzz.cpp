// Feeds damaged flat buffers to Get and Set of every part kind. The first input
// byte picks the kind; the rest is the buffer, loaded into a CmnMalloc block as
// a member body would be.
#include <cstring>

#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > (1u << 20)) return 0;
  const MemberCodec& codec = MemberTbl[data[0] % 13];
  uint32_t length = static_cast<uint32_t>(size - 1);
  char* buffer = static_cast<char*>(CmnMalloc(length));
  if (buffer == nullptr) return 0;
  std::memcpy(buffer, data + 1, length);
  void* tree = nullptr;
  if (codec.getFn(&tree, buffer) == 0) {
    // A tree that was read must store again and read back the same way.
    void* flat = nullptr;
    uint32_t flatSize = 0;
    if (codec.putFn(tree, &flat, &flatSize, 0) == 0) {
      void* again = nullptr;
      if (codec.getFn(&again, flat) != 0) __builtin_trap();
      codec.freeFn(again);
      CmnFree(flat);
    }
    codec.freeFn(tree);
  }
  codec.setFn(buffer);
  CmnFree(buffer);
  return 0;
}
