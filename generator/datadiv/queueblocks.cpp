// The sequential-database and message-queue blocks of working storage: one
// external block per PCB that serves sequential-database files, one control
// block per file and one record group per record of such a file.
#include "queueblocks.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cobolwriter.h"
#include "codegen.h"
#include "fileio.h"
#include "module.h"
#include "recordwriters.h"
#include "taskset.h"

// Writes the COBOL working storage through which a generated program uses sequential-database
// files and message queues. The FCB methods emit control blocks and the Definition methods emit
// record groups; both pairs walk the model's files and filter them through fileTakesPart.
// recordBody serves both kinds of record group, which differ in their header fields and name
// prefix. The data names built here are spelled again as text in queueio.cpp, so a name must
// change in both places. The -COMMON groups of the shared block and the file block need the same
// layout, because generated code copies them as whole groups.
extern ModuleSlot modYRBRCGCB, modYRBRCGDF, modYRBRCMCB, modYRBRCMDF;

using std::string;

namespace queueblocks {

string eightCharacters(const string& text) {
  // Position 0 is valid for a string of any length, so a short text does not throw here. "ABC"
  // gets five blanks and "ORDERFILE1" becomes "ORDERFIL".
  string s = text.substr(0, 8);
  s.resize(8, ' ');
  return s;
}

bool fileTakesPart(const Tvl_File& f, bool messageQueue) {
  // The kind test keeps the two families apart: a file passes for one value of messageQueue at
  // most, so it cannot get blocks of both sorts.
  const bool kind = messageQueue ? (f.fileKind == fileio::kMultiMsgq || f.fileKind == fileio::kSingleMsgq)
                                 : f.fileKind == fileio::kSeqDatabase;
  return kind && f.tvlName() != "QYWPRINT" && f.useFlag();
}

void recordBody(Module& m, unsigned long site, const Tvl_Record& r, const char* prefix) {
  const string name = r.genName().str();
  r.genProlog();
  r.genAliasComment();
  cobol::line(m, site, 11, AString("02  " + name + "."));
  r.genRecordItems(0, 0);
  if (r.usedInSetEmpty) {
    // COBOL wants a REDEFINES entry to follow the item it redefines with no new storage in
    // between. The initial-value image and the redefining records therefore come before the end
    // mark, which starts new storage.
    cobol::line(m, site + 1, 11, AString("02  QYW-INIT-" + name + " REDEFINES " + name + "."));
    r.genEmptyRecordItems(0);
  }
  genRedefiningRecords(r);
  // The mark sits directly behind the record's storage. The bodies in queueio.cpp set and reset it
  // for fixed sequential-database records under this same name, prefix included.
  cobol::line(m, site + 2, 11, AString("02  " + string(prefix) + name + "-END PIC X(4) VALUE \"*END\"."));
}

}  // namespace queueblocks

namespace {

using queueblocks::eightCharacters;

string quoted(const string& s) { return "\"" + s + "\""; }

// Takes up three sites, `site` to `site` + 2, so a caller's first own line needs a higher number;
// the callers pass 10 or 50 and go on at 20 or 60. `text` is the number of the comment text and
// `insert` the value put into it.
void commentHead(Module& m, unsigned long site, unsigned long text, const AString& insert) {
  gen.CommentSeparator(m, site);
  gen.Comment(m, site + 1, text) << insert;
  gen.endLine();
  gen.CommentSeparator(m, site + 2);
}

// ---- sequential-database files ----

// The block that every program of a run unit shares for one PCB.
void genPludPcbControl(const Tvl_Pcb& pcb) {
  Module& m = modYRBRCGCB;
  const string n = "QYWFILEX-" + std::to_string(pcb.number) + "PLUD";
  const string usage = taskSet.strComp.str();
  commentHead(m, 10, 363, AString(std::to_string(pcb.number)));
  // COBOL allows no VALUE clause on the data of an EXTERNAL record, only on its 88 condition
  // names. The block therefore has no initial contents of its own, and the generated open section
  // fills -COMMON from the file's block.
  cobol::line(m, 20, 7, AString("01  " + n + "-CONTROL SYNCHRONIZED EXTERNAL."));
  cobol::line(m, 21, 11, AString("02  " + n + "-COMMON."));
  cobol::dataLine(m, 22, 13, AString("05  QYWXGS-ID" + string(13, ' ')), "PIC X(8).");
  cobol::dataLine(m, 23, 13, AString("05  " + n + "-NAME "), "PIC X(8).");
  cobol::dataLine(m, 24, 13, AString("05  " + n + "-PROGRAM "), "PIC X(8).");
  // The open section compares this group as a whole with the file's -ATTRIBUTES, byte by byte.
  // Order and length of the fields must match those in genPludFileControl.
  cobol::line(m, 25, 13, AString("05  " + n + "-ATTRIBUTES."));
  cobol::dataLine(m, 26, 15, AString("10  " + n + "-PCB "), "PIC X(8).");
  cobol::dataLine(m, 27, 15, AString("10  " + n + "-RECFM "), "PIC X(1).");
  cobol::dataLine(m, 28, 17, AString("88  " + n + "-FIXED "), "VALUE \"F\".");
  cobol::dataLine(m, 29, 17, AString("88  " + n + "-VARIABLE "), "VALUE \"V\".");
  // Three filler bytes put -LRECL at offset 36 of -COMMON (8 + 8 + 8 + 8 + 1 + 3). That is a
  // multiple of four, so SYNCHRONIZED needs no slack bytes before a four-byte binary item and the
  // layout stays equal to the file block's.
  cobol::dataLine(m, 30, 15, AString("10  FILLER" + string(14, ' ')), "PIC X(3).");
  cobol::dataLine(m, 31, 15, AString("10  " + n + "-LRECL "), AString("PIC S9(8) " + usage + "."));
  cobol::dataLine(m, 32, 13, AString("05  " + n + "-OPEN-STATUS "), "PIC X(2).");
  cobol::dataLine(m, 33, 15, AString("88  " + n + "-OPEN "), "VALUES ARE");
  cobol::line(m, 34, 44, "\"I \"");
  cobol::line(m, 35, 44, "\"EX\".");
  cobol::dataLine(m, 36, 15, AString("88  " + n + "-INPUT  "), "VALUE \"I \".");
  cobol::dataLine(m, 37, 15, AString("88  " + n + "-EXTEND "), "VALUE \"EX\".");
  cobol::dataLine(m, 38, 15, AString("88  " + n + "-CLOSED "), "VALUES ARE");
  // LOW-VALUES counts as closed too, so a status of binary zeros in a block that no program has
  // filled yet does not look open.
  cobol::line(m, 39, 44, "\"C \" LOW-VALUES.");
  cobol::line(m, 40, 11, AString("02  " + n + "-EXT."));
  // Numbers the openings of this PCB. A hard close adds 1, which makes the copy held in another
  // program's file block out of date and tells that program to open again.
  cobol::dataLine(m, 41, 13, AString("05  " + n + "-OPEN-ID "), AString("PIC S9(9) " + usage + "."));
  // The runtime reads the use count where this indent has always put it.
  cobol::dataLine(m, 42, 11, AString("05  " + n + "-USE-COUNT "), AString("PIC S9(4) " + usage + "."));
  cobol::dataLine(m, 43, 13, AString("05  " + n + "-CURRENT "), "PIC X(18).");
  cobol::dataLine(m, 44, 13, AString("05  " + n + "-REQUEST "), "PIC X(8).");
}

// The program's own block for one file. Its -COMMON part mirrors the shared block field by field
// but carries initial values; the open section copies it into the shared block when that one
// describes another PCB.
void genPludFileControl(const Tvl_File& f, const string& program) {
  Module& m = modYRBRCGCB;
  const string name = f.genName().str();
  const string n = "QYWFILE-" + name;
  const string usage = taskSet.strComp.str();
  commentHead(m, 50, 364, f.genName());
  cobol::line(m, 60, 7, AString("01  " + n + "-CONTROL " + taskSet.strSynchronized.str() + "."));
  cobol::line(m, 61, 11, AString("02  " + n + "-COMMON."));
  cobol::dataLine(m, 62, 13, AString("05  QYWFGS-ID" + string(10, ' ')), "PIC X(8) VALUE \"UQKAHFGS\".");
  cobol::dataLine(m, 63, 13, AString("05  " + n + "-NAME "), "PIC X(8)");
  cobol::dataLine(m, 64, 29, AString(), AString("VALUE " + quoted(eightCharacters(name)) + "."));
  cobol::dataLine(m, 65, 13, AString("05  " + n + "-PROGRAM "), "PIC X(8)");
  cobol::dataLine(m, 66, 29, AString(), AString("VALUE " + quoted(eightCharacters(program)) + "."));
  cobol::line(m, 67, 13, AString("05  " + n + "-ATTRIBUTES."));
  cobol::dataLine(m, 68, 15, AString("10  " + n + "-PCB "), "PIC X(8)");
  const int32_t pcb = f.pcb ? f.pcb->number : f.pcbNumber;
  cobol::dataLine(m, 69, 29, AString(), AString("VALUE " + quoted(eightCharacters("PCB-" + std::to_string(pcb))) + "."));
  cobol::dataLine(m, 70, 15, AString("10  " + n + "-RECFM "), "PIC X(1)");
  cobol::dataLine(m, 71, 39, AString(), AString(string("VALUE ") + (f.variableLengthFlag() ? "\"V\"." : "\"F\".")));
  cobol::dataLine(m, 72, 17, AString("88  " + n + "-FIXED "), "VALUE \"F\".");
  cobol::dataLine(m, 73, 17, AString("88  " + n + "-VARIABLE "), "VALUE \"V\".");
  // The filler takes part in the group comparison of -ATTRIBUTES, so it needs a defined value;
  // undefined bytes could make equal attributes differ.
  cobol::dataLine(m, 74, 15, AString("10  FILLER" + string(14, ' ')), "PIC X(3) VALUE SPACES.");
  cobol::dataLine(m, 75, 14, AString("10  " + n + "-LRECL "), AString("PIC S9(8) " + usage));
  cobol::dataLine(m, 76, 36, AString(), AString("VALUE " + std::to_string(f.maxRecordSize) + "."));
  cobol::dataLine(m, 77, 13, AString("05  " + n + "-OPEN-STATUS "), "PIC X(2)");
  cobol::dataLine(m, 78, 36, AString(), "VALUE \"C \".");
  cobol::dataLine(m, 79, 15, AString("88  " + n + "-OPEN "), "VALUES ARE");
  cobol::line(m, 80, 44, "\"I \"");
  cobol::line(m, 81, 44, "\"EX\".");
  cobol::dataLine(m, 82, 15, AString("88  " + n + "-INPUT  "), "VALUE \"I \".");
  cobol::dataLine(m, 83, 15, AString("88  " + n + "-EXTEND "), "VALUE \"EX\".");
  cobol::dataLine(m, 84, 15, AString("88  " + n + "-CLOSED "), "VALUE \"C \".");
  cobol::line(m, 85, 11, AString("02  " + n + "-END-COMMON."));
  cobol::dataLine(m, 86, 12, AString("05  " + n + "-OPEN-ID "), AString("PIC S9(9) " + usage));
  // The shared id is set to 0 for a new PCB and counts up from there, so -1 does not match it and
  // the first request of the file leads to an open.
  cobol::dataLine(m, 87, 42, AString(), "VALUE -1.");
  genFileStatusCodeArea(f);
}

// The same test decides in queueio.cpp whether a body names the -IO area and the -LEN field. Both
// sides must agree, or the generated code would refer to names that were not declared.
bool variableRecord(const Tvl_Record& r) { return r.varLengthSymbol || r.numOccursItem; }

void genPludRecordGroup(const Tvl_Record& r) {
  Module& m = modYRBRCGDF;
  const string name = r.genName().str();
  const string usage = taskSet.strComp.str();
  const bool variable = variableRecord(r);
  commentHead(m, 10, 367, r.tvlName());
  cobol::line(m, 20, 7, AString("01  QYWPLQ-" + name + "-GP."));
  cobol::line(m, 21, 11, AString("02  QYWPLQ-ID" + string(15, ' ') + "PIC X(08)"));
  cobol::line(m, 22, 39, "VALUE \"UQKASGGR\".");
  cobol::dataLine(m, 23, 11, AString("02  QYWPLQ-" + name + "-LL "), AString("PIC S9(8) " + usage));
  // A record of at most 80 bytes gives +106 when fixed and +108 when variable; the 2 more go with
  // the -LEN field that is written just for variable records.
  cobol::dataLine(m, 24, 20, AString(),
                  AString("VALUE +" + std::to_string(r.recordMaxSize + (variable ? 28 : 26)) + "."));
  cobol::dataLine(m, 25, 11, "02  FILLER ", "PIC X(18)");
  cobol::dataLine(m, 26, 20, AString(), AString("VALUE " + quoted(r.tvlName().str()) + "."));
  if (variable) {
    // The -IO group holds nothing but the length field, and the record follows as the next 02
    // item. A database call that is given -IO thus addresses the length with the data right behind
    // it.
    cobol::line(m, 27, 11, AString("02  QYWPLQ-" + name + "-IO."));
    cobol::line(m, 28, 13, AString("03  QYWPLQ-" + name + "-LEN PIC S9(4) " + usage + "."));
  }
  queueblocks::recordBody(m, 30, r, "QYWPLQ-");
}

// ---- message queues ----

void genMsgqFileControl(const Tvl_File& f, const string& program) {
  Module& m = modYRBRCMCB;
  const string name = f.genName().str();
  const string n = "QYWFILE-" + name;
  const string usage = taskSet.strComp.str();
  // Without a system name the queue's own name serves as destination. The value starts both
  // -GENDEST and -QYWDEST; the ADD body in queueio.cpp reads -QYWDEST for the change call and for
  // the message's -TX field.
  const string dest = eightCharacters(f.systemName.str().empty() ? name : f.systemName.str());
  commentHead(m, 10, 369, f.genName());
  cobol::line(m, 20, 7, AString("01  " + n + "-CONTROL " + taskSet.strSynchronized.str() + "."));
  cobol::dataLine(m, 21, 11, AString("02  QYWFCB-ID" + string(12, ' ')), "PIC X(8) VALUE \"UQKFHFMQ\".");
  cobol::dataLine(m, 22, 11, AString("02  " + n + "-LL "), AString("PIC S9(8) " + usage));
  // The length is a literal and not computed from the fields, so a field added or removed below
  // does not carry over into it.
  cobol::line(m, 23, 39, "VALUE +45.");
  cobol::line(m, 24, 11, AString("02  " + n + "-COMMON."));
  cobol::dataLine(m, 25, 13, AString("05  " + n + "-PCB "), "PIC X(8)");
  cobol::dataLine(m, 26, 36, AString(), AString("VALUE " + quoted("PCB-" + std::to_string(f.pcbNumber)) + "."));
  cobol::dataLine(m, 27, 13, AString("05  " + n + "-NAME "), "PIC X(8)");
  cobol::dataLine(m, 28, 36, AString(), AString("VALUE " + quoted(name) + "."));
  cobol::dataLine(m, 29, 13, AString("05  " + n + "-GENDEST "), "PIC X(8)");
  cobol::dataLine(m, 30, 36, AString(), AString("VALUE " + quoted(dest) + "."));
  cobol::dataLine(m, 31, 13, AString("05  " + n + "-PROGRAM "), "PIC X(8)");
  cobol::dataLine(m, 32, 36, AString(), AString("VALUE " + quoted(eightCharacters(program)) + "."));
  const char* recfm = f.fileKind == fileio::kSingleMsgq ? "\"S\"." : "\"M\".";
  cobol::dataLine(m, 33, 13, AString("05  " + n + "-RECFM "), AString(string("PIC X(1) VALUE ") + recfm));
  cobol::dataLine(m, 34, 17, AString("88  " + n + "-SMSGQ "), "VALUE \"S\".");
  cobol::dataLine(m, 35, 17, AString("88  " + n + "-MMSGQ "), "VALUE \"M\".");
  cobol::line(m, 36, 11, AString("02  " + n + "-END-COMMON."));
  cobol::dataLine(m, 37, 13, AString("05  " + n + "-QYWDEST "), "PIC X(8)");
  cobol::dataLine(m, 38, 39, AString(), AString("VALUE " + quoted(dest) + "."));
  genFileStatusCodeArea(f);
}

void genMsgqRecordGroup(const Tvl_Record& r) {
  Module& m = modYRBRCMDF;
  const string name = r.genName().str();
  const string usage = taskSet.strComp.str();
  const string g = "QYWMSQ-" + name;
  commentHead(m, 10, 371, r.tvlName());
  cobol::line(m, 20, 7, AString("01  " + g + "-GP."));
  cobol::dataLine(m, 21, 11, AString("02  QYWMSQ-ID" + string(16, ' ')), "PIC X(08)");
  cobol::dataLine(m, 22, 40, AString(), "VALUE \"UQKASGMR\".");
  cobol::dataLine(m, 23, 11, AString("02  " + g + "-LL" + string(4, ' ')), AString("PIC S9(8) " + usage));
  // A record of at most 100 bytes gives +138. This is independent of a variable length, because
  // the -LEN field is present in each message group.
  cobol::dataLine(m, 24, 40, AString(), AString("VALUE +" + std::to_string(r.recordMaxSize + 38) + "."));
  cobol::dataLine(m, 25, 11, AString("02  FILLER" + string(19, ' ')), "PIC X(18)");
  cobol::dataLine(m, 26, 40, AString(), AString("VALUE " + quoted(r.tvlName().str()) + "."));
  // The three fields in front of the record take 2 + 2 + 8 = 12 bytes with binary halfwords. The
  // ADD and SCAN bodies in queueio.cpp add and subtract this 12, so a change of the header must be
  // made there as well.
  cobol::line(m, 27, 11, AString("02  " + g + "-IO."));
  cobol::dataLine(m, 28, 13, AString("03 " + g + "-LEN  "), AString("PIC S9(4) " + usage + "."));
  cobol::dataLine(m, 29, 13, AString("03 " + g + "-ZZ   "), AString("PIC S9(4) " + usage));
  cobol::dataLine(m, 30, 40, AString(), "VALUE +0.");
  cobol::dataLine(m, 31, 13, AString("03 " + g + "-TX   "), "PIC X(8).");
  queueblocks::recordBody(m, 40, r, "QYWMSQ-");
}

}  // namespace

void Task_GenAppl::genPLUD_FCB() {
  if (!appl || !appl->psb) return;
  const string program = appl->genName().str();
  for (auto* pn = seqFirst<Tvl_Pcb*>(appl->psb->pcbs); pn; pn = pn->nextNode()) {
    // The shared block is written ahead of the first file that takes part, and a PCB that serves
    // none gets no block. Two files on PCB 3 give one QYWFILEX-3PLUD-CONTROL and two file blocks.
    bool blockWritten = false;
    for (auto* fn = seqFirst<Tvl_File*>(modelState().files); fn; fn = fn->nextNode()) {
      const Tvl_File& f = *fn->element;
      if (f.pcb != pn->element || !queueblocks::fileTakesPart(f, false)) continue;
      if (!blockWritten) genPludPcbControl(*pn->element);
      blockWritten = true;
      genPludFileControl(f, program);
    }
  }
}

// Needs no test of `appl`: forEachGroupRecord accepts null and then takes just the records that
// are process objects.
void Task_GenAppl::genPLUD_Definition() {
  for (auto* fn = seqFirst<Tvl_File*>(modelState().files); fn; fn = fn->nextNode())
    if (queueblocks::fileTakesPart(*fn->element, false))
      queueblocks::forEachGroupRecord(*fn->element, appl, genPludRecordGroup);
}

void Task_GenAppl::genMSGQ_FCB() {
  if (!appl) return;
  const string program = appl->genName().str();
  // The process routines name the control block and the status of every
  // used queue, so each gets its block once: in the pass of its PCB, a queue
  // without a PCB in the first pass, and after the passes each queue that
  // none of them met (no PSB, or a PCB number beyond the PSB's PCBs).
  std::vector<const Tvl_File*> written;
  // Recognizes a queue by its address and not its name, so the passes below may offer the same
  // file again without a second block.
  auto write = [&](const Tvl_File& f) {
    if (std::find(written.begin(), written.end(), &f) != written.end()) return;
    written.push_back(&f);
    genMsgqFileControl(f, program);
  };
  auto takesPart = [](const Tvl_File& f) { return queueblocks::fileTakesPart(f, true) && !f.parameterMark; };
  bool firstPass = true;
  if (appl->psb)
    for (auto* pn = seqFirst<Tvl_Pcb*>(appl->psb->pcbs); pn; pn = pn->nextNode(), firstPass = false) {
      for (auto* fn = seqFirst<Tvl_File*>(modelState().files); fn; fn = fn->nextNode()) {
        const Tvl_File& f = *fn->element;
        if (!takesPart(f)) continue;
        // A queue numbered 0 is placed by the pass alone; the others are matched by their PCB
        // object, not by number.
        if (f.pcbNumber == 0 ? firstPass : f.pcb == pn->element) write(f);
      }
    }
  for (auto* fn = seqFirst<Tvl_File*>(modelState().files); fn; fn = fn->nextNode())
    if (takesPart(*fn->element)) write(*fn->element);
}

void Task_GenAppl::genMSGQ_Definition() {
  for (auto* fn = seqFirst<Tvl_File*>(modelState().files); fn; fn = fn->nextNode())
    if (queueblocks::fileTakesPart(*fn->element, true))
      queueblocks::forEachGroupRecord(*fn->element, appl, genMsgqRecordGroup);
}
