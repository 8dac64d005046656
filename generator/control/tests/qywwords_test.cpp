// QYWWORDS and its run-dependent points.
#include <gtest/gtest.h>

#include "sections.h"
#include "sink.h"
#include "unitwriter.h"

using testkit::atColumn;
using testkit::dataGroupLines;
using testkit::findLine;
using testkit::GenSink;
using testkit::hasLine;

namespace {

using Lines = std::vector<std::string>;

// Generates QYWWORDS for a chosen target into a sink and checks single rows by their text and
// column. The tests set taskSet or appl_ first and then call words(), which selects the target,
// runs yrbapezw and returns the lines. A declaration and its VALUE often stand on two lines, so
// valueAfter looks up the first and returns the second from column 40 on. Each call of words()
// starts afresh, which lets a test compare several settings in a loop.
class SpecialWords : public UnitWriter {
 protected:
  Lines words(int system) {
    target(system);
    // The sink is set up before the member is opened and read after it is closed, so it holds the
    // complete member. Being local, it keeps no lines of an earlier call.
    GenSink sink;
    gen.openGen("MEMBER", part_Cobol11);
    task_.yrbapezw();
    gen.closeGen();
    return sink.lines();
  }
  // The value line after the declaration that starts with `decl` at `column`.
  static std::string valueAfter(const Lines& l, size_t column, const std::string& decl) {
    // The loop stops one line early because a declaration on the last line has no value line after
    // it.
    for (size_t i = 0; i + 1 < l.size(); ++i)
      if (l[i].starts_with(atColumn(column, decl))) return l[i + 1].size() > 39 ? l[i + 1].substr(39) : l[i + 1];
    // No expected value looks like this, so a missing declaration fails the comparison and shows
    // its name.
    return "<missing " + decl + ">";
  }
};

// Either of the bits 1 and 2 brings the GLOBAL clause, while bit 4 alone does not; 7 has all three
// and gets it.
TEST_F(SpecialWords, GlobalClauseFollowsTheSqlTraceBits) {
  struct Case {
    uint32_t trace;
    const char* first;
  } cases[] = {{0, "01  QYWWORDS."},        {1, "01  QYWWORDS GLOBAL."}, {2, "01  QYWWORDS GLOBAL."},
               {4, "01  QYWWORDS."},        {7, "01  QYWWORDS GLOBAL."}};
  for (const Case& c : cases) {
    taskSet.qywTrace = c.trace;
    const Lines l = words(4);
    EXPECT_EQ(l.at(0), atColumn(8, c.first)) << c.trace;
  }
}

TEST_F(SpecialWords, TargetDependentPoints) {
  // One row for each target: the value of QYWCNVCM, the system name, and whether the redefinition
  // of QYWRT8 is written. Target 9 has no name of its own here and must give UNKNOWN.
  struct Case {
    int target;
    const char* cnvcm;
    const char* sys;
    bool tova;
  } cases[] = {
      {2, "VALUE 1.", "VALUE \"ZORVS\".", false},   {1, "VALUE 0.", "VALUE \"ZORBMP\".", false},
      {4, "VALUE 0.", "VALUE \"KROBATCH\".", false}, {3, "VALUE 0.", "VALUE \"KROTOVA\".", true},
      {5, "VALUE 0.", "VALUE \"QL5TOVA\".", true},  {8, "VALUE 0.", "VALUE \"YULTOVA\".", true},
      {11, "VALUE 0.", "VALUE \"KS700\".", false},  {17, "VALUE 0.", "VALUE \"JWBATCH\".", false},
      {9, "VALUE 0.", "VALUE \"UNKNOWN\".", false},
  };
  for (const Case& c : cases) {
    const Lines l = words(c.target);
    EXPECT_EQ(valueAfter(l, 14, "10  QYWCNVCM"), c.cnvcm) << c.target;
    // The blank at the end keeps longer names that begin with QYWSYS from matching.
    EXPECT_EQ(valueAfter(l, 12, "05  QYWSYS "), c.sys) << c.target;
    EXPECT_EQ(hasLine(l, atColumn(14, "10  QYWRT8-TOVA REDEFINES QYWRT8.")), c.tova) << c.target;
    EXPECT_EQ(hasLine(l, atColumn(16, "15  QYWRT8-RESP2        PIC 9(4).")), c.tova) << c.target;
  }
}

TEST_F(SpecialWords, SegmentationFollowsTheExecutionMode) {
  for (uint8_t mode : {0, 1, 3}) {
    appl_->execMode = mode;
    const Lines l = words(4);
    // Mode 0 gives 0 and the other modes give 1, so mode 3 is not copied as a 3. The condition
    // name has the same digit as the initial value, so it is true from the start.
    const std::string d = mode == 0 ? "0" : "1";
    EXPECT_EQ(valueAfter(l, 14, "10  QYWSEGM"), "VALUE " + d + ".") << int(mode);
    EXPECT_TRUE(hasLine(l, atColumn(16, "88  QYWSEGM-DEFINED     VALUE " + d + "."))) << int(mode);
  }
}

TEST_F(SpecialWords, KeyFeedbackAreaFollowsHquCalls) {
  Lines l = dataGroupLines(words(4), "QYWWORDS");
  // Without such calls the item is a single byte and its line ends the record with a period.
  EXPECT_EQ(l.back(), atColumn(14, "10  QYWDLKYC              PIC X(1)."));
  appl_->hasHQUProcesses = 1;
  l = dataGroupLines(words(4), "QYWWORDS");
  ASSERT_GE(l.size(), 2u);
  // The period moves to the OCCURS line, because the clause continues this declaration. A table
  // with DEPENDING ON has to be the last item of its record, so these two lines are also checked
  // to be the final ones.
  EXPECT_EQ(l[l.size() - 2], atColumn(14, "10  QYWDLKYC              PIC X(1)"));
  EXPECT_EQ(l.back(), atColumn(25, "OCCURS 1 TO 3825 DEPENDING ON QYWDLKYL."));
}

// The loop items of MOVEA and the IN test follow in a record of their own,
// binary, on every target.
TEST_F(SpecialWords, LoopItemsFollowTheRecord) {
  for (int target : {1, 3, 4, 11, 17}) {
    const Lines all = words(target);
    const Lines l = dataGroupLines(all, "QYWLOOP-ITEMS");
    // The heading and three items of two lines each, a declaration and its value, make seven.
    ASSERT_EQ(l.size(), 7u) << target;
    EXPECT_EQ(l[0], atColumn(8, "01  QYWLOOP-ITEMS.")) << target;
    EXPECT_EQ(l[1], atColumn(12, "05  QYWFRO                  PIC S9(4) COMP")) << target;
    EXPECT_EQ(l[3], atColumn(12, "05  QYWFORCT                PIC S9(9) COMP")) << target;
    EXPECT_EQ(l[5], atColumn(12, "05  QYWWORK-INDEX           PIC S9(4) COMP")) << target;
    EXPECT_EQ(l[6], atColumn(40, "VALUE ZEROES.")) << target;
    // Nothing may follow this group in the member.
    EXPECT_EQ(all.back(), l.back()) << target;
  }
}

TEST_F(SpecialWords, FixedRowsAndColumns) {
  const Lines l = words(4);
  EXPECT_EQ(valueAfter(l, 12, "05  QYWWORDS-LL"), "VALUE +334.");
  EXPECT_TRUE(hasLine(l, atColumn(12, "05  QYWWORDS-LL             PIC S9(9) COMP")));
  EXPECT_EQ(valueAfter(l, 12, "05  QYWQYW-ID"), "VALUE \"UQKRHQYW\".");
  // Lines whose text passes column 40 before the stop continue on the next line.
  size_t at = findLine(l, atColumn(14, "10  QYWDLTRM REDEFINES QYWCNVCM "));
  ASSERT_LT(at + 1, l.size());
  EXPECT_EQ(l[at + 1], atColumn(40, "PIC 9(1)."));
  at = findLine(l, atColumn(16, "88  QYWMNO-NOT-LOOKED-UP "));
  ASSERT_LT(at + 1, l.size());
  EXPECT_EQ(l[at + 1], atColumn(40, "VALUE \"N\"."));
  EXPECT_TRUE(hasLine(l, atColumn(15, "88  QYWSYS-ZORVS         VALUE \"ZORVS\".")));
  EXPECT_TRUE(hasLine(l, atColumn(15, "88  QYWSYS-WINNT         VALUE \"WINNT\".")));
  EXPECT_TRUE(hasLine(l, atColumn(47, "-9999 THRU -1.")));
  // Every declaration that carries a PIC or a VALUE has it at column 40, as
  // do the value lines; the few rows the layout words otherwise are named.
  int checked = 0;
  for (const std::string& line : dataGroupLines(l, "QYWWORDS")) {
    // Comment lines, with an asterisk in column 7, and lines too short to hold a declaration are
    // passed over.
    if (line.size() < 8 || line[6] == '*') continue;
    const size_t pic = line.find(" PIC "), value = line.find(" VALUE");
    // npos is the largest value, so the minimum is the word that comes first, or npos when the
    // line has neither.
    const size_t first = std::min(pic, value);
    if (first == std::string::npos) continue;
    if (line.find("QYWSQRET") != std::string::npos || line.find("QYWDLTRM") != std::string::npos) continue;
    // first is the index, from zero, of the blank before the word. A blank at index 38 puts the
    // word at index 39, which is column 40.
    EXPECT_EQ(first + 2, 40u) << line;
    ++checked;
  }
  // Without a lower limit the loop would also pass if the group were empty or its lines were all
  // skipped.
  EXPECT_GT(checked, 100);
}

}  // namespace
