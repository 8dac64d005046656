// The statement rewrites: MOVE into a simple assignment; FIND, RETR and TEST
// into an IF statement built from their parts.
#include <fstream>
#include <functional>
#include <sstream>
#include <list>
#include <string>

#include "flatparts.h"
#include "records.h"
#include "stmtfixture.h"

namespace {

using testkit::atColumn;

// Tests parse one statement, run the analysis that rewrites it and then inspect the IF or
// assignment it built. The node helpers use reinterpret_cast, which checks nothing, so each must
// be handed the kind of node it expects.
class RewriteTest : public StatementRun {
 protected:
  // The parts are freed after the base class has cleaned up, because the member definitions behind
  // the tables still point at them.
  void TearDown() override {
    StatementRun::TearDown();
    for (ExpandedTbl* p : parts_) CmnFreeExpandedTbl(p);
  }
  // A table with columns of the given names.
  Tvl_Table* table(const std::string& name, const std::vector<std::string>& columns) {
    TableSpec spec;
    for (const std::string& c : columns) {
      FieldSpec f;
      f.name = c;
      spec.columns.push_back(f);
    }
    ExpandedTbl* part = buildTable(spec);
    parts_.push_back(part);
    names_.push_back(name);
    // The table is constructed from the address of this entry, and the entry holds a pointer into
    // the stored name. Both must therefore stay where they are while further tables are added.
    auto& m = members_.emplace_back();
    m = YrbTableMemberDefinition{{part, names_.back().c_str(), "D", "T"}, 1};
    return new Tvl_Table(&m);
  }
  template <class T>
  T* first(TestBlock& b) {
    // Callers check the result against null before using it, so a block whose first statement is
    // of another type fails the test instead of crashing it.
    return nth<T>(*b.tree, 0);
  }
  static std::string opText(Node* condition) {
    return tokenText(static_cast<Node*>(reinterpret_cast<ConditionNode*>(condition)->op.get())).str();
  }
  static std::string tokenOf(const NodeLink& link) { return tokenText(static_cast<Node*>(link.get())).str(); }
  // Expects the block's phase 1 to stop with message 62 of the statement module.
  void expectStop(TestBlock& b, const std::string& text) {
    clearMessages();
    EXPECT_THROW(b.analyzeStmtsPhase1(*appl_), CndSevereError) << text;
    EXPECT_NE(messages().find("YRBPSSTM"), std::string::npos) << messages();
    EXPECT_NE(messages().find(text), std::string::npos) << messages();
  }

  // Lists and not vectors: adding an element moves no earlier one, so the addresses and c_str()
  // pointers given out by table() remain valid.
  std::list<std::string> names_;
  std::list<YrbTableMemberDefinition> members_;
  std::vector<ExpandedTbl*> parts_;
};

// Analysis builds an assignment inside the MOVE, and generation writes through it. The assignment
// is marked to write no source comment, as the MOVE itself stands for the source line.
TEST_F(RewriteTest, MoveIsASimpleAssignment) {
  items({{"B", dt_CHA}});
  TestBlock& b = analysed(block("MOVE 'AB' TO B;\r\n"));
  auto* move = first<Tvl_MoveStatement>(b);
  ASSERT_NE(move, nullptr);
  EXPECT_TRUE(move->rewritten);
  ASSERT_NE(move->assignment, nullptr);
  EXPECT_TRUE(move->assignment->simpleMove);
  EXPECT_TRUE(move->assignment->noSourceComment);
  EXPECT_EQ(move->assignment->target.name.str(), "B");
  EXPECT_FALSE(move->isComplex());
  testkit::GenSink sink;
  b.tree->generateStatements(*appl_, nullptr, &b);
  ASSERT_EQ(sink.lines().size(), 1u);
  // A find result of 0 means that the line begins with MOVE at column 12. The target is looked for
  // separately, which leaves the form of the source operand open.
  EXPECT_EQ(sink.lines()[0].find(atColumn(12, "MOVE ")), 0u) << sink.text();
  EXPECT_NE(sink.lines()[0].find(" TO B"), std::string::npos) << sink.text();
}

// The first target becomes the then-branch, for a value found in the table, and the second the
// else-branch. A comma keeps the place of an omitted first target: "FIND A T.C2 , P2" gives an
// empty then-list and one else-statement.
TEST_F(RewriteTest, FindBranches) {
  items({{"A", dt_CHA}, {"P1", dt_CHA}, {"P2", dt_CHA}});
  table("T", {"C1", "C2"});
  struct Case {
    const char* text;
    int32_t thenCount, elseCount;
  };
  for (const Case& k : {Case{"FIND A T P1 P2;\r\n", 1, 1}, Case{"FIND A T P1;\r\n", 1, 0},
                        Case{"FIND A T.C2 , P2;\r\n", 0, 1}}) {
    TestBlock& b = analysed(block(k.text));
    auto* find = first<Tvl_FindStatement>(b);
    ASSERT_NE(find, nullptr) << k.text;
    EXPECT_TRUE(find->rewritten);
    ASSERT_NE(find->ifStatement, nullptr);
    EXPECT_EQ(opText(find->conditionTree), "IN");
    EXPECT_EQ(find->ifStatement->thenTree->treeCount, k.thenCount) << k.text;
    EXPECT_EQ(find->ifStatement->elseTree->treeCount, k.elseCount) << k.text;
    EXPECT_TRUE(find->ifStatement->noSourceComment);
    // An IN test makes the statement complex.
    EXPECT_TRUE(find->isComplex());
    // The rewrite works on a table and column pair even when the source names the table alone. For
    // "FIND A T P1" the right side is filled with C1.
    auto* dot = reinterpret_cast<TwoOperandNode*>(find->columnTree);
    EXPECT_EQ(tokenOf(dot->left), "T");
    // Without a column the first column is searched.
    EXPECT_EQ(tokenOf(dot->right), std::string(k.text).find(".C2") != std::string::npos ? "C2" : "C1");
    // The flag tells a column name supplied by the rewrite from one that was written in the
    // source.
    EXPECT_EQ(find->columnTokenCreated, std::string(k.text).find(".C2") == std::string::npos);
    for (auto* n = seqFirst<Tvl_Statement*>(find->ifStatement->thenTree->statements); n; n = n->nextNode())
      EXPECT_TRUE(n->element->noSourceComment);
  }
}

TEST_F(RewriteTest, FindWithNeitherTarget) {
  items({{"A", dt_CHA}, {"P1", dt_CHA}, {"P2", dt_CHA}});
  table("T", {"C1"});
  TestBlock& b = block("FIND A T P1 P2;\r\n");
  auto* find = first<Tvl_FindStatement>(b);
  ASSERT_NE(find, nullptr);
  // The targets are removed between parsing and analysis, because the rewrite reads them in phase
  // 1. An offset of 0 makes a link empty.
  auto* targets = reinterpret_cast<TwoOperandNode*>(reinterpret_cast<FindNode*>(find->ownTree)->processes.get());
  targets->left.setOffset(0);
  targets->right.setOffset(0);
  analysed(b);
  ASSERT_NE(find->ifStatement, nullptr);
  EXPECT_EQ(find->thenList, nullptr);
  EXPECT_EQ(find->elseList, nullptr);
  // The two lists are null, yet the IF still has both its statement trees, each with a count of 0,
  // so its branches can be read without a null check.
  EXPECT_EQ(find->ifStatement->thenTree->treeCount, 0);
  EXPECT_EQ(find->ifStatement->elseTree->treeCount, 0);
}

TEST_F(RewriteTest, MissingTablesAndColumns) {
  items({{"A", dt_CHA}, {"X", dt_CHA}, {"P1", dt_CHA}});
  // EMPTY is a known table made without a member definition, so its name resolves and the fault is
  // the missing column. FIND takes column 1 by default; RETR also needs column 2 to return, which
  // ONE with its single column cannot give.
  new Tvl_Table(AString("EMPTY"), 0);
  table("ONE", {"C1"});
  struct Case {
    const char* text;
    std::string message;
  };
  // A table without the column the statement takes is the user's mistake.
  for (const Case& k : {Case{"FIND A EMPTY P1;\r\n", " table EMPTY has no column 1"},
                        Case{"RETR A ONE X;\r\n", " table ONE has no column 2"}}) {
    TestBlock& b = block(k.text);
    expectFault([&] { b.analyzeStmtsPhase1(*appl_); }, 82, {"Statement group B1, line 1", k.message});
  }
  // A table that is not among the parts (a name of no table) is told as an
  // undefined name of the logic.
  for (const char* text : {"FIND A NOSUCH P1;\r\n", "RETR A NOSUCH X;\r\n", "RETR A X X;\r\n"}) {
    TestBlock& b = block(text);
    // In the last text X is a declared item but no table, so it is reported just like the unknown
    // NOSUCH.
    const std::string name = std::string(text).find("NOSUCH") != std::string::npos ? "NOSUCH" : "X";
    expectFault([&] { b.analyzeStmtsPhase1(*appl_); }, 79, {"Statement group B1, line 1", "table", name});
  }
}

TEST_F(RewriteTest, RetrMovesTheReturnColumnOfTheFoundRow) {
  // QYWTST must exist as an item because the rewrite subscripts the returned column with it.
  items({{"A", dt_CHA}, {"QYWTST", dt_BIN}});
  table("T", {"C1", "C2", "C3"});
  table("U", {"X"});
  struct Case {
    const char* text;
    const char* search;
    const char* value;
  };
  // By default the first column is searched and the second returned. The other case names both:
  // T.C3 is searched and the trailing C1 returned, so a rewrite that ignored either name would
  // fail.
  for (const Case& k : {Case{"RETR A T U.X;\r\n", "C1", "C2"}, Case{"RETR A T.C3 U.X C1;\r\n", "C3", "C1"}}) {
    TestBlock& b = analysed(block(k.text));
    auto* retr = first<Tvl_RetrStatement>(b);
    ASSERT_NE(retr, nullptr);
    EXPECT_EQ(opText(retr->conditionTree), "IN");
    EXPECT_EQ(tokenOf(reinterpret_cast<TwoOperandNode*>(retr->searchColumnTree)->right), k.search) << k.text;
    EXPECT_EQ(tokenOf(reinterpret_cast<TwoOperandNode*>(retr->returnColumnTree)->right), k.value) << k.text;
    EXPECT_EQ(tokenOf(reinterpret_cast<SubscriptNode*>(retr->valueTree)->subscript), "QYWTST");
    // Only this bit is compared, so other flags may be set as well.
    EXPECT_EQ(reinterpret_cast<AssignNode*>(retr->moveTree)->flags & 0x80, 0x80);
    ASSERT_NE(retr->ifStatement, nullptr);
    // The move stands in the then-list and the else-list is empty: when the value is not found,
    // the target keeps its content.
    EXPECT_EQ(retr->ifStatement->thenTree->treeCount, 1);
    EXPECT_EQ(retr->ifStatement->elseTree->treeCount, 0);
    auto* move = nth<Tvl_AssignmentStatement>(*retr->ifStatement->thenTree, 0);
    ASSERT_NE(move, nullptr);
    EXPECT_TRUE(move->simpleMove);
    EXPECT_TRUE(move->noSourceComment);
    // The target was written as U.X; the move keeps the column name apart from its qualifier.
    EXPECT_EQ(move->target.name.str(), "X");
  }
}

TEST_F(RewriteTest, TestBecomesIsOrNot) {
  items({{"A", dt_CHA}, {"P1", dt_CHA}, {"P2", dt_CHA}});
  struct Case {
    const char* text;
    const char* op;
    int32_t thenCount, elseCount;
    const char* firstTarget;
  };
  // With only a false target the condition is turned round instead of leaving the then-list empty.
  // "TEST A BLANKS , P2" becomes IF A NOT BLANKS with P2 as the then-branch, so the first
  // then-statement is P2 and the else-list has none.
  for (const Case& k : {Case{"TEST A BLANKS P1 P2;\r\n", "IS", 1, 1, "P1"},
                        Case{"TEST A BLANKS P1;\r\n", "IS", 1, 0, "P1"},
                        // Only a false target: IF A NOT BLANKS with that branch.
                        Case{"TEST A BLANKS , P2;\r\n", "NOT", 1, 0, "P2"}}) {
    TestBlock& b = analysed(block(k.text));
    auto* test = first<Tvl_TestStatement>(b);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(opText(test->conditionTree), k.op) << k.text;
    ASSERT_NE(test->ifStatement, nullptr);
    EXPECT_EQ(test->ifStatement->thenTree->treeCount, k.thenCount) << k.text;
    EXPECT_EQ(test->ifStatement->elseTree->treeCount, k.elseCount) << k.text;
    // The branch is taken from the then-list in each case, which also holds for the reversed
    // condition.
    auto* branch = nth<Tvl_BranchStatement>(*test->ifStatement->thenTree, 0);
    ASSERT_NE(branch, nullptr);
    EXPECT_EQ(branch->targetName.str(), k.firstTarget);
    EXPECT_TRUE(branch->noSourceComment);
  }
}

// The rewritten statement writes its own source lines; the IF built for it
// writes none.
TEST_F(RewriteTest, ReplacementWritesNoSourceLines) {
  taskSet.commentLvl = 4;
  Tvl_Statement::lastWrittenLineNumber = 0;
  items({{"A", dt_CHA}, {"P1", dt_CHA}});
  TestBlock& b = analysed(block("TEST A BLANKS , P1;\r\n"));
  b.fixLineNumbers();
  testkit::GenSink sink;
  b.tree->generate(*appl_, nullptr, &b);
  // The lines are counted, not just searched, because a second copy written by the inner IF would
  // otherwise go unnoticed.
  size_t sourceLines = 0;
  for (const std::string& l : sink.lines())
    if (l.find("TEST A BLANKS") != std::string::npos) ++sourceLines;
  EXPECT_EQ(sourceLines, 1u) << sink.text();
  // BLANKS comes out as SPACES, and the reversed test as NOT around the whole relation in
  // parentheses.
  EXPECT_NE(sink.text().find("IF NOT (A = SPACES)"), std::string::npos) << sink.text();
}

// At trace level 6 each rewrite shows the statement's tree and the one built.
TEST_F(RewriteTest, TraceShowsBothTrees) {
  items({{"A", dt_CHA}, {"P1", dt_CHA}});
  const std::string path = dir_ + "/rewrite.trc";
  // The trace must be started before the analysis, since the rewrite that writes both trees
  // happens there.
  modYRBPSSTM.get().start(AString(path), 6);
  analysed(block("TEST A BLANKS P1;\r\n"));
  // Tracing is switched off before the file is opened for reading, and stays off for the tests
  // that follow.
  Module::bShowTrace = 0;
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_NE(all.str().find("TEST statement ==> IF statement:\n The TEST statement:\n    TEST TREE\n      A\n"
                           "      BLANKS\n"),
            std::string::npos)
      << all.str();
  // The two trees are looked for separately, so other trace lines may stand between them. The
  // source has a true target, hence IS at the top of the condition.
  EXPECT_NE(all.str().find(" The created IF statement:\n    IF TREE\n      CONDITION TREE\n        IS\n        A\n"
                           "        BLANKS\n"),
            std::string::npos)
      << all.str();
}

}  // namespace
