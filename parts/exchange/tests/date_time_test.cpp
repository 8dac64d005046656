// DATE and TIME of the member tags: quoted and unquoted values, the checks
// against a set clock, and the value splitter.
#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "cmn_internal.h"
#include "esf_actions.h"
#include "exchange_fixture.h"
#include "value_check.h"
#include "zvqcmn40.h"

namespace {

// 2026-06-15 12:00:00 local time.
time_t middayOfTheTest() {
  // struct tm counts years from 1900 and months from 0, so 126 and 5 mean June 2026. With tm_isdst
  // at -1, mktime itself works out whether summer time applies, and noon stays noon in any time
  // zone.
  struct tm t {};
  t.tm_year = 126;
  t.tm_mon = 5;
  t.tm_mday = 15;
  t.tm_hour = 12;
  t.tm_isdst = -1;
  return mktime(&t);
}

// Runs the DATE and TIME actions without parsing a member: the tests lay tokens on the nesting
// stack themselves and call QYWPEFA2 with the action numbers. One run serves a whole test, so
// fresh() must separate the cases.
class DateTime : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    cmn::clockState().now = middayOfTheTest;
    run = std::make_unique<esf_test::Run>(":QYWE 441\n:PSB NAME = P\n");
    ASSERT_EQ(run->openCode, 0u);
  }
  void TearDown() override {
    cmn::clockState().reset();
    run.reset();
    CmnTerminate();
  }
  ImportWork* work() const { return run->work(); }
  // Puts a token on top of the stack and raises the depth. The text is blank-padded, while length
  // keeps the real size; text must fit into the token's field.
  void push(const std::string& text, uint16_t number, uint32_t value = 0) {
    EsfToken& t = esfNestingStack(run->env)[work()->nestingDepth++];
    t = EsfToken{};
    std::memset(t.text, ' ', sizeof t.text);
    t.number = number;
    t.length = static_cast<uint16_t>(text.size());
    std::memcpy(t.text, text.data(), text.size());
    t.value = value;
    t.line = work()->inputLine;
  }
  // keyword = value, then the value's action and the keyword's action.
  void keyword(const char* name, const std::string& quoted) {
    // Restarting at depth 1 keeps the bottom entry and overwrites what an earlier call left above
    // it.
    work()->nestingDepth = 1;
    push(name, 40);
    push("=", 0);
    // The keyword is kept as 8 blank-padded characters, which is why the 1284 messages are
    // expected with "DATE    " as their insert.
    std::memset(work()->keyword, ' ', 8);
    std::memcpy(work()->keyword, name, std::strlen(name));
    push(quoted, kEsfTokString);
    const bool date = std::strcmp(name, "DATE") == 0;
    QYWPEFA2(run->env, &header, &body, date ? 787 : 789);
    QYWPEFA2(run->env, &header, &body, date ? 784 : 785);
  }
  // The unquoted counterpart of keyword(): the value is five tokens, three numbers with a
  // separator between them, and each number token carries its binary value as well as its digits.
  // It has its own value action, but the keyword's action is the same.
  void numbers(const char* name, uint32_t a, uint32_t b, uint32_t c, const char* separator) {
    work()->nestingDepth = 1;
    push(name, 40);
    push("=", 0);
    std::memset(work()->keyword, ' ', 8);
    std::memcpy(work()->keyword, name, std::strlen(name));
    push(std::to_string(a), kEsfTokNumber, a);
    push(separator, 0);
    push(std::to_string(b), kEsfTokNumber, b);
    push(separator, 0);
    push(std::to_string(c), kEsfTokNumber, c);
    const bool date = std::strcmp(name, "DATE") == 0;
    QYWPEFA2(run->env, &header, &body, date ? 786 : 788);
    QYWPEFA2(run->env, &header, &body, date ? 784 : 785);
  }
  // Reports only messages filed after the last fresh(), each as its number and first insert;
  // further inserts are not compared.
  std::vector<std::string> messages() const {
    std::vector<std::string> out;
    const auto filed = run->filed();
    for (size_t i = seen; i < filed.size(); ++i) {
      const auto& f = filed[i];
      out.push_back(std::to_string(f.number) + (f.inserts.empty() ? "" : " " + f.inserts[0]));
    }
    return out;
  }
  // The count is taken after QYWPEFCL, so anything filed up to then stays out of the next case.
  // The header and both flag words are cleared because the checks read them afterwards.
  void fresh() {
    QYWPEFCL(run->env);
    seen = run->filed().size();
    header = MemberHeader{};
    work()->readFlags = 0;
    work()->flags = 0;
  }

  std::unique_ptr<esf_test::Run> run;
  MemberHeader header{};
  EsfMemberBody body{};
  size_t seen = 0;  // messages filed before the case
};

TEST_F(DateTime, Dates) {
  struct Case {
    std::string value;
    std::vector<std::string> messages;
    uint16_t year;  // 0: not checked
  };
  // 1284 marks a value that is no valid date, 1285 one later than the set clock. Two-digit years
  // from 80 up are expected in the 1900s and 78 in the 2000s, so 12/31/78 becomes 2078 and is in
  // the future. The year is stored even when 1285 is filed. Written in full, 1979 is accepted and
  // 1978 is not.
  const Case cases[] = {
      {"02/29/01", {}, 2001},
      {"02/30/01", {"1284 DATE    "}, 0},
      {"04/31/99", {"1284 DATE    "}, 0},
      {"13/01/99", {"1284 DATE    "}, 0},
      {"00/10/99", {"1284 DATE    "}, 0},
      {"12/31/1978", {"1284 DATE    "}, 0},
      {"12/31/78", {"1285 DATE"}, 2078},
      {"12/31/80", {}, 1980},
      {"01/01/1979", {}, 1979},
      {"06/16/2026", {"1285 DATE"}, 2026},
      {"06/15/26", {}, 2026},
      {"12-31-99", {"1284 DATE    "}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    fresh();
    keyword("DATE", c.value);
    EXPECT_EQ(messages(), c.messages);
    if (c.year != 0) {
      EXPECT_EQ(header.year, c.year);
    }
    EXPECT_EQ(work()->readFlags & 0x40, 0);
    // Bit 0x01 of the work flags must be set exactly when the case files a message.
    EXPECT_EQ((work()->flags & 0x01) != 0, !c.messages.empty());
    // The unquoted form gives the same result.
    uint16_t words[3] = {};
    // Values that do not split at "/", such as 12-31-99, have no unquoted form and skip this part.
    // Leading zeros are lost on the way: 02/29/01 is pushed as 2, 29 and 1, and must still give
    // 2001.
    if (VALSPLIT(c.value.data(), static_cast<uint16_t>(c.value.size()), '/', words) == 0) {
      fresh();
      numbers("DATE", words[0], words[1], words[2], "/");
      EXPECT_EQ(messages(), c.messages);
      if (c.year != 0) {
        EXPECT_EQ(header.year, c.year);
      }
    }
  }
}

TEST_F(DateTime, Times) {
  struct Case {
    std::string value;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"24:00:00", {"1284 TIME    "}},
      {"23:60:00", {"1284 TIME    "}},
      {"23:59:60", {"1284 TIME    "}},
      {"noon", {"1284 TIME    "}},
      {"11:59:59", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    fresh();
    keyword("TIME", c.value);
    EXPECT_EQ(messages(), c.messages);
    // The bit is expected for rejected times too, so it tells that a TIME was given, not that it
    // was valid.
    EXPECT_EQ(header.flags & 0x01, 1);
  }
  // Without a DATE the year becomes 2000.
  EXPECT_EQ(header.year, 2000);
  fresh();
  numbers("TIME", 11, 30, 0, ":");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(header.hour, 11);
  EXPECT_EQ(header.minute, 30);
}

TEST_F(DateTime, FutureTimeOnTodayIsReportedAtOnce) {
  // The DATE equals the clock's day and 13:00 is past its noon, so the TIME action can decide by
  // itself; it files 1285 and leaves bit 0x20 clear.
  keyword("DATE", "06/15/2026");
  keyword("TIME", "13:00:00");
  EXPECT_EQ(messages(), (std::vector<std::string>{"1285 TIME"}));
  EXPECT_EQ(work()->readFlags & 0x20, 0);
  // On another day, or before the DATE, the member's end decides.
  fresh();
  // 13:00 on the day before is already past, yet the bit is set: only a DATE of today settles the
  // question at once.
  keyword("DATE", "06/14/2026");
  keyword("TIME", "13:00:00");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(work()->readFlags & 0x20, 0x20);
  fresh();
  keyword("TIME", "13:00:00");
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(work()->readFlags & 0x20, 0x20);
}

TEST(Split, Forms) {
  struct Case {
    const char* text;
    uint32_t result;
    uint16_t words[3];
  };
  // The untouched 7s show how far the splitter got: "12/31" stores two words before failing with
  // 8, "12 31/99" only one. Blanks around numbers and text after the third are ignored. A number
  // over 16 bits keeps its low half, 70000 - 65536 = 4464, while 99999999999 gives 25. Leading
  // zeros do not count towards that limit, however many there are.
  const Case cases[] = {
      {"12/31/99", 0, {12, 31, 99}},
      {" 1 / 2 / 3 trailing", 0, {1, 2, 3}},
      {"000/0010/7", 0, {0, 10, 7}},
      {"12/31", 8, {12, 31, 7}},
      {"12 31/99", 8, {12, 7, 7}},
      {"/1/2", 8, {7, 7, 7}},
      {"1A/2/3", 25, {7, 7, 7}},
      {"99999999999/1/1", 25, {7, 7, 7}},
      {"12/31/1999", 0, {12, 31, 1999}},
      {"70000/1/1", 0, {4464, 1, 1}},
      {"000000000000000000000000000000000000000000000000000000000000000000000000000000001/2/3", 0, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    uint16_t words[3] = {7, 7, 7};
    EXPECT_EQ(VALSPLIT(c.text, static_cast<uint16_t>(std::strlen(c.text)), '/', words), c.result);
    EXPECT_EQ(std::vector<uint16_t>(words, words + 3), std::vector<uint16_t>(c.words, c.words + 3));
  }
  // Zeros must replace the 7s, which shows that a value of 0 is stored like any other.
  uint16_t time[3] = {7, 7, 7};
  EXPECT_EQ(VALSPLIT("0:0:0", 5, ':', time), 0u);
  EXPECT_EQ(std::vector<uint16_t>(time, time + 3), (std::vector<uint16_t>{0, 0, 0}));
  EXPECT_EQ(VALSPLIT("10:A1:00", 8, ':', time), 25u);
}

}  // namespace
