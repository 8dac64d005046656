// Class statics of the statement classes that every run starts afresh.
#pragma once

#include <cstdint>

#include "astring.h"
#include "expr.h"
#include "ylist.h"

class Tvl_AssignmentStatement {
 public:
  static int MaxDigits;  // largest number of digits of an arithmetic result
};

class Tvl_CallStatement {
 public:
  static int conv_item_num;
};

class Tvl_Appl;
class Tvl_Symbol;
class Tvl_StmtBlock;
class Tvl_StmtTree;
class FuncFixUpProcessor;

// The base of every statement of the process logic. The statement trees drive
// the statements through the virtual operations, in this slot order.
class Tvl_Statement {
 public:
  Tvl_Statement(int32_t firstLineNumber, int32_t lastLineNumber, ABoolean noSourceComment);
  virtual ~Tvl_Statement();
  Tvl_Statement(const Tvl_Statement&) = delete;
  Tvl_Statement& operator=(const Tvl_Statement&) = delete;

  virtual ABoolean isComplex() = 0;
  virtual void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) = 0;
  virtual void analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) = 0;
  virtual void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) = 0;
  virtual void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) = 0;
  virtual sequence* processOptionStatement() { return nullptr; }
  virtual void fixLineNumbers();

  // Source-line comments and table addressing written ahead of a statement.
  void writeSourceComment(uint32_t lineNumber);
  static void writeSourceLines(uint32_t lineNumber);
  static void writeStatementTrace(const AString& prefix, const AString& text);
  void generateTableAddressing();

  ABoolean topLevel = 0;
  ABoolean lastInTree = 0;
  sequence tablesUsed;  // seqnode<Tvl_Table*>
  ABoolean noSourceComment = 0;
  int32_t firstLineNumber = 0;
  int32_t lastLineNumber = 0;

  // The application being analysed or generated (a Tvl_Appl).
  static void* pCAP;
  // The current block's source text and line bookkeeping.
  static char* mlecBuffer;
  static uint32_t mlecBufferLength;
  static char* pAfterBuffer;
  static uint32_t afterLength;
  static uint32_t lastWrittenLineNumber;
  static uint32_t offsetOfStartOfNextLine;
  static uint32_t thisBlocksLineNumberOffset;
};

// A statement with a condition and a nested statement tree: IF and WHILE.
// The statement core owns the class's fields, construction and analysis; the
// condition generator's members below live with the expressions.
class Tvl_ConditionStatement : public Tvl_Statement {
 public:
  Tvl_ConditionStatement(Node* conditionNode, Node* statementList, int32_t firstLineNumber, int32_t lastLineNumber,
                         ABoolean noSourceComment);
  ~Tvl_ConditionStatement() override;
  virtual void resolveFunctionInvocations(const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing,
                                          ABoolean mainFunction) = 0;

  // Condition generation. `node` is a node of the analysed working copy.
  void generateSimpleCondition(const Node* node);
  void generateComplexCondition(const Node* node, uint32_t depth, Tvl_Label& trueLabel, Tvl_Label& falseLabel,
                                const Tvl_StmtBlock* block);
  void generateSimpleCompare(const Node* left, int code, const Node* right);
  void generateComplexCompare(const Node* left, int code, const Node* right, Tvl_Label& trueLabel,
                              Tvl_Label& falseLabel, const Tvl_StmtBlock* block);
  AString getComparisonOperatorLetters(int code);
  AString getComparisonOperatorSymbols(int code);
  void generateTempNumMoves(const Node* node, sequence& records);
  void makeTempNumOperand(const Node* operandNode, sequence& records);
  static void moveToTempNum(Tvl_Symbol*& symbol, Tvl_Symbol*& subscript);
  static void writeTempNumMove(Tvl_Symbol* symbol, Tvl_Symbol* subscript, Tvl_Symbol* temporary);
  static void rewriteTempNumMoves(sequence& records);
  static void writeRelationText(Tvl_Symbol* left, Tvl_Symbol* leftSubscript, const AString& operatorText,
                                Tvl_Symbol* right, Tvl_Symbol* rightSubscript);
  static void writeServiceResultTest(const AString& resultName, const AString& letters, const AString& value);
  // The steps that later work completes (IS/NOT tests, IN expansion, runtime
  // comparisons).
  void generateIsOrNot(int code, const Node* left, const Node* right, const AString& linePrefix);
  void expandIN(const Node* left, const Node* right, Tvl_Label& trueLabel, Tvl_Label& falseLabel,
                const Tvl_StmtBlock* block);
  void generateRuntimeCompare(const Node* left, int code, const Node* right, Tvl_Label& trueLabel,
                              Tvl_Label& falseLabel, const Tvl_StmtBlock* block);

  ConditionalExpr condition;
  Tvl_StmtTree* thenTree = nullptr;  // owned
};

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
  // Writes the COBOL of the block's statements (after the section's opening
  // lines) and the block's remaining source lines.
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block);
  void generateStatements(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block);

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
