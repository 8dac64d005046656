// Library set-up, the national-language record and the allocator.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "nls_fixture.h"
#include "zvqcmn40.h"

namespace {

// These tests pass host settings to CmnInitialize and read the result back from the global
// pNlsVars, which CmnTerminate releases and sets to null. That pointer is shared by the tests, so
// one that sets the library up also ends with CmnTerminate. The last tests cover the allocator,
// the user name and the enumeration text tables, and need no settings.
NlsSettings withUpper(std::vector<uint8_t> ranges) {
  NlsSettings s{};
  if (!ranges.empty()) std::memcpy(s.upperRanges, ranges.data(), ranges.size());
  return s;
}

// Dereferences pNlsVars, so it may run only between a successful CmnInitialize and CmnTerminate.
std::vector<uint16_t> upperTable() { return std::vector<uint16_t>(pNlsVars->ausDbcsUpper, pNlsVars->ausDbcsUpper + 26); }

TEST(Initialize, LetterRangesExpandIntoTheTable) {
  struct Case {
    const char* name;
    std::vector<uint8_t> ranges;
    std::vector<uint16_t> expected;
  };
  // Both ends are included. `to` must stay below 0xFFFF, or the 16-bit counter wraps and the loop
  // does not end.
  auto run = [](uint16_t from, uint16_t to) {
    std::vector<uint16_t> v;
    for (uint16_t c = from; c <= to; ++c) v.push_back(c);
    return v;
  };
  // The three ranges give 9 + 9 + 8 = 26 codes and fill the table exactly.
  std::vector<uint16_t> three = run(0x42C1, 0x42C9);
  for (uint16_t c : run(0x42D1, 0x42D9)) three.push_back(c);
  for (uint16_t c : run(0x42E2, 0x42E9)) three.push_back(c);
  std::vector<uint16_t> shortList = run(0x8260, 0x8269);
  // 0x8260 to 0x8269 gives 10 codes; the other 16 entries must read zero.
  shortList.resize(26, 0);
  Case cases[] = {
      {"A-I, J-R, S-Z", {0x42, 0xC1, 0x42, 0xC9, 0x42, 0xD1, 0x42, 0xD9, 0x42, 0xE2, 0x42, 0xE9}, three},
      {"one range", {0x82, 0x60, 0x82, 0x79}, run(0x8260, 0x8279)},
      {"fewer than 26", {0x82, 0x60, 0x82, 0x69}, shortList},
      {"empty", {}, std::vector<uint16_t>(26, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NlsSettings s = withUpper(c.ranges);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    EXPECT_EQ(upperTable(), c.expected);
    CmnTerminate();
  }
}

TEST(Initialize, LeadByteListIsCutTo19BytesAndAZero) {
  NlsSettings s{};
  // Fills all 20 bytes, 0x81 to 0x94, so the input has no ending zero. The record must drop the
  // last byte to make room for its own.
  for (int i = 0; i < 20; ++i) s.leadByteRanges[i] = static_cast<uint8_t>(0x81 + i);
  ASSERT_EQ(CmnInitialize(&s), 0u);
  for (int i = 0; i < 19; ++i) EXPECT_EQ(pNlsVars->achLeadByteRanges[i], 0x81 + i);
  EXPECT_EQ(pNlsVars->achLeadByteRanges[19], 0);
  CmnTerminate();
}

TEST(Initialize, CopiesTheHostValuesAndAppendsTheLanguageSuffix) {
  // Set-up appends to this buffer in place, so it needs spare room: two calls make 5 + 3 + 3
  // characters and a NUL.
  char name[32] = "YRBMS";
  NlsSettings s = DoubleByteNls::settings(true);
  s.sqlHostMark1 = ':';
  s.sqlHostMark2 = '!';
  s.hostWord1 = 11;
  s.hostWord4 = 44;
  s.hostWord5 = 5;
  s.hostByte6 = 6;
  s.suffixedName = name;
  s.convTableName = "ELCNVT";
  ASSERT_EQ(CmnInitialize(&s), 0u);
  EXPECT_EQ(pNlsVars->chSqlHostMark1, ':');
  EXPECT_EQ(pNlsVars->chSqlHostMark2, '!');
  EXPECT_EQ(pNlsVars->ulHostWord1, 11u);
  EXPECT_EQ(pNlsVars->ulHostWord4, 44u);
  EXPECT_EQ(pNlsVars->usHostWord5, 5u);
  EXPECT_EQ(pNlsVars->bHostByte6, 6u);
  EXPECT_STREQ(pNlsVars->pszConvTableName, "ELCNVT");
  EXPECT_EQ(std::memcmp(pNlsVars->achNationalChars, "#@$\xAC\xAA,", 6), 0);
  // The blank is kept as the 16-bit unit loaded from the text.
  uint16_t unit;
  // On a little-endian machine the unit is 0x4081, while the letter tables would hold the same two
  // bytes as 0x8140.
  std::memcpy(&unit, "\x81\x40", 2);
  EXPECT_EQ(pNlsVars->usDbcsBlank, unit);
  EXPECT_EQ(pMdiVars, nullptr);
  EXPECT_STREQ(name, "YRBMSENP");
  // Set-up does not look for a suffix already present, so each call with the same buffer lengthens
  // the name by three.
  ASSERT_EQ(CmnInitialize(&s), 0u);
  EXPECT_STREQ(name, "YRBMSENPENP");
  CmnTerminate();
}

TEST(Initialize, RepeatedSetUpReplacesTheRecordInsteadOfLeakingIt) {
  NlsSettings s = DoubleByteNls::settings(true);
  ASSERT_EQ(CmnInitialize(&s), 0u);
  // Counted after the first set-up, so the figure already includes one live record.
  uint64_t live = partmem::stats().liveBlocks;
  for (int i = 0; i < 50; ++i) ASSERT_EQ(CmnInitialize(&s), 0u);
  EXPECT_EQ(partmem::stats().liveBlocks, live);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(pNlsVars->achLeadByteRanges)), "\x81\x9F\xE0\xFC");
  CmnTerminate();
}

TEST(Initialize, TerminateLeavesNoDanglingRecord) {
  NlsSettings s = DoubleByteNls::settings(true);
  ASSERT_EQ(CmnInitialize(&s), 0u);
  EXPECT_EQ(CmnTerminate(), 0u);
  EXPECT_EQ(pNlsVars, nullptr);
  // The string operations then work single-byte instead of reading freed memory.
  EXPECT_EQ(NLS_StrLenSOSI("\x82\x60\x82\x61"), 4u);
  // A second terminate finds no record and must still answer 0.
  EXPECT_EQ(CmnTerminate(), 0u);
}

TEST(Memory, CmnMallocGivesZeroedPartMemory) {
  for (uint32_t n : {1u, 17u, 4096u, 100000u}) {
    auto* p = static_cast<unsigned char*>(CmnMalloc(n));
    ASSERT_NE(p, nullptr);
    // The whole block, not just its first byte, must lie in part memory, where the 4-byte links
    // can reach it.
    EXPECT_TRUE(partmem::contains(p, n));
    for (uint32_t i = 0; i < n; ++i) ASSERT_EQ(p[i], 0) << i;
    CmnFree(p);
  }
  CmnFree(nullptr);
}

TEST(Memory, GetUseridFillsTheBufferOrReportsTheError) {
  char name[256];
  ASSERT_EQ(CmnGetUserid(name, sizeof(name)), 0u);
  EXPECT_GT(std::strlen(name), 0u);
  // One byte holds only a terminator, so the call must report an error instead of giving an empty
  // name.
  char tiny[1] = {'x'};
  EXPECT_NE(CmnGetUserid(tiny, sizeof(tiny)), 0u);
}

// Most indexes checked here are the last of their table, so an entry missing or added earlier
// shows up as a shift. Unused codes hold empty texts to keep later ones in place, and trailing
// blanks belong to the text.
TEST(EnumTables, CodesIndexTheirTexts) {
  EXPECT_STREQ(aszNoYes[1], "Y ");
  EXPECT_STREQ(aszPFKeys[0], "");
  EXPECT_STREQ(aszPFKeys[24], "24 ");
  EXPECT_STREQ(aszDataTypes[9], "UNICODE");
  EXPECT_STREQ(aszParmItemTypes[25], "ANYUNICODE");
  EXPECT_STREQ(aszParmItemTypes[15], "");
  EXPECT_STREQ(aszHilite[0], "NOHILITE ");
  EXPECT_STREQ(aszProtection[0], "UNPROTECT ");
  EXPECT_STREQ(aszAppExecMode[3], "SINGLESEG");
  EXPECT_STREQ(aszAppTgtSys[13], "YEBTOVA");
  EXPECT_STREQ(aszAppRscType[17], "TOLKRS");
  EXPECT_STREQ(aszFunRelOp[7], "\xAA=");
  EXPECT_STREQ(aszFunRelOp[13], "=\xAA");
  EXPECT_STREQ(aszFunRelOp[17], "=<");
  EXPECT_STREQ(aszSign[0], "N  ");
  EXPECT_STREQ(aszVisitableType[5], "WORKSPACE");
}

}  // namespace
