/*
 * Checks that OEM_CODEPAGE is read as a number from 0 to 65535, giving 850 when unset and 0 when
 * the text is malformed or out of range.
 */
#include "oem_codepage.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(OemCodePage, SettingOrDefault) {
  struct Case {
    const char* value;  // null: unset
    unsigned expected;
  } cases[] = {
      {nullptr, 850}, {"437", 437}, {"0", 0}, {"65535", 65535},
      {"65536", 0},   {"85x", 0},   {"", 0},  {"-1", 0},
  };
  for (const auto& c : cases) {
    if (c.value)
      setenv("OEM_CODEPAGE", c.value, 1);
    else
      unsetenv("OEM_CODEPAGE");
    EXPECT_EQ(platform::oemCodePage(), c.expected) << (c.value ? c.value : "(unset)");
  }
  unsetenv("OEM_CODEPAGE");
}
