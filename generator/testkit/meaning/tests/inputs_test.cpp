// The input files drawn for a run: the shapes asked for, records of the
// record's length laid out as its items are stored, each key of an indexed
// file once, the logic's literals among the keys, and the values at the
// edges of the items.
#include "inputs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace mn = testkit::meaning;

namespace {

const char kExchange[] =
    ":QYWE 440\n"
    ":APPL NAME=AAPP TYPE=MAINBATCH EXECMODE=NONSEGMENTED\n"
    ":MAINFUN NAME=A-MAIN.\n"
    ":EMAINFUN.\n"
    ":EAPPL.\n"
    ":RECORD NAME=SREC ORG=SERIAL FILENAME=SF\n"
    ":RECDITEM NAME=S-N LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=3\n"
    ":RECDITEM NAME=S-P LEVEL=03 USAGE=NONSHARED TYPE=PACK BYTES=2\n"
    ":RECDITEM NAME=S-B LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=2\n"
    ":RECDITEM NAME=S-C LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":ERECORD.\n"
    ":RECORD NAME=XREC ORG=INDEXED FILENAME=XF KEY=X-KEY\n"
    ":RECDITEM NAME=X-KEY LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=4\n"
    ":RECDITEM NAME=X-D LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=2\n"
    ":ERECORD.\n"
    ":RECORD NAME=RREC ORG=RELATIVE FILENAME=RF KEY=R-NO\n"
    ":RECDITEM NAME=R-NO LEVEL=03 USAGE=NONSHARED TYPE=BIN BYTES=4\n"
    ":RECDITEM NAME=R-D LEVEL=03 USAGE=NONSHARED TYPE=CHA BYTES=2\n"
    ":ERECORD.\n"
    ":FUNC NAME=A-MAIN OPTION=EXECUTE\n"
    ":BEFORE.\n"
    "X-KEY = 'KEYA';\n"
    "IF S-N = 42;\n"
    "  X-KEY = 'KB';\n"
    "END;\n"
    ":EBEFORE.\n"
    ":EFUNC.\n";

class MeaningInputs : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(mn::readParts(kExchange, "fileDescriptions\n", parts_, error)) << error;
  }
  const mn::Record& record(const char* name) { return parts_.records.at(name); }
  mn::Parts parts_;
};

TEST_F(MeaningInputs, EachShapeGivesItsNumberOfWholeRecords) {
  const mn::Record& s = record("SREC");
  ASSERT_EQ(s.length, 11u);
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    SCOPED_TRACE(seed);
    EXPECT_EQ(mn::drawRecords(parts_, s, mn::InputShape::None, seed), "");
    EXPECT_EQ(mn::drawRecords(parts_, s, mn::InputShape::One, seed).size(), 11u);
    const std::string many = mn::drawRecords(parts_, s, mn::InputShape::Many, seed);
    EXPECT_EQ(many.size() % 11, 0u);
    EXPECT_GE(many.size(), 3 * 11u);
    // The last record is short: some of its bytes, never none or all.
    EXPECT_NE(mn::drawRecords(parts_, s, mn::InputShape::ShortLast, seed).size() % 11, 0u);
    EXPECT_EQ(mn::drawRecords(parts_, s, mn::InputShape::Many, seed), many);
  }
  EXPECT_NE(mn::drawRecords(parts_, s, mn::InputShape::Many, 1), mn::drawRecords(parts_, s, mn::InputShape::Many, 2));
}

// A short last record comes after a whole one whose last item (characters)
// holds no blank, so that a read which leaves the bytes of the record
// before in the area after the short record's shows them, wherever the
// short record is cut.
TEST_F(MeaningInputs, AShortRecordFollowsOneWhoseLastCharactersHoldNoBlank) {
  const mn::Record& s = record("SREC");
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    SCOPED_TRACE(seed);
    const std::string all = mn::drawRecords(parts_, s, mn::InputShape::ShortLast, seed);
    const size_t whole = all.size() / 11;
    ASSERT_GE(whole, 1u) << "no record before the short one";
    EXPECT_EQ(all.substr((whole - 1) * 11 + 7, 4).find(' '), std::string::npos) << all;
  }
}

// The values are stored as the items hold them: zoned digits with the sign
// over the last, packed digits with C or D, big-endian binary; the edges
// (zero, negative, the largest) and bytes that are no number all come up.
TEST_F(MeaningInputs, NumbersTakeTheirStorageFormAndReachTheEdges) {
  const mn::Record& s = record("SREC");
  std::set<std::string> zoned, packedSigns;
  bool binaryNegative = false;
  for (uint64_t seed = 1; seed <= 200; ++seed) {
    const std::string all = mn::drawRecords(parts_, s, mn::InputShape::Many, seed);
    for (size_t at = 0; at + 11 <= all.size(); at += 11) {
      const std::string n = all.substr(at, 3);
      if (n == "000") zoned.insert("zero");
      if (n == "999") zoned.insert("largest");
      if (n.back() >= 'p' && n.back() <= 'y' && isdigit(n[0]) && isdigit(n[1])) zoned.insert("negative");
      if (n.find_first_not_of("0123456789pqrstuvwxy") != std::string::npos) zoned.insert("no number");
      const unsigned char sign = static_cast<unsigned char>(all[at + 4]) & 0x0F;
      packedSigns.insert(sign == 0xC ? "C" : sign == 0xD ? "D" : "other");
      if (static_cast<unsigned char>(all[at + 5]) & 0x80) binaryNegative = true;
    }
  }
  EXPECT_EQ(zoned, (std::set<std::string>{"zero", "largest", "negative", "no number"}));
  EXPECT_TRUE(packedSigns.count("C") && packedSigns.count("D"));
  EXPECT_TRUE(binaryNegative);
}

// An indexed file takes a key once; the keys the logic names are among
// those drawn, and keys it does not name too.
TEST_F(MeaningInputs, IndexedKeysAreUniqueAndMeetTheLogicsLiterals) {
  const mn::Record& x = record("XREC");
  bool found = false, other = false;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    const std::string all = mn::drawRecords(parts_, x, mn::InputShape::Many, seed);
    std::set<std::string> keys;
    for (size_t at = 0; at < all.size(); at += x.length) {
      const std::string k = all.substr(at, 4);
      EXPECT_TRUE(keys.insert(k).second) << "seed " << seed << ": key " << k << " twice";
      if (k == "KEYA" || k == "KB  ") found = true;
      else other = true;
    }
  }
  EXPECT_TRUE(found);
  EXPECT_TRUE(other);
}

// The record of number N of a relative file holds N in its key.
TEST_F(MeaningInputs, ARelativeRecordHoldsItsNumber) {
  const mn::Record& r = record("RREC");
  const std::string all = mn::drawRecords(parts_, r, mn::InputShape::Many, 7);
  ASSERT_EQ(all.size() % 6, 0u);
  for (size_t n = 0; n < all.size() / 6; ++n) EXPECT_EQ(all.substr(n * 6, 4), std::string("\0\0\0", 3) + char(n + 1));
}

}  // namespace
