// The exchange of server attributes over whatever the server answers: the
// reply is walked DSS by DSS and object by object without reading outside
// what was received.
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_comm::Setup& s = fuzz_comm::setup();
  if (size < 1) return 0;
  // The first byte sets how many bytes one receive hands out.
  fake_cpic::feed(data + 1, size - 1, 1 + data[0]);
  s.target->maxSendLimit = 128 + data[0];
  AllocConv(&s.task);
  FindAccMgrLvl(0x1406, &s.task);
  fuzz_comm::release(s);
  return 0;
}
