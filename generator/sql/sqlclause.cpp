// The building blocks of every SQL option writer: a clause as static SQL text,
// the moves into the statement template, the USING list of a prepared
// statement and the sequence that prepares a statement at run time.
#include "appl.h"
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "sqlwriters.h"
#include "taskset.h"

// Writes SQL pieces of the generated COBOL program: clauses as static text, USING lists, and the
// COBOL that fills a statement template and prepares it. Clauses are looked up in the process's
// statement through clauseOf, and one that is missing yields no output. genSqlPrepareSequence
// calls genSqlTemplateMoves for the host variables whose values become part of the statement text,
// while genSqlUsingClause lists variables to be passed beside it. Output goes through the shared
// gen, so the order of calls is the order of the generated lines.
ModuleSlot modYRBSQCLT("YRBSQCLT", "A0");
ModuleSlot modYRBSQDYN("YRBSQDYN", "E0");
ModuleSlot modYRBSQUSG("YRBSQUSG", "A1");

void sqlLine(Module& m, unsigned long site, const AString& text) {
  gen.Code(m, site) << text;
  gen.endLine();
}

namespace {

GenSqlClause* clauseOf(const Tvl_Process& p, Enum_SqlClauseType type) {
  return p.sqlStatement ? p.sqlStatement->findClause(type) : nullptr;
}

void writeClause(const GenSqlClause& clause) {
  if (clause.pieces.empty()) return;
  gen.Code(modYRBSQCLT, 87);
  // A host variable gets its indicator only outside an IN list and not straight after LIKE. For IN
  // ( :A , :B ), IN raises inList to 1, the bracket raises depth to 1, and the closing bracket
  // brings both back to 0.
  int inList = 0, depth = 0;
  bool like = false;
  for (const SqlClausePiece& piece : clause.pieces) {
    if (piece.kind == SqlClausePiece::HostVar) {
      gen << piece.hostVar->sqlName();
      if (inList == 0 && !like) gen << piece.hostVar->indicatorSqlName(clause.type);
      gen << " ";
      like = false;
      continue;
    }
    const AString& t = piece.text;
    if (t == "IN") {
      gen << "IN ";
      ++inList;
    } else if (t == "(") {
      gen << " (";
      if (inList) ++depth;
    } else if (t == ")") {
      if (inList && --depth == 0) --inList;
      gen << ") ";
    } else if (t == "LIKE") {
      gen << "LIKE ";
      like = true;
    } else if (t == ",") {
      gen << ", ";
    } else {
      gen << sqlTextForDatabase(t, false) << " ";
      like = false;
    }
  }
  gen.endLine();
}

}  // namespace

// Turns a number in the program's notation into the database's. With a decimal comma and the point
// as thousands mark, 1.234,50 becomes 1234.50; under a decimal point nothing changes unless
// dropMarks is set.
AString sqlTextForDatabase(const AString& text, bool dropMarks) {
  const char point = taskSet.decimalPoint(), mark = taskSet.thousandMark();
  const bool comma = point == ',';
  if (!comma && !dropMarks) return text;
  const std::string& s = text.str();
  auto digit = [&](size_t at) { return at < s.size() && AString::isDigitChar(s[at]); };
  // digits, thousands marks each before three digits, the decimal sign and
  // its digits, an exponent: the number the scanner's rule keeps whole.
  std::string out;
  size_t i = 0, whole = 0;
  while (i < s.size()) {
    if (digit(i)) {
      out += s[i++];
      // A mark is dropped only after a digit and before exactly three digits, so 1.23 and 1.2345
      // stop the scan here when the point is the mark.
      ++whole;
    } else if (whole && s[i] == mark && mark != point && digit(i + 1) && digit(i + 2) && digit(i + 3) &&
               !digit(i + 4)) {
      ++i;
    } else {
      break;
    }
  }
  if (i < s.size() && s[i] == point) {
    out += '.';
    ++i;
    const size_t fraction = i;
    while (digit(i)) out += s[i++];
    // A decimal sign with no digit on either side is a plain comma or point, not a number.
    if (!whole && i == fraction) return text;
  } else if (!whole) {
    return text;
  }
  if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
    out += s[i++];
    while (digit(i)) out += s[i++];
  }
  // A text not consumed to its end is no number as a whole and comes back untouched.
  return i == s.size() ? AString(out) : text;
}

// TemplateWalk::value lays out the one-character C field under this same test, so the MOVE into
// that field is generated only where it exists.
bool sqlSpelledWithComma(const Tvl_Symbol& s) {
  return (s.dataType() == dt_PACK || s.dataType() == dt_BIN) && s.decimals() && taskSet.decimalPoint() == ',';
}

void genSqlStaticClauseText(const GenSqlClause& clause) { writeClause(clause); }

void Tvl_Process::genSqlStaticClause(Enum_SqlClauseType type) const {
  const GenSqlClause* clause = clauseOf(*this, type);
  if (!clause) return;
  writeClause(*clause);
  if (type == sqlClause_INSERTINTO)
    if (const GenSqlClause* columns = clauseOf(*this, sqlClause_INSERTCOLUMNS)) writeClause(*columns);
}

void genSqlTemplateMoves(const Tvl_Process& p, Enum_SqlClauseType type) {
  const GenSqlClause* clause = clauseOf(p, type);
  if (!clause) return;
  const AString slot = AString("QYWTPL-") + p.genName() + "-";
  for (const SqlHostVar* h : clause->hostVars) {
    // These variables stand as ? in the template and have no field to move to.
    // TemplateWalk::clause makes the same choice, and the two tests must stay alike.
    if (!h->isTableName && (type == sqlClause_SET || !p.buildDynSql)) continue;
    const AString n(static_cast<long>(h->number));
    const bool comma = sqlSpelledWithComma(*h->symbol);
    sqlLine(modYRBSQDYN, comma ? 115 : 122, AString("\t\v.MOVE ") + h->moveName() + " TO " + slot + "V" + n);
    // The point must be moved after the value, because the C field lies inside the value's storage
    // and the first MOVE puts a comma there.
    if (comma) sqlLine(modYRBSQDYN, 116, AString("\t\v.MOVE \".\" TO ") + slot + "C" + n);
  }
}

bool genSqlUsingClause(const Tvl_Process& p, Enum_SqlClauseType type) {
  const GenSqlClause* clause = clauseOf(p, type);
  if (!clause) return false;
  bool wrote = false;
  for (const SqlHostVar* h : clause->hostVars) {
    // A table name cannot be a parameter of a statement; it is moved into the template text
    // instead.
    if (h->isTableName) continue;
    if (!wrote) gen.Code(modYRBSQUSG, 107) << "USING ";
    else gen << ", ";
    gen << h->sqlName() << h->indicatorSqlName(type);
    wrote = true;
  }
  if (wrote) gen.endLine();
  return wrote;
}

void genSqlPrepareSequence(const Tvl_Process& p, const Tvl_Appl& appl, const SqlPrepareSequence& how) {
  Module& m = how.module;
  unsigned long site = how.firstSite;
  const AString name = p.genName();
  sqlLine(m, site++, "\t\v.IF QYWPRP-PREP-DESTROYED");
  sqlLine(m, site++, "\t\r.PERFORM QYWPRP-RESET-ALL-PREPARES");
  sqlLine(m, site++, "\t\v.END-IF");
  bool first = true;
  if (p.sqlStatement)
    for (const GenSqlClause* c : p.sqlStatement->clauses)
      for (const SqlHostVar* h : c->hostVars) {
        if (!h->isTableName) continue;
        const AString slot = name + "-V" + AString(static_cast<long>(h->number));
        // The first table name opens the generated IF and later ones add OR lines, so one changed
        // name is enough to require a new PREPARE. The comparison has to precede the moves below,
        // which overwrite the old names.
        if (first) {
          sqlLine(m, site, AString("\t\v.IF ") + h->moveName() + " NOT =");
          sqlLine(m, site + 1, AString("\t\r.QYWTPL-") + slot);
        } else {
          sqlLine(m, site + 2, AString("\t\r.OR ") + h->moveName() + " NOT =");
          sqlLine(m, site + 3, AString(how.continuation) + slot);
        }
        first = false;
      }
  // Skips all four site numbers used in the loop, however many lines it wrote, so the later lines
  // keep fixed numbers.
  site += 4;
  sqlLine(m, site++, AString("\t\r.SET QYWPRP-") + name + "-NEED TO TRUE");
  gen.pushRelativeIndent(2);
  if (p.sqlStatement) {
    if (how.allClauses)
      for (const GenSqlClause* c : p.sqlStatement->clauses) genSqlTemplateMoves(p, c->type);
    else
      genSqlTemplateMoves(p, how.only);
  }
  gen.popIndent();
  sqlLine(m, site++, "\t\v.END-IF");
  sqlLine(m, site++, AString("\t\v.IF QYWPRP-") + name + "-NEED");
  genSqlRebindLoopStart(appl);
  // On these targets the template and the variable named in PREPARE are separate storage, so the
  // text is copied first; elsewhere one redefines the other.
  if (isDeclareSectionTarget()) sqlLine(m, site, AString(how.copy) + name + "-R TO QYWTPL-" + name);
  ++site;
  sqlLine(m, site++, "\t\r.EXEC SQL");
  sqlLine(m, site++, AString("\t\x0f.PREPARE ") + p.SqlStatementName(appl));
  sqlLine(m, site++, AString("\t\x0f.FROM :QYWTPL-") + name);
  sqlLine(m, site++, "\t\r.END-EXEC");
  genSqlRebindLoopEnd(appl);
  sqlLine(m, site++, "\t\r.MOVE \"PREPARE\" TO QYWRTS-SQL-COMMAND");
  sqlLine(m, site++, "\t\r.PERFORM QYWSQL-ERROR-ROUTINE");
  sqlLine(m, site++, AString("\t\r.MOVE QYWRTS-SQLERR-STATUS TO QYWSTA-") + how.status + "-RC");
  sqlLine(m, site++, AString("\t\r.IF QYWSTA-") + how.status + "-HRD");
  // The jump comes before the SKIP switch is set, so after a hard error NEED stays true and the
  // next run through prepares again.
  sqlLine(m, site++, AString("\t\x0f.GO TO ") + how.errorParagraph);
  sqlLine(m, site++, "\t\r.END-IF");
  sqlLine(m, site++, AString("\t\r.SET QYWPRP-") + name + "-SKIP TO TRUE");
  sqlLine(m, site, "\t\v.END-IF");
}
