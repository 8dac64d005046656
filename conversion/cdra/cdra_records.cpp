#include "cdra_records.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace cdra {

namespace {

RecordKind* kindOf(void* userData) { return static_cast<RecordKind*>(userData); }

uint16_t allocBuffer(void*, uint32_t length, void** buffer) {
  *buffer = std::malloc(length ? length : 1);
  return *buffer ? 0 : 1;
}

uint16_t fromBuffer(void* userData, uint32_t length, void* buffer, void** record) {
  RecordKind* kind = kindOf(userData);
  auto* bytes = static_cast<unsigned char*>(buffer);
  if (length < kind->minLength || !kind->sound(bytes, length)) return kUnsoundRecord;
  // The stored length field may disagree with what was read; what was read holds.
  bytes::wr32(bytes + kind->lengthOffset, length);
  kind->lent = buffer;
  *record = buffer;
  return 0;
}

uint16_t toBuffer(void* userData, uint32_t* length, const void* record, void** buffer) {
  RecordKind* kind = kindOf(userData);
  *length = recordLength(*kind, record);
  *buffer = const_cast<void*>(record);
  kind->lent = *buffer;
  return 0;
}

uint16_t releaseBuffer(void* userData, void* buffer) {
  RecordKind* kind = kindOf(userData);
  if (buffer == kind->lent) kind->lent = nullptr;
  else std::free(buffer);
  return 0;
}

int16_t compare(void* userData, const void* a, const void* b) {
  RecordKind* kind = kindOf(userData);
  return kind->compare(kind, a, b);
}

const void* keyOf(void*, const void* record, VRecStorHandle*) { return record; }

}  // namespace

uint32_t recordLength(const RecordKind& kind, const void* record) {
  return bytes::rd32(static_cast<const unsigned char*>(record) + kind.lengthOffset);
}

uint16_t openRecordFile(VRecStorHandle** handle, const std::string& path, RecordKind* kind,
                        uint8_t mode) {
  return VRecStor_Open(handle, path.c_str(), kind, allocBuffer, fromBuffer, toBuffer,
                       releaseBuffer, compare, keyOf, kind->print, kind->keyLength,
                       kind->kindTag, mode);
}

unsigned char* copyRecord(const void* bytes, uint32_t length) {
  auto* r = static_cast<unsigned char*>(std::malloc(length ? length : 1));
  if (r != nullptr && length > 0) std::memcpy(r, bytes, length);
  return r;
}

void freeRecord(void* record) { std::free(record); }

void printEntryLine(uint32_t index, uint8_t atCursor, unsigned long key1, unsigned long key2) {
  std::printf("Entry-Index: %11lu %s Key: %11lu %9.9lX\n", static_cast<unsigned long>(index),
              atCursor ? "Cursor" : "      ", key1, key2);
}

uint16_t copyRecordFile(const std::string& source, const std::string& copy, RecordKind* kind) {
  VRecStorHandle* in = nullptr;
  VRecStorHandle* out = nullptr;
  uint16_t rc = openRecordFile(&in, source, kind, VRECSTOR_READ);
  if (rc != 0) return mapOpenFailure(rc, 7);
  rc = openRecordFile(&out, copy, kind, VRECSTOR_CREATE);
  if (rc != 0) {
    VRecStor_Close(&in);
    return mapOpenFailure(rc, 6);
  }
  uint16_t result = 0;
  for (;;) {
    void* record = nullptr;
    rc = VRecStor_Next(in, &record);
    if (rc == VRECSTOR_NOT_FOUND) break;
    if (rc != 0) {
      result = rc == 1 ? 1 : 11;
      break;
    }
    rc = VRecStor_Insert(out, record);
    freeRecord(record);
    if (rc != 0) {
      result = rc == 1 ? 1 : 12;
      break;
    }
  }
  uint16_t closeCopy = VRecStor_Close(&out);
  uint16_t closeSource = VRecStor_Close(&in);
  if (result != 0) {
    SysFileDelete(copy.c_str());
    return result;
  }
  if (closeCopy != 0) {
    SysFileDelete(copy.c_str());
    return 6;
  }
  if (closeSource != 0) return 9;
  return 0;
}

uint16_t takeLockFile(const std::string& path, SysFileHandle* handle) {
  return SysFileOpenCreate(handle, path.c_str()) == 0 ? 0 : 6;
}

uint16_t dropLockFile(const std::string& path, SysFileHandle* handle) {
  // Deleted while still held, so no second updater can lock the old file.
  uint16_t rc = SysFileDelete(path.c_str());
  if (SysFileClose(*handle) != 0) rc = 9;
  *handle = kSysFileInvalid;
  return rc == 0 ? 0 : 9;
}

uint16_t replaceFile(const std::string& work, const std::string& target) {
  char from[1024], to[1024];
  SysResolvePath(work.c_str(), from, sizeof from);
  SysResolvePath(target.c_str(), to, sizeof to);
  // rename replaces the old file in one step, so readers never see it missing.
  return std::rename(from, to) == 0 ? 0 : 9;
}

uint16_t copyText(const char* text, char* buffer, uint32_t room) {
  if (buffer == nullptr || room == 0) return 13;
  size_t n = std::strlen(text);
  if (n < room) {
    std::memcpy(buffer, text, n + 1);
    return 0;
  }
  std::memcpy(buffer, text, room - 1);
  buffer[room - 1] = '\0';
  return 13;
}

}  // namespace cdra
