// One relation of a condition, ending with an open IF. Pairs that a plain
// COBOL relation compares wrongly (two literals, HEX items of unequal length,
// HEX against CHA, NUM against CHA) are handed to the runtime services, whose
// answer sets a result condition that the IF then tests.
#include <string>

#include "cobolwriter.h"
#include "codegen.h"
#include "expr.h"
#include "items.h"
#include "statement.h"
#include "taskset.h"
#include "tvlbase.h"

namespace {

Module& module() { return conditionGeneratorModule(); }

// A line whose text begins in `column` (the first column is 1).
void at(size_t column, const AString& text) { cobol::line(module(), 70, column - 1, text); }

// The symbol kinds serve as bits here, so one mask matches any of the three literal kinds in a
// single test.
constexpr uint32_t kStringLiteralKinds = sym_LitDBCS | sym_LitMixed | sym_LitSBCS;

bool isStringLiteral(const Tvl_Symbol* s) { return (static_cast<uint32_t>(s->symbolType()) & kStringLiteralKinds) != 0; }
bool isNumericLiteral(const Tvl_Symbol* s) { return s->symbolType() == sym_LitNumeric; }
// The numeric service reads a literal as characters, with the logic's point.
std::string serviceText(const Tvl_Symbol* s) { return numericLiteralCharacters(*s).str(); }
// Narrower than isStringLiteral: numCha moves only an SBCS literal to a work field and passes
// other character operands by name.
bool isSbcsLiteral(const Tvl_Symbol* s) { return s->symbolType() == sym_LitSBCS; }
AString number(long n) { return AString(n); }

// The operands of one comparison with the texts every form shares.
struct Compare {
  // generateRuntimeCompare fills this struct by position, so a field added or moved here must be
  // added or moved in that initialiser too.
  Tvl_Symbol* left;
  Tvl_Symbol* leftIndex;
  Tvl_Symbol* right;
  Tvl_Symbol* rightIndex;
  AString letters;
  AString symbol;
  AString processName;
  int32_t lineNumber;

  AString name(Tvl_Symbol* s, Tvl_Symbol* index) const { return s->qualSymIndex(index); }

  // Puts the process name and the statement's line into the request fields, so that the service
  // knows which statement asked. The forms that call a service write these lines before the CALL.
  void identification() const {
    at(12, "MOVE " + AString(cobol::quoted(processName.str())) + " TO QYWRTS-PRC-NAME");
    at(12, "MOVE " + number(lineNumber) + " TO QYWRTS-PRC-NUM");
  }
  static void call(std::initializer_list<std::string> parameters) {
    cobol::runtimeCall(module(), 71, 11, 33, parameters);
  }
  // END-CALL, the terminate test and the open IF on the service's answer.
  void tail(const char* prefix, const char* suffix) const {
    // The order is fixed: the CALL must be closed before the terminate test, and the IF comes last
    // because it stays open for the caller's then-part.
    at(12, "END-CALL");
    cobol::terminateTest(module(), 72, 11, 13);
    Tvl_ConditionStatement::writeServiceResultTest(prefix, letters, suffix);
  }

  // No service is called for two string literals. Each goes to its own work field and an ordinary
  // IF compares the fields, so the relation never has a literal on both sides.
  void stringLiterals() const {
    at(12, "MOVE " + name(left, leftIndex) + " TO QYWSTRING1");
    at(12, "MOVE " + name(right, rightIndex) + " TO QYWSTRING2");
    at(12, "IF QYWSTRING1 " + symbol + " QYWSTRING2");
  }

  void numericLiterals() const {
    const std::string l = serviceText(left), r = serviceText(right);
    at(12, "MOVE " + AString(cobol::quoted(l)) + " TO QYWSTRING1");
    at(12, "MOVE " + AString(cobol::quoted(r)) + " TO QYWSTRING2");
    identification();
    at(12, "MOVE QYWRTS-NUM-CHA-CHA-COMPARE TO QYWRTS-NUM-SVCS-NUM");
    // The lengths are counted on the unquoted text, so a literal of four characters gives MOVE 4
    // whatever quotes the COBOL line adds.
    at(12, "MOVE " + number(static_cast<long>(l.size())) + " TO QYWRTS-NUM-IN-LEN");
    at(12, "MOVE " + number(static_cast<long>(r.size())) + " TO QYWRTS-NUM-OUT-LEN");
    call({"QYWRTS-NUM-REQUEST-BLOCK", "QYWSTRING1", "QYWSTRING2"});
    tail("NUM-", "-CHA");
  }

  // Reached only when the two byte lengths differ: 4 bytes against 8 come here, while 4 against 4
  // fall through to plain. Both lengths go into the request block because the service is handed
  // just the two items.
  void hexHex() const {
    at(12, "MOVE " + left->genLengthOf(leftIndex) + " TO QYWRTS-HEX-SRC-STR-LEN");
    at(12, "MOVE " + right->genLengthOf(rightIndex) + " TO QYWRTS-HEX-TGT-STR-LEN");
    identification();
    at(12, "MOVE QYWRTS-HEX-HEX-COMPARE TO QYWRTS-HEX-SVCS-NUM");
    call({"QYWRTS-HEX-REQUEST-BLOCK", left->parmSymIndex(leftIndex).str(), right->parmSymIndex(rightIndex).str()});
    tail("HEX-", "-HEX");
  }

  // HEX against CHA in either order: the HEX operand is always the source.
  void hexCha(bool hexOnLeft) const {
    Tvl_Symbol* hex = hexOnLeft ? left : right;
    Tvl_Symbol* hexIndex = hexOnLeft ? leftIndex : rightIndex;
    Tvl_Symbol* cha = hexOnLeft ? right : left;
    Tvl_Symbol* chaIndex = hexOnLeft ? rightIndex : leftIndex;
    // The work field follows the side the character operand stands on: second field when it is on
    // the right, first when it is on the left.
    const char* work = hexOnLeft ? "QYWSTRING2" : "QYWSTRING1";
    const bool literal = isStringLiteral(cha);
    // The service parameter is a data name, so a literal is moved to the work field first and that
    // field is passed in its place.
    if (literal) at(12, "MOVE " + name(cha, nullptr) + " TO " + work);
    identification();
    at(12, "MOVE QYWRTS-HEX-CHA-COMPARE TO QYWRTS-HEX-SVCS-NUM");
    at(12, "MOVE " + hex->genLengthOf(hexIndex) + " TO QYWRTS-HEX-SRC-STR-LEN");
    // The length is that of the operand itself, also for a literal, and not that of the work field
    // it was moved to.
    at(12, "MOVE " + cha->genLengthOf(chaIndex) + " TO QYWRTS-HEX-TGT-STR-LEN");
    call({"QYWRTS-HEX-REQUEST-BLOCK", hex->parmSymIndex(hexIndex).str(),
          literal ? std::string(work) : name(cha, chaIndex).str()});
    // The operands may have been swapped for the call, but the answer is tested in source order,
    // so that a relation such as less-than keeps its direction.
    if (hexOnLeft)
      tail("HEX-", "-CHA");
    else
      tail("CHA-", "-HEX");
  }

  // NUM against CHA in either order: the numeric operand fills the IN length
  // and is passed first; the prefix and suffix keep the source order.
  void numCha(bool numOnLeft) const {
    Tvl_Symbol* num = numOnLeft ? left : right;
    Tvl_Symbol* numIndex = numOnLeft ? leftIndex : rightIndex;
    Tvl_Symbol* cha = numOnLeft ? right : left;
    Tvl_Symbol* chaIndex = numOnLeft ? rightIndex : leftIndex;
    const char* numWork = numOnLeft ? "QYWSTRING1" : "QYWSTRING2";
    const char* chaWork = numOnLeft ? "QYWSTRING2" : "QYWSTRING1";
    const bool numLiteral = isNumericLiteral(num);
    const bool chaLiteral = isSbcsLiteral(cha);
    // A numeric literal travels as quoted characters, so the character-to-character service is
    // asked and no decimal places are written. A numeric item keeps its own format and needs the
    // NUM-CHA service with its decimals.
    if (numLiteral) {
      const std::string text = serviceText(num);
      at(12, "MOVE QYWRTS-NUM-CHA-CHA-COMPARE TO QYWRTS-NUM-SVCS-NUM");
      at(12, "MOVE " + AString(cobol::quoted(text)) + " TO " + numWork);
      at(12, "MOVE " + number(static_cast<long>(text.size())) + " TO QYWRTS-NUM-IN-LEN");
    } else {
      at(12, "MOVE QYWRTS-NUM-CHA-COMPARE TO QYWRTS-NUM-SVCS-NUM");
      at(12, "MOVE " + num->genLengthOf(numIndex) + " TO QYWRTS-NUM-IN-LEN");
      at(12, "MOVE " + number(num->decimals()) + " TO QYWRTS-NUM-DECIMAL-PLACES");
    }
    // Chosen independently of the numeric side, so all four mixes of literal and item work. When
    // both are literals they use different work fields and cannot overwrite each other.
    if (chaLiteral) {
      at(12, "MOVE " + cha->qualName() + " TO " + chaWork);
      at(12, "MOVE " + number(cha->bytes()) + " TO QYWRTS-NUM-OUT-LEN");
    } else {
      at(12, "MOVE " + cha->genLengthOf(chaIndex) + " TO QYWRTS-NUM-OUT-LEN");
    }
    identification();
    call({"QYWRTS-NUM-REQUEST-BLOCK", numLiteral ? std::string(numWork) : name(num, numIndex).str(),
          chaLiteral ? std::string(chaWork) : name(cha, chaIndex).str()});
    if (numOnLeft)
      tail("NUM-", "-CHA");
    else
      tail("CHA-", "-NUM");
  }

  void plain() const {
    // Eleven blanks put the IF in column 12, level with the lines written by at(12). The relation
    // text is then added to this still unfinished line, and endLine closes it.
    gen.Code(module(), 73) << AString(std::string(11, ' ')) << "IF ";
    Tvl_ConditionStatement::writeRelationText(left, leftIndex, symbol, right, rightIndex);
    gen.endLine();
  }
};

// Gives null for a null node as well as for one that analysis has not turned into an operand, so
// callers need a single test.
AnalysedOperandNode* analysedAt(const Node* n) {
  return n && n->kind == kNodeAnalysedOperand ? reinterpret_cast<AnalysedOperandNode*>(const_cast<Node*>(n))
                                              : nullptr;
}

}  // namespace

void Tvl_ConditionStatement::generateRuntimeCompare(Tvl_Symbol* left, Tvl_Symbol* leftSubscript, int code,
                                                    Tvl_Symbol* right, Tvl_Symbol* rightSubscript,
                                                    const AString& processName) {
  // Both look-ups come first, so a bad operator writes nothing.
  const AString letters = getComparisonOperatorLetters(code);
  const AString symbol = getComparisonOperatorSymbols(code);
  // The code below dereferences both symbols, so this error call must not return.
  if (!left || !right)
    conditionGeneratorError(74, "Invalid condition operand in Tvl_ConditionStatement::generateRuntimeCompare.");
  const Compare c{left, leftSubscript, right, rightSubscript, letters, symbol, processName, firstLineNumber};
  const uint8_t lt = left->dataType(), rt = right->dataType();
  // The literal pairs are tested before the data types, because a literal has a data type too and
  // could otherwise be taken by a later branch. Pairs matched by no branch, such as NUM against
  // NUM items, get the plain IF.
  if (isStringLiteral(left) && isStringLiteral(right))
    c.stringLiterals();
  else if (isNumericLiteral(left) && isNumericLiteral(right))
    c.numericLiterals();
  else if (lt == dt_HEX && rt == dt_HEX && left->bytes() != right->bytes())
    c.hexHex();
  else if (lt == dt_CHA && rt == dt_HEX)
    c.hexCha(false);
  else if (lt == dt_HEX && rt == dt_CHA)
    c.hexCha(true);
  else if (lt == dt_CHA && rt == dt_NUM)
    c.numCha(false);
  else if (lt == dt_NUM && rt == dt_CHA)
    c.numCha(true);
  else
    c.plain();
}

// Unpacks the analysed operands and hands over to the symbol form above. The two labels are not
// used by this form, and without a block the process name is empty.
void Tvl_ConditionStatement::generateRuntimeCompare(const Node* left, int code, const Node* right, Tvl_Label&,
                                                    Tvl_Label&, const Tvl_StmtBlock* block) {
  AnalysedOperandNode* l = analysedAt(left);
  AnalysedOperandNode* r = analysedAt(right);
  if (!l || !r)
    conditionGeneratorError(74, "Invalid condition operand in Tvl_ConditionStatement::generateRuntimeCompare.");
  generateRuntimeCompare(l->operand.symbol, l->operand.indexSymbol, code, r->operand.symbol, r->operand.indexSymbol,
                         block ? block->blockTvlName() : AString());
}
