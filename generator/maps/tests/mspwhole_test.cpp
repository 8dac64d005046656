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
      {"second monitor target", 8, nullptr, "GRP", "", "GRP.CBL"},
      {"monitor target", 3, nullptr, "GRP", "", "GRP.CBL"},
      {"PC target", 5, seq, "GRP", "", "GRP.CBL"},
      {"deck target, message-format variant", 2, nullptr, "GRP", "", "GRP.CBL"},
      {"hierarchical batch, message-format variant", 1, [](ControlData& c) { wyp(c), seq(c); }, "GRP", "", "GRP.CBL"},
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

// The online variant prints through the PLUD file on every target that
// writes it: the destination the PLUD sections set is a PCB's address, and
// the line-count table they look it up in is the program's own.
TEST_F(MspWhole, OnlineProgramsPrintThroughPlud) {
  for (const int target : {3, 5, 6, 8, 11, 16}) {
    for (const bool withSeq : {false, true}) {
      SCOPED_TRACE("target " + std::to_string(target) + (withSeq ? ", sequential and PLUD" : ", PLUD"));
      const GenerationRun run =
          generateGroup(target, [withSeq](ControlData& c) { plud(c), withSeq ? seq(c) : void(); }, "GRP", "");
      auto f = run.files.find("GRP.CBL");
      ASSERT_NE(f, run.files.end()) << run.messages;
      const Lines lines = programLines(run, "GRP.CBL");
      for (const char* section : {"QYWPRINT-BATCH-PLUD SECTION.", "QYWSET-LINECNT-DEST SECTION.",
                                  "QYWADD-LINECNT-DEST SECTION.", "QYWFREE-LINECNT SECTION."})
        EXPECT_TRUE(hasText(lines, section)) << section;
      EXPECT_EQ(addOwed(f->second), f->second) << "something owed was added";
      const CobcResult c = cobcCheck(f->second, target, dir_, "P" + std::to_string(target) + (withSeq ? "S" : ""));
      EXPECT_TRUE(c.passed) << c.output;
    }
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

namespace {

// A print map of a double-byte printer with two mixed fields on row 3 and
// one on row 5.
const char kMixedFields[] =
    ":QYWE 440\n"
    ":MAPG GRPNAME=MIX\n"
    ":AREA SIZE=060 158 STARTPOS=0001 0001\n"
    "           DEVICE=DBPRT\n"
    ":EMAPG.\n"
    ":MAP GRPNAME=MIX MAPNAME=M1 MAPSIZE=20 80 DEVICES=DBPRT\n"
    ":VFIELD ROW=003 COLUMN=002 TYPE=MIX BYTES=00010\n"
    "           NAME=X1\n"
    ":EVFIELD.\n"
    ":VFIELD ROW=003 COLUMN=030 TYPE=MIX BYTES=00012\n"
    "           NAME=X2\n"
    ":EVFIELD.\n"
    ":VFIELD ROW=005 COLUMN=002 TYPE=MIX BYTES=00008\n"
    "           NAME=X3\n"
    ":EVFIELD.\n"
    ":EMAP.\n";

}  // namespace

// The mixed fields of a row are strung into one line: every name the print
// logic moves them through is declared by the program's own map areas.
TEST_F(MspWhole, MixedFieldsOfOneRowAreDeclared) {
  const struct {
    int target;
    Options options;
    const char* file;
  } rows[] = {{4, seq, "MIXP1.CBL"},
              {7, seq, "MIXP1.CBL"},
              {6, nullptr, "MIX.CBL"},
              {1, seq, "MIXP1.CBL"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(std::to_string(r.target) + " " + r.file);
    const GenerationRun run = generateGroup(r.target, r.options, "MIX", kMixedFields);
    const Lines lines = programLines(run, r.file);
    ASSERT_FALSE(lines.empty());
    // The row is strung once, its parts in order, into the row's rest.
    const size_t s = findLine(lines, atColumn(12, "STRING QYW-QYWM-1-3-PART-1 DELIMITED BY HIGH-VALUES"));
    ASSERT_LT(s + 5, lines.size());
    EXPECT_EQ(programText(lines[s + 4]), programText(atColumn(14, "QYW-QYWM-1-3-PART-5 DELIMITED BY HIGH-VALUES")));
    EXPECT_EQ(programText(lines[s + 5]), programText(atColumn(16, "INTO QYW-QYWM-1-3-REST")));
    EXPECT_EQ(addOwed(run.files.at(r.file)), run.files.at(r.file));
    const CobcResult c =
        cobcCheck(run.files.at(r.file), r.target, dir_, "MIX" + std::to_string(r.target) + r.file[3]);
    EXPECT_TRUE(c.passed) << c.output;
  }
}

namespace {

// A group of one print map whose variable is the map message field.
std::string printMapWithMessage() {
  std::string text = kOnePrintMap;
  const std::string end = ":EMAP.\n";
  text.insert(text.rfind(end),
              ":VFIELD ROW=003 COLUMN=001 TYPE=CHA BYTES=00078\n"
              "           NAME=QYWMSG\n"
              ":EVFIELD.\n");
  return text;
}

}  // namespace

// The message section is written for the message-format variant always, for
// the print variants only when a print map shows the map message.
TEST_F(MspWhole, MessageSectionOnlyWhereAMapShowsTheMessage) {
  const std::string withMessage = printMapWithMessage();
  const struct {
    const char* what;
    int target;
    Options options;
    const char* group;
    std::string text;
    const char* file;
    bool section;
  } rows[] = {
      {"print variant, no map message", 4, seq, "GRP", "", "GRPP1.CBL", false},
      {"print variant of the hierarchical batch, no map message", 1, seq, "GRP", "", "GRPP1.CBL", false},
      {"message-format variant", 1, [](ControlData& c) { wyp(c), seq(c); }, "GRP", "", "GRP.CBL", true},
      {"print variant, map message", 4, seq, "ONE", withMessage, "ONEP1.CBL", true},
      {"print maps alone, map message", 6, nullptr, "ONE", withMessage, "ONE.CBL", true},
      {"print maps alone, no map message", 6, nullptr, "ONE", kOnePrintMap, "ONE.CBL", false},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    const GenerationRun run = generateGroup(r.target, r.options, r.group, r.text);
    const Lines lines = programLines(run, r.file);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(hasText(lines, "QYWSET-QYWMSG SECTION."), r.section);
    EXPECT_EQ(hasText(lines, "PERFORM QYWSET-QYWMSG"), r.section);
    const CobcResult c = cobcCheck(run.files.at(r.file), r.target, dir_, "MSG" + std::to_string(r.target) + r.group);
    EXPECT_TRUE(c.passed) << c.output;
  }
}
