/*
 * Resolves the host variables of SQL clauses to model symbols and builds the names by which the
 * generated SQL and COBOL refer to them. A host variable given as text is split and looked up by
 * parse; registerInProcess then numbers it, detects table names and hands it to its clause, which
 * owns it. Standins are borrowed from a list shared by the whole run, where resetInUse frees the
 * instances but keeps the peak count. Cursors number themselves per record and derive their names
 * from those numbers.
 */
#include "sqlmodel.h"

#include <type_traits>

#include "appl.h"
#include "condition.h"
#include "funcfixup.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "sqlwriters.h"
#include "statement.h"
#include "taskset.h"

ModuleSlot modYRBMBSQL("YRBMBSQL", "J1");

int SqlCursor::labelNumber = 0;
int SqlHostVar::max_likeNum = 0;

namespace {

constexpr uint32_t kHostVarKinds = sym_MapVar | sym_CallParm | sym_RecordItem800 | sym_RecordItem2000 |
                                   sym_RecordItem4000 | sym_RecordItem8000 | sym_TableItem | sym_CallParm4 |
                                   sym_CallParm5;
constexpr uint32_t kRecordItemKinds = sym_RecordItem800 | sym_RecordItem2000 | sym_RecordItem4000 | sym_RecordItem8000;

bool isDigits(const AString& s) {
  if (s.empty()) return false;
  for (char c : s.str())
    if (!AString::isDigitChar(c)) return false;
  return true;
}

AString ownerGen(const Tvl_Symbol* s) { return s->owner() ? s->owner()->genName() : AString(); }

uint32_t editOrderOf(const Tvl_Symbol* s) { return static_cast<const Tvl_MapVariable*>(s)->editOrder; }
uint32_t positionOf(const Tvl_Symbol* s) { return static_cast<const Tvl_ItemInstance*>(s)->itemPosition; }

bool isLiteralHostVar(const Tvl_Symbol* s) {
  return s->symbolType() == sym_LitDBCS || s->symbolType() == sym_LitMixed;
}

// Step 2 of the look-up: the fix-up processor's view of a name and qualifier.
void qualify(FuncFixUpProcessor* fixUps, AString& qualifier, AString& name) {
  // Positions count from 1, and 0 means not found. For REC.ITEM the dot is at 4, so the qualifier
  // is characters 1 to 3 and the name starts at 5. The fix-ups may replace a written qualifier,
  // but the name after it is kept.
  if (size_t dot = name.indexOf('.')) {
    qualifier = name.subString(1, dot - 1);
    name = name.subString(dot + 1);
    if (fixUps && !qualifier.empty())
      if (const AString* t = fixUps->getString(qualifier)) qualifier = *t;
    return;
  }
  if (!fixUps) return;
  // Without a dot the first match wins: a name the fix-ups mark as qualified gets its qualifier
  // from them, an item they find gets its owner's name, and otherwise the name itself is replaced
  // if they hold a text for it.
  if (fixUps->isQualified(name)) {
    if (const AString* t = fixUps->getString(name)) qualifier = *t;
  } else if (Tvl_Symbol* item = fixUps->findItem(name); item && item->owner()) {
    qualifier = item->owner()->tvlName();
  } else if (const AString* t = fixUps->getString(name)) {
    name = *t;
  }
}

Tvl_Symbol* lookUp(const AString& qualifier, const AString& name, Tvl_Record* record) {
  return Tvl_Symbol::find(qualifier.empty() ? name : qualifier + "." + name, kHostVarKinds, record);
}

}  // namespace

sequence* (*sqlProcessOptionTablesHook)(Tvl_Process*) = nullptr;

sequence* sqlProcessOptionTables(Tvl_Process* process) {
  if (sqlProcessOptionTablesHook) return sqlProcessOptionTablesHook(process);
  return process ? process->processOptionStatement() : nullptr;
}

bool sqlClauseTypeOf(uint8_t code, Enum_SqlClauseType& type) {
  if (code <= 8) {
    type = static_cast<Enum_SqlClauseType>(code);
    return true;
  }
  if (code >= 10 && code <= 16) {
    type = static_cast<Enum_SqlClauseType>(code - 1);
    return true;
  }
  return false;
}

bool isDeclareSectionTarget() {
  const Enum_System t = taskSet.targSys();
  return t == sys_YULBATCH || t == sys_YULTOVA || t == sys_JWJIX || t == sys_JWBATCH;
}

bool isRestrictedSqlTarget() {
  return isDeclareSectionTarget() || (taskSet.targSys() == sys_QL5TOVA && taskSet.cobolType() == cobol_QBX);
}

void raiseSqlError(ModuleSlot& unit, int site, const AString& text) {
  Cnd_Severe c(unit, site, 62);
  c.addInsert(unit.tagText());
  c.addInsert(text);
  c.trap();
}

// ---- host variables -------------------------------------------------------------

SqlHostVar::SqlHostVar(Tvl_Symbol* s, Tvl_Appl* appl, Tvl_Process* process, GenSqlClause* c) : symbol(s), clause(c) {
  registerInProcess(appl, process);
}

SqlHostVar::SqlHostVar(const AString& text, Tvl_Appl* appl, Tvl_Process* process, GenSqlClause* c) : clause(c) {
  // This has to come first, since registerInProcess compares the symbol and subscript with the
  // record's table names.
  parse(text, process, process ? process->objectRecord : nullptr, symbol, subscript);
  registerInProcess(appl, process);
}

void SqlHostVar::parse(const AString& text, Tvl_Process* process, Tvl_Record* qualifierRecord, Tvl_Symbol*& symbol,
                       Tvl_Symbol*& subscript) {
  AString name = text, sub;
  // For ITEM[3] the brackets are at 5 and 7, which gives the name ITEM and the subscript 3. With
  // no closing bracket sub stays empty and the text counts as unsubscripted.
  if (size_t open = text.indexOf('[')) {
    name = text.subString(1, open - 1);
    if (size_t close = text.indexOf(']', open + 1)) sub = text.subString(open + 1, close - open - 1);
  }
  // A host variable of a process's clause text that names nothing is a
  // mistake of the user's clause (a mark with no name, a misspelled item),
  // said in the parts' words; without a process the text is one of ours.
  if (name.empty()) {
    if (process)
      logicFaultAt(modYRBMBSQL, 1, msgStatementFault, blockText(*process),
                   {AString("a host-variable mark of its SQL clauses is followed by no name (") + text + ")"});
    raiseSqlError(modYRBMBSQL, 1, "Invalid host variable string");
  }
  FuncFixUpProcessor* fixUps = process ? process->fixUps : nullptr;
  AString qualifier;
  qualify(fixUps, qualifier, name);
  symbol = lookUp(qualifier, name, qualifierRecord);
  if (!symbol && process) {
    // A function's names are told as its statements give them.
    if (!qualifier.empty() && Tvl_Record::find(qualifier))
      logicFaultAt(modYRBMBSQL, 2, msgHasNoItem, blockText(*process),
                   {"record", userWords(process, qualifier), userWords(process, name)});
    logicFaultAt(modYRBMBSQL, 2, msgNotDefined, blockText(*process),
                 {"host variable", userWords(process, qualifier.empty() ? name : qualifier + "." + name)});
  }
  if (!symbol) raiseSqlError(modYRBMBSQL, 2, AString("Could not find item \"") + name + "\" in host variable constructor");
  // The program declares the working storage its host variables are in.
  Tvl_Record::noteNamedByLogic(symbol);
  subscript = nullptr;
  if (!sub.empty()) {
    if (isDigits(sub)) {
      subscript = Tvl_LitNumeric::create(sub);
    } else {
      AString subQualifier, subName = sub;
      qualify(fixUps, subQualifier, subName);
      subscript = lookUp(subQualifier, subName, qualifierRecord);
      if (!subscript && process)
        logicFaultAt(modYRBMBSQL, 3, msgNotDefined, blockText(*process), {"subscript item", sub});
      if (!subscript)
        raiseSqlError(modYRBMBSQL, 3, AString("Could not find subscript item \"") + sub + "\" in host variable constructor");
      Tvl_Record::noteNamedByLogic(subscript);
    }
    return;
  }
  const uint32_t kind = symbol->symbolType();
  // COBOL needs a subscript on an item that occurs, so a reference written without one takes the
  // first occurrence. A table item gets it whatever its count.
  if (symbol->occurs() > 1 || ((kind & kRecordItemKinds) && symbol->totalOccurs() > 1) || kind == sym_TableItem)
    subscript = Tvl_LitNumeric::create("1");
}

void SqlHostVar::registerInProcess(Tvl_Appl* appl, Tvl_Process* process) {
  // A table item brings its table into the process option's table list, once however many of its
  // items are used. Without such a list the run stops.
  if (symbol && symbol->symbolType() == sym_TableItem) {
    sequence* tables = process ? sqlProcessOptionTables(process) : nullptr;
    if (!tables) raiseSqlError(modYRBMBSQL, 4, "There MUST be a process option statement !");
    auto* table = static_cast<Tvl_Table*>(symbol->owner());
    bool listed = false;
    for (auto* n = seqFirst<Tvl_Table*>(*tables); n && !listed; n = n->nextNode()) listed = n->element == table;
    if (!listed) seqAppend<Tvl_Table*>(*tables, table);
  }
  Tvl_Record* record = process ? process->objectRecord : nullptr;
  if (record && clause && clause->type != sqlClause_INTO) {
    Tvl_Record* names = record->altSpecRecord ? record->altSpecRecord : record;
    for (auto* n = seqFirst<SqlTableName>(names->sqlTables); n; n = n->nextNode()) {
      if (!n->element.isHostVariable) continue;
      Tvl_Symbol *s = nullptr, *sub = nullptr;
      // Calling parse instead of building a SqlHostVar resolves the table name for comparison
      // only; a second object would be numbered and registered as well.
      parse(n->element.name, process, nullptr, s, sub);
      if (s == symbol && sub == subscript) {
        isTableName = 1;
        process->hasHostVarTableName = 1;
        // Static SQL takes no host variable as a table name, so the statement must be prepared.
        // genSqlCursorBlocks and genSqlResetPrepSwitch read this flag, so they must run after the
        // host variables are registered.
        if (appl) appl->requiresSQLPREPARE = 1;
        break;
      }
    }
  }
  if (!isTableName && process) process->hasHostVarColName = 1;
  if (process) {
    number = process->sqlHostVars.count + 1;
    seqAppend<SqlHostVar*>(process->sqlHostVars, this);
  }
  // From here the clause deletes this object, so a host variable with a clause must be made with
  // new.
  if (clause) clause->hostVars.push_back(this);
}

void SqlHostVar::assignStandin() {
  // use counts the new instance before it returns, so inUse read directly afterwards is this
  // variable's own number. Another call for the same shape in between would make two variables
  // share an instance.
  standin = StandinSqlHostVar::use(symbol->dataType(), static_cast<uint32_t>(symbol->bytes()),
                                   static_cast<uint32_t>(symbol->decimals()), symbol->evenSql());
  standinInstance = standin->inUse;
}

void SqlHostVar::assignIndicatorStandin() {
  indicatorStandin = StandinSqlHostVar::use(dt_BIN, 2, 0, 0);
  indicatorInstance = indicatorStandin->inUse;
}

AString SqlHostVar::sqlName() const {
  // A likeNumber wins over a standin, and a standin over the symbol's own name. cobolName must
  // test in the same order, or COBOL would fill a field other than the one the SQL reads. Neither
  // name carries the subscript; moveName adds it.
  if (likeNumber) return AString(":QYWLIKE-VARS.QYWLIKE-") + AString(static_cast<long>(likeNumber));
  if (standin) return AString(":") + standin->name(standinInstance);
  const uint32_t kind = symbol->symbolType();
  if (kind == sym_MapVar)
    return AString(":QYWMAP-DATA-") + ownerGen(symbol) + "-" + AString(editOrderOf(symbol)) + "." + symbol->genName();
  if (kind == sym_RecordItem8000) return AString(":QYWSQL-") + ownerGen(symbol) + "-H." + symbol->genName();
  if (isLiteralHostVar(symbol)) return AString(":") + ownerGen(symbol) + "." + symbol->genName() + "-HOST";
  if (symbol->owner()) return AString(":") + ownerGen(symbol) + "." + symbol->genName();
  return AString(":") + symbol->genName();
}

AString SqlHostVar::cobolName() const {
  if (likeNumber) return AString("QYWLIKE-") + AString(static_cast<long>(likeNumber)) + " OF QYWLIKE-VARS";
  if (standin) return standin->cobolName(standinInstance);
  const uint32_t kind = symbol->symbolType();
  const AString& gen = symbol->genName();
  if (kind == sym_MapVar)
    return gen + " OF " + " QYWMAP-DATA-" + ownerGen(symbol) + "-" + AString(editOrderOf(symbol));
  if (kind == sym_RecordItem8000) return gen + " OF " + " QYWSQL-" + ownerGen(symbol) + "-H";
  if (isLiteralHostVar(symbol)) return gen + " OF " + ownerGen(symbol) + "-HOST";
  if (symbol->owner()) return gen + " OF " + ownerGen(symbol);
  return gen;
}

// Names the original item even when a standin or a likeNumber replaces it in the SQL, because the
// value is copied from there.
AString SqlHostVar::moveName() const {
  AString result = symbol->qualName();
  if (isLiteralHostVar(symbol)) result += "-HOST";
  if (subscript) result += AString("(") + subscript->qualName() + ")";
  return result;
}

AString SqlHostVar::internalMapName() const {
  AString result = symbol->genName() + " OF QYWIMAP-" + ownerGen(symbol);
  if (subscript) result += AString("(") + subscript->qualName() + ")";
  return result;
}

AString SqlHostVar::indicatorCobolName() const {
  if (indicatorStandin) return indicatorStandin->cobolName(indicatorInstance);
  // Here each indicator is a field of its own, numbered by item position: position 7 ends in -I-7.
  // On other targets it is qualified by its structure.
  if (isDeclareSectionTarget()) return AString("QYWSQL-") + ownerGen(symbol) + "-I-" + AString(positionOf(symbol));
  return symbol->genName() + " OF QYWSQL-" + ownerGen(symbol) + "-I";
}

AString SqlHostVar::indicatorSqlName(Enum_SqlClauseType type) const {
  // An empty answer means no indicator is written. Restricted targets get none in search
  // conditions; otherwise a sym_RecordItem8000 item has one in any clause, and other kinds only in
  // INTO with an indicator standin.
  if (isRestrictedSqlTarget() && (type == sqlClause_WHERE || inSearchCondition)) return AString();
  if (symbol->symbolType() == sym_RecordItem8000) {
    if (isDeclareSectionTarget()) return AString(":QYWSQL-") + ownerGen(symbol) + "-I-" + AString(positionOf(symbol));
    return AString(":QYWSQL-") + ownerGen(symbol) + "-I." + symbol->genName();
  }
  if (type == sqlClause_INTO && indicatorStandin) return AString(":") + indicatorStandin->name(indicatorInstance);
  return AString();
}

// ---- clauses and statements -------------------------------------------------------

GenSqlClause::~GenSqlClause() {
  // The pieces point to these same objects and do not own them, so they are deleted through this
  // list alone.
  for (SqlHostVar* h : hostVars) delete h;
}

SqlStatement::~SqlStatement() {
  for (GenSqlClause* c : clauses) delete c;
  for (auto& [cursor, c] : cursorSets) delete c;
}

// A cursor without a list of its own falls back to the SET clause, and the answer is null when the
// statement has none.
const GenSqlClause* SqlStatement::setClauseFor(const Tvl_Process* cursorProcess) const {
  for (const auto& [cursor, c] : cursorSets)
    if (cursor == cursorProcess) return c;
  return findClause(sqlClause_SET);
}

GenSqlClause* SqlStatement::findClause(Enum_SqlClauseType type) const {
  for (GenSqlClause* c : clauses)
    if (c->type == type) return c;
  return nullptr;
}

// ---- standins ---------------------------------------------------------------------

static_assert(std::is_trivially_destructible_v<StandinSqlHostVar>);

sequence& StandinSqlHostVar::list() {
  static sequence hostVars;
  return hostVars;
}

StandinSqlHostVar* StandinSqlHostVar::use(uint8_t dataType, uint32_t length, uint32_t decimals, ABoolean evenSql) {
  // Brought to 0 or 1 so that any two true values match the same standin in the search below.
  evenSql = evenSql ? 1 : 0;
  for (auto* n = seqFirst<StandinSqlHostVar*>(list()); n; n = n->nextNode()) {
    StandinSqlHostVar* s = n->element;
    if (s->dataType != dataType || s->length != length || s->decimals != decimals || s->evenSql != evenSql) continue;
    // maxInUse keeps the peak over the run. If three instances of a shape are taken and, after
    // resetInUse, two more, inUse is 2 and maxInUse is still 3.
    if (++s->inUse > s->maxInUse) s->maxInUse = s->inUse;
    return s;
  }
  auto* s = new StandinSqlHostVar;
  s->inUse = s->maxInUse = 1;
  s->dataType = dataType;
  s->length = length;
  s->decimals = decimals;
  s->evenSql = evenSql;
  // Decided once, when the shape is first made, so the target must be known by then. On a
  // restricted target CHA of length 254 stays fixed and 255 becomes variable; for DBCS the step is
  // from 127 to 128.
  s->isVarLength = isRestrictedSqlTarget() && ((dataType == dt_CHA && length > 254) || (dataType == dt_DBCS && length > 127));
  seqAppend<StandinSqlHostVar*>(list(), s);
  return s;
}

void StandinSqlHostVar::deleteAll() {
  // The objects go before the nodes that lead to them. Host variables hold plain pointers to
  // standins, so their names must not be asked for afterwards.
  for (auto* n = seqFirst<StandinSqlHostVar*>(list()); n; n = n->nextNode()) delete n->element;
  seqFreeAll<StandinSqlHostVar*>(list());
}

void StandinSqlHostVar::resetInUse() {
  for (auto* n = seqFirst<StandinSqlHostVar*>(list()); n; n = n->nextNode()) n->element->inUse = 0;
}

AString StandinSqlHostVar::name(int32_t instance) const {
  return AString("QYWSQLTMP-") + enumToString(static_cast<Enum_DataType>(dataType)) + "-" + AString(length) + "-" +
         AString(decimals) + "-" + (evenSql ? "1" : "0") + "-" + AString(instance);
}

AString StandinSqlHostVar::cobolName(int32_t instance) const {
  // For a variable-length standin COBOL addresses the data part inside the group, while SQL text
  // uses the group name itself.
  return isVarLength ? AString("QYWSQL-VAR-DATA OF ") + name(instance) : name(instance);
}

// ---- cursors ----------------------------------------------------------------------

SqlCursor::SqlCursor(Tvl_Process* process, Tvl_Record* record) : statement(process), record(record) {
  process->sqlCursor = this;
  // Read before addSqlCursor lists this cursor, so the first id is 1 and 0 stays free to mean
  // closed in the generated cursor blocks.
  id = record->cursors.count + 1;
  if (id == 1) record->sqlRowNumber = ++Tvl_Record::_numberOfSqlRows;
  record->addSqlCursor(this);
}

AString SqlCursor::Name(const Tvl_Appl* appl) const {
  // Row 2, cursor 1 and application PAY give QYW002001PAY. Without an application the name ends
  // after the digits, and without a record the row part is made from 0.
  return AString("QYW") + sqlCursorNumber(record ? record->sqlRowNumber : 0) + sqlCursorNumber(id) +
         (appl ? appl->tvlName() : AString());
}

void resetSqlStatics() {
  // Both counters are static and would otherwise carry on from one program to the next within the
  // same process.
  SqlCursor::labelNumber = 0;
  SqlHostVar::max_likeNum = 0;
}
