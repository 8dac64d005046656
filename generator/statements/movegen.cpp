// Stores of one operand into another: plain MOVE, COMPUTE with overflow
// checks, or a request to the runtime services; then what every store into a
// target needs (sign fix-up, output-selected flags, indicators) and the
// follow-up of targets such as QYWDEST that fold or switch destinations.
#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "condition.h"
#include "expr.h"
#include "items.h"
#include "parts.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"
#include "tvlbase.h"

namespace {

Module& unit() { return modYRBPGSTM.get(); }
// A line whose text begins in `column` (the first column is 1).
void at(size_t column, const AString& text) { cobol::line(unit(), 200, column - 1, text); }

uint32_t kindOf(const Tvl_Symbol* s) { return s ? static_cast<uint32_t>(s->symbolType()) : 0; }
bool isNumericType(uint8_t t) {
  return t == dt_BIN || t == dt_NUM || t == dt_NUMC || t == dt_PACK || t == dt_PACF;
}
AString number(long n) { return AString(n); }
AString quoted(const AString& s) { return "\"" + s + "\""; }

constexpr uint32_t kKindSqlItem = 0x8000, kKindParm5 = 0x100000, kKindParm4 = 0x80000, kKindTableItem = 0x40000;

// The process name and statement number that the runtime is given to identify the statement,
// together with the COBOL fragments shared by the stores. A service request is written as
// identification, call and tail, in that order.
struct MoveLines {
  AString process;
  int32_t lineNumber;

  void identification(size_t column = 12) const {
    at(column, "MOVE " + quoted(process) + " TO QYWRTS-PRC-NAME");
    at(column, "MOVE " + number(lineNumber) + " TO QYWRTS-PRC-NUM");
  }
  // Leaves the CALL open, so that a caller can add parameters in other columns. Whoever uses it
  // has to write what ends the statement, in most stores through tail.
  static void call(std::initializer_list<AString> parameters) {
    at(12, "CALL " + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
    for (const AString& p : parameters) at(34, p);
  }
  // Closes the CALL and leaves the program through QYWTERMINATE when the service asked for
  // termination, so the lines written after it run only if the request did not end the program.
  static void tail() {
    at(12, "END-CALL");
    at(12, "IF QYWRTS-TERMINATE");
    at(14, "GO TO QYWTERMINATE");
    at(12, "END-IF");
  }
  void overflowGroup(size_t column) const {
    identification(column);
    at(column, "PERFORM QYWOVER-ROUTINE");
  }
};

// A move of the user's statement that no COBOL MOVE carries out ends the
// generation with a message in the parts' words: a statement is never left
// out without one. 93: the pair of types has no move at all; 94: a number
// with decimals would go into characters, which COBOL takes only from a NUM
// item (by its characters) into a CHA item.
constexpr int kNoMoveForTypes = 93, kNoCharactersWithDecimals = 94;

// Does not return: the trap ends the generation. Callers therefore go on as if the pair of types
// were movable. The inserts are positional: line, process, then name and type of the source, then
// name and type of the target.
[[noreturn]] void refuseMove(int message, const MoveLines& lines, const Tvl_Symbol* s, const Tvl_Symbol* t) {
  Cnd_Severe error(unit(), message == kNoMoveForTypes ? 202 : 203, message);
  error.addInsert(AString(static_cast<long>(lines.lineNumber)));
  error.addInsert(lines.process);
  error.addInsert(s->tvlName());
  error.addInsert(enumToString(static_cast<Enum_DataType>(s->dataType())));
  error.addInsert(t->tvlName());
  error.addInsert(enumToString(static_cast<Enum_DataType>(t->dataType())));
  error.trap();
}

// A plain MOVE of a number with decimals into a character, hexadecimal or
// mixed item, which COBOL refuses.
bool decimalsIntoCharacters(const Tvl_Symbol* s, uint8_t st, uint8_t tt) {
  // The exception for a NUM item going into a CHA item is not made here; callers have to test that
  // pair first. A number with 0 decimals passes, one with 2 decimals does not.
  return isNumericType(st) && s->decimals() > 0 && (tt == dt_CHA || tt == dt_HEX || tt == dt_MIX);
}

AString indicatorOf(const Tvl_Symbol* s, Tvl_Symbol* index) {
  return kindOf(s) == kKindSqlItem ? s->qualSQLIndicator(index) : s->genName() + "-STATE";
}

bool isDateWord(const AString& name) {
  static const char* const kWords[] = {"QYWDTE", "QYWDTEL", "QYWDTELC", "QYWDAY", "QYWDAYL", "QYWDAYLC", "QYWTIM"};
  for (const char* w : kWords)
    if (name == w) return true;
  return false;
}

// The fold request of a file's destination name.
void foldFileDestination(const AString& f) {
  // On system 11 the destination is folded in place and compared with its -FLD copy, and a
  // difference raises both the difference and the close flag. On the others the destination is
  // copied to -FLD and the copy is folded, which leaves the user's spelling as it was.
  const AString dest = "QYWFILE-" + f + "-QYWDEST";
  if (taskSet.targSys() == 11) {
    at(12, "MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM");
    at(12, "SET QYWRTS-FLD-TYPE-SCHA TO TRUE");
    at(12, "MOVE 65 TO QYWRTS-FLD-BYTES");
    MoveLines::call({});
    at(38, "QYWRTS-FLD-REQUEST-BLOCK");
    at(38, dest);
    at(12, "END-CALL");
    at(12, "IF " + dest + " IS NOT EQUAL TO");
    at(15, dest + "-FLD");
    at(14, "MOVE \"Y\" TO QYWFILE-" + f + "-DEST-DIFF");
    at(14, "MOVE \"Y\" TO QYWFILE-" + f + "-CLOSE-DEST");
    at(12, "END-IF");
    return;
  }
  // This test has to stand before the line that sets DESTC to "Y". It raises the close flag only
  // while DESTC is still "N"; with the order reversed the condition could not be true.
  at(12, "IF QYWFILE-" + f + "-DESTC = \"N\"");
  at(14, "AND QYWFILE-" + f + "-DEST-DIFF = \"Y\"");
  at(14, "MOVE \"Y\" TO QYWFILE-" + f + "-CLOSE-DEST");
  at(12, "END-IF");
  at(12, "MOVE \"Y\" TO QYWFILE-" + f + "-DESTC");
  at(12, "MOVE " + dest);
  at(14, "TO " + dest + "-FLD");
  at(12, "MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM");
  at(12, "SET QYWRTS-FLD-TYPE-SCHA TO TRUE");
  at(12, "MOVE 65 TO QYWRTS-FLD-BYTES");
  MoveLines::call({"QYWRTS-FLD-REQUEST-BLOCK"});
  // The call above is still open, so this line becomes its second parameter, the field to be
  // folded in place.
  at(28, dest + "-FLD");
  at(12, "END-CALL");
}

void foldPrintDestination() {
  // On system 11 the print destination is folded and, if it differs from its -FLD copy, the copy
  // is brought up to date at once. On the others nothing is folded here: only the flags are kept,
  // and the test for "N" must again precede the line that sets "Y".
  if (taskSet.targSys() == 11) {
    at(12, "MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM");
    at(12, "SET QYWRTS-FLD-TYPE-SCHA TO TRUE");
    at(12, "MOVE 65 TO QYWRTS-FLD-BYTES");
    MoveLines::call({});
    at(38, "QYWRTS-FLD-REQUEST-BLOCK");
    at(38, "QYWAPP-QYWDESTP");
    at(12, "END-CALL");
    at(12, "IF QYWAPP-QYWDESTP IS NOT EQUAL TO");
    at(15, "QYWAPP-QYWDESTP-FLD");
    at(14, "MOVE \"Y\" TO QYWAPP-QYWDESTP-DIFF");
    at(14, "MOVE QYWAPP-QYWDESTP TO QYWAPP-QYWDESTP-FLD");
    at(12, "END-IF");
    return;
  }
  at(12, "IF QYWAPP-QYWDESTP-CHANGED = \"N\"");
  at(14, "AND QYWAPP-QYWDESTP-DIFF = \"Y\"");
  at(14, "MOVE \"Y\" TO QYWAPP-OPEN-NEW-DESTP");
  at(12, "END-IF");
  at(12, "MOVE \"Y\" TO QYWAPP-QYWDESTP-CHANGED");
}

// Runs after the store, because the lines it writes read the new value out of the target. The
// cases are chosen by the target's name, and a target whose owner is no record leaves both record
// and file null.
void specialTargetUpdates(Tvl_Symbol* t, Tvl_Symbol* ti) {
  const AString& name = t->tvlName();
  auto* record = dynamic_cast<Tvl_Record*>(t->owner());
  Tvl_File* file = record ? record->file : nullptr;
  const uint8_t system = static_cast<uint8_t>(taskSet.targSys());
  if (name == "QYWAPP" && system != 3 && system != 5 && system != 8) {
    at(12, "MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM");
    at(12, "SET QYWRTS-FLD-TYPE-SCHA TO TRUE");
    at(12, "MOVE " + t->genLengthOf(ti));
    at(14, "TO QYWRTS-FLD-BYTES");
    MoveLines::call({"QYWRTS-FLD-REQUEST-BLOCK"});
    at(32, t->qualSymIndex(ti));
    at(12, "END-CALL");
  }
  // A destination without its record or file has nothing to fold.
  if (name == "QYWDEST" && file && file->fileKind != 8 && file->fileKind != 9) foldFileDestination(file->genName());
  // The value is first kept as written in the file's own field. Only a value that is not blank is
  // then copied to the -FLD field and folded there, so blanks leave the earlier -FLD value in
  // place.
  if (name == "QYWLOC" && record && record->usedWithQYWLOC && file) {
    const AString f = file->genName();
    at(12, "MOVE QYWLOC TO QYWFILE-" + f + "-QYWLOC");
    at(12, "IF QYWFILE-" + f + "-QYWLOC NOT = SPACES");
    at(16, "MOVE QYWFILE-" + f + "-QYWLOC");
    at(18, "TO QYWFILE-" + f + "-QYWLOC-FLD");
    at(16, "MOVE QYWRTS-FOLD-STRING TO QYWRTS-FLD-SVCS-NUM");
    at(16, "SET QYWRTS-FLD-TYPE-SCHA TO TRUE");
    at(16, "MOVE 8 TO QYWRTS-FLD-BYTES");
    at(16, "CALL " + quoted(taskSet.uqkSVC) + " USING QYWRTS-CONTROL-BLOCK");
    at(36, "QYWRTS-FLD-REQUEST-BLOCK");
    at(24, "QYWFILE-" + f + "-QYWLOC-FLD");
    at(16, "END-CALL");
    at(12, "END-IF");
  }
  if (name == "QYWDESTP") {
    Tvl_File* print = Tvl_File::find("QYWPRINT");
    if (print && print->fileKind != 8) foldPrintDestination();
  }
}

}  // namespace

// The stores of step 5 below, read as a question: which pairs have none.
bool Tvl_Statement::movable(const Tvl_Symbol* s, const Tvl_Symbol* t) {
  // A missing operand counts as movable because generateMove writes nothing for it and so refuses
  // nothing. The tests below follow the order of the branches in generateMove; a change to one has
  // to be made in the other, or a pair accepted here ends the generation there.
  if (s == nullptr || t == nullptr) return true;
  const uint8_t st = s->dataType(), tt = t->dataType();
  // QYWTIM is accepted for every target type: a target other than CHA gets a runtime error request
  // instead of a refusal during generation.
  if (kindOf(s) == sym_Item && s->tvlName() == "QYWTIM") return true;
  if (st == dt_MIX || tt == dt_MIX)
    return taskSet.validateMix() || static_cast<uint32_t>(s->bytes()) > static_cast<uint32_t>(t->bytes()) ||
           !decimalsIntoCharacters(s, st, tt);
  if ((st == dt_HEX && tt == dt_HEX) || (st == dt_HEX && tt == dt_CHA) || (st == dt_CHA && tt == dt_HEX)) return true;
  if (!isNumericType(tt) || (st == tt && s->bytes() == t->bytes() && s->decimals() == t->decimals()))
    return kindOf(s) == sym_LitDBCS || (tt == dt_CHA && st == dt_NUM) || !decimalsIntoCharacters(s, st, tt);
  // What is left is a numeric target whose definition differs from the source's. CHA goes only
  // into NUM, through the conversion service, and HEX or double-byte data has no store at all.
  return (st == dt_CHA && tt == dt_NUM) || (isNumericType(st) && isNumericType(tt));
}

// Writes the COBOL for one store. Subscripts are settled before any name is built, indicators and
// date words come before the store, and the updates of the target come after it. The counter
// selects the declared temporary and is changed only by a move into a binary item that needs one.
void Tvl_Statement::generateMove(uint32_t& counter, Tvl_Symbol* s, Tvl_Symbol* si, Tvl_Symbol* t, Tvl_Symbol* ti,
                                 const AString& processName) {
  if (s == nullptr || t == nullptr) return;
  const MoveLines lines{processName, firstLineNumber};
  // 1. Blanks of a numeric display source count as zeros.
  if (statementsSpZero() && t->dataType() != dt_CHA && movesToTempNum(s))
    Tvl_ConditionStatement::moveToTempNum(s, si);
  // 2. Occurring operands without a subscript address their first element.
  if (!si && (s->totalOccurs() > 1 || kindOf(s) == kKindTableItem)) si = Tvl_LitNumeric::create("1");
  if (!ti && (t->totalOccurs() > 1 || kindOf(t) == kKindTableItem)) ti = Tvl_LitNumeric::create("1");
  // 3. Indicators.
  ABoolean indicatorMoved = 0;
  const auto hasIndicator = [](const Tvl_Symbol* x) { return kindOf(x) == kKindSqlItem || kindOf(x) == kKindParm5; };
  if (hasIndicator(s) && hasIndicator(t)) {
    at(12, "MOVE " + indicatorOf(s, si) + " TO " + indicatorOf(t, ti));
    // Tells generateTargetUpdates that the target's indicator already has the source's state;
    // without it the copied value would be overwritten with zeros.
    indicatorMoved = 1;
  }
  // 4. Date and time words are fetched first.
  const bool specialSource = kindOf(s) == sym_Item;
  // The first six characters name the paragraph, so the long forms share it with the short one:
  // QYWDTE, QYWDTEL and QYWDTELC all perform QYWGET-QYWDTE.
  if (specialSource && isDateWord(s->tvlName())) at(12, "PERFORM QYWGET-" + AString(s->tvlName().str().substr(0, 6)));
  // 5. The store.
  const uint8_t st = s->dataType(), tt = t->dataType();
  // Built only now, so that the names contain the subscript 1 supplied above for an occurring
  // operand without one.
  const AString sn = s->qualSymIndex(si), tn = t->qualSymIndex(ti);
  ABoolean converted = 0;
  if (specialSource && s->tvlName() == "QYWTIM") {
    if (tt == dt_CHA) {
      at(12, "MOVE QYWTIM TO " + tn);
    } else {
      lines.identification();
      at(12, "MOVE 27 TO QYWRTS-ERROR-NUM");
      if (taskSet.targSys() == 11) {
        at(12, "CALL " + quoted(taskSet.uqkERR) + " USING QYWRTS-CONTROL-BLOCK");
        at(26, "BY CONTENT  \"C0x01, M0027;\"");
      } else {
        MoveLines::call({"QYWRTS-ERROR-REQUEST-BLOCK"});
      }
      at(12, "IF QYWRTS-TERMINATE");
      at(14, "GO TO QYWTERMINATE");
      at(12, "END-IF");
    }
  } else if (st == dt_MIX || tt == dt_MIX) {
    // Without validation a source that fits goes by plain MOVE, for example 10 bytes into 20. With
    // 20 bytes into 10, or with validation on, the service does the move and is given both
    // lengths.
    if (!taskSet.validateMix() && static_cast<uint32_t>(s->bytes()) <= static_cast<uint32_t>(t->bytes())) {
      if (decimalsIntoCharacters(s, st, tt)) refuseMove(kNoCharactersWithDecimals, lines, s, t);
      at(12, "MOVE " + sn);
      at(14, "TO " + tn);
    } else {
      at(12, "MOVE QYWRTS-MIX-VALIDATE TO QYWRTS-MIX-SVCS-NUM");
      at(12, "MOVE \"N\" TO QYWRTS-MIX-CONDITIONAL");
      at(12, "MOVE " + s->genLengthOf(si) + " TO QYWRTS-MIX-SRC-STR-LEN");
      at(12, "MOVE " + t->genLengthOf(ti) + " TO QYWRTS-MIX-TGT-STR-LEN");
      lines.identification();
      MoveLines::call({"QYWRTS-MIX-REQUEST-BLOCK", s->parmSymIndex(si), t->parmSymIndex(ti)});
      MoveLines::tail();
    }
  } else if (st == dt_HEX && tt == dt_HEX) {
    // A plain alphanumeric MOVE would fill the rest of a longer target with spaces, so a shorter
    // source goes through the service. At equal length or with a longer source the plain MOVE has
    // nothing to fill.
    if (static_cast<uint32_t>(s->bytes()) < static_cast<uint32_t>(t->bytes())) {
      at(12, "MOVE QYWRTS-HEX-MOVE TO QYWRTS-HEX-SVCS-NUM");
      at(12, "MOVE " + s->genLengthOf(si) + " TO QYWRTS-HEX-SRC-STR-LEN");
      at(12, "MOVE " + t->genLengthOf(ti) + " TO QYWRTS-HEX-TGT-STR-LEN");
      lines.identification();
      MoveLines::call({"QYWRTS-HEX-REQUEST-BLOCK", s->parmSymIndex(si), t->parmSymIndex(ti)});
      MoveLines::tail();
    } else {
      generationTrace(modYRBPGSTM, "MOVE hex but not with RTS");
      at(12, "MOVE " + sn);
      at(14, "TO " + tn);
    }
  } else if ((st == dt_HEX && tt == dt_CHA) || (st == dt_CHA && tt == dt_HEX)) {
    at(12, st == dt_CHA ? "MOVE QYWRTS-HEX-COMPRESS-STR TO QYWRTS-HEX-SVCS-NUM"
                        : "MOVE QYWRTS-HEX-EXPAND-STR TO QYWRTS-HEX-SVCS-NUM");
    at(12, "MOVE " + s->genLengthOf(si) + " TO QYWRTS-HEX-SRC-STR-LEN");
    at(12, "MOVE " + t->genLengthOf(ti) + " TO QYWRTS-HEX-TGT-STR-LEN");
    lines.identification();
    MoveLines::call({"QYWRTS-HEX-REQUEST-BLOCK", s->parmSymIndex(si), t->parmSymIndex(ti)});
    MoveLines::tail();
  } else if (!isNumericType(tt) || (st == tt && s->bytes() == t->bytes() && s->decimals() == t->decimals())) {
    // Reached by targets that are not numeric and by numbers of the same type, length and
    // decimals, where no digit can be lost. A NUM item going into CHA is written with (1:LENGTH OF
    // ...), which makes COBOL treat it as characters; a numeric literal is written as quoted
    // characters for the same purpose.
    AString text = sn;
    if (kindOf(s) == sym_LitDBCS) text = s->genName() + "-HOST";
    else if (tt == dt_CHA && st == dt_NUM)
      text = kindOf(s) == sym_LitNumeric ? quoted(numericLiteralCharacters(*s)) : sn + "(1:LENGTH OF " + sn + ")";
    else if (decimalsIntoCharacters(s, st, tt))
      refuseMove(kNoCharactersWithDecimals, lines, s, t);
    generationTrace(modYRBPGSTM, "MOVE non-numeric and like-defined numeric");
    at(12, "MOVE " + text + " TO " + tn);
  } else if (st == dt_CHA && tt == dt_NUM) {
    // The service writes the number into the target itself, so the sign fix-up that follows other
    // stores is left out.
    converted = 1;
    generateCharactersToNumber(processName, s->genLengthOf(si), s->parmSymIndex(si), t->genLengthOf(ti),
                               t->parmSymIndex(ti), t->decimals());
  } else if (isNumericType(st) && isNumericType(tt)) {
    const int32_t sInt = s->integerDigits(0), sDec = s->decimals();
    const int32_t tInt = t->integerDigits(0), tDec = t->decimals();
    if ((sInt == 0 && tDec == 0) || (sDec == 0 && tInt == 0)) {
      // The two pictures have no digit position in common. A source with decimals only, such as
      // 0.25, leaves 0 in a target without decimals, and a source without decimals has nothing to
      // give a target that holds decimals only.
      at(12, "MOVE 0 TO " + tn);
    } else if (sInt <= tInt) {
      // Every integer digit has a place, so no overflow check is needed. Surplus decimals are cut
      // by COBOL: 123.45 from 5 integer digits into 7 without decimals becomes 123.
      at(12, "MOVE " + sn + " TO " + tn);
    } else {
      const bool bin = tt == dt_BIN;
      AString r = tn;
      if (bin) {
        // The temporary has one integer digit more than the binary target. For a target of 4
        // digits it takes 5: 123456 already raises the size error of the COMPUTE, while 12345 fits
        // and is caught by the later comparison if the target does not keep it.
        const Tvl_TempVars* temp = Tvl_TempVars::find(static_cast<uint32_t>(tInt + 1),
                                                      static_cast<uint32_t>(tDec > 0 ? tDec : 0), counter);
        if (temp == nullptr) statementError(modYRBPGSTM, 201, "A temporary of the move was not declared");
        r = temp->qualName();
      }
      at(12, "COMPUTE " + r + " = " + sn);
      if (taskSet.useNumOverflow()) {
        at(14, "ON SIZE ERROR");
        lines.overflowGroup(16);
      }
      at(12, "END-COMPUTE");
      if (bin) {
        generationTrace(modYRBPGSTM, "Basic binary move");
        // Counts down once the temporary's name has been taken, so the next such move made with
        // the same counter looks for the next lower number.
        --counter;
        at(12, "MOVE " + r + " TO " + tn);
        if (taskSet.useNumOverflow()) {
          // Compares the stored value with the temporary, which still holds the full result. It is
          // written only when overflow checks are on, as is the ON SIZE ERROR above.
          at(12, "IF " + tn + " NOT EQUAL " + r);
          lines.overflowGroup(14);
          at(12, "END-IF");
        }
      }
    }
  } else {
    // Characters, hexadecimal or double-byte data into a number other than
    // a CHA item into a NUM item.
    refuseMove(kNoMoveForTypes, lines, s, t);
  }
  // 6 and 7.
  generateTargetUpdates(t, ti, indicatorMoved, converted);
  // Has to stay last: folding and copying a destination work on the value the store has just left
  // in the target.
  specialTargetUpdates(t, ti);
}

void Tvl_Statement::generateCharactersToNumber(const AString& processName, const AString& sourceLength,
                                               const AString& source, const AString& targetLength,
                                               const AString& target, int32_t decimals) {
  // Fills the numeric request block and calls the service. Lengths and operands arrive as finished
  // COBOL text, so the caller must have applied the subscripts already; decimals is the number of
  // decimal places of the target.
  const MoveLines lines{processName, firstLineNumber};
  lines.identification();
  at(12, "MOVE " + sourceLength + " TO QYWRTS-NUM-IN-LEN");
  at(12, "MOVE " + targetLength + " TO QYWRTS-NUM-OUT-LEN");
  at(12, "MOVE " + number(decimals) + " TO QYWRTS-NUM-DECIMAL-PLACES");
  at(12, "MOVE \"N\" TO QYWRTS-NUM-CONDITIONAL");
  at(12, "MOVE \"LEA\" TO QYWRTS-NUM-SIGN");
  at(12, "MOVE QYWRTS-CHA-TO-NUM TO QYWRTS-NUM-SVCS-NUM");
  MoveLines::call({"QYWRTS-NUM-REQUEST-BLOCK", source, target});
  MoveLines::tail();
  // The request block is shared, so the "LEA" set for this call is cleared again and does not
  // carry over into a later numeric request. This line is passed over when the program terminates
  // in the tail.
  at(12, "MOVE SPACES TO QYWRTS-NUM-SIGN");
}

// Writes what a target needs after its value has changed, whichever way it was stored.
// indicatorMoved and converted name the parts the store has already dealt with; a null target
// needs nothing.
void Tvl_Statement::generateTargetUpdates(Tvl_Symbol* t, Tvl_Symbol* ti, ABoolean indicatorMoved,
                                          ABoolean converted) {
  if (t == nullptr) return;
  if (!converted)
    if (const auto* item = dynamic_cast<const Tvl_ItemInstance*>(t)) item->genSignFixup(t->qualSymIndex(ti));
  const uint32_t kind = kindOf(t);
  if (kind == sym_MapVar) {
    // A program that stores into a map variable, or below into a parameter of the kKindParm4 kind,
    // has to select it for output as well, and this flag records that.
    at(12, "SET QYWHAST-OUTPUT-SELECTED");
    at(14, "OF " + t->qualMapInternal(ti) + " TO TRUE");
  }
  if (kind == kKindParm4) {
    at(12, "SET QYWHAST-OUTPUT-SELECTED");
    at(14, "OF " + t->genName() + "-ATTR TO TRUE");
  }
  if (t->tvlName() == "QYWMNO") at(12, "SET QYWMNO-APP-MSG-FILE TO TRUE");
  // An SQL indicator of zero means that the value is not null. A source without an indicator
  // always brings a value, so a null state left from earlier must be cleared; if the indicator was
  // copied from the source, it stands.
  if (kind == kKindSqlItem && !indicatorMoved) at(12, "MOVE ZEROS TO " + t->qualSQLIndicator(ti));
  if (kind == kKindParm5 && !indicatorMoved) at(12, "MOVE ZEROS TO " + t->genName() + "-STATE");
}
