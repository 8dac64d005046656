// The working storage of every SQL row record of a program: the record group
// the runtime recognises by "UQKASGSR", the record's data area and the host
// variables and null indicators through which embedded SQL reads and writes
// the row. On 7, 8, 16 and 17 the host variables are the record's storage
// (declare-section layout); elsewhere two views redefine the data area.
#include "appl.h"
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "sqlwriters.h"
#include "taskset.h"

// Walks the record list and writes, for each record that qualifies, its comments, the status
// group, the data area, the records that redefine it and the end mark. The target picks one of two
// layouts for the middle part, genSqlHostVarViews or genSqlHostVarDeclarations, and both go over
// the same items several times to describe the same storage from different sides. An item is
// preceded there by room for a null indicator and a length, so a width changed in one pass has to
// be changed in the others as well.
ModuleSlot modYRBSQDEF("YRBSQDEF", "J3");

namespace {

Module& unit() { return modYRBSQDEF; }

// The values index kIndicatorSites in genSqlHostVarDeclarations, so the order of both has to stay
// in step.
enum SqlKind : uint8_t { kFixed = 0, kVarChar = 1, kVarGraphic = 2, kFloat = 3, kInt = 4, kSmallInt = 5,
                         kGraphic = 6, kPacked = 7 };

[[noreturn]] void raiseSqlDefError(ModuleSlot& m, int site, const char* text) { raiseSqlError(m, site, text); }

void line(unsigned long site, const AString& text) { sqlLine(unit(), site, text); }
// A line with the picture column stop between `head` and `tail`.
void tabbed(unsigned long site, const AString& head, const AString& tail) {
  gen.Code(unit(), site) << head << tabPIC << tail;
  gen.endLine();
}

AString usage() { return taskSet.strComp; }
AString num(long n) { return AString(n); }

bool isHex(const Tvl_RecordItem& i) { return i.dataType() == dt_HEX; }

// Codes 453 and 469 turn varying when the item is too long for their fixed form.
int16_t promotedCode(const Tvl_RecordItem& i) {
  // At 254 bytes code 453 stays as it is, at 255 it becomes 457; for 469 the change comes at 128
  // bytes. Other codes pass through unchanged.
  if (i.sqlCode == 453 && i.bytes() > 254) return 457;
  if (i.sqlCode == 469 && i.bytes() > 127) return 473;
  return i.sqlCode;
}
uint8_t promotedKind(const Tvl_RecordItem& i) { return Tvl_RecordItem::sqlKindOf(promotedCode(i)); }
bool isVarying(uint8_t kind) { return kind == kVarChar || kind == kVarGraphic; }

// The item's picture and usage, trailing blanks dropped.
AString clauseP(const Tvl_RecordItem& i) {
  AString t = i.genPicClause(1) + " " + i.genUsageClause();
  // Callers append a period, which would otherwise stand after a blank when the usage is empty.
  return t.stripTrailingWhite();
}
AString clauseQ(const Tvl_RecordItem& i) {
  AString t = i.genPicEmpty(1) + " " + i.genUsageClause();
  return t.stripTrailingWhite();
}

// True for ANSI SQL on whichever system reaches this layout, or for QBX on QL5TOVA. It puts the
// views inside declare sections and one level deeper.
bool overlayVariant() {
  return taskSet.useAnsiSql() || (taskSet.targSys() == sys_QL5TOVA && taskSet.cobolType() == cobol_QBX);
}
// The leading blank belongs to the text, since callers append this directly to a data name and add
// the period themselves.
AString suffix() { return (taskSet.qywTrace & (qywTrace_SQLERR | qywTrace_SQLIO)) ? " GLOBAL" : ""; }

template <class F>
void forEachItem(const Tvl_Record& r, F f) {
  if (!r.items) return;
  for (auto* n = seqFirst<Tvl_RecordItem*>(*r.items); n; n = n->nextNode()) f(*n->element);
}

void itemComments(const Tvl_RecordItem& i, unsigned long descSite, unsigned long renameSite) {
  if (!i.ref.core) return;
  if (!i.ref.core->description.empty() && taskSet.commentLvl >= 3)
    gen.Comment(unit(), descSite, 64) << i.ref.core->description, gen.endLine();
  if (i.genName() != i.tvlName()) gen.Comment(unit(), renameSite, 65) << i.sqlColName << i.genName(), gen.endLine();
}

// Writes the items three times over the same bytes: the data area, the host variables and the
// indicators. A fixed 10-byte character item takes 4 + 10 bytes in the first two and 2 + 2 + 10 in
// the third, where the prefix splits into indicator and length.
void genSqlHostVarViews(const Tvl_Record& r) {
  const AString R = r.genName();
  const bool on = overlayVariant();
  const AString l10 = on ? "\t\x0f." : "\t\r.", l49 = on ? "\t\x11." : "\t\x0f.";
  // A HEX item is laid out by its promoted kind in the data area and both
  // views alike, so the three line up byte for byte.
  auto hexKind = [](const Tvl_RecordItem& i) { return promotedKind(i); };

  forEachItem(r, [&](const Tvl_RecordItem& i) {
    // A varying HEX item counts its own two length bytes, so just two more precede it. With 300
    // bytes it takes 2 + 300 here and 2 + 2 + 298 in the views.
    if (isHex(i) && isVarying(hexKind(i))) line(101, "\t\r.10  FILLER\t\x10.PIC X(2).");
    else line(isHex(i) ? 107 : 114, "\t\r.10  FILLER\t\x10.PIC X(4).");
    itemComments(i, 121, 127);
    tabbed(136, AString("\t\r.10  ") + i.genName() + " ", clauseP(i) + ".");
  });

  if (on) {
    // The REDEFINES entry stays outside the declare section; the section opens beneath it and
    // holds the level 03 group.
    line(149, AString("\t\v.02  QYWSQL-") + R + "-H-R REDEFINES " + R + ".");
    line(150, "\t\v.EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
    line(151, AString("\t\r.03  QYWSQL-") + R + "-H.");
  } else {
    line(155, AString("\t\v.02  QYWSQL-") + R + "-H REDEFINES " + R + ".");
  }
  // Numbers the fillers of the variant so that their names differ; the indicator view starts again
  // at 1.
  int n = 1;
  // The prefix line of an item: a numbered filler with the variant, else
  // `offText` or the filler `offHead` before the column stop.
  auto prefix = [&](unsigned long offSite, unsigned long onSite, const char* offText, const char* width,
                    const char* offHead = nullptr) {
    if (on) line(onSite, AString("\t\x0f.10  FILLER-") + num(n++) + " PIC X(" + width + ").");
    else if (offText) line(offSite, offText);
    else tabbed(offSite, offHead, AString("PIC X(") + width + ").");
  };
  const bool promoteAll = taskSet.targSys() == sys_QL5TOVA && taskSet.cobolType() == cobol_QBX;
  forEachItem(r, [&](const Tvl_RecordItem& i) {
    const AString I = i.genName();
    // HEX items have to use the promoted kind, as the data area above does. Other items keep their
    // stored kind unless QBX on QL5TOVA promotes everything.
    const uint8_t kind = (promoteAll || isHex(i)) ? promotedKind(i) : i.sqlKind;
    const long bytes = i.bytes();
    switch (kind) {
      case kVarChar:
      case kVarGraphic: {
        const bool chars = kind == kVarChar;
        if (chars) prefix(202, 195, nullptr, "2", "\t\r.10  FILLER");
        else prefix(229, 222, nullptr, "2", "\t\r.10  FILLER ");
        // For HEX the two length bytes come off first: 300 bytes give PIC X(298), and a graphic of
        // 302 bytes gives PIC G(150). A graphic that is not HEX has no such bytes in its size, so
        // 200 give G(100).
        AString v = chars ? (isHex(i) ? AString("PIC X(") + num(bytes - 2) + ")" : i.genPicClause(1))
                          : AString("PIC G(") + num(isHex(i) ? (bytes - 2) / 2 : bytes / 2) + ") DISPLAY-1";
        const unsigned long s = on ? (chars ? 196 : 223) : (chars ? 203 : 230);
        line(s, l10 + "10  " + I + ".");
        tabbed(s + 1, l49 + "49  QYWSQL-VAR-LENGTH", AString("PIC S9(4) ") + usage() + ".");
        tabbed(s + 2, l49 + "49  QYWSQL-VAR-DATA ", v + ".");
        break;
      }
      case kFloat:
        prefix(248, 244, "\t\r.10  FILLER\t\x10.PIC X(4).", "4");
        if (bytes == 4) tabbed(on ? 257 : 261, l10 + "10  " + I + " ", "USAGE COMP-1.");
        else if (bytes == 8) tabbed(on ? 271 : 275, l10 + "10  " + I + " ", "USAGE COMP-2.");
        else raiseSqlDefError(modYRBSQDEF, 1, "Invalid byte length specified for LONG FLOAT SQL data type");
        break;
      case kInt:
        prefix(297, 292, "\t\r.10  FILLER\t\x10.PIC X(4).", "4");
        tabbed(on ? 293 : 298, l10 + "10  " + I + " ", AString("PIC S9(9) ") + usage() + ".");
        break;
      case kSmallInt:
        prefix(315, 310, "\t\r.10  FILLER\t\x10.PIC X(4).", "4");
        tabbed(on ? 311 : 316, l10 + "10  " + I + " ", AString("PIC S9(4) ") + usage() + ".");
        break;
      case kGraphic:
        prefix(333, 328, "\t\r.10  FILLER\t\x10.PIC X(4).", "4");
        tabbed(on ? 329 : 334, l10 + "10  " + I + " ", AString("PIC G(") + num(bytes / 2) + ") DISPLAY-1.");
        break;
      default:
        // A packed HEX item has its picture derived from its size: 5 bytes hold 9 digits and a
        // sign, 2 * 5 - 1. Other packed items fall to the branch below with their own picture.
        if (kind == kPacked && isHex(i)) {
          prefix(353, 348, "\t\r.10  FILLER\t\x10.PIC X(4).", "4");
          tabbed(on ? 349 : 354, l10 + "10  " + I + " ", AString("PIC S9(") + num(2 * bytes - 1) + ") COMP-3.");
        } else {
          if (on) tabbed(370, AString("\t\x0f.10  FILLER-") + num(n++) + " ", "PIC X(4).");
          else tabbed(375, "\t\r.10  FILLER ", "PIC X(4).");
          tabbed(on ? 371 : 376, l10 + "10  " + I + " ", clauseP(i) + ".");
        }
    }
  });

  if (on) {
    line(392, "\t\v.EXEC SQL END DECLARE SECTION END-EXEC.");
    line(393, AString("\t\v.02  QYWSQL-") + R + "-I-R REDEFINES " + R + ".");
    line(394, "\t\v.EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
    line(395, AString("\t\r.03  QYWSQL-") + R + "-I.");
  } else {
    line(399, AString("\t\v.02  QYWSQL-") + R + "-I REDEFINES " + R + ".");
  }
  n = 1;
  forEachItem(r, [&](const Tvl_RecordItem& i) {
    // The indicator takes the item's name and the first two bytes of its slot, which the host
    // variable view leaves as filler, so value and indicator do not overlap.
    tabbed(433, AString("\t\r.10  ") + i.genName() + " ", AString("PIC S9(4) ") + usage() + ".");
    line(434, AString("\t\r.10  FILLER-") + num(n++) + ".");
    tabbed(435, "\t\x0f.49  QYWSQL-VAR-LENGTH ", AString("PIC S9(4) ") + usage() + ".");
    const AString w = isHex(i) && isVarying(promotedKind(i)) ? AString("PIC X(") + num(i.bytes() - 2) + ")" : clauseQ(i);
    tabbed(436, "\t\x0f.49  QYWSQL-VAR-DATA ", w + ".");
  });
  if (on) line(446, "\t\v.EXEC SQL END DECLARE SECTION END-EXEC.");
}

// The host variable group comes first and owns the storage; the indicator group and the record
// follow as redefinitions of it. The section opened here is left open, and genSqlRecordDefs closes
// it after the redefining records.
void genSqlHostVarDeclarations(const Tvl_Record& r) {
  const AString R = r.genName();
  line(466, "\t\v.EXEC SQL BEGIN DECLARE SECTION END-EXEC.");
  line(467, AString("\t\a.01  QYWSQL-") + R + "-H" + suffix() + ".");
  forEachItem(r, [&](const Tvl_RecordItem& i) {
    const AString I = i.genName();
    const long bytes = i.bytes();
    const uint8_t kind = promotedKind(i);
    static const unsigned long kIndicatorSites[] = {609, 504, 525, 537, 560, 571, 582, 595};
    // A packed item that is not HEX is written by the default branch, so its indicator takes that
    // branch's site, 609, and not 595 from the table.
    unsigned long site = kind == kPacked && !isHex(i) ? 609 : kIndicatorSites[kind <= kPacked ? kind : 0];
    // The indicator is named by item position, so item 3 of record R has QYWSQL-R-I-3. Together
    // with the two bytes after it, filler or length, it fills four bytes ahead of the data.
    tabbed(site, AString("\t\v.02  QYWSQL-") + R + "-I-" + num(i.itemPosition) + " ", "PIC S9(4) COMP.");
    switch (kind) {
      case kVarChar:
      case kVarGraphic: {
        const bool chars = kind == kVarChar;
        AString v = chars ? (isHex(i) ? AString("PIC X(") + num(bytes - 2) + ")" : i.genPicClause(1))
                          : AString("PIC G(") + num(isHex(i) ? (bytes - 2) / 2 : bytes / 2) + ") DISPLAY-1";
        const unsigned long s = chars ? 505 : 526;
        line(s, AString("\t\v.02  ") + I + ".");
        tabbed(s + 1, "\t\r.49  QYWSQL-VAR-LENGTH ", AString("PIC S9(4) ") + usage() + ".");
        tabbed(s + 2, "\t\r.49  QYWSQL-VAR-DATA ", v + ".");
        break;
      }
      case kFloat:
        line(538, "\t\v.02  FILLER\t\x12.PIC X(2).");
        if (bytes == 4) tabbed(544, AString("\t\v.02  ") + I + " ", "COMP-1.");
        else if (bytes == 8) tabbed(550, AString("\t\v.02  ") + I + " ", "COMP-2.");
        else raiseSqlDefError(modYRBSQDEF, 1, "Invalid byte length specified for LONG FLOAT SQL data type");
        break;
      case kInt:
        line(561, "\t\v.02  FILLER\t\x12.PIC X(2).");
        tabbed(562, AString("\t\v.02  ") + I + " ", AString("PIC S9(9) ") + usage() + ".");
        break;
      case kSmallInt:
        line(572, "\t\v.02  FILLER\t\x12.PIC X(2).");
        tabbed(573, AString("\t\v.02  ") + I + " ", AString("PIC S9(4) ") + usage() + ".");
        break;
      case kGraphic:
        line(583, "\t\v.02  FILLER\t\x12.PIC X(2).");
        tabbed(584, AString("\t\v.02  ") + I + " ", AString("PIC G(") + num(bytes / 2) + ") DISPLAY-1.");
        break;
      default:
        if (kind == kPacked && isHex(i)) {
          line(596, "\t\v.02  FILLER\t\x12.PIC X(2).");
          tabbed(597, AString("\t\v.02  ") + I + " ", AString("PIC S9(") + num(2 * bytes - 1) + ") COMP-3.");
        } else {
          line(610, "\t\v.02  FILLER\t\x12.PIC X(2).");
          tabbed(611, AString("\t\v.02  ") + I + " ", clauseP(i) + ".");
        }
    }
  });
  line(620, AString("\t\b.01  QYWSQL-") + R + "-I REDEFINES QYWSQL-" + R + "-H.");
  int n = 1;
  forEachItem(r, [&](const Tvl_RecordItem& i) {
    tabbed(655, AString("\t\v.02  ") + i.genName() + " ", AString("PIC S9(4) ") + usage() + ".");
    line(656, AString("\t\v.02  DUMMY-") + num(n++) + ".");
    tabbed(657, "\t\r.49  QYWSQL-VAR-LENGTH ", AString("PIC S9(4) ") + usage() + ".");
    // A varying item is spelled as plain characters, graphic ones too, because this view has to
    // cover the bytes and not to type them: 200 graphic bytes that are not HEX become PIC X(200).
    AString w = isVarying(i.sqlKind) ? AString("PIC X(") + num(isHex(i) ? i.bytes() - 2 : i.bytes()) + ")" : clauseP(i);
    tabbed(658, "\t\r.49  QYWSQL-VAR-DATA ", w + ".");
  });
  // Redefines the host variable group and not the indicator view, since COBOL wants the entry that
  // owns the storage named.
  line(670, AString("\t\a.01  ") + R + " REDEFINES QYWSQL-" + R + "-H" + suffix() + ".");
  n = 1;
  forEachItem(r, [&](const Tvl_RecordItem& i) {
    itemComments(i, 682, 688);
    const long bytes = i.bytes();
    if (isVarying(i.sqlKind)) {
      const bool chars = i.sqlKind == kVarChar;
      const unsigned long s = chars ? 704 : 724;
      AString v = chars ? (isHex(i) ? AString("PIC X(") + num(bytes - 2) + ")" : i.genPicClause(1))
                        : AString("PIC G(") + num(isHex(i) ? (bytes - 2) / 2 : bytes / 2) + ") DISPLAY-1";
      line(s, "\t\v.02  FILLER\t\x12.PIC X(2).");
      line(s + 1, AString("\t\v.02  DUMMY-") + num(n++) + ".");
      tabbed(s + 2, "\t\r.49  QYWSQL-VAR-LENGTH ", AString("PIC S9(4) ") + usage() + ".");
      // The program's name for a varying item is put on the data part, so the length stays out of
      // ordinary references to it.
      tabbed(s + 3, AString("\t\r.49  ") + i.genName(), v + ".");
    } else {
      line(738, "\t\v.02  FILLER\t\x12.PIC X(4).");
      tabbed(739, AString("\t\v.02  ") + i.genName(), clauseP(i) + ".");
    }
  });
}

// A null application is allowed: the record then has to be a process object to qualify. A
// parameter mark rules a record out in either case.
bool isWritten(const Tvl_Record& r, const Tvl_Appl* a) {
  return r.recordType == 6 && (r.isProcessObject || (a && a->isRecordInAddlRecords(r.tvlName()))) && !r.parameterMark;
}

}  // namespace

void Task_GenAppl::genSqlRecordDefs() {
  Module& m = unit();
  const bool declare = isDeclareSectionTarget();
  for (auto* rn = seqFirst<Tvl_Record*>(Tvl_Record::class_list()); rn; rn = rn->nextNode()) {
    const Tvl_Record& r = *rn->element;
    if (!isWritten(r, appl)) continue;
    const AString R = r.genName();
    if (taskSet.commentLvl >= 3) {
      gen.CommentSeparator(m, 773);
      gen.Comment(m, 775, 413) << r.tvlName(), gen.endLine();
      for (auto* t = seqFirst<SqlTableName>(r.sqlTables); t; t = t->nextNode()) {
        if (t->element.isHostVariable)
          gen.Comment(m, 786, 414) << AString(taskSet.charSqlHostVar()) << t->element.name, gen.endLine();
        else
          gen.Comment(m, 791, 415) << t->element.name, gen.endLine();
      }
      gen.Comment(m, 796, 416) << tabPIC, gen.endLine();
      forEachItem(r, [&](const Tvl_RecordItem& i) {
        gen.Comment(m, 805, 417) << i.tvlName() << tabPIC << i.sqlColName, gen.endLine();
      });
      gen.CommentSeparator(m, 808);
    }
    line(816, AString("\t\a.01  QYWSTA-") + R + "-GP" + suffix() + ".");
    line(817, "\t\v.02  QYWSTA-ID\t\x0f.PIC X(8)");
    line(818, "\t'.VALUE \"UQKASGSR\".");
    tabbed(819, AString("\t\v.02  QYWSTA-") + R + "-LL ", AString("PIC S9(8) ") + usage());
    // A record of 100 bytes gives VALUE +128.
    tabbed(820, "\t\x1b.", AString("VALUE +") + AString(static_cast<unsigned long>(r.recordMaxSize) + 28) + ".");
    r.genStatusCodeArea();
    line(827, "\t\v.02  FILLER\t\x12.PIC X(18)");
    line(828, AString("\t'.VALUE \"") + R + "\".");
    // In this layout the host variables live in a separate level 01 entry, so the status group
    // holds an area of the record's size and closes with its own end mark at once.
    if (declare) {
      line(839, AString("\t\v.02  QYWSTA-") + R + "-SEG");
      line(840, AString("\t'.PIC X(") + AString(static_cast<unsigned long>(r.recordMaxSize)) + ").");
      line(841, "\t\v.02  FILLER\t\x12.PIC X(4)");
      line(842, "\t'.VALUE \"*END\".");
    }
    r.genProlog();
    if (R != r.tvlName()) gen.Comment(m, 853, 65) << r.tvlName() << R, gen.endLine();
    if (!declare) line(863, AString("\t\v.02  ") + R + ".");
    // A record of size zero gets the end mark as its whole content. The jump skips both the
    // opening and the closing of the declare section, so the two stay paired.
    if (r.recordMaxSize == 0) {
      line(964, "\t\v.03  FILLER\t\x12.PIC X(4)");
      line(965, "\t'.VALUE \"*END\".");
      continue;
    }
    if (declare) genSqlHostVarDeclarations(r);
    else genSqlHostVarViews(r);
    for (const Tvl_Record* redefining : r.redefiningRecords()) {
      const Tvl_Record& e = *redefining;
      const AString E = e.genName();
      e.genProlog();
      if (E != e.tvlName()) gen.Comment(m, 910, 65) << e.tvlName() << E, gen.endLine();
      if (declare) line(917, AString("\t\a.01  ") + E + " REDEFINES QYWSQL-" + R + "-H.");
      else line(921, AString("\t\v.02  ") + E + " REDEFINES " + R + ".");
      e.genRecordItems(0, 0);
      // Pads a shorter redefinition to the full size: 100 against 80 adds PIC X(20). The test also
      // keeps the difference positive for the unsigned cast.
      if (r.recordMaxSize > e.recordMaxSize)
        line(932, AString("\t\r.03  FILLER\t\x10.PIC X(") +
                      AString(static_cast<unsigned long>(r.recordMaxSize - e.recordMaxSize)) + ").");
    }
    if (declare) {
      line(942, "\t\v.EXEC SQL END DECLARE SECTION END-EXEC.");
    } else {
      // No period before the VALUE line that finishes the entry.
      line(947, "\t\v.02  FILLER\t\x12.PIC X(4)");
      line(948, "\t'.VALUE \"*END\".");
    }
  }
}
