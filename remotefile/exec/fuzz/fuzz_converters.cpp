// libFuzzer target: every converter of the dispatch table on arbitrary
// attribute lists and fields. The source and target buffers are exactly as
// large as the lists say the fields are, so any read or write beyond them is
// caught by the sanitizers.
#include <cstdint>
#include <cstring>
#include <vector>

#include "lcf_internal.h"
#include "testkit/iconv_cdra.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Character conversions go to the iconv double, which needs no data files.
  static const ddckit::IconvCdraScope iconv;
  static const int32_t kTypes[] = {lcf::kASIS,    lcf::kBINARY, lcf::kCHAR,  lcf::kCHARSFX,
                                   lcf::kFLOAT,   lcf::kPACKED, lcf::kZONED};
  if (size < 2 + 2 * 48) return 0;
  int32_t from = kTypes[data[0] % 7], to = kTypes[data[1] % 7];
  LcfCnvFcn fn = pLcfCnvFcnPtr[from * 15 + to];
  if (fn == Cpx_CnvRM) return 0;
  uint8_t inList[48], outList[48];
  std::memcpy(inList, data + 2, 48);
  std::memcpy(outList, data + 50, 48);
  // Keep CCSIDs to a few that the iconv double knows, so runs stay fast.
  static const int32_t kCcsids[] = {0, 37, 437, 850, 1200, 1208, 819};
  if (from == lcf::kCHAR || from == lcf::kCHARSFX || from == lcf::kZONED)
    lcf::put(inList, 0, kCcsids[static_cast<uint8_t>(inList[0]) % 7]);
  if (to == lcf::kCHAR || to == lcf::kCHARSFX || to == lcf::kZONED)
    lcf::put(outList, 0, kCcsids[static_cast<uint8_t>(outList[0]) % 7]);
  int64_t srcBytes = lcf::fieldExtent(from, inList, true);
  int64_t tgtBytes = lcf::fieldExtent(to, outList, false);
  if (srcBytes > (1 << 16) || tgtBytes > (1 << 16)) return 0;
  std::vector<uint8_t> source(static_cast<size_t>(srcBytes > 0 ? srcBytes : 0));
  for (size_t i = 0; i < source.size() && 98 + i < size; ++i) source[i] = data[98 + i];
  uint8_t* src = new uint8_t[source.size()];
  if (!source.empty()) std::memcpy(src, source.data(), source.size());
  uint8_t* tgt = new uint8_t[static_cast<size_t>(tgtBytes > 0 ? tgtBytes : 0)];
  uint8_t token[FMT_CTOK_SIZE];
  fn(inList, src, outList, tgt, token, nullptr);
  delete[] src;
  delete[] tgt;
  return 0;
}
