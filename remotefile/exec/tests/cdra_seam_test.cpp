// The conversion service seam: the executor is bound to the service library,
// which runs here on the data built from iconv, and the iconv double of the
// test kit binds in its place.
#include <cstdlib>
#include <string>

#include "cdra_seam.h"
#include "exec_fixture.h"
#include "lcf_internal.h"
#include "testkit/iconv_cdra.h"

namespace {

// Every test of this program that reaches the service finds the built data.
struct UseBuiltCdraData {
  UseBuiltCdraData() { setenv("CDRASRV", OUTPUT_DIR "/cdra-data", 1); }
} useBuiltCdraData;

int16_t status(const FeedBack& fb) { return ddc::statusOf(fb); }
int16_t reason(const FeedBack& fb) { return ddc::reasonOf(fb); }

}  // namespace

TEST(CdraSeam, BoundToTheServiceLibrary) {
  const ddc::CdraServices& s = ddc::cdra();
  EXPECT_EQ(&s, &ddc::libraryCdraServices());
  EXPECT_EQ(s.CDRMSCI, &::CDRMSCI);
  EXPECT_EQ(s.CDRMSCP, &::CDRMSCP);
  EXPECT_EQ(s.CDRMSCC, &::CDRMSCC);
  EXPECT_EQ(s.CDRGESE, &::CDRGESE);
  EXPECT_EQ(s.CDRGCTL, &::CDRGCTL);
  EXPECT_EQ(s.CDRSMXC, &::CDRSMXC);
  {
    ddckit::IconvCdraScope iconv;
    EXPECT_EQ(&ddc::cdra(), &ddckit::iconvCdraServices());
  }
  EXPECT_EQ(&ddc::cdra(), &ddc::libraryCdraServices());
  EXPECT_EQ(ddc::setCdraServices(nullptr), &ddc::libraryCdraServices());
}

TEST(CdraSeam, ServiceConvertsAndAnswersThroughTheSeam) {
  const uint32_t pair[4] = {37, 0, 819, 0};
  Token token{};
  FeedBack fb{};
  ddc::openConversion(pair, &token, &fb);
  ASSERT_EQ(status(fb), 0) << reason(fb);
  const uint8_t ebcdic[] = {0xC1, 0xC2, 0xC3, 0x40, 0xF1};
  uint8_t out[8] = {};
  const int32_t length = 5, room = sizeof out;
  int32_t written = 0, errorByte = 0;
  ddc::cdra().CDRMSCP(&token, ebcdic, &length, &room, out, &written, &errorByte, &fb);
  EXPECT_EQ(status(fb), 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), static_cast<size_t>(written)), "ABC 1");
  ddc::cdra().CDRMSCC(&token, &fb);
  EXPECT_EQ(status(fb), 0);

  // The executor's own queries: encoding scheme, pad characters, and the CCSID
  // of a code page.
  uint32_t values[4] = {};
  uint8_t bytes[12] = {};
  EXPECT_EQ(lcf::encodingScheme(37, values, bytes), 0);
  EXPECT_EQ(values[0], 0x1100u);
  EXPECT_EQ(values[2], 1u);
  EXPECT_EQ(lcf::encodingScheme(1200, values, bytes), 0);
  EXPECT_EQ(values[2], 2u);
  EXPECT_NE(lcf::encodingScheme(4242, values, bytes), 0);  // not in the data
  uint8_t pad[4] = {};
  EXPECT_EQ(LcfSpacePad(pad, 850, 4), 0u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pad), 4), "    ");
  EXPECT_EQ(LcfSpacePad(pad, 13488, 4), 0u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pad), 4), std::string("\0 \0 ", 4));
}

TEST(CdraSeam, IconvDoubleOpensConvertsAndCloses) {
  const ddc::CdraServices& s = ddckit::iconvCdraServices();
  Token token{};
  FeedBack fb{};
  const int32_t e37 = 37, a819 = 819, zero = 0, none = 0;
  s.CDRMSCI(&e37, &zero, &a819, &zero, &none, &token, &fb);
  ASSERT_EQ(status(fb), 0);
  const uint8_t ebcdic[] = {0xC1, 0xC2, 0xC3, 0x40, 0xF1};
  uint8_t out[8] = {};
  int32_t length = 5, room = sizeof out, written = 0, errorByte = 0;
  s.CDRMSCP(&token, ebcdic, &length, &room, out, &written, &errorByte, &fb);
  EXPECT_EQ(status(fb), 0);
  EXPECT_EQ(written, 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 5), "ABC 1");
  room = 2;
  s.CDRMSCP(&token, ebcdic, &length, &room, out, &written, &errorByte, &fb);
  EXPECT_EQ(status(fb), 4);  // cut short by the room
  EXPECT_EQ(written, 2);
  s.CDRMSCC(&token, &fb);
  EXPECT_EQ(status(fb), 0);
  s.CDRMSCC(&token, &fb);
  EXPECT_EQ(status(fb), 6);
  EXPECT_EQ(reason(fb), 6);

  struct Case {
    int32_t ccsid;
    int16_t status, reason;
  } cases[] = {{0, 2, 1}, {65280, 3, 1}, {4242, 5, 8}};
  for (const auto& c : cases) {
    s.CDRMSCI(&c.ccsid, &zero, &a819, &zero, &none, &token, &fb);
    EXPECT_EQ(status(fb), c.status) << c.ccsid;
    EXPECT_EQ(reason(fb), c.reason) << c.ccsid;
  }
}

TEST(CdraSeam, IconvDoubleQueries) {
  const ddc::CdraServices& s = ddckit::iconvCdraServices();
  FeedBack fb{};
  int32_t values[4] = {};
  const int32_t ccsid = 37;
  s.CDRGESE(&ccsid, values, &fb);
  EXPECT_EQ(status(fb), 0);
  EXPECT_EQ(values[0], 0x1100);
  EXPECT_EQ(values[1], 1);
  EXPECT_EQ(values[2], 1);
  int32_t defs[15] = {}, second = 0;
  const int32_t selector = 0, count = 15;
  s.CDRGCTL(&ccsid, &selector, &count, &second, defs, &fb);
  EXPECT_EQ(defs[0], 0x40);
  EXPECT_EQ(defs[1], 1);
  const int32_t cp = 850, scheme = 0;
  int32_t found = 0, foundScheme = 0;
  s.CDRSMXC(&cp, &scheme, &found, &foundScheme, &fb);
  EXPECT_EQ(status(fb), 1);
  EXPECT_EQ(reason(fb), 3);
  EXPECT_EQ(found, 850);
}
