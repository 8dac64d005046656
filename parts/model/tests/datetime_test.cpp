// Dates, times and date edit masks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "cmn_internal.h"

namespace {

// 31 December 1999, 23:58:07 local time.
time_t lastDayOf1999() {
  // tm_year counts from 1900 and tm_mon from 0, so 99 and 11 give December 1999.
  struct tm t {};
  t.tm_year = 99;
  t.tm_mon = 11;
  t.tm_mday = 31;
  t.tm_hour = 23;
  t.tm_min = 58;
  t.tm_sec = 7;
  // A negative tm_isdst lets mktime work out whether daylight saving applies on that day. A fixed
  // 1 could shift the hour in the local zone, and the expected 23:58 would no longer match.
  t.tm_isdst = -1;
  return mktime(&t);
}

// Puts a fixed clock into the shared clock state and resets that state when the scope ends. The
// destructor also runs when an ASSERT leaves the test early, so later tests don't inherit the
// fixed time.
struct SetClock {
  explicit SetClock(time_t (*f)()) { cmn::clockState().now = f; }
  ~SetClock() { cmn::clockState().reset(); }
};

TEST(DateTime, ClockTextAndForms) {
  SetClock clock(lastDayOf1999);
  char dt[kCmnDateTimeBytes] = {};
  ASSERT_EQ(CmnGetDateTime(dt), 0u);
  // The text runs hour, minute, second, month, day, four-digit year: 23 58 07 12 31 1999, which is
  // 14 characters. The conversions below take their parts from this order.
  EXPECT_STREQ(dt, "23580712311999");
  struct Case {
    uint32_t form;
    // Forms 0 to 2 write a two-digit year and 3 to 5 the same three orders with four digits, so 0
    // and 3 are both month, day, year. Any form outside the list, here 6 and 99, must give an
    // empty text and not a default layout.
    const char* expected;
  } dates[] = {{0, "12.31.99"}, {1, "31.12.99"}, {2, "99.12.31"}, {3, "12.31.1999"},
               {4, "31.12.1999"}, {5, "1999.12.31"}, {6, ""}, {99, ""}};
  char out[40];
  for (const Case& c : dates) EXPECT_STREQ(CmnCvtDate(out, dt, c.form, "."), c.expected) << c.form;
  // The time forms have a gap: 1 leaves the seconds out, 3 writes them, while 0 and 2 give an
  // empty text.
  Case times[] = {{1, "23:58"}, {2, ""}, {3, "23:58:07"}, {0, ""}};
  for (const Case& c : times) EXPECT_STREQ(CmnCvtTime(out, dt, c.form, ":"), c.expected) << c.form;
  // A separator of several characters is written whole.
  EXPECT_STREQ(CmnCvtDate(out, dt, 0, "--"), "12--31--99");
}

TEST(DateMask, PredefinedMasks) {
  char out[16];
  // The 9 is a result that none of these calls is expected to give, so the 0 checked below must
  // have been written by the call.
  uint16_t rc = 9;
  QYWSUB71(0, out, 1, &rc);
  EXPECT_STREQ(out, "");
  EXPECT_EQ(rc, 0);
  // 17 is the highest number used here that names a mask. 18 answers 1 and leaves an empty text,
  // whereas 0 also gives an empty text but counts as success.
  QYWSUB71(18, out, 1, &rc);
  EXPECT_EQ(rc, 1);
  EXPECT_STREQ(out, "");
  QYWSUB71(1, out, 1, &rc);
  EXPECT_STREQ(out, "MM/DD/YY");
  QYWSUB71(10, out, 2, &rc);
  EXPECT_STREQ(out, "YYYY-DDD");
  QYWSUB71(17, out, 2, &rc);
  EXPECT_STREQ(out, "SYSJULIAN");
  EXPECT_EQ(rc, 0);
}

// One call of the mask check. The expected results are 0 for an accepted mask, 1 for a length that
// does not fit, 2 for a kind that is refused and 3 for a text that is no valid mask or code.
struct MaskCase {
  const char* mask;
  uint16_t context, kind, length, codes, mode;
  uint16_t result;
  const char* after;  // the buffer afterwards; null: not checked
};

// The length rule depends on the context. In context 1 with kind 2 the length counts the
// separators, so YYYY-DDD needs 8. In context 2 with kind 1 it does not, so the same mask needs 7
// and YY.MM.DD needs 6. A code is replaced by its mask even when the length is then refused: "05"
// with length 6 leaves YY-MM-DD and answers 1, while "5" with length 10 becomes YYYY-MM-DD and
// answers 0.
TEST(DateMask, CheckTable) {
  const MaskCase cases[] = {
      {"          ", 1, 3, 0, 1, 1, 0, ""},             // blank before the kind is looked at
      {"  mm/dd/yy  ", 1, 2, 8, 1, 1, 0, "MM/DD/YY"},
      {"mm/dd/yy", 1, 2, 10, 1, 1, 1, "MM/DD/YY"},
      {"5", 1, 2, 10, 1, 1, 0, "YYYY-MM-DD"},
      {"05", 1, 2, 6, 1, 1, 1, "YY-MM-DD"},
      {"18", 1, 2, 10, 1, 1, 3, nullptr},
      {"5", 1, 2, 10, 0, 1, 3, nullptr},              // codes not allowed
      {"123", 1, 2, 10, 1, 1, 3, nullptr},
      {"10", 1, 2, 8, 1, 1, 0, "YYYY-DDD"},
      {"YYYY-DDD", 1, 2, 8, 1, 1, 0, nullptr},
      {"YYYY-DDD", 1, 2, 10, 1, 1, 1, nullptr},
      {"YYYY-DDD", 2, 1, 7, 1, 1, 0, nullptr},
      {"YYYY-DDD", 2, 1, 6, 1, 1, 1, nullptr},
      {"YY.MM.DD", 2, 1, 6, 1, 1, 0, nullptr},
      {"MMDDYY", 1, 2, 8, 1, 1, 3, nullptr},           // no separators
      {"MM/DD", 1, 2, 8, 1, 1, 3, nullptr},            // no year
      {"MM/DD/YYY", 1, 2, 8, 1, 1, 3, nullptr},        // three-letter year
      {"DDD/MM/YY", 1, 2, 8, 1, 1, 3, nullptr},        // day of year with a month
      {"MM/DDD/YY", 1, 2, 8, 1, 1, 3, nullptr},
      {"MM/DD/YY/", 1, 2, 8, 1, 1, 3, nullptr},        // ends in a separator
      {"MM/DD/YY/X", 1, 2, 8, 1, 1, 3, nullptr},
      {"MMYDD/YY", 1, 2, 8, 1, 1, 3, nullptr},         // separator is a component letter
      {"MM1DD1YY", 1, 2, 8, 1, 1, 3, nullptr},
      {"DD/DD/YY", 1, 2, 8, 1, 1, 3, nullptr},
      {"sysgregrn", 1, 2, 10, 1, 1, 0, "SYSGREGRN"},
      {"SYSJULIAN", 1, 2, 8, 1, 1, 0, nullptr},
      {"SYSJULIAN", 1, 2, 10, 1, 1, 1, nullptr},
      {"MM/DD/YY", 1, 3, 8, 1, 1, 2, nullptr},
      {"MM/DD/YY", 1, 2, 7, 1, 1, 1, nullptr},         // pre-check of context 1
      {"MM/DD/YY", 2, 1, 4, 1, 1, 1, nullptr},
      {"MM/DD/YY", 2, 2, 5, 1, 1, 1, nullptr},
      {"garbage", 1, 2, 8, 1, 2, 0, "garbage"},        // mode 2: only the pre-checks
      {"garbage", 1, 3, 8, 1, 2, 2, nullptr},
  };
  for (const MaskCase& c : cases) {
    // The check rewrites the mask in place and a code can grow, as "5" does to the ten characters
    // of YYYY-MM-DD, so the buffer must be larger than the text put into it.
    char buffer[32] = {};
    std::strcpy(buffer, c.mask);
    uint16_t result = 99;
    // The length passed is that of the text with its blanks: "  mm/dd/yy  " goes in as 12 and
    // comes back as the 8 characters of the mask.
    QYWSUB70(buffer, static_cast<uint16_t>(std::strlen(c.mask)), c.context, c.kind, c.length, c.codes, c.mode,
             &result);
    EXPECT_EQ(result, c.result) << c.mask << " ctx " << c.context << " len " << c.length;
    if (c.after != nullptr) {
      EXPECT_STREQ(buffer, c.after) << c.mask;
    }
  }
}

// This entry point takes no text length and returns the result instead of storing it through a
// pointer. The buffer must therefore be terminated, and it is still rewritten in place.
TEST(DateMask, ExportedCheckUsesTheTextLength) {
  char buffer[16] = "dd.mm.yyyy";
  EXPECT_EQ(CmnValidateDateEditMask(buffer, 1, 2, 10, 1, 1), 0u);
  EXPECT_STREQ(buffer, "DD.MM.YYYY");
  char blank[16] = "   ";
  // Kind 3 is refused with 2 for a real mask in the table above, but a blank text is accepted
  // first and cut to an empty one.
  EXPECT_EQ(CmnValidateDateEditMask(blank, 1, 3, 10, 1, 1), 0u);
  EXPECT_STREQ(blank, "");
}

}  // namespace
