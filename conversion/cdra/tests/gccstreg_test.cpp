/*
 * Exercises the conversion method table through its public calls: entries are built, added,
 * searched, walked and removed, and the resulting files are checked. Mode 0 opens a table for
 * reading, 1 for updating and 2 creates it. Changes go to a work file (.rw) under a lock file (.l)
 * and reach the .r file only when the handle is closed with 0 and no addition has failed. Nearly
 * every test starts from the table that makeTable writes, so the numbers expected later depend on
 * its three entries.
 */
#include <cstring>
#include <string>
#include <vector>

#include "GCCSTREG.h"
#include "test_support.h"

using namespace cdratest;

namespace {

// Longer texts are cut without notice, so a test that needs an overfull field has to fill the
// record by hand.
GccstTableItem item(const char* name, const char* type) {
  GccstTableItem t{};
  // Cut to leave the last byte of each field zero (the record starts zero-filled).
  std::memcpy(t.name, name, strnlen(name, sizeof t.name - 1));
  std::memcpy(t.type, type, strnlen(type, sizeof t.type - 1));
  return t;
}

class GccstTest : public ScratchTest {
 protected:
  std::string base() { return dir + "/QHVCDRAG"; }
  // Adds one entry and returns the table's code. A failure to build the entry is returned as 100
  // plus its code, so it cannot be mistaken for a refusal by the table: a plain 5 comes from the
  // addition, 104 from the creation.
  uint16_t add(GccstResourceHandle* h, uint16_t from, uint16_t to, uint8_t dflt, uint16_t gccasn,
               const char* method, std::vector<GccstTableItem> tables = {item("T1", "SBCS")}) {
    GccstEntry* e = nullptr;
    uint16_t rc = GCCSTREG_EntryCreate(&e, from, 0, to, 0, dflt, gccasn, method,
                                       static_cast<uint16_t>(tables.size()), tables.data());
    if (rc != 0) return 100 + rc;
    rc = GCCSTREG_AddGCCSTEntry(h, e);
    // The entry is given back at once, even after a failed addition; the table goes on without it.
    GCCSTREG_EntryDestroy(&e);
    return rc;
  }
  // The standard table: pair 37->500 with GCCASN 1 (default 0) and 2 (default 1);
  // pair 37->850 with only a non-default method.
  void makeTable() {
    GccstResourceHandle* h = nullptr;
    ASSERT_EQ(GCCSTREG_Open(&h, base().c_str(), 2), 0);
    ASSERT_EQ(add(h, 37, 500, 0, 1, "CONV1", {item("EBC2ASC", "SBCS"), item("X", "Y")}), 0);
    ASSERT_EQ(add(h, 37, 500, 1, 2, "mod.CONV2"), 0);
    ASSERT_EQ(add(h, 37, 850, 0, 4, "CONV3"), 0);
    ASSERT_EQ(GCCSTREG_SetHeaderInfo(h, "Method table", 7, "v2", 9), 0);
    // The second argument decides the outcome: 0 keeps the changes, 1 throws them away.
    ASSERT_EQ(GCCSTREG_Close(&h, 0), 0);
  }
  // Method of a search, or "#code".
  static std::string search(GccstResourceHandle* h, uint16_t from, uint16_t to, uint16_t gccasn) {
    // The pointer starts as a non-null dummy. A failed search has to clear it; if it does not, the
    // result gets a "!" and no expected text matches.
    GccstEntry* e = reinterpret_cast<GccstEntry*>(1);
    uint16_t rc = GCCSTREG_SearchGCCSTEntry(h, from, 0, to, 0, gccasn, &e);
    if (rc != 0) return "#" + std::to_string(rc) + (e == nullptr ? "" : "!");
    const char* m = nullptr;
    GCCSTREG_EntryGetMethod(e, &m);
    // The text is copied before the entry is destroyed, because m may point into it.
    std::string out = m;
    GCCSTREG_EntryDestroy(&e);
    return out;
  }
};

TEST_F(GccstTest, SearchByGccasnAndDefault) {
  makeTable();
  // A finished creation leaves neither its work file nor its lock behind.
  EXPECT_FALSE(fileExists(base() + ".rw"));
  EXPECT_FALSE(fileExists(base() + ".l"));
  GccstResourceHandle* h = nullptr;
  ASSERT_EQ(GCCSTREG_Open(&h, base().c_str(), 0), 0);
  // GCCASN 0 asks for the default method of a pair. 37 to 500 therefore gives mod.CONV2, 37 to 850
  // gives 18 because the pair exists without a default, and 37 to 851 gives 2 because there is no
  // such pair. The first case is repeated last to show that the misses in between do no harm.
  struct Case {
    uint16_t to, gccasn;
    const char* result;
  } cases[] = {{500, 0, "mod.CONV2"}, {500, 1, "CONV1"}, {500, 2, "mod.CONV2"},
               {500, 3, "#2"},        {850, 0, "#18"},   {850, 4, "CONV3"},
               {851, 0, "#2"},        {500, 0, "mod.CONV2"}};
  for (const auto& c : cases) EXPECT_EQ(search(h, 37, c.to, c.gccasn), c.result) << c.to << "/" << c.gccasn;
  // Walk in key order: (37,500,default 0,1), (37,500,default 1,2), (37,850,0,4).
  std::vector<uint16_t> walked;
  GccstEntry* e = nullptr;
  // The walk begins at the first entry although searches have already used this handle. Each step
  // hands over an entry that the caller must destroy.
  while (GCCSTREG_Next(h, &e) == 0) {
    uint16_t a, b, c, d, g;
    uint8_t dflt;
    GCCSTREG_EntryGetKeyValues(e, &a, &b, &c, &d, &dflt, &g);
    walked.push_back(g);
    GCCSTREG_EntryDestroy(&e);
  }
  EXPECT_EQ(walked, (std::vector<uint16_t>{1, 2, 4}));
  EXPECT_EQ(GCCSTREG_Next(h, &e), 0);  // starts again after the end
  GCCSTREG_EntryDestroy(&e);
  // The handle stands on the first entry again, so there is nothing before it.
  EXPECT_EQ(GCCSTREG_Previous(h, &e), 2);
  char t1[256], t2[256];
  uint16_t v1 = 0, v2 = 0;
  EXPECT_EQ(GCCSTREG_GetHeaderInfo(h, t1, &v1, t2, &v2), 0);
  EXPECT_STREQ(t1, "Method table");
  EXPECT_STREQ(t2, "v2");
  EXPECT_EQ(v1, 7);
  EXPECT_EQ(v2, 9);
  char small[5];
  // Five bytes hold "Meth" and the NUL; code 13 reports the cut.
  EXPECT_EQ(GCCSTREG_GetHeaderInfoSized(h, small, sizeof small, &v1, t2, sizeof t2, &v2), 13);
  EXPECT_STREQ(small, "Meth");
  // Here e is empty, as its entry was destroyed. The missing entry is reported (3) ahead of the
  // read mode (10), so the refusal for read mode is tested with a real entry below.
  EXPECT_EQ(GCCSTREG_AddGCCSTEntry(h, e), 3);
  GccstEntry* dummy = nullptr;
  GccstTableItem one = item("A", "B");
  ASSERT_EQ(GCCSTREG_EntryCreate(&dummy, 1, 0, 2, 0, 1, 0, "M", 1, &one), 0);
  EXPECT_EQ(GCCSTREG_AddGCCSTEntry(h, dummy), 10);
  EXPECT_EQ(GCCSTREG_SetHeaderInfo(h, "a", 1, "b", 2), 10);
  GCCSTREG_EntryDestroy(&dummy);
  EXPECT_EQ(GCCSTREG_Close(&h, 0), 0);
}

TEST_F(GccstTest, EntryTablesAndLimits) {
  // There are 101 real items, so a count of 101 is refused for its size and no call could read
  // past the array.
  std::vector<GccstTableItem> tables(101, item("TAB", "TYPE"));
  GccstEntry* e = nullptr;
  EXPECT_EQ(GCCSTREG_EntryCreate(&e, 1, 0, 2, 0, 1, 0, "M", 0, tables.data()), 4);
  EXPECT_EQ(GCCSTREG_EntryCreate(&e, 1, 0, 2, 0, 1, 0, "M", 101, tables.data()), 4);
  ASSERT_EQ(GCCSTREG_EntryCreate(&e, 1, 0, 2, 0, 1, 0, "M", 100, tables.data()), 0);
  GCCSTREG_EntryDestroy(&e);
  EXPECT_EQ(e, nullptr);
  GccstTableItem bad{};
  std::memset(bad.name, 'n', sizeof bad.name);  // no room for the NUL
  EXPECT_EQ(GCCSTREG_EntryCreate(&e, 1, 0, 2, 0, 1, 0, "M", 1, &bad), 4);
  // The third item has the longest texts used here, 19 and 15 characters, and both must come back
  // uncut.
  std::vector<GccstTableItem> three = {item("first", "t1"), item("second", "t2"),
                                       item("nineteen-chars-long", "fifteen-chars-x")};
  ASSERT_EQ(GCCSTREG_EntryCreate(&e, 1, 0, 2, 0, 1, 0, "M", 3, three.data()), 0);
  GccstTableItem out[3] = {};
  uint16_t count = 0;
  // With room for one item, one is copied, but count still reports all three so that the caller
  // can ask again with enough room.
  EXPECT_EQ(GCCSTREG_EntryGetTableInfo(e, 1, &count, out), 13);
  EXPECT_EQ(count, 3);
  EXPECT_STREQ(out[0].name, "first");
  EXPECT_STREQ(out[1].name, "");  // only one copied
  EXPECT_EQ(GCCSTREG_EntryGetTableInfo(e, 3, &count, out), 0);
  EXPECT_STREQ(out[2].name, "nineteen-chars-long");
  EXPECT_STREQ(out[2].type, "fifteen-chars-x");
  GCCSTREG_EntryDestroy(&e);
  EXPECT_EQ(GCCSTREG_EntryDestroy(&e), 3);
}

TEST_F(GccstTest, FailedOrDiscardedUpdateLeavesTableUnchanged) {
  makeTable();
  const std::string before = readFile(base() + ".r");
  GccstResourceHandle* h = nullptr;
  ASSERT_EQ(GCCSTREG_Open(&h, base().c_str(), 1), 0);
  EXPECT_TRUE(fileExists(base() + ".l"));
  GccstResourceHandle* second = nullptr;
  // While the first handle holds the lock, a second update gets 7 and a creation gets 6.
  EXPECT_EQ(GCCSTREG_Open(&second, base().c_str(), 1), 7);
  EXPECT_EQ(GCCSTREG_Open(&second, base().c_str(), 2), 6);
  // Same pair, default flag and GCCASN as an entry already there; a different method name does not
  // make it a new key.
  EXPECT_EQ(add(h, 37, 500, 1, 2, "again"), 5);
  // The failed addition spoils the whole update: closing with 0 gives 17 and the table keeps its
  // old bytes.
  EXPECT_EQ(GCCSTREG_Close(&h, 0), 17);
  EXPECT_EQ(readFile(base() + ".r"), before);
  EXPECT_FALSE(fileExists(base() + ".rw"));
  EXPECT_FALSE(fileExists(base() + ".l"));

  ASSERT_EQ(GCCSTREG_Open(&h, base().c_str(), 1), 0);
  EXPECT_EQ(add(h, 1, 2, 1, 0, "new"), 0);
  EXPECT_EQ(GCCSTREG_Close(&h, 1), 0);  // discarded
  EXPECT_EQ(readFile(base() + ".r"), before);
  EXPECT_FALSE(fileExists(base() + ".rw"));
  EXPECT_FALSE(fileExists(base() + ".l"));

  // Neither a search nor a removal that misses spoils the update.
  ASSERT_EQ(GCCSTREG_Open(&h, base().c_str(), 1), 0);
  EXPECT_EQ(search(h, 99, 98, 0), "#2");
  EXPECT_EQ(GCCSTREG_RemoveGCCSTEntry(h, 37, 0, 500, 0, 1, 2), 0);
  EXPECT_EQ(GCCSTREG_Close(&h, 0), 0);
  ASSERT_EQ(GCCSTREG_Open(&h, base().c_str(), 0), 0);
  // The default method of the pair is gone and CONV1 is left, so the answer is 18 and not 2.
  EXPECT_EQ(search(h, 37, 500, 0), "#18");
  GCCSTREG_Close(&h, 0);
  ASSERT_EQ(GCCSTREG_Open(&h, base().c_str(), 1), 0);
  EXPECT_EQ(GCCSTREG_RemoveGCCSTEntry(h, 37, 0, 500, 0, 1, 2), 2);
  EXPECT_EQ(GCCSTREG_Close(&h, 0), 0);
  EXPECT_EQ(GCCSTREG_Open(&h, base().c_str(), 3), 4);
}

TEST_F(GccstTest, TableWithoutInformationRecord) {
  GccstResourceHandle* h = nullptr;
  ASSERT_EQ(GCCSTREG_Open(&h, base().c_str(), 2), 0);
  ASSERT_EQ(add(h, 1, 2, 1, 0, "m"), 0);
  ASSERT_EQ(GCCSTREG_Close(&h, 0), 0);
  ASSERT_EQ(GCCSTREG_Open(&h, base().c_str(), 0), 0);
  // The outputs start with other values, so the empty texts and zeros below must have been written
  // by the call.
  char t1[256] = "x", t2[256] = "y";
  uint16_t v1 = 5, v2 = 5;
  EXPECT_EQ(GCCSTREG_GetHeaderInfo(h, t1, &v1, t2, &v2), 0);
  EXPECT_STREQ(t1, "");
  EXPECT_STREQ(t2, "");
  EXPECT_EQ(v1 + v2, 0);
  GCCSTREG_Close(&h, 0);
  EXPECT_EQ(GCCSTREG_Open(&h, (dir + "/missing").c_str(), 0), 7);
  EXPECT_EQ(GCCSTREG_Open(&h, (dir + "/missing").c_str(), 1), 7);
  // An update that cannot start must take its lock away again, or later updates would be shut out.
  EXPECT_FALSE(fileExists(dir + "/missing.l"));
}

TEST_F(GccstTest, DamagedRecordsGiveCleanErrors) {
  makeTable();
  std::string good = readFile(base() + ".r");
  // The first record (24..) is CONV1 with two tables: break its table count, its
  // length field, and the NUL of its method string in turn.
  struct Case {
    // Offsets count from the record's start at 24: the table count lies at 16 and the method text
    // at 18, so the NUL after the five letters of CONV1 is at 18 + 5. A count of 9 is within the
    // limit of 100 and fails only against the length of the record.
    const char* what;
    size_t at;
    std::string bytes;
  } cases[] = {
      {"no tables", 24 + 16, le16(0)},
      {"101 tables", 24 + 16, le16(101)},
      {"more tables than bytes", 24 + 16, le16(9)},
      {"method without NUL", 24 + 18 + 5, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
  };
  for (const auto& c : cases) {
    std::string bad = good;
    // As many bytes are put in as are taken out, so the other records keep their offsets.
    bad.replace(c.at, c.bytes.size(), c.bytes);
    writeFile(base() + ".r", bad);
    GccstResourceHandle* h = nullptr;
    // Opening for reading does not look into the records; the damage shows when the record is
    // fetched, and its neighbours stay usable.
    ASSERT_EQ(GCCSTREG_Open(&h, base().c_str(), 0), 0) << c.what;
    EXPECT_EQ(search(h, 37, 500, 1), "#11") << c.what;
    EXPECT_EQ(search(h, 37, 850, 4), "CONV3") << c.what;
    GCCSTREG_Close(&h, 0);
    // An update cannot copy the damaged table.
    EXPECT_EQ(GCCSTREG_Open(&h, base().c_str(), 1), 11) << c.what;
    EXPECT_FALSE(fileExists(base() + ".rw"));
    EXPECT_FALSE(fileExists(base() + ".l"));
  }
  // 30 bytes hold the whole 24-byte header but only the beginning of the first record.
  writeFile(base() + ".r", good.substr(0, 30));
  GccstResourceHandle* h = nullptr;
  EXPECT_EQ(GCCSTREG_Open(&h, base().c_str(), 0), 7);
  writeFile(base() + ".r", "");
  EXPECT_EQ(GCCSTREG_Open(&h, base().c_str(), 0), 7);
}

}  // namespace
