// Expression analysis: the working copies of assignment sources and
// conditions, the resolution of their operands, the complexity rule that picks
// the structured or the labelled form of IF and WHILE, and the tree builders of
// the statement rewrites.
#include "expr.h"

#include <cstring>
#include <new>
#include <string_view>

#include "YRBAYZ40.h"
#include "appl.h"
#include "condition.h"
#include "funcfixup.h"
#include "items.h"
#include "module.h"
#include "partmem.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"

// Turns the parse trees of assignments and conditions into trees the generator can write from. An
// expression object first copies its parse tree, so that later steps can change the copy; the
// resolving step then replaces operand subtrees with analysed operand nodes that keep the old
// subtree. The walks for temporaries, tables and complexity expect those nodes and stop the run on
// unresolved ones, so resolving comes first. The destructor frees the copy but not the parts it
// shares with the parse tree. Walks count their depth and treat too deep a tree as a loop.
extern ModuleSlot modYRBPSSTM, modYRBPGSTM;

// Holds the name that the looping list message shows, so it has to be set before a tree is walked
// for the message to be of use.
AString exprMemberName;

namespace {

// The statement analysis module's tag, as the internal errors name it.
ModuleSlot& statementModule() { return modYRBPSSTM; }

constexpr uint32_t kMaskCompare = 0x1CE9BD;
// This is the comparison mask plus the bits 0x440. It serves state words without an entry in the
// table below.
constexpr uint32_t kMaskStateWordDefault = 0x1CEDFD;
constexpr uint32_t kSpecialWordFlag = 0x80;
constexpr uint32_t kLiteralKinds = 0x3C;
// A symbol needs just one of these six bits to qualify. The mask must go on covering the symbol
// types listed in movesToTempNum, which picks the items that are really moved.
constexpr uint32_t kSubstitutableKinds = 0x14E800;
constexpr uint8_t kTypeCHA = 1, kTypeHEX = 3, kTypeNUM = 5, kTypeNUMC = 6;

// The masks of the left operand of IS and NOT by the state word on the right,
// in the order they are tried.
struct StateWordMask {
  const char* word;
  uint32_t mask;
};
// fixCondition compares the whole word, so IS EOF looks up its left operand with 0x401, while a
// word not listed here falls back to the default mask.
constexpr StateWordMask kStateWordMasks[] = {
    {"MODIFIED", 0x1CE9C1}, {"CURSOR", 0x80081}, {"DATA", 0x80081}, {"BLANK", 0x1CE981},
    {"BLANKS", 0x1CE981},   {"NUMERIC", 0x1CE981}, {"NULL", 0x188081}, {"NULLS", 0x80081},
    {"TRUNC", 0x108001},    {"ERR", 0x401},        {"EOF", 0x401},      {"NRF", 0x401},
    {"LOK", 0x401},         {"DED", 0x401},        {"DUP", 0x401},      {"UNQ", 0x401},
    {"HRD", 0x401},         {"FUL", 0x401},        {"FMT", 0x401},      {"FNF", 0x401},
    {"FNA", 0x401},
};

// The comparison operators with their codes, in the order they are tried.
struct OperatorCode {
  const char* text;
  int code;
};
// The code steers all later handling: 0 and 1 take a state word on the right, 2 searches a table,
// and 3 to 8 are relations, in the order the generator's operator texts follow. Spellings with the
// same code are treated alike from here on.
constexpr OperatorCode kOperatorCodes[] = {
    {"IS", 0}, {"NOT", 1}, {"IN", 2}, {"=", 3},  {"EQ", 3}, {"^=", 4}, {"=^", 4}, {"NE", 4}, {">", 5},
    {"GT", 5}, {"<", 6},   {"LT", 6}, {">=", 7}, {"GE", 7}, {"=>", 7}, {"<=", 8}, {"=<", 8}, {"LE", 8},
};

void* newNodeMemory(size_t size) {
  // The storage has to come zero filled: the tree builders set just the fields they need, copied
  // conditions rely on empty child links, and copyText writes no ending null.
  void* p = partmem::allocate(size);
  if (p == nullptr) statementError(29, "No storage left for a statement tree");
  return p;
}

template <class T>
T* newNode(uint32_t kind) {
  // No constructor runs here, so this suits plain node types only. The analysed operand node holds
  // strings and is built with placement new in wrapOperand.
  auto* n = static_cast<T*>(newNodeMemory(sizeof(T)));
  n->kind = kind;
  return n;
}

template <class T>
T* as(const Node* n) {
  return reinterpret_cast<T*>(const_cast<Node*>(n));
}

bool isBinary(uint32_t kind) { return kind >= kNodeBinaryAdd && kind <= kNodeBinaryRem; }
bool isUnary(uint32_t kind) { return kind == kNodeUnaryMinus || kind == kNodeUnaryPlus; }
bool isAndOr(uint32_t kind) { return kind == kNodeBinaryAnd || kind == kNodeBinaryOr; }

Node* nodeAt(const NodeLink& link) { return static_cast<Node*>(link.get()); }

void checkDepth(uint32_t depth) {
  if (depth > kMaxTreeDepth) loopingTree();
}

char* copyText(const char* text, size_t length) {
  auto* copy = static_cast<char*>(newNodeMemory(length + 1));
  if (length) std::memcpy(copy, text, length);
  return copy;
}

AnalysedOperandNode* analysedAt(const Node* n) {
  // The result is null for a null node as well as for an operand that is not resolved yet; callers
  // test for both at once.
  return n && n->kind == kNodeAnalysedOperand ? as<AnalysedOperandNode>(n) : nullptr;
}

// ---- working copies ----------------------------------------------------------

void restoreTree(Node* tree, uint32_t depth);

// Copies the children of a new node whose child links start empty; when a
// child's copy stops the run, the part made so far is freed first.
template <class F>
Node* withChildren(void* node, F&& copyChildren) {
  Node* n = static_cast<Node*>(node);
  try {
    copyChildren();
  } catch (...) {
    // A child is linked only after its copy is complete. A failed child has freed its own part by
    // then, and this call frees the node with the children finished before it, so nothing is freed
    // twice.
    restoreTree(n, 0);
    throw;
  }
  return n;
}

Node* copyTree(const Node* tree, ABoolean& copied, uint32_t depth) {
  if (tree == nullptr) return nullptr;
  checkDepth(depth);
  const uint32_t kind = tree->kind;
  if (isBinary(kind) || kind == kNodeDot) {
    auto* from = as<TwoOperandNode>(tree);
    auto* n = newNode<TwoOperandNode>(kind);
    *n = *from;
    // After the assignment the links lead to children of the parse tree. They must be emptied
    // before the children are copied, or a failure in between would free nodes of the parse tree.
    n->left.setOffset(0);
    n->right.setOffset(0);
    copied = 1;
    return withChildren(n, [&] {
      n->left.set(copyTree(nodeAt(from->left), copied, depth + 1));
      n->right.set(copyTree(nodeAt(from->right), copied, depth + 1));
    });
  }
  switch (kind) {
    case kNodeCondition: {
      auto* from = as<ConditionNode>(tree);
      auto* n = newNode<ConditionNode>(kind);
      n->op = from->op;  // shared with the parse tree
      copied = 1;
      return withChildren(n, [&] {
        n->left.set(copyTree(nodeAt(from->left), copied, depth + 1));
        n->right.set(copyTree(nodeAt(from->right), copied, depth + 1));
      });
    }
    case kNodeParen: {
      auto* from = as<ParenNode>(tree);
      auto* n = newNode<ParenNode>(kind);
      *n = *from;
      n->inner.setOffset(0);
      copied = 1;
      return withChildren(n, [&] { n->inner.set(copyTree(nodeAt(from->inner), copied, depth + 1)); });
    }
    case kNodeSubscript: {
      auto* from = as<SubscriptNode>(tree);
      auto* n = newNode<SubscriptNode>(kind);
      *n = *from;
      n->array.setOffset(0);
      n->subscript.setOffset(0);
      copied = 1;
      return withChildren(n, [&] {
        n->array.set(copyTree(nodeAt(from->array), copied, depth + 1));
        n->subscript.set(copyTree(nodeAt(from->subscript), copied, depth + 1));
      });
    }
    case kNodeToken: {
      auto* from = as<TokenNode>(tree);
      // The text is cut at its first null or at the token length, whichever comes first, which is
      // why the copy gets a new length below.
      const AString text = tokenText(tree);
      char* textCopy = copyText(text.c_str(), text.length());
      auto* n = static_cast<TokenNode*>(partmem::allocate(sizeof(TokenNode)));
      if (n == nullptr) {
        // The text copy does not hang on a node yet, so the cleanup in withChildren could not find
        // it.
        partmem::release(textCopy);
        statementError(29, "No storage left for a statement tree");
      }
      *n = *from;
      n->token.length = static_cast<uint16_t>(text.length());
      n->token.text.set(textCopy);
      copied = 1;
      return reinterpret_cast<Node*>(n);
    }
    case kNodeUnaryMinus:
    case kNodeUnaryPlus: {
      // The two parsers write unary nodes of two lengths; the shorter one's
      // bytes are all that may be read, the copy has room for the longer.
      auto* n = newNode<OneOperandNode>(kind);
      std::memcpy(n, tree, sizeof(ShortUnaryNode));
      n->operand.setOffset(0);
      copied = 1;
      return withChildren(n, [&] {
        n->operand.set(copyTree(nodeAt(as<ShortUnaryNode>(tree)->operand), copied, depth + 1));
      });
    }
    case kNodeInvocation:
      // An invocation is shared, not copied, and does not set the copied flag; restoreTree leaves
      // it alone in turn.
      return const_cast<Node*>(tree);
    default:
      // Analysed operands end up here too, so a tree can be copied before its operands are
      // resolved but not after.
      statementError(29, AString("Invalid tree in copyTrees: ") + AString(static_cast<long>(kind)));
  }
}

void releaseToken(Node* n) {
  // The text is a block of its own and is reached through the node, so it has to go first.
  partmem::release(as<TokenNode>(n)->token.text.get());
  partmem::release(n);
}

void restoreTree(Node* tree, uint32_t depth) {
  if (tree == nullptr) return;
  checkDepth(depth);
  const uint32_t kind = tree->kind;
  if (isBinary(kind) || kind == kNodeDot) {
    // Children are released before their parent, because the links to them are stored in the
    // parent.
    restoreTree(nodeAt(as<TwoOperandNode>(tree)->left), depth + 1);
    restoreTree(nodeAt(as<TwoOperandNode>(tree)->right), depth + 1);
    partmem::release(tree);
    return;
  }
  switch (kind) {
    case kNodeCondition:
      // The operator token is not released, since a copied condition shares it with the parse
      // tree.
      restoreTree(nodeAt(as<ConditionNode>(tree)->left), depth + 1);
      restoreTree(nodeAt(as<ConditionNode>(tree)->right), depth + 1);
      partmem::release(tree);
      return;
    case kNodeParen:
      restoreTree(nodeAt(as<ParenNode>(tree)->inner), depth + 1);
      partmem::release(tree);
      return;
    case kNodeSubscript:
      restoreTree(nodeAt(as<SubscriptNode>(tree)->array), depth + 1);
      restoreTree(nodeAt(as<SubscriptNode>(tree)->subscript), depth + 1);
      partmem::release(tree);
      return;
    case kNodeToken:
      releaseToken(tree);
      return;
    case kNodeUnaryMinus:
    case kNodeUnaryPlus:
      restoreTree(nodeAt(as<ShortUnaryNode>(tree)->operand), depth + 1);
      partmem::release(tree);
      return;
    case kNodeInvocation:
      return;  // shared with the parse tree
    case kNodeAnalysedOperand: {
      // The replaced subtree is the working copy's own, children and all.
      auto* n = as<AnalysedOperandNode>(tree);
      restoreTree(n->replaced, depth + 1);
      // The node was built by placement new in partmem storage, so its destructor is called by
      // hand before the storage is given back.
      n->~AnalysedOperandNode();
      partmem::release(n);
      return;
    }
    default:
      statementError(23, AString("Invalid tree in restoreTrees: ") + AString(static_cast<long>(kind)));
  }
}

}  // namespace

AnalysedOperandNode* wrapOperand(NodeLink& link) {
  Node* subtree = nodeAt(link);
  Stmt_SimpleOperand operand;
  // The operand is read into a local first. If reading or allocating fails, the link still holds
  // the old subtree and the tree stays whole.
  operand.reader(subtree);
  auto* n = new (newNodeMemory(sizeof(AnalysedOperandNode))) AnalysedOperandNode;
  n->operand = std::move(operand);
  // The old subtree stays reachable from here, so that restoreTree can free it along with the
  // wrapper.
  n->replaced = subtree;
  link.set(n);
  return n;
}

namespace {


void resolveArithmetic(NodeLink& link, uint32_t mask, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing,
                       uint32_t depth) {
  // The link is passed, not the node, because a leaf is replaced in place by its wrapper.
  Node* tree = nodeAt(link);
  if (tree == nullptr) return;
  checkDepth(depth);
  const uint32_t kind = tree->kind;
  if (isBinary(kind)) {
    resolveArithmetic(as<TwoOperandNode>(tree)->left, mask, fixup, containing, depth + 1);
    resolveArithmetic(as<TwoOperandNode>(tree)->right, mask, fixup, containing, depth + 1);
    return;
  }
  switch (kind) {
    case kNodeDot:
    case kNodeSubscript:
    case kNodeToken: {
      AnalysedOperandNode* n = wrapOperand(link);
      // Parameter names are substituted before the look-up, which would otherwise search for the
      // name of the parameter.
      n->operand.substituteParameters(fixup);
      n->operand.fixSimpleOperand(mask, containing, 0, nullptr);
      return;
    }
    case kNodeUnaryMinus:
    case kNodeUnaryPlus: {
      NodeLink& child = as<ShortUnaryNode>(tree)->operand;
      const Node* c = nodeAt(child);
      // A sign in front of a numeric literal belongs to the literal: -5 is wrapped whole as one
      // operand, while -A keeps its unary node and only A is wrapped. The literal has no name, so
      // no parameters are substituted.
      if (c && c->kind == kNodeToken &&
          (as<TokenNode>(c)->token.number == kTokenCodeInteger || as<TokenNode>(c)->token.number == kTokenCodeDecimal)) {
        wrapOperand(link)->operand.fixSimpleOperand(mask, containing, 0, nullptr);
        return;
      }
      resolveArithmetic(child, mask, fixup, containing, depth + 1);
      return;
    }
    case kNodeParen:
      resolveArithmetic(as<ParenNode>(tree)->inner, mask, fixup, containing, depth + 1);
      return;
    default:
      statementError(25, "Invalid arithmetic tree");
  }
}

bool alreadySeen(const sequence& seen, const Stmt_SimpleOperand& op) {
  // Items count as the same when both the symbol and the index symbol are the same objects, so
  // A[I] and A[J] are separate entries.
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(seen); n; n = n->nextNode())
    if (n->element->symbol == op.symbol && n->element->indexSymbol == op.indexSymbol) return true;
  return false;
}

bool needsTempNum(const Tvl_Symbol* s) {
  if (s == nullptr) return false;
  const uint8_t type = s->dataType();
  return (type == kTypeNUM || type == kTypeNUMC) && (static_cast<uint32_t>(s->symbolType()) & kSubstitutableKinds);
}

void declareTempNum(const Tvl_Symbol* s) {
  // Digits and decimals are the key by which moveToTempNum finds the temporary again, so both
  // places must derive them in the same way.
  Tvl_TempNumVarsHelper::create(static_cast<uint32_t>(s->integerDigits(0)), static_cast<uint32_t>(s->decimals()));
}

void substitutionFor(AnalysedOperandNode* n, sequence& seen) {
  Stmt_SimpleOperand& op = n->operand;
  if (!needsTempNum(op.symbol) || alreadySeen(seen, op)) return;
  declareTempNum(op.symbol);
  // The list points to operands inside the tree, so it is usable only as long as the tree exists.
  seqAppend<Stmt_SimpleOperand*>(seen, &op);
}

void arithmeticSubstitutions(Node* tree, sequence& seen, uint32_t depth) {
  if (tree == nullptr) return;
  checkDepth(depth);
  // Operands must be wrapped by now: a bare name or literal token falls through to the error at
  // the end.
  const uint32_t kind = tree->kind;
  if (isBinary(kind)) {
    arithmeticSubstitutions(nodeAt(as<TwoOperandNode>(tree)->left), seen, depth + 1);
    arithmeticSubstitutions(nodeAt(as<TwoOperandNode>(tree)->right), seen, depth + 1);
  } else if (kind == kNodeParen) {
    arithmeticSubstitutions(nodeAt(as<ParenNode>(tree)->inner), seen, depth + 1);
  } else if (isUnary(kind)) {
    arithmeticSubstitutions(nodeAt(as<ShortUnaryNode>(tree)->operand), seen, depth + 1);
  } else if (kind == kNodeAnalysedOperand) {
    substitutionFor(as<AnalysedOperandNode>(tree), seen);
  } else {
    statementError(29, "Invalid tree in ArithmeticExpr::lookForSubstitutionVariables2");
  }
}

void conditionSubstitutions(Node* tree, sequence& seen, uint32_t depth) {
  if (tree == nullptr) return;
  checkDepth(depth);
  const uint32_t kind = tree->kind;
  if (isAndOr(kind)) {
    conditionSubstitutions(nodeAt(as<TwoOperandNode>(tree)->left), seen, depth + 1);
    conditionSubstitutions(nodeAt(as<TwoOperandNode>(tree)->right), seen, depth + 1);
  } else if (kind == kNodeParen) {
    conditionSubstitutions(nodeAt(as<ParenNode>(tree)->inner), seen, depth + 1);
  } else if (kind == kNodeCondition) {
    auto* c = as<ConditionNode>(tree);
    AnalysedOperandNode* left = analysedAt(nodeAt(c->left));
    AnalysedOperandNode* right = analysedAt(nodeAt(c->right));
    // Both sides are checked even for IS and NOT, where the state word on the right was wrapped
    // too.
    if (!left || !right) statementError(28, "ConditionalExpr::lookForSubstitutionVariables2");
    substitutionFor(left, seen);
    const int code = conditionType(nodeAt(c->op));
    // For IN, the right side gets its temporary declared but is not entered in the list. For IS
    // and NOT nothing is done with the right side, because it is a state word.
    if (code == 2) {
      if (needsTempNum(right->operand.symbol)) declareTempNum(right->operand.symbol);
    } else if (code >= 3) {
      substitutionFor(right, seen);
    }
  } else {
    statementError(28, "ConditionalExpr::lookForSubstitutionVariables2");
  }
}

void arithmeticTables(Node* tree, sequence& tables, uint32_t depth) {
  if (tree == nullptr) return;
  checkDepth(depth);
  const uint32_t kind = tree->kind;
  if (isBinary(kind)) {
    arithmeticTables(nodeAt(as<TwoOperandNode>(tree)->left), tables, depth + 1);
    arithmeticTables(nodeAt(as<TwoOperandNode>(tree)->right), tables, depth + 1);
  } else if (kind == kNodeParen) {
    arithmeticTables(nodeAt(as<ParenNode>(tree)->inner), tables, depth + 1);
  } else if (isUnary(kind)) {
    arithmeticTables(nodeAt(as<ShortUnaryNode>(tree)->operand), tables, depth + 1);
  } else if (kind == kNodeInvocation) {
  } else if (kind == kNodeAnalysedOperand) {
    addTableUsed(as<AnalysedOperandNode>(tree)->operand, tables);
  } else {
    statementError(24, "Invalid tree in addToListOfTablesUsed2");
  }
}

void conditionTables(Node* tree, sequence& tables, uint32_t depth) {
  if (tree == nullptr) return;
  checkDepth(depth);
  const uint32_t kind = tree->kind;
  if (isAndOr(kind)) {
    conditionTables(nodeAt(as<TwoOperandNode>(tree)->left), tables, depth + 1);
    conditionTables(nodeAt(as<TwoOperandNode>(tree)->right), tables, depth + 1);
  } else if (kind == kNodeParen) {
    conditionTables(nodeAt(as<ParenNode>(tree)->inner), tables, depth + 1);
  } else if (kind == kNodeCondition) {
    auto* c = as<ConditionNode>(tree);
    // The operands go through this same function and reach the analysed operand branch, which
    // records their tables.
    conditionTables(nodeAt(c->left), tables, depth + 1);
    const int code = conditionType(nodeAt(c->op));
    // A state word on the right of IS or NOT was never looked up as an item, so it can't name a
    // table.
    if (code != 0 && code != 1) conditionTables(nodeAt(c->right), tables, depth + 1);
  } else if (kind == kNodeAnalysedOperand) {
    addTableUsed(as<AnalysedOperandNode>(tree)->operand, tables);
  } else {
    statementError(26, "Invalid tree in addToListOfTablesUsed2");
  }
}

bool complexCondition(const Node* tree, uint32_t depth) {
  // Unlike the collecting walks, which skip a null tree, this one stops the run, as there would be
  // no condition to judge.
  if (tree == nullptr) statementError(22, "Invalid condition tree in isAComplexConditionalExpr");
  checkDepth(depth);
  const uint32_t kind = tree->kind;
  // One complex comparison makes the whole tree complex. In A = 1 AND X IN T the left side is
  // simple, but the IN decides; the generator then asks again for each side.
  if (isAndOr(kind))
    return complexCondition(nodeAt(as<TwoOperandNode>(tree)->left), depth + 1) ||
           complexCondition(nodeAt(as<TwoOperandNode>(tree)->right), depth + 1);
  if (kind == kNodeParen) return complexCondition(nodeAt(as<ParenNode>(tree)->inner), depth + 1);
  if (kind == kNodeCondition) {
    auto* c = as<ConditionNode>(tree);
    const Node* left = nodeAt(c->left);
    const Node* right = nodeAt(c->right);
    if (!analysedAt(left)) statementError(20, "Invalid condition in isAComplexConditionalExpr");
    if (!analysedAt(right)) statementError(21, "Invalid condition in isAComplexConditionalExpr");
    return isAComplexCompare(conditionType(nodeAt(c->op)), left, right);
  }
  statementError(22, "Invalid condition tree in isAComplexConditionalExpr");
}

// The symbol must not be null; isAComplexCompare checks that before it calls.
bool literalKind(const Tvl_Symbol* s) { return (static_cast<uint32_t>(s->symbolType()) & kLiteralKinds) != 0; }

}  // namespace

// ---- errors and tokens ---------------------------------------------------------

namespace {
int lastLocation = 0;

[[noreturn]] void raiseInternal(ModuleSlot& module, int location, const AString& text) {
  // The location is stored before the trap, since no statement after the trap runs.
  lastLocation = location;
  Cnd_Severe c(module, location, 62);
  c.addInsert(module.tagText());
  c.addInsert(text);
  c.trap();
  // This holds only as long as trap does not return for a severe condition; if it did, the
  // behaviour would be undefined.
  __builtin_unreachable();
}
}  // namespace

int lastInternalErrorLocation() { return lastLocation; }

void statementError(int location, const AString& text) { raiseInternal(statementModule(), location, text); }

ModuleSlot& conditionGeneratorModule() { return modYRBPGSTM; }
void conditionGeneratorError(int location, const AString& text) {
  raiseInternal(conditionGeneratorModule(), location, text);
}

// Without a control block the option counts as off.
bool spZeroOption() { return taskSet.control && taskSet.control->zeroOption != 0; }

void loopingTree() { statementError(1, AString("Looping list in member ") + exprMemberName); }

AString tokenText(const Node* token) {
  if (token == nullptr || token->kind != kNodeToken) return AString();
  const TokenRecord& t = as<TokenNode>(token)->token;
  const char* text = t.text.get();
  if (text == nullptr) return AString();
  // The search for a null stops at the token length, so the text needs no ending null: length 8
  // over "ABC" and a null gives ABC.
  return AString(std::string_view(text, strnlen(text, t.length)));
}

const char* getTokenName(const Node* node) {
  if (node == nullptr) return nullptr;
  // A null node gives null, but a node of another kind stops the run. The pointer returned is the
  // stored text, not cut at the token length as in tokenText.
  if (node->kind != kNodeToken) statementError(8, "getTokenName wasn't passed a TOKEN_TREE");
  return as<TokenNode>(node)->token.text.get();
}

int conditionType(const Node* operatorToken) {
  // This call is made for its check alone. tokenText would return an empty text for a node of the
  // wrong kind, and the error would then blame the operator instead of the tree.
  getTokenName(operatorToken);
  // A null operator gives an empty text, matches no entry and ends in the error below. The
  // comparison is exact, so lower case operators are not accepted.
  const AString text = tokenText(operatorToken);
  for (const OperatorCode& o : kOperatorCodes)
    if (text.str() == o.text) return o.code;
  statementError(27, AString("Invalid comparison operator in conditionType: \"") + text + "\".");
}

ABoolean isAComplexConditionalExpr(const Node* tree) { return complexCondition(tree, 0); }

ABoolean isAComplexCompare(int code, const Node* left, const Node* right) {
  // IN is complex whatever its operands are, so they are not looked at.
  if (code == 2) return 1;
  AnalysedOperandNode* l = analysedAt(left);
  AnalysedOperandNode* r = analysedAt(right);
  // Among the state words only DATA needs the labelled form; the others fit into the line of a
  // plain IF.
  if (code == 0 || code == 1) return r && r->operand.name.str() == "DATA";
  const Tvl_Symbol* ls = l ? l->operand.symbol : nullptr;
  const Tvl_Symbol* rs = r ? r->operand.symbol : nullptr;
  // An operand without a symbol counts as simple here; generateSimpleCompare stops on it later.
  if (!ls || !rs) return 0;
  // Two literals are complex whatever their types, which is why this comes before the type checks.
  if (literalKind(ls) && literalKind(rs)) return 1;
  const uint8_t lt = ls->dataType(), rt = rs->dataType();
  // Hex items of equal length compare directly; 4 against 8 bytes takes the labelled form.
  if (lt == kTypeHEX && rt == kTypeHEX) return ls->bytes() != rs->bytes();
  if ((lt == kTypeCHA && rt == kTypeHEX) || (lt == kTypeHEX && rt == kTypeCHA)) return 1;
  // Only type NUM counts here; NUMC against CHA stays simple.
  if ((lt == kTypeCHA && rt == kTypeNUM) || (lt == kTypeNUM && rt == kTypeCHA)) return 1;
  return 0;
}

void addTableUsed(Stmt_SimpleOperand& operand, sequence& tablesUsed) {
  // Items without a symbol and items outside a table are passed over without an error.
  const Tvl_Symbol* s = operand.symbol;
  if (!s || s->symbolType() != sym_TableItem) return;
  Tvl_Symbol* owner = s->owner();
  if (!owner || owner->symbolType() != sym_Table) return;
  auto* table = static_cast<Tvl_Table*>(owner);
  // Tables are compared by address, so a table used by several operands is listed once, at the
  // place of its first use.
  for (auto* n = seqFirst<Tvl_Table*>(tablesUsed); n; n = n->nextNode())
    if (n->element == table) return;
  seqAppend<Tvl_Table*>(tablesUsed, table);
}

// ---- arithmetic expressions ----------------------------------------------------

ArithmeticExpr::ArithmeticExpr(Node* tree) : parseTree(tree) {
  NodeLink source{};
  source.set(tree);
  workingTree.set(copyTrees(source));
  // The flag is reset on the next line because later steps use it anew, so the fact that a copy
  // exists is kept separately for the destructor.
  ownsCopy_ = copied != 0;
  analysed = copied = 0;
}

ArithmeticExpr::~ArithmeticExpr() {
  // Without a copy the working tree is empty or is a shared invocation, and there is nothing to
  // free.
  if (!(analysed || copied || ownsCopy_)) return;
  try {
    restoreTrees(workingTree);
  } catch (...) {
    // A damaged copy is left as it is; a destructor must not end the run.
  }
}

Node* ArithmeticExpr::copyTrees(NodeLink& link) { return copyTree(nodeAt(link), copied, 0); }
void ArithmeticExpr::restoreTrees(NodeLink& link) {
  restoreTree(nodeAt(link), 0);
  // The link is emptied so that a second restore finds no tree and does not free the same nodes
  // again.
  link.setOffset(0);
}

void ArithmeticExpr::resolveOperands(NodeLink& link, uint32_t mask, const FuncFixUpProcessor& fixup,
                                     const Tvl_Symbol* containing) {
  resolveArithmetic(link, mask, fixup, containing, 0);
}

void ArithmeticExpr::lookForSubstitutionVariables2(Node* tree, sequence& seen) {
  arithmeticSubstitutions(tree, seen, 0);
}

void ArithmeticExpr::addToListOfTablesUsed2(Node* tree, sequence& tablesUsed) { arithmeticTables(tree, tablesUsed, 0); }

// ---- conditions ----------------------------------------------------------------

ConditionalExpr::ConditionalExpr(Node* tree) : parseTree(tree) {
  NodeLink source{};
  source.set(tree);
  workingTree.set(copyTrees(source));
  // As for arithmetic expressions, ownership of the copy is noted before the flag is cleared.
  ownsCopy_ = copied != 0;
  analysed = copied = 0;
}

ConditionalExpr::~ConditionalExpr() {
  if (!(analysed || copied || ownsCopy_)) return;
  try {
    restoreTrees(workingTree);
  } catch (...) {
    // A damaged copy is left as it is; a destructor must not end the run.
  }
}

Node* ConditionalExpr::copyTrees(NodeLink& link) { return copyTree(nodeAt(link), copied, 0); }
void ConditionalExpr::restoreTrees(NodeLink& link) {
  restoreTree(nodeAt(link), 0);
  link.setOffset(0);
}

namespace {
void fixConditionWalk(ConditionalExpr& expr, NodeLink& link, const FuncFixUpProcessor& fixup,
                      const Tvl_Symbol* containing, uint32_t depth) {
  checkDepth(depth);
  Node* tree = nodeAt(link);
  const uint32_t kind = tree ? tree->kind : 0;
  if (isAndOr(kind)) {
    fixConditionWalk(expr, as<TwoOperandNode>(tree)->left, fixup, containing, depth + 1);
    fixConditionWalk(expr, as<TwoOperandNode>(tree)->right, fixup, containing, depth + 1);
  } else if (kind == kNodeParen) {
    fixConditionWalk(expr, as<ParenNode>(tree)->inner, fixup, containing, depth + 1);
  } else if (kind == kNodeCondition) {
    auto* c = as<ConditionNode>(tree);
    // The links of both sides are passed on, because each operand is replaced in place by its
    // wrapper.
    expr.fixCondition(conditionType(nodeAt(c->op)), c->left, c->right, fixup, containing);
  } else {
    // A null tree ends here as well, since its kind was taken as 0.
    statementError(16, "Invalid condition tree in fixConditionalExpr2");
  }
}

void resolveConditionOperand(Node* n, uint32_t mask, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) {
  Stmt_SimpleOperand& op = as<AnalysedOperandNode>(n)->operand;
  op.substituteParameters(fixup);
  op.fixSimpleOperand(mask, containing, 0, nullptr);
}

bool keepsTruncationState(const Tvl_Symbol* s) {
  const uint32_t kind = s ? static_cast<uint32_t>(s->symbolType()) : 0u;
  return kind == sym_RecordItem8000 || kind == sym_CallParm5;
}

// Only an SQL row's column (through its indicator) and an SQL item parameter
// (through its state word) remember that a value was cut on its way in; any
// other item has nothing IS TRUNC could test, so the test is refused in the
// parts' words, naming the item, whether its name alone (which the test's
// look-up does not take) or its qualified name (which finds any kind) names it.
void resolveTruncSubject(Node* n, uint32_t mask, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) {
  Stmt_SimpleOperand& op = as<AnalysedOperandNode>(n)->operand;
  op.substituteParameters(fixup);
  const AString qualified = op.qualifiedName();
  // The first look-up uses the narrow mask of TRUNC, and the second a wide one that also finds
  // kinds the test can't use, so the message can name the item. A literal or other form skips
  // both.
  const Tvl_Symbol* s = op.form == Stmt_SimpleOperand::formName ? Tvl_Symbol::find(qualified, mask, const_cast<Tvl_Symbol*>(containing)) : nullptr;
  if (!s && op.form == Stmt_SimpleOperand::formName)
    s = Tvl_Symbol::find(qualified, kMaskStateWordDefault, const_cast<Tvl_Symbol*>(containing));
  if (s && !keepsTruncationState(s))
    logicFault(modYRBPSSTM, 30, msgStatementFault,
               {symbolKindWord(s) + " " + qualified + " keeps no truncation state: IS TRUNC tests a column of " +
                "an SQL row record or an SQL item parameter"});
  // A name that neither look-up found comes here too and is left to the ordinary resolution.
  op.fixSimpleOperand(mask, containing, 0, nullptr);
}
}  // namespace

void ConditionalExpr::fixConditionalExpr2(NodeLink& link, const FuncFixUpProcessor& fixup,
                                          const Tvl_Symbol* containing) {
  fixConditionWalk(*this, link, fixup, containing, 0);
}

void ConditionalExpr::fixConditionOp(NodeLink& link) {
  const Node* n = nodeAt(link);
  const uint32_t kind = n ? n->kind : 0;
  // Names, subscripted or qualified items, literals and signed operands are accepted; arithmetic
  // is not. An operand that is already wrapped is refused too, so a condition can be resolved only
  // once.
  if (kind == kNodeDot || kind == kNodeSubscript || kind == kNodeToken || isUnary(kind)) {
    wrapOperand(link);
    return;
  }
  statementError(15, "Invalid condition operand in fixConditionOp");
}

void ConditionalExpr::fixCondition(int code, NodeLink& left, NodeLink& right, const FuncFixUpProcessor& fixup,
                                   const Tvl_Symbol* containing) {
  fixConditionOp(left);
  fixConditionOp(right);
  // The nodes are read after both sides are wrapped, because wrapping makes the links lead to new
  // nodes.
  Node* l = nodeAt(left);
  Node* r = nodeAt(right);
  if (code == 0 || code == 1) {
    // The right side is taken as a plain word and is not looked up, so an item named like a state
    // word can't be meant here.
    const AString word = as<AnalysedOperandNode>(r)->operand.fullReference();
    uint32_t mask = kMaskStateWordDefault;
    for (const StateWordMask& m : kStateWordMasks)
      if (word.str() == m.word) {
        mask = m.mask;
        break;
      }
    if (word.str() == "TRUNC") resolveTruncSubject(l, mask, fixup, containing);
    else resolveConditionOperand(l, mask, fixup, containing);
    return;
  }
  if (code == 2) {
    Stmt_SimpleOperand& op = as<AnalysedOperandNode>(l)->operand;
    // The IN test puts its own result into QYWTST, so a search value of that name is read from
    // QYWTST2 instead. The qualifier is cleared and the form set to a plain name, so that the
    // look-up sees just the new name.
    if (op.qualifiedName().str() == "QYWTST") {
      op.qualifier = AString();
      op.name = "QYWTST2";
      op.form = Stmt_SimpleOperand::formName;
    }
  }
  resolveConditionOperand(l, kMaskCompare, fixup, containing);
  resolveConditionOperand(r, kMaskCompare, fixup, containing);
}

void ConditionalExpr::lookForSubstitutionVariables2(Node* tree, sequence& seen) {
  conditionSubstitutions(tree, seen, 0);
}

void ConditionalExpr::addToListOfTablesUsed2(Node* tree, sequence& tablesUsed) { conditionTables(tree, tablesUsed, 0); }

namespace {

void complexConditionWalk(ConditionalExpr& expr, Node* tree, ABoolean first, uint32_t depth) {
  checkDepth(depth);
  // Temporaries are collected once for each part that the generator writes as one test. A simple
  // subtree is collected whole; a complex AND or OR passes the flag down, so that its sides
  // collect for themselves.
  if (spZeroOption() && first && tree && (!isAComplexConditionalExpr(tree) || tree->kind == kNodeCondition)) {
    sequence seen;
    expr.lookForSubstitutionVariables2(tree, seen);
    // The list served only to skip repeated items within this part; the temporaries declared on
    // the way remain.
    seqFreeAll<Stmt_SimpleOperand*>(seen);
    // The parts below were covered by this walk, so they must not collect again.
    first = 0;
  }
  const uint32_t kind = tree ? tree->kind : 0;
  if (kind == kNodeCondition) {
    auto* c = as<ConditionNode>(tree);
    const int code = conditionType(nodeAt(c->op));
    // The state tests, codes 0 and 1, need no comparison service and are passed over.
    if (code >= 2) expr.analyzeComplexCompare(nodeAt(c->left), nodeAt(c->right));
  } else if (isAndOr(kind)) {
    complexConditionWalk(expr, nodeAt(as<TwoOperandNode>(tree)->left), first, depth + 1);
    complexConditionWalk(expr, nodeAt(as<TwoOperandNode>(tree)->right), first, depth + 1);
  } else if (kind == kNodeParen) {
    complexConditionWalk(expr, nodeAt(as<ParenNode>(tree)->inner), first, depth + 1);
  } else {
    statementError(19, "Invalid tree type in ConditionalExpr::analyzeComplexCondition2!");
  }
}
}  // namespace

void ConditionalExpr::analyzeComplexCondition2(Node* tree, ABoolean first) {
  complexConditionWalk(*this, tree, first, 0);
}

void ConditionalExpr::analyzeComplexCompare(Node* left, Node* right) {
  AnalysedOperandNode* l = analysedAt(left);
  AnalysedOperandNode* r = analysedAt(right);
  if (!l) statementError(17, "Invalid tree passed to analyzeComplexCompare");
  if (!r) statementError(18, "Invalid tree passed to analyzeComplexCompare");
  auto* appl = static_cast<Tvl_Appl*>(Tvl_Statement::pCAP);
  const Tvl_Symbol* ls = l->operand.symbol;
  const Tvl_Symbol* rs = r->operand.symbol;
  // Without an application there is nowhere to note the need, and without symbols there are no
  // types to judge, so neither case is an error here.
  if (!appl || !ls || !rs) return;
  const uint8_t lt = ls->dataType(), rt = rs->dataType();
  // These cases follow the type rules of isAComplexCompare, so a change there probably needs one
  // here. CHA against NUM notes the numeric service, CHA against HEX the hex service. The marks
  // are only ever set, so one comparison is enough for the whole application.
  if (lt == kTypeNUM && rt == kTypeNUM && ls->symbolType() == sym_LitNumeric && rs->symbolType() == sym_LitNumeric)
    appl->callsNumService = 1;
  else if (lt == kTypeHEX && rt == kTypeHEX && ls->bytes() != rs->bytes())
    appl->callsHexService = 1;
  else if ((lt == kTypeCHA && rt == kTypeHEX) || (lt == kTypeHEX && rt == kTypeCHA))
    appl->callsHexService = 1;
  else if ((lt == kTypeCHA && rt == kTypeNUM) || (lt == kTypeNUM && rt == kTypeCHA))
    appl->callsNumService = 1;
}

// ---- tree builders -------------------------------------------------------------

Node* newTokenTree(const char* name) {
  // A null name is treated as an empty one and gives a token with an empty text.
  const size_t length = name ? std::strlen(name) : 0;
  auto* n = newNode<TokenNode>(kNodeToken);
  // Operators made by newConditionTree get the name code too; that does no harm to conditionType,
  // which goes by the text.
  n->token.number = kTokenCodeName;
  n->token.length = static_cast<uint16_t>(length);
  n->token.text.set(copyText(name, length));
  // The length is tested first so that the comparison does not read past a short name: QYWTST gets
  // the flag, QY does not.
  if (length >= 3 && std::memcmp(name, "QYW", 3) == 0) n->token.flags = kSpecialWordFlag;
  return reinterpret_cast<Node*>(n);
}

Node* newTreeListCell(Node* tree) {
  auto* n = newNode<TreeListHead>(kNodeTreeList);
  n->tree.set(tree);
  return reinterpret_cast<Node*>(n);
}

Node* newBranchTree(Node* target) {
  auto* n = newNode<BranchNode>(kNodeBranch);
  n->name.set(target);
  return reinterpret_cast<Node*>(n);
}

Node* newConditionTree(Node* left, const char* operatorText, Node* right) {
  auto* n = newNode<ConditionNode>(kNodeCondition);
  // The operator must be one of the spellings conditionType knows, but that is found out only when
  // the condition is analysed.
  n->op.set(newTokenTree(operatorText));
  n->left.set(left);
  n->right.set(right);
  return reinterpret_cast<Node*>(n);
}

Node* newIfTree(Node* condition, Node* thenList, Node* elseList) {
  auto* n = newNode<IfNode>(kNodeIf);
  n->condition.set(condition);
  n->thenList.set(thenList);
  n->elseList.set(elseList);
  return reinterpret_cast<Node*>(n);
}

Node* newAssignTree(Node* target, Node* source, ABoolean simpleMove) {
  auto* n = newNode<AssignNode>(kNodeAssign);
  n->target.set(target);
  n->source.set(source);
  if (simpleMove) n->flags = 0x80;
  return reinterpret_cast<Node*>(n);
}

Node* newSubscriptTree(Node* item, const char* indexName) {
  auto* n = newNode<SubscriptNode>(kNodeSubscript);
  n->array.set(item);
  // The index becomes a single name token, so an expression can't be passed as the index.
  n->subscript.set(newTokenTree(indexName));
  return reinterpret_cast<Node*>(n);
}

void newOperandList(const Node* node, sequence& list) {
  if (node == nullptr) return;
  // A node that is not a list is taken as a list of one, so callers need not tell the two apart.
  if (node->kind != kNodeLinkedList) {
    auto* op = new Stmt_SimpleOperand;
    try {
      op->reader(node);
    } catch (...) {
      // The operand is not in the list yet, so nobody else could delete it.
      delete op;
      throw;
    }
    seqAppend<Stmt_SimpleOperand*>(list, op);
    return;
  }
  uint32_t count = 0;
  for (LinkedListCell* cell = as<LinkedListHeader>(node)->first.get(); cell; cell = cell->next.get()) {
    // A list longer than any statement can hold has a cycle.
    if (++count > kMaxTreeDepth * 64) loopingTree();
    // The list stores plain pointers made with new, so whoever holds it must delete the operands.
    // If a later one fails, those appended before it stay in the list.
    auto* op = new Stmt_SimpleOperand;
    try {
      op->reader(nodeAt(cell->item));
    } catch (...) {
      delete op;
      throw;
    }
    seqAppend<Stmt_SimpleOperand*>(list, op);
  }
}
