// What the files of the conversion service share: records kept as one heap block
// whose bytes are exactly the stored bytes (a 32-bit length field inside), the
// VRECSTOR callbacks that read and write them, and the update discipline of the
// resource files (work copy under an exclusive lock file).
#pragma once

#include <cstdint>
#include <string>

#include "VRECSTOR.h"
#include "bytes.h"
#include "sysfile.h"

namespace cdra {

inline uint32_t align16(uint32_t v) { return (v + 15u) & ~15u; }

// One kind of record file. The VRECSTOR user data of such a file points at it.
struct RecordKind {
  uint32_t kindTag;
  uint32_t keyLength;
  uint32_t lengthOffset;  // where the record keeps its 32-bit length
  uint32_t minLength;     // shortest sound record
  // Checks the structure of a record read from disk (length already >= minLength).
  bool (*sound)(const unsigned char* record, uint32_t length);
  int16_t (*compare)(const RecordKind* kind, const void* a, const void* b);
  uint16_t (*print)(const void* record, uint8_t atCursor, uint32_t index);
  bool fullKey;  // read by compare functions that can ignore part of the key
  // The block most recently lent to VRECSTOR as a record or as bytes to store:
  // releasing it does nothing, releasing any other buffer frees it.
  void* lent;
};

// Code a from-buffer callback gives for a record whose structure is unsound.
inline constexpr uint16_t kUnsoundRecord = 11;

uint32_t recordLength(const RecordKind& kind, const void* record);

uint16_t openRecordFile(VRecStorHandle** handle, const std::string& path, RecordKind* kind,
                        uint8_t mode);

// A record (malloc'd) made of a copy of `length` bytes.
unsigned char* copyRecord(const void* bytes, uint32_t length);
void freeRecord(void* record);

// Prints "Entry-Index: %11lu %s Key: %11lu %9.9lX" as the resource files do.
void printEntryLine(uint32_t index, uint8_t atCursor, unsigned long key1, unsigned long key2);

// Copies every record of `source` into a newly created `copy` (both of `kind`).
// Codes: source open failure mapped (1 and 8 kept, else 7); copy open failure 6
// (1 and 8 kept); read 11; insert 12; closing the copy 6, the source 9. After a
// read or insert failure the copy is deleted.
uint16_t copyRecordFile(const std::string& source, const std::string& copy, RecordKind* kind);

// Maps a VRECSTOR open failure: 1 and 8 stay, anything else becomes `other`.
inline uint16_t mapOpenFailure(uint16_t rc, uint16_t other) {
  return rc == 1 || rc == 8 ? rc : other;
}

// The update lock file B.l, held exclusively from Open to Close of an update.
uint16_t takeLockFile(const std::string& path, SysFileHandle* handle);  // 0 or 6
uint16_t dropLockFile(const std::string& path, SysFileHandle* handle);  // 0 or 9

// Puts a work copy in place of a file: the old file goes (absent counts as gone)
// and the copy takes its name. 0 or 9.
uint16_t replaceFile(const std::string& work, const std::string& target);

// Copies a text into a caller's buffer of `room` bytes: 13 when it does not fit
// (the buffer then holds as much as fits, NUL-terminated).
uint16_t copyText(const char* text, char* buffer, uint32_t room);

}  // namespace cdra
