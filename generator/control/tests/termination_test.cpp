// The closing sections of an application program, written by the unit alone.
#include <gtest/gtest.h>

#include "links.h"
#include "parts.h"
#include "records.h"
#include "sqlmodel.h"
#include "unitwriter.h"

namespace {

constexpr uint8_t kMain = 0, kMainBatch = 1, kCalled = 2, kCalledBatch = 3;

class Termination : public UnitWriter {
 protected:
  Tvl_File* file(const char* name, uint8_t kind, bool inUse = true, int32_t pcb = 0) {
    auto* f = new Tvl_File(AString(name));
    f->setGenName(name);
    f->fileKind = kind;
    f->usage[8] = inUse;
    f->pcbNumber = pcb;
    return f;
  }
  // An SQL row record with one cursor process.
  Tvl_Record* cursorRecord(const char* name) {
    auto* r = new Tvl_Record(AString(name));
    r->setGenName(name);
    r->recordType = 6;
    auto* p = new Tvl_Process(AString(std::string("P") + name));
    p->objectRecord = r;
    new SqlCursor(p, r);
    return r;
  }
  std::vector<std::string> run(int system, uint8_t type) {
    target(system);
    appl_->appType = type;
    return write(&Task_GenAppl::yrbaptrm);
  }
  static std::vector<std::string> sections(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.size() > 9 && l.ends_with(" SECTION.")) out.push_back(l.substr(7, l.size() - 16));
    return out;
  }
  // The lines of section `name` up to its exit paragraph's EXIT.
  static std::vector<std::string> section(const std::vector<std::string>& lines, const std::string& name) {
    size_t first = find(lines, at(8, name + " SECTION."));
    size_t exit = find(lines, at(8, name + "-X."), first);
    if (exit + 1 >= lines.size()) return {};
    return {lines.begin() + static_cast<long>(first), lines.begin() + static_cast<long>(exit + 2)};
  }
};

using Lines = std::vector<std::string>;

TEST_F(Termination, MainOnBatchTargetWritesOnlyTheCleanupFrame) {
  EXPECT_EQ(run(4, kMain), (Lines{
                               at(8, "QYWRESRC-CLEANUP SECTION."),
                               at(12, "SET QYWCTL-IN-QYWTERMINATE TO TRUE"),
                               at(12, "MOVE \"QYWRESRC-CLEAN\" TO QYWRTS-PRC-NAME"),
                               at(12, "CONTINUE."),
                               at(8, "QYWRESRC-CLEANUP-X."),
                               at(12, "EXIT."),
                               "",
                           }));
}

TEST_F(Termination, SectionsByTargetTypeAndUse) {
  struct Case {
    int target;
    uint8_t type;
    bool printMaps, tables, cursors, calls;
    Lines expected;
  } cases[] = {
      {4, kMain, false, false, false, false, {"QYWRESRC-CLEANUP"}},
      {2, kMain, false, false, false, false, {}},
      {2, kMain, true, false, false, false, {"QYWPRINT-MAP-CLEANUP"}},
      {3, kMainBatch, false, false, false, false, {"QYWTOVA-RTS-TERMINATE"}},
      {3, kMainBatch, true, false, false, false, {"QYWPRINT-MAP-CLEANUP", "QYWTOVA-RTS-TERMINATE"}},
      {3, kCalled, true, false, false, false,
       {"QYWRESRC-SCHEDULE", "QYWRESRC-CLEANUP", "QYWTOVA-RTS-TERMINATE"}},
      {5, kMain, false, false, false, true,
       {"QYWRESRC-CLEANUP", "QYWPRINT-MAP-CLEANUP", "QYWTOVA-RTS-TERMINATE"}},
      {11, kCalled, false, false, false, false, {"QYWRESRC-SCHEDULE", "QYWRESRC-CLEANUP"}},
      {4, kCalledBatch, false, true, true, false,
       {"QYWRESRC-SCHEDULE", "QYWRESRC-CLEANUP", "QYWRESRC-CLOSE-CURSORS", "QYWRESRC-TABLE-CLEANUP"}},
      // Without the cleanup section the cursors are not closed here either.
      {2, kMain, false, false, true, false, {}},
      {1, kMainBatch, true, false, false, false, {"QYWRESRC-CLEANUP", "QYWPRINT-MAP-CLEANUP"}},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    appl_->hasPrintMapIO = c.printMaps;
    appl_->hasTableRefs = c.tables;
    appl_->hasCallAppl = c.calls;
    if (c.cursors) cursorRecord("R1");
    EXPECT_EQ(sections(run(c.target, c.type)), c.expected)
        << "target " << c.target << " type " << int(c.type);
  }
}

TEST_F(Termination, PludFileUsesItsPcbInTheUseCountItems) {
  file("PLUDF", 11, true, 12);
  Lines l = run(4, kCalled);
  Lines schedule = section(l, "QYWRESRC-SCHEDULE");
  size_t open = find(schedule, at(12, "IF QYWFILE-PLUDF-OPEN"));
  ASSERT_LT(open + 7, schedule.size());
  EXPECT_EQ(Lines(schedule.begin() + static_cast<long>(open), schedule.begin() + static_cast<long>(open + 8)),
            (Lines{at(12, "IF QYWFILE-PLUDF-OPEN"), at(14, "IF QYWFILEX-12PLUD-USE-COUNT = +1"),
                   at(17, "PERFORM QYWCLOSE-PLUDF-SOFT"), at(14, "ELSE"),
                   at(17, "COMPUTE QYWFILEX-12PLUD-USE-COUNT ="), at(19, "QYWFILEX-12PLUD-USE-COUNT - 1"),
                   at(14, "END-IF"), at(12, "END-IF")}));
  Lines cleanup = section(l, "QYWRESRC-CLEANUP");
  size_t close = find(cleanup, at(12, "IF QYWFILE-PLUDF-OPEN"));
  ASSERT_LT(close + 4, cleanup.size());
  EXPECT_EQ(cleanup[close + 1], at(14, "AND QYWFILE-PLUDF-OPEN-ID"));
  EXPECT_EQ(cleanup[close + 2], at(14, "= QYWFILEX-12PLUD-OPEN-ID"));
  EXPECT_EQ(cleanup[close + 3], at(14, "PERFORM QYWCLOSE-PLUDF-HARD"));
}

TEST_F(Termination, QueuesAndUnusedFilesAreNeverClosed) {
  file("TRANS", 1);
  file("SMSG", 8);
  file("MMSG", 9);
  file("IDLE", 10, false);
  file("SEQF", 10);
  Lines l = run(4, kCalledBatch);
  for (const char* name : {"TRANS", "SMSG", "MMSG", "IDLE"})
    EXPECT_TRUE(holding(l, name).empty()) << name;
  // The file in use is released in the schedule section and closed in the cleanup.
  EXPECT_EQ(holding(l, "PERFORM QYWCLOSE-SEQF").size(), 2u);
  Lines cleanup = section(l, "QYWRESRC-CLEANUP");
  EXPECT_TRUE(contains(cleanup, at(14, "AND QYWFILE-SEQF-OPEN-ID =")));
}

TEST_F(Termination, MidrangeClosesWithoutOpenIdTest) {
  file("SEQF", 10);
  Lines cleanup = section(run(11, kMain), "QYWRESRC-CLEANUP");
  size_t open = find(cleanup, at(12, "IF QYWFILE-SEQF-OPEN"));
  ASSERT_LT(open + 2, cleanup.size());
  EXPECT_EQ(cleanup[open + 1], at(14, "PERFORM QYWCLOSE-SEQF-HARD"));
}

TEST_F(Termination, CalledOnMidrangeSchedulesOnlyTheCleanup) {
  file("SEQF", 10);
  cursorRecord("R1");
  appl_->hasStaticCall = 1;
  Lines l = run(11, kCalled);
  EXPECT_EQ(section(l, "QYWRESRC-SCHEDULE"),
            (Lines{at(8, "QYWRESRC-SCHEDULE SECTION."), at(12, "MOVE \"QYWRESRC-SCHED\" TO QYWRTS-PRC-NAME"),
                   at(12, "PERFORM QYWRESRC-CLEANUP"), at(12, "CONTINUE."), at(8, "QYWRESRC-SCHEDULE-X."),
                   at(12, "EXIT.")}));
  Lines cleanup = section(l, "QYWRESRC-CLEANUP");
  ASSERT_GT(cleanup.size(), 6u);
  EXPECT_EQ(Lines(cleanup.begin() + 3, cleanup.begin() + 6),
            (Lines{at(12, "IF NOT QYWAPP-CALLER-PROFILE = NULL"), at(14, "GO TO QYWRESRC-CLEANUP-X"),
                   at(12, "END-IF")}));
  // No static call close on the midrange target.
  EXPECT_TRUE(holding(l, "QYWLABEL-CLOSE-STATIC").empty());
}

TEST_F(Termination, CursorRecordsGuardTheUnscheduleCall) {
  cursorRecord("RA");
  cursorRecord("RB");
  Lines schedule = section(run(4, kCalled), "QYWRESRC-SCHEDULE");
  size_t first = find(schedule, at(12, "IF QYWCRS-RA-CLOS"));
  ASSERT_LT(first + 6, schedule.size());
  EXPECT_EQ(Lines(schedule.begin() + static_cast<long>(first), schedule.begin() + static_cast<long>(first + 6)),
            (Lines{at(12, "IF QYWCRS-RA-CLOS"), at(15, "AND QYWCRS-RB-CLOS"),
                   at(14, "MOVE QYWRTS-UNSCHEDULE TO QYWRTS-SVCS-NUM"),
                   at(14, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(36, "QYWRTS-REQUEST-BLOCK"),
                   at(12, "END-IF")}));
  // Static calls nest the call one level deeper inside the cursor test.
  TearDown();
  SetUp();
  cursorRecord("RA");
  appl_->hasStaticCall = 1;
  schedule = section(run(4, kCalled), "QYWRESRC-SCHEDULE");
  size_t call = find(schedule, at(18, "MOVE QYWRTS-UNSCHEDULE TO QYWRTS-SVCS-NUM"));
  ASSERT_LT(call + 6, schedule.size());
  EXPECT_EQ(schedule[call - 1], at(16, "IF QYWRSC-FIRST-SCB-PTR(QYWAPP-CURRENT-RSCT-IDX) = NULLS"));
  EXPECT_EQ(Lines(schedule.begin() + static_cast<long>(call + 3), schedule.begin() + static_cast<long>(call + 6)),
            (Lines{at(16, "END-IF"), at(14, "END-IF"), at(12, "END-IF")}));
  // The cursor close section performs each record's close.
  Lines l = run(4, kCalled);
  EXPECT_EQ(section(l, "QYWRESRC-CLOSE-CURSORS"),
            (Lines{at(8, "QYWRESRC-CLOSE-CURSORS SECTION."), at(12, "IF NOT QYWCRS-RA-CLOS"),
                   at(14, "PERFORM QYWCLOSCU-RA"), at(12, "END-IF"), at(12, "CONTINUE."),
                   at(8, "QYWRESRC-CLOSE-CURSORS-X."), at(12, "EXIT.")}));
}

TEST_F(Termination, StaticCallsGetAWhenOnlyForStaticLinks) {
  struct Case {
    int target;
    std::vector<std::pair<uint8_t, const char*>> links;
    Lines between;  // the lines between EVALUATE and WHEN OTHER
  } cases[] = {
      {4, {}, {}},
      {4,
       {{5, "PGMA"}, {3, "PGMB"}},
       {at(18, "WHEN \"PGMA\""), at(20, "SET QYWSCB-CLOSE-PROCESS TO TRUE"), at(20, "CALL \"PGMA\""),
        at(20, "SET QYWSCB-CLOSED TO TRUE")}},
      {3,
       {{5, "PGMA"}},
       {at(18, "WHEN \"PGMA\""), at(20, "SET QYWSCB-CLOSE-PROCESS TO TRUE"),
        at(20, "CALL \"PGMA\" USING KZBZUVLK"), at(55, "KZBCOMMAREA"), at(20, "SET QYWSCB-CLOSED TO TRUE")}},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    appl_->hasStaticCall = 1;
    appl_->hasCallAppl = 1;  // a monitor target writes the cleanup only with calls
    for (const auto& [linkage, name] : c.links) {
      auto* link = new CallLink(linkage, 0);
      link->callName = name;
      seqAppend<CallLink*>(controlTables().callLinks, link);
    }
    Lines l = run(c.target, kMain);
    size_t evaluate = find(l, at(16, "EVALUATE QYWSCB-APPL-ID"));
    size_t other = find(l, at(18, "WHEN OTHER"), evaluate);
    ASSERT_LT(other, l.size()) << c.target;
    EXPECT_EQ(Lines(l.begin() + static_cast<long>(evaluate + 1), l.begin() + static_cast<long>(other)), c.between)
        << c.target;
  }
}

TEST_F(Termination, PrintServicesOnTheMonitorTargets) {
  struct Case {
    int target;
    Lines after;  // the lines after the print services call
  } cases[] = {
      {5, {at(14, "EXEC TOVA POP HANDLE"), at(14, "END-EXEC")}},
      {3,
       {at(16, "ON OVERFLOW"), at(19, "PERFORM QYWMSP-PGM-LOAD-ERROR"), at(14, "END-CALL"),
        at(14, "EXEC TOVA POP HANDLE"), at(14, "END-EXEC")}},
      {2,
       {at(16, "ON OVERFLOW"), at(18, "MOVE 9046 TO QYWRTS-ERROR-NUM"),
        at(18, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(40, "QYWRTS-ERROR-REQUEST-BLOCK"),
        at(40, "QYWRTS-FIRST-PRINT-MSP"), at(18, "END-CALL"), at(14, "END-CALL")}},
  };
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    appl_->hasPrintMapIO = 1;
    Lines l = run(c.target, kMain);
    size_t call = find(l, at(48, "QYWDUMMY-ARGUMENT"));
    ASSERT_LT(call + c.after.size(), l.size()) << c.target;
    EXPECT_EQ(Lines(l.begin() + static_cast<long>(call + 1),
                    l.begin() + static_cast<long>(call + 1 + c.after.size())),
              c.after)
        << c.target;
  }
}

TEST_F(Termination, StatementTraceSectionComesLastWithoutBlankLine) {
  struct Case {
    int target;
    uint8_t type;
  } cases[] = {{4, kMain}, {3, kMainBatch}, {2, kCalled}, {11, kCalledBatch}};
  for (const auto& c : cases) {
    TearDown();
    SetUp();
    taskSet.qywTrace = 4;
    appl_->hasPrintMapIO = 1;
    Lines l = run(c.target, c.type);
    size_t head = find(l, at(8, "QYWAPP-STATEMENT-TRACE SECTION."));
    ASSERT_LT(head, l.size()) << c.target;
    EXPECT_EQ(Lines(l.begin() + static_cast<long>(head), l.end()),
              (Lines{at(8, "QYWAPP-STATEMENT-TRACE SECTION."), at(12, "IF QYWRTS-STMTTRACE-ON"),
                     at(13, "MOVE QYWRTS-PRC-NAME TO TRACE-EYECATCHER"),
                     at(13, "MOVE 134 TO TRACE-REQUEST OF QYWRTS-STMTTR-REQUEST-BLOCK"),
                     at(13, "CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK"), at(35, "QYWRTS-STMTTR-REQUEST-BLOCK"),
                     at(12, "END-IF"), at(12, "CONTINUE."), at(8, "QYWAPP-STATMENT-TRACE-X."), at(12, "EXIT.")}))
        << c.target;
  }
  TearDown();
  SetUp();
  taskSet.qywTrace = 3;  // the SQL trace bits alone
  EXPECT_TRUE(holding(run(4, kMain), "STATEMENT-TRACE").empty());
}

TEST_F(Termination, StaticProgramNamesAreQuotedLiterals) {
  appl_->hasStaticCall = 1;
  auto* link = new CallLink(5, 0);
  link->callName = "A\"B";
  seqAppend<CallLink*>(controlTables().callLinks, link);
  Lines l = run(4, kMain);
  EXPECT_TRUE(contains(l, at(18, "WHEN \"A\"\"B\"")));
}

}  // namespace

namespace {

TEST_F(Termination, CommentBlockNamesEachSection) {
  taskSet.commentLvl = 1;
  appl_->hasTableRefs = 1;
  Lines l = run(4, kCalled);
  for (const char* name : {"QYWRESRC-SCHEDULE", "QYWRESRC-CLEANUP", "QYWRESRC-TABLE-CLEANUP"}) {
    size_t head = find(l, at(8, std::string(name) + " SECTION."));
    ASSERT_TRUE(head >= 3 && head < l.size()) << name;
    EXPECT_EQ(l[head - 3], l[head - 1]) << name;  // two separators around the comment
    EXPECT_EQ(l[head - 2].substr(0, 7), "      *") << name;
  }
  EXPECT_NE(l[find(l, at(8, "QYWRESRC-CLEANUP SECTION.")) - 2].find("Resource clean-up"), std::string::npos);
}

}  // namespace
