// The page machinery of the member listings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "zvqcmn40.h"

namespace {

class Listing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ValCreateBlob(&control.listing), 0u);
    control.linesPerPage = 25;
    std::strcpy(control.date, "12/17/26");
    std::strcpy(control.time, "01:02:03");
  }
  void TearDown() override {
    ValFreeExBlobContents(ValBlobContents(control.listing));
    ValFreeBlobWrapper(control.listing);
  }
  std::vector<std::string> lines() const {
    std::string all(ValBlobContents(control.listing), ValBlobSize(control.listing));
    std::vector<std::string> out;
    size_t at = 0;
    for (size_t end; (end = all.find("\r\n", at)) != std::string::npos; at = end + 2) out.push_back(all.substr(at, end - at));
    EXPECT_EQ(at, all.size()) << "every line ends with CR LF";
    return out;
  }
  ListingControl control{};
};

TEST_F(Listing, NewPageHeaderBeforeTheTwentySixthLine) {
  UtlPrintPageHdr(&control);
  for (int i = 1; i <= 30; ++i) UtlPrintLongPage(&control, ("line " + std::to_string(i)).c_str());
  auto l = lines();
  ASSERT_GE(l.size(), 29u);
  EXPECT_NE(l[0].find("PAGE:  00001"), std::string::npos) << l[0];
  EXPECT_EQ(l[24], "line 24");
  EXPECT_NE(l[25].find("PAGE:  00002"), std::string::npos) << l[25];
  EXPECT_NE(l[25].find("DATE: 12/17/26  TIME: 01:02:03"), std::string::npos) << l[25];
  EXPECT_EQ(l[26], "");
  EXPECT_EQ(l[27], "");
  EXPECT_EQ(l[28], "line 25");
}

TEST_F(Listing, EveryLineEndInsideATextCounts) {
  UtlPrintLongPage(&control, "a\r\nb\r\nc");
  EXPECT_EQ(control.linesOnPage, 3u);
}

TEST_F(Listing, PageNumbersAndHeaderKinds) {
  control.pageNumber = 99998;
  control.memberType = 0x08000000u;
  control.memberName = "PROC1";
  UtlPrintPageHdr(&control);
  control.memberType = 0x10000000u;
  control.secondHeader = "SECOND";
  UtlPrintPageHdr(&control);
  auto l = lines();
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0].rfind("          PROCESS NAME:  PROC1 ", 0), 0u) << l[0];
  EXPECT_NE(l[0].find("PAGE:  99999"), std::string::npos);
  EXPECT_NE(l[1].find("PAGE:  *****"), std::string::npos);
  EXPECT_EQ(l[2], "SECOND");
  EXPECT_EQ(control.linesOnPage, 2u);
}

TEST_F(Listing, StatementLineNumbers) {
  struct Case {
    uint32_t counter;
    const char* text;
    uint32_t after;
  } const cases[] = {{0, "     ", 1}, {1, "    1", 2}, {99999, "99999", 100000}, {100000, "*****", 100000}};
  int statement = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counter);
    uint32_t counter = c.counter;
    char out[6];
    UtlGetStmtLineNumStr(&statement, &counter, out);
    EXPECT_STREQ(out, c.text);
    EXPECT_EQ(counter, c.after);
  }
  uint32_t counter = 7;
  char out[6];
  UtlGetStmtLineNumStr(nullptr, &counter, out);
  EXPECT_STREQ(out, "     ");
  EXPECT_EQ(counter, 7u) << "no statement: the counter stays";
}

TEST_F(Listing, TypeTexts) {
  EXPECT_STREQ(ItemType(0, nullptr, "?"), "BIN");
  EXPECT_STREQ(ItemType(8, nullptr, "?"), "PACF");
  EXPECT_STREQ(ItemType(9, nullptr, "?"), "?");
}

}  // namespace
