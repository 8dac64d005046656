// What every embedded SQL statement of a program relies on: the SQLCA and the
// runtime's SQL request member, the status items of SQLEXEC processes
// without a record, and the error routine performed after each statement.
#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "sqlwriters.h"
#include "taskset.h"

// Produces the working storage, copy members and error section that surround a program's SQL
// statements, each into its own module slot. The status block depends only on SQLEXEC processes
// without a record, while the request blocks and the error routine share one condition over all
// processes, so the SQLCA is declared whenever the routine that reads it is generated. That
// condition is written twice and must be changed in both places together. Trace flags and the
// target system are settled at generation time; the generated COBOL then tests its own switches at
// run time.
ModuleSlot modYRBSQSTA("YRBSQSTA", "A0");
ModuleSlot modYRBSQREQ("YRBSQREQ", "A0");
ModuleSlot modYRBSQERR("YRBSQERR", "A5");

namespace {

constexpr uint8_t kSqlExecOption = 13, kSqlRow = 6;

bool hasSqlRowRecord(const Tvl_Process* p) { return p->objectRecord && p->objectRecord->recordType == kSqlRow; }
bool hasClause(const Tvl_Process* p) { return p->sqlStatement && !p->sqlStatement->clauses.empty(); }

// Stops at the first match and returns false for an empty process list, so a test that ignores its
// argument still needs at least one process to succeed.
template <class Test>
bool anyProcess(Test test) {
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode())
    if (test(n->element)) return true;
  return false;
}

}  // namespace

void Task_GenAppl::genSqlStatusBlock() {
  Module& m = modYRBSQSTA;
  bool first = true;
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode()) {
    const Tvl_Process* p = n->element;
    if (p->procOption != kSqlExecOption || p->objectRecord) continue;
    // The level-01 line waits for the first qualifying process, so the group is never written
    // without members.
    if (first) sqlLine(m, 75, "\t\a.01  QYWSTATUS-PROCESS-RETURN-CODES.");
    first = false;
    const AString name = AString("QYWSTA-") + p->genName();
    gen.Code(m, 80) << "\t\v.05  " << name << "-RC\t\x04." << tabPIC << "PIC S9(2).";
    gen.endLine();
    // Every condition name repeats the process's prefix, which keeps the names distinct between
    // processes; a value of "VALUES ARE" leaves the entry open for the range lines that follow.
    auto condition = [&](unsigned long site, const char* head, const char* suffix, const char* value) {
      gen.Code(m, site) << head << name << suffix << tabPIC << value;
      gen.endLine();
    };
    condition(81, "\t\r.88 ", "-OK   ", "VALUE 00.");
    // The conditions overlap on purpose of their ranges: -01 satisfies ERR, DED and HRD, and 04
    // satisfies ERR, SFT and NRF. Only 00 is outside ERR.
    condition(82, "\t\r.88  ", "-ERR ", "VALUES ARE");
    sqlLine(m, 83, "\t'.-99 THRU -01");
    sqlLine(m, 84, "\t'.01 THRU 99.");
    condition(85, "\t\r.88  ", "-SFT ", "VALUES ARE");
    sqlLine(m, 86, "\t'.01 THRU 99.");
    condition(87, "\t\r.88  ", "-DED ", "VALUE -01.");
    condition(88, "\t\r.88  ", "-NRF ", "VALUE 04.");
    condition(89, "\t\r.88  ", "-UNQ ", "VALUE -05.");
    condition(90, "\t\r.88  ", "-DUP ", "VALUE -05.");
    condition(91, "\t\r.88  ", "-HRD ", "VALUES ARE");
    sqlLine(m, 92, "\t'.-99 THRU -01.");
  }
}

void Task_GenAppl::genSqlRequestBlocks() {
  const Tvl_Appl* a = appl;
  if (!anyProcess([a](const Tvl_Process* p) {
        return hasSqlRowRecord(p) || (a && a->callsQYWCONCT) || (p->procOption == kSqlExecOption && hasClause(p));
      }))
    return;
  Module& m = modYRBSQREQ;
  // The ANSI form takes its SQL communication area from a copy member, the other form from the
  // precompiler's INCLUDE.
  if (taskSet.useAnsiSql()) {
    gen.Comment(m, 102, 422).endLine();
    sqlLine(m, 104, AString("\t\v.COPY UQKRHSQL") + taskSet.strRepl + ".");
  } else {
    sqlLine(m, 110, "\t\v.EXEC SQL");
    sqlLine(m, 111, "\t\r.INCLUDE SQLCA");
    sqlLine(m, 112, "\t\v.END-EXEC.");
  }
  gen.Comment(m, 117, 423).endLine();
  if (taskSet.targSys() == sys_KS700) sqlLine(m, 121, AString("\t\v.COPY WPXSHSQI") + taskSet.strRepl + ".");
  else sqlLine(m, 127, AString("\t\v.COPY UQKSHSQI") + taskSet.strRepl + ".");
}

void Task_GenAppl::genSqlErrorRoutine() {
  const Tvl_Appl* a = appl;
  // An SQLEXEC process qualifies only with a clause, as for the request
  // blocks: a program that performs the routine also declares the SQLCA it names.
  if (!anyProcess([a](const Tvl_Process* p) {
        return (p->procOption == kSqlExecOption && hasClause(p)) || hasSqlRowRecord(p) || (a && a->callsQYWCONCT);
      }))
    return;
  Module& m = modYRBSQERR;
  gen.CommentSeparator(m, 80);
  gen.Comment(m, 82, 420).endLine();
  gen.CommentSeparator(m, 83);
  sqlLine(m, 85, "\t\a.QYWSQL-ERROR-ROUTINE SECTION.");
  cobol::blankLine(m, 86);
  sqlLine(m, 87, "\t\v.SET QYWRTS-SQL-USED TO TRUE");
  // A CLOSE does not overwrite QYWSQLCA, so the result saved from the statement before it
  // survives.
  sqlLine(m, 88, "\t\v.IF QYWRTS-SQL-COMMAND NOT = \"CLOSE\"");
  sqlLine(m, 89, "\t\r.MOVE SQLCA TO QYWSQLCA");
  sqlLine(m, 90, "\t\v.END-IF");
  const bool sqlErr = (taskSet.qywTrace & qywTrace_SQLERR) != 0, sqlIo = (taskSet.qywTrace & qywTrace_SQLIO) != 0;
  // This target performs trace paragraphs inside the program, where the others call QYWSQLTR. The
  // I/O case comes first because it also covers error tracing, so with both flags set nothing is
  // lost.
  if (taskSet.targSys() == sys_QL5TOVA && sqlIo) {
    sqlLine(m, 100, "\t\v.IF QYWRTS-SQLIOTRACE-ON");
    sqlLine(m, 101, "\t\r.PERFORM SQLTRACE-SQLIO");
    sqlLine(m, 102, "\t\v.ELSE IF QYWRTS-SQLERRTRACE-ON AND SQLCODE NOT = 0");
    sqlLine(m, 103, "\t\r.PERFORM SQLTRACE-SQLERR");
    // ELSE IF nests a second IF in COBOL, so each of the two needs its own END-IF.
    sqlLine(m, 104, "\t\f.END-IF");
    sqlLine(m, 105, "\t\v.END-IF");
  } else if (taskSet.targSys() == sys_QL5TOVA && sqlErr) {
    sqlLine(m, 111, "\t\v.IF QYWRTS-SQLERRTRACE-ON AND SQLCODE NOT = 0");
    sqlLine(m, 112, "\t\r.PERFORM SQLTRACE-SQLERR");
    sqlLine(m, 113, "\t\v.END-IF");
  } else if (sqlErr || sqlIo) {
    // One flag is enough to generate both tests; the run-time switches decide which trace is
    // taken.
    sqlLine(m, 120, "\t\v.IF QYWRTS-SQLIOTRACE-ON");
    sqlLine(m, 121, "\t\r.CALL \"QYWSQLTR\" USING QYWRTS-CONTROL-BLOCK");
    // BY CONTENT stays in force for the operands after it, so the SQLCA is also passed as a copy
    // and the trace call cannot alter the codes tested below.
    sqlLine(m, 122, "\t#.BY CONTENT \"SQLI\"");
    sqlLine(m, 123, "\t#.SQLCA");
    sqlLine(m, 124, "\t\v.ELSE IF QYWRTS-SQLERRTRACE-ON AND SQLCODE NOT = 0");
    sqlLine(m, 125, "\t\r.CALL \"QYWSQLTR\" USING QYWRTS-CONTROL-BLOCK");
    sqlLine(m, 126, "\t#.BY CONTENT \"SQLE\"");
    sqlLine(m, 127, "\t#.SQLCA");
    sqlLine(m, 128, "\t\f.END-IF");
    sqlLine(m, 129, "\t\v.END-IF");
  }
  // Any nonzero code takes the ELSE branch, positive ones such as 100 for no row found included,
  // so the service routine sees warnings as well as errors.
  sqlLine(m, 135, "\t\v.IF SQLCODE = 0");
  sqlLine(m, 136, "\t\r.MOVE 0 TO QYWRTS-SQLERR-STATUS");
  sqlLine(m, 137, "\t\v.ELSE");
  sqlLine(m, 138, "\t\r.MOVE QYWRTS-SQLERR TO QYWRTS-SQLERR-SVCS-NUM");
  sqlLine(m, 139, AString("\t\r.CALL \"") + taskSet.uqkSVC + "\" USING QYWRTS-CONTROL-BLOCK");
  sqlLine(m, 140, "\t#.QYWRTS-SQLERR-REQUEST-BLOCK");
  sqlLine(m, 141, "\t#.SQLCA");
  // The jump out of the performed section needs both conditions; otherwise control falls through
  // to the exit paragraph and back to the statement's code.
  sqlLine(m, 142, "\t\r.IF QYWRTS-TERMINATE AND QYWCTL-NOT-IN-QYWTERMINATE");
  sqlLine(m, 143, "\t\x0f.GO TO QYWTERMINATE");
  sqlLine(m, 144, "\t\r.END-IF");
  // The first period since the section header: everything above is one sentence, and a period
  // added inside an IF would end that IF early.
  sqlLine(m, 145, "\t\v.END-IF.");
  cobol::blankLine(m, 146);
  sqlLine(m, 147, "\t\a.QYWSQL-ERROR-ROUTINE-X.");
  sqlLine(m, 148, "\t\v.EXIT.");
  cobol::blankLine(m, 149);
}
