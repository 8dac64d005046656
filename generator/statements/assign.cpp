// Analysis of assignments and MOVE statements: how the two names of a move are
// looked up, the usage flags and temporaries a store needs, the arithmetic
// temporaries, and the statements built for a function-invocation source.
#include <cstring>

#include "appl.h"
#include "containers.h"
#include "environment.h"
#include "expr.h"
#include "items.h"
#include "parts.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"
#include "tvlbase.h"

namespace {

// The bits of 0x440 occur in the qualifier mask but in none of the four item, source, target and
// arithmetic masks below. A name looked up with one of those four is therefore not found as a
// record or map.
constexpr uint32_t kMaskContainer = 0x440;        // record or map
constexpr uint32_t kMaskQualifier = 0x20440;      // table, record or map
constexpr uint32_t kMaskItemLike = 0x1CE980;      // item-like kinds without special items
// The next three masks are the item-like kinds plus some low bits: the source default adds 0x3D,
// the target 0x01 and arithmetic 0x05. A source may thus be of more kinds than a target.
constexpr uint32_t kMaskSourceDefault = 0x1CE9BD;
constexpr uint32_t kMaskTarget = 0x1CE981;
constexpr uint32_t kMaskArithmetic = 0x1CE985;
constexpr uint32_t kKindTableItem = 0x40000;
// A subset of kMaskItemLike that includes table items.
constexpr uint32_t kKindsSpZeroCopy = 0x14E800;

// Both callers that end in this call without a return value rely on it not returning. The site
// number tells the failing place apart, so a new call should take a number not yet used in this
// module.
[[noreturn]] void fail(int site, const char* text) { statementError(modYRBPSASN, site, text); }

// An unchecked cast that also drops const. The caller must have tested the node's kind first,
// because nothing here notices a wrong type.
template <class T>
T* as(const Node* n) {
  return reinterpret_cast<T*>(const_cast<Node*>(n));
}
Node* at(const NodeLink& link) { return static_cast<Node*>(link.get()); }
// No symbol gives 0, which fails every mask test, so callers can test an unresolved operand
// without a null check.
uint32_t kindOf(const Tvl_Symbol* s) { return s ? static_cast<uint32_t>(s->symbolType()) : 0; }
bool isNumericType(uint8_t t) {
  return t == dt_BIN || t == dt_NUM || t == dt_NUMC || t == dt_PACK || t == dt_PACF;
}
// Keeps a negative count from wrapping round: -2 becomes 0 and not 4294967294.
uint32_t digits(int32_t n) { return n > 0 ? static_cast<uint32_t>(n) : 0; }

// Works by range, so the literal forms must stay next to each other in the enumeration, from
// formString to formSigned.
bool isLiteralForm(uint8_t form) { return form >= Stmt_SimpleOperand::formString && form <= Stmt_SimpleOperand::formSigned; }

// The token node an assignment's target starts with (its first line).
int32_t startingLine(const Node* target) {
  // The constructor calls this while initialising its base class, before any member exists, so it
  // must work from the parsed tree alone.
  auto tokenLine = [](const Node* n) { return static_cast<int32_t>(as<TokenNode>(n)->token.line); };
  const uint32_t kind = target ? target->kind : 0;
  if (kind == kNodeToken) return tokenLine(target);
  if (kind == kNodeDot) {
    const Node* left = at(as<TwoOperandNode>(target)->left);
    if (!left || left->kind != kNodeToken) fail(1, "Left tree of DOT_OP isn't a TOKEN_TREE!");
    return tokenLine(left);
  }
  if (kind == kNodeSubscript) {
    const Node* part = at(as<SubscriptNode>(target)->array);
    if (part && part->kind == kNodeToken) return tokenLine(part);
    // In A.B[I] the dot lies below the subscript, so the line is that of A, two levels down.
    if (part && part->kind == kNodeDot) {
      const Node* left = at(as<TwoOperandNode>(part)->left);
      if (!left || left->kind != kNodeToken) fail(2, "Left tree of DOT_OP isn't a TOKEN_TREE!");
      return tokenLine(left);
    }
    fail(3, "Invalid tree in Tvl_AssignmentStatement::getStartingLineNumber");
  }
  fail(4, "Invalid tree in Stmt_SimpleOperand::reader");
}

// A copy of a target node (token, DOT_OP or SUBSCRIPT) with copied texts.
Node* copyTarget(const Node* n, uint32_t depth) {
  // A valid target is shallow: A.B[I] reaches its tokens at depth 2. The limit also ends a tree
  // that loops. A part below it is left out of the copy, and freeCopy uses the same limit so that
  // it reaches every node made here.
  if (n == nullptr || depth > 4) return nullptr;
  switch (n->kind) {
    case kNodeToken: {
      Node* copy = newTokenTree(tokenText(n).c_str());
      const auto* from = as<TokenNode>(n);
      auto* to = as<TokenNode>(copy);
      // The new token's own text and length are set aside while the rest of the token is copied.
      // Otherwise both nodes would point at one text, and freeCopy would release the text of the
      // parsed tree.
      const auto text = to->token.text;
      const auto length = to->token.length;
      to->token = from->token;
      to->token.text = text;
      to->token.length = length;
      return copy;
    }
    case kNodeDot: {
      auto* d = static_cast<TwoOperandNode*>(partmem::allocate(sizeof(TwoOperandNode)));
      // The nodes come as raw storage without a constructor, so fields not set below have to be
      // cleared here.
      std::memset(d, 0, sizeof *d);
      d->kind = kNodeDot;
      d->left.set(copyTarget(at(as<TwoOperandNode>(n)->left), depth + 1));
      d->right.set(copyTarget(at(as<TwoOperandNode>(n)->right), depth + 1));
      return reinterpret_cast<Node*>(d);
    }
    case kNodeSubscript: {
      auto* s = static_cast<SubscriptNode*>(partmem::allocate(sizeof(SubscriptNode)));
      std::memset(s, 0, sizeof *s);
      s->kind = kNodeSubscript;
      s->array.set(copyTarget(at(as<SubscriptNode>(n)->array), depth + 1));
      s->subscript.set(copyTarget(at(as<SubscriptNode>(n)->subscript), depth + 1));
      return reinterpret_cast<Node*>(s);
    }
    default:
      return nullptr;
  }
}

// An argument list (kind 15) of the cells of `args` (a list or one argument)
// followed by `last`; no arguments give `last` itself.
Node* withLastArgument(Node* args, Node* last) {
  // Without arguments the result is `last` itself and not a list; freeArgumentList tells the two
  // apart by kind.
  if (args == nullptr) return last;
  // A new list is built because adding a cell to the parsed one would change the user's tree. For
  // F(A, B) assigned to X it holds A, B, X: new cells, but the same A and B nodes.
  auto* list = static_cast<LinkedListHeader*>(partmem::allocate(sizeof(LinkedListHeader)));
  std::memset(list, 0, sizeof *list);
  list->kind = kNodeLinkedList;
  // Adds at the end in constant time; the first cell becomes both first and last.
  auto append = [list](Node* item) {
    auto* cell = static_cast<LinkedListCell*>(partmem::allocate(sizeof(LinkedListCell)));
    std::memset(cell, 0, sizeof *cell);
    cell->item.set(item);
    if (LinkedListCell* end = list->last.get()) end->next.set(cell);
    else list->first.set(cell);
    list->last.set(cell);
  };
  if (args->kind == kNodeLinkedList) {
    uint32_t count = 0;
    for (auto* c = reinterpret_cast<const LinkedListHeader*>(args)->first.get(); c; c = c->next.get()) {
      // The count bounds the walk, so a list whose links run in a circle is reported instead of
      // being copied without end.
      if (++count > kMaxTreeDepth) loopingTree();
      append(static_cast<Node*>(c->item.get()));
    }
  } else {
    append(args);
  }
  append(last);
  return reinterpret_cast<Node*>(list);
}

// Frees the list withLastArgument built (not the items).
void freeArgumentList(Node* list) {
  // A lone argument is no list and is left alone. It is the target copy, which the destructor
  // frees by itself.
  if (list == nullptr || list->kind != kNodeLinkedList) return;
  auto* header = reinterpret_cast<LinkedListHeader*>(list);
  for (LinkedListCell* c = header->first.get(); c;) {
    // The link must be read before the cell that holds it is released.
    LinkedListCell* next = c->next.get();
    partmem::release(c);
    c = next;
  }
  partmem::release(list);
}

// Frees what copyTarget built.
void freeCopy(Node* n, uint32_t depth) {
  if (n == nullptr || depth > 4) return;
  if (n->kind == kNodeDot) {
    freeCopy(at(as<TwoOperandNode>(n)->left), depth + 1);
    freeCopy(at(as<TwoOperandNode>(n)->right), depth + 1);
  } else if (n->kind == kNodeSubscript) {
    freeCopy(at(as<SubscriptNode>(n)->array), depth + 1);
    freeCopy(at(as<SubscriptNode>(n)->subscript), depth + 1);
  } else if (n->kind == kNodeToken) {
    // The text belongs to the copy, as copyTarget kept it apart from the original's, and has to go
    // before its node does.
    if (void* text = as<TokenNode>(n)->token.text.get()) partmem::release(text);
  }
  partmem::release(n);
}

// The analysed operand reached through PAREN and unary plus only; with
// `negated`, unary minus is passed through as well.
const AnalysedOperandNode* simpleOperand(const Node* n, bool negated, bool& sawMinus) {
  // A tree that is too deep gives null here instead of an error. sawMinus is set but not cleared,
  // so the caller must start it at false.
  for (uint32_t depth = 0; n && depth <= kMaxTreeDepth; ++depth) {
    switch (n->kind) {
      case kNodeAnalysedOperand:
        return as<AnalysedOperandNode>(n);
      case kNodeParen:
        n = at(as<ParenNode>(n)->inner);
        break;
      case kNodeUnaryPlus:
        n = at(as<ShortUnaryNode>(n)->operand);
        break;
      case kNodeUnaryMinus:
        if (!negated) return nullptr;
        sawMinus = true;
        n = at(as<ShortUnaryNode>(n)->operand);
        break;
      default:
        return nullptr;
    }
  }
  return nullptr;
}

// Unary minus is refused: -A is not simple, because the negated value needs a temporary, while (A)
// and +A are.
bool isSimple(const Node* n) {
  bool minus = false;
  return simpleOperand(n, false, minus) != nullptr;
}

// Counts the temporaries an expression needs, carrying the running total through the recursion. A
// simple right side costs one; a simple left side costs one under plus and minus but nothing under
// times and divide. So A * B gives 1, A + B gives 2, and A + B * C gives 1 for A and 1 for C, 2 in
// all.
int32_t analyzeArithExpr(const Node* node, int32_t count, uint32_t depth) {
  if (depth > kMaxTreeDepth) loopingTree();
  const uint32_t kind = node ? node->kind : 0;
  switch (kind) {
    case kNodeBinaryAdd:
    case kNodeBinaryMinus:
    case kNodeBinaryMul:
    case kNodeBinaryDiv: {
      const Node* left = at(as<TwoOperandNode>(node)->left);
      const Node* right = at(as<TwoOperandNode>(node)->right);
      const bool additive = kind == kNodeBinaryAdd || kind == kNodeBinaryMinus;
      if (!isSimple(left)) count = analyzeArithExpr(left, count, depth + 1);
      else if (additive) ++count;
      if (!isSimple(right)) count = analyzeArithExpr(right, count, depth + 1);
      else ++count;
      return count;
    }
    case kNodeParen:
      return analyzeArithExpr(at(as<ParenNode>(node)->inner), count, depth + 1);
    // Negating a simple operand takes one temporary. Over an expression the sign adds none of its
    // own: -(A + B) gives 2, the same as A + B.
    case kNodeUnaryMinus: {
      const Node* operand = at(as<ShortUnaryNode>(node)->operand);
      return isSimple(operand) ? count + 1 : analyzeArithExpr(operand, count, depth + 1);
    }
    case kNodeUnaryPlus: {
      const Node* operand = at(as<ShortUnaryNode>(node)->operand);
      return isSimple(operand) ? count : analyzeArithExpr(operand, count, depth + 1);
    }
    case kNodeAnalysedOperand:
      return count;
    // A missing operand has kind 0 and ends here, as does a REM below another operator. A REM at
    // the top does not come this far, because analyzeRemainder takes it first.
    default:
      fail(5, "Invalid tree in analyzeArithExpr");
  }
}

}  // namespace

// ---- operand qualification and usage ----------------------------------------------------

ABoolean isContainerName(const Stmt_SimpleOperand& op) {
  // Just a bare name can be a container; a qualified name, a literal or a special word is ruled
  // out before the look-up.
  if (op.form != Stmt_SimpleOperand::formName || !op.qualifier.empty() || op.name.empty() || op.isSpecialWord)
    return 0;
  return Tvl_Symbol::find(op.name, kMaskContainer, nullptr) != nullptr;
}

// The qualifier is looked up first, and one that is not defined is an error at once. Otherwise
// this is a pure test: the operand keeps its state and is resolved later by fixSimpleOperand.
ABoolean isItemName(const Stmt_SimpleOperand& op) {
  if (op.form != Stmt_SimpleOperand::formName) return 0;
  Tvl_Symbol* qualifier = nullptr;
  if (!op.qualifier.empty()) {
    qualifier = Tvl_Symbol::find(op.qualifier, kMaskQualifier, nullptr);
    if (!qualifier) logicFault(modYRBPSASN, 7, msgNotDefined, {"record, map or table", op.qualifier});
  }
  return Tvl_Symbol::find(op.name, kMaskItemLike, qualifier) != nullptr;
}

// A name can belong to both a record and an item, so each side helps to decide the other. If X is
// both and Y is an item alone, X = Y is taken as an item move and both names are looked up as
// items. The first test gives containers precedence.
void Tvl_AssignLikeStatement::fixQualAssign(Stmt_SimpleOperand& target, Stmt_SimpleOperand& source,
                                            const Tvl_Symbol* containing) {
  uint32_t sourceMask = kMaskSourceDefault, targetMask = kMaskTarget;
  // A literal or a special word says nothing about the kind of the other side, so the default
  // masks stay in force.
  if (!isLiteralForm(source.form) && !source.isSpecialWord && !target.isSpecialWord) {
    const bool tc = isContainerName(target), ti = isItemName(target);
    const bool sc = isContainerName(source), si = isItemName(source);
    if ((tc && !ti) || (sc && !si)) {
      sourceMask = targetMask = kMaskContainer;
      // Records and maps are looked up without the containing symbol, which serves to find items.
      containing = nullptr;
    } else if ((ti && !tc) || (si && !sc)) {
      sourceMask = targetMask = kMaskItemLike;
    } else {
      // Neither side names a record, a map or an item: the side that names
      // nothing at all is the user's mistake, told by its look-up.
      source.fixSimpleOperand(sourceMask, containing, 0, nullptr);
      target.fixSimpleOperand(targetMask, containing, 0, nullptr);
      statementError(modYRBPSASN, 13, "Unable to resolve reference in Tvl_AssignLikeStatement::fixQualAssign");
    }
  }
  source.fixSimpleOperand(sourceMask, containing, 0, nullptr);
  target.fixSimpleOperand(targetMask, containing, 0, nullptr);
}

// Pairs elements by name alone; type and position do not matter. The result is null when the
// container is neither record nor map or has no element of that name.
Tvl_Symbol* containerNamesake(const Tvl_Symbol* container, const Tvl_Symbol* element) {
  if (const auto* record = dynamic_cast<const Tvl_Record*>(container)) return record->findItem(element->tvlName());
  if (const auto* map = dynamic_cast<const Tvl_Map*>(container))
    return reinterpret_cast<Tvl_Symbol*>(map->findMapVariable(element->tvlName()));
  return nullptr;
}

// A record or map move counts as one move for each pair of elements with the same name. With A, B,
// C in the source and B, C, D in the target, B and C are analysed and A and D are passed over.
void analyzeContainerAssignment(Stmt_SimpleOperand& target, Stmt_SimpleOperand& source) {
  if ((kindOf(source.symbol) & kMaskContainer) && (kindOf(target.symbol) & kMaskContainer)) {
    if (kindOf(source.symbol) != sym_Map && kindOf(source.symbol) != sym_Record)
      statementError(modYRBPSASN, 14, "Invalid type for a container to container assignment");
    forEachContainerElement(source.symbol, [&](Tvl_Symbol* element) {
      // Elements named * share that name, so matching them would pair unrelated fields.
      if (element->tvlName() == "*") return;
      if (Tvl_Symbol* other = containerNamesake(target.symbol, element)) analyzeAssignmentUsage(element, other);
    });
    return;
  }
  analyzeAssignmentUsage(source.symbol, target.symbol);
}

// Writes no code: it notes which services and special words the application uses and asks for the
// temporaries the move needs. A side without a symbol ends it before anything is noted.
void analyzeAssignmentUsage(const Tvl_Symbol* s, const Tvl_Symbol* t) {
  if (s == nullptr || t == nullptr) return;
  // Set by analyzePhase1. It may still be null, so the flags below are guarded, while the first
  // temporary and the table mark do not depend on it.
  auto* appl = static_cast<Tvl_Appl*>(Tvl_Statement::pCAP);
  const uint8_t st = s->dataType(), tt = t->dataType();
  // A zoned source that goes to anything but a character item gets a temporary of its own digits
  // and decimals.
  if (statementsSpZero() && tt != dt_CHA && (st == dt_NUM || st == dt_NUMC) && (kindOf(s) & kKindsSpZeroCopy))
    Tvl_TempNumVarsHelper::create(digits(s->integerDigits(0)), digits(s->decimals()));
  if (appl) {
    const AString& tn = t->tvlName();
    if (tn == "QYWDEST") {
      // The owner may be something other than a record, in which case the cast gives null and just
      // the application's flags are set.
      if (auto* record = dynamic_cast<Tvl_Record*>(t->owner())) record->usedWithQYWDEST = 1;
      appl->usesQYWDEST = appl->callsFoldService = 1;
    } else if (tn == "QYWDESTP") {
      appl->usesQYWDESTP = appl->callsFoldService = 1;
    } else if (tn == "QYWLOC" || tn == "QYWAPP") {
      appl->callsFoldService = 1;
    }
    if (kindOf(s) == sym_Item) {
      // Names are compared in full, so QYWDTE does not also match QYWDTEL. A new date word needs
      // one row here and its flag in Tvl_Appl.
      static const struct {
        const char* name;
        ABoolean Tvl_Appl::*flag;
      } kDateWords[] = {{"QYWDTE", &Tvl_Appl::callsQYWDTE},     {"QYWDTEL", &Tvl_Appl::callsQYWDTEL},
                        {"QYWDTELC", &Tvl_Appl::callsQYWDTELC}, {"QYWDAY", &Tvl_Appl::callsQYWDAY},
                        {"QYWDAYL", &Tvl_Appl::callsQYWDAYL},   {"QYWDAYLC", &Tvl_Appl::callsQYWDAYLC},
                        {"QYWTIM", &Tvl_Appl::callsQYWTIM}};
      const AString& sn = s->tvlName();
      const AString prefix = qywdlpcbName ? *qywdlpcbName : AString("QYWPCB-");
      if (sn == "QYWDLPSB") {
        appl->usesQYWDLPSB = 1;
      } else if (sn.str().compare(0, prefix.length(), prefix.str()) == 0) {
        appl->usesQYWDLPCB = 1;
      } else {
        for (const auto& w : kDateWords)
          if (sn == w.name) {
            appl->*w.flag = 1;
            break;
          }
      }
    }
  }
  // Arithmetic targets do not pass through here, so analyzeArithmetic sets the same mark for
  // itself.
  if (kindOf(t) == kKindTableItem)
    if (auto* table = dynamic_cast<Tvl_Table*>(t->owner())) table->isWrittenTo = 1;
  if (!appl) return;
  // The first match wins, so the order matters: a move with a dt_MIX side uses the mix service
  // even when the other side is dt_HEX.
  if (st == dt_MIX || tt == dt_MIX) {
    appl->callsMixService = 1;
  } else if ((st == dt_HEX && (tt == dt_HEX || tt == dt_CHA)) || (st == dt_CHA && tt == dt_HEX)) {
    appl->callsHexService = 1;
  } else if (st == dt_CHA && tt == dt_NUM) {
    appl->callsNumService = 1;
  } else if (isNumericType(st) && isNumericType(tt) && s->integerDigits(0) > t->integerDigits(0) && tt == dt_BIN) {
    // The temporary has one integer digit more than the binary target: from 9 integer digits into
    // a target of 4 with 2 decimals, it gets 5 and 2.
    Tvl_TempVarsHelper::create(digits(t->integerDigits(0)) + 1, digits(t->decimals()), 1);
  }
}

// Applies to applications of type 0 with a CONVERSE, on the five systems listed. With
// overSevenCharacters set, a name that merely starts with QYWSEGM counts as well; otherwise the
// name must match exactly.
void noteSegmentTarget(Tvl_Appl& appl, const Tvl_Symbol* target, bool overSevenCharacters) {
  const uint8_t system = static_cast<uint8_t>(taskSet.targSys());
  const bool segmenting = system == 6 || system == 16 || system == 3 || system == 5 || system == 8;
  if (appl.appType != 0 || !appl.hasConverse || !segmenting || target == nullptr) return;
  const std::string& name = target->tvlName().str();
  if (overSevenCharacters ? name.compare(0, 7, "QYWSEGM") != 0 : name != "QYWSEGM") return;
  appl.usesQYWSEGM = 1;
  // Three of the five systems need the trace back as well.
  if (system == 3 || system == 5 || system == 8) appl.requiresTraceBack = 1;
}

// ---- Tvl_AssignmentStatement -------------------------------------------------------------

Tvl_AssignmentStatement::Tvl_AssignmentStatement(Node* node, ABoolean noSourceComment)
    : Tvl_AssignLikeStatement(startingLine(at(as<AssignNode>(node)->target)),
                              static_cast<int32_t>(as<AssignNode>(node)->lineSemicolon), noSourceComment),
      source(at(as<AssignNode>(node)->source)) {
  const auto* n = as<AssignNode>(node);
  targetTree = at(n->target);
  target.reader(targetTree);
  // Rounding is known by the position of its keyword: a line or column other than zero means it
  // was written.
  rounded = n->lineRounding != 0 || n->columnRounding != 0;
  simpleMove = (n->flags & 0x80) != 0;
  Node* from = at(n->source);
  if (from == nullptr || from->kind != kNodeInvocation) return;
  // The two pointers are equal until a changed copy replaces invocationTree. The destructor
  // compares them to know whether it owns the tree.
  parsedInvocationTree = invocationTree = from;
  targetCopy = copyTarget(targetTree, 0);
  const auto* invocation = as<InvocationNode>(from);
  // There are two ways for the value to come back. For special '1' the target is passed as a last
  // argument and the call does the whole job; otherwise a second assignment fetches the value
  // after the call.
  if (invocation->special == '1') {
    // The called program hands the value back through a last argument.
    auto* copy = static_cast<InvocationNode*>(partmem::allocate(sizeof(InvocationNode)));
    *copy = *invocation;
    // The copy shares its other parts with the parsed node, so just the node and its new argument
    // cells may be freed.
    copy->arguments.set(withLastArgument(at(invocation->arguments), targetCopy));
    invocationTree = reinterpret_cast<Node*>(copy);
    return;
  }
  // For X = F(A) this builds X = QYWRTN-F. The target node is shared with the parsed tree, while
  // the value token belongs to this statement.
  Node* value = newTokenTree(("QYWRTN-" + tokenText(at(invocation->name))).c_str());
  as<TokenNode>(value)->token.number = 14532;
  valueAssignmentTree = newAssignTree(targetTree, value, 1);
}

Tvl_AssignmentStatement::~Tvl_AssignmentStatement() {
  // The nested statements were built on the trees released below, so they have to go first.
  delete valueAssignment;
  delete functionStatement;
  // A tree equal to the parsed one is not ours to free.
  if (invocationTree && invocationTree != parsedInvocationTree) {
    // Frees the cells and leaves the arguments, among them targetCopy, which is freed once in the
    // last step.
    freeArgumentList(at(as<InvocationNode>(invocationTree)->arguments));
    partmem::release(invocationTree);
  }
  if (valueAssignmentTree) {
    // Just the source token is freed: the target of this tree is the node of the parsed
    // assignment.
    freeCopy(at(as<AssignNode>(valueAssignmentTree)->source), 0);
    partmem::release(valueAssignmentTree);
  }
  freeCopy(targetCopy, 0);
}

// A simple move has no arithmetic, so it is not complex under any setting; other assignments are
// when the math option is math_TVL.
ABoolean Tvl_AssignmentStatement::isComplex() {
  return !simpleMove && taskSet.math() == math_TVL;
}

// Builds the nested statements once; a later call finds functionStatement set and returns. It has
// to run before analyzePhase1, which passes over statements that are not there yet.
void Tvl_AssignmentStatement::resolveFunctionInvocation(const FuncFixUpProcessor& fixup,
                                                        const Tvl_Symbol* containing, ABoolean flag) {
  if (simpleMove || parsedInvocationTree == nullptr || functionStatement) return;
  functionStatement = new Tvl_FunctionStatement(invocationTree, 1);
  functionStatement->resolveFunctionInvocation(fixup, containing, flag);
  if (valueAssignmentTree) {
    // Its source is a plain token and not an invocation, so the recursion stops after this level.
    valueAssignment = new Tvl_AssignmentStatement(valueAssignmentTree, 1);
    valueAssignment->resolveFunctionInvocation(fixup, containing, flag);
  }
}

// Null until the source has been made an analysed operand, which analyzePhase1 does for a simple
// move. The later phases treat null as an error.
AnalysedOperandNode* Tvl_AssignmentStatement::simpleSource() const {
  const Node* n = at(source.workingTree);
  return n && n->kind == kNodeAnalysedOperand ? as<AnalysedOperandNode>(n) : nullptr;
}

void Tvl_AssignmentStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup,
                                            const Tvl_Symbol* containing) {
  // Must be set before any usage analysis, since analyzeAssignmentUsage takes the application from
  // here and not from an argument.
  pCAP = &appl;
  if (simpleMove) {
    AnalysedOperandNode* from = simpleSource();
    if (from == nullptr) from = wrapOperand(source.workingTree);
    source.analysed = 1;
    // Parameters are replaced before the look-up, because the names to be found are those after
    // replacement.
    target.substituteParameters(fixup);
    from->operand.substituteParameters(fixup);
    fixQualAssign(target, from->operand, containing);
    return;
  }
  // The nested statements do the work, so the target and source of this statement stay unresolved;
  // the later phases branch off in the same way.
  if (parsedInvocationTree) {
    if (functionStatement) functionStatement->analyzePhase1(appl, fixup, containing);
    if (valueAssignment) valueAssignment->analyzePhase1(appl, fixup, containing);
    return;
  }
  target.substituteParameters(fixup);
  // In arithmetic the target is looked up with the item mask at once. A record or map makes no
  // sense here, so fixQualAssign is not needed.
  target.fixSimpleOperand(kMaskTarget, containing, 0, nullptr);
  source.resolveOperands(source.workingTree, kMaskArithmetic, fixup, containing);
  source.analysed = 1;
}

void Tvl_AssignmentStatement::analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  if (simpleMove) {
    const AnalysedOperandNode* from = simpleSource();
    if (from == nullptr) fail(8, "Simple assignment statement has bad source expression");
    const uint8_t system = static_cast<uint8_t>(taskSet.targSys());
    const AString prefix = qywdlpcbName ? *qywdlpcbName : AString("QYWPCB-");
    // A source whose name starts with the prefix makes the application need a PSB, except on
    // system 5. A literal has no symbol and is skipped.
    if (from->operand.symbol && from->operand.symbol->tvlName().str().compare(0, prefix.length(), prefix.str()) == 0 &&
        system != 5)
      appl.requiresPSB = 1;
    noteSegmentTarget(appl, target.symbol, true);
    return;
  }
  if (parsedInvocationTree) {
    if (functionStatement) functionStatement->analyzePhase1Usage(appl, containing);
    // The value move is analysed like any other simple move.
    if (valueAssignment) valueAssignment->analyzePhase1Usage(appl, containing);
  }
}

// Depends on the symbols that phase 1 resolved. Temporaries are requested here: by element for a
// simple move, by the shape of the expression for arithmetic.
void Tvl_AssignmentStatement::analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  if (parsedInvocationTree) {
    if (functionStatement) functionStatement->analyzePhase2(appl, containing);
    if (valueAssignment) valueAssignment->analyzePhase2(appl, containing);
    return;
  }
  if (simpleMove) {
    AnalysedOperandNode* from = simpleSource();
    if (from == nullptr) fail(9, "Simple assignment statement has bad source expression");
    analyzeContainerAssignment(target, from->operand);
  } else {
    analyzeArithmetic();
  }
  // An invocation has returned before this point, so its tables are listed by the nested
  // statements and not twice.
  source.addToListOfTablesUsed2(at(source.workingTree), tablesUsed);
  addTableUsed(target, tablesUsed);
}

// Asks for the temporaries of a computed assignment. A remainder is handled apart and ends the
// method, since its temporaries follow other rules.
void Tvl_AssignmentStatement::analyzeArithmetic() {
  Node* tree = at(source.workingTree);
  if (statementsSpZero()) {
    sequence seen;
    source.lookForSubstitutionVariables2(tree, seen);
    // The list of variables found is not used here, but its entries still have to be freed.
    seqFreeAll<Stmt_SimpleOperand*>(seen);
  }
  if (kindOf(target.symbol) == kKindTableItem)
    if (auto* table = dynamic_cast<Tvl_Table*>(target.symbol->owner())) table->isWrittenTo = 1;
  if (analyzeRemainder(tree, 0)) return;
  const int32_t i = target.symbol ? target.symbol->integerDigits(0) : 0;
  const int32_t d = target.symbol ? target.symbol->decimals() : 0;
  if (taskSet.useNumOverflow() && target.symbol && target.symbol->dataType() == dt_BIN) {
    // The result variable gets one integer digit more than the binary target, if that fits in
    // MaxDigits: 4 and 2 become 5 and 2. A target already at the limit keeps its own shape.
    if (MaxDigits >= i + 1 + d) Tvl_TempResultVars::create(digits(i + 1), digits(d));
    else Tvl_TempResultVars::create(digits(i), digits(d));
  }
  int32_t count = 0;
  // Without math_TVL the count stays 0, and the tree is not walked.
  if (taskSet.math() == math_TVL) count = analyzeArithExpr(tree, 0, 0);
  // A target of 18 decimals rounded keeps 18: no shape of negative digits.
  const int32_t dd = std::min(rounded ? d + 1 : d, 18);
  // Digits and decimals add up to 18. A target with 2 decimals, rounded, needs a third to round
  // from, which gives 15 and 3.
  Tvl_TempVarsHelper::create(digits(18 - dd), digits(dd), digits(count));
}

// Returns 1 when the expression, below any parentheses and signs, is a REM whose temporaries have
// now been requested, and 0 with nothing requested otherwise.
ABoolean Tvl_AssignmentStatement::analyzeRemainder(const Node* node, uint32_t depth) {
  if (depth > kMaxTreeDepth) loopingTree();
  const uint32_t kind = node ? node->kind : 0;
  if (kind == kNodeParen) return analyzeRemainder(at(as<ParenNode>(node)->inner), depth + 1);
  if (kind == kNodeUnaryMinus || kind == kNodeUnaryPlus)
    return analyzeRemainder(at(as<ShortUnaryNode>(node)->operand), depth + 1);
  if (kind != kNodeBinaryRem) return 0;
  const int32_t i = target.symbol ? target.symbol->integerDigits(0) : 0;
  const int32_t d = target.symbol ? target.symbol->decimals() : 0;
  Tvl_TempResultVars::create(digits(18 - d), digits(d));
  // Here the result variable has exactly the target's shape, without the additional digit that
  // analyzeArithmetic gives it.
  if (taskSet.useNumOverflow() && target.symbol && target.symbol->dataType() == dt_BIN)
    Tvl_TempResultVars::create(digits(i), digits(d));
  // A negated side takes a temporary of its own shape.
  int32_t leftShape[2] = {-1, -1};
  for (int side = 0; side < 2; ++side) {
    const Node* n = side == 0 ? at(as<TwoOperandNode>(node)->left) : at(as<TwoOperandNode>(node)->right);
    if (isSimple(n)) continue;
    bool minus = false;
    const AnalysedOperandNode* op = simpleOperand(n, true, minus);
    if (op == nullptr) {
      if (side == 0) fail(6, "Left operand of REM isn't a simple operand");
      fail(7, "right operand of REM isn't a simple operand");
    }
    // A literal has no symbol and counts as 0 digits and 0 decimals.
    const Tvl_Symbol* s = op->operand.symbol;
    const int32_t si = s ? s->integerDigits(0) : 0, sd = s ? s->decimals() : 0;
    uint32_t count = 1;
    if (side == 0) {
      leftShape[0] = si;
      leftShape[1] = sd;
    } else if (leftShape[0] == si && leftShape[1] == sd) {
      // Both sides are in use at once, so equal shapes need two temporaries. For -A REM -B, with
      // both of 5 digits and no decimals, the left asks for one and the right for two of that
      // shape; different shapes ask for one each.
      count = 2;
    }
    Tvl_TempVarsHelper::create(digits(si), digits(sd), count);
  }
  return 1;
}
