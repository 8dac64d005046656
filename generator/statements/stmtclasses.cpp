// The statement base, the intermediate classes and the statement classes built
// from the trees: construction, complexity, line numbers and analysis.
#include <algorithm>
#include <cstring>

#include "appl.h"
#include "condition.h"
#include "parts.h"
#include "statement.h"
#include "tvlbase.h"

// Turns parse-tree nodes into statement objects and carries those objects through analysis. The
// constructors copy line numbers and wrap nested lists in statement trees, which the IF and WHILE
// classes own and pass each later step on to. Phase 1 fixes up conditions and looks up branch
// targets; phase 2 then analyses the condition and lists the tables it uses. Complexity travels
// upwards: one complex nested statement makes its enclosing IF or WHILE complex too, which changes
// how the outer condition is analysed.
void statementError(ModuleSlot& unit, int location, const AString& text) {
  Cnd_Severe c(unit, location, 62);
  c.addInsert(unit.tagText());
  c.addInsert(text);
  c.trap();
  throw CndSevereError{};  // trap does not come back; this keeps the promise visible
}

// The caller builds the text before the level test runs, so the cost of an expensive message is
// paid even with tracing off.
void generationTrace(ModuleSlot& unit, const AString& text) {
  if (Module::tracing(2)) unit.get().traceLine(text);
}

namespace {

template <class T>
const T* as(const Node* node) {
  // Nothing is checked here: the caller must already know that the node has the layout of T, or
  // the fields read are meaningless.
  return reinterpret_cast<const T*>(node);
}
Node* linked(const NodeLink& link) { return static_cast<Node*>(link.get()); }
int32_t lineOf(uint32_t line) { return static_cast<int32_t>(line); }

// Null and nodes of another kind give 0, so the cast to TokenNode is reached only for kind 26.
int32_t tokenLine(const Node* node) {
  return node && node->kind == 26 ? lineOf(as<TokenNode>(node)->token.line) : 0;
}

}  // namespace

// ---- Tvl_Statement ----------------------------------------------------------------------

Tvl_Statement::Tvl_Statement(int32_t firstLineNumber, int32_t lastLineNumber, ABoolean noSourceComment)
    : noSourceComment(noSourceComment), firstLineNumber(firstLineNumber), lastLineNumber(lastLineNumber) {}

// Releasing the list in the base spares the IF and WHILE classes, which fill it in phase 2, a
// cleanup of their own.
Tvl_Statement::~Tvl_Statement() { seqFreeAll<Tvl_Table*>(tablesUsed); }

void Tvl_Statement::fixLineNumbers() {
  firstLineNumber += static_cast<int32_t>(thisBlocksLineNumberOffset);
  lastLineNumber += static_cast<int32_t>(thisBlocksLineNumberOffset);
}

// ---- Tvl_ConditionStatement -----------------------------------------------------------

Tvl_ConditionStatement::Tvl_ConditionStatement(Node* conditionNode, Node* statementList, int32_t firstLineNumber,
                                               int32_t lastLineNumber, ABoolean noSourceComment)
    : Tvl_Statement(firstLineNumber, lastLineNumber, noSourceComment), condition(conditionNode) {
  // The tree is created even for a null list, which lets the later passes call thenTree without a
  // test. The comment flag goes down with it to the nested statements.
  thenTree = new Tvl_StmtTree(reinterpret_cast<_TREE_LIST*>(statementList), 0, noSourceComment);
}

Tvl_ConditionStatement::~Tvl_ConditionStatement() { delete thenTree; }

// ---- IF and WHILE -------------------------------------------------------------------

Tvl_IfStatement::Tvl_IfStatement(Node* node, ABoolean noSourceComment)
    : Tvl_ConditionStatement(linked(as<IfNode>(node)->condition), linked(as<IfNode>(node)->thenList),
                             lineOf(as<IfNode>(node)->lineIf), lineOf(as<IfNode>(node)->lineConditionEnd),
                             noSourceComment) {
  const auto* n = as<IfNode>(node);
  elseLineNumber = lineOf(n->lineElse);
  // The later of the two closing lines wins: 30 and 31 give 31, while 30 and an unset 0 give 30.
  // lastLineNumber, in contrast, stops at the end of the condition.
  endLineNumber = lineOf(std::max(n->lineEnd, n->lineEndEnd));
  // Also built when there is no ELSE, since every pass below uses elseTree unconditionally.
  elseTree = new Tvl_StmtTree(reinterpret_cast<_TREE_LIST*>(linked(n->elseList)), 0, noSourceComment);
}

Tvl_IfStatement::~Tvl_IfStatement() { delete elseTree; }

ABoolean Tvl_IfStatement::isComplex() {
  return isAComplexConditionalExpr(static_cast<const Node*>(condition.workingTree.get())) ||
         thenTree->isComplex() || elseTree->isComplex();
}

void Tvl_IfStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) {
  pCAP = &appl;
  condition.fixConditionalExpr2(condition.workingTree, fixup, containing);
  // Marked only after the fix-up has returned, and before the nested statements are visited.
  condition.analysed = 1;
  thenTree->analyzePhase1First(appl, fixup, containing);
  elseTree->analyzePhase1First(appl, fixup, containing);
}

void Tvl_IfStatement::analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  thenTree->analyzePhase1Usage(appl, containing);
  elseTree->analyzePhase1Usage(appl, containing);
}

namespace {
// The condition's part of phase 2, shared by IF and WHILE.
void analyzeConditionPhase2(Tvl_ConditionStatement& s, bool complex) {
  Node* working = static_cast<Node*>(s.condition.workingTree.get());
  // The flag covers the nested statements as well, so a simple condition around a complex
  // statement still takes this path. If neither branch applies, the condition gets no analysis
  // here.
  if (complex) {
    s.condition.analyzeComplexCondition2(working, 1);
  } else if (statementsSpZero()) {
    // The list starts empty for each condition and is freed right after the search, so nothing
    // found in one condition affects the next.
    sequence seen;
    s.condition.lookForSubstitutionVariables2(working, seen);
    seqFreeAll<void*>(seen);
  }
}
}  // namespace

void Tvl_IfStatement::analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  analyzeConditionPhase2(*this, isComplex());
  thenTree->analyzePhase2(appl, containing);
  elseTree->analyzePhase2(appl, containing);
  // Only the condition's own tree is passed, so tables used by nested statements are not collected
  // through this call.
  condition.addToListOfTablesUsed2(static_cast<Node*>(condition.workingTree.get()), tablesUsed);
}

// The THEN side is searched first and its result wins; ELSE is consulted only when THEN yields
// null.
sequence* Tvl_IfStatement::processOptionStatement() {
  if (sequence* found = thenTree->processOptionStatement()) return found;
  return elseTree->processOptionStatement();
}

// The base shifts the first and last lines only. The ELSE and closing lines are held here and need
// the same offset, or they would disagree with the nested statements.
void Tvl_IfStatement::fixLineNumbers() {
  Tvl_Statement::fixLineNumbers();
  thenTree->fixLineNumbers();
  elseLineNumber += static_cast<int32_t>(thisBlocksLineNumberOffset);
  elseTree->fixLineNumbers();
  endLineNumber += static_cast<int32_t>(thisBlocksLineNumberOffset);
}

void Tvl_IfStatement::resolveFunctionInvocations(const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing,
                                                 ABoolean mainFunction) {
  thenTree->resolveFunctionInvocations(fixup, containing, mainFunction);
  elseTree->resolveFunctionInvocations(fixup, containing, mainFunction);
}

Tvl_WhileStatement::Tvl_WhileStatement(Node* node, ABoolean noSourceComment)
    : Tvl_ConditionStatement(linked(as<WhileNode>(node)->condition), linked(as<WhileNode>(node)->body),
                             lineOf(as<WhileNode>(node)->lineWhile), lineOf(as<WhileNode>(node)->lineConditionEnd),
                             noSourceComment) {
  const auto* n = as<WhileNode>(node);
  endLineNumber = lineOf(std::max(n->lineEnd, n->lineEndEnd));
}

ABoolean Tvl_WhileStatement::isComplex() {
  return isAComplexConditionalExpr(static_cast<const Node*>(condition.workingTree.get())) || thenTree->isComplex();
}

void Tvl_WhileStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup,
                                       const Tvl_Symbol* containing) {
  pCAP = &appl;
  condition.fixConditionalExpr2(condition.workingTree, fixup, containing);
  condition.analysed = 1;
  thenTree->analyzePhase1First(appl, fixup, containing);
}

void Tvl_WhileStatement::analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  thenTree->analyzePhase1Usage(appl, containing);
}

void Tvl_WhileStatement::analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  // Complexity is worked out from the condition and the body together, before the body's own phase
  // 2.
  analyzeConditionPhase2(*this, isComplex());
  thenTree->analyzePhase2(appl, containing);
  condition.addToListOfTablesUsed2(static_cast<Node*>(condition.workingTree.get()), tablesUsed);
}

sequence* Tvl_WhileStatement::processOptionStatement() { return thenTree->processOptionStatement(); }

void Tvl_WhileStatement::fixLineNumbers() {
  Tvl_Statement::fixLineNumbers();
  thenTree->fixLineNumbers();
  endLineNumber += static_cast<int32_t>(thisBlocksLineNumberOffset);
}

void Tvl_WhileStatement::resolveFunctionInvocations(const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing,
                                                    ABoolean mainFunction) {
  thenTree->resolveFunctionInvocations(fixup, containing, mainFunction);
}

// ---- branch, process option and empty statements ----------------------------------

Tvl_BranchStatement::Tvl_BranchStatement(Node* node, ABoolean noSourceComment)
    : Tvl_Statement(0, 0, noSourceComment) {
  Node* name = nullptr;
  // The two node layouts keep the name and semicolon line in different structures. Any kind other
  // than 36 is read as a BranchNode, so the caller must pass nothing else.
  if (node->kind == 36) {
    name = linked(as<InvocationNode>(node)->name);
    lastLineNumber = lineOf(as<InvocationNode>(node)->lineSemicolon);
  } else {
    name = linked(as<BranchNode>(node)->name);
    lastLineNumber = lineOf(as<BranchNode>(node)->lineSemicolon);
  }
  targetName = tokenText(name);
  // Stays 0 when the name is not a token node.
  firstLineNumber = tokenLine(name);
}

void Tvl_BranchStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor&, const Tvl_Symbol*) {
  pCAP = &appl;
  // Set in phase 1 so that generation, which adds flow tests after calls according to this flag,
  // sees it even for statements that precede this branch.
  if (targetName == "QYWFLO") appl.hasFlowErrorRoutine = 1;
  targetSymbol = Tvl_Symbol::find(targetName, 0x10201, nullptr);
  // A FIND or TEST names the processes or groups it goes on with.
  if (!targetSymbol) logicFault(modYRBPSUBS, 1, msgNoSuchCall, {targetName});
}

Tvl_ProcessOptionStatement::Tvl_ProcessOptionStatement(Node* node, ABoolean noSourceComment)
    : Tvl_Statement(lineOf(as<ProcessOptionNode>(node)->line), lineOf(as<ProcessOptionNode>(node)->line),
                    noSourceComment) {}

// With traceback, the generated code leaves by a GO TO ending in a period and resumes at a new
// paragraph label; in COBOL that period would close any enclosing IF. Until pCAP is set the answer
// is 0.
ABoolean Tvl_ProcessOptionStatement::isComplex() {
  const auto* appl = static_cast<const Tvl_Appl*>(pCAP);
  return appl && appl->requiresTraceBack;
}

Tvl_EmptyStatement::Tvl_EmptyStatement(Node* node, ABoolean noSourceComment)
    : Tvl_Statement(lineOf(as<SemicolonNode>(node)->line), lineOf(as<SemicolonNode>(node)->line),
                    noSourceComment) {}

// ---- the rewritable statements: their constructors -------------------------------------

#define LINES(Type, first, last) lineOf(as<Type>(node)->first), lineOf(as<Type>(node)->last)

// LINES expands to casts of a variable called node, so the constructor parameter must keep that
// name.
Tvl_MoveStatement::Tvl_MoveStatement(Node* node, ABoolean noSourceComment)
    : Tvl_RewritableStatement(node, LINES(MoveNode, lineMove, lineSemicolon), noSourceComment) {}
Tvl_FindStatement::Tvl_FindStatement(Node* node, ABoolean noSourceComment)
    : Tvl_IfRewritableStatement(node, LINES(FindNode, lineFind, lineSemicolon), noSourceComment) {}
Tvl_RetrStatement::Tvl_RetrStatement(Node* node, ABoolean noSourceComment)
    : Tvl_IfRewritableStatement(node, LINES(RetrNode, lineRetr, lineSemicolon), noSourceComment) {}
Tvl_TestStatement::Tvl_TestStatement(Node* node, ABoolean noSourceComment)
    : Tvl_IfRewritableStatement(node, LINES(TestNode, lineTest, lineSemicolon), noSourceComment) {}

#undef LINES

Tvl_IfRewritableStatement::~Tvl_IfRewritableStatement() { delete ifStatement; }

// The answer is that of the replacing IF; without one the statement counts as simple.
ABoolean Tvl_IfRewritableStatement::isComplex() { return ifStatement ? ifStatement->isComplex() : 0; }

void Tvl_IfRewritableStatement::analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  if (ifStatement) ifStatement->analyzePhase1Usage(appl, containing);
}

// Condition analysis and table collection happen inside the replacing IF, so this statement's own
// table list is not filled here.
void Tvl_IfRewritableStatement::analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  if (ifStatement) ifStatement->analyzePhase2(appl, containing);
}
