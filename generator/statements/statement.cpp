#include "statement.h"

int Tvl_AssignmentStatement::MaxDigits = 17;
int Tvl_CallStatement::conv_item_num = 0;
int Tvl_Label::nextLabel = 1;
void* Tvl_Statement::pCAP = nullptr;
char* Tvl_Statement::mlecBuffer = nullptr;
uint32_t Tvl_Statement::mlecBufferLength = 0;
char* Tvl_Statement::pAfterBuffer = nullptr;
uint32_t Tvl_Statement::afterLength = 0;
uint32_t Tvl_Statement::lastWrittenLineNumber = 0;
uint32_t Tvl_Statement::offsetOfStartOfNextLine = 0;
uint32_t Tvl_Statement::thisBlocksLineNumberOffset = 0;
uint32_t Tvl_Statement::lastLineOfBlock = UINT32_MAX;
int32_t Tvl_StmtBlock::stmtOffset = 0;
sequence RemoteCall::class_list;

void resetStatementStatics() {
  Tvl_AssignmentStatement::MaxDigits = 17;
  Tvl_CallStatement::conv_item_num = 0;
  Tvl_Label::nextLabel = 1;
  Tvl_Statement::pCAP = nullptr;
  Tvl_Statement::mlecBuffer = nullptr;
  Tvl_Statement::mlecBufferLength = 0;
  Tvl_Statement::pAfterBuffer = nullptr;
  Tvl_Statement::afterLength = 0;
  Tvl_Statement::lastWrittenLineNumber = 0;
  Tvl_Statement::offsetOfStartOfNextLine = 0;
  Tvl_Statement::thisBlocksLineNumberOffset = 0;
  Tvl_Statement::lastLineOfBlock = UINT32_MAX;
  Tvl_StmtBlock::stmtOffset = 0;
  statementPlace().reset();
}

StatementPlace& statementPlace() {
  static StatementPlace place;
  return place;
}

PlaceScope::PlaceScope(const Tvl_StmtBlock* block, const Tvl_Statement* statement) : saved_(statementPlace()) {
  if (block) statementPlace().block = block;
  // A statement the analysis made (a rewrite's IF and its moves, which write
  // no source comment) stands for the user's statement, which keeps the place.
  if (statement && !statement->noSourceComment) statementPlace().statement = statement;
}

PlaceScope::~PlaceScope() { statementPlace() = saved_; }


// The length of the segmentation area that the transfer generator writes.
extern "C" const int32_t ssmAreaLength = 10;
