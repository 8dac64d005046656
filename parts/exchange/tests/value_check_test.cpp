// The keyword-value check: one table of (value, field length, keyword, tag,
// flag) -> (result, field bytes, messages), on a nesting stack built by hand.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "exchange_fixture.h"
#include "value_check.h"
#include "zvqcmn40.h"

namespace {

// Feeds keyword values to QYWPEFCF and pins its return code, the bytes it leaves in the caller's
// field and the message numbers it files. check() lays keyword, "=" and value on the nesting
// stack, sets the current keyword and tag, and makes the call; mark() and numbers() then narrow
// the run's message list to what was filed since the mark. SetUp opens a new run for each test,
// but calls within one test share it, so flags and messages carry over between them.
class ValueCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    run = std::make_unique<esf_test::Run>(":QYWE 441\n:MAP NAME=A.\n");
    ASSERT_EQ(run->openCode, 0u);
  }
  // The run goes before CmnTerminate, the reverse of the order in SetUp. This also executes when
  // an ASSERT ends SetUp early, and resetting a null run does nothing.
  void TearDown() override {
    run.reset();
    CmnTerminate();
  }
  ImportWork* work() const { return run->work(); }
  EsfToken& push(const std::string& text) {
    EsfToken& t = esfNestingStack(run->env)[work()->nestingDepth++];
    t = EsfToken{};
    std::memset(t.text, ' ', sizeof t.text);
    t.length = static_cast<uint16_t>(text.size());
    // Only the copy is bounded by the text area; length keeps the full size, so a 2500-character
    // value still reads as over-long.
    std::memcpy(t.text, text.data(), std::min<size_t>(text.size(), sizeof t.text));
    t.line = work()->inputLine;
    return t;
  }
  // Writes no terminator, and from must not exceed width: ":CALLPARM" fills all nine bytes of the
  // tag.
  static void pad(char* to, size_t width, const char* from) {
    std::memset(to, ' ', width);
    std::memcpy(to, from, std::strlen(from));
  }
  // keyword "=" value on the stack; the keyword and tag as current.
  uint32_t check(const std::string& value, uint16_t length, const char* keyword, const char* tag, char flag,
                 char* field) {
    work()->nestingDepth = 0;
    // Drops the two low bits left by an earlier call, so a later test of them sees this call's
    // outcome. The other bits, such as 0x20, survive.
    work()->flags &= static_cast<uint8_t>(~0x03);
    push(keyword);
    push("=");
    push(value);
    pad(work()->keyword, 8, keyword);
    pad(work()->currentTag, 9, tag);
    return QYWPEFCF(run->env, field, length, flag);
  }
  // The messages filed since the last mark.
  std::vector<unsigned> numbers() const {
    std::vector<unsigned> out;
    const auto filed = run->filed();
    for (size_t i = seen; i < filed.size(); ++i) out.push_back(filed[i].number);
    return out;
  }
  void mark() { seen = run->filed().size(); }
  // Starts at 0, so a test that never calls mark() also counts messages filed while SetUp opened
  // the run.
  size_t seen = 0;

  std::unique_ptr<esf_test::Run> run;
};

TEST_F(ValueCheck, Table) {
  struct Case {
    std::string value;
    uint16_t length;
    const char* keyword;
    const char* tag;
    char flag;
    uint32_t result;
    std::string field;  // the field's bytes after the call ("=" first: unchanged)
    std::vector<unsigned> messages;
  };
  const std::string x8 = "ABCDEFGH";
  // With flag 'y' or 'Y' an accepted name gets a NUL and then blanks; with 'n' it gets blanks
  // alone. An accepted DATETIME becomes four bytes, low byte first, counting seconds: from the
  // 1999-01-01 row to the 2000-02-29-12.30.15 row is 424 days and 45015 seconds, 36678615 in all.
  // 2037-02-06-06.28.15 fills all 32 bits, so one second later is rejected.
  const Case cases[] = {
      {"ABCDEFGH", 0, "HELPMAP", ":MAP", 'n', 0, "ABCDEFGH", {}},
      {"ABCDEFGHI", 0, "HELPMAP", ":MAP", 'n', 1300, "=", {1300}},
      {"ABCDE", 4, "SEGTRAN", ":GENOPTS", 'n', 1017, "    ", {1017}},
      {"XSPS", 4, "SEGTRAN", ":GENOPTS", 'n', 1017, "    ", {1017}},
      {"#", 1, "HOSTVAR", ":SQL", 'n', 1295, "#", {1295}},
      {"@", 1, "HOSTVAR", ":SQL", 'n', 0, "@", {}},
      {"N", 1, "FILLCHAR", ":VFIELD", 'n', 0, std::string(1, '\0'), {}},
      {"QYWA", 4, "MSGFILE", ":APPL", 'n', 1309, "QYWA", {1309}},
      {"AB", 4, "MSGFILE", ":APPL", 'n', 1015, "AB  ", {1015}},
      {"ABC1", 4, "MSGFILE", ":APPL", 'n', 0, "ABC1", {}},
      {"QYWMSG", 32, "NAME", ":VFIELD", 'n', 0, "QYWMSG" + std::string(26, ' '), {}},
      {"QYWMSG", 32, "NAME", ":RECDITEM", 'n', 1309, "QYWMSG" + std::string(26, ' '), {1309}},
      {"QYWDLPCB(3)", 32, "NAME", ":CALLPARM", 'n', 0, "QYWDLPCB[3]" + std::string(21, ' '), {}},
      {"QYWPRINT", 8, "FILENAME", ":GENFILE", 'n', 0, "QYWPRINT", {}},
      {"QYWPRINT", 8, "FILENAME", ":TABREC", 'n', 1309, "QYWPRINT", {1309}},
      {"A#B@", 6, "GRPNAME", ":APPL", 'n', 1311, "A#B@  ", {1311}},
      {"ABC", 8, "NAME", ":RECORD", 'y', 0, std::string("ABC\0    ", 8), {}},
      {"1AB", 8, "NAME", ":RECORD", 'Y', 0, std::string("1AB\0    ", 8), {}},
      {"A-B", 8, "NAME", ":RECORD", 'Y', 1309, "A-B     ", {1309}},
      {"A.B", 17, "OBJECT", ":FUNC", 'n', 0, "A.B" + std::string(14, ' '), {}},
      {"lib.1abc", 17, "OBJECT", ":FUNC", 'n', 0, "LIB.1ABC" + std::string(9, ' '), {}},
      {"LIB.", 17, "OBJECT", ":FUNC", 'n', 1315, "LIB." + std::string(13, ' '), {1315}},
      {".ABC", 17, "OBJECT", ":FUNC", 'n', 1315, ".ABC" + std::string(13, ' '), {1315}},
      {"LIB .ABC", 17, "OBJECT", ":FUNC", 'n', 1315, "LIB .ABC" + std::string(9, ' '), {1315}},
      {"", 17, "OBJECT", ":FUNC", 'n', 1315, std::string(17, ' '), {1315}},
      {"1999-01-01-00.00.00", 19, "DATETIME", ":FUNC", 'n', 0, std::string("\x00\x5B\x55\xB8", 4), {}},
      {"2000-02-29-12.30.15", 19, "DATETIME", ":FUNC", 'n', 0, std::string("\xD7\x06\x85\xBA", 4), {}},
      {"1999-02-29-00.00.00", 19, "DATETIME", ":FUNC", 'n', 1284, "=", {1284}},
      {"1998-12-31-23.59.59", 19, "DATETIME", ":FUNC", 'n', 1284, "=", {1284}},
      {"1999-13-01-00.00.00", 19, "DATETIME", ":FUNC", 'n', 1284, "=", {1284}},
      {"1999-1-01-00.00.00", 19, "DATETIME", ":FUNC", 'n', 1284, "=", {1284}},
      {"2037-02-06-06.28.15", 19, "DATETIME", ":FUNC", 'n', 0, "\xFF\xFF\xFF\xFF", {}},
      {"2037-02-06-06.28.16", 19, "DATETIME", ":FUNC", 'n', 1284, "=", {1284}},
      {"A(1).B(2)", 60, "TABLEID", ":SQLTABLE", 'n', 0, "A[1].B(2)" + std::string(51, ' '), {}},
      {"A(1)", 60, "TABLEID", ":ROW", 'n', 0, "A(1)" + std::string(56, ' '), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + " / " + std::to_string(c.length) + " / " + c.keyword + " / " + c.tag);
    QYWPEFCL(run->env);
    // Marked after QYWPEFCL, so nothing filed up to here counts towards this case.
    mark();
    // Length 0 still needs room for eight characters, as the HELPMAP rows show; the extra byte
    // lies just past the field.
    std::string field(std::max<size_t>(c.length, 8) + 1, '=');
    if (c.length != 19) field.back() = ' ';
    const std::string before = field;
    EXPECT_EQ(check(c.value, c.length, c.keyword, c.tag, c.flag, field.data()), c.result);
    if (c.field == "=") {
      EXPECT_EQ(field, before);
    } else {
      // Compares only as many bytes as the row lists: four for a DATETIME, although the buffer has
      // 20.
      EXPECT_EQ(field.substr(0, c.field.size()), c.field);
    }
    EXPECT_EQ(numbers(), c.messages);
    EXPECT_TRUE(work()->flags & 0x02);  // the keyword goes at the action's end
  }
}

TEST_F(ValueCheck, GroupNameWithTwoNationalCharactersReportsOnce) {
  char field[9] = "========";
  EXPECT_EQ(check("A##", 7, "GRPNAME", ":APPL", 'n', field), 1311u);
  EXPECT_EQ(numbers(), (std::vector<unsigned>{1311}));
  EXPECT_FALSE(work()->flags & 0x01);  // a group-name warning leaves the member storable
}

TEST_F(ValueCheck, BadlyPairedShiftBytes) {
  // The shift byte is added as a separate character because "\x0FCD" in one literal would be read
  // as a single hex escape. No shift-out precedes it, and the field shows "?" from that byte on.
  const std::string value = std::string("AB") + '\x0F' + "CD";
  char field[9] = {};
  EXPECT_EQ(check(value, 8, "NAME", ":RECORD", 'n', field), 1309u);
  EXPECT_EQ(std::string(field, 5), "AB???");
  EXPECT_EQ(numbers(), (std::vector<unsigned>{1309}));
  // The lexer already reported it: returned, not issued again.
  QYWPEFCL(run->env);
  mark();
  // Set by hand to stand for the lexer's earlier report; the call must consume the bit, as the
  // last check shows.
  work()->flags = 0x40;
  work()->nestingDepth = 0;
  push("NAME");
  push("=");
  push(value);
  EXPECT_EQ(QYWPEFCF(run->env, field, 8, 'n'), 1309u);
  EXPECT_TRUE(numbers().empty());
  EXPECT_FALSE(work()->flags & 0x40);
}

TEST_F(ValueCheck, DescriptionIsCutAndStaysStorable) {
  char field[31];
  std::memset(field, '=', sizeof field);
  // check() clears only the two low bits, so 0x20 has to be cleared here for its later test to
  // mean anything.
  work()->flags = 0;
  EXPECT_EQ(check(std::string(31, 'D'), 30, "DESC", ":ITEM", 'n', field), 0u);
  EXPECT_EQ(std::string(field, 30), std::string(30, 'D'));
  // Index 2 is the value, after the keyword and "=": the cut shortens the token itself from 31 to
  // 30, not just the copy in the field.
  EXPECT_EQ(esfNestingStack(run->env)[2].length, 30);
  EXPECT_EQ(numbers(), (std::vector<unsigned>{1302}));
  EXPECT_FALSE(work()->flags & 0x01);
  EXPECT_TRUE(work()->flags & 0x20);
  mark();
  EXPECT_EQ(check("SHORT", 30, "DESC", ":ITEM", 'n', field), 0u);
  // A short description is filled up with NULs, where the names in the table get blanks.
  EXPECT_EQ(std::string(field, 30), "SHORT" + std::string(25, '\0'));
}

TEST_F(ValueCheck, OverLongValuesStayInsideTheTextArea) {
  // 2000 characters of text plus the NUL expected at index 2000.
  std::vector<char> field(2001, ' ');
  EXPECT_EQ(check(std::string(2500, 'V'), 8, "NAME", ":RECORD", 'n', field.data()), 1309u);
  // The length message comes first, yet the call returns the later 1309.
  EXPECT_EQ(numbers().front(), 1300u);
  mark();
  EXPECT_EQ(check(std::string(2500, 'T'), 2000, "TEXT", ":RECORD", 'n', field.data()), 0u);
  EXPECT_EQ(numbers(), (std::vector<unsigned>{1300}));
  EXPECT_EQ(field[2000], '\0');
  EXPECT_LE(run->env->longValueLength, 2001u);
  mark();
  EXPECT_EQ(check("LONG", 2000, "TEXT", ":RECORD", 'n', field.data()), 0u);
  EXPECT_EQ(field[4], '\0');
  // The stored length counts the NUL: four characters of "LONG" plus one.
  EXPECT_EQ(run->env->longValueLength, 5u);
}

}  // namespace
