// State tests of conditions: QYWAID IS PF3, a record IS EOF, a map variable
// IS CURSOR, an SQL item IS NULL and the like, written as a COBOL condition
// name, a relation in parentheses or a class test.
#include <string>

#include "appl.h"
#include "codegen.h"
#include "expr.h"
#include "parts.h"
#include "records.h"
#include "statement.h"
#include "tvlbase.h"

extern ModuleSlot modYRBPGSTM;

namespace {

Module& module() { return conditionGeneratorModule(); }

AnalysedOperandNode* analysedAt(const Node* n) {
  return n && n->kind == kNodeAnalysedOperand ? reinterpret_cast<AnalysedOperandNode*>(const_cast<Node*>(n))
                                              : nullptr;
}

// The tested word: a literal's text, else the name as written.
AString testedWord(const Stmt_SimpleOperand& op) {
  return op.form >= Stmt_SimpleOperand::formString && op.form <= Stmt_SimpleOperand::formSigned ? op.literal
                                                                                                   : op.name;
}

bool startsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// A test that would leave the condition empty (or name a key that does not
// exist) is refused: an IF without a condition is no COBOL.
[[noreturn]] void invalidTest(const AString& word) {
  conditionGeneratorError(50, AString("Invalid IS/NOT test: ") + word);
}

AString twoDigits(int n) { return AString(std::string(n < 10 ? "0" : "") + std::to_string(n)); }

// The key number of a PFn word: one or two digits, 1 to 24.
int pfKeyNumber(const std::string& word) {
  const std::string rest = word.substr(2);
  if (rest.empty() || rest.size() > 2) return 0;
  for (char c : rest)
    if (c < '0' || c > '9') return 0;
  const int n = std::stoi(rest);
  return n >= 1 && n <= 24 ? n : 0;
}

AString aidKeyTest(const AString& word) {
  const std::string w = word.str();
  if (w == "ENTER") return "QYWAID-ENTER";
  if (w == "BYPASS") return "QYWAID-BYPASS";
  if (w == "CLEAR") return "QYWAID-CLEAR";
  if (w == "HELP") return "QYWAID-HELP";
  if (w == "PF") return "(QYWAID >= \"01\" AND QYWAID <= \"24\")";
  if (startsWith(w, "PF")) {
    const int n = pfKeyNumber(w);
    if (n == 0) invalidTest(word);
    const auto* appl = static_cast<const Tvl_Appl*>(Tvl_Statement::pCAP);
    if (appl && appl->usePFEquate) {
      const int m = n < 13 ? n + 12 : n - 12;
      return "(QYWAID = \"" + twoDigits(n) + "\" OR QYWAID = \"" + twoDigits(m) + "\")";
    }
    return "(QYWAID = \"" + twoDigits(n) + "\")";
  }
  if (w == "PA") return "QYWAID-PAKEY";
  if (startsWith(w, "PA")) return "QYWAID-" + word;
  invalidTest(word);
}

// The field comparison of a map variable's internal attribute field: +n
// greater, -n less, else equal.
AString fieldNumberTest(const AString& field, const AString& word) {
  const std::string w = word.str();
  AString relation;
  if (!w.empty() && w[0] == '+')
    relation = AString("> ") + AString(w.substr(1));
  else if (!w.empty() && w[0] == '-')
    relation = AString("< ") + AString(w.substr(1));
  else
    relation = AString("= ") + word;
  return "(QYWHAST-FNNN OF " + field + " " + relation + ")";
}

// Record organisations (Enum_RecordType).
constexpr uint8_t kFileRecordTypes = 2, kHquSegment = 5, kSqlRowRecord = 6, kUIRecord = 7;

const char* organisationWord(uint8_t type) {
  switch (type) {
    case 3: return "a working-storage record";
    case 4: return "a redefining record";
    case kUIRecord: return "a UI record";
    default: return "a record without I/O";
  }
}

AString recordStateTest(const Tvl_Symbol* s, const AString& word) {
  const auto* record = static_cast<const Tvl_Record*>(Tvl_Symbol::partOf(s));
  if (!record) invalidTest(word);
  // A record parameter is a view of the caller's argument: its state is the
  // one the I/O routines keep for the record it was made from. A status area
  // of the view's own would never be set.
  while (record->isCallParmCopy && record->callParmType) record = record->callParmType;
  // Only the records that I/O is done on keep a state: those of files,
  // segments and SQL rows. A test of any other would name a status that
  // nothing declares or sets.
  const uint8_t type = record->recordType;
  if (type > kFileRecordTypes && type != kHquSegment && type != kSqlRowRecord)
    logicFault(modYRBPGSTM, 53, msgStatementFault,
               {"record " + s->tvlName() + " is " + organisationWord(type) + ", which keeps no I/O state: IS " +
                word + " tests the record of a file, a segment or an SQL row"});
  AString name = record->genName();
  if (record->recordType <= 2) {  // INDEXED, RELATIVE, SERIAL: the file's state
    if (!record->file) invalidTest(word);
    name = record->file->genName();
  }
  return "QYWSTA-" + name + "-" + word;
}

AString mapVariableTest(const Tvl_Symbol* s, Tvl_Symbol* index, const std::string& w, const AString& word) {
  const Tvl_Symbol* map = s->owner();
  if (!map) invalidTest(word);
  const AString internal = s->qualMapInternal(index);
  if (w == "BLANK" || w == "BLANKS" || w == "NULL" || w == "NULLS") return "QYWHAST-BLANK OF " + internal;
  if (w == "NUMERIC") return "(" + s->qualSymIndex(index) + " IS NUMERIC)";
  if (w == "CURSOR") {
    const AString occurrence = index ? index->qualName() : AString("0001");
    return "(QYWMAP-CURSOR-IN-NAME OF " + map->genName() + " = \"" + s->tvlName() + "\" " +
           "AND QYWMAP-CURSOR-IN-OCC OF " + map->genName() + " = " + occurrence + ")";
  }
  if (w == "DATA") return "(QYWHAST-FLEN OF " + internal + " > ZERO) ";
  if (w == "MODIFIED") return "QYWHAST-IS-MODIFIED OF " + internal;
  return fieldNumberTest(internal, word);
}

// A map variable passed to a parameter: its stack entries G-ATTR, G-CURSOR,
// G-NAME and G-OCC stand for the variable's parts.
AString mapParameterTest(const Tvl_Symbol* s, const std::string& w, const AString& word) {
  const AString g = s->genName();
  const AString attr = g + "-ATTR";
  if (w == "BLANK" || w == "BLANKS" || w == "NULL" || w == "NULLS") return "QYWHAST-BLANK OF " + attr;
  if (w == "NUMERIC") return "(" + g + " IS NUMERIC)";
  if (w == "CURSOR")
    return "(QYWMAP-CURSOR-IN-NAME OF " + g + "-CURSOR = " + g + "-NAME AND QYWMAP-CURSOR-IN-OCC OF " + g +
           "-CURSOR = " + g + "-OCC)";
  if (w == "DATA") return "(QYWHAST-FLEN OF " + attr + " > ZERO) ";
  if (w == "MODIFIED") return "QYWHAST-IS-MODIFIED OF " + attr;
  return fieldNumberTest(attr, word);
}

AString sqlItemTest(const Tvl_Symbol* s, Tvl_Symbol* index, const std::string& w, const AString& word) {
  const bool parameter = s->symbolType() == sym_CallParm5;
  // A row item's indicator is named after its record.
  if (!parameter && !s->owner()) invalidTest(word);
  const AString name = parameter ? s->genName() : s->qualSymIndex(index);
  const AString indicator = parameter ? s->genName() + "-STATE" : s->qualSQLIndicator(index);
  if (w == "BLANK" || w == "BLANKS") return "(" + name + " = SPACES)";
  if (w == "NULL" || w == "NULLS") return "(" + indicator + " < ZERO)";
  if (w == "NUMERIC") return "(" + name + " IS NUMERIC)";
  if (w == "TRUNC") return "(" + indicator + " > ZERO)";
  invalidTest(word);
}

// Whether the program keeps a modified tag for the item: an input item (one
// with an edit routine) of a UI record laid out in this program with its
// extension, conversed or first of the program, as the UI record writer
// decides.
bool keepsModifiedTag(const Tvl_Symbol* s) {
  const auto* item = dynamic_cast<const Tvl_RecordItem*>(s);
  const auto* record = item ? dynamic_cast<const Tvl_Record*>(s->owner()) : nullptr;
  if (!record || record->recordType != kUIRecord || record->parameterMark || record->recordMaxSize == 0) return false;
  return !item->editRtnName.empty() && record->mdtFieldCount > 0 && (record->isConversed || record->isFirstUIRecord);
}

AString dataItemTest(const Tvl_Symbol* s, Tvl_Symbol* index, const std::string& w, const AString& word) {
  if (w == "BLANK" || w == "BLANKS") return "(" + s->qualSymIndex(index) + " = SPACES)";
  if (w == "NUMERIC") return "(" + s->qualSymIndex(index) + " IS NUMERIC)";
  if (w == "MODIFIED") {
    if (!keepsModifiedTag(s))
      logicFault(modYRBPGSTM, 54, msgStatementFault,
                 {symbolKindWord(s) + " " + s->tvlName() + " keeps no modified tag: IS MODIFIED tests a map, " +
                  "a map variable or an input item of a UI record"});
    return s->qualSymIndexWithSuffix(index, "-MODIFIED");
  }
  if (w == "TRUNC")
    logicFault(modYRBPGSTM, 55, msgStatementFault,
               {symbolKindWord(s) + " " + s->tvlName() + " keeps no truncation state: IS TRUNC tests a column of " +
                "an SQL row record or an SQL item parameter"});
  invalidTest(word);
}

// The program declares a condition name of QYWSYS for each system it can be
// generated for; the statement grammar also takes three systems it never is,
// whose test compares the value itself (so it is never true, and compiles).
AString systemTest(const AString& word) {
  static const char* const kUndeclaredSystems[] = {"SCO", "SOLARIS", "SOLATOVA"};
  for (const char* name : kUndeclaredSystems)
    if (word.str() == name) return "(QYWSYS = \"" + word + "\")";
  return "QYWSYS-" + word;
}

// The text of the test after the lead-in.
AString stateTestText(const Stmt_SimpleOperand& left, const AString& word) {
  const Tvl_Symbol* s = left.symbol;
  const AString source = s ? s->tvlName() : left.name;
  if (source == "QYWAID") return aidKeyTest(word);
  if (source == "QYWSYS") return systemTest(word);
  if (!s) invalidTest(word);
  const std::string w = word.str();
  switch (static_cast<uint32_t>(s->symbolType())) {
    case sym_Record:
      return recordStateTest(s, word);
    case sym_Map:
      return "QYWMAP-MODIFIED OF " + s->genName();
    case sym_RecordItem8000:
    case sym_CallParm5:
      return sqlItemTest(s, left.indexSymbol, w, word);
    case sym_MapVar:
      return mapVariableTest(s, left.indexSymbol, w, word);
    case sym_CallParm4:
      return mapParameterTest(s, w, word);
    case sym_Item:
    case sym_CallParm:
    case sym_RecordItem800:
    case sym_RecordItem1000:
    case sym_RecordItem2000:
    case sym_RecordItem4000:
    case sym_TableItem:
      return dataItemTest(s, left.indexSymbol, w, word);
    default:
      invalidTest(word);
  }
}

}  // namespace

void Tvl_ConditionStatement::startIsOrNotLine(int code, const AString& linePrefix) {
  if (!linePrefix.empty()) gen.Code(module(), 51) << linePrefix << " ";
  if (code == 1) gen << "NOT ";
}

void Tvl_ConditionStatement::generateIsOrNot(int code, const Node* left, const Node* right,
                                             const AString& linePrefix) {
  AnalysedOperandNode* l = analysedAt(left);
  AnalysedOperandNode* r = analysedAt(right);
  if (!l || !r) conditionGeneratorError(52, "Invalid condition operand in Tvl_ConditionStatement::generateIsOrNot.");
  // The whole text is settled before a byte is written, so a refused test
  // leaves no half line behind.
  const AString word = testedWord(r->operand);
  if (word.empty()) invalidTest(word);
  const AString text = stateTestText(l->operand, word);
  startIsOrNotLine(code, linePrefix);
  gen << text;
}
