// Class statics of the statement classes that every run starts afresh.
#pragma once

#include <cstdint>

#include "astring.h"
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

class Tvl_Appl;
class Tvl_Symbol;
class Tvl_LitNumeric;
class FuncFixUpProcessor;

// The parsed statement trees of one block of process logic. Their records come
// from the statement parsers; the model only passes them on.
struct _TREE_LIST;

// The kinds of statement block the model builds.
enum Enum_StmtBlock : uint8_t { stmtBlock_MainProc = 1, stmtBlock_Process = 2, stmtBlock_StmtGrp = 3 };

// The statement tree of one block. Until the statement analysis exists its
// phases and the resolution of invocations find nothing to do.
class Tvl_StmtTree {
 public:
  explicit Tvl_StmtTree(_TREE_LIST* trees) : trees(trees) {}
  void analyzePhase1(Tvl_Appl* appl, FuncFixUpProcessor* fixUps, Tvl_Symbol* ioObject);
  void analyzePhase2(Tvl_Appl* appl, Tvl_Symbol* ioObject);
  static void resolveFunctionInvocations(Tvl_StmtTree* tree, FuncFixUpProcessor* fixUps, Tvl_Symbol* ioObject,
                                         ABoolean flag);
  // The statements' line numbers, shifted by the block's offset in the run.
  void shiftLineNumbers(uint32_t offset);

  _TREE_LIST* trees;
};

// A block of process logic: a process, a main process or a statement group.
// Every block of the run stands in list_pAll in creation order.
class Tvl_StmtBlock {
 public:
  Tvl_StmtBlock(_TREE_LIST* trees, uint32_t textLength, const char* text, uint32_t secondLength,
                const char* second, Enum_StmtBlock kind);
  virtual ~Tvl_StmtBlock();
  Tvl_StmtBlock(const Tvl_StmtBlock&) = delete;
  Tvl_StmtBlock& operator=(const Tvl_StmtBlock&) = delete;

  // Slots 0 and 1: the block's generated and source names.
  virtual AString blockGenName() const = 0;
  virtual AString blockTvlName() const = 0;
  // Slots 2 and 3: the two analysis phases; a block that is no function runs
  // the first with an empty fix-up processor.
  virtual void analyzeStmtsPhase1(Tvl_Appl* appl);
  virtual void analyzeStmtsPhase2(Tvl_Appl* appl);

  // Adds the run's running offset to the block's line numbers, then moves the
  // offset past the lines of the block's text and of the text after it.
  void fixLineNumbers();

  static uint32_t stmtOffset;  // running statement offset of the run
  static sequence list_pAll;   // seqnode<Tvl_StmtBlock*>, creation order

  Tvl_StmtTree stmtTree;
  AString stmtText, secondText;
  Enum_StmtBlock blockKind;

 private:
  seqlink* listNode_ = nullptr;
};

// An operand of a statement or an invocation.
class Stmt_SimpleOperand {
 public:
  // Kinds 4 and 5 are numeric literals.
  static bool isNumericLiteralKind(uint8_t kind) { return kind == 4 || kind == 5; }

  // When asked for (makeNumericLiteral), makes a numeric literal of the text
  // without look-up and takes it as the symbol; marks the operand's literal and
  // answers it (null when the symbol is no numeric literal). The caller may
  // then fix its length, type and decimals.
  Tvl_LitNumeric* fix_pQI_Sym_LitNumeric();

  uint8_t kind = 0;
  Tvl_Symbol* symbol = nullptr;
  uint8_t literalMark = 0;
  ABoolean makeNumericLiteral = 0;
  AString text;
};

// A function invocation of the statements; none exist before the statement
// analysis builds them.
class Tvl_FunctionStatement {
 public:
  static sequence ulist_pAll;  // seqnode<Tvl_FunctionStatement*>
  uint32_t argAreaLength = 0;  // bytes of copied arguments (application analysis)
};

// A remote call of the application; the run deletes every one at its end.
class RemoteCall {
 public:
  virtual ~RemoteCall() = default;
  static sequence class_list;  // seqnode<RemoteCall*>
};

// Sets the statics above to their starting values.
void resetStatementStatics();
