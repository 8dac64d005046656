// Faults of the user's logic are told at their place, in the words of the
// parts; the calls of a statement group resolve as a process's do.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "exprtest.h"
#include "flatparts.h"
#include "parts.h"
#include "stmtfixture.h"

namespace {

using Lines = std::vector<std::string>;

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
      {"A = WSR.NOPE;", 88, " record WSR NOPE"},
      {"A = WSX.R-ITEM;", 79, " record, map or table WSX"},
      {"WSX.R-ITEM = WSR.R-ITEM;", 79, " record, map or table WSX"},
      {"NOPE = NOPE2;", 79, " item NOPE2"},
      {"A = WSR.R-ITEM[IXX];", 79, " subscript item IXX"},
      {"A = WSR.R-ITEM[WSR.IXX];", 88, " record WSR IXX"},
      {"A = PROC;", 82, " process PROC is no item"},
      {"A = A + WSR;", 82, " record WSR is no item"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.statement);
    TestBlock& b = block(c.statement, stmtBlock_Process);
    expectFault([&] { analyse(b); }, c.message, {"Process B1, line 1", c.names});
  }
}

// ---- the calls of a statement group ---------------------------------------------------

class GroupCalls : public StatementRun {
 protected:
  void TearDown() override {
    StatementRun::TearDown();
    for (ExpandedFun* p : parts_) CmnFreeExpandedFun(p);
  }
  // A statement group of that name over the statements of `text`.
  Tvl_StmtGrp& group(const char* name, const std::string& text) {
    logic_.push_back(std::make_unique<testkit::ParsedLogic>(text));
    EXPECT_EQ(logic_.back()->messages, 0u) << text;
    parts_.push_back(buildStmtGroup(text, ""));
    names_.push_back(name);
    members_.push_back(
        YrbStmtBlockMemberDefinition{{parts_.back(), names_.back().c_str(), "", ""}, logic_.back()->trees});
    auto* g = new Tvl_StmtGrp(&members_.back());
    g->setGenName(AString(name) + "-GEN");
    return *g;
  }
  static void process(const char* name) { (new Tvl_Process(AString(name)))->setGenName(AString(name) + "-GEN"); }
  // The group's section body, as the process sections writer has it written.
  Lines generated(Tvl_StmtGrp& g) {
    g.analyzeStmtsPhase1(*appl_);
    g.analyzeStmtsPhase2(*appl_);
    testkit::GenSink sink;
    g.tree->generate(*appl_, nullptr, &g);
    return exprtest::written(sink);
  }

  std::vector<std::unique_ptr<testkit::ParsedLogic>> logic_;
  std::vector<ExpandedFun*> parts_;
  std::deque<std::string> names_;
  std::deque<YrbStmtBlockMemberDefinition> members_;
};

// The process passes resolve a group's calls as a process's: the group's
// section performs the process and the group it calls.
TEST_F(GroupCalls, AGroupPerformsTheProcessesAndGroupsItCalls) {
  process("BUMP");
  group("INNER", "BUMP();");
  Tvl_StmtGrp& outer = group("OUTER", "BUMP();\r\nINNER();");
  runProcessPasses(appl_);
  EXPECT_EQ(generated(outer), (Lines{at(12, "PERFORM BUMP-GEN"), at(12, "PERFORM INNER-GEN")}));
}

// A call in a group that names nothing is told with the group and its line.
TEST_F(GroupCalls, AMisspelledCallInAGroupNamesTheGroup) {
  process("BUMP");
  Tvl_StmtGrp& outer = group("OUTER", "BUMP();\r\nINNERX();");
  runProcessPasses(appl_);
  expectFault([&] { outer.analyzeStmtsPhase1(*appl_); }, 81, {"Statement group OUTER, line 2", " INNERX"});
}

}  // namespace
