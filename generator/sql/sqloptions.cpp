// The I/O routine bodies of the cursor options of an SQL row record: INQUIRY
// reads one row (through its own cursor, or with one SELECT INTO), SETINQ and
// SETUPD open a cursor for later SCANs, SCAN fetches through whichever SET
// cursor is open, UPDATE reads a row for update and leaves its cursor open,
// and REPLACE and DELETE change the current row of the open update cursor.
// Every option records its outcome in the record's status and falls through
// into its error exit paragraph.
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "sqlwriters.h"
#include "taskset.h"

// Turns one process option at a time into the COBOL body of its I/O routine. The options that open
// a cursor share one path: closeFirst, cursorPrepare, openCursor and, for INQUIRY and UPDATE,
// fetchOwnCursor with the indicator tests. At run time the text from openCursor leaves the cursor
// number and a type code in the record's QYWCRS- fields, and the bodies of SCAN, REPLACE and
// DELETE test those fields to pick their alternative. These bodies are generated from the record's
// cursor list, so the cursors must be on that list beforehand.
ModuleSlot modYRBSQINQ("YRBSQINQ", "A3");
ModuleSlot modYRBSQSCN("YRBSQSCN", "E0");
ModuleSlot modYRBSQSET("YRBSQSET", "A3");
ModuleSlot modYRBSQUPD("YRBSQUPD", "A4");
ModuleSlot modYRBSQREP("YRBSQREP", "C2");
ModuleSlot modYRBSQDEL("YRBSQDEL", "C1");

namespace {

constexpr uint8_t optSetInq = 11, optSetUpd = 12, optUpdate = 14;

AString num(long n) { return AString(n); }
// Falls back from the object record to the cursor's record and last to the process's own name, so
// the status and cursor field names can be spelled even without a record. recordOf takes the same
// first two steps but ends in null.
AString recordName(const Tvl_Process& p) {
  if (p.objectRecord) return p.objectRecord->genName();
  return p.sqlCursor && p.sqlCursor->record ? p.sqlCursor->record->genName() : p.genName();
}
const Tvl_Record* recordOf(const Tvl_Process& p) {
  return p.objectRecord ? p.objectRecord : p.sqlCursor ? p.sqlCursor->record : nullptr;
}
template <class F>
void forEachCursor(const Tvl_Process& p, F f) {
  if (const Tvl_Record* r = recordOf(p))
    for (auto* n = seqFirst<SqlCursor*>(r->cursors); n; n = n->nextNode()) f(*n->element);
}
// Zero for a cursor without a statement matches none of the option constants, so a cursor accepted
// by isSetCursor or isUpdateCursor has a statement that callers may dereference.
uint8_t declaringOption(const SqlCursor& c) { return c.statement ? c.statement->procOption : 0; }
bool isSetCursor(const SqlCursor& c) { return declaringOption(c) == optSetInq || declaringOption(c) == optSetUpd; }
// A SETUPD cursor passes both tests: SCAN can fetch through it and REPLACE or DELETE can change
// its row. A SETINQ cursor passes the first alone, an UPDATE cursor the second alone.
bool isUpdateCursor(const SqlCursor& c) { return declaringOption(c) == optSetUpd || declaringOption(c) == optUpdate; }

// A static clause text at an absolute column.
void staticClause(const Tvl_Process& p, Enum_SqlClauseType type, unsigned long column) {
  gen.pushAbsoluteIndent(column);
  p.genSqlStaticClause(type);
  gen.popIndent();
}

// The close-if-open group ahead of opening a cursor of the record.
void closeFirst(Module& m, unsigned long site, const AString& R, const AString& error) {
  // The record has one cursor block for all its cursors, so a cursor still open must be closed
  // before another one's number overwrites it. A hard error from the close goes to the error
  // paragraph and the new cursor is not opened. The six lines take the sites from site to site +
  // 5, for example 94 to 99.
  sqlLine(m, site, AString("\t\v.IF NOT QYWCRS-") + R + "-CLOS");
  sqlLine(m, site + 1, AString("\t\r.PERFORM QYWCLOSCU-") + R);
  sqlLine(m, site + 2, AString("\t\r.IF QYWSTA-") + R + "-HRD");
  sqlLine(m, site + 3, AString("\t\x0f.GO TO ") + error);
  sqlLine(m, site + 4, "\t\r.END-IF");
  sqlLine(m, site + 5, "\t\v.END-IF");
}

// How an option spells the test of its table-name operands against the names
// in its template.
struct TableNameTest {
  bool oneLine;    // "IF H NOT = QYWTPL-P-Vn" on one line
  bool cobolName;  // H is the data name holding the value, else the operand
  const char* continuation = "\t\x0f.QYWTPL-";
};
void tableNameTests(const Tvl_Process& p, Module& m, unsigned long site, const TableNameTest& how) {
  if (!p.sqlStatement) return;
  const AString P = p.genName();
  // For names H1 and H2 numbered 1 and 2 in process P the text is IF H1 NOT = QYWTPL-P-V1 OR H2
  // NOT = QYWTPL-P-V2. Without a table name no IF is written, yet the callers write its END-IF, so
  // they call this where hasHostVarTableName holds.
  bool first = true;
  for (const GenSqlClause* c : p.sqlStatement->clauses)
    for (const SqlHostVar* h : c->hostVars) {
      if (!h->isTableName) continue;
      const AString H = how.cobolName ? h->cobolName() : h->moveName();
      const AString slot = AString("QYWTPL-") + P + "-V" + num(h->number);
      const AString head = AString(first ? "\t\v.IF " : "\t\r.OR ") + H + " NOT =";
      if (how.oneLine) {
        sqlLine(m, site + (first ? 0 : 2), head + " " + slot);
      } else {
        sqlLine(m, site + (first ? 0 : 2), head);
        sqlLine(m, site + (first ? 1 : 3), AString(first ? "\t\r." : how.continuation) + slot);
      }
      first = false;
    }
}

void templateMoves(const Tvl_Process& p, std::initializer_list<Enum_SqlClauseType> types) {
  for (Enum_SqlClauseType t : types) genSqlTemplateMoves(p, t);
}

// The PREPARE of a cursor statement and its status test.
void prepareStatement(const Tvl_Process& p, const Tvl_Appl& appl, Module& m, unsigned long site, const AString& R,
                      const AString& error) {
  const AString P = p.genName();
  genSqlRebindLoopStart(appl);
  if (isDeclareSectionTarget()) sqlLine(m, site, AString("\t\v.MOVE QYWTPL-") + P + "-R TO QYWTPL-" + P);
  sqlLine(m, site + 5, "\t\v.EXEC SQL");
  sqlLine(m, site + 6, AString("\t\r.PREPARE ") + p.SqlStatementName(appl));
  sqlLine(m, site + 7, AString("\t\r.FROM :QYWTPL-") + P);
  sqlLine(m, site + 8, "\t\v.END-EXEC");
  genSqlRebindLoopEnd(appl);
  sqlLine(m, site + 14, "\t\v.MOVE \"PREPARE\" TO QYWRTS-SQL-COMMAND");
  sqlLine(m, site + 15, "\t\v.PERFORM QYWSQL-ERROR-ROUTINE");
  sqlLine(m, site + 16, AString("\t\v.MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-") + R + "-RC");
  sqlLine(m, site + 17, AString("\t\v.IF QYWSTA-") + R + "-HRD");
  sqlLine(m, site + 18, AString("\t\r.GO TO ") + error);
  sqlLine(m, site + 19, "\t\v.END-IF");
}

// The prepare sequence of a cursor option (INQUIRY, SETINQ, SETUPD, UPDATE):
// with a statement built at every run the template is filled and prepared
// every time; with table names only it is prepared again when the prepared
// statements were destroyed or a table name changed.
struct CursorPrepare {
  Module& m;
  unsigned long site;  // of the first line; the others follow at fixed offsets
  // The clause that ends the template: ORDER BY for INQUIRY and SETINQ, FOR UPDATE for SETUPD and
  // UPDATE.
  Enum_SqlClauseType last;
  const char* resetMark;
  TableNameTest test;
};
void cursorPrepare(const Tvl_Process& p, const Tvl_Appl& appl, const AString& R, const AString& error,
                   const CursorPrepare& how) {
  // A static statement has neither flag and needs no PREPARE.
  if (!p.buildDynSql && !p.hasHostVarTableName) return;
  Module& m = how.m;
  const AString P = p.genName();
  const unsigned long s = how.site;
  // This flag wins over the table names: with the text new at every run there is nothing to
  // compare, so no switch is tested. From site 109 the PREPARE lines start at 195.
  if (p.buildDynSql) {
    templateMoves(p, {sqlClause_SELECT, sqlClause_FROM, sqlClause_WHERE, how.last});
    prepareStatement(p, appl, m, s + 86, R, error);
    return;
  }
  sqlLine(m, s, "\t\v.IF QYWPRP-PREP-DESTROYED");
  sqlLine(m, s + 1, AString(how.resetMark) + "PERFORM QYWPRP-RESET-ALL-PREPARES");
  sqlLine(m, s + 2, "\t\v.END-IF");
  // Writes the opening IF that the END-IF below closes; it exists because the two checks above
  // leave hasHostVarTableName true. A changed name sets NEED and refills the template.
  tableNameTests(p, m, s + 25, how.test);
  sqlLine(m, s + 41, AString("\t\r.SET QYWPRP-") + P + "-NEED TO TRUE");
  gen.pushRelativeIndent(2);
  templateMoves(p, {sqlClause_SELECT, sqlClause_FROM, sqlClause_WHERE, how.last});
  gen.popIndent();
  sqlLine(m, s + 57, "\t\v.END-IF");
  sqlLine(m, s + 58, AString("\t\v.IF QYWPRP-") + P + "-NEED");
  gen.pushRelativeIndent(2);
  prepareStatement(p, appl, m, s + 86, R, error);
  gen.popIndent();
  // Set after the status test has passed: a failed PREPARE jumps to the error paragraph with NEED
  // still on, so the next run prepares again.
  sqlLine(m, s + 113, AString("\t\r.SET QYWPRP-") + P + "-SKIP TO TRUE");
  sqlLine(m, s + 114, "\t\v.END-IF");
}

// Opens the process's own cursor and records it in the cursor block.
struct CursorOpen {
  Module& m;
  unsigned long site;
  unsigned long usingColumn;
  bool statusOnOneLine;
  // Four-character code for the cursor block; later bodies test it through conditions such as
  // -SETI, -SIWH and -UPDT.
  const char* type;
  // True where the error paragraph's label follows at once and the sentence has to end; false
  // where a FETCH follows.
  bool typeEndsSentence;
};
void openCursor(const Tvl_Process& p, const Tvl_Appl& appl, const AString& R, const AString& error,
                const CursorOpen& how) {
  Module& m = how.m;
  const unsigned long s = how.site;
  // Standins are filled before their lengths are requested, and both before OPEN, when the host
  // variables are read. A statement built at every run skips these steps.
  if (!p.buildDynSql) {
    genSqlStandinMoves(p, sqlClause_SELECT);
    genSqlLengthRequests(p, sqlClause_SELECT);
    genSqlStandinMoves(p, sqlClause_WHERE);
    genSqlLengthRequests(p, sqlClause_WHERE);
  }
  genSqlRebindLoopStart(appl);
  sqlLine(m, s, "\t\v.EXEC SQL");
  sqlLine(m, s + 1, AString("\t\r.OPEN ") + p.sqlCursor->Name(&appl));
  // A prepared statement with table names gets its WHERE operands through USING. A static cursor
  // names them in its declaration, so it takes no USING list.
  if (!p.buildDynSql && p.hasHostVarTableName) {
    gen.pushAbsoluteIndent(how.usingColumn);
    genSqlUsingClause(p, sqlClause_WHERE);
    gen.popIndent();
  }
  sqlLine(m, s + 12, "\t\v.END-EXEC");
  genSqlRebindLoopEnd(appl);
  sqlLine(m, s + 18, "\t\v.MOVE \"OPEN\" TO QYWRTS-SQL-COMMAND");
  sqlLine(m, s + 19, "\t\v.PERFORM QYWSQL-ERROR-ROUTINE");
  sqlLine(m, s + 20, AString("\t\v.MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-") + R + "-RC");
  if (how.statusOnOneLine) {
    sqlLine(m, s + 21, AString("\t\v.IF QYWSTA-") + R + "-HRD OR QYWSTA-" + R + "-NRF");
  } else {
    sqlLine(m, s + 21, AString("\t\v.IF QYWSTA-") + R + "-HRD");
    sqlLine(m, s + 22, AString("\t\r.OR QYWSTA-") + R + "-NRF");
  }
  sqlLine(m, s + 23, AString("\t\r.GO TO ") + error);
  sqlLine(m, s + 24, "\t\v.END-IF");
  // Reached when the OPEN succeeded, so the number and type describe a cursor that is open. SCAN,
  // REPLACE and DELETE compare this number.
  sqlLine(m, s + 25, AString("\t\v.MOVE ") + num(p.sqlCursor->id) + " TO QYWCRS-" + R + "-ID");
  sqlLine(m, s + 26, AString("\t\v.MOVE \"") + how.type + "\" TO QYWCRS-" + R + "-TYP" + (how.typeEndsSentence ? "." : ""));
}

// Fetches the first row of the process's own cursor into its INTO list.
void fetchOwnCursor(const Tvl_Process& p, const Tvl_Appl& appl, Module& m, unsigned long site) {
  // Stops at the FETCH and leaves the status test to the caller, because INQUIRY closes the cursor
  // on every outcome and UPDATE on failure alone.
  genSqlRebindLoopStart(appl);
  sqlLine(m, site, "\t\v.EXEC SQL");
  sqlLine(m, site + 1, AString("\t\r.FETCH ") + p.sqlCursor->Name(&appl));
  sqlLine(m, site + 2, "\t\r.INTO");
  staticClause(p, sqlClause_INTO, 16);
  sqlLine(m, site + 10, "\t\v.END-EXEC");
  genSqlRebindLoopEnd(appl);
}

// Runtime error 0086, an operation that needs an open cursor of a kind the
// record has not open, and the end of the program.
struct Error0086 {
  const char* callMark;     // the CALL line
  const char* argMark;      // the further arguments of the error-service call
  const char* contentMark;  // the BY CONTENT line
  const char* content;      // the BY CONTENT text
  const char* requestMark;  // the request block of the services call
};
void error0086(Module& m, unsigned long site, const Error0086& how, const char* moveMark) {
  sqlLine(m, site, AString(moveMark) + "MOVE 0086 TO QYWRTS-ERROR-NUM");
  if (taskSet.targSys() == sys_KS700) {
    sqlLine(m, site + 5, AString(how.callMark) + "CALL \"" + taskSet.uqkERR + "\" USING");
    sqlLine(m, site + 6, AString(how.argMark) + "QYWRTS-CONTROL-BLOCK");
    sqlLine(m, site + 7, AString(how.contentMark) + how.content);
    sqlLine(m, site + 8, AString(how.argMark) + "QYWRTS-PRC-OBJ");
    sqlLine(m, site + 9, AString(how.argMark) + "LENGTH OF QYWRTS-PRC-OBJ");
  } else {
    sqlLine(m, site + 15, AString(how.callMark) + "CALL \"" + taskSet.uqkSVC + "\" USING QYWRTS-CONTROL-BLOCK");
    sqlLine(m, site + 16, AString(how.requestMark) + "QYWRTS-ERROR-REQUEST-BLOCK");
  }
  sqlLine(m, site + 20, AString(moveMark) + "GO TO QYWTERMINATE");
}

}  // namespace

void genSqlCursorLabel() {
  // The period after CONTINUE ends the sentence before it so that a paragraph name may follow. The
  // number is raised before use and shared through SqlCursor, so no two labels written here get
  // the same name.
  gen.pushAbsoluteIndent(8);
  sqlLine(modYRBSQSCN, 235, "    CONTINUE.");
  sqlLine(modYRBSQSCN, 237, AString("QYWLAB-SQLCURSOR-") + num(++SqlCursor::labelNumber) + ".");
  gen.popIndent();
}

// With a cursor the body opens, fetches once and closes; without one it is a single SELECT INTO.
// Both routes send a hard error or a missing row to the error paragraph, so the indicator tests
// that follow are reached with a row in hand.
void Tvl_Process::genSqlInquireOption(Tvl_Appl& appl) {
  Module& m = modYRBSQINQ;
  const AString P = genName(), R = recordName(*this);
  const AString error = AString("QYWINQ-") + P + "-ERR";
  genSqlLikeMoves(*this);
  if (sqlCursor) {
    // A prepared INQUIRY always has a cursor: the statement it prepares is
    // the one its cursor is declared for.
    closeFirst(m, 94, R, error);
    cursorPrepare(*this, appl, R, error, {m, 109, sqlClause_ORDERBY, "\t\r.", {false, false}});
    openCursor(*this, appl, R, error, {m, 241, 16, false, "INQU", false});
    fetchOwnCursor(*this, appl, m, 273);
    sqlLine(m, 289, "\t\v.MOVE \"FETCH\" TO QYWRTS-SQL-COMMAND");
    sqlLine(m, 290, "\t\v.PERFORM QYWSQL-ERROR-ROUTINE");
    sqlLine(m, 291, "\t\v.MOVE QYWRTS-SQLERR-STATUS");
    sqlLine(m, 292, AString("\t\r.TO QYWSTA-") + R + "-RC");
    // One row is all INQUIRY reads, so the close comes ahead of the status test and is performed
    // whether or not the fetch found a row.
    sqlLine(m, 293, AString("\t\v.PERFORM QYWCLOSCU-") + R + ".");
    sqlLine(m, 294, AString("\t\v.IF QYWSTA-") + R + "-HRD");
    sqlLine(m, 295, AString("\t\r.OR QYWSTA-") + R + "-NRF");
    sqlLine(m, 296, AString("\t\r.GO TO ") + error);
    sqlLine(m, 297, "\t\v.END-IF.");
  } else {
    genSqlStandinMoves(*this, sqlClause_SELECT);
    genSqlLengthRequests(*this, sqlClause_SELECT);
    genSqlStandinMoves(*this, sqlClause_WHERE);
    genSqlLengthRequests(*this, sqlClause_WHERE);
    genSqlRebindLoopStart(appl);
    sqlLine(m, 312, "\t\v.EXEC SQL");
    sqlLine(m, 313, "\t\r.SELECT");
    staticClause(*this, sqlClause_SELECT, 16);
    sqlLine(m, 321, "\t\r.INTO");
    staticClause(*this, sqlClause_INTO, 16);
    sqlLine(m, 329, "\t\r.FROM");
    staticClause(*this, sqlClause_FROM, 16);
    staticClause(*this, sqlClause_WHERE, 16);
    sqlLine(m, 338, "\t\v.END-EXEC");
    genSqlRebindLoopEnd(appl);
    sqlLine(m, 344, "\t\v.MOVE \"SELECT\" TO QYWRTS-SQL-COMMAND");
    sqlLine(m, 345, "\t\v.PERFORM QYWSQL-ERROR-ROUTINE");
    sqlLine(m, 346, "\t\v.MOVE QYWRTS-SQLERR-STATUS");
    sqlLine(m, 347, AString("\t\r.TO QYWSTA-") + R + "-RC");
    sqlLine(m, 348, AString("\t\v.IF QYWSTA-") + R + "-HRD");
    sqlLine(m, 349, AString("\t\r.OR QYWSTA-") + R + "-NRF");
    sqlLine(m, 350, AString("\t\r.GO TO ") + error);
    sqlLine(m, 351, "\t\v.END-IF");
  }
  genSqlIndicatorTests(*this, sqlClause_INTO);
  // The period ends the sentence so that the error label can open a paragraph; a successful run
  // falls through into it.
  sqlLine(m, 358, "\t\v.CONTINUE.");
  sqlLine(m, 359, AString("\t\a.") + error + ".");
}

// Written as one guard against any cursor that is not a SET cursor of this record, then one IF
// with its own FETCH per SET cursor. The number in the cursor block matches one of them at run
// time.
void Tvl_Process::genSqlScanOption(Tvl_Appl& appl) {
  Module& m = modYRBSQSCN;
  const AString P = genName(), R = recordName(*this);
  std::vector<const SqlCursor*> sets;
  forEachCursor(*this, [&](const SqlCursor& c) {
    if (isSetCursor(c)) sets.push_back(&c);
  });
  for (size_t i = 0; i < sets.size(); ++i)
    sqlLine(m, i ? 120 : 112, AString(i ? "\t\v.AND" : "\t\v.IF") + " QYWCRS-" + R + "-ID NOT = " + num(sets[i]->id));
  if (!sets.empty()) gen.pushRelativeIndent(2);
  error0086(m, 127, {"\t\v.", "\t!.", "\t\x15.", "BY CONTENT  \"C0x02, M0086:1;\"", "\t!."}, "\t\v.");
  if (!sets.empty()) {
    gen.popIndent();
    sqlLine(m, 155, "\t\v.END-IF");
  }
  for (const SqlCursor* c : sets) {
    // The INTO list and the indicator tests come from the process that declared the cursor, as its
    // select list decides what is fetched.
    const Tvl_Process& q = *c->statement;
    if (taskSet.targSys() == sys_QL5TOVA) genSqlCursorLabel();
    sqlLine(m, 173, AString("\t\v.IF QYWCRS-") + R + "-ID = " + num(c->id));
    genSqlRebindLoopStart(appl);
    sqlLine(m, 179, "\t\r.EXEC SQL");
    sqlLine(m, 180, AString("\t\x0f.FETCH ") + c->Name(&appl));
    sqlLine(m, 181, "\t\x0f.INTO");
    staticClause(q, sqlClause_INTO, 18);
    sqlLine(m, 189, "\t\r.END-EXEC");
    genSqlRebindLoopEnd(appl);
    sqlLine(m, 195, "\t\r.MOVE \"FETCH\" TO QYWRTS-SQL-COMMAND");
    sqlLine(m, 196, "\t\r.PERFORM QYWSQL-ERROR-ROUTINE");
    sqlLine(m, 197, AString("\t\r.MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-") + R + "-RC");
    sqlLine(m, 198, AString("\t\r.IF QYWSTA-") + R + "-HRD OR");
    // No row found counts as the end of the scan: the cursor is closed, so a further SCAN has to
    // be preceded by a new SETINQ or SETUPD.
    sqlLine(m, 199, AString("\t\x10.QYWSTA-") + R + "-NRF");
    sqlLine(m, 200, AString("\t\x0f.PERFORM QYWCLOSCU-") + R);
    sqlLine(m, 201, AString("\t\x0f.GO TO QYWSCAN-") + P + "-ERR");
    sqlLine(m, 202, "\t\r.END-IF");
    gen.pushRelativeIndent(2);
    genSqlIndicatorTests(q, sqlClause_INTO);
    gen.popIndent();
    sqlLine(m, 210, "\t\v.END-IF");
  }
  sqlLine(m, 216, "\t\v.CONTINUE.");
  sqlLine(m, 217, AString("\t\a.QYWSCAN-") + P + "-ERR.");
}

void Tvl_Process::genSqlSetOption(Tvl_Appl& appl) {
  genSqlLikeMoves(*this);
  if ((procOption != optSetInq && procOption != optSetUpd) || !sqlCursor) return;
  Module& m = modYRBSQSET;
  const bool upd = procOption == optSetUpd;
  const AString P = genName(), R = recordName(*this);
  const AString error = AString(upd ? "QYWSETU-" : "QYWSETI-") + P + "-ERR";
  // SETUPD takes the same path as SETINQ under sites 189 higher: its close group starts at 283
  // where that of SETINQ starts at 94.
  const unsigned long shift = upd ? 189 : 0;
  closeFirst(m, 94 + shift, R, error);
  cursorPrepare(*this, appl, R, error,
                {m, 109 + shift, upd ? sqlClause_FORUPDATE : sqlClause_ORDERBY, upd ? "\t\r." : "\t\x0e.",
                 {upd, upd}});
  const char* type = upd ? (hasSqlWithHold ? "SUWH" : "SETU") : (hasSqlWithHold ? "SIWH" : "SETI");
  openCursor(*this, appl, R, error, {m, 243 + shift, 14, upd, type, true});
  sqlLine(m, 275 + shift, AString("\t\a.") + error + ".");
}

void Tvl_Process::genSqlUpdateOption(Tvl_Appl& appl) {
  Module& m = modYRBSQUPD;
  const AString P = genName(), R = recordName(*this);
  const AString error = AString("QYWUPD-") + P + "-ERR";
  genSqlLikeMoves(*this);
  if (!sqlCursor) return;
  closeFirst(m, 93, R, error);
  cursorPrepare(*this, appl, R, error, {m, 108, sqlClause_FORUPDATE, "\t\x0e.", {true, true}});
  // Type UPDT marks a cursor held for one row: REPLACE and DELETE close it after the change, while
  // a SET cursor stays open for further SCANs.
  openCursor(*this, appl, R, error, {m, 237, 14, true, "UPDT", false});
  fetchOwnCursor(*this, appl, m, 270);
  sqlLine(m, 286, "\t\v.MOVE \"FETCH\" TO QYWRTS-SQL-COMMAND");
  sqlLine(m, 287, "\t\v.PERFORM QYWSQL-ERROR-ROUTINE");
  sqlLine(m, 288, AString("\t\v.MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-") + R + "-RC");
  sqlLine(m, 289, AString("\t\v.IF QYWSTA-") + R + "-HRD OR QYWSTA-" + R + "-NRF");
  // On failure there is no row to change, so the cursor is closed; on success it stays open, as
  // REPLACE and DELETE need its position.
  sqlLine(m, 290, AString("\t\r.PERFORM QYWCLOSCU-") + R);
  sqlLine(m, 291, AString("\t\r.GO TO ") + error);
  sqlLine(m, 292, "\t\v.END-IF");
  genSqlIndicatorTests(*this, sqlClause_INTO);
  sqlLine(m, 298, "\t\v.CONTINUE.");
  sqlLine(m, 299, AString("\t\b.") + error + ".");
}

namespace {

// REPLACE and DELETE: the current row of the record's open update cursor,
// one alternative per update cursor, picked by the number in the cursor block.
void genSqlPositionedChange(Tvl_Process& p, Tvl_Appl& appl, bool rep) {
  Module& m = rep ? static_cast<Module&>(modYRBSQREP) : static_cast<Module&>(modYRBSQDEL);
  const AString P = p.genName(), R = recordName(p);
  const AString error = AString(rep ? "QYWREPL-" : "QYWDEL-") + P + "-ERR";
  // Number of the cursor of the update process this one is tied to, or 0 when it is tied to none.
  // With 4, REPLACE adds OR ID NOT = 4 to the guard, so another open cursor raises the error.
  const long k = p.updateProcess && p.updateProcess->sqlCursor ? p.updateProcess->sqlCursor->id : 0;
  auto site = [rep](unsigned long replace, unsigned long del) { return rep ? replace : del; };

  if (rep) genSqlLikeMoves(p);
  // A closed cursor or one opened by SETINQ, held or not, has no row that may be changed, so each
  // leads to error 0086.
  sqlLine(m, site(95, 81), AString("\t\v.IF QYWCRS-") + R + "-CLOS");
  sqlLine(m, site(96, 82), AString("\t\r.OR QYWCRS-") + R + "-SETI");
  sqlLine(m, site(97, 83), AString("\t\r.OR QYWCRS-") + R + "-SIWH");
  if (rep && k) sqlLine(m, 105, AString("\t\r.OR QYWCRS-") + R + "-ID NOT = " + num(k));
  if (rep)
    error0086(m, 110, {"\t\r.", "\t\".", "\t\x17.", "BY CONTENT \"C0x02, M0086:1;\"", "\t#."}, "\t\r.");
  else
    error0086(m, 84, {"\t\r.", "\t#.", "\t\x17.", "BY CONTENT  \"C0x02, M0086:1;\"", "\t-."}, "\t\r.");
  sqlLine(m, site(131, 105), "\t\v.END-IF");
  if (rep) {
    // These operands serve whichever alternative is chosen below, so they are made ready once
    // ahead of the choice.
    genSqlStandinMoves(p, sqlClause_SET);
    genSqlLengthRequests(p, sqlClause_SET);
  }

  // The dynamic alternatives: every cursor goes through the prepared
  // statement when table names are spelled into it.
  std::vector<const SqlCursor*> dynamic, statics;
  forEachCursor(p, [&](const SqlCursor& c) {
    if (!isUpdateCursor(c)) return;
    const Tvl_Process& q = *c.statement;
    // DELETE takes every update cursor with a built statement; REPLACE limits itself to that of
    // its update process if it has one.
    if (q.buildDynSql) {
      if (!rep || !p.updateProcess || p.updateProcess == &q) dynamic.push_back(&c);
    } else if (!rep || ((k == 0 || k == c.id) && (!q.updateProcess || q.updateProcess == &p))) {
      // For DELETE every other update cursor qualifies. For REPLACE the number must agree with k
      // unless k is 0, and the declaring process must not be tied to a different process than this
      // one.
      statics.push_back(&c);
    }
  });
  // Only a prepared process has the template and switch the prepare part names.
  if (!p.buildDynSql && !p.hasHostVarTableName) dynamic.clear();
  // Cursors 2 and 7 give one condition, IF ID = 2 OR ID = 7, around a single prepare and execute
  // part.
  for (size_t i = 0; i < dynamic.size(); ++i) {
    const AString id = num(dynamic[i]->id);
    if (i == 0) sqlLine(m, site(159, 129), AString("\t\v.IF QYWCRS-") + R + "-ID = " + id);
    else sqlLine(m, site(165, 139), AString(rep ? "\t\r.OR" : "\t\v.OR") + " QYWCRS-" + R + "-ID = " + id);
    // DELETE indents after the first line and REPLACE after the loop, so each pushes once for a
    // list that is not empty, matching the one pop further down.
    if (i == 0 && !rep) gen.pushRelativeIndent(2);
  }
  if (rep && !dynamic.empty()) gen.pushRelativeIndent(2);
  if (!dynamic.empty() || p.hasHostVarTableName) {
    sqlLine(m, site(179, 149), "\t\v.IF QYWPRP-PREP-DESTROYED");
    sqlLine(m, site(180, 150), "\t\r.PERFORM QYWPRP-RESET-ALL-PREPARES");
    sqlLine(m, site(181, 151), "\t\v.END-IF");
    // The template remembers the cursor it was prepared for. If 7 is open and 2 is remembered,
    // NEED is set and the new number stored, so the statement is prepared again.
    sqlLine(m, site(182, 152), AString("\t\v.IF QYWCRS-") + R + "-ID NOT = QYWTPL-" + P + "-CRS");
    sqlLine(m, site(183, 153), AString("\t\r.SET QYWPRP-") + P + "-NEED TO TRUE");
    sqlLine(m, site(184, 154), AString("\t\r.MOVE QYWCRS-") + R + "-ID TO QYWTPL-" + P + "-CRS");
    sqlLine(m, site(185, 155), "\t\v.END-IF");
    if (p.hasHostVarTableName) {
      tableNameTests(p, m, site(214, 185), {!rep, false});
      sqlLine(m, site(230, 202), AString("\t\r.SET QYWPRP-") + P + "-NEED TO TRUE");
      gen.pushRelativeIndent(2);
      if (rep) templateMoves(p, {sqlClause_UPDATE, sqlClause_SET});
      else templateMoves(p, {sqlClause_DELETEFROM});
      gen.popIndent();
      sqlLine(m, site(239, 210), "\t\v.END-IF");
    }
    sqlLine(m, site(245, 215), AString("\t\v.IF QYWPRP-") + P + "-NEED");
    genSqlRebindLoopStart(appl);
    if (isDeclareSectionTarget()) sqlLine(m, site(259, 229), AString("\t\r.MOVE QYWTPL-") + P + "-R TO QYWTPL-" + P);
    sqlLine(m, site(264, 234), "\t\r.EXEC SQL");
    sqlLine(m, site(265, 235), AString("\t\x0f.PREPARE ") + p.SqlStatementName(appl));
    sqlLine(m, site(266, 236), AString("\t\x0f.FROM :QYWTPL-") + P);
    sqlLine(m, site(267, 237), "\t\r.END-EXEC");
    genSqlRebindLoopEnd(appl);
    sqlLine(m, site(273, 243), "\t\r.MOVE \"PREPARE\" TO QYWRTS-SQL-COMMAND");
    sqlLine(m, site(274, 244), "\t\r.PERFORM QYWSQL-ERROR-ROUTINE");
    sqlLine(m, site(275, 245), AString("\t\r.MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-") + R + "-RC");
    sqlLine(m, site(276, 246), AString("\t\r.IF QYWSTA-") + R + "-HRD");
    sqlLine(m, site(277, 247), AString(rep ? "\t\x0f.GO TO " : "\t\x11.GO TO ") + error);
    sqlLine(m, site(278, 248), "\t\r.END-IF");
    sqlLine(m, site(279, 249), AString("\t\r.SET QYWPRP-") + P + "-SKIP TO TRUE");
    sqlLine(m, site(280, 250), "\t\v.END-IF");
    genSqlRebindLoopStart(appl);
    sqlLine(m, site(286, 256), "\t\v.EXEC SQL");
    sqlLine(m, site(287, 257), AString("\t\r.EXECUTE ") + p.SqlStatementName(appl));
    // REPLACE hands its new column values over through USING; DELETE has none.
    if (rep) {
      gen.pushAbsoluteIndent(16);
      genSqlUsingClause(p, sqlClause_SET);
      gen.popIndent();
    }
    sqlLine(m, site(295, 258), "\t\v.END-EXEC");
    genSqlRebindLoopEnd(appl);
  }
  if (!dynamic.empty()) {
    gen.popIndent();
    sqlLine(m, site(305, 268), "\t\v.END-IF");
  }
  // With table names the prepared statement above covers the change, so the static alternatives
  // are left out.
  if (!p.hasHostVarTableName)
    for (const SqlCursor* c : statics) {
      sqlLine(m, site(326, 289), AString("\t\v.IF QYWCRS-") + R + "-ID = " + num(c->id));
      // A cursor that lists other columns than the SET clause holds sets its
      // own: their operands are made ready here, at that cursor only.
      const GenSqlClause* set = rep && p.sqlStatement ? p.sqlStatement->setClauseFor(c->statement) : nullptr;
      const bool ownSet = set && set != p.sqlStatement->findClause(sqlClause_SET);
      if (ownSet) {
        gen.pushRelativeIndent(2);
        genSqlStandinMoves(p, set);
        genSqlLengthRequests(set);
        gen.popIndent();
      }
      genSqlRebindLoopStart(appl);
      sqlLine(m, site(332, 295), "\t\r.EXEC SQL");
      if (rep) {
        sqlLine(m, 333, "\t\x0f.UPDATE");
        staticClause(p, sqlClause_UPDATE, 18);
        sqlLine(m, 341, "\t\x0f.SET");
        if (set) {
          gen.pushAbsoluteIndent(18);
          genSqlStaticClauseText(*set);
          gen.popIndent();
        }
      } else {
        sqlLine(m, 296, "\t\x0f.DELETE FROM");
        staticClause(p, sqlClause_DELETEFROM, 18);
      }
      sqlLine(m, site(349, 304), AString("\t\x0f.WHERE CURRENT OF ") + c->Name(&appl));
      sqlLine(m, site(350, 305), "\t\r.END-EXEC");
      genSqlRebindLoopEnd(appl);
      sqlLine(m, site(356, 311), "\t\v.END-IF");
    }
  sqlLine(m, site(366, 319), AString("\t\v.MOVE \"") + (rep ? "UPDATE" : "DELETE") + "\" TO QYWRTS-SQL-COMMAND");
  sqlLine(m, site(367, 320), "\t\v.PERFORM QYWSQL-ERROR-ROUTINE");
  sqlLine(m, site(368, 321), AString("\t\v.MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-") + R + "-RC");
  // The status is saved before the close. Just the cursor of UPDATE is closed; those of SETUPD
  // keep their position.
  sqlLine(m, site(369, 322), AString("\t\v.IF QYWCRS-") + R + "-UPDT");
  sqlLine(m, site(370, 323), AString("\t\r.PERFORM QYWCLOSCU-") + R);
  sqlLine(m, site(371, 324), "\t\v.END-IF.");
  sqlLine(m, site(372, 325), AString("\t\a.") + error + ".");
}

}  // namespace

void Tvl_Process::genSqlReplaceOption(Tvl_Appl& appl) { genSqlPositionedChange(*this, appl, true); }
void Tvl_Process::genSqlDeleteOption(Tvl_Appl& appl) { genSqlPositionedChange(*this, appl, false); }
