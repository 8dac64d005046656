#include <gtest/gtest.h>

#include "sosi.h"
#include "support.h"

class Sosi : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    std::memset(codePage_, 0, sizeof codePage_);
    codePage_[10] = 0x81;  // lead bytes 0x81..0x9F
    codePage_[11] = 0x9F;
    control_.nlsSettings = codePage_;
  }
  unsigned char codePage_[128];
};

TEST_F(Sosi, BracketsEveryRunOnce) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"", ""},
      {"MOVE A TO B", "MOVE A TO B"},
      {"\x0E\x81\x41\x0F", "\x0E\x81\x41\x0F"},           // already bracketed
      {"X\x0E\x81\x41" "Y", "X\x0E\x81\x41\x0FY"},        // shift-in added
      {"AB\x81\x41\x82\x42", "AB\x0E\x81\x41\x82\x42\x0F"},  // run at the end
      {"\x81\x41" "A\x82\x42", "\x0E\x81\x41\x0F" "A\x0E\x82\x42\x0F"},  // two runs
      {"A\x81", "A\x81"},  // a last lead byte without its second byte
  };
  for (auto& c : cases) EXPECT_EQ(insertSOSI(AString(c.in)).str(), c.out) << AString(c.in).c2x().str();
}

TEST_F(Sosi, NoCodePageMeansNoDoubleByteRuns) {
  control_.nlsSettings = nullptr;
  EXPECT_EQ(insertSOSI(AString("A\x81\x41")).str(), "A\x81\x41");
}
