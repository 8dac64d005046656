// Operands of the statements: read from a parse subtree, renamed for function
// instances, resolved against the application's symbols and named for COBOL.
#include <cstring>
#include <vector>

#include "YRBAYZ40.h"
#include "environment.h"
#include "expr.h"
#include "funcfixup.h"
#include "items.h"
#include "records.h"
#include "statement.h"
#include "taskset.h"

namespace {

constexpr uint32_t kMaskSubscript = 0x1CE985;
constexpr uint8_t kSystemQL5TOVA = 5;

const TokenRecord& tokenOf(const Node* n) { return reinterpret_cast<const TokenNode*>(n)->token; }
bool isNumberToken(const Node* n) {
  return n && n->kind == kNodeToken &&
         (tokenOf(n).number == kTokenCodeInteger || tokenOf(n).number == kTokenCodeDecimal);
}
const Node* linked(const NodeLink& link) { return static_cast<const Node*>(link.get()); }

AString joinQualified(const AString& qualifier, const AString& name) {
  return qualifier.empty() ? name : qualifier + "." + name;
}

// The record a function's item belongs to, as the name that qualifies it.
const AString* qualifierOfItem(const FuncFixUpProcessor& fixup, const AString& name) {
  Tvl_Symbol* item = fixup.findItem(name);
  Tvl_Symbol* owner = item ? item->owner() : nullptr;
  return owner ? &owner->tvlName() : nullptr;
}

Tvl_Symbol* stringLiteral(const AString& text) {
  if (text.includesDBCS()) {
    const bool notQL5 = taskSet.targSys() != kSystemQL5TOVA;
    return Tvl_LitStringMixed::create(text, notQL5);
  }
  return Tvl_LitStringSBCS::create(text);
}

// A literal argument of a function is copied onto the literal stack through
// an item of its own in QYWTEMPORARY-ITEMS, whatever the literal's kind: the
// mark asks the common analysis for that item.
void markLiteral(Tvl_Symbol* s) {
  if (auto* literal = dynamic_cast<Tvl_Literal*>(s)) literal->marked = 1;
}

AString withoutLeadingZeros(const AString& text) {
  size_t i = 0;
  const std::string& s = text.str();
  while (i < s.size() && s[i] == '0') ++i;
  return i == s.size() ? AString("0") : AString(s.substr(i));
}

}  // namespace

// ---- reading -------------------------------------------------------------------

void Stmt_SimpleOperand::reader(const Node* tree) { read(tree, 0); }

void Stmt_SimpleOperand::read(const Node* tree, uint32_t depth) {
  if (depth > kMaxTreeDepth) loopingTree();
  const uint32_t kind = tree ? tree->kind : 0;
  switch (kind) {
    case kNodeDot: {
      auto* dot = reinterpret_cast<const TwoOperandNode*>(tree);
      const Node* left = linked(dot->left);
      const Node* right = linked(dot->right);
      form = formName;
      if (!left || left->kind != kNodeToken) statementError(2, "Left tree of DOT_OP isn't a TOKEN_TREE!");
      qualifier = tokenText(left);
      if (!right || right->kind != kNodeToken) statementError(3, "Right tree of DOT_OP isn't a TOKEN_TREE!");
      name = tokenText(right);
      return;
    }
    case kNodeSubscript: {
      auto* sub = reinterpret_cast<const SubscriptNode*>(tree);
      read(linked(sub->subscript), depth + 1);
      indexForm = form;
      form = formNone;
      if (indexForm == formName) {
        indexText = joinQualified(qualifier, name);
        name = AString();
        qualifier = AString();
      } else {
        indexText = literal;
        literal = AString();
      }
      read(linked(sub->array), depth + 1);
      return;
    }
    case kNodeToken: {
      const TokenRecord& t = tokenOf(tree);
      const AString text = tokenText(tree);
      switch (t.number) {
        case kTokenCodeName:
        case kTokenCodeWord:
          form = formName;
          name = text;
          isSpecialWord = (t.flags & 0x80) != 0;
          return;
        case kTokenCodeString:
          form = formString;
          literal = unquote(text, form);
          return;
        case kTokenCodeDbcsString:
          form = formDbcsString;
          literal = unquote(text, form);
          return;
        case kTokenCodeInteger:
        case kTokenCodeDecimal:
          form = formNumber;
          literal = text;
          return;
        default:
          statementError(4, "A TOKEN_TREE contained an invalid type");
      }
    }
    case kNodeUnaryMinus:
    case kNodeUnaryPlus: {
      const Node* child = linked(reinterpret_cast<const ShortUnaryNode*>(tree)->operand);
      if (!isNumberToken(child)) statementError(5, "Invalid tree passed to Stmt_SimpleOperand::reader");
      form = formSigned;
      literal = AString(kind == kNodeUnaryMinus ? "-" : "+") + tokenText(child);
      return;
    }
    case kNodeInvocation: {
      const Node* nameToken = linked(reinterpret_cast<const InvocationNode*>(tree)->name);
      form = formName;
      name = AString("QYWRTN-") + tokenText(nameToken);
      isFunctionResult = 1;
      return;
    }
    default:
      statementError(6, "Invalid tree in Stmt_SimpleOperand::reader");
  }
}

AString Stmt_SimpleOperand::unquote(const AString& text, uint8_t form) {
  std::string_view s = text;
  if (form == formDbcsString && !s.empty()) s.remove_prefix(1);
  if (s.empty()) return AString();
  if (s.front() == '"') return s.size() < 2 ? AString() : AString(s.substr(1, s.size() - 2));
  std::string out;
  const size_t end = s.size() - 1;  // the closing quote
  for (size_t i = 1; i < end; ++i) {
    const char c = s[i];
    if (env.isDBCSChar(static_cast<unsigned char>(c)) && i + 1 < end) {
      out += c;
      out += s[++i];
    } else if (c == '"') {
      out += "\"\"";
    } else if (c == '\'') {
      out += c;
      ++i;
    } else {
      out += c;
    }
  }
  return AString(std::move(out));
}

AString Stmt_SimpleOperand::qualifiedName() const {
  return form == formName ? joinQualified(qualifier, name) : literal;
}

AString Stmt_SimpleOperand::fullReference() const {
  if (form != formName) return literal;
  AString text = joinQualified(qualifier, name);
  if (!indexText.empty()) text += AString("(") + indexText + ")";
  return text;
}

// ---- function instances --------------------------------------------------------

void Stmt_SimpleOperand::substituteParameters(const FuncFixUpProcessor& fixup) {
  if (form == formName && !qualifier.empty()) {
    // A local item qualifies nothing: taken to its local-items record, it
    // would find another local item by the qualified name.
    if (fixup.isQualified(qualifier)) return;
    if (const AString* s = fixup.getString(qualifier)) qualifier = *s;
  } else if (fixup.isQualified(name)) {
    if (const AString* s = fixup.getString(name)) qualifier = *s;
    form = formName;
  } else if (const AString* record = qualifierOfItem(fixup, name)) {
    qualifier = *record;
    form = formName;
  } else if (const AString* s = fixup.getString(name)) {
    name = *s;
    form = formName;
  }
  if (form != formName || indexText.empty()) return;
  if (size_t dot = indexText.indexOf('.')) {
    const AString head = indexText.subString(1, dot - 1);
    if (const AString* s = fixup.getString(head)) indexText = *s + indexText.subString(dot);
  } else if (fixup.isQualified(indexText)) {
    const AString* s = fixup.getString(indexText);
    indexText = (s ? *s : AString()) + "." + indexText;
  } else if (const AString* record = qualifierOfItem(fixup, indexText)) {
    indexText = *record + "." + indexText;
  } else if (const AString* s = fixup.getString(indexText)) {
    indexText = *s;
  }
}

// ---- resolution ----------------------------------------------------------------

namespace {
uint32_t lastUndefinedKinds = 0;

// The kinds that qualify an item: records of every organisation, maps and tables.
constexpr uint32_t kQualifierKinds = sym_Record | sym_Map | sym_Table;

// The kinds of data item a statement names (items, map variables,
// parameters, table items).
constexpr uint32_t kItemKinds = sym_Item | sym_MapVar | sym_CallParm | sym_RecordItem800 | sym_RecordItem1000 |
                                sym_RecordItem2000 | sym_RecordItem4000 | sym_RecordItem8000 | sym_TableItem |
                                sym_CallParm4 | sym_CallParm5;

// What a look-up of `kinds` wants, in the words of the parts: "item",
// "record or item", "record, map or item".
AString wantedWord(uint32_t kinds, const char* item) {
  std::vector<AString> words;
  if (kinds & sym_Record) words.emplace_back("record");
  if (kinds & sym_Map) words.emplace_back("map");
  if (kinds & sym_Table) words.emplace_back("table");
  if ((kinds & kItemKinds) || words.empty()) words.emplace_back(item);
  AString text = words.front();
  for (size_t i = 1; i < words.size(); ++i) text += (i + 1 == words.size() ? " or " : ", ") + words[i];
  return text;
}

// A name of the logic that names nothing of the `kinds` the statement takes
// there: told in the words of the parts, as a fault of the user's logic.
// `item` is the word for the item the name should be ("item", "subscript
// item"); `lookedUp` the kinds of the statement's own look-up.
[[noreturn]] void undefinedName(int site, const AString& qualified, const char* item, uint32_t kinds,
                               uint32_t lookedUp) {
  lastUndefinedKinds = lookedUp;
  const AString wanted = wantedWord(kinds, item);
  // A name of a kind the statement cannot take here (a process, an item
  // where a record must stand) is named as what it is. (A qualified name is
  // looked up whatever its kind.)
  if (Tvl_Symbol* other = Tvl_Symbol::find(qualified, ~kinds, nullptr))
    logicFault(modYRBPSSTM, site, msgStatementFault, {symbolKindWord(other) + " " + qualified + " is no " + wanted});
  if (size_t dot = qualified.indexOf('.')) {
    const AString qualifier = qualified.subString(1, dot - 1), name = qualified.subString(dot + 1);
    if (Tvl_Symbol* owner = Tvl_Symbol::find(qualifier, kQualifierKinds, nullptr))
      logicFault(modYRBPSSTM, site, msgHasNoItem, {symbolKindWord(owner), qualifier, name});
    logicFault(modYRBPSSTM, site, msgNotDefined, {"record, map or table", qualifier});
  }
  logicFault(modYRBPSSTM, site, msgNotDefined, {wanted, qualified});
}

// A special word that names nothing in this program, told as the word the
// user wrote (the PCB word stands for the PCB item it is made into).
void undefinedSpecialWord(const AString& pcbNumber, const AString& qualified) {
  if (!pcbNumber.empty())
    logicFault(modYRBPSSTM, 12, msgStatementFault,
               {"QYWDLPCB[" + pcbNumber + "] names PCB " + pcbNumber +
                " of the application's PSB, and the application names no PSB that holds it"});
  if (qualified == "QYWMSG")
    logicFault(modYRBPSSTM, 13, msgStatementFault,
               {AString("QYWMSG is the message field of a map and is named with its map (MAP.QYWMSG): alone it names "
                        "nothing in this program")});
}

// Notes the record an operand names, itself or through one of its items: the
// application analysis declares what the logic names.
void noteNamedRecord(Tvl_Symbol* s) {
  if (!s) return;
  auto* record = dynamic_cast<Tvl_Record*>(s);
  if (!record) record = dynamic_cast<Tvl_Record*>(s->owner());
  if (record) record->namedByLogic = 1;
}
}  // namespace

uint32_t lastUndefinedNameKinds() { return lastUndefinedKinds; }

ABoolean Stmt_SimpleOperand::fixSimpleOperand(uint32_t mask, const Tvl_Symbol* containing, uint32_t altMask,
                                              const Tvl_Symbol* altContaining) {
  switch (form) {
    case formDbcsString:
      symbol = Tvl_LitStringDBCS::create(literal);
      break;
    case formString:
      symbol = stringLiteral(literal);
      break;
    case formNumber:
    case formSigned:
      if (!deferredLiteral) symbol = Tvl_LitNumeric::create(literal);
      break;
    default: {
      AString pcbNumber;
      if (form == formName && name.str() == "QYWDLPCB") {
        const AString number = indexText.empty() ? AString("1") : withoutLeadingZeros(indexText);
        pcbNumber = number;
        name = (qywdlpcbName ? *qywdlpcbName : AString("QYWPCB-")) + number;
        indexText = AString();
        indexForm = formNone;
      }
      const AString qualified = qualifiedName();
      symbol = nullptr;
      if (altMask != 0) symbol = Tvl_Symbol::find(qualified, altMask, const_cast<Tvl_Symbol*>(altContaining));
      if (!symbol) symbol = Tvl_Symbol::find(qualified, mask, const_cast<Tvl_Symbol*>(containing));
      if (!symbol) undefinedSpecialWord(pcbNumber, qualified);
      if (!symbol) undefinedName(11, qualified, "item", mask | altMask, mask);
      if (form != formName || indexText.empty()) break;
      switch (indexForm) {
        case formDbcsString:
          indexSymbol = Tvl_LitStringDBCS::create(indexText);
          break;
        case formString:
          indexSymbol = stringLiteral(indexText);
          break;
        case formNumber:
        case formSigned:
          indexSymbol = Tvl_LitNumeric::create(indexText);
          break;
        default:
          indexSymbol = Tvl_Symbol::find(indexText, kMaskSubscript, const_cast<Tvl_Symbol*>(containing));
          if (!indexSymbol) undefinedName(12, indexText, "subscript item", kMaskSubscript, kMaskSubscript);
      }
      break;
    }
  }
  noteNamedRecord(symbol);
  noteNamedRecord(indexSymbol);
  const bool isLiteral = form >= formString && form <= formSigned;
  if (isLiteral && deferredLiteral) markLiteral(symbol);
  return isLiteral;
}

Tvl_LitNumeric* Stmt_SimpleOperand::fix_pQI_Sym_LitNumeric() {
  if (deferredLiteral) {
    symbol = Tvl_LitNumeric::create(literal, 0);
    deferredLiteral = 0;
  }
  auto* number = symbol && symbol->symbolType() == sym_LitNumeric ? static_cast<Tvl_LitNumeric*>(symbol) : nullptr;
  if (number) number->marked = 1;
  return number;
}

// ---- COBOL names ---------------------------------------------------------------

AString Stmt_SimpleOperand::cobolName() {
  if (!symbol) return AString();
  symbol->checkIndex(indexSymbol, 1);
  AString text = symbol->qualName();
  if (indexSymbol) text += AString("(") + indexSymbol->qualName() + ")";
  return text;
}

AString Stmt_SimpleOperand::cobolReference(ABoolean numericLiteralByName) {
  if (!symbol) return AString();
  const uint32_t kind = symbol->symbolType();
  if (kind == sym_Map) return AString("QYWAE-") + symbol->genName();
  if (kind == sym_LitSBCS || (kind == sym_LitNumeric && numericLiteralByName)) return symbol->genName();
  if (kind == sym_LitNumeric || kind == sym_LitDBCS || kind == sym_LitMixed) return symbol->qualName();
  if (symbol->tvlName().str() == "QYWDLPSB") return "QYWRTS-PSB-CONTROL";
  return cobolName();
}

void Stmt_SimpleOperand::setIsUsedAsMapParm() {
  const uint32_t kind = symbol ? static_cast<uint32_t>(symbol->symbolType()) : 0;
  if (kind == sym_MapVar) {
    Tvl_LitNumeric* occurrence = Tvl_LitNumeric::create("0001", 0);
    occurrence->byteCount = 4;
    occurrence->type = 5;
    occurrence->decimalsValue = 0;
    occurrence->decimalsSet = 1;
    Tvl_LitStringSBCS* mapName = Tvl_LitStringSBCS::create(symbol->tvlName());
    mapParmOccurrence = occurrence;
    mapParmName = mapName;
    occurrence->marked = 1;
    mapName->marked = 1;
    return;
  }
  if (kind == sym_CallParm4) return;
  // A map item parameter takes a map variable (or such a parameter) only.
  logicFault(modYRBPSSTM, 12, msgStatementFault,
             {symbolKindWord(symbol) + " " + fullReference() + " is no map variable, which a MAPITEM parameter takes"});
}
