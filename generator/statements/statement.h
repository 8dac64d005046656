// Class statics of the statement classes that every run starts afresh.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "astring.h"
#include "expr.h"
#include "module.h"
#include "ylist.h"

class Tvl_Appl;
class Tvl_Symbol;
class Tvl_StmtBlock;
class Tvl_StmtTree;
class FuncFixUpProcessor;

// Module tags of the statement units.
extern ModuleSlot modYRBPSBLK, modYRBPSSTM, modYRBPSUBS, modYRBPSPOS, modYRBPSSEM, modYRBPSIFF, modYRBPSWHL,
    modYRBPGSTM, modYRBPGPOS, modYRBPGUBS, modYRBPGRET, modYRBPGTST, modYRBPGSEM, modYRBPGIFF, modYRBPGWHL,
    modYRBPSASN, modYRBPGASN, modYRBPSFUN, modYRBPGPER, modYRBPSMVA, modYRBPGMVA;
extern ModuleSlot modYRBPSFND, modYRBPSMOV, modYRBPSRET, modYRBPSTST;
// The CALL units: analysis and generation.
extern ModuleSlot modYRBPSCAL, modYRBPGCAL;
extern ModuleSlot modYRBPSXFR, modYRBPGXFR, modYRBPSDXR, modYRBPGDXF, modYRBPSSET, modYRBPGSET;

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
  // Stores `source` into `target` with the conversions their types need, then
  // the target updates. `counter` numbers the statement's QYWTMP temporaries;
  // `processName` is the source name written to QYWRTS-PRC-NAME.
  void generateMove(uint32_t& counter, Tvl_Symbol* source, Tvl_Symbol* sourceIndex, Tvl_Symbol* target,
                    Tvl_Symbol* targetIndex, const AString& processName);
  // The conversion of characters (`source`, its length text `sourceLength`)
  // into a NUM item by the run-time services, the parameters given as the
  // CALL names them.
  void generateCharactersToNumber(const AString& processName, const AString& sourceLength, const AString& source,
                                  const AString& targetLength, const AString& target, int32_t decimals);
  // Whether generateMove has a store of `source` into `target`; without one
  // it stops the generation, naming the statement and both items.
  static bool movable(const Tvl_Symbol* source, const Tvl_Symbol* target);
  // What follows every store into `target`: sign fix-up, output-selected
  // flags, message-file switch, zeroed indicators.
  void generateTargetUpdates(Tvl_Symbol* target, Tvl_Symbol* targetIndex, ABoolean indicatorMoved,
                             ABoolean converted);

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
  // The end line number of the block being generated: no source line beyond it
  // is written.
  static uint32_t lastLineOfBlock;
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
  // A state test (code 0 IS, 1 NOT). With a line prefix (the labelled form)
  // it starts its own line with the prefix; else it writes into the current
  // line. A test that would leave the condition empty is an internal error.
  void generateIsOrNot(int code, const Node* left, const Node* right, const AString& linePrefix);
  void startIsOrNotLine(int code, const AString& linePrefix);
  // X IN A: leaves 0 or the index of the matching element in QYWTST.
  void expandIN(const Node* left, const Node* right, Tvl_Label& trueLabel, Tvl_Label& falseLabel,
                const Tvl_StmtBlock* block);
  // One relation (codes 3 to 8) ending with an open IF, through the runtime
  // services for the pairs a plain relation compares wrongly. `processName`
  // is the source name of the block that holds the statement.
  void generateRuntimeCompare(const Node* left, int code, const Node* right, Tvl_Label& trueLabel,
                              Tvl_Label& falseLabel, const Tvl_StmtBlock* block);
  void generateRuntimeCompare(Tvl_Symbol* left, Tvl_Symbol* leftSubscript, int code, Tvl_Symbol* right,
                              Tvl_Symbol* rightSubscript, const AString& processName);

  ConditionalExpr condition;
  Tvl_StmtTree* thenTree = nullptr;  // owned
};

class Tvl_LitNumeric;
class Tvl_Table;
class ModuleSlot;

// The parsed statement trees of one block of process logic: the first cell of
// a parser tree list (kind 27). The records belong to the parser's arena.
struct _TREE_LIST;

// The kinds of statement block the model builds.
enum Enum_StmtBlock : uint8_t { stmtBlock_MainProc = 1, stmtBlock_Process = 2, stmtBlock_StmtGrp = 3 };

// Lines of a text: 0 for none, else one more than its carriage returns.
int countLines(const char* text);
// The next source line of `buffer` from `offset` (up to a CR or the NUL), with
// the offset moved past its line end.
AString getNextMLECLine(uint32_t& offset, const char* buffer);
// The same within the first `length` bytes of the buffer.
AString getNextMLECLine(uint32_t& offset, const char* buffer, uint32_t length);
// Whether the SPZERO option of the control data is set.
bool statementsSpZero();
// Cuts `text` near its character n (1-based) and moves the remainder into
// `rest`, never splitting a doubled quote or a double-byte character.
void splitTraceText(AString& text, AString& rest, size_t n);

// The statements built from one list of parse trees, in source order, with the
// side lists of the kinds that later steps visit (none of which own).
class Tvl_StmtTree {
 public:
  Tvl_StmtTree(_TREE_LIST* trees, ABoolean topLevel, ABoolean noSourceComment);
  ~Tvl_StmtTree();
  Tvl_StmtTree(const Tvl_StmtTree&) = delete;
  Tvl_StmtTree& operator=(const Tvl_StmtTree&) = delete;

  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing);
  void analyzePhase1First(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing);
  void analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing);
  void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing);
  void resolveFunctionInvocations(const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing,
                                  ABoolean mainFunction);
  sequence* processOptionStatement();
  void fixLineNumbers();
  ABoolean isComplex();
  // Writes the COBOL of the block's statements (after the section's opening
  // lines) and the block's remaining source lines.
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block);
  void generateStatements(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block);

  // The member whose logic the tree holds; the walks name it when a list
  // loops or nests too deeply (exprMemberName is the one being worked on).
  AString memberName;
  // The block whose statements these are; null for the nested trees of IF and
  // WHILE, whose walks keep the enclosing block's place.
  const Tvl_StmtBlock* block = nullptr;

  _TREE_LIST* trees = nullptr;
  int32_t treeCount = 0;
  sequence statements;            // seqnode<Tvl_Statement*>, owned
  sequence functionStatements;    // seqnode<Tvl_FunctionStatement*>
  sequence assignmentStatements;  // seqnode<Tvl_AssignmentStatement*>
  sequence moveStatements;        // seqnode<Tvl_MoveStatement*>
  sequence ifStatements;          // seqnode<Tvl_IfStatement*>
  sequence whileStatements;       // seqnode<Tvl_WhileStatement*>
  ABoolean hasStatements = 0;

 private:
  void build(ABoolean topLevel, ABoolean noSourceComment);
  void clear();
};

// A block of process logic: a main function, a process or a statement group.
// Every block of the run stands in list_pAll in creation order. The trees and
// texts belong to the caller.
class Tvl_StmtBlock {
 public:
  Tvl_StmtBlock(_TREE_LIST* trees, uint32_t textLength, const char* text, uint32_t afterLength,
                const char* afterText, Enum_StmtBlock kind, const AString& memberName = AString());
  virtual ~Tvl_StmtBlock();
  Tvl_StmtBlock(const Tvl_StmtBlock&) = delete;
  Tvl_StmtBlock& operator=(const Tvl_StmtBlock&) = delete;

  // Slots 0 and 1: the block's generated and source names.
  virtual AString blockGenName() const = 0;
  virtual AString blockTvlName() const = 0;
  // Slots 2 and 3: the two analysis phases; a block that is no process runs
  // the first with an empty fix-up processor.
  virtual void analyzeStmtsPhase1(Tvl_Appl& appl);
  virtual void analyzeStmtsPhase2(Tvl_Appl& appl);

  // Adds the run's running offset to the block's line numbers, then moves the
  // offset past the lines of the block's text and of the text after it.
  void fixLineNumbers();
  // The lines of the block's own text: the statements before a process's I/O
  // (an empty text of a process or group counts one line).
  int textLines() const;
  sequence* processOptionStatement() { return tree ? tree->processOptionStatement() : nullptr; }
  // The I/O option of the owning process (EXECUTE, 6, for the other kinds).
  virtual uint8_t blockProcOption() const { return 6; }

  static int32_t stmtOffset;  // running statement offset of the run
  static sequence list_pAll;  // seqnode<Tvl_StmtBlock*>, creation order

  uint32_t textLength = 0;
  const char* text = nullptr;
  uint32_t afterLength = 0;
  const char* afterText = nullptr;
  int32_t endLineNumber = 0;
  // What fixLineNumbers added to the statements' lines; before, their lines
  // are those of the block's own text.
  int32_t lineOffset = 0;
  Tvl_StmtTree* tree = nullptr;  // owned
  Enum_StmtBlock kind;

 private:
  seqlink* listNode_ = nullptr;
};

// ---- intermediate classes -------------------------------------------------------

class Tvl_AssignLikeStatement : public Tvl_Statement {
 public:
  using Tvl_Statement::Tvl_Statement;
  // Decides whether both names of an assignment are looked up as containers
  // (records, maps) or as items, then resolves the source and the target.
  void fixQualAssign(Stmt_SimpleOperand& target, Stmt_SimpleOperand& source, const Tvl_Symbol* containing);
  // The number of the next QYWTMP temporary of the statement being generated.
  uint32_t tempCounter = 0;
};

// Whether the operand is an unqualified name that denotes a record or map.
ABoolean isContainerName(const Stmt_SimpleOperand& operand);
// Whether the operand is a name that denotes an item-like symbol.
ABoolean isItemName(const Stmt_SimpleOperand& operand);
// The usage flags and temporaries of a store of `source` into `target`, for
// each same-named element pair when both are containers.
void analyzeContainerAssignment(Stmt_SimpleOperand& target, Stmt_SimpleOperand& source);
void analyzeAssignmentUsage(const Tvl_Symbol* source, const Tvl_Symbol* target);
// A store into the segmentation item of a conversational main program makes
// the program save its segment (and return through the traceback table on the
// monitor targets). The name is compared over its first seven characters or
// whole.
void noteSegmentTarget(Tvl_Appl& appl, const Tvl_Symbol* target, bool overSevenCharacters);

// A statement that phase 1 replaces by another built from a new parse tree.
class Tvl_RewritableStatement : public Tvl_Statement {
 public:
  Tvl_RewritableStatement(Node* node, int32_t firstLineNumber, int32_t lastLineNumber, ABoolean noSourceComment)
      : Tvl_Statement(firstLineNumber, lastLineNumber, noSourceComment), ownTree(node) {}
  Node* ownTree = nullptr;  // not owned
  ABoolean rewritten = 0;
};

class Tvl_IfStatement;
// A statement that phase 1 replaces by an IF statement.
class Tvl_IfRewritableStatement : public Tvl_RewritableStatement {
 public:
  using Tvl_RewritableStatement::Tvl_RewritableStatement;
  ~Tvl_IfRewritableStatement() override;
  ABoolean isComplex() override;
  void analyzePhase1(Tvl_Appl&, const FuncFixUpProcessor&, const Tvl_Symbol*) override {}
  void analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;
  Node* conditionTree = nullptr;
  Node* ifTree = nullptr;
  Tvl_IfStatement* ifStatement = nullptr;  // owned; the replacement
};

// ---- branch, process option and empty statements ----------------------------------

class Tvl_BranchStatement : public Tvl_Statement {
 public:
  Tvl_BranchStatement(Node* node, ABoolean noSourceComment);
  ABoolean isComplex() override { return 1; }
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  void analyzePhase1Usage(Tvl_Appl&, const Tvl_Symbol*) override {}
  void analyzePhase2(Tvl_Appl&, const Tvl_Symbol*) override {}
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;

  AString targetName;
  Tvl_Symbol* targetSymbol = nullptr;
};

class Tvl_ProcessOptionStatement : public Tvl_Statement {
 public:
  Tvl_ProcessOptionStatement(Node* node, ABoolean noSourceComment);
  ABoolean isComplex() override;
  void analyzePhase1(Tvl_Appl&, const FuncFixUpProcessor&, const Tvl_Symbol*) override {}
  void analyzePhase1Usage(Tvl_Appl&, const Tvl_Symbol*) override {}
  void analyzePhase2(Tvl_Appl&, const Tvl_Symbol*) override {}
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;
  sequence* processOptionStatement() override { return &tablesUsed; }
};

class Tvl_EmptyStatement : public Tvl_Statement {
 public:
  Tvl_EmptyStatement(Node* node, ABoolean noSourceComment);
  ABoolean isComplex() override { return 0; }
  void analyzePhase1(Tvl_Appl&, const FuncFixUpProcessor&, const Tvl_Symbol*) override {}
  void analyzePhase1Usage(Tvl_Appl&, const Tvl_Symbol*) override {}
  void analyzePhase2(Tvl_Appl&, const Tvl_Symbol*) override {}
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;
};

// ---- IF and WHILE -------------------------------------------------------------------

class Tvl_IfStatement : public Tvl_ConditionStatement {
 public:
  Tvl_IfStatement(Node* node, ABoolean noSourceComment);
  ~Tvl_IfStatement() override;
  ABoolean isComplex() override;
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  void analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;
  sequence* processOptionStatement() override;
  void fixLineNumbers() override;
  void resolveFunctionInvocations(const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing,
                                  ABoolean mainFunction) override;

  int32_t elseLineNumber = 0;
  int32_t endLineNumber = 0;
  Tvl_StmtTree* elseTree = nullptr;  // owned
};

class Tvl_WhileStatement : public Tvl_ConditionStatement {
 public:
  Tvl_WhileStatement(Node* node, ABoolean noSourceComment);
  ABoolean isComplex() override;
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  void analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;
  sequence* processOptionStatement() override;
  void fixLineNumbers() override;
  void resolveFunctionInvocations(const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing,
                                  ABoolean mainFunction) override;

  int32_t endLineNumber = 0;
};

class Tvl_FunctionStatement;
// An assignment: target = arithmetic expression, target = operand (a simple
// move; MOVE becomes one) or target = function invocation.
class Tvl_AssignmentStatement : public Tvl_AssignLikeStatement {
 public:
  Tvl_AssignmentStatement(Node* node, ABoolean noSourceComment);
  ~Tvl_AssignmentStatement() override;
  ABoolean isComplex() override;
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  void analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;
  void resolveFunctionInvocation(const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing, ABoolean flag);
  static int MaxDigits;  // largest number of digits of an arithmetic result

  ArithmeticExpr source;
  Stmt_SimpleOperand target;
  ABoolean rounded = 0;
  ABoolean simpleMove = 0;
  Node* invocationTree = nullptr;        // the invocation, or its call-form copy
  Node* targetCopy = nullptr;            // built for an invocation source
  Tvl_FunctionStatement* functionStatement = nullptr;  // owned
  Node* valueAssignmentTree = nullptr;   // target = QYWRTN-<function>
  Node* parsedInvocationTree = nullptr;
  Node* targetTree = nullptr;
  Tvl_AssignmentStatement* valueAssignment = nullptr;  // owned

 private:
  void analyzeArithmetic();
  ABoolean analyzeRemainder(const Node* node, uint32_t depth);
  AnalysedOperandNode* simpleSource() const;
  // Generation.
  void generateSimpleAssignment(const Tvl_StmtBlock* block);
  void generateArithmeticAssignment(const Tvl_StmtBlock* block);
  ABoolean generateRemainderForm(const Node* node, const Tvl_StmtBlock* block, uint32_t depth);
  void generateRemainder(const Node* dividend, const Node* divisor, const Tvl_StmtBlock* block);
  AString generateComplexExpression(const Node* node, int32_t u, int32_t v, ABoolean truncate, ABoolean& isNew,
                                    const Tvl_StmtBlock* block, uint32_t depth);
  AString generateSimpleExpression(const Node* node, uint32_t depth);
  void generateTempNumMoves(Node* node, sequence& records, uint32_t depth);
  void writeIdentification(size_t column, const Tvl_StmtBlock* block);
};

// MOVEA source TO target [FOR count]: element by element, as a loop over the
// special index items.
class Tvl_MoveaStatement : public Tvl_AssignLikeStatement {
 public:
  Tvl_MoveaStatement(Node* node, ABoolean noSourceComment);
  ABoolean isComplex() override { return 0; }
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  void analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;

  Stmt_SimpleOperand source;
  Stmt_SimpleOperand target;
  Stmt_SimpleOperand count;
  ABoolean hasCount = 0;

 private:
  bool countIsIndex() const;
};

// MOVE source TO target: phase 1 works on the simple move target = source
// that the function-invocation pass built for it.
class Tvl_MoveStatement : public Tvl_RewritableStatement {
 public:
  Tvl_MoveStatement(Node* node, ABoolean noSourceComment);
  ~Tvl_MoveStatement() override;
  ABoolean isComplex() override { return 0; }
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  void analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;
  void resolveFunctionInvocation(const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing, ABoolean flag);
  Node* assignTree = nullptr;
  Tvl_AssignmentStatement* assignment = nullptr;  // owned
};

// FIND value table[.column] true false: IF value IN table.column with the
// branches as then- and else-parts (the first column without a column).
class Tvl_FindStatement : public Tvl_IfRewritableStatement {
 public:
  Tvl_FindStatement(Node* node, ABoolean noSourceComment);
  ~Tvl_FindStatement() override;
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  Node* columnTree = nullptr;
  Node* trueBranchTree = nullptr;
  Node* falseBranchTree = nullptr;
  Node* thenList = nullptr;
  Node* elseList = nullptr;
  ABoolean columnTokenCreated = 0;
};
// RETR value table[.column] target [column]: IF value IN table.column with
// target = table.returncolumn(QYWTST) as then-part (columns 1 and 2 when
// none are named).
class Tvl_RetrStatement : public Tvl_IfRewritableStatement {
 public:
  Tvl_RetrStatement(Node* node, ABoolean noSourceComment);
  ~Tvl_RetrStatement() override;
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  Node* searchColumnTree = nullptr;
  Node* returnColumnTree = nullptr;
  Node* valueTree = nullptr;
  Node* moveTree = nullptr;
  Node* thenList = nullptr;
  ABoolean searchColumnTokenCreated = 0;
  ABoolean returnColumnTokenCreated = 0;
};
// TEST operand word true false: IF operand IS word with the branches, or,
// without a true target, IF operand NOT word with the false branch.
class Tvl_TestStatement : public Tvl_IfRewritableStatement {
 public:
  Tvl_TestStatement(Node* node, ABoolean noSourceComment);
  ~Tvl_TestStatement() override;
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  Node* firstBranchTree = nullptr;
  Node* secondBranchTree = nullptr;
  Node* thenList = nullptr;
  Node* elseList = nullptr;
};

// The DOT_OP node table.column over the table name token. Without a column
// node the table's n-th column (1-based) is named by a token made from its
// source name, and `created` is set.
Node* newTableColumnTree(Node* tableToken, Node* column, int n, ABoolean& created);
// Writes the statement-tree dump of `node` to the trace at `indent`.
void dumpStatementTree(const Node* node, size_t indent);

class Function_Node;
class Operand_Description;
class CallLink;
class Tvl_Map;
// CALL of another program or of a built-in service of the runtime. Analysis
// resolves the arguments and records on the application what the program
// will need; generation dispatches by the called name.
class Tvl_CallStatement : public Tvl_Statement {
 public:
  Tvl_CallStatement(Node* node, ABoolean noSourceComment);
  ~Tvl_CallStatement() override;
  ABoolean isComplex() override { return 1; }
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  void analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;

  // The generators of the dispatch; each writes the lines of one call form.
  void genProgramCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genAuditCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genCreatxCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genHquCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genConversionCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genCommitCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genRollbackCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genWaitCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genPurgeCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genChartCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genCheckDigitCall(Tvl_Appl& appl, const Tvl_StmtBlock* block, const char* serviceWord);
  void genUiErrorCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genUiLocationCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genServicesCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genNlsCodeCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  void genMessageMoveCall(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  // The SQL connect service after the call's identification lines: the
  // CONNECT its arguments ask for (their data names: user, password,
  // database or RESET, and the two result fields or neither). `replyReset`
  // writes the reply reset line of a call with REPLY; empty without.
  static void genSqlConnectCall(const std::vector<AString>& arguments, const std::function<void()>& replyReset);

  // The shared lines of the service calls.
  void writeProcessIdentification(const Tvl_StmtBlock* block);
  void writeProgramName();
  void writeReplyReset();

  AString calledName;
  sequence arguments;  // seqnode<Stmt_SimpleOperand*>, owned, source order
  ABoolean noMaps = 0, reply = 0, nonTvl = 0;
  const Function_Node* functionNode = nullptr;
  // The operand description passed with each argument (null for none), in
  // argument order; filled by the first analysis phase of a function call.
  std::vector<const Operand_Description*> descriptions;
  static int conv_item_num;

 private:
  void analyzeAudit(Tvl_Appl& appl);
  void analyzeCreatx(Tvl_Appl& appl);
  void analyzeConversion(Tvl_Appl& appl);
  void analyzeHquCall(Tvl_Appl& appl);
  void analyzeProgramCall(Tvl_Appl& appl);
  // Whether UQKRSVCS, UQKRSNLS and UQKRSMVE are services for this application.
  bool runtimeServicesAllowed(const Tvl_Appl& appl) const;
};

// The moves of every variable of a map between its own area QYWMP- and its
// argument area QYWAE-; back from the argument area with `mark` set, only the
// changed variables move and each is selected for output.
void genMapToArgumentArea(const Tvl_Map& map);
void genMapFromArgumentArea(const Tvl_Map& map, ABoolean mark);

class Tvl_Record;
// DXFR program [record] [NONTVL]: a direct transfer to another program.
class Tvl_DxfrStatement : public Tvl_Statement {
 public:
  Tvl_DxfrStatement(Node* node, ABoolean noSourceComment);
  ABoolean isComplex() override { return 1; }
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  void analyzePhase1Usage(Tvl_Appl&, const Tvl_Symbol*) override {}
  void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;

  AString programName;
  AString recordName;
  ABoolean nonTvl = 0;
  Tvl_Record* record = nullptr;
};

// SET target keywords: the state of a map, record, map variable or item.
class Tvl_SetStatement : public Tvl_Statement {
 public:
  Tvl_SetStatement(Node* node, ABoolean noSourceComment);
  ABoolean isComplex() override { return 1; }
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  void analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;

  Stmt_SimpleOperand target;
  ABoolean page = 0, alarm = 0, clear = 0, empty = 0, scan = 0, setNull = 0, setCursor = 0, defined = 0, full = 0,
           modified = 0;
  uint8_t intensity = 0, protection = 0, colour = 0, highlight = 0;
  ABoolean attributeChange = 0;

 private:
  void generateFieldAttributes();
};

// XFER target [record] [, map] [NONTVL]: ends the program and transfers to
// another transaction or program.
class Tvl_XferStatement : public Tvl_Statement {
 public:
  Tvl_XferStatement(Node* node, ABoolean noSourceComment);
  ABoolean isComplex() override { return 1; }
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  void analyzePhase1Usage(Tvl_Appl&, const Tvl_Symbol*) override {}
  void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;

  AString targetName;
  AString recordName;
  AString mapName;
  ABoolean nonTvl = 0;
  Tvl_Record* record = nullptr;
  // The map shown first; in a web transaction the first UI record.
  Tvl_Symbol* map = nullptr;

 private:
  void generateWebTransfer();
  void generateTransfer();
};

class Tvl_CallStatement;
class Tvl_Process;
class Tvl_StmtGrp;
// A function invocation: a PERFORM (or traceback GO TO) of the invoked
// process's instance with the arguments pushed on the runtime stacks. The
// words QYWRTN, QYWCLOS and QYWFLO become branches, the service words and the
// call form a CALL statement.
class Tvl_FunctionStatement : public Tvl_Statement {
 public:
  Tvl_FunctionStatement(Node* node, ABoolean noSourceComment);
  ~Tvl_FunctionStatement() override;
  ABoolean isComplex() override { return 1; }
  void analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) override;
  void analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) override;
  void generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) override;
  void resolveFunctionInvocation(const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing,
                                 ABoolean inMainFunction);
  void generateInvocation(Tvl_Appl& appl, const Tvl_StmtBlock* block);
  // The line that hands control to the invoked section `target`.
  void generateTransfer(Tvl_Appl& appl, const AString& target);
  // The literal-stack bytes the arguments take: each literal's stack item,
  // 32 + 4 for each map variable passed to a map parameter.
  int32_t literalStackBytes() const;
  // The bytes the invocation's literal arguments and map variables take on
  // the literal stack, for sizing its blocks (the literals of an invocation
  // made as a CALL take none).
  uint32_t argumentArea() const;

  static sequence ulist_pAll;  // seqnode<Tvl_FunctionStatement*>
  uint32_t argAreaLength = 0;  // bytes of copied arguments (application analysis)

  Node* invocationTree = nullptr;  // not owned
  Node* callTree = nullptr;        // owned
  Tvl_CallStatement* callStatement = nullptr;  // owned
  sequence arguments;              // seqnode<Stmt_SimpleOperand*>, owned
  int32_t literalByteCount = 0;
  AString functionName;
  Tvl_Process* functionInstance = nullptr;
  // The statement group the invocation names, when it names no process: a
  // group takes no arguments and is performed as a process without them is.
  Tvl_StmtGrp* statementGroup = nullptr;
  Node* returnValueTree = nullptr;  // owned with its token
  Tvl_AssignmentStatement* returnValueAssignment = nullptr;  // owned
  Tvl_BranchStatement* branch = nullptr;  // owned

 private:
  seqlink* listNode_ = nullptr;  // in ulist_pAll
};

// The internal error of the statement units: message 62 with the unit's tag
// and the text.
[[noreturn]] void statementError(ModuleSlot& unit, int location, const AString& text);
// A line of the generation trace: written to the trace stream only when the
// run traces at level 2 or more, never into the program.
void generationTrace(ModuleSlot& unit, const AString& text);

// A remote call that converts its data: the call-link entry, a copy of the
// called name and the statement's arguments, for the conversion descriptors.
// The run deletes every one at its end.
class RemoteCall {
 public:
  RemoteCall(const CallLink* link, const AString& calledName, const sequence* arguments);
  virtual ~RemoteCall() = default;
  const CallLink* callLink = nullptr;
  AString calledName;
  const sequence* arguments = nullptr;  // seqnode<Stmt_SimpleOperand*>, the statement's
  static sequence class_list;           // seqnode<RemoteCall*>
};

// The first lines of an invocation that returns through the traceback table:
// the next entry number is stored; answers it. The caller's "GO TO name."
// follows, then the entry's label (labelLine).
uint32_t returnPoint(Module& m, unsigned long site, Tvl_Appl& appl);
// "QYWLABEL-n." at column 8 whatever the current indentation.
void labelLine(Module& m, unsigned long site, uint32_t n);
// Leaves the block when the flow error routine was asked for.
void flowTest(Module& m, unsigned long site, const AString& blockName, const char* endIf);
// The same for the statements of `block`, whose section it leaves: the
// statements of a main-function entry stand in their process's flow section.
void flowTest(Module& m, unsigned long site, const Tvl_StmtBlock* block, const char* endIf);
// Whether `block` holds statements of the main level: those of a
// main-function entry or of a main process, which no invocation returns to
// when QYWFLO leaves the chain through the traceback table.
bool mainLevelBlock(const Tvl_StmtBlock* block);

// Lines of a nested group stand two columns further right; the indent is
// popped on every way out, an internal error's included.
class NestedIndent {
 public:
  NestedIndent();
  ~NestedIndent();
  NestedIndent(const NestedIndent&) = delete;
  NestedIndent& operator=(const NestedIndent&) = delete;
};

// Sets the statics above to their starting values.
void resetStatementStatics();

// ---- faults of the user's logic ---------------------------------------------------

// Where the statement walks are: the block and the statement being resolved,
// analysed or generated, so that a fault of the user's logic is told where
// the user wrote it.
struct StatementPlace {
  const Tvl_StmtBlock* block = nullptr;
  const Tvl_Statement* statement = nullptr;
  void reset() { *this = StatementPlace(); }
};
StatementPlace& statementPlace();

// Sets the place for its lifetime and then restores the earlier one. A null
// block (a nested tree's) keeps the enclosing block; a null statement, or one
// the analysis made (without a source comment), the enclosing statement.
class PlaceScope {
 public:
  PlaceScope(const Tvl_StmtBlock* block, const Tvl_Statement* statement);
  ~PlaceScope();
  PlaceScope(const PlaceScope&) = delete;
  PlaceScope& operator=(const PlaceScope&) = delete;

 private:
  StatementPlace saved_;
};

// The messages of the catalogue for faults of the user's logic. Each has the
// place as its first insert.
enum LogicFaultMessage : int {
  msgNotDefined = 79,      // %2 (what) %3 (name) is not defined
  msgHasNoItem = 88,       // %2 (what) %3 (name) has no item %4
  msgNoSuchCall = 81,      // %2 is no process, function or statement group
  msgStatementFault = 82,  // %2: what is wrong with the statement
};

// The place of the current statement in the words of the parts: "Process
// ORD-LINE, line 3", "Statement group OUTER, line 1", "Main function
// ORD-MAIN, line 2". A process's line counts from the first line of its
// statements before the I/O; a line of the statements after the I/O is
// counted from their first line and said so. A function's instance is named
// by its function.
AString placeText();

// A fault of the user's logic at the current place: severe message `number`
// with the place as its first insert and `inserts` after it. Ends the run as
// every severe message does.
[[noreturn]] void logicFault(ModuleSlot& unit, int site, LogicFaultMessage number,
                             std::initializer_list<AString> inserts);
// The same at a place the caller names: a fault of a part outside its
// statements ("Process ADDREC", blockText).
[[noreturn]] void logicFaultAt(ModuleSlot& unit, int site, LogicFaultMessage number, const AString& place,
                               std::initializer_list<AString> inserts);
// A block in the words of the parts, without a line: "Process ADDREC",
// "Statement group OUTER".
AString blockText(const Tvl_StmtBlock& block);

// A message text in the user's words at a block: the names made for a
// function's parameters and local storage become the user's names.
AString userWords(const Tvl_StmtBlock* block, const AString& text);

// The word the parts use for a symbol's kind ("item", "record", "map",
// "table", "process", "statement group", "literal", ...).
AString symbolKindWord(const Tvl_Symbol* symbol);
