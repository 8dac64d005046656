// The iconv wrapper against glibc's own iconv, and the data conversion through
// the call library.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "wnq40api.h"
#include "zvqcmn40.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Reference conversion. The output has room for four bytes per input byte plus eight, and the
// length of the result comes from what iconv leaves in `ol`: 2 bytes in and 12 left over means 4
// written.
Bytes glibc(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1));
  Bytes out(in.size() * 4 + 8);
  char* ip = const_cast<char*>(in.data());
  size_t il = in.size();
  char* op = reinterpret_cast<char*>(out.data());
  size_t ol = out.size();
  iconv(cd, &ip, &il, &op, &ol);
  iconv_close(cd);
  out.resize(out.size() - ol);
  return out;
}

// Converts through the converter that CmnIconvInit opened earlier. A negative return becomes an
// empty vector, so a failure looks the same as an empty result here.
Bytes ours(const std::string& in, uint32_t room = 64) {
  Bytes out(room);
  int32_t n = CmnIconvConvert(in.data(), static_cast<uint32_t>(in.size()), reinterpret_cast<char*>(out.data()),
                              room);
  if (n < 0) return Bytes{};
  out.resize(static_cast<size_t>(n));
  return out;
}

// The open converter and the two environment variables outlive a single test. Clearing them
// afterwards matters: FailuresGiveTheirCodes expects to start with no converter and no fallback
// pair.
class CodeSet : public ::testing::Test {
 protected:
  void TearDown() override {
    CmnIconvClose();
    unsetenv("QYWFRMCS");
    unsetenv("QYWTOCS");
  }
};

// The target name is case-sensitive. "ucs-2" sets the flag and yields 00 41 for "A"; "UCS-2"
// clears it and yields 41 00, glibc's order on a little-endian machine. The second init replaces
// the first without a close in between.
TEST_F(CodeSet, SmallUcs2IsHighOrderFirstAndCapitalUcs2IsGlibcs) {
  ASSERT_EQ(CmnIconvInit("ucs-2", "ISO-8859-1"), 0);
  EXPECT_EQ(bTargetCodeSetIsUCS2, 1);
  EXPECT_EQ(ours("AB"), (Bytes{0x00, 0x41, 0x00, 0x42}));
  EXPECT_EQ(ours("AB"), glibc("UCS-2BE", "ISO-8859-1", "AB"));
  ASSERT_EQ(CmnIconvInit("UCS-2", "ISO-8859-1"), 0);
  EXPECT_EQ(bTargetCodeSetIsUCS2, 0);
  EXPECT_EQ(ours("AB"), (Bytes{0x41, 0x00, 0x42, 0x00}));
  EXPECT_EQ(ours("AB"), glibc("UCS-2", "ISO-8859-1", "AB"));
}

TEST_F(CodeSet, FailuresGiveTheirCodes) {
  EXPECT_EQ(CmnIconvConvert("A", 1, nullptr, 0), -105) << "no converter";
  char out[8];
  EXPECT_EQ(CmnIconvConvert("A", 1, out, sizeof out), -105);
  // Failing to open a converter gives -103; the conversion failures in this test share -105.
  EXPECT_EQ(CmnIconvInit("NO-SUCH-SET", "ISO-8859-1"), -103);
  ASSERT_EQ(CmnIconvInit("UTF-16LE", "UTF-8"), 0);
  // C3 starts a two-byte UTF-8 sequence that never ends here; FF cannot occur in UTF-8.
  EXPECT_EQ(CmnIconvConvert("\xC3", 1, out, sizeof out), -105) << "incomplete input";
  EXPECT_EQ(CmnIconvConvert("\xFF\x41", 2, out, sizeof out), -105) << "invalid input";
  std::memset(out, 0x5A, sizeof out);
  // "ABCD" needs 8 bytes in UTF-16LE and gets 3, so the fourth byte of `out` must keep its fill.
  EXPECT_EQ(CmnIconvConvert("ABCD", 4, out, 3), -105) << "output full";
  EXPECT_EQ(out[3], 0x5A) << "nothing written past the output";
  // Closing twice succeeds, so TearDown may close again after a test that already did.
  EXPECT_EQ(CmnIconvClose(), 0);
  EXPECT_EQ(CmnIconvClose(), 0);
}

TEST_F(CodeSet, FallsBackToTheEnvironmentsPair) {
  setenv("QYWFRMCS", "ISO-8859-1", 1);
  setenv("QYWTOCS", "ucs-2", 1);
  ASSERT_EQ(CmnIconvInit("NO-SUCH-SET", "ISO-8859-1"), 0);
  EXPECT_EQ(bTargetCodeSetIsUCS2, 1) << "the environment's target name counts";
  EXPECT_EQ(ours("A"), (Bytes{0x00, 0x41}));
  // The fallback needs both variables. With the target gone, the init fails with -103 and also
  // resets the flag that the previous init had set.
  unsetenv("QYWTOCS");
  EXPECT_EQ(CmnIconvInit("NO-SUCH-SET", "ISO-8859-1"), -103);
  EXPECT_EQ(bTargetCodeSetIsUCS2, 0);
}

TEST_F(CodeSet, OnlyTheBytesWrittenAreSwapped) {
  ASSERT_EQ(CmnIconvInit("ucs-2", "ISO-8859-1"), 0);
  unsigned char out[6];
  std::memset(out, 0x77, sizeof out);
  // The return value counts output bytes: one input byte becomes one two-byte unit, so 2.
  EXPECT_EQ(CmnIconvConvert("A", 1, reinterpret_cast<char*>(out), sizeof out), 2);
  EXPECT_EQ(Bytes(out, out + 6), (Bytes{0x00, 0x41, 0x77, 0x77, 0x77, 0x77}));
}

// The table name and `toLocal` choose the conversion: 'A' and 'B' become C1 and C2, their EBCDIC
// codes, and come back with `toLocal` set. "NONE" leaves the bytes alone.
TEST(DataConversion, ThroughTheCallLibrary) {
  struct Case {
    const char* table;
    uint8_t toLocal;
    Bytes in, out;
  } const cases[] = {
      {"UQKCNENU", 0, {'A', 'B'}, {0xC1, 0xC2}},
      {"UQKCNENU", 1, {0xC1, 0xC2}, {'A', 'B'}},
      {"NONE", 0, {'A', 'B'}, {'A', 'B'}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    // CmnConvert works in place, so each row converts a copy that is then compared with `out`.
    Bytes data = c.in;
    Cmcomp comp{};
    ConvertRequest request{c.table, c.toLocal, kItemCha, static_cast<uint16_t>(data.size()), data.data(), &comp};
    // This only ties the return value to the reason code in the Cmcomp; the comparison of the data
    // is what proves the conversion.
    EXPECT_EQ(CmnConvert(&request), comp.reasonCode);
    EXPECT_EQ(data, c.out);
  }
}

}  // namespace
