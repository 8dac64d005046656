// The procedure code of a process on a segment record: the moves that fill its
// segment search arguments, the database call of its option between the
// runtime's requests, and for a SCAN the section that positions a set-scan.
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "items.h"
#include "module.h"
#include "parts.h"
#include "records.h"
#include "taskset.h"

// Writes the COBOL procedure code of a database process as lines of one module. genHquOption picks
// the call code from the process option and writes, in this order, the preparation of the search
// arguments or the I/O area, the database call and the runtime request that follows it. SCAN takes
// its own route, because it must first test whether a set-scan is pending, and genHquSetScan
// writes the section which that route performs. The data names are built here from process and
// record names and must match those the storage writers declare.
ModuleSlot mDLPRC("YRBDLPRC", "E1");

using std::string;

namespace {

// The numbers are compared with procOption, which section() casts to Enum_ProcOption, so they have
// to stay in step with that enum.
constexpr uint8_t kAdd = 1, kDelete = 4, kInquiry = 7, kReplace = 8, kScan = 9, kUpdate = 14;

void line(unsigned long site, size_t indent, const string& text) { cobol::line(mDLPRC, site, indent, AString(text)); }

// On these targets the database call goes through the runtime service and a PSB may have to be
// scheduled first; on the others the program calls CBLTHQU itself.
bool tova() { return taskSet.targSys() == 3 || taskSet.targSys() == 8; }

string P(const Tvl_Process& p) { return p.genName().str(); }
string R(const Tvl_Process& p) { return p.objectRecord ? p.objectRecord->genName().str() : p.procObjectName.str(); }
// A process without a PCB gets the number 0, so its argument reads QYWPCB-0.
string N(const Tvl_Process& p) { return std::to_string(p.processPcb ? p.processPcb->number : 0); }
string section(const Tvl_Process& p) {
  return "QYW" + string(enumToAbbrev(static_cast<Enum_ProcOption>(p.procOption))) + "-" + P(p);
}
// The statement stays open: the deeper indented lines written after it are further arguments, up
// to the next verb, and their order is the order in which the service receives them.
string services() { return "CALL \"" + taskSet.uqkSVC.str() + "\" USING QYWRTS-CONTROL-BLOCK"; }
void segmentArea(unsigned long site, const Tvl_Process& p) { line(site, 19, R(p) + " OF QYWSEG-" + R(p) + "-GP"); }
void terminateTest(unsigned long site) {
  line(site, 11, "IF QYWRTS-TERMINATE");
  line(site + 1, 13, "GO TO QYWTERMINATE");
  line(site + 2, 11, "END-IF");
}

void genResetScanSwitch(const Tvl_Process& p) {
  // An option other than SCAN cancels a pending set-scan, so that a later SCAN goes straight to
  // its own call. The switch is declared only for records with usedInSetScan.
  if (p.objectRecord && p.objectRecord->usedInSetScan) line(417, 11, "SET QYWSCAN-" + R(p) + "-SW-OFF TO TRUE");
}

void genSchedulePsbCheck(const Tvl_Process& p, const Tvl_Appl& a) {
  if (a.hasQYWDLPCBAsInputParm) return;
  line(667, 11, "IF QYWRTS-PSB-PTR = NULLS");
  line(668, 13, "PERFORM QYWSCHEDULE-PSB");
  // The pointer is tested again after scheduling: if it is still null, the record gets its
  // hard-error status and control jumps past the database call.
  line(669, 13, "IF QYWRTS-PSB-PTR = NULLS");
  line(670, 15, "SET QYWSTA-" + R(p) + "-HRD TO TRUE");
  // The -ERR label is written at the end of genHquOption under matching conditions, so the two
  // places have to change together.
  if (p.errorRoutineName == "QYWRTN") line(674, 15, "GO TO " + section(p) + "-X");
  else line(678, 15, "GO TO " + section(p) + "-ERR");
  line(682, 13, "END-IF");
  line(683, 11, "END-IF");
}

void genSsaValueMove(const Tvl_SsaQual& q, const string& field, const string& ssa) {
  if (!q.fieldSymbol) return;
  const string target = field + " OF " + ssa;
  line(638, 11, "MOVE " + q.fieldSymbol->qualSymIndex(q.subscriptSymbol).str() + " TO " + target);
  if (auto* item = dynamic_cast<const Tvl_ItemInstance*>(q.fieldSymbol)) item->genSignFixup(AString(target));
}

void genSsaValueMoves(const Tvl_Process& p) {
  unsigned i = 0;
  for (auto* s = seqFirst<Tvl_Ssa*>(p.ssas); s; s = s->nextNode()) {
    const string ssa = "QYWSSA-" + P(p) + "-" + std::to_string(++i);
    unsigned m = 0;
    for (auto* q = seqFirst<Tvl_SsaQual*>(s->element->qualifications); q; q = q->nextNode()) {
      // A qualification without a symbol still uses up its number. For process GETX, the second
      // qualification of SSA 1 on ITEMNO gives ITEMNO-2 OF QYWSSA-GETX-1, the name genSsa
      // declares.
      ++m;
      const Tvl_SsaQual& qual = *q->element;
      const string name = qual.fieldSymbol ? qual.fieldSymbol->genName().str() : qual.valueText.str();
      genSsaValueMove(qual, name + "-" + std::to_string(m), ssa);
    }
  }
}

void genSetScanValueMoves(const Tvl_Process& p) {
  unsigned k = 0;
  for (auto* q = seqFirst<Tvl_SsaQual*>(p.setScanSSAs); q; q = q->nextNode()) {
    const Tvl_SsaQual& qual = *q->element;
    // Here each qualification is an SSA of its own, so the number goes into the SSA name and the
    // field carries none.
    const string ssa = "QYWSSAS-" + P(p) + "-" + std::to_string(++k);
    genSsaValueMove(qual, qual.fieldSymbol ? qual.fieldSymbol->genName().str() : qual.valueText.str(), ssa);
  }
}

void genHquBlock(const Tvl_Process& p) {
  line(443, 11, "MOVE QYWRTS-HQU-BLOCK TO QYWRTS-SVCS-NUM");
  line(444, 11, services());
  line(445, 19, "QYWRTS-REQUEST-BLOCK");
  if (p.isPathCall) line(450, 19, "QYWPATH-" + P(p) + "-PTR");
  else segmentArea(455, p);
  terminateTest(460);
}

void genHquReblock(const Tvl_Process& p) {
  line(486, 11, "MOVE QYWRTS-HQU-REBLOCK TO QYWRTS-SVCS-NUM");
  line(487, 11, services());
  line(488, 19, "QYWRTS-REQUEST-BLOCK");
  line(489, 19, "QYWPCB-" + N(p));
  line(490, 19, "QYWRTS-HQU-IOAREA-ADDR");
  // DELETE ends its argument list here; REPLACE adds two more.
  if (p.procOption == kReplace) {
    if (p.followsPathCall && p.updateProcess) {
      segmentArea(497, p);
      line(498, 19, "QYWPATH-" + P(*p.updateProcess) + "-PTR");
    } else {
      // Without a path update the segment area stands in the place of the
      // path pointer too: the request's argument list is fixed in form.
      segmentArea(502, p);
      segmentArea(503, p);
    }
  }
  terminateTest(509);
}

void genHquCall(const Tvl_Process& p, const string& code, bool setScan) {
  // REPL and DLET use the address field that the reblock request was passed; the other codes use
  // the runtime's I/O pointer.
  const bool reblocked = p.procOption == kDelete || p.procOption == kReplace;
  const string address = reblocked ? "QYWRTS-HQU-IOAREA-ADDR" : "QYWRTS-DB-IO-PTR";
  const bool ioArea = reblocked ? bool(p.followsPathCall) : !setScan && p.isPathCall;
  const bool path = !reblocked && !setScan && p.isPathCall;
  const string stem = (setScan ? "QYWSSAS-" : "QYWSSA-") + P(p);
  const uint32_t ssas = setScan ? p.setScanSSAs.count : p.ssas.count;
  auto ioArgument = [&](unsigned long area, unsigned long segment) {
    if (ioArea || tova()) line(area, 19, "QYWRTS-HQU-IOAREA");
    else segmentArea(segment, p);
  };
  auto ssaArguments = [&](unsigned long site) {
    for (uint32_t j = 1; j <= ssas; ++j) line(site, 19, stem + "-" + std::to_string(j));
  };
  // The I/O area has no storage of its own until its address is set, so this must come before the
  // call that passes it.
  if (ioArea && !tova()) line(749, 11, "SET ADDRESS OF QYWRTS-HQU-IOAREA TO " + address);
  if (tova()) {
    line(755, 11, "MOVE QYWRTS-UQKTHQU TO QYWRTS-SVCS-NUM");
    line(756, 11, services());
    line(757, 19, "QYWRTS-REQUEST-BLOCK");
    line(758, 19, "QYWHQU-" + code);
  } else {
    line(762, 11, "CALL \"CBLTHQU\"  USING QYWHQU-" + code);
  }
  // These arguments complete whichever of the two CALL statements was opened above.
  line(767, 19, "QYWPCB-" + N(p));
  ioArgument(772, 776);
  ssaArguments(782);
  line(787, 11, "MOVE QYWRTS-HQU TO QYWRTS-SVCS-NUM");
  line(788, 11, services());
  line(789, 19, "QYWRTS-REQUEST-BLOCK");
  // The request's list is fixed in form: the record area, the path pointer and
  // then the call's own arguments. Without a path, and without the I/O area,
  // the segment area fills those places, so it is passed more than once.
  segmentArea(790, p);
  // For a GU without a path on target 1, the segment area is passed three times, at sites 790, 799
  // and 814; on target 3 the last of these is QYWRTS-HQU-IOAREA instead.
  if (path) line(795, 19, "QYWPATH-" + P(p) + "-PTR");
  else segmentArea(799, p);
  line(804, 19, "QYWHQU-" + code);
  line(805, 19, "QYWPCB-" + N(p));
  ioArgument(810, 814);
  ssaArguments(820);
  terminateTest(825);
}

void genHquScanOption(const Tvl_Process& p, const Tvl_Appl& a) {
  if (tova()) genSchedulePsbCheck(p, a);
  if (p.objectRecord && p.objectRecord->usedInSetScan) {
    line(289, 11, "IF QYWSCAN-" + R(p) + "-SW-ON");
    line(290, 13, "PERFORM QYWSETS-" + P(p));
    // The set-scan section turns the switch off only when its call succeeds. OFF therefore means
    // that the record has been read and SCAN is done; if it is still ON, the code resets it and
    // goes on to the ordinary call.
    line(291, 13, "IF QYWSCAN-" + R(p) + "-SW-OFF");
    line(292, 15, "GO TO " + section(p) + "-X");
    line(293, 13, "END-IF");
    line(294, 13, "MOVE \"SETSCAN\" TO QYWRTS-PRC-OPT");
    line(295, 11, "END-IF");
    line(296, 11, "SET QYWSCAN-" + R(p) + "-SW-OFF TO TRUE");
  }
  // Unmodified SCAN arguments are declared as a bare segment name without operand fields, so there
  // is nothing to fill.
  if (p.ssaModified) genSsaValueMoves(p);
  // H holds the segment for a later REPL or DLET, and P keeps the search within the current
  // parent; both together give GHNP.
  const char* code = p.isScanUpdate ? (p.isScanParent ? "GHNP" : "GHN") : (p.isScanParent ? "GNP" : "GN");
  genHquCall(p, code, false);
}

}  // namespace

void Tvl_Process::genHquOption(Tvl_Appl& a) {
  const Tvl_Process& p = *this;
  const char* code = nullptr;
  switch (procOption) {
    case kAdd: code = "ISRT"; break;
    case kUpdate: code = "GHU"; break;
    case kInquiry: code = "GU"; break;
    case kReplace: code = "REPL"; break;
    case kDelete: code = "DLET"; break;
    // The code stays null, so the common path below is skipped; it would turn the switch off
    // before SCAN has tested it.
    case kScan: genHquScanOption(p, a); break;
    default: break;
  }
  if (code) {
    genResetScanSwitch(p);
    if (tova()) genSchedulePsbCheck(p, a);
    if (procOption == kReplace || procOption == kDelete) {
      // This has to precede the call, which takes the I/O area's address from a field passed in
      // this request.
      genHquReblock(p);
    } else {
      genSsaValueMoves(p);
      if (procOption == kAdd) genHquBlock(p);
    }
    genHquCall(p, code, false);
  }
  if (tova() && !a.hasQYWDLPCBAsInputParm && errorRoutineName != "QYWRTN") {
    // The period closes the sentence left open by the lines above, since a paragraph name has to
    // follow a finished sentence. Indent 7 is column 8, where such names begin.
    line(136, 11, "CONTINUE.");
    line(137, 7, section(p) + "-ERR.");
  }
}

void Tvl_Process::genHquSetScan() {
  const Tvl_Process& p = *this;
  gen.CommentSeparator(mDLPRC, 329);
  gen.Comment(mDLPRC, 331, 151) << genName();
  gen.endLine();
  gen.CommentSeparator(mDLPRC, 332);
  line(334, 7, "QYWSETS-" + P(p) + " SECTION.");
  if (isScanParent || ssaModified) {
    // A set-scan is not supported within the parent nor with modified SSAs.
    line(340, 11, "MOVE 0072 TO QYWRTS-ERROR-NUM");
    line(341, 11, services());
    line(342, 44, "QYWRTS-ERROR-REQUEST-BLOCK");
    line(343, 11, "GO TO QYWTERMINATE");
  } else {
    // The operands must be in place before the call; genHquCall then passes the set-scan arguments
    // and leaves out the path.
    genSetScanValueMoves(p);
    genHquCall(p, isScanUpdate ? "GHU" : "GU", true);
    line(353, 11, "IF QYWSTA-" + R(p) + "-OK");
    line(354, 13, "SET QYWSCAN-" + R(p) + "-SW-OFF TO TRUE");
    line(355, 11, "END-IF");
  }
  line(360, 11, "CONTINUE.");
  line(361, 7, "QYWSETS-" + P(p) + "-X.");
  line(362, 11, "EXIT.");
}
