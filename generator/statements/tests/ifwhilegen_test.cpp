// IF and WHILE generation: the structured and labelled forms, nesting, label
// numbering, source comments and the moves of numeric operands under SPZERO.
#include <deque>

#include "fixtures.h"
#include "shapesymbol.h"
#include "stmtfixture.h"

namespace {

using Lines = std::vector<std::string>;

// A test gives source text to generate() and compares the lines with expected ones put together
// from test(), paragraph() and join(). The helpers take label numbers, so an expectation shows
// directly which number goes to which jump and in what order.
class IfWhileGen : public StatementRun {
 protected:
  void SetUp() override {
    StatementRun::SetUp();
    createSpecialWords();
    items({{"A", dt_CHA}, {"B", dt_CHA}, {"C", dt_CHA}, {"D", dt_CHA}, {"E", dt_CHA}, {"F", dt_CHA},
           {"N", dt_NUM}, {"I", dt_NUM}});
  }
  // The block's statements analysed (both phases) and generated.
  Lines generate(const std::string& text) {
    TestBlock& b = analysed(block(text));
    b.analyzeStmtsPhase2(*appl_);
    // Both counters are static and keep their values from one block to the next. Resetting them
    // before fixLineNumbers() lets the source comments start at 000001 on each call, which
    // SourceCommentsAroundTheCode relies on when it generates twice.
    Tvl_StmtBlock::stmtOffset = 0;
    Tvl_Statement::lastWrittenLineNumber = 0;
    b.fixLineNumbers();
    testkit::GenSink sink;
    b.tree->generate(*appl_, nullptr, &b);
    return sink.lines();
  }
  static std::string label(int n) { return "QYWCONDLBL-" + std::to_string(n); }
  // A named label's paragraph.
  static Lines paragraph(int n) { return {at(12, "CONTINUE."), at(8, label(n) + ".")}; }
  // The jumps of one plain relation in the labelled form.
  static Lines test(const std::string& relation, int whenTrue, int whenFalse = 0) {
    // The jump for a true relation stands inside the IF; the jump for a false one follows END-IF
    // and is reached by falling through. test("A = B", 1, 2) gives IF A = B, GO TO QYWCONDLBL-1,
    // END-IF, GO TO QYWCONDLBL-2.
    Lines out = {at(12, "IF " + relation), at(14, "GO TO " + label(whenTrue)), at(12, "END-IF")};
    // Zero means that no false jump is expected, so label 0 itself cannot be asked for here.
    if (whenFalse) out.push_back(at(12, "GO TO " + label(whenFalse)));
    return out;
  }
  static Lines join(std::initializer_list<Lines> parts) {
    Lines out;
    for (const Lines& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
  }
  // The line expected for QYWRTN in these blocks. Such a branch inside a list or loop body is what
  // brings on the labelled form while traceBackRequested is not set.
  const std::string exitBlock = at(12, "GO TO QYW-B1GEN-X");
};

// An empty then-list still needs CONTINUE, because COBOL wants a statement there. The second and
// third cases differ by one lone semicolon: it counts as a statement, so ELSE is written, while an
// ELSE with nothing after it disappears.
TEST_F(IfWhileGen, StructuredIf) {
  struct Case {
    const char* what;
    std::string text;
    Lines lines;
  } cases[] = {
      {"empty then-list", "IF A = B;\r\nEND;", {at(12, "IF A = B"), at(14, "CONTINUE"), at(12, "END-IF")}},
      {"empty else-list: no ELSE",
       "IF A = B;\r\nELSE;\r\nEND;",
       {at(12, "IF A = B"), at(14, "CONTINUE"), at(12, "END-IF")}},
      {"else-list with a tree",
       "IF A = B;\r\nELSE;\r\n  ;\r\nEND;",
       {at(12, "IF A = B"), at(14, "CONTINUE"), at(12, "ELSE"), at(14, "CONTINUE"), at(12, "END-IF")}},
      {"nested IF two columns in",
       "IF A = B;\r\n  IF C > D;\r\n  END;\r\nEND;",
       {at(12, "IF A = B"), at(14, "IF C > D"), at(16, "CONTINUE"), at(14, "END-IF"), at(12, "END-IF")}},
      {"the condition keeps its shape",
       "IF A = B AND (C > D OR E ^= F);\r\nEND;",
       {at(12, "IF A = B AND (C > D OR E NOT = F)"), at(14, "CONTINUE"), at(12, "END-IF")}},
  };
  for (const Case& c : cases) {
    // Set before each case, so that the check after generation notices a label taken by that very
    // case.
    Tvl_Label::nextLabel = 1;
    EXPECT_EQ(generate(c.text), c.lines) << c.what;
    EXPECT_EQ(Tvl_Label::nextLabel, 1) << c.what;  // the structured form takes no label
  }
}

// The condition takes the true and false labels first, and the end label is taken only once the
// then-statements are out. In the nested case the outer IF holds 1 and 2, the inner one takes 3, 4
// and 5, and the outer end label is therefore 6. Without an ELSE the false label also serves as
// the end, so no third number is used.
TEST_F(IfWhileGen, LabelledIf) {
  struct Case {
    const char* what;
    std::string text;
    Lines lines;
  } cases[] = {
      {"branch in the then-list, no ELSE: no GO TO after the then-statements",
       "IF A = B;\r\n  QYWRTN;\r\nEND;",
       join({test("A = B", 1, 2), paragraph(1), {exitBlock}, paragraph(2)})},
      {"with ELSE: the end label after the then-statements",
       "IF A = B;\r\n  QYWRTN;\r\nELSE;\r\n  QYWRTN;\r\nEND;",
       join({test("A = B", 1, 2), paragraph(1), {exitBlock, at(12, "GO TO " + label(3))}, paragraph(2),
             {exitBlock}, paragraph(3)})},
      {"a condition that needs no jumps of its own is one test",
       "IF A = B AND (C = D OR E = F);\r\n  QYWRTN;\r\nEND;",
       join({test("A = B AND (C = D OR E = F)", 1, 2), paragraph(1), {exitBlock}, paragraph(2)})},
      {"a nested IF's labels come before the enclosing IF's end label",
       "IF A = B;\r\n  IF C = D;\r\n    QYWRTN;\r\n  ELSE;\r\n    QYWRTN;\r\n  END;\r\nELSE;\r\n  QYWRTN;\r\nEND;",
       join({test("A = B", 1, 2), paragraph(1), test("C = D", 3, 4), paragraph(3),
             {exitBlock, at(12, "GO TO " + label(5))}, paragraph(4), {exitBlock}, paragraph(5),
             {at(12, "GO TO " + label(6))}, paragraph(2), {exitBlock}, paragraph(6)})},
  };
  for (const Case& c : cases) {
    Tvl_Label::nextLabel = 1;
    EXPECT_EQ(generate(c.text), c.lines) << c.what;
  }
}

TEST_F(IfWhileGen, LabelledFlowNumbersRunOnIntoTheNextProgram) {
  // The request for trace back forces the labelled form even though the IF holds no branch. The
  // empty then-list becomes a plain CONTINUE between labels 1 and 2.
  appl_->traceBackRequested = 1;
  Tvl_Label::nextLabel = 1;
  const Lines first = join({test("A = B", 1, 2), paragraph(1), {at(12, "CONTINUE")}, paragraph(2)});
  EXPECT_EQ(generate("IF A = B;\r\nEND;"), first);
  // The run's next program: a fresh application, the label counter of the run.
  appl_ = new Tvl_Appl(AString("APP2"));
  appl_->setGenName("APP2");
  // The request is kept by the application, so the new one must be given it again. taskSet.appl
  // and Tvl_Statement::pCAP are separate pointers and have to move along with appl_, or they would
  // still name the first program. The counter is deliberately left alone: the second IF gets 3 and
  // 4.
  appl_->traceBackRequested = 1;
  taskSet.appl = appl_;
  Tvl_Statement::pCAP = appl_;
  EXPECT_EQ(generate("IF A = B;\r\nEND;"),
            join({test("A = B", 3, 4), paragraph(3), {at(12, "CONTINUE")}, paragraph(4)}));
}

// UNTIL names the condition that ends the loop, so the WHILE condition is negated. The parentheses
// make NOT cover all of C < D OR E = F instead of its first relation only. UNTIL stands eight
// columns right of its PERFORM, at 20 for the outer loop and 22 for the nested one.
TEST_F(IfWhileGen, StructuredWhile) {
  EXPECT_EQ(generate("WHILE A = B;\r\nEND;"),
            (Lines{at(12, "PERFORM WITH TEST BEFORE "), at(20, "UNTIL NOT (A = B)"), at(14, "CONTINUE"),
                   at(12, "END-PERFORM")}));
  EXPECT_EQ(generate("WHILE A = B;\r\n  WHILE C < D OR E = F;\r\n  END;\r\nEND;"),
            (Lines{at(12, "PERFORM WITH TEST BEFORE "), at(20, "UNTIL NOT (A = B)"),
                   at(14, "PERFORM WITH TEST BEFORE "), at(22, "UNTIL NOT (C < D OR E = F)"), at(16, "CONTINUE"),
                   at(14, "END-PERFORM"), at(12, "END-PERFORM")}));
}

TEST_F(IfWhileGen, LabelledWhile) {
  // A branch in the body: the loop label takes its number first, the jump
  // back returns above the condition.
  Tvl_Label::nextLabel = 1;
  EXPECT_EQ(generate("WHILE A = B;\r\n  QYWRTN;\r\nEND;"),
            join({{at(12, "CONTINUE."), at(8, label(1) + ".")}, test("A = B", 2, 3), paragraph(2), {exitBlock},
                  {at(12, "GO TO " + label(1))}, paragraph(3)}));
  // Under labelled flow an empty loop takes the same form.
  appl_->traceBackRequested = 1;
  // The first loop used up 1 to 3; without this reset the second would be numbered from 4.
  Tvl_Label::nextLabel = 1;
  EXPECT_EQ(generate("WHILE A = B;\r\nEND;"),
            join({{at(12, "CONTINUE."), at(8, label(1) + ".")}, test("A = B", 2, 3), paragraph(2),
                  {at(12, "CONTINUE"), at(12, "GO TO " + label(1))}, paragraph(3)}));
}

TEST_F(IfWhileGen, SourceCommentsAroundTheCode) {
  taskSet.commentLvl = 4;
  EXPECT_EQ(generate("IF A = B;\r\n  ;\r\nELSE;\r\n  ;\r\nEND;"),
            (Lines{"000001* IF A = B;", at(12, "IF A = B"), "000002*   ;", at(14, "CONTINUE"), "000003* ELSE;",
                   at(12, "ELSE"), "000004*   ;", at(14, "CONTINUE"), "000005* END;", at(12, "END-IF")}));
  // The two forms place the last source line differently: the END of an IF is shown before END-IF,
  // the END of a WHILE after END-PERFORM.
  EXPECT_EQ(generate("WHILE A = B;\r\n  ;\r\nEND;"),
            (Lines{"000001* WHILE A = B;", at(12, "PERFORM WITH TEST BEFORE "), at(20, "UNTIL NOT (A = B)"),
                   "000002*   ;", at(14, "CONTINUE"), at(12, "END-PERFORM"), "000003* END;"}));
}

TEST_F(IfWhileGen, SpaceZeroMovesOfATableItem) {
  control_.zeroOption = 1;
  std::deque<testkit::ShapeSymbol> shapes;
  testkit::ShapeSymbol& table = shapes.emplace_back(sym_TableItem, dt_NUM, 5, 0, "TA");
  // The temporary is made with the same 5 digits and 0 decimals as the table item, and declared
  // before any statement is generated.
  Tvl_TempNumVarsHelper::create(5, 0);
  Tvl_TempNumVarsHelper::declareItems();
  // N stands in for the table item of the source, subscripted by I.
  auto run = [&](const std::string& text) {
    TestBlock& b = analysed(block(text));
    // The cast goes to the common base of the IF and WHILE statements, so the same lambda serves
    // both.
    auto* s = dynamic_cast<Tvl_ConditionStatement*>(seqFirst<Tvl_Statement*>(b.tree->statements)->element);
    auto* c = reinterpret_cast<ConditionNode*>(s->condition.workingTree.get());
    auto& left = reinterpret_cast<AnalysedOperandNode*>(c->left.get())->operand;
    // The operand is exchanged after analysed() has resolved N and before phase 2, so phase 2 and
    // the generation already work on the table item. Only the left side changes; the right side
    // remains the plain item I.
    left.symbol = &table;
    left.indexSymbol = Tvl_Symbol::find("I", sym_Item);
    b.analyzeStmtsPhase2(*appl_);
    Tvl_StmtBlock::stmtOffset = 0;
    Tvl_Statement::lastWrittenLineNumber = 0;
    b.fixLineNumbers();
    testkit::GenSink sink;
    b.tree->generate(*appl_, nullptr, &b);
    return sink.lines();
  };
  const std::string ta = table.qualSymIndex(Tvl_Symbol::find("I", sym_Item)).str();
  Lines w = run("WHILE N < I;\r\nEND;");
  // The lines are indexed next, so a short result must stop the test here. Five is the length of
  // the move sequence alone.
  ASSERT_GE(w.size(), 5u);
  // The temporary the move fills, from the move's second line.
  const std::string to = w[1].substr(w[1].find("TO ") + 3);
  const std::string temp = to.substr(0, to.find('('));
  // Reference modification over the full length makes this a move of characters, so a field of
  // spaces arrives in the temporary as spaces. The IF can then recognise them and put zeros there
  // before the number is compared.
  const Lines move = {at(12, "MOVE " + ta + "(1:LENGTH OF " + ta + ")"), at(14, "TO " + to),
                      at(12, "IF " + temp + "(1:LENGTH OF " + temp + ") = SPACES"),
                      at(14, "MOVE ZEROS TO " + temp), at(12, "END-IF")};
  Lines indented;
  // The loop tests the temporary and not the table item, so the moves are repeated at the end of
  // the body, two columns in. Without them the next test would see the value of the previous pass.
  for (const std::string& l : move) indented.push_back("  " + l);
  EXPECT_EQ(w, join({move, {at(12, "PERFORM WITH TEST BEFORE "), at(20, "UNTIL NOT (" + temp + " < I)"),
                            at(14, "CONTINUE")},
                     indented, {at(12, "END-PERFORM")}}));
  // A simple IF writes the moves once, before its IF line.
  Tvl_TempNumVarsHelper::zeroOutPerStmtCount();
  // The expectation names the temporary of the WHILE again, which is why the count per statement
  // was set back first. An IF tests its condition once and needs no second set of moves.
  EXPECT_EQ(run("IF N < I;\r\nEND;"),
            join({move, {at(12, "IF " + temp + " < I"), at(14, "CONTINUE"), at(12, "END-IF")}}));
}

}  // namespace

namespace {

TEST_F(IfWhileGen, TraceAtLevelThreeNamesTheIf) {
  const std::string path = dir_ + "/if.trc";
  modYRBPGIFF.get().start(AString(path), 3);
  generate("IF A = B;\r\nEND;");
  // The switch is static, so it is turned off before the file is read and does not carry over into
  // later tests.
  Module::bShowTrace = 0;
  EXPECT_NE(testkit::readText(path).find("Generate IF statement>"), std::string::npos);
}

}  // namespace
