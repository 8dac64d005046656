// Generation of assignments: simple and container moves, COBOL arithmetic as
// one COMPUTE, the language's own arithmetic as steps through 18-digit
// temporaries, remainders as DIVIDE ... REMAINDER and the overflow checks.
#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "containers.h"
#include "expr.h"
#include "items.h"
#include "parts.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"
#include "tvlbase.h"

namespace {

Module& unit() { return modYRBPGASN.get(); }
void line(unsigned long site, size_t indent, const AString& text) { cobol::line(unit(), site, indent, text); }
[[noreturn]] void fail(int site, const char* text) { statementError(modYRBPGASN, site, text); }

// The cast is unchecked and drops const, so `kind` has to be tested against the matching constant
// first; a wrong T would read the fields of another node layout.
template <class T>
T* as(const Node* n) {
  return reinterpret_cast<T*>(const_cast<Node*>(n));
}
Node* at(const NodeLink& link) { return static_cast<Node*>(link.get()); }
// A size below zero becomes 0 before it turns unsigned; -1 would otherwise ask the temporary
// lookups for 4294967295 digits.
uint32_t digits(int32_t n) { return n > 0 ? static_cast<uint32_t>(n) : 0; }
uint32_t kindOf(const Tvl_Symbol* s) { return s ? static_cast<uint32_t>(s->symbolType()) : 0; }

AString nameOf(const Stmt_SimpleOperand& op) {
  return op.symbol ? op.symbol->qualSymIndex(op.indexSymbol) : op.name;
}
// A temporary that analysis did not declare is a fault of this generator.
AString tempName(const Tvl_Symbol* s) {
  if (s == nullptr) statementError(modYRBPGASN, 90, "A temporary of the assignment was not declared");
  return s->qualName();
}

// Null means "none of these four", and both expression generators branch on it. A remainder has no
// text here, so one nested inside a sum or product runs on to their fail call;
// generateRemainderForm accepts it at the top of a tree, under parentheses and signs.
const char* operatorText(uint32_t kind) {
  switch (kind) {
    case kNodeBinaryAdd: return " + ";
    case kNodeBinaryMinus: return " - ";
    case kNodeBinaryMul: return " * ";
    case kNodeBinaryDiv: return " / ";
    default: return nullptr;
  }
}

// With throughMinus the sign is lost, so the result then tells the operand's shape and not its
// value: -(A) gives A. Null stands for real arithmetic, an empty link or a chain deeper than
// kMaxTreeDepth.
const AnalysedOperandNode* plainOperand(const Node* n, bool throughMinus) {
  for (uint32_t depth = 0; n && depth <= kMaxTreeDepth; ++depth) {
    if (n->kind == kNodeAnalysedOperand) return as<AnalysedOperandNode>(n);
    if (n->kind == kNodeParen) n = at(as<ParenNode>(n)->inner);
    else if (n->kind == kNodeUnaryPlus || (throughMinus && n->kind == kNodeUnaryMinus))
      n = at(as<ShortUnaryNode>(n)->operand);
    else return nullptr;
  }
  return nullptr;
}

// Signs and points are skipped and digits decide: "0.00" and "-0" are zero, "10" is not, and
// neither is a text without a digit.
bool isZeroLiteral(const Tvl_Symbol* s) {
  if (kindOf(s) != sym_LitNumeric) return false;
  bool digit = false;
  for (char c : std::string(s->qualName())) {
    if (c >= '1' && c <= '9') return false;
    if (c == '0') digit = true;
  }
  return digit;
}

}  // namespace

// Goes ahead of the PERFORM of an overflow routine, so that the process name and the source line
// stand in the QYWRTS fields when the routine runs. Without a block the name is empty.
void Tvl_AssignmentStatement::writeIdentification(size_t indent, const Tvl_StmtBlock* block) {
  const AString name = block ? block->blockTvlName() : AString();
  line(1, indent, "MOVE \"" + name + "\" TO QYWRTS-PRC-NAME");
  line(2, indent, "MOVE " + AString(static_cast<long>(firstLineNumber)) + " TO QYWRTS-PRC-NUM");
}

namespace {
void overflowPerform(size_t indent, bool maxValue) {
  line(3, indent, maxValue ? "PERFORM QYWOVER-MAX-VALUE-ROUTINE" : "PERFORM QYWOVER-ROUTINE");
}
}  // namespace

void Tvl_AssignmentStatement::generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) {
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  generateTableAddressing();
  // The numbering of temporaries restarts with the statement, so statements share them and no
  // value can be kept in one from one statement to the next.
  tempCounter = 1;
  if (simpleMove) {
    generateSimpleAssignment(block);
  } else if (parsedInvocationTree) {
    // Either half may be missing. The function statement's lines come before those of the value
    // assignment.
    if (functionStatement) functionStatement->generate(appl, containing, block);
    if (valueAssignment) valueAssignment->generate(appl, containing, block);
  } else {
    generateArithmeticAssignment(block);
  }
}

void Tvl_AssignmentStatement::generateSimpleAssignment(const Tvl_StmtBlock* block) {
  const AnalysedOperandNode* from = simpleSource();
  if (from == nullptr) fail(4, "Simple assignment statement has bad source expression.");
  const AString process = block ? block->blockTvlName() : AString();
  Tvl_Symbol* s = from->operand.symbol;
  Tvl_Symbol* t = target.symbol;
  // The element by element path needs a bit of the mask in both symbols. A missing symbol counts
  // as kind 0 and so takes the single move.
  if (!((kindOf(s) & 0x440) && (kindOf(t) & 0x440))) {
    generateMove(tempCounter, s, from->operand.indexSymbol, t, target.indexSymbol, process);
    return;
  }
  if (kindOf(s) != sym_Map && kindOf(s) != sym_Record)
    fail(3, "Invalid type for a container to container assignment.");
  Tvl_Symbol* index = Tvl_Symbol::find("QYWFRO", sym_Item, nullptr);
  bool any = false;
  forEachContainerElement(s, [&](Tvl_Symbol* element) {
    // "*" elements were never analysed: their conversions and temporaries
    // were not asked for, so they move nothing.
    if (element->tvlName() == "*") return;
    // The source drives the pairing: an element that exists in the target alone is not visited and
    // keeps its content.
    Tvl_Symbol* other = containerNamesake(t, element);
    if (other == nullptr) return;
    // A pair of namesakes that no store takes (characters into a packed
    // number, a number with decimals into characters) moves nothing: the
    // move takes the others, as it leaves out the elements without a
    // namesake.
    if (!movable(element, other)) return;
    any = true;
    if (element->totalOccurs() == 1 && other->totalOccurs() == 1) {
      generateMove(tempCounter, element, nullptr, other, nullptr, process);
      return;
    }
    // Both limits are tested before a pass, so the shorter array ends the loop: with 5 and 3
    // occurrences QYWFRO stops at 4, after three moves.
    line(10, 11, "PERFORM WITH TEST BEFORE");
    line(11, 13, "VARYING QYWFRO FROM 1 BY 1");
    line(12, 13, "UNTIL QYWFRO > " + element->getOccurs(1));
    line(13, 13, "OR QYWFRO > " + other->getOccurs(1));
    {
      // The braces end the nested indent before END-PERFORM is written, which keeps it aligned
      // with its PERFORM. A side that occurs once is passed no index.
      NestedIndent nested;
      generateMove(tempCounter, element, element->totalOccurs() > 1 ? index : nullptr, other,
                   other->totalOccurs() > 1 ? index : nullptr, process);
    }
    line(14, 11, "END-PERFORM");
  });
  // COBOL wants at least one statement in places such as an IF branch, so a copy without a movable
  // pair still writes one.
  if (!any) line(15, 11, "CONTINUE");
}

void Tvl_AssignmentStatement::generateArithmeticAssignment(const Tvl_StmtBlock* block) {
  Node* tree = at(source.workingTree);
  // These moves have to precede the lines that read the operands, and both the remainder form and
  // the COMPUTE below do.
  if (statementsSpZero()) {
    sequence records;
    generateTempNumMoves(tree, records, 0);
    seqFreeAll<TempNumMove>(records);
  }
  // A remainder writes its own overflow handling and target updates, so nothing further down may
  // run after it.
  if (generateRemainderForm(tree, block, 0)) return;
  Tvl_Symbol* t = target.symbol;
  const int32_t i = t ? t->integerDigits(0) : 0;
  const int32_t d = t ? t->decimals() : 0;
  int32_t dd = d;
  const bool overflow = taskSet.useNumOverflow() != 0;
  const bool binTarget = overflow && t && t->dataType() == dt_BIN;
  const AString targetName = nameOf(target);
  AString result = targetName;
  // A binary target is computed through a temporary with one integer digit more than the target,
  // if MaxDigits leaves room for it: 4 integer digits and 0 decimals take a temporary of 5 and 0.
  // The spare digit lets a result that is slightly too large arrive whole for the comparison after
  // the move.
  if (binTarget) {
    const bool wide = MaxDigits >= i + 1 + d;
    result = tempName(Tvl_TempResultVars::find(digits(wide ? i + 1 : i), digits(d)));
  }
  if (taskSet.math() == math_TVL) {
    generationTrace(modYRBPGASN, "COMPLEX: " + AString(static_cast<long>(i)) + " " + AString(static_cast<long>(d)));
    // ROUNDED needs a digit to round on, so the steps carry one decimal more than the target, up
    // to 18. For a target with 2 decimals they keep 3, and the last COMPUTE rounds the third away.
    if (rounded) dd = std::min(d + 1, 18);
    ABoolean isNew = 0;
    const AString x = generateComplexExpression(tree, i, dd, 0, isNew, block, 0);
    line(20, 11, "COMPUTE " + result + (rounded ? " ROUNDED" : "") + " = " + x);
  } else {
    line(21, 11, "COMPUTE " + result + (rounded ? " ROUNDED = " : " = ") + generateSimpleExpression(tree, 0));
  }
  // Uses dd and not d, so the additional rounding decimal counts as well: the maximum value
  // routine is chosen as soon as i + dd reaches MaxDigits.
  const bool maxValue = MaxDigits < i + 1 + dd;
  if (overflow) {
    line(22, 13, "ON SIZE ERROR");
    writeIdentification(15, block);
    overflowPerform(15, maxValue);
  }
  line(23, 11, "END-COMPUTE");
  if (binTarget) {
    line(24, 11, "MOVE " + result + " TO " + targetName);
    // ON SIZE ERROR above watched the temporary, not the target. If the target has 4 digits and
    // the result is 12345, a MOVE that truncates to the picture leaves 2345, and this comparison
    // detects the difference.
    line(25, 11, "IF " + result);
    line(26, 13, "NOT = " + targetName);
    writeIdentification(13, block);
    overflowPerform(13, maxValue);
    line(27, 11, "END-IF");
  }
  generateTargetUpdates(t, target.indexSymbol, 0, 0);
}

// Visits the operands from left to right and writes a move where movesToTempNum asks for one.
// Remainder nodes are walked too, because this runs before the remainder form is split off.
void Tvl_AssignmentStatement::generateTempNumMoves(Node* node, sequence& records, uint32_t depth) {
  if (depth > kMaxTreeDepth) loopingTree();
  const uint32_t kind = node ? node->kind : 0;
  switch (kind) {
    case kNodeBinaryAdd:
    case kNodeBinaryDiv:
    case kNodeBinaryMinus:
    case kNodeBinaryMul:
    case kNodeBinaryRem:
      generateTempNumMoves(at(as<TwoOperandNode>(node)->left), records, depth + 1);
      generateTempNumMoves(at(as<TwoOperandNode>(node)->right), records, depth + 1);
      return;
    case kNodeParen:
      generateTempNumMoves(at(as<ParenNode>(node)->inner), records, depth + 1);
      return;
    case kNodeUnaryMinus:
    case kNodeUnaryPlus:
      generateTempNumMoves(at(as<ShortUnaryNode>(node)->operand), records, depth + 1);
      return;
    case kNodeAnalysedOperand: {
      Stmt_SimpleOperand& op = as<AnalysedOperandNode>(node)->operand;
      if (movesToTempNum(op.symbol)) Tvl_ConditionStatement::moveToTempNum(op.symbol, op.indexSymbol);
      return;
    }
    default:
      fail(29, "Invalid tree in Tvl_AssignmentStatement::generateTempNumMoves");
  }
}

// Returns text and writes no line. Grouping comes from the paren nodes alone; the one pair added
// here is around a negation, so that A minus -B reads "A - (-1 * B)" and not as two operators in a
// row.
AString Tvl_AssignmentStatement::generateSimpleExpression(const Node* node, uint32_t depth) {
  if (depth > kMaxTreeDepth) loopingTree();
  const uint32_t kind = node ? node->kind : 0;
  if (kind == kNodeAnalysedOperand) return nameOf(as<AnalysedOperandNode>(node)->operand);
  if (const char* op = operatorText(kind))
    return generateSimpleExpression(at(as<TwoOperandNode>(node)->left), depth + 1) + op +
           generateSimpleExpression(at(as<TwoOperandNode>(node)->right), depth + 1);
  if (kind == kNodeParen) return "(" + generateSimpleExpression(at(as<ParenNode>(node)->inner), depth + 1) + ")";
  if (kind == kNodeUnaryMinus)
    return "(-1 * " + generateSimpleExpression(at(as<ShortUnaryNode>(node)->operand), depth + 1) + ")";
  if (kind == kNodeUnaryPlus) return generateSimpleExpression(at(as<ShortUnaryNode>(node)->operand), depth + 1);
  fail(1, "Tvl_AssignmentStatement::generateSimpleExpression has an invalid tree.");
}

// Returns 1 when the tree was a remainder and its lines are written, 0 when nothing was written
// and the caller still has to generate the assignment. Parentheses and a plus are transparent.
ABoolean Tvl_AssignmentStatement::generateRemainderForm(const Node* node, const Tvl_StmtBlock* block,
                                                        uint32_t depth) {
  if (depth > kMaxTreeDepth) loopingTree();
  const uint32_t kind = node ? node->kind : 0;
  if (kind == kNodeBinaryRem) {
    generateRemainder(at(as<TwoOperandNode>(node)->left), at(as<TwoOperandNode>(node)->right), block);
    return 1;
  }
  if (kind == kNodeParen) return generateRemainderForm(at(as<ParenNode>(node)->inner), block, depth + 1);
  if (kind == kNodeUnaryPlus)
    return generateRemainderForm(at(as<ShortUnaryNode>(node)->operand), block, depth + 1);
  if (kind == kNodeUnaryMinus) {
    if (!generateRemainderForm(at(as<ShortUnaryNode>(node)->operand), block, depth + 1)) return 0;
    const AString t = nameOf(target);
    // DIVIDE leaves its remainder in the target, so the sign is applied there afterwards. Two
    // nested minus signs write two such lines and cancel out.
    line(30, 11, "COMPUTE " + t + " = (-1 * " + t + ")");
    return 1;
  }
  return 0;
}

// DIVIDE takes names or literals, not expressions. A plain operand is named directly, a negated
// one is first computed into a temporary of the operand's shape, and real arithmetic on either
// side ends in fail.
void Tvl_AssignmentStatement::generateRemainder(const Node* dividend, const Node* divisor,
                                                const Tvl_StmtBlock* block) {
  AString sides[2];
  const Tvl_Symbol* shapes[2] = {nullptr, nullptr};
  const Tvl_Symbol* divisorSymbol = nullptr;
  for (int side = 0; side < 2; ++side) {
    const Node* n = side == 0 ? dividend : divisor;
    if (const AnalysedOperandNode* op = plainOperand(n, false)) {
      sides[side] = nameOf(op->operand);
      // Stays null for a negated divisor, so -3 counts as a run-time value in its temporary and
      // gets the zero test that a plain literal 3 does without.
      if (side == 1) divisorSymbol = op->operand.symbol;
      continue;
    }
    const AnalysedOperandNode* op = plainOperand(n, true);
    if (op == nullptr) fail(2, "Tvl_AssignmentStatement::generateComplexExpression has an invalid tree.");
    const Tvl_Symbol* s = op->operand.symbol;
    shapes[side] = s;
    // Temporaries are looked up by shape and number. When the two sides differ in shape, the
    // divisor can start again at number 1 without meeting the dividend's temporary.
    if (side == 1 && shapes[0] &&
        (shapes[0]->decimals() != s->decimals() || shapes[0]->integerDigits(0) != s->integerDigits(0)))
      tempCounter = 1;
    const AString temp =
        tempName(Tvl_TempVars::find(digits(s ? s->integerDigits(0) : 0), digits(s ? s->decimals() : 0), tempCounter));
    line(40, 11, "COMPUTE " + temp + " = " + generateSimpleExpression(n, 0));
    sides[side] = temp;
  }
  Tvl_Symbol* t = target.symbol;
  const int32_t i = t ? t->integerDigits(0) : 0;
  const int32_t d = t ? t->decimals() : 0;
  // COBOL derives the remainder from the quotient as stored in the GIVING field, so its decimals
  // matter: 7 by 2 gives 3 and remainder 1 with no decimals, but 3.5 and remainder 0 with one.
  const AString q = tempName(Tvl_TempResultVars::find(digits(18 - d), digits(d)));
  const AString targetName = nameOf(target);
  const bool overflow = taskSet.useNumOverflow() != 0;
  if (overflow && t && t->dataType() == dt_BIN) {
    const AString rt = tempName(Tvl_TempResultVars::find(digits(i), digits(d)));
    const bool literal = kindOf(divisorSymbol) == sym_LitNumeric;
    const bool zero = literal && isZeroLiteral(divisorSymbol);
    // This DIVIDE has no ON SIZE ERROR, so a zero divisor has to be kept away from it: by an IF at
    // run time, or, for a literal zero, by writing no DIVIDE at all.
    if (!literal) {
      line(41, 11, "IF " + sides[1] + " NOT = ZERO");
      gen.pushRelativeIndent(2);
    }
    if (!zero) {
      line(42, 11, "DIVIDE " + sides[0]);
      line(43, 13, "BY " + sides[1]);
      line(44, 13, "GIVING " + q);
      line(45, 13, "REMAINDER " + rt);
      line(46, 11, "MOVE " + rt + " TO " + targetName);
    }
    if (!literal) {
      gen.popIndent();
      line(47, 11, "END-IF");
      // The overflow lines run for a zero divisor or for a remainder the target could not hold. A
      // literal other than zero needs the second test alone; for a literal zero they stand without
      // a condition.
      line(48, 11, "IF " + sides[1] + " = ZERO");
      line(49, 13, "OR " + rt + " NOT = " + targetName);
      gen.pushRelativeIndent(2);
    } else if (!zero) {
      line(50, 11, "IF " + rt + " NOT = " + targetName);
      gen.pushRelativeIndent(2);
    }
    writeIdentification(11, block);
    overflowPerform(11, false);
    // Matches the second pushRelativeIndent, which was skipped in the same single case, a literal
    // zero. An unmatched pop or push would shift the lines of later statements.
    if (!zero) {
      gen.popIndent();
      line(51, 11, "END-IF");
    }
  } else {
    // Here the remainder goes straight to the target, and ON SIZE ERROR also covers division by
    // zero, so no separate test is written.
    line(42, 11, "DIVIDE " + sides[0]);
    line(43, 13, "BY " + sides[1]);
    line(44, 13, "GIVING " + q);
    line(52, 13, "REMAINDER " + targetName);
    if (overflow) {
      line(53, 13, "ON SIZE ERROR");
      writeIdentification(15, block);
      overflowPerform(15, i >= MaxDigits + 1);
    }
    line(54, 11, "END-DIVIDE");
  }
  generateTargetUpdates(t, target.indexSymbol, 0, 0);
}

// Writes one COMPUTE per operator, operands first, and returns the name that holds the value. `u`
// and `v` are the integer digits and decimals to work to; `truncate` asks for operands cut to `v`
// decimals; `isNew` tells the caller that the name is a temporary it may reuse.
AString Tvl_AssignmentStatement::generateComplexExpression(const Node* node, int32_t u, int32_t v, ABoolean truncate,
                                                           ABoolean& isNew, const Tvl_StmtBlock* block,
                                                           uint32_t depth) {
  if (depth > kMaxTreeDepth) loopingTree();
  const uint32_t kind = node ? node->kind : 0;
  // Integer digits and decimals of a temporary add up to MaxDigits + 1, so more decimals leave
  // fewer integer digits.
  const uint32_t width = digits(MaxDigits + 1 - v);
  const bool overflow = taskSet.useNumOverflow() != 0;
  isNew = 0;
  if (kind == kNodeAnalysedOperand) {
    const Stmt_SimpleOperand& op = as<AnalysedOperandNode>(node)->operand;
    // Under a sum or difference the operands are cut before the operation, which changes results:
    // with 2 decimals, 1.239 + 2.225 becomes 1.23 + 2.22 = 3.45, while adding first would give
    // 3.46. Factors and divisors keep their decimals.
    if (truncate && op.symbol && op.symbol->decimals() > v) {
      const AString t = tempName(Tvl_TempVars::find(width, digits(v), tempCounter));
      line(60, 11, "COMPUTE " + t + " = " + nameOf(op));
      if (overflow) {
        line(61, 13, "ON SIZE ERROR");
        writeIdentification(15, block);
        overflowPerform(15, u == MaxDigits + 1);
      }
      line(62, 11, "END-COMPUTE");
      isNew = 1;
      return t;
    }
    return nameOf(op);
  }
  if (const char* op = operatorText(kind)) {
    const ABoolean cut = kind == kNodeBinaryAdd || kind == kNodeBinaryMinus;
    ABoolean leftNew = 0, rightNew = 0;
    const AString left =
        generateComplexExpression(at(as<TwoOperandNode>(node)->left), u, v, cut, leftNew, block, depth + 1);
    const AString right =
        generateComplexExpression(at(as<TwoOperandNode>(node)->right), u, v, cut, rightNew, block, depth + 1);
    // The counter steps back once per operand that came in a new temporary, before the result's
    // own is looked up. The result may then share a field with an operand, which works because
    // COMPUTE evaluates the right side before it stores.
    if (leftNew) --tempCounter;
    if (rightNew) --tempCounter;
    const AString t = tempName(Tvl_TempVars::find(width, digits(v), tempCounter));
    line(63, 11, "COMPUTE " + t + " = " + left + op + right);
    if (overflow) {
      line(64, 13, "ON SIZE ERROR");
      writeIdentification(15, block);
      overflowPerform(15, MaxDigits < u + 1 + v);
      line(65, 11, "END-COMPUTE");
    }
    isNew = 1;
    return t;
  }
  if (kind == kNodeParen)
    return generateComplexExpression(at(as<ParenNode>(node)->inner), u, v, truncate, isNew, block, depth + 1);
  if (kind == kNodeUnaryPlus)
    return generateComplexExpression(at(as<ShortUnaryNode>(node)->operand), u, v, truncate, isNew, block,
                                     depth + 1);
  if (kind == kNodeUnaryMinus) {
    ABoolean operandNew = 0;
    const AString n = generateComplexExpression(at(as<ShortUnaryNode>(node)->operand), u, v, truncate, operandNew,
                                                block, depth + 1);
    // A value already in a new temporary is negated in place; a variable or literal of the program
    // must not be changed and gets a temporary.
    const AString t = operandNew ? n : tempName(Tvl_TempVars::find(width, digits(v), tempCounter));
    line(66, 11, "COMPUTE " + t + " = -1 * " + n);
    isNew = 1;
    return t;
  }
  fail(2, "Tvl_AssignmentStatement::generateComplexExpression has an invalid tree.");
}
