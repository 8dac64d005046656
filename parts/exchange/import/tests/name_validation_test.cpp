/*
 * Runs VALVNAME, VALPESTR, CmnValidateMemberName and CmnFindLowerCaseEquivalent on fixed inputs
 * and compares what they return and what they write. Tables hold one call per row, and
 * SCOPED_TRACE adds the row's name to a failure, so a new case is normally just a new row. No
 * state passes between rows: each gets fresh buffers.
 */
#include <gtest/gtest.h>

#include <string>

#include "zvqcmn40.h"

namespace {

struct Case {
  const char* name;
  uint8_t kind;
  uint8_t options;
  uint32_t severity;
  uint16_t message;
  uint8_t flags;
  const char* written;  // null: nothing checked
};

TEST(ValvnameTest, Table) {
  const Case cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFG", 3, 0x20, 8, 115, 0, nullptr},  // 33 characters
      {"  qywabs  ", 3, 0x20, 0, 0, 0xC0, "QYWABS"},
      {"QYWAID", 3, 0x60, 0, 0, 0xC0, "QYWAID"},
      {"QYWACOS", 3, 0x60, 0, 0, 0xC0, "QYWACOS"},  // follows QYWAID in the table
      {"QYWWAIT", 3, 0x60, 0, 0, 0xC0, "QYWWAIT"},  // the last entry
      {"QYWABCDEF", 3, 0x60, 8, 113, 0x80, "QYWABCDEF"},
      {"QYWXYZ", 3, 0x60, 8, 113, 0x80, "QYWXYZ"},
      {"QYWXYZ", 3, 0x40, 0, 0, 0x80, "QYWXYZ"},
      {"MAP X", 1, 0x40, 8, 114, 0, nullptr},
      {"   ", 3, 0x40, 0, 0, 0, ""},
      {"ITEM-1", 3, 0x60, 0, 0, 0, "ITEM-1"},
      {"1ITEM", 3, 0x60, 8, 114, 0, nullptr},
      {"RECORD_NAME_TOO_LONG", 4, 0x60, 8, 115, 0, nullptr},
      {"PROC1", 9, 0x60, 0, 0, 0, "PROC1"},
      {"QYWABS", 3, 0x00, 0, 0, 0x80, "QYWABS"},  // the rules refuse the prefix: result 3 is accepted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char destination[33] = {};
    // Outputs start at values that no row expects, such as 0xFFFF for the message, so an output
    // left unwritten shows up as a failure.
    uint8_t flags = 0xFF, kind = 0;
    uint16_t length = 0, message = 0xFFFF;
    uint8_t options = c.options;
    std::string name = c.name;
    uint32_t severity = VALVNAME(nullptr, name.data(), static_cast<uint16_t>(name.size()), c.kind, &options,
                                 destination, &flags, &length, &kind, &message);
    EXPECT_EQ(severity, c.severity);
    EXPECT_EQ(message, c.message);
    if (c.written != nullptr) {
      EXPECT_EQ(flags, c.flags);
      // The length output bounds the comparison, so it is checked along with the text.
      EXPECT_EQ(std::string(destination, length), c.written);
      EXPECT_EQ(kind, c.kind);
    }
  }
}

TEST(ValpestrTest, TrailingBlanksAndNuls) {
  char out[16];
  // The count of 6 takes in both blanks and both written NULs, and all four must go.
  VALPESTR("AB  \0\0", 6, out);
  EXPECT_STREQ(out, "AB");
  VALPESTR("    ", 4, out);
  EXPECT_STREQ(out, "");
  // With nothing to trim, the terminator lands at index 4, so a destination needs one byte more
  // than the count.
  VALPESTR("ABCD", 4, out);
  EXPECT_STREQ(out, "ABCD");
}

TEST(CmnValidateMemberNameTest, Rules) {
  struct Row {
    const char* name;
    uint32_t kinds, options, result;
    // The buffer is edited in place, and its text is compared for refused names too.
    const char* after;
  } rows[] = {
      {"  abc ", 0x40000000u, 0, 0, "ABC"},
      {"", 0x40000000u, 0, 1, ""},
      {"", 0x40000000u, 0x400, 0, ""},
      {"QYWA", 0x40000000u, 0x80, 3, "QYWA"},
      {"GRP1 MAP1", 0x10000000u, 0, 0, "GRP1 MAP1"},
      {"MAP1", 0x10000000u, 0, 4, "MAP1"},
      {"MAP1", 0x10000000u, 4, 0, "MAP1"},
      {"GRP1 MAP1", 0x10000000u, 4, 7, "GRP1 MAP1"},
      {"TABLE0", 0x800000u, 0, 6, "TABLE0"},
      {"APPLICAT", 0x80000000u, 0, 2, "APPLICAT"},
      {"APPLICAT", 0x80000000u, 0x20000, 0, "APPLICAT"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    char buffer[64];
    // The routine changes its argument, so each literal is copied to writable storage first.
    std::snprintf(buffer, sizeof buffer, "%s", r.name);
    EXPECT_EQ(CmnValidateMemberName(buffer, r.kinds, r.options), r.result);
    EXPECT_STREQ(buffer, r.after);
  }
  EXPECT_EQ(CmnFindLowerCaseEquivalent("A"), static_cast<uint32_t>('a'));
  EXPECT_EQ(CmnFindLowerCaseEquivalent("a"), 0u);
}

}  // namespace
