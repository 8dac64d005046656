#include <sys/stat.h>

#include <cstring>
#include <string>
#include <vector>

#include "CCSIDREG.h"
#include "sysfile.h"
#include "test_support.h"

using namespace cdratest;

namespace {

CcsidPair pair(uint16_t cs, uint16_t cp) { return CcsidPair{cs, cp, {1, 2, 3, 4}}; }

struct Spec {
  uint16_t ccsid, scheme;
  uint8_t classByte, rankByte;
  uint32_t rankWord;
  std::vector<CcsidPair> pairs;
};

CcsidEntry* makeEntry(const Spec& s) {
  CcsidEntry* e = nullptr;
  EXPECT_EQ(CCSIDREG_EntryCreate(&e, s.ccsid, s.scheme, s.classByte, s.rankWord, s.rankByte), 0);
  EXPECT_EQ(CCSIDREG_EntryPutCSCP(e, static_cast<uint16_t>(s.pairs.size()), s.pairs.data()), 0);
  std::vector<CcsidControlDef> pads(s.pairs.size(), CcsidControlDef{0x40, 1, 1});
  std::vector<CcsidControlDef> subs(s.pairs.size(), CcsidControlDef{0x3F, 1, 1});
  auto n = static_cast<uint16_t>(s.pairs.size());
  EXPECT_EQ(CCSIDREG_EntryPutCntrl(e, 0, n, pads.data()), 0);
  EXPECT_EQ(CCSIDREG_EntryPutCntrl(e, 1, n, subs.data()), 0);
  return e;
}

class CcsidTest : public ScratchTest {
 protected:
  std::string base() { return dir + "/QHVCDRAC"; }
  uint16_t add(CcsidResourceHandle* h, const Spec& s, bool strings = false) {
    CcsidEntry* e = makeEntry(s);
    if (strings) {
      EXPECT_EQ(CCSIDREG_EntryPutStr(e, 7, 3, 5, "hello"), 0);
    }
    uint16_t rc = CCSIDREG_AddCCSID(h, e);
    CCSIDREG_EntryDestroy(&e);
    return rc;
  }
  // Several CCSIDs: three of code page 37 (single pair) with different ranks, one
  // with the pairs A, B, C, and one of class 2 that stays out of the code-page index.
  void makeResource() {
    CcsidResourceHandle* h = nullptr;
    ASSERT_EQ(CCSIDREG_Open(&h, base().c_str(), 2), 0);
    ASSERT_EQ(add(h, {37, 0x1100, 1, 2, 900, {pair(697, 37)}}, true), 0);
    ASSERT_EQ(add(h, {1140, 0x1100, 0, 1, 100, {pair(695, 37)}}), 0);
    ASSERT_EQ(add(h, {4133, 0x1100, 1, 1, 300, {pair(697, 37)}}), 0);
    ASSERT_EQ(add(h, {930, 0x1301, 1, 0, 1, {pair(1, 290), pair(2, 300), pair(3, 310)}}), 0);
    ASSERT_EQ(add(h, {9999, 0x1100, 2, 0, 9999, {pair(697, 37)}}), 0);
    ASSERT_EQ(CCSIDREG_SetInfo(h, "CCSID resource", 1, "test", 2, "", 3, "x", 4, "last", 5), 0);
    ASSERT_EQ(CCSIDREG_Close(&h, 0), 0);
  }
};

TEST_F(CcsidTest, EntryRecordLayout) {
  CcsidEntry* e = makeEntry({37, 0x1100, 1, 2, 0x01020304, {pair(697, 37)}});
  uint8_t block[32];
  for (int i = 0; i < 32; ++i) block[i] = static_cast<uint8_t>(i);
  ASSERT_EQ(CCSIDREG_EntryPutPCMBACRI(e, block), 0);
  const unsigned char* r = e->record;
  std::string bytes(reinterpret_cast<const char*>(r), 113);
  // Head.
  EXPECT_EQ(bytes.substr(0, 20), std::string("\0\0", 2) + le16(37) + le32(113) + le16(0x1100) +
                                     std::string("\1\0", 2) + le32(0x01020304) +
                                     std::string("\2\0", 2) + le16(80));
  // Pair section at 32, control section (two kinds) at 48 to 76, PCMBACRI at 80.
  EXPECT_EQ(bytes.substr(32, 10), le16(1) + le16(697) + le16(37) + "\1\2\3\4");
  EXPECT_EQ(bytes.substr(48, 4), le16(2) + le16(0));
  EXPECT_EQ(bytes.substr(52, 12), le16(0) + le16(0) + le32(0x40) + le16(1) + le16(1));
  EXPECT_EQ(bytes.substr(64, 12), le16(1) + le16(0) + le32(0x3F) + le16(1) + le16(1));
  EXPECT_EQ(bytes.substr(76, 4), std::string(4, '\0'));
  EXPECT_EQ(bytes[80], 0);
  EXPECT_EQ(bytes.substr(81, 4), std::string("\0\1\2\3", 4));
  uint8_t back[32] = {};
  EXPECT_EQ(CCSIDREG_EntryGetPCMBACRI(e, back), 0);
  EXPECT_EQ(std::memcmp(back, block, 32), 0);
  CCSIDREG_EntryDestroy(&e);
  EXPECT_EQ(e, nullptr);
}

TEST_F(CcsidTest, EntryPairsControlsAndStrings) {
  std::vector<CcsidPair> five = {pair(1, 10), pair(2, 20), pair(3, 30), pair(4, 40), pair(5, 50)};
  CcsidEntry* e = makeEntry({300, 0x2200, 0, 0, 0, five});
  CcsidPair out[5] = {};
  uint16_t n = 0;
  EXPECT_EQ(CCSIDREG_EntryGetCSCP(e, 2, out, &n), 13);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(out[1].codePage, 20);
  EXPECT_EQ(out[2].codePage, 0);  // not copied
  CcsidControlDef defs[5] = {};
  EXPECT_EQ(CCSIDREG_EntryPutCntrl(e, 3, 4, defs), 4);  // not one per pair
  EXPECT_EQ(CCSIDREG_EntryGetCntrl(e, 1, 5, defs, &n), 0);
  EXPECT_EQ(defs[4].value, 0x3Fu);
  EXPECT_EQ(CCSIDREG_EntryGetCntrl(e, 9, 5, defs, &n), 2);
  uint8_t block[32] = {9};
  ASSERT_EQ(CCSIDREG_EntryPutPCMBACRI(e, block), 0);
  // Same count: pairs overwritten in place, controls kept.
  five[0].codePage = 11;
  ASSERT_EQ(CCSIDREG_EntryPutCSCP(e, 5, five.data()), 0);
  EXPECT_EQ(CCSIDREG_EntryGetCntrl(e, 0, 5, defs, &n), 0);
  EXPECT_EQ(CCSIDREG_EntryGetPCMBACRI(e, block), 0);
  // A new count drops the control definitions and the PCMBACRI block.
  ASSERT_EQ(CCSIDREG_EntryPutCSCP(e, 2, five.data()), 0);
  EXPECT_EQ(CCSIDREG_EntryGetCntrl(e, 0, 5, defs, &n), 2);
  EXPECT_EQ(CCSIDREG_EntryGetPCMBACRI(e, block), 2);
  std::vector<CcsidPair> hundred(100, pair(1, 1));
  EXPECT_EQ(CCSIDREG_EntryPutCSCP(e, 100, hundred.data()), 4);
  // String items: set, replace, look up.
  uint16_t attr = 9, len = 9;
  const uint8_t* data = nullptr;
  EXPECT_EQ(CCSIDREG_EntryGetStr(e, 1, &attr, &len, &data), 2);
  ASSERT_EQ(CCSIDREG_EntryPutStr(e, 1, 5, 3, "abc"), 0);
  ASSERT_EQ(CCSIDREG_EntryPutStr(e, 2, 6, 0, nullptr), 0);
  ASSERT_EQ(CCSIDREG_EntryPutStr(e, 1, 7, 4, "wxyz"), 0);
  EXPECT_EQ(CCSIDREG_EntryPutStr(e, 0xFFFF, 7, 4, "wxyz"), 4);
  ASSERT_EQ(CCSIDREG_EntryGetStr(e, 1, &attr, &len, &data), 0);
  EXPECT_EQ(attr, 7);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), len), "wxyz");
  // Length 15 + (7 + 0) + (7 + 4), ending with the end mark.
  std::string strings(reinterpret_cast<const char*>(e->stringRecord), 33);
  EXPECT_EQ(strings.substr(4, 4), le32(33));
  EXPECT_EQ(strings.substr(8, 7), le16(2) + le16(6) + le16(0) + std::string(1, '\0'));
  EXPECT_EQ(strings.substr(26), le16(0xFFFF) + le16(0) + le16(0) + std::string(1, '\0'));
  CCSIDREG_EntryDestroy(&e);
}

TEST_F(CcsidTest, LookUpsOfAReopenedResource) {
  makeResource();
  CcsidResourceHandle* h = nullptr;
  ASSERT_EQ(CCSIDREG_Open(&h, base().c_str(), 0), 0);
  CcsidEntry* e = nullptr;
  ASSERT_EQ(CCSIDREG_SearchCCSID(h, 37, &e), 0);
  EXPECT_EQ(e->encodingScheme, 0x1100);
  EXPECT_EQ(e->rankWord, 900u);
  ASSERT_NE(e->stringRecord, nullptr);  // string items come along by default
  uint16_t attr = 0, len = 0;
  const uint8_t* data = nullptr;
  EXPECT_EQ(CCSIDREG_EntryGetStr(e, 7, &attr, &len, &data), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), len), "hello");
  CCSIDREG_EntryDestroy(&e);
  ASSERT_EQ(CCSIDREG_SetMode(h, 2), 0);
  EXPECT_EQ(CCSIDREG_SetMode(h, 3), 4);
  ASSERT_EQ(CCSIDREG_SearchCCSID(h, 37, &e), 0);
  EXPECT_EQ(e->stringRecord, nullptr);
  CcsidControlDef defs[5];
  uint16_t n = 0;
  EXPECT_EQ(CCSIDREG_EntryGetCntrl(e, 0, 5, defs, &n), 0);
  EXPECT_EQ(defs[0].value, 0x40u);
  CCSIDREG_EntryDestroy(&e);
  EXPECT_EQ(CCSIDREG_SearchCCSID(h, 38, &e), 2);
  EXPECT_EQ(e, nullptr);

  // Code-page index: lowest rank byte first, then the highest rank word.
  uint16_t ccsid = 1, scheme = 1;
  struct MaxCase {
    uint16_t cp, scheme, ccsid, schemeOut, rc;
  } maxCases[] = {{37, 0x1100, 4133, 0x1100, 0}, {37, 0, 4133, 0x1100, 0},
                  {37, 0x2100, 0, 0, 2},         {290, 0x1301, 0, 0, 2}};
  for (const auto& c : maxCases) {
    EXPECT_EQ(CCSIDREG_MaxCCSID(h, c.cp, c.scheme, &ccsid, &scheme), c.rc) << c.cp;
    EXPECT_EQ(ccsid, c.ccsid);
    EXPECT_EQ(scheme, c.schemeOut);
  }
  // List index: every run of A, B, C under its scheme and under 0.
  CcsidCsCp a{1, 290}, b{2, 300}, c{3, 310};
  struct RunCase {
    std::vector<CcsidCsCp> run;
    uint16_t scheme, rc;
  } runCases[] = {{{a}, 0x1301, 0},    {{a, b}, 0x1301, 0}, {{a, b, c}, 0, 0}, {{b}, 0, 0},
                  {{b, c}, 0x1301, 0}, {{b, c}, 0, 0},      {{c}, 0x1301, 0},  {{a, c}, 0, 2},
                  {{c, b}, 0, 2},      {{b, c}, 0x1100, 2}};
  for (const auto& rc : runCases) {
    EXPECT_EQ(CCSIDREG_DetermineCCSID(h, static_cast<uint16_t>(rc.run.size()), rc.run.data(),
                                      rc.scheme, &ccsid, &scheme),
              rc.rc);
    EXPECT_EQ(ccsid, rc.rc == 0 ? 930 : 0);
  }
  // Single-pair CCSIDs are found through their one pair as well.
  CcsidCsCp p697{697, 37};
  EXPECT_EQ(CCSIDREG_DetermineCCSID(h, 1, &p697, 0, &ccsid, &scheme), 0);
  EXPECT_EQ(ccsid, 37);  // the first added
  EXPECT_EQ(CCSIDREG_DetermineCCSID(h, 0, &p697, 0, &ccsid, &scheme), 4);

  // Information record.
  char t[5][256];
  char* texts[5] = {t[0], t[1], t[2], t[3], t[4]};
  uint16_t values[5] = {};
  uint32_t rooms[5] = {256, 256, 256, 256, 256};
  ASSERT_EQ(CCSIDREG_QueryInfoSized(h, texts, rooms, values), 0);
  EXPECT_STREQ(t[0], "CCSID resource");
  EXPECT_STREQ(t[2], "");
  EXPECT_STREQ(t[4], "last");
  EXPECT_EQ(values[4], 5);
  rooms[0] = 6;
  EXPECT_EQ(CCSIDREG_QueryInfoSized(h, texts, rooms, values), 13);
  EXPECT_STREQ(t[0], "CCSID");
  EXPECT_EQ(CCSIDREG_AddCCSID(h, e), 3);
  EXPECT_EQ(CCSIDREG_RemoveCCSID(h, 37), 10);
  EXPECT_EQ(CCSIDREG_SetInfo(h, "", 0, "", 0, "", 0, "", 0, "", 0), 10);
  EXPECT_EQ(CCSIDREG_Close(&h, 0), 0);
}

TEST_F(CcsidTest, WalkInCcsidOrder) {
  makeResource();
  CcsidResourceHandle* h = nullptr;
  ASSERT_EQ(CCSIDREG_Open(&h, base().c_str(), 0), 0);
  auto walk = [&](bool forward) {
    std::vector<uint16_t> seen;
    CcsidEntry* e = nullptr;
    while ((forward ? CCSIDREG_Next(h, &e) : CCSIDREG_Previous(h, &e)) == 0) {
      seen.push_back(e->ccsid);
      CCSIDREG_EntryDestroy(&e);
    }
    return seen;
  };
  EXPECT_EQ(walk(true), (std::vector<uint16_t>{37, 930, 1140, 4133, 9999}));
  EXPECT_EQ(walk(true), (std::vector<uint16_t>{37, 930, 1140, 4133, 9999}));  // starts again
  EXPECT_EQ(walk(false), (std::vector<uint16_t>{9999, 4133, 1140, 930, 37}));
  CcsidEntry* e = nullptr;
  CCSIDREG_Next(h, &e);
  CCSIDREG_EntryDestroy(&e);
  CCSIDREG_Reset(h);
  ASSERT_EQ(CCSIDREG_Next(h, &e), 0);
  EXPECT_EQ(e->ccsid, 37);
  CCSIDREG_EntryDestroy(&e);
  CCSIDREG_Close(&h, 0);
}

TEST_F(CcsidTest, UpdatesThatFailOrAreDiscardedChangeNothing) {
  makeResource();
  const std::string r = readFile(base() + ".r"), i = readFile(base() + ".i");
  auto unchanged = [&] {
    EXPECT_EQ(readFile(base() + ".r"), r);
    EXPECT_EQ(readFile(base() + ".i"), i);
    for (const char* ext : {".rw", ".iw", ".l"}) EXPECT_FALSE(fileExists(base() + ext)) << ext;
  };
  CcsidResourceHandle* h = nullptr;
  ASSERT_EQ(CCSIDREG_Open(&h, base().c_str(), 1), 0);
  CcsidResourceHandle* other = nullptr;
  EXPECT_EQ(CCSIDREG_Open(&other, base().c_str(), 1), 7);
  EXPECT_EQ(CCSIDREG_Open(&other, base().c_str(), 2), 6);
  EXPECT_EQ(add(h, {37, 0x1100, 1, 2, 900, {pair(697, 37)}}), 5);
  EXPECT_EQ(CCSIDREG_Close(&h, 0), 17);
  unchanged();

  ASSERT_EQ(CCSIDREG_Open(&h, base().c_str(), 1), 0);
  EXPECT_EQ(CCSIDREG_RemoveCCSID(h, 12345), 2);
  EXPECT_EQ(CCSIDREG_Close(&h, 0), 17);
  unchanged();

  ASSERT_EQ(CCSIDREG_Open(&h, base().c_str(), 1), 0);
  EXPECT_EQ(add(h, {500, 0x1100, 1, 0, 1, {pair(697, 500)}}), 0);
  EXPECT_EQ(CCSIDREG_Close(&h, 1), 0);  // discarded
  unchanged();

  ASSERT_EQ(CCSIDREG_Open(&h, base().c_str(), 1), 0);
  CcsidEntry* e = nullptr;
  EXPECT_EQ(CCSIDREG_SearchCCSID(h, 38, &e), 2);  // a miss does not spoil it
  EXPECT_EQ(CCSIDREG_Close(&h, 0), 0);
  EXPECT_EQ(CCSIDREG_Open(&h, base().c_str(), 5), 4);
}

TEST_F(CcsidTest, RemoveAndReplaceKeepTheIndexTrue) {
  makeResource();
  CcsidResourceHandle* h = nullptr;
  ASSERT_EQ(CCSIDREG_Open(&h, base().c_str(), 1), 0);
  ASSERT_EQ(CCSIDREG_RemoveCCSID(h, 4133), 0);
  ASSERT_EQ(CCSIDREG_RemoveCCSID(h, 930), 0);
  // 37 again, now with the best rank and without its string items.
  CcsidEntry* e = makeEntry({37, 0x1100, 0, 0, 5, {pair(697, 37)}});
  ASSERT_EQ(CCSIDREG_ReplaceCCSID(h, e), 0);
  CCSIDREG_EntryDestroy(&e);
  ASSERT_EQ(CCSIDREG_Close(&h, 0), 0);
  ASSERT_EQ(CCSIDREG_Open(&h, base().c_str(), 0), 0);
  uint16_t ccsid = 0, scheme = 0;
  EXPECT_EQ(CCSIDREG_MaxCCSID(h, 37, 0x1100, &ccsid, &scheme), 0);
  EXPECT_EQ(ccsid, 37);
  CcsidCsCp b{2, 300};
  EXPECT_EQ(CCSIDREG_DetermineCCSID(h, 1, &b, 0, &ccsid, &scheme), 2);
  ASSERT_EQ(CCSIDREG_SearchCCSID(h, 37, &e), 0);
  EXPECT_EQ(e->rankWord, 5u);
  EXPECT_EQ(e->stringRecord, nullptr);
  CCSIDREG_EntryDestroy(&e);
  EXPECT_EQ(CCSIDREG_SearchCCSID(h, 4133, &e), 2);
  // The update started from copies without the information record.
  char t[256];
  uint16_t v = 0;
  EXPECT_EQ(CCSIDREG_QueryInfo(h, t, &v, t, &v, t, &v, t, &v, t, &v), 2);
  CCSIDREG_Close(&h, 0);
}

TEST_F(CcsidTest, MissingIndexFileLeavesNothingOpen) {
  makeResource();
  std::remove((base() + ".i").c_str());
  CcsidResourceHandle* h = nullptr;
  EXPECT_EQ(CCSIDREG_Open(&h, base().c_str(), 0), 7);
  EXPECT_EQ(h, nullptr);
  SysFileHandle f;
  ASSERT_EQ(SysFileOpenUpdate(&f, (base() + ".r").c_str()), 0);  // nobody holds B.r
  SysFileClose(f);
  EXPECT_EQ(CCSIDREG_Open(&h, base().c_str(), 1), 7);
  for (const char* ext : {".rw", ".iw", ".l"}) EXPECT_FALSE(fileExists(base() + ext)) << ext;
}

TEST_F(CcsidTest, DamagedRecordsGiveCleanErrors) {
  makeResource();
  const std::string good = readFile(base() + ".r");
  // The first record of B.r is CCSID 37 at offset 24: its pair count, its PCMBACRI
  // offset and its record kind in turn.
  struct Case {
    const char* what;
    size_t at;
    std::string bytes;
  } cases[] = {
      {"200 pairs", 24 + 32, le16(200)},
      {"pairs past the record", 24 + 32, le16(40)},
      {"PCMBACRI past the record", 24 + 18, le16(60)},
      {"unknown record kind", 24, std::string(1, '')},
  };
  for (const auto& c : cases) {
    std::string bad = good;
    bad.replace(c.at, c.bytes.size(), c.bytes);
    writeFile(base() + ".r", bad);
    CcsidResourceHandle* h = nullptr;
    ASSERT_EQ(CCSIDREG_Open(&h, base().c_str(), 0), 0) << c.what;
    CcsidEntry* e = nullptr;
    uint16_t rc = CCSIDREG_SearchCCSID(h, 37, &e);
    EXPECT_TRUE(rc == 11 || rc == 2) << c.what << " " << rc;
    EXPECT_EQ(e, nullptr);
    EXPECT_EQ(CCSIDREG_SearchCCSID(h, 930, &e), 0) << c.what;
    CCSIDREG_EntryDestroy(&e);
    CCSIDREG_Close(&h, 0);
  }
  writeFile(base() + ".i", "short");
  CcsidResourceHandle* h = nullptr;
  EXPECT_EQ(CCSIDREG_Open(&h, base().c_str(), 0), 7);
}

}  // namespace
