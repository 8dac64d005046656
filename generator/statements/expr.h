// Expressions, conditions and operands of the process logic as the statement
// analysis reads them from the parser's statement trees.
//
// The trees are the parser's packed records in part memory (statement_parser.h);
// child fields are 32-bit links. Analysis works on a copy of each expression
// tree in which every operand is replaced by an analysed-operand node (kind 37).
#pragma once

#include <cstdint>

#include "astring.h"
#include "statement_parser.h"
#include "ylist.h"

class Tvl_LitNumeric;
class Tvl_Symbol;
class Tvl_Table;
class FuncFixUpProcessor;
class ModuleSlot;

using Node = NodeHead;

inline constexpr uint32_t kNodeAnalysedOperand = 37;

// Resolves the operands of a statement: read from a parse subtree, renamed for
// function instances, then looked up among the application's symbols.
class Stmt_SimpleOperand {
 public:
  // The operand's form as read.
  enum : uint8_t { formNone = 0, formName = 1, formString = 2, formDbcsString = 3, formNumber = 4, formSigned = 5 };

  Stmt_SimpleOperand() = default;
  ~Stmt_SimpleOperand() = default;

  // Forms 4 and 5 are numeric literals.
  static bool isNumericLiteralForm(uint8_t form) { return form == formNumber || form == formSigned; }

  void reader(const Node* tree);
  AString qualifiedName() const;
  AString fullReference() const;
  void substituteParameters(const FuncFixUpProcessor& fixup);
  ABoolean fixSimpleOperand(uint32_t mask, const Tvl_Symbol* containing, uint32_t altMask,
                            const Tvl_Symbol* altContaining);
  AString cobolName();
  AString cobolReference(ABoolean numericLiteralByName);
  void setIsUsedAsMapParm();

  // With deferredLiteral set, makes the numeric literal of the text without
  // look-up and takes it as the symbol; marks the literal and answers it (null
  // when the symbol is no numeric literal). The caller may then fix its length,
  // type and decimals.
  Tvl_LitNumeric* fix_pQI_Sym_LitNumeric();

  // The literal text of a string token without its quotes (form 2 or 3).
  static AString unquote(const AString& text, uint8_t form);

  Tvl_Symbol* symbol = nullptr;
  Tvl_Symbol* indexSymbol = nullptr;
  uint8_t form = formNone;
  uint8_t indexForm = formNone;
  AString qualifier;
  AString name;
  AString indexText;
  ABoolean isSpecialWord = 0;
  ABoolean deferredLiteral = 0;
  ABoolean isFunctionResult = 0;
  AString literal;
  void* spare = nullptr;
  Tvl_Symbol* mapParmName = nullptr;
  Tvl_Symbol* mapParmOccurrence = nullptr;

 private:
  void read(const Node* tree, uint32_t depth);
};

// The analysed-operand node that takes an operand subtree's place in a working
// copy. It lives in part memory so that a parent's link can point at it.
struct AnalysedOperandNode {
  uint32_t kind = kNodeAnalysedOperand;
  Stmt_SimpleOperand operand;
  Node* replaced = nullptr;
};

// Replaces the subtree at `link` by an analysed-operand node read from it.
AnalysedOperandNode* wrapOperand(NodeLink& link);

// Internal errors of the statement analysis: message 62 of the statement
// module with the text and the location code; they end the run.
[[noreturn]] void statementError(int location, const AString& text);
// The location code of the last internal error raised here (0 before any):
// the code names the failed check, which the message text alone may not.
int lastInternalErrorLocation();
// The kinds of symbol the last look-up of an operand's name wanted when the
// name was not found (0 before any): the message in the words of the parts
// tells what the statement takes there, not the look-up's exact kinds.
uint32_t lastUndefinedNameKinds();
// The condition generator's module tag, under which its lines are written.
ModuleSlot& conditionGeneratorModule();
// Internal errors of the condition generator's module.
[[noreturn]] void conditionGeneratorError(int location, const AString& text);
// Whether a numeric display record or table item is first copied into a
// numeric temporary when blanks count as zeros.
bool movesToTempNum(const Tvl_Symbol* s);
// The generation option that compares numeric items holding spaces as zero.
bool spZeroOption();
// Walks of expression trees and lists stop past this depth or length: a
// damaged tree (a cycle, runaway nesting) must not recurse without end.
inline constexpr uint32_t kMaxTreeDepth = 1000;
// The member whose logic is analysed, named when a walk stops on a loop.
extern AString exprMemberName;
[[noreturn]] void loopingTree();
// The text of a token node, up to its stated length or its NUL, whichever
// comes first; empty for a null node or text.
AString tokenText(const Node* token);

// Comparison-operator code of a CONDITION node's operator token:
// 0 IS, 1 NOT, 2 IN, 3 =, 4 not equal, 5 >, 6 <, 7 >=, 8 <=.
int conditionType(const Node* operatorToken);
ABoolean isAComplexConditionalExpr(const Node* tree);
ABoolean isAComplexCompare(int code, const Node* left, const Node* right);
void addTableUsed(Stmt_SimpleOperand& operand, sequence& tablesUsed);  // seqnode<Tvl_Table*>
// The text of a token node; null for a null node. The text is the token's
// stated length long and need not end with a NUL: read it through tokenText.
const char* getTokenName(const Node* node);

// An arithmetic expression: the parse tree, its working copy and its state.
class ArithmeticExpr {
 public:
  explicit ArithmeticExpr(Node* parseTree);
  ~ArithmeticExpr();
  ArithmeticExpr(const ArithmeticExpr&) = delete;
  ArithmeticExpr& operator=(const ArithmeticExpr&) = delete;

  void resolveOperands(NodeLink& link, uint32_t mask, const FuncFixUpProcessor& fixup,
                       const Tvl_Symbol* containing);
  void lookForSubstitutionVariables2(Node* tree, sequence& seen);
  void addToListOfTablesUsed2(Node* tree, sequence& tablesUsed);
  Node* copyTrees(NodeLink& link);
  void restoreTrees(NodeLink& link);

  Node* parseTree = nullptr;
  NodeLink workingTree{};
  ABoolean analysed = 0;
  ABoolean copied = 0;

 private:
  // The working copy is this object's own from construction on, analysed or
  // not, and freed with it.
  bool ownsCopy_ = false;
};

// A condition: the parse tree, its working copy and its state.
class ConditionalExpr {
 public:
  explicit ConditionalExpr(Node* parseTree);
  ~ConditionalExpr();
  ConditionalExpr(const ConditionalExpr&) = delete;
  ConditionalExpr& operator=(const ConditionalExpr&) = delete;

  void fixConditionalExpr2(NodeLink& link, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing);
  void fixConditionOp(NodeLink& link);
  void fixCondition(int code, NodeLink& left, NodeLink& right, const FuncFixUpProcessor& fixup,
                    const Tvl_Symbol* containing);
  void lookForSubstitutionVariables2(Node* tree, sequence& seen);
  void addToListOfTablesUsed2(Node* tree, sequence& tablesUsed);
  void analyzeComplexCondition2(Node* tree, ABoolean first);
  void analyzeComplexCompare(Node* left, Node* right);
  Node* copyTrees(NodeLink& link);
  void restoreTrees(NodeLink& link);

  Node* parseTree = nullptr;
  NodeLink workingTree{};
  ABoolean analysed = 0;
  ABoolean copied = 0;

 private:
  // The working copy is this object's own from construction on, analysed or
  // not, and freed with it.
  bool ownsCopy_ = false;
};

// Tree builders for the statement rewrites (nodes in part memory).
Node* newTokenTree(const char* name);
Node* newTreeListCell(Node* tree);
Node* newBranchTree(Node* target);
Node* newConditionTree(Node* left, const char* operatorText, Node* right);
Node* newIfTree(Node* condition, Node* thenList, Node* elseList);
Node* newAssignTree(Node* target, Node* source, ABoolean simpleMove);
Node* newSubscriptTree(Node* item, const char* indexName);
void newOperandList(const Node* node, sequence& list);  // appends seqnode<Stmt_SimpleOperand*>

// A numeric record or table item moved into a numeric temporary before a
// condition compares it: the operand before the move and the temporary.
struct TempNumMove {
  Tvl_Symbol* symbol;
  Tvl_Symbol* subscript;
  Tvl_Symbol* temporary;
};  // lists hold seqnode<TempNumMove>

// A paragraph label of generated condition logic.
class Tvl_Label {
 public:
  explicit Tvl_Label(uint32_t number = 0) : number(number) {}
  static AString newName();              // "QYWCONDLBL-" + nextLabel, then counts on
  static void place(Tvl_Label& label);   // paragraph, only for a named label
  static void goTo(Tvl_Label& label);    // GO TO, naming the label first when needed
  // The IF and WHILE generators' names for the same two steps.
  void generateGoTo() { goTo(*this); }
  void generateParagraph() { place(*this); }

  uint32_t number;
  AString name;
  static int nextLabel;  // number of the next generated label
};
