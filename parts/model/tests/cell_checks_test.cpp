// Number texts of table cells and numeric ranges.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "zvqcmn40.h"

namespace {

class Numbers : public ::testing::Test {
 protected:
  void SetUp() override {
    NlsSettings s{};
    std::memcpy(s.nationalChars, "#@$^~.", 6);
    ASSERT_EQ(CmnInitialize(&s), 0u);
  }
  void TearDown() override { CmnTerminate(); }
};

TEST_F(Numbers, CheckNumber) {
  struct Case {
    const char* in;
    uint32_t decimals, code;
    const char* out;
  } const cases[] = {
      {"   ", 0, 99, "0"},  {"", 0, 99, "0"},      {"- 12", 0, 0, "-012"}, {"12 ", 0, 0, "12"},
      {"  7", 0, 0, "7"},   {"1 2", 0, 1, nullptr}, {"1+2", 0, 1, nullptr}, {"1.2.3", 2, 1, nullptr},
      {"12.", 0, 12, nullptr}, {"12.", 2, 0, "12."}, {"1a", 0, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    char text[32];
    std::strcpy(text, c.in);
    EXPECT_EQ(CheckNumber(text, c.decimals), c.code);
    if (c.out != nullptr) {
      EXPECT_STREQ(text, c.out);
    }
  }
  std::string huge(300, '1');
  EXPECT_EQ(CheckNumber(huge.data(), 0), 1u);
  EXPECT_EQ(huge, std::string(300, '1')) << "refused without writing";
}

TEST_F(Numbers, ValidateRangeLen) {
  struct Case {
    const char* in;
    uint32_t isSigned, decimals, length, code;
    const char* out;
  } const cases[] = {
      {"5", 1, 2, 5, 0, "+5.00"},      {"123", 0, 0, 5, 0, "00123"},  {"123456", 0, 0, 5, 13, "12345"},
      {"-7", 1, 0, 4, 0, "-007"},      {"1.234", 0, 2, 6, 10, "001.23"}, {"1.5", 0, 0, 4, 12, nullptr},
      {"0012", 0, 0, 3, 0, "012"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    char out[32];
    std::memset(out, 'Z', sizeof out);
    out[sizeof out - 1] = 0;
    EXPECT_EQ(ValidateRangeLen(c.in, c.isSigned, c.decimals, c.length, out), c.code);
    if (c.out != nullptr) {
      EXPECT_EQ(std::string(out, c.length), c.out);
    } else {
      EXPECT_EQ(out[0], 'Z') << "not written";
    }
  }
  char out[32];
  std::memset(out, 'Z', sizeof out);
  EXPECT_EQ(ValidateRangeLen("1", 0, 0, 21, out), kRangeRefused);
  EXPECT_EQ(out[0], 'Z');
}

}  // namespace
