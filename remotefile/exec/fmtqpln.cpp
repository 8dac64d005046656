// FMTQPLN: finds a plan of a conversion plan space by name and answers its plan
// flag word.
#include <cstring>

#include "cpx_internal.h"
#include "plan/cnvplnspc.h"

using namespace cnvplnspc;
using bytes::rd32;

namespace {

// Maps a pointer-check result: 5 (null or empty) to `onNull`, 1 to 4, other to 5.
uint32_t mapCheck(uint32_t check, uint32_t onNull) {
  if (check == 0) return 0;
  if (check == 5) return onNull;
  return check == 1 ? 4 : 5;
}

}  // namespace

extern "C" uint32_t UtlCheckFMTQPLNParms(const void* space, uint32_t nameLength, const void* name,
                                         uint32_t* flagWord, void* token) {
  if (uint32_t rc = SvcCheckPointer(token, FMT_CTOK_SIZE, 2)) return rc == 5 ? 10 : (rc == 1 ? 4 : 5);
  if (!space) return 6;
  auto* s = static_cast<const uint8_t*>(space);
  if (uint32_t rc = mapCheck(SvcCheckPointer(s, kSpaceHeaderSize, 1), 6)) return rc;
  if (bytes::rd16(s + kOffClass) != kSpaceClass ||
      std::memcmp(s + kOffEye, kEyeCatcher, sizeof(kEyeCatcher)) != 0 ||
      bytes::rd16(s + kOffComplete) != 1)
    return 7;
  uint32_t length = rd32(s);
  if (uint32_t rc = mapCheck(SvcCheckPointer(s, length, 1), 6)) return rc;
  if (checkSpaceHeaders(s, length) != kSpaceOk) return 7;
  if (nameLength == 0) return 8;
  if (uint32_t rc = mapCheck(SvcCheckPointer(name, nameLength, 1), 6)) return rc;
  return mapCheck(SvcCheckPointer(flagWord, 4, 2), 6);
}

extern "C" void FMTQPLN(const void* space, uint32_t nameLength, const void* name,
                        uint32_t* flagWord, void* token) {
  FMTDebugTrace("FMTUQPLN", 1, 1, "CnvPlnSpc", 4, &space);
  FMTDebugTrace("FMTUQPLN", 2, 1, "CnvPlnSpc name length", 4, &nameLength);
  FMTDebugTrace("FMTUQPLN", 3, 1, "CnvPlnSpc name", nameLength, name);
  uint32_t rc = UtlCheckFMTQPLNParms(space, nameLength, name, flagWord, token);
  if (rc == 10) return;
  if (rc == 0) {
    auto* s = static_cast<const uint8_t*>(space);
    uint32_t length = rd32(s);
    rc = 9;
    forEachPlan(s, [&](uint32_t at) {
      if (rc != 9) return;
      // Names match in length and bytes; a stored name that merely begins with
      // the asked one is another plan.
      const uint8_t* stored;
      uint32_t storedLength;
      if (!planName(s, length, at, &stored, &storedLength)) {
        rc = 7;
        return;
      }
      if (storedLength == nameLength && std::memcmp(stored, name, nameLength) == 0) {
        *flagWord = rd32(s + at + kPHFlags);
        rc = 0;
      }
    });
  }
  SvcFillCtok(rc, pusUTLErrorTable, token);
}
