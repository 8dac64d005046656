// The SQL control blocks of the working storage: the connect service's host
// variables, the prepare switches, the statement templates from which a
// statement is prepared at run time, and the cursor declarations.
//
// A template's length word must equal the characters of the fields after it,
// because it becomes the length of the prepared text; one walk over the
// clause therefore both counts and writes the fields.
#include <algorithm>
#include <unordered_map>
#include <vector>

#include "appl.h"
#include "codegen.h"
#include "cobolwriter.h"
#include "environment.h"
#include "items.h"
#include "modelstate.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "sqlwriters.h"
#include "taskset.h"

// Generates the working-storage text for SQL: connect fields, prepare switches, statement
// templates and cursor declarations. genSqlControlBlocks writes the first three. For each
// template, templateShape picks the clauses, a counting walk gives the length, the header is
// written with it, and a second walk writes the fields behind it. genSqlCursors runs separately
// and declares a cursor either for a prepared statement name or with its SELECT as static text.
// Both go through the SQL row records in list order, so the order of the output depends on the
// model lists.
ModuleSlot modYRBSQCLS("YRBSQCLS", "J1");

namespace {

constexpr uint8_t typeSqlRow = 6;
constexpr uint8_t optAdd = 1, optDelete = 4, optReplace = 8, optSetUpd = 12, optSqlExec = 13, optUpdate = 14;

Module& unit() { return modYRBSQCLS; }
void line(unsigned long site, const AString& text) { sqlLine(unit(), site, text); }
void tabbed(unsigned long site, const AString& head, const AString& tail) {
  gen.Code(unit(), site) << head << tabPIC << tail;
  gen.endLine();
}
AString num(long n) { return AString(n); }
AString count(long n) { return AString("(") + num(n) + ")"; }

// A statement is prepared at run time when it is built dynamically or when a host variable
// supplies a table name, which static SQL does not allow.
bool isPrepared(const Tvl_Process& p) { return p.buildDynSql || p.hasHostVarTableName; }
bool overlayVariant() {
  return taskSet.useAnsiSql() || (taskSet.targSys() == sys_QL5TOVA && taskSet.cobolType() == cobol_QBX);
}
// The cursor's record wins over the process's own object record. The result can be null, and the
// callers test for that.
Tvl_Record* recordOf(const Tvl_Process& p) {
  if (p.sqlCursor && p.sqlCursor->record) return p.sqlCursor->record;
  return p.objectRecord;
}

template <class F>
void forEachProcess(F f) {
  for (auto* n = seqFirst<Tvl_Process*>(modelState().processes); n; n = n->nextNode()) f(*n->element);
}
template <class F>
void forEachSqlRow(F f) {
  for (auto* n = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); n; n = n->nextNode())
    if (n->element->recordType == typeSqlRow) f(*n->element);
}
// Each SQL row record in the record list's order with each process of it in
// the process list's order: the processes are sorted out by record once, not
// walked once per record.
template <class F>
void forEachSqlRowProcess(F f) {
  // The map serves for lookup only. Output order comes from the record list and from the vectors,
  // which keep the process order, so the hash order never reaches the generated text.
  std::unordered_map<const Tvl_Record*, std::vector<const Tvl_Process*>> byRecord;
  forEachProcess([&](const Tvl_Process& p) {
    if (const Tvl_Record* r = recordOf(p)) byRecord[r].push_back(&p);
  });
  forEachSqlRow([&](const Tvl_Record& r) {
    auto it = byRecord.find(&r);
    if (it != byRecord.end())
      for (const Tvl_Process* p : it->second) f(r, *p);
  });
}

// Guards the static_cast to Tvl_ItemInstance in TemplateWalk::value. A symbol type not listed here
// counts as an item, so a new literal type must be added to the list.
bool isItemInstance(const Tvl_Symbol& s) {
  switch (s.symbolType()) {
    case sym_LitNumeric:
    case sym_LitDBCS:
    case sym_LitMixed:
    case sym_LitSBCS:
      return false;
    default:
      return true;
  }
}

// Counts, and when `write` is set also writes, the fields of one template.
class TemplateWalk {
 public:
  TemplateWalk(const Tvl_Process& p, bool write) : p_(p), name_(p.genName()), write_(write) {}

  // Adds one clause to the length. Each keyword, text piece and value becomes its own 05 field,
  // and the fields placed one after another form the statement text.
  void clause(Enum_SqlClauseType type) {
    const GenSqlClause* c = p_.sqlStatement ? p_.sqlStatement->findClause(type) : nullptr;
    if (c) {
      // Types without a keyword, such as WHERE and ORDERBY, are laid out from their pieces alone.
      if (const char* k = sqlClauseKeyword(type)) {
        const AString key(k);
        length += key.length();
        if (write_) {
          line(286, AString("\t\v.05  FILLER\t\x12.PIC X") + count(static_cast<long>(key.length())));
          line(287, AString("\t'.VALUE \"") + key + "\".");
        }
      }
      for (const SqlClausePiece& piece : c->pieces) {
        if (piece.kind == SqlClausePiece::Text) {
          text(piece.text, isDeclareSectionTarget() && p_.buildDynSql);
        } else if (!piece.hostVar->isTableName && (type == sqlClause_SET || !p_.buildDynSql)) {
          // The value is supplied at execution, so the template holds only the marker and the
          // blank that text() puts after it.
          text("?", false);
        } else {
          value(*piece.hostVar);
          // Counts the separating blank written below, without which the value would run into the
          // next piece.
          length += 1;
          if (write_) line(466, "\t\v.05  FILLER\t\x12.PIC X VALUE SPACE.");
        }
      }
    }
    // The column list belongs directly behind the table name, as in genSqlStaticClause, so callers
    // ask for INSERTINTO alone.
    if (type == sqlClause_INSERTINTO) clause(sqlClause_INSERTCOLUMNS);
  }

  // The WHERE CURRENT OF part of a REPLACE or DELETE template: the record's
  // row number, the cursor number set at run time and the application part of
  // the cursor name, the source name every cursor is declared with.
  void currentOf(const Tvl_Appl& appl, unsigned long site) {
    const Tvl_Record* r = recordOf(p_);
    // With row number 7 the fixed part is WHERE CURRENT OF QYW007, 23 characters. Fewer than 1000
    // cursors take 3 digits and a name of up to 8 characters takes 8, which makes 34 in all.
    const AString fixed = AString("WHERE CURRENT OF QYW") + sqlCursorNumber(r ? r->sqlRowNumber : 0);
    const AString a = appl.tvlName();
    long cursors = r ? static_cast<long>(r->cursors.count) : 0;
    const long crsDigits = std::max<long>(3, static_cast<long>(num(cursors).length()));
    const long aLength = std::max<long>(8, static_cast<long>(a.length()));
    length += fixed.length() + crsDigits + aLength;
    if (!write_) return;
    line(site, AString("\t\v.05  FILLER\t\x12.PIC X") + count(static_cast<long>(fixed.length())));
    line(site + 1, AString("\t\x14.VALUE \"") + fixed + "\".");
    line(site + 2, AString("\t\v.05  QYWTPL-") + name_ + "-CRS PIC 9" + count(crsDigits) + " VALUE 0.");
    line(site + 3, AString("\t\v.05  FILLER\t\x12.PIC X") + count(aLength) + " VALUE \"" + a + "\".");
  }

  // Running total in characters. Both walks add to it in the same way, so every change to a
  // written field needs the matching change here.
  unsigned long length = 0;

 private:
  void text(const AString& piece, bool normalized) {
    // A number reaches the database in its form; a normalised text also
    // loses the thousands marks of a number under a decimal point.
    const AString t = sqlTextForDatabase(piece, normalized);
    AString v = t;
    // The piece goes inside a quoted VALUE, where a quote has to be doubled. A piece "AB" is
    // therefore written as ""AB"", and a G literal gets the same treatment behind its G.
    if (t.charAt(1) == '"') v = AString("\"") + t + "\"";
    else if ((t.charAt(1) == 'G' || t.charAt(1) == 'g') && t.charAt(2) == '"')
      v = AString(t.charAt(1)) + "\"" + AString(t.str().substr(1)) + "\"";
    // Measured on t and not on v, since the added quotes are only escapes: "AB" counts 4
    // characters and 1 for the blank, which is what the field holds.
    const unsigned long len = sqlTemplateTextLength(t.c_str());
    length += len;
    if (!write_) return;
    line(normalized ? 198 : 151, AString("\t\v.05  FILLER\t\x12.PIC X") + count(static_cast<long>(len)));
    line(normalized ? 199 : 152, AString("\t'.VALUE \"") + v + " \".");
  }

  void value(const SqlHostVar& h) {
    const Tvl_Symbol& s = *h.symbol;
    const AString n = num(h.number);
    const AString slot = AString("QYWTPL-") + name_ + "-";
    if (s.dataType() != dt_BIN && s.dataType() != dt_PACK) {
      // Values other than binary and packed take their byte size, under the item's own picture or,
      // for a literal, PIC X.
      length += static_cast<unsigned long>(std::max(0, static_cast<int>(s.bytes())));
      if (!write_) return;
      AString c;
      if (isItemInstance(s)) {
        const auto& item = static_cast<const Tvl_ItemInstance&>(s);
        c = item.genPicClause(1) + " " + item.genUsageClause();
      } else {
        c = AString("PIC X") + count(s.bytes());
      }
      c.strip(" \t");
      tabbed(460, AString("\t\v.05  ") + slot + "V" + n, c + ".");
      return;
    }
    const long bytes = s.bytes(), decimals = s.decimals();
    long d;
    // Whole digits of the edited picture. A packed field of 5 bytes with 2 decimals has 9 digits,
    // so d is 7; the total stops at 18 digits.
    if (s.dataType() == dt_PACK) d = std::min<long>(2 * bytes - 1, 18) - decimals;
    else d = bytes == 2 ? 4 : bytes == 4 ? 9 : 18;
    // With more decimals than digits no whole digits are left, and the picture then goes from the
    // sign straight to the decimal point.
    d = std::max<long>(d, 0);
    // Sign, whole digits, then the decimal sign and decimals if there are any. For d = 7 and 2
    // decimals this is 8 + 3 = 11, the width of the picture -9(7).9(2).
    length += d + 1 + (decimals ? 1 + decimals : 0);
    if (!write_) return;
    auto picture = [&](char point) {
      AString t("-");
      if (d) t += "9";
      if (d > 1) t += count(d);
      if (decimals) {
        t += AString(std::string(1, point)) + "9";
        if (decimals > 1) t += count(decimals);
      }
      return t;
    };
    // The value is moved in the program's notation and its decimal comma
    // then replaced with a point, on every target: the database reads the
    // statement's text.
    if (sqlSpelledWithComma(s)) {
      // Three views of the same storage, of which only the first adds to the length. The V view
      // takes the MOVE with a comma, and the X view splits it so that C is exactly the comma's
      // position: -0000012,50 becomes -0000012.50.
      line(364, AString("\t\v.05  ") + slot + n + "V");
      line(385, AString("\t'.PIC ") + picture('.'));
      line(386, "\t'.USAGE DISPLAY.");
      line(387, AString("\t\v.05  ") + slot + "V" + n + " REDEFINES");
      line(388, AString("\t\x16.") + slot + n + "V");
      line(409, AString("\t'.PIC ") + picture(','));
      line(410, "\t'.USAGE DISPLAY.");
      line(411, AString("\t\v.05  ") + slot + "X" + n + " REDEFINES");
      line(412, AString("\t\x16.") + slot + n + "V.");
      line(413, AString("\t\x0f.10 ") + slot + "W" + n + "   PIC X" + count(d + 1) + ".");
      // Sign and whole digits together, hence d + 1. W, C and D must add up to the width of the
      // picture above, or C would miss the decimal sign.
      line(414, AString("\t\x0f.10 ") + slot + "C" + n + "   PIC X.");
      line(415, AString("\t\x0f.10 ") + slot + "D" + n + "   PIC X" + count(decimals) + ".");
      return;
    }
    line(421, AString("\t\v.05  ") + slot + "V" + n);
    // Under a decimal comma only values without decimals get here, so their picture contains no
    // decimal sign at all.
    line(449, AString("\t'.PIC ") + picture(taskSet.decimalPoint() == ',' ? ',' : '.'));
    line(450, "\t'.USAGE DISPLAY.");
  }

  const Tvl_Process& p_;
  AString name_;
  bool write_;
};

// The clauses a template lays out, and whether the current-of trailer follows;
// false when the process gets no template.
bool templateShape(const Tvl_Process& p, std::vector<Enum_SqlClauseType>& clauses, bool& trailer) {
  // Both results are reset first because genSqlControlBlocks passes the same variables for every
  // process.
  trailer = false;
  clauses.clear();
  if (p.sqlCursor) {
    if (!isPrepared(p)) return false;
    const bool forUpdate = p.procOption == optUpdate || p.procOption == optSetUpd;
    // FOR UPDATE and ORDER BY exclude each other, and genSqlCursors makes the same choice for
    // static cursors.
    clauses = {sqlClause_SELECT, sqlClause_FROM, sqlClause_WHERE, forUpdate ? sqlClause_FORUPDATE : sqlClause_ORDERBY};
    return true;
  }
  switch (p.procOption) {
    case optAdd:
      // An added row needs a template only for a variable table name; buildDynSql alone does not
      // lead to one here.
      if (!p.hasHostVarTableName) return false;
      clauses = {sqlClause_INSERTINTO, sqlClause_VALUES};
      return true;
    case optReplace:
      if (!isPrepared(p)) return false;
      clauses = {sqlClause_UPDATE, sqlClause_SET};
      trailer = true;
      return true;
    case optDelete:
      if (!isPrepared(p)) return false;
      clauses = {sqlClause_DELETEFROM};
      trailer = true;
      return true;
    // This includes an SQLEXEC process without a cursor, whose single clause is handled by
    // genSqlControlBlocks and sqlTemplateLength themselves.
    default:
      return false;
  }
}

unsigned long walkTemplate(const Tvl_Process& p, const Tvl_Appl& appl, const std::vector<Enum_SqlClauseType>& clauses,
                           bool trailer, bool write) {
  TemplateWalk w(p, write);
  for (Enum_SqlClauseType t : clauses) w.clause(t);
  if (trailer) w.currentOf(appl, p.procOption == optDelete ? 918 : 887);
  return w.length;
}

void writeTemplate(const Tvl_Process& p, const Tvl_Appl& appl, const std::vector<Enum_SqlClauseType>& clauses,
                   bool trailer) {
  // The length stands in the header ahead of the fields, so it has to be known before the first
  // field is written. Both walks must get the same arguments for it to match.
  const unsigned long length = walkTemplate(p, appl, clauses, trailer, false);
  genSqlTemplateHeader(p, length);
  walkTemplate(p, appl, clauses, trailer, true);
  if (isDeclareSectionTarget()) genSqlTemplateDeclaration(p, length);
  else genSqlTemplateRedefinition(p, length);
}

void connectHostVariables() {
  if (isDeclareSectionTarget()) {
    gen.CommentSeparator(unit(), 714);
    gen.Comment(unit(), 716, 403).endLine();
    gen.CommentSeparator(unit(), 717);
    line(719, "\t\v.EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
    line(720, "\t\a.01  QYWSQL-CONNECT-HOSTVAR.");
    line(721, "\t\v.05  QYWSQL-SERVERNAME\t\a.PIC X(18)");
    line(722, "\t'.VALUE SPACES.");
    line(723, "\t\v.05  QYWSQL-USERID\t\v.PIC X(8)");
    line(724, "\t'.VALUE SPACES.");
    line(725, "\t\v.05  QYWSQL-PASSWORD\t\t.PIC X(8)");
    line(726, "\t'.VALUE SPACES.");
    line(727, "\t\v.EXEC SQL END DECLARE SECTION END-EXEC.");
    line(728, "\t\a.01  QYWSQL-WORKDATA.");
    line(729, "\t\v.05  QYWSQL-USRLEN\t\v.PIC S9(4) COMP.");
    line(730, "\t\v.05  QYWSQL-DBNLEN\t\v.PIC S9(4) COMP.");
    return;
  }
  gen.CommentSeparator(unit(), 736);
  gen.Comment(unit(), 738, 403).endLine();
  gen.CommentSeparator(unit(), 739);
  // The overlay variant encloses the field in a declare section; otherwise the same field is
  // written without one.
  const bool variant = overlayVariant();
  if (variant) line(747, "\t\v.EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
  line(variant ? 748 : 755, "\t\a.01  QYWSQL-CONNECT.");
  line(variant ? 749 : 756, "\t\v.05  QYWSQL-SERVERNAME\t\a.PIC X(16)");
  line(variant ? 750 : 757, "\t'.VALUE SPACES.");
  if (variant) line(751, "\t\v.EXEC SQL END DECLARE SECTION END-EXEC.");
}

void prepareSwitches() {
  gen.CommentSeparator(unit(), 767);
  gen.Comment(unit(), 769, 405).endLine();
  gen.CommentSeparator(unit(), 770);
  line(772, "\t\a.01  QYWPRP-PREP-NEED-SWITCHES.");
  forEachProcess([](const Tvl_Process& p) {
    if (!isPrepared(p)) return;
    const AString P = p.genName();
    // The switch starts as Y, so NEED holds and the first execution prepares the statement. The
    // sequence from genSqlPrepareSequence sets SKIP after a successful PREPARE.
    tabbed(784, AString("\t\t.05  QYWPRP-") + P + "-SW\t\x05.", "PIC X VALUE \"Y\".");
    tabbed(785, AString("\t\v.88  QYWPRP-") + P + "-NEED ", "VALUE \"Y\".");
    tabbed(786, AString("\t\v.88  QYWPRP-") + P + "-SKIP ", "VALUE \"N\".");
  });
}

}  // namespace

// Pads to at least three digits and never cuts: 7 gives 007 and 1234 stays 1234.
AString sqlCursorNumber(unsigned long n) {
  AString t(static_cast<long>(n));
  return t.length() < 3 ? t.rightJustify(3, '0') : t;
}

// The trailing blank is part of the keyword and is counted in the template length. A null result
// means the clause has no keyword of its own, while a type of 16 or more is reported as an error.
const char* sqlClauseKeyword(unsigned type) {
  switch (type) {
    case sqlClause_SELECT: return "SELECT ";
    case sqlClause_INTO: return "INTO ";
    case sqlClause_SET: return "SET ";
    case sqlClause_FORUPDATE: return "FOR UPDATE OF ";
    case sqlClause_VALUES: return "VALUES ";
    case sqlClause_FROM: return "FROM ";
    case sqlClause_UPDATE: return "UPDATE ";
    case sqlClause_DELETEFROM: return "DELETE FROM ";
    case sqlClause_INSERTINTO: return "INSERT INTO ";
    default:
      if (type >= 16) raiseSqlError(modYRBSQCLS, 1, "Undefined clause type encountered");
      return nullptr;
  }
}

// Characters a piece takes up in the template, with the blank that follows it. A doubled quote
// counts once, so A""B gives 3 + 1 = 4; a null pointer gives 1.
unsigned long sqlTemplateTextLength(const char* t) {
  unsigned long n = 0;
  for (const unsigned char* c = reinterpret_cast<const unsigned char*>(t); c && *c;) {
    // A double-byte character is taken as a pair, so that its second byte is not mistaken for a
    // quote. A lead byte at the very end counts as a single character.
    if (env.isDBCSChar(*c) && c[1]) {
      n += 2;
      c += 2;
    } else if (*c == '"' && c[1] == '"') {
      n += 1;
      c += 2;
    } else {
      n += 1;
      c += 1;
    }
  }
  return n + 1;
}

unsigned long sqlTemplateClauseLength(const Tvl_Process& p, Enum_SqlClauseType type) {
  TemplateWalk w(p, false);
  w.clause(type);
  return w.length;
}

// Counts without writing and returns 0 for a process that gets no template. It uses the same shape
// and walk as writeTemplate, so the two lengths agree.
unsigned long sqlTemplateLength(const Tvl_Process& p, const Tvl_Appl& appl) {
  std::vector<Enum_SqlClauseType> clauses;
  bool trailer = false;
  if (p.procOption == optSqlExec && !p.sqlCursor) return sqlTemplateClauseLength(p, sqlClause_SQLEXEC);
  if (!templateShape(p, clauses, trailer)) return 0;
  return walkTemplate(p, appl, clauses, trailer, false);
}

void genSqlTemplateHeader(const Tvl_Process& p, unsigned long length) {
  // The length word is a two-byte binary halfword that becomes QYWLL.
  if (length > 32767) raiseSqlError(modYRBSQCLS, 2, "Statement template too long");
  // The length is written as four hex digits: 300 gives 012C and 10 gives 000A. Where the low byte
  // comes first, 012C is turned into 2C01.
  AString hex = num(static_cast<long>(length)).d2c().c2x();
  hex.rightJustify(4, '0');
  if (taskSet.targSys() == sys_QL5TOVA) hex = AString(hex.str().substr(2, 2) + hex.str().substr(0, 2));
  // Opens the 01 group that the following 05 fields fall into, so the second walk must come next
  // with no other 01 entry between.
  line(605, AString("\t\a.01  QYWTPL-") + p.genName() + "-R.");
  tabbed(606, "\t\v.05  FILLER  ", AString("PIC X(2) VALUE X\"") + hex + "\".");
}

// Declares a separate host variable without contents. The length word and text reach it at run
// time through the copy that genSqlPrepareSequence generates before PREPARE.
void genSqlTemplateDeclaration(const Tvl_Process& p, unsigned long length) {
  line(675, "\t\v.EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
  line(676, AString("\t\a.01  QYWTPL-") + p.genName() + ".");
  line(677, AString("\t\v.49  QYWLL\t\x13.PIC S9(4) ") + taskSet.strComp + ".");
  line(678, AString("\t\v.49  QYWDATA\t\x11.PIC X") + count(static_cast<long>(length)) + ".");
  line(679, "\t\v.EXEC SQL END DECLARE SECTION END-EXEC.");
}

// Lays the length and data view that PREPARE reads over the -R group, so no copy is needed. It has
// to follow that group directly, as COBOL requires of REDEFINES.
void genSqlTemplateRedefinition(const Tvl_Process& p, unsigned long length) {
  const AString P = p.genName();
  const AString usage = taskSet.strComp;
  if (overlayVariant()) {
    // Here the 01 entry with the REDEFINES stays outside the declare section, and the host
    // variable sits inside it at level 05 under its usual name.
    line(636, AString("\t\a.01  QYWTPL-") + P + "-RR REDEFINES QYWTPL-" + P + "-R.");
    line(637, "\t\v.EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
    line(638, AString("\t\v.05  QYWTPL-") + P + ".");
    line(639, AString("\t\r.49  QYWLL\t\x13.PIC S9(4) ") + usage + ".");
    line(640, AString("\t\r.49  QYWDATA\t\x11.PIC X") + count(static_cast<long>(length)) + ".");
    line(641, "\t\v.EXEC SQL END DECLARE SECTION END-EXEC.");
    return;
  }
  line(645, AString("\t\a.01  QYWTPL-") + P + " REDEFINES QYWTPL-" + P + "-R.");
  line(646, AString("\t\v.49  QYWLL\t\x13.PIC S9(4) ") + usage + ".");
  line(647, AString("\t\v.49  QYWDATA\t\x11.PIC X") + count(static_cast<long>(length)) + ".");
}

void Task_GenAppl::genSqlControlBlocks() {
  const Tvl_Appl& a = *appl;
  if (a.callsQYWCONCT) connectHostVariables();
  if (a.requiresSQLPREPARE) prepareSwitches();
  std::vector<Enum_SqlClauseType> clauses;
  bool trailer = false;
  forEachSqlRowProcess([&](const Tvl_Record&, const Tvl_Process& p) {
    if (templateShape(p, clauses, trailer)) writeTemplate(p, a, clauses, trailer);
  });
  // SQLEXEC templates follow in process order and do not depend on a record. An empty clause is
  // skipped, since its template would have no text.
  forEachProcess([&](const Tvl_Process& p) {
    if (p.procOption != optSqlExec || !isPrepared(p) || !p.sqlStatement) return;
    const GenSqlClause* c = p.sqlStatement->findClause(sqlClause_SQLEXEC);
    if (!c || c->pieces.empty()) return;
    writeTemplate(p, a, {sqlClause_SQLEXEC}, false);
  });
}

void Task_GenAppl::genSqlCursors() {
  if (taskSet.targSys() == sys_KS700) line(1003, "\t\a.01  QYW-ILECOBOL-SQL-TEMP\t\x0f.PIC X.");
  if (isDeclareSectionTarget()) return;
  const Tvl_Appl& a = *appl;
  forEachSqlRowProcess([&](const Tvl_Record&, const Tvl_Process& p) {
    if (!p.sqlCursor) return;
    const AString N = p.sqlCursor->Name(&a);
    auto clause = [&](Enum_SqlClauseType t) {
      // The indent is pushed and popped around each clause, so the fixed lines in between keep
      // their own position.
      gen.pushAbsoluteIndent(18);
      p.genSqlStaticClause(t);
      gen.popIndent();
    };
    if (isPrepared(p)) {
      line(1036, "\t\v.EXEC SQL");
      line(1037, AString("\t\r.DECLARE ") + N + " CURSOR");
      if (p.hasSqlWithHold) line(1042, "\t\x0f.WITH HOLD");
      // The cursor refers to the statement by name, and this must be the SqlStatementName that the
      // generated PREPARE uses.
      line(1046, AString("\t\x0f.FOR ") + p.SqlStatementName(a));
    } else {
      line(1054, "\t\v.EXEC SQL");
      line(1055, AString("\t\r.DECLARE ") + N + " CURSOR");
      if (p.hasSqlWithHold) line(1060, "\t\x0f.WITH HOLD");
      line(1064, "\t\x0f.FOR");
      // SELECT, FROM and FOR UPDATE OF are written here because genSqlStaticClause writes only the
      // pieces of a clause and no keyword.
      line(1065, "\t\x0f.SELECT");
      clause(sqlClause_SELECT);
      line(1073, "\t\x0f.FROM");
      clause(sqlClause_FROM);
      clause(sqlClause_WHERE);
      if (p.procOption == optUpdate || p.procOption == optSetUpd) {
        // With ANSI SQL an update cursor gets neither FOR UPDATE OF nor ORDER BY, and its
        // declaration ends after the WHERE clause.
        if (!taskSet.useAnsiSql()) {
          line(1088, "\t\x0f.FOR UPDATE OF");
          clause(sqlClause_FORUPDATE);
        }
      } else {
        clause(sqlClause_ORDERBY);
      }
    }
    line(1106, "\t\v.END-EXEC.");
    cobol::blankLine(unit(), 1107);
  });
}
