// The traceback sections: the dispatch by label count, the push that doubles
// a full table, and when the sections are written at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "sections.h"
#include "sink.h"
#include "support.h"

namespace {

using Strings = std::vector<std::string>;
using testkit::atColumn;

// Runs the generator's traceback step for a given label count, flag and target, and checks the
// COBOL sections it writes. The tests get the lines from run(), cut out one section with
// testkit::sectionLines and, for the dispatch, compare the GO TO operands found by targets() with
// the sequence built by labels(). One GO TO covers up to 255 labels; beyond that the dispatch
// first goes to a set paragraph, which then goes to the label.
class Traceback : public RunFixture {
 protected:
  // The banners' comment texts come from the run's library.
  void SetUp() override {
    RunFixture::SetUp();
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
  }
  // Makes a new application on each call, so one test can run several counts or targets in turn.
  // The two module names set here are the ones SizeErrorReportByTarget looks for in the CALL
  // lines.
  Strings run(uint32_t count, bool required, int target = 3) {
    control_.targSys = target;
    taskSet.commentLvl = 0;
    taskSet.uqkSVC = "UQKRSVCS";
    taskSet.uqkERR = "WPXRSERR";
    auto* a = new Tvl_Appl("APP1");
    a->tracebackEntryCount = count;
    a->requiresTraceBack = required;
    Task_GenAppl task("APP1");
    task.appl = a;
    testkit::GenSink sink;
    task.genTracebackLogic();
    return sink.lines();
  }
  // The label lines of the dispatch, in order: "QYWLABEL-n" and "QYWGOTO-SET-k".
  static Strings targets(const Strings& section, const std::string& prefix) {
    Strings out;
    // Operands start in column 14 and paragraph headings in column 8, so the heading
    // "QYWGOTO-SET-1." is not taken for a target. Dropping 13 characters leaves the bare name.
    for (const std::string& l : section)
      if (l.rfind(atColumn(14, prefix), 0) == 0) out.push_back(l.substr(13));
    return out;
  }
  // Both ends are included; labels(256, 510) gives 255 names.
  static Strings labels(uint32_t first, uint32_t last) {
    Strings out;
    for (uint32_t n = first; n <= last; ++n) out.push_back("QYWLABEL-" + std::to_string(n));
    return out;
  }
};

TEST_F(Traceback, DispatchByCount) {
  struct Case {
    uint32_t count;
    size_t sets;  // 0: one GO TO
  } cases[] = {{1, 0}, {255, 0}, {256, 2}, {510, 2}, {511, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const Strings all = run(c.count, false);
    const Strings s = testkit::sectionLines(all, "QYWTRACEBACK");
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s[1], atColumn(12, "SUBTRACT +1 FROM QYWTRACEBACK-PTR"));
    // Taken over the whole section, the operands must be 1 to count in order, so no label is lost,
    // repeated or moved where one set ends and the next begins.
    EXPECT_EQ(targets(s, "QYWLABEL-"), labels(1, c.count));
    if (c.sets == 0) {
      EXPECT_EQ(s[2], atColumn(12, "GO TO"));
      EXPECT_TRUE(testkit::hasLine(s, atColumn(16, "DEPENDING ON QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR + 1).")));
      EXPECT_FALSE(testkit::hasLine(s, atColumn(12, "DIVIDE QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR + 1) BY 255")));
      continue;
    }
    EXPECT_EQ(s[2], atColumn(12, "DIVIDE QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR + 1) BY 255"));
    Strings sets;
    for (size_t k = 1; k <= c.sets; ++k) sets.push_back("QYWGOTO-SET-" + std::to_string(k));
    EXPECT_EQ(targets(s, "QYWGOTO-SET-"), sets);
    EXPECT_TRUE(testkit::hasLine(s, atColumn(16, "DEPENDING ON QYWGOTO-SET.")));
    // Each set paragraph dispatches its own labels.
    for (size_t k = 1; k <= c.sets; ++k) {
      const size_t at = testkit::findLine(s, atColumn(8, "QYWGOTO-SET-" + std::to_string(k) + "."));
      ASSERT_LT(at, s.size());
      // The search starts at this set's heading because the same DEPENDING line closes the GO TO
      // of every set; from the top it would find the first set's.
      const size_t end = testkit::findLine(s, atColumn(16, "DEPENDING ON QYWGOTO-NUM."), at);
      ASSERT_LT(end, s.size());
      const Strings inSet = targets(Strings(s.begin() + static_cast<long>(at), s.begin() + static_cast<long>(end)),
                                    "QYWLABEL-");
      // Set k starts at 255 * (k - 1) + 1. With 511 labels, set 2 holds 256 to 510 and set 3
      // starts at 511, where the minimum cuts its end from 765 to 511.
      const uint32_t first = 255 * static_cast<uint32_t>(k - 1) + 1;
      EXPECT_EQ(inSet, labels(first, std::min<uint32_t>(c.count, first + 254))) << k;
    }
  }
}

TEST_F(Traceback, WrittenWhenLabelsOrTheFlag) {
  // Either condition is enough by itself: no labels and no flag write nothing, the flag alone
  // writes the five sections, and three labels without the flag write them as well.
  EXPECT_TRUE(run(0, false).empty());
  const Strings flagOnly = run(0, true);
  for (const char* name : {"QYWTRACEBACK", "QYWINIT-TRACEBACK", "QYWINCR-TRACEBACK-PTR", "QYWALLOC-TRACEBACK",
                           "QYWFREE-TRACEBACK"})
    EXPECT_FALSE(testkit::sectionLines(flagOnly, name).empty()) << name;
  // No label can be on the table: the dispatch only pops.
  EXPECT_EQ(testkit::sectionLines(flagOnly, "QYWTRACEBACK"),
            (Strings{atColumn(8, "QYWTRACEBACK SECTION."), atColumn(12, "SUBTRACT +1 FROM QYWTRACEBACK-PTR."),
                     atColumn(8, "QYWTRACEBACK-X."), atColumn(12, "EXIT.")}));
  EXPECT_FALSE(testkit::sectionLines(run(3, false), "QYWFREE-TRACEBACK").empty());
}

TEST_F(Traceback, SizeErrorReportByTarget) {
  // One label is enough to have the sections written. Target 11 reports the error through the
  // uqkERR module with the message text passed by content, target 3 through the uqkSVC module with
  // a request block.
  const Strings eleven = testkit::sectionLines(run(1, false, 11), "QYWINCR-TRACEBACK-PTR");
  EXPECT_TRUE(testkit::hasLine(eleven, atColumn(17, "CALL \"WPXRSERR\" USING")));
  EXPECT_TRUE(testkit::hasLine(eleven, atColumn(39, "QYWRTS-CONTROL-BLOCK")));
  EXPECT_TRUE(testkit::hasLine(eleven, atColumn(28, "BY CONTENT \"C0x00, M0166;\"")));
  const Strings three = testkit::sectionLines(run(1, false, 3), "QYWINCR-TRACEBACK-PTR");
  EXPECT_TRUE(testkit::hasLine(three, atColumn(18, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK")));
  EXPECT_TRUE(testkit::hasLine(three, atColumn(40, "QYWRTS-ERROR-REQUEST-BLOCK")));
  EXPECT_FALSE(testkit::hasLine(three, atColumn(28, "BY CONTENT \"C0x00, M0166;\"")));
  // What does not depend on the target: the error number, and the doubling of the table's length
  // when the push needs more room.
  for (const Strings& s : {eleven, three}) {
    EXPECT_TRUE(testkit::hasLine(s, atColumn(18, "MOVE 0166 TO QYWRTS-ERROR-NUM")));
    EXPECT_TRUE(testkit::hasLine(s, atColumn(14, "COMPUTE QYWRTS-MEM-BYTES = QYWTRACEBACK-TABLE-LL * 2")));
  }
}

}  // namespace
