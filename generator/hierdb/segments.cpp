// The segment areas and path tables of working storage: a self-describing
// group per segment record, which the runtime services fill from the
// database's I/O area, and a list of pointers per process that reads or
// writes a path of segments.
#include <string>
#include <vector>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "parts.h"
#include "recordwriters.h"
#include "records.h"
#include "segments.h"
#include "taskset.h"

ModuleSlot mDLSEG("YRBDLSEG", "J0");

using std::string;

namespace {

constexpr uint8_t kAdd = 1, kScan = 9, kUpdate = 14;

string blanks(size_t n) { return string(n, ' '); }
void line(unsigned long site, size_t indent, const string& text) { cobol::line(mDLSEG, site, indent, AString(text)); }
void data(unsigned long site, size_t indent, const string& text, const string& clause) {
  cobol::dataLine(mDLSEG, site, indent, AString(text), AString(clause));
}

bool updatesPath(const Tvl_Process& q) { return q.procOption == kUpdate || (q.procOption == kScan && q.isScanUpdate); }

// Whether a path call updates the same object as `p`: then `p` replaces or
// deletes through that path and needs a table for its own segment.
bool followsPathUpdateOf(const Tvl_Process& p, const Tvl_Appl& a) {
  for (auto* n = seqFirst<Tvl_Process*>(a.hquProcesses); n; n = n->nextNode()) {
    const Tvl_Process& q = *n->element;
    if (updatesPath(q) && q.isPathCall && q.procObjectName == p.procObjectName) return true;
  }
  return false;
}

void genHquPathTable(const Tvl_Process& p, const Tvl_Appl& a) {
  if (!hasHquPathTable(p, a)) return;
  std::vector<const Tvl_Record*> entries = hquPathEntries(p);
  const bool follower = !p.isPathCall;
  const size_t counted = follower ? 1 : entries.size();
  const string P = p.genName().str(), c = taskSet.strComp.str();
  // The values stand in column 40, under the clauses the column stop wraps there.
  line(196, 7, "01  QYWPATH-" + P + "-GP.");
  data(197, 11, "02  QYWPATH-ID" + blanks(18), "PIC X(08)");
  line(198, 39, "VALUE \"UQK1HPAT\".");
  data(199, 11, "02  QYWPATH-" + P + "-LL" + blanks(6), "PIC S9(8) " + c);
  line(200, 39, "VALUE " + std::to_string(counted * 12 + 24) + ".");
  data(201, 11, "02  FILLER" + blanks(22), "PIC X(20)");
  line(202, 39, "VALUE \"*QYWPATH\".");
  line(203, 11, "02  QYWPATH-" + P + "-PTR.");
  // A path table without an entry keeps its counted entry, so that the
  // length value and the entries agree.
  if (entries.empty() && counted == 1) entries.push_back(nullptr);
  size_t j = 0;
  for (const Tvl_Record* r : entries) {
    line(228, 13, "03 QYWPATH-" + P + "-" + std::to_string(++j));
    data(229, 27, "", "USAGE IS POINTER.");
    data(230, 13, "03 FILLER" + blanks(5), "PIC S9(8) " + c);
    data(231, 27, "", "VALUE " + std::to_string(r ? r->recordMaxSize : 0) + ".");
    data(r && r->varLengthSymbol ? 237 : 244, 13, "03 FILLER" + blanks(17),
         string("PIC X(4) VALUE \"") + (r && r->varLengthSymbol ? "V" : "F") + "\".");
  }
  data(252, 11, "02  FILLER" + blanks(18), "PIC X(4) VALUE \"*END\".");
}

uint32_t varLengthOffset(const Tvl_Record& r) {
  const auto* item = dynamic_cast<const Tvl_RecordItem*>(r.varLengthSymbol);
  return item ? item->offset : 0;
}

void genHquSegmentArea(const Tvl_Record& r) {
  // A record of the caller has its area there.
  if (r.parameterMark) return;
  const string R = r.genName().str(), c = taskSet.strComp.str();
  line(280, 7, "01  QYWSEG-" + R + "-GP.");
  data(281, 11, "02  QYWSEG-" + R + "-ID ", "PIC X(08)");
  data(282, 37, "", "VALUE \"UQKASGDS\".");
  data(283, 11, "02  QYWSEG-" + R + "-LL ", "PIC S9(8) " + c);
  data(284, 37, "", "VALUE " + std::to_string(r.recordMaxSize + 24) + ".");
  r.genStatusCodeArea();
  data(291, 11, "02  FILLER" + blanks(13), "PIC X(15)");
  data(295, 34, "", "VALUE \"" + r.tvlName().str() + "\".");
  data(303, 11, "02  FILLER ", string("PIC X(1) VALUE \"") + (r.varLengthSymbol ? "V" : "F") + "\".");
  line(304, 11, "02  FILLER" + blanks(18) + "PIC S9(4) " + c);
  line(305, 39, "VALUE +" + std::to_string(varLengthOffset(r)) + ".");
  r.genProlog();
  r.genAliasComment();
  line(319, 11, "02  " + R + ".");
  if (r.recordMaxSize == 0 && !r.isProcessObject) {
    data(409, 11, "03  FILLER" + blanks(18), "PIC X(4)");
    data(410, 39, "", "VALUE \"*END\".");
    return;
  }
  r.genRecordItems(0, 0);
  if (r.usedInSetEmpty) {
    line(340, 11, "02  QYW-INIT-" + R + " REDEFINES " + R + ".");
    r.genEmptyRecordItems(0);
  }
  genRedefiningRecords(r);
  data(395, 11, "02  FILLER" + blanks(18), "PIC X(4) VALUE \"*END\".");
}

}  // namespace

bool hasHquPathTable(const Tvl_Process& p, const Tvl_Appl& a) {
  return p.isPathCall || (updatesPath(p) && followsPathUpdateOf(p, a));
}

std::vector<const Tvl_Record*> hquPathEntries(const Tvl_Process& p) {
  std::vector<const Tvl_Record*> entries;
  bool carry = false;
  for (auto* n = seqFirst<Tvl_Ssa*>(p.ssas); n; n = n->nextNode()) {
    const Tvl_Ssa& s = *n->element;
    if (!(s.pathFlag || carry || !n->nextNode())) continue;
    entries.push_back(s.segmentRecord);
    carry = p.procOption == kAdd;
  }
  return entries;
}

void Task_GenAppl::genHquSegments() {
  if (!appl) return;
  for (auto* n = seqFirst<Tvl_Process*>(appl->hquProcesses); n; n = n->nextNode()) genHquPathTable(*n->element, *appl);
  for (auto* n = seqFirst<Tvl_Record*>(appl->hquSegmentRecords); n; n = n->nextNode()) genHquSegmentArea(*n->element);
}
