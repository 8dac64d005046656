// The cursor state of a program: the cursor blocks that record which cursor of
// each SQL row record is open and how it was opened, the section that closes
// a record's open cursor, the section that marks every prepared statement for
// a new PREPARE, and on target 5 the bind section with the loop that retries
// a statement once after an automatic rebind.
#include "appl.h"
#include "codegen.h"
#include "modelstate.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "sqlwriters.h"
#include "taskset.h"

// Writes the COBOL that records, closes and re-prepares the SQL cursors of a generated program.
// genSqlCursorBlocks declares the storage that the other sections read and set: a record's id
// field names its open cursor, and 0 means closed. The close sections test that id, and the rebind
// loop functions wrap each CLOSE; they write only on target sys_QL5TOVA and perform the section
// that genSqlBindSection emits. Data names are spelled out in each function, so a renamed field
// must change in all of them.
ModuleSlot modYRBSQCUR("YRBSQCUR", "A1");
ModuleSlot modYRBSQCLO("YRBSQCLO", "C0");
ModuleSlot modYRBSQPRP("YRBSQPRP", "A0");
ModuleSlot modYRBSQBND("YRBSQBND", "E0");

namespace {

constexpr uint8_t typeSqlRow = 6;

void tabbed(Module& m, unsigned long site, const AString& head, const AString& tail) {
  gen.Code(m, site) << head << tabPIC << tail;
  gen.endLine();
}

// Records without cursors are skipped, so no empty block or section is written for them. The
// cursor blocks pass false and take in every record type; the close sections pass true and keep to
// type 6.
template <class F>
void forEachRecordWithCursors(bool sqlRowsOnly, F f) {
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode()) {
    const Tvl_Record& r = *n->element;
    if (!r.cursors.count || (sqlRowsOnly && r.recordType != typeSqlRow)) continue;
    f(r);
  }
}

void genSqlCloseCursorSection(const Tvl_Record& r, const Tvl_Appl& appl) {
  Module& m = modYRBSQCLO;
  const AString R = r.genName();
  gen.CommentSeparator(m, 91);
  gen.Comment(m, 93, 402) << r.tvlName(), gen.endLine();
  gen.CommentSeparator(m, 94);
  sqlLine(m, 98, AString("\t\a.QYWCLOSCU-") + R + " SECTION.");
  // The type is blanked before the test below, so it is cleared even when the section leaves
  // early.
  sqlLine(m, 99, AString("\t\v.MOVE SPACES TO QYWCRS-") + R + "-TYP");
  sqlLine(m, 100, AString("\t\v.IF QYWCRS-") + R + "-CLOS");
  sqlLine(m, 101, AString("\t\r.GO TO QYWCLOSCU-") + R + "-X");
  sqlLine(m, 102, "\t\v.END-IF");
  for (auto* n = seqFirst<SqlCursor*>(r.cursors); n; n = n->nextNode()) {
    const SqlCursor& c = *n->element;
    // Ids start at 1 in each record, so two cursors yield tests for 1 and 2, and no more than one
    // branch matches at run time.
    sqlLine(m, 112, AString("\t\v.IF QYWCRS-") + R + "-ID = " + AString(static_cast<long>(c.id)));
    genSqlRebindLoopStart(appl);
    sqlLine(m, 118, "\t\r.EXEC SQL");
    sqlLine(m, 119, AString("\t\x0f.CLOSE ") + c.Name(&appl));
    sqlLine(m, 120, "\t\r.END-EXEC");
    genSqlRebindLoopEnd(appl);
    sqlLine(m, 126, "\t\v.END-IF");
  }
  // Setting this condition stores 0 in the id, whatever SQLCODE the CLOSE gave, so a further call
  // before the next open goes straight to the exit.
  sqlLine(m, 131, AString("\t\v.SET QYWCRS-") + R + "-CLOS TO TRUE");
  sqlLine(m, 132, "\t\v.MOVE \"CLOSE\" TO QYWRTS-SQL-COMMAND");
  sqlLine(m, 133, "\t\v.PERFORM QYWSQL-ERROR-ROUTINE");
  // The SQLCA is kept when the program asked for the close itself, or when the close failed while
  // QYWSQCOD is 0. If QYWSQCOD is already nonzero, a close done for another option leaves QYWSQLCA
  // as it was.
  sqlLine(m, 134, "\t\v.IF QYWRTS-PRC-OPT = \"CLOSE\"");
  sqlLine(m, 135, "\t\r.OR (SQLCODE NOT = 0 AND QYWSQCOD = 0)");
  sqlLine(m, 136, "\t\r.MOVE SQLCA TO QYWSQLCA");
  sqlLine(m, 137, AString("\t\r.MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-") + R + "-RC");
  sqlLine(m, 138, "\t\v.END-IF.");
  sqlLine(m, 139, AString("\t\b.QYWCLOSCU-") + R + "-X.");
  sqlLine(m, 140, "\t\v.EXIT.");
}

}  // namespace

void Task_GenAppl::genSqlCursorBlocks() {
  const Tvl_Appl& a = *appl;
  if (!a.hasSQLCursors && !a.requiresSQLPREPARE) return;
  Module& m = modYRBSQCUR;
  const AString usage = taskSet.strComp;
  gen.CommentSeparator(m, 80);
  gen.Comment(m, 82, 406).endLine();
  gen.CommentSeparator(m, 83);
  sqlLine(m, 85, "\t\a.01  QYWCRS-CURSOR-BLOCKS.");
  sqlLine(m, 86, "\t\v.02  QYWCRS-ID\t\x0f.PIC X(8).");
  sqlLine(m, 87, AString("\t\v.02  QYWCRS-CNT\t\x0e.PIC S9(4) ") + usage + ".");
  if (a.requiresSQLPREPARE) {
    gen.CommentSeparator(m, 92);
    gen.Comment(m, 94, 407).endLine();
    gen.CommentSeparator(m, 95);
    sqlLine(m, 97, "\t\v.02  QYWPRP-PREP-STATUS\t\x06.PIC X(4).");
    sqlLine(m, 98, "\t\r.88  QYWPRP-PREP-DESTROYED\t\x05.VALUE SPACES.");
    sqlLine(m, 99, "\t\r.88  QYWPRP-PREP-NOT-DESTROYED VALUE \"PREP\".");
    sqlLine(m, 100, "\t\v.02  FILLER\t\x12.PIC X(2).");
  }
  forEachRecordWithCursors(false, [&](const Tvl_Record& r) {
    const AString R = r.genName();
    gen.CommentSeparator(m, 113);
    gen.Comment(m, 115, 408) << R, gen.endLine();
    gen.CommentSeparator(m, 116);
    sqlLine(m, 118, AString("\t\v.02  QYWCRS-") + R + "-CB.");
    tabbed(m, 119, AString("\t\r.05  QYWCRS-") + R + "-TYP\t\x04.", "PIC X(4).");
    unsigned long site = 120;
    for (const char* code : {"SETI", "SETU", "SIWH", "SUWH", "UPDT", "INQU"})
      tabbed(m, site++, AString("\t\x0f.88  QYWCRS-") + R + "-" + code + " ",
             AString("VALUE \"") + code + "\".");
    tabbed(m, 126, AString("\t\r.05  QYWCRS-") + R + "-ID\t\x05.", AString("PIC S9(4) ") + usage + ".");
    tabbed(m, 127, AString("\t\x0f.88  QYWCRS-") + R + "-CLOS ", "VALUE 0.");
  });
}

void Task_GenAppl::genSqlCloseCursors() {
  const Tvl_Appl& a = *appl;
  forEachRecordWithCursors(true, [&](const Tvl_Record& r) { genSqlCloseCursorSection(r, a); });
}

void Task_GenAppl::genSqlResetPrepSwitch() {
  // This is the flag that also declares QYWPRP-PREP-STATUS in the cursor blocks, so the SET below
  // finds its condition name.
  if (!appl->requiresSQLPREPARE) return;
  Module& m = modYRBSQPRP;
  gen.CommentSeparator(m, 68);
  gen.Comment(m, 70, 421).endLine();
  gen.CommentSeparator(m, 71);
  sqlLine(m, 73, "\t\a.QYWPRP-RESET-ALL-PREPARES SECTION.");
  sqlLine(m, 74, "\t\v.MOVE ALL \"Y\" TO QYWPRP-PREP-NEED-SWITCHES");
  sqlLine(m, 75, "\t\v.SET QYWPRP-PREP-NOT-DESTROYED TO TRUE.");
  sqlLine(m, 76, "\t\a.QYWPRP-RESET-ALL-PREPARES-X.");
  sqlLine(m, 77, "\t\v.EXIT.");
}

void Task_GenAppl::genSqlBindSection() {
  Module& m = modYRBSQBND;
  gen.CommentSeparator(m, 84);
  gen.Comment(m, 86, 401).endLine();
  gen.CommentSeparator(m, 87);
  sqlLine(m, 89, "\t\a.QYWQL5-BIND SECTION.");
  sqlLine(m, 90, "\t\v.MOVE QYWRTS-START-PLAN TO QYWRTS-SVCS-NUM");
  sqlLine(m, 91, AString("\t\v.CALL \"") + taskSet.uqkSVC + "\" USING QYWRTS-CONTROL-BLOCK");
  sqlLine(m, 92, "\t\".QYWRTS-REQUEST-BLOCK");
  // A terminate request jumps out here, so control does not return to the retry loop that
  // performed the bind.
  sqlLine(m, 93, "\t\v.IF QYWRTS-TERMINATE");
  sqlLine(m, 94, "\t\r.GO TO QYWTERMINATE");
  sqlLine(m, 95, "\t\v.END-IF.");
  sqlLine(m, 96, "\t\a.QYWQL5-BIND-X.");
  sqlLine(m, 97, "\t\v.EXIT.");
}

// Every call needs a matching genSqlRebindLoopEnd after the SQL statement. Both test the same
// target, so the indent pushed here is popped there and the PERFORM gets its END-PERFORM.
void genSqlRebindLoopStart(const Tvl_Appl&) {
  if (taskSet.targSys() != sys_QL5TOVA) return;
  sqlLine(modYRBSQBND, 124, "\t\v.SET SQLTRY-FIRST TO TRUE");
  sqlLine(modYRBSQBND, 125, "\t\v.PERFORM UNTIL SQLTRY-DONE");
  gen.pushRelativeIndent(2);
}

void genSqlRebindLoopEnd(const Tvl_Appl&) {
  if (taskSet.targSys() != sys_QL5TOVA) return;
  Module& m = modYRBSQBND;
  gen.popIndent();
  // With -805 on the first try and automatic rebind on, the bind section runs, SQLTRY-SECOND is
  // set and the statement is repeated. If -805 comes back, SQLTRY-FIRST no longer holds and the
  // ELSE ends the loop, so a statement runs at most twice.
  sqlLine(m, 152, "\t\r.IF SQLTRY-FIRST AND QYWRTS-AUTO-REBIND AND");
  sqlLine(m, 153, "\t\x10.(SQLCODE = -805 OR SQLCODE = -818 OR SQLCODE = -204)");
  sqlLine(m, 154, "\t\x0f.PERFORM QYWQL5-BIND");
  sqlLine(m, 155, "\t\x0f.SET SQLTRY-SECOND TO TRUE");
  sqlLine(m, 156, "\t\r.ELSE");
  sqlLine(m, 157, "\t\x0f.SET SQLTRY-DONE TO TRUE");
  sqlLine(m, 158, "\t\r.END-IF");
  sqlLine(m, 159, "\t\v.END-PERFORM");
}
