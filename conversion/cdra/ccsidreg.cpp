/*
 * Stores CCSID entries in one record file and keeps a second, derived index file in step with it.
 * The public calls check their arguments, take the handle's lock and hand over to workers in the
 * unnamed namespaces, which reach records through file cursors. Adding or removing a CCSID touches
 * both files in several steps with no rollback; a failure instead clears a flag on the handle, and
 * Close then discards the work copies. Entries are edited in memory by parsing a record into a
 * model, changing the model and building a new record, and reach the file when they are added.
 */
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "CCSIDREG.h"
#include "cdra_records.h"

using namespace cdra;

namespace {

using Bytes = std::vector<unsigned char>;

// ---- CCSID records (entry file, kind 0) ---------------------------------------
// Head of 32 bytes, pair section at 32 (count, 8-byte pairs), control section at
// the next multiple of 16 (count of kinds, 2 reserved, items of kind id, 2
// reserved, one 8-byte definition per pair), optional PCMBACRI section at the
// next multiple of 16 (byte 0, then 32 bytes).
constexpr uint32_t kHead = 32;
constexpr uint32_t kPcmBytes = 33;

// Decoded form of a CCSID record. The pairs and definitions stay as raw file bytes. Each
// `controls` item must hold exactly 8 bytes per pair, because buildCcsid steps from item to item
// by 4 + 8 * pairs.
struct CcsidModel {
  unsigned char head[kHead];
  std::vector<std::array<unsigned char, 8>> pairs;
  std::vector<std::pair<uint16_t, Bytes>> controls;  // kind id, 8 bytes a pair
  bool hasPcm = false;
  unsigned char pcm[kPcmBytes] = {};
};

// With one pair the pair section ends at 32 + 2 + 8 = 42, so the controls start at 48; with two it
// ends at 50 and they start at 64.
uint32_t controlOffset(uint32_t pairs) { return align16(kHead + 2 + 8 * pairs); }

// Checks the whole layout before it writes to `m`, so a false result leaves the model as it was. A
// null `m` asks for the check alone, as soundEntryRecord does.
bool parseCcsid(const unsigned char* r, uint32_t length, CcsidModel* m) {
  if (length < kHead + 2) return false;
  uint16_t n = bytes::rd16(r + kHead);
  // The bound on n comes first, which keeps the offsets computed from it small: 99 pairs end at
  // byte 826.
  if (n > CCSID_MAX_PAIRS || kHead + 2 + 8u * n > length) return false;
  uint32_t ctl = controlOffset(n);
  if (!bytes::fits(ctl, 4, length)) return false;
  uint16_t k = bytes::rd16(r + ctl);
  uint32_t itemSize = 4 + 8u * n;
  // Computed before k is checked, but cannot wrap: k is at most 65,535 and itemSize at most 4 + 8
  // * 99 = 796, a product of about 52 million.
  uint32_t end = ctl + 4 + k * itemSize;
  if (k > CCSID_MAX_KINDS || end > length) return false;
  // The 16-bit offset at byte 18 says where the PCMBACRI section is, and 0 that there is none. A
  // section that would overlap the control items is refused.
  uint16_t pcmAt = bytes::rd16(r + 18);
  if (pcmAt != 0 && (pcmAt < end || !bytes::fits(pcmAt, kPcmBytes, length))) return false;
  if (m == nullptr) return true;
  std::memcpy(m->head, r, kHead);
  m->pairs.resize(n);
  for (uint16_t i = 0; i < n; ++i) std::memcpy(m->pairs[i].data(), r + kHead + 2 + 8 * i, 8);
  m->controls.clear();
  for (uint16_t i = 0; i < k; ++i) {
    const unsigned char* item = r + ctl + 4 + i * itemSize;
    m->controls.emplace_back(bytes::rd16(item), Bytes(item + 4, item + itemSize));
  }
  m->hasPcm = pcmAt != 0;
  if (m->hasPcm) std::memcpy(m->pcm, r + pcmAt, kPcmBytes);
  return true;
}

// A new record (malloc'd) from the model, or none when out of memory.
unsigned char* buildCcsid(const CcsidModel& m) {
  // Works out the section offsets first, then fills one zeroed block, so the gaps between sections
  // are zero. One pair without controls gives ctl = 48 and length 52; with a PCMBACRI section that
  // goes to 64 and the length is 64 + 33 = 97.
  uint32_t n = static_cast<uint32_t>(m.pairs.size());
  uint32_t ctl = controlOffset(n);
  uint32_t end = ctl + 4 + static_cast<uint32_t>(m.controls.size()) * (4 + 8 * n);
  uint32_t pcmAt = m.hasPcm ? align16(end) : 0;
  uint32_t length = m.hasPcm ? pcmAt + kPcmBytes : end;
  auto* r = static_cast<unsigned char*>(std::calloc(1, length));
  if (r == nullptr) return nullptr;
  // The head is copied whole and the derived fields are written over it afterwards. In the other
  // order the old length and section offset from the model would win.
  std::memcpy(r, m.head, kHead);
  bytes::wr32(r + 4, length);
  bytes::wr16(r + 18, static_cast<uint16_t>(pcmAt));
  std::memset(r + 20, 0, 12);
  bytes::wr16(r + kHead, static_cast<uint16_t>(n));
  for (uint32_t i = 0; i < n; ++i) std::memcpy(r + kHead + 2 + 8 * i, m.pairs[i].data(), 8);
  bytes::wr16(r + ctl, static_cast<uint16_t>(m.controls.size()));
  unsigned char* item = r + ctl + 4;
  for (const auto& [kind, defs] : m.controls) {
    bytes::wr16(item, kind);
    // With no pairs the definitions are empty and an item is just its 4-byte front; the test keeps
    // memcpy away from an empty vector's pointer.
    if (!defs.empty()) std::memcpy(item + 4, defs.data(), defs.size());
    item += 4 + 8 * n;
  }
  if (m.hasPcm) std::memcpy(r + pcmAt, m.pcm, kPcmBytes);
  return r;
}

// ---- String records (entry file, kind 1) --------------------------------------
// Head of 8 bytes; items {key, attribute, length m, m bytes, 1 reserved}; end mark
// {0xFFFF, 0, 0, 0}. Without items one spare byte follows the end mark.
constexpr uint32_t kStrHead = 8;
// The size of an item without data: key, attribute and length of 2 bytes each, then the reserved
// byte. parseStrings needs this many bytes before it may read those fields.
constexpr uint32_t kEndMark = 7;
// Marks the end of the items, so it cannot serve as a key; EntryPutStr refuses it.
constexpr uint16_t kEndKey = 0xFFFF;

struct StringItem {
  uint16_t key, attribute;
  Bytes data;
};

// Succeeds only on reaching the end mark inside the record. An item with 5 data bytes takes 12, so
// the one after the first would start at 8 + 12 = 20. On failure `items` may already hold the ones
// read so far.
bool parseStrings(const unsigned char* r, uint32_t length, std::vector<StringItem>* items) {
  uint32_t pos = kStrHead;
  for (;;) {
    if (!bytes::fits(pos, kEndMark, length)) return false;
    uint16_t key = bytes::rd16(r + pos);
    if (key == kEndKey) return true;
    uint16_t m = bytes::rd16(r + pos + 4);
    if (!bytes::fits(pos, 7u + m, length)) return false;
    if (items) items->push_back({key, bytes::rd16(r + pos + 2), Bytes(r + pos + 6, r + pos + 6 + m)});
    pos += 7u + m;
  }
}

// Takes the first 4 bytes, kind and CCSID, from `head` and computes the length itself. Without
// items that is 8 + 7 + 1 = 16; with one item of 5 bytes it is 8 + 12 + 7 = 27.
unsigned char* buildStrings(const unsigned char* head, const std::vector<StringItem>& items) {
  uint32_t length = kStrHead + kEndMark + (items.empty() ? 1 : 0);
  for (const auto& it : items) length += 7 + static_cast<uint32_t>(it.data.size());
  auto* r = static_cast<unsigned char*>(std::calloc(1, length));
  if (r == nullptr) return nullptr;
  std::memcpy(r, head, 4);
  bytes::wr32(r + 4, length);
  uint32_t pos = kStrHead;
  for (const auto& it : items) {
    bytes::wr16(r + pos, it.key);
    bytes::wr16(r + pos + 2, it.attribute);
    bytes::wr16(r + pos + 4, static_cast<uint16_t>(it.data.size()));
    if (!it.data.empty()) std::memcpy(r + pos + 6, it.data.data(), it.data.size());
    pos += 7 + static_cast<uint32_t>(it.data.size());
  }
  // The key is all that has to be written; the other bytes of the end mark are zero from calloc.
  bytes::wr16(r + pos, kEndKey);
  return r;
}

// Byte 0 is the record kind. A kind other than 0 or 1 is refused here, while soundIndexRecord lets
// unknown kinds through.
bool soundEntryRecord(const unsigned char* r, uint32_t length) {
  if (r[0] == 0) return parseCcsid(r, length, nullptr);
  if (r[0] == 1) return parseStrings(r, length, nullptr);
  return false;
}

// The kind is compared before the CCSID, so the CCSID records form one run in ascending order and
// the string records another behind it. `walk` depends on that order for its end test and for
// starting backwards.
int16_t compareEntryKeys(const RecordKind*, const void* a, const void* b) {
  const auto* x = static_cast<const unsigned char*>(a);
  const auto* y = static_cast<const unsigned char*>(b);
  if (x[0] != y[0]) return x[0] < y[0] ? -1 : 1;
  uint16_t p = bytes::rd16(x + 2), q = bytes::rd16(y + 2);
  return static_cast<int16_t>(p < q ? -1 : (p > q ? 1 : 0));
}

// Prints CCSID records only, but frees the record whatever its kind: it is the printer's to
// release despite the const pointer.
uint16_t printEntryRecord(const void* record, uint8_t atCursor, uint32_t index) {
  const auto* r = static_cast<const unsigned char*>(record);
  if (r[0] == 0) printEntryLine(index, atCursor, bytes::rd16(r + 2), bytes::rd16(r + 2));
  freeRecord(const_cast<void*>(record));
  return 0;
}

// ---- Index records -------------------------------------------------------------
// Key of 10 bytes, 2 zero bytes, 32-bit length at 12, 32-bit count at 16, then
// code-page items of 12 bytes (kind 0) or groups {scheme, CCSID, n pairs of 4
// bytes}, each further group at the next multiple of 16 (kind 1).
constexpr uint32_t kIndexHead = 20;
constexpr uint32_t kCpItem = 12;

// Scheme and CCSID take 4 bytes and each pair 4 more, as the index leaves out a pair's `extra`. A
// run of two pairs gives 12.
uint32_t groupSize(uint16_t n) { return 4 + 4u * n; }

// Offsets of the groups of a list-index record; false when they run past it.
bool groupOffsets(const unsigned char* r, uint32_t length, std::vector<uint32_t>* offsets) {
  // The run length n is part of the key, so the groups of one record share one size. With n = 1
  // the first group takes bytes 20 to 27 and the second starts at 32.
  uint16_t n = bytes::rd16(r + 2);
  uint32_t count = bytes::rd32(r + 16);
  uint32_t pos = kIndexHead;
  // Refuses a count that could not fit, which also bounds the loop, since a group takes more than
  // one byte.
  if (n == 0 || count > length) return false;
  for (uint32_t g = 0; g < count; ++g) {
    if (g > 0) pos = align16(pos);
    if (uint64_t{pos} + groupSize(n) > length) return false;
    if (offsets) offsets->push_back(pos);
    pos += groupSize(n);
  }
  return true;
}

bool soundIndexRecord(const unsigned char* r, uint32_t length) {
  // Done in 64 bits, so a huge count cannot wrap round and pass.
  if (r[0] == 0) return uint64_t{kIndexHead} + uint64_t{bytes::rd32(r + 16)} * kCpItem <= length;
  if (r[0] == 1) return groupOffsets(r, length, nullptr);
  return true;  // a kind of its own: kept, and reported by the walks that meet it
}

// Compares the raw ten bytes. A code-page key uses six of them, so the rest must be zero wherever
// such a key is built, or the same code page and scheme would not match.
int16_t compareIndexKeys(const RecordKind*, const void* a, const void* b) {
  int c = std::memcmp(a, b, 10);
  return static_cast<int16_t>(c < 0 ? -1 : (c > 0 ? 1 : 0));
}

uint16_t printIndexRecord(const void* record, uint8_t atCursor, uint32_t index) {
  const auto* r = static_cast<const unsigned char*>(record);
  if (r[0] == 0) printEntryLine(index, atCursor, bytes::rd16(r + 2), bytes::rd16(r + 4));
  freeRecord(const_cast<void*>(record));
  return 0;
}

}  // namespace

// State of one open resource. The work names rwName and iwName and the lock file matter for update
// and create; a read handle opens rName and iName directly.
struct CcsidResourceHandle {
  VRecStorHandle* entries = nullptr;
  VRecStorHandle* index = nullptr;
  SysFileHandle lockFile = kSysFileInvalid;
  std::string base, rName, rwName, iName, iwName, lockName;
  uint8_t mode = CCSID_OPEN_READ;
  // Decides whether Search, Next and Previous also fetch the string record; SetMode changes it.
  bool withStrings = true;
  // Set by Open for update and create handles, cleared by a failure and not set again. Close puts
  // the work copies in place only while it is true.
  bool consistent = false;
  // True when the next walk must start from an end of the file. Keyed lookups move the cursor a
  // walk relies on, so the workers that make them set this.
  bool restart = true;
  RecordKind entryKind{CCSID_KIND_TAG, 4, 4, 8, soundEntryRecord, compareEntryKeys,
                       printEntryRecord, true, nullptr};
  RecordKind indexKind{CCSID_KIND_TAG, 10, 12, kIndexHead, soundIndexRecord, compareIndexKeys,
                       printIndexRecord, true, nullptr};
  uint32_t lock = 0;
};

namespace {

// Holds a lock for the life of a scope, so the many early returns below release it too.
struct Bracket {
  explicit Bracket(uint32_t l) : lock(l) { SysLockRequest(lock); }
  ~Bracket() { SysLockRelease(lock); }
  uint32_t lock;
};

// Modes that work on the copies and hold the lock file. The mode is fixed at Open, so callers may
// test it before they take the lock.
bool updating(const CcsidResourceHandle* h) { return h->mode == CCSID_OPEN_UPDATE || h->mode == CCSID_OPEN_CREATE; }

// Changes spoil an update on any code but 0 and 4; reads on any but 0, 2 and 4.
uint16_t afterChange(CcsidResourceHandle* h, uint16_t rc) {
  // The codes are a caller's signal, but this flag decides at Close. An Add that fails halfway
  // leaves some index groups behind, and clearing the flag keeps them out of the real files.
  if (rc != 0 && rc != CCSID_BAD_ARGUMENT) h->consistent = false;
  return rc;
}
uint16_t afterRead(CcsidResourceHandle* h, uint16_t rc) {
  if (rc != 0 && rc != CCSID_NOT_FOUND && rc != CCSID_BAD_ARGUMENT) h->consistent = false;
  return rc;
}

// Code 1 from the record store means no memory and is kept; other failures fold into 11. Callers
// sort out "not found" first, since it would turn into a read failure here.
uint16_t readCode(uint16_t rc) { return rc == 1 ? CCSID_NO_MEMORY : CCSID_READ_FAILED; }
uint16_t writeCode(uint16_t rc) { return rc == 1 ? CCSID_NO_MEMORY : CCSID_WRITE_FAILED; }

// Kind 0 addresses the CCSID record and kind 1 its string record. The four bytes match the start
// of the stored record.
void entryKey(unsigned char key[4], uint8_t kind, uint16_t ccsid) {
  key[0] = kind;
  key[1] = 0;
  bytes::wr16(key + 2, ccsid);
}

// Searches a file: 0 with the record, 2 absent, else the read code.
uint16_t find(VRecStorHandle* file, const unsigned char* key, unsigned char** record) {
  // The caller owns the record found and must free it. A hit leaves the file's cursor on it, which
  // the deletes after a find depend on. Callers compare the result with CCSID_NOT_FOUND, so
  // VRECSTOR_NOT_FOUND has to be the same value, 2.
  void* r = nullptr;
  uint16_t rc = VRecStor_Search(file, key, &r);
  *record = static_cast<unsigned char*>(r);
  if (rc == 0 || rc == VRECSTOR_NOT_FOUND) return rc;
  return readCode(rc);
}

// The three section pointers point into `record`, so this must run whenever the record is
// replaced; otherwise they would refer to freed memory.
void refreshSections(CcsidEntry* e) {
  unsigned char* r = e->record;
  uint16_t n = bytes::rd16(r + kHead);
  e->cscp = r + kHead;
  e->control = r + controlOffset(n);
  uint16_t pcm = bytes::rd16(r + 18);
  e->pcmbacri = pcm ? r + pcm : nullptr;
}

// Makes an entry that owns the two records.
uint16_t wrapEntry(unsigned char* record, unsigned char* strings, CcsidEntry** out) {
  // Takes over both records whatever happens: when the entry cannot be allocated they are freed
  // here, so callers must not free them again.
  auto* e = static_cast<CcsidEntry*>(std::calloc(1, sizeof(CcsidEntry)));
  if (e == nullptr) {
    freeRecord(record);
    freeRecord(strings);
    return CCSID_NO_MEMORY;
  }
  SysLockCreate(&e->lock);
  e->record = record;
  e->stringRecord = strings;
  // The plain fields are copies of record bytes. A caller's change to them does not reach the
  // record until addCcsid writes them back.
  e->ccsid = bytes::rd16(record + 2);
  e->encodingScheme = bytes::rd16(record + 8);
  e->classByte = record[10];
  e->rankWord = bytes::rd32(record + 12);
  e->rankByte = record[16];
  refreshSections(e);
  *out = e;
  return CCSID_OK;
}

// Replaces an index record: the found one (cursor on it) is deleted and the new
// bytes inserted.
uint16_t replaceIndexRecord(CcsidResourceHandle* h, unsigned char* fresh) {
  // Deletes at the cursor, so no other lookup in the index may come between the find and this
  // call.
  uint16_t rc = VRecStor_Delete(h->index);
  if (rc == 0) rc = VRecStor_Insert(h->index, fresh);
  return rc == 0 ? 0 : writeCode(rc);
}

uint16_t addGroup(CcsidResourceHandle* h, uint16_t scheme, uint16_t ccsid,
                  const std::vector<std::array<unsigned char, 8>>& pairs, size_t start,
                  uint16_t n, uint16_t keyScheme) {
  // The key holds the kind, the run length, the first pair and a scheme. Runs that differ later
  // share a record: A,B and A,C both go under length 2 and A.
  unsigned char key[10] = {1, 0};
  bytes::wr16(key + 2, n);
  std::memcpy(key + 4, pairs[start].data(), 4);
  bytes::wr16(key + 8, keyScheme);
  Bytes group(groupSize(n), 0);
  // The group keeps the CCSID's real scheme even when it is filed under key scheme 0, so a lookup
  // without a scheme can still report it.
  bytes::wr16(group.data(), scheme);
  bytes::wr16(group.data() + 2, ccsid);
  for (uint16_t i = 0; i < n; ++i) std::memcpy(group.data() + 4 + 4 * i, pairs[start + i].data(), 4);
  unsigned char* found = nullptr;
  uint16_t rc = find(h->index, key, &found);
  if (rc != 0 && rc != CCSID_NOT_FOUND) return rc;
  Bytes record;
  if (rc == CCSID_NOT_FOUND) {
    record.assign(kIndexHead, 0);
    std::memcpy(record.data(), key, 10);
    bytes::wr32(record.data() + 16, 1);
    record.insert(record.end(), group.begin(), group.end());
  } else {
    uint32_t oldLength = bytes::rd32(found + 12);
    record.assign(found, found + oldLength);
    freeRecord(found);
    // Pads the old record so the new group starts on a multiple of 16, where groupOffsets looks
    // for it. With n = 1 a record of 28 bytes grows to 32 and then to 40. Groups stay in the order
    // they were added.
    record.resize(align16(oldLength), 0);
    record.insert(record.end(), group.begin(), group.end());
    bytes::wr32(record.data() + 16, bytes::rd32(record.data() + 16) + 1);
  }
  bytes::wr32(record.data() + 12, static_cast<uint32_t>(record.size()));
  if (rc == CCSID_NOT_FOUND) {
    uint16_t ins = VRecStor_Insert(h->index, record.data());
    return ins == 0 ? 0 : writeCode(ins);
  }
  return replaceIndexRecord(h, record.data());
}

uint16_t addCodePageItem(CcsidResourceHandle* h, const CcsidEntry* e, uint16_t codePage,
                         uint16_t keyScheme) {
  // Key bytes 6 to 9 stay zero from the initializer, as the comparison covers all ten.
  unsigned char key[10] = {0, 0};
  bytes::wr16(key + 2, codePage);
  bytes::wr16(key + 4, keyScheme);
  unsigned char item[kCpItem] = {};
  bytes::wr32(item, e->rankWord);
  item[4] = e->rankByte;
  bytes::wr16(item + 6, e->ccsid);
  bytes::wr16(item + 8, e->encodingScheme);
  unsigned char* found = nullptr;
  uint16_t rc = find(h->index, key, &found);
  if (rc != 0 && rc != CCSID_NOT_FOUND) return rc;
  Bytes record;
  if (rc == CCSID_NOT_FOUND) {
    record.assign(kIndexHead, 0);
    std::memcpy(record.data(), key, 10);
    record.insert(record.end(), item, item + kCpItem);
    bytes::wr32(record.data() + 16, 1);
  } else {
    uint32_t count = bytes::rd32(found + 16);
    record.assign(found, found + kIndexHead + count * kCpItem);
    freeRecord(found);
    // Rank byte ascending, then rank word descending; after the equal ones.
    uint32_t at = 0;
    // With (byte, word) ranks (0,5), (0,3), (1,9) in place, a new (0,4) passes the first, since 4
    // is not above 5, and stops at the second, giving position 1. MaxCCSID reads only the first
    // item, so this order decides its answer.
    while (at < count) {
      const unsigned char* it = record.data() + kIndexHead + at * kCpItem;
      bool before = item[4] < it[4] || (item[4] == it[4] && bytes::rd32(item) > bytes::rd32(it));
      if (before) break;
      ++at;
    }
    record.insert(record.begin() + kIndexHead + at * kCpItem, item, item + kCpItem);
    bytes::wr32(record.data() + 16, count + 1);
  }
  bytes::wr32(record.data() + 12, static_cast<uint32_t>(record.size()));
  if (rc == CCSID_NOT_FOUND) {
    uint16_t ins = VRecStor_Insert(h->index, record.data());
    return ins == 0 ? 0 : writeCode(ins);
  }
  return replaceIndexRecord(h, record.data());
}

// Stores the entry, replaces any string record left under its CCSID, then files its pair runs in
// the index. The entry remains the caller's, though its record bytes are updated.
uint16_t addCcsid(CcsidResourceHandle* h, CcsidEntry* e) {
  h->restart = true;
  if (e->record == nullptr) return CCSID_BAD_ARGUMENT;
  unsigned char* r = e->record;
  // Writes the entry's plain fields into the record, because the file stores the record and the
  // caller may have changed the fields.
  r[0] = 0;
  r[1] = 0;
  bytes::wr16(r + 2, e->ccsid);
  bytes::wr16(r + 8, e->encodingScheme);
  r[10] = e->classByte;
  bytes::wr32(r + 12, e->rankWord);
  r[16] = e->rankByte;
  if (e->stringRecord != nullptr) {
    e->stringRecord[0] = 1;
    e->stringRecord[1] = 0;
    bytes::wr16(e->stringRecord + 2, e->ccsid);
  }
  uint16_t rc = VRecStor_Insert(h->entries, r);
  if (rc != 0) return rc == VRECSTOR_DUPLICATE ? static_cast<uint16_t>(CCSID_DUPLICATE) : writeCode(rc);
  unsigned char key[4];
  // String records have keys of their own and could still be there without a CCSID record. An old
  // one is removed even when the new entry has no strings, so it cannot attach itself to this
  // entry.
  entryKey(key, 1, e->ccsid);
  unsigned char* old = nullptr;
  rc = find(h->entries, key, &old);
  freeRecord(old);
  if (rc == 0) {
    rc = VRecStor_Delete(h->entries);
    if (rc != 0) return writeCode(rc);
  } else if (rc != CCSID_NOT_FOUND) {
    return rc;
  }
  if (e->stringRecord != nullptr) {
    rc = VRecStor_Insert(h->entries, e->stringRecord);
    if (rc != 0) return rc == VRECSTOR_DUPLICATE ? static_cast<uint16_t>(CCSID_DUPLICATE) : writeCode(rc);
  }
  CcsidModel m;
  if (!parseCcsid(r, bytes::rd32(r + 4), &m)) return CCSID_BAD_ARGUMENT;
  size_t n = m.pairs.size();
  // Files every run of neighbouring pairs, so a lookup may name any stretch of the list. Three
  // pairs give 3 + 2 + 1 = 6 runs; 99 give 4,950.
  for (size_t start = 0; start < n; ++start) {
    for (size_t len = 1; start + len <= n; ++len) {
      auto runLength = static_cast<uint16_t>(len);
      rc = addGroup(h, e->encodingScheme, e->ccsid, m.pairs, start, runLength, e->encodingScheme);
      // The second filing, under scheme 0, serves lookups that name no scheme. A CCSID whose own
      // scheme is 0 is filed once, or the same record would get its group twice.
      if (rc == 0 && e->encodingScheme != 0)
        rc = addGroup(h, e->encodingScheme, e->ccsid, m.pairs, start, runLength, 0);
      if (rc != 0) return rc;
    }
  }
  // The code-page index takes only CCSIDs with a single pair and class byte 0 or 1; MaxCCSID
  // cannot return others.
  if (n == 1 && e->classByte <= 1) {
    uint16_t codePage = bytes::rd16(m.pairs[0].data() + 2);
    rc = addCodePageItem(h, e, codePage, e->encodingScheme);
    if (rc == 0 && e->encodingScheme != 0) rc = addCodePageItem(h, e, codePage, 0);
  }
  return rc;
}

// Drops the CCSID's items or groups from one index record. Returns whether the
// record changed; `empty` tells that nothing is left in it.
bool dropFromIndexRecord(Bytes& record, uint16_t ccsid, bool* empty) {
  unsigned char* r = record.data();
  uint32_t count = bytes::rd32(r + 16);
  if (r[0] == 0) {
    Bytes kept(record.begin(), record.begin() + kIndexHead);
    uint32_t left = 0;
    for (uint32_t i = 0; i < count; ++i) {
      const unsigned char* it = r + kIndexHead + i * kCpItem;
      if (bytes::rd16(it + 6) == ccsid) continue;
      kept.insert(kept.end(), it, it + kCpItem);
      ++left;
    }
    // Reports no change, and leaves `empty` untouched, so the caller can skip the delete and
    // insert.
    if (left == count) return false;
    bytes::wr32(kept.data() + 16, left);
    bytes::wr32(kept.data() + 12, static_cast<uint32_t>(kept.size()));
    record.swap(kept);
    *empty = left == 0;
    return true;
  }
  std::vector<uint32_t> offsets;
  groupOffsets(r, static_cast<uint32_t>(record.size()), &offsets);
  uint16_t n = bytes::rd16(r + 2);
  Bytes kept(record.begin(), record.begin() + kIndexHead);
  uint32_t left = 0;
  for (uint32_t off : offsets) {
    if (bytes::rd16(r + off + 2) == ccsid) continue;
    // Repacks the groups as groupOffsets expects: the first at 20, later ones aligned. With n = 1
    // and groups at 20, 32 and 48, dropping the first gives groups at 20 and 32 and a length of
    // 40.
    if (left > 0) kept.resize(align16(static_cast<uint32_t>(kept.size())), 0);
    kept.insert(kept.end(), r + off, r + off + groupSize(n));
    ++left;
  }
  if (left == offsets.size()) return false;
  bytes::wr32(kept.data() + 16, left);
  bytes::wr32(kept.data() + 12, static_cast<uint32_t>(kept.size()));
  record.swap(kept);
  *empty = left == 0;
  return true;
}

// Deletes the string record, then the CCSID record, then goes through the whole index. Scanning by
// CCSID needs no knowledge of the pairs, so it also clears index items whose CCSID record is gone.
uint16_t removeCcsid(CcsidResourceHandle* h, uint16_t ccsid) {
  h->restart = true;
  unsigned char key[4];
  unsigned char* found = nullptr;
  entryKey(key, 1, ccsid);
  uint16_t rc = find(h->entries, key, &found);
  freeRecord(found);
  if (rc == 0) {
    rc = VRecStor_Delete(h->entries);
    if (rc != 0) return writeCode(rc);
  } else if (rc != CCSID_NOT_FOUND) {
    return rc;
  }
  entryKey(key, 0, ccsid);
  rc = find(h->entries, key, &found);
  freeRecord(found);
  // An absent CCSID does not end the work; the index is still cleaned, and 2 is returned after
  // that.
  bool absent = rc == CCSID_NOT_FOUND;
  if (rc == 0) {
    rc = VRecStor_Delete(h->entries);
    if (rc != 0) return writeCode(rc);
  } else if (!absent) {
    return rc;
  }
  uint16_t result = 0;
  // Walk by position: a record deleted for good leaves the next one at its place.
  for (uint32_t i = 0;;) {
    void* raw = nullptr;
    rc = VRecStor_ItemAt(h->index, i, &raw);
    if (rc == VRECSTOR_NOT_FOUND) break;
    if (rc != 0) return readCode(rc);
    auto* r = static_cast<unsigned char*>(raw);
    Bytes record(r, r + bytes::rd32(r + 12));
    freeRecord(r);
    // A record of unknown kind is kept and stepped over. The scan goes on, and the mismatch is
    // returned at the end, ahead of "not found".
    if (record[0] > 1) {
      if (result == 0) result = CCSID_MISMATCH;
      ++i;
      continue;
    }
    bool empty = false;
    if (!dropFromIndexRecord(record, ccsid, &empty)) {
      ++i;
      continue;
    }
    rc = VRecStor_Delete(h->index);  // the cursor is on it
    // The reduced record has the same key, so it goes back to position i and the scan moves on
    // past it.
    if (rc == 0 && !empty) rc = VRecStor_Insert(h->index, record.data());
    if (rc != 0) return writeCode(rc);
    if (!empty) ++i;
  }
  if (result != 0) return result;
  return absent ? CCSID_NOT_FOUND : CCSID_OK;
}

// Returns a new entry that the caller must destroy. A CCSID without a string record is no error:
// the entry then simply has none.
uint16_t searchEntry(CcsidResourceHandle* h, uint16_t ccsid, CcsidEntry** out) {
  h->restart = true;
  unsigned char key[4];
  entryKey(key, 0, ccsid);
  unsigned char* record = nullptr;
  uint16_t rc = find(h->entries, key, &record);
  if (rc != 0) return rc;
  unsigned char* strings = nullptr;
  if (h->withStrings) {
    entryKey(key, 1, ccsid);
    rc = find(h->entries, key, &strings);
    if (rc != 0 && rc != CCSID_NOT_FOUND) {
      freeRecord(record);
      return rc;
    }
  }
  return wrapEntry(record, strings, out);
}

uint16_t walk(CcsidResourceHandle* h, bool forward, CcsidEntry** out) {
  if (h->restart) {
    if (VRecStor_Reset(h->entries) != 0 || VRecStor_Reset(h->index) != 0)
      return CCSID_READ_FAILED;
    // Key {1, 0} lies behind the CCSID records and before the string records, so the first step
    // back gives the highest CCSID. This counts on a search leaving the cursor at the key's place
    // even when nothing is found there.
    if (!forward) {
      unsigned char key[4];
      entryKey(key, 1, 0);
      void* r = nullptr;
      uint16_t rc = VRecStor_Search(h->entries, key, &r);
      freeRecord(r);
      if (rc != 0 && rc != VRECSTOR_NOT_FOUND) return readCode(rc);
    }
    h->restart = false;
  }
  void* raw = nullptr;
  uint16_t rc = forward ? VRecStor_Next(h->entries, &raw) : VRecStor_Previous(h->entries, &raw);
  // Running off an end also asks for a restart, so after one 2 the next call begins a new walk.
  if (rc == VRECSTOR_NOT_FOUND) {
    h->restart = true;
    return CCSID_NOT_FOUND;
  }
  if (rc != 0) return readCode(rc);
  auto* record = static_cast<unsigned char*>(raw);
  if (record[0] != 0) {  // the string records follow every CCSID record
    freeRecord(record);
    h->restart = true;
    return CCSID_NOT_FOUND;
  }
  unsigned char* strings = nullptr;
  if (h->withStrings) {
    uint16_t ccsid = bytes::rd16(record + 2);
    unsigned char key[4];
    entryKey(key, 1, ccsid);
    // This lookup moves the cursor into the string records, away from the walk's place.
    rc = find(h->entries, key, &strings);
    // Back onto the CCSID record, so the walk goes on from it.
    unsigned char* again = nullptr;
    entryKey(key, 0, ccsid);
    uint16_t back = find(h->entries, key, &again);
    freeRecord(again);
    if ((rc != 0 && rc != CCSID_NOT_FOUND) || back != 0) {
      freeRecord(record);
      freeRecord(strings);
      // A failed string lookup is reported first. Otherwise the CCSID record just read could not
      // be found again, which counts as a read failure, not as the end of the walk.
      return rc != 0 && rc != CCSID_NOT_FOUND ? rc : readCode(back);
    }
  }
  return wrapEntry(record, strings, out);
}

// Undoes its own steps on failure, closing what it opened and removing work copies and lock file,
// so that Open has just the handle to delete.
uint16_t openFiles(CcsidResourceHandle* h) {
  uint16_t rc = 0;
  if (h->mode == CCSID_OPEN_READ) {
    rc = openRecordFile(&h->entries, h->rName, &h->entryKind, VRECSTOR_READ);
    if (rc == 0) {
      rc = openRecordFile(&h->index, h->iName, &h->indexKind, VRECSTOR_READ);
      if (rc != 0) VRecStor_Close(&h->entries);
    }
    return rc == 0 ? 0 : mapOpenFailure(rc, CCSID_CANNOT_OPEN);
  }
  // Taken before any work file is touched: two updates would otherwise write the same .rw and .iw.
  // Reading returns above and takes no lock file.
  rc = takeLockFile(h->lockName, &h->lockFile);
  if (rc != 0) return h->mode == CCSID_OPEN_UPDATE ? CCSID_CANNOT_OPEN : CCSID_CANNOT_COPY;
  if (h->mode == CCSID_OPEN_UPDATE) {
    rc = copyRecordFile(h->rName, h->rwName, &h->entryKind);
    if (rc == 0) {
      rc = copyRecordFile(h->iName, h->iwName, &h->indexKind);
      if (rc != 0) SysFileDelete(h->rwName.c_str());
    }
  }
  uint8_t fileMode = h->mode == CCSID_OPEN_UPDATE ? VRECSTOR_UPDATE : VRECSTOR_CREATE;
  if (rc == 0) {
    rc = openRecordFile(&h->entries, h->rwName, &h->entryKind, fileMode);
    if (rc == 0) {
      rc = openRecordFile(&h->index, h->iwName, &h->indexKind, fileMode);
      if (rc != 0) VRecStor_Close(&h->entries);
    }
    if (rc != 0) {
      rc = mapOpenFailure(rc, CCSID_CANNOT_OPEN);
      SysFileDelete(h->rwName.c_str());
      SysFileDelete(h->iwName.c_str());
    }
  }
  if (rc != 0) dropLockFile(h->lockName, &h->lockFile);
  return rc;
}

uint16_t queryInfo(CcsidResourceHandle* h, char* texts[5], const uint32_t rooms[5],
                   uint16_t values[5]) {
  h->restart = true;
  uint32_t length = 0;
  // Asks for the length alone first, then fetches the bytes. Length 0 means no information was
  // stored.
  uint16_t rc = VRecStor_RetrieveHeader(h->entries, nullptr, 0, &length);
  if (rc != 0) return readCode(rc);
  if (length == 0) return CCSID_NOT_FOUND;
  std::string bytes(length, '\0');
  rc = VRecStor_RetrieveHeader(h->entries, bytes.data(), length, &length);
  if (rc != 0) return readCode(rc);
  // The smallest record SetInfo builds is 10 bytes of values, five empty texts of one NUL each and
  // a closing NUL: 16.
  if (length < 16) return CCSID_READ_FAILED;
  std::string parts[5];
  size_t pos = 10;
  for (auto& part : parts) {
    size_t nul = bytes.find('\0', pos);
    if (nul == std::string::npos) return CCSID_READ_FAILED;
    part = bytes.substr(pos, nul - pos);
    pos = nul + 1;
  }
  uint16_t result = 0;
  for (int i = 0; i < 5; ++i) {
    if (values) values[i] = bytes::rd16(reinterpret_cast<const unsigned char*>(bytes.data()) + 2 * i);
    if (texts && texts[i]) {
      uint16_t c = copyText(parts[i].c_str(), texts[i], rooms[i]);
      // Keeps the first failure but goes on, so one short buffer does not cost the caller the
      // other texts and values.
      if (result == 0) result = c;
    }
  }
  return result;
}

}  // namespace

extern "C" {

uint16_t CCSIDREG_Open(CcsidResourceHandle** handle, const char* basePath, uint8_t mode) {
  if (handle == nullptr) return CCSID_BAD_ARGUMENT;
  *handle = nullptr;
  if (basePath == nullptr || mode > CCSID_OPEN_CREATE) return CCSID_BAD_ARGUMENT;
  auto* h = new (std::nothrow) CcsidResourceHandle;
  if (h == nullptr) return CCSID_NO_MEMORY;
  SysLockCreate(&h->lock);
  h->mode = mode;
  // Only the first 259 characters of the path count; the suffixes are added after the cut.
  h->base = std::string(basePath).substr(0, 259);
  h->rName = h->base + ".r";
  h->rwName = h->base + ".rw";
  h->iName = h->base + ".i";
  h->iwName = h->base + ".iw";
  h->lockName = h->base + ".l";
  uint16_t rc = openFiles(h);
  if (rc != 0) {
    delete h;
    return rc;
  }
  // A read handle starts with false, which has no effect, as Close looks at the flag only for
  // update and create.
  h->consistent = updating(h);
  *handle = h;
  return CCSID_OK;
}

// Ends the handle whatever code it returns: the caller's pointer is nulled and must not be used
// again, even after a failure.
uint16_t CCSIDREG_Close(CcsidResourceHandle** handle, uint8_t discard) {
  if (handle == nullptr || *handle == nullptr) return CCSID_NONE;
  CcsidResourceHandle* h = *handle;
  // Both files are closed before their work copies are renamed or deleted.
  uint16_t a = VRecStor_Close(&h->entries);
  uint16_t b = VRecStor_Close(&h->index);
  uint16_t rc = a != 0 ? a : b;
  rc = rc == 0 ? 0 : (rc == 1 ? CCSID_NO_MEMORY : CCSID_CANNOT_CLOSE);
  if (updating(h)) {
    if (rc != 0 || discard || !h->consistent) {
      SysFileDelete(h->rwName.c_str());
      SysFileDelete(h->iwName.c_str());
      // Code 17 tells a caller who wanted the update kept that an earlier failure spoiled it. With
      // `discard` set, throwing it away is the expected result and gives 0.
      if (rc == 0 && !discard) rc = CCSID_UPDATE_DISCARDED;
    } else {
      // The entries file is put in place only after the index file has been.
      rc = replaceFile(h->iwName, h->iName);
      if (rc == 0) rc = replaceFile(h->rwName, h->rName);
    }
    // Released last, so another update cannot start copying while the files are being replaced. An
    // earlier failure code is kept over this one.
    if (dropLockFile(h->lockName, &h->lockFile) != 0 && rc == 0) rc = CCSID_CANNOT_CLOSE;
  }
  *handle = nullptr;
  delete h;
  return rc;
}

uint16_t CCSIDREG_SetMode(CcsidResourceHandle* h, uint8_t mode) {
  if (h == nullptr) return CCSID_NONE;
  if (mode > CCSID_ENTRIES_WITHOUT_STRINGS) return CCSID_BAD_ARGUMENT;
  Bracket guard(h->lock);
  h->withStrings = mode != CCSID_ENTRIES_WITHOUT_STRINGS;
  return CCSID_OK;
}

uint16_t CCSIDREG_AddCCSID(CcsidResourceHandle* h, CcsidEntry* entry) {
  if (h == nullptr || entry == nullptr) return CCSID_NONE;
  if (!updating(h)) return CCSID_NEEDS_UPDATE;
  Bracket guard(h->lock);
  return afterChange(h, addCcsid(h, entry));
}

uint16_t CCSIDREG_RemoveCCSID(CcsidResourceHandle* h, uint16_t ccsid) {
  if (h == nullptr) return CCSID_NONE;
  if (!updating(h)) return CCSID_NEEDS_UPDATE;
  Bracket guard(h->lock);
  // Removing an absent CCSID returns 2, and afterChange counts that as a failure: a later Close
  // without `discard` then throws the whole update away with 17.
  return afterChange(h, removeCcsid(h, ccsid));
}

// Takes no lock itself, as the two calls each take the handle's lock. An absent CCSID makes the
// removal return 2, and the entry is then not added.
uint16_t CCSIDREG_ReplaceCCSID(CcsidResourceHandle* h, CcsidEntry* entry) {
  if (h == nullptr || entry == nullptr) return CCSID_NONE;
  uint16_t rc = CCSIDREG_RemoveCCSID(h, entry->ccsid);
  if (rc != 0) return rc;
  return CCSIDREG_AddCCSID(h, entry);
}

uint16_t CCSIDREG_SearchCCSID(CcsidResourceHandle* h, uint16_t ccsid, CcsidEntry** entry) {
  if (entry) *entry = nullptr;
  if (h == nullptr) return CCSID_NONE;
  if (entry == nullptr) return CCSID_BAD_ARGUMENT;
  Bracket guard(h->lock);
  return afterRead(h, searchEntry(h, ccsid, entry));
}

uint16_t CCSIDREG_MaxCCSID(CcsidResourceHandle* h, uint16_t codePage, uint16_t encodingScheme,
                           uint16_t* ccsid, uint16_t* schemeOut) {
  if (ccsid) *ccsid = 0;
  if (schemeOut) *schemeOut = 0;
  if (h == nullptr) return CCSID_NONE;
  Bracket guard(h->lock);
  h->restart = true;
  unsigned char key[10] = {0, 0};
  // Scheme 0 reaches the record that addCodePageItem fills for all schemes; `schemeOut` then gives
  // the scheme of the CCSID chosen.
  bytes::wr16(key + 2, codePage);
  bytes::wr16(key + 4, encodingScheme);
  unsigned char* record = nullptr;
  uint16_t rc = find(h->index, key, &record);
  if (rc != 0) return afterRead(h, rc);
  if (bytes::rd32(record + 16) == 0) {
    freeRecord(record);
    return CCSID_NOT_FOUND;
  }
  // The first item is the best ranked: lowest rank byte, then highest rank word. It is not the
  // numerically highest CCSID.
  if (ccsid) *ccsid = bytes::rd16(record + kIndexHead + 6);
  if (schemeOut) *schemeOut = bytes::rd16(record + kIndexHead + 8);
  freeRecord(record);
  return CCSID_OK;
}

uint16_t CCSIDREG_DetermineCCSID(CcsidResourceHandle* h, uint16_t runLength,
                                 const CcsidCsCp* run, uint16_t encodingScheme,
                                 uint16_t* ccsid, uint16_t* schemeOut) {
  if (ccsid) *ccsid = 0;
  if (schemeOut) *schemeOut = 0;
  if (h == nullptr) return CCSID_NONE;
  if (runLength == 0 || runLength > CCSID_MAX_PAIRS || run == nullptr) return CCSID_BAD_ARGUMENT;
  Bracket guard(h->lock);
  h->restart = true;
  // The run is put into file form so it can be compared with a stored group byte by byte.
  Bytes pairs(4u * runLength);
  for (uint16_t i = 0; i < runLength; ++i) {
    bytes::wr16(pairs.data() + 4 * i, run[i].characterSet);
    bytes::wr16(pairs.data() + 4 * i + 2, run[i].codePage);
  }
  unsigned char key[10] = {1, 0};
  bytes::wr16(key + 2, runLength);
  std::memcpy(key + 4, pairs.data(), 4);
  bytes::wr16(key + 8, encodingScheme);
  unsigned char* record = nullptr;
  uint16_t rc = find(h->index, key, &record);
  if (rc != 0) return afterRead(h, rc);
  std::vector<uint32_t> offsets;
  groupOffsets(record, bytes::rd32(record + 12), &offsets);
  rc = CCSID_NOT_FOUND;
  for (uint32_t off : offsets) {
    // The key covers only the length and the first pair, so the whole run has to be compared. When
    // several CCSIDs share a run, the one added first is returned.
    if (std::memcmp(record + off + 4, pairs.data(), pairs.size()) == 0) {
      if (schemeOut) *schemeOut = bytes::rd16(record + off);
      if (ccsid) *ccsid = bytes::rd16(record + off + 2);
      rc = CCSID_OK;
      break;
    }
  }
  freeRecord(record);
  return rc;
}

uint16_t CCSIDREG_Reset(CcsidResourceHandle* h) {
  if (h == nullptr) return CCSID_NONE;
  Bracket guard(h->lock);
  h->restart = true;
  return CCSID_OK;
}

uint16_t CCSIDREG_Next(CcsidResourceHandle* h, CcsidEntry** entry) {
  if (entry) *entry = nullptr;
  if (h == nullptr) return CCSID_NONE;
  if (entry == nullptr) return CCSID_BAD_ARGUMENT;
  Bracket guard(h->lock);
  return afterRead(h, walk(h, true, entry));
}

uint16_t CCSIDREG_Previous(CcsidResourceHandle* h, CcsidEntry** entry) {
  if (entry) *entry = nullptr;
  if (h == nullptr) return CCSID_NONE;
  if (entry == nullptr) return CCSID_BAD_ARGUMENT;
  Bracket guard(h->lock);
  return afterRead(h, walk(h, false, entry));
}

uint16_t CCSIDREG_QueryInfoSized(CcsidResourceHandle* h, char* texts[5],
                                 const uint32_t rooms[5], uint16_t values[5]) {
  if (h == nullptr) return CCSID_NONE;
  // Null `texts` is allowed and fetches the values alone, so `rooms` is required only together
  // with texts.
  if (texts != nullptr && rooms == nullptr) return CCSID_BAD_ARGUMENT;
  Bracket guard(h->lock);
  return queryInfo(h, texts, rooms, values);
}

uint16_t CCSIDREG_QueryInfo(CcsidResourceHandle* h, char* text1, uint16_t* value1, char* text2,
                            uint16_t* value2, char* text3, uint16_t* value3, char* text4,
                            uint16_t* value4, char* text5, uint16_t* value5) {
  char* texts[5] = {text1, text2, text3, text4, text5};
  const uint32_t rooms[5] = {CCSID_MAX_INFO_TEXT + 1, CCSID_MAX_INFO_TEXT + 1,
                             CCSID_MAX_INFO_TEXT + 1, CCSID_MAX_INFO_TEXT + 1,
                             CCSID_MAX_INFO_TEXT + 1};
  // The values pass through zeroed locals, so callers may give null for those they don't want and
  // read 0 after a failure.
  uint16_t values[5] = {};
  uint16_t rc = CCSIDREG_QueryInfoSized(h, texts, rooms, values);
  uint16_t* outs[5] = {value1, value2, value3, value4, value5};
  for (int i = 0; i < 5; ++i)
    if (outs[i]) *outs[i] = values[i];
  return rc;
}

uint16_t CCSIDREG_SetInfo(CcsidResourceHandle* h, const char* text1, uint16_t value1,
                          const char* text2, uint16_t value2, const char* text3,
                          uint16_t value3, const char* text4, uint16_t value4,
                          const char* text5, uint16_t value5) {
  if (h == nullptr) return CCSID_NONE;
  if (!updating(h)) return CCSID_NEEDS_UPDATE;
  const char* texts[5] = {text1, text2, text3, text4, text5};
  uint16_t values[5] = {value1, value2, value3, value4, value5};
  Bracket guard(h->lock);
  // Builds what queryInfo parses: five 16-bit values, five NUL-terminated texts and a closing NUL.
  // A null text is stored as an empty one. The new texts and values replace the stored set as a
  // whole.
  std::string record(10, '\0');
  for (int i = 0; i < 5; ++i) {
    bytes::wr16(reinterpret_cast<unsigned char*>(record.data()) + 2 * i, values[i]);
  }
  for (const char* t : texts) {
    std::string s = t ? t : "";
    // Returns before anything is stored. The limit of 255 leaves room for the NUL in the 256-byte
    // buffers of QueryInfo.
    if (s.size() > CCSID_MAX_INFO_TEXT) return CCSID_BAD_ARGUMENT;
    record += s + '\0';
  }
  record += '\0';
  uint16_t rc = VRecStor_AssociateHeader(h->entries, record.data(),
                                         static_cast<uint32_t>(record.size()));
  return afterChange(h, rc == 0 ? 0 : writeCode(rc));
}

uint16_t CCSIDREG_EntryCreate(CcsidEntry** entry, uint16_t ccsid, uint16_t encodingScheme,
                              uint8_t classByte, uint32_t rankWord, uint8_t rankByte) {
  if (entry == nullptr) return CCSID_NONE;
  *entry = nullptr;
  // Starts without pairs, controls or PCMBACRI, a record of 48 + 4 = 52 bytes. Pairs should be put
  // first, since a control definition is accepted only when its count matches them.
  CcsidModel m;
  std::memset(m.head, 0, kHead);
  bytes::wr16(m.head + 2, ccsid);
  bytes::wr16(m.head + 8, encodingScheme);
  m.head[10] = classByte;
  bytes::wr32(m.head + 12, rankWord);
  m.head[16] = rankByte;
  unsigned char* record = buildCcsid(m);
  if (record == nullptr) return CCSID_NO_MEMORY;
  return wrapEntry(record, nullptr, entry);
}

uint16_t CCSIDREG_EntryDestroy(CcsidEntry** entry) {
  if (entry == nullptr || *entry == nullptr) return CCSID_NONE;
  freeRecord((*entry)->record);
  freeRecord((*entry)->stringRecord);
  SysLockDestroy((*entry)->lock);
  std::free(*entry);
  *entry = nullptr;
  return CCSID_OK;
}

}  // extern "C"

namespace {

// Rebuilds an entry's record from a changed model.
uint16_t rebuild(CcsidEntry* e, const CcsidModel& m) {
  // The new record is built before the old one is freed, so running out of memory leaves the entry
  // as it was.
  unsigned char* fresh = buildCcsid(m);
  if (fresh == nullptr) return CCSID_NO_MEMORY;
  freeRecord(e->record);
  e->record = fresh;
  refreshSections(e);
  return CCSID_OK;
}

bool modelOf(const CcsidEntry* e, CcsidModel* m) {
  return e->record != nullptr && parseCcsid(e->record, bytes::rd32(e->record + 4), m);
}

}  // namespace

extern "C" {

uint16_t CCSIDREG_EntryPutCSCP(CcsidEntry* e, uint16_t count, const CcsidPair* pairs) {
  if (e == nullptr) return CCSID_NONE;
  if (count > CCSID_MAX_PAIRS || (count > 0 && pairs == nullptr)) return CCSID_BAD_ARGUMENT;
  Bracket guard(e->lock);
  CcsidModel m;
  if (!modelOf(e, &m)) return CCSID_BAD_ARGUMENT;
  std::vector<std::array<unsigned char, 8>> list(count);
  for (uint16_t i = 0; i < count; ++i) {
    bytes::wr16(list[i].data(), pairs[i].characterSet);
    bytes::wr16(list[i].data() + 2, pairs[i].codePage);
    std::memcpy(list[i].data() + 4, pairs[i].extra, 4);
  }
  if (count == m.pairs.size()) {
    // Same number: overwritten in place, the control items and PCMBACRI stay.
    for (uint16_t i = 0; i < count; ++i) std::memcpy(e->cscp + 2 + 8 * i, list[i].data(), 8);
    return CCSID_OK;
  }
  // A different number of pairs changes the size of every control item, so the old definitions
  // cannot be carried over. They and the PCMBACRI block are dropped, and callers must put them
  // again.
  m.pairs = list;
  m.controls.clear();
  m.hasPcm = false;
  return rebuild(e, m);
}

uint16_t CCSIDREG_EntryGetCSCP(CcsidEntry* e, uint16_t room, CcsidPair* pairs, uint16_t* count) {
  if (e == nullptr) return CCSID_NONE;
  Bracket guard(e->lock);
  CcsidModel m;
  if (!modelOf(e, &m)) return CCSID_BAD_ARGUMENT;
  auto n = static_cast<uint16_t>(m.pairs.size());
  // Gives the full number even when `room` is smaller, so a call with room 0 returns 13 together
  // with the size needed.
  if (count) *count = n;
  for (uint16_t i = 0; i < n && i < room && pairs != nullptr; ++i) {
    pairs[i].characterSet = bytes::rd16(m.pairs[i].data());
    pairs[i].codePage = bytes::rd16(m.pairs[i].data() + 2);
    std::memcpy(pairs[i].extra, m.pairs[i].data() + 4, 4);
  }
  return room < n ? CCSID_ROOM_TOO_SHORT : CCSID_OK;
}

uint16_t CCSIDREG_EntryPutCntrl(CcsidEntry* e, uint16_t kind, uint16_t count,
                                const CcsidControlDef* defs) {
  if (e == nullptr) return CCSID_NONE;
  Bracket guard(e->lock);
  CcsidModel m;
  if (!modelOf(e, &m)) return CCSID_BAD_ARGUMENT;
  // One definition per pair: a count that differs could not be stored.
  if (count != m.pairs.size() || (count > 0 && defs == nullptr)) return CCSID_BAD_ARGUMENT;
  // The vector does not hide the namespace of the same name: before :: the language looks up only
  // namespaces and types.
  Bytes bytes(8u * count);
  for (uint16_t i = 0; i < count; ++i) {
    bytes::wr32(bytes.data() + 8 * i, defs[i].value);
    bytes::wr16(bytes.data() + 8 * i + 4, defs[i].length);
    bytes::wr16(bytes.data() + 8 * i + 6, defs[i].flag);
  }
  // A kind already present has its definitions replaced in place, so putting it twice does not add
  // a second item.
  for (auto& [k, d] : m.controls) {
    if (k == kind) {
      d = bytes;
      return rebuild(e, m);
    }
  }
  // Matches the limit in parseCcsid: the 99th kind is accepted, since 98 + 1 is below 100, and a
  // further one is refused. A record with more could not be parsed again.
  if (m.controls.size() + 1 >= 100) return CCSID_BAD_ARGUMENT;
  m.controls.emplace_back(kind, bytes);
  return rebuild(e, m);
}

uint16_t CCSIDREG_EntryGetCntrl(CcsidEntry* e, uint16_t kind, uint16_t room,
                                CcsidControlDef* defs, uint16_t* count) {
  if (e == nullptr) return CCSID_NONE;
  Bracket guard(e->lock);
  CcsidModel m;
  if (!modelOf(e, &m)) return CCSID_BAD_ARGUMENT;
  for (const auto& [k, d] : m.controls) {
    if (k != kind) continue;
    auto n = static_cast<uint16_t>(m.pairs.size());
    if (count) *count = n;
    // Copies no more than fits. The number of definitions is the number of pairs, which parseCcsid
    // has already used to size the item.
    for (uint16_t i = 0; i < n && i < room && defs != nullptr; ++i) {
      defs[i].value = bytes::rd32(d.data() + 8 * i);
      defs[i].length = bytes::rd16(d.data() + 8 * i + 4);
      defs[i].flag = bytes::rd16(d.data() + 8 * i + 6);
    }
    return room < n ? CCSID_ROOM_TOO_SHORT : CCSID_OK;
  }
  return CCSID_NOT_FOUND;
}

uint16_t CCSIDREG_EntryPutPCMBACRI(CcsidEntry* e, const uint8_t block[32]) {
  if (e == nullptr) return CCSID_NONE;
  if (block == nullptr) return CCSID_BAD_ARGUMENT;
  Bracket guard(e->lock);
  CcsidModel m;
  if (!modelOf(e, &m)) return CCSID_BAD_ARGUMENT;
  m.hasPcm = true;
  // Byte 0 in front of the block is written as 0; the getter refuses a section where it is
  // anything else.
  m.pcm[0] = 0;
  std::memcpy(m.pcm + 1, block, 32);
  return rebuild(e, m);
}

uint16_t CCSIDREG_EntryGetPCMBACRI(CcsidEntry* e, uint8_t block[32]) {
  if (e == nullptr) return CCSID_NONE;
  Bracket guard(e->lock);
  if (e->pcmbacri == nullptr) return CCSID_NOT_FOUND;
  if (e->pcmbacri[0] != 0) return CCSID_BAD_ARGUMENT;
  if (block) std::memcpy(block, e->pcmbacri + 1, 32);
  return CCSID_OK;
}

uint16_t CCSIDREG_EntryPutStr(CcsidEntry* e, uint16_t key, uint16_t attribute, uint16_t length,
                              const void* data) {
  if (e == nullptr) return CCSID_NONE;
  if (key == kEndKey || (length > 0 && data == nullptr)) return CCSID_BAD_ARGUMENT;
  Bracket guard(e->lock);
  std::vector<StringItem> items;
  unsigned char head[4] = {1, 0};
  bytes::wr16(head + 2, e->ccsid);
  if (e->stringRecord != nullptr &&
      !parseStrings(e->stringRecord, bytes::rd32(e->stringRecord + 4), &items))
    return CCSID_BAD_ARGUMENT;
  // A key that exists is removed and its new value appended, so a replaced item moves to the end
  // of the record.
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].key == key) {
      items.erase(items.begin() + static_cast<long>(i));
      break;
    }
  }
  const auto* bytes = static_cast<const unsigned char*>(data);
  items.push_back({key, attribute, Bytes(bytes, bytes + length)});
  unsigned char* fresh = buildStrings(head, items);
  if (fresh == nullptr) return CCSID_NO_MEMORY;  // the old record stays
  // Pointers that EntryGetStr handed out earlier point into this record and end here.
  freeRecord(e->stringRecord);
  e->stringRecord = fresh;
  return CCSID_OK;
}

uint16_t CCSIDREG_EntryGetStr(CcsidEntry* e, uint16_t key, uint16_t* attribute, uint16_t* length,
                              const uint8_t** data) {
  if (e == nullptr) return CCSID_NONE;
  Bracket guard(e->lock);
  if (attribute) *attribute = 0;
  if (length) *length = 0;
  if (e->stringRecord == nullptr) return CCSID_NOT_FOUND;
  uint32_t total = bytes::rd32(e->stringRecord + 4);
  uint32_t pos = kStrHead;
  // Walks the record in place with the same steps and bounds as parseStrings, as the result must
  // point into the record and not into a copy.
  while (pos + kEndMark <= total) {
    uint16_t k = bytes::rd16(e->stringRecord + pos);
    if (k == kEndKey) break;
    uint16_t m = bytes::rd16(e->stringRecord + pos + 4);
    if (pos + 7u + m > total) break;
    if (k == key) {
      if (attribute) *attribute = bytes::rd16(e->stringRecord + pos + 2);
      if (length) *length = m;
      // The data still belongs to the entry and lasts until the next EntryPutStr or EntryDestroy.
      // When the key is not found, `data` is left as it was, while attribute and length are 0.
      if (data) *data = e->stringRecord + pos + 6;
      return CCSID_OK;
    }
    pos += 7u + m;
  }
  return CCSID_NOT_FOUND;
}

}  // extern "C"
