/*
 * Pins which second counts are read and which refused, and when SOURCE_DATE_EPOCH counts as given.
 * Two tests hand texts straight to parseSourceDate; the last changes the process environment and
 * puts it back.
 */
#include "source_date.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Digits after the point are a decimal fraction, not a count: .5 is 500 ms, .045 is 45 ms.
TEST(SourceDate, ReadsSecondsAndMilliseconds) {
  struct Case {
    const char* text;
    platform::CivilTime want;
  } const cases[] = {
      {"0", {1970, 1, 1, 0, 0, 0, 0}},
      {"952074307", {2000, 3, 3, 9, 5, 7, 0}},
      {"952074307.045", {2000, 3, 3, 9, 5, 7, 45}},
      {"952074307.5", {2000, 3, 3, 9, 5, 7, 500}},
      {"951782400", {2000, 2, 29, 0, 0, 0, 0}},
      {"253402300799", {9999, 12, 31, 23, 59, 59, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const platform::SourceDate d = platform::parseSourceDate(c.text);
    ASSERT_TRUE(d.set);
    ASSERT_EQ(d.error, "");
    const platform::CivilTime& t = d.time;
    EXPECT_EQ((std::vector<int>{t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond}),
              (std::vector<int>{c.want.year, c.want.month, c.want.day, c.want.hour, c.want.minute, c.want.second,
                                c.want.millisecond}));
  }
}

// A refused text is still set but carries an error, which tells a bad value from an absent one.
// 253402300800 is one second past the end of year 9999.
TEST(SourceDate, RefusesWhatIsNotASecondCount) {
  for (const char* text : {"-1", " 1", "1 ", "1e9", "0x10", "12.", ".5", "1.2345", "abc", "253402300800",
                           "99999999999999999999999"}) {
    SCOPED_TRACE(text);
    const platform::SourceDate d = platform::parseSourceDate(text);
    EXPECT_TRUE(d.set);
    EXPECT_NE(d.error, "");
  }
}

TEST(SourceDate, UnsetOrEmptyIsNotSet) {
  const char* saved = std::getenv("SOURCE_DATE_EPOCH");
  // Copied before the first change, because setenv and unsetenv may invalidate the pointer from
  // getenv.
  const std::string keep = saved ? saved : "";
  unsetenv("SOURCE_DATE_EPOCH");
  EXPECT_FALSE(platform::sourceDateEpoch().set);
  setenv("SOURCE_DATE_EPOCH", "", 1);
  EXPECT_FALSE(platform::sourceDateEpoch().set);
  setenv("SOURCE_DATE_EPOCH", "86400", 1);
  EXPECT_EQ(platform::sourceDateEpoch().time.day, 2);
  if (saved) setenv("SOURCE_DATE_EPOCH", keep.c_str(), 1);
  else unsetenv("SOURCE_DATE_EPOCH");
}

}  // namespace
