// Link stand-ins for the statement base until it lands.
#include "statement.h"

// Builds the statement objects from the line range, comment switch and condition tree they are
// given; the second node argument is ignored and fixLineNumbers leaves the lines alone.
Tvl_Statement::Tvl_Statement(int32_t first, int32_t last, ABoolean noComment)
    : noSourceComment(noComment), firstLineNumber(first), lastLineNumber(last) {}
Tvl_Statement::~Tvl_Statement() = default;
void Tvl_Statement::fixLineNumbers() {}
Tvl_ConditionStatement::Tvl_ConditionStatement(Node* conditionNode, Node*, int32_t first, int32_t last,
                                               ABoolean noComment)
    : Tvl_Statement(first, last, noComment), condition(conditionNode) {}
Tvl_ConditionStatement::~Tvl_ConditionStatement() = default;
