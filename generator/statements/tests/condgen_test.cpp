// The condition generator: the simple form, the labelled chain, labels, the
// operator tables and the moves into numeric temporaries.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "codegen.h"
#include "exprtest.h"
#include "shapesymbol.h"
#include "sink.h"

namespace {

using namespace exprtest;
using testkit::atColumn;
using testkit::ShapeSymbol;

class CondGenTest : public ExprTest {
 protected:
  void SetUp() override {
    ExprTest::SetUp();
    // The label counter is static and shared by the whole run. Starting it at 1 makes names such
    // as QYWCONDLBL-1 independent of which tests ran before.
    Tvl_Label::nextLabel = 1;
  }
  // Items with their COBOL names set to their source names.
  void items(std::initializer_list<std::pair<const char*, uint8_t>> list) {
    for (const auto& [name, type] : list) item(name, type)->setQualName(name);
  }
  // Runs the analysis step on the condition's own working tree and marks it analysed, because the
  // generators read the symbols that this step attaches to the operands. A tree that skips it has
  // operands without usable symbols.
  std::unique_ptr<TestCondition> analysed(Node* tree) {
    auto c = std::make_unique<TestCondition>(tree);
    c->condition.fixConditionalExpr2(c->condition.workingTree, none_, nullptr);
    c->condition.analysed = 1;
    return c;
  }
  // Operand nodes hold pointers to these symbols, so they live in a deque, where adding another
  // one does not move the earlier ones.
  std::deque<ShapeSymbol> shapes_;
};

TEST_F(CondGenTest, SimpleFormKeepsSourceShape) {
  items({{"A", dt_CHA}, {"B", dt_CHA}, {"C", dt_CHA}, {"D", dt_CHA}, {"E", dt_CHA}, {"F", dt_CHA}});
  // The parentheses are a node of their own in this tree. They have to appear in the output, since
  // COBOL binds AND tighter than OR and the meaning would change without them.
  auto c = analysed(binary(kNodeBinaryAnd, cond(token("A"), "=", token("B")),
                           paren(binary(kNodeBinaryOr, cond(token("C"), ">", token("D")),
                                        cond(token("E"), "^=", token("F"))))));
  testkit::GenSink sink;
  // The test writes the IF itself: generateSimpleCondition adds the bare condition text to the
  // open line and neither starts nor ends it.
  gen.Code(conditionGeneratorModule(), 1) << "           IF ";
  c->generateSimpleCondition(c->tree());
  gen.endLine();
  EXPECT_EQ(written(sink), std::vector<std::string>{atColumn(12, "IF A = B AND (C > D OR E NOT = F)")});
  // Every relation code writes its symbol, never its letters.
  const std::vector<std::pair<const char*, const char*>> table = {{"EQ", "="}, {"NE", "NOT ="}, {">", ">"},
                                                                   {"LT", "<"}, {"=>", ">="},   {"=<", "<="}};
  // The source spellings are mixed on purpose: letters, symbols and the reversed forms "=>" and
  // "=<" must all end up as the COBOL symbol, for example "=>" as ">=".
  for (const auto& [op, symbol] : table) {
    auto r = analysed(cond(token("A"), op, token("B")));
    sink.clear();
    gen.Code(conditionGeneratorModule(), 1);
    r->generateSimpleCondition(r->tree());
    gen.endLine();
    EXPECT_EQ(written(sink), std::vector<std::string>{std::string("A ") + symbol + " B"}) << op;
  }
}

// The same condition as the statement parser builds it.
TEST_F(CondGenTest, SimpleFormOfParsedCondition) {
  items({{"A", dt_CHA}, {"B", dt_CHA}, {"C", dt_CHA}, {"D", dt_CHA}, {"E", dt_CHA}, {"F", dt_CHA}});
  ParsedLogic logic("IF A = B AND (C > D OR E ^= F);\n  MOVE A TO B;\nEND;\n");
  ASSERT_EQ(logic.code(), 0u);
  ASSERT_NE(logic.first(), nullptr);
  ASSERT_EQ(logic.first()->kind, kNodeIf);
  auto c = analysed(static_cast<Node*>(reinterpret_cast<IfNode*>(logic.first())->condition.get()));
  // The simple form may be used just for a condition that is not complex, so the test makes sure
  // of that before generating it.
  EXPECT_FALSE(isAComplexConditionalExpr(c->tree()));
  testkit::GenSink sink;
  gen.Code(conditionGeneratorModule(), 1) << "           IF ";
  c->generateSimpleCondition(c->tree());
  gen.endLine();
  EXPECT_EQ(written(sink), std::vector<std::string>{atColumn(12, "IF A = B AND (C > D OR E NOT = F)")});
}

TEST_F(CondGenTest, OperatorTablesAndErrors) {
  TestCondition c(nullptr);
  const std::vector<std::pair<const char*, const char*>> table = {{"EQ", "="}, {"NE", "NOT ="}, {"GT", ">"},
                                                                   {"LT", "<"}, {"GE", ">="},   {"LE", "<="}};
  // The relation codes run from 3 to 8, and the table index is the code less 3: code 5 picks entry
  // 2, GT and ">".
  for (int code = 3; code <= 8; ++code) {
    EXPECT_EQ(c.getComparisonOperatorLetters(code).str(), table[code - 3].first);
    EXPECT_EQ(c.getComparisonOperatorSymbols(code).str(), table[code - 3].second);
  }
  // 2 and 9 are the direct neighbours of the valid range, so a limit that is off by one shows up
  // here.
  for (int bad : {0, 1, 2, 9}) {
    EXPECT_THROW(c.getComparisonOperatorLetters(bad), CndSevereError);
    EXPECT_THROW(c.getComparisonOperatorSymbols(bad), CndSevereError);
  }
  EXPECT_NE(messages().find("YRBPGSTM"), std::string::npos) << messages();
  EXPECT_NE(messages().find("Invalid comparison operator in Tvl_ConditionStatement::getComparisonOperatorSymbols."),
            std::string::npos);
  items({{"A", dt_CHA}, {"T", dt_CHA}});
  auto in = analysed(cond(token("A"), "IN", token("T")));
  testkit::GenSink sink;
  // Drops the messages of the operator checks, so that the text found next comes from the IN
  // condition.
  clearMessages();
  EXPECT_THROW(in->generateSimpleCondition(in->tree()), CndSevereError);
  EXPECT_NE(messages().find("An 'IN' condition got into ConditionStatement::generateSimpleCondition!"),
            std::string::npos);
  EXPECT_THROW(in->generateSimpleCondition(token("A")), CndSevereError);
  // Code 3 is a valid relation, so the error raised here is about the operands, as the message
  // below confirms.
  EXPECT_THROW(in->generateSimpleCompare(token("A"), 3, token("B")), CndSevereError);
  EXPECT_NE(messages().find("Invalid condition operand in Tvl_ConditionStatement::generateSimpleCompare."),
            std::string::npos);
  sequence records;
  EXPECT_THROW(in->generateTempNumMoves(token("A"), records), CndSevereError);
  EXPECT_NE(messages().find("Tvl_ConditionStatement::generateTempNumMoves"), std::string::npos);
}

TEST_F(CondGenTest, LabelsAreNamedAtFirstJumpAndCountOn) {
  testkit::GenSink sink;
  Tvl_Label unused, used;
  Tvl_Label::place(unused);
  EXPECT_TRUE(sink.lines().empty());
  // A label gets its name at the first jump and keeps it, so both jumps go to number 1. The label
  // placed earlier without a jump wrote nothing and used up no number.
  Tvl_Label::goTo(used);
  Tvl_Label::goTo(used);
  gen.pushRelativeIndent(4);  // inside an indented IF the paragraph still starts in column 8
  Tvl_Label::place(used);
  gen.popIndent();
  // The CONTINUE follows the indent, 12 plus 4, while the paragraph name ignores it.
  EXPECT_EQ(written(sink), (std::vector<std::string>{atColumn(12, "GO TO QYWCONDLBL-1"),
                                                     atColumn(12, "GO TO QYWCONDLBL-1"),
                                                     atColumn(16, "CONTINUE."), atColumn(8, "QYWCONDLBL-1.")}));
  // A later program of the same run goes on counting.
  EXPECT_EQ(Tvl_Label::newName().str(), "QYWCONDLBL-2");
  EXPECT_EQ(Tvl_Label::newName().str(), "QYWCONDLBL-3");
}

// A complex AND or OR whose left half is a plain relation and whose right
// half is compared through the runtime services.
TEST_F(CondGenTest, ComplexAndOrChains) {
  items({{"A", dt_CHA}, {"B", dt_CHA}, {"C", dt_CHA}, {"N", dt_NUM}});
  // C = N: the numeric item goes first; the test keeps the source order.
  auto runtime = [](const std::string& trueLabel) {
    // Expected text of comparing C with N through the services. The true exit is a parameter since
    // it differs between AND and OR, while the false exit is label 2 in both: the AND chain names
    // it in its first half, the OR chain not until this last line.
    return std::vector<std::string>{
        atColumn(12, "MOVE QYWRTS-NUM-CHA-COMPARE TO QYWRTS-NUM-SVCS-NUM"),
        atColumn(12, "MOVE LENGTH OF N TO QYWRTS-NUM-IN-LEN"), atColumn(12, "MOVE 0 TO QYWRTS-NUM-DECIMAL-PLACES"),
        atColumn(12, "MOVE LENGTH OF C TO QYWRTS-NUM-OUT-LEN"), atColumn(12, "MOVE \"\" TO QYWRTS-PRC-NAME"),
        atColumn(12, "MOVE 1 TO QYWRTS-PRC-NUM"), atColumn(12, "CALL \"\" USING QYWRTS-CONTROL-BLOCK"),
        atColumn(34, "QYWRTS-NUM-REQUEST-BLOCK"), atColumn(34, "N"), atColumn(34, "C"), atColumn(12, "END-CALL"),
        atColumn(12, "IF QYWRTS-TERMINATE"), atColumn(14, "GO TO QYWTERMINATE"), atColumn(12, "END-IF"),
        atColumn(12, "IF QYWRTS-CHA-EQ-NUM"), atColumn(14, "GO TO " + trueLabel), atColumn(12, "END-IF"),
        atColumn(12, "GO TO QYWCONDLBL-2")};
  };
  struct Case {
    uint32_t kind;
    std::vector<std::string> lines;
  };
  auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // Labels are numbered in the order of their first jump, not of their declaration. In the AND
  // case the middle label becomes 1, the false label 2 and the true label 3; in the OR case the
  // true label is jumped to first and becomes 1.
  const std::vector<Case> cases = {
      // X AND Y: X jumps to the middle label when true and to F when false.
      {kNodeBinaryAnd,
       join({atColumn(12, "IF A = B"), atColumn(14, "GO TO QYWCONDLBL-1"), atColumn(12, "END-IF"),
             atColumn(12, "GO TO QYWCONDLBL-2"), atColumn(12, "CONTINUE."), atColumn(8, "QYWCONDLBL-1.")},
            runtime("QYWCONDLBL-3"))},
      // X OR Y: X jumps to T when true and falls through to Y; the middle label
      // is never a target, so it gets no paragraph.
      {kNodeBinaryOr,
       join({atColumn(12, "IF A = B"), atColumn(14, "GO TO QYWCONDLBL-1"), atColumn(12, "END-IF")},
            runtime("QYWCONDLBL-1"))},
  };
  for (const Case& k : cases) {
    // Both cases expect numbers from 1 on, so the counter is set back before each.
    Tvl_Label::nextLabel = 1;
    auto c = analysed(binary(k.kind, cond(token("A"), "=", token("B")), cond(token("C"), "=", token("N"))));
    ASSERT_TRUE(isAComplexConditionalExpr(c->tree()));
    testkit::GenSink sink;
    Tvl_Label trueLabel, falseLabel;
    c->generateComplexCondition(c->tree(), 1, trueLabel, falseLabel, nullptr);
    EXPECT_EQ(written(sink), k.lines);
  }
}

TEST_F(CondGenTest, PlainConditionInLabelledForm) {
  items({{"A", dt_CHA}, {"B", dt_CHA}});
  auto c = analysed(cond(token("A"), "^=", token("B")));
  testkit::GenSink sink;
  Tvl_Label trueLabel, falseLabel;
  c->generateComplexCondition(c->tree(), 1, trueLabel, falseLabel, nullptr);
  EXPECT_EQ(written(sink), (std::vector<std::string>{atColumn(12, "IF A NOT = B"), atColumn(14, "GO TO QYWCONDLBL-1"),
                                                     atColumn(12, "END-IF"), atColumn(12, "GO TO QYWCONDLBL-2")}));
  // The false exit is left out for a false label of an enclosing OR.
  sink.clear();
  Tvl_Label inner(0), orLabel(1);
  // The counter has moved on, so the new true label is 3. Execution falls through when the
  // relation is false, which is right inside an OR, where the next alternative follows.
  c->generateComplexCondition(c->tree(), 2, inner, orLabel, nullptr);
  EXPECT_EQ(written(sink), (std::vector<std::string>{atColumn(12, "IF A NOT = B"), atColumn(14, "GO TO QYWCONDLBL-3"),
                                                     atColumn(12, "END-IF")}));
}

TEST_F(CondGenTest, SpaceZeroMoves) {
  items({{"A", dt_NUM}, {"I", dt_NUM}, {"K", dt_CHA}});
  // These have five digits and no decimals like the temporaries created below, and differ in
  // symbol kind or name. The kind decides whether an operand is moved at all.
  ShapeSymbol& tableItem = shapes_.emplace_back(sym_TableItem, dt_NUM, 5, 0, "TA");
  ShapeSymbol& other = shapes_.emplace_back(sym_TableItem, dt_NUM, 5, 0, "TB");
  ShapeSymbol& recordItem1000 = shapes_.emplace_back(sym_RecordItem1000, dt_NUM, 5, 0, "RX");
  Tvl_Symbol* i = Tvl_Symbol::find("I", sym_Item);
  // Swaps the symbols after analysis, which lets the tree be built from plain item names and still
  // refer to table items with a subscript.
  auto subscripted = [&](TestCondition& c, Tvl_Symbol* left, Tvl_Symbol* right) {
    auto* n = reinterpret_cast<ConditionNode*>(c.condition.workingTree.get());
    operandAt(n->left).symbol = left;
    operandAt(n->left).indexSymbol = i;
    operandAt(n->right).symbol = right;
    operandAt(n->right).indexSymbol = i;
  };
  // Two temporaries of the same shape are made and declared, then the count per statement is set
  // back, so that the generation below starts again with the first of them.
  Tvl_TempNumVarsHelper::create(5, 0);
  Tvl_TempNumVarsHelper::create(5, 0);
  Tvl_TempNumVarsHelper::declareItems();
  Tvl_TempNumVarsHelper::zeroOutPerStmtCount();

  // A(I) = A(I): one move, both sides compare the temporary.
  auto same = analysed(cond(subscript(token("A"), token("I")), "=", subscript(token("A"), token("I"))));
  subscripted(*same, &tableItem, &tableItem);
  testkit::GenSink sink;
  sequence records;
  same->generateTempNumMoves(same->tree(), records);
  const std::string s = tableItem.qualSymIndex(i).str();
  auto* n = reinterpret_cast<ConditionNode*>(same->condition.workingTree.get());
  // Both operands name the same element, so a single recorded move serves them and they share one
  // temporary. The subscript is cleared because the temporary is no table.
  ASSERT_EQ(records.count, 1);
  const std::string temp = operandAt(n->left).symbol->qualName().str();
  EXPECT_EQ(operandAt(n->right).symbol, operandAt(n->left).symbol);
  EXPECT_EQ(operandAt(n->left).indexSymbol, nullptr);
  // Reference modification makes COBOL treat both fields as characters, so the bytes arrive
  // unconverted. A field of blanks can then be recognised and set to zeros before the numeric
  // comparison.
  const std::vector<std::string> move = {atColumn(12, "MOVE " + s + "(1:LENGTH OF " + s + ")"),
                                         atColumn(14, "TO " + temp + "(1:LENGTH OF " + temp + ")"),
                                         atColumn(12, "IF " + temp + "(1:LENGTH OF " + temp + ") = SPACES"),
                                         atColumn(14, "MOVE ZEROS TO " + temp), atColumn(12, "END-IF")};
  EXPECT_EQ(written(sink), move);
  // A WHILE repeats the recorded moves at the end of its body.
  sink.clear();
  // Works from the records alone, without the condition, and has to give the same lines as the
  // first time.
  Tvl_ConditionStatement::rewriteTempNumMoves(records);
  EXPECT_EQ(written(sink), move);
  // Frees the recorded moves and leaves the sequence empty, which the counts of 0 expected below
  // rely on.
  seqFreeAll<TempNumMove>(records);

  // Not moved: CHA items, plain items, record items of kind 0x1000, literals,
  // and the right operand of IN, IS and NOT.
  auto kept = analysed(binary(kNodeBinaryAnd, cond(token("K"), "=", token("A")),
                              binary(kNodeBinaryOr, cond(token("A"), "=", integer("1")),
                                     cond(token("A"), "IS", token("NUMERIC")))));
  sink.clear();
  kept->generateTempNumMoves(kept->tree(), records);
  EXPECT_EQ(records.count, 0);
  EXPECT_TRUE(sink.lines().empty());
  auto in = analysed(cond(token("A"), "IN", token("A")));
  auto* inNode = reinterpret_cast<ConditionNode*>(in->condition.workingTree.get());
  // The left operand is ruled out by its symbol kind. The right one is a table item that would
  // qualify elsewhere, so here its place after IN is what keeps it from being moved.
  operandAt(inNode->left).symbol = &recordItem1000;
  operandAt(inNode->right).symbol = &other;
  in->generateTempNumMoves(in->tree(), records);
  EXPECT_EQ(records.count, 0);
  EXPECT_EQ(operandAt(inNode->right).symbol, &other);

  // Under the option the labelled form writes the moves before its IF; without
  // it operands keep their symbols.
  auto plain = analysed(cond(subscript(token("A"), token("I")), "=", token("A")));
  subscripted(*plain, &other, &other);
  auto* p = reinterpret_cast<ConditionNode*>(plain->condition.workingTree.get());
  // One side keeps its subscript and the other loses it, so the two operands are no longer the
  // same element.
  operandAt(p->right).indexSymbol = nullptr;
  Tvl_Label yes, no;
  sink.clear();
  Tvl_TempNumVarsHelper::zeroOutPerStmtCount();
  plain->generateComplexCondition(plain->tree(), 1, yes, no, nullptr);
  EXPECT_EQ(operandAt(p->left).symbol, &other);
  // The first run, with the option off, wrote four lines, the IF, its jump, the END-IF and the
  // false exit. The moves of the second run therefore start at index 4 of the same sink.
  control_.zeroOption = 1;
  plain->generateComplexCondition(plain->tree(), 1, yes, no, nullptr);
  EXPECT_NE(operandAt(p->left).symbol, &other);
  const auto lines = written(sink);
  ASSERT_GE(lines.size(), 14u);
  EXPECT_EQ(lines[4], atColumn(12, "MOVE " + other.qualSymIndex(i).str() + "(1:LENGTH OF " +
                                       other.qualSymIndex(i).str() + ")"));
}

TEST_F(CondGenTest, ServiceResultLines) {
  items({{"A", dt_CHA}, {"B", dt_CHA}});
  Tvl_Symbol* a = Tvl_Symbol::find("A", sym_Item);
  Tvl_Symbol* b = Tvl_Symbol::find("B", sym_Item);
  testkit::GenSink sink;
  // The prefix QYWRTS- is added to the field name, while the blanks before the operator and the
  // value come from the arguments. This writes a complete line, unlike the relation text below,
  // which needs the caller to end it.
  Tvl_ConditionStatement::writeServiceResultTest("CMP-RESULT", " EQ", " 0");
  gen.Code(conditionGeneratorModule(), 1);
  Tvl_ConditionStatement::writeRelationText(a, nullptr, "NOT =", b, nullptr);
  gen.endLine();
  EXPECT_EQ(written(sink), (std::vector<std::string>{atColumn(12, "IF QYWRTS-CMP-RESULT EQ 0"), "A NOT = B"}));
}

}  // namespace
