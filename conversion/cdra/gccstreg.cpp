/*
 * Keeps a table of conversion methods as keyed records in a VRECSTOR file, reached through a
 * handle, and hands records out wrapped as entries. Reading opens the table itself, while update
 * and create work on a separate file guarded by a lock file. Errors during a change clear the
 * handle's consistent flag, and Close moves the work file over the table only if that flag still
 * stands. Searches and changes to entries also set restart, which makes the next walk reset the
 * file position before it moves.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "GCCSTREG.h"
#include "cdra_records.h"

using namespace cdra;

namespace {

// Record: key {source CCSID, source type, target CCSID, target type, default
// byte, reserved, GCCASN}, 32-bit length, 16-bit table count, method string,
// then name and type of each table (NUL-terminated), one spare byte.
constexpr uint32_t kHead = 18;
// The smallest record is 22 bytes: the head of 18, the NUL of an empty method, the NULs of one
// table's empty name and type, and the spare byte.
constexpr uint32_t kMinRecord = kHead + 1 + 2 + 1;
constexpr uint32_t kGrowth = 50000;

// Walks the strings of a record: method, then name and type of each table. False
// when a string runs past the record (the spare byte included) or is too long.
bool walkStrings(const unsigned char* r, uint32_t length, const char** method,
                 GccstTableItem* items, uint16_t room) {
  // The caller must pass a record that holds at least its head; length must not exceed the bytes
  // really present.
  uint16_t t = bytes::rd16(r + 16);
  if (t < 1 || t > GCCST_MAX_TABLES) return false;
  uint32_t pos = kHead;
  auto next = [&](size_t max, const char** text) {
    // length - 1 leaves out the spare byte, so a string whose NUL would be that last byte is
    // refused.
    if (pos >= length - 1) return false;
    const void* nul = std::memchr(r + pos, '\0', length - 1 - pos);
    if (nul == nullptr) return false;
    size_t n = static_cast<const unsigned char*>(nul) - (r + pos);
    // max is the size of the target field less one, which is what lets the strcpy calls below fit
    // with their NUL.
    if (n > max) return false;
    *text = reinterpret_cast<const char*>(r + pos);
    pos += static_cast<uint32_t>(n + 1);
    return true;
  };
  const char* m = nullptr;
  // The method has no limit of its own beyond the end of the record.
  if (!next(SIZE_MAX, &m)) return false;
  if (method) *method = m;
  for (uint16_t i = 0; i < t; ++i) {
    const char* name = nullptr;
    const char* type = nullptr;
    if (!next(sizeof(GccstTableItem::name) - 1, &name) ||
        !next(sizeof(GccstTableItem::type) - 1, &type))
      return false;
    // Tables beyond the caller's room are not copied but are still checked.
    if (items != nullptr && i < room) {
      // Clears the whole item first, so the bytes after a short name or type are zero and not left
      // over from earlier use.
      std::memset(&items[i], 0, sizeof items[i]);
      std::strcpy(items[i].name, name);
      std::strcpy(items[i].type, type);
    }
  }
  return pos <= length - 1;
}

// The same walk with nothing to fill in; only its verdict is wanted.
bool soundRecord(const unsigned char* r, uint32_t length) {
  return walkStrings(r, length, nullptr, nullptr, 0);
}

// Orders by source CCSID, source type, target CCSID and target type as numbers, then by the
// default byte. The GCCASN counts only under fullKey: without it, records that differ in nothing
// else compare as equal, so a search can match whichever GCCASN is stored. The reserved byte 9
// never takes part.
int16_t compareKeys(const RecordKind* kind, const void* a, const void* b) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  for (uint32_t off : {0u, 2u, 4u, 6u}) {
    uint16_t p = bytes::rd16(x + off), q = bytes::rd16(y + off);
    if (p != q) return p < q ? -1 : 1;
  }
  if (x[8] != y[8]) return x[8] < y[8] ? -1 : 1;
  if (kind->fullKey) {
    uint16_t p = bytes::rd16(x + 10), q = bytes::rd16(y + 10);
    if (p != q) return p < q ? -1 : 1;
  }
  return 0;
}

uint16_t printRecord(const void* record, uint8_t atCursor, uint32_t index) {
  const auto* r = static_cast<const unsigned char*>(record);
  std::printf(
      "Entry-Index: %5lu %s From-CCSID: %6lu From-StrType %3lu To-CCSID: %6lu To-StrType %3lu "
      "GCCASN: %3lu\n",
      static_cast<unsigned long>(index), atCursor ? "Cursor" : "      ",
      static_cast<unsigned long>(bytes::rd16(r)), static_cast<unsigned long>(bytes::rd16(r + 2)),
      static_cast<unsigned long>(bytes::rd16(r + 4)), static_cast<unsigned long>(bytes::rd16(r + 6)),
      static_cast<unsigned long>(bytes::rd16(r + 10)));
  // The function owns the record it is given and must release it after printing.
  freeRecord(const_cast<void*>(record));
  return 0;
}

}  // namespace

// Owns its record: EntryDestroy frees both. The lock guards the reading of the table list.
struct GccstEntry {
  uint32_t lock;
  unsigned char* record;
};

// The kind lives inside the handle because the open file is given its address; a search switches
// fullKey there and compareKeys reads it. The handle must therefore stay in place until the file
// is closed.
struct GccstResourceHandle {
  VRecStorHandle* file;
  // Held only in the update and create modes; otherwise kSysFileInvalid.
  SysFileHandle lockFile;
  std::string lockName, base, tableName, workName;
  uint8_t mode;
  RecordKind kind;  // its fullKey is the handle's full-key flag
  // Starts true for update and create, and is cleared by errors that put the work file in doubt.
  // Nothing sets it again, so one such error makes Close discard the whole update.
  bool consistent;
  // Asks the next walk to reset the file position first, as another call may have moved it.
  bool restart;
  uint32_t lock;
};

namespace {

RecordKind makeKind() {
  return RecordKind{GCCST_KIND_TAG, GCCST_KEY_LENGTH, 12, kMinRecord, soundRecord,
                    compareKeys, printRecord, true, nullptr};
}

// Takes over the record in both outcomes: it is freed here when no entry can be allocated, so
// callers must not free it again.
uint16_t wrap(unsigned char* record, GccstEntry** out) {
  auto* e = static_cast<GccstEntry*>(std::calloc(1, sizeof(GccstEntry)));
  if (e == nullptr) {
    freeRecord(record);
    return GCCST_NO_MEMORY;
  }
  SysLockCreate(&e->lock);
  e->record = record;
  *out = e;
  return GCCST_OK;
}

// Holds a lock for the length of a scope, so the early returns in the functions below release it
// too.
struct Bracket {
  explicit Bracket(uint32_t l) : lock(l) { SysLockRequest(lock); }
  ~Bracket() { SysLockRelease(lock); }
  uint32_t lock;
};

bool updating(const GccstResourceHandle* h) { return h->mode == GCCST_OPEN_UPDATE || h->mode == GCCST_OPEN_CREATE; }

// Shared by Next and Previous. The reset is put off until here, so a failure to reset shows up as
// GCCST_READ_FAILED from the walk.
uint16_t walk(GccstResourceHandle* h, bool forward, GccstEntry** out) {
  if (out) *out = nullptr;
  Bracket guard(h->lock);
  if (h->restart) {
    if (VRecStor_Reset(h->file) != 0) {
      h->consistent = false;
      return GCCST_READ_FAILED;
    }
    h->restart = false;
  }
  void* record = nullptr;
  uint16_t rc = forward ? VRecStor_Next(h->file, &record) : VRecStor_Previous(h->file, &record);
  if (rc == VRECSTOR_NOT_FOUND) {
    // Reaching the end arms a reset, so the call after GCCST_NOT_FOUND starts a new walk instead
    // of reporting the end again.
    h->restart = true;
    return GCCST_NOT_FOUND;
  }
  if (rc != 0) {
    h->consistent = false;
    return rc == 1 ? GCCST_NO_MEMORY : GCCST_READ_FAILED;
  }
  // With a null out the position still moves on, and the record is freed at once.
  rc = out ? wrap(static_cast<unsigned char*>(record), out) : (freeRecord(record), 0);
  if (rc != 0) h->consistent = false;
  return rc;
}

}  // namespace

extern "C" {

// On failure *handle is null and what was opened or locked on the way is given up again.
uint16_t GCCSTREG_Open(GccstResourceHandle** handle, const char* basePath, uint8_t mode) {
  if (handle == nullptr) return GCCST_BAD_ARGUMENT;
  *handle = nullptr;
  if (basePath == nullptr) return GCCST_BAD_ARGUMENT;
  if (mode > GCCST_OPEN_CREATE) return GCCST_BAD_ARGUMENT;
  auto* h = new (std::nothrow) GccstResourceHandle{};
  if (h == nullptr) return GCCST_NO_MEMORY;
  SysLockCreate(&h->lock);
  h->mode = mode;
  h->kind = makeKind();
  h->restart = true;
  h->lockFile = kSysFileInvalid;
  // The base is cut to 259 characters before the endings are added, so the three names always
  // share the same base.
  h->base = std::string(basePath).substr(0, 259);
  h->tableName = h->base + ".r";
  h->workName = h->base + ".rw";
  h->lockName = h->base + ".l";
  uint16_t rc = 0;
  if (mode == GCCST_OPEN_READ) {
    rc = openRecordFile(&h->file, h->tableName, &h->kind, VRECSTOR_READ);
    if (rc != 0) rc = mapOpenFailure(rc, GCCST_CANNOT_OPEN);
  } else {
    // The lock file comes first: were the table copied before it, two updaters could start from
    // the same state and the later Close would lose the other's changes.
    rc = takeLockFile(h->lockName, &h->lockFile);
    if (rc != 0) {
      rc = mode == GCCST_OPEN_UPDATE ? GCCST_CANNOT_OPEN : GCCST_CANNOT_COPY;
    } else if (mode == GCCST_OPEN_UPDATE) {
      // Changes go to a copy, so the table keeps its old content until Close replaces it.
      rc = copyRecordFile(h->tableName, h->workName, &h->kind);
      if (rc == 0) {
        rc = openRecordFile(&h->file, h->workName, &h->kind, VRECSTOR_UPDATE);
        if (rc != 0) {
          rc = mapOpenFailure(rc, GCCST_CANNOT_OPEN);
          // A copy that cannot be opened is deleted rather than left beside the table.
          SysFileDelete(h->workName.c_str());
        }
      }
    } else {
      // Create starts from an empty work file and does not read an existing table; that one is
      // replaced only at Close.
      rc = openRecordFile(&h->file, h->workName, &h->kind, VRECSTOR_CREATE);
      if (rc != 0) rc = mapOpenFailure(rc, GCCST_CANNOT_OPEN);
      else VRecStor_ChangeDirBufferIncr(h->file, kGrowth);
    }
    // A lock file left behind by a failed open would keep later updaters out.
    if (rc != 0 && h->lockFile != kSysFileInvalid) dropLockFile(h->lockName, &h->lockFile);
  }
  if (rc != 0) {
    delete h;
    return rc;
  }
  h->consistent = updating(h);
  *handle = h;
  return GCCST_OK;
}

// The handle is gone afterwards whatever the result, so a failed Close cannot be repeated.
uint16_t GCCSTREG_Close(GccstResourceHandle** handle, uint8_t discard) {
  if (handle == nullptr || *handle == nullptr) return GCCST_NONE;
  GccstResourceHandle* h = *handle;
  // The file must be closed before it can be deleted or put in the table's place.
  uint16_t rc = VRecStor_Close(&h->file);
  rc = rc == 0 ? 0 : (rc == 1 ? GCCST_NO_MEMORY : GCCST_CANNOT_CLOSE);
  if (updating(h)) {
    // A work file that failed to close may be incomplete, so it is thrown away just like one the
    // caller discards.
    if (rc != 0 || discard) {
      SysFileDelete(h->workName.c_str());
    } else if (!h->consistent) {
      SysFileDelete(h->workName.c_str());
      rc = GCCST_UPDATE_DISCARDED;
    } else {
      rc = replaceFile(h->workName, h->tableName);
    }
    // The lock is given up last, so the next updater copies the table as replaced here. A failure
    // at this point is reported only if there was no earlier one.
    if (dropLockFile(h->lockName, &h->lockFile) != 0 && rc == 0) rc = GCCST_CANNOT_CLOSE;
  }
  *handle = nullptr;
  delete h;
  return rc;
}

uint16_t GCCSTREG_AddGCCSTEntry(GccstResourceHandle* h, GccstEntry* entry) {
  if (h == nullptr || entry == nullptr) return GCCST_NONE;
  if (!updating(h)) return GCCST_NEEDS_UPDATE;
  Bracket guard(h->lock);
  h->restart = true;
  uint16_t rc = VRecStor_Insert(h->file, entry->record);
  if (rc == 0) return GCCST_OK;
  // A duplicate counts as well: after GCCST_DUPLICATE, Close discards the update and returns
  // GCCST_UPDATE_DISCARDED.
  h->consistent = false;
  return rc == VRECSTOR_DUPLICATE ? GCCST_DUPLICATE
                                  : (rc == 1 ? GCCST_NO_MEMORY : GCCST_WRITE_FAILED);
}

uint16_t GCCSTREG_RemoveGCCSTEntry(GccstResourceHandle* h, uint16_t sourceCcsid,
                                   uint16_t sourceType, uint16_t targetCcsid,
                                   uint16_t targetType, uint8_t defaultByte, uint16_t gccasn) {
  if (h == nullptr) return GCCST_NONE;
  if (!updating(h)) return GCCST_NEEDS_UPDATE;
  Bracket guard(h->lock);
  h->restart = true;
  unsigned char key[GCCST_KEY_LENGTH] = {};
  bytes::wr16(key, sourceCcsid);
  bytes::wr16(key + 2, sourceType);
  bytes::wr16(key + 4, targetCcsid);
  bytes::wr16(key + 6, targetType);
  key[8] = defaultByte;
  bytes::wr16(key + 10, gccasn);
  void* record = nullptr;
  uint16_t rc = VRecStor_Search(h->file, key, &record);
  freeRecord(record);
  // An absent key changes nothing in the file, so consistent is left alone.
  if (rc == VRECSTOR_NOT_FOUND) return GCCST_NOT_FOUND;
  // Delete takes no key: it acts on the record the search has just found, so both must run under
  // the same hold of the lock.
  if (rc == 0) rc = VRecStor_Delete(h->file);
  else rc = rc == 1 ? GCCST_NO_MEMORY : GCCST_READ_FAILED;
  if (rc == 0) return GCCST_OK;
  h->consistent = false;
  return rc == 1 || rc == GCCST_READ_FAILED ? rc : static_cast<uint16_t>(GCCST_WRITE_FAILED);
}

// Looks for an entry with default byte 1 first and then for one with 0. A gccasn of 0 means that
// only a default entry will do, whatever its GCCASN; any other value must match exactly.
uint16_t GCCSTREG_SearchGCCSTEntry(GccstResourceHandle* h, uint16_t sourceCcsid,
                                   uint16_t sourceType, uint16_t targetCcsid,
                                   uint16_t targetType, uint16_t gccasn, GccstEntry** entry) {
  if (entry) *entry = nullptr;
  if (h == nullptr) return GCCST_NONE;
  if (entry == nullptr) return GCCST_BAD_ARGUMENT;
  Bracket guard(h->lock);
  h->restart = true;
  unsigned char key[GCCST_KEY_LENGTH] = {};
  bytes::wr16(key, sourceCcsid);
  bytes::wr16(key + 2, sourceType);
  bytes::wr16(key + 4, targetCcsid);
  bytes::wr16(key + 6, targetType);
  key[8] = 1;
  bytes::wr16(key + 10, gccasn);
  // Read by compareKeys during the searches below, so it must be set before them.
  h->kind.fullKey = gccasn != 0;
  void* record = nullptr;
  uint16_t rc = VRecStor_Search(h->file, key, &record);
  if (rc == VRECSTOR_NOT_FOUND) {
    key[8] = 0;
    rc = VRecStor_Search(h->file, key, &record);
    // Without a GCCASN, a match on default byte 0 only proves that the pair exists. For 37 to 500
    // with nothing but non-default entries the record is freed and the result is GCCST_NO_DEFAULT.
    if (rc == 0 && gccasn == 0) {
      freeRecord(record);
      record = nullptr;
      rc = GCCST_NO_DEFAULT;
    } else if (rc != 0 && rc != VRECSTOR_NOT_FOUND) {
      rc = GCCST_READ_FAILED;
    }
  } else if (rc != 0) {
    rc = GCCST_READ_FAILED;
  }
  if (rc == 0) rc = wrap(static_cast<unsigned char*>(record), entry);
  if (rc != 0) {
    h->kind.fullKey = true;
    // rc may still hold the record store's own not-found code here and is returned as it stands,
    // so VRECSTOR_NOT_FOUND and GCCST_NOT_FOUND must have the same value.
    if (rc != GCCST_NOT_FOUND) h->consistent = false;
  }
  return rc;
}

// Touches no file: the position is reset by the next walk, which also reports any failure to do
// so.
uint16_t GCCSTREG_Reset(GccstResourceHandle* h) {
  if (h == nullptr) return GCCST_NONE;
  Bracket guard(h->lock);
  h->restart = true;
  return GCCST_OK;
}

uint16_t GCCSTREG_Next(GccstResourceHandle* h, GccstEntry** entry) {
  if (h == nullptr) return GCCST_NONE;
  return walk(h, true, entry);
}

uint16_t GCCSTREG_Previous(GccstResourceHandle* h, GccstEntry** entry) {
  if (h == nullptr) return GCCST_NONE;
  return walk(h, false, entry);
}

uint16_t GCCSTREG_GetHeaderInfoSized(GccstResourceHandle* h, char* text1, uint32_t room1,
                                     uint16_t* value1, char* text2, uint32_t room2,
                                     uint16_t* value2) {
  if (h == nullptr) return GCCST_NONE;
  Bracket guard(h->lock);
  h->restart = true;
  uint32_t length = 0;
  // The first call passes no buffer and only learns the length. A file without a header is no
  // error: it yields two zeros and two empty texts.
  uint16_t rc = VRecStor_RetrieveHeader(h->file, nullptr, 0, &length);
  if (rc != 0) return rc == 1 ? GCCST_NO_MEMORY : GCCST_READ_FAILED;
  std::string t1, t2;
  uint16_t v1 = 0, v2 = 0;
  if (length > 0) {
    std::string bytes(length, '\0');
    if (VRecStor_RetrieveHeader(h->file, bytes.data(), length, &length) != 0)
      return GCCST_READ_FAILED;
    // Two values, two NUL-terminated texts, one spare byte.
    size_t first = bytes.find('\0', 4);
    size_t second = first == std::string::npos ? first : bytes.find('\0', first + 1);
    // Seven bytes are the least possible: two 16-bit values, two NULs and the spare byte. Without
    // a second NUL the second text would have no end.
    if (length < 7 || second == std::string::npos) return GCCST_READ_FAILED;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    v1 = bytes::rd16(b);
    v2 = bytes::rd16(b + 2);
    // With "AB" and "C" the header has 10 bytes and the NULs stand at 6 and 8, which gives 2
    // characters from offset 4 and 1 from offset 7.
    t1 = bytes.substr(4, first - 4);
    t2 = bytes.substr(first + 1, second - first - 1);
  }
  if (value1) *value1 = v1;
  if (value2) *value2 = v2;
  // Both texts are passed on even if the first reports a problem; its code then takes precedence
  // over the second's.
  uint16_t a = copyText(t1.c_str(), text1, room1);
  uint16_t b = copyText(t2.c_str(), text2, room2);
  return a != 0 ? a : b;
}

// Both text buffers must have GCCST_MAX_INFO_TEXT + 1 bytes, since no sizes are passed in.
uint16_t GCCSTREG_GetHeaderInfo(GccstResourceHandle* h, char* text1, uint16_t* value1,
                                char* text2, uint16_t* value2) {
  return GCCSTREG_GetHeaderInfoSized(h, text1, GCCST_MAX_INFO_TEXT + 1, value1, text2,
                                     GCCST_MAX_INFO_TEXT + 1, value2);
}

uint16_t GCCSTREG_SetHeaderInfo(GccstResourceHandle* h, const char* text1, uint16_t value1,
                                const char* text2, uint16_t value2) {
  if (h == nullptr) return GCCST_NONE;
  if (!updating(h)) return GCCST_NEEDS_UPDATE;
  std::string t1 = text1 ? text1 : "", t2 = text2 ? text2 : "";
  // Keeps stored texts within the room that GCCSTREG_GetHeaderInfo assumes.
  if (t1.size() > GCCST_MAX_INFO_TEXT || t2.size() > GCCST_MAX_INFO_TEXT)
    return GCCST_BAD_ARGUMENT;
  Bracket guard(h->lock);
  std::string record(4, '\0');
  bytes::wr16(reinterpret_cast<unsigned char*>(record.data()), value1);
  bytes::wr16(reinterpret_cast<unsigned char*>(record.data()) + 2, value2);
  // The NULs are added as single characters; a string literal "\0" would add nothing. The last one
  // is the spare byte.
  record += t1 + '\0' + t2 + '\0' + '\0';
  uint16_t rc =
      VRecStor_AssociateHeader(h->file, record.data(), static_cast<uint32_t>(record.size()));
  if (rc == 0) return GCCST_OK;
  h->consistent = false;
  return rc == 1 ? GCCST_NO_MEMORY : GCCST_WRITE_FAILED;
}

uint16_t GCCSTREG_EntryCreate(GccstEntry** entry, uint16_t sourceCcsid, uint16_t sourceType,
                              uint16_t targetCcsid, uint16_t targetType, uint8_t defaultByte,
                              uint16_t gccasn, const char* method, uint16_t tableCount,
                              const GccstTableItem* tables) {
  if (entry == nullptr) return GCCST_NONE;
  *entry = nullptr;
  if (tableCount < 1 || tableCount > GCCST_MAX_TABLES || tables == nullptr || method == nullptr)
    return GCCST_BAD_ARGUMENT;
  // Counts the method's NUL and the spare byte. Method "M" with one table "T" of type "A" gives 18
  // + 1 + 1 + 1 = 21, and the table adds 1 + 1 + 2, so 25 bytes.
  uint64_t length = kHead + std::strlen(method) + 1 + 1;
  for (uint16_t i = 0; i < tableCount; ++i) {
    // strnlen stays inside the fixed fields even without a NUL; a result equal to the field's size
    // means there is none, and the item is refused.
    size_t n = strnlen(tables[i].name, sizeof tables[i].name);
    size_t t = strnlen(tables[i].type, sizeof tables[i].type);
    if (n == sizeof tables[i].name || t == sizeof tables[i].type) return GCCST_BAD_ARGUMENT;
    length += n + t + 2;
  }
  // The limit of 16 MiB also ensures that the length fits the record's 32-bit field.
  if (length > (1u << 24)) return GCCST_BAD_ARGUMENT;
  // calloc supplies the zeros for the reserved byte and the closing spare byte, which are not
  // written below.
  auto* r = static_cast<unsigned char*>(std::calloc(1, static_cast<size_t>(length)));
  if (r == nullptr) return GCCST_NO_MEMORY;
  bytes::wr16(r, sourceCcsid);
  bytes::wr16(r + 2, sourceType);
  bytes::wr16(r + 4, targetCcsid);
  bytes::wr16(r + 6, targetType);
  r[8] = defaultByte;
  bytes::wr16(r + 10, gccasn);
  bytes::wr32(r + 12, static_cast<uint32_t>(length));
  bytes::wr16(r + 16, tableCount);
  uint32_t pos = kHead;
  // Copies the NUL along with the text. There is no bounds check because the sum above counted
  // exactly these strings.
  auto add = [&](const char* s) {
    size_t n = std::strlen(s);
    std::memcpy(r + pos, s, n + 1);
    pos += static_cast<uint32_t>(n + 1);
  };
  add(method);
  for (uint16_t i = 0; i < tableCount; ++i) {
    add(tables[i].name);
    add(tables[i].type);
  }
  return wrap(r, entry);
}

// Clears the caller's pointer, so a second call returns GCCST_NONE instead of freeing twice.
uint16_t GCCSTREG_EntryDestroy(GccstEntry** entry) {
  if (entry == nullptr || *entry == nullptr) return GCCST_NONE;
  freeRecord((*entry)->record);
  SysLockDestroy((*entry)->lock);
  std::free(*entry);
  *entry = nullptr;
  return GCCST_OK;
}

// Hands out a pointer into the entry's record, not a copy: it ends with the entry and must not be
// freed.
uint16_t GCCSTREG_EntryGetMethod(GccstEntry* entry, const char** method) {
  if (entry == nullptr) return GCCST_NONE;
  if (method) *method = reinterpret_cast<const char*>(entry->record + kHead);
  return GCCST_OK;
}

uint16_t GCCSTREG_EntryGetTableInfo(GccstEntry* entry, uint16_t room, uint16_t* tableCount,
                                    GccstTableItem* tables) {
  if (entry == nullptr) return GCCST_NONE;
  Bracket guard(entry->lock);
  uint16_t t = bytes::rd16(entry->record + 16);
  // Reports the full number even when room is smaller, so a caller can pass room 0 and no array,
  // read the count and call again with enough room.
  if (tableCount) *tableCount = t;
  walkStrings(entry->record, bytes::rd32(entry->record + 12), nullptr, tables, room);
  return room < t ? GCCST_ROOM_TOO_SHORT : GCCST_OK;
}

uint16_t GCCSTREG_EntryGetKeyValues(GccstEntry* entry, uint16_t* sourceCcsid,
                                    uint16_t* sourceType, uint16_t* targetCcsid,
                                    uint16_t* targetType, uint8_t* defaultByte,
                                    uint16_t* gccasn) {
  if (entry == nullptr) return GCCST_NONE;
  const unsigned char* r = entry->record;
  if (sourceCcsid) *sourceCcsid = bytes::rd16(r);
  if (sourceType) *sourceType = bytes::rd16(r + 2);
  if (targetCcsid) *targetCcsid = bytes::rd16(r + 4);
  if (targetType) *targetType = bytes::rd16(r + 6);
  if (defaultByte) *defaultByte = r[8];
  if (gccasn) *gccasn = bytes::rd16(r + 10);
  return GCCST_OK;
}

}  // extern "C"
