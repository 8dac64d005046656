/*
 * Checks that waitMilliseconds takes a plain decimal below one hour from the environment and
 * otherwise answers the fallback, and that sleepMilliseconds does not return early.
 */
#include "wait_setting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

// 3600000 is exactly one hour and already falls back, while 0 is a valid wait.
TEST(WaitSetting, VariableOrFallback) {
  struct Case {
    const char* value;  // null: unset
    unsigned expected;
  } cases[] = {{nullptr, 5000}, {"200", 200},  {"0", 0},       {"", 5000},
               {"-5", 5000},    {"12x", 5000}, {"3600000", 5000}, {"99999999999999999999", 5000}};
  for (const auto& c : cases) {
    if (c.value)
      setenv("TEST_WAIT_MS", c.value, 1);
    else
      unsetenv("TEST_WAIT_MS");
    EXPECT_EQ(platform::waitMilliseconds("TEST_WAIT_MS", 5000), c.expected)
        << (c.value ? c.value : "(unset)");
  }
  unsetenv("TEST_WAIT_MS");
}

TEST(WaitSetting, SleepsAtLeastTheTimeAsked) {
  auto start = std::chrono::steady_clock::now();
  platform::sleepMilliseconds(30);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}
