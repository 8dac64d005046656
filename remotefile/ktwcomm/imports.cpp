// KTWMAIN's two services this layer calls back, bound by name on first use:
// KTWMAIN itself links this library.
#include <mutex>

#include "ktwcomm_internal.h"
#include "module_loader.h"

namespace ktwcomm {

namespace {

using AbendEntry = uint32_t (*)(const char*);
using XlateEntry = uint32_t (*)(TILE*, const uint8_t*, uint32_t, uint8_t**, const uint8_t*, int);

// A null field means that entry could not be bound, and the callers below turn that into kSevere.
struct Imports {
  AbendEntry abend = nullptr;
  XlateEntry xlate = nullptr;
};

// call_once makes concurrent first callers wait until the lookup is finished. A failed load also
// counts as done, so both pointers then stay null for the rest of the process.
const Imports& imports() {
  static Imports bound;
  static std::once_flag once;
  std::call_once(once, [] {
    platform::ModuleHandle module = platform::loadModule("KTWMAIN", nullptr, &bound);
    if (module == nullptr) return;
    bound.abend = reinterpret_cast<AbendEntry>(platform::findEntry(module, "KTW_Abend"));
    bound.xlate = reinterpret_cast<XlateEntry>(platform::findEntry(module, "FldXlate"));
  });
  return bound;
}

}  // namespace

uint16_t Abend(const char* moduleId) {
  AbendEntry entry = imports().abend;
  return entry != nullptr ? static_cast<uint16_t>(entry(moduleId)) : kSevere;
}

// The entry's 32-bit result is narrowed to 16 bits, as in Abend: 0x10004 would come back as 4.
uint16_t Xlate(TILE* task, const uint8_t* text, uint32_t length, uint8_t** output,
               const uint8_t* outputEnd, int direction) {
  XlateEntry entry = imports().xlate;
  return entry != nullptr
             ? static_cast<uint16_t>(entry(task, text, length, output, outputEnd, direction))
             : kSevere;
}

}  // namespace ktwcomm
