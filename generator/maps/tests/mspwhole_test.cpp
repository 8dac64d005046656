// Whole mapping services programs of the map groups, generated through the
// entry and checked by cobc against the typed runtime stand-ins: the print
// variants of the batch, hierarchical and midrange targets with their print
// options, and a group of print maps alone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "cobc.h"
#include "mspgroup.h"
#include "support.h"

using namespace mspgroup;

namespace {

// A group of one print map named `map`.
std::string onePrintMapNamed(const std::string& map) {
  std::string text = kOnePrintMap;
  const std::string from = "MAPNAME=R1";
  text.replace(text.find(from), from.size(), "MAPNAME=" + map);
  return text;
}

// A temporary folder for cobc's files, removed at the end of the test.
class CobcDir : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
    char pattern[] = "/tmp/mspwholeXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

struct WholeRow {
  const char* what;
  int target;
  Options options;
  const char* group;  // "GRP" is F6's group
  const char* text;   // the group's exchange text, empty for F6
  const char* file;
};

using MspWhole = CobcDir;

}  // namespace

// The print programs pass cobc with nothing owed added: every section they
// perform and every name they use is their own or a runtime member's.
TEST_F(MspWhole, PrintProgramsPassCobcWithTheRuntimeStandInsOnly) {
  const WholeRow rows[] = {
      {"batch, sequential", 4, seq, "GRP", "", "GRPP1.CBL"},
      {"batch, sequential and PLUD", 4, [](ControlData& c) { seq(c), plud(c); }, "GRP", "", "GRPP1.CBL"},
      {"midrange batch, sequential", 7, seq, "GRP", "", "GRPP1.CBL"},
      {"midrange batch, type-10 print file", 7, [](ControlData& c) { seq(c), printFile(c, 10); }, "GRP", "",
       "GRPP1.CBL"},
      {"hierarchical batch, print variant", 1, seq, "GRP", "", "GRPP1.CBL"},
      {"print maps alone, no options", 6, nullptr, "ONE", kOnePrintMap, "ONE.CBL"},
  };
  for (const WholeRow& r : rows) {
    SCOPED_TRACE(r.what);
    const GenerationRun run = generateGroup(r.target, r.options, r.group, r.text);
    auto f = run.files.find(r.file);
    ASSERT_NE(f, run.files.end()) << run.messages;
    EXPECT_TRUE(isMappingProgram(f->second));
    EXPECT_EQ(addOwed(f->second), f->second) << "something owed was added";
    const CobcResult c = cobcCheck(f->second, r.target, dir_, "W" + std::to_string(r.target) + r.group);
    EXPECT_TRUE(c.passed) << c.output;
  }
}

// A print map is named by the generator, never by its source name: one
// called like the sequential family's sections keeps the program sound.
TEST_F(MspWhole, PrintMapNamedLikeAFamilyIsRenamed) {
  for (const char* name : {"SEQ", "PLUD", "X"}) {
    SCOPED_TRACE(name);
    const GenerationRun run = generateGroup(4, [](ControlData& c) { seq(c), plud(c); }, "ONE", onePrintMapNamed(name));
    const Lines lines = programLines(run, "ONEP1.CBL");
    EXPECT_TRUE(hasText(lines, "QYWPRINT-BATCH-QYWM-1 SECTION.")) << run.messages;
    const CobcResult c = cobcCheck(run.files.at("ONEP1.CBL"), 4, dir_, std::string("N") + name);
    EXPECT_TRUE(c.passed) << c.output;
  }
}
