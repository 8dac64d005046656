// Map field positions, justification and sign words through the whole import.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "export_fixture.h"

using namespace export_test;

namespace {

class MapFieldImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
};

std::string mapWith(const std::string& fields) {
  return ":MAP GRPNAME=G1 MAPNAME=M1 MAPSIZE=24 80 DEVICES=DSP-M2.\n" + fields + ":EMAP.\n";
}

// The message numbers, without their inserts.
std::vector<std::string> numbers(const Imported& in) {
  std::vector<std::string> out;
  for (const std::string& m : in.messages) out.push_back(m.substr(0, 4));
  return out;
}

TEST_F(MapFieldImportTest, Positions) {
  struct Case {
    const char* what;
    std::string fields;
    std::vector<std::string> messages;
  } const cases[] = {
      {"ROW 0 on the first constant field", ":CFIELD ROW=0 COLUMN=0 BYTES=0.\n", {}},
      {"ROW 256", ":CFIELD ROW=256 COLUMN=1 BYTES=0.\n", {"1304"}},
      {"BYTES 32768", ":CFIELD ROW=1 COLUMN=1 BYTES=32768.\n", {"1304"}},
      {"COLUMN 160", ":CFIELD ROW=1 COLUMN=160 BYTES=0.\n", {}},
      {"COLUMN 161", ":CFIELD ROW=1 COLUMN=161 BYTES=0.\n", {"1304"}},
      {"BYTES 0 in a constant field", ":CFIELD ROW=1 COLUMN=1 BYTES=0.\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Imported in = import(mapWith(c.fields));
    // Only the position messages matter here; the map's own checks may add others.
    std::vector<std::string> got = numbers(in);
    std::vector<std::string> positions;
    for (const std::string& n : got)
      if (n == "1304") positions.push_back(n);
    EXPECT_EQ(positions, c.messages) << (in.messages.empty() ? "" : in.messages[0]);
    for (const std::string& n : got) EXPECT_NE(n, "1296");
  }
}

}  // namespace
