// Operand and expression positions, and the checks that compare the positions of
// neighbouring tokens (blanks required or forbidden) or walk an expression.
#include <cstring>

#include "checks.h"
#include "zvqcmn40.h"

namespace {

// One more than this many slots is reserved, because the walk numbers its slots from 1 and leaves
// slot 0 alone.
constexpr uint32_t kWalkSlots = 514;
// The limit is tested once per pass, before anything is pushed, and a pass adds at most two slots.
// From 510 the stack can thus reach 512 before the next test stops it, which still lies inside the
// array. A change that pushes more per pass must keep this gap wide enough.
constexpr uint32_t kWalkLimit = 510;

// Sets found even when line or column is 0. So found says only that a node supplied a position,
// while complete() says whether its numbers can be compared.
SourcePosition at(uint32_t line, uint16_t column) {
  SourcePosition p;
  p.line = line;
  p.column = column;
  p.found = true;
  return p;
}

SourcePosition tokenStart(const TokenRecord& t) { return at(t.line, t.column); }
// The end is the column of the last character, not the one after it: a token at column 5 with
// length 3 ends at 7. An empty token ends where it starts, so the subtraction never goes below
// zero.
SourcePosition tokenEnd(const TokenRecord& t) {
  return at(t.line, static_cast<uint16_t>(t.column + (t.length > 0 ? t.length - 1 : 0)));
}

// A 0 in either number stands for an unknown position, and the comparisons below then find neither
// contact nor a gap.
bool complete(const SourcePosition& p) { return p.line != 0 && p.column != 0; }

// `b` directly follows `a` (no blank between them); positions with a 0 never touch.
bool touches(const SourcePosition& a, const SourcePosition& b) {
  if (!complete(a) || !complete(b)) return false;
  // The sum is formed in 32 bits, so column 65535 is followed by 65536 and not by 0. Tokens on
  // different lines never touch, whatever their columns.
  return a.line == b.line && uint32_t{b.column} == uint32_t{a.column} + 1;
}

// Nodes are first looked at through their common head; its kind then decides which full node type
// the pointer may be cast to.
const NodeHead* child(const NodeLink& link) { return static_cast<const NodeHead*>(link.get()); }

}  // namespace

// The length is compared first, so exactly n bytes are read and the token text needs no
// terminator. The match is case sensitive and covers the whole token, not a prefix.
bool tokenTextIs(const TokenRecord& token, const char* word) {
  size_t n = std::strlen(word);
  const char* text = token.text.get();
  return text != nullptr && token.length == n && std::memcmp(text, word, n) == 0;
}

// Spelling alone is not enough: the token must also carry flag 0x80, so an ordinary name with the
// same letters is not taken for a special word.
bool isSpecialWord(const void* node, const char* word) {
  const TokenRecord* t = tokenOf(node);
  return t != nullptr && (t->flags & 0x80) && tokenTextIs(*t, word);
}

// Shared exit for the checks with at most one insert. The insert points to a local copy of the
// column and so is valid only during the call. Line and column are passed on in both cases;
// withColumn decides only whether the column also appears as an insert. Callers treat a non-zero
// result as a reason to stop.
uint32_t checkMessage(ParserControl* control, uint16_t number, uint32_t line, uint16_t column, bool withColumn) {
  uint16_t value = column;
  MessageInsert insert{nullptr, &value, 2, 'X', 0};
  return parserFileError(control, number, line, column, withColumn ? &insert : nullptr, withColumn ? 1 : 0);
}

// Finds where a simple operand starts. Kinds it does not handle, such as parentheses and binary
// operations, give a position that is not found, which the callers' touches() tests then let pass.
// QYWPLEXF is the variant that accepts whole expressions.
SourcePosition QYWPLDIF(ParserControl* /*control*/, const void* node) {
  // Allows one step from an invocation or subscript to its name. If that name is itself an
  // invocation or subscript, the result is a position that is not found.
  bool descent = true;
  const auto* n = static_cast<const NodeHead*>(node);
  while (n != nullptr) {
    switch (n->kind) {
      case kNodeToken:
        return tokenStart(reinterpret_cast<const TokenNode*>(n)->token);
      case kNodeDot: {
        const TokenRecord* left = tokenOf(child(reinterpret_cast<const TwoOperandNode*>(n)->left));
        return left != nullptr ? tokenStart(*left) : SourcePosition{};
      }
      case kNodeUnaryMinus:
      case kNodeUnaryPlus: {
        const auto* u = reinterpret_cast<const OneOperandNode*>(n);
        // A signed operand starts at its sign, so the operand behind the sign is not looked at.
        return at(u->lines[0], u->columns[0]);
      }
      case kNodeInvocation:
      case kNodeSubscript:
        if (!descent) return {};
        descent = false;
        n = n->kind == kNodeInvocation ? child(reinterpret_cast<const InvocationNode*>(n)->name)
                                       : child(reinterpret_cast<const SubscriptNode*>(n)->array);
        break;
      default:
        return {};
    }
  }
  return {};
}

// Counterpart of QYWPLDIF for the last column of a simple operand. It needs no loop, since
// invocations and subscripts record their closing parenthesis in the node.
SourcePosition QYWPLDIL(ParserControl* /*control*/, const void* node) {
  const auto* n = static_cast<const NodeHead*>(node);
  if (n == nullptr) return {};
  switch (n->kind) {
    case kNodeToken:
      return tokenEnd(reinterpret_cast<const TokenNode*>(n)->token);
    case kNodeDot: {
      const TokenRecord* right = tokenOf(child(reinterpret_cast<const TwoOperandNode*>(n)->right));
      return right != nullptr ? tokenEnd(*right) : SourcePosition{};
    }
    case kNodeUnaryMinus:
    case kNodeUnaryPlus: {
      // The end of a signed operand comes from the token behind the sign. Anything but a single
      // token there gives no position; QYWPLEXL avoids this by stepping past the sign before it
      // calls here.
      const TokenRecord* t = tokenOf(child(reinterpret_cast<const OneOperandNode*>(n)->operand));
      return t != nullptr ? tokenEnd(*t) : SourcePosition{};
    }
    case kNodeSubscript: {
      const auto* s = reinterpret_cast<const SubscriptNode*>(n);
      return at(s->lineClose, s->columnClose);
    }
    case kNodeInvocation: {
      const auto* i = reinterpret_cast<const InvocationNode*>(n);
      return at(i->lineClose, i->columnClose);
    }
    default:
      return {};
  }
}

// Follows the left branches down to the first thing written. For (a + b) * c it stops at the
// opening parenthesis, and for a + b * c it reaches a.
SourcePosition QYWPLEXF(ParserControl* control, const void* node) {
  const auto* n = static_cast<const NodeHead*>(node);
  while (n != nullptr) {
    // The range test relies on the binary kinds being numbered without a gap between these two. A
    // new binary kind has to lie inside the range, or the walks here will treat it as an operand.
    if (n->kind >= kNodeBinaryAdd && n->kind <= kNodeBinaryRem) {
      n = child(reinterpret_cast<const TwoOperandNode*>(n)->left);
    } else if (n->kind == kNodeCondition) {
      n = child(reinterpret_cast<const ConditionNode*>(n)->left);
    } else if (n->kind == kNodeUnaryMinus || n->kind == kNodeUnaryPlus) {
      const auto* u = reinterpret_cast<const OneOperandNode*>(n);
      return at(u->lines[0], u->columns[0]);
    } else if (n->kind == kNodeParen) {
      const auto* p = reinterpret_cast<const ParenNode*>(n);
      SourcePosition r = at(p->lineOpen, p->columnOpen);
      // The mark lets QYWPLS05 and QYWPLS19 accept a parenthesis right beside an operator or
      // keyword, where a name would need a blank.
      r.paren = true;
      return r;
    } else {
      return QYWPLDIF(control, n);
    }
  }
  return {};
}

// Mirror image of QYWPLEXF along the right branches. The two differ at a sign: the start is the
// sign itself, but the end lies in its operand, so -(a) ends at the closing parenthesis with paren
// set.
SourcePosition QYWPLEXL(ParserControl* control, const void* node) {
  const auto* n = static_cast<const NodeHead*>(node);
  while (n != nullptr) {
    if (n->kind >= kNodeBinaryAdd && n->kind <= kNodeBinaryRem) {
      n = child(reinterpret_cast<const TwoOperandNode*>(n)->right);
    } else if (n->kind == kNodeUnaryMinus || n->kind == kNodeUnaryPlus) {
      n = child(reinterpret_cast<const OneOperandNode*>(n)->operand);
    } else if (n->kind == kNodeCondition) {
      n = child(reinterpret_cast<const ConditionNode*>(n)->right);
    } else if (n->kind == kNodeParen) {
      const auto* p = reinterpret_cast<const ParenNode*>(n);
      SourcePosition r = at(p->lineClose, p->columnClose);
      r.paren = true;
      return r;
    } else {
      return QYWPLDIL(control, n);
    }
  }
  return {};
}

// Counts operands and remainder operators without recursion, keeping its own stack so that nesting
// depth is bounded. The line and column passed in serve only the message for too deep an
// expression. After that message the counts are partial, so callers must look at the result first.
uint32_t QYWPLS1A(ParserControl* control, const void* expression, uint32_t line, uint16_t column,
                  ExpressionCounts* counts) {
  *counts = ExpressionCounts{};
  // A slot holds a node, the marker (a node whose children are being walked) or a
  // cursor on a linked list's cells.
  struct Slot {
    // Null in a cursor slot. In a node slot null stands for an absent child, which is dropped
    // without being counted.
    const NodeHead* node;
    const LinkedListCell* cell;
    uint8_t what;  // 0 node, 1 marker, 2 cursor
  };
  // On the machine stack: the walk runs for every assignment and condition, and a
  // zero-filled block of part memory for each cost more than the walk itself.
  // Every slot is written before it is read.
  Slot slots[kWalkSlots + 1];
  // Slot 0 stays unused, so top equal to 0 means the stack is empty.
  uint32_t top = 1;
  slots[1] = Slot{static_cast<const NodeHead*>(expression), nullptr, 0};
  uint32_t rc = 0;
  while (top > 0) {
    if (top > kWalkLimit) {
      rc = checkMessage(control, 2002, line, column, false);
      break;
    }
    Slot& s = slots[top];
    // A marker comes back to the top only once everything pushed above it has been handled, so it
    // can simply be removed.
    if (s.what == 1) {
      --top;
      continue;
    }
    if (s.what == 2) {
      if (s.cell == nullptr) {
        --top;
      } else {
        const LinkedListCell* cell = s.cell;
        // The cursor moves on before the item is pushed and stays beneath it. When the item is
        // finished, the cursor resurfaces at the next cell, so a long list takes no more slots
        // than a short one.
        s.cell = cell->next.get();
        slots[++top] = Slot{child(cell->item), nullptr, 0};
      }
      continue;
    }
    const NodeHead* n = s.node;
    uint32_t kind = n != nullptr ? n->kind : 0;
    if (n == nullptr) {
      --top;
    } else if (kind == kNodeToken || kind == kNodeDot || kind == kNodeCondition) {
      // A condition counts as one operand and its two sides are not entered, so a remainder inside
      // it is not seen.
      ++counts->operands;
      --top;
    } else if (kind == kNodeParen) {
      s.what = 1;
      slots[++top] = Slot{child(reinterpret_cast<const ParenNode*>(n)->inner), nullptr, 0};
    } else if (kind == kNodeUnaryMinus || kind == kNodeUnaryPlus) {
      s.what = 1;
      slots[++top] = Slot{child(reinterpret_cast<const OneOperandNode*>(n)->operand), nullptr, 0};
    } else if (kind == kNodeSubscript || kind == kNodeInvocation) {
      const NodeHead* second = kind == kNodeSubscript ? child(reinterpret_cast<const SubscriptNode*>(n)->subscript)
                                                       : child(reinterpret_cast<const InvocationNode*>(n)->arguments);
      // With a list, each item is walked and the name itself adds nothing: f(a, b) counts 2.
      // Without a list, the whole reference counts as one operand, so a(i) counts 1.
      if (kindOf(second) == kNodeLinkedList) {
        s.what = 1;
        slots[++top] = Slot{nullptr, reinterpret_cast<const LinkedListHeader*>(second)->first.get(), 2};
      } else {
        ++counts->operands;
        --top;
      }
    } else if (kind >= kNodeBinaryAdd && kind <= kNodeBinaryRem) {
      const auto* b = reinterpret_cast<const TwoOperandNode*>(n);
      if (kind == kNodeBinaryRem) {
        // Each remainder overwrites the position of the one before. For (a // b) // c without
        // written parentheses the outer operator is visited first, so the position kept is that of
        // the inner one.
        ++counts->remainders;
        counts->line = b->line;
        counts->column = b->column;
      }
      s.what = 1;
      // The right side goes in first so that the left one is on top and is walked first. This is
      // the pass that adds two slots.
      slots[++top] = Slot{child(b->right), nullptr, 0};
      slots[++top] = Slot{child(b->left), nullptr, 0};
    } else {
      ++counts->operands;
      --top;
    }
  }
  return rc;
}

// Checks an assignment in a fixed order: blanks around the equals sign, nesting and operand counts
// of the source, then the optional closing parenthesis. A non-zero result ends the sequence, so at
// most one such message is filed per call.
uint32_t QYWPLS01(ParserControl* control, const AssignNode* node) {
  SourcePosition targetEnd = QYWPLDIL(control, node->target.get());
  SourcePosition sourceStart = QYWPLEXF(control, node->source.get());
  SourcePosition equals = at(node->lineEquals, node->columnEquals);
  uint32_t rc = 0;
  // A blank is needed on both sides. In A = B the columns are 1, 3 and 5 and nothing touches; in
  // A= B the target ends at 1 and the sign stands at 2, which gives 2012.
  if (touches(targetEnd, equals) || touches(equals, sourceStart))
    rc = checkMessage(control, 2012, equals.line, equals.column, true);
  if (rc != 0) return rc;
  ExpressionCounts counts;
  rc = QYWPLS1A(control, node->source.get(), sourceStart.line, sourceStart.column, &counts);
  if (rc != 0) return rc;
  // A remainder may appear only once and with no more than two operands. a // b gives counts 1 and
  // 2 and passes; a // b + c gives 1 and 3 and gets message 2032.
  if (counts.remainders > 0 && (counts.remainders > 1 || counts.operands > 2))
    rc = checkMessage(control, 2032, counts.line, counts.column, false);
  // A column of 0 means there is no parenthesis to check, so the two checks below are skipped.
  if (rc != 0 || node->columnParen == 0) return rc;
  SourcePosition sourceEnd = QYWPLEXL(control, node->source.get());
  SourcePosition paren = at(node->lineParen, node->columnParen);
  if (touches(sourceEnd, paren)) rc = checkMessage(control, 2013, paren.line, paren.column, true);
  // With the parenthesis present even a single remainder is refused, though the check above let it
  // through.
  if (rc == 0 && counts.remainders > 0) rc = checkMessage(control, 2031, paren.line, paren.column, false);
  return rc;
}

namespace {

// Start and end of a subscript part: a token, or a qualified name of two tokens.
bool partSpan(const void* node, SourcePosition* start, SourcePosition* end) {
  if (const TokenRecord* t = tokenOf(node)) {
    *start = tokenStart(*t);
    *end = tokenEnd(*t);
    return true;
  }
  if (kindOf(node) != kNodeDot) return false;
  const auto* dot = static_cast<const TwoOperandNode*>(node);
  const TokenRecord* left = tokenOf(dot->left.get());
  const TokenRecord* right = tokenOf(dot->right.get());
  // Both halves must be single tokens. On failure start and end are left untouched, so callers may
  // read them only after a true result.
  if (left == nullptr || right == nullptr) return false;
  *start = tokenStart(*left);
  *end = tokenEnd(*right);
  return true;
}

}  // namespace

// Here blanks are forbidden rather than required: the name, both parentheses and the subscript
// must follow one another directly. A(I) passes with columns 1 to 4, while A (I) is reported at
// its opening parenthesis.
uint32_t QYWPLS02(ParserControl* control, const SubscriptNode* node) {
  SourcePosition arrayStart, arrayEnd, subStart, subEnd;
  if (!partSpan(node->array.get(), &arrayStart, &arrayEnd)) return kParseCheckShape;
  SourcePosition open = at(node->lineOpen, node->columnOpen);
  SourcePosition close = at(node->lineClose, node->columnClose);
  // This is not simply the opposite of touches(): when a position is unknown both are false, so no
  // message is filed. Parts on different lines do count as separated.
  auto separated = [](const SourcePosition& a, const SourcePosition& b) {
    return complete(a) && complete(b) && !touches(a, b);
  };
  if (separated(arrayEnd, open)) return checkMessage(control, 2029, open.line, open.column, true);
  if (!partSpan(node->subscript.get(), &subStart, &subEnd)) return kParseCheckShape;
  if (separated(open, subStart)) return checkMessage(control, 2029, open.line, open.column, true);
  if (separated(subEnd, close)) return checkMessage(control, 2029, close.line, close.column, true);
  return 0;
}

// Requires the separator, one column wide, to sit directly between two tokens, as in columns 1, 2
// and 3 of A.B. Operands that are not single tokens and unknown positions are passed over with 0.
uint32_t QYWPLS03(ParserControl* control, const void* first, uint32_t line, uint16_t column, const void* second) {
  const TokenRecord* a = tokenOf(first);
  const TokenRecord* b = tokenOf(second);
  if (a == nullptr || b == nullptr) return 0;
  SourcePosition separator = at(line, column);
  SourcePosition aEnd = tokenEnd(*a), bStart = tokenStart(*b);
  if (!complete(separator) || !complete(aEnd) || !complete(bStart)) return 0;
  if (touches(aEnd, separator) && touches(separator, bStart)) return 0;
  return checkMessage(control, 2029, line, column, true);
}

uint32_t QYWPLS04(ParserControl* control, const ConditionNode* node) {
  const TokenRecord* op = tokenOf(node->op.get());
  if (op == nullptr) return kParseCheckShape;
  // Only simple operands have a position here. A side that is a binary operation or in parentheses
  // yields none, so touches() is false and that side passes.
  SourcePosition leftEnd = QYWPLDIL(control, node->left.get());
  SourcePosition rightStart = QYWPLDIF(control, node->right.get());
  if (touches(leftEnd, tokenStart(*op)) || touches(tokenEnd(*op), rightStart))
    return checkMessage(control, 2012, op->line, op->column, true);
  return 0;
}

uint32_t QYWPLS05(ParserControl* control, const TwoOperandNode* node) {
  // Only the operator's first column is stored, so its width comes from the kind. A three-column
  // operator at column 10 ends at 12, and that end is what the right side is compared with.
  uint16_t width = 1;
  if (node->kind == kNodeBinaryRem || node->kind == kNodeBinaryOr) width = 2;
  if (node->kind == kNodeBinaryAnd) width = 3;
  SourcePosition op = at(node->line, node->column);
  SourcePosition opEnd = at(node->line, static_cast<uint16_t>(node->column + width - 1));
  SourcePosition leftEnd = QYWPLEXL(control, node->left.get());
  SourcePosition rightStart = QYWPLEXF(control, node->right.get());
  // A parenthesis may stand directly against the operator, so (A)+(B) passes although nothing
  // separates the parts.
  bool before = !leftEnd.paren && touches(leftEnd, op);
  bool after = !rightStart.paren && touches(opEnd, rightStart);
  // The number tells which blank is missing: 2012 for both sides, 2013 for the left, as in A+ B,
  // and 2014 for the right, as in A +B. Testing both first keeps one operator from being reported
  // twice.
  if (before && after) return checkMessage(control, 2012, op.line, op.column, true);
  if (before) return checkMessage(control, 2013, op.line, op.column, true);
  if (after) return checkMessage(control, 2014, op.line, op.column, true);
  return 0;
}

uint32_t QYWPLS07(ParserControl* control, const void* name, const void* operand, uint32_t line, uint16_t column) {
  SourcePosition last;
  if (operand == nullptr) {
    const TokenRecord* t = tokenOf(name);
    if (t == nullptr) return kParseCheckShape;
    last = tokenEnd(*t);
  } else {
    // Follows last cells down through nested lists to the final item written. The loop reads the
    // last cell directly, so a list passed in must have one.
    const void* item = operand;
    while (kindOf(item) == kNodeLinkedList) item = static_cast<const LinkedListHeader*>(item)->last.get()->item.get();
    last = QYWPLDIL(control, item);
  }
  SourcePosition following = at(line, column);
  if (touches(last, following)) return checkMessage(control, 2013, line, column, true);
  return 0;
}

uint32_t QYWPLS08(ParserControl* control, const void* expression, uint32_t line, uint16_t column) {
  SourcePosition end = QYWPLEXL(control, expression);
  if (!end.found) return 0;
  // The message points to the end of the expression, not to the text that follows it.
  if (touches(end, at(line, column))) return checkMessage(control, 2014, end.line, end.column, true);
  return 0;
}

// Two neighbouring expressions need a blank between them, and here parentheses are not exempt: in
// (A)(B) the end at 3 touches the start at 4, giving 2014.
uint32_t QYWPLS09(ParserControl* control, const void* first, const void* second) {
  SourcePosition end = QYWPLEXL(control, first);
  SourcePosition start = QYWPLEXF(control, second);
  if (touches(end, start)) return checkMessage(control, 2014, end.line, end.column, true);
  return 0;
}

uint32_t QYWPLS10(ParserControl* control, const TestNode* node) {
  SourcePosition subjectEnd = QYWPLDIL(control, node->item.get());
  const void* word = node->word.get();
  SourcePosition wordStart, wordEnd;
  if (const TokenRecord* t = tokenOf(word)) {
    wordStart = tokenStart(*t);
    wordEnd = tokenEnd(*t);
  } else if (kindOf(word) == kNodeUnaryMinus || kindOf(word) == kNodeUnaryPlus) {
    const auto* u = static_cast<const OneOperandNode*>(word);
    const TokenRecord* t = tokenOf(u->operand.get());
    if (t == nullptr) return kParseCheckShape;
    // A signed word spans from its sign to the end of its operand, so -1 at column 5 covers 5 to
    // 6. Both ends are needed, one for each neighbour.
    wordStart = at(u->lines[0], u->columns[0]);
    wordEnd = tokenEnd(*t);
  } else {
    return kParseCheckShape;
  }
  uint32_t rc = 0;
  if (touches(subjectEnd, wordStart)) rc = checkMessage(control, 2013, wordStart.line, wordStart.column, true);
  if (rc != 0) return rc;
  const auto* tf = static_cast<const TwoOperandNode*>(node->processes.get());
  // The cast above reads nothing; the fields of the node may be used only after this test of its
  // kind.
  if (kindOf(tf) != kNodeTrueFalse) return kParseCheckShape;
  SourcePosition next;
  if (tf->left) {
    const TokenRecord* t = tokenOf(tf->left.get());
    if (t == nullptr) return kParseCheckShape;
    next = tokenStart(*t);
  } else {
    // With no left branch, the position stored in the node itself marks what follows the word.
    next = at(tf->line, tf->column);
  }
  if (touches(wordEnd, next)) rc = checkMessage(control, 2013, next.line, next.column, true);
  return rc;
}

uint32_t QYWPLS11(ParserControl* control, const TokenRecord& keyword, const void* condition) {
  uint32_t rc = QYWPLS19(control, keyword, condition);
  if (rc != 0) return rc;
  // The counts are discarded. The walk is run only for its nesting limit, which is reported at the
  // keyword.
  ExpressionCounts counts;
  return QYWPLS1A(control, condition, keyword.line, keyword.column, &counts);
}

// Works the opposite way to most checks here: the sign must touch its operand. For - 5 the sign
// ends at 1 and the operand starts at 3, so 2015 is filed with both columns.
uint32_t QYWPLS17(ParserControl* control, const TokenRecord& sign, const void* operand) {
  // QYWPLDIF gives no position for a parenthesis, so that case takes the opening one from the node
  // directly.
  SourcePosition start = kindOf(operand) == kNodeParen
                             ? at(static_cast<const ParenNode*>(operand)->lineOpen,
                                  static_cast<const ParenNode*>(operand)->columnOpen)
                             : QYWPLDIF(control, operand);
  SourcePosition signEnd = tokenEnd(sign);
  if (!complete(start) || !complete(signEnd) || touches(signEnd, start)) return 0;
  // Both columns travel as one insert of 4 bytes, so they must stay next to each other in this
  // order.
  uint16_t columns[2] = {signEnd.column, start.column};
  MessageInsert insert{nullptr, columns, 4, 'X', 0};
  return parserFileError(control, 2015, signEnd.line, signEnd.column, &insert, 1);
}

uint32_t QYWPLS19(ParserControl* control, const TokenRecord& keyword, const void* expression) {
  SourcePosition start = QYWPLEXF(control, expression);
  // IF(A) passes because the start is marked as a parenthesis. IF-1 does not: the keyword ends at
  // 2 and the sign stands at 3, so 2014 is filed at the start of the keyword.
  if (!start.paren && touches(tokenEnd(keyword), start))
    return checkMessage(control, 2014, keyword.line, keyword.column, true);
  return 0;
}
