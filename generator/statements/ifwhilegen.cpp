// Generation of IF and WHILE statements. A statement that is not complex is
// written in the structured form (IF ... END-IF, an inline PERFORM); a complex
// one (its condition needs GO TO chains, its nested statements leave the
// paragraph, or the application asks for labelled logic) as paragraphs and
// jumps to generated condition labels.
#include "cobolwriter.h"
#include "codegen.h"
#include "items.h"
#include "statement.h"

namespace {

Node* workingTree(Tvl_ConditionStatement& s) { return static_cast<Node*>(s.condition.workingTree.get()); }

// The moves of a condition's numeric operands into temporaries (SPZERO),
// freed however the generation ends.
class TempNumMoves {
 public:
  TempNumMoves() = default;
  ~TempNumMoves() { seqFreeAll<TempNumMove>(records); }
  TempNumMoves(const TempNumMoves&) = delete;
  TempNumMoves& operator=(const TempNumMoves&) = delete;
  sequence records;
};

}  // namespace

// ---- IF ---------------------------------------------------------------------------

void Tvl_IfStatement::generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) {
  Module& m = modYRBPGIFF.get();
  if (Module::tracing(3)) m.traceLine("Generate IF statement>");
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  generateTableAddressing();
  Node* tree = workingTree(*this);
  const bool hasElse = elseTree->treeCount != 0;

  if (isComplex()) {
    Tvl_Label trueLabel, falseLabel, endLabel;
    Tvl_Label& end = hasElse ? endLabel : falseLabel;
    generateComplexCondition(tree, 1, trueLabel, falseLabel, block);
    trueLabel.generateParagraph();
    thenTree->generateStatements(appl, containing, block);
    if (hasElse) {
      writeSourceComment(static_cast<uint32_t>(elseLineNumber));
      // Named only now, after every label of the condition and the
      // then-statements.
      end.generateGoTo();
      falseLabel.generateParagraph();
      elseTree->generateStatements(appl, containing, block);
    }
    end.generateParagraph();
    writeSourceComment(static_cast<uint32_t>(endLineNumber));
    return;
  }

  if (statementsSpZero()) {
    TempNumMoves moves;
    generateTempNumMoves(tree, moves.records);
  }
  gen.Code(m, 1) << "           IF ";
  generateSimpleCondition(tree);
  gen.endLine();
  gen.pushRelativeIndent(2);
  if (thenTree->treeCount != 0)
    thenTree->generateStatements(appl, containing, block);
  else
    cobol::line(m, 2, 11, "CONTINUE");
  gen.popIndent();
  if (hasElse) {
    writeSourceComment(static_cast<uint32_t>(elseLineNumber));
    cobol::line(m, 3, 11, "ELSE");
    gen.pushRelativeIndent(2);
    elseTree->generateStatements(appl, containing, block);
    gen.popIndent();
  }
  writeSourceComment(static_cast<uint32_t>(endLineNumber));
  cobol::line(m, 4, 11, "END-IF");
}

// ---- WHILE ------------------------------------------------------------------------

void Tvl_WhileStatement::generate(Tvl_Appl& appl, const Tvl_Symbol* containing, const Tvl_StmtBlock* block) {
  Module& m = modYRBPGWHL.get();
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  Node* tree = workingTree(*this);

  if (isComplex()) {
    // The loop's own label takes its number whether or not anything jumps
    // to it; the jump back returns above the table addressing and the
    // condition, so both are done again on every pass.
    Tvl_Label trueLabel, falseLabel;
    const AString top = Tvl_Label::newName();
    cobol::line(m, 1, 11, "CONTINUE.");
    gen.pushAbsoluteIndent(1);
    cobol::line(m, 2, 7, top + ".");
    gen.popIndent();
    generateTableAddressing();
    generateComplexCondition(tree, 1, trueLabel, falseLabel, block);
    Tvl_Label::place(trueLabel);
    thenTree->generateStatements(appl, containing, block);
    cobol::line(m, 3, 11, "GO TO " + top);
    Tvl_Label::place(falseLabel);
    writeSourceComment(static_cast<uint32_t>(endLineNumber));
    return;
  }

  generateTableAddressing();
  const bool spZero = statementsSpZero();
  TempNumMoves moves;
  if (spZero) generateTempNumMoves(tree, moves.records);
  cobol::line(m, 4, 11, "PERFORM WITH TEST BEFORE ");
  gen.Code(m, 5) << "                   UNTIL NOT (";
  generateSimpleCondition(tree);
  gen << ")";
  gen.endLine();
  gen.pushRelativeIndent(2);
  thenTree->generateStatements(appl, containing, block);
  // The next test compares fresh copies of the operands.
  generateTableAddressing();
  if (spZero) rewriteTempNumMoves(moves.records);
  gen.popIndent();
  cobol::line(m, 6, 11, "END-PERFORM");
  writeSourceComment(static_cast<uint32_t>(endLineNumber));
}
