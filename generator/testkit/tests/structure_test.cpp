// The structure check of programs cobc cannot read, and the online fixture's
// whole programs: cobc on the dialog target, the structure check on the
// monitor targets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "YRBAYZ40.h"
#include "cobc.h"
#include "fixtures.h"
#include "goldens.h"
#include "sink.h"
#include "structure.h"

using namespace testkit;

namespace {

std::string program(const std::vector<std::string>& procedure) {
  std::string text = atColumn(8, "IDENTIFICATION DIVISION.") + "\n" + atColumn(8, "PROGRAM-ID. P.") + "\n" +
                     atColumn(8, "PROCEDURE DIVISION.") + "\n";
  for (const std::string& l : procedure) text += l + "\n";
  return text;
}
std::string a(const std::string& text) { return atColumn(8, text); }
std::string b(const std::string& text) { return atColumn(12, text); }

TEST(Structure, FindsWhatAMonitorProgramGetsWrong) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> problems;  // parts of the expected problem lines, in order
  };
  const std::vector<Case> cases = {
      {"sound",
       {a("MAIN SECTION."), b("PERFORM WORK"), b("PERFORM S1 THRU S1-X"), b("GO TO QYWLABEL-1 QYWLABEL-2"),
        b("  DEPENDING ON QYWTRACEBACK-PTR."), b("PERFORM UNTIL X = 1"), b("MOVE \"PERFORM NOWHERE\" TO Y"),
        b("END-PERFORM"), b("PERFORM N TIMES"), b("ADD 1 TO Y"), b("END-PERFORM."), a("QYWLABEL-1."), b("GO TO MAIN-X."), a("QYWLABEL-2."), a("MAIN-X."), b("EXIT."),
        a("WORK SECTION."), b("CONTINUE."), a("S1 SECTION."), a("S1-X."), b("EXIT.")},
       {}},
      {"undefined targets",
       {a("MAIN SECTION."), b("PERFORM NOWHERE"), b("IF A"), b("  GO TO ELSEWHERE"), b("END-IF.")},
       {"line 5: PERFORM target NOWHERE is not defined", "line 7: GO TO target ELSEWHERE is not defined"}},
      {"a target defined twice outside the section that names it",
       {a("S1 SECTION."), b("GO TO P1."), a("S2 SECTION."), a("P1."), b("CONTINUE."), a("S3 SECTION."), a("P1."),
        b("EXIT.")},
       {"GO TO target P1 is defined 2 times"}},
      {"a paragraph name of two sections, each used in its own",
       {a("S1 SECTION."), b("GO TO LBL."), a("LBL."), b("CONTINUE."), a("S2 SECTION."), b("GO TO LBL."), a("LBL."),
        b("EXIT.")},
       {}},
      {"a re-entry label twice, even untargeted",
       {a("S1 SECTION."), a("QYWLABEL-3."), b("CONTINUE."), a("QYWLABEL-3."), b("EXIT.")},
       {"re-entry paragraph QYWLABEL-3 is defined 2 times"}},
      {"past column 72",
       {a("S1 SECTION."), b(std::string(62, 'X'))},
       {"line 5: passes column 72"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const StructureReport r = checkStructure(program(c.lines));
    ASSERT_EQ(r.problems.size(), c.problems.size()) << r.text();
    for (size_t i = 0; i < c.problems.size(); ++i)
      EXPECT_NE(r.problems[i].find(c.problems[i]), std::string::npos) << r.text();
  }
}

TEST(Structure, NestedProgramsAreCheckedOnTheirOwn) {
  // Each program defines its own paragraphs: the same name in both is no duplicate,
  // and a target of one is never found in the other.
  std::string text = program({a("S1 SECTION."), b("GO TO P1."), a("P1."), b("EXIT.")});
  text += program({a("S2 SECTION."), b("GO TO P1."), a("P2."), b("EXIT.")});
  const StructureReport r = checkStructure(text);
  ASSERT_EQ(r.problems.size(), 1u) << r.text();
  EXPECT_NE(r.problems[0].find("GO TO target P1 is not defined"), std::string::npos);
}

// ---- the online fixture -------------------------------------------------------------

std::string onlineProgram(int target, GenerationRun& run, bool monitorFilesAsPlainFiles = false) {
  MemberSet members;
  ControlData control;
  const ImportReport report = loadFixture("F4", members, control);
  EXPECT_TRUE(report.clean()) << report.text();
  control.setTarget(target);
  if (monitorFilesAsPlainFiles)
    for (auto* f = static_cast<YrbFileDescNode*>(control.data().fileDescriptions); f; f = f->next)
      if (f->kind == 1 || f->kind == 14 || f->kind == 15 || f->kind == 16) f->kind = 3;
  run = generate(members, control, YRB_TASK_GENAPPL, "ONL1");
  EXPECT_EQ(run.rc, 0) << run.messages;
  for (const char* name : {"ONL1.CBL", "ONL1.TVX"})
    if (run.files.count(name)) return run.files[name];
  ADD_FAILURE() << "no program written on target " << target;
  return std::string();
}

TEST(OnlineFixture, DialogProgramPassesCobc) {
  GenerationRun run;
  // The monitor's queues and spool files exist only on the monitor targets.
  const std::string text = onlineProgram(6, run, /*monitorFilesAsPlainFiles=*/true);
  // The pieces the map writers put in: the edit section, the first map, the converse.
  for (const char* line : {"       QYWEDIT-QYWM-1 SECTION.", "       QYWPROCESS-FIRST-MAP SECTION.",
                           "           SET QYWMSR-FORMAT-PRINT TO TRUE"})
    EXPECT_NE(text.find(std::string("\n") + line + "\n"), std::string::npos) << line;
  const std::string dir = ::testing::TempDir() + "onlinefixture";
  std::filesystem::create_directories(dir);
  const CobcResult r = cobcCheck(text, 6, dir, "ONL1");
  EXPECT_TRUE(r.passed) << r.output;
  std::filesystem::remove_all(dir);
}

TEST(OnlineFixture, MonitorProgramsHoldTheirStructure) {
  for (int target : {3, 5, 8}) {
    SCOPED_TRACE(target);
    GenerationRun run;
    const std::string text = onlineProgram(target, run);
    ASSERT_FALSE(text.empty());
    // The segmented converse ends the task and comes back at its label.
    EXPECT_NE(text.find("\n       QYWLABEL-"), std::string::npos);
    const StructureReport r = checkStructure(addOwed(text));
    EXPECT_TRUE(r.ok()) << r.text();
    EXPECT_GT(r.targets, 10u) << r.text();
  }
}

}  // namespace
