/*
 * Keeps keyed records of varying length in one file: a header, the record data, then a directory
 * of offset, length and key in ascending key order. Lookups find a directory entry and turn its
 * bytes into a record through the caller's callbacks. Read mode pages the directory through a
 * window and caches the entries it found; update mode holds the whole directory in memory, so
 * there held equals entries. New data is written over the directory on disk and marks the handle
 * dirty, and Flush or Close writes the directory back behind it, so a changed handle must be
 * closed.
 */
#include <cstdlib>
#include <cstring>

#include "bytes.h"
#include "vrecstor_internal.h"

namespace {

// Entries of room added when the directory buffer is full, until VRecStor_ChangeDirBufferIncr sets
// another step.
constexpr uint32_t kInitialGrowth = 1000;
// One below the largest 32-bit value, so that entries + 1 in VRecStor_Insert cannot wrap to 0.
constexpr uint32_t kMaxEntries = 0xFFFFFFFEu;

// Holds the handle's lock for one scope, so that early returns release it too. It reads the
// handle, so callers test for null first. The caller's callbacks run inside this scope as well.
struct Bracket {
  explicit Bracket(VRecStorHandle* h) : handle(h) { SysLockRequest(h->lock); }
  ~Bracket() { SysLockRelease(handle->lock); }
  VRecStorHandle* handle;
};

// Here i counts from the start of the buffer, not of the directory: directory index n sits at n -
// firstHeld.
unsigned char* heldEntry(VRecStorHandle* h, uint32_t i) {
  return h->directory + static_cast<size_t>(i) * h->entrySize;
}
// Four bytes of offset and four of length come before the key, so a 4-byte key makes a 12-byte
// entry.
const void* entryKey(const unsigned char* e) { return e + 8; }

// Reads the record of one directory entry through the caller's callbacks.
uint16_t readRecord(VRecStorHandle* h, uint32_t offset, uint32_t length, void** record) {
  // A damaged directory entry must not make us read outside the data area.
  if (offset < VRECSTOR_HEADER_SIZE || !bytes::fits(offset, length, h->directoryOffset))
    return VRECSTOR_SHORT_READ;
  if (SysFileSeek(h->file, offset) != 0) return VRECSTOR_READ_FAILED;
  void* buffer = nullptr;
  uint16_t rc = h->allocBuffer(h->userData, length, &buffer);
  if (rc != 0) return rc;
  // From here on each way out gives the buffer back through releaseBuffer, also when the read or
  // the conversion fails.
  rc = SysFileRead(h->file, buffer, length);
  if (rc != 0) {
    h->releaseBuffer(h->userData, buffer);
    return rc;
  }
  rc = h->fromBuffer(h->userData, length, buffer, record);
  if (rc != 0) {
    h->releaseBuffer(h->userData, buffer);
    return rc;
  }
  return h->releaseBuffer(h->userData, buffer);
}

uint16_t readEntryRecord(VRecStorHandle* h, const unsigned char* e, void** record) {
  return readRecord(h, bytes::rd32(e), bytes::rd32(e + 4), record);
}

// Reads as many entries from index start as the buffer holds: with 10000 entries and room for
// 2560, start 7680 gives the last 2320. It is meant for read mode, since in update mode the buffer
// may hold changes that the file does not have yet.
uint16_t loadWindow(VRecStorHandle* h, uint32_t start) {
  if (start >= h->entries) return VRECSTOR_NOT_FOUND;
  ++h->windowLoads;
  uint32_t count = h->entries - start;
  if (count > h->capacity) count = h->capacity;
  h->firstHeld = start;
  // Nothing counts as held until the read succeeds, so a failed read cannot pass off old entries
  // as the new window.
  h->held = 0;
  // Computed in 64 bits, because a 32-bit product could wrap and seek to a wrong place.
  uint64_t pos = h->directoryOffset + uint64_t{start} * h->entrySize;
  if (pos > UINT32_MAX || SysFileSeek(h->file, static_cast<uint32_t>(pos)) != 0)
    return VRECSTOR_READ_FAILED;
  uint16_t rc = SysFileRead(h->file, h->directory, count * h->entrySize);
  if (rc != 0) return rc;
  h->held = count;
  return VRECSTOR_OK;
}

// The comparison with firstHeld must come first: for a smaller i the unsigned difference would
// wrap.
bool windowHolds(const VRecStorHandle* h, uint32_t i) {
  return h->held > 0 && i >= h->firstHeld && i - h->firstHeld < h->held;
}

// The directory entry at index i, loading the window around it in read mode.
uint16_t entryAt(VRecStorHandle* h, uint32_t i, unsigned char** entry) {
  if (i >= h->entries) return VRECSTOR_NOT_FOUND;
  if (!windowHolds(h, i)) {
    // Puts the wanted entry in the middle, so that a walk in either direction stays in memory for
    // a while. With room for 2560, index 5000 loads entries 3720 to 6279. Update mode does not get
    // here, as it holds each valid index.
    uint32_t half = h->capacity / 2;
    uint16_t rc = loadWindow(h, i > half ? i - half : 0);
    if (rc != 0) return rc;
    if (!windowHolds(h, i)) return VRECSTOR_READ_FAILED;
  }
  *entry = heldEntry(h, i - h->firstHeld);
  return VRECSTOR_OK;
}

uint16_t recordAt(VRecStorHandle* h, uint32_t i, void** record) {
  unsigned char* e = nullptr;
  uint16_t rc = entryAt(h, i, &e);
  if (rc != 0) return rc;
  return readEntryRecord(h, e, record);
}

// Binary search over the held entries: true when found; `position` is the entry
// found or the first one whose key sorts after the searched key.
bool searchHeld(VRecStorHandle* h, const void* key, uint32_t* position) {
  // Signed 64-bit bounds let high reach -1, which happens when nothing is held or the key sorts
  // before the first entry.
  int64_t low = 0, high = static_cast<int64_t>(h->held) - 1, insertion = 0;
  while (low <= high) {
    int64_t mid = (low + high) / 2;
    int16_t c = h->compare(h->userData, key, entryKey(heldEntry(h, static_cast<uint32_t>(mid))));
    if (c == 0) {
      *position = static_cast<uint32_t>(mid);
      return true;
    }
    // With keys 1 and 3 and a search for 2, mid 0 sets insertion to 1 and mid 1 sets it to 1
    // again, so a new entry goes between them.
    if (c > 0) {
      low = mid + 1;
      insertion = low;
    } else {
      insertion = mid;
      high = mid - 1;
    }
  }
  *position = static_cast<uint32_t>(insertion);
  return false;
}

// Writes all held entries at directoryOffset and then the header that points to them. The buffer
// must therefore hold the whole directory, which is so in update mode and for a new, empty file.
uint16_t writeDirectoryAndHeader(VRecStorHandle* h) {
  if (SysFileSeek(h->file, h->directoryOffset) != 0) return VRECSTOR_READ_FAILED;
  if (h->held > 0 && SysFileWrite(h->file, h->directory, h->held * h->entrySize) != 0)
    return VRECSTOR_WRITE_FAILED;
  unsigned char header[VRECSTOR_HEADER_SIZE];
  bytes::wr32(header, h->kindTag);
  bytes::wr32(header + 4, h->headerRecordOffset);
  bytes::wr32(header + 8, h->headerRecordLength);
  bytes::wr32(header + 12, h->directoryOffset);
  bytes::wr32(header + 16, h->keyLength);
  bytes::wr32(header + 20, h->entries);
  if (SysFileSeek(h->file, 0) != 0) return VRECSTOR_WRITE_FAILED;
  if (SysFileWrite(h->file, header, sizeof header) != 0) return VRECSTOR_WRITE_FAILED;
  return VRECSTOR_OK;
}

// Checks a run of directory entries: records inside the data area and keys in
// strictly ascending order (`previous` is the last key of the run before, or null).
bool entriesSound(VRecStorHandle* h, const unsigned char* run, uint32_t count,
                  const unsigned char* previous) {
  for (uint32_t i = 0; i < count; ++i) {
    const unsigned char* e = run + static_cast<size_t>(i) * h->entrySize;
    uint32_t offset = bytes::rd32(e), length = bytes::rd32(e + 4);
    if (offset < VRECSTOR_HEADER_SIZE || !bytes::fits(offset, length, h->directoryOffset))
      return false;
    // Equal keys are refused as well as descending ones, since the binary search needs each key
    // once. This calls the caller's compare, so its user data must be ready before VRecStor_Open
    // is called.
    if (previous != nullptr && h->compare(h->userData, entryKey(previous), entryKey(e)) >= 0)
      return false;
    previous = e;
  }
  return true;
}

// Takes the header of an existing file and checks that it describes a file that
// can be read safely; the directory itself is checked by the callers.
uint16_t takeHeader(VRecStorHandle* h, uint32_t kindTag, uint32_t keyLength) {
  unsigned char header[VRECSTOR_HEADER_SIZE];
  if (SysFileSeek(h->file, 0) != 0 || SysFileRead(h->file, header, sizeof header) != 0)
    return VRECSTOR_READ_FAILED;
  uint32_t fileKind = bytes::rd32(header), fileKey = bytes::rd32(header + 16);
  // A zero from the caller accepts any value in the file. The handle's fields are set only after
  // this test.
  if ((kindTag != 0 && kindTag != fileKind) || (keyLength != 0 && keyLength != fileKey))
    return VRECSTOR_MISMATCH;
  h->kindTag = fileKind;
  h->keyLength = fileKey;
  h->headerRecordOffset = bytes::rd32(header + 4);
  h->headerRecordLength = bytes::rd32(header + 8);
  h->directoryOffset = bytes::rd32(header + 12);
  h->entries = bytes::rd32(header + 20);
  uint32_t size = 0;
  if (SysFileSize(h->file, &size) != 0) return VRECSTOR_READ_FAILED;
  // An entry must fit the window, and keys of length 0 cannot tell records apart.
  if (uint64_t{fileKey} + 8 > h->windowBytes || (fileKey == 0 && h->entries > 0))
    return VRECSTOR_BAD_ARGUMENT;
  // The sum was just checked against the window size, so it fits 32 bits and a window has room for
  // at least one entry.
  h->entrySize = fileKey + 8;
  if (h->directoryOffset < VRECSTOR_HEADER_SIZE || h->entries > kMaxEntries)
    return VRECSTOR_BAD_ARGUMENT;
  // The product needs 64 bits: 0x40000000 entries of 12 bytes would wrap to 0 in 32 bits and seem
  // to fit.
  if (!bytes::fits(h->directoryOffset, uint64_t{h->entries} * h->entrySize, size))
    return VRECSTOR_SHORT_READ;
  // The header record lies in the data area, before the directory. A length of 0 means there is
  // none, and its offset is then not looked at.
  if (h->headerRecordLength > 0 &&
      (h->headerRecordOffset < VRECSTOR_HEADER_SIZE ||
       !bytes::fits(h->headerRecordOffset, h->headerRecordLength, h->directoryOffset)))
    return VRECSTOR_BAD_ARGUMENT;
  return VRECSTOR_OK;
}

// Opens for reading with a buffer of one window, which loadWindow refills as needed. On failure
// the file and the buffer stay in the handle for VRecStor_Open to release.
uint16_t openRead(VRecStorHandle* h, const char* path, uint32_t kindTag, uint32_t keyLength) {
  if (SysFileOpenRead(&h->file, path) != 0) return VRECSTOR_CANNOT_OPEN;
  uint16_t rc = takeHeader(h, kindTag, keyLength);
  // Read mode has no code of its own for a directory that runs past the file.
  if (rc == VRECSTOR_SHORT_READ) return VRECSTOR_BAD_ARGUMENT;
  if (rc != 0) return rc;
  h->capacity = h->windowBytes / h->entrySize;
  h->directory = static_cast<unsigned char*>(std::malloc(size_t{h->capacity} * h->entrySize));
  if (h->directory == nullptr) return VRECSTOR_NO_MEMORY;
  // One pass through the directory, a window at a time, so that searches can rely
  // on its order and reads on its extents.
  unsigned char* last = static_cast<unsigned char*>(std::malloc(h->entrySize));
  if (last == nullptr) return VRECSTOR_NO_MEMORY;
  bool haveLast = false;
  for (uint32_t s = 0; s < h->entries; s += h->held) {
    rc = loadWindow(h, s);
    if (rc == 0 && !entriesSound(h, h->directory, h->held, haveLast ? last : nullptr))
      rc = VRECSTOR_BAD_ARGUMENT;
    if (rc != 0) break;
    // The next load overwrites the buffer, so the last entry is copied out to be compared with the
    // first one of the next window.
    std::memcpy(last, heldEntry(h, h->held - 1), h->entrySize);
    haveLast = true;
  }
  std::free(last);
  // The window counts as empty again and the load count starts at 0, so the checking pass leaves
  // no trace in later searches.
  h->held = 0;
  h->firstHeld = 0;
  h->windowLoads = 0;
  return rc;
}

uint16_t openUpdate(VRecStorHandle* h, const char* path, uint32_t kindTag, uint32_t keyLength) {
  if (SysFileOpenUpdate(&h->file, path) != 0) return VRECSTOR_CANNOT_OPEN;
  uint16_t rc = takeHeader(h, kindTag, keyLength);
  if (rc != 0) return rc;
  // Leaves room for a tenth more entries, but at least 10: a file of 3 gets a buffer for 13, a
  // file of 10000 one for 11000.
  uint64_t room = h->entries / 10 > 10 ? h->entries / 10 : 10;
  uint64_t capacity = h->entries + room;
  if (capacity * h->entrySize > SIZE_MAX / 2) return VRECSTOR_NO_MEMORY;
  h->capacity = static_cast<uint32_t>(capacity > UINT32_MAX ? UINT32_MAX : capacity);
  h->directory = static_cast<unsigned char*>(std::malloc(size_t{h->capacity} * h->entrySize));
  if (h->directory == nullptr) return VRECSTOR_NO_MEMORY;
  if (SysFileSeek(h->file, h->directoryOffset) != 0) return VRECSTOR_SHORT_READ;
  if (h->entries > 0) {
    // This 32-bit product cannot wrap, because takeHeader has checked that the directory ends
    // within the file, whose size is a 32-bit number.
    rc = SysFileRead(h->file, h->directory, h->entries * h->entrySize);
    if (rc != 0) return rc;
  }
  h->firstHeld = 0;
  // From here on the buffer is the whole directory, starting at index 0. Insert and Delete keep
  // held and entries equal, and entryAt relies on that.
  h->held = h->entries;
  if (!entriesSound(h, h->directory, h->held, nullptr)) return VRECSTOR_BAD_ARGUMENT;
  return VRECSTOR_OK;
}

uint16_t openCreate(VRecStorHandle* h, const char* path, bool* opened) {
  if (SysFileOpenCreate(&h->file, path) != 0) return VRECSTOR_CANNOT_CREATE;
  *opened = true;
  h->directoryOffset = VRECSTOR_HEADER_SIZE;
  // Nothing is held yet, so this writes the header alone and does not touch the directory buffer,
  // which is allocated below. A file closed without an insert is thus already a complete, empty
  // store.
  if (writeDirectoryAndHeader(h) != 0) return VRECSTOR_WRITE_FAILED;
  h->capacity = h->windowBytes / h->entrySize;
  h->directory = static_cast<unsigned char*>(std::malloc(size_t{h->capacity} * h->entrySize));
  if (h->directory == nullptr) return VRECSTOR_NO_MEMORY;
  // The calls that change the file accept VRECSTOR_UPDATE alone, so a created file continues in
  // that mode.
  h->mode = VRECSTOR_UPDATE;
  return VRECSTOR_OK;
}

// Search cache of read mode: copies {entry index, directory entry} of entries found.
struct CachedEntry {
  // Stays correct as long as the handle lives, because the directory does not change in read mode.
  uint32_t index;
  // Declared with one byte only; remember allocates entrySize bytes on top, so the whole entry
  // fits.
  unsigned char entry[1];  // entrySize bytes
};

uint16_t cacheFree(void*, LstKeepItem item, LstKeepList*) {
  std::free(reinterpret_cast<void*>(item));
  return 0;
}
// The list's user data is the store handle, and the caller's own user data is taken from it for
// the comparison.
int16_t cacheCompare(void* ud, LstKeepKey searched, LstKeepKey stored) {
  auto* h = static_cast<VRecStorHandle*>(ud);
  return h->compare(h->userData, reinterpret_cast<const void*>(searched),
                    reinterpret_cast<const void*>(stored));
}
// The key lies inside the cached copy, behind offset and length, so it lives as long as the item.
LstKeepKey cacheKeyOf(void*, LstKeepItem item, LstKeepList*) {
  return reinterpret_cast<LstKeepKey>(reinterpret_cast<CachedEntry*>(item)->entry + 8);
}
uint16_t cachePrint(void*, LstKeepItem, uint8_t, uint32_t) { return 0; }

// Copies the entry, since the next window load overwrites the buffer. If memory runs out or the
// list refuses the item, only the shortcut is lost, so no error is reported.
void remember(VRecStorHandle* h, uint32_t index, const unsigned char* entry) {
  auto* item = static_cast<CachedEntry*>(std::malloc(sizeof(CachedEntry) + h->entrySize));
  if (item == nullptr) return;
  item->index = index;
  std::memcpy(item->entry, entry, h->entrySize);
  if (LstKeep_Insert(h->searchCache, reinterpret_cast<LstKeepItem>(item)) != 0) std::free(item);
}

// Asks the cache first, then goes forward window by window from behind the nearest cached key
// below the searched one. Just the last key of a window is compared until one is not below the
// searched key; the binary search then runs in that window. In a fresh handle with 10000 entries
// and windows of 2560, finding the last key takes four loads.
uint16_t searchReadMode(VRecStorHandle* h, const void* key, void** record) {
  if (h->entries == 0) {
    h->cursor = -1;
    return VRECSTOR_NOT_FOUND;
  }
  if (h->searchCache == nullptr &&
      LstKeep_Create(&h->searchCache, h, cacheFree, cacheCompare, cacheKeyOf, cachePrint) != 0)
    return VRECSTOR_NO_MEMORY;
  LstKeepItem found = 0;
  if (LstKeep_Search(h->searchCache, reinterpret_cast<LstKeepKey>(key), &found) == 0) {
    auto* item = reinterpret_cast<CachedEntry*>(found);
    h->cursor = item->index;
    return readEntryRecord(h, item->entry, record);
  }
  uint32_t s = 0;
  LstKeepItem below = 0;
  // After the missed search this is taken as the cached entry below the key, so entries up to its
  // index need no look. If it is the last entry, the miss is certain without a load and the cursor
  // becomes -1.
  if (LstKeep_Previous(h->searchCache, &below) == 0) {
    uint32_t next = reinterpret_cast<CachedEntry*>(below)->index + 1;
    if (next >= h->entries) {
      h->cursor = -1;
      return VRECSTOR_NOT_FOUND;
    }
    s = next;
  }
  for (;;) {
    // The window in memory is kept if it holds s, or if it starts later but its first key is not
    // above the searched one, as the entries between then sort lower. Otherwise the window at s is
    // loaded.
    bool keep = windowHolds(h, s) ||
                (h->held > 0 && h->firstHeld > s &&
                 h->compare(h->userData, key, entryKey(heldEntry(h, 0))) >= 0);
    if (!keep) {
      if (s >= h->entries) {
        // The key sorts after the last entry. The cursor stands one past the end, from where
        // Previous gives the last record.
        h->cursor = h->entries;
        return VRECSTOR_NOT_FOUND;
      }
      uint16_t rc = loadWindow(h, s);
      if (rc != 0) return rc;
    }
    int16_t c = h->compare(h->userData, key, entryKey(heldEntry(h, h->held - 1)));
    if (c > 0) {
      // Continues with the first entry behind this window, which it does not hold, so the next
      // round loads it or finds the end.
      s = h->firstHeld + h->held;
      continue;
    }
    // When c is 0 the last held entry is the match and the binary search is skipped.
    uint32_t position = h->held - 1;
    if (c < 0 && !searchHeld(h, key, &position)) {
      // The cursor goes to the first entry with a larger key, as in an update-mode search.
      h->cursor = int64_t{h->firstHeld} + position;
      return VRECSTOR_NOT_FOUND;
    }
    h->cursor = int64_t{h->firstHeld} + position;
    remember(h, static_cast<uint32_t>(h->cursor), heldEntry(h, position));
    return readEntryRecord(h, heldEntry(h, position), record);
  }
}

void freeHandle(VRecStorHandle* h) {
  // The cache goes first, while the handle it was given as user data still exists.
  if (h->searchCache) LstKeep_Destroy(&h->searchCache);
  std::free(h->directory);
  std::free(h);
}

}  // namespace

extern "C" {

uint16_t VRecStor_Open(VRecStorHandle** handle, const char* path, void* userData,
                       VRecStorAllocBuffer allocBuffer, VRecStorFromBuffer fromBuffer,
                       VRecStorToBuffer toBuffer, VRecStorReleaseBuffer releaseBuffer,
                       VRecStorCompare compare, VRecStorKeyOf keyOf, VRecStorPrint print,
                       uint32_t keyLength, uint32_t kindTag, uint8_t mode) {
  if (handle == nullptr) return VRECSTOR_BAD_ARGUMENT;
  *handle = nullptr;
  if (!allocBuffer || !fromBuffer || !toBuffer || !releaseBuffer || !compare || !keyOf ||
      path == nullptr || mode > VRECSTOR_CREATE)
    return VRECSTOR_BAD_ARGUMENT;
  // A created file needs a key, and its entries must fit a window.
  if (mode == VRECSTOR_CREATE && (keyLength == 0 || keyLength + 8ull > VRECSTOR_WINDOW_BYTES))
    return VRECSTOR_BAD_ARGUMENT;
  // The zeroed memory matters: directory and searchCache start as null, which freeHandle can
  // handle, and entries, held and dirty start at 0, which openCreate builds on.
  auto* h = static_cast<VRecStorHandle*>(std::calloc(1, sizeof(VRecStorHandle)));
  if (h == nullptr) return VRECSTOR_NO_MEMORY;
  if (SysLockCreate(&h->lock) != 0) {
    std::free(h);
    return VRECSTOR_LOCK_FAILED;
  }
  // Set before the file is opened, so that the failure path below can tell whether there is a file
  // to close.
  h->file = kSysFileInvalid;
  h->allocBuffer = allocBuffer;
  h->fromBuffer = fromBuffer;
  h->toBuffer = toBuffer;
  h->releaseBuffer = releaseBuffer;
  h->compare = compare;
  h->keyOf = keyOf;
  h->print = print;
  h->userData = userData;
  h->kindTag = kindTag;
  h->keyLength = keyLength;
  // These are the caller's values. For an existing file takeHeader replaces key length, kind and
  // entry size with those of the file.
  h->entrySize = keyLength + 8;
  h->windowBytes = VRECSTOR_WINDOW_BYTES;
  h->growth = kInitialGrowth;
  h->cursor = -1;
  h->mode = mode;
  uint16_t rc;
  bool created = false;
  if (mode == VRECSTOR_READ) rc = openRead(h, path, kindTag, keyLength);
  else if (mode == VRECSTOR_UPDATE) rc = openUpdate(h, path, kindTag, keyLength);
  else rc = openCreate(h, path, &created);
  if (rc != 0) {
    if (h->file != kSysFileInvalid) {
      // Only a file this open made its own is deleted: a refused create must not
      // remove a file that another opener holds.
      if (created) SysFileDelete(path);
      SysFileClose(h->file);
    }
    SysLockDestroy(h->lock);
    freeHandle(h);
    return rc;
  }
  *handle = h;
  // No request precedes this release: the code takes the lock as held since SysLockCreate. Later
  // calls take it through Bracket.
  if (SysLockRelease(h->lock) != 0) return VRECSTOR_UNLOCK_FAILED;
  return VRECSTOR_OK;
}

// Writes pending changes and frees the handle even when a step fails; the first error is the one
// returned. It does not take the lock before freeing it, so no other call may still be using the
// handle.
uint16_t VRecStor_Close(VRecStorHandle** handle) {
  if (handle == nullptr || *handle == nullptr) return VRECSTOR_NOT_ALLOWED;
  VRecStorHandle* h = *handle;
  uint16_t rc = VRECSTOR_OK;
  // An unchanged handle writes nothing, so its file stays the same byte for byte.
  if (h->mode == VRECSTOR_UPDATE && h->dirty) rc = writeDirectoryAndHeader(h);
  if (SysFileClose(h->file) != 0 && rc == 0) rc = VRECSTOR_CANNOT_CLOSE;
  *handle = nullptr;
  if (SysLockDestroy(h->lock) != 0 && rc == 0) rc = VRECSTOR_UNLOCK_FAILED;
  freeHandle(h);
  return rc;
}

uint16_t VRecStor_QueryHandle(VRecStorHandle* h, uint32_t* kindTag, uint32_t* entries,
                              uint32_t* keyLength, int32_t* cursor) {
  if (h == nullptr) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  // Each output is optional; a null pointer skips it.
  if (kindTag) *kindTag = h->kindTag;
  if (entries) *entries = h->entries;
  if (keyLength) *keyLength = h->keyLength;
  if (cursor) *cursor = static_cast<int32_t>(h->cursor);
  return VRECSTOR_OK;
}

uint16_t VRecStor_ChangeDirBufferSize(VRecStorHandle* h, uint32_t bytes) {
  if (h == nullptr) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  h->windowBytes = bytes;  // the window was sized at open; this one keeps it
  return VRECSTOR_OK;
}

uint16_t VRecStor_ChangeDirBufferIncr(VRecStorHandle* h, uint32_t entries) {
  if (h == nullptr) return VRECSTOR_NOT_ALLOWED;
  if (entries == 0) return VRECSTOR_BAD_ARGUMENT;  // the directory could not grow
  Bracket guard(h);
  h->growth = entries;
  return VRECSTOR_OK;
}

uint16_t VRecStor_Reset(VRecStorHandle* h) {
  if (h == nullptr) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  // -1 stands for no position: Next then starts at the first record and Previous at the last.
  h->cursor = -1;
  return VRECSTOR_OK;
}

// Steps to the entry after the cursor. At the end it returns not found and sets the cursor to -1,
// so a further call starts over at the first record.
uint16_t VRecStor_Next(VRecStorHandle* h, void** record) {
  if (h == nullptr) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  if (record) *record = nullptr;
  if (h->entries == 0) {
    h->cursor = -1;
    return VRECSTOR_NOT_FOUND;
  }
  int64_t next = h->cursor < 0 ? 0 : h->cursor + 1;
  if (next >= h->entries) {
    h->cursor = -1;
    return VRECSTOR_NOT_FOUND;
  }
  // The cursor moves before the record is read, so after a failed read the next call goes on to
  // the following entry.
  h->cursor = next;
  return recordAt(h, static_cast<uint32_t>(next), record);
}

uint16_t VRecStor_Previous(VRecStorHandle* h, void** record) {
  if (h == nullptr) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  if (record) *record = nullptr;
  // Cursor 0 has nothing before it. It becomes -1, from where a further call gives the last
  // record.
  if (h->entries == 0 || h->cursor == 0) {
    h->cursor = -1;
    return VRECSTOR_NOT_FOUND;
  }
  // A search beyond the last key leaves the cursor at entries, so subtracting 1 lands on the last
  // record.
  int64_t previous = h->cursor < 0 ? int64_t{h->entries} - 1 : h->cursor - 1;
  if (previous >= h->entries) previous = int64_t{h->entries} - 1;
  h->cursor = previous;
  return recordAt(h, static_cast<uint32_t>(previous), record);
}

uint16_t VRecStor_ItemAt(VRecStorHandle* h, uint32_t index, void** record) {
  if (h == nullptr) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  if (record) *record = nullptr;
  if (index >= h->entries) return VRECSTOR_NOT_FOUND;  // the cursor keeps its place
  h->cursor = index;
  return recordAt(h, index, record);
}

uint16_t VRecStor_Search(VRecStorHandle* h, const void* key, void** record) {
  if (h == nullptr) return VRECSTOR_NOT_ALLOWED;
  if (key == nullptr) return VRECSTOR_BAD_ARGUMENT;
  Bracket guard(h);
  if (record) *record = nullptr;
  if (h->mode == VRECSTOR_READ) return searchReadMode(h, key, record);
  uint32_t position = 0;
  bool found = searchHeld(h, key, &position);
  // The cursor moves on a miss too, to the first larger key. With keys 1, 2 and 3 a search for 9
  // sets it to 3, one past the last entry.
  h->cursor = position;
  if (!found) return VRECSTOR_NOT_FOUND;
  return readEntryRecord(h, heldEntry(h, position), record);
}

// Writes the record where the directory starts, moves directoryOffset behind it and adds an entry
// to the directory in memory. The pointer from keyOf is used until the key is copied near the end,
// so it must stay valid through the toBuffer call.
uint16_t VRecStor_Insert(VRecStorHandle* h, const void* record) {
  if (h == nullptr || h->mode != VRECSTOR_UPDATE) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  if (h->entries >= kMaxEntries) return VRECSTOR_NO_MEMORY;
  const void* key = h->keyOf(h->userData, record, h);
  if (key == nullptr) return VRECSTOR_BAD_ARGUMENT;
  uint32_t position = 0;
  // Tested before the file or the dirty flag is touched, so a duplicate changes nothing, not even
  // the cursor.
  if (h->held > 0 && searchHeld(h, key, &position)) return VRECSTOR_DUPLICATE;
  // The write below goes over the directory on disk, so it has to be written again even if a later
  // step of this insert fails.
  h->dirty = 1;
  if (SysFileSeek(h->file, h->directoryOffset) != 0) return VRECSTOR_READ_FAILED;
  uint32_t length = 0;
  void* bytes = nullptr;
  uint16_t rc = h->toBuffer(h->userData, &length, record, &bytes);
  if (rc != 0) return rc;
  if (uint64_t{h->directoryOffset} + length + uint64_t{h->entries + 1} * h->entrySize >
      UINT32_MAX) {
    h->releaseBuffer(h->userData, bytes);
    return VRECSTOR_WRITE_FAILED;  // the file would outgrow its 32-bit offsets
  }
  rc = length > 0 ? SysFileWrite(h->file, bytes, length) : 0;
  // The buffer is released before the write result is looked at, so a failed write does not leak
  // it.
  uint16_t released = h->releaseBuffer(h->userData, bytes);
  if (rc != 0) return VRECSTOR_WRITE_FAILED;
  if (released != 0) return released;
  // With the directory at 31 and a 5-byte record, the entry gets offset 31 and the directory moves
  // to 36.
  uint32_t recordOffset = h->directoryOffset;
  h->directoryOffset += length;
  // The new capacity counts from held: with 12 entries in a buffer for 13 and a step of 1000 it
  // becomes 1012. The step is at least 1, as VRecStor_ChangeDirBufferIncr refuses 0.
  if (h->held + 1 >= h->capacity) {
    // The capacity follows what was allocated, so the buffer always has room.
    uint64_t capacity = uint64_t{h->held} + h->growth;
    if (capacity > UINT32_MAX) capacity = UINT32_MAX;
    void* grown = std::realloc(h->directory, static_cast<size_t>(capacity) * h->entrySize);
    if (grown == nullptr) return VRECSTOR_NO_MEMORY;
    h->directory = static_cast<unsigned char*>(grown);
    h->capacity = static_cast<uint32_t>(capacity);
  }
  unsigned char* e = heldEntry(h, position);
  // Moves the entries from position on up by one slot; the ranges overlap, hence memmove. A key
  // that sorts last moves nothing.
  std::memmove(e + h->entrySize, e, size_t{h->held - position} * h->entrySize);
  bytes::wr32(e, recordOffset);
  bytes::wr32(e + 4, length);
  std::memcpy(e + 8, key, h->keyLength);
  ++h->entries;
  ++h->held;
  h->cursor = position;
  return VRECSTOR_OK;
}

// Removes the entry at the cursor from the directory in memory. The record's bytes stay in the
// data area, and no later insert reuses them.
uint16_t VRecStor_Delete(VRecStorHandle* h) {
  if (h == nullptr || h->mode != VRECSTOR_UPDATE) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  // Also refuses a cursor at entries, where a search beyond the last key leaves it.
  if (h->cursor < 0 || h->cursor >= h->entries) return VRECSTOR_NOT_FOUND;
  h->dirty = 1;
  auto i = static_cast<uint32_t>(h->cursor);
  unsigned char* e = heldEntry(h, i);
  std::memmove(e, e + h->entrySize, size_t{h->held - i - 1} * h->entrySize);
  --h->entries;
  --h->held;
  // The cursor keeps its index and so names the entry that followed, which Next will then step
  // over. After deleting the last entry it becomes -1.
  if (h->cursor >= h->entries) h->cursor = -1;
  return VRECSTOR_OK;
}

uint16_t VRecStor_Clear(VRecStorHandle* h) {
  if (h == nullptr || h->mode != VRECSTOR_UPDATE) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  // The file keeps its kind; the header record goes with the rest of the content.
  h->entries = h->held = 0;
  // The next insert writes directly behind the header, over the old records. Nothing here shortens
  // the file.
  h->directoryOffset = VRECSTOR_HEADER_SIZE;
  h->headerRecordOffset = h->headerRecordLength = 0;
  h->cursor = -1;
  h->dirty = 0;
  // Written at once, unlike the other directory changes, which wait for Flush or Close.
  uint16_t rc = writeDirectoryAndHeader(h);
  if (rc != 0) return VRECSTOR_WRITE_FAILED;
  return SysFileFlush(h->file) != 0 ? VRECSTOR_WRITE_FAILED : VRECSTOR_OK;
}

uint16_t VRecStor_Flush(VRecStorHandle* h) {
  if (h == nullptr || h->mode != VRECSTOR_UPDATE) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  if (h->dirty) {
    uint16_t rc = writeDirectoryAndHeader(h);
    if (rc != 0) return rc;
  }
  if (SysFileFlush(h->file) != 0) return VRECSTOR_WRITE_FAILED;
  // Cleared only after both the write and the flush succeeded, so that Close tries again after a
  // failure.
  h->dirty = 0;
  return VRECSTOR_OK;
}

// Stores one free-form block that belongs to the file as a whole. A length of 0 or a null pointer
// removes it by clearing its offset and length; its bytes stay in the file.
uint16_t VRecStor_AssociateHeader(VRecStorHandle* h, const void* data, uint32_t length) {
  if (h == nullptr || h->mode != VRECSTOR_UPDATE) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  if (length == 0 || data == nullptr) {
    if (h->headerRecordLength > 0) {
      h->headerRecordOffset = h->headerRecordLength = 0;
      h->dirty = 1;
    }
    return VRECSTOR_OK;
  }
  // The header on disk must get the new offset or length, and an appended block also overwrites
  // the directory, so both have to be written again.
  h->dirty = 1;
  // A block that fits is written in place. The recorded length shrinks with it: after 8 bytes and
  // then 3, a block of 4 no longer fits and is appended.
  if (h->headerRecordLength > 0 && length <= h->headerRecordLength) {
    if (SysFileSeek(h->file, h->headerRecordOffset) != 0 ||
        SysFileWrite(h->file, data, length) != 0 || SysFileFlush(h->file) != 0)
      return VRECSTOR_WRITE_FAILED;
    h->headerRecordLength = length;
    return VRECSTOR_OK;
  }
  if (uint64_t{h->directoryOffset} + length + uint64_t{h->entries} * h->entrySize > UINT32_MAX)
    return VRECSTOR_WRITE_FAILED;
  if (SysFileSeek(h->file, h->directoryOffset) != 0 || SysFileWrite(h->file, data, length) != 0 ||
      SysFileFlush(h->file) != 0)
    return VRECSTOR_WRITE_FAILED;
  // The block takes the place where the directory began, and the directory moves behind it: from
  // 42 to 50 for 8 bytes.
  h->headerRecordOffset = h->directoryOffset;
  h->headerRecordLength = length;
  h->directoryOffset += length;
  return VRECSTOR_OK;
}

uint16_t VRecStor_RetrieveHeader(VRecStorHandle* h, void* buffer, uint32_t bufferLength,
                                 uint32_t* storedLength) {
  if (h == nullptr) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  // Reports the full stored length even if the buffer takes less, so a call with a null buffer can
  // ask for the size first.
  if (storedLength) *storedLength = h->headerRecordLength;
  if (h->headerRecordLength == 0) return VRECSTOR_OK;
  uint32_t n = bufferLength < h->headerRecordLength ? bufferLength : h->headerRecordLength;
  if (n == 0 || buffer == nullptr) return VRECSTOR_OK;
  if (SysFileSeek(h->file, h->headerRecordOffset) != 0) return VRECSTOR_READ_FAILED;
  return SysFileRead(h->file, buffer, n);
}

// Passes the records to the print callback in key order and stops at the first error. The cursor
// does not move, though in read mode the window may.
uint16_t VRecStor_Print(VRecStorHandle* h) {
  if (h == nullptr || h->print == nullptr) return VRECSTOR_NOT_ALLOWED;
  Bracket guard(h);
  // The print callback receives each record and owns it from then on.
  for (uint32_t i = 0; i < h->entries; ++i) {
    void* record = nullptr;
    uint16_t rc = recordAt(h, i, &record);
    if (rc != 0) return rc;
    // The index is widened to the cursor's 64 bits for this comparison, so a cursor of -1 marks no
    // record.
    rc = h->print(record, h->cursor == i ? 1 : 0, i);
    if (rc != 0) return rc;
  }
  return VRECSTOR_OK;
}

}  // extern "C"
