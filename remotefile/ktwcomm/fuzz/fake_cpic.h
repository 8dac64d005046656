// An in-process CPI-C partner for the fuzz targets: the calls defined here
// take the place of the stand-in library's, and every receive hands out the
// next bytes of the reply stream the target set up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "wcpic32.h"

namespace fake_cpic {

// The bytes are borrowed, not copied, so the fuzz input must stay alive until the last receive.
// The position never passes the size.
struct Stream {
  const unsigned char* data = nullptr;
  std::size_t size = 0;
  std::size_t at = 0;
  std::size_t chunk = 64;  // most bytes one receive hands out
};

inline Stream& stream() {
  static Stream s;
  return s;
}

// Starts a new stream from its first byte. A chunk of 0 becomes 1, since otherwise receives would
// hand out nothing and never reach the end of the stream.
inline void feed(const unsigned char* data, std::size_t size, std::size_t chunk) {
  stream() = Stream{data, size, 0, chunk == 0 ? 1 : chunk};
}

}  // namespace fake_cpic

extern "C" {
int WinCPICStartup(uint16_t version, WCPICDATA* data) {
  std::memset(data, 0, sizeof *data);
  data->wVersion = version;
  // This text makes AllocateConversation choose kSna, so a fuzz run takes the path with a blank
  // destination and cmstpn, not the one with side information.
  std::memcpy(data->szDescription, "QBX_SNA", 7);
  return 0;
}
int WinCPICCleanup(void) { return 0; }
void xcmssi(const unsigned char*, const unsigned char*, const CM_INT32*, CM_INT32* rc) { *rc = 0; }
void cminit(unsigned char* id, const unsigned char*, CM_INT32* rc) {
  std::memset(id, 0, WCPIC_CONVERSATION_ID_LENGTH);
  id[3] = 1;
  *rc = 0;
}
// These setters share one signature and accept everything, so no failure during set-up comes from
// them.
#define FAKE_SETTER(fn) \
  void fn(const unsigned char*, const unsigned char*, const CM_INT32*, CM_INT32* rc) { *rc = 0; }
FAKE_SETTER(cmspln)
FAKE_SETTER(cmsmn)
FAKE_SETTER(cmstpn)
FAKE_SETTER(cmscsu)
FAKE_SETTER(cmscsp)
#undef FAKE_SETTER
#define FAKE_NUMBER(fn) \
  void fn(const unsigned char*, const CM_INT32*, CM_INT32* rc) { *rc = 0; }
FAKE_NUMBER(cmscst)
FAKE_NUMBER(cmsct)
FAKE_NUMBER(cmsf)
FAKE_NUMBER(cmsdt)
#undef FAKE_NUMBER
void cmallc(const unsigned char*, CM_INT32* rc) { *rc = 0; }
void cmsend(const unsigned char*, const unsigned char*, const CM_INT32*, CM_INT32* rts,
            CM_INT32* rc) {
  *rts = 0;
  *rc = 0;
}
void cmserr(const unsigned char*, CM_INT32* rts, CM_INT32* rc) {
  *rts = 0;
  *rc = 0;
}
void cmrcv(const unsigned char*, unsigned char* buffer, const CM_INT32* requested,
           CM_INT32* dataReceived, CM_INT32* receivedLength, CM_INT32* statusReceived,
           CM_INT32* rts, CM_INT32* rc) {
  // The count is the least of what is left, the chunk and the requested length. With 100 bytes and
  // a chunk of 64, receives give 64 and then 36, and only the second reports status 1. An
  // exhausted stream gives no data but still status 1.
  fake_cpic::Stream& s = fake_cpic::stream();
  std::size_t left = s.size - s.at;
  std::size_t n = left < s.chunk ? left : s.chunk;
  if (n > static_cast<std::size_t>(*requested)) n = static_cast<std::size_t>(*requested);
  // An empty stream may have a null data pointer, which must not go to memcpy even with length 0.
  if (n != 0) std::memcpy(buffer, s.data + s.at, n);
  s.at += n;
  *dataReceived = n != 0 ? 1 : 0;
  *receivedLength = static_cast<CM_INT32>(n);
  *statusReceived = s.at == s.size ? 1 : 0;
  *rts = 0;
  *rc = 0;
}
void cmdeal(const unsigned char*, CM_INT32* rc) { *rc = 0; }
}
