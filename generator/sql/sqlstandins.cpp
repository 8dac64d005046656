// The working storage of the LIKE variables and the standin host variables
// that the SQL analysis handed out.
#include <string>

#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "sqlwriters.h"
#include "taskset.h"

// Writes the COBOL storage that embedded SQL needs beyond a program's own items, all into one
// module slot. The entry method first walks each process's clauses and gives every LIKE host
// variable a length-and-data group, then walks the standin list and writes as many copies of each
// standin as are in use. The small helpers turn a standin's type, length and decimals into its PIC
// and USAGE lines, in that order, because only the USAGE line carries the closing period. LIKE
// numbers and use counts must be final before this runs.
ModuleSlot modYRBSQTMP("YRBSQTMP", "I0");

namespace {

Module& unit() { return modYRBSQTMP; }

bool declareSection() { return isRestrictedSqlTarget() || taskSet.useAnsiSql(); }

void genStandinsHeading() {
  gen.CommentSeparator(unit(), 73);
  gen.Comment(unit(), 75, 424).endLine();
  gen.CommentSeparator(unit(), 76);
}

// "S" with the integer and decimal digits of a numeric standin.
AString numericPicture(const StandinSqlHostVar& s) {
  const long c = static_cast<long>(s.decimals);
  long d;
  if (s.dataType == dt_BIN) {
    // The binary length fixes the total digits, and the decimals come out of that total: 4 bytes
    // with 2 decimals gives 9 - 2 = 7, so S9(7)V9(2).
    d = (s.length == 2 ? 4 : s.length == 4 ? 9 : 18) - c;
  } else if (s.dataType == dt_PACK || s.dataType == dt_PACF) {
    long digits = 2 * static_cast<long>(s.length) - 1;
    d = (digits > 18 ? 18 : digits) - c;
    // An even packed item holds one digit less than its bytes allow: 4 bytes with 1 decimal give 7
    // digits, then 6 - 1 = 5, so S9(5)V9. The two tests keep the integer part from going negative
    // and a one-digit item from losing its only digit.
    if (s.evenSql && d != 0 && d + c > 1) --d;
  } else {
    d = static_cast<long>(s.length) - c;
  }
  AString text("S");
  // Without integer digits the 9 is left out, so 2 binary bytes with 4 decimals become SV9(4).
  if (d != 0) {
    text += "9";
    if (d > 1) text += AString("(") + AString(d) + ")";
  }
  if (c != 0) {
    text += "V9";
    if (c > 1) text += AString("(") + AString(c) + ")";
  }
  return text;
}

void genStandinPicture(const StandinSqlHostVar& s) {
  AString picture;
  switch (s.dataType) {
    case dt_CHA:
    case dt_HEX:
    case dt_MIX:
      picture = AString("X(") + AString(s.length) + ")";
      break;
    case dt_DBCS:
      // The length counts bytes but G counts double-byte characters, so 20 bytes give G(10).
      picture = AString("G(") + AString(s.length / 2) + ")";
      break;
    default:
      picture = numericPicture(s);
  }
  gen.Code(unit(), 180) << "\t\t." << tabPIC << "PIC " << picture;
  gen.endLine();
}

void genStandinUsage(const StandinSqlHostVar& s) {
  AString usage;
  switch (s.dataType) {
    case dt_BIN:
      usage = taskSet.strComp;
      break;
    case dt_DBCS:
      usage = "DISPLAY-1";
      break;
    case dt_PACK:
    case dt_PACF:
      usage = "COMP-3";
      break;
    default:
      usage = "DISPLAY";
  }
  gen.Code(unit(), 237) << "\t\t." << tabPIC << "USAGE " << usage << ".";
  gen.endLine();
}

}  // namespace

void Task_GenAppl::genSqlStandins() {
  Module& m = unit();
  const bool declare = declareSection();
  bool heading = false, opened = false, likeOpened = false;
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode()) {
    const Tvl_Process* p = n->element;
    if (!p->sqlStatement) continue;
    for (const GenSqlClause* c : p->sqlStatement->clauses)
      for (const SqlHostVar* h : c->hostVars) {
        if (!h->likeNumber) continue;
        // Written at the first LIKE variable found, so a program without one gets no empty group;
        // `heading` then stops the second half from repeating the comment block.
        if (!likeOpened) {
          genStandinsHeading();
          heading = true;
          if (declare) {
            sqlLine(m, 294, "\t\v.EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
            opened = true;
          }
          sqlLine(m, 299, "\t\a.01  QYWLIKE-VARS.");
          sqlLine(m, 300, "\t\v.05  QYWSQLTMP-ID\t\f.PIC X(8)");
          sqlLine(m, 301, "\t'.VALUE \"UQKASGLK\".");
          likeOpened = true;
        }
        const long bytes = h->symbol->bytes();
        sqlLine(m, 306, AString("\t\v.05  QYWLIKE-") + AString(static_cast<long>(h->likeNumber)) + ".");
        // A level-49 length followed by level-49 data is the form in which embedded SQL accepts a
        // varying-length host variable, so keep this order.
        sqlLine(m, 307, AString("\t\r.49  QYWSQL-VAR-LENGTH\t\x05.PIC S9(4) ") + taskSet.strComp + ".");
        sqlLine(m, 308, "\t\r.49  QYWSQL-VAR-DATA");
        if (h->symbol->dataType() == dt_DBCS) {
          sqlLine(m, 316, AString("\t'.PIC G(") + AString(bytes / 2) + ")");
          sqlLine(m, 317, "\t'.USAGE DISPLAY-1.");
        } else {
          sqlLine(m, 324, AString("\t'.PIC X(") + AString(bytes) + ").");
        }
      }
  }
  if (declare && opened) sqlLine(m, 339, "\t\v.EXEC SQL END DECLARE SECTION END-EXEC.");

  sequence& standins = StandinSqlHostVar::list();
  // Leaving here is possible because the LIKE declare section, if opened, has already been closed.
  if (standins.isEmpty()) return;
  if (!heading) genStandinsHeading();
  if (declare) {
    sqlLine(m, 361, "\t\v.EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
    opened = true;
  }
  sqlLine(m, 366, "\t\a.01  QYWSQLTMP-VARIABLES.");
  sqlLine(m, 367, "\t\v.05  QYWSQLTMP-ID\t\f.PIC X(8)");
  sqlLine(m, 368, "\t'.VALUE \"UQKASGST\".");
  for (auto* n = seqFirst<StandinSqlHostVar*>(standins); n; n = n->nextNode()) {
    const StandinSqlHostVar& s = *n->element;
    // Operands of one statement that share a standin need separate storage: with maxInUse 2,
    // name(1) and name(2) are both declared.
    for (int32_t i = 1; i <= s.maxInUse; ++i) {
      if (s.isVarLength) {
        sqlLine(m, 383, AString("\t\v.05  ") + s.name(i) + ".");
        sqlLine(m, 384, AString("\t\r.49  QYWSQL-VAR-LENGTH\t\x04.PIC S9(4) ") + taskSet.strComp + ".");
        sqlLine(m, 385, "\t\r.49  QYWSQL-VAR-DATA");
      } else {
        // No period here, since the PIC and USAGE lines continue this entry.
        sqlLine(m, 391, AString("\t\v.05  ") + s.name(i));
      }
      genStandinPicture(s);
      genStandinUsage(s);
    }
  }
  if (declare && opened) sqlLine(m, 407, "\t\v.EXEC SQL END DECLARE SECTION END-EXEC.");
}
