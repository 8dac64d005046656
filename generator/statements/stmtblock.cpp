// Statement blocks and their trees: the statements built from one list of
// parse trees, the line numbering over the run and the analysis drivers. They
// stand with the model, whose literals and fix-up processors they use.
#include <algorithm>
#include <cstring>

#include "appl.h"
#include "files.h"
#include "funcfixup.h"
#include "items.h"
#include "parts.h"
#include "statement.h"
#include "taskset.h"

sequence Tvl_StmtBlock::list_pAll;
sequence Tvl_FunctionStatement::ulist_pAll;

namespace {

// Nested trees deeper than this stop the run as a looping list would: a damaged
// tree must not exhaust the stack.
constexpr int kMaxNesting = 1000;
int nesting = 0;

[[noreturn]] void loopingTrees() {
  statementError(modYRBPSSTM, 1, AString("Looping list in member ") + exprMemberName);
}

// The cells of a tree list: a head and further cells share their first fields.
const TreeListCell* firstCell(const _TREE_LIST* trees) { return reinterpret_cast<const TreeListCell*>(trees); }

// ---- the tree dump ------------------------------------------------------------------

const char* dumpLabel(uint32_t kind) {
  static const char* const labels[] = {
      nullptr, "ASSIGN TREE", "BINARY ADD TREE", "BINARY AND TREE", "BINARY DIV TREE", "BINARY MINUS TREE",
      "BINARY MUL TREE", "BINARY OR TREE", "BINARY REM TREE", "CALL TREE", "CONDITION TREE", "DOT TREE",
      "DXFR TREE", "FIND TREE", "IF TREE", "LINKED LIST TREE:", "MOVE TREE", "MOVEA TREE", "PAREN TREE", nullptr,
      "PROCESS OPTION STATEMENT TREE ", "RETR TREE", "SEMICOLON STATEMENT TREE ", "SET TREE", "SUBSCRIPT TREE",
      "TEST TREE", nullptr, "List of trees:", "TRUE FALSE PROCESS TREE", "UNARY ELSE STATEMENT TREE",
      "UNARY END STATEMENT TREE", "UNARY MINUS STATEMENT TREE", "UNARY PLUS STATEMENT TREE", nullptr,
      "WHILE TREE", "XFER TREE"};
  return kind < std::size(labels) ? labels[kind] : nullptr;
}

// The number of link children the dump prints for a kind (its first fields).
int dumpChildren(uint32_t kind) {
  switch (kind) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 11: case 12: case 16: case 23:
    case 24: case 28: case 34:
      return 2;
    case 9: case 10: case 14: case 17: case 25: case 35:
      return 3;
    case 13:
      return 4;
    case 21:
      return 5;
    case 29: case 30: case 31: case 32:
      return 1;
    default:
      return 0;
  }
}

void dumpNode(const Node* node, size_t indent, int depth);

void dumpLine(size_t indent, const AString& text) {
  Module::Stream() << AString(std::string(indent, ' ')) << text << yendl;
}

void dumpNode(const Node* node, size_t indent, int depth) {
  if (depth > kMaxNesting) loopingTrees();
  if (!node) return dumpLine(indent, "The TREE is NIL.");
  const uint32_t kind = node->kind;
  if (kind == 26) {
    const auto* token = reinterpret_cast<const TokenNode*>(node);
    const char* text = token->token.text.get();
    if (!text) return dumpLine(indent, "TOKEN string pointer is empty.");
    if (!*text) return dumpLine(indent, "TOKEN is an empty string.");
    return dumpLine(indent, AString(std::string(text, strnlen(text, 4096))));
  }
  if (kind == 20 || kind == 22) {
    uint32_t number = 0;
    std::memcpy(&number, reinterpret_cast<const char*>(node) + 4, 4);
    return dumpLine(indent, AString(dumpLabel(kind)) + AString(static_cast<unsigned long>(number)));
  }
  const char* label = dumpLabel(kind);
  if (!label) return dumpLine(indent, "INVALID TREE OP!!!");
  dumpLine(indent, label);
  if (kind == 27) {
    ChainGuard guard;
    for (const TreeListCell* c = reinterpret_cast<const TreeListCell*>(node); c; c = c->next.get()) {
      if (!guard.pass(c)) loopingTrees();
      dumpNode(static_cast<const Node*>(c->tree.get()), indent + 2, depth + 1);
    }
    return;
  }
  if (kind == 15) {
    ChainGuard guard;
    const auto* header = reinterpret_cast<const LinkedListHeader*>(node);
    for (const LinkedListCell* c = header->first.get(); c; c = c->next.get()) {
      if (!guard.pass(c)) loopingTrees();
      dumpNode(static_cast<const Node*>(c->item.get()), indent + 2, depth + 1);
    }
    return;
  }
  if (kind == 18) {
    dumpNode(static_cast<const Node*>(reinterpret_cast<const ParenNode*>(node)->inner.get()), indent + 2, depth + 1);
    return;
  }
  const auto* links = reinterpret_cast<const NodeLink*>(reinterpret_cast<const char*>(node) + 4);
  for (int i = 0; i < dumpChildren(kind); ++i)
    dumpNode(static_cast<const Node*>(links[i].get()), indent + 2, depth + 1);
}

// ---- the factory ----------------------------------------------------------------------

Tvl_Statement* makeStatement(Node* tree, ABoolean noSourceComment, Tvl_StmtTree& owner) {
  switch (tree ? tree->kind : 0) {
    case 1: {
      auto* s = new Tvl_AssignmentStatement(tree, noSourceComment);
      seqAppend<Tvl_AssignmentStatement*>(owner.assignmentStatements, s);
      return s;
    }
    case 9: return new Tvl_CallStatement(tree, noSourceComment);
    case 12: return new Tvl_DxfrStatement(tree, noSourceComment);
    case 13: return new Tvl_FindStatement(tree, noSourceComment);
    case 14: {
      auto* s = new Tvl_IfStatement(tree, noSourceComment);
      seqAppend<Tvl_IfStatement*>(owner.ifStatements, s);
      return s;
    }
    case 16: {
      auto* s = new Tvl_MoveStatement(tree, noSourceComment);
      seqAppend<Tvl_MoveStatement*>(owner.moveStatements, s);
      return s;
    }
    case 17: return new Tvl_MoveaStatement(tree, noSourceComment);
    case 19: return nullptr;  // no class: counted, nothing built
    case 20: return new Tvl_ProcessOptionStatement(tree, noSourceComment);
    case 21: return new Tvl_RetrStatement(tree, noSourceComment);
    case 22: return new Tvl_EmptyStatement(tree, noSourceComment);
    case 23: return new Tvl_SetStatement(tree, noSourceComment);
    case 25: return new Tvl_TestStatement(tree, noSourceComment);
    case 33: return new Tvl_BranchStatement(tree, noSourceComment);
    case 34: {
      auto* s = new Tvl_WhileStatement(tree, noSourceComment);
      seqAppend<Tvl_WhileStatement*>(owner.whileStatements, s);
      return s;
    }
    case 35: return new Tvl_XferStatement(tree, noSourceComment);
    case 36: {
      auto* s = new Tvl_FunctionStatement(tree, noSourceComment);
      seqAppend<Tvl_FunctionStatement*>(owner.functionStatements, s);
      return s;
    }
    default:
      statementError(modYRBPSSTM, 1, "Invalid tree in Tvl_StmtTree::Tvl_StmtTree");
  }
}

}  // namespace

void dumpStatementTree(const Node* node, size_t indent) { dumpNode(node, indent, 0); }

int countLines(const char* text) {
  if (!text) return 0;
  int lines = 1;
  for (const char* p = text; *p; ++p)
    if (*p == '\r') ++lines;
  return lines;
}

// ---- Tvl_StmtTree -----------------------------------------------------------------------

Tvl_StmtTree::Tvl_StmtTree(_TREE_LIST* trees, ABoolean topLevel, ABoolean noSourceComment)
    : memberName(exprMemberName), trees(trees) {
  Module& m = modYRBPSSTM.get();
  if (Module::tracing(5)) m.traceLine("Inside  Tvl_StmtTree::Tvl_StmtTree");
  if (++nesting > kMaxNesting) {
    --nesting;  // the enclosing trees count themselves off as the error unwinds
    loopingTrees();
  }
  try {
    build(topLevel, noSourceComment);
  } catch (...) {
    --nesting;
    clear();
    throw;
  }
  --nesting;
  if (Module::tracing(5)) m.traceLine("Leaving Tvl_StmtTree::Tvl_StmtTree");
}

void Tvl_StmtTree::build(ABoolean topLevel, ABoolean noSourceComment) {
  ChainGuard guard;
  for (const TreeListCell* cell = firstCell(trees); cell; cell = cell->next.get()) {
    if (!guard.pass(cell)) loopingTrees();
    if (cell->kind != 27) statementError(modYRBPSSTM, 1, "Invalid tree in Tvl_StmtTree::Tvl_StmtTree");
    ++treeCount;
    auto* tree = static_cast<Node*>(cell->tree.get());
    Tvl_Statement* statement = makeStatement(tree, noSourceComment, *this);
    if (tree->kind != 22) hasStatements = 1;
    if (!statement) continue;
    statement->topLevel = topLevel;
    if (!cell->next) statement->lastInTree = 1;
    seqAppend<Tvl_Statement*>(statements, statement);
  }
}

Tvl_StmtTree::~Tvl_StmtTree() { clear(); }

void Tvl_StmtTree::clear() {
  for (auto* n = seqFirst<Tvl_Statement*>(statements); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Tvl_FunctionStatement*>(functionStatements);
  seqFreeAll<Tvl_AssignmentStatement*>(assignmentStatements);
  seqFreeAll<Tvl_MoveStatement*>(moveStatements);
  seqFreeAll<Tvl_IfStatement*>(ifStatements);
  seqFreeAll<Tvl_WhileStatement*>(whileStatements);
  seqFreeAll<Tvl_Statement*>(statements);
}

void Tvl_StmtTree::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) {
  exprMemberName = memberName;
  analyzePhase1First(appl, fixup, containing);
  analyzePhase1Usage(appl, containing);
}

void Tvl_StmtTree::analyzePhase1First(Tvl_Appl& appl, const FuncFixUpProcessor& fixup,
                                      const Tvl_Symbol* containing) {
  for (auto* n = seqFirst<Tvl_Statement*>(statements); n; n = n->nextNode()) {
    const PlaceScope place(block, n->element);
    n->element->analyzePhase1(appl, fixup, containing);
  }
}

void Tvl_StmtTree::analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  for (auto* n = seqFirst<Tvl_Statement*>(statements); n; n = n->nextNode()) {
    const PlaceScope place(block, n->element);
    n->element->analyzePhase1Usage(appl, containing);
  }
}

bool statementsSpZero() { return taskSet.control && taskSet.control->zeroOption; }

void Tvl_StmtTree::analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  exprMemberName = memberName;
  const bool zero = statementsSpZero();
  for (auto* n = seqFirst<Tvl_Statement*>(statements); n; n = n->nextNode()) {
    const PlaceScope place(block, n->element);
    if (zero) Tvl_TempNumVarsHelper::zeroOutPerStmtCount();
    n->element->analyzePhase2(appl, containing);
  }
}

void Tvl_StmtTree::resolveFunctionInvocations(const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing,
                                              ABoolean mainFunction) {
  for (auto* n = seqFirst<Tvl_FunctionStatement*>(functionStatements); n; n = n->nextNode()) {
    const PlaceScope place(block, n->element);
    n->element->resolveFunctionInvocation(fixup, containing, mainFunction);
  }
  for (auto* n = seqFirst<Tvl_AssignmentStatement*>(assignmentStatements); n; n = n->nextNode()) {
    const PlaceScope place(block, n->element);
    n->element->resolveFunctionInvocation(fixup, containing, mainFunction);
  }
  for (auto* n = seqFirst<Tvl_MoveStatement*>(moveStatements); n; n = n->nextNode()) {
    const PlaceScope place(block, n->element);
    n->element->resolveFunctionInvocation(fixup, containing, mainFunction);
  }
  for (auto* n = seqFirst<Tvl_IfStatement*>(ifStatements); n; n = n->nextNode()) {
    const PlaceScope place(block, n->element);
    n->element->resolveFunctionInvocations(fixup, containing, mainFunction);
  }
  for (auto* n = seqFirst<Tvl_WhileStatement*>(whileStatements); n; n = n->nextNode()) {
    const PlaceScope place(block, n->element);
    n->element->resolveFunctionInvocations(fixup, containing, mainFunction);
  }
}

sequence* Tvl_StmtTree::processOptionStatement() {
  for (auto* n = seqFirst<Tvl_Statement*>(statements); n; n = n->nextNode())
    if (sequence* found = n->element->processOptionStatement()) return found;
  return nullptr;
}

void Tvl_StmtTree::fixLineNumbers() {
  for (auto* n = seqFirst<Tvl_Statement*>(statements); n; n = n->nextNode()) n->element->fixLineNumbers();
}

ABoolean Tvl_StmtTree::isComplex() {
  const auto* appl = static_cast<const Tvl_Appl*>(Tvl_Statement::pCAP);
  if (appl && appl->traceBackRequested) return 1;
  for (auto* n = seqFirst<Tvl_Statement*>(statements); n; n = n->nextNode())
    if (n->element->isComplex()) return 1;
  return 0;
}

// ---- Tvl_StmtBlock ----------------------------------------------------------------------

Tvl_StmtBlock::Tvl_StmtBlock(_TREE_LIST* trees, uint32_t textLength, const char* text, uint32_t afterLength,
                             const char* afterText, Enum_StmtBlock kind, const AString& memberName)
    : textLength(textLength), text(text), afterLength(afterLength), afterText(afterText), kind(kind) {
  exprMemberName = memberName;
  tree = new Tvl_StmtTree(trees, 1, 0);
  tree->block = this;
  if (Module::tracing(6)) {
    OutputFile& out = Module::Stream();
    out << yendl << AString("2AD Trees from Tvl_StmtBlock:") << yendl;
    dumpNode(reinterpret_cast<const Node*>(trees), 2, 0);
    out << yendl;
  }
  auto* node = new seqnode<Tvl_StmtBlock*>(this);
  list_pAll.addAsLast(node);
  listNode_ = node;
}

Tvl_StmtBlock::~Tvl_StmtBlock() {
  delete tree;
  list_pAll.unlinkNode(listNode_);
  delete static_cast<seqnode<Tvl_StmtBlock*>*>(listNode_);
}

void Tvl_StmtBlock::analyzeStmtsPhase1(Tvl_Appl& appl) {
  FuncFixUpProcessor none;
  if (tree) tree->analyzePhase1(appl, none, nullptr);
}

void Tvl_StmtBlock::analyzeStmtsPhase2(Tvl_Appl& appl) {
  if (tree) tree->analyzePhase2(appl, nullptr);
}

namespace {
// The lines of a stated-length text: read to its length or its NUL.
int countTextLines(const char* text, uint32_t length) {
  if (!text) return 0;
  int lines = 1;
  for (uint32_t i = 0; i < length && text[i]; ++i)
    if (text[i] == '\r') ++lines;
  return lines;
}
}  // namespace

int Tvl_StmtBlock::textLines() const {
  return text ? countTextLines(text, textLength) : (kind == stmtBlock_MainProc ? 0 : 1);
}

void Tvl_StmtBlock::fixLineNumbers() {
  lineOffset = stmtOffset;
  if (tree) {
    Tvl_Statement::thisBlocksLineNumberOffset = static_cast<uint32_t>(stmtOffset);
    tree->fixLineNumbers();
  }
  int lines = textLines();
  const bool withOption = kind == stmtBlock_Process && blockProcOption() != 6;
  if (withOption) ++lines;
  if (afterText)
    lines += countTextLines(afterText, afterLength);
  else if (withOption)
    ++lines;
  stmtOffset += lines;
  endLineNumber = stmtOffset;
}
