// Print logic of the mapping services program: which destination families
// and dispatcher branches each target and option set gets, the target forms
// of the sequential print file, and the row positioning sections.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "records.h"
#include "sections.h"
#include "sink.h"
#include "support.h"
#include "links.h"
#include "module.h"
#include "taskset.h"

// Generates the COBOL print logic and row positioning for chosen targets and options, then
// compares the emitted text line by line; no COBOL is compiled here. The fixture puts the options
// into shared control and task settings, runs one generator task against a capturing sink and
// hands back the lines. The tests cut these into sections and check names, order, columns and
// wording. Settings stay in force between runs within one test, so whatever run() does not set
// itself must be set before the call that depends on it.
extern ModuleSlot modYRBMPCTP;

namespace {

using Strings = std::vector<std::string>;
using testkit::atColumn;
using testkit::hasLine;
using testkit::sectionLines;

// The cases fill this by position, seq first and plud second, so {true, false} means the
// sequential option alone and {} means neither. Swapping or inserting a member would silently
// change the meaning of the case tables.
struct Options {
  bool seq = false, plud = false;
};

class PrintLogic : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    taskSet.commentFileName = "YRBCME40";
    gen.initialize();
  }
  // The print logic of a print group written for `target`.
  Strings run(int target, Options o = {}, uint8_t variant = 2, bool printMaps = true) {
    // All three switches are written on each call, so options from an earlier run in the same test
    // cannot carry over. cobolType and commentLvl are not touched here: a test that sets them
    // keeps them for its later runs.
    control_.targSys = target;
    control_.genMspSeq = o.seq;
    control_.genMspPlud = o.plud;
    taskSet.uqkSVC = target == 11 ? "WPXRSVCS" : "UQKRSVCS";
    // The program model is asked for at this point, so useOpm() has to come before run(). On
    // target 11 the older model selects QWPXSADR, which the hard close test expects to find in the
    // generated CALL statements.
    taskSet.uqkADR = target == 11 && taskSet.hasCobol700OPM() ? "QWPXSADR" : "UQKASADR";
    taskSet.uqkERR = target == 11 ? "WPXRSERR" : "";
    Task_GenMapGroup task("GRP");
    task.mapGroup = group(printMaps);
    task.mspVariant = variant;
    // The sink is not passed to the task, so it must already exist when the generating call
    // starts, and its lines must be fetched before it goes out of scope.
    testkit::GenSink sink;
    task.genMspPrintLogic();
    return sink.lines();
  }
  // Unlike run(), this leaves the target and option switches alone, so after a run() in the same
  // test the row positioning is generated under that run's settings.
  Strings rows(uint8_t variant, bool printMaps = true) {
    Task_GenMapGroup task("GRP");
    task.mapGroup = group(printMaps);
    task.mspVariant = variant;
    testkit::GenSink sink;
    task.genMspRowPositioning();
    return sink.lines();
  }
  // One group is created on first use and shared by later calls. The flag is rewritten each time,
  // so a call with printMaps false does not affect the next one. A test that repeats the fixture
  // setup must null group_ first, or the group from before the teardown would be used again.
  Tvl_MapGroup* group(bool printMaps) {
    if (!group_) group_ = new Tvl_MapGroup(AString("GRP"));
    group_->flags[2] = printMaps;
    return group_;
  }
  // Nothing hands the new file to the task: the tests count on the generator finding it by the
  // name QYWPRINT. The pointer is returned only so that a caller can set more fields, as the queue
  // case does with usage.
  static Tvl_File* printFile(uint8_t kind) {
    auto* f = new Tvl_File("QYWPRINT");
    f->fileKind = kind;
    return f;
  }
  void useOpm() {
    SymParm::add("COBOL700", "OPM");
    taskSet.opmComputed = 0;
  }
  // The names of the sections written, in order.
  static Strings sections(const Strings& lines) {
    Strings out;
    const std::string tail = " SECTION.";
    // A header starts at index 7, which is column 8, and ends in the nine characters of the tail.
    // "QYWCLOSE-MAP SECTION." at column 8 is 28 characters long, so 28 - 7 - 9 leaves the 12 of
    // the name. The length test comes first because the comparison position and l[7] rely on it,
    // and a blank at index 7 rules out more deeply indented text.
    for (const std::string& l : lines)
      if (l.size() > 7 + tail.size() && l.compare(l.size() - tail.size(), tail.size(), tail) == 0 && l[7] != ' ')
        out.push_back(l.substr(7, l.size() - 7 - tail.size()));
    return out;
  }
  // The program texts of the lines of `section` that begin with `word`.
  static Strings starting(const Strings& section, const std::string& word) {
    Strings out;
    for (const std::string& l : section) {
      const std::string t = testkit::programText(l);
      const size_t first = t.find_first_not_of(' ');
      // The npos test must come first, since compare() throws when its start lies beyond the end,
      // as it would for a blank line. A text shorter than the word simply does not match.
      // Indentation is dropped, so this helper says nothing about columns.
      if (first != std::string::npos && t.compare(first, word.size(), word) == 0) out.push_back(t.substr(first));
    }
    return out;
  }
  Tvl_MapGroup* group_ = nullptr;
};

// The order counts as well as the names, because the lists are compared as whole vectors with the
// sections in the order they were written.
const Strings kSeqSections = {"QYWPRINT-BATCH-SEQ",         "QYWPOSITION-SEQ-FIXED-MAP",  "QYWPOSITION-SEQ-FLOAT-MAP",
                              "QYWPRINT-SEQ-FORM-FEED",     "QYWPRINT-SEQ-SKIP-LINES",    "QYWOPENO-SEQ-QYWPRINT",
                              "QYWCLOSE-SEQ-QYWPRINT-SOFT", "QYWCLOSE-SEQ-QYWPRINT-HARD"};
// The PC form has ten sections against eight: the write section comes before the open section, and
// QYWOPEN-XCB-SEQ ends the list.
const Strings kPcSeqSections = {"QYWPRINT-BATCH-SEQ",         "QYWPOSITION-SEQ-FIXED-MAP",
                                "QYWPOSITION-SEQ-FLOAT-MAP",  "QYWPRINT-SEQ-FORM-FEED",
                                "QYWPRINT-SEQ-SKIP-LINES",    "QYWPRINT-SEQ-WRITE",
                                "QYWOPENO-SEQ-QYWPRINT",      "QYWCLOSE-SEQ-QYWPRINT-SOFT",
                                "QYWCLOSE-SEQ-QYWPRINT-HARD", "QYWOPEN-XCB-SEQ"};
const char* const kDyn = "QYWPRINT-DYNAMIC-SEQ";
const char* const kPlud = "QYWPRINT-BATCH-PLUD";
const char* const kQueue = "QYWPRINT-TS-QUEUE";
const char* const kSpool = "QYWPRINT-HZB-SPOOL";

TEST_F(PrintLogic, TargetSummary) {
  // The two lists are kept apart because one does not follow from the other. On target 5 with both
  // options the PLUD section is written although the dispatcher has no WHEN for it, and on target
  // 8 three batch families are written while the dispatcher still offers only the queue and the
  // spool.
  struct Case {
    const char* what;
    int target;
    Options options;
    Strings whens;     // the WHEN phrases of the print dispatcher
    Strings families;  // the print sections written, in order
  } cases[] = {
      {"online target, no options", 3, {}, {"WHEN QYWMSR-USE-TD-QUEUE", "WHEN QYWMSR-USE-HZB-SPOOL", "WHEN OTHER"},
       {kQueue, kSpool}},
      {"online target, both options", 8, {true, true},
       {"WHEN QYWMSR-USE-TD-QUEUE", "WHEN QYWMSR-USE-HZB-SPOOL", "WHEN OTHER"},
       {"QYWPRINT-BATCH-SEQ", kDyn, kPlud, kQueue, kSpool}},
      {"PC target, no options", 5, {}, {"WHEN QYWMSR-USE-SEQ-FILE", "WHEN OTHER"}, {"QYWPRINT-BATCH-SEQ"}},
      {"PC target, both options", 5, {true, true}, {"WHEN QYWMSR-USE-SEQ-FILE", "WHEN OTHER"},
       {"QYWPRINT-BATCH-SEQ", kPlud}},
      {"midrange, SEQ", 11, {true, false}, {"WHEN QYWMSR-USE-SEQ-FILE", "WHEN OTHER"}, {"QYWPRINT-BATCH-SEQ"}},
      {"midrange, both", 11, {true, true},
       {"WHEN QYWMSR-USE-PLUD-FILE", "WHEN QYWMSR-USE-SEQ-FILE", "WHEN OTHER"}, {"QYWPRINT-BATCH-SEQ", kPlud}},
      {"batch, SEQ", 4, {true, false},
       {"WHEN QYWMSR-USE-DYNAMIC-SEQ", "WHEN QYWMSR-USE-SEQ-FILE", "WHEN OTHER"}, {"QYWPRINT-BATCH-SEQ", kDyn}},
      {"batch, PLUD", 7, {false, true}, {"WHEN QYWMSR-USE-PLUD-FILE", "WHEN OTHER"}, {kPlud}},
      {"batch, both", 17, {true, true},
       {"WHEN QYWMSR-USE-PLUD-FILE", "WHEN QYWMSR-USE-DYNAMIC-SEQ", "WHEN QYWMSR-USE-SEQ-FILE", "WHEN OTHER"},
       {"QYWPRINT-BATCH-SEQ", kDyn, kPlud}},
      {"dialog target, no options: no EVALUATE", 6, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Strings lines = run(c.target, c.options);
    EXPECT_EQ(starting(sectionLines(lines, "QYWPRINT-BATCH"), "WHEN "), c.whens);
    Strings families;
    // Helper sections share the QYWPRINT- prefix and are filtered out by parts of their names. The
    // dispatcher itself needs an exact comparison, since QYWPRINT-BATCH is also the beginning of
    // QYWPRINT-BATCH-SEQ and QYWPRINT-BATCH-PLUD. For target 5 without options, twelve sections
    // shrink to QYWPRINT-BATCH-SEQ alone.
    for (const std::string& s : sections(lines))
      if (s.rfind("QYWPRINT-", 0) == 0 && s.find("FORM-FEED") == std::string::npos &&
          s.find("SKIP-LINES") == std::string::npos && s.find("SEQ-WRITE") == std::string::npos &&
          s != "QYWPRINT-BATCH")
        families.push_back(s);
    EXPECT_EQ(families, c.families);
  }
}

TEST_F(PrintLogic, NothingForTheMessageFormatVariantOrWithoutPrintMaps) {
  EXPECT_TRUE(run(4, {true, true}, 1).empty());
  EXPECT_TRUE(run(4, {true, true}, 3, false).empty());
  // Variant 3 with print maps is the counter-check: it shows that the empty result just above
  // comes from the missing print maps and not from the variant.
  EXPECT_FALSE(run(4, {true, true}, 3).empty());
}

TEST_F(PrintLogic, TraceLinesAroundTheWrite) {
  const std::string path = dir_ + "/print.trc";
  modYRBMPCTP.get().start(AString(path), 1);
  run(4, {true, false});
  run(4, {true, false}, 1);  // the message-format variant writes nothing more
  // The switch is static and would outlive this test. It is turned off before the first assertion,
  // because a failing ASSERT returns at once and would leave tracing on for the tests that follow.
  Module::bShowTrace = 0;
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  const std::string trace = all.str();
  const std::string entering = "Entering Task_GenMapGroup::genMspPrintLogic()";
  const std::string leaving = "Leaving Task_GenMapGroup::genMspPrintLogic()";
  const size_t first = trace.find(entering);
  ASSERT_NE(first, std::string::npos) << trace;
  EXPECT_NE(trace.find(entering, first + 1), std::string::npos) << trace;
  const size_t leave = trace.find(leaving);
  ASSERT_NE(leave, std::string::npos) << trace;
  // Two calls enter but only one leaves: the message-format variant returns early, before the
  // leaving line is written. The search restarts one character after the first hit, so a second
  // leaving line would be found.
  EXPECT_EQ(trace.find(leaving, leave + 1), std::string::npos) << trace;
}

TEST_F(PrintLogic, CloseDispatcherByTarget) {
  struct Case {
    const char* what;
    int target;
    Options options;
    Strings body;  // program texts between the header and the exit paragraph
  } cases[] = {
      {"PC", 5, {true, true}, {"PERFORM QYWCLOSE-SEQ-QYWPRINT-SOFT."}},
      {"midrange", 11, {true, true},
       {"EVALUATE TRUE", "WHEN QYWMSR-USE-PLUD-FILE", "PERFORM QYWCLOSE-PLUD-QYWPRINT-SOFT",
        "WHEN QYWMSR-USE-SEQ-FILE", "PERFORM QYWCLOSE-SEQ-QYWPRINT-SOFT", "END-EVALUATE."}},
      {"batch", 4, {true, false},
       {"EVALUATE TRUE", "WHEN QYWMSR-USE-DYNAMIC-SEQ", "PERFORM QYWCLOSE-DYN-SEQ-QYWPRINT-SF", "WHEN OTHER",
        "PERFORM QYWCLOSE-SEQ-QYWPRINT-SOFT", "END-EVALUATE."}},
      {"online", 3, {},
       {"EVALUATE TRUE", "WHEN QYWMSR-USE-TD-QUEUE", "PERFORM QYWCLOSE-TSQ-QYWPRINT-SOFT",
        "WHEN QYWMSR-USE-HZB-SPOOL", "PERFORM QYWCLOSE-SPOOL-QYWPRINT-SOFT", "END-EVALUATE."}},
      {"dialog target without options: no EVALUATE without WHEN", 6, {}, {"CONTINUE."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Strings section = sectionLines(run(c.target, c.options), "QYWCLOSE-MAP");
    ASSERT_GE(section.size(), 3u);
    Strings body;
    for (size_t i = 1; i + 2 < section.size(); ++i) {
      const std::string t = testkit::programText(section[i]);
      body.push_back(t.substr(t.find_first_not_of(' ')));
    }
    EXPECT_EQ(body, c.body);
  }
  // The PERFORM and CONTINUE stand at column 12.
  EXPECT_TRUE(hasLine(sectionLines(run(6), "QYWCLOSE-MAP"), atColumn(12, "CONTINUE.")));
}

TEST_F(PrintLogic, UnknownDestinationReportsError239) {
  const Strings other = sectionLines(run(4, {true, false}), "QYWPRINT-BATCH");
  const size_t at = testkit::findLine(other, atColumn(16, "MOVE 239 TO QYWRTS-ERROR-NUM"));
  // findLine() returns the number of lines when nothing matches, so this one bound covers both a
  // missing MOVE and a section too short for the three lines compared next.
  ASSERT_LT(at + 4, other.size());
  EXPECT_EQ(Strings(other.begin() + at + 1, other.begin() + at + 4),
            (Strings{atColumn(16, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
                     atColumn(38, "QYWRTS-ERROR-REQUEST-BLOCK"), atColumn(16, "GO TO QYWTERMINATE")}));

  const Strings midrange = sectionLines(run(11, {true, false}), "QYWPRINT-BATCH");
  const size_t call = testkit::findLine(midrange, atColumn(16, "CALL \"WPXRSERR\" USING"));
  // The offsets add up as follows: control block at +1, the content string at +2, seven pairs of
  // item and length at +3 to +16, and the GO TO at +17. Adding an argument moves the GO TO and
  // this bound with it.
  ASSERT_LT(call + 17, midrange.size());
  EXPECT_EQ(midrange[call + 1], atColumn(38, "QYWRTS-CONTROL-BLOCK"));
  EXPECT_EQ(midrange[call + 2], atColumn(27, "BY CONTENT \"C0x04, M0093:2, M0127:2, M0192:3;\""));
  const Strings items = {"QYWAPP-APPL-NAME", "LENGTH OF QYWAPP-APPL-NAME", "QYWRTS-PRC-NAME OF QYWRTS-CBL-EXT",
                         "LENGTH OF QYWRTS-PRC-NAME", "QYWHEB-NAME", "LENGTH OF QYWHEB-NAME", "QYWHEB-GROUP",
                         "LENGTH OF QYWHEB-GROUP", "QYWMGC-PGMNAME", "LENGTH OF QYWMGC-PGMNAME",
                         "QYWMGC-GEN-DATE", "LENGTH OF QYWMGC-GEN-DATE", "QYWMGC-GEN-TIME",
                         "LENGTH OF QYWMGC-GEN-TIME"};
  for (size_t i = 0; i < items.size(); ++i) EXPECT_EQ(midrange[call + 3 + i], atColumn(38, items[i])) << i;
  EXPECT_EQ(midrange[call + 17], atColumn(16, "GO TO QYWTERMINATE"));

  // With no destination to reach, the report stands without an EVALUATE.
  const Strings none = sectionLines(run(6), "QYWPRINT-BATCH");
  EXPECT_FALSE(hasLine(none, atColumn(12, "EVALUATE TRUE")));
  // Without the EVALUATE the whole report moves four columns to the left: statements from 16 to 12
  // and the continued argument from 38 to 34.
  const size_t report = testkit::findLine(none, atColumn(12, "MOVE 239 TO QYWRTS-ERROR-NUM"));
  ASSERT_LT(report + 5, none.size());
  EXPECT_EQ(Strings(none.begin() + report + 1, none.begin() + report + 5),
            (Strings{atColumn(12, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
                     atColumn(34, "QYWRTS-ERROR-REQUEST-BLOCK"), atColumn(12, "GO TO QYWTERMINATE"),
                     atColumn(12, "SET QYWHEB-ALARM-RESET TO TRUE.")}));
}

TEST_F(PrintLogic, ExitParagraphColumns) {
  const Strings lines = run(5, {true, false});
  // These two sections indent their EXIT two columns deeper than those in the second loop. The
  // difference is part of the expected output, so the lists must not be merged.
  for (const char* name : {"QYWPRINT-BATCH-SEQ", "QYWOPEN-XCB-SEQ"}) {
    const Strings s = sectionLines(lines, name);
    ASSERT_FALSE(s.empty()) << name;
    EXPECT_EQ(s.back(), atColumn(14, "EXIT.")) << name;
  }
  for (const char* name : {"QYWPRINT-BATCH", "QYWCLOSE-MAP", "QYWPOSITION-SEQ-FIXED-MAP", "QYWPRINT-SEQ-WRITE",
                           "QYWOPENO-SEQ-QYWPRINT", "QYWCLOSE-SEQ-QYWPRINT-HARD"}) {
    const Strings s = sectionLines(lines, name);
    ASSERT_FALSE(s.empty()) << name;
    EXPECT_EQ(s.back(), atColumn(12, "EXIT.")) << name;
  }
}

TEST_F(PrintLogic, SequentialSectionsByTarget) {
  auto afterDispatchers = [](const Strings& family) {
    Strings all = {"QYWPRINT-BATCH", "QYWCLOSE-MAP"};
    all.insert(all.end(), family.begin(), family.end());
    return all;
  };
  EXPECT_EQ(sections(run(5, {})), afterDispatchers(kPcSeqSections));
  EXPECT_EQ(sections(run(11, {true, false})), afterDispatchers(kSeqSections));
  // For target 7 only the total is checked: two dispatchers, the eight sequential sections and
  // nine more, 19 in all. A renamed section would pass here, while an added or dropped one would
  // not.
  EXPECT_EQ(sections(run(7, {true, false})).size(), 2 + kSeqSections.size() + 9);
}

TEST_F(PrintLogic, AdvancingOnlyForAPlainSequentialFileOnTarget7) {
  // The entries alternate between a WHEN and its WRITE. The comparison below relies on this,
  // expecting column 16 at even positions and column 17 at odd ones, so new entries must be added
  // in pairs.
  const Strings advancing = {"WHEN QYWLINE-BUFFER-ASA = \" \"", "WRITE QYWBUF-QYWPRINT AFTER ADVANCING 1 LINE",
                             "WHEN QYWLINE-BUFFER-ASA = \"0\"", "WRITE QYWBUF-QYWPRINT AFTER ADVANCING 2 LINES",
                             "WHEN QYWLINE-BUFFER-ASA = \"-\"", "WRITE QYWBUF-QYWPRINT AFTER ADVANCING 3 LINES",
                             "WHEN QYWLINE-BUFFER-ASA = \"+\"", "WRITE QYWBUF-QYWPRINT AFTER ADVANCING 0 LINES",
                             "WHEN QYWLINE-BUFFER-ASA = \"1\"", "WRITE QYWBUF-QYWPRINT AFTER ADVANCING PAGE"};
  struct Case {
    const char* what;
    int kind;  // of the file QYWPRINT; 0: none defined
    bool expectAdvancing;
  } cases[] = {{"no print file", 0, false}, {"plain sequential file", 10, true}, {"other file type", 13, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a fresh fixture, otherwise the file QYWPRINT defined for one case would
    // still be there in the next. SetUp() is this class's override and so repeats the generator's
    // initialization as well; the framework's own teardown then ends the last case.
    RunFixture::TearDown();
    SetUp();
    group_ = nullptr;
    if (c.kind) printFile(static_cast<uint8_t>(c.kind));
    const Strings lines = run(7, {true, false});
    const Strings print = sectionLines(lines, "QYWPRINT-BATCH-SEQ");
    const size_t evaluate = testkit::findLine(print, atColumn(14, "EVALUATE TRUE"));
    if (c.expectAdvancing) {
      // Ten texts follow the EVALUATE at +1 to +10 and END-EVALUATE stands at +11, which is the
      // highest index read.
      ASSERT_LT(evaluate + advancing.size() + 1, print.size());
      for (size_t i = 0; i < advancing.size(); ++i)
        EXPECT_EQ(print[evaluate + 1 + i], atColumn(i % 2 ? 17 : 16, advancing[i])) << i;
      EXPECT_EQ(print[evaluate + 1 + advancing.size()], atColumn(14, "END-EVALUATE"));
      EXPECT_FALSE(hasLine(print, atColumn(16, "FROM QYWLINE-BUFFER-WITH-ASA")));
      EXPECT_TRUE(hasLine(sectionLines(lines, "QYWPRINT-SEQ-FORM-FEED"), atColumn(16, "AFTER ADVANCING PAGE")));
      EXPECT_TRUE(hasLine(sectionLines(lines, "QYWPRINT-SEQ-SKIP-LINES"), atColumn(21, "AFTER ADVANCING 3 LINES")));
    } else {
      // An index equal to the size means that the line is absent. In this form the
      // carriage-control character is written as part of the record, so no EVALUATE has to turn it
      // into an ADVANCING phrase.
      EXPECT_EQ(evaluate, print.size());
      EXPECT_TRUE(hasLine(print, atColumn(14, "WRITE QYWBUF-QYWPRINT")));
      EXPECT_TRUE(hasLine(print, atColumn(16, "FROM QYWLINE-BUFFER-WITH-ASA")));
      EXPECT_TRUE(hasLine(sectionLines(lines, "QYWPRINT-SEQ-FORM-FEED"), atColumn(16, "FROM QYWPRINT-SKIP-LINE-ASA")));
    }
  }
}

TEST_F(PrintLogic, PcWriteSectionWritesAtLeastOneByte) {
  const Strings write = sectionLines(run(5), "QYWPRINT-SEQ-WRITE");
  // The length is also used in a reference modification, where COBOL requires at least 1. A length
  // of 0 is therefore raised to 1 and that single byte is blanked, so the record written holds one
  // space.
  const size_t at = testkit::findLine(write, atColumn(12, "IF QYWFILEX-QYWPRINT-LL <= 0"));
  ASSERT_LT(at + 3, write.size());
  EXPECT_EQ(write[at + 1], atColumn(14, "MOVE 1 TO QYWFILEX-QYWPRINT-LL"));
  EXPECT_EQ(write[at + 2], atColumn(14, "MOVE SPACES TO QYWWRIT-BUFFER-DATA(1:QYWFILEX-QYWPRINT-LL)"));
  // Its status check ends on a catastrophic error too, arguments at column 36.
  EXPECT_TRUE(hasLine(write, atColumn(36, "QYWFILEX-QYWPRINT-CONTROL")));
  EXPECT_TRUE(hasLine(write, atColumn(17, "OR QYWRTS-CATASTROPHIC")));
  EXPECT_EQ(write[write.size() - 3], atColumn(12, "END-IF."));
}

TEST_F(PrintLogic, OutlineRoutineByCobolOption) {
  struct Case {
    uint8_t cobolType;
    std::string call;
    // The continued arguments line up under the first one. The CALL starts at column 22 and the
    // text before its argument takes 20 characters with CBL_OR, giving 42, and 22 with the longer
    // UQKCBLOR, giving 44.
    size_t argColumn;
  } cases[] = {{2, "CALL \"CBL_OR\" USING QYWLINE-OUTLINE-DATA", 42},
               {1, "CALL \"UQKCBLOR\" USING QYWLINE-OUTLINE-DATA", 44},
               {0, "CALL \"UQKCBLOR\" USING QYWLINE-OUTLINE-DATA", 44}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    // run() does not set this option, so each case has to assign it before generating; only the
    // value 2 selects CBL_OR.
    control_.cobolType = c.cobolType;
    const Strings print = sectionLines(run(5), "QYWPRINT-BATCH-SEQ");
    const size_t at = testkit::findLine(print, atColumn(22, c.call));
    ASSERT_LT(at + 2, print.size());
    EXPECT_EQ(print[at + 1], atColumn(c.argColumn, "QYWHELD-OUTLINE-DATA"));
    EXPECT_EQ(print[at + 2], atColumn(c.argColumn, "QYWPRINT-OR-LENGTH"));
  }
}

TEST_F(PrintLogic, MidrangeAddressingAndClose) {
  struct Case {
    const char* what;
    bool opm, queueAsFile;
    // The two program models differ in how an address is obtained: a SET from ADDRESS OF, or a
    // CALL that takes the item and the pointer as arguments. The steps around it and their order
    // are the same.
    Strings hardCloseStart;  // program texts of its first lines
  } cases[] = {
      {"new program model", false, false,
       {"SET QYWPRINT-WORK-PTR TO ADDRESS OF QYWFILE-LAST-LINE-PRINTED", "SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED",
        "TO QYWPRINT-WORK-PTR", "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE",
        "SET QYWLINE-PTR TO ADDRESS OF QYWPRINT-ASAONLY-LINE", "SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR",
        "MOVE +1 TO QYWPRINT-SKIP-COUNT", "PERFORM QYWPRINT-SEQ-FORM-FEED", "SET QYWFILE-QYWPRINT-CLOSED TO TRUE"}},
      {"older program model", true, false,
       {"CALL \"QWPXSADR\" USING QYWFILE-LAST-LINE-PRINTED", "QYWPRINT-WORK-PTR",
        "SET ADDRESS OF QYWPRINT-LAST-LINE-PRINTED", "TO QYWPRINT-WORK-PTR", "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE",
        "CALL \"QWPXSADR\" USING QYWPRINT-ASAONLY-LINE", "QYWLINE-PTR",
        "SET ADDRESS OF QYWLINE-BUFFER TO QYWLINE-PTR", "MOVE +1 TO QYWPRINT-SKIP-COUNT",
        "PERFORM QYWPRINT-SEQ-FORM-FEED", "SET QYWFILE-QYWPRINT-CLOSED TO TRUE"}},
      {"queue printed as a sequential file: no closing page eject", false, true,
       {"SET QYWFILE-QYWPRINT-CLOSED TO TRUE", "MOVE \"CLOSE\" TO QYWFILE-QYWPRINT-REQUEST",
        "CLOSE QYWFILE-QYWPRINT", "IF QYWFILE-QYWPRINT-RC = 0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset also has to undo the COBOL700 symbol and the file that an earlier case may have
    // added, as both change the text generated for the midrange target.
    RunFixture::TearDown();
    SetUp();
    group_ = nullptr;
    if (c.opm) useOpm();
    if (c.queueAsFile) printFile(10)->usage[1] = 1;
    const Strings lines = run(11, {true, false});
    const Strings hard = sectionLines(lines, "QYWCLOSE-SEQ-QYWPRINT-HARD");
    ASSERT_GT(hard.size(), c.hardCloseStart.size());
    Strings start;
    // Counting starts at 1 to step over the section header, and the strict size check above keeps
    // the last index inside the section.
    for (size_t i = 1; i <= c.hardCloseStart.size(); ++i) {
      const std::string t = testkit::programText(hard[i]);
      start.push_back(t.substr(t.find_first_not_of(' ')));
    }
    EXPECT_EQ(start, c.hardCloseStart);
    // No shared block on the midrange target: its status names carry no X.
    EXPECT_TRUE(hasLine(lines, atColumn(12, "IF QYWFILE-QYWPRINT-CLOSED")));
    EXPECT_FALSE(hasLine(lines, atColumn(15, "OR QYWFILEX-QYWPRINT-OPEN-ID NOT =")));
    EXPECT_TRUE(hasLine(sectionLines(lines, "QYWOPENO-SEQ-QYWPRINT"), atColumn(12, "END-IF.")));
  }
}

TEST_F(PrintLogic, NameChangeTestOnlyWithTheSequentialOption) {
  const std::string test = atColumn(12, "IF QYWFILEX-QYWPRINT-NAME NOT =");
  // The PC target writes its sequential sections even without the option, so this open section
  // exists and lacks only the comparison of the file name.
  EXPECT_FALSE(hasLine(sectionLines(run(5, {false, false}), "QYWOPENO-SEQ-QYWPRINT"), test));
  EXPECT_TRUE(hasLine(sectionLines(run(5, {true, false}), "QYWOPENO-SEQ-QYWPRINT"), test));
  EXPECT_TRUE(hasLine(sectionLines(run(11, {true, false}), "QYWOPENO-SEQ-QYWPRINT"),
                      atColumn(14, "MOVE ZERO TO QYWFILE-LAST-LINE-PRINTED")));
}

TEST_F(PrintLogic, FormFeedCommentNamesTheFamily) {
  taskSet.commentLvl = 1;  // comment lines kept
  const Strings lines = run(4, {true, false});
  const size_t header = testkit::findLine(lines, atColumn(8, "QYWPRINT-SEQ-FORM-FEED SECTION."));
  ASSERT_GT(header, 2u);
  EXPECT_NE(lines[header - 2].find("SEQUENTIAL"), std::string::npos) << lines[header - 2];
  // Index 6 is column 7, where an asterisk marks a COBOL comment line. The banner's text stands
  // two lines above the section header.
  EXPECT_EQ(lines[header - 2][6], '*');
}

TEST_F(PrintLogic, CommentTextsOfEverySection) {
  taskSet.commentLvl = 1;  // comment lines kept
  Strings all;
  // Elements of a braced list are evaluated from left to right, so rows(2) runs last and under the
  // settings of the target 11 run.
  for (const Strings& part : {run(5, {true, true}), run(4, {true, true}), run(11, {true, false}), rows(2)})
    all.insert(all.end(), part.begin(), part.end());
  size_t comments = 0;
  for (const std::string& l : all) {
    if (l.size() < 7 || l[6] != '*') continue;
    const std::string text = testkit::programText(l);
    // A blank is not a dash, so a line made up of blanks gets past this filter and is then
    // reported by the check below.
    if (text.find_first_not_of('-') == std::string::npos) continue;  // a separator
    ++comments;
    // A number without a text in the library would leave the line blank.
    EXPECT_NE(text.find_first_not_of(' '), std::string::npos) << "a comment line without text";
  }
  // The lower limit keeps the test from passing on nothing: if comment lines were not kept, the
  // loop would find none to check.
  EXPECT_GT(comments, 20u);
}

TEST_F(PrintLogic, RowPositioningSections) {
  const Strings four = {"QYWADJUST-CURRENT-ROW-COUNT", "QYWCOMPUTE-REMAINING-FLOAT", "QYWCALC-SKIP-TO-FLOAT-START",
                        "QYWCALC-SKIP-TO-MAP-START"};
  Strings seven = four;
  seven.insert(seven.end(), {"QYWINCREMENT-LINE-COUNT", "QYWADJ-NEXT-CC-FOR-FORM-FEED", "QYWADJ-CC-FOR-SKIPPED-LINES"});
  // Variant 1 still gets four positioning sections, although its print logic is empty. The three
  // that deal with line counts and carriage control are added for variants 2 and 3.
  EXPECT_EQ(sections(rows(1)), four);
  EXPECT_EQ(sections(rows(2)), seven);
  EXPECT_EQ(sections(rows(3)), seven);
  EXPECT_TRUE(rows(2, false).empty());

  taskSet.commentLvl = 1;  // comment lines kept
  const Strings lines = rows(3);
  // The last section has no banner and no empty line after it.
  const size_t last = testkit::findLine(lines, atColumn(8, "QYWADJ-CC-FOR-SKIPPED-LINES SECTION."));
  ASSERT_LT(last, lines.size());
  EXPECT_EQ(lines[last - 1], "");
  EXPECT_EQ(lines[last - 2], atColumn(12, "EXIT."));
  EXPECT_EQ(lines.back(), atColumn(12, "EXIT."));
  EXPECT_EQ(lines[lines.size() - 2], atColumn(8, "QYWADJ-CC-FOR-SKIPPED-LINES-X."));
  // The other sections open with their banner.
  const size_t first = testkit::findLine(lines, atColumn(8, "QYWADJUST-CURRENT-ROW-COUNT SECTION."));
  ASSERT_GE(first, 3u);
  EXPECT_EQ(lines[first - 3][6], '*');
}

TEST_F(PrintLogic, RowPositioningLines) {
  const Strings lines = rows(2);
  EXPECT_EQ(sectionLines(lines, "QYWCALC-SKIP-TO-FLOAT-START"),
            (Strings{atColumn(8, "QYWCALC-SKIP-TO-FLOAT-START SECTION."), atColumn(12, "COMPUTE QYWPRINT-SKIP-COUNT ="),
                     atColumn(20, "QYWMGC-FLT-AREA-ST-ROW  -"), atColumn(20, "QYWPRINT-LAST-LINE-PRINTED -"),
                     atColumn(20, "1."), atColumn(8, "QYWCALC-SKIP-TO-FLOAT-START-X."), atColumn(12, "EXIT.")}));
  const Strings count = sectionLines(lines, "QYWINCREMENT-LINE-COUNT");
  ASSERT_GE(count.size(), 6u);
  // A page's first line counts before its own advance is added.
  EXPECT_EQ(Strings(count.begin() + 1, count.begin() + 5),
            (Strings{atColumn(14, "IF QYWPRINT-TOP-OF-PAGE"), atColumn(16, "ADD +1 TO QYWPRINT-LAST-LINE-PRINTED"),
                     atColumn(14, "END-IF"), atColumn(14, "EVALUATE TRUE")}));
  EXPECT_EQ(count[count.size() - 3], atColumn(14, "END-EVALUATE."));
  const Strings fold = sectionLines(lines, "QYWADJ-CC-FOR-SKIPPED-LINES");
  // A line marked "+" advances nothing, so it can take over one pending single-spaced skip: it
  // becomes a blank-controlled line, which advances one, and the count of lines still to skip
  // drops by one, for example from 5 to 4. Changing only one of the two would shift the map by a
  // row.
  const Strings expected = {atColumn(14, "WHEN QYWLINE-BUFFER-ASA = \"+\" AND"),
                            atColumn(19, "QYWPRINT-SKIP-LINE-ASA = SPACE"),
                            atColumn(16, "MOVE SPACE TO QYWLINE-BUFFER-ASA"),
                            atColumn(16, "SUBTRACT +1 FROM QYWPRINT-SKIP-COUNT")};
  const size_t at = testkit::findLine(fold, expected[0]);
  ASSERT_LT(at + 4, fold.size());
  EXPECT_EQ(Strings(fold.begin() + at, fold.begin() + at + 4), expected);
  // A pending "-" before a "0" line would make five lines: not folded.
  EXPECT_FALSE(hasLine(fold, atColumn(19, "QYWPRINT-SKIP-LINE-ASA = \"-\"")) &&
               hasLine(fold, atColumn(14, "WHEN QYWLINE-BUFFER-ASA = \"0\" AND")) &&
               fold[testkit::findLine(fold, atColumn(14, "WHEN QYWLINE-BUFFER-ASA = \"0\" AND")) + 1] ==
                   atColumn(19, "QYWPRINT-SKIP-LINE-ASA = \"-\""));
}

}  // namespace
