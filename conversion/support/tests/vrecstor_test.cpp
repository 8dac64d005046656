/*
 * Exercises the record store through its C calls, with heap-allocated strings as records and small
 * callbacks that convert, compare and release them. The fixture owns one path and one handle per
 * test; most tests build the same three-record file with makeThree, reopen it in the mode under
 * test and read results as text, where "#2" stands for a return code. Several tests also compare
 * raw file bytes, so the layout on disk is fixed here as well as the behaviour. Larger files cover
 * the paging of the directory in read mode.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "VRECSTOR.h"
#include "vrecstor_internal.h"

namespace {

// Records are strings whose first `keyLength` bytes are the key (compared as bytes).
struct Ctx {
  // compareKeys compares this many bytes whatever key length is passed to open, so the two have to
  // agree wherever keys are really compared.
  uint32_t keyLength = 4;
};

// malloc(0) may return null, which would look like a failure, so an empty record still asks for
// one byte.
uint16_t allocBuf(void*, uint32_t length, void** buffer) {
  *buffer = std::malloc(length ? length : 1);
  return *buffer ? 0 : 1;
}
// Makes a new string that the receiver must delete: take does so for reads and printRec for Print.
// The length is passed on because keys contain zero bytes.
uint16_t fromBuf(void*, uint32_t length, void* buffer, void** record) {
  *record = new std::string(static_cast<char*>(buffer), length);
  return 0;
}
uint16_t toBuf(void*, uint32_t* length, const void* record, void** buffer) {
  const auto* s = static_cast<const std::string*>(record);
  *length = static_cast<uint32_t>(s->size());
  *buffer = std::malloc(s->size() + 1);
  std::memcpy(*buffer, s->data(), s->size());
  return 0;
}
uint16_t releaseBuf(void*, void* buffer) {
  std::free(buffer);
  return 0;
}
// The result is reduced to -1, 0 or 1, since cutting memcmp's int down to 16 bits could lose its
// sign.
int16_t compareKeys(void* ud, const void* a, const void* b) {
  int c = std::memcmp(a, b, static_cast<Ctx*>(ud)->keyLength);
  return static_cast<int16_t>(c < 0 ? -1 : c > 0);
}
// Points into the record itself, so the key is valid only as long as the record is unchanged.
const void* keyOf(void*, const void* record, VRecStorHandle*) {
  return static_cast<const std::string*>(record)->data();
}
// Shared by the whole program, so a test clears it before calling Print.
std::vector<std::string> printed;
uint16_t printRec(const void* record, uint8_t atCursor, uint32_t index) {
  auto* s = static_cast<const std::string*>(record);
  printed.push_back(std::to_string(index) + (atCursor ? "*" : "") + ":" + s->substr(4));
  delete s;  // the print callback owns what it is given
  return 0;
}

// Highest byte first, so that comparing bytes gives the same order as comparing numbers: 258
// becomes 00 00 01 02 and sorts after 255, 00 00 00 FF.
std::string key4(uint32_t v) {
  std::string k(4, '\0');
  for (int i = 0; i < 4; ++i) k[i] = static_cast<char>(v >> (24 - 8 * i));
  return k;
}
// Lowest byte first, the order of the number fields in the file: 258 becomes 02 01 00 00.
std::string le32(uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>(v >> (8 * i));
  return s;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

class VRecStorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and test name make the path unique. A leftover file is removed because one
    // test expects the first read open to fail.
    path = std::string(::testing::TempDir()) + "vrec_" + std::to_string(getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".dat";
    std::remove(path.c_str());
  }
  void TearDown() override {
    // Close sets h to null, so a test that closed its handle is not closed a second time here.
    if (h) VRecStor_Close(&h);
    std::remove(path.c_str());
  }
  // Open overwrites the pointer it is given at once, even when it fails. A test that needs h to
  // stay open therefore passes a second pointer in out.
  uint16_t open(uint8_t mode, uint32_t keyLength = 4, uint32_t kind = 7,
                VRecStorHandle** out = nullptr) {
    return VRecStor_Open(out ? out : &h, path.c_str(), &ctx, allocBuf, fromBuf, toBuf,
                         releaseBuf, compareKeys, keyOf, printRec, keyLength, kind, mode);
  }
  uint16_t insert(const std::string& rec) { return VRecStor_Insert(h, &rec); }
  // Reads a record and gives its payload (after the key), or "#code".
  static std::string take(uint16_t rc, void* rec) {
    if (rc != 0) return "#" + std::to_string(rc);
    auto* s = static_cast<std::string*>(rec);
    std::string out = s->substr(4);
    delete s;
    return out;
  }
  std::string next() {
    void* r = nullptr;
    uint16_t rc = VRecStor_Next(h, &r);
    return take(rc, r);
  }
  std::string previous() {
    void* r = nullptr;
    uint16_t rc = VRecStor_Previous(h, &r);
    return take(rc, r);
  }
  std::string search(const std::string& key) {
    void* r = nullptr;
    uint16_t rc = VRecStor_Search(h, key.data(), &r);
    return take(rc, r);
  }
  int32_t cursor() {
    // -2 is never a cursor value, so it shows up if the query did not fill it in.
    int32_t c = -2;
    VRecStor_QueryHandle(h, nullptr, nullptr, nullptr, &c);
    return c;
  }
  // Keys go in as 3, 1, 2, so that the order of the data differs from the order of the directory.
  // The handle is closed at the end, and each test reopens the file as it needs.
  void makeThree() {
    ASSERT_EQ(open(VRECSTOR_CREATE), 0);
    ASSERT_EQ(insert(key4(3) + "ccc"), 0);
    ASSERT_EQ(insert(key4(1) + "a"), 0);
    ASSERT_EQ(insert(key4(2) + "bb"), 0);
    ASSERT_EQ(VRecStor_Close(&h), 0);
  }

  Ctx ctx;
  std::string path;
  VRecStorHandle* h = nullptr;
};

TEST_F(VRecStorTest, CreateWritesEmptyHeader) {
  EXPECT_EQ(open(VRECSTOR_READ), 7);
  EXPECT_EQ(h, nullptr);
  ASSERT_EQ(open(VRECSTOR_CREATE, 4, 0x4711), 0);
  // The header is on disk while the handle is still open. Its directory offset is 24, directly
  // behind the six 4-byte fields.
  EXPECT_EQ(readFile(path), le32(0x4711) + le32(0) + le32(0) + le32(24) + le32(4) + le32(0));
}

TEST_F(VRecStorTest, ThreeInsertsGiveByteExactFile) {
  makeThree();
  // The records lie in insertion order at 24, 24 + 7 = 31 and 31 + 5 = 36, so the directory starts
  // at 36 + 6 = 42. Its entries are in key order, which makes their offsets 31, 36 and 24.
  std::string expected = le32(7) + le32(0) + le32(0) + le32(42) + le32(4) + le32(3) +
                         key4(3) + "ccc" + key4(1) + "a" + key4(2) + "bb" +
                         le32(31) + le32(5) + key4(1) + le32(36) + le32(6) + key4(2) +
                         le32(24) + le32(7) + key4(3);
  EXPECT_EQ(readFile(path), expected);
  ASSERT_EQ(open(VRECSTOR_READ), 0);
  EXPECT_EQ(next(), "a");
  EXPECT_EQ(next(), "bb");
  EXPECT_EQ(next(), "ccc");
  EXPECT_EQ(next(), "#2");
  EXPECT_EQ(cursor(), -1);
}

TEST_F(VRecStorTest, AnyKindAndKeyLengthWhenBothZero) {
  makeThree();
  // Zero for the key length and the kind accepts what the file has; a nonzero value must match it,
  // or Open gives 8.
  ASSERT_EQ(open(VRECSTOR_READ, 0, 0), 0);
  uint32_t kind = 0, entries = 0, keyLength = 0;
  VRecStor_QueryHandle(h, &kind, &entries, &keyLength, nullptr);
  EXPECT_EQ(kind, 7u);
  EXPECT_EQ(entries, 3u);
  EXPECT_EQ(keyLength, 4u);
  VRecStor_Close(&h);
  EXPECT_EQ(open(VRECSTOR_READ, 4, 8), 8);
  EXPECT_EQ(open(VRECSTOR_READ, 10, 7), 8);
  EXPECT_EQ(open(VRECSTOR_UPDATE, 4, 8), 8);
  EXPECT_EQ(open(3), 4);
}

TEST_F(VRecStorTest, WalkSearchAndCursorRules) {
  makeThree();
  // Both modes must give the same answers, although one pages the directory and the other holds it
  // whole.
  for (uint8_t mode : {VRECSTOR_READ, VRECSTOR_UPDATE}) {
    SCOPED_TRACE(mode);
    ASSERT_EQ(open(mode), 0);
    EXPECT_EQ(previous(), "ccc");  // right after Open: the last record
    EXPECT_EQ(previous(), "bb");
    EXPECT_EQ(previous(), "a");
    EXPECT_EQ(previous(), "#2");
    EXPECT_EQ(cursor(), -1);
    void* r = nullptr;
    EXPECT_EQ(VRecStor_ItemAt(h, 3, &r), 2);
    EXPECT_EQ(r, nullptr);
    uint16_t rc = VRecStor_ItemAt(h, 1, &r);
    EXPECT_EQ(take(rc, r), "bb");
    EXPECT_EQ(search(key4(3)), "ccc");
    EXPECT_EQ(search(key4(1)), "a");
    EXPECT_EQ(search(key4(3)), "ccc");  // from the search cache in read mode
    EXPECT_EQ(search(key4(0)), "#2");
    // The miss leaves the cursor on the first larger key, here key 1 at index 0.
    EXPECT_EQ(cursor(), 0);
    EXPECT_EQ(search(key4(9)), "#2");
    // After the miss on key 9 the cursor is -1 in read mode, where the cached key 3 is known to be
    // last, and 3 in update mode. Previous gives the last record from both.
    EXPECT_EQ(previous(), "ccc");
    VRecStor_Reset(h);
    EXPECT_EQ(next(), "a");
    printed.clear();
    EXPECT_EQ(VRecStor_Print(h), 0);
    EXPECT_EQ(printed, (std::vector<std::string>{"0*:a", "1:bb", "2:ccc"}));
    ASSERT_EQ(VRecStor_Close(&h), 0);
  }
}

TEST_F(VRecStorTest, ReadModeRefusesChanges) {
  makeThree();
  ASSERT_EQ(open(VRECSTOR_READ), 0);
  std::string rec = key4(5) + "x";
  EXPECT_EQ(VRecStor_Insert(h, &rec), 3);
  EXPECT_EQ(VRecStor_Delete(h), 3);
  EXPECT_EQ(VRecStor_Clear(h), 3);
  EXPECT_EQ(VRecStor_Flush(h), 3);
  EXPECT_EQ(VRecStor_AssociateHeader(h, "x", 1), 3);
  // A null handle gives the same code as a change in read mode.
  EXPECT_EQ(VRecStor_Next(nullptr, nullptr), 3);
  VRecStorHandle* none = nullptr;
  EXPECT_EQ(VRecStor_Close(&none), 3);
}

TEST_F(VRecStorTest, DuplicateInsertChangesNothing) {
  makeThree();
  std::string before = readFile(path);
  ASSERT_EQ(open(VRECSTOR_UPDATE), 0);
  EXPECT_EQ(search(key4(1)), "a");
  EXPECT_EQ(insert(key4(2) + "other"), 5);
  // The refused insert leaves the cursor where the search put it and the handle unchanged, so
  // Close writes nothing.
  EXPECT_EQ(cursor(), 0);
  ASSERT_EQ(VRecStor_Close(&h), 0);
  EXPECT_EQ(readFile(path), before);
}

TEST_F(VRecStorTest, DeleteDropsEntryAndKeepsBytes) {
  makeThree();
  ASSERT_EQ(open(VRECSTOR_UPDATE), 0);
  EXPECT_EQ(VRecStor_Delete(h), 2);  // no cursor
  EXPECT_EQ(search(key4(2)), "bb");
  ASSERT_EQ(VRecStor_Delete(h), 0);
  EXPECT_EQ(cursor(), 1);  // now names the following entry
  // The cursor already stands on key 3 at index 1, so Next moves beyond it and finds the end.
  EXPECT_EQ(next(), "#2");
  EXPECT_EQ(search(key4(3)), "ccc");
  ASSERT_EQ(VRecStor_Delete(h), 0);  // the last one: no cursor after
  EXPECT_EQ(cursor(), -1);
  ASSERT_EQ(VRecStor_Close(&h), 0);
  std::string bytes = readFile(path);
  // Bytes 20 to 23 of the header hold the entry count. The deleted record's six bytes at 36 are
  // still in the data area.
  EXPECT_EQ(bytes.substr(20, 4), le32(1));
  EXPECT_EQ(bytes.substr(36, 6), key4(2) + "bb");
  ASSERT_EQ(open(VRECSTOR_READ), 0);
  EXPECT_EQ(next(), "a");
  EXPECT_EQ(next(), "#2");
}

TEST_F(VRecStorTest, HeaderRecord) {
  makeThree();
  ASSERT_EQ(open(VRECSTOR_UPDATE), 0);
  char buf[16] = {};
  uint32_t stored = 99;
  EXPECT_EQ(VRecStor_RetrieveHeader(h, buf, sizeof buf, &stored), 0);
  EXPECT_EQ(stored, 0u);
  ASSERT_EQ(VRecStor_AssociateHeader(h, "HEADER-1", 8), 0);  // appended at 42
  ASSERT_EQ(VRecStor_AssociateHeader(h, "hdr", 3), 0);       // rewritten in place
  ASSERT_EQ(VRecStor_Close(&h), 0);
  std::string bytes = readFile(path);
  // These are the header record's offset and length and the directory offset. The directory stays
  // at 42 + 8 = 50 although the shorter record uses only three bytes.
  EXPECT_EQ(bytes.substr(4, 12), le32(42) + le32(3) + le32(50));
  // Only the first three bytes were written over, so the tail of the longer record is still there.
  EXPECT_EQ(bytes.substr(42, 8), "hdrDER-1");
  ASSERT_EQ(open(VRECSTOR_UPDATE), 0);
  EXPECT_EQ(insert(key4(4) + "dddd"), 0);
  ASSERT_EQ(VRecStor_Close(&h), 0);
  ASSERT_EQ(open(VRECSTOR_READ), 0);
  // The buffer takes two bytes, but the stored length reported is the full three.
  EXPECT_EQ(VRecStor_RetrieveHeader(h, buf, 2, &stored), 0);
  EXPECT_EQ(stored, 3u);
  EXPECT_EQ(std::string(buf, 2), "hd");
  EXPECT_EQ(search(key4(4)), "dddd");
  VRecStor_Close(&h);
  ASSERT_EQ(open(VRECSTOR_UPDATE), 0);
  // 16 bytes do not fit the three now recorded, so this one is appended to the data.
  ASSERT_EQ(VRecStor_AssociateHeader(h, "a longer header!", 16), 0);
  ASSERT_EQ(VRecStor_AssociateHeader(h, nullptr, 0), 0);  // removes it
  ASSERT_EQ(VRecStor_Close(&h), 0);
  ASSERT_EQ(open(VRECSTOR_READ), 0);
  EXPECT_EQ(VRecStor_RetrieveHeader(h, buf, sizeof buf, &stored), 0);
  EXPECT_EQ(stored, 0u);
  EXPECT_EQ(search(key4(2)), "bb");
}

TEST_F(VRecStorTest, ExclusiveOpensConflictEvenInOneProcess) {
  makeThree();
  std::string before = readFile(path);
  ASSERT_EQ(open(VRECSTOR_UPDATE), 0);
  VRecStorHandle* second = nullptr;
  EXPECT_EQ(open(VRECSTOR_UPDATE, 4, 7, &second), 7);
  EXPECT_EQ(open(VRECSTOR_READ, 4, 7, &second), 7);
  EXPECT_EQ(open(VRECSTOR_CREATE, 4, 7, &second), 6);
  EXPECT_EQ(second, nullptr);
  ASSERT_EQ(VRecStor_Close(&h), 0);
  EXPECT_EQ(readFile(path), before);  // the refused create left the file alone
  ASSERT_EQ(open(VRECSTOR_READ), 0);
  ASSERT_EQ(open(VRECSTOR_READ, 4, 7, &second), 0);  // readers share
  EXPECT_EQ(VRecStor_Close(&second), 0);
}

TEST_F(VRecStorTest, ClearEmptiesTheFile) {
  makeThree();
  ASSERT_EQ(open(VRECSTOR_UPDATE), 0);
  ASSERT_EQ(VRecStor_Clear(h), 0);
  EXPECT_EQ(next(), "#2");
  EXPECT_EQ(insert(key4(8) + "h"), 0);
  ASSERT_EQ(VRecStor_Flush(h), 0);
  // Flush already wrote the directory, so Close has nothing left to write.
  ASSERT_EQ(VRecStor_Close(&h), 0);
  ASSERT_EQ(open(VRECSTOR_READ), 0);  // the kind tag is kept
  EXPECT_EQ(next(), "h");
  EXPECT_EQ(next(), "#2");
}

TEST_F(VRecStorTest, ReadWindowHolds2560EntriesAndFindsTheLastOf10000) {
  ASSERT_EQ(open(VRECSTOR_CREATE), 0);
  // A growth step of 0 is refused and leaves the default in place, so the inserts below can still
  // enlarge the directory.
  ASSERT_EQ(VRecStor_ChangeDirBufferIncr(h, 0), 4);
  for (uint32_t i = 0; i < 10000; ++i) ASSERT_EQ(insert(key4(i * 2) + "r"), 0);
  ASSERT_EQ(VRecStor_Close(&h), 0);
  ASSERT_EQ(open(VRECSTOR_READ), 0);
  EXPECT_EQ(h->capacity, 2560u);
  EXPECT_EQ(search(key4(19998)), "r");
  // Open also reads the whole directory once to check it, but sets the count back, so these four
  // loads belong to the search alone.
  EXPECT_EQ(h->windowLoads, 4u);  // windows at 0, 2560, 5120 and 7680
  EXPECT_EQ(h->firstHeld, 7680u);
  EXPECT_EQ(cursor(), 9999);
  // The cached last key tells at once that nothing follows it.
  EXPECT_EQ(search(key4(19999)), "#2");
  EXPECT_EQ(cursor(), -1);
  EXPECT_EQ(h->windowLoads, 4u);
  // Without a cache hit the search runs off the end: the cursor stands past the
  // last entry, so Previous gives the last record.
  VRecStor_Close(&h);
  ASSERT_EQ(open(VRECSTOR_READ), 0);
  EXPECT_EQ(search(key4(20000)), "#2");
  EXPECT_EQ(cursor(), 10000);
  EXPECT_EQ(previous(), "r");
  EXPECT_EQ(cursor(), 9999);
}

TEST_F(VRecStorTest, AgreesWithAMapAcrossWindows) {
  std::map<std::string, std::string> model;
  ASSERT_EQ(open(VRECSTOR_CREATE), 0);
  uint32_t x = 7;
  for (int i = 0; i < 8000; ++i) {
    // The unsigned product wraps, which gives a repeatable sequence. Taking it modulo 30000 makes
    // some keys come up again, and those inserts must return 5.
    x = x * 1664525u + 1013904223u;
    std::string k = key4(x % 30000);
    std::string payload = std::to_string(x % 977);
    bool fresh = model.emplace(k, payload).second;
    ASSERT_EQ(insert(k + payload), fresh ? 0 : 5);
  }
  ASSERT_EQ(VRecStor_Close(&h), 0);
  ASSERT_EQ(open(VRECSTOR_READ), 0);
  // Keys in a scattered order, so the search cache is used from both sides.
  for (uint32_t i = 0; i < 30001; i += 1) {
    // 7919 and 30001 have no common factor, so each key from 0 to 30000 is searched exactly once.
    // Key 30000 was never inserted and lies beyond the last one.
    uint32_t k = (i * 7919u) % 30001u;
    auto it = model.find(key4(k));
    ASSERT_EQ(search(key4(k)), it == model.end() ? "#2" : it->second) << k;
  }
  VRecStor_Reset(h);
  // std::map orders its string keys by unsigned bytes, as memcmp does, so a walk must meet the
  // payloads in the same order.
  for (const auto& [k, v] : model) ASSERT_EQ(next(), v);
  EXPECT_EQ(next(), "#2");
}

// Damaged files: each mutation of a sound three-record file must be refused at
// Open with a clean code, in read and in update mode.
TEST_F(VRecStorTest, DamagedFilesAreRefused) {
  makeThree();
  const std::string good = readFile(path);
  // Replaces bytes without changing the length. The sound file has 78 bytes: the directory starts
  // at 42, its 12-byte entries at 42, 54 and 66, and each key 8 bytes into its entry.
  auto patch = [&](size_t at, const std::string& bytes) {
    std::string s = good;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  // rc: the code in update mode; read mode gives 4 for a directory past the end,
  // as it has no code of its own for it.
  struct Case {
    const char* what;
    std::string bytes;
    uint16_t rc;
  } cases[] = {
      {"empty file", "", 11},
      {"half a header", good.substr(0, 10), 11},
      {"directory past the end", patch(12, le32(70)), 14},
      {"too many entries", patch(20, le32(4)), 14},
      {"huge entry count", patch(20, le32(0x40000000)), 14},
      {"directory offset past the file", patch(12, le32(0xFFFFFFF0)), 14},
      {"directory inside the header", patch(12, le32(8)), 4},
      {"key length 0 with records", patch(16, le32(0)), 4},
      {"key longer than a window", patch(16, le32(40000)), 4},
      {"duplicate keys", patch(42 + 12 + 8, key4(1)), 4},
      {"unsorted keys", patch(42 + 8, key4(9)), 4},
      {"record past the data", patch(42, le32(40)), 4},
      {"record before the data", patch(42, le32(3)), 4},
      {"record length huge", patch(42 + 4, le32(0xFFFFFFF0)), 4},
      {"header record past the data", patch(4, le32(40) + le32(10)), 4},
  };
  for (const auto& c : cases) {
    writeFile(path, c.bytes);
    // Each open must also leave h null, so there is nothing to close between the cases.
    for (uint8_t mode : {VRECSTOR_READ, VRECSTOR_UPDATE}) {
      uint16_t want = mode == VRECSTOR_READ && c.rc == 14 ? 4 : c.rc;
      EXPECT_EQ(open(mode, 0, 0), want) << c.what << " mode " << int(mode);
      EXPECT_EQ(h, nullptr) << c.what;
    }
  }
}

}  // namespace
