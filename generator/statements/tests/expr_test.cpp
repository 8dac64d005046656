// Expressions and operands: the working copies, operand reading and
// resolution, the operator codes and the complexity rule.
#include <string>
#include <vector>

#include "exprtest.h"
#include "modelstate.h"
#include "shapesymbol.h"

namespace {

using namespace exprtest;

TEST_F(ExprTest, OperatorCodes) {
  // Several spellings share one number, which later steps use in place of the text. 3 to 8 are
  // comparisons, while 0, 1 and 2 mark the IS, NOT and IN tests that are handled on their own.
  const std::vector<std::pair<const char*, int>> table = {
      {"IS", 0}, {"NOT", 1}, {"IN", 2}, {"=", 3},  {"EQ", 3}, {"^=", 4}, {"=^", 4}, {"NE", 4}, {">", 5},
      {"GT", 5}, {"<", 6},   {"LT", 6}, {">=", 7}, {"GE", 7}, {"=>", 7}, {"<=", 8}, {"=<", 8}, {"LE", 8}};
  for (const auto& [text, code] : table) EXPECT_EQ(conditionType(newTokenTree(text)), code) << text;
  // The match is exact: lower case is not folded, a trailing blank is not trimmed, and a doubled
  // equals sign is not accepted.
  for (const char* bad : {"==", "eq", "> "})
    expectStop([&] { conditionType(newTokenTree(bad)); },
               std::string("Invalid comparison operator in conditionType: \"") + bad + "\".", 27);
  // A qualified name is no single token and stops, whereas a null tree gives a null name, so
  // callers can pass an optional tree without testing it first.
  expectStop([&] { conditionType(dot("A", "B")); }, "getTokenName wasn't passed a TOKEN_TREE", 8);
  EXPECT_EQ(getTokenName(nullptr), nullptr);
}

TEST_F(ExprTest, ReadsOperandShapes) {
  struct Case {
    Node* tree;
    // As the rows show, form 1 is a name, 2 a single-byte string, 3 a double-byte string, 4 an
    // unsigned and 5 a signed number. `indexForm` uses the same numbers for the subscript, and 0
    // means there is none.
    uint8_t form, indexForm;
    const char *qualifier, *name, *indexText, *literal;
  };
  // String texts lose their outer quotes and are made ready for a COBOL literal in double quotes:
  // a doubled apostrophe becomes one, and a double quote inside is doubled, so 'A''B"C' reads as
  // A'B""C. A sign stays part of the literal, and a qualified subscript is kept as one text, R2.I.
  const std::vector<Case> cases = {
      {dot("R1", "A"), 1, 0, "R1", "A", "", ""},
      {subscript(token("A"), token("I")), 1, 1, "", "A", "I", ""},
      {subscript(token("A"), integer("3")), 1, 4, "", "A", "3", ""},
      {subscript(dot("R1", "A"), dot("R2", "I")), 1, 1, "R1", "A", "R2.I", ""},
      {unary(kNodeUnaryMinus, integer("5")), 5, 0, "", "", "", "-5"},
      {unary(kNodeUnaryPlus, token("7.5", kTokenCodeDecimal)), 5, 0, "", "", "", "+7.5"},
      {integer("12"), 4, 0, "", "", "", "12"},
      {stringLiteral("'A''B\"C'"), 2, 0, "", "", "", "A'B\"\"C"},
      {stringLiteral("\"AB'C\""), 2, 0, "", "", "", "AB'C"},
      {stringLiteral(""), 2, 0, "", "", "", ""},
      {token("G'X'", kTokenCodeDbcsString), 3, 0, "", "", "", "X"},
  };
  for (const Case& c : cases) {
    Stmt_SimpleOperand op = read(c.tree);
    SCOPED_TRACE(op.fullReference().str());
    EXPECT_EQ(op.form, c.form);
    EXPECT_EQ(op.indexForm, c.indexForm);
    EXPECT_EQ(op.qualifier.str(), c.qualifier);
    EXPECT_EQ(op.name.str(), c.name);
    EXPECT_EQ(op.indexText.str(), c.indexText);
    EXPECT_EQ(op.literal.str(), c.literal);
  }
  // `qualifiedName` gives qualifier and name, while `fullReference` adds the subscript in
  // parentheses.
  EXPECT_EQ(read(dot("R1", "A")).qualifiedName().str(), "R1.A");
  EXPECT_EQ(read(subscript(dot("R1", "A"), dot("R2", "I"))).fullReference().str(), "R1.A(R2.I)");
  Stmt_SimpleOperand special = read(newTokenTree("QYWTST"));
  EXPECT_TRUE(special.isSpecialWord);
}

// Operands as the statement parser builds them.
TEST_F(ExprTest, ParsedOperands) {
  struct Case {
    const char* text;
    // What `fullReference` returns for the right side of the assignment: the name with its
    // qualifier, or the literal text.
    const char* reference;
    uint8_t form;
  };
  // A name with parentheses in a source is an invocation to this parser; the
  // subscripted shapes are made by hand above.
  const std::vector<Case> cases = {{"X = R1.A;", "R1.A", 1},
                                   {"X = F(I);", "QYWRTN-F", 1},
                                   {"X = -5;", "-5", 5},
                                   {"X = 'A''B\"C';", "A'B\"\"C", 2}};
  for (const Case& c : cases) {
    ParsedLogic logic(std::string(c.text) + "\r\n");
    // The parser's own checks may warn (they know no items here); the tree is
    // built all the same.
    ASSERT_NE(logic.first(), nullptr) << c.text << " code " << logic.code();
    // The cast below is valid for assignment nodes alone, so another kind must end the test here.
    ASSERT_EQ(logic.first()->kind, kNodeAssign) << c.text;
    Stmt_SimpleOperand op = read(at(reinterpret_cast<AssignNode*>(logic.first())->source));
    EXPECT_EQ(op.fullReference().str(), c.reference) << c.text;
    EXPECT_EQ(op.form, c.form) << c.text;
  }
}

TEST_F(ExprTest, ReaderStopsOnMalformedTrees) {
  // A sign belongs to an operand just before a number. Minus a name is an expression, which the
  // arithmetic tree handles, so the operand reader stops on it.
  expectStop([&] { read(unary(kNodeUnaryMinus, token("X"))); }, "Invalid tree passed to Stmt_SimpleOperand::reader", 5);
  // A name has at most one qualifier: the left side of the dot must itself be a plain token, which
  // rules out X.Y.A.
  expectStop([&] { read(binary(kNodeDot, dot("X", "Y"), token("A"))); }, "Left tree of DOT_OP isn't a TOKEN_TREE!", 2);
  expectStop([&] { read(binary(kNodeDot, token("A"), nullptr)); }, "Right tree of DOT_OP isn't a TOKEN_TREE!", 3);
  expectStop([&] { read(token("A", 7)); }, "A TOKEN_TREE contained an invalid type", 4);
  expectStop([&] { read(paren(token("A"))); }, "Invalid tree in Stmt_SimpleOperand::reader", 6);
  expectStop([&] { read(nullptr); }, "Invalid tree in Stmt_SimpleOperand::reader", 6);
  // A subscript chain that comes back to itself.
  auto* loop = make<SubscriptNode>(kNodeSubscript);
  // The array part is a valid name, so the reader gets as far as the subscript, which is the node
  // itself. Without a guard it would never come to an end.
  loop->array.set(token("A"));
  loop->subscript.set(loop);
  expectStop([&] { read(reinterpret_cast<Node*>(loop)); }, "Looping list in member ");
}

TEST_F(ExprTest, PcbArrayNames) {
  // The rewritten names are looked up like ordinary items, so they must be defined before the
  // operands are resolved.
  for (const char* n : {"QYWPCB-7", "QYWPCB-0", "QYWPCB-1"}) item(n, dt_CHA);
  // The subscript becomes part of the name as a number without leading zeros: 007 gives QYWPCB-7
  // and 000 gives QYWPCB-0. Without a subscript the first one, QYWPCB-1, is meant.
  const std::vector<std::pair<Node*, std::string>> cases = {
      {subscript(token("QYWDLPCB"), integer("007")), "QYWPCB-7"},
      {subscript(token("QYWDLPCB"), integer("000")), "QYWPCB-0"},
      {token("QYWDLPCB"), "QYWPCB-1"},
  };
  for (const auto& [tree, name] : cases) {
    Stmt_SimpleOperand op = read(tree);
    // The return value is false for names; the literals in the next test return true.
    EXPECT_FALSE(op.fixSimpleOperand(0x1CE985, nullptr, 0, nullptr));
    EXPECT_EQ(op.name.str(), name);
    ASSERT_NE(op.symbol, nullptr);
    EXPECT_EQ(op.symbol->tvlName().str(), name);
    // The subscript now lives in the name and must be gone from the operand, or the reference
    // would be subscripted a second time.
    EXPECT_EQ(op.indexSymbol, nullptr);
    EXPECT_TRUE(op.indexText.empty());
  }
}

TEST_F(ExprTest, ResolvesNamesSubscriptsAndLiterals) {
  Tvl_Symbol* a = item("A", dt_NUM);
  Tvl_Symbol* i = item("I", dt_NUM);
  // A numeric subscript gets a symbol too, a numeric literal, so later steps find a symbol whether
  // the subscript was a number or a name.
  Stmt_SimpleOperand byLiteral = read(subscript(token("A"), integer("3")));
  byLiteral.fixSimpleOperand(0x1CE985, nullptr, 0, nullptr);
  EXPECT_EQ(byLiteral.symbol, a);
  ASSERT_NE(byLiteral.indexSymbol, nullptr);
  EXPECT_EQ(byLiteral.indexSymbol->symbolType(), sym_LitNumeric);
  Stmt_SimpleOperand byName = read(subscript(token("A"), token("I")));
  byName.fixSimpleOperand(0x1CE985, nullptr, 0, nullptr);
  EXPECT_EQ(byName.indexSymbol, i);
  Stmt_SimpleOperand lit = read(unary(kNodeUnaryMinus, integer("5")));
  EXPECT_TRUE(lit.fixSimpleOperand(0x1CE985, nullptr, 0, nullptr));
  ASSERT_NE(lit.symbol, nullptr);
  EXPECT_EQ(lit.symbol->symbolType(), sym_LitNumeric);
  Stmt_SimpleOperand str = read(stringLiteral("'AB'"));
  EXPECT_TRUE(str.fixSimpleOperand(0x1CE9BD, nullptr, 0, nullptr));
  EXPECT_EQ(str.symbol->symbolType(), sym_LitSBCS);
  // The alternative look-up comes first and falls back to the main one.
  Stmt_SimpleOperand alt = read(token("A"));
  alt.fixSimpleOperand(0x1, nullptr, 0x40, nullptr);
  EXPECT_EQ(alt.symbol, a);

  // A name that is not defined is the user's fault, told with the name.
  Stmt_SimpleOperand missing = read(token("NOSUCH"));
  expectFault([&] { missing.fixSimpleOperand(0x1CE985, nullptr, 0, nullptr); }, 79, " item NOSUCH");
  // A itself is defined, so the message must blame the subscript and name J.
  Stmt_SimpleOperand badIndex = read(subscript(token("A"), token("J")));
  expectFault([&] { badIndex.fixSimpleOperand(0x1CE985, nullptr, 0, nullptr); }, 79, " subscript item J");
}

TEST_F(ExprTest, DeferredNumericLiteral) {
  Stmt_SimpleOperand op = read(integer("42"));
  // Set before resolving: the literal is still recognised, but its symbol stays null until
  // `fix_pQI_Sym_LitNumeric` creates it. Code that runs between the two steps must expect that
  // null.
  op.deferredLiteral = 1;
  EXPECT_TRUE(op.fixSimpleOperand(0x1CE985, nullptr, 0, nullptr));
  EXPECT_EQ(op.symbol, nullptr);
  Tvl_LitNumeric* literal = op.fix_pQI_Sym_LitNumeric();
  ASSERT_NE(literal, nullptr);
  EXPECT_EQ(op.symbol, literal);
  EXPECT_TRUE(literal->marked);
}

// Sets the symbols directly, without reading a tree, and checks how the reference text depends on
// their kind. The same operand is reused, so the subscript cleared on the way stays cleared for
// the map and the QYWDLPSB item.
TEST_F(ExprTest, CobolNamesAndReferences) {
  testkit::ShapeSymbol table(sym_TableItem, dt_NUM, 5, 0, "TI");
  testkit::ShapeSymbol index(sym_Item, dt_NUM, 4, 0, "IX");
  testkit::ShapeSymbol map(sym_Map, dt_CHA, 0, 0, "MAP1");
  testkit::ShapeSymbol psb(sym_Item, dt_CHA, 0, 0, "QYWDLPSB");
  Stmt_SimpleOperand op;
  op.symbol = &table;
  op.indexSymbol = &index;
  EXPECT_EQ(op.cobolName().str(), "TI(IX)");
  op.indexSymbol = nullptr;  // a table item without a subscript takes the first row
  EXPECT_EQ(op.cobolName().str(), "TI(1)");
  op.symbol = &map;
  // A map is not referred to by its own name but with the prefix QYWAE-.
  EXPECT_EQ(op.cobolReference(0).str(), "QYWAE-MAP1");
  op.symbol = &psb;
  // For this name the reference is a fixed control block and not the item.
  EXPECT_EQ(op.cobolReference(0).str(), "QYWRTS-PSB-CONTROL");
  Stmt_SimpleOperand literal = read(integer("7"));
  literal.fixSimpleOperand(0x1CE985, nullptr, 0, nullptr);
  // For a literal the argument chooses the name: 0 gives the qualified name, 1 the generated name.
  EXPECT_EQ(literal.cobolReference(0).str(), literal.symbol->qualName().str());
  EXPECT_EQ(literal.cobolReference(1).str(), literal.symbol->genName().str());
}

TEST_F(ExprTest, MapVariableAsMapParameter) {
  testkit::ShapeSymbol variable(sym_MapVar, dt_CHA, 8, 0, "FIELD1");
  Stmt_SimpleOperand op;
  op.symbol = &variable;
  // Creates the two companions that are passed along with a map variable: a four-byte numeric item
  // for the occurrence and a string literal for the name.
  op.setIsUsedAsMapParm();
  ASSERT_NE(op.mapParmOccurrence, nullptr);
  ASSERT_NE(op.mapParmName, nullptr);
  EXPECT_EQ(op.mapParmOccurrence->bytes(), 4);
  EXPECT_EQ(op.mapParmOccurrence->dataType(), dt_NUM);
  EXPECT_EQ(op.mapParmName->symbolType(), sym_LitSBCS);
  // The cast goes down to the concrete literal class and from there up to `Tvl_Literal`, where
  // `marked` is found. The literal has to be marked, as the deferred numeric literal above is.
  EXPECT_TRUE(static_cast<Tvl_Literal*>(static_cast<Tvl_LitStringSBCS*>(op.mapParmName))->marked);
  testkit::ShapeSymbol recordItem(sym_CallParm4, dt_CHA, 8, 0, "R1");
  Stmt_SimpleOperand passed;
  passed.symbol = &recordItem;
  passed.setIsUsedAsMapParm();  // nothing to do for it
  EXPECT_EQ(passed.mapParmName, nullptr);
}

// Under the option, a NUM table item used twice with the same subscript needs
// one temporary; with two subscripts, two.
TEST_F(ExprTest, SpaceZeroTemporariesPerSubscript) {
  testkit::ShapeSymbol table(sym_TableItem, dt_NUM, 5, 0, "TI");
  testkit::ShapeSymbol i(sym_Item, dt_NUM, 4, 0, "I");
  testkit::ShapeSymbol j(sym_Item, dt_NUM, 4, 0, "J");
  // X only lets the tree be built and resolved. Afterwards three of its four operands are replaced
  // by the table item.
  item("X", dt_NUM);
  control_.zeroOption = 1;
  // TI(I) is used in both comparisons. The extra use, TI(I) or TI(J), decides whether one or two
  // temporaries are needed.
  for (const auto& [second, expected] : std::vector<std::pair<Tvl_Symbol*, uint32_t>>{{&i, 1}, {&j, 2}}) {
    // The helpers belong to the shared model state, so without clearing them the second round
    // would add to the count of the first.
    modelState().tempNumHelpers.clear();
    ConditionalExpr c(binary(kNodeBinaryAnd, cond(token("X"), "=", token("X")), cond(token("X"), "<", token("X"))));
    c.fixConditionalExpr2(c.workingTree, none_, nullptr);
    auto* andNode = reinterpret_cast<TwoOperandNode*>(c.workingTree.get());
    auto* first = reinterpret_cast<ConditionNode*>(andNode->left.get());
    auto* other = reinterpret_cast<ConditionNode*>(andNode->right.get());
    for (auto* link : {&first->left, &other->right}) {
      operandAt(*link).symbol = &table;
      operandAt(*link).indexSymbol = &i;
    }
    operandAt(other->left).symbol = &table;
    operandAt(other->left).indexSymbol = second;
    c.analyzeComplexCondition2(at(c.workingTree), 1);
    // The uses share one helper, and its `maxCount` says how many temporaries the condition needs
    // at once. The size is checked before element 0 is read.
    ASSERT_EQ(modelState().tempNumHelpers.size(), 1u);
    EXPECT_EQ(modelState().tempNumHelpers[0].maxCount, expected);
  }
}

TEST_F(ExprTest, MapParameterNeedsMapVariable) {
  Stmt_SimpleOperand op = read(token("A"));
  // An ordinary item is the user's mistake and is reported by name. It is not passed over in
  // silence like the map parameter two tests above.
  op.symbol = item("A", dt_CHA);
  expectFault([&] { op.setIsUsedAsMapParm(); }, 82, " item A is no map variable");
}

// The state word on the right of IS or NOT picks the mask of the left operand;
// an unknown left name stops the run naming it, after a look-up of that mask.
TEST_F(ExprTest, StateWordMasks) {
  // The mask limits which kinds of symbol the left name may stand for. Words that look alike need
  // not share one: NULL and NULLS differ, while BLANK and BLANKS agree.
  const std::vector<std::pair<const char*, long>> table = {
      {"MODIFIED", 0x1CE9C1}, {"CURSOR", 0x80081}, {"DATA", 0x80081}, {"BLANK", 0x1CE981},
      {"BLANKS", 0x1CE981},   {"NUMERIC", 0x1CE981}, {"NULL", 0x188081}, {"NULLS", 0x80081},
      {"TRUNC", 0x108001},    {"EOF", 0x401},       {"FNA", 0x401},      {"RED", 0x1CEDFD}};
  for (const auto& [word, mask] : table) {
    ConditionalExpr c(cond(token("X"), "IS", token(word)));
    // X is deliberately not defined yet. The failed look-up records the mask it searched with, and
    // that is how the test gets to see it.
    expectFault([&] { c.fixConditionalExpr2(c.workingTree, none_, nullptr); }, 79, " X");
    EXPECT_EQ(lastUndefinedNameKinds(), static_cast<uint32_t>(mask)) << word;
  }
  // Only the left operand is resolved; IS NUMERIC is no complex test, IS DATA is.
  item("X", dt_CHA);
  ConditionalExpr numeric(cond(token("X"), "IS", token("NUMERIC")));
  numeric.fixConditionalExpr2(numeric.workingTree, none_, nullptr);
  const auto* c = reinterpret_cast<ConditionNode*>(numeric.workingTree.get());
  EXPECT_NE(operandAt(c->left).symbol, nullptr);
  // The state word is no item, so it must keep a null symbol and never be looked up as a name.
  EXPECT_EQ(operandAt(c->right).symbol, nullptr);
  EXPECT_FALSE(isAComplexConditionalExpr(at(numeric.workingTree)));
  // NOT is treated like IS here: the word decides whether the test is complex, not the operator.
  ConditionalExpr data(cond(token("X"), "NOT", token("DATA")));
  data.fixConditionalExpr2(data.workingTree, none_, nullptr);
  EXPECT_TRUE(isAComplexConditionalExpr(at(data.workingTree)));
}

TEST_F(ExprTest, ComplexComparisons) {
  item("C1", dt_CHA);
  item("C2", dt_CHA);
  item("N1", dt_NUM);
  item("H2", dt_HEX, 2);
  item("H4", dt_HEX, 4);
  item("H4B", dt_HEX, 4);
  // Needed for the IN row, where QYWTST on the left is resolved as this item.
  item("QYWTST2", dt_CHA);
  struct Case {
    Node* tree;
    bool complex;
  };
  // A comparison is complex when it cannot be written as one plain relation: CHA with NUM or HEX,
  // HEX of unequal length, two string literals, or IN. One such comparison anywhere makes the
  // whole tree complex. The last two rows differ just in N1 = 2 against N1 = C1, and the second
  // makes the result true although it sits inside parentheses and an AND.
  const std::vector<Case> cases = {
      {cond(token("C1"), "=", token("C2")), false},
      {cond(token("C1"), "=", token("N1")), true},
      {cond(token("N1"), "<", token("C1")), true},
      {cond(stringLiteral("'A'"), "=", stringLiteral("'B'")), true},
      {cond(token("H2"), "=", token("H4")), true},
      {cond(token("H4"), "=", token("H4B")), false},
      {cond(token("C1"), "^=", token("H4")), true},
      {cond(token("QYWTST"), "IN", token("C1")), true},
      {binary(kNodeBinaryOr, paren(binary(kNodeBinaryAnd, cond(token("C1"), "=", token("C2")),
                                          cond(token("N1"), "=", integer("2")))),
              cond(token("C2"), "=", token("C1"))),
       false},
      {binary(kNodeBinaryOr, paren(binary(kNodeBinaryAnd, cond(token("C1"), "=", token("C2")),
                                          cond(token("N1"), "=", token("C1")))),
              cond(token("C2"), "=", token("C1"))),
       true},
  };
  for (const Case& k : cases) {
    ConditionalExpr c(k.tree);
    c.fixConditionalExpr2(c.workingTree, none_, nullptr);
    // Set by hand, as the resolving step is called directly here.
    c.analysed = 1;
    EXPECT_EQ(isAComplexConditionalExpr(at(c.workingTree)) != 0, k.complex);
  }
  // QYWTST IN T resolves its left operand as QYWTST2.
  ConditionalExpr in(cond(token("QYWTST"), "IN", token("C1")));
  in.fixConditionalExpr2(in.workingTree, none_, nullptr);
  EXPECT_EQ(operandAt(reinterpret_cast<ConditionNode*>(in.workingTree.get())->left).symbol->tvlName().str(),
            "QYWTST2");

  // Phase 2 records the runtime services the comparisons need.
  ConditionalExpr mixed(cond(token("C1"), "=", token("N1")));
  mixed.fixConditionalExpr2(mixed.workingTree, none_, nullptr);
  // The first pass only resolves names. This second one marks the application as a user of the
  // runtime services, which is what the flags below show.
  mixed.analyzeComplexCondition2(at(mixed.workingTree), 1);
  EXPECT_TRUE(appl_->callsNumService);
  // Has to be checked before the HEX comparison below, which sets this flag.
  EXPECT_FALSE(appl_->callsHexService);
  ConditionalExpr hex(cond(token("H2"), "=", token("H4")));
  hex.fixConditionalExpr2(hex.workingTree, none_, nullptr);
  hex.analyzeComplexCondition2(at(hex.workingTree), 1);
  EXPECT_TRUE(appl_->callsHexService);
}

TEST_F(ExprTest, ConditionTreesMustBeWellFormed) {
  ConditionalExpr notCondition(token("A"));
  expectStop([&] { notCondition.fixConditionalExpr2(notCondition.workingTree, none_, nullptr); },
             "Invalid condition tree in fixConditionalExpr2", 16);
  ConditionalExpr badOperand(cond(paren(token("A")), "=", token("B")));
  expectStop([&] { badOperand.fixConditionalExpr2(badOperand.workingTree, none_, nullptr); },
             "Invalid condition operand in fixConditionOp", 15);
  // The operands were never resolved, so the tree still holds plain tokens where the test for
  // complexity expects analysed operands.
  ConditionalExpr raw(cond(token("A"), "=", token("B")));
  expectStop([&] { isAComplexConditionalExpr(at(raw.workingTree)); }, "Invalid condition in isAComplexConditionalExpr", 20);
  expectStop([&] { raw.analyzeComplexCondition2(token("A"), 0); },
             "Invalid tree type in ConditionalExpr::analyzeComplexCondition2!", 19);
  // Here the constructor itself stops, because it makes the working copy and has no rule for
  // copying a node of this kind.
  expectStop([&] { ConditionalExpr bad(reinterpret_cast<Node*>(make<ProcessOptionNode>(kNodeProcessOption))); },
             "Invalid tree in copyTrees: 20", 29);
}

TEST_F(ExprTest, WorkingCopyLeavesParseTreeAlone) {
  item("A", dt_NUM);
  item("B", dt_NUM);
  // A + B * 2 has leaves at two depths, so the test sees that operands are replaced further down
  // as well as at the top.
  Node* source = binary(kNodeBinaryAdd, token("A"), binary(kNodeBinaryMul, token("B"), integer("2")));
  ArithmeticExpr e(source);
  EXPECT_NE(at(e.workingTree), source);
  e.resolveOperands(e.workingTree, 0x1CE985, none_, nullptr);
  e.analysed = 1;
  auto* top = reinterpret_cast<TwoOperandNode*>(e.workingTree.get());
  auto* mul = reinterpret_cast<TwoOperandNode*>(top->right.get());
  // In the working copy the leaves are now analysed operands, while the operator nodes stay where
  // they were.
  EXPECT_EQ(at(top->left)->kind, kNodeAnalysedOperand);
  EXPECT_EQ(at(mul->left)->kind, kNodeAnalysedOperand);
  EXPECT_EQ(at(mul->right)->kind, kNodeAnalysedOperand);
  // The parse tree must still hold its plain tokens, so that it can be read again by another
  // expression.
  auto* original = reinterpret_cast<TwoOperandNode*>(source);
  EXPECT_EQ(at(original->left)->kind, kNodeToken);
  EXPECT_EQ(at(reinterpret_cast<TwoOperandNode*>(original->right.get())->right)->kind, kNodeToken);
  // A signed literal is wrapped whole; a signed name is analysed inside.
  ArithmeticExpr signedSum(binary(kNodeBinaryAdd, unary(kNodeUnaryMinus, integer("5")),
                                  unary(kNodeUnaryMinus, token("A"))));
  signedSum.resolveOperands(signedSum.workingTree, 0x1CE985, none_, nullptr);
  auto* sum = reinterpret_cast<TwoOperandNode*>(signedSum.workingTree.get());
  // The minus sign and 5 became one literal operand. Next to it, minus A keeps its operator node,
  // since a sign cannot be part of a name.
  EXPECT_EQ(operandAt(sum->left).literal.str(), "-5");
  EXPECT_EQ(at(sum->right)->kind, kNodeUnaryMinus);
  ArithmeticExpr bad(cond(token("A"), "=", token("B")));
  expectStop([&] { bad.resolveOperands(bad.workingTree, 0x1CE985, none_, nullptr); }, "Invalid arithmetic tree", 25);
}

TEST_F(ExprTest, LoopingTreesStop) {
  // A node that is its own child: the copy stops instead of recursing forever.
  auto* add = make<TwoOperandNode>(kNodeBinaryAdd);
  add->left.set(add);
  add->right.set(token("A"));
  // Counted after the looping node has been built, so the difference shows what the failed copy
  // alone left behind.
  const uint64_t liveBefore = partmem::stats().liveBlocks;
  expectStop([&] { ArithmeticExpr e(reinterpret_cast<Node*>(add)); }, "Looping list in member ", 1);
  EXPECT_EQ(partmem::stats().liveBlocks, liveBefore);  // the part copied before the stop is freed
  // Deep but finite nesting within the bound is fine.
  Node* deep = token("A");
  // 900 levels must still be copied. The guard against loops therefore has to allow deep nesting,
  // and a lower limit would reject valid input.
  for (int k = 0; k < 900; ++k) deep = paren(deep);
  ArithmeticExpr ok(deep);
  EXPECT_NE(at(ok.workingTree), nullptr);
  // A linked list whose last cell points back.
  auto* c2 = static_cast<LinkedListCell*>(partmem::allocate(sizeof(LinkedListCell)));
  auto* c1 = static_cast<LinkedListCell*>(partmem::allocate(sizeof(LinkedListCell)));
  c1->item.set(token("A"));
  c2->item.set(token("B"));
  // The first cell leads to the second and the second back to the first, so following the links
  // never reaches a null.
  c1->next.set(c2);
  c2->next.set(c1);
  auto* list = make<LinkedListHeader>(kNodeLinkedList);
  list->first.set(c1);
  sequence operands;
  expectStop([&] { newOperandList(reinterpret_cast<Node*>(list), operands); }, "Looping list in member ");
  // The operands read before the stop are already in the list and belong to the caller. The
  // elements are deleted first, because `seqFreeAll` is given the cells that lead to them.
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(operands); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Stmt_SimpleOperand*>(operands);
}

TEST_F(ExprTest, TablesAndTemporaries) {
  item("N1", dt_NUM);
  ConditionalExpr c(cond(token("N1"), "=", integer("1")));
  c.fixConditionalExpr2(c.workingTree, none_, nullptr);
  sequence tables;
  // Walks the resolved condition and collects table items. N1 and the literal are neither, so the
  // list stays empty.
  c.addToListOfTablesUsed2(at(c.workingTree), tables);
  EXPECT_EQ(tables.count, 0);  // no table items here
  sequence seen;
  c.lookForSubstitutionVariables2(at(c.workingTree), seen);
  EXPECT_EQ(seen.count, 0);  // plain items need no temporary
  seqFreeAll<Stmt_SimpleOperand*>(seen);
}

TEST_F(ExprTest, TreeBuilders) {
  Node* t = newTokenTree("QYWRTN");
  auto* tok = reinterpret_cast<TokenNode*>(t);
  EXPECT_EQ(tok->token.number, kTokenCodeName);
  // The builder marks QYWRTN with this bit but leaves an ordinary name such as AB at 0.
  EXPECT_EQ(tok->token.flags & 0x80, 0x80);
  EXPECT_EQ(std::string(getTokenName(t)), "QYWRTN");
  EXPECT_EQ(reinterpret_cast<TokenNode*>(newTokenTree("AB"))->token.flags, 0);
  Node* s = newSubscriptTree(token("T"), "QYWIX");
  EXPECT_EQ(std::string(getTokenName(at(reinterpret_cast<SubscriptNode*>(s)->subscript))), "QYWIX");
  auto* a = reinterpret_cast<AssignNode*>(newAssignTree(token("A"), token("B"), 1));
  EXPECT_EQ(a->kind, kNodeAssign);
  // The last argument, 1, is stored as the high bit of the flags and not as the value 1.
  EXPECT_EQ(a->flags, 0x80);
  Node* c = newConditionTree(token("A"), "=", token("B"));
  // The operator text is wrapped in a token that `conditionType` can read back, so a condition
  // built by hand passes through the same steps as a parsed one.
  EXPECT_EQ(conditionType(at(reinterpret_cast<ConditionNode*>(c)->op)), 3);
  // The null stands for an IF without an ELSE part.
  auto* i = reinterpret_cast<IfNode*>(newIfTree(c, newTreeListCell(newBranchTree(token("P1"))), nullptr));
  EXPECT_EQ(i->kind, kNodeIf);
  EXPECT_EQ(at(i->thenList)->kind, kNodeTreeList);
  sequence operands;
  // A single operand that is not a list gives a list of one.
  newOperandList(dot("R1", "A"), operands);
  ASSERT_EQ(operands.count, 1);
  EXPECT_EQ(seqFirst<Stmt_SimpleOperand*>(operands)->element->qualifiedName().str(), "R1.A");
  // The list holds pointers, so the operand is deleted while its cell can still be reached, and
  // the cells are freed afterwards.
  delete seqFirst<Stmt_SimpleOperand*>(operands)->element;
  seqFreeAll<Stmt_SimpleOperand*>(operands);
}

}  // namespace
