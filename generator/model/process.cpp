// Processes: one per process member, and the function definitions whose
// instances the statement analysis asks for.
#include <cstdio>
#include <memory>
#include <optional>

#include "YRBAYZ40.h"
#include "appl.h"
#include "funcfixup.h"
#include "module.h"
#include "parts.h"
#include "sqlmodel.h"

ModuleSlot modYRBMBPRC("YRBMBPRC", "J9");

namespace {
// A null pointer from the imported data becomes an empty string, so the names and dates built here
// need no null test of their own.
AString text(const char* p) { return AString(p ? p : ""); }
constexpr uint8_t kParmItem = 2;
constexpr uint8_t kNonShared = 0x01;
constexpr uint8_t kFirstFunctionType = 20, kLastFunctionType = 24;
constexpr uint8_t kSqlIoOption = 13;
constexpr uint8_t kSqlRowRecord = 6;

// Null for a null member. The cast is unchecked, so a member passed in must be one whose part
// holds an ExpandedFun.
const ExpandedFun* funPart(const YrbStmtBlockMemberDefinition* m) {
  return m ? static_cast<const ExpandedFun*>(m->member.part) : nullptr;
}
// The chains the constructor walks are checked before the object exists.
AString checkedProcessName(const YrbStmtBlockMemberDefinition* m, const char* name) {
  // Runs inside the initializer of the first base, so a failing check ends construction before the
  // process is numbered or entered in a list. The name it returns is the one reported for the
  // chain, which for an instance is the instance name.
  AString result = text(name);
  if (const ExpandedFun* part = funPart(m)) {
    checkChain(part->parms.get(), modYRBMBPRC, result);
    checkChain(part->storage.get(), modYRBMBPRC, result);
    checkChain(part->sqlClauses.get(), modYRBMBPRC, result);
    checkChain(part->ssas.get(), modYRBMBPRC, result);
  }
  return result;
}
_TREE_LIST* trees(const YrbStmtBlockMemberDefinition* m) { return m ? static_cast<_TREE_LIST*>(m->treeList) : nullptr; }
}  // namespace

// A process known by name only: it has no member, no trees and no fix-up processor. It still gets
// a number and a place in the lists, but occurrences() does not count it, because only build()
// adds to that table.
Tvl_Process::Tvl_Process(const AString& name)
    : Tvl_PartSymbol(name), Tvl_StmtBlock(nullptr, 0, nullptr, 0, nullptr, stmtBlock_Process) {
  processNumber = ++modelState().processNumber;
  insertSorted();
}

// The object takes over the processor and deletes it in its destructor. That destructor does not
// run if this constructor throws, so until the constructor has returned the caller must remain
// able to free the processor.
Tvl_Process::Tvl_Process(const YrbStmtBlockMemberDefinition* m, FuncFixUpProcessor* processor)
    : Tvl_PartSymbol(checkedProcessName(m, m ? m->member.name : nullptr)),
      Tvl_StmtBlock(trees(m), funPart(m) ? funPart(m)->beforeLength : 0, funPart(m) ? funPart(m)->before.get() : nullptr,
                    funPart(m) ? funPart(m)->afterLength : 0, funPart(m) ? funPart(m)->after.get() : nullptr,
                    stmtBlock_Process, AString(m ? m->member.name : nullptr)) {
  fixUps = processor;
  build(m);
}

// An instance shares the member of its definition but is listed under its own generated name.
Tvl_Process::Tvl_Process(const YrbStmtBlockMemberDefinition* m, FuncFixUpProcessor* processor,
                         const AString& instanceName)
    : Tvl_PartSymbol(checkedProcessName(m, instanceName.c_str())),
      Tvl_StmtBlock(trees(m), funPart(m) ? funPart(m)->beforeLength : 0, funPart(m) ? funPart(m)->before.get() : nullptr,
                    funPart(m) ? funPart(m)->afterLength : 0, funPart(m) ? funPart(m)->after.get() : nullptr,
                    stmtBlock_Process, instanceName) {
  fixUps = processor;
  build(m);
  // Keyed by the source name, not the instance name, so that the instances made from one
  // definition are found together.
  modelState().functionInstances[::text(m ? m->member.name : nullptr).str()].push_back(this);
}

// An instance is named here as its member is, not by the generated name that tvlName() gives.
AString Tvl_Process::userName() const { return member ? ::text(member->member.name) : tvlName(); }

// The fix-up processor, cursor and statement are owned outright. The SSA lists own their elements
// too, so these are deleted before the nodes, while for the host variables only the nodes are
// freed and the variables belong elsewhere.
Tvl_Process::~Tvl_Process() {
  delete fixUps;
  delete sqlCursor;
  delete sqlStatement;
  seqFreeAll<SqlHostVar*>(sqlHostVars);
  deleteSsaList(ssas);
  for (auto* n = seqFirst<Tvl_SsaQual*>(setScanSSAs); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Tvl_SsaQual*>(setScanSSAs);
}

void Tvl_Process::analyzeStmtsPhase1(Tvl_Appl& appl) {
  if (!tree) return;
  if (fixUps) return tree->analyzePhase1(appl, *fixUps, objectSymbol);
  // The tree analysis takes a processor by reference, so a process without one passes an empty
  // processor that lives for this call only.
  FuncFixUpProcessor none;
  tree->analyzePhase1(appl, none, objectSymbol);
}
void Tvl_Process::analyzeStmtsPhase2(Tvl_Appl& appl) {
  if (tree) tree->analyzePhase2(appl, objectSymbol);
}

// Both constructors set fixUps before calling this, since the local storage area name and the
// return item are copied from it here. Numbering and listing come last, when the fields are
// filled.
void Tvl_Process::build(const YrbStmtBlockMemberDefinition* m) {
  member = m;
  if (fixUps) {
    localStorageAreaName = fixUps->localStorageAreaName;
    returnItem = fixUps->returnItem;
  }
  if (m) {
    treeList = m->treeList;
    myMod = ModDateTime(::text(m->member.date), ::text(m->member.time));
  }
  if (const ExpandedFun* part = funPart(m)) {
    description = fieldText(part->desc);
    procOption = part->option;
    procObjectName = fieldText(part->object);
    errorRoutineName = fieldText(part->errorRoutine);
    if (const FunDbCall* db = part->dbCall.get()) {
      hasHQUCall = 1;
      dbName = fieldText(db->dbdName);
      psbName = fieldText(db->psb);
      ssaModified = (db->flags & 0x01) ? 1 : 0;
      isScanUpdate = (db->flags & 0x02) ? 1 : 0;
      isScanParent = (db->flags & 0x04) ? 1 : 0;
    }
    if (part->ssas) {
      hasSSA = 1;
      // Counts the entries of the chain, continuations included, while buildSsaList makes an SSA
      // only for an entry that starts one. Three entries of which the last is a continuation give
      // numberOfSSAs 3 but two elements in ssas.
      forEachInChain(part->ssas.get(), modYRBMBPRC, tvlName(), [&](const FunSsa*) { ++numberOfSSAs; });
      buildSsaList(ssas, part->ssas.get(), tvlName());
    }
    if (part->sqlClauses) {
      hasSqlClause = 1;
      sqlStatement = new SqlStatement(part->sqlClauses.get());
    }
    // A process without clauses of its own keeps its options: its row gives
    // its statement. A database call has no SQL to take them.
    if (const FunIoOptions* o = part->dbCall ? nullptr : part->ioOptions.get()) {
      hasSqlSingleRow = (o->flags & 0x02) ? 1 : 0;
      buildDynSql = (o->flags & 0x04) ? 1 : 0;
      hasSqlWithHold = (o->flags & 0x08) ? 1 : 0;
      sqlExecModel = o->model;
      updateProcessName = fieldText(o->updateFunction);
    }
  }
  if (Module::tracing(6)) dump();
  processNumber = ++modelState().processNumber;
  insertSorted();
  // Counted under the member's name, so a function with two instances has the count 2 although
  // each instance is listed under a name of its own.
  ++modelState().processOccurrences[::text(m ? m->member.name : nullptr).str()];
}

// Enters the process in three places that must stay in step: the list ordered by name, the list in
// order of creation, and the index that find() uses. The name must be final by now, as it serves
// as the key.
void Tvl_Process::insertSorted() {
  ModelState& s = modelState();
  s.processOrder.insert(s.processes, new seqnode<Tvl_Process*>(this), tvlName().str());
  seqAppend<Tvl_Process*>(s.processesCreated, this);
  s.processesByName.add(this);
}

// A member defines a function when at least one parameter is a nonshared item whose type lies from
// 20 to 24, both ends included. Type 24 with the nonshared flag qualifies; type 19, or type 24
// without the flag, does not. A member without a part is no definition.
ABoolean Tvl_Process::isFunctionDefinition(const YrbStmtBlockMemberDefinition* m) {
  const ExpandedFun* part = funPart(m);
  if (!part) return 0;
  ABoolean found = 0;
  forEachInChain(part->parms.get(), modYRBMBPRC, ::text(m->member.name), [&](const FunParm* p) {
    const ItemDefinition* d = p->definition.get();
    // The walk cannot be left early, so once a parameter has matched, the later ones are passed
    // over by the test on found.
    if (!found && p->kind == kParmItem && (p->flags & kNonShared) && d && d->type >= kFirstFunctionType &&
        d->type <= kLastFunctionType)
      found = 1;
  });
  return found;
}

void Tvl_Process::defineFunction(const YrbStmtBlockMemberDefinition* m) {
  // Only the pointer is kept, so the member must outlive its use by getFunctionInstance. A second
  // definition of the same name replaces the first.
  modelState().functionDefinitions[::text(m ? m->member.name : nullptr).str()] = m;
}

Tvl_Process* Tvl_Process::find(const AString& name) { return modelState().processesByName.find(name.str()); }

int32_t Tvl_Process::occurrences(const AString& name) {
  auto& table = modelState().processOccurrences;
  // Looked up with find, because indexing the table would add an entry for each name asked about.
  auto it = table.find(name.str());
  return it == table.end() ? 0 : it->second;
}

// The process number keeps the names of one application apart: application PAY and process number
// 12 give QYWSTPAY12.
AString Tvl_Process::SqlStatementName(const Tvl_Appl& appl) const {
  return AString("QYWST") + appl.tvlName() + AString(static_cast<int>(processNumber));
}

// Either the option or the kind of the object's record is enough, so a process with another option
// still counts when its object is an SQL row record. Before objectRecord is set, the option alone
// decides.
ABoolean Tvl_Process::hasSQLIO() const {
  return procOption == kSqlIoOption || (objectRecord && objectRecord->recordType == kSqlRowRecord);
}

void Tvl_Process::dump() const {
  Module& m = modYRBMBPRC.get();
  m.traceLine("========Tvl_Process::dump()========");
  // Each value is traced as its label with the value in parentheses, such as procOption(13).
  auto line = [&](const char* label, const AString& value) { m.traceLine(AString(label) + "(" + value + ")"); };
  auto number = [&](const char* label, unsigned long value) { line(label, AString(value)); };
  const std::pair<const char*, ABoolean> flags[] = {
      {"buildDynSql", buildDynSql},   {"hasHQUCall", hasHQUCall},           {"hasHostVarColName", hasHostVarColName},
      {"hasHostVarTableName", hasHostVarTableName}, {"hasSqlClause", hasSqlClause},
      {"hasSqlSingleRow", hasSqlSingleRow}, {"hasSqlWithHold", hasSqlWithHold}, {"hasSSA", hasSSA},
      {"isPathCall", isPathCall},     {"isScanParent", isScanParent},       {"isScanUpdate", isScanUpdate},
      {"ssaModified", ssaModified}};
  for (const auto& [label, value] : flags) line(label, value ? "1" : "0");
  number("sqlExecModel", sqlExecModel);
  number("procOption", procOption);
  line("dbName", dbName);
  line("description", description);
  line("errorRoutineName", errorRoutineName);
  line("procObjectName", procObjectName);
  line("psbName", psbName);
  line("updateProcessName", updateProcessName);
  number("numberOfSetScanSSAs", numberOfSetScanSSAs);
  number("numberOfSSAs", numberOfSSAs);
  line("myMod.date", myMod.date);
  line("myMod.time", myMod.time);
}

// ---- main processes -------------------------------------------------------------------

Tvl_MainProc::Tvl_MainProc(const AppMainFun* entry)
    : Tvl_StmtBlock(static_cast<_TREE_LIST*>(mainFunTrees(*entry)), entry->statementsLength, entry->statements.get(), 0,
                    nullptr, stmtBlock_MainProc),
      name(fieldText(entry->name)) {
  ModelState& s = modelState();
  seqAppend<Tvl_MainProc*>(s.mainProcs, this);
  // Read after the append, so positions begin at 1 in order of creation.
  position = s.mainProcs.count;
  s.mainProcsByName.add(this);
}

// Empty until the main process has been tied to a process.
AString Tvl_MainProc::blockGenName() const { return process ? process->genName() : AString(); }

void Tvl_MainProc::analyzeStmtsPhase1(Tvl_Appl& appl) {
  // A main process has no parameters to replace, so its statements are analyzed with an empty
  // processor.
  FuncFixUpProcessor none;
  if (tree) tree->analyzePhase1(appl, none, process ? process->objectSymbol : nullptr);
}

void Tvl_MainProc::analyzeStmtsPhase2(Tvl_Appl& appl) {
  if (tree) tree->analyzePhase2(appl, process ? process->objectSymbol : nullptr);
}

// The entry's own name serves until process is set; from then on the process supplies it. The
// index was filled in the constructor, through the entry's name.
const AString& Tvl_MainProc::tvlName() const { return process ? process->tvlName() : name; }

Tvl_MainProc* Tvl_MainProc::find(const AString& wanted) { return modelState().mainProcsByName.find(wanted.str()); }

// An unknown name gets the number after the last one: with three main processes the result is 4,
// which no existing one has.
int32_t Tvl_MainProc::mainProcNumber(const AString& wanted) {
  const Tvl_MainProc* found = find(wanted);
  return found ? found->position : modelState().mainProcs.count + 1;
}

// ---- function items and instances --------------------------------------------------

Tvl_FunctionItem::Tvl_FunctionItem(const YrbStmtBlockMemberDefinition* m)
    : member(m), name(AString("QYWRTN-") + text(m ? m->member.name : nullptr)) {
  const ExpandedFun* part = funPart(m);
  const FunReturn* result = part ? part->returnValue.get() : nullptr;
  holder = new Tvl_ItemHolder(name, result ? result->definition.get() : nullptr);
  FunctionState& s = functionState();
  seqAppend<Tvl_FunctionItem*>(s.functionItems, this);
  s.functionItemsByName.add(this);
}

const std::string& FunctionState::FunctionItemName::of(const Tvl_FunctionItem* item) { return item->name.str(); }

Tvl_FunctionItem* Tvl_FunctionItem::find(const AString& wanted) {
  return functionState().functionItemsByName.find(wanted.str());
}

AString Tvl_Process::instanceSignature(const AString& name, const sequence& operands) {
  return name + "." + FuncFixUpProcessor::qualifiedNames(operands);
}

namespace {
// The three values by which an argument and a parameter are compared; a difference in one of them
// is enough to need another instance.
struct Shape {
  uint32_t bytes;
  uint8_t type;
  uint32_t decimals;
};
// The parameter's shape: of the symbol its reference was bound to, else of the
// global item of the generated name, else of that of the source name.
std::optional<Shape> parameterShape(const Tvl_NameRef& ref) {
  if (const Tvl_Symbol* s = ref.symbol)
    return Shape{static_cast<uint32_t>(s->bytes()), s->dataType(), static_cast<uint32_t>(s->decimals())};
  Tvl_ItemHolder* h = Tvl_ItemHolder::find(ref.name);
  if (!h && ref.hasSecondName) h = Tvl_ItemHolder::find(ref.secondName);
  // No shape at all is different from a shape of zero bytes, so callers must test the result
  // before using it.
  if (!h || !h->item()) return std::nullopt;
  const Tvl_ItemCore& core = h->item()->core();
  return Shape{core.bytes, core.dataType, core.decimals};
}

// Gives a literal the size and type of the parameter it is passed to. A null literal is ignored,
// and decimalsSet records that the decimals have been given explicitly.
void fixLiteral(Tvl_LitNumeric* literal, uint32_t bytes, uint8_t type, uint32_t decimals) {
  if (!literal) return;
  literal->byteCount = bytes;
  literal->type = type;
  literal->decimalsValue = decimals;
  literal->decimalsSet = 1;
}

constexpr uint8_t kLongNumberType = 20;
constexpr uint32_t kLongNumberBytes = 18;
}  // namespace

// The process an invocation of a process standing under its own name runs:
// the process itself while every NONSHARED item parameter is given an item of
// its own shape (or a literal, or nothing), else the instance whose
// parameters take the shapes of those arguments, made on first use. The
// instances are keyed by the shapes their parameters end with, as the
// process itself is keyed by its parameters' shapes.
Tvl_Process* Tvl_Process::processInstance(Tvl_Process* process, const AString& name, const sequence& operands) {
  const ExpandedFun* part = funPart(process->member);
  // Without parameters or a fix-up processor there is nothing whose shape could change, so the
  // process itself runs.
  if (!part || !process->fixUps || !part->parms) return process;
  AString shapes;
  bool differs = false;
  auto* op = seqFirst<Stmt_SimpleOperand*>(operands);
  // Operands, parameter references and parameter definitions are walked side by side, so all three
  // must be in the same order. The walk stops adding shapes when the references run out; missing
  // operands leave the parameters their own shapes.
  auto* parm = seqFirst<Tvl_NameRef*>(process->fixUps->parmRefs);
  forEachInChain(part->parms.get(), modYRBMBPRC, name, [&](const FunParm* p) {
    if (!parm) return;
    std::optional<Shape> own = parm->element ? parameterShape(*parm->element) : std::nullopt;
    // A parameter whose shape cannot be found still adds an entry to the key, with type 0xFF, so
    // that the positions in the key stay aligned with the parameters.
    Shape shape = own.value_or(Shape{0, 0xFF, 0});
    if (op && FuncFixUpProcessor::takesArgumentShape(p, op->element)) {
      // Relies on takesArgumentShape having accepted only an operand that is present and has a
      // symbol, as neither is tested here.
      const Tvl_Symbol* s = op->element->symbol;
      const Shape given{static_cast<uint32_t>(s->bytes()), s->dataType(), static_cast<uint32_t>(s->decimals())};
      if (!own || given.bytes != own->bytes || given.type != own->type || given.decimals != own->decimals) {
        differs = true;
        shape = given;
      }
    }
    // Every parameter reached adds its final shape, changed or not. Two calls whose argument names
    // differ but whose shapes agree therefore give the same key and share one instance.
    shapes += shapeSignature(shape.type, static_cast<long>(shape.bytes), static_cast<long>(shape.decimals));
    parm = parm->nextNode();
    if (op) op = op->nextNode();
  });
  if (!differs) return process;
  const AString signature = name + "." + shapes;
  FunctionState& functions = functionState();
  if (Tvl_Process* analysed = functions.instanceOf(signature)) return analysed;
  ModelState& state = modelState();
  // The counter is shared with getFunctionInstance, so a number is not used twice: with the
  // counter at 7, CALC gives QYW-CALC-7 and the next instance takes 8.
  const AString instanceName = AString("QYW-") + name + "-" + AString(static_cast<int>(state.instanceNumber++));
  // The unique_ptr frees the processor if the constructor throws. It is released only after the
  // constructor has returned, when the instance owns the processor; releasing earlier would leak
  // it and keeping it would delete it twice.
  auto processor = std::make_unique<FuncFixUpProcessor>(process->member, operands, instanceName, *process->fixUps);
  auto* instance = new Tvl_Process(process->member, processor.get(), instanceName);
  processor.release();
  // Entered at once: a second invocation in the same pass takes it too.
  functions.enterInstance(signature, instance);
  return instance;
}

// Finds or makes the process that a call runs. Numeric literals are given their shapes first; then
// an existing process of that name is preferred, then an instance already entered for these
// operands, then a new instance of the definition. Null means the name is neither a process nor a
// defined function.
Tvl_Process* Tvl_Process::getFunctionInstance(const AString& name, const sequence& operands) {
  Tvl_Process* existing = find(name);
  bool numericLiteral = false;
  for (auto* n = seqFirst<Stmt_SimpleOperand*>(operands); n; n = n->nextNode())
    if (n->element && Stmt_SimpleOperand::isNumericLiteralForm(n->element->form)) numericLiteral = true;

  auto& definitions = modelState().functionDefinitions;
  if (numericLiteral && existing) {
    // The literals take the shapes of the process's parameters.
    auto* op = seqFirst<Stmt_SimpleOperand*>(operands);
    auto* parm = existing->fixUps ? seqFirst<Tvl_NameRef*>(existing->fixUps->parmRefs) : nullptr;
    // Both lists advance together and the shorter one ends the walk, so surplus literals keep the
    // shape they had.
    for (; op && parm; op = op->nextNode(), parm = parm->nextNode()) {
      if (!op->element || !Stmt_SimpleOperand::isNumericLiteralForm(op->element->form)) continue;
      Tvl_LitNumeric* literal = op->element->fix_pQI_Sym_LitNumeric();
      if (auto shape = parameterShape(*parm->element)) fixLiteral(literal, shape->bytes, shape->type, shape->decimals);
    }
    return processInstance(existing, name, operands);
  }
  if (numericLiteral) {
    auto it = definitions.find(name.str());
    if (it == definitions.end()) return nullptr;
    const ExpandedFun* part = funPart(it->second);
    auto* op = seqFirst<Stmt_SimpleOperand*>(operands);
    forEachInChain(part ? part->parms.get() : nullptr, modYRBMBPRC, name, [&](const FunParm* p) {
      if (!op) return;
      Stmt_SimpleOperand* operand = op->element;
      // Advanced before the tests below, so an operand that is passed over still uses up its
      // parameter and the next literal meets the right one.
      op = op->nextNode();
      if (!operand || !Stmt_SimpleOperand::isNumericLiteralForm(operand->form)) return;
      Tvl_LitNumeric* literal = operand->fix_pQI_Sym_LitNumeric();
      if (!literal) return;
      const ItemDefinition* d = p->definition.get();
      // For this type the literal takes 18 bytes but keeps its own type and decimals, so a literal
      // with two decimals still has two. For other types the parameter's bytes, type and decimals
      // replace all three.
      if (d && d->type == kLongNumberType)
        fixLiteral(literal, kLongNumberBytes, literal->type, static_cast<uint32_t>(literal->decimals()));
      else if (d)
        fixLiteral(literal, d->bytes, d->type, d->decimals);
    });
  }
  if (existing) return processInstance(existing, name, operands);

  const AString signature = instanceSignature(name, operands);
  if (Tvl_Process* analysed = functionState().instanceOf(signature)) return analysed;
  // Looked up again because the earlier search is made only when a numeric literal is among the
  // operands.
  auto it = definitions.find(name.str());
  if (it == definitions.end()) return nullptr;
  ModelState& state = modelState();
  const AString instanceName = AString("QYW-") + name + "-" + AString(static_cast<int>(state.instanceNumber++));
  auto processor = std::make_unique<FuncFixUpProcessor>(it->second, operands, instanceName);
  auto* instance = new Tvl_Process(it->second, processor.get(), instanceName);
  processor.release();
  return instance;
}
