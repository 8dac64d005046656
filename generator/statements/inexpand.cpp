// X IN A: whether X equals A or, for an array, one of A's elements from a
// start element on. The answer is left in QYWTST: 0 when not found, else the
// index of the element found (1 for a single item).
#include <string>

#include "cobolwriter.h"
#include "codegen.h"
#include "expr.h"
#include "records.h"
#include "statement.h"
#include "tvlbase.h"

namespace {

Module& module() { return conditionGeneratorModule(); }

void at(size_t column, const AString& text) { cobol::line(module(), 60, column - 1, text); }

AnalysedOperandNode* analysedAt(const Node* n) {
  return n && n->kind == kNodeAnalysedOperand ? reinterpret_cast<AnalysedOperandNode*>(const_cast<Node*>(n))
                                              : nullptr;
}

// The search index of an array and the statement that records a match.
struct SearchIndex {
  AString name;
  AString match;
};

SearchIndex searchIndexOf(const Tvl_Symbol* a) {
  switch (static_cast<uint32_t>(a->symbolType())) {
    case sym_RecordItem800:
    case sym_RecordItem2000:
    case sym_RecordItem4000:
    case sym_RecordItem8000: {
      const AString name = AString("QYWIDX") + AString(static_cast<long>(a->indexNumber()));
      return {name, "SET QYWWORK-INDEX TO " + name};
    }
    case sym_MapVar:
      return {"QYWMAP-INDEX", "MOVE QYWMAP-INDEX TO QYWWORK-INDEX"};
    case sym_TableItem: {
      const Tvl_Symbol* table = a->owner();
      if (!table) return {};
      // The index the table control code declares and analysis made the
      // special item for: named after the table's own name, not its
      // generated (alias) name.
      const auto* real = dynamic_cast<const Tvl_Table*>(table);
      const AString name =
          real && !real->indexName.empty() ? real->indexName : "QYWTBL-" + table->tvlName() + "-INDEX";
      return {name, "SET QYWWORK-INDEX TO " + name};
    }
    default:
      return {};
  }
}

AString searchCount(const Tvl_Symbol* a) {
  if (a->symbolType() == sym_TableItem && a->owner()) return "QYWTBL-" + a->owner()->genName() + "-COUNT";
  return AString(static_cast<long>(a->totalOccurs()));
}

}  // namespace

void Tvl_ConditionStatement::expandIN(const Node* left, const Node* right, Tvl_Label&, Tvl_Label&,
                                      const Tvl_StmtBlock* block) {
  AnalysedOperandNode* l = analysedAt(left);
  AnalysedOperandNode* r = analysedAt(right);
  if (!l || !r || !l->operand.symbol || !r->operand.symbol)
    conditionGeneratorError(61, "Invalid condition operand in Tvl_ConditionStatement::expandIN.");
  Tvl_Symbol* x = l->operand.symbol;
  Tvl_Symbol* xIndex = l->operand.indexSymbol;
  Tvl_Symbol* a = r->operand.symbol;
  Tvl_Symbol* aIndex = r->operand.indexSymbol;
  const AString process = block ? block->blockTvlName() : AString();

  // Settled before a line is written: a missing index item leaves nothing.
  const bool single = a->totalOccurs() <= 1;
  SearchIndex index;
  Tvl_Symbol* indexItem = nullptr;
  if (!single) {
    index = searchIndexOf(a);
    if (!index.name.empty()) indexItem = Tvl_Symbol::find(index.name, sym_Item);
    if (!indexItem)
      conditionGeneratorError(62, "No Tvl_Symbol found for symbol_QywWord, \"" + index.name + "\"");
  }

  // QYWTST2 gets the value QYWTST had before this test sets it.
  if (x->tvlName() == "QYWTST2") at(12, "MOVE QYWTST TO QYWTST2");
  at(12, "MOVE 0 TO QYWWORK-INDEX");
  if (single) {
    if (spZeroOption() && movesToTempNum(a)) moveToTempNum(a, aIndex);
    generateRuntimeCompare(x, xIndex, 3, a, aIndex, process);
    at(14, "MOVE 1 TO QYWWORK-INDEX");
    at(12, "END-IF");
    at(12, "MOVE QYWWORK-INDEX TO QYWTST");
    return;
  }
  const AString start = aIndex ? aIndex->qualName() : AString("1");
  at(12, "PERFORM WITH TEST BEFORE");
  at(14, "VARYING " + index.name + " FROM " + start + " BY 1");
  at(14, "UNTIL " + index.name + " > " + searchCount(a));
  at(14, "OR QYWWORK-INDEX > 0");
  Tvl_Symbol* element = a;
  Tvl_Symbol* elementIndex = indexItem;
  // Each element is moved into the temporary inside the loop.
  if (spZeroOption() && movesToTempNum(a)) moveToTempNum(element, elementIndex);
  {
    NestedIndent nested;
    generateRuntimeCompare(x, xIndex, 3, element, elementIndex, process);
  }
  at(16, index.match);
  at(14, "END-IF");
  at(12, "END-PERFORM");
  at(12, "MOVE QYWWORK-INDEX TO QYWTST");
}
