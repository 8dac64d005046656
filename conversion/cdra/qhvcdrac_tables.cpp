// Loaders and droppers of the conversion table files. A table is read in three
// reads (header, descriptor, data); every row offset the file gives is checked
// against the data read, so a damaged file is refused instead of giving rows that
// point outside the table.
#include <cstring>

#include "bytes.h"
#include "cdra_feedback.h"
#include "qhvcdrac.h"
#include "sysfile.h"

namespace {

using namespace cdra;

// The file: a header, the descriptor of its type, the data. Offsets in the
// descriptor count from its start.
constexpr uint32_t kHeaderBytes = sizeof(SingleByteTable::header);
constexpr uint32_t kDataSizeAt = 0;  // u32, every type
// Type 2: a u32 indicator flag, then a row entry per first byte.
constexpr uint32_t kDoubleIndicatorFlagAt = 8;
constexpr uint32_t kDoubleRowsAt = 12;
// Type 2A: the single-byte and double-byte indicator flags (a byte each), the
// length pair of every byte value, then a row entry per byte value.
constexpr uint32_t kMixedSingleFlagAt = 8;
constexpr uint32_t kMixedDoubleFlagAt = 9;
constexpr uint32_t kMixedLengthsAt = 10;
constexpr uint32_t kMixedRowsAt = 524;
constexpr uint32_t kSingleDescriptorBytes = 20;
constexpr uint32_t kDoubleDescriptorBytes = 2072;
constexpr uint32_t kMixedDescriptorBytes = 2584;
// A row entry: the i32 offsets of a conversion row and of an indicator row.
constexpr uint32_t kRowEntryBytes = 8;
constexpr uint32_t kIndicatorEntryAt = 4;
// A conversion row holds 256 two-byte codes; the single-byte table and every
// indicator table or row 256 bytes.
constexpr uint32_t kCodeRowBytes = 512;
constexpr uint32_t kByteRowBytes = 256;

// A pointer into the data for an offset the file gives, or none for a negative
// one; false when the `need` bytes from there do not lie inside the data.
bool rowAt(uint8_t* data, uint32_t size, int32_t offset, uint32_t need, const uint8_t** out) {
  *out = nullptr;
  if (offset < 0) return true;
  if (static_cast<uint64_t>(offset) + need > size) return false;
  *out = data + offset;
  return true;
}

enum class Kind { Single1, Single1U, Double, Mixed };

struct KindInfo {
  uint8_t typeByte;
  uint32_t descriptorSize;
  size_t objectSize;
};

KindInfo infoOf(Kind k) {
  switch (k) {
    case Kind::Single1: return {CDRA_TABLE_TYPE_1, kSingleDescriptorBytes, sizeof(SingleByteTable)};
    case Kind::Single1U:
      return {CDRA_TABLE_TYPE_1U, kSingleDescriptorBytes, sizeof(SingleByteTable)};
    case Kind::Double: return {CDRA_TABLE_TYPE_2, kDoubleDescriptorBytes, sizeof(DoubleByteTable)};
    case Kind::Mixed: return {CDRA_TABLE_TYPE_2A, kMixedDescriptorBytes, sizeof(MixedByteTable)};
  }
  return {0, 0, 0};
}

// The three table objects share their head (header, lock) and keep allocate,
// free, data and size at different places; these reach them by kind.
struct Tail {
  CdraAllocateFn* allocate;
  CdraFreeFn* release;
  uint8_t** data;
  uint32_t* dataSize;
};

Tail tailOf(Kind k, void* object) {
  switch (k) {
    case Kind::Single1:
    case Kind::Single1U: {
      auto* t = static_cast<SingleByteTable*>(object);
      return {&t->allocate, &t->release, &t->data, &t->dataSize};
    }
    case Kind::Double: {
      auto* t = static_cast<DoubleByteTable*>(object);
      return {&t->allocate, &t->release, &t->data, &t->dataSize};
    }
    case Kind::Mixed: {
      auto* t = static_cast<MixedByteTable*>(object);
      return {&t->allocate, &t->release, &t->data, &t->dataSize};
    }
  }
  return {};
}

// Builds the pointers of a loaded table; false when the file's offsets or sizes
// do not fit its data.
bool buildPointers(Kind k, void* object, const uint8_t* descriptor, uint8_t* data,
                   uint32_t size) {
  switch (k) {
    case Kind::Single1: {
      auto* t = static_cast<SingleByteTable*>(object);
      t->table = data;
      t->indicators = size == 2 * kByteRowBytes ? data + kByteRowBytes : nullptr;
      return true;
    }
    case Kind::Single1U: {
      auto* t = static_cast<SingleByteTable*>(object);
      t->table = data;
      t->indicators = nullptr;
      return true;
    }
    case Kind::Double: {
      auto* t = static_cast<DoubleByteTable*>(object);
      t->indicatorFlag = bytes::rd32(descriptor + kDoubleIndicatorFlagAt) == 1 ? 1 : 0;
      for (int f = 0; f < 256; ++f) {
        const uint8_t* entry = descriptor + kDoubleRowsAt + kRowEntryBytes * f;
        if (!rowAt(data, size, bytes::rdi32(entry), kCodeRowBytes, &t->rows[f].row) ||
            !rowAt(data, size, bytes::rdi32(entry + kIndicatorEntryAt), kByteRowBytes,
                   &t->rows[f].indicators))
          return false;
      }
      return true;
    }
    case Kind::Mixed: {
      auto* t = static_cast<MixedByteTable*>(object);
      t->singleIndicatorFlag = descriptor[kMixedSingleFlagAt] == 1 ? 1 : 0;
      t->doubleIndicatorFlag = descriptor[kMixedDoubleFlagAt] == 1 ? 1 : 0;
      const uint8_t* lengths = descriptor + kMixedLengthsAt;
      for (int b = 0; b < 256; ++b) {
        MixedByteEntry& e = t->entries[b];
        e.length1 = lengths[2 * b];
        e.length2 = lengths[2 * b + 1];
        const uint8_t* entry = descriptor + kMixedRowsAt + kRowEntryBytes * b;
        uint32_t rowSize = e.length1 == 2 ? kCodeRowBytes : kByteRowBytes;
        if (!rowAt(data, size, bytes::rdi32(entry), rowSize, &e.row) ||
            !rowAt(data, size, bytes::rdi32(entry + kIndicatorEntryAt), kByteRowBytes, &e.indicators))
          return false;
      }
      return true;
    }
  }
  return false;
}

bool sizeAllowed(Kind k, uint32_t size) {
  switch (k) {
    case Kind::Single1: return size == kByteRowBytes || size == 2 * kByteRowBytes;
    case Kind::Single1U: return size == kCodeRowBytes || size == 2 * kCodeRowBytes;
    default: return size != 0;
  }
}

uint16_t loadTable(Kind k, void** out, const char* path, CdraAllocateFn allocate,
                   CdraFreeFn release, FeedBack* fb) {
  clearFb(fb);
  if (out != nullptr) *out = nullptr;
  if (out == nullptr || path == nullptr || allocate == nullptr || release == nullptr) {
    setFb(fb, kCannotSetUp);
    return 1;
  }
  const KindInfo info = infoOf(k);
  void* object = allocate(static_cast<uint32_t>(info.objectSize));
  if (object == nullptr) {
    setFb(fb, kCannotSetUp);
    return 1;
  }
  std::memset(object, 0, info.objectSize);
  uint32_t* lock = cdraTableLock(object);
  if (SysLockCreate(lock) != 0) {
    release(object);
    setFb(fb, kLockCreateFailed);
    return 1;
  }
  Tail tail = tailOf(k, object);
  SysFileHandle file = kSysFileInvalid;
  FbCode code = kOk;
  uint8_t descriptor[kMixedDescriptorBytes];
  uint32_t fileSize = 0, size = 0;
  auto fail = [&](FbCode failure) { code = failure; };
  if (SysFileOpenRead(&file, path) != 0) {
    fail(kCannotLoadTable);
  } else if (SysFileRead(file, object, kHeaderBytes) != 0) {
    fail(kBadTableFile);
  } else if (static_cast<uint8_t*>(object)[0] != info.typeByte) {
    fail(kWrongTableType);
  } else {
    *tail.allocate = allocate;
    *tail.release = release;
    if (SysFileRead(file, descriptor, info.descriptorSize) != 0 ||
        !sizeAllowed(k, size = bytes::rd32(descriptor + kDataSizeAt)) ||
        SysFileSize(file, &fileSize) != 0 ||
        uint64_t(size) + kHeaderBytes + info.descriptorSize > fileSize) {
      // A size that the file cannot hold is refused before anything is allocated.
      fail(kBadTableFile);
    } else if ((*tail.data = static_cast<uint8_t*>(allocate(size))) == nullptr) {
      fail(kCannotSetUp);
    } else if (SysFileRead(file, *tail.data, size) != 0 ||
               !buildPointers(k, object, descriptor, *tail.data, size)) {
      fail(kBadTableFile);
    } else {
      *tail.dataSize = size;
    }
  }
  if (file != kSysFileInvalid && SysFileClose(file) != 0 && code.status == kStatusOk)
    fail(kCannotSetUp);
  if (code.status == kStatusOk && SysLockRelease(*lock) != 0) fail(kLockFailed);
  if (code.status != kStatusOk) {
    if (code.status != kStatusService) SysLockDestroy(*lock);
    if (*tail.data != nullptr) release(*tail.data);
    release(object);
    setFb(fb, code);
    return 1;
  }
  *out = object;
  return 0;
}

uint16_t dropTable(Kind k, void** handle, FeedBack* fb) {
  clearFb(fb);
  if (handle == nullptr || *handle == nullptr) {
    setFb(fb, kBadState);
    return 1;
  }
  void* object = *handle;
  uint32_t* lock = cdraTableLock(object);
  if (SysLockRequest(*lock) != 0) {
    setFb(fb, kLockFailed);
    return 1;
  }
  if (static_cast<uint8_t*>(object)[0] != infoOf(k).typeByte) {
    SysLockRelease(*lock);
    setFb(fb, kBadTableFile);
    return 1;
  }
  Tail tail = tailOf(k, object);
  CdraFreeFn release = *tail.release;
  if (*tail.data == nullptr) {
    setFb(fb, kBadTableFile);
  } else {
    release(*tail.data);
    *tail.data = nullptr;
  }
  *handle = nullptr;
  if (SysLockDestroy(*lock) != 0) setFb(fb, kLockFailed);
  release(object);
  return fb != nullptr && fb->status != kStatusOk ? 1 : 0;
}

}  // namespace

extern "C" {

uint16_t CDRASRVH_LOADTABLE_TYPE_1(void** table, const char* path, CdraAllocateFn allocate,
                                   CdraFreeFn release, FeedBack* fb) {
  return loadTable(Kind::Single1, table, path, allocate, release, fb);
}
uint16_t CDRASRVH_LOADTABLE_TYPE_1U(void** table, const char* path, CdraAllocateFn allocate,
                                    CdraFreeFn release, FeedBack* fb) {
  return loadTable(Kind::Single1U, table, path, allocate, release, fb);
}
uint16_t CDRASRVH_LOADTABLE_TYPE_2(void** table, const char* path, CdraAllocateFn allocate,
                                   CdraFreeFn release, FeedBack* fb) {
  return loadTable(Kind::Double, table, path, allocate, release, fb);
}
uint16_t CDRASRVH_LOADTABLE_TYPE_2A(void** table, const char* path, CdraAllocateFn allocate,
                                    CdraFreeFn release, FeedBack* fb) {
  return loadTable(Kind::Mixed, table, path, allocate, release, fb);
}
uint16_t CDRASRVH_DROPTABLE_TYPE_1(void** table, FeedBack* fb) {
  return dropTable(Kind::Single1, table, fb);
}
uint16_t CDRASRVH_DROPTABLE_TYPE_1U(void** table, FeedBack* fb) {
  return dropTable(Kind::Single1U, table, fb);
}
uint16_t CDRASRVH_DROPTABLE_TYPE_2(void** table, FeedBack* fb) {
  return dropTable(Kind::Double, table, fb);
}
uint16_t CDRASRVH_DROPTABLE_TYPE_2A(void** table, FeedBack* fb) {
  return dropTable(Kind::Mixed, table, fb);
}

}  // extern "C"
