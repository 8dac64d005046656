// The fixed hierarchical-database pieces of a program: the runtime's
// definitions and the PCB count it validates in working storage, the section
// that schedules the PSB and points every PCB mask at its PCB, and in the
// linkage the PSB address list, the masks and, on the monitor targets, the
// runtime's function codes and I/O area.
#include <string>

#include "appl.h"
#include "cobolwriter.h"
#include "codegen.h"
#include "module.h"
#include "pcbmasks.h"
#include "records.h"
#include "taskset.h"

// The definitions and the schedule section are two sources of one unit.
ModuleSlot mDLDEF0("YRBDLDEF", "A0"), mDLDEF1("YRBDLDEF", "A1"), mDLLNK("YRBDLLNK", "E0");

using std::string;

namespace {

// Values of taskSet.targSys(). Targets 4 and 6 also matter to the choice of masks and appear there
// as plain numbers.
constexpr int kZORBMP = 1, kZORVS = 2, kKROTOVA = 3, kQL5TOVA = 5, kYULBATCH = 7, kYULTOVA = 8;
constexpr uint8_t kTpPcb = 1, kDbPcb = 2, kPludPcb = 3;
// The runtime's I/O area of the monitor targets is never smaller.
constexpr uint32_t kMinHquIoArea = 32767;

bool tova(int t) { return t == kKROTOVA || t == kYULTOVA; }
// Targets without an I/O PCB: their PSB lists only the database PCBs.
bool noIoPcb(int t) { return t == kKROTOVA || t == kQL5TOVA || t == kYULBATCH || t == kYULTOVA; }
// Decides whether a PCB takes a slot in the PSB address list. The linkage and the schedule section
// both ask here, which keeps their slot numbers in step; a filter changed in just one of them
// would point masks at the wrong PCBs.
bool listed(int t, const Tvl_Pcb& pcb) { return !noIoPcb(t) || pcb.pcbType == kDbPcb; }

string blanks(size_t n) { return string(n, ' '); }
string comp() { return taskSet.strComp.str(); }

void line(Module& m, unsigned long site, size_t indent, const string& text) { cobol::line(m, site, indent, AString(text)); }
void data(Module& m, unsigned long site, size_t indent, const string& text, const string& clause) {
  cobol::dataLine(m, site, indent, AString(text), AString(clause));
}

// Writes a separator, the text and another separator, using three consecutive sites from `site`.
// The inserts are streamed after the text has been started and before endLine closes it, in the
// order of %1 and %2.
void commentHead(Module& m, unsigned long site, const AString& text, const string& insert1 = "",
                 const string& insert2 = "") {
  gen.CommentSeparator(m, site);
  gen.Comment(m, site + 1, text.c_str());
  if (!insert1.empty()) gen << AString(insert1);
  if (!insert2.empty()) gen << AString(insert2);
  gen.endLine();
  gen.CommentSeparator(m, site + 2);
}

// An application that must schedule a PSB without naming one (a main program
// on the host) has no PCBs of its own: only the I/O PCB.
template <class F>
void forEachPcb(const Tvl_Psb* psb, F&& f) {
  // With a null PSB the callback is never run, so callers generate just their fixed parts.
  if (!psb) return;
  for (auto* n = seqFirst<Tvl_Pcb*>(psb->pcbs); n; n = n->nextNode()) f(*n->element);
}

// ---- masks ----

void genIoPcbMask() {
  // This mask has the fixed number 0 and belongs to the first slot of the address list. The
  // schedule section sets its address by the name QYWPCB-0, so the two must agree. The field order
  // and pictures map storage that the program doesn't own, and a changed picture shifts the fields
  // behind it.
  Module& m = mDLLNK;
  commentHead(m, 85, "QYWPCB-IO-0");
  line(m, 89, 7, "01  QYWPCB-0.");
  line(m, 90, 11, "05  QYWPCB-IO-0.");
  line(m, 91, 13, "10  QYWPCB-LTERM-0" + blanks(8) + "PIC X(8).");
  line(m, 92, 13, "10  FILLER" + blanks(16) + "PIC X(2).");
  line(m, 93, 13, "10  QYWPCB-STC-0" + blanks(10) + "PIC X(2).");
  line(m, 94, 13, "10  QYWPCB-DATE-0" + blanks(9) + "PIC S9(7) COMP-3.");
  line(m, 95, 13, "10  QYWPCB-TIME-0" + blanks(9) + "PIC S9(7) COMP-3.");
  line(m, 96, 13, "10  QYWPCB-MSGNO-0" + blanks(8) + "PIC S9(9) " + comp() + ".");
  line(m, 97, 13, "10  QYWPCB-MODNAME-0" + blanks(6) + "PIC X(8).");
  line(m, 98, 13, "10  QYWPCB-USER-0" + blanks(9) + "PIC X(8).");
}

// The alternate and express alternate masks: the destination and status.
void genAlternateMask(unsigned long site, const string& n, const string& group) {
  // Uses the sites from `site` to site + 8, leaving out site + 3: 153 to 161 for the alternate
  // mask and 184 to 192 for the express one.
  Module& m = mDLLNK;
  commentHead(m, site, AString(group));
  line(m, site + 4, 7, "01  QYWPCB-" + n + ".");
  line(m, site + 5, 11, "05  " + group + ".");
  line(m, site + 6, 13, "10  QYWPCB-DST-" + n + blanks(10) + "PIC X(8).");
  line(m, site + 7, 13, "10  FILLER" + blanks(16) + "PIC X(2).");
  line(m, site + 8, 13, "10  QYWPCB-STC-" + n + blanks(10) + "PIC X(2).");
}
// The fixed suffixes 1 and 2 are right because pcbMaskOf chooses these masks for PCB numbers 1 and
// 2 alone, and the schedule section builds the name from the PCB's number.
void genAltPcbMask() { genAlternateMask(153, "1", "QYWPCB-MOD-ALT-1"); }
void genExpressPcbMask() { genAlternateMask(184, "2", "QYWPCB-MOD-EXPRESS-2"); }

void genTpPcbMask(const string& n) {
  Module& m = mDLLNK;
  commentHead(m, 122, "QYWPCB-TP-%1", n);
  line(m, 126, 7, "01  QYWPCB-" + n + ".");
  line(m, 127, 11, "05  QYWPCB-TP-" + n + ".");
  line(m, 128, 13, "10  QYWPCB-DST-" + n + " PIC X(8).");
  line(m, 129, 13, "10  FILLER" + blanks(17) + "PIC X(2).");
  line(m, 130, 13, "10  QYWPCB-STC-" + n + " PIC X(2).");
}

// The fields DBD to SSG that the database and sequential-database masks share.
void databaseFields(unsigned long site, const string& n) {
  // Takes eight consecutive sites, so the callers go on at 232 after 224 and at 274 after 266. A
  // field added here needs those numbers moved as well.
  Module& m = mDLLNK;
  const string c = comp();
  line(m, site, 13, "10  QYWPCB-DBD-" + n + blanks(6) + "PIC X(8).");
  line(m, site + 1, 13, "10  QYWPCB-LEV-" + n + blanks(6) + "PIC 9(2).");
  line(m, site + 2, 13, "10  QYWPCB-STC-" + n + blanks(6) + "PIC X(2).");
  line(m, site + 3, 13, "10  QYWPCB-PRO-" + n + blanks(6) + "PIC X(4).");
  line(m, site + 4, 13, "10  QYWPCB-RESERVED-" + n + " PIC S9(5) " + c + ".");
  line(m, site + 5, 13, "10  QYWPCB-SEG-" + n + blanks(6) + "PIC X(8).");
  line(m, site + 6, 13, "10  QYWPCB-KYL-" + n + blanks(6) + "PIC S9(5) " + c + ".");
  line(m, site + 7, 13, "10  QYWPCB-SSG-" + n + blanks(6) + "PIC S9(5) " + c + ".");
}

void genDbPcbMask(const string& n, const string& dbName) {
  Module& m = mDLLNK;
  commentHead(m, 218, "QYWPCB-%1-%2", dbName, n);
  line(m, 222, 7, "01  QYWPCB-" + n + ".");
  line(m, 223, 11, "05  QYWPCB-DB-" + n + ".");
  databaseFields(224, n);
  line(m, 232, 13, "10  QYWPCB-KEY-" + n + ".");
  // No period here: the OCCURS clause on the next line completes the item. The key's length varies
  // with QYWPCB-KYL, which databaseFields has already defined in the same record.
  line(m, 233, 15, "15  QYWPCB-KEYC-" + n + "   PIC X(1)");
  line(m, 234, 21, "OCCURS 1 TO 3825 DEPENDING ON QYWPCB-KYL-" + n + ".");
}

void genPludPcbMask(const string& n, const string& dbName) {
  Module& m = mDLLNK;
  commentHead(m, 260, "QYWPCB-%1-%2", dbName, n);
  line(m, 264, 7, "01  QYWPCB-" + n + ".");
  line(m, 265, 11, "05  QYWPCB-PLUD-" + n + ".");
  databaseFields(266, n);
  line(m, 274, 13, "10  QYWPCB-RSA-" + n + blanks(6) + "PIC X(8).");
  line(m, 275, 13, "10  QYWPCB-URL-" + n + blanks(6) + "PIC S9(9) " + comp() + ".");
}

// The mask a PCB gets on target `t`, if any.
void genPcbMask(int t, const Tvl_Pcb& pcb) {
  const string n = std::to_string(pcb.number);
  const bool zor = t == kZORBMP || t == kZORVS;
  switch (pcbMaskOf(t, pcb)) {
    case PcbMask::alternate: genAltPcbMask(); break;
    case PcbMask::expressAlternate: genExpressPcbMask(); break;
    case PcbMask::terminal: genTpPcbMask(n); break;
    // The shorter name WORK goes into the heading comment and nowhere else; the data names are
    // built from the PCB number.
    case PcbMask::database: genDbPcbMask(n, zor && pcb.dbName == "UQKWORK" ? string("WORK") : pcb.dbName.str()); break;
    case PcbMask::sequential: genPludPcbMask(n, pcb.dbName.str()); break;
    case PcbMask::none: break;
  }
}

void genGenericMask() {
  // Has the fields of the database mask under names without a number, with the key as a fixed 3825
  // bytes instead of a table of varying length.
  Module& m = mDLLNK;
  const string c = comp();
  commentHead(m, 435, "QYWDLPCB");
  line(m, 439, 7, "01  QYWDLPCB.");
  line(m, 440, 11, "03  QYWDLPCB-DB.");
  line(m, 441, 13, "05  QYWDLPCB-DBD" + blanks(10) + "PIC X(8).");
  line(m, 442, 13, "05  QYWDLPCB-LEV" + blanks(10) + "PIC 9(2).");
  line(m, 443, 13, "05  QYWDLPCB-STC" + blanks(10) + "PIC X(2).");
  line(m, 444, 13, "05  QYWDLPCB-PRO" + blanks(10) + "PIC X(4).");
  line(m, 445, 13, "05  QYWDLPCB-RESERVED" + blanks(5) + "PIC S9(5) " + c + ".");
  line(m, 446, 13, "05  QYWDLPCB-SEG" + blanks(10) + "PIC X(8).");
  line(m, 447, 13, "05  QYWDLPCB-KYL" + blanks(10) + "PIC S9(5) " + c + ".");
  line(m, 448, 13, "05  QYWDLPCB-SSG" + blanks(10) + "PIC S9(5) " + c + ".");
  line(m, 449, 13, "05  QYWDLPCB-KEY" + blanks(10) + "PIC X(3825).");
}

// Both loops of genRuntimeArea walk this list. Its 19 codes fill the sites 463 to 481 and 483 to
// 501, right up to the fixed sites that follow, so a further code needs those renumbered. A code
// may have at most four characters to fit its PIC X(4) field.
const char* const kFunctionCodes[] = {"CHKP", "CHNG", "CLSE", "DLET", "FLD", "GHU", "GHN",  "GN",   "GU", "GNP",
                                      "GHNP", "ISRT", "LOG",  "POS",  "PURG", "OPEN", "REPL", "ROLL", "ROLB"};

// The runtime's area of the monitor targets: the function codes it fills,
// their conditions and the I/O area of the calls.
void genRuntimeArea(const Tvl_Appl& a) {
  Module& m = mDLLNK;
  line(m, 461, 7, "01  QYWRTS-HQU-AREAS " + taskSet.strSynchronized.str() + ".");
  line(m, 462, 11, "05  QYWHQU-FUNCTIONS.");
  unsigned long site = 463;
  for (const char* code : kFunctionCodes) {
    const string c(code);
    line(m, site++, 13, "10  QYWHQU-" + c + blanks(15 - c.size()) + "PIC X(4).");
  }
  line(m, 482, 13, "10  QYWHQU-FUNC-DECODE" + blanks(4) + "PIC X(4).");
  site = 483;
  for (const char* code : kFunctionCodes) {
    const string c(code);
    string padded = c;
    // The condition compares a four-byte field, so the literal is filled up with blanks: GU
    // becomes "GU  ".
    padded.resize(4, ' ');
    line(m, site++, 15, "88  QYWHQU-FUNC-" + c + blanks(8 - c.size()) + "VALUE \"" + padded + "\".");
  }
  // Group the codes into two sets, so generated code can test for a whole kind of call with one
  // condition. The literals are padded to four characters as well.
  line(m, 502, 15, "88  QYWHQU-FUNC-BLOCK   VALUES ARE");
  line(m, 503, 39, "\"LOG \" \"ISRT\" \"REPL\" \"DLET\".");
  line(m, 504, 15, "88  QYWHQU-FUNC-DEBLOCK VALUES ARE");
  line(m, 505, 39, "\"GU  \" \"GN  \" \"GHU \" \"GHN \"");
  line(m, 506, 39, "\"GNP \" \"GHNP\".");
  line(m, 507, 11, "05  FILLER" + blanks(18) + "PIC X(144).");
  // Takes the application's longest path if that is larger: 40000 gives PIC X(40000), while 1000
  // gives PIC X(32767).
  const uint32_t area = a.maxPathAreaLength > kMinHquIoArea ? a.maxPathAreaLength : kMinHquIoArea;
  line(m, 508, 11, "05  QYWRTS-HQU-IOAREA" + blanks(7) + "PIC X(" + std::to_string(area) + ").");
}

}  // namespace

void Task_GenAppl::yrbdldef() {
  if (!appl) return;
  Module& m = mDLDEF0;
  const int t = taskSet.targSys();
  // This stands before the requiresPSB return because target 2 gets the COPY even for an
  // application without a PSB. Other targets need the PSB, and 3, 5 and 8 never get it.
  if (t == kZORVS || (appl->requiresPSB && t != kKROTOVA && t != kQL5TOVA && t != kYULTOVA)) {
    gen.Comment(m, 85, 140);
    gen.endLine();
    line(m, 87, 11, "COPY UQKRHHQU" + taskSet.strRepl.str() + ".");
  }
  if (!appl->requiresPSB) return;
  data(m, 93, 7, "01  QYWRTS-HQU-IOAREA-ADDR    ", "USAGE IS POINTER.");
  cobol::blankLine(m, 94);
  gen.CommentSeparator(m, 96);
  gen.Comment(m, 98, 141);
  gen.endLine();
  gen.CommentSeparator(m, 99);
  line(m, 101, 7, "01  QYWPSB-VALIDATION.");
  // The item has no period yet; the VALUE clause on the following line ends it. With a pcbCount of
  // 4 the pair reads PIC S9(4), the usage from strComp, VALUE +4.
  data(m, 102, 11, "05  QYWPSB-NUMBER-OF-PCBS ", "PIC S9(4) " + comp());
  data(m, 103, 37, "", "VALUE +" + std::to_string(appl->pcbCount) + ".");
}

void Task_GenAppl::yrbdlint() {
  // An application that receives QYWDLPCB as an input parameter gets no schedule section, although
  // its PSB definitions in working storage are still written.
  if (!appl || !appl->requiresPSB || appl->hasQYWDLPCBAsInputParm) return;
  Module& m = mDLDEF1;
  const int t = taskSet.targSys();
  // Left without a period or last operand, because the two branches below pass different request
  // blocks on the line after it.
  const string svc = "CALL \"" + taskSet.uqkSVC.str() + "\" USING QYWRTS-CONTROL-BLOCK";
  gen.CommentSeparator(m, 85);
  gen.Comment(m, 87, 142);
  gen.endLine();
  gen.CommentSeparator(m, 88);
  line(m, 90, 7, "QYWSCHEDULE-PSB SECTION.");
  // Each branch ends inside an open COBOL IF, at the point where the PSB pointer is known not to
  // be null. The SET statements that follow form its body, and the END-IF near the end closes it
  // for both. On targets 3 and 8 the runtime is first asked to change the PSB and the program
  // leaves if it says terminate; the others report error 0118 for a null pointer.
  if (tova(t)) {
    line(m, 95, 11, "MOVE QYWRTS-CHANGE-PSB TO QYWRTS-SVCS-NUM");
    line(m, 96, 11, svc);
    line(m, 97, 43, "QYWRTS-REQUEST-BLOCK");
    line(m, 98, 11, "IF QYWRTS-TERMINATE");
    line(m, 99, 13, "GO TO QYWTERMINATE");
    line(m, 100, 11, "END-IF");
    line(m, 101, 11, "IF QYWRTS-PSB-PTR NOT = NULLS");
  } else {
    line(m, 106, 11, "IF QYWRTS-PSB-PTR EQUAL NULL");
    line(m, 107, 13, "MOVE 0118 TO QYWRTS-ERROR-NUM");
    line(m, 108, 13, svc);
    line(m, 109, 45, "QYWRTS-ERROR-REQUEST-BLOCK");
    line(m, 110, 11, "ELSE");
  }
  // The order matters: the runtime's pointer leads to a cell that holds the list's address, so the
  // cell must be addressable before the list can be found through it.
  line(m, 115, 13, "SET ADDRESS OF QYWPSB-LIST-PTR TO QYWRTS-PSB-PTR");
  line(m, 116, 13, "SET ADDRESS OF QYWPSB-LIST TO QYWPSB-LIST-PTR");
  // Counts positions in the address list, which differ from PCB numbers. On target 1 the I/O PCB
  // has slot 1 and the first PCB slot 2. On target 7, with a terminal PCB 1 and a database PCB 2,
  // the terminal one is skipped and PCB 2 has slot 1.
  unsigned slot = 0;
  if (!noIoPcb(t)) {
    line(m, 133, 13, "SET ADDRESS OF QYWPCB-0 TO QYWPSB-ADDRESS (1)");
    slot = 1;
  }
  forEachPcb(appl->psb, [&](const Tvl_Pcb& pcb) {
    if (!listed(t, pcb)) return;
    // Counted before the mask is checked, so the PCBs after it keep their positions. This happens
    // on target 5, where a database PCB is listed but has no mask.
    ++slot;
    // A PCB the target gives no mask keeps its slot in the list, unused.
    if (pcbMaskOf(t, pcb) == PcbMask::none) return;
    line(m, 146, 13, "SET ADDRESS OF QYWPCB-" + std::to_string(pcb.number));
    line(m, 147, 15, "TO QYWPSB-ADDRESS(" + std::to_string(slot) + ")");
  });
  // Makes the area written by genRuntimeArea addressable, which the linkage has on these same
  // targets. It falls under the pointer check too.
  if (tova(t)) line(m, 154, 13, "SET ADDRESS OF QYWRTS-HQU-AREAS TO QYWRTS-HQU-IO-ADDRESS");
  line(m, 159, 11, "END-IF.");
  line(m, 160, 7, "QYWSCHEDULE-PSB-X.");
  line(m, 161, 11, "EXIT.");
  cobol::blankLine(m, 162);
}

void Task_GenAppl::yrbdllnk() {
  if (!appl) return;
  Module& m = mDLLNK;
  const int t = taskSet.targSys();
  if (appl->requiresPSB) {
    line(m, 313, 7, "01  QYWPSB-LIST-PTR" + blanks(13) + "USAGE IS POINTER.");
    line(m, 314, 7, "01  QYWPSB-LIST.");
    unsigned slots = 0;
    if (!noIoPcb(t)) {
      line(m, 326, 11, "05  QYWPSB-ADDRESS-0" + blanks(8) + "USAGE IS POINTER.");
      ++slots;
    }
    unsigned j = 0;
    forEachPcb(appl->psb, [&](const Tvl_Pcb& pcb) {
      // The names are numbered by position among the listed PCBs and not by PCB number. The
      // schedule section doesn't use them; it goes through the table below.
      if (listed(t, pcb)) line(m, 337, 11, "05  QYWPSB-ADDRESS-" + std::to_string(++j) + " USAGE IS POINTER.");
    });
    slots += j;
    // Lays a table over the named pointers so that the schedule section can address them by
    // subscript. The OCCURS count must equal the number of pointers above: an I/O PCB and three
    // listed PCBs give 4.
    line(m, 347, 7, "01  QYWPSB-ADDRESS-TABLE REDEFINES QYWPSB-LIST.");
    line(m, 348, 11, "05  QYWPSB-ADDRESS" + blanks(10) + "USAGE IS POINTER");
    line(m, 349, 39, "OCCURS " + std::to_string(slots) + " TIMES");
    line(m, 350, 39, "INDEXED BY QYWPSB-INDEX.");
    if (!noIoPcb(t)) genIoPcbMask();
    forEachPcb(appl->psb, [&](const Tvl_Pcb& pcb) { genPcbMask(t, pcb); });
    if (appl->usesQYWDLPCB) genGenericMask();
    // Both branches define QYWRTS-HQU-IOAREA, once as a large field inside the runtime's area and
    // once as a one-byte item, so the name exists on every target.
    if (tova(t)) genRuntimeArea(*appl);
    else line(m, 513, 7, "01  QYWRTS-HQU-IOAREA" + blanks(11) + "PIC X(1).");
  }
  // Independent of requiresPSB: a called application that is handed the PSB gets this control
  // record even when it has no address list of its own.
  if (appl->isAnyCalled() && appl->hasQYWDLPSBAsInputParm) {
    gen.CommentSeparator(m, 519);
    gen.Comment(m, 521, 150);
    gen.endLine();
    gen.CommentSeparator(m, 522);
    line(m, 524, 7, "01  QYWPSB-CONTROL.");
    line(m, 525, 11, "05  QYWPSB-NAME" + blanks(13) + "PIC X(8).");
    line(m, 526, 11, "05  QYWPSB-LIST-PTR-PTR" + blanks(5) + "USAGE IS POINTER.");
  }
}

// Tells callers outside this unit whether QYWPCB-0 is generated, by the same test that reserves
// slot 1 for it.
bool hasIoPcbMask(int target) { return !noIoPcb(target); }

// The one place that matches a PCB's type to a mask for a target. The linkage uses it to write
// masks and the schedule section to set their addresses, so no SET names a mask that was not
// generated.
PcbMask pcbMaskOf(int target, const Tvl_Pcb& pcb) {
  const bool zor = target == kZORBMP || target == kZORVS;
  const bool full = zor || target == 4 || target == 6;
  if (pcb.pcbType == kTpPcb && full) {
    // On targets 1 and 2 the numbers 1 and 2 are taken by the two alternate masks; terminal PCBs
    // from 3 on, and all of them on targets 4 and 6, get the general one.
    if (zor && pcb.number == 1) return PcbMask::alternate;
    if (zor && pcb.number == 2) return PcbMask::expressAlternate;
    return PcbMask::terminal;
  }
  // Database PCBs have a mask on targets 1 to 4 and 6 to 8. Target 5 falls through to none, which
  // the schedule section has to allow for.
  if (pcb.pcbType == kDbPcb && (full || target == kKROTOVA || target == kYULBATCH || target == kYULTOVA))
    return PcbMask::database;
  if (pcb.pcbType == kPludPcb && full) return PcbMask::sequential;
  return PcbMask::none;
}
