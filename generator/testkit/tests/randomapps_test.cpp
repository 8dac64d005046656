// The random applications: the draws are deterministic and well formed, the
// feature mask leaves out what it names, and a fixed set of seeds of both
// modes goes through esfgen with the sound outcome.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "randomapps.h"
#include "randomrun.h"

namespace ra = testkit::randomapps;

namespace {

TEST(RandomApps, OneSeedGivesTheSameBytesAndSeedsDiffer) {
  for (uint64_t seed : {1ull, 2ull, 977ull, 0xFFFFFFFFFFFFull}) {
    SCOPED_TRACE(seed);
    const ra::Application a = ra::drawValid(seed, ra::allFeatures()), b = ra::drawValid(seed, ra::allFeatures());
    EXPECT_EQ(a.parts, b.parts);
    EXPECT_EQ(a.control, b.control);
    EXPECT_EQ(a.structure, b.structure);
    const ra::Application m = ra::drawMistake(seed, ra::allFeatures(), ra::allMistakes()),
                          n = ra::drawMistake(seed, ra::allFeatures(), ra::allMistakes());
    EXPECT_EQ(m.parts + m.control + m.structure, n.parts + n.control + n.structure);
    EXPECT_EQ(m.mistakeText, n.mistakeText);
  }
  EXPECT_NE(ra::drawValid(1, ra::allFeatures()).parts, ra::drawValid(2, ra::allFeatures()).parts);
}

// Every record stays within columns 1 to 71, and every application has a
// main function in the structure list.
TEST(RandomApps, RecordsKeepTheirTextWithinColumn71) {
  for (uint64_t seed = 1; seed <= 300; ++seed) {
    for (const ra::Application& a : {ra::drawValid(seed, ra::allFeatures()),
                                      ra::drawMistake(seed, ra::allFeatures(), ra::allMistakes())}) {
      for (const std::string& l : ra::longRecords(a.parts)) ADD_FAILURE() << "seed " << seed << ": " << l;
      for (const std::string& app : a.batchApplications)
        EXPECT_NE(a.structure.find(app + " 1 Function "), std::string::npos) << "seed " << seed << " " << app;
    }
  }
  EXPECT_EQ(ra::longRecords("short\n" + std::string(72, 'X') + "\n" + std::string(71, 'X')),
            std::vector<std::string>{"line 2"});
}

// A feature switched off leaves its parts out of every draw.
TEST(RandomApps, AFeatureSwitchedOffIsNeverDrawn) {
  struct Case {
    uint32_t feature;
    const char* marker;  // what only that feature (and those it needs) writes
  } const cases[] = {
      {ra::kSql, "ORG=SQLROW"},       {ra::kPrintMap, "DEVICE=PRINTER"}, {ra::kOnline, "TYPE=MAIN "},
      {ra::kGroups, ":GROUP"},        {ra::kCalled, "CALLBATCH"},        {ra::kTables, ":TBLE"},
      {ra::kLevel77 | ra::kLevel77Parm, "LEVEL=77"},     {ra::kSerial, "ORG=SERIAL"},       {ra::kIndexed, "ORG=INDEXED"},
      {ra::kRelative, "ORG=RELATIVE"}, {ra::kWhile, "WHILE "},          {ra::kFuncParms, "PARMTYPE="},
      {ra::kErrorRoutines, "ERRRTN="}, {ra::kNumericEdits, "SIGN="},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ra::featureList(c.feature));
    bool seenWith = false;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      EXPECT_EQ(ra::drawValid(seed, ra::allFeatures() & ~c.feature).parts.find(c.marker), std::string::npos)
          << "seed " << seed;
      seenWith = seenWith || ra::drawValid(seed, ra::allFeatures()).parts.find(c.marker) != std::string::npos;
    }
    EXPECT_TRUE(seenWith) << "no seed draws " << c.marker;
  }
}

TEST(RandomApps, MasksAreReadFromNamesAndNumbers) {
  uint32_t m = 0;
  ASSERT_TRUE(ra::parseFeatures("default+GroupCalls-Sql", m));
  EXPECT_EQ(m, (ra::defaultFeatures() | ra::kGroupCalls) & ~ra::kSql);
  ASSERT_TRUE(ra::parseFeatures("none+Serial+While", m));
  EXPECT_EQ(m, ra::kSerial | ra::kWhile);
  ASSERT_TRUE(ra::parseFeatures("0x3", m));
  EXPECT_EQ(m, ra::kSerial | ra::kIndexed);
  ASSERT_TRUE(ra::parseFeatures("all", m));
  EXPECT_EQ(m, ra::allFeatures());
  EXPECT_FALSE(ra::parseFeatures("default+Nothing", m));
  EXPECT_FALSE(ra::parseFeatures("", m));
  EXPECT_FALSE(ra::parseFeatures("12x", m));
  ASSERT_TRUE(ra::parseMistakes("none+MemberName", m));
  EXPECT_EQ(m, ra::kMistakeMemberName);
  EXPECT_EQ(ra::featureList(ra::kSerial | ra::kSql), "Serial+Sql");
  EXPECT_EQ(ra::featureList(0), "none");
}

// A mistake application holds the mistake it names, and the mistake is one
// of those asked for.
TEST(RandomApps, AMistakeIsOneOfThoseAskedForAndNamesItsName) {
  for (uint32_t bit = 1; bit; bit <<= 1) {
    if (ra::mistakeName(bit).empty()) continue;
    SCOPED_TRACE(ra::mistakeName(bit));
    int made = 0;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
      const ra::Application a = ra::drawMistake(seed, ra::allFeatures(), bit);
      if (!a.mistake) continue;
      ++made;
      EXPECT_EQ(a.mistake, bit);
      EXPECT_FALSE(a.mistakeName.empty());
      const ra::Application valid = ra::drawValid(seed, ra::allFeatures());
      EXPECT_NE(a.parts + a.control + a.structure, valid.parts + valid.control + valid.structure);
    }
    EXPECT_GT(made, 0);
  }
}

// The seeds run through the built esfgen, in a folder of the build.
class RandomRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "randomapps-work-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    work_ = std::filesystem::absolute(pattern).string();
  }
  void TearDown() override {
    if (!failed_) std::filesystem::remove_all(work_);
  }
  void runSeeds(ra::Mode mode, uint64_t first, uint64_t count) {
    ra::RunOptions o;
    o.esfgen = ESFGEN_PROGRAM;
    o.workDir = work_;
    o.features = ra::defaultFeatures();
    o.mistakes = ra::defaultMistakes();
    o.timeLimitSeconds = 120;
    for (uint64_t seed = first; seed < first + count; ++seed) {
      const ra::Verdict v = ra::runSeed(seed, mode, o);
      if (v.passed) continue;
      failed_ = true;
      std::string text;
      for (const std::string& f : v.faults) text += "\n  " + f;
      ADD_FAILURE() << "seed " << seed << " failed, kept in " << v.kept << text;
    }
  }
  std::string work_;
  bool failed_ = false;
};

TEST_F(RandomRuns, ValidSeeds1To8) { runSeeds(ra::Mode::Valid, 1, 8); }
TEST_F(RandomRuns, ValidSeeds9To16) { runSeeds(ra::Mode::Valid, 9, 8); }
TEST_F(RandomRuns, ValidSeeds17To24) { runSeeds(ra::Mode::Valid, 17, 8); }
TEST_F(RandomRuns, ValidSeeds25To32) { runSeeds(ra::Mode::Valid, 25, 8); }
TEST_F(RandomRuns, MistakeSeeds1To12) { runSeeds(ra::Mode::Mistakes, 1, 12); }
TEST_F(RandomRuns, MistakeSeeds13To24) { runSeeds(ra::Mode::Mistakes, 13, 12); }

}  // namespace
