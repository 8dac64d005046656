// Statement blocks and operands as the model builds and uses them. They stand
// with the model, whose literals and fix-up processors they make; the statement
// analysis fills in the phases and the line numbers of its trees.
#include <algorithm>

#include "funcfixup.h"
#include "items.h"
#include "statement.h"

sequence Tvl_StmtBlock::list_pAll;
sequence Tvl_FunctionStatement::ulist_pAll;

// ---- statement blocks ---------------------------------------------------------

namespace {
AString blockText(const char* text, uint32_t length) {
  return text && length ? AString(std::string(text, length)) : AString();
}
// One line more than the text has carriage returns.
uint32_t lineCount(const AString& text) {
  const std::string& s = text.str();
  return static_cast<uint32_t>(std::count(s.begin(), s.end(), '\r')) + 1;
}
}  // namespace

void Tvl_StmtTree::analyzePhase1(Tvl_Appl*, FuncFixUpProcessor*, Tvl_Symbol*) {}
void Tvl_StmtTree::analyzePhase2(Tvl_Appl*, Tvl_Symbol*) {}
void Tvl_StmtTree::resolveFunctionInvocations(Tvl_StmtTree*, FuncFixUpProcessor*, Tvl_Symbol*, ABoolean) {}
void Tvl_StmtTree::shiftLineNumbers(uint32_t) {}
void Tvl_StmtTree::generate(Tvl_Appl&, const Tvl_Symbol*, const Tvl_StmtBlock*) {}
void Tvl_StmtTree::generateStatements(Tvl_Appl&, const Tvl_Symbol*, const Tvl_StmtBlock*) {}

Tvl_StmtBlock::Tvl_StmtBlock(_TREE_LIST* trees, uint32_t textLength, const char* text, uint32_t secondLength,
                             const char* second, Enum_StmtBlock kind)
    : stmtTree(trees),
      stmtText(blockText(text, textLength)),
      secondText(blockText(second, secondLength)),
      blockKind(kind) {
  auto* node = new seqnode<Tvl_StmtBlock*>(this);
  list_pAll.addAsLast(node);
  listNode_ = node;
}

Tvl_StmtBlock::~Tvl_StmtBlock() {
  list_pAll.unlinkNode(listNode_);
  delete static_cast<seqnode<Tvl_StmtBlock*>*>(listNode_);
}

void Tvl_StmtBlock::analyzeStmtsPhase1(Tvl_Appl* appl) {
  FuncFixUpProcessor none;
  stmtTree.analyzePhase1(appl, &none, nullptr);
}

void Tvl_StmtBlock::analyzeStmtsPhase2(Tvl_Appl* appl) { stmtTree.analyzePhase2(appl, nullptr); }

void Tvl_StmtBlock::fixLineNumbers() {
  stmtTree.shiftLineNumbers(stmtOffset);
  stmtOffset += lineCount(stmtText) + lineCount(secondText);
}
