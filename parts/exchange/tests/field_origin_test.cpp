// A map whose first field lies at row 0, column 0 is reported with 1244 once,
// whether the field's own attribute block or a later field meets it first.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "esf_drive.h"
#include "exchange_fixture.h"
#include "zvqcmn40.h"

namespace {

// "number inserts" of every message the run filed.
std::vector<std::string> messages(const std::string& lines) {
  // The header line is put in front here, so the case texts hold only map tags.
  std::string bytes = ":QYWE 441\n" + lines;
  std::FILE* in = esf_test::stream(bytes);
  std::string out;
  esfDrive(in, &out);
  std::fclose(in);
  std::vector<std::string> found;
  size_t at = 0;
  while (at < out.size()) {
    size_t nl = out.find('\n', at);
    // For a last line without a newline, nl is npos and the huge count makes substr stop at the
    // end of the text, so that line is still kept.
    std::string line = out.substr(at, nl - at);
    at = nl == std::string::npos ? out.size() : nl + 1;
    if (line.rfind("M ", 0) != 0) continue;
    // The word between the number and the inserts is dropped: "M 1244 x A B" has blanks at 6 and 8
    // and gives "1244 A B". Without a second blank the result is the number and one trailing
    // blank.
    size_t sp1 = line.find(' ', 2), sp2 = line.find(' ', sp1 + 1);
    found.push_back(line.substr(2, sp1 - 2) + " " + (sp2 == std::string::npos ? "" : line.substr(sp2 + 1)));
  }
  return found;
}

std::vector<std::string> only1244(const std::vector<std::string>& all) {
  std::vector<std::string> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out), [](const std::string& m) { return m.rfind("1244", 0) == 0; });
  return out;
}

class FieldOrigin : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    // A fatal failure here skips the test body, but TearDown still runs.
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
};

const char* const kHead = ":MAP GRPNAME=GRP1 MAPNAME=MAP1 MAPSIZE=24 80\n";
// Left open without its end tag, so that a case can place kAttr inside this field; kSecond and
// kThird close themselves.
const char* const kOrigin = ":CFIELD ROW=0 COLUMN=0 TYPE=CHA BYTES=4\n";
const char* const kAttr = ":CATTR HILITE=NOHILITE\n";
const char* const kSecond = ":CFIELD ROW=2 COLUMN=5 TYPE=CHA BYTES=4\n:ECFIELD.\n";
const char* const kThird = ":VFIELD ROW=3 COLUMN=1 TYPE=CHA BYTES=4 NAME=ABC\n:EVFIELD.\n";

TEST_F(FieldOrigin, ReportedOncePerMap) {
  // The first case is the control: nothing meets the origin field, so no message is due. The last
  // case offers three occasions to report it and still expects 1.
  struct Case {
    const char* name;
    std::string text;
    size_t count;
  } const cases[] = {
      {"one field, no attributes", std::string(kHead) + kOrigin + ":ECFIELD.\n:EMAP.\n", 0},
      {"one field with attributes", std::string(kHead) + kOrigin + kAttr + ":ECFIELD.\n:EMAP.\n", 1},
      {"further fields", std::string(kHead) + kOrigin + ":ECFIELD.\n" + kSecond + kThird + ":EMAP.\n", 1},
      {"attributes and further fields", std::string(kHead) + kOrigin + kAttr + ":ECFIELD.\n" + kSecond + kThird + ":EMAP.\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> all = messages(c.text);
    std::vector<std::string> got = only1244(all);
    // All messages are printed on a mismatch, since the filtered list would hide what was filed in
    // place of 1244.
    EXPECT_EQ(got.size(), c.count) << ::testing::PrintToString(all);
  }
}

}  // namespace
