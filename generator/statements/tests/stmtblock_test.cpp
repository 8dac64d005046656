/*
 * Checks how statement blocks turn parsed trees into statement objects and how the passes then run
 * over them. Trees come either from source text through block() or from hand-made nodes through
 * treeOf(), the latter for shapes such as loops and unknown kinds. A tree holds its statements in
 * order, and IF and WHILE statements hold further trees, so most checks walk down with nth(). The
 * line offset is static state shared by all blocks, so tests set it before they renumber. Analysis
 * must come before complexity is asked of conditions, and some answers also depend on flags in the
 * application object.
 */
#include <fstream>
#include <sstream>

#include "records.h"
#include "stmtfixture.h"

namespace {

class StmtBlocks : public StatementRun {};

TEST_F(StmtBlocks, CountLines) {
  EXPECT_EQ(countLines(nullptr), 0);
  EXPECT_EQ(countLines(""), 1);
  // The count is the number of CR LF pairs plus one: two pairs give 3, and an empty text still
  // counts as 1. Only a null pointer gives 0.
  EXPECT_EQ(countLines("A;\r\nB;\r\nC;"), 3);
  EXPECT_EQ(countLines("A;\nB;"), 1);  // a lone LF ends no line
}

TEST_F(StmtBlocks, LineOffsetAdvancesByTheBlocksLines) {
  const std::string three = "A;\r\nB;\r\nC;", two = "D;\r\nE;";
  // With option 6 a three-line text advances by its 3 lines. Option 7 adds 2 to them without
  // after-text, making 5, and 3 with a two-line after-text, making 6.
  struct Case {
    const char* what;
    const std::string* text;
    Enum_StmtBlock kind;
    uint8_t option;
    const std::string* after;
    int advance;
  } cases[] = {
      {"EXECUTE, 3 lines", &three, stmtBlock_Process, 6, nullptr, 3},
      {"INQUIRY, 3 lines", &three, stmtBlock_Process, 7, nullptr, 5},
      {"INQUIRY, 2 after-text lines", &three, stmtBlock_Process, 7, &two, 6},
      {"statement group without text", nullptr, stmtBlock_StmtGrp, 6, nullptr, 1},
      {"main function without text", nullptr, stmtBlock_MainProc, 6, nullptr, 0},
      {"main function, 3 lines", &three, stmtBlock_MainProc, 6, nullptr, 3},
  };
  for (const Case& c : cases) {
    TestBlock b(nullptr, c.text ? *c.text : std::string(), c.kind, c.option, c.after);
    // An empty string would count as one line, so the pointer itself is cleared to get a block
    // without text. A statement group then still advances by 1, a main function by 0.
    if (!c.text) b.text = nullptr;
    // The offset is shared by all blocks and fixLineNumbers() moves it on, so without this reset
    // each case would start where the last one ended.
    Tvl_StmtBlock::stmtOffset = 10;
    b.fixLineNumbers();
    EXPECT_EQ(Tvl_StmtBlock::stmtOffset, 10 + c.advance) << c.what;
    EXPECT_EQ(b.endLineNumber, 10 + c.advance) << c.what;
  }
}

TEST_F(StmtBlocks, FactoryBuildsOneStatementPerTreeWithItsSideLists) {
  // Five top-level statements on nine lines: the IF spans 2 to 4, the WHILE 5 to 7, the lone
  // semicolon is on 8 and the branch on 9.
  TestBlock& b = block("A = B;\r\nIF A = B;\r\n  C = D;\r\nEND;\r\nWHILE A < 3;\r\n  A = A + 1;\r\nEND;\r\n;\r\nQYWRTN;");
  Tvl_StmtTree& t = *b.tree;
  EXPECT_EQ(t.treeCount, 5);
  EXPECT_EQ(t.statements.count, 5);
  // Side lists cover their own tree and not the nested ones: C = D and A = A + 1 are assignments
  // too, but they are counted in the trees of the IF and the WHILE.
  EXPECT_EQ(t.assignmentStatements.count, 1);
  EXPECT_EQ(t.ifStatements.count, 1);
  EXPECT_EQ(t.whileStatements.count, 1);
  EXPECT_EQ(t.functionStatements.count, 1);
  EXPECT_TRUE(t.hasStatements);
  ASSERT_NE(nth<Tvl_AssignmentStatement>(t, 0), nullptr);
  auto* ifs = nth<Tvl_IfStatement>(t, 1);
  ASSERT_NE(ifs, nullptr);
  EXPECT_EQ(ifs->thenTree->statements.count, 1);
  // The else tree exists even though the source has no ELSE; it is just empty.
  EXPECT_EQ(ifs->elseTree->treeCount, 0);
  EXPECT_TRUE(ifs->topLevel);
  EXPECT_FALSE(nth<Tvl_Statement>(*ifs->thenTree, 0)->topLevel);
  // Being last is judged within the statement's own tree, so C = D is last although the IF around
  // it is not.
  EXPECT_TRUE(nth<Tvl_Statement>(*ifs->thenTree, 0)->lastInTree);
  ASSERT_NE(nth<Tvl_EmptyStatement>(t, 3), nullptr);
  auto* f = nth<Tvl_FunctionStatement>(t, 4);
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->lastInTree);
  EXPECT_FALSE(nth<Tvl_Statement>(t, 3)->lastInTree);
  ASSERT_NE(f->branch, nullptr);
  EXPECT_EQ(f->branch->targetName, "QYWRTN");
  EXPECT_EQ(nth<Tvl_EmptyStatement>(t, 3)->firstLineNumber, 8);
}

TEST_F(StmtBlocks, OnlyEmptyStatementsHaveNoStatements) {
  // Semicolons are counted in treeCount but do not raise hasStatements, so the two must not be
  // used for one another.
  EXPECT_FALSE(block(";\r\n;").tree->hasStatements);
  EXPECT_EQ(block(";\r\n;").tree->treeCount, 2);
  // A null list is accepted and gives an empty tree.
  Tvl_StmtTree none(nullptr, 1, 0);
  EXPECT_FALSE(none.hasStatements);
  EXPECT_EQ(none.treeCount, 0);
}

TEST_F(StmtBlocks, KindWithoutClassStopsTheRun) {
  for (uint32_t kind : {0u, 2u, 10u, 26u, 37u, 40u}) {
    // Messages are cleared for each kind, or the text of an earlier one would satisfy the search
    // below.
    clearMessages();
    EXPECT_THROW(treeOf({nodes_.bare(kind)}), CndSevereError) << kind;
    EXPECT_NE(messages().find("Invalid tree in Tvl_StmtTree::Tvl_StmtTree"), std::string::npos) << kind;
  }
  clearMessages();
  // A null item inside a list stops the run as well, unlike a null list.
  EXPECT_THROW(treeOf({nullptr}), CndSevereError);
}

TEST_F(StmtBlocks, KindNineteenIsCountedButBuildsNothing) {
  // Two nodes but one statement object: code that pairs tree nodes with statements by position
  // must allow for the gap.
  auto tree = treeOf({nodes_.bare(22, 8), nodes_.bare(19)});
  EXPECT_EQ(tree->treeCount, 2);
  EXPECT_EQ(tree->statements.count, 1);
  EXPECT_TRUE(tree->hasStatements);
}

TEST_F(StmtBlocks, LoopingListsAndDeepNestingStop) {
  TreeListHead* head = nodes_.list({nodes_.bare(22, 8), nodes_.bare(22, 8)});
  // The last cell is made to point back at the list head, so a walk along the next links never
  // meets a null. The list has to be recognised as endless for the constructor to stop.
  reinterpret_cast<TreeListCell*>(head->last.get())->next.set(reinterpret_cast<TreeListCell*>(head));
  exprMemberName = "P9";
  EXPECT_THROW(Tvl_StmtTree(reinterpret_cast<_TREE_LIST*>(head), 1, 0), CndSevereError);
  EXPECT_NE(messages().find("Looping list in member P9"), std::string::npos);

  // An IF whose then-list holds itself nests without end.
  clearMessages();
  // Here the list itself ends properly, but each then-list opens the same IF again. The endless
  // descent is reported with the same message as the endless list.
  auto* loop = nodes_.make<IfNode>(14);
  loop->thenList.set(nodes_.list({loop}));
  EXPECT_THROW(treeOf({loop}), CndSevereError);
  EXPECT_NE(messages().find("Looping list in member P9"), std::string::npos);
}

TEST_F(StmtBlocks, NestingIsBounded) {
  // 1,000 nested IF statements build; one more stops the run.
  auto nest = [&](int depth) {
    // Builds from the inside out: each round wraps the node so far in the then-list of a new IF.
    // With the outer list added by treeOf(), nest(999) opens 1,000 trees within each other and
    // nest(1000) opens 1,001.
    void* inner = nodes_.bare(22, 8);
    for (int i = 0; i < depth; ++i) {
      auto* n = nodes_.make<IfNode>(14);
      n->thenList.set(nodes_.list({inner}));
      inner = n;
    }
    return inner;
  };
  exprMemberName = "DEEP";
  EXPECT_NO_THROW(treeOf({nest(999)}));
  EXPECT_THROW(treeOf({nest(1000)}), CndSevereError);
  EXPECT_NE(messages().find("Looping list in member DEEP"), std::string::npos);
  // The count of open trees is back at zero: a tree as deep as before still builds.
  EXPECT_NO_THROW(treeOf({nest(999)}));
}

TEST_F(StmtBlocks, TraceDumpLabels) {
  const std::string path = dir_ + "/dump.trc";
  // The trace must be running before the block is built, since the dump is written during
  // construction.
  modYRBPSSTM.get().start(AString(path), 6);
  auto* option = nodes_.make<ProcessOptionNode>(20);
  option->line = 7;
  // The branch and the node of kind 19 have no label in the dump, so both show as INVALID TREE
  // OP!!!, yet the block is built without an error.
  TestBlock b(nodes_.list({option, nodes_.branch("G1", 2), nodes_.bare(19)}), "", stmtBlock_StmtGrp);
  // The flag is static and would otherwise stay on for the tests that follow.
  Module::bShowTrace = 0;
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  EXPECT_NE(all.str().find("  List of trees:\n    PROCESS OPTION STATEMENT TREE 7\n    INVALID TREE OP!!!\n"
                           "    INVALID TREE OP!!!\n\n"),
            std::string::npos)
      << all.str();
}

TEST_F(StmtBlocks, TraceAtLevelSixDumpsTheTrees) {
  const std::string path = dir_ + "/blk.trc";
  modYRBPSSTM.get().start(AString(path), 6);
  block("IF A = B;\r\n  ;\r\nEND;");
  Module::bShowTrace = 0;
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  const std::string trace = all.str();
  EXPECT_NE(trace.find("Inside  Tvl_StmtTree::Tvl_StmtTree"), std::string::npos);
  EXPECT_NE(trace.find("\n2AD Trees from Tvl_StmtBlock:\n  List of trees:\n    IF TREE\n      CONDITION TREE\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("SEMICOLON STATEMENT TREE 2"), std::string::npos) << trace;
}

// ---- line numbers, order of the passes, the option statement, complexity ----------

TEST_F(StmtBlocks, BlockOffsetMovesEveryLine) {
  TestBlock& b = block("\r\n\r\nIF A = B;\r\n  ;\r\n  C = D;\r\nELSE;\r\n  ;\r\nEND;");
  auto* ifs = nth<Tvl_IfStatement>(*b.tree, 0);
  ASSERT_NE(ifs, nullptr);
  // Copied before the shift, because fixLineNumbers() changes the numbers in the statements
  // themselves.
  const int32_t first = ifs->firstLineNumber, last = ifs->lastLineNumber, elseLine = ifs->elseLineNumber,
                end = ifs->endLineNumber;
  EXPECT_EQ(first, 3);
  EXPECT_EQ(elseLine, 6);
  EXPECT_EQ(end, 8);
  auto* inThen = nth<Tvl_EmptyStatement>(*ifs->thenTree, 0);
  auto* inElse = nth<Tvl_EmptyStatement>(*ifs->elseTree, 0);
  ASSERT_TRUE(inThen && inElse);
  EXPECT_EQ(inThen->firstLineNumber, 4);
  EXPECT_EQ(inElse->lastLineNumber, 7);
  Tvl_StmtBlock::stmtOffset = 100;
  // The offset of 100 reaches nested statements as well: the semicolon in the then-part goes from
  // 4 to 104. The block's own end is 100 plus its eight lines.
  b.fixLineNumbers();
  EXPECT_EQ(ifs->firstLineNumber, first + 100);
  EXPECT_EQ(ifs->lastLineNumber, last + 100);
  EXPECT_EQ(ifs->elseLineNumber, 106);
  EXPECT_EQ(ifs->endLineNumber, 108);
  EXPECT_EQ(inThen->firstLineNumber, 104);
  EXPECT_EQ(inElse->firstLineNumber, 107);
  EXPECT_EQ(b.endLineNumber, 108);
}

// Records the passes it is driven through.
class Recorder : public Tvl_Statement {
 public:
  // All recorders write to one log held by reference, so it shows the order across statements.
  // Each entry is a digit for the pass and the name, such as 2a. The log must outlive the
  // recorders.
  Recorder(std::string name, std::vector<std::string>& log) : Tvl_Statement(0, 0, 0), name_(std::move(name)), log_(log) {}
  ABoolean isComplex() override { return 0; }
  void analyzePhase1(Tvl_Appl&, const FuncFixUpProcessor&, const Tvl_Symbol*) override { log_.push_back("2" + name_); }
  void analyzePhase1Usage(Tvl_Appl&, const Tvl_Symbol*) override { log_.push_back("3" + name_); }
  void analyzePhase2(Tvl_Appl&, const Tvl_Symbol*) override { log_.push_back("4" + name_); }
  void generate(Tvl_Appl&, const Tvl_Symbol*, const Tvl_StmtBlock*) override { log_.push_back("5" + name_); }

 private:
  std::string name_;
  std::vector<std::string>& log_;
};

TEST_F(StmtBlocks, FirstPassRunsOverEveryStatementBeforeTheUsagePass) {
  std::vector<std::string> log;
  Tvl_StmtTree tree(nullptr, 1, 0);
  // The tree starts from a null list and is filled directly, so no parsed nodes are needed.
  for (const char* n : {"a", "b", "c"}) seqAppend<Tvl_Statement*>(tree.statements, new Recorder(n, log));
  FuncFixUpProcessor none;
  // One call covers two passes: 2a 2b 2c, then 3a 3b 3c. The usage pass of any statement can thus
  // rely on the first pass of all the others, later ones included.
  tree.analyzePhase1(*appl_, none, nullptr);
  tree.analyzePhase2(*appl_, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"2a", "2b", "2c", "3a", "3b", "3c", "4a", "4b", "4c"}));
}

TEST_F(StmtBlocks, OptionStatementFoundThroughNestedTrees) {
  auto* option = nodes_.make<ProcessOptionNode>(20);
  option->line = 4;
  auto* inner = nodes_.make<IfNode>(14);
  // The option sits two levels down: second in the else-list of an IF, which is the body of a
  // WHILE.
  inner->elseList.set(nodes_.list({nodes_.bare(22, 8), option}));
  auto* loop = nodes_.make<WhileNode>(34);
  loop->body.set(nodes_.list({inner}));
  auto tree = treeOf({nodes_.bare(22, 8), loop});
  sequence* found = tree->processOptionStatement();
  ASSERT_NE(found, nullptr);
  auto* w = nth<Tvl_WhileStatement>(*tree, 1);
  auto* i = nth<Tvl_IfStatement>(*w->thenTree, 0);
  auto* o = nth<Tvl_ProcessOptionStatement>(*i->elseTree, 1);
  ASSERT_NE(o, nullptr);
  // The result is the address of the option statement's own table list and not a copy, so it stays
  // tied to the life of the tree.
  EXPECT_EQ(found, &o->tablesUsed);
  // Without one, nested trees or not, there is none.
  EXPECT_EQ(block("IF A = B;\r\n  ;\r\nELSE;\r\n  ;\r\nEND;").processOptionStatement(), nullptr);
}

TEST_F(StmtBlocks, ComplexityFollowsNestedStatements) {
  // A CALL at any depth makes its IF and every enclosing one complex. The
  // conditions are asked with their operands analysed; the assignment moves a
  // literal, since the stand-alone items here are no record items that a move
  // between two names could resolve.
  createSpecialWords();
  items({{"A", dt_CHA}, {"B", dt_CHA}, {"C", dt_CHA}, {"D", dt_CHA}, {"E", dt_NUM}});
  TestBlock& b = analysed(block(
      "IF A = B;\r\n  C = 'X';\r\nEND;\r\n"
      "IF A = B;\r\n  IF C = D;\r\n    WHILE E < 2;\r\n      CALL QYWPURGE;\r\n    END;\r\n  END;\r\nEND;\r\n"
      "IF A = B;\r\n  ;\r\nELSE;\r\n  QYWRTN;\r\nEND;"));
  // The first IF holds just an assignment and stays simple. The second is complex through the CALL
  // three levels down, the third through the branch in its else-part.
  auto* simple = nth<Tvl_IfStatement>(*b.tree, 0);
  auto* outer = nth<Tvl_IfStatement>(*b.tree, 1);
  auto* withBranch = nth<Tvl_IfStatement>(*b.tree, 2);
  ASSERT_TRUE(simple && outer && withBranch);
  auto* middle = nth<Tvl_IfStatement>(*outer->thenTree, 0);
  auto* loop = nth<Tvl_WhileStatement>(*middle->thenTree, 0);
  ASSERT_TRUE(middle && loop);
  EXPECT_FALSE(simple->isComplex());
  EXPECT_TRUE(loop->isComplex());
  EXPECT_TRUE(middle->isComplex());
  EXPECT_TRUE(outer->isComplex());
  EXPECT_TRUE(withBranch->isComplex());
  EXPECT_TRUE(b.tree->isComplex());

  // With labelled flow even an IF with an empty then-list is complex.
  TestBlock& empty = analysed(block("IF A = B;\r\nEND;"));
  auto* e = nth<Tvl_IfStatement>(*empty.tree, 0);
  ASSERT_NE(e, nullptr);
  EXPECT_FALSE(e->isComplex());
  // The same statement now answers differently without being rebuilt, because the flag is read on
  // each call. An answer must not be kept across a change of it.
  appl_->traceBackRequested = 1;
  EXPECT_TRUE(e->isComplex());
}

TEST_F(StmtBlocks, ClassComplexityTable) {
  auto option = nodes_.make<ProcessOptionNode>(20);
  auto tree = treeOf({nodes_.bare(22, 8), option, nodes_.branch("G1", 3), nodes_.bare(9, 40), nodes_.bare(12, 40),
                      nodes_.bare(23, 40), nodes_.bare(35, 40), nodes_.bare(16, 40), nodes_.bare(17, 40),
                      nodes_.bare(13, 40), nodes_.bare(21, 60), nodes_.bare(25, 40)});
  // One entry per node in the order above: the branch and kinds 9, 12, 23 and 35 are complex, at
  // positions 2 to 6, and the rest are not.
  std::vector<int> complex;
  for (auto* n = seqFirst<Tvl_Statement*>(tree->statements); n; n = n->nextNode())
    complex.push_back(n->element->isComplex());
  EXPECT_EQ(complex, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}));
  appl_->requiresTraceBack = 1;  // the option statement asks at the time
  EXPECT_TRUE(nth<Tvl_ProcessOptionStatement>(*tree, 1)->isComplex());
}

// ---- branches ------------------------------------------------------------------------

TEST_F(StmtBlocks, BranchAnalysis) {
  createSpecialWords();
  // A record makes R1 a known name, so the fault below is about the kind of the target and not
  // about a missing symbol.
  new Tvl_Record(AString("R1"));
  FuncFixUpProcessor none;
  TestBlock& close = block("QYWCLOS;");
  close.tree->analyzePhase1(*appl_, none, nullptr);
  // Checked before QYWFLO is analysed, since both blocks share one application object and the flag
  // stays on once raised.
  EXPECT_FALSE(appl_->hasFlowErrorRoutine);
  ASSERT_NE(nth<Tvl_FunctionStatement>(*close.tree, 0)->branch->targetSymbol, nullptr);
  TestBlock& flow = block("QYWFLO;");
  flow.tree->analyzePhase1(*appl_, none, nullptr);
  EXPECT_TRUE(appl_->hasFlowErrorRoutine);

  // A branch to a name that is no process or group is the user's mistake.
  auto tree = treeOf({nodes_.branch("R1", 2)});
  expectFault([&] { tree->analyzePhase1(*appl_, none, nullptr); }, 81, {" R1"});
}

}  // namespace
