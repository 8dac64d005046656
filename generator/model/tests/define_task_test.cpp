// The Define task over hand-built member lists: applications and statement
// groups join the landed kinds, the task set keeps the last application, and a
// bad type byte stops the task after the members before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <sstream>

#include "YRBAYZ40.h"
#include "appl.h"
#include "condition.h"
#include "files.h"
#include "flatparts.h"
#include "module.h"
#include "parts.h"
#include "support.h"
#include "taskset.h"

namespace {

// Test members are built by hand as YrbMemberNode objects, linked with chain() and run through
// Task_Define. Results are then read from the model state, the messages and the trace file, which
// SetUp starts before a test can execute a task.
class DefineTask : public RunFixture {
 protected:
  void SetUp() override {
    RunFixture::SetUp();
    trace_ = dir_ + "/define.trc";
    modYRBMBSTG.get().start(AString(trace_), 6);
  }
  // The expanded parts are freed only after the base fixture has torn down. Each helper pushes its
  // part here, so a test must not free one itself.
  void TearDown() override {
    RunFixture::TearDown();
    for (ExpandedApp* p : apps_) CmnFreeExpandedApp(p);
    for (ExpandedFun* p : funs_) CmnFreeExpandedFun(p);
    for (ExpandedMap* p : maps_) CmnFreeExpandedMap(p);
  }
  // The node carries type byte 3 and points at the definition just stored. Its next pointer stays
  // null until chain() links it.
  YrbMemberNode* mapMember(const char* name, const char* group, uint8_t flag) {
    MapSpec spec;
    spec.fields = {{.row = 1, .column = 1, .flags = 0x01, .variable = "V1"}};
    maps_.push_back(buildMap(spec));
    mapDefs_.push_back(YrbMapMemberDefinition{{maps_.back(), name, "2026-12-17", "04:45"}, group, flag, {}});
    return &nodes_.emplace_back(YrbMemberNode{nullptr, 3, {}, &mapDefs_.back()});
  }
  YrbMemberNode* applMember(const char* name) {
    apps_.push_back(buildAppl(ApplSpec{}));
    appDefs_.push_back(YrbApplMemberDefinition{{apps_.back(), name, "", ""}, 0, nullptr});
    return &nodes_.emplace_back(YrbMemberNode{nullptr, 1, {}, &appDefs_.back()});
  }
  // A group and a process share funs_ and grpDefs_; only the type byte in the node, 8 here and 5
  // in processMember, tells the task which one it has.
  YrbMemberNode* groupMember(const char* name) {
    funs_.push_back(buildStmtGroup("X;", "Group"));
    grpDefs_.push_back(YrbStmtBlockMemberDefinition{{funs_.back(), name, "", ""}, nullptr});
    return &nodes_.emplace_back(YrbMemberNode{nullptr, 8, {}, &grpDefs_.back()});
  }
  YrbMemberNode* processMember(const char* name, const ProcessSpec& spec) {
    funs_.push_back(buildProcess(spec));
    grpDefs_.push_back(YrbStmtBlockMemberDefinition{{funs_.back(), name, "", ""}, nullptr});
    return &nodes_.emplace_back(YrbMemberNode{nullptr, 5, {}, &grpDefs_.back()});
  }
  // Links the nodes in argument order and leaves the last node's next pointer alone. The test i +
  // 1 < size() also holds for an empty list, where size() - 1 would wrap round; that list gives
  // null.
  YrbMemberNode* chain(std::vector<YrbMemberNode*> list) {
    for (size_t i = 0; i + 1 < list.size(); ++i) list[i]->next = list[i + 1];
    return list.empty() ? nullptr : list.front();
  }
  // The stream is flushed first so that buffered lines reach the file before it is read. The trace
  // covers the whole test so far, so a test that runs several tasks sees the lines of all of them.
  std::vector<std::string> definedLines() {
    Module::Stream() << yflush;
    std::vector<std::string> out;
    std::istringstream in(readFile(trace_));
    // Keeps the lines about defined members, execute() and the common analysis, cut after their
    // first '>'. A line without '>' is kept whole, because npos + 1 is 0.
    for (std::string l; std::getline(in, l);)
      if (l.find("Defined ") != std::string::npos || l.find("::execute()") != std::string::npos ||
          l.find("doCommonAnalysis") != std::string::npos)
        out.push_back(l.substr(l.find('>') + 1));
    return out;
  }

  std::string trace_;
  std::vector<ExpandedApp*> apps_;
  std::vector<ExpandedFun*> funs_;
  // Nodes hold pointers to these definitions and to each other. A deque leaves existing elements
  // in place when one is added at the end; a vector could move them and leave the pointers
  // dangling.
  std::deque<YrbApplMemberDefinition> appDefs_;
  std::deque<YrbStmtBlockMemberDefinition> grpDefs_;
  std::deque<YrbMemberNode> nodes_;
  std::vector<ExpandedMap*> maps_;
  std::deque<YrbMapMemberDefinition> mapDefs_;
};

TEST_F(DefineTask, MapMembersBuildSortedMaps) {
  // MAPZ comes first in the chain, so finding MAPA at the head of the list shows sorting, not
  // arrival order.
  YrbMemberNode* first = chain({mapMember("MAPZ", "GRP1", 1), mapMember("MAPA", "GRP1", 0)});
  Task_Define(first).execute();
  ASSERT_EQ(modelState().maps.count, 2);
  Tvl_Map* a = Tvl_Map::find("MAPA", "GRP1");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(seqFirst<Tvl_Map*>(modelState().maps)->element, a);
  EXPECT_EQ(a->definitionFlag, 0);
  EXPECT_EQ(a->myMod.time.str(), "04:45");
  EXPECT_NE(a->findMapVariable("V1"), nullptr);
  EXPECT_EQ(Tvl_Map::find("MAPZ", "GRP1")->definitionFlag, 1);
  EXPECT_EQ(definedLines(), (std::vector<std::string>{"Task_Define::execute()", "Defined Map member",
                                                      "Defined Map member", "TaskSet::doCommonAnalysis()"}));
}

TEST_F(DefineTask, TheTaskSetKeepsTheLastApplication) {
  YrbMemberNode* first = chain({applMember("APP1"), groupMember("GRP1"), applMember("APP2")});
  Task_Define(first).execute();
  // Both applications stay in the model; only the task set's single pointer moves on to the later
  // one.
  ASSERT_EQ(modelState().appls.count, 2);
  ASSERT_NE(Tvl_Appl::find("APP2"), nullptr);
  EXPECT_EQ(taskSet.appl, Tvl_Appl::find("APP2"));
  EXPECT_NE(Tvl_Appl::find("APP1"), nullptr);
  ASSERT_NE(Tvl_StmtGrp::find("GRP1"), nullptr);
  EXPECT_EQ(Tvl_StmtGrp::find("GRP1")->description, "Group");
  EXPECT_EQ(definedLines(),
            (std::vector<std::string>{"Task_Define::execute()", "Defined Appl member", "Defined StmtGrp member",
                                      "Defined Appl member", "TaskSet::doCommonAnalysis()"}));
}

TEST_F(DefineTask, AnEmptyListLeavesTheApplicationUnset) {
  // A null list is valid input: no member is defined, yet the common analysis still runs.
  Task_Define(nullptr).execute();
  EXPECT_EQ(taskSet.appl, nullptr);
  EXPECT_EQ(modelState().appls.count, 0);
  EXPECT_EQ(definedLines(), (std::vector<std::string>{"Task_Define::execute()", "TaskSet::doCommonAnalysis()"}));
}

TEST_F(DefineTask, AnUndefinedTypeStopsAfterTheMembersBeforeIt) {
  for (uint8_t bad : {0, 10, 255}) {
    // Each round starts from an empty model, otherwise the count of 1 below would include APP1
    // from the round before.
    modelState().reset();
    YrbMemberNode* app = applMember("APP1");
    // This node has no definition either, yet the message expected is the one about its type.
    YrbMemberNode* wrong = &nodes_.emplace_back(YrbMemberNode{nullptr, bad, {}, nullptr});
    YrbMemberNode* group = groupMember("GRP1");
    clearMessages();
    EXPECT_THROW(Task_Define(chain({app, wrong, group})).execute(), CndSevereError) << int(bad);
    EXPECT_EQ(modelState().appls.count, 1) << int(bad);
    EXPECT_EQ(modelState().stmtGrps.count, 0) << int(bad);
    EXPECT_NE(messages().find("Undefined member type received"), std::string::npos) << messages();
  }
  std::vector<std::string> traced = definedLines();
  // The trace holds all three rounds, so a count of 0 shows that none of them reached the
  // analysis.
  EXPECT_EQ(std::count(traced.begin(), traced.end(), "TaskSet::doCommonAnalysis()"), 0);
}

TEST_F(DefineTask, FunctionDefinitionsBuildNoProcess) {
  struct Case {
    uint8_t flags, code;
    bool process;
  } cases[] = {{1, 20, false}, {1, 24, false}, {1, 25, true}, {0, 20, true}, {2, 20, true}};
  // Of these rows, only flags 1 with code 20 or 24 make FN a function definition. Code 25 with the
  // same flags, or code 20 with flags 0 or 2, makes a process. The reset matters because every
  // round reuses the name FN.
  for (const auto& c : cases) {
    modelState().reset();
    ProcessSpec s;
    s.parms = {{2, c.flags, c.code, "ARG"}};
    Task_Define(processMember("FN", s)).execute();
    EXPECT_EQ(modelState().processes.count, c.process ? 1 : 0) << int(c.flags) << " " << int(c.code);
    // A process gets its fix-up processor (with the parameter's name
    // reference); a function definition gets neither.
    EXPECT_EQ(modelState().nameRefs.count, c.process ? 1 : 0) << int(c.code);
    if (c.process) {
      EXPECT_NE(Tvl_Process::find("FN")->fixUps, nullptr);
    }
    EXPECT_EQ(modelState().functionDefinitions.count("FN"), c.process ? 0u : 1u) << int(c.code);
  }
  std::vector<std::string> traced = definedLines();
  // The trace line is the same for both outcomes: two function definitions and three processes
  // give 5.
  EXPECT_EQ(std::count(traced.begin(), traced.end(), "Defined Process member"), 5);
}

TEST_F(DefineTask, AMemberWithoutDefinitionStopsAfterTheMembersBeforeIt) {
  // Each row takes away exactly one thing: the record, the part or the name.
  struct Case {
    const char* what;
    bool record, part, name;
  } cases[] = {{"no definition record", false, true, true},
               {"no expanded part", true, false, true},
               {"no name", true, true, false}};
  for (const auto& c : cases) {
    modelState().reset();
    clearMessages();
    YrbMemberNode* app = applMember("APP1");
    // The part is built even for the row that leaves it out of the definition, so that TearDown
    // frees it like the others.
    funs_.push_back(buildStmtGroup("X;", "Group"));
    grpDefs_.push_back(
        YrbStmtBlockMemberDefinition{{c.part ? funs_.back() : nullptr, c.name ? "GRP1" : nullptr, "", ""}, nullptr});
    YrbMemberNode* bad = &nodes_.emplace_back(YrbMemberNode{nullptr, 8, {}, c.record ? &grpDefs_.back() : nullptr});
    YrbMemberNode* after = groupMember("GRP2");
    EXPECT_THROW(Task_Define(chain({app, bad, after})).execute(), CndSevereError) << c.what;
    EXPECT_EQ(Condition::returnCode, 12) << c.what;
    EXPECT_EQ(modelState().appls.count, 1) << c.what;
    // Covers GRP2 as well as the faulty member: the task does not skip the bad node and carry on.
    EXPECT_EQ(modelState().stmtGrps.count, 0) << c.what;
    EXPECT_NE(messages().find("YRBCLDEF Missing member definition"), std::string::npos) << messages();
  }
  std::vector<std::string> traced = definedLines();
  EXPECT_EQ(std::count(traced.begin(), traced.end(), "TaskSet::doCommonAnalysis()"), 0);
}

TEST_F(DefineTask, CommonAnalysisChecksReservedWordsAndNamesEverySymbol) {
  // A group name is not checked; its COBOL name is given.
  Task_Define(chain({groupMember("GRP1"), applMember("APP1")})).execute();
  ASSERT_NE(Tvl_StmtGrp::find("GRP1"), nullptr);
  EXPECT_EQ(Tvl_StmtGrp::find("GRP1")->genName(), "QYWG-1");
  EXPECT_EQ(messages(), "");
  // An application named by a reserved word stops the run.
  modelState().reset();
  EXPECT_THROW(Task_Define(chain({applMember("PERFORM")})).execute(), CndSevereError);
  EXPECT_NE(messages().find("PERFORM"), std::string::npos) << messages();
  // Without a readable reserved-word file the analysis cannot name anything.
  modelState().reset();
  // Drops the PERFORM message of the run before, so the text found below comes from this run.
  clearMessages();
  taskSet.reservedWordsFileName = (dir_ + "/none.txt").c_str();
  // Even with no members the run fails, since the analysis needs the reserved-word file regardless
  // of the list.
  EXPECT_THROW(Task_Define(nullptr).execute(), CndSevereError);
  EXPECT_NE(messages().find("Cannot open reserved Word File"), std::string::npos) << messages();
}

TEST_F(DefineTask, CommonAnalysisNotesSqlClauses) {
  ProcessSpec plain, sql;
  sql.sqlClauses = 1;
  Task_Define(chain({processMember("P1", plain)})).execute();
  EXPECT_FALSE(taskSet.hasSqlClauses);
  // The plain process follows the one with SQL clauses, so a later member without them must not
  // clear the flag.
  Task_Define(chain({processMember("P2", sql), processMember("P0", plain)})).execute();
  EXPECT_TRUE(taskSet.hasSqlClauses);
}

}  // namespace
