// A program with more traced calls than one GO TO DEPENDING takes: fixture
// F1's main program with a traceback and a process that makes 256 traced
// calls, written whole and checked with cobc.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "YRBAYZ40.h"
#include "cobc.h"
#include "fixtures.h"
#include "flatparts.h"
#include "goldens.h"
#include "sections.h"
#include "sink.h"
#include "support.h"

namespace {

TEST(TracedCalls, TwoHundredFiftySixCallsCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  testkit::MemberSet members;
  testkit::ControlData control;
  std::string text = testkit::readText(testkit::fixtureRoot() + "/F1/parts.esf");
  ASSERT_FALSE(text.empty());
  // The application comes again below, with its traceback request.
  const size_t appl = text.find(":APPL NAME=APP1"), end = text.find(":EAPPL.", appl);
  ASSERT_NE(end, std::string::npos);
  text.erase(appl, end + 8 - appl);
  const size_t checks = text.find("CHECKS();");
  ASSERT_NE(checks, std::string::npos);
  text.insert(checks, "CALLER();\n");
  std::string calls;
  for (int i = 0; i < 256; ++i) calls += "STEP();\n";
  text += ":FUNC NAME=CALLER OPTION=EXECUTE\n:BEFORE.\n" + calls + ":EBEFORE.\n:EFUNC.\n";
  text += ":FUNC NAME=STEP OPTION=EXECUTE\n:BEFORE.\nWS-BIN = WS-BIN + 1;\n:EBEFORE.\n:EFUNC.\n";
  testkit::ImportReport report = testkit::loadFixture("F1", members, control);
  ASSERT_TRUE(report.clean()) << report.text();
  members.drop(testkit::kAppl);
  members.drop(testkit::kProcess);
  members.drop(testkit::kStmtGrp);
  members.drop(testkit::kRecord);
  members.drop(testkit::kItem);
  members.drop(testkit::kTable);
  report = testkit::importExchange(text, members);
  ASSERT_TRUE(report.clean()) << report.text();
  ApplSpec spec;
  spec.type = 1;  // MAINBATCH
  spec.workStor = "WSREC";
  spec.mainProcs = {"MAINLINE"};
  ASSERT_TRUE(members.addAppl("APP1", buildAppl(spec), 1));
  // The fixture's structure list sizes the stacks of its functions.
  ASSERT_EQ(testkit::loadStructure(testkit::readText(testkit::fixtureRoot() + "/F1/structure.txt"), members), "");
  control.setTarget(4);
  testkit::GenerationRun run = testkit::generate(members, control, YRB_TASK_GENAPPL, "APP1");
  ASSERT_EQ(run.rc, 0) << run.messages;
  const std::string program = run.files["APP1.CBL"];
  const auto lines = testkit::splitLines(program);
  const auto dispatch = testkit::sectionLines(lines, "QYWTRACEBACK");
  ASSERT_FALSE(dispatch.empty());
  EXPECT_TRUE(testkit::hasLine(dispatch, testkit::atColumn(12, "DIVIDE QYWTRACEBACK-ENTRY(QYWTRACEBACK-PTR + 1) BY 255")))
      << testing::PrintToString(dispatch);
  EXPECT_TRUE(testkit::hasLine(lines, testkit::atColumn(8, "QYWLABEL-256.")));
  // The dispatch's work fields come with the traceback table.
  EXPECT_TRUE(testkit::hasLine(lines, testkit::atColumn(8, "01  QYWGOTO-SET                 PIC S9(9) COMP.")));
  EXPECT_TRUE(testkit::hasLine(lines, testkit::atColumn(8, "01  QYWGOTO-NUM                 PIC S9(9) COMP.")));
  char pattern[] = "/tmp/tracedXXXXXX";
  const std::string dir = mkdtemp(pattern);
  testkit::CobcResult r = testkit::cobcCheck(program, 4, dir, "APP1");
  EXPECT_TRUE(r.passed) << r.output;
  std::filesystem::remove_all(dir);
}

}  // namespace
