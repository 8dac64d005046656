/*
 * Bounds-checks a plan space's headers and plan names before their offsets are followed. The chain
 * check must succeed first, since planName reads the plan header without checking it.
 */
#include "plan/cnvplnspc.h"

#include <cstring>

namespace cnvplnspc {

using bytes::rd16;
using bytes::rd32;

SpaceCheck checkSpaceHeaders(const uint8_t* space, uint32_t size) {
  if (size < kSpaceHeaderSize) return kSpaceInvalid;
  if (rd16(space + kOffClass) != kSpaceClass ||
      std::memcmp(space + kOffEye, kEyeCatcher, sizeof(kEyeCatcher)) != 0 ||
      rd16(space + kOffComplete) != 1)
    return kSpaceInvalid;
  uint32_t at = kSpaceHeaderSize;
  for (;;) {
    if (!bytes::fits(at, kPlanHeaderSize, size)) return kSpaceInvalid;
    const uint8_t* ph = space + at;
    if (rd16(ph + kPHClass) != kPlanClass || rd16(ph + kPHLength) < kPlanHeaderSize)
      return kSpaceInvalid;
    uint32_t next = rd32(ph + kPHNext);
    if (next == 0) return kSpaceOk;
    // Offsets must rise, so a cycle is impossible: after the header at 32, the next may start no
    // earlier than 88.
    if (next < at + kPlanHeaderSize) return kSpaceInvalid;
    at = next;
  }
}

bool planName(const uint8_t* space, uint32_t size, uint32_t plan, const uint8_t** name,
              uint32_t* length) {
  // The 64-bit sum keeps a huge name offset from wrapping back into range.
  uint64_t object = uint64_t{plan} + rd32(space + plan + kPHName);
  if (!bytes::fits(object, 4, size)) return false;
  uint32_t objectLength = rd16(space + object);
  // The stored length counts its own 4-byte prefix, so 4 means an empty name.
  if (objectLength < 4 || !bytes::fits(object, objectLength, size)) return false;
  *name = space + object + 4;
  *length = objectLength - 4;
  return true;
}

}  // namespace cnvplnspc
