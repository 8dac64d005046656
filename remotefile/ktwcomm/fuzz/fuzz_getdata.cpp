// The reply stream reader over chained and continued DSSs as the server sends
// them: every length word is checked before a byte is copied.
#include <vector>

#include "fuzz_common.h"

namespace {

// A well-formed exchange reply: levels and no name.
const unsigned char kExcsatReply[] = {0x00, 0x12, 0xD0, 0x03, 0x00, 0x01, 0x00, 0x0C, 0x14, 0x43,
                                      0x00, 0x08, 0x14, 0x04, 0x14, 0x06, 0x00, 0x05};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_comm::Setup& s = fuzz_comm::setup();
  if (size < 2) return 0;
  s.target->maxSendLimit = 128 + data[0];
  fake_cpic::feed(kExcsatReply, sizeof kExcsatReply, sizeof kExcsatReply);
  if (AllocConv(&s.task) != 0) {
    fuzz_comm::release(s);
    return 0;
  }
  unsigned char request[10] = {0x00, 0x0A, 0xD0, 0x01, 0x00, 0x02, 0x00, 0x04, 0x10, 0x4F};
  Xmit(s.task.entry, &s.task, request, sizeof request);
  // The second byte sets the receive size and the size of each read.
  fake_cpic::feed(data + 2, size - 2, 1 + data[1]);
  Xmit(s.task.entry, &s.task, nullptr, 0);
  std::vector<unsigned char> out(1 + (data[1] & 0x3F));
  for (int reads = 0; reads < 4096 && s.task.entry != nullptr && s.task.entry->dataAvailable;
       ++reads) {
    uint16_t rc = (reads & 1) ? TossData(s.task.entry, static_cast<uint32_t>(out.size()))
                              : GetData(s.task.entry, out.data(), static_cast<uint32_t>(out.size()));
    if (rc != 0) break;
  }
  fuzz_comm::release(s);
  return 0;
}
