// SET: the keywords of the statement, the kind of target they ask for, the
// marks the analysis leaves on the model, and the COBOL of each target kind.
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "items.h"
#include "parts.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"

namespace {

const SetNode* setOf(const Node* n) { return reinterpret_cast<const SetNode*>(n); }
const Node* at(const NodeLink& link) { return static_cast<const Node*>(link.get()); }

constexpr uint8_t kIndexedRecord = 0, kSegmentRecord = 5;
constexpr int kMidrange = 11;

// One SET keyword: a flag it sets, or the attribute group and code it gives.
enum class Group : uint8_t { Flag, Intensity, Protection, Colour, Highlight };
// The flag member is used only by the Flag group, and the code only by the other groups. A member
// pointer lets one table row name the field to set, so a new flag keyword needs no new case in
// applyKeyword.
struct Keyword {
  const char* text;
  Group group;
  uint8_t code;
  ABoolean Tvl_SetStatement::*flag;
};

// The colour and highlight codes are also positions in the name tables below, so both must change
// together. Code 2 under intensity means DARK, whereas under colour it means BLUE.
const Keyword kKeywords[] = {
    {"PAGE", Group::Flag, 0, &Tvl_SetStatement::page},
    {"ALARM", Group::Flag, 0, &Tvl_SetStatement::alarm},
    {"CLEAR", Group::Flag, 0, &Tvl_SetStatement::clear},
    {"EMPTY", Group::Flag, 0, &Tvl_SetStatement::empty},
    {"SCAN", Group::Flag, 0, &Tvl_SetStatement::scan},
    {"NULL", Group::Flag, 0, &Tvl_SetStatement::setNull},
    {"CURSOR", Group::Flag, 0, &Tvl_SetStatement::setCursor},
    {"DEFINED", Group::Flag, 0, &Tvl_SetStatement::defined},
    {"FULL", Group::Flag, 0, &Tvl_SetStatement::full},
    {"MODIFIED", Group::Flag, 0, &Tvl_SetStatement::modified},
    {"NORMAL", Group::Intensity, 1, nullptr},
    {"DARK", Group::Intensity, 2, nullptr},
    {"BRIGHT", Group::Intensity, 3, nullptr},
    {"PROTECT", Group::Protection, 1, nullptr},
    {"AUTOSKIP", Group::Protection, 3, nullptr},
    {"MONO", Group::Colour, 1, nullptr},
    {"BLUE", Group::Colour, 2, nullptr},
    {"RED", Group::Colour, 3, nullptr},
    {"PINK", Group::Colour, 4, nullptr},
    {"GREEN", Group::Colour, 5, nullptr},
    {"TURQ", Group::Colour, 6, nullptr},
    {"YELLOW", Group::Colour, 7, nullptr},
    {"WHITE", Group::Colour, 8, nullptr},
    {"NOHILITE", Group::Highlight, 1, nullptr},
    {"BLINK", Group::Highlight, 2, nullptr},
    {"RVIDEO", Group::Highlight, 3, nullptr},
    {"USCORE", Group::Highlight, 4, nullptr},
};

// The names written for the colour and highlight codes 1 to 8 and 1 to 4.
const char* const kColourNames[] = {"MONO", "BLUE", "RED", "PINK", "GREEN", "TURQ", "YELLOW", "WHITE"};
// The written name may differ from the keyword: NOHILITE has code 1 and comes out as NO-HILITE.
const char* const kHighlightNames[] = {"NO-HILITE", "BLINK", "RVIDEO", "USCORE"};

template <size_t N>
std::string nameOf(const char* const (&names)[N], uint8_t code) {
  // Codes start at 1 and the array at 0, so colour 3 reads names[2], RED. Code 0, which stands for
  // no keyword given, and codes past the table yield an empty string.
  return code >= 1 && code <= N ? names[code - 1] : "";
}

// A word of 3 to 8 characters is a keyword or an error whose location tells
// its length (6 for 3 characters); shorter and longer words are ignored.
void applyKeyword(Tvl_SetStatement& s, const AString& word) {
  const size_t length = word.str().size();
  if (length < 3 || length > 8) return;
  // Keywords of one group share one field, so the last one written wins: BLUE followed by RED
  // leaves colour 3. Flags simply add up.
  for (const Keyword& k : kKeywords) {
    if (word != k.text) continue;
    switch (k.group) {
      case Group::Flag: s.*k.flag = 1; break;
      case Group::Intensity: s.intensity = k.code; break;
      case Group::Protection: s.protection = k.code; break;
      case Group::Colour: s.colour = k.code; break;
      case Group::Highlight: s.highlight = k.code; break;
    }
    return;
  }
  // Lengths 4 to 8 give locations 1 to 5, and 3 takes 6, the next free number. A wrong word of 5
  // characters is thus reported at location 2.
  statementError(modYRBPSSET, length == 3 ? 6 : static_cast<int>(length) - 3, "Invalid Set operand");
}

Module& unit() { return modYRBPGSET.get(); }
void line(unsigned long site, size_t indent, const AString& text) { cobol::line(unit(), site, indent, text); }
// A condition name set in the attribute area: the SET line, then its OF line.
void attribute(unsigned long site, const std::string& condition, const std::string& area, size_t ofIndent = 13) {
  // Each call uses two site numbers, site and site + 1, so callers must step by at least 2 to keep
  // the numbers distinct.
  line(site, 11, AString("SET " + condition));
  line(site + 1, ofIndent, AString("OF " + area + " TO TRUE"));
}

// LOW-VALUES for hexadecimal data, SPACES for character and double-byte
// data, ZERO for every other type.
std::string nullValue(uint8_t type) {
  if (type == dt_HEX) return "LOW-VALUES";
  if (type == dt_CHA || type == dt_DBCS) return "SPACES";
  return "ZERO";
}

}  // namespace

Tvl_SetStatement::Tvl_SetStatement(Node* node, ABoolean noSourceComment)
    : Tvl_Statement(static_cast<int32_t>(setOf(node)->lineSet), static_cast<int32_t>(setOf(node)->lineSemicolon),
                    noSourceComment) {
  if (const Node* t = at(setOf(node)->target)) target.reader(t);
  sequence words;
  // Frees the operands and then the list cells on every way out of the constructor, including an
  // exception raised while a keyword is applied. The operands go first because they are reached
  // through the cells.
  struct Release {
    sequence& list;
    ~Release() {
      for (auto* n = seqFirst<Stmt_SimpleOperand*>(list); n; n = n->nextNode()) delete n->element;
      seqFreeAll<Stmt_SimpleOperand*>(list);
    }
  } release{words};
  newOperandList(at(setOf(node)->value), words);
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(words); n; n = n->nextNode())
    applyKeyword(*this, n->element->fullReference());
  // Can be worked out only after all words are applied. Colour and highlight are left out since
  // they belong to the extended attributes, which generateFieldAttributes writes separately.
  attributeChange = modified || intensity != 0 || protection != 0;
}

void Tvl_SetStatement::analyzePhase1(Tvl_Appl& appl, const FuncFixUpProcessor& fixup, const Tvl_Symbol* containing) {
  pCAP = &appl;
  // Without a target there is nothing to resolve, so the statement stops here before any look-up.
  if (target.form == Stmt_SimpleOperand::formNone) statementError(modYRBPSSET, 7, "Invalid tree in Tvl_SetStatement");
  // Must come before fixSimpleOperand, so that the look-up below works on the operand with its
  // parameters already replaced.
  target.substituteParameters(fixup);
  uint32_t mask = 0x10E800;
  // The first matching branch decides which kinds of target are accepted. EMPTY is tested last
  // because it fits both maps and records: with CLEAR the target must be a map, with SCAN a
  // record, and alone it may be either. NULL has no branch and keeps the starting mask.
  if (page || alarm || clear)
    mask = sym_Map;
  else if (scan)
    mask = sym_Record;
  else if (setCursor || defined || full || modified || intensity || protection || colour || highlight)
    mask = sym_MapVar | sym_CallParm4;
  else if (empty)
    mask = sym_Map | sym_Record;
  target.fixSimpleOperand(mask, containing, 0, nullptr);
}

void Tvl_SetStatement::analyzePhase1Usage(Tvl_Appl&, const Tvl_Symbol*) {
  // The kind is checked before the cast below, which does no check of its own.
  if (!scan || !target.symbol || target.symbol->symbolType() != sym_Record) return;
  static_cast<Tvl_Record*>(target.symbol)->usedInSetScan = 1;
}

// Leaves marks for later steps: the record is noted as emptied by SET, and the application as
// using print or terminal map I/O. A map target sets its mark whatever the keyword is.
void Tvl_SetStatement::analyzePhase2(Tvl_Appl& appl, const Tvl_Symbol*) {
  if (!target.symbol) return;
  const Enum_Symbol kind = target.symbol->symbolType();
  if (empty && kind == sym_Record) static_cast<Tvl_Record*>(target.symbol)->usedInSetEmpty = 1;
  if (kind == sym_Map) (static_cast<Tvl_Map*>(target.symbol)->isPrintMap ? appl.hasPrintMapIO : appl.hasTerminalMapIO) = 1;
}

void Tvl_SetStatement::generate(Tvl_Appl&, const Tvl_Symbol*, const Tvl_StmtBlock*) {
  writeSourceComment(static_cast<uint32_t>(lastLineNumber));
  Tvl_Symbol* t = target.symbol;
  Tvl_Symbol* index = target.indexSymbol;
  // An unresolved target gets kind 0, which matches no case and so ends in the error of the
  // default branch.
  const Enum_Symbol kind = t ? t->symbolType() : static_cast<Enum_Symbol>(0);
  switch (kind) {
    case sym_RecordItem8000:
      // A negative indicator marks the column as null in SQL. The data field is given a neutral
      // value as well, so it does not keep its old contents.
      line(1, 11, AString("MOVE -1 TO " + t->qualSQLIndicator(index).str()));
      line(2, 11, AString("MOVE " + nullValue(t->dataType()) + " TO " + t->qualSymIndex(index).str()));
      return;
    case sym_CallParm5:
      // A parameter has no SQL indicator here; its null mark is the companion field named after it
      // with -STATE, set to the same -1.
      line(3, 11, AString("MOVE -1 TO " + t->genName().str() + "-STATE"));
      line(4, 11, AString("MOVE " + nullValue(t->dataType()) + " TO " + t->genName().str()));
      return;
    case sym_Map: {
      const auto* map = static_cast<const Tvl_Map*>(t);
      const std::string m = map->genName().str();
      // PAGE and ALARM only set a condition and call nothing. They are written ahead of the CLEAR
      // and EMPTY calls when the statement has both.
      if (page) line(10, 11, "SET QYWMSR-SET-PAGE TO TRUE");
      if (alarm) line(11, 11, AString("SET QYWMAP-ALARM-SET OF " + m + " TO TRUE"));
      // CLEAR and EMPTY differ only in the word put into the COBOL names, so one loop writes both.
      // If both were given, two calls follow, CLEAR first, each with its own terminate test.
      for (const char* word : {"CLEAR", "EMPTY"}) {
        if (!(word[0] == 'C' ? clear : empty)) continue;
        if (map->isPrintMap) {
          line(12, 11, AString(std::string("SET QYWMSR-SET-") + word + " TO TRUE"));
          // On this target system the program takes the control block as an extra first parameter,
          // which pushes the request block to a line of its own. The map parameter and END-CALL
          // after the branches complete either form.
          if (taskSet.targSys() == kMidrange) {
            line(13, 11, "CALL QYWAPP-MSP-PROGRAM USING QYWRTS-CONTROL-BLOCK");
            line(14, 41, "QYWMSR-REQUEST-BLOCK");
          } else {
            line(15, 11, "CALL QYWAPP-MSP-PROGRAM USING QYWMSR-REQUEST-BLOCK");
          }
          line(16, 41, AString("QYWMP-" + m));
          line(17, 11, "END-CALL");
        } else {
          line(18, 11, AString(std::string("MOVE QYWRTS-SET-MAP-") + word + " TO QYWMSR-FUNCTION-ID"));
          cobol::runtimeCall(unit(), 19, 11, 41, {"QYWMSR-REQUEST-BLOCK", "QYWMP-" + m});
        }
        cobol::terminateTest(unit(), 22, 11, 13);
      }
      return;
    }
    case sym_Record: {
      const auto* record = static_cast<const Tvl_Record*>(t);
      const std::string r = record->genName().str();
      // A record with a maximum size is emptied by performing its own paragraph, any other by
      // INITIALIZE. No return follows, so EMPTY and SCAN on one record both take effect.
      if (empty) line(30, 11, AString(record->recordMaxSize != 0 ? "PERFORM QYWSETEMP-" + r : "INITIALIZE " + r));
      if (!scan) return;
      // The scan switch of a segment record carries the record's name, that of an indexed record
      // the file's name, so indexed records of one file share a switch. Other record types write
      // nothing.
      if (record->recordType == kSegmentRecord)
        line(31, 11, AString("SET QYWSCAN-" + r + "-SW-ON TO TRUE"));
      else if (record->recordType == kIndexedRecord && record->file)
        line(32, 11, AString("SET QYWFILE-" + record->file->genName().str() + "-SCAN-SW-ON TO TRUE"));
      return;
    }
    case sym_MapVar:
    case sym_CallParm4:
      generateFieldAttributes();
      return;
    default:
      statementError(modYRBPGSET, 1, "Invalid target type for SET");
  }
}

// Writes the attribute settings for a map variable or a map item parameter. The blocks are
// independent, so one statement can give several of them, and their order matters: what comes
// later overrides what DEFINED resets.
void Tvl_SetStatement::generateFieldAttributes() {
  Tvl_Symbol* t = target.symbol;
  Tvl_Symbol* index = target.indexSymbol;
  const bool variable = t->symbolType() == sym_MapVar;
  const std::string n = t->genName().str();
  // The group that qualifies every condition name below: the variable's internal area in the map,
  // or the -ATTR companion of a parameter, so a parameter P1 uses P1-ATTR.
  const std::string x = variable ? t->qualMapInternal(index).str() : n + "-ATTR";
  if (setCursor) {
    if (variable) {
      const std::string m = t->owner() ? t->owner()->genName().str() : std::string();
      // The cursor field is told to the runtime by its source name as a quoted text, not by its
      // generated COBOL name.
      line(40, 11, AString("MOVE " + cobol::quoted(t->tvlName().str())));
      line(41, 13, AString("TO QYWMAP-CURSOR-OUT-NAME OF " + m));
      if (index) {
        line(42, 11, AString("MOVE " + index->qualName().str()));
        line(43, 13, AString("TO QYWMAP-CURSOR-OUT-OCC OF " + m));
      } else {
        // An item without an index means its first occurrence.
        line(44, 11, AString("MOVE 1 TO QYWMAP-CURSOR-OUT-OCC OF " + m));
      }
    } else {
      // For a parameter the field's name and occurrence are known only at run time, so they are
      // copied from its companion fields instead of being written as literals.
      line(45, 11, AString("MOVE " + n + "-NAME"));
      line(46, 13, AString("TO QYWMAP-CURSOR-OUT-NAME OF " + n + "-CURSOR"));
      line(47, 11, AString("MOVE " + n + "-OCC"));
      line(48, 13, AString("TO QYWMAP-CURSOR-OUT-OCC OF " + n + "-CURSOR"));
    }
  }
  if (full) {
    attribute(50, "QYWHAST-ASTERISK-FILL", x);
    attribute(52, "QYWHAST-OUTPUT-SELECTED", x);
  } else {
    // Written for every field SET without FULL, so even SET CURSOR alone turns the asterisk fill
    // off.
    attribute(54, "QYWHAST-NO-ASTERISK-FILL", x);
  }
  if (defined) {
    // Five conditions at two sites each take 56 to 65, which stays below the 70 used by the next
    // block.
    unsigned long site = 56;
    for (const char* c : {"QYWHAST-SET-DEFINED", "QYWHAST-SET-DEFINED-XATTR", "QYWHAST-ATTR-ALL-RESET",
                          "QYWHAST-XATTR-ALL-RESET", "QYWHAST-MDT-DEFAULT"}) {
      attribute(site, c, x);
      site += 2;
    }
  }
  if (attributeChange) {
    attribute(70, "QYWHAST-USE-ATTR", x, 15);
    // Any attribute change also settles the modified state: BRIGHT without MODIFIED writes the
    // unmodified condition.
    attribute(72, modified ? "QYWHAST-SET-MODIFIED" : "QYWHAST-SET-UNMODIFIED", x);
    if (protection == 1 || protection == 3) {
      // AUTOSKIP is protect plus numeric, the 3270 combination that makes the cursor skip the
      // field; PROTECT alone is protect plus alphameric.
      attribute(74, protection == 1 ? "QYWHAST-SET-ALPHAMERIC" : "QYWHAST-SET-NUMERIC", x);
      attribute(76, "QYWHAST-SET-PROTECT", x);
    } else {
      if (variable) {
        const auto* v = dynamic_cast<const Tvl_MapVariable*>(t);
        const auto* first = v ? seqFirst<Tvl_MapVarOcc*>(v->occurrences) : nullptr;
        // The first occurrence speaks for the whole variable, and a variable without occurrences
        // counts as alphameric.
        const bool numeric = first && first->element && first->element->isNumeric;
        attribute(78, numeric ? "QYWHAST-SET-NUMERIC" : "QYWHAST-SET-ALPHAMERIC", x);
      } else {
        const uint8_t type = t->dataType();
        if (type == dt_CHA || type == dt_MIX || type == dt_DBCS)
          attribute(80, "QYWHAST-SET-ALPHAMERIC", x);
        else if (type == dt_NUM)
          attribute(82, "QYWHAST-SET-NUMERIC", x);
      }
      attribute(84, "QYWHAST-SET-UNPROTECT", x);
    }
    // Intensity 0, no keyword given, is written like NORMAL, so SET PROTECT alone also gives
    // normal display.
    attribute(86,
          intensity == 3   ? "QYWHAST-BRIGHT-DETECT"
          : intensity == 2 ? "QYWHAST-DARK-NOT-DETECT"
                           : "QYWHAST-DISP-NOT-DETECT",
          x);
  }
  // Extended attributes are switched on only when a colour or highlight was asked for.
  if (colour == 0 && highlight == 0) return;
  attribute(90, "QYWHAST-USE-XATTR", x);
  if (colour) attribute(92, "QYWHAST-" + nameOf(kColourNames, colour), x);
  if (highlight) attribute(94, "QYWHAST-" + nameOf(kHighlightNames, highlight), x);
}
