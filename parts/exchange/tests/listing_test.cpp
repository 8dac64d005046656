// The page machinery of the member listings.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "zvqcmn40.h"
#include "listing.h"

namespace {

// The print functions append to the blob in control.listing and keep page and line counts in the
// same record. Fixed date and time make the header text predictable.
class Listing : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(ValCreateBlob(&control.listing), 0u);
    control.linesPerPage = 25;
    std::strcpy(control.date, "12/17/26");
    std::strcpy(control.time, "01:02:03");
  }
  void TearDown() override {
    // The contents go first, since their address is obtained through the wrapper.
    ValFreeExBlobContents(ValBlobContents(control.listing));
    ValFreeBlobWrapper(control.listing);
  }
  // Splits at CR LF and keeps blank lines as empty strings. Text after the last line end is not
  // returned but makes the check below fail.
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
  // Two line ends inside the text and one after it make three.
  EXPECT_EQ(control.linesOnPage, 3u);
}

// The number is raised before printing: 99998 prints as 99999, and the next no longer fits five
// digits and becomes asterisks.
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
  // The count starts afresh with each header: the second call printed two lines, and the line from
  // the first call is not included.
  EXPECT_EQ(control.linesOnPage, 2u);
}

// Counter 0 prints blanks but still advances to 1. After 99999 the field shows asterisks and the
// counter stays at 100000.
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
    // Five columns and the terminating null.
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
  // A type without a text of its own yields the caller's third argument.
  EXPECT_STREQ(ItemType(9, nullptr, "?"), "?");
}

// The data-item listing, from a data item stored in flat form.
class ItemListing : public Listing {
 protected:
  void SetUp() override {
    // Runs first because it creates the listing and sets 25 lines per page, which is raised to 100
    // below so that one page holds the whole item.
    Listing::SetUp();
    NlsSettings s{};
    ASSERT_EQ(CmnInitialize(&s), 0u);
    // Slots not replaced below keep "F" and their index, so a line such as F16 shows which slot
    // was printed. The control record holds pointers into these strings, so they must not change
    // while it is in use.
    for (int i = 0; i < 32; ++i) {
      formatTexts_[i] = "F" + std::to_string(i);
      control.formats[i] = formatTexts_[i].c_str();
    }
    // The conversions must match the number and type of the arguments printed with each slot.
    control.formats[0] = "HEAD %s %s %s %s";
    control.formats[1] = "NAME %s";
    control.formats[2] = "VALUE %u";
    control.formats[3] = "TYPE %s";
    control.formats[4] = "LENGTH %u";
    control.formats[5] = "BYTES %u";
    control.formats[6] = "DECIMALS %u";
    control.formats[7] = "DESC %s";
    control.formats[9] = "FOLD %s %s";
    control.formats[10] = "JUSTIFY %s %s";
    control.formats[11] = "FILL '%c' %s";
    control.formats[12] = "HEX %s %s";
    control.formats[13] = "MININPUT %u";
    control.formats[14] = "EDITRTN %s";
    control.formats[15] = "INPUTREQ %s";
    control.formats[17] = "LOW %s";
    control.formats[18] = "HIGH %s";
    control.formats[19] = "SIGN %s";
    control.formats[20] = "CURRSYMB %s";
    control.formats[21] = "NUMSEP %s";
    control.formats[22] = "ZEROEDIT %s";
    control.formats[23] = "RANGEMSG %s";
    control.formats[24] = "LISTED %u";
    control.formats[29] = "DATEFORM %s";
    control.formats[30] = "SOSI %s";
    control.formats[31] = "OPTIONAL %s";
    control.words[0] = "YES";
    control.words[1] = "NO";
    control.memberName = "ITEM1";
    control.memberType = 0x40000000u;
    control.hostValue = 42;
    control.linesPerPage = 100;
  }
  void TearDown() override {
    // Freed while the Cmn functions are still initialized; flat_ is null when a test stored no
    // item.
    if (flat_ != nullptr) CmnFree(flat_);
    Listing::TearDown();
    CmnTerminate();
  }
  // Stores a data item and hands its flat form to the control record.
  void store(uint8_t type, bool withEdits, bool withNumEdits) {
    auto* item = static_cast<ExpandedDte*>(CmnMalloc(sizeof(ExpandedDte)));
    item->definition.type = type;
    item->definition.length = 7;
    item->definition.bytes = 4;
    item->definition.decimals = 2;
    std::strcpy(item->definition.desc, "A DESCRIPTION");
    if (withEdits) {
      auto* e = static_cast<MapEdits*>(CmnMalloc(sizeof(MapEdits)));
      // Message numbers print in five columns with at least four digits, so 123 becomes " 0123"
      // and 45678 fills the field.
      e->invalidMsg = 123;
      e->editMsg = 45678;
      e->fillChar = '*';
      e->justify = 'R';
      e->minInput = 6;
      // With these two bits FOLD and INPUTREQ print YES, while HEX and SOSI print NO.
      e->flags = 0x04 | 0x01;
      std::strcpy(e->editRoutine, "EDIT1");
      item->mapEdits = e;
    }
    if (withNumEdits) {
      auto* n = static_cast<MapNumEdits*>(CmnMalloc(sizeof(MapNumEdits)));
      n->listedValue = 77;
      n->rangeMsg = 9;
      n->sign = 'L';
      std::strcpy(n->rangeLow, "+001");
      std::strcpy(n->rangeHigh, "+999");
      n->flags = 0x02;
      item->numEdits = n;
    }
    void* flat = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(CmnPutExpandedDte(item, &flat, &size, 0), 0u);
    // The flat form is separate storage, so the expanded item can go at once. The control record
    // borrows flat_, which has to last until printing is done.
    CmnFreeExpandedDte(item);
    flat_ = flat;
    control.memberData = flat_;
  }
  // UtlPrintMember puts a new listing into the control record, so the present one is released
  // first. TearDown then frees the new one.
  void print() {
    ValFreeExBlobContents(ValBlobContents(control.listing));
    ValFreeBlobWrapper(control.listing);
    ASSERT_EQ(UtlPrintMember(&control), 0u);
    ASSERT_NE(control.listing, nullptr);
  }
  // Compares whole lines, so trailing blanks matter.
  bool has(const std::vector<std::string>& l, const std::string& line) {
    for (const auto& x : l)
      if (x == line) return true;
    return false;
  }
  std::string formatTexts_[32];
  void* flat_ = nullptr;
};

TEST_F(ItemListing, NumericItemWithBothEditRecords) {
  control.optionalText = "EXTRA";
  control.pageNumber = 5;
  control.applicationListing = 1;
  store(5, true, true);
  print();
  auto l = lines();
  ASSERT_GE(l.size(), 10u);
  EXPECT_EQ(l[0], "HEAD ITEM1 12/17/26 01:02:03 00001") << "the page number starts again";
  EXPECT_EQ(control.applicationListing, 0);
  // F8 and F16 are lines of their own, while F26 and F27 are words inserted for justify 'R' and
  // sign 'L'. The loop checks that each line is present, not its order.
  const char* const expected[] = {
      "NAME ITEM1",      "OPTIONAL EXTRA",  "VALUE 42",        "TYPE NUM",         "LENGTH 7",
      "BYTES 4",         "DECIMALS 2",      "DESC A DESCRIPTION", "F8",          "FOLD YES  0123",
      "JUSTIFY F26 45678", "FILL '*'      ", "HEX NO      ",    "MININPUT 6",       "EDITRTN EDIT1",
      "INPUTREQ YES",    "DATEFORM ",       "SOSI NO",         "F16",              "LOW +001",
      "HIGH +999",       "SIGN F27",        "CURRSYMB NO",     "NUMSEP YES",       "ZEROEDIT NO",
      "RANGEMSG  0009",  "LISTED 77",
  };
  for (const char* e : expected) EXPECT_TRUE(has(l, e)) << e;
}

TEST_F(ItemListing, CharacterAndDoubleByteItems) {
  // A CHA item has no numeric-edit lines even with the record; no edits print blanks.
  store(1, false, true);
  print();
  auto l = lines();
  // Without an edit record both the YES/NO word and the message number are blank.
  EXPECT_TRUE(has(l, "FOLD       "));
  EXPECT_TRUE(has(l, "FILL ' '      "));
  EXPECT_TRUE(has(l, "MININPUT 0"));
  EXPECT_TRUE(has(l, "SOSI NO"));
  EXPECT_FALSE(has(l, "F16"));
  CmnFree(flat_);
  // Nulled so that TearDown cannot free the block twice if the next store stops early.
  flat_ = nullptr;
  // A DBCS item's minimum input counts characters.
  store(2, true, false);
  print();
  // The stored minimum of 6 counts bytes; at two bytes a character it prints as 3.
  EXPECT_TRUE(has(lines(), "MININPUT 3"));
}

// The call still succeeds and supplies a listing, but one of size 0 without even a page header.
TEST_F(ItemListing, OtherMembersPrintNothing) {
  control.memberType = 0x02000000u;
  control.memberData = nullptr;
  print();
  EXPECT_EQ(ValBlobSize(control.listing), 0u);
}

}  // namespace
