// The COBOL statements around an embedded SQL statement: operands into their
// LIKE variables and standins, the runtime's length requests for varying
// host variables, and after a statement that returned values the null
// indicator tests with the moves back.
#include "codegen.h"
#include "items.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "sqlwriters.h"
#include "taskset.h"

// Writes COBOL text through sqlLine by walking the host variables of one clause, or of all clauses
// of the statement for LIKE variables. A caller writes the standin moves ahead of the length
// requests, and both ahead of the SQL statement, because a length request hands the already filled
// variable to the services program. The indicator tests belong after the statement, when
// indicators and received values are in place. The QYWRTS-SQI- fields are shared by the requests,
// so they are set again before each call.
ModuleSlot modYRBSQMVT("YRBSQMVT", "A1");
ModuleSlot modYRBSQLEN("YRBSQLEN", "A1");
ModuleSlot modYRBSQIND("YRBSQIND", "A1");

namespace {

constexpr uint8_t kVaryingCharacter = 1, kVaryingGraphic = 2;

// Null stands both for a process without a statement and for a statement without this clause; the
// callers take either as nothing to write.
const GenSqlClause* clauseOf(const Tvl_Process& p, Enum_SqlClauseType type) {
  return p.sqlStatement ? p.sqlStatement->findClause(type) : nullptr;
}

// The varying kind of an SQL row column without a standin; 0 when fixed.
uint8_t varyingColumnKind(const SqlHostVar& h) {
  // The type test has to come before the casts, which are valid for a record item alone. A
  // variable with a standin yields 0 here because its varying length is handled through the
  // standin.
  if (h.standin || h.symbol->symbolType() != sym_RecordItem8000) return 0;
  const uint8_t kind = static_cast<const Tvl_RecordItem*>(static_cast<const Tvl_ItemInstance*>(h.symbol))->sqlKind;
  return kind == kVaryingCharacter || kind == kVaryingGraphic ? kind : 0;
}

// Guards the downcast at the end of genSqlIndicatorTests. A new literal kind has to be listed
// here, or the default would let it be cast to an item instance.
bool isItemInstance(const Tvl_Symbol* s) {
  switch (s->symbolType()) {
    case sym_LitNumeric:
    case sym_LitDBCS:
    case sym_LitMixed:
    case sym_LitSBCS:
      return false;
    default:
      return true;  // every other host-variable kind is an item instance
  }
}

// The text ends without a period so that the argument lines written after it continue the USING
// list, also inside an open IF.
AString svcCall() { return AString("CALL \"") + taskSet.uqkSVC + "\" USING QYWRTS-CONTROL-BLOCK"; }

}  // namespace

void genSqlLikeMoves(const Tvl_Process& p) {
  if (!p.sqlStatement) return;
  Module& m = modYRBSQMVT;
  for (const GenSqlClause* c : p.sqlStatement->clauses)
    for (const SqlHostVar* h : c->hostVars) {
      // Zero means the operand has no LIKE variable; number 3 leads to QYWLIKE-3 OF QYWLIKE-VARS.
      if (!h->likeNumber) continue;
      const AString n(static_cast<long>(h->likeNumber));
      const char* type = h->symbol->dataType() == dt_DBCS ? "G" : "C";
      sqlLine(m, 88, AString("\t\v.MOVE ") + h->moveName());
      sqlLine(m, 89, AString("\t\r.TO QYWSQL-VAR-DATA OF QYWLIKE-") + n + " OF QYWLIKE-VARS");
      sqlLine(m, 90, AString("\t\v.MOVE LENGTH OF QYWSQL-VAR-DATA OF QYWLIKE-") + n + " OF QYWLIKE-VARS");
      sqlLine(m, 91, "\t\r.TO QYWRTS-SQI-CHARS");
      sqlLine(m, 92, AString("\t\v.MOVE \"") + type + "\" TO QYWRTS-SQI-TYPE");
      sqlLine(m, 93, "\t\v.MOVE QYWRTS-LEN-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM");
      sqlLine(m, 94, AString("\t\v.") + svcCall());
      sqlLine(m, 95, "\t!.QYWRTS-SQI-REQUEST-BLOCK");
      sqlLine(m, 96, AString("\t!.QYWLIKE-") + n + " OF QYWLIKE-VARS");
    }
}

void genSqlStandinMoves(const Tvl_Process& p, Enum_SqlClauseType type) { genSqlStandinMoves(p, clauseOf(p, type)); }

void genSqlStandinMoves(const Tvl_Process& p, const GenSqlClause* c) {
  if (!c) return;
  Module& m = modYRBSQMVT;
  for (const SqlHostVar* h : c->hostVars) {
    if (h->isTableName || !h->standin) continue;
    if (!h->standin->evenSql) {
      sqlLine(m, 145, AString("\t\v.MOVE ") + h->moveName() + " TO " + h->cobolName());
      continue;
    }
    // COMPUTE is used here because it accepts an ON SIZE ERROR phrase, which MOVE does not; a MOVE
    // would cut off high-order digits without notice.
    sqlLine(m, 120, AString("\t\v.COMPUTE ") + h->cobolName() + " = " + h->moveName());
    if (taskSet.useNumOverflow()) {
      sqlLine(m, 126, "\t\r.ON SIZE ERROR");
      sqlLine(m, 127, AString("\t\x0f.MOVE \"") + p.userName() + "\" TO QYWRTS-PRC-NAME");
      sqlLine(m, 129, "\t\x0f.MOVE 0069 TO QYWRTS-ERROR-NUM");
      // The size error is reported through the standard services program.
      sqlLine(m, 130, "\t\x0f.CALL \"UQKRSVCS\" USING QYWRTS-CONTROL-BLOCK");
      sqlLine(m, 131, "\t%.QYWRTS-ERROR-REQUEST-BLOCK");
      sqlLine(m, 133, "\t\x0f.GO TO QYWTERMINATE");
    }
    // Closes the COMPUTE with or without the size error phrase, so the following lines do not fall
    // into its scope.
    sqlLine(m, 138, "\t\v.END-COMPUTE");
  }
}

void genSqlLengthRequests(const Tvl_Process& p, Enum_SqlClauseType type) { genSqlLengthRequests(clauseOf(p, type)); }

void genSqlLengthRequests(const GenSqlClause* c) {
  if (!c) return;
  Module& m = modYRBSQLEN;
  for (const SqlHostVar* h : c->hostVars) {
    if (h->isTableName) continue;
    if (!h->standin) {
      const uint8_t kind = varyingColumnKind(*h);
      if (!kind) continue;
      sqlLine(m, 94, AString("\t\v.MOVE LENGTH OF QYWSQL-VAR-DATA OF ") + h->cobolName() + " TO QYWRTS-SQI-CHARS");
      if (kind == kVaryingCharacter) sqlLine(m, 101, "\t\v.MOVE \"C\" TO QYWRTS-SQI-TYPE");
      else sqlLine(m, 108, "\t\v.MOVE \"G\" TO QYWRTS-SQI-TYPE");
      sqlLine(m, 113, "\t\v.MOVE QYWRTS-LEN-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM");
      sqlLine(m, 114, AString("\t\v.") + svcCall());
      sqlLine(m, 115, "\t!.QYWRTS-SQI-REQUEST-BLOCK");
      sqlLine(m, 116, AString("\t!.") + h->cobolName());
      continue;
    }
    // A fixed standin needs no length request. For a varying one dt_CHA gives type C and any other
    // data type gives G.
    if (!h->standin->isVarLength) continue;
    sqlLine(m, 128, AString("\t\v.MOVE LENGTH OF ") + h->cobolName() + " TO QYWRTS-SQI-CHARS");
    if (h->standin->dataType == dt_CHA) sqlLine(m, 135, "\t\v.MOVE \"C\" TO QYWRTS-SQI-TYPE");
    else sqlLine(m, 142, "\t\v.MOVE \"G\" TO QYWRTS-SQI-TYPE");
    sqlLine(m, 149, "\t\v.MOVE QYWRTS-LEN-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM");
    sqlLine(m, 150, AString("\t\v.") + svcCall());
    sqlLine(m, 151, "\t!.QYWRTS-SQI-REQUEST-BLOCK");
    sqlLine(m, 152, AString("\t!.") + h->standin->name(h->standinInstance));
  }
}

void genSqlIndicatorTests(const Tvl_Process& p, Enum_SqlClauseType type) {
  const GenSqlClause* c = clauseOf(p, type);
  if (!c) return;
  Module& m = modYRBSQIND;
  for (const SqlHostVar* h : c->hostVars) {
    const Tvl_Symbol* s = h->symbol;
    const AString operand = h->moveName();
    if (s->symbolType() == sym_MapVar) {
      sqlLine(m, 81, AString("\t\v.SET QYWHAST-OUTPUT-SELECTED OF ") + h->internalMapName() + " TO TRUE");
    } else if (s->symbolType() == sym_CallParm4) {
      sqlLine(m, 88, "\t\v.SET QYWHAST-OUTPUT-SELECTED OF");
      sqlLine(m, 89, AString("\t\r.") + s->genName() + "-ATTR TO TRUE");
    }
    sqlLine(m, 94, AString("\t\v.IF ") + h->indicatorCobolName() + " NEGATIVE");
    // The value for null follows the data type: low-values, spaces, or zero for whatever the cases
    // do not name.
    switch (s->dataType()) {
      case dt_HEX:
        sqlLine(m, 100, AString("\t\r.MOVE LOW-VALUES TO ") + operand);
        break;
      case dt_CHA:
      case dt_DBCS:
      case dt_MIX:
        sqlLine(m, 108, AString("\t\r.MOVE SPACES TO ") + operand);
        break;
      default:
        sqlLine(m, 114, AString("\t\r.MOVE ZERO TO ") + operand);
    }
    // A fixed column without a standin gets no ELSE branch: the statement has already put its
    // value into the operand, so there is just the null case to replace.
    if (h->standin) {
      sqlLine(m, 121, "\t\v.ELSE");
      sqlLine(m, 122, AString("\t\r.MOVE ") + h->cobolName() + " TO " + operand);
    } else if (const uint8_t kind = varyingColumnKind(*h)) {
      sqlLine(m, 134, "\t\v.ELSE");
      sqlLine(m, 135, AString("\t\r.MOVE LENGTH OF QYWSQL-VAR-DATA OF ") + h->cobolName());
      sqlLine(m, 136, "\t\x0f.TO QYWRTS-SQI-CHARS");
      if (kind == kVaryingCharacter) sqlLine(m, 143, "\t\r.MOVE \"C\" TO QYWRTS-SQI-TYPE");
      else sqlLine(m, 149, "\t\r.MOVE \"G\" TO QYWRTS-SQI-TYPE");
      // After a read the request is PAD, where genSqlLengthRequests asks for LEN ahead of a
      // statement.
      sqlLine(m, 154, "\t\r.MOVE QYWRTS-PAD-SQL-ITEM TO QYWRTS-SQI-SVCS-NUM");
      sqlLine(m, 155, AString("\t\r.") + svcCall());
      sqlLine(m, 156, "\t#.QYWRTS-SQI-REQUEST-BLOCK");
      sqlLine(m, 157, AString("\t#.") + h->cobolName());
    }
    // No period follows, since SCAN nests this whole test in an IF of its own and a period would
    // end that too.
    sqlLine(m, 164, "\t\v.END-IF");
    if (isItemInstance(s)) static_cast<const Tvl_ItemInstance*>(s)->genSignFixup(operand);
  }
}
