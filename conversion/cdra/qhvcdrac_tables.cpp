// Loaders and droppers of the conversion table files. A table is read in three
// reads (header, descriptor, data); every row offset the file gives is checked
// against the data read, so a damaged file is refused instead of giving rows that
// point outside the table.
#include <cstring>

#include "bytes.h"
#include "qhvcdrac.h"
#include "sysfile.h"

namespace {

void setFeedBack(FeedBack* fb, uint16_t status, uint16_t reason) {
  if (fb == nullptr) return;
  fb->status = status;
  fb->reason = reason;
}

void clearFeedBack(FeedBack* fb) {
  if (fb != nullptr) std::memset(fb, 0, sizeof *fb);
}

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
    case Kind::Single1: return {CDRA_TABLE_TYPE_1, 20, sizeof(SingleByteTable)};
    case Kind::Single1U: return {CDRA_TABLE_TYPE_1U, 20, sizeof(SingleByteTable)};
    case Kind::Double: return {CDRA_TABLE_TYPE_2, 2072, sizeof(DoubleByteTable)};
    case Kind::Mixed: return {CDRA_TABLE_TYPE_2A, 2584, sizeof(MixedByteTable)};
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
      t->indicators = size == 512 ? data + 256 : nullptr;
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
      t->indicatorFlag = bytes::rd32(descriptor + 8) == 1 ? 1 : 0;
      const uint8_t* entries = descriptor + 12;
      for (int f = 0; f < 256; ++f) {
        if (!rowAt(data, size, bytes::rdi32(entries + 8 * f), 512, &t->rows[f].row) ||
            !rowAt(data, size, bytes::rdi32(entries + 8 * f + 4), 256, &t->rows[f].indicators))
          return false;
      }
      return true;
    }
    case Kind::Mixed: {
      auto* t = static_cast<MixedByteTable*>(object);
      t->singleIndicatorFlag = descriptor[8] == 1 ? 1 : 0;
      t->doubleIndicatorFlag = descriptor[9] == 1 ? 1 : 0;
      const uint8_t* lengths = descriptor + 10;
      const uint8_t* entries = descriptor + 524;
      for (int b = 0; b < 256; ++b) {
        MixedByteEntry& e = t->entries[b];
        e.length1 = lengths[2 * b];
        e.length2 = lengths[2 * b + 1];
        // A double-byte row holds 256 two-byte codes; the single-byte table and
        // every indicator table or row 256 bytes.
        uint32_t rowSize = e.length1 == 2 ? 512 : 256;
        if (!rowAt(data, size, bytes::rdi32(entries + 8 * b), rowSize, &e.row) ||
            !rowAt(data, size, bytes::rdi32(entries + 8 * b + 4), 256, &e.indicators))
          return false;
      }
      return true;
    }
  }
  return false;
}

bool sizeAllowed(Kind k, uint32_t size) {
  switch (k) {
    case Kind::Single1: return size == 256 || size == 512;
    case Kind::Single1U: return size == 512 || size == 1024;
    default: return size != 0;
  }
}

uint16_t loadTable(Kind k, void** out, const char* path, CdraAllocateFn allocate,
                   CdraFreeFn release, FeedBack* fb) {
  clearFeedBack(fb);
  if (out != nullptr) *out = nullptr;
  if (out == nullptr || path == nullptr || allocate == nullptr || release == nullptr) {
    setFeedBack(fb, 6, 7);
    return 1;
  }
  const KindInfo info = infoOf(k);
  void* object = allocate(static_cast<uint32_t>(info.objectSize));
  if (object == nullptr) {
    setFeedBack(fb, 6, 7);
    return 1;
  }
  std::memset(object, 0, info.objectSize);
  auto* lock = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(object) + 20);
  if (SysLockCreate(lock) != 0) {
    release(object);
    setFeedBack(fb, 2048, 2);
    return 1;
  }
  Tail tail = tailOf(k, object);
  SysFileHandle file = kSysFileInvalid;
  uint16_t status = 0, reason = 0;
  uint8_t descriptor[2584];
  uint32_t fileSize = 0, size = 0;
  auto fail = [&](uint16_t s, uint16_t r) {
    status = s;
    reason = r;
  };
  if (SysFileOpenRead(&file, path) != 0) {
    fail(6, 4);
  } else if (SysFileRead(file, object, 20) != 0) {
    fail(7, 2);
  } else if (static_cast<uint8_t*>(object)[0] != info.typeByte) {
    fail(7, 3);
  } else {
    *tail.allocate = allocate;
    *tail.release = release;
    if (SysFileRead(file, descriptor, info.descriptorSize) != 0 ||
        !sizeAllowed(k, size = bytes::rd32(descriptor)) || SysFileSize(file, &fileSize) != 0 ||
        uint64_t(size) + 20 + info.descriptorSize > fileSize) {
      // A size that the file cannot hold is refused before anything is allocated.
      fail(7, 2);
    } else if ((*tail.data = static_cast<uint8_t*>(allocate(size))) == nullptr) {
      fail(6, 7);
    } else if (SysFileRead(file, *tail.data, size) != 0 ||
               !buildPointers(k, object, descriptor, *tail.data, size)) {
      fail(7, 2);
    } else {
      *tail.dataSize = size;
    }
  }
  if (file != kSysFileInvalid && SysFileClose(file) != 0 && status == 0) fail(6, 7);
  if (status == 0 && SysLockRelease(*lock) != 0) fail(2048, 1);
  if (status != 0) {
    if (status != 2048) SysLockDestroy(*lock);
    if (*tail.data != nullptr) release(*tail.data);
    release(object);
    setFeedBack(fb, status, reason);
    return 1;
  }
  *out = object;
  return 0;
}

uint16_t dropTable(Kind k, void** handle, FeedBack* fb) {
  clearFeedBack(fb);
  if (handle == nullptr || *handle == nullptr) {
    setFeedBack(fb, 6, 6);
    return 1;
  }
  void* object = *handle;
  auto* lock = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(object) + 20);
  if (SysLockRequest(*lock) != 0) {
    setFeedBack(fb, 2048, 1);
    return 1;
  }
  if (static_cast<uint8_t*>(object)[0] != infoOf(k).typeByte) {
    SysLockRelease(*lock);
    setFeedBack(fb, 7, 2);
    return 1;
  }
  Tail tail = tailOf(k, object);
  CdraFreeFn release = *tail.release;
  if (*tail.data == nullptr) {
    setFeedBack(fb, 7, 2);
  } else {
    release(*tail.data);
    *tail.data = nullptr;
  }
  *handle = nullptr;
  if (SysLockDestroy(*lock) != 0) setFeedBack(fb, 2048, 1);
  release(object);
  return fb != nullptr && fb->status != 0 ? 1 : 0;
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
