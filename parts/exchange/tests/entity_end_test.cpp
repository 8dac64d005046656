// The common steps of the end-of-entity step: the member's time stamp, the name
// of the members that need only a name, and the level of the member at its end
// tag.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "entity_end.h"
#include "exchange_fixture.h"
#include "zvqcmn40.h"

namespace {

// Runs the end-of-entity step QYWPEFDF on a header and work area prepared by hand and compares its
// result, the filed messages and the member-error flag. SetUp leaves a state in which the checks
// for time, name and level have nothing to report, and a test then disturbs the one it is about.
// The kind passed to end() decides which checks apply: 24, 32 and 36 act as member ends here,
// while 3 is a map field.
class EntityEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
    run = std::make_unique<esf_test::Run>(":QYWE 441\n:PSB NAME = P\n");
    ASSERT_EQ(run->openCode, 0u);
    // Messages filed while the run was opened are skipped, so messages() starts with those of the
    // step.
    seen = run->filed().size();
    // The last three values are month, day and year, the day that the header dates are compared
    // with.
    const uint16_t clock[6] = {12, 0, 0, 6, 15, 2026};
    std::memcpy(run->env->clock, clock, sizeof clock);
    header = MemberHeader{};
    name("M1");
    work()->readFlags = 0;
    work()->flags = 0;
    // The current tag is not the closing form :EOPTIONS, which keeps the level check quiet in the
    // tests of time and name.
    tags(":OPTIONS", ":OPTIONS");
    std::memcpy(work()->headerLevel, "431", 3);
  }
  void TearDown() override {
    run.reset();
    CmnTerminate();
  }
  ImportWork* work() const { return run->work(); }
  // The member name as the name keywords leave it in the descriptor.
  void name(const std::string& text) {
    std::memset(run->env->status->partName, ' ', 32);
    std::memcpy(run->env->status->partName, text.data(), text.size());
  }
  // Both fields hold 9 characters, which :EOPTIONS fills exactly; shorter tags are padded with
  // blanks.
  void tags(const std::string& entity, const std::string& current) {
    std::memset(work()->partTag, ' ', 9);
    std::memset(work()->currentTag, ' ', 9);
    std::memcpy(work()->partTag, entity.data(), entity.size());
    std::memcpy(work()->currentTag, current.data(), current.size());
  }
  // "number insert1|insert2" of the messages filed since the last call.
  std::vector<std::string> messages() {
    return run->messageTexts(&seen);
  }
  uint32_t end(uint8_t kind) { return QYWPEFDF(run->env, &header, kind); }

  std::unique_ptr<esf_test::Run> run;
  MemberHeader header{};
  size_t seen = 0;
};

TEST_F(EntityEnd, TimeAheadOfTheClockOnTheMembersDay) {
  struct Case {
    const char* name;
    uint8_t kind;
    uint16_t month, day, year;
    bool ahead;
    std::vector<std::string> expected;
  } const cases[] = {
      {"today", 32, 6, 15, 2026, true, {"1285 TIME"}},
      {"no date given", 24, 0, 0, 0, true, {"1285 TIME"}},
      {"another day", 32, 6, 14, 2026, true, {}},
      {"time not ahead", 32, 6, 15, 2026, false, {}},
      {"not a member's end", 3, 6, 15, 2026, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    header.month = c.month;
    header.day = c.day;
    header.year = c.year;
    work()->readFlags = c.ahead ? 0x20 : 0;
    work()->flags = 0;
    // The result stays 0 even when 1285 is filed; the member error shows in the flags alone.
    EXPECT_EQ(end(c.kind), 0u);
    EXPECT_EQ(messages(), c.expected);
    // The flag is spent at a member's end only; 1285 keeps the member from being stored.
    EXPECT_EQ(work()->readFlags & 0x20, c.kind == 3 && c.ahead ? 0x20 : 0);
    EXPECT_EQ((work()->flags & kEsfParseMemberError) != 0, !c.expected.empty());
  }
}

TEST_F(EntityEnd, LevelAboveTheNewestKnownAtTheClosingTag) {
  struct Case {
    const char* level;
    const char* entity;
    const char* current;
    std::vector<std::string> expected;
  } const cases[] = {
      {"441", ":OPTIONS", ":EOPTIONS", {"1283 1.0|441"}},
      {"440", ":OPTIONS", ":EOPTIONS", {}},
      {"330", ":OPTIONS", ":EOPTIONS", {}},
      {"322", ":MAP", ":EMAP", {}},
      {"441", ":MAP", ":ECFIELD", {}},
      {"441", ":MAP", ":EMAP", {"1283 1.0|441"}},
      {"441", "????????", ":E???????", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.level) + " " + c.current);
    std::memcpy(work()->headerLevel, c.level, 3);
    tags(c.entity, c.current);
    EXPECT_EQ(end(7), 0u);
    EXPECT_EQ(messages(), c.expected);
  }
}

TEST_F(EntityEnd, MembersThatNeedOnlyANameReportAMissingOne) {
  struct Case {
    const char* name;
    char first;
    uint8_t kind;
    uint32_t result;
    std::vector<std::string> expected;
  } const cases[] = {
      {"blank name", ' ', 32, 1289, {"1289 NAME|:OPTIONS "}},
      {"empty name", '\0', 24, 1289, {"1289 NAME|:OPTIONS "}},
      {"named", 'M', 36, 0, {}},
      {"no name check for a map field", ' ', 3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    name(std::string(1, c.first));
    // Cleared for each row, since the flag left by a missing name would fail the named one.
    work()->flags = 0;
    EXPECT_EQ(end(c.kind), c.result);
    EXPECT_EQ(messages(), c.expected);
    EXPECT_EQ((work()->flags & kEsfParseMemberError) != 0, c.result != 0);
  }
}

// The same blank name and kind file 1289 in the test above. With the severity already at 20 the
// message is held back, yet the caller still gets 1289 as the result.
TEST_F(EntityEnd, StopWordSilencesButKeepsTheResult) {
  work()->highestSeverity = 20;
  name(" ");
  EXPECT_EQ(end(32), 1289u);
  EXPECT_TRUE(messages().empty());
}

}  // namespace
