// The process I/O sections: one section per process that reads or writes
// something, its frame (runtime bookkeeping, status reset, error-routine
// branch, exit paragraph) around an option body that one dispatcher hands to
// the SQL, map, database or file routine family of the process's object.
#include "appl.h"
#include "codegen.h"
#include "fileio.h"
#include "funcfixup.h"
#include "gentypes.h"
#include "modelstate.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

extern ModuleSlot modYRBRCPRC;

using namespace fileio;
using std::string;

namespace {

constexpr unsigned long kSectionComment = 383, kOptionComment = 344, kObjectComment = 345, kErrorComment = 382;
constexpr uint8_t kDetailComments = 4;

string optionName(const Tvl_Process& p) { return enumToString(static_cast<Enum_ProcOption>(p.procOption)); }
string abbreviation(const Tvl_Process& p) { return enumToAbbrev(static_cast<Enum_ProcOption>(p.procOption)); }
string sectionName(const Tvl_Process& p) { return "QYW" + abbreviation(p) + "-" + genName(p); }

// The program has no structure router when the application definition asks
// for the traceback (the same flag that makes the flow labelled and keeps the
// traceback table); main processes are then entered by GO TO. The structure
// list only sizes the stacks: a program with one and without the traceback
// keeps its router, and a GO TO here would bypass it and name a traceback
// pointer the program does not declare.
bool directBranch(const Tvl_Appl& a) { return a.traceBackRequested; }

// The parameter records of a process are its local-storage records: what is
// pushed on the local-storage stack when it runs as an error routine.
const sequence* parameterRecords(const Tvl_Process& p) { return p.fixUps ? &p.fixUps->localRefs : nullptr; }
bool hasParameterRecords(const Tvl_Process& p) {
  const sequence* s = parameterRecords(p);
  return s && !s->isEmpty();
}
bool hasParameters(const Tvl_Process& p) { return p.fixUps && !p.fixUps->parmRefs.isEmpty(); }
// The length of the first parameter record; 0 when there is none.
uint32_t parameterAreaLength(const Tvl_Process& p) {
  const sequence* s = parameterRecords(p);
  auto* first = s ? seqFirst<Tvl_NameRef*>(*s) : nullptr;
  if (!first || !first->element->symbol) return 0;
  const int32_t bytes = first->element->symbol->bytes();
  return bytes > 0 ? static_cast<uint32_t>(bytes) : 0;
}

// The process whose section an error branch enters: the one the analysis
// resolved, else the one of that name.
Tvl_Process* errorRoutineProcess(const Tvl_Process& p) {
  if (p.errorRoutineSymbol && p.errorRoutineSymbol->symbolType() == sym_Process)
    return static_cast<Tvl_Process*>(p.errorRoutineSymbol);
  return Tvl_Process::find(p.errorRoutineName);
}

// The name of the status area the section resets and tests.
string statusName(const Tvl_Process& p) {
  const Tvl_Record* r = p.objectRecord;
  if (!r) return genName(p);
  if (r->recordType == kHquSeg || r->recordType == kSqlRow || !r->file) return genName(*r);
  return genName(*r->file);
}

// The error branch into the section G of a process or a statement group:
// the parameter area of length L pushed first when the routine has one
// (`records`), then entered by PERFORM, or under traceback by GO TO with a
// return label.
void branchToSection(Lines& w, Tvl_Process& p, Tvl_Appl& a, const string& G, bool records, uint32_t L) {
  const string element = "QYWLSSTACK-ELEMENT(QYWLSSTACK-CUR - " + std::to_string(L > 0 ? L - 1 : 0) + ")";
  if (records) {
    w.all({{13, "MOVE 1 TO QYWPARM-CNT"},
           {13, "PERFORM QYWPARMSTACK-CHECK"},
           {13, "MOVE " + std::to_string(L) + " TO QYWLSSTACK-BYTECOUNT"},
           {13, "PERFORM QYWLSSTACK-CHECK"}});
    if (target() == kKS700 && !taskSet.hasCobol700OPM())
      w.all({{13, "SET QYWPARM-ELEMENT(QYWPARM-CURRENT) TO ADDRESS OF"}, {20, element}});
    else
      w.all({{13, "CALL " + quoted(taskSet.uqkADR.str()) + " USING"},
             {20, element},
             {20, "QYWPARM-ELEMENT(QYWPARM-CURRENT)"}});
  }
  if (a.requiresTraceBack) {
    const string n = std::to_string(tracebackEntry(w, a, 13, G));
    if (records) w.all({{11, "ELSE"}, {13, "GO TO QYWSKIP-" + n}});
    w.all({{11, "END-IF."}, {7, "QYWLABEL-" + n + "."}});
    if (records)
      w.all({{11, "SUBTRACT 1 FROM QYWPARM-CURRENT"},
             {11, "SUBTRACT " + std::to_string(L) + " FROM QYWLSSTACK-CUR"},
             {11, "PERFORM QYWSTACK-UPDATE."},
             {7, "QYWSKIP-" + n + "."}});
    w(11, "CONTINUE.");
  } else {
    w(13, "PERFORM " + G);
    if (L != 0)
      w.all({{13, "SUBTRACT 1 FROM QYWPARM-CURRENT"},
             {13, "SUBTRACT " + std::to_string(L) + " FROM QYWLSSTACK-CUR"},
             {13, "PERFORM QYWSTACK-UPDATE"}});
    w(11, "END-IF");
  }
  if (records && (hasParameters(p) || hasParameterRecords(p))) w(11, "PERFORM QYWSET-ADDRESS-" + genName(p));
}

void branchToProcess(Lines& w, Tvl_Process& p, Tvl_Appl& a, const Tvl_Process& routine) {
  branchToSection(w, p, a, genName(routine), hasParameterRecords(routine), parameterAreaLength(routine));
}

}  // namespace

bool hasIoRoutine(const Tvl_Process& p) {
  // A process without an I/O option (or with an unknown one) has no routine.
  if (p.procOption < 1 || p.procOption > 14) return false;
  if (p.procOption == kExecute) return false;
  if (p.procOption == fileio::kSqlExec && !p.hasSqlClause) return false;
  if (p.procOption == kClose && p.objectRecord && p.objectRecord->file) {
    const Tvl_File& f = *p.objectRecord->file;
    // A message queue without a PCB has no close section to perform.
    if ((f.fileKind == kMultiMsgq || f.fileKind == kSingleMsgq) && f.pcbNumber == 0) return false;
  }
  return true;
}

void genErrorRoutineCheck(Tvl_Process& p, Tvl_Appl& a, bool after) {
  Module& m = modYRBRCPRC;
  Lines w{m, after ? 300ul : 200ul};
  const string M = statusName(p);
  if (!after) {
    w(11, "MOVE ZEROES TO QYWSTA-" + M + "-RC");
    return;
  }
  if (p.errorRoutineSymbol && taskSet.commentLvl >= kDetailComments) {
    gen.Comment(m, w.site++, kErrorComment) << p.errorRoutineSymbol->tvlName() << p.tvlName();
    gen.endLine();
  }
  w(11, "IF QYWSTA-" + M + "-ERR");
  const AString& name = p.errorRoutineName;
  if (Tvl_MainProc* main = Tvl_MainProc::find(name)) {
    const string entry = main->blockGenName().str();
    if (directBranch(a)) {
      const bool stacked = main->process && hasParameterRecords(*main->process);
      // The section's CONTINUE. ends the sentence: no END-IF here.
      w.all({{13, "MOVE 0 TO QYWTRACEBACK-PTR"}, {13, "GO TO " + string(stacked ? "QYWSTACKLS-" : "") + entry}});
    } else {
      w.all({{13, "SET QYWFLO-YES TO TRUE"},
             {13, "MOVE " + std::to_string(Tvl_MainProc::mainProcNumber(name)) + " TO QYWROUTER"},
             {11, "END-IF"}});
    }
  } else if (Tvl_Process* routine = Tvl_Process::find(name) ? errorRoutineProcess(p) : nullptr) {
    branchToProcess(w, p, a, *routine);
  } else if (const Tvl_StmtGrp* group = Tvl_StmtGrp::find(name)) {
    // A statement group runs inside the process it is performed from and
    // takes nothing on the stacks: performed here, it handles the error and
    // the process goes on as after any error routine.
    branchToSection(w, p, a, group->genName().str(), false, 0);
  } else if (name == "QYWFLO") {
    w(13, "SET QYWFLO-YES TO TRUE");
    if (a.requiresTraceBack) w.all({{13, "MOVE 1 TO QYWTRACEBACK-PTR"}, {13, "GO TO QYWTRACEBACK"}});
    w(11, "END-IF");
  } else {
    w.all({{13, "SET QYWRTS-QYWCLOS TO TRUE"}, {13, "GO TO QYWTERMINATE"}, {11, "END-IF"}});
  }
}

void genProcessIoSection(Tvl_Process& p, Tvl_Appl& a) {
  Module& m = modYRBRCPRC;
  Lines w{m, 100};
  gen.CommentSeparator(m, w.site++);
  gen.Comment(m, w.site++, kSectionComment) << p.tvlName();
  gen.endLine();
  gen.CommentSeparator(m, w.site++);
  if (taskSet.commentLvl >= kDetailComments) {
    gen.Comment(m, w.site++, kOptionComment) << AString(optionName(p));
    gen.endLine();
    gen.Comment(m, w.site++, kObjectComment) << p.procObjectName;
    gen.endLine();
    gen.CommentSeparator(m, w.site++);
  }
  const string section = sectionName(p);
  w(7, section + " SECTION.");
  w(11, "MOVE " + quoted(p.userName().str()) + " TO QYWRTS-PRC-NAME");
  w(11, "MOVE " + quoted(optionName(p)) + " TO QYWRTS-PRC-OPT");
  w(11, p.procObjectName.empty() ? string("MOVE SPACES TO QYWRTS-PRC-OBJ")
                                 : "MOVE " + quoted(p.procObjectName.str()) + " TO QYWRTS-PRC-OBJ");
  w(11, p.errorRoutineName.empty() ? "SET QYWRTS-NO-ERROR-ROUTINE TO TRUE" : "SET QYWRTS-ERROR-ROUTINE TO TRUE");
  // A converse on a user-interface record or any map process keeps its own status.
  const bool statusChecks = !p.objectMap && !(p.objectRecord && p.objectRecord->recordType == kUserInterface);
  if (statusChecks) genErrorRoutineCheck(p, a, false);
  if (p.hasSQLIO()) genSqlOption(p, a);
  else if (p.objectRecord) genRecordOption(*p.objectRecord, p, a);
  else if (p.objectMap) genMapOption(*p.objectMap, p, a);
  if (statusChecks && p.errorRoutineName != "QYWRTN") genErrorRoutineCheck(p, a, true);
  Lines end{m, 150};
  end(11, "CONTINUE.");
  end(7, section + "-X.");
  end(11, a.requiresTraceBack ? "GO TO QYWTRACEBACK." : "EXIT.");
  end.blank();
  if (p.procOption == kScan && p.objectRecord && p.objectRecord->recordType == kHquSeg &&
      p.objectRecord->usedInSetScan)
    p.genHquSetScan();
}

void genRecordOption(Tvl_Record& r, Tvl_Process& p, Tvl_Appl& a) {
  Lines w{modYRBRCPRC, 400};
  const Tvl_File* f = r.file;
  const uint8_t kind = f ? f->fileKind : 0;
  const bool fileRecord = r.recordType == kSerial || r.recordType == kIndexed || r.recordType == kRelative;
  // Temporary-storage and transient data queues clear the register only for CLOSE.
  const bool queue = kind == kMainTsQueue || kind == kAuxTsQueue || kind == kTransientQueue;
  if (fileRecord && !(p.procOption != kClose && queue)) {
    const bool spaces = target() == kZORVS || target() == kZORBMP || kind == kSeqDatabase;
    w(11, spaces ? "MOVE SPACES TO QYWRT8" : "MOVE ZEROES TO QYWRT8");
  }
  if (r.recordType == kUserInterface) {
    genUIRConverseOption(r, AString("QYWCONV-" + genName(p) + "-X"), a);
    return;
  }
  if (r.recordType == kHquSeg) {
    p.genHquOption(a);
    return;
  }
  // A working-storage, redefining or row record without a file has no body:
  // there is no file to read through.
  if (!f) return;
  if (kind == kKeyedRts || kind == kSerialRts) genRtsFileOption(r, p);
  else if (f->isTypeTOVAIO()) genTovaFileOption(r, p);
  else if (f->isTypeCOBOLIO()) genCobolFileOption(r, p);
  else if (f->isTypeTOVAQueue()) genTovaQueueOption(r, p);
  else if (kind == kMultiMsgq || kind == kSingleMsgq) genMsgqFileOption(r, p);
  else genPludFileOption(r, p);
}

void genMapOption(Tvl_Map& map, Tvl_Process& p, Tvl_Appl& a) {
  switch (p.procOption) {
    case kClose:
    case kDisplay: genMapDisplayOption(map, p); break;
    case kConverse:
      if (map.isPrintMap) genMapDisplayOption(map, p);
      else if (target() == kZORVS) genZORMapConverseOption(map, p, a);
      else genMapConverseOption(map, AString("QYWCONV-" + genName(p) + "-X"), a);
      break;
    default: break;
  }
}

void genSqlConnectCheck(const Tvl_Process& p, const Tvl_Appl&) {
  const int t = target();
  if (t != kYULBATCH && t != kJWJIX && t != kJWBATCH) return;
  // A recordless SQLEXEC (or any SQL process without a record) marks its own status.
  const string K = p.objectRecord ? genName(*p.objectRecord) : genName(p);
  Lines w{modYRBRCPRC, 500};
  w.all({{11, "IF QYWRTS-SQL-NOT-CONNECT"},
         {13, "PERFORM QYWSQL-CONNECT"},
         {13, "IF QYWRTS-SQL-NOT-CONNECT"},
         {16, "SET QYWSTA-" + K + "-HRD TO TRUE"},
         {16, "GO TO " + sectionName(p) + "-X"},
         {13, "END-IF"},
         {11, "END-IF"}});
}

void genSqlOption(Tvl_Process& p, Tvl_Appl& a) {
  Lines w{modYRBRCPRC, 600};
  if (taskSet.useAnsiSql()) w(11, "SET QYWRTS-ANSI-USED TO TRUE");
  void (Tvl_Process::*body)(Tvl_Appl&) = nullptr;
  switch (p.procOption) {
    case kAdd:
      genSqlConnectCheck(p, a);
      p.genSqlAddOption(a);
      return;
    case kDelete: body = &Tvl_Process::genSqlDeleteOption; break;
    case kInquiry: body = &Tvl_Process::genSqlInquireOption; break;
    case kReplace: body = &Tvl_Process::genSqlReplaceOption; break;
    case kScan: body = &Tvl_Process::genSqlScanOption; break;
    case kSetInq:
    case kSetUpd: body = &Tvl_Process::genSqlSetOption; break;
    case fileio::kSqlExec:
      genSqlConnectCheck(p, a);
      p.genSqlExecuteOption(a);
      return;
    case kUpdate: body = &Tvl_Process::genSqlUpdateOption; break;
    case kClose:
      // Only a record with cursors has anything to close.
      if (p.objectRecord && !p.objectRecord->cursors.isEmpty()) {
        genSqlConnectCheck(p, a);
        w(11, "PERFORM QYWCLOSCU-" + genName(*p.objectRecord));
      }
      return;
    default: return;
  }
  genSqlConnectCheck(p, a);
  (p.*body)(a);
}

void Task_GenAppl::genSQLProcOptions() {
  if (!appl) return;
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode())
    if (hasIoRoutine(*n->element) && n->element->hasSQLIO()) genProcessIoSection(*n->element, *appl);
}

void Task_GenAppl::genNonSQLProcOptions() {
  if (!appl) return;
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode())
    if (hasIoRoutine(*n->element) && !n->element->hasSQLIO()) genProcessIoSection(*n->element, *appl);
}
