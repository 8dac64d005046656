#include "cdrasrv_config.h"

#include <cstdlib>
#include <cstring>

#include "cdra_records.h"

using namespace cdra;

namespace {

// Record: key byte, 3 reserved, 32-bit length (= data + 10), data, 2 reserved.
constexpr uint32_t kOverhead = 10;
constexpr uint32_t kMaxData = 1u << 24;  // a configuration value is small

bool soundConfig(const unsigned char*, uint32_t) { return true; }

int16_t compareConfig(const RecordKind*, const void* a, const void* b) {
  unsigned x = *static_cast<const unsigned char*>(a), y = *static_cast<const unsigned char*>(b);
  return static_cast<int16_t>(x < y ? -1 : (x > y ? 1 : 0));
}

uint16_t printConfig(const void* record, uint8_t atCursor, uint32_t index) {
  unsigned long key = *static_cast<const unsigned char*>(record);
  printEntryLine(index, atCursor, key, key);
  freeRecord(const_cast<void*>(record));
  return 0;
}

// The file's user data: one per process is enough, as the service and its
// callers use the configuration from one thread.
RecordKind configKind{CDRASRV_CFG_KIND, 1, 4, kOverhead, soundConfig, compareConfig,
                      printConfig, true, nullptr};

uint32_t lockWord = 0;

}  // namespace

extern "C" {

uint16_t CDRASRV_CfgHndlr_Open(VRecStorHandle** handle, const char* path, uint8_t mode) {
  if (handle == nullptr || path == nullptr) return 1;
  uint16_t rc = openRecordFile(handle, path, &configKind, mode);
  if (rc == 0) return 0;
  if (rc == VRECSTOR_CANNOT_OPEN && mode != VRECSTOR_CREATE) return 2;
  if (rc == VRECSTOR_NO_MEMORY) return 8;
  return 1;
}

uint16_t CDRASRV_CfgHndlr_Close(VRecStorHandle** handle) {
  return VRecStor_Close(handle) == 0 ? 0 : 3;
}

uint16_t CDRASRV_CfgHndlr_Get(VRecStorHandle* handle, uint8_t key, uint32_t room, void* buffer,
                              uint32_t* dataLength) {
  if (handle == nullptr) return 4;
  void* record = nullptr;
  uint16_t rc = VRecStor_Search(handle, &key, &record);
  if (rc == VRECSTOR_NOT_FOUND) return 5;
  if (rc != 0) return 4;
  uint32_t length = recordLength(configKind, record) - kOverhead;
  if (dataLength) *dataLength = length;
  uint32_t n = length < room ? length : room;
  if (n > 0 && buffer != nullptr)
    std::memcpy(buffer, static_cast<unsigned char*>(record) + 8, n);
  freeRecord(record);
  return length > room ? 6 : 0;
}

uint16_t CDRASRV_CfgHndlr_Put(VRecStorHandle* handle, uint8_t key, uint32_t dataLength,
                              const void* data) {
  if (handle == nullptr || (data == nullptr && dataLength > 0) || dataLength > kMaxData) return 4;
  SysLockRequest(lockWord);
  auto* record = static_cast<unsigned char*>(std::calloc(1, dataLength + kOverhead));
  if (record == nullptr) {
    SysLockRelease(lockWord);
    return 8;
  }
  record[0] = key;
  bytes::wr32(record + 4, dataLength + kOverhead);
  if (dataLength > 0) std::memcpy(record + 8, data, dataLength);
  uint16_t rc = VRecStor_Insert(handle, record);
  if (rc == VRECSTOR_DUPLICATE) {
    void* old = nullptr;
    rc = VRecStor_Search(handle, &key, &old);
    freeRecord(old);
    if (rc == 0) rc = VRecStor_Delete(handle);
    if (rc == 0) rc = VRecStor_Insert(handle, record);
  }
  std::free(record);
  SysLockRelease(lockWord);
  if (rc == VRECSTOR_NO_MEMORY) return 8;
  return rc == 0 ? 0 : 4;
}

uint16_t CDRASRV_CfgHndlr_Delete(VRecStorHandle* handle, uint8_t key) {
  if (handle == nullptr) return 4;
  SysLockRequest(lockWord);
  void* record = nullptr;
  uint16_t rc = VRecStor_Search(handle, &key, &record);
  freeRecord(record);
  if (rc == 0) rc = VRecStor_Delete(handle);
  SysLockRelease(lockWord);
  if (rc == VRECSTOR_NOT_FOUND) return 5;
  return rc == 0 ? 0 : 4;
}

}  // extern "C"
