// Stand-ins of the expression functions the statements call.
#include "expr.h"

// Holds a condition's parse tree by pointer only; workingTree stays unset and the analysis passes
// change nothing, so destruction frees no nodes.
ConditionalExpr::ConditionalExpr(Node* parseTree) : parseTree(parseTree) {}
ConditionalExpr::~ConditionalExpr() = default;
void ConditionalExpr::fixConditionalExpr2(NodeLink&, const FuncFixUpProcessor&, const Tvl_Symbol*) {}
void ConditionalExpr::lookForSubstitutionVariables2(Node*, sequence&) {}
void ConditionalExpr::addToListOfTablesUsed2(Node*, sequence&) {}
void ConditionalExpr::analyzeComplexCondition2(Node*, ABoolean) {}
// Answers 0 for every tree, null included, without reading it.
ABoolean isAComplexConditionalExpr(const Node*) { return 0; }
