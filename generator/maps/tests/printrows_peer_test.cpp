// The row positioning sections as cobc compiles and runs them: the page
// counter carried over, the skip counts to a fixed or floating map, the lines
// a carriage-control character advances and the folding of skipped lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl.h"
#include "cobcrun.h"
#include "codegen.h"
#include "sections.h"
#include "sink.h"
#include "support.h"
#include "taskset.h"

namespace {

using Strings = std::vector<std::string>;
using testkit::atColumn;

class RowPositioningRun : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
  }
  Strings sections() {
    auto* group = new Tvl_MapGroup(AString("GRP"));
    group->flags[2] = 1;
    Task_GenMapGroup task("GRP");
    task.mapGroup = group;
    task.mspVariant = 2;
    testkit::GenSink sink;
    task.genMspRowPositioning();
    return sink.lines();
  }
  // One driver step: the MOVEs, the PERFORM, the statements `after` it, then
  // a DISPLAY of `shown` behind the step's label.
  void step(const std::string& label, const Strings& moves, const char* section, const Strings& after,
            const std::string& shown) {
    for (const std::string& m : moves) driver_.push_back(atColumn(12, m));
    driver_.push_back(atColumn(12, std::string("PERFORM ") + section));
    for (const std::string& m : after) driver_.push_back(atColumn(12, m));
    driver_.push_back(atColumn(12, "DISPLAY \"" + label + " \" " + shown));
  }
  // A step that shows a number item.
  void numberStep(const std::string& label, const Strings& moves, const char* section, const std::string& item) {
    step(label, moves, section, {"MOVE " + item + " TO QYWSHOWN"}, "QYWSHOWN");
  }
  static std::string shownNumber(const std::string& label, int value) {
    const std::string v = std::to_string(value);
    return label + " " + std::string(5 - v.size(), ' ') + v;
  }
  Strings driver_;
};

TEST_F(RowPositioningRun, PageCounterSkipCountsAndCarriageControl) {
  if (!haveCobc()) GTEST_SKIP() << "cobc is not installed";
  const Strings ws = {
      atColumn(8, "01  QYWPRINT-LAST-LINE-PRINTED PIC S9(4) COMP."),
      atColumn(12, "88  QYWPRINT-TOP-OF-PAGE VALUE 0."),
      atColumn(12, "88  QYWPRINT-DEV-FULL VALUE 4095."),
      atColumn(8, "01  QYWMPC-DEV-ROWS PIC S9(4) COMP."),
      atColumn(8, "01  QYWMPC-ST-ROW PIC S9(4) COMP."),
      atColumn(8, "01  QYWMGC-FLT-AREA-ST-ROW PIC S9(4) COMP."),
      atColumn(8, "01  QYWMGC-FLT-AREA-DEPTH PIC S9(4) COMP."),
      atColumn(8, "01  QYWFLOAT-AREA-REMAINING PIC S9(4) COMP."),
      atColumn(8, "01  QYWPRINT-SKIP-COUNT PIC S9(4) COMP."),
      atColumn(8, "01  QYWPRINT-SKIP-LINE-ASA PIC X."),
      atColumn(8, "01  QYWLINE-BUFFER-ASA PIC X."),
      atColumn(8, "01  QYWSHOWN PIC -(4)9."),
  };
  struct Count {
    const char* label;
    int rows, counter, expected;
  } counts[] = {{"FULL", 60, 60, 4095}, {"OVER", 60, 62, 2}, {"BELOW", 60, 59, 59}, {"EMPTY", 60, 0, 0}};
  Strings expected;
  for (const Count& c : counts) {
    numberStep(c.label,
               {"MOVE " + std::to_string(c.rows) + " TO QYWMPC-DEV-ROWS",
                "MOVE " + std::to_string(c.counter) + " TO QYWPRINT-LAST-LINE-PRINTED"},
               "QYWADJUST-CURRENT-ROW-COUNT", "QYWPRINT-LAST-LINE-PRINTED");
    expected.push_back(shownNumber(c.label, c.expected));
  }
  // Rows 10 to 29 are the floating area.
  numberStep("REMAIN",
             {"MOVE 10 TO QYWMGC-FLT-AREA-ST-ROW", "MOVE 20 TO QYWMGC-FLT-AREA-DEPTH",
              "MOVE 15 TO QYWPRINT-LAST-LINE-PRINTED"},
             "QYWCOMPUTE-REMAINING-FLOAT", "QYWFLOAT-AREA-REMAINING");
  expected.push_back(shownNumber("REMAIN", 14));
  numberStep("TOFLOAT", {"MOVE 4 TO QYWPRINT-LAST-LINE-PRINTED"}, "QYWCALC-SKIP-TO-FLOAT-START",
             "QYWPRINT-SKIP-COUNT");
  expected.push_back(shownNumber("TOFLOAT", 5));
  numberStep("TOMAP", {"MOVE 5 TO QYWMPC-ST-ROW", "MOVE 0 TO QYWPRINT-LAST-LINE-PRINTED"},
             "QYWCALC-SKIP-TO-MAP-START", "QYWPRINT-SKIP-COUNT");
  expected.push_back(shownNumber("TOMAP", 4));
  // A full page gives every following map a negative skip count.
  numberStep("FULLMAP", {"MOVE 4095 TO QYWPRINT-LAST-LINE-PRINTED"}, "QYWCALC-SKIP-TO-MAP-START",
             "QYWPRINT-SKIP-COUNT");
  expected.push_back(shownNumber("FULLMAP", 5 - 4095 - 1));

  struct Advance {
    const char* asa;
    int lines;
  } advances[] = {{" ", 1}, {"0", 2}, {"-", 3}, {"+", 0}, {"1", 0}};
  for (const Advance& a : advances) {
    const std::string label = std::string("ADV") + (a.asa[0] == ' ' ? "B" : a.asa);
    numberStep(label,
               {"MOVE 10 TO QYWPRINT-LAST-LINE-PRINTED", std::string("MOVE \"") + a.asa + "\" TO QYWLINE-BUFFER-ASA"},
               "QYWINCREMENT-LINE-COUNT", "QYWPRINT-LAST-LINE-PRINTED");
    expected.push_back(shownNumber(label, 10 + a.lines));
  }

  struct Next {
    const char* asa;
    const char* becomes;
  } nexts[] = {{" ", "+"}, {"0", " "}, {"-", "0"}, {"1", "+"}, {"+", "+"}};
  for (const Next& n : nexts) {
    const std::string label = std::string("FF") + (n.asa[0] == ' ' ? "B" : n.asa);
    step(label, {std::string("MOVE \"") + n.asa + "\" TO QYWLINE-BUFFER-ASA"}, "QYWADJ-NEXT-CC-FOR-FORM-FEED", {},
         "\"[\" QYWLINE-BUFFER-ASA \"]\"");
    expected.push_back(label + " [" + n.becomes + "]");
  }

  struct Fold {
    const char* line;
    const char* pending;
    const char* becomes;
    int skipCount;  // from 5
  } folds[] = {{"0", " ", "-", 4}, {" ", " ", "0", 4}, {" ", "0", "-", 3}, {"+", " ", " ", 4},
               {"+", "0", "0", 3}, {"+", "-", "-", 2}, {"0", "-", "0", 5}, {"-", " ", "-", 5}};
  int i = 0;
  for (const Fold& f : folds) {
    const std::string label = "FOLD" + std::to_string(++i);
    step(label,
         {"MOVE 5 TO QYWPRINT-SKIP-COUNT", std::string("MOVE \"") + f.line + "\" TO QYWLINE-BUFFER-ASA",
          std::string("MOVE \"") + f.pending + "\" TO QYWPRINT-SKIP-LINE-ASA"},
         "QYWADJ-CC-FOR-SKIPPED-LINES", {"MOVE QYWPRINT-SKIP-COUNT TO QYWSHOWN"},
         "\"[\" QYWLINE-BUFFER-ASA \"]\" QYWSHOWN");
    expected.push_back(label + " [" + f.becomes + "]" + std::string(4, ' ') + std::to_string(f.skipCount));
  }

  const Strings all = sections();
  testkit::RunHarness harness{ws, driver_, {}};
  for (const char* name : {"QYWADJUST-CURRENT-ROW-COUNT", "QYWCOMPUTE-REMAINING-FLOAT", "QYWCALC-SKIP-TO-FLOAT-START",
                           "QYWCALC-SKIP-TO-MAP-START", "QYWINCREMENT-LINE-COUNT", "QYWADJ-NEXT-CC-FOR-FORM-FEED",
                           "QYWADJ-CC-FOR-SKIPPED-LINES"}) {
    const Strings s = testkit::sectionLines(all, name);
    ASSERT_FALSE(s.empty()) << name;
    harness.sections.insert(harness.sections.end(), s.begin(), s.end());
  }
  const testkit::CobcRunResult r = testkit::cobcRun(harness, dir_, "ROWSRUN");
  ASSERT_TRUE(r.compiled) << r.output << "\n" << r.source;
  ASSERT_TRUE(r.ran) << r.source;
  EXPECT_EQ(r.displayed, expected) << r.source;
}

}  // namespace
