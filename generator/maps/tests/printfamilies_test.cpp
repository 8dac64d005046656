// The print destinations that go through the runtime services program (the
// dynamically allocated sequential file, the transaction monitor's queue and
// the spool) and the PLUD file: which targets get them, their sections and
// records as written, and cobc's verdict on them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "links.h"
#include "printharness.h"
#include "records.h"
#include "sections.h"
#include "sink.h"
#include "support.h"
#include "taskset.h"

namespace {

using Strings = std::vector<std::string>;
using testkit::atColumn;
using testkit::sectionLines;

// Runs the generator's print writers for a chosen target and pair of options, captures the lines
// they write and compares those lines with expected text, column by column. A test calls run()
// first, then cuts one section out by name, finds an anchor statement in it with at() and checks
// its neighbours by their distance from that anchor. Adding or dropping one generated line
// therefore shifts the offsets in the tests that pass over it. The settings go through the shared
// taskSet and gen and the fixture's control_, so a test that loops over targets tears the fixture
// down and sets it up again between cases.
class PrintFamilies : public RunFixture {
 protected:
  // The base fixture comes first, then the comment settings, then gen.initialize(). Some tests
  // call this by hand in a loop, so it has to stay repeatable after RunFixture::TearDown().
  void SetUp() override {
    RunFixture::SetUp();
    taskSet.commentFileName = "YRBCME40";
    taskSet.commentLvl = 1;
    gen.initialize();
  }
  // The print logic of a print group of variant 2 written for `target`.
  Strings run(int target, bool seq, bool plud) {
    // The target, both options and the three program names are assigned anew on every call,
    // because they outlive it. That lets one test call run() twice, as DynamicPrintLoopAndExit
    // does with target 4 and then target 3.
    control_.targSys = target;
    control_.genMspSeq = seq;
    control_.genMspPlud = plud;
    // The name chosen here appears in the generated CALL statements. Tests that expect CALL
    // "UQKRSVCS" therefore have to run with a target other than 11.
    taskSet.uqkSVC = target == 11 ? "WPXRSVCS" : "UQKRSVCS";
    taskSet.uqkADR = "UQKASADR";
    taskSet.uqkERR = target == 11 ? "WPXRSERR" : "";
    auto* group = new Tvl_MapGroup(AString("GRP"));
    group->flags[2] = 1;
    Task_GenMapGroup task("GRP");
    task.mapGroup = group;
    task.mspVariant = 2;
    // The sink must exist before the two writers run: neither takes it as an argument, yet lines()
    // returns what both wrote, print logic first and row positioning after it.
    testkit::GenSink sink;
    task.genMspPrintLogic();
    task.genMspRowPositioning();
    return sink.lines();
  }
  // The names of the sections written, in order.
  static Strings sectionNames(const Strings& lines) {
    Strings out;
    const std::string tail = " SECTION.";
    for (const std::string& l : lines) {
      const std::string t = testkit::programText(l);
      // The length test comes first so that t[0] exists and the subtraction cannot wrap below
      // zero. A header starts in the first program column, which rules out indented statements.
      // "QYWPRINT-TS-QUEUE SECTION." has 26 characters, the tail has 9, and the first 17 are kept
      // as the name.
      if (t.size() > tail.size() && t[0] != ' ' && t.compare(t.size() - tail.size(), tail.size(), tail) == 0)
        out.push_back(t.substr(0, t.size() - tail.size()));
    }
    return out;
  }
  // Compares whole names, so a section whose name merely begins with the wanted one does not
  // count.
  static bool has(const Strings& names, const std::string& name) {
    for (const std::string& n : names)
      if (n == name) return true;
    return false;
  }
  // The index of `line` (rendered) in `lines`, or lines.size().
  static size_t at(const Strings& lines, size_t column, const std::string& text, size_t from = 0) {
    // Because a miss yields lines.size(), callers test the result with ASSERT_LT before they index
    // from it, and a test for absence expects equality with size().
    return testkit::findLine(lines, atColumn(column, text), from);
  }
  // The program texts of `lines` from `from` on, `count` of them.
  static Strings texts(const Strings& lines, size_t from, size_t count) {
    Strings out;
    // Stops at the end of the lines, so a section that is too short gives a shorter list and a
    // failed comparison instead of a read past the end.
    for (size_t i = from; i < from + count && i < lines.size(); ++i) out.push_back(testkit::programText(lines[i]));
    return out;
  }
  // Joins the lines for a failure message, so that a missing anchor shows the section that was
  // searched.
  static std::string listing(const Strings& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
  }
};

// Each of these names the first section of its family. The tests use them both as the sign that a
// family was written and as the start of its run of sections.
const char* const kDynamicPrint = "QYWPRINT-DYNAMIC-SEQ";
const char* const kQueuePrint = "QYWPRINT-TS-QUEUE";
const char* const kSpoolPrint = "QYWPRINT-HZB-SPOOL";
const char* const kPludPrint = "QYWPRINT-BATCH-PLUD";

TEST_F(PrintFamilies, WhichTargetsGetWhichFamilies) {
  // The last three flags are the expected result. In these rows the PLUD file follows its option
  // on every target, the queue and spool depend on the target alone (3 and 8), and the dynamic
  // file needs the SEQ option but is still withheld on targets 11 and 5.
  struct Case {
    const char* what;
    int target;
    bool seq, plud;
    bool dynamic, queueAndSpool, pludFile;
  } cases[] = {
      {"batch, SEQ", 4, true, false, true, false, false},
      {"batch, both", 4, true, true, true, false, true},
      {"midrange, SEQ: no dynamic file", 11, true, false, false, false, false},
      {"midrange, both", 11, true, true, false, false, true},
      {"PC, SEQ: its blocks hold no dynamic file", 5, true, false, false, false, false},
      {"online 3, no options", 3, false, false, false, true, false},
      {"online 8, both", 8, true, true, true, true, true},
      {"target 7, PLUD only", 7, false, true, false, false, true},
      {"dialog target, SEQ", 6, true, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Googletest sets a fixture up once per test, so each row tears down the previous state and
    // builds a new one. The pairs stay balanced: the first TearDown answers the framework's SetUp,
    // and the framework's own TearDown answers the last SetUp here.
    RunFixture::TearDown();
    SetUp();
    const Strings names = sectionNames(run(c.target, c.seq, c.plud));
    EXPECT_EQ(has(names, kDynamicPrint), c.dynamic);
    // Checking the hard close as well as the print section covers both ends of the dynamic family,
    // so a family that is cut short does not pass as present.
    EXPECT_EQ(has(names, "QYWCLOSE-DYN-SEQ-QYWPRINT-HD"), c.dynamic);
    EXPECT_EQ(has(names, kQueuePrint), c.queueAndSpool);
    EXPECT_EQ(has(names, kSpoolPrint), c.queueAndSpool);
    EXPECT_EQ(has(names, kPludPrint), c.pludFile);
  }
}

TEST_F(PrintFamilies, SectionsOfEachFamilyInOrder) {
  // Target 8 with both options is the combination that yields all four families in one run.
  const Strings names = sectionNames(run(8, true, true));
  struct Case {
    const char* family;
    Strings sections;
  } cases[] = {
      {"dynamic file",
       {kDynamicPrint, "QYWPOSITION-DYN-SEQ-FXED-MAP", "QYWPOSITION-DYN-SEQ-FLT-MAP", "QYWPRINT-DYN-SEQ-FORM-FEED",
        "QYWPRINT-DYN-SEQ-SKIP-LINES", "QYWOPENO-SEQRS-QYWPRINT", "QYWOPEN-XCB-SEQRS", "QYWCLOSE-DYN-SEQ-QYWPRINT-SF",
        "QYWCLOSE-DYN-SEQ-QYWPRINT-HD"}},
      {"PLUD: the floating map first, no open-XCB",
       {kPludPrint, "QYWPOSITION-PLUD-FLOAT-MAP", "QYWPOSITION-PLUD-FIXED-MAP", "QYWPRINT-PLUD-FORM-FEED",
        "QYWPRINT-PLUD-SKIP-LINES", "QYWOPENO-PLUD-QYWPRINT", "QYWCLOSE-PLUD-QYWPRINT-SOFT",
        "QYWCLOSE-PLUD-QYWPRINT-HARD"}},
      {"queue",
       {kQueuePrint, "QYWPOSITION-TSQ-FIXED-MAP", "QYWPOSITION-TSQ-FLOAT-MAP", "QYWPRINT-TSQ-FORM-FEED",
        "QYWPRINT-TSQ-SKIP-LINES", "QYWOPENO-TSQ-QYWPRINT", "QYWOPEN-XCB-TSQ", "QYWCLOSE-TSQ-QYWPRINT-SOFT",
        "QYWCLOSE-TSQ-QYWPRINT-HARD"}},
      {"spool",
       {kSpoolPrint, "QYWPOSITION-SPOOL-FIXED-MAP", "QYWPOSITION-SPOOL-FLOAT-MAP", "QYWPRINT-SPOOL-FORM-FEED",
        "QYWPRINT-SPOOL-SKIP-LINES", "QYWOPENO-SPOOL-QYWPRINT", "QYWOPEN-XCB-SPOOL", "QYWCLOSE-SPOOL-QYWPRINT-SOFT",
        "QYWCLOSE-SPOOL-QYWPRINT-HARD"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    size_t first = 0;
    while (first < names.size() && names[first] != c.sections.front()) ++first;
    ASSERT_LT(first, names.size());
    // The slice must equal the whole list, so a foreign section in the middle of a family fails
    // just as a missing one does. The end is clamped to names.size(), which keeps the iterator
    // range valid when the family is truncated.
    EXPECT_EQ(Strings(names.begin() + first, names.begin() + std::min(names.size(), first + c.sections.size())),
              c.sections);
  }
  // Families in the order the print logic writes them: dynamic file, PLUD,
  // queue, spool.
  std::vector<size_t> order;
  // The outer loop visits the families in the expected order and appends the positions it finds,
  // so the positions ascend just when the families were written in that order.
  for (const char* print : {kDynamicPrint, kPludPrint, kQueuePrint, kSpoolPrint})
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == print) order.push_back(i);
  // The loop above has already found every family at least once, so a total of four means that
  // each print section was written exactly once.
  ASSERT_EQ(order.size(), 4u);
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
}

TEST_F(PrintFamilies, CommentsOfTheSections) {
  const Strings lines = run(8, true, true);
  struct Case {
    const char* section;
    const char* comment;
  } cases[] = {
      {kDynamicPrint, "Print the map on the dynamic print file"},
      {"QYWOPEN-XCB-SEQRS", "Address the control blocks of the dynamic print file"},
      {"QYWPRINT-DYN-SEQ-FORM-FEED", "Start a new page on the SEQRS print destination"},
      {"QYWOPEN-XCB-TSQ", "Address the control blocks of file QYWPRINT"},
      {"QYWPRINT-TSQ-FORM-FEED", "Start a new page on the QUEUE print destination"},
      {"QYWCLOSE-SPOOL-QYWPRINT-HARD", "Close the spool file"},
      {"QYWPOSITION-PLUD-FLOAT-MAP", "Position a floating map on the PLUD print file"},
      {"QYWPRINT-PLUD-FORM-FEED", "Start a new page on the PLUD print destination"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    // The comment text stands two lines above the header, with one line between them. The header
    // itself is searched at column 8, the first column of the program text.
    const size_t header = at(lines, 8, std::string(c.section) + " SECTION.");
    ASSERT_GE(header, 2u);
    EXPECT_NE(testkit::programText(lines[header - 2]).find(c.comment), std::string::npos) << lines[header - 2];
  }
}

// ---- runtime-request families ------------------------------------------------

TEST_F(PrintFamilies, DynamicPrintLoopAndExit) {
  const Strings s = sectionLines(run(4, true, false), kDynamicPrint);
  // The COMPUTE is the anchor: its three lines are checked together, the CALL is four lines below
  // its start and the record operand seven lines below.
  const size_t compute = at(s, 14, "COMPUTE QYWSEQRSX-QYWPRINT-LL");
  ASSERT_LT(compute, s.size()) << listing(s);
  EXPECT_EQ(texts(s, compute, 3),
            (Strings{"      COMPUTE QYWSEQRSX-QYWPRINT-LL", "            = QYWLINE-BUFFER-LL", "            - 2"}));
  EXPECT_EQ(s[compute + 4], atColumn(14, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"));
  // Operands line up under the first one: CALL "UQKRSVCS" USING and its trailing blank take 22
  // characters, so a CALL at column 14 puts its further operands at column 36.
  EXPECT_EQ(s[compute + 7], atColumn(36, "QYWLINE-BUFFER-WITH-ASA"));
  EXPECT_EQ(s.back(), atColumn(14, "EXIT."));
  // The queue and spool print sections end at column 12.
  const Strings all = run(3, false, false);
  EXPECT_EQ(sectionLines(all, kQueuePrint).back(), atColumn(12, "EXIT."));
  EXPECT_EQ(sectionLines(all, kSpoolPrint).back(), atColumn(12, "EXIT."));
}

TEST_F(PrintFamilies, ReopenTestOfEachPrintSection) {
  const Strings all = run(8, true, false);
  struct Case {
    const char* section;
    // The three families do not compare alike: the dynamic file and the spool reopen when the two
    // open ids differ, while the queue reopens when the first id is greater than the second.
    Strings test;  // rendered lines after the CLOSED test
  } cases[] = {
      {kDynamicPrint, {atColumn(14, "OR QYWSEQRSX-QYWPRINT-OPEN-ID NOT ="), atColumn(17, "QYWSEQRS-QYWPRINT-OPEN-ID")}},
      {kQueuePrint, {atColumn(14, "OR QYWTSQX-QYWPRINT-OPEN-ID > QYWTSQI-QYWPRINT-OPEN-ID")}},
      {kSpoolPrint, {atColumn(14, "OR QYWSPOOLX-QYWPRINT-OPEN-ID NOT ="), atColumn(17, "QYWSPOOLI-QYWPRINT-OPEN-ID")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    const Strings s = sectionLines(all, c.section);
    size_t closed = 0;
    // The CLOSED condition has a different prefix in each family, so the line is found by the
    // common end of the name and not by a full rendered line.
    while (closed < s.size() && testkit::programText(s[closed]).find("-QYWPRINT-CLOSED") == std::string::npos)
      ++closed;
    // With this bound the slice that starts just after the CLOSED line lies wholly inside the
    // section.
    ASSERT_LT(closed + c.test.size(), s.size());
    EXPECT_EQ(Strings(s.begin() + closed + 1, s.begin() + closed + 1 + c.test.size()), c.test);
  }
}

TEST_F(PrintFamilies, FormFeedAndSkipRecords) {
  const Strings all = run(8, true, false);
  struct Case {
    const char* formFeed;
    const char* skipLines;
    // The texts are compared blank for blank: "MOVE +1  TO" has two blanks before TO, while the
    // queue's "MOVE +2 TO" has one.
    Strings feed;  // the form-feed record's statements before the CALL, at column 14
    // Kept apart from the form feed's length because the queue uses +2 there but +1 for a skip
    // record. The same text also serves as the anchor in the skip section.
    const char* skipLength;
    const char* service;
  } cases[] = {
      {"QYWPRINT-DYN-SEQ-FORM-FEED", "QYWPRINT-DYN-SEQ-SKIP-LINES",
       {"MOVE +1  TO QYWSEQRSX-QYWPRINT-LL", "MOVE \"1\" TO QYWPRINT-SKIP-LINE-ASA",
        "MOVE QYWRTS-FILE-WRITE TO QYWRTS-SVCS-NUM"},
       "MOVE +1  TO QYWSEQRSX-QYWPRINT-LL", "QYWRTS-FILE-WRITE"},
      // A queue record carries the control character and one blank data byte.
      {"QYWPRINT-TSQ-FORM-FEED", "QYWPRINT-TSQ-SKIP-LINES",
       {"MOVE +2 TO QYWTSQX-QYWPRINT-LL", "MOVE \"1\" TO QYWPRINT-SKIP-LINE-ASA",
        "MOVE SPACE TO QYWPRINT-SKIP-LINE-DATA", "MOVE QYWRTS-WRITE-QUEUE TO QYWRTS-SVCS-NUM"},
       "MOVE +1  TO QYWTSQX-QYWPRINT-LL", "QYWRTS-WRITE-QUEUE"},
      {"QYWPRINT-SPOOL-FORM-FEED", "QYWPRINT-SPOOL-SKIP-LINES",
       {"MOVE +1  TO QYWSPOOLX-QYWPRINT-LL", "MOVE \"1\" TO QYWPRINT-SKIP-LINE-ASA",
        "MOVE QYWRTS-WRITE-SPOOL-FILE TO QYWRTS-SVCS-NUM"},
       "MOVE +1  TO QYWSPOOLX-QYWPRINT-LL", "QYWRTS-WRITE-SPOOL-FILE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.formFeed);
    const Strings feed = sectionLines(all, c.formFeed);
    // The form-feed record is written in the ELSE branch, so the expected statements are counted
    // from that line.
    const size_t otherwise = at(feed, 12, "ELSE");
    ASSERT_LT(otherwise, feed.size());
    for (size_t i = 0; i < c.feed.size(); ++i) EXPECT_EQ(feed[otherwise + 1 + i], atColumn(14, c.feed[i]));
    // The offset grows with the number of statements. For the queue, with four of them, the record
    // operand is at ELSE + 8, the terminate test at ELSE + 9 and the jump at ELSE + 10; for the
    // other two families each comes one line earlier.
    EXPECT_EQ(feed[otherwise + 1 + c.feed.size() + 3], atColumn(36, "QYWPRINT-SKIP-LINE-ASA"));
    EXPECT_EQ(feed[otherwise + 1 + c.feed.size() + 4], atColumn(14, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE"));
    EXPECT_EQ(feed[otherwise + 1 + c.feed.size() + 5], atColumn(16, "GO TO QYWTERMINATE"));
    // Skip records in the loop (column 18, arguments at 40) and after it
    // (column 16, arguments at 38).
    const Strings skip = sectionLines(all, c.skipLines);
    for (size_t column : {18u, 16u}) {
      // Both places hold the same statement, and the column alone tells the one in the loop from
      // the one after it.
      const size_t length = at(skip, column, c.skipLength);
      ASSERT_LT(length + 5, skip.size()) << column;
      // Here the service number follows the length directly; unlike in the form feed, no MOVE of
      // the control character stands between them.
      EXPECT_EQ(skip[length + 1], atColumn(column, std::string("MOVE ") + c.service + " TO QYWRTS-SVCS-NUM"));
      EXPECT_EQ(skip[length + 5], atColumn(column + 22, "QYWPRINT-SKIP-LINE-ASA"));
    }
  }
}

TEST_F(PrintFamilies, OpenSections) {
  const Strings all = run(3, true, false);
  // The queue opens without a runtime request.
  const Strings queue = sectionLines(all, "QYWOPENO-TSQ-QYWPRINT");
  ASSERT_FALSE(queue.empty());
  for (const std::string& l : queue) EXPECT_EQ(l.find("CALL"), std::string::npos) << l;
  // Copying the open id makes the two ids equal, so the id comparison in the queue's print section
  // no longer asks for a reopen. Two more lines follow this statement, hence the offset of 3 from
  // the end.
  EXPECT_EQ(queue[queue.size() - 3], atColumn(12, "MOVE QYWTSQX-QYWPRINT-OPEN-ID TO QYWTSQI-QYWPRINT-OPEN-ID."));
  EXPECT_TRUE(testkit::hasLine(queue, atColumn(12, "SET QYWTSQI-QYWPRINT-OPEN TO TRUE")));
  struct Case {
    const char* section;
    const char* service;  // moved before the open request
    // Both tails copy the current open id into the field that the print section compares it with.
    // Without that copy the NOT = test would still hold after the open, and the next print would
    // open the file again.
    Strings tail;         // the section's last statements
  } cases[] = {
      {"QYWOPENO-SEQRS-QYWPRINT", "QYWRTS-FILE-OPEN",
       {atColumn(12, "MOVE QYWSEQRSX-QYWPRINT-OPEN-ID"), atColumn(20, "TO QYWSEQRS-QYWPRINT-OPEN-ID.")}},
      {"QYWOPENO-SPOOL-QYWPRINT", "QYWRTS-OPEN-SPOOL-FILE",
       {atColumn(12, "MOVE QYWSPOOL-QYWPRINT-OPEN-STATUS"), atColumn(14, "TO QYWSPOOLI-QYWPRINT-OPEN-STATUS"),
        atColumn(12, "MOVE QYWSPOOLX-QYWPRINT-OPEN-ID TO QYWSPOOLI-QYWPRINT-OPEN-ID"),
        atColumn(12, "MOVE QYWSPOOLX-QYWPRINT-OPEN-ID TO QYWSPOOL-QYWPRINT-OPEN-ID.")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    const Strings s = sectionLines(all, c.section);
    // Leaves room for the tail and the two lines after it, so the iterators below stay in range.
    // For the spool's four statements the slice runs from size - 6 to size - 3.
    ASSERT_GT(s.size(), c.tail.size() + 2);
    EXPECT_LT(at(s, 14, std::string("MOVE ") + c.service + " TO QYWRTS-SVCS-NUM"), s.size()) << listing(s);
    EXPECT_EQ(Strings(s.end() - 2 - c.tail.size(), s.end() - 2), c.tail);
  }
}

TEST_F(PrintFamilies, OpenXcbSections) {
  const Strings all = run(8, true, false);
  const Strings dynamic = sectionLines(all, "QYWOPEN-XCB-SEQRS");
  // A new-destination request readdresses the dynamic file once.
  EXPECT_EQ(texts(dynamic, 1, 5),
            (Strings{"    IF QYWSEQRS-QYWPRINT-FIB-PTR = NULL", "      OR QYWMSR-QYWDESTP-NAME NOT =",
                     "        QYWSEQRSX-QYWPRINT-QYWDEST", "      OR QYWAPP-OPEN-NEW-DESTP = \"Y\"",
                     "      MOVE QYWMSR-QYWDESTP-NAME TO QYWSEQRS-QYWPRINT-QYWDEST"}));
  // Resetting the flag is what limits this to once: the IF above tests it for "Y", and if it
  // stayed set the condition would hold on every later pass.
  EXPECT_EQ(dynamic[dynamic.size() - 4], atColumn(14, "MOVE \"N\" TO QYWAPP-OPEN-NEW-DESTP"));
  EXPECT_LT(at(dynamic, 14, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE"), dynamic.size());
  EXPECT_EQ(dynamic.back(), atColumn(12, "EXIT."));
  struct Case {
    const char* section;
    // The name and the jump are indented differently for the queue and the spool, and so is the
    // EXIT, so each column is given separately.
    size_t nameColumn, jumpColumn, exitColumn;
  } cases[] = {{"QYWOPEN-XCB-TSQ", 16, 16, 12}, {"QYWOPEN-XCB-SPOOL", 17, 17, 14}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    const Strings s = sectionLines(all, c.section);
    ASSERT_GT(s.size(), 8u);
    // Program text begins at column 8, so the column is the number of leading blanks plus 8: eight
    // blanks give 16 for the queue, nine give 17 for the spool.
    EXPECT_EQ(testkit::programText(s[3]).find_first_not_of(' ') + 8, c.nameColumn);
    EXPECT_EQ(texts(s, 4, 3), (Strings{"      SET QYWRTS-NO-ERROR-ROUTINE TO TRUE",
                                       testkit::programText(s[5]), "      MOVE QYWRTS-HANDLE-XCB TO QYWRTS-SVCS-NUM"}));
    const size_t test = at(s, 14, "IF QYWRTS-TERMINATE");
    ASSERT_LT(test + 1, s.size());
    EXPECT_EQ(s[test + 1], atColumn(c.jumpColumn, "GO TO QYWTERMINATE"));
    // The new-destination flag belongs to the dynamic file's section, so the queue and spool
    // sections must not mention it.
    for (const std::string& l : s) EXPECT_EQ(l.find("OPEN-NEW-DESTP"), std::string::npos) << l;
    EXPECT_EQ(s.back(), atColumn(c.exitColumn, "EXIT."));
  }
}

TEST_F(PrintFamilies, HardCloses) {
  const Strings all = run(8, true, false);
  struct Case {
    const char* section;
    const char* instanceClosed;  // or none
    const char* request;         // REQ-CLOSE, or none
    const char* service;
    const char* control;
    // True where the CALL carries one more operand, QYWDUMMY-ARGUMENT, which moves everything
    // after it down by one line.
    bool dummy;
  } cases[] = {
      {"QYWCLOSE-DYN-SEQ-QYWPRINT-HD", nullptr, "SET QYWSEQRSX-QYWPRINT-REQ-CLOSE TO TRUE", "QYWRTS-FILE-CLOSE",
       "QYWSEQRS-QYWPRINT-CONTROL", true},
      // Closing a queue commits it.
      {"QYWCLOSE-TSQ-QYWPRINT-HARD", "SET QYWTSQI-QYWPRINT-CLOSED TO TRUE", "SET QYWTSQX-QYWPRINT-REQ-CLOSE TO TRUE",
       "QYWRTS-COMMIT-QUEUE", "QYWTSQ-QYWPRINT-CONTROL", false},
      {"QYWCLOSE-SPOOL-QYWPRINT-HARD", "SET QYWSPOOLI-QYWPRINT-CLOSED TO TRUE", nullptr, "QYWRTS-CLOSE-SPOOL-FILE",
       "QYWSPOOL-QYWPRINT-CONTROL", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.section);
    const Strings s = sectionLines(all, c.section);
    const size_t move = at(s, 12, std::string("MOVE ") + c.service + " TO QYWRTS-SVCS-NUM");
    ASSERT_LT(move, s.size()) << listing(s);
    // Covers presence and absence in one comparison. With no expected statement the search is for
    // a lone "-", which is not found, so both sides are false.
    EXPECT_EQ(at(s, 12, c.instanceClosed ? c.instanceClosed : "-") < s.size(), c.instanceClosed != nullptr);
    // The close request, where there is one, must stand directly before the service number. The
    // spool has none, so there the preceding line is checked for its absence.
    if (c.request)
      EXPECT_EQ(s[move - 1], atColumn(12, c.request));
    else
      EXPECT_EQ(s[move - 1].find("REQ-CLOSE"), std::string::npos) << s[move - 1];
    // Counts the operand lines below the CALL, which is itself one line after the MOVE. The
    // terminate test is therefore at move + 4 with two operands and at move + 5 with the dummy.
    const size_t args = c.dummy ? 3 : 2;
    ASSERT_LT(move + args + 2, s.size());
    EXPECT_EQ(s[move + 3], atColumn(34, c.control));
    if (c.dummy) { EXPECT_EQ(s[move + 4], atColumn(34, "QYWDUMMY-ARGUMENT")); }
    EXPECT_EQ(s[move + args + 2], atColumn(12, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE"));
    // The section's last statements are the jump and its END-IF, with two lines after them, so
    // nothing else may be generated between the terminate test's end and the exit.
    EXPECT_EQ(s[s.size() - 4], atColumn(14, "GO TO QYWTERMINATE"));
    EXPECT_EQ(s[s.size() - 3], atColumn(12, "END-IF."));
  }
}

// ---- PLUD ------------------------------------------------------------------------

// Every insert into the PLUD file: the database call with two blanks after
// USING, the PCB and the record 22 columns further in, and the runtime's
// judgement with the call's own arguments.
TEST_F(PrintFamilies, PludWritesAndTheirJudgement) {
  const Strings all = run(4, false, true);
  struct Case {
    const char* section;
    // The skip section writes at two depths, in its loop and after it, so it has two rows that
    // differ in the column alone.
    size_t column;
    const char* record;
    int count;  // inserts at that column
  } cases[] = {
      {kPludPrint, 14, "QYWLINE-BUFFER-WITH-LL", 1},
      {"QYWPRINT-PLUD-FORM-FEED", 14, "QYWPRINT-SKIP-LINE-WITH-LL", 1},
      {"QYWPRINT-PLUD-SKIP-LINES", 18, "QYWPRINT-SKIP-LINE-WITH-LL", 1},
      {"QYWPRINT-PLUD-SKIP-LINES", 16, "QYWPRINT-SKIP-LINE-WITH-LL", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.section) + " " + std::to_string(c.column));
    const Strings s = sectionLines(all, c.section);
    // The second blank after USING makes up for a program name one letter shorter than UQKRSVCS:
    // the text before the first operand is again 22 characters, so the operands of both calls
    // share a column.
    const size_t call = at(s, c.column, "CALL \"CBLTHQU\" USING  QYWHQU-ISRT");
    // The layout spans eleven lines: the insert and its two operands, the MOVE, the service CALL
    // and six operands, the last at call + 10.
    ASSERT_LT(call + 10, s.size()) << listing(s);
    const size_t args = c.column + 22;
    EXPECT_EQ(s[call + 1], atColumn(args, "QYWPCB-PLUD"));
    EXPECT_EQ(s[call + 2], atColumn(args, c.record));
    EXPECT_EQ(s[call + 3], atColumn(c.column, "MOVE QYWRTS-PLUD-ERR TO QYWRTS-SVCS-NUM"));
    EXPECT_EQ(s[call + 4], atColumn(c.column, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"));
    // The first three operands are the runtime's blocks. The other three repeat the function, the
    // PCB and the record of the insert just made, in the same order.
    const Strings judged = {atColumn(args, "QYWRTS-REQUEST-BLOCK"), atColumn(args, "QYWPLUDX-QYWPRINT-CONTROL"),
                            atColumn(args, "QYWPLUD-QYWPRINT-CONTROL"), atColumn(args, "QYWHQU-ISRT"),
                            atColumn(args, "QYWPCB-PLUD"),          atColumn(args, c.record)};
    EXPECT_EQ(Strings(s.begin() + call + 5, s.begin() + call + 11), judged);
  }
  // Open and close calls are judged alike; the close's arguments stand at
  // column 34 under a CALL at column 12.
  const Strings close = sectionLines(all, "QYWCLOSE-PLUD-QYWPRINT-HARD");
  const size_t clse = at(close, 12, "CALL \"CBLTHQU\" USING  QYWHQU-CLSE");
  // A close passes no record, so both operand lists are one line shorter than an insert's and the
  // terminate test already stands at clse + 9.
  ASSERT_LT(clse + 9, close.size());
  EXPECT_EQ(close[clse + 1], atColumn(34, "QYWPCB-PLUD"));
  EXPECT_EQ(close[clse + 2], atColumn(12, "MOVE QYWRTS-PLUD-ERR TO QYWRTS-SVCS-NUM"));
  EXPECT_EQ(close[clse + 7], atColumn(34, "QYWHQU-CLSE"));
  EXPECT_EQ(close[clse + 8], atColumn(34, "QYWPCB-PLUD"));
  EXPECT_EQ(close[clse + 9], atColumn(12, "IF QYWRTS-TERMINATE AND QYWMSP-NOT-IN-TERMINATE"));
  const Strings open = sectionLines(all, "QYWOPENO-PLUD-QYWPRINT");
  const size_t opn = at(open, 14, "CALL \"CBLTHQU\" USING  QYWHQU-OPEN");
  ASSERT_LT(opn + 10, open.size());
  // The request name must be set before the call, since the control block that holds it is handed
  // to the runtime's judgement afterwards.
  EXPECT_EQ(open[opn - 1], atColumn(14, "MOVE \"OPENEX\" TO QYWPLUDX-QYWPRINT-REQUEST"));
  EXPECT_EQ(open[opn + 2], atColumn(36, "QYWPLUD-OPEN-OUTA"));
  // The open passes QYWPLUD-OPEN-OUTA where an insert passes its record, so it appears twice, at
  // opn + 2 in the call and at opn + 10 in the judgement.
  EXPECT_EQ(open[opn + 10], atColumn(36, "QYWPLUD-OPEN-OUTA"));
}

TEST_F(PrintFamilies, PludPrintSection) {
  const Strings s = sectionLines(run(4, false, true), kPludPrint);
  // Starts at index 1 to pass over the section header. The order matters: the PCB and line buffer
  // are addressed before the line-count lookup and before the test that decides on a reopen.
  EXPECT_EQ(texts(s, 1, 9),
            (Strings{"    MOVE QYWMSR-DEST-PCB-NUM TO QYWPLUD-QYWPRINT-PCB-NUM",
                     "    SET QYWCURRENT-DEST TO QYWMSR-DEST-PCB", "    SET ADDRESS OF QYWPCB-PLUD TO QYWMSR-DEST-PCB",
                     "    SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR", "    SET QYWRTS-NO-ERROR-ROUTINE TO TRUE",
                     "    PERFORM QYWSET-LINECNT-DEST", "    IF QYWPLUDX-QYWPRINT-CLOSED",
                     "       OR QYWPLUDX-QYWPRINT-OPEN-ID NOT =", "          QYWPLUD-QYWPRINT-OPEN-ID"}));
  // No address service: the counter is the line-count entry's.
  for (const std::string& l : s) EXPECT_EQ(l.find("UQKASADR"), std::string::npos) << l;
  const size_t loop = at(s, 12, "PERFORM WITH TEST BEFORE");
  ASSERT_LT(loop + 4, s.size());
  EXPECT_EQ(s[loop - 1], atColumn(12, "MOVE \"WRITE\" TO QYWPLUDX-QYWPRINT-REQUEST"));
  EXPECT_EQ(s[loop + 1], atColumn(17, "VARYING QYWPRINT-INDEX FROM 1 BY 1"));
  EXPECT_EQ(s[loop + 2], atColumn(19, "UNTIL QYWPRINT-INDEX > QYWLINE-COUNT"));
  // A terminate request from the runtime ends the loop before the remaining lines of the buffer
  // are written.
  EXPECT_EQ(s[loop + 3], atColumn(22, "OR QYWRTS-TERMINATE"));
  EXPECT_EQ(s.back(), atColumn(14, "EXIT."));
}

TEST_F(PrintFamilies, PludAttributeMismatchIsError0128) {
  const Strings s = sectionLines(run(4, false, true), "QYWOPENO-PLUD-QYWPRINT");
  const size_t test = at(s, 12, "IF QYWPLUDX-QYWPRINT-ATTRIBUTES NOT =");
  // Eight lines are compared after the IF, up to test + 8. The error number is matched as text, so
  // its leading zero counts.
  ASSERT_LT(test + 8, s.size()) << listing(s);
  EXPECT_EQ(Strings(s.begin() + test + 1, s.begin() + test + 9),
            (Strings{atColumn(15, "QYWPLUD-QYWPRINT-ATTRIBUTES"), atColumn(14, "MOVE 0128 TO QYWRTS-ERROR-NUM"),
                     atColumn(14, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
                     atColumn(36, "QYWRTS-ERROR-REQUEST-BLOCK"), atColumn(36, "QYWPLUD-QYWPRINT-NAME"),
                     atColumn(14, "IF QYWRTS-TERMINATE"), atColumn(16, "GO TO QYWTERMINATE"), atColumn(14, "END-IF")}));
}

// Every soft close ends the page and closes the destination's line-count
// entry before it looks at the file's own state.
TEST_F(PrintFamilies, PludSoftCloseAlwaysFeedsAndClosesTheEntry) {
  const Strings s = sectionLines(run(4, false, true), "QYWCLOSE-PLUD-QYWPRINT-SOFT");
  const size_t feed = at(s, 12, "PERFORM QYWPRINT-PLUD-FORM-FEED");
  const size_t entry = at(s, 12, "SET QYWLINECNT-CLOSED(QYWLINECNT-CURRENT-INDEX) TO TRUE");
  const size_t state = at(s, 12, "IF NOT QYWPLUD-QYWPRINT-CLOSED");
  // Checking the last of the three anchors is enough: if the feed or the entry were missing, its
  // index would be s.size() and one of the two comparisons below would fail.
  ASSERT_LT(state, s.size()) << listing(s);
  EXPECT_LT(feed, entry);
  EXPECT_EQ(entry + 1, state);
  EXPECT_EQ(s[feed - 1], atColumn(12, "MOVE +1 TO QYWPRINT-SKIP-COUNT"));
  // An index equal to s.size() means not found: the soft close must not set the line buffer's
  // address from the destination PCB.
  EXPECT_EQ(at(s, 12, "SET ADDRESS OF QYWLINE-BUFFER TO QYWMSR-DEST-PCB"), s.size());
  // The hard close is performed at column 18, nested below the state test at column 12, so it
  // depends on the file not being closed already.
  EXPECT_LT(at(s, 18, "PERFORM QYWCLOSE-PLUD-QYWPRINT-HARD"), s.size());
}

// ---- cobc ------------------------------------------------------------------------

// The sections of these families with the shared shapes they perform, as
// cobc checks them; data the other writers declare stands in by its uses.
TEST_F(PrintFamilies, FamilySectionsCompile) {
  // A machine without the compiler reports this test as skipped, while the text comparisons above
  // still run there.
  if (!haveCobc()) GTEST_SKIP() << "cobc is not installed";
  struct Case {
    const char* what;
    int target;
    bool seq, plud;
  } cases[] = {
      {"batch, dynamic file and PLUD", 4, true, true},
      {"online, queue, spool, dynamic file and PLUD", 8, true, true},
      {"online, queue and spool", 3, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunFixture::TearDown();
    SetUp();
    testkit::RunHarness h = printHarness();
    // The driver performs the print and the close as entry points into the generated sections.
    h.driver = {atColumn(12, "PERFORM QYWPRINT-BATCH"), atColumn(12, "PERFORM QYWCLOSE-MAP")};
    h.sections = run(c.target, c.seq, c.plud);
    // Has to follow the assignment of h.sections, since it works on the harness and is meant to
    // complete the sections just placed in it.
    addPerformedSections(h);
    const testkit::CobcRunResult r = testkit::cobcSyntaxWithStandIns(h, dir_, "FAMSYNTX");
    // On failure the message holds the compiler's output and the assembled source, because the
    // program exists only for the duration of this check.
    EXPECT_TRUE(r.compiled) << r.output << "\n" << r.source;
  }
}

}  // namespace
