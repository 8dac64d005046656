// Statements without code generation of their own: analysis replaces MOVE by
// a simple assignment and FIND, RETR and TEST by an IF statement built from
// trees made here; every later step goes to the replacement.
#include <initializer_list>

#include "appl.h"
#include "codegen.h"
#include "expr.h"
#include "items.h"
#include "partmem.h"
#include "records.h"
#include "statement.h"
#include "tvlbase.h"

namespace {

template <class T>
const T* as(const Node* node) {
  return reinterpret_cast<const T*>(node);
}
Node* at(const NodeLink& link) { return static_cast<Node*>(link.get()); }

void releaseToken(Node* n) {
  if (!n) return;
  if (void* text = reinterpret_cast<TokenNode*>(n)->token.text.get()) partmem::release(text);
  partmem::release(n);
}
void releaseNode(Node* n) {
  if (n) partmem::release(n);
}
// A CONDITION node with the operator token made for it.
void releaseCondition(Node* n) {
  if (!n) return;
  releaseToken(at(reinterpret_cast<ConditionNode*>(n)->op));
  partmem::release(n);
}
// A DOT_OP node, with its column token when the rewrite made it.
void releaseTableColumn(Node* n, ABoolean tokenCreated) {
  if (!n) return;
  if (tokenCreated) releaseToken(at(reinterpret_cast<TwoOperandNode*>(n)->right));
  partmem::release(n);
}

// The rewrite written to the trace: the statement's tree and the one built.
void traceRewrite(const AString& heading, const AString& statement, const Node* original, const char* created,
                  const Node* built) {
  if (!Module::tracing(6)) return;
  OutputFile& out = Module::Stream();
  out << yendl << heading << yendl << statement << yendl;
  dumpStatementTree(original, 4);
  out << yendl << AString(created) << yendl;
  dumpStatementTree(built, 4);
  out << yendl;
}

// The branch to `target` and its list cell, when there is a target.
void branchTo(Node* target, Node*& branch, Node*& list) {
  if (!target) return;
  branch = newBranchTree(target);
  list = newTreeListCell(branch);
}

// Builds the IF over the rewrite's condition and lists, traces the rewrite of
// the statement `name` and runs the IF's phase 1.
void replaceByIf(Tvl_IfRewritableStatement& s, const char* name, Node* thenList, Node* elseList, Tvl_Appl& appl,
                 const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) {
  s.ifTree = newIfTree(s.conditionTree, thenList, elseList);
  s.rewritten = 1;
  traceRewrite(AString(name) + " statement ==> IF statement:", AString(" The ") + name + " statement:", s.ownTree,
               " The created IF statement:", s.ifTree);
  s.ifStatement = new Tvl_IfStatement(s.ifTree, 1);
  s.ifStatement->analyzePhase1(appl, fixup, containing);
}

// What every rewrite into an IF built: the replacement first (its condition
// copy points into the trees), then the IF, its lists and the condition.
void releaseIfRewrite(Tvl_IfRewritableStatement& s, std::initializer_list<Node*> nodes) {
  delete s.ifStatement;
  s.ifStatement = nullptr;
  releaseNode(s.ifTree);
  for (Node* n : nodes) releaseNode(n);
  releaseCondition(s.conditionTree);
}

// The true and false targets of a TRUE/FALSE node.
Node* trueTarget(const Node* n) { return n ? at(as<TwoOperandNode>(n)->left) : nullptr; }
Node* falseTarget(const Node* n) { return n ? at(as<TwoOperandNode>(n)->right) : nullptr; }

}  // namespace

Node* newTableColumnTree(Node* tableToken, Node* column, int n, ABoolean& created) {
  if (!column) {
    const AString name = tokenText(tableToken);
    auto* table = static_cast<Tvl_Table*>(Tvl_Symbol::find(name, sym_Table));
    // A RETR or FIND naming a table that is not among the parts (or a name
    // that is no table) is the user's mistake, told as any undefined name.
    if (!table) logicFault(modYRBPSSTM, 10, msgNotDefined, {"table", name});
    auto* c = seqFirst<Tvl_TableItem*>(table->columns);
    for (int i = 1; c && i < n; ++i) c = c->nextNode();
    // Without columns named, RETR takes the table's second column for the value.
    if (!c)
      logicFault(modYRBPSSTM, 9, msgStatementFault,
                 {"table " + name + " has no column " + AString(n) + " for the statement to take"});
    column = newTokenTree(c->element->tvlName().c_str());
    created = 1;
  }
  auto* dot = static_cast<TwoOperandNode*>(partmem::allocate(sizeof(TwoOperandNode)));
  if (!dot) {
    if (created) releaseToken(column);
    created = 0;
    statementError(modYRBPSSTM, 29, "No storage left for a statement tree");
  }
  dot->kind = kNodeDot;
  dot->left.set(tableToken);
  dot->right.set(column);
  return reinterpret_cast<Node*>(dot);
}

// ---- MOVE ------------------------------------------------------------------------------

Tvl_MoveStatement::~Tvl_MoveStatement() {
  delete assignment;
  releaseNode(assignTree);
}

void Tvl_MoveStatement::resolveFunctionInvocation(const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing,
                                                  ABoolean flag) {
  if (assignment) return;
  const auto* n = as<MoveNode>(ownTree);
  // MOVE source TO target is target = source, a simple move.
  assignTree = newAssignTree(at(n->target), at(n->source), 1);
  assignment = new Tvl_AssignmentStatement(assignTree, 1);
  assignment->resolveFunctionInvocation(fixup, containing, flag);
}

void Tvl_MoveStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup,
                                      const Tvl_Symbol* containing) {
  pCAP = &appl;
  rewritten = 1;
  if (!assignment) resolveFunctionInvocation(fixup, containing, 0);
  traceRewrite("MOVE statement ==> Assignment statement:", " The MOVE statement:", ownTree,
               " The created Assignment statement:", assignTree);
  assignment->analyzePhase1(appl, fixup, containing);
}

void Tvl_MoveStatement::analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  if (assignment) assignment->analyzePhase1Usage(appl, containing);
}

void Tvl_MoveStatement::analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  if (assignment) assignment->analyzePhase2(appl, containing);
}

void Tvl_MoveStatement::generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) {
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  if (assignment) assignment->generate(appl, containing, block);
}

// ---- FIND ------------------------------------------------------------------------------

Tvl_FindStatement::~Tvl_FindStatement() {
  releaseIfRewrite(*this, {thenList, elseList, trueBranchTree, falseBranchTree});
  releaseTableColumn(columnTree, columnTokenCreated);
}

void Tvl_FindStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup,
                                      const Tvl_Symbol* containing) {
  pCAP = &appl;
  if (rewritten) return;
  const auto* n = as<FindNode>(ownTree);
  // Without a column the search runs over the table's first column.
  columnTree = newTableColumnTree(at(n->name), at(n->qualified), 1, columnTokenCreated);
  conditionTree = newConditionTree(at(n->value), "IN", columnTree);
  const Node* targets = at(n->processes);
  branchTo(trueTarget(targets), trueBranchTree, thenList);
  branchTo(falseTarget(targets), falseBranchTree, elseList);
  replaceByIf(*this, "FIND", thenList, elseList, appl, fixup, containing);
}

// ---- RETR ------------------------------------------------------------------------------

Tvl_RetrStatement::~Tvl_RetrStatement() {
  Node* index = valueTree ? at(reinterpret_cast<SubscriptNode*>(valueTree)->subscript) : nullptr;
  releaseIfRewrite(*this, {thenList, moveTree, valueTree});
  releaseToken(index);
  releaseTableColumn(searchColumnTree, searchColumnTokenCreated);
  releaseTableColumn(returnColumnTree, returnColumnTokenCreated);
}

void Tvl_RetrStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup,
                                      const Tvl_Symbol* containing) {
  pCAP = &appl;
  if (rewritten) return;
  const auto* n = as<RetrNode>(ownTree);
  Node* table = at(n->trees[1]);
  // Without columns the search runs over column 1 and the value comes from
  // column 2.
  searchColumnTree = newTableColumnTree(table, at(n->trees[2]), 1, searchColumnTokenCreated);
  returnColumnTree = newTableColumnTree(table, at(n->trees[4]), 2, returnColumnTokenCreated);
  conditionTree = newConditionTree(at(n->trees[0]), "IN", searchColumnTree);
  // table.returncolumn(QYWTST): the IN test leaves the matching row in QYWTST.
  valueTree = newSubscriptTree(returnColumnTree, "QYWTST");
  moveTree = newAssignTree(at(n->trees[3]), valueTree, 1);
  thenList = newTreeListCell(moveTree);
  replaceByIf(*this, "RETR", thenList, nullptr, appl, fixup, containing);
}

// ---- TEST ------------------------------------------------------------------------------

Tvl_TestStatement::~Tvl_TestStatement() {
  releaseIfRewrite(*this, {thenList, elseList, firstBranchTree, secondBranchTree});
}

void Tvl_TestStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup,
                                      const Tvl_Symbol* containing) {
  pCAP = &appl;
  if (rewritten) return;
  const auto* n = as<TestNode>(ownTree);
  const Node* targets = at(n->processes);
  Node* t = trueTarget(targets);
  Node* f = falseTarget(targets);
  if (t) {
    conditionTree = newConditionTree(at(n->item), "IS", at(n->word));
    branchTo(t, firstBranchTree, thenList);
    branchTo(f, secondBranchTree, elseList);
  } else {
    // Only a false target: the negated test with that branch as then-part.
    conditionTree = newConditionTree(at(n->item), "NOT", at(n->word));
    branchTo(f, firstBranchTree, thenList);
  }
  replaceByIf(*this, "TEST", thenList, elseList, appl, fixup, containing);
}
