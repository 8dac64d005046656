// QYWPLRD1: the action of every production of the current statement grammar. Each
// action builds its node from the right-side entries of the parse stack and, while
// the semantic checks are on, runs its checks in order; the first non-zero code
// ends the reduction with the stack unchanged.
#include <cstring>

#include "checks.h"
#include "zvqcmn40.h"

namespace {

// This bit of control->flags is read through checks(). The two below are or-ed in by productions
// 84, 85 and 171 and not cleared here, so a parse can end up with both set.
constexpr uint8_t kChecksOn = 0x80;
constexpr uint8_t kReturnWithValue = 0x40;
constexpr uint8_t kReturnWithoutValue = 0x20;
constexpr uint32_t kBadProduction = 28;
// Both the upper limit that QYWPLRD1 accepts and the last index of the token code table, so a
// longer grammar has to raise it first.
constexpr uint32_t kLastProduction = 487;

// Lives for one action. The node builders and the checks share its rc, so an action returns just
// its tree and the caller reads the code from here afterwards.
struct Reduction {
  ParserControl* control;
  ParseStackEntry* first;  // the right side's first entry; nothing an action does moves the stack
  // Its address goes to each allocation, and CHECK writes it too; once it is non-zero, no later
  // CHECK evaluates its expression.
  uint32_t rc = 0;

  // k counts from 1, as the right side of a production is numbered. It is not range-checked, so a
  // k beyond the production's length reads a slot of some other symbol.
  ParseStackEntry& entry(uint32_t k) const { return first[k - 1]; }
  void* T(uint32_t k) const { return entry(k).tree.get(); }
  const TokenRecord& tok(uint32_t k) const { return entry(k).token; }
  uint32_t L(uint32_t k) const { return entry(k).token.line; }
  uint16_t C(uint32_t k) const { return entry(k).token.column; }
  bool checks() const { return (control->flags & kChecksOn) != 0; }
  bool callerKind2() const { return control->callerKind == 2; }

  // Gives a node with just its kind written; every other field keeps what the allocation left
  // until the action sets it. On null the action must return at once, before it touches a field.
  template <typename N>
  N* make(uint32_t kind) {
    auto* n = static_cast<N*>(parserAllocateQuick(control, sizeof(N), &rc));
    if (n != nullptr) n->kind = kind;
    return n;
  }
  TokenNode* token(const TokenRecord& from, uint16_t code) { return parserTokenNode(control, from, code, &rc); }
  // Either operand may be null: the TRUE FALSE productions 81 and 82 leave one side empty. The
  // position is that of the operator or separator, not of an operand.
  TwoOperandNode* binary(uint32_t kind, const void* left, const void* right, uint32_t line, uint16_t column) {
    auto* n = make<TwoOperandNode>(kind);
    if (n != nullptr) {
      n->left.set(left);
      n->right.set(right);
      n->line = line;
      n->column = column;
    }
    return n;
  }
  // Fills slot 0 of lines and columns and leaves any further slots alone.
  OneOperandNode* unary(uint32_t kind, const void* operand, uint32_t line, uint16_t column) {
    auto* n = make<OneOperandNode>(kind);
    if (n != nullptr) {
      n->operand.set(operand);
      n->lines[0] = line;
      n->columns[0] = column;
    }
    return n;
  }
  // Takes the stack position of "(" and finds ")" two entries on. With open 1 the pair is entries
  // 1 and 3; behind a sign, with open 2, it is 2 and 4.
  ParenNode* paren(const void* inner, uint32_t open) {
    auto* n = make<ParenNode>(kNodeParen);
    if (n != nullptr) {
      n->inner.set(inner);
      n->lineOpen = L(open);
      n->columnOpen = C(open);
      n->lineClose = L(open + 2);
      n->columnClose = C(open + 2);
    }
    return n;
  }
  // A linked list of kind 15: `item` appended to `list` (a new list of two when
  // `list` is not one yet), the separator's position kept on the cell before it.
  void* link(void* list, uint32_t line, uint16_t column, void* item) {
    // Allocated before the list is touched, so a failed allocation leaves an existing list as it
    // was.
    auto* cell = static_cast<LinkedListCell*>(parserAllocateQuick(control, sizeof(LinkedListCell), &rc));
    if (cell == nullptr) return nullptr;
    cell->item.set(item);
    // For A , B , C the first call gets the plain node A and builds the cells A and B with the
    // first comma on A. The second call gets that header, writes the second comma on B and appends
    // C. The header pointer stays the same while the list grows.
    if (kindOf(list) == kNodeLinkedList) {
      auto* header = static_cast<LinkedListHeader*>(list);
      LinkedListCell* last = header->last.get();
      last->line = line;
      last->column = column;
      last->next.set(cell);
      header->last.set(cell);
      return header;
    }
    auto* first = static_cast<LinkedListCell*>(parserAllocateQuick(control, sizeof(LinkedListCell), &rc));
    auto* header = first != nullptr ? make<LinkedListHeader>(kNodeLinkedList) : nullptr;
    if (header == nullptr) return nullptr;
    first->item.set(list);
    first->line = line;
    first->column = column;
    first->next.set(cell);
    header->first.set(first);
    header->last.set(cell);
    return header;
  }
  // The name check of the true and the false process name of a TRUE FALSE PROCESS node.
  uint32_t trueFalseChecks(const void* names) {
    // The context number given to QYWPLTCK depends on the kind of caller: 10 for kind 2, 11 for
    // the others.
    uint8_t context = callerKind2() ? 10 : 11;
    const auto* tf = static_cast<const TwoOperandNode*>(names);
    // A tree of another kind has no process names to check and counts as success.
    if (kindOf(tf) != kNodeTrueFalse) return 0;
    uint32_t r = 0;
    // The true name goes first, so when both are bad the code of the true one is returned. Each
    // side is tested for null because productions 81 and 82 fill just one.
    if (tf->left) r = QYWPLTCK(control, tf->left.get(), context);
    if (r == 0 && tf->right) r = QYWPLTCK(control, tf->right.get(), context);
    return r;
  }
};

// Runs checks while each gives 0.
#define CHECK(expr)            \
  do {                         \
    if (r.rc == 0) r.rc = (expr); \
  } while (0)

// Differs from fileNoInsert in nothing but the last argument of checkMessage. Callers put the
// result in rc, so a non-zero one stops the checks that follow.
uint32_t fileColumn(ParserControl* control, uint16_t number, uint32_t line, uint16_t column) {
  return checkMessage(control, number, line, column, true);
}

uint32_t fileNoInsert(ParserControl* control, uint16_t number, uint32_t line, uint16_t column) {
  return checkMessage(control, number, line, column, false);
}


// Productions 20 to 27. The node is filled completely before the first check, because QYWPLS01 at
// the end gets the whole node.
void* assignment(Reduction& r, uint32_t p) {
  auto* n = r.make<AssignNode>(kNodeAssign);
  if (n == nullptr) return nullptr;
  n->target.set(r.T(1));
  n->source.set(r.T(3));
  n->lineEquals = r.L(2);
  n->columnEquals = r.C(2);
  const bool rounded = p == 23 || p == 25;
  // The rounding forms 23 and 25 hold "(" at entry 4 and the rounding word at 5, which moves the
  // semicolon from entry 4 to 6.
  uint32_t semi = rounded ? 6 : 4;
  if (rounded) {
    n->lineParen = r.L(4);
    n->columnParen = r.C(4);
    n->lineRounding = r.L(5);
    n->columnRounding = r.C(5);
  }
  n->lineSemicolon = r.L(semi);
  n->columnSemicolon = r.C(semi);
  // Marks the nodes of productions 20, 21 and 22; those of 23 to 27 get 0.
  n->flags = p <= 22 ? 0x80 : 0;
  if (!r.checks()) return n;
  ParserControl* c = r.control;
  switch (p) {
    case 20:
      // CHECK expands to r.rc, so it works just where a Reduction named r is in scope.
      CHECK(QYWPLTCK(c, r.T(1), 24));
      break;
    case 21:
      // Target context 24 and source context 23 are the pair that moveStatement uses as well.
      CHECK(QYWPLTCK(c, r.T(1), 24));
      CHECK(QYWPLTCK(c, r.T(3), 23));
      break;
    case 27: {
      const auto* inv = static_cast<const InvocationNode*>(r.T(3));
      // The name stays null when the source is no invocation, and it is handed on in that state.
      const void* name = kindOf(inv) == kNodeInvocation ? inv->name.get() : nullptr;
      if (r.callerKind2()) {
        SourcePosition at = QYWPLDIF(c, name);
        // For a kind 2 caller this message replaces all the other checks: the return also skips
        // QYWPLS01.
        r.rc = fileNoInsert(c, 2021, at.line, at.column);
        return n;
      }
      CHECK(QYWPLTCK(c, r.T(1), 4));
      CHECK(QYWPLTCK(c, name, 15));
      break;
    }
    default:
      CHECK(QYWPLTCK(c, r.T(1), 4));
      break;
  }
  CHECK(QYWPLS01(c, n));
  return n;
}

void* moveStatement(Reduction& r, uint32_t p) {
  ParserControl* c = r.control;
  const bool withTo = p == 89;
  auto* n = r.make<MoveNode>(kNodeMove);
  if (n == nullptr) return nullptr;
  // Without TO everything behind the source moves one entry to the left: target 3 and semicolon 4
  // instead of 4 and 5.
  uint32_t target = withTo ? 4 : 3, semi = withTo ? 5 : 4;
  n->source.set(r.T(2));
  n->target.set(r.T(target));
  n->lineMove = r.L(1);
  n->columnMove = r.C(1);
  if (withTo) {
    n->lineTo = r.L(3);
    n->columnTo = r.C(3);
  }
  n->lineSemicolon = r.L(semi);
  n->columnSemicolon = r.C(semi);
  if (!r.checks()) return n;
  // Both names are checked before the position checks. As the first non-zero code wins, changing
  // this order changes which error is reported.
  CHECK(QYWPLTCK(c, r.T(2), 23));
  CHECK(QYWPLTCK(c, r.T(target), 24));
  CHECK(QYWPLS19(c, r.tok(1), r.T(2)));
  // With TO, the source is checked together with the position of the word behind it; without TO
  // there is no such word, so both operands are passed. The do-while in CHECK is what allows it
  // unbraced before else.
  if (withTo)
    CHECK(QYWPLS08(c, r.T(2), r.L(3), r.C(3)));
  else
    CHECK(QYWPLS09(c, r.T(2), r.T(3)));
  return n;
}

void* moveaStatement(Reduction& r, uint32_t p) {
  ParserControl* c = r.control;
  // TO and FOR are independent: 91 has both, 92 just FOR, 93 just TO and 94 neither.
  const bool withTo = p == 91 || p == 93;
  const bool withFor = p == 91 || p == 92;
  uint32_t target = withTo ? 4 : 3;
  // Production 91 gives target 4, FOR 5, count 6 and semicolon 7; production 94 gives target 3 and
  // semicolon 4. In the forms without FOR, forAt and count point at or past the semicolon and must
  // not be used.
  uint32_t forAt = target + 1, count = target + 2, semi = withFor ? target + 3 : target + 1;
  auto* n = r.make<MoveaNode>(kNodeMovea);
  if (n == nullptr) return nullptr;
  n->source.set(r.T(2));
  n->target.set(r.T(target));
  n->lineMovea = r.L(1);
  n->columnMovea = r.C(1);
  if (withTo) {
    n->lineTo = r.L(3);
    n->columnTo = r.C(3);
  }
  if (withFor) {
    n->count.set(r.T(count));
    n->lineFor = r.L(forAt);
    n->columnFor = r.C(forAt);
  }
  n->lineSemicolon = r.L(semi);
  n->columnSemicolon = r.C(semi);
  if (!r.checks()) return n;
  CHECK(QYWPLTCK(c, r.T(2), 25));
  CHECK(QYWPLTCK(c, r.T(target), 40));
  if (withFor) {
    CHECK(QYWPLTCK(c, r.T(count), 26));
    // The count is passed with the bounds 1 and 65535, after its name check has given 0.
    CHECK(QYWPLS21(c, r.T(count), 1, 65535));
  }
  CHECK(QYWPLS19(c, r.tok(1), r.T(2)));
  if (withTo)
    CHECK(QYWPLS08(c, r.T(2), r.L(3), r.C(3)));
  else
    CHECK(QYWPLS09(c, r.T(2), r.T(3)));
  if (withFor) CHECK(QYWPLS08(c, r.T(target), r.L(forAt), r.C(forAt)));
  return n;
}

void* setStatement(Reduction& r, uint32_t p) {
  ParserControl* c = r.control;
  auto* n = r.make<SetNode>(kNodeSet);
  if (n == nullptr) return nullptr;
  n->target.set(r.T(2));
  n->lineSet = r.L(1);
  n->columnSet = r.C(1);
  n->lineSemicolon = r.L(4);
  n->columnSemicolon = r.C(4);
  if (p == 97) {
    // Production 97 keeps its word as a new TOKEN node made from the token record of entry 3; the
    // other forms take the tree already on the stack.
    TokenNode* word = r.token(r.tok(3), kTokenCodeWord);
    if (word == nullptr) return nullptr;
    n->value.set(word);
  } else {
    n->value.set(r.T(3));
  }
  if (!r.checks()) return n;
  switch (p) {
    case 97:
      // A subscripted target is refused for this production before its name is looked at, with the
      // message placed at the word, entry 3.
      if (kindOf(r.T(2)) == kNodeSubscript) {
        r.rc = fileColumn(c, 2006, r.L(3), r.C(3));
        return n;
      }
      CHECK(QYWPLTCK(c, r.T(2), 46));
      break;
    case 98:
      CHECK(QYWPLTCK(c, r.T(2), 45));
      break;
    case 99:
      CHECK(QYWPLTCK(c, r.T(2), 48));
      break;
    case 100:
      CHECK(QYWPLTCK(c, r.T(2), 47));
      break;
    // Production 101, the one form here that also checks the position behind the target and the
    // value itself.
    default:
      CHECK(QYWPLTCK(c, r.T(2), 29));
      CHECK(QYWPLS08(c, r.T(2), r.L(3), r.C(3)));
      CHECK(QYWPLS12(c, r.T(3)));
      break;
  }
  return n;
}

void* testStatement(Reduction& r, uint32_t p) {
  ParserControl* c = r.control;
  auto* n = r.make<TestNode>(kNodeTest);
  if (n == nullptr) return nullptr;
  n->item.set(r.T(2));
  n->word.set(r.T(3));
  n->processes.set(r.T(4));
  n->lineTest = r.L(1);
  n->columnTest = r.C(1);
  n->lineSemicolon = r.L(5);
  n->columnSemicolon = r.C(5);
  if (!r.checks()) return n;
  // Indexed by p - 145, so production 147 gives 32, and 148 and 149 share 33. Productions 152 and
  // 153 have no entry, which is why the use below is limited to p <= 151.
  static const uint8_t kSubjectContext[] = {30, 31, 32, 33, 33, 49, 50};  // productions 145 to 151
  // A subscripted subject ends production 150 here, before the process names and the node as a
  // whole are checked.
  if (p == 150 && kindOf(r.T(2)) == kNodeSubscript) {
    r.rc = fileColumn(c, 2006, r.L(3), r.C(3));
    return n;
  }
  if (p <= 151) CHECK(QYWPLTCK(c, r.T(2), kSubjectContext[p - 145]));
  // Production 147 has its entry 3 checked against the bounds -99999 and 99999.
  if (p == 147) CHECK(QYWPLS21(c, r.T(3), -99999, 99999));
  CHECK(r.trueFalseChecks(r.T(4)));
  CHECK(QYWPLS10(c, n));
  return n;
}

void* callStatement(Reduction& r, uint32_t p) {
  ParserControl* c = r.control;
  auto* n = r.make<CallNode>(kNodeCall);
  if (n == nullptr) return nullptr;
  const bool options = p == 56;
  n->program.set(r.T(2));
  n->arguments.set(r.T(3));
  n->lineCall = r.L(1);
  n->columnCall = r.C(1);
  if (options) {
    n->options.set(r.T(5));
    n->lineParen = r.L(4);
    n->columnParen = r.C(4);
  }
  // The options form has "(" at entry 4 and the options at 5, so its semicolon is entry 6.
  uint32_t semi = options ? 6 : 4;
  n->lineSemicolon = r.L(semi);
  n->columnSemicolon = r.C(semi);
  if (!r.checks()) return n;
  CHECK(QYWPLTCK(c, r.T(2), 6));
  CHECK(QYWPLS15(c, r.T(2), r.T(3)));
  // The message does not end the action by itself: with options, QYWPLS07 still runs if filing
  // gave 0. Without options there is nothing left to check.
  if (r.callerKind2()) {
    CHECK(fileNoInsert(c, 2021, r.L(1), r.C(1)));
    if (!options) return n;
  }
  if (options) CHECK(QYWPLS07(c, r.T(2), r.T(3), r.L(4), r.C(4)));
  return n;
}

void* dxfrStatement(Reduction& r, uint32_t p) {
  ParserControl* c = r.control;
  auto* n = r.make<DxfrNode>(kNodeDxfr);
  if (n == nullptr) return nullptr;
  const bool nontvl = p == 77;
  n->target.set(r.T(2));
  n->record.set(r.T(3));
  n->lineDxfr = r.L(1);
  n->columnDxfr = r.C(1);
  if (nontvl) {
    n->lineParen = r.L(4);
    n->columnParen = r.C(4);
    n->lineNontvl = r.L(5);
    n->columnNontvl = r.C(5);
  }
  // Production 77 has "(" and the NONTVL word at entries 4 and 5, ahead of the semicolon at 6.
  uint32_t semi = nontvl ? 6 : 4;
  n->lineSemicolon = r.L(semi);
  n->columnSemicolon = r.C(semi);
  if (!r.checks()) return n;
  CHECK(QYWPLTCK(c, r.T(2), 8));
  CHECK(QYWPLTCK(c, r.T(3), 37));
  if (nontvl) CHECK(QYWPLS07(c, r.T(2), r.T(3), r.L(4), r.C(4)));
  return n;
}

void* findStatement(Reduction& r, uint32_t p) {
  ParserControl* c = r.control;
  auto* n = r.make<FindNode>(kNodeFind);
  if (n == nullptr) return nullptr;
  const bool dotted = p == 79;
  // The dot and the second name push the process names from entry 4 to 6. The semicolon follows
  // them directly, at entry 5 or 7.
  uint32_t tf = dotted ? 6 : 4;
  n->value.set(r.T(2));
  n->name.set(r.T(3));
  if (dotted) {
    n->qualified.set(r.T(5));
    n->lineDot = r.L(4);
    n->columnDot = r.C(4);
  }
  n->processes.set(r.T(tf));
  n->lineFind = r.L(1);
  n->columnFind = r.C(1);
  n->lineSemicolon = r.L(tf + 1);
  n->columnSemicolon = r.C(tf + 1);
  if (!r.checks()) return n;
  CHECK(QYWPLTCK(c, r.T(2), 9));
  CHECK(QYWPLTCK(c, r.T(3), 38));
  if (dotted) CHECK(QYWPLTCK(c, r.T(5), 39));
  CHECK(r.trueFalseChecks(r.T(tf)));
  CHECK(QYWPLS19(c, r.tok(1), r.T(2)));
  CHECK(QYWPLS08(c, r.T(2), r.L(3), r.C(3)));
  if (dotted) CHECK(QYWPLS03(c, r.T(3), r.L(4), r.C(4), r.T(5)));
  const auto* names = static_cast<const TwoOperandNode*>(r.T(tf));
  // With no true name, the node came from production 82 and its position is that of the leading
  // separator. That stands right behind the last file name, entry 5 or 3, so the pair is checked
  // here.
  if (kindOf(names) == kNodeTrueFalse && !names->left)
    CHECK(QYWPLS08(c, r.T(dotted ? 5 : 3), names->line, names->column));
  return n;
}

void* retrStatement(Reduction& r, uint32_t p) {
  ParserControl* c = r.control;
  auto* n = r.make<RetrNode>(kNodeRetr);
  if (n == nullptr) return nullptr;
  const bool dotted = p == 95;
  // The dotted form gives target 6, optional 7 and semicolon 8; the other gives 4, 5 and 6. The
  // optional operand has a stack entry even when its tree is null, so the semicolon does not move.
  uint32_t target = dotted ? 6 : 4, optional = target + 1, semi = target + 2;
  n->trees[0].set(r.T(2));
  n->trees[1].set(r.T(3));
  if (dotted) {
    n->trees[2].set(r.T(5));
    n->trees[3].set(r.T(6));
    n->trees[4].set(r.T(7));
    n->lineDot = r.L(4);
    n->columnDot = r.C(4);
  } else {
    // The one-name form keeps each tree in its role's slot (no name after ".").
    n->trees[3].set(r.T(4));
    n->trees[4].set(r.T(5));
  }
  n->lineRetr = r.L(1);
  n->columnRetr = r.C(1);
  n->lineSemicolon = r.L(semi);
  n->columnSemicolon = r.C(semi);
  if (!r.checks()) return n;
  CHECK(QYWPLTCK(c, r.T(2), 27));
  CHECK(QYWPLTCK(c, r.T(3), 42));
  if (dotted) CHECK(QYWPLTCK(c, r.T(5), 43));
  CHECK(QYWPLTCK(c, r.T(target), 28));
  // Called for an absent operand too, with a null tree. The null test comes later, at the check
  // that needs the operand's position.
  CHECK(QYWPLTCK(c, r.T(optional), 44));
  CHECK(QYWPLS19(c, r.tok(1), r.T(2)));
  CHECK(QYWPLS08(c, r.T(2), r.L(3), r.C(3)));
  if (dotted) CHECK(QYWPLS03(c, r.T(3), r.L(4), r.C(4), r.T(5)));
  if (r.T(optional) != nullptr) CHECK(QYWPLS08(c, r.T(target), r.L(optional), r.C(optional)));
  return n;
}

void* xferStatement(Reduction& r, uint32_t p) {
  ParserControl* c = r.control;
  auto* n = r.make<XferNode>(kNodeXfer);
  if (n == nullptr) return nullptr;
  n->first.set(r.T(2));
  n->lineXfer = r.L(1);
  n->columnXfer = r.C(1);
  // Where the second name, the comma, the third name and "(" stand (0: absent).
  struct Shape {
    uint8_t second, comma, third, paren;
  };
  static const Shape kShapes[] = {
      {3, 4, 5, 6},  // 159
      {3, 0, 0, 4},  // 160
      {0, 3, 4, 5},  // 161
      {0, 0, 0, 3},  // 162
      {3, 4, 5, 0},  // 163
      {3, 0, 0, 0},  // 164
      {0, 3, 4, 0},  // 165
      {0, 3, 4, 0},  // 166
      {0, 0, 0, 0},  // 167
  };
  // Rows are found by p - 159, so they must stay in production order, one for each number up to
  // 167.
  const Shape& s = kShapes[p - 159];
  if (s.second) n->second.set(r.T(s.second));
  if (s.third) n->third.set(r.T(s.third));
  if (s.comma) {
    n->lineComma = r.L(s.comma);
    n->columnComma = r.C(s.comma);
  }
  // The semicolon follows the last part present: 159 has "(" at 6 and gives 8, 163 has its third
  // name at 5 and gives 6, 164 gives 4, and 167, with nothing optional, gives 3.
  uint32_t semi = s.paren ? s.paren + 2u : (s.third ? s.third + 1u : (s.second ? s.second + 1u : 3u));
  if (s.paren) {
    n->lineParen = r.L(s.paren);
    n->columnParen = r.C(s.paren);
    n->lineNontvl = r.L(s.paren + 1);
    n->columnNontvl = r.C(s.paren + 1);
  }
  n->lineSemicolon = r.L(semi);
  n->columnSemicolon = r.C(semi);
  if (!r.checks()) return n;
  if (p == 166) {
    const TokenRecord* literal = tokenOf(r.T(2));
    const char* text = literal != nullptr ? literal->text.get() : nullptr;
    // Production 166 accepts a literal whose text starts with quote, blank, quote. The length is
    // tested first so that memcmp does not read past a shorter text.
    if (text == nullptr || literal->length < 3 || std::memcmp(text, "' '", 3) != 0)
      CHECK(fileColumn(c, 2006, r.L(2), r.C(2)));
  } else {
    CHECK(QYWPLTCK(c, r.T(2), 36));
  }
  if (s.second) CHECK(QYWPLTCK(c, r.T(s.second), 51));
  if (s.third) CHECK(QYWPLTCK(c, r.T(s.third), 51));
  if (s.paren) {
    // The name right before "(": entry 5 for 159, 3 for 160, 4 for 161 and 2 for 162.
    uint32_t last = s.third ? s.third : (s.second ? s.second : 2);
    CHECK(QYWPLS07(c, r.T(last), nullptr, r.L(s.paren), r.C(s.paren)));
  }
  // The comma directly follows the first name just when the second is left out, as in 161, 165 and
  // 166.
  if (s.comma && !s.second) CHECK(QYWPLS08(c, r.T(2), r.L(s.comma), r.C(s.comma)));
  return n;
}

void* condition(Reduction& r, uint32_t p) {
  ParserControl* c = r.control;
  auto* n = r.make<ConditionNode>(kNodeCondition);
  if (n == nullptr) return nullptr;
  n->op.set(r.T(2));
  n->left.set(r.T(1));
  n->right.set(r.T(3));
  // Productions 207 and 209 build the node but run no check, not even QYWPLS04. This return also
  // keeps them away from the context table, which has no entry for them.
  if (!r.checks() || p == 207 || p == 209) return n;
  // Indexed by p - 200; 201 and 202 share 17. Production 208 uses 22 for both sides and must not
  // reach this table.
  static const uint8_t kContext[] = {16, 17, 17, 18, 19, 20, 21};  // productions 200 to 206
  if (p == 205 && kindOf(r.T(1)) == kNodeSubscript) {
    r.rc = fileColumn(c, 2006, r.L(3), r.C(3));
    return n;
  }
  if (p == 208) {
    CHECK(QYWPLTCK(c, r.T(1), 22));
    CHECK(QYWPLTCK(c, r.T(3), 22));
  } else {
    CHECK(QYWPLTCK(c, r.T(1), kContext[p - 200]));
  }
  CHECK(QYWPLS04(c, n));
  return n;
}

void* invocation(Reduction& r, uint32_t p) {
  ParserControl* c = r.control;
  auto* n = r.make<InvocationNode>(kNodeInvocation);
  if (n == nullptr) return nullptr;
  n->name.set(r.T(1));
  n->arguments.set(r.T(3));
  n->lineOpen = r.L(2);
  n->columnOpen = r.C(2);
  n->lineClose = r.L(4);
  n->columnClose = r.C(4);
  // The default has to be in place before markCallForm and QYWPLS22, which both get the address of
  // this field.
  n->special = '0';
  markCallForm(r.T(1), &n->special);
  // Set even while the checks are off. Null arguments set the bit for a return without a value,
  // any other tree the bit for one with a value.
  if (p == 171) c->flags |= r.T(3) == nullptr ? kReturnWithoutValue : kReturnWithValue;
  if (r.checks()) CHECK(QYWPLS22(c, r.T(1), r.T(3), &n->special));
  return n;
}

// Production 84: an invocation used as a statement.
void* functionStatement(Reduction& r) {
  ParserControl* c = r.control;
  auto* inv = static_cast<InvocationNode*>(r.T(1));
  // Adds the semicolon to the node already built for the invocation instead of making a new one. A
  // tree of another kind passes through untouched.
  if (kindOf(inv) != kNodeInvocation) return inv;
  inv->lineSemicolon = r.L(2);
  inv->columnSemicolon = r.C(2);
  const void* name = inv->name.get();
  const TokenRecord* t = tokenOf(name);
  const bool hasArguments = static_cast<bool>(inv->arguments);
  // Stands before the test of checks(), so the flag is recorded with the checks off as well.
  if (!r.callerKind2() && !hasArguments && t != nullptr && tokenTextIs(*t, "QYWRTN")) c->flags |= kReturnWithoutValue;
  if (!r.checks()) return inv;
  if (r.callerKind2()) {
    static const char* const kRefused[] = {"QYWRTN", "QYWFLO", "QYWCOMIT", "QYWROLLB", "QYWSCRPT"};
    for (const char* word : kRefused)
      if (isSpecialWord(name, word)) {
        CHECK(fileNoInsert(c, 2021, t->line, t->column));
        // One match is enough, so the loop files at most one message.
        break;
      }
    // The two names left out here were already handled by the loop above. For other names with
    // arguments the message goes to the position that QYWPLDIF gives.
    if (hasArguments && !isSpecialWord(name, "QYWRTN") && !isSpecialWord(name, "QYWSCRPT")) {
      SourcePosition at = QYWPLDIF(c, name);
      CHECK(fileNoInsert(c, 2021, at.line, at.column));
    }
  }
  CHECK(QYWPLTCK(c, name, 14));
  return inv;
}

// Production 85: QYWCLOS, QYWFLO or QYWRTN alone.
void* specialStatement(Reduction& r) {
  ParserControl* c = r.control;
  auto* n = r.make<InvocationNode>(kNodeInvocation);
  if (n == nullptr) return nullptr;
  const void* word = r.T(1);
  // The bare word becomes the name of an invocation node. No arguments or parenthesis positions
  // are written, as this form has none.
  n->name.set(word);
  n->lineSemicolon = r.L(2);
  n->columnSemicolon = r.C(2);
  n->special = '0';
  const TokenRecord* t = tokenOf(word);
  // Unlike production 84, this does not look at callerKind before setting the flag.
  if (t != nullptr && tokenTextIs(*t, "QYWRTN")) c->flags |= kReturnWithoutValue;
  if (!r.checks()) return n;
  if (r.callerKind2() && (isSpecialWord(word, "QYWRTN") || isSpecialWord(word, "QYWFLO")))
    CHECK(fileNoInsert(c, 2021, t->line, t->column));
  CHECK(QYWPLTCK(c, word, 14));
  return n;
}

// The kind of an operator production's node.
uint32_t operatorKind(uint32_t p) {
  // The two groups, 37 to 41 and 46 to 51, map to the same kinds, so a node does not show which
  // one built it. Callers must pass an operator production, since any other number would come out
  // as kNodeBinaryAnd.
  switch (p) {
    case 37: case 46: return kNodeBinaryAdd;
    case 38: case 47: return kNodeBinaryMinus;
    case 39: case 49: return kNodeBinaryMul;
    case 40: case 50: return kNodeBinaryDiv;
    case 41: case 51: return kNodeBinaryRem;
    case 195: return kNodeBinaryOr;
    default: return kNodeBinaryAnd;  // 197
  }
}

// For each production whose action is a TOKEN node of its one symbol, the node's
// code; 0 for the others.
struct TokenProductionCodes {
  // One element more than the last number, so that production 487 is itself a valid index.
  uint16_t code[kLastProduction + 1] = {};
  // Numbers not listed keep 0, which readers take as "not a token production". A number that is
  // listed never reaches act through QYWPLRD1, so a production with its own case must stay out of
  // these lists.
  constexpr TokenProductionCodes() {
    for (uint32_t p : {155, 175, 182, 183, 189, 190}) code[p] = kTokenCodeInteger;
    for (uint32_t p : {184, 191}) code[p] = kTokenCodeDecimal;
    for (uint32_t p : {185, 187, 192}) code[p] = kTokenCodeString;
    for (uint32_t p : {188, 193}) code[p] = kTokenCodeDbcsString;
    for (uint32_t p = 305; p <= 434; ++p) code[p] = kTokenCodeName;
    for (uint32_t p = 214; p <= 229; ++p) code[p] = kTokenCodeWord;
    for (uint32_t p = 234; p <= 299; ++p) code[p] = kTokenCodeWord;
    for (uint32_t p = 435; p <= 477; ++p) code[p] = kTokenCodeWord;
  }
};
constexpr TokenProductionCodes kTokenProductionCodes;

// The action of production p; returns the result tree (or null) and sets r.rc.
void* act(Reduction& r, uint32_t p) {
  ParserControl* c = r.control;
  switch (p) {
    case 2: case 10: {
      // The finished statement is looked at once more: for an assignment or a move, QYWPLS20 gets
      // target and source in that order. No new tree is made.
      if (r.checks()) {
        const void* s = r.T(1);
        if (kindOf(s) == kNodeAssign) {
          const auto* a = static_cast<const AssignNode*>(s);
          CHECK(QYWPLS20(c, a->target.get(), a->source.get()));
        } else if (kindOf(s) == kNodeMove) {
          const auto* m = static_cast<const MoveNode*>(s);
          CHECK(QYWPLS20(c, m->target.get(), m->source.get()));
        }
      }
      return nullptr;
    }
    case 17: case 18: {
      auto* n = r.make<SemicolonNode>(kNodeSemicolon);
      if (n != nullptr) {
        n->line = r.L(p == 17 ? 2 : 1);
        n->column = r.C(p == 17 ? 2 : 1);
      }
      return n;
    }
    case 19: {
      auto* n = r.make<ProcessOptionNode>(kNodeProcessOption);
      if (n != nullptr) n->line = r.L(1);
      return n;
    }
    case 28:
      if (r.checks()) CHECK(QYWPLTCK(c, r.T(1), 5));
      return nullptr;
    // Signs in three settings: 32 and 33 check the operand's name in context 5, 178 and 179 pass
    // the sign and the operand to QYWPLS17, and 34 and 35 run no check.
    case 32: case 33: case 34: case 35: case 178: case 179: {
      bool plus = p == 32 || p == 34 || p == 178;
      auto* n = r.unary(plus ? kNodeUnaryPlus : kNodeUnaryMinus, r.T(2), r.L(1), r.C(1));
      if (n == nullptr || !r.checks()) return n;
      if (p <= 33) CHECK(QYWPLTCK(c, r.T(2), 5));
      if (p >= 178) CHECK(QYWPLS17(c, r.tok(1), r.T(2)));
      return n;
    }
    case 37: case 38: case 39: case 40: case 41: case 46: case 47: case 49: case 50: case 51: case 195:
    case 197: {
      auto* n = r.binary(operatorKind(p), r.T(1), r.T(3), r.L(2), r.C(2));
      if (n != nullptr && r.checks()) CHECK(QYWPLS05(c, n));
      return n;
    }
    case 42: case 53: case 199:
      return r.paren(r.T(2), 1);
    case 43: case 44: case 54: case 55: {
      // A sign before parentheses gives two nodes, the parentheses inside and the sign outside.
      // The inner one is built first because the sign node points to it.
      ParenNode* inner = r.paren(r.T(3), 2);
      if (inner == nullptr) return nullptr;
      bool plus = p == 43 || p == 54;
      return r.unary(plus ? kNodeUnaryPlus : kNodeUnaryMinus, inner, r.L(1), r.C(1));
    }
    case 20: case 21: case 22: case 23: case 24: case 25: case 26: case 27:
      return assignment(r, p);
    case 56: case 57:
      return callStatement(r, p);
    case 59: case 61: case 65: case 66: case 67: case 68: case 69: case 70: case 103: case 104: case 108:
    case 109: case 110: case 111: case 112: case 113: case 123:
      return r.link(r.T(1), r.L(2), r.C(2), r.T(3));
    case 71: case 72: case 73: case 74: case 75: case 76: case 114: case 115: case 116: case 117: case 118:
    case 119: {
      // Three items at once: the first link makes a list of entries 1 and 3, the second appends
      // entry 5. The null test stops a failed first list from being taken for an item.
      void* list = r.link(r.T(1), r.L(2), r.C(2), r.T(3));
      return list != nullptr ? r.link(list, r.L(4), r.C(4), r.T(5)) : nullptr;
    }
    case 77: case 78:
      return dxfrStatement(r, p);
    case 79: case 80:
      return findStatement(r, p);
    case 81:
      // No separator was written, so the position is 0, 0. Readers use the position when the left
      // side is null, which is not the case for this form.
      return r.binary(kNodeTrueFalse, r.T(1), nullptr, 0, 0);
    case 82:
      return r.binary(kNodeTrueFalse, nullptr, r.T(2), r.L(1), r.C(1));
    case 83:
      return r.binary(kNodeTrueFalse, r.T(1), r.T(3), r.L(2), r.C(2));
    case 84:
      return functionStatement(r);
    case 85:
      return specialStatement(r);
    case 86: case 158: {
      // Untyped because the two nodes are different structures; the condition check after them is
      // shared.
      void* node;
      if (p == 86) {
        auto* n = r.make<IfNode>(kNodeIf);
        if (n == nullptr) return nullptr;
        n->condition.set(r.T(2));
        n->lineIf = r.L(1);
        n->columnIf = r.C(1);
        n->lineConditionEnd = r.L(3);
        n->columnConditionEnd = r.C(3);
        node = n;
      } else {
        auto* n = r.make<WhileNode>(kNodeWhile);
        if (n == nullptr) return nullptr;
        n->condition.set(r.T(2));
        n->lineWhile = r.L(1);
        n->columnWhile = r.C(1);
        n->lineConditionEnd = r.L(3);
        n->columnConditionEnd = r.C(3);
        node = n;
      }
      if (r.checks()) CHECK(QYWPLS11(c, r.tok(1), r.T(2)));
      return node;
    }
    case 87: case 88:
      return r.unary(p == 87 ? kNodeElse : kNodeEnd, nullptr, r.L(1), r.C(1));
    case 89: case 90:
      return moveStatement(r, p);
    case 91: case 92: case 93: case 94:
      return moveaStatement(r, p);
    case 95: case 96:
      return retrStatement(r, p);
    case 97: case 98: case 99: case 100: case 101:
      return setStatement(r, p);
    case 145: case 146: case 147: case 148: case 149: case 150: case 151: case 152: case 153:
      return testStatement(r, p);
    case 156: case 157: {
      // The number's token record is turned into a node here and serves both as the operand and as
      // the tree that QYWPLS17 checks.
      TokenNode* number = r.token(r.tok(2), kTokenCodeInteger);
      if (number == nullptr) return nullptr;
      auto* n = r.unary(p == 156 ? kNodeUnaryPlus : kNodeUnaryMinus, number, r.L(1), r.C(1));
      if (n != nullptr && r.checks()) CHECK(QYWPLS17(c, r.tok(1), number));
      return n;
    }
    case 159: case 160: case 161: case 162: case 163: case 164: case 165: case 166: case 167:
      return xferStatement(r, p);
    case 169: {
      auto* n = r.make<SubscriptNode>(kNodeSubscript);
      if (n == nullptr) return nullptr;
      n->array.set(r.T(1));
      n->subscript.set(r.T(3));
      n->lineOpen = r.L(2);
      n->columnOpen = r.C(2);
      n->lineClose = r.L(4);
      n->columnClose = r.C(4);
      if (!r.checks()) return n;
      const TokenRecord* array = tokenOf(r.T(1));
      // The array QYWDLPCB may be indexed from 0, all others from 1; the upper bound is 65535 for
      // both.
      int32_t low = array != nullptr && tokenTextIs(*array, "QYWDLPCB") ? 0 : 1;
      CHECK(QYWPLS14(c, n));
      CHECK(QYWPLS21(c, r.T(3), low, 65535));
      CHECK(QYWPLS02(c, n));
      return n;
    }
    case 170: case 171:
      return invocation(r, p);
    case 173: {
      auto* n = r.binary(kNodeDot, r.T(1), r.T(3), r.L(2), r.C(2));
      if (n == nullptr || !r.checks()) return n;
      // The last argument tells which side of the dot is checked, 1 for the left and 2 for the
      // right. Both parts are checked before the position check of the pair.
      CHECK(QYWPLVEZ(c, r.T(1), 1));
      CHECK(QYWPLVEZ(c, r.T(3), 2));
      CHECK(QYWPLS03(c, r.T(1), r.L(2), r.C(2), r.T(3)));
      return n;
    }
    case 200: case 201: case 202: case 203: case 204: case 205: case 206: case 207: case 208: case 209:
      return condition(r, p);
    case 302: case 304:
      return nullptr;
    case 487: {
      void* list = nullptr;
      // The tree comes from QYWPLLST rather than from the right-side entries, and its return code
      // is stored directly.
      r.rc = QYWPLLST(c, &list);
      return list;
    }
    default:
      break;
  }
  // Reached for token productions when act is called through parserCurrentAction, because QYWPLRD1
  // handles them before it calls act.
  if (uint16_t code = parserTokenProductionCode(p); code != 0) return r.token(r.tok(1), code);
  return nullptr;  // a pass production
}

}  // namespace

extern "C" uint32_t QYWPLRD1(ParserControl* control, uint32_t production, uint32_t lhsSymbol) {
  // Refused before the parse stack is used. Production 1 is outside the range too.
  if (production < 2 || production > kLastProduction) return kBadProduction;
  // The lambda does no more than build the tree and report a code; parserReduceWith gets the
  // left-side symbol and the production.
  return parserReduceWith(control, production, lhsSymbol, [&](ParseStackEntry* first, uint32_t, uint32_t* rc) {
    // The most frequent action, without the dispatch over all of them.
    if (uint16_t code = parserTokenProductionCode(production); code != 0)
      return static_cast<void*>(parserTokenNode(control, first->token, code, rc));
    Reduction r{control, first};
    void* tree = act(r, production);
    *rc = r.rc;
    return tree;
  });
}

// Numbers above the last production give 0 instead of reading past the table.
uint16_t parserTokenProductionCode(uint32_t production) {
  return production <= kLastProduction ? kTokenProductionCodes.code[production] : 0;
}

void* parserCurrentAction(ParserControl* control, uint32_t production, uint32_t length, uint32_t* rc) {
  // The right side is the top length entries: with parseTop 10 and length 3 it starts at index 7,
  // and entry(3) is index 9. The caller must pass the true length, as it is not compared with
  // parseTop.
  Reduction r{control, control->parseStack + (control->parseTop - length)};
  // Runs the action alone: parseTop is not changed here, and the production number is not
  // range-checked as it is in QYWPLRD1.
  void* tree = act(r, production);
  *rc = r.rc;
  return tree;
}
