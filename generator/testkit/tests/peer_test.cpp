// Real peer: the programs the generator writes compile with cobc against the
// stand-in copy members, every golden program whole; a zero-length item, which
// is not COBOL, does not, nor does a name no declaration gives.
#include <gtest/gtest.h>

#include "cobc.h"
#include "programrun.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "fixtures.h"
#include "flow.h"
#include "goldens.h"
#include "sections.h"

using namespace testkit;

namespace {

// On a failure: the declarations the stand-in copy members lack, typed by
// their uses, ready to be added.
std::string missingStandIns(const CobcResult& r) {
  std::string out;
  for (const std::string& name : undefinedNames(r.output))
    for (const std::string& line : standInDeclaration(r.source, name)) out += line + "\n";
  return out.empty() ? out : "stand-ins lacking:\n" + out;
}

class CobcPeer : public ProgramRunFixture {};
class CobcPeerOnModel : public ModelDriverFixture {};

}  // namespace

TEST_F(CobcPeer, WrittenProgramsCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  struct Case {
    Target target;
    ApplType type;
  } cases[] = {{kTarget4, kMainBatch}, {kTarget7, kCalledBatch}, {kTarget4, kCalledBatch}, {kTarget7, kMainBatch},
               {kTarget17, kMainBatch}, {kTarget17, kCalledBatch}};
  for (const auto& c : cases) {
    ASSERT_EQ(run(c.target, applOfType(c.type)), 0) << messages_;
    ASSERT_FALSE(lines_.empty()) << messages_;
    CobcResult r = cobcCheck(text_, c.target.number, dir_, "APP1");
    EXPECT_TRUE(r.passed) << "target " << c.target.number << "\n" << r.output << missingStandIns(r) << r.source;
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
  }
}

TEST_F(CobcPeer, ZeroLengthItemFails) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  ASSERT_EQ(run(kTarget4, applOfType(kMainBatch)), 0) << messages_;
  size_t storage = find(atColumn(8, "WORKING-STORAGE SECTION."));
  ASSERT_LT(storage, lines_.size());
  std::vector<std::string> lines = lines_;
  lines.insert(lines.begin() + static_cast<long>(storage) + 1,
               atColumn(8, "01  QYWMAP-IO-AREA") + std::string(14, ' ') + "PIC X(0).");
  std::string text;
  for (const auto& l : lines) text += l + "\n";
  CobcResult r = cobcCheck(text, 4, dir_, "APP1");
  EXPECT_FALSE(r.passed) << r.source;
  // The error is the zero-length item's, on its line in the text cobc was given.
  size_t at = findLine(splitLines(r.source), lines[storage + 1]);
  EXPECT_NE(r.output.find(":" + std::to_string(at + 1) + ": error"), std::string::npos) << r.output;
}

// The driver's own sections and blocks that flags bring, on the batch targets.
TEST_F(CobcPeerOnModel, DriverSectionsCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  struct Flag {
    const char* name;
    ABoolean Tvl_Appl::*flag;
  } flags[] = {{"traceback", &Tvl_Appl::requiresTraceBack}, {"SQL", &Tvl_Appl::hasSQLProcess},
               {"call", &Tvl_Appl::hasCallAppl},           {"tables", &Tvl_Appl::hasTableRefs},
               {"print maps", &Tvl_Appl::hasPrintMapIO},   {"terminal maps", &Tvl_Appl::hasTerminalMapIO}};
  int n = 0;
  for (int target : {4, 7, 17})
    for (ApplType type : {kMainBatch, kCalledBatch})
      for (const Flag& f : flags) {
        Tvl_Appl* a = appl(type, target);
        a->*f.flag = 1;
        std::string text;
        for (const auto& l : generate(a)) text += l + "\n";
        CobcResult r = cobcCheck(text, target, dir_, "M" + std::to_string(n++));
        EXPECT_TRUE(r.passed) << f.name << ", type " << int(type) << " on " << target << "\n"
                              << r.output << missingStandIns(r) << r.source;
      }
}

// The whole F1 main program and its called program, files, records and
// processes, as the generator writes them on the batch targets. The called
// program's parameter record is also the record of the file its processes
// read and write: it is declared once, in the LINKAGE SECTION, where the
// caller's record is. The called program's main function performs a function
// that takes the parameter and the statement group, whose items of the main
// program's working storage are declared in the called program's own storage.
TEST(CobcPeerOnFixture, WholeF1Compiles) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/f1cobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  struct Case {
    const char* program;
    bool ownArithmetic;  // the language's arithmetic with overflow checks
  } cases[] = {{"APP1", false}, {"CALLB1", false}, {"APP1", true}};
  for (int target : {4, 7, 17})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(target) + " " + c.program + (c.ownArithmetic ? " MATH 2" : ""));
      MemberSet members;
      ControlData control;
      ImportReport report = loadFixture("F1", members, control);
      ASSERT_TRUE(report.clean()) << report.text();
      control.setTarget(target);
      if (c.ownArithmetic) {
        control.data().math = 2;
        control.data().useNumOverflow = 1;
      }
      GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, c.program);
      ASSERT_EQ(run.rc, 0) << run.messages;
      const std::string file = std::string(c.program) + ".CBL";
      ASSERT_EQ(run.files.count(file), 1u);
      // Each program holds a section for every one of its own processes (the
      // main program 21 of F1's 22, the called program its main function and
      // the function that names the parameter) and for the statement group
      // both perform; no other.
      const std::vector<std::string> program = splitLines(run.files[file]);
      const int processes = std::string(c.program) == "APP1" ? 21 : 2;
      for (int p = 1; p <= processes; ++p)
        EXPECT_FALSE(sectionLines(program, "QYWP-" + std::to_string(p)).empty()) << "QYWP-" << p;
      EXPECT_TRUE(sectionLines(program, "QYWP-" + std::to_string(processes + 1)).empty());
      EXPECT_FALSE(sectionLines(program, "QYWG-1").empty());
      CobcResult r = cobcCheck(run.files[file], target, dir, c.program);
      EXPECT_TRUE(r.passed) << r.output << missingStandIns(r);
      EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
    }
  std::filesystem::remove_all(dir);
}

// A function of the called program names the record that redefines the
// program's record parameter: the redefinition is declared once, with the
// parameter in the LINKAGE SECTION, and the program compiles.
TEST(CobcPeerOnFixture, CalledProgramNamesTheRedefinitionOfItsParameter) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/f1redefXXXXXX";
  const std::string dir = mkdtemp(pattern);
  MemberSet members;
  ControlData control;
  ImportReport report = loadFixture("F1", members, control);
  ASSERT_TRUE(report.clean()) << report.text();
  report = importExchange(":QYWE 440\n:FUNC NAME=RED-USE OPTION=EXECUTE\n:BEFORE.\nCUSTHEAD = CUSTKEY;\n"
                          ":EBEFORE.\n:EFUNC.\n",
                          members);
  ASSERT_TRUE(report.clean()) << report.text();
  // The called program performs the function.
  ASSERT_TRUE(members.setStructure(
      "CALLB1", {{"CALLB1-MAIN", "Function", 1}, {"ADDUP", "Function", 2}, {"RED-USE", "Function", 1}}));
  control.setTarget(4);
  GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, "CALLB1");
  ASSERT_EQ(run.rc, 0) << run.messages;
  const std::vector<std::string> program = splitLines(run.files["CALLB1.CBL"]);
  // CUSTREC is QYWR-2, CUSTRED QYWR-4; the group is the LINKAGE SECTION's.
  auto redefinesParameter = [](const std::string& line) {
    const std::string text = programText(line);
    return text.find("REDEFINES QYWR-2.") != std::string::npos && text.find("QYW-INIT-") == std::string::npos;
  };
  EXPECT_EQ(std::count_if(program.begin(), program.end(), redefinesParameter), 1) << run.files["CALLB1.CBL"];
  const std::vector<std::string> group = dataGroupLines(program, "QYWRCD-QYWR-2-GP");
  EXPECT_EQ(std::count_if(group.begin(), group.end(), redefinesParameter), 1) << testing::PrintToString(group);
  auto at = [&program](const std::string& text) {
    return std::find_if(program.begin(), program.end(), [&](const std::string& l) { return programText(l) == text; }) -
           program.begin();
  };
  EXPECT_LT(at("LINKAGE SECTION."), at("01  QYWRCD-QYWR-2-GP."));
  CobcResult r = cobcCheck(run.files["CALLB1.CBL"], 4, dir, "CALLB1");
  EXPECT_TRUE(r.passed) << r.output << missingStandIns(r);
  EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
  std::filesystem::remove_all(dir);
}

// The SQL application: its record groups, standins, status block, request
// blocks, error routine and trace program, with the EXEC blocks filtered (cobc
// has no precompiler), on the target of its golden and the other batch targets.
TEST(CobcPeerOnFixture, WholeF2Compiles) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/f2cobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  for (int target : {4, 7, 17}) {
    SCOPED_TRACE(target);
    MemberSet members;
    ControlData control;
    ImportReport report = loadFixture("F2", members, control);
    ASSERT_TRUE(report.clean()) << report.text();
    control.setTarget(target);
    GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, "SQLAPP");
    ASSERT_EQ(run.rc, 0) << run.messages;
    ASSERT_EQ(run.files.count("SQLAPP.CBL"), 1u);
    CobcResult r = cobcCheck(run.files["SQLAPP.CBL"], target, dir, "SQLAPP");
    EXPECT_TRUE(r.passed) << r.output << missingStandIns(r);
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
  }
  std::filesystem::remove_all(dir);
}

// The database program on both hierarchical-database targets. Without a path
// the runtime's request after a database call takes the segment area as its
// record area, in the place of the path pointer and as the call's I/O area
// (and a REPLACE's reblock request takes it twice): cobc warns of the repeated
// segment area, and of nothing else. F3's control data leaves MATH and the
// target's national language unset, whose texts do not fit their fields; the run
// sets them as the development environment always does.
TEST(CobcPeerOnFixture, WholeF3Compiles) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/f3cobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  for (int target : {1, 2}) {
    SCOPED_TRACE(target);
    MemberSet members;
    ControlData control;
    ImportReport report = loadFixture("F3", members, control);
    ASSERT_TRUE(report.clean()) << report.text();
    control.setTarget(target);
    control.data().math = 1;
    control.data().targetNLS = 3;
    GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, "HDB1");
    ASSERT_EQ(run.rc, 0) << run.messages;
    ASSERT_EQ(run.files.count("HDB1.CBL"), 1u);
    CobcResult r = cobcCheck(run.files["HDB1.CBL"], target, dir, "HDB1");
    EXPECT_TRUE(r.passed) << r.output << missingStandIns(r);
    std::istringstream lines(r.output);
    int repeated = 0;
    for (std::string line; std::getline(lines, line);) {
      if (line.find("warning:") == std::string::npos) continue;
      EXPECT_NE(line.find("duplicate USING BY REFERENCE item"), std::string::npos) << line;
      EXPECT_NE(line.find(" in QYWSEG-"), std::string::npos) << line;
      ++repeated;
    }
    EXPECT_GT(repeated, 0) << r.output;
  }
  std::filesystem::remove_all(dir);
}

// Fixture F7's table programs on the host and the batch target, and the
// application that reaches them through its table control code.
TEST(CobcPeerOnFixture, F7TableProgramsAndTheirApplicationCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/f7cobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  struct Case {
    int target;
    uint8_t task;
    const char* member;
  } cases[] = {{1, YRB_TASK_GENTABLE, "STATES"}, {1, YRB_TASK_GENTABLE, "CODES"},
               {1, YRB_TASK_GENTABLE, "RANGES"}, {1, YRB_TASK_GENTABLE, "MSGENU"},
               {4, YRB_TASK_GENTABLE, "STATES"}, {4, YRB_TASK_GENTABLE, "CODES"},
               {4, YRB_TASK_GENTABLE, "RANGES"}, {4, YRB_TASK_GENTABLE, "MSGENU"},
               {4, YRB_TASK_GENAPPL, "TABAPP"}, {1, YRB_TASK_GENAPPL, "TABAPP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.target) + " " + c.member);
    MemberSet members;
    ControlData control;
    ImportReport report = loadFixture("F7", members, control);
    ASSERT_TRUE(report.clean()) << report.text();
    control.setTarget(c.target);
    GenerationRun run = generate(members, control, c.task, c.member);
    ASSERT_EQ(run.rc, 0) << run.messages;
    const std::string file = std::string(c.member) + ".CBL";
    ASSERT_EQ(run.files.count(file), 1u);
    CobcResult r = cobcCheck(run.files[file], c.target, dir, c.member);
    EXPECT_TRUE(r.passed) << r.output << missingStandIns(r);
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
  }
  std::filesystem::remove_all(dir);
}

// Fixture F5's three programs on target 2: no EXEC blocks, so the text is
// what cobc sees. Each program is generated from the whole fixture and holds
// only its own processes: the map converses are the map program's, the batch
// process (which names the batch program's working storage) the batch
// program's.
TEST(CobcPeerOnFixture, WholeF5MessageDrivenProgramsCompile) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/f5cobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  struct Case {
    const char* program;
    std::vector<std::string> own, foreign;  // process names written into QYWRTS-PRC-NAME
  } cases[] = {{"MAIN", {"SHOW-MENU", "SHOW-ITEMS", "MCHK"}, {"MAIN-RUN", "WEB-SHOW"}},
               {"WEBAPP", {"WEB-SHOW"}, {"MAIN-RUN", "SHOW-MENU", "SHOW-ITEMS", "MCHK"}},
               {"MBATCH", {"MAIN-RUN"}, {"WEB-SHOW", "SHOW-MENU", "SHOW-ITEMS", "MCHK"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    MemberSet members;
    ControlData control;
    ImportReport report = loadFixture("F5", members, control);
    ASSERT_TRUE(report.clean()) << report.text();
    GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, c.program);
    ASSERT_EQ(run.rc, 0) << run.messages;
    const std::string file = std::string(c.program) + ".CBL";
    ASSERT_EQ(run.files.count(file), 1u);
    for (const std::string& p : c.own)
      EXPECT_NE(run.files[file].find("MOVE \"" + p + "\" TO QYWRTS-PRC-NAME"), std::string::npos) << p;
    for (const std::string& p : c.foreign)
      EXPECT_EQ(run.files[file].find("\"" + p + "\""), std::string::npos) << p;
    CobcResult r = cobcCheck(run.files[file], 2, dir, c.program);
    EXPECT_TRUE(r.passed) << r.output << missingStandIns(r);
    EXPECT_EQ(r.output.find("warning"), std::string::npos) << r.output;
  }
  std::filesystem::remove_all(dir);
}

// Two applications of one exchange file (F8): each program holds its own
// processes and records and none of the other's, and cobc accepts both.
TEST(CobcPeerOnFixture, TwoApplicationsOfOneFileEachHoldTheirOwn) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/f8cobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  struct Case {
    const char* program;
    std::vector<std::string> own, foreign;  // process and record names as the program writes them
  } cases[] = {{"ORDERS", {"\"ORD-MAIN\"", "\"ORD-READ\"", "\"ORDWS\"", "\"ORDREC\""},
                {"BILL-MAIN", "BILL-ADD", "BILLWS", "BILLREC", "BILLF"}},
               {"BILLS", {"\"BILL-MAIN\"", "\"BILL-ADD\"", "\"BILLWS\"", "\"BILLREC\""},
                {"ORD-MAIN", "ORD-READ", "ORDWS", "ORDREC", "ORDF"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    MemberSet members;
    ControlData control;
    ImportReport report = loadFixture("F8", members, control);
    ASSERT_TRUE(report.clean()) << report.text();
    GenerationRun run = generate(members, control, YRB_TASK_GENAPPL, c.program);
    ASSERT_EQ(run.rc, 0) << run.messages;
    const std::string& text = run.files[std::string(c.program) + ".CBL"];
    ASSERT_FALSE(text.empty());
    for (const std::string& name : c.own) EXPECT_NE(text.find(name), std::string::npos) << name;
    for (const std::string& name : c.foreign) EXPECT_EQ(text.find(name), std::string::npos) << name;
    for (const std::string& fault : checkFlow(text, control.data().targSys)) ADD_FAILURE() << fault;
    CobcResult r = cobcCheck(text, 4, dir, c.program);
    EXPECT_TRUE(r.passed) << r.output << missingStandIns(r);
  }
  std::filesystem::remove_all(dir);
}

// Every golden program, of every target and whatever its file is called (the
// programs of target 5 are NAME.TVX), goes through the check whole: cobc
// accepts each. The end-to-end goldens hold programs too.
TEST(CobcPeerOnGoldens, EveryGoldenProgramCompiles) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/goldencobcXXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::set<int> targets;
  size_t programs = 0;
  for (const std::string& root : {goldenRoot(), std::string(ENDTOEND_GOLDEN_DIR)})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      const std::string text = readText(entry.path().string());
      if (!holdsProgram(text)) continue;
      const std::filesystem::path relative = std::filesystem::relative(entry.path(), root);
      SCOPED_TRACE(relative.string());
      const int target = goldenTarget(relative);
      ASSERT_GT(target, 0);
      targets.insert(target);
      ++programs;
      const CobcResult r = cobcCheck(text, target, dir, entry.path().stem().string());
      EXPECT_TRUE(r.passed) << r.output << missingStandIns(r);
    }
  // Every target the generator writes programs for has a golden program.
  EXPECT_EQ(targets, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 11, 17})) << testing::PrintToString(targets);
  EXPECT_GT(programs, 40u);
  std::filesystem::remove_all(dir);
}

// A name that nothing declares, added to a golden program of each kind of
// edit (a batch program, a monitor program with its EXEC blocks, a midrange
// program), makes the check fail, and cobc names it once.
TEST(CobcPeerOnGoldens, AnUndeclaredNameFails) {
  ASSERT_TRUE(haveCobc()) << "cobc (gnucobol3) must be installed";
  char pattern[] = "/tmp/goldenundeclaredXXXXXX";
  const std::string dir = mkdtemp(pattern);
  for (const char* golden : {"F1/4/APP1.CBL", "F4/3/ONL1.CBL", "MODEL/11/main/APP1.CBL"}) {
    SCOPED_TRACE(golden);
    std::vector<std::string> lines = splitLines(readText(goldenRoot() + "/" + golden));
    const auto header = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
      return programText(l).rfind("PROCEDURE DIVISION", 0) == 0;
    }) - lines.begin();
    ASSERT_LT(static_cast<size_t>(header), lines.size());
    // The first statement of the first section.
    size_t at = static_cast<size_t>(header) + 1;
    while (at < lines.size() && programText(lines[at]).find(" SECTION.") == std::string::npos) ++at;
    ASSERT_LT(at, lines.size());
    lines.insert(lines.begin() + static_cast<long>(at) + 1, atColumn(12, "MOVE SPACES TO QYWNEVER-DECLARED"));
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    const CobcResult r = cobcCheck(text, goldenTarget(golden), dir, "UNDECL");
    EXPECT_FALSE(r.passed) << r.output;
    EXPECT_EQ(undefinedNames(r.output), std::vector<std::string>{"QYWNEVER-DECLARED"}) << r.output;
  }
  std::filesystem::remove_all(dir);
}
