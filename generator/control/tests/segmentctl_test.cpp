// The segment-control sections: which are written, the check of program
// transfers that leave the generated programs, and the application run.
#include <gtest/gtest.h>

#include <deque>

#include "links.h"
#include "records.h"
#include "sections.h"
#include "unitwriter.h"

using testkit::atColumn;
using testkit::findLine;
using testkit::hasLine;
using testkit::sectionLines;

namespace {

using Lines = std::vector<std::string>;
// The numbers handed to sections() as the program type; they go to the generator as they stand, so
// changing one changes the kind of program a row tests.
constexpr uint8_t kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3, kWebTrans = 4;

// A test sets flags on appl_, control_ or taskSet, registers links with link(), generates with
// sections() and then cuts one section out of the lines by name. Flags and links stay in force
// between generations within a test, so the order of link() and sections() calls is part of what
// is tested.
class SegmentControl : public UnitWriter {
 protected:
  // Generates the segment-control sections for one target system and program type and returns the
  // written lines. It can be called repeatedly in a test; what differs between two results comes
  // from the arguments and from state changed in between.
  Lines sections(int system, uint8_t type) { return sunkFor(&Task_GenAppl::yrbapctl, system, type); }
  // Registers a transfer from one program to another with the given linkage number. The object
  // made from the node is not kept here; the generator finds it by itself, as the expected WHEN
  // lines show.
  void link(const char* from, int linkage, const std::string& to) {
    names_.push_back(to);
    // The node holds a bare pointer into names_, so the string has to be stored there first and
    // must not move afterwards.
    nodes_.push_back(YrbDxfrLinkNode{from, linkage, names_.back().c_str(), nullptr});
    new DxfrLink(&nodes_.back());
  }
  // Picks section headers by layout: text starting in column 8 (index 7) and ending in "
  // SECTION.". The first seven characters are dropped, so the result can be compared with plain
  // names such as "QYWRUN-PROCESSES SECTION.".
  static std::vector<std::string> headers(const Lines& l) {
    std::vector<std::string> out;
    for (const auto& line : l)
      if (line.size() > 8 && line[7] != ' ' && line.ends_with(" SECTION.")) out.push_back(line.substr(7));
    return out;
  }
  // Both containers are deques because push_back on a deque leaves the existing elements where
  // they are. The 300 links of one test would make a vector reallocate, and the pointers handed
  // out earlier would dangle.
  std::deque<std::string> names_;
  std::deque<YrbDxfrLinkNode> nodes_;
};

// Compares the complete header list, so an extra section or a changed order fails just like a
// missing one.
TEST_F(SegmentControl, SectionsPerTargetAndType) {
  using S = std::vector<std::string>;
  const std::string seg = "QYWAPPLC-SEGMENT-PROCESSING SECTION.", check = "QYWCHECK-FOR-OS-XCTL SECTION.",
                    loop = "QYWPROCESS-TIL-CONV-XFER-CLS SECTION.", perform = "QYWPERFORM-APPLICATION SECTION.",
                    run = "QYWRUN-PROCESSES SECTION.";
  const std::string dxfr = "QYWHANDLE-DXFR SECTION.";
  // For target 4 and a main batch program, the transfer flag puts six sections in front of the
  // usual two. A called program on the same target gets the run section alone. The check and loop
  // sections come independently of each other: target 3 has the check without the loop, target 2
  // with a main program the loop without the check.
  struct Case {
    int target;
    uint8_t type;
    bool dxfr;
    S expected;
  } cases[] = {
      {4, kMainBatch, false, {perform, run}},
      {4, kMainBatch, true, {check, loop, dxfr, "QYWMOVE-DXFR-REC SECTION.", "QYWALLOC-DXFR-SAVE-AREA SECTION.",
                             "QYWFREE-DXFR-SAVE-AREA SECTION.", perform, run}},
      {6, kMainBatch, false, {seg, perform, run}},
      {3, kMainBatch, true, {seg, check, perform, run}},
      {2, kMain, true, {seg, loop, dxfr, "QYWMOVE-DXFR-REC SECTION.", "QYWALLOC-DXFR-SAVE-AREA SECTION.",
                        "QYWFREE-DXFR-SAVE-AREA SECTION.", perform, run}},
      {1, kMainBatch, false, {perform, run}},
      {11, kMain, false, {run}},
      {11, kMain, true, {check, run}},
      {4, kCalled, false, {run}},
      {7, kCalledBatch, true, {check, run}},
      {2, kCalledBatch, true, {run}},
  };
  // The link exists for the rows without the transfer flag too, so the missing check section in
  // those rows for targets 4 and 11 is due to the flag and not to a missing link.
  link("APP1", 6, "OTHER");
  for (const Case& c : cases) {
    appl_->hasDXFRWithNoParms = c.dxfr;
    EXPECT_EQ(headers(sections(c.target, c.type)), c.expected) << c.target << " type " << int(c.type);
  }
}

// Shows how the body grows with program type and storage. Without a working-storage record, the
// main and main batch rows add the WSR-NOT-SAVED line; a main program also resets the saved map;
// the called batch row gets neither line.
TEST_F(SegmentControl, RunProcessesLines) {
  struct Case {
    int target;
    uint8_t type;
    bool wsr;
    Lines expected;
  } cases[] = {
      {4, kMainBatch, false,
       {atColumn(12, "SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE"), atColumn(12, "SET QYWRTS-WSR-NOT-SAVED TO TRUE"),
        atColumn(12, "GO TO QYWBEGIN-PROCESSES.")}},
      {4, kMainBatch, true,
       {atColumn(12, "SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE"), atColumn(12, "GO TO QYWBEGIN-PROCESSES.")}},
      {4, kMain, false,
       {atColumn(12, "SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE"), atColumn(12, "SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE"),
        atColumn(12, "SET QYWRTS-WSR-NOT-SAVED TO TRUE"), atColumn(12, "GO TO QYWBEGIN-PROCESSES.")}},
      {2, kMain, true,
       {atColumn(12, "SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE"), atColumn(12, "IF QYWRTS-IN-CONTEXT-SAVED"),
        atColumn(14, "PERFORM QYWRESTORE-WS"), atColumn(12, "END-IF"),
        atColumn(12, "SET QYWRTS-XFER-MAP-NOT-SAVED TO TRUE"), atColumn(12, "GO TO QYWBEGIN-PROCESSES.")}},
      {7, kCalledBatch, false,
       {atColumn(12, "SET QYWCTL-NOT-IN-QYWTERMINATE TO TRUE"), atColumn(12, "GO TO QYWBEGIN-PROCESSES.")}},
  };
  Tvl_Record* wsr = new Tvl_Record(AString("WSR"));  // the run's model owns it
  for (const Case& c : cases) {
    appl_->workStorRecord = c.wsr ? wsr : nullptr;
    // Target 2 is the row that expects the IF around QYWRESTORE-WS, and it has both a converse and
    // a working-storage record.
    appl_->hasConverse = c.target == 2;
    const Lines run = sectionLines(sections(c.target, c.type), "QYWRUN-PROCESSES");
    // The slice below drops the header and the two closing lines. Three lines are the least for
    // which begin + 1 does not pass end - 2; with exactly three the slice is empty.
    ASSERT_GE(run.size(), 3u);
    EXPECT_EQ(Lines(run.begin() + 1, run.end() - 2), c.expected) << c.target << " type " << int(c.type);
  }
  // After the present last row the pointer is already null; this keeps it so if rows are added or
  // reordered.
  appl_->workStorRecord = nullptr;
}

// One EVALUATE holds at most 256 WHEN phrases; the head lines stand again
// before the next one.
TEST_F(SegmentControl, ManySwitchingLinksSplitTheEvaluate) {
  appl_->hasDXFRWithNoParms = 1;
  for (int i = 0; i < 300; ++i) link("APP1", 6, "T" + std::to_string(i));
  // A link that leaves another program must not add a WHEN to APP1's check, so the total stays at
  // 300 and not 301.
  link("OTHERAPP", 6, "NOTMINE");
  const Lines check = sectionLines(sections(4, kMainBatch), "QYWCHECK-FOR-OS-XCTL");
  std::vector<size_t> evaluates;
  size_t whens = 0;
  std::vector<size_t> perEvaluate;
  for (size_t i = 0; i < check.size(); ++i) {
    // A new counter starts at each EVALUATE. This test has to stand before the WHEN test, which
    // adds to the latest counter.
    if (check[i] == atColumn(12, "EVALUATE TRUE")) {
      evaluates.push_back(i);
      perEvaluate.push_back(0);
    }
    // The prefix includes the 13 leading blanks, so a WHEN nested deeper than column 14 is not
    // counted.
    if (check[i].starts_with(atColumn(14, "WHEN "))) {
      ++whens;
      ++perEvaluate.back();
    }
  }
  // 300 links fill the first EVALUATE with 256 phrases and leave 300 - 256 = 44 for the second.
  EXPECT_EQ(perEvaluate, (std::vector<size_t>{256, 44}));
  EXPECT_EQ(whens, 300u);
  ASSERT_EQ(evaluates.size(), 2u);
  // The first EVALUATE closes without a period, because a period would end the COBOL sentence
  // there. Then come the IF and two more head lines, which puts the END-EVALUATE four lines before
  // the second EVALUATE.
  EXPECT_EQ(check[evaluates[1] - 4], atColumn(12, "END-EVALUATE"));
  EXPECT_EQ(check[evaluates[1] - 3], atColumn(12, "IF QYWRTS-XFER-DXFR-TO-NON-TVL"));
  EXPECT_FALSE(hasLine(check, atColumn(14, "WHEN QYWRTS-DXFR-APPLID = \"NOTMINE\"")));
  // The last END-EVALUATE does carry the period, which ends the sentence together with the scopes
  // still open. It is third from the end because two closing lines of the section follow it.
  EXPECT_EQ(check[check.size() - 3], atColumn(12, "END-EVALUATE."));
}

// Which links count as switching turns on dxfrDefaultNonTvl. When it is false, linkage 6 gets the
// WHEN and the transfer is set to NON-TVL; when it is true, linkages 2 and 5 get theirs in the
// order they were registered, and the transfer is set to TVL.
TEST_F(SegmentControl, SwitchingDependsOnTheDefault) {
  appl_->hasDXFRWithNoParms = 1;
  link("APP1", 2, "TWO");
  link("APP1", 5, "FIVE");
  link("APP1", 6, "SIX");
  struct Case {
    bool nonTvl;
    std::vector<std::string> whens;
    const char* set;
  } cases[] = {{false, {"SIX"}, "SET QYWRTS-XFER-DXFR-TO-NON-TVL TO TRUE"},
               {true, {"TWO", "FIVE"}, "SET QYWRTS-XFER-DXFR-TO-TVL TO TRUE"}};
  for (const Case& c : cases) {
    control_.dxfrDefaultNonTvl = c.nonTvl;
    const Lines check = sectionLines(sections(4, kMainBatch), "QYWCHECK-FOR-OS-XCTL");
    std::vector<std::string> whens;
    // Takes the program name out of each WHEN line. The prefix is 13 blanks plus 27 characters, so
    // the name starts at index 40; the length, size - 41, leaves off the closing quote. A line for
    // SIX has 44 characters and yields 44 - 41 = 3.
    for (const auto& l : check)
      if (l.starts_with(atColumn(14, "WHEN QYWRTS-DXFR-APPLID = \"")))
        whens.push_back(l.substr(40, l.size() - 41));
    EXPECT_EQ(whens, c.whens);
    EXPECT_TRUE(hasLine(check, atColumn(16, c.set)));
  }
}

// A static link is called by name where the loop section walked the table
// (targets 1, 4, 6, 16 and 17); elsewhere the call is dynamic only.
TEST_F(SegmentControl, StaticLinksInTheTransferBody) {
  appl_->hasDXFRWithNoParms = 1;
  link("APP1", 5, "STATIC1");
  const std::string staticCall = atColumn(20, "CALL \"STATIC1\"");
  // The column matters: the same CALL text stands at column 16 where the call is dynamic only, and
  // at column 20 where it sits beside the named calls. The loop below tells the two forms apart by
  // that alone.
  const std::string dynamicCall = atColumn(16, "CALL QYWRTS-SSM-APPL-NAME");
  struct Case {
    int target;
    bool named;
  } cases[] = {{4, true}, {17, true}, {1, true}, {6, true}, {2, false}, {7, false}};
  for (const Case& c : cases) {
    const Lines body = sectionLines(sections(c.target, kMainBatch), "QYWPERFORM-APPLICATION");
    EXPECT_EQ(hasLine(body, staticCall), c.named) << c.target;
    EXPECT_EQ(hasLine(body, dynamicCall), !c.named) << c.target;
    EXPECT_EQ(hasLine(body, atColumn(20, "CALL QYWRTS-SSM-APPL-NAME")), c.named) << c.target;
  }
  // The dynamic call reports a missing program as error 29 and, when asked,
  // cancels it afterwards.
  control_.cancelAfterDxfrCall = 1;
  const Lines body = sectionLines(sections(7, kMainBatch), "QYWPERFORM-APPLICATION");
  const size_t call = findLine(body, dynamicCall);
  // The comparison takes nine lines, call to call + 8, so the last index has to lie inside the
  // section before the iterators are formed.
  ASSERT_LT(call + 8, body.size());
  // The inner END-CALL at column 20 closes the error call made under ON OVERFLOW, the outer one at
  // column 16 the dynamic call itself. Exchanging them would change what the COBOL compiler takes
  // to be nested.
  EXPECT_EQ(Lines(body.begin() + static_cast<long>(call), body.begin() + static_cast<long>(call) + 9),
            (Lines{dynamicCall, atColumn(18, "ON OVERFLOW"), atColumn(21, "MOVE 29 TO QYWRTS-ERROR-NUM"),
                   atColumn(21, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
                   atColumn(43, "QYWRTS-ERROR-REQUEST-BLOCK"), atColumn(43, "QYWRTS-SSM-APPL-NAME"),
                   atColumn(20, "END-CALL"), atColumn(16, "END-CALL"),
                   atColumn(16, "IF QYWRTS-DXFR-APPLID NOT = QYWRTS-SSM-APPL-NAME")}));
  EXPECT_TRUE(hasLine(body, atColumn(14, "MOVE RETURN-CODE TO QYWCTL-RETURN-CODE")));
}

// No transfer flag is set here, so the body performs the run section directly after its header.
// The rows show that the return transaction's set-up does not follow from its ID alone: target 3
// performs it with an empty ID, while the web transaction on target 5 has an ID and does not.
TEST_F(SegmentControl, PlainBodyAndReturnTransaction) {
  struct Case {
    int target;
    uint8_t type;
    const char* returnTrans;
    bool returnCode, setup;
  } cases[] = {{4, kMainBatch, "", true, false}, {4, kMain, "RT", true, true}, {6, kMain, "", true, false},
               {3, kMain, "", false, true},     {5, kWebTrans, "RT", false, false}};
  for (const Case& c : cases) {
    taskSet.returnTransID = c.returnTrans;
    const Lines body = sectionLines(sections(c.target, c.type), "QYWPERFORM-APPLICATION");
    ASSERT_GE(body.size(), 2u);
    EXPECT_EQ(body[1], atColumn(12, "PERFORM QYWRUN-PROCESSES")) << c.target;
    EXPECT_EQ(hasLine(body, atColumn(12, "MOVE QYWRCODE TO QYWCTL-RETURN-CODE")), c.returnCode) << c.target;
    EXPECT_EQ(hasLine(body, atColumn(14, "PERFORM QYWSETUP-RETURN-TRANS")), c.setup) << c.target;
  }
}

// Within a quoted COBOL literal a quote is written twice, so A"B becomes "A""B". Linkage 6 shows
// up in the check section and linkage 5 in the transfer body, so one generation covers the WHEN of
// both and the CALL.
TEST_F(SegmentControl, QuoteInALinkNameIsDoubled) {
  appl_->hasDXFRWithNoParms = 1;
  link("APP1", 6, "A\"B");
  link("APP1", 5, "C\"D");
  const Lines l = sections(4, kMainBatch);
  EXPECT_TRUE(hasLine(sectionLines(l, "QYWCHECK-FOR-OS-XCTL"), atColumn(14, "WHEN QYWRTS-DXFR-APPLID = \"A\"\"B\"")));
  const Lines body = sectionLines(l, "QYWPERFORM-APPLICATION");
  EXPECT_TRUE(hasLine(body, atColumn(18, "WHEN QYWRTS-DXFR-APPLID = \"C\"\"D\"")));
  EXPECT_TRUE(hasLine(body, atColumn(20, "CALL \"C\"\"D\"")));
}

TEST_F(SegmentControl, TransferLoopPerformsTheCheckOnlyWithASwitchingLink) {
  appl_->hasDXFRWithNoParms = 1;
  appl_->hasTerminalMapIO = 1;
  const std::string perform = atColumn(16, "PERFORM QYWCHECK-FOR-OS-XCTL");
  // Counts exact lines, since the loop has to perform the check in two places and a plain search
  // would be content with one.
  auto count = [&](const Lines& l) { return std::count(l.begin(), l.end(), perform); };
  // This generation has to run before link(): it shows the loop while the program has no link at
  // all.
  EXPECT_EQ(count(sectionLines(sections(4, kMainBatch), "QYWPROCESS-TIL-CONV-XFER-CLS")), 0);
  link("APP1", 6, "AWAY");
  const Lines loop = sectionLines(sections(4, kMainBatch), "QYWPROCESS-TIL-CONV-XFER-CLS");
  EXPECT_EQ(count(loop), 2);
  EXPECT_TRUE(hasLine(loop, atColumn(16, "PERFORM QYWINITIALIZE-MAPS")));
  // Target 2 keeps the loop but gets no check section, as the table in SectionsPerTargetAndType
  // shows, so a PERFORM of it would name a section that does not exist.
  EXPECT_EQ(count(sectionLines(sections(2, kMain), "QYWPROCESS-TIL-CONV-XFER-CLS")), 0);
}

}  // namespace
