// libFuzzer target: DenormSpace, the node accessor, the consistency token and
// the declaration query on arbitrary bytes taken as a stored ADL space.
#include <cstdint>
#include <cstring>
#include <vector>

#include "bytes.h"
#include "qhvddc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 6 || size > (1u << 20)) return 0;
  // The space's length word is the input's length, as a caller's file gives it.
  std::vector<uint8_t> space(data, data + size);
  bytes::wr32(space.data(), static_cast<uint32_t>(size));
  std::vector<uint8_t> copy(size);
  const void* node = nullptr;
  uint32_t reference = 0;
  if (DenormSpace(space.data(), copy.data(), &node, &reference) == 0) {
    for (uint32_t r = 0; r < size; r += 4) {
      const uint8_t* n = AdlNodeAt(copy.data(), r);
      if (n) (void)bytes::rd16(n);
    }
  }
  int32_t sums[4];
  compute_cnstkn(space.data(), sums);
  uint8_t answer[9], token[FMT_CTOK_SIZE];
  uint32_t selector[2] = {data[size - 1] % 4u + 1, data[size - 2] % 4u + 1};
  FMTQDCL(space.data(), selector, answer, token);
  FMTQDCL(space.data(), nullptr, answer, token);
  return 0;
}
