// Faults of the user's logic are told at their place, in the words of the
// parts; the calls of a statement group resolve as a process's do.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "fixtures.h"
#include "flow.h"
#include "goldens.h"
#include "parts.h"
#include "stmtfixture.h"

namespace {

// ---- the place of a statement -------------------------------------------------------

class LogicFault : public StatementRun {
 protected:
  // Resolution and analysis phase 1 of a block, as the generate task runs them.
  void analyse(TestBlock& b) {
    b.tree->resolveFunctionInvocations(none_, nullptr, 0);
    b.analyzeStmtsPhase1(*appl_);
  }
  FuncFixUpProcessor none_;
};

// The message names the kind and name of the block and the statement's line
// within the block's own text.
TEST_F(LogicFault, ThePlaceNamesTheBlockAndTheLine) {
  items({{"A", dt_NUM}});
  const struct {
    Enum_StmtBlock kind;
    const char* place;
  } cases[] = {{stmtBlock_Process, "Process B1, line 3"},
               {stmtBlock_StmtGrp, "Statement group B1, line 3"},
               {stmtBlock_MainProc, "Main function B1, line 3"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    TestBlock& b = block("A = 1;\r\nIF A > 0;\r\n  NOPE = A;\r\nEND;", c.kind);
    expectFault([&] { analyse(b); }, 79, {c.place, " item NOPE"});
  }
}

// Lines count within the block even after the run has numbered the lines of
// the blocks before it for the program's source comments.
TEST_F(LogicFault, LinesCountWithinTheBlockAfterTheRunNumberedThem) {
  items({{"A", dt_NUM}});
  TestBlock& first = block("A = 1;\r\nA = 2;\r\nA = 3;", stmtBlock_Process);
  TestBlock& second = block("A = 1;\r\nNOPE = 2;", stmtBlock_Process);
  Tvl_StmtBlock::stmtOffset = 0;
  first.fixLineNumbers();
  second.fixLineNumbers();
  EXPECT_GT(second.lineOffset, 0);
  expectFault([&] { second.analyzeStmtsPhase1(*appl_); }, 79, {"Process B1, line 2", " item NOPE"});
}

// What a name that names nothing usable is told as.
TEST_F(LogicFault, NamesThatNameNothingUsable) {
  items({{"A", dt_NUM}, {"IX", dt_NUM}});
  std::vector<MadeRecordField> fields;
  const ItemDefinition number = makeDefinition(dt_NUM, 4, 0, 0, AString());
  fields.push_back(MadeRecordField{AString("R-ITEM"), &number, 0});
  ASSERT_NE(makeWorkingStorageRecord("WSR", fields), nullptr);
  (new Tvl_Process(AString("PROC")))->setGenName("PROC");
  const struct {
    const char* statement;
    int message;
    const char* names;
  } cases[] = {
      {"NOPE = A;", 79, " item NOPE"},
      {"A = WSR.NOPE;", 80, " record WSR NOPE"},
      {"A = WSX.R-ITEM;", 79, " record, map or table WSX"},
      {"WSX.R-ITEM = WSR.R-ITEM;", 79, " record, map or table WSX"},
      {"NOPE = NOPE2;", 79, " item NOPE2"},
      {"A = WSR.R-ITEM[IXX];", 79, " subscript item IXX"},
      {"A = WSR.R-ITEM[WSR.IXX];", 80, " record WSR IXX"},
      {"A = PROC;", 82, " process PROC is no item"},
      {"A = A + WSR;", 82, " record WSR is no item"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    TestBlock& b = block(c.statement, stmtBlock_Process);
    expectFault([&] { analyse(b); }, c.message, {"Process B1, line 1", c.names});
  }
}

// ---- the calls of a statement group, through a whole run -----------------------------

// An application whose main process BUMP-MAIN performs BUMP, the group OUTER
// and the process SECOND; OUTER performs BUMP and the group INNER, INNER
// performs BUMP, and SECOND performs OUTER too.
const char* const kGroupCalls = R"(:QYWE 440
:APPL NAME=BRUN TYPE=MAINBATCH EXECMODE=NONSEGMENTED WORKSTOR=BWS
:MAINFUN NAME=BUMP-MAIN.
:EMAINFUN.
:EAPPL.
:RECORD NAME=BWS ORG=WORKSTOR
:RECDITEM NAME=WS-COUNT LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5
:RECDITEM NAME=WS-OUTER LEVEL=03 USAGE=NONSHARED TYPE=NUM BYTES=5
:ERECORD.
:FUNC NAME=BUMP OPTION=EXECUTE
:BEFORE.
WS-COUNT = WS-COUNT + 1;
:EBEFORE.
:EFUNC.
:GROUP NAME=INNER
:STMTS.
BUMP();
:ESTMTS.
:EGROUP.
:GROUP NAME=OUTER
:STMTS.
WS-OUTER = WS-OUTER + 1;
BUMP();
INNER();
:ESTMTS.
:EGROUP.
:FUNC NAME=SECOND OPTION=EXECUTE
:BEFORE.
OUTER();
:EBEFORE.
:EFUNC.
:FUNC NAME=BUMP-MAIN OPTION=EXECUTE
:BEFORE.
SET BWS EMPTY;
BUMP();
OUTER();
SECOND();
:EBEFORE.
:EFUNC.
)";

const char* const kGroupCallsStructure = "BRUN 1 Function BUMP-MAIN\nBRUN 2 Function BUMP\nBRUN 2 Function SECOND\n";

testkit::GenerationRun generateBrun(const std::string& parts) {
  testkit::MemberSet members;
  testkit::ControlData control;
  control.setTarget(4);
  EXPECT_EQ(control.set("commentLvl", "0"), "");
  const testkit::ImportReport report = testkit::importExchange(parts, members);
  EXPECT_TRUE(report.clean()) << report.text();
  EXPECT_EQ(testkit::loadStructure(kGroupCallsStructure, members), "");
  return testkit::generate(members, control, YRB_TASK_GENAPPL, "BRUN");
}

// The source lines of the section of a name, from its header to its exit.
std::vector<std::string> sectionLines(const std::string& program, const std::string& section) {
  std::vector<std::string> out;
  bool in = false;
  size_t at = 0;
  while (at < program.size()) {
    size_t end = program.find('\n', at);
    if (end == std::string::npos) end = program.size();
    std::string line = program.substr(at, end - at);
    at = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > 72) line.resize(72);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (line == "       " + section + " SECTION.") in = true;
    else if (in && line.find(" SECTION.") != std::string::npos) break;
    if (in) out.push_back(line);
  }
  return out;
}

// The generated name of a part, from the alias comment the program has none
// of at comment level 0: the section whose MOVE names the process.
std::string sectionOfProcess(const std::string& program, const std::string& process) {
  const std::string move = "MOVE \"" + process + "\" TO QYWRTS-PRC-NAME";
  const size_t at = program.find(move);
  if (at == std::string::npos) return std::string();
  const size_t header = program.rfind(" SECTION.", at);
  const size_t start = program.rfind('\n', header) + 1;
  std::string name = program.substr(start, header - start);
  return name.substr(name.find_first_not_of(' '));
}

bool performs(const std::vector<std::string>& lines, const std::string& section) {
  for (const std::string& l : lines)
    if (l == "           PERFORM " + section) return true;
  return false;
}

// Calls in a statement group resolve as in the process that performs it: the
// group's section performs the called process's section and the called
// group's, and every section is reached.
TEST(StatementGroupCalls, AGroupPerformsTheProcessesAndGroupsItCalls) {
  const testkit::GenerationRun run = generateBrun(kGroupCalls);
  ASSERT_EQ(run.rc, 0) << run.messages;
  ASSERT_TRUE(run.files.count("RUN.CBL") || run.files.count("BRUN.CBL")) << run.messages;
  const std::string program = run.files.count("BRUN.CBL") ? run.files.at("BRUN.CBL") : run.files.at("RUN.CBL");
  const std::string bump = sectionOfProcess(program, "BUMP"), main = sectionOfProcess(program, "BUMP-MAIN"),
                    second = sectionOfProcess(program, "SECOND");
  ASSERT_FALSE(bump.empty());
  // The groups are QYWG-1 and QYWG-2 in the order of their names: INNER, OUTER.
  const std::string inner = "QYWG-1", outer = "QYWG-2";
  EXPECT_TRUE(performs(sectionLines(program, main), bump));
  EXPECT_TRUE(performs(sectionLines(program, main), outer));
  EXPECT_TRUE(performs(sectionLines(program, outer), bump)) << program;
  EXPECT_TRUE(performs(sectionLines(program, outer), inner));
  EXPECT_TRUE(performs(sectionLines(program, inner), bump));
  EXPECT_TRUE(performs(sectionLines(program, second), outer));
  EXPECT_EQ(testkit::checkFlow(program), std::vector<std::string>{});
}

// A call in a group that names nothing is told with the group and the line.
TEST(StatementGroupCalls, AMisspelledCallInAGroupNamesTheGroup) {
  std::string parts = kGroupCalls;
  parts.replace(parts.find("INNER();"), 8, "INNERX();");
  const testkit::GenerationRun run = generateBrun(parts);
  EXPECT_EQ(run.rc, 12);
  EXPECT_NE(run.messages.find("ZVQ.CG.081.e Statement group OUTER, line 3: INNERX is no process, function or "
                              "statement group."),
            std::string::npos)
      << run.messages;
  EXPECT_EQ(run.messages.find("Internal"), std::string::npos) << run.messages;
}

}  // namespace
