// The row positioning sections as cobc compiles and runs them: the page
// counter carried over, the skip counts to a fixed or floating map, the lines
// a carriage-control character advances and the folding of skipped lines.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "appl.h"
#include "cobcrun.h"
#include "codegen.h"
#include "sections.h"
#include "sink.h"
#include "support.h"
#include "links.h"
#include "records.h"
#include "taskset.h"
#include "printharness.h"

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
  testkit::RunHarness harness;
  harness.workingStorage = ws;
  harness.driver = driver_;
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

namespace {

// The print logic of each target form, with the row positioning it performs,
// through cobc's syntax check; the data the frame's other writers declare
// stands in, typed by its uses.
class PrintLogicSyntax : public RowPositioningRun {
 protected:
  Strings printLogic(int target, bool seq, bool plud) {
    control_.targSys = target;
    control_.genMspSeq = seq;
    control_.genMspPlud = plud;
    taskSet.uqkSVC = target == 11 ? "WPXRSVCS" : "UQKRSVCS";
    taskSet.uqkADR = "UQKASADR";
    taskSet.uqkERR = target == 11 ? "WPXRSERR" : "";
    auto* group = new Tvl_MapGroup(AString("GRP"));
    group->flags[2] = 1;
    Task_GenMapGroup task("GRP");
    task.mapGroup = group;
    task.mspVariant = 2;
    testkit::GenSink sink;
    task.genMspPrintLogic();
    task.genMspRowPositioning();
    return sink.lines();
  }
};

TEST_F(PrintLogicSyntax, EveryTargetFormCompiles) {
  if (!haveCobc()) GTEST_SKIP() << "cobc is not installed";
  struct Case {
    const char* what;
    int target;
    bool seq, plud;
    uint8_t cobolType;
    int fileKind;  // of the file QYWPRINT; 0: none
    bool opm;
  } cases[] = {
      {"batch with both options", 4, true, true, 0, 0, false},
      {"PC, runtime OR routine", 5, false, false, 1, 0, false},
      {"PC, compiler OR routine", 5, true, false, 2, 0, false},
      {"target 7, plain sequential file", 7, true, false, 0, 10, false},
      {"midrange", 11, true, true, 0, 0, false},
      {"midrange, older program model", 11, true, false, 0, 10, true},
      {"online", 3, true, false, 0, 0, false},
      {"dialog target without options", 6, false, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFixture::TearDown();
    SetUp();
    control_.cobolType = c.cobolType;
    if (c.fileKind) (new Tvl_File("QYWPRINT"))->fileKind = static_cast<uint8_t>(c.fileKind);
    if (c.opm) {
      SymParm::add("COBOL700", "OPM");
      taskSet.opmComputed = 0;
    }
    testkit::RunHarness h = printHarness();
    h.driver = {atColumn(12, "PERFORM QYWPRINT-BATCH"), atColumn(12, "PERFORM QYWCLOSE-MAP")};
    h.sections = printLogic(c.target, c.seq, c.plud);
    addPerformedSections(h);
    const testkit::CobcRunResult r = testkit::cobcSyntaxWithStandIns(h, dir_, "PRTSYNTX");
    EXPECT_TRUE(r.compiled) << r.output << "\n" << r.source;
  }
}

}  // namespace

namespace {

// A fixed map placed on the sequential print file of a batch target, run:
// the skipped lines become skip records whose carriage control advances up to
// three lines each, the rest folds into the next line, and a map that does
// not fit below the current line starts a new page.
class SequentialFileRun : public PrintLogicSyntax {};

TEST_F(SequentialFileRun, FixedMapPositioning) {
  if (!haveCobc()) GTEST_SKIP() << "cobc is not installed";
  const Strings lines = printLogic(4, true, false);
  testkit::RunHarness h;
  const std::string out = dir_ + "/PRINTOUT";
  h.fileControl = {atColumn(12, "SELECT QYWFILE-QYWPRINT ASSIGN TO \"PRINTOUT\""),
                   atColumn(12, "ORGANIZATION IS LINE SEQUENTIAL.")};
  h.fileSection = {atColumn(8, "FD  QYWFILE-QYWPRINT."), atColumn(8, "01  QYWBUF-QYWPRINT PIC X(133).")};
  h.workingStorage = printWorkingStorage();
  for (const char* flag : {"QYWMSR-SET-PAGE", "QYWMSR-NO-SET-PAGE", "QYWLAST-MAP-WAS-FIXED", "QYWRTS-TERMINATE"}) {
    h.workingStorage.push_back(atColumn(8, std::string("01  ") + flag + "-FLAG PIC X VALUE \"N\"."));
    h.workingStorage.push_back(atColumn(12, std::string("88  ") + flag + " VALUE \"Y\"."));
  }
  h.workingStorage.insert(
      h.workingStorage.end(),
      {atColumn(8, "01  QYWMSP-STATE PIC X VALUE \"N\"."), atColumn(12, "88  QYWMSP-NOT-IN-TERMINATE VALUE \"N\"."),
       atColumn(8, "01  QYWPRINT-LAST-LINE-PRINTED PIC S9(4) COMP."),
       atColumn(12, "88  QYWPRINT-TOP-OF-PAGE VALUE 0."), atColumn(12, "88  QYWPRINT-DEV-FULL VALUE 4095."),
       atColumn(8, "01  QYWPRINT-SKIP-LINE-ASA PIC X."), atColumn(8, "01  QYWLINE-BUFFER-ASA PIC X."),
       atColumn(8, "01  QYWFILEX-QYWPRINT-REQUEST PIC X(8)."), atColumn(8, "01  QYWSHOWN PIC -(4)9.")});
  struct Case {
    int startRow, printed;
    const char* nextLine;
    Strings records;  // carriage control of the records written
    int printedAfter;
    const char* nextAfter;
  } cases[] = {
      // At the top of a page just opened the printer stands on line 1, which
      // the first line ("+") would overprint; that line counts as line 1.
      {10, 0, "+", {"-", "-"}, 7, "-"},  // nine lines from line 1: two records of three, three fold into the line
      {3, 0, "+", {}, 1, "0"},           // two lines fold into the line: double-spaced to row 3
      {2, 0, "+", {}, 1, " "},           // one line: the line becomes single-spaced
      {10, 0, " ", {"-", "-", "-"}, 10, " "},  // a single-spaced line there: nine lines skipped after line 1
      {5, 10, " ", {"1", "-"}, 4, " "},       // above the current line: a new page first
      {11, 6, "+", {"-"}, 9, " "},            // four lines: one record of three, the last folds into the line
  };
  Strings expected;
  int n = 0;
  for (const Case& c : cases) {
    const std::string label = "CASE" + std::to_string(++n);
    h.driver.push_back(atColumn(12, "MOVE \"" + label + "\" TO QYWBUF-QYWPRINT"));
    h.driver.push_back(atColumn(12, "WRITE QYWBUF-QYWPRINT"));
    for (const std::string& m :
         {"MOVE " + std::to_string(c.startRow) + " TO QYWMPC-ST-ROW", std::string("MOVE 60 TO QYWMPC-DEV-ROWS"),
          "MOVE " + std::to_string(c.printed) + " TO QYWPRINT-LAST-LINE-PRINTED",
          std::string("MOVE \"") + c.nextLine + "\" TO QYWLINE-BUFFER-ASA", std::string("MOVE \"N\" TO QYWMSR-SET-PAGE-FLAG"),
          std::string("PERFORM QYWPOSITION-SEQ-FIXED-MAP"), std::string("MOVE QYWPRINT-LAST-LINE-PRINTED TO QYWSHOWN"),
          "DISPLAY \"" + label + " \" QYWSHOWN \" [\" QYWLINE-BUFFER-ASA \"]\""})
      h.driver.push_back(atColumn(12, m));
    expected.push_back(shownNumber(label, c.printedAfter) + " [" + c.nextAfter + "]");
  }
  h.driver.insert(h.driver.begin(), atColumn(12, "OPEN OUTPUT QYWFILE-QYWPRINT"));
  h.driver.push_back(atColumn(12, "CLOSE QYWFILE-QYWPRINT"));
  for (const char* name : {"QYWPOSITION-SEQ-FIXED-MAP", "QYWPRINT-SEQ-FORM-FEED", "QYWPRINT-SEQ-SKIP-LINES",
                           "QYWADJUST-CURRENT-ROW-COUNT", "QYWCALC-SKIP-TO-MAP-START", "QYWADJ-NEXT-CC-FOR-FORM-FEED",
                           "QYWADJ-CC-FOR-SKIPPED-LINES"}) {
    const Strings s = testkit::sectionLines(lines, name);
    ASSERT_FALSE(s.empty()) << name;
    h.sections.insert(h.sections.end(), s.begin(), s.end());
  }
  h.sections.push_back(atColumn(8, "QYWTERMINATE SECTION."));
  h.sections.push_back(atColumn(12, "STOP RUN."));
  // The runtime's names the status check passes stand in by their uses.
  const testkit::CobcRunResult syntax = testkit::cobcSyntaxWithStandIns(h, dir_, "SEQRUN");
  ASSERT_TRUE(syntax.compiled) << syntax.output << syntax.source;
  const size_t linkage = syntax.source.find("       LINKAGE SECTION.\n");
  const size_t procedure = syntax.source.find("       PROCEDURE DIVISION.\n");
  ASSERT_NE(linkage, std::string::npos);
  for (const std::string& l : testkit::splitLines(syntax.source.substr(linkage, procedure - linkage)))
    if (l.find("LINKAGE SECTION.") == std::string::npos) h.workingStorage.push_back(l);
  const testkit::CobcRunResult r = testkit::cobcRun(h, dir_, "SEQRUN");
  ASSERT_TRUE(r.compiled) << r.output << r.source;
  ASSERT_TRUE(r.ran) << r.source;
  EXPECT_EQ(r.displayed, expected) << r.source;

  std::ifstream in(out);
  Strings records;
  n = 0;
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("CASE", 0) == 0) {
      records.push_back("|");
      continue;
    }
    records.push_back(l.empty() ? " " : l.substr(0, 1));
  }
  Strings expectedRecords;
  for (const Case& c : cases) {
    expectedRecords.push_back("|");
    expectedRecords.insert(expectedRecords.end(), c.records.begin(), c.records.end());
  }
  EXPECT_EQ(records, expectedRecords);
}

}  // namespace
