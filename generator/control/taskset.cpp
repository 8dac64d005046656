/*
 * Runs a generator's work list against one shared TaskSet. acceptTasks turns the caller's nodes
 * into Task objects and execute runs them in the order received. The control task loads the
 * settings through setControl, the define task builds the members and ends with a common analysis,
 * and the generate tasks look a member up by name and hand it to the template manager. Control
 * therefore has to precede define, and define the generate tasks, because the later stages read
 * what the earlier ones left behind. reset clears tasks and settings so that the object can serve
 * another run.
 */
#include "taskset.h"

#include <sys/time.h>
#include <time.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_set>

#include "YRBMSG40.h"
#include "appl.h"
#include "bounded_input.h"
#include "parts.h"
#include "codegen.h"
#include "condition.h"
#include "files.h"
#include "formatmodule.h"
#include "funcfixup.h"
#include "gennames.h"
#include "links.h"
#include "module.h"
#include "source_date.h"
#include "templatemgr.h"

TaskSet taskSet;
ModuleSlot modYRBCLTSK("YRBCLTSK", "J0");
ModuleSlot modYRBCLDEF("YRBCLDEF", "J2");

namespace {
AString text(const char* p) { return AString(p ? p : ""); }

void trace(unsigned threshold, const AString& line) {
  if (Module::tracing(threshold)) modYRBCLTSK.get().traceLine(line);
}

// Callers carry on as if this cannot return: acceptTask would append a null task, and Task_Define
// would index its kinds table with a bad type. It therefore depends on trap() not coming back for
// a Cnd_Severe.
[[noreturn]] void undefined(const char* what) {
  Cnd_Severe c(modYRBCLTSK, 1, 62);
  c.addInsert("YRBCLTSK");
  c.addInsert(what);
  c.trap();
}

[[noreturn]] void assertion(int line, const char* expression) {
  Cnd_Severe c(modYRBCLTSK, 1, 3);
  c.addInsert("YRBCLTSK");
  c.addInsert(AString("line ") + AString(line) + ": \"" + expression + "\"");
  c.trap();
}
}  // namespace

namespace {
RunClock machineClock() {
  // A reproducible run stamps the moment its caller fixed; a malformed value
  // is the caller's to refuse, the run then keeps to the clock.
  const platform::SourceDate fixed = platform::sourceDateEpoch();
  if (fixed.set && fixed.error.empty()) {
    const platform::CivilTime& t = fixed.time;
    return {t.year, t.month, t.day, t.hour, t.minute, t.second, t.millisecond};
  }
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  struct tm local;
  localtime_r(&tv.tv_sec, &local);
  // struct tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  // Microseconds are cut to milliseconds: 987654 gives 987.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
          static_cast<int>(tv.tv_usec / 1000)};
}
RunClock (*runClock)() = machineClock;
}  // namespace

void setRunClock(RunClock (*clock)()) { runClock = clock ? clock : machineClock; }

// ---- Control task ----------------------------------------------------------------

AString Task_Control::stringWithNotSignInIt1, Task_Control::stringWithNotSignInIt2,
    Task_Control::stringWithNotSignInIt3, Task_Control::notEquals, Task_Control::caretEquals,
    Task_Control::notLessThan, Task_Control::caretLessThan, Task_Control::notGreaterThan,
    Task_Control::caretGreaterThan;

namespace {
constexpr size_t kCaretOffset = 73;
// Used as an index into nlsSettings, so that page must hold at least 75 bytes.
constexpr size_t kNotSignOffset = 74;
}  // namespace

void Task_Control::resetOperatorStrings() {
  for (AString* s : {&stringWithNotSignInIt1, &stringWithNotSignInIt2, &stringWithNotSignInIt3, &notEquals,
                     &caretEquals, &notLessThan, &caretLessThan, &notGreaterThan, &caretGreaterThan})
    *s = AString();
}

// Fills static strings, so the latest control task built decides them for everyone, already when
// it is accepted and not when it runs. With '^' at offset 73 and '!' at 74, caretEquals becomes
// "^=" and notEquals "!=". Without a page they stay empty, since the reset has wiped what an
// earlier control left.
Task_Control::Task_Control(YrbControlData* control) : control_(control) {
  resetOperatorStrings();
  const unsigned char* page = control ? control->nlsSettings : nullptr;
  if (!page) return;
  const AString c(static_cast<char>(page[kCaretOffset]));
  const AString n(static_cast<char>(page[kNotSignOffset]));
  stringWithNotSignInIt1 = AString("\n\r\t;+*/|=") + n + c + "<>, ";
  stringWithNotSignInIt2 = AString("=") + n + c + "<>";
  stringWithNotSignInIt3 = AString("\n\r\t;()+-*/=") + n + c + "<> ";
  notEquals = n + "=";
  caretEquals = c + "=";
  notLessThan = n + "<";
  caretLessThan = c + "<";
  notGreaterThan = n + ">";
  caretGreaterThan = c + ">";
}

// Tasks are deleted while the list still leads to them, and only then are the nodes freed. The
// application is just forgotten here, not deleted. Clearing currencySignSetCache and opmComputed
// matters as much as clearing the settings, as both would otherwise carry an answer over from the
// previous run.
void TaskSet::reset() {
  for (auto* n = seqFirst<Task*>(tasks); n; n = n->nextNode()) delete n->element;
  seqFreeAll<Task*>(tasks);
  seqFreeAll<uint8_t>(taskTypes);
  appl = nullptr;
  isNLSEnabled = anyDbcs = hasSqlClauses = hasDbcsData = 0;
  for (AString* s : {&applTransID, &strComp, &strRepl, &commentFileName, &msgFileName,
                     &convTableName, &currencySign, &currencySignSetCache, &genDate, &genTime,
                     &genOut, &runDate, &runTime, &text164, &text208, &text280, &zorErrDest,
                     &zorLogID, &jobCardFileName, &jobName, &mbrName, &returnTransID, &sqlDbName,
                     &userBindFileName, &userID, &userLinkEditFileName, &tranName,
                     &reservedWordsFileName, &templateDir, &secondTransID, &segTranID, &fileFlagPrefix, &strExternal,
                     &strSynchronized})
    *s = AString();
  for (AString* s : {&uqkADR, &uqkC31, &uqkERR, &uqkFXN, &uqkINT, &uqkSGN, &uqkSVC, &uqkTRM, &uqkTWA, &uqkFurther1,
                     &uqkFurther2, &uqkFurther3, &uqkFurther4, &uqkFurther5})
    *s = AString();
  opmComputed = opmValue = 0;
  commentLvl = 0;
  control = nullptr;
  _traceLevel = 0;
  qywTrace = 0;
}

void TaskSet::acceptTasks(YrbTaskNode* first) {
  // A list that comes back to a node it has passed ends there.
  std::unordered_set<const YrbTaskNode*> seen;
  for (YrbTaskNode* n = first; n && seen.insert(n).second; n = n->next) acceptTask(n);
}

void TaskSet::acceptTask(YrbTaskNode* node) {
  Task* task = nullptr;
  const char* name = nullptr;
  switch (node->type) {
    case YRB_TASK_CONTROL:
      task = new Task_Control(static_cast<YrbControlData*>(node->data));
      name = "Control";
      break;
    case YRB_TASK_DEFINE:
      task = new Task_Define(static_cast<YrbMemberNode*>(node->data));
      name = "Define";
      break;
    case YRB_TASK_GENAPPL:
      task = new Task_GenAppl(static_cast<const char*>(node->data));
      name = "GenAppl";
      break;
    case YRB_TASK_GENMAPGROUP:
      task = new Task_GenMapGroup(static_cast<const char*>(node->data));
      name = "GenMapGroup";
      break;
    case YRB_TASK_GENTABLE:
      task = new Task_GenTable(static_cast<const char*>(node->data));
      name = "GenTable";
      break;
    default:
      undefined("Undefined task type received");
  }
  seqAppend<Task*>(tasks, task);
  trace(5, AString("Accepted ") + name + " task");
  // Kept in step with tasks so that hasTaskType can answer before anything has run. A type that is
  // refused adds to neither list.
  seqAppend<uint8_t>(taskTypes, node->type);
}

void TaskSet::execute() {
  for (auto* n = seqFirst<Task*>(tasks); n; n = n->nextNode()) n->element->execute();
}

ABoolean TaskSet::hasTaskType(uint8_t type) const {
  for (auto* n = seqFirst<uint8_t>(taskTypes); n; n = n->nextNode())
    if (n->element == type) return 1;
  return 0;
}

void TaskSet::setControl(YrbControlData* c) {
  appl = nullptr;
  control = c;
  if (!c) return;
  text164 = text(c->text164);
  sqlDbName = text(c->sqlDbName);
  text208 = text(c->text208);
  isNLSEnabled = c->nlsEnabled != 0;
  applTransID = text(c->applTransID);
  AString language = text(c->language);
  // With language "X" this asks for YRBMSX40 and, if that cannot be opened, settles on YRBMSE40.
  // The comment file below keeps the requested language either way.
  msgFileName = AString("YRB") + "MS" + language + "40";
  if (CmnMessageOpen(msgFileName.c_str()) != 0) msgFileName = AString("YRB") + "MSE" + "40";
  commentFileName = AString("YRB") + "CM" + language + "40";
  commentLvl = static_cast<uint8_t>(c->commentLvl & 0xFF);
  // A missing file is reported by the look-up itself; without a name there is
  // nothing to look up, and the naming step reports the missing file.
  reservedWordsFileName = AString();
  if (c->reservedWordFile && *c->reservedWordFile)
    findFile(AString(c->reservedWordFile), AString(), reservedWordsFileName);
  convTableName = text(c->convTableName);
  anyDbcs = 0;
  currencySign = text(c->currencySign);
  currencySignSetCache = AString();
  // The currency methods use just the first character of the sign, so "DM" would otherwise come
  // out as 'D'.
  if (currencySign.str().starts_with("DM")) currencySign = "M";
  genDate = text(c->genDate);
  // One reading serves both date and time, so the pair cannot straddle midnight.
  const RunClock now = runClock();
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d", now.year % 10000, now.month % 100, now.day % 100);
  runDate = buf;
  genOut = text(c->genOut);
  genTime = text(c->genTime);
  // The last two digits are hundredths of a second, cut and not rounded: 14:05:09.987 gives
  // "14050998". The remainders hold each field to two digits.
  std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d", now.hour % 100, now.minute % 100, now.second % 100,
                (now.millisecond % 1000) / 10);
  runTime = buf;
  text280 = text(c->text280);
  zorErrDest = text(c->zorErrDest);
  jobCardFileName = text(c->jobCardFileName);
  jobName = text(c->jobName);
  mbrName = text(c->mbrName);
  returnTransID = text(c->returnTransID);
  userBindFileName = text(c->userBindFileName);
  userID = text(c->userID);
  userLinkEditFileName = text(c->userLinkEditFileName);
  tranName = text(c->tranName);
  templateDir = text(c->templateDir);
  secondTransID = text(c->secondTransID);
  qywTrace = (c->traceBit1 ? 1u : 0u) + (c->traceBit2 ? 2u : 0u) + (c->traceBit4 ? 4u : 0u);
  // Unlike the string fields above, a null here leaves the earlier value in place.
  if (c->zorLogID) zorLogID = c->zorLogID;
  buildControlTables(*c);
  gen.initialize();
  TemplateMgr::createTemplateMgr(c->generatedParts);
  if (Module::tracing(4)) dump();
}

// ---- queries ------------------------------------------------------------------------

namespace {
// A web transaction has no scratch-pad area.
bool webTransaction() { return taskSet.appl && taskSet.appl->appType == 4; }
}  // namespace

// The four SPA queries share one guard: without a control, or for a web transaction, they answer
// 0. As long as appl is null, webTransaction() is false, so callers that ask before the
// application is defined see the control's own figures.
ABoolean TaskSet::usesSPA() const { return control && !webTransaction() && control->spaSize != 0; }
ABoolean TaskSet::useSpaAdf() const { return control && !webTransaction() && control->useSpaAdf != 0; }
int32_t TaskSet::spaSize() const { return control && !webTransaction() ? control->spaSize : 0; }
int32_t TaskSet::spaPosition() const { return control && !webTransaction() ? control->spaPosition : 0; }

void TaskSet::dump() const {
  modYRBCLTSK.get().traceLine("********TaskSet::dump()********");
  auto line = [](const char* name, const AString& value) {
    AString label(name);
    label.leftJustify(22);
    Module::Stream() << "--> " << label << "(" << value << ")" << yendl;
  };
  auto num = [](long v) { return AString(v); };
  auto ch = [](char c) { return AString(c); };
  line("tovaEntries", num(tovaEntries()));
  line("qywTrace", num(qywTrace));
  line("printDest", num(printDest()));
  line("initAddWs", num(initAddWs()));
  line("useLineTrace", num(useLineTrace()));
  line("useDebugTrace", num(useDebugTrace()));
  line("validateMix", num(validateMix()));
  line("sqlDbName", sqlDbName);
  line("genExecJcl", num(genExecJcl()));
  line("genMspPlud", num(genMspPlud()));
  line("genMspWyp", num(genMspWyp()));
  line("genMspSeq", num(genMspSeq()));
  line("genPrepJcl", num(genPrepJcl()));
  line("initRecd", num(initRecd()));
  line("inputEditAll", num(inputEditAll()));
  line("isAnyTOVA", num(isAnyTOVA()));
  line("isAnyZOR", num(isAnyZOR()));
  line("isHostTOVA", num(isHostTOVA()));
  line("isNLSEnabled", num(isNLSEnabled));
  line("leftJustify", num(leftJustify()));
  line("useAnsiSql", num(useAnsiSql()));
  line("useTovaDbcs", num(useTovaDbcs()));
  line("useQuickway", num(useQuickway()));
  line("useFFFF", num(useFFFF()));
  line("useFold", num(useFold()));
  line("useZorLog", num(useZorLog()));
  line("useZorRecovery", num(useZorRecovery()));
  line("WypEattr", num(WypEattr()));
  line("useWypIgnore", num(useWypIgnore()));
  line("useWypTest", num(useWypTest()));
  line("useNullFill", num(useNullFill()));
  line("useNumOverflow", num(useNumOverflow()));
  line("useSetFull", num(useSetFull()));
  line("useSpaAdf", num(useSpaAdf()));
  line("usesSPA", num(usesSPA()));
  line("useSyncOnDXFR", num(useSyncOnDXFR()));
  line("useSyncOnXFER", num(useSyncOnXFER()));
  line("useSysCodes", num(useSysCodes()));
  line("charSqlColumn", ch(charSqlColumn()));
  line("charSqlHostVar", ch(charSqlHostVar()));
  line("decimalPoint", ch(decimalPoint()));
  line("thousandMark", ch(thousandMark()));
  line("dataMode", num(dataMode()));
  line("math", num(math()));
  line("targetNLS", num(targetNLS()));
  line("targSys", num(targSys()));
  line("workDB", num(workDB()));
  line("applTransID", applTransID);
  line("commentFileName", commentFileName);
  line("convTableName", convTableName);
  line("currencySign", currencySign);
  line("uqkADR", uqkADR);
  line("uqkC31", uqkC31);
  line("uqkINT", uqkINT);
  line("uqkSGN", uqkSGN);
  line("uqkSVC", uqkSVC);
  line("uqkTRM", uqkTRM);
  line("uqkTWA", uqkTWA);
  line("genDate", genDate);
  line("genTime", genTime);
  line("genOut", genOut);
  line("zorLogID", zorLogID);
  line("zorErrDest", zorErrDest);
  line("jobCardFileName", jobCardFileName);
  line("jobName", jobName);
  line("mbrName", mbrName);
  line("reservedWordsFileName", reservedWordsFileName);
  line("returnTransID", returnTransID);
  line("strRepl", strRepl);
  line("strComp", strComp);
  line("userBindFileName", userBindFileName);
  line("userID", userID);
  line("userLinkEditFileName", userLinkEditFileName);
  line("commentLvl", num(commentLvl));
  line("spaPosition", num(spaPosition()));
  line("spaSize", num(spaSize()));
  line("twaOffset", num(twaOffset()));
  line("_traceLevel", num(_traceLevel));
}

// ---- national language and currency -------------------------------------------------

namespace {
// A currency file is a line per code set; far more is no such file.
constexpr size_t kCurrencyFileMax = 64 * 1024;

// The currency sign's code in the target code set: an empty sign uses the blank's.
unsigned char currencyCode(const AString& sign) {
  char c = sign.empty() ? ' ' : sign.charAt(1);
  targetset(&c, c, 1);
  // Unsigned because the result is used as an index: 0x9F has to mean 159, where a signed char
  // would make it negative.
  return static_cast<unsigned char>(c);
}
}  // namespace

// Finds one digit for the current sign in a table file whose first line is indexed by the sign's
// code in the target code set: code 91 reads the 92nd character. A missing file, or a line too
// short to reach that far, gives 1, and a character that is no digit gives 0. The cache is empty
// only until the first call, as each path stores one character.
int TaskSet::currencySignSet() {
  if (currencySignSetCache.empty()) {
    const unsigned char code = currencyCode(currencySign);
    AString name = AString(targSys() == sys_QL5TOVA ? "YRBCBLA" : "YRBCBLE") + ".CUR";
    AString path;
    AString setting("1");
    if (findFileNoCnd(name, AString(), path)) {
      // Only the first line counts; a file that cannot be read (or is no
      // regular file, or far larger than a currency table) gives setting 1.
      std::string content;
      if (platform::readRegularFile(systemPath(path), kCurrencyFileMax, content) == platform::FileRead::Ok) {
        std::string line = content.substr(0, content.find('\n'));
        // A carriage return left on the line would count as a column. With 91 characters before
        // it, code 91 would pick it up and give 0, where the short line gives 1.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > code) setting = AString(line[code]);
      }
    }
    currencySignSetCache = setting;
  }
  char digit = currencySignSetCache.charAt(1);
  return AString::isDigitChar(digit) ? digit - '0' : 0;
}

AString TaskSet::currencySignString() {
  // Setting 3 writes the converted code in hexadecimal, so code 0x5B becomes X"5B"; other settings
  // quote the first character unconverted, or a blank when there is no sign.
  if (currencySignSet() == 3) {
    const char code = static_cast<char>(currencyCode(currencySign));
    return AString("X\"") + AString(code).c2x() + "\"";
  }
  char first = currencySign.empty() ? ' ' : currencySign.charAt(1);
  return AString("\"") + AString(first) + "\"";
}

AString TaskSet::currencySignPicture() {
  if (currencySignSet() == 1) return AString(currencySign.empty() ? ' ' : currencySign.charAt(1));
  return AString("$");
}

void TaskSet::changeNLSEnabled(AString& name) const {
  if (!isNLSEnabled) return;
  // Positions count from 1, so this replaces the Y of the pattern: with a target character 'A',
  // UJFYX becomes UJFAX.
  if (name.isLike("UJFY*") || name.isLike("UQKY*")) name.at(4) = enumToChar(targSys());
}

// The first call fixes the answer until reset(), so COBOL700 must be defined before anyone asks.
// An absent parameter counts as no, and the prefix test is case-sensitive.
ABoolean TaskSet::hasCobol700OPM() {
  if (!opmComputed) {
    const SymParm* p = SymParm::find("COBOL700");
    opmValue = p && p->value.str().starts_with("OPM");
    opmComputed = 1;
  }
  return opmValue;
}

// The constructor kept only the pointer, and setControl stores it in taskSet, so the control block
// has to stay alive for the tasks that follow.
void Task_Control::execute() {
  trace(1, "Task_Control::execute()");
  taskSet.setControl(control_);
}

namespace {
// A member whose definition, part or name is missing cannot be built.
[[noreturn]] void missingDefinition() {
  Cnd_Severe c(modYRBCLDEF, 1, 62);
  c.addInsert("YRBCLDEF");
  c.addInsert("Missing member definition");
  c.trap();
}
}  // namespace

// Builds the members node by node, stopping at the end or at a node already visited. The kinds
// entries stand in the order of the switch cases, with slot 0 unused because types begin at 1, so
// a new type needs the range check, the table and the switch changed together.
void Task_Define::execute() {
  trace(1, "Task_Define::execute()");
  static const char* const kinds[] = {nullptr, "Appl", "Item", "Map", "MapGroup", "Process",
                                      "PSB", "Record", "StmtGrp", "Table"};
  std::unordered_set<const YrbMemberNode*> seen;
  while (member_ && seen.insert(member_).second) {
    uint8_t type = member_->type;
    if (type < 1 || type > 9) undefined("Undefined member type received");
    const void* definition = member_->definition;
    // The shared fields are read before the cast to the specific type, so every definition
    // structure has to begin with those of YrbMemberDefinition.
    auto* record = static_cast<const YrbMemberDefinition*>(definition);
    if (!record || !record->part || !record->name) missingDefinition();
    switch (type) {
      case 1: taskSet.appl = new Tvl_Appl(static_cast<const YrbApplMemberDefinition*>(definition)); break;
      case 2: new Tvl_ItemHolder(AString(record->name), static_cast<const ExpandedDte*>(record->part)); break;
      case 3: new Tvl_Map(static_cast<const YrbMapMemberDefinition*>(definition)); break;
      case 4: new Tvl_MapGroup(record); break;
      case 5: {
        auto* m = static_cast<const YrbStmtBlockMemberDefinition*>(definition);
        if (Tvl_Process::isFunctionDefinition(m)) {
          Tvl_Process::defineFunction(m);
        } else {
          // The process takes over its processor once it stands.
          auto fixUps = std::make_unique<FuncFixUpProcessor>(m);
          new Tvl_Process(m, fixUps.get());
          // Giving up ownership must wait for the constructor: if that throws, fixUps still frees
          // the processor, and without the release it would be destroyed under a living process.
          fixUps.release();
        }
        break;
      }
      case 6: new Tvl_Psb(record); break;
      case 7: new Tvl_Record(static_cast<const YrbRecordMemberDefinition*>(definition)); break;
      case 8: new Tvl_StmtGrp(static_cast<const YrbStmtBlockMemberDefinition*>(definition)); break;
      case 9: new Tvl_Table(static_cast<const YrbTableMemberDefinition*>(definition)); break;
    }
    trace(5, AString("Defined ") + kinds[type] + " member");
    member_ = member_->next;
  }
  // With the list used up, a second run would build no member twice. The analysis comes after the
  // loop so that it finds the whole set defined.
  member_ = nullptr;
  taskSet.doCommonAnalysis();
}

// QYWMBR names the member while it is being generated; SymParm::getValue, for one, puts it in its
// message about an unknown parameter. Removing it at the end keeps it from reaching the next task.
void Task_GenAppl::execute() {
  trace(1, AString("Task_GenAppl::execute(") + memberName + ")");
  appl = Tvl_Appl::find(memberName);
  if (!appl) assertion(1059, "pAppl!=NULL");
  setSymParm("QYWMBR", memberName);
  doAnalysis();
  genProgram();
  if (taskSet.targSys() == sys_KS700 && taskSet.control && taskSet.control->midrangeDds) yrbgcdds();
  // Worked out once so that setting and removing QYWSQL stay paired. An SQL process counts only
  // when the low byte of cobolType is cobol_QBX, while cursors or callsQYWC11 suffice alone. If
  // none holds, QYWSQL is not set here, whereas map groups and tables set it to "N".
  const bool sql = appl->hasSQLCursors || appl->callsQYWC11 ||
                   (appl->hasSQLProcess && taskSet.control && (taskSet.control->cobolType & 0xFF) == cobol_QBX);
  if (sql) setSymParm("QYWSQL", "Y");
  if (TemplateMgr::tm) TemplateMgr::tm->add(appl);
  if (sql) SymParm::remove("QYWSQL");
  SymParm::remove("QYWMBR");
}

void Task_GenMapGroup::execute() {
  trace(1, AString("Task_GenMapGroup::execute(") + memberName + ")");
  mapGroup = Tvl_MapGroup::find(memberName);
  if (!mapGroup) assertion(1113, "pMapGroup!=NULL");
  setSymParm("QYWMBR", memberName);
  genProgram();
  // Set only around the template step, after genProgram has run, so that a template finds a value
  // instead of an undefined name.
  setSymParm("QYWSQL", "N");
  if (TemplateMgr::tm) TemplateMgr::tm->add(mapGroup);
  SymParm::remove("QYWSQL");
  SymParm::remove("QYWMBR");
}

void Task_GenTable::execute() {
  trace(1, AString("Task_GenTable::execute(") + memberName + ")");
  table = Tvl_Table::find(memberName);
  if (!table) assertion(1156, "pTable!=NULL");
  setSymParm("QYWMBR", memberName);
  // The target decides what this method writes itself, but the template step below follows in
  // every case. On KS700 a table that is not a message table gets no file here.
  switch (taskSet.targSys()) {
    case sys_KS700:
      if (table->type == tableType_MESSAGE) genFile();
      break;
    case sys_QL5TOVA:
      break;  // the PC target takes tables as they are
    default:
      genProgram();
  }
  setSymParm("QYWSQL", "N");
  if (TemplateMgr::tm) TemplateMgr::tm->add(table);
  SymParm::remove("QYWSQL");
  SymParm::remove("QYWMBR");
}
