// The built-in binding of the conversion service seam (over iconv), which the
// executor uses until the service library is linked.
#include "cdra_seam.h"
#include "exec_fixture.h"

namespace {

// Drives the iconv binding through its service table: open a conversion, convert, close, then the
// queries about a CCSID or code page. The services report in a feedback block, whose first two
// 16-bit fields these helpers read as signed status and reason. A token filled by the open is
// passed to the convert and close calls, so the order matters.
int16_t status(const uint8_t* fb) { return static_cast<int16_t>(bytes::rd16(fb)); }
int16_t reason(const uint8_t* fb) { return static_cast<int16_t>(bytes::rd16(fb + 2)); }

}  // namespace

TEST(CdraSeam, IconvBindingOpensConvertsAndCloses) {
  const ddc::CdraServices& s = ddc::iconvCdraServices();
  uint8_t token[32], fb[12];
  // The services take even their input numbers by address, so constants need named variables.
  const uint32_t e37 = 37, a819 = 819, zero = 0, none = 0;
  s.CDRMSCI(&e37, &zero, &a819, &zero, &none, token, fb);
  ASSERT_EQ(status(fb), 0);
  const uint8_t ebcdic[] = {0xC1, 0xC2, 0xC3, 0x40, 0xF1};
  uint8_t out[8] = {};
  uint32_t length = 5, room = sizeof out, written = 0, errorByte = 0;
  s.CDRMSCP(token, ebcdic, &length, &room, out, &written, &errorByte, fb);
  EXPECT_EQ(status(fb), 0);
  EXPECT_EQ(written, 5u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 5), "ABC 1");
  room = 2;
  s.CDRMSCP(token, ebcdic, &length, &room, out, &written, &errorByte, fb);
  EXPECT_EQ(status(fb), 4);  // cut short by the room
  EXPECT_EQ(written, 2u);
  s.CDRMSCC(token, fb);
  EXPECT_EQ(status(fb), 0);
  // The first close ended the conversion, so closing the same token again is refused.
  s.CDRMSCC(token, fb);
  EXPECT_EQ(status(fb), 6);
  EXPECT_EQ(reason(fb), 6);

  struct Case {
    uint32_t ccsid;
    int16_t status, reason;
  } cases[] = {{0, 2, 1}, {65280, 3, 1}, {4242, 5, 8}};
  // The target 819 stays valid, so the refusal comes from the source CCSID.
  for (const auto& c : cases) {
    s.CDRMSCI(&c.ccsid, &zero, &a819, &zero, &none, token, fb);
    EXPECT_EQ(status(fb), c.status) << c.ccsid;
    EXPECT_EQ(reason(fb), c.reason) << c.ccsid;
  }
}

TEST(CdraSeam, IconvBindingQueries) {
  const ddc::CdraServices& s = ddc::iconvCdraServices();
  uint8_t fb[12];
  uint32_t values[4] = {}, ccsid = 37;
  s.CDRGESE(&ccsid, values, fb);
  EXPECT_EQ(status(fb), 0);
  EXPECT_EQ(values[0], 0x1100u);
  EXPECT_EQ(values[1], 1u);
  EXPECT_EQ(values[2], 1u);
  uint32_t defs[15] = {}, selector = 0, count = 15, second = 0;
  s.CDRGCTL(&ccsid, &selector, &count, &second, defs, fb);
  EXPECT_EQ(defs[0], 0x40u);
  EXPECT_EQ(defs[1], 1u);
  uint32_t cp = 850, scheme = 0, found = 0, foundScheme = 0;
  s.CDRSMXC(&cp, &scheme, &found, &foundScheme, fb);
  EXPECT_EQ(status(fb), 1);
  EXPECT_EQ(reason(fb), 3);
  EXPECT_EQ(found, 850u);
}
