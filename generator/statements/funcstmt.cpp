// Function invocations: resolution to the invoked process's instance and its
// arguments, the statements that stand for QYWRTN, QYWCLOS, QYWFLO and the
// service words, the analysis passes, and the caller's side of the stack
// convention.
#include <cstring>
#include <functional>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "expr.h"
#include "funcfixup.h"
#include "items.h"
#include "parts.h"
#include "statement.h"
#include "taskset.h"
#include "tvlbase.h"

namespace {

template <class T>
T* as(const Node* n) {
  return reinterpret_cast<T*>(const_cast<Node*>(n));
}
Node* at(const NodeLink& link) { return static_cast<Node*>(link.get()); }
uint32_t kindOf(const Tvl_Symbol* s) { return s ? static_cast<uint32_t>(s->symbolType()) : 0; }

constexpr uint32_t kMaskArgument = 0x1CE980, kMaskArgumentFirst = 0x180D7D, kMaskArgumentKinds = 0x1CFDBC;
constexpr uint32_t kKindsLiteral = 0x3C, kKindParm4 = 0x80000, kKindParm5 = 0x100000, kKindSqlItem = 0x8000;
constexpr uint8_t kMapVariableParm = 4, kStateParm = 5;
constexpr uint16_t kTokenCodeNameWord = 0x38C4;

bool isServiceWord(const AString& name) {
  static const char* const kWords[] = {"QYWC10", "QYWC11", "QYWCOMIT", "QYWCONCT", "QYWCONV",  "QYWG10",
                                       "QYWG11", "QYWPURGE", "QYWROLLB", "QYWWAIT", "QYWUIERR", "QYWUILOC"};
  for (const char* w : kWords)
    if (name == w) return true;
  return false;
}

// A CALL node over the invocation's name and arguments (shared).
Node* newCallTree(const Node* node) {
  auto* call = static_cast<CallNode*>(partmem::allocate(sizeof(CallNode)));
  std::memset(call, 0, sizeof *call);
  call->kind = kNodeCall;
  call->program.set(at(as<InvocationNode>(node)->name));
  call->arguments.set(at(as<InvocationNode>(node)->arguments));
  return reinterpret_cast<Node*>(call);
}

// The parameters of the invoked process (seqnode<Tvl_NameRef*>); null when none.
const sequence* parametersOf(const Tvl_Process* p) { return p && p->fixUps ? &p->fixUps->parmRefs : nullptr; }
bool hasLocalStorage(const Tvl_Process* p) { return p && p->fixUps && !p->fixUps->localRefs.isEmpty(); }
int32_t localStorageBytes(const Tvl_Process* p) {
  if (!hasLocalStorage(p)) return 0;
  const Tvl_NameRef* first = seqFirst<Tvl_NameRef*>(p->fixUps->localRefs)->element;
  return first && first->symbol ? first->symbol->bytes() : 0;
}

// Walks arguments and parameters pair by pair up to the shorter list, giving
// the visitor each argument, its parameter's kind and the parameter.
template <class F>
void forEachPair(const sequence& arguments, const Tvl_Process* p, F&& visit) {
  const sequence* parms = parametersOf(p);
  auto* parm = parms ? seqFirst<Tvl_NameRef*>(*parms) : nullptr;
  for (auto* a = seqFirst<Stmt_SimpleOperand*>(arguments); a && parm; a = a->nextNode(), parm = parm->nextNode())
    visit(*a->element, parm->element ? parm->element->kind : uint8_t{0},
          static_cast<const Tvl_NameRef*>(parm->element));
}

bool isNumber(uint8_t type) {
  return type == dt_BIN || type == dt_NUM || type == dt_NUMC || type == dt_PACK || type == dt_PACF;
}

bool isLiteralOperand(const Stmt_SimpleOperand& op) {
  return op.form >= Stmt_SimpleOperand::formString && op.form <= Stmt_SimpleOperand::formSigned;
}

uint32_t entriesOf(const Stmt_SimpleOperand& op, uint8_t parmType) {
  if (isLiteralOperand(op)) return 1;
  const uint32_t kind = kindOf(op.symbol);
  if ((kind == kKindParm4 || kind == sym_MapVar) && parmType == kMapVariableParm) return 5;
  if ((kind == kKindParm5 || kind == kKindSqlItem) && parmType == kStateParm) return 2;
  return 1;
}

// The literal-stack item of a literal symbol; null when it has none.
const Tvl_Symbol* stackItemOf(const Tvl_Symbol* s) {
  const auto* literal = dynamic_cast<const Tvl_Literal*>(s);
  return literal ? literal->tempItem : nullptr;
}

// The bytes a literal argument takes on the literal stack: its item's, or at
// least the record's when it is passed to a record parameter, since the
// called process reads the whole record there (0 when it has no item).
int32_t literalStackLength(const Stmt_SimpleOperand& op, const Tvl_NameRef* parm) {
  const Tvl_Symbol* item = stackItemOf(op.symbol);
  if (!item) return 0;
  const Tvl_Symbol* record = parm ? parm->symbol : nullptr;
  if (record && record->symbolType() == sym_Record && record->bytes() > item->bytes()) return record->bytes();
  return item->bytes();
}

}  // namespace

// ---- construction and analysis -------------------------------------------------------------

Tvl_FunctionStatement::Tvl_FunctionStatement(Node* node, ABoolean noSourceComment)
    : Tvl_Statement(static_cast<int32_t>(as<InvocationNode>(node)->lineOpen),
                    static_cast<int32_t>(as<InvocationNode>(node)->lineSemicolon), noSourceComment),
      invocationTree(node) {
  const Node* name = at(as<InvocationNode>(node)->name);
  functionName = tokenText(name);
  if (name && name->kind == kNodeToken) firstLineNumber = static_cast<int32_t>(as<TokenNode>(name)->token.line);
  // QYWRTN, QYWCLOS and QYWFLO act as branches from the start.
  if (functionName == "QYWRTN" || functionName == "QYWCLOS" || functionName == "QYWFLO")
    branch = new Tvl_BranchStatement(node, 1);
  auto* listed = new seqnode<Tvl_FunctionStatement*>(this);
  ulist_pAll.addAsLast(listed);
  listNode_ = listed;
}

Tvl_FunctionStatement::~Tvl_FunctionStatement() {
  ulist_pAll.unlinkNode(listNode_);
  delete static_cast<seqnode<Tvl_FunctionStatement*>*>(listNode_);
  delete branch;
  delete callStatement;
  if (callTree) partmem::release(callTree);
  delete returnValueAssignment;
  if (returnValueTree) {
    Node* token = at(as<AssignNode>(returnValueTree)->target);
    if (void* text = as<TokenNode>(token)->token.text.get()) partmem::release(text);
    partmem::release(token);
    partmem::release(returnValueTree);
  }
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(arguments); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Stmt_SimpleOperand*>(arguments);
}

void Tvl_FunctionStatement::resolveFunctionInvocation(const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing,
                                                      ABoolean main) {
  // An invocation among a main-function entry's statements is performed as
  // any other: the flag only travels on to a returned value's assignment.
  const auto* node = as<InvocationNode>(invocationTree);
  if (functionName == "QYWRTN" && at(node->arguments)) {
    if (returnValueTree) return;
    if (fixup.returnItem == nullptr)
      logicFault(modYRBPSFUN, 12, msgStatementFault, {"QYWRTN names a value to return, but the process returns none"});
    Node* target = newTokenTree(fixup.returnItem->name.c_str());
    as<TokenNode>(target)->token.number = kTokenCodeNameWord;
    returnValueTree = newAssignTree(target, at(node->arguments), 1);
    returnValueAssignment = new Tvl_AssignmentStatement(returnValueTree, 1);
    returnValueAssignment->resolveFunctionInvocation(fixup, containing, main);
    return;
  }
  if (!arguments.isEmpty()) return;
  newOperandList(at(node->arguments), arguments);
  const bool service = isServiceWord(functionName);
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(arguments); n; n = n->nextNode()) {
    Stmt_SimpleOperand& op = *n->element;
    op.substituteParameters(fixup);
    if (isLiteralOperand(op) && !service) op.deferredLiteral = 1;
    op.fixSimpleOperand(kMaskArgument, containing, kMaskArgumentFirst, nullptr);
  }
  functionInstance = Tvl_Process::getFunctionInstance(functionName, arguments);
  if (!functionInstance && arguments.isEmpty()) statementGroup = Tvl_StmtGrp::find(functionName);
  // Each literal argument is copied onto the stack in the form of its
  // parameter, which the parameter's binding gives later on.
  forEachPair(arguments, functionInstance, [](Stmt_SimpleOperand& op, uint8_t parmType, const Tvl_NameRef* parm) {
    if (parmType == kMapVariableParm) op.setIsUsedAsMapParm();
    if (auto* literal = isLiteralOperand(op) ? dynamic_cast<Tvl_Literal*>(op.symbol) : nullptr)
      literal->parameter = parm;
  });
}

void Tvl_FunctionStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup,
                                          const Tvl_Symbol* containing) {
  pCAP = &appl;
  const bool callForm = as<InvocationNode>(invocationTree)->special == '1';
  if (callForm || isServiceWord(functionName)) {
    if (!callStatement) {
      callTree = newCallTree(invocationTree);
      callStatement = new Tvl_CallStatement(callTree, 1);
    }
    callStatement->analyzePhase1(appl, fixup, containing);
    return;
  }
  if (functionName == "QYWRTN" && returnValueAssignment) returnValueAssignment->analyzePhase1(appl, fixup, containing);
  if (branch) branch->analyzePhase1(appl, fixup, containing);
  // An invocation of a name that is no process, function or statement group
  // would otherwise be dropped without a word.
  const bool special = functionName == "QYWRTN" || functionName == "QYWCLOS" || functionName == "QYWFLO";
  if (!special && !functionInstance && !statementGroup) logicFault(modYRBPSFUN, 13, msgNoSuchCall, {functionName});
}

void Tvl_FunctionStatement::analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  if (callStatement) {
    callStatement->analyzePhase1Usage(appl, containing);
    return;
  }
  // The value QYWRTN returns is moved as an assignment moves it, and needs
  // what that move needs (the numeric service for characters into a NUM).
  if (functionName == "QYWRTN" && returnValueAssignment) returnValueAssignment->analyzePhase1Usage(appl, containing);
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(arguments); n; n = n->nextNode())
    if (!(kindOf(n->element->symbol) & kMaskArgumentKinds))
      logicFault(modYRBPSFUN, 4, msgStatementFault,
                 {symbolKindWord(n->element->symbol) + " " + n->element->qualifiedName() + " cannot be an argument of " +
                  functionName});
  // A string goes onto the stack converted to its parameter's number as an
  // assignment of the string converts it, which only a NUM item takes.
  const auto stringForNumber = [this, &appl](const Stmt_SimpleOperand& op, uint8_t, const Tvl_NameRef* parm) {
    const Tvl_Symbol* target = parm ? parm->symbol : nullptr;
    if (kindOf(op.symbol) != sym_LitSBCS || !target || target->symbolType() == sym_Record ||
        !isNumber(target->dataType()))
      return;
    if (target->dataType() == dt_NUM) {
      appl.callsNumService = 1;
      return;
    }
    logicFault(modYRBPSFUN, 16, msgStatementFault,
               {"string '" + static_cast<const Tvl_Literal*>(op.symbol)->text + "' cannot be an argument of " +
                functionName + ": the parameter it is passed to is a " +
                enumToString(static_cast<Enum_DataType>(target->dataType())) +
                " item, and characters convert only into a NUM item"});
  };
  forEachPair(arguments, functionInstance, stringForNumber);
  // A numeric literal takes the type of the parameter it is passed to, and is
  // moved into an item of that type on the literal stack: a character item
  // takes its text as written, decimal point and sign included; hexadecimal
  // and mixed items and records a whole number, but no number with decimals;
  // double-byte characters no number at all.
  forEachPair(arguments, functionInstance, [this](const Stmt_SimpleOperand& op, uint8_t, const Tvl_NameRef* parm) {
    if (kindOf(op.symbol) != sym_LitNumeric) return;
    const auto* number = static_cast<const Tvl_LitNumeric*>(op.symbol);
    const uint8_t type = number->dataType();
    const bool record = parm && parm->symbol && parm->symbol->symbolType() == sym_Record;
    const bool characters = type == dt_HEX || type == dt_MIX || (type == dt_CHA && record);
    if (type == dt_DBCS)
      logicFault(modYRBPSFUN, 14, msgStatementFault,
                 {"number " + number->text + " cannot be an argument of " + functionName +
                  ": the parameter it is passed to holds double-byte characters"});
    if (characters && number->text.indexOf('.'))
      logicFault(modYRBPSFUN, 15, msgStatementFault,
                 {"number " + number->text + " cannot be an argument of " + functionName +
                  ": the parameter it is passed to holds characters, which take no number with decimals"});
  });
}

void Tvl_FunctionStatement::analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol* containing) {
  if (callStatement) {
    callStatement->analyzePhase2(appl, containing);
    return;
  }
  if (functionName == "QYWRTN" && returnValueAssignment) returnValueAssignment->analyzePhase2(appl, containing);
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(arguments); n; n = n->nextNode()) addTableUsed(*n->element, tablesUsed);
}

// ---- generation ------------------------------------------------------------------------------

namespace {

Module& unit() { return modYRBPGPER.get(); }
void at(size_t column, const AString& text) { cobol::line(unit(), 1, column - 1, text); }
AString num(long n) { return AString(n); }
AString entry(uint32_t k) { return "QYWPARM-ELEMENT(QYWPARM-CURRENT - " + num(k) + ")"; }

bool pointerForm() { return taskSet.targSys() == 11 && !taskSet.hasCobol700OPM(); }

// A map variable's own address lines stand at column 16 in the pointer form.
void addressEntry(uint32_t k, const AString& address, const AString& continuation = AString(),
                  bool mapRow = false) {
  if (pointerForm()) {
    at(12, "SET " + entry(k) + " TO");
    at(mapRow ? 16 : 21, "ADDRESS OF " + address);
    if (!continuation.empty()) at(18, continuation);
  } else {
    at(12, "CALL \"" + taskSet.uqkADR + "\" USING");
    at(21, address);
    if (!continuation.empty()) at(23, continuation);
    at(21, entry(k));
  }
}

// A value copied onto the literal stack and passed by the address of the copy.
// When the copy is shorter than the `bytes` it takes there (a literal passed to
// a record), those bytes are blanked first, so that the callee finds the value
// followed by blanks as a MOVE into the record gives it.
// `move`, when given, writes the store of the value into the item in place of
// a MOVE.
void literalEntry(uint32_t k, const AString& value, const AString& item, long bytes, bool lowerTo = false,
                  bool blankFirst = false, const std::function<void()>& move = {}) {
  const auto blank = [&] {
    if (blankFirst) at(12, "MOVE SPACES TO QYWLIT-DATA(QYWLIT-CUR + 1:" + num(bytes) + ")");
  };
  if (pointerForm()) {
    at(12, "SET ADDRESS OF QYWTEMPORARY-ITEM TO ADDRESS OF");
    at(16, "QYWLIT-ELEMENT(QYWLIT-CUR + 1)");
    blank();
    if (move) move();
    else at(12, "MOVE " + value + (lowerTo ? " to " : " TO ") + item);
    at(12, "ADD " + num(bytes) + " TO QYWLIT-CUR");
    at(12, "SET " + entry(k) + " TO");
    at(16, "ADDRESS OF QYWTEMPORARY-ITEM");
  } else {
    at(12, "CALL \"" + taskSet.uqkADR + "\" USING");
    at(16, "QYWLIT-ELEMENT(QYWLIT-CUR + 1)");
    at(16, entry(k));
    at(12, "SET ADDRESS OF QYWTEMPORARY-ITEM TO");
    at(16, entry(k));
    blank();
    if (move) move();
    else at(12, "MOVE " + value + " TO " + item);
    at(12, "ADD " + num(bytes) + " TO QYWLIT-CUR");
  }
}

// The value a literal argument is moved from onto the stack: a number for a
// character item is its text as written, as the assignment of a number to a
// character item moves it (COBOL takes no number with decimals there). A
// record takes a number as a MOVE into a group does, by its digits.
AString literalValue(Stmt_SimpleOperand& op, const Tvl_Symbol* item, const Tvl_NameRef* parm) {
  const bool record = parm && parm->symbol && parm->symbol->symbolType() == sym_Record;
  if (kindOf(op.symbol) == sym_LitNumeric && item && item->dataType() == dt_CHA && !record)
    return "\"" + numericLiteralCharacters(*op.symbol) + "\"";
  return op.cobolName();
}

AString occurrenceText(const Stmt_SimpleOperand& op) {
  if (op.form != Stmt_SimpleOperand::formName || op.indexText.empty() || !op.indexSymbol) return "0001";
  AString text = op.indexSymbol->qualName();
  if (kindOf(op.indexSymbol) & kKindsLiteral) text = "\"" + text + "\"";
  return text;
}

}  // namespace

int32_t Tvl_FunctionStatement::literalStackBytes() const {
  int32_t total = 0;
  forEachPair(arguments, functionInstance,
              [&total](const Stmt_SimpleOperand& op, uint8_t parmType, const Tvl_NameRef* parm) {
    if (isLiteralOperand(op)) {
      total += literalStackLength(op, parm);
    } else if (kindOf(op.symbol) == sym_MapVar && parmType == kMapVariableParm) {
      total += 36;
    }
  });
  return total;
}

uint32_t Tvl_FunctionStatement::argumentArea() const {
  uint64_t area = 0;
  const bool callForm = as<InvocationNode>(invocationTree)->special == '1';
  const bool copiesLiterals = !callForm && !isServiceWord(functionName);
  forEachPair(arguments, functionInstance, [&](const Stmt_SimpleOperand& op, uint8_t parmType, const Tvl_NameRef*) {
    if (copiesLiterals && isLiteralOperand(op) && op.symbol && op.symbol->bytes() > 0)
      area += static_cast<uint64_t>(op.symbol->bytes());
    if (kindOf(op.symbol) == sym_MapVar && parmType == kMapVariableParm) area += 36;
  });
  // The block must hold what the invocation adds to QYWLIT-CUR, which is
  // counted by the literals' stack items (a numeric literal's item is as long
  // as its digits, which can exceed the parameter's length given to the
  // literal) and by the records literals are passed to.
  const int32_t copied = literalStackBytes();
  if (copied > 0 && area < static_cast<uint64_t>(copied)) area = static_cast<uint64_t>(copied);
  return area > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<uint32_t>(area);
}

void Tvl_FunctionStatement::generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) {
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  if (callStatement) {
    // The CALL names the invocation's lines in its identification.
    callStatement->firstLineNumber = firstLineNumber;
    callStatement->lastLineNumber = lastLineNumber;
    callStatement->generate(appl, containing, block);
    return;
  }
  if (functionName == "QYWRTN" || functionName == "QYWCLOS" || functionName == "QYWFLO") {
    if (returnValueAssignment) returnValueAssignment->generate(appl, containing, block);
    if (branch) branch->generate(appl, containing, block);
    return;
  }
  if (functionInstance == nullptr && statementGroup == nullptr) return;
  // A statement group has no arguments and no local storage: only its transfer.
  const auto invoke = [&] {
    if (functionInstance) generateInvocation(appl, block);
    else generateTransfer(appl, statementGroup->genName());
  };
  // An invocation among a main-function entry's statements comes back to
  // them as one among a process's statements does: the entry's flow section
  // is reached by falling through from the main process, so a GO TO would
  // run on from the invoked section into the sections after it.
  if (appl.requiresTraceBack) {
    returnPoint(unit(), 20, appl);
    invoke();
    if (mainLevelBlock(block) && appl.hasFlowErrorRoutine) flowTest(unit(), 40, block, "END-IF");
    return;
  }
  invoke();
  if (appl.hasFlowErrorRoutine) flowTest(unit(), 40, block, "END-IF");
}

void Tvl_FunctionStatement::generateTransfer(Tvl_Appl& appl, const AString& g) {
  if (appl.requiresTraceBack) {
    at(12, "GO TO " + g + ".");
    labelLine(unit(), 30, static_cast<uint32_t>(appl.tracebackEntryCount));
  } else {
    at(12, "PERFORM " + g);
  }
}

void Tvl_FunctionStatement::generateInvocation(Tvl_Appl& appl, const Tvl_StmtBlock* block) {
  const Tvl_Process* f = functionInstance;
  uint32_t n = 0;
  forEachPair(arguments, f,
              [&n](const Stmt_SimpleOperand& op, uint8_t parmType, const Tvl_NameRef*) { n += entriesOf(op, parmType); });
  const bool local = hasLocalStorage(f);
  if (local) ++n;
  const int32_t bytes = literalStackBytes();
  const int32_t l = localStorageBytes(f);
  bool localPushed = false;
  if (n != 0) {
    at(12, "MOVE " + num(n) + " TO QYWPARM-CNT");
    at(12, "PERFORM QYWPARMSTACK-CHECK");
    if (bytes != 0) {
      at(12, "MOVE " + num(bytes) + " TO QYWLIT-BYTECOUNT");
      at(12, "PERFORM QYWLITSTACK-CHECK");
    }
    uint32_t r = n;
    const AString processName = block ? block->blockTvlName() : AString();
    forEachPair(arguments, f, [&](Stmt_SimpleOperand& op, uint8_t parmType, const Tvl_NameRef* parm) {
      const uint32_t count = entriesOf(op, parmType);
      const uint32_t first = r - 1;
      r -= count;
      if (isLiteralOperand(op)) {
        const Tvl_Symbol* item = stackItemOf(op.symbol);
        const int32_t length = literalStackLength(op, parm);
        // A string for a number is converted as its assignment to the
        // parameter converts it (the stack item is named without a record).
        std::function<void()> convert;
        if (item && kindOf(op.symbol) != sym_LitNumeric && item->dataType() == dt_NUM)
          convert = [&] {
            generateCharactersToNumber(processName, op.symbol->genLengthOf(nullptr), op.symbol->parmSymIndex(nullptr),
                                       "LENGTH OF " + item->genName(), "BY REFERENCE " + item->genName(),
                                       item->decimals());
          };
        literalEntry(first, literalValue(op, item, parm), item ? item->genName() : AString(), length, false,
                     item && length > item->bytes(), convert);
        return;
      }
      const AString a1 = op.cobolName();
      Tvl_Symbol* s = op.symbol;
      const uint32_t kind = kindOf(s);
      const bool mapRow = count == 5 && kind != kKindParm4;
      addressEntry(first, a1, AString(), mapRow);
      if (count == 5 && kind == kKindParm4) {
        addressEntry(first - 1, s->genName() + "-ATTR");
        addressEntry(first - 2, s->genName() + "-CURSOR");
        addressEntry(first - 3, s->genName() + "-NAME");
        addressEntry(first - 4, s->genName() + "-OCC");
      } else if (count == 5) {
        addressEntry(first - 1, s->qualMapInternal(op.indexSymbol), AString(), true);
        addressEntry(first - 2, "QYWMAP-CURSOR-IN-NAME OF", s->owner() ? s->owner()->genName() : AString(), true);
        const Tvl_Symbol* nameItem = stackItemOf(op.mapParmName);
        const Tvl_Symbol* occItem = stackItemOf(op.mapParmOccurrence);
        const auto* nameLiteral = dynamic_cast<const Tvl_Literal*>(op.mapParmName);
        const AString nameText = nameLiteral ? nameLiteral->text : s->tvlName();
        literalEntry(first - 3, "\"" + nameText + "\"", nameItem ? nameItem->genName() : AString(), 32);
        literalEntry(first - 4, occurrenceText(op), occItem ? occItem->genName() : AString(), 4, pointerForm());
      } else if (count == 2 && kind == kKindSqlItem) {
        addressEntry(first - 1, s->qualSQLIndicator(op.indexSymbol));
      } else if (count == 2) {
        addressEntry(first - 1, s->genName() + "-STATE");
      }
    });
    if (local) {
      localPushed = true;
      at(12, "MOVE " + num(l) + " TO QYWLSSTACK-BYTECOUNT");
      at(12, "PERFORM QYWLSSTACK-CHECK");
      const AString element = "QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - " + num(l - 1) + ")";
      if (pointerForm()) {
        at(12, "SET QYWPARM-ELEMENT(QYWPARM-CURRENT) TO ADDRESS OF");
        at(21, element);
      } else {
        at(12, "CALL \"" + taskSet.uqkADR + "\" USING");
        at(21, element);
        at(21, "QYWPARM-ELEMENT(QYWPARM-CURRENT)");
        at(12, "END-CALL");
      }
    }
  }
  generateTransfer(appl, f->genName());
  if (n == 0) return;
  at(12, "SUBTRACT " + num(n) + " FROM QYWPARM-CURRENT");
  if (localPushed && l != 0) at(12, "SUBTRACT " + num(l) + " FROM QYWLSSTACK-CUR");
  if (bytes != 0) at(12, "SUBTRACT " + num(bytes) + " FROM QYWLIT-CUR");
  at(12, "PERFORM QYWSTACK-UPDATE");
  const auto* process = dynamic_cast<const Tvl_Process*>(block);
  if (block && block->kind == stmtBlock_Process && process && process->fixUps &&
      (!process->fixUps->parmRefs.isEmpty() || !process->fixUps->localRefs.isEmpty()))
    at(12, "PERFORM QYWSET-ADDRESS-" + block->blockGenName());
}
