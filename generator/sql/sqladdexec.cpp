// The I/O routine bodies of an ADD on an SQL row record and of an SQLEXEC
// process: static SQL, or a statement prepared (or executed immediately) at
// run time, then the status and error text the SQL error routine expects.
#include "appl.h"
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "sqlwriters.h"

// Writes the COBOL for two process options, choosing between static and run-time SQL from the
// process's flags. Both methods follow one path: moves that prepare the operands, the EXEC SQL
// block inside the rebind loop, then the shared status lines and the closing error label. They
// rely on the clauses and standins that the SQL analysis has already stored in the process, and
// write through the shared generator gen, so each indent pushed must be popped.
ModuleSlot modYRBSQADD("YRBSQADD", "A2");
ModuleSlot modYRBSQEXE("YRBSQEXE", "A3");

namespace {
// A clause can exist yet hold no pieces, as when its text is only comments; that counts as absent
// too.
bool hasPieces(const GenSqlClause* c) { return c && !c->pieces.empty(); }
}  // namespace

void Tvl_Process::genSqlAddOption(const Tvl_Appl& appl) const {
  Module& m = modYRBSQADD;
  const AString p = genName();
  // Labels use the process name, but the status field belongs to the record; a process without one
  // uses its own name for both.
  const AString r = objectRecord ? objectRecord->genName() : p;
  // A table named by a host variable is known only at run time, so the INSERT must be prepared
  // first.
  if (hasHostVarTableName) {
    genSqlPrepareSequence(*this, appl,
                          {m, 94, r, AString("QYWADD-") + p + "-ERR", true, sqlClause_VALUES, "\t\x0f.QYWTPL-",
                           "\t\r.MOVE QYWTPL-"});
    genSqlStandinMoves(*this, sqlClause_VALUES);
    genSqlLengthRequests(*this, sqlClause_VALUES);
    genSqlRebindLoopStart(appl);
    sqlLine(m, 200, "\t\v.EXEC SQL");
    sqlLine(m, 201, AString("\t\r.EXECUTE ") + SqlStatementName(appl));
    gen.pushAbsoluteIndent(16);
    genSqlUsingClause(*this, sqlClause_VALUES);
    gen.popIndent();
    sqlLine(m, 209, "\t\v.END-EXEC");
  } else {
    genSqlStandinMoves(*this, sqlClause_VALUES);
    genSqlLengthRequests(*this, sqlClause_VALUES);
    genSqlRebindLoopStart(appl);
    sqlLine(m, 224, "\t\v.EXEC SQL");
    sqlLine(m, 225, "\t\r.INSERT INTO");
    gen.pushAbsoluteIndent(16);
    genSqlStaticClause(sqlClause_INSERTINTO);
    gen.popIndent();
    // Only the keyword is written here: a VALUES list built from the record carries its own
    // parentheses.
    sqlLine(m, 233, "\t\r.VALUES");
    gen.pushAbsoluteIndent(16);
    genSqlStaticClause(sqlClause_VALUES);
    gen.popIndent();
    sqlLine(m, 241, "\t\v.END-EXEC");
  }
  // Closes the loop that either branch opened.
  genSqlRebindLoopEnd(appl);
  sqlLine(m, 249, "\t\v.MOVE \"INSERT\" TO QYWRTS-SQL-COMMAND");
  sqlLine(m, 250, "\t\v.PERFORM QYWSQL-ERROR-ROUTINE");
  sqlLine(m, 251, AString("\t\v.MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-") + r + "-RC");
  sqlLine(m, 252, "\t\v.CONTINUE.");
  // For process P1 this gives QYWADD-P1-ERR, the name handed to the prepare sequence above; the
  // two spellings must stay equal.
  sqlLine(m, 253, AString("\t\a.QYWADD-") + p + "-ERR.");
}

void Tvl_Process::genSqlExecuteOption(const Tvl_Appl& appl) const {
  Module& m = modYRBSQEXE;
  const AString p = genName();
  const AString r = objectRecord ? objectRecord->genName() : p;
  genSqlLikeMoves(*this);
  // buildDynSql wins when both flags are set: the statement then runs by EXECUTE IMMEDIATE, not
  // PREPARE.
  if (hasHostVarTableName && !buildDynSql) {
    genSqlPrepareSequence(*this, appl,
                          {m, 100, r, AString("QYWSQL-") + p + "-ERR", false, sqlClause_SQLEXEC, "\t\x11.QYWTPL-",
                           "\t\f.MOVE QYWTPL-"});
    genSqlLengthRequests(*this, sqlClause_SQLEXEC);
    genSqlStandinMoves(*this, sqlClause_SQLEXEC);
    genSqlRebindLoopStart(appl);
    sqlLine(m, 201, "\t\v.EXEC SQL");
    sqlLine(m, 202, AString("\t\r.EXECUTE ") + SqlStatementName(appl));
    gen.pushAbsoluteIndent(14);
    genSqlUsingClause(*this, sqlClause_SQLEXEC);
    gen.popIndent();
    sqlLine(m, 210, "\t\v.END-EXEC");
    genSqlRebindLoopEnd(appl);
  } else if (buildDynSql) {
    genSqlTemplateMoves(*this, sqlClause_SQLEXEC);
    genSqlRebindLoopStart(appl);
    if (isDeclareSectionTarget()) {
      sqlLine(m, 233, AString("\t\v.MOVE QYWTPL-") + p + "-R");
      sqlLine(m, 234, AString("\t\r.TO QYWTPL-") + p);
    }
    sqlLine(m, 239, "\t\v.EXEC SQL");
    // EXECUTE IMMEDIATE takes no USING list, so the text must be complete by now.
    sqlLine(m, 240, AString("\t\r.EXECUTE IMMEDIATE :QYWTPL-") + p);
    sqlLine(m, 241, "\t\v.END-EXEC");
    genSqlRebindLoopEnd(appl);
  } else {
    genSqlLengthRequests(*this, sqlClause_SQLEXEC);
    genSqlStandinMoves(*this, sqlClause_SQLEXEC);
    // With no statement text, the EXEC SQL block and its loop are left out, since an empty block
    // would not compile; the status lines below are still written.
    if (hasPieces(sqlStatement ? sqlStatement->findClause(sqlClause_SQLEXEC) : nullptr)) {
      genSqlRebindLoopStart(appl);
      sqlLine(m, 260, "\t\v.EXEC SQL");
      gen.pushAbsoluteIndent(14);
      genSqlStaticClause(sqlClause_SQLEXEC);
      gen.popIndent();
      sqlLine(m, 268, "\t\v.END-EXEC");
      genSqlRebindLoopEnd(appl);
    }
  }
  sqlLine(m, 278, "\t\v.MOVE \"SQLEXEC\" TO QYWRTS-SQL-COMMAND");
  sqlLine(m, 279, "\t\v.PERFORM QYWSQL-ERROR-ROUTINE");
  // The final period ends the COBOL sentence before the label; ADD ends its own with CONTINUE.
  sqlLine(m, 280, AString("\t\v.MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-") + r + "-RC.");
  sqlLine(m, 281, AString("\t\a.QYWSQL-") + p + "-ERR.");
}
