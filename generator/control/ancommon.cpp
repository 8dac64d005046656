// Common analysis: the last step of a Define task. It creates the predefined special
// words of the language, binds PSBs, PCB and destination items, resolves items, sets the
// target's COBOL words, runs the table, map and application analyses, builds
// the records of return items and literal temporaries and names everything.
#include "analysis.h"
#include "appl.h"
#include "funcfixup.h"
#include "gennames.h"
#include "module.h"
#include "parts.h"
#include "taskset.h"

ModuleSlot modYRBANCMN("YRBANCMN", "JB");

namespace {
constexpr uint8_t kFunctionWord = 9;
constexpr uint8_t kWorkStor = 3, kRedefRec = 4, kHquSeg = 5, kSqlRow = 6;
}  // namespace

const SpecialWord kPredefinedItems[61] = {
    {"QYWAID", dt_CHA, 2},     {"QYWAPP", dt_CHA, 8},     {"QYWCLOS", kFunctionWord, 0},
    {"QYWCNVCM", dt_NUM, 1},   {"QYWCOMIT", kFunctionWord, 0}, {"QYWCONCT", kFunctionWord, 0},
    {"QYWCONVT", dt_CHA, 8},   {"QYWC10", kFunctionWord, 0}, {"QYWC11", kFunctionWord, 0},
    {"QYWDAY", dt_NUM, 5},     {"QYWDAYL", dt_NUM, 7},    {"QYWDAYLC", dt_CHA, 8},
    {"QYWDESTP", dt_CHA, 65},  {"QYWDLCER", dt_CHA, 2},   {"QYWDLCON", dt_CHA, 2},
    {"QYWDLDBD", dt_CHA, 8},   {"QYWDLERR", dt_NUM, 1},   {"QYWDLKEY", dt_CHA, 1},
    {"QYWDLKYL", dt_BIN, 4},   {"QYWDLLEV", dt_NUM, 2},   {"QYWDLPRO", dt_CHA, 4},
    {"QYWDLPSB", dt_CHA, 12},  {"QYWDLRST", dt_NUM, 1},   {"QYWDLSEG", dt_CHA, 8},
    {"QYWDLSSG", dt_BIN, 4},   {"QYWDLSTC", dt_CHA, 2},   {"QYWDLTRM", dt_NUM, 1},
    {"QYWDTE", dt_NUM, 6},     {"QYWDTEL", dt_NUM, 8},    {"QYWDTELC", dt_CHA, 10},
    {"QYWFEC", dt_NUM, 1},     {"QYWFLO", kFunctionWord, 0}, {"QYWFRO", dt_NUM, 2},
    {"QYWG10", kFunctionWord, 0}, {"QYWG11", kFunctionWord, 0}, {"QYWLOC", dt_CHA, 8},
    {"QYWLTERM", dt_CHA, 8},   {"QYWMNO", dt_BIN, 2},     {"QYWOVER", dt_NUM, 1},
    {"QYWOVERS", dt_NUM, 1},   {"QYWRCODE", dt_BIN, 4},   {"QYWROLLB", kFunctionWord, 0},
    {"QYWRTN", kFunctionWord, 0}, {"QYWRT2", dt_CHA, 2},  {"QYWRT8", dt_CHA, 8},
    {"QYWSEGM", dt_NUM, 1},    {"QYWSEGTR", dt_CHA, 8},   {"QYWSQCOD", dt_BIN, 4},
    {"QYWSQISL", dt_NUM, 1},   {"QYWSQLCA", dt_HEX, 136}, {"QYWSQRD3", dt_BIN, 4},
    {"QYWSQRRM", dt_CHA, 70},  {"QYWSQWN1", dt_CHA, 1},   {"QYWSQWN6", dt_CHA, 1},
    {"QYWSYS", dt_CHA, 8},     {"QYWTIM", dt_CHA, 8},     {"QYWTST", dt_BIN, 2},
    {"QYWTST2", dt_BIN, 2},    {"QYWUSR", dt_CHA, 8},     {"QYWUSRID", dt_CHA, 8},
    {"QYWREPLY", dt_NUM, 1},
};

void createSpecialWords() {
  for (const SpecialWord& w : kPredefinedItems) new Tvl_SpecialItem(w.name, w.type, w.length, 0);
}

namespace {
// The task-set words and runtime names, one column per target kind.
struct TargetWords {
  const char *comp, *repl, *fileFlagPrefix, *external, *synchronized;
  const char *adr, *intr, *sgn, *fxn, *svc, *trm, *twa, *c31, *err;
};
constexpr TargetWords kDefaultWords{"COMP",     "",         "QYWFILEX", "EXTERNAL", "SYNCHRONIZED",
                                    "UQKASADR", "UQKRSINT", "UQKASSGN", "UQKFXNUM", "UQKRSVCS",
                                    "UQKASTRM", "UQKRSTWA", "UQKASC31", ""};
constexpr TargetWords kKs700Words{"COMP-4",   "",         "QYWFILE",  "",         "",
                                  "UQKASADR", "WPXRSVCS", "WPXRSSGN", "UQKFXNUM", "WPXRSVCS",
                                  "WPXRSTRM", "WPXRSHEP", "UQKASC31", "WPXRSERR"};
constexpr TargetWords kKs700OpmWords{"COMP-4",   "",         "QYWFILE",  "",         "",
                                     "QWPXSADR", "QWPXSVCS", "QWPXSSGN", "UQKFXNUM", "QWPXSVCS",
                                     "QWPXSTRM", "QWPXHEAP", "UQKASC31", "QWPXSERR"};

void apply(const TargetWords& w) {
  TaskSet& t = taskSet;
  t.strComp = w.comp;
  t.strRepl = w.repl;
  t.fileFlagPrefix = w.fileFlagPrefix;
  t.strExternal = w.external;
  t.strSynchronized = w.synchronized;
  t.uqkADR = w.adr;
  t.uqkINT = w.intr;
  t.uqkSGN = w.sgn;
  t.uqkFXN = w.fxn;
  t.uqkSVC = w.svc;
  t.uqkTRM = w.trm;
  t.uqkTWA = w.twa;
  t.uqkC31 = w.c31;
  t.uqkERR = w.err;
}
}  // namespace

void setTargetWords() {
  apply(kDefaultWords);
  TaskSet& t = taskSet;
  if (t.targSys() == sys_QL5TOVA) {
    t.strComp = "COMP-5";
    t.strRepl = " REPLACING ==COMP== BY ==COMP-5==";
    if (t.cobolType() == 2)
      for (AString* name : {&t.uqkADR, &t.uqkINT, &t.uqkSGN, &t.uqkFXN, &t.uqkSVC, &t.uqkTRM, &t.uqkTWA})
        *name = AString("_") + *name;
  } else if (t.targSys() == sys_KS700) {
    apply(t.hasCobol700OPM() ? kKs700OpmWords : kKs700Words);
  }
}

namespace {
void trace(const char* line) {
  if (Module::tracing(1)) modYRBANCMN.get().traceLine(line);
}

void perApplicationItems(Tvl_Appl* appl) {
  if (!appl->psbName.empty()) appl->psb = Tvl_Psb::find(appl->psbName);
  if (appl->psb) {
    new Tvl_SpecialItem(AString("QYWPCB-0"), dt_CHA, 4, 0);
    int32_t n = 0;
    for (auto* p = seqFirst<Tvl_Pcb*>(appl->psb->pcbs); p; p = p->nextNode())
      new Tvl_SpecialItem(AString("QYWPCB-") + AString(++n), dt_CHA, 4, 0);
  }
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) {
    const uint8_t t = n->element->recordType;
    if (t != kWorkStor && t != kRedefRec && t != kHquSeg && t != kSqlRow) new Tvl_DestItem(n->element);
  }
  new Tvl_SpecialItem(AString("QYWMAP-INDEX"), dt_NUM, 2, 0);
}

void buildReturnItems() {
  auto& items = functionState().functionItems;
  if (items.isEmpty()) return;
  std::vector<MadeRecordField> fields;
  for (auto* n = seqFirst<Tvl_FunctionItem*>(items); n; n = n->nextNode())
    fields.push_back(MadeRecordField{n->element->name, nullptr, 0});
  Tvl_Record* record = makeWorkingStorageRecord("QYWRETURN-ITEMS", fields);
  if (record && record->items)
    for (auto* n = seqFirst<Tvl_RecordItem*>(*record->items); n; n = n->nextNode()) n->element->resolve();
}

struct LiteralForm {
  uint8_t type;
  uint32_t length, decimals;
};

bool singleByteText(uint8_t type) { return type == dt_CHA || type == dt_HEX || type == dt_MIX; }

// The form of a literal's item in QYWTEMPORARY-ITEMS. A literal passed to an
// item parameter takes the parameter's form, so that its MOVE onto the
// literal stack aligns, pads and truncates it as a MOVE into the parameter
// would, and the called process finds exactly its parameter's bytes there: a
// number takes the form of any item (analysis has refused the pairings it
// cannot take), a string that of an item of its own kind of text or of a
// number (the invocation converts it as an assignment of the string to the
// parameter does, so no byte of the stack outside the string stays in the
// number). Any other literal keeps its own form: a number as long as its
// digits, a string as its text. A record parameter has no length yet here (records are laid out
// later), so a literal passed to one keeps its own form too: the invocation
// blanks the record's length on the stack before it moves the literal there.
LiteralForm stackForm(const Tvl_Literal& lit) {
  const bool number = lit.symbolType() == sym_LitNumeric;
  LiteralForm own{lit.dataType(), 0, 0};
  if (number) {
    own.length = static_cast<uint32_t>(lit.integerDigits(0));
    own.decimals = static_cast<uint32_t>(lit.decimals());
  } else {
    own.length = static_cast<const Tvl_LitString&>(lit).textLength(lit.symbolType() == sym_LitMixed);
  }
  const Tvl_Symbol* parm = lit.parameter ? lit.parameter->symbol : nullptr;
  if (!parm || parm->symbolType() == sym_Record || parm->bytes() <= 0) return own;
  const uint8_t type = parm->dataType();
  const bool sameText = singleByteText(own.type) ? singleByteText(type) : own.type == type;
  const bool charactersToNumber =
      own.type == dt_CHA && (type == dt_BIN || type == dt_NUM || type == dt_NUMC || type == dt_PACK || type == dt_PACF);
  if (!number && !sameText && !charactersToNumber) return own;
  return LiteralForm{type, static_cast<uint32_t>(parm->bytes()), static_cast<uint32_t>(parm->decimals())};
}

void buildTemporaryItems() {
  if (!Tvl_Literal::anyMarked()) return;
  std::vector<MadeRecordField> fields;
  std::vector<Tvl_Literal*> marked;
  auto& definitions = functionState().madeDefinitions;
  uint32_t count = 0;
  for (auto* n = seqFirst<Tvl_Literal*>(modelState().allLiterals); n; n = n->nextNode()) {
    Tvl_Literal* lit = n->element;
    if (!lit->marked) continue;
    const LiteralForm form = stackForm(*lit);
    definitions.push_back(makeDefinition(form.type, form.length, form.decimals, 0, AString()));
    fields.push_back(MadeRecordField{AString("QYW-LITERAL-") + AString(count++), &definitions.back(), 1});
    marked.push_back(lit);
  }
  Tvl_Record* record = makeWorkingStorageRecord("QYWTEMPORARY-ITEMS", fields);
  for (size_t i = 0; i < marked.size() && record; ++i) marked[i]->tempItem = record->findItem(fields[i].name);
}

bool anyDbcsText() {
  for (auto* n = seqFirst<Tvl_Symbol*>(Tvl_Symbol::list()); n; n = n->nextNode())
    if (n->element->tvlName().includesDBCS()) return true;
  for (auto* n = seqFirst<Tvl_Map*>(modelState().maps); n; n = n->nextNode())
    for (auto* f = seqFirst<Tvl_MapField*>(n->element->fields); f; f = f->nextNode())
      if (f->element->text.includesDBCS()) return true;
  for (auto* n = seqFirst<Tvl_Table*>(modelState().tables); n; n = n->nextNode()) {
    Tvl_Table* t = n->element;
    std::vector<size_t> topLevel;
    size_t position = 0;
    for (auto* c = seqFirst<Tvl_TableItem*>(t->columns); c; c = c->nextNode(), ++position)
      if (!c->element->parent) topLevel.push_back(position);
    for (const auto& row : t->rows)
      for (size_t at : topLevel)
        if (at < row.size() && row[at].includesDBCS()) return true;
  }
  for (auto* n = seqFirst<Tvl_LitString*>(modelState().stringLiterals); n; n = n->nextNode())
    if (n->element->text.includesDBCS()) return true;
  return false;
}
}  // namespace

void TaskSet::doCommonAnalysis() {
  trace("TaskSet::doCommonAnalysis()");
  ModelState& m = modelState();
  hasSqlClauses = 0;
  for (auto* n = seqFirst<Tvl_Process*>(m.processes); n && !hasSqlClauses; n = n->nextNode())
    if (n->element->hasSqlClause) hasSqlClauses = 1;
  createSpecialWords();
  for (auto* n = seqFirst<Tvl_Appl*>(m.appls); n; n = n->nextNode()) perApplicationItems(n->element);
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) applyAltSpec(n->element);
  Tvl_ItemInstance::resolveAll();
  setTargetWords();
  for (auto* n = seqFirst<Tvl_Table*>(m.tables); n; n = n->nextNode()) analyzeTable(n->element);
  for (auto* n = seqFirst<Tvl_Map*>(m.maps); n; n = n->nextNode()) analyzeMap(n->element);
  for (auto* n = seqFirst<Tvl_MapGroup*>(m.mapGroups); n; n = n->nextNode()) analyzeMapGroup(n->element);
  for (auto* n = seqFirst<Tvl_Appl*>(m.appls); n; n = n->nextNode()) {
    analyzeApplCallParms(n->element);
    analyzeApplReferences(n->element);
    runProcessPasses(n->element);
  }
  for (auto* n = seqFirst<Tvl_MainProc*>(m.mainProcs); n; n = n->nextNode()) resolveMainProcInvocations(n->element);
  buildReturnItems();
  buildTemporaryItems();
  ReservedWordList::checkNames();
  // A file the program knows under another name than its own is told of; on
  // the targets that bind a file by its name at run time it cannot be used.
  for (auto* n = seqFirst<Tvl_File*>(m.files); n; n = n->nextNode())
    if (n->element->aliased()) n->element->reportAlias();
  Tvl_Symbol::assignCobolNames();
  hasDbcsData = anyDbcsText() ? 1 : 0;
}
