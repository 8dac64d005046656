// Stand-in of the storage library's per-thread support: one key, created when
// the library loads, and an initialiser that marks an area as set up.
#include "qjbsvshr.h"

#include <cstring>

namespace {
pthread_key_t gKey;
const bool gKeyMade = pthread_key_create(&gKey, nullptr) == 0;
}  // namespace

extern "C" {
pthread_key_t* pGTlsIndex = gKeyMade ? &gKey : nullptr;

void InitNonZeroTLS(void* area) {
  if (!area) return;
  std::memset(area, 0, QJB_TLS_AREA_SIZE);
  std::memcpy(area, "QJBTLS", 6);
}
}
