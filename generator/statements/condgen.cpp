// The condition generator of IF and WHILE: conditions written into the current
// line, labelled GO TO chains for complex conditions, the condition labels and
// the moves of numeric items into temporaries that compare spaces as zero.
#include <string>

#include "codegen.h"
#include "expr.h"
#include "items.h"
#include "module.h"
#include "statement.h"

namespace {

// Writes conditions as COBOL text in two forms. The simple form walks the tree and adds its text
// to a line the caller has opened. The labelled form hands a true and a false label down through
// AND and OR, and at a leaf writes a test, a jump to the true label and, where control can't fall
// through, a jump to the false one. A label gets its name from the first jump to it, so jumps have
// to be written before the label is placed. With the spaces-as-zero option, moves into temporaries
// come before the test and the operands in the tree are changed to name those temporaries.
Module& module() { return conditionGeneratorModule(); }

// Columns count from 1, so column 12 gives 11 blanks; a column of 0 would wrap around to a huge
// length.
std::string blanks(size_t column) { return std::string(column - 1, ' '); }

// One line at `column` of the current indentation.
void line(unsigned long site, size_t column, const AString& text) {
  gen.Code(module(), site) << AString(blanks(column)) << text;
  gen.endLine();
}

template <class T>
T* as(const Node* n) {
  // Nothing is checked here, so the caller must have tested the kind. The cast also drops const,
  // which is how makeTempNumOperand can change an operand it reaches through a const node.
  return reinterpret_cast<T*>(const_cast<Node*>(n));
}
Node* nodeAt(const NodeLink& link) { return static_cast<Node*>(link.get()); }
AnalysedOperandNode* analysedAt(const Node* n) {
  return n && n->kind == kNodeAnalysedOperand ? as<AnalysedOperandNode>(n) : nullptr;
}

// The relation symbol and letters of the codes 3 to 8.
struct OperatorTexts {
  const char* letters;
  const char* symbol;
};
// The position is the code minus 3, so the order is fixed by the codes of conditionType: code 7
// takes entry 4, GE and >=.
constexpr OperatorTexts kOperatorTexts[] = {{"EQ", "="}, {"NE", "NOT ="}, {"GT", ">"},
                                            {"LT", "<"}, {"GE", ">="},    {"LE", "<="}};
const OperatorTexts* operatorTexts(int code) {
  // Codes 0 to 2 (IS, NOT, IN) have no relation text and give null, which the callers turn into an
  // internal error.
  return code >= 3 && code <= 8 ? &kOperatorTexts[code - 3] : nullptr;
}

void checkDepth(uint32_t depth) {
  if (depth > kMaxTreeDepth) loopingTree();
}

// The GO TO to the true label inside the open IF, then its END-IF.
void jumpWhenTrue(Tvl_Label& trueLabel) {
  gen.pushRelativeIndent(2);
  Tvl_Label::goTo(trueLabel);
  // The indent is popped before the END-IF is written, so that it lines up with its IF and not
  // with the GO TO.
  gen.popIndent();
  line(20, 12, "END-IF");
}

// The false exit: no GO TO when the false label belongs to an enclosing OR
// that is placed right after this code.
void falseExit(Tvl_Label& trueLabel, Tvl_Label& falseLabel) {
  // With true label 0 and false label 2 nothing is written and control falls through to the false
  // label; with true label 3 and false label 2 the GO TO is needed, because the code of the true
  // label comes first. A false label numbered 0 gets its GO TO whatever the true label is.
  if (falseLabel.number != 0 && trueLabel.number <= falseLabel.number) return;
  Tvl_Label::goTo(falseLabel);
}

}  // namespace

constexpr uint8_t kTypeNUM = 5, kTypeNUMC = 6;
bool movesToTempNum(const Tvl_Symbol* s) {
  if (s == nullptr) return false;
  const uint8_t type = s->dataType();
  if (type != kTypeNUM && type != kTypeNUMC) return false;
  // These are exact values, not bits of a mask. Each of them is also in the mask needsTempNum uses
  // during analysis, and must stay there: moveToTempNum stops the run when no temporary of the
  // item's size was declared.
  switch (static_cast<uint32_t>(s->symbolType())) {
    case 0x800:
    case 0x2000:
    case 0x4000:
    case 0x8000:
    case 0x40000:
      return true;
    default:
      return false;
  }
}


// ---- labels --------------------------------------------------------------------

AString Tvl_Label::newName() { return AString("QYWCONDLBL-") + AString(static_cast<long>(nextLabel++)); }

void Tvl_Label::place(Tvl_Label& label) {
  // An empty name means that no jump was written to this label, so the paragraph is left out.
  if (label.name.empty()) return;
  // The period closes the sentence before the paragraph name, which COBOL requires.
  line(1, 12, "CONTINUE.");
  // A paragraph name has to start in area A, at column 8, however deep the current indentation is.
  gen.pushAbsoluteIndent(8);
  line(2, 1, label.name + ".");
  gen.popIndent();
}

void Tvl_Label::goTo(Tvl_Label& label) {
  // The name is made at the first jump and reused by later ones, so numbers are spent only on
  // labels that are jumped to.
  if (label.name.empty()) label.name = newName();
  line(3, 12, AString("GO TO ") + label.name);
}

// ---- operator tables -----------------------------------------------------------

AString Tvl_ConditionStatement::getComparisonOperatorLetters(int code) {
  const OperatorTexts* t = operatorTexts(code);
  // The error call does not return, so the text pointer is not null below.
  if (!t) conditionGeneratorError(2, "Invalid comparison operator in Tvl_ConditionStatement::getComparisonOperatorLetters.");
  return t->letters;
}

AString Tvl_ConditionStatement::getComparisonOperatorSymbols(int code) {
  const OperatorTexts* t = operatorTexts(code);
  if (!t) conditionGeneratorError(3, "Invalid comparison operator in Tvl_ConditionStatement::getComparisonOperatorSymbols.");
  return t->symbol;
}

// ---- the simple form -----------------------------------------------------------

namespace {
void simpleCondition(Tvl_ConditionStatement& s, const Node* node, uint32_t depth) {
  checkDepth(depth);
  // A null node becomes kind 0 and ends in the default branch as an invalid tree.
  const uint32_t kind = node ? node->kind : 0;
  switch (kind) {
    case kNodeBinaryAnd:
    case kNodeBinaryOr:
      simpleCondition(s, nodeAt(as<TwoOperandNode>(node)->left), depth + 1);
      // No parentheses are added here; grouping comes from the paren nodes of the tree alone.
      gen << (kind == kNodeBinaryAnd ? " AND " : " OR ");
      simpleCondition(s, nodeAt(as<TwoOperandNode>(node)->right), depth + 1);
      return;
    case kNodeParen:
      gen << "(";
      simpleCondition(s, nodeAt(as<ParenNode>(node)->inner), depth + 1);
      gen << ")";
      return;
    case kNodeCondition: {
      auto* c = as<ConditionNode>(node);
      const int code = conditionType(nodeAt(c->op));
      if (code == 0 || code == 1) {
        // The prefix is empty because the IF already stands in the open line; the labelled form
        // passes its own indented IF instead.
        s.generateIsOrNot(code, nodeAt(c->left), nodeAt(c->right), AString());
      } else if (code == 2) {
        // IN needs lines of its own ahead of the test, which can't be written inside an open line.
        // isAComplexCompare reports code 2 as complex, so such a tree takes the labelled form.
        conditionGeneratorError(4, "An 'IN' condition got into ConditionStatement::generateSimpleCondition!");
      } else {
        s.generateSimpleCompare(nodeAt(c->left), code, nodeAt(c->right));
      }
      return;
    }
    default:
      conditionGeneratorError(5, "Invalid tree type in Tvl_ConditionStatement::generateSimpleCondition!");
  }
}
}  // namespace

void Tvl_ConditionStatement::generateSimpleCondition(const Node* node) { simpleCondition(*this, node, 0); }

void Tvl_ConditionStatement::generateSimpleCompare(const Node* left, int code, const Node* right) {
  AnalysedOperandNode* l = analysedAt(left);
  AnalysedOperandNode* r = analysedAt(right);
  if (!l || !r || !l->operand.symbol || !r->operand.symbol)
    conditionGeneratorError(6, "Invalid condition operand in Tvl_ConditionStatement::generateSimpleCompare.");
  // The symbol is fetched before anything is written, so an invalid code stops the run without
  // leaving half a relation in the line. Code 4 gives "A NOT = B".
  const AString symbol = getComparisonOperatorSymbols(code);
  gen << l->operand.symbol->qualSymIndex(l->operand.indexSymbol) << " " << symbol << " "
      << r->operand.symbol->qualSymIndex(r->operand.indexSymbol);
}

// ---- the labelled form ---------------------------------------------------------

namespace {
void spZeroMoves(Tvl_ConditionStatement& s, const Node* node) {
  if (!spZeroOption()) return;
  // The records last for one test only: the same item in a later test of the chain is looked up in
  // a new, empty list.
  sequence records;
  s.generateTempNumMoves(node, records);
  seqFreeAll<TempNumMove>(records);
}
}  // namespace

void Tvl_ConditionStatement::generateComplexCondition(const Node* node, uint32_t depth, Tvl_Label& trueLabel,
                                                      Tvl_Label& falseLabel, const Tvl_StmtBlock* block) {
  if (depth > kMaxTreeDepth) loopingTree();
  const uint32_t kind = node ? node->kind : 0;
  // A subtree without a complex comparison becomes a single IF, even when it holds AND and OR. A
  // bare operand is kept out, so that it reaches the invalid tree error below.
  if (node && kind != kNodeAnalysedOperand && !isAComplexConditionalExpr(node)) {
    // The moves write whole lines and make the operands name the temporaries, so they must come
    // before the IF is opened and its text is written.
    spZeroMoves(*this, node);
    gen.Code(module(), 10) << AString(blanks(12)) << "IF ";
    generateSimpleCondition(node);
    gen.endLine();
    jumpWhenTrue(trueLabel);
    falseExit(trueLabel, falseLabel);
    return;
  }
  switch (kind) {
    case kNodeBinaryAnd: {
      Tvl_Label middle(depth);
      // When the left side is true, the right side still has to be tested, so its true exit is the
      // middle label; when it is false, the whole AND is false and control leaves by the outer
      // label.
      generateComplexCondition(nodeAt(as<TwoOperandNode>(node)->left), depth + 1, middle, falseLabel, block);
      Tvl_Label::place(middle);
      generateComplexCondition(nodeAt(as<TwoOperandNode>(node)->right), depth + 1, trueLabel, falseLabel, block);
      return;
    }
    case kNodeBinaryOr: {
      Tvl_Label middle(depth);
      generateComplexCondition(nodeAt(as<TwoOperandNode>(node)->left), depth + 1, trueLabel, middle, block);
      // The middle label must follow the left side directly, because falseExit may have left out
      // the GO TO and rely on falling through to it.
      Tvl_Label::place(middle);
      generateComplexCondition(nodeAt(as<TwoOperandNode>(node)->right), depth + 1, trueLabel, falseLabel, block);
      return;
    }
    case kNodeParen:
      // Parentheses create no label, so the depth that numbers the labels stays the same.
      generateComplexCondition(nodeAt(as<ParenNode>(node)->inner), depth, trueLabel, falseLabel, block);
      return;
    case kNodeCondition: {
      auto* c = as<ConditionNode>(node);
      const int code = conditionType(nodeAt(c->op));
      spZeroMoves(*this, node);
      if (code == 0 || code == 1) {
        generateIsOrNot(code, nodeAt(c->left), nodeAt(c->right), AString(blanks(12)) + "IF");
        gen.endLine();
        jumpWhenTrue(trueLabel);
        falseExit(trueLabel, falseLabel);
      } else if (code == 2) {
        expandIN(nodeAt(c->left), nodeAt(c->right), trueLabel, falseLabel, block);
        // The lines of expandIN leave their answer in QYWTST, where a value other than zero means
        // true.
        line(11, 12, "IF (QYWTST NOT = ZERO)");
        jumpWhenTrue(trueLabel);
        falseExit(trueLabel, falseLabel);
      } else {
        generateComplexCompare(nodeAt(c->left), code, nodeAt(c->right), trueLabel, falseLabel, block);
      }
      return;
    }
    default:
      conditionGeneratorError(7, "Invalid tree type in Tvl_ConditionStatement::generateComplexCondition!");
  }
}

void Tvl_ConditionStatement::generateComplexCompare(const Node* left, int code, const Node* right,
                                                    Tvl_Label& trueLabel, Tvl_Label& falseLabel,
                                                    const Tvl_StmtBlock* block) {
  if (!analysedAt(left) || !analysedAt(right))
    conditionGeneratorError(8, "Invalid condition operand in Tvl_ConditionStatement::generateComplexCompare.");
  generateRuntimeCompare(left, code, right, trueLabel, falseLabel, block);
  // The runtime comparison has to end with an IF still open, since the END-IF written here closes
  // it.
  jumpWhenTrue(trueLabel);
  falseExit(trueLabel, falseLabel);
}

// ---- numeric temporaries -------------------------------------------------------

namespace {
void tempNumMoves(Tvl_ConditionStatement& s, const Node* node, sequence& records, uint32_t depth) {
  checkDepth(depth);
  const uint32_t kind = node ? node->kind : 0;
  switch (kind) {
    case kNodeBinaryAnd:
    case kNodeBinaryOr:
      tempNumMoves(s, nodeAt(as<TwoOperandNode>(node)->left), records, depth + 1);
      tempNumMoves(s, nodeAt(as<TwoOperandNode>(node)->right), records, depth + 1);
      return;
    case kNodeParen:
      tempNumMoves(s, nodeAt(as<ParenNode>(node)->inner), records, depth + 1);
      return;
    case kNodeCondition: {
      auto* c = as<ConditionNode>(node);
      tempNumMoves(s, nodeAt(c->left), records, depth + 1);
      // The right side of IS and NOT is a state word, and that of IN is left in place; only the
      // relations from code 3 up move both sides.
      if (conditionType(nodeAt(c->op)) > 2) tempNumMoves(s, nodeAt(c->right), records, depth + 1);
      return;
    }
    case kNodeAnalysedOperand:
      s.makeTempNumOperand(node, records);
      return;
    default:
      conditionGeneratorError(9, "Tvl_ConditionStatement::generateTempNumMoves");
  }
}
}  // namespace

void Tvl_ConditionStatement::generateTempNumMoves(const Node* node, sequence& records) {
  tempNumMoves(*this, node, records, 0);
}

void Tvl_ConditionStatement::makeTempNumOperand(const Node* operandNode, sequence& records) {
  AnalysedOperandNode* n = analysedAt(operandNode);
  if (!n) conditionGeneratorError(9, "Tvl_ConditionStatement::generateTempNumMoves");
  Stmt_SimpleOperand& op = n->operand;
  if (!movesToTempNum(op.symbol)) return;
  // An item already moved with the same subscript takes its temporary without another MOVE, so A >
  // 1 AND A < 9 moves A once.
  for (auto* r = seqFirst<TempNumMove>(records); r; r = r->nextNode())
    if (r->element.symbol == op.symbol && r->element.subscript == op.indexSymbol) {
      op.symbol = r->element.temporary;
      op.indexSymbol = nullptr;
      return;
    }
  // The item and subscript are saved first, because moveToTempNum overwrites both through its
  // reference parameters.
  TempNumMove record{op.symbol, op.indexSymbol, nullptr};
  moveToTempNum(op.symbol, op.indexSymbol);
  record.temporary = op.symbol;
  seqAppend<TempNumMove>(records, record);
}

void Tvl_ConditionStatement::moveToTempNum(Tvl_Symbol*& symbol, Tvl_Symbol*& subscript) {
  Tvl_Symbol* temporary = Tvl_TempNumVars::find(static_cast<uint32_t>(symbol->integerDigits(0)),
                                                static_cast<uint32_t>(symbol->decimals()));
  if (!temporary) conditionGeneratorError(10, "Tvl_ConditionStatement::moveToTempNum");
  // The lines are written while the symbol still names the source item; after that, the caller's
  // operand is switched to the temporary, which has no subscript.
  writeTempNumMove(symbol, subscript, temporary);
  symbol = temporary;
  subscript = nullptr;
}

void Tvl_ConditionStatement::writeTempNumMove(Tvl_Symbol* symbol, Tvl_Symbol* subscript, Tvl_Symbol* temporary) {
  const AString s = symbol->qualSymIndex(subscript);
  const AString t = temporary->qualName();
  // Reference modification makes both sides alphanumeric, so the characters are copied as they
  // are. Spaces survive the move, can be tested in the temporary and are then replaced by zeros
  // there, while the source item stays unchanged.
  line(30, 12, AString("MOVE ") + s + "(1:LENGTH OF " + s + ")");
  line(31, 14, AString("TO ") + t + "(1:LENGTH OF " + t + ")");
  line(32, 12, AString("IF ") + t + "(1:LENGTH OF " + t + ") = SPACES");
  line(33, 14, AString("MOVE ZEROS TO ") + t);
  line(34, 12, "END-IF");
}

void Tvl_ConditionStatement::rewriteTempNumMoves(sequence& records) {
  // This works from the saved records because the tree no longer names the source items once its
  // operands are replaced.
  for (auto* r = seqFirst<TempNumMove>(records); r; r = r->nextNode())
    writeTempNumMove(r->element.symbol, r->element.subscript, r->element.temporary);
}

// ---- lines of the runtime comparison -------------------------------------------

void Tvl_ConditionStatement::writeRelationText(Tvl_Symbol* left, Tvl_Symbol* leftSubscript, const AString& operatorText,
                                               Tvl_Symbol* right, Tvl_Symbol* rightSubscript) {
  gen << left->qualSymIndex(leftSubscript) << " " << operatorText << " " << right->qualSymIndex(rightSubscript);
}

void Tvl_ConditionStatement::writeServiceResultTest(const AString& resultName, const AString& letters,
                                                    const AString& value) {
  // The parts are joined without separators, so the value must bring its own blank and operator.
  line(40, 12, AString("IF QYWRTS-") + resultName + letters + value);
}
