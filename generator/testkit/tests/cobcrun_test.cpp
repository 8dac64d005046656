// The run mode of the cobc helper: a harness is compiled, run, and what it
// displays comes back line by line; a harness that does not compile says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "cobcrun.h"
#include "sink.h"

namespace {

using testkit::atColumn;

class CobcRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("cobc --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "cobc is not installed";
    char pattern[] = "/tmp/cobcrunXXXXXX";
    dir_ = mkdtemp(pattern);
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

TEST_F(CobcRun, DisplayedLinesComeBack) {
  const auto r = testkit::cobcRun({atColumn(8, "01  W PIC X(3) VALUE \"AB \".")},
                                  {atColumn(12, "DISPLAY \":\" W \":\""), atColumn(12, "DISPLAY \"2\""),
                                   atColumn(12, "STOP RUN.")},
                                  dir_);
  ASSERT_TRUE(r.compiled) << r.output;
  EXPECT_TRUE(r.ran);
  EXPECT_EQ(r.displayed, (std::vector<std::string>{":AB :", "2"}));
}

TEST_F(CobcRun, AHarnessThatDoesNotCompileSaysSo) {
  const auto r = testkit::cobcRun({}, {atColumn(12, "MOVE NOWHERE TO NOTHING."), atColumn(12, "STOP RUN.")}, dir_);
  EXPECT_FALSE(r.compiled);
  EXPECT_FALSE(r.ran);
  EXPECT_NE(r.output.find("NOWHERE"), std::string::npos) << r.output;
  EXPECT_TRUE(r.displayed.empty());
}

}  // namespace
