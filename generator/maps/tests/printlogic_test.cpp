// Print logic of the mapping services program: which destination families
// and dispatcher branches each target and option set gets, the target forms
// of the sequential print file, and the row positioning sections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "records.h"
#include "sections.h"
#include "sink.h"
#include "support.h"
#include "links.h"
#include "taskset.h"

namespace {

using Strings = std::vector<std::string>;
using testkit::atColumn;
using testkit::hasLine;
using testkit::sectionLines;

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
    control_.targSys = target;
    control_.genMspSeq = o.seq;
    control_.genMspPlud = o.plud;
    taskSet.uqkSVC = target == 11 ? "WPXRSVCS" : "UQKRSVCS";
    taskSet.uqkADR = target == 11 && taskSet.hasCobol700OPM() ? "QWPXSADR" : "UQKASADR";
    taskSet.uqkERR = target == 11 ? "WPXRSERR" : "";
    Task_GenMapGroup task("GRP");
    task.mapGroup = group(printMaps);
    task.mspVariant = variant;
    testkit::GenSink sink;
    task.genMspPrintLogic();
    return sink.lines();
  }
  Strings rows(uint8_t variant, bool printMaps = true) {
    Task_GenMapGroup task("GRP");
    task.mapGroup = group(printMaps);
    task.mspVariant = variant;
    testkit::GenSink sink;
    task.genMspRowPositioning();
    return sink.lines();
  }
  Tvl_MapGroup* group(bool printMaps) {
    if (!group_) group_ = new Tvl_MapGroup(AString("GRP"));
    group_->flags[2] = printMaps;
    return group_;
  }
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
      if (first != std::string::npos && t.compare(first, word.size(), word) == 0) out.push_back(t.substr(first));
    }
    return out;
  }
  Tvl_MapGroup* group_ = nullptr;
};

const Strings kSeqSections = {"QYWPRINT-BATCH-SEQ",         "QYWPOSITION-SEQ-FIXED-MAP",  "QYWPOSITION-SEQ-FLOAT-MAP",
                              "QYWPRINT-SEQ-FORM-FEED",     "QYWPRINT-SEQ-SKIP-LINES",    "QYWOPENO-SEQ-QYWPRINT",
                              "QYWCLOSE-SEQ-QYWPRINT-SOFT", "QYWCLOSE-SEQ-QYWPRINT-HARD"};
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
       {"QYWPRINT-BATCH-SEQ", kDyn, kPlud}},
      {"midrange, SEQ", 11, {true, false}, {"WHEN QYWMSR-USE-SEQ-FILE", "WHEN OTHER"}, {"QYWPRINT-BATCH-SEQ"}},
      {"midrange, both", 11, {true, true},
       {"WHEN QYWMSR-USE-PLUD-FILE", "WHEN QYWMSR-USE-SEQ-FILE", "WHEN OTHER"}, {"QYWPRINT-BATCH-SEQ", kPlud}},
      {"batch, SEQ", 4, {true, false},
       {"WHEN QYWMSR-USE-DYNAMIC-SEQ", "WHEN QYWMSR-USE-SEQ-FILE", "WHEN OTHER"}, {"QYWPRINT-BATCH-SEQ", kDyn}},
      {"batch, PLUD", 7, {false, true}, {"WHEN QYWMSR-USE-PLUD-FILE", "WHEN OTHER"}, {kPlud}},
      {"batch, both", 17, {true, true},
       {"WHEN QYWMSR-USE-PLUD-FILE", "WHEN QYWMSR-USE-DYNAMIC-SEQ", "WHEN QYWMSR-USE-SEQ-FILE", "WHEN OTHER"},
       {"QYWPRINT-BATCH-SEQ", kDyn, kPlud}},
      {"dialog target, no options", 6, {}, {"WHEN OTHER"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Strings lines = run(c.target, c.options);
    EXPECT_EQ(starting(sectionLines(lines, "QYWPRINT-BATCH"), "WHEN "), c.whens);
    Strings families;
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
  EXPECT_FALSE(run(4, {true, true}, 3).empty());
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
  ASSERT_LT(at + 4, other.size());
  EXPECT_EQ(Strings(other.begin() + at + 1, other.begin() + at + 4),
            (Strings{atColumn(16, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"),
                     atColumn(38, "QYWRTS-ERROR-REQUEST-BLOCK"), atColumn(16, "GO TO QYWTERMINATE")}));

  const Strings midrange = sectionLines(run(11, {true, false}), "QYWPRINT-BATCH");
  const size_t call = testkit::findLine(midrange, atColumn(16, "CALL \"WPXRSERR\" USING"));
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
}

TEST_F(PrintLogic, ExitParagraphColumns) {
  const Strings lines = run(5, {true, false});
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
  EXPECT_EQ(sections(run(7, {true, false})).size(), 2 + kSeqSections.size() + 9);
}

}  // namespace
