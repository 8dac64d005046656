// The segment search arguments of every hierarchical-database process, each a
// self-describing area whose length precedes it; the start-up code that points
// every path-table entry at its segment record; and the switches that tell a
// SCAN whether a set-scan is pending for its record.
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "items.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "segments.h"
#include "taskset.h"

// Writes the COBOL data areas and start-up calls for the processes and segment records that the
// application lists, each kind into a module of its own; without an application nothing is
// written. The procedure code fills and passes these areas by name, so the names and running
// numbers must follow the same counting as the moves and calls that use them. Path entries are
// numbered as in the declared path table, because both sides take them from hquPathEntries.
ModuleSlot mDLSSA("YRBDLSSA", "J1"), mDLSSI("YRBDLSSI", "A2"), mDLSTS("YRBDLSTS", "A0");

using std::string;

namespace {

constexpr uint8_t kScan = 9;

string blanks(size_t n) { return string(n, ' '); }
void line(Module& m, unsigned long site, size_t indent, const string& text) { cobol::line(m, site, indent, AString(text)); }
// A level-05 FILLER with its picture and value.
void filler(unsigned long site, const string& pic, const string& value) {
  line(mDLSSA, site, 13, "05  FILLER" + blanks(6) + "PIC " + pic + " VALUE \"" + value + "\".");
}

// The picture and usage of an operand field, trailing blanks dropped.
string operandPicture(const Tvl_Symbol* operand) {
  // A null operand also fails the cast, so it gets the one-byte picture too.
  const auto* item = dynamic_cast<const Tvl_ItemInstance*>(operand);
  if (!item) return "PIC X(1)";
  // An empty usage clause would leave a blank at the end. The callers append the closing period
  // directly, so "PIC X(5) " has to become "PIC X(5)" first.
  string s = item->genPicClause(1).str() + " " + item->genUsageClause().str();
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}
// The operand's COBOL name; an unresolved operand keeps its source text.
string operandName(const Tvl_SsaQual& q) { return q.fieldSymbol ? q.fieldSymbol->genName().str() : q.valueText.str(); }
int32_t operandBytes(const Tvl_Symbol* operand) { return operand ? operand->bytes() : 0; }

// Uses the site numbers site, site + 2 and site + 3; the insert completes the comment text before
// endLine closes it.
void banner(Module& m, unsigned long site, unsigned long text, const AString& insert) {
  gen.CommentSeparator(m, site);
  gen.Comment(m, site + 2, text) << insert;
  gen.endLine();
  gen.CommentSeparator(m, site + 3);
}

void genSsa(const Tvl_Process& p, Tvl_Ssa& s, unsigned i) {
  Module& m = mDLSSA;
  const string c = taskSet.strComp.str(), id = p.genName().str() + "-" + std::to_string(i);
  line(m, 130, 7, "01  QYWSSAH-" + id + ".");
  // The short form is the segment name and a blank, 8 + 1 = 9 bytes, which is the fixed length.
  // genHquScanOption moves no operands for such a process, so no operand fields are declared.
  if (p.procOption == kScan && !p.ssaModified) {
    line(m, 140, 11, "02  FILLER" + blanks(8) + "PIC S9(8) " + c + " VALUE +9.");
    line(m, 141, 11, "02  QYWSSA-" + id + ".");
    filler(142, "X(8)", s.segmentName.str());
    filler(143, "X(1)", " ");
    return;
  }
  line(m, 152, 11, "02  FILLER" + blanks(8) + "PIC S9(8) " + c);
  // The length comes from computeLength and not from the lines below, so a change to the fields
  // has to be matched there. With no command codes and one qualification on a 10-byte operand, the
  // fields add up to 8 + 1 + 8 + 2 + 10 + 1 + 1 = 31 bytes.
  line(m, 153, 29, "VALUE +" + std::to_string(s.computeLength()) + ".");
  line(m, 154, 11, "02  QYWSSA-" + id + ".");
  filler(155, "X(8)", s.segmentName.str());
  // Without command codes the asterisk is left out as well, and a picture of X(0) is avoided.
  // Codes "PN" give "*" and then an X(2) field.
  if (!s.commandCodes.empty()) {
    filler(162, "X(1)", "*");
    filler(163, "X(" + std::to_string(s.commandCodes.length()) + ")", s.commandCodes.str());
  }
  auto* first = seqFirst<Tvl_SsaQual*>(s.qualifications);
  if (s.firstQualOnly) {
    // The concatenated key: the first qualification's operand alone.
    filler(172, "X(1)", "(");
    // The suffix -1 is the number that genSsaValueMoves gives the first qualification.
    if (first)
      cobol::dataLine(m, 188, 13, AString("05  " + operandName(*first->element) + "-1 "),
                      AString(operandPicture(first->element->fieldSymbol) + "."));
    filler(193, "X(1)", ")");
  } else if (first) {
    filler(202, "X(1)", "(");
    unsigned k = 0;
    for (auto* q = first; q; q = q->nextNode()) {
      const Tvl_SsaQual& qual = *q->element;
      // The number keeps field names apart when one operand is used twice in an SSA, as in a range
      // test, and it counts just as genSsaValueMoves does.
      ++k;
      // The connecting operator stands in front of the qualification that it joins to the one
      // before.
      if (qual.boolOp != ssaBool_NONE) filler(220, "X(1)", string(1, enumToChar(qual.boolOp)));
      filler(229, "X(8)", qual.fieldName.str());
      filler(230, "X(2)", enumToString(qual.relOp).str());
      cobol::dataLine(m, 231, 13, AString("05  " + operandName(qual) + "-" + std::to_string(k) + " "),
                      AString(operandPicture(qual.fieldSymbol) + "."));
    }
    filler(237, "X(1)", ")");
  }
  // The blank ends the argument, with or without qualifications.
  filler(242, "X(1)", " ");
}

void genSetScanSsas(const Tvl_Process& p) {
  Module& m = mDLSSA;
  const string c = taskSet.strComp.str();
  banner(m, 254, 154, p.genName());
  unsigned k = 0;
  for (auto* n = seqFirst<Tvl_SsaQual*>(p.setScanSSAs); n; n = n->nextNode()) {
    // The segment name stands in the qualification's field name, the key
    // field's name in its value text.
    const Tvl_SsaQual& q = *n->element;
    const string d = p.genName().str() + "-" + std::to_string(++k);
    line(m, 277, 7, "01  QYWSSASH-" + d + ".");
    // The 21 bytes are the fixed parts: segment name 8, parenthesis 1, key field name 8, operator
    // 2, closing parenthesis 1 and blank 1. A 10-byte key gives +31.
    line(m, 278, 11, "02  FILLER" + blanks(8) + "PIC S9(8) " + c + " VALUE +" +
                         std::to_string(operandBytes(q.fieldSymbol) + 21) + ".");
    line(m, 279, 11, "02  QYWSSAS-" + d + ".");
    filler(280, "X(8)", q.fieldName.str());
    line(m, 281, 13, "05  QYWSSAS-" + d + "-LP");
    line(m, 282, 29, "PIC X(1) VALUE \"(\".");
    filler(283, "X(8)", q.valueText.str());
    line(m, 284, 13, "05  QYWSSAS-" + d + "-RO");
    line(m, 285, 29, "PIC X(2) VALUE \"" + enumToString(q.relOp).str() + "\".");
    // The operand name needs no number, because the area holds a single qualification;
    // genSetScanValueMoves addresses it by the same plain name.
    cobol::dataLine(m, 286, 13, AString("05  " + operandName(q) + " "), AString(operandPicture(q.fieldSymbol) + "."));
    filler(287, "X(1)", ")");
    filler(288, "X(1)", " ");
  }
}

}  // namespace

void Task_GenAppl::yrbdlssa() {
  if (!appl) return;
  for (auto* n = seqFirst<Tvl_Process*>(appl->hquProcesses); n; n = n->nextNode()) {
    const Tvl_Process& p = *n->element;
    if (p.ssas.count > 0) {
      banner(mDLSSA, 116, 153, p.genName());
      unsigned i = 0;
      for (auto* s = seqFirst<Tvl_Ssa*>(p.ssas); s; s = s->nextNode()) genSsa(p, *s->element, ++i);
    }
    // This is the same record test under which genHquScanOption performs the set-scan section,
    // whose call passes these areas.
    if (p.procOption == kScan && p.objectRecord && p.objectRecord->usedInSetScan) genSetScanSsas(p);
  }
}

void Task_GenAppl::yrbdlssi() {
  if (!appl) return;
  const string adr = taskSet.uqkADR.str();
  for (auto* n = seqFirst<Tvl_Process*>(appl->hquProcesses); n; n = n->nextNode()) {
    const Tvl_Process& p = *n->element;
    // Only these processes have a QYWPATH group declared, so a call for another one would name an
    // unknown field.
    if (!hasHquPathTable(p, *appl)) continue;
    unsigned j = 0;
    for (const Tvl_Record* r : hquPathEntries(p)) {
      // The number goes up before the null test, since the path table also counts an entry without
      // a record. If the second of three entries is null, calls are written for entries 1 and 3.
      ++j;
      // An entry without a segment record keeps its null pointer.
      if (!r) continue;
      const string R = r->genName().str();
      line(mDLSSI, 146, 11, "CALL \"" + adr + "\" USING");
      line(mDLSSI, 147, 16, R + " OF QYWSEG-" + R + "-GP");
      line(mDLSSI, 148, 16, "QYWPATH-" + p.genName().str() + "-" + std::to_string(j) + ".");
    }
  }
}

void Task_GenAppl::yrbdlsts() {
  if (!appl) return;
  uint32_t count = 0;
  // Counted in a pass of its own because the value is written ahead of the switches. The loop
  // below has to select by the same flag, or the count and the group would disagree.
  for (auto* n = seqFirst<Tvl_Record*>(appl->hquSegmentRecords); n; n = n->nextNode()) count += n->element->usedInSetScan;
  // Without a set-scan record the group is left out: its count would be 0.
  if (count == 0) return;
  Module& m = mDLSTS;
  line(m, 84, 7, "01  QYWSCAN-HQU-SWITCHES.");
  line(m, 85, 11, "02  QYWSCAN-HQU-SWITCHES-CNT PIC S9(4) " + taskSet.strComp.str());
  cobol::dataLine(m, 86, 15, AString(), AString("VALUE " + std::to_string(count) + "."));
  line(m, 87, 11, "02  QYWSCAN-HQU-SWITCHES-GRP.");
  for (auto* n = seqFirst<Tvl_Record*>(appl->hquSegmentRecords); n; n = n->nextNode()) {
    if (!n->element->usedInSetScan) continue;
    const string R = n->element->genName().str();
    // The switch starts as "N", so a SCAN with no set-scan pending goes straight to its ordinary
    // call.
    line(m, 99, 13, "05  QYWSCAN-" + R + "-SW PIC X(1) VALUE \"N\".");
    line(m, 100, 15, "88  QYWSCAN-" + R + "-SW-ON  VALUE \"Y\".");
    line(m, 101, 15, "88  QYWSCAN-" + R + "-SW-OFF VALUE \"N\".");
  }
}
