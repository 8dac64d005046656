// MOVEA: the analysis of its three operands and its loop over the target's
// elements (QYWTST), the source's own index (QYWFRO) and the element count
// (QYWFORCT).
#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "expr.h"
#include "items.h"
#include "statement.h"
#include "taskset.h"
#include "tvlbase.h"

namespace {

constexpr uint32_t kMaskSource = 0x1CE9BD, kMaskTarget = 0x1CE980, kMaskCount = 0x1CE985;

const Node* at(const NodeLink& link) { return static_cast<const Node*>(link.get()); }
const MoveaNode* moveaOf(const Node* n) { return reinterpret_cast<const MoveaNode*>(n); }

// The spelling alone is not enough: the operand must also carry the special-word mark its token
// had when it was read, so an ordinary item of the same name is not taken for the index.
bool isSpecialName(const Stmt_SimpleOperand& op, const char* name) {
  return op.form == Stmt_SimpleOperand::formName && op.isSpecialWord && op.name == name;
}

Module& unit() { return modYRBPGMVA.get(); }
void line(unsigned long site, size_t indent, const AString& text) { cobol::line(unit(), site, indent, text); }

}  // namespace

Tvl_MoveaStatement::Tvl_MoveaStatement(Node* node, ABoolean noSourceComment)
    : Tvl_AssignLikeStatement(static_cast<int32_t>(moveaOf(node)->lineMovea),
                              static_cast<int32_t>(moveaOf(node)->lineSemicolon), noSourceComment) {
  // A node without its operands is refused by analysis, not here.
  if (const Node* from = at(moveaOf(node)->source)) source.reader(from);
  if (const Node* to = at(moveaOf(node)->target)) target.reader(to);
  if (const Node* c = at(moveaOf(node)->count)) {
    hasCount = 1;
    count.reader(c);
  }
}

bool Tvl_MoveaStatement::countIsIndex() const { return hasCount && isSpecialName(count, "QYWTST"); }

// Resolves the operands in this order: parameters of a function instance are replaced first, then
// the names are looked up. A source of QYWTST skips both steps, since it becomes QYWTST2, which
// generate fills before the loop starts.
void Tvl_MoveaStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup,
                                       const Tvl_Symbol* containing) {
  pCAP = &appl;
  if (source.form == Stmt_SimpleOperand::formNone || target.form == Stmt_SimpleOperand::formNone)
    statementError(modYRBPSMVA, 2, "Invalid tree in Tvl_MoveaStatement");
  if (isSpecialName(source, "QYWTST")) {
    // The loop runs on QYWTST itself: the source value is saved first.
    source.name = "QYWTST2";
    source.symbol = Tvl_Symbol::find("QYWTST2", sym_Item, nullptr);
    if (!source.symbol) statementError(modYRBPSMVA, 1, "Could not find symbol: QYWTST2");
  } else {
    source.substituteParameters(fixup);
    source.fixSimpleOperand(kMaskSource, containing, 0, nullptr);
  }
  target.substituteParameters(fixup);
  target.fixSimpleOperand(kMaskTarget, containing, 0, nullptr);
  // The loop indexes every element of the target: an item that does not
  // occur has no elements to index.
  if (target.symbol && target.symbol->totalOccurs() == 1)
    logicFault(modYRBPSMVA, 3, msgStatementFault,
               {"MOVEA moves into the elements of an array, and " + target.symbol->tvlName() + " does not occur"});
  if (!hasCount) return;
  if (countIsIndex()) {
    // The loop changes QYWTST, so a count given as QYWTST needs a copy. The arguments 4, 0 and 1
    // must agree with the look-up in generate, which asks for 4, 0 and a tempCounter of 1;
    // otherwise generate ends with an error.
    Tvl_TempVarsHelper::create(4, 0, 1);
  } else {
    count.substituteParameters(fixup);
    count.fixSimpleOperand(kMaskCount, containing, 0, nullptr);
  }
}

void Tvl_MoveaStatement::analyzePhase1Usage(Tvl_Appl& appl, const Tvl_Symbol*) {
  noteSegmentTarget(appl, target.symbol, false);
}

void Tvl_MoveaStatement::analyzePhase2(Tvl_Appl&, const Tvl_Symbol*) {
  analyzeAssignmentUsage(source.symbol, target.symbol);
  addTableUsed(source, tablesUsed);
  addTableUsed(target, tablesUsed);
  // A count of QYWTST was not resolved in phase 1 and gets its symbol only in generate, so there
  // is no table to note for it.
  if (hasCount && !countIsIndex()) addTableUsed(count, tablesUsed);
}

// Writes the saves of QYWTST first, then the counters, then one loop whose body is a single
// generateMove. A missing source or target symbol ends the output after the source comment and the
// table addressing.
void Tvl_MoveaStatement::generate(Tvl_Appl&, const Tvl_Symbol*, const Tvl_StmtBlock* block) {
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  generateTableAddressing();
  tempCounter = 1;
  Tvl_Symbol* fro = Tvl_Symbol::find("QYWFRO", sym_Item, nullptr);
  Tvl_Symbol* tst = Tvl_Symbol::find("QYWTST", sym_Item, nullptr);
  Tvl_Symbol* s = source.symbol;
  Tvl_Symbol* t = target.symbol;
  if (s == nullptr || t == nullptr) return;
  if (s->tvlName() == "QYWTST2") line(1, 11, "MOVE QYWTST TO QYWTST2");
  AString countText;
  if (countIsIndex()) {
    Tvl_Symbol* temp = Tvl_TempVars::find(4, 0, tempCounter);
    if (temp == nullptr) statementError(modYRBPGMVA, 2, "A temporary of the MOVEA was not declared");
    count.symbol = temp;
    count.indexSymbol = nullptr;
    line(2, 11, "MOVE QYWTST TO " + temp->qualName());
  }
  const bool counted = hasCount && count.symbol;
  if (counted) countText = count.symbol->qualSymIndex(count.indexSymbol);
  // A subscript on the target only sets where QYWTST starts; the element stored into is always the
  // one at QYWTST. With target subscript 4 and 10 occurrences, elements 4 to 10 are filled unless
  // the source or the count ends first.
  const AString from = target.indexSymbol ? target.indexSymbol->qualName() : AString("1");
  const AString tOcc = t->getOccurs(0);
  const auto elementMove = [&](Tvl_Symbol* index) {
    NestedIndent nested;
    generateMove(tempCounter, s, index, t, tst, block ? block->blockTvlName() : AString());
  };
  const auto loopHead = [&] {
    line(3, 11, "PERFORM WITH TEST BEFORE");
    line(4, 13, "VARYING QYWTST FROM " + from + " BY 1");
    line(5, 13, "UNTIL QYWTST > " + tOcc);
  };
  if (s->totalOccurs() == 1) {
    // QYWFORCT holds the number of elements moved so far. It is compared before each pass, so a
    // count of 0 moves nothing.
    if (counted) line(6, 11, "MOVE 0 TO QYWFORCT");
    loopHead();
    if (counted) line(7, 13, "OR QYWFORCT = " + countText);
    elementMove(nullptr);
    if (counted) line(8, 13, "ADD 1 TO QYWFORCT");
  } else {
    // With a start index on either side the source runs on its own index.
    const bool ownIndex = source.indexSymbol || target.indexSymbol;
    const AString sOcc = s->getOccurs(0);
    if (source.indexSymbol) {
      // QYWFRO starts one below the first source element because the loop adds 1 before it moves.
      // With source subscript 3 and 5 occurrences it starts at 2, elements 3, 4 and 5 are moved,
      // and the loop stops at QYWFRO = 5. The line stands before the loop, so a subscript of
      // QYWTST is still read with its old value.
      line(9, 11, "COMPUTE QYWFRO = " + source.indexSymbol->qualName() + " - 1");
      if (counted) line(10, 11, "MOVE 0 TO QYWFORCT");
    } else if (target.indexSymbol) {
      line(11, 11, counted ? "MOVE 0 TO QYWFRO QYWFORCT" : "MOVE 0 TO QYWFRO");
    } else if (counted) {
      line(10, 11, "MOVE 0 TO QYWFORCT");
    }
    loopHead();
    // QYWFRO names the element already moved, so the source is used up when it equals the
    // occurrences. QYWTST names the element about to be moved, so there the test is for a greater
    // value.
    line(12, 13, (ownIndex ? "OR QYWFRO = " : "OR QYWTST > ") + sOcc);
    if (counted) line(7, 13, "OR QYWFORCT = " + countText);
    if (ownIndex) {
      // The step must come before the move, which uses QYWFRO as the source subscript. In the
      // other branch QYWTST is the subscript and PERFORM steps it, so only the count is raised,
      // after the move.
      line(13, 13, counted ? "ADD 1 TO QYWFRO QYWFORCT" : "ADD 1 TO QYWFRO");
      elementMove(fro);
    } else {
      elementMove(tst);
      if (counted) line(8, 13, "ADD 1 TO QYWFORCT");
    }
  }
  line(14, 11, "END-PERFORM");
  // The loop leaves QYWTST one past the last element stored. With 3 source and 5 target elements
  // and no subscripts or count it ends at 4, and this brings it back to 3.
  line(15, 11, "SUBTRACT 1 FROM QYWTST");
}
