// The conversion service seam: the executor is bound to the service library,
// which runs here on the data built from iconv, and the iconv double of the
// test kit binds in its place.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cdra_seam.h"
#include "exec_fixture.h"
#include "lcf_internal.h"
#include "testkit/iconv_cdra.h"

namespace {

// Every test of this program that reaches the service finds the built data.
struct UseBuiltCdraData {
  // A static object's constructor runs before main, so the variable is set before a test can open
  // a conversion. The last argument 1 replaces a value already in the environment.
  UseBuiltCdraData() { setenv("CDRASRV", OUTPUT_DIR "/cdra-data", 1); }
} useBuiltCdraData;

int16_t status(const FeedBack& fb) { return ddc::statusOf(fb); }
int16_t reason(const FeedBack& fb) { return ddc::reasonOf(fb); }

}  // namespace

// Compares function addresses, so a wrapper or a double left in a table entry would fail even if
// it converted correctly.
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
    // The double is bound for this block; leaving the block restores the library, as the check
    // after it shows.
    ddckit::IconvCdraScope iconv;
    EXPECT_EQ(&ddc::cdra(), &ddckit::iconvCdraServices());
  }
  EXPECT_EQ(&ddc::cdra(), &ddc::libraryCdraServices());
  EXPECT_EQ(ddc::setCdraServices(nullptr), &ddc::libraryCdraServices());
}

TEST(CdraSeam, ServiceConvertsAndAnswersThroughTheSeam) {
  // Source CCSID and target CCSID, each followed by a zero, in the order in which the open call
  // takes them.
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
  // The string is built from the written count, so a wrong count fails here as well as wrong
  // bytes.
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
  // CCSID 1200 is UTF-16, whose smallest unit is two bytes, against one for code page 37.
  EXPECT_EQ(values[2], 2u);
  EXPECT_NE(lcf::encodingScheme(4242, values, bytes), 0);  // not in the data
  uint8_t pad[4] = {};
  EXPECT_EQ(LcfSpacePad(pad, 850, 4), 0u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pad), 4), "    ");
  // CCSID 13488 is UCS-2, where a blank is the two bytes 00 20, so four bytes hold two blanks.
  EXPECT_EQ(LcfSpacePad(pad, 13488, 4), 0u);
  // The length 4 has to be given: the text begins with a zero byte, and without the length the
  // string would be empty.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(pad), 4), std::string("\0 \0 ", 4));
}

// Calls the double through its own table, so the binding that other tests rely on stays as it is.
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
  // Five characters are offered to a room of two: the call reports status 4 and still delivers the
  // two that fit.
  room = 2;
  s.CDRMSCP(&token, ebcdic, &length, &room, out, &written, &errorByte, &fb);
  EXPECT_EQ(status(fb), 4);  // cut short by the room
  EXPECT_EQ(written, 2);
  s.CDRMSCC(&token, &fb);
  EXPECT_EQ(status(fb), 0);
  // The token was ended by the close before, so the second close must report an error instead of
  // succeeding again.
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
  // 0x40 is the blank of the EBCDIC code page 37.
  EXPECT_EQ(defs[0], 0x40);
  EXPECT_EQ(defs[1], 1);
  const int32_t cp = 850, scheme = 0;
  int32_t found = 0, foundScheme = 0;
  s.CDRSMXC(&cp, &scheme, &found, &foundScheme, &fb);
  // The status is 1 and not 0, yet the answer is filled in, so a caller cannot take every nonzero
  // status as no result.
  EXPECT_EQ(status(fb), 1);
  EXPECT_EQ(reason(fb), 3);
  EXPECT_EQ(found, 850);
}

namespace {

// Python's codecs give the bytes of every character that both code pages
// hold: one line of hex for the source, one for the target.
std::vector<std::vector<uint8_t>> pythonPair(int from, int to) {
  // The text is a printf format, so its percent signs must be just the two code page numbers. %03d
  // turns 37 into cp037, the name of Python's codec. The script also stands inside double quotes
  // of a shell command, which is why its own strings use single quotes.
  std::string script =
      "import sys\n"
      "f, t = 'cp%03d', 'cp%03d'\n"
      "chars = [c for c in bytes(range(256)).decode(f) if ord(c) >= 32]\n"
      "keep = []\n"
      "for c in chars:\n"
      "    try:\n"
      "        c.encode(t); keep.append(c)\n"
      "    except UnicodeEncodeError:\n"
      "        pass\n"
      "s = ''.join(keep)\n"
      "print(s.encode(f).hex()); print(s.encode(t).hex())\n";
  // snprintf cuts what does not fit, so the buffer has to stay longer than the script.
  char buffer[600];
  std::snprintf(buffer, sizeof buffer, script.c_str(), from, to);
  std::string command = "python3 -c \"" + std::string(buffer) + "\"";
  std::vector<std::vector<uint8_t>> out;
  FILE* p = popen(command.c_str(), "r");
  // Without Python the command may still start but prints no lines; both ways the caller sees
  // fewer than two results and stops.
  if (!p) return out;
  // At most 256 characters give 512 hex digits, so a line fits in one read; a line split over two
  // reads would count as two results.
  char line[2048];
  while (std::fgets(line, sizeof line, p)) {
    std::vector<uint8_t> bytes;
    // Takes two digits at a time and stops at the newline or at a single digit left over.
    for (size_t i = 0; line[i] && line[i + 1] && line[i] != '\n'; i += 2)
      bytes.push_back(static_cast<uint8_t>(std::stoi(std::string(line + i, 2), nullptr, 16)));
    out.push_back(bytes);
  }
  pclose(p);
  return out;
}

}  // namespace

TEST(CdraSeam, CharacterConversionsEqualPythonsCodecs) {
  for (auto [from, to] : {std::pair<int, int>{37, 850}, {500, 37}}) {
    SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
    auto expected = pythonPair(from, to);
    ASSERT_EQ(expected.size(), 2u) << "python3 is needed for the codec oracle";
    // Guards against an oracle that returns almost nothing, with which the comparison below would
    // pass without proving much.
    ASSERT_GT(expected[0].size(), 150u);
    const uint32_t pair[4] = {static_cast<uint32_t>(from), 0, static_cast<uint32_t>(to), 0};
    Token token{};
    FeedBack fb{};
    ddc::openConversion(pair, &token, &fb);
    ASSERT_EQ(status(fb), 0) << reason(fb);
    // The 16 spare bytes let output that is too long show as a difference instead of being cut by
    // the room.
    std::vector<uint8_t> out(expected[1].size() + 16);
    const int32_t length = static_cast<int32_t>(expected[0].size());
    const int32_t room = static_cast<int32_t>(out.size());
    int32_t written = 0, errorByte = 0;
    ddc::cdra().CDRMSCP(&token, expected[0].data(), &length, &room, out.data(), &written,
                        &errorByte, &fb);
    EXPECT_EQ(status(fb), 0) << reason(fb);
    // Trimmed to the written count, so the comparison covers the length too.
    out.resize(static_cast<size_t>(written));
    EXPECT_EQ(out, expected[1]);
    ddc::cdra().CDRMSCC(&token, &fb);
  }
}
