// File name patterns and records converted by a CCSID file map.
#include <iconv.h>

#include "conversation_fixture.h"
#include "router_internal.h"

namespace {

using namespace conv_test;

// MatchFilePattern returns 0 for a match. The table fixes the less obvious rules: a closing ".*"
// also accepts a name without a dot, letter case counts, a backslash in the pattern matches a dot
// in the name, and text after a star is looked for further on, so A*B.X accepts AXXB.X.
TEST(FilePatterns, MatchTable) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"CUST*.DAT", "CUSTOMER.DAT", true},  {"CUST*.DAT", "CUSTOMER.IDX", false},
      {"ORDERS.*", "ORDERS", true},         {"ORDERS.*", "ORDERS.X", true},
      {"*", "ANY.THING", true},             {"*.*", "NODOT", true},
      {"A?C", "ABC", true},                 {"A?C", "ABD", false},
      {"abc", "ABC", false},                {"DIR\\F*", "DIR.FILE", true},
      {"A*B.X", "AXXB.X", true},            {"ABC", "ABCD", false},
      {"ABCD", "ABC", false},               {"AB*", "ABCDEF", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pattern) + " / " + c.name);
    EXPECT_EQ(ktwmain::MatchFilePattern(c.pattern, c.name) == 0, c.matches);
  }
  // Names longer than 255 characters are cut, never read past.
  std::string longName(300, 'A');
  // The star accepts whatever is left after the cut, so the shortened name still matches.
  EXPECT_EQ(ktwmain::MatchFilePattern("A*", longName.c_str()), 0);
}

// Gives the tests an expected value that does not come from the router's own conversion. Note the
// order of arguments: iconv_open wants the target first, this helper takes the source first.
std::string iconvBytes(const std::string& text, const char* from, const char* to) {
  iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  // Four output bytes are reserved for each input byte. iconv lowers ol by what it writes, so the
  // resize below keeps exactly the written part.
  std::string in = text, out(text.size() * 4, '\0');
  char* ip = in.data();
  char* op = out.data();
  size_t il = in.size(), ol = out.size();
  iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  out.resize(out.size() - ol);
  return out;
}

class FileMaps : public Conversations {
 protected:
  // Puts a file map on the target, to be called before the router call whose file it should cover.
  // The base CCSID is the host's and the view CCSID the local one. A failed assertion in here
  // leaves only this helper, not the calling test.
  void addMap(const char* pattern, uint16_t base, uint16_t view) {
    FMLE* map = CreateFMLE();
    ASSERT_NE(map, nullptr);
    std::size_t n = std::strlen(pattern);
    // The pattern is copied, with its closing null, into the map's own pool, so it does not depend
    // on the caller's string.
    auto* text = static_cast<char*>(GetMemory(&map->poolId, static_cast<uint32_t>(n + 1), RECIO_KEPT));
    std::memcpy(text, pattern, n + 1);
    map->targetFileName = text;
    map->baseCcsid = base;
    map->viewCcsid = view;
    ASSERT_EQ(AddFMLE(target(), map), 0u);
  }
};

TEST_F(FileMaps, RecordsTravelConverted) {
  // 850 text: "Ärger über Öl" with its accented letters.
  const std::string local = "\x8E" "rger \x81" "ber \x99" "l";
  // Both code pages use one byte a character, so 13 local bytes give 13 host bytes. The literal
  // above is split because \x81 would otherwise swallow the b and e after it as hex digits.
  std::string host = iconvBytes(local, "CP850", "CP500");
  std::string hostHex;
  for (unsigned char c : host) {
    char b[3];
    std::snprintf(b, sizeof b, "%02X", c);
    hostHex += b;
  }
  char len[5];
  // An object carries a 4-byte header and the DSS around it 6 bytes more: 13 bytes of text give
  // 0011 (17) here and 0017 (23) for the DSS.
  std::snprintf(len, sizeof len, "%04X", static_cast<unsigned>(host.size() + 4));
  char dssLen[5];
  std::snprintf(dssLen, sizeof dssLen, "%04X", static_cast<unsigned>(host.size() + 10));
  std::string recordReply = std::string(dssLen) + "D0030002" + len + "144A" + hostHex;
  std::string openAnswer =
      "000ED0430002000814240004111400" "0AD04200030004124B000AD00200040004124B";
  // Each turn uses up one entry of the script: the exchange, the open, the insert, which gets an
  // empty answer, and then the read with the host record.
  startServer({}, {"excsat", "reply " + openAnswer, "", "reply " + recordReply, ""});
  addMap("CUST*.DAT", 500, 850);
  uint32_t handle = 0;
  std::vector<RecioWord> open = {reinterpret_cast<RecioWord>("\\\\LU1\\CUSTOMER.DAT"),
                                 reinterpret_cast<RecioWord>(&handle), 0x1405, 0x03, 1, 0, 0};
  // The parameter block is filled with zeros to thirteen words, as many as the create calls
  // further down use in full.
  open.resize(13, 0);
  ASSERT_EQ(DDMRouter(16, open.data()), 0u);
  // After the open, the conversion from local to host form can be found for the pair of the map.
  EXPECT_NE(ktwmain::FindConversion(850, 500, nullptr), nullptr);

  std::vector<unsigned char> rec(6 + local.size());
  // In the caller's form the length counts a 6-byte head, so this record is 19 bytes long where
  // the object on the wire is 17. The fields are copied bytewise because the head need not be
  // aligned.
  uint32_t total = static_cast<uint32_t>(rec.size());
  uint16_t codePoint = 0x144A;
  std::memcpy(rec.data(), &total, 4);
  std::memcpy(rec.data() + 4, &codePoint, 2);
  std::memcpy(rec.data() + 6, local.data(), local.size());
  std::vector<RecioWord> insert = {handle, 0, reinterpret_cast<RecioWord>(rec.data()), 1};
  insert.resize(13, 0);
  ASSERT_EQ(DDMRouter(10, insert.data()), 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  // The record is the sixth DSS: one for the exchange, three for the open, the insert command,
  // then the data. The size check comes first so that sent[5] exists.
  ASSERT_GE(sent.size(), 6u);
  EXPECT_EQ(sent[5], "00" + std::string(dssLen).substr(2) + "D0030002" + len + "144A" + hostHex)
      << "the record in code page 500, as iconv makes it";

  unsigned char area[64] = {};
  std::vector<RecioWord> get = {handle, 0, reinterpret_cast<RecioWord>(area), sizeof area};
  get.resize(13, 0);
  ASSERT_EQ(DDMRouter(9, get.data()), 0u);
  uint32_t got = 0;
  std::memcpy(&got, area, 4);
  ASSERT_EQ(got, 6u + local.size());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(area) + 6, local.size()), local)
      << "back in code page 850";
}

TEST_F(FileMaps, FileWithoutAMatchingMapIsCopied) {
  std::string openAnswer =
      "000ED0430002000814240004111400" "0AD04200030004124B000AD00200040004124B";
  startServer({}, {"excsat", "reply " + openAnswer, ""});
  // The pattern ends in .DAT and the file below in .IDX, so no conversion applies and the bytes of
  // abc must go out as 61 62 63.
  addMap("CUST*.DAT", 500, 850);
  uint32_t handle = 0;
  std::vector<RecioWord> open = {reinterpret_cast<RecioWord>("\\\\LU1\\CUSTOMER.IDX"),
                                 reinterpret_cast<RecioWord>(&handle), 0x1405, 0x03, 1, 0, 0};
  open.resize(13, 0);
  ASSERT_EQ(DDMRouter(16, open.data()), 0u);
  std::vector<unsigned char> rec = {9, 0, 0, 0, 0x4A, 0x14, 'a', 'b', 'c'};
  std::vector<RecioWord> insert = {handle, 0, reinterpret_cast<RecioWord>(rec.data()), 1};
  insert.resize(13, 0);
  ASSERT_EQ(DDMRouter(10, insert.data()), 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_GE(sent.size(), 6u);
  // The length is 13: 6 for the DSS header, 4 for the object header and 3 record bytes.
  EXPECT_EQ(sent[5], "000DD00300020007144A616263");
}

// A map whose host form takes two bytes per local byte: the record length the
// file is created with is the host's.
TEST_F(FileMaps, CreateRecFileSendsTheHostRecordLength) {
  startServer({}, {"excsat", "reply 000AD00200020004124B", ""});
  addMap("CUST*.DAT", 500, 850);
  // Set by hand, although the pair 500 and 850 is one byte to one. The default record therefore
  // still goes out with four data bytes, and only the record length shows the factor: 100 becomes
  // 200, or C8.
  target()->firstFmle->xlateFactor = 2.0;
  std::vector<unsigned char> record = {10, 0, 0, 0, 0x2B, 0x14, 'A', 'B', 'C', 'D'};
  std::vector<RecioWord> create = {reinterpret_cast<RecioWord>("\\\\LU1\\CUSTOMER.DAT"), 0x78, 100,
                                   0x142E, 0, 10, 0xFFFFFFFF, 0x1459, 42, 0, 0, 0x140C,
                                   reinterpret_cast<RecioWord>(record.data())};
  ASSERT_EQ(DDMRouter(4, create.data()), 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[1].find("0008142BC1C2C3C4"), std::string::npos) << "the default record in code page 500";
  // The last 16 hex digits are the last 8 bytes sent: an object of length 8 that holds the record
  // length.
  EXPECT_EQ(sent[1].substr(sent[1].size() - 16), "0008111C000000C8") << "RECLEN 200";
}

// The same with the factor taken from a real pair: local code page 850 (one
// byte a character) viewing a host file in CCSID 1200 (two bytes a character).
TEST_F(FileMaps, FactorTwoComesFromASingleToDoubleBytePair) {
  startServer({}, {"excsat", "reply 000AD00200020004124B", ""});
  addMap("CUST*.DAT", 1200, 850);
  std::vector<unsigned char> record = {10, 0, 0, 0, 0x2B, 0x14, 'A', 'B', 'C', 'D'};
  std::vector<RecioWord> create = {reinterpret_cast<RecioWord>("\\\\LU1\\CUSTOMER.DAT"), 0x78, 100,
                                   0x142E, 0, 10, 0xFFFFFFFF, 0x1459, 42, 0, 0, 0x140C,
                                   reinterpret_cast<RecioWord>(record.data())};
  ASSERT_EQ(DDMRouter(4, create.data()), 0u);
  // The test never sets the factor here, so the value must have been worked out by the router call
  // from the two CCSIDs.
  EXPECT_EQ(target()->firstFmle->xlateFactor, 2.0);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 2u);
  // Four letters become eight bytes, high byte first, so the object is 12 bytes (000C) where the
  // one-byte form above had 8.
  EXPECT_NE(sent[1].find("000C142B0041004200430044"), std::string::npos)
      << "the default record in two-byte form";
  EXPECT_EQ(sent[1].substr(sent[1].size() - 16), "0008111C000000C8") << "RECLEN 200";
}

// Key values and key field positions follow the map too: a field of 4 local
// bytes at offset 2 is 8 bytes at offset 4 in the two-byte host form.
TEST_F(FileMaps, KeyDefinitionSentInTheHostForm) {
  startServer({}, {"excsat", "reply 000AD00200020004124B", ""});
  addMap("CUST*.DAT", 1200, 850);
  // Caller form, low byte first: an outer object of 22 bytes around an inner one of 16, which
  // holds 0x1420, 0x0044, the field length 4 and the offset 2.
  std::vector<unsigned char> keyDef = {22, 0, 0, 0, 0x14, 0x11, 16, 0, 0, 0, 0x0F, 0x14,
                                       0x20, 0x14, 0x44, 0, 4, 0, 2, 0, 0, 0};
  std::vector<unsigned char> record = {10, 0, 0, 0, 0x2B, 0x14, 'A', 'B', 'C', 'D'};
  std::vector<RecioWord> create = {reinterpret_cast<RecioWord>("\\\\LU1\\CUSTOMER.DAT"), 0x78, 100,
                                   0x142E, reinterpret_cast<RecioWord>(keyDef.data()), 10,
                                   0xFFFFFFFF, 0x1459, 42, 0, 0, 0x141E,
                                   reinterpret_cast<RecioWord>(record.data())};
  ASSERT_EQ(DDMRouter(4, create.data()), 0u) << std::hex << nextReply().codePoint;
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_EQ(sent.size(), 2u);
  // On the wire the heads shrink from 6 to 4 bytes, which gives lengths 18 (0012) and 14 (000E),
  // while the field length and the offset are doubled.
  EXPECT_NE(sent[1].find("00121114000E140F14200044000800000004"), std::string::npos) << sent[1];
}

TEST_F(FileMaps, KeysTravelConvertedBothWays) {
  std::string openAnswer = "001CD04300020016142400121114000E140F142000440008""00000004"
                                   "000AD04200030004124B" "000AD00200040004124B";
  startServer({}, {"excsat", "reply " + openAnswer, "reply 000ED00300020008111500410042"});
  addMap("CUST*.DAT", 1200, 850);
  uint32_t handle = 0;
  std::vector<RecioWord> open = {reinterpret_cast<RecioWord>("\\\\LU1\\CUSTOMER.DAT"),
                                 reinterpret_cast<RecioWord>(&handle), 0x1406, 0x01, 1, 0, 0};
  open.resize(13, 0);
  ASSERT_EQ(DDMRouter(16, open.data()), 0u);
  uint8_t name[4];
  std::memcpy(name, &handle, 4);
  // The entry comes back locked, so the test unlocks it before it calls the router for the same
  // file again.
  ktwmain::OFLE* f = ktwmain::FindOpenFile(task()->owner, name);
  ASSERT_NE(f, nullptr);
  const uint8_t* k = f->keyDefinition;
  f->lock.unlock();
  ASSERT_NE(k, nullptr);
  uint16_t fieldLength = 0;
  uint32_t fieldOffset = 0;
  // The field length follows two 6-byte heads and two 2-byte values, hence 16, and the 4-byte
  // offset follows at 18, the same layout as keyDef in the test above.
  std::memcpy(&fieldLength, k + 16, 2);
  std::memcpy(&fieldOffset, k + 18, 4);
  EXPECT_EQ(fieldLength, 4u) << "8 host bytes are 4 local ones";
  EXPECT_EQ(fieldOffset, 2u);

  // The key is 6 + 2 bytes here and 4 + 4 on the wire, so both forms happen to have length 8. The
  // data bytes, not the length, prove the conversion.
  std::vector<unsigned char> key = {8, 0, 0, 0, 0x15, 0x11, 'A', 'B'};
  unsigned char area[32] = {};
  std::vector<RecioWord> setKey = {handle, 0x04, reinterpret_cast<RecioWord>(key.data()), 0x1447,
                                   reinterpret_cast<RecioWord>(area), sizeof area};
  setKey.resize(13, 0);
  EXPECT_EQ(DDMRouter(22, setKey.data()), 0u);
  std::vector<std::string> sent = serverLines("DSS ");
  ASSERT_GE(sent.size(), 5u);
  EXPECT_NE(sent.back().find("0008111500410042"), std::string::npos) << sent.back();
  uint32_t total = 0;
  std::memcpy(&total, area, 4);
  ASSERT_EQ(total, 8u) << "the key back in one-byte form";
  EXPECT_EQ(std::string(reinterpret_cast<char*>(area) + 6, 2), "AB");
}

// A plan-space map whose plan file cannot be read: result 8, no reply, no
// request sent.
TEST_F(FileMaps, UnreadablePlanFileFailsWithoutAReply) {
  startServer({}, {"excsat", ""});
  addMap("CUST*.DAT", 0, 0);
  FMLE* map = target()->firstFmle;
  const char missing[] = "/nonexistent-ktw-plan/CUST.PLN";
  auto* path = static_cast<char*>(GetMemory(&map->poolId, sizeof missing, RECIO_KEPT));
  std::memcpy(path, missing, sizeof missing);
  // Gives the only map on the target a plan file in a directory that does not exist, so reading it
  // must fail.
  map->viewPlanSpaceFile = path;
  std::vector<unsigned char> area(64);
  uint32_t room = static_cast<uint32_t>(area.size());
  // The first word of the area tells the router how much room it has, 64 bytes with the word
  // itself included.
  std::memcpy(area.data(), &room, 4);
  std::vector<unsigned char> names = {12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  RecioAttributeDescriptor d{reinterpret_cast<RecioWord>(names.data()),
                             reinterpret_cast<RecioWord>(area.data()), 0};
  std::vector<RecioWord> query = {reinterpret_cast<RecioWord>("\\\\LU1\\CUSTOMER.DAT"), 1,
                                  reinterpret_cast<RecioWord>(&d), RECIO_ATTRIBUTE_DESCRIPTOR_SIZE};
  query.resize(13, 0);
  EXPECT_EQ(DDMRouter(8, query.data()), 8u);
  EXPECT_EQ(nextReply().codePoint, 0xFFFF);
  // At most the exchange may have gone out. The check leaves open whether the plan is read before
  // or after the conversation is set up.
  EXPECT_LE(serverLines("DSS ").size(), 1u);
}

}  // namespace
