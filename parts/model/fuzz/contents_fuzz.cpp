// Reads arbitrary bytes as a stored table part and converts its contents to the
// layout of its definition items, twice.
#include <cstring>

#include "zvqcmn40.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < sizeof(ExpandedTbl) || size > (1u << 20)) return 0;
  uint32_t length = static_cast<uint32_t>(size);
  char* flat = static_cast<char*>(CmnMalloc(length));
  if (flat == nullptr) return 0;
  std::memcpy(flat, data, length);
  ExpandedTbl* table = nullptr;
  if (CmnGetExpandedTbl(&table, flat) == 0 && table != nullptr) {
    uint32_t first = ConvertOrCreateContents(table);
    if (first > 3) __builtin_trap();
    // A second call on an unchanged definition changes nothing.
    if (first != 2 && ConvertOrCreateContents(table) != 0) __builtin_trap();
    CmnFreeExpandedTbl(table);
  }
  CmnFree(flat);
  return 0;
}
