// Class statics of the statement classes that every run starts afresh.
#pragma once

#include <cstdint>

#include "ylist.h"

class Tvl_AssignmentStatement {
 public:
  static int MaxDigits;  // largest number of digits of an arithmetic result
};

class Tvl_CallStatement {
 public:
  static int conv_item_num;
};

class Tvl_Label {
 public:
  static int nextLabel;  // number of the next generated label
};

class Tvl_Statement {
 public:
  // The current block's source text and line bookkeeping.
  static void* pCAP;
  static char* mlecBuffer;
  static uint32_t mlecBufferLength;
  static char* pAfterBuffer;
  static uint32_t afterLength;
  static uint32_t lastWrittenLineNumber;
  static uint32_t offsetOfStartOfNextLine;
  static uint32_t thisBlocksLineNumberOffset;
};

class Tvl_StmtBlock {
 public:
  static uint32_t stmtOffset;  // running statement offset of the run
};

// A remote call of the application; the run deletes every one at its end.
class RemoteCall {
 public:
  virtual ~RemoteCall() = default;
  static sequence class_list;  // seqnode<RemoteCall*>
};

// Sets the statics above to their starting values.
void resetStatementStatics();
